#pragma once
// The symbols of a load's values, one per quantity wherever it is shown: the load grid heads its
// columns with them, the drawing labels the loads with them and the papers print them. Europe
// gives design values and permanent and variable parts (Nd, Ng, Nq); the US methods factored
// loads and dead and live loads (Nua, ND, NL).

#include <cstdint>

enum class TLoadComponent : uint8_t { N, Vy, Vx };  // tension, shear across and along the channel
enum class TLoadPart : uint8_t { Design, Permanent, Variable };

constexpr const char* LoadSymbol(TLoadComponent Component, TLoadPart Part, bool US) {
    constexpr const char* kEurope[3][3] = {{"Nd", "Ng", "Nq"}, {"Vyd", "Vyg", "Vyq"}, {"Vxd", "Vxg", "Vxq"}};
    constexpr const char* kUS[3][3] = {{"Nua", "ND", "NL"}, {"Vyua", "VyD", "VyL"}, {"Vxua", "VxD", "VxL"}};
    const int c = static_cast<int>(Component), p = static_cast<int>(Part);
    return US ? kUS[c][p] : kEurope[c][p];
}
