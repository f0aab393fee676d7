// The design rules an edit implies, applied by the session's change protocol without any window:
// each row is one edit and the position's state it must leave. The catalogue is the sample one:
// VC 38/17 (102, hot-dip galvanised, the steel default), VH 40/22 (103), VH 53/34 (106, for fatigue),
// VC 38/17 in stainless steel (109); the stainless default channel is not in it.
#include <gtest/gtest.h>

#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "Bracket.h"
#include "ChannelLoads.h"
#include "DesignRules.h"
#include "DesignSession.h"
#include "ParameterBracket.h"
#include "PraxorRegistryOptions.h"
#include "RegistryHelper.h"
#include "ScopedTempFolder.h"

namespace design_rules_test {

namespace {

// Drives edits through a design session and checks the state each leaves behind. A row of the rule
// table prepares a position by writing to it directly, names one edit and holds the checks; the
// parameterised test sends that edit through Apply while a refresh hook records which items are
// refreshed and which channel is then in place. Helper functions build the edits, the starting
// states and the shared expectations. The fixture points the options at a temporary folder and
// loads the catalogue before it creates the project. Further tests cover a channel chosen by
// ChooseChannel, a saved position opened again, and the rules being written before the hook runs.
constexpr const char* kVC3817 = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
constexpr const char* kVH4022 = "{AF163501-1099-588D-8CDE-5A3826F78D49}";
constexpr const char* kVH5334Fatigue = "{350B39A6-09F0-584F-A314-7D3BF8615325}";
constexpr const char* kVC3817Stainless = "{0420A272-FEF2-5296-AB70-A1F48B4680CD}";
// Rows can meet this type at the first refresh alone, through channelWhenRefreshed; their final
// check then asks whether the single channel was given up, not which type is left.
constexpr const char* kStainlessDefault = "{61480EE2-0DC1-465F-A4C1-85D10CFD156A}";

// Rows fill this by position, so a new field belongs at the end with a default value; otherwise
// the existing rows shift or stop compiling.
struct TRuleCase {
    // Becomes the last part of the test's name, so it must be unique in the table and hold only
    // letters, digits and underscores, as GoogleTest demands.
    const char* name;
    // Whether a design method across families starts the position again (supervisor option).
    bool reinitOnFamilyChange;
    // Writes to the position without the session, so no rule reacts to it. For an ordinary edit it
    // runs after the design method is set and its numbers are in that method's units; for a design
    // method edit it runs before the switch, in the old units.
    std::function<void(TPosition&)> prepare;
    // The position's design method; for an edit of the design method the new one.
    TProductMode designMethod;
    // The edit as the views send it; a design method goes through the session first.
    TSessionEdit edit;
    // Runs last, after all refreshes, on the same position object that prepare filled.
    std::function<void(const TPosition&)> expect;
    // The change the rules imply after the edit, refreshed on its own (0: none).
    int following = 0;
    // The channel the views read while they refresh the edit (null: not checked).
    const char* channelWhenRefreshed = nullptr;
};

// Differs from the thicknesses the rules set (240, 600 and 10 in the rows below), so finding it
// again proves that the position was not restarted.
constexpr double kCustomThickness = 987;

// Bypasses the rules, which is how a row can start with irregular loads and fatigue together, a
// pair that choosing the load type through the session would not leave.
void Fatigue(TPosition& p, TLoadType type) {
    p.Geometry().SetChannelPosition(cpWand);
    p.Loads().SetLoadType(type);
    p.Loads().SetDynamischeBelastung(true);
}

// An edit pairs the item the session refreshes with the write itself. The lambda captures by value
// because the table keeps it long after this function has returned.
TSessionEdit LoadTypeEdit(TLoadType type) {
    return {ciLasttyp, [type](TPosition& p) { p.Loads().SetLoadType(type); }};
}

// Writes the position alone; the load type, edges, thickness and reinforcement that the rows check
// afterwards must therefore come from the rules.
TSessionEdit ChannelPositionEdit(TChannelPosition where) {
    return {ciChannelPosition, [where](TPosition& p) { p.Geometry().SetChannelPosition(where); }};
}

TSessionEdit MaterialEdit(TRailMaterial material) {
    return {ciMaterial, [material](TPosition& p) { p.Channel().SetMaterial(material); }};
}

TSessionEdit LengthEdit(double length) {
    return {ciLaenge, [length](TPosition& p) { p.Channel().SetLaenge(length); }};
}

// Leaves the length and the anchor count alone, so a row sees whether the rules replace a length
// the channel does not offer.
TSessionEdit LengthKindEdit(TChannelLength kind) {
    return {ciLaengenTyp, [kind](TPosition& p) { p.Channel().SetChannelLength(kind); }};
}

// A single channel chosen from the list, as the channel panel sends it.
TSessionEdit ChannelEdit(const char* guid) {
    // Captures the pointer, not the text, so the guid must outlive the edit; the constants above
    // and string literals do. Both writes belong to one edit, so the rules see the finished
    // choice.
    return {ciSchiene, [guid](TPosition& p) {
                p.Channel().SetEinzelSchiene(true);
                p.Channel().SetTyp(guid);
            }};
}

TSessionEdit ShearKindEdit(TReinforcementTypeShearZulage kind) {
    return {ciQuerRandbewehrung, [kind](TPosition& p) { p.ReinforcementShear().SetTypZulage(kind); }};
}

TSessionEdit ShearRuleSetEdit(TBemessungsvorschrift rules) {
    return {ciQuerBerechnungsvorschrift,
            [rules](TPosition& p) { p.ReinforcementShear().SetBemessungsvorschrift(rules); }};
}

TSessionEdit SeismicCategoryEdit(TSeismicKategorieType category) {
    return {ciSeismicKategorie, [category](TPosition& p) { p.Loads().SetSeismicKategorieType(category); }};
}

// Shear reinforcement of the kind and rule set given, a straight bar, neither bar present.
void Shear(TPosition& p, TReinforcementTypeShearZulage kind, TBemessungsvorschrift rules) {
    // No rule runs here, so a straight bar under bvETAG can be set up even though the next edit of
    // a European position would turn it into a hook. Both bars start absent so that a row shows
    // which of them the rules add.
    TReinforcementShear& q = p.ReinforcementShear();
    q.SetTypZulage(kind);
    q.SetBemessungsvorschrift(rules);
    q.SetTypeStabHaken(rtsStab);
    q.SetHasRandstab(false);
    q.SetHasZulage(false);
}

// Does not look at the kind of shear reinforcement, which is the edit's own input in most of these
// rows; it checks what follows from it.
void ExpectShear(const TPosition& p, TBemessungsvorschrift rules, TReinforcementTypeShear barType,
                 bool edgeBar, bool supplementaryBar) {
    const TReinforcementShear& q = p.ReinforcementShear();
    EXPECT_EQ(q.Bemessungsvorschrift(), rules);
    EXPECT_EQ(q.TypeStabHaken(), barType);
    EXPECT_EQ(q.HasRandstab(), edgeBar);
    EXPECT_EQ(q.HasZulage(), supplementaryBar);
}

// A bracket of the kind, 200 wide, loaded 150 from its left, standing 50 from the channel's start,
// with a pressure strip of the height given.
void BracketOf(TPosition& p, TChannelPosition kind, bool strip, double stripHeight) {
    p.Geometry().SetChannelPosition(kind);
    p.Loads().SetLoadType(ltBracket);
    // The strip and its height are set independently, so a row can start with a strip of height 0
    // and see the rules fill the height in.
    p.Loads().SetDruckleiste(strip);
    TBracket& b = p.Bracket();
    b.Setb(200);
    b.Setx1(150);
    // On a 300 mm channel this is the middle: 300 / 2 - 200 / 2 = 50. The rows that lengthen such
    // a channel thus start from a centred bracket and show it being centred again.
    b.SetstartX(50);
    b.Sethp(stripHeight);
}

TSessionEdit PressureStripEdit(bool on) {
    // Switches the strip without touching its height; the 5, 0.25 or 0 found afterwards is the
    // rules' work.
    return {ciDruckleiste, [on](TPosition& p) { p.Loads().SetDruckleiste(on); }};
}

// Leaves the load's place alone. With the load at 150, a width of 120 puts it off the bracket and
// the rules pull it back to 120, while a width of 300 leaves it at 150.
TSessionEdit BracketWidthEdit(double width) {
    return {ciBracketB, [width](TPosition& p) { p.Bracket().Setb(width); }};
}

// Inputs far from every default, so that a row sees which ones the rules set.
void AwayFromTheDefaults(TPosition& p) {
    TGeometry& g = p.Geometry();
    // The values are written as plain numbers whatever the design method, so 123 means millimetres
    // in one row and inches in another. That does no harm, as the rows only ask whether a value
    // was replaced or kept.
    g.SetHasC1_1(true), g.SetHasC1_2(true), g.SetHasC2_1(true), g.SetHasC2_2(true);
    g.SetC1_1Schiene(123), g.SetC1_2Schiene(123), g.SetC2_1Schiene(123), g.SetC2_2Schiene(123);
    g.SetBetondicke(kCustomThickness);
    g.SetAbstandsmontage(true), g.SetAbstand(12);
    p.Loads().SetGammag(1.1), p.Loads().SetGammaq(1.2);
    p.Loads().SetFeuerwiderstandsdauer(fwdR120);
    p.Loads().SetSeismicKategorieType(seikCDEF);
    p.Reinforcement().SetVorhanden(true);
    p.ReinforcementTension().SetTyp(rttZulage), p.ReinforcementTension().Setds(16);
    // A yield strength of 1 is far from the 500, 414 and 60000 expected later, so those can only
    // come from the restart.
    p.ReinforcementTension().SetAnzahlProBolzen(2), p.ReinforcementTension().Setfyk(1);
    p.ReinforcementShear().SetTypZulage(rtbRegular), p.ReinforcementShear().Seta(120);
    p.ReinforcementShear().Setdsl(16), p.ReinforcementShear().Setds(16), p.ReinforcementShear().Setfyk(1);
    p.Bracket().SetN(12);
}

// The reinforcement a restarted position has: none, and should the engineer add some, the
// diameters, spacing and yield strength of the mode.
struct TReinforcementStart {
    // All five are doubles and are filled by position, so a swapped pair compiles unnoticed. {8,
    // 12, 8, 75, 500} reads as 8 mm for tension, a 12 mm edge bar, 8 mm for shear, 75 mm spacing
    // and a strength of 500.
    double tensionDs, edgeBarDs, shearDs, spacing, fyk;
};

// One strength is checked for both the tension and the shear reinforcement, so a restart that sets
// just one of them fails here.
void ExpectReinforcement(const TPosition& p, const TReinforcementStart& s) {
    EXPECT_FALSE(p.Reinforcement().Vorhanden());
    const TReinforcementTension& t = p.ReinforcementTension();
    EXPECT_EQ(t.Typ(), rttNone);
    EXPECT_DOUBLE_EQ(t.ds(), s.tensionDs);
    EXPECT_EQ(t.AnzahlProBolzen(), 1);
    EXPECT_EQ(t.VB(), VBI);
    EXPECT_EQ(t.BuegelForm(), zbfGeraderBuegel);
    EXPECT_DOUBLE_EQ(t.fyk(), s.fyk);
    const TReinforcementShear& q = p.ReinforcementShear();
    EXPECT_EQ(q.TypZulage(), rtbNone);
    // Both bars are on although the kind is none: the flags wait for the engineer to choose a
    // kind, as the diameters and spacing do.
    EXPECT_TRUE(q.HasRandstab());
    EXPECT_TRUE(q.HasZulage());
    EXPECT_EQ(q.TypeStabHaken(), rtsHaken);
    EXPECT_DOUBLE_EQ(q.dsl(), s.edgeBarDs);
    EXPECT_DOUBLE_EQ(q.ds(), s.shearDs);
    EXPECT_DOUBLE_EQ(q.a(), s.spacing);
    EXPECT_EQ(q.AnzahlProBolzen(), 1);
    EXPECT_DOUBLE_EQ(q.fyk(), s.fyk);
}

// A member loaded directly: no edges, at edge distances that stand for none, and its thickness.
void ExpectMemberWithoutEdges(const TPosition& p, double edge, double thickness) {
    // Lengths are compared in the position's own unit, so a US imperial row passes 20 and 10 where
    // a European one passes 500 and 240.
    const TGeometry& g = p.Geometry();
    // One remaining edge is enough to fail this, since the negation covers all four flags.
    EXPECT_FALSE(g.HasC1_1() || g.HasC1_2() || g.HasC2_1() || g.HasC2_2());
    EXPECT_DOUBLE_EQ(g.C1_1Schiene(), edge);
    EXPECT_DOUBLE_EQ(g.C2_2Schiene(), edge);
    EXPECT_DOUBLE_EQ(g.Betondicke(), thickness);
    EXPECT_FALSE(g.Abstandsmontage());
    EXPECT_TRUE(p.Loads().Bemessungslasten());
}

// A missing list gives an empty result, so the comparison with the expected places fails plainly
// instead of the loop dereferencing null.
std::vector<double> BoltXs(const TPosition& p) {
    std::vector<double> xs;
    const TBracketScrewPositionList* bolts = p.Bracket().BracketScrewPositions();
    for (int i = 0; bolts && i < bolts->Count(); ++i) xs.push_back(bolts->Items(i)->x());
    return xs;
}

// The same writes as ChannelEdit, but made while preparing: the length and anchor count do not
// follow until an edit goes through the session.
void SingleChannel(TPosition& p, const char* guid) {
    p.Channel().SetEinzelSchiene(true);
    p.Channel().SetTyp(guid);
}

// A channel of free length (not the engineer's own anchor count) of the given length.
void FreeLength(TPosition& p, const char* guid, double length) {
    // The anchor count is left as it was, so a row that expects a count for its length gets it
    // from the edit and not from this setup.
    SingleChannel(p, guid);
    p.Channel().SetChannelLength(clUser);
    p.Channel().SetUserAnkeranzahl(false);
    p.Channel().SetLaenge(length);
}

// An edit whose write is null leaves all the work to the session. For a design method the new mode
// has been set by SetDesignMethod before Apply; for ciLoadBracket and ciLoadDirect, Apply itself
// must change the load type and the position.
const TRuleCase kRules[] = {
    // ---- design method
    {"EuropeToUSImperialStartsAgainWithTheFirstLoadMidChannel",
     true,
     [](TPosition& p) {
         AwayFromTheDefaults(p);
         // Set after the helper, so the check below can tell that the restart keeps the channel
         // position while it resets the inputs around it.
         p.Geometry().SetChannelPosition(cpBoden);
     },
     pmUSA_imperial,
     {ciDesignMethodUSImperial, nullptr},
     [](const TPosition& p) {
         EXPECT_EQ(p.ProductMode(), pmUSA_imperial);
         EXPECT_EQ(p.Geometry().ChannelPosition(), cpBoden);  // kept
         ASSERT_EQ(p.Loads().LoadType(), ltSingle);
         // Hand calculation: the first load sits at half the channel length, not at 0.
         EXPECT_GT(p.Loads().LoadList()->GetLoad(0)->x(), 0);
         // On its own this would also hold for a channel of length 0 with its load at 0, which is
         // why the load is first required to lie above 0.
         EXPECT_DOUBLE_EQ(p.Loads().LoadList()->GetLoad(0)->x(), p.Channel().Laenge() / 2);
         // The defaults of a US member in inches and of US reinforcement (bar sizes #3 and #4).
         ExpectMemberWithoutEdges(p, 20, 10);
         EXPECT_DOUBLE_EQ(p.Loads().Gammag(), 1.2);
         EXPECT_DOUBLE_EQ(p.Loads().Gammaq(), 1.6);
         EXPECT_EQ(p.Loads().SeismicKategorieType(), seikAB);
         // A US bar number counts eighths of an inch: #3 is 3/8 = 0.375 and #4 is 4/8 = 0.5. The
         // spacing of 3 is in inches as well.
         ExpectReinforcement(p, {0.375, 0.5, 0.375, 3, 60000});
     }},
    {"EuropeToUSImperialWithoutRestartOnlyClearsReinforcementAndSeismicCategory",
     false,
     [](TPosition& p) {
         p.Geometry().SetBetondicke(kCustomThickness);
         p.Reinforcement().SetVorhanden(true);
         p.Loads().SetSeismicKategorieType(seikCDEF);
     },
     pmUSA_imperial,
     {ciDesignMethodUSImperial, nullptr},
     [](const TPosition& p) {
         EXPECT_FALSE(p.Reinforcement().Vorhanden());
         EXPECT_EQ(p.Loads().SeismicKategorieType(), seikAB);
         // 987 / 25.4 is about 38.858 in. A restart would have left 10 instead, so the value shows
         // that the input survived; the tolerance allows for the rounding of the division.
         EXPECT_NEAR(p.Geometry().Betondicke(), kCustomThickness / 25.4, 1e-9);  // converted only
     }},
    {"EuropeToEuropeKeepsTheInputsAndClearsReinforcementAndSeismicCategory",
     true,
     [](TPosition& p) {
         p.Geometry().SetBetondicke(kCustomThickness);
         p.Reinforcement().SetVorhanden(true);
         p.Loads().SetSeismicKategorieType(seikCDEF);
     },
     pmEurope,
     {ciDesignMethodEurope, nullptr},
     [](const TPosition& p) {
         // Compared exactly, since no unit changes here. The restart option is on in this row, yet
         // it has no effect because the method stays within its family.
         EXPECT_EQ(p.Geometry().Betondicke(), kCustomThickness);
         EXPECT_FALSE(p.Reinforcement().Vorhanden());
         EXPECT_EQ(p.Loads().SeismicKategorieType(), seikAB);
     }},
    // ---- channel position: load type and the defaults of the member or bracket
    {"ABracketPositionTakesBracketLoads", true, [](TPosition& p) { p.Loads().SetLoadType(ltPair); }, pmEurope,
     ChannelPositionEdit(cpFrontFaceBracket),
     [](const TPosition& p) { EXPECT_EQ(p.Loads().LoadType(), ltBracket); }},
    {"AMemberPositionAfterABracketTakesASingleLoad", true,
     [](TPosition& p) {
         p.Geometry().SetChannelPosition(cpGeneralBracket);
         p.Loads().SetLoadType(ltBracket);
     },
     pmEurope, ChannelPositionEdit(cpDecke),
     [](const TPosition& p) { EXPECT_EQ(p.Loads().LoadType(), ltSingle); }},
    {"AWallStartsWithoutEdgesWithEuropeanFactorsAndNoReinforcement", true, AwayFromTheDefaults, pmEurope,
     ChannelPositionEdit(cpWand),
     [](const TPosition& p) {
         ExpectMemberWithoutEdges(p, 500, 240);
         EXPECT_DOUBLE_EQ(p.Loads().Gammag(), 1.35);
         EXPECT_DOUBLE_EQ(p.Loads().Gammaq(), 1.5);
         EXPECT_EQ(p.Loads().Feuerwiderstandsdauer(), fwdNone);
         EXPECT_EQ(p.Loads().SeismicKategorieType(), seikNone);
         // 8 mm stirrups; a 12 mm edge bar and 8 mm bars at 75 mm; the options' 500 N/mm².
         ExpectReinforcement(p, {8, 12, 8, 75, 500});
     }},
    {"ABeamUnderneathHasItsTwoEdgesAt200mmAnd600mmDepth", true, AwayFromTheDefaults, pmEurope,
     ChannelPositionEdit(cpRippeUnten),
     [](const TPosition& p) {
         const TGeometry& g = p.Geometry();
         EXPECT_TRUE(g.HasC1_1() && g.HasC1_2());
         EXPECT_DOUBLE_EQ(g.C1_1Schiene(), 200);
         EXPECT_DOUBLE_EQ(g.C1_2Schiene(), 200);
         EXPECT_DOUBLE_EQ(g.Betondicke(), 600);
         EXPECT_DOUBLE_EQ(g.C2_1Schiene(), 123);  // the ends stay as they were
         // Still the value from AwayFromTheDefaults: moving to a beam resets edges and depth but
         // not the load factors, whereas a wall puts them back to 1.35 and 1.5.
         EXPECT_DOUBLE_EQ(p.Loads().Gammag(), 1.1);
     }},
    {"AUSImperialSlabKeepsAStoredFireResistance", true, AwayFromTheDefaults, pmUSA_imperial,
     ChannelPositionEdit(cpDecke),
     [](const TPosition& p) {
         ExpectMemberWithoutEdges(p, 20, 10);
         // The European wall above drops the same R120 to none; in US imperial the slab leaves it
         // alone.
         EXPECT_EQ(p.Loads().Feuerwiderstandsdauer(), fwdR120);
         ExpectReinforcement(p, {0.375, 0.5, 0.375, 3, 60000});
     }},
    {"AUSMetricBeamSideTakesMillimetresAndBarSizesInMillimetres", true, AwayFromTheDefaults, pmUSA_metric,
     ChannelPositionEdit(cpRippeSeitlich),
     [](const TPosition& p) {
         EXPECT_DOUBLE_EQ(p.Geometry().C1_1Schiene(), 200);
         EXPECT_DOUBLE_EQ(p.Geometry().Betondicke(), 600);
         // #3 = 9.525 mm, #4 = 12.7 mm; the options' 414 N/mm².
         ExpectReinforcement(p, {9.525, 12.7, 9.525, 75, 414});
     }},
    {"TheYieldStrengthOfTheOptionsIsTaken", true,
     [](TPosition&) {
         // Prepares the options instead of the position. The write comes after the session was set
         // up, so the row also requires the strength to be read when the edit restarts the
         // reinforcement, not once at the start.
         TRegistryHelper::WriteInteger(HKEY_CURRENT_USER, kVandrekOptionsKey, 550, "Streckgrenze");
     },
     pmEurope, ChannelPositionEdit(cpWand),
     [](const TPosition& p) {
         EXPECT_DOUBLE_EQ(p.ReinforcementTension().fyk(), 550);
         EXPECT_DOUBLE_EQ(p.ReinforcementShear().fyk(), 550);
     }},
    {"AFrontFaceBracketStartsFromItsTable", true, AwayFromTheDefaults, pmEurope,
     ChannelPositionEdit(cpFrontFaceBracket),
     [](const TPosition& p) {
         const TBracket& b = p.Bracket();
         EXPECT_DOUBLE_EQ(b.b(), 200);
         EXPECT_DOUBLE_EQ(b.a(), 65);
         EXPECT_DOUBLE_EQ(b.Ue(), 50);
         // d is measured with the edge distance Ue in it, so d itself is 50 + 80 = 130.
         EXPECT_DOUBLE_EQ(b.d() - b.Ue(), 80);
         EXPECT_DOUBLE_EQ(b.N(), 0);
         // The bolts stand symmetrically, 25 from either side of the 200 wide bracket. The
         // top-of-slab bracket below has them 50 from the sides, at 50 and 150.
         EXPECT_EQ(BoltXs(p), (std::vector<double>{25, 175}));
         EXPECT_TRUE(p.Geometry().HasC1_1() && p.Geometry().HasC1_2());
         ExpectReinforcement(p, {8, 12, 8, 75, 500});
     }},
    // ---- load introduction
    {"ThroughABracketAPositionStartsAsATopOfSlabBracket",
     true,
     [](TPosition& p) {
         AwayFromTheDefaults(p);
         p.Geometry().SetChannelPosition(cpDecke);
         p.Loads().SetLoadType(ltPair);
     },
     pmEurope,
     {ciLoadBracket, nullptr},
     [](const TPosition& p) {
         EXPECT_EQ(p.Loads().LoadType(), ltBracket);
         EXPECT_EQ(p.Geometry().ChannelPosition(), cpTopOfSlabBracket);
         EXPECT_DOUBLE_EQ(p.Bracket().h(), 40);
         EXPECT_EQ(BoltXs(p), (std::vector<double>{50, 150}));
         EXPECT_TRUE(p.Geometry().HasC1_1());
         // A top-of-slab bracket starts with one edge, a front-face bracket with both.
         EXPECT_FALSE(p.Geometry().HasC1_2());
         ExpectReinforcement(p, {8, 12, 8, 75, 500});
     }},
    {"DirectlyOnTheChannelAfterABracketStartsAsAWall",
     true,
     [](TPosition& p) {
         AwayFromTheDefaults(p);
         p.Geometry().SetChannelPosition(cpGeneralBracket);
         p.Loads().SetLoadType(ltBracket);
     },
     pmEurope,
     {ciLoadDirect, nullptr},
     [](const TPosition& p) {
         EXPECT_EQ(p.Loads().LoadType(), ltSingle);
         EXPECT_EQ(p.Geometry().ChannelPosition(), cpWand);
         ExpectMemberWithoutEdges(p, 500, 240);
     }},
    {"TheLoadIntroductionInForceChangesNothing",
     true,
     [](TPosition& p) {
         // Already loaded directly, so asking for that again must not restart the position as a
         // wall: the slab, the pair of loads and the odd thickness all have to survive.
         p.Geometry().SetChannelPosition(cpDecke);
         p.Loads().SetLoadType(ltPair);
         p.Geometry().SetBetondicke(kCustomThickness);
     },
     pmEurope,
     {ciLoadDirect, nullptr},
     [](const TPosition& p) {
         EXPECT_EQ(p.Loads().LoadType(), ltPair);
         EXPECT_EQ(p.Geometry().ChannelPosition(), cpDecke);
         EXPECT_EQ(p.Geometry().Betondicke(), kCustomThickness);
     }},
    // ---- load arrangement and fatigue
    {"IrregularLoadsCarryNoFatigue", true, [](TPosition& p) { Fatigue(p, ltSingle); }, pmEurope,
     LoadTypeEdit(ltnonregular), [](const TPosition& p) { EXPECT_FALSE(p.Loads().DynamischeBelastung()); }},
    {"RegularLoadsKeepFatigue", true, [](TPosition& p) { Fatigue(p, ltSingle); }, pmEurope,
     LoadTypeEdit(ltRegular), [](const TPosition& p) { EXPECT_TRUE(p.Loads().DynamischeBelastung()); }},
    {"TheDesignLoadSwitchOfIrregularLoadsClearsFatigue",
     true,
     [](TPosition& p) { Fatigue(p, ltnonregular); },
     pmEurope,
     {ciBemessungslasten, [](TPosition& p) { p.Loads().SetBemessungslasten(false); }},
     [](const TPosition& p) { EXPECT_FALSE(p.Loads().DynamischeBelastung()); }},
    {"AnotherEditOfIrregularLoadsLeavesFatigue",
     true,
     [](TPosition& p) { Fatigue(p, ltnonregular); },
     pmEurope,
     {ciGammag, [](TPosition& p) { p.Loads().SetGammag(1.4); }},
     [](const TPosition& p) { EXPECT_TRUE(p.Loads().DynamischeBelastung()); }},
    // ---- the channel follows material and fatigue
    {"ANewMaterialKeepsTheProfileOfASingleChannel", true, [](TPosition& p) { SingleChannel(p, kVC3817); },
     pmEurope, MaterialEdit(rmA4),
     [](const TPosition& p) {
         EXPECT_TRUE(p.Channel().EinzelSchiene());
         // The profile 38/17 exists in both materials, so the single channel moves to its
         // stainless twin. The row also expects this type at the first refresh and no second one,
         // so the swap is part of the same edit.
         EXPECT_EQ(p.Channel().Typ(), kVC3817Stainless);
     },
     0, kVC3817Stainless},
    {"ANewMaterialWithoutTheProfileOrItsDefaultTakesAllChannels", true,
     [](TPosition& p) { SingleChannel(p, kVH4022); }, pmEurope, MaterialEdit(rmA4),
     [](const TPosition& p) { EXPECT_FALSE(p.Channel().EinzelSchiene()); }, ciSchiene, kStainlessDefault},
    {"WithoutASingleChannelANewMaterialTakesItsDefault", true, [](TPosition&) {}, pmEurope,
     MaterialEdit(rmA4), [](const TPosition& p) { EXPECT_FALSE(p.Channel().EinzelSchiene()); }, 0,
     kStainlessDefault},
    {"FatigueGivesUpASingleChannelForAllChannelsWhereTheDefaultCarriesNone",
     true,
     [](TPosition& p) { SingleChannel(p, kVC3817); },
     pmEurope,
     {ciDynamischeBelastung, [](TPosition& p) { p.Loads().SetDynamischeBelastung(true); }},
     [](const TPosition& p) { EXPECT_FALSE(p.Channel().EinzelSchiene()); },
     ciSchiene,
     kVC3817},
    {"NoFatigueAnyMoreTakesTheMaterialsDefaultAsTheSingleChannel",
     true,
     [](TPosition& p) {
         p.Loads().SetDynamischeBelastung(true);
         // The fatigue channel is chosen while fatigue is on; once fatigue is off, the position
         // must not stay on it but go to the steel default, still as a single channel.
         SingleChannel(p, kVH5334Fatigue);
     },
     pmEurope,
     {ciDynamischeBelastung, [](TPosition& p) { p.Loads().SetDynamischeBelastung(false); }},
     [](const TPosition& p) {
         EXPECT_TRUE(p.Channel().EinzelSchiene());
         EXPECT_EQ(p.Channel().Typ(), kVC3817);
     },
     0,
     kVC3817},
    // ---- the anchor count follows the length
    // Hand calculation for VC 38/17 (overhang 25 mm, typical spacing 250 mm) at 1000 mm:
    // ceil((1000 - 2 x 25) / 250) + 1 = ceil(3.8) + 1 = 5 anchors.
    {"AFreeLengthGivesItsAnchorCount", true, [](TPosition& p) { FreeLength(p, kVC3817, 300); }, pmEurope,
     LengthEdit(1000), [](const TPosition& p) { EXPECT_EQ(p.Channel().Ankeranzahl(), 5); }},
    {"AStandardLengthTakesTheCountOfItsRow", true,
     [](TPosition& p) {
         FreeLength(p, kVC3817, 300);
         // Must follow FreeLength, which sets the free kind. At 1050 the formula would give 5 too:
         // ceil((1050 - 50) / 250) + 1 = 5. It is the next row that separates the two ways of
         // counting.
         p.Channel().SetChannelLength(clStandard);
     },
     pmEurope, LengthEdit(1050), [](const TPosition& p) { EXPECT_EQ(p.Channel().Ankeranzahl(), 5); }},
    {"AStandardLengthWithoutARowHasNoCount", true,
     [](TPosition& p) {
         FreeLength(p, kVC3817, 300);
         // The formula would give 5 anchors at 1000 mm. A standard length without a catalogue row
         // gets 0 instead, so the count is looked up and not calculated.
         p.Channel().SetChannelLength(clStandard);
     },
     pmEurope, LengthEdit(1000), [](const TPosition& p) { EXPECT_EQ(p.Channel().Ankeranzahl(), 0); }},
    {"TheEngineersOwnCountStays",
     true,
     [](TPosition& p) {
         FreeLength(p, kVC3817, 1000);
         // The formula gives 5 for this length, so a 7 that survives shows that the engineer's
         // count was not recalculated.
         p.Channel().SetAnkeranzahl(7);
     },
     pmEurope,
     {ciUserAnkeranzahl, [](TPosition& p) { p.Channel().SetUserAnkeranzahl(true); }},
     [](const TPosition& p) { EXPECT_EQ(p.Channel().Ankeranzahl(), 7); }},
    {"WithoutTheOwnCountTheLengthCountsAgain",
     true,
     [](TPosition& p) {
         FreeLength(p, kVC3817, 1000);
         p.Channel().SetUserAnkeranzahl(true);
         // The mirror of the row above: handing the count back replaces the 7 with the calculated
         // 5 at once, without an edit of the length.
         p.Channel().SetAnkeranzahl(7);
     },
     pmEurope,
     {ciUserAnkeranzahl, [](TPosition& p) { p.Channel().SetUserAnkeranzahl(false); }},
     [](const TPosition& p) { EXPECT_EQ(p.Channel().Ankeranzahl(), 5); }},
    {"AChannelTheCatalogueDoesNotKnowKeepsItsCount", true,
     [](TPosition& p) {
         // Without a catalogue entry there is no overhang or spacing to count with, so the stored
         // 9 stays instead of falling to 0.
         FreeLength(p, "{not-in-the-catalogue}", 300);
         p.Channel().SetAnkeranzahl(9);
     },
     pmEurope, LengthEdit(1000), [](const TPosition& p) { EXPECT_EQ(p.Channel().Ankeranzahl(), 9); }},
    // ---- a standard length is one the channel offers (VC 38/17: 100 to 6050 mm, VH 40/22: 170 to
    //      6070 mm), and ends the engineer's own anchor count
    {"AStandardLengthEndsTheOwnAnchorCount", true,
     [](TPosition& p) {
         FreeLength(p, kVC3817, 1050);
         p.Channel().SetUserAnkeranzahl(true);
     },
     pmEurope, LengthKindEdit(clStandard),
     [](const TPosition& p) {
         EXPECT_FALSE(p.Channel().UserAnkeranzahl());
         EXPECT_DOUBLE_EQ(p.Channel().Laenge(), 1050);  // offered: kept
     }},
    {"AStandardLengthTheChannelDoesNotOfferBecomesItsShortest", true,
     [](TPosition& p) { FreeLength(p, kVC3817, 1000); }, pmEurope, LengthKindEdit(clStandard),
     [](const TPosition& p) {
         // 1000 is not among the lengths offered, and the rules take the shortest rather than the
         // nearest. As the length changes along with its kind, a second refresh for ciLaenge is
         // expected.
         EXPECT_DOUBLE_EQ(p.Channel().Laenge(), 100);
         EXPECT_EQ(p.Channel().Ankeranzahl(), 2);  // the 100 mm row's count
     },
     ciLaenge},
    {"AnotherChannelWithoutTheLengthTakesItsShortest", true,
     [](TPosition& p) {
         SingleChannel(p, kVC3817);
         // The kind of length is not set here, so the row rests on a new position having a
         // standard length. VH 40/22 does not offer 300 and its shortest is 170.
         p.Channel().SetLaenge(300);
     },
     pmEurope, ChannelEdit(kVH4022), [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Channel().Laenge(), 170); },
     ciLaenge},
    {"AnotherChannelOfferingTheLengthKeepsIt", true,
     [](TPosition& p) {
         SingleChannel(p, kVC3817);
         // Both channels offer 350, so nothing follows from the change and no second refresh is
         // expected.
         p.Channel().SetLaenge(350);
     },
     pmEurope, ChannelEdit(kVH4022), [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Channel().Laenge(), 350); }},
    {"AllChannelsOfferTheStandardLengthsOfEach",
     true,
     [](TPosition& p) {
         SingleChannel(p, kVH4022);
         p.Channel().SetLaenge(1050);
     },
     pmEurope,
     {ciSchiene,
      [](TPosition& p) {
          // With the single channel given up, the type written next is merely the one the position
          // holds; the length is judged against the whole choice of channels, and 1050 is kept.
          p.Channel().SetEinzelSchiene(false);
          p.Channel().SetTyp(kVC3817);
      }},
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Channel().Laenge(), 1050); }},
    {"AFreeLengthStaysWhateverTheChannel", true, [](TPosition& p) { FreeLength(p, kVC3817, 1000); }, pmEurope,
     ChannelEdit(kVH4022), [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Channel().Laenge(), 1000); }},
    {"AChannelWithoutStandardLengthsKeepsTheLength", true,
     [](TPosition& p) {
         SingleChannel(p, kVC3817);
         // An unknown channel offers no lengths, so there is no shortest one to fall back on and
         // the 300 must stay as it is.
         p.Channel().SetLaenge(300);
     },
     pmEurope, ChannelEdit("{not-in-the-catalogue}"),
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Channel().Laenge(), 300); }},
    // ---- a top-of-slab or front-face bracket stands in the middle of its channel
    // Hand calculation: 1050 / 2 - 200 / 2 = 425; a typed free length of 1000: 500 - 100 = 400.
    {"ATopOfSlabBracketStaysInTheMiddleOfAStandardLength", true,
     [](TPosition& p) {
         BracketOf(p, cpTopOfSlabBracket, false, 0);
         // Centred at the start, 300 / 2 - 100 = 50, so the 425 expected afterwards shows that the
         // bracket moves with the length.
         p.Channel().SetLaenge(300);
     },
     pmEurope, LengthEdit(1050), [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().startX(), 425); }},
    {"AFrontFaceBracketStaysInTheMiddleOfATypedLength", true,
     [](TPosition& p) {
         BracketOf(p, cpFrontFaceBracket, false, 0);
         FreeLength(p, kVC3817, 300);
     },
     pmEurope, LengthEdit(1000), [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().startX(), 400); }},
    {"AGeneralBracketKeepsItsPlaceOnALongerChannel", true,
     [](TPosition& p) { BracketOf(p, cpGeneralBracket, false, 0); }, pmEurope, LengthEdit(1050),
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().startX(), 50); }},
    // ---- the bracket's pressure strip and width
    {"ATopOfSlabBracketsPressureStripIs5mmHigh", true,
     [](TPosition& p) { BracketOf(p, cpTopOfSlabBracket, false, 0); }, pmEurope, PressureStripEdit(true),
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().hp(), 5); }},
    {"InUSImperialTheStripIsAQuarterInch", true,
     [](TPosition& p) { BracketOf(p, cpGeneralBracket, false, 0); }, pmUSA_imperial, PressureStripEdit(true),
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().hp(), 0.25); }},
    {"WithoutTheStripItsHeightIsNone", true, [](TPosition& p) { BracketOf(p, cpGeneralBracket, true, 5); },
     pmUSA_metric, PressureStripEdit(false),
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().hp(), 0); }},
    {"TheSlidingToleranceSwitchSetsTheStripHeightToo",
     true,
     [](TPosition& p) { BracketOf(p, cpTopOfSlabBracket, true, 0); },
     pmEurope,
     {ciVerschiebebereich, [](TPosition& p) { p.Loads().SetVerschiebebereich(true); }},
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().hp(), 5); }},
    {"AFrontFaceBracketBearsOnNoStrip", true, [](TPosition& p) { BracketOf(p, cpFrontFaceBracket, true, 0); },
     pmEurope, PressureStripEdit(true), [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().hp(), 0); }},
    {"ANarrowerBracketKeepsItsLoadOnIt", true,
     [](TPosition& p) { BracketOf(p, cpTopOfSlabBracket, false, 0); }, pmEurope, BracketWidthEdit(120),
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().x1(), 120); }},
    {"AWiderBracketLeavesItsLoadWhereItWas", true,
     [](TPosition& p) { BracketOf(p, cpGeneralBracket, false, 0); }, pmEurope, BracketWidthEdit(300),
     [](const TPosition& p) { EXPECT_DOUBLE_EQ(p.Bracket().x1(), 150); }},
    // ---- the kind and the rule set of the shear reinforcement
    {"EdgeReinforcementTakesTheApprovalBothBarsAndAHook", true,
     [](TPosition& p) { Shear(p, rtbNone, bvCEN); }, pmEurope, ShearKindEdit(rtbRegular),
     [](const TPosition& p) { ExpectShear(p, bvETAG, rtsHaken, true, true); }},
    {"ReinforcementAtTheAnchorTakesCENAndBothBars", true, [](TPosition& p) { Shear(p, rtbRegular, bvCEN); },
     pmEurope, ShearKindEdit(rtbZulage),
     [](const TPosition& p) { ExpectShear(p, bvCEN, rtsStab, true, true); }},
    {"NoShearReinforcementLeavesTheRuleSet", true, [](TPosition& p) { Shear(p, rtbZulage, bvCEN); }, pmEurope,
     ShearKindEdit(rtbNone), [](const TPosition& p) { ExpectShear(p, bvCEN, rtsStab, true, true); }},
    {"AUSPositionKeepsItsStraightBarUnderTheApproval", true, [](TPosition& p) { Shear(p, rtbNone, bvCEN); },
     pmUSA_imperial, ShearKindEdit(rtbRegular),
     [](const TPosition& p) { ExpectShear(p, bvETAG, rtsStab, true, true); }},
    {"TheApprovalForEdgeReinforcementNeedsTheSupplementaryBar", true,
     [](TPosition& p) { Shear(p, rtbRegular, bvCEN); }, pmEurope, ShearRuleSetEdit(bvETAG),
     [](const TPosition& p) { ExpectShear(p, bvETAG, rtsHaken, false, true); }},
    {"CENForEdgeReinforcementNeedsTheEdgeBar", true, [](TPosition& p) { Shear(p, rtbRegular, bvETAG); },
     pmEurope, ShearRuleSetEdit(bvCEN),
     [](const TPosition& p) { ExpectShear(p, bvCEN, rtsStab, true, false); }},
    {"AnyEditTurnsAStraightBarUnderTheApprovalIntoAHook",
     true,
     [](TPosition& p) { Shear(p, rtbZulage, bvETAG); },
     pmEurope,
     {ciBetondicke, [](TPosition& p) { p.Geometry().SetBetondicke(300); }},
     [](const TPosition& p) { ExpectShear(p, bvETAG, rtsHaken, false, false); }},
    // ---- the seismic category
    {"SeismicCategoryCToFStartsWithOptionB", true, [](TPosition& p) { p.Loads().SetSeismicType(seiNone); },
     pmUSA_imperial, SeismicCategoryEdit(seikCDEF),
     [](const TPosition& p) { EXPECT_EQ(p.Loads().SeismicType(), seiOptionB); }},
    {"SeismicCategoryABNeedsNoOption", true,
     [](TPosition& p) {
         p.Loads().SetSeismicKategorieType(seikCDEF);
         // Starts from an option other than the one the rules choose for C to F, so that clearing
         // it to none is visible.
         p.Loads().SetSeismicType(seiOptionD);
     },
     pmUSA_metric, SeismicCategoryEdit(seikAB),
     [](const TPosition& p) { EXPECT_EQ(p.Loads().SeismicType(), seiNone); }},
};

// A headless session on the sample catalogue, with options of the test's own.
class RulesSession : public ::testing::Test {
  protected:
    // The option paths must be in place before the catalogues are loaded and the project is
    // created, so that neither step can pick up the options of the machine the test runs on.
    void SetUp() override {
        ::setenv("ANKORADE_USER_OPTIONS", (folder_.Path() / "user.json").c_str(), 1);
        ::setenv("ANKORADE_MACHINE_OPTIONS", (folder_.Path() / "machine.json").c_str(), 1);
        session_.LoadCatalogues(ANKORADE_TEST_DATA_DIR);
        session_.CreateProject("New project", 1033);
        session_.FollowProductMode();
    }

    // Declared before the session, so it is built first and destroyed last: the folder outlives
    // the session that works in it.
    const TScopedTempFolder folder_{"ankorade-design-rules-test"};
    TDesignSession session_;
};

// GoogleTest builds a new fixture for each row, so rows share neither a session nor a folder and
// can run in any order.
class DesignRulesTest : public RulesSession, public testing::WithParamInterface<TRuleCase> {};

// Sets the option, brings the position to its starting state, applies the edit under a recording
// hook, then compares the order of refreshes before the row's own checks.
TEST_P(DesignRulesTest, AnEditLeavesThePositionItImplies) {
    const TRuleCase& c = GetParam();
    // Has to come before the design method is set, because changing the method across families is
    // what this option governs.
    TRegistryHelper::WriteBool(HKEY_CURRENT_USER, "Software\\Vandrek\\Supervisor", c.reinitOnFamilyChange,
                               "ReinitValues");
    const bool designMethodEdit = IsDesignMethodItem(c.edit.item);
    // Ordinary edits get their method before prepare runs. Afterwards, the switch would convert
    // the prepared lengths and clear the reinforcement and seismic category the row has just set.
    if (!designMethodEdit) session_.SetDesignMethod(c.designMethod);
    // The reference is held across the whole test, so the rules have to change this position in
    // place rather than put another in its stead.
    TPosition& position = *session_.CurrentPosition();
    c.prepare(position);
    std::vector<int> refreshed;
    std::vector<std::string> channels;
    // Installed after the preparation so that only the edit's refreshes are recorded. It holds
    // references to locals of this test, so nothing may refresh once the body has ended.
    session_.SetRefreshHook([&](int item) {
        refreshed.push_back(item);
        channels.push_back(position.Channel().Typ());
    });
    // This call runs under the hook as well, yet the list expected below has the item just once:
    // the refresh is to come from Apply, not from the switch.
    if (designMethodEdit) session_.SetDesignMethod(c.designMethod);
    session_.Apply(c.edit);
    // The order counts: the edit's own item is refreshed first, then the change that follows from
    // it. An extra, missing or swapped refresh fails the comparison.
    std::vector<int> expected{c.edit.item};
    if (c.following) expected.push_back(c.following);
    EXPECT_EQ(refreshed, expected);
    // Only the first refresh is looked at, as a following change may have put another channel in
    // place by the second. The check for an empty list is needed because the failed comparison
    // above does not end the test, and front() on an empty vector is undefined.
    if (c.channelWhenRefreshed && !channels.empty()) EXPECT_EQ(channels.front(), c.channelWhenRefreshed);
    c.expect(position);
}

INSTANTIATE_TEST_SUITE_P(Edits, DesignRulesTest, ::testing::ValuesIn(kRules),
                         [](const auto& info) { return std::string(info.param.name); });

// The channel the results overview chooses: a standard length with a row for it takes the row's
// anchor count (VC 38/17 at 1050 mm: 5 anchors), anything else keeps the stored count.
struct TOverviewChoiceCase {
    const char* name;
    TChannelLength kind;
    double length;
    const char* guid;
    // The count after the choice: the row's own number if one applies, or the 99 stored beforehand
    // if the count is to stay.
    int anchors;
};

class OverviewChannelChoice : public RulesSession, public testing::WithParamInterface<TOverviewChoiceCase> {};

// Goes through ChooseChannel instead of Apply, so the rule for the anchor count differs from the
// table's: a standard length without a row keeps its count here, where an edit of the length sets
// 0.
TEST_P(OverviewChannelChoice, TakesTheRowsCountOnlyForAStandardLengthWithARow) {
    const TOverviewChoiceCase& c = GetParam();
    TChannel& channel = session_.CurrentPosition()->Channel();
    channel.SetChannelLength(c.kind);
    channel.SetLaenge(c.length);
    // Neither the formula nor the catalogue row gives 99 at these lengths, so finding it again
    // means that the count was left alone.
    channel.SetAnkeranzahl(99);
    session_.ChooseChannel(c.guid);
    // The type is taken in all four cases, even when the catalogue does not know it; only the
    // count depends on a matching row.
    EXPECT_EQ(channel.Typ(), c.guid);
    EXPECT_EQ(channel.Ankeranzahl(), c.anchors);
}

// 1051 lies 1 mm beside the 1050 row and must keep the 99, so the length has to match the row and
// is not rounded to the nearest one.
INSTANTIATE_TEST_SUITE_P(
    Cases, OverviewChannelChoice,
    testing::Values(TOverviewChoiceCase{"standard_length_with_a_row", clStandard, 1050, kVC3817, 5},
                    TOverviewChoiceCase{"free_length", clUser, 1050, kVC3817, 99},
                    TOverviewChoiceCase{"standard_length_without_a_row", clStandard, 1051, kVC3817, 99},
                    TOverviewChoiceCase{"channel_not_in_the_catalogue", clStandard, 1050,
                                        "{not-in-the-catalogue}", 99}),
    [](const auto& info) { return std::string(info.param.name); });

// A European position saved with a straight bar under the approval's rules opens with a hook, as
// the shear panel shows it, and the project still counts as unchanged.
TEST_F(RulesSession, AnOpenedPositionHoldsTheStandingRules) {
    // Written past the session, so no rule turns the bar into a hook before saving; the hook found
    // later is due to opening the file.
    Shear(*session_.CurrentPosition(), rtbRegular, bvETAG);
    const std::string path = (folder_.Path() / "straight-bar.wqx").string();
    ASSERT_TRUE(session_.SaveAs(path));
    TUniListFailureInfo failure;
    ASSERT_TRUE(session_.Open(path, failure));
    // The position is fetched again because the session now holds the opened project, and a
    // pointer taken before Open could refer to the old one.
    EXPECT_EQ(session_.CurrentPosition()->ReinforcementShear().TypeStabHaken(), rtsHaken);
    EXPECT_FALSE(session_.Project()->Changed());
}

// The views refresh from the position the rules leave: the hook already reads the new load type.
TEST(DesignRulesOrder, TheRulesAreWrittenBeforeTheViewsRefresh) {
    // Stands without the fixture and loads no catalogue, as the load type follows from the channel
    // position alone. The folder is declared before the session and so outlives it.
    const TScopedTempFolder folder{"ankorade-design-rules-order"};
    ::setenv("ANKORADE_USER_OPTIONS", (folder.Path() / "user.json").c_str(), 1);
    ::setenv("ANKORADE_MACHINE_OPTIONS", (folder.Path() / "machine.json").c_str(), 1);
    TDesignSession session;
    session.CreateProject("New project", 1033);
    // Starts as a value other than the expected one, so a hook that never runs fails the test just
    // as one that runs too early does.
    TLoadType seen = ltSingle;
    session.SetRefreshHook([&](int) { seen = session.CurrentPosition()->Loads().LoadType(); });
    // The edit writes nothing but the channel position, so a bracket load seen by the hook can
    // only come from a rule that ran before the refresh.
    session.Apply(ChannelPositionEdit(cpTopOfSlabBracket));
    EXPECT_EQ(seen, ltBracket);
}

}  // namespace

}  // namespace design_rules_test
