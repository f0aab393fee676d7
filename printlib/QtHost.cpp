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

// Ends the application with the thread that started it. A thread that has used the library holds
// it loaded until the thread ends (thread-local objects of the persistence framework have
// destructors in it), so for the host's main thread the library's own unload comes at process
// exit, after Qt has destroyed its global objects: too late to end an application. Thread-local
// destructors run first, while Qt is whole.
struct ApplicationGuard {
    ~ApplicationGuard() { ReleaseGuiApplication(); }
};
}  // namespace

bool EnsureGuiApplication() {
    if (QCoreApplication::instance() != nullptr)
        return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    // The application takes the options it knows out of the list, so it is set again each time.
    argc = 3;
    argv[0] = arg0;
    argv[1] = arg1;
    argv[2] = arg2;
    argv[3] = nullptr;
    ownApplication = new QGuiApplication(argc, argv);
    static thread_local ApplicationGuard guard;
    (void)guard;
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
