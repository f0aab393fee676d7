// The long report works out what it compares: the legs of regular stirrups summed from their
// lengths in the weaker layout, the stirrup method's bond and hook resistances from the stirrups'
// legs and its steel's sum from their count, the US edge's thickness factor, each block's symbols
// and factors named in its legend, one symbol for
// the concrete's partial factor and one name for a US edge in both unit systems. The named
// positions (PaperPositions.h) are calculated by the real libraries; each printed row is checked
// against a hand calculation from the standards' formulas (row comments) and against the value
// the calculation stored.

#include <gtest/gtest.h>

#include "GetResources.h"
#include "NumberFormat.h"
#include "PaperPositions.h"
#include "ReportReinforcementRows.h"

namespace papers_derivations_test {

namespace {

// The governing anchor of the position's governing load position (European method).
const TAnchorLoadEU* GoverningAnchorEU(const TPosition& p) {
    const TBemessungsvorschrift rules = p.ReinforcementShear().Bemessungsvorschrift();
    const auto* ls = dynamic_cast<const TLaststellungEU*>(
        p.Results().Items(0)->Laststellungslist().GetMaxLaststellung(rules, true, 100));
    if (!ls) return nullptr;
    const TInteraktionResultEU r = ls->GetInteraktion(rules, true, 100);
    return dynamic_cast<const TAnchorLoadEU*>(ls->Ankerlasten().Items(r.AnchorID));
}

struct DerivationCase {
    const char* name;
    const char* position;
    std::vector<std::string> rows;  // as the long report prints them, white space made one blank
    // The calculation's stored value that the last row's result must be, with its decimals; none
    // when the row's result is no stored value.
    std::function<double(const TPosition&)> stored;
    int decimals = 2;
};

class PapersDerivations : public testing::TestWithParam<DerivationCase> {};

TEST_P(PapersDerivations, TheRowsWorkOutTheStoredValue) {
    const DerivationCase& c = GetParam();
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TProject project;
    ASSERT_EQ(CalculatePaperPosition(project, PaperPosition(c.position)), 0);
    TReportFolder folder;
    const std::string longRaw = Squeezed(folder.ReportText(project, "long", "GBR", false));
    ASSERT_FALSE(longRaw.empty());
    for (const std::string& row : c.rows)
        EXPECT_NE(longRaw.find(row), std::string::npos) << row << "\n" << longRaw;
    if (c.stored) {
        const std::string value = FormatFixed(c.stored(*project.Positions().Position(0)), c.decimals);
        EXPECT_NE(c.rows.back().find("= " + value), std::string::npos)
            << "the calculation stored " << value << ", the rows work out " << c.rows.back();
    }
}

INSTANTIATE_TEST_SUITE_P(
    Rows, PapersDerivations,
    testing::Values(
        // VC 38/17 (b_ch 38 mm, overhang 25 mm), five anchors 237.5 mm apart, the governing the
        // first; c1 = 150 mm, cover 25 mm: a leg reaches 125 mm into the breakout body, less 0.7 per
        // mm of its distance beyond b_ch towards the next anchor (which carries less than 0.8 of
        // the load) or beyond the overhang towards the channel's end; the field ends at
        // 0.75 · c1 = 112.5 mm. Staggered, a = 50 mm: x = 25, 75, -25, -75 mm: 125 + (125 - 0.7 ·
        // 37) + 125 + (125 - 0.7 · 50) = 125 + 99.1 + 125 + 90.0 = 439.1 mm; at the anchor: x = 0,
        // 50, 100, -50, -100 mm: 125 + 116.6 + 81.6 + 107.5 + 72.5 = 503.2 mm, so the staggered
        // layout is the weaker. f_bd = 2.25 · 2.00 / 1.5 = 3.00 N/mm² (C30/37); x = 1 + 35 /
        // (0.85 · 150) = 1.275; N_Rd,a = 439.1 · π · 10 · 3.00 / 0.70 / 1.275 N = 46.39 kN.
        DerivationCase{
            "regular_stirrups_legs",
            "europe-regular-stirrups",
            {"\u03A3l = \u03A3 lj = 125.0 mm + 99.1 mm + 125.0 mm + 90.0 mm = 439.1 mm",
             "stirrups at 25 mm, 75 mm, -25 mm, -75 mm from the anchor, a / 2 beside it and every a "
             "beyond: the weaker of the two layouts",
             "= \u03A3l \u00B7 \u03C0 \u00B7 ds \u00B7 fbd / \u03B1 / x = 439.1 mm \u00B7 \u03C0 \u00B7 "
             "10 mm \u00B7 3.00 N/mm\u00B2 / 0.70 / 1.275 = 46.39 kN"},
            [](const TPosition& p) {
                const TAnchorLoadEU* a = GoverningAnchorEU(p);
                return a ? a->QuerVerbundversagen().Nrda() : 0.0;
            }},
        // c1 = 100 mm, cover 25 mm: legs of 75 mm less 0.7 per mm beyond b_ch = 38 mm inwards or the
        // overhang of 25 mm outwards, shorter than 4 · d_s = 48 mm dropped. Staggered, a = 60 mm:
        // x = 30 (75.0), -30 (75 - 0.7 · 5 = 71.5), ±90 (38.6, 29.5: dropped): Σl = 146.5 mm.
        // f_bk = 2.25 · 2.00 = 4.50 N/mm²; V_Rk,c,bond = 146.5 · π · 12 · 4.50 N = 24.85 kN.
        DerivationCase{
            "stirrup_method_bond",
            "europe-edge-stirrups",
            {"\u03A3lj = \u03A3 lj = 75.0 mm + 71.5 mm = 146.5 mm",
             "= 2.25 \u00B7 fctk,0.05 = 2.25 \u00B7 2.00 N/mm\u00B2 = 4.50 N/mm\u00B2",
             "VRk,c,bond = \u03A3lj \u00B7 \u03C0 \u00B7 ds \u00B7 fbk = 146.5 mm \u00B7 \u03C0 \u00B7 "
             "12 mm \u00B7 4.50 N/mm\u00B2 = 24.85 kN"},
            [](const TPosition& p) {
                const TAnchorLoadEU* a = GoverningAnchorEU(p);
                return a ? a->QuerTolvar_Veda().VrkCBond2() : 0.0;
            }},
        // Σ ψ1 (l / c1)^0.4 = 0.67 · (0.750^0.4 + 0.715^0.4) = 0.67 · (0.8914 + 0.8745) = 1.183;
        // V_Rk,c,hook = 1.183 · (12 / 12)^(2/3) · (10 / 12)^0.25 · π · 12² / 4 · 500 N · (37 / 30)^0.1
        // = 1.183 · 1 · 0.9554 · 56 549 N · 1.0212 = 65.27 kN (the layout with a stirrup at the
        // anchor sums 185.1 mm and 91.14 kN: the staggered one is the weaker).
        DerivationCase{
            "stirrup_method_hook",
            "europe-edge-stirrups",
            {"= 0.67 \u00B7 (75.0 / 100)0.4 + 0.67 \u00B7 (71.5 / 100)0.4 = 1.183",
             "= 1.183 \u00B7 (12 / 12)2/3 \u00B7 (10 / 12)0.25 \u00B7 \u03C0 \u00B7 (12 mm)2 / 4 \u00B7 "
             "500 N/mm\u00B2 \u00B7 (37 / 30)0.1 = 65.27 kN"},
            [](const TPosition& p) {
                const TAnchorLoadEU* a = GoverningAnchorEU(p);
                return a ? a->QuerTolvar_Veda().VrkCHook2() : 0.0;
            }},
        // Σ(A_s · f_yk) of the stirrups of the weaker layout, the same position: staggered, the two
        // stirrups of 75.0 and 71.5 mm (with a stirrup at the anchor three: 75.0, 59.6 and 50.5 mm);
        // A_s = π · 12² / 4 = 113.10 mm², f_yk = 500 N/mm²: 2 · 113.10 mm² · 500 N/mm² = 113.10 kN.
        DerivationCase{"stirrup_method_steel",
                       "europe-edge-stirrups",
                       {"= 2.0 \u00B7 \u03C0 \u00B7 (12 mm)2 / 4 \u00B7 500 N/mm\u00B2 = 113.10 kN"},
                       [](const TPosition& p) {
                           const TAnchorLoadEU* a = GoverningAnchorEU(p);
                           return a ? a->QuerTolvar_Veda().VrkCAsFyk() : 0.0;
                       }},
        // An edge 4 in away in a member 6 in thick, profile 0.669 in (VC 38/17, US imperial):
        // ψh,V = min(1; (6 / (2 · (4 + 0.669)))^(2/3)) = min(1; 0.6425^(2/3)) = 0.7446.
        DerivationCase{
            "us_thickness_factor",
            "us-imperial-thin-edge",
            {"= min(1; (h / (2 \u00B7 (ca1 + hch)))2/3) = min(1; (6.000 in / (2 \u00B7 (4.000 in + "
             "0.669 in)))2/3) = 0.74"},
            {}}),
    [](const auto& info) { return std::string(info.param.name); });

// The legends name every symbol of their rows, and the concrete's partial factor has one symbol.
TEST(PapersSymbols, LegendsNameTheirSymbolsAndOneFactorHasOneSymbol) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    using namespace reinforcement_rows;
    for (const char* name : {"europe-regular-stirrups", "europe-tension-stirrups"}) {
        SCOPED_TRACE(name);
        TProject project;
        ASSERT_EQ(CalculatePaperPosition(project, PaperPosition(name)), 0);
        TReportFolder folder;
        const std::string longRaw = Squeezed(folder.ReportText(project, "long", "GBR", false));
        ASSERT_FALSE(longRaw.empty());
        const std::vector<std::pair<const char*, int>> named = {{"ds", kTextBarDiameter},
                                                                {"fyk", kTextYieldStrength},
                                                                {"fctk,0.05", kTextConcreteTensileStrength},
                                                                {"\u03B3Ms,re", kTextSteelPartialFactor},
                                                                {"hef", kTextAnchorageDepth},
                                                                {"\u03B3Mc", kTextConcretePartialFactor}};
        for (const auto& [symbol, text] : named)
            EXPECT_NE(longRaw.find(std::string(symbol) + ": " + GetRes(text)), std::string::npos)
                << symbol << "\n"
                << longRaw;
        // the bond strength's partial factor of the concrete is γMc, as in every other row
        EXPECT_NE(longRaw.find("= 2.25 \u00B7 \u03B71 \u00B7 fctk,0.05 / \u03B3Mc = "), std::string::npos)
            << longRaw;
        EXPECT_EQ(longRaw.find("\u03B3c "), std::string::npos) << longRaw;
    }
}

// The factors of a concrete edge's resistance and the stirrup method's symbols are named: in the
// edge blocks of both methods, and in the stirrup method's block (the cross-section of a leg, the
// cube strength, the reduced edge distance, the count of stirrups the steel's sum takes).
struct LegendCase {
    const char* name;
    const char* position;
    const char* block;  // the block's title, without its label
    std::vector<int> texts;
};

class PapersLegends : public testing::TestWithParam<LegendCase> {};

TEST_P(PapersLegends, TheBlockNamesItsFactors) {
    const LegendCase& c = GetParam();
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TProject project;
    ASSERT_EQ(CalculatePaperPosition(project, PaperPosition(c.position)), 0);
    TReportFolder folder;
    const std::string longRaw = Squeezed(folder.ReportText(project, "long", "GBR", false));
    const std::string block = BlockOf(longRaw, c.block);
    ASSERT_FALSE(block.empty()) << c.block << "\n" << longRaw;
    for (int text : c.texts)
        EXPECT_NE(block.find(": " + Squeezed(GetRes(text))), std::string::npos) << GetRes(text) << "\n"
                                                                                << block;
}

INSTANTIATE_TEST_SUITE_P(
    Blocks, PapersLegends,
    testing::Values(
        LegendCase{"european_edge",
                   "europe-end-edge",
                   "Proof concrete edge c21",
                   {reinforcement_rows::kTextChannelEdgeFactor, reinforcement_rows::kTextCubeStrength,
                    reinforcement_rows::kTextNeighbourFactor, reinforcement_rows::kTextCornerFactor,
                    reinforcement_rows::kTextThicknessFactor, reinforcement_rows::kTextLoadAngleFactor}},
        LegendCase{"us_edge",
                   "us-imperial-thin-edge",
                   "Proof concrete edge ca1,1",
                   {reinforcement_rows::kTextChannelEdgeFactor, reinforcement_rows::kTextNeighbourFactor,
                    reinforcement_rows::kTextCornerFactor, reinforcement_rows::kTextThicknessFactor,
                    reinforcement_rows::kTextLoadAngleFactor}},
        LegendCase{"stirrup_method",
                   "europe-edge-stirrups",
                   "Proof according to ETA (Anchor",
                   {reinforcement_rows::kTextLegCrossSection, reinforcement_rows::kTextCubeStrength,
                    reinforcement_rows::kTextReducedEdgeDistance, reinforcement_rows::kTextActingStirrups,
                    reinforcement_rows::kTextChannelEdgeFactor, reinforcement_rows::kTextNeighbourFactor,
                    reinforcement_rows::kTextCornerFactor, reinforcement_rows::kTextThicknessFactor,
                    reinforcement_rows::kTextYieldStrength}}),
    [](const auto& info) { return std::string(info.param.name); });

// One name per US edge in both unit systems: the input data, the long and the short report.
TEST(PapersSymbols, AUsEdgeHasOneNameInBothUnitSystems) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    for (const char* name : {"us-metric-lightweight", "us-imperial-thin-edge"}) {
        SCOPED_TRACE(name);
        TProject project;
        ASSERT_EQ(CalculatePaperPosition(project, PaperPosition(name)), 0);
        TReportFolder folder;
        const std::string longRaw = Squeezed(folder.ReportText(project, "long", "GBR", false));
        const std::string shortRaw = Squeezed(folder.ReportText(project, "short", "GBR", false));
        EXPECT_NE(longRaw.find("ca1,1 = "), std::string::npos) << longRaw;
        EXPECT_NE(longRaw.find("Proof concrete edge ca1,1 (Anchor"), std::string::npos) << longRaw;
        EXPECT_EQ(longRaw.find("edge c1,1"), std::string::npos) << longRaw;
        EXPECT_NE(shortRaw.find("Shear - Concrete edge failure ca1,1"), std::string::npos) << shortRaw;
    }
}

}  // namespace

}  // namespace papers_derivations_test
