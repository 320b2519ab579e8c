#include <app/StorePage.h>

#include <app/StandardAlert.h>

#include <movara/BuildSettings.h>

#include <ui/Application.h>

namespace movara {

QUrl storePageUrl()
{
    return QUrl(
        QString::fromUtf8(settings::kStorePageUrl.data(), static_cast<qsizetype>(settings::kStorePageUrl.size())),
        QUrl::StrictMode);
}

void openStorePageOrAlert(bool internetReachable, std::weak_ptr<ui::AlertViewDelegate> alertDelegate)
{
    if (!internetReachable) {
        showStandardAlert(std::move(alertDelegate));
        return;
    }
    // Whether the desktop took the link is not reported to the user.
    ui::Application::sharedApplication().openURL(storePageUrl());
}

} // namespace movara
