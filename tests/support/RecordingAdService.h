// An analytics and ad service that records the calls it receives, in force for the object's
// lifetime. It has no ads: every fetch leaves the space without one.
#pragma once

#include <ads/AdService.h>

#include <ui/ViewController.h>

#include <QString>

#include <memory>
#include <vector>

namespace testsupport {

class RecordingAdService : public ads::AdService {
public:
    RecordingAdService()
        : scope_(*this)
    { }

    void startSession(const QString& analyticsKey) override
    {
        calls.push_back(QStringLiteral("startSession ") + analyticsKey);
    }
    void initializeInterstitials(std::shared_ptr<ui::ViewController> rootViewController) override
    {
        calls.push_back(QStringLiteral("initializeInterstitials"));
        interstitialRoot = rootViewController;
    }
    void fetchAd(const QString& adSpace, const QRect&, int) override
    {
        calls.push_back(QStringLiteral("fetchAd ") + adSpace);
    }
    bool isAdReady(const QString&) override { return false; }
    void displayAd(const QString& adSpace, ui::View&) override
    {
        calls.push_back(QStringLiteral("displayAd ") + adSpace);
    }
    void removeAd(const QString& adSpace) override { calls.push_back(QStringLiteral("removeAd ") + adSpace); }
    void setDelegate(std::weak_ptr<ads::AdServiceDelegate> delegate) override { this->delegate = std::move(delegate); }

    std::vector<QString> calls;
    std::weak_ptr<ui::ViewController> interstitialRoot;
    std::weak_ptr<ads::AdServiceDelegate> delegate;

private:
    ads::ScopedAdService scope_;
};

} // namespace testsupport
