// The store page of the app's Android edition, as the build set it.
#pragma once

#include <QUrl>

namespace movara {

QUrl storePageUrl();

} // namespace movara
