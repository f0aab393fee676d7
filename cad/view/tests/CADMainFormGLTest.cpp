// The host form with a filled drawing in a running window: the state after ChangeToVektoria, the
// zoom tools driven by buttons and mouse (window zoom, pan, rotate), pick, the wheel that goes to
// the host only, and the teardown.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QPointer>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMainForm.h"
#include "CADView.h"
#include "CADZoom.h"
#include "Light.h"
#include "MaterialLibrary.h"
#include "MatrixMath.h"
#include "OffscreenGL.h"
#include "SceneViewer.h"
#include "UniCADObject.h"
#include "WindowedGL.h"

namespace cad_main_form_gl_test {

namespace {

// Each test gets a new form with one construction A that holds a single line from x = -100 to 100,
// so the middle of the drawing is the origin. The window is shown only when a test calls
// ShowAndZoom.
struct HostedDrawing : ::testing::Test {
    TCADMainForm form{nullptr, false};
    TUniversalCADObject* A = nullptr;

    void SetUp() override {
        // No scroll bars, and the buttons of the seven lowest bits: the sum is 127.
        form.ChangeToVektoria(false, 1 + 2 + 4 + 8 + 16 + 32 + 64);
        TCAD_Document& doc = *form.Document();
        // Goes from the first floor to its first child and adds A to the children of that one.
        A = doc.Floors().GetItem(0)->ChildList()->GetItem(0)->ChildList()->NewConstruction("A");
        A->PrepareEntityList();
        auto e = TCAD_EntityFactory::Create(EntityKind::Line, *A->Entities());
        // After the move e is empty; the line is reached through the pointer AddEntity returns.
        auto* line = static_cast<TLine_*>(A->Entities()->AddEntity(std::move(e)));
        line->SetP1({-100, 0, 0});
        line->SetP2({100, 0, 0});
        line->SetColIndex(5);
        doc.InvalidateDrawingLimits();
    }
    TCAD_View& View() { return *form.View(); }
    // Shows the form, waits for its first frame and fits the drawing by the same button a user
    // would press. False means that no frame came in time, and the tests stop there.
    bool ShowAndZoom() {
        // The lower scroll panel takes height too, so it is added to leave 200 pixels for the
        // drawing.
        form.resize(400, 200 + View().ScrollPanelUnten()->height());
        if (!ShownAndFirstRendered(form, [&] { return View().ClientAreaGL()->Buffer().HasRendered(); }))
            return false;
        View().ZoomButton(TZoomButton::ZoomAlles)->click();
        return Frame();
    }
    bool Frame() {
        // The count is read before the repaint is asked for, so a frame drawn right away still
        // counts as a new one. After 2 seconds without one the result is false.
        const int before = View().ClientAreaGL()->Buffer().FrameCount();
        View().Invalidate();
        return QTest::qWaitFor([&] { return View().ClientAreaGL()->Buffer().FrameCount() > before; }, 2000);
    }
    // The mouse and wheel events of the tests are sent to this widget, and the cursor is read from
    // it.
    QWidget* GL() { return View().ClientAreaGL(); }
};

// Runs without a shown window, so it does not require OpenGL. Before the change the form has no
// document; afterwards it has a floor and a construction, both named Standard, and nothing
// selected.
TEST(HostForm, ChangeToVektoriaGivesAStandardDrawingInAPlainView) {
    TCADMainForm form(nullptr, false);
    EXPECT_EQ(form.Document(), nullptr);
    form.ChangeToVektoria(false, 1 + 4);
    ASSERT_NE(form.Document(), nullptr);
    ASSERT_NE(form.View(), nullptr);
    EXPECT_FALSE(form.View()->ScrollsVisible());
    EXPECT_TRUE(form.View()->ScrollBarRechts()->isHidden());
    EXPECT_EQ(form.View()->VisibleZoomButtons(), 1 + 4);
    EXPECT_EQ(form.View()->ClientAreaColor(), 0xFFFFFFu);
    TCAD_Document& doc = *form.Document();
    ASSERT_NE(doc.CurrentFloor(), nullptr);
    EXPECT_EQ(doc.CurrentFloor()->Name(), "Standard");
    ASSERT_NE(doc.CurrentConstruction(), nullptr);
    EXPECT_EQ(doc.CurrentConstruction()->Name(), "Standard");
    EXPECT_TRUE(doc.Fang().SelectedConstr.empty());
    EXPECT_EQ(form.Fang()->SearchType(), TCADSearch_Type::ftNone);
    TCAD_ViewDimensions l;
    // The drawing is still empty, and the limits handed out are then -200 to 200.
    form.View()->UpdateLimit(false, l);
    EXPECT_EQ(static_cast<double>(l.X().Min()), -200.0);
    EXPECT_EQ(static_cast<double>(l.Y().Max()), 200.0);
    // Switches the same form to a read-only drawing. 29 is 1 + 4 + 8 + 16, so the button of bit 2
    // is missing.
    form.ChangeToDrawing(true);
    EXPECT_TRUE(doc.ReadOnly);
    EXPECT_EQ(form.View()->VisibleZoomButtons(), 29);
}

TEST(HostForm, ClosingTheFormFreesTheViewOnce) {
    auto* form = new TCADMainForm(nullptr, false);
    form->ChangeToVektoria(true, 511);
    // A QPointer turns null when its object is destroyed, so it can be asked after the form is
    // gone, which a plain pointer could not.
    QPointer<TCAD_View> view = form->View();
    ASSERT_FALSE(view.isNull());
    delete form;
    EXPECT_TRUE(view.isNull());
}

// The design pictures light the channel and the plates with light entities of the drawing: a lit
// face of the drawing shows the diffuse colour of its material under such a light. Without the
// light in the view's scene only the global ambient lit it, and metal came out nearly black.
TEST_F(HostedDrawing, ALightEntityLightsTheFacesOfTheDrawing) {
    REQUIRE_WINDOWED_GL();
    TCAD_Document& doc = *form.Document();
    TCAD_EntityList& list = *A->Entities();
    // No ambient anywhere and no specular: the face shows diffuse x cos(0) = 0.6, grey 153.
    TGLLibMaterial& metal = doc.MaterialLibrary().AddMaterial("metal");
    TGLZorvFaceProperties& f = metal.Material.FrontProperties();
    f.Ambient().SetColor({0, 0, 0, 1});
    f.Diffuse().SetColor({0.6f, 0.6f, 0.6f, 1});
    f.Specular().SetColor({0, 0, 0, 1});
    f.Emission().SetColor({0, 0, 0, 1});
    // A slab 200 x 100 and 10 high with its top towards the camera, all faces drawn.
    const TPointList outline{{-100, -50, 0}, {100, -50, 0}, {100, 50, 0}, {-100, 50, 0}};
    // The thickness of 10 lifts the top face to z = 10; the drawing's light shines on that face.
    auto* slab = static_cast<TLWPolyline_*>(list.AddEntity(std::make_unique<TLWPolyline_>(
        1, 1.0, true, ZAxis3D, 10.0, outline, TBulgelist{}, 0.0, 0.0, 1, 5, 0, 0, &list)));
    slab->SetQZFlag(7);
    slab->SetPrivateBrush("metal");
    // A parallel light straight down the z axis meets the top at a right angle at each of its
    // points, so the distance to the lamp and the place on the face do not change the brightness.
    auto* light = static_cast<TLight_*>(
        list.AddEntity(std::make_unique<TLight_>(&list, TPoint3D{0, 0, 500}, true, TLightStyle::lsParallel)));
    light->SetSpotDirection({0, 0, -1});
    // White diffuse light leaves the material's 0.6 as it is: 0.6 * 255 = 153. Ambient and
    // specular are black so that they add nothing.
    light->SetDiffuse(0xFFFFFF);
    light->SetAmbient(0x000000);
    light->SetSpecular(0x000000);
    doc.InvalidateDrawingLimits();

    EXPECT_EQ(&doc.LightRoot(), &View().RootGLObject()) << "the drawing's lights hang in the view's scene";
    ASSERT_TRUE(ShowAndZoom());
    const QImage img = View().ClientAreaGL()->grabFramebuffer();
    ASSERT_FALSE(img.isNull());
    img.save(scenetest::PictureDir() + "/host-form-lit-slab.png");
    // Projects the middle of the top face, not of the base, hence z = 10.
    const TWinPoint c = View().CAD_to_Screen({0, 0, 10});
    // Two more pixels to the sides show that the face is lit evenly and that the middle is no
    // highlight.
    for (const QPoint px : {QPoint(c.X, c.Y), QPoint(c.X - 30, c.Y + 10), QPoint(c.X + 30, c.Y - 10)}) {
        const QColor got = img.pixelColor(px);
        EXPECT_NEAR(got.red(), 153, 6) << px.x() << "," << px.y() << ": " << got.name().toStdString();
        // Red and blue have to agree, as the light and the material are both grey.
        EXPECT_NEAR(got.blue(), got.red(), 3);
    }
}

// The view frees what hangs under its root; the document's lights must not go with it, or the
// light entities would free their sources a second time.
TEST(HostForm, LightsOfTheDrawingSurviveTheViewAndAreFreedOnce) {
    auto form = std::make_unique<TCADMainForm>(nullptr, false);
    form->ChangeToVektoria(false, 0);
    TCAD_Document& doc = *form->Document();
    doc.CurrentConstruction()->PrepareEntityList();
    TCAD_EntityList& list = *doc.CurrentConstruction()->Entities();
    auto* light = static_cast<TLight_*>(list.AddEntity(std::make_unique<TLight_>(&list)));
    ASSERT_NE(light, nullptr);
    // The light source hangs under the view's root while the entity that made it belongs to the
    // document. This double tie is what the teardown below has to undo in the right order.
    EXPECT_EQ(light->LightSource()->Parent(), &form->View()->RootGLObject());
    EXPECT_EQ(doc.LightSources().size(), 1u);
    form.reset();  // the address sanitizer run would report a double free here
}

TEST_F(HostedDrawing, WindowZoomByButtonAndTwoClicks) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    // The scale of the fitted drawing is the base for the comparison at the end.
    const double s0 = View().ClientAreaCamera().SceneScale;
    const int W = View().ViewerWidth(), H = View().ViewerHeight();
    View().ZoomButton(TZoomButton::ZoomFenster)->click();
    // The button merely starts the mode; the two corners come from the clicks that follow.
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsWindow_FROM);
    // A window half the view's size about its middle doubles the scale.
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(W / 4, H / 4));
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsWindow_TO);
    QTest::mouseMove(GL(), QPoint(W / 2, H / 2));
    // The move may arrive later through the event loop, so the test waits for the band instead of
    // asking at once.
    EXPECT_TRUE(QTest::qWaitFor([&] { return form.Zoom()->ZoomRect().Dragging(); }, 5000))
        << "the rubber band follows the mouse";
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(W / 4 + W / 2, H / 4 + H / 2));
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_FALSE(form.Zoom()->ZoomRect().Dragging());
    // With W = 400 the corners are at x = 100 and 300, 200 pixels apart, which gives the factor
    // 400 / 200 = 2.
    EXPECT_NEAR(View().ClientAreaCamera().SceneScale, 2 * s0, 1e-9 * s0);
    ASSERT_TRUE(Frame());
    // The window lies about the middle of the view, so the origin stays there after the zoom.
    const TWinPoint c = View().CAD_to_Screen({0, 0, 0});
    EXPECT_NEAR(c.X, W / 2, 1);
    EXPECT_NEAR(c.Y, H / 2, 1);
}

// This pan is started by a click and ended by another one; the button is not held in between.
TEST_F(HostedDrawing, PanByButtonFollowsTheMouseBetweenTwoClicks) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    // Taken before the pan, as the same point is projected again afterwards and the two are
    // compared.
    const TWinPoint before = View().CAD_to_Screen({0, 0, 0});
    View().ZoomButton(TZoomButton::Pan)->click();
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsPan_From);
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(100, 100));
    // A move on the spot gives the pan its start point; the next one then counts as a shift of
    // (30, 10).
    QTest::mouseMove(GL(), QPoint(100, 100));
    QTest::mouseMove(GL(), QPoint(130, 110));
    // Lets the event loop deliver the moves before the second click ends the mode.
    QTest::qWait(20);
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(130, 110));
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_EQ(View().ViewStatus(), TCADViewStatus::vsNothing);
    ASSERT_TRUE(Frame());
    const TWinPoint after = View().CAD_to_Screen({0, 0, 0});
    EXPECT_NEAR(after.X - before.X, 30, 1) << "the drawing moved with the mouse";
    EXPECT_NEAR(after.Y - before.Y, 10, 1);
}

// Unlike the pan by button, the rotation lasts as long as the mouse button is held: the press
// starts the arcball and the release ends both it and the mode.
TEST_F(HostedDrawing, RotateByButtonTurnsTheDrawingWhileDragged) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    View().ZoomButton(TZoomButton::Rotate)->click();
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsRotate_FROM);
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(200, 100));
    EXPECT_TRUE(View().ClientAreaCamera().Arcball().Dragging());
    QTest::mouseMove(GL(), QPoint(200, 140));
    QTest::qWait(20);
    QTest::mouseRelease(GL(), Qt::LeftButton, {}, QPoint(200, 140));
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_FALSE(View().ClientAreaCamera().Arcball().Dragging());
    // A vertical drag turns about the screen's x axis: the drawing's y axis leaves the screen plane.
    const TPoint3D y = CADUtilities::TransformPoint({0, 1, 0}, View().CurrentOCS());
    // The y axis has z = 0 in the fitted view. The bound is loose, because the test asks for a
    // clear tilt and not for a certain angle.
    EXPECT_GT(std::fabs(y.z), 0.1);
    ASSERT_TRUE(Frame());
}

TEST_F(HostedDrawing, AClickPicksInTheRunningWindow) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    form.Fang()->SetSearchType(TCADSearch_Type::ftObject);
    int told = 0;
    // Counts the notices to the host: one pick must give one notice.
    form.Fang()->OnConstructionsSelected = [&](TCAD_Fang*) { ++told; };
    // (50, 0, 0) lies on the line of A, away from its ends and its middle.
    const TWinPoint p = View().CAD_to_Screen({50, 0, 0});
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    // With ftObject the pick returns the identifier of the construction, not the line that was
    // hit.
    EXPECT_EQ(form.Document()->Fang().SelectedConstr, std::vector<int32_t>{A->ID()});
    EXPECT_EQ(told, 1);
    QTest::mousePress(GL(), Qt::LeftButton, Qt::ControlModifier, QPoint(p.X, p.Y));
    EXPECT_TRUE(form.Document()->Fang().SelectedConstr.empty()) << "Ctrl toggles it off";
}

TEST_F(HostedDrawing, TheWheelGoesToTheHostOnceAndTheViewDoesNotZoomByItself) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    int wheels = 0;
    form.OnMouseWheel = [&](QWheelEvent*) { ++wheels; };
    const double s0 = View().ClientAreaCamera().SceneScale;
    // An angle delta of 120 is one notch of a common mouse wheel.
    QWheelEvent e(QPointF(100, 100), GL()->mapToGlobal(QPointF(100, 100)), QPoint(), QPoint(0, 120),
                  Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    // sendEvent delivers before it returns, so the count can be checked without waiting.
    QCoreApplication::sendEvent(GL(), &e);
    EXPECT_EQ(wheels, 1);
    // Compared without a tolerance: the scale must not have been touched.
    EXPECT_EQ(View().ClientAreaCamera().SceneScale, s0);
}

// Binding a button gives a pan without the tool button: the press starts it as zsPanNew, the
// release ends it, and the cursor shows the mode in between.
TEST_F(HostedDrawing, TheBoundMiddleButtonPansWhileHeld) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    form.Zoom()->MouseInteraction().EnablePan(Qt::MiddleButton);
    const TWinPoint before = View().CAD_to_Screen({0, 0, 0});
    QTest::mousePress(GL(), Qt::MiddleButton, {}, QPoint(100, 100));
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsPanNew);
    EXPECT_EQ(GL()->cursor().shape(), Qt::SizeAllCursor);
    // The first move only takes the start point.
    QTest::mouseMove(GL(), QPoint(100, 100));
    QTest::mouseMove(GL(), QPoint(120, 90));
    QTest::mouseRelease(GL(), Qt::MiddleButton, {}, QPoint(120, 90));
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_EQ(View().ViewStatus(), TCADViewStatus::vsNothing);
    EXPECT_EQ(GL()->cursor().shape(), Qt::ArrowCursor);
    ASSERT_TRUE(Frame());
    const TWinPoint after = View().CAD_to_Screen({0, 0, 0});
    EXPECT_NEAR(after.X - before.X, 20, 1);
    // The mouse went from y = 100 to 90, so the drawing has to move up by 10 pixels.
    EXPECT_NEAR(after.Y - before.Y, -10, 1);
}

TEST_F(HostedDrawing, TheBoundRightButtonRotatesWithItsCursorAndAxes) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    // Once bound, the right button starts the rotation itself, with no tool button pressed before.
    // rmXandY is the mode whose vertical drag is checked below.
    form.Zoom()->MouseInteraction().EnableRotate(TRotateNewMode::rmXandY, Qt::RightButton);
    QTest::mousePress(GL(), Qt::RightButton, {}, QPoint(200, 100));
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsRotateNew);
    EXPECT_EQ(GL()->cursor().shape(), Qt::PointingHandCursor);
    EXPECT_TRUE(View().ClientAreaCamera().ShowAxes) << "axes are shown while rotating";
    QTest::mouseMove(GL(), QPoint(200, 120));
    QTest::mouseRelease(GL(), Qt::RightButton, {}, QPoint(200, 120));
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsNothing);
    // The release also has to take the axes away and give the arrow cursor back.
    EXPECT_FALSE(View().ClientAreaCamera().ShowAxes);
    EXPECT_EQ(GL()->cursor().shape(), Qt::ArrowCursor);
    // 20 px down at 1.5 degrees a pixel: 30 degrees about the drawing's x axis.
    const TPoint3D y = CADUtilities::TransformPoint({0, 1, 0}, View().RootGLObject().LocalMatrix());
    EXPECT_NEAR(std::fabs(y.z), std::sin(30 * M_PI / 180), 1e-6);
    ASSERT_TRUE(Frame());
}

TEST_F(HostedDrawing, ZoomToOneConstructionThroughTheCubeFit) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    // The line of A (200 long) grows by 1.64 to 328 units over the 400 px width.
    form.Zoom()->Zoom_SelectedNew(A->ID());
    ASSERT_TRUE(Frame());
    const int W = View().ViewerWidth();
    // Half the length of the line in pixels. With W = 400 and a margin of 1.64 this is about 122,
    // so the ends are expected near x = 78 and x = 322.
    const double half = 100.0 * W / (200.0 * form.Zoom()->SelectionMargin());
    EXPECT_NEAR(View().CAD_to_Screen({-100, 0, 0}).X, W / 2.0 - half, 1.0);
    EXPECT_NEAR(View().CAD_to_Screen({100, 0, 0}).X, W / 2.0 + half, 1.0);
}

TEST_F(HostedDrawing, PanToAConstructionThatFitsCentresIt) {
    REQUIRE_WINDOWED_GL();
    // B becomes a sibling of A, under the same parent.
    TUniversalCADObject* B = A->ParentObject()->ChildList()->NewConstruction("B");
    B->PrepareEntityList();
    auto* l = static_cast<TLine_*>(
        B->Entities()->AddEntity(TCAD_EntityFactory::Create(EntityKind::Line, *B->Entities())));
    l->SetP1({60, 40, 0});
    l->SetP2({80, 40, 0});
    // The fixture did this before B existed, so the limits have to be renewed for the new line.
    form.Document()->InvalidateDrawingLimits();
    ASSERT_TRUE(ShowAndZoom());
    const double s0 = View().ClientAreaCamera().SceneScale;
    form.Zoom()->Pan_ToConstructions({B->ID()});
    ASSERT_TRUE(Frame());
    // (70, 40) is the middle of B's line from x = 60 to 80.
    const TWinPoint c = View().CAD_to_Screen({70, 40, 0});
    EXPECT_NEAR(c.X, View().ViewerWidth() / 2, 1);
    EXPECT_NEAR(c.Y, View().ViewerHeight() / 2, 1);
    EXPECT_EQ(View().ClientAreaCamera().SceneScale, s0) << "a pan, not a zoom";
}

TEST_F(HostedDrawing, ZoomBereichZoomsToTheWindowPixelsGiven) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    const double s0 = View().ClientAreaCamera().SceneScale;
    const int W = View().ViewerWidth(), H = View().ViewerHeight();
    // Read before the zoom: this is the point that must appear in the middle of the view
    // afterwards.
    const TPoint3D mid = View().Screen_to_CAD3D(TWinPoint{W / 2, H / 2});
    // The order is left, right, top, bottom. The call does the work of both clicks at once, so the
    // status is back at zsNothing when it returns.
    form.Zoom()->Zoom_Bereich(W / 4, W / 4 + W / 2, H / 4, H / 4 + H / 2);
    EXPECT_EQ(form.Zoom()->ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_NEAR(View().ClientAreaCamera().SceneScale, 2 * s0, 1e-9 * s0);
    ASSERT_TRUE(Frame());
    const TWinPoint c = View().CAD_to_Screen({mid.x, mid.y, 0});
    EXPECT_NEAR(c.X, W / 2, 1);
    EXPECT_NEAR(c.Y, H / 2, 1);
}

TEST_F(HostedDrawing, AWindowSelectionByTwoClicksChoosesTheLineInside) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    // The pick is switched on as well, so the empty selection at the end shows that the window
    // took both clicks.
    form.Fang()->SetSearchType(TCADSearch_Type::ftObject);
    TCAD_Choose& choose = *form.Choose();
    choose.ChooseFenster_Start();
    // The corners leave 10 units beyond the ends of the line and 20 above and below it, so the
    // line lies wholly inside.
    const TWinPoint a = View().CAD_to_Screen({-110, 20, 0}), b = View().CAD_to_Screen({110, -20, 0});
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(a.X, a.Y));
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csWindow_TO);
    QTest::mouseMove(GL(), QPoint(b.X, b.Y));
    EXPECT_TRUE(choose.ZoomRect().Dragging());
    ASSERT_TRUE(Frame()) << "the band is drawn";
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(b.X, b.Y));
    EXPECT_EQ(choose.ChooseStatus(), TCADChoose_Status::csNothing);
    ASSERT_EQ(choose.ChooseSelection().Count(), 1);
    // The window chooses entities: the result is the line itself, not the identifier of A.
    EXPECT_EQ(choose.ChooseSelection().Item(0), A->Entities()->Items(0));
    EXPECT_TRUE(form.Document()->Fang().SelectedConstr.empty())
        << "the clicks went to the window, not the pick";
}

TEST_F(HostedDrawing, AClickOnAMovableConstructionDragsItOnTheRaster) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowAndZoom());
    TCAD_Document& doc = *form.Document();
    form.Fang()->SetSearchType(TCADSearch_Type::ftObject);
    auto* line = static_cast<TLine_*>(A->Entities()->Items(0));
    const TWinPoint p = View().CAD_to_Screen({50, 0, 0});
    // The first click runs with dragging switched off: it may pick A but must not start a move.
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    QTest::mouseRelease(GL(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    EXPECT_EQ(doc.Dragging().MoveStatus(), TMoveStatus::msNone) << "dragging is off unless allowed";
    // Empties the selection, so that the next press meets A unselected, as the first one did.
    doc.Fang().SelectedConstr.clear();

    doc.Dragging().VisibleMoving = true;
    int stopped = 0;
    // Counts the ends of a drag; the release must report one.
    doc.Dragging().OnMovingStopped = [&] { ++stopped; };
    QTest::mousePress(GL(), Qt::LeftButton, {}, QPoint(p.X, p.Y));
    ASSERT_EQ(doc.Dragging().MoveStatus(), TMoveStatus::msMoving);
    // The pixel is a rounded place, so the start is read back from it and the target is measured
    // from there, 30 units to the right at the same height.
    const TPoint3D from = View().Screen_to_CAD3D(TWinPoint{p.X, p.Y});
    const TWinPoint q = View().CAD_to_Screen({from.x + 30, from.y, 0});
    QTest::mouseMove(GL(), QPoint(q.X, q.Y));
    QTest::mouseRelease(GL(), Qt::LeftButton, {}, QPoint(q.X, q.Y));
    EXPECT_EQ(doc.Dragging().MoveStatus(), TMoveStatus::msNone);
    EXPECT_EQ(stopped, 1);
    // Whole raster steps of 1.0 (the mouse lands within a pixel of 30 units away).
    EXPECT_EQ(line->P1().x, std::round(line->P1().x));
    // The start -100 moves to about -70. The tolerance leaves room for the rounding to pixels and
    // to the raster.
    EXPECT_NEAR(line->P1().x, -100 + 30, 2.0);
    // The drag was level, so y keeps its value exactly.
    EXPECT_EQ(line->P1().y, 0.0);
}

// focal is the focal length set on the zoom, and factor is the growth of the box expected from it.
struct MarginCase {
    uint16_t focal;
    double factor;
};
class ZoomSelectedMargin : public ::testing::TestWithParam<MarginCase> {};

// The margin is plain arithmetic, so neither a shown window nor a fang is needed. For 100: ln 100
// = 4.605, times 0.154 less 0.1 is 0.609, and 1 / 0.609 = 1.64. Without the lower bound of 10, a
// focal length of 2 would give about 148 and 1 would give -10.
TEST_P(ZoomSelectedMargin, BoxGrowsByTheFactorOfTheFocalLength) {
    TCAD_Document doc;
    TCAD_View view(nullptr, false);
    TCAD_Zoom zoom(doc, view);
    zoom.SetBrennweite(GetParam().focal);
    EXPECT_NEAR(zoom.SelectionMargin(), GetParam().factor, 0.001);
}

// 1 / (ln f * 0.154 - 0.1): 100 gives 1.64, 300 gives 1.28; below 10 the focal length counts as
// 10 (3.93), so a tiny one can never turn the margin negative or infinite.
INSTANTIATE_TEST_SUITE_P(Table, ZoomSelectedMargin,
                         ::testing::Values(MarginCase{100, 1.6415}, MarginCase{300, 1.2847},
                                           MarginCase{10, 3.9278}, MarginCase{2, 3.9278},
                                           MarginCase{1, 3.9278}, MarginCase{0, 3.9278}));

}  // namespace

}  // namespace cad_main_form_gl_test
