// The banner ad view: a view of the standard banner size at its parent's origin that, once
// loaded, fetches and shows image banners by itself and fetches a new one on its own timer
// while it is on show. Transparent while it has no ad. A tap shows the ad full screen over
// the root view controller's window; a click there opens the ad's link outside the app.
#pragma once

#include <ads/AdClient.h>
#include <ads/AdOverlay.h>
#include <ads/AdService.h>

#include <ui/View.h>

#include <QImage>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <memory>
#include <optional>

namespace ui {
class ViewController;
}

namespace ads {

class BannerView;

struct AdSize {
    int width;
    int height;
};
// The standard banner: a fixed 320 by 50 points.
inline constexpr AdSize kAdSizeBanner{320, 50};

// The request a banner is loaded with; the default one adds nothing.
class AdRequest {
public:
    static AdRequest request() { return AdRequest(); }
};

// The banner's delegate. A delegate hears only the notifications it answers: each is its own
// small interface below, which the delegate takes on beside this one.
class BannerViewDelegate {
public:
    virtual ~BannerViewDelegate() = default;
};

class BannerViewReceiveListener : public virtual BannerViewDelegate {
public:
    virtual void adViewDidReceiveAd(BannerView& view) = 0;
};
class BannerViewFailureListener : public virtual BannerViewDelegate {
public:
    virtual void adViewDidFailToReceiveAdWithError(BannerView& view, const AdError& error) = 0;
};
class BannerViewPresentListener : public virtual BannerViewDelegate {
public:
    virtual void adViewWillPresentScreen(BannerView& view) = 0;
};
class BannerViewWillDismissListener : public virtual BannerViewDelegate {
public:
    virtual void adViewWillDismissScreen(BannerView& view) = 0;
};
class BannerViewDidDismissListener : public virtual BannerViewDelegate {
public:
    virtual void adViewDidDismissScreen(BannerView& view) = 0;
};
class BannerViewLeaveListener : public virtual BannerViewDelegate {
public:
    virtual void adViewWillLeaveApplication(BannerView& view) = 0;
};

class BannerView : public ui::View {
public:
    // A banner of the size at the origin of whatever view holds it.
    explicit BannerView(AdSize size = kAdSizeBanner);
    ~BannerView() override;

    const QString& adUnitID() const { return adUnitID_; }
    void setAdUnitID(QString adUnitID) { adUnitID_ = std::move(adUnitID); }
    // The screen the full-screen ad is shown from; not held.
    std::shared_ptr<ui::ViewController> rootViewController() const { return rootViewController_.lock(); }
    void setRootViewController(std::weak_ptr<ui::ViewController> controller)
    {
        rootViewController_ = std::move(controller);
    }
    // Not held.
    std::shared_ptr<BannerViewDelegate> delegate() const { return delegate_.lock(); }
    void setDelegate(std::weak_ptr<BannerViewDelegate> delegate) { delegate_ = std::move(delegate); }

    // Fetches an ad now and from then on by itself. Refused without a root view controller:
    // nothing is requested and the delegate hears of a load failure.
    void loadRequest(const AdRequest& request);

    // The ad's picture on show, or a null image while there is none.
    const QImage& adImage() const;
    // The full-screen ad on show, or none.
    AdOverlay* fullScreenAd() const { return fullScreen_; }

    // A tap on the banner, as the widget reports it.
    void tapped();

private:
    class Surface;
    void fetch();
    void received(std::optional<Ad> ad, const AdError& error);
    void failed(const AdError& error);
    void shown();
    void closedFullScreen();
    template <typename Listener, typename Call> void tell(Call call);

    QString adUnitID_;
    std::weak_ptr<ui::ViewController> rootViewController_;
    std::weak_ptr<BannerViewDelegate> delegate_;
    std::optional<Ad> ad_;
    bool noticesSent_ = false;
    bool requesting_ = false;
    QTimer refreshTimer_;
    QPointer<AdOverlay> fullScreen_;
    std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

} // namespace ads
