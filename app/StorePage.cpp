#include <app/StorePage.h>

#include <movara/BuildSettings.h>

namespace movara {

QUrl storePageUrl()
{
    return QUrl(
        QString::fromUtf8(settings::kStorePageUrl.data(), static_cast<qsizetype>(settings::kStorePageUrl.size())),
        QUrl::StrictMode);
}

} // namespace movara
