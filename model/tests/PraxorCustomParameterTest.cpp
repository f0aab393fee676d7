/*
 * Checks how parameter views read and write values on a tree node, and how position lists and a
 * project build on them. A value set in one product mode is converted and stored under three tags
 * (the tag itself, plus 100 and plus 200), and the mode in force at the read picks the one that
 * answers. Tests write through a view, then read back through it or fetch the raw property from
 * the node, so both the conversion and the stored layout are pinned. The node list has to outlive
 * the views bound to its nodes. A position list holds nodes and views as two sequences in the same
 * order, and changes to one must reach the other.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "PraxorCustomParameter.h"
#include "PropertyFormat.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace praxor_custom_parameter_test {

namespace {

// A view whose mode is set by the test, with the protected helpers made reachable.
class TTestParameter : public TCustomParameter {
  public:
    // Public and writable, so a test can set a value in one mode and read it in another on the
    // same node, without rebinding the view.
    TProductMode Mode = pmEurope;
    TProductMode ProductMode() const override { return Mode; }

    using TCustomParameter::FindChild;
    using TCustomParameter::FindOrCreateChild;
    using TCustomParameter::GetBool;
    using TCustomParameter::GetByte;
    using TCustomParameter::GetDouble;
    using TCustomParameter::GetEnumByte;
    using TCustomParameter::GetEnumInt;
    using TCustomParameter::GetInt;
    using TCustomParameter::GetModeValue;
    using TCustomParameter::GetText;
    using TCustomParameter::GetTriple;
    using TCustomParameter::GetTripleIn;
    using TCustomParameter::HasValue;
    using TCustomParameter::kNoTag;
    using TCustomParameter::SetBool;
    using TCustomParameter::SetByte;
    using TCustomParameter::SetDouble;
    using TCustomParameter::SetEnumByte;
    using TCustomParameter::SetInt;
    using TCustomParameter::SetModeValue;
    using TCustomParameter::SetModeValueResetOthers;
    using TCustomParameter::SetText;
    using TCustomParameter::SetTriple;
    using TCustomParameter::SetTripleMetricRoundedFromImperial;
    using TCustomParameter::TModeTags;
    using TCustomParameter::TModeValues;
};

// A view that resolves its mode through its parent, as every part of a position does.
class TChildParameter : public TCustomParameter {
  public:
    using TCustomParameter::GetTriple;
};

// Binds one view to one fresh node. The raw readers go round the view on purpose: they show under
// which id and as which kind a value was stored, which a read through the view would hide.
class ParameterNode : public ::testing::Test {
  protected:
    void SetUp() override {
        node_ = list_.NewItem(nullptr, 0, "Test");
        p_.Initialize(node_);
    }
    // The raw stored values, whatever the view's mode.
    bool StoredLongInt(int32_t id, int32_t& v) const { return GetShortProp_LongInt(node_, id, v) != nullptr; }
    // The getter answers null when the id is absent or holds another kind, so a false result for a
    // tag that was written means it was stored as the other kind. The tests use this to tell a
    // LongInt from a Double.
    bool StoredDouble(int32_t id, double& v) const { return GetShortProp_Double(node_, id, v) != nullptr; }

    // Members are destroyed in reverse order of declaration, so the view goes before the list its
    // node came from. Keep the list first.
    TUniversalList list_;
    TUniversalObject* node_ = nullptr;
    TTestParameter p_;
};

// ---- the three-mode rule ---------------------------------------------------------------------

struct TripleCase {
    std::string name;
    // The mode in force during the write; the value is taken to be in that mode's unit.
    TProductMode setIn;
    double value;
    TConversion conv;
    // Asks for the Europe tag to be stored as a whole number of millimetres, rounded half to even.
    // The US metric tag still keeps the unrounded value: 152.5 is stored as 152 for Europe and as
    // 152.5 for US metric.
    bool wholeMm;
    double europe, imperial, metric;  // what each mode reads afterwards
};

// Lets gtest print a failing case by its name; without a stream operator it would dump the bytes
// of the struct.
std::ostream& operator<<(std::ostream& os, const TripleCase& c) { return os << c.name; }

class TripleTags : public ParameterNode, public ::testing::WithParamInterface<TripleCase> {};

// One write has to fill all three tags, so the reads afterwards only change the mode and never
// write again.
TEST_P(TripleTags, EveryModeReadsTheSameQuantity) {
    const TripleCase& c = GetParam();
    p_.Mode = c.setIn;
    p_.SetTriple(7, c.value, c.conv, c.wholeMm);

    p_.Mode = pmEurope;
    EXPECT_DOUBLE_EQ(p_.GetTriple(7), c.europe);
    p_.Mode = pmUSA_imperial;
    // Compared with EXPECT_DOUBLE_EQ because the converted side comes from a multiplication or
    // division and may differ in the last bits from the literal.
    EXPECT_DOUBLE_EQ(p_.GetTriple(7), c.imperial);
    p_.Mode = pmUSA_metric;
    EXPECT_DOUBLE_EQ(p_.GetTriple(7), c.metric);

    // Whole millimetres are a LongInt in the Europe tag only; the two others are Doubles.
    int32_t asInt = 0;
    double asDouble = 0;
    EXPECT_EQ(StoredLongInt(7, asInt), c.wholeMm);
    EXPECT_EQ(StoredDouble(7, asDouble), !c.wholeMm);
    // Tag 7 gives 107 for US imperial and 207 for US metric. Both are Doubles even when Europe is
    // rounded to whole millimetres.
    EXPECT_TRUE(StoredDouble(107, asDouble));
    EXPECT_TRUE(StoredDouble(207, asDouble));
}

INSTANTIATE_TEST_SUITE_P(
    CustomParameter, TripleTags,
    ::testing::ValuesIn(std::vector<TripleCase>{
        // 152.4 / 25.4 = 6; Europe rounds 152.4 to 152
        {"whole mm 152.4 set in Europe", pmEurope, 152.4, TConversion::LengthExact, true, 152, 6, 152.4},
        // 6 * 25.4 = 152.4; Europe rounds it to 152, US metric keeps it
        {"whole mm 6 in set in imperial", pmUSA_imperial, 6, TConversion::LengthExact, true, 152, 6, 152.4},
        // 152.5 is a half: to the even 152; 152.5 / 25.4 = 6.003937007874016
        {"half rounds down to even", pmEurope, 152.5, TConversion::LengthExact, true, 152, 6.003937007874016,
         152.5},
        // 153.5 to the even 154; 153.5 / 25.4 = 6.043307086614173
        {"half rounds up to even", pmUSA_metric, 153.5, TConversion::LengthExact, true, 154,
         6.043307086614173, 153.5},
        // 12 * 25 = 300
        {"round factor 12 in", pmUSA_imperial, 12, TConversion::LengthRound, true, 300, 12, 300},
        // 1 * 1000 * 0.224808943871
        {"force set in US metric", pmUSA_metric, 1, TConversion::Force, false, 1, 224.808943871, 1},
        // 8850.74576738 / 8.85074576738 / 1000 = 1
        {"moment set in imperial", pmUSA_imperial, 8850.74576738, TConversion::Moment, false, 1,
         8850.74576738, 1},
        // 500 * 0.224808943871 * 645.16 = 72518.86911390718
        {"stress set in Europe", pmEurope, 500, TConversion::Stress, false, 500, 72518.86911390718, 500},
        {"no conversion", pmUSA_imperial, 1.35, TConversion::None, false, 1.35, 1.35, 1.35},
        {"Europe tag kept exact when not whole mm", pmEurope, 152.4, TConversion::LengthExact, false, 152.4,
         6, 152.4},
    }),
    CaseNamer());

TEST_F(ParameterNode, SwitchingTheModeChangesNoStoredValue) {
    p_.Mode = pmEurope;
    p_.SetTriple(3, 152.4, TConversion::LengthExact, true);
    int32_t e0 = 0;
    double i0 = 0, m0 = 0;
    ASSERT_TRUE(StoredLongInt(3, e0));
    ASSERT_TRUE(StoredDouble(103, i0));
    ASSERT_TRUE(StoredDouble(203, m0));

    p_.Mode = pmUSA_imperial;
    EXPECT_DOUBLE_EQ(p_.GetTriple(3), 6.0);
    p_.Mode = pmEurope;
    EXPECT_EQ(p_.GetTriple(3), 152.0);

    int32_t e1 = 0;
    double i1 = 0, m1 = 0;
    ASSERT_TRUE(StoredLongInt(3, e1));
    ASSERT_TRUE(StoredDouble(103, i1));
    ASSERT_TRUE(StoredDouble(203, m1));
    // Exact comparison, also for the Doubles: the stored values must be untouched, not merely
    // close.
    EXPECT_EQ(e1, e0);
    EXPECT_EQ(i1, i0);
    EXPECT_EQ(m1, m0);
}

TEST_F(ParameterNode, AbsentValuesReadTheirDefaultInEveryMode) {
    for (TProductMode m : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        p_.Mode = m;
        EXPECT_EQ(p_.GetTriple(5), 0.0);
        // The default is answered as given in each of the three modes; it is not converted from
        // millimetres to inches.
        EXPECT_EQ(p_.GetTriple(5, 1600.0), 1600.0);
    }
}

TEST_F(ParameterNode, AModeOutsideTheThreeReadsZeroAndWritesNothing) {
    p_.Mode = pmEurope;
    p_.SetTriple(4, 10, TConversion::LengthExact);
    // No enumerator has this value; it stands for a mode the view has no tag for.
    p_.Mode = static_cast<TProductMode>(7);
    // Tag 4 does hold a value and a default of 99 is passed, yet zero is answered: an unknown mode
    // takes precedence over both.
    EXPECT_EQ(p_.GetTriple(4, 99.0), 0.0);

    p_.SetTriple(9, 10, TConversion::LengthExact, true);
    p_.SetModeValueResetOthers({1, 14, 16}, 1.5, {1.35, 1.2, 1.2});
    // Both setters must leave without writing a single tag, including the defaults that
    // SetModeValueResetOthers would otherwise put into the other modes. HasValue takes the plain
    // tag, so the unknown mode does not hide a stray write.
    for (int32_t tag : {9, 109, 209, 1, 14, 16}) EXPECT_FALSE(p_.HasValue(tag)) << tag;
}

TEST_F(ParameterNode, GetTripleInReadsAnotherModeThanTheViews) {
    p_.Mode = pmUSA_imperial;
    p_.SetTriple(2, 12, TConversion::LengthRound, true);
    // 12 in times the round factor 25 gives 300 mm. The view stays in imperial throughout, as the
    // last line of the test confirms by reading 12 again.
    EXPECT_EQ(p_.GetTripleIn(2, pmEurope), 300.0);
    EXPECT_EQ(p_.GetTripleIn(2, pmUSA_metric), 300.0);
    EXPECT_EQ(p_.GetTriple(2), 12.0);
}

TEST_F(ParameterNode, MetricRoundedFromImperialOnly) {
    // 0.5 * 25.4 = 12.7, stored as 13 in both metric tags, all three Doubles
    p_.Mode = pmUSA_imperial;
    // The rounding applies only to input in inches, and to both metric tags, unlike the
    // whole-millimetre flag of SetTriple, which rounds Europe alone and stores it as a LongInt.
    p_.SetTripleMetricRoundedFromImperial(11, 0.5, TConversion::LengthExact);
    double v = 0;
    ASSERT_TRUE(StoredDouble(11, v));
    EXPECT_EQ(v, 13.0);
    ASSERT_TRUE(StoredDouble(211, v));
    EXPECT_EQ(v, 13.0);
    ASSERT_TRUE(StoredDouble(111, v));
    EXPECT_EQ(v, 0.5);

    // metric input is kept as given: 12.7 / 25.4 = 0.5
    p_.Mode = pmEurope;
    // Overwrites the same three tags, so the 13 of the first half must be gone from Europe and the
    // inch tag must be computed anew.
    p_.SetTripleMetricRoundedFromImperial(11, 12.7, TConversion::LengthExact);
    EXPECT_EQ(p_.GetTriple(11), 12.7);
    p_.Mode = pmUSA_imperial;
    EXPECT_DOUBLE_EQ(p_.GetTriple(11), 0.5);
}

TEST_F(ParameterNode, ResetOthersWritesTheValueOnlyIntoTheCurrentMode) {
    // The tags are listed in the order Europe, US imperial, US metric, and the defaults in the
    // next call follow the same order. Such tags are free numbers, not an offset of 100 and 200.
    const TTestParameter::TModeTags gammaG{1, 14, 16};
    p_.Mode = pmUSA_imperial;
    // Imperial takes the 1.4; Europe and US metric are set to their own defaults, 1.35 and 1.2,
    // with no conversion between the three.
    p_.SetModeValueResetOthers(gammaG, 1.4, {1.35, 1.2, 1.2});
    EXPECT_EQ(p_.GetModeValue(gammaG), 1.4);
    p_.Mode = pmEurope;
    EXPECT_EQ(p_.GetModeValue(gammaG), 1.35);
    p_.Mode = pmUSA_metric;
    EXPECT_EQ(p_.GetModeValue(gammaG), 1.2);
}

TEST_F(ParameterNode, ValueWithoutEuropeTagReadsZeroInEurope) {
    // kNoTag in the first place means that Europe stores nothing for this quantity.
    const TTestParameter::TModeTags nue{TTestParameter::kNoTag, 111, 211};
    p_.Mode = pmEurope;
    // The mode of the write has no tag of its own, but the value is still read as a European one
    // and converted into the two US tags. Reading it back in Europe therefore gives zero although
    // the write had an effect.
    p_.SetModeValue(nue, 2, TConversion::Force);  // 2 * 224.808943871 = 449.617887742
    EXPECT_EQ(p_.GetModeValue(nue), 0.0);
    p_.Mode = pmUSA_imperial;
    EXPECT_DOUBLE_EQ(p_.GetModeValue(nue), 449.617887742);
    p_.Mode = pmUSA_metric;
    EXPECT_EQ(p_.GetModeValue(nue), 2.0);
}

TEST(CustomParameter, ModeComesThroughTheParentChain) {
    TUniversalList list;
    TTestParameter root;
    root.Initialize(list.NewItem(nullptr, 0, "Root"));
    root.Mode = pmUSA_imperial;
    root.SetTriple(1, 4, TConversion::LengthRound);  // 4 * 25 = 100 mm

    TChildParameter child;
    // The child has no mode of its own and asks its parent for it, so the parent has to be set
    // before a value that depends on the mode is read.
    child.SetParent(&root);
    child.Initialize(root.UO());
    EXPECT_EQ(child.ProductMode(), pmUSA_imperial);
    EXPECT_EQ(child.GetTriple(1), 4.0);
    // Only the parent changes; the child must answer in the new mode at once, which rules out a
    // mode copied at SetParent or Initialize.
    root.Mode = pmUSA_metric;
    EXPECT_EQ(child.GetTriple(1), 100.0);
}

// ---- single-tag values -----------------------------------------------------------------------

TEST_F(ParameterNode, MissingValuesReadAsTheirDefaults) {
    EXPECT_EQ(p_.GetDouble(1), 0.0);
    EXPECT_EQ(p_.GetDouble(1, 7.0), 7.0);
    EXPECT_EQ(p_.GetInt(2, 1), 1);
    EXPECT_EQ(p_.GetByte(3), 0);
    EXPECT_TRUE(p_.GetBool(4, true));
    EXPECT_EQ(p_.GetText(5), "");
    EXPECT_FALSE(p_.HasValue(1));
}

TEST_F(ParameterNode, AnotherKindUnderTheIdReadsTheDefaultAndIsNotOverwritten) {
    p_.SetDouble(3, 2.5);
    // The kind of an id is fixed by its first write. A setter of another kind gives way silently,
    // and the matching getter then answers its default, here 9, rather than a converted 2.5.
    p_.SetInt(3, 7);  // the id holds a Double: nothing is written
    EXPECT_EQ(p_.GetInt(3, 9), 9);
    EXPECT_EQ(p_.GetDouble(3), 2.5);
    p_.SetText(4, "A");
    p_.SetBool(4, true);
    EXPECT_FALSE(p_.GetBool(4));
    EXPECT_EQ(p_.GetText(4), "A");
}

TEST_F(ParameterNode, EnumerationsWithUnknownCodesReadTheFirstValue) {
    p_.SetByte(7, 7);
    // The raw byte 7 was written without a check, so the range check has to happen on reading. An
    // unknown code falls back to the first enumerator, whereas an absent one gives the caller's
    // default, as the last line of the test shows.
    EXPECT_EQ(p_.GetEnumByte<TLoadType>(7), ltSingle);
    p_.SetEnumByte(8, ltBracket);
    EXPECT_EQ(p_.GetEnumByte<TLoadType>(8), ltBracket);
    p_.SetInt(9, 5);
    EXPECT_EQ(p_.GetEnumInt<TVerbundbereich>(9), VBI);
    // absent: the given default
    EXPECT_EQ(p_.GetEnumByte<TSeismicType>(10, seiOptionC), seiOptionC);
}

TEST(CustomParameter, AnUnboundViewReadsDefaultsAndWritesNothing) {
    TTestParameter p;
    // Without a node a setter returns without effect, so view code may run before Initialize. The
    // following reads get the defaults, not the 3.0 and 5.0 just passed.
    p.SetDouble(1, 3.0);
    p.SetTriple(2, 5.0, TConversion::LengthExact, true);
    EXPECT_EQ(p.GetDouble(1, 4.0), 4.0);
    EXPECT_EQ(p.GetTriple(2), 0.0);
    EXPECT_EQ(p.FindChild(1), nullptr);
    EXPECT_EQ(p.FindOrCreateChild(1, "X"), nullptr);
}

TEST_F(ParameterNode, ChildrenAreFoundByTypeIdAndCreatedOnce) {
    EXPECT_EQ(p_.FindChild(11), nullptr);
    TUniversalObject* settings = p_.FindOrCreateChild(11, "Einstellungen");
    ASSERT_NE(settings, nullptr);
    EXPECT_EQ(settings->Name(), "Einstellungen");
    EXPECT_EQ(settings->TypID(), 11);
    // The type id alone decides whether a child exists; the name is used only on creation, so
    // asking again under another name gives the same node and does not rename it.
    EXPECT_EQ(p_.FindOrCreateChild(11, "Other"), settings);
    EXPECT_EQ(p_.FindChild(11), settings);
    EXPECT_EQ(node_->ChildList()->Count(), 1);
}

// ---- positions -------------------------------------------------------------------------------

TEST(CustomPosition, NumberAndAnzahlDefaults) {
    TUniversalList list;
    TCustomPosition pos;
    pos.Initialize(list.NewItem(nullptr, 0, "Position"));
    EXPECT_EQ(pos.Number(), "");
    // An absent count reads as 1, not 0.
    EXPECT_EQ(pos.Anzahl(), 1);
    pos.SetNumber("P1");
    pos.SetAnzahl(3);
    EXPECT_EQ(pos.Number(), "P1");
    EXPECT_EQ(pos.Anzahl(), 3);
    int32_t stored = 0;
    // Reads the raw property to pin the storage: the count lies under id 2 as a LongInt, which
    // existing data relies on.
    ASSERT_NE(GetShortProp_LongInt(pos.UO(), 2, stored), nullptr);
    EXPECT_EQ(stored, 3);
}

// The derived list builds one view per node, as the model's position list does.
class TTestPositions : public TCustomPositionList {
  public:
    using TCustomPositionList::TCustomPositionList;
    // The views are added in the order of the nodes. The methods of the base list work on both by
    // the same index, so a skipped or reordered node would make them act on the wrong view.
    void Initialize(TUniversalList* UL) override {
        TCustomPositionList::Initialize(UL);
        for (int i = 0; i < UL->Count(); ++i) {
            auto view = std::make_unique<TCustomPosition>();
            view->Initialize(UL->GetItem(i));
            // The list takes ownership of the view here; the node stays with the universal list.
            AddObject(std::move(view));
        }
    }
};

// Three nodes A, B, C with one view each. nodes_ remembers the original addresses, so a test can
// tell which node ended up where after the list has changed.
class PositionList : public ::testing::Test {
  protected:
    void SetUp() override {
        for (const char* n : {"A", "B", "C"}) nodes_.push_back(list_.NewItem(nullptr, 0, n));
        positions_.Initialize(&list_);
    }
    // The invariant of the position list: equal counts, and view i bound to node i. The ASSERT
    // ends only this helper, but it keeps the loop from indexing past the shorter sequence.
    void ExpectParallel() const {
        ASSERT_EQ(positions_.Count(), list_.Count());
        for (int i = 0; i < list_.Count(); ++i) EXPECT_EQ(positions_.Items(i)->UO(), list_.GetItem(i)) << i;
    }
    TUniversalList list_;
    std::vector<TUniversalObject*> nodes_;
    // Built without a list and bound in SetUp, because the nodes have to exist before Initialize
    // makes a view for each. Declared after list_ so that the views are destroyed first.
    TTestPositions positions_{nullptr};
};

TEST_F(PositionList, MoveKeepsNodesAndViewsParallel) {
    // The target is the index after the move: A, B, C becomes B, C, A. Moving 2 to 0 then restores
    // the order.
    positions_.Move(0, 2);
    ExpectParallel();
    EXPECT_EQ(list_.GetItem(0), nodes_[1]);
    EXPECT_EQ(list_.GetItem(1), nodes_[2]);
    EXPECT_EQ(positions_.Items(2)->UO(), nodes_[0]);

    positions_.Move(2, 0);
    ExpectParallel();
    EXPECT_EQ(list_.GetItem(0), nodes_[0]);

    // With three entries the highest valid index is 2; 3 is refused, not clamped to the end.
    positions_.Move(0, 3);  // outside: nothing happens
    ExpectParallel();
    EXPECT_EQ(list_.GetItem(0), nodes_[0]);
}

TEST_F(PositionList, ItemOutsideTheRangeIsNull) {
    EXPECT_EQ(positions_.Items(-1), nullptr);
    EXPECT_EQ(positions_.Items(positions_.Count()), nullptr);
    EXPECT_NE(positions_.Items(0), nullptr);
}

TEST_F(PositionList, RemovePositionFreesViewAndNode) {
    // Frees both the view and its node, so neither the view pointer nor nodes_[1] may be
    // dereferenced afterwards.
    positions_.RemovePosition(positions_.Items(1));
    EXPECT_EQ(positions_.Count(), 2);
    ASSERT_EQ(list_.Count(), 2);  // node B is freed: compare addresses only
    EXPECT_EQ(list_.GetItem(0), nodes_[0]);
    EXPECT_EQ(list_.GetItem(1), nodes_[2]);
    ExpectParallel();
}

TEST_F(PositionList, RemovePositionFindsTheViewByNodeId) {
    // A second view on node C: the list's own view of C goes, and with it the node.
    TCustomPosition other;
    other.Initialize(nodes_[2]);
    // The view passed in is not in the list; it is matched through the id of its node. Afterwards
    // it still points to the freed node C and must not be used to read anything.
    positions_.RemovePosition(&other);
    EXPECT_EQ(positions_.Count(), 2);
    EXPECT_EQ(list_.Count(), 2);
    ExpectParallel();
}

TEST_F(PositionList, ClearFreesViewsAndNodes) {
    positions_.Clear();
    EXPECT_EQ(positions_.Count(), 0);
    EXPECT_EQ(list_.Count(), 0);
}

TEST(CustomPositionComparer, OrdersByNodeId) {
    TUniversalList list;
    TCustomPosition a, b;
    // The first argument is the node id. A negative id sorts before a positive one, so the
    // comparison is signed.
    a.Initialize(list.NewItem(-5, 0, 0, "A"));
    b.Initialize(list.NewItem(3, 0, 0, "B"));
    // The result is exactly -1, 0 or 1, not just a sign.
    EXPECT_EQ(TCustomPositionComparer::Compare(&a, &b), -1);
    EXPECT_EQ(TCustomPositionComparer::Compare(&b, &a), 1);
    EXPECT_EQ(TCustomPositionComparer::Compare(&a, &a), 0);
}

// ---- project ---------------------------------------------------------------------------------

class TTestProject : public TCustomProject {
  public:
    // Both answer false without touching a file; the tests below need only the tree in memory.
    bool LoadFromFile(const std::string&) override { return false; }
    bool SaveToFile(const std::string&) override { return false; }
};

TEST(CustomProject, CreatesTheRootNodeWithAChildList) {
    TTestProject project;
    ASSERT_EQ(project.UL()->Count(), 1);
    EXPECT_EQ(project.UO(), project.UL()->GetItem(0));
    EXPECT_EQ(project.UO()->Name(), "Project");
    EXPECT_EQ(project.UO()->TypID(), 0);
    // The child list exists from the start, though empty, so code that adds nodes under the root
    // needs no null check for it.
    ASSERT_NE(project.UO()->ChildList(), nullptr);
    EXPECT_EQ(project.UO()->ChildList()->Count(), 0);
    EXPECT_EQ(project.CustomPositions(), nullptr);
}

// Carries a setter and getter as member pointers, so one test body covers the header fields and
// the table below ties each to its text id.
struct HeaderCase {
    std::string name;
    void (TCustomProject::*set)(const std::string&);
    std::string (TCustomProject::*get)() const;
    int32_t textId;
};

std::ostream& operator<<(std::ostream& os, const HeaderCase& c) { return os << c.name; }

class ProjectHeader : public ::testing::TestWithParam<HeaderCase> {};

TEST_P(ProjectHeader, StoredAsTextOnTheRootNode) {
    const HeaderCase& c = GetParam();
    TTestProject project;
    // The read before the write shows that an absent text is empty, and that the later value comes
    // from the setter.
    EXPECT_EQ((project.*c.get)(), "");
    (project.*c.set)("Wert");
    EXPECT_EQ((project.*c.get)(), "Wert");
    std::string stored;
    // A getter and setter that agreed on a wrong id would still pass the round trip; reading the
    // raw text by its id catches that.
    ASSERT_NE(GetShortProp_Text(project.UO(), c.textId, stored), nullptr);
    EXPECT_EQ(stored, "Wert");
}

INSTANTIATE_TEST_SUITE_P(
    CustomProject, ProjectHeader,
    ::testing::ValuesIn(std::vector<HeaderCase>{
        {"Bauvorhaben", &TCustomProject::SetBauvorhaben, &TCustomProject::Bauvorhaben, 1},
        {"ProjektNummer", &TCustomProject::SetProjektNummer, &TCustomProject::ProjektNummer, 2},
        {"Anschrift", &TCustomProject::SetAnschrift, &TCustomProject::Anschrift, 3},
        {"Bearbeiter", &TCustomProject::SetBearbeiter, &TCustomProject::Bearbeiter, 4},
        {"FileName", &TCustomProject::SetFileName, &TCustomProject::FileName, 6},
        {"Bauteil", &TCustomProject::SetBauteil, &TCustomProject::Bauteil, 7},
    }),
    CaseNamer());

TEST(CustomProject, AbsentDatumReadsTheCurrentDateAndTime) {
    TTestProject project;
    // The clock is read before and after the call, so the answer can be bounded without a
    // tolerance, however slow the run.
    const TDateTime before = NowAsDateTime();
    const TDateTime read = project.Datum();
    const TDateTime after = NowAsDateTime();
    EXPECT_GE(read, before);
    EXPECT_LE(read, after);
    EXPECT_NE(read, std::trunc(read));  // with the time of day (fails only at exactly midnight)

    // The whole part counts days and the fraction is the time of day, so .25 is six in the
    // morning. Once a date is stored, the clock is no longer read.
    project.SetDatum(45000.25);
    EXPECT_EQ(project.Datum(), 45000.25);
}

TEST(CustomProject, ChangedRaisesTheEventOnlyWhenSetTrue) {
    TTestProject project;
    project.SetChanged(true);  // no handler: only the flag
    EXPECT_TRUE(project.Changed());

    int calls = 0;
    // Starts as a non-null address and the flag as true, the opposite of what the handler should
    // receive. Thus the checks at the end cannot pass on the initial values.
    void* sender = &calls;
    bool start = true;
    project.SetOnDataChanged([&](void* s, bool st) {
        ++calls;
        sender = s;
        start = st;
    });
    // Clearing the flag is silent; only setting it to true calls the handler.
    project.SetChanged(false);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(project.Changed());
    project.SetChanged(true);
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(sender, nullptr);
    EXPECT_FALSE(start);
}

}  // namespace

}  // namespace praxor_custom_parameter_test
