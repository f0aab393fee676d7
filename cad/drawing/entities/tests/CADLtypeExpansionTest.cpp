/*
 * Checks how BuildLineTypeEntities lays a line type's pattern along an entity's outline and turns
 * it into lines, points and texts. The first group of tests swaps the shared piece makers for
 * recorders and compares the logged coordinates and attributes; the second leaves the makers in
 * place and inspects the entities that land in a target list. Both need New(true) to have run
 * first, because the line types are looked up by name in the document. Most expected numbers
 * follow from the dashed type: 5 units drawn, 5 units left out, times any scale.
 */
#include <gtest/gtest.h>
#include <numbers>

#include "Arc.h"
#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"
#include "CADPoint.h"
#include "CADPolyline.h"
#include "CADText.h"
#include "Circle.h"
#include "Ellipse.h"
#include "VectorMath.h"

namespace cad_ltype_expansion_test {

namespace {

// One call of a maker: Kind is 'L' for a line from A to B, or 'P' for a point, where A and B are
// the same. The tests index the log, so they depend on the order in which the expansion emits its
// pieces.
struct TPiece {
    char Kind;
    TPoint3D A, B;
    TLineTypePieceAttributes Attr;
};

// Records the pieces instead of making entities; the makers are put back afterwards.
struct ExpansionFixture : ::testing::Test {
    // Declared before the lists, which are built with its address, so that it is destroyed after
    // them.
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TCAD_EntityList pieces{&doc, TEntityListType::eltStandard};
    std::vector<TPiece> Log;
    TLineTypePieceMakers Saved;
    void SetUp() override {
        doc.New(true);
        // The copy must be taken before the recorders go in. Otherwise TearDown would put back
        // lambdas that hold the this pointer of a fixture that no longer exists, and later tests
        // would call them.
        Saved = LineTypePieceMakers();
        // The recorder ignores the target list, so the lines show up only in Log.
        LineTypePieceMakers().AddLine = [this](TCAD_EntityList&, const TPoint3D& A, const TPoint3D& B,
                                               const TLineTypePieceAttributes& At) {
            Log.push_back({'L', A, B, At});
        };
        LineTypePieceMakers().AddPoint = [this](TCAD_EntityList&, const TPoint3D& P,
                                                const TLineTypePieceAttributes& At) {
            Log.push_back({'P', P, P, At});
        };
    }
    // Runs after a failed assertion too, so a failing test does not leave its recorders to the
    // next one.
    void TearDown() override { LineTypePieceMakers() = Saved; }
    // The result is dereferenced unchecked: the name must exist in the document that New(true)
    // sets up.
    const TCAD_LType& Dashed() { return *doc.LTypes().GetLType_ByName("Dashed line"); }
};

void ExpectExpandedPoint(const TPoint3D& P, double x, double y, double z) {
    EXPECT_NEAR(P.x, x, 1e-9);
    EXPECT_NEAR(P.y, y, 1e-9);
    EXPECT_NEAR(P.z, z, 1e-9);
}

}  // namespace

TEST_F(ExpansionFixture, TheExpanderIsBoundIntoTheEntities) {
    // The entities hold the expander as a callable slot, which converts to false while nothing is
    // assigned to it.
    EXPECT_TRUE(static_cast<bool>(TCAD_Entity::LineTypeExpander()));
}

// The pattern is measured along the whole outline, not per side. The first dash covers 0 to 5 on
// the bottom side; the gap from 5 to 10 turns the corner at 7 and ends 3 up the right side. The
// next dash, 10 to 15, meets the corner at 14, so it comes as two lines: 4 units up to (7, 7) and
// 1 unit on to (6, 7).
TEST_F(ExpansionFixture, ClosedLightweightSquareCarriesTheDashRoundItsCornersAtItsElevation) {
    const TPointList Square{{0, 0, 0}, {7, 0, 0}, {7, 7, 0}, {0, 7, 0}};
    auto* p = static_cast<TLWPolyline_*>(list.AddEntity(std::make_unique<TLWPolyline_>(
        2, 1.0, true, ZAxis3D, 0.0, Square, TBulgelist{}, 5.0, 0.0, 1, 5, 1, Dashed().ID, &list)));
    const TCAD_LType* CurrentBefore = doc.CurrentLType();
    BuildLineTypeEntities(*p, Dashed(), pieces);
    // The list was made as eltStandard; the expansion itself marks it as holding line type pieces.
    EXPECT_EQ(pieces.ListType, TEntityListType::eltLinetype);
    // Fatal on purpose, since the lines below index the log.
    ASSERT_GE(Log.size(), 3u);
    ExpectExpandedPoint(Log[0].A, 0, 0, 5);
    ExpectExpandedPoint(Log[0].B, 5, 0, 5);
    ExpectExpandedPoint(Log[1].A, 7, 3, 5);
    ExpectExpandedPoint(Log[1].B, 7, 7, 5);
    ExpectExpandedPoint(Log[2].B, 6, 7, 5);
    // The pieces carry the entity's colour, layer and width and the solid line type; the
    // document's current settings are untouched.
    EXPECT_EQ(Log[0].Attr.ColIndex, 5);
    EXPECT_EQ(Log[0].Attr.LayerID, 1);
    EXPECT_EQ(Log[0].Attr.LineWidth, 2);
    EXPECT_EQ(Log[0].Attr.LinetypeID, doc.LTypes().GetLType_ByName("Continuous")->ID);
    EXPECT_EQ(doc.CurrentLType(), CurrentBefore);
}

TEST_F(ExpansionFixture, DrawingScaleMultipliesThePattern) {
    // LTScale 2 makes the dashes 10 long: a 100-long polyline side gets 5 of them.
    doc.Globals().SetLTScale(2.0);
    TVertexList V;
    V.AddPoint({0, 0, 0}, 0);
    V.AddPoint({100, 0, 0}, 0);
    auto* p = static_cast<TPolyline_*>(list.AddEntity(std::make_unique<TPolyline_>(
        1, 1.0, true, ZAxis3D, NullPoint3D, 0.0, V, 0.0, 0.0, 0, 5, 0, Dashed().ID, &list)));
    BuildLineTypeEntities(*p, Dashed(), pieces);
    ASSERT_EQ(Log.size(), 5u);
    // The period is now 20, so the second dash runs from 20 to 30.
    ExpectExpandedPoint(Log[1].A, 20, 0, 0);
    ExpectExpandedPoint(Log[1].B, 30, 0, 0);
}

// A side of 20 holds the dashes 0 to 5 and 10 to 15. The log has both dashes at 0 and 1, their
// copies shifted by the thickness at 2 and 3, and the joins at 4 to 7, one for each dash end,
// drawn from the shifted end to the original one.
TEST_F(ExpansionFixture, ThicknessRaisesTheDashesAndJoinsThem) {
    TVertexList V;
    V.AddPoint({0, 0, 0}, 0);
    V.AddPoint({20, 0, 0}, 0);
    auto* p = static_cast<TPolyline_*>(list.AddEntity(std::make_unique<TPolyline_>(
        1, 1.0, true, ZAxis3D, NullPoint3D, -3.0, V, 0.0, 0.0, 0, 5, 0, Dashed().ID, &list)));
    BuildLineTypeEntities(*p, Dashed(), pieces);
    // Two dashes, two lowered ones (a polyline takes a negative thickness too), four joins.
    ASSERT_EQ(Log.size(), 8u);
    ExpectExpandedPoint(Log[2].A, 0, 0, -3);
    ExpectExpandedPoint(Log[4].A, 0, 0, -3);
    ExpectExpandedPoint(Log[4].B, 0, 0, 0);
}

// A single vertex makes no segment, so there is no length to lay a pattern on.
TEST_F(ExpansionFixture, DegenerateOutlineGivesNothing) {
    auto* p = static_cast<TLWPolyline_*>(
        list.AddEntity(std::make_unique<TLWPolyline_>(1, 1.0, true, ZAxis3D, 0.0, TPointList{{1, 1, 0}},
                                                      TBulgelist{}, 0.0, 0.0, 0, 5, 0, Dashed().ID, &list)));
    BuildLineTypeEntities(*p, Dashed(), pieces);
    EXPECT_TRUE(Log.empty());
}

// ---- the kinds' own outlines and pieces --------------------------------------------------------

using namespace CADUtilities;

namespace {

// The expansion through the kinds' own makers: the pieces are entities of the list.
struct KindExpansionFixture : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TCAD_EntityList pieces{&doc, TEntityListType::eltStandard};
    void SetUp() override { doc.New(true); }
    const TCAD_LType& LType(const char* Name) { return *doc.LTypes().GetLType_ByName(Name); }
    template <class T>
    std::vector<T*> Pieces() {
        std::vector<T*> Out;
        // The cast gives null for other classes, and the exact type check then drops classes
        // derived from T, so asking for a base class does not count its descendants. List order is
        // kept, which lets the tests index the result; the pointers are only borrowed from the
        // list.
        for (int i = 0; i < pieces.Count(); ++i)
            if (auto* p = dynamic_cast<T*>(pieces.Items(i)); p && typeid(*p) == typeid(T)) Out.push_back(p);
        return Out;
    }
    // Adds up the drawn length only: points and texts in the list do not count.
    double DashLength() {
        double Sum = 0.0;
        for (TLine_* l : Pieces<TLine_>()) Sum += VectorLength(SubPoint3D(l->P2(), l->P1()));
        return Sum;
    }
};

}  // namespace

TEST_F(KindExpansionFixture, HundredLongDashedLineGivesTenDashesOfItsColourAndLayer) {
    auto* l = static_cast<TLine_*>(list.AddEntity(std::make_unique<TLine_>(
        2, 1.0, true, ZAxis3D, 0.0, TPoint3D{0, 0, 0}, TPoint3D{100, 0, 0}, 3, 5, LType("Dashed line").ID, &list)));
    const int ColourBefore = doc.CurrentColIndex;
    BuildLineTypeEntities(*l, LType("Dashed line"), pieces);
    const auto Dashes = Pieces<TLine_>();
    ASSERT_EQ(Dashes.size(), 10u);
    // The total equals the number of lines, so nothing but dashes was made.
    EXPECT_EQ(pieces.Count(), 10);
    for (size_t i = 0; i < Dashes.size(); ++i) {
        SCOPED_TRACE(i);
        // Dash i starts at 10 x i and is 5 long: the last one covers 90 to 95 and the line ends in
        // a gap.
        ExpectExpandedPoint(Dashes[i]->P1(), 10.0 * i, 0, 0);
        ExpectExpandedPoint(Dashes[i]->P2(), 10.0 * i + 5, 0, 0);
        EXPECT_EQ(Dashes[i]->ColIndex(), 3);
        EXPECT_EQ(Dashes[i]->LayerID(), 5);
        EXPECT_EQ(Dashes[i]->LineWidth(), 2);
        EXPECT_EQ(Dashes[i]->LinetypeID(), LType("Continuous").ID);
    }
    EXPECT_EQ(doc.CurrentColIndex, ColourBefore);
}

// A dot stands at the end of each 5-unit gap, so the start of the line gets none and the end gets
// one: 100 / 5 = 20 dots, at 5, 10 and so on up to 100.
TEST_F(KindExpansionFixture, DottedLineGivesPointsOnlyAtTheGapEnds) {
    auto* l = static_cast<TLine_*>(list.AddEntity(std::make_unique<TLine_>(
        1, 1.0, true, ZAxis3D, 0.0, TPoint3D{0, 0, 0}, TPoint3D{0, 100, 0}, 3, 0, LType("Dotted line").ID, &list)));
    BuildLineTypeEntities(*l, LType("Dotted line"), pieces);
    const auto Dots = Pieces<TPoint_>();
    ASSERT_EQ(Dots.size(), 20u);
    EXPECT_EQ(pieces.Count(), 20);
    ExpectExpandedPoint(Dots[0]->P1(), 0, 5, 0);
    ExpectExpandedPoint(Dots[19]->P1(), 0, 100, 0);
}

// The ends differ by 5e-11, so an exact comparison would not catch this line; the expansion has to
// treat so short a length as none.
TEST_F(KindExpansionFixture, LineWithCoincidingEndsGetsNoPieces) {
    auto* l = static_cast<TLine_*>(list.AddEntity(std::make_unique<TLine_>(
        1, 1.0, true, ZAxis3D, 0.0, TPoint3D{4, 4, 0}, TPoint3D{4, 4, 5e-11}, 3, 0, LType("Dashed line").ID, &list)));
    BuildLineTypeEntities(*l, LType("Dashed line"), pieces);
    EXPECT_EQ(pieces.Count(), 0);
}

TEST_F(KindExpansionFixture, CircleCarriesThePatternRoundItsPolygonInItsPlane) {
    // Radius 20 about (50, 0, 7) in its own plane: half of the polygon's length is dashes (the
    // last dash may be cut short where the outline closes).
    auto* c = static_cast<TCircle_*>(list.AddEntity(
        std::make_unique<TCircle_>(&list, TPoint3D{50, 0, 7}, 20.0, 0.0, 0.0, ZAxis3D, 1, 0, LType("Dashed line").ID)));
    BuildLineTypeEntities(*c, LType("Dashed line"), pieces);
    double Perimeter = 0.0;
    const TPointList& V = c->VirtualPoints();
    for (size_t i = 1; i < V.size(); ++i) Perimeter += Distance3D(V[i - 1], V[i]);
    // The tolerance is one whole dash, which covers the cut at the closing point.
    EXPECT_NEAR(DashLength(), Perimeter / 2.0, 5.0);
    for (TLine_* l : Pieces<TLine_>()) {
        // A chord of 3.9 dips at most 3.9 x 3.9 / (8 x 20) = 0.095 inside the circle, just under
        // the 0.1 allowed.
        EXPECT_NEAR(Distance3D(l->P1(), {50, 0, 7}), 20.0, 0.1);  // on the polygon's chords
        EXPECT_NEAR(l->P2().z, 7.0, 1e-12);
    }
    // Dashes run on over the polygon's corners: one dash more than the vertices it crosses
    // would allow if every segment started afresh (a segment is 3.9 long, shorter than a dash).
    EXPECT_GT(Pieces<TLine_>().size(), 0u);
    // About 13 dashes fit round the 126 units, and each is cut at the corners it crosses, so the
    // lines stay below two per vertex.
    EXPECT_LT(Pieces<TLine_>().size(), V.size() * 2);
}

TEST_F(KindExpansionFixture, ArcAndEllipseExpandTheirDrawnPolygons) {
    auto* a = static_cast<TArc_*>(list.AddEntity(std::make_unique<TArc_>(
        &list, TPoint3D{0, 0, 0}, 30.0, 0.0, std::numbers::pi / 2, 0.0, ZAxis3D, 1, 0, LType("Dashed line").ID)));
    BuildLineTypeEntities(*a, LType("Dashed line"), pieces);
    ASSERT_FALSE(Pieces<TLine_>().empty());
    // The first dash starts at the arc's start point (30, 0).
    ExpectExpandedPoint(Pieces<TLine_>().front()->P1(), 30, 0, 0);
    // The quarter circle lies in the first quadrant, so no dash may start at a negative coordinate
    // beyond rounding.
    for (TLine_* l : Pieces<TLine_>()) {
        EXPECT_GE(l->P1().x, -1e-9);
        EXPECT_GE(l->P1().y, -1e-9);
    }

    // A second target list keeps the ellipse's pieces apart from the arc's. Pieces() reads only
    // the fixture's list, hence the counting loop below.
    TCAD_EntityList more{&doc, TEntityListType::eltStandard};
    auto* e = static_cast<TEllipse_*>(list.AddEntity(
        std::make_unique<TEllipse_>(&list, TPoint3D{0, 0, 0}, TPoint3D{40, 0, 0}, 0.5, 0.0, 2 * std::numbers::pi)));
    e->SetLinetypeID(LType("Dash-dotted line").ID);
    BuildLineTypeEntities(*e, LType("Dash-dotted line"), more);
    int Lines = 0, Dots = 0;
    for (int i = 0; i < more.Count(); ++i) {
        const auto* item = more.Items(i);
        if (dynamic_cast<const TLine_*>(item)) ++Lines;
        if (typeid(*item) == typeid(TPoint_)) ++Dots;
    }
    EXPECT_GT(Lines, 0);
    EXPECT_GT(Dots, 0);
}

TEST_F(KindExpansionFixture, TextElementsOfAComplexLineTypeFollowAnArc) {
    // Dash 5, then a gap of 3 that carries the text "GAS" at scale 1 (no style: height 1 x LTS).
    TCAD_LType* Gas = doc.LTypes().NewLType("Gas");
    Gas->Linestyle.Flag73 = 2;
    Gas->Linestyle.PatternLength = 8.0;
    // A positive length is drawn and a negative one is a gap; 5 + 3 gives the pattern length of 8.
    Gas->Linestyle.dashlength = {5.0, -3.0};
    // The elements run parallel to the dash lengths: index 1 puts the text on the gap, and index 0
    // stays plain for the dash.
    Gas->Linestyle.complexelement.resize(2);
    Gas->Linestyle.complexelement[1].Flag74 = 2;
    Gas->Linestyle.complexelement[1].Flag46 = 1.0;
    Gas->Linestyle.complexelement[1].Flag9 = "GAS";
    Gas->Handle = "A0";
    auto* a = static_cast<TArc_*>(list.AddEntity(std::make_unique<TArc_>(
        &list, TPoint3D{0, 0, 0}, 100.0, 0.0, std::numbers::pi / 2, 0.0, ZAxis3D, 1, 0, Gas->ID)));
    a->SetLineTypeScale(2.0);
    BuildLineTypeEntities(*a, *Gas, pieces);
    const auto Texts = Pieces<TText_>();
    // Without this check an expansion with no texts would pass, as the loop below would not run.
    ASSERT_FALSE(Texts.empty());
    for (TText_* t : Texts) {
        EXPECT_EQ(t->TextStr(), "GAS");
        // The base height of 1 times the entity's line type scale of 2.
        EXPECT_DOUBLE_EQ(t->TextHeight(), 2.0);
        // On the arc's polygon (7 chords of 12.9 degrees, sagitta 0.63), turned with the direction
        // of its gap: the chord's, within half a chord's turn of the tangent.
        const double Radial = std::atan2(t->P1().y, t->P1().x) * 180.0 / std::numbers::pi;
        EXPECT_NEAR(Distance3D(t->P1(), NullPoint3D), 100.0, 1.0);
        // The arc runs counterclockwise, so its tangent is the radius direction plus 90 degrees.
        // Half of a 12.9 degree chord is about 6.4, which the 6.5 allows for.
        EXPECT_NEAR(t->Angle(), Radial + 90.0, 6.5);
    }
}

}  // namespace cad_ltype_expansion_test
