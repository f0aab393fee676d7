#pragma once
// Anchor loads and design loads of one load position. Every load position keeps two lists: the
// loads on the anchors of the channel (anchor loads, item "AnkerLastList") and the loads at the
// load points on the channel (design loads, item "BemessungsLastList"). A load is an item
// "Designlast" (TypID 0) carrying its design forces as its own short properties and one
// verification object per check of its rule family in its child list, each found by TypID and
// created under its stored name when missing (the tables of ParameterNachweis.h).
//
// The calculation library creates and fills the loads; the program reads them. How the stored
// utilisations combine into beta values, interactions and maxima is in Interaction.h; the member
// functions of that kind declared here are defined in Interaction.cpp.
//
// Thread safety: the calculation creates the loads of different load positions on different
// worker threads at the same time. A new item therefore takes its id from the load position's
// own subtree, never from a walk over the whole tree that other workers are changing. Ids are
// unique within a load position; readers find items by TypID and order loads by ID only within
// one list, so nothing needs them unique beyond that.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Interaction.h"
#include "ParameterNachweis.h"
#include "ParameterNachweisEU.h"
#include "ParameterNachweisUS.h"
#include "PraxorCustomParameter.h"
#include "PraxorTypeDefs.h"

class TUniversalList;
class TUniversalObject;

// The forces common to anchor and design loads. Each is a Double under the triple n / 100 + n /
// 200 + n in the mode's force unit (kN, lb in pmUSA_imperial); x is a length with 25 mm per
// inch. A missing value reads 0.
class TCustomDesignLoadRoot : public TCustomParameter {
  public:
    // Binds the item and gives it a child list when it has none; the derived loads then bind
    // their verification objects.
    void Initialize(TUniversalObject* UO) override;

    double Nd() const { return GetTriple(1); }  // design tension
    void SetNd(double value) { SetTriple(1, value, TConversion::Force); }
    double Vyd() const { return GetTriple(2); }  // design shear across the channel
    void SetVyd(double value) { SetTriple(2, value, TConversion::Force); }
    double x() const { return GetTriple(3); }  // position along the channel
    void Setx(double value) { SetTriple(3, value, TConversion::LengthRound); }
    double DeltaNd() const { return GetTriple(4); }  // tension range for fatigue
    void SetDeltaNd(double value) { SetTriple(4, value, TConversion::Force); }
    double DeltaVd() const { return GetTriple(5); }  // shear range for fatigue
    void SetDeltaVd(double value) { SetTriple(5, value, TConversion::Force); }
    double Vxd() const { return GetTriple(6); }  // design shear along the channel
    void SetVxd(double value) { SetTriple(6, value, TConversion::Force); }
    double Nue() const { return GetTriple(7); }  // seismic part of Nd
    void SetNue(double value) { SetTriple(7, value, TConversion::Force); }
    double Vuex() const { return GetTriple(8); }  // seismic part of Vxd
    void SetVuex(double value) { SetTriple(8, value, TConversion::Force); }
    double Vuey() const { return GetTriple(9); }  // seismic part of Vyd
    void SetVuey(double value) { SetTriple(9, value, TConversion::Force); }

    // Resultant shear sqrt(Vxd² + Vyd²).
    double Vd() const;
    // Vxd is not zero (magnitude above 1e-12).
    bool HasLaengslast() const;

    // The seismic part is above 20 % of its design value. Compared by magnitude: a load towards
    // the negative direction carries negative design and seismic values and must count like its
    // mirror image (a signed test never finds it).
    bool NueAbove20Percent() const;
    bool VuexAbove20Percent() const;
    bool VueyAbove20Percent() const;

  protected:
    // Binds a verification object to the child with the entry's TypID, creating the child under
    // the entry's stored name when missing. Unbound when the load is.
    void BindNachweis(TNachweis& nachweis, const TNachweisChild& child);
    // US seismic option D: design value with its seismic part amplified by SeismicValue, when
    // the part is above 20 %; the design value unchanged otherwise.
    static double Amplified(double design, double seismic, TSeismicType SeismicType, double SeismicValue,
                            bool About20PercentSeismic);
};

// ---------------------------------------------------------------------------------------------
// Anchor loads

class TCustomAnchorLoad : public TCustomDesignLoadRoot {
  public:
    // Largest utilisation of the anchor in percent (Interaction.h); evaluating it sets the two
    // flags below.
    virtual double GetMaxAuslastung(TBemessungsvorschrift Bemessungsverfahren, int Limit) const = 0;

    // Additional tension / shear reinforcement governs for this anchor: the outcome of the last
    // interaction evaluation, false before the first. Kept in memory only, never stored; the
    // evaluation runs from const readers, hence mutable. One anchor is evaluated by one thread
    // at a time (a worker owns its load positions; the program reads after the calculation).
    bool BewehrungMassgebendN() const { return FBewehrungMassgebendN; }
    bool BewehrungMassgebendV() const { return FBewehrungMassgebendV; }
    void SetBewehrungMassgebendN(bool value) const { FBewehrungMassgebendN = value; }
    void SetBewehrungMassgebendV(bool value) const { FBewehrungMassgebendV = value; }

    // The anchorage lengths the list maxima collect: the tension reinforcement objects
    // (ZugZusatzbewehrung, ZugVerbundbewehrung) and the shear reinforcement objects of the
    // family, each only when carried out; 0 when none.
    virtual double MaxlbZug() const = 0;
    virtual double GetlbQuer() const = 0;

  private:
    mutable bool FBewehrungMassgebendN = false;
    mutable bool FBewehrungMassgebendV = false;
};

class TAnchorLoadEU : public TCustomAnchorLoad {
  public:
    TAnchorLoadEU();
    void Initialize(TUniversalObject* UO) override;

    TZugAnkerEU& ZugAnker() { return FZugAnker; }
    const TZugAnkerEU& ZugAnker() const { return FZugAnker; }
    TZugAnkerSchieneEU& ZugAnkerSchiene() { return FZugAnkerSchiene; }
    const TZugAnkerSchieneEU& ZugAnkerSchiene() const { return FZugAnkerSchiene; }
    TZugHerausziehenEU& ZugHerausziehen() { return FZugHerausziehen; }
    const TZugHerausziehenEU& ZugHerausziehen() const { return FZugHerausziehen; }
    TZugBetonausbruchEU& ZugBetonausbruch() { return FZugBetonausbruch; }
    const TZugBetonausbruchEU& ZugBetonausbruch() const { return FZugBetonausbruch; }
    TZugZulageBewehrungEU& ZugZusatzbewehrung() { return FZugZusatzbewehrung; }
    const TZugZulageBewehrungEU& ZugZusatzbewehrung() const { return FZugZusatzbewehrung; }
    TZugVerbundversagenEU& ZugVerbundbewehrung() { return FZugVerbundbewehrung; }
    const TZugVerbundversagenEU& ZugVerbundbewehrung() const { return FZugVerbundbewehrung; }
    TNachweis& QuerXAnker() { return FQuerXAnker; }
    const TNachweis& QuerXAnker() const { return FQuerXAnker; }
    TNachweis& QuerYAnker() { return FQuerYAnker; }
    const TNachweis& QuerYAnker() const { return FQuerYAnker; }
    TQuerAnkerSchieneEU& QuerXAnkerSchiene() { return FQuerXAnkerSchiene; }
    const TQuerAnkerSchieneEU& QuerXAnkerSchiene() const { return FQuerXAnkerSchiene; }
    TQuerAnkerSchieneEU& QuerYAnkerSchiene() { return FQuerYAnkerSchiene; }
    const TQuerAnkerSchieneEU& QuerYAnkerSchiene() const { return FQuerYAnkerSchiene; }
    TQuerPryOutEU& QuerPryOut() { return FQuerPryOut; }
    const TQuerPryOutEU& QuerPryOut() const { return FQuerPryOut; }
    TQuerBetonkantenbruchEU& QuerBetonkantenbruch1_1() { return FQuerBetonkantenbruch1_1; }
    const TQuerBetonkantenbruchEU& QuerBetonkantenbruch1_1() const { return FQuerBetonkantenbruch1_1; }
    TQuerBetonkantenbruchEU& QuerBetonkantenbruch1_2() { return FQuerBetonkantenbruch1_2; }
    const TQuerBetonkantenbruchEU& QuerBetonkantenbruch1_2() const { return FQuerBetonkantenbruch1_2; }
    TQuerBetonkantenbruchEU& QuerBetonkantenbruch2_1() { return FQuerBetonkantenbruch2_1; }
    const TQuerBetonkantenbruchEU& QuerBetonkantenbruch2_1() const { return FQuerBetonkantenbruch2_1; }
    TQuerBetonkantenbruchEU& QuerBetonkantenbruch2_2() { return FQuerBetonkantenbruch2_2; }
    const TQuerBetonkantenbruchEU& QuerBetonkantenbruch2_2() const { return FQuerBetonkantenbruch2_2; }
    TQuerZulageBewehrungEU& QuerZusatzbewehrung() { return FQuerZusatzbewehrung; }
    const TQuerZulageBewehrungEU& QuerZusatzbewehrung() const { return FQuerZusatzbewehrung; }
    TQuerVerbundversagenEU& QuerVerbundversagen() { return FQuerVerbundversagen; }
    const TQuerVerbundversagenEU& QuerVerbundversagen() const { return FQuerVerbundversagen; }
    TQuerTolvarEU& QuerTolvar_Veda() { return FQuerTolvar_Veda; }
    const TQuerTolvarEU& QuerTolvar_Veda() const { return FQuerTolvar_Veda; }
    TQuerTolvarEU& QuerTolvar_Ved() { return FQuerTolvar_Ved; }
    const TQuerTolvarEU& QuerTolvar_Ved() const { return FQuerTolvar_Ved; }

    // ---- Interaction.cpp
    double GetBetaNAnchorBeton(bool MitBewehrung) const;
    double GetBetaNAnchorStahl() const;
    double GetBetaVAnchorBeton(bool MitBewehrung, TBemessungsvorschrift Bemessungsverfahren) const;
    double GetBetaVxAnchorStahl() const;
    double GetBetaVyAnchorStahl() const;
    bool IsBewehrungAnchorZug() const;
    bool IsBewehrungAnchorQuer() const;
    double GetlbQuer() const override;
    double MaxlbZug() const override;
    // Sets the two reinforcement flags.
    TInteraktionResultEU GetInteraktion(TBemessungsvorschrift BemessungsVorschrift, int Limit) const;
    double GetMaxAuslastung(TBemessungsvorschrift Bemessungsverfahren, int Limit) const override;

  private:
    TZugAnkerEU FZugAnker;
    TZugAnkerSchieneEU FZugAnkerSchiene;
    TZugHerausziehenEU FZugHerausziehen;
    TZugBetonausbruchEU FZugBetonausbruch;
    TZugZulageBewehrungEU FZugZusatzbewehrung;
    TZugVerbundversagenEU FZugVerbundbewehrung;
    TNachweis FQuerXAnker;
    TNachweis FQuerYAnker;
    TQuerAnkerSchieneEU FQuerXAnkerSchiene;
    TQuerAnkerSchieneEU FQuerYAnkerSchiene;
    TQuerPryOutEU FQuerPryOut;
    TQuerBetonkantenbruchEU FQuerBetonkantenbruch1_1;
    TQuerBetonkantenbruchEU FQuerBetonkantenbruch1_2;
    TQuerBetonkantenbruchEU FQuerBetonkantenbruch2_1;
    TQuerBetonkantenbruchEU FQuerBetonkantenbruch2_2;
    TQuerZulageBewehrungEU FQuerZusatzbewehrung;
    TQuerVerbundversagenEU FQuerVerbundversagen;
    TQuerTolvarEU FQuerTolvar_Veda;
    TQuerTolvarEU FQuerTolvar_Ved;
};

// The US anchor carries two alternative checks (1 and 2) for the anchor steel in shear and for
// the anchor-to-channel connection in shear; Nachweis1 chooses alternative 1, else 2.
class TAnchorLoadUS : public TCustomAnchorLoad {
  public:
    TAnchorLoadUS();
    void Initialize(TUniversalObject* UO) override;

    TZugAnkerUS& ZugAnker() { return FZugAnker; }
    const TZugAnkerUS& ZugAnker() const { return FZugAnker; }
    TZugAnkerSchieneUS& ZugAnkerSchiene() { return FZugAnkerSchiene; }
    const TZugAnkerSchieneUS& ZugAnkerSchiene() const { return FZugAnkerSchiene; }
    TZugHerausziehenUS& ZugHerausziehen() { return FZugHerausziehen; }
    const TZugHerausziehenUS& ZugHerausziehen() const { return FZugHerausziehen; }
    TZugBetonausbruchUS& ZugBetonausbruch() { return FZugBetonausbruch; }
    const TZugBetonausbruchUS& ZugBetonausbruch() const { return FZugBetonausbruch; }
    TZugZulageBewehrungUS& ZugZusatzbewehrung() { return FZugZusatzbewehrung; }
    const TZugZulageBewehrungUS& ZugZusatzbewehrung() const { return FZugZusatzbewehrung; }
    TZugVerbundversagenUS& ZugVerbundbewehrung() { return FZugVerbundbewehrung; }
    const TZugVerbundversagenUS& ZugVerbundbewehrung() const { return FZugVerbundbewehrung; }
    TQuerAnkerUS& QuerXAnker1() { return FQuerXAnker1; }
    const TQuerAnkerUS& QuerXAnker1() const { return FQuerXAnker1; }
    TQuerAnkerUS& QuerYAnker1() { return FQuerYAnker1; }
    const TQuerAnkerUS& QuerYAnker1() const { return FQuerYAnker1; }
    TQuerAnkerUS& QuerXAnker2() { return FQuerXAnker2; }
    const TQuerAnkerUS& QuerXAnker2() const { return FQuerXAnker2; }
    TQuerAnkerUS& QuerYAnker2() { return FQuerYAnker2; }
    const TQuerAnkerUS& QuerYAnker2() const { return FQuerYAnker2; }
    TQuerAnkerSchieneUS& QuerXAnkerSchiene1() { return FQuerXAnkerSchiene1; }
    const TQuerAnkerSchieneUS& QuerXAnkerSchiene1() const { return FQuerXAnkerSchiene1; }
    TQuerAnkerSchieneUS& QuerYAnkerSchiene1() { return FQuerYAnkerSchiene1; }
    const TQuerAnkerSchieneUS& QuerYAnkerSchiene1() const { return FQuerYAnkerSchiene1; }
    TQuerAnkerSchieneUS& QuerXAnkerSchiene2() { return FQuerXAnkerSchiene2; }
    const TQuerAnkerSchieneUS& QuerXAnkerSchiene2() const { return FQuerXAnkerSchiene2; }
    TQuerAnkerSchieneUS& QuerYAnkerSchiene2() { return FQuerYAnkerSchiene2; }
    const TQuerAnkerSchieneUS& QuerYAnkerSchiene2() const { return FQuerYAnkerSchiene2; }
    TQuerPryOutUS& QuerPryOut() { return FQuerPryOut; }
    const TQuerPryOutUS& QuerPryOut() const { return FQuerPryOut; }
    TQuerBetonkantenbruchUS& QuerBetonkantenbruch1_1() { return FQuerBetonkantenbruch1_1; }
    const TQuerBetonkantenbruchUS& QuerBetonkantenbruch1_1() const { return FQuerBetonkantenbruch1_1; }
    TQuerBetonkantenbruchUS& QuerBetonkantenbruch1_2() { return FQuerBetonkantenbruch1_2; }
    const TQuerBetonkantenbruchUS& QuerBetonkantenbruch1_2() const { return FQuerBetonkantenbruch1_2; }
    TQuerBetonkantenbruchUS& QuerBetonkantenbruch2_1() { return FQuerBetonkantenbruch2_1; }
    const TQuerBetonkantenbruchUS& QuerBetonkantenbruch2_1() const { return FQuerBetonkantenbruch2_1; }
    TQuerBetonkantenbruchUS& QuerBetonkantenbruch2_2() { return FQuerBetonkantenbruch2_2; }
    const TQuerBetonkantenbruchUS& QuerBetonkantenbruch2_2() const { return FQuerBetonkantenbruch2_2; }
    TQuerTolvarUS& QuerTolvar_Veda() { return FQuerTolvar_Veda; }
    const TQuerTolvarUS& QuerTolvar_Veda() const { return FQuerTolvar_Veda; }
    TQuerTolvarUS& QuerTolvar_Ved() { return FQuerTolvar_Ved; }
    const TQuerTolvarUS& QuerTolvar_Ved() const { return FQuerTolvar_Ved; }

    // Forces under seismic option D (see TCustomDesignLoadRoot::Amplified).
    double GetNuaa(TSeismicType SeismicType, double SeismicValue, bool About20PercentSeismic) const;
    double GetVuaax(TSeismicType SeismicType, double SeismicValue, bool About20PercentSeismic) const;
    double GetVuaay(TSeismicType SeismicType, double SeismicValue, bool About20PercentSeismic) const;

    // ---- Interaction.cpp
    double GetBetaNAnchorBeton(bool MitBewehrung) const;
    // The rule set does not matter for the US anchor; the argument keeps the two families alike.
    double GetBetaVAnchorBeton(bool MitBewehrung, TBemessungsvorschrift Bemessungsverfahren) const;
    double GetBetaNAnchorStahl() const;
    double GetBetaNAnchorConnectionStahl() const;
    double GetBetaVxAnchorStahl(bool Nachweis1) const;
    double GetBetaVyAnchorStahl(bool Nachweis1) const;
    double GetBetaVxAnchorStahlSchiene(bool Nachweis1) const;
    double GetBetaVyAnchorStahlSchiene(bool Nachweis1) const;
    // Interaction exponents of the alternatives: the Alpha of QuerXAnker k (anchor steel) and of
    // QuerXAnkerSchiene k (connection).
    double GetAlphaAnchorStahl(bool Nachweis1) const;
    double GetAlphaAnchorConnectionStahl(bool Nachweis1) const;
    // Alternative k of the anchor steel / the connection as the interaction rules take it.
    TStahlAlternative AnchorStahlAlternative(bool Nachweis1) const;
    TStahlAlternative AnchorConnectionStahlAlternative(bool Nachweis1) const;
    bool IsBewehrungAnchorZug() const;
    bool IsBewehrungAnchorQuer() const;
    double GetlbQuer() const override;
    double MaxlbZug() const override;
    // Sets the two reinforcement flags.
    TInteraktionResultUS GetInteraktion(TBemessungsvorschrift BemessungsVorschrift, int Limit) const;
    double GetMaxAuslastung(TBemessungsvorschrift Bemessungsverfahren, int Limit) const override;

  private:
    TZugAnkerUS FZugAnker;
    TZugAnkerSchieneUS FZugAnkerSchiene;
    TZugHerausziehenUS FZugHerausziehen;
    TZugBetonausbruchUS FZugBetonausbruch;
    TZugZulageBewehrungUS FZugZusatzbewehrung;
    TZugVerbundversagenUS FZugVerbundbewehrung;
    TQuerAnkerUS FQuerXAnker1;
    TQuerAnkerUS FQuerYAnker1;
    TQuerAnkerUS FQuerXAnker2;
    TQuerAnkerUS FQuerYAnker2;
    TQuerAnkerSchieneUS FQuerXAnkerSchiene1;
    TQuerAnkerSchieneUS FQuerYAnkerSchiene1;
    TQuerAnkerSchieneUS FQuerXAnkerSchiene2;
    TQuerAnkerSchieneUS FQuerYAnkerSchiene2;
    TQuerPryOutUS FQuerPryOut;
    TQuerBetonkantenbruchUS FQuerBetonkantenbruch1_1;
    TQuerBetonkantenbruchUS FQuerBetonkantenbruch1_2;
    TQuerBetonkantenbruchUS FQuerBetonkantenbruch2_1;
    TQuerBetonkantenbruchUS FQuerBetonkantenbruch2_2;
    TQuerTolvarUS FQuerTolvar_Veda;
    TQuerTolvarUS FQuerTolvar_Ved;
};

// ---------------------------------------------------------------------------------------------
// Design loads

class TCustomDesignLoad : public TCustomDesignLoadRoot {
  public:
    // Largest utilisation of the load point in percent (Interaction.h).
    virtual double GetMaxAuslastung(bool IncludeScrews) const = 0;
};

class TDesignLoadEU : public TCustomDesignLoad {
  public:
    TDesignLoadEU();
    void Initialize(TUniversalObject* UO) override;

    TZugProfilschenkelEU& ZugProfilschenkel() { return FZugProfilschenkel; }
    const TZugProfilschenkelEU& ZugProfilschenkel() const { return FZugProfilschenkel; }
    TZugSchraubeEU& ZugSchraube() { return FZugSchraube; }
    const TZugSchraubeEU& ZugSchraube() const { return FZugSchraube; }
    TZugBiegungSchieneEU& ZugBiegungSchiene() { return FZugBiegungSchiene; }
    const TZugBiegungSchieneEU& ZugBiegungSchiene() const { return FZugBiegungSchiene; }
    TQuerSchraubeEU& QuerySchraube() { return FQuerySchraube; }
    const TQuerSchraubeEU& QuerySchraube() const { return FQuerySchraube; }
    TQuerAufbiegungSchieneEU& QuerYProfilschenkel() { return FQuerYProfilschenkel; }
    const TQuerAufbiegungSchieneEU& QuerYProfilschenkel() const { return FQuerYProfilschenkel; }
    TQuerMitHebelarmEU& QuerYMitHebelarm() { return FQuerYMitHebelarm; }
    const TQuerMitHebelarmEU& QuerYMitHebelarm() const { return FQuerYMitHebelarm; }
    TQuerSchraubeEU& QuerxSchraube() { return FQuerxSchraube; }
    const TQuerSchraubeEU& QuerxSchraube() const { return FQuerxSchraube; }
    TQuerAufbiegungSchieneEU& QuerXProfilschenkel() { return FQuerXProfilschenkel; }
    const TQuerAufbiegungSchieneEU& QuerXProfilschenkel() const { return FQuerXProfilschenkel; }
    TQuerMitHebelarmEU& QuerxMitHebelarm() { return FQuerxMitHebelarm; }
    const TQuerMitHebelarmEU& QuerxMitHebelarm() const { return FQuerxMitHebelarm; }

    // ---- Interaction.cpp
    double GetBetaNLoadRail() const;
    double GetBetaVxLoadRail() const;
    double GetBetaVyLoadRail() const;
    double GetBetaNLoadScrew() const;
    double GetBetaVxLoadScrew() const;
    double GetBetaVyLoadScrew() const;
    TInteraktionResultEU GetInteraktion(bool IncludeScrews) const;
    double GetMaxAuslastung(bool IncludeScrews) const override;

  private:
    TZugProfilschenkelEU FZugProfilschenkel;
    TZugSchraubeEU FZugSchraube;
    TZugBiegungSchieneEU FZugBiegungSchiene;
    TQuerSchraubeEU FQuerySchraube;
    TQuerAufbiegungSchieneEU FQuerYProfilschenkel;
    TQuerMitHebelarmEU FQuerYMitHebelarm;
    TQuerSchraubeEU FQuerxSchraube;
    TQuerAufbiegungSchieneEU FQuerXProfilschenkel;
    TQuerMitHebelarmEU FQuerxMitHebelarm;
};

// The US channel lips carry two alternative checks per direction (1 and 2).
class TDesignLoadUS : public TCustomDesignLoad {
  public:
    TDesignLoadUS();
    void Initialize(TUniversalObject* UO) override;

    TZugProfilschenkelUS& ZugProfilschenkel() { return FZugProfilschenkel; }
    const TZugProfilschenkelUS& ZugProfilschenkel() const { return FZugProfilschenkel; }
    TZugSchraubeUS& ZugSchraube() { return FZugSchraube; }
    const TZugSchraubeUS& ZugSchraube() const { return FZugSchraube; }
    TZugBiegungSchieneUS& ZugBiegungSchiene() { return FZugBiegungSchiene; }
    const TZugBiegungSchieneUS& ZugBiegungSchiene() const { return FZugBiegungSchiene; }
    TQuerSchraubeUS& QuerySchraube() { return FQuerySchraube; }
    const TQuerSchraubeUS& QuerySchraube() const { return FQuerySchraube; }
    TQuerAufbiegungSchieneUS& QuerYProfilschenkel1() { return FQuerYProfilschenkel1; }
    const TQuerAufbiegungSchieneUS& QuerYProfilschenkel1() const { return FQuerYProfilschenkel1; }
    TQuerAufbiegungSchieneUS& QuerYProfilschenkel2() { return FQuerYProfilschenkel2; }
    const TQuerAufbiegungSchieneUS& QuerYProfilschenkel2() const { return FQuerYProfilschenkel2; }
    TQuerMitHebelarmUS& QuerYMitHebelarm() { return FQuerYMitHebelarm; }
    const TQuerMitHebelarmUS& QuerYMitHebelarm() const { return FQuerYMitHebelarm; }
    TQuerZulageBewehrungLoadUS& QuerZusatzbewehrung() { return FQuerZusatzbewehrung; }
    const TQuerZulageBewehrungLoadUS& QuerZusatzbewehrung() const { return FQuerZusatzbewehrung; }
    TQuerSchraubeUS& QuerxSchraube() { return FQuerxSchraube; }
    const TQuerSchraubeUS& QuerxSchraube() const { return FQuerxSchraube; }
    TQuerAufbiegungSchieneUS& QuerXProfilschenkel1() { return FQuerXProfilschenkel1; }
    const TQuerAufbiegungSchieneUS& QuerXProfilschenkel1() const { return FQuerXProfilschenkel1; }
    TQuerAufbiegungSchieneUS& QuerXProfilschenkel2() { return FQuerXProfilschenkel2; }
    const TQuerAufbiegungSchieneUS& QuerXProfilschenkel2() const { return FQuerXProfilschenkel2; }
    TQuerMitHebelarmUS& QuerxMitHebelarm() { return FQuerxMitHebelarm; }
    const TQuerMitHebelarmUS& QuerxMitHebelarm() const { return FQuerxMitHebelarm; }

    // Forces under seismic option D (see TCustomDesignLoadRoot::Amplified).
    double GetNuaa(TSeismicType SeismicType, double SeismicValue, bool About20PercentSeismic) const;
    double GetVuaax(TSeismicType SeismicType, double SeismicValue, bool About20PercentSeismic) const;
    double GetVuaay(TSeismicType SeismicType, double SeismicValue, bool About20PercentSeismic) const;

    // ---- Interaction.cpp
    double GetBetaNLoadRail() const;
    double GetBetaVxLoadRail(bool Nachweis1) const;
    double GetBetaVyLoadRail(bool Nachweis1) const;
    // The exponent of alternative k of the channel lips, for both directions: the Alpha of
    // QuerYProfilschenkel k.
    double GetAlphaLoadRail(bool Nachweis1) const;
    // Alternative k of the channel lips as the interaction rules take it.
    TStahlAlternative LoadRailAlternative(bool Nachweis1) const;
    double GetBetaNLoadScrew() const;
    double GetBetaVxLoadScrew() const;
    double GetBetaVyLoadScrew() const;
    TInteraktionResultUS GetInteraktion(bool IncludeScrews) const;
    double GetMaxAuslastung(bool IncludeScrews) const override;

  private:
    TZugProfilschenkelUS FZugProfilschenkel;
    TZugSchraubeUS FZugSchraube;
    TZugBiegungSchieneUS FZugBiegungSchiene;
    TQuerSchraubeUS FQuerySchraube;
    TQuerAufbiegungSchieneUS FQuerYProfilschenkel1;
    TQuerAufbiegungSchieneUS FQuerYProfilschenkel2;
    TQuerMitHebelarmUS FQuerYMitHebelarm;
    TQuerZulageBewehrungLoadUS FQuerZusatzbewehrung;
    TQuerSchraubeUS FQuerxSchraube;
    TQuerAufbiegungSchieneUS FQuerXProfilschenkel1;
    TQuerAufbiegungSchieneUS FQuerXProfilschenkel2;
    TQuerMitHebelarmUS FQuerxMitHebelarm;
};

// ---------------------------------------------------------------------------------------------
// Lists

// Order two loads by the ID of their items, ascending (-1, 0, 1); a load without an item counts
// as ID 0. The lists keep insertion order unless a caller sorts.
struct TAnchorLoadComparer {
    static int Compare(const TCustomAnchorLoad* Left, const TCustomAnchorLoad* Right);
};
struct TDesignLoadComparer {
    static int Compare(const TCustomDesignLoad* Left, const TCustomDesignLoad* Right);
};

// The common part of the two load lists: owned load views parallel to the items of the bound
// list. Each load's parent is the list's parent (the load position).
template <typename TLoad>
class TLoadListBase : public TCustomList {
  public:
    using TCustomList::TCustomList;

    int Count() const { return static_cast<int>(FObjects.size()); }
    // Null outside 0..Count-1.
    TLoad* Items(int Index) const {
        return (Index < 0 || Index >= Count()) ? nullptr : FObjects[static_cast<size_t>(Index)].get();
    }
    // Frees the views, then the stored items.
    void Clear();

    // Some load's seismic part is above 20 % of its design value, by magnitude (an empty list
    // gives false).
    bool HasVuexAbout20Percent() const;
    bool HasVueyAbout20Percent() const;
    // Some load carries a longitudinal shear (HasLaengslast).
    bool HasLaenslast() const;

  protected:
    bool AnyNueAbove20Percent() const;
    // Appends a stored item "Designlast" (TypID 0) and a load of class T bound to it.
    template <typename T>
    T* NewLoad();
    // Frees the views and binds UL.
    void Rebind(TUniversalList* UL);
    TProductMode ParentMode() const;

    std::vector<std::unique_ptr<TLoad>> FObjects;
};

// The anchor loads of one load position: one per anchor.
class TAnchorLoadList : public TLoadListBase<TCustomAnchorLoad> {
  public:
    using TLoadListBase::TLoadListBase;
    ~TAnchorLoadList() override;

    // Frees the views and builds one per stored item, in order; the class follows the parent's
    // product mode at this moment: TAnchorLoadEU for pmEurope, TAnchorLoadUS for both US modes.
    void Initialize(TUniversalList* UL) override;

    TAnchorLoadEU* NewDesignlastEU();
    TAnchorLoadUS* NewDesignlastUS();

    // Stored name with its spelling ("Persent"); the design-load list spells it "Percent".
    bool HasNueAbout20Persent() const { return AnyNueAbove20Percent(); }
    // Some anchor had its reinforcement flag set by its last evaluation.
    bool IsBewehrungMassgebendN() const;
    bool IsBewehrungMassgebendV() const;
    // Largest anchorage length of the carried-out tension / shear reinforcement objects of all
    // anchors, at least 0.
    double GetMaxlb_Zug() const;
    double GetMaxlb_Quer() const;
    // Largest fatigue range, starting at 0 (never negative).
    double MaxDeltaN() const;
    double MaxDeltaV() const;
};

// The design loads of one load position: one per load point.
class TDesignLoadList : public TLoadListBase<TCustomDesignLoad> {
  public:
    using TLoadListBase::TLoadListBase;
    ~TDesignLoadList() override;

    // As TAnchorLoadList::Initialize with TDesignLoadEU / TDesignLoadUS.
    void Initialize(TUniversalList* UL) override;

    TDesignLoadEU* NewDesignlastEU();
    TDesignLoadUS* NewDesignlastUS();

    bool HasNueAbout20Percent() const { return AnyNueAbove20Percent(); }
};

// The two load lists as the object-to-XML writer sees them: each load under the table of its
// own class (European or US), with its verification objects as parts.
TSerialObject AnchorLoadListSerialObject(TAnchorLoadList& list);
TSerialObject DesignLoadListSerialObject(TDesignLoadList& list);

// The list in whose subtree new items below a load position take their ids: the child list of
// the load position that holds loadList (loadList's owner item sits in it). A list not placed
// under an owner item is its own scope.
TUniversalList* LoadPositionIdScope(TUniversalList* loadList);
// Appends an item to `list` with the next free id of `idScope`'s subtree (itself when null).
TUniversalObject* NewItemWithLocalId(TUniversalList* list, TUniversalList* idScope, int32_t TypID,
                                     const std::string& Name);
