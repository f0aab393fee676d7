#pragma once
// What the European and the US utilisation rules of plain records share: the largest utilisation
// among the checks that were carried out. The governing concrete case is GoverningConcreteCase
// (Interaction.h), the rule the stored tree follows too.

#include <algorithm>
#include <initializer_list>

#include "CheckRecord.h"
#include "Interaction.h"

inline double MaxPerformed(std::initializer_list<const TCheckOutcome*> checks) {
    double m = 0.0;
    for (const TCheckOutcome* c : checks)
        if (c->Gefuehrt) m = std::max(m, c->Eta);
    return m;
}
