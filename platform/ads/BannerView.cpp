/*
 * Keeps a banner filled: loadRequest starts a fetch, a repeating timer starts later ones, and
 * received stores the new ad and repaints. Notices are sent once for each ad, when it is first
 * visible, whether it arrives on a visible widget or the widget is shown later. A tap puts the
 * same ad in an AdOverlay. requesting_ allows one fetch at a time, and alive_ makes callbacks that
 * outlive the banner do nothing.
 */
#include <ads/AdOverlay.h>
#include <ads/BannerView.h>

#include <ui/Application.h>
#include <ui/ViewController.h>

#include <QMouseEvent>
#include <QPainter>
#include <QShowEvent>

namespace ads {

// The banner's widget: draws the ad, reports taps and its first showing with an ad.
class BannerView::Surface : public QWidget {
public:
    explicit Surface(BannerView* owner)
        : owner_(owner)
    {
        setObjectName(QStringLiteral("bannerView"));
    }

protected:
    void paintEvent(QPaintEvent*) override
    {
        const QImage& image = owner_->adImage();
        if (image.isNull())
            return;
        QPainter painter(this);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        painter.drawImage(rect(), image);
    }
    void mouseReleaseEvent(QMouseEvent* event) override
    {
        if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
            owner_->tapped();
    }
    void showEvent(QShowEvent* event) override
    {
        QWidget::showEvent(event);
        owner_->shown();
    }

private:
    BannerView* owner_;
};

BannerView::BannerView(AdSize size)
{
    replaceWidget(std::make_unique<Surface>(this));
    setFrame(QRect(0, 0, size.width, size.height));
    // Ticks while the banner is hidden are skipped, but the timer keeps running, so fetching
    // resumes at a tick after it is shown again.
    QObject::connect(&refreshTimer_, &QTimer::timeout, [this] {
        if (widget() && widget()->isVisible())
            fetch();
    });
}

BannerView::~BannerView()
{
    // The overlay is a child of the window, not of the banner, so it has to be taken down here;
    // dismiss runs no callback.
    if (fullScreen_)
        fullScreen_->dismiss();
}

const QImage& BannerView::adImage() const
{
    static const QImage none;
    return ad_ ? ad_->image : none;
}

template <typename Listener, typename Call> void BannerView::tell(Call call)
{
    // The lock keeps the delegate alive during the call. A delegate that is gone gives a null
    // pointer, which dynamic_cast passes on as null; one without this interface is passed over
    // too.
    const std::shared_ptr<BannerViewDelegate> delegate = delegate_.lock();
    if (auto* listener = dynamic_cast<Listener*>(delegate.get()))
        call(*listener);
}

void BannerView::loadRequest(const AdRequest&)
{
    if (!rootViewController_.lock()) {
        failed(adError(AdErrorCode::NotConfigured));
        return;
    }
    fetch();
}

void BannerView::fetch()
{
    if (requesting_)
        return;
    AdClient* client = currentAdService().adClient();
    // This value stands when there is no client; requestAd overwrites it when it refuses.
    AdError error = adError(AdErrorCode::NotConfigured);
    if (client) {
        // Started before the outcome is known, so a failed load is tried again at a later tick.
        if (!refreshTimer_.isActive())
            refreshTimer_.start(client->settings().bannerRefreshInterval);
        const AdPlacement placement{adUnitID_, false, frame().size(), std::nullopt};
        // Relies on the outcome arriving after requestAd returns: received clears the flag that
        // this assignment sets.
        requesting_ = client->requestAd(
            placement,
            [this, alive = std::weak_ptr<bool>(alive_)](std::optional<Ad> ad, const AdError& outcome) {
                if (!alive.expired())
                    received(std::move(ad), outcome);
            },
            error);
        if (requesting_)
            return;
    }
    failed(error);
}

void BannerView::received(std::optional<Ad> ad, const AdError& error)
{
    requesting_ = false;
    if (!ad) {
        // The ad on show, if any, stays until a new one comes.
        failed(error);
        return;
    }
    ad_ = std::move(ad);
    noticesSent_ = false;
    // The widget is none once Qt has destroyed it (as the refresh timer allows for too).
    if (QWidget* surface = widget()) {
        surface->update();
        // A widget already visible gets no new show event for this ad, so the notices are
        // triggered from here.
        if (surface->isVisible())
            shown();
    }
    tell<BannerViewReceiveListener>(
        [this](BannerViewReceiveListener& listener) { listener.adViewDidReceiveAd(*this); });
}

void BannerView::failed(const AdError& error)
{
    tell<BannerViewFailureListener>([this, &error](BannerViewFailureListener& listener) {
        listener.adViewDidFailToReceiveAdWithError(*this, error);
    });
}

void BannerView::shown()
{
    if (!ad_ || noticesSent_)
        return;
    // Without a client the flag stays false, so a later showing tries again.
    if (AdClient* client = currentAdService().adClient()) {
        noticesSent_ = true;
        client->notifyShown(*ad_);
    }
}

void BannerView::tapped()
{
    const std::shared_ptr<ui::ViewController> root = rootViewController_.lock();
    if (!ad_ || fullScreen_ || !root)
        return;
    // Over the root screen's window. While another screen covers the root screen (a banner
    // on a pushed player), the root's view is in no window: the banner's own window serves.
    QWidget* host = root->isViewShown() ? root->view()->widget() : widget();
    if (!host)
        return;
    tell<BannerViewPresentListener>(
        [this](BannerViewPresentListener& listener) { listener.adViewWillPresentScreen(*this); });
    // Copied, because a refresh may replace ad_ while the overlay is open.
    const QUrl link = ad_->link;
    fullScreen_ = new AdOverlay(
        host->window(), ad_->image,
        [this, link, alive = std::weak_ptr<bool>(alive_)] {
            if (alive.expired() || link.isEmpty())
                return;
            tell<BannerViewLeaveListener>(
                [this](BannerViewLeaveListener& listener) { listener.adViewWillLeaveApplication(*this); });
            ui::Application::sharedApplication().openURL(link);
        },
        [this, alive = std::weak_ptr<bool>(alive_)] {
            if (!alive.expired())
                closedFullScreen();
        });
}

void BannerView::closedFullScreen()
{
    // The overlay's deletion is deferred, so the pointer is cleared by hand before the listeners
    // run; a new tap can then open another.
    fullScreen_ = nullptr;
    tell<BannerViewWillDismissListener>(
        [this](BannerViewWillDismissListener& listener) { listener.adViewWillDismissScreen(*this); });
    tell<BannerViewDidDismissListener>(
        [this](BannerViewDidDismissListener& listener) { listener.adViewDidDismissScreen(*this); });
}

} // namespace ads
