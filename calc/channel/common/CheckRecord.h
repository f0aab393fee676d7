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

// A check's named values, one double per written value of its verification class's list
// (ANKORADE_<class>_VALUES in model/ParameterNachweisEU.h and ...US.h) in the list's order.
#define ANKORADE_RECORD_FIELD(Name, Id) double Name = 0;
#define ANKORADE_RECORD_FIELD_DEFAULT(Name, Id, Default) double Name = 0;
#define ANKORADE_RECORD_SKIP(Name, Id)
#define ANKORADE_CHECK_VALUES(Record, Class)                                            \
    struct Record {                                                                     \
        ANKORADE_##Class##_VALUES(ANKORADE_RECORD_FIELD, ANKORADE_RECORD_FIELD_DEFAULT, \
                                  ANKORADE_RECORD_SKIP)                                 \
    };
