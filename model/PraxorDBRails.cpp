// Channel and standard-length catalogues.

#include <algorithm>
#include <cctype>
#include <cmath>
#include <exception>

#include "CatalogueRows.h"
#include "PraxorDB.h"
#include "TextProvider.h"
#include "UniversalList.h"
#include "UniversalObject.h"
#include "VandrekUnits.h"

namespace {

// Wraps generic item lists in typed rows for two catalogues: channels, with their outline points
// and regional design data, and standard lengths that refer to a channel by its ID. Initialize
// loads a list through TBaseList and BuildRows then makes one row object per item, so lookups,
// sorting and removal work on row objects bound to the underlying items. Each list owns its rows;
// lookups hand out plain pointers, or null when nothing fits. The channel's product mode decides
// whether European or US data supplies its length limits, while the design formulas turn stored
// values into spacings and factors on demand.
std::string TrimUpper(const std::string& text) {
    // The parameter is unsigned char because std::isspace is undefined for negative values, which
    // a plain char above 127 can be.
    const auto isSpace = [](unsigned char c) { return std::isspace(c) != 0; };
    auto first = std::find_if_not(text.begin(), text.end(), isSpace);
    auto last = std::find_if_not(text.rbegin(), text.rend(), isSpace).base();
    // For blank text the forward search stops at the end and the backward one at the beginning, so
    // last lies before first; the guard then builds an empty string instead of an invalid range.
    std::string result(first, first < last ? last : first);
    for (char& c : result) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return result;
}

// Linear interpolation through (bLo, uLo) and (bHi, uHi), written from the upper end.
double Interpolate(double b, double bLo, double uLo, double bHi, double uHi) {
    // At b == bHi the second term is zero, and at b == bLo it takes off the whole rise, giving
    // uLo. With b = 200 between 150 and 250, the result is uHi minus half of (uHi - uLo). bLo and
    // bHi must differ, or the division breaks down.
    return static_cast<double>(static_cast<long double>(uHi) +
                               (static_cast<long double>(uHi) - uLo) / (bHi - bLo) * (b - bHi));
}

// The two terms meet at hef == h0, where 2 * (2.8 - 1.3) is exactly 3. Below h0 the first one
// wins: hef 90 with h0 180 gives 2 * 2.15 * 90 = 387 against 270. From h0 upwards the result is 3
// * hef. Both arguments must be in the same unit.
long double ScrnOf(long double hef, long double h0) {
    return std::max(2.0L * (2.8L - 1.3L * hef / h0) * hef, 3.0L * hef);
}

}  // namespace

// SetLaenge and the fallback in LaengeInch both convert through here, so a stored inch value and a
// derived one follow the same rounding.
double RailsLengthInchOf(int32_t laengeMm) { return MmToInchRounded(laengeMm); }

// ---------------------------------------------------------------------------------------------
// TKonturlist

TKonturlist::TKonturlist() = default;
TKonturlist::~TKonturlist() = default;

// Binds to the given list without taking it over, and rebuilds the points from it. A null list is
// a valid state: the outline is empty, the result is true, and NewItem and Assign do nothing until
// a real list is bound.
bool TKonturlist::Initialize(TUniversalList* Unilist) {
    FUnilist = Unilist;
    FKonturpoints.clear();
    if (!FUnilist) return true;
    try {
        for (int i = 0; i < FUnilist->Count(); ++i) {
            auto point = std::make_unique<TKonturpunkt>();
            point->Initialize(FUnilist->GetItem(i));
            FKonturpoints.push_back(std::move(point));
        }
    } catch (const std::exception&) {
        // Points built before the exception stay in FKonturpoints, so false can go with a partly
        // filled outline.
        return false;
    }
    return true;
}

TKonturpunkt* TKonturlist::Items(int Index) const {
    return Index >= 0 && Index < Count() ? FKonturpoints[Index].get() : nullptr;
}

// The item is created in the bound list first and the point is then tied to it, so both sides grow
// together. The outline keeps ownership of the returned point.
TKonturpunkt* TKonturlist::NewItem() {
    if (!FUnilist) return nullptr;
    auto point = std::make_unique<TKonturpunkt>();
    point->Initialize(FUnilist->NewItem(nullptr, kKonturpunktTypID, kKonturpunktName));
    FKonturpoints.push_back(std::move(point));
    return FKonturpoints.back().get();
}

void TKonturlist::RemoveObject(TKonturpunkt* Value) { RemoveRow(FKonturpoints, Value); }

void TKonturlist::Assign(const TKonturlist* Source) {
    if (!FUnilist || !Source || Source == this) return;
    FKonturpoints.clear();  // the views go before the items they are bound to
    FUnilist->Assign(Source->FUnilist, true, true, 0, false);
    // The copied list holds different items now, so the points are built again from the same
    // FUnilist.
    Initialize(FUnilist);
}

// ---------------------------------------------------------------------------------------------
// TDBRailData_EU

double TDBRailData_EU::GetFaktorBetonguete(TBetonGuete Value) const {
    // Fixed factors are the last number in the grade's name divided by 15, so bgC16_20 gives 20 /
    // 15 = 1.33 and bgLC12_13 drops below 1 at 0.87. The grades from C20/25 to C50/60 read their
    // factor from the channel's data instead. Grades above C50/60 share its factor, lightweight
    // ones above LC50/55 stay at 55 / 15, and an unlisted grade gets the neutral 1.0.
    switch (Value) {
        case bgC16_20:
            return 20.0 / 15.0;
        case bgC20_25:
            return PsiC20_25();
        case bgC25_30:
            return PsiC25_30();
        case bgC30_37:
            return PsiC30_37();
        case bgC35_45:
            return PsiC35_45();
        case bgC40_50:
            return PsiC40_50();
        case bgC45_55:
            return PsiC45_55();
        case bgC50_60:
        case bgC55_67:
        case bgC60_75:
        case bgC70_85:
        case bgC80_95:
        case bgC90_105:
            return PsiC50_60();
        case bgCube35:
            return 35.0 / 15.0;
        case bgCube40:
            return 40.0 / 15.0;
        case bgLC12_13:
            return 13.0 / 15.0;
        case bgLC16_18:
            return 18.0 / 15.0;
        case bgLC20_22:
            return 22.0 / 15.0;
        case bgLC25_28:
            return 28.0 / 15.0;
        case bgLC30_33:
            return 33.0 / 15.0;
        case bgLC35_38:
            return 38.0 / 15.0;
        case bgLC40_44:
            return 44.0 / 15.0;
        case bgLC45_50:
            return 50.0 / 15.0;
        case bgLC50_55:
        case bgLC55_60:
        case bgLC60_66:
        case bgLC70_77:
        case bgLC80_88:
            return 55.0 / 15.0;
        default:
            return 1.0;
    }
}

// One-sided exposure ignores b. The other two cases treat the stored values as support points over
// b, interpolate between neighbours and hold the end values outside the range. An unknown
// direction yields 0.
double TDBRailData_EU::GetU(TBeflammungsrichtung aBeflammungsrichtung, int32_t b) const {
    switch (aBeflammungsrichtung) {
        case brEinseitig:
            return BrandEinseitigU();
        case brDreiseitig: {
            const double u150 = BrandDreiseitigU150(), u250 = BrandDreiseitigU250();
            const double u300 = BrandDreiseitigU300(), u400 = BrandDreiseitigU400();
            // The tests run in ascending order, so each one can rely on b being at or above the
            // previous support point. For b = 275 the third test applies and gives the mean of
            // u250 and u300.
            if (b <= 150) return u150;
            if (b < 250) return Interpolate(b, 150, u150, 250, u250);
            if (b < 300) return Interpolate(b, 250, u250, 300, u300);
            if (b < 400) return Interpolate(b, 300, u300, 400, u400);
            return u400;
        }
        // Same scheme with five support points at 180, 210, 240, 300 and 400; b = 270 lies halfway
        // between 240 and 300 and gives the mean of u240 and u300.
        case brVierseitig: {
            const double u180 = BrandVierseitigU180(), u210 = BrandVierseitigU210();
            const double u240 = BrandVierseitigU240(), u300 = BrandVierseitigU300();
            const double u400 = BrandVierseitigU400();
            if (b <= 180) return u180;
            if (b < 210) return Interpolate(b, 180, u180, 210, u210);
            if (b < 240) return Interpolate(b, 210, u210, 240, u240);
            if (b < 300) return Interpolate(b, 240, u240, 300, u300);
            if (b < 400) return Interpolate(b, 300, u300, 400, u400);
            return u400;
        }
        default:
            return 0.0;
    }
}

// Rises with hef and is capped at 1 from hef = 180 upwards. For hef = 90 it is 0.5 to the power
// 0.15, about 0.90.
double TDBRailData_EU::Alphach() const {
    return static_cast<double>(std::min(1.0L, std::pow(static_cast<long double>(hef()) / 180.0L, 0.15L)));
}

// With the reference depth 180, hef = 180 gives 540 by either term of ScrnOf.
double TDBRailData_EU::Scrn() const { return static_cast<double>(ScrnOf(hef(), 180.0L)); }

// Derived from Scrn so that the edge distance stays half the spacing if the formula changes.
double TDBRailData_EU::Ccrn() const { return Scrn() / 2.0; }

// ---------------------------------------------------------------------------------------------
// TDBRailData_US

namespace {
// The reference depth has to share the unit of hef: 7.1 inches is roughly 180 mm. Modes other than
// imperial use the metric figure.
long double UsH0(TProductMode mode) { return mode == pmUSA_imperial ? 7.1L : 180.0L; }
}  // namespace

// Same curve as the European Alphach, but the mode picks the reference depth. The caller must pass
// the mode that matches the unit of this object's hef; in imperial mode a depth of 3.55 is half of
// 7.1 and gives about 0.90.
double TDBRailData_US::Alphachn(TProductMode ProductMode) const {
    return static_cast<double>(
        std::min(1.0L, std::pow(static_cast<long double>(hef()) / UsH0(ProductMode), 0.15L)));
}

double TDBRailData_US::Scrn(TProductMode ProductMode) const {
    return static_cast<double>(ScrnOf(hef(), UsH0(ProductMode)));
}

double TDBRailData_US::Ccrn(TProductMode ProductMode) const { return Scrn(ProductMode) / 2.0; }

double TDBRailData_US::GetFaktorBetonguete(TBetonGuete Value) const {
    // The psi grades run in steps of 500 from 2500, lightweight and normal-weight alike.
    int psi = 0;
    // Relies on the enumerators of each psi family being consecutive and in ascending order. The
    // third step above bgLPsi2500 gives 2500 + 1500 = 4000; inserting a value into the range would
    // shift the strengths after it.
    if (Value >= bgLPsi2500 && Value <= bgLPsi8500) psi = 2500 + 500 * (Value - bgLPsi2500);
    if (Value >= bgPsi2500 && Value <= bgPsi8500) psi = 2500 + 500 * (Value - bgPsi2500);
    // A grade outside both psi families leaves psi at 0 and must give 1.0, not 0. The 2500 grade
    // also ends at 1.0, 4000 gives 1.6 and 8500 gives 3.4.
    return psi >= 3000 ? psi / 2500.0 : 1.0;
}

// ---------------------------------------------------------------------------------------------
// TDBRail

TDBRail::TDBRail()
    : FRailKonturList(std::make_unique<TKonturlist>()), FAnchorKonturList(std::make_unique<TKonturlist>()) {}

TDBRail::~TDBRail() = default;

// The base class is bound first, then the child items are looked up and handed to the two outlines
// and to FData, so outlines and data work on the children of this row's own item.
void TDBRail::Initialize(TUniversalObject* UO) {
    TBaseObject::Initialize(UO);
    TUniversalObject* railKontur = FindOrCreateChild(kRailKonturTypID, kRailKonturName, true);
    TUniversalObject* anchorKontur = FindOrCreateChild(kAnchorKonturTypID, kAnchorKonturName, true);
    TUniversalObject* eu = FindOrCreateChild(kRailDataEuMetrischTypID, kDatenEuMetrischName, false);
    TUniversalObject* usi = FindOrCreateChild(kRailDataUsImperialTypID, kDatenUsImperialName, false);
    TUniversalObject* usm = FindOrCreateChild(kRailDataUsMetrischTypID, kDatenUsMetrischName, false);
    // An outline item read from a file without points has no child list yet; NewItem needs one.
    FRailKonturList->Initialize(railKontur ? railKontur->PrepareChildList() : nullptr);
    // A missing outline item is passed on as null, which leaves that outline empty.
    FAnchorKonturList->Initialize(anchorKontur ? anchorKontur->PrepareChildList() : nullptr);
    FData.Initialize(eu, usi, usm);
}

void TDBRail::Assign(const TBaseObject* Source) {
    // The cast gives null for a source of another type. The base part is still assigned then, but
    // outlines and design data are copied only from another channel, which also keeps
    // self-assignment from clearing its own points.
    const auto* source = dynamic_cast<const TDBRail*>(Source);
    TBaseObject::Assign(Source);
    if (!source || source == this) return;
    FRailKonturList->Assign(source->FRailKonturList.get());
    FAnchorKonturList->Assign(source->FAnchorKonturList.get());
    FData.Assign(source->FData);
}

TRailMaterial TDBRail::Material() const { return RailMaterialFromCode(GetInt(DBRailTag::Material)); }

void TDBRail::SetMaterial(TRailMaterial value) {
    // rmSt is stored as 0 and rmA4 as 1. Any other value, rmNone included, leaves the stored code
    // as it was.
    if (value == rmSt || value == rmA4) SetInt(DBRailTag::Material, value == rmA4 ? 1 : 0);
}

TAnkertyp TDBRail::Ankertyp() const {
    int32_t code = 0;
    // A row without a stored anchor type counts as atR; a stored code goes through
    // AnkertypFromCode.
    return TryGetInt(DBRailTag::Ankertyp, code) ? AnkertypFromCode(code) : atR;
}

// Stores the enumerator's own number, so renumbering TAnkertyp would change what existing data
// means.
void TDBRail::SetAnkertyp(TAnkertyp value) { SetInt(DBRailTag::Ankertyp, value); }

THerstellungsart TDBRail::Herstellungsart() const {
    return HerstellungsartFromCode(GetInt(DBRailTag::Herstellungsart));
}

void TDBRail::SetHerstellungsart(THerstellungsart value) {
    // Anything but haWarm is written as 0.
    SetInt(DBRailTag::Herstellungsart, value == haWarm ? 1 : 0);
}

std::string TDBRail::GetAnkertypName() const {
    switch (Ankertyp()) {
        case atR:
            return "R";
        case atR1:
            return "R1";
        case atR3:
            return "R3";
        case atT128:
            return "T128";
        case atT140:
            return "T140";
    }
    // Reached for a value outside the five cases, which has no name.
    return std::string();
}

std::string TDBRail::GetCEICEName() const {
    const TAnkertyp a = Ankertyp();
    // Splits the anchor types into the same two families that GetRail uses: T128 and T140 on one
    // side, the rest on the other.
    return a == atT128 || a == atT140 ? "ICE" : "CE";
}

std::string TDBRail::GetAusfuehrungAsString() const {
    switch (Material()) {
        case rmSt:
            return kFinishHotDipGalvanised;
        case rmA4:
            return kFinishStainlessA4;
        default:
            return std::string();
    }
}

int32_t TDBRail::GetDefaultSchraubendurchmesser() const {
    // The width comes from the European data whatever the product mode is. Upper bounds are
    // inclusive: 48 gives 12, while 48.5 already gives 16. Negative widths and widths above 100
    // fall back to 10.
    const double b = EU()->Profilbreite();
    if (b < 0) return 10;
    if (b <= 37) return 10;
    if (b <= 48) return 12;
    if (b <= 54) return 16;
    if (b <= 71) return 20;
    if (b <= 100) return 24;
    return 10;
}

// ---------------------------------------------------------------------------------------------
// TDBRailsList

TDBRailsList::TDBRailsList() = default;

// Rows are bound to items of FUniList, so they are dropped here, before destruction of the base
// class begins.
TDBRailsList::~TDBRailsList() { FObjects.clear(); }

bool TDBRailsList::Initialize(const std::string& afilename) {
    // Old rows go before the base class loads, so none stays bound to an item of the earlier list,
    // and a failed load does not leave the previous channels visible.
    FObjects.clear();
    const bool result = TBaseList::Initialize(afilename);
    if (result) BuildRows();
    return result;
}

void TDBRailsList::BuildRows() {
    // Clearing first lets this run again without duplicating rows. Pointers handed out earlier
    // become invalid.
    FObjects.clear();
    for (int i = 0; i < FUniList->Count(); ++i) {
        auto rail = std::make_unique<TDBRail>();
        rail->Initialize(FUniList->GetItem(i));
        FObjects.push_back(std::move(rail));
    }
}

TDBRail* TDBRailsList::Items(int Index) const {
    return Index >= 0 && Index < static_cast<int>(FObjects.size()) ? FObjects[Index].get() : nullptr;
}

// The loop runs to the end, so with duplicate GUIDs the last row in the current order wins.
// GetRailByID follows the same rule.
TDBRail* TDBRailsList::GetRailByGUID(const std::string& GUID) const {
    TDBRail* found = nullptr;
    for (const auto& rail : FObjects)
        if (rail->GUID() == GUID) found = rail.get();
    return found;
}

TDBRail* TDBRailsList::GetRailByID(int32_t ID) const {
    TDBRail* found = nullptr;
    for (const auto& rail : FObjects)
        if (rail->ID() == ID) found = rail.get();
    return found;
}

TDBRail* TDBRailsList::GetRail(const std::string& ProfilTyp, const std::string& Material,
                               const std::string& Ankertyp) const {
    const std::string material = TrimUpper(Material);
    // Text other than ST or A4 becomes rmNone, which then matches only channels whose own material
    // is rmNone.
    const TRailMaterial wantedMaterial = material == "ST" ? rmSt : material == "A4" ? rmA4 : rmNone;
    const std::string anchor = TrimUpper(Ankertyp);
    // The anchor text only selects a family: T128 also finds a T140 channel, and R, R1, R3, an
    // empty text or an unknown one are treated alike.
    const bool tFamily = anchor == "T128" || anchor == "T140";
    const std::string profil = TrimUpper(ProfilTyp);

    TDBRail* found = nullptr;
    for (const auto& rail : FObjects) {
        const TAnkertyp a = rail->Ankertyp();
        const bool railTFamily = a == atT128 || a == atT140;
        if (rail->IsDynamic() || rail->Material() != wantedMaterial || railTFamily != tFamily) continue;
        // The profile only has to occur somewhere in the name, ignoring case, so a short text can
        // fit several channels and an empty one fits every name. The last fitting row is returned,
        // which makes the result depend on the current order.
        if (TrimUpper(rail->Bezeichnung()).find(profil) == std::string::npos) continue;
        found = rail.get();
    }
    return found;
}

TDBRail* TDBRailsList::NewItem() {
    auto rail = std::make_unique<TDBRail>();
    // The new item is appended to the backing list and bound before NewGuID gives the row its own
    // identity.
    rail->Initialize(FUniList->NewItem(nullptr, kRowTypID, std::string()));
    rail->NewGuID();
    FObjects.push_back(std::move(rail));
    return FObjects.back().get();
}

void TDBRailsList::RemoveObject(TDBRail* Value) { RemoveRow(FObjects, Value); }

void TDBRailsList::SetProductMode(TProductMode value) {
    // Reaches the channels present at the time of the call; rows added later are not covered by
    // it.
    for (const auto& rail : FObjects) rail->SetProductMode(value);
}

namespace {
bool BeforeInNameOrder(const TDBRail& a, const TDBRail& b) {
    const bool aWarm = a.Herstellungsart() == haWarm, bWarm = b.Herstellungsart() == haWarm;
    // Warm channels sort ahead of the others whatever their names; within a group std::string
    // comparison decides, so upper case comes before lower case.
    if (aWarm != bWarm) return aWarm;
    return a.Bezeichnung() < b.Bezeichnung();
}
}  // namespace

void TDBRailsList::Sort() {
    // Reorders the row objects but not the items of FUniList, so an index into Items may no longer
    // match the same index there. Rows that compare equal keep their relative order.
    std::stable_sort(FObjects.begin(), FObjects.end(),
                     [](const auto& a, const auto& b) { return BeforeInNameOrder(*a, *b); });
}

// Sorts a separate vector of borrowed pointers, so the list keeps its own order. The pointers stay
// usable only as long as the rows are neither removed nor rebuilt.
std::vector<TDBRail*> TDBRailsList::InNameOrder() const {
    std::vector<TDBRail*> rails;
    for (const auto& rail : FObjects) rails.push_back(rail.get());
    std::stable_sort(rails.begin(), rails.end(),
                     [](const TDBRail* a, const TDBRail* b) { return BeforeInNameOrder(*a, *b); });
    return rails;
}

namespace {
// Minl or Maxl of the channel's own mode; false for a mode outside the three.
bool LengthLimit(const TDBRail& rail, bool maximum, double& value) {
    // Both US modes read the same US data object. On a false return value is left untouched, so
    // callers must test the result first.
    switch (rail.ProductMode()) {
        case pmEurope:
            value = maximum ? rail.EU()->Maxl() : rail.EU()->Minl();
            return true;
        case pmUSA_imperial:
        case pmUSA_metric:
            value = maximum ? rail.US()->Maxl() : rail.US()->Minl();
            return true;
        default:
            return false;
    }
}
}  // namespace

double TDBRailsList::GetMaxL() const {
    // Stays 0 when the list is empty or no channel has a limit above 0.
    double result = 0;
    for (const auto& rail : FObjects) {
        double v = 0;
        if (LengthLimit(*rail, true, v) && v > result) result = v;
    }
    return result;
}

double TDBRailsList::GetMinL() const {
    // Starts at the largest 32-bit integer, so that any ordinary limit replaces it. An empty list
    // returns this number, and callers have to expect it.
    double result = 2147483647.0;
    for (const auto& rail : FObjects) {
        double v = 0;
        if (LengthLimit(*rail, false, v) && v < result) result = v;
    }
    return result;
}

// ---------------------------------------------------------------------------------------------
// TDBRailsLength

void TDBRailsLength::SetLaenge(int32_t value) {
    SetInt(DBRailsLengthTag::Laenge, value);
    // The inch value is rewritten with each change of the millimetre value, because LaengeInch
    // prefers the stored one and would otherwise return a stale length.
    SetDouble(DBRailsLengthTag::LaengeInch, RailsLengthInchOf(value));
}

double TDBRailsLength::LaengeInch() const {
    // Rows without a stored inch value derive it from the millimetres without writing it back.
    if (!HasValue(DBRailsLengthTag::LaengeInch)) return RailsLengthInchOf(Laenge());
    return GetDouble(DBRailsLengthTag::LaengeInch);
}

// Length is read in inches for pmUSA_imperial and in millimetres for the other two modes; an
// unknown mode matches nothing.
bool TDBRailsLength::LengthMatches(double Length, TProductMode ProductMode) const {
    switch (ProductMode) {
        case pmUSA_imperial:
            return ModelSameValue(LaengeInch(), Length);
        case pmEurope:
        case pmUSA_metric: {
            // Single precision with a relative tolerance of 1e-4 (at least 1e-4): below 10000 mm
            // only the exact whole millimetre matches.
            const float a = static_cast<float>(Laenge());
            // The request is rounded to whole millimetres first, so 6000.3 matches a row of 6000.
            // A request of 6001 does not, as the tolerance there is 0.6. At 20000 the tolerance is
            // 2, and 20001 would match.
            const float b = static_cast<float>(RoundHalfEven(Length));
            const float tolerance = std::max(std::min(std::fabs(a), std::fabs(b)) * 1e-4f, 1e-4f);
            return std::fabs(a - b) <= tolerance;
        }
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------------------------
// TDBRailsLengthlist

TDBRailsLengthlist::TDBRailsLengthlist() = default;

TDBRailsLengthlist::~TDBRailsLengthlist() { FObjects.clear(); }

bool TDBRailsLengthlist::Initialize(const std::string& afilename) {
    // Same order as in TDBRailsList: rows go first, then the load, and rows are rebuilt only if it
    // succeeds.
    FObjects.clear();
    const bool result = TBaseList::Initialize(afilename);
    if (result) BuildRows();
    return result;
}

void TDBRailsLengthlist::BuildRows() {
    FObjects.clear();
    for (int i = 0; i < FUniList->Count(); ++i) {
        auto row = std::make_unique<TDBRailsLength>();
        row->Initialize(FUniList->GetItem(i));
        FObjects.push_back(std::move(row));
    }
}

TDBRailsLength* TDBRailsLengthlist::Items(int Index) const {
    return Index >= 0 && Index < static_cast<int>(FObjects.size()) ? FObjects[Index].get() : nullptr;
}

TDBRailsLength* TDBRailsLengthlist::NewItem() {
    auto row = std::make_unique<TDBRailsLength>();
    // The row is bound to its new list item before it gets a GUID and joins FObjects, which keeps
    // ownership of the returned row.
    row->Initialize(FUniList->NewItem(nullptr, kRowTypID, std::string()));
    row->NewGuID();
    FObjects.push_back(std::move(row));
    return FObjects.back().get();
}

void TDBRailsLengthlist::RemoveObject(TDBRailsLength* Value) { RemoveRow(FObjects, Value); }

void TDBRailsLengthlist::DeleteByRailID(int32_t ID) {
    // Runs backwards because each removal shortens FObjects; only rows already checked move down,
    // so none is skipped.
    for (int i = static_cast<int>(FObjects.size()) - 1; i >= 0; --i)
        if (FObjects[i]->IDRail() == ID) RemoveObject(FObjects[i].get());
}

TDBRailsLength* TDBRailsLengthlist::GetRaillength(int32_t RailID, double Length,
                                                  TProductMode ProductMode) const {
    // If several rows of the channel match, the last one is returned.
    TDBRailsLength* found = nullptr;
    for (const auto& row : FObjects)
        if (row->IDRail() == RailID && row->LengthMatches(Length, ProductMode)) found = row.get();
    return found;
}

// Ignores the channel, so the row found may belong to any of them. Use GetRaillength when the
// channel matters.
TDBRailsLength* TDBRailsLengthlist::GetRaillengthByLength(double Length, TProductMode ProductMode) const {
    TDBRailsLength* found = nullptr;
    for (const auto& row : FObjects)
        if (row->LengthMatches(Length, ProductMode)) found = row.get();
    return found;
}

void TDBRailsLengthlist::GetRailLengthsForRail(int32_t aRailId, std::vector<TDBRailsLength*>* aList) const {
    // Matches are appended in list order and entries already in aList stay, so a caller who wants
    // only this channel's lengths must pass an empty vector. The rows remain owned by this list.
    if (!aList) return;
    for (const auto& row : FObjects)
        if (row->IDRail() == aRailId) aList->push_back(row.get());
}
