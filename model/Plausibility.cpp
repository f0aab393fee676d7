/*
 * Maps a finding code to its text id and severity, keeps the findings of one candidate without
 * duplicates, and formats the lengths shown behind them. A single table indexed by code serves
 * both lookups through one range-checked finder. A message stores just its code, severity and
 * postfix; AsString fetches the text when asked, so it follows the language in use at that moment.
 * The list takes the severity its caller passes and does not compare it with the table.
 */
#include "Plausibility.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "TextProvider.h"

namespace {

// Both limits shape the table: the first is the offset of its index, the two together give its row
// count. A new code at the end needs a higher kLastCode and a new row.
constexpr int32_t kFirstCode = 501;
constexpr int32_t kLastCode = 569;

// Text id and severity per code, from 501 on. The severity is the one the checks raise; a few
// codes have a text but no check raises them: the table is indexed by code, so they keep a row.
struct TCodeEntry {
    // 0 means that the code has no text. PlausibilityTextID gives the same 0 outside the range, so
    // AsString needs one test for both cases.
    int32_t TextID;
    TPlausibilityType RaisedAs;
};

// A row's position is its key and the numbers behind the rows are comments only. A row inserted in
// the middle would shift the text and severity of each code after it.
constexpr TCodeEntry kCodes[] = {
    {0, ptNone},                  // 501
    {1178, ptNone},               // 502 edge reinforcement spacing too small
    {1177, ptLokalError},         // 503
    {1175, ptLokalError},         // 504
    {1174, ptLokalError},         // 505
    {1176, ptLokalError},         // 506
    {1179, ptLokalError},         // 507
    {1180, ptLokalError},         // 508
    {1181, ptLokalError},         // 509
    {1182, ptLokalError},         // 510
    {1183, ptLokalError},         // 511
    {1184, ptLokalError},         // 512
    {0, ptNone},                  // 513
    {0, ptNone},                  // 514
    {0, ptNone},                  // 515
    {0, ptNone},                  // 516
    {0, ptNone},                  // 517
    {1189, ptLokalError},         // 518
    {1238, ptLokalError},         // 519
    {1247, ptLokalError},         // 520
    {0, ptNone},                  // 521
    {0, ptNone},                  // 522
    {0, ptNone},                  // 523
    {1291, ptNone},               // 524
    {1292, ptNone},               // 525
    {1293, ptNone},               // 526
    {1294, ptNone},               // 527
    {1369, ptLokalError},         // 528
    {1402, ptNone},               // 529
    {1420, ptNone},               // 530
    {1421, ptLokalHinweis},       // 531
    {1425, ptGlobalError},        // 532
    {0, ptNone},                  // 533
    {0, ptNone},                  // 534
    {1438, ptGlobalError},        // 535
    {1591, ptLokalError},         // 536
    {1592, ptLokalError},         // 537 (US modes: ptGlobalError)
    {1593, ptGlobalError},        // 538
    {1594, ptLokalError},         // 539
    {1595, ptLokalError},         // 540
    {1596, ptLokalError},         // 541
    {1597, ptLokalError},         // 542
    {1598, ptLokalError},         // 543
    {1599, ptLokalError},         // 544
    {1600, ptLokalError},         // 545
    {1601, ptLokalError},         // 546
    {1602, ptGlobalError},        // 547
    {1603, ptLokalError},         // 548
    {1630, ptLokalError},         // 549
    {1631, ptLokalError},         // 550
    {1632, ptLokalError},         // 551
    {1644, ptLokalError},         // 552
    {1744, ptGlobalError},        // 553
    {1745, ptGlobalError},        // 554
    {1746, ptGlobalError},        // 555
    {1763, ptGlobalHinweis},      // 556
    {1764, ptLokalError},         // 557
    {20000004, ptGlobalHinweis},  // 558
    {20000005, ptLokalError},     // 559
    {20000021, ptGlobalError},    // 560
    {20000022, ptGlobalError},    // 561
    {20000024, ptGlobalError},    // 562
    {29000100, ptLokalError},     // 563 channel not in the catalogue
    {29000101, ptLokalError},     // 564 fewer than two anchors
    {29000102, ptGlobalError},    // 565 lightweight density outside the covered range
    {29000103, ptLokalError},     // 566 anchorage length of the tension stirrups undeterminable
    {29000104, ptLokalError},     // 567 the result's bolt is not qualified for seismic loads
    {29001103, ptGlobalError},    // 568 every load of a directly loaded channel is zero
    {29001108, ptGlobalError},    // 569 a design load beyond the largest the calculation takes
};
// 569 - 501 + 1 = 69 rows. This stops the build on a missing or surplus row, but two swapped rows
// still pass.
static_assert(std::size(kCodes) == kLastCode - kFirstCode + 1);

// The pointer refers to the constant table and stays valid for the whole run. Code 537 gives row
// 36; codes outside the range give null, which both callers turn into their neutral value.
const TCodeEntry* FindCode(int32_t code) {
    if (code < kFirstCode || code > kLastCode) return nullptr;
    return &kCodes[code - kFirstCode];
}

// printf("%.*f") without the locale: to_chars is exact and rounds halves to even like the C
// library, and always writes '.'.
std::string FormatFixed(double value, int decimals) {
    // The largest double has 309 digits before the point; with a sign, the point and the 17
    // decimals the caller allows, that makes 328 characters, so 512 are enough.
    char buf[512];
    const auto r = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed, decimals);
    if (r.ec != std::errc()) return std::string();
    // to_chars writes no terminating zero, so the length has to come from its end pointer.
    return std::string(buf, r.ptr);
}

}  // namespace

// Names the two error severities instead of testing against a threshold, so it does not depend on
// the order of the enumerators.
bool IsPlausibilityError(TPlausibilityType type) { return type == ptLokalError || type == ptGlobalError; }

int32_t PlausibilityTextID(int32_t code) {
    const TCodeEntry* e = FindCode(code);
    return e ? e->TextID : 0;
}

TPlausibilityType PlausibilityRaisedAs(int32_t code, TProductMode mode) {
    // Has to come before the table lookup, because row 537 holds the European severity.
    if (code == 537 && (mode == pmUSA_imperial || mode == pmUSA_metric)) return ptGlobalError;
    const TCodeEntry* e = FindCode(code);
    return e ? e->RaisedAs : ptNone;
}

// ---------------------------------------------------------------------------------------------
// TPlausibility

TPlausibility::TPlausibility(int32_t plausibilityCode, TPlausibilityType plausibilityType,
                             std::string plausibilityPostfix)
    : FPlausibilityCode(plausibilityCode),
      FPlausibilityType(plausibilityType),
      FPlausibilityPostfix(std::move(plausibilityPostfix)) {}

std::string TPlausibility::AsString(bool IncludePostString) const {
    const int32_t id = PlausibilityTextID(FPlausibilityCode);
    std::string text = id != 0 ? GetRes(id) : std::string();
    if (IncludePostString && !FPlausibilityPostfix.empty()) {
        text += ' ';
        text += FPlausibilityPostfix;
    }
    return text;
}

// ---------------------------------------------------------------------------------------------
// TPlausibilityList

TPlausibility* TPlausibilityList::Items(int index) const {
    // The test comes before the cast: a negative index would otherwise become a huge size_t.
    if (index < 0 || index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(index)].get();
}

// The list owns the message. The returned pointer survives later additions, since the vector moves
// only the unique_ptrs, and ends with Clear or with the list.
TPlausibility* TPlausibilityList::NewPlausibility(int32_t plausibilityCode,
                                                  TPlausibilityType plausibilityType,
                                                  const std::string& plausibilityPostfix) {
    // Only the code counts here: a second finding with the same code is dropped even if its
    // severity or postfix differs.
    if (IsPlausibility(plausibilityCode)) return nullptr;
    FItems.push_back(
        std::make_unique<TPlausibility>(plausibilityCode, plausibilityType, plausibilityPostfix));
    return FItems.back().get();
}

bool TPlausibilityList::IsPlausibility(int32_t plausibilityCode) const {
    for (const auto& p : FItems)
        if (p->PlausibilityCode() == plausibilityCode) return true;
    return false;
}

TPlausibility* TPlausibilityList::GetHardestPlausibility() const {
    TPlausibility* hardest = nullptr;
    // The strict comparison keeps the earlier of two equal findings. It ranks by the enumerator
    // values of TPlausibilityType, so reordering them would change the result.
    for (const auto& p : FItems)
        if (!hardest || p->PlausibilityType() > hardest->PlausibilityType()) hardest = p.get();
    return hardest;
}

// ---------------------------------------------------------------------------------------------
// Postfix texts

std::string PlausibilityPostfix(double measured, TPostfixRelation relation, double admissible,
                                TProductMode mode, int inchDecimals) {
    // Only the imperial mode writes inches. Nothing is converted: both values must already be in
    // the unit that is printed, and the sign follows the caller's relation, not the numbers.
    const bool inch = mode == pmUSA_imperial;
    // The upper limit of 17 keeps the text within the buffer of FormatFixed. Millimetres have no
    // decimals, whatever inchDecimals says.
    const int decimals = inch ? std::clamp(inchDecimals, 0, 17) : 0;
    const char* unit = inch ? " in" : " mm";
    const char* op = relation == TPostfixRelation::Less ? " < " : " > ";
    // 80 and 100 with Less give "80 mm < 100 mm" in Europe; 3.15 and 4 give "3.150 in < 4.000 in"
    // in the imperial mode with three decimals.
    return FormatFixed(measured, decimals) + unit + op + FormatFixed(admissible, decimals) + unit;
}
