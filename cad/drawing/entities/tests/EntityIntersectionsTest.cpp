// The one dispatch over the pairs of kinds: which routine each pair reaches, in both orders, with
// rays along their drawn part, entities of a referenced block through the reference's matrix,
// and kinds without an outline left out.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <numbers>

#include "Arc.h"
#include "CADBlocks.h"
#include "CADDocument.h"
#include "CADFace.h"
#include "CADInsert.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADMeshes.h"
#include "CADPolyline.h"
#include "Circle.h"
#include "Ellipse.h"
#include "CADXLine.h"
#include "EntityIntersections.h"

namespace entity_intersections_test {

namespace {

// The list points at the document, so it is declared after it and destroyed before it. It is a
// pointer so that it can be created once doc.New has run.
struct Drawing {
    TCAD_Document doc;
    std::unique_ptr<TCAD_EntityList> list;
    Drawing() {
        doc.New(true);
        list = std::make_unique<TCAD_EntityList>(&doc, TEntityListType::eltStandard);
    }
    // Ownership passes to the list; the pointers returned by all the helpers stay valid as long as
    // the Drawing lives.
    TCAD_Entity* Add(std::unique_ptr<TCAD_Entity> E) { return list->AddEntity(std::move(E)); }
    TCAD_Entity* Line(TPoint3D a, TPoint3D b) {
        return Add(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, a, b, 7, 0, 0, list.get()));
    }
    TCAD_Entity* Circle(TPoint3D c, double r) { return Add(std::make_unique<TCircle_>(list.get(), c, r)); }
    // Takes degrees for readable tables and hands over radians, so 90 becomes pi / 2.
    TCAD_Entity* Arc(TPoint3D c, double r, double fromDeg, double toDeg) {
        return Add(std::make_unique<TArc_>(list.get(), c, r, fromDeg * std::numbers::pi / 180,
                                           toDeg * std::numbers::pi / 180));
    }
    // The major axis is a vector from the centre and the ratio gives the minor one: {4, 0, 0} with
    // 0.5 has half axes 4 and 2. The range from 0 to 2 pi makes it a full ellipse.
    TCAD_Entity* Ellipse(TPoint3D c, TPoint3D major, double ratio) {
        return Add(std::make_unique<TEllipse_>(list.get(), c, major, ratio, 0.0, 2 * std::numbers::pi));
    }
    // One zero bulge per vertex keeps every segment straight. The closed flag adds the edge from
    // the last point back to the first.
    TCAD_Entity* LW(TPointList pts, bool closed) {
        return Add(std::make_unique<TLWPolyline_>(1, 1.0, true, ZAxis3D, 0.0, pts,
                                                  TBulgelist(pts.size(), 0.0), 0.0, 0.0, closed ? 1 : 0, 7, 0,
                                                  0, list.get()));
    }
    TCAD_Entity* Poly(std::initializer_list<TPoint3D> pts) {
        TVertexList V;
        for (const TPoint3D& p : pts) V.AddPoint(p, 0.0);
        return Add(std::make_unique<TPolyline_>(1, 1.0, true, ZAxis3D, NullPoint3D, 0.0, V, 0.0, 0.0, 0, 7, 0,
                                                0, list.get()));
    }
    TCAD_Entity* Face(TPoint3D a, TPoint3D b, TPoint3D c, TPoint3D d) {
        // This constructor takes the axis before the boolean, the reverse of the other entities
        // built here.
        return Add(std::make_unique<T3DFace_>(1, 1.0, ZAxis3D, true, a, b, c, d, 0, 7, 0, 0, list.get()));
    }
};

struct TPairCase {
    std::string Name;
    // Functions rather than entities, because the table is built when the tests are registered,
    // before there is a Drawing whose list could own them.
    std::function<TCAD_Entity*(Drawing&)> A, B;
    TPointList Expected;  // in the order of the pair's routine
};

class EntityPairs : public testing::TestWithParam<TPairCase> {};

void ExpectPoints(const TPointList& Got, const TPointList& Want) {
    // A failed ASSERT leaves only this helper, not the calling test, but that is enough to keep
    // the loop from indexing past the shorter list. Points are compared by position, so their
    // order counts.
    ASSERT_EQ(Got.size(), Want.size());
    for (size_t i = 0; i < Got.size(); ++i) {
        EXPECT_NEAR(Got[i].x, Want[i].x, 1e-6) << i;
        EXPECT_NEAR(Got[i].y, Want[i].y, 1e-6) << i;
        EXPECT_NEAR(Got[i].z, Want[i].z, 1e-6) << i;
    }
}

TEST_P(EntityPairs, MeetInBothOrders) {
    const TPairCase& C = GetParam();
    Drawing d;
    TCAD_Entity* A = C.A(d);
    TCAD_Entity* B = C.B(d);
    // Both calls expect the same sequence, so swapping the arguments must not reverse the points:
    // circle before line still gives (5, 0) and then (-5, 0).
    ExpectPoints(IntersectEntities(*A, *B), C.Expected);
    ExpectPoints(IntersectEntities(*B, *A), C.Expected);
}

// The diagonal y = x meets a circle of radius 5 where 2 * h^2 = 25, so h is about 3.536.
const double h = std::sqrt(12.5);  // 5 / sqrt(2)
const auto Horizontal = [](Drawing& d) { return d.Line({-10, 0, 0}, {10, 0, 0}); };
const auto Diagonal = [](Drawing& d) { return d.Line({-10, -10, 0}, {10, 10, 0}); };
// Its crossings with the circle of radius 5 are (-h, h) and (h, -h), both outside the first
// quadrant, so it misses QuarterArc.
const auto AntiDiagonal = [](Drawing& d) { return d.LW({{-10, 10, 0}, {10, -10, 0}}, false); };
// Covers only the first quadrant; of the diagonal's two circle crossings, (h, h) stays and (-h,
// -h) is dropped.
const auto QuarterArc = [](Drawing& d) { return d.Arc({0, 0, 0}, 5, 0, 90); };
// The left edge exists only because the outline is closed. Left open, the horizontal line would
// meet it at (5, 0) alone.
const auto Square10 = [](Drawing& d) { return d.LW({{-5, -5, 0}, {5, -5, 0}, {5, 5, 0}, {-5, 5, 0}}, true); };

// An empty expected list means that the pair yields no points. Where there are two, they stand in
// the order the routine delivers them, which is not sorted by x.
INSTANTIATE_TEST_SUITE_P(
    Table, EntityPairs,
    testing::Values(TPairCase{"line_line",
                              Diagonal,
                              [](Drawing& d) {
                                  return d.Line({-10, 10, 0}, {10, -10, 0});
                              },
                              {{0, 0, 0}}},
                    TPairCase{"line_circle",
                              Horizontal,
                              [](Drawing& d) {
                                  return d.Circle({0, 0, 0}, 5);
                              },
                              {{5, 0, 0}, {-5, 0, 0}}},
                    TPairCase{"line_arc_keeps_the_arc_side", Diagonal, QuarterArc, {{h, h, 0}}},
                    TPairCase{"line_ellipse",
                              [](Drawing& d) {
                                  return d.Line({0, -5, 0}, {0, 5, 0});
                              },
                              [](Drawing& d) {
                                  // The half axis along y is 4 * 0.5 = 2, hence the crossings at y
                                  // = 2 and y = -2.
                                  return d.Ellipse({0, 0, 0}, {4, 0, 0}, 0.5);
                              },
                              {{0, 2, 0}, {0, -2, 0}}},
                    TPairCase{"line_lightweight_square", Horizontal, Square10, {{5, 0, 0}, {-5, 0, 0}}},
                    TPairCase{"line_polyline",
                              Horizontal,
                              [](Drawing& d) {
                                  return d.Poly({{3, -5, 0}, {3, 5, 0}});
                              },
                              {{3, 0, 0}}},
                    TPairCase{"line_face",
                              Horizontal,
                              [](Drawing& d) {
                                  // Only the edges at x = 2 and x = -2 count; the stretch of the
                                  // line across the face's interior adds nothing.
                                  return d.Face({-2, -2, 0}, {2, -2, 0}, {2, 2, 0}, {-2, 2, 0});
                              },
                              {{2, 0, 0}, {-2, 0, 0}}},
                    TPairCase{"circle_circle_touching",
                              [](Drawing& d) {
                                  return d.Circle({0, 0, 0}, 1);
                              },
                              [](Drawing& d) {
                                  // The centres are 2 apart, exactly the sum of the radii, and the
                                  // touching point must be reported once, not twice.
                                  return d.Circle({2, 0, 0}, 1);
                              },
                              {{1, 0, 0}}},
                    TPairCase{"arc_and_lightweight_polyline_keep_the_arc_side", QuarterArc, AntiDiagonal, {}},
                    TPairCase{"arc_and_lightweight_polyline_on_the_arc",
                              QuarterArc,
                              [](Drawing& d) {
                                  return d.LW({{-10, -10, 0}, {10, 10, 0}}, false);
                              },
                              {{h, h, 0}}},
                    TPairCase{"lightweight_and_heavy_polyline",
                              Square10,
                              [](Drawing& d) {
                                  // Ends at the square's centre, so it crosses the lower edge at y
                                  // = -5 and never reaches the upper one.
                                  return d.Poly({{0, -10, 0}, {0, 0, 0}});
                              },
                              {{0, -5, 0}}},
                    TPairCase{"ellipse_with_circle_has_no_routine",
                              [](Drawing& d) {
                                  return d.Ellipse({0, 0, 0}, {4, 0, 0}, 0.5);
                              },
                              [](Drawing& d) {
                                  // These two curves do cross, as 3 lies between the half axes 2
                                  // and 4. The empty result therefore comes from the dispatch, not
                                  // from the geometry.
                                  return d.Circle({0, 0, 0}, 3);
                              },
                              {}},
                    TPairCase{"ray_along_its_drawn_part",
                              [](Drawing& d) {
                                  auto* r = static_cast<TRay_*>(d.Add(
                                      std::make_unique<TRay_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{0, -10, 0},
                                                              TPoint3D{0, 1, 0}, 7, 0, 0, d.list.get())));
                                  // Length is not a constructor argument. With 20 the drawn part
                                  // runs from (0, -10) to (0, 10) and passes the horizontal line
                                  // at the origin.
                                  r->Length = 20;
                                  return r;
                              },
                              Horizontal,
                              {{0, 0, 0}}},
                    TPairCase{"ray_of_length_zero_meets_nothing",
                              [](Drawing& d) {
                                  // The base point lies on the horizontal line, so even a touch at
                                  // the start does not count while the ray has no length.
                                  return d.Add(std::make_unique<TRay_>(1, 1.0, true, ZAxis3D, 0.0,
                                                                       TPoint3D{0, 0, 0}, TPoint3D{0, 1, 0},
                                                                       7, 0, 0, d.list.get()));
                              },
                              Horizontal,
                              {}},
                    TPairCase{"mesh_has_no_outline",
                              Horizontal,
                              [](Drawing& d) {
                                  TVertexList V;
                                  // Four vertices at the corners of a square around the origin, as
                                  // a 2 x 2 grid. The line runs straight through it, so an outline
                                  // would give points.
                                  for (double x : {-1.0, 1.0})
                                      for (double y : {-1.0, 1.0}) V.AddPoint({x, y, 0}, 0.0);
                                  return d.Add(std::make_unique<TPolygon_mesh_>(1, 1.0, true, ZAxis3D,
                                                                                NullPoint3D, V, 0, 2, 2, 0, 0,
                                                                                0, 7, 0, 0, d.list.get()));
                              },
                              {}}),
    [](const testing::TestParamInfo<TPairCase>& I) { return I.param.Name; });

TEST(EntityIntersections, BlockReferenceMeetsThroughItsMatrix) {
    Drawing d;
    TCAD_Block* blk = d.doc.Blockliste().NewItem();
    // The reference finds its block by this name, so it must match the "Cross" passed to TInsert_.
    blk->SetBlockName("Cross");
    blk->EntityList().AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{0, -5, 0},
                                                         TPoint3D{0, 5, 0}, 7, 0, 0, &blk->EntityList()));
    // Placed at x = 3, doubled: the block's line runs from (3, -10) to (3, 10).
    TCAD_Entity* ref = d.Add(std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{3, 0, 0},
                                                        TPoint3D{2, 2, 2}, 0.0, 0.0, 0.0, 0, 1, 1, "Cross", 7,
                                                        0, 0, d.list.get(), EntityKind::Insert, ""));
    TCAD_Entity* line = d.Line({-10, 8, 0}, {10, 8, 0});
    // The height 8 lies beyond the block's own line, which ends at 5, but within the doubled one,
    // which ends at 10. A point is found only if the reference's scale is applied.
    ExpectPoints(IntersectEntities(*line, *ref), {{3, 8, 0}});
    ExpectPoints(IntersectEntities(*ref, *line), {{3, 8, 0}});
    // The block's list gets its matrix back.
    EXPECT_EQ(blk->EntityList().parentMatrix().val[3][0], IdentityMatrix.val[3][0]);
    // Had the reference's matrix been left in place, the shift checked above would be 3 and this
    // scale 2, and later users of the block's list would inherit them.
    EXPECT_EQ(blk->EntityList().parentMatrix().val[0][0], 1.0);
}

// A circle of radius 1 in a block placed at x = 3 and scaled by 2 is drawn with radius 2: a
// line through its centre meets it at x = 1 and x = 5 (hand calculation), in either order.
TEST(EntityIntersections, CircleOfAScaledBlockReferenceMeetsWhereItIsDrawn) {
    Drawing d;
    TCAD_Block* blk = d.doc.Blockliste().NewItem();
    blk->SetBlockName("Ring");
    blk->EntityList().AddEntity(std::make_unique<TCircle_>(&blk->EntityList(), TPoint3D{0, 0, 0}, 1.0));
    TCAD_Entity* ref = d.Add(std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{3, 0, 0},
                                                        TPoint3D{2, 2, 2}, 0.0, 0.0, 0.0, 0, 1, 1, "Ring", 7,
                                                        0, 0, d.list.get(), EntityKind::Insert, ""));
    TCAD_Entity* line = d.Line({-10, 0, 0}, {10, 0, 0});
    // Smallest and largest x are compared, so the order of the two points does not matter here.
    // The expected values are 3 - 2 = 1 and 3 + 2 = 5; with the block's own radius they would be 2
    // and 4.
    for (const TPointList& Got : {IntersectEntities(*line, *ref), IntersectEntities(*ref, *line)}) {
        ASSERT_EQ(Got.size(), 2u);
        EXPECT_NEAR(std::min(Got[0].x, Got[1].x), 1, 1e-9);
        EXPECT_NEAR(std::max(Got[0].x, Got[1].x), 5, 1e-9);
    }
}

TEST(EntityIntersections, AConstructionLineMeetsNothing) {
    Drawing d;
    // Taken as an endless line along y it would cross the other one at the origin, so the empty
    // result means the kind is left out.
    TCAD_Entity* x = d.Add(std::make_unique<TXLine_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{0, -5, 0},
                                                     TPoint3D{0, 1, 0}, 7, 0, 0, d.list.get()));
    TCAD_Entity* line = d.Line({-10, 0, 0}, {10, 0, 0});
    EXPECT_TRUE(IntersectEntities(*x, *line).empty());
    EXPECT_TRUE(IntersectEntities(*line, *x).empty());
}

TEST(EntityIntersections, AnEntityDoesNotMeetItself) {
    Drawing d;
    TCAD_Entity* c = d.Circle({0, 0, 0}, 2);
    // A circle shares all its points with itself, so there is no finite set of crossings to
    // report; passing the same entity twice yields none.
    EXPECT_TRUE(IntersectEntities(*c, *c).empty());
}

}  // namespace

}  // namespace entity_intersections_test
