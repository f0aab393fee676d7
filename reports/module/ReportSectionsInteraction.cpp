// The interaction rows the long chapters and the short table share.

#include <cmath>
#include <type_traits>

#include "AnchorLoads.h"
#include "CommonTypeDefs.h"
#include "InteractionRows.h"
#include "PraxorParameter.h"
#include "ReportInteractionRows.h"
#include "ReportLongTexts.h"
#include "ReportSectionText.h"
#include "Results.h"

using sections::A;
using sections::Args;
using sections::Fmt;
using sections::Plain;
using sections::RText;
using sections::Sub;
using sections::Sup;

namespace {

// Prints the interaction checks of a report, as long formula rows with the numbers put in and as
// short one-line rows. The utilisations arrive already worked out and in percent; nothing here
// computes them, the rows only show how they come about and hand them on for the verdict. For the
// long rows, a lookup first finds the record with the largest value for each kind of check, and
// that record's betas, exponent and label then go to the formula method that fits. Long rows
// divide the percentages by 100, short rows keep them. In both, the format string and the argument
// list are built side by side and must stay in the same order.
constexpr int kTextNa = 1336;
constexpr int kTextFor = 1431;
// "%s not included: no bolt chosen", the symbol of the share along the channel in it
constexpr int kTextLongitudinalShareLeftOut = 29003700;

// "Zero" of the interaction rules: |value| <= 1e-12.
bool Zero(double value) { return std::fabs(value) <= 1e-12; }

// β with its index lowered, for parts that have no direction.
std::string Beta(std::string_view index) { return "\u03B2" + Sub(index); }
// β with a direction raised and the index V lowered: β^y_V.
std::string BetaV(std::string_view direction) { return "\u03B2" + Sup(direction) + Sub("V"); }

}  // namespace

// ---- long interaction rows -------------------------------------------------------------------

void TInteractionRows::AddInteraktionTitle(const std::string& Text, const std::string& Suffix) {
    // A title without an OK mark: the interaction's verdict is the formula line's comparison.
    c_.rows.AddNachweisText(Text, Suffix, true, nullptr);
}

// The -1 stands where other rows pass their utilisation, so this row carries no value to compare.
// The overall result is left as it was.
void TInteractionRows::AddInteraktionNa() { c_.rows.AddNachweisFormel(RText(kTextNa), "", {}, -1); }

void TInteractionRows::AddInteraktionFormelExp(const std::string& Text, const std::string& Suffix,
                                               double betaN, double betaV, double alpha, double eta) {
    // The title goes out before the test for zero, so that the "not applicable" row also stands
    // under a heading.
    AddInteraktionTitle(Text, Suffix);
    // With one part at zero there is nothing to combine. The method leaves before the limit check,
    // so eta has no effect on the verdict in this case.
    if (Zero(betaN) || Zero(betaV)) {
        AddInteraktionNa();
        return;
    }
    // Seven placeholders: two exponents of the symbols, then value and exponent for each part,
    // then the sum. The argument list below repeats alpha four times for that reason.
    const std::string fmt = "= \u03B2" + Sub("N") + Sup("%.1f") + " + " + "\u03B2" + Sub("V") + Sup("%.1f") +
                            " = " + "%.2f" + Sup("%.1f") + " + " + "%.2f" + Sup("%.1f") + " = %.2f";
    c_.rows.AddNachweisFormel("\u03B7", fmt,
                              {alpha, alpha, betaN / 100, alpha, betaV / 100, alpha, eta / 100}, eta);
    // The limit check takes the percentage, not the value divided by 100 that is printed.
    c_.FailBeyondLimit(eta);
}

void TInteractionRows::AddInteraktionFormelExp3(const std::string& Text, const std::string& Suffix,
                                                double betaN, double betaVy, double betaVx, double alpha,
                                                double eta) {
    AddInteraktionTitle(Text, Suffix);
    // Each comparison counts as 0 or 1, so this asks whether fewer than two parts act. A single
    // part is no interaction and gets the "not applicable" row.
    if (!Zero(betaN) + !Zero(betaVy) + !Zero(betaVx) < 2) {
        AddInteraktionNa();
        return;
    }
    const bool withY = betaVy > 0;
    const bool withX = betaVx > 0;
    // The tension term is printed in every case that gets this far, even at zero: with only the
    // two shear parts acting, the row still starts with β_N and shows 0.00 for it.
    std::string fmt = "= \u03B2" + Sub("N") + Sup("%.1f");
    // The arguments grow in step with the format: first one exponent per symbol, then value and
    // exponent per part, then the sum. For the example with N and y this gives 2, 2, 0.50, 2,
    // 0.40, 2, 0.41.
    Args args{alpha};
    if (withY) {
        fmt += " + " + BetaV("y") + Sup("%.1f");
        args.emplace_back(alpha);
    }
    if (withX) {
        fmt += " + " + BetaV("x") + Sup("%.1f");
        args.emplace_back(alpha);
    }
    // The second half repeats the terms as numbers. It has to test the same two flags in the same
    // order as the first half, or placeholders and arguments would no longer match.
    fmt += " = %.2f" + Sup("%.1f");
    args.insert(args.end(), {betaN / 100, alpha});
    if (withY) {
        fmt += " + %.2f" + Sup("%.1f");
        args.insert(args.end(), {betaVy / 100, alpha});
    }
    if (withX) {
        fmt += " + %.2f" + Sup("%.1f");
        args.insert(args.end(), {betaVx / 100, alpha});
    }
    fmt += " = %.2f";
    args.emplace_back(eta / 100);
    c_.rows.AddNachweisFormel("\u03B7", fmt, args, eta);
    c_.FailBeyondLimit(eta);
}

// Long row for the linear rule, the sum of both parts over 1.2. With betaN 60, betaV 48 and eta 90
// it shows (0.60 + 0.48) / 1.2 = 0.90.
void TInteractionRows::AddInteraktionFormel12(const std::string& Text, const std::string& Suffix,
                                              double betaN, double betaV, double eta) {
    AddInteraktionTitle(Text, Suffix);
    if (Zero(betaN) || Zero(betaV)) {
        AddInteraktionNa();
        return;
    }
    const std::string fmt = "= (\u03B2" + Sub("N") + " + " + "\u03B2" + Sub("V") + ") / %.1f" + " = " +
                            "(%.2f + %.2f) / %.1f" + " = %.2f";
    c_.rows.AddNachweisFormel("\u03B7", fmt, {1.2, betaN / 100, betaV / 100, 1.2, eta / 100}, eta);
    c_.FailBeyondLimit(eta);
}

// Long row for the case without interaction: no sum, but two separate comparisons in one line.
// With betaN 90 and betaV 15 it shows β_N = 0.90 ≤ 1 and β_V = 0.15 ≤ 0.20. With equal betas the
// shear part comes first, because the test for tension is a strict one.
void TInteractionRows::AddInteraktionFormel02(const std::string& Text, const std::string& Suffix,
                                              double betaN, double betaV) {
    AddInteraktionTitle(Text, Suffix);
    if (Zero(betaN) || Zero(betaV)) {
        AddInteraktionNa();
        return;
    }
    // The larger beta is checked against 1, the smaller one against 0.20, the bound below which
    // no interaction has to be shown. Both comparisons print the sign that holds.
    const bool nFirst = betaN > betaV;
    const double larger = nFirst ? betaN : betaV;
    const double smaller = nFirst ? betaV : betaN;
    const std::string first = nFirst ? "N" : "V";
    const std::string second = nFirst ? "V" : "N";
    const bool largerWithin = c_.IsWithinLimit(larger);
    const bool smallerWithin = !ModelGreater(smaller, 20.0);
    // The signs and the bound 0.20 are fixed text inside the format, so there are only three
    // arguments: the larger beta, the joining word and the smaller beta.
    const std::string fmt =
        "\u03B2" + Sub(first) + (largerWithin ? " = %.2f \u2264 1, %s \u03B2" : " = %.2f > 1, %s \u03B2") +
        Sub(second) + (smallerWithin ? " = %.2f \u2264 " : " = %.2f > ") + FormatFixed(0.2, 2);
    c_.rows.AddNachweisFormel("\u03B7", fmt, {larger / 100, A(RText(kTextFor)), smaller / 100}, -1);
    // The row itself is passed -1, so a larger beta beyond the limit has to fail the result here.
    // A smaller beta above 20 only turns its sign and does not touch the verdict.
    if (!largerWithin) c_.rows.FailOverallResult();
}

// Chooses the long row for the concrete check from the format stored in the record. Alpha is used
// only by nfFormel46, and eta is not used by nfOhneInteraktion. For nfFormel44 nothing is printed,
// not even a title.
void TInteractionRows::AddConcreteFormel(TNachweisFormat format, const std::string& Text,
                                         const std::string& Suffix, double betaN, double betaV, double alpha,
                                         double eta) {
    switch (format) {
        case nfFormel45:
            AddInteraktionFormel12(Text, Suffix, betaN, betaV, eta);
            break;
        case nfFormel46:
            AddInteraktionFormelExp(Text, Suffix, betaN, betaV, alpha, eta);
            break;
        case nfOhneInteraktion:
            AddInteraktionFormel02(Text, Suffix, betaN, betaV);
            break;
        case nfFormel44:
            break;
    }
}

// ---- the share along the channel without a bolt ----------------------------------------------

bool LongitudinalShareLeftOut(const TReportContext& c, const TDesignLoadEU& d) {
    // True only if both hold: the check for the load along the channel was not run, and there is a
    // load VEd that no bolt carries.
    const TQuerAufbiegungSchieneEU& along = d.QuerXProfilschenkel();
    return !along.NachweisGefuehrt() && c.NoBoltCarries(along.VEd());
}

// The US method keeps two records for this check. The one the rail interaction names is asked, so
// the answer fits the interaction value that is printed.
bool LongitudinalShareLeftOut(const TReportContext& c, const TDesignLoadUS& d) {
    const TQuerAufbiegungSchieneUS& along =
        d.GetInteraktion(true).NachweisLoadRail == tna1 ? d.QuerXProfilschenkel1() : d.QuerXProfilschenkel2();
    return !along.NachweisGefuehrt() && c.NoBoltCarries(along.Vua());
}

// ---- the interactions where largest ----------------------------------------------------------

namespace {

// Collects the interaction records of all anchors under one rule and one limit, then looks up the
// place of each kind of check separately. Concrete and steel may therefore come from different
// anchors, which is why each result has a label of its own.
template <class Anchor>
auto AnchorInteractionsOf(const TReportContext& c, const Anchor& own) {
    const TBemessungsvorschrift rule = c.position.ReinforcementShear().Bemessungsvorschrift();
    const auto records = decisive::InteractionRecords(
        c.governing->Ankerlasten(), own, [&](const Anchor& a) { return a.GetInteraktion(rule, c.limit); });
    using TRecord = decltype(records.own);
    constexpr int caption = sections::kTextAnchorCaption;
    TAnchorInteractionsAt<TRecord> at{
        .concrete = decisive::InteractionRecordAt(records, caption, decisive::ConcreteValue<TRecord>),
        .steel = decisive::InteractionRecordAt(records, caption, decisive::AnchorSteelValue<TRecord>)};
    // Only the US records have a connection value. For the EU type this branch is not compiled,
    // and the member stays unset.
    if constexpr (std::is_same_v<Anchor, TAnchorLoadUS>)
        at.connection = decisive::InteractionRecordAt(records, caption, decisive::ConnectionValue<TRecord>);
    return at;
}

// All three parts of a load point's record, as the results overview works the value out.
template <class Point>
auto LoadPointInteractionsOf(const TReportContext& c, const Point& own) {
    const TDesignLoadList& points = c.governing->Bemessungslasten();
    const auto records =
        decisive::InteractionRecords(points, own, [](const Point& d) { return d.GetInteraktion(true); });
    using TRecord = decltype(records.own);
    constexpr int caption = sections::kTextLoadCaption;
    TLoadPointInteractionsAt<TRecord> at{
        .rail = decisive::InteractionRecordAt(records, caption, decisive::RailValue<TRecord>),
        .bolt = decisive::InteractionRecordAt(records, caption, decisive::BoltValue<TRecord>)};
    // without a bolt the load along the channel is in no lip check, so not in this sum either
    const Point& railAt = at.rail.elsewhere ? *dynamic_cast<const Point*>(points.Items(at.rail.index)) : own;
    // Judged at the load point that supplied the rail record, not at the caller's own, so that the
    // note fits the row above it. The index is read only when the record was found elsewhere.
    at.longitudinalShareLeftOut = LongitudinalShareLeftOut(c, railAt);
    return at;
}

}  // namespace

// These overloads are the way in for other sources: the templates above are local to this file,
// and the type of the anchor or load point picks the method, EU or US.
TAnchorInteractionsAt<TInteraktionResultEU> AnchorInteractionsAt(const TReportContext& c,
                                                                 const TAnchorLoadEU& own) {
    return AnchorInteractionsOf(c, own);
}
TAnchorInteractionsAt<TInteraktionResultUS> AnchorInteractionsAt(const TReportContext& c,
                                                                 const TAnchorLoadUS& own) {
    return AnchorInteractionsOf(c, own);
}
TLoadPointInteractionsAt<TInteraktionResultEU> LoadPointInteractionsAt(const TReportContext& c,
                                                                       const TDesignLoadEU& own) {
    return LoadPointInteractionsOf(c, own);
}
TLoadPointInteractionsAt<TInteraktionResultUS> LoadPointInteractionsAt(const TReportContext& c,
                                                                       const TDesignLoadUS& own) {
    return LoadPointInteractionsOf(c, own);
}

// Prints concrete, then steel, then for the US the connection. The steel title differs between the
// two methods, so its text id comes from the caller.
template <class Anchor>
void TInteractionRows::AddAnchorInteractionFormulasOf(const Anchor& own, int steelTextId) {
    const auto at = AnchorInteractionsAt(c_, own);
    const auto& rc = at.concrete.record;
    AddConcreteFormel(rc.NachweisFormatBeton, Plain(1087), at.concrete.label, rc.betaNAnchorBeton,
                      rc.betaVAnchorBeton, rc.alphaAnchorBeton, rc.ValueAnchorBeton);
    const auto& rs = at.steel.record;
    AddInteraktionFormelExp3(Plain(steelTextId), at.steel.label, rs.betaNAnchorStahl, rs.betaVyAnchorStahl,
                             rs.betaVxAnchorStahl, rs.alphaAnchorStahl, rs.ValueAnchorStahl);
    if constexpr (std::is_same_v<Anchor, TAnchorLoadUS>) {
        // Read without a test, because the lookup fills the connection for every US anchor.
        const auto& rn = at.connection->record;
        AddInteraktionFormelExp3(Plain(1681), at.connection->label, rn.betaNAnchorConnectionStahl,
                                 rn.betaVyAnchorConnectionStahl, rn.betaVxAnchorConnectionStahl,
                                 rn.alphaAnchorConnectionStahl, rn.ValueAnchorConnectionStahl);
    }
}

void TInteractionRows::AddAnchorInteractionFormulas(const TAnchorLoadEU& own) {
    AddAnchorInteractionFormulasOf(own, 1352);
}
void TInteractionRows::AddAnchorInteractionFormulas(const TAnchorLoadUS& own) {
    AddAnchorInteractionFormulasOf(own, 1725);
}

// Prints the rail row and then the bolt row, each with the values of the load point its own lookup
// found.
template <class Point>
void TInteractionRows::AddLoadPointInteractionFormulasOf(const Point& own) {
    const auto at = LoadPointInteractionsAt(c_, own);
    const auto& rr = at.rail.record;
    AddInteraktionFormelExp3(Plain(1092), at.rail.label, rr.betaNLoadRail, rr.betaVyLoadRail,
                             rr.betaVxLoadRail, rr.alphaLoadRail, rr.ValueLoadRail);
    // The note must directly follow the rail row, since it explains why the x share is absent from
    // that sum.
    if (at.longitudinalShareLeftOut) AddLongitudinalShareNote();
    // Without a bolt there is no bolt row at all, rather than one marked "not applicable".
    if (!c_.HasBolt()) return;
    const auto& rb = at.bolt.record;
    AddInteraktionFormelExp3(Plain(1209), at.bolt.label, rb.betaNLoadScrew, rb.betaVyLoadScrew,
                             rb.betaVxLoadScrew, rb.alphaLoadScrew, rb.ValueLoadScrew);
}

void TInteractionRows::AddLoadPointInteractionFormulas(const TDesignLoadEU& own) {
    AddLoadPointInteractionFormulasOf(own);
}
void TInteractionRows::AddLoadPointInteractionFormulas(const TDesignLoadUS& own) {
    AddLoadPointInteractionFormulasOf(own);
}

// Puts the symbol β^x_V into the translated sentence.
std::string TInteractionRows::LongitudinalShareNote() const {
    return Fmt(RText(kTextLongitudinalShareLeftOut), {A(BetaV("x"))});
}

// A row without a symbol on the left and without a value, so it cannot affect the result.
void TInteractionRows::AddLongitudinalShareNote() {
    c_.rows.AddNachweisFormel("", "%s", {A(LongitudinalShareNote())}, -1);
}

// ---- short interaction lines -----------------------------------------------------------------

void TInteractionRows::AddKurzInteraktionExp3(int TextId, double betaN, double betaVy, double betaVx,
                                              double alpha, double eta, const std::string& Suffix,
                                              const std::string& Note) {
    // At zero utilisation the short table gets no line and the limit is not checked. The long rows
    // differ here: they print "not applicable".
    if (Zero(eta)) return;
    const bool n = !Zero(betaN), y = !Zero(betaVy), x = !Zero(betaVx);
    const std::string caption = Plain(TextId) + Suffix;
    // The note takes a line of its own under the formula: the formula's box holds one line.
    const auto line = [&](const std::string& fmt, const Args& args, double value) {
        c_.rows.AddKurzZeile(caption, fmt, args, value);
        if (!Note.empty()) c_.rows.AddKurzUnverified("", Note);
    };
    // If a single part acts, its beta is shown as it is, without an exponent. A betaVy of 40 alone
    // reads "β^y_V = 40.00 %".
    if (y && !n && !x) {
        line(BetaV("y") + " = %.2f %%", {betaVy}, betaVy);
    } else if (x && !n && !y) {
        line(BetaV("x") + " = %.2f %%", {betaVx}, betaVx);
    } else if (n && !y && !x) {
        line(Beta("N") + " = %.2f %%", {betaN}, betaN);
    } else {
        // The parts that act, as the long printout and the results overview sum them.
        std::string terms;
        // One alpha is added per acting part, so the list always has as many exponents as the
        // format has terms. Eta must come last, after the final term. With 50, 40, 0, alpha 2 and
        // eta 41 the list is 2, 2, 41.
        Args args;
        const auto add = [&](bool acts, const std::string& symbol) {
            if (!acts) return;
            terms += (terms.empty() ? "" : " + ") + symbol + Sup("%.1f");
            args.push_back(alpha);
        };
        add(n, Beta("N"));
        add(y, BetaV("y"));
        add(x, BetaV("x"));
        args.push_back(eta);
        line(terms + " = %.2f %%", args, eta);
    }
    // The verdict uses eta in every branch, also where the line shows a single beta.
    c_.FailBeyondLimit(eta);
}

// Short line of the linear rule. With one part at zero the other is shown undivided: betaN 60
// alone reads "β_N = 60.00 %", not 60 / 1.2. With both acting, only the symbols and the result are
// printed, not the two betas.
void TInteractionRows::AddKurzInteraktion12(int TextId, double betaN, double betaV, double eta,
                                            const std::string& Suffix) {
    if (Zero(eta)) return;
    const std::string caption = Plain(TextId) + Suffix;
    if (Zero(betaN)) {
        c_.rows.AddKurzZeile(caption, Beta("V") + " = %.2f %%", {betaV}, betaV);
    } else if (Zero(betaV)) {
        c_.rows.AddKurzZeile(caption, Beta("N") + " = %.2f %%", {betaN}, betaN);
    } else {
        c_.rows.AddKurzZeile(caption, "(" + Beta("N") + " + " + Beta("V") + ") / %.1f = %.2f %%", {1.2, eta},
                             eta);
    }
    c_.FailBeyondLimit(eta);
}

// Short counterpart of the two-part exponent row. With 60, 50, alpha 1.5 and eta 81.83 the line
// gives the symbols with their exponents and "= 81.83 %".
void TInteractionRows::AddKurzInteraktionExp(int TextId, double betaN, double betaV, double alpha, double eta,
                                             const std::string& Suffix) {
    if (Zero(eta)) return;
    const std::string caption = Plain(TextId) + Suffix;
    if (Zero(betaN)) {
        c_.rows.AddKurzZeile(caption, Beta("V") + " = %.2f %%", {betaV}, betaV);
    } else if (Zero(betaV)) {
        c_.rows.AddKurzZeile(caption, Beta("N") + " = %.2f %%", {betaN}, betaN);
    } else {
        c_.rows.AddKurzZeile(caption,
                             Beta("N") + Sup("%.1f") + " + " + Beta("V") + Sup("%.1f") + " = %.2f %%",
                             {alpha, alpha, eta}, eta);
    }
    c_.FailBeyondLimit(eta);
}

void TInteractionRows::AddKurzInteraktion02(int TextId, double betaN, double betaV,
                                            const std::string& Suffix) {
    // The line shows exactly when the results overview shows its row without interaction.
    if (!AnchorConcreteInteraction(betaN, betaV, 0, 0, nfOhneInteraktion)) return;
    // Same order as in the long row: the larger beta first, shear first when both are equal.
    const bool nFirst = betaN > betaV;
    const double larger = nFirst ? betaN : betaV;
    const double smaller = nFirst ? betaV : betaN;
    c_.rows.AddKurzZeile(
        Plain(TextId) + Suffix,
        Beta(nFirst ? "N" : "V") + " = %.2f %%, %s " + Beta(nFirst ? "V" : "N") + " = %.2f %%",
        {larger, A(RText(kTextFor)), smaller}, larger);
    // Only the larger beta decides. The smaller one is shown without its bound of 20 %.
    c_.FailBeyondLimit(larger);
}

// Short counterpart of AddConcreteFormel, with the same choice by format. All branches share one
// caption, and nfFormel44 again prints nothing.
void TInteractionRows::AddKurzConcreteInteraction(TNachweisFormat format, double betaN, double betaV,
                                                  double alpha, double eta, const std::string& Suffix) {
    constexpr int kTextConcrete = 1379;
    switch (format) {
        case nfFormel45:
            AddKurzInteraktion12(kTextConcrete, betaN, betaV, eta, Suffix);
            break;
        case nfFormel46:
            AddKurzInteraktionExp(kTextConcrete, betaN, betaV, alpha, eta, Suffix);
            break;
        case nfOhneInteraktion:
            AddKurzInteraktion02(kTextConcrete, betaN, betaV, Suffix);
            break;
        case nfFormel44:
            break;
    }
}
