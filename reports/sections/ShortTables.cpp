// The short report's "Decisive proof" table: for the governing load position, the governing
// anchor's verifications, the governing load point's verifications and the fatigue check, each
// line comparing action and resistance.

#include "CommonTypeDefs.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "SectionText.h"

using namespace sections;

namespace {

// These ids pick language texts through Plain(), so the wording follows the chosen language. The
// caption numbers written directly into the calls below work the same way.
constexpr int kTextDecisiveProof = 1439;
constexpr int kTextDynamicLoads = 1386;

// Builds the front part of a US resistance symbol and leaves the index to the caller: Phi(u"N") +
// Sub(u"sa") reads as a capital phi, the multiplication dot, then N with the subscript sa. The
// letter must come last, because the subscript attaches to whatever the returned text ends with.
std::u16string Phi(std::u16string_view letter) { return u"\u03A6 \u0387 " + std::u16string(letter); }

// Resistance form of a line: plain, or checked against the channel's dynamic-load value in
// tension (N) or shear (V).
enum class TForm { Plain, N, V };

}  // namespace

// Picks the builder by the position's design method. Without a position it returns before anything
// is reset, so the arrays and flags keep what they held. The builders and the helpers they call
// dereference FPosition without testing it again, so this check has to stay in front of them.
void TdataModulReport::FillNachweiseKurz() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillNachweiseKurzEU();
            break;
        case pmUSA_imperial:
            FillNachweiseKurzUSImperial();
            break;
        case pmUSA_metric:
            FillNachweiseKurzUSMetric();
            break;
        default:
            break;
    }
}

// Must run before the first line is added. The builders append to the two arrays, so without
// clearing them a second fill would follow the lines of the first. FAllOK starts as true and the
// checks below only ever lower it; a failure left from an earlier fill would otherwise stick.
void TdataModulReport::StartNachweiseKurz() {
    Fn1 = 0;
    FNachweisKurz1Array.clear();
    FNachweisKurz2Array.clear();
    FUseOberlastN = false;
    FUseOberlastV = false;
    FAllOK = true;
    SetHeadline(u"pplblMassgebendeNachweise", NumberHeadline(1, Plain(kTextDecisiveProof)));
}

// Adds an ordinary comparison line and also notes whether its resistance is the channel's
// catalogue value for dynamic loads. The line is added in either case; only the FUseOberlastN or
// FUseOberlastV flag depends on the match.
void TdataModulReport::AddKurzOberlast(bool tension, const std::u16string& Title, const TNachweis& Nachweis,
                                       const std::u16string& LoadSym, const std::u16string& ResistSym,
                                       const std::u16string& Unit, double Load, double Resist) {
    // The catalogue keeps separate data for each design method, and the mode decides which set is
    // read. Both lookups may yield null, in which case reduction stays at 0.
    const TProductMode mode = FPosition->ProductMode();
    double reduction = 0;
    if (FRail) {
        if (mode == pmEurope) {
            if (const TDBRailData_EU* eu = FRail->EU()) {
                reduction = tension ? eu->DynamicLastreduktionN() : eu->DynamicLastreduktionV();
            }
        } else if (const auto* us = dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode))) {
            reduction = tension ? us->DynamicLastreduktionN() : us->DynamicLastreduktionV();
        }
    }
    // The resistance arrives as a finished number, so equality with the catalogue value is the
    // only sign that this value governed. With a catalogue value of 5, a resistance of 5 sets the
    // flag and one of 4.2 leaves it alone. A verification that was not carried out never sets it.
    // The flags are only raised here, so one matching line is enough for the whole table.
    if (ModelSameValue(Resist, reduction) && Nachweis.NachweisGefuehrt()) {
        (tension ? FUseOberlastN : FUseOberlastV) = true;
    }
    AddKurzVergleichNachweis(Title, Nachweis, LoadSym, ResistSym, Unit, Load, Resist);
}

// Common entry for the verification lines of both methods. The form arrives as an int and is cast
// back to TForm, an enum that is local to this source file. N and V take the detour through
// AddKurzOberlast, while Plain goes straight to the comparison line.
void TdataModulReport::AddKurzNachweisLine(int form, const std::u16string& Title, const TNachweis& Nachweis,
                                           const std::u16string& LoadSym, const std::u16string& ResistSym,
                                           const std::u16string& Unit, double Load, double Resist) {
    switch (static_cast<TForm>(form)) {
        case TForm::N:
            AddKurzOberlast(true, Title, Nachweis, LoadSym, ResistSym, Unit, Load, Resist);
            break;
        case TForm::V:
            AddKurzOberlast(false, Title, Nachweis, LoadSym, ResistSym, Unit, Load, Resist);
            break;
        case TForm::Plain:
            AddKurzVergleichNachweis(Title, Nachweis, LoadSym, ResistSym, Unit, Load, Resist);
            break;
    }
    // Eta counts only when the verification was carried out, so a skipped one cannot fail the
    // table. One line over the limit is enough to lower FAllOK, and later lines that pass do not
    // raise it again.
    if (Nachweis.NachweisGefuehrt() && !IsWithinLimit(Nachweis.Eta())) FAllOK = false;
}

// Chooses the interaction line for concrete by the format the calculation settled on; the European
// and the US builder both use it. Alpha is needed for nfFormel46 alone, and nfOhneInteraktion
// passes on just the two utilisations, without the combined value.
void TdataModulReport::AddKurzConcreteInteraction(TNachweisFormat format, double betaN, double betaV, double alpha,
                                                  double value) {
    constexpr int kTextConcrete = 1379;
    switch (format) {
        case nfFormel45:
            AddKurzInteraktion12(kTextConcrete, betaN, betaV, value);
            break;
        case nfFormel46:
            AddKurzInteraktionExp(kTextConcrete, betaN, betaV, alpha, value);
            break;
        case nfOhneInteraktion:
            AddKurzInteraktion02(kTextConcrete, betaN, betaV);
            break;
        // This format adds no line. It is listed all the same, and there is no default, so that a
        // compiler with switch warnings enabled can point out an enumerator added later.
        case nfFormel44:
            break;
    }
}

// Writes the fatigue block: a headline, one line each for tension and shear, and the line with
// their sum. When the fatigue verification was not carried out the whole block is left out,
// headline included. The allowed ranges come from the caller, because each method reads them from
// its own catalogue data.
void TdataModulReport::AddKurzFatigue(const TNachweis& Dynamic, double betaN, double betaV, double allowN,
                                      double allowV, const std::u16string& Unit) {
    if (!Dynamic.NachweisGefuehrt()) return;
    const TChannelLoads& loads = FPosition->Loads();
    // Eta is taken from the verification and not added up here from betaN and betaV, so headline,
    // sum line and limit check all rest on one number.
    const double eta = Dynamic.Eta();
    AddKurzHeadline(Plain(kTextDynamicLoads), eta);
    // The characteristic ranges entered with the loads against the catalogue's allowed ranges.
    AddKurzVergleich(u"\u03B2N", u"\u2206N", u"allow \u2206N", Unit, loads.CharaktSchwingbreiteN(), allowN, betaN);
    AddKurzVergleich(u"\u03B2V", u"\u2206V", u"allow \u2206V", Unit, loads.CharaktSchwingbreiteV(), allowV, betaV);
    // The text names the sum, but the number shown is eta. The format adds only a percent sign and
    // does no scaling, so eta has to be a percentage already: 87.5 is written as 87.50 %.
    AddKurzZeile(u"\u03B7", u"\u03B2" + Sub(u"N") + u" + \u03B2" + Sub(u"V") + u" = %.2f %%", {eta}, eta);
    // The fatigue lines do not pass through AddKurzNachweisLine, so the limit has to be checked
    // here for FAllOK to take fatigue into account.
    if (!IsWithinLimit(eta)) FAllOK = false;
}

// Has to be the last step of a builder: the record counts are the array sizes at this moment, and
// a line appended afterwards would not be counted.
void TdataModulReport::FinishNachweiseKurz() {
    SetRecordCount(u"ppJITPipeNachweisKurz1", static_cast<int>(FNachweisKurz1Array.size()));
    SetRecordCount(u"ppJITPipeNachweisKurz2", static_cast<int>(FNachweisKurz2Array.size()));
}

// ---- European method -------------------------------------------------------------------------

void TdataModulReport::FillNachweiseKurzEU() {
    // The reset comes first, the anchor, load point and fatigue blocks follow, and the record
    // counts close the table. Each block is skipped on its own when its object is missing, so a
    // table can consist of the fatigue block alone.
    StartNachweiseKurz();
    const auto g = GetInteraktionEU();
    // r refers into g, so g has to stay alive for as long as r is used. Captions, governing
    // anchor, governing load and interaction values all come from this one result and therefore
    // belong together.
    const TInteraktionResultEU& r = g.Interaktion;
    const TBemessungsvorschrift rule = FPosition->ReinforcementShear().Bemessungsvorschrift();
    const std::u16string kN = u"kN";
    // Short ints for the form argument of the many calls below. N and V mark the lines whose
    // resistance may be the dynamic-load value of the channel; P marks those that are not compared
    // with it.
    const int N = static_cast<int>(TForm::N), V = static_cast<int>(TForm::V), P = static_cast<int>(TForm::Plain);

    if (const TAnchorLoadEU* a = g.Anchor) {
        // The headline shows the anchor's highest utilisation, which depends on the rule set of
        // the shear reinforcement and on the limit FLimit.
        AddKurzHeadline(g.AnchorCaption, a->GetMaxAuslastung(rule, FLimit));
        const std::u16string nEda = u"N" + SupSub(u"a", u"Ed");
        AddKurzNachweisLine(N, Plain(1220), a->ZugAnker(), nEda, u"N" + Sub(u"Rd,s,a"), kN, a->ZugAnker().NEda(),
                            a->ZugAnker().NRds_a());
        AddKurzNachweisLine(N, Plain(1221), a->ZugAnkerSchiene(), nEda, u"N" + Sub(u"Rd,s,c"), kN,
                            a->ZugAnkerSchiene().NEda(), a->ZugAnkerSchiene().NRds_c());
        AddKurzNachweisLine(P, Plain(1222), a->ZugHerausziehen(), nEda, u"N" + Sub(u"Rd,p"), kN,
                            a->ZugHerausziehen().NEda(), a->ZugHerausziehen().NRdp());
        // When the reinforcement governs in tension, its two lines take the place of the concrete
        // breakout line; the table never shows both. The steel and pull-out lines above appear in
        // either case.
        if (a->BewehrungMassgebendN()) {
            AddKurzNachweisLine(P, Plain(1224), a->ZugZusatzbewehrung(), u"N" + Sub(u"Ed,re"), u"N" + Sub(u"Rd,re"),
                                kN, a->ZugZusatzbewehrung().NEdrea(), a->ZugZusatzbewehrung().NRdre());
            AddKurzNachweisLine(P, Plain(1225), a->ZugVerbundbewehrung(), u"N" + Sub(u"Ed,re"), u"N" + Sub(u"Rd,a"),
                                kN, a->ZugVerbundbewehrung().NEdrea(), a->ZugVerbundbewehrung().Nrda());
        } else {
            AddKurzNachweisLine(P, Plain(1223), a->ZugBetonausbruch(), nEda, u"N" + Sub(u"Rd,c"), kN,
                                a->ZugBetonausbruch().NEda(), a->ZugBetonausbruch().NRdc());
        }
        // The Y and X lines share caption 1229, so the reader can tell them apart only by the ay
        // and ax in the symbols.
        AddKurzNachweisLine(V, Plain(1229), a->QuerYAnkerSchiene(), u"V" + SupSub(u"ay", u"Ed"),
                            u"V" + SupSub(u"y", u"Rd,s,c"), kN, a->QuerYAnkerSchiene().VEda(),
                            a->QuerYAnkerSchiene().VRdsc());
        AddKurzNachweisLine(V, Plain(1229), a->QuerXAnkerSchiene(), u"V" + SupSub(u"ax", u"Ed"),
                            u"V" + SupSub(u"x", u"Rd,s,c"), kN, a->QuerXAnkerSchiene().VEda(),
                            a->QuerXAnkerSchiene().VRdsc());
        AddKurzNachweisLine(P, Plain(1230), a->QuerPryOut(), u"V" + SupSub(u"a", u"Ed"), u"V" + Sub(u"Rd,cp"), kN,
                            a->QuerPryOut().VEda(), a->QuerPryOut().VRdc());
        // The four edge lines differ only in the edge name and the verification object. The name
        // goes behind the common caption after a space, as in "c11" or "c22".
        const auto edge = [&](const char16_t* name, const TQuerBetonkantenbruchEU& e) {
            AddKurzNachweisLine(P, Plain(1231) + u" " + name, e, u"V" + Sup(u"a") + Sub(u"Ed"), u"V" + Sub(u"Rd,c"),
                                kN, e.VEda(), e.VRdc());
        };
        // Read once because it steers two places: with governing shear reinforcement the c11 and
        // c12 lines drop out here, and the reinforcement lines follow after c21 and c22. Those two
        // edges are listed either way.
        const bool reinforcedV = a->BewehrungMassgebendV();
        if (!reinforcedV) {
            edge(u"c11", a->QuerBetonkantenbruch1_1());
            edge(u"c12", a->QuerBetonkantenbruch1_2());
        }
        edge(u"c21", a->QuerBetonkantenbruch2_1());
        edge(u"c22", a->QuerBetonkantenbruch2_2());
        if (reinforcedV) {
            AddKurzNachweisLine(P, Plain(1232), a->QuerZusatzbewehrung(), u"V" + Sub(u"Ed,re"), u"N" + Sub(u"Rd,re"),
                                kN, a->QuerZusatzbewehrung().Veda(), a->QuerZusatzbewehrung().Nrdre());
            AddKurzNachweisLine(P, Plain(1233), a->QuerVerbundversagen(), u"V" + Sub(u"Ed,re"), u"N" + Sub(u"Rd,a"),
                                kN, a->QuerVerbundversagen().Veda(), a->QuerVerbundversagen().Nrda());
            // This line and the next show the same symbols for action and resistance. Only their
            // captions, 1234 and 1290, and the objects supplying the values tell them apart.
            AddKurzNachweisLine(P, Plain(1234), a->QuerTolvar_Veda(), u"V" + SupSub(u"a", u"Ed"),
                                u"V" + Sub(u"Rd,re"), kN, a->QuerTolvar_Veda().Ved(), a->QuerTolvar_Veda().VrdRe());
            AddKurzNachweisLine(P, Plain(1290), a->QuerTolvar_Ved(), u"V" + SupSub(u"a", u"Ed"),
                                u"V" + Sub(u"Rd,re"), kN, a->QuerTolvar_Ved().Ved(), a->QuerTolvar_Ved().VrdRe());
        }
        AddKurzConcreteInteraction(r.NachweisFormatBeton, r.betaNAnchorBeton, r.betaVAnchorBeton,
                                   r.alphaAnchorBeton, r.ValueAnchorBeton);
        // The steel interaction takes three utilisations in the order tension, shear Y, shear X.
        // The concrete interaction above has a single shear value instead.
        AddKurzInteraktionExp3(1378, r.betaNAnchorStahl, r.betaVyAnchorStahl, r.betaVxAnchorStahl,
                               r.alphaAnchorStahl, r.ValueAnchorStahl);
    }

    // The load point is independent of the anchor: either block can appear without the other, and
    // each has its own headline and interaction lines.
    if (const TDesignLoadEU* d = g.Load) {
        AddKurzHeadline(g.LoadCaption, d->GetMaxAuslastung(true));
        AddKurzNachweisLine(N, Plain(1226), d->ZugProfilschenkel(), u"N" + Sub(u"Ed"), u"N" + Sub(u"Rd,s,l"), kN,
                            d->ZugProfilschenkel().NEd(), d->ZugProfilschenkel().NRds_l());
        AddKurzNachweisLine(P, Plain(1227), d->ZugSchraube(), u"N" + Sub(u"Ed"), u"N" + Sub(u"Rd,s"), kN,
                            d->ZugSchraube().NEd(), d->ZugSchraube().NRds());
        // The one line of this block that compares moments, hence the M symbols and Nm in place of
        // kN.
        AddKurzNachweisLine(P, Plain(1228), d->ZugBiegungSchiene(), u"M" + Sub(u"Ed"), u"M" + Sub(u"Rd,s,flex"),
                            u"Nm", d->ZugBiegungSchiene().MEd(), d->ZugBiegungSchiene().MRds_flex());
        AddKurzNachweisLine(V, Plain(1236), d->QuerYProfilschenkel(), u"V" + SupSub(u"y", u"Ed"),
                            u"V" + SupSub(u"y", u"Rd,s,l"), kN, d->QuerYProfilschenkel().VEd(),
                            d->QuerYProfilschenkel().VRds());
        AddKurzNachweisLine(V, Plain(1236), d->QuerXProfilschenkel(), u"V" + SupSub(u"x", u"Ed"),
                            u"V" + SupSub(u"x", u"Rd,s,l"), kN, d->QuerXProfilschenkel().VEd(),
                            d->QuerXProfilschenkel().VRds());
        AddKurzNachweisLine(P, Plain(1235), d->QuerySchraube(), u"V" + SupSub(u"y", u"Ed"),
                            u"V" + SupSub(u"y", u"Rd,s"), kN, d->QuerySchraube().VEd(), d->QuerySchraube().VRds());
        AddKurzNachweisLine(P, Plain(1235), d->QuerxSchraube(), u"V" + SupSub(u"x", u"Ed"),
                            u"V" + SupSub(u"x", u"Rd,s"), kN, d->QuerxSchraube().VEd(), d->QuerxSchraube().VRds());
        AddKurzNachweisLine(P, Plain(1237), d->QuerYMitHebelarm(), u"V" + SupSub(u"y", u"Ed"),
                            u"V" + SupSub(u"y", u"Rd,s"), kN, d->QuerYMitHebelarm().VEd(),
                            d->QuerYMitHebelarm().VRds());
        AddKurzNachweisLine(P, Plain(1237), d->QuerxMitHebelarm(), u"V" + SupSub(u"x", u"Ed"),
                            u"V" + SupSub(u"x", u"Rd,s"), kN, d->QuerxMitHebelarm().VEd(),
                            d->QuerxMitHebelarm().VRds());
        // Rail and screw each get an interaction line of their own, both formed from tension and
        // the shear in Y; the shear in X is not passed on.
        AddKurzInteraktionExp(1376, r.betaNLoadRail, r.betaVyLoadRail, r.alphaLoadRail, r.ValueLoadRail);
        AddKurzInteraktionExp(1377, r.betaNLoadScrew, r.betaVyLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew);
    }

    // The cast yields null both for a missing load position and for one of the other method, and
    // the fatigue block is then skipped.
    if (const auto* ls = dynamic_cast<const TLaststellungEU*>(FLS)) {
        // Without a rail or its European data the allowed ranges are passed as 0. The block still
        // appears, since the utilisations come from the verification and are not worked out from
        // these ranges.
        const TDBRailData_EU* eu = FRail ? FRail->EU() : nullptr;
        AddKurzFatigue(ls->DynamicNW(), ls->DynamicNW().betaN(), ls->DynamicNW().betaV(),
                       eu ? eu->SchwingbreiteDN() : 0, eu ? eu->SchwingbreiteDV() : 0, kN);
    }
    FinishNachweiseKurz();
}

// ---- US method -------------------------------------------------------------------------------

void TdataModulReport::FillNachweiseKurzUSImperial() { FillNachweiseKurzUS(pmUSA_imperial); }
void TdataModulReport::FillNachweiseKurzUSMetric() { FillNachweiseKurzUS(pmUSA_metric); }

// The two US builders differ only in units, in the catalogue data of their mode and in the load
// symbol of the edge lines, which carries the Omega marker in imperial units only.
void TdataModulReport::FillNachweiseKurzUS(TProductMode mode) {
    // The sequence is that of the European builder: reset, anchor, load point, fatigue, record
    // counts.
    StartNachweiseKurz();
    const auto g = GetInteraktionUS();
    const TInteraktionResultUS& r = g.Interaktion;
    const TBemessungsvorschrift rule = FPosition->ReinforcementShear().Bemessungsvorschrift();
    // The mode passed in sets the units and the catalogue data for fatigue, while AddKurzOberlast
    // asks the position for its mode. The two must agree, which holds when FillNachweiseKurz makes
    // the choice.
    const bool imperial = mode == pmUSA_imperial;
    // Only the unit labels are chosen here. The numbers are passed on as the verifications supply
    // them, without conversion, so they must already be in the unit of the mode.
    const std::u16string force = imperial ? u"lbs" : u"kN";
    const std::u16string moment = imperial ? u"lb-in" : u"Nm";
    // The markers are joined into the subscripts of the action symbols, one each for tension,
    // shear X, shear Y and the resultant shear lines.
    const std::u16string oN = OmegaN(), oVx = OmegaVx(), oVy = OmegaVy(), oV = OmegaV();
    const int N = static_cast<int>(TForm::N), V = static_cast<int>(TForm::V), P = static_cast<int>(TForm::Plain);

    if (const TAnchorLoadUS* a = g.Anchor) {
        AddKurzHeadline(g.AnchorCaption, a->GetMaxAuslastung(rule, FLimit));
        const std::u16string nua = u"N" + SupSub(u"a", u"ua" + oN);
        AddKurzNachweisLine(N, Plain(1220), a->ZugAnker(), nua, Phi(u"N") + Sub(u"sa"), force, a->ZugAnker().Nuaa(),
                            a->ZugAnker().Nsa_phi());
        AddKurzNachweisLine(N, Plain(1221), a->ZugAnkerSchiene(), nua, Phi(u"N") + Sub(u"s,c"), force,
                            a->ZugAnkerSchiene().Nuaa(), a->ZugAnkerSchiene().Nsc_phi());
        AddKurzNachweisLine(P, Plain(1222), a->ZugHerausziehen(), nua, oN + Phi(u"N") + Sub(u"p"), force,
                            a->ZugHerausziehen().Nuaa(), a->ZugHerausziehen().Np_phi());
        // As in the European table, the reinforcement lines and the concrete breakout line exclude
        // each other.
        if (a->BewehrungMassgebendN()) {
            AddKurzNachweisLine(P, Plain(1224), a->ZugZusatzbewehrung(), nua, Phi(u"N") + Sub(u"b"), force,
                                a->ZugZusatzbewehrung().Nurea(), a->ZugZusatzbewehrung().Nrea_phi());
            AddKurzNachweisLine(P, Plain(1225), a->ZugVerbundbewehrung(), nua, Phi(u"N") + Sub(u"b"), force,
                                a->ZugVerbundbewehrung().NUaa(), a->ZugVerbundbewehrung().Nrea_phi());
        } else {
            AddKurzNachweisLine(P, Plain(1223), a->ZugBetonausbruch(), nua, oN + Phi(u"N") + Sub(u"c,b"), force,
                                a->ZugBetonausbruch().Nuaa(), a->ZugBetonausbruch().Ncb_phi());
        }
        // Returns the variant the calculation selected: tna1 gives the first, tna2 the second,
        // anything else null, and the caller then leaves the line out. Both arguments must have
        // the same type. The result points at the argument itself, so it must be an object that
        // outlives the call, not a temporary.
        const auto choose = [](TNachweisAuswahl which, const auto& one, const auto& two) {
            using T = std::remove_reference_t<decltype(one)>;
            return which == tna1 ? &one : which == tna2 ? static_cast<T*>(&two) : static_cast<T*>(nullptr);
        };
        // Y and X are chosen by the same selector, so the two anchor lines always show the same
        // variant: with tna2 they come from QuerYAnker2 and QuerXAnker2.
        if (const TQuerAnkerUS* y = choose(r.NachweisAnchorStahl, a->QuerYAnker1(), a->QuerYAnker2())) {
            AddKurzNachweisLine(V, Plain(1337) + u" Y ", *y, u"V" + SupSub(u"ay", u"ua" + oVy),
                                Phi(u"V") + Sub(u"sa"), force, y->Vuaa(), y->Vsa_phi());
        }
        if (const TQuerAnkerUS* x = choose(r.NachweisAnchorStahl, a->QuerXAnker1(), a->QuerXAnker2())) {
            AddKurzNachweisLine(V, Plain(1337) + u" X ", *x, u"V" + SupSub(u"ax", u"ua" + oVx),
                                Phi(u"V") + Sub(u"sa"), force, x->Vuaa(), x->Vsa_phi());
        }
        // The connection between anchor and channel has a selector of its own, so it may show its
        // second variant while the anchor lines above show their first.
        if (const TQuerAnkerSchieneUS* y =
                choose(r.NachweisAnchorConnectionStahl, a->QuerYAnkerSchiene1(), a->QuerYAnkerSchiene2())) {
            AddKurzNachweisLine(V, Plain(1229), *y, u"V" + SupSub(u"ay", u"ua" + oVy), Phi(u"V") + Sub(u"s,c"), force,
                                y->Vuaa(), y->Vsc_phi());
        }
        if (const TQuerAnkerSchieneUS* x =
                choose(r.NachweisAnchorConnectionStahl, a->QuerXAnkerSchiene1(), a->QuerXAnkerSchiene2())) {
            AddKurzNachweisLine(V, Plain(1229), *x, u"V" + SupSub(u"ax", u"ua" + oVx), Phi(u"V") + Sub(u"s,c"), force,
                                x->Vuaa(), x->Vsc_phi());
        }
        AddKurzNachweisLine(P, Plain(1230), a->QuerPryOut(), u"V" + SupSub(u"a", u"ua" + oV), Phi(u"V") + Sub(u"cp"),
                            force, a->QuerPryOut().Vuaa(), a->QuerPryOut().Vcp_phi());
        // Built once outside the lambda, so that all edge lines carry the same load symbol.
        const std::u16string edgeLoad = u"V" + Sup(u"a") + Sub(imperial ? u"ua" + oV : std::u16string(u"ua"));
        const auto edge = [&](const char16_t* name, const TQuerBetonkantenbruchUS& e) {
            AddKurzNachweisLine(P, Plain(1231) + u" " + name, e, edgeLoad, u"\u03A6V" + Sub(u"cb"), force, e.Vuaa(),
                                e.Vcb_phi());
        };
        // The rule matches the European table: c11 and c12 give way to the reinforcement lines,
        // while c21 and c22 stay.
        const bool reinforcedV = a->BewehrungMassgebendV();
        if (!reinforcedV) {
            edge(u"c11", a->QuerBetonkantenbruch1_1());
            edge(u"c12", a->QuerBetonkantenbruch1_2());
        }
        edge(u"c21", a->QuerBetonkantenbruch2_1());
        edge(u"c22", a->QuerBetonkantenbruch2_2());
        if (reinforcedV) {
            AddKurzNachweisLine(P, Plain(1767), a->QuerTolvar_Veda(), u"V" + SupSub(u"a", u"ua" + oVy),
                                Phi(u"V") + Sub(u"re"), force, a->QuerTolvar_Veda().Vua(),
                                a->QuerTolvar_Veda().VuaRe());
            AddKurzNachweisLine(P, Plain(1768), a->QuerTolvar_Ved(), u"V" + SupSub(u"a", u"ua" + oVy),
                                Phi(u"V") + Sub(u"re"), force, a->QuerTolvar_Ved().Vua(), a->QuerTolvar_Ved().VuaRe());
        }
        AddKurzConcreteInteraction(r.NachweisFormatBeton, r.betaNAnchorBeton, r.betaVAnchorBeton,
                                   r.alphaAnchorBeton, r.ValueAnchorBeton);
        AddKurzInteraktionExp3(1378, r.betaNAnchorStahl, r.betaVyAnchorStahl, r.betaVxAnchorStahl,
                               r.alphaAnchorStahl, r.ValueAnchorStahl);
        // A third interaction line that the European table does not have, because here the
        // connection of anchor and channel is combined separately from the anchor steel. The
        // argument order is again tension, shear Y, shear X.
        AddKurzInteraktionExp3(1669, r.betaNAnchorConnectionStahl, r.betaVyAnchorConnectionStahl,
                               r.betaVxAnchorConnectionStahl, r.alphaAnchorConnectionStahl,
                               r.ValueAnchorConnectionStahl);
    }

    if (const TDesignLoadUS* d = g.Load) {
        AddKurzHeadline(g.LoadCaption, d->GetMaxAuslastung(true));
        AddKurzNachweisLine(N, Plain(1226), d->ZugProfilschenkel(), u"N" + Sub(u"ua" + oN), Phi(u"N") + Sub(u"sl"),
                            force, d->ZugProfilschenkel().Nua(), d->ZugProfilschenkel().Nsl_phi());
        AddKurzNachweisLine(P, Plain(1227), d->ZugSchraube(), u"N" + Sub(u"ua" + oN), Phi(u"N") + Sub(u"ss"), force,
                            d->ZugSchraube().Nua(), d->ZugSchraube().Nss_phi());
        // Compares moments, so it takes the moment unit: lb-in in imperial mode, Nm in metric
        // mode.
        AddKurzNachweisLine(P, Plain(1228), d->ZugBiegungSchiene(), u"M" + Sub(u"mua" + oN),
                            Phi(u"M") + Sub(u"s,flex"), moment, d->ZugBiegungSchiene().MMUa(),
                            d->ZugBiegungSchiene().Msflex_phi());
        AddKurzNachweisLine(P, Plain(1235), d->QuerySchraube(), u"V" + SupSub(u"y", u"ua" + oVy),
                            Phi(u"V") + SupSub(u"y", u"ss"), force, d->QuerySchraube().Vua(),
                            d->QuerySchraube().Vss_phi());
        AddKurzNachweisLine(P, Plain(1235), d->QuerxSchraube(), u"V" + SupSub(u"x", u"ua" + oVx),
                            Phi(u"V") + SupSub(u"x", u"ss"), force, d->QuerxSchraube().Vua(),
                            d->QuerxSchraube().Vss_phi());
        AddKurzNachweisLine(P, Plain(1237), d->QuerYMitHebelarm(), u"V" + SupSub(u"y", u"ua" + oVy),
                            Phi(u"V") + SupSub(u"y", u"ss"), force, d->QuerYMitHebelarm().VUa(),
                            d->QuerYMitHebelarm().Vss_phi());
        AddKurzNachweisLine(P, Plain(1237), d->QuerxMitHebelarm(), u"V" + SupSub(u"x", u"ua" + oVx),
                            Phi(u"V") + SupSub(u"x", u"ss"), force, d->QuerxMitHebelarm().VUa(),
                            d->QuerxMitHebelarm().Vss_phi());
        // Selects between two variants just as choose does above, but inside this block, since
        // that lambda is local to the anchor block. With neither tna1 nor tna2 the pointer is null
        // and the line is left out.
        const TQuerAufbiegungSchieneUS* lip = r.NachweisLoadRail == tna1   ? &d->QuerYProfilschenkel1()
                                              : r.NachweisLoadRail == tna2 ? &d->QuerYProfilschenkel2()
                                                                           : nullptr;
        if (lip) {
            AddKurzNachweisLine(P, Plain(1236), *lip, u"V" + SupSub(u"y", u"ua" + oVy), Phi(u"V") + Sub(u"sl"), force,
                                lip->Vua(), lip->Vsl_phi());
        }
        AddKurzInteraktionExp(1376, r.betaNLoadRail, r.betaVyLoadRail, r.alphaLoadRail, r.ValueLoadRail);
        AddKurzInteraktionExp(1377, r.betaNLoadScrew, r.betaVyLoadScrew, r.alphaLoadScrew, r.ValueLoadScrew);
    }

    if (const auto* ls = dynamic_cast<const TLaststellungUS*>(FLS)) {
        // The catalogue data must be that of the mode, because the allowed ranges stand beside the
        // loads under the same unit label. If there is no such data they are passed as 0 and the
        // block is still written.
        const auto* us = FRail ? dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode)) : nullptr;
        AddKurzFatigue(ls->DynamicNW(), ls->DynamicNW().betaN(), ls->DynamicNW().betaV(),
                       us ? us->SchwingbreiteDN() : 0, us ? us->SchwingbreiteDV() : 0, force);
    }
    // Called after the fatigue block so that its lines are included in the record counts.
    FinishNachweiseKurz();
}
