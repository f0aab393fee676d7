/*
 * Checks the stored format of the verification views: the short property id behind each value,
 * what a getter returns while that id is absent, and which child items a holder binds in which
 * order. A view is bound to an item with Initialize and then reads and writes properties on that
 * item. The tests also go straight to the item with the GetShortProp and SetShortProp functions,
 * so a setter and getter that agree on a wrong id are still caught. The expected ids, names and
 * defaults stand here as literals, independent of the classes. Further tests cover the utilisation
 * rule, the computed stirrup values, the class factory and the XML rows.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "CaseNamer.h"
#include "ParameterNachweis.h"
#include "ParameterNachweisEU.h"
#include "ParameterNachweisUS.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace parameter_nachweis_test {

namespace {

// One verification item, as a load's child list holds it.
class NachweisNode : public ::testing::Test {
  protected:
    // Runs before each test and is also called directly by the two XML row tests, which need a
    // fresh item for each class. A repeated call just points node_ at a new item; list_ is not
    // cleared. The 7 and the name are those of the ZugBetonausbruch child, yet the tests bind
    // views of many other classes to this item, since a view finds its values by id alone.
    void SetUp() override { node_ = list_.NewItem(nullptr, 7, "ZugBetonausbruch"); }

    // Looks at the item without going through a view. A non-null result means that a Double is
    // stored under the id, so an id that is absent or holds another kind gives false.
    bool StoredDouble(int32_t id, double& v) const { return GetShortProp_Double(node_, id, v) != nullptr; }
    // Counts stored properties of whatever kind by probing each id from 0 to 300 inclusive. The
    // ids used here are 1, 2 and 100 to 119, so they fall inside the range; a property stored
    // above 300 would go unnoticed, so widen the range if the format ever grows that far.
    int CountShortProperties() const {
        int n = 0;
        for (int32_t id = 0; id <= 300; ++id)
            if (FindShortProperty(node_, id)) ++n;
        return n;
    }

    // Holds the items that node_ points into, so it has to live as long as node_ is used. Google
    // Test builds a new fixture object for each test, which gives each one an empty list to start
    // from.
    TUniversalList list_;
    TUniversalObject* node_ = nullptr;
};

// ---- named values: class, name, id, absent default (file format) ------------------------------

struct ValueCase {
    // Shown in test names as "Class.Value", for example "TZugAnkerEU.NEda". The id is the short
    // property id, and absentDefault is what the getter must return while nothing is stored under
    // it.
    std::string name;
    int32_t id;
    double absentDefault;
    // Plain function pointers: a std::function per row would instantiate a handler of its own for
    // each of the five hundred lambdas, more than half of this file's compile.
    void (*set)(TUniversalObject*, double);
    // The lambdas in VALUE_ROW convert to these pointers because they capture nothing; a capture
    // would stop the table from compiling.
    double (*get)(TUniversalObject*);
};

// Binds a fresh view of Class to the item for every call, as the holders rebuild their views.
// clang-format off
#define VALUE_ROW(Class, Name, Id, Default)                  \
    ValueCase {                                              \
        #Class "." #Name, Id, Default,                       \
            [](TUniversalObject* uo, double v) {             \
                Class n;                                     \
                n.Initialize(uo);                            \
                n.Set##Name(v);                              \
            },                                               \
            [](TUniversalObject* uo) {                       \
                Class n;                                     \
                n.Initialize(uo);                            \
                return n.Name();                             \
            }                                                \
    }
// clang-format on

std::vector<ValueCase> ValueCases() {
    // A row such as VALUE_ROW(TZugAnkerEU, NEda, 100, 0.0) calls SetNEda and NEda, so the second
    // argument must match both member names exactly. Ids are unique within a class but reused
    // between classes: 100 is NEda in one and c1 in another. Gaps belong to the format, for
    // example TQuerBetonkantenbruchEU goes from 104 to 106 and from 107 to 111, so do not renumber
    // to close them. The table has 242 rows, the same total the XML row test expects, so a new
    // stored value needs a row here and a higher total there.
    return {
        // European tension
        VALUE_ROW(TZugAnkerEU, NEda, 100, 0.0),
        VALUE_ROW(TZugAnkerEU, NRds_a, 101, 0.0),
        VALUE_ROW(TZugAnkerEU, GammaMs, 102, 0.0),
        VALUE_ROW(TZugAnkerEU, Nrks_a, 103, 0.0),
        VALUE_ROW(TZugAnkerSchieneEU, NEda, 100, 0.0),
        VALUE_ROW(TZugAnkerSchieneEU, NRds_c, 101, 0.0),
        VALUE_ROW(TZugAnkerSchieneEU, GammaMsc, 102, 0.0),
        VALUE_ROW(TZugAnkerSchieneEU, NRks_c, 103, 0.0),
        VALUE_ROW(TZugProfilschenkelEU, NEd, 100, 0.0),
        VALUE_ROW(TZugProfilschenkelEU, NRds_l, 101, 0.0),
        VALUE_ROW(TZugProfilschenkelEU, Nrks_l, 102, 0.0),
        VALUE_ROW(TZugProfilschenkelEU, ss, 103, 0.0),
        VALUE_ROW(TZugProfilschenkelEU, GammaMsl, 104, 0.0),
        VALUE_ROW(TZugSchraubeEU, NEd, 100, 0.0),
        VALUE_ROW(TZugSchraubeEU, NRds, 101, 0.0),
        VALUE_ROW(TZugSchraubeEU, Nrks, 102, 0.0),
        VALUE_ROW(TZugSchraubeEU, GammaMs, 103, 0.0),
        VALUE_ROW(TZugBiegungSchieneEU, MEd, 100, 0.0),
        VALUE_ROW(TZugBiegungSchieneEU, MRds_flex, 101, 0.0),
        VALUE_ROW(TZugBiegungSchieneEU, MRks_flex, 102, 0.0),
        VALUE_ROW(TZugBiegungSchieneEU, GammaMs_flex, 103, 0.0),
        VALUE_ROW(TZugHerausziehenEU, NEda, 100, 0.0),
        VALUE_ROW(TZugHerausziehenEU, NRdp, 101, 0.0),
        VALUE_ROW(TZugHerausziehenEU, Psi_ucrn, 102, 0.0),
        VALUE_ROW(TZugHerausziehenEU, GammaMp, 103, 0.0),
        VALUE_ROW(TZugHerausziehenEU, Nrkp, 104, 0.0),
        VALUE_ROW(TZugHerausziehenEU, Psi_c, 105, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, Alpha_cn, 100, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, Alpha_en, 101, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, Psi_ren, 102, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, Alpha_sn, 103, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, c1, 104, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, c2, 105, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, NEda, 106, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, NRdc, 107, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, Nrkc, 108, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, Nrkc0, 109, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, Psi_ucrn, 110, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, GammaMc, 111, 1.5),
        VALUE_ROW(TZugBetonausbruchEU, alpha_ch, 112, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, hef, 113, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, ccrn, 114, 0.0),
        VALUE_ROW(TZugBetonausbruchEU, scrn, 115, 0.0),
        VALUE_ROW(TZugZulageBewehrungEU, NEdrea, 100, 0.0),
        VALUE_ROW(TZugZulageBewehrungEU, NRdre, 101, 0.0),
        VALUE_ROW(TZugZulageBewehrungEU, NRkre, 102, 0.0),
        VALUE_ROW(TZugZulageBewehrungEU, lb, 103, 0.0),
        VALUE_ROW(TZugZulageBewehrungEU, GammaMsre_N, 104, 0.0),
        VALUE_ROW(TZugVerbundversagenEU, NEdrea, 100, 0.0),
        VALUE_ROW(TZugVerbundversagenEU, Nrda, 101, 0.0),
        VALUE_ROW(TZugVerbundversagenEU, lb, 102, 0.0),
        // European shear
        VALUE_ROW(TQuerSchraubeEU, VEd, 100, 0.0),
        VALUE_ROW(TQuerSchraubeEU, VRds, 101, 0.0),
        VALUE_ROW(TQuerSchraubeEU, Vrks, 102, 0.0),
        VALUE_ROW(TQuerSchraubeEU, GammaMsv, 103, 0.0),
        VALUE_ROW(TQuerAnkerSchieneEU, VEda, 100, 0.0),
        VALUE_ROW(TQuerAnkerSchieneEU, VRdsc, 101, 0.0),
        VALUE_ROW(TQuerAnkerSchieneEU, VRksc, 102, 0.0),
        VALUE_ROW(TQuerAnkerSchieneEU, GammaMscav, 103, 0.0),
        VALUE_ROW(TQuerAufbiegungSchieneEU, VEd, 100, 0.0),
        VALUE_ROW(TQuerAufbiegungSchieneEU, VRds, 101, 0.0),
        VALUE_ROW(TQuerAufbiegungSchieneEU, Vrks_l, 102, 0.0),
        VALUE_ROW(TQuerAufbiegungSchieneEU, GammaMs_l, 103, 0.0),
        VALUE_ROW(TQuerMitHebelarmEU, Mrks, 100, 0.0),
        VALUE_ROW(TQuerMitHebelarmEU, VEd, 101, 0.0),
        VALUE_ROW(TQuerMitHebelarmEU, VRds, 102, 0.0),
        VALUE_ROW(TQuerMitHebelarmEU, Vrks, 103, 0.0),
        VALUE_ROW(TQuerMitHebelarmEU, l, 104, 0.0),
        VALUE_ROW(TQuerMitHebelarmEU, GammaMsv, 105, 0.0),
        VALUE_ROW(TQuerMitHebelarmEU, Mrks0, 106, 0.0),
        VALUE_ROW(TQuerPryOutEU, Alpha_cn, 100, 0.0),
        VALUE_ROW(TQuerPryOutEU, Alpha_en, 101, 0.0),
        VALUE_ROW(TQuerPryOutEU, Psi_ren, 102, 0.0),
        VALUE_ROW(TQuerPryOutEU, Alpha_sn, 103, 0.0),
        VALUE_ROW(TQuerPryOutEU, c1, 104, 0.0),
        VALUE_ROW(TQuerPryOutEU, c2, 105, 0.0),
        VALUE_ROW(TQuerPryOutEU, Nrkc, 106, 0.0),
        VALUE_ROW(TQuerPryOutEU, Nrkc0, 107, 0.0),
        VALUE_ROW(TQuerPryOutEU, VEda, 108, 0.0),
        VALUE_ROW(TQuerPryOutEU, VRdc, 109, 0.0),
        VALUE_ROW(TQuerPryOutEU, Vrkcp, 110, 0.0),
        VALUE_ROW(TQuerPryOutEU, VEdax, 111, 0.0),
        VALUE_ROW(TQuerPryOutEU, VEday, 112, 0.0),
        VALUE_ROW(TQuerPryOutEU, Psi_ucrn, 113, 0.0),
        VALUE_ROW(TQuerPryOutEU, Gammamc, 114, 1.5),
        VALUE_ROW(TQuerPryOutEU, Alpha_ch, 115, 0.0),
        VALUE_ROW(TQuerPryOutEU, hef, 116, 0.0),
        VALUE_ROW(TQuerPryOutEU, k5, 117, 0.0),
        VALUE_ROW(TQuerPryOutEU, ccrn, 118, 0.0),
        VALUE_ROW(TQuerPryOutEU, scrn, 119, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, Alpha_90v, 100, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, Alpha_cv, 101, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, Alpha_hv, 102, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, Alpha_p, 103, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, Psi_rev, 104, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, Alpha_sv, 106, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, c1, 107, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, VEda, 111, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, VRdc, 112, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, Vrkc, 113, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, Vrkc0, 114, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, VEdaQuer, 115, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, VEdaRand, 116, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchEU, GammaMc, 117, 1.5),
        VALUE_ROW(TQuerZulageBewehrungEU, Veda, 100, 0.0),
        VALUE_ROW(TQuerZulageBewehrungEU, Vrkre, 101, 0.0),
        VALUE_ROW(TQuerZulageBewehrungEU, Nrdre, 102, 0.0),
        VALUE_ROW(TQuerZulageBewehrungEU, c1, 103, 0.0),
        VALUE_ROW(TQuerZulageBewehrungEU, Exz, 104, 0.0),
        VALUE_ROW(TQuerZulageBewehrungEU, lb, 105, 0.0),
        VALUE_ROW(TQuerZulageBewehrungEU, GammaMsre, 106, 0.0),
        VALUE_ROW(TQuerZulageBewehrungEU, AnzahlWirksam, 107, 0.0),
        VALUE_ROW(TQuerVerbundversagenEU, Nrda, 100, 0.0),
        VALUE_ROW(TQuerVerbundversagenEU, Veda, 101, 0.0),
        VALUE_ROW(TQuerVerbundversagenEU, Exz, 102, 0.0),
        VALUE_ROW(TQuerVerbundversagenEU, lb, 103, 0.0),
        VALUE_ROW(TQuerVerbundversagenEU, GammaMc, 104, 0.0),  // the one γ_Mc without 1.5
        VALUE_ROW(TQuerTolvarEU, c1, 100, 0.0),
        VALUE_ROW(TQuerTolvarEU, VrkCreMax, 101, 0.0),
        VALUE_ROW(TQuerTolvarEU, VrkCBond1, 102, 0.0),
        VALUE_ROW(TQuerTolvarEU, VrkCHook1, 103, 0.0),
        VALUE_ROW(TQuerTolvarEU, VrkCBond2, 104, 0.0),
        VALUE_ROW(TQuerTolvarEU, VrkCHook2, 105, 0.0),
        VALUE_ROW(TQuerTolvarEU, VrkCAsFyk1, 106, 0.0),
        VALUE_ROW(TQuerTolvarEU, VrkCAsFyk2, 107, 0.0),
        VALUE_ROW(TQuerTolvarEU, Ved, 108, 0.0),
        VALUE_ROW(TQuerTolvarEU, VrdRe, 109, 0.0),
        VALUE_ROW(TQuerTolvarEU, Vrkc0, 110, 0.0),
        VALUE_ROW(TQuerTolvarEU, Alpha_sv, 111, 0.0),
        VALUE_ROW(TQuerTolvarEU, Alpha_cv, 112, 0.0),
        VALUE_ROW(TQuerTolvarEU, Alpha_hv, 113, 0.0),
        VALUE_ROW(TQuerTolvarEU, Alpha_p, 114, 0.0),
        VALUE_ROW(TQuerTolvarEU, c1Strich, 115, 0.0),
        VALUE_ROW(TQuerTolvarEU, Exz, 116, 0.0),
        VALUE_ROW(TQuerTolvarEU, lb, 117, 0.0),
        VALUE_ROW(TQuerTolvarEU, GammaMc, 118, 1.5),
        VALUE_ROW(TQuerTolvarEU, GammaMsre, 119, 0.0),
        // European load position
        VALUE_ROW(TBetondruckSpannungEU, SigmaB, 100, 0.0),
        VALUE_ROW(TBetondruckSpannungEU, fcd, 101, 0.0),
        VALUE_ROW(TBetondruckSpannungEU, GammaC, 102, 0.0),
        VALUE_ROW(TDynamicEU, betaN, 100, 0.0),
        VALUE_ROW(TDynamicEU, betaV, 101, 0.0),
        // US tension
        VALUE_ROW(TZugAnkerUS, Nuaa, 100, 0.0),
        VALUE_ROW(TZugAnkerUS, Nsa_phi, 101, 0.0),
        VALUE_ROW(TZugAnkerSchieneUS, Nuaa, 100, 0.0),
        VALUE_ROW(TZugAnkerSchieneUS, Nsc_phi, 101, 0.0),
        VALUE_ROW(TZugProfilschenkelUS, Nua, 100, 0.0),
        VALUE_ROW(TZugProfilschenkelUS, Nsl_phi, 101, 0.0),
        VALUE_ROW(TZugProfilschenkelUS, Nsl, 102, 0.0),
        VALUE_ROW(TZugProfilschenkelUS, ss, 103, 0.0),
        VALUE_ROW(TZugSchraubeUS, Nua, 100, 0.0),
        VALUE_ROW(TZugSchraubeUS, Nss_phi, 101, 0.0),
        VALUE_ROW(TZugBiegungSchieneUS, MMUa, 100, 0.0),
        VALUE_ROW(TZugBiegungSchieneUS, Msflex_phi, 101, 0.0),
        VALUE_ROW(TZugHerausziehenUS, Nuaa, 100, 0.0),
        VALUE_ROW(TZugHerausziehenUS, Np_phi, 101, 0.0),
        VALUE_ROW(TZugHerausziehenUS, Psicp, 102, 0.0),
        VALUE_ROW(TZugHerausziehenUS, Np, 103, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, Psi_con, 100, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, Psi_edn, 101, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, Psi_sn, 103, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, c1, 104, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, c2, 105, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, Nuaa, 106, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, Ncb_phi, 107, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, Ncb, 108, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, Nb, 109, 0.0),
        VALUE_ROW(TZugBetonausbruchUS, Psi_cp, 110, 0.0),
        VALUE_ROW(TZugZulageBewehrungUS, Nurea, 100, 0.0),
        VALUE_ROW(TZugZulageBewehrungUS, Nrea_phi, 101, 0.0),
        VALUE_ROW(TZugZulageBewehrungUS, Nrea, 102, 0.0),
        VALUE_ROW(TZugZulageBewehrungUS, lb, 103, 0.0),
        VALUE_ROW(TZugVerbundversagenUS, NUaa, 100, 0.0),
        VALUE_ROW(TZugVerbundversagenUS, Nrea_phi, 101, 0.0),
        VALUE_ROW(TZugVerbundversagenUS, lb, 102, 0.0),
        // US shear
        VALUE_ROW(TQuerAnkerUS, Vuaa, 100, 0.0),
        VALUE_ROW(TQuerAnkerUS, Vsa_phi, 101, 0.0),
        VALUE_ROW(TQuerAnkerUS, Alpha, 102, 0.0),
        VALUE_ROW(TQuerAnkerSchieneUS, Vuaa, 100, 0.0),
        VALUE_ROW(TQuerAnkerSchieneUS, Vsc_phi, 101, 0.0),
        VALUE_ROW(TQuerAnkerSchieneUS, Alpha, 102, 0.0),
        VALUE_ROW(TQuerSchraubeUS, Vua, 100, 0.0),
        VALUE_ROW(TQuerSchraubeUS, Vss_phi, 101, 0.0),
        VALUE_ROW(TQuerAufbiegungSchieneUS, Vua, 100, 0.0),
        VALUE_ROW(TQuerAufbiegungSchieneUS, Vsl_phi, 101, 0.0),
        VALUE_ROW(TQuerAufbiegungSchieneUS, Alpha, 102, 0.0),
        VALUE_ROW(TQuerMitHebelarmUS, Mss, 100, 0.0),
        VALUE_ROW(TQuerMitHebelarmUS, VUa, 101, 0.0),
        VALUE_ROW(TQuerMitHebelarmUS, Vss_phi, 102, 0.0),
        VALUE_ROW(TQuerMitHebelarmUS, Vss, 103, 0.0),
        VALUE_ROW(TQuerMitHebelarmUS, l, 104, 0.0),
        VALUE_ROW(TQuerPryOutUS, Psi_con, 100, 0.0),
        VALUE_ROW(TQuerPryOutUS, Psi_edn, 101, 0.0),
        VALUE_ROW(TQuerPryOutUS, Psi_ren, 102, 0.0),
        VALUE_ROW(TQuerPryOutUS, Psi_sn, 103, 0.0),
        VALUE_ROW(TQuerPryOutUS, c1, 104, 0.0),
        VALUE_ROW(TQuerPryOutUS, c2, 105, 0.0),
        VALUE_ROW(TQuerPryOutUS, Ncb, 106, 0.0),
        VALUE_ROW(TQuerPryOutUS, Nb, 107, 0.0),
        VALUE_ROW(TQuerPryOutUS, Vuaa, 108, 0.0),
        VALUE_ROW(TQuerPryOutUS, Vcp_phi, 109, 0.0),
        VALUE_ROW(TQuerPryOutUS, Vcp, 110, 0.0),
        VALUE_ROW(TQuerPryOutUS, Vuaax, 111, 0.0),
        VALUE_ROW(TQuerPryOutUS, Vuaay, 112, 0.0),
        VALUE_ROW(TQuerPryOutUS, Psi_cn, 113, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Psi_90v, 100, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Psi_cov, 101, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Psi_hv, 102, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Alpha_p, 103, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Psi_sv, 106, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, c1, 107, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Psi_cv, 108, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Vuaa, 111, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Vcb_phi, 112, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Vcb, 113, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Vb, 114, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, VuaaQuer, 115, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, VuaaRand, 116, 0.0),
        VALUE_ROW(TQuerBetonkantenbruchUS, Psi_rev, 117, 0.0),
        VALUE_ROW(TQuerZulageBewehrungLoadUS, VUa, 100, 0.0),
        VALUE_ROW(TQuerZulageBewehrungLoadUS, Vcb, 101, 0.0),
        VALUE_ROW(TQuerZulageBewehrungLoadUS, Vcamax, 102, 0.0),
        VALUE_ROW(TQuerZulageBewehrungLoadUS, SigmaRe, 103, 0.0),
        VALUE_ROW(TQuerZulageBewehrungLoadUS, Vca_phi, 104, 0.0),
        VALUE_ROW(TQuerTolvarUS, c1, 100, 0.0),
        VALUE_ROW(TQuerTolvarUS, Vcamax, 101, 0.0),
        VALUE_ROW(TQuerTolvarUS, VrkCAsFyk1, 106, 0.0),
        VALUE_ROW(TQuerTolvarUS, VrkCAsFyk2, 107, 0.0),
        VALUE_ROW(TQuerTolvarUS, Vua, 108, 0.0),
        VALUE_ROW(TQuerTolvarUS, VuaRe, 109, 0.0),
        VALUE_ROW(TQuerTolvarUS, Vcb, 110, 0.0),
        VALUE_ROW(TQuerTolvarUS, Alpha_sv, 111, 0.0),
        VALUE_ROW(TQuerTolvarUS, Alpha_cv, 112, 0.0),
        VALUE_ROW(TQuerTolvarUS, Alpha_hv, 113, 0.0),
        VALUE_ROW(TQuerTolvarUS, Alpha_p, 114, 0.0),
        VALUE_ROW(TQuerTolvarUS, c1Strich, 115, 0.0),
        VALUE_ROW(TQuerTolvarUS, Exz, 116, 0.0),
        VALUE_ROW(TQuerTolvarUS, lb, 117, 0.0),
        // US load position
        VALUE_ROW(TBetondruckSpannungUS, SigmaB, 100, 0.0),
        VALUE_ROW(TBetondruckSpannungUS, fcd, 101, 0.0),
        VALUE_ROW(TDynamicUS, betaN, 100, 0.0),
        VALUE_ROW(TDynamicUS, betaV, 101, 0.0),
    };
}

// Takes the parameter through WithParamInterface because NachweisNode already derives from
// ::testing::Test; TestWithParam would bring in that base a second time and make it ambiguous.
class NachweisValue : public NachweisNode, public ::testing::WithParamInterface<ValueCase> {};

// Goes through one row in a fixed order: read while absent, write through the setter, look at the
// raw property, then overwrite the raw property and read through the getter. The first read has to
// come before the write, as afterwards the default can no longer be seen.
TEST_P(NachweisValue, ReadsItsDefaultThenWritesAndReadsOnlyItsId) {
    const ValueCase& c = GetParam();
    EXPECT_EQ(c.get(node_), c.absentDefault);

    // Gives a value that depends on the id, for example 104.25 for id 104. It differs from both
    // defaults in the table, 0.0 and 1.5, and the quarter is exact in binary, so the comparisons
    // can use EXPECT_EQ without a tolerance.
    const double v = c.id + 0.25;
    c.set(node_, v);
    double stored = 0.0;
    ASSERT_TRUE(StoredDouble(c.id, stored)) << "a short Double under id " << c.id;
    EXPECT_EQ(stored, v);
    // Exactly one property may exist now. A setter that also wrote a second id, or a getter that
    // stored its default during the first read, would raise the count.
    EXPECT_EQ(CountShortProperties(), 1);

    // Writes past the setter, with the value before the id in the argument list. Since -7.5 is
    // neither a default nor a value the setter wrote, the getter can return it only by reading
    // this very id from the item.
    SetShortProp_Double(node_, -7.5, c.id);
    EXPECT_EQ(c.get(node_), -7.5);
}

// Google Test wants parameter names that are unique and made of letters, digits and underscores.
// The row names contain a dot, and those of later tables contain spaces, so CaseNamer supplies the
// final names; keep the row names distinct within a table.
INSTANTIATE_TEST_SUITE_P(AllClasses, NachweisValue, ::testing::ValuesIn(ValueCases()), CaseNamer());

// ---- the common values Eta (1) and NachweisGefuehrt (2) ---------------------------------------

TEST_F(NachweisNode, FreshConeObjectReadsItsDefaults) {
    // The 1.5 has to come from the getter itself. If Initialize stored it instead, the value would
    // still read correctly, but the final count of 0 would fail.
    TZugBetonausbruchEU n;
    n.Initialize(node_);
    EXPECT_EQ(n.GammaMc(), 1.5);
    EXPECT_EQ(n.NEda(), 0.0);
    EXPECT_EQ(n.Eta(), 0.0);
    EXPECT_FALSE(n.NachweisGefuehrt());
    EXPECT_EQ(CountShortProperties(), 0);  // reading writes nothing
}

// Both common values are checked against the raw item because their kinds differ: Eta is a Double
// under id 1 and the flag a Boolean under id 2. These low ids lie apart from the class values,
// which start at 100, so a view of whichever class can hold them beside its own.
TEST_F(NachweisNode, EtaIsDoubleOneAndPerformedFlagIsBooleanTwo) {
    TQuerPryOutUS n;
    n.Initialize(node_);
    n.SetEta(87.5);
    n.SetNachweisGefuehrt(true);

    double eta = 0.0;
    ASSERT_TRUE(StoredDouble(1, eta));
    EXPECT_EQ(eta, 87.5);
    bool performed = false;
    ASSERT_NE(GetShortProp_Boolean(node_, 2, performed), nullptr);
    EXPECT_TRUE(performed);

    // Clearing the flag must be visible through the getter. An absent flag also reads as false, so
    // this check does not settle whether false is stored or the property is removed.
    n.SetNachweisGefuehrt(false);
    EXPECT_FALSE(n.NachweisGefuehrt());
}

// Binds three views of different classes to one item. NEda has id 100 in both TZugAnkerEU and
// TZugAnkerSchieneEU, so the second view reads the 42.0 written through the first, and the base
// class TNachweis reads the same Eta under id 1. Nothing on the item keeps the classes apart, so
// binding the wrong class yields plausible but misread values rather than an error.
TEST_F(NachweisNode, TheIdNotTheClassAddressesAValue) {
    TZugAnkerEU steel;
    steel.Initialize(node_);
    steel.SetNEda(42.0);
    steel.SetEta(70.0);

    TZugAnkerSchieneEU connection;
    connection.Initialize(node_);
    EXPECT_EQ(connection.NEda(), 42.0);
    EXPECT_EQ(connection.Eta(), 70.0);
    TNachweis plain;
    plain.Initialize(node_);
    EXPECT_EQ(plain.Eta(), 70.0);
}

// An id that already holds a property of another kind is neither converted nor replaced. The
// LongInt 7 under id 100 survives SetNEda(5.0), and NEda then returns its default 0.0 instead of
// 5.0 or 7. The caller gets no sign from the setter that nothing was stored.
TEST_F(NachweisNode, SetterLeavesAnIdOfAnotherKindAlone) {
    // The value comes first and the id second: this stores the number 7 under id 100, the id of
    // NEda.
    SetShortProp_LongInt(node_, 7, 100);
    SetShortProp_Double(node_, 3.0, 2);  // a Double where the flag belongs
    TZugAnkerEU n;
    n.Initialize(node_);

    n.SetNEda(5.0);
    n.SetNachweisGefuehrt(true);

    int32_t stored = 0;
    ASSERT_NE(GetShortProp_LongInt(node_, 100, stored), nullptr);
    EXPECT_EQ(stored, 7);
    EXPECT_EQ(n.NEda(), 0.0);  // another kind reads as absent
    EXPECT_FALSE(n.NachweisGefuehrt());
}

// A view that has not been through Initialize has no item to work on. Its setters must then do
// nothing and its getters must return the same defaults as for an absent id, including 1.5 for
// GammaMc. The computed VrkCBondHook follows from its four absent parts: the smaller of 0 + 0 and
// 0 + 0 is 0. No fixture is needed because no item is involved.
TEST(NachweisUnbound, ReadsDefaultsAndWritesNothing) {
    TQuerTolvarEU n;
    n.SetEta(50.0);
    n.SetVrkCBond1(10.0);
    EXPECT_EQ(n.Eta(), 0.0);
    EXPECT_EQ(n.GammaMc(), 1.5);
    EXPECT_EQ(n.VrkCBondHook(), 0.0);
    EXPECT_FALSE(n.NachweisGefuehrt());
}

// ---- the utilisation convention of the checks -------------------------------------------------

struct UtilisationCase {
    // The expected eta is a percentage, so 100 means that action equals resistance. The performed
    // flag is listed separately because it cannot be told from the size of eta alone: -50 counts
    // as not performed.
    std::string name;
    double action, resistance;
    double eta;
    bool performed;
};

class NachweisUtilisation : public NachweisNode, public ::testing::WithParamInterface<UtilisationCase> {};

// Checks the rule twice: first as the static calculation, then through SetUtilisation, which has
// to store both Eta and the flag on the item. TZugSchraubeEU merely stands for a class that
// inherits these two values from the base.
TEST_P(NachweisUtilisation, StoresEtaAndFlagByTheConvention) {
    const UtilisationCase& c = GetParam();
    EXPECT_DOUBLE_EQ(TNachweis::Utilisation(c.action, c.resistance), c.eta);

    TZugSchraubeEU n;
    n.Initialize(node_);
    n.SetUtilisation(c.action, c.resistance);
    // Compares with the small tolerance of EXPECT_DOUBLE_EQ because multiplying and dividing
    // values such as 1e-12 and 2e-12 can round in the last digits.
    EXPECT_DOUBLE_EQ(n.Eta(), c.eta);
    EXPECT_EQ(n.NachweisGefuehrt(), c.performed);
}

// The two tiny resistances bracket the limit below which a resistance counts as zero: 1e-13 gives
// Eta 0, while 2e-12 is still divided by. The limit applies to the magnitude, since a resistance
// of -60 is not treated as zero but gives 30 × 100 / -60 = -50. Negative results are stored as
// they are and only the flag stays false. With action -30 both conditions of the flag fail; with
// resistance -60 the action is positive and it is Eta > 0 that fails.
INSTANTIATE_TEST_SUITE_P(
    Cases, NachweisUtilisation,
    ::testing::Values(
        // Eta = action × 100 / resistance; performed = action > 0 and Eta > 0
        UtilisationCase{"half used", 30.0, 60.0, 50.0, true},       // 30 × 100 / 60
        UtilisationCase{"fully used", 12.5, 12.5, 100.0, true},     // 12.5 × 100 / 12.5
        UtilisationCase{"over used", 90.0, 60.0, 150.0, true},      // 90 × 100 / 60
        UtilisationCase{"zero resistance", 10.0, 0.0, 0.0, false},  // convention: 0
        UtilisationCase{"resistance 1e-13 counts as zero", 10.0, 1e-13, 0.0, false},
        UtilisationCase{"resistance 2e-12 is real", 1e-12, 2e-12, 50.0, true},  // 1e-12 × 100 / 2e-12
        UtilisationCase{"no action", 0.0, 60.0, 0.0, false},
        UtilisationCase{"negative action", -30.0, 60.0, -50.0, false},       // -30 × 100 / 60
        UtilisationCase{"negative resistance", 30.0, -60.0, -50.0, false}),  // 30 × 100 / -60
    CaseNamer());

// ---- computed values of the stirrup method ----------------------------------------------------

struct AsFykCase {
    // The write flags decide whether a value is stored at all. Where one is false, the matching a1
    // or a2 is ignored and the id stays absent, which is a different starting point from storing
    // 0.
    std::string name;
    bool write1, write2;
    double a1, a2;
    double expected;
};

class NachweisAsFyk : public NachweisNode, public ::testing::WithParamInterface<AsFykCase> {};

// The result is the smaller of two stored values and is returned unchanged, so EXPECT_EQ is exact.
// The values are written through the European view only; the US view then has to reach the same
// result from the ids alone, which ties the two classes to one layout for 106 and 107.
TEST_P(NachweisAsFyk, SmallerArrangementGovernsInBothFamilies) {
    const AsFykCase& c = GetParam();
    TQuerTolvarEU eu;
    eu.Initialize(node_);
    if (c.write1) eu.SetVrkCAsFyk1(c.a1);
    if (c.write2) eu.SetVrkCAsFyk2(c.a2);
    EXPECT_EQ(eu.VrkCAsFyk(), c.expected);

    TQuerTolvarUS us;  // same ids 106 and 107 on the same item
    us.Initialize(node_);
    EXPECT_EQ(us.VrkCAsFyk(), c.expected);
}

// An absent arrangement is not skipped but takes part as 0. With 5.0 stored for the first and
// nothing for the second, the result is min(5, 0) = 0, so a single arrangement on its own does not
// yield its own value.
INSTANTIATE_TEST_SUITE_P(Cases, NachweisAsFyk,
                         ::testing::Values(AsFykCase{"second smaller", true, true, 5.0, 3.0, 3.0},
                                           AsFykCase{"first smaller", true, true, 2.0, 7.0, 2.0},
                                           AsFykCase{"tie", true, true, 4.0, 4.0, 4.0},
                                           AsFykCase{"second absent reads 0", true, false, 5.0, 0.0, 0.0},
                                           AsFykCase{"none written", false, false, 0.0, 0.0, 0.0}),
                         CaseNamer());

// Bond and hook with the same digit belong to one arrangement. With writeSecond false, bond2 and
// hook2 are not written and the expected result rests on their absent default.
struct BondHookCase {
    std::string name;
    bool writeSecond;
    double bond1, hook1, bond2, hook2;
    double expected;
};

class NachweisBondHook : public NachweisNode, public ::testing::WithParamInterface<BondHookCase> {};

// The parts of an arrangement are added first and the sums compared afterwards. The case 10, 2, 5,
// 6 shows the difference: min(10 + 2, 5 + 6) = 11, whereas taking the smaller bond and the smaller
// hook separately would give 5 + 2 = 7. The tie case separates the two orders as well, with 7
// against 3 + 2 = 5.
TEST_P(NachweisBondHook, SmallerSumOfBondAndHookGoverns) {
    const BondHookCase& c = GetParam();
    TQuerTolvarEU n;
    n.Initialize(node_);
    n.SetVrkCBond1(c.bond1);
    n.SetVrkCHook1(c.hook1);
    // Skipping these setters leaves ids 104 and 105 absent, so the second sum is 0 + 0 and governs
    // over the first sum of 12.
    if (c.writeSecond) {
        n.SetVrkCBond2(c.bond2);
        n.SetVrkCHook2(c.hook2);
    }
    EXPECT_EQ(n.VrkCBondHook(), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NachweisBondHook,
    ::testing::Values(BondHookCase{"second smaller", true, 10.0, 2.0, 5.0, 6.0, 11.0},  // min(10 + 2, 5 + 6)
                      BondHookCase{"first smaller", true, 1.0, 2.0, 5.0, 6.0, 3.0},     // min(1 + 2, 5 + 6)
                      BondHookCase{"tie", true, 3.0, 4.0, 5.0, 2.0, 7.0},               // 3 + 4 = 5 + 2
                      BondHookCase{"second absent", false, 10.0, 2.0, 0.0, 0.0, 0.0}),  // min(12, 0 + 0)
    CaseNamer());

// ---- class catalogue --------------------------------------------------------------------------

struct KindCase {
    std::string name;  // the class name
    TNachweisKind kind;
};

// Needs no item, as the factory and the class names work without one, so it uses TestWithParam
// directly instead of the node fixture.
class NachweisKindTest : public ::testing::TestWithParam<KindCase> {};

// Ties three things together for each kind: the class name, the object the factory makes, and the
// kind that object reports about itself. A factory entry that creates a neighbouring class would
// show up in Kind().
TEST_P(NachweisKindTest, FactoryCreatesTheNamedClass) {
    const KindCase& c = GetParam();
    EXPECT_EQ(NachweisClassName(c.kind), c.name);
    auto n = CreateNachweis(c.kind);
    ASSERT_NE(n, nullptr);
    EXPECT_EQ(n->Kind(), c.kind);
    // A new object comes back unbound. Until the caller runs Initialize, it behaves as the unbound
    // test above describes: defaults on reading, nothing stored on writing.
    EXPECT_EQ(n->UO(), nullptr);
}

// Lists 41 kinds: the plain TNachweis, 20 European classes and 20 US classes. The two XML row
// tests at the end loop over the same number, so a new kind needs an entry here and a higher bound
// in both loops. The families are not mirror images: TQuerAnkerUS has no European counterpart in
// this list.
INSTANTIATE_TEST_SUITE_P(
    AllClasses, NachweisKindTest,
    ::testing::Values(
        KindCase{"TNachweis", nkNachweis}, KindCase{"TZugAnkerEU", nkZugAnkerEU},
        KindCase{"TZugAnkerSchieneEU", nkZugAnkerSchieneEU},
        KindCase{"TZugProfilschenkelEU", nkZugProfilschenkelEU}, KindCase{"TZugSchraubeEU", nkZugSchraubeEU},
        KindCase{"TZugBiegungSchieneEU", nkZugBiegungSchieneEU},
        KindCase{"TZugHerausziehenEU", nkZugHerausziehenEU},
        KindCase{"TZugBetonausbruchEU", nkZugBetonausbruchEU},
        KindCase{"TZugZulageBewehrungEU", nkZugZulageBewehrungEU},
        KindCase{"TZugVerbundversagenEU", nkZugVerbundversagenEU},
        KindCase{"TQuerSchraubeEU", nkQuerSchraubeEU}, KindCase{"TQuerAnkerSchieneEU", nkQuerAnkerSchieneEU},
        KindCase{"TQuerAufbiegungSchieneEU", nkQuerAufbiegungSchieneEU},
        KindCase{"TQuerMitHebelarmEU", nkQuerMitHebelarmEU}, KindCase{"TQuerPryOutEU", nkQuerPryOutEU},
        KindCase{"TQuerBetonkantenbruchEU", nkQuerBetonkantenbruchEU},
        KindCase{"TQuerZulageBewehrungEU", nkQuerZulageBewehrungEU},
        KindCase{"TQuerVerbundversagenEU", nkQuerVerbundversagenEU},
        KindCase{"TQuerTolvarEU", nkQuerTolvarEU}, KindCase{"TBetondruckSpannungEU", nkBetondruckSpannungEU},
        KindCase{"TDynamicEU", nkDynamicEU}, KindCase{"TZugAnkerUS", nkZugAnkerUS},
        KindCase{"TZugAnkerSchieneUS", nkZugAnkerSchieneUS},
        KindCase{"TZugProfilschenkelUS", nkZugProfilschenkelUS}, KindCase{"TZugSchraubeUS", nkZugSchraubeUS},
        KindCase{"TZugBiegungSchieneUS", nkZugBiegungSchieneUS},
        KindCase{"TZugHerausziehenUS", nkZugHerausziehenUS},
        KindCase{"TZugBetonausbruchUS", nkZugBetonausbruchUS},
        KindCase{"TZugZulageBewehrungUS", nkZugZulageBewehrungUS},
        KindCase{"TZugVerbundversagenUS", nkZugVerbundversagenUS}, KindCase{"TQuerAnkerUS", nkQuerAnkerUS},
        KindCase{"TQuerAnkerSchieneUS", nkQuerAnkerSchieneUS}, KindCase{"TQuerSchraubeUS", nkQuerSchraubeUS},
        KindCase{"TQuerAufbiegungSchieneUS", nkQuerAufbiegungSchieneUS},
        KindCase{"TQuerMitHebelarmUS", nkQuerMitHebelarmUS}, KindCase{"TQuerPryOutUS", nkQuerPryOutUS},
        KindCase{"TQuerBetonkantenbruchUS", nkQuerBetonkantenbruchUS},
        KindCase{"TQuerZulageBewehrungLoadUS", nkQuerZulageBewehrungLoadUS},
        KindCase{"TQuerTolvarUS", nkQuerTolvarUS}, KindCase{"TBetondruckSpannungUS", nkBetondruckSpannungUS},
        KindCase{"TDynamicUS", nkDynamicUS}),
    CaseNamer());

// Count is cast to a kind to get a value that names no class. The factory must answer with null
// and the name lookup with an empty string, so a caller that takes a kind from a number has to
// check the pointer before using it.
TEST(NachweisKindOutside, GivesNoClass) {
    const auto outside = static_cast<TNachweisKind>(TEnumTraits<TNachweisKind>::Count);
    EXPECT_EQ(CreateNachweis(outside), nullptr);
    EXPECT_TRUE(NachweisClassName(outside).empty());
}

// ---- child items of the holders: property, stored name, TypID, class (file format) ------------

struct ChildCase {
    // The property is the key for FindNachweisChild, while storedName is the name given in the
    // child table for the item itself; the two may differ, as with QuerPryOut and QuerPryout. The
    // holder is a span, which owns nothing, so the table behind it has to outlive the tests.
    std::string name;
    std::span<const TNachweisChild> holder;
    std::string property, storedName;
    int32_t typID;
    TNachweisKind kind;
};

// Property must be a string literal, because the case name is formed by joining adjacent literals:
// #Holder "." "ZugAnker" becomes "AnchorLoadEUChild.ZugAnker". The initialisers follow the field
// order of ChildCase.
#define CHILD_ROW(Holder, Property, Stored, TypID, Kind) \
    ChildCase { #Holder "." Property, Holder::All, Property, Stored, TypID, Kind }

std::vector<ChildCase> ChildCases() {
    // Stored names are compared letter by letter, so spellings such as QueryAufbiegung for
    // QuerYProfilschenkel must stay as they are. A stored name need not be unique within a holder:
    // the four QuerBetonkantenbruch items share one and differ by TypID 15 to 18, and in the US
    // design load QueryAufbiegung appears with 12 and 38. Families can differ too:
    // ZugVerbundbewehrung is stored under that name in the European table but as
    // ZugVerbundversagen in the US one. QuerXAnker and QuerYAnker of the European anchor load use
    // the plain base class.
    return {
        CHILD_ROW(AnchorLoadEUChild, "ZugAnker", "ZugAnker", 1, nkZugAnkerEU),
        CHILD_ROW(AnchorLoadEUChild, "ZugAnkerSchiene", "ZugAnkerSchiene", 2, nkZugAnkerSchieneEU),
        CHILD_ROW(AnchorLoadEUChild, "ZugHerausziehen", "ZugHerausziehen", 6, nkZugHerausziehenEU),
        CHILD_ROW(AnchorLoadEUChild, "ZugBetonausbruch", "ZugBetonausbruch", 7, nkZugBetonausbruchEU),
        CHILD_ROW(AnchorLoadEUChild, "ZugZusatzbewehrung", "ZugZulagebewehrung", 8, nkZugZulageBewehrungEU),
        CHILD_ROW(AnchorLoadEUChild, "ZugVerbundbewehrung", "ZugVerbundbewehrung", 9, nkZugVerbundversagenEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerXAnker", "QuerXAnker", 25, nkNachweis),
        CHILD_ROW(AnchorLoadEUChild, "QuerYAnker", "QuerYAnker", 34, nkNachweis),
        CHILD_ROW(AnchorLoadEUChild, "QuerXAnkerSchiene", "QuerXAnkerSchiene", 30, nkQuerAnkerSchieneEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerYAnkerSchiene", "QuerYAnkerSchiene", 11, nkQuerAnkerSchieneEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerPryOut", "QuerPryout", 14, nkQuerPryOutEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerBetonkantenbruch1_1", "QuerBetonkantenbruch", 15,
                  nkQuerBetonkantenbruchEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerBetonkantenbruch1_2", "QuerBetonkantenbruch", 16,
                  nkQuerBetonkantenbruchEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerBetonkantenbruch2_1", "QuerBetonkantenbruch", 17,
                  nkQuerBetonkantenbruchEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerBetonkantenbruch2_2", "QuerBetonkantenbruch", 18,
                  nkQuerBetonkantenbruchEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerZusatzbewehrung", "QuerZulagebewehrung", 19,
                  nkQuerZulageBewehrungEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerVerbundversagen", "QuerVerbundbewehrung", 20,
                  nkQuerVerbundversagenEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerTolvar_Veda", "QuerTolvar_Anker", 22, nkQuerTolvarEU),
        CHILD_ROW(AnchorLoadEUChild, "QuerTolvar_Ved", "QuerTolvar_Ersatzlast", 23, nkQuerTolvarEU),

        CHILD_ROW(AnchorLoadUSChild, "ZugAnker", "ZugAnker", 1, nkZugAnkerUS),
        CHILD_ROW(AnchorLoadUSChild, "ZugAnkerSchiene", "ZugAnkerSchiene", 2, nkZugAnkerSchieneUS),
        CHILD_ROW(AnchorLoadUSChild, "ZugHerausziehen", "ZugHerausziehen", 6, nkZugHerausziehenUS),
        CHILD_ROW(AnchorLoadUSChild, "ZugBetonausbruch", "ZugBetonausbruch", 7, nkZugBetonausbruchUS),
        CHILD_ROW(AnchorLoadUSChild, "ZugZusatzbewehrung", "ZugZulagebewehrung", 8, nkZugZulageBewehrungUS),
        CHILD_ROW(AnchorLoadUSChild, "ZugVerbundbewehrung", "ZugVerbundversagen", 9, nkZugVerbundversagenUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerXAnker1", "QuerXAnker1", 33, nkQuerAnkerUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerYAnker1", "QuerYAnker1", 34, nkQuerAnkerUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerXAnker2", "QuerXAnker2", 35, nkQuerAnkerUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerYAnker2", "QuerYAnker2", 36, nkQuerAnkerUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerXAnkerSchiene1", "QuerXAnkerSchiene1", 30, nkQuerAnkerSchieneUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerYAnkerSchiene1", "QuerYAnkerSchiene1", 11, nkQuerAnkerSchieneUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerXAnkerSchiene2", "QuerXAnkerSchiene2", 31, nkQuerAnkerSchieneUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerYAnkerSchiene2", "QuerYAnkerSchiene2", 32, nkQuerAnkerSchieneUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerPryOut", "QuerPryout", 14, nkQuerPryOutUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerBetonkantenbruch1_1", "QuerBetonkantenbruch", 15,
                  nkQuerBetonkantenbruchUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerBetonkantenbruch1_2", "QuerBetonkantenbruch", 16,
                  nkQuerBetonkantenbruchUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerBetonkantenbruch2_1", "QuerBetonkantenbruch", 17,
                  nkQuerBetonkantenbruchUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerBetonkantenbruch2_2", "QuerBetonkantenbruch", 18,
                  nkQuerBetonkantenbruchUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerTolvar_Veda", "QuerTolvar_Anker", 22, nkQuerTolvarUS),
        CHILD_ROW(AnchorLoadUSChild, "QuerTolvar_Ved", "QuerTolvar_Ersatzlast", 23, nkQuerTolvarUS),

        CHILD_ROW(DesignLoadEUChild, "ZugProfilschenkel", "ZugProfilschenkel", 3, nkZugProfilschenkelEU),
        CHILD_ROW(DesignLoadEUChild, "ZugSchraube", "ZugSchraube", 4, nkZugSchraubeEU),
        CHILD_ROW(DesignLoadEUChild, "ZugBiegungSchiene", "ZugBiegungSchiene", 5, nkZugBiegungSchieneEU),
        CHILD_ROW(DesignLoadEUChild, "QuerySchraube", "QuerySchraube", 10, nkQuerSchraubeEU),
        CHILD_ROW(DesignLoadEUChild, "QuerYProfilschenkel", "QueryAufbiegung", 12, nkQuerAufbiegungSchieneEU),
        CHILD_ROW(DesignLoadEUChild, "QuerYMitHebelarm", "QueryMitHebelarm", 13, nkQuerMitHebelarmEU),
        CHILD_ROW(DesignLoadEUChild, "QuerxSchraube", "QuerxSchraube", 27, nkQuerSchraubeEU),
        CHILD_ROW(DesignLoadEUChild, "QuerXProfilschenkel", "QuerxAufbiegung", 28, nkQuerAufbiegungSchieneEU),
        CHILD_ROW(DesignLoadEUChild, "QuerxMitHebelarm", "QuerxMitHebelarm", 29, nkQuerMitHebelarmEU),

        CHILD_ROW(DesignLoadUSChild, "ZugProfilschenkel", "ZugProfilschenkel", 3, nkZugProfilschenkelUS),
        CHILD_ROW(DesignLoadUSChild, "ZugSchraube", "ZugSchraube", 4, nkZugSchraubeUS),
        CHILD_ROW(DesignLoadUSChild, "ZugBiegungSchiene", "ZugBiegungSchiene", 5, nkZugBiegungSchieneUS),
        CHILD_ROW(DesignLoadUSChild, "QuerySchraube", "QuerySchraube", 10, nkQuerSchraubeUS),
        CHILD_ROW(DesignLoadUSChild, "QuerYProfilschenkel1", "QueryAufbiegung", 12,
                  nkQuerAufbiegungSchieneUS),
        CHILD_ROW(DesignLoadUSChild, "QuerYProfilschenkel2", "QueryAufbiegung", 38,
                  nkQuerAufbiegungSchieneUS),
        CHILD_ROW(DesignLoadUSChild, "QuerYMitHebelarm", "QueryMitHebelarm", 13, nkQuerMitHebelarmUS),
        CHILD_ROW(DesignLoadUSChild, "QuerZusatzbewehrung", "QuerZulagebewehrung", 19,
                  nkQuerZulageBewehrungLoadUS),
        CHILD_ROW(DesignLoadUSChild, "QuerxSchraube", "QuerxSchraube", 27, nkQuerSchraubeUS),
        CHILD_ROW(DesignLoadUSChild, "QuerXProfilschenkel1", "QuerxAufbiegung", 28,
                  nkQuerAufbiegungSchieneUS),
        CHILD_ROW(DesignLoadUSChild, "QuerXProfilschenkel2", "QuerxAufbiegung", 37,
                  nkQuerAufbiegungSchieneUS),
        CHILD_ROW(DesignLoadUSChild, "QuerxMitHebelarm", "QuerxMitHebelarm", 29, nkQuerMitHebelarmUS),

        CHILD_ROW(LaststellungEUChild, "DynamicNW", "Dynamic", 24, nkDynamicEU),
        CHILD_ROW(LaststellungEUChild, "BetonDruckSpannung", "BetonDruckSpannung", 26,
                  nkBetondruckSpannungEU),
        CHILD_ROW(LaststellungUSChild, "DynamicNW", "Dynamic", 24, nkDynamicUS),
        CHILD_ROW(LaststellungUSChild, "BetonDruckSpannung", "BetonDruckSpannung", 26,
                  nkBetondruckSpannungUS),
    };
}

class NachweisChildTest : public ::testing::TestWithParam<ChildCase> {};

// Looks up the child by property within its own holder, then compares the three stored facts. The
// null check has to be an ASSERT, because the lines after it dereference the pointer.
TEST_P(NachweisChildTest, StoredNameTypIDAndClass) {
    const ChildCase& c = GetParam();
    const TNachweisChild* child = FindNachweisChild(c.holder, c.property);
    ASSERT_NE(child, nullptr);
    EXPECT_EQ(child->StoredName, c.storedName);
    EXPECT_EQ(child->TypID, c.typID);
    EXPECT_EQ(child->Kind, c.kind) << NachweisClassName(child->Kind);
}

INSTANTIATE_TEST_SUITE_P(AllHolders, NachweisChildTest, ::testing::ValuesIn(ChildCases()), CaseNamer());

// The bind order decides the order of newly created items; every child of a holder is in the
// table above, and no holder uses a TypID twice.
struct BindOrderCase {
    // The list typIDs gives the expected children by TypID, in the order in which the holder's
    // table holds them.
    std::string name;
    std::span<const TNachweisChild> holder;
    std::vector<int32_t> typIDs;
};

class NachweisBindOrder : public ::testing::TestWithParam<BindOrderCase> {};

TEST_P(NachweisBindOrder, ChildrenInBindOrderWithDistinctTypIDs) {
    const BindOrderCase& c = GetParam();
    std::vector<int32_t> actual;
    for (const TNachweisChild& child : c.holder) actual.push_back(child.TypID);
    // Comparing whole vectors checks order and length at once, so a child added to, removed from
    // or moved within a holder fails here even if its own row above is still right.
    EXPECT_EQ(actual, c.typIDs);
    // A set drops duplicates, so its size falls below the vector's as soon as a TypID repeats.
    // This still catches a repeat when the same mistake has been copied into the expected list.
    EXPECT_EQ(std::set<int32_t>(actual.begin(), actual.end()).size(), actual.size());
}

// The order is not numeric and must not be sorted: the European anchor load has 25, 34, 30, 11 in
// sequence. The families also differ, as the US design load starts with 4, 3 where the European
// one starts with 3, 4.
INSTANTIATE_TEST_SUITE_P(
    AllHolders, NachweisBindOrder,
    ::testing::Values(
        BindOrderCase{"EU anchor load",
                      AnchorLoadEUChild::All,
                      {1, 2, 6, 7, 8, 9, 25, 34, 30, 11, 14, 15, 16, 17, 18, 19, 20, 22, 23}},
        BindOrderCase{"US anchor load", AnchorLoadUSChild::All, {1,  2,  6,  7,  8,  9,  33, 34, 35, 36, 30,
                                                                 11, 31, 32, 14, 15, 16, 17, 18, 22, 23}},
        BindOrderCase{"EU design load", DesignLoadEUChild::All, {3, 4, 5, 10, 12, 13, 27, 28, 29}},
        // ZugSchraube, ZugProfilschenkel, ZugBiegungSchiene, QuerxSchraube, QuerySchraube,
        // QuerxMitHebelarm, QueryMitHebelarm, QuerX 1 and 2, QuerY 1 and 2, shear reinforcement
        BindOrderCase{
            "US design load", DesignLoadUSChild::All, {4, 3, 5, 27, 10, 29, 13, 28, 37, 12, 38, 19}},
        BindOrderCase{"EU load position", LaststellungEUChild::All, {24, 26}},
        BindOrderCase{"US load position", LaststellungUSChild::All, {24, 26}}),
    CaseNamer());

// Both names are near misses. QuerXAnker1 exists in the US anchor load, while the European one has
// QuerXAnker; QuerYProfilschenkel exists in the European design load, while the US one has it only
// with a trailing 1 or 2. The lookup must therefore stay inside the given holder and match the
// whole name, not a prefix.
TEST(NachweisChildLookup, UnknownPropertyGivesNull) {
    EXPECT_EQ(FindNachweisChild(AnchorLoadEUChild::All, "QuerXAnker1"), nullptr);
    EXPECT_EQ(FindNachweisChild(DesignLoadUSChild::All, "QuerYProfilschenkel"), nullptr);
}

}  // namespace

namespace {

// The XML rows come from the classes' value lists: each row's getter reads what its setter wrote,
// no two rows of a class share a stored id (a later write would overwrite an earlier one), every
// row stores a property on the node, and all classes together keep the 242 stored values.
TEST_F(NachweisNode, EveryXmlRowAddressesAStoredValueOfItsOwn) {
    size_t rows = 0;
    // The bound is the number of kinds in the factory test above, and each number from 0 to 40
    // must give an object. Raise it together with the enumeration, or the added class is left out
    // and the total at the end does not cover it.
    for (int k = 0; k < 41; ++k) {
        // Starts each class on a new item. The classes share ids from 100 upwards, so properties
        // left by the previous class would be counted as this one's.
        SetUp();
        std::unique_ptr<TNachweis> view = CreateNachweis(static_cast<TNachweisKind>(k));
        ASSERT_NE(view, nullptr) << k;
        view->Initialize(node_);
        const TSerialObject o = NachweisSerialObject(*view);
        const auto& props = o.Class->Properties;
        // Starts at index 2, so the first two properties are neither written nor counted among the
        // 242. Each row gets its own number, 1002 for index 2, 1003 for index 3 and so on, and
        // whole numbers of this size are exact in a double. The writing loop finishes before
        // reading begins; reading back right after each write would not reveal two rows on the
        // same id.
        for (size_t i = 2; i < props.size(); ++i) {
            ASSERT_TRUE(props[i].SetFloat && props[i].GetFloat) << o.Class->ClassName << "." << props[i].Name;
            props[i].SetFloat(o.Instance, 1000.0 + static_cast<double>(i));
        }
        std::set<std::string> names;
        // If rows 2 and 5 shared an id, row 2 would now read 1005 instead of 1002. The set also
        // rejects a name used twice in one class, since insert reports false for a repeat.
        for (size_t i = 2; i < props.size(); ++i) {
            EXPECT_EQ(props[i].GetFloat(o.Instance), 1000.0 + static_cast<double>(i))
                << o.Class->ClassName << "." << props[i].Name;
            EXPECT_TRUE(names.insert(props[i].Name).second) << o.Class->ClassName << "." << props[i].Name;
        }
        // There must be as many stored properties as rows. This also fails for a row that stores
        // nothing or writes a second id, which the comparison of values alone could miss.
        EXPECT_EQ(CountShortProperties(), static_cast<int>(props.size() - 2)) << o.Class->ClassName;
        rows += props.size() - 2;
    }
    EXPECT_EQ(rows, 242u);
}

}  // namespace

namespace {

// The value lists are in the calculation's storing order, which is not the id order; the XML
// rows still list each class's values by id, as they always did.
TEST_F(NachweisNode, XmlRowsListEachClassesValuesById) {
    // Works out each row's id from its effect on the item, as the ids are not read from the
    // property list: one row is written at a time, and the id that has newly appeared must lie
    // above the one before.
    for (int k = 0; k < 41; ++k) {
        // The search below takes the first stored id above the previous one, so a property left
        // over from another class would be mistaken for the row just written.
        SetUp();
        std::unique_ptr<TNachweis> view = CreateNachweis(static_cast<TNachweisKind>(k));
        ASSERT_NE(view, nullptr) << k;
        view->Initialize(node_);
        const TSerialObject o = NachweisSerialObject(*view);
        const auto& props = o.Class->Properties;
        // Begins below 100, the lowest class id, so the first row may land on 100 itself.
        int32_t previous = 0;
        for (size_t i = 2; i < props.size(); ++i) {
            props[i].SetFloat(o.Instance, 1.0);
            int32_t id = 100;
            double v = 0;
            while (id <= 300 && !(StoredDouble(id, v) && id > previous)) ++id;
            ASSERT_LE(id, 300) << o.Class->ClassName << "." << props[i].Name << " after id " << previous;
            previous = id;
        }
    }
}

}  // namespace

#undef VALUE_ROW
#undef CHILD_ROW

}  // namespace parameter_nachweis_test
