/*
 * Sends checked https links to a replaceable opener: the one bound, or else a desktop opener built
 * on first use.
 */
#include "UrlOpener.h"

#include <QDesktopServices>

namespace {

class TDesktopUrlOpener : public IUrlOpener {
  public:
    bool OpenUrl(const QUrl& url) override { return QDesktopServices::openUrl(url); }
};

// Borrowed, never deleted here, so a bound opener must outlive its binding.
IUrlOpener* gBound = nullptr;

}  // namespace

IUrlOpener& UrlOpener() {
    static TDesktopUrlOpener desktop;
    return gBound ? *gBound : desktop;
}

void SetUrlOpener(IUrlOpener* opener) { gBound = opener; }

bool OpenWebLink(const QUrl& url) {
    if (!url.isValid() || url.scheme() != "https" || url.host().isEmpty()) return false;
    return UrlOpener().OpenUrl(url);
}
