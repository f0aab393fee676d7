#pragma once
// The graphics window the program places in its drawing panel, or, where no OpenGL context can be
// had (the offscreen platform, a display without OpenGL), the stand-in the caller gives.

#include <functional>
#include <memory>

#include "GrafikWindow.h"

// Whether views with OpenGL can be shown here: never on the offscreen platform, else when a
// context can be created.
bool CanHostGrafikViews();

using TGrafikFallback = std::function<std::unique_ptr<TGrafik>()>;

// The window with the design views and the given export, or the fallback's stand-in.
std::unique_ptr<TGrafik> MakeGrafik(const TGrafikFallback& fallback,
                                    TGrafikWindow::TDxfExport dxfExport = {});
