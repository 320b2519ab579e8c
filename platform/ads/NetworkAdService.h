// The analytics and interstitial ad service the app runs with: interstitials from an OpenRTB
// 2.5 ad server, usage reports to a Matomo tracker, both on one worker thread that this
// service owns. Everything else happens on the main thread.
#pragma once

#include <ads/AdClient.h>
#include <ads/AdOverlay.h>
#include <ads/AdService.h>
#include <ads/AdSettings.h>
#include <ads/HttpWorker.h>
#include <ads/UsageReports.h>

#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace ads {

class NetworkAdService : public AdService {
public:
    // Must be made on the main thread.
    explicit NetworkAdService(AdSettings settings = AdSettings::fromBuildSettings());
    ~NetworkAdService() override;

    void startSession(const QString& analyticsKey) override;
    void initializeInterstitials(std::shared_ptr<ui::ViewController> rootViewController) override;
    void fetchAd(const QString& adSpace, const QRect& frame, int sizeCode) override;
    bool isAdReady(const QString& adSpace) override;
    void displayAd(const QString& adSpace, ui::View& view) override;
    void removeAd(const QString& adSpace) override;
    void setDelegate(std::weak_ptr<AdServiceDelegate> delegate) override;
    AdClient* adClient() override { return &client_; }

    // The overlay on show for the space, or none.
    AdOverlay* adOnShow(const QString& adSpace) const;
    const UsageReports& usageReports() const { return reports_; }

private:
    struct Space {
        int sizeCode = 0;
        bool requesting = false;
        std::optional<Ad> ready;
        QPointer<AdOverlay> onShow;
    };

    // Carries the call out now, or holds it until the interstitials are initialised.
    void runOrHold(std::function<void()> call);
    void runHeldCalls();
    void fetchNow(const QString& adSpace, const QRect& frame, int sizeCode);
    void displayNow(const QString& adSpace, const std::weak_ptr<ui::View>& view);
    void removeNow(const QString& adSpace);
    void arrived(const QString& adSpace);
    void failed(const QString& adSpace, const AdError& error);
    void later(std::function<void()> call);

    HttpWorker worker_;
    AdClient client_;
    UsageReports reports_;
    std::unique_ptr<QObject> context_;
    std::map<QString, Space> spaces_;
    std::weak_ptr<AdServiceDelegate> delegate_;
    bool initialised_ = false;
    bool initialising_ = false;
    std::vector<std::function<void()>> held_;
};

} // namespace ads
