/*
 * Pins the conventions of scene nodes and light sources with cases small enough to work by hand. A
 * node's local matrix is in row-vector form, with left, up, direction and position as its rows;
 * rotations change the first three and leave the position alone. Absolute positions come from
 * carrying a child's coordinates through its parent's rows. The light tests cover what is passed
 * to OpenGL as the light position, and copying.
 */
#include <gtest/gtest.h>

#include "LightSource.h"
#include "SceneObject.h"

namespace scene_object_test {

namespace {

// The tolerance is needed because the cosine of 90 degrees comes out near 6e-17 in doubles, not as
// zero.
void ExpectScenePoint(const TPoint3D& p, double x, double y, double z) {
    EXPECT_NEAR(p.x, x, 1e-12);
    EXPECT_NEAR(p.y, y, 1e-12);
    EXPECT_NEAR(p.z, z, 1e-12);
}

// Compares the first three columns only. The row number is printed because a failure is reported
// at the line in this helper, not at the caller's.
void ExpectRow(const Matrix& m, int row, double x, double y, double z) {
    EXPECT_NEAR(m.val[row][0], x, 1e-12) << "row " << row;
    EXPECT_NEAR(m.val[row][1], y, 1e-12) << "row " << row;
    EXPECT_NEAR(m.val[row][2], z, 1e-12) << "row " << row;
}

TEST(SceneObject, FreshNodeHasTheIdentityAsLocalMatrix) {
    TGLBaseSceneObject o;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) EXPECT_EQ(o.LocalMatrix().val[i][j], i == j ? 1.0 : 0.0);
}

TEST(SceneObject, LocalMatrixRowsAreLeftUpDirectionPosition) {
    TGLBaseSceneObject o;
    o.SetScale({2.0, 3.0, 4.0});
    o.SetPosition({10.0, 20.0, 30.0});
    // Scale lengthens the axis rows only; the position row stays as it was set.
    ExpectRow(o.LocalMatrix(), 0, 2.0, 0.0, 0.0);
    ExpectRow(o.LocalMatrix(), 1, 0.0, 3.0, 0.0);
    ExpectRow(o.LocalMatrix(), 2, 0.0, 0.0, 4.0);
    ExpectRow(o.LocalMatrix(), 3, 10.0, 20.0, 30.0);
}

struct TRotationRow {
    // Used as the generated test's name, so it must be unique and hold only letters, digits and
    // underscores.
    const char* name;
    // A pointer to the member function under test, which lets one test body serve all three
    // rotations.
    void (TGLBaseSceneObject::*rotate)(double);
    TPoint3D direction, up;
};

class SceneObjectRotation : public testing::TestWithParam<TRotationRow> {};

// Hand-worked with the rotation matrix of the header: about axis a by angle t, row-vector form.
TEST_P(SceneObjectRotation, NinetyDegrees) {
    TGLBaseSceneObject o;
    (o.*GetParam().rotate)(90.0);
    ExpectScenePoint(o.Direction(), GetParam().direction.x, GetParam().direction.y, GetParam().direction.z);
    ExpectScenePoint(o.Up(), GetParam().up.x, GetParam().up.y, GetParam().up.z);
}

INSTANTIATE_TEST_SUITE_P(
    PitchTurnRoll, SceneObjectRotation,
    testing::Values(
        // Right = Direction x Up = Z x Y = -X; -(-90 deg) about -X lifts the direction.
        TRotationRow{"pitch_lifts_direction_to_y", &TGLBaseSceneObject::Pitch, {0, 1, 0}, {0, 0, -1}},
        // About Up = Y by 90: the direction row Z of the matrix is (-1, 0, 0).
        TRotationRow{"turn_moves_direction_to_minus_x", &TGLBaseSceneObject::Turn, {-1, 0, 0}, {0, 1, 0}},
        // About Direction = Z by 90: the up row Y of the matrix is (1, 0, 0).
        TRotationRow{"roll_moves_up_to_x", &TGLBaseSceneObject::Roll, {0, 0, 1}, {1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneObject, PitchRebuildsTheMatrixAndResetRotationsUndoesIt) {
    TGLBaseSceneObject o;
    o.SetPosition({1.0, 2.0, 3.0});
    o.Pitch(90.0);
    // Left = Up x Direction = (0, 0, -1) x (0, 1, 0) = (1, 0, 0).
    ExpectRow(o.LocalMatrix(), 0, 1.0, 0.0, 0.0);
    ExpectRow(o.LocalMatrix(), 1, 0.0, 0.0, -1.0);
    ExpectRow(o.LocalMatrix(), 2, 0.0, 1.0, 0.0);
    ExpectRow(o.LocalMatrix(), 3, 1.0, 2.0, 3.0);
    // Puts the axes back to their starting directions but keeps the position.
    o.ResetRotations();
    ExpectScenePoint(o.Direction(), 0, 0, 1);
    ExpectScenePoint(o.Up(), 0, 1, 0);
    ExpectScenePoint(o.Position(), 1, 2, 3);
}

TEST(SceneObject, RotateAbsoluteTurnsTheAxesAndKeepsThePosition) {
    TGLBaseSceneObject o;
    // Off the origin on purpose: if the rotation also moved the node, it would end at (0, -5, 0).
    o.SetPosition({5.0, 0.0, 0.0});
    o.RotateAbsolute({0.0, 0.0, 1.0}, 90.0);
    // Rotation about Z by 90 as a row-vector matrix: rows (0, -1, 0), (1, 0, 0), (0, 0, 1).
    ExpectRow(o.LocalMatrix(), 0, 0.0, -1.0, 0.0);
    ExpectScenePoint(o.Up(), 1, 0, 0);
    ExpectScenePoint(o.Direction(), 0, 0, 1);
    ExpectScenePoint(o.Position(), 5, 0, 0);
}

TEST(SceneObject, AbsoluteMatrixAppliesTheChildBeforeItsParent) {
    TGLBaseSceneObject root;
    root.SetPosition({10.0, 0.0, 0.0});
    root.Roll(90.0);  // local Y axis -> world +X, local X -> world -Y... as rows: Left = (0,-1,0)
    auto* child = root.AddNewChild<TGLBaseSceneObject>();
    // Were the parent's roll ignored, the child would come out at (10, 5, 0) instead of (15, 0,
    // 0).
    child->SetPosition({0.0, 5.0, 0.0});
    // (0, 5, 0) in the root's axes: 5 * Up = 5 * (1, 0, 0), plus the root's position.
    ExpectScenePoint(child->AbsolutePosition(), 15.0, 0.0, 0.0);
    // The way back: the child's own world position is the origin of its local axes.
    ExpectScenePoint(child->AbsoluteToLocal({15.0, 0.0, 0.0}), 0.0, 0.0, 0.0);
    EXPECT_EQ(child->Parent(), &root);
    root.RemoveChild(child);
    EXPECT_EQ(root.Count(), 0);
}

TEST(SceneObject, LightsOfTheTreeAreFoundInOrder) {
    TGLBaseSceneObject root;
    auto* a = root.AddNewChild<TGLLightSource>();
    auto* group = root.AddNewChild<TGLBaseSceneObject>();
    // This light hangs under a node that is not a light, so the search has to go down through such
    // nodes too.
    auto* b = group->AddNewChild<TGLLightSource>();
    std::vector<TGLLightSource*> lights;
    root.CollectLights(lights);
    ASSERT_EQ(lights.size(), 2u);
    EXPECT_EQ(lights[0], a);
    EXPECT_EQ(lights[1], b);
}

TEST(LightSource, ParallelLightShinesAlongItsSpotDirection) {
    TGLLightSource l;
    l.LightStyle = TLightStyle::lsParallel;
    l.SpotDirection = {-1.0, 0.0, 0.0};
    // The position must have no effect on a parallel light; the omni check below uses the same
    // values and does expect them.
    l.SetPosition({7.0, 8.0, 9.0});
    const TGLColorVector p = l.GLPosition();
    EXPECT_FLOAT_EQ(p[0], 1.0f) << "OpenGL wants the direction towards the light";
    EXPECT_FLOAT_EQ(p[1], 0.0f);
    // A fourth component of 0 tells OpenGL that the vector is a direction, and 1 that it is a
    // point in space.
    EXPECT_FLOAT_EQ(p[3], 0.0f);
    l.LightStyle = TLightStyle::lsOmni;
    EXPECT_FLOAT_EQ(l.GLPosition()[0], 7.0f);
    EXPECT_FLOAT_EQ(l.GLPosition()[3], 1.0f);
}

TEST(LightSource, AssignCopiesEverySetting) {
    TGLLightSource a, b;
    a.Diffuse = {0.5f, 0.4f, 0.3f, 1.0f};
    a.SpotCutOff = 30.0f;
    a.LightStyle = TLightStyle::lsSpot;
    a.Shining = false;
    a.QuadraticAttenuation = 0.25f;
    // The position is kept by the scene node, not among the light's own settings, so Assign has to
    // copy both parts.
    a.SetPosition({1.0, 2.0, 3.0});
    b.Assign(a);
    EXPECT_EQ(b.Diffuse, a.Diffuse);
    EXPECT_EQ(b.SpotCutOff, 30.0f);
    EXPECT_EQ(b.LightStyle, TLightStyle::lsSpot);
    EXPECT_FALSE(b.Shining);
    EXPECT_EQ(b.QuadraticAttenuation, 0.25f);
    ExpectScenePoint(b.Position(), 1, 2, 3);
}

}  // namespace

}  // namespace scene_object_test
