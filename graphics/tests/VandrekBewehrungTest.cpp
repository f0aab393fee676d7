// The reinforcement bars and bolt assemblies of the design view, read back from the built
// entities: where the surface bars lie, the bend radius, the tension stirrup outline, where the
// stirrups stand along the channel and in which construction, the stand-off stacks, that every
// bend joins the straight pieces beside it at the bar's own thickness, and the rib stirrup of
// straight bars below the concrete surface.

#include <gtest/gtest.h>

#include <QWidget>
#include <algorithm>
#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "CADFace.h"
#include "CADLWPolyline.h"
#include "CADUtilities.h"
#include "CadExportTestSupport.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "Circle.h"
#include "Geometry.h"
#include "MatrixMath.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "Reinforcement.h"
#include "RoundArrow.h"
#include "VandrekCustomGrafik.h"
#include "ViewTestSupport.h"

namespace vandrek_bewehrung_test {

namespace {

using CADUtilities::OcsToWcsPoint;

// Concrete view for the tests: it opens MandrelRadius and the inherited constructors to them and
// answers GetMaszHilfslinie with the given direction scaled by 15. The tests set up a position
// through TBarFixture, call Rebuild(), fetch a construction by name and turn its entities back
// into model millimetres with Pieces, Bends or StackBelow. Expected numbers are then compared with
// that geometry instead of with calls made while drawing.
class TBarView : public TVandrekCustomGrafik {
  public:
    using TVandrekCustomGrafik::MandrelRadius;
    using TVandrekCustomGrafik::TVandrekCustomGrafik;
    TPoint3D GetMaszHilfslinie(const TPoint3D& Dir) override { return CADUtilities::ScaleVector(Dir, 15.0); }
};

// A straight bar piece in model millimetres: where it starts and ends, its radius.
struct TPiece {
    // End is Start moved along Dir by the bar length. Tests compare components of Dir with exactly
    // 1 or -1 to tell bars along an axis from the others.
    TPoint3D Start, End, Dir;
    double Radius;
};

// A bend in model millimetres: its end points, sweep (degrees) and drawn tube radius.
struct TBend {
    TPoint3D P1, P2;
    double Sweep, TubeRadius;
};

// Entity coordinates are a tenth of the model millimetres, so a stored 3.5 reads back as 35.
// Lengths and radii taken from entities need the same factor.
TPoint3D Mm(const TPoint3D& p) { return {p.x * 10, p.y * 10, p.z * 10}; }

// Reads bars back from extruded circles: the extrusion is the bar axis, the thickness its length.
// A null construction, or one without an entity list, gives an empty result. Pieces keep the order
// of the entities, which the surface bar test relies on when it compares bar by bar.
std::vector<TPiece> Pieces(const TUniversalCADObject* c) {
    std::vector<TPiece> out;
    if (!c || !c->Entities()) return out;
    for (int i = 0; i < c->Entities()->Count(); ++i) {
        const auto* e = dynamic_cast<const TCircle_*>(c->Entities()->Items(i));
        // The brush name separates bars from other circles, such as washers ("Scheibe") and bolt
        // shanks ("Gewindestab").
        if (!e || e->PrivateBrush() != "Bewehrung") continue;
        const TPoint3D n = e->Extrusion();
        // The centre is stored in the coordinate system belonging to the extrusion direction.
        // Without this conversion, bars running in different directions could not be compared in
        // one model space.
        const TPoint3D s = Mm(OcsToWcsPoint(n, e->P1()));
        out.push_back({s, CADUtilities::AddPoint3D(s, CADUtilities::ScaleVector(n, e->Thickness() * 10)), n,
                       e->Radius() * 10});
    }
    return out;
}

// Reads bends back from the curved-arrow entities. The sweep is the plain difference of the two
// shaft angles, neither normalised nor made positive, so a bend drawn backwards or the long way
// round shows up as a negative or too large value.
std::vector<TBend> Bends(const TUniversalCADObject* c) {
    std::vector<TBend> out;
    if (!c || !c->Entities()) return out;
    for (int i = 0; i < c->Entities()->Count(); ++i) {
        const auto* e = dynamic_cast<const TRoundArrow_*>(c->Entities()->Items(i));
        if (!e) continue;
        const TPoint3D m = e->P1();
        const double R = e->Radius();
        // Gives the point on the arc at an angle in degrees. It is computed in the entity's own
        // plane around P1 first and converted to model space afterwards, because the angles have
        // no meaning outside that plane.
        const auto at = [&](double deg) {
            const double a = deg * M_PI / 180.0;
            return Mm(OcsToWcsPoint(e->Extrusion(), {m.x + R * std::cos(a), m.y + R * std::sin(a), m.z}));
        };
        // The curved-arrow entity squares its shaft radius.
        out.push_back({at(e->SchaftStartAngle()), at(e->SchaftEndAngle()),
                       e->SchaftEndAngle() - e->SchaftStartAngle(),
                       e->RadiusSchaft() * e->RadiusSchaft() * 10});
    }
    return out;
}

// The positions along the channel at which stirrups stand (pieces across the channel).
std::set<double> StirrupXs(const TUniversalCADObject* c) {
    std::set<double> xs;
    // A stirrup has several pieces at the same x, and the set reduces them to one entry. Rounding
    // to a thousandth of a millimetre removes floating-point noise, so tests can compare whole
    // sets exactly. Two stirrups at the same place would also count as one.
    for (const TPiece& p : Pieces(c))
        if (std::fabs(p.Dir.x) < 1e-9) xs.insert(std::round(p.Start.x * 1000) / 1000);
    return xs;
}

// Everything a test needs to build the view without a window on screen. Each test creates its own,
// so settings don't leak between cases. The order of the members matters: view comes last and is
// destroyed before the panel it was created on and before the catalogues and the project it was
// given pointers to.
struct TBarFixture {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    TSampleProject project;
    QWidget panel;
    std::unique_ptr<TBarView> view;
    // Leaves a bare slab: cover 30, thickness 200, no edges and no reinforcement, so a test
    // switches on just what it examines. It doesn't build anything; constructions are there to
    // read after Rebuild().
    explicit TBarFixture(TProductMode mode = pmEurope, double length = 1000) : project(mode, length) {
        // EXPECT is used because the ASSERT macros return from the function and can't be used in a
        // constructor.
        EXPECT_TRUE(screws.Initialize(GetDataDir() + kScrewsFileName));
        EXPECT_TRUE(connections.Initialize(GetDataDir() + kScrewConnectFileName));
        panel.resize(400, 300);
        view = std::make_unique<TBarView>(&panel, nullptr, false);
        view->SetCatalogues(&catalogue.rails, &catalogue.lengths, &screws, &connections);
        view->OnXPBarCollapsed = [](TXPBarType) { return false; };
        view->SetPosition(project.position);
        Geo().SetChannelPosition(cpDecke);
        Geo().SetBetondeckung(30);
        Geo().SetBetondicke(200);
        Geo().SetHasC1_1(false);
        Geo().SetHasC1_2(false);
        Geo().SetHasC2_1(false);
        Geo().SetHasC2_2(false);
        Pos().Reinforcement().SetVorhanden(false);
        Pos().ReinforcementTension().SetTyp(rttNone);
        Pos().ReinforcementShear().SetHasRandstab(false);
        Pos().ReinforcementShear().SetHasZulage(false);
    }
    TPosition& Pos() { return *project.position; }
    TGeometry& Geo() { return Pos().Geometry(); }
    TCAD_Document& Doc() { return *view->Document(); }
    TUniversalCADObject* Con(const std::string& name) { return ConstructionNamed(Doc(), name); }
    // Tests change the position after the constructor has passed it to the view, so it is set
    // again before building. Call this after the last setter and before reading constructions,
    // areas or anchor lists.
    void Rebuild() {
        view->SetPosition(project.position);
        view->Rebuild();
    }
    // Goes through the rail the view has chosen. The tests call it after Rebuild() and take the
    // larger of this height and the cover as the depth at which bars begin.
    double ProfilHoehe() { return view->Rail()->EU()->ProfilHoehe(); }
    // Takes the bar spacing and the bar diameter in millimetres; the pieces read back carry half
    // of ds as their radius.
    void Surface(double s, double ds) {
        Pos().Reinforcement().SetVorhanden(true);
        Pos().Reinforcement().Sets(s);
        Pos().Reinforcement().Setds(ds);
    }
    // A distance of 0 means that there is no edge on that side. The stored distance is then left
    // as it was, and the flag alone switches the edge off.
    void Edges(double c11, double c12) {
        Geo().SetHasC1_1(c11 > 0);
        Geo().SetHasC1_2(c12 > 0);
        if (c11 > 0) Geo().SetC1_1Schiene(c11);
        if (c12 > 0) Geo().SetC1_2Schiene(c12);
    }
};

// ---- bend radius ----

TEST(VandrekBewehrungTest, MandrelRadiusIsFourBarRadiiBelowADiameterOf20AndSevenFromIt) {
    struct TCase {
        double r, expected;
    };
    // The argument is the bar radius while the limit is on the diameter. A radius of 10 lies
    // exactly on the limit and takes the larger factor, 10 x 7 = 70; 9.99 stays below it with 9.99
    // x 4 = 39.96.
    for (const TCase& c : {TCase{8, 32}, TCase{10, 70}, TCase{9.99, 39.96}, TCase{5, 20}, TCase{14, 98}})
        EXPECT_DOUBLE_EQ(TBarView::MandrelRadius(c.r), c.expected) << "r = " << c.r;
}

// ---- surface reinforcement of a slab ----

struct TSurfaceCase {
    const char* name;
    double c11, c12;  // edge distances (0: no edge, the area reaches 500 mm)
    // Positions of the bars along the channel in the order they are built, not merely as a set. At
    // least two are needed, since the test reads the last two separately.
    std::vector<double> ys;
};

class SurfaceBarsAlongTheChannel : public testing::TestWithParam<TSurfaceCase> {};

// Both layers are checked in one pass, told apart by direction. With a bar radius of 5, the bars
// across have their centres at d0 + 5 and the bars along the channel at d0 + 15, so the layers
// touch without cutting into each other.
TEST_P(SurfaceBarsAlongTheChannel, FallBesideTheChannelAxisInTheLowerLayer) {
    const TSurfaceCase& tc = GetParam();
    TBarFixture f;
    f.Surface(150, 10);
    f.Edges(tc.c11, tc.c12);
    f.Rebuild();
    TUniversalCADObject* c = f.Con("BewehrungFeld");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->SortOrder, 41);
    const TArea& F = f.view->AreaBewehrungFeld();
    // Bars start below the cover or below the channel profile, whichever reaches deeper.
    const double d0 = std::max(30.0, f.ProfilHoehe());
    std::vector<double> ys;
    int across = 0;
    for (const TPiece& p : Pieces(c)) {
        EXPECT_NEAR(p.Radius, 5, 1e-9);
        if (p.Dir.x == 1) {
            ys.push_back(p.Start.y);
            EXPECT_NEAR(p.Start.x, F.links, 1e-9);
            EXPECT_NEAR(p.End.x, F.rechts, 1e-9);
            EXPECT_NEAR(p.Start.z, -d0 - 15, 1e-9) << "below the bars across";
        } else {
            ++across;
            EXPECT_EQ(p.Dir.y, 1);
            EXPECT_NEAR(p.Start.z, -d0 - 5, 1e-9);
            EXPECT_NEAR(p.Start.y, F.unten, 1e-9);
            EXPECT_NEAR(p.End.y, F.oben, 1e-9);
        }
    }
    // Stops on a wrong count before the index loop, which would otherwise read past the shorter
    // list.
    ASSERT_EQ(ys.size(), tc.ys.size());
    for (size_t j = 0; j < ys.size(); ++j) EXPECT_NEAR(ys[j], tc.ys[j], 1e-9) << "bar " << j;
    // Bars across: floor((|Fr - Fl| - 2r) / s) + 1.
    EXPECT_EQ(across, static_cast<int>(std::floor((F.rechts - F.links - 10) / 150)) + 1);
    // The chains of the upper side start from the last two bars.
    TPoint3D p1{}, p2{};
    // Points 1 and 2 are the left ends of the next-to-last and the last bar along the channel, in
    // that order.
    ASSERT_TRUE(f.view->ImportantPoints().GetVIP(1, p1));
    ASSERT_TRUE(f.view->ImportantPoints().GetVIP(2, p2));
    EXPECT_POINT(p1, F.links, tc.ys[tc.ys.size() - 2], -d0 - 15, 1e-9);
    EXPECT_POINT(p2, F.links, tc.ys.back(), -d0 - 15, 1e-9);
}

// Here m counts the spaces, so a row lists m + 1 bars. In the first row an edge distance of 380
// less the cover of 30 gives 350 on each side; m = 3 then means four bars spanning 3 x 150 = 450,
// from -225 to 225. In the last row, 850 wide, m = 4 gives five bars spanning 600 around 75, from
// -225 to 375.
INSTANTIATE_TEST_SUITE_P(VandrekBewehrungTest, SurfaceBarsAlongTheChannel,
                         testing::Values(
                             // cover 30: area y -350 .. 350, m = 4 puts a bar on the axis, so m = 3
                             TSurfaceCase{"y -350 to 350", 380, 380, {-225, -75, 75, 225}},
                             // area -450 .. 450: m = 5, the axis already lies between bars
                             TSurfaceCase{"y -450 to 450", 480, 480, {-375, -225, -75, 75, 225, 375}},
                             // no edges: -500 .. 500, m = 6 less one
                             TSurfaceCase{"no edges", 0, 0, {-375, -225, -75, 75, 225, 375}},
                             // area -350 .. 500: m = 5, g = Frac((5 - 1) / 2) = 0, so m = 4, centred on 75
                             TSurfaceCase{"one edge", 380, 0, {-225, -75, 75, 225, 375}}),
                         [](const testing::TestParamInfo<TSurfaceCase>& i) {
                             // GoogleTest accepts only letters, digits and underscores in these
                             // names, so "y -350 to 350" becomes "y__350_to_350". Names must stay
                             // different from one another after the replacement.
                             std::string n = i.param.name;
                             for (char& ch : n)
                                 if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
                             return n;
                         });

// The spacing is the divisor when bars are counted, so zero has to end in an empty construction
// and not in a division.
TEST(VandrekBewehrungTest, ASpacingOfZeroDrawsNoSurfaceBars) {
    TBarFixture f;
    f.Surface(0, 10);
    f.Rebuild();
    EXPECT_EQ(EntityCount(f.Con("BewehrungFeld")), 0);
}

// ---- tension stirrups ----

TEST(VandrekBewehrungTest, TensionStirrupOutline) {
    // In each pair of yz the first number is y and the second is z. The outline lies in the plane
    // x = 0 and is listed from the negative y side to the positive one.
    struct TCase {
        const char* name;
        TProductMode mode;
        TZugBuegelForm form;
        std::vector<std::pair<double, double>> yz;
    };
    // c' = 50, d = 300, h = d0 = 40, ds = 10
    const std::vector<TCase> cases{
        {"angled, Europe",
         pmEurope,
         zbfWinkelBuegl,
         {{-120, -335}, {-50, -335}, {-50, -45}, {50, -45}, {50, -335}, {120, -335}}},
        {"straight, Europe", pmEurope, zbfGeraderBuegel, {{-50, -335}, {-50, -45}, {50, -45}, {50, -335}}},
        {"angled, US imperial",
         pmUSA_imperial,
         zbfWinkelBuegl,
         {{-190, -335}, {-50, -335}, {-50, -45}, {50, -45}, {50, -335}, {190, -335}}},
        {"angled, US metric",
         pmUSA_metric,
         zbfWinkelBuegl,
         {{-190, -335}, {-50, -335}, {-50, -45}, {50, -45}, {50, -335}, {190, -335}}},
    };
    for (const TCase& c : cases) {
        TPoint3DList pts;
        // The expected heights are those of the bar axis, half a diameter inside the outer faces:
        // the top is at -(40 + 5) = -45 and the bottom at -(300 + 40 - 5) = -335. The legs stand
        // at plus and minus c'. The angled form adds a foot on each side, 70 long in Europe (50 to
        // 120) and 140 long in both US modes (50 to 190).
        TensionStirrupOutline(pts, 50, 300, 40, 10, c.mode, c.form);
        ASSERT_EQ(pts.Count(), static_cast<int>(c.yz.size())) << c.name;
        for (int i = 0; i < pts.Count(); ++i)
            EXPECT_POINT(pts.GetItem(i), 0, c.yz[i].first, c.yz[i].second, 1e-12);
    }
}

struct TTensionFixture : TBarFixture {
    // A 300 mm channel: two anchors 250 apart, at -125 and 125.
    TTensionFixture() : TBarFixture(pmEurope, 300) {
        // The number of anchors is fixed by the user setting, so the expected stirrup positions
        // don't depend on how the view would choose one.
        Pos().Channel().SetUserAnkeranzahl(true);
        Pos().Channel().SetAnkeranzahl(2);
        Pos().ReinforcementTension().SetTyp(rttZulage);
        Pos().ReinforcementTension().Setds(10);
        Pos().ReinforcementTension().SetBuegelForm(zbfWinkelBuegl);
    }
};

// The first anchor's stirrups form a construction of their own and the remaining ones share
// another, so the two are read separately. A stirrup stands 15 beside its anchor. With one per
// anchor it takes the side of smaller x, -125 - 15 = -140 and 125 - 15 = 110; with two, the other
// side is added, giving -110 and 140.
TEST(VandrekBewehrungTest, TensionStirrupsStandBesideEachAnchorAndTheFirstAnchorsStayApart) {
    for (uint8_t perAnchor : {1, 2}) {
        TTensionFixture f;
        f.Pos().ReinforcementTension().SetAnzahlProBolzen(perAnchor);
        f.Rebuild();
        // The stirrup positions below are derived from these anchors, so a different list would
        // make them meaningless.
        ASSERT_EQ(f.view->AnkerList(), (TGenericDoubleList{-125, 125}));
        TUniversalCADObject* first = f.Con("BewehrungZugFirst");
        TUniversalCADObject* others = f.Con("BewehrungZug");
        ASSERT_NE(first, nullptr);
        ASSERT_NE(others, nullptr);
        EXPECT_EQ(first->SortOrder, 42);
        EXPECT_EQ(others->SortOrder, 42);
        if (perAnchor == 2) {
            EXPECT_EQ(StirrupXs(first), (std::set<double>{-140, -110}));
            EXPECT_EQ(StirrupXs(others), (std::set<double>{110, 140}));
        } else {
            EXPECT_EQ(StirrupXs(first), (std::set<double>{-140}));
            EXPECT_EQ(StirrupXs(others), (std::set<double>{110}));
        }
        // An angled stirrup: six corner points, four bends and five straight pieces each.
        EXPECT_EQ(Bends(first).size(), 4u * perAnchor);
        EXPECT_EQ(Pieces(first).size(), 5u * perAnchor);
    }
}

// ---- shear stirrups ----

struct TShearCase {
    const char* name;
    TReinforcementTypeShearZulage typ;
    uint8_t perAnchor;
    double tensionDs;  // 0: no supplementary tension stirrups
    // The meaning depends on typ: for rtbZulage these are offsets from every anchor, otherwise
    // positions along the channel.
    std::vector<double> xs;
};

class ShearStirrups : public testing::TestWithParam<TShearCase> {};

// Builds the same edge and channel for each row and changes just the stirrup type, the number per
// anchor and the tension bars beside them. The positions are compared as sets, so the order of
// building doesn't matter.
TEST_P(ShearStirrups, StandWhereTheirTypeSays) {
    const TShearCase& tc = GetParam();
    // Channel 290 with the edge C1,1 at 100 and a = 150: the shear area reaches
    // 150 / 2 + 2.8 x 100 = 355 beyond each channel end, 1000 mm in all.
    TBarFixture f(pmEurope, 290);
    f.Pos().Channel().SetUserAnkeranzahl(true);
    f.Pos().Channel().SetAnkeranzahl(2);
    f.Edges(100, 0);
    TReinforcementShear& q = f.Pos().ReinforcementShear();
    q.SetHasZulage(true);
    q.SetTypZulage(tc.typ);
    q.SetTypeStabHaken(rtsHaken);
    q.Setds(10);
    q.Setdsl(12);
    q.Seta(150);
    q.SetAnzahlProBolzen(tc.perAnchor);
    // Tension stirrups already stand beside the anchors, so the shear stirrups have to move
    // further out when these are present.
    if (tc.tensionDs > 0) {
        f.Pos().ReinforcementTension().SetTyp(rttZulage);
        f.Pos().ReinforcementTension().Setds(tc.tensionDs);
    }
    f.Rebuild();
    const TArea& Q = f.view->AreaBewehrungQuer();
    // Checks the width before any position: 290 + 2 x 355 = 1000. The regular row depends on it,
    // because its count of stirrups follows from this width.
    ASSERT_NEAR(Q.rechts - Q.links, 1000, 1e-9);
    TUniversalCADObject* c = f.Con("BewehrungQuer");
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->SortOrder, 43);
    std::vector<double> expected;
    // Taken from the built view, so the offsets are tested without repeating the rule that places
    // anchors.
    const TGenericDoubleList& anchors = f.view->AnkerList();
    if (tc.typ == rtbZulage) {
        // xs holds the offsets from each anchor
        for (double a : anchors)
            for (double dx : tc.xs) expected.push_back(std::round((a + dx) * 1000) / 1000);
    } else {
        expected = tc.xs;
    }
    // Both sides are rounded to a thousandth of a millimetre, which makes the exact comparison of
    // sets possible.
    EXPECT_EQ(StirrupXs(c), std::set<double>(expected.begin(), expected.end()));
}

// In the regular row the anchors play no part: six spaces of 150 span 900, hence -450 to 450,
// although perAnchor is 1. In the third row the two bars lie side by side, so half of each
// diameter, 6 + 5 = 11, is added to the 15.
INSTANTIATE_TEST_SUITE_P(
    VandrekBewehrungTest, ShearStirrups,
    testing::Values(TShearCase{"beside_each_anchor", rtbZulage, 1, 0, {-15}},
                    TShearCase{"two_per_anchor", rtbZulage, 2, 0, {-15, 15}},
                    // 15 + (12 + 10) / 2
                    TShearCase{"beside_the_tension_stirrups", rtbZulage, 2, 12, {-26, 26}},
                    // n = floor((1000 - 10) / 150) = 6: seven stirrups at 150 centred on 0
                    TShearCase{"regular", rtbRegular, 1, 0, {-450, -300, -150, 0, 150, 300, 450}}),
    [](const testing::TestParamInfo<TShearCase>& i) { return std::string(i.param.name); });

// ---- bends ----

// Every bend must join the straight pieces on either side, turn the short way round the corner
// and be drawn as thick as its bar.
struct TBendCase {
    const char* name;
    TChannelPosition position;
    double thickness;
    // As in Edges(), a 0 stands for a side without an edge.
    double c11, c12;
    TReinforcementTypeShear bar;
    // The hooks of the rib stirrups are tighter than two bends: there the bends meet and no
    // straight piece joins them.
    bool joins;
};

class BendsOfTheStirrups : public testing::TestWithParam<TBendCase> {};

// Switches on all kinds of bars at once and then checks every bend found against the straight
// pieces of the same construction. A bend must sweep between 0 and 180 degrees, have the thickness
// of a bar there and, where the case demands it, meet a piece of that thickness at both ends.
TEST_P(BendsOfTheStirrups, JoinTheirStraightPiecesTheShortWayAtTheBarsThickness) {
    const TBendCase& tc = GetParam();
    TBarFixture f(pmEurope, 300);
    f.Geo().SetChannelPosition(tc.position);
    f.Geo().SetBetondicke(tc.thickness);
    f.Edges(tc.c11, tc.c12);
    f.Surface(150, 10);
    f.Pos().ReinforcementTension().SetTyp(rttZulage);
    f.Pos().ReinforcementTension().Setds(12);
    f.Pos().ReinforcementTension().SetBuegelForm(zbfWinkelBuegl);
    TReinforcementShear& q = f.Pos().ReinforcementShear();
    q.SetHasZulage(true);
    q.SetHasRandstab(true);
    q.SetTypZulage(rtbRegular);
    q.SetTypeStabHaken(tc.bar);
    // The diameters differ deliberately: in the shear construction radii 5 and 8 can occur, so a
    // bend drawn with the other bar's thickness finds no partner at its ends.
    q.Setds(10);
    q.Setdsl(16);
    q.Seta(150);
    f.Rebuild();
    int bends = 0;
    for (const char* name : {"BewehrungFeld", "BewehrungZugFirst", "BewehrungZug", "BewehrungQuer"}) {
        const TUniversalCADObject* c = f.Con(name);
        // Which constructions exist depends on the position and the edges, so an absent one is
        // passed over. The count at the end keeps the test from succeeding without a single bend.
        if (!c) continue;
        const std::vector<TPiece> pieces = Pieces(c);
        ASSERT_FALSE(pieces.empty()) << name;
        // A point counts as joined when a piece of the same radius starts or ends within 1e-6 mm
        // of it. Either end will do, since pieces may run towards the corner or away from it.
        const auto joined = [&](const TPoint3D& p, double r) {
            return std::any_of(pieces.begin(), pieces.end(), [&](const TPiece& s) {
                return std::fabs(s.Radius - r) < 1e-9 && (CADUtilities::Distance3D(s.Start, p) < 1e-6 ||
                                                          CADUtilities::Distance3D(s.End, p) < 1e-6);
            });
        };
        for (const TBend& b : Bends(c)) {
            ++bends;
            // A right-angled corner drawn the wrong way round would sweep 270 degrees, and one
            // with its angles swapped would be negative; these two limits reject both.
            EXPECT_GT(b.Sweep, 0) << name;
            EXPECT_LT(b.Sweep, 180) << name;
            EXPECT_TRUE(
                std::any_of(pieces.begin(), pieces.end(),
                            [&](const TPiece& s) { return std::fabs(s.Radius - b.TubeRadius) < 1e-9; }))
                << name << ": a bend as thick as a bar";
            // The exception for tight hooks covers the surface and shear constructions. Tension
            // stirrups have to join their pieces in all cases, ribs included.
            if (!tc.joins && std::string(name) != "BewehrungZugFirst" && std::string(name) != "BewehrungZug")
                continue;
            EXPECT_TRUE(joined(b.P1, b.TubeRadius)) << name << " bend start " << b.P1.y << ", " << b.P1.z;
            EXPECT_TRUE(joined(b.P2, b.TubeRadius)) << name << " bend end " << b.P2.y << ", " << b.P2.z;
        }
        // A straight piece shortened to nothing by the bends on both sides must be left out, not
        // drawn with zero length.
        for (const TPiece& s : pieces)
            EXPECT_GT(CADUtilities::Distance3D(s.Start, s.End), 1e-9) << name << ": no piece without length";
    }
    EXPECT_GT(bends, 0);
}

// The last row repeats the dimensions of the first with straight bars instead of hooks, so a
// failure in just one of them points to the type of bar. Both rib rows set joins to false.
INSTANTIATE_TEST_SUITE_P(
    VandrekBewehrungTest, BendsOfTheStirrups,
    testing::Values(TBendCase{"slab_both_edges", cpDecke, 200, 150, 180, rtsHaken, true},
                    TBendCase{"slab_edge_C11", cpDecke, 200, 150, 0, rtsHaken, true},
                    TBendCase{"slab_edge_C12", cpDecke, 200, 0, 150, rtsHaken, true},
                    TBendCase{"rib_below", cpRippeUnten, 300, 150, 150, rtsHaken, false},
                    TBendCase{"rib_at_the_side", cpRippeSeitlich, 300, 100, 200, rtsHaken, false},
                    TBendCase{"straight_bars", cpDecke, 200, 150, 180, rtsStab, true}),
    [](const testing::TestParamInfo<TBendCase>& i) { return std::string(i.param.name); });

// Runs the same edges and bars for a rib with the channel below and at the side. The stirrup is
// expected in the surface construction, yet its ends are measured against the shear area.
TEST(VandrekBewehrungTest, TheSurfaceStirrupOfStraightBarsInARibLiesBelowTheSurface) {
    for (TChannelPosition position : {cpRippeUnten, cpRippeSeitlich}) {
        TBarFixture f;
        f.Geo().SetChannelPosition(position);
        f.Geo().SetBetondicke(300);
        f.Edges(150, 200);
        f.Surface(150, 10);
        f.Pos().ReinforcementShear().SetTypeStabHaken(rtsStab);
        f.Rebuild();
        const TArea& Q = f.view->AreaBewehrungQuer();
        // Three bar radii below the deeper of cover and profile: with a bar of 10 and a profile no
        // higher than 30 this is 15 + 30 = 45. It is a depth, so the z coordinate is its negative.
        const double e = 3 * 5 + std::max(30.0, f.ProfilHoehe());
        int stirrups = 0;
        // The straight stirrup runs from the upper side of the shear area to its lower side.
        for (const TPiece& p : Pieces(f.Con("BewehrungFeld"))) {
            // Picks the pieces running straight from positive to negative y; all others in this
            // construction are ignored.
            if (p.Dir.y != -1) continue;
            ++stirrups;
            EXPECT_NEAR(p.Start.z, -e, 1e-9) << "position " << int(position);
            EXPECT_NEAR(p.Start.y, Q.oben, 1e-9);
            EXPECT_NEAR(p.End.y, Q.unten, 1e-9);
        }
        // Without this, a construction with no matching piece would pass, as the loop would have
        // checked nothing.
        EXPECT_GT(stirrups, 0) << "position " << int(position);
    }
}

// ---- bolts ----

TEST(VandrekBewehrungTest, StandOffStacks) {
    // z is the lower face of a part measured up from the concrete. Nuts are listed before washers
    // and parts are compared by index, so that order is tested too. The rows sit on and just
    // beside the limits 20, 12 and 4, where the stack loses a part.
    struct TCase {
        const char* name;
        double g;
        std::vector<TAbstandsmontagePart> parts;
    };
    // hn = 8, hw = 2
    const std::vector<TCase> cases{
        {"g 50: two nuts on two washers", 50, {{true, 2, 8}, {true, 40, 8}, {false, 0, 2}, {false, 48, 2}}},
        {"g 20 = 2hn + 2hw", 20, {{true, 2, 8}, {true, 10, 8}, {false, 0, 2}, {false, 18, 2}}},
        {"g 19.9: one nut", 19.9, {{true, 2, 8}, {false, 0, 2}, {false, 10, 9.9}}},
        {"g 12 = 2hw + hn", 12, {{true, 2, 8}, {false, 0, 2}, {false, 10, 2}}},
        {"g 11: washers only", 11, {{false, 0, 2}, {false, 2, 9}}},
        {"g 4 = 2hw", 4, {{false, 0, 2}, {false, 2, 2}}},
        {"g 3: one washer", 3, {{false, 0, 3}}},
    };
    for (const TCase& c : cases) {
        // The arguments are gap, nut height and washer thickness. When the second nut no longer
        // fits, the upper washer grows to fill the rest: for 19.9 it starts at 2 + 8 = 10 and is
        // 9.9 high. Without nuts, 11 splits into 2 and 9, and below two washers a single one takes
        // the whole gap.
        const std::vector<TAbstandsmontagePart> got = AbstandsmontageStack(c.g, 8, 2);
        ASSERT_EQ(got.size(), c.parts.size()) << c.name;
        for (size_t i = 0; i < got.size(); ++i) {
            EXPECT_EQ(got[i].Nut, c.parts[i].Nut) << c.name << " part " << i;
            EXPECT_NEAR(got[i].z, c.parts[i].z, 1e-12) << c.name << " part " << i;
            EXPECT_NEAR(got[i].Height, c.parts[i].Height, 1e-12) << c.name << " part " << i;
        }
    }
}

// The washer bodies and nut bodies standing on the concrete: (z, height) in mm, by z.
std::vector<std::pair<double, double>> StackBelow(const TUniversalCADObject* c, double zTop) {
    std::vector<std::pair<double, double>> out;
    for (int i = 0; c && i < c->Entities()->Count(); ++i) {
        const TCAD_Entity* e = c->Entities()->Items(i);
        // Keeps the bodies extruded straight up, which are the ones whose height can be read from
        // their thickness.
        if (e->Extrusion().z != 1) continue;
        if (const auto* w = dynamic_cast<const TCircle_*>(e); w && w->PrivateBrush() == "Scheibe") {
            // Washers are drawn 0.05 mm thinner than nominal; adding it back turns a drawn 1.95
            // into 2. Parts starting at zTop or higher belong to the upper side of the attachment
            // and are left out.
            if (w->P1().z * 10 < zTop - 1e-9) out.emplace_back(w->P1().z * 10, w->Thickness() * 10 + 0.05);
        } else if (const auto* n = dynamic_cast<const TLWPolyline_*>(e); n && n->PrivateBrush() == "Mutter") {
            // Nuts are polylines, whose base height is kept in Flag38 instead of in a point. Their
            // drawn height needs no correction.
            if (n->Flag38() * 10 < zTop - 1e-9) out.emplace_back(n->Flag38() * 10, n->Thickness() * 10);
        }
    }
    // Pairs sort by their first member, so the parts come out from the concrete upwards whatever
    // order they were drawn in.
    std::sort(out.begin(), out.end());
    return out;
}

// The three gaps give a stack with nuts, one of washers alone and a single washer. The result is
// checked through its rules, not through fixed part sizes, so it holds for whichever bolt is
// chosen.
TEST(VandrekBewehrungTest, TheStandOffStackFillsTheGapUnderTheAttachment) {
    for (double g : {50.0, 11.0, 3.0}) {
        TBarFixture f;
        f.Geo().SetAbstandsmontage(true);
        f.Geo().SetAbstand(g);
        f.Geo().SetAnbauteildicke(10);
        f.Rebuild();
        ASSERT_EQ(f.view->LastList().size(), 1u);
        const TUniversalCADObject* c = f.Con("Schrauben1");
        ASSERT_NE(c, nullptr);
        EXPECT_EQ(c->SortOrder, 60);
        // The limit is the upper face of the attachment: gap plus its thickness of 10.
        const std::vector<std::pair<double, double>> stack = StackBelow(c, g + 10);
        ASSERT_FALSE(stack.empty()) << "g " << g;
        EXPECT_NEAR(stack.front().first, 0, 1e-9) << "g " << g << ": on the concrete";
        // Carries the top of the previous part. A part may start above it, as the space between
        // two nuts shows, but not below it, and the last top must equal the gap.
        double z = 0;
        for (const auto& [z0, h] : stack) {
            EXPECT_GT(h, 0) << "g " << g;
            EXPECT_GE(z0, z - 1e-6) << "g " << g << ": no overlap";
            z = z0 + h;
        }
        EXPECT_NEAR(z, g, 1e-6) << "g " << g << ": up to the attachment";
    }
}

// No bolt of the sample catalogue fits a gap of 50: the default M10 bolt with its plain washer
// (thickness 2) and nut (height 8), the stack of the worked example.
TEST(VandrekBewehrungTest, TheStandOffStackOfTheDefaultBoltForAGapOf50) {
    TBarFixture f;
    f.Geo().SetAbstandsmontage(true);
    f.Geo().SetAbstand(50);
    f.Geo().SetAnbauteildicke(10);
    f.Rebuild();
    // Ordered by height as StackBelow returns it, unlike the list from AbstandsmontageStack, which
    // puts nuts first.
    const std::vector<std::pair<double, double>> expected{{0, 2}, {2, 8}, {40, 8}, {48, 2}};
    const std::vector<std::pair<double, double>> got = StackBelow(f.Con("Schrauben1"), 60);
    ASSERT_EQ(got.size(), expected.size());
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_NEAR(got[i].first, expected[i].first, 1e-6) << i;
        EXPECT_NEAR(got[i].second, expected[i].second, 1e-6) << i;
    }
}

TEST(VandrekBewehrungTest, WithoutACatalogueBoltABoxHeadAndAShankOf10) {
    TBarFixture f;
    // Replaces the lists given by the fixture with null ones before building, so no bolt can be
    // chosen from a catalogue.
    f.view->SetCatalogues(&f.catalogue.rails, &f.catalogue.lengths, nullptr, nullptr);
    f.Rebuild();
    const TUniversalCADObject* c = f.Con("Schrauben1");
    ASSERT_NE(c, nullptr);
    int boxes = 0, shanks = 0;
    for (int i = 0; i < c->Entities()->Count(); ++i) {
        const TCAD_Entity* e = c->Entities()->Items(i);
        // The box head is a solid carrying the nut brush; nuts of catalogue bolts are polylines,
        // so the entity type tells them apart.
        if (dynamic_cast<const TSolid_*>(e) && e->PrivateBrush() == "Mutter") ++boxes;
        if (const auto* s = dynamic_cast<const TCircle_*>(e); s && s->PrivateBrush() == "Gewindestab") {
            ++shanks;
            // The shank is drawn 0.05 mm smaller in radius than its nominal 5, so 4.95 is
            // expected.
            EXPECT_NEAR(s->Radius() * 10, 5 - 0.05, 1e-9);
            EXPECT_GT(s->Thickness(), 0);
        }
    }
    EXPECT_EQ(boxes, 1);
    EXPECT_EQ(shanks, 1);
}

// A load pair has two points of load, and a shank must stand at each x in LastList(). The entity
// value is multiplied by 10000 and divided by 1000, which converts to millimetres and rounds to
// three decimals in one step: 1.25 becomes 12.5.
TEST(VandrekBewehrungTest, OneBoltPerLoadPoint) {
    TBarFixture f;
    f.Pos().Loads().SetLoadType(ltPair);
    f.Rebuild();
    ASSERT_EQ(f.view->LastList().size(), 2u);
    std::set<double> xs;
    const TUniversalCADObject* c = f.Con("Schrauben1");
    for (int i = 0; c && i < c->Entities()->Count(); ++i)
        if (const auto* s = dynamic_cast<const TCircle_*>(c->Entities()->Items(i));
            s && s->PrivateBrush() == "Gewindestab")
            xs.insert(std::round(s->P1().x * 10000) / 1000);
    std::set<double> expected;
    // Same rounding as for the shanks, or the exact comparison of the sets could fail on noise.
    for (double x : f.view->LastList()) expected.insert(std::round(x * 1000) / 1000);
    EXPECT_EQ(xs, expected);
}

}  // namespace

}  // namespace vandrek_bewehrung_test
