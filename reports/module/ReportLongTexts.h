#pragma once
// Language texts that the long verification printouts of both methods print, and those that the
// sections share about a verification left incomplete for want of a bolt.

namespace sections {

inline constexpr int kTextSteelFailure = 1330;
inline constexpr int kTextConcreteFailure = 1331;
inline constexpr int kTextDynamicLoads = 1386;
inline constexpr int kTextLongitudinalMethod = 1758;
// "Load %d", "Anchor %d": a load point's or an anchor's label.
inline constexpr int kTextLoadCaption = 1332;
inline constexpr int kTextAnchorCaption = 1333;

// A check the bolt carries, left undone: "Not verified: no bolt chosen".
inline constexpr int kTextNoBoltChosen = 29003100;
// The overall result's status beside OK and Not OK.
inline constexpr int kTextIncomplete = 29003101;
// What the overall result and the summary say is not verified.
inline constexpr int kTextBoltNotVerified = 29003102;
// The summary's verdict when every check made passes.
inline constexpr int kTextVerificationIncomplete = 29003103;

}  // namespace sections
