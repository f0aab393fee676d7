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
#include "ReportLongTexts.h"
#include "ReportSectionText.h"
#include "ReportShortRows.h"
#include "ResultRowsUS.h"
#include "TextIds.h"

using sections::Plain;
using sections::Rich;
using sections::RText;
using sections::Sub;
using sections::Sup;
using sections::SupSub;

namespace {

constexpr int kTextDecisiveProof = 1439;

// Resistance form of a line: plain, or checked against the channel's dynamic-load value in
// tension (N) or shear (V).
enum class TForm { Plain, N, V };

// How the short table writes a check of the results overview: its resistance form and its acting
// and resistance symbols, the overview's.
struct TShortLine {
    TForm form;
    std::string acting;
    std::string resistance;
};

TForm AnchorFormEU(TNachweistyp kind) {
    switch (kind) {
        case nwZugAnker:
        case nwZugAnkerSchiene:
            return TForm::N;
        case nwQuerAnker:  // the anchor-channel connection in shear
            return TForm::V;
        default:
            return TForm::Plain;
    }
}

TForm PointFormEU(TNachweistyp kind) {
    return kind == nwZugProfilschenkel ? TForm::N : kind == nwQuerAufbiegungSchiene ? TForm::V : TForm::Plain;
}

TForm AnchorFormUS(TNachweistyp kind) {
    return kind == nwZugAnker || kind == nwZugAnkerSchiene ? TForm::N
           : kind == nwQuerAnker                           ? TForm::V
                                                           : TForm::Plain;
}

// The rows' seismic decoration: the load position's shares above 20 % under the position's
// seismic option.
TRowContextUS RowContextUS(const TReportContext& c, TBemessungsvorschrift rule, bool imperial) {
    TRowContextUS rows;
    rows.limit = c.limit;
    rows.rules = rule;
    rows.imperial = imperial;
    rows.seismic = c.position.Loads().SeismicType();
    rows.seismicN = c.seismic.n;
    rows.seismicVx = c.seismic.vx;
    rows.seismicVy = c.seismic.vy;
    return rows;
}

// One line of the table: a check with its resistance form, symbols, unit and numbers.
struct TCheckLine {
    std::string title;
    const TNachweis* check;
    TShortLine line;
    std::string unit;
    double action;
    double resistance;
    bool alongChannel = false;  // a load point's lip check along the channel, which the bolt makes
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
    // A load along the channel that only a bolt carries, and no bolt chosen: the line says so
    // instead of being left out.
    if (!check.NachweisGefuehrt() && l.alongChannel && !c_.HasBolt() && l.action > 0) {
        c_.rows.AddKurzUnverified(l.title, RText(sections::kTextNoBoltChosen));
        return;
    }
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
    const std::string fire = c_.FireSuffix();
    for (const TAnchorRowEU& row : AnchorRowsEU(a)) {
        if (!IsShown(row.shownWhen, a)) continue;
        const TShortLine line{AnchorFormEU(row.kind), Rich(row.actingSymbol),
                              Rich(formula::WithSubscriptSuffix(row.resistanceSymbol, fire))};
        AddLine({Plain(row.textId) + row.textSuffix, row.check, line, "kN", row.acting, row.resistance});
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
    // All three parts, as the long printout and the results overview work the value out.
    interaction_.AddKurzInteraktionExp3(1376, r.betaNLoadRail, r.betaVyLoadRail, r.betaVxLoadRail,
                                        r.alphaLoadRail, r.ValueLoadRail);
    interaction_.AddKurzInteraktionExp3(1377, r.betaNLoadScrew, r.betaVyLoadScrew, r.betaVxLoadScrew,
                                        r.alphaLoadScrew, r.ValueLoadScrew);
}

std::vector<TCheckLine> TShortChecksEU::LoadPointLines(const TDesignLoadEU& d) const {
    // The load point's checks as the results overview lists them.
    const std::string fire = c_.FireSuffix();
    std::vector<TCheckLine> lines;
    for (const TPointRowEU& row : PointRowsEU(d)) {
        const TShortLine line{PointFormEU(row.kind), Rich(row.actingSymbol),
                              Rich(formula::WithSubscriptSuffix(row.resistanceSymbol, fire))};
        lines.push_back({Plain(row.textId) + row.textSuffix, row.check, line, row.unit, row.acting,
                         row.resistance, row.alongChannel});
    }
    return lines;
}

// ---- US method -------------------------------------------------------------------------------

// The two US units differ only in units and in the catalogue data of their mode.
class TShortChecksUS : private TShortChecks {
  public:
    TShortChecksUS(const TReportContext& context, const TInteraktionUS& g)
        : TShortChecks(context),
          g_(g),
          imperial_(context.ProductMode() == pmUSA_imperial),
          force_(imperial_ ? "lbs" : "kN"),
          rows_(RowContextUS(context, rule_, imperial_)) {}
    void Build();

  private:
    void AnchorGroup(const TAnchorLoadUS& a);
    void LoadPointGroup(const TDesignLoadUS& d);
    std::vector<TCheckLine> LoadPointLines(const TDesignLoadUS& d) const;

    const TInteraktionUS& g_;
    const bool imperial_;
    const std::string force_;
    const TRowContextUS rows_;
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
    for (const TAnchorRowUS& row : AnchorRowsUS(a, r, rows_)) {
        if (!row.check || !IsShown(row.shownWhen, a)) continue;
        const TShortLine line{AnchorFormUS(row.kind), Rich(ActingSymbolUS(row, rows_)),
                              Rich(row.resistanceSymbol)};
        AddLine({Plain(row.textId) + row.textSuffix, row.check, line, force_, row.acting, row.resistance});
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
    // All three parts, as the long printout and the results overview work the value out.
    interaction_.AddKurzInteraktionExp3(1376, r.betaNLoadRail, r.betaVyLoadRail, r.betaVxLoadRail,
                                        r.alphaLoadRail, r.ValueLoadRail);
    interaction_.AddKurzInteraktionExp3(1377, r.betaNLoadScrew, r.betaVyLoadScrew, r.betaVxLoadScrew,
                                        r.alphaLoadScrew, r.ValueLoadScrew);
}

std::vector<TCheckLine> TShortChecksUS::LoadPointLines(const TDesignLoadUS& d) const {
    // The load point's checks as the results overview lists them, the lip pair as the record chose
    // it: the one along the channel can be the check that fails.
    std::vector<TCheckLine> lines;
    for (const TPointRowUS& row : PointRowsUS(d, g_.Record)) {
        const TShortLine line{PointFormEU(row.kind), Rich(ActingSymbolUS(row, rows_)),
                              Rich(row.resistanceSymbol)};
        const std::string unit = row.moment ? (imperial_ ? "lb-in" : "Nm") : force_;
        lines.push_back({Plain(row.textId) + row.textSuffix, row.check, line, unit, row.acting,
                         row.resistance, row.alongChannel});
    }
    return lines;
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
