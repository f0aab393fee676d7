/*
 * Checks how a multi-line text is placed and kept up to date: attachment codes map to alignments,
 * the block is laid out round its insertion point and turned, and changes of text or position
 * reach the extents and the callbacks. The expected boxes are worked out by hand from the width W,
 * first ascent A0 and descent D of short strings. Most tests build a text with MText() and compare
 * its extents through ExpectBox().
 */
#include <gtest/gtest.h>

#include "CADMText.h"
#include "TextMetricsTable.h"

namespace cadm_text_test {

namespace {

struct AttachmentCase {
    int code;
    TGLTextHorzAdjust horz;
    TGLTextVertAdjust vert;
};

class MTextAttachment : public ::testing::TestWithParam<AttachmentCase> {};

// Codes 1 to 9 fill a grid row by row: the row is (code - 1) / 3 and the column (code - 1) % 3, so
// 6 gives row 1, column 2, which is centre and right. Codes outside it, here 0 and 10, fall back
// to left on the baseline.
TEST_P(MTextAttachment, RowsAreTopMiddleBottomColumnsLeftCentreRight) {
    const TMTextAlignment a = MTextAlignment(static_cast<uint8_t>(GetParam().code));
    EXPECT_EQ(a.Horz, GetParam().horz);
    EXPECT_EQ(a.Vert, GetParam().vert);
}

using H = TGLTextHorzAdjust;
using V = TGLTextVertAdjust;
// The last argument names each case after its code, which must stay unique and free of characters
// other than letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Codes, MTextAttachment,
    ::testing::Values(AttachmentCase{0, H::haLeft, V::vaBaseLine}, AttachmentCase{1, H::haLeft, V::vaTop},
                      AttachmentCase{2, H::haCenter, V::vaTop}, AttachmentCase{3, H::haRight, V::vaTop},
                      AttachmentCase{4, H::haLeft, V::vaCenter}, AttachmentCase{5, H::haCenter, V::vaCenter},
                      AttachmentCase{6, H::haRight, V::vaCenter}, AttachmentCase{7, H::haLeft, V::vaBottom},
                      AttachmentCase{8, H::haCenter, V::vaBottom}, AttachmentCase{9, H::haRight, V::vaBottom},
                      AttachmentCase{10, H::haLeft, V::vaBaseLine}),
    [](const auto& i) { return "code_" + std::to_string(i.param.code); });

struct MTexts : ::testing::Test, TTextDocument {
    // The text is built with the document's list but not added to it; the test holds it. By
    // default there is no direction vector, so the angle applies.
    std::unique_ptr<TMText_> MText(const std::string& s, const TPoint3D& p1, int attachment,
                                   double height = 2.0, const TPoint3D& dir = NullPoint3D, double angle = 0.0,
                                   double flag44 = 1.0) {
        return std::make_unique<TMText_>(1, 1.0, true, ZAxis3D, 0.0, angle, p1, dir, s, "Standard", height,
                                         1.0, 0.0, 0.0, flag44, 0.0, attachment, 0, 1, 7, 0, 0, list.get(),
                                         EntityKind::MText, "");
    }
    static void ExpectBox(TCAD_Entity& e, TPoint3D lo, TPoint3D hi) {
        // The maximum starts at the lowest value and the minimum at the highest, so any real
        // corner replaces both. Only x and y are compared.
        TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
        ASSERT_TRUE(e.max_min_extents(mx, mn));
        EXPECT_NEAR(mn.x, lo.x, 1e-6);
        EXPECT_NEAR(mn.y, lo.y, 1e-6);
        EXPECT_NEAR(mx.x, hi.x, 1e-6);
        EXPECT_NEAR(mx.y, hi.y, 1e-6);
    }
};

// "Ag" at height 2: W = 2.2, A0 = 1.5, D = -0.5, H = A0 - D = 2.
TEST_F(MTexts, AttachmentPlacesTheBlockOnTheInsertionPoint) {
    // Centred, half of each size goes to either side: 10 - 1.1 = 8.9 and 20 - 1 = 19. Top left
    // grows right and down, bottom right grows left and up.
    auto centred = MText("Ag", {10, 20, 0}, 5);
    ExpectBox(*centred, {8.9, 19, 0}, {11.1, 21, 0});
    ASSERT_EQ(centred->ExtentPoints.size(), 4u);
    auto topLeft = MText("Ag", {10, 20, 0}, 1);
    ExpectBox(*topLeft, {10, 18, 0}, {12.2, 20, 0});
    auto bottomRight = MText("Ag", {10, 20, 0}, 9);
    ExpectBox(*bottomRight, {7.8, 20, 0}, {10, 22, 0});
}

TEST_F(MTexts, LinePitchIsFiveThirdsOfTheFirstAscentWhateverTheSpacingFactor) {
    // H = A0 + (2 - 1) * A0 * 5/3 - D = 1.5 + 2.5 + 0.5 = 4.5
    for (double f44 : {1.0, 2.0}) {
        // The escaped \P breaks the line, and code 7 puts the bottom left corner on the origin, so
        // the upper corner is the block's size.
        auto t = MText("A\\Pg", {0, 0, 0}, 7, 2.0, NullPoint3D, 0.0, f44);
        ExpectBox(*t, {0, 0, 0}, {1.2, 4.5, 0});
        EXPECT_EQ(t->DecodedText().Count(), 2);
    }
}

TEST_F(MTexts, DirectionVectorDecidesTheRotation) {
    // The direction (1, 1) wins over the angle of 10 degrees; a null direction leaves the angle in
    // force.
    EXPECT_NEAR(MText("A", {5, 5, 0}, 1, 2.0, {1, 1, 0}, 10.0)->Angle(), 45.0, 1e-6);
    EXPECT_NEAR(MText("A", {5, 5, 0}, 1, 2.0, {0, 0, 0}, 30.0)->Angle(), 30.0, 1e-12);
    // Turned by 90 degrees the corners are the turned box, not a box around it.
    auto t = MText("Ag", {0, 0, 0}, 7, 2.0, {0, 1, 0});
    // With the text running upwards, its width of 2.2 lies along y and its height of 2 along
    // negative x.
    ExpectBox(*t, {-2.0, 0, 0}, {0, 2.2, 0});
}

TEST_F(MTexts, SameTextIsNoChangeAndAnyChangeReparses) {
    auto t = MText("Ag", {0, 0, 0}, 1);
    int data = 0;
    t->OnDataChange = [&](TCAD_Entity*) { ++data; };
    t->SetTextStr("Ag");
    EXPECT_EQ(data, 0);
    t->SetTextStr("A\\Px\\Pg");
    // Only a lower bound, so the number of notifications for one change is left open.
    EXPECT_GE(data, 1);
    EXPECT_EQ(t->DecodedText().Count(), 3);
}

TEST_F(MTexts, MovingNotifiesAndTheBoxFollows) {
    auto t = MText("Ag", {10, 20, 0}, 5);
    // Reading the box before the move makes sure that an outdated one would be noticed afterwards.
    ExpectBox(*t, {8.9, 19, 0}, {11.1, 21, 0});
    int changes = 0;
    t->OnChange = [&](TCAD_Entity*) { ++changes; };
    t->Move_({5, 5, 0});
    EXPECT_GE(changes, 1);
    ExpectBox(*t, {13.9, 24, 0}, {16.1, 26, 0});
    EXPECT_TRUE(t->Is_Point_Inside_Object3D({15, 25}, Window()));
    // The old centre lies outside the moved box, which starts at x = 13.9.
    EXPECT_FALSE(t->Is_Point_Inside_Object3D({10, 20}, Window()));
}

TEST_F(MTexts, WithoutCornersNeverInsideAWindow) {
    auto t = MText("", {10, 20, 0}, 5);
    EXPECT_EQ(t->DecodedText().Count(), 0);
    EXPECT_TRUE(t->ExtentPoints.empty());
    // The window is large enough to enclose the insertion point, so the answer comes from the
    // missing corners, not from the position.
    EXPECT_FALSE(t->IsInsideRect3D(Window(), {-1000, -1000}, {1000, 1000}));
    EXPECT_FALSE(t->Is_Point_Inside_Object3D({10, 20}, Window()));
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    EXPECT_FALSE(t->max_min_extents(mx, mn));
}

}  // namespace

}  // namespace cadm_text_test
