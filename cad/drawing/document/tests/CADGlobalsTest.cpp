/*
 * Tests the globals of a drawing document: how the handle seed counts up in hexadecimal, what
 * Initialize resets, when the line type scales drop the caches, and how a dimension style is taken
 * over. Each test builds its own TCAD_Document and works on the object that Globals() returns. The
 * seed is state carried from call to call, so the order of the IncHandseed calls decides the
 * expected values.
 */
#include <gtest/gtest.h>

#include "CADDocument.h"

namespace cad_globals_test {

namespace {

struct SeedCase {
    const char* name;
    const char* seed;
    const char* returned;
    // Seed left after the call, in upper case without leading zeros: "01" gives "2" and "ff" gives
    // "100". A seed that is empty, not hexadecimal or cannot be raised within a signed 64-bit
    // number stays as it was.
    const char* next;
};

class HandseedTest : public ::testing::TestWithParam<SeedCase> {};

TEST_P(HandseedTest, ReturnsTheSeedAndAdvancesIt) {
    TCAD_Document doc;
    doc.Globals().Handseed = GetParam().seed;
    // This call must come before the next check, because it hands out the old seed and advances
    // the stored one.
    EXPECT_EQ(doc.Globals().IncHandseed(), GetParam().returned);
    EXPECT_EQ(doc.Globals().Handseed, GetParam().next);
}

INSTANTIATE_TEST_SUITE_P(
    Seeds, HandseedTest,
    ::testing::Values(SeedCase{"first_keeps_its_zero", "01", "01", "2"}, SeedCase{"nine_to_A", "9", "9", "A"},
                      SeedCase{"F_to_10", "F", "F", "10"}, SeedCase{"FF_to_100", "FF", "FF", "100"},
                      SeedCase{"lower_case_read", "ff", "ff", "100"},
                      SeedCase{"not_hexadecimal_stays", "ZZ", "ZZ", "ZZ"},
                      SeedCase{"empty_stays", "", "", ""},
                      SeedCase{"largest_stays", "7FFFFFFFFFFFFFFF", "7FFFFFFFFFFFFFFF", "7FFFFFFFFFFFFFFF"},
                      SeedCase{"too_long_stays", "10000000000000000", "10000000000000000", "10000000000000000"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(CADGlobals, InitializeGivesTheDefaultStyleTheFirstHandle) {
    TCAD_Document doc;
    TCAD_Globals& g = doc.Globals();
    // A seed other than the starting one shows that Initialize restarts the count instead of
    // continuing from "3A".
    g.Handseed = "3A";
    g.LTScale();
    g.Initialize();
    EXPECT_EQ(g.Dimstyle().DimStyle_Handle(), "01");
    EXPECT_EQ(g.Dimstyle().DimStyle_Name(), "Standard");
    EXPECT_EQ(g.Dimstyle().DIMTDEC(), 4);  // the table's own default is 2
    EXPECT_EQ(g.Dimstyle().DIMASZ(), 2.5);
    EXPECT_EQ(g.Dimstyle().DIMTXSTY(), "STANDARD");
    EXPECT_EQ(g.Dimstyle().DimStyle_ID(), -1);
    EXPECT_EQ(g.Handling, 1);
    EXPECT_EQ(g.Fillmode, 1);
    EXPECT_EQ(g.OSMode, 0);
    EXPECT_EQ(g.TextSize, 3.5);
    EXPECT_EQ(g.LTScale(), 1.0);
    EXPECT_EQ(g.PSLTScale(), 1);
    EXPECT_EQ(g.IncHandseed(), "2");
    EXPECT_EQ(g.IncHandseed(), "3");
    // After "2" and "3" the seed stands at "4"; ten more calls bring it to 14, which is "E".
    for (int i = 0; i < 10; ++i) g.IncHandseed();
    EXPECT_EQ(g.Handseed, "E");
}

TEST(CADGlobals, LineTypeScalesDropTheCachesOnlyWhenTheValueDiffers) {
    TCAD_Document doc;
    TCAD_Globals& g = doc.Globals();
    int drops = 0;
    g.OnClearLinetypeCaches = [&] { ++drops; };
    g.SetLTScale(1.0);
    EXPECT_EQ(drops, 0);
    g.SetLTScale(0.0);  // differs from 1.0, so the caches go, but 1.0 is stored again
    EXPECT_EQ(drops, 1);
    EXPECT_EQ(g.LTScale(), 1.0);
    g.SetLTScale(2.5);
    EXPECT_EQ(drops, 2);
    EXPECT_EQ(g.LTScale(), 2.5);
    // NaN compares unequal to every number, so a plain inequality test would count a drop here.
    // Neither the caches nor the stored 2.5 may be touched.
    g.SetLTScale(std::numeric_limits<double>::quiet_NaN());
    EXPECT_EQ(drops, 2);
    EXPECT_EQ(g.LTScale(), 2.5);
    g.SetPSLTScale(1);
    EXPECT_EQ(drops, 2);
    g.SetPSLTScale(0);
    EXPECT_EQ(drops, 3);
    EXPECT_EQ(g.PSLTScale(), 0);
}

TEST(CADGlobals, SettingTheDimstyleCopiesIntoTheOwnedStyle) {
    TCAD_Document doc;
    // The address is taken before the assignment to show that only values are copied: a reference
    // to the owned style stays valid and sees the new ones.
    TCAD_DimStyle* owned = &doc.Globals().Dimstyle();
    TCAD_DimStyle other("Other", nullptr);
    other.SetDIMASZ(7.0);
    doc.Globals().SetDimstyle(other);
    EXPECT_EQ(&doc.Globals().Dimstyle(), owned);
    EXPECT_EQ(owned->DimStyle_Name(), "Other");
    EXPECT_EQ(owned->DIMASZ(), 7.0);
}

}  // namespace

}  // namespace cad_globals_test
