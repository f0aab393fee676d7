// Reinforcement of a position: yield strength and bar diameters across the product modes, the US
// bar sizes, the stored enumeration codes and the derived areas, factors and classes.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "ModelTestSupport.h"
#include "PropertyObject.h"
#include "Reinforcement.h"
#include "ShortPropAccess.h"
#include "TextProvider.h"
#include "UniversalObject.h"

namespace reinforcement_test {

namespace {

// ================================================================================================
// Yield strength

struct FykCase {
    std::string name;
    // The mode the value under test is written in; the three expected numbers below are what fyk()
    // must then return when read in Europe, US imperial and US metric.
    TProductMode mode;
    double value;
    double europe, imperial, metric;
};

class ReinforcementFyk : public ::testing::TestWithParam<FykCase> {};

// A write reaches the other modes not as a converted figure but as a fixed grade: 500 in Europe,
// 60000 in US imperial, 414 in US metric. Writing 75000 in imperial therefore leaves Europe at
// 500, although the unit conversion would give another number.
TEST_P(ReinforcementFyk, NotConvertedOthersGetStandardSteel) {
    const FykCase& c = GetParam();
    Bound<TReinforcementTension> r;
    // Whatever the other modes held before, a write sets their standard steel.
    r.In(pmEurope).Setfyk(420.0);
    // Under the rule being tested these writes also reset one another, so what stands just before
    // the tested write is 500, 60000 and 275. The 275 left in US metric is what shows that a
    // European or imperial write really puts 414 there.
    r.In(pmUSA_imperial).Setfyk(40000.0);
    r.In(pmUSA_metric).Setfyk(275.0);
    r.In(c.mode).Setfyk(c.value);
    EXPECT_EQ(r.In(pmEurope).fyk(), c.europe);
    EXPECT_EQ(r.In(pmUSA_imperial).fyk(), c.imperial);
    EXPECT_EQ(r.In(pmUSA_metric).fyk(), c.metric);
    // The kinds explain the rounding in the table: the European value is kept as a whole number,
    // so 500.6 comes back as 501, while the US values are kept as doubles and 420.5 survives
    // unchanged.
    EXPECT_EQ(KindOf(r.node, 1), pkLongInt);
    EXPECT_EQ(KindOf(r.node, 101), pkDouble);
    EXPECT_EQ(KindOf(r.node, 201), pkDouble);
}

// The two fractional European rows fix the rounding mode. 502.5 lies halfway and goes to the even
// neighbour 502, where rounding half up would give 503; 500.6 is no tie and goes up to 501.
const std::vector<FykCase> kFyk = {
    {"Europe 500", pmEurope, 500.0, 500, 60000, 414},
    {"Europe 502.5 half to even", pmEurope, 502.5, 502, 60000, 414},
    {"Europe 500.6 rounds", pmEurope, 500.6, 501, 60000, 414},
    {"US imperial 75000", pmUSA_imperial, 75000.0, 500, 75000, 414},
    {"US metric 420.5 stays exact", pmUSA_metric, 420.5, 500, 60000, 420.5},
};
INSTANTIATE_TEST_SUITE_P(Table, ReinforcementFyk, ::testing::ValuesIn(kFyk), CaseNamer());

TEST(Reinforcement, FreshNodeReadsZero) {
    Bound<TReinforcement> r;
    for (TProductMode mode : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        EXPECT_EQ(r.In(mode).fyk(), 0.0);
        EXPECT_EQ(r.view.ds(), 0.0);
        EXPECT_EQ(r.view.s(), 0.0);
    }
    EXPECT_FALSE(r.view.Vorhanden());
    EXPECT_FALSE(r.view.BuegelVorhanden());
    EXPECT_EQ(r.view.GetBewehrungsTypEU(), btKeine);
    // Must come after the getter calls above: it proves that reading a missing property yields the
    // default without creating a property list on the node. A getter that stored its default would
    // change the saved data merely by being read.
    EXPECT_EQ(r.node.ShortProps(), nullptr);
}

// ================================================================================================
// Bar diameters

struct BarCase {
    std::string name;
    bool edgeBar;  // dsl of the shear reinforcement instead of ds
    TProductMode mode;
    double value;
    double europe, imperial, metric;
};

class ReinforcementBarSnapping : public ::testing::TestWithParam<BarCase> {};

// Writes one diameter in one mode and reads it back in the three modes. The value returns
// unchanged in the mode it was written in, and the other two are derived from it. The comparison
// allows a few rounding steps because the millimetre figures are products with 25.4.
TEST_P(ReinforcementBarSnapping, ReadInEveryMode) {
    const BarCase& c = GetParam();
    Bound<TReinforcementShear> r;
    // Both lambdas choose between dsl and ds by the case, so the same expectations run against
    // either diameter. The two branches of the conditional must have the same result type, which
    // holds here because both setters are used for their effect alone.
    auto set = [&](TProductMode mode, double v) { c.edgeBar ? r.In(mode).Setdsl(v) : r.In(mode).Setds(v); };
    auto get = [&](TProductMode mode) { return c.edgeBar ? r.In(mode).dsl() : r.In(mode).ds(); };
    set(c.mode, c.value);
    EXPECT_DOUBLE_EQ(get(pmEurope), c.europe);
    EXPECT_DOUBLE_EQ(get(pmUSA_imperial), c.imperial);
    EXPECT_DOUBLE_EQ(get(pmUSA_metric), c.metric);
    const int32_t tag = c.edgeBar ? 7 : 2;
    EXPECT_EQ(KindOf(r.node, tag), pkDouble);
    // Writing one diameter must leave the other one's property absent. With ds under tag 2 and dsl
    // under tag 7, a setter using the wrong tag would fail here even if its own getter read the
    // value back correctly.
    EXPECT_EQ(KindOf(r.node, tag == 7 ? 2 : 7), std::nullopt);
}

// The two directions follow different rules. From Europe the next bar up is taken, so 13 mm skips
// #4 and becomes #5; from the US side only a true bar size finds its metric partner, and 0.4 in
// falls through to 20 mm instead of the nearby 10 or 12. A round trip is therefore not neutral: 8
// mm gives #3, and #3 gives 10 mm.
const std::vector<BarCase> kBars = {
    // Metric diameter: US bar = the next size up of d / 25.4 (0.375, 0.5, 0.625, else 0.75),
    // US metric = that bar in mm (× 25.4).
    {"8 mm to #3", false, pmEurope, 8.0, 8.0, 0.375, 9.525},
    {"12 mm to #4", false, pmEurope, 12.0, 12.0, 0.5, 12.7},      // 12 / 25.4 = 0.472
    {"13 mm to #5", false, pmEurope, 13.0, 13.0, 0.625, 15.875},  // 13 / 25.4 = 0.512
    {"16 mm to #6", false, pmEurope, 16.0, 16.0, 0.75, 19.05},    // 16 / 25.4 = 0.630 > 0.625
    {"25 mm to the largest bar", false, pmEurope, 25.0, 25.0, 0.75, 19.05},
    // US bar in inches: Europe = its metric size (10, 12, 16, else 20), US metric = × 25.4.
    {"#3 to 10 mm", false, pmUSA_imperial, 0.375, 10.0, 0.375, 9.525},
    {"#4 to 12 mm", false, pmUSA_imperial, 0.5, 12.0, 0.5, 12.7},
    {"0.4 in no bar to 20 mm", false, pmUSA_imperial, 0.4, 20.0, 0.4, 10.16},
    // US bar in mm: Europe = its metric size, imperial = / 25.4.
    {"15.875 mm to 16 mm and #5", false, pmUSA_metric, 15.875, 16.0, 0.625, 15.875},
    {"9.525 mm to 10 mm and #3", false, pmUSA_metric, 9.525, 10.0, 0.375, 9.525},
    {"10 mm no bar to 20 mm", false, pmUSA_metric, 10.0, 20.0, 0.3937007874015748 /* 10 / 25.4 */, 10.0},
    {"edge bar 12 mm to #4", true, pmEurope, 12.0, 12.0, 0.5, 12.7},
    {"edge bar #4 to 12 mm", true, pmUSA_imperial, 0.5, 12.0, 0.5, 12.7},
};
INSTANTIATE_TEST_SUITE_P(Table, ReinforcementBarSnapping, ::testing::ValuesIn(kBars), CaseNamer());

struct BarSizeCase {
    std::string name;
    TReinforcementBarSizeType size;
    double inch, mm;
    std::string text;
};

class ReinforcementBarSizes : public ::testing::TestWithParam<BarSizeCase> {};

// Checks the bar table in both directions. rbstNone takes part only in the forward direction,
// because on the way back it is the answer for a diameter that matches no bar.
TEST_P(ReinforcementBarSizes, ValuesAndBack) {
    const BarSizeCase& c = GetParam();
    // Exact comparison is fine for inches, since 0.375, 0.5, 0.625 and 0.75 have exact binary
    // values. The millimetre figure is compared with a small tolerance because 25.4 has none.
    EXPECT_EQ(TCustomReinforcement::GetBarSizeToIn(c.size), c.inch);
    EXPECT_DOUBLE_EQ(TCustomReinforcement::GetBarSizeToMm(c.size), c.mm);
    EXPECT_EQ(TCustomReinforcement::GetBarSizeToStr(c.size), c.text);
    if (c.size != rbstNone) {
        EXPECT_EQ(TCustomReinforcement::GetInToBarSize(c.inch), c.size);
        EXPECT_EQ(TCustomReinforcement::GetMmToBarSize(c.mm), c.size);
    }
}

const std::vector<BarSizeCase> kBarSizes = {
    {"none", rbstNone, 0.0, 0.0, ""}, {"#3", rbst3, 0.375, 9.525, "# 3"},  // 3/8 in × 25.4
    {"#4", rbst4, 0.5, 12.7, "# 4"},  {"#5", rbst5, 0.625, 15.875, "# 5"}, {"#6", rbst6, 0.75, 19.05, "# 6"},
};
INSTANTIATE_TEST_SUITE_P(Table, ReinforcementBarSizes, ::testing::ValuesIn(kBarSizes), CaseNamer());

// The lookup identifies a bar and does not snap to the nearest one: 12.0 mm is refused although
// 12.7 is close. The match is also tight, since a relative deviation of 1e-10 already yields
// rbstNone. The last check passes the millimetre size of #4 to the inch lookup, which must not
// recognise it.
TEST(Reinforcement, NoBarSizeForOtherDiameters) {
    EXPECT_EQ(TCustomReinforcement::GetMmToBarSize(12.8), rbstNone);
    EXPECT_EQ(TCustomReinforcement::GetMmToBarSize(12.0), rbstNone);
    EXPECT_EQ(TCustomReinforcement::GetMmToBarSize(12.7 * (1 + 1e-10)), rbstNone);
    EXPECT_EQ(TCustomReinforcement::GetInToBarSize(0.51), rbstNone);
    EXPECT_EQ(TCustomReinforcement::GetInToBarSize(12.7), rbstNone);
}

// ================================================================================================
// Spacings and distances

struct LengthCase {
    std::string name;
    bool shearDistance;  // a of the shear reinforcement instead of s of the surface reinforcement
    TProductMode mode;
    double value;
    double europe, imperial, metric;
};

class ReinforcementLengths : public ::testing::TestWithParam<LengthCase> {};

// The whole-number rule affects the European reading alone. The US values come from the figure as
// entered: 80.5 mm reads 80 in Europe, but 80.5 in US metric and 80.5 / 25 = 3.22 in imperial, not
// 80 / 25 = 3.2.
TEST_P(ReinforcementLengths, WholeMillimetresInEurope) {
    const LengthCase& c = GetParam();
    Bound<TReinforcement> surface;
    Bound<TReinforcementShear> shear;
    // Two separate nodes are bound above, and the case decides which of them is written and read;
    // the other stays untouched. The final check on the stored kind has to pick its node and tag
    // by the same flag.
    auto set = [&](TProductMode m, double v) {
        c.shearDistance ? shear.In(m).Seta(v) : surface.In(m).Sets(v);
    };
    auto get = [&](TProductMode m) { return c.shearDistance ? shear.In(m).a() : surface.In(m).s(); };
    set(c.mode, c.value);
    EXPECT_DOUBLE_EQ(get(pmEurope), c.europe);
    EXPECT_DOUBLE_EQ(get(pmUSA_imperial), c.imperial);
    EXPECT_DOUBLE_EQ(get(pmUSA_metric), c.metric);
    EXPECT_EQ(KindOf(c.shearDistance ? shear.node : surface.node, c.shearDistance ? 6 : 3), pkLongInt);
}

// The two lengths use different inch factors, and the rows would expose a mix-up: 3 in for a must
// give 75, where 25.4 would give 76.2, and 6 in for s must give 152.4, where 25 would give 150.
const std::vector<LengthCase> kLengths = {
    // s: exact factor 25.4.
    {"s 150 mm", false, pmEurope, 150.0, 150, 5.905511811023622 /* 150 / 25.4 */, 150},
    {"s 6 in", false, pmUSA_imperial, 6.0, 152 /* 152.4 */, 6.0, 152.4},
    // a: round factor 25.
    {"a 3 in", true, pmUSA_imperial, 3.0, 75, 3.0, 75},
    {"a 80.5 mm half to even", true, pmEurope, 80.5, 80, 3.22 /* 80.5 / 25 */, 80.5},
};
INSTANTIATE_TEST_SUITE_P(Table, ReinforcementLengths, ::testing::ValuesIn(kLengths), CaseNamer());

// ================================================================================================
// Stored enumeration codes

TEST(ReinforcementShear, DefaultsOfAFreshNode) {
    // Nothing has been stored yet, so these are the defaults of missing properties. The two Has
    // flags default to true, unlike the count, which reads 0; data without these properties
    // therefore counts as having both.
    Bound<TReinforcementShear> r;
    const TReinforcementShear& v = r.view;
    EXPECT_EQ(v.VB(), VBI);
    EXPECT_EQ(v.TypZulage(), rtbNone);
    EXPECT_EQ(v.TypeStabHaken(), rtsStab);
    EXPECT_EQ(v.Bemessungsvorschrift(), bvCEN);
    EXPECT_TRUE(v.HasRandstab());
    EXPECT_TRUE(v.HasZulage());
    EXPECT_EQ(v.AnzahlProBolzen(), 0);
}

// The default form is zbfWinkelBuegl, the same value an unknown stored code falls back to, so a
// missing property and an unreadable one give the same answer.
TEST(ReinforcementTension, DefaultsOfAFreshNode) {
    Bound<TReinforcementTension> r;
    EXPECT_EQ(r.view.VB(), VBI);
    EXPECT_EQ(r.view.Typ(), rttNone);
    EXPECT_EQ(r.view.BuegelForm(), zbfWinkelBuegl);
    EXPECT_EQ(r.view.AnzahlProBolzen(), 0);
}

struct CodeCase {
    std::string name;
    int32_t tag;
    // Selects the kind of property the raw code is planted as. The table uses a byte for tag 18
    // and a 32-bit integer for the other tags, matching what the setters write.
    bool asByte;
    int32_t stored;
    // What the shear (tag 4, 12, 13, 15) or tension (tag 4, 5, 18) view reads, as an ordinal.
    int expected;
};

// Maps a tag to the getter that reads it. Tag 4 exists in both views, so they must agree; -1
// reports that they differ, and -2 that the tag has no getter in this switch. A new tag in the
// table needs a branch here too.
int ReadCode(const TReinforcementShear& s, const TReinforcementTension& t, int32_t tag) {
    switch (tag) {
        case 4:
            return s.VB() == t.VB() ? s.VB() : -1;
        case 5:
            return t.Typ();
        case 12:
            return s.TypZulage();
        case 13:
            return s.TypeStabHaken();
        case 15:
            return s.Bemessungsvorschrift();
        case 18:
            return t.BuegelForm();
    }
    return -2;
}

class ReinforcementStoredCodes : public ::testing::TestWithParam<CodeCase> {};

// Plants the code directly in the node, past the typed setters, so that numbers outside the
// enumeration can be tried. Both nodes receive it because tag 4 is read from both; for the other
// tags one of the copies is simply not read.
TEST_P(ReinforcementStoredCodes, UnknownReadsDefault) {
    const CodeCase& c = GetParam();
    Bound<TReinforcementShear> s;
    Bound<TReinforcementTension> t;
    for (TUniversalObject* node : {&s.node, &t.node}) {
        if (c.asByte)
            SetShortProp_Byte(node, static_cast<uint8_t>(c.stored), c.tag);
        else
            SetShortProp_LongInt(node, c.stored, c.tag);
    }
    EXPECT_EQ(ReadCode(s.view, t.view, c.tag), c.expected);
}

// An unknown code falls back to the default and is not clamped to the nearest valid one: TypZulage
// 3 reads as rtbNone, not as its neighbour rtbRegular with code 2, and VB 5 reads as VBI, not
// VBII. The row with -1 covers the lower end.
const std::vector<CodeCase> kCodes = {
    {"VB 1 is VBII", 4, false, 1, VBII},
    {"VB 5 is VBI", 4, false, 5, VBI},
    {"Typ 1 is Zulage", 5, false, 1, rttZulage},
    {"Typ 2 is None", 5, false, 2, rttNone},
    {"TypZulage 2 is Regular", 12, false, 2, rtbRegular},
    {"TypZulage 3 is None", 12, false, 3, rtbNone},
    {"TypZulage minus 1 is None", 12, false, -1, rtbNone},
    {"TypeStabHaken 1 is Haken", 13, false, 1, rtsHaken},
    {"TypeStabHaken 2 is Stab", 13, false, 2, rtsStab},
    {"Bemessungsvorschrift 1 is ETAG", 15, false, 1, bvETAG},
    {"Bemessungsvorschrift 7 is CEN", 15, false, 7, bvCEN},
    {"BuegelForm 1 is gerade", 18, true, 1, zbfGeraderBuegel},
    {"BuegelForm 2 is Winkel", 18, true, 2, zbfWinkelBuegl},
};
INSTANTIATE_TEST_SUITE_P(Table, ReinforcementStoredCodes, ::testing::ValuesIn(kCodes), CaseNamer());

// The counterpart of the reading test: values go in through the setters and are looked up raw by
// tag and kind. Reading them back through the getters alone would not notice a setter and getter
// that share a wrong tag or code.
TEST(ReinforcementShear, WritesStoredCodes) {
    Bound<TReinforcementShear> r;
    r.view.SetVB(VBII);
    r.view.SetTypZulage(rtbRegular);
    r.view.SetTypeStabHaken(rtsHaken);
    r.view.SetBemessungsvorschrift(bvETAG);
    r.view.SetHasRandstab(false);
    r.view.SetAnzahlProBolzen(3);
    int32_t v = 0;
    // The element type is deduced from the first entry, which is why only that one names
    // std::pair; the remaining braces are converted to it.
    for (auto [tag, code] : {std::pair{4, 1}, {12, 2}, {13, 1}, {15, 1}}) {
        // Ends the test at a missing tag, since v would then hold nothing that was read for it.
        ASSERT_NE(GetShortProp_LongInt(&r.node, tag, v), nullptr) << tag;
        EXPECT_EQ(v, code) << tag;
    }
    uint8_t n = 0;
    ASSERT_NE(GetShortProp_Byte(&r.node, 8, n), nullptr);
    EXPECT_EQ(n, 3);
    // The two flags are independent: clearing one leaves the other, which was never written, at
    // its default of true.
    EXPECT_FALSE(r.view.HasRandstab());
    EXPECT_TRUE(r.view.HasZulage());
}

// Tag 4 means the same here as in the shear view, while the form goes into a byte under tag 18.
// Changing either the tag or the kind would make previously stored data read as defaults.
TEST(ReinforcementTension, WritesStoredCodes) {
    Bound<TReinforcementTension> r;
    r.view.SetVB(VBII);
    r.view.SetTyp(rttZulage);
    r.view.SetBuegelForm(zbfGeraderBuegel);
    int32_t v = 0;
    ASSERT_NE(GetShortProp_LongInt(&r.node, 4, v), nullptr);
    EXPECT_EQ(v, 1);
    ASSERT_NE(GetShortProp_LongInt(&r.node, 5, v), nullptr);
    EXPECT_EQ(v, 1);
    uint8_t b = 0;
    ASSERT_NE(GetShortProp_Byte(&r.node, 18, b), nullptr);
    EXPECT_EQ(b, 1);
}

// ================================================================================================
// Derived quantities

struct ShearDerivedCase {
    std::string name;
    TReinforcementTypeShearZulage typ;
    TReinforcementTypeShear end;
    TVerbundbereich vb;
    double ds;
    double asvorh, k6, lmin1;
};

class ReinforcementShearDerived : public ::testing::TestWithParam<ShearDerivedCase> {};

// The inputs act on separate results: the type decides whether there is an area, the bond zone
// sets k6 to 1.0 or 0.7, and the end form sets the length factor. The diameter is written in
// European mode so that 12 mm is used as it stands and not as a US bar.
TEST_P(ReinforcementShearDerived, HandCalculation) {
    const ShearDerivedCase& c = GetParam();
    Bound<TReinforcementShear> r;
    r.view.SetTypZulage(c.typ);
    r.view.SetTypeStabHaken(c.end);
    r.view.SetVB(c.vb);
    r.In(pmEurope).Setds(c.ds);
    EXPECT_DOUBLE_EQ(r.view.Asvorh(), c.asvorh);
    EXPECT_EQ(r.view.Get_k6(), c.k6);
    EXPECT_EQ(r.view.Get_k7(), 1.0);
    EXPECT_DOUBLE_EQ(r.view.Get_Lmin1(), c.lmin1);
}

// The last row shows that only the area depends on the type: with rtbNone it is 0, yet the minimum
// length is still 10 × 12 = 120 and k6 still 1.0.
const std::vector<ShearDerivedCase> kShearDerived = {
    // As = pi / 4 × 12² = 113.097; lmin = 4 ds (hook) or 10 ds (bar)
    {"bars 12 mm with hook, good bond", rtbZulage, rtsHaken, VBI, 12.0, 113.09733552923255, 1.0, 48.0},
    {"regular 12 mm straight, moderate bond", rtbRegular, rtsStab, VBII, 12.0, 113.09733552923255, 0.7,
     120.0},
    {"none has no area", rtbNone, rtsStab, VBI, 12.0, 0.0, 1.0, 120.0},
};
INSTANTIATE_TEST_SUITE_P(Table, ReinforcementShearDerived, ::testing::ValuesIn(kShearDerived), CaseNamer());

struct TensionDerivedCase {
    std::string name;
    TReinforcementTypeTension typ;
    TZugBuegelForm form;
    TVerbundbereich vb;
    uint8_t anzahl;
    double ds;
    double asvorh, k6, alpha_a, minl1;
};

class ReinforcementTensionDerived : public ::testing::TestWithParam<TensionDerivedCase> {};

// The form of the stirrup sets alpha_a, 1.0 for straight and 0.7 for angled, and the bond zone
// sets k6. The minimum length is four diameters in the tabled cases: 4 × 10 = 40, 4 × 8 = 32 and 4
// × 12 = 48.
TEST_P(ReinforcementTensionDerived, HandCalculation) {
    const TensionDerivedCase& c = GetParam();
    Bound<TReinforcementTension> r;
    r.view.SetTyp(c.typ);
    r.view.SetBuegelForm(c.form);
    r.view.SetVB(c.vb);
    r.view.SetAnzahlProBolzen(c.anzahl);
    r.In(pmEurope).Setds(c.ds);
    EXPECT_DOUBLE_EQ(r.view.Asvorh(), c.asvorh);
    EXPECT_EQ(r.view.Get_k6(), c.k6);
    EXPECT_EQ(r.view.Get_k7(), 1.0);
    EXPECT_EQ(r.view.Get_alpha_a(), c.alpha_a);
    EXPECT_DOUBLE_EQ(r.view.Get_minl1(), c.minl1);
}

// For the first row, 2 stirrups × 2 legs × 78.54 gives 314.16. In the last row the count and
// diameter are the same, but type rttNone makes the area 0 and leaves the factors and the length
// as they were.
const std::vector<TensionDerivedCase> kTensionDerived = {
    // As = n × 2 legs × pi / 4 × ds²
    {"2 stirrups 10 mm straight", rttZulage, zbfGeraderBuegel, VBI, 2, 10.0, 314.1592653589793, 1.0, 1.0,
     40.0},
    {"1 stirrup 8 mm angled, moderate bond", rttZulage, zbfWinkelBuegl, VBII, 1, 8.0, 100.53096491487338, 0.7,
     0.7, 32.0},
    {"3 stirrups 12 mm", rttZulage, zbfGeraderBuegel, VBI, 3, 12.0, 678.5840131753953, 1.0, 1.0, 48.0},
    {"no stirrups", rttNone, zbfGeraderBuegel, VBI, 2, 10.0, 0.0, 1.0, 1.0, 40.0},
};
INSTANTIATE_TEST_SUITE_P(Table, ReinforcementTensionDerived, ::testing::ValuesIn(kTensionDerived),
                         CaseNamer());

TEST(Reinforcement, BondZoneTexts) {
    IdTexts texts;
    // The provider is handed over as a pointer to a local object, so it has to be taken back
    // before the test ends. The expected strings show the id that was asked for: 1117 for VBI and
    // 1118 for VBII.
    SetTextProvider(&texts);
    Bound<TReinforcementShear> shear;
    Bound<TReinforcementTension> tension;
    EXPECT_EQ(shear.view.VerbundbereichAsString(), "text 1117");
    EXPECT_EQ(tension.view.VerbundbereichAsString(), "text 1117");
    shear.view.SetVB(VBII);
    tension.view.SetVB(VBII);
    EXPECT_EQ(shear.view.VerbundbereichAsString(), "text 1118");
    EXPECT_EQ(tension.view.VerbundbereichAsString(), "text 1118");
    // Drops the pointer to the local provider and at the same time sets up the last check: without
    // a provider the text is empty.
    SetTextProvider(nullptr);
    EXPECT_EQ(shear.view.VerbundbereichAsString(), "");
}

// ================================================================================================
// Class of the surface reinforcement

struct BewehrungsTypCase {
    std::string name;
    bool vorhanden;
    double ds, s;
    TBewehrungsTyp expected;
};

class ReinforcementBewehrungsTyp : public ::testing::TestWithParam<BewehrungsTypCase> {};

// The class depends on three inputs, so presence, diameter and spacing are all set before it is
// asked for. They are written in European mode, which keeps diameter and spacing in millimetres as
// tabled.
TEST_P(ReinforcementBewehrungsTyp, EuropeanClass) {
    const BewehrungsTypCase& c = GetParam();
    Bound<TReinforcement> r;
    r.In(pmEurope).SetVorhanden(c.vorhanden);
    r.view.Setds(c.ds);
    r.view.Sets(c.s);
    EXPECT_EQ(r.view.GetBewehrungsTypEU(), c.expected);
}

// Absence outranks the dimensions: 12 at 90 is dense when present but btKeine when not. Among the
// present rows the limit lies between 99, which is dense, and 100, which is normal; that holds for
// 8 mm bars as well as for 10 mm.
const std::vector<BewehrungsTypCase> kBewehrungsTyp = {
    {"absent", false, 12, 90, btKeine},
    {"preset normal 8 at 200", true, 8, 200, btNormal},
    {"preset dense 12 at 90", true, 12, 90, btDicht},
    {"12 at 120", true, 12, 120, btNormal},
    {"10 at 100", true, 10, 100, btNormal},
    {"8 at 150", true, 8, 150, btNormal},
    {"8 at 99", true, 8, 99, btDicht},
    // Thin bars at 100 <= s < 150: no reduction, so normal.
    {"8 at 120 thin bars", true, 8, 120, btNormal},
    {"8 at 100 thin bars", true, 8, 100, btNormal},
    {"9 at 149 thin bars", true, 9, 149, btNormal},
};
INSTANTIATE_TEST_SUITE_P(Table, ReinforcementBewehrungsTyp, ::testing::ValuesIn(kBewehrungsTyp), CaseNamer());

}  // namespace

}  // namespace reinforcement_test
