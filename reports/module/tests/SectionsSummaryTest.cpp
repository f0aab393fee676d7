// The summary section: the verdict over all verifications and the notes the position calls for.

#include <gtest/gtest.h>

#include "SectionMarkup.h"
#include "ReportTestSupport.h"
#include "SectionProbe.h"

namespace sections_summary_test {

using markup::ToUtf8;

namespace {

// Returns the notes in the order the probe holds them, with the rich-text markup removed, so a raw
// "V{\sub\dn5 ua}" compares as "Vua". The order matters to callers, which compare the whole vector
// or pick a note by its place. A test of the markup itself has to read r.s1 instead.
std::vector<std::string> Notes(const TReportProbe& probe) {
    std::vector<std::string> out;
    // each note a rich text: its text as it shows
    for (const auto& r : probe.Notes()) out.push_back(PlainOf(ToUtf8(r.s1)));
    return out;
}

// Exact expected texts: the tests compare whole strings, so any change of wording, spacing or
// punctuation in the notes has to be made here too.
constexpr const char* kMethodEU = "Applied Design Method: EC/ CE";
constexpr const char* kLoadsPassed =
    "The acting loads can be passed into the concrete member, the transfer of the loads has to be verified "
    "separately";
// Adjacent literals join without a separator, so each piece carries its own trailing blank.
constexpr const char* kProductSpecific =
    "This calculation is based on product specific properties. Changes, even to similar products are only "
    "possible "
    "with new calculations.";
constexpr const char* kInputChecked =
    "The input data must be checked by the user against the boundary conditions and for feasibility. VANDREK "
    "accepts no responsibility for them.";

// One row of the verdict table. The name becomes the suffix of the generated test's name, so it
// has to be unique and made of letters, digits or underscores.
struct VerdictCase {
    const char* name;
    // Permitted utilisation in percent; 105 lets a position pass above 100 %.
    int limit;
    double eta;  // the one anchor check, which is the position's maximum
    // Handed to the probe separately from eta and limit, so a row has to keep the three consistent
    // itself.
    bool allOK;  // as the verification builders left it
    const char* verdict;
};

class SummaryVerdict : public ReportTest<VerdictCase> {};

TEST_P(SummaryVerdict, StatesTheMaximumUtilisation) {
    const VerdictCase& c = GetParam();
    TReportProbe probe(pmEurope, c.limit);
    TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
    Performed(ls.Ankerlasten().NewDesignlastEU()->ZugAnker(), c.eta);
    probe.Prepare();
    // Only the summary section is built here, so the flag is set by hand, before Build turns it
    // into the verdict.
    probe.SetAllOK(c.allOK);
    probe.Build<TSummarySection>();
    EXPECT_EQ(ToUtf8(probe.MemoText("ppMemoZusammenfassung")), c.verdict);
    EXPECT_EQ(ToUtf8(probe.LabelText("pplblZusammenfassung")), "1. Summary of the calculations");
}

// The rows pin when the designer's acceptance is added: 103.5 under a limit of 105 gets it, 80
// under the same limit does not, and exactly 100 does not either, as it is not above 100. The
// texts also fix two decimals, so 80 prints as 80.00.
INSTANTIATE_TEST_SUITE_P(
    Cases, SummaryVerdict,
    testing::Values(
        VerdictCase{"limit105Accepted", 105, 103.5, true,
                    "All proofs are okay. The maximum utilisation is 103.50 %, accepted by the designer."},
        VerdictCase{"limit105Below100", 105, 80, true,
                    "All proofs are okay. The maximum utilisation is 80.00 %."},
        VerdictCase{"limit100AtLimit", 100, 100, true,
                    "All proofs are okay. The maximum utilisation is 100.00 %."},
        // the failing verdict says by how much, as the overall result of the input data does
        VerdictCase{"notAllOK", 100, 120, false,
                    "Not all proofs are okay. The maximum utilisation is 120.00 %."}),
    [](const auto& info) { return std::string(info.param.name); });

// With no load position there is no utilisation to state, so the verdict falls back to a fixed
// sentence.
TEST(Summary, WithoutALoadPositionOnlyTheMethodNote) {
    TReportProbe probe(pmEurope, 100);
    probe.Prepare();
    probe.Build<TSummarySection>();
    EXPECT_EQ(ToUtf8(probe.MemoText("ppMemoZusammenfassung")), "No proofs conducted");
    // Comparing the whole vector makes an additional note fail the test as well as a missing one.
    EXPECT_EQ(Notes(probe), std::vector<std::string>{kMethodEU});
    EXPECT_FALSE(probe.IsVisible("SubEingabeImages"));
}

TEST(Summary, PlainEuropeanPositionHasTheStandingNotes) {
    TReportProbe probe(pmEurope, 100);
    TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
    Performed(ls.Ankerlasten().NewDesignlastEU()->ZugAnker(), 40);
    probe.Prepare();
    probe.SetAllOK(true);
    probe.Build<TSummarySection>();
    // Fixes the order as well as the content of the four notes.
    EXPECT_EQ(Notes(probe),
              (std::vector<std::string>{kMethodEU, kLoadsPassed, kProductSpecific, kInputChecked}));
    // One record per note: the pipe that feeds the printed list has to agree with the four notes
    // above.
    EXPECT_EQ(probe.RecordCount("ppJITPipeHinweise"), 4);
}

TEST(Summary, FireR90NoteInEnglishWithTheChannelsCover) {
    TReportProbe probe(pmEurope, 100);
    // This value is the source of "a = 35 mm" in the expected note; the R90 rating set next is
    // what calls for the note.
    probe.fixture.rail->EU()->SetBranda_fi90(35);
    probe.fixture.position->Loads().SetFeuerwiderstandsdauer(fwdR90);
    Performed(probe.fixture.NewLoadPositionEU().Ankerlasten().NewDesignlastEU()->ZugAnker(), 40);
    probe.Prepare();
    probe.SetAllOK(true);
    probe.Build<TSummarySection>();
    // The fire note is expected last, behind the standing notes.
    EXPECT_EQ(Notes(probe).back(),
              "The reinforcement must be detailed according to Eurocode 2 (EC2) with a = 35 mm. The fire "
              "resistance "
              "class of the reinforced concrete is not part of this approval.");
}

TEST(Summary, ProfileDeeperThanCoverPrintsTheCompleteSentence) {
    TReportProbe probe(pmEurope, 100);
    probe.fixture.position->Reinforcement().SetVorhanden(true);
    // 38 mm of profile against 25 mm of cover leaves the channel 13 mm deeper, which calls for the
    // note.
    probe.fixture.position->Geometry().SetBetondeckung(25);  // the profile is 38 mm deep
    Performed(probe.fixture.NewLoadPositionEU().Ankerlasten().NewDesignlastEU()->ZugAnker(), 40);
    probe.Prepare();
    probe.SetAllOK(true);
    probe.Build<TSummarySection>();
    const auto notes = Notes(probe);
    // Stops the test here if the list is too short, since notes[1] below would read past its end.
    ASSERT_GE(notes.size(), 2u);
    // The note's place is part of the check: directly behind the method note at index 0.
    EXPECT_EQ(notes[1],
              "The anchor channel profile is deeper than the concrete cover: the reinforcement has to be "
              "laid behind "
              "the channel profile.");
}

TEST(Summary, ReinforcementNotesNeedAGoverningAnchor) {
    // tension reinforcement given but no anchor load: notes 10 and 11 are skipped, not crashed on
    TReportProbe probe(pmEurope, 100);
    probe.fixture.position->ReinforcementTension().SetTyp(rttZulage);
    // The design load is added to Bemessungslasten and not to Ankerlasten, so the load position
    // exists but has no anchor load.
    probe.fixture.NewLoadPositionEU().Bemessungslasten().NewDesignlastEU();
    probe.Prepare();
    // -1 is no valid index, so a note that looked up the governing anchor without checking would
    // reach outside the list.
    probe.SetGoverning(-1, 0);
    probe.SetAllOK(true);
    probe.Build<TSummarySection>();
    // A fragment of the wording is enough to detect the note, whatever text surrounds it.
    for (const std::string& note : Notes(probe))
        EXPECT_EQ(note.find("additional reinforcement for tension"), std::string::npos);
}

TEST(Summary, BracketAndDynamicLimitNotesInUSMetric) {
    // the shear resistance was limited by the channel's US metric value 7.6 kN, printed with the
    // two decimals of the verification blocks
    TReportProbe probe(pmUSA_metric, 100);
    probe.fixture.rail->US_metrisch()->SetDynamicLastreduktionV(7.6);
    // Calls for the rigidity note about the anchor plate or bracket that is looked for at the end
    // of this test.
    probe.fixture.position->Geometry().SetChannelPosition(cpGeneralBracket);
    Performed(probe.fixture.NewLoadPositionUS().Ankerlasten().NewDesignlastUS()->ZugAnker(), 40);
    probe.Prepare();
    probe.SetAllOK(true);
    // The shear limit note is expected with only the second flag set.
    probe.SetUseOberlast(false, true);
    probe.Build<TSummarySection>();
    const auto notes = Notes(probe);
    EXPECT_EQ(notes.front(), "Applied Design Method: AC 232");
    // Searched for anywhere in the list, so this test does not depend on where the note stands.
    EXPECT_NE(
        std::find(notes.begin(), notes.end(), "For some verifications the maximum overload is Vua = 7.60 kN"),
        notes.end());
    // the symbol with its subscript, as the verification blocks print it
    bool subscript = false;
    // Reads the raw markup, because Notes() has already dropped the subscript that is checked
    // here.
    for (const auto& r : probe.Notes())
        subscript |= ToUtf8(r.s1).find("V{\\sub\\dn5 ua} = 7.60 kN") != std::string::npos;
    EXPECT_TRUE(subscript);
    EXPECT_NE(
        std::find(
            notes.begin(), notes.end(),
            "By elaborating the application of the forces, the program calculates with the hypothesis of "
            "the rigidity of the anchor plate / bracket. The designer must separately proof the anchor "
            "plate / bracket."),
        notes.end());
}

// A check along the channel against a zero resistance fails whatever the load; the notes say why.
TEST(Summary, ZeroResistanceAlongTheChannelIsExplained) {
    TReportProbe probe(pmEurope, 100);
    TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
    Performed(ls.Ankerlasten().NewDesignlastEU()->ZugAnker(), 40);
    // Kept as a reference because the same design load is changed again after the first build.
    TDesignLoadEU& point = *ls.Bemessungslasten().NewDesignlastEU();
    // The utilisation of 999 is entered by hand, not derived from the 1 kN action and the
    // resistance of 0, by which it could not be divided.
    Performed(point.QuerXProfilschenkel(), 999).SetVEd(1);
    point.QuerXProfilschenkel().SetVRds(0);
    probe.Prepare();
    probe.SetAllOK(false);
    probe.Build<TSummarySection>();
    const auto notes = Notes(probe);
    const std::string reason =
        "The product catalogue gives this channel with this bolt no resistance along the channel, so the "
        "check "
        "along the channel fails.";
    EXPECT_NE(std::find(notes.begin(), notes.end(), reason), notes.end());
    // a resistance along the channel: no such note
    point.QuerXProfilschenkel().SetVRds(5);
    // Built again on the same probe without another Prepare: the section has to read the
    // resistance anew, and the notes of the first build must not remain, or the reason would still
    // be found.
    probe.Build<TSummarySection>();
    const auto again = Notes(probe);
    EXPECT_EQ(std::find(again.begin(), again.end(), reason), again.end());
}

}  // namespace

}  // namespace sections_summary_test
