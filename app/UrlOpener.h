#pragma once
// Opens web addresses in the user's browser. The program binds the desktop's handler; tests bind
// their own and see which address would have been opened. Only https addresses are opened.

#include <QUrl>

class IUrlOpener {
  public:
    virtual ~IUrlOpener() = default;
    virtual bool OpenUrl(const QUrl& url) = 0;
};

// The opener the program uses (the desktop's unless a test bound another).
IUrlOpener& UrlOpener();
// Binds another opener (not owned); nullptr goes back to the desktop's.
void SetUrlOpener(IUrlOpener* opener);

// Opens `url` when it is an https address with a host; false (nothing opened) otherwise.
bool OpenWebLink(const QUrl& url);
