#pragma once
// Plausibility messages: the findings of the plausibility checks for one candidate result. A
// message is a code (501..569), a severity and an optional postfix with the measured and the
// admissible value. Error-level messages make the result fail and keep the calculation from
// running it; hints are shown and change nothing. Messages live in memory only, owned by their
// result, and are never stored: after loading, whoever needs them runs the checks again.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "PraxorTypeDefs.h"

// True for ptLokalError and ptGlobalError, the severities that make a result fail.
bool IsPlausibilityError(TPlausibilityType type);

// The language-module text id of a code; 0 for a code without text (501, the unused codes and
// anything outside 501..569).
int32_t PlausibilityTextID(int32_t code);
// The severity with which the checks raise a code; only 537 depends on the mode (local error in
// Europe, global error in the US modes). ptNone for a code the checks never raise.
TPlausibilityType PlausibilityRaisedAs(int32_t code, TProductMode mode);

class TPlausibility {
  public:
    TPlausibility(int32_t plausibilityCode, TPlausibilityType plausibilityType,
                  std::string plausibilityPostfix);

    int32_t PlausibilityCode() const { return FPlausibilityCode; }
    TPlausibilityType PlausibilityType() const { return FPlausibilityType; }
    const std::string& PlausibilityPostfix() const { return FPlausibilityPostfix; }

    // The code's text in the current user language, fetched through the bound text provider;
    // empty for a code without text id. With IncludePostString and a non-empty postfix: the text,
    // one blank and the postfix, so a code without text and with a postfix gives " postfix".
    // The calculation library has no text provider and never asks.
    std::string AsString(bool IncludePostString) const;

  private:
    int32_t FPlausibilityCode;
    TPlausibilityType FPlausibilityType;
    std::string FPlausibilityPostfix;
};

// An owning list in insertion order with at most one message per code.
class TPlausibilityList {
  public:
    TPlausibilityList() = default;
    TPlausibilityList(const TPlausibilityList&) = delete;
    TPlausibilityList& operator=(const TPlausibilityList&) = delete;

    void Clear() { FItems.clear(); }
    int Count() const { return static_cast<int>(FItems.size()); }
    // Null outside 0..Count-1.
    TPlausibility* Items(int index) const;

    // Appends a new message and returns it; when the code is already present nothing changes
    // and the result is null, so checks run twice without clearing keep their first findings.
    TPlausibility* NewPlausibility(int32_t plausibilityCode, TPlausibilityType plausibilityType,
                                   const std::string& plausibilityPostfix);
    bool IsPlausibility(int32_t plausibilityCode) const;
    // The first message of the highest severity; null for an empty list. Check order therefore
    // decides which of several equal findings is shown.
    TPlausibility* GetHardestPlausibility() const;

  private:
    std::vector<std::unique_ptr<TPlausibility>> FItems;
};

// ---------------------------------------------------------------------------------------------
// Postfix texts of the checks: the measured and the admissible length, locale-independent.

enum class TPostfixRelation { Less, Greater };

// "%.0f mm < %.0f mm" in pmEurope and pmUSA_metric, "%.<inchDecimals>f in < ..." in
// pmUSA_imperial ('>' for Greater). The checks use 3 inch decimals except the minimum channel
// length (2). A whole number printed with "%d" (the European minimum channel length) gives the
// same text as its "%.0f" form.
std::string PlausibilityPostfix(double measured, TPostfixRelation relation, double admissible,
                                TProductMode mode, int inchDecimals = 3);
