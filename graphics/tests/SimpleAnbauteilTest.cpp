// The builder of directly loaded channel positions, on the entities it asks for: the concrete
// member in 3D, plan and side for slab, wall, floor, downstand and side ribs (sort orders, faces,
// textures and bounds, with the break lines from fixed random tenths), the attachment plates, the
// load arrows and tolerance markers, the attachment chains, and the load labels; then the design
// views drawing such positions in the three product modes.

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "CADFace.h"
#include "CADLWPolyline.h"
#include "CADMText.h"
#include "CadExportTestSupport.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Geometry.h"
#include "GrafikObjects.h"
#include "Point3DList.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "SimpleAnbauteil.h"
#include "VandrekGrafiken.h"
#include "ViewTestSupport.h"

namespace simple_anbauteil_test {

namespace {

// Builds a channel position, lets TSimpleAnbauteil draw it through callbacks that note their
// arguments, and compares the notes with figures worked out by hand in millimetres.
// TDirectPosition supplies the position and rail, TAnbauteilScene the callbacks. Polylines, solids
// and texts are passed on to a real test view, so brushes, flags and colours can be read from the
// entities made, while arrows, tolerance markers and chains are recorded but not drawn. Notes are
// filed under the construction opened last, so the builder must open one before it draws. The
// closing tests go through TDesignScene instead, where a design view calls the builder itself and
// the finished document is searched.
constexpr double kT = 200;     // member thickness
constexpr double kB = 40;      // profile width
constexpr double kH = 25;      // profile height
// Shortens the usable channel at both ends: with a length of 1000 the loads and their markers may
// reach from -475 to 475, not from -500 to 500.
constexpr double kUe = 25;     // channel overhang
constexpr double kJag = 36;    // a break line's offset with every tenth 9: 0.9 x 40
constexpr double kMm = 10.0;   // millimetres per drawing unit

// The area a view hands in for the position below: C1,1 100, C1,2 150, C2,1 250, C2,2 300 about a
// 1000 mm channel (SL -500, SR 500).
const TArea kArea{/*oben*/ 150, /*unten*/ -100, /*rechts*/ 800, /*links*/ -750};

// Holds the project and the rail list beside the pointers p and rail obtained from them, so both
// pointers are good just as long as this object is. The edge distances match kArea, which the
// tests pass to the builder separately: change one and the other must follow.
struct TDirectPosition {
    TProject project;
    TPosition* p;
    TDBRailsList rails;
    TDBRail* rail;
    explicit TDirectPosition(TChannelPosition cp, bool edges = true, TProductMode mode = pmEurope) {
        p = project.Positions().NewPosition();
        p->Einstellungen().SetBemessungsverfahren(mode);
        TGeometry& g = p->Geometry();
        g.SetChannelPosition(cp);
        g.SetBetondicke(kT);
        g.SetC1_1Schiene(100);
        g.SetC1_2Schiene(150);
        g.SetC2_1Schiene(250);
        g.SetC2_2Schiene(300);
        // The four distances are set whether or not the edges exist. A case without edges
        // therefore works on the same area, and what differs is that its outline may break off
        // beyond it.
        g.SetHasC1_1(edges);
        g.SetHasC1_2(edges);
        g.SetHasC2_1(edges);
        g.SetHasC2_2(edges);
        g.SetAnbauteildicke(15);
        p->Channel().SetLaenge(1000);
        rail = rails.NewItem();
        // Gives the rail its dimensions through EU(), in millimetres, whatever the product mode of
        // the position.
        rail->EU()->SetProfilbreite(kB);
        rail->EU()->SetProfilHoehe(kH);
        rail->EU()->SetSchienenueberstand(kUe);
    }
    TGeometry& G() { return p->Geometry(); }
    // Lifts the plate off the concrete: with a gap of 10 and a plate of 15 it lies from z 10 to z
    // 25 instead of from 0 to 15.
    void StandOff(double gap) {
        G().SetAbstandsmontage(true);
        G().SetAbstand(gap);
    }
};

// Starts inside out, so the first point added sets both corners. A box to which nothing was added
// keeps its huge reversed bounds and fails EXPECT_BOX instead of passing for a box at the origin.
struct TBox {
    TPoint3D min{1e300, 1e300, 1e300}, max{-1e300, -1e300, -1e300};
    void Add(const TPoint3D& p) {
        min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
        max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
    }
};

// One polyline as the builder asked for it. The world points and the thickness are in millimetres,
// while the entity is in the view's drawing units, a tenth of that. A negative thickness runs
// against the extrusion, so a recess of -25 at z 0 reaches down to z -25.
struct TPolyRec {
    int32_t sortOrder;
    int col;
    TPoint3D extrusion;
    std::vector<TPoint3D> world;  // the points turned back out of the polyline's plane
    double thickness;
    TLWPolyline_* entity;
    TBox Box() const {
        TBox b;
        for (const TPoint3D& p : world) b.Add(p);
        return b;
    }
};
// The length is kept with its sign, which is why a test on the size of an arrow takes the absolute
// value first.
struct TArrowRec {
    int32_t sortOrder;
    TPoint3D p, d;
    int length, col;
};
struct TToleranceRec {
    int32_t sortOrder;
    TPoint3D p1, p2, aux;
    int col;
};
// Serves both as a record and as an expected row in ChainCase. Text and flag71 stay empty and 0
// until the chain's text is asked for, which happens in a second call after the chain itself.
struct TAnbauteilChainRec {
    std::string name;
    int32_t sortOrder;
    TPoint3D p1, p2, dir;
    TMassTextAnchorMode anchor;
    double off1, off2;
    std::string text;
    int flag71;
};
// Keeps the colour the text had on creation next to the entity, because the builder may recolour
// the entity afterwards. Comparing the two shows whether a label was left in its first colour.
struct TTextRec {
    std::string text;
    TPoint3D p, extrusion;
    int flag71;
    double height, angle;
    int colourAtCreation;
    TMText_* entity;
};

// A base view that draws what the builder asks for and remembers every call.
struct TAnbauteilScene {
    // Must stay declared before real, which is made from it. The callbacks below capture this, so
    // a scene has to stay where it is and outlive the adders handed out by Adders().
    TTestView v;
    TGrafikAdders real = TGrafikAdders::Of(*v);
    std::vector<std::pair<std::string, int32_t>> opened;
    std::vector<TPolyRec> polys;
    // Filed by the sort order of the construction open at the time. Looking up an order with no
    // solids adds an empty list, which gives a count of 0 and not an error.
    std::map<int32_t, std::vector<TSolid_*>> solids;
    std::vector<TArrowRec> arrows;
    std::vector<TToleranceRec> tolerances;
    std::vector<TAnbauteilChainRec> chains;
    std::vector<TTextRec> texts;

    // Opens a first construction straight on the view and not through NewCon, so it does not
    // appear in opened and the expected lists start with the builder's own constructions.
    TAnbauteilScene() { v->AddConstruction("Test", "Start", 1, true); }
    // The sort order under which the next entity is filed. It is 0 until the builder has opened a
    // construction, so anything drawn too early lands under an order that no expectation asks for.
    int32_t Current() const { return opened.empty() ? 0 : opened.back().second; }

    // Notes the construction before passing the call on, since Current() reads the end of this
    // list for whatever is drawn next. The group name has to be empty for this builder.
    TNewConstruction NewCon = [this](const std::string& g, const std::string& c, int32_t so, bool sf) {
        EXPECT_TRUE(g.empty());
        opened.emplace_back(c, so);
        return real.NewCon(g, c, so, sf);
    };
    // Turns a copy of the points into world coordinates, because FromOcsToWcs changes the list in
    // place and the real adder still needs the points in the plane of the extrusion. The tests can
    // then compare bounds directly, whichever way a polyline faces.
    TAddPolyFunc Poly = [this](int col, const TPoint3D& ex, const TPoint3DList& pts, const TBulgelist& b,
                               double t, int16_t f70) {
        EXPECT_EQ(f70, 1);
        TPoint3DList w;
        w.Assign(pts);
        w.FromOcsToWcs(ex);
        // The entity is filled in only after the real call. The record is copied into polys last,
        // so the copy already has it.
        TPolyRec r{Current(), col, ex, {}, t, nullptr};
        for (int i = 0; i < w.Count(); ++i) r.world.push_back(w.GetItem(i));
        r.entity = real.AddPoly(col, ex, pts, b, t, f70);
        polys.push_back(r);
        return r.entity;
    };
    // Records what the adder returned even when that is null. SolidBox skips such an entry, but it
    // still counts in the number of faces.
    TAddSolidFunc Solid = [this](int col, const TFourPoints& pts, const TPoint3D& ex) {
        TSolid_* s = real.AddSolid(col, pts, ex);
        solids[Current()].push_back(s);
        return s;
    };
    // Records without drawing, so a scene's document holds no arrows. Tests on them have to read
    // this list and not the entities.
    TAddPfeilFunc Pfeil = [this](const TPoint3D& p, const TPoint3D& d, int len, int col) {
        arrows.push_back({Current(), p, d, len, col});
    };
    TAddLastToleranz Toleranz = [this](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& aux, int col) {
        tolerances.push_back({Current(), p1, p2, aux, col});
    };
    // The view's auxiliary direction, told apart from the one the builder passes in.
    TGetMaszHilfslinie Hilfslinie = [](const TPoint3D& d) { return TPoint3D{d.x * 15, d.y * 15, d.z * 15}; };
    // Needs an open construction, as it takes the name from the end of opened. The returned point
    // (7, 8, 9) is made up: MassText checks for it, which proves that the builder places the text
    // at the point its chain gave back and not at one of its own.
    TAddMassKetteFunc Kette = [this](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& d,
                                     TMassTextAnchorMode a, double o1, double o2) {
        chains.push_back({opened.back().first, Current(), p1, p2, d, a, o1, o2, "", 0});
        return TPoint3D{7, 8, 9};
    };
    // Completes the chain recorded last, so a text must follow its own chain before the next chain
    // is begun. It returns no entity, and the builder has to cope with that.
    TAddMassTextFunc MassText = [this](const TPoint3D& p, const std::string& s, int f) {
        EXPECT_POINT(p, 7, 8, 9, 0);
        chains.back().text = s;
        chains.back().flag71 = f;
        return nullptr;
    };
    TAddTextFunc Text = [this](const std::string& s, const TPoint3D& p, const TPoint3D& ex, int f71, double h,
                               double angle) {
        TMText_* t = real.AddText(s, p, ex, f71, h, angle);
        // Reads the colour at once, before control goes back to the builder and it can recolour
        // the text. A text that was not created is noted with -1.
        texts.push_back({s, p, ex, f71, h, angle, t ? t->ColIndex() : -1, t});
        return t;
    };

    // The recording adders as a builder is handed them (no lines, circles or round arrows: the
    // builder of a directly loaded channel draws none).
    TGrafikAdders Adders() const {
        // Copies the callbacks into a fresh set on each call. The copies still write into this
        // scene.
        TGrafikAdders a;
        a.NewCon = NewCon;
        a.AddPoly = Poly;
        a.AddSolid = Solid;
        a.AddText = Text;
        a.AddMassKette = Kette;
        a.AddMassText = MassText;
        a.AddPfeil = Pfeil;
        a.AddLastToleranz = Toleranz;
        a.GetMaszHilfslinie = Hilfslinie;
        return a;
    }

    // Lists the orders in the sequence of opening, duplicates included, so comparing the whole
    // list also checks that nothing was opened twice or out of turn.
    std::vector<int32_t> SortOrders() const {
        std::vector<int32_t> out;
        for (const auto& o : opened) out.push_back(o.second);
        return out;
    }
    // Returns pointers into polys, which the next recorded polyline may invalidate. Call it once
    // the builder has finished.
    std::vector<const TPolyRec*> PolysIn(int32_t so) const {
        std::vector<const TPolyRec*> out;
        for (const TPolyRec& p : polys)
            if (p.sortOrder == so) out.push_back(&p);
        return out;
    }
    // The world bounds of the solids of one construction (mm).
    TBox SolidBox(int32_t so) {
        TBox b;
        for (TSolid_* s : solids[so]) {
            // The extents begin reversed, the maximum at the lowest value and the minimum at the
            // highest, so that the solid's corners can only widen them.
            TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
            if (s && s->max_min_extents(emax, emin)) {
                // Solids are measured in drawing units. The factor 10 brings them to millimetres,
                // so they can be compared with the same area as the polylines, which are recorded
                // before scaling.
                b.Add({emin.x * kMm, emin.y * kMm, emin.z * kMm});
                b.Add({emax.x * kMm, emax.y * kMm, emax.z * kMm});
            }
        }
        return b;
    }
};

// The number of pieces a broken edge is expected to have: one per 80 mm begun, but at least three.
// The area's 1550 mm length gives 19.4 and so 20, its 250 mm width gives 4, and the 130 mm beside
// a side slab would give 2 and is raised to 3.
int Segments(double length) { return std::max(3, static_cast<int>(std::ceil(length / 80.0))); }

// Evaluates the box once and then compares its six bounds without stopping at the first miss, so
// one run names each bound that is off. Being a macro, it reports the line of the test that used
// it.
#define EXPECT_BOX(box, x0, x1, y0, y1, z0, z1)         \
    do {                                                \
        const TBox b__ = (box);                         \
        EXPECT_NEAR(b__.min.x, (x0), 1e-6) << "min x";  \
        EXPECT_NEAR(b__.max.x, (x1), 1e-6) << "max x";  \
        EXPECT_NEAR(b__.min.y, (y0), 1e-6) << "min y";  \
        EXPECT_NEAR(b__.max.y, (y1), 1e-6) << "max y";  \
        EXPECT_NEAR(b__.min.z, (z0), 1e-6) << "min z";  \
        EXPECT_NEAR(b__.max.z, (z1), 1e-6) << "max z";  \
    } while (0)

// Makes the name of a case part of the test's name. It works for any case type with a name field;
// within one suite the names must differ and consist of letters and digits, as GoogleTest demands.
template <class C>
std::string CaseName(const ::testing::TestParamInfo<C>& i) {
    return i.param.name;
}

// ---- the member in 3D ----

struct Member3DCase {
    const char* name;
    TChannelPosition cp;
    // These two flags go to the builder as arguments and are not derived from the position. That
    // allows a side rib without a slab, as in ShallowSideRibWithoutSlab.
    bool edges, downstandSlab, sideSlab;
};

class Member3DTest : public ::testing::TestWithParam<Member3DCase> {};

TEST_P(Member3DTest, EdgesFacesAndSlabsWithinTheBreakAmplitude) {
    const Member3DCase& c = GetParam();
    TDirectPosition pos(c.cp, c.edges);
    // With each random tenth fixed at 9 the break lines become predictable: an inner point lies
    // 0.9 x 40 = 36 mm off the edge. Real random values would allow no exact bounds.
    TFixedTenths nine({9});
    TSimpleAnbauteil b(nine);
    TAnbauteilScene s;
    b.BuildBeton3D(TPositionGrafik(*pos.p), pos.rail, kArea, c.downstandSlab, c.sideSlab, s.Adders());
    const TArea& A = kArea;
    const bool slab = c.downstandSlab || c.sideSlab;

    // Slab, the four edge faces (known apart by sort order), the member's faces.
    std::vector<int32_t> expected = {22, 25, 23, 24, 20};
    // The slab is opened before the member in 3D. The plan and the side open it after the member,
    // so the expected order there is the reverse.
    if (slab) expected.insert(expected.begin(), 21);
    EXPECT_EQ(s.SortOrders(), expected);
    const std::map<int32_t, std::string> names{{21, "BetonRippe"},    {22, "BetonkanteC11"},
                                               {23, "BetonkanteC12"}, {24, "BetonkanteC21"},
                                               {25, "BetonkanteC22"}, {20, "Beton1"}};
    // An order missing from the map makes at() throw, so an unexpected construction fails the test
    // here as well.
    for (const auto& [name, so] : s.opened) EXPECT_EQ(name, names.at(so)) << so;

    // A given edge is straight, a missing one breaks off up to 36 mm outside; a side rib's face
    // ends straight at the slab, 120 below the area's upper side.
    const double jag = c.edges ? 0 : kJag;
    // With a side slab the rib's face stops at 150 - 120 = 30, where the slab begins.
    const double top = c.sideSlab ? A.oben - 120 : A.oben;
    // The upper edge of a side rib stays straight even when the edge is missing and even when no
    // slab is drawn, so the position decides here and not the slab flag.
    const double jagTop = c.edges || c.cp == cpRippeSeitlich ? 0 : kJag;
    // The lower end of the edge faces. A downstand slab fills z -200 to -80, so the faces stop at
    // 120 - 200 = -80; otherwise they go down to the back at -200.
    const double zb = c.downstandSlab ? 120 - kT : -kT;

    const std::vector<const TPolyRec*> member = s.PolysIn(20);
    ASSERT_EQ(member.size(), c.downstandSlab ? 2u : 3u) << "a downstand slab covers the back face";
    // Steps through the member's polylines in drawing order: the back face if there is one, then
    // the front face, then the recess. The same checks thus fit lists of two and of three.
    size_t k = 0;
    if (!c.downstandSlab) {
        const TPolyRec& back = *member[k++];
        EXPECT_EQ(back.col, 7);
        EXPECT_EQ(back.entity->QZFlag(), 1);
        EXPECT_EQ(back.entity->PrivateBrush(), "Beton");
        EXPECT_DOUBLE_EQ(back.thickness, 0);
        EXPECT_BOX(back.Box(), A.links - jag, A.rechts + jag, A.unten - jag, top + jagTop, -kT, -kT);
    }
    const TPolyRec& front = *member[k++];
    EXPECT_EQ(front.col, 3);
    EXPECT_EQ(front.entity->QZFlag(), 2);
    EXPECT_EQ(front.entity->PrivateBrush(), "Beton");
    // For a slab without edges this expects x from -786 to 836 and y from -136 to 186, which is
    // the area widened by 36 on all four sides.
    EXPECT_BOX(front.Box(), A.links - jag, A.rechts + jag, A.unten - jag, top + jagTop, 0, 0);
    // The front face runs round the channel's slot from the corner at C2,1 / C1,2 and back.
    ASSERT_GE(front.world.size(), 7u);
    const std::vector<TPoint3D> tail(front.world.end() - 7, front.world.end());
    // The corner and the point (-500, 20) both come twice. The path enters the slot and leaves it
    // along the same line, so a single closed outline can carry the hole.
    const TPoint3D slot[7] = {{A.links, top, 0}, {-500, 20, 0}, {500, 20, 0}, {500, -20, 0},
                              {-500, -20, 0},    {-500, 20, 0}, {A.links, top, 0}};
    for (int i = 0; i < 7; ++i) EXPECT_POINT(tail[i], slot[i].x, slot[i].y, slot[i].z, 1e-9);
    const TPolyRec& recess = *member[k++];
    EXPECT_EQ(recess.entity->QZFlag(), 5);
    // The recess is a flat outline in the surface, and its depth is only in the thickness: -25
    // reaches from z 0 to the back of the profile. Its box therefore has no height.
    EXPECT_DOUBLE_EQ(recess.thickness, -kH);
    EXPECT_BOX(recess.Box(), -500, 500, -20, 20, 0, 0);

    // One face per segment of each edge, from the back (or the slab's underside) to the surface.
    const int segC1 = c.edges ? 1 : Segments(A.rechts - A.links);
    // Uses the shortened upper side, so beside a side slab the length is 30 + 100 = 130 and not
    // 250.
    const int segC2 = c.edges ? 1 : Segments(top - A.unten);
    EXPECT_EQ(s.solids[22].size(), static_cast<size_t>(segC1));
    // The face at C1,2 is split only where its edge really breaks. On a side rib it is straight
    // and stays one piece, although the opposite edge has 20.
    EXPECT_EQ(s.solids[23].size(), static_cast<size_t>(jagTop > 0 ? segC1 : 1));
    EXPECT_EQ(s.solids[24].size(), static_cast<size_t>(segC2));
    EXPECT_EQ(s.solids[25].size(), static_cast<size_t>(segC2));
    for (int32_t so : {22, 23, 24, 25}) {
        for (TSolid_* f : s.solids[so]) EXPECT_EQ(f->PrivateBrush(), "Betonkante");
        const TBox box = s.SolidBox(so);
        EXPECT_NEAR(box.min.z, zb, 1e-6) << so;
        EXPECT_NEAR(box.max.z, 0, 1e-6) << so;
    }
    // The upper bound is the area's own edge: the break line starts and ends there and swings
    // outwards in between. If it moved as a whole, the maximum would shift as well.
    EXPECT_BOX(s.SolidBox(22), A.links, A.rechts, A.unten - jag, A.unten, zb, 0);

    const std::vector<const TPolyRec*> slabs = s.PolysIn(21);
    ASSERT_EQ(slabs.size(), slab ? 2u : 0u);
    if (c.downstandSlab) {
        // Above the rib, 120 thick, running 500 past the rib's sides before it breaks off.
        EXPECT_EQ(slabs[0]->entity->QZFlag(), 4);
        EXPECT_EQ(slabs[0]->entity->PrivateBrush(), "Betonkante");
        EXPECT_DOUBLE_EQ(slabs[0]->thickness, -120);
        EXPECT_EQ(slabs[1]->entity->QZFlag(), 3);
        EXPECT_EQ(slabs[1]->entity->PrivateBrush(), "Beton");
        EXPECT_DOUBLE_EQ(slabs[1]->thickness, 0);
        // Both outlines lie at z -80, and the thickness of -120 carries the first one to the back
        // at -200. Across the channel they run from -100 - 500 - 36 = -636 to 150 + 500 + 36 =
        // 686. The slab breaks off there in any case, so kJag is used and not jag, which depends
        // on the rib's edges.
        for (const TPolyRec* p : slabs)
            EXPECT_BOX(p->Box(), A.links - jag, A.rechts + jag, A.unten - 500 - kJag, A.oben + 500 + kJag,
                       120 - kT, 120 - kT);
    }
    if (c.sideSlab) {
        // Beside the rib, in the plane of its upper side, 120 thick towards the rib.
        EXPECT_EQ(slabs[0]->entity->QZFlag(), 4);
        EXPECT_EQ(slabs[1]->entity->QZFlag(), 2);
        EXPECT_EQ(slabs[1]->entity->PrivateBrush(), "Beton");
        // Here the outline lies in the plane y 150 and the thickness of -120 takes it down to y
        // 30, where the rib's face ends. In z the expected bounds are -700 and 536, so the 36 mm
        // of the break show at the front end only.
        for (const TPolyRec* p : slabs) {
            EXPECT_POINT(p->extrusion, 0, 1, 0, 0);
            EXPECT_DOUBLE_EQ(p->thickness, -120);
            EXPECT_BOX(p->Box(), A.links - jag, A.rechts + jag, A.oben, A.oben, -kT - 500, 500 + kJag);
        }
    }
}

// Each position with given and with missing edges needs its own expectation only through the
// flags. The last case separates the two reasons for a straight upper edge: the position is a side
// rib, but no slab is drawn.
INSTANTIATE_TEST_SUITE_P(
    Positions, Member3DTest,
    ::testing::Values(Member3DCase{"SlabAllEdges", cpDecke, true, false, false},
                      Member3DCase{"SlabNoEdges", cpDecke, false, false, false},
                      Member3DCase{"WallNoEdges", cpWand, false, false, false},
                      Member3DCase{"FloorAllEdges", cpBoden, true, false, false},
                      Member3DCase{"DownstandRibAllEdges", cpRippeUnten, true, true, false},
                      Member3DCase{"DownstandRibNoEdges", cpRippeUnten, false, true, false},
                      Member3DCase{"SideRibAllEdges", cpRippeSeitlich, true, false, true},
                      Member3DCase{"SideRibNoEdges", cpRippeSeitlich, false, false, true},
                      Member3DCase{"ShallowSideRibWithoutSlab", cpRippeSeitlich, false, false, false}),
    CaseName<Member3DCase>);

// The counterpart with tenths of 0: the break lines keep their points but no offset, 0.0 x 40 = 0,
// so a member without edges has just the bounds of the area. This shows that the 36 mm elsewhere
// come from the tenths alone.
TEST(Member3DTest, ZeroTenthsDrawMissingEdgesOnTheArea) {
    TDirectPosition pos(cpDecke, false);
    TFixedTenths zero({0});
    TSimpleAnbauteil b(zero);
    TAnbauteilScene s;
    b.BuildBeton3D(TPositionGrafik(*pos.p), pos.rail, kArea, false, false, s.Adders());
    const TArea& A = kArea;
    EXPECT_BOX(s.PolysIn(20)[1]->Box(), A.links, A.rechts, A.unten, A.oben, 0, 0);
}

// ---- the plan ----

struct PlanCase {
    const char* name;
    TChannelPosition cp;
    bool edges, downstandSlab, sideSlab;
};

// The plan needs no rail, since the builder's call takes only position, area and slab flags. The
// channel itself is not part of what is checked here.
class PlanTest : public ::testing::TestWithParam<PlanCase> {};

TEST_P(PlanTest, SectionOrWallFaceAndSlabs) {
    const PlanCase& c = GetParam();
    TDirectPosition pos(c.cp, c.edges);
    TFixedTenths nine({9});
    TSimpleAnbauteil b(nine);
    TAnbauteilScene s;
    const TPositionGrafik pg(*pos.p);
    b.BuildBetonOben(pg, kArea, c.downstandSlab, c.sideSlab, s.Adders());
    const TArea& A = kArea;
    const double jag = c.edges ? 0 : kJag;
    const bool slab = c.downstandSlab || c.sideSlab;
    // The member is opened first and the slab after it, unlike in 3D.
    EXPECT_EQ(s.SortOrders(), slab ? (std::vector<int32_t>{20, 21}) : (std::vector<int32_t>{20}));
    const std::vector<const TPolyRec*> member = s.PolysIn(20);
    ASSERT_EQ(member.size(), 1u);
    const TPolyRec& m = *member[0];
    EXPECT_EQ(m.entity->QZFlag(), 7);
    if (c.cp == cpWand) {
        // The wall's face: its break lines along the channel turn inwards.
        EXPECT_EQ(m.col, 7);
        EXPECT_EQ(m.entity->PrivateBrush(), "Beton");
        // Only the ends at the left and right extend past the area. Across the channel the bounds
        // stay at -100 and 150, with or without edges, because those break lines turn towards the
        // channel.
        EXPECT_BOX(m.Box(), A.links - jag, A.rechts + jag, A.unten, A.oben, 0, 0);
        if (!c.edges) {
            // The bounds alone could not tell an inward break from a straight edge, so a point at
            // -100 + 36 = -64 is looked for.
            const bool inside = std::any_of(m.world.begin(), m.world.end(),
                                            [&](const TPoint3D& p) { return std::fabs(p.y - (A.unten + kJag)) < 1e-9; });
            EXPECT_TRUE(inside);
        }
        // A wall is seen from the front in the plan, so the section checks that follow do not
        // apply to it.
        return;
    }
    // The section across the channel, extruded from C1,1 over the member's width.
    const double zb = c.downstandSlab ? 120 - kT : -kT;
    EXPECT_EQ(m.col, 3);
    EXPECT_EQ(m.entity->PrivateBrush(), "Betonkante");
    EXPECT_POINT(m.extrusion, 0, 1, 0, 0);
    EXPECT_DOUBLE_EQ(m.thickness, pg.BetonC11() + pg.BetonC12());
    // The section is a flat outline at y -100. Its box therefore has no depth in y, and the
    // member's width appears only in the thickness checked above.
    EXPECT_BOX(m.Box(), A.links - jag, A.rechts + jag, A.unten, A.unten, zb, 0);

    const std::vector<const TPolyRec*> slabs = s.PolysIn(21);
    ASSERT_EQ(slabs.size(), (c.downstandSlab ? 1u : 0u) + (c.sideSlab ? 1u : 0u));
    if (c.sideSlab) {
        const TPolyRec& p = *slabs[0];
        EXPECT_EQ(p.entity->QZFlag(), 5);
        EXPECT_EQ(p.entity->PrivateBrush(), "Beton");
        EXPECT_DOUBLE_EQ(p.thickness, -120);
        // In the plan the side slab breaks off at both ends, from -200 - 500 - 36 = -736 to 536,
        // while the 3D view expects -700 at the back.
        EXPECT_BOX(p.Box(), A.links - jag, A.rechts + jag, A.oben, A.oben, -kT - 500 - kJag, 500 + kJag);
    }
    if (c.downstandSlab) {
        const TPolyRec& p = *slabs.back();
        EXPECT_EQ(p.entity->QZFlag(), 7);
        EXPECT_EQ(p.entity->PrivateBrush(), "Betonkante");
        // The rib's width plus 500 on either side, the same overhang the slab has in 3D.
        EXPECT_DOUBLE_EQ(p.thickness, pg.BetonC11() + pg.BetonC12() + 1000);
        EXPECT_BOX(p.Box(), A.links - jag, A.rechts + jag, A.unten, A.unten, -kT, 120 - kT);
    }
}

INSTANTIATE_TEST_SUITE_P(Positions, PlanTest,
                         ::testing::Values(PlanCase{"WallAllEdges", cpWand, true, false, false},
                                           PlanCase{"WallNoEdges", cpWand, false, false, false},
                                           PlanCase{"SlabAllEdges", cpDecke, true, false, false},
                                           PlanCase{"FloorNoEdges", cpBoden, false, false, false},
                                           PlanCase{"DownstandRibAllEdges", cpRippeUnten, true, true, false},
                                           PlanCase{"DownstandRibNoEdges", cpRippeUnten, false, true, false},
                                           PlanCase{"SideRibNoEdges", cpRippeSeitlich, false, false, true}),
                         CaseName<PlanCase>);

// ---- the side ----

struct SideCase {
    const char* name;
    TChannelPosition cp;
    bool edges, downstandSlab, sideSlab;
};

// The side looks along the channel, so the section lies in the plane x -750 and the breaks show in
// y, whereas the plan shows them in x.
class SideTest : public ::testing::TestWithParam<SideCase> {};

TEST_P(SideTest, SectionAlongTheChannelAndSlab) {
    const SideCase& c = GetParam();
    TDirectPosition pos(c.cp, c.edges);
    TFixedTenths nine({9});
    TSimpleAnbauteil b(nine);
    TAnbauteilScene s;
    const TPositionGrafik pg(*pos.p);
    b.BuildBetonSeite(pg, kArea, c.downstandSlab, c.sideSlab, s.Adders());
    const TArea& A = kArea;
    const double jag = c.edges ? 0 : kJag;
    const bool slab = c.downstandSlab || c.sideSlab;
    EXPECT_EQ(s.SortOrders(), slab ? (std::vector<int32_t>{20, 21}) : (std::vector<int32_t>{20}));
    // The thickness has to cover the whole length: the area's 1550 mm are 250 to the left edge,
    // 1000 of channel and 300 to the right edge.
    const double length = pg.BetonC21() + pg.BetonC22() + 1000;
    const double zb = c.downstandSlab ? 120 - kT : -kT;
    const double top = c.sideSlab ? A.oben - 120 : A.oben;
    ASSERT_EQ(s.PolysIn(20).size(), 1u);
    const TPolyRec& m = *s.PolysIn(20)[0];
    EXPECT_EQ(m.col, 3);
    EXPECT_EQ(m.entity->QZFlag(), 7);
    EXPECT_EQ(m.entity->PrivateBrush(), "Betonkante");
    EXPECT_POINT(m.extrusion, 1, 0, 0, 0);
    EXPECT_DOUBLE_EQ(m.thickness, length);
    // Here the rib's upper end may break too. For a side rib without edges it reaches 30 + 36 =
    // 66, within the slab's range from 30 to 150; in 3D the same end is expected to be straight.
    EXPECT_BOX(m.Box(), A.links, A.links, A.unten - jag, top + jag, zb, 0);
    ASSERT_EQ(s.PolysIn(21).size(), slab ? 1u : 0u);
    if (!slab) return;
    const TPolyRec& p = *s.PolysIn(21)[0];
    EXPECT_DOUBLE_EQ(p.thickness, length);
    EXPECT_EQ(p.entity->PrivateBrush(), "Betonkante");
    // The downstand slab keeps straight ends in this view, from -600 to 650, even though it breaks
    // off in 3D. The side slab does break, from -736 to 536.
    if (c.downstandSlab)
        EXPECT_BOX(p.Box(), A.links, A.links, A.unten - 500, A.oben + 500, -kT, 120 - kT);
    else
        EXPECT_BOX(p.Box(), A.links, A.links, A.oben - 120, A.oben, -kT - 500 - kJag, 500 + kJag);
}

INSTANTIATE_TEST_SUITE_P(Positions, SideTest,
                         ::testing::Values(SideCase{"SlabAllEdges", cpDecke, true, false, false},
                                           SideCase{"WallNoEdges", cpWand, false, false, false},
                                           SideCase{"DownstandRibAllEdges", cpRippeUnten, true, true, false},
                                           SideCase{"SideRibAllEdges", cpRippeSeitlich, true, false, true},
                                           SideCase{"SideRibNoEdges", cpRippeSeitlich, false, false, true}),
                         CaseName<SideCase>);

// ---- plates ----

TEST(PlateTest, OneTexturedPlateAndOneOutlinePerLoadAtTheStandOffGap) {
    for (const bool standOff : {false, true}) {
        SCOPED_TRACE(standOff ? "stand-off 10" : "flush");
        TDirectPosition pos(cpDecke);
        if (standOff) pos.StandOff(10);
        // The underside of the plate: on the concrete when flush, at the gap when it stands off.
        const double zA = standOff ? 10 : 0;
        TSimpleAnbauteil b;
        TAnbauteilScene s;
        b.BuildAnbauteil(TPositionGrafik(*pos.p), pos.rail, {-100, 250}, s.Adders());
        ASSERT_EQ(s.polys.size(), 4u);
        // Plate and outline alternate, so load i owns the entries 2i and 2i + 1.
        for (int i = 0; i < 2; ++i) {
            const double x = i == 0 ? -100 : 250;
            const TPolyRec& plate = s.polys[2 * i];
            const TPolyRec& outline = s.polys[2 * i + 1];
            EXPECT_EQ(plate.col, 3);
            EXPECT_EQ(plate.entity->QZFlag(), 7);
            EXPECT_EQ(plate.entity->PrivateBrush(), "Anbauteil");
            // The outline is kept just outside the plate, so the two never share a surface. The
            // plate ends at 14.95, while the outline starts at -0.05 and ends at -0.05 + 15.1 =
            // 15.05; sideways it stands 0.05 out as well.
            EXPECT_NEAR(plate.thickness, 15 - 0.05, 1e-12);
            // The plate is a square as wide as the profile, 40 mm, centred on the load.
            EXPECT_BOX(plate.Box(), x - 20, x + 20, -20, 20, zA, zA);
            EXPECT_EQ(outline.col, 7);
            EXPECT_EQ(outline.entity->QZFlag(), 0);
            EXPECT_EQ(outline.entity->PrivateBrush(), "");
            EXPECT_NEAR(outline.thickness, 15.1, 1e-12);
            EXPECT_BOX(outline.Box(), x - 20.05, x + 20.05, -20.05, 20.05, zA - 0.05, zA - 0.05);
        }
    }
    TDirectPosition pos(cpWand);
    TSimpleAnbauteil b;
    TAnbauteilScene s;
    b.BuildAnbauteil(TPositionGrafik(*pos.p), pos.rail, {}, s.Adders());
    EXPECT_TRUE(s.polys.empty()) << "no load, no plate";
}

// ---- arrows and tolerance markers ----

struct TLoadsPosition : TDirectPosition {
    // Stand-off is switched on only for a gap above 0, so the default leaves the plate flush. The
    // loads are taken as design values, which is why the helpers below set the design fields.
    explicit TLoadsPosition(double tA, double gap = 0) : TDirectPosition(cpDecke) {
        G().SetAnbauteildicke(tA);
        if (gap > 0) StandOff(gap);
        p->Loads().SetBemessungslasten(true);
    }
    // The load type is set before the list is fetched, because the type decides which list
    // LoadList() returns. The reference belongs to the position and must not outlive it.
    TLoad& Single(double N, double V, double Vx) {
        p->Loads().SetLoadType(ltSingle);
        TLoad* l = p->Loads().LoadList()->GetLoad(0);
        l->SetNdesign(N);
        l->SetVydesign(V);
        l->SetVxdesign(Vx);
        return *l;
    }
    // Places loads at distances from the left end of the channel, so 200 and 600 become x -300 and
    // 100 about its middle. The cast yields a list only after the type has been switched. Loads
    // are added until there are enough; surplus ones would not be removed.
    TLoadNonRegular& Irregular(const std::vector<double>& xs) {
        p->Loads().SetLoadType(ltnonregular);
        auto* list = dynamic_cast<TLoadNonRegular*>(p->Loads().LoadList());
        while (list->Count() < static_cast<int>(xs.size())) list->NewLoad();
        for (size_t i = 0; i < xs.size(); ++i) {
            list->GetLoad(static_cast<int>(i))->Setx(xs[i]);
            list->GetLoad(static_cast<int>(i))->SetNdesign(5);
        }
        return *list;
    }
};

TEST(LoadArrowTest, ASingleLoadGetsThreeArrowsAndBothMarkersToTheUsableEnds) {
    TLoadsPosition pos(15);
    pos.Single(10, 5, 0);
    TSimpleAnbauteil b;
    TAnbauteilScene s;
    b.BuildLasten(TPositionGrafik(*pos.p), pos.rail, {0}, s.Adders());
    // A construction is opened for the longitudinal shear even though its force is 0 and it gets
    // no arrow. The markers follow the arrows of their own direction: tension first, then shear.
    EXPECT_EQ(s.opened, (std::vector<std::pair<std::string, int32_t>>{{"LastenZug_0", 20000},
                                                                       {"LastenZug_Toleranz", 13},
                                                                       {"LastenQuer_0", 20000},
                                                                       {"LastenQuerX_0", 20000},
                                                                       {"LastenQuer_Toleranz", 13}}));
    // The largest force (10 kN) is 300 long; a zero force has no arrow. The shear arrows stand 30
    // above the concrete although the plate is only 15 thick.
    ASSERT_EQ(s.arrows.size(), 2u);
    // The tension arrow starts 30 above the plate: 15 + 30 = 45.
    EXPECT_POINT(s.arrows[0].p, 0, 0, 45, 0);
    EXPECT_POINT(s.arrows[0].d, 0, 0, 1, 0);
    EXPECT_EQ(s.arrows[0].length, 300);
    EXPECT_EQ(s.arrows[0].col, 20);
    EXPECT_POINT(s.arrows[1].p, 0, -30, 30, 0);
    EXPECT_POINT(s.arrows[1].d, 0, -1, 0, 0);
    // Lengths are in proportion to the largest force: 5 kN of 10 kN give half of 300.
    EXPECT_EQ(s.arrows[1].length, 150);
    EXPECT_EQ(s.arrows[1].col, 150);
    // From the load to each end of the channel less its 25 mm overhang.
    ASSERT_EQ(s.tolerances.size(), 4u);
    const TToleranceRec& t0 = s.tolerances[0];
    EXPECT_EQ(t0.sortOrder, 13);
    // The marker sits 50 further along the arrow's direction than the arrow's start: 45 + 50 = 95
    // for tension, and -30 - 50 = -80 for shear.
    EXPECT_POINT(t0.p1, 0, 0, 95, 0);
    EXPECT_POINT(t0.p2, -475, 0, 95, 0);
    // The scene's Hilfslinie multiplies by 15, so (0, 0, 15) shows that the builder used the
    // view's answer and did not pass its own direction (0, 0, 1) through.
    EXPECT_POINT(t0.aux, 0, 0, 15, 0);
    EXPECT_EQ(t0.col, 20);
    EXPECT_POINT(s.tolerances[1].p2, 475, 0, 95, 0);
    EXPECT_POINT(s.tolerances[2].p1, 0, -80, 30, 0);
    EXPECT_POINT(s.tolerances[2].p2, -475, -80, 30, 0);
    EXPECT_POINT(s.tolerances[2].aux, 0, 15, 0, 0);
    EXPECT_EQ(s.tolerances[2].col, 150);
    EXPECT_POINT(s.tolerances[3].p2, 475, -80, 30, 0);
}

// A load of 0.00 kN acts in no direction: no arrow, whatever the other forces; a small load still
// shows at the shortest length, 100.
struct ZeroLoadCase {
    const char* name;
    double N, V, Vx;
    std::vector<int> colours;  // of the arrows drawn, in order: N 20, V 150, Vx 94
};
// The colours identify the arrows, so their list shows which forces were drawn and in what order,
// without depending on lengths.
class ZeroLoadArrowTest : public ::testing::TestWithParam<ZeroLoadCase> {};
TEST_P(ZeroLoadArrowTest, DrawsAnArrowOnlyForForcesThatAreNotZero) {
    const ZeroLoadCase& c = GetParam();
    TLoadsPosition pos(15);
    pos.Single(c.N, c.V, c.Vx);
    TSimpleAnbauteil b;
    TAnbauteilScene s;
    b.BuildLasten(TPositionGrafik(*pos.p), pos.rail, {0}, s.Adders());
    std::vector<int> colours;
    for (const TArrowRec& a : s.arrows) {
        colours.push_back(a.col);
        EXPECT_GE(std::abs(a.length), 100);
    }
    EXPECT_EQ(colours, c.colours);
}
// In the last case the tension is 0.01 beside a shear of 3. In proportion its arrow would be 300 x
// 0.01 / 3 = 1 long, so the minimum of 100 takes over, whereas an exact 0 draws nothing.
INSTANTIATE_TEST_SUITE_P(Loads, ZeroLoadArrowTest,
                         ::testing::Values(ZeroLoadCase{"AllZero", 0, 0, 0, {}},
                                           ZeroLoadCase{"TensionOnly", 4, 0, 0, {20}},
                                           ZeroLoadCase{"ShearOnly", 0, -2, 0, {150}},
                                           ZeroLoadCase{"TinyTensionShows", 0.01, 0, 3, {20, 94}}),
                         CaseName<ZeroLoadCase>);

struct ShearHeightCase {
    const char* name;
    // The expected height is the larger of 30 and plate plus gap: 10 + 0 is raised to 30, 20 + 10
    // just meets it, and 20 + 15 = 35 is taken as it is.
    double tA, gap, zQ;
};
class ShearHeightTest : public ::testing::TestWithParam<ShearHeightCase> {};
TEST_P(ShearHeightTest, ShearArrowsOnTopOfTheAttachmentButAtLeast30Up) {
    const ShearHeightCase& c = GetParam();
    TLoadsPosition pos(c.tA, c.gap);
    pos.Single(1, 1, 1);
    TSimpleAnbauteil b;
    TAnbauteilScene s;
    b.BuildLasten(TPositionGrafik(*pos.p), pos.rail, {0}, s.Adders());
    ASSERT_EQ(s.arrows.size(), 3u);
    // The tension arrow has no such minimum: it always stands 30 above the plate, for example at
    // 10 + 0 + 30 = 40 in the thin case.
    EXPECT_DOUBLE_EQ(s.arrows[0].p.z, c.tA + c.gap + 30);
    EXPECT_DOUBLE_EQ(s.arrows[1].p.z, c.zQ);
    EXPECT_DOUBLE_EQ(s.arrows[2].p.z, c.zQ);
}
INSTANTIATE_TEST_SUITE_P(Heights, ShearHeightTest,
                         ::testing::Values(ShearHeightCase{"Thin", 10, 0, 30},
                                           ShearHeightCase{"Exactly30", 20, 10, 30},
                                           ShearHeightCase{"StandOffAbove30", 20, 15, 35}),
                         CaseName<ShearHeightCase>);

struct ShiftCase {
    const char* name;
    bool shift;
    double tolerance;
    std::vector<std::pair<double, double>> markers;  // from, to along the channel
};
// The markers point outwards: the left load's to the left and the right load's to the right.
// Without a shift range they reach the usable ends, with one they stop at the tolerance.
class ShiftRangeTest : public ::testing::TestWithParam<ShiftCase> {};
TEST_P(ShiftRangeTest, IrregularLoadsMarkTheirShiftRangeWithinTheUsableChannel) {
    const ShiftCase& c = GetParam();
    TLoadsPosition pos(15);
    pos.Irregular({200, 600}).SetToleranz(c.tolerance);
    pos.p->Loads().SetVerschiebebereich(c.shift);
    TSimpleAnbauteil b;
    TAnbauteilScene s;
    const TPositionGrafik pg(*pos.p);
    b.BuildLasten(pg, pos.rail, pg.GetLastPositionen(), s.Adders());
    // The same set comes twice, first for tension and then for shear, although the loads here were
    // given only a tension force. The second half is therefore read at an offset of the set's
    // size.
    ASSERT_EQ(s.tolerances.size(), 2 * c.markers.size());
    for (size_t i = 0; i < c.markers.size(); ++i) {
        EXPECT_DOUBLE_EQ(s.tolerances[i].p1.x, c.markers[i].first);
        EXPECT_DOUBLE_EQ(s.tolerances[i].p2.x, c.markers[i].second);
        EXPECT_DOUBLE_EQ(s.tolerances[c.markers.size() + i].p2.x, c.markers[i].second);
    }
}
// Traced for the loads at -300 and 100: a tolerance of 50 gives -350 and 150. A tolerance of 400
// would give -700 and 500, which lie beyond the channel's usable ends and are cut back to -475 and
// 475.
INSTANTIATE_TEST_SUITE_P(
    Ranges, ShiftRangeTest,
    ::testing::Values(ShiftCase{"NoShiftRange", false, 50, {{-300, -475}, {100, 475}}},
                      ShiftCase{"Tolerance50", true, 50, {{-300, -350}, {100, 150}}},
                      ShiftCase{"ToleranceBeyondTheEnds", true, 400, {{-300, -475}, {100, 475}}},
                      // Without tolerance the range ends at the loads: no marker.
                      ShiftCase{"ToleranceZero", true, 0, {}}),
    CaseName<ShiftCase>);

// Not even an empty construction may be opened, which distinguishes this from a load of 0, where
// the constructions exist without arrows.
TEST(LoadArrowTest, WithoutLoadsNothingIsDrawnOrOpened) {
    TLoadsPosition pos(15);
    TSimpleAnbauteil b;
    TAnbauteilScene s;
    b.BuildLasten(TPositionGrafik(*pos.p), pos.rail, {}, s.Adders());
    EXPECT_TRUE(s.opened.empty());
    EXPECT_TRUE(s.arrows.empty());
    EXPECT_TRUE(s.tolerances.empty());
}

// ---- attachment chains ----

enum class TAnbauteilView { Top, Side, ThreeD };

struct ChainCase {
    const char* name;
    TAnbauteilView view;
    TChannelPosition cp;
    bool standOff;
    std::vector<TAnbauteilChainRec> expected;  // name, sort order, P1, P2, direction, flag
};

class AttachmentChainTest : public ::testing::TestWithParam<ChainCase> {};

// Keeps the three calls alike, so a difference between views comes from the builder and not from
// the arguments. The position's values are read afresh on each call, so changes made to pos
// beforehand take effect.
void BuildChains(TSimpleAnbauteil& b, TAnbauteilView view, TDirectPosition& pos, TAnbauteilScene& s, TShowMassketten show,
                 const TGenericDoubleList& loads) {
    const TPositionGrafik pg(*pos.p);
    switch (view) {
        case TAnbauteilView::Top:
            b.BuildMassketten2dOben({pg, pos.rail, show, loads, false, kArea, 0, false, s.Adders()});
            break;
        case TAnbauteilView::Side:
            b.BuildMassketten2dSeite({pg, pos.rail, show, loads, false, kArea, 0, false, s.Adders()});
            break;
        case TAnbauteilView::ThreeD:
            b.BuildMassketten3d({pg, pos.rail, show, loads, false, kArea, 0, false, s.Adders()});
            break;
    }
}

TEST_P(AttachmentChainTest, PointsDirectionsAndAttachments) {
    const ChainCase& c = GetParam();
    TDirectPosition pos(c.cp);
    if (c.standOff) pos.StandOff(10);
    TSimpleAnbauteil b;
    TAnbauteilScene s;
    // Only the channel chains: the concrete ones are the base's.
    BuildChains(b, c.view, pos, s, {smSchiene}, {-100, 50});
    // Compares the number first, as the loop below indexes the recorded chains. An empty
    // expectation, as for the wall's plan, then checks that no chain was made.
    ASSERT_EQ(s.chains.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const TAnbauteilChainRec& e = c.expected[i];
        const TAnbauteilChainRec& a = s.chains[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(a.name, e.name);
        EXPECT_EQ(a.sortOrder, e.sortOrder);
        EXPECT_POINT(a.p1, e.p1.x, e.p1.y, e.p1.z, 1e-9);
        EXPECT_POINT(a.p2, e.p2.x, e.p2.y, e.p2.z, 1e-9);
        EXPECT_POINT(a.dir, e.dir.x, e.dir.y, e.dir.z, 0);
        EXPECT_EQ(a.anchor, amMiddle);
        EXPECT_EQ(a.off1, 150);
        EXPECT_EQ(a.off2, 150);
        EXPECT_EQ(a.flag71, e.flag71);
        // The expected text follows from the name and not from the row: the gap of 10 or the plate
        // of 15 set above. Rec therefore leaves the text empty.
        EXPECT_EQ(a.text, e.name == std::string("Massketten_Schiene_Abstand") ? "10 mm" : "15 mm");
    }
}

const char* const kDicke = "Massketten_Schiene_Anbauteildicke";
const char* const kAbstand = "Massketten_Schiene_Abstand";
// The sort order is picked by comparing pointers and not letters, so pass kDicke or kAbstand
// themselves. An equal string from elsewhere could be given 103 instead of 102.
TAnbauteilChainRec Rec(const char* name, TPoint3D p1, TPoint3D p2, TPoint3D dir, int flag) {
    return {name, name == kDicke ? 102 : 103, p1, p2, dir, amMiddle, 150, 150, "", flag};
}

// Plan chains stand at the last load (x 50), 500 beyond C1,1 (y -600); side chains 500 beyond
// the area (x 1300); 3D chains at the first load (x -100). Plate from z 10 to 25.
INSTANTIATE_TEST_SUITE_P(
    Views, AttachmentChainTest,
    ::testing::Values(
        ChainCase{"TopSlab",
                  TAnbauteilView::Top,
                  cpDecke,
                  true,
                  {Rec(kDicke, {50, -600, 10}, {50, -600, 25}, {-1, 0, 0}, 1),
                   Rec(kAbstand, {50, -600, 0}, {50, -600, 10}, {1, 0, 0}, 3)}},
        ChainCase{"TopFloor",
                  TAnbauteilView::Top,
                  cpBoden,
                  true,
                  {Rec(kDicke, {50, -600, 10}, {50, -600, 25}, {-1, 0, 0}, 9),
                   Rec(kAbstand, {50, -600, 0}, {50, -600, 10}, {1, 0, 0}, 7)}},
        ChainCase{"TopSideRibFlush",
                  TAnbauteilView::Top,
                  cpRippeSeitlich,
                  false,
                  {Rec(kDicke, {50, -600, 0}, {50, -600, 15}, {-1, 0, 0}, 1)}},
        ChainCase{"TopWallHasNone", TAnbauteilView::Top, cpWand, true, {}},
        ChainCase{"SideDownstandRib",
                  TAnbauteilView::Side,
                  cpRippeUnten,
                  true,
                  {Rec(kDicke, {1300, 0, 10}, {1300, 0, 25}, {0, -1, 0}, 1),
                   Rec(kAbstand, {1300, 0, 0}, {1300, 0, 10}, {0, 1, 0}, 3)}},
        ChainCase{"SideWall",
                  TAnbauteilView::Side,
                  cpWand,
                  true,
                  {Rec(kDicke, {1300, 0, 10}, {1300, 0, 25}, {0, -1, 0}, 5),
                   Rec(kAbstand, {1300, 0, 0}, {1300, 0, 10}, {0, 1, 0}, 5)}},
        ChainCase{"SideFloor",
                  TAnbauteilView::Side,
                  cpBoden,
                  true,
                  {Rec(kDicke, {1300, 0, 10}, {1300, 0, 25}, {0, -1, 0}, 9),
                   Rec(kAbstand, {1300, 0, 0}, {1300, 0, 10}, {0, 1, 0}, 7)}},
        ChainCase{"SideSideRib",
                  TAnbauteilView::Side,
                  cpRippeSeitlich,
                  true,
                  {Rec(kDicke, {1300, 0, 10}, {1300, 0, 25}, {0, -1, 0}, 5),
                   Rec(kAbstand, {1300, 0, 0}, {1300, 0, 10}, {0, 1, 0}, 9)}},
        ChainCase{"ThreeDSlab",
                  TAnbauteilView::ThreeD,
                  cpDecke,
                  true,
                  {Rec(kDicke, {-100, 0, 10}, {-100, 0, 25}, {0, -1, 0}, 5),
                   Rec(kAbstand, {-100, 0, 0}, {-100, 0, 10}, {0, 1, 0}, 5)}}),
    CaseName<ChainCase>);

// Separates the two reasons for having no channel chains, the group switched off and no load to
// attach them to. In both, the chains of the concrete may still appear, so the test looks at the
// name's beginning instead of demanding an empty list.
TEST(AttachmentChainTest, NoChannelChainsWithoutLoadsOrWhenHidden) {
    for (const TAnbauteilView view : {TAnbauteilView::Top, TAnbauteilView::Side, TAnbauteilView::ThreeD}) {
        TDirectPosition pos(cpDecke);
        pos.StandOff(10);
        TSimpleAnbauteil b;
        TAnbauteilScene hidden, empty, both;
        BuildChains(b, view, pos, hidden, {smBeton, smLasten, smRest}, {0});
        BuildChains(b, view, pos, empty, {smSchiene, smBeton}, {});
        BuildChains(b, view, pos, both, {smSchiene, smBeton}, {0});
        for (const TAnbauteilScene* s : {&hidden, &empty})
            for (const TAnbauteilChainRec& c : s->chains) EXPECT_EQ(c.name.rfind("Massketten_Beton_", 0), 0u) << c.name;
        // The concrete chains come first, the channel chains after them.
        ASSERT_GE(both.chains.size(), 2u);
        EXPECT_EQ(both.chains[both.chains.size() - 2].name, kDicke);
        EXPECT_EQ(both.chains.back().name, kAbstand);
        // Just the plate and the gap are added. The concrete chains must not change in number
        // because a load is present.
        EXPECT_EQ(both.chains.size(), empty.chains.size() + 2);
    }
}

struct ChainTextCase {
    const char* name;
    TProductMode mode;
    // Set through the geometry after the mode, so 0.5 in the imperial case means half an inch.
    double thickness;  // in the mode's unit
    const char* text;
};
class AttachmentChainTextTest : public ::testing::TestWithParam<ChainTextCase> {};
TEST_P(AttachmentChainTextTest, TextInTheModesUnitPlateFromTheMillimetres) {
    const ChainTextCase& c = GetParam();
    TDirectPosition pos(cpDecke, true, c.mode);
    pos.G().SetAnbauteildicke(c.thickness);
    TSimpleAnbauteil b;
    TAnbauteilScene s;
    BuildChains(b, TAnbauteilView::Side, pos, s, {smSchiene}, {0});
    ASSERT_EQ(s.chains.size(), 1u);
    EXPECT_EQ(s.chains[0].text, c.text);
    // The drawn plate is as thick in millimetres whatever the unit of the text.
    EXPECT_NEAR(s.chains[0].p2.z - s.chains[0].p1.z, AnbauteildickeEU(pos.G()), 1e-12);
    // Catches a missing conversion: 0.5 in is 12.7 mm and passes, while 0.5 taken as millimetres
    // would not. The other two modes, with 15 and 12.5, lie above the limit as well.
    EXPECT_GT(s.chains[0].p2.z - s.chains[0].p1.z, 12);
}
INSTANTIATE_TEST_SUITE_P(Modes, AttachmentChainTextTest,
                         ::testing::Values(ChainTextCase{"Europe", pmEurope, 15, "15 mm"},
                                           ChainTextCase{"USMetric", pmUSA_metric, 12.5, "12.5 mm"},
                                           ChainTextCase{"USImperial", pmUSA_imperial, 0.5, "0.5 in"}),
                         CaseName<ChainTextCase>);

// ---- load labels ----

struct LabelCase {
    const char* name;
    TChannelPosition cp;
    // Chooses between DrawLastMass3D and DrawLastMass2D. The second serves the plan, where a wall
    // is labelled as in 3D.
    bool threeD;
    TLastMassWert typ;
    bool designLoads;
    TPoint3D at;
    TPoint3D extrusion;
    int flag71;
    double angle;
    int colour;  // -1: the colour it was made with
};

class LoadLabelTest : public ::testing::TestWithParam<LabelCase> {};

TEST_P(LoadLabelTest, PlacedBesideItsLoadInItsForcesColour) {
    const LabelCase& c = GetParam();
    TDirectPosition pos(c.cp);
    pos.p->Loads().SetBemessungslasten(c.designLoads);
    TVeryImportantPoints points;
    // The registered origin supplies the height 45 of the labels that lie flat. The labels that
    // stand upright in the plan take their height from the arrows' reach instead.
    points.AddVIP(kVIPLastUrsprung, {0, 0, 45});
    TSimpleAnbauteil b(points);
    TAnbauteilScene s;
    // The third value is the index into the list of load positions, so 1 picks the load at x 50.
    const TLastMass mass{10003, c.typ, 1, 3};
    // Load 1 at x 50; the arrows reach y 200 and z 300.
    const TPoint3D lastMax{0, 200, 300};
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    const TPositionGrafik pg(*pos.p);
    if (c.threeD)
        b.DrawLastMass3D(mass, "Nd = 1.00 kN", pg, {-100, 50}, lastMax, mx, mn, s.Adders());
    else
        b.DrawLastMass2D(mass, "Nd = 1.00 kN", pg, {-100, 50}, lastMax, mx, mn, s.Adders());
    ASSERT_EQ(s.texts.size(), 1u);
    const TTextRec& t = s.texts[0];
    EXPECT_POINT(t.p, c.at.x, c.at.y, c.at.z, 1e-9);
    EXPECT_POINT(t.extrusion, c.extrusion.x, c.extrusion.y, c.extrusion.z, 0);
    EXPECT_EQ(t.flag71, c.flag71);
    EXPECT_DOUBLE_EQ(t.height, 35);
    EXPECT_DOUBLE_EQ(t.angle, c.angle);
    ASSERT_NE(t.entity, nullptr);
    // Labels of a position have no force and so no force colour. They must keep the colour they
    // were created with, which is compared here instead of a fixed number.
    EXPECT_EQ(t.entity->ColIndex(), c.colour < 0 ? t.colourAtCreation : c.colour);
    // The label's background is sized from the widened extents.
    EXPECT_LT(mn.x, mx.x);
    // The extents were handed in reversed, so any order at all shows they were widened. Equality
    // is allowed here because a flat text has no depth in one direction.
    EXPECT_LE(mn.y, mx.y);
    EXPECT_LE(mn.z, mx.z);
}

// The directions the labels face: upwards where the surface is seen from above, and along negative
// y where the member is seen in section.
constexpr TPoint3D kUp{0, 0, 1}, kToward{0, -1, 0};
// The offsets along x are -25 for tension, 8 for shear and 42 for longitudinal shear, so x 50
// gives 25, 58 and 92; a floor mirrors them to 75 and 8. Labels of one load are staggered by 260:
// in 3D from 200 - 30 = 170 to -90 and -350, in the plan from 300 + 30 = 330 to 590.
INSTANTIATE_TEST_SUITE_P(
    Labels, LoadLabelTest,
    ::testing::Values(
        // 3D: x + dx, 30 + d below the arrows' reach, at the load origin's height.
        LabelCase{"ThreeDTension", cpDecke, true, lwNd, true, {25, 170, 45}, kUp, 6, 90, 20},
        LabelCase{"ThreeDPermanentShear", cpDecke, true, lwVg, false, {58, -90, 45}, kUp, 6, 90, 150},
        LabelCase{"ThreeDVariableShearX", cpDecke, true, lwVxq, false, {92, 170, 45}, kUp, 6, 90, 94},
        LabelCase{"ThreeDPositionCharacteristic", cpDecke, true, lwL, false, {58, -350, 45}, kUp, 6, 90, -1},
        LabelCase{"ThreeDPositionDesign", cpDecke, true, lwL, true, {58, -90, 45}, kUp, 6, 90, -1},
        // The plan of a wall as in 3D; of other members above the arrows' reach.
        LabelCase{"PlanWall", cpWand, false, lwVq, false, {58, 170, 45}, kUp, 6, 90, 150},
        LabelCase{"PlanSlab", cpDecke, false, lwNd, true, {25, 0, 330}, kToward, 6, -90, 20},
        LabelCase{"PlanSideRibPermanentX", cpRippeSeitlich, false, lwVxg, false, {92, 0, 590}, kToward, 6,
                  -90, 94},
        // A floor is seen from the other side: mirrored offset, other attachment, other angle.
        LabelCase{"PlanFloor", cpBoden, false, lwNg, false, {75, 0, 590}, kToward, 4, 90, 20},
        LabelCase{"PlanFloorShearX", cpBoden, false, lwVxd, true, {8, 0, 330}, kToward, 4, 90, 94}),
    CaseName<LabelCase>);

TEST(LoadLabelTest, ALabelOfNoListedLoadDrawsNothingAndKeepsTheExtents) {
    TDirectPosition pos(cpDecke);
    TSimpleAnbauteil b;
    // The list holds two loads, so -1 lies just before it and 2 just after it.
    for (const int index : {-1, 2}) {
        for (const bool threeD : {true, false}) {
            TAnbauteilScene s;
            TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
            const TLastMass mass{10000, lwNd, index, 0};
            if (threeD)
                b.DrawLastMass3D(mass, "x", TPositionGrafik(*pos.p), {-100, 50}, {}, mx, mn, s.Adders());
            else
                b.DrawLastMass2D(mass, "x", TPositionGrafik(*pos.p), {-100, 50}, {}, mx, mn, s.Adders());
            EXPECT_TRUE(s.texts.empty()) << index;
            // The extents must come back untouched, still reversed. A changed value would widen
            // the background for a label that does not exist.
            EXPECT_EQ(mx.x, MinPoint3DValue.x);
            EXPECT_EQ(mn.x, MaxPoint3DValue.x);
        }
    }
}

// Without the origin there is no height to take over, so z falls back to 0. The arrows' reach
// plays no part in this: it is 0 in z here, and the 3D label would not use it.
TEST(LoadLabelTest, WithoutARegisteredOriginTheLabelsLieInTheSurface) {
    TDirectPosition pos(cpDecke);
    const TVeryImportantPoints none;
    TSimpleAnbauteil b(none);
    TAnbauteilScene s;
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    b.DrawLastMass3D({10000, lwNd, 0, 0}, "x", TPositionGrafik(*pos.p), {0}, {0, 100, 0}, mx, mn, s.Adders());
    ASSERT_EQ(s.texts.size(), 1u);
    EXPECT_DOUBLE_EQ(s.texts[0].p.z, 0);
}

// ---- through the design views ----

template <class View>
struct TDesignScene {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TSampleProject project;
    QWidget panel;
    // Declared last and therefore destroyed first, while the catalogue, the project and the panel
    // it was given still exist. Moving it up would let it outlive them.
    std::unique_ptr<View> view;
    TDesignScene(TProductMode mode, TChannelPosition cp) : project(mode, mode == pmUSA_imperial ? 40 : 1000) {
        panel.resize(400, 300);
        TGeometry& g = project.position->Geometry();
        g.SetChannelPosition(cp);
        // The imperial thickness is in inches: 16 in are about 406 mm, so the members are of
        // similar size in all modes.
        g.SetBetondicke(mode == pmUSA_imperial ? 16 : 400);
        if (cp == cpRippeSeitlich) {
            // A side rib wider than the slab beside it.
            g.SetHasC1_2(true);
            g.SetC1_2Schiene(200);
        }
        TChannelLoads& l = project.position->Loads();
        l.SetBemessungslasten(true);
        l.SetLoadType(ltSingle);
        l.LoadList()->GetLoad(0)->SetNdesign(10);
        l.LoadList()->GetLoad(0)->SetVydesign(-4);
        view = std::make_unique<View>(&panel, nullptr, false);
        view->SetCatalogues(&catalogue.rails, &catalogue.lengths, nullptr, nullptr);
        view->SetPosition(project.position);
        view->SetShowMassketten({smLasten, smSchiene, smBeton, smRest});
        // Comes after the catalogues, the position and the choice of chains, so that the document
        // read by the tests was built with all of them.
        view->Rebuild();
    }
    TCAD_Document& Doc() { return *view->Document(); }
    // Returns an empty list when the construction is missing or has no entities, so callers check
    // the size before they index it.
    std::vector<TMText_*> Texts(const std::string& construction) {
        std::vector<TMText_*> out;
        TUniversalCADObject* c = ConstructionNamed(Doc(), construction);
        for (int i = 0; c && c->Entities() && i < c->Entities()->Count(); ++i)
            if (auto* t = dynamic_cast<TMText_*>(c->Entities()->Items(i))) out.push_back(t);
        return out;
    }
};

struct ModeCase {
    const char* name;
    TProductMode mode;
    const char* tension;
    const char* shear;
    const char* thickness;  // the chain's text start
};
class DesignViewLabelTest : public ::testing::TestWithParam<ModeCase> {};
TEST_P(DesignViewLabelTest, LabelsAndChainsInTheModesNamesAndUnits) {
    const ModeCase& c = GetParam();
    TDesignScene<TVandrekGrafik_3D> f(c.mode, cpDecke);
    // Three design labels of the single load: tension, shear, longitudinal shear.
    EXPECT_EQ(f.view->LastMassList().size(), 3u);
    const std::vector<TMText_*> n = f.Texts("Massketten_0_Last0");
    const std::vector<TMText_*> v = f.Texts("Massketten_1_Last0");
    ASSERT_EQ(n.size(), 1u);
    ASSERT_EQ(v.size(), 1u);
    // The text carries the view's font prefix before the label.
    auto endsWith = [](const std::string& s, const std::string& tail) {
        // The length is compared first, because a text shorter than the label would make the
        // subtraction wrap around and compare() throw.
        return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
    };
    EXPECT_TRUE(endsWith(n[0]->TextStr(), c.tension)) << n[0]->TextStr();
    EXPECT_EQ(n[0]->ColIndex(), 20);
    EXPECT_TRUE(endsWith(v[0]->TextStr(), c.shear)) << v[0]->TextStr();
    EXPECT_EQ(v[0]->ColIndex(), 150);
    ASSERT_NE(ConstructionNamed(f.Doc(), "Massketten_Schiene_Anbauteildicke"), nullptr);
    const std::vector<TMText_*> chain = f.Texts("Massketten_Schiene_Anbauteildicke");
    ASSERT_FALSE(chain.empty());
    // Looks for the unit alone, as the figure comes from the sample project and is covered by the
    // builder's own text test.
    EXPECT_NE(chain[0]->TextStr().find(c.thickness), std::string::npos) << chain[0]->TextStr();
}
// The US factored loads carry the symbols the load grid and the papers give them (Nua, Vyua).
INSTANTIATE_TEST_SUITE_P(Modes, DesignViewLabelTest,
                         ::testing::Values(ModeCase{"Europe", pmEurope, "Nd = 10.00 kN", "Vyd = -4.00 kN", "mm"},
                                           ModeCase{"USMetric", pmUSA_metric, "Nua = 10.00 kN", "Vyua = -4.00 kN",
                                                    "mm"},
                                           ModeCase{"USImperial", pmUSA_imperial, "Nua = 10 lbs", "Vyua = -4 lbs",
                                                    "in"}),
                         CaseName<ModeCase>);

struct DrawnCase {
    const char* name;
    TChannelPosition cp;
};
class DesignViewMemberTest : public ::testing::TestWithParam<DrawnCase> {};
TEST_P(DesignViewMemberTest, EveryViewDrawsMemberPlateAndLoads) {
    const DrawnCase& c = GetParam();
    auto has = [](TCAD_Document& doc, int32_t so) {
        // A construction counts only when it holds an entity. One that was opened and left empty,
        // as for a force of 0, would otherwise pass for a drawn one.
        for (TUniversalCADObject* k : Constructions(doc))
            if (k->SortOrder == so && EntityCount(k) > 0) return true;
        return false;
    };
    // Each view gets a project and catalogue of its own, so nothing one view does to its position
    // can affect the next.
    TDesignScene<TVandrekGrafik_3D> d3(pmEurope, c.cp);
    TDesignScene<TVandrekGrafik_2D_Oben> top(pmEurope, c.cp);
    TDesignScene<TVandrekGrafik_2D_Seite> side(pmEurope, c.cp);
    for (int32_t so : {20, 22, 23, 24, 25, 50, 20000, 13}) EXPECT_TRUE(has(d3.Doc(), so)) << "3D " << so;
    for (int32_t so : {20, 50, 20000}) {
        EXPECT_TRUE(has(top.Doc(), so)) << "plan " << so;
        EXPECT_TRUE(has(side.Doc(), so)) << "side " << so;
    }
    // A 400 deep or 200 wide rib has its slab drawn in every view.
    const bool rib = c.cp == cpRippeUnten || c.cp == cpRippeSeitlich;
    // The builder tests pass the slab flags in; here the view has to decide on them from the
    // geometry. Comparing with rib also checks that slab, wall and floor positions get none.
    EXPECT_EQ(has(d3.Doc(), 21), rib);
    EXPECT_EQ(has(top.Doc(), 21), rib);
    EXPECT_EQ(has(side.Doc(), 21), rib);
}
INSTANTIATE_TEST_SUITE_P(Positions, DesignViewMemberTest,
                         ::testing::Values(DrawnCase{"Slab", cpDecke}, DrawnCase{"Wall", cpWand},
                                           DrawnCase{"Floor", cpBoden}, DrawnCase{"DownstandRib", cpRippeUnten},
                                           DrawnCase{"SideRib", cpRippeSeitlich}),
                         CaseName<DrawnCase>);

}  // namespace

#undef EXPECT_BOX

}  // namespace simple_anbauteil_test
