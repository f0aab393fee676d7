/*
 * Checks how an entity's outline is cut into line-type pieces. The fixture swaps the shared piece
 * makers for two that append to a log. The expansion tests then add a polyline to a list, run
 * BuildLineTypeEntities on it and compare the log, in call order, with points worked out by hand.
 * Those points follow from a dashed pattern of 5 drawn and 5 skipped at scale 1.
 */
#include <gtest/gtest.h>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLWPolyline.h"
#include "CADLtype.h"
#include "CADLtypeExpansion.h"
#include "CADPolyline.h"

namespace {

struct TPiece {
    char Kind;
    TPoint3D A, B;
    TLineTypePieceAttributes Attr;
};

// Records the pieces instead of making entities; the makers are put back afterwards.
struct ExpansionFixture : ::testing::Test {
    // Declared before the two lists because both are built with its address; members are destroyed
    // in reverse order, so the lists go first.
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    TCAD_EntityList pieces{&doc, TEntityListType::eltStandard};
    std::vector<TPiece> Log;
    TLineTypePieceMakers Saved;
    void SetUp() override {
        doc.New(true);
        // The copy has to be taken before the assignments below. The new makers capture this
        // fixture, so leaving them installed would let a later expansion call into a destroyed
        // object.
        Saved = LineTypePieceMakers();
        LineTypePieceMakers().AddLine = [this](TCAD_EntityList&, const TPoint3D& A, const TPoint3D& B,
                                               const TLineTypePieceAttributes& At) {
            Log.push_back({'L', A, B, At});
        };
        LineTypePieceMakers().AddPoint = [this](TCAD_EntityList&, const TPoint3D& P,
                                                const TLineTypePieceAttributes& At) {
            Log.push_back({'P', P, P, At});
        };
    }
    void TearDown() override { LineTypePieceMakers() = Saved; }
    const TCAD_LType& Dashed() { return *doc.LTypes().GetLType_ByName("Dashed line"); }
};

void ExpectPoint(const TPoint3D& P, double x, double y, double z) {
    EXPECT_NEAR(P.x, x, 1e-9);
    EXPECT_NEAR(P.y, y, 1e-9);
    EXPECT_NEAR(P.z, z, 1e-9);
}

}  // namespace

TEST_F(ExpansionFixture, TheExpanderIsBoundIntoTheEntities) {
    // The other tests call BuildLineTypeEntities directly and would pass without this hook being
    // set.
    EXPECT_TRUE(static_cast<bool>(TCAD_Entity::LineTypeExpander()));
}

TEST_F(ExpansionFixture, ClosedLightweightSquareCarriesTheDashRoundItsCornersAtItsElevation) {
    const TPointList Square{{0, 0, 0}, {7, 0, 0}, {7, 7, 0}, {0, 7, 0}};
    auto* p = static_cast<TLWPolyline_*>(list.AddEntity(std::make_unique<TLWPolyline_>(
        2, 1.0, true, ZAxis3D, 0.0, Square, TBulgelist{}, 5.0, 0.0, 1, 5, 1, Dashed().ID, &list)));
    const TCAD_LType* CurrentBefore = doc.CurrentLType();
    BuildLineTypeEntities(*p, Dashed(), pieces);
    // The list was constructed as eltStandard, so the expansion itself has to switch the type.
    EXPECT_EQ(pieces.ListType, TEntityListType::eltLinetype);
    ASSERT_GE(Log.size(), 3u);
    ExpectPoint(Log[0].A, 0, 0, 5);
    ExpectPoint(Log[0].B, 5, 0, 5);
    // The gap after x = 5 uses the last 2 of the first side and 3 of the second, so the next dash
    // starts at (7, 3). Only 4 remain up to the corner, and the fifth unit becomes a piece of its
    // own, ending at (6, 7).
    ExpectPoint(Log[1].A, 7, 3, 5);
    ExpectPoint(Log[1].B, 7, 7, 5);
    ExpectPoint(Log[2].B, 6, 7, 5);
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
    // One repeat is 20 long at this scale, so dashes start at 0, 20, 40, 60 and 80.
    ASSERT_EQ(Log.size(), 5u);
    ExpectPoint(Log[1].A, 20, 0, 0);
    ExpectPoint(Log[1].B, 30, 0, 0);
}

TEST_F(ExpansionFixture, ThicknessRaisesTheDashesAndJoinsThem) {
    TVertexList V;
    V.AddPoint({0, 0, 0}, 0);
    V.AddPoint({20, 0, 0}, 0);
    auto* p = static_cast<TPolyline_*>(list.AddEntity(std::make_unique<TPolyline_>(
        1, 1.0, true, ZAxis3D, NullPoint3D, -3.0, V, 0.0, 0.0, 0, 5, 0, Dashed().ID, &list)));
    BuildLineTypeEntities(*p, Dashed(), pieces);
    // Two dashes, two lowered ones (a polyline takes a negative thickness too), four joins.
    ASSERT_EQ(Log.size(), 8u);
    // Log order is the two dashes (0, 1), their lowered copies (2, 3), then the joins from 4 on,
    // which run from the lowered end to the original one.
    ExpectPoint(Log[2].A, 0, 0, -3);
    ExpectPoint(Log[4].A, 0, 0, -3);
    ExpectPoint(Log[4].B, 0, 0, 0);
}

TEST_F(ExpansionFixture, DegenerateOutlineGivesNothing) {
    auto* p = static_cast<TLWPolyline_*>(
        list.AddEntity(std::make_unique<TLWPolyline_>(1, 1.0, true, ZAxis3D, 0.0, TPointList{{1, 1, 0}},
                                                      TBulgelist{}, 0.0, 0.0, 0, 5, 0, Dashed().ID, &list)));
    // A single point forms no segment, so neither a dash nor a dot may be logged.
    BuildLineTypeEntities(*p, Dashed(), pieces);
    EXPECT_TRUE(Log.empty());
}
