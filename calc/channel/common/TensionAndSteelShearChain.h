#pragma once
// The stretch of the verification chain that the European and the US rule sets run in the same
// order: the tension checks, the steel shear checks, then pry-out. The lever-arm checks read the
// bolt tension check of the same design load and switch off the plain bolt shear checks before
// them, so the order is fixed. Each rule set declares its own checks of these names for its own
// inputs and records; they are found by the argument types where the caller instantiates this.

template <typename TInputs, typename TLoadPosition>
void RunTensionAndSteelShearChecks(const TInputs& in, TLoadPosition& lp) {
    CheckZugAnker(in, lp);
    CheckZugAnkerSchiene(in, lp);
    CheckZugProfilschenkel(in, lp);
    CheckZugSchraube(in, lp);
    CheckZugBiegungSchiene(in, lp);
    CheckZugHerausziehen(in, lp);
    CheckZugBetonausbruch(in, lp);
    CheckZugZulageBewehrung(in, lp);
    CheckZugVerbundversagen(in, lp);
    CheckQuerSchraubeX(in, lp);
    CheckQuerSchraubeY(in, lp);
    CheckQuerAnkerSchieneX(in, lp);
    CheckQuerAnkerSchieneY(in, lp);
    CheckQuerAufbiegungSchieneX(in, lp);
    CheckQuerAufbiegungSchieneY(in, lp);
    CheckQuerMitHebelarmX(in, lp);
    CheckQuerMitHebelarmY(in, lp);
    CheckQuerPryOut(in, lp);
}
