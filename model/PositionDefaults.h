#pragma once
// The inputs a position starts from, by design method and in that method's units: one table, which
// a new position (TPosition::InitPosition) and a position the session starts again from its
// defaults (SetInputDefaults) both write from, so that a default is one entry in one file.

#include <cstdint>
#include <string>

#include "CommonTypeDefs.h"

class TGeometry;
class TPosition;
class TReinforcementShear;
class TReinforcementTension;
struct TPraxorRegistry;

// Catalogue GUIDs of the channel a position uses while no single channel is chosen, by material;
// a new position starts with the hot-dip galvanised one.
inline constexpr const char* kDefaultChannelGUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
inline constexpr const char* kDefaultStainlessChannelGUID = "{61480EE2-0DC1-465F-A4C1-85D10CFD156A}";
std::string DefaultChannelGuid(TRailMaterial material);

// The option that holds a design method's yield strength of the reinforcement, which a new
// position takes and the settings dialog edits.
int32_t& YieldStrengthOf(TPraxorRegistry& options, TProductMode mode);
int32_t YieldStrengthOf(const TPraxorRegistry& options, TProductMode mode);

// The inputs of a new position that depend on its design method: member, concrete, the three
// reinforcements but their yield strength, loads and channel length.
void SetModeDefaults(TPosition& position, TProductMode mode);
// No supplementary stirrups; the diameter offered first (8 mm, bar size #3 in the US modes).
void SetTensionReinforcementDefaults(TReinforcementTension& tension, TProductMode mode);
// No edge reinforcement; should it be chosen, hooks with an edge bar and stirrups.
void SetShearReinforcementDefaults(TReinforcementShear& shear, TProductMode mode);
// A channel in a beam (a downstand or side rib): both edges across the channel at the beam's
// distance and the beam's depth; the other inputs stay.
void SetBeamDefaults(TGeometry& geometry, TProductMode mode);
// A channel loaded directly on a member: no edges, the member's thickness, no stand-off, design
// loads with the partial factors of the design code, no seismic design; fire only in Europe,
// where it is verified.
void SetMemberDefaults(TPosition& position);
