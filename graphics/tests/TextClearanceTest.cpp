// Moving a text clear of the texts already drawn: along the asked direction, past one text after
// the other, by the picture of a flat or a turned view.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "MatrixMath.h"
#include "TextClearance.h"
#include "ViewTestSupport.h"

namespace text_clearance_test {

namespace {

// A flat text in the plane z = 0 (drawing units).
TClearanceBox Flat(double x0, double y0, double x1, double y1) { return {{x0, y0, 0}, {x1, y1, 0}}; }

struct ClearanceCase {
    const char* name;
    std::vector<TClearanceBox> drawn;
    TClearanceBox text;
    TPoint3D direction;
    TPoint3D shift;  // hand calculation: the far edge of the last text met plus the gap 1
};

class TextClearanceTest : public ::testing::TestWithParam<ClearanceCase> {};

TEST_P(TextClearanceTest, MovesAlongTheDirectionToTheFirstFreePlace) {
    const ClearanceCase& c = GetParam();
    TTextProjection flat;  // along z
    TTextClearance placed;
    for (const TClearanceBox& b : c.drawn) placed.Add(b, flat);
    EXPECT_POINT(placed.Clearance(c.text, flat, c.direction, 1.0), c.shift.x, c.shift.y, c.shift.z, 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, TextClearanceTest,
    ::testing::Values(
        ClearanceCase{"nothing_drawn", {}, Flat(0, 0, 10, 4), {1, 0, 0}, {0, 0, 0}},
        ClearanceCase{"beside_a_text", {Flat(11, 0, 20, 4)}, Flat(0, 0, 10, 4), {1, 0, 0}, {0, 0, 0}},
        // Touching edges are apart.
        ClearanceCase{"touching", {Flat(10, 0, 20, 4)}, Flat(0, 0, 10, 4), {1, 0, 0}, {0, 0, 0}},
        // 0 + s = 20 + 1: past the far edge.
        ClearanceCase{"on_a_text_moves_right", {Flat(5, 2, 20, 6)}, Flat(0, 0, 10, 4), {1, 0, 0}, {21, 0, 0}},
        // 10 - s = 5 - 1 going left.
        ClearanceCase{"on_a_text_moves_left", {Flat(5, 2, 20, 6)}, Flat(0, 0, 10, 4), {-1, 0, 0}, {-6, 0, 0}},
        // Past the first (to 21), which lands on the second (from 25 to 30): 30 + 1.
        ClearanceCase{"past_two_in_a_row",
                      {Flat(5, 0, 20, 4), Flat(25, 0, 30, 4)},
                      Flat(0, 0, 10, 4),
                      {1, 0, 0},
                      {31, 0, 0}},
        // A slanted direction moves along its larger component: y, to 6 + 1.
        ClearanceCase{
            "slanted_direction_snaps", {Flat(0, 2, 10, 6)}, Flat(0, 0, 10, 4), {0.3, 1, 0}, {0, 7, 0}},
        // Along the view's normal the text does not move in the picture: it stays.
        ClearanceCase{"along_the_normal", {Flat(0, 2, 10, 6)}, Flat(0, 0, 10, 4), {0, 0, 1}, {0, 0, 0}}),
    [](const ::testing::TestParamInfo<ClearanceCase>& i) { return std::string(i.param.name); });

// Two texts one above the other in z but apart in y meet in a view that looks along y, and are
// apart in a view that looks along z.
TEST(TextClearanceViewTest, TextsMeetByThePictureOfTheView) {
    const TClearanceBox low{{0, 0, 0}, {10, 0, 4}}, high{{0, 20, 2}, {10, 20, 6}};
    TTextProjection alongY;
    alongY.NormalAxis = 1;
    TTextClearance a;
    a.Add(low, alongY);
    EXPECT_POINT(a.Clearance(high, alongY, {0, 0, 1}, 1.0), 0, 0, 3, 1e-9);  // to 4 + 1 from 2
    TTextProjection alongZ;
    TTextClearance b;
    b.Add(low, alongZ);
    EXPECT_POINT(b.Clearance(high, alongZ, {0, 1, 0}, 1.0), 0, 0, 0, 1e-9);
    // Turned a quarter about x, the picture's y is the world's z: the texts meet again.
    TTextProjection turned;
    turned.Turns = CADUtilities::RotationMatrixX(0.0, 1.0);
    TTextClearance c;
    c.Add(low, turned);
    const TPoint3D s = c.Clearance(high, turned, {0, 0, 1}, 1.0);
    EXPECT_GT(s.z, 0);
    EXPECT_DOUBLE_EQ(s.x, 0);
    EXPECT_DOUBLE_EQ(s.y, 0);
}

}  // namespace

}  // namespace text_clearance_test
