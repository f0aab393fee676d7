#pragma once
// Texts the bracket panels add to the language modules.

// Shown at the fire inputs when the position holds a fire resistance duration that cannot be
// edited here (fire feature off, or a US design method).
inline constexpr int kTextStoredFireReadOnly = 29000750;
