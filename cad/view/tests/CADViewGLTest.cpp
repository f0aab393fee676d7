// The view control under a window system: zoom to the whole drawing, the pixel conversions, the
// view memory behind zoom and zoom previous, the button bar and the scroll bars.

#include <gtest/gtest.h>

#include <GL/gl.h>

#include <QGuiApplication>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <array>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include "CADView.h"
#include "DirectMouse.h"
#include "MatrixMath.h"
#include "OffscreenGL.h"
#include "SceneViewer.h"
#include "WindowedGL.h"

namespace cad_view_gl_test {

using CADUtilities::TransformPoint;

namespace {

// A view of 400 x 200 viewer pixels (no bars, no buttons) over drawing limits the test sets,
// drawing one black rectangle.
struct ViewFixture : ::testing::Test {
    TCAD_View view{nullptr, false};
    TCAD_ViewDimensions limits;
    double x0 = 0, y0 = 0, x1 = 200, y1 = 100;
    int frames = 0;

    void SetUp() override {
        limits.Init(100, 50, 0, -100, -50, 0);
        view.SetScrollsVisible(false);
        view.SetVisibleZoomButtons(0);
        view.resize(400, 200);
        view.UpdateLimit = [this](bool transformed, TCAD_ViewDimensions& l) {
            l = limits;
            if (!transformed) return;
            const Matrix m = view.CurrentOCS();
            TPoint3D a = TransformPoint({double(l.X().Min()), double(l.Y().Min()), double(l.Z().Min())}, m);
            TPoint3D b = TransformPoint({double(l.X().Max()), double(l.Y().Max()), double(l.Z().Max())}, m);
            l.Init(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z), std::min(a.x, b.x),
                   std::min(a.y, b.y), std::min(a.z, b.z));
        };
        view.OnRender = [this](TRenderContextInfo&, bool, bool) {
            ++frames;
            glDisable(GL_LIGHTING);
            glColor3f(0.f, 0.f, 0.f);
            glBegin(GL_QUADS);
            glVertex3d(x0, y0, 0);
            glVertex3d(x1, y0, 0);
            glVertex3d(x1, y1, 0);
            glVertex3d(x0, y1, 0);
            glEnd();
            glEnable(GL_LIGHTING);
        };
    }
    bool ShowAndPaint() {
        return ShownAndFirstRendered(view, [&] { return view.ClientAreaGL()->Buffer().HasRendered(); });
    }
    QImage Grab() { return view.ClientAreaGL()->grabFramebuffer(); }
    // Waits until the view has drawn a frame after now.
    bool NextFrame() {
        const int before = frames;
        view.Invalidate();
        return QTest::qWaitFor([&] { return frames > before; }, 2000);
    }
};

TEST_F(ViewFixture, ViewerFillsTheViewWithoutBars) {
    REQUIRE_WINDOWED_GL();
    ASSERT_NE(view.ClientAreaGL(), nullptr) << view.GLError().toStdString();
    ASSERT_TRUE(ShowAndPaint());
    EXPECT_EQ(view.ViewerWidth(), 400);
    EXPECT_EQ(view.ViewerHeight(), 200);
}

TEST_F(ViewFixture, CadToScreenBeforeTheFirstFrameIsZero) {
    REQUIRE_WINDOWED_GL();
    const TWinPoint p = view.CAD_to_Screen({50, 25, 0});
    EXPECT_EQ(p.X, 0);
    EXPECT_EQ(p.Y, 0);
}

TEST_F(ViewFixture, ZoomAllesPutsA200By100RectangleAtTheMarginOfA400By200View) {
    REQUIRE_WINDOWED_GL();
    limits.Init(200, 100, 0, 0, 0, 0);
    ASSERT_TRUE(ShowAndPaint());
    view.Zoom_Alles();
    ASSERT_TRUE(NextFrame());
    EXPECT_DOUBLE_EQ(view.ClientAreaCamera().FocalLength, 1.0);
    EXPECT_NEAR(view.ClientAreaCamera().SceneScale, 0.475, 1e-12);
    const TWinPoint lo = view.CAD_to_Screen({0, 0, 0});
    const TWinPoint hi = view.CAD_to_Screen({200, 100, 0});
    EXPECT_NEAR(lo.X, 10, 1);
    EXPECT_NEAR(hi.X, 390, 1);
    EXPECT_NEAR(hi.Y, 5, 1) << "window Y grows downwards";
    EXPECT_NEAR(lo.Y, 195, 1);
    // What is drawn lies where the conversion says.
    const QRect r = scenetest::NonBackgroundBounds(Grab(), qRgb(255, 255, 255));
    EXPECT_NEAR(r.left(), 10, 1);
    EXPECT_NEAR(r.right(), 389, 1);
    EXPECT_NEAR(r.top(), 5, 1);
    EXPECT_NEAR(r.bottom(), 194, 1);
}

// A part of the picture shown fills the view: every point moves from where the whole picture
// showed it, linearly from the part onto the view (the eye stays); a rectangle that is empty,
// reversed or not finite changes nothing, and the next fit shows the whole picture again.
TEST_F(ViewFixture, ShowPartFillsTheViewWithThePartAndTheNextFitUndoesIt) {
    REQUIRE_WINDOWED_GL();
    limits.Init(200, 100, 0, 0, 0, 0);
    ASSERT_TRUE(ShowAndPaint());
    view.Zoom_Alles();
    ASSERT_TRUE(NextFrame());
    const std::vector<TPoint3D> points{{0, 0, 0}, {100, 50, 0}, {150, 80, 0}, {60, 30, 0}};
    std::vector<TWinPoint> whole;
    for (const TPoint3D& p : points) whole.push_back(view.CAD_to_Screen(p));

    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const std::array<double, 4>& bad : std::vector<std::array<double, 4>>{
             {100, 50, 100, 150}, {300, 50, 100, 150}, {nan, 50, 300, 150}, {100, 50, 300, INFINITY}}) {
        view.ShowPart(bad[0], bad[1], bad[2], bad[3]);
        EXPECT_EQ(view.ClientAreaCamera().WindowLeft, -1.0);
        EXPECT_EQ(view.ClientAreaCamera().WindowTop, 1.0);
    }

    view.ShowPart(100, 40, 300, 140);  // half the width and height, Y down
    ASSERT_TRUE(NextFrame());
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const TWinPoint part = view.CAD_to_Screen(points[i]);
        EXPECT_NEAR(part.X, (whole[i].X - 100) * 2, 2);
        EXPECT_NEAR(part.Y, (whole[i].Y - 40) * 2, 2);
    }

    view.Zoom_Alles();
    ASSERT_TRUE(NextFrame());
    for (size_t i = 0; i < points.size(); ++i) {
        EXPECT_EQ(view.CAD_to_Screen(points[i]).X, whole[i].X);
        EXPECT_EQ(view.CAD_to_Screen(points[i]).Y, whole[i].Y);
    }
}

// A view showing a part of its picture zooms about the middle of what it shows: twice larger, a
// point keeps the view's middle (200, 100) and every other point stands twice as far from it.
TEST_F(ViewFixture, APartZoomsAboutTheMiddleOfWhatItShows) {
    REQUIRE_WINDOWED_GL();
    limits.Init(200, 100, 0, 0, 0, 0);
    ASSERT_TRUE(ShowAndPaint());
    view.Zoom_Alles();
    ASSERT_TRUE(NextFrame());
    view.ShowPart(20, 10, 220, 110);  // the left upper quarter, off the middle
    ASSERT_TRUE(NextFrame());
    const std::vector<TPoint3D> points{{40, 70, 0}, {60, 60, 0}, {20, 90, 0}};
    std::vector<TWinPoint> before;
    for (const TPoint3D& p : points) before.push_back(view.CAD_to_Screen(p));
    view.Zoom(2.0);
    ASSERT_TRUE(NextFrame());
    for (size_t i = 0; i < points.size(); ++i) {
        SCOPED_TRACE(i);
        const TWinPoint after = view.CAD_to_Screen(points[i]);
        EXPECT_NEAR(after.X, 200 + 2 * (before[i].X - 200), 2);
        EXPECT_NEAR(after.Y, 100 + 2 * (before[i].Y - 100), 2);
    }
}

TEST_F(ViewFixture, ScreenToCadUndoesCadToScreen) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndPaint());
    view.Zoom_Alles();
    ASSERT_TRUE(NextFrame());
    const TWinPoint s = view.CAD_to_Screen({30, -20, 0});
    const TPoint3D back = view.Screen_to_CAD3D(s);
    const double pixel = 100.0 / (400 * view.ClientAreaCamera().SceneScale);
    EXPECT_NEAR(back.x, 30, pixel);
    EXPECT_NEAR(back.y, -20, pixel);
    // The plane form wants Y counted from the bottom edge.
    const TPoint3D onPlane =
        view.Screen_to_CAD3D(TWinPoint{s.X, view.ViewerHeight() - s.Y}, TPoint3D{0, 0, 0}, TPoint3D{0, 0, 1});
    (void)onPlane;  // only meaningful for perspective views; must not throw or hang
    EXPECT_EQ(view.CAD_to_Screen({30, -20, 0}, nullptr).X,
              view.CAD_to_Screen({30, -20, 0}, &IdentityMatrix).X)
        << "nullptr means the current coordinate system (the identity for a fresh view)";
}

TEST_F(ViewFixture, ZoomPushesOneStateAndZoomVorherNeedsTwo) {
    REQUIRE_WINDOWED_GL();
    TCADCamera& cam = view.ClientAreaCamera();
    const double s0 = cam.SceneScale;
    view.Zoom(2.0);
    EXPECT_DOUBLE_EQ(cam.SceneScale, 2 * s0);
    EXPECT_EQ(cam.Viewmemory().Count(), 1);
    view.Zoom_Vorher();
    EXPECT_DOUBLE_EQ(cam.SceneScale, 2 * s0) << "one stored state: nothing happens";
    EXPECT_EQ(cam.Viewmemory().Count(), 1);
    view.Zoom_Groesser();
    view.Zoom_Kleiner();
    EXPECT_NEAR(cam.SceneScale, 2 * s0, 1e-12);
    EXPECT_EQ(cam.Viewmemory().Count(), 3);
    // The newest state is the one before Zoom_Kleiner: enlarged by 1.25.
    view.Zoom_Vorher();
    EXPECT_NEAR(cam.SceneScale, 2 * s0 * 1.25, 1e-6);
    EXPECT_EQ(cam.Viewmemory().Count(), 2);
}

// A view state taken and put back after zooms, a move and a turn shows the drawing as before:
// every corner of the rectangle at the same pixel, the same scale and coordinate system. Putting it
// back leaves the memory behind zoom previous as the moves left it; an empty state changes nothing.
TEST_F(ViewFixture, AViewStatePutBackShowsTheDrawingAsBefore) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndPaint());
    view.Zoom_Alles();
    view.RotateAxis(TArtRotation::rotX, 20);
    view.Zoom(1.5);
    ASSERT_TRUE(NextFrame());
    const TPoint3D corners[4] = {{x0, y0, 0}, {x1, y0, 0}, {x1, y1, 0}, {x0, y1, 0}};
    const auto Pixels = [&] {
        std::vector<std::pair<int, int>> p;
        for (const TPoint3D& c : corners) {
            const TWinPoint w = view.CAD_to_Screen(c);
            p.emplace_back(w.X, w.Y);
        }
        return p;
    };
    const auto before = Pixels();
    const double scale = view.ClientAreaCamera().SceneScale;
    const Matrix ocs = view.CurrentOCS();
    const TCAD_ViewState kept = view.ViewState();

    view.Zoom(3.0);
    view.Move(40, -10, 0);
    view.RotateAxis(TArtRotation::rotZ, 30);
    ASSERT_TRUE(NextFrame());
    ASSERT_NE(Pixels(), before);
    const int memory = view.ClientAreaCamera().Viewmemory().Count();
    view.RestoreViewState(kept);
    ASSERT_TRUE(NextFrame());
    EXPECT_EQ(view.ClientAreaCamera().SceneScale, scale);
    const Matrix now = view.CurrentOCS();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_DOUBLE_EQ(now.val[r][c], ocs.val[r][c]) << r << "," << c;
    EXPECT_EQ(Pixels(), before);
    EXPECT_EQ(view.ClientAreaCamera().Viewmemory().Count(), memory);

    view.RestoreViewState(TCAD_ViewState{});
    EXPECT_EQ(Pixels(), before);
}

TEST_F(ViewFixture, ZoomRefusesNonFiniteAndNonPositiveFactors) {
    REQUIRE_WINDOWED_GL();
    const double s0 = view.ClientAreaCamera().SceneScale;
    for (double f : {0.0, -1.0, std::nan(""), double(INFINITY)}) view.Zoom(f);
    EXPECT_EQ(view.ClientAreaCamera().SceneScale, s0);
    EXPECT_EQ(view.ClientAreaCamera().Viewmemory().Count(), 0);
}

TEST_F(ViewFixture, AnsichtTopLeavesNoRotationAndAsksForZoomAlles) {
    REQUIRE_WINDOWED_GL();
    view.RotateAxis(TArtRotation::rotX, 30);
    int calls = 0;
    QObject* sender = reinterpret_cast<QObject*>(1);
    view.OnZoomAllesBtnClick = [&](QObject* s) {
        ++calls;
        sender = s;
    };
    view.Ansicht(TViewDirection::vdTop);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, nullptr);
    const Matrix m = view.CurrentOCS();
    for (int r = 0; r < 4; ++r)
        for (int c = 0; c < 4; ++c) EXPECT_NEAR(m.val[r][c], IdentityMatrix.val[r][c], 1e-9);
    // The front view lifts the drawing's y axis out of the screen: y goes to -z or +z.
    view.Ansicht(TViewDirection::vdFront);
    const TPoint3D y = TransformPoint({0, 1, 0}, view.CurrentOCS());
    EXPECT_NEAR(std::fabs(y.z), 1.0, 1e-9);
}

TEST_F(ViewFixture, RotateAxisRotONeitherRotatesNorSkipsTheCamera) {
    REQUIRE_WINDOWED_GL();
    int asked = 0;
    auto provider = view.UpdateLimit;
    view.UpdateLimit = [&](bool t, TCAD_ViewDimensions& l) {
        ++asked;
        provider(t, l);
    };
    view.RotateAxis(TArtRotation::rotO, 30);
    EXPECT_GE(asked, 1) << "the camera is recomputed from the limits";
    const Matrix m = view.CurrentOCS();
    EXPECT_NEAR(m.val[0][0], 1.0, 1e-12);
    EXPECT_NEAR(m.val[1][1], 1.0, 1e-12);
}

TEST_F(ViewFixture, ResetMatrixClearsRootAndArcball) {
    REQUIRE_WINDOWED_GL();
    view.RotateAxis(TArtRotation::rotZ, 45);
    view.Reset_Matrix();
    const Matrix m = view.StoredOCS();
    EXPECT_NEAR(m.val[0][0], 1.0, 1e-12);
    EXPECT_NEAR(m.val[0][1], 0.0, 1e-12);
}

TEST_F(ViewFixture, FirstMoveInPanModeOnlyRecordsTheStart) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndPaint());
    view.SetViewStatus(TCADViewStatus::vsPan);
    const TPoint3D p0 = view.ClientAreaCamera().Position();
    QWidget* gl = view.ClientAreaGL();
    SendMouseMove(gl, QPoint(100, 100));
    EXPECT_EQ(view.ClientAreaCamera().Position().x, p0.x) << "the first move does not pan";
    SendMouseMove(gl, QPoint(140, 100));
    // Dragging to the right moves the camera to the left: the drawing follows the mouse.
    EXPECT_LT(view.ClientAreaCamera().Position().x, p0.x);
}

TEST(CADViewBar, VisibleButtonsLineUpAndTheBarFollows) {
    TCAD_View view(nullptr, false);
    view.SetVisibleZoomButtons(1 + 4 + 256);
    EXPECT_EQ(view.VisibleZoomButtons(), 1 + 4 + 256);
    EXPECT_EQ(view.ZoomButton(TZoomButton::ZoomAlles)->x(), 0);
    EXPECT_EQ(view.ZoomButton(TZoomButton::ZoomFenster)->x(), 15);
    EXPECT_EQ(view.ZoomButton(TZoomButton::Special)->x(), 30);
    EXPECT_TRUE(view.ZoomButton(TZoomButton::ZoomVorher)->isHidden());
    EXPECT_EQ(view.ScrollBarUnten()->x(), 76);
    // Without scroll bars and buttons the bottom panel goes.
    view.SetScrollsVisible(false);
    view.SetVisibleZoomButtons(0);
    EXPECT_TRUE(view.ScrollPanelUnten()->isHidden());
}

TEST(CADViewBar, ButtonsRaiseTheirEventsAndToolButtonsPushAViewState) {
    TCAD_View view(nullptr, false);
    struct Case {
        TZoomButton button;
        std::function<void(QObject*)> TCAD_View::*event;
        bool pushes;
        bool cancels;
    };
    const Case cases[] = {
        {TZoomButton::ZoomAlles, &TCAD_View::OnZoomAllesBtnClick, false, false},
        {TZoomButton::ZoomVorher, &TCAD_View::OnZoomVorherBtnClick, false, false},
        {TZoomButton::ZoomFenster, &TCAD_View::OnZoomFensterClick, true, true},
        {TZoomButton::ZoomGroesser, &TCAD_View::OnZoomGroesserBtnClick, false, false},
        {TZoomButton::ZoomKleiner, &TCAD_View::OnZoomKleinerBtnClick, false, false},
        {TZoomButton::Pan, &TCAD_View::OnPanClick, true, true},
        {TZoomButton::Rotate, &TCAD_View::OnRotateClick, true, true},
        {TZoomButton::Origin, &TCAD_View::OnZoomOriginBtnClick, true, false},
        {TZoomButton::Special, &TCAD_View::OnZoomSpecialBtnClick, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.button));
        QObject* sender = nullptr;
        int cancels = 0;
        view.OnCancelZoom = [&] { ++cancels; };
        view.*(c.event) = [&](QObject* s) { sender = s; };
        const int before = view.ClientAreaCamera().Viewmemory().Count();
        view.ZoomButton(c.button)->click();
        EXPECT_EQ(sender, view.ZoomButton(c.button));
        EXPECT_EQ(view.ClientAreaCamera().Viewmemory().Count() - before, c.pushes ? 1 : 0);
        EXPECT_EQ(cancels, c.cancels ? 1 : 0);
        EXPECT_FALSE(view.ZoomButton(c.button)->toolTip().isEmpty() &&
                     !view.ZoomButton(c.button)->statusTip().isEmpty());
    }
}

TEST(CADViewBar, GlyphsAreDrawnAndDiffer) {
    QImage previous;
    for (int i = 0; i < kZoomButtonCount; ++i) {
        const QImage g = TCAD_View::ButtonGlyph(static_cast<TZoomButton>(i)).toImage();
        EXPECT_EQ(g.size(), QSize(14, 14));
        int inked = 0;
        for (int y = 0; y < g.height(); ++y)
            for (int x = 0; x < g.width(); ++x) inked += qAlpha(g.pixel(x, y)) > 0;
        EXPECT_GT(inked, 10) << "a glyph is drawn, not left transparent";
        EXPECT_NE(g, previous);
        previous = g;
    }
}

TEST_F(ViewFixture, HorizontalBarHiddenWhileTheDrawingStaysInsideTheMiddle) {
    REQUIRE_WINDOWED_GL();
    view.SetScrollsVisible(true);
    view.resize(400 + view.ScrollPanelRechts()->width(), 200 + view.ScrollPanelUnten()->height());
    ASSERT_TRUE(ShowAndPaint());
    view.Zoom_Alles();
    view.Zoom(0.5);  // the drawing now spans about the middle half
    ASSERT_TRUE(NextFrame());
    view.ReSet_ScrollParams();
    EXPECT_TRUE(view.ScrollBarUnten()->isHidden());
    EXPECT_TRUE(view.ScrollBarRechts()->isHidden());
    view.Zoom(4.0);  // now it overflows
    ASSERT_TRUE(NextFrame());
    view.ReSet_ScrollParams();
    EXPECT_FALSE(view.ScrollBarUnten()->isHidden());
}

}  // namespace

}  // namespace cad_view_gl_test
