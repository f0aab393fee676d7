#pragma once
// Layout needs font metrics, and font metrics need a Qt GUI application. A host that runs one
// keeps it; in a host without one the library starts its own on the offscreen platform (no
// display needed) and ends it, never during an export, when the last host thread that laid a
// report out with it ends (at the latest when the process's main thread ends at exit, before
// Qt's own global objects go) or when the process ends (the library stays loaded once loaded),
// whichever is first.

namespace drukkor {

// True when a GUI application is there (the host's or ours); false when the host runs a Qt
// application without a GUI, which the library cannot replace. Called under the export lock.
// From the first call on, Qt's messages from the library's own work are dropped (it prints
// nothing); the host's threads' messages go on to the handler in force before.
bool EnsureGuiApplication();
// Ends the application the library started, if any; the host's is never touched. Called under
// the export lock.
void ReleaseGuiApplication();
// At the library's end (the process's end): ends the application as above and frees what held it, and hands
// Qt's messages back to the handler that was in force before the library first used Qt.
void DiscardGuiApplication();
bool OwnsGuiApplication();

}  // namespace drukkor
