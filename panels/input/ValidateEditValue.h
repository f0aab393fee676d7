#pragma once
// Whether an edit's value differs from the model's as the edit would show it, so that leaving an
// edit without a change does not count as an edit.

class TJvValidateEdit;

bool ShownValueDiffers(const TJvValidateEdit* edit, double modelValue);
