#pragma once
// The outcome of one verification in plain data. Workers compute whole load positions in these
// records and never touch the position's object tree; only the governing load position is
// written into the tree afterwards (LoadPositionWriter.h), through the verification classes of
// the model.

// Utilisation and performed flag of a check, and whether the check ran at all (a check that did
// not run leaves its stored object untouched).
struct TCheckOutcome {
    double Eta = 0.0;
    bool Gefuehrt = false;
    bool Written = false;
};

// A check without named values of its own (or whose values a later part of the chain fills).
struct TNoValues {};

// A check's outcome together with the named values it writes into its verification object.
template <typename TValues>
struct TCheck : TCheckOutcome {
    TValues v{};
};
