/*
 * Hands valid URLs to the desktop's handler, through a replaceable pointer that currentUrlOpener
 * reads and ScopedUrlOpener swaps; an invalid URL gives false without reaching the desktop.
 */
#include <ui/UrlOpener.h>

#include <QDesktopServices>

namespace ui {
namespace {

UrlOpener*& openerInForce()
{
    static DesktopUrlOpener desktop;
    static UrlOpener* opener = &desktop;
    return opener;
}

} // namespace

bool DesktopUrlOpener::openURL(const QUrl& url)
{
    return url.isValid() && QDesktopServices::openUrl(url);
}

UrlOpener& currentUrlOpener()
{
    return *openerInForce();
}

ScopedUrlOpener::ScopedUrlOpener(UrlOpener& opener)
    : ScopedReplacement(openerInForce(), &opener)
{ }

} // namespace ui
