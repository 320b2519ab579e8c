/*
 * Keeps one Space per ad space name and takes it from requesting to ready to on show. Fetch,
 * display, removal and delegate changes pass through runOrHold(), which keeps them until the call
 * posted by initializeInterstitials() has run, then carries them out in the order they were made.
 * fetchNow() stores the ad the client brings, displayNow() uses it up for an overlay, and
 * removeNow() dismisses that overlay. isAdReady() and adOnShow() read the present state without
 * being held.
 */
#include <ads/AdOverlay.h>
#include <ads/NetworkAdService.h>

#include <ui/AlertView.h>
#include <ui/Application.h>
#include <ui/View.h>
#include <ui/ViewController.h>
#include <ui/Window.h>

#include <QMetaObject>

namespace ads {

NetworkAdService::NetworkAdService(AdSettings settings)
    : client_(worker_, settings)
    , reports_(worker_, settings)
    , context_(std::make_unique<QObject>())
{ }

NetworkAdService::~NetworkAdService()
{
    // The overlays hold closures that use this service, so none may outlive it. The QPointer is
    // null for one already deleted.
    for (auto& [name, space] : spaces_) {
        if (space.onShow)
            delete space.onShow.data();
    }
}

void NetworkAdService::startSession(const QString& analyticsKey)
{
    reports_.start(analyticsKey);
}

// Interstitials are shown over the window of the view each display names, so the root view
// controller is not needed beyond marking the start.
void NetworkAdService::initializeInterstitials(std::shared_ptr<ui::ViewController>)
{
    if (initialised_ || initialising_)
        return;
    initialising_ = true;
    // Posted rather than called, so requests made right after this call are still held and keep
    // their place in the order.
    later([this] { runHeldCalls(); });
}

void NetworkAdService::runHeldCalls()
{
    // Set before the held calls run, so a request one of them makes is carried out at once instead
    // of landing in held_. Moving the list out means the loop walks a vector that nothing appends
    // to.
    initialised_ = true;
    std::vector<std::function<void()>> held = std::move(held_);
    held_.clear();
    for (const std::function<void()>& call : held)
        call();
}

void NetworkAdService::runOrHold(std::function<void()> call)
{
    if (initialised_)
        call();
    else
        held_.push_back(std::move(call));
}

void NetworkAdService::later(std::function<void()> call)
{
    // A call still waiting when context_ is destroyed is dropped, so none reaches a destroyed
    // service.
    QMetaObject::invokeMethod(context_.get(), std::move(call), Qt::QueuedConnection);
}

void NetworkAdService::fetchAd(const QString& adSpace, const QRect& frame, int sizeCode)
{
    runOrHold([this, adSpace, frame, sizeCode] { fetchNow(adSpace, frame, sizeCode); });
}

void NetworkAdService::fetchNow(const QString& adSpace, const QRect& frame, int sizeCode)
{
    if (adSpace.isEmpty()) {
        failed(adSpace, adError(AdErrorCode::InvalidRequest));
        return;
    }
    // Makes the entry on first use. References into a std::map survive later insertions, so this
    // one still holds after requestAd().
    Space& space = spaces_[adSpace];
    space.sizeCode = sizeCode;
    if (space.ready) {
        // The ad fetched before is still waiting: it is told of again.
        later([this, adSpace] { arrived(adSpace); });
        return;
    }
    // The answer under way serves this call too; only the size code has been updated.
    if (space.requesting)
        return;
    const AdPlacement placement{adSpace, true, frame.size(), sizeCode};
    AdError error;
    const bool started = client_.requestAd(
        placement,
        [this, adSpace](std::optional<Ad> ad, const AdError& outcome) {
            // The space is brought up to date before the delegate hears of it, so the delegate can
            // display the ad from adArrived() or fetch again from adFailed().
            Space& fetched = spaces_[adSpace];
            fetched.requesting = false;
            if (!ad) {
                failed(adSpace, outcome);
                return;
            }
            fetched.ready = std::move(ad);
            arrived(adSpace);
        },
        error);
    if (!started) {
        failed(adSpace, error);
        return;
    }
    // Set after the call, which relies on the callback running later: run inside requestAd(), it
    // would clear the flag before it was set.
    space.requesting = true;
}

bool NetworkAdService::isAdReady(const QString& adSpace)
{
    const auto found = spaces_.find(adSpace);
    return found != spaces_.end() && found->second.ready.has_value();
}

void NetworkAdService::displayAd(const QString& adSpace, ui::View& view)
{
    // Held weakly, because the view may be gone by the time a held call runs.
    runOrHold([this, adSpace, target = view.weak_from_this()] { displayNow(adSpace, target); });
}

void NetworkAdService::displayNow(const QString& adSpace, const std::weak_ptr<ui::View>& target)
{
    const auto found = spaces_.find(adSpace);
    if (found == spaces_.end() || !found->second.ready)
        return;
    Space& space = found->second;
    // An ad on show stays until it is closed or removed; a modal alert keeps the ad back.
    if (space.onShow || !ui::AlertView::visibleAlerts().empty())
        return;
    const std::shared_ptr<ui::View> view = target.lock();
    // A view in no window would show the ad to no one (and bill for it).
    ui::Window* window = view ? view->window() : nullptr;
    QWidget* host = window ? window->widget() : nullptr;
    if (!host)
        return;
    // Taken out of the space, so each fetched ad is shown once and the next fetchAd() requests a
    // new one.
    Ad ad = std::move(*space.ready);
    space.ready.reset();
    const QUrl link = ad.link;
    // The second closure empties the slot, which lets the next displayAd() for this space through.
    space.onShow = new AdOverlay(
        host, ad.image,
        [link] {
            if (!link.isEmpty())
                ui::Application::sharedApplication().openURL(link);
        },
        [this, adSpace] { spaces_[adSpace].onShow = nullptr; });
    // Reached only with an overlay made, so the early returns above send no notice.
    client_.notifyShown(ad);
}

void NetworkAdService::removeAd(const QString& adSpace)
{
    runOrHold([this, adSpace] { removeNow(adSpace); });
}

void NetworkAdService::removeNow(const QString& adSpace)
{
    const auto found = spaces_.find(adSpace);
    if (found != spaces_.end() && found->second.onShow) {
        found->second.onShow->dismiss();
        found->second.onShow = nullptr;
    }
}

void NetworkAdService::setDelegate(std::weak_ptr<AdServiceDelegate> delegate)
{
    runOrHold([this, delegate = std::move(delegate)] { delegate_ = delegate; });
}

AdOverlay* NetworkAdService::adOnShow(const QString& adSpace) const
{
    const auto found = spaces_.find(adSpace);
    return found == spaces_.end() ? nullptr : found->second.onShow.data();
}

void NetworkAdService::arrived(const QString& adSpace)
{
    // The locked pointer keeps the delegate alive during the call; when it is already gone, nobody
    // is told.
    if (const std::shared_ptr<AdServiceDelegate> delegate = delegate_.lock())
        delegate->adArrived(adSpace);
}

void NetworkAdService::failed(const QString& adSpace, const AdError& error)
{
    if (const std::shared_ptr<AdServiceDelegate> delegate = delegate_.lock())
        delegate->adFailed(adSpace, error);
}

} // namespace ads
