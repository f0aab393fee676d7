#pragma once
// What the graphics window asks of each of its four views (3D, top, side and the off-screen result
// view). The window only forwards: it holds the tabs, the tool bar and the zoom timer, and the
// views build, zoom, highlight, pick and record their drawings. A view is made by a factory, so
// that the program's window holds the design views and the window's own tests plain ones, without
// touching the window.

#include <QImage>
#include <functional>
#include <memory>

#include "CommonTypeDefs.h"
#include "Grafik.h"
#include "PraxorTypeDefs.h"

class QWidget;
class TGLMaterialLibrary;
class TMetafile;

// The mouse mode a view is in: idle, moving the drawing, or turning it.
enum class TViewInteraction : uint8_t { csNone, csPan, csRotate };

class IGrafikView {
  public:
    using TStateChanged = std::function<void(TViewInteraction oldState, TViewInteraction newState)>;

    virtual ~IGrafikView() = default;

    // The widget that shows the drawing (hosted by the window's tab page, or kept hidden for the
    // result view).
    virtual QWidget* Widget() = 0;

    // ---- model ----
    // Where the view finds the position it draws (read whenever it draws, none kept of its own);
    // marks the drawing out of date.
    virtual void SetPositionSource(const ICurrentPosition* source) = 0;
    virtual void SetCatalogues(TDBRailsList* rails, TDBRailsLengthlist* railLengths, TDBScrewslist* screws,
                               TDBScrewConnectionlist* screwConnections) = 0;
    // The result state: loads at the governing load position of the calculation, the load and
    // concrete chains, all reinforcement whatever input bar is open.
    virtual void SetIsErgebnisGrafik(bool value) = 0;
    virtual bool IsErgebnisGrafik() const = 0;
    virtual void SetOnConstructionClicked(TConstructionClicked handler) = 0;
    virtual void SetOnXPBarCollapsed(TOnXPBarCollapsed handler) = 0;
    virtual TShowMassketten ShowMassketten() const = 0;
    virtual void SetShowMassketten(TShowMassketten value) = 0;

    // ---- drawing ----
    // Clears the document and draws the position again; the drawing is current afterwards.
    virtual void Rebuild() = 0;
    // Clears the document and marks the drawing current without drawing anything (a position
    // the drawing cannot show).
    virtual void ClearDrawing() = 0;
    virtual bool RebuildPending() const = 0;
    // Camera back to the view's standard direction, zoomed to everything.
    virtual void ResetView() = 0;
    // Keeps the camera as it stands (zoom, position, turn) and puts it back: what the engineer
    // looks at survives a picture for the printout, which is drawn from the standard direction.
    // One camera is kept at a time; putting back without one kept does nothing.
    virtual void KeepCamera() = 0;
    virtual void PutCameraBack() = 0;

    // ---- navigation ----
    // Zoom by 1 + factor (1 - factor), after cancelling a running zoom, pan or rotation.
    virtual void ZoomIn(double factor) = 0;
    virtual void ZoomOut(double factor) = 0;
    virtual void ZoomAll() = 0;
    // The subject's dimension chains shown and the subject brought into sight (see TGrafik).
    virtual void ZoomBeton() = 0;
    virtual void ZoomSchiene() = 0;
    virtual void ZoomLasten() = 0;
    virtual void ZoomBewehrungZug() = 0;
    virtual void ZoomBewehrungQuer() = 0;
    virtual void ZoomAndHighlightLast(int lastIndex) = 0;
    virtual void HighlightConstruction(int sortOrder) = 0;
    virtual void UnSelect(bool invalidate) = 0;
    virtual void EnablePanMode(bool on) = 0;
    virtual void EnableRotateMode(bool on) = 0;
    virtual TViewInteraction InteractionState() const = 0;
    // Told whenever the mouse mode changes (the window keeps its check buttons in step).
    virtual void SetOnCurrentStateChanged(TStateChanged handler) = 0;
    // Told of wheel turns over the view (the window decides whether to zoom).
    virtual void SetOnMouseWheel(std::function<void(int wheelDelta)> handler) = 0;

    // ---- pictures ----
    // Zoomed to everything, drawn into the metafile at its pixel size; false when nothing could
    // be drawn (no OpenGL, an empty size).
    virtual bool DrawToMetafile(TMetafile& metafile) = 0;
    // Zoomed to the attachment part or bracket with its loads (a bracket would be a few
    // millimetres wide in a picture of the whole member); a view that cannot zoom so draws
    // everything.
    virtual bool DrawAttachmentToMetafile(TMetafile& metafile) { return DrawToMetafile(metafile); }
    // The view as it is on screen; a null picture without OpenGL.
    virtual QImage Snapshot() = 0;
    // Whether the view has drawn a frame on screen yet.
    virtual bool HasRendered() const = 0;
};

// Makes the view of one kind (gr3D, gr2DOben, gr2DSeite, gr2DErgebnis) in parent, with the
// window's material library.
using TGrafikViewFactory = std::function<std::unique_ptr<IGrafikView>(TGrafikAnsicht kind, QWidget* parent,
                                                                      const TGLMaterialLibrary& materials)>;
