/*
 * Reads and writes the loads of a position through thin views on its node tree; the numbers live
 * on the nodes, and the C++ objects hold little more than pointers to them.
 * TChannelLoads::Initialize reads the stored arrangement, builds the list class for it and binds
 * that list to the child nodes, on which the list then creates its TLoad views. Values that belong
 * to an arrangement sit on the loads node itself and are reached through a temporary view made per
 * call. Views point at nodes, so they are released before the nodes are freed and rebuilt after a
 * sort or a change of arrangement. The tables at the end tell the XML writer which getters and
 * setters make up each class.
 */
#include "ChannelLoads.h"

#include <cmath>

#include "ShortPropAccess.h"
#include "TextProvider.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// A transient view on the loads node that lends the list classes the three-mode helpers, with
// the mode taken from the loads part itself.
class TLoadsNodeView : public TCustomParameter {
  public:
    // The parent is set before the node is bound, the same order AddView uses for a load. A null
    // loads part leaves the view unbound, which callers detect with Bound().
    explicit TLoadsNodeView(TCustomParameter* loads) {
        SetParent(loads);
        Initialize(loads ? loads->UO() : nullptr);
    }
    // Both are needed: the parent supplies the mode, the node supplies the storage.
    bool Bound() const { return FParent && FUO; }

    using TCustomParameter::GetByte;
    using TCustomParameter::GetModeValue;
    using TCustomParameter::SetByte;
    using TCustomParameter::SetModeValue;
    using TCustomParameter::TModeTags;
};

// Compares magnitudes, so part -3 of whole -10 with fraction 0.2 gives 3 > 2 and counts like +3 of
// +10. Exactly 20 % is not above. With a whole of 0 the limit is 0, and a part beyond the model's
// tolerance counts.
bool AbovePercentOf(double part, double whole, double fraction) {
    return ModelGreater(std::fabs(part), fraction * std::fabs(whole));
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TLoad

double TLoad::Nue() const { return GetModeValue(kNueTags); }
void TLoad::SetNue(double value) { SetModeValue(kNueTags, value, TConversion::Force); }
double TLoad::Vuex() const { return GetModeValue(kVuexTags); }
void TLoad::SetVuex(double value) { SetModeValue(kVuexTags, value, TConversion::Force); }
double TLoad::Vuey() const { return GetModeValue(kVueyTags); }
void TLoad::SetVuey(double value) { SetModeValue(kVueyTags, value, TConversion::Force); }

// With design input the two factors are ignored. Otherwise Ng 10 and Nq 4 with factors 1.35 and
// 1.5 give 13.5 + 6 = 19.5.
double TLoad::Nd(double gammag, double gammaq, bool bemessungslasten) const {
    return bemessungslasten ? Ndesign() : Ng() * gammag + Nq() * gammaq;
}

double TLoad::Vxd(double gammag, double gammaq, bool bemessungslasten) const {
    return bemessungslasten ? Vxdesign() : Vxg() * gammag + Vxq() * gammaq;
}

double TLoad::Vyd(double gammag, double gammaq, bool bemessungslasten) const {
    return bemessungslasten ? Vydesign() : Vyg() * gammag + Vyq() * gammaq;
}

// Takes the earthquake part out of the design value and puts it back amplified: Ndesign 10, Nue 4
// and SeismicValue 2 give 10 - 4 + 8 = 14. The 20 % condition is not tested here; the caller
// passes its outcome in. In Europe mode Nue reads 0, so the result is Ndesign either way.
double TLoad::GetNOmega(double SeismicValue, bool About20PercentSeismic) const {
    if (!About20PercentSeismic) return Ndesign();
    const double e = Nue();
    return Ndesign() - e + e * SeismicValue;
}

// Signs carry through without special treatment: Vxdesign -10, Vuex -4 and factor 2 give -10 + 4 -
// 8 = -14.
double TLoad::GetVxOmega(double SeismicValue, bool About20PercentSeismic) const {
    if (!About20PercentSeismic) return Vxdesign();
    const double e = Vuex();
    return Vxdesign() - e + e * SeismicValue;
}

double TLoad::GetVyOmega(double SeismicValue, bool About20PercentSeismic) const {
    if (!About20PercentSeismic) return Vydesign();
    const double e = Vuey();
    return Vydesign() - e + e * SeismicValue;
}

int TLoadComparer::Compare(const TLoad* Left, const TLoad* Right) { return CompareNodeIDs(Left, Right); }

// ---------------------------------------------------------------------------------------------
// TLoadList

TLoadList::TLoadList(TCustomParameter* ParentParameter) : TCustomList(ParentParameter) {}

TLoadList::~TLoadList() = default;

// LoadFor passes its index on unchecked and relies on this range test.
TLoad* TLoadList::GetLoad(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FObjects[Index].get();
}

// One matching load settles the answer, and an empty list gives false. The permanent and variable
// parts are tested separately, so Vxg 5 with Vxq -5 still counts as a load although the sum is 0.
bool TLoadList::HasLaengslast(bool Bemessungslasten) const {
    for (const auto& l : FObjects) {
        if (Bemessungslasten ? !ModelIsZero(l->Vxdesign())
                             : (!ModelIsZero(l->Vxg()) || !ModelIsZero(l->Vxq())))
            return true;
    }
    return false;
}

// Vuex has no Europe tag, so this is false in Europe mode whatever the US tags hold.
bool TLoadList::HasLaengslastSeismic() const {
    for (const auto& l : FObjects)
        if (!ModelIsZero(l->Vuex())) return true;
    return false;
}

// With characteristic input one load can satisfy this and HasNegativeQuerlast together: Vyg 5 with
// Vyq -3 is positive by its permanent part and negative by its variable part. A design value has
// one sign and matches at most one of them.
bool TLoadList::HasPositiveQuerlast(bool Bemessungslasten) const {
    for (const auto& l : FObjects) {
        if (Bemessungslasten ? ModelGreater(l->Vydesign(), 0.0)
                             : (ModelGreater(l->Vyg(), 0.0) || ModelGreater(l->Vyq(), 0.0)))
            return true;
    }
    return false;
}

bool TLoadList::HasNegativeQuerlast(bool Bemessungslasten) const {
    for (const auto& l : FObjects) {
        if (Bemessungslasten ? ModelLess(l->Vydesign(), 0.0)
                             : (ModelLess(l->Vyg(), 0.0) || ModelLess(l->Vyq(), 0.0)))
            return true;
    }
    return false;
}

// A single load above the limit answers for the whole list: with Ndesign 10, a Nue of 2 does not
// count and 2.5 does.
bool TLoadList::HasNueAbout20Persent() const {
    for (const auto& l : FObjects)
        if (AbovePercentOf(l->Nue(), l->Ndesign(), 0.2)) return true;
    return false;
}

bool TLoadList::HasVuexAbout20Percent() const {
    for (const auto& l : FObjects)
        if (AbovePercentOf(l->Vuex(), l->Vxdesign(), 0.2)) return true;
    return false;
}

bool TLoadList::HasVueyAbout20Percent() const {
    for (const auto& l : FObjects)
        if (AbovePercentOf(l->Vuey(), l->Vydesign(), 0.2)) return true;
    return false;
}

// The old views go first because they point at nodes of the list bound until now. The base
// Initialize is called by its qualified name: a virtual call would land in the derived override,
// which calls BindList again without end.
void TLoadList::BindList(TUniversalList* UL) {
    FObjects.clear();
    TCustomList::Initialize(UL);
}

// The list owns the view; the returned pointer is borrowed. It survives growth of FObjects, since
// the vector moves the owning pointers and not the loads, but it dies with the next BindList.
TLoad* TLoadList::AddView(TUniversalObject* node) {
    auto view = std::make_unique<TLoad>();
    view->SetParent(FParent);
    view->Initialize(node);
    FObjects.push_back(std::move(view));
    return FObjects.back().get();
}

// Creates the node and its view together, so the two sequences stay in step. Returns null while no
// node list is bound.
TLoad* TLoadList::AppendLoad() {
    if (!FUL) return nullptr;
    return AddView(FUL->NewItem(nullptr, 0, "Load"));
}

// Value is matched by node ID, so it may be a different view object on the same node. The node is
// removed even when no view in this list matches. After the call a Value that belonged to the list
// is dangling.
void TLoadList::RemoveLoadAndNode(TLoad* Value) {
    if (!Value) return;
    TUniversalObject* node = Value->UO();  // Value may be the view freed below
    for (auto it = FObjects.begin(); it != FObjects.end(); ++it) {
        if (TLoadComparer::Compare(it->get(), Value) == 0) {
            FObjects.erase(it);
            // Leaving at once matters twice: the erase has invalidated the iterator, and Value may
            // be the view just freed, which another Compare would read.
            break;
        }
    }
    if (FUL && node) FUL->Remove_Objekt(node, true);
}

// Leaves Count at 0 in the non-regular arrangement too, until NewLoad or the next Initialize adds
// a load.
void TLoadList::ClearLoadsAndNodes() {
    FObjects.clear();  // views first: none may outlive its node
    if (FUL) FUL->Clear();
}

// Moves the nodes but not the views, so FObjects is out of step afterwards; callers must rebuild
// it, as both SortAbstand methods do.
void TLoadList::SortNodesByPosition() {
    if (!FUL) return;
    // Reads tag 7 directly instead of through x(), so the order does not depend on the current
    // mode.
    const auto position = [](TUniversalObject* node) {
        double x = 0.0;
        GetShortProp_Double(node, 7, x);
        return x;
    };
    // Positions closer than the model's tolerance compare as not greater in both directions, so
    // neither counts as lying beyond the other.
    FUL->CustomSort([&](TUniversalObject* a, TUniversalObject* b,
                        int32_t) { return ModelGreater(position(a), position(b)); },
                    true, 0);
}

// The view is made anew for each call, so a change of mode on the loads part takes effect at the
// next read. The tags are copied field by field because the two tag structs are unrelated types.
double TLoadList::GetNodeValue(const TNodeTags& tags) const {
    TLoadsNodeView v(FParent);
    if (!v.Bound()) return 0.0;
    return v.GetModeValue(TLoadsNodeView::TModeTags{tags.Europe, tags.Imperial, tags.Metric});
}

// Without a bound loads part the value is dropped silently.
void TLoadList::SetNodeValue(const TNodeTags& tags, double value, TConversion conv,
                             bool wholeMillimetreEurope) {
    TLoadsNodeView v(FParent);
    if (!v.Bound()) return;
    v.SetModeValue(TLoadsNodeView::TModeTags{tags.Europe, tags.Imperial, tags.Metric}, value, conv,
                   wholeMillimetreEurope);
}

uint8_t TLoadList::GetNodeByte(int32_t tag) const {
    TLoadsNodeView v(FParent);
    return v.Bound() ? v.GetByte(tag) : 0;
}

void TLoadList::SetNodeByte(int32_t tag, uint8_t value) {
    TLoadsNodeView v(FParent);
    if (v.Bound()) v.SetByte(tag, value);
}

// ---------------------------------------------------------------------------------------------
// Arrangements

void TLoadSingle::Initialize(TUniversalList* UL) {
    // Must come first: it sets FUL, which the next line tests. With no child list the arrangement
    // stays empty and Load() returns null.
    BindList(UL);
    if (!FUL) return;
    // An empty list is the normal case of a new position: asking it for item 0 would report an
    // index error.
    TUniversalObject* first = FUL->Count() > 0 ? FUL->GetItem(0) : FUL->NewItem(nullptr, 0, "Load");
    // Further nodes stay in the tree without a view: three stored loads still give a Count of 1.
    AddView(first);
}

// Takes ownership and frees the previous front view, so pointers obtained from Load() go stale.
// Only the view is exchanged; the node list is left alone. A null value is ignored.
void TLoadSingle::SetLoad(std::unique_ptr<TLoad> value) {
    if (!value) return;
    if (FObjects.empty())
        FObjects.push_back(std::move(value));
    else
        FObjects.front() = std::move(value);
}

namespace {
// Base tags on the loads node. For the two lengths the base is the Europe tag, and the accessors
// add 100 for US imperial and 200 for US metric; kNumberOfLoads is used as it stands in every
// mode.
constexpr int32_t kDistanceLoads = 100;
constexpr int32_t kNumberOfLoads = 101;
constexpr int32_t kToleranz = 102;
}  // namespace

double TLoadPair::DistanceLoads() const {
    return GetNodeValue({kDistanceLoads, kDistanceLoads + 100, kDistanceLoads + 200});
}

// The final false leaves the Europe value unrounded, unlike the tolerance setters, which ask for
// whole millimetres there.
void TLoadPair::SetDistanceLoads(double value) {
    SetNodeValue({kDistanceLoads, kDistanceLoads + 100, kDistanceLoads + 200}, value,
                 TConversion::LengthRound, false);
}

uint8_t TLoadRegular::NumberOfLoads() const { return GetNodeByte(kNumberOfLoads); }
void TLoadRegular::SetNumberOfLoads(uint8_t value) { SetNodeByte(kNumberOfLoads, value); }

void TLoadNonRegular::Initialize(TUniversalList* UL) {
    BindList(UL);
    if (!FUL) return;
    // Views are added in node order, so index i in FObjects and in LoadFor means the i-th node.
    for (int i = 0; i < FUL->Count(); ++i) AddView(FUL->GetItem(i));
    // AppendLoad adds both node and view, so no second pass over the nodes is needed.
    if (FObjects.empty()) AppendLoad();
}

void TLoadNonRegular::SortAbstand() {
    SortNodesByPosition();
    // Frees and recreates every view, so TLoad pointers and indices held from before the sort are
    // no longer valid.
    Initialize(FUL);
}

double TLoadNonRegular::Toleranz() const {
    return GetNodeValue({kToleranz, kToleranz + 100, kToleranz + 200});
}

// Rounded factor of 25 mm per inch: 2 in becomes 50 in the Europe tag, where the bracket
// arrangement stores 51.
void TLoadNonRegular::SetToleranz(double value) {
    SetNodeValue({kToleranz, kToleranz + 100, kToleranz + 200}, value, TConversion::LengthRound, true);
}

// Unlike the non-regular list, no load is appended when there are no nodes, so callers must cope
// with a Count of 0.
void TLoadBracket::Initialize(TUniversalList* UL) {
    BindList(UL);
    if (!FUL) return;
    for (int i = 0; i < FUL->Count(); ++i) AddView(FUL->GetItem(i));
}

void TLoadBracket::SortAbstand() {
    SortNodesByPosition();
    Initialize(FUL);
}

double TLoadBracket::Toleranz() const { return GetNodeValue({kToleranz, kToleranz + 100, kToleranz + 200}); }

// Shares its tags with the non-regular tolerance. These survive a change of arrangement, so a
// value written there is read here as stored, without being converted again by the exact factor.
void TLoadBracket::SetToleranz(double value) {
    SetNodeValue({kToleranz, kToleranz + 100, kToleranz + 200}, value, TConversion::LengthExact, true);
}

// ---------------------------------------------------------------------------------------------
// TChannelLoads

namespace {

// The new list has its parent but no nodes yet; the caller must still call Initialize on it. A
// value outside the enumeration falls back to the single arrangement.
std::unique_ptr<TLoadList> MakeLoadList(TLoadType type, TCustomParameter* parent) {
    switch (type) {
        case ltPair:
            return std::make_unique<TLoadPair>(parent);
        case ltRegular:
            return std::make_unique<TLoadRegular>(parent);
        case ltnonregular:
            return std::make_unique<TLoadNonRegular>(parent);
        case ltBracket:
            return std::make_unique<TLoadBracket>(parent);
        case ltSingle:
        default:
            return std::make_unique<TLoadSingle>(parent);
    }
}

}  // namespace

TChannelLoads::TChannelLoads() = default;

TChannelLoads::~TChannelLoads() = default;

// The order is fixed: the node is bound first because LoadType reads from it, and the type then
// selects the list class. Replacing FLoads destroys the former list with its views, so earlier
// TLoad and TLoadList pointers become invalid. With a null node the type falls back to ltSingle
// and the list stays empty.
void TChannelLoads::Initialize(TUniversalObject* UO) {
    TCustomParameter::Initialize(UO);
    FLoadsType = LoadType();
    FLoads = MakeLoadList(FLoadsType, this);
    FLoads->Initialize(FUO ? FUO->PrepareChildList() : nullptr);
}

void TChannelLoads::SetLoadType(TLoadType value) {
    if (!FUO) return;
    // Re-storing every property of an opened project writes the arrangement in force again;
    // that must never cost the user the loads.
    const bool unchanged = FLoads && value == FLoadsType && LoadType() == value;
    // Written even when nothing changes: an absent or unknown stored value also reads as ltSingle,
    // and this makes it explicit.
    SetEnumInt(4, value);
    if (unchanged) return;
    FLoads.reset();  // no view may outlive the nodes freed next
    if (FUO->ChildList()) FUO->ChildList()->Clear();
    // Reads the type just written, so it has to follow the write. Going from pair to regular, for
    // example, ends with one fresh load whose values read 0.
    Initialize(FUO);
}

TLoad* TChannelLoads::LoadFor(int index) const {
    if (!FLoads) return nullptr;
    switch (LoadType()) {
        case ltSingle:
        case ltPair:
        case ltRegular:
            return FLoads->GetLoad(0);
        case ltnonregular:
            // The range test is left to GetLoad: with three loads, index 3 gives null.
            return FLoads->GetLoad(index);
        case ltBracket:
            return nullptr;
    }
    return nullptr;
}

namespace {
constexpr double kGammagEurope = 1.35, kGammagUS = 1.2;
constexpr double kGammaqEurope = 1.5, kGammaqUS = 1.6;
}  // namespace

double TChannelLoads::Gammag() const { return GetModeValue({1, 14, 16}); }

// Tags and defaults run in the same order: Europe, US imperial, US metric. Writing 1.4 in Europe
// mode stores 1.4 under tag 1 and 1.2 under tags 14 and 16.
void TChannelLoads::SetGammag(double value) {
    SetModeValueResetOthers({1, 14, 16}, value, {kGammagEurope, kGammagUS, kGammagUS});
}

double TChannelLoads::Gammaq() const { return GetModeValue({2, 15, 17}); }

void TChannelLoads::SetGammaq(double value) {
    SetModeValueResetOthers({2, 15, 17}, value, {kGammaqEurope, kGammaqUS, kGammaqUS});
}

TFeuerwiderstandsdauer TChannelLoads::Feuerwiderstandsdauer() const {
    int32_t code = 0;
    if (!TryGetInt(19, code)) return fwdNone;
    // The mask drops the higher bytes, so a stored 0x0102 is read as code 2.
    return FromStoredCode<TFeuerwiderstandsdauer>(code & 0xFF);
}

// Both edges can be true at once: loads with Vydesign 5 and -3 in one list act towards c1,1 and
// c1,2.
bool TChannelLoads::HasLoadsRichtungBauteilrand(TBauteilrand Rand) const {
    if (!FLoads) return false;
    switch (Rand) {
        // The design value decides whatever Bemessungslasten says.
        case brC11:
            return FLoads->HasPositiveQuerlast(true);
        case brC12:
            return FLoads->HasNegativeQuerlast(true);
        default:
            return false;
    }
}

std::string TChannelLoads::FeuerwiderstandsdauerToString() const {
    switch (Feuerwiderstandsdauer()) {
        case fwdR30:
            return "R30";
        case fwdR60:
            return "R60";
        case fwdR90:
            return "R90";
        case fwdR120:
            return "R120";
        default:
            return std::string();
    }
}

std::string TChannelLoads::BeflammungsrichtungToString() const {
    switch (Beflammungsrichtung()) {
        case brEinseitig:
            return GetRes(20000016);
        case brMehrseitig:
            return GetRes(20000017);
        default:
            return std::string();
    }
}

// ---------------------------------------------------------------------------------------------
// Property tables of the object-to-XML writer

const TSerialClassInfo& TLoad::SerialClass() {
    // The earthquake parts (Nue, Vuex, Vuey) are left out: they read 0 in Europe mode but a
    // write fills the US tags, so re-storing a European project would erase the US values.
    static const TSerialClassInfo info = TSerialClassBuilder<TLoad>("TLoad")
                                             .Float("Ng", &TLoad::Ng, &TLoad::SetNg)
                                             .Float("Nq", &TLoad::Nq, &TLoad::SetNq)
                                             .Float("Vyg", &TLoad::Vyg, &TLoad::SetVyg)
                                             .Float("Vyq", &TLoad::Vyq, &TLoad::SetVyq)
                                             .Float("Vxg", &TLoad::Vxg, &TLoad::SetVxg)
                                             .Float("Vxq", &TLoad::Vxq, &TLoad::SetVxq)
                                             .Float("Ndesign", &TLoad::Ndesign, &TLoad::SetNdesign)
                                             .Float("Vydesign", &TLoad::Vydesign, &TLoad::SetVydesign)
                                             .Float("Vxdesign", &TLoad::Vxdesign, &TLoad::SetVxdesign)
                                             .Float("x", &TLoad::x, &TLoad::Setx)
                                             .Build();
    return info;
}

namespace {

// Returns the unfinished builder so that each arrangement can chain its own values before Build. L
// has to be the concrete class, because the value accessors are bound to that type.
template <class L>
TSerialClassBuilder<L> LoadListTable(const std::string& className) {
    TSerialClassBuilder<L> builder(className);
    // The loads are collected when the field is read, so the result follows the list as it is
    // then. The entries point at the views and must not be kept past a rebuild.
    builder.Field("FObjects", [](L& list) {
        std::vector<TSerialObject> loads;
        for (int i = 0; i < list.Count(); ++i) loads.push_back(list.GetLoad(i)->SerialObject());
        return loads;
    });
    return builder;
}

}  // namespace

const TSerialClassInfo& TLoadSingle::SerialClass() {
    static const TSerialClassInfo info = LoadListTable<TLoadSingle>("TLoadSingle").Build();
    return info;
}

const TSerialClassInfo& TLoadPair::SerialClass() {
    static const TSerialClassInfo info =
        LoadListTable<TLoadPair>("TLoadPair")
            .Float("DistanceLoads", &TLoadPair::DistanceLoads, &TLoadPair::SetDistanceLoads)
            .Build();
    return info;
}

// Tables are not inherited: DistanceLoads has to be entered again here although the accessors come
// from TLoadPair.
const TSerialClassInfo& TLoadRegular::SerialClass() {
    static const TSerialClassInfo info =
        LoadListTable<TLoadRegular>("TLoadRegular")
            .Float("DistanceLoads", &TLoadRegular::DistanceLoads, &TLoadRegular::SetDistanceLoads)
            .Integer("NumberOfLoads", &TLoadRegular::NumberOfLoads, &TLoadRegular::SetNumberOfLoads, "Byte")
            .Build();
    return info;
}

const TSerialClassInfo& TLoadNonRegular::SerialClass() {
    static const TSerialClassInfo info =
        LoadListTable<TLoadNonRegular>("TLoadNonRegular")
            .Float("Toleranz", &TLoadNonRegular::Toleranz, &TLoadNonRegular::SetToleranz)
            .Build();
    return info;
}

// Binds the bracket's own accessors, so restoring Toleranz through this table converts with the
// exact inch factor.
const TSerialClassInfo& TLoadBracket::SerialClass() {
    static const TSerialClassInfo info =
        LoadListTable<TLoadBracket>("TLoadBracket")
            .Float("Toleranz", &TLoadBracket::Toleranz, &TLoadBracket::SetToleranz)
            .Build();
    return info;
}

// The list is fetched by a function at the time of access because SetLoadType may have replaced it
// in the meantime. Its virtual SerialObject then supplies the table of the actual arrangement,
// although the property is declared as TLoadList; without a list an empty object is returned.
const TSerialClassInfo& TChannelLoads::SerialClass() {
    using C = TChannelLoads;
    // The arrangement comes before the list it chooses.
    static const TSerialClassInfo info =
        TSerialClassBuilder<C>("TChannelLoads")
            .Float("Gammag", &C::Gammag, &C::SetGammag)
            .Float("Gammaq", &C::Gammaq, &C::SetGammaq)
            .Boolean("Bemessungslasten", &C::Bemessungslasten, &C::SetBemessungslasten)
            .Enumeration("LoadType", "TLoadType", &C::LoadType, &C::SetLoadType)
            .Enumeration("Beflammungsrichtung", "TBeflammungsrichtung", &C::Beflammungsrichtung,
                         &C::SetBeflammungsrichtung)
            .Enumeration("Feuerwiderstandsdauer", "TFeuerwiderstandsdauer", &C::Feuerwiderstandsdauer,
                         &C::SetFeuerwiderstandsdauer)
            .Boolean("DynamischeBelastung", &C::DynamischeBelastung, &C::SetDynamischeBelastung)
            .Float("CharaktSchwingbreiteN", &C::CharaktSchwingbreiteN, &C::SetCharaktSchwingbreiteN)
            .Float("CharaktSchwingbreiteV", &C::CharaktSchwingbreiteV, &C::SetCharaktSchwingbreiteV)
            .Boolean("Verschiebebereich", &C::Verschiebebereich, &C::SetVerschiebebereich)
            .Boolean("Druckleiste", &C::Druckleiste, &C::SetDruckleiste)
            .Enumeration("SeismicType", "TSeismicType", &C::SeismicType, &C::SetSeismicType)
            .Float("SeismicValue", &C::SeismicValue, &C::SetSeismicValue)
            .Enumeration("SeismicKategorieType", "TSeismicKategorieType", &C::SeismicKategorieType,
                         &C::SetSeismicKategorieType)
            .Object("Loads", "TLoadList",
                    [](C& loads) {
                        return loads.LoadList() ? loads.LoadList()->SerialObject() : TSerialObject{};
                    })
            .Build();
    return info;
}
