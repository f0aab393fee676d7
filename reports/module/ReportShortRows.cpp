#include "ReportShortRows.h"

#include "CommonTypeDefs.h"
#include "PraxorParameter.h"
#include "ReportSectionText.h"

using sections::A;

void TShortRows::AddKurzVergleich(const std::string& Caption, const std::string& ActionSymbol,
                                  const std::string& ResistanceSymbol, const std::string& Unit, double Action,
                                  double Resistance, double Eta) {
    // The sign compares the two numbers, not the utilisation with the limit.
    const std::string sign = Action > Resistance && !ModelSameValue(Action, Resistance) ? ">" : "\u2264";
    // Whatever the stored utilisation says, the verdict never passes a row whose action exceeds
    // its resistance beyond the admissible limit (results that do not belong together).
    const double admissible = Resistance * (c_.limit == 105 ? 1.05 : 1.0);
    if (Action > admissible && !ModelSameValue(Action, admissible)) c_.rows.FailOverallResult();
    const std::string fmt =
        c_.ProductMode() == pmUSA_imperial ? "%s = %.0f %s %s %s = %.0f %s" : "%s = %.2f %s %s %s = %.2f %s";
    c_.rows.AddKurzZeile(
        Caption, fmt, {A(ActionSymbol), Action, A(Unit), A(sign), A(ResistanceSymbol), Resistance, A(Unit)},
        Eta);
}

void TShortRows::AddKurzVergleichNachweis(const std::string& Caption, const TNachweis& Nachweis,
                                          const std::string& ActionSymbol,
                                          const std::string& ResistanceSymbol, const std::string& Unit,
                                          double Action, double Resistance) {
    if (!Nachweis.NachweisGefuehrt()) return;
    AddKurzVergleich(Caption, ActionSymbol, ResistanceSymbol, Unit, Action, Resistance, Nachweis.Eta());
}
