// Which values count as inputs of a calculation, and what a NaN search finds.

#include "ValueScan.h"

#include <gtest/gtest.h>

#include <limits>

#include "PraxorParameter.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace value_scan_test {

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInfinite = std::numeric_limits<double>::infinity();

struct OneResultPosition {
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    TResult* result = nullptr;
    OneResultPosition() {
        position->Results().Clear();
        result = position->Results().NewResult();
    }
    // A node below the result, as a calculation writes its load positions.
    TUniversalObject* Written() const {
        return result->UO()->PrepareChildList()->NewItem(result->UO()->ChildList(), 0, "Written");
    }
};

TEST(ValueScan, AFreshPositionHasOnlyFiniteInputs) {
    OneResultPosition p;
    EXPECT_FALSE(HasNonFiniteInput(*p.position));
    EXPECT_FALSE(HasBadValueInTree(*p.position->UO(), TValueTest::NotFinite));
}

TEST(ValueScan, InputsAreEveryPartAndTheResultsOwnValues) {
    {
        OneResultPosition p;
        static_cast<TLoadSingle*>(p.position->Loads().LoadList())->Load()->SetNdesign(kNaN);
        EXPECT_TRUE(HasNonFiniteInput(*p.position));
    }
    {
        OneResultPosition p;
        p.position->Loads().SetSeismicValue(-kInfinite);
        EXPECT_TRUE(HasNonFiniteInput(*p.position));
    }
    {
        OneResultPosition p;
        p.result->SetC1_1(kInfinite);
        EXPECT_TRUE(HasNonFiniteInput(*p.position));
    }
}

// What a calculation wrote below a result is no input (a NaN there is for the answer check).
TEST(ValueScan, WhatACalculationWroteIsNoInput) {
    OneResultPosition p;
    SetShortProp_Double(p.Written(), kNaN, 1);
    EXPECT_FALSE(HasNonFiniteInput(*p.position));
    EXPECT_TRUE(HasBadValueInTree(*p.position->UO(), TValueTest::NaN));
}

TEST(ValueScan, TheNaNSearchLeavesInfinitiesAlone) {
    OneResultPosition p;
    SetShortProp_Double(p.Written(), kInfinite, 1);
    EXPECT_FALSE(HasBadValueInTree(*p.position->UO(), TValueTest::NaN));
    EXPECT_TRUE(HasBadValueInTree(*p.position->UO(), TValueTest::NotFinite));
    SetShortProp_Single(p.Written(), std::numeric_limits<float>::quiet_NaN(), 2);
    EXPECT_TRUE(HasBadValueInTree(*p.position->UO(), TValueTest::NaN));
}

// The NaN search finds a NaN in every property kind that can hold one, at any depth of what a
// calculation wrote (the long forms keep their values within their limits, which refuse a NaN).
struct NaNRow {
    const char* name;
    void (*write)(TUniversalObject* uo);
};

class NaNSearch : public testing::TestWithParam<NaNRow> {};

TEST_P(NaNSearch, FindsTheNaN) {
    OneResultPosition p;
    TUniversalObject* deep = p.Written();
    deep = deep->PrepareChildList()->NewItem(deep->ChildList(), 0, "Anker");
    SetShortProp_Double(deep, 1.5, 1);
    SetShortProp_LongInt(deep, 7, 2);
    EXPECT_FALSE(HasBadValueInTree(*p.position->UO(), TValueTest::NaN));
    GetParam().write(deep);
    EXPECT_TRUE(HasBadValueInTree(*p.position->UO(), TValueTest::NaN));
    EXPECT_TRUE(HasBadValueInTree(*p.position->UO(), TValueTest::NotFinite));
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, NaNSearch,
    testing::Values(
        NaNRow{"ShortDouble", [](TUniversalObject* uo) { SetShortProp_Double(uo, kNaN, 3); }},
        NaNRow{"ShortSingle",
               [](TUniversalObject* uo) { SetShortProp_Single(uo, std::numeric_limits<float>::quiet_NaN(), 3); }},
        NaNRow{"OverwrittenShortDouble", [](TUniversalObject* uo) { SetShortProp_Double(uo, kNaN, 1); }}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace value_scan_test
