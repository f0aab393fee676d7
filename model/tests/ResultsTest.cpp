// Results and load positions: the stored tree, the derived utilisations, the status against the
// utilisation limit, the governing load position and the interaction records. A load's
// utilisation is set up through single checks whose maximum is their own Eta (a tension steel
// check of an anchor, a lip check of a load point), so every expected number is that Eta.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "MemoryStream.h"
#include "ModelTestSupport.h"
#include "Results.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace results_test {

namespace {

// A results list over a free-standing list (standing for the "Results" item's child list).
struct Results {
    TUniversalList stored;
    TModeParent position;
    // Must stay below position: members are built in the order of declaration and destroyed in
    // reverse, so the list gets the address of a finished parent and goes away before it and
    // before the stored nodes.
    TResultList list{&position};

    // The mode is set before Initialize because that call picks the European or US classes by it.
    // The stored list is still empty here, so a test that adds nodes to it directly, or loads it,
    // has to call Initialize again.
    explicit Results(TProductMode mode = pmEurope) {
        position.Mode = mode;
        list.Initialize(&stored);
    }
};

// An anchor whose utilisation is `eta` (tension steel alone).
TAnchorLoadEU* Anchor(TCustomLaststellung& ls, double eta) {
    // Appends a new anchor at each call, so two calls on the same load position give two anchors
    // with indices in call order. Done records the check as carried out along with its
    // utilisation; SetEta alone would not.
    TAnchorLoadEU* a = ls.Ankerlasten().NewDesignlastEU();
    Done(a->ZugAnker(), eta);
    return a;
}

// A load point whose utilisation is `eta` (channel lips in tension alone).
TDesignLoadEU* LoadPoint(TCustomLaststellung& ls, double eta) {
    // The load point counterpart of Anchor. It also appends, so the order of calls decides the
    // index that later appears as LoadID in the interaction records.
    TDesignLoadEU* d = ls.Bemessungslasten().NewDesignlastEU();
    Done(d->ZugProfilschenkel(), eta);
    return d;
}

struct ChildEntry {
    std::string name;
    int32_t typID;
    bool hasChildList;
    // The defaulted comparison covers the three fields and lets whole vectors of entries be
    // compared, so a missing, extra or reordered child fails just as a wrong type number does.
    bool operator==(const ChildEntry&) const = default;
};

// Used by GoogleTest when a comparison fails, so that a differing tree is printed as readable
// entries such as "Dynamic/24".
std::ostream& operator<<(std::ostream& os, const ChildEntry& e) {
    return os << e.name << "/" << e.typID << (e.hasChildList ? "+list" : "");
}

// Takes a snapshot of the direct children in stored order. A node without a child list gives an
// empty vector, because the loop condition tests the list before it asks for the count.
std::vector<ChildEntry> ChildrenOf(const TUniversalObject* uo) {
    std::vector<ChildEntry> out;
    for (int i = 0; uo->ChildList() && i < uo->ChildList()->Count(); ++i) {
        const TUniversalObject* c = uo->ChildList()->GetItem(i);
        out.push_back({c->Name(), c->TypID(), c->ChildList() != nullptr});
    }
    return out;
}

// The order is part of the layout: the first two nodes hold the lists that the anchor and load
// point views work on, and a test below reaches them by index 0 and 1. The last two are plain
// nodes without children.
const std::vector<ChildEntry> kLaststellungChildren{{"AnkerLastList", 0, true},
                                                    {"BemessungsLastList", 21, true},
                                                    {"Dynamic", 24, false},
                                                    {"BetonDruckSpannung", 26, false}};

// ---- stored tree -------------------------------------------------------------------------------

TEST(Results, NewResultAndLoadPositionWriteTheStoredLayout) {
    Results r;
    TResult* result = r.list.NewResult();
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(result->UO()->Name(), "Result");
    EXPECT_EQ(result->UO()->TypID(), 0);
    ASSERT_NE(result->UO()->ChildList(), nullptr);
    EXPECT_EQ(result->Parent(), &r.position);

    TLaststellungEU* ls = result->Laststellungslist().NewLaststellungEU();
    EXPECT_EQ(ls->UO()->Name(), "Laststelllung");  // three l: stored name
    EXPECT_EQ(ls->UO()->TypID(), 0);
    EXPECT_EQ(ls->Parent(), result);  // the list's parent
    EXPECT_EQ(ChildrenOf(ls->UO()), kLaststellungChildren);
    EXPECT_EQ(ls->DynamicNW().UO()->TypID(), 24);
    EXPECT_EQ(ls->BetonDruckSpannung().UO()->TypID(), 26);
    // Compares addresses, not contents: the view must work on the stored node's own list, so that
    // an added anchor lands directly in the tree that is saved.
    EXPECT_EQ(ls->Ankerlasten().UL(), ls->UO()->ChildList()->GetItem(0)->ChildList());
    EXPECT_EQ(ls->Bemessungslasten().UL(), ls->UO()->ChildList()->GetItem(1)->ChildList());
}

// Builds the nodes by hand, leaving the load position without children, as incomplete stored data
// might. Initialize must then add the four expected children in their usual order instead of
// failing on their absence.
TEST(Results, LoadingABareLoadPositionCreatesItsChildren) {
    Results r;
    TUniversalObject* resultItem = r.stored.NewItem(nullptr, 0, "Result");
    resultItem->PrepareChildList()->NewItem(nullptr, 0, "Laststelllung");
    // The constructor already initialised the list, but over an empty store. Nodes put into the
    // store directly get no views until Initialize runs again.
    r.list.Initialize(&r.stored);
    ASSERT_EQ(r.list.Count(), 1);
    ASSERT_EQ(r.list.Items(0)->Laststellungslist().Count(), 1);
    const TCustomLaststellung* ls = r.list.Items(0)->Laststellungslist().Items(0);
    EXPECT_NE(dynamic_cast<const TLaststellungEU*>(ls), nullptr);
    EXPECT_EQ(ChildrenOf(ls->UO()), kLaststellungChildren);
}

// Saves a tree, loads it into a second, independent store and compares through new views. Only
// stored values can survive this route, so a setter that kept its value just in the view object
// would be caught.
TEST(Results, StoredTreeLoadsBackFromAStream) {
    Results before;
    TResult* result = before.list.NewResult();
    result->SetRailGUID("{83B21312-1B3E-407C-A61C-C3964840D82C}");
    result->SetAnkeranzahl(3);
    TLaststellungEU* ls = result->Laststellungslist().NewLaststellungEU();
    ls->SetDeltaX(-125);
    Anchor(*ls, 70);
    LoadPoint(*ls, 80);

    TMemoryStream stream;
    ASSERT_TRUE(before.stored.SaveTo_ExternMemoryStream(stream, true, u"", 0));
    // Writing leaves the position behind the last byte, so it has to go back to the start before
    // the second store reads.
    stream.SetPosition(0);
    Results after;
    after.stored.LoadFrom_ExternMemoryStream(stream, u"", true);
    // Must hold before the views are built; otherwise the checks below would run on a partly
    // loaded tree and fail for misleading reasons.
    ASSERT_EQ(after.stored.LastLoadResult(), 0);
    after.list.Initialize(&after.stored);

    ASSERT_EQ(after.list.Count(), 1);
    const TResult* loaded = after.list.Items(0);
    EXPECT_EQ(loaded->RailGUID(), "{83B21312-1B3E-407C-A61C-C3964840D82C}");
    EXPECT_EQ(loaded->Ankeranzahl(), 3);
    EXPECT_EQ(loaded->PlausibilityList().Count(), 0);
    ASSERT_EQ(loaded->Laststellungslist().Count(), 1);
    const TCustomLaststellung* back = loaded->Laststellungslist().Items(0);
    EXPECT_EQ(back->UO()->Name(), "Laststelllung");
    EXPECT_EQ(back->DeltaX(), -125.0);
    EXPECT_EQ(back->Ankerlasten().Count(), 1);
    EXPECT_EQ(back->Bemessungslasten().Count(), 1);
    EXPECT_EQ(ChildrenOf(back->UO()), kLaststellungChildren);
    // max(anchor 70, load point 80) = 80, derived again from the stored checks
    EXPECT_EQ(loaded->GetMaxAuslastung(bvCEN, true, 100), 80.0);
}

// These values are stored once and not per product mode, so no conversion takes place: 150 written
// in US imperial mode still reads 150 after the switch to Europe. Properties that were never set
// read as an empty text or 0.
TEST(Results, ResultValuesHaveOneTagEach) {
    Results r(pmUSA_imperial);
    TResult* result = r.list.NewResult();
    result->SetC1_1(150);
    result->SetC2_2(12.5);
    result->SetErrorValue(8);
    result->SetScrewGUID("{S}");
    double v = 0;
    ASSERT_NE(GetShortProp_Double(result->UO(), 4, v), nullptr);
    EXPECT_EQ(v, 150.0);
    // For a value kept per mode, the companion tags lie 100 and 200 above the base tag. C1_1 under
    // tag 4 must therefore leave 104 absent.
    EXPECT_EQ(GetShortProp_Double(result->UO(), 104, v), nullptr);  // no mode triple
    ASSERT_NE(GetShortProp_Double(result->UO(), 7, v), nullptr);
    EXPECT_EQ(v, 12.5);
    r.position.Mode = pmEurope;
    EXPECT_EQ(result->C1_1(), 150.0);
    EXPECT_EQ(result->ErrorValue(), 8);
    EXPECT_EQ(result->ScrewGUID(), "{S}");
    EXPECT_EQ(result->RailGUID(), "");
    EXPECT_EQ(result->Ankeranzahl(), 0);
}

// Sets a converted value beside unconverted ones. DeltaX entered as -5 in is also stored in
// millimetres under tags 1 and 201, while lb_Zug goes under the single tag 1000 exactly as
// entered. The last two checks show that the tension and shear counterparts do not share a
// property.
TEST(Results, LoadPositionValues) {
    Results r(pmUSA_imperial);
    TLaststellungUS* ls = r.list.NewResult()->Laststellungslist().NewLaststellungUS();
    ls->SetDeltaX(-5);  // in: x 25 = -125 mm
    ls->Setlb_Zug(300);
    ls->SetBewehrungMassgebendV(true);
    double v = 0;
    ASSERT_NE(GetShortProp_Double(ls->UO(), 1, v), nullptr);
    EXPECT_EQ(v, -125.0);
    ASSERT_NE(GetShortProp_Double(ls->UO(), 201, v), nullptr);
    EXPECT_EQ(v, -125.0);
    ASSERT_NE(GetShortProp_Double(ls->UO(), 1000, v), nullptr);
    EXPECT_EQ(v, 300.0);
    bool b = false;
    ASSERT_NE(GetShortProp_Boolean(ls->UO(), 1003, b), nullptr);
    EXPECT_TRUE(b);
    EXPECT_FALSE(ls->BewehrungMassgebendN());
    EXPECT_EQ(ls->lb_Quer(), 0.0);
}

struct ModeCase {
    std::string name;
    TProductMode mode;
    bool european;
};

// Lets GoogleTest name the failing case in its output; the case types further down have the same
// operator for the same reason.
std::ostream& operator<<(std::ostream& os, const ModeCase& c) { return os << c.name; }

class LoadPositionClass : public ::testing::TestWithParam<ModeCase> {};

// The class of a view is decided when the list is initialised, not when the mode changes. The tree
// is made with European views, the mode is switched, and the same stored nodes are then given new
// views, down to the anchors and load points.
TEST_P(LoadPositionClass, FollowsTheModeAtInitialize) {
    Results r(pmEurope);
    TResult* result = r.list.NewResult();
    TLaststellungEU* ls = result->Laststellungslist().NewLaststellungEU();
    Anchor(*ls, 10);
    LoadPoint(*ls, 10);
    r.position.Mode = GetParam().mode;
    // Existing views are not converted.
    EXPECT_NE(dynamic_cast<TLaststellungEU*>(result->Laststellungslist().Items(0)), nullptr);
    // Rebuilds the views from the stored nodes. The objects are fetched from the list again
    // afterwards, since pointers taken before this call belong to the previous set of views.
    r.list.Initialize(&r.stored);
    const TCustomLaststellung* rebuilt = r.list.Items(0)->Laststellungslist().Items(0);
    // Both casts are checked, so the view must be exactly one of the two kinds; a common base
    // object of neither kind would fail in the US cases.
    EXPECT_EQ(dynamic_cast<const TLaststellungEU*>(rebuilt) != nullptr, GetParam().european);
    EXPECT_EQ(dynamic_cast<const TLaststellungUS*>(rebuilt) != nullptr, !GetParam().european);
    EXPECT_EQ(dynamic_cast<const TAnchorLoadEU*>(rebuilt->Ankerlasten().Items(0)) != nullptr,
              GetParam().european);
    EXPECT_EQ(dynamic_cast<const TDesignLoadEU*>(rebuilt->Bemessungslasten().Items(0)) != nullptr,
              GetParam().european);
}

INSTANTIATE_TEST_SUITE_P(Results, LoadPositionClass,
                         ::testing::ValuesIn(std::vector<ModeCase>{
                             {"pmEurope builds European load positions", pmEurope, true},
                             {"pmUSA_imperial builds US load positions", pmUSA_imperial, false},
                             {"pmUSA_metric builds US load positions", pmUSA_metric, false},
                         }),
                         CaseNamer());

// ---- maximum utilisation of a load position ----------------------------------------------------

struct MaxCase {
    std::string name;
    // Fills an empty load position for the case. The generic lambdas in the table are converted to
    // this signature, so they receive a European load position.
    std::function<void(TLaststellungEU&)> setup;
    bool includeScrews;
    double expected;
};

std::ostream& operator<<(std::ostream& os, const MaxCase& c) { return os << c.name; }

class LoadPositionMax : public ::testing::TestWithParam<MaxCase> {};

// The result holds just this one load position, so its maximum must equal the load position's own.
// Asking both also shows that the result passes the flag for the bolts down unchanged.
TEST_P(LoadPositionMax, TakesTheLargestPart) {
    Results r;
    TResult* result = r.list.NewResult();
    TLaststellungEU* ls = result->Laststellungslist().NewLaststellungEU();
    GetParam().setup(*ls);
    EXPECT_DOUBLE_EQ(ls->GetMaxAuslastung(bvCEN, GetParam().includeScrews, 100), GetParam().expected);
    EXPECT_DOUBLE_EQ(result->GetMaxAuslastung(bvCEN, GetParam().includeScrews, 100), GetParam().expected);
}

// The parts are compared and not added: 60, 40 and 75 give 75. Fatigue and bearing pressure enter
// through SetEta alone, without Done, and a negative value cannot pull the maximum below 0. With
// the bolts excluded, the bolt's 130 is ignored and the anchor's 20 remains.
INSTANTIATE_TEST_SUITE_P(Results, LoadPositionMax,
                         ::testing::ValuesIn(std::vector<MaxCase>{
                             {"no loads", [](auto&) {}, true, 0},
                             {"anchors 60 and 40, load point 75",
                              [](auto& ls) {
                                  Anchor(ls, 60);
                                  Anchor(ls, 40);
                                  LoadPoint(ls, 75);
                              },
                              true, 75},
                             {"fatigue 85 above all others",
                              [](auto& ls) {
                                  Anchor(ls, 60);
                                  LoadPoint(ls, 75);
                                  ls.DynamicNW().SetEta(85);  // as stored, flag not consulted
                              },
                              true, 85},
                             {"bearing pressure 120 under a bracket counts although not flagged",
                              [](auto& ls) {
                                  Anchor(ls, 60);
                                  ls.BetonDruckSpannung().SetEta(120);
                              },
                              true, 120},
                             {"negative fatigue never goes below 0",
                              [](auto& ls) { ls.DynamicNW().SetEta(-5); }, true, 0},
                             {"bolt 130 left out",
                              [](auto& ls) {
                                  Done(ls.Bemessungslasten().NewDesignlastEU()->ZugSchraube(), 130);
                                  Anchor(ls, 20);
                              },
                              false, 20},
                             {"bolt 130 included",
                              [](auto& ls) {
                                  Done(ls.Bemessungslasten().NewDesignlastEU()->ZugSchraube(), 130);
                                  Anchor(ls, 20);
                              },
                              true, 130},
                         }),
                         CaseNamer());

// Each step adds a part that is larger than the previous maximum, so the expected value climbs
// from 50 to 70 to 101. This also shows that the maximum is worked out anew at each call and not
// kept from the first one.
TEST(Results, UsLoadPositionCountsItsOwnChecksToo) {
    Results r(pmUSA_metric);
    TLaststellungUS* ls = r.list.NewResult()->Laststellungslist().NewLaststellungUS();
    Done(ls->Ankerlasten().NewDesignlastUS()->ZugAnker(), 50);
    EXPECT_EQ(ls->GetMaxAuslastung(bvCEN, true, 100), 50.0);
    ls->DynamicNW().SetEta(70);
    EXPECT_EQ(ls->GetMaxAuslastung(bvCEN, true, 100), 70.0);
    ls->BetonDruckSpannung().SetEta(101);
    EXPECT_EQ(ls->GetMaxAuslastung(bvCEN, true, 100), 101.0);
}

// ---- status ------------------------------------------------------------------------------------

struct StatusCase {
    std::string name;
    int limit;
    bool hasLoadPosition;
    // Ignored when the case has no load position; the utilisation of the result is then 0.
    double utilisation;
    TPlausibilityType message;  // ptNone: no message
    TResultStatus expected;
};

std::ostream& operator<<(std::ostream& os, const StatusCase& c) { return os << c.name; }

class Status : public ::testing::TestWithParam<StatusCase> {};

// Utilisation and message are set up independently, so a case can fail through either. The limit
// is passed to GetStatus and is not part of the stored result.
TEST_P(Status, AgainstTheLimit) {
    const StatusCase& c = GetParam();
    Results r;
    TResult* result = r.list.NewResult();
    if (c.hasLoadPosition) Anchor(*result->Laststellungslist().NewLaststellungEU(), c.utilisation);
    if (c.message != ptNone) result->PlausibilityList().NewPlausibility(505, c.message, "");
    EXPECT_EQ(result->GetStatus(bvCEN, true, c.limit), c.expected);
}

// With limit 105 there are three bands: up to and including 100 is rsOK_, above that up to and
// including 105 is rs105, and anything higher is rsNotOK. With another limit the middle band
// disappears, so 102 fails under 104 although it is below the limit. An error message overrides
// the bands, even at utilisation 0, while a hint leaves them as they are.
INSTANTIATE_TEST_SUITE_P(Results, Status,
                         ::testing::ValuesIn(std::vector<StatusCase>{
                             {"no load positions", 100, false, 0, ptNone, rsOK_},
                             {"limit 105, exactly 105", 105, true, 105, ptNone, rs105},
                             {"limit 105, 105.0001", 105, true, 105.0001, ptNone, rsNotOK},
                             {"limit 105, 102.5", 105, true, 102.5, ptNone, rs105},
                             {"limit 105, exactly 100", 105, true, 100, ptNone, rsOK_},
                             {"limit 100, exactly 100", 100, true, 100, ptNone, rsOK_},
                             {"limit 100, 100.0001", 100, true, 100.0001, ptNone, rsNotOK},
                             // the status bounds are exact: 100 x (1 + 1e-13) is above 100
                             {"limit 100, a rounding step above 100", 100, true, 100 * (1 + 1e-13), ptNone,
                              rsNotOK},
                             {"limit 100, 102 has no 105 band", 100, true, 102, ptNone, rsNotOK},
                             // any limit but 105 tests against 100
                             {"limit 104, 102 tests against 100", 104, true, 102, ptNone, rsNotOK},
                             {"local hint changes nothing", 100, true, 50, ptLokalHinweis, rsOK_},
                             {"global hint changes nothing", 105, true, 102, ptGlobalHinweis, rs105},
                             {"local error fails at 0", 100, false, 0, ptLokalError, rsNotOK},
                             {"global error fails at 50", 105, true, 50, ptGlobalError, rsNotOK},
                         }),
                         CaseNamer());

// The hint is added first and the error second, so a status that looked only at the first message
// would still report rsOK_. The anchor's 50 is harmless in itself, which leaves the message as the
// sole reason for the change.
TEST(Results, HardestMessageDecides) {
    Results r;
    TResult* result = r.list.NewResult();
    Anchor(*result->Laststellungslist().NewLaststellungEU(), 50);
    result->PlausibilityList().NewPlausibility(531, ptLokalHinweis, "");
    EXPECT_EQ(result->GetStatus(bvCEN, true, 100), rsOK_);
    result->PlausibilityList().NewPlausibility(509, ptLokalError, "");
    EXPECT_EQ(result->GetStatus(bvCEN, true, 100), rsNotOK);
}

// A refused result keeps no load position, so its utilisation is 0; it must not read as passed.
TEST(Results, ErrorValueFailsTheResult) {
    Results r;
    TResult* result = r.list.NewResult();
    // The baseline: an empty result passes. Nothing but the error value changes after this, so it
    // alone must turn the status, and limit 105 at the end must not soften that to rs105.
    EXPECT_EQ(result->GetStatus(bvCEN, true, 100), rsOK_);
    result->SetErrorValue(kErrorValueRefused);
    EXPECT_EQ(result->GetStatus(bvCEN, true, 100), rsNotOK);
    result->SetErrorValue(kErrorValueLocalPlausibility);
    EXPECT_EQ(result->GetStatus(bvCEN, true, 105), rsNotOK);
}

// ---- governing load position -------------------------------------------------------------------

struct LsSpec {
    // The anchor part is also the tie-breaker between load positions; the utilisation of the
    // position is the larger of the two numbers.
    double anchor;
    double loadPoint;
};

struct GoverningCase {
    std::string name;
    std::vector<LsSpec> positions;
    int expected;  // -1: none
};

std::ostream& operator<<(std::ostream& os, const GoverningCase& c) { return os << c.name; }

class GoverningLoadPosition : public ::testing::TestWithParam<GoverningCase> {};

// Each specification becomes a load position with one anchor and one load point, in table order,
// so the expected index is also the index in the list. The result is compared by address, which
// shows that the list returns its own entry.
TEST_P(GoverningLoadPosition, GreatestThenAnchorPartThenEarliest) {
    Results r;
    TLaststellungList& list = r.list.NewResult()->Laststellungslist();
    for (const LsSpec& s : GetParam().positions) {
        TLaststellungEU* ls = list.NewLaststellungEU();
        Anchor(*ls, s.anchor);
        LoadPoint(*ls, s.loadPoint);
    }
    const TCustomLaststellung* governing = list.GetMaxLaststellung(bvCEN, true, 100);
    // A negative index stands for the empty list, where there is no governing position and a null
    // pointer is returned; callers have to be ready for that.
    if (GetParam().expected < 0)
        EXPECT_EQ(governing, nullptr);
    else
        EXPECT_EQ(governing, list.Items(GetParam().expected));
}

// The anchor part matters only when the utilisations tie: {20, 85} beats {80, 0} because 85 is
// greater than 80, although its anchor part is far smaller. The tie test has a small tolerance,
// unlike the status bounds, which are exact; without it a rounding step would move the governing
// position to a later one.
INSTANTIATE_TEST_SUITE_P(
    Results, GoverningLoadPosition,
    ::testing::ValuesIn(std::vector<GoverningCase>{
        {"empty list", {}, -1},
        {"single position", {{50, 0}}, 0},
        {"greater utilisation wins", {{70, 0}, {80, 0}}, 1},
        {"the greatest of three", {{60, 0}, {70, 0}, {65, 0}}, 1},
        // both 90: anchor parts 50 and 90
        {"equal utilisation, greater anchor part wins", {{50, 90}, {90, 0}}, 1},
        {"equal utilisation, the earlier has the greater anchor part", {{90, 0}, {50, 90}}, 0},
        {"full tie keeps the earlier", {{80, 10}, {80, 10}}, 0},
        // 80 x (1 + 1e-13) equals 80 within relative 1e-12, anchor parts too
        {"within the model tolerance is a tie", {{80, 0}, {80 * (1 + 1e-13), 0}}, 0},
        {"a later greater load point wins", {{80, 0}, {20, 85}}, 1},
    }),
    CaseNamer());

// ---- interaction records -----------------------------------------------------------------------

TEST(Results, LoadPositionRecordTakesGoverningAnchorAndLoadPointIndependently) {
    // The anchor and the load point in the record are chosen separately, so their indices need not
    // match: here anchor 0 goes with load point 1. The third anchor at 30 and the first load point
    // at 50 are there to lose.
    Results r;
    TLaststellungEU* ls = r.list.NewResult()->Laststellungslist().NewLaststellungEU();
    // anchor 0: 0.6^2 + 0.8^2 = 100 %; anchor 1: 100 % alone -> the first wins the tie
    TAnchorLoadEU* a0 = Anchor(*ls, 60);
    Done(a0->QuerXAnkerSchiene(), 80);
    Anchor(*ls, 100);
    Anchor(*ls, 30);
    // load point 0: 50 %; load point 1: lips 0.6^2 + 0.8^2 = 100 %, a single bolt beta 40
    LoadPoint(*ls, 50);
    TDesignLoadEU* d1 = ls->Bemessungslasten().NewDesignlastEU();
    Done(d1->ZugBiegungSchiene(), 60);
    Done(d1->QuerYProfilschenkel(), 80);
    Done(d1->ZugSchraube(), 40);

    const TInteraktionResultEU rec = ls->GetInteraktion(bvCEN, true, 100);
    // Both candidates reach 100 %, and a later equal value does not replace the earlier one. The
    // beta values that follow are therefore the 60 and 80 of anchor 0, not the single 100 of
    // anchor 1.
    EXPECT_EQ(rec.AnchorID, 0);
    EXPECT_DOUBLE_EQ(rec.ValueAnchorStahl, 100.0);
    EXPECT_EQ(rec.betaNAnchorStahl, 60.0);
    EXPECT_EQ(rec.betaVxAnchorStahl, 80.0);
    EXPECT_EQ(rec.NachweisFormatStahl, nfFormel44);
    EXPECT_EQ(rec.LoadID, 1);
    EXPECT_DOUBLE_EQ(rec.ValueLoadRail, 100.0);
    // A bolt with one check still reports its beta, but there is nothing to combine it with, so
    // the interaction value stays 0 and the format is nfOhneInteraktion.
    EXPECT_EQ(rec.betaNLoadScrew, 40.0);
    EXPECT_EQ(rec.ValueLoadScrew, 0.0);
    // The rail and bolt formats are the governing load point's, not the anchor's steel format.
    EXPECT_EQ(rec.NachweisFormatRail, nfFormel44);
    EXPECT_EQ(rec.NachweisFormatScrew, nfOhneInteraktion);
    EXPECT_DOUBLE_EQ(GetMaxInteraktionEU(rec), 100.0);
}

TEST(Results, UsLoadPositionRecordCarriesSelectionsAndConnection) {
    // The US record carries, besides the values, which of two alternative checks was chosen for
    // the anchor connection and for the lips. The mode is imperial, but utilisations are
    // percentages and need no conversion.
    Results r(pmUSA_imperial);
    TLaststellungUS* ls = r.list.NewResult()->Laststellungslist().NewLaststellungUS();
    TAnchorLoadUS* a = ls->Ankerlasten().NewDesignlastUS();
    // connection: S1 = 0.6^2 + 0.8^2 = 1.00 < S2 = 0.6^2 + 0.9^2 = 1.17 -> alternative 1, 100 %
    Done(a->ZugAnkerSchiene(), 60);
    Done(a->QuerYAnkerSchiene1(), 80);
    // The exponent of the connection is given on the shear x check although only shear y is
    // carried out. With 2 the shares are squared, which gives the sums worked out above.
    a->QuerXAnkerSchiene1().SetAlpha(2);
    Done(a->QuerYAnkerSchiene2(), 90);
    a->QuerXAnkerSchiene2().SetAlpha(2);
    TDesignLoadUS* d = ls->Bemessungslasten().NewDesignlastUS();
    // lips: S1 = S2 = 0.5^2 + 0.5^2 -> alternative 2, 50 %; bolt: 0.3^2 + 0.4^2 = 25 %
    Done(d->ZugProfilschenkel(), 50);
    Done(d->QuerYProfilschenkel1(), 50);
    Done(d->QuerYProfilschenkel2(), 50);
    d->QuerYProfilschenkel1().SetAlpha(2);
    d->QuerYProfilschenkel2().SetAlpha(2);
    Done(d->ZugSchraube(), 30);
    Done(d->QuerySchraube(), 40);

    const TInteraktionResultUS rec = ls->GetInteraktion(bvCEN, true, 100);
    EXPECT_EQ(rec.AnchorID, 0);
    // The alternative with the smaller sum is taken, 1.00 against 1.17, and the shear value
    // reported below is that alternative's 80, not the 90 of the other. For the lips the sums are
    // equal, and a tie goes to alternative 2.
    EXPECT_EQ(rec.NachweisAnchorConnectionStahl, tna1);
    EXPECT_DOUBLE_EQ(rec.ValueAnchorConnectionStahl, 100.0);
    EXPECT_EQ(rec.betaVyAnchorConnectionStahl, 80.0);
    EXPECT_EQ(rec.LoadID, 0);
    EXPECT_EQ(rec.NachweisLoadRail, tna2);
    EXPECT_DOUBLE_EQ(rec.ValueLoadRail, 50.0);
    EXPECT_DOUBLE_EQ(rec.ValueLoadScrew, 25.0);
    EXPECT_EQ(rec.NachweisFormatScrew, nfFormel44);
    EXPECT_DOUBLE_EQ(GetMaxInteraktionUS(rec), 100.0);

    // The same load position asked without bolts: the 25 % found above is dropped and the format
    // falls back to the one without interaction. The stored checks are unchanged; only the flag of
    // the query differs.
    const TInteraktionResultUS none = ls->GetInteraktion(bvCEN, false, 100);
    EXPECT_EQ(none.ValueLoadScrew, 0.0);
    EXPECT_EQ(none.NachweisFormatScrew, nfOhneInteraktion);
}

TEST(Results, ResultRecordIsTheLoadPositionWithTheGreatestValue) {
    Results r;
    TResult* result = r.list.NewResult();
    // The template argument selects the kind of load position to be searched. With none present
    // the record keeps its empty state, index -1 for anchor and load point and a maximum of 0, so
    // an index has to be tested before it is used.
    const TInteraktionResultEU empty = result->GetInteraktion<TLaststellungEU>(bvCEN, true, 100);
    EXPECT_EQ(empty.AnchorID, -1);
    EXPECT_EQ(empty.LoadID, -1);
    EXPECT_EQ(GetMaxInteraktionEU(empty), 0.0);

    TLaststellungList& list = result->Laststellungslist();
    // position 0: steel 0.6^2 + 0.6^2 = 72 %; position 1: 0.6^2 + 0.8^2 = 100 % at anchor 1;
    // position 2: 0.8^2 + 0.6^2 = 100 % again -> the first of the two stays
    const std::vector<std::pair<double, double>> steel{{60, 60}, {60, 80}, {80, 60}};
    for (size_t i = 0; i < steel.size(); ++i) {
        TLaststellungEU* ls = list.NewLaststellungEU();
        ls->SetDeltaX(static_cast<double>(i));
        // A weak anchor goes in first so that the governing one has index 1. The expected AnchorID
        // then differs from 0 and proves that the search went past the first anchor.
        Anchor(*ls, 10);
        TAnchorLoadEU* a = Anchor(*ls, steel[i].first);
        Done(a->QuerYAnkerSchiene(), steel[i].second);
    }
    const TInteraktionResultEU rec = result->GetInteraktion<TLaststellungEU>(bvCEN, true, 100);
    EXPECT_EQ(rec.AnchorID, 1);
    EXPECT_DOUBLE_EQ(rec.ValueAnchorStahl, 100.0);
    // Load positions 1 and 2 tie at 100 % with swapped shares, so the pair 60 and 80 shows which
    // one was kept; the value alone could not tell them apart.
    EXPECT_EQ(rec.betaNAnchorStahl, 60.0);  // position 1's record
    EXPECT_EQ(rec.betaVyAnchorStahl, 80.0);
    // the US query finds no US load position here
    EXPECT_EQ(result->GetInteraktion<TLaststellungUS>(bvCEN, true, 100).AnchorID, -1);
}

// The flags that tell whether reinforcement governs are a by-product of evaluation. They must be
// read after GetMaxAuslastung, since stored checks alone do not set them.
TEST(Results, EvaluatingSetsTheAnchorsReinforcementFlags) {
    Results r;
    TLaststellungEU* ls = r.list.NewResult()->Laststellungslist().NewLaststellungEU();
    TAnchorLoadEU* a = ls->Ankerlasten().NewDesignlastEU();
    // R0 = cone 60 (edge 10 < 20); R1 = bond 40 + 10 = 50 -> tension reinforcement governs
    Done(a->ZugBetonausbruch(), 60);
    Done(a->QuerBetonkantenbruch1_1(), 10);
    Done(a->ZugZusatzbewehrung(), 70);
    Done(a->ZugVerbundbewehrung(), 40);
    // Read on purpose before the evaluation: the checks that make reinforcement govern are already
    // stored, yet the flag is still false.
    EXPECT_FALSE(ls->Ankerlasten().IsBewehrungMassgebendN());
    // This call both returns the maximum and sets the flags. The 70 is that of the reinforcement
    // check: its route governs with 50 against 60 for the cone, so the cone's 60 is not what
    // counts.
    EXPECT_EQ(ls->GetMaxAuslastung(bvCEN, true, 100), 70.0);
    EXPECT_TRUE(ls->Ankerlasten().IsBewehrungMassgebendN());
    EXPECT_FALSE(ls->Ankerlasten().IsBewehrungMassgebendV());
}

// ---- characteristic values ---------------------------------------------------------------------

struct CharCase {
    std::string name;
    std::function<void(TLaststellungEU&)> setup;
    std::function<double(const TLaststellungEU&)> query;
    double expected;
};

std::ostream& operator<<(std::ostream& os, const CharCase& c) { return os << c.name; }

class CharacteristicValues : public ::testing::TestWithParam<CharCase> {};

// The getters tested here mostly report the resistance that belongs to the most utilised check,
// not the smallest or largest number as Min and Max in their names suggest. The table covers ties,
// checks that were not carried out, and the sources each getter reads from.
TEST_P(CharacteristicValues, OfTheCheckWithTheHighestUtilisation) {
    Results r;
    TLaststellungEU* ls = r.list.NewResult()->Laststellungslist().NewLaststellungEU();
    GetParam().setup(*ls);
    EXPECT_EQ(GetParam().query(*ls), GetParam().expected);
}

// Appends an empty anchor with no check carried out, so that a case can fill in exactly the checks
// it needs. A second call adds a further anchor; the one made before stays in the list.
TAnchorLoadEU* A(TLaststellungEU& ls) { return ls.Ankerlasten().NewDesignlastEU(); }
TDesignLoadEU* D(TLaststellungEU& ls) { return ls.Bemessungslasten().NewDesignlastEU(); }

// A later check has to exceed the best utilisation so far, starting from 0. That is why a tie
// keeps the first, giving 30 and not the smaller 20, and why a check carried out at 0 is not
// picked and the getter returns 0.
INSTANTIATE_TEST_SUITE_P(Results, CharacteristicValues,
                         ::testing::ValuesIn(std::vector<CharCase>{
                             {"cone: 50 and 70 carried out, 90 not -> the 70 one",
                              [](auto& ls) {
                                  auto* a = A(ls);
                                  Done(a->ZugBetonausbruch(), 50);
                                  a->ZugBetonausbruch().SetNRdc(30);
                                  a = A(ls);
                                  Done(a->ZugBetonausbruch(), 70);
                                  a->ZugBetonausbruch().SetNRdc(20);
                                  a = A(ls);
                                  // Sets the utilisation without marking the check as carried out.
                                  // At 90 it would otherwise win and the getter would return 10.
                                  a->ZugBetonausbruch().SetEta(90);
                                  a->ZugBetonausbruch().SetNRdc(10);
                              },
                              [](const auto& ls) { return ls.GetMinNrdc(); }, 20},
                             {"equal utilisation keeps the first",
                              [](auto& ls) {
                                  auto* a = A(ls);
                                  Done(a->ZugHerausziehen(), 70);
                                  a->ZugHerausziehen().SetNRdp(30);
                                  a = A(ls);
                                  Done(a->ZugHerausziehen(), 70);
                                  a->ZugHerausziehen().SetNRdp(20);
                              },
                              [](const auto& ls) { return ls.GetMinNrdp(); }, 30},
                             {"nothing above 0 picks nothing",
                              [](auto& ls) {
                                  auto* a = A(ls);
                                  Done(a->ZugAnker(), 0);
                                  a->ZugAnker().SetNRds_a(30);
                              },
                              [](const auto& ls) { return ls.GetMinNrdsa(); }, 0},
                             {"largest bending moment of the carried-out checks",
                              [](auto& ls) {
                                  // This getter differs from the others: it looks for the largest
                                  // moment itself. The 7 wins although its check is utilised at 5
                                  // and the one with moment 5 at 10; the 9 is passed over because
                                  // its check was not carried out.
                                  auto* d = D(ls);
                                  Done(d->ZugBiegungSchiene(), 10);
                                  d->ZugBiegungSchiene().SetMEd(5);
                                  d = D(ls);
                                  d->ZugBiegungSchiene().SetMEd(9);  // not carried out
                                  d = D(ls);
                                  Done(d->ZugBiegungSchiene(), 5);
                                  d->ZugBiegungSchiene().SetMEd(7);
                              },
                              [](const auto& ls) { return ls.GetMaxMed(); }, 7},
                             {"edge failure over the four edges in order: the first 60 wins",
                              [](auto& ls) {
                                  // Two checks tie at 60, on different anchors and different
                                  // edges. The one on the first anchor has to win, so 22 is
                                  // expected and not 33.
                                  auto* a = A(ls);
                                  Done(a->QuerBetonkantenbruch1_1(), 40);
                                  a->QuerBetonkantenbruch1_1().SetVRdc(11);
                                  Done(a->QuerBetonkantenbruch2_2(), 60);
                                  a->QuerBetonkantenbruch2_2().SetVRdc(22);
                                  a = A(ls);
                                  Done(a->QuerBetonkantenbruch1_2(), 60);
                                  a->QuerBetonkantenbruch1_2().SetVRdc(33);
                              },
                              [](const auto& ls) { return ls.GetMinVrdc(); }, 22},
                             {"shear reinforcement: the stirrups' design resistance",
                              [](auto& ls) {
                                  // One getter serves several kinds of shear reinforcement check
                                  // and takes its number from a different field for each. Here the
                                  // stirrups on the second anchor win with 80 against 50, so their
                                  // VrdRe of 12 is returned and not the bond value 15.
                                  auto* a = A(ls);
                                  Done(a->QuerVerbundversagen(), 50);
                                  a->QuerVerbundversagen().SetNrda(15);
                                  a = A(ls);
                                  Done(a->QuerTolvar_Ved(), 80);
                                  a->QuerTolvar_Ved().SetVrdRe(12);
                              },
                              [](const auto& ls) { return ls.GetMinVrdre(); }, 12},
                             {"shear reinforcement: the bars' steel resistance",
                              [](auto& ls) {
                                  auto* a = A(ls);
                                  Done(a->QuerVerbundversagen(), 50);
                                  a->QuerVerbundversagen().SetNrda(15);
                                  // On the same anchor the steel check at 90 outranks the bond
                                  // check at 50, so its Nrdre of 8 is reported. The next case
                                  // leaves this check out, and the bond's 15 comes through.
                                  Done(a->QuerZusatzbewehrung(), 90);
                                  a->QuerZusatzbewehrung().SetNrdre(8);
                              },
                              [](const auto& ls) { return ls.GetMinVrdre(); }, 8},
                             {"shear reinforcement: the bond resistance",
                              [](auto& ls) {
                                  auto* a = A(ls);
                                  Done(a->QuerVerbundversagen(), 50);
                                  a->QuerVerbundversagen().SetNrda(15);
                              },
                              [](const auto& ls) { return ls.GetMinVrdre(); }, 15},
                             {"pry-out reports the characteristic resistance",
                              [](auto& ls) {
                                  auto* a = A(ls);
                                  Done(a->QuerPryOut(), 40);
                                  // Both resistances are set to different numbers so that the
                                  // wrong field would show: the getter must return the
                                  // characteristic 44, not the design value 29.
                                  a->QuerPryOut().SetVrkcp(44);
                                  a->QuerPryOut().SetVRdc(29);
                              },
                              [](const auto& ls) { return ls.GetMinVrdcp(); }, 44},
                             {"connection in shear y",
                              [](auto& ls) {
                                  auto* a = A(ls);
                                  Done(a->QuerYAnkerSchiene(), 40);
                                  a->QuerYAnkerSchiene().SetVRdsc(17);
                              },
                              [](const auto& ls) { return ls.GetMaxVrdsa(); }, 17},
                             {"bolt lever arm y",
                              [](auto& ls) {
                                  auto* d = D(ls);
                                  Done(d->QuerYMitHebelarm(), 40);
                                  d->QuerYMitHebelarm().SetVRds(6.5);
                                  // The plain bolt shear check has the higher utilisation, but it
                                  // belongs to another getter. The lever arm query must look at
                                  // its own check only and return 6.5.
                                  Done(d->QuerySchraube(), 90);
                                  d->QuerySchraube().SetVRds(9.5);
                              },
                              [](const auto& ls) { return ls.GetMinVrdsmy(); }, 6.5},
                             {"lips in x",
                              [](auto& ls) {
                                  auto* d = D(ls);
                                  Done(d->QuerXProfilschenkel(), 40);
                                  d->QuerXProfilschenkel().SetVRds(3.5);
                              },
                              [](const auto& ls) { return ls.GetMinVrdslx(); }, 3.5},
                             {"channel bending resistance",
                              [](auto& ls) {
                                  auto* d = D(ls);
                                  Done(d->ZugBiegungSchiene(), 40);
                                  d->ZugBiegungSchiene().SetMRds_flex(1200);
                              },
                              [](const auto& ls) { return ls.GetMinMrdsflex(); }, 1200},
                         }),
                         CaseNamer());

// ---- lists -------------------------------------------------------------------------------------

TEST(Results, ResultListLookupsAndDeletion) {
    // Three results are added, the last two sharing a GUID. This sets up the lookups, which return
    // the first match and compare the text exactly, including upper and lower case. A GUID that is
    // not found gives a null pointer or -1.
    Results r;
    TResult* first = r.list.NewResult();
    first->SetRailGUID("{A}");
    TResult* second = r.list.NewResult();
    second->SetRailGUID("{B}");
    r.list.NewResult()->SetRailGUID("{B}");

    EXPECT_EQ(r.list.Count(), 3);
    // Positions outside the list give a null pointer on both sides, so callers have to test the
    // pointer before using it.
    EXPECT_EQ(r.list.Items(-1), nullptr);
    EXPECT_EQ(r.list.Items(3), nullptr);
    EXPECT_EQ(r.list.GetResultByChannelGUID("{B}"), second);  // the first of two
    EXPECT_EQ(r.list.GetResultIDByChannelGUID("{B}"), 1);
    EXPECT_EQ(r.list.GetResultByChannelGUID("{b}"), nullptr);  // exact text
    EXPECT_EQ(r.list.GetResultIDByChannelGUID("{C}"), -1);
    EXPECT_EQ(TResultComparer::Compare(second, first), -1);  // later, smaller id

    // An index beyond the end is ignored; the count must still be 3 before the valid deletion
    // follows.
    r.list.DeleteResult(5);  // outside: nothing
    EXPECT_EQ(r.list.Count(), 3);
    r.list.DeleteResult(0);
    EXPECT_EQ(r.list.Count(), 2);
    // Deleting removes the view and its stored node together. If only the view went, the result
    // would come back at the next Initialize.
    EXPECT_EQ(r.stored.Count(), 2);
    // The remaining entries move up by one but keep their objects, so a pointer to another result
    // stays usable after the deletion while indices fetched earlier do not.
    EXPECT_EQ(r.list.Items(0), second);
    EXPECT_EQ(r.list.GetResultIDByChannelGUID("{A}"), -1);

    r.list.Clear();
    EXPECT_EQ(r.list.Count(), 0);
    EXPECT_EQ(r.stored.Count(), 0);
}

TEST(Results, LoadPositionListDeleteAndClear) {
    Results r;
    TLaststellungList& list = r.list.NewResult()->Laststellungslist();
    TLaststellungEU* a = list.NewLaststellungEU();
    TLaststellungEU* b = list.NewLaststellungEU();
    // The earlier entry compares as the greater one, in line with the result comparer above, where
    // the later against the earlier gives -1. A sort with either would put later entries first.
    EXPECT_EQ(TLaststellungComparer::Compare(a, b), 1);
    EXPECT_EQ(list.Items(2), nullptr);
    // From here on a must not be used, since its entry is gone; b is still the same object and has
    // become index 0.
    list.Delete(0);
    ASSERT_EQ(list.Count(), 1);
    EXPECT_EQ(list.Items(0), b);
    EXPECT_EQ(list.UL()->Count(), 1);
    // A negative index is ignored in the same way as one beyond the end of the result list.
    list.Delete(-1);
    EXPECT_EQ(list.Count(), 1);
    list.Clear();
    EXPECT_EQ(list.Count(), 0);
    EXPECT_EQ(list.UL()->Count(), 0);
}

TEST(Results, ClearEmptiesTheResult) {
    // The result is given both a load position and an error message before it is cleared. Had the
    // message stayed, the status below would be rsNotOK, so reading rsOK_ proves that it was
    // removed too.
    Results r;
    TResult* result = r.list.NewResult();
    Anchor(*result->Laststellungslist().NewLaststellungEU(), 50);
    result->PlausibilityList().NewPlausibility(509, ptLokalError, "");
    result->Clear();
    EXPECT_EQ(result->Laststellungslist().Count(), 0);
    // The node keeps its child list and only the contents are removed; new load positions can then
    // be stored in the same place.
    EXPECT_EQ(result->UO()->ChildList()->Count(), 0);
    EXPECT_EQ(result->PlausibilityList().Count(), 0);
    EXPECT_EQ(result->GetMaxAuslastung(bvCEN, true, 100), 0.0);
    EXPECT_EQ(result->GetStatus(bvCEN, true, 100), rsOK_);
    // usable again afterwards
    Anchor(*result->Laststellungslist().NewLaststellungEU(), 30);
    // The value comes from the new load position alone; a remnant of the one cleared would show as
    // 50.
    EXPECT_EQ(result->GetMaxAuslastung(bvCEN, true, 100), 30.0);
}

}  // namespace

}  // namespace results_test
