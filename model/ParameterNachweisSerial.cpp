/*
 * Pairs a verification result with the property table that fits its class, so that a writer can go
 * through its values by name. NachweisSerialObject asks the object for its kind, and
 * NachweisTableOf picks the table for that kind. A table is put together on first use:
 * NachweisTable supplies the shared rows, the class's value list appends its own, and InIdOrder
 * sorts those. After that the static tables are shared by all objects of a kind.
 */
#include <algorithm>
#include <initializer_list>
#include <numeric>
#include <vector>

#include "ParameterNachweis.h"
#include "ParameterNachweisEU.h"
#include "ParameterNachweisUS.h"

// Property tables of the verification classes for the object-to-XML writer: Eta and
// NachweisGefuehrt, then the class's named values in id order.

namespace {

// Returns the builder unfinished so that the generated rows can be chained onto it. The shared
// rows must come first, because InIdOrder treats the tail of the table as the class's own values.
template <class N>
TSerialClassBuilder<N> NachweisTable(const std::string& className) {
    TSerialClassBuilder<N> builder(className);
    builder.Float("Eta", &TNachweis::Eta, &TNachweis::SetEta)
        .Boolean("NachweisGefuehrt", &TNachweis::NachweisGefuehrt, &TNachweis::SetNachweisGefuehrt);
    return builder;
}

// The value lists are in the calculation's storing order; the table lists the values (after Eta
// and NachweisGefuehrt) by id.
TSerialClassInfo InIdOrder(TSerialClassInfo info, std::initializer_list<int> ids) {
    // Requires one id per trailing property, in the same sequence; more ids than properties would
    // wrap this unsigned subtraction.
    const size_t first = info.Properties.size() - ids.size();
    std::vector<size_t> order(ids.size());
    std::iota(order.begin(), order.end(), size_t{0});
    const int* id = ids.begin();
    // Sorts positions, not properties. For ZugAnkerEU the ids 100, 103, 102, 101 give the order 0,
    // 3, 2, 1, so the rows become NEda, NRds_a, GammaMs, Nrks_a behind the two shared ones.
    std::stable_sort(order.begin(), order.end(), [id](size_t a, size_t b) { return id[a] < id[b]; });
    std::vector<TSerialProperty> sorted;
    sorted.reserve(ids.size());
    // Collected in a separate vector, since writing straight into the tail would overwrite
    // properties not yet moved.
    for (size_t i : order) sorted.push_back(std::move(info.Properties[first + i]));
    std::move(sorted.begin(), sorted.end(), info.Properties.begin() + static_cast<std::ptrdiff_t>(first));
    return info;
}

// The kind must match the object's real class, because the rows hold that class's member pointers.
const TSerialClassInfo& NachweisTableOf(TNachweisKind kind) {
    static const TSerialClassInfo base = NachweisTable<TNachweis>("TNachweis").Build();
    // One table per class, its rows generated from the class's value list (ANKORADE_<class>_VALUES).
#define ANKORADE_NACHWEIS_ROW(Name, Id) .Float(#Name, &C::Name, &C::Set##Name)
// The default value plays no part in the table. Reserved values use the plain row too, so they are
// listed like the others.
#define ANKORADE_NACHWEIS_ROW_DEFAULT(Name, Id, Default) ANKORADE_NACHWEIS_ROW(Name, Id)
// Rows and ids expand from the same value list, which keeps their number and sequence equal for
// InIdOrder.
#define ANKORADE_NACHWEIS_ID(Name, Id) Id,
#define ANKORADE_NACHWEIS_ID_DEFAULT(Name, Id, Default) Id,
// The braces give each case its own C and table, and the row macro relies on that C.
#define ANKORADE_NACHWEIS_TABLE(Class)                                                                 \
    case nk##Class: {                                                                                  \
        using C = T##Class;                                                                            \
        static const TSerialClassInfo table =                                                          \
            InIdOrder(NachweisTable<C>("T" #Class) ANKORADE_##Class##_VALUES(                          \
                          ANKORADE_NACHWEIS_ROW, ANKORADE_NACHWEIS_ROW_DEFAULT, ANKORADE_NACHWEIS_ROW) \
                          .Build(),                                                                    \
                      {ANKORADE_##Class##_VALUES(ANKORADE_NACHWEIS_ID, ANKORADE_NACHWEIS_ID_DEFAULT,   \
                                                 ANKORADE_NACHWEIS_ID)});                              \
        return table;                                                                                  \
    }
    switch (kind) {
        ANKORADE_NACHWEIS_TABLE(ZugAnkerEU)
        ANKORADE_NACHWEIS_TABLE(ZugAnkerSchieneEU)
        ANKORADE_NACHWEIS_TABLE(ZugProfilschenkelEU)
        ANKORADE_NACHWEIS_TABLE(ZugSchraubeEU)
        ANKORADE_NACHWEIS_TABLE(ZugBiegungSchieneEU)
        ANKORADE_NACHWEIS_TABLE(ZugHerausziehenEU)
        ANKORADE_NACHWEIS_TABLE(ZugBetonausbruchEU)
        ANKORADE_NACHWEIS_TABLE(ZugZulageBewehrungEU)
        ANKORADE_NACHWEIS_TABLE(ZugVerbundversagenEU)
        ANKORADE_NACHWEIS_TABLE(QuerSchraubeEU)
        ANKORADE_NACHWEIS_TABLE(QuerAnkerSchieneEU)
        ANKORADE_NACHWEIS_TABLE(QuerAufbiegungSchieneEU)
        ANKORADE_NACHWEIS_TABLE(QuerMitHebelarmEU)
        ANKORADE_NACHWEIS_TABLE(QuerPryOutEU)
        ANKORADE_NACHWEIS_TABLE(QuerBetonkantenbruchEU)
        ANKORADE_NACHWEIS_TABLE(QuerZulageBewehrungEU)
        ANKORADE_NACHWEIS_TABLE(QuerVerbundversagenEU)
        ANKORADE_NACHWEIS_TABLE(QuerTolvarEU)
        ANKORADE_NACHWEIS_TABLE(BetondruckSpannungEU)
        ANKORADE_NACHWEIS_TABLE(DynamicEU)
        ANKORADE_NACHWEIS_TABLE(ZugAnkerUS)
        ANKORADE_NACHWEIS_TABLE(ZugAnkerSchieneUS)
        ANKORADE_NACHWEIS_TABLE(ZugProfilschenkelUS)
        ANKORADE_NACHWEIS_TABLE(ZugSchraubeUS)
        ANKORADE_NACHWEIS_TABLE(ZugBiegungSchieneUS)
        ANKORADE_NACHWEIS_TABLE(ZugHerausziehenUS)
        ANKORADE_NACHWEIS_TABLE(ZugBetonausbruchUS)
        ANKORADE_NACHWEIS_TABLE(ZugZulageBewehrungUS)
        ANKORADE_NACHWEIS_TABLE(ZugVerbundversagenUS)
        ANKORADE_NACHWEIS_TABLE(QuerAnkerUS)
        ANKORADE_NACHWEIS_TABLE(QuerAnkerSchieneUS)
        ANKORADE_NACHWEIS_TABLE(QuerSchraubeUS)
        ANKORADE_NACHWEIS_TABLE(QuerAufbiegungSchieneUS)
        ANKORADE_NACHWEIS_TABLE(QuerMitHebelarmUS)
        ANKORADE_NACHWEIS_TABLE(QuerPryOutUS)
        ANKORADE_NACHWEIS_TABLE(QuerBetonkantenbruchUS)
        ANKORADE_NACHWEIS_TABLE(QuerZulageBewehrungLoadUS)
        ANKORADE_NACHWEIS_TABLE(QuerTolvarUS)
        ANKORADE_NACHWEIS_TABLE(BetondruckSpannungUS)
        ANKORADE_NACHWEIS_TABLE(DynamicUS)
        case nkNachweis:
        // A kind without a line above ends up here and exposes only Eta and NachweisGefuehrt, so a
        // new class needs its own entry.
        default:
            return base;
    }
#undef ANKORADE_NACHWEIS_TABLE
#undef ANKORADE_NACHWEIS_ID_DEFAULT
#undef ANKORADE_NACHWEIS_ID
#undef ANKORADE_NACHWEIS_ROW_DEFAULT
#undef ANKORADE_NACHWEIS_ROW
}

}  // namespace

// The result is built from addresses: the table lives as long as the program, but the caller must
// keep nachweis alive while the result is in use.
TSerialObject NachweisSerialObject(TNachweis& nachweis) {
    return {&NachweisTableOf(nachweis.Kind()), &nachweis};
}
