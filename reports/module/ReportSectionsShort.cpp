// The short report's "Decisive proof" table: for the governing load position, the governing
// anchor's verifications, the governing load point's verifications and the fatigue check, each
// line comparing action and resistance. A check that another anchor or load point of the load
// position makes with a larger utilisation is printed with that one's numbers and named.

#include <optional>
#include <type_traits>
#include <vector>

#include "AnchorRowShown.h"
#include "CommonTypeDefs.h"
#include "EdgeOptimisation.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportBearingCheck.h"
#include "ReportDataModul.h"
#include "ReportDecisive.h"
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
    // The bearing pressure and the fatigue groups, then the table is published.
    void Finish();
    // Each of the rows of the governing anchor or load point `own` (`rowsOf` gives a load's rows:
    // the same rows in the same order for every load of its kind) with the numbers of the load of
    // `loads` where its check is largest among those at which the row is shown (`shown`), its
    // title naming that load when it is another one: each failure mode's largest value is on the
    // page. `line` adds a row with what follows its title.
    template <class Load, class List, class RowsOf, class Shown, class Line>
    void AddRowsWhereLargest(const List& loads, const Load& own, int captionId, RowsOf rowsOf, Shown shown,
                             Line line) const;
    // What follows an interaction line's title: the load it was found largest at, where that is
    // another one than the group's.
    template <class Record>
    static std::string Elsewhere(const decisive::TRecordAt<Record>& at) {
        return at.elsewhere ? at.label : std::string();
    }
    // The anchor's interactions (concrete, steel and, in the US method, the anchor-channel
    // connection) and the load point's (channel, bolt), each where it is largest among the
    // governing load position's anchors or load points, as the checks.
    template <class Anchor>
    void AddAnchorInteractions(const Anchor& a);
    template <class Point>
    void AddLoadPointInteractions(const Point& d);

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
    if (!check.NachweisGefuehrt() && l.alongChannel && c_.NoBoltCarries(l.action)) {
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

template <class Load, class List, class RowsOf, class Shown, class Line>
void TShortChecks::AddRowsWhereLargest(const List& loads, const Load& own, int captionId, RowsOf rowsOf,
                                       Shown shown, Line line) const {
    const int ownIndex = decisive::IndexOf(loads, &own);
    // every load's rows once: a long channel has many anchors and load points
    using TRows = decltype(rowsOf(own));
    std::vector<std::optional<TRows>> all(static_cast<size_t>(loads.Count()));
    for (int i = 0; i < loads.Count(); ++i)
        if (const auto* load = dynamic_cast<const Load*>(loads.Items(i)))
            all[static_cast<size_t>(i)] = rowsOf(*load);
    const TRows ownRows = ownIndex >= 0 ? *all[static_cast<size_t>(ownIndex)] : rowsOf(own);
    for (size_t k = 0; k < ownRows.size(); ++k) {
        const int at = decisive::LargestIndex(loads.Count(), ownIndex, [&](int i) -> std::optional<double> {
            const std::optional<TRows>& rows = all[static_cast<size_t>(i)];
            if (!rows || k >= rows->size()) return std::nullopt;
            const auto& row = (*rows)[k];
            if (!row.check || !row.check->NachweisGefuehrt() ||
                !shown(row, *dynamic_cast<const Load*>(loads.Items(i))))
                return std::nullopt;
            return row.check->Eta();
        });
        // Where no load carries the check out, the governing load's row says what it has to say.
        const TRows& rows = at < 0 ? ownRows : *all[static_cast<size_t>(at)];
        const Load& where = at < 0 ? own : *dynamic_cast<const Load*>(loads.Items(at));
        if (k >= rows.size() || !shown(rows[k], where)) continue;
        line(rows[k], at < 0 || at == ownIndex ? std::string() : decisive::LoadLabel(captionId, at));
    }
}

void TShortChecks::Finish() {
    TBearingPressureCheck(c_).AddShortGroup();
    TFatigueCheck(c_).AddShortGroup();
    c_.rows.PublishShortChecks();
}

template <class Anchor>
void TShortChecks::AddAnchorInteractions(const Anchor& a) {
    const auto at = AnchorInteractionsAt(c_, a);
    const auto& rc = at.concrete.record;
    interaction_.AddKurzConcreteInteraction(rc.NachweisFormatBeton, rc.betaNAnchorBeton, rc.betaVAnchorBeton,
                                            rc.alphaAnchorBeton, rc.ValueAnchorBeton, Elsewhere(at.concrete));
    const auto& rs = at.steel.record;
    interaction_.AddKurzInteraktionExp3(1378, rs.betaNAnchorStahl, rs.betaVyAnchorStahl, rs.betaVxAnchorStahl,
                                        rs.alphaAnchorStahl, rs.ValueAnchorStahl, Elsewhere(at.steel));
    if constexpr (std::is_same_v<Anchor, TAnchorLoadUS>) {
        const auto& rn = at.connection->record;
        interaction_.AddKurzInteraktionExp3(1669, rn.betaNAnchorConnectionStahl,
                                            rn.betaVyAnchorConnectionStahl, rn.betaVxAnchorConnectionStahl,
                                            rn.alphaAnchorConnectionStahl, rn.ValueAnchorConnectionStahl,
                                            Elsewhere(*at.connection));
    }
}

template <class Point>
void TShortChecks::AddLoadPointInteractions(const Point& d) {
    const auto at = LoadPointInteractionsAt(c_, d);
    const auto& rr = at.rail.record;
    interaction_.AddKurzInteraktionExp3(
        1376, rr.betaNLoadRail, rr.betaVyLoadRail, rr.betaVxLoadRail, rr.alphaLoadRail, rr.ValueLoadRail,
        Elsewhere(at.rail),
        at.longitudinalShareLeftOut ? interaction_.LongitudinalShareNote() : std::string());
    const auto& rb = at.bolt.record;
    interaction_.AddKurzInteraktionExp3(1377, rb.betaNLoadScrew, rb.betaVyLoadScrew, rb.betaVxLoadScrew,
                                        rb.alphaLoadScrew, rb.ValueLoadScrew, Elsewhere(at.bolt));
}

// ---- European method -------------------------------------------------------------------------

class TShortChecksEU : private TShortChecks {
  public:
    TShortChecksEU(const TReportContext& context, const TInteraktionEU& g) : TShortChecks(context), g_(g) {}
    void Build();

  private:
    void AnchorGroup(const TAnchorLoadEU& a);
    void LoadPointGroup(const TDesignLoadEU& d);

    const TInteraktionEU& g_;
};

void TShortChecksEU::Build() {
    Start();
    if (const auto* a = dynamic_cast<const TAnchorLoadEU*>(g_.AnchorLoad)) AnchorGroup(*a);
    if (const auto* d = dynamic_cast<const TDesignLoadEU*>(g_.DesignLoad)) LoadPointGroup(*d);
    Finish();
}

void TShortChecksEU::AnchorGroup(const TAnchorLoadEU& a) {
    c_.rows.AddKurzHeadline(g_.AnchorCaption, a.GetMaxAuslastung(rule_, c_.limit));
    // The anchor's checks as the results overview lists them, each where it is largest.
    const std::string fire = c_.FireSuffix();
    AddRowsWhereLargest(
        c_.governing->Ankerlasten(), a, sections::kTextAnchorCaption,
        [](const TAnchorLoadEU& anchor) { return AnchorRowsEU(anchor); },
        [](const TAnchorRowEU& row, const TAnchorLoadEU& anchor) { return IsShown(row.shownWhen, anchor); },
        [&](const TAnchorRowEU& row, const std::string& where) {
            const TShortLine line{AnchorFormEU(row.kind), Rich(row.actingSymbol),
                                  Rich(formula::WithSubscriptSuffix(row.resistanceSymbol, fire))};
            AddLine({Plain(row.textId) + row.textSuffix + where, row.check, line, "kN", row.acting,
                     row.resistance});
        });
    AddAnchorInteractions(a);
}

void TShortChecksEU::LoadPointGroup(const TDesignLoadEU& d) {
    c_.rows.AddKurzHeadline(g_.LoadCaption, d.GetMaxAuslastung(true));
    // The load point's checks as the results overview lists them, each where it is largest.
    const std::string fire = c_.FireSuffix();
    AddRowsWhereLargest(
        c_.governing->Bemessungslasten(), d, sections::kTextLoadCaption,
        [](const TDesignLoadEU& point) { return PointRowsEU(point); },
        [](const TPointRowEU&, const TDesignLoadEU&) { return true; },
        [&](const TPointRowEU& row, const std::string& where) {
            const TShortLine line{PointFormEU(row.kind), Rich(row.actingSymbol),
                                  Rich(formula::WithSubscriptSuffix(row.resistanceSymbol, fire))};
            AddLine({Plain(row.textId) + row.textSuffix + where, row.check, line, row.unit, row.acting,
                     row.resistance, row.alongChannel});
        });
    AddLoadPointInteractions(d);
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
    c_.rows.AddKurzHeadline(g_.AnchorCaption, a.GetMaxAuslastung(rule_, c_.limit));
    // The anchor's checks as the results overview lists them, each where it is largest, each
    // pair's object as that anchor's own interaction chose it; the edges are named as the
    // overview names them.
    AddRowsWhereLargest(
        c_.governing->Ankerlasten(), a, sections::kTextAnchorCaption,
        [this](const TAnchorLoadUS& anchor) {
            return AnchorRowsUS(anchor, anchor.GetInteraktion(rule_, c_.limit), rows_);
        },
        [](const TAnchorRowUS& row, const TAnchorLoadUS& anchor) {
            return row.check && IsShown(row.shownWhen, anchor);
        },
        [this](const TAnchorRowUS& row, const std::string& where) {
            const TShortLine line{AnchorFormUS(row.kind), Rich(ActingSymbolUS(row, rows_)),
                                  Rich(row.resistanceSymbol)};
            AddLine({Plain(row.textId) + row.textSuffix + where, row.check, line, force_, row.acting,
                     row.resistance});
        });
    AddAnchorInteractions(a);
}

void TShortChecksUS::LoadPointGroup(const TDesignLoadUS& d) {
    c_.rows.AddKurzHeadline(g_.LoadCaption, d.GetMaxAuslastung(true));
    // The load point's checks as the results overview lists them, each where it is largest, the
    // lip pair as that load point's own interaction chose it: the one along the channel can be
    // the check that fails.
    AddRowsWhereLargest(
        c_.governing->Bemessungslasten(), d, sections::kTextLoadCaption,
        [](const TDesignLoadUS& point) { return PointRowsUS(point, point.GetInteraktion(true)); },
        [](const TPointRowUS&, const TDesignLoadUS&) { return true; },
        [this](const TPointRowUS& row, const std::string& where) {
            const TShortLine line{PointFormEU(row.kind), Rich(ActingSymbolUS(row, rows_)),
                                  Rich(row.resistanceSymbol)};
            const std::string unit = row.moment ? (imperial_ ? "lb-in" : "Nm") : force_;
            AddLine({Plain(row.textId) + row.textSuffix + where, row.check, line, unit, row.acting,
                     row.resistance, row.alongChannel});
        });
    AddLoadPointInteractions(d);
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
