// An ad service that records the calls it is given, in order, as short texts, and answers
// readiness and failures as the test sets; in force for its lifetime.
#pragma once

#include <ads/AdService.h>

#include <ui/View.h>
#include <ui/ViewController.h>

#include <QString>
#include <QStringList>

#include <memory>
#include <set>

namespace testsupport {

class RecordingAdService : public ads::AdService {
public:
    RecordingAdService()
        : scope_(*this)
    { }

    // The spaces whose ads are ready.
    std::set<QString> ready;
    // The 1-based numbers of the fetches that fail from inside the fetch.
    std::set<int> failingFetches;
    // Every fetch fails from inside the fetch.
    bool networkDown = false;
    // The view displays must name.
    const ui::View* expectedView = nullptr;

    QStringList calls;
    int fetches = 0;
    std::weak_ptr<ads::AdServiceDelegate> delegate;
    std::weak_ptr<ui::ViewController> interstitialRoot;

    void startSession(const QString& key) override { calls << QStringLiteral("session ") + key; }
    void initializeInterstitials(std::shared_ptr<ui::ViewController> rootViewController) override
    {
        calls << QStringLiteral("init");
        interstitialRoot = rootViewController;
    }
    void fetchAd(const QString& adSpace, const QRect& frame, int sizeCode) override
    {
        ++fetches;
        calls << QStringLiteral("fetch %1 %2x%3 %4").arg(adSpace).arg(frame.width()).arg(frame.height()).arg(sizeCode);
        if (networkDown || failingFetches.count(fetches)) {
            if (auto heard = delegate.lock())
                heard->adFailed(adSpace, ads::AdError{2, QStringLiteral("down")});
            else
                calls << QStringLiteral("failure unheard");
        }
    }
    bool isAdReady(const QString& adSpace) override
    {
        calls << QStringLiteral("ready? ") + adSpace;
        return ready.count(adSpace) > 0;
    }
    void displayAd(const QString& adSpace, ui::View& view) override
    {
        calls << QStringLiteral("display ") + adSpace
                + (&view == expectedView ? QString() : QStringLiteral(" elsewhere"));
    }
    void removeAd(const QString& adSpace) override { calls << QStringLiteral("remove ") + adSpace; }
    void setDelegate(std::weak_ptr<ads::AdServiceDelegate> newDelegate) override
    {
        delegate = newDelegate;
        calls << (newDelegate.lock() ? QStringLiteral("delegate screen") : QStringLiteral("delegate none"));
    }

private:
    ads::ScopedAdService scope_;
};

} // namespace testsupport
