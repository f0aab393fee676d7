// The plausibility checks of a bracket design, and that no check changes the design.
//
// The bracket of every case: top of slab, b 200 mm along the channel, d 150, h 100, Ue 50, starting
// 50 mm after the channel start, bolts at 50 and 150 mm from the bracket start (so at 100 and 200
// mm on the 300 mm channel whose anchors sit 25 mm in from its ends), load point (100, 50, 50).
// The M12 bolts keep 1.2 × 12 = 14.4 mm from the bracket's ends and 50 mm from each other.

#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "MemoryStream.h"
#include "PlausibilityFixture.h"
#include "PraxorPreCalculation.h"

namespace check_plausibility_bracket_test {

using namespace plausibility_test;

namespace {

// Replaces the whole bolt pattern. Clearing first drops the bolts of an earlier call, so a case
// may call this after MakeBracket. Positions count from the bracket start and are stored in the
// order given, unsorted; an empty list leaves a bracket without bolts.
void SetBolts(Design& d, std::vector<double> x) {
    TBracketScrewPositionList& bolts = *d.position.Bracket().BracketScrewPositions();
    bolts.Clear();
    for (double xi : x) bolts.NewItem()->Setx(xi);
}

// Sets the passing baseline, its bolts included. The test body calls it before the case's own
// change, and a case that needs another channel position calls it again, which puts every value
// here back. Other changes therefore have to come after it.
void MakeBracket(Design& d, TChannelPosition kind = cpTopOfSlabBracket) {
    d.position.Geometry().SetChannelPosition(kind);
    d.position.Loads().SetLoadType(ltBracket);
    TBracket& br = d.position.Bracket();
    br.Setb(200), br.Setd(150), br.Seth(100), br.SetUe(50), br.SetstartX(50);
    br.Setx1(100), br.Sety1(50), br.Setz1(50), br.Seta(100);
    SetBolts(d, {50, 150});
}

// Needs the bracket load type that MakeBracket sets: the cast result is used unchecked, and a load
// list of another class would turn it into a null pointer.
void Sliding(Design& d, double tolerance) {
    d.position.Loads().SetVerschiebebereich(true);
    dynamic_cast<TLoadBracket*>(d.position.Loads().LoadList())->SetToleranz(tolerance);
}

// One row of the table. An empty list of codes means the design has to pass. The type belongs to
// the first code only, while the postfix may be checked on another one, as in the row that expects
// 550 and 544.
struct BracketCase {
    std::string name;
    std::function<void(Design&, Catalogue&)> spoil;
    std::vector<int32_t> codes;  // exactly these, in this order
    TPlausibilityType firstType = ptNone;
    int32_t postfixOf = 0;  // the code whose postfix is checked; 0: none
    std::string postfix = "";
    TProductMode mode = pmEurope;
};

const TPlausibilityType LocalError = ptLokalError, GlobalError = ptGlobalError;

// One row per case reads better than one line per field.
// clang-format off
std::vector<BracketCase> Cases() {
    // Rows are filled in member order and may stop early, leaving the rest at the defaults. A row
    // that only wants another mode still has to write the 0 and the empty postfix before it.
    return {
        {"bracket passes", [](Design&, Catalogue&) {}, {}},
        {"US metric bracket passes", [](Design&, Catalogue&) {}, {}, ptNone, 0, "", pmUSA_metric},

        // ---- 8 bolt pattern
        {"single bolt 10 mm from the bracket end", [](Design& d, Catalogue&) { SetBolts(d, {190}); }, {543}, LocalError},
        {"single bolt in the middle passes", [](Design& d, Catalogue&) { SetBolts(d, {100}); }, {}},
        {"last bolt exactly 1.2 dn from the end passes",
         [](Design& d, Catalogue&) { SetBolts(d, {50, 185.6}); }, {}},
        {"first bolt 10 mm from the bracket start", [](Design& d, Catalogue&) { SetBolts(d, {10, 150}); }, {543},
         LocalError},
        {"bolts 40 mm apart below cmin_smin 50 mm", [](Design& d, Catalogue&) { SetBolts(d, {80, 120}); }, {543},
         LocalError},
        {"bolts given out of order are searched in order",
         [](Design& d, Catalogue&) { SetBolts(d, {150, 50}); }, {}},
        {"no bolt takes the longitudinal load",
         [](Design& d, Catalogue& cat) {
             // With the resistance of the longitudinal bolt at 0 neither bolt takes the 5 kN along
             // the channel. The pattern itself is sound, so the answer is 552 and not 543.
             d.position.Bracket().SetVy(5);
             cat.longitudinalBolt->EU()->SetVrkslx(0);
         },
         {552}, LocalError},
        {"the longitudinal bolt takes the longitudinal load",
         [](Design& d, Catalogue&) { d.position.Bracket().SetVy(5); }, {}},
        {"a pattern fault with a longitudinal load a bolt takes is 543",
         [](Design& d, Catalogue&) {
             // The longitudinal bolt keeps its resistance here, so the load is not the obstacle.
             // What remains is the first bolt at 10 mm, closer than 14.4 mm to the bracket end.
             d.position.Bracket().SetVy(5);
             SetBolts(d, {10, 150});
         },
         {543}, LocalError},
        {"front-face plates touching the bolt zones are clear",
         [](Design& d, Catalogue&) {
             // A bolt zone reaches 14.4 mm to both sides: 30.6 + 14.4 = 45 just touches the plate,
             // and touching is allowed. MakeBracket has to come first, as it would put the bolts
             // back to 50 and 150 mm.
             MakeBracket(d, cpFrontFaceBracket);  // plates 45..55 and 145..155
             SetBolts(d, {30.6, 169.4});          // zones 16.2..45 and 155..183.8
         },
         {}},
        {"front-face plate reaching into a bolt zone",
         [](Design& d, Catalogue&) {
             MakeBracket(d, cpFrontFaceBracket);
             // Moving the first bolt by 1 mm gives 31.6 + 14.4 = 46, which is 1 mm inside the
             // plate. The second bolt stays clear, so one overlap is enough for the message.
             SetBolts(d, {31.6, 169.4});  // zone 17.2..46 overlaps the plate 45..55
         },
         {543}, LocalError},

        // ---- 12, 13 load point and plates
        {"load point beyond d only",
         [](Design& d, Catalogue&) { d.position.Bracket().Sety1(160); }, {547}, GlobalError, 547, "(Vyd: 160 mm > 150 mm)"},
        {"load point beyond b and h",
         [](Design& d, Catalogue&) {
             // Two coordinates out of range still give a single 547. Its postfix gathers one part
             // for each, x1 against b first, then z1 against h.
             d.position.Bracket().Setx1(210);
             d.position.Bracket().Setz1(110);
         },
         {547}, GlobalError, 547, "(Nd: 210 mm > 200 mm, Vzd: 110 mm > 100 mm)"},
        {"front-face plates 195 + 10 mm wider than the bracket",
         [](Design& d, Catalogue&) {
             // The distance a runs between the plate centres, so half a plate is added on each
             // side: 195 + 10 = 205 mm against b = 200 mm.
             MakeBracket(d, cpFrontFaceBracket);
             d.position.Bracket().Seta(195);
         },
         {548}, LocalError, 548, "(205 mm > 200 mm)"},

        // ---- 2 to 5 over the channel
        {"Ue 10 mm below half the channel width",
         [](Design& d, Catalogue&) { d.position.Bracket().SetUe(10); }, {539}, LocalError, 539, "(10 mm < 20 mm)"},
        {"d - Ue 15 mm below half the channel width",
         [](Design& d, Catalogue&) { d.position.Bracket().SetUe(135); }, {540}, LocalError, 540, "(15 mm < 20 mm)"},
        {"pressure strip ending exactly at the edge passes",
         [](Design& d, Catalogue&) {
             // The 100 mm are d 150 less Ue 50, the part of the bracket on the strip's side. Half
             // the channel width, 20, the strip and its distance use it up exactly, and a
             // remainder of 0 is allowed.
             d.position.Loads().SetDruckleiste(true);
             d.position.Bracket().Setbp(40);
             d.position.Bracket().Setcp(40);  // 100 - (20 + 40 + 40) = 0
         },
         {}},
        {"pressure strip beyond the edge",
         [](Design& d, Catalogue&) {
             d.position.Loads().SetDruckleiste(true);
             d.position.Bracket().Setbp(40);
             d.position.Bracket().Setcp(50);  // 100 - 110 < 0
         },
         {537}, LocalError},
        {"US pressure strip beyond the edge is a global error",
         [](Design& d, Catalogue&) {
             // Same numbers as the row before, 100 - 110 < 0. Only the product mode differs, and
             // it turns the local error into a global one.
             d.position.Loads().SetDruckleiste(true);
             d.position.Bracket().Setbp(40);
             d.position.Bracket().Setcp(50);
         },
         {537}, GlobalError, 0, "", pmUSA_metric},
        {"chamfer 20 mm above the strip distance 10 mm",
         [](Design& d, Catalogue&) {
             // The chamfer is compared with the strip distance cp, 20 against 10 mm. The strip is
             // kept well inside the edge so that 537 does not join the expected 538.
             d.position.Loads().SetDruckleiste(true);
             d.position.Bracket().Setbp(40);
             d.position.Bracket().Setcp(10);
             d.position.Bracket().SetPhase(20);  // 100 - 70 - 20 = 10 stays on the member
         },
         {538}, GlobalError, 538, "(10 mm < 20 mm)"},

        // ---- 6, 7 channel protrusions; 9 to 11 member edges
        {"first bolt 20 mm inside the channel overhang",
         [](Design& d, Catalogue&) {
             // With the bracket at the channel start, positions on bracket and channel are the
             // same. The bolt at 20 mm lies before the anchor at 25 mm but still keeps its 14.4 mm
             // from the bracket end, so 543 stays out.
             d.position.Bracket().SetstartX(0);
             SetBolts(d, {20, 150});
         },
         {541}, LocalError, 541, "(20 mm > 25 mm)"},
        {"last bolt at 280 mm beyond 300 - 25 mm",
         [](Design& d, Catalogue&) { d.position.Bracket().SetstartX(130); }, {542}, LocalError, 542, "(280 mm > 275 mm)"},
        {"bracket end 340 mm beyond the member end 330 mm",
         [](Design& d, Catalogue&) {
             // The bracket ends at 140 + 200 = 340 mm, the member at 300 + 30 = 330 mm. The last
             // bolt moves to 130 so that it sits at 270 mm, short of the 275 mm that would add
             // 542.
             d.position.Geometry().SetHasC2_2(true);
             d.position.Geometry().SetC2_2Schiene(30);
             d.position.Bracket().SetstartX(140);
             SetBolts(d, {50, 130});  // 30 + 25 < 200 - 130 as well: 550
         },
         {550, 544}, LocalError, 544, "(340 mm > 330 mm)"},
        {"bracket start 40 mm before the member edge at 30 mm",
         [](Design& d, Catalogue&) {
             // The first bolt at 40 mm stays below c21 plus overhang, 30 + 25 = 55 mm, which keeps
             // 549 out. Only the bolt before the anchor and the bracket start beyond the member
             // edge are left to report.
             d.position.Geometry().SetHasC2_1(true);
             d.position.Geometry().SetC2_1Schiene(30);
             d.position.Bracket().SetstartX(-40);
             SetBolts(d, {40, 150});  // -40 + 40 = 0 inside the overhang: 541
         },
         {541, 545}, LocalError, 545, "(40 mm > 30 mm)"},
        {"Ue 70 mm beyond the edge c12 at 60 mm",
         [](Design& d, Catalogue&) {
             // Ue 70 leaves d - Ue = 80 mm, far above half the channel width, so the member edge
             // is the only limit broken.
             d.position.Geometry().SetHasC1_2(true);
             d.position.Geometry().SetC1_2Schiene(60);
             d.position.Bracket().SetUe(70);
         },
         {546}, LocalError, 546, "(70 mm > 60 mm)"},

        // ---- bracket loads beyond what the calculation takes (10000 kN, 10000 kNm)
        {"bracket tension of 1e30 kN", [](Design& d, Catalogue&) { d.position.Bracket().SetN(1e30); }, {569}, GlobalError},
        {"bracket torsion of 20000 kNm", [](Design& d, Catalogue&) { d.position.Bracket().SetMx(20000); }, {569},
         GlobalError},
        {"bracket moment of 10000 kNm passes", [](Design& d, Catalogue&) { d.position.Bracket().SetMy(10000); },
         {}},

        // ---- earthquake parts of the bracket loads (US)
        {"bracket moment with a seismic part of the other sign",
         [](Design& d, Catalogue&) {
             // The total is 10 and its seismic part -1: smaller in size, so 553 does not apply,
             // but opposite in sign. The row needs a US mode, because the test body sets the
             // earthquake category only there.
             d.position.Bracket().SetMy(10);
             d.position.Bracket().SetMyuE(-1);
         },
         {555}, GlobalError, 0, "", pmUSA_metric},
        {"bracket seismic shear above its total",
         [](Design& d, Catalogue&) {
             d.position.Bracket().SetVz(10);
             d.position.Bracket().SetVzuE(12);
         },
         {553}, GlobalError, 0, "", pmUSA_metric},

        // ---- 1 sliding range and projection
        {"bracket cannot slide by 100 mm",  // 100 > 100 - 25 and 100 > 300 - 25 - 200
         [](Design& d, Catalogue&) { Sliding(d, 100); }, {536}, LocalError},
        {"sliding bracket projects beyond c21",  // 90 + 100 > 150 + 30
         [](Design& d, Catalogue&) {
             // Starting at 0 puts the bolts at 50 and 150 mm. Sliding by 90 mm is too much towards
             // the start, 50 - 25 = 25, but fits towards the end, 300 - 25 - 150 = 125. As 536
             // needs both directions to fail, only the projection 190 > 180 is reported.
             Sliding(d, 90);
             d.position.Bracket().SetstartX(0);
             d.position.Geometry().SetHasC2_1(true);
             d.position.Geometry().SetC2_1Schiene(30);
         },
         {549}, LocalError},
        {"sliding bracket without bolts: no 536, no bolt",
         [](Design& d, Catalogue&) {
             // A range of 1000 mm would be too long for any bolt on this channel. Without bolts
             // there is nothing to measure it from, so only the empty pattern is reported.
             Sliding(d, 1000);
             SetBolts(d, {});
         },
         {543}, LocalError},
        {"first bolt 60 mm beyond c21 30 plus overhang 25",
         [](Design& d, Catalogue&) {
             // The bolt position counts from the bracket start here: 60 mm against 30 + 25 = 55
             // mm. On the channel the bolt sits at 110 mm, well past the first anchor.
             d.position.Geometry().SetHasC2_1(true);
             d.position.Geometry().SetC2_1Schiene(30);
             SetBolts(d, {60, 150});
         },
         {549}, LocalError},
    };
}
// clang-format on

void PrintTo(const BracketCase& c, std::ostream* os) { *os << c.name; }

class BracketCheck : public ::testing::TestWithParam<BracketCase> {};

// Each case gets its own catalogue and design, so a spoilt value cannot reach the next row. The
// case's change runs last, on top of the category and the baseline bracket, and may override both.
TEST_P(BracketCheck, GivesExactlyTheExpectedMessages) {
    const BracketCase& c = GetParam();
    Catalogue cat;
    Design d(c.mode);
    if (c.mode != pmEurope) d.position.Loads().SetSeismicKategorieType(seikCDEF);
    MakeBracket(d);
    c.spoil(d, cat);
    TCheckPlausibility checker;
    RunChecks(checker, cat, d);

    EXPECT_EQ(Codes(*d.result), c.codes);
    if (c.codes.empty()) return;
    EXPECT_EQ(Message(*d.result, c.codes.front())->PlausibilityType(), c.firstType);
    if (c.postfixOf != 0) {
        const TPlausibility* m = Message(*d.result, c.postfixOf);
        // Stops the case here when the code is missing, before the pointer is used below.
        ASSERT_NE(m, nullptr);
        EXPECT_EQ(m->PlausibilityPostfix(), c.postfix);
    }
}

INSTANTIATE_TEST_SUITE_P(Brackets, BracketCheck, ::testing::ValuesIn(Cases()), CaseNamer());

// ---- checks never change the design -----------------------------------------------------------

std::vector<uint8_t> Saved(const TPosition& p) {
    // Comparing the serialised bytes covers whatever the position writes, without naming fields.
    // The check is a non-fatal one because gtest's fatal assertions cannot be used in a function
    // that returns a value.
    TMemoryStream stream;
    EXPECT_TRUE(p.SaveToStream(stream));
    return ToByteVector(stream.Bytes());
}

TEST(CheckPlausibilityBracket, APositionIsByteIdenticalAfterAllChecks) {
    Catalogue cat;
    Design d(pmEurope);
    MakeBracket(d);
    SetBolts(d, {150, 50});                    // out of order: the bolt search must not sort them
    d.position.Bracket().Sety1(160);           // 547
    d.position.Geometry().SetBetondicke(100);  // 505
    // A calculated result carries its edge distances already.
    TPreCalculation::SetRandabstaende(cat.rail, d.position, *d.result);
    // Taken after the edge distances are set, since the checks write those into the result as
    // well. Taken earlier, the comparison could differ for that reason alone.
    const std::vector<uint8_t> before = Saved(d.position);

    TCheckPlausibility checker;
    RunChecks(checker, cat, d);

    // Shows that the checks really ran and found both faults, so that the equal bytes below mean
    // something.
    EXPECT_EQ(Codes(*d.result), (std::vector<int32_t>{505, 547}));
    EXPECT_EQ(Saved(d.position), before);
    EXPECT_EQ(d.position.Bracket().BracketScrewPositions()->Items(0)->x(), 150);
}

}  // namespace

}  // namespace check_plausibility_bracket_test
