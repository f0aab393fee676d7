/*
 * Checks the anchor and design load classes and their lists against the tree of tagged objects
 * they store into. A test builds such a tree, creates loads through a list or binds a list to
 * stored items with Initialize, sets values through the typed setters, then reads back through the
 * getters or straight from the stored tags and children. The product mode lives in the parent that
 * loads and lists share, so changing it there changes which tag a getter reads and which class
 * Initialize builds. The later tests cover the list-wide queries, the seismic forces and the item
 * ids, also with several threads filling separate load positions.
 */
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "AnchorLoads.h"
#include "CaseNamer.h"
#include "ModelTestSupport.h"
#include "Results.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace anchor_loads_test {

namespace {

// Reads a tag directly, past the getters, which would pick the tag by the current mode. The
// present flag tells a missing property from a stored zero, since the returned number alone
// cannot.
double RawDouble(const TUniversalObject* uo, int32_t tag, bool* present = nullptr) {
    double v = 0.0;
    const bool p = GetShortProp_Double(uo, tag, v) != nullptr;
    if (present) *present = p;
    return v;
}

// The defaulted comparison lets whole vectors of entries be compared at once, so a child in the
// wrong place fails just as a missing one does.
struct ChildEntry {
    std::string name;
    int32_t typID;
    bool operator==(const ChildEntry&) const = default;
};

// Lets gtest print a failed layout comparison as name/type pairs instead of raw bytes.
std::ostream& operator<<(std::ostream& os, const ChildEntry& e) { return os << e.name << "/" << e.typID; }

// An object without a child list and one with an empty list both give an empty vector. The order
// is that of the stored list, which the layout cases rely on.
std::vector<ChildEntry> ChildrenOf(const TUniversalObject* uo) {
    std::vector<ChildEntry> out;
    if (!uo->ChildList()) return out;
    for (int i = 0; i < uo->ChildList()->Count(); ++i)
        out.push_back({uo->ChildList()->GetItem(i)->Name(), uo->ChildList()->GetItem(i)->TypID()});
    return out;
}

// ---- force values: the triple tags n / 100 + n / 200 + n ---------------------------------------

struct ForceCase {
    std::string name;
    TProductMode mode;
    // Takes the common base of all loads, so the generic lambdas in the table need no knowledge of
    // the concrete class.
    std::function<void(TCustomDesignLoadRoot&)> set;
    int32_t tag;  // Europe tag n
    // The values expected under tags n, 100 + n and 200 + n, in that order.
    double europe, imperial, metric;
};

std::ostream& operator<<(std::ostream& os, const ForceCase& c) { return os << c.name; }

class ForceTags : public ::testing::TestWithParam<ForceCase> {};

// One setter call has to fill all three tags, whichever mode the input was given in. The
// comparison allows 1e-9 because the expected numbers are decimal literals, while the stored ones
// come from a multiplication or division.
TEST_P(ForceTags, SetterWritesAllThreeModes) {
    const ForceCase& c = GetParam();
    LoadTree tree(c.mode);
    TAnchorLoadEU* load = tree.anchors.NewDesignlastEU();
    c.set(*load);
    EXPECT_NEAR(RawDouble(load->UO(), c.tag), c.europe, 1e-9);
    EXPECT_NEAR(RawDouble(load->UO(), 100 + c.tag), c.imperial, 1e-9);
    EXPECT_NEAR(RawDouble(load->UO(), 200 + c.tag), c.metric, 1e-9);
}

// Tags 1 to 9 all occur; Nd and x occur twice, once with metric and once with imperial input.
// Position x is the one length here and takes the factor 25: with 25.4 the 300 mm would be stored
// as about 11.811 in, and both x cases would fail. The negative Vxd shows that the sign survives
// the conversion.
INSTANTIATE_TEST_SUITE_P(
    AnchorLoads, ForceTags,
    ::testing::ValuesIn(std::vector<ForceCase>{
        // 10 kN x 1000 x 0.224808943871 = 2248.08943871 lb
        {"Nd 10 kN in pmEurope", pmEurope, [](auto& l) { l.SetNd(10); }, 1, 10, 2248.08943871, 10},
        // 1000 lb / 0.224808943871 / 1000 = 4.4482216 kN
        {"Nd 1000 lb in pmUSA_imperial", pmUSA_imperial, [](auto& l) { l.SetNd(1000); }, 1, 4.4482216, 1000,
         4.4482216},
        // metric input goes to both metric tags unchanged: 5 kN = 1124.044719355 lb
        {"Vyd 5 kN in pmUSA_metric", pmUSA_metric, [](auto& l) { l.SetVyd(5); }, 2, 5, 1124.044719355, 5},
        // the round factor: 300 mm / 25 = 12 in
        {"x 300 mm in pmEurope", pmEurope, [](auto& l) { l.Setx(300); }, 3, 300, 12, 300},
        // 12 in x 25 = 300 mm
        {"x 12 in in pmUSA_imperial", pmUSA_imperial, [](auto& l) { l.Setx(12); }, 3, 300, 12, 300},
        {"DeltaNd 2 kN in pmEurope", pmEurope, [](auto& l) { l.SetDeltaNd(2); }, 4, 2, 449.617887742, 2},
        {"DeltaVd 3 kN in pmEurope", pmEurope, [](auto& l) { l.SetDeltaVd(3); }, 5, 3, 674.426831613, 3},
        {"Vxd -1 kN in pmEurope", pmEurope, [](auto& l) { l.SetVxd(-1); }, 6, -1, -224.808943871, -1},
        {"Nue 4 kN in pmUSA_metric", pmUSA_metric, [](auto& l) { l.SetNue(4); }, 7, 4, 899.235775484, 4},
        // 224.808943871 lb = 1 kN
        {"Vuex 224.808943871 lb in pmUSA_imperial", pmUSA_imperial, [](auto& l) { l.SetVuex(224.808943871); },
         8, 1, 224.808943871, 1},
        {"Vuey 1 kN in pmEurope", pmEurope, [](auto& l) { l.SetVuey(1); }, 9, 1, 224.808943871, 1},
    }),
    CaseNamer());

// The value is set once and then read in the other two modes. That works without converting on
// reading because the setter has already filled every tag: 10 kN comes back as 2248.08943871 lb
// from tag 101 and as 10 from tag 201.
TEST(AnchorLoads, GetterReadsTheTagOfTheCurrentMode) {
    LoadTree tree(pmEurope);
    TAnchorLoadEU* load = tree.anchors.NewDesignlastEU();
    load->SetNd(10);
    // Only the parent is changed, so a load that kept its own copy of the mode would still return
    // 10 here.
    tree.parent.Mode = pmUSA_imperial;
    EXPECT_NEAR(load->Nd(), 2248.08943871, 1e-9);
    tree.parent.Mode = pmUSA_metric;
    EXPECT_DOUBLE_EQ(load->Nd(), 10);
}

// A mode outside the three known ones must not leave a value under a guessed unit: the setter
// stores nothing and the getter answers 0.
TEST(AnchorLoads, UnknownModeWritesNothingAndReadsZero) {
    LoadTree tree(pmEurope);
    TAnchorLoadEU* load = tree.anchors.NewDesignlastEU();
    tree.parent.Mode = static_cast<TProductMode>(3);
    load->SetNd(10);
    // Starts as true, so the check below passes only if the lookup really reported the tag as
    // missing.
    bool present = true;
    RawDouble(load->UO(), 1, &present);
    EXPECT_FALSE(present);
    RawDouble(load->UO(), 101, &present);
    EXPECT_FALSE(present);
    EXPECT_EQ(load->Nd(), 0.0);
}

// The resultant ignores the signs of its components, and the longitudinal load is judged by
// magnitude against a tolerance. The two small values enclose that tolerance: 1e-13 is taken as
// zero, while -1e-11 already counts although it is negative.
TEST(AnchorLoads, ResultantShearAndLongitudinalLoad) {
    LoadTree tree;
    TDesignLoadEU* load = tree.designs.NewDesignlastEU();
    load->SetVxd(3);
    load->SetVyd(-4);
    EXPECT_DOUBLE_EQ(load->Vd(), 5.0);  // sqrt(3² + 4²)
    EXPECT_TRUE(load->HasLaengslast());
    load->SetVxd(1e-13);  // counts as zero
    EXPECT_FALSE(load->HasLaengslast());
    load->SetVxd(-1e-11);
    EXPECT_TRUE(load->HasLaengslast());
}

// ---- stored layout -----------------------------------------------------------------------------

struct LayoutCase {
    std::string name;
    // Returns the common base so that one table can hold European and US loads of both lists.
    std::function<TCustomDesignLoadRoot*(LoadTree&)> create;
    std::vector<ChildEntry> children;  // in creation order
};

std::ostream& operator<<(std::ostream& os, const LayoutCase& c) { return os << c.name; }

class StoredLayout : public ::testing::TestWithParam<LayoutCase> {};

// The children must exist as soon as the load is created, before any check has written a result.
// Names, type ids and order all belong to the stored layout, so reordering the creation of the
// children in a load class fails here.
TEST_P(StoredLayout, NewLoadCreatesItsItemAndVerificationChildren) {
    LoadTree tree;
    TCustomDesignLoadRoot* load = GetParam().create(tree);
    ASSERT_NE(load, nullptr);
    EXPECT_EQ(load->UO()->Name(), "Designlast");
    EXPECT_EQ(load->UO()->TypID(), 0);
    EXPECT_EQ(ChildrenOf(load->UO()), GetParam().children);
}

// The type id identifies a child, not its name: QuerBetonkantenbruch appears four times with the
// types 15 to 18. Names can also differ between the codes for one type, as with type 9, which is
// ZugVerbundbewehrung in the European load and ZugVerbundversagen in the US one.
INSTANTIATE_TEST_SUITE_P(
    AnchorLoads, StoredLayout,
    ::testing::ValuesIn(std::vector<LayoutCase>{
        {"European anchor load",
         [](LoadTree& t) -> TCustomDesignLoadRoot* { return t.anchors.NewDesignlastEU(); },
         {{"ZugAnker", 1},
          {"ZugAnkerSchiene", 2},
          {"ZugHerausziehen", 6},
          {"ZugBetonausbruch", 7},
          {"ZugZulagebewehrung", 8},
          {"ZugVerbundbewehrung", 9},
          {"QuerXAnker", 25},
          {"QuerYAnker", 34},
          {"QuerXAnkerSchiene", 30},
          {"QuerYAnkerSchiene", 11},
          {"QuerPryout", 14},
          {"QuerBetonkantenbruch", 15},
          {"QuerBetonkantenbruch", 16},
          {"QuerBetonkantenbruch", 17},
          {"QuerBetonkantenbruch", 18},
          {"QuerZulagebewehrung", 19},
          {"QuerVerbundbewehrung", 20},
          {"QuerTolvar_Anker", 22},
          {"QuerTolvar_Ersatzlast", 23}}},
        {"US anchor load",
         [](LoadTree& t) -> TCustomDesignLoadRoot* { return t.anchors.NewDesignlastUS(); },
         {{"ZugAnker", 1},
          {"ZugAnkerSchiene", 2},
          {"ZugHerausziehen", 6},
          {"ZugBetonausbruch", 7},
          {"ZugZulagebewehrung", 8},
          {"ZugVerbundversagen", 9},
          {"QuerXAnker1", 33},
          {"QuerYAnker1", 34},
          {"QuerXAnker2", 35},
          {"QuerYAnker2", 36},
          {"QuerXAnkerSchiene1", 30},
          {"QuerYAnkerSchiene1", 11},
          {"QuerXAnkerSchiene2", 31},
          {"QuerYAnkerSchiene2", 32},
          {"QuerPryout", 14},
          {"QuerBetonkantenbruch", 15},
          {"QuerBetonkantenbruch", 16},
          {"QuerBetonkantenbruch", 17},
          {"QuerBetonkantenbruch", 18},
          {"QuerTolvar_Anker", 22},
          {"QuerTolvar_Ersatzlast", 23}}},
        {"European design load",
         [](LoadTree& t) -> TCustomDesignLoadRoot* { return t.designs.NewDesignlastEU(); },
         {{"ZugProfilschenkel", 3},
          {"ZugSchraube", 4},
          {"ZugBiegungSchiene", 5},
          {"QuerySchraube", 10},
          {"QueryAufbiegung", 12},
          {"QueryMitHebelarm", 13},
          {"QuerxSchraube", 27},
          {"QuerxAufbiegung", 28},
          {"QuerxMitHebelarm", 29}}},
        {"US design load in its own binding order",
         [](LoadTree& t) -> TCustomDesignLoadRoot* { return t.designs.NewDesignlastUS(); },
         {{"ZugSchraube", 4},
          {"ZugProfilschenkel", 3},
          {"ZugBiegungSchiene", 5},
          {"QuerxSchraube", 27},
          {"QuerySchraube", 10},
          {"QuerxMitHebelarm", 29},
          {"QueryMitHebelarm", 13},
          {"QuerxAufbiegung", 28},
          {"QuerxAufbiegung", 37},
          {"QueryAufbiegung", 12},
          {"QueryAufbiegung", 38},
          {"QuerZulagebewehrung", 19}}},
    }),
    CaseNamer());

// Builds the stored tree by hand and binds a list to it, as when existing data is read. Binding
// has to go by type id: a lookup by name would miss the item of type 7 and create a second one
// beside it.
TEST(AnchorLoads, LoadingCreatesAMissingChildAndReusesPresentOnes) {
    // A stored anchor load without TypID 22 and with TypID 7 under a foreign name.
    TUniversalList top;
    // Keeps its default mode, which has to be one that builds European loads for the cast below to
    // succeed.
    TModeParent parent;
    TUniversalObject* listItem = top.NewItem(nullptr, 0, "AnkerLastList");
    TUniversalObject* loadItem = listItem->PrepareChildList()->NewItem(nullptr, 0, "Designlast");
    TUniversalObject* cone = loadItem->PrepareChildList()->NewItem(nullptr, 7, "Ausbruch");
    // Tag 1 is where Eta is stored, so this number shows later which item the load was bound to.
    SetShortProp_Double(cone, 42.0, 1);

    TAnchorLoadList list(&parent);
    list.Initialize(listItem->ChildList());
    ASSERT_EQ(list.Count(), 1);
    auto* load = dynamic_cast<TAnchorLoadEU*>(list.Items(0));
    ASSERT_NE(load, nullptr);

    // Reading 42 back proves that the load took over the present item despite its name.
    EXPECT_EQ(load->ZugBetonausbruch().Eta(), 42.0);
    // Counts the items of type 7 because a correct Eta alone would not reveal a duplicate added
    // next to the old item.
    int withTyp7 = 0;
    TUniversalObject* tolvar = nullptr;
    for (int i = 0; i < loadItem->ChildList()->Count(); ++i) {
        TUniversalObject* c = loadItem->ChildList()->GetItem(i);
        if (c->TypID() == 7) ++withTyp7;
        if (c->TypID() == 22) tolvar = c;
    }
    EXPECT_EQ(withTyp7, 1);
    ASSERT_NE(tolvar, nullptr);
    EXPECT_EQ(tolvar->Name(), "QuerTolvar_Anker");
    // Finding the new child is not enough: a value written through the load must land in that same
    // item, or it would be lost on saving.
    load->QuerTolvar_Veda().SetEta(7.5);
    EXPECT_EQ(RawDouble(tolvar, 1), 7.5);
}

// Both alternatives are stored under one name and differ only in type, 28 and 37. If they were
// bound by name they would share an item, and the result of the second would overwrite that of the
// first.
TEST(AnchorLoads, UsDesignLoadBindsBothLipAlternativesToTheirOwnItems) {
    LoadTree tree;
    TDesignLoadUS* load = tree.designs.NewDesignlastUS();
    ASSERT_NE(load->QuerXProfilschenkel1().UO(), nullptr);
    ASSERT_NE(load->QuerXProfilschenkel2().UO(), nullptr);
    EXPECT_NE(load->QuerXProfilschenkel1().UO(), load->QuerXProfilschenkel2().UO());
    EXPECT_EQ(load->QuerXProfilschenkel1().UO()->Name(), "QuerxAufbiegung");
    EXPECT_EQ(load->QuerXProfilschenkel1().UO()->TypID(), 28);
    EXPECT_EQ(load->QuerXProfilschenkel2().UO()->Name(), "QuerxAufbiegung");
    EXPECT_EQ(load->QuerXProfilschenkel2().UO()->TypID(), 37);
}

// ---- lists -------------------------------------------------------------------------------------

struct ClassCase {
    std::string name;
    TProductMode mode;
    // Whether the lists are expected to build the European classes; false stands for the US ones.
    bool european;
};

std::ostream& operator<<(std::ostream& os, const ClassCase& c) { return os << c.name; }

class ListClass : public ::testing::TestWithParam<ClassCase> {};

// The stored items do not record which class wrote them. Items created by European loads are
// therefore rebuilt as US loads once the parent's mode is a US one.
TEST_P(ListClass, InitializeBuildsTheClassOfTheParentsMode) {
    LoadTree tree(pmEurope);
    tree.anchors.NewDesignlastEU();
    tree.anchors.NewDesignlastEU();
    tree.designs.NewDesignlastEU();
    tree.parent.Mode = GetParam().mode;
    // Initialize is called on lists that already hold loads and is given their own stored items.
    // The old entries must be replaced, so two anchor loads stay two and do not become four.
    // Pointers to loads taken before this call should not be used afterwards.
    tree.anchors.Initialize(tree.anchors.UL());
    tree.designs.Initialize(tree.designs.UL());
    ASSERT_EQ(tree.anchors.Count(), 2);
    ASSERT_EQ(tree.designs.Count(), 1);
    for (int i = 0; i < 2; ++i) {
        // Both casts are checked, so a load of neither class fails as well.
        EXPECT_EQ(dynamic_cast<TAnchorLoadEU*>(tree.anchors.Items(i)) != nullptr, GetParam().european);
        EXPECT_EQ(dynamic_cast<TAnchorLoadUS*>(tree.anchors.Items(i)) != nullptr, !GetParam().european);
        EXPECT_EQ(tree.anchors.Items(i)->Parent(), &tree.parent);
    }
    EXPECT_EQ(dynamic_cast<TDesignLoadEU*>(tree.designs.Items(0)) != nullptr, GetParam().european);
}

INSTANTIATE_TEST_SUITE_P(AnchorLoads, ListClass,
                         ::testing::ValuesIn(std::vector<ClassCase>{
                             {"pmEurope builds European loads", pmEurope, true},
                             {"pmUSA_imperial builds US loads", pmUSA_imperial, false},
                             {"pmUSA_metric builds US loads", pmUSA_metric, false},
                         }),
                         CaseNamer());

// With one load, index 0 is the only valid one; -1 and 1 lie just outside and give null, so a
// caller has to test the pointer. Clear empties the stored list too, otherwise the loads would
// come back with the next Initialize.
TEST(AnchorLoads, ItemAccessOutsideTheListIsNullAndClearRemovesItems) {
    LoadTree tree;
    tree.anchors.NewDesignlastEU();
    EXPECT_EQ(tree.anchors.Items(-1), nullptr);
    EXPECT_EQ(tree.anchors.Items(1), nullptr);
    EXPECT_NE(tree.anchors.Items(0), nullptr);
    tree.anchors.Clear();
    EXPECT_EQ(tree.anchors.Count(), 0);
    EXPECT_EQ(tree.anchors.UL()->Count(), 0);
}

// The order follows the item ids and not the place in the list, so sorting with this comparer puts
// the load created last in front.
TEST(AnchorLoads, ComparerOrdersByItemID) {
    LoadTree tree;
    TAnchorLoadEU* first = tree.anchors.NewDesignlastEU();
    TAnchorLoadEU* second = tree.anchors.NewDesignlastEU();
    // New ids count down: the later load has the smaller id.
    EXPECT_EQ(TAnchorLoadComparer::Compare(second, first), -1);
    EXPECT_EQ(TAnchorLoadComparer::Compare(first, second), 1);
    EXPECT_EQ(TAnchorLoadComparer::Compare(first, first), 0);
}

// The seismic share test compares magnitudes: a load towards the negative direction carries
// negative design and seismic values and must count like its mirror image.
struct SeismicCase {
    std::string name;
    // Selects both the pair of setters and the list query; a letter other than 'N' and 'x' is
    // handled as 'y' in both places.
    char component;  // 'N', 'x', 'y'
    double design;
    double seismic;
    bool expected;
};

std::ostream& operator<<(std::ostream& os, const SeismicCase& c) { return os << c.name; }

class SeismicShare : public ::testing::TestWithParam<SeismicCase> {};

// A template because it is called with anchor loads and with design loads. It sets the design
// value and the seismic value of one component and leaves the others untouched.
template <typename TLoad>
void SetSeismic(TLoad& l, const SeismicCase& c) {
    switch (c.component) {
        case 'N':
            l.SetNd(c.design);
            l.SetNue(c.seismic);
            break;
        case 'x':
            l.SetVxd(c.design);
            l.SetVuex(c.seismic);
            break;
        default:
            l.SetVyd(c.design);
            l.SetVuey(c.seismic);
    }
}

// The same case runs through both lists, which must agree. The seismic load is the second one, so
// a query that looked at the first load alone would miss it.
TEST_P(SeismicShare, BothListsCompareMagnitudes) {
    const SeismicCase& c = GetParam();
    LoadTree tree;
    // A first load without seismic part: the lists look at every load.
    tree.anchors.NewDesignlastEU()->SetNd(50);
    tree.designs.NewDesignlastEU()->SetNd(50);
    SetSeismic(*tree.anchors.NewDesignlastEU(), c);
    SetSeismic(*tree.designs.NewDesignlastEU(), c);
    // The anchor list spells its query for N with "Persent", the design list with "Percent"; they
    // are separate methods.
    const bool anchors = c.component == 'N'   ? tree.anchors.HasNueAbout20Persent()
                         : c.component == 'x' ? tree.anchors.HasVuexAbout20Percent()
                                              : tree.anchors.HasVueyAbout20Percent();
    const bool designs = c.component == 'N'   ? tree.designs.HasNueAbout20Percent()
                         : c.component == 'x' ? tree.designs.HasVuexAbout20Percent()
                                              : tree.designs.HasVueyAbout20Percent();
    EXPECT_EQ(anchors, c.expected);
    EXPECT_EQ(designs, c.expected);
}

// The limit itself does not count: 20 of 100 and 8 of 40 are exactly one fifth and give false. The
// negative cases need magnitudes: compared with signs, -50 > 0.2 x -100 = -20 would be false,
// although half of the load is seismic.
INSTANTIATE_TEST_SUITE_P(AnchorLoads, SeismicShare,
                         ::testing::ValuesIn(std::vector<SeismicCase>{
                             {"Nd 100 Nue 20 is exactly 20 percent and does not count", 'N', 100, 20, false},
                             {"Nd 100 Nue 20.0001 counts", 'N', 100, 20.0001, true},
                             {"Nd -100 Nue -50 towards the negative direction counts", 'N', -100, -50, true},
                             {"Nd -100 Nue -20 does not count", 'N', -100, -20, false},
                             {"Vxd 10 Vuex 2.5 counts", 'x', 10, 2.5, true},
                             {"Vxd -10 Vuex -5 counts", 'x', -10, -5, true},
                             {"Vxd 10 Vuex 1 does not count", 'x', 10, 1, false},
                             {"Vyd -40 Vuey -20 counts", 'y', -40, -20, true},
                             {"Vyd 40 Vuey 8 is exactly 20 percent", 'y', 40, 8, false},
                         }),
                         CaseNamer());

// Without loads the queries answer false and the maxima 0, so callers need no check for an empty
// list.
TEST(AnchorLoads, EmptyListsHaveNoSeismicShareNoLongitudinalLoadAndNoRanges) {
    LoadTree tree;
    EXPECT_FALSE(tree.anchors.HasNueAbout20Persent());
    EXPECT_FALSE(tree.anchors.HasVuexAbout20Percent());
    EXPECT_FALSE(tree.designs.HasVueyAbout20Percent());
    EXPECT_FALSE(tree.anchors.HasLaenslast());
    EXPECT_EQ(tree.anchors.MaxDeltaN(), 0.0);
    EXPECT_EQ(tree.anchors.GetMaxlb_Zug(), 0.0);
}

// One load with a longitudinal part is enough, wherever it stands in the list and whatever its
// sign.
TEST(AnchorLoads, LongitudinalLoadOfAnyLoad) {
    LoadTree tree;
    tree.designs.NewDesignlastEU()->SetVyd(5);
    EXPECT_FALSE(tree.designs.HasLaenslast());
    tree.designs.NewDesignlastEU()->SetVxd(-0.5);
    EXPECT_TRUE(tree.designs.HasLaenslast());
}

// The maximum is taken together with 0, not started from the first load: DeltaNd of -3 and -1
// gives 0, where a search starting at the first load would give -1. For DeltaVd, 2 and 6 give 6.
TEST(AnchorLoads, FatigueRangesStartAtZero) {
    LoadTree tree;
    TAnchorLoadEU* a = tree.anchors.NewDesignlastEU();
    TAnchorLoadEU* b = tree.anchors.NewDesignlastEU();
    a->SetDeltaNd(-3);
    b->SetDeltaNd(-1);
    a->SetDeltaVd(2);
    b->SetDeltaVd(6);
    EXPECT_EQ(tree.anchors.MaxDeltaN(), 0.0);  // all negative -> 0
    EXPECT_EQ(tree.anchors.MaxDeltaV(), 6.0);
}

// A length counts only when its check is flagged as carried out, so a longer length left over in
// an unflagged check has no effect. For tension, 300 and 350 are flagged and 500 is not, which
// gives 350.
TEST(AnchorLoads, AnchorageLengthsCountOnlyCarriedOutChecks) {
    LoadTree tree;
    TAnchorLoadEU* a = tree.anchors.NewDesignlastEU();
    TAnchorLoadEU* b = tree.anchors.NewDesignlastEU();
    // A US load in the same list as European ones: the shear maximum has to look into both
    // classes.
    TAnchorLoadUS* c = tree.anchors.NewDesignlastUS();
    a->ZugZusatzbewehrung().Setlb(300);
    a->ZugZusatzbewehrung().SetNachweisGefuehrt(true);
    a->ZugVerbundbewehrung().Setlb(500);  // not carried out
    b->ZugVerbundbewehrung().Setlb(350);
    b->ZugVerbundbewehrung().SetNachweisGefuehrt(true);
    EXPECT_EQ(tree.anchors.GetMaxlb_Zug(), 350.0);

    a->QuerZusatzbewehrung().Setlb(410);
    a->QuerZusatzbewehrung().SetNachweisGefuehrt(true);
    b->QuerTolvar_Ved().Setlb(380);
    b->QuerTolvar_Ved().SetNachweisGefuehrt(true);
    c->QuerTolvar_Veda().Setlb(460);  // US, not carried out
    // 410 and 380 are flagged, 460 is not yet, so the result is 410. Setting the flag below, with
    // no length changed, raises it to 460.
    EXPECT_EQ(tree.anchors.GetMaxlb_Quer(), 410.0);
    c->QuerTolvar_Veda().SetNachweisGefuehrt(true);
    EXPECT_EQ(tree.anchors.GetMaxlb_Quer(), 460.0);
}

// ---- seismic forces of US loads ----------------------------------------------------------------

struct AmplifyCase {
    std::string name;
    TSeismicType type;
    // Handed in by the caller; the load does not work out the 20 percent share itself in these
    // calls.
    bool about20;
    double expected;
};

std::ostream& operator<<(std::ostream& os, const AmplifyCase& c) { return os << c.name; }

class SeismicForces : public ::testing::TestWithParam<AmplifyCase> {};

// All three components get the same numbers, so one expected value serves the six getters of both
// load classes.
TEST_P(SeismicForces, OptionDAmplifiesTheSeismicPart) {
    LoadTree tree(pmUSA_metric);
    TAnchorLoadUS* a = tree.anchors.NewDesignlastUS();
    TDesignLoadUS* d = tree.designs.NewDesignlastUS();
    // The casts give the braced list a single element type; with two different pointer types the
    // loop would not compile.
    for (TCustomDesignLoadRoot* l :
         {static_cast<TCustomDesignLoadRoot*>(a), static_cast<TCustomDesignLoadRoot*>(d)}) {
        l->SetNd(100);
        l->SetNue(40);
        l->SetVxd(100);
        l->SetVuex(40);
        l->SetVyd(100);
        l->SetVuey(40);
    }
    const AmplifyCase& c = GetParam();
    EXPECT_DOUBLE_EQ(a->GetNuaa(c.type, 2.5, c.about20), c.expected);
    EXPECT_DOUBLE_EQ(a->GetVuaax(c.type, 2.5, c.about20), c.expected);
    EXPECT_DOUBLE_EQ(a->GetVuaay(c.type, 2.5, c.about20), c.expected);
    EXPECT_DOUBLE_EQ(d->GetNuaa(c.type, 2.5, c.about20), c.expected);
    EXPECT_DOUBLE_EQ(d->GetVuaax(c.type, 2.5, c.about20), c.expected);
    EXPECT_DOUBLE_EQ(d->GetVuaay(c.type, 2.5, c.about20), c.expected);
}

// The design value already contains the seismic part, so that part is taken out before the
// amplified one is added. Adding 40 x 2.5 to the full 100 would give 200 and count the 40 twice.
// Amplification needs both option D and the share above 20 percent; each of the other cases lacks
// one of them.
INSTANTIATE_TEST_SUITE_P(AnchorLoads, SeismicForces,
                         ::testing::ValuesIn(std::vector<AmplifyCase>{
                             // 100 - 40 + 40 x 2.5 = 160
                             {"option D above 20 percent: 100 - 40 + 40 x 2.5 = 160", seiOptionD, true, 160},
                             {"option D below 20 percent keeps 100", seiOptionD, false, 100},
                             {"option C keeps 100", seiOptionC, true, 100},
                             {"no seismic option keeps 100", seiNone, true, 100},
                         }),
                         CaseNamer());

// ---- item ids: taken from the load position, never from the whole tree ------------------------

// Everything below one load position, the load position's own item excluded.
void CollectIds(const TUniversalList* list, std::vector<int32_t>& ids) {
    // Walks depth first and records every id it meets, duplicates included, because the callers
    // look for exactly those. A caller passes the child list of a load position, which leaves out
    // the position's own item.
    for (int i = 0; i < list->Count(); ++i) {
        ids.push_back(list->GetItem(i)->ID());
        if (list->GetItem(i)->ChildList()) CollectIds(list->GetItem(i)->ChildList(), ids);
    }
}

struct ResultTree {
    TUniversalList top;
    TModeParent position;
    TUniversalObject* far = nullptr;
    TResult result;

    ResultTree() {
        // A node elsewhere in the tree with a low id: a whole-tree id search would count below it.
        far = top.NewItem(-1000, 0, 1, "Geometry");
        result.SetParent(&position);
        result.Initialize(top.NewItem(nullptr, 0, "Result"));
    }
};

// New ids count down, so an id search over the whole tree would continue below -1000. The 94 items
// created here stay well above that when the ids start from the load position.
TEST(AnchorLoads, NewLoadsTakeTheirIdsFromTheirLoadPosition) {
    ResultTree tree;
    TLaststellungEU* ls = tree.result.Laststellungslist().NewLaststellungEU();
    for (int i = 0; i < 3; ++i) {
        ls->Ankerlasten().NewDesignlastEU();
        ls->Bemessungslasten().NewDesignlastEU();
    }
    std::vector<int32_t> ids;
    CollectIds(ls->UO()->ChildList(), ids);
    // 4 children of the load position + 3 x (1 + 19) anchor items + 3 x (1 + 9) design items
    ASSERT_EQ(ids.size(), 4u + 3u * 20u + 3u * 10u);
    // A set drops duplicates, so the sizes match only when no id occurs twice.
    EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size())
        << "ids unique in the load position";
    for (int32_t id : ids) EXPECT_GT(id, -1000) << "no id derived from a node outside the load position";
}

// Filling separate load positions in parallel works because a new load touches only the items
// below its own position, its id search included. A search over the whole tree would read lists
// that other workers are changing.
TEST(AnchorLoads, WorkersFillTheirOwnLoadPositionsAtTheSameTime) {
    ResultTree tree;
    constexpr int kPositions = 4;
    std::vector<TLaststellungEU*> positions;
    // The positions are created before any thread starts, because adding one changes the list that
    // all of them share.
    for (int i = 0; i < kPositions; ++i)
        positions.push_back(tree.result.Laststellungslist().NewLaststellungEU());
    std::vector<std::thread> workers;
    // The pointer is captured by value; a reference would follow the loop variable, which moves on
    // while the threads run.
    for (TLaststellungEU* ls : positions)
        workers.emplace_back([ls] {
            for (int k = 0; k < 25; ++k) {
                TAnchorLoadEU* a = ls->Ankerlasten().NewDesignlastEU();
                a->ZugAnker().SetEta(k);
                ls->Bemessungslasten().NewDesignlastEU();
            }
        });
    // All workers must have finished before the lists are read, and destroying a thread that was
    // not joined would end the program.
    for (std::thread& t : workers) t.join();
    for (TLaststellungEU* ls : positions) {
        ASSERT_EQ(ls->Ankerlasten().Count(), 25);
        ASSERT_EQ(ls->Bemessungslasten().Count(), 25);
        std::vector<int32_t> ids;
        CollectIds(ls->UO()->ChildList(), ids);
        // Each position holds its own children plus 25 x 20 anchor items and 25 x 10 design items.
        // Uniqueness is required within a position; ids may repeat between positions.
        EXPECT_EQ(std::set<int32_t>(ids.begin(), ids.end()).size(), ids.size());
        // The last load must have its full set of 19 children, so none was lost while the other
        // threads were creating theirs.
        EXPECT_EQ(ls->Ankerlasten().Items(24)->UO()->ChildList()->Count(), 19);
    }
}

}  // namespace

}  // namespace anchor_loads_test
