#pragma once
// When an anchor row of the results overview is shown: the same rule for both design methods, on
// which reinforcement governs the anchor.

// Whether a row is shown, by what governs the anchor.
enum class TShownWhen {
    Performed,
    WithoutTensionReinforcement,
    WithTensionReinforcement,
    WithoutShearReinforcement,
    WithShearReinforcement
};

// TAnchorLoad is the European or US anchor record; both answer which reinforcement governs.
template <class TAnchorLoad>
bool IsShown(TShownWhen when, const TAnchorLoad& load) {
    switch (when) {
        case TShownWhen::WithoutTensionReinforcement:
            return !load.BewehrungMassgebendN();
        case TShownWhen::WithTensionReinforcement:
            return load.BewehrungMassgebendN();
        case TShownWhen::WithoutShearReinforcement:
            return !load.BewehrungMassgebendV();
        case TShownWhen::WithShearReinforcement:
            return load.BewehrungMassgebendV();
        default:
            return true;
    }
}
