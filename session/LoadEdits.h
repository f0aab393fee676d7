#pragma once
// The values the load panels' numeric edits show: the partial factors, distance, count and
// tolerance of the loads and the bracket's dimensions and forces. Each is one field: its change
// item, how it is read and written, and its entry format (whole or decimals, bounds, unit) in
// metric and imperial units. The panels map an edit's tag onto a field; an edit reaches the session
// as LoadFieldEdit.

#include "SessionEdit.h"

enum class TLoadFieldUnit { None, Length, Force, Moment };

struct TLoadFieldFormat {
    bool integer = false;
    int decimals = 0;
    double min = 0;
    double max = 0;
    TLoadFieldUnit unit = TLoadFieldUnit::None;
};

// The distance a load arrangement without one of its own shows: 100 mm or 4 in.
double FixedLoadDistance(TProductMode mode);
// The field's entry format in the position's unit system; a bracket's start may reach out over the
// channel's start by the bracket's width and run to the channel's end. False for an item of no
// field.
bool LoadFieldFormat(int item, const TPosition& position, TLoadFieldFormat& format);
// The value an edit of the item shows (the fixed distance of 100 mm or 4 in for loads without a
// distance of their own); false for an item of no field.
bool ReadLoadField(const TPosition& position, int item, double& value);
// Writes the value; false (nothing written) for an item of no field, or a distance where the load
// arrangement has none.
bool WriteLoadField(TPosition& position, int item, double value);
// The edit of one field.
TSessionEdit LoadFieldEdit(int item, double value);
