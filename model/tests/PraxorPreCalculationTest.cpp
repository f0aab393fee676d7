// The pre-calculation: fastener tables, catalogue values per mode, designations, anchor count and
// spacing, tolerance, edge distances, bolt search, stirrup geometry and anchorage lengths, and
// that nothing but SetRandabstaende writes into the position.
//
// Expected numbers are hand calculations; each row says how it was obtained. Fastener sizes
// are those of DIN 934 (nuts) and DIN 125 form A (washers).

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "PropertyLists.h"
#include "TextProvider.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace praxor_pre_calculation_test {

namespace {

// The position names its channel by this GUID rather than by pointer. The designation methods look
// it up in the rails list, so the same string is written into the catalogue entry and into
// Channel().SetTyp().
constexpr const char* kRailGuid = "{00000000-0000-4000-8000-000000000007}";
constexpr const char* kSupervisorGuid = "{00000000-0000-4000-8000-000000000009}";
// Matches none of the three modes used below. With it the tests pin the fallback: catalogue
// getters answer 0 and designations come back empty.
constexpr TProductMode kNoMode = static_cast<TProductMode>(7);

// A position of its own list, in the given mode.
struct PositionInList {
    // Declared before position, so it is built first and destroyed last. The position is
    // initialised with a node that this list hands out, and swapping the two members would destroy
    // the list while the position still exists.
    TUniversalList list;
    TPosition position;
    explicit PositionInList(TProductMode mode) {
        // Initialize comes first, so that the position has its node before the first setting is
        // made. Tree() later starts from the node the position reports through UO().
        position.Initialize(list.NewItem(nullptr, 0, "Position"));
        position.Einstellungen().SetBemessungsverfahren(mode);
    }
};

// One channel "VR 40/22" (ID 7) with values in all three modes, a supervisor channel, standard
// lengths 300 and 1050 mm of channel 7 and a 300 mm row of another channel.
struct Catalogue {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    // Both pointers refer to items created by rails.NewItem() and are not owned here. Tests use
    // them to pass a channel directly and to alter its values, such as a typical spacing or steel
    // factor of 0, after construction.
    TDBRail* rail = nullptr;
    TDBRail* supervisor = nullptr;

    Catalogue() {
        rail = rails.NewItem();
        rail->SetBezeichnung("VR 40/22");
        rail->SetID(7);
        rail->SetGUID(kRailGuid);
        // The three rows hold different numbers for nearly every value, so a getter that reads the
        // wrong row is noticed: the profile width is 40, 1.6 and 41. The overhang is the
        // exception, 25 mm in both metric rows.
        TDBRailData_EU& eu = *rail->EU();
        eu.SetProfilbreite(40), eu.SetProfilHoehe(30), eu.Setf(20), eu.Sethinst(120), eu.Setsmin(100);
        // SetCmin is called for Europe alone. The US rows have no counterpart here, and
        // GetRailCMin is expected to answer 0 for both US modes. The hef of 150 is the starting
        // length of the stirrup leg.
        eu.Setsmax(250), eu.Setstypical(250), eu.SetSchienenueberstand(25), eu.SetCmin(50), eu.Sethef(150);
        // Two different factors reveal which one the anchorage length uses: 500 / 1.15 gives
        // 434.78 N/mm² and 500 / 1.25 gives 400.
        eu.SetGammaMsre_N(1.15), eu.SetGammaMsre_V(1.25);
        TDBRailData_US& usi = *rail->US_imperial();
        usi.SetProfilbreite(1.6), usi.SetProfilHoehe(1.2), usi.Setf(0.8), usi.Sethinst(4.8), usi.Setsmin(4);
        usi.Setsmax(10), usi.Setstypical(10), usi.SetSchienenueberstand(1), usi.Sethef(6);
        TDBRailData_US& usm = *rail->US_metrisch();
        usm.SetProfilbreite(41), usm.SetProfilHoehe(31), usm.Setf(21), usm.Sethinst(121), usm.Setsmin(101);
        usm.Setsmax(251), usm.Setstypical(200), usm.SetSchienenueberstand(25), usm.Sethef(152);

        // The supervisor channel gets identity, material and anchor type but no values per mode
        // and no standard lengths. Its anchor count must therefore come from the caller or from a
        // user count; neither the table nor the typical spacing can supply it.
        supervisor = rails.NewItem();
        supervisor->SetBezeichnung("VR 52/34");
        supervisor->SetID(9);
        supervisor->SetGUID(kSupervisorGuid);
        supervisor->SetIsSupervisor(true);
        supervisor->SetMaterial(rmA4);
        supervisor->SetAnkertyp(atT128);

        AddLength(7, 300, 2);
        AddLength(7, 1050, 5);
        // The same 300 mm as the first row, but for channel 8 and with 3 anchors. Channel 7 at 300
        // mm must still count 2, so a lookup has to compare the channel ID as well as the length.
        AddLength(8, 300, 3);
    }
    // Standard lengths are whole millimetres whatever the mode. An imperial query converts them at
    // the nominal 25 mm per inch, so the 300 mm row answers to 12 in.
    void AddLength(int32_t railID, int32_t laenge, int32_t anker) {
        TDBRailsLength* row = lengths.NewItem();
        row->SetIDRail(railID);
        row->SetLaenge(laenge);
        row->SetAnzahlAnker(anker);
    }
    // A bolt of channel 7 unless connected is false; lengths in mm (Europe, US metric) and in.
    TDBScrew* AddScrew(const char* name, int32_t id, const char* thread, TScrewType type, double mm,
                       double inch, bool connected = true) {
        // The item belongs to the screws list. Callers use the returned pointer to add finish,
        // grade or further values per mode, which are not set here.
        TDBScrew* s = screws.NewItem();
        s->SetBezeichnung(name);
        s->SetID(id);
        s->SetDurchmesser(thread);
        s->SetScrewType(type);
        s->EU()->SetLaenge(mm);
        s->US_metrisch()->SetLaenge(mm);
        s->US_imperial()->SetLaenge(inch);
        // The connection is tied to ID 7, the ID given to rail above. A bolt added with connected
        // = false stands in the screws list without a link to the channel, and the bolt search
        // must pass over it however long it is.
        if (connected) connections.AddConnection(7, id);
        return s;
    }
};

class FakeTexts : public ITextProvider {
  public:
    std::string GetRes(int id) const override {
        static const std::map<int, std::string> texts = {
            {1106, "stainless steel A4"},
            {1264, "hot-dip galvanised"},
            {1276, "4.6"},
            {1277, "8.8"},
            {1281, "zp"},
            {1282, "hdg"},
            {1463, "T-bolt %s"},
            {1464, "Length"},
            {1465, "Grade"},
            {1466, "with hexagon nut and washer"},
            {1467, "zinc plated"},
            {1684, "EU: %s / %s / %s / %d anchors"},
            {1685, "US: %s / %s / %s / %d anchors"},
        };
        const auto it = texts.find(id);
        // An unknown ID yields an empty string instead of an error, so a text missing from the map
        // shows up as a gap in the expected designation.
        return it == texts.end() ? std::string() : it->second;
    }
};

// Binds the fake texts for the life of a test.
class WithTexts : public ::testing::Test {
  protected:
    void SetUp() override { SetTextProvider(&texts_); }
    // Unbinds the provider while texts_ still exists, since gtest destroys the fixture only after
    // TearDown. Without this the provider would keep a pointer to a dead object into the next
    // test.
    void TearDown() override { SetTextProvider(nullptr); }
    FakeTexts texts_;
};

// Every node and short property of a subtree as comparable text.
void CollectTree(const TUniversalObject* o, const std::string& path, std::vector<std::string>& out) {
    // The path grows with the depth, so each entry carries its full ancestry: a child X with ID 3
    // and type 5 below "/A#1:2" becomes "/A#1:2/X#3:5". Two nodes of the same name under different
    // parents stay distinguishable.
    const std::string here =
        path + "/" + o->Name() + "#" + std::to_string(o->ID()) + ":" + std::to_string(o->TypID());
    out.push_back(here);
    // A node may have no property list or no child list, so both pointers are tested before use.
    // Properties are written in list order, which makes a mere reordering count as a change too.
    if (o->ShortProps())
        for (int i = 0; i < o->ShortProps()->Count(); ++i) {
            const TPropertyObject_Short* p = o->ShortProps()->GetItem(i);
            out.push_back(here + " " + std::to_string(p->ID()) + "=" + p->GetValueAsString());
        }
    // Depth first: a node's own line and its properties come before those of its children, and
    // here becomes the path of the next level.
    if (o->ChildList())
        for (int i = 0; i < o->ChildList()->Count(); ++i) CollectTree(o->ChildList()->GetItem(i), here, out);
}

// Flattens the position's stored tree into a vector that can be compared with ==. A changed value,
// a moved node and an added or removed node all make two snapshots differ. Take the first snapshot
// after the last setter, or the test's own setup counts as a change.
std::vector<std::string> Tree(const TPosition& p) {
    std::vector<std::string> out;
    CollectTree(p.UO(), "", out);
    return out;
}

}  // namespace

// =============================================================================================
// Nuts, washers, protrusion

struct NutCase {
    std::string name;
    TProductMode mode;
    TGewindeDurchmesserType thread;
    double h;  // nut height m
    double r;  // e_min / 2
};

class NutTable : public ::testing::TestWithParam<NutCase> {};

TEST_P(NutTable, HeightAndHalfWidthAcrossCorners) {
    const NutCase& c = GetParam();
    // The outputs start at -1, a size no fastener has, so a path that leaves one of them unwritten
    // cannot pass.
    double h = -1, r = -1;
    TPreCalculation::GetAbmessungMutterDIN934(c.mode, c.thread, h, r);
    EXPECT_DOUBLE_EQ(h, c.h);
    EXPECT_DOUBLE_EQ(r, c.r);
}

// DIN 934: m and e_min (r = e_min / 2).
INSTANTIATE_TEST_SUITE_P(PreCalculation, NutTable,
                         ::testing::Values(NutCase{"M6 m 5 e 11.05", pmEurope, gdtM6, 5.0, 11.05 / 2},
                                           NutCase{"M8 m 6.5 e 14.38", pmEurope, gdtM8, 6.5, 14.38 / 2},
                                           NutCase{"M10 m 8 e 18.9 (s 17)", pmEurope, gdtM10, 8.0, 18.9 / 2},
                                           NutCase{"M12 m 10 e 21.1 (s 19)", pmEurope, gdtM12, 10.0, 10.55},
                                           NutCase{"M16 m 13 e 26.75", pmEurope, gdtM16, 13.0, 26.75 / 2},
                                           NutCase{"M20 m 16 e 32.95", pmEurope, gdtM20, 16.0, 32.95 / 2},
                                           NutCase{"M24 m 19 e 39.55", pmEurope, gdtM24, 19.0, 39.55 / 2},
                                           NutCase{"M27 m 22 e 45.2", pmEurope, gdtM27, 22.0, 45.2 / 2},
                                           NutCase{"M30 m 24 e 50.85", pmEurope, gdtM30, 24.0, 50.85 / 2},
                                           NutCase{"no thread takes M10", pmEurope, gdtNone, 8.0, 9.45},
                                           NutCase{"unknown thread takes M10", pmUSA_metric,
                                                   static_cast<TGewindeDurchmesserType>(42), 8.0, 9.45},
                                           // 10 / 25.4 and 10.55 / 25.4
                                           NutCase{"M12 in inches", pmUSA_imperial, gdtM12, 10.0 / 25.4,
                                                   10.55 / 25.4}),
                         CaseNamer());

// standOff decides between the plain washer and the one belonging to the bolt type. Some pairs of
// type and thread have no special washer and keep the plain one even with a stand-off: XR has 3 x
// 37 for M12 but takes the plain 3 x 30 for M16.
struct WasherCase {
    std::string name;
    TScrewType type;
    bool standOff;
    TProductMode mode;
    TGewindeDurchmesserType thread;
    double h, r1, r2;  // thickness, half hole, half outside diameter
};

class WasherTable : public ::testing::TestWithParam<WasherCase> {};

TEST_P(WasherTable, ThicknessHoleAndOutsideRadius) {
    const WasherCase& c = GetParam();
    // The start value -1 matters for the row without a bolt type: there thickness and outside
    // radius are expected to be 0, which must have been written and not merely left over from the
    // initialisation.
    double h = -1, r1 = -1, r2 = -1;
    TPreCalculation::GetAbmessungULScheibe(c.type, c.standOff, c.mode, c.thread, h, r1, r2);
    EXPECT_DOUBLE_EQ(h, c.h);
    EXPECT_DOUBLE_EQ(r1, c.r1);
    EXPECT_DOUBLE_EQ(r2, c.r2);
}

// Plain washers DIN 125 A (h, d1 / 2, d2 / 2); stand-off washers by bolt type (thickness,
// outside diameter / 2) with the plain hole.
INSTANTIATE_TEST_SUITE_P(
    PreCalculation, WasherTable,
    ::testing::Values(
        WasherCase{"M16 plain 3 x 17 x 30", stXP, false, pmEurope, gdtM16, 3, 8.5, 15},
        WasherCase{"M30 plain has 58 outside", stXP, false, pmEurope, gdtM30, 4, 15.5, 29},
        WasherCase{"no thread takes the M10 washer", stXP, false, pmEurope, gdtNone, 2, 5.25, 10},
        WasherCase{"XR stand-off M12 3 x 37", stXR, true, pmEurope, gdtM12, 3, 6.5, 18.5},
        WasherCase{"XR stand-off M16 keeps the plain one", stXR, true, pmEurope, gdtM16, 3, 8.5, 15},
        WasherCase{"XT stand-off M10 5 x 40", stXT, true, pmEurope, gdtM10, 5, 5.25, 20},
        WasherCase{"XT stand-off M12 keeps the plain one", stXT, true, pmEurope, gdtM12, 2.5, 6.5, 12},
        WasherCase{"XM stand-off 8 x 74", stXM_, true, pmEurope, gdtM20, 8, 10.5, 37},
        WasherCase{"XP stand-off 5 x 40", stXP, true, pmEurope, gdtM16, 5, 8.5, 20},
        WasherCase{"XUW stand-off 5 x 40", stXUW, true, pmEurope, gdtM16, 5, 8.5, 20},
        WasherCase{"XN stand-off 6 x 54", stXN, true, pmEurope, gdtM20, 6, 10.5, 27},
        WasherCase{"XS stand-off 6 x 54", stXS, true, pmEurope, gdtM20, 6, 10.5, 27},
        WasherCase{"XUV stand-off 6 x 54", stXUV, true, pmEurope, gdtM20, 6, 10.5, 27},
        WasherCase{"no bolt type with stand-off has no washer", stnone, true, pmEurope, gdtM12, 0, 6.5, 0},
        WasherCase{"XM without stand-off takes the plain one", stXM_, false, pmEurope, gdtM24, 4, 12.5, 22},
        // 3 / 25.4, 6.5 / 25.4, 18.5 / 25.4
        WasherCase{"XR stand-off M12 in inches", stXR, true, pmUSA_imperial, gdtM12, 3 / 25.4, 6.5 / 25.4,
                   18.5 / 25.4}),
    CaseNamer());

TEST(PreCalculationFasteners, PlainWasherEqualsTheUsedOneWithoutStandOff) {
    double h = 0, r1 = 0, r2 = 0, uh = 0, ur1 = 0, ur2 = 0;
    TPreCalculation::GetAbmessungULScheibe_DIN125(pmUSA_metric, gdtM20, h, r1, r2);
    // XN has a stand-off washer of its own, 6 x 54. With the flag off it must give the plain M20
    // washer, 3 x 21 x 37, which shows that the bolt type alone does not select the special one.
    TPreCalculation::GetAbmessungULScheibe(stXN, false, pmUSA_metric, gdtM20, uh, ur1, ur2);
    EXPECT_DOUBLE_EQ(h, 3.0);
    EXPECT_DOUBLE_EQ(r1, 10.5);
    EXPECT_DOUBLE_EQ(r2, 18.5);
    // Compared exactly and not with a tolerance: both routes must deliver identical doubles, as
    // they would when reading the same table.
    EXPECT_EQ(std::vector<double>({h, r1, r2}), std::vector<double>({uh, ur1, ur2}));
}

TEST(PreCalculationFasteners, ProtrusionBeyondTheNut) {
    // threads and mm are parallel arrays, and the loop bound is taken from threads alone, so a new
    // thread needs its protrusion at the same index. gdtNone gives 0 here, unlike the nut and
    // washer tables, where it falls back to M10.
    const TGewindeDurchmesserType threads[] = {gdtNone, gdtM6,  gdtM8,  gdtM10, gdtM12,
                                               gdtM16,  gdtM20, gdtM24, gdtM27, gdtM30};
    const double mm[] = {0.0, 2.0, 2.9, 3.5, 3.5, 4.0, 6.0, 6.0, 6.0, 7.0};
    for (std::size_t i = 0; i < std::size(threads); ++i) {
        EXPECT_DOUBLE_EQ(TPreCalculation::GetSchraubenUeberhang(threads[i], pmEurope), mm[i]) << i;
        EXPECT_DOUBLE_EQ(TPreCalculation::GetSchraubenUeberhang(threads[i], pmUSA_metric), mm[i]) << i;
    }
    // Protrusions are held in millimetres, and the imperial mode divides by the exact 25.4: 7.0 /
    // 25.4 is about 0.276 in.
    EXPECT_DOUBLE_EQ(TPreCalculation::GetSchraubenUeberhang(gdtM30, pmUSA_imperial), 7.0 / 25.4);
}

// =============================================================================================
// Catalogue values of a mode

TEST(Catalogue, ChannelValuesComeFromTheModesRowWhateverTheRowsOwnMode) {
    Catalogue cat;
    const TDBRail* r = cat.rail;
    cat.rail->SetProductMode(pmUSA_imperial);  // must not matter
    using Getter = double (*)(TProductMode, const TDBRail*);
    // The three numbers stand in the order Europe, US imperial, US metric, and the loop picks them
    // by that index. A new getter needs all three, because values[1] and values[2] are read
    // unchecked.
    const std::vector<std::pair<Getter, std::vector<double>>> expected = {
        {&TPreCalculation::GetProfilbreite, {40, 1.6, 41}},
        {&TPreCalculation::GetProfilHoehe, {30, 1.2, 31}},
        {&TPreCalculation::GetRailF, {20, 0.8, 21}},
        {&TPreCalculation::GetRailHinst, {120, 4.8, 121}},
        {&TPreCalculation::GetRailSMin, {100, 4, 101}},
        {&TPreCalculation::GetRailSMax, {250, 10, 251}},
        {&TPreCalculation::GetStypical, {250, 10, 200}},
        {&TPreCalculation::GetSchienenUeberstand, {25, 1, 25}},
    };
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const auto& [get, values] = expected[i];
        EXPECT_DOUBLE_EQ(get(pmEurope, r), values[0]) << i;
        EXPECT_DOUBLE_EQ(get(pmUSA_imperial, r), values[1]) << i;
        EXPECT_DOUBLE_EQ(get(pmUSA_metric, r), values[2]) << i;
        // An unknown mode and a missing channel both give exactly 0. Callers therefore have to
        // treat 0 as "no value", as the anchor count does with a typical spacing of 0.
        EXPECT_EQ(get(kNoMode, r), 0.0) << i;
        EXPECT_EQ(get(pmEurope, nullptr), 0.0) << i;
    }
    EXPECT_EQ(TPreCalculation::GetRailCMin(pmEurope, r), 50.0);
    EXPECT_EQ(TPreCalculation::GetRailCMin(pmUSA_imperial, r), 0.0);
    EXPECT_EQ(TPreCalculation::GetRailCMin(pmUSA_metric, r), 0.0);
}

TEST(Catalogue, LengthRowAndBoltValuesOfAMode) {
    Catalogue cat;
    const TDBRailsLength* row = cat.lengths.Items(0);  // 300 mm
    EXPECT_EQ(TPreCalculation::GetRailsLaenge(pmEurope, row), 300.0);
    EXPECT_EQ(TPreCalculation::GetRailsLaenge(pmUSA_metric, row), 300.0);
    // Channel lengths convert at the nominal 25 mm per inch, while nuts, washers and protrusion
    // use 25.4. With 25.4 the result would be 11.81 in, and the standard length of 12 in would not
    // match its row.
    EXPECT_DOUBLE_EQ(TPreCalculation::GetRailsLaenge(pmUSA_imperial, row), 12.0);  // 300 / 25
    EXPECT_EQ(TPreCalculation::GetRailsLaenge(kNoMode, row), 0.0);
    EXPECT_EQ(TPreCalculation::GetRailsLaenge(pmEurope, nullptr), 0.0);

    TDBScrew* s = cat.AddScrew("XP M12", 101, "M12", stXP, 50, 2.0);
    // AddScrew writes the same length into the Europe and US metric rows. The metric one is
    // overwritten with 51, so that reading the wrong row would show.
    s->US_metrisch()->SetLaenge(51);
    s->EU()->Setcmin_smin(60), s->US_imperial()->Setcmin_smin(2.4), s->US_metrisch()->Setcmin_smin(61);
    s->EU()->SetVrkslx(5), s->US_imperial()->SetVrkslx(1100), s->US_metrisch()->SetVrkslx(5.1);
    EXPECT_EQ(TPreCalculation::GetScrewLength(pmEurope, s), 50.0);
    EXPECT_EQ(TPreCalculation::GetScrewLength(pmUSA_imperial, s), 2.0);
    EXPECT_EQ(TPreCalculation::GetScrewLength(pmUSA_metric, s), 51.0);
    EXPECT_EQ(TPreCalculation::GetScrewCMinSMin(pmUSA_imperial, s), 2.4);
    EXPECT_EQ(TPreCalculation::GetScrewCMinSMin(pmUSA_metric, s), 61.0);
    EXPECT_EQ(TPreCalculation::GetScrewVrkslx(pmEurope, s), 5.0);
    EXPECT_EQ(TPreCalculation::GetScrewVrkslx(pmUSA_imperial, s), 1100.0);
    EXPECT_EQ(TPreCalculation::GetScrewLength(kNoMode, s), 0.0);
    EXPECT_EQ(TPreCalculation::GetScrewLength(pmEurope, nullptr), 0.0);
}

// =============================================================================================
// Anchor count and spacing
//
// Channel 7: overhang 25 mm / 1 in / 25 mm, stypical 250 mm / 10 in / 200 mm; standard lengths
// 300 mm (2 anchors) and 1050 mm (5 anchors); channel 8 has a 300 mm row with 3 anchors.

struct AnchorCase {
    // One set of arguments goes to both the count and the spacing. userCount counts only when user
    // is true and channelLength is clUser, and length is given in the unit of the mode: mm for
    // Europe and US metric, in for US imperial.
    std::string name;
    TChannelLength channelLength;
    TProductMode mode;
    double length;
    bool user;
    int32_t userCount;
    int32_t n;
    double spacing;
};

class AnchorTable : public ::testing::TestWithParam<AnchorCase> {};

TEST_P(AnchorTable, CountAndSpacing) {
    const AnchorCase& c = GetParam();
    Catalogue cat;
    EXPECT_EQ(TPreCalculation::GetAnkerAnzahl(cat.rail, &cat.lengths, c.channelLength, c.mode, c.length,
                                              c.user, c.userCount),
              c.n);
    // The spacing takes the same arguments as the count because it depends on the same number of
    // anchors. With n = 0 or 1 there is no gap to divide by, and the expected spacing is 0.
    EXPECT_DOUBLE_EQ(TPreCalculation::GetAnkerabstand(cat.rail, &cat.lengths, c.channelLength, c.mode,
                                                      c.length, c.user, c.userCount),
                     c.spacing);
}

// A standard length gets its count from the table, a user length from ceil((L - 2 ov) / stypical)
// + 1 unless a usable user count is given. A user count of 1 is not usable, as n - 1 would be 0.
// In the 300.4 mm row the count comes from the 300 mm entry, but the spacing uses the real length:
// 300.4 - 50 = 250.4.
INSTANTIATE_TEST_SUITE_P(
    PreCalculation, AnchorTable,
    ::testing::Values(
        // spacing = (L - 2 ov) / (n - 1)
        AnchorCase{"standard 300 mm: own row not the other channels", clStandard, pmEurope, 300, false, 0, 2,
                   250},                                                               // (300 - 50) / 1
        AnchorCase{"standard 1050 mm", clStandard, pmEurope, 1050, false, 0, 5, 250},  // 1000 / 4
        AnchorCase{"standard ignores a user count", clStandard, pmEurope, 300, true, 4, 2, 250},
        AnchorCase{"standard 12 in is the 300 mm row", clStandard, pmUSA_imperial, 12, false, 0, 2,
                   10},  // (12 - 2) / 1
        AnchorCase{"standard US metric 300.4 finds the 300 row as the calculation does", clStandard,
                   pmUSA_metric, 300.4, false, 0, 2, 250.4},  // (300.4 - 50) / 1
        AnchorCase{"standard length not in the table", clStandard, pmEurope, 301, false, 0, 0,
                   0},  // no spacing
        AnchorCase{"user 1000 mm: ceil 3.8 + 1", clUser, pmEurope, 1000, false, 0, 5,
                   237.5},  // ceil(950 / 250) + 1; 950 / 4
        AnchorCase{"user 1050 mm: exact multiple", clUser, pmEurope, 1050, false, 0, 5,
                   250},                                                      // ceil(1000 / 250) + 1 = 5
        AnchorCase{"user count 3", clUser, pmEurope, 1000, true, 3, 3, 475},  // 950 / 2
        AnchorCase{"user count 1 is no count", clUser, pmEurope, 1000, true, 1, 5, 237.5},
        AnchorCase{"user count given but switched off", clUser, pmEurope, 1000, false, 3, 5, 237.5},
        AnchorCase{"user 40 mm shorter than two overhangs", clUser, pmEurope, 40, false, 0, 1,
                   0},  // ceil(-10 / 250) + 1 = 1; no spacing with one anchor
        AnchorCase{"user 40 in", clUser, pmUSA_imperial, 40, false, 0, 5, 9.5},  // ceil(38 / 10) + 1; 38 / 4
        AnchorCase{"user US metric 1000 mm", clUser, pmUSA_metric, 1000, false, 0, 6,
                   190}),  // ceil(950 / 200) + 1 = 6; 950 / 5
    CaseNamer());

TEST(PreCalculationAnchors, NoChannelOrNoLengthTableCountsNoAnchors) {
    Catalogue cat;
    EXPECT_EQ(TPreCalculation::GetAnkerAnzahl(nullptr, &cat.lengths, clStandard, pmEurope, 300, false, 0), 0);
    // Even a user count of 3, which needs neither table nor typical spacing, is not passed on
    // without a channel.
    EXPECT_EQ(TPreCalculation::GetAnkerAnzahl(nullptr, &cat.lengths, clUser, pmEurope, 1000, true, 3), 0);
    EXPECT_EQ(TPreCalculation::GetAnkerAnzahl(cat.rail, nullptr, clStandard, pmEurope, 300, false, 0), 0);
    // Without the length table the count is 0, and the spacing follows it to 0 instead of dividing
    // by n - 1 = -1.
    EXPECT_EQ(TPreCalculation::GetAnkerabstand(cat.rail, nullptr, clStandard, pmEurope, 300, false, 0), 0.0);
    // A channel without a typical spacing cannot be counted (instead of dividing by zero).
    cat.rail->EU()->Setstypical(0);
    EXPECT_EQ(TPreCalculation::GetAnkerAnzahl(cat.rail, &cat.lengths, clUser, pmEurope, 1000, false, 0), 0);
}

// =============================================================================================
// Designations

struct RailNameCase {
    std::string name;
    bool supervisor;
    double length;
    int32_t n;
    TProductMode mode;
    std::string expected;
};

// Takes WithParamInterface and not TestWithParam, because WithTexts already derives from
// ::testing::Test and TestWithParam would bring in that base a second time.
class RailNameTable : public WithTexts, public ::testing::WithParamInterface<RailNameCase> {};

TEST_P(RailNameTable, ShortDesignation) {
    const RailNameCase& c = GetParam();
    Catalogue cat;
    // Length and anchor count are passed in by the caller, so rounding, padding and suffixes can
    // be checked apart from the length table. The channel supplies the name, finish and anchor
    // type.
    EXPECT_EQ(
        TPreCalculation::GetRailNameShort(c.supervisor ? cat.supervisor : cat.rail, c.length, c.n, c.mode),
        c.expected);
}

// The length is written in whole millimetres padded to four digits, with halves going to the even
// number: 300.5 gives 0300 and 301.5 gives 0302. Inches are first multiplied by 25. The suffix CE
// or ICE appears only in the Europe rows. The normal channel never sets material or anchor type,
// so its names show the defaults: hdg and no anchor code.
INSTANTIATE_TEST_SUITE_P(
    PreCalculation, RailNameTable,
    ::testing::Values(
        RailNameCase{"Europe 300 mm", false, 300, 2, pmEurope, "VR 40/22-0300-2A-hdg CE"},
        RailNameCase{"299.5 rounds to 300", false, 299.5, 2, pmEurope, "VR 40/22-0300-2A-hdg CE"},
        RailNameCase{"300.5 rounds to the even 300", false, 300.5, 2, pmEurope, "VR 40/22-0300-2A-hdg CE"},
        RailNameCase{"301.5 rounds to the even 302", false, 301.5, 2, pmEurope, "VR 40/22-0302-2A-hdg CE"},
        RailNameCase{"12000 keeps its five digits", false, 12000, 41, pmEurope, "VR 40/22-12000-41A-hdg CE"},
        RailNameCase{"12 in is the nominal 0300", false, 12, 2, pmUSA_imperial,
                     "VR 40/22-0300-2A-hdg"},  // 12 x 25
        RailNameCase{"12.5 in is 312.5 to the even 0312", false, 12.5, 2, pmUSA_imperial,
                     "VR 40/22-0312-2A-hdg"},
        RailNameCase{"US metric without CE", false, 300, 2, pmUSA_metric, "VR 40/22-0300-2A-hdg"},
        RailNameCase{"supervisor stainless T anchor", true, 1000, 4, pmEurope,
                     "VR 52/34-1000-4A-T128-A4 ICE"},
        RailNameCase{"another mode has no designation", false, 300, 2, kNoMode, ""}),
    CaseNamer());

class PreCalculationNames : public WithTexts {};

TEST_F(PreCalculationNames, PositionDesignationsCountTheAnchorsWithoutStoringThem) {
    Catalogue cat;
    PositionInList p(pmEurope);
    // Only the GUID and the length are stored in the position. Name, finish and the 5 anchors of
    // the 1050 mm row are looked up in the two catalogue lists on each call.
    p.position.Channel().SetTyp(kRailGuid);
    p.position.Channel().SetLaenge(1050);
    const std::vector<std::string> before = Tree(p.position);

    EXPECT_EQ(TPreCalculation::GetRailNameShort(&cat.rails, &cat.lengths, p.position),
              "VR 40/22-1050-5A-hdg CE");
    EXPECT_EQ(TPreCalculation::GetRailNameLong(&cat.rails, &cat.lengths, p.position),
              "EU: VR 40/22-1050-5A-hdg CE / hot-dip galvanised / 1050 mm / 5 anchors");
    // The tender text showed 5 anchors; the stored count is still the user's (none).
    EXPECT_EQ(p.position.Channel().Ankeranzahl(), 0);
    // Compares the whole tree and not just the anchor count, so a side effect elsewhere in the
    // position is caught as well.
    EXPECT_EQ(Tree(p.position), before);

    // Only the mode changes. 1050 / 25 gives 42.000 in for the descriptive part, and 42 x 25 leads
    // back to 1050 in the designation and to the same 5 anchors. With 25.4 the length would read
    // 41.339 in and the way back to the table row would depend on rounding.
    p.position.Einstellungen().SetBemessungsverfahren(pmUSA_imperial);  // 1050 mm reads 42 in
    EXPECT_EQ(TPreCalculation::GetRailNameLong(&cat.rails, &cat.lengths, p.position),
              "US: VR 40/22-1050-5A-hdg / hot-dip galvanised / 42.000 in / 5 anchors");

    p.position.Channel().SetTyp(kSupervisorGuid);
    p.position.Einstellungen().SetBemessungsverfahren(pmEurope);
    // The supervisor channel has no rows in the length table, so the position switches to a user
    // length with a user count. All three settings are needed: a standard length ignores the
    // count, and so does a user length whose flag is off.
    p.position.Channel().SetChannelLength(clUser);
    p.position.Channel().SetUserAnkeranzahl(true);
    p.position.Channel().SetAnkeranzahl(3);
    EXPECT_EQ(TPreCalculation::GetRailNameLong(&cat.rails, &cat.lengths, p.position),
              "EU: VR 52/34-1050-3A-T128-A4 ICE / stainless steel A4 / 1050 mm / 3 anchors");

    // A GUID that is not in the list, like a missing list, yields an empty text and not a
    // designation with gaps in it.
    p.position.Channel().SetTyp("{unknown}");
    EXPECT_EQ(TPreCalculation::GetRailNameShort(&cat.rails, &cat.lengths, p.position), "");
    EXPECT_EQ(TPreCalculation::GetRailNameLong(&cat.rails, &cat.lengths, p.position), "");
    EXPECT_EQ(TPreCalculation::GetRailNameLong(nullptr, &cat.lengths, p.position), "");
}

// A language that names the finishes otherwise ("tv" for hot-dip galvanised) still writes the
// article designations with their codes, so that every place that names the article agrees; only
// the descriptive line is translated.
class DutchFinishTexts : public FakeTexts {
  public:
    std::string GetRes(int id) const override {
        // The codes for both finishes differ here from the ones in the expected designations. If a
        // name were built from texts 1281 or 1282, "gv" or "tv" would appear in place of "zp" or
        // "hdg".
        if (id == 1281) return "gv";
        if (id == 1282) return "tv";
        if (id == 1264) return "thermisch verzinkt";
        return FakeTexts::GetRes(id);
    }
};

TEST(PreCalculationDesignations, ReadTheSameInEveryLanguage) {
    DutchFinishTexts dutch;
    // A plain TEST without the WithTexts fixture, so it binds its own provider and has to release
    // it itself at the end.
    SetTextProvider(&dutch);
    Catalogue cat;
    PositionInList p(pmEurope);
    p.position.Channel().SetTyp(kRailGuid);
    p.position.Channel().SetLaenge(1050);
    EXPECT_EQ(TPreCalculation::GetRailNameShort(&cat.rails, &cat.lengths, p.position),
              "VR 40/22-1050-5A-hdg CE");
    // The two kinds of text meet in one line: the designation keeps hdg, while the finish written
    // out beside it comes from text 1264 and is translated.
    EXPECT_EQ(TPreCalculation::GetRailNameLong(&cat.rails, &cat.lengths, p.position),
              "EU: VR 40/22-1050-5A-hdg CE / thermisch verzinkt / 1050 mm / 5 anchors");
    TDBScrew* s = cat.AddScrew("XP M12", 101, "M12", stXP, 50, 2.0);
    s->SetAusfuehrung(safv);
    s->SetGuete(sg8_8);
    EXPECT_EQ(TPreCalculation::GetScrewName(pmEurope, s), "XP M12 x 50, hdg 8.8");
    s->SetAusfuehrung(sagv);
    EXPECT_EQ(TPreCalculation::GetScrewName(pmEurope, s), "XP M12 x 50, zp 8.8");
    // dutch is a local object, so the provider must be released before the function returns. The
    // EXPECT macros carry on after a failure and reach this line; an ASSERT would return early and
    // leave a pointer to a destroyed object.
    SetTextProvider(nullptr);
}

TEST_F(PreCalculationNames, BoltDesignationsInEveryMode) {
    Catalogue cat;
    TDBScrew* s = cat.AddScrew("XP M12", 101, "M12", stXP, 50, 2.0);
    s->SetAusfuehrung(safv);
    s->SetGuete(sg8_8);
    EXPECT_EQ(TPreCalculation::GetScrewName(pmEurope, s), "XP M12 x 50, hdg 8.8");
    EXPECT_EQ(TPreCalculation::GetScrewName(pmUSA_metric, s), "XP M12 x 50, hdg 8.8");
    // The imperial name keeps the 50 mm and adds the inches in brackets. 2.000 is the figure
    // AddScrew stored in the US imperial row; an exact conversion, 50 / 25.4, would read 1.969.
    EXPECT_EQ(TPreCalculation::GetScrewName(pmUSA_imperial, s), "XP M12 x 50 (2.000 in), hdg 8.8");
    EXPECT_EQ(TPreCalculation::GetScrewName(kNoMode, s), "");
    EXPECT_EQ(TPreCalculation::GetScrewName(pmEurope, nullptr), "");

    // The imperial length line gives the inches beside the millimetres, as the bolt's name does.
    EXPECT_EQ(TPreCalculation::GetScrewNameLong(pmUSA_imperial, s, "RAIL"),
              "T-bolt XP M12 x 50 (2.000 in), hdg 8.8\r\nRAIL\r\nhot-dip galvanised\r\nLength L=50 mm (2.000 "
              "in)\r\n"
              "Grade 8.8\r\nwith hexagon nut and washer");
    s->SetAusfuehrung(sagv);
    s->SetGuete(sg4_6);
    EXPECT_EQ(TPreCalculation::GetScrewNameLong(pmEurope, s, "RAIL"),
              "T-bolt XP M12 x 50, zp 4.6\r\nRAIL\r\nzinc plated\r\nLength L=50mm\r\nGrade 4.6\r\n"
              "with hexagon nut and washer");
    // Without a finish its line is dropped altogether instead of staying blank. The bolt's name
    // does keep the place of the code, hence the two spaces before 4.6.
    s->SetAusfuehrung(sanone);
    EXPECT_EQ(
        TPreCalculation::GetScrewNameLong(pmEurope, s, "RAIL"),
        "T-bolt XP M12 x 50,  4.6\r\nRAIL\r\nLength L=50mm\r\nGrade 4.6\r\nwith hexagon nut and washer");
    EXPECT_EQ(TPreCalculation::GetScrewNameLong(pmEurope, nullptr, "RAIL"), "");
}

// Values arrive as ready-made strings, so the type letter does not matter and %d takes "5" as it
// is. Width and precision are read over and have no effect, so numbers must be formatted before
// the call.
TEST(PreCalculationFormatText, PlaceholdersTakeTheValuesAsTheyAre) {
    EXPECT_EQ(TPreCalculation::FormatText("%s-%d", {"a", "5"}), "a-5");
    // An index selects a value and also moves the counter for the placeholders after it: %1: takes
    // b, %0: takes a, and the plain %s then continues with value 1, which is b again.
    EXPECT_EQ(TPreCalculation::FormatText("%1:s %0:s %s", {"a", "b"}), "b a b");  // after %0 comes %1
    EXPECT_EQ(TPreCalculation::FormatText("%-8.3f|%5d", {"x", "y"}), "x|y");
    // A doubled percent sign becomes one. A percent sign followed by a space starts no placeholder
    // and is kept, as is one at the very end of the text, so ordinary prose in a translation
    // survives.
    EXPECT_EQ(TPreCalculation::FormatText("100%% and 50 % more", {}), "100% and 50 % more");
    // "only" fills the first placeholder. The other two, including %n, become empty strings, which
    // leaves just the two separating spaces after the word.
    EXPECT_EQ(TPreCalculation::FormatText("%s %s %n", {"only"}), "only  ");  // missing values are empty
    EXPECT_EQ(TPreCalculation::FormatText("end %", {"x"}), "end %");
}

// =============================================================================================
// Tolerance

struct ToleranzCase {
    // setup works on a fresh position, and whatever it does not touch keeps its default. The two
    // "single" rows set only the length and rely on a new position holding one load.
    std::string name;
    std::function<void(TPosition&)> setup;  // on a Europe position; channel overhang 25 mm
    double expected;
};

class ToleranzTable : public ::testing::TestWithParam<ToleranzCase> {};

TEST_P(ToleranzTable, ShiftOfTheLoadGroup) {
    Catalogue cat;
    PositionInList p(pmEurope);
    GetParam().setup(p.position);
    EXPECT_DOUBLE_EQ(TPreCalculation::GetToleranz(cat.rail, p.position), GetParam().expected);
}

namespace {
// Fetch the list again after SetLoadType, because its class follows the load type. The callers
// cast the reference with dynamic_cast, which throws std::bad_cast if the type was not set first,
// so a wrong order ends the test and does not go unnoticed.
TLoadList& Loads(TPosition& p) { return *p.Loads().LoadList(); }
// xs must hold at least one value, since xs[0] is read unconditionally. The length is set in the
// same call because the tolerance of a non-regular group is measured from both channel ends.
void NonRegular(TPosition& p, double L, std::vector<double> xs) {
    p.Channel().SetLaenge(L);
    p.Loads().SetLoadType(ltnonregular);
    auto& list = dynamic_cast<TLoadNonRegular&>(Loads(p));
    // A new non-regular list already contains one load, so the first position goes into that and
    // NewLoad() is called only for the rest. Calling it for each value would leave a surplus load
    // at the front.
    list.GetLoad(0)->Setx(xs[0]);
    for (std::size_t i = 1; i < xs.size(); ++i) list.NewLoad()->Setx(xs[i]);
}
}  // namespace

// The tolerance is how far the load group can shift before an outer load passes an outer anchor,
// so the overhang of 25 is subtracted from the distance to the channel end. For the symmetrical
// groups that is half of what remains after the group's own span. A negative result becomes 0.
INSTANTIATE_TEST_SUITE_P(
    PreCalculation, ToleranzTable,
    ::testing::Values(ToleranzCase{"single L 300", [](TPosition& p) { p.Channel().SetLaenge(300); },
                                   125},  // 300 / 2 - 25
                      ToleranzCase{"single on a channel shorter than two overhangs",
                                   [](TPosition& p) { p.Channel().SetLaenge(40); }, 0},  // 20 - 25 < 0
                      ToleranzCase{"pair L 300 d 100",
                                   [](TPosition& p) {
                                       p.Channel().SetLaenge(300);
                                       p.Loads().SetLoadType(ltPair);
                                       dynamic_cast<TLoadPair&>(Loads(p)).SetDistanceLoads(100);
                                   },
                                   75},  // 150 - 25 - 50
                      ToleranzCase{"regular L 1000 three loads d 200",
                                   [](TPosition& p) {
                                       p.Channel().SetLaenge(1000);
                                       p.Loads().SetLoadType(ltRegular);
                                       auto& list = dynamic_cast<TLoadRegular&>(Loads(p));
                                       list.SetDistanceLoads(200);
                                       // Three loads have two gaps, so the group is 400 long and
                                       // not 600.
                                       list.SetNumberOfLoads(3);
                                   },
                                   275},  // (1000 - 50 - 2 x 200) / 2
                      ToleranzCase{"non-regular 80 and 140 on 300",
                                   [](TPosition& p) {
                                       NonRegular(p, 300, {80, 140});
                                   },
                                   135},  // max(80, 300 - 140) - 25
                      ToleranzCase{"non-regular in list order not sorted",
                                   [](TPosition& p) {
                                       // The first and last list entries are used as they stand,
                                       // here 140 and 80: max(140, 220) - 25 = 195. Sorting them
                                       // would give max(80, 160) - 25 = 135, the result of the row
                                       // above.
                                       NonRegular(p, 300, {140, 80});
                                   },
                                   195},  // max(140, 300 - 80) - 25
                      ToleranzCase{"non-regular with shift range takes its own tolerance",
                                   [](TPosition& p) {
                                       NonRegular(p, 300, {80, 140});
                                       // With the shift range switched on, the tolerance entered
                                       // for the list replaces the one from the geometry: 20 is
                                       // returned although the same loads give 135 without it.
                                       p.Loads().SetVerschiebebereich(true);
                                       dynamic_cast<TLoadNonRegular&>(Loads(p)).SetToleranz(20);
                                   },
                                   20},
                      ToleranzCase{"bracket without loads",
                                   [](TPosition& p) {
                                       p.Channel().SetLaenge(300);
                                       p.Loads().SetLoadType(ltBracket);
                                   },
                                   0},
                      ToleranzCase{"bracket with shift range",
                                   [](TPosition& p) {
                                       p.Channel().SetLaenge(300);
                                       p.Loads().SetLoadType(ltBracket);
                                       p.Loads().SetVerschiebebereich(true);
                                       dynamic_cast<TLoadBracket&>(Loads(p)).SetToleranz(30);
                                   },
                                   30}),
    CaseNamer());

// =============================================================================================
// Edge distances

TEST(PreCalculationEdges, ResultDistancesAlongTheChannelCountFromTheOuterAnchors) {
    Catalogue cat;
    PositionInList p(pmEurope);
    TGeometry& g = p.position.Geometry();
    g.SetC1_1Schiene(100), g.SetC1_2Schiene(200), g.SetC2_1Schiene(300), g.SetC2_2Schiene(400);
    TResult* result = p.position.Results().NewResult();
    // Reads the four distances from the position's geometry and writes them into the result passed
    // in. The two c1 values are copied. The two c2 values run along the channel and are stored
    // from its end, so the overhang is added to reach the outer anchor.
    TPreCalculation::SetRandabstaende(cat.rail, p.position, *result);
    EXPECT_EQ(result->C1_1(), 100.0);
    EXPECT_EQ(result->C1_2(), 200.0);
    EXPECT_EQ(result->C2_1(), 325.0);  // 300 + overhang 25
    EXPECT_EQ(result->C2_2(), 425.0);  // 400 + 25

    // A second position in another mode shows that the overhang is taken from the row of the
    // position's own mode. The Europe value would give 10 + 25 = 35 instead of 11.
    PositionInList q(pmUSA_imperial);
    q.position.Geometry().SetC2_1Schiene(10);
    TResult* r2 = q.position.Results().NewResult();
    TPreCalculation::SetRandabstaende(cat.rail, q.position, *r2);
    EXPECT_DOUBLE_EQ(r2->C2_1(), 11.0);  // 10 in + overhang 1 in
}

struct RandC1Case {
    std::string name;
    // The flags say whether there is an edge on that side at all. The distances are filled in for
    // all rows, so a method that ignored the flags would return 100 or 200 where 0 is expected.
    bool hasC11, hasC12;
    double Vd;
    double expected;  // C1_1Schiene 100, C1_2Schiene 200
};

class RandC1Table : public ::testing::TestWithParam<RandC1Case> {};

TEST_P(RandC1Table, EdgeInTheLoadDirection) {
    const RandC1Case& c = GetParam();
    PositionInList p(pmEurope);
    TGeometry& g = p.position.Geometry();
    g.SetC1_1Schiene(100), g.SetC1_2Schiene(200), g.SetHasC1_1(c.hasC11), g.SetHasC1_2(c.hasC12);
    // The sign of the transverse load picks the side. The answer 0 has two meanings, no edge on
    // the loaded side or no load, so a caller must not read it as an edge at distance zero. A load
    // of 1e-13 already counts as none.
    EXPECT_EQ(TPreCalculation::GetRandC1(p.position, c.Vd), c.expected);
}

INSTANTIATE_TEST_SUITE_P(PreCalculation, RandC1Table,
                         ::testing::Values(RandC1Case{"positive load towards c1,1", true, true, 5, 100},
                                           RandC1Case{"negative load towards c1,2", true, true, -5, 200},
                                           RandC1Case{"positive load without edge c1,1", false, true, 5, 0},
                                           RandC1Case{"negative load without edge c1,2", true, false, -5, 0},
                                           RandC1Case{"no transverse load", true, true, 0, 0},
                                           RandC1Case{"load within the zero tolerance", true, true, 1e-13,
                                                      0}),
                         CaseNamer());

// =============================================================================================
// Bolt search
//
// Channel f = 20 mm / 0.8 in. Bolts in list order: XP M12 x 40, XP M12 x 60, XP M10 x 45 (twice),
// an unconnected XP M16 x 100, XM M10 x 50. Required length f + t + stand-off + washer + nut:
// M12 plain 2.5 + nut 10, M10 plain 2 + nut 8; stand-off washers XP 5, XM 8.

struct BoltCase {
    // attachment and standOff are in the unit of the mode. An empty name means that no bolt fits;
    // first and shortest are kept apart because the list is not sorted by length.
    std::string name;
    double standOff;
    double attachment;
    TProductMode mode;
    std::string first;     // "" = none
    std::string shortest;  // "" = none
};

class BoltSearchTable : public ::testing::TestWithParam<BoltCase> {};

TEST_P(BoltSearchTable, FirstAndShortestFittingBolt) {
    const BoltCase& c = GetParam();
    Catalogue cat;
    // The order of these calls is part of the test. The first bolt is too short in each row, so
    // the first match is never simply the first entry, and a longer bolt stands ahead of the
    // shorter ones.
    cat.AddScrew("XP M12 x 40", 101, "M12", stXP, 40, 1.6);
    cat.AddScrew("XP M12 x 60", 102, "M12", stXP, 60, 2.4);
    cat.AddScrew("XP M10 x 45", 103, "M10", stXP, 45, 1.8);
    // Same thread and length as the bolt before it, but another name. On equal length the earlier
    // entry must win, so the search may replace its best bolt only by a strictly shorter one.
    cat.AddScrew("XP M10 x 45 later", 104, "M10", stXP, 45, 1.8);
    cat.AddScrew("XP M16 x 100 not connected", 105, "M16", stXP, 100, 4.0, false);
    cat.AddScrew("XM M10 x 50", 106, "M10", stXM_, 50, 2.0);
    // Turns a null result into an empty name, so "nothing found" can be compared like any other
    // row and is not dereferenced.
    const auto name = [](const TDBScrew* s) { return s ? s->Bezeichnung() : std::string(); };
    EXPECT_EQ(name(TPreCalculation::GetFirstScrew(cat.rail, c.standOff, c.attachment, &cat.screws,
                                                  &cat.connections, c.mode)),
              c.first);
    EXPECT_EQ(name(TPreCalculation::GetShortestScrew(cat.rail, c.standOff, c.attachment, &cat.screws,
                                                     &cat.connections, c.mode)),
              c.shortest);
}

// The required length belongs to the individual bolt, because washer and nut depend on its thread
// and type. A shorter bolt can therefore fit where a longer one does not: with t 10 the M10 x 45
// needs 40 and fits, while an M12 of the same length would need 42.5.
INSTANTIATE_TEST_SUITE_P(
    PreCalculation, BoltSearchTable,
    ::testing::Values(
        // M12 needs 20 + 10 + 2.5 + 10 = 42.5, M10 20 + 10 + 2 + 8 = 40: the first 45 stays
        BoltCase{"t 10", 0, 10, pmEurope, "XP M12 x 60", "XP M10 x 45"},
        // M10 needs 45, not strictly less than 45; XM M10 x 50 is the shortest
        BoltCase{"t 15: a bolt exactly as long does not fit", 0, 15, pmEurope, "XP M12 x 60", "XM M10 x 50"},
        // stand-off 10: XP M12 20 + 10 + 10 + 5 + 10 = 55, XP M10 53, XM M10 20 + 10 + 10 + 8 + 8 = 56
        BoltCase{"stand-off 10 uses the stand-off washers", 10, 10, pmEurope, "XP M12 x 60", "XP M12 x 60"},
        // M12 needs 62.5, M10 60; the unconnected M16 x 100 never fits
        BoltCase{"t 30: only an unconnected bolt is long enough", 0, 30, pmEurope, "", ""},
        // 0.8 + 0.4 + 12.5 / 25.4 = 1.692 in (M12), 0.8 + 0.4 + 10 / 25.4 = 1.594 in (M10)
        BoltCase{"imperial t 0.4 in", 0, 0.4, pmUSA_imperial, "XP M12 x 60", "XP M10 x 45"}),
    CaseNamer());

TEST(PreCalculationBolts, MissingChannelOrListsFindNoBolt) {
    Catalogue cat;
    cat.AddScrew("XP M12 x 60", 102, "M12", stXP, 60, 2.4);
    EXPECT_EQ(TPreCalculation::GetShortestScrew(nullptr, 0, 10, &cat.screws, &cat.connections, pmEurope),
              nullptr);
    EXPECT_EQ(TPreCalculation::GetShortestScrew(cat.rail, 0, 10, nullptr, &cat.connections, pmEurope),
              nullptr);
    EXPECT_EQ(TPreCalculation::GetFirstScrew(cat.rail, 0, 10, &cat.screws, nullptr, pmEurope), nullptr);
    // The same call with nothing missing does find a bolt, so the null results above come from the
    // missing argument and not from a bolt that is too short.
    EXPECT_NE(TPreCalculation::GetFirstScrew(cat.rail, 0, 10, &cat.screws, &cat.connections, pmEurope),
              nullptr);
}

// =============================================================================================
// Stirrups
//
// Channel hef 150 mm, height 30 mm; cover 25 mm.

struct StirrupCase {
    // zulage decides whether dsV enters at all. The diameter of the shear bars is set in the other
    // rows too, so it must be ignored for rtbNone and rtbRegular.
    std::string name;
    TProductMode mode;
    double dsT, dsV;
    TReinforcementTypeShearZulage zulage;
    double abstand;
};

class StirrupSpacingTable : public ::testing::TestWithParam<StirrupCase> {};

TEST_P(StirrupSpacingTable, SpacingAndWidth) {
    const StirrupCase& c = GetParam();
    PositionInList p(c.mode);
    p.position.ReinforcementTension().Setds(c.dsT);
    p.position.ReinforcementShear().Setds(c.dsV);
    p.position.ReinforcementShear().SetTypZulage(c.zulage);
    // No channel is passed, which shows that spacing and width come from the position alone. The
    // width is the spacing plus one bar diameter, measured over the outside of the two legs.
    EXPECT_DOUBLE_EQ(TPreCalculation::GetBuegelAbstandBewehrungZug(nullptr, p.position), c.abstand);
    EXPECT_DOUBLE_EQ(TPreCalculation::GetBuegelBreiteBewehrungZug(nullptr, p.position), c.abstand + c.dsT);
}

// The spacing is the larger of c0 + dsT + 2 dsV and 5 dsT, with c0 = 20 mm or 0.8 in. The dsV term
// applies only to supplementary shear bars. For ds 8 it decides the case: 20 + 8 + 20 = 48 with
// them, and 5 x 8 = 40 without.
INSTANTIATE_TEST_SUITE_P(PreCalculation, StirrupSpacingTable,
                         ::testing::Values(StirrupCase{"ds 8 with shear bars 10", pmEurope, 8, 10, rtbZulage,
                                                       48},  // max(20+8+20, 40)
                                           StirrupCase{"ds 12 without shear bars", pmEurope, 12, 10, rtbNone,
                                                       60},  // max(32, 60)
                                           StirrupCase{"regular shear bars add nothing", pmEurope, 8, 10,
                                                       rtbRegular, 40},  // max(28, 40)
                                           StirrupCase{"imperial 5 ds governs", pmUSA_imperial, 0.5, 0.375,
                                                       rtbZulage, 2.5},  // max(0.8 + 0.5 + 0.75, 2.5)
                                           StirrupCase{"imperial c0 0.8 in", pmUSA_imperial, 0.375, 0.5,
                                                       rtbZulage, 2.175}),  // max(0.8 + 0.375 + 1.0, 1.875)
                         CaseNamer());

TEST(PreCalculationStirrups, LegLengthInTheCone) {
    Catalogue cat;
    PositionInList p(pmEurope);
    p.position.Geometry().SetBetondeckung(25);
    p.position.ReinforcementTension().Setds(8);
    p.position.ReinforcementShear().Setds(10);
    // The shear bars change the leg too, since they widen the stirrup. With them the spacing is 48
    // and the cone takes 0.7002 x 24 = 16.80 off the leg. Without them it would be 40, the cone
    // would take 14.00, and the leg would be 105.996 instead of 103.195.
    p.position.ReinforcementShear().SetTypZulage(rtbZulage);
    // width 56: 150 - tan 35° x (56 - 8) / 2 - max(25, 30) = 150 - 0.70020754 x 24 - 30
    EXPECT_NEAR(TPreCalculation::GetBuegelLaengeBewehrungZug_l1(cat.rail, p.position), 103.1950191, 1e-6);
    // a cover above the channel height governs: 150 - 16.8049809 - 40
    p.position.Geometry().SetBetondeckung(40);
    // Only the larger of cover and channel height is deducted, not their sum. Raising the cover
    // from 25 to 40 shortens the leg by 10 and not by 15, because 30 was already deducted for the
    // channel.
    EXPECT_NEAR(TPreCalculation::GetBuegelLaengeBewehrungZug_l1(cat.rail, p.position), 93.1950191, 1e-6);
}

struct AnchorageCase {
    std::string name;
    // The channel is handed over as well, because one row changes the catalogue and not the
    // position.
    std::function<void(TPosition&, TDBRail&)> setup;  // on top of the base below
    bool shear;                                       // the shear bars' length, else the stirrups'
    double aerfShare;                                 // Aerf as a share of the provided area
    double expected;
};

class AnchorageTable : public ::testing::TestWithParam<AnchorageCase> {};

// Base, Europe: C30/37 (fctk 2.0, fbd0 = 2.25 x 2.0 / 1.5 = 3.0), fyk 500; stirrups 1 x ds 8 per
// bolt, straight, good bond (As = 2 x pi/4 x 64 = 100.53); shear bars ds 10 (As = 78.54);
// steel factor GammaMsre_N 1.15 for stirrups and shear bars alike (GammaMsre_V 1.25 is not
// used for anchorage). Base, US imperial: 4000 psi,
// fy 60000 psi, #4 bars (0.5 in; As stirrups = 0.3927 in²). Base, US metric: 4000 psi
// (f'c = 4000 x 4.4482216 / 645.16 = 27.579 N/mm²), fy 414, ds 12.7.
TEST_P(AnchorageTable, RequiredAnchorageLength) {
    const AnchorageCase& c = GetParam();
    Catalogue cat;
    PositionInList p(pmEurope);
    TPosition& pos = p.position;
    pos.Material().SetBetonguete(bgC30_37);
    TReinforcementTension& t = pos.ReinforcementTension();
    TReinforcementShear& s = pos.ReinforcementShear();
    t.Setfyk(500), t.Setds(8), t.SetTyp(rttZulage), t.SetAnzahlProBolzen(1),
        t.SetBuegelForm(zbfGeraderBuegel);
    s.Setfyk(500), s.Setds(10), s.SetTypZulage(rtbZulage);
    // Runs after the base has been set, so a row states just its deviation and overrides what
    // stands above.
    c.setup(pos, *cat.rail);
    // Computed after setup, because the provided area follows the bars that setup may have
    // changed. A share of 1 thus means fully used whatever the diameter, and 0 leaves the minimum
    // length to govern.
    const double aerf = c.aerfShare * (c.shear ? s.Asvorh() : t.Asvorh());
    const double l = c.shear ? TPreCalculation::GetBuegelLaengeBewehrungQuer_lbnet(cat.rail, aerf, pos)
                             : TPreCalculation::GetBuegelLaengeBewehrungZug_lbnet(cat.rail, aerf, pos);
    // The difference of two infinities is not a number, so an infinite length is tested by itself
    // and not with a tolerance.
    if (std::isinf(c.expected))
        EXPECT_TRUE(std::isinf(l)) << l;
    else
        EXPECT_NEAR(l, c.expected, 1e-6);
}

namespace {
void Nothing(TPosition&, TDBRail&) {}
// Switches mode, concrete and both bar types together, as the strengths are now psi and the
// diameters inches. Type, shape and number of the stirrups stay as in the base, so NoStirrups and
// Angled can be combined with it.
void Imperial(TPosition& p, TDBRail&) {
    p.Einstellungen().SetBemessungsverfahren(pmUSA_imperial);
    p.Material().SetBetonguete(bgPsi4000);
    p.ReinforcementTension().Setfyk(60000), p.ReinforcementTension().Setds(0.5);
    p.ReinforcementShear().Setfyk(60000), p.ReinforcementShear().Setds(0.5);
}
// Converts the stirrups only; the shear bars keep their Europe values of 500 and 10. The rows
// using this helper all ask for the stirrup length, and a shear row in US metric would have to set
// those bars as well.
void Metric(TPosition& p, TDBRail&) {
    p.Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    p.Material().SetBetonguete(bgPsi4000);
    p.ReinforcementTension().Setfyk(414), p.ReinforcementTension().Setds(12.7);
}
// With no stirrups there is no provided area to relate Aerf to. The expected answer is then the
// full length without reduction, not the minimum, although Aerf is 0.
void NoStirrups(TPosition& p, TDBRail&) { p.ReinforcementTension().SetTyp(rttNone); }
void Angled(TPosition& p, TDBRail&) { p.ReinforcementTension().SetBuegelForm(zbfWinkelBuegl); }
// Expected when the catalogue has no steel factor: fyk / 0 gives no finite design stress, and the
// length must come out infinite instead of looking usable.
constexpr double kInf = std::numeric_limits<double>::infinity();
}  // namespace

// Share 0 brings out the minimum, while share 1 or missing bars bring out the full length. The
// length is scaled by Aerf over the provided area and then raised to the minimum of the mode. For
// the Europe hook the minimum switches: 0.3 x 0.7 x 289.86 = 60.87 is below 10 ds = 80, so 80
// governs, while the straight bar stays at 86.96.
INSTANTIATE_TEST_SUITE_P(
    PreCalculation, AnchorageTable,
    ::testing::Values(
        // l_b,rqd = 8 / 4 x (500 / 1.15) / 3.0 = 289.8551; minimum max(0.3 x 289.8551, 80)
        AnchorageCase{"Europe nothing required: the minimum", Nothing, false, 0, 86.9565217},
        AnchorageCase{"Europe half the area", Nothing, false, 0.5, 144.9275362},  // 0.5 x 289.8551
        AnchorageCase{"Europe no stirrups provided: full l_b,rqd", NoStirrups, false, 0, 289.8550725},
        AnchorageCase{"Europe angled full area", Angled, false, 1, 202.8985507},  // 0.7 x 289.8551
        AnchorageCase{"Europe angled minimum 10 ds", Angled, false, 0, 80},  // max(0.3 x 0.7 x 289.86, 80)
        AnchorageCase{"Europe moderate bond",
                      [](TPosition& p, TDBRail&) { p.ReinforcementTension().SetVB(VBII); }, false, 0,
                      124.2236025},  // 0.3 x 2 x 434.78 / (3.0 x 0.7)
        AnchorageCase{"Europe no steel factor in the catalogue",
                      [](TPosition&, TDBRail& r) { r.EU()->SetGammaMsre_N(0); }, false, 0, kInf},
        // shear: l_b,rqd = 10 / 4 x (500 / 1.15) / 3.0 = 362.3188; minimum max(0.3 x 362.3188, 100)
        AnchorageCase{"Europe shear bars minimum", Nothing, true, 0, 108.6956522},
        AnchorageCase{"Europe shear bars half the area", Nothing, true, 0.5, 181.1594203},
        AnchorageCase{"Europe no shear bars: full l_b,rqd",
                      [](TPosition& p, TDBRail&) { p.ReinforcementShear().SetTypZulage(rtbNone); }, true, 0,
                      362.3188406},
        // l_d = 60000 / (25 x sqrt 4000) x 0.5 = 18.973666 in
        AnchorageCase{"imperial straight minimum 12 in", Imperial, false, 0, 12},
        AnchorageCase{"imperial straight full l_d",
                      [](TPosition& p, TDBRail& r) { Imperial(p, r), NoStirrups(p, r); }, false, 0,
                      18.9736660},
        AnchorageCase{"imperial lightweight divides by 0.85",
                      [](TPosition& p, TDBRail& r) {
                          // Imperial must come first, since it sets normal-weight concrete itself
                          // and would overwrite the lightweight grade chosen in the next line.
                          Imperial(p, r), NoStirrups(p, r);
                          p.Material().SetBetonguete(bgLPsi4000);
                      },
                      false, 0, 22.3219600},  // 18.973666 / 0.85
        // l_dh = 0.02 x 60000 / sqrt 4000 x 0.5 = 9.486833 in
        AnchorageCase{"imperial hook full l_dh",
                      [](TPosition& p, TDBRail& r) { Imperial(p, r), Angled(p, r), NoStirrups(p, r); }, false,
                      0, 9.4868330},
        AnchorageCase{"imperial hook full area",
                      [](TPosition& p, TDBRail& r) { Imperial(p, r), Angled(p, r); }, false, 1,
                      7.5894664},  // 0.8 x 9.486833
        AnchorageCase{"imperial hook minimum 6 in",
                      [](TPosition& p, TDBRail& r) { Imperial(p, r), Angled(p, r); }, false, 0,
                      6},  // max(0, 8 x 0.5, 6)
        AnchorageCase{"imperial shear bars full l_d",
                      [](TPosition& p, TDBRail& r) {
                          // Here the shear bars are removed and not the stirrups, because the row
                          // asks for the length of the shear bars. Rtb and rtt types are separate
                          // settings, and NoStirrups would have no bearing on this result.
                          Imperial(p, r);
                          p.ReinforcementShear().SetTypZulage(rtbNone);
                      },
                      true, 0, 18.9736660},
        // l_d = 414 / (2.1 x sqrt 27.579029) x 12.7 = 476.755027 mm
        AnchorageCase{"metric straight full l_d",
                      [](TPosition& p, TDBRail& r) { Metric(p, r), NoStirrups(p, r); }, false, 0,
                      476.7550269},
        AnchorageCase{"metric straight minimum 300", Metric, false, 0, 300},
        // l_dh = 0.24 x 414 / sqrt 27.579029 x 12.7 = 240.284534 mm
        AnchorageCase{"metric hook full l_dh",
                      [](TPosition& p, TDBRail& r) { Metric(p, r), Angled(p, r), NoStirrups(p, r); }, false,
                      0, 240.2845336},
        AnchorageCase{"metric hook minimum 150", [](TPosition& p, TDBRail& r) { Metric(p, r), Angled(p, r); },
                      false, 0, 150}),  // max(0, 8 x 12.7, 150)
    CaseNamer());

TEST(PreCalculationStirrups, TotalLengthIsLegPlusAnchorage) {
    Catalogue cat;
    PositionInList p(pmEurope);
    TPosition& pos = p.position;
    pos.Material().SetBetonguete(bgC30_37);
    pos.Geometry().SetBetondeckung(25);
    TReinforcementTension& t = pos.ReinforcementTension();
    t.Setfyk(500), t.Setds(8), t.SetTyp(rttZulage), t.SetAnzahlProBolzen(1),
        t.SetBuegelForm(zbfGeraderBuegel);
    // The shear bars are set although the stirrup length is wanted, because they widen the stirrup
    // and so shorten the leg. The anchorage part does not depend on them; with Aerf = 0 it is the
    // Europe minimum of 0.3 x 289.8551.
    pos.ReinforcementShear().Setds(10), pos.ReinforcementShear().SetTypZulage(rtbZulage);
    // 103.1950191 + 86.9565217
    EXPECT_NEAR(TPreCalculation::GetBuegelLaengeBewehrungZug_l(cat.rail, 0, pos), 190.1515408, 1e-6);
}

// =============================================================================================
// Read-only

TEST(PreCalculationReadOnly, NoQueryChangesThePositionsStoredTree) {
    // Bound by hand as there is no fixture here, and released in the last line of the test while
    // texts still exists.
    FakeTexts texts;
    SetTextProvider(&texts);
    Catalogue cat;
    cat.AddScrew("XP M12 x 60", 102, "M12", stXP, 60, 2.4);
    PositionInList p(pmEurope);
    TPosition& pos = p.position;
    pos.Channel().SetTyp(kRailGuid);
    pos.Channel().SetLaenge(1050);
    pos.Geometry().SetC1_1Schiene(100), pos.Geometry().SetHasC1_1(true), pos.Geometry().SetBetondeckung(25);
    pos.Material().SetBetonguete(bgC30_37);
    pos.ReinforcementTension().Setds(8), pos.ReinforcementTension().Setfyk(500);
    pos.ReinforcementTension().SetTyp(rttZulage), pos.ReinforcementTension().SetAnzahlProBolzen(2);
    pos.ReinforcementShear().Setds(10), pos.ReinforcementShear().SetTypZulage(rtbZulage);
    NonRegular(pos, 1050, {400, 200});
    // Puts a stored result into the tree before the snapshot, so a query that touched the results
    // would be noticed. SetRandabstaende is left out of the calls below, as writing into a result
    // is its purpose.
    pos.Results().NewResult()->SetRailGUID(kRailGuid);
    // Taken after the last setter. The calls from here on must be queries, because the comparison
    // at the end is against this state.
    const std::vector<std::string> before = Tree(pos);

    const TChannel& ch = pos.Channel();
    EXPECT_EQ(TPreCalculation::GetRailNameShort(&cat.rails, &cat.lengths, pos), "VR 40/22-1050-5A-hdg CE");
    EXPECT_FALSE(TPreCalculation::GetRailNameLong(&cat.rails, &cat.lengths, pos).empty());
    // The arguments are read from the position just as a real caller would do it. The stored
    // anchor count is 0 and the user flag is off, so the 5 must come from the 1050 mm row.
    EXPECT_EQ(TPreCalculation::GetAnkerAnzahl(cat.rail, &cat.lengths, ch.ChannelLength(), pos.ProductMode(),
                                              ch.Laenge(), ch.UserAnkeranzahl(), ch.Ankeranzahl()),
              5);
    EXPECT_DOUBLE_EQ(
        TPreCalculation::GetAnkerabstand(cat.rail, &cat.lengths, ch.ChannelLength(), pos.ProductMode(),
                                         ch.Laenge(), ch.UserAnkeranzahl(), ch.Ankeranzahl()),
        250.0);                                                            // (1050 - 50) / 4
    EXPECT_DOUBLE_EQ(TPreCalculation::GetToleranz(cat.rail, pos), 825.0);  // max(400, 1050 - 200) - 25
    EXPECT_EQ(TPreCalculation::GetRandC1(pos, 3), 100.0);
    // The exact lengths are covered by the tables above. Here it is enough that the calls run
    // through with a real Aerf and give a positive length, so that their whole path is checked for
    // side effects.
    EXPECT_GT(TPreCalculation::GetBuegelLaengeBewehrungZug_l(cat.rail, 10, pos), 0.0);
    EXPECT_GT(TPreCalculation::GetBuegelLaengeBewehrungQuer_lbnet(cat.rail, 10, pos), 0.0);
    EXPECT_GT(TPreCalculation::GetBuegelBreiteBewehrungZug(cat.rail, pos), 0.0);
    // Stand-off and attachment thickness were never set and keep the defaults of a new position.
    // If those defaults grow beyond what the M12 x 60 can clamp, this check fails although nothing
    // was written.
    EXPECT_NE(
        TPreCalculation::GetShortestScrew(cat.rail, pos.Geometry().Abstand(), pos.Geometry().Anbauteildicke(),
                                          &cat.screws, &cat.connections, pos.ProductMode()),
        nullptr);

    EXPECT_EQ(Tree(pos), before);
    // The queries worked out 5 anchors, yet the position still holds 0. The computed number is
    // returned and never stored, so it cannot later be mistaken for a user's entry.
    EXPECT_EQ(pos.Channel().Ankeranzahl(), 0);
    SetTextProvider(nullptr);
}

}  // namespace praxor_pre_calculation_test
