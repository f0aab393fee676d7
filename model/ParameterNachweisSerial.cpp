#include "ParameterNachweis.h"
#include "ParameterNachweisEU.h"
#include "ParameterNachweisUS.h"

// Property tables of the verification classes for the object-to-XML writer: Eta and
// NachweisGefuehrt, then the class's named values in id order.

namespace {

template <class N>
TSerialClassBuilder<N> NachweisTable(const std::string& className) {
    TSerialClassBuilder<N> builder(className);
    builder.Float("Eta", &TNachweis::Eta, &TNachweis::SetEta)
        .Boolean("NachweisGefuehrt", &TNachweis::NachweisGefuehrt, &TNachweis::SetNachweisGefuehrt);
    return builder;
}

const TSerialClassInfo& NachweisTableOf(TNachweisKind kind) {
    static const TSerialClassInfo base = NachweisTable<TNachweis>("TNachweis").Build();
    static const TSerialClassInfo tnkZugAnkerEU =
        NachweisTable<TZugAnkerEU>("TZugAnkerEU")
            .Float("NEda", &TZugAnkerEU::NEda, &TZugAnkerEU::SetNEda)
            .Float("NRds_a", &TZugAnkerEU::NRds_a, &TZugAnkerEU::SetNRds_a)
            .Float("GammaMs", &TZugAnkerEU::GammaMs, &TZugAnkerEU::SetGammaMs)
            .Float("Nrks_a", &TZugAnkerEU::Nrks_a, &TZugAnkerEU::SetNrks_a)
            .Build();
    static const TSerialClassInfo tnkZugAnkerSchieneEU =
        NachweisTable<TZugAnkerSchieneEU>("TZugAnkerSchieneEU")
            .Float("NEda", &TZugAnkerSchieneEU::NEda, &TZugAnkerSchieneEU::SetNEda)
            .Float("NRds_c", &TZugAnkerSchieneEU::NRds_c, &TZugAnkerSchieneEU::SetNRds_c)
            .Float("GammaMsc", &TZugAnkerSchieneEU::GammaMsc, &TZugAnkerSchieneEU::SetGammaMsc)
            .Float("NRks_c", &TZugAnkerSchieneEU::NRks_c, &TZugAnkerSchieneEU::SetNRks_c)
            .Build();
    static const TSerialClassInfo tnkZugProfilschenkelEU =
        NachweisTable<TZugProfilschenkelEU>("TZugProfilschenkelEU")
            .Float("NEd", &TZugProfilschenkelEU::NEd, &TZugProfilschenkelEU::SetNEd)
            .Float("NRds_l", &TZugProfilschenkelEU::NRds_l, &TZugProfilschenkelEU::SetNRds_l)
            .Float("Nrks_l", &TZugProfilschenkelEU::Nrks_l, &TZugProfilschenkelEU::SetNrks_l)
            .Float("ss", &TZugProfilschenkelEU::ss, &TZugProfilschenkelEU::Setss)
            .Float("GammaMsl", &TZugProfilschenkelEU::GammaMsl, &TZugProfilschenkelEU::SetGammaMsl)
            .Build();
    static const TSerialClassInfo tnkZugSchraubeEU =
        NachweisTable<TZugSchraubeEU>("TZugSchraubeEU")
            .Float("NEd", &TZugSchraubeEU::NEd, &TZugSchraubeEU::SetNEd)
            .Float("NRds", &TZugSchraubeEU::NRds, &TZugSchraubeEU::SetNRds)
            .Float("Nrks", &TZugSchraubeEU::Nrks, &TZugSchraubeEU::SetNrks)
            .Float("GammaMs", &TZugSchraubeEU::GammaMs, &TZugSchraubeEU::SetGammaMs)
            .Build();
    static const TSerialClassInfo tnkZugBiegungSchieneEU =
        NachweisTable<TZugBiegungSchieneEU>("TZugBiegungSchieneEU")
            .Float("MEd", &TZugBiegungSchieneEU::MEd, &TZugBiegungSchieneEU::SetMEd)
            .Float("MRds_flex", &TZugBiegungSchieneEU::MRds_flex, &TZugBiegungSchieneEU::SetMRds_flex)
            .Float("MRks_flex", &TZugBiegungSchieneEU::MRks_flex, &TZugBiegungSchieneEU::SetMRks_flex)
            .Float("GammaMs_flex", &TZugBiegungSchieneEU::GammaMs_flex,
                   &TZugBiegungSchieneEU::SetGammaMs_flex)
            .Build();
    static const TSerialClassInfo tnkZugHerausziehenEU =
        NachweisTable<TZugHerausziehenEU>("TZugHerausziehenEU")
            .Float("NEda", &TZugHerausziehenEU::NEda, &TZugHerausziehenEU::SetNEda)
            .Float("NRdp", &TZugHerausziehenEU::NRdp, &TZugHerausziehenEU::SetNRdp)
            .Float("Psi_ucrn", &TZugHerausziehenEU::Psi_ucrn, &TZugHerausziehenEU::SetPsi_ucrn)
            .Float("GammaMp", &TZugHerausziehenEU::GammaMp, &TZugHerausziehenEU::SetGammaMp)
            .Float("Nrkp", &TZugHerausziehenEU::Nrkp, &TZugHerausziehenEU::SetNrkp)
            .Float("Psi_c", &TZugHerausziehenEU::Psi_c, &TZugHerausziehenEU::SetPsi_c)
            .Build();
    static const TSerialClassInfo tnkZugBetonausbruchEU =
        NachweisTable<TZugBetonausbruchEU>("TZugBetonausbruchEU")
            .Float("Alpha_cn", &TZugBetonausbruchEU::Alpha_cn, &TZugBetonausbruchEU::SetAlpha_cn)
            .Float("Alpha_en", &TZugBetonausbruchEU::Alpha_en, &TZugBetonausbruchEU::SetAlpha_en)
            .Float("Psi_ren", &TZugBetonausbruchEU::Psi_ren, &TZugBetonausbruchEU::SetPsi_ren)
            .Float("Alpha_sn", &TZugBetonausbruchEU::Alpha_sn, &TZugBetonausbruchEU::SetAlpha_sn)
            .Float("c1", &TZugBetonausbruchEU::c1, &TZugBetonausbruchEU::Setc1)
            .Float("c2", &TZugBetonausbruchEU::c2, &TZugBetonausbruchEU::Setc2)
            .Float("NEda", &TZugBetonausbruchEU::NEda, &TZugBetonausbruchEU::SetNEda)
            .Float("NRdc", &TZugBetonausbruchEU::NRdc, &TZugBetonausbruchEU::SetNRdc)
            .Float("Nrkc", &TZugBetonausbruchEU::Nrkc, &TZugBetonausbruchEU::SetNrkc)
            .Float("Nrkc0", &TZugBetonausbruchEU::Nrkc0, &TZugBetonausbruchEU::SetNrkc0)
            .Float("Psi_ucrn", &TZugBetonausbruchEU::Psi_ucrn, &TZugBetonausbruchEU::SetPsi_ucrn)
            .Float("GammaMc", &TZugBetonausbruchEU::GammaMc, &TZugBetonausbruchEU::SetGammaMc)
            .Float("alpha_ch", &TZugBetonausbruchEU::alpha_ch, &TZugBetonausbruchEU::Setalpha_ch)
            .Float("hef", &TZugBetonausbruchEU::hef, &TZugBetonausbruchEU::Sethef)
            .Float("ccrn", &TZugBetonausbruchEU::ccrn, &TZugBetonausbruchEU::Setccrn)
            .Float("scrn", &TZugBetonausbruchEU::scrn, &TZugBetonausbruchEU::Setscrn)
            .Build();
    static const TSerialClassInfo tnkZugZulageBewehrungEU =
        NachweisTable<TZugZulageBewehrungEU>("TZugZulageBewehrungEU")
            .Float("NEdrea", &TZugZulageBewehrungEU::NEdrea, &TZugZulageBewehrungEU::SetNEdrea)
            .Float("NRdre", &TZugZulageBewehrungEU::NRdre, &TZugZulageBewehrungEU::SetNRdre)
            .Float("NRkre", &TZugZulageBewehrungEU::NRkre, &TZugZulageBewehrungEU::SetNRkre)
            .Float("lb", &TZugZulageBewehrungEU::lb, &TZugZulageBewehrungEU::Setlb)
            .Float("GammaMsre_N", &TZugZulageBewehrungEU::GammaMsre_N, &TZugZulageBewehrungEU::SetGammaMsre_N)
            .Build();
    static const TSerialClassInfo tnkZugVerbundversagenEU =
        NachweisTable<TZugVerbundversagenEU>("TZugVerbundversagenEU")
            .Float("NEdrea", &TZugVerbundversagenEU::NEdrea, &TZugVerbundversagenEU::SetNEdrea)
            .Float("Nrda", &TZugVerbundversagenEU::Nrda, &TZugVerbundversagenEU::SetNrda)
            .Float("lb", &TZugVerbundversagenEU::lb, &TZugVerbundversagenEU::Setlb)
            .Build();
    static const TSerialClassInfo tnkQuerSchraubeEU =
        NachweisTable<TQuerSchraubeEU>("TQuerSchraubeEU")
            .Float("VEd", &TQuerSchraubeEU::VEd, &TQuerSchraubeEU::SetVEd)
            .Float("VRds", &TQuerSchraubeEU::VRds, &TQuerSchraubeEU::SetVRds)
            .Float("Vrks", &TQuerSchraubeEU::Vrks, &TQuerSchraubeEU::SetVrks)
            .Float("GammaMsv", &TQuerSchraubeEU::GammaMsv, &TQuerSchraubeEU::SetGammaMsv)
            .Build();
    static const TSerialClassInfo tnkQuerAnkerSchieneEU =
        NachweisTable<TQuerAnkerSchieneEU>("TQuerAnkerSchieneEU")
            .Float("VEda", &TQuerAnkerSchieneEU::VEda, &TQuerAnkerSchieneEU::SetVEda)
            .Float("VRdsc", &TQuerAnkerSchieneEU::VRdsc, &TQuerAnkerSchieneEU::SetVRdsc)
            .Float("VRksc", &TQuerAnkerSchieneEU::VRksc, &TQuerAnkerSchieneEU::SetVRksc)
            .Float("GammaMscav", &TQuerAnkerSchieneEU::GammaMscav, &TQuerAnkerSchieneEU::SetGammaMscav)
            .Build();
    static const TSerialClassInfo tnkQuerAufbiegungSchieneEU =
        NachweisTable<TQuerAufbiegungSchieneEU>("TQuerAufbiegungSchieneEU")
            .Float("VEd", &TQuerAufbiegungSchieneEU::VEd, &TQuerAufbiegungSchieneEU::SetVEd)
            .Float("VRds", &TQuerAufbiegungSchieneEU::VRds, &TQuerAufbiegungSchieneEU::SetVRds)
            .Float("Vrks_l", &TQuerAufbiegungSchieneEU::Vrks_l, &TQuerAufbiegungSchieneEU::SetVrks_l)
            .Float("GammaMs_l", &TQuerAufbiegungSchieneEU::GammaMs_l, &TQuerAufbiegungSchieneEU::SetGammaMs_l)
            .Build();
    static const TSerialClassInfo tnkQuerMitHebelarmEU =
        NachweisTable<TQuerMitHebelarmEU>("TQuerMitHebelarmEU")
            .Float("Mrks", &TQuerMitHebelarmEU::Mrks, &TQuerMitHebelarmEU::SetMrks)
            .Float("VEd", &TQuerMitHebelarmEU::VEd, &TQuerMitHebelarmEU::SetVEd)
            .Float("VRds", &TQuerMitHebelarmEU::VRds, &TQuerMitHebelarmEU::SetVRds)
            .Float("Vrks", &TQuerMitHebelarmEU::Vrks, &TQuerMitHebelarmEU::SetVrks)
            .Float("l", &TQuerMitHebelarmEU::l, &TQuerMitHebelarmEU::Setl)
            .Float("GammaMsv", &TQuerMitHebelarmEU::GammaMsv, &TQuerMitHebelarmEU::SetGammaMsv)
            .Float("Mrks0", &TQuerMitHebelarmEU::Mrks0, &TQuerMitHebelarmEU::SetMrks0)
            .Build();
    static const TSerialClassInfo tnkQuerPryOutEU =
        NachweisTable<TQuerPryOutEU>("TQuerPryOutEU")
            .Float("Alpha_cn", &TQuerPryOutEU::Alpha_cn, &TQuerPryOutEU::SetAlpha_cn)
            .Float("Alpha_en", &TQuerPryOutEU::Alpha_en, &TQuerPryOutEU::SetAlpha_en)
            .Float("Psi_ren", &TQuerPryOutEU::Psi_ren, &TQuerPryOutEU::SetPsi_ren)
            .Float("Alpha_sn", &TQuerPryOutEU::Alpha_sn, &TQuerPryOutEU::SetAlpha_sn)
            .Float("c1", &TQuerPryOutEU::c1, &TQuerPryOutEU::Setc1)
            .Float("c2", &TQuerPryOutEU::c2, &TQuerPryOutEU::Setc2)
            .Float("Nrkc", &TQuerPryOutEU::Nrkc, &TQuerPryOutEU::SetNrkc)
            .Float("Nrkc0", &TQuerPryOutEU::Nrkc0, &TQuerPryOutEU::SetNrkc0)
            .Float("VEda", &TQuerPryOutEU::VEda, &TQuerPryOutEU::SetVEda)
            .Float("VRdc", &TQuerPryOutEU::VRdc, &TQuerPryOutEU::SetVRdc)
            .Float("Vrkcp", &TQuerPryOutEU::Vrkcp, &TQuerPryOutEU::SetVrkcp)
            .Float("VEdax", &TQuerPryOutEU::VEdax, &TQuerPryOutEU::SetVEdax)
            .Float("VEday", &TQuerPryOutEU::VEday, &TQuerPryOutEU::SetVEday)
            .Float("Psi_ucrn", &TQuerPryOutEU::Psi_ucrn, &TQuerPryOutEU::SetPsi_ucrn)
            .Float("Gammamc", &TQuerPryOutEU::Gammamc, &TQuerPryOutEU::SetGammamc)
            .Float("Alpha_ch", &TQuerPryOutEU::Alpha_ch, &TQuerPryOutEU::SetAlpha_ch)
            .Float("hef", &TQuerPryOutEU::hef, &TQuerPryOutEU::Sethef)
            .Float("k5", &TQuerPryOutEU::k5, &TQuerPryOutEU::Setk5)
            .Float("ccrn", &TQuerPryOutEU::ccrn, &TQuerPryOutEU::Setccrn)
            .Float("scrn", &TQuerPryOutEU::scrn, &TQuerPryOutEU::Setscrn)
            .Build();
    static const TSerialClassInfo tnkQuerBetonkantenbruchEU =
        NachweisTable<TQuerBetonkantenbruchEU>("TQuerBetonkantenbruchEU")
            .Float("Alpha_90v", &TQuerBetonkantenbruchEU::Alpha_90v, &TQuerBetonkantenbruchEU::SetAlpha_90v)
            .Float("Alpha_cv", &TQuerBetonkantenbruchEU::Alpha_cv, &TQuerBetonkantenbruchEU::SetAlpha_cv)
            .Float("Alpha_hv", &TQuerBetonkantenbruchEU::Alpha_hv, &TQuerBetonkantenbruchEU::SetAlpha_hv)
            .Float("Alpha_p", &TQuerBetonkantenbruchEU::Alpha_p, &TQuerBetonkantenbruchEU::SetAlpha_p)
            .Float("Psi_rev", &TQuerBetonkantenbruchEU::Psi_rev, &TQuerBetonkantenbruchEU::SetPsi_rev)
            .Float("Alpha_sv", &TQuerBetonkantenbruchEU::Alpha_sv, &TQuerBetonkantenbruchEU::SetAlpha_sv)
            .Float("c1", &TQuerBetonkantenbruchEU::c1, &TQuerBetonkantenbruchEU::Setc1)
            .Float("VEda", &TQuerBetonkantenbruchEU::VEda, &TQuerBetonkantenbruchEU::SetVEda)
            .Float("VRdc", &TQuerBetonkantenbruchEU::VRdc, &TQuerBetonkantenbruchEU::SetVRdc)
            .Float("Vrkc", &TQuerBetonkantenbruchEU::Vrkc, &TQuerBetonkantenbruchEU::SetVrkc)
            .Float("Vrkc0", &TQuerBetonkantenbruchEU::Vrkc0, &TQuerBetonkantenbruchEU::SetVrkc0)
            .Float("VEdaQuer", &TQuerBetonkantenbruchEU::VEdaQuer, &TQuerBetonkantenbruchEU::SetVEdaQuer)
            .Float("VEdaRand", &TQuerBetonkantenbruchEU::VEdaRand, &TQuerBetonkantenbruchEU::SetVEdaRand)
            .Float("GammaMc", &TQuerBetonkantenbruchEU::GammaMc, &TQuerBetonkantenbruchEU::SetGammaMc)
            .Build();
    static const TSerialClassInfo tnkQuerZulageBewehrungEU =
        NachweisTable<TQuerZulageBewehrungEU>("TQuerZulageBewehrungEU")
            .Float("Veda", &TQuerZulageBewehrungEU::Veda, &TQuerZulageBewehrungEU::SetVeda)
            .Float("Vrkre", &TQuerZulageBewehrungEU::Vrkre, &TQuerZulageBewehrungEU::SetVrkre)
            .Float("Nrdre", &TQuerZulageBewehrungEU::Nrdre, &TQuerZulageBewehrungEU::SetNrdre)
            .Float("c1", &TQuerZulageBewehrungEU::c1, &TQuerZulageBewehrungEU::Setc1)
            .Float("Exz", &TQuerZulageBewehrungEU::Exz, &TQuerZulageBewehrungEU::SetExz)
            .Float("lb", &TQuerZulageBewehrungEU::lb, &TQuerZulageBewehrungEU::Setlb)
            .Float("GammaMsre", &TQuerZulageBewehrungEU::GammaMsre, &TQuerZulageBewehrungEU::SetGammaMsre)
            .Float("AnzahlWirksam", &TQuerZulageBewehrungEU::AnzahlWirksam,
                   &TQuerZulageBewehrungEU::SetAnzahlWirksam)
            .Build();
    static const TSerialClassInfo tnkQuerVerbundversagenEU =
        NachweisTable<TQuerVerbundversagenEU>("TQuerVerbundversagenEU")
            .Float("Nrda", &TQuerVerbundversagenEU::Nrda, &TQuerVerbundversagenEU::SetNrda)
            .Float("Veda", &TQuerVerbundversagenEU::Veda, &TQuerVerbundversagenEU::SetVeda)
            .Float("Exz", &TQuerVerbundversagenEU::Exz, &TQuerVerbundversagenEU::SetExz)
            .Float("lb", &TQuerVerbundversagenEU::lb, &TQuerVerbundversagenEU::Setlb)
            .Float("GammaMc", &TQuerVerbundversagenEU::GammaMc, &TQuerVerbundversagenEU::SetGammaMc)
            .Build();
    static const TSerialClassInfo tnkQuerTolvarEU =
        NachweisTable<TQuerTolvarEU>("TQuerTolvarEU")
            .Float("c1", &TQuerTolvarEU::c1, &TQuerTolvarEU::Setc1)
            .Float("VrkCreMax", &TQuerTolvarEU::VrkCreMax, &TQuerTolvarEU::SetVrkCreMax)
            .Float("VrkCBond1", &TQuerTolvarEU::VrkCBond1, &TQuerTolvarEU::SetVrkCBond1)
            .Float("VrkCHook1", &TQuerTolvarEU::VrkCHook1, &TQuerTolvarEU::SetVrkCHook1)
            .Float("VrkCBond2", &TQuerTolvarEU::VrkCBond2, &TQuerTolvarEU::SetVrkCBond2)
            .Float("VrkCHook2", &TQuerTolvarEU::VrkCHook2, &TQuerTolvarEU::SetVrkCHook2)
            .Float("VrkCAsFyk1", &TQuerTolvarEU::VrkCAsFyk1, &TQuerTolvarEU::SetVrkCAsFyk1)
            .Float("VrkCAsFyk2", &TQuerTolvarEU::VrkCAsFyk2, &TQuerTolvarEU::SetVrkCAsFyk2)
            .Float("Ved", &TQuerTolvarEU::Ved, &TQuerTolvarEU::SetVed)
            .Float("VrdRe", &TQuerTolvarEU::VrdRe, &TQuerTolvarEU::SetVrdRe)
            .Float("Vrkc0", &TQuerTolvarEU::Vrkc0, &TQuerTolvarEU::SetVrkc0)
            .Float("Alpha_sv", &TQuerTolvarEU::Alpha_sv, &TQuerTolvarEU::SetAlpha_sv)
            .Float("Alpha_cv", &TQuerTolvarEU::Alpha_cv, &TQuerTolvarEU::SetAlpha_cv)
            .Float("Alpha_hv", &TQuerTolvarEU::Alpha_hv, &TQuerTolvarEU::SetAlpha_hv)
            .Float("Alpha_p", &TQuerTolvarEU::Alpha_p, &TQuerTolvarEU::SetAlpha_p)
            .Float("c1Strich", &TQuerTolvarEU::c1Strich, &TQuerTolvarEU::Setc1Strich)
            .Float("Exz", &TQuerTolvarEU::Exz, &TQuerTolvarEU::SetExz)
            .Float("lb", &TQuerTolvarEU::lb, &TQuerTolvarEU::Setlb)
            .Float("GammaMc", &TQuerTolvarEU::GammaMc, &TQuerTolvarEU::SetGammaMc)
            .Float("GammaMsre", &TQuerTolvarEU::GammaMsre, &TQuerTolvarEU::SetGammaMsre)
            .Build();
    static const TSerialClassInfo tnkBetondruckSpannungEU =
        NachweisTable<TBetondruckSpannungEU>("TBetondruckSpannungEU")
            .Float("SigmaB", &TBetondruckSpannungEU::SigmaB, &TBetondruckSpannungEU::SetSigmaB)
            .Float("fcd", &TBetondruckSpannungEU::fcd, &TBetondruckSpannungEU::Setfcd)
            .Float("GammaC", &TBetondruckSpannungEU::GammaC, &TBetondruckSpannungEU::SetGammaC)
            .Build();
    static const TSerialClassInfo tnkDynamicEU =
        NachweisTable<TDynamicEU>("TDynamicEU")
            .Float("betaN", &TDynamicEU::betaN, &TDynamicEU::SetbetaN)
            .Float("betaV", &TDynamicEU::betaV, &TDynamicEU::SetbetaV)
            .Build();
    static const TSerialClassInfo tnkZugAnkerUS =
        NachweisTable<TZugAnkerUS>("TZugAnkerUS")
            .Float("Nuaa", &TZugAnkerUS::Nuaa, &TZugAnkerUS::SetNuaa)
            .Float("Nsa_phi", &TZugAnkerUS::Nsa_phi, &TZugAnkerUS::SetNsa_phi)
            .Build();
    static const TSerialClassInfo tnkZugAnkerSchieneUS =
        NachweisTable<TZugAnkerSchieneUS>("TZugAnkerSchieneUS")
            .Float("Nuaa", &TZugAnkerSchieneUS::Nuaa, &TZugAnkerSchieneUS::SetNuaa)
            .Float("Nsc_phi", &TZugAnkerSchieneUS::Nsc_phi, &TZugAnkerSchieneUS::SetNsc_phi)
            .Build();
    static const TSerialClassInfo tnkZugProfilschenkelUS =
        NachweisTable<TZugProfilschenkelUS>("TZugProfilschenkelUS")
            .Float("Nua", &TZugProfilschenkelUS::Nua, &TZugProfilschenkelUS::SetNua)
            .Float("Nsl_phi", &TZugProfilschenkelUS::Nsl_phi, &TZugProfilschenkelUS::SetNsl_phi)
            .Float("Nsl", &TZugProfilschenkelUS::Nsl, &TZugProfilschenkelUS::SetNsl)
            .Float("ss", &TZugProfilschenkelUS::ss, &TZugProfilschenkelUS::Setss)
            .Build();
    static const TSerialClassInfo tnkZugSchraubeUS =
        NachweisTable<TZugSchraubeUS>("TZugSchraubeUS")
            .Float("Nua", &TZugSchraubeUS::Nua, &TZugSchraubeUS::SetNua)
            .Float("Nss_phi", &TZugSchraubeUS::Nss_phi, &TZugSchraubeUS::SetNss_phi)
            .Build();
    static const TSerialClassInfo tnkZugBiegungSchieneUS =
        NachweisTable<TZugBiegungSchieneUS>("TZugBiegungSchieneUS")
            .Float("MMUa", &TZugBiegungSchieneUS::MMUa, &TZugBiegungSchieneUS::SetMMUa)
            .Float("Msflex_phi", &TZugBiegungSchieneUS::Msflex_phi, &TZugBiegungSchieneUS::SetMsflex_phi)
            .Build();
    static const TSerialClassInfo tnkZugHerausziehenUS =
        NachweisTable<TZugHerausziehenUS>("TZugHerausziehenUS")
            .Float("Nuaa", &TZugHerausziehenUS::Nuaa, &TZugHerausziehenUS::SetNuaa)
            .Float("Np_phi", &TZugHerausziehenUS::Np_phi, &TZugHerausziehenUS::SetNp_phi)
            .Float("Psicp", &TZugHerausziehenUS::Psicp, &TZugHerausziehenUS::SetPsicp)
            .Float("Np", &TZugHerausziehenUS::Np, &TZugHerausziehenUS::SetNp)
            .Build();
    static const TSerialClassInfo tnkZugBetonausbruchUS =
        NachweisTable<TZugBetonausbruchUS>("TZugBetonausbruchUS")
            .Float("Psi_con", &TZugBetonausbruchUS::Psi_con, &TZugBetonausbruchUS::SetPsi_con)
            .Float("Psi_edn", &TZugBetonausbruchUS::Psi_edn, &TZugBetonausbruchUS::SetPsi_edn)
            .Float("Psi_sn", &TZugBetonausbruchUS::Psi_sn, &TZugBetonausbruchUS::SetPsi_sn)
            .Float("c1", &TZugBetonausbruchUS::c1, &TZugBetonausbruchUS::Setc1)
            .Float("c2", &TZugBetonausbruchUS::c2, &TZugBetonausbruchUS::Setc2)
            .Float("Nuaa", &TZugBetonausbruchUS::Nuaa, &TZugBetonausbruchUS::SetNuaa)
            .Float("Ncb_phi", &TZugBetonausbruchUS::Ncb_phi, &TZugBetonausbruchUS::SetNcb_phi)
            .Float("Ncb", &TZugBetonausbruchUS::Ncb, &TZugBetonausbruchUS::SetNcb)
            .Float("Nb", &TZugBetonausbruchUS::Nb, &TZugBetonausbruchUS::SetNb)
            .Float("Psi_cp", &TZugBetonausbruchUS::Psi_cp, &TZugBetonausbruchUS::SetPsi_cp)
            .Build();
    static const TSerialClassInfo tnkZugZulageBewehrungUS =
        NachweisTable<TZugZulageBewehrungUS>("TZugZulageBewehrungUS")
            .Float("Nurea", &TZugZulageBewehrungUS::Nurea, &TZugZulageBewehrungUS::SetNurea)
            .Float("Nrea_phi", &TZugZulageBewehrungUS::Nrea_phi, &TZugZulageBewehrungUS::SetNrea_phi)
            .Float("Nrea", &TZugZulageBewehrungUS::Nrea, &TZugZulageBewehrungUS::SetNrea)
            .Float("lb", &TZugZulageBewehrungUS::lb, &TZugZulageBewehrungUS::Setlb)
            .Build();
    static const TSerialClassInfo tnkZugVerbundversagenUS =
        NachweisTable<TZugVerbundversagenUS>("TZugVerbundversagenUS")
            .Float("NUaa", &TZugVerbundversagenUS::NUaa, &TZugVerbundversagenUS::SetNUaa)
            .Float("Nrea_phi", &TZugVerbundversagenUS::Nrea_phi, &TZugVerbundversagenUS::SetNrea_phi)
            .Float("lb", &TZugVerbundversagenUS::lb, &TZugVerbundversagenUS::Setlb)
            .Build();
    static const TSerialClassInfo tnkQuerAnkerUS =
        NachweisTable<TQuerAnkerUS>("TQuerAnkerUS")
            .Float("Vuaa", &TQuerAnkerUS::Vuaa, &TQuerAnkerUS::SetVuaa)
            .Float("Vsa_phi", &TQuerAnkerUS::Vsa_phi, &TQuerAnkerUS::SetVsa_phi)
            .Float("Alpha", &TQuerAnkerUS::Alpha, &TQuerAnkerUS::SetAlpha)
            .Build();
    static const TSerialClassInfo tnkQuerAnkerSchieneUS =
        NachweisTable<TQuerAnkerSchieneUS>("TQuerAnkerSchieneUS")
            .Float("Vuaa", &TQuerAnkerSchieneUS::Vuaa, &TQuerAnkerSchieneUS::SetVuaa)
            .Float("Vsc_phi", &TQuerAnkerSchieneUS::Vsc_phi, &TQuerAnkerSchieneUS::SetVsc_phi)
            .Float("Alpha", &TQuerAnkerSchieneUS::Alpha, &TQuerAnkerSchieneUS::SetAlpha)
            .Build();
    static const TSerialClassInfo tnkQuerSchraubeUS =
        NachweisTable<TQuerSchraubeUS>("TQuerSchraubeUS")
            .Float("Vua", &TQuerSchraubeUS::Vua, &TQuerSchraubeUS::SetVua)
            .Float("Vss_phi", &TQuerSchraubeUS::Vss_phi, &TQuerSchraubeUS::SetVss_phi)
            .Build();
    static const TSerialClassInfo tnkQuerAufbiegungSchieneUS =
        NachweisTable<TQuerAufbiegungSchieneUS>("TQuerAufbiegungSchieneUS")
            .Float("Vua", &TQuerAufbiegungSchieneUS::Vua, &TQuerAufbiegungSchieneUS::SetVua)
            .Float("Vsl_phi", &TQuerAufbiegungSchieneUS::Vsl_phi, &TQuerAufbiegungSchieneUS::SetVsl_phi)
            .Float("Alpha", &TQuerAufbiegungSchieneUS::Alpha, &TQuerAufbiegungSchieneUS::SetAlpha)
            .Build();
    static const TSerialClassInfo tnkQuerMitHebelarmUS =
        NachweisTable<TQuerMitHebelarmUS>("TQuerMitHebelarmUS")
            .Float("Mss", &TQuerMitHebelarmUS::Mss, &TQuerMitHebelarmUS::SetMss)
            .Float("VUa", &TQuerMitHebelarmUS::VUa, &TQuerMitHebelarmUS::SetVUa)
            .Float("Vss_phi", &TQuerMitHebelarmUS::Vss_phi, &TQuerMitHebelarmUS::SetVss_phi)
            .Float("Vss", &TQuerMitHebelarmUS::Vss, &TQuerMitHebelarmUS::SetVss)
            .Float("l", &TQuerMitHebelarmUS::l, &TQuerMitHebelarmUS::Setl)
            .Build();
    static const TSerialClassInfo tnkQuerPryOutUS =
        NachweisTable<TQuerPryOutUS>("TQuerPryOutUS")
            .Float("Psi_con", &TQuerPryOutUS::Psi_con, &TQuerPryOutUS::SetPsi_con)
            .Float("Psi_edn", &TQuerPryOutUS::Psi_edn, &TQuerPryOutUS::SetPsi_edn)
            .Float("Psi_ren", &TQuerPryOutUS::Psi_ren, &TQuerPryOutUS::SetPsi_ren)
            .Float("Psi_sn", &TQuerPryOutUS::Psi_sn, &TQuerPryOutUS::SetPsi_sn)
            .Float("c1", &TQuerPryOutUS::c1, &TQuerPryOutUS::Setc1)
            .Float("c2", &TQuerPryOutUS::c2, &TQuerPryOutUS::Setc2)
            .Float("Ncb", &TQuerPryOutUS::Ncb, &TQuerPryOutUS::SetNcb)
            .Float("Nb", &TQuerPryOutUS::Nb, &TQuerPryOutUS::SetNb)
            .Float("Vuaa", &TQuerPryOutUS::Vuaa, &TQuerPryOutUS::SetVuaa)
            .Float("Vcp_phi", &TQuerPryOutUS::Vcp_phi, &TQuerPryOutUS::SetVcp_phi)
            .Float("Vcp", &TQuerPryOutUS::Vcp, &TQuerPryOutUS::SetVcp)
            .Float("Vuaax", &TQuerPryOutUS::Vuaax, &TQuerPryOutUS::SetVuaax)
            .Float("Vuaay", &TQuerPryOutUS::Vuaay, &TQuerPryOutUS::SetVuaay)
            .Float("Psi_cn", &TQuerPryOutUS::Psi_cn, &TQuerPryOutUS::SetPsi_cn)
            .Build();
    static const TSerialClassInfo tnkQuerBetonkantenbruchUS =
        NachweisTable<TQuerBetonkantenbruchUS>("TQuerBetonkantenbruchUS")
            .Float("Psi_90v", &TQuerBetonkantenbruchUS::Psi_90v, &TQuerBetonkantenbruchUS::SetPsi_90v)
            .Float("Psi_cov", &TQuerBetonkantenbruchUS::Psi_cov, &TQuerBetonkantenbruchUS::SetPsi_cov)
            .Float("Psi_hv", &TQuerBetonkantenbruchUS::Psi_hv, &TQuerBetonkantenbruchUS::SetPsi_hv)
            .Float("Alpha_p", &TQuerBetonkantenbruchUS::Alpha_p, &TQuerBetonkantenbruchUS::SetAlpha_p)
            .Float("Psi_sv", &TQuerBetonkantenbruchUS::Psi_sv, &TQuerBetonkantenbruchUS::SetPsi_sv)
            .Float("c1", &TQuerBetonkantenbruchUS::c1, &TQuerBetonkantenbruchUS::Setc1)
            .Float("Psi_cv", &TQuerBetonkantenbruchUS::Psi_cv, &TQuerBetonkantenbruchUS::SetPsi_cv)
            .Float("Vuaa", &TQuerBetonkantenbruchUS::Vuaa, &TQuerBetonkantenbruchUS::SetVuaa)
            .Float("Vcb_phi", &TQuerBetonkantenbruchUS::Vcb_phi, &TQuerBetonkantenbruchUS::SetVcb_phi)
            .Float("Vcb", &TQuerBetonkantenbruchUS::Vcb, &TQuerBetonkantenbruchUS::SetVcb)
            .Float("Vb", &TQuerBetonkantenbruchUS::Vb, &TQuerBetonkantenbruchUS::SetVb)
            .Float("VuaaQuer", &TQuerBetonkantenbruchUS::VuaaQuer, &TQuerBetonkantenbruchUS::SetVuaaQuer)
            .Float("VuaaRand", &TQuerBetonkantenbruchUS::VuaaRand, &TQuerBetonkantenbruchUS::SetVuaaRand)
            .Float("Psi_rev", &TQuerBetonkantenbruchUS::Psi_rev, &TQuerBetonkantenbruchUS::SetPsi_rev)
            .Build();
    static const TSerialClassInfo tnkQuerZulageBewehrungLoadUS =
        NachweisTable<TQuerZulageBewehrungLoadUS>("TQuerZulageBewehrungLoadUS")
            .Float("VUa", &TQuerZulageBewehrungLoadUS::VUa, &TQuerZulageBewehrungLoadUS::SetVUa)
            .Float("Vcb", &TQuerZulageBewehrungLoadUS::Vcb, &TQuerZulageBewehrungLoadUS::SetVcb)
            .Float("Vcamax", &TQuerZulageBewehrungLoadUS::Vcamax, &TQuerZulageBewehrungLoadUS::SetVcamax)
            .Float("SigmaRe", &TQuerZulageBewehrungLoadUS::SigmaRe, &TQuerZulageBewehrungLoadUS::SetSigmaRe)
            .Float("Vca_phi", &TQuerZulageBewehrungLoadUS::Vca_phi, &TQuerZulageBewehrungLoadUS::SetVca_phi)
            .Build();
    static const TSerialClassInfo tnkQuerTolvarUS =
        NachweisTable<TQuerTolvarUS>("TQuerTolvarUS")
            .Float("c1", &TQuerTolvarUS::c1, &TQuerTolvarUS::Setc1)
            .Float("Vcamax", &TQuerTolvarUS::Vcamax, &TQuerTolvarUS::SetVcamax)
            .Float("VrkCAsFyk1", &TQuerTolvarUS::VrkCAsFyk1, &TQuerTolvarUS::SetVrkCAsFyk1)
            .Float("VrkCAsFyk2", &TQuerTolvarUS::VrkCAsFyk2, &TQuerTolvarUS::SetVrkCAsFyk2)
            .Float("Vua", &TQuerTolvarUS::Vua, &TQuerTolvarUS::SetVua)
            .Float("VuaRe", &TQuerTolvarUS::VuaRe, &TQuerTolvarUS::SetVuaRe)
            .Float("Vcb", &TQuerTolvarUS::Vcb, &TQuerTolvarUS::SetVcb)
            .Float("Alpha_sv", &TQuerTolvarUS::Alpha_sv, &TQuerTolvarUS::SetAlpha_sv)
            .Float("Alpha_cv", &TQuerTolvarUS::Alpha_cv, &TQuerTolvarUS::SetAlpha_cv)
            .Float("Alpha_hv", &TQuerTolvarUS::Alpha_hv, &TQuerTolvarUS::SetAlpha_hv)
            .Float("Alpha_p", &TQuerTolvarUS::Alpha_p, &TQuerTolvarUS::SetAlpha_p)
            .Float("c1Strich", &TQuerTolvarUS::c1Strich, &TQuerTolvarUS::Setc1Strich)
            .Float("Exz", &TQuerTolvarUS::Exz, &TQuerTolvarUS::SetExz)
            .Float("lb", &TQuerTolvarUS::lb, &TQuerTolvarUS::Setlb)
            .Build();
    static const TSerialClassInfo tnkBetondruckSpannungUS =
        NachweisTable<TBetondruckSpannungUS>("TBetondruckSpannungUS")
            .Float("SigmaB", &TBetondruckSpannungUS::SigmaB, &TBetondruckSpannungUS::SetSigmaB)
            .Float("fcd", &TBetondruckSpannungUS::fcd, &TBetondruckSpannungUS::Setfcd)
            .Build();
    static const TSerialClassInfo tnkDynamicUS =
        NachweisTable<TDynamicUS>("TDynamicUS")
            .Float("betaN", &TDynamicUS::betaN, &TDynamicUS::SetbetaN)
            .Float("betaV", &TDynamicUS::betaV, &TDynamicUS::SetbetaV)
            .Build();
    switch (kind) {
        case nkZugAnkerEU:
            return tnkZugAnkerEU;
        case nkZugAnkerSchieneEU:
            return tnkZugAnkerSchieneEU;
        case nkZugProfilschenkelEU:
            return tnkZugProfilschenkelEU;
        case nkZugSchraubeEU:
            return tnkZugSchraubeEU;
        case nkZugBiegungSchieneEU:
            return tnkZugBiegungSchieneEU;
        case nkZugHerausziehenEU:
            return tnkZugHerausziehenEU;
        case nkZugBetonausbruchEU:
            return tnkZugBetonausbruchEU;
        case nkZugZulageBewehrungEU:
            return tnkZugZulageBewehrungEU;
        case nkZugVerbundversagenEU:
            return tnkZugVerbundversagenEU;
        case nkQuerSchraubeEU:
            return tnkQuerSchraubeEU;
        case nkQuerAnkerSchieneEU:
            return tnkQuerAnkerSchieneEU;
        case nkQuerAufbiegungSchieneEU:
            return tnkQuerAufbiegungSchieneEU;
        case nkQuerMitHebelarmEU:
            return tnkQuerMitHebelarmEU;
        case nkQuerPryOutEU:
            return tnkQuerPryOutEU;
        case nkQuerBetonkantenbruchEU:
            return tnkQuerBetonkantenbruchEU;
        case nkQuerZulageBewehrungEU:
            return tnkQuerZulageBewehrungEU;
        case nkQuerVerbundversagenEU:
            return tnkQuerVerbundversagenEU;
        case nkQuerTolvarEU:
            return tnkQuerTolvarEU;
        case nkBetondruckSpannungEU:
            return tnkBetondruckSpannungEU;
        case nkDynamicEU:
            return tnkDynamicEU;
        case nkZugAnkerUS:
            return tnkZugAnkerUS;
        case nkZugAnkerSchieneUS:
            return tnkZugAnkerSchieneUS;
        case nkZugProfilschenkelUS:
            return tnkZugProfilschenkelUS;
        case nkZugSchraubeUS:
            return tnkZugSchraubeUS;
        case nkZugBiegungSchieneUS:
            return tnkZugBiegungSchieneUS;
        case nkZugHerausziehenUS:
            return tnkZugHerausziehenUS;
        case nkZugBetonausbruchUS:
            return tnkZugBetonausbruchUS;
        case nkZugZulageBewehrungUS:
            return tnkZugZulageBewehrungUS;
        case nkZugVerbundversagenUS:
            return tnkZugVerbundversagenUS;
        case nkQuerAnkerUS:
            return tnkQuerAnkerUS;
        case nkQuerAnkerSchieneUS:
            return tnkQuerAnkerSchieneUS;
        case nkQuerSchraubeUS:
            return tnkQuerSchraubeUS;
        case nkQuerAufbiegungSchieneUS:
            return tnkQuerAufbiegungSchieneUS;
        case nkQuerMitHebelarmUS:
            return tnkQuerMitHebelarmUS;
        case nkQuerPryOutUS:
            return tnkQuerPryOutUS;
        case nkQuerBetonkantenbruchUS:
            return tnkQuerBetonkantenbruchUS;
        case nkQuerZulageBewehrungLoadUS:
            return tnkQuerZulageBewehrungLoadUS;
        case nkQuerTolvarUS:
            return tnkQuerTolvarUS;
        case nkBetondruckSpannungUS:
            return tnkBetondruckSpannungUS;
        case nkDynamicUS:
            return tnkDynamicUS;
        case nkNachweis:
        default:
            return base;
    }
}

}  // namespace

TSerialObject NachweisSerialObject(TNachweis& nachweis) {
    return {&NachweisTableOf(nachweis.Kind()), &nachweis};
}
