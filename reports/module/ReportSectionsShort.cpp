// The short report's "Decisive proof" table: for the governing load position, the governing
// anchor's verifications, the governing load point's verifications and the fatigue check, each
// line comparing action and resistance.

#include "CommonTypeDefs.h"
#include "EdgeOptimisation.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportBearingCheck.h"
#include "ReportDataModul.h"
#include "ReportFatigueCheck.h"
#include "ReportInteractionRows.h"
#include "ReportSectionText.h"
#include "ReportShortRows.h"
#include "ResultRowsUS.h"
#include "TextIds.h"

using sections::Plain;
using sections::Sub;
using sections::Sup;
using sections::SupSub;

namespace {

constexpr int kTextDecisiveProof = 1439;

std::string Phi(std::string_view letter) { return "\u03A6 \u0387 " + std::string(letter); }

// A check with a y and an x line names its direction, as the results overview does.
constexpr const char* kY = " Y";
constexpr const char* kX = " X";

// Resistance form of a line: plain, or checked against the channel's dynamic-load value in
// tension (N) or shear (V).
enum class TForm { Plain, N, V };

// How the short table writes an anchor check of the results overview: its resistance form and its
// acting and resistance symbols.
struct TShortLine {
    TForm form;
    std::string acting;
    std::string resistance;
};

TShortLine ShortLineEU(const TAnchorRowEU& row) {
    const bool y = std::string_view(row.textSuffix) == kY;
    const std::string nEda = "N" + SupSub("a", "Ed");
    switch (row.kind) {
        case nwZugAnker:
            return {TForm::N, nEda, "N" + Sub("Rd,s,a")};
        case nwZugAnkerSchiene:
            return {TForm::N, nEda, "N" + Sub("Rd,s,c")};
        case nwZugHerausziehen:
            return {TForm::Plain, nEda, "N" + Sub("Rd,p")};
        case nwZugBetonausbruch:
            return {TForm::Plain, nEda, "N" + Sub("Rd,c")};
        case nwZugZulagebewehrung:
            return {TForm::Plain, "N" + Sub("Ed,re"), "N" + Sub("Rd,re")};
        case nwZugVerbundversagen:
            return {TForm::Plain, "N" + Sub("Ed,re"), "N" + Sub("Rd,a")};
        case nwQuerAnker:  // the anchor-channel connection in shear
            return {TForm::V, "V" + SupSub(y ? "ay" : "ax", "Ed"), "V" + SupSub(y ? "y" : "x", "Rd,s,c")};
        case nwQuerPryout:
            return {TForm::Plain, "V" + SupSub("a", "Ed"), "V" + Sub("Rd,cp")};
        case nwQuerZulagebewehrung:
            return {TForm::Plain, "V" + Sub("Ed,re"), "N" + Sub("Rd,re")};
        case nwQuerVerbundversagen:
            return {TForm::Plain, "V" + Sub("Ed,re"), "N" + Sub("Rd,a")};
        case nwQuerTolvar_Veda:
        case nwQuerTolvarVed:
            return {TForm::Plain, "V" + SupSub("a", "Ed"), "V" + Sub("Rd,re")};
        default:  // the concrete edges
            return {TForm::Plain, "V" + Sup("a") + Sub("Ed"), "V" + Sub("Rd,c")};
    }
}

// The US symbols carry the seismic marker Ω of their direction (oN, oVx, oVy, oV).
struct TOmegas {
    std::string n, vx, vy, v;
};

TShortLine ShortLineUS(const TAnchorRowUS& row, const TOmegas& o, bool imperial) {
    const bool y = row.textSuffix == kY;
    const std::string nua = "N" + SupSub("a", "ua" + o.n);
    switch (row.kind) {
        case nwZugAnker:
            return {TForm::N, nua, Phi("N") + Sub("sa")};
        case nwZugAnkerSchiene:
            return {TForm::N, nua, Phi("N") + Sub("s,c")};
        case nwZugHerausziehen:
            return {TForm::Plain, nua, o.n + Phi("N") + Sub("p")};
        case nwZugBetonausbruch:
            return {TForm::Plain, nua, o.n + Phi("N") + Sub("c,b")};
        case nwZugZulagebewehrung:
        case nwZugVerbundversagen:
            return {TForm::Plain, nua, Phi("N") + Sub("b")};
        case nwQuerAnker:  // the anchor steel (1229) or the anchor-channel connection in shear
            return {TForm::V, "V" + SupSub(y ? "ay" : "ax", "ua" + (y ? o.vy : o.vx)),
                    Phi("V") + Sub(row.textId == 1229 ? "sa" : "s,c")};
        case nwQuerPryout:
            return {TForm::Plain, "V" + SupSub("a", "ua" + o.v), Phi("V") + Sub("cp")};
        case nwQuerTolvar_Veda:
        case nwQuerTolvarVed:
            return {TForm::Plain, "V" + SupSub("a", "ua" + o.vy), Phi("V") + Sub("re")};
        default:  // the concrete edges; their load symbol has the marker in imperial units only
            return {TForm::Plain, "V" + Sup("a") + Sub(imperial ? "ua" + o.v : std::string("ua")),
                    "\u03A6V" + Sub("cb")};
    }
}

// One line of the table: a check with its resistance form, symbols, unit and numbers.
struct TCheckLine {
    std::string title;
    const TNachweis* check;
    TShortLine line;
    std::string unit;
    double action;
    double resistance;
};

// What the builders of both methods share: the table's start and end, one line per check, and the
// groups that follow the anchor's and the load point's.
class TShortChecks {
  protected:
    explicit TShortChecks(const TReportContext& context)
        : c_(context),
          rule_(context.position.ReinforcementShear().Bemessungsvorschrift()),
          short_(context),
          interaction_(context) {}

    void Start();
    void AddLine(const TCheckLine& line);
    void AddLines(const std::vector<TCheckLine>& lines) {
        for (const TCheckLine& line : lines) AddLine(line);
    }
    // The bearing pressure and the fatigue groups, then the table is published.
    void Finish();

    const TReportContext& c_;
    const TBemessungsvorschrift rule_;
    TShortRows short_;
    TInteractionRows interaction_;
};

void TShortChecks::Start() {
    c_.rows.BeginShortChecks();
    c_.rows.SetCaption("pplblMassgebendeNachweise", c_.rows.NumberHeadline(1, Plain(kTextDecisiveProof)),
                       true);
}

void TShortChecks::AddLine(const TCheckLine& l) {
    const TNachweis& check = *l.check;
    // The summary says why a resistance equal to the channel's dynamic-load value is lower than
    // the static one.
    if (l.line.form != TForm::Plain && check.NachweisGefuehrt()) {
        const bool tension = l.line.form == TForm::N;
        if (c_.IsDynamicLoadValue(c_.ProductMode(), tension, l.resistance)) c_.rows.NoteDynamicLimit(tension);
    }
    short_.AddKurzVergleichNachweis(l.title, check, l.line.acting, l.line.resistance, l.unit, l.action,
                                    l.resistance);
    if (check.NachweisGefuehrt()) c_.FailBeyondLimit(check.Eta());
}

void TShortChecks::Finish() {
    TBearingPressureCheck(c_).AddShortGroup();
    TFatigueCheck(c_).AddShortGroup();
    c_.rows.PublishShortChecks();
}

// ---- European method -------------------------------------------------------------------------

class TShortChecksEU : private TShortChecks {
  public:
    TShortChecksEU(const TReportContext& context, const TInteraktionEU& g) : TShortChecks(context), g_(g) {}
    void Build();

  private:
    void AnchorGroup(const TAnchorLoadEU& a);
    void LoadPointGroup(const TDesignLoadEU& d);
    std::vector<TCheckLine> LoadPointLines(const TDesignLoadEU& d) const;

    const TInteraktionEU& g_;
};

void TShortChecksEU::Build() {
    Start();
    if (const auto* a = dynamic_cast<const TAnchorLoadEU*>(g_.AnchorLoad)) AnchorGroup(*a);
    if (const auto* d = dynamic_cast<const TDesignLoadEU*>(g_.DesignLoad)) LoadPointGroup(*d);
    Finish();
}

void TShortChecksEU::AnchorGroup(const TAnchorLoadEU& a) {
    const TInteraktionResultEU& r = g_.Record;
    c_.rows.AddKurzHeadline(g_.AnchorCaption, a.GetMaxAuslastung(rule_, c_.limit));
    // The anchor's checks as the results overview lists them.
    for (const TAnchorRowEU& row : AnchorRowsEU(a)) {
        if (!IsShown(row.shownWhen, a)) continue;
        AddLine({Plain(row.textId) + row.textSuffix, row.check, ShortLineEU(row), "kN", row.acting,
                 row.resistance});
    }
    interaction_.AddKurzConcreteInteraction(r.NachweisFormatBeton, r.betaNAnchorBeton, r.betaVAnchorBeton,
                                            r.alphaAnchorBeton, r.ValueAnchorBeton);
    interaction_.AddKurzInteraktionExp3(1378, r.betaNAnchorStahl, r.betaVyAnchorStahl, r.betaVxAnchorStahl,
                                        r.alphaAnchorStahl, r.ValueAnchorStahl);
}

void TShortChecksEU::LoadPointGroup(const TDesignLoadEU& d) {
    const TInteraktionResultEU& r = g_.Record;
    c_.rows.AddKurzHeadline(g_.LoadCaption, d.GetMaxAuslastung(true));
    AddLines(LoadPointLines(d));
    interaction_.AddKurzInteraktionExp(1376, r.betaNLoadRail, r.betaVyLoadRail, r.alphaLoadRail,
                                       r.ValueLoadRail);
    interaction_.AddKurzInteraktionExp(1377, r.betaNLoadScrew, r.betaVyLoadScrew, r.alphaLoadScrew,
                                       r.ValueLoadScrew);
}

std::vector<TCheckLine> TShortChecksEU::LoadPointLines(const TDesignLoadEU& d) const {
    const std::string kN = "kN";
    const std::string nEd = "N" + Sub("Ed");
    const std::string vyEd = "V" + SupSub("y", "Ed"), vxEd = "V" + SupSub("x", "Ed");
    const std::string vyRds = "V" + SupSub("y", "Rd,s"), vxRds = "V" + SupSub("x", "Rd,s");
    const auto& lip = d.ZugProfilschenkel();
    const auto& bolt = d.ZugSchraube();
    const auto& bending = d.ZugBiegungSchiene();
    const auto &lipY = d.QuerYProfilschenkel(), &lipX = d.QuerXProfilschenkel();
    const auto &boltY = d.QuerySchraube(), &boltX = d.QuerxSchraube();
    const auto &armY = d.QuerYMitHebelarm(), &armX = d.QuerxMitHebelarm();
    return {
        {Plain(1226), &lip, {TForm::N, nEd, "N" + Sub("Rd,s,l")}, kN, lip.NEd(), lip.NRds_l()},
        {Plain(1227), &bolt, {TForm::Plain, nEd, "N" + Sub("Rd,s")}, kN, bolt.NEd(), bolt.NRds()},
        {Plain(1228),
         &bending,
         {TForm::Plain, "M" + Sub("Ed"), "M" + Sub("Rd,s,flex")},
         "Nm",
         bending.MEd(),
         bending.MRds_flex()},
        {Plain(1236) + kY, &lipY, {TForm::V, vyEd, "V" + SupSub("y", "Rd,s,l")}, kN, lipY.VEd(), lipY.VRds()},
        {Plain(1236) + kX, &lipX, {TForm::V, vxEd, "V" + SupSub("x", "Rd,s,l")}, kN, lipX.VEd(), lipX.VRds()},
        {Plain(1235) + kY, &boltY, {TForm::Plain, vyEd, vyRds}, kN, boltY.VEd(), boltY.VRds()},
        {Plain(1235) + kX, &boltX, {TForm::Plain, vxEd, vxRds}, kN, boltX.VEd(), boltX.VRds()},
        {Plain(1237) + kY, &armY, {TForm::Plain, vyEd, vyRds}, kN, armY.VEd(), armY.VRds()},
        {Plain(1237) + kX, &armX, {TForm::Plain, vxEd, vxRds}, kN, armX.VEd(), armX.VRds()},
    };
}

// ---- US method -------------------------------------------------------------------------------

// The two US units differ only in units, in the catalogue data of their mode and in the load
// symbol of the edge lines, which carries the Omega marker in imperial units only.
class TShortChecksUS : private TShortChecks {
  public:
    TShortChecksUS(const TReportContext& context, const TInteraktionUS& g)
        : TShortChecks(context),
          g_(g),
          imperial_(context.ProductMode() == pmUSA_imperial),
          force_(imperial_ ? "lbs" : "kN"),
          o_{context.OmegaN(), context.OmegaVx(), context.OmegaVy(), context.OmegaV()} {}
    void Build();

  private:
    void AnchorGroup(const TAnchorLoadUS& a);
    void LoadPointGroup(const TDesignLoadUS& d);
    std::vector<TCheckLine> LoadPointLines(const TDesignLoadUS& d) const;
    void AddLipLines(const TDesignLoadUS& d, std::vector<TCheckLine>& lines) const;

    const TInteraktionUS& g_;
    const bool imperial_;
    const std::string force_;
    const TOmegas o_;
};

void TShortChecksUS::Build() {
    Start();
    if (const auto* a = dynamic_cast<const TAnchorLoadUS*>(g_.AnchorLoad)) AnchorGroup(*a);
    if (const auto* d = dynamic_cast<const TDesignLoadUS*>(g_.DesignLoad)) LoadPointGroup(*d);
    Finish();
}

void TShortChecksUS::AnchorGroup(const TAnchorLoadUS& a) {
    const TInteraktionResultUS& r = g_.Record;
    c_.rows.AddKurzHeadline(g_.AnchorCaption, a.GetMaxAuslastung(rule_, c_.limit));
    // The anchor's checks as the results overview lists them, each pair's object as the record
    // chose it; the edges are named as the overview names them.
    TRowContextUS rows;
    rows.limit = c_.limit;
    rows.rules = rule_;
    rows.imperial = imperial_;
    for (const TAnchorRowUS& row : AnchorRowsUS(a, r, rows)) {
        if (!row.check || !IsShown(row.shownWhen, a)) continue;
        AddLine({Plain(row.textId) + row.textSuffix, row.check, ShortLineUS(row, o_, imperial_), force_,
                 row.acting, row.resistance});
    }
    interaction_.AddKurzConcreteInteraction(r.NachweisFormatBeton, r.betaNAnchorBeton, r.betaVAnchorBeton,
                                            r.alphaAnchorBeton, r.ValueAnchorBeton);
    interaction_.AddKurzInteraktionExp3(1378, r.betaNAnchorStahl, r.betaVyAnchorStahl, r.betaVxAnchorStahl,
                                        r.alphaAnchorStahl, r.ValueAnchorStahl);
    interaction_.AddKurzInteraktionExp3(1669, r.betaNAnchorConnectionStahl, r.betaVyAnchorConnectionStahl,
                                        r.betaVxAnchorConnectionStahl, r.alphaAnchorConnectionStahl,
                                        r.ValueAnchorConnectionStahl);
}

void TShortChecksUS::LoadPointGroup(const TDesignLoadUS& d) {
    const TInteraktionResultUS& r = g_.Record;
    c_.rows.AddKurzHeadline(g_.LoadCaption, d.GetMaxAuslastung(true));
    AddLines(LoadPointLines(d));
    interaction_.AddKurzInteraktionExp(1376, r.betaNLoadRail, r.betaVyLoadRail, r.alphaLoadRail,
                                       r.ValueLoadRail);
    interaction_.AddKurzInteraktionExp(1377, r.betaNLoadScrew, r.betaVyLoadScrew, r.alphaLoadScrew,
                                       r.ValueLoadScrew);
}

std::vector<TCheckLine> TShortChecksUS::LoadPointLines(const TDesignLoadUS& d) const {
    const std::string nua = "N" + Sub("ua" + o_.n);
    const std::string vyua = "V" + SupSub("y", "ua" + o_.vy), vxua = "V" + SupSub("x", "ua" + o_.vx);
    const std::string vyss = Phi("V") + SupSub("y", "ss"), vxss = Phi("V") + SupSub("x", "ss");
    const auto& lip = d.ZugProfilschenkel();
    const auto& bolt = d.ZugSchraube();
    const auto& bending = d.ZugBiegungSchiene();
    const auto &boltY = d.QuerySchraube(), &boltX = d.QuerxSchraube();
    const auto &armY = d.QuerYMitHebelarm(), &armX = d.QuerxMitHebelarm();
    std::vector<TCheckLine> lines = {
        {Plain(1226), &lip, {TForm::N, nua, Phi("N") + Sub("sl")}, force_, lip.Nua(), lip.Nsl_phi()},
        {Plain(1227), &bolt, {TForm::Plain, nua, Phi("N") + Sub("ss")}, force_, bolt.Nua(), bolt.Nss_phi()},
        {Plain(1228),
         &bending,
         {TForm::Plain, "M" + Sub("mua" + o_.n), Phi("M") + Sub("s,flex")},
         imperial_ ? "lb-in" : "Nm",
         bending.MMUa(),
         bending.Msflex_phi()},
        {Plain(1235) + kY, &boltY, {TForm::Plain, vyua, vyss}, force_, boltY.Vua(), boltY.Vss_phi()},
        {Plain(1235) + kX, &boltX, {TForm::Plain, vxua, vxss}, force_, boltX.Vua(), boltX.Vss_phi()},
        {Plain(1237) + kY, &armY, {TForm::Plain, vyua, vyss}, force_, armY.VUa(), armY.Vss_phi()},
        {Plain(1237) + kX, &armX, {TForm::Plain, vxua, vxss}, force_, armX.VUa(), armX.Vss_phi()},
    };
    AddLipLines(d, lines);
    return lines;
}

// Both directions of the lip, as the results overview and the long report show them: the one
// along the channel can be the check that fails. The record names the lip pair.
void TShortChecksUS::AddLipLines(const TDesignLoadUS& d, std::vector<TCheckLine>& lines) const {
    const TInteraktionResultUS& r = g_.Record;
    if (r.NachweisLoadRail != tna1 && r.NachweisLoadRail != tna2) return;
    const bool first = r.NachweisLoadRail == tna1;
    const TQuerAufbiegungSchieneUS& lipY = first ? d.QuerYProfilschenkel1() : d.QuerYProfilschenkel2();
    const TQuerAufbiegungSchieneUS& lipX = first ? d.QuerXProfilschenkel1() : d.QuerXProfilschenkel2();
    lines.push_back({Plain(1236) + kY,
                     &lipY,
                     {TForm::Plain, "V" + SupSub("y", "ua" + o_.vy), Phi("V") + Sub("sl")},
                     force_,
                     lipY.Vua(),
                     lipY.Vsl_phi()});
    lines.push_back({Plain(1236) + kX,
                     &lipX,
                     {TForm::Plain, "V" + SupSub("x", "ua" + o_.vx), Phi("V") + SupSub("x", "sl")},
                     force_,
                     lipX.Vua(),
                     lipX.Vsl_phi()});
}

}  // namespace

void TdataModulReport::FillNachweiseKurz() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope: {
            const TInteraktionEU g = GetInteraktionEU();
            const TReportContext context = Context();
            TShortChecksEU(context, g).Build();
            break;
        }
        case pmUSA_imperial:
        case pmUSA_metric: {
            const TInteraktionUS g = GetInteraktionUS();
            const TReportContext context = Context();
            TShortChecksUS(context, g).Build();
            break;
        }
        default:
            break;
    }
}
