// The analytics and interstitial ad service: one usage-report session per process and the
// interstitial ads of named ad spaces. Reached as a shared instance that a test can replace
// for its scope. Every operation is called on the main thread.
#pragma once

#include <foundation/ScopedReplacement.h>

#include <QRect>
#include <QString>

#include <memory>

namespace ui {
class View;
class ViewController;
} // namespace ui

namespace ads {

class AdClient;

// Why a fetch gave no ad.
struct AdError {
    int code = 0;
    QString description;
};

// Told of the outcome of fetches. The service does not keep its delegate alive.
class AdServiceDelegate {
public:
    virtual ~AdServiceDelegate() = default;
    // An ad fetched for the space is ready to show; always later, from the main loop.
    virtual void adArrived(const QString& adSpace) = 0;
    // A fetch for the space gave no ad; later from the main loop, or from inside the fetch.
    virtual void adFailed(const QString& adSpace, const AdError& error) = 0;
};

class AdService {
public:
    virtual ~AdService() = default;

    // Starts the usage-report session with the analytics application key; the service then
    // follows the application's notifications by itself.
    virtual void startSession(const QString& analyticsKey) = 0;
    // Initialises the interstitial ads with the window's root view controller; calls held
    // until then are carried out in their order.
    virtual void initializeInterstitials(std::shared_ptr<ui::ViewController> rootViewController) = 0;

    // Returns at once; the outcome comes through the delegate.
    virtual void fetchAd(const QString& adSpace, const QRect& frame, int sizeCode) = 0;
    // Answers at once, also before initialisation.
    virtual bool isAdReady(const QString& adSpace) = 0;
    // Shows the ready ad of the space over the view's window, or nothing.
    virtual void displayAd(const QString& adSpace, ui::View& view) = 0;
    // Takes away the ad on show for the space, if any.
    virtual void removeAd(const QString& adSpace) = 0;
    // Replaces the one delegate; an empty pointer sets none.
    virtual void setDelegate(std::weak_ptr<AdServiceDelegate> delegate) = 0;

    // The ad server client that banner views fetch their ads with, or none (banners then
    // fail to load).
    virtual AdClient* adClient() { return nullptr; }
};

// The service in force: the one a test put in force, else the app's own (made on first use,
// on the main thread, from the build-time settings).
AdService& currentAdService();

// Puts another service in force for its own lifetime (tests).
class ScopedAdService : public foundation::ScopedReplacement<AdService*> {
public:
    explicit ScopedAdService(AdService& service);
};

} // namespace ads
