// Bolt and bolt-to-channel connection catalogues.

#include <algorithm>
#include <charconv>
#include <utility>

#include "CatalogueRows.h"
#include "PraxorDB.h"
#include "TextProvider.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Thread designation to its nominal diameter in mm; 0 for anything else.
double ThreadDiameterMm(const std::string& DM) {
    // Names are matched exactly, case included: "M12" gives 12, while "m12", "M14" and an empty
    // text give 0. A size added here also needs an entry in the separate table of
    // TDBScrew::GewindeDurchmesserTyp.
    static const std::pair<const char*, double> kThreads[] = {
        {"M6", 6},   {"M8", 8},   {"M10", 10}, {"M12", 12}, {"M16", 16},
        {"M20", 20}, {"M24", 24}, {"M27", 27}, {"M30", 30},
    };
    for (const auto& [name, mm] : kThreads)
        if (DM == name) return mm;
    return 0.0;
}

// The shortest text of a number (up to 15 significant digits), with '.' whatever the locale.
std::string ShortestNumberText(double value) {
    char buffer[64];
    // The general format drops trailing zeros, so 40.0 becomes "40" and 12.5 stays "12.5". If the
    // conversion fails, the text is empty.
    const auto [end, ec] =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::general, 15);
    return ec == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Bolt data rows

double TDBScrewData_EU::DurchmesserAsValue(const std::string& DM) const { return ThreadDiameterMm(DM); }

double TDBScrewData_US::DurchmesserAsValue(const std::string& DM) const {
    // Converts mm to inches: M12 gives 12 / 25.4, about 0.472. The EU and US metric rows return
    // mm, so diameters from different blocks must not be compared directly.
    return ThreadDiameterMm(DM) / 25.4;
}

double TDBScrewData_USm::DurchmesserAsValue(const std::string& DM) const { return ThreadDiameterMm(DM); }

// ---------------------------------------------------------------------------------------------
// TDBScrew

TDBScrew::~TDBScrew() = default;

void TDBScrew::Initialize(TUniversalObject* UO) {
    // The base class takes the item first, because the data blocks are looked up as its children
    // and created if absent. FData expects them in the order EU, US imperial, US metric.
    TBaseObject::Initialize(UO);
    TUniversalObject* eu = FindOrCreateChild(kScrewDataEuMetrischTypID, kDatenEuMetrischName, false);
    TUniversalObject* usi = FindOrCreateChild(kScrewDataUsImperialTypID, kDatenUsImperialName, false);
    TUniversalObject* usm = FindOrCreateChild(kScrewDataUsMetrischTypID, kDatenUsMetrischName, false);
    FData.Initialize(eu, usi, usm);
}

void TDBScrew::Assign(const TBaseObject* Source) {
    // The cast yields null for a null source or one of another class. The base part is still
    // passed on in that case, but the data blocks are copied only from another TDBScrew.
    const auto* source = dynamic_cast<const TDBScrew*>(Source);
    TBaseObject::Assign(Source);
    if (!source || source == this) return;
    FData.Assign(source->FData);
}

void TDBScrew::SetGuete(TScrewGuete value) {
    // A grade past the last known one is dropped silently and the stored grade stays. The next two
    // setters work alike, so an enumerator appended to one of these types needs its limit raised.
    if (value <= sgF4_70) SetInt(DBScrewTag::Guete, value);
}

void TDBScrew::SetAusfuehrung(TScrewAusfuehrung value) {
    if (value <= safv) SetInt(DBScrewTag::Ausfuehrung, value);
}

void TDBScrew::SetVerfuegbarkeit(TScrewVerfuegbarkeit value) {
    if (value <= svAnfrage) SetInt(DBScrewTag::Verfuegbarkeit, value);
}

void TDBScrew::SetScrewType(TScrewType value) {
    // The type is stored as its code from ScrewTypeCode, not as the enum's own number. Code 0 is
    // not written, so the stored type stays as it was.
    const int32_t code = ScrewTypeCode(value);
    if (code != 0) SetInt(DBScrewTag::ScrewType, code);
}

double TDBScrew::GetLaenge() const { return Data() ? Data()->Laenge() : 0.0; }

double TDBScrew::GetDurchmesserAsValue(const std::string& DM) const {
    return Data() ? Data()->DurchmesserAsValue(DM) : 0.0;
}

TGewindeDurchmesserType TDBScrew::GewindeDurchmesserTyp() const {
    static const std::pair<const char*, TGewindeDurchmesserType> kTypes[] = {
        {"M6", gdtM6},   {"M8", gdtM8},   {"M10", gdtM10}, {"M12", gdtM12}, {"M16", gdtM16},
        {"M20", gdtM20}, {"M24", gdtM24}, {"M27", gdtM27}, {"M30", gdtM30},
    };
    const std::string dm = Durchmesser();
    for (const auto& [name, type] : kTypes)
        if (dm == name) return type;
    return gdtNone;
}

std::string TDBScrew::GetGueteAsString() const {
    switch (Guete()) {
        case sg4_6:
            return GetRes(1276);
        case sg8_8:
            return GetRes(1277);
        case sgA4_50:
            return GetRes(1278);
        case sgA4_70:
            return GetRes(1279);
        case sgF4_70:
            return GetRes(1280);
    }
    return std::string();
}

std::string TDBScrew::GetAusfuehrungAsString() const {
    switch (Ausfuehrung()) {
        case sagv:
            return kFinishZincPlated;
        case safv:
            return kFinishHotDipGalvanised;
        default:
            return std::string();
    }
}

std::string TDBScrew::GetBezeichnungLong() const {
    // The length comes from the EU block whatever the product mode, unlike GetLaenge, which asks
    // Data(). A bolt named "M12" with length 40 starts as "M12x40", followed by finish and grade.
    return Bezeichnung() + "x" + ShortestNumberText(EU()->Laenge()) + " " + GetAusfuehrungAsString() + " " +
           GetGueteAsString();
}

bool TDBScrew::CheckDynamic(bool DynamicLoads) const { return !DynamicLoads || IsDynamic(); }

bool TDBScrew::CheckLaengskraft(TProductMode ProductMode, bool HasLaengslast) const {
    double resistance = 0, factor = 0;
    switch (ProductMode) {
        case pmEurope:
            resistance = EU()->Vrkslx();
            factor = EU()->gammaMslx();
            break;
        case pmUSA_imperial:
            resistance = US_imperial()->Vrkslx();
            factor = US_imperial()->phiMslx();
            break;
        case pmUSA_metric:
            resistance = US_metrisch()->Vrkslx();
            factor = US_metrisch()->phiMslx();
            break;
        default:
            return false;
    }
    // With a longitudinal load both values must be positive, without one both must be exactly 0. A
    // bolt with 7.0 and 1.4 therefore passes only with the load, one with 0 and 0 only without it,
    // and a bolt with just one value set fails both ways.
    if (HasLaengslast) return resistance > 0 && factor > 0;
    return resistance == 0 && factor == 0;
}

bool TDBScrew::CheckBrandbeanspruchung(TProductMode ProductMode,
                                       TFeuerwiderstandsdauer Feuerwiderstandsdauer) const {
    switch (ProductMode) {
        case pmEurope:
            // The single value Nrks_fi90 decides for whatever duration is asked, and 0 counts as
            // no fire resistance. In the US modes a bolt passes only if no duration is asked.
            return Feuerwiderstandsdauer == fwdNone || EU()->Nrks_fi90() != 0;
        case pmUSA_imperial:
        case pmUSA_metric:
            return Feuerwiderstandsdauer == fwdNone;
        default:
            return false;
    }
}

// ---------------------------------------------------------------------------------------------
// TDBScrewslist

TDBScrewslist::TDBScrewslist() = default;

TDBScrewslist::~TDBScrewslist() { FObjects.clear(); }

bool TDBScrewslist::Initialize(const std::string& afilename) {
    // The rows refer to items of the list that is about to be loaded anew, so they are dropped
    // first. A failed load leaves the catalogue without rows.
    FObjects.clear();
    const bool result = TBaseList::Initialize(afilename);
    if (result) BuildRows();
    return result;
}

void TDBScrewslist::BuildRows() {
    FObjects.clear();
    for (int i = 0; i < FUniList->Count(); ++i) {
        auto screw = std::make_unique<TDBScrew>();
        screw->Initialize(FUniList->GetItem(i));
        FObjects.push_back(std::move(screw));
    }
    // Largest diameter first; a stable sort keeps bolts of one diameter in file order so that
    // "last match" lookups do not depend on the sort's whims.
    std::stable_sort(FObjects.begin(), FObjects.end(), [](const auto& a, const auto& b) {
        // Compares EU diameters whatever the product mode: M8, M16, M12 become M16, M12, M8. An
        // unknown thread counts as 0 and sorts behind the known sizes.
        return a->EU()->DurchmesserAsValue(a->Durchmesser()) > b->EU()->DurchmesserAsValue(b->Durchmesser());
    });
}

TDBScrew* TDBScrewslist::Items(int Index) const {
    return Index >= 0 && Index < static_cast<int>(FObjects.size()) ? FObjects[Index].get() : nullptr;
}

TDBScrew* TDBScrewslist::NewItem() {
    auto screw = std::make_unique<TDBScrew>();
    screw->Initialize(FUniList->NewItem(nullptr, kRowTypID, std::string()));
    screw->NewGuID();
    // The row is appended without regard to the diameter order, which BuildRows alone establishes.
    // FObjects owns it, and the returned pointer survives growth of the vector because the row
    // itself does not move.
    FObjects.push_back(std::move(screw));
    return FObjects.back().get();
}

void TDBScrewslist::RemoveObject(TDBScrew* Value) { RemoveRow(FObjects, Value); }

void TDBScrewslist::SetProductMode(TProductMode value) {
    // Reaches the row objects present now; Initialize builds new ones, so set the mode after
    // loading.
    for (const auto& screw : FObjects) screw->SetProductMode(value);
}

TDBScrew* TDBScrewslist::GetScrewByGUID(const std::string& GUID) const {
    TDBScrew* found = nullptr;
    // The scan runs on after a hit, so of two rows with the same GUID the later one is returned.
    // GetScrewByID follows the same rule.
    for (const auto& screw : FObjects)
        if (screw->GUID() == GUID) found = screw.get();
    return found;
}

TDBScrew* TDBScrewslist::GetScrewByID(int32_t ID) const {
    TDBScrew* found = nullptr;
    for (const auto& screw : FObjects)
        if (screw->ID() == ID) found = screw.get();
    return found;
}

// ---------------------------------------------------------------------------------------------
// TDBScrewConnection

TDBScrewConnection::~TDBScrewConnection() = default;

void TDBScrewConnection::Initialize(TUniversalObject* UO) {
    TBaseObject::Initialize(UO);
    TUniversalObject* eu = FindOrCreateChild(kConnectionDataEuMetrischTypID, kDatenEuMetrischName, false);
    TUniversalObject* usi = FindOrCreateChild(kConnectionDataUsImperialTypID, kDatenUsImperialName, false);
    TUniversalObject* usm = FindOrCreateChild(kConnectionDataUsMetrischTypID, kDatenUsMetrischName, false);
    FData.Initialize(eu, usi, usm);
}

void TDBScrewConnection::Assign(const TBaseObject* Source) {
    const auto* source = dynamic_cast<const TDBScrewConnection*>(Source);
    TBaseObject::Assign(Source);
    if (!source || source == this) return;
    FData.Assign(source->FData);
}

// ---------------------------------------------------------------------------------------------
// TDBScrewConnectionlist

TDBScrewConnectionlist::TDBScrewConnectionlist() = default;

TDBScrewConnectionlist::~TDBScrewConnectionlist() {
    // The map holds plain pointers to rows owned by FObjects, so it is emptied before the rows are
    // destroyed.
    FConnectionDictionary.clear();
    FObjects.clear();
}

bool TDBScrewConnectionlist::Initialize(const std::string& afilename) {
    FConnectionDictionary.clear();
    FObjects.clear();
    const bool result = TBaseList::Initialize(afilename);
    if (!result) return result;
    return InitializeFromList(FUniList.get());
}

bool TDBScrewConnectionlist::InitializeFromList(TUniversalList* aUniList) {
    FConnectionDictionary.clear();
    FObjects.clear();
    if (!aUniList) return true;
    for (int i = 0; i < aUniList->Count(); ++i) {
        auto connection = std::make_unique<TDBScrewConnection>();
        connection->Initialize(aUniList->GetItem(i));
        // A later row of the same pair replaces the earlier one: the map answers the last match.
        FConnectionDictionary[{connection->RailID(), connection->ScrewID()}] = connection.get();
        // The map entry must be written before this move, which leaves connection null. The row
        // keeps its address, so the mapped pointer stays valid.
        FObjects.push_back(std::move(connection));
    }
    return true;
}

TDBScrewConnection* TDBScrewConnectionlist::Items(int Index) const {
    return Index >= 0 && Index < static_cast<int>(FObjects.size()) ? FObjects[Index].get() : nullptr;
}

TDBScrewConnection* TDBScrewConnectionlist::GetConnection(int32_t aRailId, int32_t aScrewId) const {
    const auto it = FConnectionDictionary.find({aRailId, aScrewId});
    return it == FConnectionDictionary.end() ? nullptr : it->second;
}

void TDBScrewConnectionlist::AddConnection(int32_t RailID, int32_t ScrewID) {
    if (GetConnection(RailID, ScrewID)) return;
    auto connection = std::make_unique<TDBScrewConnection>();
    connection->Initialize(FUniList->NewItem(nullptr, kRowTypID, std::string()));
    connection->SetRailID(RailID);
    connection->SetScrewID(ScrewID);
    FConnectionDictionary[{RailID, ScrewID}] = connection.get();
    FObjects.push_back(std::move(connection));
}

bool TDBScrewConnectionlist::DeleteConnection(int32_t RailID, int32_t ScrewID) {
    // Deletes the row the pair is found under, not merely the first one of the pair: removing
    // an earlier duplicate together with the map entry would hide the row that remains.
    const auto it = FConnectionDictionary.find({RailID, ScrewID});
    if (it == FConnectionDictionary.end()) return false;
    // Saved because erasing the entry invalidates the iterator. Once the row is removed, this
    // pointer must not be followed.
    TDBScrewConnection* target = it->second;
    FConnectionDictionary.erase(it);
    for (std::size_t i = 0; i < FObjects.size(); ++i) {
        if (FObjects[i].get() == target) {
            RemoveRowAndItem(FObjects, i);
            break;
        }
    }
    // An earlier row of the pair becomes the one that is found.
    for (auto r = FObjects.rbegin(); r != FObjects.rend(); ++r) {
        // Searching from the back keeps the last-match rule. If rows A and B both join rail 3 and
        // bolt 7, the map names B: the first call removes B and registers A, the second removes A,
        // and the third returns false.
        if ((*r)->RailID() == RailID && (*r)->ScrewID() == ScrewID) {
            FConnectionDictionary[{RailID, ScrewID}] = r->get();
            break;
        }
    }
    return true;
}

void TDBScrewConnectionlist::DeleteByRailID(int32_t ID) {
    // Going backwards, a removal shifts only rows already visited. If a pair occurs twice, the row
    // reached first is the later one, which is also the one the map names, so DeleteConnection
    // removes row i and the earlier duplicate is met further on.
    for (int i = static_cast<int>(FObjects.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(FObjects.size())) continue;
        const TDBScrewConnection* c = FObjects[i].get();
        if (c->RailID() == ID) DeleteConnection(c->RailID(), c->ScrewID());
    }
}

void TDBScrewConnectionlist::DeleteByScrewID(int32_t ID) {
    for (int i = static_cast<int>(FObjects.size()) - 1; i >= 0; --i) {
        if (i >= static_cast<int>(FObjects.size())) continue;
        const TDBScrewConnection* c = FObjects[i].get();
        if (c->ScrewID() == ID) DeleteConnection(c->RailID(), c->ScrewID());
    }
}

void TDBScrewConnectionlist::SetProductMode(TProductMode value) {
    for (const auto& connection : FObjects) connection->SetProductMode(value);
}

bool TDBScrewConnectionlist::CheckSeismic(TProductMode ProductMode, TSeismicKategorieType SeismicType,
                                          int32_t screwID, int32_t railID, bool HasLaengsLast) const {
    if (SeismicType != seikCDEF) return true;
    switch (ProductMode) {
        case pmEurope:
            return true;
        case pmUSA_imperial:
        case pmUSA_metric: {
            // GetConnection takes the rail first, whereas this method takes the bolt first. Both
            // ids are plain integers, so a swap would compile and look up the wrong pair. A pair
            // without a row fails.
            const TDBScrewConnection* connection = GetConnection(railID, screwID);
            if (!connection) return false;
            const TDBScrewConnectionData_Custom* data = connection->DataFor(ProductMode);
            // A value of 0 counts as no seismic resistance. With Vyss 5, Nss 4 and Vxss 0 the pair
            // passes without a longitudinal load and fails with one.
            bool ok = data->Vyss_seismic() != 0 && data->Nss_seismic() != 0;
            if (HasLaengsLast) ok = ok && data->Vxss_seismic() != 0;
            return ok;
        }
        default:
            return false;
    }
}
