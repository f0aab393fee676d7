// The long verification printout of the European method: the governing anchor's and the governing
// load point's verifications worked out row by row with the stored characteristic and design
// values. Every resistance compared is the one the channel calculation stored; where the
// calculation derived it from inputs it keeps no number of (the reinforcement's anchorage length,
// bond strength and eccentricity), the rows work those out again from the same inputs, so that the
// printed factors give the printed result.

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <utility>
#include <vector>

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
#include "ReportStirrups.h"
#include "TextIds.h"

using reinforcement_rows::kTextActingStirrups;
using reinforcement_rows::kTextAnchorageDepth;
using reinforcement_rows::kTextBarDiameter;
using reinforcement_rows::kTextBarsInBreakoutBody;
using reinforcement_rows::kTextBondConditions;
using reinforcement_rows::kTextChannelEdgeFactor;
using reinforcement_rows::kTextConcretePartialFactor;
using reinforcement_rows::kTextConcreteTensileStrength;
using reinforcement_rows::kTextCornerFactor;
using reinforcement_rows::kTextCover;
using reinforcement_rows::kTextCubeStrength;
using reinforcement_rows::kTextEdgeBarDiameter;
using reinforcement_rows::kTextEffectiveBars;
using reinforcement_rows::kTextHookFactor;
using reinforcement_rows::kTextLayoutAtAnchor;
using reinforcement_rows::kTextLegCrossSection;
using reinforcement_rows::kTextLegInCone;
using reinforcement_rows::kTextLegOfStirrup;
using reinforcement_rows::kTextLoadAngleFactor;
using reinforcement_rows::kTextNeighbourFactor;
using reinforcement_rows::kTextPositionFactor;
using reinforcement_rows::kTextProfileHeight;
using reinforcement_rows::kTextReducedEdgeDistance;
using reinforcement_rows::kTextStaggeredLayout;
using reinforcement_rows::kTextSteelPartialFactor;
using reinforcement_rows::kTextStirrupsPerAnchor;
using reinforcement_rows::kTextStirrupWidth;
using reinforcement_rows::kTextThicknessFactor;
using reinforcement_rows::kTextYieldStrength;
using reinforcement_rows::TSymbols;
using sections::A;
using sections::Args;
using sections::Fmt;
using sections::Lit;
using sections::Plain;
using sections::RText;
using sections::Sub;
using sections::Sup;
using sections::SupSub;

namespace {

// The multiplication dot of every formula, as in the short tables.
constexpr const char* kDot = " \u00B7 ";

constexpr int kTextTension = 1327;
constexpr int kTextTensionLongitudinal = 1748;
constexpr int kTextShear = 1328;
constexpr int kTextShearLongitudinal = 1749;
constexpr int kTextInteraction = 1329;
constexpr int kTextInteractionLongitudinal = 1750;

// What the European tension and shear chapters form alike: the governing anchor and load point,
// the fire suffix and duration, and the characteristic cone resistance.
class TChapterEU : public TLongChapter {
  public:
    TChapterEU(const TReportContext& context, const TAnchorLoadEU* a, const TDesignLoadEU* d,
               const std::string& anchorLabel, const std::string& loadLabel)
        : TLongChapter(context),
          a_(a),
          d_(d),
          anchorLabel_(anchorLabel),
          loadLabel_(loadLabel),
          fi_(context.FireSuffix()),
          fire_(context.position.Loads().Feuerwiderstandsdauer()),
          m_(context.position.Material()) {}

  protected:
    // A design resistance that can be the channel's dynamic-load value.
    void Reduction(bool tension, const std::string& caption, const std::string& fmt, const Args& args,
                   double R) {
        AddOberlastFormel(c_, pmEurope, tension, caption, fmt, args, R);
    }
    // The characteristic cone resistance row of the cone and pry-out blocks.
    void ConeCharacteristic(double alphaCh, double hef, double nrkc0);
    // f_bd = 2.25 · η1 · f_ctk,0.05 / γ, η1 0.7 in poor bond conditions.
    void BondStrength(const std::string& gamma, double gammaValue, TVerbundbereich zone, double fbd);
    // x = 1 + e_s / (0.85 · d) of the shear reinforcement at edge distance c1, with e_s and d
    // worked out from the inputs as the calculation takes them.
    void EccentricityRows(double c1, double x) {
        re_.Eccentricity(ProfileHeight(), Hef(), c1, "c" + Sub("1"), x);
    }
    // One row that names the block's symbols, each with its text.
    void Legend(const reinforcement_rows::TSymbols& symbols) { re_.Legend(symbols); }
    // The format of an input length in mm.
    std::string Mm(double v) const { return re_.Length(v); }
    // The catalogue's profile height and effective anchorage depth of the channel, mm.
    double ProfileHeight() const { return c_.rail && c_.rail->EU() ? c_.rail->EU()->ProfilHoehe() : 0.0; }
    double Hef() const { return c_.rail && c_.rail->EU() ? c_.rail->EU()->hef() : 0.0; }

    // The block where check `of` is largest among the anchors at which it counts (`when`, the
    // results overview's rule): the governing anchor's, or another's (a_ and anchorLabel_ name it
    // meanwhile).
    template <class Check>
    void AtDecisiveAnchor(const Check& (TAnchorLoadEU::*of)() const, const std::function<void()>& block,
                          TShownWhen when = TShownWhen::Performed) {
        AtDecisive(
            a_, anchorLabel_, sections::kTextAnchorCaption, c_.governing->Ankerlasten(),
            [of](const TAnchorLoadEU& a) -> const TNachweis* { return &(a.*of)(); },
            [when](const TAnchorLoadEU& a) { return IsShown(when, a); }, block);
    }
    // The same for a load point's check.
    template <class Check>
    void AtDecisiveLoad(const Check& (TDesignLoadEU::*of)() const, const std::function<void()>& block) {
        AtDecisive(
            d_, loadLabel_, sections::kTextLoadCaption, c_.governing->Bemessungslasten(),
            [of](const TDesignLoadEU& d) -> const TNachweis* { return &(d.*of)(); },
            [](const TDesignLoadEU&) { return true; }, block);
    }

    // The governing anchor and load point, or while a block prints the load its check is decisive at.
    const TAnchorLoadEU* a_;
    const TDesignLoadEU* d_;
    std::string anchorLabel_, loadLabel_;
    const std::string fi_;  // ",fi" under fire
    const TFeuerwiderstandsdauer fire_;
    const TMaterial& m_;
    const reinforcement_rows::TReinforcementRows re_{c_, false};
};

void TChapterEU::ConeCharacteristic(double alphaCh, double hef, double nrkc0) {
    const std::string caption = "N" + Sup("0") + Sub("Rk,c" + fi_);
    const std::string symbols = "\u03B1" + Sub("ch") + kDot + "f" + Sup("%.1f") + Sub("ck,cube") + kDot +
                                "h" + Sup("%.1f") + Sub("ef");
    const std::string numbers =
        std::string("%.1f") + kDot + "%.2f" + kDot + "%.0f" + Sup("%.1f") + kDot + "%.0f" + Sup("%.1f");
    if (!m_.IsNormalBeton()) {
        AddNachweisFormel(
            caption,
            "= %.1f \u00B7 \u03BB \u00B7 " + symbols + " = %.1f \u00B7 %.2f \u00B7 %.2f \u00B7 %.0f" +
                Sup("%.1f") + " \u00B7 %.0f" + Sup("%.1f") + " = %.2f kN",
            {8.5, 0.5, 1.5, 8.5, m_.Lambda(), alphaCh, m_.Getfck_cube(), 0.5, hef, 1.5, nrkc0}, -1);
    } else if (fire_ == fwdNone) {
        AddNachweisFormel(caption, "= %.1f" + std::string(kDot) + symbols + " = " + numbers + " = %.2f kN",
                          {8.5, 0.5, 1.5, 8.5, alphaCh, m_.Getfck_cube(), 0.5, hef, 1.5, nrkc0}, -1);
    } else if (fire_ == fwdR90) {
        AddNachweisFormel(caption,
                          "= h" + Sub("ef") + " / 200 \u00B7 %.1f \u00B7 " + symbols +
                              " = %.2f / 200 \u00B7 " + numbers + " = %.2f kN",
                          {8.5, 0.5, 1.5, hef, 8.5, alphaCh, 25.0, 0.5, hef, 1.5, nrkc0}, -1);
    } else if (fire_ == fwdR120) {
        AddNachweisFormel(caption,
                          "= %.1f \u00B7 h" + Sub("ef") + " / 200 \u00B7 %.1f \u00B7 " + symbols +
                              " = %.1f \u00B7 %.2f / 200 \u00B7 " + numbers + " = %.2f kN",
                          {0.8, 8.5, 0.5, 1.5, 0.8, hef, 8.5, alphaCh, 25.0, 0.5, hef, 1.5, nrkc0}, -1);
    }
}

void TChapterEU::BondStrength(const std::string& gamma, double gammaValue, TVerbundbereich zone, double fbd) {
    const double eta1 = zone == VBII ? 0.7 : 1.0;
    AddNachweisFormel("f" + Sub("bd"),
                      std::string("= 2.25 · \u03B7") + Sub("1") + std::string(" · f") + Sub("ctk,0.05") +
                          " / " + gamma +
                          std::string(" = 2.25 · %.2f · %.2f N/mm\u00B2 / %.2f = %.2f N/mm\u00B2"),
                      {eta1, m_.Getfctk0_5(), gammaValue, fbd}, -1);
}

// ---- tension ----------------------------------------------------------------------------------

class TTensionChapterEU : public TChapterEU {
  public:
    using TChapterEU::TChapterEU;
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
    void Anchorage(const TZugVerbundversagenEU& t9);

    const std::string nEdaSup_ = "N" + Sup("a") + Sub("Ed");  // N^a_Ed, superscript then subscript
    const std::string nEdaSs_ = "N" + SupSub("a", "Ed");      // the same written as one pair
    const std::string betaN_ = "\u03B2" + Sub("N");
    const std::string kN_ = "= %.2f kN";
};

void TTensionChapterEU::Build() {
    TFailureSteps steps;
    steps.steelAtAnchor = [this] {
        AtDecisiveAnchor<TZugAnkerEU>(&TAnchorLoadEU::ZugAnker, [this] { AnchorSteel(); });
        AtDecisiveAnchor<TZugAnkerSchieneEU>(&TAnchorLoadEU::ZugAnkerSchiene, [this] { ConnectionSteel(); });
    };
    steps.steelAtLoadPoint = [this] {
        AtDecisiveLoad<TZugProfilschenkelEU>(&TDesignLoadEU::ZugProfilschenkel, [this] { LipSteel(); });
        if (c_.HasBolt())
            AtDecisiveLoad<TZugSchraubeEU>(&TDesignLoadEU::ZugSchraube, [this] { BoltSteel(); });
        AtDecisiveLoad<TZugBiegungSchieneEU>(&TDesignLoadEU::ZugBiegungSchiene, [this] { ChannelBending(); });
    };
    steps.concreteAtAnchor = [this] {
        AtDecisiveAnchor(&TAnchorLoadEU::ZugHerausziehen, [this] { PullOut(); });
        // The cone counts at the anchors whose tension reinforcement does not take over, the
        // reinforcement's checks at those where it does.
        AtDecisiveAnchor(
            &TAnchorLoadEU::ZugBetonausbruch, [this] { ConcreteCone(); },
            TShownWhen::WithoutTensionReinforcement);
        AtDecisiveAnchor(
            &TAnchorLoadEU::ZugZusatzbewehrung, [this] { Reinforcement(); },
            TShownWhen::WithTensionReinforcement);
        AtDecisiveAnchor(
            &TAnchorLoadEU::ZugVerbundbewehrung, [this] { ReinforcementBond(); },
            TShownWhen::WithTensionReinforcement);
    };
    PrintFailureChapter(Plain(c_.HasLongitudinalLoads() ? kTextTensionLongitudinal : kTextTension),
                        a_ != nullptr, d_ != nullptr, steps);
}

void TTensionChapterEU::AnchorSteel() {
    const TZugAnkerEU& t1 = a_->ZugAnker();
    AddNachweisText(Plain(1337), anchorLabel_, true, &t1);
    if (!t1.NachweisGefuehrt()) return;
    AddNachweisFormel(nEdaSup_, kN_, {t1.NEda()}, -1);
    Reduction(true, "N" + Sub("Rd,s,a" + fi_),
              "= N" + Sub("Rk,s,a" + fi_) + " / \u03B3" + Sub("Ms,sa" + fi_) + " = %.2f kN / %.2f = %.2f kN",
              {t1.Nrks_a(), t1.GammaMs(), t1.NRds_a()}, t1.NRds_a());
    AddEtaFormel(betaN_, "= " + nEdaSs_ + " / N" + Sub("Rd,s,a" + fi_) + " = %.2f", t1.Eta());
}

void TTensionChapterEU::ConnectionSteel() {
    const TZugAnkerSchieneEU& t2 = a_->ZugAnkerSchiene();
    AddNachweisText(Plain(1338), anchorLabel_, true, &t2);
    if (!t2.NachweisGefuehrt()) return;
    AddNachweisFormel(nEdaSs_, kN_, {t2.NEda()}, -1);
    Reduction(true, "N" + Sub("Rd,s,c" + fi_),
              "= N" + Sub("Rk,s,c" + fi_) + " / \u03B3" + Sub("Ms,ca" + fi_) + " = %.2f kN / %.2f = %.2f kN",
              {t2.NRks_c(), t2.GammaMsc(), t2.NRds_c()}, t2.NRds_c());
    AddEtaFormel(betaN_, "= " + nEdaSs_ + " / N" + Sub("Rd,s,c" + fi_) + " = %.2f", t2.Eta());
}

void TTensionChapterEU::LipSteel() {
    const TZugProfilschenkelEU& t3 = d_->ZugProfilschenkel();
    AddNachweisText(Plain(1339), loadLabel_, true, &t3);
    if (!t3.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + Sub("Ed"), kN_, {t3.NEd()}, -1);
    Reduction(true, "N" + Sub("Rd,s,l" + fi_),
              "= N" + Sub("Rk,s,l" + fi_) + " / \u03B3" + Sub("Ms,l" + fi_) + " = %.2f kN / %.2f = %.2f kN",
              {t3.Nrks_l(), t3.GammaMsl(), t3.NRds_l()}, t3.NRds_l());
    AddEtaFormel(betaN_, "= N" + Sub("Ed") + " / N" + Sub("Rd,s,l" + fi_) + " = %.2f", t3.Eta());
}

void TTensionChapterEU::BoltSteel() {
    const TZugSchraubeEU& t4 = d_->ZugSchraube();
    AddNachweisText(Plain(1340), loadLabel_, true, &t4);
    if (!t4.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + Sub("Ed"), kN_, {t4.NEd()}, -1);
    AddNachweisFormel(
        "N" + Sub("Rd,s" + fi_),
        "= N" + Sub("Rk,s" + fi_) + " / \u03B3" + Sub("Ms" + fi_) + " = %.2f kN / %.2f = %.2f kN",
        {t4.Nrks(), t4.GammaMs(), t4.NRds()}, -1);
    AddEtaFormel(betaN_, "= N" + Sub("Ed") + " / N" + Sub("Rd,s" + fi_) + " = %.2f", t4.Eta());
}

void TTensionChapterEU::ChannelBending() {
    const TZugBiegungSchieneEU& t5 = d_->ZugBiegungSchiene();
    AddNachweisText(Plain(1341), loadLabel_, true, &t5);
    if (!t5.NachweisGefuehrt()) return;
    AddNachweisFormel("M" + Sub("Ed"), "= %.2f Nm", {t5.MEd()}, -1);
    AddNachweisFormel(
        "M" + Sub("Rd,s,flex" + fi_),
        "= M" + Sub("Rk,s,flex" + fi_) + " / \u03B3" + Sub("Ms,flex" + fi_) + " = %.2f Nm / %.2f = %.2f Nm",
        {t5.MRks_flex(), t5.GammaMs_flex(), t5.MRds_flex()}, -1);
    AddEtaFormel(betaN_, "= M" + Sub("Ed") + " / M" + Sub("Rd,s,flex" + fi_) + " = %.2f", t5.Eta());
}

void TTensionChapterEU::PullOut() {
    const TZugHerausziehenEU& t6 = a_->ZugHerausziehen();
    AddNachweisText(Plain(1342), anchorLabel_, true, &t6);
    if (!t6.NachweisGefuehrt()) return;
    AddNachweisFormel(nEdaSup_, kN_, {t6.NEda()}, -1);
    const std::string caption = "N" + Sub("Rd,p" + fi_);
    const std::string terms = "N" + Sub("Rk,p") + std::string(" · ψ") + Sub("c") + std::string(" · ψ") +
                              Sub("ucr,N") + " / \u03B3" + Sub("Mp" + fi_);
    switch (fire_) {
        case fwdNone:
            AddNachweisFormel(caption,
                              "= " + terms + std::string(" = %.2f kN · %.2f · %.1f / %.2f = %.2f kN"),
                              {t6.Nrkp(), t6.Psi_c(), t6.Psi_ucrn(), t6.GammaMp(), t6.NRdp()}, -1);
            break;
        case fwdR90:
        case fwdR120: {
            const double f = fire_ == fwdR90 ? 0.25 : 0.2;
            AddNachweisFormel(caption,
                              std::string("= %.2f · ") + terms +
                                  std::string(" = %.2f · %.2f kN · %.2f · %.1f / %.2f = %.2f kN"),
                              {f, f, t6.Nrkp(), t6.Psi_c(), t6.Psi_ucrn(), t6.GammaMp(), t6.NRdp()}, -1);
            break;
        }
        case fwdR30:
        case fwdR60:
            // no pull-out resistance is set for these durations
            break;
    }
    AddEtaFormel(betaN_, "= " + nEdaSup_ + " / N" + Sub("Rd,p" + fi_) + " = %.2f", t6.Eta());
}

void TTensionChapterEU::ConcreteCone() {
    const TZugBetonausbruchEU& t7 = a_->ZugBetonausbruch();
    AddNachweisText(Plain(1343), anchorLabel_, true, &t7);
    if (!t7.NachweisGefuehrt()) return;
    AddNachweisFormel(nEdaSup_, kN_, {t7.NEda()}, -1);
    ConeCharacteristic(t7.alpha_ch(), t7.hef(), t7.Nrkc0());
    AddNachweisFormel("N" + Sub("Rd,c" + fi_),
                      "= N" + Sup("0") + Sub("Rk,c" + fi_) + " \u00B7 \u03B1" + Sub("s,N") +
                          " \u00B7 \u03B1" + Sub("c,N") + " \u00B7 \u03B1" + Sub("e,N") + " \u00B7 \u03C8" +
                          Sub("re,N") + " \u00B7 \u03C8" + Sub("ucr,N") + " / " + "\u03B3" + Sub("Mc" + fi_),
                      {}, -1);
    AddNachweisFormel(
        "", "= %.2f kN \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f / %.2f = %.2f kN",
        {t7.Nrkc0(), t7.Alpha_sn(), t7.Alpha_cn(), t7.Alpha_en(), t7.Psi_ren(), t7.Psi_ucrn(), t7.GammaMc(),
         t7.NRdc()},
        -1);
    AddEtaFormel(betaN_, "= " + nEdaSup_ + " / N" + Sub("Rd,c" + fi_) + " = %.2f", t7.Eta());
}

void TTensionChapterEU::Reinforcement() {
    const TZugZulageBewehrungEU& t8 = a_->ZugZusatzbewehrung();
    AddNachweisText(Plain(1344), anchorLabel_, false, &t8);
    if (!t8.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + Sub("Ed,re"), kN_, {t8.NEdrea()}, -1);
    // two legs per stirrup; mm² · N/mm² in kN
    const TReinforcementTension& r = p_.ReinforcementTension();
    AddNachweisFormel("N" + Sub("Rk,re" + fi_),
                      std::string("= 2 · n · π · d") + Sub("s") + Sup("2") + " / 4" + std::string(" · f") +
                          Sub("yk") + std::string(" = 2 · %d · π · (") + Mm(r.ds()) + ")" + Sup("2") +
                          std::string(" / 4 · %.0f N/mm\u00B2 = %.2f kN"),
                      {static_cast<long long>(r.AnzahlProBolzen()), r.ds(), r.fyk(), t8.NRkre()}, -1);
    AddNachweisFormel(
        "N" + Sub("Rd,re" + fi_),
        "= N" + Sub("Rk,re" + fi_) + " / \u03B3" + Sub("Ms,re" + fi_) + " = %.2f kN / %.2f = %.2f kN",
        {t8.NRkre(), t8.GammaMsre_N(), t8.NRdre()}, -1);
    Legend({{"n", kTextStirrupsPerAnchor},
            {"d" + Sub("s"), kTextBarDiameter},
            {"f" + Sub("yk"), kTextYieldStrength},
            {"\u03B3" + Sub("Ms,re"), kTextSteelPartialFactor}});
    AddEtaFormel(betaN_, "= N" + Sub("Ed,re") + " / " + "N" + Sub("Rd,re" + fi_) + " = %.2f", t8.Eta());
}

// N_Rd,a = 2 · n · l1 · π · ds · f_bd / α: the two legs of every stirrup anchored in the cone.
void TTensionChapterEU::Anchorage(const TZugVerbundversagenEU& t9) {
    const TReinforcementTension& r = p_.ReinforcementTension();
    const double b = TPreCalculation::GetBuegelBreiteBewehrungZug(c_.rail, p_);
    const double hch = ProfileHeight(), cover = p_.Geometry().Betondeckung();
    // the calculation's own length and bond strength of the stirrups in the cone
    const double l1 = TPreCalculation::GetBuegelLaengeBewehrungZug_l1(c_.rail, p_);
    const double fbd = m_.Getfbd0() * (r.VB() == VBII ? 0.7 : 1.0);
    AddNachweisFormel("l" + Sub("1"),
                      "= h" + Sub("ef") + " - (b - d" + Sub("s") + ")" +
                          std::string(" · tan 35° / 2 - max(c; h") + Sub("ch") + ") = " + Mm(Hef()) + " - (" +
                          Mm(b) + " - " + Mm(r.ds()) + ")" + std::string(" · tan 35° / 2 - max(") +
                          Mm(cover) + "; " + Mm(hch) + ") = %.1f mm",
                      {Hef(), b, r.ds(), cover, hch, l1}, -1);
    // the concrete's partial factor of the bond strength, named as in every other concrete row
    BondStrength("\u03B3" + Sub("Mc"), 1.5, r.VB(), fbd);
    AddNachweisFormel("N" + Sub("Rd,a" + fi_),
                      std::string("= 2 · n · l") + Sub("1") + std::string(" · π · d") + Sub("s") +
                          std::string(" · f") + Sub("bd") + std::string(" / α = 2 · %d · %.1f mm · π · ") +
                          Mm(r.ds()) + std::string(" · %.2f N/mm\u00B2 / %.2f = %.2f kN"),
                      {static_cast<long long>(r.AnzahlProBolzen()), l1, r.ds(), fbd, 0.7, t9.Nrda()}, -1);
    Legend({{"n", kTextStirrupsPerAnchor},
            {"l" + Sub("1"), kTextLegInCone},
            {"h" + Sub("ef"), kTextAnchorageDepth},
            {"b", kTextStirrupWidth},
            {"d" + Sub("s"), kTextBarDiameter},
            {"c", kTextCover},
            {"h" + Sub("ch"), kTextProfileHeight},
            {"\u03B7" + Sub("1"), kTextBondConditions},
            {"f" + Sub("ctk,0.05"), kTextConcreteTensileStrength},
            {"\u03B3" + Sub("Mc"), kTextConcretePartialFactor},
            {"\u03B1", kTextHookFactor}});
}

void TTensionChapterEU::ReinforcementBond() {
    const TZugVerbundversagenEU& t9 = a_->ZugVerbundbewehrung();
    AddNachweisText(Plain(1345), anchorLabel_, false, &t9);
    if (!t9.NachweisGefuehrt()) return;
    AddNachweisFormel("N" + Sub("Ed,re"), kN_, {t9.NEdrea()}, -1);
    Anchorage(t9);
    AddEtaFormel(betaN_, "= N" + Sub("Ed,re") + " / N" + Sub("Rd,a" + fi_) + " = %.2f", t9.Eta());
}

// ---- shear ------------------------------------------------------------------------------------

class TShearChapterEU : public TChapterEU {
  public:
    using TChapterEU::TChapterEU;
    void Build();

  private:
    // " Y " or " X ": the blocks of one check in both directions name theirs.
    static std::string Direction(const char* dir) { return dir[0] == 'y' ? " Y " : " X "; }
    void AnchorSteel();
    void ConnectionSteel(const char* dir, const TQuerAnkerSchieneEU& c);
    void Lip(const char* dir, const TQuerAufbiegungSchieneEU& l);
    void BoltSteel(const char* dir, const TQuerSchraubeEU& b);
    void LeverArm(const char* dir, const TQuerMitHebelarmEU& h);
    void PryOut();
    void ConcreteEdges();
    // EndEdge: an edge at a channel end (c21, c22), whose load towards it runs along the channel.
    void ConcreteEdge(const std::string& Title, const TQuerBetonkantenbruchEU& e, bool EndEdge);
    void Reinforcement();
    void ReinforcementBond();
    void Anchorage(const TQuerVerbundversagenEU& s17);
    void ShearLegend(TSymbols symbols);
    // The stirrup method's symbols: those of the stirrups' legs where they were worked out, those
    // of the concrete strut's resistance where it is printed (strut) and those of the steel's sum
    // where it was worked out (steel).
    void TolvarLegend(bool legs, bool strut, bool steel);
    // The stirrups of both layouts at the shown anchor, worked out once for the rows of a check.
    struct TTolvarLayouts {
        TTolvarBuegelList atAnchor;
        TTolvarBuegelList staggered;
        bool found = false;  // they give the check's stored bond and hook resistances
    };
    // Σ(A_s · f_yk) = n · A_s · f_yk of the stirrups of the layout whose sum the check took; false
    // where only the sum could be printed.
    bool AsFykRows(const TQuerTolvarEU& t, const TTolvarLayouts& layouts);
    // The factors of a concrete edge's resistance, as the edge blocks and the stirrup method name
    // them.
    static TSymbols EdgeFactorSymbols();
    void EdgeReinforcement();
    void EdgeStirrups();
    // Bond plus hook: the row shows the arrangement of the smaller sum (the first on a tie), with
    // its stirrups' legs worked out above it where they give the stored resistances.
    void BondHook(const TQuerTolvarEU& t, const TTolvarLayouts& layouts);
    void BondHookRows(const TTolvarBuegelList& legs, bool staggered);
    // The stirrups of both layouts at the shown anchor that give t's stored bond and hook
    // resistances; not found when no load across the channel gives them.
    TTolvarLayouts TolvarStirrups(const TQuerTolvarEU& t) const;
    // Σl = Σ l_j of the legs, with the places of the stirrups and their layout below; Σl.
    double LegSum(const std::string& symbol, const TTolvarBuegelList& legs, bool staggered);
    // The resistances of the stirrups by the approval's method, kN.
    double Bond(const TTolvarBuegelList& legs) const;
    double Hook(const TTolvarBuegelList& legs) const;
    double AsFyk() const;  // of one leg

    const std::string betaV_ = "\u03B2" + Sub("V");
    const std::string asFyk_ = "\u03A3(A" + Sub("s") + " \u00B7 f" + Sub("yk") + ")";
};

void TShearChapterEU::Build() {
    TFailureSteps steps;
    steps.steelAtAnchor = [this] {
        AnchorSteel();
        AtDecisiveAnchor<TQuerAnkerSchieneEU>(&TAnchorLoadEU::QuerYAnkerSchiene,
                                              [this] { ConnectionSteel("y", a_->QuerYAnkerSchiene()); });
        AtDecisiveAnchor<TQuerAnkerSchieneEU>(&TAnchorLoadEU::QuerXAnkerSchiene,
                                              [this] { ConnectionSteel("x", a_->QuerXAnkerSchiene()); });
    };
    steps.steelAtLoadPoint = [this] {
        AtDecisiveLoad<TQuerAufbiegungSchieneEU>(&TDesignLoadEU::QuerYProfilschenkel,
                                                 [this] { Lip("y", d_->QuerYProfilschenkel()); });
        AtDecisiveLoad<TQuerAufbiegungSchieneEU>(&TDesignLoadEU::QuerXProfilschenkel,
                                                 [this] { Lip("x", d_->QuerXProfilschenkel()); });
        if (c_.HasBolt()) {
            AtDecisiveLoad(&TDesignLoadEU::QuerySchraube, [this] { BoltSteel("y", d_->QuerySchraube()); });
            AtDecisiveLoad(&TDesignLoadEU::QuerxSchraube, [this] { BoltSteel("x", d_->QuerxSchraube()); });
            AtDecisiveLoad(&TDesignLoadEU::QuerYMitHebelarm,
                           [this] { LeverArm("y", d_->QuerYMitHebelarm()); });
            AtDecisiveLoad(&TDesignLoadEU::QuerxMitHebelarm,
                           [this] { LeverArm("x", d_->QuerxMitHebelarm()); });
        }
    };
    steps.concreteAtAnchor = [this] {
        AtDecisiveAnchor(&TAnchorLoadEU::QuerPryOut, [this] { PryOut(); });
        ConcreteEdges();
        // The shear reinforcement's checks count at the anchors where it takes over the edge.
        const TShownWhen reinforced = TShownWhen::WithShearReinforcement;
        AtDecisiveAnchor(
            &TAnchorLoadEU::QuerZusatzbewehrung, [this] { Reinforcement(); }, reinforced);
        AtDecisiveAnchor(
            &TAnchorLoadEU::QuerVerbundversagen, [this] { ReinforcementBond(); }, reinforced);
        AtDecisiveAnchor(
            &TAnchorLoadEU::QuerTolvar_Veda, [this] { EdgeReinforcement(); }, reinforced);
        AtDecisiveAnchor(
            &TAnchorLoadEU::QuerTolvar_Ved, [this] { EdgeStirrups(); }, reinforced);
    };
    PrintFailureChapter(Plain(c_.HasLongitudinalLoads() ? kTextShearLongitudinal : kTextShear), a_ != nullptr,
                        d_ != nullptr, steps);
}

void TShearChapterEU::AnchorSteel() {
    // The European calculation does not carry out these two; they print "Not decisive".
    AddNachweisText(Plain(1337) + " Y ", anchorLabel_, true, &a_->QuerYAnker());
    AddNachweisText(Plain(1337) + " X ", anchorLabel_, true, &a_->QuerXAnker());
}

void TShearChapterEU::ConnectionSteel(const char* dir, const TQuerAnkerSchieneEU& c) {
    const std::string ad = std::string("a") + dir;
    AddNachweisText(Plain(1338) + Direction(dir), anchorLabel_, true, &c);
    if (!c.NachweisGefuehrt()) return;
    AddNachweisFormel("V" + Sup(ad) + Sub("Ed"), "= %.2f kN", {c.VEda()}, -1);
    Reduction(false, "V" + Sup(dir) + Sub("Rd,s,c" + fi_),
              "= V" + Sup(dir) + Sub("Rk,s,c" + fi_) + " / \u03B3" + Sub("Ms" + fi_) +
                  " = %.2f kN / %.2f = %.2f kN",
              {c.VRksc(), c.GammaMscav(), c.VRdsc()}, c.VRdsc());
    AddEtaFormel("\u03B2" + Sup(dir) + Sub("V"),
                 "= V" + Sup(ad) + Sub("Ed") + " / V" + Sup(dir) + Sub("Rd,s,c" + fi_) + " = %.2f", c.Eta());
}

void TShearChapterEU::Lip(const char* dir, const TQuerAufbiegungSchieneEU& l) {
    // Along the channel the bolt's teeth carry the load into the lips.
    if (dir[0] == 'x' && NoBoltBlock(Plain(1346) + Direction(dir), loadLabel_, l.VEd())) return;
    AddNachweisText(Plain(1346) + Direction(dir), loadLabel_, true, &l);
    if (!l.NachweisGefuehrt()) return;
    AddNachweisFormel("V" + Sup(dir) + Sub("Ed"), "= %.2f kN", {l.VEd()}, -1);
    if (dir[0] == 'x' && l.VRds() == 0) {
        // The catalogue gives no resistance along the channel: no quotient 0 / 0 to work out.
        AddNachweisFormel("V" + Sup(dir) + Sub("Rd,s,l" + fi_),
                          "= 0 kN: " + RText(kTextNoResistanceAlongChannel), {}, -1);
    } else {
        Reduction(false, "V" + Sup(dir) + Sub("Rd,s,l" + fi_),
                  "= V" + Sup(dir) + Sub("Rk,s,l" + fi_) + " / \u03B3" + Sub("Ms,l" + fi_) +
                      " = %.2f kN / %.2f = %.2f kN",
                  {l.Vrks_l(), l.GammaMs_l(), l.VRds()}, l.VRds());
    }
    AddEtaFormel("\u03B2" + Sup(dir) + Sub("V"),
                 "= V" + Sup(dir) + Sub("Ed") + " / V" + Sup(dir) + Sub("Rd,s,l" + fi_) + " = %.2f", l.Eta());
}

void TShearChapterEU::BoltSteel(const char* dir, const TQuerSchraubeEU& b) {
    // A bolt block names its direction, as the anchor and lip blocks do.
    AddNachweisText(Plain(1340) + Direction(dir), loadLabel_, false, &b);
    if (!b.NachweisGefuehrt()) return;
    AddNachweisFormel("V" + Sup(dir) + Sub("Ed"), "= %.2f kN", {b.VEd()}, -1);
    AddNachweisFormel(
        "V" + Sup(dir) + Sub("Rd,s" + fi_),
        "= V" + Sup(dir) + Sub("Rk,s" + fi_) + " / \u03B3" + Sub("Ms" + fi_) + " = %.2f kN / %.2f = %.2f kN",
        {b.Vrks(), b.GammaMsv(), b.VRds()}, -1);
    AddEtaFormel("\u03B2" + Sup(dir) + Sub("V"),
                 "= V" + Sup(dir) + Sub("Ed") + " / V" + Sup(dir) + Sub("Rd,s" + fi_) + " = %.2f", b.Eta());
}

void TShearChapterEU::LeverArm(const char* dir, const TQuerMitHebelarmEU& h) {
    AddNachweisText(Plain(1340) + Direction(dir), loadLabel_, false, &h);
    if (!h.NachweisGefuehrt()) return;
    const TGeometry& geo = p_.Geometry();
    const TZugSchraubeEU& tension = d_->ZugSchraube();
    const std::string vEd = "V" + Sup(dir) + Sub("Ed");
    const std::string vRks = "V" + Sup(dir) + Sub("Rk,s" + fi_);
    const std::string vRds = "V" + Sup(dir) + Sub("Rd,s" + fi_);
    const std::string mRks = "M" + Sup(dir) + Sub("Rk,s" + fi_);
    AddNachweisFormel(vEd, "= %.2f kN", {h.VEd()}, -1);
    // the moments are stored in Nm and printed in kNcm
    AddNachweisFormel(mRks,
                      "= M" + SupSub("0", "Rk,s" + fi_) + " \u00B7 (1 - N" + Sub("Ed") + "/ N" +
                          Sub("Rd,s" + fi_) + ")" + " = %.2f kNcm \u00B7 (1 - %.2f / %.2f) = %.2f kNcm",
                      {h.Mrks0() / 10, tension.NEd(), tension.NRds(), h.Mrks() / 10}, -1);
    // lengths in mm, printed in cm; the y direction of a bracket takes t before e
    const double t = geo.Anbauteildicke() / 10, e = geo.Abstand() / 10;
    const std::string alphaM = "= \u03B1" + Sub("M") + " \u00B7 " + mRks;
    if (dir[0] == 'y' && geo.IsKonsole()) {
        AddNachweisFormel(vRks,
                          alphaM + " / (t + e/2) = %.1f \u00B7 %.2f kNcm / (%.1f + %.1f / 2) cm = %.2f kN",
                          {geo.Abstandsmontage_Alpham(), h.Mrks() / 10, t, e, h.Vrks()}, -1);
    } else {
        AddNachweisFormel(vRks,
                          alphaM + " / (e + t/2) = %.1f \u00B7 %.2f kNcm / (%.1f + %.1f / 2) cm = %.2f kN",
                          {geo.Abstandsmontage_Alpham(), h.Mrks() / 10, e, t, h.Vrks()}, -1);
    }
    AddNachweisFormel(vRds, "= " + vRks + " / \u03B3" + Sub("Ms" + fi_) + " = %.2f kN / %.2f = %.2f kN",
                      {h.Vrks(), h.GammaMsv(), h.VRds()}, -1);
    if (h.VRds() == 0) {
        AddNachweisFormel("", "%.2f kN = " + vEd + " > " + vRds + " = 0 kN", {h.VEd()}, -1);
    } else {
        AddEtaFormel("\u03B2" + Sup(dir) + Sub("V"), "= " + vEd + " / " + vRds + " = %.2f", h.Eta());
    }
}

void TShearChapterEU::PryOut() {
    const TQuerPryOutEU& p = a_->QuerPryOut();
    AddNachweisText(Plain(1347), anchorLabel_, true, &p);
    if (!p.NachweisGefuehrt()) return;
    AddNachweisFormel("V" + SupSub("ay", "Ed"), "= %.2f kN", {p.VEday()}, -1);
    AddNachweisFormel("V" + SupSub("ax", "Ed"), "= %.2f kN", {p.VEdax()}, -1);
    AddNachweisFormel("V" + SupSub("a", "Ed"), "= %.2f kN", {p.VEda()}, -1);
    ConeCharacteristic(p.Alpha_ch(), p.hef(), p.Nrkc0());
    AddNachweisFormel("N" + Sub("Rk,c" + fi_),
                      "= N" + SupSub("0", "Rk,c" + fi_) + " \u00B7 \u03B1" + Sub("s,N") + " \u00B7 \u03B1" +
                          Sub("c,N") + " \u00B7 \u03B1" + Sub("e,N") + " \u00B7 \u03C8" + Sub("re,N") +
                          " \u00B7 \u03C8" + Sub("ucr,N"),
                      {}, -1);
    AddNachweisFormel(
        "", "= %.2f kN \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f = %.2f kN",
        {p.Nrkc0(), p.Alpha_sn(), p.Alpha_cn(), p.Alpha_en(), p.Psi_ren(), p.Psi_ucrn(), p.Nrkc()}, -1);
    const TReinforcementShear& shear = p_.ReinforcementShear();
    const bool reinforced =
        shear.HasZulage() && (shear.TypZulage() == rtbZulage || shear.TypZulage() == rtbRegular);
    const std::string rest = "k" + Sub("5") + " \u00B7 N" + Sub("Rk,c" + fi_) + " / \u03B3" + Sub("Mc" + fi_);
    if (reinforced) {
        AddNachweisFormel("V" + Sub("Rd,cp" + fi_),
                          "= %.2f \u00B7 " + rest + " = %.2f \u00B7 %.2f \u00B7 %.2f kN / %.2f = %.2f kN",
                          {0.75, 0.75, p.k5(), p.Nrkc(), p.Gammamc(), p.VRdc()}, -1);
    } else {
        AddNachweisFormel("V" + Sub("Rd,cp" + fi_), "= " + rest + " = %.2f \u00B7 %.2f kN / %.2f = %.2f kN",
                          {p.k5(), p.Nrkc(), p.Gammamc(), p.VRdc()}, -1);
    }
    AddEtaFormel(betaV_, "= V" + SupSub("a", "Ed") + " / V" + Sub("Rd,cp" + fi_) + " = %.2f", p.Eta());
}

void TShearChapterEU::ConcreteEdges() {
    const std::string edge = Plain(1348);
    using TEdge = const TQuerBetonkantenbruchEU& (TAnchorLoadEU::*)() const;
    // Each edge is printed at the anchor where it is largest: an end edge mostly at the end anchor.
    // The edges c11 and c12 count at the anchors whose shear reinforcement does not take over.
    const auto at = [&](const char* name, TEdge of, bool end, TShownWhen when) {
        AtDecisiveAnchor(
            of, [this, &edge, name, of, end] { ConcreteEdge(edge + name, (a_->*of)(), end); }, when);
    };
    at(" c11", &TAnchorLoadEU::QuerBetonkantenbruch1_1, false, TShownWhen::WithoutShearReinforcement);
    at(" c12", &TAnchorLoadEU::QuerBetonkantenbruch1_2, false, TShownWhen::WithoutShearReinforcement);
    at(" c21", &TAnchorLoadEU::QuerBetonkantenbruch2_1, true, TShownWhen::Performed);
    at(" c22", &TAnchorLoadEU::QuerBetonkantenbruch2_2, true, TShownWhen::Performed);
}

void TShearChapterEU::ConcreteEdge(const std::string& Title, const TQuerBetonkantenbruchEU& e, bool EndEdge) {
    AddNachweisText(Title, anchorLabel_, true, &e);
    if (!e.NachweisGefuehrt()) return;
    // The load towards an edge runs across the channel at the side edges and along it at the ends.
    AddNachweisFormel("V" + SupSub("ay", "Ed"), "= %.2f kN", {EndEdge ? e.VEdaQuer() : e.VEdaRand()}, -1);
    AddNachweisFormel("V" + SupSub("ax", "Ed"), "= %.2f kN", {EndEdge ? e.VEdaRand() : e.VEdaQuer()}, -1);
    AddNachweisFormel("V" + SupSub("a", "Ed"), "= %.2f kN", {e.VEda()}, -1);
    AddEdgeLoadNote(c_, *a_, EndEdge, e.VEdaRand());
    const std::string caption = "V" + Sup("0") + Sub("Rk,c" + fi_);
    const std::string factors = "(\u03B1" + Sub("p") + " \u00B7 \u03C8" + Sub("re,V") + ")";
    const std::string strength =
        " \u00B7 f" + Sup("%.1f") + Sub("ck,cube") + " \u00B7 c" + Sup("%.1f") + Sub("1");
    const std::string powers = " \u00B7 %.0f" + Sup("%.1f") + " \u00B7 %.0f" + Sup("%.1f") + " = %.2f kN";
    if (!m_.IsNormalBeton()) {
        AddNachweisFormel(
            caption, "= " + factors + " \u00B7 \u03BB" + strength + " = %.2f  \u00B7 %.2f" + powers,
            {0.5, 1.5, e.Alpha_p(), m_.Lambda(), m_.Getfck_cube(), 0.5, e.c1(), 1.5, e.Vrkc0()}, -1);
    } else if (fire_ == fwdNone) {
        AddNachweisFormel(caption, "= " + factors + strength + " = %.2f " + powers,
                          {0.5, 1.5, e.Alpha_p(), m_.Getfck_cube(), 0.5, e.c1(), 1.5, e.Vrkc0()}, -1);
    } else if (fire_ == fwdR90 || fire_ == fwdR120) {
        const double f = fire_ == fwdR90 ? 0.25 : 0.2;
        AddNachweisFormel(caption, "= %.2f \u00B7 " + factors + strength + " = %.2f  \u00B7 %.2f " + powers,
                          {f, 0.5, 1.5, f, e.Alpha_p(), 25.0, 0.5, e.c1(), 1.5, e.Vrkc0()}, -1);
    }
    AddNachweisFormel("V" + Sub("Rd,c" + fi_),
                      "= V" + Sup("0") + Sub("Rk,c" + fi_) + " \u00B7 \u03B1" + Sub("s,V") +
                          " \u00B7 \u03B1" + Sub("c,V") + " \u00B7 \u03B1" + Sub("h,V") + " \u00B7 \u03C8" +
                          Sub("\u03B1,V") + " / \u03B3" + Sub("Mc" + fi_),
                      {}, -1);
    AddNachweisFormel(
        "", "= %.2f kN \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f / %.2f = %.2f kN",
        {e.Vrkc0(), e.Alpha_sv(), e.Alpha_cv(), e.Alpha_hv(), e.Alpha_90v(), e.GammaMc(), e.VRdc()}, -1);
    TSymbols symbols = EdgeFactorSymbols();
    symbols.insert(symbols.begin() + 1, {"f" + Sub("ck,cube"), kTextCubeStrength});
    symbols.push_back({"\u03C8" + Sub("\u03B1,V"), kTextLoadAngleFactor});
    Legend(symbols);
    AddEtaFormel("\u03B2" + Sub("V"), "= V" + Sup("a") + Sub("Ed") + " / V" + Sub("Rd,c" + fi_) + " = %.2f",
                 e.Eta());
}

void TShearChapterEU::Reinforcement() {
    const TQuerZulageBewehrungEU& s16 = a_->QuerZusatzbewehrung();
    AddNachweisText(Plain(1344), anchorLabel_, false, &s16);
    if (!s16.NachweisGefuehrt()) return;
    AddNachweisFormel("V" + Sub("Ed,re"), "= %.2f kN", {s16.Veda()}, -1);
    const TReinforcementShear& r = p_.ReinforcementShear();
    // mm² · N/mm² in kN
    AddNachweisFormel("N" + Sub("Rk,re" + fi_),
                      std::string("= n · π · d") + Sub("s") + Sup("2") + " / 4" + std::string(" · f") +
                          Sub("yk") + std::string(" = %.0f · π · (") + Mm(r.ds()) + ")" + Sup("2") +
                          std::string(" / 4 · %.0f N/mm\u00B2 = %.2f kN"),
                      {s16.AnzahlWirksam(), r.ds(), r.fyk(), s16.Vrkre()}, -1);
    EccentricityRows(s16.c1(), s16.Exz());
    AddNachweisFormel("N" + Sub("Rd,re" + fi_),
                      "= N" + Sub("Rk,re" + fi_) + " / \u03B3" + Sub("Ms,re" + fi_) +
                          " / x = %.2f kN / %.2f / %.3f = %.2f kN",
                      {s16.Vrkre(), s16.GammaMsre(), s16.Exz(), s16.Nrdre()}, -1);
    ShearLegend({{"n", kTextEffectiveBars},
                 {"d" + Sub("s"), kTextBarDiameter},
                 {"f" + Sub("yk"), kTextYieldStrength},
                 {"\u03B3" + Sub("Ms,re"), kTextSteelPartialFactor}});
    AddEtaFormel(betaV_, "= V" + Sub("Ed,re") + " / N" + Sub("Rd,re" + fi_) + " = %.2f", s16.Eta());
}

void TShearChapterEU::ReinforcementBond() {
    const TQuerVerbundversagenEU& s17 = a_->QuerVerbundversagen();
    AddNachweisText(Plain(1345), anchorLabel_, false, &s17);
    if (!s17.NachweisGefuehrt()) return;
    AddNachweisFormel("V" + Sub("Ed,re"), "= %.2f kN", {s17.Veda()}, -1);
    Anchorage(s17);
    AddEtaFormel(betaV_, "= V" + Sub("Ed,re") + " / N" + Sub("Rd,a" + fi_) + " = %.2f", s17.Eta());
}

// N_Rd,a = Σl · π · ds · f_bd / α / x: the bars' bond in the breakout body over the eccentricity.
void TShearChapterEU::Anchorage(const TQuerVerbundversagenEU& s17) {
    const TReinforcementShear& r = p_.ReinforcementShear();
    // the edge distance towards the load, as the steel check of the same bars stored it
    const double c1 = a_->QuerZusatzbewehrung().c1();
    const double fbd = s17.GammaMc() > 0 ? m_.Getfbk() / s17.GammaMc() * (r.VB() == VBII ? 0.7 : 1.0) : 0.0;
    const double alpha = r.TypeStabHaken() == rtsHaken ? 0.7 : 1.0;
    const std::string sumL = "\u03A3l";
    double length = 0;
    if (r.TypZulage() == rtbZulage) {
        // every bar reaches from the edge's cover to the channel
        const double cover = p_.Geometry().Betondeckung();
        length = r.AnzahlProBolzen() * (c1 - cover);
        AddNachweisFormel(sumL,
                          std::string("= n · (c") + Sub("1") + " - c) = %d" + std::string(" · (") + Mm(c1) +
                              " - " + Mm(cover) + ") = %.1f mm",
                          {static_cast<long long>(r.AnzahlProBolzen()), c1, cover, length}, -1);
    } else {
        // the legs in the breakout body of the weaker of the two layouts the calculation counts
        const int k = report_stirrups::AnchorIndex(c_, a_);
        const TTolvarBuegelList atAnchor =
            report_stirrups::Stirrups(c_, k, TStirrupLayout::AtAnchor, r.Get_Lmin1(), 0.75, a_->Vyd());
        const TTolvarBuegelList staggered =
            report_stirrups::Stirrups(c_, k, TStirrupLayout::Staggered, r.Get_Lmin1(), 0.75, a_->Vyd());
        const bool isStaggered = staggered.SummeLj() < atAnchor.SummeLj();
        const TTolvarBuegelList& legs = isStaggered ? staggered : atAnchor;
        const double per = fbd * std::numbers::pi * r.ds() * 0.001 / alpha / s17.Exz();
        if (std::fabs(legs.SummeLj() * per - s17.Nrda()) <= 0.005 + 1e-6 * s17.Nrda()) {
            length = LegSum(sumL, legs, isStaggered);
        } else {
            // Legs that do not give the stored resistance would make the row contradict itself:
            // the sum is then the one the resistance holds.
            length = per > 0 ? s17.Nrda() / per : 0.0;
            AddNachweisFormel(sumL, "= %.1f mm", {length}, -1);
        }
    }
    BondStrength("\u03B3" + Sub("Mc"), s17.GammaMc(), r.VB(), fbd);
    EccentricityRows(c1, s17.Exz());
    AddNachweisFormel("N" + Sub("Rd,a" + fi_),
                      "= " + sumL + std::string(" · π · d") + Sub("s") + std::string(" · f") + Sub("bd") +
                          std::string(" / α / x = %.1f mm · π · ") + Mm(r.ds()) +
                          std::string(" · %.2f N/mm\u00B2 / %.2f / %.3f = %.2f kN"),
                      {length, r.ds(), fbd, alpha, s17.Exz(), s17.Nrda()}, -1);
    TSymbols symbols = {{sumL, kTextBarsInBreakoutBody}};
    if (r.TypZulage() == rtbZulage) symbols.push_back({"n", kTextEffectiveBars});
    if (r.TypZulage() == rtbRegular) symbols.push_back({"l" + Sub("j"), kTextLegOfStirrup});
    symbols.push_back({"\u03B7" + Sub("1"), kTextBondConditions});
    symbols.push_back({"f" + Sub("ctk,0.05"), kTextConcreteTensileStrength});
    symbols.push_back({"\u03B3" + Sub("Mc"), kTextConcretePartialFactor});
    symbols.push_back({"\u03B1", kTextHookFactor});
    ShearLegend(symbols);
}

TSymbols TShearChapterEU::EdgeFactorSymbols() {
    return {{"\u03B1" + Sub("p") + " \u00B7 \u03C8" + Sub("re,V"), kTextChannelEdgeFactor},
            {"\u03B1" + Sub("s,V"), kTextNeighbourFactor},
            {"\u03B1" + Sub("c,V"), kTextCornerFactor},
            {"\u03B1" + Sub("h,V"), kTextThicknessFactor}};
}

void TShearChapterEU::TolvarLegend(bool legs, bool strut, bool steel) {
    TSymbols symbols;
    if (legs) {
        symbols = {{"l" + Sub("j"), kTextLegOfStirrup},
                   {"\u03C8" + Sub("1"), kTextPositionFactor},
                   {"d" + Sub("sl"), kTextEdgeBarDiameter},
                   {"f" + Sub("ctk,0.05"), kTextConcreteTensileStrength}};
    }
    // the hook's and the strut's resistance take the cube strength
    if (legs || strut) symbols.push_back({"f" + Sub("ck,cube"), kTextCubeStrength});
    if (strut) {
        symbols.push_back({"c'" + Sub("1"), kTextReducedEdgeDistance});
        for (auto& symbol : EdgeFactorSymbols()) symbols.push_back(std::move(symbol));
    }
    if (steel) {
        symbols.push_back({"n", kTextActingStirrups});
        symbols.push_back({"A" + Sub("s"), kTextLegCrossSection});
        symbols.push_back({"d" + Sub("s"), kTextBarDiameter});
    }
    symbols.push_back({"f" + Sub("yk"), kTextYieldStrength});
    symbols.push_back({"\u03B3" + Sub("Mc"), kTextConcretePartialFactor});
    symbols.push_back({"\u03B3" + Sub("Ms,re"), kTextSteelPartialFactor});
    ShearLegend(symbols);
}

bool TShearChapterEU::AsFykRows(const TQuerTolvarEU& t, const TTolvarLayouts& layouts) {
    const TReinforcementShear& r = p_.ReinforcementShear();
    // the layout whose sum the check took, the first on a tie as the stored smaller sum
    const TTolvarBuegelList& taken = t.VrkCAsFyk1() <= t.VrkCAsFyk2() ? layouts.atAnchor : layouts.staggered;
    const double perLeg = AsFyk();
    const auto gives = [&](double n) { return std::fabs(n * perLeg - t.VrkCAsFyk()) <= 1e-6 * perLeg; };
    double n = layouts.found ? taken.AnzahlBuegel() : -1.0;
    // Without the stirrups that give the stored sum the count is the sum's own where that is one
    // the stirrups can have (whole or half); otherwise the sum stands alone, since a count that
    // does not give it would make the row contradict itself.
    if (!gives(n) && perLeg > 0) n = std::round(2 * t.VrkCAsFyk() / perLeg) / 2;
    if (!(perLeg > 0) || !gives(n)) {
        AddNachweisFormel(asFyk_, "= %.2f kN", {t.VrkCAsFyk()}, -1);
        return false;
    }
    AddNachweisFormel(asFyk_,
                      "= n \u00B7 A" + Sub("s") + " \u00B7 f" + Sub("yk") + " = %.1f \u00B7 \u03C0 \u00B7 (" +
                          Mm(r.ds()) + ")" + Sup("2") + " / 4 \u00B7 %.0f N/mm\u00B2 = %.2f kN",
                      {n, r.ds(), r.fyk(), t.VrkCAsFyk()}, -1);
    return true;
}

// The legend of a supplementary-reinforcement block: its own symbols, then those of x.
void TShearChapterEU::ShearLegend(TSymbols symbols) {
    for (auto& symbol : re_.EccentricitySymbols("c" + Sub("1"))) symbols.push_back(std::move(symbol));
    Legend(symbols);
}

double TShearChapterEU::LegSum(const std::string& symbol, const TTolvarBuegelList& legs, bool staggered) {
    AddNachweisFormel(
        symbol, "= \u03A3 l" + Sub("j") + " = " + report_stirrups::LegTerms(legs, "%.1f mm") + " = %.1f mm",
        {legs.SummeLj()}, -1);
    // where the stirrups stand, from the anchor along the channel
    std::string places;
    for (int j = 0; j < legs.Count(); ++j)
        places += (places.empty() ? "" : ", ") + Fmt("%.0f mm", {legs.Items(j).x});
    const std::string layout =
        Fmt(RText(staggered ? kTextStaggeredLayout : kTextLayoutAtAnchor), {A(Lit(places))});
    AddNachweisFormel("", "%s", {A(layout)}, -1);
    return legs.SummeLj();
}

TShearChapterEU::TTolvarLayouts TShearChapterEU::TolvarStirrups(const TQuerTolvarEU& t) const {
    const TReinforcementShear& r = p_.ReinforcementShear();
    const int k = report_stirrups::AnchorIndex(c_, a_);
    // The check took the anchor's own load across the channel or, for the substitute load, the
    // largest or smallest load of a load point; whichever gives the stored resistances is it.
    std::vector<double> loads = {a_->Vyd()};
    double vmax = 0, vmin = 0;
    const TDesignLoadList& points = c_.governing->Bemessungslasten();
    for (int i = 0; i < points.Count(); ++i) {
        vmax = std::max(vmax, points.Items(i)->Vyd());
        vmin = std::min(vmin, points.Items(i)->Vyd());
    }
    loads.push_back(vmax);
    loads.push_back(vmin);
    const auto same = [](double a, double b) {
        return std::fabs(a - b) <= 1e-9 * std::max(1.0, std::fabs(b));
    };
    TTolvarLayouts layouts;
    for (const double V : loads) {
        layouts.atAnchor = report_stirrups::Stirrups(c_, k, TStirrupLayout::AtAnchor, 4 * r.ds(), 1.7e308, V);
        layouts.staggered =
            report_stirrups::Stirrups(c_, k, TStirrupLayout::Staggered, 4 * r.ds(), 1.7e308, V);
        layouts.found =
            same(Bond(layouts.atAnchor), t.VrkCBond1()) && same(Hook(layouts.atAnchor), t.VrkCHook1()) &&
            same(Bond(layouts.staggered), t.VrkCBond2()) && same(Hook(layouts.staggered), t.VrkCHook2());
        if (layouts.found) return layouts;
    }
    return layouts;
}

double TShearChapterEU::Bond(const TTolvarBuegelList& legs) const {
    return legs.SummeLj() * std::numbers::pi * p_.ReinforcementShear().ds() * m_.Getfbk() / 1000;
}

double TShearChapterEU::Hook(const TTolvarBuegelList& legs) const {
    const TReinforcementShear& r = p_.ReinforcementShear();
    const double ds = r.ds();
    const double kdsl = r.HasRandstab() ? std::pow(r.dsl() / ds, 2.0 / 3.0) : 0.0;
    return legs.Summe_Psi1_x_Psi4() * kdsl * std::pow(10.0 / ds, 0.25) * AsFyk() *
           std::pow(std::max(0.0, m_.Getfck_cube()) / 30.0, 0.1);
}

double TShearChapterEU::AsFyk() const {
    const TReinforcementShear& r = p_.ReinforcementShear();
    return r.ds() * r.ds() * std::numbers::pi / 4 * r.fyk() / 1000;
}

// V_Rk,c,bond = Σl_j · π · d_s · f_bk and V_Rk,c,hook = Σ ψ1 · (l_j / c1)^0.4 · k_dsl · k_ds ·
// A_s · f_yk · k_fck of the stirrups of the layout shown.
void TShearChapterEU::BondHookRows(const TTolvarBuegelList& legs, bool staggered) {
    const TReinforcementShear& r = p_.ReinforcementShear();
    const std::string ds = Mm(r.ds());
    const double sumL = LegSum("\u03A3l" + Sub("j"), legs, staggered);
    AddNachweisFormel(
        "f" + Sub("bk"),
        "= 2.25 \u00B7 f" + Sub("ctk,0.05") + " = 2.25 \u00B7 %.2f N/mm\u00B2 = %.2f N/mm\u00B2",
        {m_.Getfctk0_5(), m_.Getfbk()}, -1);
    AddNachweisFormel("V" + Sub("Rk,c,bond"),
                      "= \u03A3l" + Sub("j") + " \u00B7 \u03C0 \u00B7 d" + Sub("s") + " \u00B7 f" +
                          Sub("bk") + " = %.1f mm \u00B7 \u03C0 \u00B7 " + ds +
                          " \u00B7 %.2f N/mm\u00B2 = %.2f kN",
                      {sumL, r.ds(), m_.Getfbk(), Bond(legs)}, -1);
    // ψ1 (l_j / c1)^0.4 of every stirrup, halved for one shared with the next anchor
    std::string terms;
    for (int j = 0; j < legs.Count(); ++j) {
        const TTolvarBuegel& leg = legs.Items(j);
        if (!terms.empty()) terms += " + ";
        if (leg.Einfluss != 1.0) terms += Fmt("%.1f \u00B7 ", {leg.Einfluss});
        terms += Fmt("%.2f \u00B7 (%.1f / %.0f)", {leg.Psi1, leg.l, legs.C1}) + Sup("0.4");
    }
    const std::string psiSum =
        "\u03A3\u03C8" + Sub("1") + " \u00B7 (l" + Sub("j") + " / c" + Sub("1") + ")" + Sup("0.4");
    AddNachweisFormel(psiSum, "= " + (terms.empty() ? std::string("0") : terms) + " = %.3f",
                      {legs.Summe_Psi1_x_Psi4()}, -1);
    const std::string hook = "V" + Sub("Rk,c,hook");
    if (!r.HasRandstab()) {
        // the hooks bear on the edge bar: without one they carry nothing
        AddNachweisFormel(hook, "= 0 kN: " + RText(1316), {}, -1);
        return;
    }
    AddNachweisFormel(hook,
                      "= " + psiSum + " \u00B7 (d" + Sub("sl") + " / d" + Sub("s") + ")" + Sup("2/3") +
                          " \u00B7 (10 / d" + Sub("s") + ")" + Sup("0.25") + " \u00B7 A" + Sub("s") +
                          " \u00B7 f" + Sub("yk") + " \u00B7 (f" + Sub("ck,cube") + " / 30)" + Sup("0.1"),
                      {}, -1);
    AddNachweisFormel(
        "",
        "= %.3f \u00B7 (%.0f / %.0f)" + Sup("2/3") + " \u00B7 (10 / %.0f)" + Sup("0.25") +
            " \u00B7 \u03C0 \u00B7 (" + ds + ")" + Sup("2") +
            " / 4 \u00B7 %.0f N/mm\u00B2 \u00B7 (%.0f / 30)" + Sup("0.1") + " = %.2f kN",
        {legs.Summe_Psi1_x_Psi4(), r.dsl(), r.ds(), r.ds(), r.ds(), r.fyk(), m_.Getfck_cube(), Hook(legs)},
        -1);
}

void TShearChapterEU::BondHook(const TQuerTolvarEU& t, const TTolvarLayouts& layouts) {
    const bool second = t.VrkCBond1() + t.VrkCHook1() > t.VrkCBond2() + t.VrkCHook2();
    if (layouts.found) BondHookRows(second ? layouts.staggered : layouts.atAnchor, second);
    AddNachweisFormel(
        "V" + Sub("Rk,c,re" + fi_),
        "= V" + Sub("Rk,c,bond") + " + V" + Sub("Rk,c,hook") + " = %.2f kN + %.2f kN = %.2f kN",
        {second ? t.VrkCBond2() : t.VrkCBond1(), second ? t.VrkCHook2() : t.VrkCHook1(), t.VrkCBondHook()},
        -1);
}

void TShearChapterEU::EdgeReinforcement() {
    const TQuerTolvarEU& s18 = a_->QuerTolvar_Veda();
    AddNachweisText(Plain(1349), anchorLabel_, false, &s18);
    if (!s18.NachweisGefuehrt()) return;
    AddNachweisFormel("V" + SupSub("a", "Ed"), "= %.2f kN", {s18.Ved()}, -1);
    const TTolvarLayouts layouts = TolvarStirrups(s18);
    BondHook(s18, layouts);
    AddNachweisFormel("V" + SupSub("0", "Rk,c" + fi_),
                      "= (\u03B1" + Sub("p") + " \u00B7 \u03C8" + Sub("re,V") + ")" + " \u00B7 f" +
                          SupSub("%.1f", "ck,cube") + " \u00B7 " + "c'" + SupSub("%.1f", "1") +
                          " = %.2f \u00B7 %.0f" + Sup("%.1f") + " \u00B7 %.0f" + Sup("%.1f") + " = %.2f kN",
                      {0.5, 1.5, s18.Alpha_p(), m_.Getfck_cube(), 0.5, s18.c1Strich(), 1.5, s18.Vrkc0()}, -1);
    AddNachweisFormel("V" + Sub("Rk,c,re,max" + fi_),
                      "= %.1f \u00B7 c" + SupSub("%.2f", "%d") + " \u00B7 V" + SupSub("0", "Rk,c" + fi_) +
                          " \u00B7 \u03B1" + Sub("s,V") + " \u00B7 \u03B1" + Sub("c,V") + " \u00B7 \u03B1" +
                          Sub("h,V"),
                      {4.2, -0.12, 1LL}, -1);
    AddNachweisFormel(
        "",
        "= %.1f \u00B7 %.0f" + Sup("%.2f") + " \u00B7 %.2f kN \u00B7 %.2f \u00B7 %.2f \u00B7 %.2f = %.2f kN",
        {4.2, s18.c1(), -0.12, s18.Vrkc0(), s18.Alpha_sv(), s18.Alpha_cv(), s18.Alpha_hv(), s18.VrkCreMax()},
        -1);
    const bool steel = AsFykRows(s18, layouts);
    EccentricityRows(s18.c1(), s18.Exz());
    AddNachweisFormel("V" + Sub("Rd,re" + fi_),
                      "= Min (V" + Sub("Rk,c,re,max") + " / \u03B3" + Sub("Mc") + " , V" + Sub("Rk,c,re") +
                          " / \u03B3" + Sub("Mc") + " / x ," + " \u03A3(A" + Sub("s") + " \u00B7 f" +
                          Sub("yk") + ") / " + " \u03B3" + Sub("Ms,re" + fi_) + " / x)",
                      {}, -1);
    AddNachweisFormel("", "= Min (%.2f / %.2f , %.2f / %.2f / %.3f , %.2f / %.2f / %.3f) kN = %.2f kN",
                      {s18.VrkCreMax(), s18.GammaMc(), s18.VrkCBondHook(), s18.GammaMc(), s18.Exz(),
                       s18.VrkCAsFyk(), s18.GammaMsre(), s18.Exz(), s18.VrdRe()},
                      -1);
    TolvarLegend(layouts.found, true, steel);
    AddEtaFormel(betaV_, "= V" + SupSub("a", "Ed") + " / V" + Sub("Rd,re" + fi_) + " = %.2f", s18.Eta());
}

void TShearChapterEU::EdgeStirrups() {
    const TQuerTolvarEU& s19 = a_->QuerTolvar_Ved();
    AddNachweisText(Plain(1350), anchorLabel_, false, &s19);
    if (!s19.NachweisGefuehrt()) return;
    AddNachweisFormel("V" + Sub("Ed"), "= %.2f kN", {s19.Ved()}, -1);
    const TTolvarLayouts layouts = TolvarStirrups(s19);
    BondHook(s19, layouts);
    const bool steel = AsFykRows(s19, layouts);
    EccentricityRows(s19.c1(), s19.Exz());
    AddNachweisFormel("V" + Sub("Rd,re" + fi_),
                      "= Min (V" + Sub("Rk,c,re") + " / \u03B3" + Sub("Mc") + " / x , " + "\u03A3(A" +
                          Sub("s") + " \u00B7 f" + Sub("yk") + " / \u03B3" + Sub("Ms,re" + fi_) + " / x)",
                      {}, -1);
    AddNachweisFormel("", "= Min (%.2f /%.2f / %.3f , %.2f / %.2f / %.3f) kN = %.2f kN",
                      {s19.VrkCBondHook(), s19.GammaMc(), s19.Exz(), s19.VrkCAsFyk(), s19.GammaMsre(),
                       s19.Exz(), s19.VrdRe()},
                      -1);
    TolvarLegend(layouts.found, false, steel);
    AddEtaFormel(betaV_, "= V" + Sub("Ed") + " / V" + Sub("Rd,re" + fi_) + " = %.2f", s19.Eta());
}

// ---- interaction ------------------------------------------------------------------------------

class TInteractionChapterEU {
  public:
    TInteractionChapterEU(const TReportContext& context, const TInteraktionEU& g)
        : c_(context), g_(g), rows_(context) {}
    void Build();

  private:
    void Anchor();
    void LoadPoint();

    const TReportContext& c_;
    const TInteraktionEU& g_;
    TInteractionRows rows_;
};

void TInteractionChapterEU::Build() {
    PrintChapter(c_.rows, Plain(c_.HasLongitudinalLoads() ? kTextInteractionLongitudinal : kTextInteraction),
                 g_.AnchorLoad != nullptr, g_.DesignLoad != nullptr,
                 {{"", [this] { Anchor(); }, [this] { LoadPoint(); }}});
}

void TInteractionChapterEU::Anchor() {
    if (const auto* own = dynamic_cast<const TAnchorLoadEU*>(g_.AnchorLoad))
        rows_.AddAnchorInteractionFormulas(*own);
}

void TInteractionChapterEU::LoadPoint() {
    if (const auto* own = dynamic_cast<const TDesignLoadEU*>(g_.DesignLoad))
        rows_.AddLoadPointInteractionFormulas(*own);
}

}  // namespace

void TdataModulReport::FillNachweiseEU() {
    StartNachweiseLang();
    const TInteraktionEU g = GetInteraktionEU();
    const auto* a = dynamic_cast<const TAnchorLoadEU*>(g.AnchorLoad);
    const auto* d = dynamic_cast<const TDesignLoadEU*>(g.DesignLoad);
    const std::string anchorLabel = decisive::LabelOf(g.AnchorCaption);
    const std::string loadLabel = decisive::LabelOf(g.LoadCaption);
    const TReportContext context = Context();
    TLongChapters chapters;
    chapters.tension = [&] { TTensionChapterEU(context, a, d, anchorLabel, loadLabel).Build(); };
    chapters.shear = [&] { TShearChapterEU(context, a, d, anchorLabel, loadLabel).Build(); };
    chapters.interaction = [&] { TInteractionChapterEU(context, g).Build(); };
    PrintLongChapters(context, a || d, chapters);
    PublishVerificationRows();
}
