#pragma once
// Layout needs font metrics, and font metrics need a Qt GUI application. A host that runs one
// keeps it; in a host without one the library starts its own on the offscreen platform (no
// display needed) and ends it when the thread that started it ends (at the latest at process
// exit, before Qt's own global objects go) or when the library is unloaded, whichever is first.

namespace drukkor {

// True when a GUI application is there (the host's or ours); false when the host runs a Qt
// application without a GUI, which the library cannot replace.
bool EnsureGuiApplication();
// Ends the application the library started, if any; the host's is never touched.
void ReleaseGuiApplication();
bool OwnsGuiApplication();

}  // namespace drukkor
