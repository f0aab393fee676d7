/*
 * Turns an action and a resistance into the stored utilisation, picks governing values for the
 * stirrup method, and maps each verification kind to its class name and a factory. The kind
 * catalogue is a constant table indexed by the enumeration value, so name lookup and object
 * creation share one bounds-checked access. The computed stirrup values are worked out from the
 * stored ones on each call and are not written back. Child entries are found separately, by a
 * linear search through the table the caller passes in.
 */
#include "ParameterNachweis.h"

#include "ParameterNachweisEU.h"
#include "ParameterNachweisUS.h"

// ---------------------------------------------------------------------------------------------
// TNachweis

double TNachweis::Utilisation(double action, double resistance) {
    // Keeps the division away from a zero or near-zero divisor. Otherwise an action of 30 against
    // a resistance of 40 gives 75.
    if (ModelIsZero(resistance)) return 0.0;
    return action * 100.0 / resistance;
}

void TNachweis::SetUtilisation(double action, double resistance) {
    const double eta = Utilisation(action, resistance);
    SetEta(eta);
    // Both conditions are needed: a negative action over a negative resistance gives a positive
    // eta but does not count as carried out, and neither does a positive action whose resistance
    // counts as zero.
    SetNachweisGefuehrt(action > 0.0 && eta > 0.0);
}

// ---------------------------------------------------------------------------------------------
// Computed values of the stirrup method

double TQuerTolvarEU::VrkCAsFyk() const {
    const double a1 = VrkCAsFyk1();
    const double a2 = VrkCAsFyk2();
    return a1 < a2 ? a1 : a2;
}

// Bond and hook are added per arrangement before comparing, so the result always belongs to one
// arrangement. With bonds 10 and 14 and hooks 9 and 3 the sums are 19 and 17 and the result is 17,
// not 10 + 3.
double TQuerTolvarEU::VrkCBondHook() const {
    // Both sums in extended precision and only the chosen one rounded: in double precision two
    // sums that differ in their last bits can round to one value and pick the other arrangement.
    const long double s1 = static_cast<long double>(VrkCBond1()) + static_cast<long double>(VrkCHook1());
    const long double s2 = static_cast<long double>(VrkCBond2()) + static_cast<long double>(VrkCHook2());
    return static_cast<double>(s2 <= s1 ? s2 : s1);
}

double TQuerTolvarUS::VrkCAsFyk() const {
    const double a1 = VrkCAsFyk1();
    const double a2 = VrkCAsFyk2();
    return a1 < a2 ? a1 : a2;
}

// ---------------------------------------------------------------------------------------------
// Class catalogue

namespace {

// Returning the base pointer gives every instance the same signature, so all fit the one function
// pointer type of the table.
template <typename T>
std::unique_ptr<TNachweis> Make() {
    return std::make_unique<T>();
}

struct TKindEntry {
    std::string_view Name;
    std::unique_ptr<TNachweis> (*Create)();
};

// In the order of TNachweisKind.
constexpr TKindEntry kKinds[] = {
    {"TNachweis", Make<TNachweis>},
    {"TZugAnkerEU", Make<TZugAnkerEU>},
    {"TZugAnkerSchieneEU", Make<TZugAnkerSchieneEU>},
    {"TZugProfilschenkelEU", Make<TZugProfilschenkelEU>},
    {"TZugSchraubeEU", Make<TZugSchraubeEU>},
    {"TZugBiegungSchieneEU", Make<TZugBiegungSchieneEU>},
    {"TZugHerausziehenEU", Make<TZugHerausziehenEU>},
    {"TZugBetonausbruchEU", Make<TZugBetonausbruchEU>},
    {"TZugZulageBewehrungEU", Make<TZugZulageBewehrungEU>},
    {"TZugVerbundversagenEU", Make<TZugVerbundversagenEU>},
    {"TQuerSchraubeEU", Make<TQuerSchraubeEU>},
    {"TQuerAnkerSchieneEU", Make<TQuerAnkerSchieneEU>},
    {"TQuerAufbiegungSchieneEU", Make<TQuerAufbiegungSchieneEU>},
    {"TQuerMitHebelarmEU", Make<TQuerMitHebelarmEU>},
    {"TQuerPryOutEU", Make<TQuerPryOutEU>},
    {"TQuerBetonkantenbruchEU", Make<TQuerBetonkantenbruchEU>},
    {"TQuerZulageBewehrungEU", Make<TQuerZulageBewehrungEU>},
    {"TQuerVerbundversagenEU", Make<TQuerVerbundversagenEU>},
    {"TQuerTolvarEU", Make<TQuerTolvarEU>},
    {"TBetondruckSpannungEU", Make<TBetondruckSpannungEU>},
    {"TDynamicEU", Make<TDynamicEU>},
    {"TZugAnkerUS", Make<TZugAnkerUS>},
    {"TZugAnkerSchieneUS", Make<TZugAnkerSchieneUS>},
    {"TZugProfilschenkelUS", Make<TZugProfilschenkelUS>},
    {"TZugSchraubeUS", Make<TZugSchraubeUS>},
    {"TZugBiegungSchieneUS", Make<TZugBiegungSchieneUS>},
    {"TZugHerausziehenUS", Make<TZugHerausziehenUS>},
    {"TZugBetonausbruchUS", Make<TZugBetonausbruchUS>},
    {"TZugZulageBewehrungUS", Make<TZugZulageBewehrungUS>},
    {"TZugVerbundversagenUS", Make<TZugVerbundversagenUS>},
    {"TQuerAnkerUS", Make<TQuerAnkerUS>},
    {"TQuerAnkerSchieneUS", Make<TQuerAnkerSchieneUS>},
    {"TQuerSchraubeUS", Make<TQuerSchraubeUS>},
    {"TQuerAufbiegungSchieneUS", Make<TQuerAufbiegungSchieneUS>},
    {"TQuerMitHebelarmUS", Make<TQuerMitHebelarmUS>},
    {"TQuerPryOutUS", Make<TQuerPryOutUS>},
    {"TQuerBetonkantenbruchUS", Make<TQuerBetonkantenbruchUS>},
    {"TQuerZulageBewehrungLoadUS", Make<TQuerZulageBewehrungLoadUS>},
    {"TQuerTolvarUS", Make<TQuerTolvarUS>},
    {"TBetondruckSpannungUS", Make<TBetondruckSpannungUS>},
    {"TDynamicUS", Make<TDynamicUS>},
};
// Checks the number of rows only. Two swapped rows still compile and would give both kinds the
// wrong name and class.
static_assert(std::size(kKinds) == TEnumTraits<TNachweisKind>::Count);

const TKindEntry* FindKind(TNachweisKind kind) {
    // The enumeration's underlying type is unsigned, so the upper bound is the only check needed.
    const auto i = static_cast<size_t>(kind);
    return i < std::size(kKinds) ? &kKinds[i] : nullptr;
}

}  // namespace

std::string_view NachweisClassName(TNachweisKind kind) {
    const TKindEntry* e = FindKind(kind);
    // The view refers to a string literal in the table and stays valid for the whole run.
    return e ? e->Name : std::string_view();
}

std::unique_ptr<TNachweis> CreateNachweis(TNachweisKind kind) {
    const TKindEntry* e = FindKind(kind);
    return e ? e->Create() : nullptr;
}

// Matches the property name exactly, not the stored name: "QuerPryOut" is found, "QuerPryout" is
// not. The result points into the caller's table and must not outlive it.
const TNachweisChild* FindNachweisChild(std::span<const TNachweisChild> children, std::string_view property) {
    for (const TNachweisChild& c : children)
        if (c.Property == property) return &c;
    return nullptr;
}
