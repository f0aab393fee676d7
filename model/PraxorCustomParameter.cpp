/*
 * Gives parameter classes typed access to the tagged properties of a node in an object tree, and
 * keeps lists of position views in step with those nodes. Property values live in the node, not in
 * the parameter; while no node is bound, typed getters return the caller's default and setters do
 * nothing. Quantities that depend on the product mode have one tag per mode: a write updates the
 * three together, a read picks one. The project owns the node tree and the position views, and the
 * views must go before the nodes they point at.
 */
#include "PraxorCustomParameter.h"

#include <algorithm>
#include <cassert>

#include "PropertyFormat.h"
#include "ShortPropAccess.h"
#include "UniversalList.h"
#include "UniversalObject.h"

// ---------------------------------------------------------------------------------------------
// TCustomParameter

TCustomParameter::~TCustomParameter() {
    // Node and parent are borrowed: the pointers are cleared, nothing is freed.
    FUO = nullptr;
    FParent = nullptr;
}

// Binds the parameter to a node it does not own, so the node has to outlive the binding. Null
// unbinds it.
void TCustomParameter::Initialize(TUniversalObject* UO) { FUO = UO; }

// The question climbs from parent to parent until one answers it. If the chain ends here, the
// negated string literal makes the assertion fail; in builds with NDEBUG the answer is pmEurope.
TProductMode TCustomParameter::ProductMode() const {
    if (FParent) return FParent->ProductMode();
    assert(!"TCustomParameter.ProductMode");
    return pmEurope;
}

double TCustomParameter::GetTriple(int32_t tag, double absentDefault) const {
    return GetModeValueIn(TripleTags(tag), ProductMode(), absentDefault);
}

// Reads the slot of the given mode, whatever mode is active. The number comes back as stored, in
// that mode's unit.
double TCustomParameter::GetTripleIn(int32_t tag, TProductMode mode, double absentDefault) const {
    return GetModeValueIn(TripleTags(tag), mode, absentDefault);
}

void TCustomParameter::SetTriple(int32_t tag, double value, TConversion conv, bool wholeMillimetreEurope) {
    SetModeValue(TripleTags(tag), value, conv, wholeMillimetreEurope);
}

// Differs from SetTriple for imperial input only: the derived metric value is rounded to a whole
// number before it goes into both metric slots. The entered imperial value itself stays exact.
void TCustomParameter::SetTripleMetricRoundedFromImperial(int32_t tag, double value, TConversion conv) {
    const TModeTags tags = TripleTags(tag);
    switch (ProductMode()) {
        case pmEurope:
        case pmUSA_metric:
            WriteNumber(tags.Europe, value, false);
            WriteNumber(tags.Imperial, MetricToImperial(value, conv), false);
            WriteNumber(tags.Metric, value, false);
            break;
        case pmUSA_imperial: {
            // With an inch to millimetre conversion, 3 in is 76.2 and both metric slots receive
            // 76. An exact half goes to the even neighbour.
            const double metric = RoundHalfEven(ImperialToMetric(value, conv));
            WriteNumber(tags.Europe, metric, false);
            WriteNumber(tags.Imperial, value, false);
            WriteNumber(tags.Metric, metric, false);
            break;
        }
    }
}

double TCustomParameter::GetModeValue(const TModeTags& tags, double absentDefault) const {
    return GetModeValueIn(tags, ProductMode(), absentDefault);
}

double TCustomParameter::GetModeValueIn(const TModeTags& tags, TProductMode mode,
                                        double absentDefault) const {
    int32_t tag = kNoTag;
    switch (mode) {
        case pmEurope:
            tag = tags.Europe;
            break;
        case pmUSA_imperial:
            tag = tags.Imperial;
            break;
        case pmUSA_metric:
            tag = tags.Metric;
            break;
        // An unknown mode yields 0 and not absentDefault.
        default:
            return 0.0;
    }
    // kNoTag marks a quantity that has no slot in this mode, so there is nothing to look up.
    if (tag == kNoTag) return absentDefault;
    return GetNumber(tag, absentDefault);
}

void TCustomParameter::SetModeValue(const TModeTags& tags, double value, TConversion conv,
                                    bool wholeMillimetreEurope) {
    double metric = 0.0;
    double imperial = 0.0;
    switch (ProductMode()) {
        case pmEurope:
        case pmUSA_metric:
            metric = value;
            imperial = MetricToImperial(value, conv);
            break;
        case pmUSA_imperial:
            metric = ImperialToMetric(value, conv);
            imperial = value;
            break;
        // Leaves before the first write, so an unknown mode cannot change some of the slots.
        default:
            return;
    }
    WriteNumber(tags.Europe, metric, wholeMillimetreEurope);
    WriteNumber(tags.Imperial, imperial, false);
    WriteNumber(tags.Metric, metric, false);
}

// For quantities whose other modes should not follow by conversion: the active mode gets the
// value, the others the caller's resets. Entering 5 in Europe with resets of 1, 2 and 3 for
// Europe, Imperial and Metric stores 5, 2 and 3.
void TCustomParameter::SetModeValueResetOthers(const TModeTags& tags, double value, const TModeValues& resets,
                                               bool wholeMillimetreEurope) {
    TModeValues v = resets;
    switch (ProductMode()) {
        case pmEurope:
            v.Europe = value;
            break;
        case pmUSA_imperial:
            v.Imperial = value;
            break;
        case pmUSA_metric:
            v.Metric = value;
            break;
        default:
            return;
    }
    WriteNumber(tags.Europe, v.Europe, wholeMillimetreEurope);
    WriteNumber(tags.Imperial, v.Imperial, false);
    WriteNumber(tags.Metric, v.Metric, false);
}

// The mode-dependent setters all write through here, so they need no test of their own for a
// missing node or a kNoTag slot. asLongInt changes the stored type as well as the value, which is
// why GetNumber accepts both types.
void TCustomParameter::WriteNumber(int32_t tag, double value, bool asLongInt) {
    if (!FUO || tag == kNoTag) return;
    if (asLongInt)
        SetShortProp_LongInt(FUO, RoundToLongInt(value), tag);
    else
        SetShortProp_Double(FUO, value, tag);
}

// Looks for the tag alone and not for a type, so a typed getter can still return its default for a
// property that exists.
bool TCustomParameter::HasValue(int32_t tag) const { return FUO && FindShortProperty(FUO, tag) != nullptr; }

// Relies on TryGetDouble leaving its argument alone on failure: v then still holds the default.
// GetInt, GetByte and GetBool work the same way.
double TCustomParameter::GetDouble(int32_t tag, double absentDefault) const {
    double v = absentDefault;
    TryGetDouble(tag, v);
    return v;
}

void TCustomParameter::SetDouble(int32_t tag, double value) {
    if (FUO) SetShortProp_Double(FUO, value, tag);
}

// Here the default is chosen by the result of the read, so whatever a failed read leaves in v does
// not matter.
float TCustomParameter::GetSingle(int32_t tag, float absentDefault) const {
    float v = 0.0f;
    return (FUO && GetShortProp_Single(FUO, tag, v)) ? v : absentDefault;
}

void TCustomParameter::SetSingle(int32_t tag, float value) {
    if (FUO) SetShortProp_Single(FUO, value, tag);
}

int32_t TCustomParameter::GetInt(int32_t tag, int32_t absentDefault) const {
    int32_t v = absentDefault;
    TryGetInt(tag, v);
    return v;
}

void TCustomParameter::SetInt(int32_t tag, int32_t value) {
    if (FUO) SetShortProp_LongInt(FUO, value, tag);
}

int16_t TCustomParameter::GetSmallInt(int32_t tag, int16_t absentDefault) const {
    int16_t v = 0;
    return (FUO && GetShortProp_SmallInt(FUO, tag, v)) ? v : absentDefault;
}

void TCustomParameter::SetSmallInt(int32_t tag, int16_t value) {
    if (FUO) SetShortProp_SmallInt(FUO, value, tag);
}

uint8_t TCustomParameter::GetByte(int32_t tag, uint8_t absentDefault) const {
    uint8_t v = absentDefault;
    TryGetByte(tag, v);
    return v;
}

void TCustomParameter::SetByte(int32_t tag, uint8_t value) {
    if (FUO) SetShortProp_Byte(FUO, value, tag);
}

bool TCustomParameter::GetBool(int32_t tag, bool absentDefault) const {
    bool v = absentDefault;
    TryGetBool(tag, v);
    return v;
}

void TCustomParameter::SetBool(int32_t tag, bool value) {
    if (FUO) SetShortProp_Boolean(FUO, value, tag);
}

std::string TCustomParameter::GetText(int32_t tag, const std::string& absentDefault) const {
    std::string v;
    return (FUO && GetShortProp_Text(FUO, tag, v)) ? v : absentDefault;
}

void TCustomParameter::SetText(int32_t tag, const std::string& value) {
    if (FUO) SetShortProp_Text(FUO, value, tag);
}

TDateTime TCustomParameter::GetDate(int32_t tag, TDateTime absentDefault) const {
    TDateTime v = 0.0;
    return (FUO && GetShortProp_Date(FUO, tag, v)) ? v : absentDefault;
}

void TCustomParameter::SetDate(int32_t tag, TDateTime value) {
    if (FUO) SetShortProp_Date(FUO, value, tag);
}

// Tries Double first, then LongInt, because WriteNumber stores whole millimetres as integers.
// Reading doubles alone would make such a value look absent. Every int32_t fits exactly into a
// double.
double TCustomParameter::GetNumber(int32_t tag, double absentDefault) const {
    double d = 0.0;
    if (TryGetDouble(tag, d)) return d;
    int32_t i = 0;
    if (TryGetInt(tag, i)) return i;
    return absentDefault;
}

// Reads into a local and copies only on success, so the caller's variable keeps its content when
// there is no node or no such property.
bool TCustomParameter::TryGetDouble(int32_t tag, double& value) const {
    double v = 0.0;
    if (!FUO || !GetShortProp_Double(FUO, tag, v)) return false;
    value = v;
    return true;
}

bool TCustomParameter::TryGetInt(int32_t tag, int32_t& value) const {
    int32_t v = 0;
    if (!FUO || !GetShortProp_LongInt(FUO, tag, v)) return false;
    value = v;
    return true;
}

bool TCustomParameter::TryGetByte(int32_t tag, uint8_t& value) const {
    uint8_t v = 0;
    if (!FUO || !GetShortProp_Byte(FUO, tag, v)) return false;
    value = v;
    return true;
}

// The result tells whether a value was read, not what it is: a stored false returns true and sets
// value to false.
bool TCustomParameter::TryGetBool(int32_t tag, bool& value) const {
    bool v = false;
    if (!FUO || !GetShortProp_Boolean(FUO, tag, v)) return false;
    value = v;
    return true;
}

// Only looks: a node without a child list gives null and does not get one.
TUniversalObject* TCustomParameter::FindChild(int32_t typID) const {
    if (!FUO || !FUO->ChildList()) return nullptr;
    return FUO->ChildList()->SearchObjectByTypID(typID, true);
}

// Searches first, so a repeated call with the same typID returns the existing child. The name
// counts only when a node is created; an existing child keeps its own.
TUniversalObject* TCustomParameter::FindOrCreateChild(int32_t typID, const std::string& name) {
    if (!FUO) return nullptr;
    if (TUniversalObject* child = FindChild(typID)) return child;
    return FUO->PrepareChildList()->NewItem(nullptr, typID, name);
}

// ---------------------------------------------------------------------------------------------
// TCustomList

TCustomList::TCustomList(TCustomParameter* ParentParameter) : FParent(ParentParameter) {}

// The node list belongs to someone else and is only let go of here.
TCustomList::~TCustomList() { FUL = nullptr; }

void TCustomList::Initialize(TUniversalList* UL) { FUL = UL; }

// ---------------------------------------------------------------------------------------------
// TCustomPositionList

int CompareNodeIDs(const TCustomParameter* Left, const TCustomParameter* Right) {
    // A missing view or a view without a node counts as ID 0, so two such views compare as equal.
    const int32_t l = (Left && Left->UO()) ? Left->UO()->ID() : 0;
    const int32_t r = (Right && Right->UO()) ? Right->UO()->ID() : 0;
    // Compares instead of subtracting, since the difference of two int32_t values can overflow.
    return l < r ? -1 : (l > r ? 1 : 0);
}

int TCustomPositionComparer::Compare(const TCustomPosition* Left, const TCustomPosition* Right) {
    return CompareNodeIDs(Left, Right);
}

TCustomPositionList::TCustomPositionList(TCustomParameter* ParentParameter) : TCustomList(ParentParameter) {}

TCustomPositionList::~TCustomPositionList() = default;

// The old views point at nodes of the previous list, so they are dropped. The nodes stay, and no
// views are made for the new list: AddObject has to supply them.
void TCustomPositionList::Initialize(TUniversalList* UL) {
    TCustomList::Initialize(UL);
    FObjects.clear();
}

TCustomPosition* TCustomPositionList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FObjects[static_cast<size_t>(Index)].get();
}

// Views go first because they hold plain pointers to the nodes. Unlike Initialize, this removes
// the nodes too.
void TCustomPositionList::Clear() {
    FObjects.clear();
    if (FUL) FUL->Clear();
}

// The same index has to mean the same position in the views and in the node list, so both are
// moved alike.
void TCustomPositionList::Move(int i1, int i2) {
    const int n = Count();
    if (i1 < 0 || i2 < 0 || i1 >= n || i2 >= n || i1 == i2) return;
    if (FUL) {
        // With fewer nodes than the indices need, nothing moves; testing this before the first
        // change keeps the two lists in the same order.
        if (i1 >= FUL->Count() || i2 >= FUL->Count()) return;
        FUL->Move(i1, i2);
    }
    auto first = FObjects.begin();
    // The element lands on index i2 and those between close up. With A B C D, a move from 0 to 2
    // gives B C A D, and from 2 to 0 gives C A B D.
    if (i1 < i2)
        std::rotate(first + i1, first + i1 + 1, first + i2 + 1);
    else
        std::rotate(first + i2, first + i1, first + i1 + 1);
}

void TCustomPositionList::RemovePosition(TCustomPosition* Value) {
    if (!Value) return;
    // Fetched before the erase, since Value may no longer exist afterwards. The node is not owned
    // by the view and outlives it.
    TUniversalObject* node = Value->UO();
    // Matches by node ID and not by address, so Value may be a different view of the same node.
    const auto it = std::find_if(FObjects.begin(), FObjects.end(), [Value](const auto& view) {
        return TCustomPositionComparer::Compare(view.get(), Value) == 0;
    });
    if (it != FObjects.end()) FObjects.erase(it);  // may free Value itself
    // The membership test leaves a node alone that is not in this list.
    if (FUL && node && FUL->IndexOfObject(node) >= 0) FUL->Remove_Objekt(node, true);
}

// Takes over the view but adds no node. The returned pointer stays valid while the vector grows,
// until the view is removed.
TCustomPosition* TCustomPositionList::AddObject(std::unique_ptr<TCustomPosition> view) {
    FObjects.push_back(std::move(view));
    return FObjects.back().get();
}

// ---------------------------------------------------------------------------------------------
// TCustomProject

namespace {

std::string RootText(const TUniversalObject* uo, int32_t id) {
    std::string v;
    GetShortProp_Text(uo, id, v);
    return v;
}

}  // namespace

// The project owns its list and creates the root node at once, so the accessors below use FUO
// without testing it.
TCustomProject::TCustomProject() : FUnilist(std::make_unique<TUniversalList>()) {
    FUO = FUnilist->NewItem(nullptr, 0, "Project");
    FUO->PrepareChildList();
}

// Views go before the nodes they look at (member order does that too; spelled out for clarity).
TCustomProject::~TCustomProject() {
    FPositionList.reset();
    FUO = nullptr;
    FUnilist.reset();
}

// Setting true notifies on every call, even if the flag was already set; setting false only clears
// the flag.
void TCustomProject::SetChanged(bool value) {
    FChanged = value;
    if (value && FOnDataChanged) FOnDataChanged(nullptr, false);
}

// The number is the tag under which the root node keeps the value. Getter and setter of a pair
// must name the same one, and a changed number would no longer find values stored before. The
// setters do not call SetChanged themselves.
std::string TCustomProject::Bauvorhaben() const { return RootText(FUO, 1); }
void TCustomProject::SetBauvorhaben(const std::string& value) { SetShortProp_Text(FUO, value, 1); }
std::string TCustomProject::ProjektNummer() const { return RootText(FUO, 2); }
void TCustomProject::SetProjektNummer(const std::string& value) { SetShortProp_Text(FUO, value, 2); }
std::string TCustomProject::Anschrift() const { return RootText(FUO, 3); }
void TCustomProject::SetAnschrift(const std::string& value) { SetShortProp_Text(FUO, value, 3); }
std::string TCustomProject::Bearbeiter() const { return RootText(FUO, 4); }
void TCustomProject::SetBearbeiter(const std::string& value) { SetShortProp_Text(FUO, value, 4); }

// Without a stored date this returns the current time, taken anew on each call and not saved;
// SetDatum fixes it.
TDateTime TCustomProject::Datum() const {
    TDateTime v = 0.0;
    return GetShortProp_Date(FUO, 5, v) ? v : NowAsDateTime();
}
void TCustomProject::SetDatum(TDateTime value) { SetShortProp_Date(FUO, value, 5); }

std::string TCustomProject::FileName() const { return RootText(FUO, 6); }
void TCustomProject::SetFileName(const std::string& value) { SetShortProp_Text(FUO, value, 6); }
std::string TCustomProject::Bauteil() const { return RootText(FUO, 7); }
void TCustomProject::SetBauteil(const std::string& value) { SetShortProp_Text(FUO, value, 7); }
