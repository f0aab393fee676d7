#include "QtHost.h"

#include <unistd.h>

#include <QFont>
#include <QGuiApplication>
#include <QtGlobal>
#include <atomic>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "DrukkorExports.h"
#include "TextLayout.h"

namespace drukkor {

namespace {
// QGuiApplication keeps references to these for its whole life.
int argc = 3;
char arg0[] = "drukkor";
char arg1[] = "-platform";
char arg2[] = "offscreen";
char* argv[] = {arg0, arg1, arg2, nullptr};

bool IsProcessMainThread() { return ::gettid() == ::getpid(); }

// The library prints nothing (the host contract), but Qt does: the application the library
// starts warns where XDG_RUNTIME_DIR is not set, a layout may warn about a font. Qt's messages
// from the library's own work (a thread running an export, the thread the library's application
// lives on, a thread ending that application) are dropped; those of every other thread go on to
// the handler that was in force before, the host's or Qt's own.
thread_local int tOwnQtWork = 0;

struct TOwnQtWork {
    TOwnQtWork() { ++tOwnQtWork; }
    ~TOwnQtWork() { --tOwnQtWork; }
    TOwnQtWork(const TOwnQtWork&) = delete;
    TOwnQtWork& operator=(const TOwnQtWork&) = delete;
};

std::atomic<QtMessageHandler> hostMessageHandler{nullptr};

void PassOnHostMessages(QtMsgType type, const QMessageLogContext& context, const QString& text) {
    if (InsideExport() || tOwnQtWork > 0) return;
    if (const QtMessageHandler host = hostMessageHandler.load()) host(type, context, text);
}

// Under the export lock.
void FilterQtMessages() {
    if (hostMessageHandler.load() == nullptr) hostMessageHandler = qInstallMessageHandler(PassOnHostMessages);
}

// At the library's end: the handler in force before comes back, unless the host has put one of its own
// in place since (which then stays).
void StopFilteringQtMessages() {
    const QtMessageHandler host = hostMessageHandler.exchange(nullptr);
    if (host == nullptr) return;
    const QtMessageHandler current = qInstallMessageHandler(host);
    if (current != PassOnHostMessages) qInstallMessageHandler(current);
}

// The library's own application. Qt ends an application only on the thread that created it, and
// with it that thread's font caches (those of any other thread when that thread ends). Asked for
// on the process's main thread, it lives there: that thread ends last, at the exit. Asked for on
// another thread, which may end while others still lay out with it, it lives on a thread of the
// library's own that does nothing else.
class TOwnApplication {
  public:
    bool Running() const { return FOnMainThread != nullptr || FThread.joinable(); }

    void Start() {
        // The application takes the options it knows out of the list, so it is set again each time.
        argc = 3;
        argv[0] = arg0;
        argv[1] = arg1;
        argv[2] = arg2;
        argv[3] = nullptr;
        if (IsProcessMainThread()) {
            FOnMainThread = new QGuiApplication(argc, argv);
            return;
        }
        FEnding = false;
        FCreated = false;
        FThread = std::thread([this] { Live(); });
        std::unique_lock<std::mutex> hold(FMutex);
        FChanged.wait(hold, [this] { return FCreated; });
    }

    // One on the main thread is only ever ended there (see ApplicationUser).
    void End() {
        if (FOnMainThread != nullptr) {
            delete FOnMainThread;
            FOnMainThread = nullptr;
            return;
        }
        if (!FThread.joinable()) return;
        {
            std::lock_guard<std::mutex> hold(FMutex);
            FEnding = true;
        }
        FChanged.notify_all();
        FThread.join();
    }

  private:
    void Live() {
        const TOwnQtWork own;
        auto* application = new QGuiApplication(argc, argv);
        std::unique_lock<std::mutex> hold(FMutex);
        FCreated = true;
        FChanged.notify_all();
        FChanged.wait(hold, [this] { return FEnding; });
        delete application;
    }

    QGuiApplication* FOnMainThread = nullptr;
    std::thread FThread;
    std::mutex FMutex;
    std::condition_variable FChanged;
    bool FCreated = false;
    bool FEnding = false;
};

// Never destroyed by the C++ runtime: the library's end ends it (DiscardGuiApplication) while Qt is
// whole, and a thread left running at the exit must not be joined by a static destructor.
TOwnApplication* ownApplication = nullptr;

TOwnApplication& OwnApplication() {
    if (ownApplication == nullptr) ownApplication = new TOwnApplication();
    return *ownApplication;
}

// Host threads alive that have laid a report out with the library's application.
std::atomic<int> layingThreads{0};

// The library's application lives while a host thread that has laid a report out with it lives,
// and ends under the export lock: never under another thread's layout, whose fonts and cached
// metrics belong to it. It ends with the last such thread, or with the process's main thread,
// whose thread-local objects end first when the process exits, while Qt is whole (an application
// the main thread started so ends there, as the main thread is one of its users). The library's
// own end would come too late there: it stays loaded until the process ends, after Qt has
// destroyed its global objects.
struct ApplicationUser {
    ApplicationUser() { ++layingThreads; }
    ~ApplicationUser() {
        const bool last = --layingThreads == 0;
        if (!last && !IsProcessMainThread()) return;
        // A thread ended from inside an export (a host callback) leaves it to the library's end.
        if (InsideExport()) return;
        std::lock_guard<std::mutex> hold(ExportLock());
        const TOwnQtWork own;
        if (layingThreads != 0 && !IsProcessMainThread()) return;
        // This thread's font cache holds engines of the application's fonts. Qt empties a thread's
        // cache when the thread ends, but the main thread's only with an application of its own.
        report::ReleaseFontMetrics();
        QFont::cleanup();
        ReleaseGuiApplication();
    }
    ApplicationUser(const ApplicationUser&) = delete;
    ApplicationUser& operator=(const ApplicationUser&) = delete;
};
}  // namespace

bool EnsureGuiApplication() {
    FilterQtMessages();
    if (!OwnApplication().Running()) {
        if (QCoreApplication::instance() != nullptr)
            return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
        OwnApplication().Start();
    }
    static thread_local ApplicationUser user;
    (void)user;
    return true;
}

void ReleaseGuiApplication() {
    // Asked to end what was never started (a library's end without a report) creates nothing.
    if (ownApplication == nullptr || !ownApplication->Running()) return;
    // Cached metrics hold font engines of this application's font database.
    report::ReleaseFontMetrics();
    OwnApplication().End();
}

void DiscardGuiApplication() {
    {
        const TOwnQtWork own;
        ReleaseGuiApplication();
    }
    StopFilteringQtMessages();
    // Its memory goes with the library; one still running (ended only on its own thread) stays.
    if (ownApplication != nullptr && !ownApplication->Running()) {
        delete ownApplication;
        ownApplication = nullptr;
    }
}

bool OwnsGuiApplication() { return ownApplication != nullptr && ownApplication->Running(); }

}  // namespace drukkor
