// The long US printout's shear chapter block by block in both units (φ and λ rows, the variant the
// interaction record chose, the bolt with lever arm, pry-out, edges and the anchor reinforcement
// at the edge), and the frame of the shear, interaction and dynamic-load chapters. The stored
// values are worked out by hand from the formulas in the comments; the builder only prints them.

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "SectionMarkup.h"
#include "SectionProbe.h"

namespace sections_long_us_chapters_test {

using markup::Doc;
using markup::M;
using markup::ToUtf8;

namespace {

// Joins the factors in PsiProduct. The blanks on both sides belong to the text that is compared,
// so changing them here breaks each expected row that uses PsiProduct.
constexpr const char* kDot = " \u00B7 ";

// One printed formula row: caption is compared with the s1 field of a formula record, line with
// its s2 field. Rows that continue the formula above them, or hold a legend, have M("") as
// caption; the tests compare that caption as well.
struct Row {
    M caption;
    M line;
};

// Which of the load position's seismic shares are above 20 %; option D marks them with Ω.
struct Seismic {
    // Anything other than seiNone turns the seismic switch on in Build, and the same value goes to
    // the position's loads. The flags in the next line are handed over separately, so a case that
    // expects Ω has to give both the type and the share.
    TSeismicType type = seiNone;
    bool n = false, vx = false, vy = false;
};

using Setter = std::function<void(TSectionFixture&, TDBRailData_US&, TDBScrewData_US&, TAnchorLoadUS&,
                                  TDesignLoadUS&)>;

// Everything one run of PrintsTheBlocksRows needs: the inputs for Build (mode, grade, seismic,
// set), the key by which RowsOf finds the block (title, occurrence), and what must be found there
// (verdict, rows). The cases initialise it by position, so a new field belongs at the end or all
// cases have to change.
struct BlockCase {
    // Becomes the last part of the gtest name through the lambda at the end of each instantiation.
    // It must be unique within its suite and hold only letters, digits and underscores, or gtest
    // rejects it.
    const char* name;
    TProductMode mode;
    TBetonGuete grade;
    Seismic seismic;
    Setter set;
    // Matched as a whole against the converted text, blanks included. Some titles have two blanks
    // before the parenthesis and some have one.
    std::string title;  // the block's result line, label included
    // Counts from zero: 0 takes the first result line with this title, 1 the second.
    int occurrence;     // which of several result lines with the same text
    // The text of the result line's second field, for example "OK" or "Not OK".
    std::string verdict;
    std::vector<Row> rows;
};

// One governing anchor load and one governing load point of a US load position.
struct USProbe {
    // Only creates the report probe for the unit system. Nothing can be read from it until Build
    // has run, because the load position, its values and the printed records come from there.
    explicit USProbe(TProductMode mode) : probe(mode, 100) {}
    // Builds one complete report for a test. Concrete grade and seismic type go in first, then one
    // load position with one anchor load and one load point, then the values of the case through
    // set, and only after that is the report prepared and filled. Each test calls it once on a
    // fresh probe.
    void Build(TBetonGuete grade, const Seismic& s, const Setter& set) {
        // The switch belongs to the class and not to this probe, so it is written in both
        // directions. A case without seismic loads turns it off again and does not inherit the
        // setting of the case that ran before it.
        TReportProbe::SetSeismicSwitch(s.type != seiNone);
        TSectionFixture& f = probe.fixture;
        f.position->Loads().SetSeismicType(s.type);
        f.position->Material().SetBetonguete(grade);
        // The rail and the bolt each keep one data record per unit system. The setter has to
        // receive the records of the probe's own mode; values written to the other pair would not
        // belong to the report under test.
        const bool imperial = f.position->ProductMode() == pmUSA_imperial;
        TDBRailData_US& us = *(imperial ? f.rail->US_imperial() : f.rail->US_metrisch());
        TDBScrewData_US& bolt = *(imperial ? f.screw->US_imperial() : f.screw->US_metrisch());
        // Exactly one load position with one anchor load and one load point is created, which is
        // why the titles in this file end in "Anchor 1" or "Load 1". Setters that need the load
        // position itself fetch it again as item 0 of the result's list.
        TLaststellungUS& ls = f.NewLoadPositionUS();
        TAnchorLoadUS& a = *ls.Ankerlasten().NewDesignlastUS();
        TDesignLoadUS& d = *ls.Bemessungslasten().NewDesignlastUS();
        set(f, us, bolt, a, d);
        // Has to come after set, so that the stored checks are complete when the report is
        // prepared.
        probe.Prepare();
        // The three flags state directly which seismic share counts as above 20 %; the cases do
        // not reach that limit through load values. They are passed on for each case, so with
        // kNone all three are false.
        probe.SetSeismicFlags(s.n, s.vx, s.vy);
        probe.Module().FillNachweiseLang();
    }
    // Finds a result line by its text and returns the formula rows that hang below it, with the
    // line's second field in *verdict. The pointers aim at the probe's own records, so the USProbe
    // must outlive them and must not be built again while they are in use.
    std::vector<const TPipeRecord*> RowsOf(const std::string& title, int occurrence, std::string* verdict) {
        std::vector<const TPipeRecord*> out;
        for (const TPipeRecord& t : probe.Titles()) {
            // The counter only moves on lines whose text matches, because the right side of || is
            // not evaluated otherwise. With occurrence 1 the first match lowers it to 0 and is
            // skipped, and the second match is taken.
            if (ToUtf8(t.s1) != title || occurrence-- > 0) continue;
            *verdict = ToUtf8(t.s2);
            // Title and formulas are linked like master and detail tables: a formula row belongs
            // to the title whose Detail equals its Master. The rows keep the order in which they
            // were filled, and the tests compare them by position.
            for (const TPipeRecord& r : probe.Formulas())
                if (r.Master == t.Detail) out.push_back(&r);
            // A block that has a title but no rows comes back as an empty list without a failure
            // here. The size assertion in the calling test catches it.
            return out;
        }
        // ADD_FAILURE marks the test as failed but lets it go on, with *verdict untouched and an
        // empty list. Callers therefore assert the number of rows before they index into the
        // result.
        ADD_FAILURE() << "no result line " << title;
        return out;
    }
    // Gives the texts of all result lines in printed order, across the chapters. The frame tests
    // cut their section out of this list with Between.
    std::vector<std::string> Titles() const {
        std::vector<std::string> out;
        for (const TPipeRecord& t : probe.Titles()) out.push_back(ToUtf8(t.s1));
        return out;
    }
    // Public because the tests also read what is not tied to a single block: the chapter titles,
    // the overall verdict and the flags for the dynamic-load note.
    TReportProbe probe;
};

// The edge block's thickness factor row: ψ_h,V from the member's thickness h, the edge distance
// c_a1 and the profile height h_ch, as printed, and its value.
M ThicknessFactor(const char* h, const char* c1, const char* hch, const char* value) {
    // The row shows the same formula twice, first with symbols and then with numbers, each with
    // its own exponent 2/3. The numbers arrive as finished text with their units, so nothing is
    // calculated here and the caller has to pass a value that fits them.
    return M("= min(1; (h / (2 \u00B7 (c")
        .sub("a1")
        .t(" + h")
        .sub("ch")
        .t(")))")
        .sup("2/3")
        .t(std::string(") = min(1; (") + h + " / (2 \u00B7 (" + c1 + " + " + hch + ")))")
        .sup("2/3")
        .t(std::string(") = ") + value);
}

// Shared by five instantiations: steel, lever arm, concrete, anchor reinforcement and, at the end
// of the file, the tension stirrups. Despite the name, the test it runs does not depend on shear;
// it only needs a title and the expected rows.
class LongShearBlocksUS : public ReportTest<BlockCase> {};

// Builds the report of the case, looks up the block by title and compares verdict, number of rows,
// and the caption and text of each row in order. An additional, missing or moved row fails as much
// as a wrong number does.
TEST_P(LongShearBlocksUS, PrintsTheBlocksRows) {
    const BlockCase& c = GetParam();
    USProbe p(c.mode);
    p.Build(c.grade, c.seismic, c.set);
    std::string verdict;
    const auto rows = p.RowsOf(c.title, c.occurrence, &verdict);
    EXPECT_EQ(verdict, c.verdict);
    // Must stop the test and not merely note the difference, because the loop below uses one index
    // for both lists and would read past the end of the shorter one.
    ASSERT_EQ(rows.size(), c.rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        // Adds the row's index to the failure messages inside the loop; without it two rows with
        // an empty caption could hardly be told apart.
        SCOPED_TRACE(i);
        EXPECT_EQ(ToUtf8(rows[i]->s1), ToUtf8(Doc(c.rows[i].caption)));
        EXPECT_EQ(ToUtf8(rows[i]->s2), ToUtf8(Doc(c.rows[i].line)));
    }
}

// ---- stored results (hand calculations in the comments) --------------------------------------

// The alternative the interaction must not choose: a shear load it did not verify.
template <typename Check>
void Unusable(Check& check) {
    // The flag is what rules the alternative out, since it carries a load like a real one. The
    // load also gives a wrong choice away in the metric cases: the connection block would show
    // 1300 kN where 6.00 kN or 4.50 kN is expected. It is a template because anchor and connection
    // use different record types.
    check.SetVuaa(1300);
    check.SetNachweisGefuehrt(false);
}

// S1 and S2, the anchor's steel: φ 0.65, nominal 4000 lbs: φV_sa = 2600 lbs; 1300 / 2600 = 50 %.
// The second alternative holds a load it did not verify, so the first is printed.
void AnchorSteelY(TSectionFixture&, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a, TDesignLoadUS&) {
    // The catalogue's λ of 0.85 is stored although this case runs with normal-weight concrete, and
    // the expected row has no λ. The nominal 4000 lbs is not stored at all; it follows from 2600 /
    // 0.65. If λ were divided out as well, the row would show 4706 lbs.
    us.SetphiAnchor_V(0.65);
    us.SetlambdaAnchor_V(0.85);
    // Performed takes the record and its utilisation in percent and hands the same record back, so
    // the values can be set on it directly. The 50 given here appears in the report as 0.50.
    TQuerAnkerUS& s = Performed(a.QuerYAnker1(), 50);
    s.SetVuaa(1300);
    s.SetVsa_phi(2600);
    Unusable(a.QuerYAnker2());
}
// Both alternatives verified: 0.80² ≥ 0.40², the interaction takes the second, which has
// φV_sa = 0.65 · 5000 = 3250 lbs; 1300 / 3250 = 40 %.
void AnchorSteelYSecond(TSectionFixture&, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a,
                        TDesignLoadUS&) {
    // No λ is needed here, since the case uses normal-weight concrete. The two alternatives differ
    // in load, strength and utilisation, so a wrong choice shows up in all three rows of the
    // block.
    us.SetphiAnchor_V(0.65);
    TQuerAnkerUS& first = Performed(a.QuerYAnker1(), 80);
    first.SetVuaa(2080);
    first.SetVsa_phi(2600);
    TQuerAnkerUS& second = Performed(a.QuerYAnker2(), 40);
    second.SetVuaa(1300);
    second.SetVsa_phi(3250);
    // The exponent 2 of the comparison is stored with the x records although the block under test
    // is the y one. Both alternatives get the same exponent, which leaves the utilisations 0.80
    // and 0.40 to decide.
    a.QuerXAnker1().SetAlpha(2);
    a.QuerXAnker2().SetAlpha(2);
}
// Lightweight: φV_sa = 0.65 · 4000 · 0.85 = 2210 lbs; 1300 / 2210 = 58.82 %.
void AnchorSteelXLightweight(TSectionFixture&, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a,
                             TDesignLoadUS&) {
    // With lightweight concrete both factors have to be divided out to get back to the nominal
    // strength: 2210 / (0.65 · 0.85) = 4000 lbs. The utilisation 58.82 is printed with two
    // decimals as 0.59.
    us.SetphiAnchor_V(0.65);
    us.SetlambdaAnchor_V(0.85);
    TQuerAnkerUS& s = Performed(a.QuerXAnker1(), 58.82);
    s.SetVuaa(1300);
    s.SetVsa_phi(2210);
    Unusable(a.QuerXAnker2());
}
// S3, S4 metric: φ 0.75 (the anchor's φ), nominal 16 kN: 12.00 kN; lightweight λ 0.75: 9.00 kN.
void ConnectionY(TSectionFixture&, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a, TDesignLoadUS&) {
    // The connection has a λ of its own but takes φ from the anchor. Here λ is stored and must
    // stay unused, because the concrete is normal weight: 12 / 0.75 = 16.00 kN. Dividing by λ as
    // well would print 21.33 kN.
    us.SetphiAnchor_V(0.75);
    us.SetlambdaConnection_V(0.75);
    TQuerAnkerSchieneUS& s = Performed(a.QuerYAnkerSchiene1(), 50);
    s.SetVuaa(6);
    s.SetVsc_phi(12);
    Unusable(a.QuerYAnkerSchiene2());
}
// The lightweight counterpart of ConnectionY, along the channel. Now λ counts, and 9 / (0.75 ·
// 0.75) leads to the same 16.00 kN. φ and λ are equal here, so the case shows that both are
// applied but cannot show them in the wrong order.
void ConnectionXLightweight(TSectionFixture&, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a,
                            TDesignLoadUS&) {
    us.SetphiAnchor_V(0.75);
    us.SetlambdaConnection_V(0.75);
    TQuerAnkerSchieneUS& s = Performed(a.QuerXAnkerSchiene1(), 50);
    s.SetVuaa(4.5);
    s.SetVsc_phi(9);
    Unusable(a.QuerXAnkerSchiene2());
}
// S5: φ 0.75 · 4000 lbs = 3000 lbs; 1500 / 3000 = 50 %.
void LipY(TSectionFixture&, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS&, TDesignLoadUS& d) {
    // φ comes from the rail's channel lip value, unlike in the x direction. The nominal 4000 lbs
    // printed in the block is 3000 / 0.75 and is not stored.
    us.SetphiChannelLip_V(0.75);
    TQuerAufbiegungSchieneUS& s = Performed(d.QuerYProfilschenkel1(), 50);
    s.SetVua(1500);
    s.SetVsl_phi(3000);
    // The second alternative gets the same load but is never passed to Performed, so the first one
    // with its 3000 lbs is expected in print. The lip records belong to the load point d and not
    // to the anchor load a.
    d.QuerYProfilschenkel2().SetVua(1500);
}
// S6 takes φ and the nominal strength from the bolt: 0.75 · 3000 lbs · λ 0.80 = 1800 lbs; 900 / 1800.
void LipXLightweight(TSectionFixture&, TDBRailData_US& us, TDBScrewData_US& bolt, TAnchorLoadUS&,
                     TDesignLoadUS& d) {
    us.SetlambdaChannelLip_V(0.8);
    // The only φ this setter stores is the bolt's; from the rail it sets just λ. The product 0.75
    // · 3000 · 0.80 has to agree with the 1800 lbs stored below, because the expected row shows
    // all four numbers.
    bolt.SetphiMslx(0.75);
    bolt.SetVrkslx(3000);
    TQuerAufbiegungSchieneUS& s = Performed(d.QuerXProfilschenkel1(), 50);
    s.SetVua(900);
    s.SetVsl_phi(1800);
    d.QuerXProfilschenkel2().SetVua(900);
}
// S7 imperial: the bolt's φ 0.65 and V_ss 4000 lbs: 2600 lbs; 1040 / 2600 = 40 %.
void BoltY(TSectionFixture&, TDBRailData_US&, TDBScrewData_US& bolt, TAnchorLoadUS&, TDesignLoadUS& d) {
    // Nominal and design strength are both stored and fit each other, so this case would pass with
    // either source for the printed 4000 lbs. BoltXMetric is the one that tells them apart.
    bolt.SetphiVss(0.65);
    bolt.SetVss(4000);
    TQuerSchraubeUS& s = Performed(d.QuerySchraube(), 40);
    s.SetVua(1040);
    s.SetVss_phi(2600);
}
// S8 metric divides the nominal strength back out of the design strength: 13.00 / 0.65 = 20.00 kN
// (the catalogue's V_ss, here a different number, is not printed); 6.50 / 13.00 = 50 %.
void BoltXMetric(TSectionFixture&, TDBRailData_US&, TDBScrewData_US& bolt, TAnchorLoadUS&, TDesignLoadUS& d) {
    bolt.SetphiVss(0.65);
    bolt.SetVss(99);
    TQuerSchraubeUS& s = Performed(d.QuerxSchraube(), 50);
    s.SetVua(6.5);
    s.SetVss_phi(13);
}

// S9, S10, imperial: M0_s,s 900 lb-in, bolt tension 1000 of φN_ss 4000 lbs:
// M_s,s = 900 · (1 - 0.25) = 675 lb-in; α_M 2.0, t 0.5 in, e 1.0 in.
// Not a bracket: l = e + t/2 = 1.25 in, V_ss = 2 · 675 / 1.25 = 1080 lbs, φV_ss = 0.65 · 1080 = 702 lbs.
// A bracket across the channel: l = t + e/2 = 1.0 in, V_ss = 1350 lbs, φV_ss = 877.50 lbs.
// The bolt's tension 4000 of 4000 lbs leaves no bending strength: V_ss = 0.
Setter LeverArmImperial(bool bracket, bool zero) {
    // The lambda copies bracket and zero, because it is stored in the case and runs long after
    // this function has returned. Capturing them by reference would leave it reading dead
    // parameters.
    return [=](TSectionFixture& f, TDBRailData_US&, TDBScrewData_US& bolt, TAnchorLoadUS&, TDesignLoadUS& d) {
        TGeometry& geo = f.position->Geometry();
        geo.SetAbstandsmontage_Alpham(2.0);
        geo.SetAnbauteildicke(0.5);
        geo.SetAbstand(1.0);
        // Only the bracket cases touch the channel position; the others keep what the fixture
        // gives them. The position decides which of the two lengths is halved in the lever arm.
        if (bracket) geo.SetChannelPosition(cpGeneralBracket);
        bolt.SetMss0(900);
        bolt.SetphiVss(0.65);
        // Sets the share of bending strength that is left: 1 - 1000 / 4000 = 0.75, or 1 - 4000 /
        // 4000 = 0 for the zero case. The tension record is not passed to Performed; it only
        // supplies these two values.
        d.ZugSchraube().SetNua(zero ? 4000 : 1000);
        d.ZugSchraube().SetNss_phi(4000);
        // The zero case takes precedence over the bracket in this choice. For the demand in the
        // next line it does not, but no case combines the two.
        const double vss = zero ? 0 : bracket ? 1350 : 1080;
        // Each load is half of the design strength, so that the utilisation is 0.50: 702 / 2 = 351
        // and 877.5 / 2 = 438.75. The second pair is printed in whole pounds as 439 and 878.
        const double vua = bracket ? 438.75 : 351;
        // With a design strength of 0 there is no quotient to store, so 999 stands for a
        // utilisation far over the limit. It leads to the verdict "Not OK" and is not itself
        // printed; the block shows 351 lbs > 0 lbs in its place.
        TQuerMitHebelarmUS& h = Performed(d.QuerYMitHebelarm(), zero ? 999 : 50);
        h.SetVUa(vua);
        h.SetMss(zero ? 0 : 675);
        h.SetVss(vss);
        h.SetVss_phi(0.65 * vss);
    };
}
// S10 metric, printed in kNcm and cm: M0_s,s 150 Nm = 15.00 kNcm; 3 of 12 kN: M_s,s = 112.5 Nm
// = 11.25 kNcm; t 10 mm, e 20 mm: l = 2.5 cm, V_ss = 2 · 11.25 / 2.5 = 9.00 kN; φV_ss = 5.85 kN;
// 2.34 / 5.85 = 40 %.
void LeverArmXMetric(TSectionFixture& f, TDBRailData_US&, TDBScrewData_US& bolt, TAnchorLoadUS&,
                     TDesignLoadUS& d) {
    // Lengths are entered in mm and moments in Nm, as the metric records hold them, while the
    // block prints cm and kNcm. Each input therefore appears a factor of ten smaller: 10 mm as
    // 1.0, 20 mm as 2.0, and 112.5 Nm as 11.25 kNcm.
    TGeometry& geo = f.position->Geometry();
    geo.SetAbstandsmontage_Alpham(2.0);
    geo.SetAnbauteildicke(10);
    geo.SetAbstand(20);
    bolt.SetMss0(150);
    bolt.SetphiVss(0.65);
    d.ZugSchraube().SetNua(3);
    d.ZugSchraube().SetNss_phi(12);
    TQuerMitHebelarmUS& h = Performed(d.QuerxMitHebelarm(), 40);
    h.SetVUa(2.34);
    h.SetMss(112.5);
    h.SetVss(9);
    h.SetVss_phi(5.85);
}

// S11 imperial with supplementary shear reinforcement: N_b = 24 · 0.97 · 2500^0.5 · 5.906^1.5
// = 24 · 0.97 · 50 · 14.353 = 16707 lbs; N_cb = 16707 · 0.90 = 15036 lbs;
// φV_cp = 0.70 · 0.75 · 2.0 · 15036 = 15788 lbs; 5000 / 15788 = 31.67 %.
// Metric, lightweight λ 0.75, no reinforcement: N_b = 10 · 0.97 · 17.24^0.5 · 150^1.5 · 0.75
// = 55.49 kN; N_cb = 49.94 kN; φV_cp = 0.70 · 2.0 · 49.94 = 69.92 kN; 14.00 / 69.92 = 20.02 %.
Setter PryOut(bool imperial, bool reinforced) {
    // One setter for both units. The arguments are independent, but the stored strengths are not:
    // 15788 already contains the 0.75 for reinforcement, and 69.92 contains λ and no such factor.
    // Only the pairs (true, true) and (false, false) match the numbers below.
    return [=](TSectionFixture& f, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a, TDesignLoadUS&) {
        // The flag and the type of the reinforcement are set together in both directions, so that
        // the two never contradict each other.
        f.position->ReinforcementShear().SetHasZulage(reinforced);
        f.position->ReinforcementShear().SetTypZulage(reinforced ? rtbZulage : rtbNone);
        us.SetphiConcrete_V(0.70);
        us.Setkp(2.0);
        // Stored in both variants but expected in print only for the lightweight metric case. The
        // imperial case uses normal-weight concrete, and its row for N_b has no λ.
        us.SetlambdaConcretePryout_V(0.75);
        TQuerPryOutUS& p = Performed(a.QuerPryOut(), imperial ? 31.67 : 20.02);
        // The components and the resultant are stored separately and not derived from each other,
        // so they must be kept in step: √(3000² + 4000²) = 5000 and √(8.4² + 11.2²) = 14.
        p.SetVuaay(imperial ? 3000 : 8.4);
        p.SetVuaax(imperial ? 4000 : 11.2);
        p.SetVuaa(imperial ? 5000 : 14);
        p.SetNb(imperial ? 16707 : 55.49);
        // The only factor different from 1, which makes its place in the product visible. The
        // expected row lists five factors, while this setter stores four; the last one, for cp,N,
        // is expected as 1.00 without being set here.
        p.SetPsi_sn(0.9);
        p.SetPsi_edn(1);
        p.SetPsi_con(1);
        p.SetPsi_cn(1);
        p.SetNcb(imperial ? 15036 : 49.94);
        p.SetVcp_phi(imperial ? 15788 : 69.92);
    };
}

// Edges. Imperial ca2,1: V_b = 1.00 · 2500^0.5 · 6.000^(4/3) = 50 · 10.903 = 545 lbs;
// ψ_h,V = min(1; (20 / (2 · (6 + 0.669)))^(2/3)) = min(1; 1.4995^(2/3) = 1.310) = 1.00;
// φV_cb = 0.75 · 545 = 409 lbs; 200 / 409 = 48.90 %.
void EdgeC21Imperial(TSectionFixture& f, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a,
                     TDesignLoadUS&) {
    us.SetphiConcrete_V(0.75);
    // Profile height and member thickness are needed for the row of ψ_h,V alone, which prints its
    // inputs. V_b and φV_cb are stored results and do not react to them, so the factor set further
    // down has to be changed by hand when these change.
    us.SetProfilHoehe(0.669);
    f.position->Geometry().SetBetondicke(20);
    // the anchor's own load along the channel, towards the end c2,1: the load the edge takes
    a.SetVxd(-200);
    TQuerBetonkantenbruchUS& e = Performed(a.QuerBetonkantenbruch2_1(), 48.90);
    // Rand and Quer are seen from the edge, while the printed rows are seen from the channel. At
    // the end edge c2,1 the load towards the edge runs along the channel, so the 200 belongs in
    // the x row and the parallel 0 in the y row.
    e.SetVuaaRand(200);
    e.SetVuaaQuer(0);
    e.SetVuaa(200);
    // Printed as 1.00 in front of the root of the concrete strength; it stands for the product of
    // α_ch,V and ψ_c,V shown in brackets in the symbols.
    e.SetAlpha_p(1.0);
    e.Setc1(6.0);
    e.SetVb(545);
    e.SetPsi_sv(1);
    e.SetPsi_cov(1);
    e.SetPsi_hv(1);
    e.SetPsi_90v(1);
    e.SetVcb_phi(409);
}
// Metric c1,1, lightweight: V_b = 4.00 · 17.24^0.5 · 100^(4/3) · 0.75 N = 4 · 4.152 · 464.16 · 0.75
// = 5.78 kN; ψ_h,V = min(1; (300 / (2 · (100 + 17)))^(2/3)) = min(1; 1.282^(2/3) = 1.180) = 1.00;
// φV_cb = 0.70 · 5.78 = 4.05 kN; 2.00 / 4.05 = 49.38 %.
void EdgeC11MetricLightweight(TSectionFixture& f, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a,
                              TDesignLoadUS&) {
    // Also serves the frame test without reinforcement, since its edge holds at 49.38 % and
    // nothing has to take over from it.
    us.SetphiConcrete_V(0.70);
    us.SetProfilHoehe(17);
    f.position->Geometry().SetBetondicke(300);
    us.SetlambdaConcreteEdgeFailure_V(0.75);
    TQuerBetonkantenbruchUS& e = Performed(a.QuerBetonkantenbruch1_1(), 49.38);
    // At the side edge c1,1 the load towards the edge runs across the channel. The same field that
    // fills the x row at c2,1 therefore fills the y row here, and the x row shows 0.00 kN.
    e.SetVuaaRand(2);
    e.SetVuaaQuer(0);
    e.SetVuaa(2);
    e.SetAlpha_p(4.0);
    e.Setc1(100);
    // Stored in kN although the formula yields newtons, and λ is already included. The row prints
    // λ as the last factor before this result.
    e.SetVb(5.78);
    e.SetPsi_sv(1);
    e.SetPsi_cov(1);
    e.SetPsi_hv(1);
    e.SetPsi_90v(1);
    e.SetVcb_phi(4.05);
}

// S16 and S17: the edge c11 fails without the anchor reinforcement (150 %), so the reinforced
// case governs the anchor.
// Imperial S16: V_cb = 7.00 · 2500^0.5 · 4.000^1.5 = 7 · 50 · 8 = 2800 lbs;
// V_ca,max = 2.85 · 6.000^-0.12 · 2800 = 2.85 · 0.8065 · 2800 = 6436 lbs;
// Σ(A_s · f_y) = min(12000, 10000) = 10000 lbs; φV_ca = min(6436 · 0.75, 10000 · 0.75 / 1.25)
// = min(4827, 6000) = 4827 lbs; 2000 / 4827 = 41.43 %.
// Imperial S17: 10000 · 0.75 / 1.25 = 6000 lbs; 1500 / 6000 = 25 %.
// Metric S16: V_cb = 4.00 · 17.24^0.5 · 80^1.5 N = 11.88 kN; V_ca,max = 4.2 · 150^-0.12 · 11.88
// = 4.2 · 0.5481 · 11.88 = 27.35 kN; min(27.35 · 0.75, 40.00 · 0.75 / 1.25) = min(20.51, 24.00)
// = 20.51 kN; 8.20 / 20.51 = 39.98 %. Metric S17: 40 · 0.75 / 1.25 = 24.00 kN; 6.00 / 24.00 = 25 %.
// Both: x = 1 + e_s / (0.85 · d) = 1.25. Imperial: profile 1.250 in, cover 1.000 in, fixture
// 0.400 in, bars 0.500 in, member 9.500 in: e_s = 0.4 / 2 + 0.5 / 2 + max(1.0, 1.25) = 1.700 in;
// d = min(9.5 - 1.25 - 0.5 / 2, 2 · min(6.0, 5.906)) = 8.000 in; 1 + 1.7 / 6.8 = 1.25. Metric:
// profile 30 mm, cover 25 mm, fixture 10 mm, bars 15 mm, member 237.5 mm: e_s = 5 + 7.5 + 30
// = 42.5 mm; d = min(237.5 - 30 - 7.5, 2 · min(150, 150)) = 200 mm; 1 + 42.5 / 170 = 1.25.
Setter AnchorReinforcement(bool imperial) {
    // Fills both reinforcement records at once, so a single report contains the two blocks S16 and
    // S17 and each case picks its own by title. The frame test uses the same setter to check which
    // blocks are printed.
    return [=](TSectionFixture& f, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a, TDesignLoadUS&) {
        // The geometry from here to the bar diameter feeds the printed rows for e_s, d and x. It
        // is chosen so that x comes out as exactly 1.25, the value stored in both records below;
        // changing one side alone makes the block contradict itself.
        us.SetProfilHoehe(imperial ? 1.25 : 30);
        TGeometry& g = f.position->Geometry();
        g.SetBetondeckung(imperial ? 1.0 : 25);
        g.SetAnbauteildicke(imperial ? 0.4 : 10);
        g.SetBetondicke(imperial ? 9.5 : 237.5);
        f.position->ReinforcementShear().Setds(imperial ? 0.5 : 15);
        // The concrete and the reinforcement have the same φ here, so the expected rows check that
        // a factor of 0.75 stands in both places but not which of the two fields it came from.
        us.SetphiConcrete_V(0.75);
        us.SetphiRebar_V(0.75);
        // The check that fails: 150 % at the edge c1,1 is what makes the reinforcement govern.
        // Without this line the two reinforcement blocks would have no reason to appear in place
        // of the edges c1.
        Performed(a.QuerBetonkantenbruch1_1(), 150).SetVuaa(imperial ? 2000 : 8.2);
        TQuerTolvarUS& t = Performed(a.QuerTolvar_Veda(), imperial ? 41.43 : 39.98);
        t.SetVua(imperial ? 2000 : 8.2);
        t.SetAlpha_p(imperial ? 7.0 : 4.0);
        t.Setc1Strich(imperial ? 4.0 : 80);
        t.SetVcb(imperial ? 2800 : 11.88);
        t.Setc1(imperial ? 6.0 : 150);
        t.SetAlpha_sv(1);
        t.SetAlpha_cv(1);
        t.SetAlpha_hv(1);
        t.SetVcamax(imperial ? 6436 : 27.35);
        // Two different strengths of the reinforcement, of which the smaller counts. The expected
        // rows name only 10000 lbs or 40.00 kN, so printing the first or the larger one fails.
        t.SetVrkCAsFyk1(imperial ? 12000 : 45);
        t.SetVrkCAsFyk2(imperial ? 10000 : 40);
        t.SetExz(1.25);
        // The smaller of the two limits. In both units the concrete side governs, 4827 against
        // 6000 lbs and 20.51 against 24.00 kN, so the bars' strength appears in the row without
        // deciding the result.
        t.SetVuaRe(imperial ? 4827 : 20.51);
        // The substitute-load record has no concrete limit, so no V_cb or V_ca,max is stored. Its
        // design strength is the bars' part alone, 10000 · 0.75 / 1.25 = 6000 lbs, or 24 kN in
        // metric units.
        TQuerTolvarUS& s = Performed(a.QuerTolvar_Ved(), 25);
        s.Setc1(imperial ? 6.0 : 150);
        s.SetVua(imperial ? 1500 : 6);
        s.SetVrkCAsFyk1(imperial ? 12000 : 45);
        s.SetVrkCAsFyk2(imperial ? 10000 : 40);
        s.SetExz(1.25);
        s.SetVuaRe(imperial ? 6000 : 24);
    };
}

// ---- expected rows ----------------------------------------------------------------------------

M PsiProduct(const char* base, std::initializer_list<const char*> psis) {
    // Writes the base and then one " · ψ" with subscript for each name. An empty list returns the
    // base alone, which the callers use to add a subscript before the factors follow: "= N", then
    // b, then the product built on an empty base.
    M m(base);
    for (const char* p : psis) m.t(std::string(kDot) + "\u03C8").sub(p);
    return m;
}

// The design strength as the lever arm blocks write it, with the subscript "s,s". The bolt blocks
// without a lever arm use "ss", so the two cannot share this helper.
M Bolt(const char* dir) { return M("\u03A6V").sup(dir).sub("s,s"); }

// Builds the five rows of a lever arm block. Two arguments carry two texts each, split at the bar:
// moments holds the load's value and then the numbers of the moment row, and last holds, without a
// utilisation, the load and the strength. If the bar is missing, find returns npos and the whole
// text lands in both places.
std::vector<Row> LeverArmRows(const char* dir, const std::string& marker, const std::string& moments,
                              const std::string& strength, const std::string& design, const std::string& last,
                              bool utilisation) {
    std::vector<Row> rows{
        {M("V").sup(dir).sub("ua" + marker), M(moments.substr(0, moments.find('|')))},
        {M("M").sup(dir).sub("s,s"), M("= M")
                                         .supsub("0", "s,s")
                                         .t(" \u00B7 (1 - N")
                                         .sub("ua")
                                         .t("/ (\u03A6 \u00B7 N")
                                         .sub("s,s")
                                         .t("))")
                                         .t(moments.substr(moments.find('|') + 1))},
        {M("V").sup(dir).sub("s,s"), M("= \u03B1").sub("M").t(" \u00B7 M").sup(dir).sub("s,s").t(strength)},
        {Bolt(dir), M("= \u03A6 \u00B7 V").sup(dir).sub("s,s").t(design)}};
    // With a utilisation, last is the plain end of the β row and must not contain a bar. Without
    // one, the fifth row has no caption and compares the values: "351 lbs | = 0 lbs" becomes "351
    // lbs = V > ΦV = 0 lbs", with the directions and subscripts added.
    if (utilisation)
        rows.push_back({M("\u03B2").sup(dir).sub("V"), M("= V").sup(dir).sub("ua" + marker).t(" / ").m(Bolt(dir)).t(last)});
    else
        rows.push_back({M(""), M(last.substr(0, last.find('|')))
                                   .t("= V")
                                   .sup(dir)
                                   .sub("ua" + marker)
                                   .t(" > ")
                                   .m(Bolt(dir))
                                   .t(last.substr(last.find('|') + 1))});
    return rows;
}

// The bolt's shear blocks carry their direction, as the anchor and lip blocks do.
const std::string kBoltY = "Proof steel failure bolt Y  (Load 1)";
// The blocks with and without a lever arm share this title, so the Steel and the LeverArm cases
// search for the same text. Which block stands below it follows from the record that the setter
// passed to Performed.
const std::string kBoltX = "Proof steel failure bolt X  (Load 1)";
// No seismic type and no share: Build switches the seismic part off, and no subscript carries Ω.
const Seismic kNone{};

// Each block here has three rows: load, design strength and utilisation. Forces are whole pounds
// in the imperial cases and kN with two decimals in the metric ones. The direction is not written
// the same way everywhere: the anchor's β has none, the connection's β has one, and lip and bolt
// carry it on the design strength too. Lightweight grades add λ among both the symbols and the
// numbers.
INSTANTIATE_TEST_SUITE_P(
    Steel, LongShearBlocksUS,
    testing::Values(
        BlockCase{"AnchorSteelYFirstVariant",
                  pmUSA_imperial,
                  bgPsi2500,
                  kNone,
                  AnchorSteelY,
                  "Proof steel failure anchor Y  (Anchor 1)",
                  0,
                  "OK",
                  {{M("V").supsub("ay", "ua"), M("= 1300 lbs")},
                   {M("\u03A6V").sub("sa"),
                    M("= \u03A6 \u00B7 V").sub("sa").t(" = 0.65 \u00B7 4000 lbs = 2600 lbs")},
                   {M("\u03B2").sub("V"),
                    M("= V").supsub("ay", "ua").t(" / \u03A6V").sub("sa").t(" = 0.50 \u2264 1")}}},
        BlockCase{"AnchorSteelYSecondVariant",
                  pmUSA_imperial,
                  bgPsi2500,
                  kNone,
                  AnchorSteelYSecond,
                  "Proof steel failure anchor Y  (Anchor 1)",
                  0,
                  "OK",
                  {{M("V").supsub("ay", "ua"), M("= 1300 lbs")},
                   {M("\u03A6V").sub("sa"),
                    M("= \u03A6 \u00B7 V").sub("sa").t(" = 0.65 \u00B7 5000 lbs = 3250 lbs")},
                   {M("\u03B2").sub("V"),
                    M("= V").supsub("ay", "ua").t(" / \u03A6V").sub("sa").t(" = 0.40 \u2264 1")}}},
        // option D with the Vx share above 20 %: Ω on the x demand only
        BlockCase{"AnchorSteelXLightweightOmega",
                  pmUSA_imperial,
                  bgLPsi2500,
                  Seismic{seiOptionD, false, true, false},
                  AnchorSteelXLightweight,
                  "Proof steel failure anchor X  (Anchor 1)",
                  0,
                  "OK",
                  {{M("V").supsub("ax", "ua\u03A9"), M("= 1300 lbs")},
                   {M("\u03A6V").sub("sa"), M("= \u03A6 \u00B7 V")
                                                .sub("sa")
                                                .t(" \u00B7 \u03BB")
                                                .sub("sa")
                                                .t(" = 0.65 \u00B7 4000 lbs \u00B7 0.85 = 2210 lbs")},
                   {M("\u03B2").sub("V"),
                    M("= V").supsub("ax", "ua\u03A9").t(" / \u03A6V").sub("sa").t(" = 0.59 \u2264 1")}}},
        BlockCase{"ConnectionYMetric",
                  pmUSA_metric,
                  bgPsi2500,
                  kNone,
                  ConnectionY,
                  "Proof connection between anchor and channel Y  (Anchor 1)",
                  0,
                  "OK",
                  {{M("V").supsub("ay", "ua"), M("= 6.00 kN")},
                   {M("\u03A6V").sub("s,c"),
                    M("= \u03A6 \u00B7 V").sub("s,c").t(" = 0.75 \u00B7 16.00 kN = 12.00 kN")},
                   {M("\u03B2").supsub("y", "V"),
                    M("= V").supsub("ay", "ua").t(" / \u03A6V").sub("s,c").t(" = 0.50 \u2264 1")}}},
        BlockCase{"ConnectionXMetricLightweight",
                  pmUSA_metric,
                  bgLPsi2500,
                  kNone,
                  ConnectionXLightweight,
                  "Proof connection between anchor and channel X  (Anchor 1)",
                  0,
                  "OK",
                  {{M("V").supsub("ax", "ua"), M("= 4.50 kN")},
                   {M("\u03A6V").sub("s,c"), M("= \u03A6 \u00B7 V")
                                                 .sub("s,c")
                                                 .t(" \u00B7 \u03BB")
                                                 .sub("s,c")
                                                 .t(" = 0.75 \u00B7 16.00 kN \u00B7 0.75 = 9.00 kN")},
                   {M("\u03B2").supsub("x", "V"),
                    M("= V").supsub("ax", "ua").t(" / \u03A6V").sub("s,c").t(" = 0.50 \u2264 1")}}},
        BlockCase{"LipY",
                  pmUSA_imperial,
                  bgPsi2500,
                  kNone,
                  LipY,
                  "Proof flexure of channel lip Y  (Load 1)",
                  0,
                  "OK",
                  {{M("V").supsub("y", "ua"), M("= 1500 lbs")},
                   {M("\u03A6V").supsub("y", "sl"),
                    M("= \u03A6 \u00B7 V").sub("sl").t(" = 0.75 \u00B7 4000 lbs = 3000 lbs")},
                   {M("\u03B2").supsub("y", "V"),
                    M("= V").supsub("y", "ua").t(" / \u03A6V").supsub("y", "sl").t(" = 0.50 \u2264 1")}}},
        BlockCase{"LipXLightweightFromTheBolt",
                  pmUSA_imperial,
                  bgLPsi2500,
                  kNone,
                  LipXLightweight,
                  "Proof flexure of channel lip X  (Load 1)",
                  0,
                  "OK",
                  {{M("V").supsub("x", "ua"), M("= 900 lbs")},
                   {M("\u03A6V").supsub("x", "sl"), M("= \u03A6 \u00B7 V")
                                                        .sub("sl")
                                                        .t(" \u00B7 \u03BB")
                                                        .sub("sl")
                                                        .t(" = 0.75 \u00B7 3000 lbs \u00B7 0.80 = 1800 lbs")},
                   {M("\u03B2").supsub("x", "V"),
                    M("= V").supsub("x", "ua").t(" / \u03A6V").supsub("x", "sl").t(" = 0.50 \u2264 1")}}},
        BlockCase{"BoltYImperial",
                  pmUSA_imperial,
                  bgPsi2500,
                  kNone,
                  BoltY,
                  kBoltY,
                  0,
                  "OK",
                  {{M("V").supsub("y", "ua"), M("= 1040 lbs")},
                   {M("\u03A6V").supsub("y", "ss"),
                    M("= \u03A6 \u00B7 V").sub("ss").t(" = 0.65 \u00B7 4000 lbs = 2600 lbs")},
                   {M("\u03B2").supsub("y", "V"),
                    M("= V").supsub("y", "ua").t(" / \u03A6V").supsub("y", "ss").t(" = 0.40 \u2264 1")}}},
        BlockCase{"BoltXMetric",
                  pmUSA_metric,
                  bgPsi2500,
                  kNone,
                  BoltXMetric,
                  kBoltX,
                  0,
                  "OK",
                  {{M("V").supsub("x", "ua"), M("= 6.50 kN")},
                   {M("\u03A6V").supsub("x", "ss"),
                    M("= \u03A6 \u00B7 V").sub("ss").t(" = 0.65 \u00B7 20.00 kN = 13.00 kN")},
                   {M("\u03B2").supsub("x", "V"),
                    M("= V").supsub("x", "ua").t(" / \u03A6V").supsub("x", "ss").t(" = 0.50 \u2264 1")}}}),
    [](const auto& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    LeverArm, LongShearBlocksUS,
    testing::Values(
        BlockCase{
            "LeverArmYImperial", pmUSA_imperial, bgPsi2500, kNone, LeverArmImperial(false, false), kBoltY, 0,
            "OK",
            LeverArmRows("y", "", "= 351 lbs| = 900.00 lb-in \u00B7 (1 - 1000.00 / 4000.00) = 675.00 lb-in",
                         " / (e + t/2) = 2.0 \u00B7 675.00 lb-in / (1.0 + 0.5 / 2) in = 1080 lbs",
                         " = 0.65 \u00B7 1080 lbs = 702 lbs", " = 0.50 \u2264 1", true)},
        // a bracket takes the thickness first across the channel; Ω ends the subscript
        BlockCase{"LeverArmYBracketOmega", pmUSA_imperial, bgPsi2500, Seismic{seiOptionD, false, false, true},
                  LeverArmImperial(true, false), kBoltY, 0, "OK",
                  LeverArmRows("y", "\u03A9",
                               "= 439 lbs| = 900.00 lb-in \u00B7 (1 - 1000.00 / 4000.00) = 675.00 lb-in",
                               " / (t + e/2) = 2.0 \u00B7 675.00 lb-in / (0.5 + 1.0 / 2) in = 1350 lbs",
                               " = 0.65 \u00B7 1350 lbs = 878 lbs", " = 0.50 \u2264 1", true)},
        // no bending strength left: the load against a design strength of 0, no utilisation row
        BlockCase{
            "LeverArmZeroStrength", pmUSA_imperial, bgPsi2500, kNone, LeverArmImperial(false, true), kBoltY,
            0, "Not OK",
            LeverArmRows("y", "", "= 351 lbs| = 900.00 lb-in \u00B7 (1 - 4000.00 / 4000.00) = 0.00 lb-in",
                         " / (e + t/2) = 2.0 \u00B7 0.00 lb-in / (1.0 + 0.5 / 2) in = 0 lbs",
                         " = 0.65 \u00B7 0 lbs = 0 lbs", "351 lbs | = 0 lbs", false)},
        BlockCase{"LeverArmXMetricInKNcm", pmUSA_metric, bgPsi2500, kNone, LeverArmXMetric, kBoltX, 0, "OK",
                  LeverArmRows("x", "", "= 2.34 kN| = 15.00 kNcm \u00B7 (1 - 3.00 / 12.00) = 11.25 kNcm",
                               " / (e + t/2) = 2.0 \u00B7 11.25 kNcm / (2.0 + 1.0 / 2) cm = 9.00 kN",
                               " = 0.65 \u00B7 9.00 kN = 5.85 kN", " = 0.40 \u2264 1", true)}),
    [](const auto& info) { return std::string(info.param.name); });

// The setters do not store the 0.97 or the depths 5.906 and 150; the cases rely on the fixture's
// rail for them. In the metric pry-out row the concrete strength is shown rounded to 17, while
// 55.49 kN was worked out with 17.24, so recalculating from the printed row gives about 55.10. The
// edge row prints 17.24. Doubled blanks around the dots belong to the expected text.
INSTANTIATE_TEST_SUITE_P(
    Concrete, LongShearBlocksUS,
    testing::Values(
        // supplementary reinforcement: 0.75 once among the symbols and once among the values
        BlockCase{
            "PryOutImperialReinforced",
            pmUSA_imperial,
            bgPsi2500,
            kNone,
            PryOut(true, true),
            "Proof pry-out (Anchor 1)",
            0,
            "OK",
            {{M("V").supsub("ay", "ua"), M("= 3000 lbs")},
             {M("V").supsub("ax", "ua"), M("= 4000 lbs")},
             {M("V").supsub("a", "ua"), M("= 5000 lbs")},
             {M("N").sub("b"), M("= 24 \u00B7 \u03B1")
                                   .sub("ch,N")
                                   .t(" \u00B7 f'")
                                   .subsup("c", "0.5")
                                   .t(" \u00B7 h")
                                   .subsup("ef", "1.5")
                                   .t(" = 24 \u00B7 0.97 \u00B7 2500")
                                   .sup("0.5")
                                   .t(" \u00B7 5.906")
                                   .sup("1.5")
                                   .t(" = 16707 lbs")},
             {M("N").sub("cb"),
              PsiProduct("= N", {}).sub("b").m(PsiProduct("", {"s,N", "ed,N", "co,N", "c,N", "cp,N"}))},
             {M(""),
              M("= 16707 lbs \u00B7 0.90 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 = 15036 lbs")},
             {M("\u03A6V").sub("cp"), M("= \u03A6 \u00B7 0.75 \u00B7 k")
                                          .sub("cp")
                                          .t(" \u00B7 N")
                                          .sub("cb")
                                          .t(" = 0.70 \u00B7 0.75 \u00B7 2.00 \u00B7 15036 lbs = 15788 lbs")},
             {M("\u03B2").sub("V"),
              M("= V").supsub("a", "ua").t(" / \u03A6V").sub("cp").t(" = 0.32 \u2264 1")}}},
        BlockCase{
            "PryOutMetricLightweight",
            pmUSA_metric,
            bgLPsi2500,
            kNone,
            PryOut(false, false),
            "Proof pry-out (Anchor 1)",
            0,
            "OK",
            {{M("V").supsub("ay", "ua"), M("= 8.40 kN")},
             {M("V").supsub("ax", "ua"), M("= 11.20 kN")},
             {M("V").supsub("a", "ua"), M("= 14.00 kN")},
             {M("N").sub("b"), M("= 10 \u00B7 \u03B1")
                                   .sub("ch,N")
                                   .t(" \u00B7 f'")
                                   .subsup("c", "0.5")
                                   .t(" \u00B7 h")
                                   .subsup("ef", "1.5")
                                   .t(" \u00B7 \u03BB = 10 \u00B7 0.97 \u00B7 17")
                                   .sup("0.5")
                                   .t(" \u00B7 150")
                                   .sup("1.5")
                                   .t(" \u00B7 0.75 = 55.49 kN")},
             {M("N").sub("cb"),
              PsiProduct("= N", {}).sub("b").m(PsiProduct("", {"s,N", "ed,N", "co,N", "c,N", "cp,N"}))},
             {M(""), M("= 55.49 kN \u00B7 0.90 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 = 49.94 kN")},
             {M("\u03A6V").sub("cp"), M("= \u03A6 \u00B7 k")
                                          .sub("cp")
                                          .t(" \u00B7 N")
                                          .sub("cb")
                                          .t(" = 0.70 \u00B7 2.00 \u00B7 49.94 kN = 69.92 kN")},
             {M("\u03B2").sub("V"),
              M("= V").supsub("a", "ua").t(" / \u03A6V").sub("cp").t(" = 0.20 \u2264 1")}}},
        // option D with the Vx share above 20 %: at ca2,1 the load towards the edge is the x one, so
        // the x component carries both the edge's load and its Ω, and the y row the parallel 0
        BlockCase{
            "EdgeC21ImperialOmegaX",
            pmUSA_imperial,
            bgPsi2500,
            Seismic{seiOptionD, false, true, false},
            EdgeC21Imperial,
            "Proof concrete edge ca2,1 (Anchor 1)",
            0,
            "OK",
            {{M("V").supsub("ay", "ua"), M("= 0 lbs")},
             {M("V").supsub("ax", "ua\u03A9"), M("= 200 lbs")},
             {M("V").supsub("a", "ua\u03A9"), M("= 200 lbs")},
             {M("V").sub("b"), M("= (\u03B1")
                                   .sub("ch,V")
                                   .t(" \u00B7 \u03C8")
                                   .sub("c,V")
                                   .t(") \u00B7 f'")
                                   .subsup("c", "0.5")
                                   .t(" \u00B7 c")
                                   .subsup("a1", "4/3")
                                   .t(" = 1.00  \u00B7  2500")
                                   .sup("0.5")
                                   .t(" \u00B7  6.000")
                                   .sup("4/3")
                                   .t(" = 545 lbs")},
             {M("\u03C8").sub("h,V"), ThicknessFactor("20.000 in", "6.000 in", "0.669 in", "1.00")},
             {M("\u03A6V").sub("cb"),
              PsiProduct("= \u03A6 \u00B7 V", {}).sub("b").m(PsiProduct("", {"s,V", "co,V", "h,V", "90,V"}))},
             {M(""), M("= 0.75 \u00B7 545 lbs \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 = 409 lbs")},
             {M(""), markup::EdgeFactorLegendUS()},
             {M("\u03B2").sub("V"),
              M("= V").sup("a").sub("ua\u03A9").t(" / \u03A6V").sub("cb").t(" = 0.49 \u2264 1")}}},
        BlockCase{
            "EdgeC11MetricLightweight",
            pmUSA_metric,
            bgLPsi2500,
            kNone,
            EdgeC11MetricLightweight,
            "Proof concrete edge ca1,1 (Anchor 1)",
            0,
            "OK",
            {{M("V").supsub("ay", "ua"), M("= 2.00 kN")},
             {M("V").supsub("ax", "ua"), M("= 0.00 kN")},
             {M("V").supsub("a", "ua"), M("= 2.00 kN")},
             {M("V").sub("b"), M("= (\u03B1")
                                   .sub("ch,V")
                                   .t(" \u00B7 \u03C8")
                                   .sub("c,V")
                                   .t(") \u00B7 f'")
                                   .subsup("c", "0.5")
                                   .t(" \u00B7 c")
                                   .subsup("a1", "4/3")
                                   .t(" \u00B7 \u03BB = 4.00  \u00B7  17.24")
                                   .sup("0.5")
                                   .t(" \u00B7  100")
                                   .sup("4/3")
                                   .t(" \u00B7 0.75 = 5.78 kN")},
             {M("\u03C8").sub("h,V"), ThicknessFactor("300 mm", "100 mm", "17 mm", "1.00")},
             {M("\u03A6V").sub("cb"),
              PsiProduct("= \u03A6 \u00B7 V", {}).sub("b").m(PsiProduct("", {"s,V", "co,V", "h,V", "90,V"}))},
             {M(""), M("= 0.70 \u00B7 5.78 kN \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 = 4.05 kN")},
             {M(""), markup::EdgeFactorLegendUS()},
             {M("\u03B2").sub("V"),
              M("= V").sup("a").sub("ua").t(" / \u03A6V").sub("cb").t(" = 0.49 \u2264 1")}}}),
    [](const auto& info) { return std::string(info.param.name); });

// The reinforcement's strength as a symbol, used as the caption of its own row and again inside
// the formula of the substitute-load block.
M AsFy() { return M("\u03A3(A").sub("s").t(" \u00B7 f").sub("y").t(")"); }

// The eccentricity factor of AnchorReinforcement worked out, and the names of its symbols.
std::vector<Row> EccentricityRowsUS(bool imperial) {
    // Fixed text, not calculated from the setter, so it has to follow any change of the geometry
    // in AnchorReinforcement. In both units the profile height exceeds the cover and decides the
    // maximum: 1.250 over 1.000 in and 30 over 25 mm.
    const std::string es = imperial ? "0.400 in / 2 + 0.500 in / 2 + max(1.000 in; 1.250 in) = 1.700 in"
                                    : "10 mm / 2 + 15 mm / 2 + max(25 mm; 30 mm) = 42.5 mm";
    // Starts in the middle of the formula, since "min(" is written in the row below, and therefore
    // ends with the closing bracket of that call. The member's thickness governs both times: 8.000
    // in against 2 · 5.906 = 11.812 in, and 200 mm against 300 mm.
    const std::string d = imperial ? "9.500 in - 1.250 in - 0.500 in / 2; 2 \u00B7 min(6.000 in; 5.906 in)) = 8.000 in"
                                   : "237.5 mm - 30 mm - 15 mm / 2; 2 \u00B7 min(150 mm; 150 mm)) = 200.0 mm";
    // The quotient after "1 + ". The factor is printed with three decimals as 1.250, the same form
    // in which it appears again as divisor in the design strength row.
    const std::string x = imperial ? "1.700 in / (0.85 \u00B7 8.000 in) = 1.250" : "42.5 mm / (0.85 \u00B7 200.0 mm) = 1.250";
    return {{M("e").sub("s"),
             M("= t").sub("fix").t(" / 2 + d").sub("s").t(" / 2 + max(c; h").sub("ch").t(") = " + es)},
            {M("d"), M("= min(h - h")
                         .sub("ch")
                         .t(" - d")
                         .sub("s")
                         .t(" / 2; 2 \u00B7 min(c")
                         .sub("a1")
                         .t("; h")
                         .sub("ef")
                         .t(")) = min(" + d)},
            {M("x"), M("= 1 + e").sub("s").t(" / (0.85 \u00B7 d) = 1 + " + x)}};
}
// One text for both unit systems, because it names symbols only and contains no numbers. It
// explains what the three rows of EccentricityRowsUS introduce, including those symbols that occur
// only inside their min and max.
M EccentricityLegendUS() {
    return M("x: eccentricity factor of the reinforcement; e")
        .sub("s")
        .t(": distance of the shear load from the reinforcement; d: effective depth of the member (inner lever "
           "arm 0.85 d); t")
        .sub("fix")
        .t(": thickness of the fixture; d")
        .sub("s")
        .t(": diameter of the bars; c: concrete cover; h: thickness of the member; h")
        .sub("ch")
        .t(": height of the channel profile; h")
        .sub("ef")
        .t(": effective anchorage depth of the channel; c")
        .sub("a1")
        .t(": edge distance in the direction of the load");
}
// The rows of a block with the eccentricity rows before its design strength (at `at`) and the
// legend before its utilisation row.
std::vector<Row> WithEccentricity(std::vector<Row> rows, size_t at, bool imperial) {
    // Needs at least one row and an index not beyond the end. For the edge reinforcement at is 5,
    // so the three rows land between the bars' strength and the design strength, and 8 rows become
    // 12. For the substitute load at is 2, and 5 rows become 9.
    const auto x = EccentricityRowsUS(imperial);
    rows.insert(rows.begin() + static_cast<std::ptrdiff_t>(at), x.begin(), x.end());
    // The end is asked for again after the first insertion, which may have moved the rows in
    // memory. The last row is the utilisation, so the legend ends up directly before it.
    rows.insert(rows.end() - 1, {M(""), EccentricityLegendUS()});
    return rows;
}

// The two units differ in more than their numbers: the limit V_ca,max starts with 2.85 in one and
// 4.2 in the other, and parts of the symbols and spacing differ too, so each text is written out
// in full. The Ω cases use the x share for one block and the y share for the other: either one is
// enough to mark a resultant.
INSTANTIATE_TEST_SUITE_P(
    AnchorReinforcement, LongShearBlocksUS,
    testing::Values(
        // option D with the Vx share above 20 %: the imperial resultant carries Ω
        BlockCase{
            "ReinforcementImperial", pmUSA_imperial, bgPsi2500, Seismic{seiOptionD, false, true, false},
            AnchorReinforcement(true), "Proof anchor reinforcement (Anchor 1)", 0, "OK",
            WithEccentricity(
                {{M("V").supsub("a", "ua\u03A9"), M("= 2000 lbs")},
                 {M("V").sub("cb"), M("= (\u03B1")
                                        .sub("ch,V")
                                        .t(" \u00B7 \u03C8")
                                        .sub("c,V")
                                        .t(") \u00B7 f")
                                        .subsup("c", "0.5")
                                        .t(" \u00B7 c'")
                                        .subsup("a1", "1.5")
                                        .t(" = 7.00 \u00B7 2500")
                                        .sup("0.5")
                                        .t(" \u00B7 4.000")
                                        .sup("1.5")
                                        .t(" = 2800 lbs")},
                 {M("V").sub("ca,max"), M("= 2.85 \u00B7 c")
                                            .subsup("a1", "-0.12")
                                            .t(" \u00B7 V")
                                            .sub("cb")
                                            .m(PsiProduct("", {"s,V", "c,V", "h,V"}))},
                 {M(""), M("= 2.85 \u00B7 6.000")
                             .sup("-0.12")
                             .t(" \u00B7 2800 lbs \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 = 6436 lbs")},
                 {AsFy(), M("= 10000 lbs")},
                 {M("\u03A6V").supsub("a", "ca"), M("= Min (V")
                                                      .sub("ca,max")
                                                      .t(" \u00B7 \u03A6, \u03A3(A")
                                                      .sub("s")
                                                      .t(" \u00B7 f")
                                                      .sub("y")
                                                      .t(") \u00B7 \u03C6 / x)")},
                 {M(""), M("= Min (6436 \u00B7 0.75, 10000  \u00B7 0.75 / 1.250) lbs = 4827 lbs")},
                 {M("\u03B2").sub("V"),
                  M("= V").supsub("a", "ua\u03A9").t(" / \u03A6V").supsub("a", "ca").t(" = 0.41 \u2264 1")}},
                5, true)},
        // the same seismic shares: the metric printout marks the resultant as the imperial one does
        BlockCase{
            "ReinforcementMetric", pmUSA_metric, bgPsi2500, Seismic{seiOptionD, false, true, false},
            AnchorReinforcement(false), "Proof anchor reinforcement (Anchor 1)", 0, "OK",
            WithEccentricity(
                {{M("V").supsub("a", "ua\u03A9"), M("= 8.20 kN")},
                 {M("V").sub("cb"), M("= (\u03B1")
                                        .sub("ch,V")
                                        .t(" \u00B7 \u03C8")
                                        .sub("c,V")
                                        .t(") \u00B7 f")
                                        .subsup("c", "0.5")
                                        .t(" \u00B7 c'")
                                        .subsup("a1", "1.5")
                                        .t(" = 4.00 \u00B7 17")
                                        .sup("0.5")
                                        .t(" \u00B7 80")
                                        .sup("1.5")
                                        .t(" = 11.88 kN")},
                 {M("V").sub("ca,max"), M("= 4.2 \u00B7 c")
                                            .subsup("a1", "-0.12")
                                            .t(" \u00B7 V")
                                            .sub("cb")
                                            .m(PsiProduct("", {"s,V", "c,V", "h,V"}))},
                 {M(""), M("= 4.2 \u00B7 150.000")
                             .sup("-0.12")
                             .t(" \u00B7 11.88 kN \u00B7 1.00 \u00B7 1.00 \u00B7 1.00 = 27.35 kN")},
                 {AsFy(), M("= 40.00 kN")},
                 {M("\u03A6V").supsub("a", "ca"), M("= Min (V")
                                                      .sub("ca,max")
                                                      .t(" \u00B7 \u03A6")
                                                      .sub("Mc")
                                                      .t(", \u03A3(A")
                                                      .sub("s")
                                                      .t(" \u00B7 f")
                                                      .sub("y")
                                                      .t(") \u00B7 \u03A6 / x)")},
                 {M(""), M("= Min (27.35 \u00B7 0.75 , 40.00 \u00B7 0.75 / 1.250) kN = 20.51 kN")},
                 {M("\u03B2").sub("V"),
                  M("= V").supsub("a", "ua\u03A9").t(" / \u03A6V").supsub("a", "ca").t(" = 0.40 \u2264 1")}},
                5, false)},
        BlockCase{
            "SubstituteLoadImperialOmegaY", pmUSA_imperial, bgPsi2500,
            Seismic{seiOptionD, false, false, true}, AnchorReinforcement(true),
            "Proof anchor reinforcement with substitute load (Anchor 1)", 0, "OK",
            WithEccentricity({{M("V").sub("ua\u03A9"), M("= 1500 lbs")},
                              {AsFy(), M("= 10000 lbs")},
                              {M("\u03A6V").sub("ca"), M("= ").m(AsFy()).t(" \u00B7 \u03A6 / x")},
                              {M(""), M("= 10000 lbs \u00B7 0.75 / 1.250 = 6000 lbs")},
                              {M("\u03B2").sub("V"),
                               M("= V").sub("ua\u03A9").t(" / \u03A6V").sub("ca").t(" = 0.25 \u2264 1")}},
                             2, true)},
        BlockCase{"SubstituteLoadMetric", pmUSA_metric, bgPsi2500, kNone, AnchorReinforcement(false),
                  "Proof anchor reinforcement with substitute load (Anchor 1)", 0, "OK",
                  WithEccentricity({{M("V").sub("ua"), M("= 6.00 kN")},
                                    {AsFy(), M("= 40.00 kN")},
                                    {M("\u03A6V").sub("ca"), M("= ").m(AsFy()).t(" \u00B7 \u03A6 / x")},
                                    {M(""), M("= 40.00 kN \u00B7 0.75 / 1.250 = 24.00 kN")},
                                    {M("\u03B2").sub("V"),
                                     M("= V").sub("ua").t(" / \u03A6V").sub("ca").t(" = 0.25 \u2264 1")}},
                                   2, false)}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the chapters' frames ---------------------------------------------------------------------

std::vector<std::string> Between(const std::vector<std::string>& titles, const std::string& from,
                                 const std::string& to) {
    // Returns the titles from the first occurrence of from, included, up to to, excluded. If from
    // is not found the result is empty; if to does not occur the list runs to the last title.
    std::vector<std::string> out;
    bool in = false;
    for (const std::string& t : titles) {
        // Checked before anything is collected, so the end title is never part of the result. It
        // also ends the search when it comes before the start title, and the result is then empty.
        if (t == to) break;
        if (t == from) in = true;
        if (in) out.push_back(t);
    }
    return out;
}

// When the anchor reinforcement governs in shear, the edges ca1,1 and ca1,2 give way to its two
// blocks; the bolt blocks that were not performed print nothing, the ones shown unperformed print
// "Not decisive".
TEST(LongShearUSFrame, AnchorReinforcementReplacesTheFirstEdges) {
    // The edge ca1,1 is the one check that was stored as performed and failed, and still it must
    // not be listed. Comparing the whole list also pins the order and catches any block that
    // appears in addition.
    USProbe p(pmUSA_imperial);
    p.Build(bgPsi2500, kNone, AnchorReinforcement(true));
    // "Concrete (Anchor 1)" is the first block of the interaction chapter, so the cut ends exactly
    // where the shear chapter does.
    const std::vector<std::string> shear =
        Between(p.Titles(), "Proof steel failure anchor Y  (Anchor 1)", "Concrete (Anchor 1)");
    EXPECT_EQ(shear, (std::vector<std::string>{
                         "Proof steel failure anchor Y  (Anchor 1)",
                         "Proof steel failure anchor X  (Anchor 1)",
                         "Proof connection between anchor and channel Y  (Anchor 1)",
                         "Proof connection between anchor and channel X  (Anchor 1)",
                         "Proof flexure of channel lip Y  (Load 1)",
                         "Proof flexure of channel lip X  (Load 1)",
                         "Proof pry-out (Anchor 1)",
                         "Proof concrete edge ca2,1 (Anchor 1)",
                         "Proof concrete edge ca2,2 (Anchor 1)",
                         "Proof anchor reinforcement (Anchor 1)",
                         "Proof anchor reinforcement with substitute load (Anchor 1)",
                     }));
}

// Only the edge ca1,1 was performed in this setter, yet all four edges are expected. The
// reinforcement blocks depend on their own record governing, and nothing here stores one.
TEST(LongShearUSFrame, WithoutTheGoverningReinforcementAllFourEdgesAndNoReinforcementBlock) {
    USProbe p(pmUSA_metric);
    p.Build(bgPsi2500, kNone, EdgeC11MetricLightweight);
    const std::vector<std::string> concrete =
        Between(p.Titles(), "Proof pry-out (Anchor 1)", "Concrete (Anchor 1)");
    EXPECT_EQ(concrete, (std::vector<std::string>{
                            "Proof pry-out (Anchor 1)",
                            "Proof concrete edge ca1,1 (Anchor 1)",
                            "Proof concrete edge ca1,2 (Anchor 1)",
                            "Proof concrete edge ca2,1 (Anchor 1)",
                            "Proof concrete edge ca2,2 (Anchor 1)",
                        }));
}

// A design strength equal to the channel's dynamic-load value prints that value alone and selects
// the note about it.
TEST(LongShearUSFrame, DesignStrengthAtTheDynamicLoadValuePrintsItAlone) {
    USProbe p(pmUSA_imperial);
    p.Build(bgPsi2500, kNone,
            [](TSectionFixture& f, TDBRailData_US& us, TDBScrewData_US& bolt, TAnchorLoadUS& a, TDesignLoadUS& d) {
                // Reuses the stored values of the plain steel case, whose design strength is 2600
                // lbs, and then sets the dynamic-load value to exactly that number. The two belong
                // together: if AnchorSteelY changes, the 2600 has to follow or the special case is
                // not reached.
                AnchorSteelY(f, us, bolt, a, d);
                us.SetDynamicLastreduktionV(2600);
            });
    std::string verdict;
    const auto rows = p.RowsOf("Proof steel failure anchor Y  (Anchor 1)", 0, &verdict);
    // Load, design strength and utilisation are still three rows. Only the middle one changes,
    // from "Φ · V = 0.65 · 4000 lbs = 2600 lbs" to the bare value.
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_EQ(ToUtf8(rows[1]->s2), ToUtf8(Doc(M("= 2600 lbs"))));
    // Only the shear value was set equal to a design strength, so the note for tension must stay
    // unselected. This shows that the two directions are tracked separately.
    EXPECT_TRUE(p.probe.UseOberlastV());
    EXPECT_FALSE(p.probe.UseOberlastN());
}

// The four chapter titles with their references; loads along the channel add the method of
// longitudinal loads inside the parentheses (after the reference) and to the dynamic loads.
class LongUSChapterTitles : public ReportTest<bool> {};

TEST_P(LongUSChapterTitles, NameTheReferenceAndTheLongitudinalMethod) {
    const bool longitudinal = GetParam();
    USProbe p(pmUSA_imperial);
    p.Build(bgPsi2500, kNone,
            [longitudinal](TSectionFixture& f, TDBRailData_US&, TDBScrewData_US&, TAnchorLoadUS&, TDesignLoadUS&) {
                TChannelLoads& loads = f.position->Loads();
                // Must come before the load is fetched: the static_cast two lines below checks
                // nothing and is valid only if the list really is the one for single loads.
                loads.SetLoadType(ltSingle);
                loads.SetBemessungslasten(true);
                TLoad& load = *static_cast<TLoadSingle*>(loads.LoadList())->Load();
                load.SetNdesign(500);
                // The only difference between the two runs. A load of 100 along the channel is
                // enough to bring the method's name into the titles, and 0 keeps it out.
                load.SetVxdesign(longitudinal ? 100 : 0);
                // The setter is not given the load position, so it takes the one Build created
                // just before. Its dynamic check is marked as performed because the test also
                // expects the fourth chapter.
                auto* ls = dynamic_cast<TLaststellungUS*>(f.result->Laststellungslist().Items(0));
                Performed(ls->DynamicNW(), 10);
            });
    std::vector<std::string> chapters;
    for (const TPipeRecord& c : p.probe.Chapters()) chapters.push_back(ToUtf8(c.s1));
    // Begins with a semicolon because it is placed after the chapter reference, inside the same
    // brackets. The dynamic chapter has no reference, so its title puts the method in brackets of
    // its own without the semicolon.
    const std::string method = longitudinal ? "; Longitudinal loads according to the VANDREK LQM method" : "";
    // The complete list is compared, so numbering, order and the absence of further chapters are
    // checked as well.
    EXPECT_EQ(chapters,
              (std::vector<std::string>{
                  "1. Tension Loads (AC232 and ACI 318-11, chapter D.5" + method + ")",
                  // the shear chapter's text ends with a blank of its own
                  "2. Shear Loads  (AC232 and ACI 318-11, chapter D.6" + method + ")",
                  "3. Combined Tension and Shear Loads (AC232 and ACI 318-11, chapter D.7" + method + ")",
                  longitudinal ? "4. Dynamic loads (Longitudinal loads according to the VANDREK LQM method)"
                               : "4. Dynamic loads",
              }));
}

// Bool runs the test with false and with true, and the lambda turns these into readable names.
INSTANTIATE_TEST_SUITE_P(Loads, LongUSChapterTitles, testing::Bool(),
                         [](const auto& info) { return info.param ? "AlongTheChannel" : "AcrossOnly"; });

// ---- interaction chapter ------------------------------------------------------------------------

struct InteractionCase {
    const char* name;
    // Given in percent as the records store them, so 90 is printed as 0.90.
    double betaN, betaV;  // the anchor's concrete utilisations in tension and shear
    M concrete;           // the concrete line's formula
    // Compared with the verdict of the whole report. The other checks in the test are far below
    // their limits, so the concrete line alone decides it.
    bool allOK;
};

// Varies only the anchor's concrete utilisations; steel and bolt stay the same in all cases and
// are checked again each time.
class LongInteractionUS : public ReportTest<InteractionCase> {};

// Concrete: β_N from the cone, β_V from pry-out; steel: 0.40 in tension and 0.30 across the
// channel with the exponent 2: 0.40² + 0.30² = 0.25; the bolt 0.20 in tension only is no
// interaction ("N.a.").
TEST_P(LongInteractionUS, PrintsTheLinesTheRecordChose) {
    const InteractionCase& c = GetParam();
    USProbe p(pmUSA_imperial);
    // Capturing the case by reference is fine here, because Build calls the setter before it
    // returns.
    p.Build(bgPsi2500, kNone,
            [&c](TSectionFixture&, TDBRailData_US&, TDBScrewData_US&, TAnchorLoadUS& a, TDesignLoadUS& d) {
                Performed(a.ZugBetonausbruch(), c.betaN);
                Performed(a.QuerPryOut(), c.betaV);
                Performed(a.ZugAnker(), 40);
                Performed(a.QuerYAnker1(), 30).SetVuaa(100);
                // The exponent sits with the x record although only the y shear was performed. The
                // steel line uses it for both terms, tension and shear.
                a.QuerXAnker1().SetAlpha(2);
                Unusable(a.QuerYAnker2());
                // The bolt gets tension but no shear check, the situation in which there is
                // nothing to combine.
                Performed(d.ZugSchraube(), 20);
            });
    const std::vector<std::string> titles = p.Titles();
    // The chapter is the last one in this report, so the list runs to the end. All five lines are
    // expected, including the connection and the channel, for which no check was performed.
    const std::vector<std::string> chapter = Between(titles, "Concrete (Anchor 1)", "");
    EXPECT_EQ(chapter, (std::vector<std::string>{"Concrete (Anchor 1)", "Steel (Anchor 1)",
                                                 "Steel connection (Anchor 1)", "Anchor channel (Load 1)",
                                                 "Bolt (Load 1)"}));
    std::string verdict;
    auto rows = p.RowsOf("Concrete (Anchor 1)", 0, &verdict);
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(ToUtf8(rows[0]->s1), ToUtf8(Doc(M("\u03B7"))));
    EXPECT_EQ(ToUtf8(rows[0]->s2), ToUtf8(Doc(c.concrete)));
    rows = p.RowsOf("Steel (Anchor 1)", 0, &verdict);
    ASSERT_EQ(rows.size(), 1u);
    // Works out as 0.16 + 0.09 = 0.25. The shear term carries the direction y, because the load
    // across the channel is the only shear in this case.
    EXPECT_EQ(ToUtf8(rows[0]->s2), ToUtf8(Doc(M("= \u03B2")
                                                  .sub("N")
                                                  .sup("2.0")
                                                  .t(" + \u03B2")
                                                  .sup("y")
                                                  .sub("V")
                                                  .sup("2.0")
                                                  .t(" = 0.40")
                                                  .sup("2.0")
                                                  .t(" + 0.30")
                                                  .sup("2.0")
                                                  .t(" = 0.25 \u2264 1"))));
    rows = p.RowsOf("Bolt (Load 1)", 0, &verdict);
    ASSERT_EQ(rows.size(), 1u);
    // Here the text stands in the caption, which is why s1 is compared and not the formula field.
    EXPECT_EQ(ToUtf8(rows[0]->s1), ToUtf8(Doc(M("N.a."))));
    EXPECT_EQ(p.probe.AllOK(), c.allOK);
}

// The three cases take the three branches of the concrete line. If one utilisation is at most
// 0.20, both are only compared with their limits. Otherwise the linear rule and the power rule are
// both worked out and the smaller result is printed: 1.50 against 1.71 in one case, 0.61 against
// 0.75 in the other.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongInteractionUS,
    testing::Values(
        // β_N below 0.20: no interaction, the larger against 1 and the smaller against 0.20
        InteractionCase{"Formel02", 10, 60,
                        M("\u03B2").sub("V").t(" = 0.60 \u2264 1, for \u03B2").sub("N").t(" = 0.10 \u2264 0.20"), true},
        // (0.90 + 0.90) / 1.2 = 1.50 is below 0.90^1.5 + 0.90^1.5 = 1.71: the linear rule, over 1
        InteractionCase{"Formel12", 90, 90,
                        M("= (\u03B2").sub("N").t(" + \u03B2").sub("V").t(") / 1.2 = (0.90 + 0.90) / 1.2 = 1.50 > 1"),
                        false},
        // (0.50 + 0.40) / 1.2 = 0.75 is above 0.50^1.5 + 0.40^1.5 = 0.61: the power rule
        InteractionCase{"Exp", 50, 40,
                        M("= \u03B2")
                            .sub("N")
                            .sup("1.5")
                            .t(" + \u03B2")
                            .sub("V")
                            .sup("1.5")
                            .t(" = 0.50")
                            .sup("1.5")
                            .t(" + 0.40")
                            .sup("1.5")
                            .t(" = 0.61 \u2264 1"),
                        true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- dynamic-load chapter -------------------------------------------------------------------------

struct DynamicCase {
    const char* name;
    TProductMode mode;
    // The ranges without prefix are stored with the position's loads and printed with the
    // superscript L; the anchor ranges are stored with the anchor load and printed with A.
    double rangeN, anchorRangeN, rangeV, anchorRangeV;
    double betaN, betaV;  // percent, as stored
    // Exactly five entries, read by index. The first two and the last begin with " = ", because
    // the symbols before them end without it; the third and fourth do not, since their formula
    // text already ends in the equals sign.
    std::vector<std::string> values;  // the numbers of the five rows as printed
    std::string verdict;
};

// Runs with one metric and one imperial case, one within the limit and one over it.
class LongDynamicUS : public ReportTest<DynamicCase> {};

// allow ∆N 20.0, allow ∆V 10.0.
TEST_P(LongDynamicUS, PrintsTheLargerRangeAndBothUtilisations) {
    const DynamicCase& c = GetParam();
    USProbe p(c.mode);
    p.Build(bgPsi2500, kNone,
            [&c](TSectionFixture& f, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a, TDesignLoadUS&) {
                f.position->Loads().SetCharaktSchwingbreiteN(c.rangeN);
                f.position->Loads().SetCharaktSchwingbreiteV(c.rangeV);
                a.SetDeltaNd(c.anchorRangeN);
                a.SetDeltaVd(c.anchorRangeV);
                // The allowable ranges by which the larger ranges are divided. They are the same
                // for both cases, only their unit changes, so the stored percentages must fit
                // them: 6 / 20 gives 30 and 2 / 10 gives 20.
                us.SetSchwingbreiteDN(20);
                us.SetSchwingbreiteDV(10);
                auto* ls = dynamic_cast<TLaststellungUS*>(f.result->Laststellungslist().Items(0));
                // The check's own utilisation is the sum of both directions, 30 + 20 = 50 or 80 +
                // 40 = 120, and the two parts are stored beside it for the separate β rows.
                TDynamicUS& dyn = Performed(ls->DynamicNW(), c.betaN + c.betaV);
                dyn.SetbetaN(c.betaN);
                dyn.SetbetaV(c.betaV);
            });
    std::string verdict;
    const auto rows = p.RowsOf("Dynamic loads", 0, &verdict);
    EXPECT_EQ(verdict, c.verdict);
    ASSERT_EQ(rows.size(), 5u);
    const std::vector<Row> expected{
        {M("\u2206N"), M("= max(\u2206N").sup("L").t("; \u2206N").sup("A").t(")").t(c.values[0])},
        {M("\u2206V"), M("= max(\u2206V").sup("L").t("; \u2206V").sup("A").t(")").t(c.values[1])},
        {M("\u03B2").sub("N"), M("= \u2206N / allow \u2206N = ").t(c.values[2])},
        {M("\u03B2").sub("V"), M("= \u2206V / allow \u2206V = ").t(c.values[3])},
        {M("\u03B7"), M("= \u03B2").sub("N").t(" + \u03B2").sub("V").t(c.values[4])}};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(ToUtf8(rows[i]->s1), ToUtf8(Doc(expected[i].caption)));
        EXPECT_EQ(ToUtf8(rows[i]->s2), ToUtf8(Doc(expected[i].line)));
    }
    // No other check is performed in this setter, so the report as a whole must come out exactly
    // as the dynamic block does.
    EXPECT_EQ(p.probe.AllOK(), c.verdict == "OK");
}

// The second case is over the limit in the sum alone: each direction still prints "≤ 1", and only
// the last row shows 1.20 > 1. A verdict taken from the single directions would wrongly give "OK",
// and the test would notice.
INSTANTIATE_TEST_SUITE_P(
    Cases, LongDynamicUS,
    testing::Values(
        // ∆N = max(5, 6) = 6: 6 / 20 = 0.30; ∆V = max(2, 1.5) = 2: 2 / 10 = 0.20; η = 0.50
        DynamicCase{"LargerOfEachMetric",
                    pmUSA_metric,
                    5,
                    6,
                    2,
                    1.5,
                    30,
                    20,
                    {" = max(5.00 kN; 6.00 kN) = 6.00 kN", " = max(2.00 kN; 1.50 kN) = 2.00 kN",
                     "6.00 kN / 20.00 kN = 0.30 \u2264 1", "2.00 kN / 10.00 kN = 0.20 \u2264 1",
                     " = 0.30 + 0.20 = 0.50 \u2264 1"},
                    "OK"},
        // equal ranges print that value; 16 / 20 = 0.80 and 4 / 10 = 0.40 add up to 1.20; whole
        // pounds, as every imperial force of the report and the short table's fatigue lines
        DynamicCase{"EqualRangesOverLimitImperial",
                    pmUSA_imperial,
                    16,
                    16,
                    4,
                    4,
                    80,
                    40,
                    {" = max(16 lbs; 16 lbs) = 16 lbs", " = max(4 lbs; 4 lbs) = 4 lbs",
                     "16 lbs / 20 lbs = 0.80 \u2264 1", "4 lbs / 10 lbs = 0.40 \u2264 1",
                     " = 0.80 + 0.40 = 1.20 > 1"},
                    "Not OK"}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

namespace {

// The supplementary tension stirrups govern (the cone fails without them), imperial, 2500 psi:
// two stirrups of 0.500 in, f_y 60000 psi, per anchor, each with two legs; profile 1.250 in,
// cover 1.000 in, h_ef 5.906 in.
// Steel: N_b = 2 · 2 · π · 0.5² / 4 · 60000 = 47124 lbs; ΦN_b = 0.75 · 47124 = 35343 lbs;
// 9000 / 35343 = 25.46 %.
// Bond: stirrup width b = max(0.8 + 0.5, 5 · 0.5) + 0.5 = 3.000 in;
// l1 = 5.906 - (3.0 - 0.5) · tan 35° / 2 - max(1.0, 1.25) = 3.781 in;
// f_bd = 2.15 · (2500 / 1.5)^(2/3) · 1.00 = 302.2 psi;
// ΦN_b = 2 · 2 · 3.781 · π · 0.5 · 302.2 / 0.7 = 10256 lbs; 9000 / 10256 = 87.75 %.
void TensionStirrupsImperial(TSectionFixture& f, TDBRailData_US& us, TDBScrewData_US&, TAnchorLoadUS& a,
                             TDesignLoadUS&) {
    // Profile height, cover, depth and bar diameter go into the bond block's printed lengths.
    // These are not stored as results, so the inputs here must lead to the 3.000 in and 3.781 in
    // expected there.
    us.SetProfilHoehe(1.25);
    us.SetphiRebar_N(0.75);
    f.position->Geometry().SetBetondeckung(1.0);
    TReinforcementTension& t = f.position->ReinforcementTension();
    t.SetTyp(rttZulage);
    // Two stirrups with two legs each make four bar sections, the leading 2 · 2 in both strength
    // formulas. Bar diameter and yield strength follow in inches and psi.
    t.SetAnzahlProBolzen(2);
    t.Setds(0.5);
    t.Setfyk(60000);
    // The failed cone is what brings the stirrups into the report, as the failed edge does for the
    // anchor reinforcement in shear. It carries the same 9000 lbs as the two stirrup checks.
    Performed(a.ZugBetonausbruch(), 150).SetNuaa(9000);
    TZugZulageBewehrungUS& steel = Performed(a.ZugZusatzbewehrung(), 25.46);
    steel.SetNurea(9000);
    // Steel has a nominal and a design strength in its record, and the block prints both. The bond
    // record below gets only the design strength, 10256 lbs.
    steel.SetNrea(47124);
    steel.SetNrea_phi(35343);
    TZugVerbundversagenUS& bond = Performed(a.ZugVerbundbewehrung(), 87.75);
    bond.SetNUaa(9000);
    // Depends on the concrete grade as well: 302.2 psi holds for 2500 psi and a λ of 1.00, so the
    // setter fits only cases that use that grade.
    bond.SetNrea_phi(10256);
}

// The legend of the steel block only. The bond block needs more symbols and writes its own longer
// text, so the opening words exist twice and have to be kept alike.
M StirrupsNamed() {
    return M("n: stirrups per anchor, two legs each; d")
        .sub("s")
        .t(": diameter of the bars; f")
        .sub("y")
        .t(": yield strength of the reinforcement");
}

// Both cases run the same setter and thus the same report; the title alone decides which of the
// two checks is compared. In each block the legend stands directly before the utilisation row. The
// utilisations 25.46 and 87.75 are printed as 0.25 and 0.88.
INSTANTIATE_TEST_SUITE_P(
    // the stirrups' steel (N_re) and their bond (N_a) each with a symbol of its own, apart from
    // the cone's basic strength N_b
    TensionReinforcement, LongShearBlocksUS,
    testing::Values(
        BlockCase{"SteelImperial",
                  pmUSA_imperial,
                  bgPsi2500,
                  Seismic{},
                  TensionStirrupsImperial,
                  "Proof steel failure of supplementary reinforcement (Anchor 1)",
                  0,
                  "OK",
                  {{M("N").supsub("a", "ua"), M("= 9000 lbs")},
                   {M("N").sub("re"), M("= 2 \u00B7 n \u00B7 \u03C0 \u00B7 d")
                                          .sub("s")
                                          .sup("2")
                                          .t(" / 4 \u00B7 f")
                                          .sub("y")
                                          .t(" = 2 \u00B7 2 \u00B7 \u03C0 \u00B7 (0.500 in)")
                                          .sup("2")
                                          .t(" / 4 \u00B7 60000 psi = 47124 lbs")},
                   {M("\u03A6N").sub("re"),
                    M("= \u03A6 \u00B7 N").sub("re").t(" = 0.75 \u00B7 47124 lbs = 35343 lbs")},
                   {M(""), StirrupsNamed()},
                   {M("\u03B2").sub("N"),
                    M("= N").supsub("a", "ua").t(" / \u03A6N").sub("re").t(" = 0.25 \u2264 1")}}},
        BlockCase{
            "BondImperial",
            pmUSA_imperial,
            bgPsi2500,
            Seismic{},
            TensionStirrupsImperial,
            "Proof anchorage failure of supplementary reinforcement (Anchor 1)",
            0,
            "OK",
            {{M("N").supsub("a", "ua"), M("= 9000 lbs")},
             {M("l").sub("1"),
              M("= h")
                  .sub("ef")
                  .t(" - (b - d")
                  .sub("s")
                  .t(") \u00B7 tan 35\u00B0 / 2 - max(c; h")
                  .sub("ch")
                  .t(") = 5.906 in - (3.000 in - 0.500 in) \u00B7 tan 35\u00B0 / 2 - max(1.000 in; "
                     "1.250 in) = 3.781 in")},
             {M("f").sub("bd"), M("= 2.15 \u00B7 (f'")
                                    .sub("c")
                                    .t(" / 1.5)")
                                    .sup("2/3")
                                    .t(" \u00B7 \u03BB = 2.15 \u00B7 (2500 psi / 1.5)")
                                    .sup("2/3")
                                    .t(" \u00B7 1.00 = 302.2 psi")},
             {M("\u03A6N").sub("a"),
              M("= 2 \u00B7 n \u00B7 l")
                  .sub("1")
                  .t(" \u00B7 \u03C0 \u00B7 d")
                  .sub("s")
                  .t(" \u00B7 f")
                  .sub("bd")
                  .t(" / \u03B1 = 2 \u00B7 2 \u00B7 3.781 in \u00B7 \u03C0 \u00B7 0.500 in \u00B7 "
                     "302.2 psi / 0.70 = 10256 lbs")},
             {M(""),
              M("n: stirrups per anchor, two legs each; l")
                  .sub("1")
                  .t(": anchorage length of a leg in the breakout cone; h")
                  .sub("ef")
                  .t(": effective anchorage depth of the channel; b: width of the stirrup; d")
                  .sub("s")
                  .t(": diameter of the bars; c: concrete cover; h")
                  .sub("ch")
                  .t(": height of the channel profile; \u03BB: lightweight-concrete factor of the catalogue, "
                     "1.0 for normal-weight concrete; \u03B1: 0.7 for hooked bars, 1.0 for straight bars")},
             {M("\u03B2").sub("N"),
              M("= N").supsub("a", "ua").t(" / \u03A6N").sub("a").t(" = 0.88 \u2264 1")}}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace sections_long_us_chapters_test
