// Pan and rotation bound to mouse buttons without a window: the status and cursor-state machine
// of the zoom tool and its mouse interaction, sticky modes, the first-move direction of the
// either-or rotation and the limited rotation that never leaves its angles.

#include <gtest/gtest.h>

#include <cmath>

#include "CADDocument.h"
#include "CADView.h"
#include "CADZoom.h"
#include "MatrixMath.h"
#include "SceneObject.h"

namespace cad_zoom_test {

namespace {

using TCursorState = TMouseInteraction::TCursorState;

// Fixture that joins a document, a view and the zoom tool without showing a window. The member
// order matters: zoom is built from doc and view, and mi refers to an object inside zoom, so both
// must come after what they use and are destroyed before it.
struct MouseModes : ::testing::Test {
    TCAD_Document doc;
    TCAD_View view{nullptr, false};
    TCAD_Zoom zoom{doc, view};
    TMouseInteraction& mi = zoom.MouseInteraction();
    // Each reported transition as a pair of old and new state, in the order it arrived, so a test
    // can check that nothing extra was announced.
    std::vector<std::pair<TCursorState, TCursorState>> changes;

    void SetUp() override {
        doc.New(true);
        // The view holds no limits of its own here; it asks through this callback and the document
        // fills them in.
        view.UpdateLimit = [this](bool t, TCAD_ViewDimensions& l) { doc.UpdateTLimit(t, l); };
        mi.OnCurrentStateChanged = [this](TCursorState a, TCursorState b) { changes.emplace_back(a, b); };
    }
    // The rotation tests read their result from this matrix, because dragging turns the view's
    // root object.
    const Matrix& Root() { return view.RootGLObject().LocalMatrix(); }
};

// Compares only the upper left 3 x 3 part, so a shift in the fourth row or column does not count
// as a difference.
void ExpectSameRotation(const Matrix& A, const Matrix& B) {
    for (int r = 0; r < 3; ++r)
        for (int c = 0; c < 3; ++c) EXPECT_NEAR(A.val[r][c], B.val[r][c], 1e-9) << "row " << r << " col " << c;
}

TEST_F(MouseModes, TheBoundMiddleButtonPansWhileHeldAndAMoveWithoutButtonEndsIt) {
    EXPECT_FALSE(zoom.HandleMouseDown(Qt::MiddleButton, 10, 10)) << "nothing bound yet";
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsNothing);

    // The same button press that was refused above is now accepted, so the binding alone decides
    // whether the tool takes it.
    mi.EnablePan(Qt::MiddleButton);
    EXPECT_TRUE(zoom.HandleMouseDown(Qt::MiddleButton, 10, 10));
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsPanNew);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csPan);
    EXPECT_EQ(view.ViewStatus(), TCADViewStatus::vsPan);
    EXPECT_TRUE(view.ForceMouseMoveEvent);
    EXPECT_EQ(mi.CursorOfCurrentState(), Qt::SizeAllCursor);

    zoom.HandleMouseMove(Qt::MiddleButton, 20, 20);
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsPanNew) << "still held";
    // The release happened outside the view: the next move sees no button.
    zoom.HandleMouseMove(Qt::NoButton, 30, 30);
    // A move reporting no button ends the pan just as a release would: tool status, interaction
    // state, view status and forced move events all go back together. If one stayed behind, the
    // view would go on following the mouse.
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csNone);
    EXPECT_EQ(view.ViewStatus(), TCADViewStatus::vsNothing);
    EXPECT_FALSE(view.ForceMouseMoveEvent);
    // Exactly two transitions: the move made while the button was held announced nothing.
    EXPECT_EQ(changes, (decltype(changes){{TCursorState::csNone, TCursorState::csPan},
                                          {TCursorState::csPan, TCursorState::csNone}}));
}

// Sticky mode separates two things: the zoom status lasts for one drag, while the interaction
// state lasts from activation to deactivation.
TEST_F(MouseModes, AStickyPanOutlivesTheReleaseUntilDeactivated) {
    zoom.PanNew_Activate(true);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csPan);
    EXPECT_TRUE(zoom.HandleMouseDown(Qt::LeftButton, 5, 5)) << "a sticky pan takes the left button too";
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsPanNew);
    // The same move without a button that ends a bound pan must leave this one running.
    zoom.HandleMouseMove(Qt::NoButton, 6, 6);
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsPanNew) << "a sticky pan is not ended by a move";
    zoom.HandleMouseUp(Qt::LeftButton, 6, 6);
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csPan) << "the state stays for the next drag";
    zoom.PanNew_Deactivate();
    EXPECT_EQ(mi.CurrentState(), TCursorState::csNone);
    // The size is asserted first because back() needs a non-empty vector. Two entries also show
    // that the press, move and release in between changed no state.
    ASSERT_EQ(changes.size(), 2u);
    EXPECT_EQ(changes.back(), std::make_pair(TCursorState::csPan, TCursorState::csNone));
    const size_t n = changes.size();
    mi.SetCurrentState(TCursorState::csNone);
    EXPECT_EQ(changes.size(), n) << "setting the current state again announces nothing";
}

// The middle button is bound to panning, yet an active sticky rotation takes the press first. The
// view status must therefore stay vsNothing, or the drag would pan as well.
TEST_F(MouseModes, AStickyRotationKeepsTheBoundPanButtonFromStartingAPan) {
    mi.EnablePan(Qt::MiddleButton);
    zoom.SetRotateNewMode(TRotateNewMode::rmXorY);
    zoom.RotateNew_Activate(true);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csRotateXorYPending);
    EXPECT_TRUE(zoom.HandleMouseDown(Qt::MiddleButton, 0, 0));
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsRotateNew);
    EXPECT_EQ(view.ViewStatus(), TCADViewStatus::vsNothing);
    zoom.HandleMouseUp(Qt::MiddleButton, 0, 0);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csRotateXorYPending) << "sticky either-or waits for the next drag";
    zoom.RotateNew_Deactivate();
    EXPECT_EQ(mi.CurrentState(), TCursorState::csNone);
}

TEST_F(MouseModes, CancelEndsAHeldPanSoThatTheViewStopsFollowingTheMouse) {
    mi.EnablePan(Qt::MiddleButton);
    zoom.HandleMouseDown(Qt::MiddleButton, 1, 1);
    ASSERT_EQ(view.ViewStatus(), TCADViewStatus::vsPan);
    // No release is sent before this call, so cancelling has to undo the press by itself,
    // including the view's pan status.
    zoom.Zoom_Cancel();
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_EQ(view.ViewStatus(), TCADViewStatus::vsNothing);
    EXPECT_FALSE(view.ForceMouseMoveEvent);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csNone);
}

// The axis is chosen by the first move after the press, kept until the release and then forgotten.
// A tie goes to Y; a larger vertical part goes to X.
TEST_F(MouseModes, TheFirstMoveOfAnEitherOrRotationFixesItsAxis) {
    mi.EnableRotate(TRotateNewMode::rmXorY, Qt::RightButton);
    ASSERT_TRUE(zoom.HandleMouseDown(Qt::RightButton, 100, 100));
    EXPECT_EQ(mi.CurrentState(), TCursorState::csRotateXorYPending);
    // A diagonal first move (3, 3) chooses Y: 3 px * 1.5 = 4.5 degrees about Y.
    zoom.HandleMouseMove(Qt::RightButton, 103, 103);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csRotateY);
    EXPECT_EQ(mi.CursorOfCurrentState(), Qt::SizeHorCursor);
    ExpectSameRotation(Root(), scenegl::RotationAroundAxis({0, 1, 0}, 4.5 * M_PI / 180));
    // Later vertical moves do not turn about X.
    zoom.HandleMouseMove(Qt::RightButton, 103, 140);
    // The 37 px moved down since the last position would be 55.5 degrees about X if the axis were
    // not fixed. The matrix must stay at the 4.5 degrees about Y.
    ExpectSameRotation(Root(), scenegl::RotationAroundAxis({0, 1, 0}, 4.5 * M_PI / 180));
    zoom.HandleMouseUp(Qt::RightButton, 103, 140);
    EXPECT_EQ(zoom.ZoomStatus(), TCADZoom_Status::zsNothing);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csNone);
    // The next drag decides afresh: a steeper move chooses X.
    zoom.HandleMouseDown(Qt::RightButton, 0, 0);
    zoom.HandleMouseMove(Qt::RightButton, 1, 2);
    // From (0, 0) to (1, 2) the vertical part is larger, so X wins, although the previous drag had
    // settled on Y.
    EXPECT_EQ(mi.CurrentState(), TCursorState::csRotateX);
}

TEST_F(MouseModes, AFreeRotationTurnsAboutBothAxesByThePixelsMoved) {
    mi.EnableRotate(TRotateNewMode::rmXandY, Qt::RightButton);
    zoom.HandleMouseDown(Qt::RightButton, 10, 10);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csRotateXandY);
    zoom.HandleMouseMove(Qt::RightButton, 12, 14);
    // The move is (2, 4) px at 1.5 degrees per pixel: 4 px down give 6 degrees about X and 2 px
    // right give 3 degrees about Y. The order of the factors matters, since turns about different
    // axes do not commute.
    const Matrix expected =
        CADUtilities::MatrixMultiply(scenegl::RotationAroundAxis({1, 0, 0}, 6.0 * M_PI / 180),
                                     scenegl::RotationAroundAxis({0, 1, 0}, 3.0 * M_PI / 180));
    ExpectSameRotation(Root(), expected);
}

// One drag under limited rotation. The second angle is Y for rmLimitedXY and Z for the other two
// modes.
struct LimitedCase {
    const char* name;
    TRotateNewMode mode;
    double startX, startSecond;
    int dx, dy;                       // pixels moved (window, y down)
    double expectX, expectSecond;     // current angles afterwards
};

class LimitedRotation : public MouseModes, public ::testing::WithParamInterface<LimitedCase> {};

TEST_P(LimitedRotation, TheCurrentAnglesNeverLeaveTheirLimits) {
    const LimitedCase& c = GetParam();
    // 1 px = 10 degrees (the move is scaled by 0.6).
    const double mod = 10.0 / 0.6;
    switch (c.mode) {
        // The first pair of numbers limits X, the second pair limits Y here and Z in the modes
        // below.
        case TRotateNewMode::rmLimitedXY: mi.EnableRotateXY(0, 90, -90, 90, mod, Qt::RightButton); break;
        case TRotateNewMode::rmLimitedXZ: mi.EnableRotateXZ(0, 90, -45, 45, mod, Qt::RightButton); break;
        default: mi.EnableRotateXNZ(0, 90, -45, 45, mod, Qt::RightButton); break;
    }
    const bool secondIsY = c.mode == TRotateNewMode::rmLimitedXY;
    // Sets only the counted angles, before the drag starts; the root matrix is not turned by them,
    // which is why the expected rotation below is built from differences.
    zoom.SetRotateNewCurrentAngles(c.startX, secondIsY ? c.startSecond : 0, secondIsY ? 0 : c.startSecond);
    zoom.HandleMouseDown(Qt::RightButton, 100, 100);
    EXPECT_EQ(mi.CurrentState(), TCursorState::csRotateLimited);
    // Moving up raises X and moving left raises the second angle. For example, 2 px right from -85
    // would give -105 and is held at -90.
    zoom.HandleMouseMove(Qt::RightButton, 100 + c.dx, 100 + c.dy);
    EXPECT_NEAR(zoom.RotateNewCurrentAngleX(), c.expectX, 1e-9);
    EXPECT_NEAR(secondIsY ? zoom.RotateNewCurrentAngleY() : zoom.RotateNewCurrentAngleZ(), c.expectSecond, 1e-9);

    // The drawing turned by exactly the angles added: X about the world axis, then the second.
    TGLBaseSceneObject expected;
    // The turn is the clamped change, not the requested one: from 85 to 90 the drawing turns 5
    // degrees, although 1 px asks for 10.
    expected.RotateAbsolute({1, 0, 0}, c.expectX - c.startX);
    const double d2 = c.expectSecond - c.startSecond;
    if (c.mode == TRotateNewMode::rmLimitedXY)
        expected.Turn(d2);
    else if (c.mode == TRotateNewMode::rmLimitedXZ)
        expected.Roll(d2);
    else
        expected.Roll(-d2);
    ExpectSameRotation(Root(), expected.LocalMatrix());

    // Counting from zero again leaves the drawing as it is.
    const Matrix before = Root();
    // Clears the counters only; the matrix keeps its rotation, so later limits count from the
    // present position.
    zoom.RotateNew_ResetAngles();
    EXPECT_EQ(zoom.RotateNewCurrentAngleX(), 0.0);
    EXPECT_EQ(zoom.RotateNewCurrentAngleY(), 0.0);
    EXPECT_EQ(zoom.RotateNewCurrentAngleZ(), 0.0);
    ExpectSameRotation(Root(), before);
}

// The numbers in a row are the start angles, the pixels moved in x and y, and the expected angles.
// The row's name becomes part of the test name, so it must be unique and free of spaces.
INSTANTIATE_TEST_SUITE_P(
    Table, LimitedRotation,
    ::testing::Values(
        // At 85 of 0..90 a move up that would add 10 adds 5.
        LimitedCase{"XYUpClampedAt90", TRotateNewMode::rmLimitedXY, 85, 0, 0, -1, 90, 0},
        LimitedCase{"XYDownWithinLimits", TRotateNewMode::rmLimitedXY, 50, 0, 0, 2, 30, 0},
        LimitedCase{"XYLeftTurnsY", TRotateNewMode::rmLimitedXY, 0, 0, -3, 0, 0, 30},
        LimitedCase{"XYRightClampedAtMinus90", TRotateNewMode::rmLimitedXY, 0, -85, 2, 0, 0, -90},
        LimitedCase{"XZLeftClampedAt45", TRotateNewMode::rmLimitedXZ, 0, 40, -2, 0, 0, 45},
        LimitedCase{"XNZRollsTheOtherWay", TRotateNewMode::rmLimitedXNZ, 10, 0, -2, 1, 0, 20}),
    [](const ::testing::TestParamInfo<LimitedCase>& i) { return std::string(i.param.name); });

TEST(MouseInteraction, RotationStatesAndCursors) {
    EXPECT_FALSE(TMouseInteraction::IsRotation(TCursorState::csNone));
    EXPECT_FALSE(TMouseInteraction::IsRotation(TCursorState::csPan));
    for (TCursorState s : {TCursorState::csRotateXandY, TCursorState::csRotateX, TCursorState::csRotateY,
                           TCursorState::csRotateXorYPending, TCursorState::csRotateLimited})
        EXPECT_TRUE(TMouseInteraction::IsRotation(s));

    TCAD_Document doc;
    TCAD_View view(nullptr, false);
    TCAD_Zoom zoom(doc, view);
    TMouseInteraction& mi = zoom.MouseInteraction();
    mi.SetCurrentState(TCursorState::csPan);
    EXPECT_EQ(mi.CursorOfCurrentState(), Qt::ArrowCursor) << "no state shows its cursor until enabled";
    // Enabling takes effect for the state already set: the cursor changes without another
    // SetCurrentState.
    mi.EnablePanAndRotate();
    EXPECT_EQ(zoom.RotateNewMode(), TRotateNewMode::rmXorY);
    EXPECT_EQ(mi.CursorOfCurrentState(), Qt::SizeAllCursor);
    mi.SetCurrentState(TCursorState::csRotateX);
    EXPECT_EQ(mi.CursorOfCurrentState(), Qt::SizeVerCursor);
    mi.DisableRotate();
    EXPECT_EQ(mi.CursorOfCurrentState(), Qt::ArrowCursor);
    // BindActions is a bit mask, so switching rotation off must leave the pan bit in place.
    EXPECT_EQ(mi.BindActions, TMouseInteraction::Bit(TMouseInteraction::TButtonAction::baPan));
    mi.DisablePan();
    EXPECT_EQ(mi.BindActions, 0u);
    EXPECT_EQ(mi.UpdateCursors, 0u);
}

}  // namespace

}  // namespace cad_zoom_test
