// The builder framework: the concrete dimension chains of the 3D, top and side views (which
// chains, where, with which texts and attachments), arrow lengths, unit formats, broken edges
// from a fixed random source, concrete edge faces, the builder chosen per channel position and
// the important-point registry.

#include <gtest/gtest.h>

#include <typeinfo>

#include "AnbauteilFactory.h"
#include "BracketKinds.h"
#include "CADFace.h"
#include "CADLine.h"
#include "CADMText.h"
#include "Channel.h"
#include "Geometry.h"
#include "GrafikObjects.h"
#include "Point3DList.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "SimpleAnbauteil.h"
#include "ViewTestSupport.h"

namespace grafik_objects_test {

namespace {

// What a builder asked its view to draw, recorded instead of drawn.
struct TChainCall {
    // Serves both as the record of a call and as an expected row in the Cases below. The rows fill
    // it by position, so the order of these fields is the order of the values in each row.
    std::string construction;
    int32_t sortOrder = 0;
    TPoint3D p1, p2, dir;
    TMassTextAnchorMode anchor = amMiddle;
    // Distances of the dimension line from p1 and p2 along dir. Both must reach the same line, so
    // a point that lies further back gets more. For the C11 chain in the top view the points are
    // at x = 500 and x = 800: 500 + 450 and 800 + 150 both give 950. For the upper C21 chain in
    // 3D, 20 + 280 and 150 + 150 both give 300.
    double off1 = 0, off2 = 0;
    std::string text;
    int flag71 = 0;
};

// Stands in for a view. A builder opens a construction for a chain, then asks for the chain, then
// for its text, and the three functions gather these calls in one TChainCall. The functions hold
// this object's address, so a recorder must not be copied and must outlive the adders taken from
// it.
struct TRecorder {
    std::vector<TChainCall> calls;
    std::vector<std::string> constructionsOpened;
    TNewConstruction NewCon = [this](const std::string& g, const std::string& c, int32_t so, bool shell) {
        EXPECT_TRUE(g.empty());
        EXPECT_TRUE(shell);
        constructionsOpened.push_back(c);
        TChainCall call;
        call.construction = c;
        call.sortOrder = so;
        calls.push_back(call);
        return nullptr;
    };
    TAddMassKetteFunc Kette = [this](const TPoint3D& p1, const TPoint3D& p2, const TPoint3D& d,
                                     TMassTextAnchorMode a, double o1, double o2) {
        TChainCall& c = calls.back();
        c.p1 = p1;
        c.p2 = p2;
        c.dir = d;
        c.anchor = a;
        c.off1 = o1;
        c.off2 = o2;
        // A made-up point, the same for each chain. Text compares it exactly, so a builder that
        // placed the text by its own reckoning would fail.
        return TPoint3D{1, 2, 3};
    };
    TAddMassTextFunc Text = [this](const TPoint3D& p, const std::string& s, int f) {
        EXPECT_POINT(p, 1, 2, 3, 0);  // the text goes where the chain said
        calls.back().text = s;
        calls.back().flag71 = f;
        return nullptr;
    };
    // The chain adders a builder is handed; the rest stay empty.
    TGrafikAdders Adders() const {
        TGrafikAdders a;
        a.NewCon = NewCon;
        a.AddMassKette = Kette;
        a.AddMassText = Text;
        return a;
    }
};

// A position with known dimensions and a rail to go with it. p and rail are obtained from project
// and rails and are used while those live, so the struct must outlast whatever a builder is given.
struct TChainPosition {
    TProject project;
    TPosition* p;
    TDBRailsList rails;
    TDBRail* rail;
    TChainPosition(TChannelPosition cp, bool edges, TProductMode mode = pmEurope) {
        p = project.Positions().NewPosition();
        p->Einstellungen().SetBemessungsverfahren(mode);
        TGeometry& g = p->Geometry();
        g.SetChannelPosition(cp);
        g.SetBetondicke(200);
        // The four edge distances differ, so a chain that took the wrong one would show the wrong
        // text. Together with the length they give the corners of kArea: 500 + 300 = 800 and -500
        // - 250 = -750 along x, 150 and -100 across.
        g.SetC1_1Schiene(100);
        g.SetC1_2Schiene(150);
        g.SetC2_1Schiene(250);
        g.SetC2_2Schiene(300);
        // The switches alone decide whether an edge counts. The distances above stay set when
        // edges is false, so the cases without edges show that a builder asks the switch and not
        // the distance.
        g.SetHasC1_1(edges);
        g.SetHasC1_2(edges);
        g.SetHasC2_1(edges);
        g.SetHasC2_2(edges);
        // Centred on the origin, so the channel runs from x = -500 to x = 500, where the C2 chains
        // meet it.
        p->Channel().SetLaenge(1000);
        rail = rails.NewItem();
        // Half of this width is the y = 20, or -20 for the lower view, at which the C2 chains of
        // the 3D view start.
        rail->EU()->SetProfilbreite(40);
    }
};

// The view's concrete area for the position above with all edges (mm).
const TArea kArea{/*oben*/ 150, /*unten*/ -100, /*rechts*/ 800, /*links*/ -750};

// ThreeD and ThreeDLower go through the same builder method and differ in one flag, which moves
// the thickness and C2 chains from the upper edge at y = 150 to the lower edge at y = -100.
enum class TView { Top, Side, ThreeD, ThreeDLower };

struct ChainCase {
    const char* name;
    TView view;
    TChannelPosition cp;
    bool edges;
    std::vector<TChainCall>
        expected;  // construction, sort order, P1, P2, direction, anchor, offsets, text, flag
};

class ConcreteChainTest : public ::testing::TestWithParam<ChainCase> {};

// Runs one builder method with a recorder in place of the view and compares call by call. The
// position is passed with smBeton as the sole kind of chain to show, so chains of other kinds
// would be surplus and fail the count.
TEST_P(ConcreteChainTest, ChainsPointsOffsetsTextsAndAttachments) {
    const ChainCase& c = GetParam();
    TChainPosition pos(c.cp, c.edges);
    const TPositionGrafik pg(*pos.p);
    TRecorder r;
    TSimpleAnbauteil b;
    const TShowMassketten show{smBeton};
    switch (c.view) {
        case TView::Top:
            b.BuildMassketten2dOben({pg, pos.rail, show, {}, false, kArea, 0, false, r.Adders()});
            break;
        case TView::Side:
            b.BuildMassketten2dSeite({pg, pos.rail, show, {}, false, kArea, 0, false, r.Adders()});
            break;
        case TView::ThreeD:
        case TView::ThreeDLower:
            b.BuildMassketten3d({pg, pos.rail, show, {}, c.view == TView::ThreeDLower, kArea, 0, false,
                                 r.Adders()});
            break;
    }
    ASSERT_EQ(r.calls.size(), c.expected.size());
    for (size_t i = 0; i < c.expected.size(); ++i) {
        const TChainCall& e = c.expected[i];
        const TChainCall& a = r.calls[i];
        SCOPED_TRACE(e.construction);
        EXPECT_EQ(a.construction, e.construction);
        EXPECT_EQ(a.sortOrder, e.sortOrder);
        EXPECT_POINT(a.p1, e.p1.x, e.p1.y, e.p1.z, 1e-9);
        EXPECT_POINT(a.p2, e.p2.x, e.p2.y, e.p2.z, 1e-9);
        EXPECT_POINT(a.dir, e.dir.x, e.dir.y, e.dir.z, 0);
        EXPECT_EQ(a.anchor, e.anchor);
        EXPECT_DOUBLE_EQ(a.off1, e.off1);
        EXPECT_DOUBLE_EQ(a.off2, e.off2);
        EXPECT_EQ(a.text, e.text);
        EXPECT_EQ(a.flag71, e.flag71);
    }
}

// SL = -500, SR = 500, T = 200, profile width 40.
const TPoint3D UnitX{1, 0, 0}, UnitY{0, 1, 0}, Ym{0, -1, 0}, Zm{0, 0, -1};
// The sort order belongs to the chain and not to the view: 104 for the thickness, then 106 to 109
// for C11, C12, C21 and C22. Except for a wall seen from the top, the chains of the flat views
// stand 500 mm outside the area: y = -100 - 500 = -600 in the top view and x = 800 + 500 = 1300 in
// the side view. Switching the edges off removes the edge chains but leaves the thickness, which
// the top view of a wall does not have.
INSTANTIATE_TEST_SUITE_P(
    Cases, ConcreteChainTest,
    ::testing::Values(
        ChainCase{
            "top_wall_all_edges",
            TView::Top,
            cpWand,
            true,
            {{"Massketten_Beton_C11", 106, {500, 0, 0}, {800, -100, 0}, UnitX, amMiddle, 450, 150, "100 mm", 4},
             {"Massketten_Beton_C12", 107, {500, 0, 0}, {800, 150, 0}, UnitX, amMiddle, 450, 150, "150 mm", 4},
             {"Massketten_Beton_C21",
              108,
              {-750, -100, 1},
              {-500, -100, 1},
              Ym,
              amMiddle,
              150,
              150,
              "250 mm",
              2},
             {"Massketten_Beton_C22",
              109,
              {500, -100, 1},
              {800, -100, 1},
              Ym,
              amMiddle,
              150,
              150,
              "300 mm",
              2}}},
        // A wall without edges has no chain at all in the top view.
        ChainCase{"top_wall_no_edges", TView::Top, cpWand, false, {}},
        ChainCase{"top_ceiling",
                  TView::Top,
                  cpDecke,
                  true,
                  {{"Massketten_Beton_Dicke",
                    104,
                    {800, -600, -200},
                    {800, -600, 0},
                    UnitX,
                    amMiddle,
                    150,
                    150,
                    "200 mm",
                    6},
                   {"Massketten_Beton_C21",
                    108,
                    {-500, -600, 0},
                    {-750, -600, -200},
                    Zm,
                    amMiddle,
                    350,
                    150,
                    "250 mm",
                    5},
                   {"Massketten_Beton_C22",
                    109,
                    {500, -600, 0},
                    {800, -600, -200},
                    Zm,
                    amMiddle,
                    350,
                    150,
                    "300 mm",
                    5}}},
        ChainCase{"top_front_face_bracket",
                  TView::Top,
                  cpFrontFaceBracket,
                  true,
                  {{"Massketten_Beton_Dicke",
                    104,
                    {800, -600, -200},
                    {800, -600, 0},
                    UnitX,
                    amMiddle,
                    150,
                    150,
                    "200 mm",
                    5},
                   {"Massketten_Beton_C21",
                    108,
                    {-500, -600, 0},
                    {-750, -600, -200},
                    Zm,
                    amMiddle,
                    350,
                    150,
                    "250 mm",
                    4},
                   {"Massketten_Beton_C22",
                    109,
                    {500, -600, 0},
                    {800, -600, -200},
                    Zm,
                    amMiddle,
                    350,
                    150,
                    "300 mm",
                    4}}},
        ChainCase{"top_floor_no_edges_thickness_only",
                  TView::Top,
                  cpBoden,
                  false,
                  {{"Massketten_Beton_Dicke",
                    104,
                    {800, -600, -200},
                    {800, -600, 0},
                    UnitX,
                    amMiddle,
                    150,
                    150,
                    "200 mm",
                    4}}},
        ChainCase{"side_ceiling",
                  TView::Side,
                  cpDecke,
                  true,
                  {{"Massketten_Beton_Dicke",
                    104,
                    {1300, 150, -200},
                    {1300, 150, 0},
                    UnitY,
                    amMiddle,
                    150,
                    150,
                    "200 mm",
                    6},
                   {"Massketten_Beton_C11",
                    106,
                    {1300, 0, -200},
                    {1300, -100, -200},
                    Zm,
                    amP2,
                    150,
                    150,
                    "100 mm",
                    5},
                   {"Massketten_Beton_C12",
                    107,
                    {1300, 0, -200},
                    {1300, 150, -200},
                    Zm,
                    amP2,
                    150,
                    150,
                    "150 mm",
                    5}}},
        ChainCase{"side_wall",
                  TView::Side,
                  cpWand,
                  true,
                  {{"Massketten_Beton_Dicke",
                    104,
                    {1300, 150, -200},
                    {1300, 150, 0},
                    UnitY,
                    amMiddle,
                    150,
                    150,
                    "200 mm",
                    5},
                   {"Massketten_Beton_C11",
                    106,
                    {1300, 0, -200},
                    {1300, -100, -200},
                    Zm,
                    amMiddle,
                    150,
                    150,
                    "100 mm",
                    4},
                   {"Massketten_Beton_C12",
                    107,
                    {1300, 0, -200},
                    {1300, 150, -200},
                    Zm,
                    amMiddle,
                    150,
                    150,
                    "150 mm",
                    4}}},
        ChainCase{"side_no_edges_thickness_only",
                  TView::Side,
                  cpGeneralBracket,
                  false,
                  {{"Massketten_Beton_Dicke",
                    104,
                    {1300, 150, -200},
                    {1300, 150, 0},
                    UnitY,
                    amMiddle,
                    150,
                    150,
                    "200 mm",
                    4}}},
        ChainCase{
            "3d_upper",
            TView::ThreeD,
            cpDecke,
            true,
            {{"Massketten_Beton_Dicke",
              104,
              {-750, 150, -200},
              {-750, 150, 0},
              UnitY,
              amMiddle,
              150,
              150,
              "200 mm",
              9},
             {"Massketten_Beton_C11", 106, {500, 0, 0}, {800, -100, 0}, UnitX, amMiddle, 450, 150, "100 mm", 4},
             {"Massketten_Beton_C12", 107, {500, 0, 0}, {800, 150, 0}, UnitX, amMiddle, 450, 150, "150 mm", 4},
             {"Massketten_Beton_C21", 108, {-500, 20, 0}, {-750, 150, 0}, UnitY, amMiddle, 280, 150, "250 mm", 5},
             {"Massketten_Beton_C22", 109, {500, 20, 0}, {800, 150, 0}, UnitY, amMiddle, 280, 150, "300 mm", 5}}},
        // The side rib moves the thickness and the C2 chains 300 mm further out.
        ChainCase{
            "3d_lower_side_rib",
            TView::ThreeDLower,
            cpRippeSeitlich,
            true,
            {{"Massketten_Beton_Dicke",
              104,
              {-750, -100, -200},
              {-750, -100, 0},
              Ym,
              amMiddle,
              450,
              450,
              "200 mm",
              9},
             {"Massketten_Beton_C11", 106, {500, 0, 0}, {800, -100, 0}, UnitX, amMiddle, 450, 150, "100 mm", 4},
             {"Massketten_Beton_C12", 107, {500, 0, 0}, {800, 150, 0}, UnitX, amMiddle, 450, 150, "150 mm", 4},
             {"Massketten_Beton_C21",
              108,
              {-500, -20, 0},
              {-750, -100, 0},
              Ym,
              amMiddle,
              530,
              450,
              "250 mm",
              5},
             {"Massketten_Beton_C22",
              109,
              {500, -20, 0},
              {800, -100, 0},
              Ym,
              amMiddle,
              530,
              450,
              "300 mm",
              5}}},
        ChainCase{"3d_no_edges_thickness_only",
                  TView::ThreeD,
                  cpDecke,
                  false,
                  {{"Massketten_Beton_Dicke",
                    104,
                    {-750, 150, -200},
                    {-750, 150, 0},
                    UnitY,
                    amMiddle,
                    150,
                    150,
                    "200 mm",
                    9}}}),
    [](const auto& i) { return std::string(i.param.name); });

// The position has its edges, so the concrete chains would appear in all three views if they were
// asked for. Checking the constructions opened, and not the texts, also rules out empty ones left
// in the document.
TEST(ConcreteChainTest, WithoutConcreteChainsNothingIsDrawnOrOpened) {
    TChainPosition pos(cpDecke, true);
    TRecorder r;
    TSimpleAnbauteil b;
    const TPositionGrafik pg(*pos.p);
    const TShowMassketten show{smLasten, smSchiene, smRest};
    b.BuildMassketten3d({pg, pos.rail, show, {}, false, kArea, 0, false, r.Adders()});
    b.BuildMassketten2dOben({pg, pos.rail, show, {}, false, kArea, 0, false, r.Adders()});
    b.BuildMassketten2dSeite({pg, pos.rail, show, {}, false, kArea, 0, false, r.Adders()});
    EXPECT_TRUE(r.constructionsOpened.empty());
}

// The text must show the number as it was entered: 152.4 stays 152.4 with mm in the metric US
// mode, and 8 is written without decimals.
struct LabelCase {
    TProductMode mode;
    double thickness;  // in the mode's unit
    const char* text;
};
class ChainLabelTest : public ::testing::TestWithParam<LabelCase> {};
TEST_P(ChainLabelTest, ThicknessInTheModesUnit) {
    TChainPosition pos(cpDecke, false, GetParam().mode);
    pos.p->Geometry().SetBetondicke(GetParam().thickness);
    TRecorder r;
    TSimpleAnbauteil().BuildMassketten2dSeite({TPositionGrafik(*pos.p), pos.rail, {smBeton}, {}, false, kArea,
                                               0, false, r.Adders()});
    ASSERT_EQ(r.calls.size(), 1u);
    EXPECT_EQ(r.calls[0].text, GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Cases, ChainLabelTest,
                         ::testing::Values(LabelCase{pmUSA_imperial, 7.875, "7.875 in"},
                                           LabelCase{pmUSA_imperial, 8, "8 in"},
                                           LabelCase{pmEurope, 200, "200 mm"},
                                           LabelCase{pmUSA_metric, 152.4, "152.4 mm"}));

TEST(ConcreteChainTest, DrawnThroughARealViewEachChainIsAClickableConstruction) {
    TTestView v;
    v->AddConstruction("Massketten", "Massketten1", 100, true);
    TChainPosition pos(cpDecke, true);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TSimpleAnbauteil().BuildMassketten2dSeite({TPositionGrafik(*pos.p), pos.rail, {smBeton}, {}, false, kArea,
                                               0, false, a});
    TUniversalCADObject* dicke = ConstructionNamed(v.Doc(), "Massketten_Beton_Dicke");
    ASSERT_NE(dicke, nullptr);
    EXPECT_EQ(dicke->SortOrder, 104);
    EXPECT_TRUE(dicke->ShellFang);
    // Seven lines of the chain and its text; the background went into a construction of its own.
    EXPECT_EQ(EntityCount(dicke), 8);
    auto* text = dynamic_cast<TMText_*>(dicke->Entities()->Items(7));
    ASSERT_NE(text, nullptr);
    // The text carries its font settings in front, up to the semicolon; the label itself follows.
    EXPECT_EQ(text->TextStr(), "\\fArial|b0|i0|c0|p34;200 mm");
    int backgrounds = 0;
    for (TUniversalCADObject* c : Constructions(v.Doc()))
        backgrounds += c->Name() == "Massketten_Hintergrund";
    // One for each of the side view's chains with edges: thickness, C11 and C12.
    EXPECT_EQ(backgrounds, 3);
}

// ---- shared routines ----

struct ArrowCase {
    double value, factor;
    int length;
};
class ArrowLengthTest : public ::testing::TestWithParam<ArrowCase> {};
TEST_P(ArrowLengthTest, AtLeast100InTheValuesDirection) {
    EXPECT_EQ(TCustomAnbauteil::GetArrowLength(GetParam().value, GetParam().factor), GetParam().length);
}
// The sign of the value survives the lower limit: -0.5 * 100 = -50 becomes -100, and a value of 0
// counts as positive. 1.5 * 66.6 = 99.9 is lifted to 100, while 2.5 * 100.2 = 250.5 gives the
// whole number 250. The last two rows have infinite products, the second because -1e300 * 1e300
// overflows; they fall back to the shortest arrow with the sign kept, since such a product cannot
// be turned into an int.
INSTANTIATE_TEST_SUITE_P(Cases, ArrowLengthTest,
                         ::testing::Values(ArrowCase{0, 15, 100}, ArrowCase{0, 0, 100},
                                           ArrowCase{-0.5, 100, -100}, ArrowCase{3, 50, 150},
                                           ArrowCase{-3, 50, -150}, ArrowCase{20, 15, 300},
                                           ArrowCase{1.5, 66.6, 100}, ArrowCase{2.5, 100.2, 250},
                                           ArrowCase{INFINITY, 1, 100}, ArrowCase{-1e300, 1e300, -100}));

// The patterns give the number of decimals: 0 stands for a digit that is always written, # for one
// that is left out when it is not needed. Forces and moments in the imperial mode have whole
// numbers, lengths up to three decimals.
TEST(UnitFormatTest, FormatsByProductMode) {
    TChainPosition eu(cpDecke, false, pmEurope), imp(cpDecke, false, pmUSA_imperial),
        met(cpDecke, false, pmUSA_metric);
    EXPECT_EQ(TCustomAnbauteil::GetForceFormat(TPositionGrafik(*eu.p)), "0.## kN");
    EXPECT_EQ(TCustomAnbauteil::GetLengthFormat(TPositionGrafik(*eu.p)), "0.## mm");
    EXPECT_EQ(TCustomAnbauteil::GetMomentFormat(TPositionGrafik(*eu.p)), "0.## kNm");
    EXPECT_EQ(TCustomAnbauteil::GetForceFormat(TPositionGrafik(*imp.p)), "0 lbs");
    EXPECT_EQ(TCustomAnbauteil::GetLengthFormat(TPositionGrafik(*imp.p)), "0.### in");
    EXPECT_EQ(TCustomAnbauteil::GetMomentFormat(TPositionGrafik(*imp.p)), "0 lb-in");
    EXPECT_EQ(TCustomAnbauteil::GetLengthFormat(TPositionGrafik(*met.p)), "0.## mm");
    EXPECT_EQ(TCustomAnbauteil::FormatWithUnit("0.## kN", 12.5), "12.5 kN");
    EXPECT_EQ(TCustomAnbauteil::FormatWithUnit("0 lbs", 5000.4), "5000 lbs");
}

TEST(RoughLineTest, SegmentsPointsAndFixedOffsets) {
    // Takes the place of the random source, so that the offsets can be worked out beforehand: a
    // tenth of 7 with an amplitude of 40 gives 28.
    TFixedTenths tenths({3, 7});
    TPoint3DList l;
    AddRoughLinePoints({0, 0, 5}, {100, 0, 0}, true, 40, l, 0, tenths);
    EXPECT_EQ(l.Count(), 1);
    l.Clear();
    AddRoughLinePoints({0, 0, 0}, {100, 0, 0}, false, 40, l, 0, tenths);
    // 100 / 80 = 1.25 rounds up to 2, below the minimum of 3. Three segments have four points, and
    // without the end point 3 are left.
    EXPECT_EQ(l.Count(), 3);  // max(3, ceil(100 / 80)) segments, the end point left out
    l.Clear();
    AddRoughLinePoints({0, 0, 0}, {800, 0, 0}, false, 40, l, 0, tenths);
    EXPECT_EQ(l.Count(), 10);
    l.Clear();
    // Along x the offset goes across (y), a tenth of the amplitude each; z stays the start's.
    AddRoughLinePoints({0, 0, 5}, {300, 0, 5}, false, 40, l, 3, tenths);
    // The 3 passed before the random source fixes the number of segments; 0 leaves it to the
    // length, which would give ceil(300 / 80) = 4. The three points are then 100 apart, and the
    // first carries no offset.
    ASSERT_EQ(l.Count(), 3);
    EXPECT_POINT(l.GetItem(0), 0, 0, 5, 0);
    EXPECT_POINT(l.GetItem(1), 100, 40 * 0.7, 5, 1e-12);
    EXPECT_POINT(l.GetItem(2), 200, 40 * 0.7, 5, 1e-12);
    // An absurd length does not fill the memory.
    l.Clear();
    // Without the limit, 1e12 / 80 would ask for 12.5 billion segments.
    AddRoughLinePoints({0, 0, 0}, {1e12, 0, 0}, false, 40, l, 0, tenths);
    EXPECT_EQ(l.Count(), kMaxRoughSegments);
}

TEST(RoughLineTest, TheProgramsSourceGivesTenths) {
    for (int i = 0; i < 200; ++i) {
        const int t = DefaultRandomTenths().Next();
        EXPECT_GE(t, 0);
        EXPECT_LE(t, 9);
    }
}

TEST(BetonkanteTest, OneTexturedFacePerSegment) {
    TTestView v;
    v->AddConstruction("Beton", "Beton1", 20, true);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    TPoint3DList front, back;
    // Three points on each edge make two segments, hence the two faces expected. The back points
    // lie 200 behind the front ones, and the two lists are matched index by index.
    for (double x : {0.0, 100.0, 250.0}) {
        front.Add({x, -100, 0});
        back.Add({x, -100, -200});
    }
    TCustomAnbauteil::BuildBetonkante(front, back, "BetonkanteC11", 22, a);
    TUniversalCADObject* c = v.Doc().CurrentConstruction();
    ASSERT_EQ(c->Name(), "BetonkanteC11");
    EXPECT_EQ(c->SortOrder, 22);
    ASSERT_EQ(EntityCount(c), 2);
    auto* s = dynamic_cast<TSolid_*>(c->Entities()->Items(1));
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->ColIndex(), 7);
    EXPECT_EQ(s->PrivateBrush(), "Betonkante");
    // (A1 - A0) x (B0 - A0) = (150, 0, 0) x (0, 0, -200) points along +y.
    EXPECT_POINT(s->Extrusion(), 0, 1, 0, 1e-12);

    // One point makes no segment. The construction is still opened, but stays empty.
    TPoint3DList one;
    one.Add({0, 0, 0});
    TCustomAnbauteil::BuildBetonkante(one, one, "BetonkanteC12", 23, a);
    EXPECT_EQ(v.Doc().CurrentConstruction()->Name(), "BetonkanteC12");
    EXPECT_EQ(EntityCount(v.Doc().CurrentConstruction()), 0);
}

TEST(EntityExtentsTest, WidensTheCallersBox) {
    TTestView v;
    v->AddConstruction("A", "a", 1, true);
    TLine_* l = v->AddLine({0, 0, 0}, {100, -50, 20}, 7, 1);
    // The box starts with values of its own to show that it is widened and not replaced: the upper
    // y stays 1, because the line reaches no higher than 0. The line's coordinates count a tenth
    // in the box, 100 giving 10, -50 giving -5 and 20 giving 2.
    TPoint3D mx{1, 1, 1}, mn{0, 0, 0};
    TCustomAnbauteil::GetEntityExtents(l, mx, mn);
    EXPECT_POINT(mx, 10, 1, 2, 1e-12);
    EXPECT_POINT(mn, 0, -5, 0, 1e-12);
    TCustomAnbauteil::GetEntityExtents(nullptr, mx, mn);
    EXPECT_POINT(mx, 10, 1, 2, 1e-12);
}

// ---- which builder, and every operation callable ----

struct BuilderCase {
    TChannelPosition cp;
    const std::type_info* anbauteil;
    const std::type_info* lastMasse;
    const std::type_info* beton;
};
class BuilderChoiceTest : public ::testing::TestWithParam<BuilderCase> {};
// The dynamic type of the builder made for a slot.
const std::type_info& BuilderType(TChannelPosition cp, TAnbauteilSlots slot) {
    // The builder dies at the end of this function, but the returned reference stays valid, as it
    // names the type's information and not the builder. typeid must be given the dereferenced
    // object: on the pointer it would report the static type.
    const auto builder = CreateAnbauteil(cp, slot);
    const auto& object = *builder;
    return typeid(object);
}
TEST_P(BuilderChoiceTest, ByChannelPositionAndOperation) {
    const BuilderCase& c = GetParam();
    EXPECT_EQ(BuilderType(c.cp, TAnbauteilSlots::Anbauteil), *c.anbauteil);
    EXPECT_EQ(BuilderType(c.cp, TAnbauteilSlots::LastMasse), *c.lastMasse);
    EXPECT_EQ(BuilderType(c.cp, TAnbauteilSlots::Beton), *c.beton);
}
// The three brackets have a class of their own for the Anbauteil slot and share TBracketAnbauteil
// for the LastMasse slot. For Beton the front face bracket alone keeps its own class. The
// positions without a bracket use TSimpleAnbauteil throughout.
INSTANTIATE_TEST_SUITE_P(
    Cases, BuilderChoiceTest,
    ::testing::Values(
        BuilderCase{cpTopOfSlabBracket, &typeid(TTopOfSlabBracket), &typeid(TBracketAnbauteil),
                    &typeid(TBracketAnbauteil)},
        BuilderCase{cpFrontFaceBracket, &typeid(TFrontFaceBracket), &typeid(TBracketAnbauteil),
                    &typeid(TFrontFaceBracket)},
        BuilderCase{cpGeneralBracket, &typeid(TGeneralBracket), &typeid(TBracketAnbauteil),
                    &typeid(TBracketAnbauteil)},
        BuilderCase{cpDecke, &typeid(TSimpleAnbauteil), &typeid(TSimpleAnbauteil), &typeid(TSimpleAnbauteil)},
        BuilderCase{cpWand, &typeid(TSimpleAnbauteil), &typeid(TSimpleAnbauteil), &typeid(TSimpleAnbauteil)},
        BuilderCase{cpRippeSeitlich, &typeid(TSimpleAnbauteil), &typeid(TSimpleAnbauteil),
                    &typeid(TSimpleAnbauteil)}));

TEST(BuilderSlotsTest, EveryOperationIsCallableOnEveryBuilder) {
    TTestView v;
    v->AddConstruction("Anbauteile", "Anbauteil1", 50, true);
    const size_t before = Constructions(v.Doc()).size();
    // Stays a ceiling position for the bracket builders too, so they have to cope with a position
    // that is not their own kind.
    TChainPosition pos(cpDecke, true);
    const TPositionGrafik pg(*pos.p);
    const TGrafikAdders a = TGrafikAdders::Of(*v);
    // Start with the lowest upper corner and the highest lower corner, so that the first extents
    // taken widen the box whatever they are.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    for (TChannelPosition cp : {cpDecke, cpTopOfSlabBracket, cpFrontFaceBracket, cpGeneralBracket}) {
        for (TAnbauteilSlots s :
             {TAnbauteilSlots::Anbauteil, TAnbauteilSlots::LastMasse, TAnbauteilSlots::Beton}) {
            // A new builder for each pair, twelve in all. The slot decides which class is made and
            // not which operations may be called, so each of them runs through the full list.
            std::unique_ptr<TCustomAnbauteil> b = CreateAnbauteil(cp, s);
            b->BuildDruckflaeche(pg, {}, a);
            b->BuildAnbauteil(pg, pos.rail, {}, a);
            b->BuildAnbauteilErgebnis(pg, pos.rail, {}, a);
            b->BuildLasten(pg, pos.rail, {0}, a);
            b->DrawLastMass3D({10000, lwNd, 0, 0}, "Nd = 1.00 kN", pg, {0}, {}, mx, mn, a);
            b->DrawLastMass2D({10000, lwNd, 0, 0}, "Nd = 1.00 kN", pg, {0}, {}, mx, mn, a);
            b->BuildBetonOben(pg, kArea, false, false, a);
            b->BuildBetonSeite(pg, kArea, false, false, a);
            b->BuildBeton3D(pg, pos.rail, kArea, false, false, a);
        }
    }
    // Every builder survives every operation and at least one of them draws; what each draws is
    // tested with its builder.
    EXPECT_GT(Constructions(v.Doc()).size(), before);
}

// ---- the important-point registry ----

TEST(VeryImportantPointsTest, AddReplaceGetAndClear) {
    TVeryImportantPoints vip;
    TPoint3D p{7, 7, 7};
    // A point that is not registered is reported by the return value, and the caller's point keeps
    // what it had; a caller must therefore look at the result before using the point.
    EXPECT_FALSE(vip.GetVIP(kVIPLastUrsprung, p));
    EXPECT_POINT(p, 7, 7, 7, 0);  // untouched
    vip.AddVIP(kVIPLastUrsprung, {0, 0, 30});
    vip.AddVIP(kVIPLastUrsprung, {0, 0, 45});
    // The second AddVIP under the same key replaced the first, so a key has one point and the
    // later one counts: z is 45, not 30.
    EXPECT_EQ(vip.Count(), 1);
    ASSERT_TRUE(vip.GetVIP(kVIPLastUrsprung, p));
    EXPECT_POINT(p, 0, 0, 45, 0);
    vip.Clear();
    EXPECT_FALSE(vip.GetVIP(kVIPLastUrsprung, p));
}

}  // namespace

}  // namespace grafik_objects_test
