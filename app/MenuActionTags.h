#pragma once
// The tags of the main window's menu and tool-bar actions: which entry of a choice an action is.
// A vocabulary of its own beside the change items: the numbers happen to lie in the change items'
// range (the Dutch and Spanish entries share 1021 and 1022 with the load introduction items), but
// an action tag is never reported as a change. The exception is the design method: its actions
// carry the change items themselves, because the action's tag is the change it reports.

#include "ChangeItems.h"

enum TMenuActionTag : int {
    atNone = 0,

    // Languages of the interface, in the language module's numbering.
    atLingvoDEU = 1011,
    atLanguageENG = 1012,
    atLingvoFRA = 1013,
    atLingvoITA = 1014,
    atLingvoCZE = 1015,
    atLingvoPOL = 1016,
    atLingvoCHN = 1017,
    atLingvoUSA = 1019,
    atLingvoDNK = 1020,
    atLingvoNLD = 1021,
    atLingvoESP = 1022,

    // Load introduction: the four channel positions in this order.
    atSchieneDirekt = 1023,
    atBracketL = 1024,
    atBracketPi = 1025,
    atBracketGeneral = 1026,

    // Printouts.
    atKurzausdruck = 1031,
    atLangausdruck = 1032,
    atAusschreibung = 1033,
    atStueckliste = 1034,

    // Design method: the change items (see above).
    atDesignMethodEurope = ciDesignMethodEurope,
    atDesignMethodUSImperial = ciDesignMethodUSImperial,
    atDesignMethodUSMetric = ciDesignMethodUSMetric,
};
