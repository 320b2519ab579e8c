// Opens a URL outside the app, with the desktop's handler for its scheme. The application
// reaches it as a shared instance that a test can replace for its scope.
#pragma once

#include <foundation/ScopedReplacement.h>

#include <QUrl>

namespace ui {

class UrlOpener {
public:
    virtual ~UrlOpener() = default;
    // The handler's answer: whether it took the URL.
    virtual bool openURL(const QUrl& url) = 0;
};

// The desktop's handlers, through QDesktopServices.
class DesktopUrlOpener : public UrlOpener {
public:
    bool openURL(const QUrl& url) override;
};

UrlOpener& currentUrlOpener();

// Puts another opener in force for its own lifetime (tests).
class ScopedUrlOpener : public foundation::ScopedReplacement<UrlOpener*> {
public:
    explicit ScopedUrlOpener(UrlOpener& opener);
};

} // namespace ui
