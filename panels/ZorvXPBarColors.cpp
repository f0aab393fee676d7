#include "ZorvXPBarColors.h"

// The explorer-bar theme colours that replace four defaults on Windows have no counterpart here; the
// stored defaults stay.
TZorvXPBarColors::TZorvXPBarColors() = default;

void TZorvXPBarColors::Assign(const TZorvXPBarColors& source) {
    SetCheckedColor(source.CheckedColor());
    SetFocusedColor(source.FocusedColor());
    SetCheckedFrameColor(source.CheckedFrameColor());
    SetFocusedFrameColor(source.FocusedFrameColor());
    SetBodyColor(source.BodyColor());
    SetGradientTo(source.GradientTo());
    SetGradientFrom(source.GradientFrom());
    SetSeparatorColor(source.SeparatorColor());
}
