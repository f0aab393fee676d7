// The concrete member of a position: geometry values in the three product modes, the concrete
// grade codes of each mode and the concrete properties derived from grade and density.

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "Geometry.h"
#include "Material.h"
#include "ModelTestSupport.h"
#include "PropertyObject.h"
#include "ShortPropAccess.h"
#include "TextProvider.h"
#include "UniversalObject.h"

namespace geometry_material_test {

namespace {

// Pins how the geometry and the concrete of a position are stored and read in the Europe, US
// imperial and US metric modes. Tests choose a mode with In(), write through the typed view, then
// read back in other modes or look at the raw tags of the node underneath. A value kept per mode
// has its Europe tag, with the imperial copy 100 above it and the metric copy 200 above it. The
// derived strengths, moduli and lambda are compared with hand calculations, and the tables run one
// test body per row.
int32_t StoredInt(const TUniversalObject& node, int32_t tag) {
    int32_t v = 0;
    // The null check makes an absent tag fail even where the expected value is 0, as with the US
    // code of a standard grade. Without it the initial 0 could pass for a stored one.
    EXPECT_NE(GetShortProp_LongInt(&node, tag, v), nullptr) << "tag " << tag;
    return v;
}

double StoredDouble(const TUniversalObject& node, int32_t tag) {
    double v = 0;
    // As in StoredInt, a tag that was never written must not pass for the stored 0.0 that some
    // density rows expect.
    EXPECT_NE(GetShortProp_Double(&node, tag, v), nullptr) << "tag " << tag;
    return v;
}

// Registers the id-answering texts for one scope. The member is built before the constructor body
// takes its address and is destroyed after the destructor body has cleared the pointer, so the
// registered provider is alive for as long as it can be reached.
class BoundTexts {
  public:
    BoundTexts() { SetTextProvider(&texts_); }
    ~BoundTexts() { SetTextProvider(nullptr); }

  private:
    IdTexts texts_;
};

// ================================================================================================
// TGeometry

TEST(Geometry, FreshNodeReadsZeroFalseAndCeiling) {
    // Nothing is written to this node, so the values below come from the getters' defaults for
    // absent tags.
    Bound<TGeometry> g;
    for (TProductMode mode : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        const TGeometry& v = g.In(mode);
        EXPECT_EQ(v.C1_1Schiene(), 0.0);
        EXPECT_EQ(v.C1_2Schiene(), 0.0);
        EXPECT_EQ(v.C2_1Schiene(), 0.0);
        EXPECT_EQ(v.C2_2Schiene(), 0.0);
        EXPECT_EQ(v.Betondicke(), 0.0);
        EXPECT_EQ(v.Anbauteildicke(), 0.0);
        EXPECT_EQ(v.Abstand(), 0.0);
        EXPECT_EQ(v.Abstandsmontage_Alpham(), 0.0);
        EXPECT_EQ(v.Betondeckung(), 0.0);
        EXPECT_FALSE(v.HasC1_1() || v.HasC1_2() || v.HasC2_1() || v.HasC2_2() || v.Abstandsmontage());
        EXPECT_EQ(v.ChannelPosition(), cpDecke);
        EXPECT_FALSE(v.IsKonsole());
    }
    // Null means that the node still has no property list, so a getter that stored its default
    // while reading would fail here.
    EXPECT_EQ(g.node.ShortProps(), nullptr);  // reading wrote nothing
}

// One length written in one mode and expected in all three. The setter and getter are member
// pointers, so one test body serves every length property.
struct LengthCase {
    std::string name;
    void (TGeometry::*set)(double);
    double (TGeometry::*get)() const;
    // The Europe tag; the test derives the other two from it, so tag 9 also stands for 109 and
    // 209.
    int32_t tag;
    TProductMode mode;
    // In the unit of the writing mode: inches for US imperial, millimetres for Europe and US
    // metric.
    double value;
    double europe, imperial, metric;
    // Only the Europe tag differs in kind: pkLongInt where the property keeps whole millimetres,
    // pkDouble where it can keep fractions. Both US tags are expected as doubles.
    TPropertyKind europeKind;
};

class GeometryLengths : public ::testing::TestWithParam<LengthCase> {};

TEST_P(GeometryLengths, ConvertAndReadInEveryMode) {
    const LengthCase& c = GetParam();
    Bound<TGeometry> g;
    (g.In(c.mode).*c.set)(c.value);
    // One write has to fill all three tags, because the reads below only switch the mode and set
    // nothing again.
    EXPECT_DOUBLE_EQ((g.In(pmEurope).*c.get)(), c.europe);
    EXPECT_DOUBLE_EQ((g.In(pmUSA_imperial).*c.get)(), c.imperial);
    EXPECT_DOUBLE_EQ((g.In(pmUSA_metric).*c.get)(), c.metric);
    EXPECT_EQ(KindOf(g.node, c.tag), c.europeKind);
    // Checking the kind as well as the value matters, since a whole number such as 250 would read
    // the same from an integer tag.
    EXPECT_EQ(KindOf(g.node, 100 + c.tag), pkDouble);
    EXPECT_EQ(KindOf(g.node, 200 + c.tag), pkDouble);
}

using G = TGeometry;
const std::vector<LengthCase> kLengths = {
    // Whole-millimetre Europe tag, exact factor: Europe = nearbyint(mm), imperial = mm / 25.4.
    {"C1_1 100.5 mm in Europe, half to even down", &G::SetC1_1Schiene, &G::C1_1Schiene, 1, pmEurope, 100.5,
     100, 3.956692913385827 /* 100.5 / 25.4 */, 100.5, pkLongInt},
    {"C1_2 101.5 mm in Europe, half to even up", &G::SetC1_2Schiene, &G::C1_2Schiene, 2, pmEurope, 101.5, 102,
     3.9960629921259843 /* 101.5 / 25.4 */, 101.5, pkLongInt},
    {"C2_1 6 in in US imperial", &G::SetC2_1Schiene, &G::C2_1Schiene, 3, pmUSA_imperial, 6.0,
     152 /* 6 * 25.4 = 152.4 */, 6.0, 152.4, pkLongInt},
    {"C2_2 250 mm in US metric", &G::SetC2_2Schiene, &G::C2_2Schiene, 4, pmUSA_metric, 250.0, 250,
     9.84251968503937 /* 250 / 25.4 */, 250.0, pkLongInt},
    {"Betondicke 10 in", &G::SetBetondicke, &G::Betondicke, 9, pmUSA_imperial, 10.0, 254 /* 10 * 25.4 */,
     10.0, 254.0, pkLongInt},
    {"Betondeckung 25 mm in Europe", &G::SetBetondeckung, &G::Betondeckung, 15, pmEurope, 25.0, 25,
     0.984251968503937 /* 25 / 25.4 */, 25.0, pkLongInt},
    // Fixture thickness: Doubles; from imperial input both metric tags are whole millimetres.
    {"Anbauteildicke 0.4 in rounds both metric tags", &G::SetAnbauteildicke, &G::Anbauteildicke, 11,
     pmUSA_imperial, 0.4, 10 /* 0.4 * 25.4 = 10.16 */, 0.4, 10, pkDouble},
    {"Anbauteildicke 10.5 mm in Europe stays exact", &G::SetAnbauteildicke, &G::Anbauteildicke, 11, pmEurope,
     10.5, 10.5, 0.4133858267716536 /* 10.5 / 25.4 */, 10.5, pkDouble},
    {"Anbauteildicke 12.3 mm in US metric stays exact", &G::SetAnbauteildicke, &G::Anbauteildicke, 11,
     pmUSA_metric, 12.3, 12.3, 0.48425196850393704 /* 12.3 / 25.4 */, 12.3, pkDouble},
    // Stand-off distance: Doubles, round factor 25.
    {"Abstand 2 in, round factor", &G::SetAbstand, &G::Abstand, 12, pmUSA_imperial, 2.0, 50 /* 2 * 25 */, 2.0,
     50.0, pkDouble},
    {"Abstand 100 mm in US metric", &G::SetAbstand, &G::Abstand, 12, pmUSA_metric, 100.0, 100.0,
     4.0 /* 100 / 25 */, 100.0, pkDouble},
    {"Abstand 12.5 mm in Europe stays unrounded", &G::SetAbstand, &G::Abstand, 12, pmEurope, 12.5, 12.5,
     0.5 /* 12.5 / 25 */, 12.5, pkDouble},
};
// GoogleTest does not accept spaces, slashes or points in a parameter name, so these readable case
// names pass through CaseNamer. The same holds for the other tables here.
INSTANTIATE_TEST_SUITE_P(Table, GeometryLengths, ::testing::ValuesIn(kLengths), CaseNamer());

// Covers values without a unit to convert. They are written while US imperial is selected and must
// read the same from every mode.
TEST(Geometry, OneTagValuesReadAlikeInEveryMode) {
    Bound<TGeometry> g;
    g.In(pmUSA_imperial).SetAbstandsmontage_Alpham(0.8);
    g.view.SetHasC2_1(true);
    g.view.SetAbstandsmontage(true);
    g.view.SetChannelPosition(cpRippeUnten);
    for (TProductMode mode : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        EXPECT_EQ(g.In(mode).Abstandsmontage_Alpham(), 0.8);
        EXPECT_TRUE(g.view.HasC2_1());
        EXPECT_FALSE(g.view.HasC2_2());
        EXPECT_TRUE(g.view.Abstandsmontage());
        EXPECT_EQ(g.view.ChannelPosition(), cpRippeUnten);
    }
    // A per-mode value would have left an imperial copy in the hundreds. Finding nothing at 113
    // shows that the write in US imperial mode made none.
    EXPECT_EQ(KindOf(g.node, 113), std::nullopt);
    EXPECT_EQ(KindOf(g.node, 7), pkBoolean);
    // The channel position is stored as its numeric code, here 3 for cpRippeUnten, which is the
    // same code the read table below expects.
    EXPECT_EQ(StoredInt(g.node, 16), 3);
}

struct ChannelPositionCase {
    std::string name;
    int32_t stored;
    TChannelPosition expected;
    bool konsole;
};

class GeometryChannelPosition : public ::testing::TestWithParam<ChannelPositionCase> {};

TEST_P(GeometryChannelPosition, StoredCodeAndBracket) {
    const ChannelPositionCase& c = GetParam();
    Bound<TGeometry> g;
    // The code goes straight into the tag, past the typed setter, so that values outside the
    // enumeration such as 8 and -1 can be tried too.
    SetShortProp_LongInt(&g.node, c.stored, TGeometry::kTagChannelPosition);
    EXPECT_EQ(g.view.ChannelPosition(), c.expected);
    EXPECT_EQ(g.view.IsKonsole(), c.konsole);
}

// Codes 0 to 4 are plain positions and 5 to 7 are brackets, for which IsKonsole is true. A code
// outside 0 to 7 falls back to cpDecke and is not clamped: 8 gives cpDecke and not the
// neighbouring cpGeneralBracket.
const std::vector<ChannelPositionCase> kChannelPositions = {
    {"Decke", 0, cpDecke, false},
    {"Wand", 1, cpWand, false},
    {"Boden", 2, cpBoden, false},
    {"RippeUnten", 3, cpRippeUnten, false},
    {"RippeSeitlich", 4, cpRippeSeitlich, false},
    {"TopOfSlabBracket", 5, cpTopOfSlabBracket, true},
    {"FrontFaceBracket", 6, cpFrontFaceBracket, true},
    {"GeneralBracket", 7, cpGeneralBracket, true},
    {"8 reads Decke", 8, cpDecke, false},
    {"minus 1 reads Decke", -1, cpDecke, false},
};
INSTANTIATE_TEST_SUITE_P(Table, GeometryChannelPosition, ::testing::ValuesIn(kChannelPositions), CaseNamer());

// ================================================================================================
// TMaterial: stored values

TEST(Material, FreshNodeDefaultsPerMode) {
    Bound<TMaterial> m;
    // The Europe defaults are checked before a US mode is chosen, because the view reads in
    // whichever mode In() selected last.
    const TMaterial& eu = m.In(pmEurope);
    EXPECT_EQ(eu.Betonguete(), bgC12_15);
    EXPECT_TRUE(eu.Gerissen());
    EXPECT_EQ(eu.Rohdichte(), 1600.0);
    EXPECT_FALSE(eu.UseGammaCRed());
    for (TProductMode us : {pmUSA_imperial, pmUSA_metric}) {
        // An absent grade gives the lowest normal-weight grade of the family, C12/15 in Europe and
        // 2500 psi in the US. The default density differs as well, 1600 against 0.
        EXPECT_EQ(m.In(us).Betonguete(), bgPsi2500);
        EXPECT_EQ(m.view.Rohdichte(), 0.0);
        EXPECT_TRUE(m.view.Gerissen());
    }
    EXPECT_EQ(m.node.ShortProps(), nullptr);
}

// Cracked state and the reduced gamma flag do not depend on the mode, so a value set in US metric
// must show in Europe and leave no copy at tag 102.
TEST(Material, FlagsAreOneTag) {
    Bound<TMaterial> m;
    m.In(pmUSA_metric).SetGerissen(false);
    m.view.SetUseGammaCRed(true);
    EXPECT_FALSE(m.In(pmEurope).Gerissen());
    EXPECT_TRUE(m.view.UseGammaCRed());
    EXPECT_EQ(KindOf(m.node, 2), pkBoolean);
    EXPECT_EQ(KindOf(m.node, 102), std::nullopt);
}

// A grade written in one mode, the codes it must leave in the tags, and what each family then
// reads. Europe and the US have separate grade lists, so a write also has to choose a counterpart
// for the other family.
struct GradeWriteCase {
    std::string name;
    TProductMode mode;
    TBetonGuete grade;
    int32_t storedEurope;  // tag 1
    int32_t storedUs;      // tags 101 and 201
    TBetonGuete readEurope;
    TBetonGuete readUs;  // in both US modes
};

class MaterialGradeWrite : public ::testing::TestWithParam<GradeWriteCase> {};

TEST_P(MaterialGradeWrite, StoresCodesAndReadsInEveryMode) {
    const GradeWriteCase& c = GetParam();
    Bound<TMaterial> m;
    // Stale values of another kind of concrete must not survive the write.
    SetShortProp_LongInt(&m.node, 27, 1);
    SetShortProp_LongInt(&m.node, 61, 101);
    SetShortProp_LongInt(&m.node, 7, 201);
    m.In(c.mode).SetBetonguete(c.grade);
    EXPECT_EQ(StoredInt(m.node, 1), c.storedEurope);
    EXPECT_EQ(StoredInt(m.node, 101), c.storedUs);
    EXPECT_EQ(StoredInt(m.node, 201), c.storedUs);
    // Reading back through the typed getter checks that the stored codes decode to the intended
    // grades, which the raw comparison above cannot show.
    EXPECT_EQ(m.In(pmEurope).Betonguete(), c.readEurope);
    EXPECT_EQ(m.In(pmUSA_imperial).Betonguete(), c.readUs);
    EXPECT_EQ(m.In(pmUSA_metric).Betonguete(), c.readUs);
}

// The exact grade survives only within the family it was written in; the other family keeps just
// the kind, normal or lightweight. Psi4000 written in US imperial stores code 3 in 101 and 201,
// while tag 1 gets 4, which Europe reads as C30/37. Lightweight US codes start at 50, so LPsi8500,
// the last of its thirteen, is 50 + 12 = 62.
const std::vector<GradeWriteCase> kGradeWrites = {
    // Europe stores the ordinal; the US tags get the standard grade of the same kind (0 / 50).
    {"C50/60 in Europe", pmEurope, bgC50_60, 8, 0, bgC50_60, bgPsi2500},
    {"Cube40 in Europe", pmEurope, bgCube40, 15, 0, bgCube40, bgPsi2500},
    {"LC30/33 in Europe stays lightweight in the US", pmEurope, bgLC30_33, 20, 50, bgLC30_33, bgLPsi2500},
    {"LC80/88 in Europe", pmEurope, bgLC80_88, 28, 50, bgLC80_88, bgLPsi2500},
    // The US modes share codes 0..12 / 50..62; Europe gets C30/37 (4) or LC12/13 (16).
    {"Psi4000 in US imperial reads C30/37 in Europe", pmUSA_imperial, bgPsi4000, 4, 3, bgC30_37, bgPsi4000},
    {"Psi2500 in US metric", pmUSA_metric, bgPsi2500, 4, 0, bgC30_37, bgPsi2500},
    {"LPsi8500 in US metric", pmUSA_metric, bgLPsi8500, 16, 62, bgLC12_13, bgLPsi8500},
    {"LPsi3000 in US imperial", pmUSA_imperial, bgLPsi3000, 16, 51, bgLC12_13, bgLPsi3000},
    // A grade of the other family is stored as this family's standard grade of its kind.
    {"Psi6000 written in Europe", pmEurope, bgPsi6000, 4, 0, bgC30_37, bgPsi2500},
    {"LPsi3000 written in Europe", pmEurope, bgLPsi3000, 16, 50, bgLC12_13, bgLPsi2500},
    {"TWK94 written in Europe", pmEurope, bgC30_37_TWK94, 4, 0, bgC30_37, bgPsi2500},
    {"C40/50 written in US imperial", pmUSA_imperial, bgC40_50, 4, 0, bgC30_37, bgPsi2500},
    {"LC25/28 written in US metric", pmUSA_metric, bgLC25_28, 16, 50, bgLC12_13, bgLPsi2500},
    {"TWK94 written in US imperial", pmUSA_imperial, bgC30_37_TWK94, 4, 0, bgC30_37, bgPsi2500},
};
INSTANTIATE_TEST_SUITE_P(Table, MaterialGradeWrite, ::testing::ValuesIn(kGradeWrites), CaseNamer());

// Looks at decoding alone, with one raw code in one tag, so it also covers codes that the setter
// does not produce.
struct GradeReadCase {
    std::string name;
    TProductMode mode;
    std::optional<int32_t> stored;  // in the mode's tag; nullopt: absent
    TBetonGuete expected;
};

class MaterialGradeRead : public ::testing::TestWithParam<GradeReadCase> {};

TEST_P(MaterialGradeRead, StoredCode) {
    const GradeReadCase& c = GetParam();
    Bound<TMaterial> m;
    // The grade tag is 1, 101 or 201 by mode. Only that one is written, so the getter has to find
    // its value without help from the other two.
    const int32_t tag = c.mode == pmEurope ? 1 : c.mode == pmUSA_imperial ? 101 : 201;
    // An empty optional leaves the tag absent, which is a different case from a stored 0.
    if (c.stored) SetShortProp_LongInt(&m.node, *c.stored, tag);
    EXPECT_EQ(m.In(c.mode).Betonguete(), c.expected);
}

// In Europe an absent tag and an unknown code give different grades: absent reads C12/15, while
// 29, 45 and -1 read C30/37. In the US modes both give Psi2500. The rows at 12, 13, 49, 50, 62 and
// 63 sit on the edges of the two valid US ranges.
const std::vector<GradeReadCase> kGradeReads = {
    {"Europe absent", pmEurope, std::nullopt, bgC12_15},
    {"Europe 0", pmEurope, 0, bgC12_15},
    {"Europe 28", pmEurope, 28, bgLC80_88},
    {"Europe 29 unknown", pmEurope, 29, bgC30_37},
    {"Europe 45 a psi ordinal", pmEurope, 45, bgC30_37},
    {"Europe minus 1", pmEurope, -1, bgC30_37},
    {"Imperial absent", pmUSA_imperial, std::nullopt, bgPsi2500},
    {"Imperial 12", pmUSA_imperial, 12, bgPsi8500},
    {"Imperial 13 unknown", pmUSA_imperial, 13, bgPsi2500},
    {"Imperial 49 unknown", pmUSA_imperial, 49, bgPsi2500},
    {"Imperial 50", pmUSA_imperial, 50, bgLPsi2500},
    {"Imperial 62", pmUSA_imperial, 62, bgLPsi8500},
    {"Imperial 63 unknown", pmUSA_imperial, 63, bgPsi2500},
    {"Metric absent", pmUSA_metric, std::nullopt, bgPsi2500},
    {"Metric 5", pmUSA_metric, 5, bgPsi5000},
};
INSTANTIATE_TEST_SUITE_P(Table, MaterialGradeRead, ::testing::ValuesIn(kGradeReads), CaseNamer());

struct DensityWriteCase {
    std::string name;
    TProductMode mode;
    double value;
    double europe, imperial, metric;  // tags 3, 103, 203
};

class MaterialDensityWrite : public ::testing::TestWithParam<DensityWriteCase> {};

// Density is not converted between modes as lengths are. Writing it in one mode puts the other two
// tags back to their defaults.
TEST_P(MaterialDensityWrite, NotConvertedOthersReset) {
    const DensityWriteCase& c = GetParam();
    Bound<TMaterial> m;
    // 999 is neither a default nor a value in the table, so a tag that the setter leaves untouched
    // stands out.
    for (int32_t tag : {3, 103, 203}) SetShortProp_Double(&m.node, 999.0, tag);
    m.In(c.mode).SetRohdichte(c.value);
    EXPECT_EQ(m.view.Rohdichte(), c.value);
    EXPECT_EQ(StoredDouble(m.node, 3), c.europe);
    EXPECT_EQ(StoredDouble(m.node, 103), c.imperial);
    EXPECT_EQ(StoredDouble(m.node, 203), c.metric);
}

// The reset values are 1600 for Europe and 0 for both US tags. Writing 110 in US imperial
// therefore leaves 1600, 110 and 0 in tags 3, 103 and 203.
const std::vector<DensityWriteCase> kDensityWrites = {
    {"Europe 1800", pmEurope, 1800.0, 1800.0, 0.0, 0.0},
    {"US imperial 110", pmUSA_imperial, 110.0, 1600.0, 110.0, 0.0},
    {"US metric 1700", pmUSA_metric, 1700.0, 1600.0, 0.0, 1700.0},
};
INSTANTIATE_TEST_SUITE_P(Table, MaterialDensityWrite, ::testing::ValuesIn(kDensityWrites), CaseNamer());

// ================================================================================================
// TMaterial: derived values

// A material node with a grade written in its own mode and, for lightweight grades, a density.
struct Concrete {
    Bound<TMaterial> m;
    // The grade is written through In(), which also selects the mode. The density then goes
    // through the view in that same mode, and so do the later reads through operator*.
    Concrete(TProductMode mode, TBetonGuete grade, double rohdichte = 1600.0) {
        m.In(mode).SetBetonguete(grade);
        m.view.SetRohdichte(rohdichte);
    }
    const TMaterial& operator*() const { return m.view; }
};

struct FckCase {
    std::string name;
    TProductMode mode;
    TBetonGuete grade;
    // In N/mm² for Europe and US metric, in psi for US imperial.
    double fck_cube;
};

class MaterialFckCube : public ::testing::TestWithParam<FckCase> {};

TEST_P(MaterialFckCube, ByGradeAndMode) {
    const FckCase& c = GetParam();
    Concrete k(c.mode, c.grade);
    EXPECT_DOUBLE_EQ((*k).Getfck_cube(), c.fck_cube);
}

// Europe: the cube strength of the class name (EN 1992-1-1 Table 3.1), capped at 60 / 55 N/mm².
const std::vector<FckCase> kFck = {
    {"C12/15", pmEurope, bgC12_15, 15},
    {"C30/37", pmEurope, bgC30_37, 37},
    {"C45/55", pmEurope, bgC45_55, 55},
    {"C50/60", pmEurope, bgC50_60, 60},
    {"C70/85 capped", pmEurope, bgC70_85, 60},
    {"Cube35", pmEurope, bgCube35, 35},
    {"LC12/13", pmEurope, bgLC12_13, 13},
    {"LC45/50", pmEurope, bgLC45_50, 50},
    {"LC60/66 capped", pmEurope, bgLC60_66, 55},
    {"Psi4000 in US imperial", pmUSA_imperial, bgPsi4000, 4000},
    {"LPsi3500 in US imperial", pmUSA_imperial, bgLPsi3500, 3500},
    {"Psi4000 in US metric", pmUSA_metric, bgPsi4000, 27.579029078058156 /* 4000 * 4.4482216 / 645.16 */},
    {"Psi2500 in US metric", pmUSA_metric, bgPsi2500, 17.23689317378635 /* 2500 * 4.4482216 / 645.16 */},
};
// The caps act on the class value: C70/85 gives 60 and not 85, LC60/66 gives 55 and not 66. US
// grades are not capped and take the number in their name, which US metric converts from psi, so
// 4000 becomes about 27.58 N/mm².
INSTANTIATE_TEST_SUITE_P(Table, MaterialFckCube, ::testing::ValuesIn(kFck), CaseNamer());

// The density matters only for the European lightweight rows, where it scales the tensile
// strength. The bond values then follow from that strength.
struct TensileCase {
    std::string name;
    TProductMode mode;
    TBetonGuete grade;
    double rohdichte;
    double fctk, fbk, fbd0;
};

class MaterialTensileAndBond : public ::testing::TestWithParam<TensileCase> {};

TEST_P(MaterialTensileAndBond, HandCalculation) {
    const TensileCase& c = GetParam();
    Concrete k(c.mode, c.grade, c.rohdichte);
    EXPECT_DOUBLE_EQ((*k).Getfctk0_5(), c.fctk);
    EXPECT_DOUBLE_EQ((*k).Getfbk(), c.fbk);
    EXPECT_DOUBLE_EQ((*k).Getfbd0(), c.fbd0);
}

// fbk = 2.25 fctk0.05, fbd0 = fbk / 1.5; fctk0.05 of EN 1992-1-1 Table 3.1, lightweight classes
// times eta1 = 0.4 + 0.6 rho / 2200 (11.3.2).
const std::vector<TensileCase> kTensile = {
    {"C30/37", pmEurope, bgC30_37, 1600, 2.0, 4.5, 3.0},
    {"C55/67", pmEurope, bgC55_67, 1600, 3.0, 6.75, 4.5},
    {"C90/105", pmEurope, bgC90_105, 1600, 3.1, 6.975 /* 2.25 * 3.1 */, 4.65},
    {"Cube35", pmEurope, bgCube35, 1600, 1.9, 4.275, 2.85},
    // eta1 = 0.4 + 0.6 * 1600 / 2200 = 0.83636..., fctk = 0.83636 * 1.5
    {"LC20/22 at 1600", pmEurope, bgLC20_22, 1600, 1.2545454545454546, 2.8227272727272728,
     1.8818181818181818},
    // eta1 = 0.4 + 0.6 * 2200 / 2200 = 1
    {"LC80/88 at 2200", pmEurope, bgLC80_88, 2200, 3.1, 6.975, 4.65},
    {"Psi4000 in US imperial", pmUSA_imperial, bgPsi4000, 0, 2.0, 4.5, 3.0},
    {"LPsi4000 in US imperial", pmUSA_imperial, bgLPsi4000, 0, 1.1, 2.475, 1.65},
};
INSTANTIATE_TEST_SUITE_P(Table, MaterialTensileAndBond, ::testing::ValuesIn(kTensile), CaseNamer());

struct ModulusCase {
    std::string name;
    TProductMode mode;
    TBetonGuete grade;
    double rohdichte;
    double eBeton;
};

class MaterialModulus : public ::testing::TestWithParam<ModulusCase> {};

TEST_P(MaterialModulus, HandCalculation) {
    const ModulusCase& c = GetParam();
    Concrete k(c.mode, c.grade, c.rohdichte);
    // The tolerance is relative, one part in 10^9, because the expected moduli run from about
    // 15868 N/mm² to 3.6 million psi and one absolute limit would not suit both.
    EXPECT_NEAR((*k).getEBeton(), c.eBeton, 1e-9 * c.eBeton);
}

// The density factor is squared, unlike the linear one for tensile strength: at 1600 it is
// 0.52893, and at 2200 it is 1, which leaves LC80/88 at its full 42000. The US metric result is in
// N/mm² although the root formula needs psi, so the strength is converted to psi and the modulus
// back again.
const std::vector<ModulusCase> kModulus = {
    // Ecm of EN 1992-1-1 Table 3.1.
    {"C12/15", pmEurope, bgC12_15, 1600, 27000},
    {"C30/37", pmEurope, bgC30_37, 1600, 33000},
    {"C90/105", pmEurope, bgC90_105, 1600, 44000},
    {"Cube40", pmEurope, bgCube40, 1600, 35000},
    // etaE = (1600 / 2200)^2 = 0.52893, Ecm = 0.52893 * 30000
    {"LC20/22 at 1600", pmEurope, bgLC20_22, 1600, 15867.768595041323},
    {"LC80/88 at 2200", pmEurope, bgLC80_88, 2200, 42000},
    // 57000 * sqrt(4000) psi; lightweight 48450 * sqrt(4000)
    {"Psi4000 in US imperial", pmUSA_imperial, bgPsi4000, 0, 3604996.5325919525},
    {"LPsi4000 in US imperial", pmUSA_imperial, bgLPsi4000, 0, 3064247.0527031594},
    // f'c = 4000 * 4.4482216 / 645.16 N/mm²; back to psi * 0.224808943871 * 645.16 (3999.99993),
    // E = 57000 * sqrt(that) * 4.4482216 / 645.16
    {"Psi4000 in US metric", pmUSA_metric, bgPsi4000, 0, 24855.576049665182},
};
INSTANTIATE_TEST_SUITE_P(Table, MaterialModulus, ::testing::ValuesIn(kModulus), CaseNamer());

TEST(Material, SteelModulusPerMode) {
    Bound<TMaterial> m;
    // Both metric modes give N/mm² and need no conversion, so they are compared exactly; the psi
    // value is the result of a product and gets a tolerance.
    EXPECT_EQ(m.In(pmEurope).GetEStahl(), 210000.0);
    EXPECT_EQ(m.In(pmUSA_metric).GetEStahl(), 210000.0);
    // 210000 * 0.224808943871 * 645.16 psi
    EXPECT_NEAR(m.In(pmUSA_imperial).GetEStahl(), 30457925.027841013, 1e-6);
}

// Lambda is the reduction factor for lightweight concrete and is 1 for normal weight.
// densityInRange is checked apart from it, since lambda has a usable value even for a density
// outside the range.
struct LambdaCase {
    std::string name;
    TProductMode mode;
    TBetonGuete grade;
    double rohdichte;
    double lambda;
    bool densityInRange;
};

class MaterialLambda : public ::testing::TestWithParam<LambdaCase> {};

TEST_P(MaterialLambda, NeverZeroOrNegative) {
    const LambdaCase& c = GetParam();
    Concrete k(c.mode, c.grade, c.rohdichte);
    EXPECT_NEAR((*k).Lambda(), c.lambda, 1e-12);
    // This bound holds for every row whatever its expected value, so a table entry of 0 or less
    // could not slip through.
    EXPECT_GT((*k).Lambda(), 0.0);
    EXPECT_EQ((*k).IsDensityInRange(), c.densityInRange);
}

// Europe lightweight: min(0.85, rho / 1200 - 5/6), held at TMaterial::kMinLambda (0.01) where the
// formula gives no positive factor (rho <= 1012); the US modes take 0.85.
const std::vector<LambdaCase> kLambda = {
    {"C30/37 normal weight", pmEurope, bgC30_37, 1600, 1.0, true},
    {"Psi4000 normal weight", pmUSA_imperial, bgPsi4000, 0, 1.0, true},
    {"LC20/22 at 2200 capped", pmEurope, bgLC20_22, 2200, 0.85, true},  // 2200 / 1200 - 5/6 = 1.0
    {"LC20/22 at 2020 reaches cap", pmEurope, bgLC20_22, 2020, 0.85, true},
    {"LC20/22 at 1600", pmEurope, bgLC20_22, 1600, 0.5, true},  // 1.3333 - 0.8333
    {"LC20/22 at 1300", pmEurope, bgLC20_22, 1300, 0.25, true},
    {"LC20/22 at 1000 formula zero", pmEurope, bgLC20_22, 1000, 0.01, false},
    {"LC20/22 at 800 formula negative", pmEurope, bgLC20_22, 800, 0.01, false},
    {"LC20/22 at 2300 not lightweight", pmEurope, bgLC20_22, 2300, 0.85, false},
    {"LPsi4000 in US imperial", pmUSA_imperial, bgLPsi4000, 0, 0.85, true},
    {"LPsi4000 in US metric", pmUSA_metric, bgLPsi4000, 0, 0.85, true},
};
// At 1600 the formula gives 1.3333 - 0.8333 = 0.5. At 1000 it gives 0 and at 800 it is negative,
// and both are held at 0.01. Density 2300 still gives the cap of 0.85 but is out of range, while
// the US rows count as in range with a density of 0.
INSTANTIATE_TEST_SUITE_P(Table, MaterialLambda, ::testing::ValuesIn(kLambda), CaseNamer());

struct GradeKindCase {
    std::string name;
    TBetonGuete grade;
    bool normal;
    // The language module supplies only the cube grades, so an answer with an id marks exactly
    // those. The other texts are fixed.
    std::string text;  // with texts that answer "text <id>"
};

class MaterialGradeKindAndText : public ::testing::TestWithParam<GradeKindCase> {};

TEST_P(MaterialGradeKindAndText, Table) {
    const GradeKindCase& c = GetParam();
    // Has to be in place before GradeText is called, because the cube texts come from the
    // registered provider.
    BoundTexts texts;
    EXPECT_EQ(TMaterial::IsNormalBetonGrade(c.grade), c.normal);
    EXPECT_EQ(TMaterial::GradeText(c.grade), c.text);
}

// bgC30_37_TWK94 is neither a normal grade nor one with a text. The US texts carry only the
// number, so LPsi2500 and Psi2500 both read "2500" and cannot be told apart by text; that takes
// IsNormalBetonGrade.
const std::vector<GradeKindCase> kGradeKinds = {
    {"C12/15", bgC12_15, true, "C12/15"},
    {"C90/105", bgC90_105, true, "C90/105"},
    {"Cube35 from the language module", bgCube35, true, "text 1429"},
    {"Cube40 from the language module", bgCube40, true, "text 1430"},
    {"LC12/13", bgLC12_13, false, "LC12/13"},
    {"LC80/88", bgLC80_88, false, "LC80/88"},
    {"TWK94 has no text", bgC30_37_TWK94, false, ""},
    {"LPsi2500", bgLPsi2500, false, "2500"},
    {"LPsi8500", bgLPsi8500, false, "8500"},
    {"Psi2500", bgPsi2500, true, "2500"},
    {"Psi6500", bgPsi6500, true, "6500"},
};
INSTANTIATE_TEST_SUITE_P(Table, MaterialGradeKindAndText, ::testing::ValuesIn(kGradeKinds), CaseNamer());

TEST(Material, GradeTextFollowsTheMode) {
    Bound<TMaterial> m;
    // This one write also stores code 50 in the US tags. The US read further down therefore gives
    // LPsi2500, shown as "2500", and the concrete stays lightweight in both families.
    m.In(pmEurope).SetBetonguete(bgLC30_33);
    EXPECT_EQ(m.view.BetongueteAsString(), "LC30/33");
    EXPECT_FALSE(m.view.IsNormalBeton());
    EXPECT_EQ(m.In(pmUSA_imperial).BetongueteAsString(), "2500");
    EXPECT_FALSE(m.view.IsNormalBeton());
}

// Depends on no provider being registered, which is why BoundTexts clears the pointer when its
// scope ends. A provider left over from another test would make this return an id text.
TEST(Material, CubeTextIsEmptyWithoutLanguageModule) { EXPECT_EQ(TMaterial::GradeText(bgCube35), ""); }

}  // namespace

}  // namespace geometry_material_test
