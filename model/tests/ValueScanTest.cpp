// Which values count as inputs of a calculation, and what a NaN search finds.

#include "ValueScan.h"

#include <gtest/gtest.h>

#include <limits>

#include "PraxorParameter.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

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
        p.position->Loads().SetSeismicValue(-kInf);
        EXPECT_TRUE(HasNonFiniteInput(*p.position));
    }
    {
        OneResultPosition p;
        p.result->SetC1_1(kInf);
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
    SetShortProp_Double(p.Written(), kInf, 1);
    EXPECT_FALSE(HasBadValueInTree(*p.position->UO(), TValueTest::NaN));
    EXPECT_TRUE(HasBadValueInTree(*p.position->UO(), TValueTest::NotFinite));
    SetShortProp_Single(p.Written(), std::numeric_limits<float>::quiet_NaN(), 2);
    EXPECT_TRUE(HasBadValueInTree(*p.position->UO(), TValueTest::NaN));
}

}  // namespace
