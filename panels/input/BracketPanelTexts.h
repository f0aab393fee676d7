#pragma once
// Texts of the language modules that the bracket panels share with the direct-load panel.

// Shown at the fire inputs when the position holds a fire resistance duration that cannot be
// edited here (fire feature off, or a US design method).
inline constexpr int kTextStoredFireReadOnly = 29000650;
