/*
 * Puts typed load objects over the stored items of a load position. A list's Initialize drops its
 * old views and builds one European or US load per stored item, and each load in turn binds its
 * verification objects to child items, creating the ones that are missing, so even opening a list
 * can write to the stored tree. NewLoad goes the other way: it appends a stored item first and
 * then a view over it. Through both paths the views in FObjects stay parallel to the items of the
 * bound list. The parent must be set before Initialize, because the list takes the product mode
 * from it.
 */
#include "AnchorLoads.h"

#include <algorithm>
#include <cmath>

#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Written as the name of each new load item. BuildViews does not look at it: whatever item sits in
// the list becomes a load.
constexpr const char* kDesignlastName = "Designlast";

// The comparison is strict and uses magnitudes. A seismic part of 21 against a design value of 100
// counts, and so does -21 against -100, while 10 against 100 does not. With a design value of 0, a
// seismic part other than 0 counts, and 0 against 0 does not.
bool Above20Percent(double seismic, double design) { return std::fabs(seismic) > 0.2 * std::fabs(design); }

// The list an item sits in, else its own child list: where the load's new children take ids.
TUniversalList* IdScopeOfLoadItem(TUniversalObject* item) {
    // For a load inside a list this climbs on to the load position, so verification objects and
    // loads draw their ids from one range. A load item that sits in no list has nothing above it
    // to climb to and uses its own children.
    if (item->ParentList()) return LoadPositionIdScope(item->ParentList());
    return item->PrepareChildList();
}

}  // namespace

// Climbs exactly one level: from the list to the item that owns it, and from there to the list
// holding that item. For the anchor loads this goes from the children of "AnkerLastList" to the
// child list of the load position. The design load list ends at the same place, so ids do not
// collide between the two.
TUniversalList* LoadPositionIdScope(TUniversalList* loadList) {
    // A null result is allowed here: NewItemWithLocalId then falls back to the target list as the
    // scope.
    if (!loadList) return nullptr;
    TUniversalObject* owner = loadList->ParentObject();
    if (owner && owner->ParentList()) return owner->ParentList();
    return loadList;
}

TUniversalObject* NewItemWithLocalId(TUniversalList* list, TUniversalList* idScope, int32_t TypID,
                                     const std::string& Name) {
    // Without a target list nothing is created, and the caller gets null to deal with.
    if (!list) return nullptr;
    // Never NewItem(nullptr, ...): that walks the whole tree, which other workers are changing.
    return list->NewItem(idScope ? idScope : list, TypID, Name);
}

// ---------------------------------------------------------------------------------------------
// TCustomDesignLoadRoot

void TCustomDesignLoadRoot::Initialize(TUniversalObject* UO) {
    // The base call has to come first, because it sets the FUO that BindNachweis reads in the
    // derived classes.
    TCustomParameter::Initialize(UO);
    if (UO) UO->PrepareChildList();
}

// The signs of the components are lost: Vxd = -3 and Vyd = 4 give 5.
double TCustomDesignLoadRoot::Vd() const { return std::hypot(Vxd(), Vyd()); }

bool TCustomDesignLoadRoot::HasLaengslast() const { return !ModelIsZero(Vxd()); }

bool TCustomDesignLoadRoot::NueAbove20Percent() const { return Above20Percent(Nue(), Nd()); }
bool TCustomDesignLoadRoot::VuexAbove20Percent() const { return Above20Percent(Vuex(), Vxd()); }
bool TCustomDesignLoadRoot::VueyAbove20Percent() const { return Above20Percent(Vuey(), Vyd()); }

// The parent is set before the verification object is initialised, in the bound and the unbound
// case alike. The lookup goes by TypID alone, so a child with another name is still found and
// keeps that name.
void TCustomDesignLoadRoot::BindNachweis(TNachweis& nachweis, const TNachweisChild& child) {
    nachweis.SetParent(this);
    // A load without an item passes null down, so its verification objects end up unbound too and
    // nothing is created.
    if (!FUO) {
        nachweis.Initialize(nullptr);
        return;
    }
    // Looking before creating makes a repeated Initialize on the same item harmless: the second
    // pass finds the children of the first and adds no duplicates.
    TUniversalObject* item = FindChild(child.TypID);
    if (!item)
        item = NewItemWithLocalId(FUO->PrepareChildList(), IdScopeOfLoadItem(FUO), child.TypID,
                                  std::string(child.StoredName));
    nachweis.Initialize(item);
}

// Takes the seismic part out of the design value and puts it back multiplied. With design 100,
// seismic 30 and factor 2.5 the result is 100 - 30 + 75 = 145. The 20 % flag comes from the caller
// and is not worked out again here from the two forces.
double TCustomDesignLoadRoot::Amplified(double design, double seismic, TSeismicType SeismicType,
                                        double SeismicValue, bool About20PercentSeismic) {
    if (About20PercentSeismic && SeismicType == seiOptionD) return design - seismic + seismic * SeismicValue;
    return design;
}

// ---------------------------------------------------------------------------------------------
// Anchor loads

TAnchorLoadEU::TAnchorLoadEU() {
    // The members have different classes, so the list type is spelled out as base pointers. Each
    // member receives the address of this load, so a load has to stay where it was built; the
    // lists hold loads by unique_ptr, and a growing vector does not move them. A new verification
    // field needs an entry here and a BindNachweis line in Initialize.
    for (TNachweis* n : std::initializer_list<TNachweis*>{
             &FZugAnker, &FZugAnkerSchiene, &FZugHerausziehen, &FZugBetonausbruch, &FZugZusatzbewehrung,
             &FZugVerbundbewehrung, &FQuerXAnker, &FQuerYAnker, &FQuerXAnkerSchiene, &FQuerYAnkerSchiene,
             &FQuerPryOut, &FQuerBetonkantenbruch1_1, &FQuerBetonkantenbruch1_2, &FQuerBetonkantenbruch2_1,
             &FQuerBetonkantenbruch2_2, &FQuerZusatzbewehrung, &FQuerVerbundversagen, &FQuerTolvar_Veda,
             &FQuerTolvar_Ved})
        n->SetParent(this);
}

void TAnchorLoadEU::Initialize(TUniversalObject* UO) {
    // Must run before the bindings: with FUO still null, BindNachweis would leave each
    // verification object unbound.
    TCustomDesignLoadRoot::Initialize(UO);
    namespace C = AnchorLoadEUChild;
    // On a fresh item the order of these calls becomes the order of the created children. On a
    // stored item the existing children stay where they are.
    BindNachweis(FZugAnker, C::ZugAnker);
    BindNachweis(FZugAnkerSchiene, C::ZugAnkerSchiene);
    BindNachweis(FZugHerausziehen, C::ZugHerausziehen);
    BindNachweis(FZugBetonausbruch, C::ZugBetonausbruch);
    BindNachweis(FZugZusatzbewehrung, C::ZugZusatzbewehrung);
    BindNachweis(FZugVerbundbewehrung, C::ZugVerbundbewehrung);
    BindNachweis(FQuerXAnker, C::QuerXAnker);
    BindNachweis(FQuerYAnker, C::QuerYAnker);
    BindNachweis(FQuerXAnkerSchiene, C::QuerXAnkerSchiene);
    BindNachweis(FQuerYAnkerSchiene, C::QuerYAnkerSchiene);
    BindNachweis(FQuerPryOut, C::QuerPryOut);
    BindNachweis(FQuerBetonkantenbruch1_1, C::QuerBetonkantenbruch1_1);
    BindNachweis(FQuerBetonkantenbruch1_2, C::QuerBetonkantenbruch1_2);
    BindNachweis(FQuerBetonkantenbruch2_1, C::QuerBetonkantenbruch2_1);
    BindNachweis(FQuerBetonkantenbruch2_2, C::QuerBetonkantenbruch2_2);
    BindNachweis(FQuerZusatzbewehrung, C::QuerZusatzbewehrung);
    BindNachweis(FQuerVerbundversagen, C::QuerVerbundversagen);
    BindNachweis(FQuerTolvar_Veda, C::QuerTolvar_Veda);
    BindNachweis(FQuerTolvar_Ved, C::QuerTolvar_Ved);
}

// Differs from the European set: the steel and connection checks in shear come twice, and there
// are no verification objects for additional shear reinforcement or shear bond failure.
TAnchorLoadUS::TAnchorLoadUS() {
    for (TNachweis* n : std::initializer_list<TNachweis*>{&FZugAnker,
                                                          &FZugAnkerSchiene,
                                                          &FZugHerausziehen,
                                                          &FZugBetonausbruch,
                                                          &FZugZusatzbewehrung,
                                                          &FZugVerbundbewehrung,
                                                          &FQuerXAnker1,
                                                          &FQuerYAnker1,
                                                          &FQuerXAnker2,
                                                          &FQuerYAnker2,
                                                          &FQuerXAnkerSchiene1,
                                                          &FQuerYAnkerSchiene1,
                                                          &FQuerXAnkerSchiene2,
                                                          &FQuerYAnkerSchiene2,
                                                          &FQuerPryOut,
                                                          &FQuerBetonkantenbruch1_1,
                                                          &FQuerBetonkantenbruch1_2,
                                                          &FQuerBetonkantenbruch2_1,
                                                          &FQuerBetonkantenbruch2_2,
                                                          &FQuerTolvar_Veda,
                                                          &FQuerTolvar_Ved})
        n->SetParent(this);
}

void TAnchorLoadUS::Initialize(TUniversalObject* UO) {
    // Binds the item first, for the same reason as in the European load.
    TCustomDesignLoadRoot::Initialize(UO);
    namespace C = AnchorLoadUSChild;
    BindNachweis(FZugAnker, C::ZugAnker);
    BindNachweis(FZugAnkerSchiene, C::ZugAnkerSchiene);
    BindNachweis(FZugHerausziehen, C::ZugHerausziehen);
    BindNachweis(FZugBetonausbruch, C::ZugBetonausbruch);
    BindNachweis(FZugZusatzbewehrung, C::ZugZusatzbewehrung);
    BindNachweis(FZugVerbundbewehrung, C::ZugVerbundbewehrung);
    // Both directions of alternative 1 are bound before those of alternative 2, so newly created
    // children lie in that order.
    BindNachweis(FQuerXAnker1, C::QuerXAnker1);
    BindNachweis(FQuerYAnker1, C::QuerYAnker1);
    BindNachweis(FQuerXAnker2, C::QuerXAnker2);
    BindNachweis(FQuerYAnker2, C::QuerYAnker2);
    BindNachweis(FQuerXAnkerSchiene1, C::QuerXAnkerSchiene1);
    BindNachweis(FQuerYAnkerSchiene1, C::QuerYAnkerSchiene1);
    BindNachweis(FQuerXAnkerSchiene2, C::QuerXAnkerSchiene2);
    BindNachweis(FQuerYAnkerSchiene2, C::QuerYAnkerSchiene2);
    BindNachweis(FQuerPryOut, C::QuerPryOut);
    BindNachweis(FQuerBetonkantenbruch1_1, C::QuerBetonkantenbruch1_1);
    BindNachweis(FQuerBetonkantenbruch1_2, C::QuerBetonkantenbruch1_2);
    BindNachweis(FQuerBetonkantenbruch2_1, C::QuerBetonkantenbruch2_1);
    BindNachweis(FQuerBetonkantenbruch2_2, C::QuerBetonkantenbruch2_2);
    BindNachweis(FQuerTolvar_Veda, C::QuerTolvar_Veda);
    BindNachweis(FQuerTolvar_Ved, C::QuerTolvar_Ved);
}

// Computed afresh on each call and not stored, so Nd keeps its unamplified value.
double TAnchorLoadUS::GetNuaa(TSeismicType SeismicType, double SeismicValue,
                              bool About20PercentSeismic) const {
    return Amplified(Nd(), Nue(), SeismicType, SeismicValue, About20PercentSeismic);
}
// The sign carries through: Vxd = -50 and Vuex = -20 with factor 2 give -50 + 20 - 40 = -70.
double TAnchorLoadUS::GetVuaax(TSeismicType SeismicType, double SeismicValue,
                               bool About20PercentSeismic) const {
    return Amplified(Vxd(), Vuex(), SeismicType, SeismicValue, About20PercentSeismic);
}
double TAnchorLoadUS::GetVuaay(TSeismicType SeismicType, double SeismicValue,
                               bool About20PercentSeismic) const {
    return Amplified(Vyd(), Vuey(), SeismicType, SeismicValue, About20PercentSeismic);
}

// ---------------------------------------------------------------------------------------------
// Design loads

TDesignLoadEU::TDesignLoadEU() {
    for (TNachweis* n : std::initializer_list<TNachweis*>{
             &FZugProfilschenkel, &FZugSchraube, &FZugBiegungSchiene, &FQuerySchraube, &FQuerYProfilschenkel,
             &FQuerYMitHebelarm, &FQuerxSchraube, &FQuerXProfilschenkel, &FQuerxMitHebelarm})
        n->SetParent(this);
}

// Same pattern as the anchor loads: the item is bound first, then one child per check is found or
// created.
void TDesignLoadEU::Initialize(TUniversalObject* UO) {
    TCustomDesignLoadRoot::Initialize(UO);
    namespace C = DesignLoadEUChild;
    BindNachweis(FZugProfilschenkel, C::ZugProfilschenkel);
    BindNachweis(FZugSchraube, C::ZugSchraube);
    BindNachweis(FZugBiegungSchiene, C::ZugBiegungSchiene);
    BindNachweis(FQuerySchraube, C::QuerySchraube);
    BindNachweis(FQuerYProfilschenkel, C::QuerYProfilschenkel);
    BindNachweis(FQuerYMitHebelarm, C::QuerYMitHebelarm);
    BindNachweis(FQuerxSchraube, C::QuerxSchraube);
    BindNachweis(FQuerXProfilschenkel, C::QuerXProfilschenkel);
    BindNachweis(FQuerxMitHebelarm, C::QuerxMitHebelarm);
}

// The order in this list has no effect, as it only sets parents; the order in Initialize does.
TDesignLoadUS::TDesignLoadUS() {
    for (TNachweis* n : std::initializer_list<TNachweis*>{
             &FZugProfilschenkel, &FZugSchraube, &FZugBiegungSchiene, &FQuerySchraube, &FQuerYProfilschenkel1,
             &FQuerYProfilschenkel2, &FQuerYMitHebelarm, &FQuerZusatzbewehrung, &FQuerxSchraube,
             &FQuerXProfilschenkel1, &FQuerXProfilschenkel2, &FQuerxMitHebelarm})
        n->SetParent(this);
}

// The US design load binds in an order of its own; the order decides the order of newly created
// children.
void TDesignLoadUS::Initialize(TUniversalObject* UO) {
    TCustomDesignLoadRoot::Initialize(UO);
    namespace C = DesignLoadUSChild;
    // Bolt before channel lips and x before y, unlike the constructor. Moving a line leaves the
    // reading of stored items intact, since they are found by TypID, but changes the child order
    // of newly created loads.
    BindNachweis(FZugSchraube, C::ZugSchraube);
    BindNachweis(FZugProfilschenkel, C::ZugProfilschenkel);
    BindNachweis(FZugBiegungSchiene, C::ZugBiegungSchiene);
    BindNachweis(FQuerxSchraube, C::QuerxSchraube);
    BindNachweis(FQuerySchraube, C::QuerySchraube);
    BindNachweis(FQuerxMitHebelarm, C::QuerxMitHebelarm);
    BindNachweis(FQuerYMitHebelarm, C::QuerYMitHebelarm);
    BindNachweis(FQuerXProfilschenkel1, C::QuerXProfilschenkel1);
    BindNachweis(FQuerXProfilschenkel2, C::QuerXProfilschenkel2);
    BindNachweis(FQuerYProfilschenkel1, C::QuerYProfilschenkel1);
    BindNachweis(FQuerYProfilschenkel2, C::QuerYProfilschenkel2);
    BindNachweis(FQuerZusatzbewehrung, C::QuerZusatzbewehrung);
}

// The three amplified forces follow the same formula as those of the US anchor, applied to the
// forces at the load point.
double TDesignLoadUS::GetNuaa(TSeismicType SeismicType, double SeismicValue,
                              bool About20PercentSeismic) const {
    return Amplified(Nd(), Nue(), SeismicType, SeismicValue, About20PercentSeismic);
}
double TDesignLoadUS::GetVuaax(TSeismicType SeismicType, double SeismicValue,
                               bool About20PercentSeismic) const {
    return Amplified(Vxd(), Vuex(), SeismicType, SeismicValue, About20PercentSeismic);
}
double TDesignLoadUS::GetVuaay(TSeismicType SeismicType, double SeismicValue,
                               bool About20PercentSeismic) const {
    return Amplified(Vyd(), Vuey(), SeismicType, SeismicValue, About20PercentSeismic);
}

// ---------------------------------------------------------------------------------------------
// Comparers

int TAnchorLoadComparer::Compare(const TCustomAnchorLoad* Left, const TCustomAnchorLoad* Right) {
    // Ids are unique only within one load position, so loads of two different positions can
    // compare as equal.
    return CompareNodeIDs(Left, Right);
}

int TDesignLoadComparer::Compare(const TCustomDesignLoad* Left, const TCustomDesignLoad* Right) {
    return CompareNodeIDs(Left, Right);
}

// ---------------------------------------------------------------------------------------------
// Lists

template <typename TLoad>
void TLoadListBase<TLoad>::Clear() {
    // The views go first because they are bound to the items that the next line removes. Pointers
    // handed out earlier by Items or NewLoad are invalid afterwards.
    FObjects.clear();
    if (FUL) FUL->Clear();
}

template <typename TLoad>
bool TLoadListBase<TLoad>::HasVuexAbout20Percent() const {
    // Each load is measured against its own design value, so one lightly loaded anchor is enough.
    // Vuex/Vxd of 10/100 and 2/5 give true through the second load, although 12 of 105 in total
    // would stay below 20 %.
    return std::any_of(FObjects.begin(), FObjects.end(),
                       [](const auto& l) { return l->VuexAbove20Percent(); });
}

template <typename TLoad>
bool TLoadListBase<TLoad>::HasVueyAbout20Percent() const {
    return std::any_of(FObjects.begin(), FObjects.end(),
                       [](const auto& l) { return l->VueyAbove20Percent(); });
}

template <typename TLoad>
bool TLoadListBase<TLoad>::HasLaenslast() const {
    // Loads are tested one by one, so +5 and -5 along the channel do not cancel out.
    return std::any_of(FObjects.begin(), FObjects.end(), [](const auto& l) { return l->HasLaengslast(); });
}

template <typename TLoad>
bool TLoadListBase<TLoad>::AnyNueAbove20Percent() const {
    return std::any_of(FObjects.begin(), FObjects.end(),
                       [](const auto& l) { return l->NueAbove20Percent(); });
}

// The caller chooses T, and the product mode is not consulted here. A later Initialize picks the
// class from the mode, so T has to match it for the load to come back as the same class.
template <typename TLoad>
template <typename T>
T* TLoadListBase<TLoad>::NewLoad() {
    // A list that is not bound has nowhere to store the item, so callers must expect null.
    if (!FUL) return nullptr;
    TUniversalObject* item = NewItemWithLocalId(FUL, LoadPositionIdScope(FUL), 0, kDesignlastName);
    auto load = std::make_unique<T>();
    T* raw = load.get();
    // Parent before Initialize, the same order as in BuildViews.
    raw->SetParent(FParent);
    raw->Initialize(item);
    // The list takes ownership; raw was read before the move and stays usable until Clear or the
    // next Initialize.
    FObjects.push_back(std::move(load));
    return raw;
}

// Unlike Clear, this leaves the stored items alone. The views must be gone before BuildViews runs,
// since it appends and would otherwise leave old views in front of the new ones.
template <typename TLoad>
void TLoadListBase<TLoad>::Rebind(TUniversalList* UL) {
    TCustomList::Initialize(UL);
    FObjects.clear();
}

template <typename TLoad>
TProductMode TLoadListBase<TLoad>::ParentMode() const {
    // A list without a parent is treated as European, so US loads read before SetParent would get
    // the wrong class.
    return FParent ? FParent->ProductMode() : pmEurope;
}

// The member templates are defined in this source file, so other sources can link to them only
// through these two instantiations; a further load type needs its own line. NewLoad is not covered
// by them and is instantiated by the NewDesignlast functions below.
template class TLoadListBase<TCustomAnchorLoad>;
template class TLoadListBase<TCustomDesignLoad>;

namespace {

// TLoad is deduced from the vector, so callers name only the two concrete classes.
template <typename TEU, typename TUS, typename TLoad>
void BuildViews(TUniversalList* UL, TProductMode mode, TCustomParameter* parent,
                std::vector<std::unique_ptr<TLoad>>& objects) {
    // A null list is valid input and leaves the load list empty.
    if (!UL) return;
    objects.reserve(static_cast<size_t>(UL->Count()));
    for (int i = 0; i < UL->Count(); ++i) {
        std::unique_ptr<TLoad> load;
        // Only pmEurope is tested; each other mode takes the US class.
        if (mode == pmEurope)
            load = std::make_unique<TEU>();
        else
            load = std::make_unique<TUS>();
        load->SetParent(parent);
        // May create verification children below the item, but adds nothing to UL itself, so the
        // index and the count stay valid during the loop.
        load->Initialize(UL->GetItem(i));
        objects.push_back(std::move(load));
    }
}

}  // namespace

TAnchorLoadList::~TAnchorLoadList() = default;

void TAnchorLoadList::Initialize(TUniversalList* UL) {
    // Has to come before BuildViews, which relies on an empty vector.
    Rebind(UL);
    BuildViews<TAnchorLoadEU, TAnchorLoadUS>(UL, ParentMode(), FParent, FObjects);
}

TAnchorLoadEU* TAnchorLoadList::NewDesignlastEU() { return NewLoad<TAnchorLoadEU>(); }
TAnchorLoadUS* TAnchorLoadList::NewDesignlastUS() { return NewLoad<TAnchorLoadUS>(); }

// Reads flags that live only in the views. Initialize builds new loads with both flags false, so
// the interactions must be evaluated again before this answer means anything.
bool TAnchorLoadList::IsBewehrungMassgebendN() const {
    return std::any_of(FObjects.begin(), FObjects.end(),
                       [](const auto& l) { return l->BewehrungMassgebendN(); });
}

bool TAnchorLoadList::IsBewehrungMassgebendV() const {
    return std::any_of(FObjects.begin(), FObjects.end(),
                       [](const auto& l) { return l->BewehrungMassgebendV(); });
}

// Anchors without such reinforcement contribute 0: lengths of 0, 120 and 80 give 120, and an empty
// list gives 0.
double TAnchorLoadList::GetMaxlb_Zug() const {
    double m = 0.0;
    for (const auto& l : FObjects) m = std::max(m, l->MaxlbZug());
    return m;
}

// Same maximum for shear; GetlbQuer is virtual, so each family decides which of its objects count.
double TAnchorLoadList::GetMaxlb_Quer() const {
    double m = 0.0;
    for (const auto& l : FObjects) m = std::max(m, l->GetlbQuer());
    return m;
}

// Starting at 0 hides negative ranges: -3 and 5 give 5, while -3 alone gives 0.
double TAnchorLoadList::MaxDeltaN() const {
    double m = 0.0;
    for (const auto& l : FObjects) m = std::max(m, l->DeltaNd());
    return m;
}

double TAnchorLoadList::MaxDeltaV() const {
    double m = 0.0;
    for (const auto& l : FObjects) m = std::max(m, l->DeltaVd());
    return m;
}

TDesignLoadList::~TDesignLoadList() = default;

// Shares Rebind and BuildViews with the anchor list, so the same rules hold: set the parent first,
// and treat earlier load pointers as invalid.
void TDesignLoadList::Initialize(TUniversalList* UL) {
    Rebind(UL);
    BuildViews<TDesignLoadEU, TDesignLoadUS>(UL, ParentMode(), FParent, FObjects);
}

// Both return null while the list is unbound, and the load they return belongs to the list.
TDesignLoadEU* TDesignLoadList::NewDesignlastEU() { return NewLoad<TDesignLoadEU>(); }
TDesignLoadUS* TDesignLoadList::NewDesignlastUS() { return NewLoad<TDesignLoadUS>(); }
