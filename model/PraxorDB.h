#pragma once
// The product catalogue: channels, their standard lengths, T-head bolts and which bolt fits which
// channel, read from four catalogue files in the data folder. Every row is a view on one
// top-level item of its catalogue's list; the parts of a row (outlines, data per product mode)
// are child items found by type id.
//
// The "File format" section is stored data: its tags, type ids, child names and codes are what the
// catalogue files hold and what the catalogue build tool writes. Never renumber. The classes
// (defined in PraxorDBRails.cpp and PraxorDBScrews.cpp) follow in "Rows and tables".

#include <cstdint>
#include <iterator>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "BaseObject.h"
#include "ModeDataSet.h"
#include "PraxorTypeDefs.h"
#include "SerialClassInfo.h"

// =============================================================================================
// File format
// =============================================================================================

// The catalogue files, in the data folder (GetDataDir()).
inline constexpr const char* kRailsFileName = "VRails.db";
inline constexpr const char* kRailsLengthFileName = "VRailsLength.db";
inline constexpr const char* kScrewsFileName = "VScrews.db";
inline constexpr const char* kScrewConnectFileName = "VScrewConnect.db";

// Every row: item Name = Bezeichnung, item ID = ID, short Text 0 = GUID (38 characters:
// "{8-4-4-4-12}" upper-case hexadecimal).
inline constexpr int32_t kTagGUID = 0;
inline constexpr int32_t kRowTypID = 0;  // top-level items
inline constexpr std::size_t kGuidTextLength = 38;

// Kind of a stored short property.
enum class TCatalogueFieldKind : uint8_t { Text, LongInt, Double, Boolean };

// One stored value of a catalogue row or part: its accessor name, tag and kind.
struct TCatalogueField {
    std::string_view Name;
    int32_t Tag;
    TCatalogueFieldKind Kind;
};

// The field lists below are X-macro lists X(Name, Tag, Kind) with Kind one of Text, LongInt,
// Double, Boolean. One list drives the tag constants, the field tables for the build tool and the
// row accessors, so the three cannot drift apart.

// ---- VRails.db ------------------------------------------------------------------------------
// Channel row (top-level item). Material, Ankertyp and Herstellungsart are enumerations stored as
// LongInt codes (see the code functions further down); ShowInUSVersion reads True when absent.
#define ANKORADE_DBRAIL_FIELDS(X)   \
    X(Material, 2, LongInt)         \
    X(Ankertyp, 3, LongInt)         \
    X(Ankerbreite, 50, Double)      \
    X(IsSupervisor, 62, Boolean)    \
    X(IsDynamic, 63, Boolean)       \
    X(Herstellungsart, 67, LongInt) \
    X(ShowInUSVersion, 1000, Boolean)

// Children of a channel row: TypID and item name.
inline constexpr int32_t kRailKonturTypID = 1;
inline constexpr const char* kRailKonturName = "RailKontur";
inline constexpr int32_t kAnchorKonturTypID = 2;
inline constexpr const char* kAnchorKonturName = "AnchorKontur";
inline constexpr int32_t kRailDataEuMetrischTypID = 3;
inline constexpr int32_t kRailDataUsImperialTypID = 4;
inline constexpr int32_t kRailDataUsMetrischTypID = 5;
// Data children of channels, bolts and connections share these names.
inline constexpr const char* kDatenEuMetrischName = "DatenEuMetrisch";
inline constexpr const char* kDatenUsImperialName = "DatenUsImperial";
inline constexpr const char* kDatenUsMetrischName = "DatenUsMetrisch";

// Outline point: an item of the outline child's own child list, in drawing order. Bulge is the
// bulge of the segment that starts at the point (0 = straight).
inline constexpr int32_t kKonturpunktTypID = 0;
inline constexpr const char* kKonturpunktName = "Konturpunkt";
#define ANKORADE_KONTURPUNKT_FIELDS(X) \
    X(x, 1, Double)                    \
    X(y, 2, Double)                    \
    X(Bulge, 3, Double)

// European characteristic values (child "DatenEuMetrisch"): mm, kN, moments in kN·mm (= N·m),
// Iy in cm^4.
#define ANKORADE_DBRAILDATA_EU_FIELDS(X) \
    X(Alphap, 5, Double)                 \
    X(AlphapUngerissen, 6, Double)       \
    X(Profilbreite, 7, Double)           \
    X(ProfilHoehe, 8, Double)            \
    X(f, 9, Double)                      \
    X(Iy, 10, Double)                    \
    X(GammaMs_ca, 11, Double)            \
    X(hef, 12, Double)                   \
    X(hinst, 13, Double)                 \
    X(GammaMs_l, 14, Double)             \
    X(Nrks_l, 15, Double)                \
    X(Schienenueberstand, 16, Double)    \
    X(Cmin, 17, Double)                  \
    X(smin, 18, LongInt)                 \
    X(smax, 19, LongInt)                 \
    X(Nrks_c, 20, Double)                \
    X(Vrks_l, 21, Double)                \
    X(AlphapRandstab, 23, Double)        \
    X(sslb, 24, LongInt)                 \
    X(Mrks_flex, 25, Double)             \
    X(GammaMs_flex, 26, Double)          \
    X(Nrkp, 27, Double)                  \
    X(GammaMp, 28, Double)               \
    X(NEk, 29, Double)                   \
    X(deltaN0, 30, Double)               \
    X(deltaN00, 31, Double)              \
    X(GammaMsq_l, 32, Double)            \
    X(k5, 33, Double)                    \
    X(GammaMc_V, 34, Double)             \
    X(VEk, 35, Double)                   \
    X(deltaV0, 36, Double)               \
    X(deltaV00, 37, Double)              \
    X(SchwingbreiteDN, 38, Double)       \
    X(PsiC20_25, 39, Double)             \
    X(PsiC25_30, 40, Double)             \
    X(PsiC30_37, 41, Double)             \
    X(PsiC35_45, 42, Double)             \
    X(PsiC40_50, 43, Double)             \
    X(PsiC45_55, 44, Double)             \
    X(PsiC50_60, 45, Double)             \
    X(Nrks_a, 48, Double)                \
    X(GammaMs, 49, Double)               \
    X(t, 51, Double)                     \
    X(BrandEinseitigU, 52, LongInt)      \
    X(BrandDreiseitigU150, 53, LongInt)  \
    X(BrandDreiseitigU250, 54, LongInt)  \
    X(BrandDreiseitigU300, 55, LongInt)  \
    X(BrandDreiseitigU400, 56, LongInt)  \
    X(BrandVierseitigU180, 57, LongInt)  \
    X(BrandVierseitigU210, 58, LongInt)  \
    X(BrandVierseitigU240, 59, LongInt)  \
    X(BrandVierseitigU300, 60, LongInt)  \
    X(BrandVierseitigU400, 61, LongInt)  \
    X(SchwingbreiteDV, 64, Double)       \
    X(DynamicLastreduktionN, 65, Double) \
    X(DynamicLastreduktionV, 66, Double) \
    X(stypical, 68, LongInt)             \
    X(Vrksc, 69, Double)                 \
    X(GammaMscav, 70, Double)            \
    X(Alphap_ETA, 73, Double)            \
    X(AlphapRandstab_ETA, 74, Double)    \
    X(AlphapUngerissen_ETA, 75, Double)  \
    X(GammaMc_N, 1000, Double)           \
    X(GammaMsre_N, 1001, Double)         \
    X(GammaMsre_V, 1002, Double)         \
    X(SeismicLoads, 1003, Boolean)       \
    X(Minl, 1004, LongInt)               \
    X(Maxl, 1005, LongInt)               \
    X(d, 1006, Double)                   \
    X(Nrks_a_fi90, 1007, Double)         \
    X(Nrks_c_fi90, 1008, Double)         \
    X(Nrks_l_fi90, 1009, Double)         \
    X(Mrks_flex_fi90, 1010, Double)      \
    X(Vrksc_fi90, 1011, Double)          \
    X(Vrks_l_fi90, 1012, Double)         \
    X(Cmin_fi_1, 1013, Double)           \
    X(Cmin_fi_n, 1014, Double)           \
    X(Branda_fi90, 1015, LongInt)        \
    X(Nrks_a_fi120, 1016, Double)        \
    X(Nrks_c_fi120, 1017, Double)        \
    X(Nrks_l_fi120, 1018, Double)        \
    X(Mrks_flex_fi120, 1019, Double)     \
    X(Vrksc_fi120, 1020, Double)         \
    X(Vrks_l_fi120, 1021, Double)        \
    X(Branda_fi120, 1022, LongInt)

// US characteristic values: inches and pounds in "DatenUsImperial", mm and kN in
// "DatenUsMetrisch". Vsl_alpha2 49 and Vsl_alpha1 50 are in this order on purpose (stored).
#define ANKORADE_DBRAILDATA_US_FIELDS(X)       \
    X(alphachV_Gerissen_LQM, 1, Double)        \
    X(alphachV_Randstab_LQM, 2, Double)        \
    X(alphachV_Ungerissen_LQM, 3, Double)      \
    X(alphachV_Gerissen_ICC, 4, Double)        \
    X(alphachV_Randstab_ICC, 5, Double)        \
    X(alphachV_Ungerissen_ICC, 6, Double)      \
    X(Profilbreite, 7, Double)                 \
    X(ProfilHoehe, 8, Double)                  \
    X(f, 9, Double)                            \
    X(t, 10, Double)                           \
    X(Iy, 11, Double)                          \
    X(hef, 12, Double)                         \
    X(hinst, 13, Double)                       \
    X(Nsa, 14, Double)                         \
    X(phiAnchor_N, 15, Double)                 \
    X(Nsc, 16, Double)                         \
    X(phiConnection_N, 17, Double)             \
    X(schbmin, 18, Double)                     \
    X(Nsl, 19, Double)                         \
    X(phiChannelLip_N, 20, Double)             \
    X(MsFlex, 21, Double)                      \
    X(phiMsFlex, 22, Double)                   \
    X(Np, 23, Double)                          \
    X(phiPullOut, 31, Double)                  \
    X(phiConcrete_N, 32, Double)               \
    X(phiRebar_N, 33, Double)                  \
    X(Vsay1, 37, Double)                       \
    X(Vsay2, 38, Double)                       \
    X(Vsa_alpha1, 39, Double)                  \
    X(Vsa_alpha2, 40, Double)                  \
    X(phiAnchor_V, 41, Double)                 \
    X(Vscy1, 42, Double)                       \
    X(Vscy2, 43, Double)                       \
    X(Vsc_alpha1, 44, Double)                  \
    X(Vsc_alpha2, 45, Double)                  \
    X(phiConnection_V, 46, Double)             \
    X(Vsly1, 47, Double)                       \
    X(Vsly2, 48, Double)                       \
    X(Vsl_alpha2, 49, Double)                  \
    X(Vsl_alpha1, 50, Double)                  \
    X(phiChannelLip_V, 51, Double)             \
    X(kp, 52, Double)                          \
    X(phiConcrete_V, 53, Double)               \
    X(phiRebar_V, 54, Double)                  \
    X(Schienenueberstand, 55, Double)          \
    X(camin, 56, Double)                       \
    X(smin, 57, Double)                        \
    X(smax, 58, Double)                        \
    X(stypical, 59, Double)                    \
    X(SeismicLoads, 60, Boolean)               \
    X(alphaNseis, 61, Double)                  \
    X(alphaVseis, 62, Double)                  \
    X(DynamicLastreduktionN, 63, Double)       \
    X(DynamicLastreduktionV, 64, Double)       \
    X(SchwingbreiteDN, 65, Double)             \
    X(SchwingbreiteDV, 66, Double)             \
    X(lambdaAnchor_N, 67, Double)              \
    X(lambdaConnection_N, 68, Double)          \
    X(lambdaChannelLip_N, 69, Double)          \
    X(lambdaConcrete_N, 70, Double)            \
    X(lambdaAnchor_V, 71, Double)              \
    X(lambdaConnection_V, 72, Double)          \
    X(lambdaChannelLip_V, 73, Double)          \
    X(lambdaConcretePryout_V, 74, Double)      \
    X(lambdaConcreteEdgeFailure_V, 75, Double) \
    X(Minl, 76, Double)                        \
    X(Maxl, 77, Double)                        \
    X(d, 78, Double)

// ---- VRailsLength.db --------------------------------------------------------------------------
// One top-level item per standard length, no children. LaengeInch is the same length converted
// with the round factor of positions along a channel (MmToInchRounded: 300 mm = 12 in), the one
// the channel part of a position uses; any other factor makes a standard length unfindable once
// a position is switched to US imperial. Write it with RailsLengthInchOf().
#define ANKORADE_DBRAILSLENGTH_FIELDS(X) \
    X(IDRail, 1, LongInt)                \
    X(Laenge, 2, LongInt)                \
    X(AnzahlAnker, 3, LongInt)           \
    X(Berechnung3_2, 4, Boolean)         \
    X(LaengeInch, 5, Double)

// ---- VScrews.db -------------------------------------------------------------------------------
// Bolt row. Guete, Ausfuehrung, Verfuegbarkeit and ScrewType are LongInt codes (see below);
// Durchmesser is the thread designation "M6" .. "M30".
#define ANKORADE_DBSCREW_FIELDS(X) \
    X(Guete, 2, LongInt)           \
    X(Ausfuehrung, 3, LongInt)     \
    X(Verfuegbarkeit, 4, LongInt)  \
    X(Durchmesser, 5, Text)        \
    X(ScrewType, 12, LongInt)      \
    X(IsDynamic, 13, Boolean)

inline constexpr int32_t kScrewDataEuMetrischTypID = 1;
inline constexpr int32_t kScrewDataUsImperialTypID = 2;
inline constexpr int32_t kScrewDataUsMetrischTypID = 3;

// Values of all three bolt data rows (length in mm or in, forces in kN or lb).
#define ANKORADE_DBSCREWDATA_CUSTOM_FIELDS(X) \
    X(Laenge, 1, Double)                      \
    X(cmin_smin, 11, Double)                  \
    X(Vrkslx, 14, Double)                     \
    X(Vrkslx_fi120, 1000, Double)             \
    X(Vrkslx_fi90, 1001, Double)

// The European bolt row adds (moments in kN·mm = N·m):
#define ANKORADE_DBSCREWDATA_EU_FIELDS(X) \
    X(Nrks, 6, Double)                    \
    X(gammaMs, 7, Double)                 \
    X(Vrks, 8, Double)                    \
    X(Mrks0, 9, Double)                   \
    X(gammaMsv, 10, Double)               \
    X(gammaMslx, 15, Double)              \
    X(Nrks_fi90, 16, Double)              \
    X(Vrks_fi90, 17, Double)              \
    X(Mrks0_fi90, 18, Double)             \
    X(Nrks_fi120, 19, Double)             \
    X(Vrks_fi120, 20, Double)             \
    X(Mrks0_fi120, 21, Double)

// The two US bolt rows add (moments in lb-in or N·m):
#define ANKORADE_DBSCREWDATA_US_FIELDS(X) \
    X(Nss, 6, Double)                     \
    X(phiNss, 7, Double)                  \
    X(Vss, 8, Double)                     \
    X(Mss0, 9, Double)                    \
    X(phiVss, 10, Double)                 \
    X(phiMslx, 15, Double)

// ---- VScrewConnect.db -------------------------------------------------------------------------
// One top-level item per (channel, bolt) pair, referring to both by their item ID.
#define ANKORADE_DBSCREWCONNECTION_FIELDS(X) \
    X(RailID, 1, LongInt)                    \
    X(ScrewID, 2, LongInt)

inline constexpr int32_t kConnectionDataEuMetrischTypID = 1;
inline constexpr int32_t kConnectionDataUsImperialTypID = 2;
inline constexpr int32_t kConnectionDataUsMetrischTypID = 3;

// Seismic values of the combination, the same in all three data rows.
#define ANKORADE_DBSCREWCONNECTIONDATA_FIELDS(X) \
    X(Vyss_seismic, 1, Double)                   \
    X(Vxss_seismic, 2, Double)                   \
    X(Nss_seismic, 3, Double)

// ---- named tag constants and field tables ----------------------------------------------------
// Tags as DBRailTag::Material, DBRailDataEUTag::hef, ...; tables as kDBRailFields, ...

#define ANKORADE_DB_TAG_ENUMERATOR(Name, Tag, Kind) Name = Tag,
#define ANKORADE_DB_FIELD_ENTRY(Name, Tag, Kind) TCatalogueField{#Name, Tag, TCatalogueFieldKind::Kind},

#define ANKORADE_DB_DECLARE_TAGS(Space, Table, LIST)     \
    namespace Space {                                    \
    enum : int32_t { LIST(ANKORADE_DB_TAG_ENUMERATOR) }; \
    }                                                    \
    inline constexpr TCatalogueField Table[] = {LIST(ANKORADE_DB_FIELD_ENTRY)};

ANKORADE_DB_DECLARE_TAGS(DBRailTag, kDBRailFields, ANKORADE_DBRAIL_FIELDS)
ANKORADE_DB_DECLARE_TAGS(KonturpunktTag, kKonturpunktFields, ANKORADE_KONTURPUNKT_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBRailDataEUTag, kDBRailDataEUFields, ANKORADE_DBRAILDATA_EU_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBRailDataUSTag, kDBRailDataUSFields, ANKORADE_DBRAILDATA_US_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBRailsLengthTag, kDBRailsLengthFields, ANKORADE_DBRAILSLENGTH_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBScrewTag, kDBScrewFields, ANKORADE_DBSCREW_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBScrewDataCustomTag, kDBScrewDataCustomFields, ANKORADE_DBSCREWDATA_CUSTOM_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBScrewDataEUTag, kDBScrewDataEUFields, ANKORADE_DBSCREWDATA_EU_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBScrewDataUSTag, kDBScrewDataUSFields, ANKORADE_DBSCREWDATA_US_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBScrewConnectionTag, kDBScrewConnectionFields, ANKORADE_DBSCREWCONNECTION_FIELDS)
ANKORADE_DB_DECLARE_TAGS(DBScrewConnectionDataTag, kDBScrewConnectionDataFields,
                         ANKORADE_DBSCREWCONNECTIONDATA_FIELDS)

static_assert(std::size(kDBRailDataEUFields) == 85);
static_assert(std::size(kDBRailDataUSFields) == 68);

// ---- stored codes of the enumerations on catalogue rows -------------------------------------

// Material: 1 is rmA4, any other value (or none) rmSt; rmNone is never stored.
constexpr TRailMaterial RailMaterialFromCode(int32_t code) { return code == 1 ? rmA4 : rmSt; }
// Ankertyp: 0..4 are atR .. atT140; an absent value reads atR, any other value atR1.
constexpr TAnkertyp AnkertypFromCode(int32_t code) { return code >= 0 && code <= 4 ? TAnkertyp(code) : atR1; }
// Herstellungsart: 1 is haWarm (hot-rolled), anything else haKalt.
constexpr THerstellungsart HerstellungsartFromCode(int32_t code) { return code == 1 ? haWarm : haKalt; }
// Guete: 1..4 are sg8_8 .. sgF4_70, anything else sg4_6. Stored as the ordinal.
constexpr TScrewGuete ScrewGueteFromCode(int32_t code) {
    return code >= 1 && code <= 4 ? TScrewGuete(code) : sg4_6;
}
// Ausfuehrung: 1 sagv, 2 safv, anything else sanone. Stored as the ordinal.
constexpr TScrewAusfuehrung ScrewAusfuehrungFromCode(int32_t code) {
    return code == 1 ? sagv : code == 2 ? safv : sanone;
}
// Verfuegbarkeit: 1 svAnfrage, anything else svLager. Stored as the ordinal.
constexpr TScrewVerfuegbarkeit ScrewVerfuegbarkeitFromCode(int32_t code) {
    return code == 1 ? svAnfrage : svLager;
}
// ScrewType: stored 1 XM_, 2 XN, 3 XP, 4 XR, 5 XT, 6 XS, 7 XUV, 8 XUW. XT and XS are stored the
// other way round from their enumeration order; stored files depend on it, keep.
constexpr TScrewType ScrewTypeFromCode(int32_t code) {
    switch (code) {
        case 1:
            return stXM_;
        case 2:
            return stXN;
        case 3:
            return stXP;
        case 4:
            return stXR;
        case 5:
            return stXT;
        case 6:
            return stXS;
        case 7:
            return stXUV;
        case 8:
            return stXUW;
        default:
            return stnone;
    }
}
// The stored code of a bolt type; 0 for stnone, which is never written.
constexpr int32_t ScrewTypeCode(TScrewType value) {
    switch (value) {
        case stXM_:
            return 1;
        case stXN:
            return 2;
        case stXP:
            return 3;
        case stXR:
            return 4;
        case stXT:
            return 5;
        case stXS:
            return 6;
        case stXUV:
            return 7;
        case stXUW:
            return 8;
        default:
            return 0;
    }
}

// LaengeInch of a standard length of laengeMm millimetres (300 -> 12): the conversion a
// position's channel length goes through, so the imperial lookup finds the row.
double RailsLengthInchOf(int32_t laengeMm);

// =============================================================================================
// Rows and tables
// =============================================================================================
//
// Lookups walk the rows in the table's order and answer the LAST match, null when nothing
// matches; only the connection lookup goes through a hash map. Every lookup is read-only, so the
// calculation's workers may share one catalogue.
//
// Per-mode data: a channel, bolt or connection carries one data row per product mode. Data()
// is the row of the row's current product mode (null for a mode outside the three), US() the US
// row of that mode (the imperial one in pmEurope); DataFor(mode) picks a row without switching.

// Getter and setter pairs of one X-macro field list.
#define ANKORADE_DB_ACCESSOR(Name, Tag, Kind) ANKORADE_DB_ACCESSOR_##Kind(Name, Tag)
#define ANKORADE_DB_ACCESSOR_Double(Name, Tag)     \
    double Name() const { return GetDouble(Tag); } \
    void Set##Name(double value) { SetDouble(Tag, value); }
#define ANKORADE_DB_ACCESSOR_LongInt(Name, Tag)  \
    int32_t Name() const { return GetInt(Tag); } \
    void Set##Name(int32_t value) { SetInt(Tag, value); }
#define ANKORADE_DB_ACCESSOR_Boolean(Name, Tag) \
    bool Name() const { return GetBool(Tag); }  \
    void Set##Name(bool value) { SetBool(Tag, value); }
#define ANKORADE_DB_ACCESSOR_Text(Name, Tag)          \
    std::string Name() const { return GetText(Tag); } \
    void Set##Name(const std::string& value) { SetText(Tag, value); }

// ---- channels -------------------------------------------------------------------------------

// One vertex of a channel or anchor outline.
class TKonturpunkt : public TBaseObject {
  public:
    ANKORADE_KONTURPUNKT_FIELDS(ANKORADE_DB_ACCESSOR)
};

// The points of one outline, bound to the outline item's child list (not owned).
class TKonturlist {
  public:
    TKonturlist();
    ~TKonturlist();
    TKonturlist(const TKonturlist&) = delete;
    TKonturlist& operator=(const TKonturlist&) = delete;

    // Binds the list and builds one point per item in item order; False (keeping the points
    // built so far) when a point cannot be built.
    bool Initialize(TUniversalList* Unilist);
    int Count() const { return static_cast<int>(FKonturpoints.size()); }
    TKonturpunkt* Items(int Index) const;  // null outside 0..Count-1
    // Appends an item (TypID 0, "Konturpunkt", next free ID of the tree) and its point.
    TKonturpunkt* NewItem();
    // Removes and frees the point's item and the point.
    void RemoveObject(TKonturpunkt* Value);
    // The bound list's items replaced by copies of the source's items, then rebuilt.
    void Assign(const TKonturlist* Source);
    TUniversalList* Unilist() const { return FUnilist; }

  private:
    std::vector<std::unique_ptr<TKonturpunkt>> FKonturpoints;
    TUniversalList* FUnilist = nullptr;
};

// The finish codes of the article designations (the British texts 1281 and 1282); translated
// names of the finishes are descriptions, never part of a designation.
inline constexpr const char* kFinishZincPlated = "zp";
inline constexpr const char* kFinishHotDipGalvanised = "hdg";
inline constexpr const char* kFinishStainlessA4 = "A4";

class TDBRailData_Custom : public TBaseObject {};

// European characteristic values (mm, kN).
class TDBRailData_EU : public TDBRailData_Custom {
  public:
    ANKORADE_DBRAILDATA_EU_FIELDS(ANKORADE_DB_ACCESSOR)

    // Pull-out factor of the concrete grade: the row's PsiC values for C20/25 .. C50/60 (and
    // above), fixed ratios for C16/20, the cube and the lightweight grades, 1 for the rest.
    double GetFaktorBetonguete(TBetonGuete Value) const;
    // Fire value U for the exposure and the member width b (mm), linear between the stored
    // widths; 0 for brMehrseitig.
    double GetU(TBeflammungsrichtung aBeflammungsrichtung, int32_t b) const;
    double Alphach() const;  // min(1, (hef / 180)^0.15)
    double Scrn() const;     // max(2 (2.8 - 1.3 hef / 180) hef, 3 hef)
    double Ccrn() const;     // Scrn / 2
};

// US characteristic values (in and lb, or mm and kN).
class TDBRailData_US : public TDBRailData_Custom {
  public:
    ANKORADE_DBRAILDATA_US_FIELDS(ANKORADE_DB_ACCESSOR)

    // h0 is 7.1 (in) for pmUSA_imperial, 180 (mm) otherwise.
    double Alphachn(TProductMode ProductMode) const;  // min(1, (hef / h0)^0.15)
    double Scrn(TProductMode ProductMode) const;      // max(2 (2.8 - 1.3 hef / h0) hef, 3 hef)
    double Ccrn(TProductMode ProductMode) const;      // Scrn / 2
    // f'c / 2500 for the psi grades 3000 to 8500 (normal and lightweight), else 1.
    double GetFaktorBetonguete(TBetonGuete Value) const;
};

class TDBRail : public TBaseObject {
  public:
    TDBRail();
    ~TDBRail() override;

    // Copies the item (new ID), both outlines and the three data rows (new IDs), then takes the
    // source's product mode.
    void Assign(const TBaseObject* Source) override;
    // Binds the item and its five parts, creating missing ones in memory.
    void Initialize(TUniversalObject* UO) override;

    TProductMode ProductMode() const { return FData.ProductMode(); }
    void SetProductMode(TProductMode value) { FData.SetProductMode(value); }
    TDBRailData_EU* EU() const { return FData.EU(); }
    TDBRailData_US* US() const { return FData.US(); }
    TDBRailData_US* US_imperial() const { return FData.US_imperial(); }
    TDBRailData_US* US_metrisch() const { return FData.US_metrisch(); }
    TDBRailData_Custom* Data() const { return FData.Data(); }
    // The data row of a mode: EU for pmEurope, US_imperial, US_metrisch; null otherwise.
    TDBRailData_Custom* DataFor(TProductMode mode) const { return FData.DataFor(mode); }
    TKonturlist* RailKonturlist() const { return FRailKonturList.get(); }
    TKonturlist* AnchorKonturlist() const { return FAnchorKonturList.get(); }

    TRailMaterial Material() const;
    void SetMaterial(TRailMaterial value);  // rmNone is not stored
    TAnkertyp Ankertyp() const;
    void SetAnkertyp(TAnkertyp value);
    double Ankerbreite() const { return GetDouble(DBRailTag::Ankerbreite); }
    void SetAnkerbreite(double value) { SetDouble(DBRailTag::Ankerbreite, value); }
    bool IsSupervisor() const { return GetBool(DBRailTag::IsSupervisor); }
    void SetIsSupervisor(bool value) { SetBool(DBRailTag::IsSupervisor, value); }
    bool IsDynamic() const { return GetBool(DBRailTag::IsDynamic); }
    void SetIsDynamic(bool value) { SetBool(DBRailTag::IsDynamic, value); }
    THerstellungsart Herstellungsart() const;
    void SetHerstellungsart(THerstellungsart value);
    bool ShowInUSVersion() const { return GetBool(DBRailTag::ShowInUSVersion, true); }
    void SetShowInUSVersion(bool value) { SetBool(DBRailTag::ShowInUSVersion, value); }

    std::string GetAnkertypName() const;  // "R", "R1", "R3", "T128", "T140"
    std::string GetCEICEName() const;     // "CE" for the R anchors, "ICE" for the T anchors
    // The finish as the channel's designation writes it: "hdg" for steel, "A4". Part of the article
    // designation, which reads the same in every language, so that the drawing, the reports and the
    // result bar name one article alike.
    std::string GetAusfuehrungAsString() const;
    // Bolt diameter to assume from the European channel width: 10, 12, 16, 20 or 24.
    int32_t GetDefaultSchraubendurchmesser() const;

  private:
    std::unique_ptr<TKonturlist> FRailKonturList;
    std::unique_ptr<TKonturlist> FAnchorKonturList;
    TModeDataSet<TDBRailData_Custom, TDBRailData_EU, TDBRailData_US> FData;
};

class TDBRailsList : public TBaseList {
  public:
    TDBRailsList();
    ~TDBRailsList() override;

    // Loads the file (TBaseList::Initialize) and builds one channel per item in item order.
    bool Initialize(const std::string& afilename) override;
    TDBRail* Items(int Index) const;                        // null outside 0..Count-1
    TDBRail* GetRailByGUID(const std::string& GUID) const;  // exact, case-sensitive
    TDBRail* GetRailByID(int32_t ID) const;
    // The last non-dynamic channel whose designation contains ProfilTyp, of the material and
    // of the anchor family (R, R1, R3 or T128, T140); all texts trimmed, case ignored.
    TDBRail* GetRail(const std::string& ProfilTyp, const std::string& Material,
                     const std::string& Ankertyp) const;
    // A new item (TypID 0, no name, next free ID of the tree) with its parts and a new GUID.
    TDBRail* NewItem();
    void RemoveObject(TDBRail* Value);
    void SetProductMode(TProductMode value);
    // Orders the channel objects (not the stored list): hot-rolled first, then by designation.
    void Sort();
    // The channels in the order Sort gives them, the list itself left as it is.
    std::vector<TDBRail*> InNameOrder() const;
    // Largest Maxl and smallest Minl over the channels, each in its own product mode; with no
    // channel 0 and 2147483647. Whole millimetres in pmEurope.
    double GetMaxL() const;
    double GetMinL() const;
    const std::vector<std::unique_ptr<TDBRail>>& Objects() const { return FObjects; }

  private:
    void BuildRows();
    std::vector<std::unique_ptr<TDBRail>> FObjects;
};

// ---- standard lengths ------------------------------------------------------------------------

class TDBRailsLength : public TBaseObject {
  public:
    int32_t IDRail() const { return GetInt(DBRailsLengthTag::IDRail); }
    void SetIDRail(int32_t value) { SetInt(DBRailsLengthTag::IDRail, value); }
    int32_t Laenge() const { return GetInt(DBRailsLengthTag::Laenge); }
    // Writes Laenge and keeps LaengeInch in step (RailsLengthInchOf).
    void SetLaenge(int32_t value);
    int32_t AnzahlAnker() const { return GetInt(DBRailsLengthTag::AnzahlAnker); }
    void SetAnzahlAnker(int32_t value) { SetInt(DBRailsLengthTag::AnzahlAnker, value); }
    bool Berechnung3_2() const { return GetBool(DBRailsLengthTag::Berechnung3_2); }
    void SetBerechnung3_2(bool value) { SetBool(DBRailsLengthTag::Berechnung3_2, value); }
    // Absent reads as RailsLengthInchOf(Laenge).
    double LaengeInch() const;
    void SetLaengeInch(double value) { SetDouble(DBRailsLengthTag::LaengeInch, value); }

    // Whether the row's length in the mode is Length: LaengeInch within the model's equality
    // tolerance for pmUSA_imperial; Laenge against Length rounded half to even, in single
    // precision with a relative tolerance of 1e-4, for the metric modes; never for another mode.
    bool LengthMatches(double Length, TProductMode ProductMode) const;
};

class TDBRailsLengthlist : public TBaseList {
  public:
    TDBRailsLengthlist();
    ~TDBRailsLengthlist() override;

    bool Initialize(const std::string& afilename) override;
    TDBRailsLength* Items(int Index) const;
    // A new item (TypID 0, no name, next free ID of the tree) with a new GUID.
    TDBRailsLength* NewItem();
    void RemoveObject(TDBRailsLength* Value);
    // Removes every row of the channel, from the last to the first.
    void DeleteByRailID(int32_t ID);
    TDBRailsLength* GetRaillength(int32_t RailID, double Length, TProductMode ProductMode) const;
    TDBRailsLength* GetRaillengthByLength(double Length, TProductMode ProductMode) const;
    // Appends the rows of the channel in table order; nothing when aList is null.
    void GetRailLengthsForRail(int32_t aRailId, std::vector<TDBRailsLength*>* aList) const;
    const std::vector<std::unique_ptr<TDBRailsLength>>& Objects() const { return FObjects; }

  private:
    void BuildRows();
    std::vector<std::unique_ptr<TDBRailsLength>> FObjects;
};

// ---- bolts ----------------------------------------------------------------------------------

class TDBScrewData_Custom : public TBaseObject {
  public:
    ANKORADE_DBSCREWDATA_CUSTOM_FIELDS(ANKORADE_DB_ACCESSOR)
    // The number of a thread designation "M6" .. "M30" in the row's length unit; 0 for any
    // other text (exact comparison).
    virtual double DurchmesserAsValue(const std::string& DM) const = 0;
};

class TDBScrewData_EU : public TDBScrewData_Custom {
  public:
    ANKORADE_DBSCREWDATA_EU_FIELDS(ANKORADE_DB_ACCESSOR)
    double DurchmesserAsValue(const std::string& DM) const override;  // mm
};

class TDBScrewData_US : public TDBScrewData_Custom {
  public:
    ANKORADE_DBSCREWDATA_US_FIELDS(ANKORADE_DB_ACCESSOR)
    double DurchmesserAsValue(const std::string& DM) const override;  // in
};

class TDBScrewData_USm : public TDBScrewData_US {
  public:
    double DurchmesserAsValue(const std::string& DM) const override;  // mm
};

class TDBScrew : public TBaseObject {
  public:
    ~TDBScrew() override;

    void Assign(const TBaseObject* Source) override;
    // Binds the item and its three data rows, creating missing ones in memory.
    void Initialize(TUniversalObject* UO) override;

    TProductMode ProductMode() const { return FData.ProductMode(); }
    void SetProductMode(TProductMode value) { FData.SetProductMode(value); }
    TDBScrewData_EU* EU() const { return FData.EU(); }
    TDBScrewData_US* US() const { return FData.US(); }
    TDBScrewData_US* US_imperial() const { return FData.US_imperial(); }
    TDBScrewData_USm* US_metrisch() const { return FData.US_metrisch(); }
    TDBScrewData_Custom* Data() const { return FData.Data(); }
    TDBScrewData_Custom* DataFor(TProductMode mode) const { return FData.DataFor(mode); }

    TScrewGuete Guete() const { return ScrewGueteFromCode(GetInt(DBScrewTag::Guete)); }
    void SetGuete(TScrewGuete value);
    TScrewAusfuehrung Ausfuehrung() const {
        return ScrewAusfuehrungFromCode(GetInt(DBScrewTag::Ausfuehrung));
    }
    void SetAusfuehrung(TScrewAusfuehrung value);
    TScrewVerfuegbarkeit Verfuegbarkeit() const {
        return ScrewVerfuegbarkeitFromCode(GetInt(DBScrewTag::Verfuegbarkeit));
    }
    void SetVerfuegbarkeit(TScrewVerfuegbarkeit value);
    std::string Durchmesser() const { return GetText(DBScrewTag::Durchmesser); }
    void SetDurchmesser(const std::string& value) { SetText(DBScrewTag::Durchmesser, value); }
    TScrewType ScrewType() const { return ScrewTypeFromCode(GetInt(DBScrewTag::ScrewType)); }
    // stnone leaves the stored value unchanged.
    void SetScrewType(TScrewType value);
    bool IsDynamic() const { return GetBool(DBScrewTag::IsDynamic); }
    void SetIsDynamic(bool value) { SetBool(DBScrewTag::IsDynamic, value); }

    double GetLaenge() const;  // Laenge of the current mode's row; 0 for another mode
    double GetDurchmesserAsValue(const std::string& DM) const;
    TGewindeDurchmesserType GewindeDurchmesserTyp() const;
    std::string GetGueteAsString() const;  // texts 1276 .. 1280
    // The finish as the bolt's designation writes it, in every language: "zp", "hdg"; empty for
    // sanone.
    std::string GetAusfuehrungAsString() const;
    // Designation, "x", the European length, the finish and the grade.
    std::string GetBezeichnungLong() const;
    bool CheckDynamic(bool DynamicLoads) const;
    bool CheckLaengskraft(TProductMode ProductMode, bool HasLaengslast) const;
    bool CheckBrandbeanspruchung(TProductMode ProductMode,
                                 TFeuerwiderstandsdauer Feuerwiderstandsdauer) const;

  private:
    TModeDataSet<TDBScrewData_Custom, TDBScrewData_EU, TDBScrewData_US, TDBScrewData_USm> FData;
};

class TDBScrewslist : public TBaseList {
  public:
    TDBScrewslist();
    ~TDBScrewslist() override;

    // Loads the file, builds one bolt per item and orders the bolts by their European diameter,
    // largest first (bolts of one diameter stay in file order).
    bool Initialize(const std::string& afilename) override;
    TDBScrew* Items(int Index) const;
    TDBScrew* NewItem();
    void RemoveObject(TDBScrew* Value);
    void SetProductMode(TProductMode value);
    TDBScrew* GetScrewByGUID(const std::string& GUID) const;
    TDBScrew* GetScrewByID(int32_t ID) const;
    const std::vector<std::unique_ptr<TDBScrew>>& Objects() const { return FObjects; }

  private:
    void BuildRows();
    std::vector<std::unique_ptr<TDBScrew>> FObjects;
};

// ---- bolt-to-channel connections ---------------------------------------------------------------

class TDBScrewConnectionData_Custom : public TBaseObject {
  public:
    ANKORADE_DBSCREWCONNECTIONDATA_FIELDS(ANKORADE_DB_ACCESSOR)
};
class TDBScrewConnectionData_EU : public TDBScrewConnectionData_Custom {};
class TDBScrewConnectionData_US : public TDBScrewConnectionData_Custom {};

class TDBScrewConnection : public TBaseObject {
  public:
    ~TDBScrewConnection() override;

    void Assign(const TBaseObject* Source) override;
    void Initialize(TUniversalObject* UO) override;

    TProductMode ProductMode() const { return FData.ProductMode(); }
    void SetProductMode(TProductMode value) { FData.SetProductMode(value); }
    TDBScrewConnectionData_EU* EU() const { return FData.EU(); }
    TDBScrewConnectionData_US* US() const { return FData.US(); }
    TDBScrewConnectionData_US* US_imperial() const { return FData.US_imperial(); }
    TDBScrewConnectionData_US* US_metrisch() const { return FData.US_metrisch(); }
    TDBScrewConnectionData_Custom* Data() const { return FData.Data(); }
    TDBScrewConnectionData_Custom* DataFor(TProductMode mode) const { return FData.DataFor(mode); }

    int32_t RailID() const { return GetInt(DBScrewConnectionTag::RailID); }
    void SetRailID(int32_t value) { SetInt(DBScrewConnectionTag::RailID, value); }
    int32_t ScrewID() const { return GetInt(DBScrewConnectionTag::ScrewID); }
    void SetScrewID(int32_t value) { SetInt(DBScrewConnectionTag::ScrewID, value); }

  private:
    TModeDataSet<TDBScrewConnectionData_Custom, TDBScrewConnectionData_EU, TDBScrewConnectionData_US> FData;
};

struct TDictionaryKey {
    int32_t RailId = 0;
    int32_t ScrewId = 0;
    bool operator==(const TDictionaryKey&) const = default;
};

struct TDictionaryKeyHash {
    std::size_t operator()(const TDictionaryKey& key) const noexcept {
        return std::hash<uint64_t>()((static_cast<uint64_t>(static_cast<uint32_t>(key.RailId)) << 32) |
                                     static_cast<uint32_t>(key.ScrewId));
    }
};

// The connections, with a hash map from (channel ID, bolt ID) to a connection. Several rows may
// carry the same pair; the map always points to the LAST of them in table order, like every
// other catalogue lookup, and keeps doing so when rows are added or deleted.
class TDBScrewConnectionlist : public TBaseList {
  public:
    TDBScrewConnectionlist();
    ~TDBScrewConnectionlist() override;

    bool Initialize(const std::string& afilename) override;
    // Rebuilds the rows and the map from the list's items (the list must be this table's own).
    bool InitializeFromList(TUniversalList* aUniList);
    TDBScrewConnection* Items(int Index) const;
    TDBScrewConnection* GetConnection(int32_t aRailId, int32_t aScrewId) const;
    bool IsConnected(int32_t RailID, int32_t ScrewID) const {
        return GetConnection(RailID, ScrewID) != nullptr;
    }
    // Appends a connection for a pair that has none yet; nothing otherwise.
    void AddConnection(int32_t RailID, int32_t ScrewID);
    // Removes the connection the pair is found under (item and row); an earlier row of the
    // same pair, if any, is found from then on. False when the pair has none.
    bool DeleteConnection(int32_t RailID, int32_t ScrewID);
    void DeleteByRailID(int32_t ID);
    void DeleteByScrewID(int32_t ID);
    void SetProductMode(TProductMode value);
    // Whether the pair is qualified for the seismic category: always outside seikCDEF and in
    // pmEurope; in the US modes only with a connection whose Vyss_seismic and Nss_seismic (and,
    // with a longitudinal load, Vxss_seismic) of that mode are non-zero; False for another mode.
    bool CheckSeismic(TProductMode ProductMode, TSeismicKategorieType SeismicType, int32_t screwID,
                      int32_t railID, bool HasLaengsLast) const;
    const std::vector<std::unique_ptr<TDBScrewConnection>>& Objects() const { return FObjects; }

  private:
    std::vector<std::unique_ptr<TDBScrewConnection>> FObjects;
    std::unordered_map<TDictionaryKey, TDBScrewConnection*, TDictionaryKeyHash> FConnectionDictionary;
};

// The four catalogue lists as the object-to-XML writer sees them: every row with its data rows
// and outlines as parts.
TSerialObject CatalogueSerialObject(TDBRailsList& list);
TSerialObject CatalogueSerialObject(TDBRailsLengthlist& list);
TSerialObject CatalogueSerialObject(TDBScrewslist& list);
TSerialObject CatalogueSerialObject(TDBScrewConnectionlist& list);
