#include "CADZoom.h"

#include <GL/gl.h>

#include <QToolButton>
#include <algorithm>
#include <climits>
#include <cmath>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADView.h"
#include "MatrixMath.h"
#include "SceneViewer.h"
#include "UniCADObject.h"

using CADUtilities::TransformPoint;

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
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

TCAD_Zoom::TCAD_Zoom(TCAD_Document& Document, TCAD_View& View, TCAD_Fang* Fang)
    : FDocument(Document), FView(View), FFang(Fang) {}

void TCAD_Zoom::SaveFangOptions() {
    if (!FFang) return;
    FSavedSearchType = static_cast<int>(FFang->SearchType());
    FFang->SetSearchType(TCADSearch_Type::ftNone);
}

void TCAD_Zoom::RestoreFangOptions() {
    if (!FFang || FSavedSearchType < 0) return;
    FFang->SetSearchType(static_cast<TCADSearch_Type>(FSavedSearchType));
    FSavedSearchType = -1;
}

void TCAD_Zoom::Zoom_Cancel() {
    switch (FZoom_Status) {
        case TCADZoom_Status::zsPan_From:
        case TCADZoom_Status::zsPan_TO:
        case TCADZoom_Status::zsWindow_FROM:
        case TCADZoom_Status::zsWindow_TO: ZoomFenster_Stop(); break;
        case TCADZoom_Status::zsRotate_FROM:
        case TCADZoom_Status::zsRotate_TO: Rotate_Stop(); break;
        case TCADZoom_Status::zsNothing: break;
    }
    FZoom_Status = TCADZoom_Status::zsNothing;
    FView.ZoomButton(TZoomButton::Pan)->setChecked(false);
    FView.ClientAreaCamera().Arcball().EndDrag();
}

void TCAD_Zoom::Zoom_Alles() {
    FView.CenterPicture();
    FView.Zoom_Alles();
}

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
    return 1.0 / (std::log(f) * 0.154 - 0.1);
}

bool TCAD_Zoom::Zoom_Selected(const std::vector<int32_t>& SelectionList, bool OnlyIfZoomDetailAvailable) {
    if (OnlyIfZoomDetailAvailable && !ZoomDetailAvailable) return false;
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
    auto grow = [&](const TPoint3D& c) {
        return TPoint3D{m.x + s * (c.x - m.x), m.y + s * (c.y - m.y), m.z + s * (c.z - m.z)};
    };
    FView.Zoom_Selected(grow(emin), grow(emax));
    return true;
}

void TCAD_Zoom::ZoomFenster_Start() {
    FView.ZoomButton(TZoomButton::ZoomFenster)->setChecked(true);
    FZoom_Status = TCADZoom_Status::zsWindow_FROM;
    SaveFangOptions();
}

void TCAD_Zoom::ZoomFenster_Point(const TPoint3D& P1) {
    if (FZoom_Status == TCADZoom_Status::zsWindow_FROM) {
        FP1 = P1;
        FZoomRect.ZoomStartPoint = FZoomRect.ZoomEndPoint = {int32_t(std::lround(P1.x)), int32_t(std::lround(P1.y))};
        FZoom_Status = TCADZoom_Status::zsWindow_TO;
        return;
    }
    if (FZoom_Status != TCADZoom_Status::zsWindow_TO) return;
    if (P1.x == FP1.x || P1.y == FP1.y) {
        ZoomFenster_Stop();
        return;
    }
    ZoomFenster_Stop();
    const double xmin = std::nearbyint(std::min(P1.x, FP1.x)), xmax = std::nearbyint(std::max(P1.x, FP1.x));
    const double ymin = std::nearbyint(std::min(P1.y, FP1.y)), ymax = std::nearbyint(std::max(P1.y, FP1.y));
    const int W = FView.ViewerWidth(), H = FView.ViewerHeight();
    double fx = xmax > xmin ? W / (xmax - xmin) : 1.0;
    double fy = ymax > ymin ? H / (ymax - ymin) : 1.0;
    const double factor = (ymax - ymin) * fx > H ? fy : fx;
    const int cx = int(std::lround(xmin + (xmax - xmin) / 2)), cy = int(std::lround(ymin + (ymax - ymin) / 2));
    TGLSceneBuffer* buf = FView.Buffer();
    if (!buf) return;
    TCADCamera& cam = FView.ClientAreaCamera();
    if (cam.CameraStyle == TGLCameraStyle::csOrthogonal) {
        const TPoint3D c = buf->ScreenToWorld(cx, cy), v = buf->ScreenToWorld(W / 2, H / 2);
        cam.Translate({c.x - v.x, c.y - v.y, 0.0});
    } else {
        TPoint3D c, v;
        if (buf->ScreenVectorIntersectWithPlane({double(cx), double(H - cy), 0}, {0, 0, 0}, {0, 0, 1}, c) &&
            buf->ScreenVectorIntersectWithPlane({double(W / 2), double(H / 2), 0}, {0, 0, 0}, {0, 0, 1}, v)) {
            const TPoint3D d = TransformPoint({c.x - v.x, c.y - v.y, c.z - v.z}, FView.RootGLObject().LocalMatrix());
            cam.Translate({d.x, d.y, 0.0});
        }
    }
    if (std::isfinite(factor) && factor > 0.0) cam.SceneScale *= factor;
    FView.ReSetCamera(false);
    FView.Invalidate();
}

void TCAD_Zoom::ZoomFenster_Stop() {
    FView.ZoomButton(TZoomButton::ZoomFenster)->setChecked(false);
    FZoom_Status = TCADZoom_Status::zsNothing;
    FView.SetViewStatus(TCADViewStatus::vsNothing);
    RestoreFangOptions();
    FZoomRect.Enddrag();
    FView.Invalidate();
}

void TCAD_Zoom::Pan_Start() {
    FZoom_Status = TCADZoom_Status::zsPan_From;
    SaveFangOptions();
}

void TCAD_Zoom::Pan_Point() {
    // The first click starts panning with the moves, the second ends it.
    FZoom_Status = TCADZoom_Status::zsPan_TO;
    FView.SetViewStatus(TCADViewStatus::vsPan);
}

void TCAD_Zoom::Pan_Stop() {
    FView.ZoomButton(TZoomButton::Pan)->setChecked(false);
    ZoomFenster_Stop();
}

void TCAD_Zoom::Rotate_Start() {
    FZoom_Status = TCADZoom_Status::zsRotate_FROM;
    SaveFangOptions();
    FView.Invalidate();
}

void TCAD_Zoom::Rotate_Point(const TWinPoint& P) {
    if (FZoom_Status == TCADZoom_Status::zsRotate_FROM) {
        TArcball& ball = FView.ClientAreaCamera().Arcball();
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
}

void TCAD_Zoom::PrepareZoomrect(const TWinPoint& P) {
    FZoomRect.ZoomEndPoint = P;
    FZoomRect.BeginDrag();
    FView.Invalidate();
}

void TCAD_Zoom::RenderZoomrect() { FZoomRect.Render(FView.ViewerWidth(), FView.ViewerHeight()); }

bool TCAD_Zoom::HandleMouseDown(Qt::MouseButton Button, int X, int Y) {
    if (Button != Qt::LeftButton) return false;
    switch (FZoom_Status) {
        case TCADZoom_Status::zsWindow_FROM:
        case TCADZoom_Status::zsWindow_TO: ZoomFenster_Point({double(X), double(Y), 0}); return true;
        case TCADZoom_Status::zsPan_TO: Pan_Stop(); return true;
        case TCADZoom_Status::zsPan_From: Pan_Point(); return true;
        case TCADZoom_Status::zsRotate_FROM:
        case TCADZoom_Status::zsRotate_TO: Rotate_Point({X, Y}); return true;
        case TCADZoom_Status::zsNothing: return false;
    }
    return false;
}

bool TCAD_Zoom::HandleMouseMove(Qt::MouseButtons Buttons, int X, int Y) {
    (void)Buttons;
    if (FZoom_Status == TCADZoom_Status::zsWindow_TO) {
        PrepareZoomrect({X, Y});
        return true;
    }
    if (FZoom_Status == TCADZoom_Status::zsRotate_TO) {
        Rotate_Move(X, Y);
        return true;
    }
    return false;
}

void TCAD_Zoom::HandleMouseUp(Qt::MouseButton Button, int X, int Y) {
    (void)Button;
    if (FZoom_Status == TCADZoom_Status::zsRotate_FROM || FZoom_Status == TCADZoom_Status::zsRotate_TO) {
        Rotate_Point({X, Y});
        Rotate_Stop();
    } else if (FZoom_Status == TCADZoom_Status::zsWindow_TO) {
        if (std::fabs(X - FP1.x) > 1e-10 || std::fabs(Y - FP1.y) > 1e-10) ZoomFenster_Point({double(X), double(Y), 0});
    }
}
