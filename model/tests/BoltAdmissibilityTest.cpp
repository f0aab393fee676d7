// Which bolt may go with a channel under a position's loads, and the words for a bolt a position
// names that may not: on the plausibility tests' small catalogue (PlausibilityFixture.h), whose
// channel "VR 40/25" takes a plain and a toothed M12 bolt, both stock items with fire values,
// seismically qualified in every mode.

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <string>

#include "BoltAdmissibility.h"
#include "PlausibilityFixture.h"
#include "TextProvider.h"

namespace bolt_admissibility_test {

using namespace plausibility_test;

namespace {

// Runs tables of positions through the bolt rules in two ways: first the bare rule result for one
// channel and one bolt, then the refusal text for the bolt a position names. Most rows carry a
// setup function that changes a design and catalogue built fresh for that row, so no change leaks
// into the next. The setup functions below serve both tables and call one another where a case
// needs two conditions. The refusal tests look texts up by number, so they install a text provider
// before the call and take it away afterwards.
struct AdmissibilityCase {
    const char* name;
    TProductMode mode;
    std::function<void(Design&, Catalogue&)> setup;
    bool toothed;  // the toothed bolt (ID 21), else the plain one (ID 20)
    // Decides the result for a bolt that is available on request and passes the other rules: false
    // gives OnRequest, true gives Admissible.
    bool onRequestAllowed;
    TBoltAdmissibility expected;
};

void Fire(Design& d, Catalogue&) { d.position.Loads().SetFeuerwiderstandsdauer(fwdR60); }
// Removes the pair 7/20 but leaves 7/21, so connections still exist for the channel. That matters
// for the refusal text, which stays empty once both pairs are gone.
void NotJoined(Design&, Catalogue& cat) { cat.connections.DeleteConnection(7, 20); }
// Needs both steps: the fire load makes the rule apply, and the zero makes the bolt fail it.
// Zeroing this one value is enough although the load asks for R60.
void PlainBoltWithoutFireValues(Design& d, Catalogue& cat) {
    Fire(d, cat);
    cat.plainBolt->EU()->SetNrks_fi90(0);
}
void Fatigue(Design& d, Catalogue&) { d.position.Loads().SetDynamischeBelastung(true); }
// The load is given in the unit of the design's mode, at about the same size: 2 kN x 224.81 =
// 449.6 lb, hence 450 for US imperial.
void LoadAlongTheChannel(Design& d, Catalogue&) { d.Load(0).SetVxdesign(d.mode == pmUSA_imperial ? 450 : 2); }
void SeismicCategoryCToF(Design& d, Catalogue&) { d.position.Loads().SetSeismicKategorieType(seikCDEF); }
// Clears the seismic qualification of bolt 20 alone. The same setup gives NotForSeismic in a US
// method and Admissible in Europe, so the mode decides whether the value is asked for.
void PlainBoltUnqualifiedForSeismic(Design& d, Catalogue& cat) {
    SeismicCategoryCToF(d, cat);
    cat.SetSeismic(20, 0);
}

class Admissibility : public testing::TestWithParam<AdmissibilityCase> {};

// The setup has to run between building the design and asking the rules, since it edits the
// objects that are passed in. A null setup leaves the fixture's plain position as it is.
TEST_P(Admissibility, IsTheFirstRuleTheBoltFails) {
    const AdmissibilityCase& c = GetParam();
    Catalogue cat;
    Design d(c.mode);
    if (c.setup) c.setup(d, cat);
    const TDBScrew& bolt = c.toothed ? *cat.longitudinalBolt : *cat.plainBolt;
    EXPECT_EQ(BoltAdmissibility(d.position, *cat.rail, bolt, cat.connections, c.onRequestAllowed),
              c.expected);
}

// Refusing rows mostly have a neighbour that differs in one condition and is admitted, which pins
// the result to that condition. gtest needs the row names unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Rules, Admissibility,
    testing::Values(
        AdmissibilityCase{"joined_plain_bolt_plain_loads", pmEurope, nullptr, false, false,
                          TBoltAdmissibility::Admissible},
        AdmissibilityCase{"not_joined_to_the_channel", pmEurope, NotJoined, false, false,
                          TBoltAdmissibility::NotConnected},
        // the connection is asked before the loads
        AdmissibilityCase{"not_joined_and_without_fire_values", pmEurope,
                          [](Design& d, Catalogue& cat) {
                              NotJoined(d, cat);
                              PlainBoltWithoutFireValues(d, cat);
                          },
                          false, false, TBoltAdmissibility::NotConnected},
        AdmissibilityCase{"fire_bolt_without_fire_values", pmEurope, PlainBoltWithoutFireValues, false, false,
                          TBoltAdmissibility::NoFireValues},
        AdmissibilityCase{"fire_bolt_with_fire_values", pmEurope, Fire, false, false,
                          TBoltAdmissibility::Admissible},
        // the US design methods have no fire design: a stored fire resistance admits no bolt
        AdmissibilityCase{"fire_in_a_us_method", pmUSA_imperial, Fire, false, false,
                          TBoltAdmissibility::NoFireValues},
        AdmissibilityCase{"fatigue_bolt_without_approval", pmEurope, Fatigue, false, false,
                          TBoltAdmissibility::NotForFatigue},
        AdmissibilityCase{"fatigue_bolt_with_approval", pmEurope,
                          [](Design& d, Catalogue& cat) {
                              // The approval is added on top of the fatigue load; without it the
                              // row before gets NotForFatigue.
                              Fatigue(d, cat);
                              cat.plainBolt->SetIsDynamic(true);
                          },
                          false, false, TBoltAdmissibility::Admissible},
        AdmissibilityCase{"load_along_the_channel_plain_bolt", pmEurope, LoadAlongTheChannel, false, false,
                          TBoltAdmissibility::LongitudinalMismatch},
        AdmissibilityCase{"load_along_the_channel_toothed_bolt", pmEurope, LoadAlongTheChannel, true, false,
                          TBoltAdmissibility::Admissible},
        AdmissibilityCase{"toothed_bolt_without_load_along_the_channel", pmEurope, nullptr, true, false,
                          TBoltAdmissibility::LongitudinalMismatch},
        AdmissibilityCase{"load_along_the_channel_toothed_bolt_us_imperial", pmUSA_imperial,
                          LoadAlongTheChannel, true, false, TBoltAdmissibility::Admissible},
        AdmissibilityCase{"seismic_c_to_f_connection_without_seismic_values", pmUSA_imperial,
                          PlainBoltUnqualifiedForSeismic, false, false, TBoltAdmissibility::NotForSeismic},
        AdmissibilityCase{"seismic_c_to_f_connection_with_seismic_values", pmUSA_metric, SeismicCategoryCToF,
                          false, false, TBoltAdmissibility::Admissible},
        // the European methods ask no seismic values of the connection
        AdmissibilityCase{"seismic_c_to_f_in_europe", pmEurope, PlainBoltUnqualifiedForSeismic, false, false,
                          TBoltAdmissibility::Admissible},
        AdmissibilityCase{"on_request_without_the_option", pmEurope,
                          [](Design&, Catalogue& cat) { cat.plainBolt->SetVerfuegbarkeit(svAnfrage); }, false,
                          false, TBoltAdmissibility::OnRequest},
        AdmissibilityCase{"on_request_with_the_option", pmEurope,
                          [](Design&, Catalogue& cat) { cat.plainBolt->SetVerfuegbarkeit(svAnfrage); }, false,
                          true, TBoltAdmissibility::Admissible}),
    [](const auto& info) { return std::string(info.param.name); });

// Texts that show where each value went.
class MarkedTexts : public ITextProvider {
  public:
    std::string GetRes(int id) const override {
        static const std::map<int, std::string> texts = {
            {1276, "4.6"},
            {29003600, "%s: [%s] not joined to [%s]."},
            {29003603, "%s: [%s] in [%s] has no fire values."},
            {29003605, "%s: [%s] in [%s] is toothed."},
            {29003610, "Not printed."},
            {29003611, "No report."},
            {29003612, "No drawing."},
        };
        // An id that is not in the table gives an empty text instead of an exception, so a wrong
        // id shows up as a failed comparison.
        const auto it = texts.find(id);
        return it == texts.end() ? std::string() : it->second;
    }
};

struct RefusalCase {
    const char* name;
    TProductMode mode;
    std::function<void(Design&, Catalogue&)> setup;
    const char* bolt;  // the GUID the position names
    // Empty means the bolt is not refused; the test then also expects the admissibility to be
    // Admissible.
    std::string refusal;
};

// Owns the texts for the length of one test. The provider is passed as a pointer to this member,
// so it must be reset before the fixture is destroyed.
class ChosenBolt : public testing::TestWithParam<RefusalCase> {
  protected:
    void SetUp() override { SetTextProvider(&texts_); }
    void TearDown() override { SetTextProvider(nullptr); }
    MarkedTexts texts_;
};

// The refusal names the position as given, the bolt as the papers name it (the imperial length
// beside the catalogue's millimetres) and the channel as the channel list does.
TEST_P(ChosenBolt, IsRefusedWithItsChannelAndPosition) {
    const RefusalCase& c = GetParam();
    Catalogue cat;
    cat.plainBolt->SetAusfuehrung(sagv);
    cat.longitudinalBolt->SetAusfuehrung(sagv);
    Design d(c.mode);
    d.position.Channel().SetScrew(c.bolt);
    if (c.setup) c.setup(d, cat);
    const TBoltCatalogues catalogues{&cat.rails, &cat.screws, &cat.connections};
    EXPECT_EQ(ChosenBoltRefusal(d.position, "A-12", catalogues), c.refusal);
    // Ties the two functions together: a text is given exactly when the result is not Admissible.
    // For the on-request row this means Admissible, unlike the first table, where the option has
    // to allow such a bolt.
    EXPECT_EQ(ChosenBoltAdmissibility(d.position, catalogues) == TBoltAdmissibility::Admissible,
              c.refusal.empty());
}

// The imperial length uses the round factor: 80 / 25 = 3.200 in, where 25.4 would give 3.150. The
// expected texts fix the order of the values as position, bolt, channel.
INSTANTIATE_TEST_SUITE_P(
    Positions, ChosenBolt,
    testing::Values(
        RefusalCase{"joined", pmEurope, nullptr, kPlainBoltGuid, ""},
        RefusalCase{"none_named", pmEurope, NotJoined, "", ""},
        // its name, the missing bolt, is another check's
        RefusalCase{"not_in_the_catalogue", pmEurope, nullptr, "{00000000-0000-4000-8000-000000000099}", ""},
        // a catalogue that was not read names no bolt unconnected
        RefusalCase{"connections_not_read", pmEurope,
                    [](Design&, Catalogue& cat) {
                        // Both pairs have to go. With 7/21 left in place, as in NotJoined, the
                        // same bolt is refused as not joined.
                        cat.connections.DeleteConnection(7, 20);
                        cat.connections.DeleteConnection(7, 21);
                    },
                    kPlainBoltGuid, ""},
        // availability is the buyer's matter
        RefusalCase{"on_request", pmEurope,
                    [](Design&, Catalogue& cat) { cat.plainBolt->SetVerfuegbarkeit(svAnfrage); },
                    kPlainBoltGuid, ""},
        RefusalCase{"not_joined", pmEurope, NotJoined, kPlainBoltGuid,
                    "A-12: [M12 plain x 80, zp 4.6] not joined to [VR 40/25-hdg]."},
        RefusalCase{"not_joined_us_imperial", pmUSA_imperial, NotJoined, kPlainBoltGuid,
                    "A-12: [M12 plain x 80 (3.200 in), zp 4.6] not joined to [VR 40/25-hdg]."},
        RefusalCase{"without_fire_values", pmEurope, PlainBoltWithoutFireValues, kPlainBoltGuid,
                    "A-12: [M12 plain x 80, zp 4.6] in [VR 40/25-hdg] has no fire values."},
        RefusalCase{"toothed_without_load_along_the_channel", pmEurope, nullptr, kLongitudinalBoltGuid,
                    "A-12: [M12 longitudinal x 80, zp 4.6] in [VR 40/25-hdg] is toothed."}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(InadmissibleBoltsMessage, ListsEachRefusalThenWhatFollowsForItsUse) {
    const MarkedTexts texts;
    SetTextProvider(&texts);
    // With no refusals the closing sentence is left out too, so a caller can take an empty text as
    // nothing to report.
    EXPECT_EQ(InadmissibleBoltsMessage({}, TStoredDataUse::Report), "");
    EXPECT_EQ(InadmissibleBoltsMessage({"A.", "B."}, TStoredDataUse::Opening), "A.\nB.\nNot printed.");
    EXPECT_EQ(InadmissibleBoltsMessage({"A."}, TStoredDataUse::Report), "A.\nNo report.");
    EXPECT_EQ(InadmissibleBoltsMessage({"A."}, TStoredDataUse::Drawing), "A.\nNo drawing.");
    // The provider is a local object and must not stay installed after the test. EXPECT_EQ does
    // not leave the function on a failure, so this line is still reached.
    SetTextProvider(nullptr);
}

}  // namespace

}  // namespace bolt_admissibility_test
