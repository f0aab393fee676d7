// The papers around the numbers, end to end: fixed positions of the three design methods and the
// three bracket kinds are calculated by the real libraries, their long and short reports, tender
// texts and parts list are written by report-pdf's steps and read back with pdftotext, and what the
// engineer signs must agree with the calculation and with itself: the bolts ordered, no word of
// another language, the bearing pressure under a bracket worked out, the end edges' load
// components under their own direction and a line wherever an edge takes another load than the
// anchor table shows, every resistance of the supplementary reinforcement and the US edges'
// basic strength worked out so that the printed numbers give the printed result, fatigue
// quotients that can be checked with the printed numbers, and one name per check in the results
// overview and both reports.
//
// Each position is calculated once and printed four times (about 2 s on a loaded machine): the
// checks of one position share that work.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <regex>
#include <sstream>

#include "EdgeOptimisation.h"
#include "EndToEndSupport.h"
#include "FormulaMarkup.h"
#include "GetResources.h"
#include "NumberFormat.h"
#include "PraxorPreCalculation.h"
#include "ResultTreeBuilder.h"
#include "TextIds.h"
#include "TextLanguageMarkers.h"

namespace sections_papers_end_to_end_test {

namespace {

// VC 38/17 and VH 53/34 (with fatigue strengths) of the sample catalogue, and a TS-XS M16 for the
// latter.
constexpr const char* kFatigueRailGUID = "{350B39A6-09F0-584F-A314-7D3BF8615325}";
constexpr const char* kFatigueBoltGUID = "{EB7B4EC4-8575-50E0-BB78-08CF3A2A9BC4}";

struct PaperCase {
    const char* name;
    TProductMode mode;
    std::function<void(TPosition&)> setup;
    int bolts = 1;  // per piece
    const char* rail = kReportRailGUID;
    const char* bolt = kEndToEndBoltGUID;

    // The case of a position that the other end-to-end tests print too, one bolt per piece.
    static PaperCase Of(const TEndToEndPosition& position) {
        return {position.name, position.mode, position.setup, 1, position.rail, position.bolt};
    }
};

std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

double Number(const std::string& text) { return std::stod(text); }

// Half a unit of the last digit a number is printed with: how far the printed number can be from
// the value it stands for.
double HalfUnit(const std::string& text) {
    const size_t dot = text.find('.');
    return 0.5 * std::pow(10.0, -static_cast<double>(dot == std::string::npos ? 0 : text.size() - dot - 1));
}

// A printed result and the printed factors it is the product of (each with its exponent, -1 for
// a divisor) times a constant: they agree to within what the printed decimals leave open.
void ExpectProduct(const std::string& result, double constant,
                   const std::vector<std::pair<std::string, double>>& factors, const std::string& row) {
    double product = constant, relative = 0;
    for (const auto& [text, exponent] : factors) {
        const double v = Number(text);
        product *= std::pow(v, exponent);
        relative += std::fabs(exponent) * HalfUnit(text) / std::fabs(v);
    }
    EXPECT_NEAR(Number(result), product, std::fabs(product) * relative + HalfUnit(result) + 1e-9) << row;
}

// Each match of a derivation row's numbers in the report text.
std::vector<std::smatch> Rows(const std::string& text, const std::string& pattern) {
    const std::regex row(pattern);
    std::vector<std::smatch> rows;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), row); it != std::sregex_iterator(); ++it)
        rows.push_back(*it);
    return rows;
}

// The derivations of the supplementary reinforcement's resistances and of the US edge's basic
// strength, each row's printed numbers giving its printed result; the printed results of the rows
// checked, by the symbol they work out.
using TDerived = std::map<std::string, std::vector<std::string>>;
TDerived CheckDerivations(const std::string& raw) {
    const std::string n = R"((\d+(?:\.\d+)?))";  // a printed number
    const std::string len = n + " (?:mm|in)";    // a length in either unit system
    const std::string stress = " (?:N/mm\u00B2|psi)";
    const std::string force = " (kN|lbs)";
    // mm² · N/mm² or mm · N/mm² in N, printed in kN; in² · psi in lbs
    const auto perForce = [](const std::ssub_match& unit) { return unit == "kN" ? 0.001 : 1.0; };
    const auto h = [](const std::ssub_match& text) { return HalfUnit(text); };
    TDerived checked;
    // N_Rk,re = [2 ·] n · π · ds² / 4 · f_yk (US: N_b with f_y)
    for (const std::smatch& m :
         Rows(raw, "= (2 \u00B7 )?n \u00B7 \u03C0 \u00B7 ds2 / 4 \u00B7 fyk? = (?:2 \u00B7 )?" + n +
                       " \u00B7 \u03C0 \u00B7 \\(" + len + "\\)2 / 4 \u00B7 " + n + stress + " = " + n +
                       force)) {
        ExpectProduct(m[5], (m[1].matched ? 2.0 : 1.0) * std::numbers::pi / 4 * perForce(m[6]),
                      {{m[2], 1}, {m[3], 2}, {m[4], 1}}, m[0]);
        checked["NRk,re"].push_back(m[5].str());
    }
    // N_Rd,re = N_Rk,re / γ_Ms,re [/ x]
    for (const std::smatch& m : Rows(raw, "= NRk,re / \u03B3Ms,re(?: / x)? = " + n + " kN / " + n + "(?: / " +
                                              n + ")? = " + n + " kN")) {
        std::vector<std::pair<std::string, double>> f = {{m[1], 1}, {m[2], -1}};
        if (m[3].matched) f.push_back({m[3], -1});
        ExpectProduct(m[4], 1, f, m[0]);
        checked["NRd,re"].push_back(m[4].str());
    }
    // l1 = hef - (b - ds) · tan 35° / 2 - max(c; hch)
    for (const std::smatch& m :
         Rows(raw, "= " + len + " - \\(" + len + " - " + len + "\\) \u00B7 tan 35\u00B0 / 2 - max\\(" + len +
                       "; " + len + "\\) = " + len)) {
        const double tan35 = std::tan(35 * std::numbers::pi / 180);
        const double l1 =
            Number(m[1]) - (Number(m[2]) - Number(m[3])) * tan35 / 2 - std::max(Number(m[4]), Number(m[5]));
        EXPECT_NEAR(Number(m[6]), l1, h(m[1]) + h(m[2]) + h(m[3]) + h(m[4]) + h(m[5]) + h(m[6])) << m[0];
        checked["l1"].push_back(m[6].str());
    }
    // f_bd = 2.25 · η1 · f_ctk,0.05 / γ (European)
    for (const std::smatch& m : Rows(
             raw, "= 2.25 \u00B7 " + n + " \u00B7 " + n + " N/mm\u00B2 / " + n + " = " + n + " N/mm\u00B2")) {
        ExpectProduct(m[4], 2.25, {{m[1], 1}, {m[2], 1}, {m[3], -1}}, m[0]);
        checked["fbd"].push_back(m[4].str());
    }
    // f_bd = 2.15 · (f'c / 1.5)^(2/3) · λ psi, or 1.9 / 100^(1/3) · (f'c / 1.5)^(2/3) · λ N/mm² (US)
    for (const std::smatch& m : Rows(raw, "= (2.15|1.9 / 1001/3) \u00B7 \\(" + n + stress +
                                              " / 1.5\\)2/3 \u00B7 " + n + " = " + n + stress)) {
        const double k = m[1] == "2.15" ? 2.15 : 1.9 / std::cbrt(100.0);
        ExpectProduct(m[4], k * std::pow(1.5, -2.0 / 3.0), {{m[2], 2.0 / 3.0}, {m[3], 1}}, m[0]);
        checked["fbd"].push_back(m[4].str());
    }
    // N_Rd,a = 2 · n · l1 · π · ds · f_bd / α (tension; US: ΦN_b) and Σl · π · ds · f_bd / α / x (shear)
    for (const std::smatch& m :
         Rows(raw, "= 2 \u00B7 " + n + " \u00B7 " + len + " \u00B7 \u03C0 \u00B7 " + len + " \u00B7 " + n +
                       stress + " / " + n + " = " + n + force)) {
        ExpectProduct(m[6], 2 * std::numbers::pi * perForce(m[7]),
                      {{m[1], 1}, {m[2], 1}, {m[3], 1}, {m[4], 1}, {m[5], -1}}, m[0]);
        checked["NRd,a tension"].push_back(m[6].str());
    }
    for (const std::smatch& m : Rows(raw, "= " + len + " \u00B7 \u03C0 \u00B7 " + len + " \u00B7 " + n +
                                              stress + " / " + n + " / " + n + " = " + n + force)) {
        ExpectProduct(m[6], std::numbers::pi * perForce(m[7]),
                      {{m[1], 1}, {m[2], 1}, {m[3], 1}, {m[4], -1}, {m[5], -1}}, m[0]);
        checked["NRd,a shear"].push_back(m[6].str());
    }
    // Σl = n · (c1 - c)
    for (const std::smatch& m : Rows(raw, "= " + n + " \u00B7 \\(" + len + " - " + len + "\\) = " + len)) {
        EXPECT_NEAR(Number(m[4]), Number(m[1]) * (Number(m[2]) - Number(m[3])),
                    Number(m[1]) * (h(m[2]) + h(m[3])) + h(m[4]))
            << m[0];
        checked["Σl"].push_back(m[4].str());
    }
    // e_s = tfix / 2 + ds / 2 + max(c; hch) [+ e]
    for (const std::smatch& m : Rows(raw, "= " + len + " / 2 \\+ " + len + " / 2 \\+ max\\(" + len + "; " +
                                              len + "\\)(?: \\+ " + len + ")? = " + len)) {
        const double e = m[5].matched ? Number(m[5]) : 0.0;
        EXPECT_NEAR(Number(m[6]),
                    Number(m[1]) / 2 + Number(m[2]) / 2 + std::max(Number(m[3]), Number(m[4])) + e,
                    h(m[1]) + h(m[2]) + h(m[3]) + h(m[4]) + h(m[6]) + (m[5].matched ? h(m[5]) : 0.0))
            << m[0];
        checked["es"].push_back(m[6].str());
    }
    // d = min(h - hch - ds / 2; 2 · min(c1; hef))
    for (const std::smatch& m :
         Rows(raw, "= min\\(" + len + " - " + len + " - " + len + " / 2; 2 \u00B7 min\\(" + len + "; " + len +
                       "\\)\\) = " + len)) {
        const double d = std::min(Number(m[1]) - Number(m[2]) - Number(m[3]) / 2,
                                  2 * std::min(Number(m[4]), Number(m[5])));
        EXPECT_NEAR(Number(m[6]), d, h(m[1]) + h(m[2]) + h(m[3]) + 2 * (h(m[4]) + h(m[5])) + h(m[6])) << m[0];
        checked["d"].push_back(m[6].str());
    }
    // x = 1 + e_s / (0.85 · d)
    for (const std::smatch& m : Rows(raw, "= 1 \\+ " + len + " / \\(0.85 \u00B7 " + len + "\\) = " + n)) {
        const double es = Number(m[1]), d = Number(m[2]);
        EXPECT_NEAR(Number(m[3]), 1 + es / (0.85 * d),
                    (h(m[1]) / es + h(m[2]) / d) * es / (0.85 * d) + h(m[3]))
            << m[0];
        checked["x"].push_back(m[3].str());
    }
    // US: V_b = α · f'c^0.5 · c^(4/3) (lbs; kN from N/mm² and mm)
    for (const std::smatch& m :
         Rows(raw, "ca14/3 = " + n +
                       " \u00B7 +(\\d+(?:\\.\\d\\d)?)0\\.5 \u00B7 +(\\d+(?:\\.\\d{3})?)4/3 = " + n + force)) {
        ExpectProduct(m[4], perForce(m[5]), {{m[1], 1}, {m[2], 0.5}, {m[3], 4.0 / 3.0}}, m[0]);
        checked["Vb"].push_back(m[4].str());
    }
    return checked;
}

// The rows of the governing anchor's and load point's subtrees and of the groups of the load
// position itself (bearing pressure, fatigue).
struct TOverviewRow {
    std::string name;
    double utilisation;
    std::string text;   // the formula remark, in the rows' markup
    std::string label;  // " (Anchor 4)": the anchor or load point the row is of
    bool elsewhere;     // not the governing one
};

// Whether an overview row is an interaction that arises: its formula names two betas or more. A
// check's row has no beta.
bool IsInteraction(const TOverviewRow& row) { return row.text.find("\u03B2") != std::string::npos; }
bool InteractionArises(const TOverviewRow& row) {
    size_t betas = 0;
    for (size_t at = row.text.find("\u03B2"); at != std::string::npos; at = row.text.find("\u03B2", at + 1))
        ++betas;
    return betas >= 2;
}

// The rows the papers print of one group of the overview (the anchors or the load points): each
// check's row of the anchor or load point where its utilisation is largest, the governing one
// (`governing`) on a tie; an interaction's where it arises, or the governing one's where it
// arises nowhere.
void AddDecisiveRows(std::vector<TOverviewRow>& rows, const TResultRow& group, int governing, int captionId) {
    if (governing < 0 || governing >= group.ChildCount()) return;
    const auto rowAt = [&](int i, int k) {
        const TResultRow& r = *group.Child(i)->Child(k);
        return TOverviewRow{r.Data.Bezeichnung, r.Data.Auslastung, r.Data.Bemerkungen,
                            " (" + FormatText(GetRes(captionId), {static_cast<long long>(i) + 1}) + ")",
                            i != governing};
    };
    std::vector<std::string> names;  // every check's name, in the order first met
    for (int i = 0; i < group.ChildCount(); ++i)
        for (int k = 0; k < group.Child(i)->ChildCount(); ++k) {
            const std::string name = group.Child(i)->Child(k)->Data.Bezeichnung;
            if (std::find(names.begin(), names.end(), name) == names.end()) names.push_back(name);
        }
    for (const std::string& name : names) {
        std::optional<TOverviewRow> best, own;
        for (int step = 0; step < group.ChildCount(); ++step) {
            const int i = step == 0 ? governing : step <= governing ? step - 1 : step;  // governing first
            for (int k = 0; k < group.Child(i)->ChildCount(); ++k) {
                const TOverviewRow row = rowAt(i, k);
                if (row.name != name) continue;
                if (i == governing) own = row;
                if (IsInteraction(row) && !InteractionArises(row)) continue;
                if (!best || row.utilisation > best->utilisation + 1e-9) best = row;
            }
        }
        if (best)
            rows.push_back(*best);
        else if (own)
            rows.push_back(*own);
    }
}

std::vector<TOverviewRow> DecisiveRows(const TResultRow& channel, int anchor, int point) {
    std::vector<TOverviewRow> rows;
    // the anchor group, the load point group, then the load position's own groups
    if (channel.ChildCount() > 0) AddDecisiveRows(rows, *channel.Child(0), anchor, 1333);
    if (channel.ChildCount() > 1) AddDecisiveRows(rows, *channel.Child(1), point, 1332);
    for (int g = 2; g < channel.ChildCount(); ++g)
        for (int k = 0; k < channel.Child(g)->ChildCount(); ++k)
            rows.push_back({channel.Child(g)->Child(k)->Data.Bezeichnung,
                            channel.Child(g)->Child(k)->Data.Auslastung,
                            channel.Child(g)->Child(k)->Data.Bemerkungen, "", false});
    return rows;
}

// The long report's title of the check that the overview and the short table call `name` (the
// check's one name with its direction or edge): the same text ids pair up in every language.
std::string LongTitleOf(const std::string& name, bool us) {
    struct TPair {
        int shortId, longId;
    };
    static const TPair kPairs[] = {{1220, 1337},
                                   {1221, 1338},
                                   {1222, 1342},
                                   {1223, 1343},
                                   {1224, 1344},
                                   {1225, 1345},
                                   {1226, 1339},
                                   {1227, 1340},
                                   {1228, 1341},
                                   {1229, 1337},
                                   {kTextConnectionShear, 1338},
                                   {1230, 1347},
                                   {1231, 1348},
                                   {1232, 1344},
                                   {1233, 1345},
                                   {1234, 1349},
                                   {1290, 1350},
                                   {1235, 1340},
                                   {1236, 1346},
                                   {1237, 1340},
                                   {1767, 1755},
                                   {1768, 1756},
                                   {kTextBearingPressureCheck, 29001921},
                                   {1379, 1087},
                                   {1376, 1092},
                                   {1377, 1209},
                                   {1669, 1681}};
    if (name == GetRes(1378)) return GetRes(us ? 1725 : 1352);
    if (name == "\u03B2N" || name == "\u03B2V" || name == "\u03B7") return GetRes(1386);
    for (const TPair& p : kPairs) {
        const std::string text = GetRes(p.shortId);
        if (name.rfind(text, 0) != 0) continue;
        const std::string suffix = name.substr(text.size());
        if (!suffix.empty() && suffix != " Y" && suffix != " X" && suffix.rfind(" c", 0) != 0) continue;
        return GetRes(p.longId) + suffix;
    }
    return "";
}

class PapersEndToEnd : public testing::TestWithParam<PaperCase> {};

TEST_P(PapersEndToEnd, AgreeWithTheCalculationAndWithThemselves) {
    const PaperCase& c = GetParam();
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TProject project;
    ASSERT_EQ(CalculatePosition(project, c.mode, c.rail, c.bolt, c.setup), 0);
    TPosition& p = *project.Positions().Position(0);
    p.SetNumber("P-7");
    p.SetAnzahl(2);
    const bool us = c.mode != pmEurope, imperial = c.mode == pmUSA_imperial;
    const TResult& result = *p.Results().Items(0);
    const TBemessungsvorschrift rules = p.ReinforcementShear().Bemessungsvorschrift();
    const TCustomLaststellung* ls = result.Laststellungslist().GetMaxLaststellung(rules, true, 100);
    ASSERT_NE(ls, nullptr);

    TReportFolder folder;
    const std::filesystem::path longPdf = folder.WriteReport(project, "long", "GBR"),
                                shortPdf = folder.WriteReport(project, "short", "GBR");
    ASSERT_FALSE(longPdf.empty() || shortPdf.empty());
    const std::string longText = PdfText(longPdf), shortText = PdfText(shortPdf);
    const std::string shortRaw = Squeezed(PdfText(shortPdf, false)),
                      longRaw = Squeezed(PdfText(longPdf, false));
    const std::string tender = folder.ReportText(project, "tender");
    const std::string parts = folder.ReportText(project, "parts");
    ASSERT_FALSE(longText.empty() || shortText.empty() || tender.empty() || parts.empty());

    {
        SCOPED_TRACE("bolts ordered: two pieces of the position, each with its loads' or bracket's bolts");
        const int expected = 2 * c.bolts;
        std::smatch m;
        ASSERT_TRUE(std::regex_search(tender, m, std::regex(R"(\n\s*2\s+(\d+)\s+T-bolt)"))) << tender;
        EXPECT_EQ(std::stoi(m[1].str()), expected) << tender;
        ASSERT_TRUE(std::regex_search(parts, m, std::regex(R"(\n\s*1\s+2\s+V[CH][^\n]*?\s(\d+)\s+TS-)")))
            << parts;
        EXPECT_EQ(std::stoi(m[1].str()), expected) << parts;
    }
    {
        SCOPED_TRACE("no word of another language");
        for (const std::string* text : {&longText, &shortText, &tender, &parts})
            for (const std::string& find :
                 language_markers::ForeignFinds(*text, language_markers::ForeignTo("GBR")))
                ADD_FAILURE() << find << "\n" << *text;
    }
    {
        SCOPED_TRACE("the bearing pressure under a bracket");
        const TNachweis* bearing = nullptr;
        double sigma = 0, fcd = 0;
        if (const auto* eu = dynamic_cast<const TLaststellungEU*>(ls)) {
            bearing = &eu->BetonDruckSpannung();
            sigma = eu->BetonDruckSpannung().SigmaB();
            fcd = eu->BetonDruckSpannung().fcd();
            // f_cd = 0.85 · f_ck,cube / γ_c (hand calculation from the printed factors)
            if (bearing->NachweisGefuehrt())
                EXPECT_NEAR(fcd, 0.85 * p.Material().Getfck_cube() / eu->BetonDruckSpannung().GammaC(), 1e-9);
        } else if (const auto* u = dynamic_cast<const TLaststellungUS*>(ls)) {
            bearing = &u->BetonDruckSpannung();
            sigma = u->BetonDruckSpannung().SigmaB();
            fcd = u->BetonDruckSpannung().fcd();
            if (bearing->NachweisGefuehrt()) EXPECT_NEAR(fcd, 0.65 * p.Material().Getfck_cube(), 1e-9);
        }
        ASSERT_NE(bearing, nullptr);
        // a bracket pressing on the concrete is checked; one that only pulls has no pressure
        const TPressurePointList* pressure = p.Bracket().GetPressurePointList(0);
        const bool bracket = p.Geometry().IsKonsole() && pressure && pressure->Count() > 0;
        EXPECT_EQ(bearing->NachweisGefuehrt(), bracket);
        if (std::string(c.name).find("bracket") != std::string::npos)
            EXPECT_TRUE(bracket) << "no bearing pressure";
        if (bracket) {
            EXPECT_NEAR(bearing->Eta(), sigma * 100 / fcd, 1e-9);  // β = σ / f_cd
            const std::string stress =
                imperial ? FormatFixed(sigma, 0) + " psi" : FormatFixed(sigma, 2) + " N/mm\u00B2";
            const std::string strength =
                imperial ? FormatFixed(fcd, 0) + " psi" : FormatFixed(fcd, 2) + " N/mm\u00B2";
            EXPECT_NE(longRaw.find("Proof bearing pressure of the concrete"), std::string::npos) << longRaw;
            EXPECT_NE(longRaw.find("= " + stress), std::string::npos) << stress << "\n" << longRaw;
            const size_t block = longRaw.find("Proof bearing pressure of the concrete");
            const std::string rows = block == std::string::npos ? "" : longRaw.substr(block, 600);
            EXPECT_NE(rows.find("= " + strength), std::string::npos) << strength << "\n" << rows;
            EXPECT_NE(rows.find("= " + FormatFixed(bearing->Eta() / 100, 2) +
                                (bearing->Eta() <= 100 ? " \u2264 1" : " > 1")),
                      std::string::npos)
                << rows;
            EXPECT_NE(shortRaw.find("Compression - Bearing pressure of the concrete " +
                                    FormatFixed(bearing->Eta(), 2) + " %"),
                      std::string::npos)
                << shortRaw;
            // the remark under the load table gives the same stress
            EXPECT_NE(longRaw.find("The maximum concrete compressive stress is " + stress), std::string::npos)
                << longRaw;
        } else {
            EXPECT_EQ(longRaw.find("bearing pressure"), std::string::npos);
        }
    }
    {
        SCOPED_TRACE("the edges name their load components by direction, as the anchor table does");
        // every anchor's row of the anchor table: number, x, N, Vy, Vx (the governing one marked
        // (²)); an edge is printed at the anchor where it is largest
        struct TTableRow {
            double vy = 0, vx = 0;
            std::string vyText, vxText;  // as printed, with their signs
        };
        std::map<int, TTableRow> table;
        // built once: a regular expression with character classes is costly to build
        const std::regex anchorRow(R"(^\s*(\d+)\s+\S+\s+\S+\s+(-?[\d.]+)\s+(-?[\d.]+)(\s|$))");
        bool inAnchorTable = false;
        for (const std::string& line : Lines(longText)) {
            // the rows between the anchor table's heads and its remark
            if (line.find("Anchor") != std::string::npos && line.find("x [") != std::string::npos) {
                inAnchorTable = true;
                continue;
            }
            if (inAnchorTable && line.find("(\u00B2) ") != std::string::npos &&
                line.find_first_not_of(' ') == line.find("(\u00B2)"))
                break;
            std::smatch m;
            if (inAnchorTable && std::regex_search(line, m, anchorRow)) {
                TTableRow& row = table[std::stoi(m[1].str())];
                row.vyText = m[2].str();
                row.vxText = m[3].str();
                row.vy = std::fabs(Number(row.vyText));
                row.vx = std::fabs(Number(row.vxText));
            }
        }
        ASSERT_FALSE(table.empty()) << longText;
        const std::string unit = imperial ? " lbs" : " kN";
        const auto component = [&](const std::string& block, const char* direction) -> std::string {
            const size_t at = longRaw.find(block);
            if (at == std::string::npos) return "";
            std::smatch m;
            // the block's rows end where the next result line begins
            const size_t next = longRaw.find("Proof ", at + block.size());
            const std::string rest = longRaw.substr(at, next == std::string::npos ? 400 : next - at);
            const std::regex row(std::string("V ?") + direction + R"( ?(?:Ed|ua\S*) = (-?[\d.]+))");
            return std::regex_search(rest, m, row) ? m[1].str() : "";
        };
        // the rows of a block up to the next result line
        const auto rowsOf = [&](const std::string& block) -> std::string {
            const size_t at = longRaw.find(block);
            if (at == std::string::npos) return "";
            const size_t next = longRaw.find("Proof ", at + block.size());
            return longRaw.substr(at, next == std::string::npos ? std::string::npos : next - at);
        };
        const std::string whole = "Load towards this end edge: the whole channel's load along its axis, ";
        const std::string away = "This anchor's load component of ";
        // the load towards an edge that the check at an anchor took
        const auto towardsEdge = [&](int anchor, TBauteilrand rand) -> double {
            const TCustomAnchorLoad* load = ls->Ankerlasten().Items(anchor - 1);
            if (const auto* a = dynamic_cast<const TAnchorLoadEU*>(load)) {
                const TQuerBetonkantenbruchEU& e = rand == brC11   ? a->QuerBetonkantenbruch1_1()
                                                   : rand == brC12 ? a->QuerBetonkantenbruch1_2()
                                                   : rand == brC21 ? a->QuerBetonkantenbruch2_1()
                                                                   : a->QuerBetonkantenbruch2_2();
                return e.VEdaRand();
            }
            const auto* a = dynamic_cast<const TAnchorLoadUS*>(load);
            if (!a) return 0.0;
            const TQuerBetonkantenbruchUS& e = rand == brC11   ? a->QuerBetonkantenbruch1_1()
                                               : rand == brC12 ? a->QuerBetonkantenbruch1_2()
                                               : rand == brC21 ? a->QuerBetonkantenbruch2_1()
                                                               : a->QuerBetonkantenbruch2_2();
            return e.VuaaRand();
        };
        const int decimals = imperial ? 0 : 2;
        int verified = 0;
        std::map<TBauteilrand, std::string> printedAt;  // the label of the anchor each edge is printed at
        for (TBauteilrand rand : {brC11, brC12, brC21, brC22}) {
            // US reports name the edges as the concrete panel does; European ones as the standard
            std::string name = EdgeName(rand, c.mode);
            if (!us) name.erase(std::remove(name.begin(), name.end(), ','), name.end());
            for (const auto& [anchor, row] : table) {
                const std::string label = " (Anchor " + std::to_string(anchor) + ")";
                const std::string block = "Proof concrete edge " + name + label;
                const std::string ay = component(block, "ay"), ax = component(block, "ax");
                if (ay.empty()) continue;  // not printed at this anchor, or not decisive
                ++verified;
                const bool end = rand == brC21 || rand == brC22;
                printedAt[rand] = label;
                // across the channel at the side edges and at the end edges alike, Vay is the
                // anchor's Vy
                EXPECT_EQ(ay, FormatFixed(row.vy, decimals)) << block << ": " << longRaw;
                if (!end) EXPECT_EQ(ax, FormatFixed(row.vx, decimals)) << block << unit;
                // a load towards the edge that the anchor table does not show has its line
                const std::string rows = rowsOf(block);
                const std::string towards = FormatFixed(towardsEdge(anchor, rand), decimals);
                const std::string& own = end ? row.vxText : row.vyText;
                if (towards == FormatFixed(end ? row.vx : row.vy, decimals)) {
                    EXPECT_EQ(rows.find(whole), std::string::npos) << rows;
                    EXPECT_EQ(rows.find(away), std::string::npos) << rows;
                } else if (towards == FormatFixed(0.0, decimals)) {
                    EXPECT_NE(rows.find(away + own + unit + " points away from this edge"), std::string::npos)
                        << rows;
                } else {
                    ASSERT_TRUE(end) << rows;
                    EXPECT_NE(
                        rows.find(whole + towards + unit + ", larger than this anchor's own, " + own + unit),
                        std::string::npos)
                        << rows;
                }
            }
        }
        if (std::string(c.name).find("end-edges-along") != std::string::npos) {
            // hand calculation: the pair's two loads of 1 kN (220 lbs) along the channel, towards
            // the end c2,2, which the end c2,1 does not see; both ends printed at the anchor next
            // to them
            const std::string sum = imperial ? "440 lbs" : "2.00 kN";
            const std::string end2 =
                std::string("Proof concrete edge ") + (us ? "ca2,2" : "c22") + printedAt[brC22];
            const std::string end1 =
                std::string("Proof concrete edge ") + (us ? "ca2,1" : "c21") + printedAt[brC21];
            EXPECT_NE(rowsOf(end2).find(whole + sum), std::string::npos) << longRaw;
            EXPECT_NE(rowsOf(end1).find(away), std::string::npos) << longRaw;
        }
        if (std::string(c.name).find("end-edge") != std::string::npos) EXPECT_GE(verified, 1) << longRaw;
    }
    {
        SCOPED_TRACE("every resistance compared is worked out, its printed numbers giving its result");
        const TDerived derived = CheckDerivations(longRaw);
        const auto printed = [&](const char* symbol, double value, int decimals) {
            const auto it = derived.find(symbol);
            return it != derived.end() && std::find(it->second.begin(), it->second.end(),
                                                    FormatFixed(value, decimals)) != it->second.end();
        };
        const std::string name = c.name;
        // the positions that show the faults print the derivations, ending in the calculation's values
        if (const auto* eu = dynamic_cast<const TLaststellungEU*>(ls)) {
            const TInteraktionResultEU r = eu->GetInteraktion(rules, true, 100);
            const auto* a = r.AnchorID >= 0
                                ? dynamic_cast<const TAnchorLoadEU*>(eu->Ankerlasten().Items(r.AnchorID))
                                : nullptr;
            if (name == "europe-tension-reinforcement-governs") {
                ASSERT_TRUE(a && a->BewehrungMassgebendN()) << longRaw;
                EXPECT_TRUE(printed("NRk,re", a->ZugZusatzbewehrung().NRkre(), 2)) << longRaw;
                EXPECT_TRUE(printed("NRd,re", a->ZugZusatzbewehrung().NRdre(), 2)) << longRaw;
                EXPECT_EQ(derived.count("l1"), 1u) << longRaw;
                EXPECT_EQ(derived.count("fbd"), 1u) << longRaw;
                EXPECT_TRUE(printed("NRd,a tension", a->ZugVerbundbewehrung().Nrda(), 2)) << longRaw;
            }
            if (name == "europe-shear-reinforcement-governs") {
                ASSERT_TRUE(a && a->BewehrungMassgebendV()) << longRaw;
                EXPECT_TRUE(printed("NRk,re", a->QuerZusatzbewehrung().Vrkre(), 2)) << longRaw;
                EXPECT_TRUE(printed("x", a->QuerZusatzbewehrung().Exz(), 3)) << longRaw;
                EXPECT_TRUE(printed("NRd,re", a->QuerZusatzbewehrung().Nrdre(), 2)) << longRaw;
                EXPECT_EQ(derived.count("Σl"), 1u) << longRaw;
                EXPECT_EQ(derived.count("fbd"), 1u) << longRaw;
                EXPECT_EQ(derived.at("es").size(), 2u) << longRaw;
                EXPECT_EQ(derived.at("d").size(), 2u) << longRaw;
                EXPECT_TRUE(printed("x", a->QuerVerbundversagen().Exz(), 3)) << longRaw;
                EXPECT_TRUE(printed("NRd,a shear", a->QuerVerbundversagen().Nrda(), 2)) << longRaw;
            }
        }
        if (const auto* eu = dynamic_cast<const TLaststellungEU*>(ls);
            eu && name == "europe-edge-stirrups-govern") {
            const TInteraktionResultEU r = eu->GetInteraktion(rules, true, 100);
            const auto* a = r.AnchorID >= 0
                                ? dynamic_cast<const TAnchorLoadEU*>(eu->Ankerlasten().Items(r.AnchorID))
                                : nullptr;
            ASSERT_TRUE(a && a->BewehrungMassgebendV()) << longRaw;
            EXPECT_TRUE(printed("x", a->QuerTolvar_Veda().Exz(), 3)) << longRaw;
            EXPECT_TRUE(printed("x", a->QuerTolvar_Ved().Exz(), 3)) << longRaw;
        }
        if (const auto* u = dynamic_cast<const TLaststellungUS*>(ls)) {
            const TInteraktionResultUS r = u->GetInteraktion(rules, true, 100);
            const auto* a = r.AnchorID >= 0
                                ? dynamic_cast<const TAnchorLoadUS*>(u->Ankerlasten().Items(r.AnchorID))
                                : nullptr;
            const int decimals = imperial ? 0 : 2;
            if (name.find("tension-reinforcement-governs") != std::string::npos) {
                ASSERT_TRUE(a && a->BewehrungMassgebendN()) << longRaw;
                EXPECT_TRUE(printed("NRk,re", a->ZugZusatzbewehrung().Nrea(), decimals)) << longRaw;
                EXPECT_EQ(derived.count("l1"), 1u) << longRaw;
                EXPECT_EQ(derived.count("fbd"), 1u) << longRaw;
                EXPECT_TRUE(printed("NRd,a tension", a->ZugVerbundbewehrung().Nrea_phi(), decimals))
                    << longRaw;
            }
            if (name == "us-metric-anchor-reinforcement") {
                ASSERT_TRUE(a && a->BewehrungMassgebendV()) << longRaw;
                EXPECT_TRUE(printed("x", a->QuerTolvar_Veda().Exz(), 3)) << longRaw;
                EXPECT_TRUE(printed("x", a->QuerTolvar_Ved().Exz(), 3)) << longRaw;
            }
        }
        // every US edge block that is decisive works out its basic strength
        if (us && longRaw.find("Vaua") != std::string::npos && name.find("end-edge") != std::string::npos)
            EXPECT_GE(derived.count("Vb") ? derived.at("Vb").size() : 0u, 1u) << longRaw;
    }
    {
        SCOPED_TRACE("the fatigue quotients of the printed numbers");
        const std::string v = imperial ? R"((\d+) lbs)" : R"((\d+\.\d\d) kN)";
        std::smatch m;
        const std::regex shortLine("\u2206N = " + v + " (?:\u2264|>) allow \u2206N = " + v);
        if (std::regex_search(shortRaw, m, shortLine)) {
            const double range = Number(m[1].str()), allowed = Number(m[2].str());
            const auto* dynamic =
                dynamic_cast<const TLaststellungEU*>(ls)
                    ? static_cast<const TNachweis*>(&static_cast<const TLaststellungEU*>(ls)->DynamicNW())
                    : &static_cast<const TLaststellungUS*>(ls)->DynamicNW();
            double betaN = 0;
            if (const auto* eu = dynamic_cast<const TDynamicEU*>(dynamic)) betaN = eu->betaN();
            if (const auto* u = dynamic_cast<const TDynamicUS*>(dynamic)) betaN = u->betaN();
            // the printed range over the printed allowed range is the printed β, to the rounding
            const double half = imperial ? 0.5 : 0.005;  // half a unit of the printed last digit
            EXPECT_NEAR(range / allowed * 100, betaN,
                        100 * (half / allowed + range * half / (allowed * allowed)) + 0.01)
                << m[0].str();
            EXPECT_NE(shortRaw.find(FormatFixed(betaN, 2) + " %"), std::string::npos) << shortRaw;
            const std::regex longRow("\u2206N / allow \u2206N = " + v + " / " + v + R"( = (\d+\.\d\d))");
            ASSERT_TRUE(std::regex_search(longRaw, m, longRow)) << longRaw;
            EXPECT_EQ(m[1].str(), FormatFixed(range, imperial ? 0 : 2));
            EXPECT_EQ(m[3].str(), FormatFixed(betaN / 100, 2));
            // the fixture shows the fault: the anchors' range, not the one entered, governs
            EXPECT_GT(ls->Ankerlasten().MaxDeltaN(), p.Loads().CharaktSchwingbreiteN());
        } else {
            EXPECT_FALSE(p.Loads().DynamischeBelastung()) << shortRaw;
        }
    }
    {
        SCOPED_TRACE("one name per check in the results overview and both reports");
        TReportCatalogue catalogue;
        TResultTreeSource source;
        source.position = &p;
        source.rails = &catalogue.rails;
        source.railLengths = &catalogue.lengths;
        source.rules = rules;
        source.limit = 100;
        TResultRow root;
        BuildChannelList(root, source, c.rail);
        const TInteraktionResultEU eu =
            dynamic_cast<const TLaststellungEU*>(ls)
                ? static_cast<const TLaststellungEU*>(ls)->GetInteraktion(rules, true, 100)
                : TInteraktionResultEU{};
        const TInteraktionResultUS usRecord =
            dynamic_cast<const TLaststellungUS*>(ls)
                ? static_cast<const TLaststellungUS*>(ls)->GetInteraktion(rules, true, 100)
                : TInteraktionResultUS{};
        const int anchor = us ? usRecord.AnchorID : eu.AnchorID;
        const int point = us ? usRecord.LoadID : eu.LoadID;
        // every check where it is largest, named with its anchor or load point where that is not
        // the governing one
        const std::vector<TOverviewRow> rows = DecisiveRows(*root.Child(0), anchor, point);
        ASSERT_GE(rows.size(), 3u);
        for (const TOverviewRow& row : rows) {
            // a row without interaction that the short table leaves out has no figure of its own
            if (row.utilisation <= 0) continue;
            const std::string shortName = row.name + (row.elsewhere ? row.label : "");
            EXPECT_NE(shortRaw.find(shortName + " "), std::string::npos) << shortName << "\n" << shortRaw;
            const std::string title = LongTitleOf(row.name, us);
            EXPECT_FALSE(title.empty()) << row.name;
            EXPECT_NE(longRaw.find(title), std::string::npos) << title << " for " << row.name << "\n"
                                                              << longRaw;
        }
        SCOPED_TRACE("one symbol per quantity in the results overview and both reports");
        // A comparison "A = 1.00 kN ≤ B = 2.00 kN" of the overview: the short table prints the same
        // symbols with the same numbers, the long printout's block names both quantities alike.
        const std::regex comparison(
            R"(^(.+?) = (-?[\d.]+) (kN|lbs|Nm|lb-in|N/mm\S+|psi) (?:\S+) (.+?) = (-?[\d.]+) \S+)");
        int compared = 0, interactions = 0;
        for (const TOverviewRow& row : rows) {
            if (row.utilisation <= 0) continue;
            const std::string title = LongTitleOf(row.name, us);
            // the block of the anchor or load point the row is of
            const size_t labelled = longRaw.find(title + row.label);
            const size_t at = labelled != std::string::npos ? labelled : longRaw.find(title);
            // the block ends where the next result line begins, the chapter's last at the next chapter
            size_t next = at == std::string::npos ? at : longRaw.find("Proof ", at + title.size());
            std::smatch chapter;
            const std::string rest = at == std::string::npos ? "" : longRaw.substr(at);
            if (next == std::string::npos && std::regex_search(rest, chapter, std::regex(R"( \d+\. [A-Z])")))
                next = at + static_cast<size_t>(chapter.position(0));
            const std::string block = at == std::string::npos
                                          ? ""
                                          : longRaw.substr(at, next == std::string::npos ? 900 : next - at);
            std::smatch m;
            if (std::regex_search(row.text, m, comparison)) {
                const std::string acting = formula::PlainText(m[1].str()),
                                  resistance = formula::PlainText(m[4].str());
                const std::string unit = m[3].str();
                EXPECT_NE(shortRaw.find(acting + " = " + m[2].str() + " " + unit), std::string::npos)
                    << row.name << ": " << acting << "\n"
                    << shortRaw;
                EXPECT_NE(shortRaw.find(resistance + " = " + m[5].str() + " " + unit), std::string::npos)
                    << row.name << ": " << resistance << "\n"
                    << shortRaw;
                // the long block names both (the text reader puts a label and its formula in
                // varying order, so the symbols are looked for on their own); the fatigue
                // group's ranges are worked out together in one long row
                if (row.name.rfind("\u03B2", 0) != 0) {
                    EXPECT_NE(block.find(acting), std::string::npos) << row.name << ": " << acting << "\n"
                                                                     << block;
                    EXPECT_NE(block.find(resistance), std::string::npos)
                        << row.name << ": " << resistance << "\n"
                        << block;
                }
                ++compared;
            } else if (row.text.find("}^{") != std::string::npos ||
                       row.text.find(") / ") != std::string::npos) {
                // an interaction worked out: the short table prints the overview's formula as it
                // stands, exponents raised in one number format; the long printout its symbols
                const std::string plain = formula::PlainText(row.text);
                EXPECT_NE(shortRaw.find(plain), std::string::npos) << row.name << ": " << plain << "\n"
                                                                   << shortRaw;
                const std::string terms = plain.substr(0, plain.find(" = "));
                EXPECT_NE(longRaw.find("= " + terms + " = "), std::string::npos)
                    << row.name << ": " << terms << "\n"
                    << longRaw;
                ++interactions;
            }
        }
        EXPECT_GE(compared, 3);
        // the interaction formulas raise their exponents with one decimal everywhere
        EXPECT_EQ(std::string::npos, shortRaw.find("^")) << shortRaw;
    }
    {
        SCOPED_TRACE("the multiplication dot and the inch mark as the texts mean them");
        for (const std::string* text : {&longRaw, &shortRaw})
            EXPECT_EQ(text->find("\u0387"), std::string::npos);
        EXPECT_NE(longRaw.find(" \u00B7 "), std::string::npos) << longRaw;
        if (imperial) {
            EXPECT_NE(longRaw.find("Hard conversion 1\u2033 = 25 mm"), std::string::npos) << longRaw;
            EXPECT_EQ(longRaw.find("\u02DD"), std::string::npos) << longRaw;
        }
    }
    {
        SCOPED_TRACE("every resistance printed is positive, every neighbour factor within (0, 1]");
        // A derivation row names its symbol before its first '=' and may go on in lines of their
        // own that begin with '='; the resistances' rows are those of a design or characteristic
        // resistance or strength. Signed loads may be printed elsewhere, never in these rows.
        const std::regex symbolRow(R"(^\s*(\S.*?)\s+= )");
        const std::regex continuation(R"(^\s+= )");
        const std::regex negative(R"((?:^|[\s(=/])-\d)");
        const auto isResistance = [](const std::string& symbol) {
            return symbol.find("Rd") != std::string::npos || symbol.find("Rk") != std::string::npos ||
                   symbol.rfind("\u03A6", 0) == 0 || symbol == "Ncb" || symbol == "Nb" || symbol == "Vb";
        };
        std::string symbol;
        int resistances = 0;
        for (const std::string& line : Lines(longText)) {
            if (!std::regex_search(line, continuation)) {
                std::smatch m;
                symbol = std::regex_search(line, m, symbolRow) ? m[1].str() : "";
            }
            if (symbol.empty() || !isResistance(symbol)) continue;
            ++resistances;
            EXPECT_FALSE(std::regex_search(line.substr(line.find('=')), negative)) << line;
        }
        EXPECT_GE(resistances, 5) << longText;
        // the neighbour factor α_s,N (ψ_s,N) of the cone and of the pry-out: the first factor after
        // the basic resistance (the US breakout's after Φ and N_b)
        const std::string neighbourFactor(
            "(?:\u03B1s,N|\u03C8s,N) \u00B7 .*?= (?:[\\d.]+ \u00B7 )?-?[\\d.]+ "
            "(?:kN|lbs) \u00B7 (-?[\\d.]+)");
        const std::string squeezedLong = Squeezed(longText);
        int factors = 0;
        for (const std::smatch& m : Rows(squeezedLong, neighbourFactor)) {
            ++factors;
            EXPECT_GT(Number(m[1].str()), 0.0) << m[0];
            EXPECT_LE(Number(m[1].str()), 1.0) << m[0];
        }
        EXPECT_GE(factors, 1) << squeezedLong;
    }
    {
        SCOPED_TRACE("small faults of the papers");
        // every section heading starts with a capital
        EXPECT_EQ(longRaw.find(". anchor positions"), std::string::npos) << longRaw;
        EXPECT_NE(longRaw.find(". Anchor positions and resulting anchor loads"), std::string::npos)
            << longRaw;
        if (p.Geometry().IsKonsole() && !imperial) {
            // the bracket's critical position in whole millimetres, as every other length
            std::smatch m;
            ASSERT_TRUE(std::regex_search(
                longRaw, m, std::regex(R"(critical load (?:condition|positions?) \((-?[\d.]+) mm\))")))
                << longRaw;
            EXPECT_EQ(m[1].str().find('.'), std::string::npos) << m[0];
        }
        if (p.Geometry().ChannelPosition() == cpGeneralBracket) {
            // the load 60 mm (2.4 in) from the front, as the panel edits it and the picture shows it
            const std::string distance =
                std::string("Load distance from the front = ") + (imperial ? "2.400 in" : "60 mm");
            EXPECT_NE(longRaw.find(distance), std::string::npos) << longRaw;
            EXPECT_NE(shortRaw.find(distance), std::string::npos) << shortRaw;
        }
        if (p.Geometry().IsKonsole()) {
            // the normal force entered and the one the calculation takes are signed differently:
            // both say in words whether they pull on the bolts
            std::smatch input, acting;
            ASSERT_TRUE(std::regex_search(
                longRaw, input,
                std::regex(
                    R"((?:Normal force N ?Ed|Tension N ?ua) = -?[\d.]+ (?:kN|lbs) \((tension|compression)\))")))
                << longRaw;
            ASSERT_TRUE(std::regex_search(
                longRaw, acting, std::regex(R"(N ?[du] = -?[\d.]+ (?:kN|lbs) \((tension|compression)\))")))
                << longRaw;
            // every bracket of these positions pulls on its bolts
            EXPECT_EQ(input[1].str(), "tension") << input[0];
            EXPECT_EQ(acting[1].str(), "tension") << acting[0];
        }
        // a channel along which the catalogue gives no resistance: no quotient 0 / 0
        EXPECT_EQ(longRaw.find("= 0.00 kN / 0.00 = 0.00 kN"), std::string::npos) << longRaw;
    }
}

const auto kBrackets = {cpGeneralBracket, cpFrontFaceBracket, cpTopOfSlabBracket};

std::vector<PaperCase> Cases() {
    std::vector<PaperCase> cases;
    // A channel end 100 mm (4 in) from the load. The sample catalogue's bolt takes no load along
    // the channel (such a position is refused before the calculation), so the end edge is loaded
    // parallel to it: its check still prints both components, which the labels must not swap.
    cases.push_back({"europe-end-edge", pmEurope, [](TPosition& p) {
                         p.Channel().SetLaenge(1000);
                         p.Geometry().SetBetondicke(300);
                         p.Geometry().SetHasC2_1(true);
                         p.Geometry().SetC2_1Schiene(100);
                         SingleLoad(p).SetNdesign(3);
                         SingleLoad(p).SetVydesign(1.5);
                     }});
    cases.push_back({"us-imperial-end-edge", pmUSA_imperial, [](TPosition& p) {
                         p.Channel().SetLaenge(40);
                         p.Geometry().SetBetondicke(12);
                         p.Geometry().SetHasC2_1(true);
                         p.Geometry().SetC2_1Schiene(4);
                         SingleLoad(p).SetNdesign(600);
                         SingleLoad(p).SetVydesign(340);
                     }});
    // Loads along the channel towards both channel ends 100 mm (4 in) from it: a pair of loads on
    // the channel whose toothed bolt takes them, so that the channel's whole longitudinal load is
    // larger than each anchor's own.
    for (TProductMode mode : {pmEurope, pmUSA_imperial}) {
        const bool imperial = mode == pmUSA_imperial;
        cases.push_back(
            {imperial ? "us-imperial-end-edges-along" : "europe-end-edges-along", mode,
             [imperial](TPosition& p) {
                 p.Channel().SetLaenge(imperial ? 12 : 300);
                 p.Geometry().SetBetondicke(imperial ? 12 : 300);
                 p.Geometry().SetHasC2_1(true);
                 p.Geometry().SetC2_1Schiene(imperial ? 4 : 100);
                 p.Geometry().SetHasC2_2(true);
                 p.Geometry().SetC2_2Schiene(imperial ? 4 : 100);
                 p.Loads().SetLoadType(ltPair);
                 static_cast<TLoadPair*>(p.Loads().LoadList())->SetDistanceLoads(imperial ? 4 : 100);
                 SingleLoad(p).SetNdesign(imperial ? 450 : 2);
                 SingleLoad(p).SetVydesign(imperial ? 220 : 1);
                 SingleLoad(p).SetVxdesign(imperial ? 220 : 1);
             },
             2, kToothedRailGUID, kToothedBoltGUID});
    }
    cases.push_back(PaperCase::Of(end_to_end_positions::EuropeShearReinforcementGoverns()));
    cases.push_back(PaperCase::Of(end_to_end_positions::EuropeEdgeStirrupsGovern()));
    cases.push_back(PaperCase::Of(end_to_end_positions::USMetricAnchorReinforcement()));
    // A thin slab whose cone fails without the tension stirrups: the stirrups govern, in each
    // method's units.
    for (TProductMode mode : {pmUSA_metric, pmUSA_imperial}) {
        const bool imperial = mode == pmUSA_imperial;
        cases.push_back({imperial ? "us-imperial-tension-reinforcement-governs"
                                  : "us-metric-tension-reinforcement-governs",
                         mode,
                         [imperial](TPosition& p) {
                             p.Channel().SetLaenge(imperial ? 40 : 1000);
                             p.Geometry().SetBetondicke(imperial ? 32 : 800);
                             p.Geometry().SetHasC1_1(true);
                             p.Geometry().SetC1_1Schiene(imperial ? 4 : 110);
                             TReinforcementTension& t = p.ReinforcementTension();
                             t.SetTyp(rttZulage);
                             t.SetAnzahlProBolzen(2);
                             SingleLoad(p).SetNdesign(imperial ? 13500 : 60);
                             SingleLoad(p).SetVydesign(imperial ? 450 : 2);
                         },
                         1, kLargeRailGUID, kLargeBoltGUID});
    }
    cases.push_back(PaperCase::Of(end_to_end_positions::EuropeTensionReinforcementGoverns()));
    // Fatigue loading on the channel that has fatigue strengths: a pair of loads 100 mm apart puts
    // more than one load's range on an anchor, so the anchors' range governs the one entered.
    // Fatigue asks for reinforced concrete (Europe) or supplementary reinforcement (US).
    for (TProductMode mode : {pmEurope, pmUSA_metric}) {
        cases.push_back({mode == pmEurope ? "europe-fatigue" : "us-metric-fatigue", mode,
                         [mode](TPosition& p) {
                             p.Channel().SetLaenge(1000);
                             // the US supplementary stirrups need a deeper member
                             p.Geometry().SetBetondicke(mode == pmEurope ? 300 : 500);
                             if (mode == pmEurope)
                                 p.Reinforcement().SetVorhanden(true);
                             else
                                 p.ReinforcementTension().SetTyp(rttZulage);
                             p.Loads().SetLoadType(ltPair);
                             static_cast<TLoadPair*>(p.Loads().LoadList())->SetDistanceLoads(100);
                             p.Loads().SetDynamischeBelastung(true);
                             p.Loads().SetCharaktSchwingbreiteN(0.5);
                             p.Loads().SetCharaktSchwingbreiteV(0.2);
                             SingleLoad(p).SetNdesign(3);
                             SingleLoad(p).SetVydesign(1);
                         },
                         2, kFatigueRailGUID, kFatigueBoltGUID});
    }
    // Every bracket kind in every method, with three bolts.
    for (TProductMode mode : {pmEurope, pmUSA_imperial, pmUSA_metric})
        for (TChannelPosition kind : kBrackets) {
            static const char* const kNames[3][3] = {
                {"europe-general-bracket", "europe-front-face-bracket", "europe-top-of-slab-bracket"},
                {"us-imperial-general-bracket", "us-imperial-front-face-bracket",
                 "us-imperial-top-of-slab-bracket"},
                {"us-metric-general-bracket", "us-metric-front-face-bracket",
                 "us-metric-top-of-slab-bracket"}};
            const int m = mode == pmEurope ? 0 : mode == pmUSA_imperial ? 1 : 2;
            const int k = kind == cpGeneralBracket ? 0 : kind == cpFrontFaceBracket ? 1 : 2;
            // bent about both axes, so that its plate presses on the concrete
            const bool imperial = mode == pmUSA_imperial;
            cases.push_back({kNames[m][k], mode,
                             [kind, imperial](TPosition& p) {
                                 // a front-face bracket's bolts keep clear of its two plates in
                                 // the middle, so it is wider with the middle bolt off centre
                                 if (kind == cpFrontFaceBracket) {
                                     Bracket(kind, imperial, {40.0, 120.0, 300.0})(p);
                                     p.Bracket().Setb((imperial ? 16.0 : 400.0));
                                 } else {
                                     Bracket(kind, imperial, {40.0, 120.0, 200.0})(p);
                                 }
                                 const double kNm = imperial ? 8851 : 1;  // lb-in
                                 p.Bracket().SetMx(0.5 * kNm);
                                 p.Bracket().SetMy(0.5 * kNm);
                                 // the general bracket's load 60 mm from the front; its z1,
                                 // which it never edits, left elsewhere
                                 if (kind == cpGeneralBracket) p.Bracket().Sety1(imperial ? 2.4 : 60.0);
                             },
                             3});
        }
    return cases;
}

INSTANTIATE_TEST_SUITE_P(Positions, PapersEndToEnd, testing::ValuesIn(Cases()), [](const auto& info) {
    std::string n = info.param.name;
    for (char& ch : n)
        if (ch == '-') ch = '_';
    return n;
});

// The fire row of the input data and the summary in the module's own language: a European
// position with fire resistance R90, short report in each language.
class PapersLanguage : public testing::TestWithParam<const char*> {};

TEST_P(PapersLanguage, NoWordOfAnotherLanguage) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TProject project;
    ASSERT_EQ(CalculatePosition(project, pmEurope, kReportRailGUID, kEndToEndBoltGUID,
                                [](TPosition& p) {
                                    p.Channel().SetLaenge(1000);
                                    p.Geometry().SetBetondicke(300);
                                    p.Loads().SetFeuerwiderstandsdauer(fwdR90);
                                    SingleLoad(p).SetNdesign(1);
                                    SingleLoad(p).SetVydesign(0.5);
                                }),
              0);
    TReportFolder folder;
    const std::string text = folder.ReportText(project, "short", GetParam());
    ASSERT_FALSE(text.empty());
    // the fire row is printed, in words of the language
    EXPECT_NE(text.find("R90"), std::string::npos) << text;
    for (const std::string& find :
         language_markers::ForeignFinds(text, language_markers::ForeignTo(GetParam())))
        ADD_FAILURE() << find << "\n" << text;
}

INSTANTIATE_TEST_SUITE_P(Languages, PapersLanguage, testing::Values("GBR", "USA", "NLD", "POL"),
                         [](const auto& info) { return std::string(info.param); });

// ---- one bolt per report ------------------------------------------------------------------------

// Two bolts of the sample catalogue that both fit VC 38/17: TS-XR M12 8.8 and TS-XR M10 4.6.
constexpr const char* kStrongBoltGUID = "{CF19F143-440C-551B-98B6-06131127CFDD}";
constexpr const char* kWeakBoltGUID = "{6203FA86-F192-5852-905D-43C483E670EA}";

// A file whose channel names one bolt (or none) over a result calculated with another: the
// program saves such a file after its Calculate command, which calculates without a bolt, and
// another program may change the bolt.
struct OneBoltCase {
    const char* name;
    TProductMode mode;
    const char* calculatedWith;
    const char* named;  // empty: the channel names no bolt
    // The tension proof of the named bolt as printed, from its catalogue row (none without a bolt).
    const char* boltRow;
};

class PapersOneBolt : public testing::TestWithParam<OneBoltCase> {};

// A single load of 2 kN (450 lbs) tension and 3 kN (675 lbs) shear on a 1000 mm (40 in) channel
// in a 300 mm (12 in) slab, through a 5 mm plate 10 mm off the concrete: the bolt's bending then
// decides, so that each bolt gives its own verdict.
void OneBoltPosition(TPosition& p, bool imperial) {
    const double mm = imperial ? 1 / 25.0 : 1.0, kN = imperial ? 225.0 : 1.0;
    p.Channel().SetLaenge(1000 * mm);
    p.Geometry().SetBetondicke(300 * mm);
    p.Geometry().SetAbstandsmontage(true);
    p.Geometry().SetAbstand(10 * mm);
    p.Geometry().SetAnbauteildicke(5 * mm);
    p.Geometry().SetAbstandsmontage_Alpham(2);
    SingleLoad(p).SetNdesign(2 * kN);
    SingleLoad(p).SetVydesign(3 * kN);
}

// The largest utilisation of the position calculated with that bolt, as the report's overall
// result prints it.
std::string UtilisationWith(TProductMode mode, const char* bolt) {
    TProject project;
    const bool imperial = mode == pmUSA_imperial;
    EXPECT_EQ(CalculatePosition(project, mode, kReportRailGUID, bolt,
                                [imperial](TPosition& p) { OneBoltPosition(p, imperial); }),
              0);
    const TPosition& p = *project.Positions().Position(0);
    const double u =
        p.Results().Items(0)->GetMaxAuslastung(p.ReinforcementShear().Bemessungsvorschrift(), true, 100);
    return FormatFixed(u, 2) + " %";
}

TEST_P(PapersOneBolt, NameAndVerifyTheChannelsBolt) {
    const OneBoltCase& c = GetParam();
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    TReportCatalogue catalogue;
    catalogue.screws.SetProductMode(c.mode);
    const bool imperial = c.mode == pmUSA_imperial;
    TProject project;
    ASSERT_EQ(CalculatePosition(project, c.mode, kReportRailGUID, c.calculatedWith,
                                [imperial](TPosition& p) { OneBoltPosition(p, imperial); }),
              0);
    TPosition& p = *project.Positions().Position(0);
    p.Channel().SetScrew(c.named);

    const std::string named = TPreCalculation::GetScrewName(c.mode, catalogue.screws.GetScrewByGUID(c.named));
    const std::string other =
        TPreCalculation::GetScrewName(c.mode, catalogue.screws.GetScrewByGUID(c.calculatedWith));
    ASSERT_FALSE(other.empty());
    ASSERT_NE(named, other);
    const std::string verified = UtilisationWith(c.mode, c.named),
                      calculated = UtilisationWith(c.mode, c.calculatedWith);
    ASSERT_NE(verified, calculated)
        << "the two bolts must give different verdicts for the test to tell them apart";

    TReportFolder folder;
    const std::string shortText = Squeezed(folder.ReportText(project, "short", "GBR", false));
    const std::string longText = Squeezed(folder.ReportText(project, "long", "GBR", false));
    // without the columns, whose wrapped cells would split a bolt's name
    const std::string parts = Squeezed(folder.ReportText(project, "parts", "GBR", false));
    const std::string tender = Squeezed(folder.ReportText(project, "tender", "GBR", false));
    ASSERT_FALSE(shortText.empty() || longText.empty() || parts.empty() || tender.empty());

    const std::string maximum = GetRes(1205) + " ";
    for (const std::string* text : {&shortText, &longText}) {
        SCOPED_TRACE(text == &shortText ? "short report" : "long report");
        // verified: the overall result is the named bolt's
        EXPECT_NE(text->find(maximum + verified), std::string::npos) << verified << "\n" << *text;
        EXPECT_EQ(text->find(maximum + calculated), std::string::npos) << calculated << "\n" << *text;
        // named: that bolt alone
        EXPECT_EQ(text->find(other), std::string::npos) << other << "\n" << *text;
        if (named.empty()) {
            EXPECT_EQ(text->find(GetRes(1209) + ":"), std::string::npos) << *text;
            for (int proof : {1340, 1227, 1235, 1237, 1377})
                EXPECT_EQ(text->find(GetRes(proof)), std::string::npos) << GetRes(proof) << "\n" << *text;
        } else {
            EXPECT_NE(text->find(named), std::string::npos) << named << "\n" << *text;
        }
    }
    {
        SCOPED_TRACE("the bolt's own resistance in the long report's tension proof");
        if (named.empty()) {
            for (const char* symbol : {"Nss", "Vss", "Rd,s =", "Rk,s ="})
                EXPECT_EQ(longText.find(symbol), std::string::npos) << symbol << "\n" << longText;
        } else {
            EXPECT_NE(longText.find(c.boltRow), std::string::npos) << c.boltRow << "\n" << longText;
        }
    }
    {
        SCOPED_TRACE("the papers order the named bolt");
        EXPECT_EQ(parts.find(other), std::string::npos) << parts;
        EXPECT_EQ(tender.find(other), std::string::npos) << tender;
        if (!named.empty()) EXPECT_NE(parts.find(named), std::string::npos) << parts;
    }
}

INSTANTIATE_TEST_SUITE_P(
    Files, PapersOneBolt,
    testing::Values(
        // N_Rd,s = N_Rk,s / γ_Ms = 23.2 kN / 2.0 = 11.60 kN (catalogue row of TS-XR M10 4.6)
        OneBoltCase{"europe-weak-bolt-named-over-strong", pmEurope, kStrongBoltGUID, kWeakBoltGUID,
                    "= 23.20 kN / 2.00 = 11.60 kN"},
        // N_Rd,s = 67.4 kN / 1.5 = 44.93 kN (TS-XR M12 8.8)
        OneBoltCase{"europe-strong-bolt-named-over-weak", pmEurope, kWeakBoltGUID, kStrongBoltGUID,
                    "= 67.40 kN / 1.50 = 44.93 kN"},
        // ΦN_ss = 0.75 · 5220 lbs = 3915 lbs (TS-XR M10 4.6, US imperial row)
        OneBoltCase{"us-imperial-weak-bolt-named-over-strong", pmUSA_imperial, kStrongBoltGUID, kWeakBoltGUID,
                    "= 0.75 \u00B7 5220 lbs = 3915 lbs"},
        OneBoltCase{"europe-no-bolt-named", pmEurope, kWeakBoltGUID, "", ""},
        OneBoltCase{"us-imperial-no-bolt-named", pmUSA_imperial, kWeakBoltGUID, "", ""}),
    [](const auto& info) {
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace

}  // namespace sections_papers_end_to_end_test
