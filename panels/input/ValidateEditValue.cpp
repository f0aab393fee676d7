/*
 * Compares an edit's value with the model's after rounding the latter to the decimals the edit
 * shows.
 */
#include "ValidateEditValue.h"

#include <algorithm>
#include <cmath>

#include "CustomEditoren.h"
#include "EditControls.h"

bool ShownValueDiffers(const TJvValidateEdit* edit, double modelValue) {
    const int decimals =
        edit->DisplayFormat() == TJvValidateEditDisplayFormat::dfInteger ? 0 : edit->DecimalPlaces();
    const double shown = TCustomEditoren::RoundFloat(modelValue, decimals);
    // The tolerance is 1e-9 up to 1 and relative above it: 5e-6 at 5000.
    return std::fabs(edit->Value() - shown) > 1e-9 * std::max(1.0, std::fabs(shown));
}
