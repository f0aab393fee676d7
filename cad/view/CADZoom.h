#pragma once
// The zoom tool of a document shown in a view: window zoom with a rubber band, pan and rotate
// by button (click to start, click to end), pan and rotate bound to mouse buttons (held down, or
// sticky until switched off) with the cursor states of TMouseInteraction, zoom in, out, previous
// and all, and zoom and pan to constructions. Window positions are the view's device pixels,
// Y down; angles are degrees.

#include <Qt>
#include <cstdint>
#include <functional>
#include <memory>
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
    zsRotateNew,
    zsPanNew,
};

enum class TRotateNewMode : uint8_t { rmXandY, rmXorY, rmLimitedXZ, rmLimitedXY, rmLimitedXNZ };

class TCAD_Zoom;

// Which mouse buttons pan and rotate, which cursor each state shows, and when the camera shows
// its axes. Owned by the zoom tool.
class TMouseInteraction {
  public:
    enum class TCursorState : uint8_t {
        csNone,
        csPan,
        csRotateXandY,
        csRotateX,
        csRotateY,
        csRotateXorYPending,
        csRotateLimited,
    };
    enum class TButtonAction : uint8_t { baPan, baRotate };
    enum class TShowAxes : uint8_t { saAllways, saPan, saRotate };
    // Sets of the enumerations above, one bit per value.
    template <typename E>
    static constexpr uint32_t Bit(E e) { return 1u << static_cast<unsigned>(e); }
    using TOnCurrentStateChanged = std::function<void(TCursorState aOldState, TCursorState aNewState)>;

    explicit TMouseInteraction(TCAD_Zoom& Zoom);

    TCursorState CurrentState() const { return FCurrentState; }
    // A change updates cursor and axes and is announced, except where a sticky mode only left
    // its state for a moment (see the source).
    void SetCurrentState(TCursorState Value);
    uint32_t UpdateCursors = 0;  // states whose cursor is shown
    uint32_t BindActions = 0;
    uint32_t ShowAxes = Bit(TShowAxes::saRotate);
    TRotateNewMode RotationMode = TRotateNewMode::rmXandY;
    Qt::MouseButton PanMouseButton = Qt::MiddleButton;
    Qt::MouseButton RotationMouseButton = Qt::RightButton;
    Qt::CursorShape CursorDefault = Qt::ArrowCursor;
    Qt::CursorShape CursorPan = Qt::SizeAllCursor;
    Qt::CursorShape CursorRotateXandY = Qt::PointingHandCursor;
    Qt::CursorShape CursorRotateX = Qt::SizeVerCursor;
    Qt::CursorShape CursorRotateY = Qt::SizeHorCursor;
    Qt::CursorShape CursorRotateXorYPending = Qt::ArrowCursor;
    Qt::CursorShape CursorRotateLimited = Qt::PointingHandCursor;
    TOnCurrentStateChanged OnCurrentStateChanged;

    void EnablePan(Qt::MouseButton aPanButton);
    void DisablePan();
    void EnableRotate(TRotateNewMode aRotateMode, Qt::MouseButton aRotateButton);
    // Limited rotation with the angle range of two axes and the degrees per pixel.
    void EnableRotateXY(double aMinX, double aMaxX, double aMinY, double aMaxY, double aSpeedMod,
                        Qt::MouseButton aRotateButton);
    void EnableRotateXZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ, double aSpeedMod,
                        Qt::MouseButton aRotateButton);
    void EnableRotateXNZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ, double aSpeedMod,
                         Qt::MouseButton aRotateButton);
    void EnablePanAndRotate();
    void DisableRotate();
    static bool IsRotation(TCursorState aState);
    // A press of a bound button starts its mode for as long as it is held (unless a mode is sticky).
    void MouseDown(int aX, int aY, Qt::MouseButton aButton);
    // The cursor the current state asks for (the default one for states not in UpdateCursors).
    Qt::CursorShape CursorOfCurrentState() const;
    // Both do nothing before the view has a viewer.
    void UpdateCursor();
    void UpdateAxes();
    void UpdateCursorAndAxes();

  private:
    TCAD_Zoom& FZoom;
    TCursorState FCurrentState = TCursorState::csNone;
};

class TCAD_Zoom {
  public:
    TCAD_Zoom(TCAD_Document& Document, TCAD_View& View, TCAD_Fang* Fang = nullptr);
    ~TCAD_Zoom();
    TCAD_View& View() { return FView; }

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
    // The same through the view's cube fit, whatever ZoomDetailAvailable says.
    void Zoom_SelectedNew(const std::vector<int32_t>& SelectionList);
    void Zoom_SelectedNew(int32_t ID) { Zoom_SelectedNew(std::vector<int32_t>{ID}); }
    // Moves the view so that the listed constructions sit in its middle, or zooms to them when
    // they do not fit.
    void Pan_ToConstructions(const std::vector<int32_t>& Selection);
    // A window zoom to the window pixels minx..maxx, miny..maxy, as if drawn with the mouse.
    void Zoom_Bereich(int minx, int maxx, int miny, int maxy);
    // The factor by which the box of the constructions grows about its middle.
    double SelectionMargin() const;

    // Raised when a window zoom ends, so that a window selection waiting for its first corner
    // starts again.
    std::function<void()> OnContinueEvents;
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

    // ---- pan and rotation bound to mouse buttons ----
    TMouseInteraction& MouseInteraction() { return *FMouseInteraction; }
    TRotateNewMode RotateNewMode() const { return FMouseInteraction->RotationMode; }
    void SetRotateNewMode(TRotateNewMode Value) { FMouseInteraction->RotationMode = Value; }
    bool PanNewSticky() const { return FPanNewSticky; }
    bool RotateNewSticky() const { return FRotateNewSticky; }
    double RotateNewAngleMod = 1.5;  // degrees per pixel
    double RotateNewCurrentAngleX() const { return FRotateNewLimitedAngle[0]; }
    double RotateNewCurrentAngleY() const { return FRotateNewLimitedAngle[1]; }
    double RotateNewCurrentAngleZ() const { return FRotateNewLimitedAngle[2]; }
    void SetRotateNewCurrentAngles(double X, double Y, double Z) { FRotateNewLimitedAngle[0] = X, FRotateNewLimitedAngle[1] = Y, FRotateNewLimitedAngle[2] = Z; }
    double RotateNewMinAngleX = 0.0, RotateNewMaxAngleX = 90.0;
    double RotateNewMinAngleY = -90.0, RotateNewMaxAngleY = 90.0;
    double RotateNewMinAngleZ = -90.0, RotateNewMaxAngleZ = 90.0;
    // A sticky mode stays after the button is released, until it is deactivated.
    void PanNew_Activate(bool aSticky);
    void PanNew_Start();
    void PanNew_Stop();
    void PanNew_Deactivate();
    void RotateNew_Activate(bool aSticky);
    void RotateNew_Start(int aX, int aY);
    void RotateNew(int aX, int aY);
    void RotateNew_Stop();
    void RotateNew_Deactivate();
    // The limited angles count from here again; the drawing is not turned back.
    void RotateNew_ResetAngles() { FRotateNewLimitedAngle[0] = FRotateNewLimitedAngle[1] = FRotateNewLimitedAngle[2] = 0.0; }
    // The status by which the bound buttons set the mode (TMouseInteraction::MouseDown).
    void SetZoomStatus(TCADZoom_Status Value) { FZoom_Status = Value; }

    bool HandleMouseDown(Qt::MouseButton Button, int X, int Y);
    bool HandleMouseMove(Qt::MouseButtons Buttons, int X, int Y);
    void HandleMouseUp(Qt::MouseButton Button, int X, int Y);

  private:
    enum class TRotateNewDirection : uint8_t { rdNone, rdX, rdY };
    void SaveFangOptions();
    void RestoreFangOptions();
    TMouseInteraction::TCursorState RotationStateOfMode() const;
    void SaveCursor(Qt::CursorShape Shown);
    void RestoreCursor();

    TCAD_Document& FDocument;
    TCAD_View& FView;
    TCAD_Fang* FFang;
    TCADZoom_Status FZoom_Status = TCADZoom_Status::zsNothing;
    uint16_t FBrennweite = 100;
    TZoomrect FZoomRect;
    TPoint3D FP1{};
    std::unique_ptr<TMouseInteraction> FMouseInteraction;
    bool FPanNewSticky = false, FRotateNewSticky = false;
    TWinPoint FRotateNewLastPos{};
    TRotateNewDirection FRotateNewDirection = TRotateNewDirection::rdNone;
    double FRotateNewLimitedAngle[3] = {0.0, 0.0, 0.0};
    bool FCursorSaved = false;
    int FNotPanCursor = Qt::ArrowCursor;
};
