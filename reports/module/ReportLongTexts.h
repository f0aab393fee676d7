#pragma once
// Language texts that the long verification printouts of both methods print.

namespace sections {

inline constexpr int kTextSteelFailure = 1330;
inline constexpr int kTextConcreteFailure = 1331;
inline constexpr int kTextDynamicLoads = 1386;
inline constexpr int kTextLongitudinalMethod = 1758;

}  // namespace sections
