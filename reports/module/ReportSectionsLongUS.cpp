// The long verification printout of the US method: the governing anchor's and the governing load
// point's tension, shear and interaction chapters worked out row by row with the stored nominal and
// design strengths. One builder per chapter for both US units: the metric rows differ only in their
// number formats and units, and in the few blanks the table of metric differences keeps.

#include <cmath>
#include <functional>
#include <numbers>

#include "AnchorRowShown.h"
#include "CommonTypeDefs.h"
#include "EdgeOptimisation.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "ReportDataModul.h"
#include "ReportEdgeLoadNote.h"
#include "ReportInteractionRows.h"
#include "ReportLongChapter.h"
#include "ReportLongTexts.h"
#include "ReportReinforcementRows.h"
#include "ReportSectionText.h"
#include "TextIds.h"

using reinforcement_rows::kTextChannelEdgeFactor;
using reinforcement_rows::kTextCornerFactor;
using reinforcement_rows::kTextCover;
using reinforcement_rows::kTextHookFactor;
using reinforcement_rows::kTextLegInCone;
using reinforcement_rows::kTextLightweightFactor;
using reinforcement_rows::kTextLoadAngleFactor;
using reinforcement_rows::kTextNeighbourFactor;
using reinforcement_rows::kTextProfileHeight;
using reinforcement_rows::kTextStirrupsPerAnchor;
using reinforcement_rows::kTextStirrupWidth;
using reinforcement_rows::kTextThicknessFactor;
using reinforcement_rows::TReinforcementRows;
using sections::Args;
using sections::kTextLongitudinalMethod;
using sections::Plain;
using sections::RText;
using sections::Sub;
using sections::SubSup;
using sections::Sup;
using sections::SupSub;

namespace {

// A chapter's heading: its text, the code it follows in brackets, and the longitudinal method
// named there where the loads act along the channel.
std::string ChapterTitleUS(const TReportContext& c, int text, int code) {
    // The bracket opened here is closed only by the return, so the longitudinal method lands
    // inside it after a semicolon: "text (code)" without longitudinal loads, "text (code; method)"
    // with them. The three US chapters take their titles from here.
    std::string title = Plain(text) + " (" + Plain(code);
    if (c.HasLongitudinalLoads()) title += "; " + Plain(kTextLongitudinalMethod);
    return title + ")";
}

// What the tension and shear chapters of one US unit system form alike: the governing anchor and
// load point, the catalogue's factors, the units and the design strengths' tails.
class TChapterUS : public TLongChapter {
  public:
    // The dynamic_casts may each give null, and the class lives with that in different ways.
    // Without us_ the factors fall to 0, without bolt_ the bolt's factors do, and a_ and d_ reach
    // the chapter printer as flags telling whether there is an anchor or a load point to print.
    // Both the rail and the governing loads belong to others, so a chapter must not outlive the
    // context and the interaction it was built from.
    TChapterUS(const TReportContext& context, TProductMode mode, const TInteraktionUS& g,
               const std::string& anchorLabel, const std::string& loadLabel)
        : TLongChapter(context),
          mode_(mode),
          imperial_(mode == pmUSA_imperial),
          us_(dynamic_cast<const TDBRailData_US*>(context.rail->DataFor(mode))),
          bolt_(context.screw ? dynamic_cast<const TDBScrewData_US*>(context.screw->DataFor(mode)) : nullptr),
          a_(dynamic_cast<const TAnchorLoadUS*>(g.AnchorLoad)),
          d_(dynamic_cast<const TDesignLoadUS*>(g.DesignLoad)),
          m_(context.position.Material()),
          normal_(m_.IsNormalBeton()),
          anchorLabel_(anchorLabel),
          loadLabel_(loadLabel),
          force_(imperial_ ? "lbs" : "kN"),
          fDemand_(imperial_ ? "= %.0f lbs" : "= %.2f kN"),
          v_(imperial_ ? "%.0f" : "%.2f") {}

  protected:
    // A factor of the catalogue's channel for this mode; 0 without the mode's data.
    double Phi(double (TDBRailData_US::*getter)() const) const { return us_ ? (us_->*getter)() : 0.0; }
    // A design strength that can be the channel's dynamic-load value.
    void Reduction(bool tension, const std::string& caption, const std::string& fmt, const Args& args,
                   double R) {
        // R travels beside args although the callers also pass it there as the last value. Keep
        // the two the same when a row changes, or the printed strength and the strength judged
        // against the dynamic load part ways.
        AddOberlastFormel(c_, mode_, tension, caption, fmt, args, R);
    }
    // A design strength phi · nominal (· lambda) with the nominal divided back out of it.
    std::string PhiTail(const std::string& unit, const std::string& subscript) const;
    // Gives three values for normal concrete and four for lightweight, in the order of PhiTail's
    // placeholders: phi, nominal, lambda if there is one, design strength. The two functions
    // branch on normal_ alike and have to be changed together.
    std::vector<FormatArg> PhiArgs(double phi, double lambda, double R) const;

    // Members are initialised in the order of their declaration, whatever the constructor's list
    // says. mode_ and imperial_ have to stay ahead of force_, fDemand_, v_ and re_, which are
    // built from imperial_; moved behind them, the units would be chosen from an uninitialised
    // value.
    const TProductMode mode_;
    const bool imperial_;
    const TDBRailData_US* const us_;
    // Null without a bolt and also when the bolt has no data for this mode. The users test it and
    // print 0 in its place.
    const TDBScrewData_US* const bolt_;
    // The block where check `of` (null where an anchor has none) is largest among the anchors at
    // which it counts (`when`, the results overview's rule): the governing anchor's, or another's
    // (a_ and anchorLabel_ name it meanwhile).
    void AtDecisiveAnchor(const std::function<const TNachweis*(const TAnchorLoadUS&)>& of,
                          const std::function<void()>& block, TShownWhen when = TShownWhen::Performed) {
        // a_ and anchorLabel_ are handed over to be pointed at the decisive anchor while the block
        // runs. A block therefore has to read both inside its own body; a check fetched before
        // this call would still be the governing anchor's.
        AtDecisive(
            a_, anchorLabel_, sections::kTextAnchorCaption, c_.governing->Ankerlasten(), of,
            [when](const TAnchorLoadUS& a) { return IsShown(when, a); }, block);
    }
    template <class Check>
    void AtDecisiveAnchor(const Check& (TAnchorLoadUS::*of)() const, const std::function<void()>& block,
                          TShownWhen when = TShownWhen::Performed) {
        // The getter's type demands a reference, so the address taken here is that of the check
        // stored in the load and stays valid after the lambda returns. A getter returning its
        // check by value would not fit this signature, and its address would dangle.
        AtDecisiveAnchor([of](const TAnchorLoadUS& a) -> const TNachweis* { return &(a.*of)(); }, block,
                         when);
    }
    // The same for a load point's check.
    void AtDecisiveLoad(const std::function<const TNachweis*(const TDesignLoadUS&)>& of,
                        const std::function<void()>& block) {
        // Load points know no condition like the anchors' TShownWhen: the constant true lets each
        // of them compete, and a variant that was not chosen drops out through the null that `of`
        // returns.
        AtDecisive(
            d_, loadLabel_, sections::kTextLoadCaption, c_.governing->Bemessungslasten(), of,
            [](const TDesignLoadUS&) { return true; }, block);
    }
    template <class Check>
    void AtDecisiveLoad(const Check& (TDesignLoadUS::*of)() const, const std::function<void()>& block) {
        AtDecisiveLoad([of](const TDesignLoadUS& d) -> const TNachweis* { return &(d.*of)(); }, block);
    }
    // Which of a pair of stored variants counts at an anchor or a load point: the one its own
    // interaction takes.
    TInteraktionResultUS RecordOf(const TAnchorLoadUS& a) const {
        // The interaction depends on the design rule of the shear reinforcement and on the limit,
        // so both go in here. With other arguments the printout could pick the variant that the
        // interaction did not use.
        return a.GetInteraktion(p_.ReinforcementShear().Bemessungsvorschrift(), c_.limit);
    }
    static TNachweisAuswahl LipChoice(const TDesignLoadUS& d) {
        return d.GetInteraktion(true).NachweisLoadRail;
    }

    // The governing anchor and load point, or while a block prints the load its check is decisive at.
    const TAnchorLoadUS* a_;
    // Null when the governing interaction has no load point. The blocks dereference a_ and d_
    // without testing them, so they may run only where the chapter printer was told that the load
    // exists.
    const TDesignLoadUS* d_;
    const TMaterial& m_;
    // Decides between two shapes of row, not merely two values: lightweight concrete brings one
    // more placeholder and one more argument. Where a format branches on it, its argument list has
    // to branch too.
    const bool normal_;
    std::string anchorLabel_, loadLabel_;
    const std::string force_;    // "lbs" or "kN"
    const std::string fDemand_;  // "= %.0f lbs" or "= %.2f kN"
    const std::string v_;        // a force's number format
    // Built from c_ and imperial_ by its default initialiser, so it needs both to be set before
    // it; the base class and the declaration order see to that.
    const TReinforcementRows re_{c_, imperial_};
    // The catalogue's profile height and effective embedment of the channel in this mode's unit.
    double ProfileHeight() const { return TPreCalculation::GetProfilHoehe(mode_, c_.rail); }
    // The catalogue's embedment depth as used in the reinforcement rows; without data for the mode
    // the row prints 0 rather than failing.
    double Hef() const { return us_ ? us_->hef() : 0.0; }
};

// Returns only the numeric end of a strength row; the caller puts the symbols in front. The unit
// is a parameter so that the bending moment can use the same tail as the forces. For normal
// concrete it gives, in kN, "= 0.75 · 20.00 kN = 15.00 kN", and for lightweight concrete the
// factor's symbol comes first and its value follows the nominal.
std::string TChapterUS::PhiTail(const std::string& unit, const std::string& subscript) const {
    const std::string v = imperial_ ? "%.0f " : "%.2f ";
    if (normal_) return " = %.2f \u00B7 " + v + unit + " = " + v + unit;
    // The catalogue's factor of this strength carries the strength's index: a bare λ would read as
    // the concrete's lightweight factor, which the input data print with another value.
    return " \u00B7 \u03BB" + Sub(subscript) + " = %.2f \u00B7 " + v + unit + " \u00B7 %.2f = " + v + unit;
}

std::vector<FormatArg> TChapterUS::PhiArgs(double phi, double lambda, double R) const {
    // a factor of 0 in the catalogue leaves a design strength of 0: the nominal prints 0
    if (normal_) return {phi, phi != 0 ? R / phi : 0.0, R};
    // One test covers both factors: if either phi or lambda is 0 the product is 0 and the nominal
    // prints as 0 instead of infinity.
    const double divisor = phi * lambda;
    return {phi, divisor != 0 ? R / divisor : 0.0, lambda, R};
}

// ---- tension chapter -------------------------------------------------------------------------

class TTensionChapterUS : public TChapterUS {
  public:
    using TChapterUS::TChapterUS;
    // Fills the three steps and hands them to the chapter printer; the private blocks below each
    // print one check and take the load to print from a_ or d_.
    void Build();

  private:
    void AnchorSteel();
    void ConnectionSteel();
    void LipSteel();
    void BoltSteel();
    void ChannelBending();
    void PullOut();
    void ConcreteCone();
    void Reinforcement();
    void ReinforcementBond();
    void Anchorage(const TZugVerbundversagenUS& t9);
    void ReductionN(const std::string& caption, const std::string& fmt, const Args& args, double R) {
        Reduction(true, caption, fmt, args, R);
    }

    // om_ and sf_ are pieces of text joined into captions and formats. The argument lists hold no
    // value for them, so neither may contain a placeholder of its own. om_ must also stay ahead of
    // ua_, which is built from it.
    const std::string om_ = c_.OmegaN();
    const std::string sf_ = c_.SeismicFactorN();
    const std::string ua_ = "ua" + om_;
    const std::string betaN_ = "\u03B2" + Sub("N");
};

void TTensionChapterUS::Build() {
    TFailureSteps steps;
    // The steps are stored here and run by PrintFailureChapter below. They capture only `this`,
    // and the chapter object lives until Build returns.
    steps.steelAtAnchor = [this] {
        AtDecisiveAnchor<TZugAnkerUS>(&TAnchorLoadUS::ZugAnker, [this] { AnchorSteel(); });
        AtDecisiveAnchor<TZugAnkerSchieneUS>(&TAnchorLoadUS::ZugAnkerSchiene, [this] { ConnectionSteel(); });
    };
    // Lip and bending of the channel are checked at load points, not at anchors. Each check looks
    // for its own decisive load point, so neighbouring blocks in this step can name different
    // ones.
    steps.steelAtLoadPoint = [this] {
        AtDecisiveLoad<TZugProfilschenkelUS>(&TDesignLoadUS::ZugProfilschenkel, [this] { LipSteel(); });
        // Without a bolt the whole block is left out, heading included, since there is no bolt
        // strength to set against the load.
        if (c_.HasBolt())
            AtDecisiveLoad<TZugSchraubeUS>(&TDesignLoadUS::ZugSchraube, [this] { BoltSteel(); });
        AtDecisiveLoad<TZugBiegungSchieneUS>(&TDesignLoadUS::ZugBiegungSchiene, [this] { ChannelBending(); });
    };
    steps.concreteAtAnchor = [this] {
        // Pull-out is compared over the anchors where it was performed, whether or not tension
        // reinforcement is present. Only the cone below gives way to the reinforcement, so a
        // printout can hold both pull-out and reinforcement blocks.
        AtDecisiveAnchor(&TAnchorLoadUS::ZugHerausziehen, [this] { PullOut(); });
        // The cone counts at the anchors whose tension reinforcement does not take over, the
        // reinforcement's checks at those where it does.
        AtDecisiveAnchor(
            &TAnchorLoadUS::ZugBetonausbruch, [this] { ConcreteCone(); },
            TShownWhen::WithoutTensionReinforcement);
        AtDecisiveAnchor(
            &TAnchorLoadUS::ZugZusatzbewehrung, [this] { Reinforcement(); },
            TShownWhen::WithTensionReinforcement);
        AtDecisiveAnchor(
            &TAnchorLoadUS::ZugVerbundbewehrung, [this] { ReinforcementBond(); },
            TShownWhen::WithTensionReinforcement);
    };
    // The two flags tell the printer which side exists. They must match a_ and d_, because the
    // blocks use those pointers unchecked.
    PrintFailureChapter(ChapterTitleUS(c_, 1677, 1760), a_ != nullptr, d_ != nullptr, steps);
}

// The pattern of the steel blocks: heading, an early exit if the check was not performed, the
// load, the design strength with its nominal, then the utilisation. The heading is written before
// the exit, so an unperformed check still appears by name. Beta is the stored Eta and is not
// worked out from the printed figures: 9 kN against 15 kN shows 0.60 because the calculation
// stored 0.60.
void TTensionChapterUS::AnchorSteel() {
    const TZugAnkerUS& t1 = a_->ZugAnker();
    AddNachweisText(Plain(1337), anchorLabel_, true, &t1);
    if (!t1.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + SupSub("a", ua_), fDemand_, {t1.Nuaa()}, -1);
    ReductionN("\u03A6N" + Sub("sa"), "= \u03A6 \u00B7 N" + Sub("sa") + PhiTail(force_, "sa"),
               PhiArgs(Phi(&TDBRailData_US::phiAnchor_N), Phi(&TDBRailData_US::lambdaAnchor_N), t1.Nsa_phi()),
               t1.Nsa_phi());
    AddEtaFormel(betaN_, "= N" + SupSub("a", ua_) + " / \u03A6N" + Sub("sa") + " = %.2f", t1.Eta());
}

// The connection between anchor and channel has its own catalogue factors, so although the load is
// the anchor's as in the block before, the strength and the utilisation can differ and another
// anchor can be the decisive one.
void TTensionChapterUS::ConnectionSteel() {
    const TZugAnkerSchieneUS& t2 = a_->ZugAnkerSchiene();
    AddNachweisText(Plain(1338), anchorLabel_, true, &t2);
    if (!t2.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + SupSub("a", ua_), fDemand_, {t2.Nuaa()}, -1);
    ReductionN("\u03A6N" + Sub("s,c"), "= \u03A6 \u00B7 N" + Sub("s,c") + PhiTail(force_, "s,c"),
               PhiArgs(Phi(&TDBRailData_US::phiConnection_N), Phi(&TDBRailData_US::lambdaConnection_N),
                       t2.Nsc_phi()),
               t2.Nsc_phi());
    AddEtaFormel(betaN_, "= N" + SupSub("a", ua_) + " / \u03A6N" + Sub("s,c") + " = %.2f", t2.Eta());
}

// Reads d_ and loadLabel_, since the lips are loaded where the bolt sits. The load symbol
// therefore carries no index a, unlike the anchor blocks' symbols.
void TTensionChapterUS::LipSteel() {
    const TZugProfilschenkelUS& t3 = d_->ZugProfilschenkel();
    AddNachweisText(Plain(1339), loadLabel_, true, &t3);
    if (!t3.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + Sub(ua_), fDemand_, {t3.Nua()}, -1);
    ReductionN("\u03A6N" + Sub("sl"), "= \u03A6 \u00B7 N" + Sub("sl") + PhiTail(force_, "sl"),
               PhiArgs(Phi(&TDBRailData_US::phiChannelLip_N), Phi(&TDBRailData_US::lambdaChannelLip_N),
                       t3.Nsl_phi()),
               t3.Nsl_phi());
    AddEtaFormel(betaN_, "= N" + Sub(ua_) + " / \u03A6N" + Sub("sl") + " = %.2f", t3.Eta());
}

void TTensionChapterUS::BoltSteel() {
    const TZugSchraubeUS& t4 = d_->ZugSchraube();
    AddNachweisText(Plain(1340), loadLabel_, true, &t4);
    if (!t4.NachweisGefuehrt()) return;
    // The bolt's factor comes from the bolt's data and not from the channel's, so Phi cannot be
    // used. A missing record gives 0, and the division below then prints a nominal of 0.
    const double p = bolt_ ? bolt_->phiNss() : 0;
    AddNachweisFormel("N" + Sub(ua_), fDemand_, {t4.Nua()}, -1);
    // The bolt's steel does not depend on the concrete, so this row has the same three values for
    // normal and lightweight concrete and does not use PhiTail. It is also written directly, not
    // through ReductionN, which is kept for strengths that can be the channel's dynamic-load
    // value.
    AddNachweisFormel(
        "\u03A6N" + Sub("ss"),
        "= \u03A6 \u00B7 N" + Sub("ss") + " = %.2f \u00B7 " + v_ + " " + force_ + " = " + v_ + " " + force_,
        {p, p != 0 ? t4.Nss_phi() / p : 0.0, t4.Nss_phi()}, -1);
    AddEtaFormel(betaN_, "= N" + Sub(ua_) + " / \u03A6N" + Sub("ss") + " = %.2f", t4.Eta());
}

void TTensionChapterUS::ChannelBending() {
    // This is the one tension block that compares moments. The force formats fDemand_ and v_ would
    // print the wrong unit, so it brings its own and passes the moment unit to PhiTail.
    const std::string moment = imperial_ ? "lb-in" : "Nm";
    const std::string mDemand = imperial_ ? "= %.0f lb-in" : "= %.2f Nm";
    const TZugBiegungSchieneUS& t5 = d_->ZugBiegungSchiene();
    AddNachweisText(Plain(1341), loadLabel_, true, &t5);
    if (!t5.NachweisGefuehrt()) return;
    AddNachweisFormel("M" + Sub(ua_), mDemand, {t5.MMUa()}, -1);
    AddNachweisFormel(
        "\u03A6M" + Sub("s,flex"), "= \u03A6 \u00B7 M" + Sub("s,flex") + PhiTail(moment, "s,flex"),
        PhiArgs(Phi(&TDBRailData_US::phiMsFlex), Phi(&TDBRailData_US::lambdaAnchor_N), t5.Msflex_phi()), -1);
    AddEtaFormel(betaN_, "= M" + Sub(ua_) + " / \u03A6M" + Sub("s,flex") + " = %.2f", t5.Eta());
}

void TTensionChapterUS::PullOut() {
    const TZugHerausziehenUS& t6 = a_->ZugHerausziehen();
    AddNachweisText(Plain(1342), anchorLabel_, true, &t6);
    if (!t6.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + Sup("a") + Sub(ua_), fDemand_, {t6.Nuaa()}, -1);
    // The nominal is built up here instead of being divided back: the stored basic strength times
    // the catalogue's factor for the concrete grade. With 10 kN and a factor of 1.5 it is 15 kN;
    // with phi 0.75 and a cracking factor of 1.25 the row then multiplies out to 14.06 kN. Without
    // the channel's data the nominal prints as 0, while the design strength at the end remains the
    // stored one.
    const double npn = t6.Np() * (us_ ? us_->GetFaktorBetonguete(m_.Betonguete()) : 0.0);
    const std::string symbols = "\u03A6 \u00B7 N" + Sub("pn") + " \u00B7 \u03C8" + Sub("cp");
    const double phiP = Phi(&TDBRailData_US::phiPullOut);
    // The two branches differ by the concrete's lightweight factor, which adds a symbol, a
    // placeholder and an argument before the result. The seismic text stands on both sides of the
    // equation, once with the symbols and once with the numbers.
    if (normal_) {
        ReductionN(sf_ + "\u03A6N" + Sub("p"),
                   "= " + sf_ + (imperial_ ? " " : "") + symbols + " = " + sf_ + "%.2f \u00B7 " + v_ + " " +
                       force_ + " \u00B7 %.2f = " + v_ + " " + force_,
                   {phiP, npn, t6.Psicp(), t6.Np_phi()}, t6.Np_phi());
    } else {
        ReductionN(sf_ + "\u03A6N" + Sub("p"),
                   "= " + sf_ + symbols + " \u00B7 \u03BB = " + sf_ + "%.2f \u00B7 " + v_ + " " + force_ +
                       " \u00B7 %.2f \u00B7 %.2f = " + v_ + " " + force_,
                   {phiP, npn, t6.Psicp(), Phi(&TDBRailData_US::lambdaConcrete_N), t6.Np_phi()}, t6.Np_phi());
    }
    AddEtaFormel(betaN_, "= N" + Sup("a") + Sub(ua_) + " / " + sf_ + "\u03A6N" + Sub("p") + " = %.2f",
                 t6.Eta());
}

// Shows the basic strength N_b first and then its reduction by the edge, spacing and corner
// factors. The strengths are read from the stored check; the rows only lay out how they come
// about, so changing a printed factor does not change the result.
void TTensionChapterUS::ConcreteCone() {
    const TZugBetonausbruchUS& t7 = a_->ZugBetonausbruch();
    AddNachweisText(Plain(1343), anchorLabel_, true, &t7);
    if (!t7.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + Sup("a") + Sub(ua_), fDemand_, {t7.Nuaa()}, -1);
    // The coefficient goes with the unit system of the concrete strength and the embedment depth.
    // It is a long long to go with the %d in the formats and is passed twice, once for the symbols
    // and once for the numbers.
    const long long kc = imperial_ ? 24 : 10;
    const double alphaChN = us_ ? us_->Alphachn(mode_) : 0.0;
    const double hef = us_ ? us_->hef() : 0.0;
    // The exponents are placeholders inside the superscripts, so the symbol half consumes
    // arguments as well: the coefficient, 0.5 and 1.5 come first, and then the number half starts
    // again with the coefficient.
    const std::string sym = "= %d \u00B7 \u03B1" + Sub("ch,N") + " \u00B7 f'" + Sub("c") + Sup("%.1f") +
                            " \u00B7 h" + Sub("ef") + Sup("%.1f");
    const std::string nums = " = %d \u00B7 %.2f \u00B7 %.0f" + Sup("%.1f") +
                             (imperial_ ? " \u00B7 %.3f" : " \u00B7 %.0f") + Sup("%.1f");
    const std::string end = " = " + v_ + " " + force_;
    // Normal concrete fills ten placeholders and lightweight concrete eleven, the extra one being
    // lambda just before the result. For lightweight concrete the symbol stands at the end of the
    // symbols and its value at the end of the numbers, so both halves read in the same order.
    if (normal_) {
        AddNachweisFormel("N" + Sub("b"), sym + nums + end,
                          {kc, 0.5, 1.5, kc, alphaChN, m_.Getfck_cube(), 0.5, hef, 1.5, t7.Nb()}, -1);
    } else {
        AddNachweisFormel("N" + Sub("b"), sym + " \u00B7 \u03BB" + nums + " \u00B7 %.2f" + end,
                          {kc, 0.5, 1.5, kc, alphaChN, m_.Getfck_cube(), 0.5, hef, 1.5,
                           Phi(&TDBRailData_US::lambdaConcrete_N), t7.Nb()},
                          -1);
    }
    AddNachweisFormel(sf_ + "\u03A6N" + Sub("cb"),
                      "= " + sf_ + (imperial_ ? "" : " ") + "\u03A6" + " \u00B7 N" + Sub("b") +
                          " \u00B7 \u03C8" + Sub("s,N") + " \u00B7 \u03C8" + Sub("ed,N") + " \u00B7 \u03C8" +
                          Sub("co,N") + " \u00B7 \u03C8" + Sub("c,N") + " \u00B7 \u03C8" + Sub("cp,N"),
                      {}, -1);
    AddNachweisFormel("",
                      "= " + sf_ + "%.2f \u00B7 " + v_ + " " + force_ +
                          " \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f = " + v_ + " " +
                          force_,
                      {Phi(&TDBRailData_US::phiConcrete_N), t7.Nb(), t7.Psi_sn(), t7.Psi_edn(), t7.Psi_con(),
                       t7.Psi_cp(), 1.0, t7.Ncb_phi()},
                      -1);
    AddEtaFormel(betaN_, "= N" + Sup("a") + Sub(ua_) + " / " + sf_ + "\u03A6N" + Sub("cb") + " = %.2f",
                 t7.Eta());
}

// Stands in for the concrete cone at anchors whose tension reinforcement takes over. The load is
// the share stored with this check, Nurea, and not the anchor load that the cone block reads.
void TTensionChapterUS::Reinforcement() {
    const TZugZulageBewehrungUS& t8 = a_->ZugZusatzbewehrung();
    AddNachweisText(Plain(1344), anchorLabel_, false, &t8);
    if (!t8.NachweisGefuehrt()) return;
    const double p = Phi(&TDBRailData_US::phiRebar_N);
    AddNachweisFormel("N" + SupSub("a", ua_), fDemand_, {t8.Nurea()}, -1);
    // the two legs of every stirrup: A_s · f_y (metric mm² · N/mm² in kN)
    const TReinforcementTension& r = p_.ReinforcementTension();
    // With two stirrups of 10 mm and a yield strength of 500 N/mm² the row reads 2 · 2 · 78.54 mm²
    // · 500 N/mm² = 157080 N, shown as 157.08 kN. The result is the stored value, so the division
    // by 1000 is not written out.
    AddNachweisFormel(
        "N" + Sub("re"),
        "= 2 \u00B7 n \u00B7 \u03C0 \u00B7 d" + Sub("s") + Sup("2") + " / 4 \u00B7 f" + Sub("y") +
            " = 2 \u00B7 %d \u00B7 \u03C0 \u00B7 (" + re_.Length(r.ds()) + ")" + Sup("2") +
            (imperial_ ? " / 4 \u00B7 %.0f psi = %.0f lbs" : " / 4 \u00B7 %.0f N/mm\u00B2 = %.2f kN"),
        {static_cast<long long>(r.AnzahlProBolzen()), r.ds(), r.fyk(), t8.Nrea()}, -1);
    // The nominal here is divided back out of the design strength and not copied from the row
    // above, with the usual guard for a factor of 0.
    AddNachweisFormel(
        "\u03A6N" + Sub("re"),
        "= \u03A6 \u00B7 N" + Sub("re") + " = %.2f \u00B7 " + v_ + " " + force_ + " = " + v_ + " " + force_,
        {p, p != 0 ? t8.Nrea_phi() / p : 0.0, t8.Nrea_phi()}, -1);
    re_.Legend({{"n", kTextStirrupsPerAnchor},
                {"d" + Sub("s"), reinforcement_rows::kTextBarDiameter},
                {"f" + Sub("y"), reinforcement_rows::kTextYieldStrength}});
    AddEtaFormel(betaN_, "= N" + SupSub("a", ua_) + " / " + "\u03A6N" + Sub("re") + " = %.2f", t8.Eta());
}

// The second check of the tension reinforcement: the block before sets the load against the steel,
// this one against the bond in the cone. Anchorage prints the whole strength between the load and
// the utilisation.
void TTensionChapterUS::ReinforcementBond() {
    const TZugVerbundversagenUS& t9 = a_->ZugVerbundbewehrung();
    AddNachweisText(Plain(1345), anchorLabel_, false, &t9);
    if (!t9.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + SupSub("a", ua_), fDemand_, {t9.NUaa()}, -1);
    Anchorage(t9);
    AddEtaFormel(betaN_, "= N" + SupSub("a", ua_) + " / \u03A6N" + Sub("a") + " = %.2f", t9.Eta());
}

// ΦN_a = 2 · n · l1 · π · ds · f_bd / α: the bond of the stirrups' two legs in the cone, with the
// bond strength from f'c (imperial psi; metric 0.0019 kN/mm² there printed as 1.9 N/mm²).
void TTensionChapterUS::Anchorage(const TZugVerbundversagenUS& t9) {
    const TReinforcementTension& r = p_.ReinforcementTension();
    const double b = TPreCalculation::GetBuegelBreiteBewehrungZug(c_.rail, p_);
    const double hch = ProfileHeight(), cover = p_.Geometry().Betondeckung();
    // The leg length is taken from the calculation and the row shows its formula with the inputs.
    // With an embedment of 175 mm, stirrups 100 mm wide, bars of 10 mm, a cover of 25 mm and a
    // profile of 40 mm: 175 - 90 · 0.700 / 2 - 40 = 103.5 mm. The larger of cover and profile
    // height counts, here the profile.
    const double l1 = TPreCalculation::GetBuegelLaengeBewehrungZug_l1(c_.rail, p_);
    AddNachweisFormel("l" + Sub("1"),
                      "= h" + Sub("ef") + " - (b - d" + Sub("s") + ") \u00B7 tan 35\u00B0 / 2 - max(c; h" +
                          Sub("ch") + ") = " + re_.Length(Hef()) + " - (" + re_.Length(b) + " - " +
                          re_.Length(r.ds()) + ") \u00B7 tan 35\u00B0 / 2 - max(" + re_.Length(cover) + "; " +
                          re_.Length(hch) + ") = " + re_.Result(),
                      {Hef(), b, r.ds(), cover, hch, l1}, -1);
    // These rows keep λ in the formula for normal concrete too and print it as 1.00, so one format
    // serves both kinds of concrete, unlike the strength rows above.
    const double lambda = normal_ ? 1.0 : Phi(&TDBRailData_US::lambdaConcrete_N);
    const double fc = m_.Getfck_cube();
    // the calculation's bond strength: psi, or kN/mm² printed in N/mm²
    const double fbd = (imperial_ ? 2.15 : 1.9 / std::cbrt(100.0)) * std::pow(fc / 1.5, 2.0 / 3.0) * lambda;
    const std::string frac = "(f'" + Sub("c") + " / 1.5)" + Sup("2/3") + " \u00B7 \u03BB";
    if (imperial_)
        AddNachweisFormel("f" + Sub("bd"),
                          "= 2.15 \u00B7 " + frac + " = 2.15 \u00B7 (%.0f psi / 1.5)" + Sup("2/3") +
                              " \u00B7 %.2f = %.1f psi",
                          {fc, lambda, fbd}, -1);
    else
        AddNachweisFormel("f" + Sub("bd"),
                          "= 1.9 / 100" + Sup("1/3") + " \u00B7 " + frac + " = 1.9 / 100" + Sup("1/3") +
                              " \u00B7 (%.2f N/mm\u00B2 / 1.5)" + Sup("2/3") +
                              " \u00B7 %.2f = %.2f N/mm\u00B2",
                          {fc, lambda, fbd}, -1);
    const std::string l = imperial_ ? "%.3f in" : "%.1f mm";
    // Two legs per stirrup, each bonded over l1 around its circumference. With two stirrups, l1 of
    // 103.5 mm, bars of 10 mm, a bond strength of 3.02 N/mm² and α = 0.7, the metric row comes to
    // 56112 N, shown as 56.11 kN. Dividing by an α below 1 raises the strength. The printed result
    // is the stored one.
    AddNachweisFormel(
        "\u03A6N" + Sub("a"),
        "= 2 \u00B7 n \u00B7 l" + Sub("1") + " \u00B7 \u03C0 \u00B7 d" + Sub("s") + " \u00B7 f" + Sub("bd") +
            " / \u03B1 = 2 \u00B7 %d \u00B7 " + l + " \u00B7 \u03C0 \u00B7 " + re_.Length(r.ds()) +
            (imperial_ ? " \u00B7 %.1f psi / %.2f = %.0f lbs" : " \u00B7 %.2f N/mm\u00B2 / %.2f = %.2f kN"),
        {static_cast<long long>(r.AnzahlProBolzen()), l1, r.ds(), fbd, 0.7, t9.Nrea_phi()}, -1);
    re_.Legend({{"n", kTextStirrupsPerAnchor},
                {"l" + Sub("1"), kTextLegInCone},
                {"h" + Sub("ef"), reinforcement_rows::kTextAnchorageDepth},
                {"b", kTextStirrupWidth},
                {"d" + Sub("s"), reinforcement_rows::kTextBarDiameter},
                {"c", kTextCover},
                {"h" + Sub("ch"), kTextProfileHeight},
                {"\u03BB", kTextLightweightFactor},
                {"\u03B1", kTextHookFactor}});
}

// ---- shear chapter ---------------------------------------------------------------------------

class TShearChapterUS : public TChapterUS {
  public:
    using TChapterUS::TChapterUS;
    void Build();

  private:
    // which of the two stored variants the calculation chose; none prints nothing
    template <class T>
    static const T* Pick(TNachweisAuswahl choice, const T& first, const T& second) {
        // The result points at the argument itself, so callers must pass checks that live in the
        // load object; a temporary would be gone when the pointer is used.
        return choice == tna1 ? &first : choice == tna2 ? &second : nullptr;
    }
    // The blanks on both sides belong to the result, because it is joined straight onto the label.
    // Anything other than "y" counts as x.
    static std::string Direction(const std::string& dir) { return dir == "y" ? " Y " : " X "; }
    void ReductionV(const std::string& caption, const std::string& fmt, const Args& args, double R) {
        Reduction(false, caption, fmt, args, R);
    }
    // Takes a pointer because Pick may find no chosen variant. The marker must belong to the same
    // direction as dir, since both go into the one load symbol.
    void AnchorSteel(const TQuerAnkerUS* s, const std::string& dir, const std::string& marker);
    void ConnectionSteel(const TQuerAnkerSchieneUS* s, const std::string& dir, const std::string& marker);
    void LipAcross();
    void LipAlong();
    // A bolt block names its direction, as the anchor and lip blocks do.
    void BoltSteel(const TQuerSchraubeUS& s, const std::string& dir, const std::string& marker);
    void LeverArm(const TQuerMitHebelarmUS& h, const std::string& dir, const std::string& marker);
    void PryOut();
    void ConcreteEdges();
    // EndEdge: an edge at a channel end (c21, c22), whose load towards it runs along the channel.
    void ConcreteEdge(const std::string& Text, const std::string& MarkerRand, const std::string& MarkerQuer,
                      const TQuerBetonkantenbruchUS& Nachweis, bool EndEdge);
    void EdgeReinforcement();
    void EdgeStirrups();

    // A component takes the seismic marker of its own direction and a resultant takes ov_.
    // Swapping them leaves the numbers alone but labels the loads with the wrong seismic factor.
    const std::string ovx_ = c_.OmegaVx(), ovy_ = c_.OmegaVy(), ov_ = c_.OmegaV();
    // the anchor reinforcement's strength: the sum of the stirrups' steel
    const std::string asFy_ = "\u03A3(A" + Sub("s") + " \u00B7 f" + Sub("y") + ")";
};

void TShearChapterUS::Build() {
    // The pairs of stored variants print, at each anchor and load point, the one its own
    // interaction takes.
    using TAnchorPair = const TQuerAnkerUS& (TAnchorLoadUS::*)() const;
    using TConnectionPair = const TQuerAnkerSchieneUS& (TAnchorLoadUS::*)() const;
    // Takes the two stored variants as member pointers, so one lambda serves both directions. The
    // choice is made anew for each anchor, because neighbouring anchors can have taken different
    // variants in their interactions.
    const auto anchorSteel = [this](TAnchorPair first, TAnchorPair second, const char* dir,
                                    const std::string& marker) {
        const auto chosen = [this, first, second](const TAnchorLoadUS& a) {
            return Pick(RecordOf(a).NachweisAnchorStahl, (a.*first)(), (a.*second)());
        };
        // `chosen` is used twice: first to compare the anchors, then inside the block on *a_,
        // which by then is the decisive anchor. Using the same function for both makes sure that
        // the variant printed is the one that was compared.
        AtDecisiveAnchor([chosen](const TAnchorLoadUS& a) -> const TNachweis* { return chosen(a); },
                         [this, chosen, dir, marker] { AnchorSteel(chosen(*a_), dir, marker); });
    };
    const auto connection = [this](TConnectionPair first, TConnectionPair second, const char* dir,
                                   const std::string& marker) {
        // Same selection as for the anchor's steel, but read from the record's own field for the
        // connection, as the interaction chooses the two variants separately.
        const auto chosen = [this, first, second](const TAnchorLoadUS& a) {
            return Pick(RecordOf(a).NachweisAnchorConnectionStahl, (a.*first)(), (a.*second)());
        };
        AtDecisiveAnchor([chosen](const TAnchorLoadUS& a) -> const TNachweis* { return chosen(a); },
                         [this, chosen, dir, marker] { ConnectionSteel(chosen(*a_), dir, marker); });
    };
    TFailureSteps steps;
    // Captures by reference, because anchorSteel and connection are locals of Build. That holds as
    // long as the step runs before Build returns, that is, within PrintFailureChapter.
    steps.steelAtAnchor = [&] {
        anchorSteel(&TAnchorLoadUS::QuerYAnker1, &TAnchorLoadUS::QuerYAnker2, "y", ovy_);
        anchorSteel(&TAnchorLoadUS::QuerXAnker1, &TAnchorLoadUS::QuerXAnker2, "x", ovx_);
        connection(&TAnchorLoadUS::QuerYAnkerSchiene1, &TAnchorLoadUS::QuerYAnkerSchiene2, "y", ovy_);
        connection(&TAnchorLoadUS::QuerXAnkerSchiene1, &TAnchorLoadUS::QuerXAnkerSchiene2, "x", ovx_);
    };
    steps.steelAtLoadPoint = [this] {
        AtDecisiveLoad(
            [](const TDesignLoadUS& d) -> const TNachweis* {
                // Both lip directions follow the same choice from the load point's interaction, so
                // the across and along blocks print the same variant number at any one load point.
                return Pick(LipChoice(d), d.QuerYProfilschenkel1(), d.QuerYProfilschenkel2());
            },
            [this] { LipAcross(); });
        AtDecisiveLoad(
            [](const TDesignLoadUS& d) -> const TNachweis* {
                return Pick(LipChoice(d), d.QuerXProfilschenkel1(), d.QuerXProfilschenkel2());
            },
            [this] { LipAlong(); });
        if (c_.HasBolt()) {
            // d_ is read inside the block on purpose. By then it points at the decisive load
            // point, while an argument fetched outside would be the governing one's.
            AtDecisiveLoad(&TDesignLoadUS::QuerySchraube,
                           [this] { BoltSteel(d_->QuerySchraube(), "y", ovy_); });
            AtDecisiveLoad(&TDesignLoadUS::QuerxSchraube,
                           [this] { BoltSteel(d_->QuerxSchraube(), "x", ovx_); });
            // The bending checks are bolt checks as well and stand under the same condition:
            // LeverArm needs the bolt's tension check and its bending strength.
            AtDecisiveLoad(&TDesignLoadUS::QuerYMitHebelarm,
                           [this] { LeverArm(d_->QuerYMitHebelarm(), "y", ovy_); });
            AtDecisiveLoad(&TDesignLoadUS::QuerxMitHebelarm,
                           [this] { LeverArm(d_->QuerxMitHebelarm(), "x", ovx_); });
        }
    };
    steps.concreteAtAnchor = [this] {
        // Pry-out is compared at the anchors where it was performed, regardless of shear
        // reinforcement. Only the edges towards c1 and the reinforcement's own checks exclude each
        // other.
        AtDecisiveAnchor(&TAnchorLoadUS::QuerPryOut, [this] { PryOut(); });
        ConcreteEdges();
        // The anchor reinforcement's checks count at the anchors where it takes over the edge.
        AtDecisiveAnchor(
            &TAnchorLoadUS::QuerTolvar_Veda, [this] { EdgeReinforcement(); },
            TShownWhen::WithShearReinforcement);
        AtDecisiveAnchor(
            &TAnchorLoadUS::QuerTolvar_Ved, [this] { EdgeStirrups(); }, TShownWhen::WithShearReinforcement);
    };
    PrintFailureChapter(ChapterTitleUS(c_, 1678, 1761), a_ != nullptr, d_ != nullptr, steps);
}

void TShearChapterUS::AnchorSteel(const TQuerAnkerUS* s, const std::string& dir, const std::string& marker) {
    // Null means that the interaction chose neither variant at this anchor. Nothing is printed
    // then, not even the heading, unlike a chosen check that was not performed.
    if (!s) return;
    AddNachweisText(Plain(1337), Direction(dir) + anchorLabel_, true, s);
    if (!s->NachweisGefuehrt()) return;
    const std::string dem = "V" + SupSub("a" + dir, "ua" + marker);
    AddNachweisFormel(dem, fDemand_, {s->Vuaa()}, -1);
    ReductionV("\u03A6V" + Sub("sa"), "= \u03A6 \u00B7 V" + Sub("sa") + PhiTail(force_, "sa"),
               PhiArgs(Phi(&TDBRailData_US::phiAnchor_V), Phi(&TDBRailData_US::lambdaAnchor_V), s->Vsa_phi()),
               s->Vsa_phi());
    AddEtaFormel("\u03B2" + Sub("V"), "= " + dem + " / \u03A6V" + Sub("sa") + " = %.2f", s->Eta());
}

void TShearChapterUS::ConnectionSteel(const TQuerAnkerSchieneUS* s, const std::string& dir,
                                      const std::string& marker) {
    if (!s) return;
    AddNachweisText(Plain(1338), Direction(dir) + anchorLabel_, true, s);
    if (!s->NachweisGefuehrt()) return;
    const std::string dem = "V" + SupSub("a" + dir, "ua" + marker);
    AddNachweisFormel(dem, fDemand_, {s->Vuaa()}, -1);
    ReductionV(
        "\u03A6V" + Sub("s,c"), "= \u03A6 \u00B7 V" + Sub("s,c") + PhiTail(force_, "s,c"),
        PhiArgs(Phi(&TDBRailData_US::phiAnchor_V), Phi(&TDBRailData_US::lambdaConnection_V), s->Vsc_phi()),
        s->Vsc_phi());
    AddEtaFormel("\u03B2" + SupSub(dir, "V"), "= " + dem + " / \u03A6V" + Sub("s,c") + " = %.2f", s->Eta());
}

void TShearChapterUS::LipAcross() {
    // Chosen again from the current d_, with the same function that ranked the load points, so the
    // block shows the variant that made this load point decisive.
    const TQuerAufbiegungSchieneUS* s5 =
        Pick(LipChoice(*d_), d_->QuerYProfilschenkel1(), d_->QuerYProfilschenkel2());
    if (!s5) return;
    AddNachweisText(Plain(1346), " Y " + loadLabel_, true, s5);
    if (!s5->NachweisGefuehrt()) return;
    const std::string dem = "V" + SupSub("y", "ua" + ovy_);
    AddNachweisFormel(dem, fDemand_, {s5->Vua()}, -1);
    ReductionV("\u03A6V" + SupSub("y", "sl"), "= \u03A6 \u00B7 V" + Sub("sl") + PhiTail(force_, "sl"),
               PhiArgs(Phi(&TDBRailData_US::phiChannelLip_V), Phi(&TDBRailData_US::lambdaChannelLip_V),
                       s5->Vsl_phi()),
               s5->Vsl_phi());
    AddEtaFormel("\u03B2" + SupSub("y", "V"), "= " + dem + " / \u03A6V" + SupSub("y", "sl") + " = %.2f",
                 s5->Eta());
}

void TShearChapterUS::LipAlong() {
    // s6 may be null here. The test for a missing bolt block still needs a load and falls back on
    // the first variant's, which is why it comes ahead of the null test.
    const TQuerAufbiegungSchieneUS* s6 =
        Pick(LipChoice(*d_), d_->QuerXProfilschenkel1(), d_->QuerXProfilschenkel2());
    // Along the channel the bolt's teeth carry the load into the lips.
    if (NoBoltBlock(Plain(1346), " X " + loadLabel_, (s6 ? *s6 : d_->QuerXProfilschenkel1()).Vua())) return;
    if (!s6) return;
    AddNachweisText(Plain(1346), " X " + loadLabel_, true, s6);
    if (!s6->NachweisGefuehrt()) return;
    const std::string dem = "V" + SupSub("x", "ua" + ovx_);
    AddNachweisFormel(dem, fDemand_, {s6->Vua()}, -1);
    // Along the channel the strength depends on the bolt as well, so the factor and the nominal
    // come from the bolt's data and nothing is divided back. Only the lightweight factor is the
    // channel's.
    const double p = bolt_ ? bolt_->phiMslx() : 0.0, nominal = bolt_ ? bolt_->Vrkslx() : 0.0;
    const std::string u = v_ + " " + force_;
    if (s6->Vsl_phi() == 0)
        // The catalogue gives no resistance along the channel: nothing to work out.
        AddNachweisFormel("\u03A6V" + SupSub("x", "sl"),
                          "= 0 " + force_ + ": " + RText(kTextNoResistanceAlongChannel), {}, -1);
    else if (normal_)
        ReductionV("\u03A6V" + SupSub("x", "sl"),
                   "= \u03A6 \u00B7 V" + Sub("sl") + " = %.2f \u00B7 " + u + " = " + u,
                   {p, nominal, s6->Vsl_phi()}, s6->Vsl_phi());
    else
        ReductionV("\u03A6V" + SupSub("x", "sl"),
                   "= \u03A6 \u00B7 V" + Sub("sl") + " \u00B7 \u03BB" + Sub("sl") + " = %.2f \u00B7 " + u +
                       " \u00B7 %.2f = " + u,
                   {p, nominal, Phi(&TDBRailData_US::lambdaChannelLip_V), s6->Vsl_phi()}, s6->Vsl_phi());
    AddEtaFormel("\u03B2" + SupSub("x", "V"), "= " + dem + " / \u03A6V" + SupSub("x", "sl") + " = %.2f",
                 s6->Eta());
}

// Prints one direction of the bolt's steel check; the caller passes a check and a marker that
// belong to the same dir. With metric values of 12 kN for the design strength and 0.6 for the
// factor, the nominal shown is 12 / 0.6 = 20 kN.
void TShearChapterUS::BoltSteel(const TQuerSchraubeUS& s, const std::string& dir, const std::string& marker) {
    AddNachweisText(Plain(1340), Direction(dir) + loadLabel_, false, &s);
    if (!s.NachweisGefuehrt()) return;
    const std::string dem = "V" + SupSub(dir, "ua" + marker);
    const std::string res = "\u03A6V" + SupSub(dir, "ss");
    const double p = bolt_ ? bolt_->phiVss() : 0.0;
    // the metric printout divides the nominal strength back out of the design strength
    const double nominal = imperial_ ? (bolt_ ? bolt_->Vss() : 0.0) : (p != 0 ? s.Vss_phi() / p : 0.0);
    AddNachweisFormel(dem, fDemand_, {s.Vua()}, -1);
    AddNachweisFormel(
        res,
        "= \u03A6 \u00B7 V" + Sub("ss") + " = %.2f \u00B7 " + v_ + " " + force_ + " = " + v_ + " " + force_,
        {p, nominal, s.Vss_phi()}, -1);
    AddEtaFormel("\u03B2" + SupSub(dir, "V"), "= " + dem + " / " + res + " = %.2f", s.Eta());
}

void TShearChapterUS::LeverArm(const TQuerMitHebelarmUS& h, const std::string& dir,
                               const std::string& marker) {
    AddNachweisText(Plain(1340), Direction(dir) + loadLabel_, false, &h);
    if (!h.NachweisGefuehrt()) return;
    // The bending strength falls with the tension in the bolt, so the tension check of the same
    // load point is needed. d_ is the decisive load point at this moment and fits h.
    const TZugSchraubeUS& tension = d_->ZugSchraube();
    const TGeometry& geo = p_.Geometry();
    // the metric rows print the moments in kNcm (stored Nm) and the lengths in cm (stored mm)
    const double perPrinted = imperial_ ? 1.0 : 10.0;
    const std::string mUnit = imperial_ ? "lb-in" : "kNcm";
    const std::string lUnit = imperial_ ? "in" : "cm";
    const std::string f2 = imperial_ ? "%.0f lbs" : "%.2f kN";
    const std::string vUa = "V" + Sup(dir) + Sub("ua" + marker);
    const std::string mSs = "M" + Sup(dir) + Sub("s,s");
    const std::string vSs = "V" + Sup(dir) + Sub("s,s");
    const std::string phiVSs = "\u03A6V" + Sup(dir) + Sub("s,s");
    AddNachweisFormel(vUa, "= " + f2, {h.VUa()}, -1);
    // The part of the moment left by the tension: with 240 Nm, 5 kN of tension and a tension
    // strength of 20 kN the metric row reads 24.00 kNcm · (1 - 5.00 / 20.00) = 18.00 kNcm.
    AddNachweisFormel(
        mSs,
        "= M" + SupSub("0", "s,s") + " \u00B7 (1 - N" + Sub("ua") + "/ (\u03A6 \u00B7 N" + Sub("s,s") + "))" +
            " = %.2f " + mUnit + " \u00B7 (1 - %.2f / %.2f) = %.2f " + mUnit,
        {(bolt_ ? bolt_->Mss0() : 0.0) / perPrinted, tension.Nua(), tension.Nss_phi(), h.Mss() / perPrinted},
        -1);
    const double t = geo.Anbauteildicke() / perPrinted, e = geo.Abstand() / perPrinted;
    const std::string lead = "= \u03B1" + Sub("M") + " \u00B7 " + mSs;
    // One tail fits both branches below, since each adds a first length to half of a second; only
    // the argument order changes. With α = 2, a moment of 18 kNcm, e = 2 cm and t = 1 cm, the
    // usual order gives 36 / (2 + 0.5) = 14.40 kN, and the bracket's order gives 36 / (1 + 1) =
    // 18.00 kN.
    const std::string tail = " = %.1f \u00B7 %.2f " + mUnit + " / (%.1f + %.1f / 2) " + lUnit + " = " + f2;
    // only the perpendicular direction of a bracket takes the thickness first
    if (dir == "y" && geo.IsKonsole())
        AddNachweisFormel(vSs, lead + " / (t + e/2)" + tail,
                          {geo.Abstandsmontage_Alpham(), h.Mss() / perPrinted, t, e, h.Vss()}, -1);
    else
        AddNachweisFormel(vSs, lead + " / (e + t/2)" + tail,
                          {geo.Abstandsmontage_Alpham(), h.Mss() / perPrinted, e, t, h.Vss()}, -1);
    AddNachweisFormel(phiVSs, "= \u03A6 \u00B7 " + vSs + " = %.2f \u00B7 " + f2 + " = " + f2,
                      {bolt_ ? bolt_->phiVss() : 0.0, h.Vss(), h.Vss_phi()}, -1);
    // With no shear strength left there is no ratio to form. The row states instead that the load
    // exceeds a strength of 0, and no beta is printed.
    if (h.Vss() == 0)
        AddNachweisFormel("", f2 + " = " + vUa + " > " + phiVSs + (imperial_ ? " = 0 lbs" : " = 0 kN"),
                          {h.VUa()}, -1);
    else
        AddEtaFormel("\u03B2" + Sup(dir) + Sub("V"), "= " + vUa + " / " + phiVSs + " = %.2f", h.Eta());
}

void TShearChapterUS::PryOut() {
    const TQuerPryOutUS& s11 = a_->QuerPryOut();
    AddNachweisText(Plain(1347), anchorLabel_, true, &s11);
    if (!s11.NachweisGefuehrt()) return;
    const std::string u = v_ + " " + force_;
    // The two components are shown for information; the utilisation below uses the resultant in
    // the third row, which carries the marker of either direction.
    AddNachweisFormel("V" + SupSub("ay", "ua" + ovy_), fDemand_, {s11.Vuaay()}, -1);
    AddNachweisFormel("V" + SupSub("ax", "ua" + ovx_), fDemand_, {s11.Vuaax()}, -1);
    AddNachweisFormel("V" + SupSub("a", "ua" + ov_), fDemand_, {s11.Vuaa()}, -1);
    const long long kc = imperial_ ? 24 : 10;
    const double alphaChN = us_ ? us_->Alphachn(mode_) : 0.0;
    const double hef = us_ ? us_->hef() : 0.0;
    // As in the tension cone, the exponents are placeholders, so the argument list begins with the
    // coefficient, 0.5 and 1.5 before it reaches the values.
    const std::string sym = "= %d \u00B7 \u03B1" + Sub("ch,N") + " \u00B7 " + "f'" + SubSup("c", "%.1f") +
                            " \u00B7 " + "h" + SubSup("ef", "%.1f");
    const std::string nums = std::string(" = %d \u00B7 ") + "%.2f \u00B7 " + "%.0f" + Sup("%.1f") +
                             " \u00B7 " + (imperial_ ? "%.3f" : "%.0f") + Sup("%.1f");
    if (normal_)
        AddNachweisFormel("N" + Sub("b"), sym + nums + " = " + u,
                          {kc, 0.5, 1.5, kc, alphaChN, m_.Getfck_cube(), 0.5, hef, 1.5, s11.Nb()}, -1);
    else
        AddNachweisFormel("N" + Sub("b"),
                          sym + " \u00B7 " + "\u03BB" + nums + " \u00B7 " + "%.2f" + " = " + u,
                          {kc, 0.5, 1.5, kc, alphaChN, m_.Getfck_cube(), 0.5, hef, 1.5,
                           Phi(&TDBRailData_US::lambdaConcretePryout_V), s11.Nb()},
                          -1);
    // Symbols alone, without arguments. The row after it has no caption and continues this one
    // with the numbers.
    AddNachweisFormel("N" + Sub("cb"),
                      "= N" + Sub("b") + " \u00B7 " + "\u03C8" + Sub("s,N") + " \u00B7 " + "\u03C8" +
                          Sub("ed,N") + " \u00B7 " + "\u03C8" + Sub("co,N") + " \u00B7 " + "\u03C8" +
                          Sub("c,N") + " \u00B7 " + "\u03C8" + Sub("cp,N"),
                      {}, -1);
    AddNachweisFormel("", "= " + u + " \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f = " + u,
                      {s11.Nb(), s11.Psi_sn(), s11.Psi_edn(), s11.Psi_con(), s11.Psi_cn(), 1.0, s11.Ncb()},
                      -1);
    const TReinforcementShear& rs = p_.ReinforcementShear();
    // Decides on the extra factor of 0.75 below. Reinforcement must be present and of one of these
    // two kinds; the type alone is not enough.
    const bool supplementary =
        rs.HasZulage() && (rs.TypZulage() == rtbZulage || rs.TypZulage() == rtbRegular);
    // With phi 0.75, k_cp 2 and N_cb 20 kN the plain row gives 30.00 kN and the one with the extra
    // 0.75 gives 22.50 kN. In that row 0.75 is passed first for the symbols and again among the
    // numbers.
    const double kp = us_ ? us_->kp() : 0.0, phiC = Phi(&TDBRailData_US::phiConcrete_V);
    if (supplementary)
        AddNachweisFormel("\u03A6V" + Sub("cp"),
                          "= \u03A6 \u00B7 %.2f \u00B7 k" + Sub("cp") + " \u00B7 N" + Sub("cb") +
                              " = %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 " + u + " = " + u,
                          {0.75, phiC, 0.75, kp, s11.Ncb(), s11.Vcp_phi()}, -1);
    else
        AddNachweisFormel("\u03A6V" + Sub("cp"),
                          "= \u03A6 \u00B7 k" + Sub("cp") + " \u00B7 N" + Sub("cb") +
                              " = %.2f \u00B7 %.2f \u00B7 " + u + " = " + u,
                          {phiC, kp, s11.Ncb(), s11.Vcp_phi()}, -1);
    AddEtaFormel("\u03B2" + Sub("V"), "= V" + SupSub("a", "ua" + ov_) + " / \u03A6V" + Sub("cp") + " = %.2f",
                 s11.Eta());
}

void TShearChapterUS::ConcreteEdges() {
    // The edges carry the names the concrete panel and the results overview give them.
    const TProductMode edgeMode = imperial_ ? pmUSA_imperial : pmUSA_metric;
    const auto named = [edgeMode](TBauteilrand rand) { return Plain(1348) + " " + EdgeName(rand, edgeMode); };
    using TEdge = const TQuerBetonkantenbruchUS& (TAnchorLoadUS::*)() const;
    // Each edge is printed at the anchor where it is largest: an end edge mostly at the end anchor.
    // The edges towards c1 count at the anchors whose anchor reinforcement does not take over.
    const auto at = [&](TBauteilrand rand, TEdge of, const std::string& markerRand,
                        const std::string& markerQuer, bool end, TShownWhen when) {
        // The edge is fetched through a_ inside the block, so it belongs to the anchor being
        // printed. `named` is taken by reference, so the block must run before ConcreteEdges
        // returns.
        AtDecisiveAnchor(
            of, [&, rand, of, end] { ConcreteEdge(named(rand), markerRand, markerQuer, (a_->*of)(), end); },
            when);
    };
    at(brC11, &TAnchorLoadUS::QuerBetonkantenbruch1_1, ovy_, ovx_, false,
       TShownWhen::WithoutShearReinforcement);
    at(brC12, &TAnchorLoadUS::QuerBetonkantenbruch1_2, ovy_, ovx_, false,
       TShownWhen::WithoutShearReinforcement);
    // At the channel ends the load towards the edge acts along x, so the markers are passed the
    // other way round than for the side edges. Together with the true flag they cross back in
    // ConcreteEdge: the V_ay row takes MarkerQuer, which is ovy_ here.
    at(brC21, &TAnchorLoadUS::QuerBetonkantenbruch2_1, ovx_, ovy_, true, TShownWhen::Performed);
    at(brC22, &TAnchorLoadUS::QuerBetonkantenbruch2_2, ovx_, ovy_, true, TShownWhen::Performed);
}

void TShearChapterUS::ConcreteEdge(const std::string& Text, const std::string& MarkerRand,
                                   const std::string& MarkerQuer, const TQuerBetonkantenbruchUS& Nachweis,
                                   bool EndEdge) {
    // The heading names the edge in Text and the decisive anchor in anchorLabel_, since each edge
    // may be printed at a different anchor.
    AddNachweisText(Text, anchorLabel_, true, &Nachweis);
    if (!Nachweis.NachweisGefuehrt()) return;
    const std::string v = imperial_ ? "%.0f lbs" : "%.2f kN";
    // The load towards an edge runs across the channel at the side edges and along it at the ends;
    // each component keeps the seismic marker of its own direction.
    AddNachweisFormel("V" + SupSub("ay", "ua" + (EndEdge ? MarkerQuer : MarkerRand)), fDemand_,
                      {EndEdge ? Nachweis.VuaaQuer() : Nachweis.VuaaRand()}, -1);
    AddNachweisFormel("V" + SupSub("ax", "ua" + (EndEdge ? MarkerRand : MarkerQuer)), fDemand_,
                      {EndEdge ? Nachweis.VuaaRand() : Nachweis.VuaaQuer()}, -1);
    // The strength is set against this resultant and not against the component towards the edge;
    // the angle between them enters through the factor ψ90,V below.
    AddNachweisFormel("V" + SupSub("a", "ua" + ov_), fDemand_, {Nachweis.Vuaa()}, -1);
    AddEdgeLoadNote(c_, *a_, EndEdge, Nachweis.VuaaRand());
    // The exponent 4/3 as the fraction: a rounded decimal would not give the printed strength.
    const std::string sym = "= (\u03B1" + Sub("ch,V") + " \u00B7 \u03C8" + Sub("c,V") + ")" + " \u00B7 f'" +
                            SubSup("c", "%.1f") + " \u00B7 c" + SubSup("a1", "4/3");
    // The 4/3 is plain text and takes no argument, while the exponent 0.5 is a placeholder in both
    // halves. The list therefore starts with a single 0.5, followed by the factor, the concrete
    // strength, 0.5 again and the edge distance.
    const std::string nums = std::string(" = %.2f ") + " \u00B7 " + (imperial_ ? " %.0f" : " %.2f") +
                             Sup("%.1f") + " \u00B7 " + (imperial_ ? " %.3f" : " %.0f") + Sup("4/3");
    if (normal_) {
        AddNachweisFormel("V" + Sub("b"), sym + nums + " = " + v,
                          {0.5, Nachweis.Alpha_p(), m_.Getfck_cube(), 0.5, Nachweis.c1(), Nachweis.Vb()}, -1);
    } else {
        AddNachweisFormel("V" + Sub("b"), sym + " \u00B7 \u03BB" + nums + " \u00B7 " + "%.2f" + " = " + v,
                          {0.5, Nachweis.Alpha_p(), m_.Getfck_cube(), 0.5, Nachweis.c1(),
                           us_ ? us_->lambdaConcreteEdgeFailure_V() : 0.0, Nachweis.Vb()},
                          -1);
    }
    // The thickness factor from the member's thickness, the edge distance taken and the profile
    // height, as the calculation works it out.
    const double h = p_.Geometry().Betondicke(), hch = ProfileHeight();
    // A thin member lowers the strength, a thick one is capped at 1. With h = 200 mm, c_a1 = 150
    // mm and h_ch = 50 mm: (200 / 400)^(2/3) = 0.63. From h = 400 mm on, the row shows 1.00. The
    // value printed is the stored one.
    AddNachweisFormel("\u03C8" + Sub("h,V"),
                      "= min(1; (h / (2 \u00B7 (c" + Sub("a1") + " + h" + Sub("ch") + ")))" + Sup("2/3") +
                          ") = min(1; (" + re_.Length(h) + " / (2 \u00B7 (" + re_.Length(Nachweis.c1()) +
                          " + " + re_.Length(hch) + ")))" + Sup("2/3") + ") = %.2f",
                      {h, Nachweis.c1(), hch, Nachweis.Psi_hv()}, -1);
    // Every factor by its symbol and with two decimals, so that the printed factors give the printed
    // strength.
    AddNachweisFormel("\u03A6V" + Sub("cb"),
                      "= \u03A6 \u00B7 V" + Sub("b") + " \u00B7 \u03C8" + Sub("s,V") + " \u00B7 \u03C8" +
                          Sub("co,V") + " \u00B7 \u03C8" + Sub("h,V") + " \u00B7 \u03C8" + Sub("90,V"),
                      {}, -1);
    // The numbers follow the symbols of the row above one for one, so a factor added to one row
    // has to be added to the other. For example 0.75 · 20.00 kN · 0.80 · 1.00 · 0.50 · 1.00 = 6.00
    // kN.
    AddNachweisFormel("", "= %.2f \u00B7 " + v + " \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f = " + v,
                      {us_ ? us_->phiConcrete_V() : 0.0, Nachweis.Vb(), Nachweis.Psi_sv(), Nachweis.Psi_cov(),
                       Nachweis.Psi_hv(), Nachweis.Psi_90v(), Nachweis.Vcb_phi()},
                      -1);
    re_.Legend({{"\u03B1" + Sub("ch,V") + " \u00B7 \u03C8" + Sub("c,V"), kTextChannelEdgeFactor},
                {"\u03C8" + Sub("s,V"), kTextNeighbourFactor},
                {"\u03C8" + Sub("co,V"), kTextCornerFactor},
                {"\u03C8" + Sub("h,V"), kTextThicknessFactor},
                {"\u03C8" + Sub("90,V"), kTextLoadAngleFactor}});
    AddEtaFormel("\u03B2" + Sub("V"),
                 "= V" + Sup("a") + Sub("ua" + ov_) + " / \u03A6V" + Sub("cb") + " = %.2f", Nachweis.Eta());
}

// The anchor reinforcement at the edge: its strength is the smaller of the concrete strut and the
// stirrups' steel over the eccentricity factor x.
void TShearChapterUS::EdgeReinforcement() {
    const TQuerTolvarUS& s16 = a_->QuerTolvar_Veda();
    AddNachweisText(Plain(1755), anchorLabel_, false, &s16);
    if (!s16.NachweisGefuehrt()) return;
    // Two factors are needed because two materials compete: the concrete's reduces the strut and
    // the reinforcement's reduces the stirrups.
    const double phiC = Phi(&TDBRailData_US::phiConcrete_V), phiRe = Phi(&TDBRailData_US::phiRebar_V);
    const std::string u = v_ + " " + force_;
    // the resultant takes the marker of either shear direction, as the results overview shows it
    const std::string dem = "V" + SupSub("a", "ua" + ov_);
    const std::string res = "\u03A6V" + SupSub("a", "ca");
    AddNachweisFormel(dem, fDemand_, {s16.Vua()}, -1);
    // This basic strength is worked with the exponent 1.5 and the distance c1Strich, not with the
    // 4/3 and c1 of the edge check, so it need not equal the V_b printed there.
    AddNachweisFormel("V" + Sub("cb"),
                      "= (\u03B1" + Sub("ch,V") + " \u00B7 \u03C8" + Sub("c,V") + ")" + " \u00B7 f" +
                          SubSup("c", "%.1f") + " \u00B7 c'" + SubSup("a1", "%.1f") + " = %.2f \u00B7 %.0f" +
                          Sup("%.1f") + (imperial_ ? " \u00B7 %.3f" : " \u00B7 %.0f") + Sup("%.1f") + " = " +
                          u,
                      {0.5, 1.5, s16.Alpha_p(), m_.Getfck_cube(), 0.5, s16.c1Strich(), 1.5, s16.Vcb()}, -1);
    // The coefficient differs between the unit systems and so does its format: 2.85 needs two
    // decimals, as one would print a rounded value that no longer gives the result.
    const double factor = imperial_ ? 2.85 : 4.2;
    const std::string f = imperial_ ? "%.2f" : "%.1f";
    AddNachweisFormel("V" + Sub("ca,max"),
                      "= " + f + " \u00B7 c" + SubSup("a1", "%.2f") + " \u00B7 V" + Sub("cb") +
                          " \u00B7 \u03C8" + Sub("s,V") + " \u00B7 \u03C8" + Sub("c,V") + " \u00B7 \u03C8" +
                          Sub("h,V"),
                      {factor, -0.12}, -1);
    // The negative exponent makes the multiplier shrink as the edge distance grows. For c_a1 = 100
    // mm the metric row has 4.2 · 100^-0.12 = 2.42, so V_cb of 20 kN with factors of 1 leads to
    // about 48.3 kN.
    AddNachweisFormel(
        "",
        "= " + f + " \u00B7 %.3f" + Sup("%.2f") + " \u00B7 " + u +
            " \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f = " + u,
        {factor, s16.c1(), -0.12, s16.Vcb(), s16.Alpha_sv(), s16.Alpha_cv(), s16.Alpha_hv(), s16.Vcamax()},
        -1);
    AddNachweisFormel(asFy_, fDemand_, {s16.VrkCAsFyk()}, -1);
    // Shows how the eccentricity factor x comes about. It stands before the strength rows because
    // the stirrups' steel is divided by x there.
    re_.Eccentricity(ProfileHeight(), Hef(), s16.c1(), "c" + Sub("a1"), s16.Exz());
    if (imperial_) {
        AddNachweisFormel(res,
                          "= Min (V" + Sub("ca,max") + " \u00B7 \u03A6" + ", \u03A3(A" + Sub("s") +
                              " \u00B7 f" + Sub("y") + ") \u00B7 \u03C6 / x)",
                          {}, -1);
        // Both unit systems pass the same six values in the same order, and VuaRe is the strength,
        // not a load. With a strut of 50 kN, steel of 50 kN, both factors 0.75 and x = 1.25, the
        // choice is between 37.50 and 30.00 kN, and the steel governs.
        AddNachweisFormel("", "= Min (%.0f \u00B7 %.2f, %.0f  \u00B7 %.2f / %.3f) lbs = %.0f lbs",
                          {s16.Vcamax(), phiC, s16.VrkCAsFyk(), phiRe, s16.Exz(), s16.VuaRe()}, -1);
    } else {
        AddNachweisFormel(res,
                          "= Min (V" + Sub("ca,max") + " \u00B7 \u03A6" + Sub("Mc") + ", \u03A3(A" +
                              Sub("s") + " \u00B7 f" + Sub("y") + ") \u00B7 \u03A6 / x)",
                          {}, -1);
        AddNachweisFormel("", "= Min (%.2f \u00B7 %.2f , %.2f \u00B7 %.2f / %.3f) kN = %.2f kN",
                          {s16.Vcamax(), phiC, s16.VrkCAsFyk(), phiRe, s16.Exz(), s16.VuaRe()}, -1);
    }
    re_.Legend(re_.EccentricitySymbols("c" + Sub("a1")));
    AddEtaFormel("\u03B2" + Sub("V"), "= " + dem + " / " + res + " = %.2f", s16.Eta());
}

// The check of the stirrups alone. Unlike the block before, it has no concrete strut as an upper
// bound, and its load takes the marker of the y direction only. With 50 kN of steel, a factor of
// 0.75 and x = 1.25 the strength is 30.00 kN.
void TShearChapterUS::EdgeStirrups() {
    const TQuerTolvarUS& s17 = a_->QuerTolvar_Ved();
    AddNachweisText(Plain(1756), anchorLabel_, false, &s17);
    if (!s17.NachweisGefuehrt()) return;
    const double phiRe = Phi(&TDBRailData_US::phiRebar_V);
    const std::string u = v_ + " " + force_;
    const std::string dem = "V" + Sub("ua" + ovy_);
    const std::string res = "\u03A6V" + Sub("ca");
    AddNachweisFormel(dem, fDemand_, {s17.Vua()}, -1);
    AddNachweisFormel(asFy_, fDemand_, {s17.VrkCAsFyk()}, -1);
    re_.Eccentricity(ProfileHeight(), Hef(), s17.c1(), "c" + Sub("a1"), s17.Exz());
    AddNachweisFormel(res, "= " + asFy_ + " \u00B7 \u03A6 / x", {}, -1);
    AddNachweisFormel("", "= " + u + " \u00B7 %.2f / %.3f = " + u,
                      {s17.VrkCAsFyk(), phiRe, s17.Exz(), s17.VuaRe()}, -1);
    re_.Legend(re_.EccentricitySymbols("c" + Sub("a1")));
    AddEtaFormel("\u03B2" + Sub("V"), "= " + dem + " / " + res + " = %.2f", s17.Eta());
}

// ---- interaction ------------------------------------------------------------------------------

class TInteractionChapterUS {
  public:
    // Keeps references to the context and the interaction, so both have to outlive the chapter. It
    // does not derive from TChapterUS: the shared row builder forms the formulas, and no catalogue
    // factors are needed here.
    TInteractionChapterUS(const TReportContext& context, const TInteraktionUS& g)
        : c_(context), g_(g), rows_(context) {}
    void Build();

  private:
    void Anchor();
    void LoadPoint();

    const TReportContext& c_;
    const TInteraktionUS& g_;
    TInteractionRows rows_;
};

void TInteractionChapterUS::Build() {
    // The interaction is printed for the governing anchor and load point themselves; no other load
    // is looked up for a decisive check as in the two chapters before.
    PrintChapter(c_.rows, ChapterTitleUS(c_, 1680, 1762), g_.AnchorLoad != nullptr, g_.DesignLoad != nullptr,
                 {{"", [this] { Anchor(); }, [this] { LoadPoint(); }}});
}

void TInteractionChapterUS::Anchor() {
    // A missing anchor load, or one that is not of the US method, gives null here, and the
    // chapter's anchor part stays without formulas.
    if (const auto* own = dynamic_cast<const TAnchorLoadUS*>(g_.AnchorLoad))
        rows_.AddAnchorInteractionFormulas(*own);
}

void TInteractionChapterUS::LoadPoint() {
    if (const auto* own = dynamic_cast<const TDesignLoadUS*>(g_.DesignLoad))
        rows_.AddLoadPointInteractionFormulas(*own);
}

}  // namespace

void TdataModulReport::FillNachweiseUSImperial() { FillNachweiseUS(pmUSA_imperial); }
void TdataModulReport::FillNachweiseUSMetric() { FillNachweiseUS(pmUSA_metric); }

// The mode runs through to the chapters, where it selects both the catalogue's data and the units
// of the rows, so numbers and units come from the same system.
void TdataModulReport::FillNachweiseUS(TProductMode mode) {
    StartNachweiseLang();
    if (FLS && FRail) {
        // Held as a local because the chapters keep pointers and references taken from it; it has
        // to live until PrintLongChapters has returned.
        const TInteraktionUS g = GetInteraktionUS();
        const std::string anchorLabel = decisive::LabelOf(g.AnchorCaption);
        const std::string loadLabel = decisive::LabelOf(g.LoadCaption);
        const TReportContext context = Context();
        TLongChapters chapters;
        // Each chapter object exists only while its lambda runs. The lambdas capture the locals by
        // reference, so they may be called from PrintLongChapters but not stored beyond this
        // block.
        chapters.tension = [&] { TTensionChapterUS(context, mode, g, anchorLabel, loadLabel).Build(); };
        chapters.shear = [&] { TShearChapterUS(context, mode, g, anchorLabel, loadLabel).Build(); };
        chapters.interaction = [&] { TInteractionChapterUS(context, g).Build(); };
        // Either load is enough for the chapters to have something to show; a chapter then skips
        // the side that is missing.
        PrintLongChapters(context, g.AnchorLoad || g.DesignLoad, chapters);
    }
    // Stands outside the test, so the rows are published even when the load system or the rail is
    // missing and no chapter has been printed.
    PublishVerificationRows();
}
