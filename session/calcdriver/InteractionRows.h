#pragma once
// The interaction rows of an anchor or a load point, from its interaction record: whether a row
// shows, its text (in the formula markup, with the reports' symbols and exponents) and its
// utilisation. The β values are in per cent, α is the exponent.

#include <optional>
#include <string>

#include "PraxorTypeDefs.h"

class TResultRow;

struct TInteractionRow {
    std::string text;
    double utilisation = 0;
};

// Tension and shear parts of one steel check, with the record's exponent, value and format.
struct TSteelInteraction {
    double betaN, betaVx, betaVy, alpha, value;
    TNachweisFormat format;
};

// Anchor steel (and US anchor-channel steel): only when more than one part acts, and only the
// formats without interaction and 44. Load point and bolt: when any part acts, same formats.
std::optional<TInteractionRow> AnchorSteelInteraction(const TSteelInteraction& parts);
std::optional<TInteractionRow> LoadPointInteraction(const TSteelInteraction& parts);
// Anchor concrete: only when tension and shear both act; formats without interaction, 45 and 46.
// The row's utilisation is the record's value in every format.
std::optional<TInteractionRow> AnchorConcreteInteraction(double betaN, double betaV, double alpha, double value,
                                                         TNachweisFormat format);

// The parts of a European record.
TSteelInteraction AnchorSteelParts(const TInteraktionResultEU& r);
TSteelInteraction LoadRailParts(const TInteraktionResultEU& r);
TSteelInteraction LoadScrewParts(const TInteraktionResultEU& r);

// Adds the interaction row under parent when it shows.
void AddInteraction(TResultRow& parent, int textId, TNachweistyp kind,
                    const std::optional<TInteractionRow>& row, double channelMax, int limit);
