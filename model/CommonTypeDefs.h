#pragma once
// Vocabulary shared by the design model, the catalogue and the drawings. The ordinals of every
// enumeration cross the hand-over stream and the project files as stored short properties, so
// values are only ever appended, never reordered or renamed (several names are stored spellings).
//
// Enumerations are plain (unscoped) with a one-byte underlying type: the values carry their own
// type prefix (pmEurope, bgC20_25, ...) and are used unqualified throughout the model.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <type_traits>
#include <vector>

// ---------------------------------------------------------------------------------------------
// Stored codes
//
// TEnumTraits<E>::Count is the number of values of E. FromStoredCode turns a stored number into
// an enumeration value: a code outside 0..Count-1 reads as the given fallback, by default the
// first value (every enumeration whose stored form is its ordinal has its first value as the
// default). Enumerations whose stored form is not the ordinal (rail material, concrete grade in
// the US modes, the product mode of a position, the bolt type of the catalogue) have their own
// mapping beside the accessor that owns them; the product-mode mappings are below.

template <typename E>
struct TEnumTraits;

template <typename E>
constexpr E FromStoredCode(int64_t code, E fallback = static_cast<E>(0)) {
    static_assert(std::is_enum_v<E>);
    return (code >= 0 && code < TEnumTraits<E>::Count) ? static_cast<E>(code) : fallback;
}

template <typename E>
constexpr int32_t StoredCode(E value) {
    static_assert(std::is_enum_v<E>);
    return static_cast<int32_t>(value);
}

// Declares the value count of an enumeration (also used by PraxorTypeDefs.h).
#define ANKORADE_ENUM_COUNT(E, N)       \
    template <>                         \
    struct TEnumTraits<E> {             \
        static constexpr int Count = N; \
    }

// ---------------------------------------------------------------------------------------------
// Enumerations

enum TRailMaterial : uint8_t { rmSt, rmA4, rmNone };
ANKORADE_ENUM_COUNT(TRailMaterial, 3);

enum TAnkertyp : uint8_t { atR, atR1, atR3, atT128, atT140 };
ANKORADE_ENUM_COUNT(TAnkertyp, 5);

enum THerstellungsart : uint8_t { haKalt, haWarm };
ANKORADE_ENUM_COUNT(THerstellungsart, 2);

// Ordinals 0-28 are the European grades (stored as the ordinal), 29 is declared only, 30-55 the US
// grades by specified strength in psi (the US modes store codes of their own).
enum TBetonGuete : uint8_t {
    bgC12_15,
    bgC16_20,
    bgC20_25,
    bgC25_30,
    bgC30_37,
    bgC35_45,
    bgC40_50,
    bgC45_55,
    bgC50_60,
    bgC55_67,
    bgC60_75,
    bgC70_85,
    bgC80_95,
    bgC90_105,
    bgCube35,
    bgCube40,
    bgLC12_13,
    bgLC16_18,
    bgLC20_22,
    bgLC25_28,
    bgLC30_33,
    bgLC35_38,
    bgLC40_44,
    bgLC45_50,
    bgLC50_55,
    bgLC55_60,
    bgLC60_66,
    bgLC70_77,
    bgLC80_88,
    bgC30_37_TWK94,
    bgLPsi2500,
    bgLPsi3000,
    bgLPsi3500,
    bgLPsi4000,
    bgLPsi4500,
    bgLPsi5000,
    bgLPsi5500,
    bgLPsi6000,
    bgLPsi6500,
    bgLPsi7000,
    bgLPsi7500,
    bgLPsi8000,
    bgLPsi8500,
    bgPsi2500,
    bgPsi3000,
    bgPsi3500,
    bgPsi4000,
    bgPsi4500,
    bgPsi5000,
    bgPsi5500,
    bgPsi6000,
    bgPsi6500,
    bgPsi7000,
    bgPsi7500,
    bgPsi8000,
    bgPsi8500,
};
ANKORADE_ENUM_COUNT(TBetonGuete, 56);

enum TScrewGuete : uint8_t { sg4_6, sg8_8, sgA4_50, sgA4_70, sgF4_70 };
ANKORADE_ENUM_COUNT(TScrewGuete, 5);

enum TScrewAusfuehrung : uint8_t { sanone, sagv, safv };
ANKORADE_ENUM_COUNT(TScrewAusfuehrung, 3);

enum TScrewVerfuegbarkeit : uint8_t { svLager, svAnfrage };
ANKORADE_ENUM_COUNT(TScrewVerfuegbarkeit, 2);

// The bolt catalogue stores 1..8 with 5 and 6 exchanged; that mapping belongs to the catalogue row.
enum TScrewType : uint8_t { stnone, stXM_, stXN, stXP, stXR, stXS, stXT, stXUV, stXUW };
ANKORADE_ENUM_COUNT(TScrewType, 9);

enum TCADFillmode : uint8_t { fmshaded, fmWired };
ANKORADE_ENUM_COUNT(TCADFillmode, 2);

enum TMassTextAnchorMode : uint8_t { amP1, amP2, amMiddle };
ANKORADE_ENUM_COUNT(TMassTextAnchorMode, 3);

enum TGrafikAnsicht : uint8_t { gr3D, gr2D, gr2DOben, gr2DSeite, gr2DErgebnis };
ANKORADE_ENUM_COUNT(TGrafikAnsicht, 5);

enum TLastMassWert : uint8_t { lwNg, lwNq, lwNd, lwVg, lwVq, lwVd, lwL, lwVxd, lwVxg, lwVxq };
ANKORADE_ENUM_COUNT(TLastMassWert, 10);

// A position stores it as 1/2/3, the user option "Bemessung" as the ordinal 0/1/2 (see below).
enum TProductMode : uint8_t { pmEurope, pmUSA_imperial, pmUSA_metric };
ANKORADE_ENUM_COUNT(TProductMode, 3);
// Both US modes (imperial and metric units) follow the US design method.
inline bool IsUSMode(TProductMode mode) { return mode == pmUSA_imperial || mode == pmUSA_metric; }

enum TGewindeDurchmesserType : uint8_t {
    gdtNone,
    gdtM6,
    gdtM8,
    gdtM10,
    gdtM12,
    gdtM16,
    gdtM20,
    gdtM24,
    gdtM27,
    gdtM30,
};
ANKORADE_ENUM_COUNT(TGewindeDurchmesserType, 10);

enum TFeuerwiderstandsdauer : uint8_t { fwdNone, fwdR30, fwdR60, fwdR90, fwdR120 };
ANKORADE_ENUM_COUNT(TFeuerwiderstandsdauer, 5);

enum TBeflammungsrichtung : uint8_t { brEinseitig, brDreiseitig, brVierseitig, brMehrseitig };
ANKORADE_ENUM_COUNT(TBeflammungsrichtung, 4);

// Fire exposure as the bracket calculation's view of the loads names it (stored under the same
// tag as TBeflammungsrichtung).
enum TBrandbeanspruchungsart : uint8_t { bbEinseitig, bbDreiseitig, bbVierseitig };
ANKORADE_ENUM_COUNT(TBrandbeanspruchungsart, 3);

// Which dimension chains a drawing shows: a set of TShowMassketteItem.
enum TShowMassketteItem : uint8_t { smLasten, smSchiene, smBeton, smRest };
ANKORADE_ENUM_COUNT(TShowMassketteItem, 4);

class TShowMassketten {
  public:
    constexpr TShowMassketten() = default;
    constexpr TShowMassketten(std::initializer_list<TShowMassketteItem> items) {
        for (TShowMassketteItem i : items) Include(i);
    }
    constexpr bool Contains(TShowMassketteItem i) const { return (bits_ >> i) & 1u; }
    constexpr void Include(TShowMassketteItem i) { bits_ = static_cast<uint8_t>(bits_ | (1u << i)); }
    constexpr void Exclude(TShowMassketteItem i) { bits_ = static_cast<uint8_t>(bits_ & ~(1u << i)); }
    constexpr bool Empty() const { return bits_ == 0; }
    constexpr uint8_t Bits() const { return bits_; }
    constexpr bool operator==(const TShowMassketten&) const = default;

  private:
    uint8_t bits_ = 0;
};

// The product mode as a position stores it: 1 Europe, 2 US imperial, 3 US metric; anything else
// (0, 4, absent) reads as pmEurope.
constexpr TProductMode ProductModeFromPositionCode(int64_t code) {
    return code == 2 ? pmUSA_imperial : code == 3 ? pmUSA_metric : pmEurope;
}
// pmUSA_imperial gives 2, pmUSA_metric 3, every other value 1.
constexpr int32_t PositionCodeFromProductMode(TProductMode mode) {
    return mode == pmUSA_imperial ? 2 : mode == pmUSA_metric ? 3 : 1;
}
// The product mode as the user option "Bemessung" stores it: the ordinal; unknown reads pmEurope.
constexpr TProductMode ProductModeFromOptionCode(int64_t code) { return FromStoredCode<TProductMode>(code); }

// ---------------------------------------------------------------------------------------------
// Records

// One entry of the load dimensions of a drawing.
struct TLastMass {
    int32_t SortOrder = 0;
    TLastMassWert Typ = lwNg;
    int32_t LastIndex = 0;
    int32_t MassIndex = 0;
};

// A growable list of doubles with three queries.
class TGenericDoubleList : public std::vector<double> {
  public:
    using std::vector<double>::vector;

    void Add(double value) { push_back(value); }
    int Count() const { return static_cast<int>(size()); }

    // Element 0; 0 for an empty list.
    double GetFirstValue() const { return empty() ? 0.0 : front(); }
    // The largest and smallest element. An empty list answers -2147483647 and 2147483647, the
    // values callers test against. Deliberately NOT seeded with those values for a non-empty
    // list: a list whose values all lie beyond them (say -3e9) answers its true maximum.
    double MaxValue() const;
    double MinValue() const;
};

// Sentinels of the empty-list queries and of "no value yet" searches.
inline constexpr double kMaxValueOfEmpty = -2147483647.0;
inline constexpr double kMinValueOfEmpty = 2147483647.0;

// ---------------------------------------------------------------------------------------------
// Comparisons that the model and the calculation call equal: a tolerance of 1e-12 of the smaller
// magnitude, at least 1e-12; zero when the magnitude is at most 1e-12; greater means greater and
// not equal in this sense.

// Inline: the calculation's checks call them several times per anchor and load position.

inline bool ModelSameValue(double a, double b) {
    const double epsilon = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-12, 1e-12);
    if (a > b) return a - b <= epsilon;
    return b - a <= epsilon;
}

inline bool ModelIsZero(double a) { return std::fabs(a) <= 1e-12; }

inline bool ModelGreater(double a, double b) { return a > b && !ModelSameValue(a, b); }

inline bool ModelLess(double a, double b) { return a < b && !ModelSameValue(a, b); }
