// The store page of the app's Android edition, as the build set it.
#pragma once

#include <ui/AlertView.h>

#include <QUrl>

#include <memory>

namespace movara {

QUrl storePageUrl();

// What both screens' store actions do: with internet, open the store page outside the app;
// without, show the standard alert, answered by the given delegate.
void openStorePageOrAlert(bool internetReachable, std::weak_ptr<ui::AlertViewDelegate> alertDelegate);

} // namespace movara
