/*
 * Turns mouse input and direct calls into zooming, panning and rotating of a document's view.
 * HandleMouseDown, HandleMouseMove and HandleMouseUp run a state machine kept in FZoom_Status: a
 * start method arms a tool, points or moves advance it, and a stop method puts status, cursor and
 * search options back. The zoom tool owns a TMouseInteraction, which decides which button starts a
 * held mode and which cursor and axes go with it, and which calls back into the tool that owns it.
 * The geometry ends up as calls on the view, its camera or the root object, usually followed by
 * Invalidate to redraw.
 */
#include "CADZoom.h"

#include <GL/gl.h>

#include <QCursor>
#include <QToolButton>
#include <algorithm>
#include <climits>
#include <cmath>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADView.h"
#include "MatrixMath.h"
#include "SceneObject.h"
#include "SceneViewer.h"
#include "UniCADObject.h"

using CADUtilities::TransformPoint;

// Both matrices are set to identity, so the vertices are given directly in the range -1..1. In an
// 800 x 600 view pixel (200, 150) becomes (-0.5, 0.5): 2*200/800-1, and 2*(600-150)/600-1 because
// pixel Y runs down and GL's Y runs up.
void TZoomrect::Render(int ViewWidth, int ViewHeight) const {
    if (!FDragging || ViewWidth <= 0 || ViewHeight <= 0) return;
    auto nx = [ViewWidth](double x) { return 2.0 * x / ViewWidth - 1.0; };
    auto ny = [ViewHeight](double y) { return 2.0 * (ViewHeight - y) / ViewHeight - 1.0; };
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    // With lighting on, glColor4f would not set the line colour by itself.
    glDisable(GL_LIGHTING);
    glColor4f(0.5f, 0.5f, 1.0f, 0.0f);
    glLineWidth(3.0f);
    glPointSize(10.0f);
    glBegin(GL_LINE_LOOP);
    glVertex3d(nx(ZoomStartPoint.X), ny(ZoomStartPoint.Y), 0);
    glVertex3d(nx(ZoomStartPoint.X), ny(ZoomEndPoint.Y), 0);
    glVertex3d(nx(ZoomEndPoint.X), ny(ZoomEndPoint.Y), 0);
    glVertex3d(nx(ZoomEndPoint.X), ny(ZoomStartPoint.Y), 0);
    glEnd();
    glEnable(GL_LIGHTING);
    // The pops mirror the pushes: each one acts on the stack of the current matrix mode, so the
    // mode has to be switched between them. The method leaves GL_MODELVIEW current.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

// ---- mouse interaction ------------------------------------------------------------------------

using TCursorState = TMouseInteraction::TCursorState;

// Already calls back into Zoom.View(), so the tool's view reference must be bound before this
// object is created.
TMouseInteraction::TMouseInteraction(TCAD_Zoom& Zoom) : FZoom(Zoom) { UpdateAxes(); }

// The new state is stored before the cursor and axes are refreshed, because both are worked out
// from FCurrentState. Setting the same state again does nothing, so the callback sees real changes
// only, and it runs last, when cursor and axes already match.
void TMouseInteraction::SetCurrentState(TCursorState Value) {
    if (Value == FCurrentState) return;
    const TCursorState old = FCurrentState;
    FCurrentState = Value;
    UpdateCursorAndAxes();
    // A sticky mode that drops its state for a moment (between two drags) is not announced.
    if (FZoom.RotateNewSticky() && IsRotation(old) && !IsRotation(Value)) return;
    if (FZoom.PanNewSticky() && old == TCursorState::csPan && Value != TCursorState::csPan) return;
    if (OnCurrentStateChanged) OnCurrentStateChanged(old, Value);
}

// Adds its bits to the two sets and leaves rotation as it was. Binding takes effect at the next
// press, when MouseDown compares the button.
void TMouseInteraction::EnablePan(Qt::MouseButton aPanButton) {
    UpdateCursors |= Bit(TCursorState::csPan);
    BindActions |= Bit(TButtonAction::baPan);
    PanMouseButton = aPanButton;
}

void TMouseInteraction::DisablePan() {
    UpdateCursors &= ~Bit(TCursorState::csPan);
    BindActions &= ~Bit(TButtonAction::baPan);
}

// The cursor bits are added to those already set, so a second call with another mode keeps the
// bits of the first, while button and mode are replaced.
void TMouseInteraction::EnableRotate(TRotateNewMode aRotateMode, Qt::MouseButton aRotateButton) {
    switch (aRotateMode) {
        case TRotateNewMode::rmXandY: UpdateCursors |= Bit(TCursorState::csRotateXandY); break;
        // The bit of the pending state is not set here, so until the first move picks an axis the
        // cursor is CursorDefault, unless the caller adds that bit.
        case TRotateNewMode::rmXorY: UpdateCursors |= Bit(TCursorState::csRotateX) | Bit(TCursorState::csRotateY); break;
        default: UpdateCursors |= Bit(TCursorState::csRotateLimited); break;
    }
    BindActions |= Bit(TButtonAction::baRotate);
    RotationMouseButton = aRotateButton;
    RotationMode = aRotateMode;
}

// The limits and the speed live in the zoom tool, where RotateNew reads them. Each minimum must
// not exceed its maximum, since they become the bounds of std::clamp. The angles reached so far
// are kept: with X at 80 and a new maximum of 45, the next move turns back by at least 35 degrees.
void TMouseInteraction::EnableRotateXY(double aMinX, double aMaxX, double aMinY, double aMaxY, double aSpeedMod,
                                       Qt::MouseButton aRotateButton) {
    EnableRotate(TRotateNewMode::rmLimitedXY, aRotateButton);
    FZoom.RotateNewMinAngleX = aMinX;
    FZoom.RotateNewMaxAngleX = aMaxX;
    FZoom.RotateNewMinAngleY = aMinY;
    FZoom.RotateNewMaxAngleY = aMaxY;
    FZoom.RotateNewAngleMod = aSpeedMod;
}

// Same as EnableRotateXY, but horizontal movement is counted on the Z angle and carried out with
// Roll.
void TMouseInteraction::EnableRotateXZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ, double aSpeedMod,
                                       Qt::MouseButton aRotateButton) {
    EnableRotate(TRotateNewMode::rmLimitedXZ, aRotateButton);
    FZoom.RotateNewMinAngleX = aMinX;
    FZoom.RotateNewMaxAngleX = aMaxX;
    FZoom.RotateNewMinAngleZ = aMinZ;
    FZoom.RotateNewMaxAngleZ = aMaxZ;
    FZoom.RotateNewAngleMod = aSpeedMod;
}

// Differs from EnableRotateXZ only in the direction of the roll: RotateNew negates it, while the
// counted Z angle and its limits keep their sign.
void TMouseInteraction::EnableRotateXNZ(double aMinX, double aMaxX, double aMinZ, double aMaxZ, double aSpeedMod,
                                        Qt::MouseButton aRotateButton) {
    EnableRotate(TRotateNewMode::rmLimitedXNZ, aRotateButton);
    FZoom.RotateNewMinAngleX = aMinX;
    FZoom.RotateNewMaxAngleX = aMaxX;
    FZoom.RotateNewMinAngleZ = aMinZ;
    FZoom.RotateNewMaxAngleZ = aMaxZ;
    FZoom.RotateNewAngleMod = aSpeedMod;
}

// Replaces both sets instead of adding to them, and keeps the buttons, limits and speed set
// before.
void TMouseInteraction::EnablePanAndRotate() {
    UpdateCursors = Bit(TCursorState::csPan) | Bit(TCursorState::csRotateXandY) | Bit(TCursorState::csRotateX) |
                    Bit(TCursorState::csRotateY) | Bit(TCursorState::csRotateLimited);
    BindActions = Bit(TButtonAction::baPan) | Bit(TButtonAction::baRotate);
    RotationMode = TRotateNewMode::rmXorY;
}

void TMouseInteraction::DisableRotate() {
    UpdateCursors &= ~(Bit(TCursorState::csRotateXandY) | Bit(TCursorState::csRotateX) | Bit(TCursorState::csRotateY) |
                       Bit(TCursorState::csRotateLimited));
    BindActions &= ~Bit(TButtonAction::baRotate);
}

// Relies on the order of TCursorState: the rotation states, the pending one included, lie next to
// each other. A new rotation state has to go between csRotateXandY and csRotateLimited to count as
// one.
bool TMouseInteraction::IsRotation(TCursorState aState) {
    return aState >= TCursorState::csRotateXandY && aState <= TCursorState::csRotateLimited;
}

// Only picks the mode and sets the status. HandleMouseDown reads that status right after the call
// and then runs PanNew_Start or RotateNew_Start with the position.
void TMouseInteraction::MouseDown(int aX, int aY, Qt::MouseButton aButton) {
    (void)aX;
    (void)aY;
    // Asked anew before each of the two checks. While a mode is sticky, a press must not swap it
    // for a held one, since activating with false would clear its sticky flag.
    auto sticky = [this] { return FZoom.PanNewSticky() || FZoom.RotateNewSticky(); };
    if (!sticky() && (BindActions & Bit(TButtonAction::baPan)) && aButton == PanMouseButton) {
        FZoom.PanNew_Activate(false);
        FZoom.SetZoomStatus(TCADZoom_Status::zsPanNew);
    }
    // If pan and rotate are bound to the same button, both blocks run and rotation wins, because
    // it sets the status last.
    if (!sticky() && (BindActions & Bit(TButtonAction::baRotate)) && aButton == RotationMouseButton) {
        FZoom.RotateNew_Activate(false);
        FZoom.SetZoomStatus(TCADZoom_Status::zsRotateNew);
    }
}

Qt::CursorShape TMouseInteraction::CursorOfCurrentState() const {
    if (!(UpdateCursors & Bit(FCurrentState))) return CursorDefault;
    switch (FCurrentState) {
        case TCursorState::csPan: return CursorPan;
        case TCursorState::csRotateXandY: return CursorRotateXandY;
        case TCursorState::csRotateX: return CursorRotateX;
        case TCursorState::csRotateY: return CursorRotateY;
        case TCursorState::csRotateXorYPending: return CursorRotateXorYPending;
        case TCursorState::csRotateLimited: return CursorRotateLimited;
        case TCursorState::csNone: break;
    }
    return CursorDefault;
}

void TMouseInteraction::UpdateCursor() {
    TCAD_View& view = FZoom.View();
    if (!view.Initialized() || !view.ClientAreaGL()) return;
    // With no state registered the cursor is left alone, so one set by SaveCursor or by other code
    // stays.
    if (UpdateCursors == 0) return;
    view.ClientAreaGL()->setCursor(CursorOfCurrentState());
    view.ClientAreaGL()->releaseMouse();
}

void TMouseInteraction::UpdateAxes() {
    TCAD_View& view = FZoom.View();
    if (!view.Initialized() || !view.ClientAreaGL()) return;
    const bool show = (ShowAxes & Bit(TShowAxes::saAllways)) ||
                      ((ShowAxes & Bit(TShowAxes::saPan)) && FCurrentState == TCursorState::csPan) ||
                      ((ShowAxes & Bit(TShowAxes::saRotate)) && IsRotation(FCurrentState));
    // The view is redrawn only when the flag really flips, not on each state change.
    if (view.ClientAreaCamera().ShowAxes != show) {
        view.ClientAreaCamera().ShowAxes = show;
        view.Invalidate();
    }
}

void TMouseInteraction::UpdateCursorAndAxes() {
    UpdateCursor();
    UpdateAxes();
}

// ---- zoom tool --------------------------------------------------------------------------------

TCAD_Zoom::TCAD_Zoom(TCAD_Document& Document, TCAD_View& View, TCAD_Fang* Fang)
    : FDocument(Document), FView(View), FFang(Fang) {
    // Created in the body, when all members of the tool are initialised, because the constructor
    // of TMouseInteraction asks for the view at once.
    FMouseInteraction = std::make_unique<TMouseInteraction>(*this);
}

TCAD_Zoom::~TCAD_Zoom() = default;

// Only the first call remembers the cursor. If a second tool starts before RestoreCursor, the
// shape from before the first one is kept instead of being overwritten by a tool cursor.
void TCAD_Zoom::SaveCursor(Qt::CursorShape Shown) {
    TGLSceneViewer* gl = FView.ClientAreaGL();
    if (!gl) return;
    if (!FCursorSaved) FNotPanCursor = gl->cursor().shape();
    FCursorSaved = true;
    gl->setCursor(Shown);
}

// Does nothing without a saved cursor, so Zoom_Cancel can call it again after Rotate_Stop has
// already restored.
void TCAD_Zoom::RestoreCursor() {
    TGLSceneViewer* gl = FView.ClientAreaGL();
    if (!gl || !FCursorSaved) return;
    gl->setCursor(static_cast<Qt::CursorShape>(FNotPanCursor));
    FCursorSaved = false;
}

// Has to run before a tool sets the search type to ftNone, otherwise ftNone is what would come
// back later. ZoomDetailAvailable and the focal length travel on the same stack entry.
void TCAD_Zoom::SaveFangOptions() {
    if (!FFang) return;
    FFang->FangStack().Push(FDocument.ShowAttribs, ZoomDetailAvailable, FFang->SearchType(), FBrennweite);
}

void TCAD_Zoom::RestoreFangOptions() {
    if (!FFang) return;
    bool showAttribs = FDocument.ShowAttribs, zoomAvailable = ZoomDetailAvailable;
    TCADSearch_Type searchType = FFang->SearchType();
    uint16_t brennweite = FBrennweite;
    // When Pop answers false, all four settings stay as they are.
    if (!FFang->FangStack().Pop(showAttribs, zoomAvailable, searchType, brennweite)) return;
    FDocument.ShowAttribs = showAttribs;
    FFang->SetSearchType(searchType);
    ZoomDetailAvailable = zoomAvailable;
    FBrennweite = brennweite;
}

// Ends the running tool through its own stop method, then does the cleanup common to all of them,
// which also runs when nothing was active. The sticky flags are not cleared, so a sticky mode
// starts again with the next press; PanNew_Deactivate and RotateNew_Deactivate switch it off.
void TCAD_Zoom::Zoom_Cancel() {
    switch (FZoom_Status) {
        case TCADZoom_Status::zsPan_From:
        case TCADZoom_Status::zsPan_TO:
        case TCADZoom_Status::zsWindow_FROM:
        case TCADZoom_Status::zsWindow_TO: ZoomFenster_Stop(); break;
        case TCADZoom_Status::zsRotate_FROM:
        case TCADZoom_Status::zsRotate_TO: Rotate_Stop(); break;
        case TCADZoom_Status::zsPanNew:
            // Cancelled while the button is held: the view must not go on panning with the mouse.
            FView.SetViewStatus(TCADViewStatus::vsNothing);
            FView.ForceMouseMoveEvent = false;
            break;
        case TCADZoom_Status::zsRotateNew:
            FRotateNewDirection = TRotateNewDirection::rdNone;
            break;
        case TCADZoom_Status::zsNothing: break;
    }
    FZoom_Status = TCADZoom_Status::zsNothing;
    FView.ZoomButton(TZoomButton::Pan)->setChecked(false);
    FView.ClientAreaCamera().Arcball().EndDrag();
    RestoreCursor();
    FMouseInteraction->SetCurrentState(TCursorState::csNone);
}

void TCAD_Zoom::Zoom_Alles() {
    // Unlike the stepwise zooms below, this does not cancel a running tool.
    FView.CenterPicture();
    FView.Zoom_Alles();
}

// Any running tool is ended first, so that it does not go on with points taken before the zoom
// changed.
void TCAD_Zoom::Zoom_Groesser() {
    Zoom_Cancel();
    FView.Zoom_Groesser();
}

void TCAD_Zoom::Zoom_Kleiner() {
    Zoom_Cancel();
    FView.Zoom_Kleiner();
}

void TCAD_Zoom::Zoom_Vorher() {
    Zoom_Cancel();
    FView.Zoom_Vorher();
}

double TCAD_Zoom::SelectionMargin() const {
    // Below about 2 the logarithm turns the margin negative and it would mirror the box; a focal
    // length under 10 is treated as 10, so the box only ever grows (by 3.93 at most).
    const double f = std::max<double>(FBrennweite, 10.0);
    // The default focal length of 100 gives 1 / (4.605 * 0.154 - 0.1), about 1.64.
    return 1.0 / (std::log(f) * 0.154 - 0.1);
}

// Answers false only when the detail zoom is required and not available. Unknown ids and objects
// without entities are skipped; if nothing is left, the whole drawing is shown and the answer is
// true.
bool TCAD_Zoom::Zoom_Selected(const std::vector<int32_t>& SelectionList, bool OnlyIfZoomDetailAvailable) {
    if (OnlyIfZoomDetailAvailable && !ZoomDetailAvailable) return false;
    // The box starts inside out, so the first object's limits replace both corners. If it is still
    // inside out after the loop, no extents were found. UpdateLimits takes the maximum first.
    TPoint3D emax{-2147483647.0, -2147483647.0, -2147483647.0}, emin{2147483647.0, 2147483647.0, 2147483647.0};
    bool any = false;
    for (int32_t id : SelectionList) {
        TUniversalCADObject* node = FDocument.Floors().SearchObjectByID(id, false);
        if (!node || !node->HasObjectEntities(false)) continue;
        node->UpdateLimits(emax, emin, true);
        any = true;
    }
    if (!any || emin.x > emax.x) {
        Zoom_Alles();
        return true;
    }
    const double s = SelectionMargin();
    const TPoint3D m{(emin.x + emax.x) / 2, (emin.y + emax.y) / 2, (emin.z + emax.z) / 2};
    // Moves a corner away from the middle m by the factor s. With s = 1.64 an X range of 0..10 has
    // its middle at 5 and becomes about -3.2..13.2.
    auto grow = [&](const TPoint3D& c) {
        return TPoint3D{m.x + s * (c.x - m.x), m.y + s * (c.y - m.y), m.z + s * (c.z - m.z)};
    };
    FView.Zoom_Selected(grow(emin), grow(emax));
    return true;
}

// Builds the box exactly as Zoom_Selected does, so a change to one usually belongs in the other as
// well; only the final call on the view differs.
void TCAD_Zoom::Zoom_SelectedNew(const std::vector<int32_t>& SelectionList) {
    TPoint3D emax{-2147483647.0, -2147483647.0, -2147483647.0}, emin{2147483647.0, 2147483647.0, 2147483647.0};
    bool any = false;
    for (int32_t id : SelectionList) {
        TUniversalCADObject* node = FDocument.Floors().SearchObjectByID(id, false);
        if (!node || !node->HasObjectEntities(false)) continue;
        node->UpdateLimits(emax, emin, true);
        any = true;
    }
    if (!any || emin.x > emax.x) {
        Zoom_Alles();
        return;
    }
    const double s = SelectionMargin();
    const TPoint3D m{(emin.x + emax.x) / 2, (emin.y + emax.y) / 2, (emin.z + emax.z) / 2};
    auto grow = [&](const TPoint3D& c) {
        return TPoint3D{m.x + s * (c.x - m.x), m.y + s * (c.y - m.y), m.z + s * (c.z - m.z)};
    };
    FView.Zoom_SelectedNew(grow(emin), grow(emax));
}

// Keeps the scale if the box fits into the view. The fallback passes true to Zoom_Selected, so it
// does nothing while ZoomDetailAvailable is false.
void TCAD_Zoom::Pan_ToConstructions(const std::vector<int32_t>& Selection) {
    TPoint3D emax{-1e10, -1e10, -1e10}, emin{1e10, 1e10, 1e10};
    for (int32_t id : Selection) {
        TUniversalCADObject* node = FDocument.Floors().SearchObjectByID(id, false);
        if (node) node->UpdateLimits(emax, emin, true);
    }
    // Nothing listed that has extents: nothing to move to.
    if (emin.x > emax.x || emin.y > emax.y) {
        Zoom_Selected(Selection, true);
        return;
    }
    const TWinPoint a = FView.CAD_to_Screen(emin), b = FView.CAD_to_Screen(emax);
    const int W = FView.ViewerWidth(), H = FView.ViewerHeight();
    // Only the two extreme corners are projected. The absolute values are needed because pixel Y
    // runs down, so the corner with the larger drawing Y can have the smaller pixel Y.
    if (std::abs(b.X - a.X) <= W && std::abs(b.Y - a.Y) <= H) {
        const TWinPoint c = FView.CAD_to_Screen({(emin.x + emax.x) / 2, (emin.y + emax.y) / 2, 0.0});
        // Acts like a drag from the middle of the box to the middle of the view: with the box at
        // pixel (100, 80) in an 800 x 600 view, the pan goes from there to (400, 300).
        FView.SetAktPanStartpunkt(QPoint(c.X, c.Y));
        FView.Pan(W / 2, H / 2);
    } else {
        Zoom_Selected(Selection, true);
    }
}

void TCAD_Zoom::Zoom_Bereich(int minx, int maxx, int miny, int maxy) {
    // The corners are window pixels, as the window zoom takes them from the mouse.
    ZoomFenster_Start();
    ZoomFenster_Point({double(minx), double(miny), 0.0});
    ZoomFenster_Point({double(maxx), double(maxy), 0.0});
}

// Waits for the first corner. The search options are pushed before searching is switched off, and
// ZoomFenster_Stop brings them back.
void TCAD_Zoom::ZoomFenster_Start() {
    FView.ZoomButton(TZoomButton::ZoomFenster)->setChecked(true);
    FZoom_Status = TCADZoom_Status::zsWindow_FROM;
    SaveFangOptions();
    if (FFang) FFang->SetSearchType(TCADSearch_Type::ftNone);
}

// Called once per corner: the first call stores it, the second zooms and ends the tool. In any
// other status the point is ignored.
void TCAD_Zoom::ZoomFenster_Point(const TPoint3D& P1) {
    if (FZoom_Status == TCADZoom_Status::zsWindow_FROM) {
        FP1 = P1;
        // Both ends start at the same pixel so that no old rectangle shows. The band becomes
        // visible with the first move, through PrepareZoomrect.
        FZoomRect.ZoomStartPoint = FZoomRect.ZoomEndPoint = {int32_t(std::lround(P1.x)), int32_t(std::lround(P1.y))};
        FZoom_Status = TCADZoom_Status::zsWindow_TO;
        return;
    }
    if (FZoom_Status != TCADZoom_Status::zsWindow_TO) return;
    // A window without width or height ends the tool and leaves the view unchanged.
    if (P1.x == FP1.x || P1.y == FP1.y) {
        ZoomFenster_Stop();
        return;
    }
    // The tool is ended before the camera is touched; FP1 survives this and is still needed below.
    ZoomFenster_Stop();
    const double xmin = std::nearbyint(std::min(P1.x, FP1.x)), xmax = std::nearbyint(std::max(P1.x, FP1.x));
    const double ymin = std::nearbyint(std::min(P1.y, FP1.y)), ymax = std::nearbyint(std::max(P1.y, FP1.y));
    const int W = FView.ViewerWidth(), H = FView.ViewerHeight();
    // Corners less than a pixel apart can round to the same value, as 10.2 and 10.4 do, and the
    // 1.0 then avoids a division by zero.
    double fx = xmax > xmin ? W / (xmax - xmin) : 1.0;
    double fy = ymax > ymin ? H / (ymax - ymin) : 1.0;
    // Takes the factor at which the whole window still fits. In an 800 x 600 view a 200 x 100
    // window gives fx = 4, and 100 * 4 fits into 600, so 4 is used; a 200 x 300 window would need
    // 1200, so fy = 2 is used.
    const double factor = (ymax - ymin) * fx > H ? fy : fx;
    const int cx = int(std::lround(xmin + (xmax - xmin) / 2)), cy = int(std::lround(ymin + (ymax - ymin) / 2));
    TGLSceneBuffer* buf = FView.Buffer();
    if (!buf) return;
    TCADCamera& cam = FView.ClientAreaCamera();
    if (cam.CameraStyle == TGLCameraStyle::csOrthogonal) {
        // The shift is the distance in the world between the middle of the window and the middle
        // of the view, which brings the window's middle to the centre.
        const TPoint3D c = buf->ScreenToWorld(cx, cy), v = buf->ScreenToWorld(W / 2, H / 2);
        cam.Translate({c.x - v.x, c.y - v.y, 0.0});
    } else {
        TPoint3D c, v;
        // Here both middles are projected onto the plane Z = 0, with Y counted from the bottom,
        // hence H - cy. If either call finds no intersection, the shift is left out and only the
        // scale changes.
        if (buf->ScreenVectorIntersectWithPlane({double(cx), double(H - cy), 0}, {0, 0, 0}, {0, 0, 1}, c) &&
            buf->ScreenVectorIntersectWithPlane({double(W / 2), double(H / 2), 0}, {0, 0, 0}, {0, 0, 1}, v)) {
            const TPoint3D d = TransformPoint({c.x - v.x, c.y - v.y, c.z - v.z}, FView.RootGLObject().LocalMatrix());
            cam.Translate({d.x, d.y, 0.0});
        }
    }
    // A view of zero size would give a factor of 0 and wipe out the scale, so such a factor is
    // dropped.
    if (std::isfinite(factor) && factor > 0.0) cam.SceneScale *= factor;
    FView.ReSetCamera(false);
    FView.Invalidate();
}

// Also the common end for the click-to-pan tool, reached from Pan_Stop and Zoom_Cancel.
// OnContinueEvents runs when the status is already zsNothing but before the search options are
// restored, so a handler still sees the tool's search type.
void TCAD_Zoom::ZoomFenster_Stop() {
    FView.ZoomButton(TZoomButton::ZoomFenster)->setChecked(false);
    FZoom_Status = TCADZoom_Status::zsNothing;
    FView.SetViewStatus(TCADViewStatus::vsNothing);
    if (OnContinueEvents) OnContinueEvents();
    RestoreFangOptions();
    FZoomRect.Enddrag();
    FView.Invalidate();
}

// Arms the tool only; HandleMouseDown passes the next left clicks to Pan_Point and then to
// Pan_Stop.
void TCAD_Zoom::Pan_Start() {
    FZoom_Status = TCADZoom_Status::zsPan_From;
    SaveFangOptions();
    if (FFang) FFang->SetSearchType(TCADSearch_Type::ftNone);
    SaveCursor(Qt::PointingHandCursor);
}

void TCAD_Zoom::Pan_Point() {
    // The first click starts panning with the moves, the second ends it.
    FZoom_Status = TCADZoom_Status::zsPan_TO;
    // The moves are followed through this view status; HandleMouseMove does no panning itself and
    // answers false for them.
    FView.SetViewStatus(TCADViewStatus::vsPan);
}

void TCAD_Zoom::Pan_Stop() {
    FView.ZoomButton(TZoomButton::Pan)->setChecked(false);
    ZoomFenster_Stop();
    RestoreCursor();
}

void TCAD_Zoom::Rotate_Start() {
    FZoom_Status = TCADZoom_Status::zsRotate_FROM;
    SaveFangOptions();
    if (FFang) FFang->SetSearchType(TCADSearch_Type::ftNone);
    FView.Invalidate();
    SaveCursor(Qt::PointingHandCursor);
}

// The first point starts the drag, the second ends the tool.
void TCAD_Zoom::Rotate_Point(const TWinPoint& P) {
    if (FZoom_Status == TCADZoom_Status::zsRotate_FROM) {
        TArcball& ball = FView.ClientAreaCamera().Arcball();
        // The ball gets the position before BeginDrag, so the drag starts from the clicked point
        // and not from an older one.
        ball.MouseMove(P.X, P.Y);
        ball.BeginDrag();
        FZoom_Status = TCADZoom_Status::zsRotate_TO;
    } else if (FZoom_Status == TCADZoom_Status::zsRotate_TO) {
        Rotate_Stop();
    }
}

void TCAD_Zoom::Rotate_Move(int X, int Y) {
    TArcball& ball = FView.ClientAreaCamera().Arcball();
    ball.MouseMove(X, Y);
    ball.Update();
    FView.ReSetCamera(false);
    FView.Invalidate();
}

void TCAD_Zoom::Rotate_Stop() {
    FView.ZoomButton(TZoomButton::Rotate)->setChecked(false);
    FZoom_Status = TCADZoom_Status::zsNothing;
    FView.ClientAreaCamera().Arcball().EndDrag();
    RestoreFangOptions();
    FView.Invalidate();
    RestoreCursor();
}

// Called for each move while the second corner is open. Only the end point changes, as
// ZoomFenster_Point has already set the start.
void TCAD_Zoom::PrepareZoomrect(const TWinPoint& P) {
    FZoomRect.ZoomEndPoint = P;
    FZoomRect.BeginDrag();
    FView.Invalidate();
}

void TCAD_Zoom::RenderZoomrect() { FZoomRect.Render(FView.ViewerWidth(), FView.ViewerHeight()); }

// ---- pan and rotation bound to mouse buttons ---------------------------------------------------

void TCAD_Zoom::PanNew_Activate(bool aSticky) {
    // Stored before the state changes, because SetCurrentState reads the sticky flags to decide
    // whether to announce.
    FPanNewSticky = aSticky;
    FMouseInteraction->SetCurrentState(TCursorState::csPan);
    FView.ForceMouseMoveEvent = true;
}

void TCAD_Zoom::PanNew_Start() {
    FZoom_Status = TCADZoom_Status::zsPanNew;
    FView.SetViewStatus(TCADViewStatus::vsPan);
    FMouseInteraction->SetCurrentState(TCursorState::csPan);
}

// Ends one drag. A sticky mode keeps csPan, and with it the cursor and axes, ready for the next
// press.
void TCAD_Zoom::PanNew_Stop() {
    FZoom_Status = TCADZoom_Status::zsNothing;
    FView.SetViewStatus(TCADViewStatus::vsNothing);
    FView.ForceMouseMoveEvent = false;
    if (!FPanNewSticky) FMouseInteraction->SetCurrentState(TCursorState::csNone);
}

void TCAD_Zoom::PanNew_Deactivate() {
    // Cleared first, so that PanNew_Stop really leaves csPan and the change is announced.
    FPanNewSticky = false;
    PanNew_Stop();
}

// With rmXorY the axis is not known yet, so the pending state is used until RotateNew sees the
// first move.
TCursorState TCAD_Zoom::RotationStateOfMode() const {
    switch (FMouseInteraction->RotationMode) {
        case TRotateNewMode::rmXandY: return TCursorState::csRotateXandY;
        case TRotateNewMode::rmXorY: return TCursorState::csRotateXorYPending;
        default: return TCursorState::csRotateLimited;
    }
}

void TCAD_Zoom::RotateNew_Activate(bool aSticky) {
    FRotateNewSticky = aSticky;
    FMouseInteraction->SetCurrentState(RotationStateOfMode());
}

// The press position becomes the reference for the first move, and the axis choice of the previous
// drag is forgotten.
void TCAD_Zoom::RotateNew_Start(int aX, int aY) {
    FZoom_Status = TCADZoom_Status::zsRotateNew;
    FRotateNewLastPos = {aX, aY};
    FRotateNewDirection = TRotateNewDirection::rdNone;
    FMouseInteraction->SetCurrentState(RotationStateOfMode());
}

// Works on the difference to the previous call, so it has to be called for successive positions
// after RotateNew_Start. Vertical movement turns about X, horizontal movement about the second
// axis.
void TCAD_Zoom::RotateNew(int aX, int aY) {
    const TRotateNewMode mode = FMouseInteraction->RotationMode;
    const int dx = aX - FRotateNewLastPos.X, dy = aY - FRotateNewLastPos.Y;
    if (mode == TRotateNewMode::rmXorY && FRotateNewDirection == TRotateNewDirection::rdNone) {
        // The first move decides; a diagonal one turns about Y.
        if (std::abs(dx) < std::abs(dy)) {
            // Kept until the drag ends, so later moves in another direction do not switch the
            // axis.
            FRotateNewDirection = TRotateNewDirection::rdX;
            FMouseInteraction->SetCurrentState(TCursorState::csRotateX);
        } else {
            FRotateNewDirection = TRotateNewDirection::rdY;
            FMouseInteraction->SetCurrentState(TCursorState::csRotateY);
        }
    }
    TGLZorvBaseRootClass& root = FView.RootGLObject();
    auto turnAboutOwnAxis = [&root](const TPoint3D& Axis, double Degrees) {
        if (Degrees == 0.0) return;
        Matrix m = CADUtilities::MatrixMultiply(root.LocalMatrix(),
                                                scenegl::RotationAroundAxis(Axis, Degrees * M_PI / 180.0));
        // The product can also move the object, so the old position is written back into the
        // translation row and the drawing turns in place.
        const TPoint3D pos = root.Position();
        m.val[3][0] = pos.x;
        m.val[3][1] = pos.y;
        m.val[3][2] = pos.z;
        root.SetMatrix(m);
    };
    // At 1.5 degrees per pixel a move of 10 pixels down turns by 15 degrees. With rmXandY both
    // turns are applied, X first. The limited modes skip these two lines, as their direction stays
    // rdNone.
    if (mode == TRotateNewMode::rmXandY || FRotateNewDirection == TRotateNewDirection::rdX)
        turnAboutOwnAxis({1, 0, 0}, dy * RotateNewAngleMod);
    if (mode == TRotateNewMode::rmXandY || FRotateNewDirection == TRotateNewDirection::rdY)
        turnAboutOwnAxis({0, 1, 0}, dx * RotateNewAngleMod);
    if (mode == TRotateNewMode::rmLimitedXZ || mode == TRotateNewMode::rmLimitedXY ||
        mode == TRotateNewMode::rmLimitedXNZ) {
        // References into the counters, so the additions at the end of the block store the new
        // angles. The counters are not read back from the matrix, so code that turns the root
        // elsewhere has to set them as well.
        double& ax = FRotateNewLimitedAngle[0];
        const bool secondIsY = mode == TRotateNewMode::rmLimitedXY;
        double& a2 = FRotateNewLimitedAngle[secondIsY ? 1 : 2];
        const double min2 = secondIsY ? RotateNewMinAngleY : RotateNewMinAngleZ;
        const double max2 = secondIsY ? RotateNewMaxAngleY : RotateNewMaxAngleZ;
        // Clamped so that the current angles never leave their limits.
        const double dX = std::clamp(-dy * RotateNewAngleMod * 0.6, RotateNewMinAngleX - ax, RotateNewMaxAngleX - ax);
        const double d2 = std::clamp(-dx * RotateNewAngleMod * 0.6, min2 - a2, max2 - a2);
        if (dX != 0.0) root.RotateAbsolute({1, 0, 0}, dX);
        if (d2 != 0.0) {
            if (mode == TRotateNewMode::rmLimitedXZ)
                root.Roll(d2);
            else if (mode == TRotateNewMode::rmLimitedXY)
                root.Turn(d2);
            else
                root.Roll(-d2);
        }
        // The clamped steps are added, not the requested ones, so the counters match what was
        // really turned.
        ax += dX;
        a2 += d2;
    }
    // Makes the next call measure from here; otherwise the whole way since the press would be
    // applied again on each move.
    FRotateNewLastPos = {aX, aY};
    FView.ReSetCamera(true);
    FView.Invalidate();
}

// A sticky rmXorY mode returns to pending so that the next drag can choose its axis afresh. The
// other cases drop to csNone, which SetCurrentState does not announce while rotation is sticky.
void TCAD_Zoom::RotateNew_Stop() {
    FZoom_Status = TCADZoom_Status::zsNothing;
    FRotateNewDirection = TRotateNewDirection::rdNone;
    if (FRotateNewSticky && FMouseInteraction->RotationMode == TRotateNewMode::rmXorY)
        FMouseInteraction->SetCurrentState(TCursorState::csRotateXorYPending);
    else
        FMouseInteraction->SetCurrentState(TCursorState::csNone);
}

void TCAD_Zoom::RotateNew_Deactivate() {
    FRotateNewSticky = false;
    RotateNew_Stop();
}

// ---- mouse ------------------------------------------------------------------------------------

bool TCAD_Zoom::HandleMouseDown(Qt::MouseButton Button, int X, int Y) {
    // Answers whether the press was used. Buttons other than the left one can only start a bound
    // or sticky mode; rotation is checked first, so it wins if both are sticky.
    if (Button != Qt::LeftButton) {
        FMouseInteraction->MouseDown(X, Y, Button);
        if (FZoom_Status == TCADZoom_Status::zsRotateNew || FRotateNewSticky) {
            RotateNew_Start(X, Y);
            return true;
        }
        if (FZoom_Status == TCADZoom_Status::zsPanNew || FPanNewSticky) {
            PanNew_Start();
            return true;
        }
        return false;
    }
    // The window corners are taken before MouseDown is asked, so a mode bound to the left button
    // cannot take these clicks away.
    switch (FZoom_Status) {
        case TCADZoom_Status::zsWindow_FROM:
        case TCADZoom_Status::zsWindow_TO: ZoomFenster_Point({double(X), double(Y), 0}); return true;
        default: break;
    }
    FMouseInteraction->MouseDown(X, Y, Button);
    // The status is read again because MouseDown may just have changed it.
    switch (FZoom_Status) {
        case TCADZoom_Status::zsPan_TO: Pan_Stop(); return true;
        case TCADZoom_Status::zsPan_From: Pan_Point(); return true;
        case TCADZoom_Status::zsRotate_FROM:
        case TCADZoom_Status::zsRotate_TO: Rotate_Point({X, Y}); return true;
        default: break;
    }
    if (FZoom_Status == TCADZoom_Status::zsRotateNew || FRotateNewSticky) {
        RotateNew_Start(X, Y);
        return true;
    }
    if (FZoom_Status == TCADZoom_Status::zsPanNew || FPanNewSticky) {
        PanNew_Start();
        return true;
    }
    return false;
}

bool TCAD_Zoom::HandleMouseMove(Qt::MouseButtons Buttons, int X, int Y) {
    // Limited to the three main buttons, so a side button that is still down does not keep a held
    // mode alive.
    const Qt::MouseButtons held = Buttons & (Qt::LeftButton | Qt::RightButton | Qt::MiddleButton);
    // A release outside the view never reaches it: a move without a button ends the mode.
    if (FZoom_Status == TCADZoom_Status::zsRotateNew && !FRotateNewSticky && held == Qt::NoButton) RotateNew_Stop();
    if (FZoom_Status == TCADZoom_Status::zsPanNew && !FPanNewSticky && held == Qt::NoButton) PanNew_Stop();
    // The arcball follows only while the left button is down, whereas the rubber band below also
    // follows a free mouse between two clicks.
    if (FZoom_Status == TCADZoom_Status::zsRotate_TO && Buttons.testFlag(Qt::LeftButton)) {
        Rotate_Move(X, Y);
        return true;
    }
    if (FZoom_Status == TCADZoom_Status::zsWindow_TO) {
        PrepareZoomrect({X, Y});
        return true;
    }
    if (FZoom_Status == TCADZoom_Status::zsRotateNew) {
        RotateNew(X, Y);
        return true;
    }
    return false;
}

// The button is ignored, so the release of any button ends a held mode.
void TCAD_Zoom::HandleMouseUp(Qt::MouseButton Button, int X, int Y) {
    (void)Button;
    if (FZoom_Status == TCADZoom_Status::zsRotate_FROM || FZoom_Status == TCADZoom_Status::zsRotate_TO) {
        Rotate_Point({X, Y});
        Rotate_Stop();
    } else if (FZoom_Status == TCADZoom_Status::zsWindow_TO) {
        // Lets a window be drawn in two ways. Pressing at (100, 100) and releasing at (300, 250)
        // gives the second corner at once; releasing where it was pressed keeps the tool waiting
        // for a second click.
        if (std::fabs(X - FP1.x) > 1e-10 || std::fabs(Y - FP1.y) > 1e-10) ZoomFenster_Point({double(X), double(Y), 0});
    }
    // For a sticky mode this ends the current drag only; the flag stays set, and the next press
    // starts another one.
    if (FZoom_Status == TCADZoom_Status::zsRotateNew) RotateNew_Stop();
    if (FZoom_Status == TCADZoom_Status::zsPanNew) PanNew_Stop();
}
