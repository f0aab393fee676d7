#pragma once
// The zoom tool of a document shown in a view: window zoom with a rubber band, pan and rotate
// by button (click to start, click to end), zoom in, out, previous and all, and zoom to
// constructions. Window positions are the view's device pixels, Y down.

#include <Qt>
#include <cstdint>
#include <vector>

#include "PointTypes.h"

class TCAD_Document;
class TCAD_View;
class TCAD_Fang;

// The rubber band the tools draw over the view.
class TZoomrect {
  public:
    TWinPoint ZoomStartPoint{}, ZoomEndPoint{};
    bool Dragging() const { return FDragging; }
    void BeginDrag() { FDragging = true; }
    void Enddrag() { FDragging = false; }
    // A closed loop through the four corners in window pixels, only while dragging.
    void Render(int ViewWidth, int ViewHeight) const;

  private:
    bool FDragging = false;
};

enum class TCADZoom_Status : uint8_t {
    zsNothing,
    zsWindow_FROM,
    zsWindow_TO,
    zsPan_From,
    zsPan_TO,
    zsRotate_FROM,
    zsRotate_TO,
};

class TCAD_Zoom {
  public:
    TCAD_Zoom(TCAD_Document& Document, TCAD_View& View, TCAD_Fang* Fang = nullptr);

    TCADZoom_Status ZoomStatus() const { return FZoom_Status; }
    bool ZoomDetailAvailable = false;
    // The focal length that sizes the margin of a zoom to constructions.
    uint16_t Brennweite() const { return FBrennweite; }
    void SetBrennweite(uint16_t Value) { FBrennweite = Value; }
    TZoomrect& ZoomRect() { return FZoomRect; }

    void Zoom_Cancel();
    void Zoom_Alles();
    void Zoom_Groesser();
    void Zoom_Kleiner();
    void Zoom_Vorher();
    // Zoom to the listed constructions with a margin; an empty list or one without entities
    // zooms to the whole drawing. Answers whether the view was zoomed.
    bool Zoom_Selected(const std::vector<int32_t>& SelectionList, bool OnlyIfZoomDetailAvailable);
    // The factor by which the box of the constructions grows about its middle.
    double SelectionMargin() const;

    void ZoomFenster_Start();
    void ZoomFenster_Point(const TPoint3D& P1);
    void ZoomFenster_Stop();
    void Pan_Start();
    void Pan_Point();
    void Pan_Stop();
    void Rotate_Start();
    void Rotate_Point(const TWinPoint& P);
    void Rotate_Move(int X, int Y);
    void Rotate_Stop();
    void PrepareZoomrect(const TWinPoint& P);
    void RenderZoomrect();

    bool HandleMouseDown(Qt::MouseButton Button, int X, int Y);
    bool HandleMouseMove(Qt::MouseButtons Buttons, int X, int Y);
    void HandleMouseUp(Qt::MouseButton Button, int X, int Y);

  private:
    void SaveFangOptions();
    void RestoreFangOptions();

    TCAD_Document& FDocument;
    TCAD_View& FView;
    TCAD_Fang* FFang;
    TCADZoom_Status FZoom_Status = TCADZoom_Status::zsNothing;
    uint16_t FBrennweite = 100;
    TZoomrect FZoomRect;
    TPoint3D FP1{};
    int FSavedSearchType = -1;
};
