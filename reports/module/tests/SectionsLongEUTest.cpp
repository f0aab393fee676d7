// The long European printout's tension chapter: per verification block its result line and the
// formula rows under it, for each fire-resistance duration and concrete kind the rows depend on.
// Stored values are chosen by hand from the standard's formulas; the builder only prints them.

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_long_eu_test {

using markup::Doc;
using markup::M;
using markup::ToUtf8;

namespace {

constexpr const char* kDot = " \u00B7 ";

// One expected formula row: caption is compared with the record's s1 and line with its s2. An
// empty caption marks a row that continues the formula above it or explains its symbols.
struct Row {
    M caption;
    M line;
};

// One verification block to check: the inputs that produce it, the result line that identifies it
// and the rows expected under it. Tension and shear cases share this type and the one test body
// below, so a new block needs only a setter and an entry in a suite.
struct BlockCase {
    const char* name;
    // The duration changes the expected text, not the stored numbers. With any duration set, the
    // symbols gain the suffix fi, and some blocks gain a factor or lose a row.
    TFeuerwiderstandsdauer fire;
    // Called after the anchor load and the load point exist and before Prepare, so it can
    // overwrite defaults that Build has stored, such as the concrete grade.
    std::function<void(TSectionFixture&, TAnchorLoadEU&, TDesignLoadEU&)> set;
    // Has to match the printed text to the character. The direction variants have two spaces
    // before the bracket, as in "bolt Y  (Load 1)".
    std::string title;  // the block's result line, label included
    // "OK" or "Not OK" for a check that was performed, and an empty text for one that prints only
    // "Not decisive".
    std::string verdict;
    std::vector<Row> rows;
    // Counts from zero, so the default takes the first match. It matters where two blocks print
    // the same line, as the bolt shear checks with and without lever arm do; a check that was not
    // performed there prints nothing and does not count.
    int occurrence = 0;  // which of several result lines with the same text
};

// One anchor load and one load point; the case fills in what its block needs.
class LongBlocksEU : public ReportTest<BlockCase> {
  protected:
    // Turns a case into printed records: global inputs first, then one anchor load and one load
    // point, then the case's own values, then Prepare and the builder. The setter must run before
    // Prepare, so that everything the builder reads is already stored when the records are
    // written.
    void Build(const BlockCase& c) {
        probe.fixture.position->Loads().SetFeuerwiderstandsdauer(c.fire);
        // The default grade comes before the case's setter, so a case can replace it, as the
        // lightweight cone does with LC25/28. For C25/30 the normal formulas print the cube
        // strength 30.
        probe.fixture.position->Material().SetBetonguete(bgC25_30);
        TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
        // Exactly one anchor load and one load point per case, which is why the titles end in
        // "(Anchor 1)" or "(Load 1)".
        TAnchorLoadEU& a = *ls.Ankerlasten().NewDesignlastEU();
        TDesignLoadEU& d = *ls.Bemessungslasten().NewDesignlastEU();
        c.set(probe.fixture, a, d);
        probe.Prepare();
        // Writes the result lines and the formula rows that RowsOf reads back through Titles and
        // Formulas.
        probe.Module().FillNachweiseEU();
    }
    // The formula rows under the result line whose text is title.
    std::vector<const TPipeRecord*> RowsOf(const std::string& title, int occurrence, std::string* verdict) {
        // The result holds pointers into the probe's formula records, so it may only be used while
        // the probe lives and is not filled again.
        std::vector<const TPipeRecord*> out;
        for (const TPipeRecord& t : probe.Titles()) {
            // The short circuit matters: occurrence is lowered only on a line whose text matches.
            // With occurrence 1 the first match sees 1 > 0, is skipped and leaves 0; the second
            // match sees 0 > 0, which is false, and is taken.
            if (ToUtf8(t.s1) != title || occurrence-- > 0) continue;
            *verdict = ToUtf8(t.s2);
            // A formula row belongs to a result line when its Master equals the line's Detail. The
            // rows keep the order in which they were printed, and the test relies on that order.
            for (const TPipeRecord& f : probe.Formulas())
                if (f.Master == t.Detail) out.push_back(&f);
            return out;
        }
        // This failure does not end the test. It returns an empty list and leaves the verdict
        // untouched, so the caller reports a wrong verdict and then stops at its row count, but
        // the message here names the real cause.
        ADD_FAILURE() << "no result line " << title;
        return out;
    }
    // A member of the fixture, so each case starts with a fresh probe and no records of an earlier
    // case can be found by title.
    TReportProbe probe{pmEurope, 100};
};

// One body serves the tension and the shear cases. It checks the verdict first, then the number of
// rows, then caption and line of each row in printed order, so a missing, an extra and a swapped
// row all show up.
TEST_P(LongBlocksEU, PrintsTheBlocksRows) {
    const BlockCase& c = GetParam();
    Build(c);
    std::string verdict;
    const auto rows = RowsOf(c.title, c.occurrence, &verdict);
    EXPECT_EQ(verdict, c.verdict);
    // Has to be fatal: the loop below indexes the expected rows with the printed rows' index and
    // would read past the end if more were printed than expected.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Adds the row index to any failure message, since both comparisons sit on the same lines
        // for all rows.
        SCOPED_TRACE(i);
        EXPECT_EQ(ToUtf8(rows[i]->s1), ToUtf8(Doc(c.rows[i].caption)));
        EXPECT_EQ(ToUtf8(rows[i]->s2), ToUtf8(Doc(c.rows[i].line)));
    }
}

// ---- stored results of the cases (hand calculations in the comments) ------------------------

// T1: N_Rd,s,a = 35 / 1.8 = 19.44 kN; 10 / 19.44 = 51.43 %.
void AnchorSteel(TSectionFixture&, TAnchorLoadEU& a, TDesignLoadEU&) {
    // Utilisations are stored in percent and printed as a fraction with two decimals: 51.43
    // becomes "0.51 ≤ 1". The verdict in the result line goes with the same value.
    Performed(a.ZugAnker(), 51.43).SetNEda(10);
    a.ZugAnker().SetNrks_a(35);
    a.ZugAnker().SetGammaMs(1.8);
    // Stored unrounded as 19.444..., printed as 19.44 kN. AnchorSteelReduced relies on this exact
    // expression to reach the same value.
    a.ZugAnker().SetNRds_a(35 / 1.8);
}
// The same with the channel's dynamic-load value equal to the design resistance.
void AnchorSteelReduced(TSectionFixture& f, TAnchorLoadEU& a, TDesignLoadEU& d) {
    // The plain case is filled first and only the channel's value is added, so the two cases
    // differ in nothing else. Where plain steel prints 35.00 kN / 1.80 = 19.44 kN, this case
    // expects the bare value, "= 19.44 kN".
    AnchorSteel(f, a, d);
    // The same division as in AnchorSteel gives the identical double. A rounded 19.44 would differ
    // from the stored resistance, and the two values would no longer be equal.
    f.rail->EU()->SetDynamicLastreduktionN(35 / 1.8);
}
// T6: N_Rd,p = 30 · 1.2 · 1.4 / 1.5 = 33.60 kN (R90: 0.25 of it = 8.40 kN, R120: 0.2 = 6.72 kN).
std::function<void(TSectionFixture&, TAnchorLoadEU&, TDesignLoadEU&)> PullOut(double factor, double eta) {
    // The values are captured by copy, because the setter is stored in the case and runs long
    // after this function has returned. The caller has to pass a pair that fits: factor 0.25 gives
    // 8.40 kN, and 4 / 8.40 = 47.62 %. The R60 case breaks this on purpose with 100.01 to get just
    // past the limit.
    return [factor, eta](TSectionFixture&, TAnchorLoadEU& a, TDesignLoadEU&) {
        TZugHerausziehenEU& p = Performed(a.ZugHerausziehen(), eta);
        p.SetNEda(4);
        p.SetNrkp(30);
        p.SetPsi_c(1.2);
        p.SetPsi_ucrn(1.4);
        p.SetGammaMp(1.5);
        // The duration's factor goes into the stored resistance only. The 0.25 or 0.20 in front of
        // the printed formula has to come from the fire setting, so factor and duration must be
        // chosen together in the case.
        p.SetNRdp(factor * 30 * 1.2 * 1.4 / 1.5);
    };
}
// T7, C25/30 (f_ck,cube 30): N0_Rk,c = 8.5 · 1.0 · 30^0.5 · 150^1.5 N = 85.53 kN;
// N_Rd,c = 85.53 · 0.90 · 1 · 1 · 1 · 1 / 1.5 = 51.32 kN; 20 / 51.32 = 38.97 %.
void Cone(TSectionFixture&, TAnchorLoadEU& a, TDesignLoadEU&) {
    // The result is held by the anchor load, and the reference only shortens the lines below. The
    // same values serve normal, fire and lightweight cases and, through Reinforcement, the tests
    // in which stirrups replace the cone.
    TZugBetonausbruchEU& c = Performed(a.ZugBetonausbruch(), 38.97);
    c.SetNEda(20);
    c.SetNrkc0(85.53);
    c.Setalpha_ch(1.0);
    c.Sethef(150);
    // The only reduction factor other than 1: 0.90 shows in the second line of the formula that
    // the factors are printed in the order of their symbols, since it has to come first after the
    // 85.53 kN.
    c.SetAlpha_sn(0.9);
    c.SetAlpha_cn(1);
    c.SetAlpha_en(1);
    c.SetPsi_ren(1);
    c.SetPsi_ucrn(1);
    c.SetGammaMc(1.5);
    c.SetNRdc(51.32);
}
// LC25/28 at 1800 kg/m³: λ = 1800 / 1200 - 5/6 = 0.67; N0_Rk,c = 8.5 · 0.667 · 28^0.5 · 150^1.5 N = 55.08 kN.
void ConeLightweight(TSectionFixture& f, TAnchorLoadEU& a, TDesignLoadEU& d) {
    // Cone has to run first, because the lines below replace some of its values. N_Rd,c and the
    // utilisation stay as Cone stored them, so this case's last rows still expect 51.32 kN and
    // 0.39; only the characteristic row is under test.
    Cone(f, a, d);
    // Replaces the grade that Build set, which is possible because the setter runs after it. The
    // printed strength changes from 30 to 28 with it.
    f.position->Material().SetBetonguete(bgLC25_28);
    // The density enters the printed row only through λ: 1800 / 1200 = 1.5, less 0.833, gives
    // 0.667, printed as 0.67.
    f.position->Material().SetRohdichte(1800);
    a.ZugBetonausbruch().SetNrkc0(55.08);
}
// Reinforcement governs: two stirrups of 6 mm, B500, per anchor, each with two legs:
// N_Rk,re = 2 · 2 · π · 6² / 4 · 500 N = 56.55 kN; N_Rd,re = 56.55 / 1.15 = 49.17 kN;
// 20 / 49.17 = 40.67 %; the bond check not performed.
void Reinforcement(TSectionFixture& f, TAnchorLoadEU& a, TDesignLoadEU& d) {
    // The cone stays performed with 38.97 % underneath. That makes the case meaningful: the
    // builder has a cone result at hand and still has to print the reinforcement in its place.
    Cone(f, a, d);
    TReinforcementTension& t = f.position->ReinforcementTension();
    t.SetTyp(rttZulage);
    // Two stirrups with two legs each make four bar sections, hence the leading "2 · n" in the
    // printed formula, with n = 2.
    t.SetAnzahlProBolzen(2);
    t.Setds(6);
    t.Setfyk(500);
    // This flag, not the stored utilisation, says that the reinforcement governs in tension. The
    // frame test below shows the effect: the cone's result line is missing and the steel check of
    // the stirrups takes its place.
    a.SetBewehrungMassgebendN(true);
    TZugZulageBewehrungEU& r = Performed(a.ZugZusatzbewehrung(), 40.67);
    r.SetNEdrea(20);
    r.SetNRkre(56.55);
    r.SetGammaMsre_N(1.15);
    // Kept unrounded, so 56.55 / 1.15 = 49.1739 is rounded only in print, to 49.17 kN.
    r.SetNRdre(56.55 / 1.15);
}
// The bond of the same stirrups in the cone (h_ef 150, profile 38 mm, cover 25 mm, C25/30):
// stirrup width b = max(20 + 6, 5 · 6) + 6 = 36 mm; l1 = 150 - (36 - 6) · tan 35° / 2 - max(25, 38)
// = 101.50 mm; f_bd = 2.25 · 1.0 · 1.8 / 1.5 = 2.70 N/mm²;
// N_Rd,a = 2 · 2 · 101.50 · π · 6 · 2.70 / 0.7 N = 29.52 kN; 20 / 29.52 = 67.76 %.
void ReinforcementBond(TSectionFixture& f, TAnchorLoadEU& a, TDesignLoadEU& d) {
    // Builds on the steel case, so both reinforcement checks are performed here; the bond case
    // picks its own by title. Number, diameter and grade of the stirrups come from there and
    // appear again in the bond formulas.
    Reinforcement(f, a, d);
    // the cone fails without the stirrups, so the interaction takes the reinforced case
    a.ZugBetonausbruch().SetEta(150);
    // The cover goes into the larger of 25 mm and the 38 mm of the profile. The profile governs,
    // and the printed line has to show both values inside max.
    f.position->Geometry().SetBetondeckung(25);
    TZugVerbundversagenEU& b = Performed(a.ZugVerbundbewehrung(), 67.76);
    b.SetNEdrea(20);
    // Given with four decimals so that it fits the utilisation, 20 / 29.5175 = 67.76 %, while the
    // print shows 29.52 kN.
    b.SetNrda(29.5175);
}
// Supplementary shear reinforcement at the edge c1,1 = 100 mm: two bars of 10 mm, B500, hooked;
// fixture 10 mm thick, cover 25 mm, member 300 mm, profile 38 mm, h_ef 150 mm.
// e_s = 10 / 2 + 10 / 2 + max(25, 38) = 48 mm; d = min(300 - 38 - 10 / 2, 2 · min(100, 150)) = 200 mm;
// x = 1 + 48 / (0.85 · 200) = 1.2824.
// Steel: N_Rk,re = 2 · π · 10² / 4 · 500 N = 78.54 kN; N_Rd,re = 78.54 / 1.15 / 1.2824 = 53.26 kN;
// 12 / 53.26 = 22.53 %.
// Bond: Σl = 2 · (100 - 25) = 150 mm; f_bd = 2.25 · 1.0 · 1.8 / 1.5 = 2.70 N/mm²;
// N_Rd,a = 150 · π · 10 · 2.70 / 0.7 / 1.2824 N = 14.17 kN; 12 / 14.17 = 84.66 %.
void ShearReinforcement(TSectionFixture& f, TAnchorLoadEU& a, TDesignLoadEU&) {
    // These geometry values feed the printed rows for e_s and d. The profile height of 38 mm and
    // h_ef of 150 mm are not set here, so they come with the fixture; changing its channel would
    // change the expected rows.
    TGeometry& g = f.position->Geometry();
    g.SetAnbauteildicke(10);
    g.SetBetondeckung(25);
    g.SetBetondicke(300);
    TReinforcementShear& r = f.position->ReinforcementShear();
    // Both the switch and the type are set. The hooked bars choose the 0.70 in the bond formula,
    // for which the printed legend gives 1.0 with straight bars.
    r.SetHasZulage(true);
    r.SetTypZulage(rtbZulage);
    r.SetTypeStabHaken(rtsHaken);
    r.SetAnzahlProBolzen(2);
    r.Setds(10);
    r.Setfyk(500);
    // the edge c11 fails without the reinforcement, so the interaction takes the reinforced case
    Performed(a.QuerBetonkantenbruch1_1(), 150).SetVEda(12);
    // 48 / 170 = 0.28235, so x = 1.28235, printed as 1.282. It is computed once and stored in the
    // steel and the bond check, so that both blocks print the same factor and divide by the same
    // value.
    const double x = 1 + 48.0 / (0.85 * 200);
    TQuerZulageBewehrungEU& steel = Performed(a.QuerZusatzbewehrung(), 22.53);
    steel.SetVeda(12);
    steel.Setc1(100);
    steel.SetExz(x);
    // The number of effective bars is stored separately from the number entered per bolt above.
    // Here both are 2, and the printed n is explained as the effective bars of the anchor.
    steel.SetAnzahlWirksam(2);
    steel.SetVrkre(78.54);
    steel.SetGammaMsre(1.15);
    // The division by x is already contained in the stored resistance: 78.54 / 1.15 = 68.30 kN,
    // and 68.30 / 1.28235 = 53.26 kN.
    steel.SetNrdre(78.54 / 1.15 / x);
    TQuerVerbundversagenEU& bond = Performed(a.QuerVerbundversagen(), 84.66);
    bond.SetVeda(12);
    bond.SetGammaMc(1.5);
    bond.SetExz(x);
    // Already divided by x as well. Four decimals keep it in line with the utilisation, 12 /
    // 14.1742 = 84.66 %.
    bond.SetNrda(14.1742);
}
// T4 on the load point: 12 / (50 / 1.25 = 40) = 30 %; T5: 900 / (1700 / 1.15 = 1478.26) = 60.88 %.
void BoltAndFlexure(TSectionFixture&, TAnchorLoadEU&, TDesignLoadEU& d) {
    // Both checks belong to the load point, not to the anchor, so their titles end in "(Load 1)".
    // One setter serves two cases, which pick the bolt or the channel by title, and LeverArm uses
    // the 12 kN and 40 kN again for the bolt tension.
    Performed(d.ZugSchraube(), 30).SetNEd(12);
    d.ZugSchraube().SetNrks(50);
    d.ZugSchraube().SetGammaMs(1.25);
    d.ZugSchraube().SetNRds(40);
    Performed(d.ZugBiegungSchiene(), 60.88).SetMEd(900);
    d.ZugBiegungSchiene().SetMRks_flex(1700);
    d.ZugBiegungSchiene().SetGammaMs_flex(1.15);
    d.ZugBiegungSchiene().SetMRds_flex(1700 / 1.15);
}

// Superscript and subscript are two calls here, while some ratio rows use supsub. The comparison
// covers the whole text, so keep in each row the form that its block is expected to print.
M NaEd() { return M("N").sup("a").sub("Ed"); }
M Beta() { return M("\u03B2").sub("N"); }

// Shared by the variants of a block, because the result line stays the same for every fire
// duration; the duration shows only in the rows.
const std::string kT1 = "Proof steel failure anchor (Anchor 1)";
const std::string kT6 = "Proof pull-out (Anchor 1)";
const std::string kT7 = "Proof concrete cone (Anchor 1)";

// The durations are the main variation. Without fire the symbols are plain; with any duration they
// end in "fi". Pull-out prints 0.25 in front for R90 and 0.20 for R120: 0.25 · 30 · 1.2 · 1.4 /
// 1.5 = 8.40 kN. For R30 and R60 the row for the design resistance drops out and only load and
// ratio remain. The over-limit case stores 100.01 %, which prints as 1.00 but has to read "> 1"
// and "Not OK", so the comparison must use the unrounded value. The names have to be unique and
// valid in a test name.
INSTANTIATE_TEST_SUITE_P(
    Tension, LongBlocksEU,
    testing::Values(
        BlockCase{"AnchorSteel", fwdNone, AnchorSteel, kT1, "OK",
                  {{NaEd(), M("= 10.00 kN")},
                   {M("N").sub("Rd,s,a"),
                    M("= N").sub("Rk,s,a").t(" / \u03B3").sub("Ms,sa").t(" = 35.00 kN / 1.80 = 19.44 kN")},
                   {Beta(), M("= N").supsub("a", "Ed").t(" / N").sub("Rd,s,a").t(" = 0.51 \u2264 1")}}},
        BlockCase{"AnchorSteelR90", fwdR90, AnchorSteel, kT1, "OK",
                  {{NaEd(), M("= 10.00 kN")},
                   {M("N").sub("Rd,s,a,fi"),
                    M("= N").sub("Rk,s,a,fi").t(" / \u03B3").sub("Ms,sa,fi").t(" = 35.00 kN / 1.80 = 19.44 kN")},
                   {Beta(), M("= N").supsub("a", "Ed").t(" / N").sub("Rd,s,a,fi").t(" = 0.51 \u2264 1")}}},
        BlockCase{"AnchorSteelAtDynamicValue", fwdNone, AnchorSteelReduced, kT1, "OK",
                  {{NaEd(), M("= 10.00 kN")},
                   {M("N").sub("Rd,s,a"), M("= 19.44 kN")},
                   {Beta(), M("= N").supsub("a", "Ed").t(" / N").sub("Rd,s,a").t(" = 0.51 \u2264 1")}}},
        BlockCase{"PullOut", fwdNone, PullOut(1, 11.9), kT6, "OK",
                  {{NaEd(), M("= 4.00 kN")},
                   {M("N").sub("Rd,p"), M("= N")
                                            .sub("Rk,p")
                                            .t(" \u00B7 \u03C8")
                                            .sub("c")
                                            .t(" \u00B7 \u03C8")
                                            .sub("ucr,N")
                                            .t(" / \u03B3")
                                            .sub("Mp")
                                            .t(" = 30.00 kN \u00B7 1.20 \u00B7 1.4 / 1.50 = 33.60 kN")},
                   {Beta(), M("= N").sup("a").sub("Ed").t(" / N").sub("Rd,p").t(" = 0.12 \u2264 1")}}},
        BlockCase{"PullOutR90", fwdR90, PullOut(0.25, 47.62), kT6, "OK",
                  {{NaEd(), M("= 4.00 kN")},
                   {M("N").sub("Rd,p,fi"),
                    M("= 0.25 \u00B7 N")
                        .sub("Rk,p")
                        .t(" \u00B7 \u03C8")
                        .sub("c")
                        .t(" \u00B7 \u03C8")
                        .sub("ucr,N")
                        .t(" / \u03B3")
                        .sub("Mp,fi")
                        .t(" = 0.25 \u00B7 30.00 kN \u00B7 1.20 \u00B7 1.4 / 1.50 = 8.40 kN")},
                   {Beta(), M("= N").sup("a").sub("Ed").t(" / N").sub("Rd,p,fi").t(" = 0.48 \u2264 1")}}},
        BlockCase{"PullOutR120", fwdR120, PullOut(0.2, 59.52), kT6, "OK",
                  {{NaEd(), M("= 4.00 kN")},
                   {M("N").sub("Rd,p,fi"),
                    M("= 0.20 \u00B7 N")
                        .sub("Rk,p")
                        .t(" \u00B7 \u03C8")
                        .sub("c")
                        .t(" \u00B7 \u03C8")
                        .sub("ucr,N")
                        .t(" / \u03B3")
                        .sub("Mp,fi")
                        .t(" = 0.20 \u00B7 30.00 kN \u00B7 1.20 \u00B7 1.4 / 1.50 = 6.72 kN")},
                   {Beta(), M("= N").sup("a").sub("Ed").t(" / N").sub("Rd,p,fi").t(" = 0.60 \u2264 1")}}},
        // no design-resistance row for R30 and R60
        BlockCase{"PullOutR30", fwdR30, PullOut(1, 11.9), kT6, "OK",
                  {{NaEd(), M("= 4.00 kN")},
                   {Beta(), M("= N").sup("a").sub("Ed").t(" / N").sub("Rd,p,fi").t(" = 0.12 \u2264 1")}}},
        BlockCase{"PullOutR60OverLimit", fwdR60, PullOut(1, 100.01), kT6, "Not OK",
                  {{NaEd(), M("= 4.00 kN")},
                   {Beta(), M("= N").sup("a").sub("Ed").t(" / N").sub("Rd,p,fi").t(" = 1.00 > 1")}}},
        BlockCase{"Cone", fwdNone, Cone, kT7, "OK",
                  {{NaEd(), M("= 20.00 kN")},
                   {M("N").sup("0").sub("Rk,c"), M("= 8.5 \u00B7 \u03B1")
                                                     .sub("ch")
                                                     .t(" \u00B7 f")
                                                     .sup("0.5")
                                                     .sub("ck,cube")
                                                     .t(" \u00B7 h")
                                                     .sup("1.5")
                                                     .sub("ef")
                                                     .t(" = 8.5 \u00B7 1.00 \u00B7 30")
                                                     .sup("0.5")
                                                     .t(" \u00B7 150")
                                                     .sup("1.5")
                                                     .t(" = 85.53 kN")},
                   {M("N").sub("Rd,c"), M("= N")
                                            .sup("0")
                                            .sub("Rk,c")
                                            .t(" \u00B7 \u03B1")
                                            .sub("s,N")
                                            .t(" \u00B7 \u03B1")
                                            .sub("c,N")
                                            .t(" \u00B7 \u03B1")
                                            .sub("e,N")
                                            .t(" \u00B7 \u03C8")
                                            .sub("re,N")
                                            .t(" \u00B7 \u03C8")
                                            .sub("ucr,N")
                                            .t(" / \u03B3")
                                            .sub("Mc")},
                   {M(""), M("= 85.53 kN \u00B7 0.90 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 / 1.50 = 51.32 kN")},
                   {Beta(), M("= N").sup("a").sub("Ed").t(" / N").sub("Rd,c").t(" = 0.39 \u2264 1")}}},
        BlockCase{"ConeR120", fwdR120, Cone, kT7, "OK",
                  {{NaEd(), M("= 20.00 kN")},
                   {M("N").sup("0").sub("Rk,c,fi"), M("= 0.8 \u00B7 h")
                                                        .sub("ef")
                                                        .t(" / 200 \u00B7 8.5 \u00B7 \u03B1")
                                                        .sub("ch")
                                                        .t(" \u00B7 f")
                                                        .sup("0.5")
                                                        .sub("ck,cube")
                                                        .t(" \u00B7 h")
                                                        .sup("1.5")
                                                        .sub("ef")
                                                        .t(" = 0.8 \u00B7 150.00 / 200 \u00B7 8.5 \u00B7 1.00 \u00B7 25")
                                                        .sup("0.5")
                                                        .t(" \u00B7 150")
                                                        .sup("1.5")
                                                        .t(" = 85.53 kN")},
                   {M("N").sub("Rd,c,fi"), M("= N")
                                               .sup("0")
                                               .sub("Rk,c,fi")
                                               .t(" \u00B7 \u03B1")
                                               .sub("s,N")
                                               .t(" \u00B7 \u03B1")
                                               .sub("c,N")
                                               .t(" \u00B7 \u03B1")
                                               .sub("e,N")
                                               .t(" \u00B7 \u03C8")
                                               .sub("re,N")
                                               .t(" \u00B7 \u03C8")
                                               .sub("ucr,N")
                                               .t(" / \u03B3")
                                               .sub("Mc,fi")},
                   {M(""), M("= 85.53 kN \u00B7 0.90 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 / 1.50 = 51.32 kN")},
                   {Beta(), M("= N").sup("a").sub("Ed").t(" / N").sub("Rd,c,fi").t(" = 0.39 \u2264 1")}}},
        // lightweight concrete prints λ whatever the fire setting (here R60, where normal-weight
        // concrete prints no characteristic row)
        BlockCase{"ConeLightweightR60", fwdR60, ConeLightweight, kT7, "OK",
                  {{NaEd(), M("= 20.00 kN")},
                   {M("N").sup("0").sub("Rk,c,fi"), M("= 8.5 \u00B7 \u03BB \u00B7 \u03B1")
                                                        .sub("ch")
                                                        .t(" \u00B7 f")
                                                        .sup("0.5")
                                                        .sub("ck,cube")
                                                        .t(" \u00B7 h")
                                                        .sup("1.5")
                                                        .sub("ef")
                                                        .t(" = 8.5 \u00B7 0.67 \u00B7 1.00 \u00B7 28")
                                                        .sup("0.5")
                                                        .t(" \u00B7 150")
                                                        .sup("1.5")
                                                        .t(" = 55.08 kN")},
                   {M("N").sub("Rd,c,fi"), M("= N")
                                               .sup("0")
                                               .sub("Rk,c,fi")
                                               .t(" \u00B7 \u03B1")
                                               .sub("s,N")
                                               .t(" \u00B7 \u03B1")
                                               .sub("c,N")
                                               .t(" \u00B7 \u03B1")
                                               .sub("e,N")
                                               .t(" \u00B7 \u03C8")
                                               .sub("re,N")
                                               .t(" \u00B7 \u03C8")
                                               .sub("ucr,N")
                                               .t(" / \u03B3")
                                               .sub("Mc,fi")},
                   {M(""), M("= 55.08 kN \u00B7 0.90 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 / 1.50 = 51.32 kN")},
                   {Beta(), M("= N").sup("a").sub("Ed").t(" / N").sub("Rd,c,fi").t(" = 0.39 \u2264 1")}}},
        BlockCase{"ReinforcementSteel", fwdNone, Reinforcement,
                  "Proof steel failure of supplementary reinforcement (Anchor 1)", "OK",
                  {{M("N").sub("Ed,re"), M("= 20.00 kN")},
                   {M("N").sub("Rk,re"), M("= 2 \u00B7 n \u00B7 \u03C0 \u00B7 d")
                                             .sub("s")
                                             .sup("2")
                                             .t(" / 4 \u00B7 f")
                                             .sub("yk")
                                             .t(" = 2 \u00B7 2 \u00B7 \u03C0 \u00B7 (6 mm)")
                                             .sup("2")
                                             .t(" / 4 \u00B7 500 N/mm\u00B2 = 56.55 kN")},
                   {M("N").sub("Rd,re"),
                    M("= N").sub("Rk,re").t(" / \u03B3").sub("Ms,re").t(" = 56.55 kN / 1.15 = 49.17 kN")},
                   {M(""), M("n: stirrups per anchor, two legs each; d")
                               .sub("s")
                               .t(": diameter of the bars; f")
                               .sub("yk")
                               .t(": yield strength of the reinforcement; \u03B3")
                               .sub("Ms,re")
                               .t(": partial factor of the reinforcing steel")},
                   {Beta(), M("= N").sub("Ed,re").t(" / N").sub("Rd,re").t(" = 0.41 \u2264 1")}}},
        BlockCase{"ReinforcementBond", fwdNone, ReinforcementBond,
                  "Proof anchorage failure of supplementary reinforcement (Anchor 1)", "OK",
                  {{M("N").sub("Ed,re"), M("= 20.00 kN")},
                   {M("l").sub("1"), M("= h")
                                         .sub("ef")
                                         .t(" - (b - d")
                                         .sub("s")
                                         .t(") \u00B7 tan 35\u00B0 / 2 - max(c; h")
                                         .sub("ch")
                                         .t(") = 150 mm - (36 mm - 6 mm) \u00B7 tan 35\u00B0 / 2 - max(25 mm; 38 mm)"
                                            " = 101.5 mm")},
                   {M("f").sub("bd"), M("= 2.25 \u00B7 \u03B7")
                                          .sub("1")
                                          .t(" \u00B7 f")
                                          .sub("ctk,0.05")
                                          .t(" / \u03B3")
                                          .sub("Mc")
                                          .t(" = 2.25 \u00B7 1.00 \u00B7 1.80 N/mm\u00B2 / 1.50 = 2.70 N/mm\u00B2")},
                   {M("N").sub("Rd,a"), M("= 2 \u00B7 n \u00B7 l")
                                            .sub("1")
                                            .t(" \u00B7 \u03C0 \u00B7 d")
                                            .sub("s")
                                            .t(" \u00B7 f")
                                            .sub("bd")
                                            .t(" / \u03B1 = 2 \u00B7 2 \u00B7 101.5 mm \u00B7 \u03C0 \u00B7 6 mm \u00B7 "
                                               "2.70 N/mm\u00B2 / 0.70 = 29.52 kN")},
                   {M(""), M("n: stirrups per anchor, two legs each; l")
                               .sub("1")
                               .t(": anchorage length of a leg in the breakout cone; h")
                               .sub("ef")
                               .t(": effective anchorage depth of the channel; b: width of the stirrup; d")
                               .sub("s")
                               .t(": diameter of the bars; c: concrete cover; h")
                               .sub("ch")
                               .t(": height of the channel profile; \u03B7")
                               .sub("1")
                               .t(": bond conditions: 1.0 good, 0.7 poor; f")
                               .sub("ctk,0.05")
                               .t(": lower characteristic tensile strength of the concrete; \u03B3")
                               .sub("Mc")
                               .t(": partial factor of the concrete; \u03B1: 0.7 for hooked bars, 1.0 for "
                                  "straight bars")},
                   {Beta(), M("= N").sub("Ed,re").t(" / N").sub("Rd,a").t(" = 0.68 \u2264 1")}}},
        BlockCase{"BoltSteel", fwdNone, BoltAndFlexure, "Proof steel failure bolt (Load 1)", "OK",
                  {{M("N").sub("Ed"), M("= 12.00 kN")},
                   {M("N").sub("Rd,s"),
                    M("= N").sub("Rk,s").t(" / \u03B3").sub("Ms").t(" = 50.00 kN / 1.25 = 40.00 kN")},
                   {Beta(), M("= N").sub("Ed").t(" / N").sub("Rd,s").t(" = 0.30 \u2264 1")}}},
        BlockCase{"ChannelFlexure", fwdNone, BoltAndFlexure, "Proof flexure of channel (Load 1)", "OK",
                  {{M("M").sub("Ed"), M("= 900.00 Nm")},
                   {M("M").sub("Rd,s,flex"), M("= M")
                                                 .sub("Rk,s,flex")
                                                 .t(" / \u03B3")
                                                 .sub("Ms,flex")
                                                 .t(" = 1700.00 Nm / 1.15 = 1478.26 Nm")},
                   {Beta(), M("= M").sub("Ed").t(" / M").sub("Rd,s,flex").t(" = 0.61 \u2264 1")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The chapter's frame: titles, sub-chapters and which blocks print at all.
TEST(LongTensionEUFrame, ReinforcementReplacesTheConeAndUnperformedChecksPrintAsTheyShould) {
    // Checks which blocks print and in what order, where the parameterised tests look only at the
    // rows of one block. It therefore reads the whole list of result lines instead of searching
    // for a title.
    TReportProbe probe(pmEurope, 100);
    TSectionFixture& f = probe.fixture;
    TLaststellungEU& ls = f.NewLoadPositionEU();
    TAnchorLoadEU& a = *ls.Ankerlasten().NewDesignlastEU();
    TDesignLoadEU& d = *ls.Bemessungslasten().NewDesignlastEU();
    // Only the cone and the steel check of the stirrups are performed by this setter. Everything
    // else in the chapter stays unperformed, which is what the list below is about.
    Reinforcement(f, a, d);
    probe.Prepare();
    probe.Module().FillNachweiseEU();

    std::vector<std::string> titles;
    for (const TPipeRecord& t : probe.Titles()) titles.push_back(ToUtf8(t.s1));
    // Has to come before the resize: on a shorter list, resize would fill up with empty strings
    // and the comparison would report those instead of the missing lines.
    ASSERT_GE(titles.size(), 7u);
    titles.resize(7);  // the tension chapter
    // the bond check of the reinforcement was not performed and prints nothing; the steel checks
    // that were not performed print their line with "Not decisive"
    EXPECT_EQ(titles, (std::vector<std::string>{
                          "Proof steel failure anchor (Anchor 1)",
                          "Proof connection between anchor and channel (Anchor 1)",
                          "Proof local flexure (Load 1)",
                          "Proof steel failure bolt (Load 1)",
                          "Proof flexure of channel (Load 1)",
                          "Proof pull-out (Anchor 1)",
                          "Proof steel failure of supplementary reinforcement (Anchor 1)",
                      }));
    // Guards the index below. The first formula row belongs to the first result line, the anchor's
    // steel failure, which was not performed.
    ASSERT_GE(probe.Formulas().size(), 1u);
    EXPECT_EQ(ToUtf8(probe.Formulas()[0].s1), ToUtf8(Doc(M("Not decisive"))));
}

// ---- shear, interaction and fatigue -----------------------------------------------------------

// S9 across the channel, not a bracket: αM 2.0, t 10 mm, e 20 mm; M0_Rk,s 5000 Nm = 500 kNcm;
// bolt tension 12 / 40 kN gives M_Rk,s = 500 · (1 - 0.3) = 350 kNcm; V_Rk,s = 2 · 350 / (2 + 1/2) = 280 kN;
// V_Rd,s = 280 / 1.25 = 224 kN; 5 / 224 = 2.23 %.
std::function<void(TSectionFixture&, TAnchorLoadEU&, TDesignLoadEU&)> LeverArm(bool zero, bool bracket) {
    // Both switches are captured by copy, as the setter runs only when the test does. The returned
    // setter fills the check across and the check along the channel alike, so one case can look at
    // either direction just by its title.
    return [zero, bracket](TSectionFixture& f, TAnchorLoadEU& a, TDesignLoadEU& d) {
        // Needed first, because the printed moment is reduced by the bolt's tension: 1 - 12 / 40 =
        // 0.7. Without these values the row for M_Rk,s would have nothing to show in its bracket.
        BoltAndFlexure(f, a, d);
        TGeometry& geo = f.position->Geometry();
        // Thickness and distance are entered in millimetres and printed in centimetres: 10 and 20
        // become "1.0" and "2.0" in the denominator, 2.0 + 1.0 / 2 = 2.5 cm.
        geo.SetAbstandsmontage_Alpham(2.0);
        geo.SetAnbauteildicke(10);
        geo.SetAbstand(20);
        // The bracket swaps which of the two lengths is halved, and only in the check across the
        // channel. The stored results are not adapted to it, so the bracket case also ends in
        // 280.00 kN; what it tests is the order of the symbols and their numbers.
        if (bracket) geo.SetChannelPosition(cpGeneralBracket);
        for (TQuerMitHebelarmEU* h : {&d.QuerYMitHebelarm(), &d.QuerxMitHebelarm()}) {
            // The zero variant stores a utilisation of 0 and zero resistances. The expected last
            // row then compares the load with "0 kN" instead of printing a ratio, which would need
            // a division by zero.
            Performed(*h, zero ? 0 : 2.23).SetVEd(5);
            h->SetMrks0(5000);
            // Moments are stored in Nm and printed in kNcm, a factor of 10: 5000 becomes 500.00
            // and 3500 becomes 350.00.
            h->SetMrks(3500);
            h->SetVrks(zero ? 0 : 280);
            h->SetGammaMsv(1.25);
            h->SetVRds(zero ? 0 : 224);
        }
    };
}
// S7, the bolt across the channel without lever arm: V_Rd,s = 20 / 1.25 = 16 kN; 5 / 16 = 31.25 %.
void BoltShearY(TSectionFixture&, TAnchorLoadEU&, TDesignLoadEU& d) {
    // Only the direction across the channel is performed. The title is the same as that of the
    // lever-arm check, but that check is not performed here and prints nothing, so the first match
    // is this block.
    Performed(d.QuerySchraube(), 31.25).SetVEd(5);
    d.QuerySchraube().SetVrks(20);
    d.QuerySchraube().SetGammaMsv(1.25);
    d.QuerySchraube().SetVRds(16);
}
// The lip along the channel where the catalogue gives the channel with this bolt no resistance:
// V_Rk,s,l = 0, V_Rd,s,l = 0 against V_Ed 2 kN.
void LipAlongWithoutResistance(TSectionFixture&, TAnchorLoadEU&, TDesignLoadEU& d) {
    // With a resistance of 0 there is no quotient to form, so the utilisation is given directly:
    // 999 % prints as "9.99 > 1" and makes the verdict "Not OK".
    Performed(d.QuerXProfilschenkel(), 999).SetVEd(2);
    d.QuerXProfilschenkel().SetVrks_l(0);
    // The partial factor is 0 too. A formula row would read 0.00 kN / 0.00, so the block is
    // expected to print a sentence in place of the quotient.
    d.QuerXProfilschenkel().SetGammaMs_l(0);
    d.QuerXProfilschenkel().SetVRds(0);
}
// The bearing pressure under a bracket on C25/30: f_cd = 0.85 · 30 / 1.5 = 17.00 N/mm²;
// σ = 6.10 N/mm², 6.1 / 17 = 35.88 % (hand calculation).
void BearingPressure(TSectionFixture& f, TAnchorLoadEU&, TDesignLoadEU&) {
    // The case sets the channel to a bracket first, the arrangement this check is about.
    f.position->Geometry().SetChannelPosition(cpGeneralBracket);
    // The pressure check hangs on the load position, which the setter is not given, so it is
    // fetched from the result list. Item 0 is the one that Build has just created with
    // NewLoadPositionEU, and that is what makes the cast to the European type valid.
    auto& ls = *static_cast<TLaststellungEU*>(f.result->Laststellungslist().Items(0));
    TBetondruckSpannungEU& b = Performed(ls.BetonDruckSpannung(), 35.88);
    b.SetSigmaB(6.1);
    b.SetGammaC(1.5);
    b.Setfcd(17);
}
// Pry-out: N_Rk,c = 85.53 · 0.9 = 76.98 kN; V_Rd,cp = 0.75 · 2.0 · 76.98 / 1.5 = 76.98 kN
// (without reinforcement 2.0 · 76.98 / 1.5 = 102.64 kN).
std::function<void(TSectionFixture&, TAnchorLoadEU&, TDesignLoadEU&)> PryOut(TReinforcementTypeShearZulage type) {
    // The type decides three things together: whether reinforcement is present, which kind it is,
    // and which resistance is stored. With rtbNone the factor 0.75 drops out and the resistance is
    // 102.64 kN instead of 76.98 kN.
    return [type](TSectionFixture& f, TAnchorLoadEU& a, TDesignLoadEU&) {
        f.position->ReinforcementShear().SetHasZulage(type != rtbNone);
        f.position->ReinforcementShear().SetTypZulage(type);
        TQuerPryOutEU& p = Performed(a.QuerPryOut(), 10);
        // The components 6 and 8 give a resultant of exactly 10, since 36 + 64 = 100. The three
        // printed load rows are therefore all different, and a mixed-up row would be seen.
        p.SetVEday(6);
        p.SetVEdax(8);
        p.SetVEda(10);
        p.SetAlpha_ch(1.0);
        p.Sethef(150);
        p.SetNrkc0(85.53);
        p.SetAlpha_sn(0.9);
        p.SetAlpha_cn(1);
        p.SetAlpha_en(1);
        p.SetPsi_ren(1);
        p.SetPsi_ucrn(1);
        p.SetNrkc(76.98);
        p.Setk5(2.0);
        p.SetGammamc(1.5);
        // Has to follow the same condition as SetHasZulage above. The 0.75 cancels against 2.0 /
        // 1.5, so with reinforcement V_Rd,cp equals N_Rk,c, 76.98 kN; the expected row shows both.
        p.SetVRdc(type != rtbNone ? 76.98 : 102.64);
    };
}
// Edge reinforcement by the stirrup method: bond + hook 30 + 25 = 55 kN of arrangement 1 exceeds
// 20 + 22 = 42 kN of arrangement 2, so arrangement 2 is shown.
// The stirrups of 16 mm at the edge c1 = 60 mm under a fixture of 10 mm (cover 25 mm, profile
// 38 mm, member 300 mm, h_ef 150 mm): e_s = 10 / 2 + 16 / 2 + max(25, 38) = 51 mm;
// d = min(300 - 38 - 16 / 2, 2 · min(60, 150)) = 120 mm; x = 1 + 51 / (0.85 · 120) = 1.5.
void Stirrups(TSectionFixture& f, TAnchorLoadEU& a, TDesignLoadEU& d) {
    AnchorSteel(f, a, d);  // a utilisation that makes the anchor the governing one
    // Thickness, cover, member thickness and bar diameter are the inputs of the eccentricity rows.
    // They are stored here because those rows print the numbers behind e_s and d, not only the
    // results.
    f.position->Geometry().SetAnbauteildicke(10);
    f.position->Geometry().SetBetondeckung(25);
    f.position->Geometry().SetBetondicke(300);
    f.position->ReinforcementShear().Setds(16);
    // the edge c11 fails without reinforcement, so the interaction takes the reinforced case
    Performed(a.QuerBetonkantenbruch1_1(), 150).SetVEda(8);
    TQuerTolvarEU& t = Performed(a.QuerTolvar_Ved(), 40);
    t.SetVed(8);
    // Arrangement 1 adds up to 55 kN and arrangement 2 to 42 kN. Only the smaller pair may appear,
    // so the expected row reads 20.00 kN + 22.00 kN = 42.00 kN.
    t.SetVrkCBond1(30);
    t.SetVrkCHook1(25);
    t.SetVrkCBond2(20);
    t.SetVrkCHook2(22);
    // The steel values follow the chosen arrangement: with arrangement 2 the printed sum is 50.00
    // kN, not 60.
    t.SetVrkCAsFyk1(60);
    t.SetVrkCAsFyk2(50);
    t.SetGammaMc(1.5);
    t.SetGammaMsre(1.15);
    t.Setc1(60);
    // 51 / (0.85 · 120) = 51 / 102 = 0.5, so x is exactly 1.5 and the division below can be
    // followed by hand.
    t.SetExz(1.5);
    t.SetVrdRe(18.67);  // Min(42 / 1.5 / 1.5, 50 / 1.15 / 1.5) = Min(18.67, 28.99)
}

// The right-hand side of the moment row, which is the same across and along the channel because
// LeverArm stores equal values for both. The row's caption carries the direction. The missing
// space before the slash after N_Ed is part of the compared text.
M LeverArmCommon() {
    return M("= M").supsub("0", "Rk,s").t(" \u00B7 (1 - N").sub("Ed").t("/ N").sub("Rd,s").t(")").t(
        " = 500.00 kNcm \u00B7 (1 - 12.00 / 40.00) = 350.00 kNcm");
}

// The bolt's shear blocks carry their direction, as the anchor and lip blocks do.
const std::string kBoltY = "Proof steel failure bolt Y  (Load 1)";
// The two spaces before the bracket belong to the printed line; with a single one the search by
// title would find nothing.
const std::string kBoltX = "Proof steel failure bolt X  (Load 1)";

// The rows of the eccentricity factor of ShearReinforcement, and the names of its symbols.
std::vector<Row> EccentricityRows() {
    // The numbers belong to bars of 10 mm at an edge distance of 100 mm. In d the first argument
    // is 300 - 38 - 5 = 257 mm and the second 2 · 100 = 200 mm, so the edge governs. The stirrup
    // case has other bars and another edge and spells out its own three rows.
    return {{M("e").sub("s"), M("= t")
                                  .sub("fix")
                                  .t(" / 2 + d")
                                  .sub("s")
                                  .t(" / 2 + max(c; h")
                                  .sub("ch")
                                  .t(") = 10 mm / 2 + 10 mm / 2 + max(25 mm; 38 mm) = 48.0 mm")},
            {M("d"), M("= min(h - h")
                         .sub("ch")
                         .t(" - d")
                         .sub("s")
                         .t(" / 2; 2 \u00B7 min(c")
                         .sub("1")
                         .t("; h")
                         .sub("ef")
                         .t(")) = min(300 mm - 38 mm - 10 mm / 2; 2 \u00B7 min(100 mm; 150 mm)) = 200.0 mm")},
            {M("x"), M("= 1 + e").sub("s").t(" / (0.85 \u00B7 d) = 1 + 48.0 mm / (0.85 \u00B7 200.0 mm) = 1.282")}};
}
// The symbols of x's rows; a block that named the bars' diameter among its own names it once.
M EccentricityLegend(bool barsNamed = false) {
    // Opens with x itself and goes through the symbols in the order in which the three rows use
    // them. The result is appended to a block's own legend, so it starts without a separator, and
    // the block's text in front of it has to end in "; ".
    M legend = M("x: eccentricity factor of the reinforcement; e")
                   .sub("s")
                   .t(": distance of the shear load from the reinforcement; d: effective depth of the member "
                      "(inner lever arm 0.85 d); t")
                   .sub("fix")
                   .t(": thickness of the fixture; ");
    // The steel block explains d_s in its own formula and passes true. The bond and stirrup blocks
    // have not named it by then and need the entry here. Without the switch the steel legend would
    // list the diameter twice.
    if (!barsNamed) legend.t("d").sub("s").t(": diameter of the bars; ");
    return legend.t("c: concrete cover; h: thickness of the member; h")
        .sub("ch")
        .t(": height of the channel profile; h")
        .sub("ef")
        .t(": effective anchorage depth of the channel; c")
        .sub("1")
        .t(": edge distance in the direction of the load");
}
// Puts a block's rows together in printed order: load and characteristic values, then the
// eccentricity rows, then the design resistance with legend and ratio. The first list is taken by
// value, so it can be extended and returned without touching the caller's.
std::vector<Row> Joined(std::vector<Row> a, const std::vector<Row>& b, const std::vector<Row>& c) {
    a.insert(a.end(), b.begin(), b.end());
    a.insert(a.end(), c.begin(), c.end());
    return a;
}
M BetaV() { return M("\u03B2").sub("V"); }

// A second set for the same test body; the prefix Shear keeps its test names apart from the
// tension ones. Each title selects one block, even where a setter performs several:
// ShearReinforcement fills the steel and the bond check, and LeverArm both directions. AnchorSteel
// performs only the tension check, so the anchor's shear line has an empty verdict and the single
// row "Not decisive". In the bond case the anchorage length is 2 · (100 - 25) = 150 mm, and in
// both reinforcement cases the resistance is divided by x = 1.282.
INSTANTIATE_TEST_SUITE_P(
    Shear, LongBlocksEU,
    testing::Values(
        BlockCase{"ShearReinforcementSteel", fwdNone, ShearReinforcement,
                  "Proof steel failure of supplementary reinforcement (Anchor 1)", "OK",
                  Joined({{M("V").sub("Ed,re"), M("= 12.00 kN")},
                          {M("N").sub("Rk,re"), M("= n \u00B7 \u03C0 \u00B7 d")
                                                    .sub("s")
                                                    .sup("2")
                                                    .t(" / 4 \u00B7 f")
                                                    .sub("yk")
                                                    .t(" = 2 \u00B7 \u03C0 \u00B7 (10 mm)")
                                                    .sup("2")
                                                    .t(" / 4 \u00B7 500 N/mm\u00B2 = 78.54 kN")}},
                         EccentricityRows(),
                         {{M("N").sub("Rd,re"), M("= N")
                                                    .sub("Rk,re")
                                                    .t(" / \u03B3")
                                                    .sub("Ms,re")
                                                    .t(" / x = 78.54 kN / 1.15 / 1.282 = 53.26 kN")},
                          {M(""), M("n: effective bars of the anchor; d")
                                      .sub("s")
                                      .t(": diameter of the bars; f")
                                      .sub("yk")
                                      .t(": yield strength of the reinforcement; \u03B3")
                                      .sub("Ms,re")
                                      .t(": partial factor of the reinforcing steel; ")
                                      .m(EccentricityLegend(true))},
                          {BetaV(), M("= V").sub("Ed,re").t(" / N").sub("Rd,re").t(" = 0.23 \u2264 1")}})},
        BlockCase{"ShearReinforcementBond", fwdNone, ShearReinforcement,
                  "Proof anchorage failure of supplementary reinforcement (Anchor 1)", "OK",
                  Joined({{M("V").sub("Ed,re"), M("= 12.00 kN")},
                          {M("\u03A3l"), M("= n \u00B7 (c").sub("1").t(
                                              " - c) = 2 \u00B7 (100 mm - 25 mm) = 150.0 mm")},
                          {M("f").sub("bd"), M("= 2.25 \u00B7 \u03B7")
                                                 .sub("1")
                                                 .t(" \u00B7 f")
                                                 .sub("ctk,0.05")
                                                 .t(" / \u03B3")
                                                 .sub("Mc")
                                                 .t(" = 2.25 \u00B7 1.00 \u00B7 1.80 N/mm\u00B2 / 1.50 = 2.70 "
                                                    "N/mm\u00B2")}},
                         EccentricityRows(),
                         {{M("N").sub("Rd,a"), M("= \u03A3l \u00B7 \u03C0 \u00B7 d")
                                                   .sub("s")
                                                   .t(" \u00B7 f")
                                                   .sub("bd")
                                                   .t(" / \u03B1 / x = 150.0 mm \u00B7 \u03C0 \u00B7 10 mm \u00B7 "
                                                      "2.70 N/mm\u00B2 / 0.70 / 1.282 = 14.17 kN")},
                          {M(""), M("\u03A3l: anchorage length of the effective bars in the breakout body; n: "
                                    "effective bars of the anchor; \u03B7")
                                      .sub("1")
                                      .t(": bond conditions: 1.0 good, 0.7 poor; f")
                                      .sub("ctk,0.05")
                                      .t(": lower characteristic tensile strength of the concrete; \u03B3")
                                      .sub("Mc")
                                      .t(": partial factor of the concrete; \u03B1: 0.7 for hooked bars, "
                                         "1.0 for straight bars; ")
                                      .m(EccentricityLegend())},
                          {BetaV(), M("= V").sub("Ed,re").t(" / N").sub("Rd,a").t(" = 0.85 \u2264 1")}})},
        // the bolt shear blocks without lever arm were not performed and print nothing
        BlockCase{
            "LeverArmY",
            fwdNone,
            LeverArm(false, false),
            kBoltY,
            "OK",
            {{M("V").sup("y").sub("Ed"), M("= 5.00 kN")},
             {M("M").sup("y").sub("Rk,s"), LeverArmCommon()},
             {M("V").sup("y").sub("Rk,s"),
              M("= \u03B1")
                  .sub("M")
                  .t(" \u00B7 M")
                  .sup("y")
                  .sub("Rk,s")
                  .t(" / (e + t/2) = 2.0 \u00B7 350.00 kNcm / (2.0 + 1.0 / 2) cm = 280.00 kN")},
             {M("V").sup("y").sub("Rd,s"),
              M("= V").sup("y").sub("Rk,s").t(" / \u03B3").sub("Ms").t(" = 280.00 kN / 1.25 = 224.00 kN")},
             {M("\u03B2").sup("y").sub("V"),
              M("= V").sup("y").sub("Ed").t(" / V").sup("y").sub("Rd,s").t(" = 0.02 \u2264 1")}},
            0},
        // a bracket takes t before e across the channel, and e before t along it
        BlockCase{
            "LeverArmYBracket",
            fwdNone,
            LeverArm(false, true),
            kBoltY,
            "OK",
            {{M("V").sup("y").sub("Ed"), M("= 5.00 kN")},
             {M("M").sup("y").sub("Rk,s"), LeverArmCommon()},
             {M("V").sup("y").sub("Rk,s"),
              M("= \u03B1")
                  .sub("M")
                  .t(" \u00B7 M")
                  .sup("y")
                  .sub("Rk,s")
                  .t(" / (t + e/2) = 2.0 \u00B7 350.00 kNcm / (1.0 + 2.0 / 2) cm = 280.00 kN")},
             {M("V").sup("y").sub("Rd,s"),
              M("= V").sup("y").sub("Rk,s").t(" / \u03B3").sub("Ms").t(" = 280.00 kN / 1.25 = 224.00 kN")},
             {M("\u03B2").sup("y").sub("V"),
              M("= V").sup("y").sub("Ed").t(" / V").sup("y").sub("Rd,s").t(" = 0.02 \u2264 1")}},
            0},
        BlockCase{
            "LeverArmXBracket",
            fwdNone,
            LeverArm(false, true),
            kBoltX,
            "OK",
            {{M("V").sup("x").sub("Ed"), M("= 5.00 kN")},
             {M("M").sup("x").sub("Rk,s"), LeverArmCommon()},
             {M("V").sup("x").sub("Rk,s"),
              M("= \u03B1")
                  .sub("M")
                  .t(" \u00B7 M")
                  .sup("x")
                  .sub("Rk,s")
                  .t(" / (e + t/2) = 2.0 \u00B7 350.00 kNcm / (2.0 + 1.0 / 2) cm = 280.00 kN")},
             {M("V").sup("x").sub("Rd,s"),
              M("= V").sup("x").sub("Rk,s").t(" / \u03B3").sub("Ms").t(" = 280.00 kN / 1.25 = 224.00 kN")},
             {M("\u03B2").sup("x").sub("V"),
              M("= V").sup("x").sub("Ed").t(" / V").sup("x").sub("Rd,s").t(" = 0.02 \u2264 1")}},
            0},
        // a zero design resistance: the load against "0 kN" and no utilisation row
        BlockCase{"LeverArmZeroResistance",
                  fwdNone,
                  LeverArm(true, false),
                  kBoltY,
                  "OK",
                  {{M("V").sup("y").sub("Ed"), M("= 5.00 kN")},
                   {M("M").sup("y").sub("Rk,s"), LeverArmCommon()},
                   {M("V").sup("y").sub("Rk,s"),
                    M("= \u03B1")
                        .sub("M")
                        .t(" \u00B7 M")
                        .sup("y")
                        .sub("Rk,s")
                        .t(" / (e + t/2) = 2.0 \u00B7 350.00 kNcm / (2.0 + 1.0 / 2) cm = 0.00 kN")},
                   {M("V").sup("y").sub("Rd,s"),
                    M("= V").sup("y").sub("Rk,s").t(" / \u03B3").sub("Ms").t(" = 0.00 kN / 1.25 = 0.00 kN")},
                   {M(""), M("5.00 kN = V").sup("y").sub("Ed").t(" > V").sup("y").sub("Rd,s").t(" = 0 kN")}},
                  0},
        // the bolt block names its direction, and its characteristic resistance keeps it too
        BlockCase{
            "BoltShearY",
            fwdNone,
            BoltShearY,
            kBoltY,
            "OK",
            {{M("V").sup("y").sub("Ed"), M("= 5.00 kN")},
             {M("V").sup("y").sub("Rd,s"),
              M("= V").sup("y").sub("Rk,s").t(" / \u03B3").sub("Ms").t(" = 20.00 kN / 1.25 = 16.00 kN")},
             {M("\u03B2").sup("y").sub("V"),
              M("= V").sup("y").sub("Ed").t(" / V").sup("y").sub("Rd,s").t(" = 0.31 \u2264 1")}}},
        // no quotient 0.00 kN / 0.00: the resistance row says why there is none
        BlockCase{"LipAlongWithoutResistance",
                  fwdNone,
                  LipAlongWithoutResistance,
                  "Proof flexure of channel lip X  (Load 1)",
                  "Not OK",
                  {{M("V").sup("x").sub("Ed"), M("= 2.00 kN")},
                   {M("V").sup("x").sub("Rd,s,l"),
                    M("= 0 kN: The product catalogue gives this channel with this bolt no resistance along the "
                      "channel, so the check along the channel fails.")},
                   {M("\u03B2").sup("x").sub("V"),
                    M("= V").sup("x").sub("Ed").t(" / V").sup("x").sub("Rd,s,l").t(" = 9.99 > 1")}}},
        BlockCase{"BearingPressure",
                  fwdNone,
                  BearingPressure,
                  "Proof bearing pressure of the concrete",
                  "OK",
                  {{M("\u03C3").sub("Ed"), M("= 6.10 N/mm\u00B2")},
                   {M("f").sub("cd"), M("= 0.85 \u00B7 f")
                                          .sub("ck,cube")
                                          .t(" / \u03B3")
                                          .sub("c")
                                          .t(" = 0.85 \u00B7 30.00 N/mm\u00B2 / 1.50 = 17.00 N/mm\u00B2")},
                   {M("\u03B2"), M("= \u03C3").sub("Ed").t(" / f").sub("cd").t(" = 0.36 \u2264 1")}}},
        BlockCase{"AnchorSteelShearNotDecisive",
                  fwdNone,
                  AnchorSteel,
                  "Proof steel failure anchor Y  (Anchor 1)",
                  "",
                  {{M("Not decisive"), M("")}}},
        BlockCase{
            "PryOutReinforced",
            fwdNone,
            PryOut(rtbZulage),
            "Proof pry-out (Anchor 1)",
            "OK",
            {{M("V").supsub("ay", "Ed"), M("= 6.00 kN")},
             {M("V").supsub("ax", "Ed"), M("= 8.00 kN")},
             {M("V").supsub("a", "Ed"), M("= 10.00 kN")},
             {M("N").sup("0").sub("Rk,c"), M("= 8.5 \u00B7 \u03B1")
                                               .sub("ch")
                                               .t(" \u00B7 f")
                                               .sup("0.5")
                                               .sub("ck,cube")
                                               .t(" \u00B7 h")
                                               .sup("1.5")
                                               .sub("ef")
                                               .t(" = 8.5 \u00B7 1.00 \u00B7 30")
                                               .sup("0.5")
                                               .t(" \u00B7 150")
                                               .sup("1.5")
                                               .t(" = 85.53 kN")},
             {M("N").sub("Rk,c"), M("= N")
                                      .supsub("0", "Rk,c")
                                      .t(" \u00B7 \u03B1")
                                      .sub("s,N")
                                      .t(" \u00B7 \u03B1")
                                      .sub("c,N")
                                      .t(" \u00B7 \u03B1")
                                      .sub("e,N")
                                      .t(" \u00B7 \u03C8")
                                      .sub("re,N")
                                      .t(" \u00B7 \u03C8")
                                      .sub("ucr,N")},
             {M(""), M("= 85.53 kN \u00B7 0.90 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 = 76.98 kN")},
             {M("V").sub("Rd,cp"), M("= 0.75 \u00B7 k")
                                       .sub("5")
                                       .t(" \u00B7 N")
                                       .sub("Rk,c")
                                       .t(" / \u03B3")
                                       .sub("Mc")
                                       .t(" = 0.75 \u00B7 2.00 \u00B7 76.98 kN / 1.50 = 76.98 kN")},
             {M("\u03B2").sub("V"),
              M("= V").supsub("a", "Ed").t(" / V").sub("Rd,cp").t(" = 0.10 \u2264 1")}}},
        BlockCase{
            "StirrupsSubstituteLoad",
            fwdNone,
            Stirrups,
            "Proof according to ETA with substitute load (Anchor 1)",
            "OK",
            {{M("V").sub("Ed"), M("= 8.00 kN")},
             {M("V").sub("Rk,c,re"),
              M("= V").sub("Rk,c,bond").t(" + V").sub("Rk,c,hook").t(" = 20.00 kN + 22.00 kN = 42.00 kN")},
             {M("\u03A3(A").sub("s").t(" \u00B7 f").sub("yk").t(")"), M("= 50.00 kN")},
             {M("e").sub("s"), M("= t")
                                   .sub("fix")
                                   .t(" / 2 + d")
                                   .sub("s")
                                   .t(" / 2 + max(c; h")
                                   .sub("ch")
                                   .t(") = 10 mm / 2 + 16 mm / 2 + max(25 mm; 38 mm) = 51.0 mm")},
             {M("d"), M("= min(h - h")
                          .sub("ch")
                          .t(" - d")
                          .sub("s")
                          .t(" / 2; 2 \u00B7 min(c")
                          .sub("1")
                          .t("; h")
                          .sub("ef")
                          .t(")) = min(300 mm - 38 mm - 16 mm / 2; 2 \u00B7 min(60 mm; 150 mm)) = 120.0 mm")},
             {M("x"), M("= 1 + e").sub("s").t(" / (0.85 \u00B7 d) = 1 + 51.0 mm / (0.85 \u00B7 120.0 mm) = 1.500")},
             {M("V").sub("Rd,re"), M("= Min (V")
                                       .sub("Rk,c,re")
                                       .t(" / \u03B3")
                                       .sub("Mc")
                                       .t(" / x , \u03A3(A")
                                       .sub("s")
                                       .t(" \u00B7 f")
                                       .sub("yk")
                                       .t(" / \u03B3")
                                       .sub("Ms,re")
                                       .t(" / x)")},
             {M(""), M("= Min (42.00 /1.50 / 1.500 , 50.00 / 1.15 / 1.500) kN = 18.67 kN")},
             {M(""), M("f")
                         .sub("yk")
                         .t(": yield strength of the reinforcement; \u03B3")
                         .sub("Mc")
                         .t(": partial factor of the concrete; \u03B3")
                         .sub("Ms,re")
                         .t(": partial factor of the reinforcing steel; ")
                         .m(EccentricityLegend())},
             {M("\u03B2").sub("V"), M("= V").sub("Ed").t(" / V").sub("Rd,re").t(" = 0.40 \u2264 1")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// Fatigue: the entered range 10 kN against the anchors' largest 12 kN; allowed 20 and 15 kN:
// betaN = 12 / 20 = 60 %, betaV = 3 / 15 = 20 %, eta = 80 %.
TEST(LongFatigueEU, TakesTheLargerRangeAndSumsTheBetas) {
    // The two directions are set up in opposite ways, so that each source wins once: for N the
    // anchors' 12 kN exceed the entered 10 kN, for V the entered 3 kN exceed the anchors' 2 kN. A
    // builder that took one source for both would fail in one of the rows.
    TReportProbe probe(pmEurope, 100);
    TSectionFixture& f = probe.fixture;
    // The allowed ranges belong to the channel, the entered ones to the position's loads. The
    // printed quotients need both.
    f.rail->EU()->SetSchwingbreiteDN(20);
    f.rail->EU()->SetSchwingbreiteDV(15);
    f.position->Loads().SetCharaktSchwingbreiteN(10);
    f.position->Loads().SetCharaktSchwingbreiteV(3);
    TLaststellungEU& ls = f.NewLoadPositionEU();
    // The ranges are spread over two anchors, N on the first and V on the second, so the largest
    // value has to be searched over all anchors and not read from a single one.
    ls.Ankerlasten().NewDesignlastEU()->SetDeltaNd(12);
    ls.Ankerlasten().NewDesignlastEU()->SetDeltaVd(2);
    // 60 + 20 = 80: the total has to match the two parts, because the last expected row prints
    // them as 0.60 + 0.20 = 0.80.
    Performed(ls.DynamicNW(), 80).SetbetaN(60);
    ls.DynamicNW().SetbetaV(20);
    probe.Prepare();
    probe.Module().FillNachweiseEU();

    const TPipeRecord* title = nullptr;
    for (const TPipeRecord& t : probe.Titles())
        if (ToUtf8(t.s1) == "Dynamic loads") title = &t;
    // Stops here if the block is missing, since the title is dereferenced right below and again
    // when the rows are collected.
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(ToUtf8(title->s2), "OK");
    std::vector<std::string> rows;
    // Only the lines are collected, not the captions, and only those whose Master points to the
    // fatigue block.
    for (const TPipeRecord& r : probe.Formulas())
        if (r.Master == title->Detail) rows.push_back(ToUtf8(r.s2));
    const std::vector<std::string> expected = {
        ToUtf8(Doc(
            M("= max(\u2206N").sup("L").t("; \u2206N").sup("A").t(") = max(10.00 kN; 12.00 kN) = 12.00 kN"))),
        ToUtf8(Doc(
            M("= max(\u2206V").sup("L").t("; \u2206V").sup("A").t(") = max(3.00 kN; 2.00 kN) = 3.00 kN"))),
        // the quotients with the ranges as they are printed above, two decimals and their unit
        ToUtf8(Doc(M("= \u2206N / allow \u2206N = 12.00 kN / 20.00 kN = 0.60 \u2264 1"))),
        ToUtf8(Doc(M("= \u2206V / allow \u2206V = 3.00 kN / 15.00 kN = 0.20 \u2264 1"))),
        ToUtf8(Doc(M("= \u03B2").sub("N").t(" + \u03B2").sub("V").t(" = 0.60 + 0.20 = 0.80 \u2264 1"))),
    };
    // Comparing whole lists also fixes the number and the order of the rows: the two ranges, the
    // two quotients, then the sum.
    EXPECT_EQ(rows, expected);
}

// The first two rows of an edge block name the anchor's load components by their direction: at
// the side edges c11 and c12 the load towards the edge runs across the channel (y), at the end
// edges c21 and c22 along it (x). The anchor carries Vy = 0.17 kN and Vx = 1.33 kN.
struct EdgeLabelCase {
    const char* name;
    // Used twice, to choose the check that is filled and to form the title that is searched, so
    // the two cannot drift apart.
    const char* edge;
    // True for the end edges, where the load towards the edge is the x component. It decides which
    // stored component receives which number.
    bool end;
};

// Does not use the fixture of the block tests: each case creates its own probe and fills a single
// anchor load.
class LongEdgeLabelsEU : public testing::TestWithParam<EdgeLabelCase> {};

// The stored pair is "towards the edge" and "parallel to it", so its meaning in x and y changes
// with the edge. The printed rows must not change: V_ay = 0.17 kN comes first and V_ax = 1.33 kN
// second for all cases. At an end edge the builder therefore has to print the parallel component
// first.
TEST_P(LongEdgeLabelsEU, ComponentsKeepTheirDirection) {
    const EdgeLabelCase& c = GetParam();
    TReportProbe probe(pmEurope, 100);
    TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
    TAnchorLoadEU& a = *ls.Ankerlasten().NewDesignlastEU();
    // towards c1,1 across the channel, and along it towards the end whose edge is checked
    a.SetVyd(0.17);
    // Along the channel the sign tells the end: negative x points to c21, positive x to c22. The
    // load has to point to the checked edge, otherwise the block would describe a component that
    // points away. The printed component has no sign, 1.33 kN in each case.
    a.SetVxd(std::string(c.edge) == "c21" ? -1.33 : 1.33);
    // Anything other than c11 and c21 falls through to c22, so a new case for another edge needs
    // its own branch here.
    TQuerBetonkantenbruchEU& e = std::string(c.edge) == "c11"   ? a.QuerBetonkantenbruch1_1()
                                 : std::string(c.edge) == "c21" ? a.QuerBetonkantenbruch2_1()
                                                                : a.QuerBetonkantenbruch2_2();
    // The resultant of the two components: the root of 0.17² + 1.33² is 1.34.
    Performed(e, 20).SetVEda(1.34);
    // the calculation stores the component towards the edge and the one parallel to it
    e.SetVEdaRand(c.end ? 1.33 : 0.17);
    // The counterpart of the line above. Both have to switch together, so that the pair always
    // contains 0.17 and 1.33 once each.
    e.SetVEdaQuer(c.end ? 0.17 : 1.33);
    probe.Prepare();
    probe.Module().FillNachweiseEU();
    const std::string title = std::string("Proof concrete edge ") + c.edge + " (Anchor 1)";
    const TPipeRecord* line = nullptr;
    for (const TPipeRecord& t : probe.Titles())
        if (ToUtf8(t.s1) == title) line = &t;
    // Without the result line there is no Detail to compare with; the message names the title that
    // was searched.
    ASSERT_NE(line, nullptr) << title;
    std::vector<const TPipeRecord*> rows;
    for (const TPipeRecord& f : probe.Formulas())
        if (f.Master == line->Detail) rows.push_back(&f);
    // Guards the indices below. The load rows of an edge block are the two components and the
    // resultant, and the first two are compared.
    ASSERT_GE(rows.size(), 3u);
    EXPECT_EQ(ToUtf8(rows[0]->s1), ToUtf8(Doc(M("V").supsub("ay", "Ed"))));
    EXPECT_EQ(ToUtf8(rows[0]->s2), ToUtf8(Doc(M("= 0.17 kN"))));
    EXPECT_EQ(ToUtf8(rows[1]->s1), ToUtf8(Doc(M("V").supsub("ax", "Ed"))));
    EXPECT_EQ(ToUtf8(rows[1]->s2), ToUtf8(Doc(M("= 1.33 kN"))));
}

// The edge reinforcement's maximum resistance names every factor with its multiplication dot.
TEST(LongStirrupsEU, MaximumResistanceMultipliesEveryFactor) {
    // Stirrups fills the substitute-load check; the second check, filled below, makes the block
    // with the maximum resistance available as well. The expected row contains only symbols, so no
    // further numbers are needed.
    TReportProbe probe(pmEurope, 100);
    TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
    TAnchorLoadEU& a = *ls.Ankerlasten().NewDesignlastEU();
    TDesignLoadEU& d = *ls.Bemessungslasten().NewDesignlastEU();
    Stirrups(probe.fixture, a, d);
    // The check against the anchor's own load has to be performed in addition to the one that
    // Stirrups fills.
    Performed(a.QuerTolvar_Veda(), 40).SetVed(8);
    probe.Prepare();
    probe.Module().FillNachweiseEU();
    // No line of this test sets the flag directly, so it is checked as a precondition: the
    // reinforcement has to govern in shear, with the edge c11 at 150 % and the stirrups at 40 %.
    // If it did not, the count at the end would fail without telling why.
    ASSERT_TRUE(a.BewehrungMassgebendV());
    const std::string caption = ToUtf8(Doc(M("V").sub("Rk,c,re,max")));
    const std::string expected = ToUtf8(Doc(M("= 4.2 \u00B7 c")
                                                .supsub("-0.12", "1")
                                                .t(" \u00B7 V")
                                                .supsub("0", "Rk,c")
                                                .t(" \u00B7 \u03B1")
                                                .sub("s,V")
                                                .t(" \u00B7 \u03B1")
                                                .sub("c,V")
                                                .t(" \u00B7 \u03B1")
                                                .sub("h,V")));
    // The row is searched by its caption over all formula rows, not under one title. The counter
    // is needed because a loop without any match would make no comparison and pass.
    int found = 0;
    for (const TPipeRecord& f : probe.Formulas())
        if (ToUtf8(f.s1) == caption) {
            ++found;
            EXPECT_EQ(ToUtf8(f.s2), expected);
        }
    // Exactly one: 0 means that the row was not printed, 2 that more than one block printed it.
    EXPECT_EQ(found, 1);
}

// The line under an edge block whose load towards the edge is not the anchor table's: an end edge
// takes the whole channel's load along its axis when that is larger (here two anchors of 1.20 kN
// and 0.80 kN: 2.00 kN), and a component pointing away from an edge loads it with nothing.
struct EdgeNoteCase {
    // Becomes the last part of the test name, so it has to be unique within the suite and made of
    // letters and digits.
    const char* name;
    // Both the selector of the check and the last word before the bracket in the title.
    const char* edge;
    double vy, vx;         // the anchor's own loads, as its table row shows them
    double towards, quer;  // the loads the check took towards the edge and parallel to it
    std::string note;      // empty: no line
};

// Separate from the label tests because its cases carry both the anchor's own loads and the loads
// the check took; the difference between them is what the note explains.
class LongEdgeNotesEU : public testing::TestWithParam<EdgeNoteCase> {};

// The check stores only the loads it took, the anchor only its own. The note has to follow from
// comparing the two: larger than the anchor's own means the whole channel's load, zero against a
// component that is not zero means that it points away, and equal means no note.
TEST_P(LongEdgeNotesEU, SayWhichLoadTheEdgeTakes) {
    const EdgeNoteCase& c = GetParam();
    TReportProbe probe(pmEurope, 100);
    TLaststellungEU& ls = probe.fixture.NewLoadPositionEU();
    TAnchorLoadEU& a = *ls.Ankerlasten().NewDesignlastEU();
    a.SetVyd(c.vy);
    a.SetVxd(c.vx);
    // Copied into a string so that the comparisons below compare text; with the plain pointer they
    // would compare addresses.
    const std::string edge = c.edge;
    // All four edges are selectable here; any other text would end up at c22.
    TQuerBetonkantenbruchEU& e = edge == "c11"   ? a.QuerBetonkantenbruch1_1()
                                 : edge == "c12" ? a.QuerBetonkantenbruch1_2()
                                 : edge == "c21" ? a.QuerBetonkantenbruch2_1()
                                                 : a.QuerBetonkantenbruch2_2();
    // The utilisation of 20 has no part in the note; it only makes the check performed, so that
    // its rows are printed.
    Performed(e, 20).SetVEdaRand(c.towards);
    e.SetVEdaQuer(c.quer);
    // Computed from the loads taken, not from the anchor's own. For the whole channel this is the
    // root of 2.0² + 0.5², about 2.06 kN; where the load points away, it equals the parallel
    // component alone.
    e.SetVEda(std::hypot(c.towards, c.quer));
    probe.Prepare();
    probe.Module().FillNachweiseEU();
    const std::string title = "Proof concrete edge " + edge + " (Anchor 1)";
    const TPipeRecord* line = nullptr;
    for (const TPipeRecord& t : probe.Titles())
        if (ToUtf8(t.s1) == title) line = &t;
    ASSERT_NE(line, nullptr) << title;
    std::vector<const TPipeRecord*> rows;
    for (const TPipeRecord& f : probe.Formulas())
        if (f.Master == line->Detail) rows.push_back(&f);
    // One more than the three load rows, because the fourth is inspected in both branches: it is
    // either the note or the first row that follows.
    ASSERT_GE(rows.size(), 4u);
    // the line follows the three load rows
    if (c.note.empty()) {
        // Without a note the fourth row has to be an ordinary formula row, recognisable by its
        // caption; a note has an empty one. On failure the row's text is printed, which shows the
        // unexpected note.
        EXPECT_NE(ToUtf8(rows[3]->s1), ToUtf8(Doc(M("")))) << ToUtf8(rows[3]->s2);
    } else {
        EXPECT_EQ(ToUtf8(rows[3]->s1), ToUtf8(Doc(M(""))));
        // Compares the whole sentence, including the forces with two decimals, so a change of the
        // wording has to be made here too.
        EXPECT_EQ(ToUtf8(rows[3]->s2), ToUtf8(Doc(M(c.note))));
    }
}

// The 2.00 kN come from the load stored in the check and the 1.20 kN from the anchor. The test
// creates a single anchor, so the sum over the channel is not calculated here, only printed.
const std::string kWholeChannel =
    "Load towards this end edge: the whole channel's load along its axis, 2.00 kN, larger than this "
    "anchor's own, 1.20 kN; an end edge takes the larger of the two.";

// Two cases expect no note, one at an end edge and one at a side edge, with the load taken equal
// to the anchor's own. The cases that point away cover both signs: +1.2 along the axis points to
// c22 and so away from c21, -1.2 away from c22, and the note keeps the sign, "-1.20 kN". At c12 it
// is the component across the channel, +0.5, that points away, since it points to c11.
INSTANTIATE_TEST_SUITE_P(
    Edges, LongEdgeNotesEU,
    testing::Values(EdgeNoteCase{"endEdgeTakesTheWholeChannel", "c22", 0.5, 1.2, 2.0, 0.5, kWholeChannel},
                    EdgeNoteCase{"endEdgeTakesTheAnchorsOwn", "c22", 0.5, 1.2, 1.2, 0.5, ""},
                    EdgeNoteCase{"endEdgeLoadPointsAway", "c21", 0.5, 1.2, 0, 0.5,
                                 "This anchor's load component of 1.20 kN points away from this edge: the "
                                 "check takes 0 towards it."},
                    EdgeNoteCase{"endEdgeNegativeLoadPointsAway", "c22", 0.5, -1.2, 0, 0.5,
                                 "This anchor's load component of -1.20 kN points away from this edge: the "
                                 "check takes 0 towards it."},
                    EdgeNoteCase{"sideEdgeLoadPointsAway", "c12", 0.5, 1.2, 0, 1.2,
                                 "This anchor's load component of 0.50 kN points away from this edge: the "
                                 "check takes 0 towards it."},
                    EdgeNoteCase{"sideEdgeTakesTheAnchorsOwn", "c11", 0.5, 1.2, 0.5, 1.2, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// The prefix Edges is used a second time; the full test name also contains the suite, so the names
// do not clash. One side edge and both end edges are covered, the latter because they need
// opposite signs of the load along the channel.
INSTANTIATE_TEST_SUITE_P(Edges, LongEdgeLabelsEU,
                         testing::Values(EdgeLabelCase{"sideEdge", "c11", false},
                                         EdgeLabelCase{"endEdgeLeft", "c21", true},
                                         EdgeLabelCase{"endEdgeRight", "c22", true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace sections_long_eu_test
