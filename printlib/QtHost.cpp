#include "QtHost.h"

#include <QGuiApplication>

#include "TextLayout.h"

namespace drukkor {

namespace {
QGuiApplication* ownApplication = nullptr;
// QGuiApplication keeps references to these for its whole life.
int argc = 3;
char arg0[] = "drukkor";
char arg1[] = "-platform";
char arg2[] = "offscreen";
char* argv[] = {arg0, arg1, arg2, nullptr};
}  // namespace

bool EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr)
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    ownApplication = new QGuiApplication(argc, argv);
    return true;
}

void ReleaseGuiApplication() {
    if (ownApplication == nullptr) return;
    // Cached metrics hold font engines of this application's font database.
    report::ReleaseFontMetrics();
    delete ownApplication;
    ownApplication = nullptr;
}

bool OwnsGuiApplication() { return ownApplication != nullptr; }

}  // namespace drukkor
