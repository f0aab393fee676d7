#pragma once
// Verification results. Every check of the European and the US rules leaves its outcome in a view
// on one item of a load's (or a load position's) child list: the utilisation Eta (id 1), whether
// the check was carried out (id 2) and the intermediate values the reports print, as Doubles
// under ids from 100 upward. The ids are per class: one id means different things in different
// classes, so two views of different classes on one item read each other's numbers. No accessor
// converts units; a value holds whatever units the calculation wrote it in (European units for
// the EU classes, the position's US unit system at calculation time for the US classes).
//
// The calculation library is the only writer. The program only reads; utilisation maxima,
// statuses and interaction records are derived again from these values on every read and are
// never stored.
//
// The subclasses per failure mode are in ParameterNachweisEU.h and ParameterNachweisUS.h; this
// header holds the base, the class catalogue and the child items under which the holders keep
// their verification objects.

#include <array>
#include <cstdint>
#include <memory>
#include <span>
#include <string_view>

#include "PraxorCustomParameter.h"
#include "SerialClassInfo.h"

// One named Double value of a verification class: a getter (absent, or another kind, reads as
// the default) and a setter (creates the property; writes nothing when the id holds another
// kind). Name and id are file format.
#define ANKORADE_NACHWEIS_VALUE(Name, Id)         \
    double Name() const { return GetDouble(Id); } \
    void Set##Name(double value) { SetDouble(Id, value); }
#define ANKORADE_NACHWEIS_VALUE_DEFAULT(Name, Id, Default) \
    double Name() const { return GetDouble(Id, Default); } \
    void Set##Name(double value) { SetDouble(Id, value); }

// Each verification class declares its values once, in ANKORADE_<class>_VALUES(V, VD, VR):
// V(Name, Id) a value, VD(Name, Id, Default) one that reads as Default when absent, VR(Name, Id)
// one the program reads but the calculation never writes. The list is in the order in which the
// calculation stores the values (the order of the properties in the file); the XML table sorts
// them by id. From the list come the accessors below, the XML table
// (ParameterNachweisSerial.cpp), and the calculation's plain record and its copy into the class
// (calc/channel/common/CheckRecord.h), so a new value is one line of its list.
#define ANKORADE_NACHWEIS_ACCESSORS(Class) \
    ANKORADE_##Class##_VALUES(ANKORADE_NACHWEIS_VALUE, ANKORADE_NACHWEIS_VALUE_DEFAULT, ANKORADE_NACHWEIS_VALUE)

// The class of a verification view; not stored, only for code that walks the views generically.
enum TNachweisKind : uint8_t {
    nkNachweis,  // the plain base: the European anchor steel checks in shear carry no named values
    // European method
    nkZugAnkerEU,
    nkZugAnkerSchieneEU,
    nkZugProfilschenkelEU,
    nkZugSchraubeEU,
    nkZugBiegungSchieneEU,
    nkZugHerausziehenEU,
    nkZugBetonausbruchEU,
    nkZugZulageBewehrungEU,
    nkZugVerbundversagenEU,
    nkQuerSchraubeEU,
    nkQuerAnkerSchieneEU,
    nkQuerAufbiegungSchieneEU,
    nkQuerMitHebelarmEU,
    nkQuerPryOutEU,
    nkQuerBetonkantenbruchEU,
    nkQuerZulageBewehrungEU,
    nkQuerVerbundversagenEU,
    nkQuerTolvarEU,
    nkBetondruckSpannungEU,
    nkDynamicEU,
    // US method
    nkZugAnkerUS,
    nkZugAnkerSchieneUS,
    nkZugProfilschenkelUS,
    nkZugSchraubeUS,
    nkZugBiegungSchieneUS,
    nkZugHerausziehenUS,
    nkZugBetonausbruchUS,
    nkZugZulageBewehrungUS,
    nkZugVerbundversagenUS,
    nkQuerAnkerUS,
    nkQuerAnkerSchieneUS,
    nkQuerSchraubeUS,
    nkQuerAufbiegungSchieneUS,
    nkQuerMitHebelarmUS,
    nkQuerPryOutUS,
    nkQuerBetonkantenbruchUS,
    nkQuerZulageBewehrungLoadUS,
    nkQuerTolvarUS,
    nkBetondruckSpannungUS,
    nkDynamicUS,
};
ANKORADE_ENUM_COUNT(TNachweisKind, 41);

class TNachweis : public TCustomParameter {
  public:
    TNachweis() = default;

    virtual TNachweisKind Kind() const { return nkNachweis; }

    // Utilisation in percent (100 = fully used); reports print Eta / 100 as the ratio.
    double Eta() const { return GetDouble(1); }
    void SetEta(double value) { SetDouble(1, value); }
    // False: the check does not apply or was not carried out; readers then skip it.
    bool NachweisGefuehrt() const { return GetBool(2); }
    void SetNachweisGefuehrt(bool value) { SetBool(2, value); }

    // The utilisation convention of every check: action * 100 / resistance, 0 when the
    // resistance counts as zero (magnitude at most 1e-12). A real action against a zero
    // resistance therefore also reads 0; telling that apart from "does not apply" is the
    // calculation's business, the stored form has no place for it.
    static double Utilisation(double action, double resistance);
    // Writes Eta by that convention and NachweisGefuehrt = (action > 0 and Eta > 0), the default
    // rule of the checks; a check with its own rule writes the two itself.
    void SetUtilisation(double action, double resistance);
};

// The class name of a kind ("TZugAnkerEU"); empty for a value outside the enumeration.
std::string_view NachweisClassName(TNachweisKind kind);
// A new unbound view of the kind's class; null for a value outside the enumeration.
std::unique_ptr<TNachweis> CreateNachweis(TNachweisKind kind);
// The view described by the property table of its own class (by Kind()).
TSerialObject NachweisSerialObject(TNachweis& nachweis);

// ---------------------------------------------------------------------------------------------
// Child items of the holders
//
// A holder (anchor load, design load, load position) keeps each verification object in an item
// of its own child list. The item is found by TypID, never by name; the name is written only
// when the holder creates the missing item, and is file format: several names differ from the
// properties through which the code reaches the objects (ZugZusatzbewehrung is stored as
// "ZugZulagebewehrung", the four concrete-edge objects share one name), keep them as they are.
// The tables list the children in the order in which the holder binds them, which is the order in
// which missing items are created.

struct TNachweisChild {
    std::string_view Property;    // the holder's property
    std::string_view StoredName;  // item name on creation
    int32_t TypID;
    TNachweisKind Kind;
};

namespace AnchorLoadEUChild {
inline constexpr TNachweisChild ZugAnker{"ZugAnker", "ZugAnker", 1, nkZugAnkerEU};
inline constexpr TNachweisChild ZugAnkerSchiene{"ZugAnkerSchiene", "ZugAnkerSchiene", 2, nkZugAnkerSchieneEU};
inline constexpr TNachweisChild ZugHerausziehen{"ZugHerausziehen", "ZugHerausziehen", 6, nkZugHerausziehenEU};
inline constexpr TNachweisChild ZugBetonausbruch{"ZugBetonausbruch", "ZugBetonausbruch", 7,
                                                 nkZugBetonausbruchEU};
inline constexpr TNachweisChild ZugZusatzbewehrung{"ZugZusatzbewehrung", "ZugZulagebewehrung", 8,
                                                   nkZugZulageBewehrungEU};
inline constexpr TNachweisChild ZugVerbundbewehrung{"ZugVerbundbewehrung", "ZugVerbundbewehrung", 9,
                                                    nkZugVerbundversagenEU};
inline constexpr TNachweisChild QuerXAnker{"QuerXAnker", "QuerXAnker", 25, nkNachweis};
inline constexpr TNachweisChild QuerYAnker{"QuerYAnker", "QuerYAnker", 34, nkNachweis};
inline constexpr TNachweisChild QuerXAnkerSchiene{"QuerXAnkerSchiene", "QuerXAnkerSchiene", 30,
                                                  nkQuerAnkerSchieneEU};
inline constexpr TNachweisChild QuerYAnkerSchiene{"QuerYAnkerSchiene", "QuerYAnkerSchiene", 11,
                                                  nkQuerAnkerSchieneEU};
inline constexpr TNachweisChild QuerPryOut{"QuerPryOut", "QuerPryout", 14, nkQuerPryOutEU};
inline constexpr TNachweisChild QuerBetonkantenbruch1_1{"QuerBetonkantenbruch1_1", "QuerBetonkantenbruch", 15,
                                                        nkQuerBetonkantenbruchEU};
inline constexpr TNachweisChild QuerBetonkantenbruch1_2{"QuerBetonkantenbruch1_2", "QuerBetonkantenbruch", 16,
                                                        nkQuerBetonkantenbruchEU};
inline constexpr TNachweisChild QuerBetonkantenbruch2_1{"QuerBetonkantenbruch2_1", "QuerBetonkantenbruch", 17,
                                                        nkQuerBetonkantenbruchEU};
inline constexpr TNachweisChild QuerBetonkantenbruch2_2{"QuerBetonkantenbruch2_2", "QuerBetonkantenbruch", 18,
                                                        nkQuerBetonkantenbruchEU};
inline constexpr TNachweisChild QuerZusatzbewehrung{"QuerZusatzbewehrung", "QuerZulagebewehrung", 19,
                                                    nkQuerZulageBewehrungEU};
inline constexpr TNachweisChild QuerVerbundversagen{"QuerVerbundversagen", "QuerVerbundbewehrung", 20,
                                                    nkQuerVerbundversagenEU};
inline constexpr TNachweisChild QuerTolvar_Veda{"QuerTolvar_Veda", "QuerTolvar_Anker", 22, nkQuerTolvarEU};
inline constexpr TNachweisChild QuerTolvar_Ved{"QuerTolvar_Ved", "QuerTolvar_Ersatzlast", 23, nkQuerTolvarEU};

inline constexpr std::array All{
    ZugAnker,
    ZugAnkerSchiene,
    ZugHerausziehen,
    ZugBetonausbruch,
    ZugZusatzbewehrung,
    ZugVerbundbewehrung,
    QuerXAnker,
    QuerYAnker,
    QuerXAnkerSchiene,
    QuerYAnkerSchiene,
    QuerPryOut,
    QuerBetonkantenbruch1_1,
    QuerBetonkantenbruch1_2,
    QuerBetonkantenbruch2_1,
    QuerBetonkantenbruch2_2,
    QuerZusatzbewehrung,
    QuerVerbundversagen,
    QuerTolvar_Veda,
    QuerTolvar_Ved,
};
}  // namespace AnchorLoadEUChild

// The US anchor carries two alternative checks (1 and 2) for the anchor steel and for the
// anchor-to-channel connection in shear.
namespace AnchorLoadUSChild {
inline constexpr TNachweisChild ZugAnker{"ZugAnker", "ZugAnker", 1, nkZugAnkerUS};
inline constexpr TNachweisChild ZugAnkerSchiene{"ZugAnkerSchiene", "ZugAnkerSchiene", 2, nkZugAnkerSchieneUS};
inline constexpr TNachweisChild ZugHerausziehen{"ZugHerausziehen", "ZugHerausziehen", 6, nkZugHerausziehenUS};
inline constexpr TNachweisChild ZugBetonausbruch{"ZugBetonausbruch", "ZugBetonausbruch", 7,
                                                 nkZugBetonausbruchUS};
inline constexpr TNachweisChild ZugZusatzbewehrung{"ZugZusatzbewehrung", "ZugZulagebewehrung", 8,
                                                   nkZugZulageBewehrungUS};
// The European anchor stores TypID 9 as "ZugVerbundbewehrung", the US anchor as this.
inline constexpr TNachweisChild ZugVerbundbewehrung{"ZugVerbundbewehrung", "ZugVerbundversagen", 9,
                                                    nkZugVerbundversagenUS};
inline constexpr TNachweisChild QuerXAnker1{"QuerXAnker1", "QuerXAnker1", 33, nkQuerAnkerUS};
inline constexpr TNachweisChild QuerYAnker1{"QuerYAnker1", "QuerYAnker1", 34, nkQuerAnkerUS};
inline constexpr TNachweisChild QuerXAnker2{"QuerXAnker2", "QuerXAnker2", 35, nkQuerAnkerUS};
inline constexpr TNachweisChild QuerYAnker2{"QuerYAnker2", "QuerYAnker2", 36, nkQuerAnkerUS};
inline constexpr TNachweisChild QuerXAnkerSchiene1{"QuerXAnkerSchiene1", "QuerXAnkerSchiene1", 30,
                                                   nkQuerAnkerSchieneUS};
inline constexpr TNachweisChild QuerYAnkerSchiene1{"QuerYAnkerSchiene1", "QuerYAnkerSchiene1", 11,
                                                   nkQuerAnkerSchieneUS};
inline constexpr TNachweisChild QuerXAnkerSchiene2{"QuerXAnkerSchiene2", "QuerXAnkerSchiene2", 31,
                                                   nkQuerAnkerSchieneUS};
inline constexpr TNachweisChild QuerYAnkerSchiene2{"QuerYAnkerSchiene2", "QuerYAnkerSchiene2", 32,
                                                   nkQuerAnkerSchieneUS};
inline constexpr TNachweisChild QuerPryOut{"QuerPryOut", "QuerPryout", 14, nkQuerPryOutUS};
inline constexpr TNachweisChild QuerBetonkantenbruch1_1{"QuerBetonkantenbruch1_1", "QuerBetonkantenbruch", 15,
                                                        nkQuerBetonkantenbruchUS};
inline constexpr TNachweisChild QuerBetonkantenbruch1_2{"QuerBetonkantenbruch1_2", "QuerBetonkantenbruch", 16,
                                                        nkQuerBetonkantenbruchUS};
inline constexpr TNachweisChild QuerBetonkantenbruch2_1{"QuerBetonkantenbruch2_1", "QuerBetonkantenbruch", 17,
                                                        nkQuerBetonkantenbruchUS};
inline constexpr TNachweisChild QuerBetonkantenbruch2_2{"QuerBetonkantenbruch2_2", "QuerBetonkantenbruch", 18,
                                                        nkQuerBetonkantenbruchUS};
inline constexpr TNachweisChild QuerTolvar_Veda{"QuerTolvar_Veda", "QuerTolvar_Anker", 22, nkQuerTolvarUS};
inline constexpr TNachweisChild QuerTolvar_Ved{"QuerTolvar_Ved", "QuerTolvar_Ersatzlast", 23, nkQuerTolvarUS};

inline constexpr std::array All{
    ZugAnker,
    ZugAnkerSchiene,
    ZugHerausziehen,
    ZugBetonausbruch,
    ZugZusatzbewehrung,
    ZugVerbundbewehrung,
    QuerXAnker1,
    QuerYAnker1,
    QuerXAnker2,
    QuerYAnker2,
    QuerXAnkerSchiene1,
    QuerYAnkerSchiene1,
    QuerXAnkerSchiene2,
    QuerYAnkerSchiene2,
    QuerPryOut,
    QuerBetonkantenbruch1_1,
    QuerBetonkantenbruch1_2,
    QuerBetonkantenbruch2_1,
    QuerBetonkantenbruch2_2,
    QuerTolvar_Veda,
    QuerTolvar_Ved,
};
}  // namespace AnchorLoadUSChild

namespace DesignLoadEUChild {
inline constexpr TNachweisChild ZugProfilschenkel{"ZugProfilschenkel", "ZugProfilschenkel", 3,
                                                  nkZugProfilschenkelEU};
inline constexpr TNachweisChild ZugSchraube{"ZugSchraube", "ZugSchraube", 4, nkZugSchraubeEU};
inline constexpr TNachweisChild ZugBiegungSchiene{"ZugBiegungSchiene", "ZugBiegungSchiene", 5,
                                                  nkZugBiegungSchieneEU};
inline constexpr TNachweisChild QuerySchraube{"QuerySchraube", "QuerySchraube", 10, nkQuerSchraubeEU};
inline constexpr TNachweisChild QuerYProfilschenkel{"QuerYProfilschenkel", "QueryAufbiegung", 12,
                                                    nkQuerAufbiegungSchieneEU};
inline constexpr TNachweisChild QuerYMitHebelarm{"QuerYMitHebelarm", "QueryMitHebelarm", 13,
                                                 nkQuerMitHebelarmEU};
inline constexpr TNachweisChild QuerxSchraube{"QuerxSchraube", "QuerxSchraube", 27, nkQuerSchraubeEU};
inline constexpr TNachweisChild QuerXProfilschenkel{"QuerXProfilschenkel", "QuerxAufbiegung", 28,
                                                    nkQuerAufbiegungSchieneEU};
inline constexpr TNachweisChild QuerxMitHebelarm{"QuerxMitHebelarm", "QuerxMitHebelarm", 29,
                                                 nkQuerMitHebelarmEU};

inline constexpr std::array All{
    ZugProfilschenkel, ZugSchraube,   ZugBiegungSchiene,   QuerySchraube,    QuerYProfilschenkel,
    QuerYMitHebelarm,  QuerxSchraube, QuerXProfilschenkel, QuerxMitHebelarm,
};
}  // namespace DesignLoadEUChild

// The US design load binds in an order of its own (bolt before lips in tension, x before y in
// shear); the channel lips carry two alternative checks per direction.
namespace DesignLoadUSChild {
inline constexpr TNachweisChild ZugProfilschenkel{"ZugProfilschenkel", "ZugProfilschenkel", 3,
                                                  nkZugProfilschenkelUS};
inline constexpr TNachweisChild ZugSchraube{"ZugSchraube", "ZugSchraube", 4, nkZugSchraubeUS};
inline constexpr TNachweisChild ZugBiegungSchiene{"ZugBiegungSchiene", "ZugBiegungSchiene", 5,
                                                  nkZugBiegungSchieneUS};
inline constexpr TNachweisChild QuerySchraube{"QuerySchraube", "QuerySchraube", 10, nkQuerSchraubeUS};
inline constexpr TNachweisChild QuerYProfilschenkel1{"QuerYProfilschenkel1", "QueryAufbiegung", 12,
                                                     nkQuerAufbiegungSchieneUS};
inline constexpr TNachweisChild QuerYProfilschenkel2{"QuerYProfilschenkel2", "QueryAufbiegung", 38,
                                                     nkQuerAufbiegungSchieneUS};
inline constexpr TNachweisChild QuerYMitHebelarm{"QuerYMitHebelarm", "QueryMitHebelarm", 13,
                                                 nkQuerMitHebelarmUS};
// Created and bound, never written or read; kept so that its TypID stays taken.
inline constexpr TNachweisChild QuerZusatzbewehrung{"QuerZusatzbewehrung", "QuerZulagebewehrung", 19,
                                                    nkQuerZulageBewehrungLoadUS};
inline constexpr TNachweisChild QuerxSchraube{"QuerxSchraube", "QuerxSchraube", 27, nkQuerSchraubeUS};
inline constexpr TNachweisChild QuerXProfilschenkel1{"QuerXProfilschenkel1", "QuerxAufbiegung", 28,
                                                     nkQuerAufbiegungSchieneUS};
inline constexpr TNachweisChild QuerXProfilschenkel2{"QuerXProfilschenkel2", "QuerxAufbiegung", 37,
                                                     nkQuerAufbiegungSchieneUS};
inline constexpr TNachweisChild QuerxMitHebelarm{"QuerxMitHebelarm", "QuerxMitHebelarm", 29,
                                                 nkQuerMitHebelarmUS};

inline constexpr std::array All{
    ZugSchraube,          ZugProfilschenkel,    ZugBiegungSchiene,    QuerxSchraube,
    QuerySchraube,        QuerxMitHebelarm,     QuerYMitHebelarm,     QuerXProfilschenkel1,
    QuerXProfilschenkel2, QuerYProfilschenkel1, QuerYProfilschenkel2, QuerZusatzbewehrung,
};
}  // namespace DesignLoadUSChild

// The load position's own checks; these items have no child list.
namespace LaststellungEUChild {
inline constexpr TNachweisChild DynamicNW{"DynamicNW", "Dynamic", 24, nkDynamicEU};
inline constexpr TNachweisChild BetonDruckSpannung{"BetonDruckSpannung", "BetonDruckSpannung", 26,
                                                   nkBetondruckSpannungEU};
inline constexpr std::array All{DynamicNW, BetonDruckSpannung};
}  // namespace LaststellungEUChild

namespace LaststellungUSChild {
inline constexpr TNachweisChild DynamicNW{"DynamicNW", "Dynamic", 24, nkDynamicUS};
inline constexpr TNachweisChild BetonDruckSpannung{"BetonDruckSpannung", "BetonDruckSpannung", 26,
                                                   nkBetondruckSpannungUS};
inline constexpr std::array All{DynamicNW, BetonDruckSpannung};
}  // namespace LaststellungUSChild

// The entry of a holder table with that property; null when none.
const TNachweisChild* FindNachweisChild(std::span<const TNachweisChild> children, std::string_view property);
