/*
 * Combines the utilisations of single checks, in percent, into interaction values for concrete and
 * steel, and into one highest utilisation per anchor or load point. Max0 condenses a group of
 * checks into a beta, the pure rules join the betas of tension and the shear directions,
 * GetInteraktion writes the outcome into a record, and GetMaxAuslastung starts from that record.
 * Where the US rules offer two steel alternatives, one is chosen as a whole and its betas,
 * exponent and value stay together. An anchor's GetInteraktion also stores on the anchor which
 * reinforcement governs, and GetMaxAuslastung reads those flags, so it has to compute the
 * interaction first.
 */
#include "Interaction.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "AnchorLoads.h"
#include "CommonTypeDefs.h"
#include "ParameterNachweis.h"

// ---------------------------------------------------------------------------------------------
// The pure rules

double Max0(std::initializer_list<const TNachweis*> checks) {
    // Starting at zero, null entries and checks that were not carried out are passed over. A
    // result of 0 can therefore mean no load as well as no check; AlternativeCheckUsable exists to
    // tell these apart for the US alternatives.
    double m = 0.0;
    for (const TNachweis* n : checks)
        if (n && n->NachweisGefuehrt()) m = std::max(m, n->Eta());
    return m;
}

// Takes beta in percent and returns a plain fraction, so callers multiply the sum by 100 again: 80
// with alpha 2 gives 0.64.
double BetaPower(double beta, double alpha) {
    // A negative base with a broken exponent such as 1.5 would make std::pow return NaN. Values
    // within the tolerance of zero add nothing, in line with the count of acting betas in the
    // steel rules.
    if (beta <= 0.0 || ModelIsZero(beta)) return 0.0;
    return std::pow(beta / 100.0, alpha);
}

TBetonInteraktion BetonInteraktion(double betaN, double betaV, bool N, bool V, int Limit) {
    TBetonInteraktion r;
    r.betaN = betaN;
    r.betaV = betaV;
    const bool unreinforced = !N && !V;
    // Reinforcement in both directions gives exponent 2, in one direction alone 1, in none 1.5.
    // For betas of 60 and 60 that makes 72, 120 and about 93, so the mixed case is the strictest.
    r.alpha = (N && V) ? 2.0 : (N || V) ? 1.0 : 1.5;
    if (unreinforced) {
        // One small beta is enough to drop the combination: 15 and 90 give 90. This holds only
        // without reinforcement; with it, the power sum below applies however small a beta is.
        if (betaN < 20.0 || betaV < 20.0) {
            r.Value = std::max(betaN, betaV);
            r.Format = nfOhneInteraktion;
            return r;
        }
        // Both formulas are worked out so that the lower one can be taken. For 90 and 25 the
        // linear one gives 115 / 1.2 = 95.8 and the power sum 97.9, so the linear one wins; for 60
        // and 60 it is 100 against 93 and the power sum stays.
        const double lin = (betaN / 100.0 + betaV / 100.0) * 100.0 / 1.2;
        const double pow = (BetaPower(betaN, 1.5) + BetaPower(betaV, 1.5)) * 100.0;
        const double limit = Limit;
        // The linear value can fall below the larger beta: 105 and 20 give 104.2. With a limit of
        // 100 the test on the single betas rules it out there and the power sum of 116.5 is
        // reported. A beta equal to the limit still passes.
        if (lin < pow && betaN <= limit && betaV <= limit) {
            r.Value = lin;
            r.Format = nfFormel45;
        } else {
            r.Value = pow;
            r.Format = nfFormel46;
        }
        return r;
    }
    r.Value = (BetaPower(betaN, r.alpha) + BetaPower(betaV, r.alpha)) * 100.0;
    r.Format = nfFormel46;
    return r;
}

// The three betas and alpha are copied into the result in either case; only Value and Format
// depend on how many betas act.
TStahlInteraktion StahlInteraktion(double betaN, double betaVx, double betaVy, double alpha,
                                   bool singleIsLargest) {
    TStahlInteraktion r;
    r.betaN = betaN;
    r.betaVx = betaVx;
    r.betaVy = betaVy;
    r.alpha = alpha;
    const int nonZero = int(!ModelIsZero(betaN)) + int(!ModelIsZero(betaVx)) + int(!ModelIsZero(betaVy));
    // A sum of powers needs at least two acting betas. With alpha 2, betas of 60, 50 and 0 give 36
    // + 25 = 61.
    if (nonZero >= 2) {
        r.Format = nfFormel44;
        r.Value = (BetaPower(betaN, alpha) + BetaPower(betaVx, alpha) + BetaPower(betaVy, alpha)) * 100.0;
    } else {
        r.Format = nfOhneInteraktion;
        // A lone beta of 70 gives 70 for callers that pass true and 0 for those that pass false.
        // The latter have to take the betas into their maximum themselves, as the GetMaxAuslastung
        // methods of the design loads do.
        r.Value = singleIsLargest ? std::max({betaN, betaVx, betaVy}) : 0.0;
    }
    return r;
}

namespace {

// What an alternative comes to when the part is verified with it throughout: the sum of powers
// of its betas, and its utilisation, the largest of its betas and of its interaction value (the
// sum, where two betas or more act).
struct TAlternativeFigures {
    double sum = 0;
    double utilisation = 0;
};

// Has to count acting betas and sum powers exactly as StahlInteraktion does, otherwise the
// alternative would be chosen by a figure other than the one reported.
TAlternativeFigures Figures(double betaN, const TStahlAlternative& a) {
    TAlternativeFigures f;
    f.sum = BetaPower(betaN, a.alpha) + BetaPower(a.betaVx, a.alpha) + BetaPower(a.betaVy, a.alpha);
    const int acting = int(!ModelIsZero(betaN)) + int(!ModelIsZero(a.betaVx)) + int(!ModelIsZero(a.betaVy));
    // The sum may lie below the largest beta: 60 and 10 with alpha 2 give 37, so the utilisation
    // is 60. The sum itself is kept even when only one beta acts, because Choose needs it to break
    // ties.
    f.utilisation = std::max({betaN, a.betaVx, a.betaVy, acting >= 2 ? f.sum * 100.0 : 0.0});
    return f;
}

TNachweisAuswahl Choose(const TStahlAlternative& a1, const TStahlAlternative& a2,
                        const TAlternativeFigures& f1, const TAlternativeFigures& f2) {
    // Usability comes before any figure, since an alternative with a check missing under load
    // shows a beta of 0 there and would look the better one. If both are unusable, the figures
    // decide all the same.
    if (a1.usable != a2.usable) return a1.usable ? tna1 : tna2;
    // The comparison is by tolerance, so that rounding noise does not decide and the sums get
    // their turn.
    if (!ModelSameValue(f1.utilisation, f2.utilisation)) return f1.utilisation < f2.utilisation ? tna1 : tna2;
    // Utilisations tie when the same beta governs both: with tension at 90 and sums of 0.85 and
    // 0.83 the second is taken for its smaller sum. Equal sums also go to the second, so the first
    // wins a tie only with a strictly smaller sum.
    return f1.sum >= f2.sum ? tna2 : tna1;
}

}  // namespace

// Follows the same path as SteelAlternative, so both agree on the choice. The answer is tna1 or
// tna2, never tnanone.
TNachweisAuswahl ChooseAlternative(double betaN, const TStahlAlternative& a1, const TStahlAlternative& a2) {
    return Choose(a1, a2, Figures(betaN, a1), Figures(betaN, a2));
}

TSteelAlternativeResult SteelAlternative(double betaN, const TStahlAlternative& a1,
                                         const TStahlAlternative& a2, bool singleIsLargest) {
    // The figures are worked out once and serve both the choice and the utilisation returned,
    // which keeps the two consistent.
    const TAlternativeFigures f1 = Figures(betaN, a1), f2 = Figures(betaN, a2);
    TSteelAlternativeResult r;
    r.chosen = Choose(a1, a2, f1, f2);
    const TStahlAlternative& a = r.chosen == tna1 ? a1 : a2;
    r.interaction = StahlInteraktion(betaN, a.betaVx, a.betaVy, a.alpha, singleIsLargest);
    // This is not always interaction.Value: with a lone beta of 70 and singleIsLargest false,
    // Value is 0 while the utilisation is 70.
    r.utilisation = (r.chosen == tna1 ? f1 : f2).utilisation;
    return r;
}

TStahlInteraktion StahlInteraktionUS(double betaN, const TStahlAlternative& a1, const TStahlAlternative& a2,
                                     bool singleIsLargest, TNachweisAuswahl& chosen) {
    const TSteelAlternativeResult r = SteelAlternative(betaN, a1, a2, singleIsLargest);
    // Overwritten on every call, so a caller that uses one variable for several parts must store
    // it before the next call.
    chosen = r.chosen;
    return r.interaction;
}

// A check that was not carried out is acceptable only where its action is zero, as there is
// nothing to verify then. Under load it makes the alternative unusable, because Max0 would turn
// the missing check into a harmless looking 0.
bool AlternativeCheckUsable(const TNachweis& check, double action) {
    return check.NachweisGefuehrt() || ModelIsZero(action);
}

// The interaction value alone is not enough: it can be 0 for a lone beta, or smaller than a beta,
// as with 60 and 10, where the value is 37 and 60 has to be returned.
double RecordedSteelUtilisation(double betaN, double betaVx, double betaVy, double value) {
    return std::max({betaN, betaVx, betaVy, value});
}

namespace {

// The governing concrete case of an anchor of the stored tree; it keeps the anchor's two
// reinforcement flags.
template <typename TAnchor>
TBetonInteraktion GoverningBetonCase(const TAnchor& a, TBemessungsvorschrift bv, int Limit) {
    // The betas are handed over as functions of the reinforcement flag, so that the rule can ask
    // for them with and without reinforcement. It reports the governing case through the two
    // references.
    bool flagN = false, flagV = false;
    const TBetonInteraktion r = GoverningConcreteCase(
        a.IsBewehrungAnchorZug(), a.IsBewehrungAnchorQuer(), Limit,
        [&](bool N) { return a.GetBetaNAnchorBeton(N); }, [&](bool V) { return a.GetBetaVAnchorBeton(V, bv); },
        flagN, flagV);
    // These setters work on a const anchor, so the const GetInteraktion still changes it.
    // GetMaxAuslastung relies on the flags from this call, made with the same rule and limit.
    a.SetBewehrungMassgebendN(flagN);
    a.SetBewehrungMassgebendV(flagV);
    return r;
}

// A template because the European and the US record share these field names without a common type
// being needed here.
template <typename TRecord>
void CopyBeton(TRecord& rec, const TBetonInteraktion& b) {
    rec.betaNAnchorBeton = b.betaN;
    rec.betaVAnchorBeton = b.betaV;
    rec.alphaAnchorBeton = b.alpha;
    rec.ValueAnchorBeton = b.Value;
    rec.NachweisFormatBeton = b.Format;
}

// The length of a check that was not carried out counts as 0, so it cannot govern the maximum.
double Lb(const TNachweis& n, double lb) { return n.NachweisGefuehrt() ? lb : 0.0; }

}  // namespace

// ---------------------------------------------------------------------------------------------
// European anchor

double TAnchorLoadEU::GetBetaNAnchorBeton(bool MitBewehrung) const {
    // With reinforcement FZugVerbundbewehrung takes the place of FZugBetonausbruch, while
    // FZugHerausziehen counts either way. FZugZusatzbewehrung is left out here; GetMaxAuslastung
    // adds it.
    if (MitBewehrung) return Max0({&FZugHerausziehen, &FZugVerbundbewehrung});
    return Max0({&FZugHerausziehen, &FZugBetonausbruch});
}

double TAnchorLoadEU::GetBetaNAnchorStahl() const { return Max0({&FZugAnker, &FZugAnkerSchiene}); }

double TAnchorLoadEU::GetBetaVAnchorBeton(bool MitBewehrung,
                                          TBemessungsvorschrift Bemessungsverfahren) const {
    if (MitBewehrung) {
        // bvCEN takes FQuerVerbundversagen, any other rule FQuerTolvar_Veda. The cast to the base
        // class gives both arms of the conditional a common pointer type.
        const TNachweis* reinforcement = Bemessungsverfahren == bvCEN
                                             ? static_cast<const TNachweis*>(&FQuerVerbundversagen)
                                             : &FQuerTolvar_Veda;
        return Max0({&FQuerPryOut, &FQuerBetonkantenbruch2_2, &FQuerBetonkantenbruch2_1, reinforcement});
    }
    // Without reinforcement the two checks FQuerBetonkantenbruch1_1 and 1_2 count as well; the
    // reinforced case above replaces them by the reinforcement's own check.
    return Max0({&FQuerPryOut, &FQuerBetonkantenbruch2_2, &FQuerBetonkantenbruch1_1,
                 &FQuerBetonkantenbruch1_2, &FQuerBetonkantenbruch2_1});
}

double TAnchorLoadEU::GetBetaVxAnchorStahl() const { return Max0({&FQuerXAnkerSchiene}); }
double TAnchorLoadEU::GetBetaVyAnchorStahl() const { return Max0({&FQuerYAnkerSchiene}); }

// Eta above zero is what marks reinforcement as present; whether the check was carried out is not
// asked, unlike in Max0.
bool TAnchorLoadEU::IsBewehrungAnchorZug() const { return FZugZusatzbewehrung.Eta() > 0.0; }

bool TAnchorLoadEU::IsBewehrungAnchorQuer() const {
    // FQuerZusatzbewehrung and FQuerVerbundversagen count only as a pair, one of them alone does
    // not make the anchor reinforced. Either of the Tolvar checks is enough by itself.
    return (FQuerZusatzbewehrung.Eta() > 0.0 && FQuerVerbundversagen.Eta() > 0.0) ||
           FQuerTolvar_Veda.Eta() > 0.0 || FQuerTolvar_Ved.Eta() > 0.0;
}

double TAnchorLoadEU::GetlbQuer() const {
    return std::max({0.0, Lb(FQuerZusatzbewehrung, FQuerZusatzbewehrung.lb()),
                     Lb(FQuerVerbundversagen, FQuerVerbundversagen.lb()),
                     Lb(FQuerTolvar_Ved, FQuerTolvar_Ved.lb()), Lb(FQuerTolvar_Veda, FQuerTolvar_Veda.lb())});
}

double TAnchorLoadEU::MaxlbZug() const {
    return std::max({0.0, Lb(FZugZusatzbewehrung, FZugZusatzbewehrung.lb()),
                     Lb(FZugVerbundbewehrung, FZugVerbundbewehrung.lb())});
}

TInteraktionResultEU TAnchorLoadEU::GetInteraktion(TBemessungsvorschrift BemessungsVorschrift,
                                                   int Limit) const {
    TInteraktionResultEU rec;
    // Has to come before the fields are filled. Only the anchor's fields follow, so those of the
    // load point keep what the initialisation gave them.
    InitInteraktionResultEU(rec);
    CopyBeton(rec, GoverningBetonCase(*this, BemessungsVorschrift, Limit));
    const TStahlInteraktion s =
        StahlInteraktion(GetBetaNAnchorStahl(), GetBetaVxAnchorStahl(), GetBetaVyAnchorStahl(), 2.0, true);
    rec.betaNAnchorStahl = s.betaN;
    rec.betaVxAnchorStahl = s.betaVx;
    rec.betaVyAnchorStahl = s.betaVy;
    rec.alphaAnchorStahl = s.alpha;
    rec.ValueAnchorStahl = s.Value;
    rec.NachweisFormatStahl = s.Format;
    return rec;
}

double TAnchorLoadEU::GetMaxAuslastung(TBemessungsvorschrift Bemessungsverfahren, int Limit) const {
    // Must stay ahead of the maximum below: this call sets the flags that BewehrungMassgebendN and
    // BewehrungMassgebendV return, and with old flags the betas of the wrong concrete case would
    // count.
    const TInteraktionResultEU rec = GetInteraktion(Bemessungsverfahren, Limit);
    // The single betas stand beside the values because a power sum can be lower than its largest
    // part: 90 and 10 with exponent 2 give 82, and 90 has to count.
    double m =
        std::max({rec.ValueAnchorBeton, rec.ValueAnchorStahl, GetBetaNAnchorBeton(BewehrungMassgebendN()),
                  GetBetaVAnchorBeton(BewehrungMassgebendV(), Bemessungsverfahren), GetBetaNAnchorStahl(),
                  GetBetaVxAnchorStahl(), GetBetaVyAnchorStahl()});
    // The reinforcement's own checks count once the reinforcement governs, carried out or not.
    if (BewehrungMassgebendN()) m = std::max(m, FZugZusatzbewehrung.Eta());
    // FQuerVerbundversagen or FQuerTolvar_Veda is not repeated here, as the reinforced
    // GetBetaVAnchorBeton above already holds the one that belongs to the design rule.
    if (BewehrungMassgebendV()) m = std::max({m, FQuerTolvar_Ved.Eta(), FQuerZusatzbewehrung.Eta()});
    return m;
}

// ---------------------------------------------------------------------------------------------
// US anchor

double TAnchorLoadUS::GetBetaNAnchorBeton(bool MitBewehrung) const {
    if (MitBewehrung) return Max0({&FZugHerausziehen, &FZugVerbundbewehrung});
    return Max0({&FZugHerausziehen, &FZugBetonausbruch});
}

// The design rule is not used for the US anchor; the parameter keeps the signature that
// GoverningBetonCase calls for both kinds of anchor.
double TAnchorLoadUS::GetBetaVAnchorBeton(bool MitBewehrung, TBemessungsvorschrift) const {
    if (MitBewehrung)
        return Max0({&FQuerPryOut, &FQuerBetonkantenbruch2_2, &FQuerTolvar_Veda, &FQuerBetonkantenbruch2_1});
    return Max0({&FQuerPryOut, &FQuerBetonkantenbruch2_2, &FQuerBetonkantenbruch1_1,
                 &FQuerBetonkantenbruch1_2, &FQuerBetonkantenbruch2_1});
}

double TAnchorLoadUS::GetBetaNAnchorStahl() const { return Max0({&FZugAnker}); }
// Kept apart from GetBetaNAnchorStahl, since the US anchor has a separate interaction for the
// connection; the European one puts both checks into one beta.
double TAnchorLoadUS::GetBetaNAnchorConnectionStahl() const { return Max0({&FZugAnkerSchiene}); }

double TAnchorLoadUS::GetBetaVxAnchorStahl(bool Nachweis1) const {
    // Max0 over a single check turns one that was not carried out into 0.
    return Max0({Nachweis1 ? &FQuerXAnker1 : &FQuerXAnker2});
}
double TAnchorLoadUS::GetBetaVyAnchorStahl(bool Nachweis1) const {
    return Max0({Nachweis1 ? &FQuerYAnker1 : &FQuerYAnker2});
}
double TAnchorLoadUS::GetBetaVxAnchorStahlSchiene(bool Nachweis1) const {
    return Max0({Nachweis1 ? &FQuerXAnkerSchiene1 : &FQuerXAnkerSchiene2});
}
double TAnchorLoadUS::GetBetaVyAnchorStahlSchiene(bool Nachweis1) const {
    return Max0({Nachweis1 ? &FQuerYAnkerSchiene1 : &FQuerYAnkerSchiene2});
}

// The exponent comes from the X check and is then used for tension and both shear directions of
// the alternative.
double TAnchorLoadUS::GetAlphaAnchorStahl(bool Nachweis1) const {
    return (Nachweis1 ? FQuerXAnker1 : FQuerXAnker2).Alpha();
}
double TAnchorLoadUS::GetAlphaAnchorConnectionStahl(bool Nachweis1) const {
    return (Nachweis1 ? FQuerXAnkerSchiene1 : FQuerXAnkerSchiene2).Alpha();
}

namespace {
// The overloads pass each check type's own action on, which is Vuaa for the anchor checks and Vua
// for the rail check.
bool Usable(const TQuerAnkerUS& n) { return AlternativeCheckUsable(n, n.Vuaa()); }
bool Usable(const TQuerAnkerSchieneUS& n) { return AlternativeCheckUsable(n, n.Vuaa()); }
bool Usable(const TQuerAufbiegungSchieneUS& n) { return AlternativeCheckUsable(n, n.Vua()); }
}  // namespace

// Both directions must be usable. If one is missing under load, the whole alternative is ruled
// out, as its betas are only ever used together.
TStahlAlternative TAnchorLoadUS::AnchorStahlAlternative(bool Nachweis1) const {
    return {
        GetBetaVxAnchorStahl(Nachweis1), GetBetaVyAnchorStahl(Nachweis1), GetAlphaAnchorStahl(Nachweis1),
        Usable(Nachweis1 ? FQuerXAnker1 : FQuerXAnker2) && Usable(Nachweis1 ? FQuerYAnker1 : FQuerYAnker2)};
}

TStahlAlternative TAnchorLoadUS::AnchorConnectionStahlAlternative(bool Nachweis1) const {
    return {GetBetaVxAnchorStahlSchiene(Nachweis1), GetBetaVyAnchorStahlSchiene(Nachweis1),
            GetAlphaAnchorConnectionStahl(Nachweis1),
            Usable(Nachweis1 ? FQuerXAnkerSchiene1 : FQuerXAnkerSchiene2) &&
                Usable(Nachweis1 ? FQuerYAnkerSchiene1 : FQuerYAnkerSchiene2)};
}

bool TAnchorLoadUS::IsBewehrungAnchorZug() const { return FZugZusatzbewehrung.Eta() > 0.0; }

// Either check is enough; the pair the European anchor also accepts has no part here.
bool TAnchorLoadUS::IsBewehrungAnchorQuer() const {
    return FQuerTolvar_Veda.Eta() > 0.0 || FQuerTolvar_Ved.Eta() > 0.0;
}

double TAnchorLoadUS::GetlbQuer() const {
    return std::max(
        {0.0, Lb(FQuerTolvar_Ved, FQuerTolvar_Ved.lb()), Lb(FQuerTolvar_Veda, FQuerTolvar_Veda.lb())});
}

double TAnchorLoadUS::MaxlbZug() const {
    return std::max({0.0, Lb(FZugZusatzbewehrung, FZugZusatzbewehrung.lb()),
                     Lb(FZugVerbundbewehrung, FZugVerbundbewehrung.lb())});
}

TInteraktionResultUS TAnchorLoadUS::GetInteraktion(TBemessungsvorschrift BemessungsVorschrift,
                                                   int Limit) const {
    TInteraktionResultUS rec;
    InitInteraktionResultUS(rec);
    CopyBeton(rec, GoverningBetonCase(*this, BemessungsVorschrift, Limit));

    // The variable serves both steel parts in turn, so the choice for the anchor is stored before
    // the call for the connection overwrites it.
    TNachweisAuswahl chosen = tnanone;
    const TStahlInteraktion s = StahlInteraktionUS(GetBetaNAnchorStahl(), AnchorStahlAlternative(true),
                                                   AnchorStahlAlternative(false), true, chosen);
    rec.betaNAnchorStahl = s.betaN;
    rec.betaVxAnchorStahl = s.betaVx;
    rec.betaVyAnchorStahl = s.betaVy;
    rec.alphaAnchorStahl = s.alpha;
    rec.ValueAnchorStahl = s.Value;
    rec.NachweisAnchorStahl = chosen;
    rec.NachweisFormatStahl = s.Format;

    // The connection makes its own choice, so it may take the other alternative than the anchor
    // did.
    const TStahlInteraktion c =
        StahlInteraktionUS(GetBetaNAnchorConnectionStahl(), AnchorConnectionStahlAlternative(true),
                           AnchorConnectionStahlAlternative(false), true, chosen);
    rec.betaNAnchorConnectionStahl = c.betaN;
    rec.betaVxAnchorConnectionStahl = c.betaVx;
    rec.betaVyAnchorConnectionStahl = c.betaVy;
    rec.alphaAnchorConnectionStahl = c.alpha;
    rec.ValueAnchorConnectionStahl = c.Value;
    rec.NachweisAnchorConnectionStahl = chosen;
    // The record has one steel format for both steel parts; the connection's is the one kept.
    rec.NachweisFormatStahl = c.Format;
    return rec;
}

double TAnchorLoadUS::GetMaxAuslastung(TBemessungsvorschrift Bemessungsverfahren, int Limit) const {
    // Comes first for the flags it sets. The record holds the betas of the chosen alternatives
    // only, so a rejected alternative with a higher beta does not raise the result.
    const TInteraktionResultUS rec = GetInteraktion(Bemessungsverfahren, Limit);
    // Each steel part counts by the alternative its interaction takes, all of its betas with it.
    const double anchor = RecordedSteelUtilisation(rec.betaNAnchorStahl, rec.betaVxAnchorStahl,
                                                   rec.betaVyAnchorStahl, rec.ValueAnchorStahl);
    const double connection =
        RecordedSteelUtilisation(rec.betaNAnchorConnectionStahl, rec.betaVxAnchorConnectionStahl,
                                 rec.betaVyAnchorConnectionStahl, rec.ValueAnchorConnectionStahl);
    double m =
        std::max({rec.ValueAnchorBeton, GetBetaNAnchorBeton(BewehrungMassgebendN()),
                  GetBetaVAnchorBeton(BewehrungMassgebendV(), Bemessungsverfahren), anchor, connection});
    if (BewehrungMassgebendN()) m = std::max(m, FZugZusatzbewehrung.Eta());
    // Only FQuerTolvar_Ved is added, as FQuerTolvar_Veda is already part of the reinforced shear
    // beta.
    if (BewehrungMassgebendV()) m = std::max(m, FQuerTolvar_Ved.Eta());
    return m;
}

// ---------------------------------------------------------------------------------------------
// European design load

double TDesignLoadEU::GetBetaNLoadRail() const { return Max0({&FZugProfilschenkel, &FZugBiegungSchiene}); }
double TDesignLoadEU::GetBetaVxLoadRail() const { return Max0({&FQuerXProfilschenkel}); }
double TDesignLoadEU::GetBetaVyLoadRail() const { return Max0({&FQuerYProfilschenkel}); }
double TDesignLoadEU::GetBetaNLoadScrew() const { return Max0({&FZugSchraube}); }
// Two checks compete for the same shear direction and the larger one counts; one that was not
// carried out drops out in Max0.
double TDesignLoadEU::GetBetaVxLoadScrew() const { return Max0({&FQuerxSchraube, &FQuerxMitHebelarm}); }
double TDesignLoadEU::GetBetaVyLoadScrew() const { return Max0({&FQuerySchraube, &FQuerYMitHebelarm}); }

namespace {

template <typename TRecord>
void CopyRail(TRecord& rec, const TStahlInteraktion& s) {
    rec.betaNLoadRail = s.betaN;
    rec.betaVxLoadRail = s.betaVx;
    rec.betaVyLoadRail = s.betaVy;
    rec.alphaLoadRail = s.alpha;
    rec.ValueLoadRail = s.Value;
    rec.NachweisFormatRail = s.Format;
}

// The bolt part of a load point's record; without IncludeScrews only the exponent 2 is set.
template <typename TRecord, typename TLoad>
void FillScrew(TRecord& rec, const TLoad& load, bool IncludeScrews) {
    rec.alphaLoadScrew = 2.0;
    if (!IncludeScrews) return;
    // A lone bolt beta leaves the value at 0 because of the last argument; ScrewBetaMax brings it
    // back into the utilisation.
    const TStahlInteraktion s = StahlInteraktion(load.GetBetaNLoadScrew(), load.GetBetaVxLoadScrew(),
                                                 load.GetBetaVyLoadScrew(), 2.0, false);
    rec.betaNLoadScrew = s.betaN;
    rec.betaVxLoadScrew = s.betaVx;
    rec.betaVyLoadScrew = s.betaVy;
    rec.ValueLoadScrew = s.Value;
    rec.NachweisFormatScrew = s.Format;
}

// Reads the betas from the load, not the record, so it must be called only where the bolts are to
// count.
template <typename TLoad>
double ScrewBetaMax(const TLoad& load) {
    return std::max({load.GetBetaNLoadScrew(), load.GetBetaVxLoadScrew(), load.GetBetaVyLoadScrew()});
}

}  // namespace

TInteraktionResultEU TDesignLoadEU::GetInteraktion(bool IncludeScrews) const {
    TInteraktionResultEU rec;
    InitInteraktionResultEU(rec);
    CopyRail(rec, StahlInteraktion(GetBetaNLoadRail(), GetBetaVxLoadRail(), GetBetaVyLoadRail(), 2.0, false));
    FillScrew(rec, *this, IncludeScrews);
    return rec;
}

double TDesignLoadEU::GetMaxAuslastung(bool IncludeScrews) const {
    const TInteraktionResultEU rec = GetInteraktion(IncludeScrews);
    // The rail's betas are listed because its interaction was asked for with singleIsLargest
    // false: tension of 70 alone gives a value of 0, yet 70 has to be returned.
    double m = std::max({GetBetaNLoadRail(), GetBetaVxLoadRail(), GetBetaVyLoadRail(), rec.ValueLoadRail,
                         rec.ValueLoadScrew});
    if (IncludeScrews) m = std::max(m, ScrewBetaMax(*this));
    return m;
}

// ---------------------------------------------------------------------------------------------
// US design load

double TDesignLoadUS::GetBetaNLoadRail() const { return Max0({&FZugProfilschenkel, &FZugBiegungSchiene}); }
double TDesignLoadUS::GetBetaVxLoadRail(bool Nachweis1) const {
    return Max0({Nachweis1 ? &FQuerXProfilschenkel1 : &FQuerXProfilschenkel2});
}
double TDesignLoadUS::GetBetaVyLoadRail(bool Nachweis1) const {
    return Max0({Nachweis1 ? &FQuerYProfilschenkel1 : &FQuerYProfilschenkel2});
}
// Here the exponent is read from the Y check, whereas the anchor's alternatives read it from the X
// check.
double TDesignLoadUS::GetAlphaLoadRail(bool Nachweis1) const {
    return (Nachweis1 ? FQuerYProfilschenkel1 : FQuerYProfilschenkel2).Alpha();
}
TStahlAlternative TDesignLoadUS::LoadRailAlternative(bool Nachweis1) const {
    return {GetBetaVxLoadRail(Nachweis1), GetBetaVyLoadRail(Nachweis1), GetAlphaLoadRail(Nachweis1),
            Usable(Nachweis1 ? FQuerXProfilschenkel1 : FQuerXProfilschenkel2) &&
                Usable(Nachweis1 ? FQuerYProfilschenkel1 : FQuerYProfilschenkel2)};
}

double TDesignLoadUS::GetBetaNLoadScrew() const { return Max0({&FZugSchraube}); }
double TDesignLoadUS::GetBetaVxLoadScrew() const { return Max0({&FQuerxSchraube, &FQuerxMitHebelarm}); }
double TDesignLoadUS::GetBetaVyLoadScrew() const { return Max0({&FQuerySchraube, &FQuerYMitHebelarm}); }

TInteraktionResultUS TDesignLoadUS::GetInteraktion(bool IncludeScrews) const {
    TInteraktionResultUS rec;
    InitInteraktionResultUS(rec);
    TNachweisAuswahl chosen = tnanone;
    // The bolts have no alternatives, so the choice concerns the rail alone and FillScrew is
    // shared with the European load.
    CopyRail(rec, StahlInteraktionUS(GetBetaNLoadRail(), LoadRailAlternative(true),
                                     LoadRailAlternative(false), false, chosen));
    rec.NachweisLoadRail = chosen;
    FillScrew(rec, *this, IncludeScrews);
    return rec;
}

double TDesignLoadUS::GetMaxAuslastung(bool IncludeScrews) const {
    const TInteraktionResultUS rec = GetInteraktion(IncludeScrews);
    // The lips count by the alternative their interaction takes, both directions with it.
    const double rail = RecordedSteelUtilisation(rec.betaNLoadRail, rec.betaVxLoadRail, rec.betaVyLoadRail,
                                                 rec.ValueLoadRail);
    // The rail's betas are already inside rail, taken from the record and not from the getters,
    // which would need to know the chosen alternative.
    double m = std::max({rail, rec.ValueLoadScrew});
    if (IncludeScrews) m = std::max(m, ScrewBetaMax(*this));
    return m;
}
