#pragma once
// Text ids that more than one source file shows. Ids used in one file only stay numbers there,
// next to the wording they stand for; an id shared between files gets its name here, so that a
// change of the wording's id cannot miss one of its users.

// Program and project.
inline constexpr int kTextProgramTitle = 1163;  // "... Anchor channels ..." (caption, splash)
inline constexpr int kTextNewProject = 1074;
inline constexpr int kTextAddPosition = 1400;
inline constexpr int kTextPosition = 300004;
inline constexpr int kTextPositionNameExists = 300005;
inline constexpr int kTextOK = 300002;
inline constexpr int kTextCancel = 300003;

// Channel, bolt and results.
inline constexpr int kTextAnchorChannel = 1092;
inline constexpr int kTextBolt = 1209;
inline constexpr int kTextType = 1107;
inline constexpr int kTextAnchor = 1217;
inline constexpr int kTextLoadPoint = 1219;

// Verifications that the results overview and the reports both name.
inline constexpr int kTextConnectionShear = 1668;           // "Shear - Connection between anchor and channel"
inline constexpr int kTextBearingPressureGroup = 29001920;  // "Bearing pressure under the bracket"
inline constexpr int kTextBearingPressureCheck =
    29001922;                                // "Compression - Bearing pressure of the concrete"
inline constexpr int kTextAllow = 29001923;  // "allow" (the admissible fatigue range)
// The catalogue holds no resistance along the channel for the channel and bolt (a zero design resistance).
inline constexpr int kTextNoResistanceAlongChannel = 29001927;

// Loads.
inline constexpr int kTextDeleteLoad = 1086;
inline constexpr int kTextAddLoad = 1143;
inline constexpr int kTextLoadPositioning = 1475;
// Shown at the fire inputs when the position holds a fire resistance duration that cannot be
// edited here (fire feature off, or a US design method).
inline constexpr int kTextStoredFireReadOnly = 29000650;

// Reinforcement.
inline constexpr int kTextBondCondition = 1115;
inline constexpr int kTextBondGood = 1117;
inline constexpr int kTextBondModerate = 1118;
inline constexpr int kTextNumberPerAnchor = 1119;
inline constexpr int kTextEdgeReinforcement = 1423;
inline constexpr int kTextRearSuspendedReinforcement = 1424;

// Numeric input refused or limited.
inline constexpr int kTextEnterANumber = 29000301;
inline constexpr int kTextLimitedToMin = 29001100;
inline constexpr int kTextLimitedToMax = 29001101;
inline constexpr int kTextNotFinite = 29001102;
// A design load outside its cell's range is refused: "The smallest (largest) design load is %s".
inline constexpr int kTextSmallestDesignLoad = 29001104;
inline constexpr int kTextLargestDesignLoad = 29001105;

// An edge of the member switched off or on by a click in the drawing (%s: the edge's name).
inline constexpr int kTextEdgeClickedOff = 29001106;
inline constexpr int kTextEdgeClickedOn = 29001107;

// Modules refused for want of the checksum file beside them.
inline constexpr int kTextChannelLibraryUnchecked = 29003300;  // names libProfilon.so.sha256

// The list of the files opened last was refused for its size (%s: the list's file).
inline constexpr int kTextRecentFilesTooLarge = 29004000;
