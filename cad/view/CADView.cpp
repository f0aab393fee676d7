/*
 * Shows a drawing through a scene of one root object and one camera, either in an OpenGL child
 * widget with scroll bars and zoom buttons or in an off-screen buffer without a window. The owner
 * supplies the drawing and its limits as callbacks; DoRootRender calls the drawing ones within the
 * arcball's turn, and the fits, scroll bars and camera resets ask for the limits. Zooming changes
 * the camera's scale and window, turning changes the root or the arcball, and FCurrentOCS caches
 * the combined turn, so code that turns the view must refresh it. BeginUpdate and
 * FScrollHandlersOff keep repaints and scroll handlers quiet while several of these change
 * together.
 */
#include "CADView.h"

#include <GL/gl.h>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QResizeEvent>
#include <QScrollBar>
#include <QStyle>
#include <QToolButton>
#include <QWheelEvent>
#include <algorithm>
#include <climits>
#include <cmath>

#include "ACADColors.h"
#include "Containment.h"
#include "GLConversions.h"
#include "LightSource.h"
#include "MatrixMath.h"
#include "SceneViewer.h"
#include "TextProvider.h"

using ACADColors::ColorToRGBBytes;
using ACADColors::RGBBytesToColor;
using CADUtilities::FitScale;
using CADUtilities::FitScreenScale;
using CADUtilities::InvertMatrix;
using CADUtilities::MatrixMultiply;
using CADUtilities::TransformPoint;
using CADUtilitiesGL::GLMatrixToMatrix;
using CADUtilitiesGL::MatrixToGLMatrixD;

namespace {

constexpr int kButtonWidth = 15;
constexpr int kScrollMax = 1000;
// The resting position of both bars. ZoomFrame returns to it, and later movements are measured
// against the position last recorded in FLastScrollPos.
constexpr int kScrollMiddle = 500;
constexpr int kScrollPage = 917;

// All views share one lock around their lock counters.
std::recursive_mutex& ProcessViewLock() {
    static std::recursive_mutex m;
    return m;
}

// The comparison is exact on purpose: CanProject looks for matrices that have not been set, not
// for small ones. One tiny or NaN element is enough to answer false.
bool AllZero(const Matrix& M) {
    for (const auto& row : M.val)
        for (double v : row)
            if (v != 0.0) return false;
    return true;
}

// The eight corners of a limits box.
std::array<TPoint3D, 8> Corners(const TCAD_ViewDimensions& L) {
    const double x0 = static_cast<double>(L.X().Min()), x1 = static_cast<double>(L.X().Max());
    const double y0 = static_cast<double>(L.Y().Min()), y1 = static_cast<double>(L.Y().Max());
    const double z0 = static_cast<double>(L.Z().Min()), z1 = static_cast<double>(L.Z().Max());
    // The first four corners go round the face at the lowest z, the last four repeat them at the
    // highest.
    return {TPoint3D{x0, y0, z0}, {x1, y0, z0}, {x1, y1, z0}, {x0, y1, z0},
            {x0, y0, z1},          {x1, y0, z1}, {x1, y1, z1}, {x0, y1, z1}};
}

// The axis-aligned box of the eight corners of [Min, Max], each turned by M.
TCAD_ViewDimensions TransformedBox(const TPoint3D& Min, const TPoint3D& Max, const Matrix& M) {
    // Init takes the maximum first and the minimum second, here and below.
    TCAD_ViewDimensions box;
    box.Init(Max.x, Max.y, Max.z, Min.x, Min.y, Min.z);
    // All eight corners have to be tried, since the turned Min need not be the new minimum. If M
    // sends (x, y) to (-y, x), the box from (0, 0) to (2, 1) becomes the one from (-1, 0) to (0,
    // 2). The infinite start values let the first corner set both ends.
    TPoint3D lo{INFINITY, INFINITY, INFINITY}, hi{-INFINITY, -INFINITY, -INFINITY};
    for (const TPoint3D& c : Corners(box)) {
        const TPoint3D t = TransformPoint(c, M);
        lo = {std::min(lo.x, t.x), std::min(lo.y, t.y), std::min(lo.z, t.z)};
        hi = {std::max(hi.x, t.x), std::max(hi.y, t.y), std::max(hi.z, t.z)};
    }
    box.Init(hi.x, hi.y, hi.z, lo.x, lo.y, lo.z);
    return box;
}

}  // namespace

// ---- construction ----------------------------------------------------------------------------

TCAD_View::TCAD_View(QWidget* Parent, bool Antialiasing) : QWidget(Parent) {
    setAutoFillBackground(false);
    CreateBars();
    CreateGLScene(Antialiasing);
    // Zoom and Mouse_Move do nothing until this is set, so it follows the building of the scene
    // they work on.
    FInitialized = true;
    FScrollbarlocked = false;
    FCameraFocallength = 100.0;
    LayoutChildren();
}

TCAD_View::TCAD_View(TOffscreenTag, int W, int H) : QWidget(nullptr) {
    // The bars and buttons are built even though nobody sees them, because ZoomFrame and
    // SetVisibleZoomButtons use them without a null test. FViewer stays null, which turns
    // Invalidate, Pan and ReSet_ScrollParams into calls without effect on the picture.
    CreateBars();
    FScrollsVisible = false;
    FScrollBar_rechts->hide();
    FScrollBar_unten->hide();
    FScrollpanel_rechts->hide();
    FScrollpanel_unten->hide();
    FVisibleButtonMask = 0;
    auto camera = std::make_unique<TCADCamera>();
    auto root = std::make_unique<TGLZorvBaseRootClass>();
    // The scene owns root and camera from here on; FRoot and FCamera are plain pointers into it
    // and must not be deleted.
    FRoot = static_cast<TGLZorvBaseRootClass*>(FScene.Objects().AddChild(std::move(root)));
    FCamera = static_cast<TCADCamera*>(FScene.Objects().AddChild(std::move(camera)));
    FCamera->Initialize();
    FRoot->OnRender = [this](TRenderContextInfo& rci, bool s, bool c) { DoRootRender(rci, s, c); };
    FOffBuffer = std::make_unique<TGLSceneBuffer>();
    FOffBuffer->Scene = &FScene;
    FOffBuffer->Camera = FCamera;
    FOffBuffer->Resize(std::max(W, 0), std::max(H, 0));
    // The arcball's radii are half the picture in each direction, the same rule the windowed view
    // follows when it is resized.
    FCamera->Arcball().SetXRadius(static_cast<float>(W) / 2.0f);
    FCamera->Arcball().SetYRadius(static_cast<float>(H) / 2.0f);
    FInitialized = true;
}

std::unique_ptr<TCAD_View> TCAD_View::CreateOffscreen(int W, int H) {
    return std::unique_ptr<TCAD_View>(new TCAD_View(TOffscreenTag{}, W, H));
}

// Answers the window's buffer, the off-screen buffer, or null for a windowed view that got no
// OpenGL, so callers must test the result.
TGLSceneBuffer* TCAD_View::Buffer() const {
    if (FViewer) return &FViewer->Buffer();
    return FOffBuffer.get();
}

void TCAD_View::AssignViewFrom(TCAD_View& Source) {
    FCamera->Assign(Source.ClientAreaCamera());
    FRoot->Assign(Source.RootGLObject());
    // Bound again after the Assign, whatever that left in the handler: the root must call
    // DoRootRender of this view, whose callbacks and arcball differ from those of Source.
    FRoot->OnRender = [this](TRenderContextInfo& rci, bool s, bool c) { DoRootRender(rci, s, c); };
    FCurrentOCS = CurrentOCS();
}

TCAD_View::~TCAD_View() {
    // The callbacks go first, so that nothing during the teardown reaches back into an owner that
    // may be half gone itself.
    UpdateLimit = nullptr;
    OnBeforeRender = OnRender = OnAfterRender = nullptr;
    OnMouseDown = OnMouseMove = OnMouseUp = nullptr;
    OnMouseWheel = nullptr;
    OnCancelZoom = nullptr;
    if (FRoot) {
        FRoot->OnRender = nullptr;
        RemoveAllLightSources();
    }
    if (FViewer) {
        // The viewer draws the scene until it goes: it goes first.
        FViewer->Buffer().Scene = nullptr;
        FViewer->Buffer().Camera = nullptr;
        // Deleted by hand although it is a child widget: Qt would delete it only in the QWidget
        // destructor, after FScene and the other members are gone.
        delete FViewer;
        FViewer = nullptr;
    }
    FLockCount = 0;
}

void TCAD_View::CreateBars() {
    const int sbw = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    FScrollpanel_rechts = new QWidget(this);
    FScrollpanel_rechts->setFixedWidth(sbw);
    FScrollpanel_unten = new QWidget(this);
    FScrollpanel_unten->setFixedHeight(sbw);

    for (int i = 0; i < kZoomButtonCount; ++i) {
        // One number ties everything together: i is the TZoomButton value, the bit in the
        // visibility mask, the index into FButtons and the offset of the hint text. Reordering the
        // enumeration means reordering the texts and every stored mask.
        const auto b = static_cast<TZoomButton>(i);
        auto* btn = new QToolButton(FScrollpanel_unten);
        btn->setAutoRaise(true);
        btn->setIcon(QIcon(ButtonGlyph(b)));
        btn->setIconSize(QSize(14, 14));
        btn->setGeometry(i * kButtonWidth, 0, kButtonWidth, sbw);
        // "short|long": the short part is the tooltip, the long part the status tip.
        const QString hint = QString::fromStdString(GetRes(kTextZoomButtonHintFirst + i));
        const qsizetype bar = hint.indexOf(QLatin1Char('|'));
        // A text without a bar serves as both tooltip and status tip.
        btn->setToolTip(bar < 0 ? hint : hint.left(bar));
        btn->setStatusTip(bar < 0 ? hint : hint.mid(bar + 1));
        if (b == TZoomButton::ZoomFenster || b == TZoomButton::Pan || b == TZoomButton::Rotate)
            btn->setCheckable(true);
        connect(btn, &QToolButton::clicked, this, [this, b] { ButtonClicked(b); });
        FButtons[i] = btn;
    }

    auto makeBar = [this](Qt::Orientation o, QWidget* parent) {
        auto* bar = new QScrollBar(o, parent);
        bar->setRange(0, kScrollMax);
        bar->setPageStep(kScrollPage);
        bar->setValue(kScrollMiddle);
        bar->setFocusPolicy(Qt::NoFocus);
        // Connected only after range and value are set. Otherwise the first setValue would already
        // run ScrollBarMoved, at a time when FScrollBar_unten is not yet assigned and the two bars
        // cannot be told apart.
        connect(bar, &QScrollBar::valueChanged, this, [this, bar](int v) { ScrollBarMoved(bar, v); });
        connect(bar, &QScrollBar::sliderReleased, this, [this] { ScrollBarReleased(); });
        connect(bar, &QScrollBar::sliderPressed, this, [this] { FScrollbarlocked = true; });
        return bar;
    };
    FScrollBar_rechts = makeBar(Qt::Vertical, FScrollpanel_rechts);
    FScrollBar_unten = makeBar(Qt::Horizontal, FScrollpanel_unten);
    FScrollBar_rechts->setGeometry(0, 0, sbw, 100);
}

void TCAD_View::CreateGLScene(bool Antialiasing) {
    // Root and camera are made before OpenGL is tried, so a view that ends up without a viewer can
    // still be zoomed, turned and asked for its matrices without null tests on FRoot and FCamera.
    auto camera = std::make_unique<TCADCamera>();
    auto root = std::make_unique<TGLZorvBaseRootClass>();
    FRoot = static_cast<TGLZorvBaseRootClass*>(FScene.Objects().AddChild(std::move(root)));
    FCamera = static_cast<TCADCamera*>(FScene.Objects().AddChild(std::move(camera)));
    FCamera->Initialize();
    FRoot->OnRender = [this](TRenderContextInfo& rci, bool s, bool c) { DoRootRender(rci, s, c); };

    // A QOpenGLWidget without a window system (the offscreen platform) or without a context
    // brings the program down; the view then stays without viewer and says why.
    const bool windowed = QGuiApplication::platformName() != QLatin1String("offscreen");
    // The platform is tested first, so on the offscreen platform ProbeContext is not even called.
    if (!windowed || !TGLSceneViewer::ProbeContext()) {
        FGLError = QString::fromStdString(GetRes(kTextViewNoOpenGL));
        return;
    }
    FViewer = new TGLSceneViewer(this, Antialiasing);
    FViewer->Buffer().Scene = &FScene;
    FViewer->Buffer().Camera = FCamera;
    // Qt reports positions in logical pixels, while the viewer's size and the projections here
    // count device pixels, so positions are converted before they leave the view.
    connect(FViewer, &TGLSceneViewer::MouseDown, this, [this](QMouseEvent* e) {
        if (OnMouseDown) OnMouseDown(e, FViewer->ToDevicePixels(e->position()));
    });
    connect(FViewer, &TGLSceneViewer::MouseUp, this, [this](QMouseEvent* e) {
        if (OnMouseUp) OnMouseUp(e, FViewer->ToDevicePixels(e->position()));
    });
    // Moves take the way through Mouse_Move, because a running pan may use them up before the
    // owner sees them.
    connect(FViewer, &TGLSceneViewer::MouseMove, this, [this](QMouseEvent* e) { Mouse_Move(e); });
    connect(FViewer, &TGLSceneViewer::MouseWheel, this, [this](QWheelEvent* e) {
        if (OnMouseWheel) OnMouseWheel(e);
    });
    connect(FViewer, &TGLSceneViewer::Resized, this, [this](int w, int h) {
        FCamera->Arcball().SetXRadius(static_cast<float>(w) / 2.0f);
        FCamera->Arcball().SetYRadius(static_cast<float>(h) / 2.0f);
    });
    connect(FViewer, &TGLSceneViewer::ContextUnavailable, this, [this](const QString& why) {
        FGLError = QString::fromStdString(GetRes(kTextViewNoOpenGL)) + QStringLiteral(" (") + why +
                   QStringLiteral(")");
    });
}

// ---- locks -----------------------------------------------------------------------------------

void TCAD_View::Lock() {
    {
        // The count rises before the wait on FLock, so TryLock also gives way to threads that are
        // still waiting. The inner block frees the shared mutex before that wait; held through it,
        // it would stop the locking of every other view as well.
        std::lock_guard<std::recursive_mutex> g(ProcessViewLock());
        ++FLockCount;
    }
    FLock.lock();
}

void TCAD_View::UnLock() {
    // The reverse of Lock: the count falls last, so until then a TryLock from elsewhere still
    // finds the view in use.
    FLock.unlock();
    std::lock_guard<std::recursive_mutex> g(ProcessViewLock());
    --FLockCount;
}

bool TCAD_View::TryLock() {
    std::lock_guard<std::recursive_mutex> g(ProcessViewLock());
    // A count above zero refuses at once, even to the thread that holds the lock itself; nested
    // locking has to go through Lock.
    if (FLockCount != 0 || !FLock.try_lock()) return false;
    ++FLockCount;
    return true;
}

// ---- coordinates -----------------------------------------------------------------------------

int TCAD_View::ViewerWidth() const {
    // Sizes are in device pixels. A windowed view without OpenGL answers 0, which the fits and
    // ShowPart test for before they divide.
    if (FViewer) return FViewer->DeviceWidth();
    return FOffBuffer ? FOffBuffer->Width() : 0;
}
int TCAD_View::ViewerHeight() const {
    if (FViewer) return FViewer->DeviceHeight();
    return FOffBuffer ? FOffBuffer->Height() : 0;
}

Matrix TCAD_View::CurrentOCS() {
    Lock();
    const Matrix root = MatrixMultiply(IdentityMatrix, FRoot->LocalMatrix());
    // The arcball's matrix comes first in the product and the root's own second. DoRootRender
    // multiplies the same arcball matrix into the frame, so a change to one place needs the
    // matching change in the other, or computed points drift away from drawn ones.
    const Matrix result = MatrixMultiply(GLMatrixToMatrix(FCamera->Arcball().Matrix()), root);
    UnLock();
    return result;
}

bool TCAD_View::CanProject() const {
    const TGLSceneBuffer* buf = Buffer();
    if (!buf) return false;
    // An off-screen view is complete before its first frame (its pictures restore the buffer's
    // matrices afterwards, so it never keeps any): its fit must be able to project at once.
    if (FOffBuffer) return true;
    // Both matrices being all zero means that no frame has set them yet; one non-zero element in
    // either is enough to project.
    return !(AllZero(buf->ProjectionMatrix()) && AllZero(buf->ViewMatrix()));
}

TWinPoint TCAD_View::CAD_to_Screen(const TPoint3D& P, const Matrix* OCS) {
    // A point that cannot be shown answers (0, 0) and leaves the view as it is: a conversion
    // must never change the zoom under its caller's feet.
    if (!CanProject()) return {};
    const TGLSceneBuffer& buf = *Buffer();
    // A caller with many points passes the matrix in, which saves building and locking for
    // CurrentOCS on each one.
    const TPoint3D w = TransformPoint(P, OCS ? *OCS : CurrentOCS());
    const TPoint3D s = buf.WorldToScreen(w);
    // The limit of half of INT_MAX keeps the rounding and the subtraction from the height within
    // 32 bits. Beyond it, and for NaN or infinity, the answer is (0, 0).
    if (!std::isfinite(s.x) || !std::isfinite(s.y) || std::fabs(s.x) > INT_MAX / 2 || std::fabs(s.y) > INT_MAX / 2)
        return {};
    // The buffer counts Y upwards from the bottom edge, window pixels count down from the top.
    // With a height of 600, s.y = 150.4 rounds to 150 and gives 450.
    return {static_cast<int32_t>(std::lround(s.x)), static_cast<int32_t>(buf.Height() - std::lround(s.y))};
}

TPoint3D TCAD_View::Screen_to_CAD3D(const TWinPoint& P1, const Matrix* OCS) {
    (void)OCS;
    if (!Buffer()) return {};
    return Buffer()->ScreenToWorld(P1.X, P1.Y);
}

TPoint3D TCAD_View::Screen_to_CAD3D(const TWinPoint& P1, const TPoint3D& PlanePoint, const TPoint3D& PlaneNormal) {
    if (!Buffer()) return {};
    // The plane comes in drawing coordinates: it is turned into the world, met there by the line
    // of sight through the pixel, and the hit is turned back. A missed plane and a matrix without
    // inverse both answer the default point, so the caller cannot tell them from a hit there.
    Matrix ocs = CurrentOCS();
    const TPoint3D pp = TransformPoint(PlanePoint, ocs);
    const TPoint3D pn = TransformPoint(PlaneNormal, ocs);
    TPoint3D hit;
    if (!Buffer()->ScreenVectorIntersectWithPlane(TPoint3D{double(P1.X), double(P1.Y), 0.0}, pp, pn, hit))
        return {};
    // InvertMatrix overwrites ocs, so the plane has to be turned before this line.
    if (!InvertMatrix(ocs)) return {};
    return TransformPoint(hit, ocs);
}

Matrix TCAD_View::BaseProjectionMatrix() const {
    return Buffer() ? Buffer()->BaseProjectionMatrix() : Matrix{};
}

// ---- frame -----------------------------------------------------------------------------------

void TCAD_View::DoRootRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) {
    glPushMatrix();
    const TGLMatrixD arc = MatrixToGLMatrixD(GLMatrixToMatrix(FCamera->Arcball().Matrix()));
    glMultMatrixd(arc.data());
    // Pops the matrix on every way out, also when a callback throws; without it the GL stack would
    // grow with each such frame.
    struct TRestore {
        ~TRestore() { glPopMatrix(); }
    } restore;
    if (OnBeforeRender) OnBeforeRender(rci, renderSelf, renderChildren);
    if (OnRender) OnRender(rci, renderSelf, renderChildren);
    // What follows is drawn over the finished drawing: without the depth test nothing in it hides
    // the arcball or the owner's overlays, and without lighting they keep their plain colours. The
    // saved attributes come back afterwards. The arcball's matrix still applies to OnAfterRender.
    glPushAttrib(GL_ALL_ATTRIB_BITS);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_LIGHTING);
    FCamera->Arcball().Render();
    if (OnAfterRender) OnAfterRender(rci, renderSelf, renderChildren);
    glEnable(GL_LIGHTING);
    glEnable(GL_DEPTH_TEST);
    glPopAttrib();
}

void TCAD_View::BeginUpdate() {
    // Pairs may be nested. Invalidate does nothing while the count is above zero, and the
    // outermost EndUpdate makes up for it with one call.
    ++FPaintLock;
    if (FViewer) FViewer->BeginUpdate();
}

void TCAD_View::EndUpdate() {
    // The test for a positive count keeps a surplus EndUpdate from driving it below zero, which
    // would block repaints for good.
    if (FPaintLock > 0 && --FPaintLock == 0) Invalidate();
    if (FViewer) FViewer->EndUpdate();
}

void TCAD_View::Invalidate() {
    if (FViewer && FPaintLock == 0) FViewer->Invalidate();
}

// ---- zoom ------------------------------------------------------------------------------------

void TCAD_View::DoCancelZoom() {
    if (OnCancelZoom) OnCancelZoom();
}

void TCAD_View::PushViewState() { FCamera->AddViewMemoryItem(*FRoot); }

void TCAD_View::Zoom(double Faktor) {
    if (!FInitialized) return;
    if (!std::isfinite(Faktor) || Faktor <= 0.0) return;
    // Pushed only once the factor is accepted, so a refused call leaves no step behind for
    // Zoom_Vorher.
    PushViewState();
    FCamera->SceneScale *= Faktor;
    // A view showing a part of its picture (ShowPart) zooms about the middle of what it shows, as
    // a view showing the whole does: the frustum's middle keeps its place.
    TCADCamera& c = *FCamera;
    // With WindowLeft 0, WindowRight 1 and Faktor 2 the middle is 0.5 and both edges move by 0.5,
    // to 0.5 and 1.5. What lay at 0.5 is now at 1.0, again the middle, and the window's width is
    // unchanged. For a window of -1..1 the middle is 0 and nothing moves.
    const double mx = (c.WindowLeft + c.WindowRight) / 2, my = (c.WindowBottom + c.WindowTop) / 2;
    c.WindowLeft += mx * (Faktor - 1), c.WindowRight += mx * (Faktor - 1);
    c.WindowBottom += my * (Faktor - 1), c.WindowTop += my * (Faktor - 1);
    ReSet_ScrollParams();
    Invalidate();
}

void TCAD_View::ShowPart(double X0, double Y0, double X1, double Y1) {
    const int W = ViewerWidth(), H = ViewerHeight();
    for (const double v : {X0, Y0, X1, Y1})
        if (!std::isfinite(v)) return;
    // Written as negated comparisons, this turns away empty and reversed rectangles alike.
    if (W <= 0 || H <= 0 || !(X1 > X0) || !(Y1 > Y0)) return;
    TCADCamera& c = *FCamera;
    // The old edges are copied because the assignments overwrite fields that are still needed.
    // They map pixels linearly into the present window: with W = 800 and a window of -1..1, X0 =
    // 200 and X1 = 600 give -0.5 and 0.5. Pixels count down, so Y0 sets the top. A second call
    // takes a part of the part already shown.
    const double l = c.WindowLeft, r = c.WindowRight, b = c.WindowBottom, t = c.WindowTop;
    c.WindowLeft = l + (r - l) * X0 / W;
    c.WindowRight = l + (r - l) * X1 / W;
    c.WindowTop = t - (t - b) * Y0 / H;
    c.WindowBottom = t - (t - b) * Y1 / H;
    Invalidate();
}

void TCAD_View::Zoom_Groesser() {
    DoCancelZoom();
    Zoom(FZoomSchrittweite);
}

void TCAD_View::Zoom_Kleiner() {
    DoCancelZoom();
    // The reciprocal of the step used for enlarging, so one press of each returns to the same
    // scale apart from rounding.
    Zoom(1.0 / FZoomSchrittweite);
}

void TCAD_View::ZoomFrame(const std::function<void()>& Fit) {
    // The frame around every fit. The state is remembered first, while the old window and scale
    // still stand; then the window returns to -1..1, which ends a ShowPart. Fit may return early,
    // as that leaves only the lambda and the closing steps below still run.
    PushViewState();
    DoCancelZoom();
    FCamera->WindowLeft = FCamera->WindowBottom = -1.0;
    FCamera->WindowRight = FCamera->WindowTop = 1.0;
    // Without this, setting the bars to the middle would run ScrollBarMoved, which would shift the
    // camera just before it is fitted.
    FScrollHandlersOff = true;
    BeginUpdate();
    FScrollBar_rechts->setValue(kScrollMiddle);
    FScrollBar_unten->setValue(kScrollMiddle);
    FLastScrollPos[0] = FLastScrollPos[1] = kScrollMiddle;
    FScene.Objects().TransformationChanged();
    // Refreshed before Fit, because the fits turn and project their corners with FCurrentOCS, and
    // again after it.
    FCurrentOCS = CurrentOCS();
    Fit();
    FCurrentOCS = CurrentOCS();
    FScrollHandlersOff = false;
    EndUpdate();
    ReSet_ScrollParams();
}

void TCAD_View::Zoom_Alles() {
    if (!UpdateLimit) return;
    ZoomFrame([this] {
        TCAD_ViewDimensions lim;
        // The limits asked for with true go to the camera and to FitScale as they stand. Those
        // asked for with false are projected together with the OCS further down, so the two must
        // not be exchanged.
        UpdateLimit(true, lim);
        FCamera->CenterCameraWithLimits(lim);
        const int W = ViewerWidth(), H = ViewerHeight();
        if (FCamera->CameraStyle != TGLCameraStyle::csOrthogonal && W >= 1 && H >= 1) {
            FCamera->FocalLength = FCameraFocallength;
            // The perspective fit scales by what the corners measure on screen: a view that has
            // not drawn a frame measures nothing and keeps its scale rather than blowing it up.
            if (!CanProject()) return;
            TCAD_ViewDimensions raw;
            UpdateLimit(false, raw);
            // The corners are measured in whole pixels on the current camera: a drawing zoomed far
            // out measures next to nothing, and one fit gets only part of the way. The fit is
            // repeated on the scale it gave until it stands still, so one press always fits.
            constexpr int kMaxFitPasses = 24;
            for (int pass = 0; pass < kMaxFitPasses; ++pass) {
                const double f = FitScreenScale(
                    raw, W, H, &FCurrentOCS,
                    [this](const TPoint3D& p, const Matrix* m) { return CAD_to_Screen(p, m); });
                if (!std::isfinite(f) || f <= 0.0) break;
                // The factor 0.95 leaves a margin around the drawing. A first f of 2 gives a step
                // of 1.9; if the measured size follows the scale, the next f is 2 / 1.9 = 1.053
                // and its step 1.0, which ends the loop. The first pass is applied however small
                // its step is.
                const double step = f * 0.95;
                // Within a pixel or so of the fit: the rounding of the corners, not the scale.
                if (pass > 0 && std::fabs(step - 1.0) < 0.01) break;
                FCamera->SceneScale *= step;
            }
        } else {
            FCamera->FocalLength = 1.0;
            const double s = FitScale(lim, W, H);
            // FitScale gives the scale itself, so it is assigned; the factor of the perspective
            // branch is relative to the present scale and is multiplied.
            if (std::isfinite(s) && s > 0.0) FCamera->SceneScale = 0.95 * s;
        }
    });
}

void TCAD_View::Zoom_Selected(const TPoint3D& Myemin, const TPoint3D& Myemax) {
    ZoomFrame([&] {
        // The selected box is given in drawing coordinates, whereas the camera is centred on an
        // axis-aligned box in turned ones.
        const TCAD_ViewDimensions lim = TransformedBox(Myemin, Myemax, FCurrentOCS);
        FCamera->CenterCameraWithLimits(lim);
        const int W = ViewerWidth(), H = ViewerHeight();
        if (FCamera->CameraStyle != TGLCameraStyle::csOrthogonal && W >= 1 && H >= 1) {
            FCamera->FocalLength = FCameraFocallength;
            if (!CanProject()) return;
            const double f = FitScreenScale(lim, W, H, &FCurrentOCS, [this](const TPoint3D& p, const Matrix* m) {
                return CAD_to_Screen(p, m);
            });
            if (std::isfinite(f) && f > 0.0) FCamera->SceneScale *= f;
        } else {
            FCamera->FocalLength = 1.0;
            const double s = FitScale(lim, W, H);
            if (std::isfinite(s) && s > 0.0) FCamera->SceneScale = s;
        }
    });
}

void TCAD_View::Zoom_SelectedNew(const TPoint3D& Myemin, const TPoint3D& Myemax) {
    ZoomFrame([&] {
        TCubePoints cube;
        cube.Initialize(Myemin, Myemax);
        // Turns the eight corners themselves instead of boxing them, so the camera is centred on
        // the real outline of the turned box.
        cube.Transform(FCurrentOCS);
        FCamera->CenterCameraWithCubePoints(cube);
        const int W = ViewerWidth(), H = ViewerHeight();
        if (FCamera->CameraStyle != TGLCameraStyle::csOrthogonal && W >= 1 && H >= 1) {
            // Back to the unturned corners: CAD_to_Screen applies FCurrentOCS itself, and corners
            // turned already would be turned twice. The orthogonal branch keeps the turned cube,
            // because FitScale takes no matrix.
            cube.Initialize(Myemin, Myemax);
            FCamera->FocalLength = FCameraFocallength;
            if (!CanProject()) return;
            const double f = FitScreenScale(cube, W, H, &FCurrentOCS, [this](const TPoint3D& p, const Matrix* m) {
                return CAD_to_Screen(p, m);
            });
            if (std::isfinite(f) && f > 0.0) FCamera->SceneScale *= f;
        } else {
            FCamera->FocalLength = 1.0;
            const double s = FitScale(cube, W, H);
            if (std::isfinite(s) && s > 0.0) FCamera->SceneScale = s;
        }
    });
}

TCAD_ViewState TCAD_View::ViewState() const {
    // Both parts are fresh copies, so the state stays as it was when the view moves on.
    auto camera = std::make_shared<TCADCamera>();
    camera->Assign(*FCamera);
    auto turn = std::make_shared<TGLBaseSceneObject>();
    turn->Assign(*FRoot);
    return {std::move(camera), std::move(turn)};
}

void TCAD_View::RestoreViewState(const TCAD_ViewState& State) {
    if (State.Empty()) return;
    FCamera->Assign(*State.Camera);
    // The root's own coordinate system only: its lights and its drawing stay the view's.
    FRoot->TGLBaseSceneObject::Assign(*State.Turn);
    // Nothing is pushed into the view memory here, so restoring a state adds no step for
    // Zoom_Vorher.
    FCurrentOCS = CurrentOCS();
    ReSet_ScrollParams();
    Invalidate();
}

void TCAD_View::Zoom_Vorher() {
    // One entry has to remain: with a single remembered view the call does nothing, and the oldest
    // is not taken off here.
    if (FCamera->Viewmemory().Count() < 2) return;
    std::unique_ptr<TViewMemoryItem> item = FCamera->Viewmemory().Pop();
    if (!item) return;
    item->RestoreTo(*FCamera, *FRoot, FCamera->Arcball());
    ReSetCamera(false);
    ReSet_ScrollParams();
    Invalidate();
}

void TCAD_View::ReSetCamera(bool aDepthOfViewOnly) {
    if (!UpdateLimit) return;
    TCAD_ViewDimensions lim;
    UpdateLimit(true, lim);
    FCamera->ReSetCameraWithLimits(lim, aDepthOfViewOnly);
}

// Does not repaint; the caller invalidates once it is done, as ScrollBarMoved does.
void TCAD_View::Move(double Ax, double Ay, double Az) {
    FCamera->Translate({Ax, Ay, Az});
    ReSetCamera(false);
    FCurrentOCS = CurrentOCS();
}

void TCAD_View::CenterPicture() {
    // The scroll handlers stay on here: each setValue that changes a bar runs ScrollBarMoved, and
    // that is what moves the camera back.
    FScrollBar_rechts->setValue(kScrollMiddle);
    FScrollBar_unten->setValue(kScrollMiddle);
}

void TCAD_View::Pan(int Ax, int Ay) {
    if (FViewer) {
        TPoint3D d;
        bool ok = true;
        // The shift is the start point minus the present one, so the camera moves against the
        // pointer and the drawing follows it. An orthogonal view can subtract the two world points
        // directly. In perspective a pixel is a line of sight without a depth, so both are cut
        // with the plane z = 0; if either misses it, this step is left out.
        if (FCamera->CameraStyle == TGLCameraStyle::csOrthogonal) {
            const TPoint3D a = FViewer->Buffer().ScreenToWorld(FAktPanStartpunkt.x(), FAktPanStartpunkt.y());
            const TPoint3D b = FViewer->Buffer().ScreenToWorld(Ax, Ay);
            d = {a.x - b.x, a.y - b.y, a.z - b.z};
        } else {
            const int H = FViewer->Buffer().Height();
            TPoint3D a, b;
            ok = FViewer->Buffer().ScreenVectorIntersectWithPlane(
                     {double(FAktPanStartpunkt.x()), double(H - FAktPanStartpunkt.y()), 0.0}, {0, 0, 0}, {0, 0, 1},
                     a) &&
                 FViewer->Buffer().ScreenVectorIntersectWithPlane({double(Ax), double(H - Ay), 0.0}, {0, 0, 0},
                                                                  {0, 0, 1}, b);
            d = {a.x - b.x, a.y - b.y, a.z - b.z};
        }
        if (ok && std::isfinite(d.x) && std::isfinite(d.y) && std::isfinite(d.z)) {
            FCamera->Translate(d);
            ReSet_ScrollParams();
            Invalidate();
        }
    }
    // Moves on even when the step was left out, so each step measures from the last pointer
    // position and a miss causes no jump later.
    FAktPanStartpunkt = QPoint(Ax, Ay);
}

void TCAD_View::Mouse_Move(QMouseEvent* Event) {
    if (!FInitialized || !FViewer) return;
    const QPoint p = FViewer->ToDevicePixels(Event->position());
    // With ForceMouseMoveEvent the owner is told first, also during a pan; otherwise it is told
    // only when no pan is wanted. The branches below keep it to one call for each event.
    if (ForceMouseMoveEvent && OnMouseMove) OnMouseMove(Event, p);
    if (FSollViewStatus == TCADViewStatus::vsPan) {
        if (FPanActive) {
            Pan(p.x(), p.y());
        } else {
            // The first move after the pan was switched on only records where it starts. Shifting
            // at once would measure from the point an earlier pan ended at.
            FAktPanStartpunkt = p;
            FPanActive = true;
        }
    } else if (!ForceMouseMoveEvent && OnMouseMove) {
        OnMouseMove(Event, p);
    }
}

void TCAD_View::SetViewStatus(TCADViewStatus Value) {
    FSollViewStatus = Value;
    FPanActive = false;
    ReSet_ScrollParams();
}

// ---- rotation --------------------------------------------------------------------------------

void TCAD_View::Ansicht(TViewDirection ViewDirection) {
    PushViewState();
    BeginUpdate();
    // Clearing both the arcball and the root makes the named views absolute, whatever the turn was
    // before. vdTop is exactly this cleared state, and the others are built up from it.
    FCamera->Arcball().Init(1.0f);
    FRoot->ResetRotations();
    switch (ViewDirection) {
        case TViewDirection::vdFront: FRoot->Pitch(90); break;
        case TViewDirection::vdBack:
            FRoot->Pitch(90);
            FRoot->Roll(180);
            break;
        case TViewDirection::vdLeft:
            FRoot->Pitch(90);
            FRoot->Roll(-90);
            break;
        case TViewDirection::vdRight:
            FRoot->Pitch(90);
            FRoot->Roll(90);
            break;
        case TViewDirection::vdTop: break;
        case TViewDirection::vdBottom:
            FRoot->Pitch(180);
            FRoot->Roll(180);
            break;
    }
    ReSetCamera(false);
    FCurrentOCS = CurrentOCS();
    EndUpdate();
    // The fit is left to the owner's handler, called without a sender button and after the update
    // has ended. If none is set, the view is turned but keeps its scale.
    if (OnZoomAllesBtnClick) OnZoomAllesBtnClick(nullptr);
}

void TCAD_View::RotateAxis(TArtRotation ArtRotation, double ArtAngle) {
    BeginUpdate();
    // Adds to the present turn, unlike Ansicht, and remembers no state. rotO turns nothing.
    switch (ArtRotation) {
        case TArtRotation::rotX: FRoot->Pitch(ArtAngle); break;
        case TArtRotation::rotY: FRoot->Turn(ArtAngle); break;
        case TArtRotation::rotZ: FRoot->Roll(ArtAngle); break;
        case TArtRotation::rotO: break;
    }
    ReSetCamera(false);
    FCurrentOCS = CurrentOCS();
    EndUpdate();
    ReSet_ScrollParams();
}

void TCAD_View::RotateAxis(const TPoint3D& Vector, double Angle) {
    BeginUpdate();
    const TPoint3D v{double(float(Vector.x)), double(float(Vector.y)), double(float(Vector.z))};
    FRoot->RotateAbsolute(v, Angle);
    ReSetCamera(false);
    FCurrentOCS = CurrentOCS();
    EndUpdate();
    ReSet_ScrollParams();
}

void TCAD_View::Reset_Matrix() {
    // Flipping Y and Z is a half turn about X: (1, 2, 3) becomes (1, -2, -3). This value stands
    // only when there is no root; otherwise the matrix computed below replaces it.
    FCurrentOCS = IdentityMatrix;
    FCurrentOCS.val[1][1] = -1.0;
    FCurrentOCS.val[2][2] = -1.0;
    if (FRoot) {
        FRoot->ResetRotations();
        FCurrentOCS = CurrentOCS();
    }
    FCamera->Arcball().Init(1.0f);
}

// ---- scroll bars -----------------------------------------------------------------------------

int TCAD_View::ScrollPosRechts() const { return FScrollBar_rechts->value(); }
int TCAD_View::ScrollPosUnten() const { return FScrollBar_unten->value(); }

void TCAD_View::ReSet_ScrollParams() {
    // The earlier value is put back instead of false, so a call from within a section that has the
    // handlers off does not switch them on again. The restoring object covers the early returns as
    // well.
    const bool wasOff = FScrollHandlersOff;
    FScrollHandlersOff = true;
    struct TRestore {
        bool& flag;
        bool value;
        ~TRestore() { flag = value; }
    } restore{FScrollHandlersOff, wasOff};
    if (!FViewer || !FViewer->IsInitialised()) return;
    const int W = ViewerWidth(), H = ViewerHeight();
    const int cx = W / 2, cy = H / 2;
    std::vector<TPoint3D> corners;
    if (UpdateLimit) {
        TCAD_ViewDimensions lim;
        UpdateLimit(false, lim);
        for (const TPoint3D& c : Corners(lim)) corners.push_back(c);
    }
    if (!FScrollsVisible) return;
    int minX = INT_MAX, maxX = INT_MIN, minY = INT_MAX, maxY = INT_MIN;
    auto take = [&](int x, int y) {
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
    };
    // The picture's middle is taken in first, so it lies between minimum and maximum even when the
    // drawing is wholly to one side. Without limits the range is just this point, and both bars go
    // away.
    take(cx, cy);
    const Matrix ocs = CurrentOCS();
    for (const TPoint3D& c : corners) {
        const TWinPoint s = CAD_to_Screen(c, &ocs);
        take(s.X, s.Y);
    }
    // A bar is needed once the drawing leaves the inner 80 percent. In a picture 1000 wide, 100 to
    // 900 needs none and 99 to 900 does.
    auto within = [](int lo, int hi, int size) { return lo >= 0.1 * size && hi <= 0.9 * size; };
    const bool hVisible = !within(minX, maxX, W);
    const bool vVisible = !within(minY, maxY, H);
    SetHorizontalBarVisible(hVisible);
    FScrollBar_rechts->setVisible(vVisible);
    FScrollpanel_rechts->setVisible(vVisible);
    LayoutChildren();
    auto position = [](int lo, int hi, int c) {
        double span = double(hi) - double(lo);
        if (span < 1e-10) span = 1.0;
        // Where the middle of the picture stands along the drawing, on a scale of 0 to 1000. With
        // lo = 0, hi = 1000 and c = 250 the result is 1000 - 750 = 250. As c lies within lo and
        // hi, the value stays on that scale.
        const double v = 1000.0 - std::trunc(1000.0 / span * (hi - c));
        return static_cast<int>(std::clamp(v, -1e9, 1e9));
    };
    if (hVisible) {
        // Recorded by hand because ScrollBarMoved returns before recording while the handlers are
        // off. A stale value would make the user's next drag start with a jump.
        FLastScrollPos[0] = position(minX, maxX, cx);
        FScrollBar_unten->setValue(FLastScrollPos[0]);
    }
    if (vVisible) {
        FLastScrollPos[1] = position(minY, maxY, cy);
        FScrollBar_rechts->setValue(FLastScrollPos[1]);
    }
}

void TCAD_View::SetHorizontalBarVisible(bool Visible) {
    // Nothing is done when the bar already has the wanted state, which saves laying out the
    // buttons again.
    if (FScrollBar_unten->isVisibleTo(this) == Visible && FScrollBar_unten->isHidden() != Visible) return;
    FScrollBar_unten->setVisible(Visible);
    SetVisibleZoomButtons(FVisibleButtonMask);
}

void TCAD_View::ScrollBarMoved(QScrollBar* Bar, int Position) {
    if (FScrollHandlersOff) return;
    const int i = Bar == FScrollBar_unten ? 0 : 1;
    const int delta = Position - FLastScrollPos[i];
    // Recorded before the returns below, so a movement that could not be carried out is not made
    // up for by the next one.
    FLastScrollPos[i] = Position;
    if (delta == 0 || !UpdateLimit) return;
    TCAD_ViewDimensions lim;
    UpdateLimit(true, lim);
    // The bar's full range of 1000 stands for the whole extent of the limits. With an extent of
    // 200, moving from 500 to 550 gives -50 * 200 / 1000 = -10. Horizontally the camera moves by
    // +10, vertically by -10, since the vertical bar counts downwards and Y upwards.
    double dx = 0.0, dy = 0.0;
    if (i == 0)
        dx = -delta * static_cast<double>(lim.X().Max() - lim.X().Min()) / 1000.0;
    else
        dy = -delta * static_cast<double>(lim.Y().Max() - lim.Y().Min()) / 1000.0;
    if (!std::isfinite(dx) || !std::isfinite(dy)) return;
    Move(-dx, dy, 0.0);
    Invalidate();
}

void TCAD_View::ScrollBarReleased() {
    // While dragging, the bar leads and the camera follows; after release the bars are set afresh
    // from where the drawing now lies.
    FScrollbarlocked = false;
    ReSet_ScrollParams();
}

// ---- buttons, bars and layout ----------------------------------------------------------------

int TCAD_View::VisibleZoomButtons() const { return FVisibleButtonMask; }

void TCAD_View::SetVisibleZoomButtons(int Value) {
    // Bits 0 to 8 count. Mask 29 is 16 + 8 + 4 + 1 and shows the buttons 0, 2, 3 and 4, packed
    // without gaps at x = 0, 15, 30 and 45.
    FVisibleButtonMask = Value & 511;
    int n = 0;
    for (int i = 0; i < kZoomButtonCount; ++i) {
        const bool on = (FVisibleButtonMask & (1 << i)) != 0;
        FButtons[i]->setVisible(on);
        if (on) {
            FButtons[i]->move(n * kButtonWidth, 0);
            ++n;
        }
    }
    // The bottom panel also carries the buttons, so it stays as long as one of them is shown, even
    // with scrolling off.
    FScrollpanel_unten->setVisible(FScrollsVisible || FVisibleButtonMask > 0);
    // With four buttons the bar starts at 5 * 19 = 95, to the right of the last button's edge at
    // 60. LayoutChildren works out the bar's length from this x and therefore comes after it.
    FScrollBar_unten->move((n + 1) * 19, 0);
    LayoutChildren();
}

void TCAD_View::SetScrollsVisible(bool Value) {
    FScrollsVisible = Value;
    FScrollBar_rechts->setVisible(Value);
    FScrollBar_unten->setVisible(Value);
    FScrollpanel_rechts->setVisible(Value);
    // The same mask is applied again for its side effects: the panel's visibility and the layout
    // depend on FScrollsVisible.
    SetVisibleZoomButtons(FVisibleButtonMask);
}

void TCAD_View::LayoutChildren() {
    const int W = width(), H = height();
    // isHidden and not isVisible: before the window is shown, isVisible is false for every child,
    // and the layout would reserve no room for the panels.
    const bool right = !FScrollpanel_rechts->isHidden();
    const bool bottom = !FScrollpanel_unten->isHidden();
    const int rw = right ? FScrollpanel_rechts->width() : 0;
    const int bh = bottom ? FScrollpanel_unten->height() : 0;
    FScrollpanel_rechts->setGeometry(W - rw, 0, rw, std::max(0, H - bh));
    FScrollBar_rechts->setGeometry(0, 0, rw, std::max(0, H - bh));
    FScrollpanel_unten->setGeometry(0, H - bh, W, bh);
    // The bar fills what the buttons and the right panel leave: with W = 400, rw = 16 and x = 95
    // that is 289. The lower bound of 0 covers windows narrower than the buttons.
    FScrollBar_unten->resize(std::max(0, W - rw - FScrollBar_unten->x()), bh);
    for (QToolButton* b : FButtons) b->resize(kButtonWidth, bh);
    if (FViewer) FViewer->setGeometry(0, 0, std::max(0, W - rw), std::max(0, H - bh));
}

void TCAD_View::resizeEvent(QResizeEvent* Event) {
    QWidget::resizeEvent(Event);
    // The viewer gets its new size here, so the radii below must be read afterwards.
    LayoutChildren();
    if (FViewer) {
        FCamera->Arcball().SetXRadius(static_cast<float>(ViewerWidth()) / 2.0f);
        FCamera->Arcball().SetYRadius(static_cast<float>(ViewerHeight()) / 2.0f);
    }
    SetVisibleZoomButtons(FVisibleButtonMask);
    ReSet_ScrollParams();
}

void TCAD_View::ButtonClicked(TZoomButton B) {
    QObject* sender = FButtons[static_cast<int>(B)];
    // A button whose handler is not set does nothing. The handler receives the button itself as
    // its sender.
    auto raise = [sender](const std::function<void(QObject*)>& f) {
        if (f) f(sender);
    };
    switch (B) {
        case TZoomButton::ZoomAlles: raise(OnZoomAllesBtnClick); break;
        case TZoomButton::ZoomVorher: raise(OnZoomVorherBtnClick); break;
        case TZoomButton::ZoomFenster:
            // Window zoom, pan and rotate only begin here and end later with the mouse, so the
            // view is remembered now, before the tool changes it, and a tool still running is
            // stopped first.
            PushViewState();
            DoCancelZoom();
            raise(OnZoomFensterClick);
            break;
        case TZoomButton::ZoomGroesser: raise(OnZoomGroesserBtnClick); break;
        case TZoomButton::ZoomKleiner: raise(OnZoomKleinerBtnClick); break;
        case TZoomButton::Pan:
            PushViewState();
            DoCancelZoom();
            raise(OnPanClick);
            break;
        case TZoomButton::Rotate:
            PushViewState();
            DoCancelZoom();
            raise(OnRotateClick);
            break;
        case TZoomButton::Origin:
            PushViewState();
            raise(OnZoomOriginBtnClick);
            break;
        case TZoomButton::Special: raise(OnZoomSpecialBtnClick); break;
    }
}

// ---- colour, focal length, lights ------------------------------------------------------------

TColor TCAD_View::ClientAreaColor() const {
    if (!FViewer) return 0xFFFFFF;
    const auto& c = FViewer->Buffer().BackgroundColor;
    // Clamped and rounded, so a colour set through SetClientAreaColor comes back unchanged: 200 is
    // stored as 200 / 255 and read as 200. A plain cast could lose one step.
    auto byte = [](float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
    return RGBBytesToColor({byte(c[0]), byte(c[1]), byte(c[2])});
}

void TCAD_View::SetClientAreaColor(TColor Value) {
    if (!FViewer) return;
    const auto rgb = ColorToRGBBytes(Value);
    FViewer->Buffer().BackgroundColor = TGLColorVector{rgb[0] / 255.0f, rgb[1] / 255.0f, rgb[2] / 255.0f, 1.0f};
    Invalidate();
}

void TCAD_View::SetCameraFocallength(double Value) {
    // Kept as well as handed to the camera, because an orthogonal fit sets the camera's focal
    // length to 1.0 and a later perspective fit takes this value back.
    FCameraFocallength = Value;
    FCamera->FocalLength = Value;
}

void TCAD_View::AddLightSource(std::unique_ptr<TGLLightSource> Item) {
    if (Item) FRoot->AddChild(std::move(Item));
}

void TCAD_View::RemoveAllLightSources() {
    // Counts down because lights are taken out on the way: removing child i shifts only children
    // that have been visited already.
    for (int i = FRoot->Count() - 1; i >= 0; --i) {
        TGLBaseSceneObject* child = FRoot->Child(i);
        if (!dynamic_cast<TGLLightSource*>(child)) continue;
        // The light's own children stay with the root object.
        std::unique_ptr<TGLBaseSceneObject> light = FRoot->TakeChild(child);
        while (light->Count() > 0) FRoot->AddChild(light->TakeChild(light->Child(0)));
    }
}

// ---- glyphs ----------------------------------------------------------------------------------

QPixmap TCAD_View::ButtonGlyph(TZoomButton B) {
    QPixmap pm(14, 14);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    // At 14 x 14 pixels, smoothing would blur the one-pixel lines into grey.
    p.setRenderHint(QPainter::Antialiasing, false);
    const QPen ink(QColor(0, 0, 0), 1);
    const QPen blue(QColor(0, 0, 160), 1);
    p.setPen(ink);
    auto lens = [&p](int r) {
        // A magnifying glass: the lens and its handle to the bottom right.
        p.drawEllipse(QPoint(5, 5), r, r);
        p.drawLine(8, 8, 12, 12);
        p.drawLine(9, 8, 13, 12);
    };
    switch (B) {
        case TZoomButton::ZoomAlles:
            lens(4);
            p.drawRect(3, 3, 4, 4);
            break;
        case TZoomButton::ZoomVorher:
            lens(4);
            p.setPen(blue);
            p.drawLine(3, 5, 7, 5);
            p.drawLine(3, 5, 5, 3);
            p.drawLine(3, 5, 5, 7);
            break;
        case TZoomButton::ZoomFenster:
            lens(4);
            p.setPen(QPen(QColor(0, 0, 160), 1, Qt::DotLine));
            p.drawRect(0, 0, 10, 10);
            break;
        case TZoomButton::ZoomGroesser:
            lens(4);
            p.drawLine(3, 5, 7, 5);
            p.drawLine(5, 3, 5, 7);
            break;
        case TZoomButton::ZoomKleiner:
            lens(4);
            p.drawLine(3, 5, 7, 5);
            break;
        case TZoomButton::Pan: {
            // Four arrows out of the middle.
            p.drawLine(7, 1, 7, 13);
            p.drawLine(1, 7, 13, 7);
            const QPoint heads[4][3] = {{{5, 3}, {7, 1}, {9, 3}},
                                        {{5, 11}, {7, 13}, {9, 11}},
                                        {{3, 5}, {1, 7}, {3, 9}},
                                        {{11, 5}, {13, 7}, {11, 9}}};
            for (const auto& h : heads) p.drawPolyline(h, 3);
            break;
        }
        case TZoomButton::Rotate: {
            // A circular arrow.
            p.drawArc(2, 2, 10, 10, 60 * 16, 270 * 16);
            // Qt gives arc angles in sixteenths of a degree: the arc above starts at 60 degrees
            // and runs 270 counter-clockwise, which leaves a gap on the right. These two lines are
            // the arrow's head at its start.
            p.drawLine(9, 1, 10, 3);
            p.drawLine(10, 3, 8, 4);
            break;
        }
        case TZoomButton::Origin:
            lens(4);
            p.drawText(QRect(1, 1, 9, 9), Qt::AlignCenter, QStringLiteral("1"));
            break;
        case TZoomButton::Special:
            lens(4);
            p.fillRect(3, 3, 5, 5, QColor(128, 128, 128));
            p.setPen(ink);
            // With a pen of one pixel drawRect covers one pixel more than its size, so 4 x 4
            // frames exactly the 5 x 5 filled above.
            p.drawRect(3, 3, 4, 4);
            break;
    }
    return pm;
}
