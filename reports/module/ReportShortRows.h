#pragma once
// The lines of the short verification table that several builders write alike: a comparison of
// action and resistance, and the same for a check that may not have been carried out.

#include <string>

#include "ReportContext.h"

class TShortRows {
  public:
    explicit TShortRows(const TReportContext& context) : c_(context) {}

    // "N = 12.30 kN ≤ R = 20.00 kN" under Caption; Eta in percent is the line's utilisation.
    void AddKurzVergleich(const std::string& Caption, const std::string& ActionSymbol,
                          const std::string& ResistanceSymbol, const std::string& Unit, double Action,
                          double Resistance, double Eta);
    // The comparison with the check's utilisation; nothing for a check not carried out.
    void AddKurzVergleichNachweis(const std::string& Caption, const TNachweis& Nachweis,
                                  const std::string& ActionSymbol, const std::string& ResistanceSymbol,
                                  const std::string& Unit, double Action, double Resistance);

  private:
    const TReportContext& c_;
};
