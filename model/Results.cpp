/*
 * Wraps a stored node tree of calculation results in typed objects and derives utilisations,
 * governing records and characteristic values from them. A result list holds results, a result
 * holds load positions, and a load position holds its anchor loads, its design loads and two
 * checks of its own. Initialize builds the wrappers from the nodes top down and creates missing
 * child nodes, so it has to run before the New methods, which return null without a list. Queries
 * go the other way: each level takes the worst value of the level below, up to the status of the
 * result. The tables at the end let the object-to-XML writer walk the same hierarchy.
 */
#include "Results.h"

#include <algorithm>
#include <climits>

#include "CommonTypeDefs.h"
#include "Geometry.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

constexpr const char* kResultName = "Result";
// Stored name with three l: project files and hand-over streams carry it; never look it up.
constexpr const char* kLaststellungName = "Laststelllung";  // stored name, keep
constexpr const char* kAnkerLastListName = "AnkerLastList";
constexpr const char* kBemessungsLastListName = "BemessungsLastList";
// The two load lists of a load position are looked up by these type ids, not by their names. With
// a changed id, Initialize would no longer find the stored child and would create a new, empty one
// beside it.
constexpr int32_t kAnkerLastListTypID = 0;
constexpr int32_t kBemessungsLastListTypID = 21;

// The checks a characteristic-value query looks at on one load.
using TChecks = std::vector<const TNachweis*>;

// Start of the "highest so far" searches over the loads of a load position.
constexpr double kBestStart = -static_cast<double>(INT_MAX);

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomLaststellung

TCustomLaststellung::TCustomLaststellung()
    : FBemessungslasten(std::make_unique<TDesignLoadList>(this)),
      FAnkerlasten(std::make_unique<TAnchorLoadList>(this)) {}

TCustomLaststellung::~TCustomLaststellung() = default;

// Returns the child with the given type id and creates it when the node has none, so a repeated
// Initialize finds the same children again. The name is used only for a child created here.
// Without a node the result is null, which callers must expect before they dereference it.
TUniversalObject* TCustomLaststellung::FindOrCreateOwnChild(int32_t typID, const std::string& name,
                                                            bool withChildList) {
    if (!FUO) return nullptr;
    TUniversalList* own = FUO->PrepareChildList();
    TUniversalObject* child = FindChild(typID);
    if (!child) child = NewItemWithLocalId(own, own, typID, name);
    // Also done for a child that was found, because the caller goes straight on to its
    // ChildList().
    if (withChildList) child->PrepareChildList();
    return child;
}

// The base call comes first: FindOrCreateOwnChild returns null while FUO is null, and its result
// is dereferenced further down.
void TCustomLaststellung::Initialize(TUniversalObject* UO) {
    TCustomParameter::Initialize(UO);
    // A null node is passed on to both lists and ends the method here, before the dereferences
    // below could meet a null child.
    if (!UO) {
        FAnkerlasten->Initialize(nullptr);
        FBemessungslasten->Initialize(nullptr);
        return;
    }
    UO->PrepareChildList();
    FAnkerlasten->Initialize(
        FindOrCreateOwnChild(kAnkerLastListTypID, kAnkerLastListName, true)->ChildList());
    FBemessungslasten->Initialize(
        FindOrCreateOwnChild(kBemessungsLastListTypID, kBemessungsLastListName, true)->ChildList());
}

// Greatest utilisation of the anchor loads in per cent, with 0 as the floor: an empty list gives
// 0, and 62 and 88 give 88. Bemessungsvorschrift and Limit are only handed on to the loads.
double TCustomLaststellung::GetMaxAuslastungAnkerlasten(TBemessungsvorschrift Bemessungsvorschrift,
                                                        int Limit) const {
    double m = 0.0;
    for (int i = 0; i < FAnkerlasten->Count(); ++i)
        m = std::max(m, FAnkerlasten->Items(i)->GetMaxAuslastung(Bemessungsvorschrift, Limit));
    return m;
}

// The same search over the design loads. IncludeScrews is handed on to each load, and an empty
// list gives 0.
double TCustomLaststellung::GetMaxAuslastungBemessungslasten(bool IncludeScrews) const {
    double m = 0.0;
    for (int i = 0; i < FBemessungslasten->Count(); ++i)
        m = std::max(m, FBemessungslasten->Items(i)->GetMaxAuslastung(IncludeScrews));
    return m;
}

// The larger of the two load maxima, without the fatigue and bearing pressure checks. Those belong
// to the EU and US classes, which take this value as the base for MaxWithOwnChecks.
double TCustomLaststellung::GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                             int Limit) const {
    return std::max({0.0, GetMaxAuslastungAnkerlasten(Bemessungsvorschrift, Limit),
                     GetMaxAuslastungBemessungslasten(IncludeScrews)});
}

// Both checks count as stored, whatever their performed flag: the fatigue Eta is the sum of its
// two betas, and the bearing pressure under a bracket must fail a design that crushes the
// concrete even where a calculation computed its Eta without marking the check as carried out.
double TCustomLaststellung::MaxWithOwnChecks(double base, const TNachweis& dynamic,
                                             const TNachweis& pressure) const {
    // For example, a base of 80 with Eta values of 95 and 40 gives 95.
    return std::max({base, dynamic.Eta(), pressure.Eta()});
}

// ---------------------------------------------------------------------------------------------
// TLaststellungEU / TLaststellungUS

TLaststellungEU::TLaststellungEU() {
    // The two checks are direct members, so their parent is set once here and is in place before
    // Initialize attaches them to their nodes.
    FBetonDruckSpannung.SetParent(this);
    FDynamicNW.SetParent(this);
}

// The base call sets up the node that FindOrCreateOwnChild works on, so it must stay first. With a
// null node both lookups return null, and the checks are initialised with null as well. The checks
// are requested without a child list, as only the child itself is passed on.
void TLaststellungEU::Initialize(TUniversalObject* UO) {
    TCustomLaststellung::Initialize(UO);
    namespace C = LaststellungEUChild;
    FDynamicNW.Initialize(
        FindOrCreateOwnChild(C::DynamicNW.TypID, std::string(C::DynamicNW.StoredName), false));
    FBetonDruckSpannung.Initialize(FindOrCreateOwnChild(
        C::BetonDruckSpannung.TypID, std::string(C::BetonDruckSpannung.StoredName), false));
}

// Extends the maximum over the loads by the two checks of the load position. The qualified base
// call is essential, since an unqualified one would call this method again without end.
double TLaststellungEU::GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                         int Limit) const {
    return MaxWithOwnChecks(TCustomLaststellung::GetMaxAuslastung(Bemessungsvorschrift, IncludeScrews, Limit),
                            FDynamicNW, FBetonDruckSpannung);
}

TLaststellungUS::TLaststellungUS() {
    FBetonDruckSpannung.SetParent(this);
    FDynamicNW.SetParent(this);
}

// Follows the steps of the EU class, but takes type ids and stored names from LaststellungUSChild.
// Each family keeps its own constants, so a change to one set must not be carried over to the
// other unchecked.
void TLaststellungUS::Initialize(TUniversalObject* UO) {
    TCustomLaststellung::Initialize(UO);
    namespace C = LaststellungUSChild;
    FDynamicNW.Initialize(
        FindOrCreateOwnChild(C::DynamicNW.TypID, std::string(C::DynamicNW.StoredName), false));
    FBetonDruckSpannung.Initialize(FindOrCreateOwnChild(
        C::BetonDruckSpannung.TypID, std::string(C::BetonDruckSpannung.StoredName), false));
}

double TLaststellungUS::GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                         int Limit) const {
    return MaxWithOwnChecks(TCustomLaststellung::GetMaxAuslastung(Bemessungsvorschrift, IncludeScrews, Limit),
                            FDynamicNW, FBetonDruckSpannung);
}

namespace {

// Copies only the anchor fields that the EU and US records share and leaves the rail and bolt
// fields of dst as they are. A new anchor field in the records must be added here too, otherwise
// it keeps its initial value in the record of the load position.
template <typename TRecord>
void CopyAnchorPart(TRecord& dst, const TRecord& src) {
    dst.betaNAnchorBeton = src.betaNAnchorBeton;
    dst.betaVAnchorBeton = src.betaVAnchorBeton;
    dst.alphaAnchorBeton = src.alphaAnchorBeton;
    dst.ValueAnchorBeton = src.ValueAnchorBeton;
    dst.betaNAnchorStahl = src.betaNAnchorStahl;
    dst.betaVxAnchorStahl = src.betaVxAnchorStahl;
    dst.betaVyAnchorStahl = src.betaVyAnchorStahl;
    dst.alphaAnchorStahl = src.alphaAnchorStahl;
    dst.ValueAnchorStahl = src.ValueAnchorStahl;
    dst.NachweisFormatBeton = src.NachweisFormatBeton;
    dst.NachweisFormatStahl = src.NachweisFormatStahl;
}

// The rail and bolt parts with their formats come from the governing design load's own record:
// the formats belong to the load point, not to any anchor.
template <typename TRecord>
void CopyLoadPart(TRecord& dst, const TRecord& src) {
    dst.betaNLoadRail = src.betaNLoadRail;
    dst.betaVxLoadRail = src.betaVxLoadRail;
    dst.betaVyLoadRail = src.betaVyLoadRail;
    dst.alphaLoadRail = src.alphaLoadRail;
    dst.ValueLoadRail = src.ValueLoadRail;
    dst.betaNLoadScrew = src.betaNLoadScrew;
    dst.betaVxLoadScrew = src.betaVxLoadScrew;
    dst.betaVyLoadScrew = src.betaVyLoadScrew;
    dst.alphaLoadScrew = src.alphaLoadScrew;
    dst.ValueLoadScrew = src.ValueLoadScrew;
    dst.NachweisFormatRail = src.NachweisFormatRail;
    dst.NachweisFormatScrew = src.NachweisFormatScrew;
}

// The record of a load position: the governing anchor and the governing load point, each the
// one with the greatest utilisation (the first on ties). A load of the other rule family (left
// over from a product-mode change; objects are not converted) has no record of this kind and
// is passed over.
template <typename TAnchor, typename TDesign, typename TRecord>
TRecord LaststellungInteraktion(const TCustomLaststellung& ls, TBemessungsvorschrift bv, bool IncludeScrews,
                                int Limit, TRecord rec) {
    // Starting far below zero lets the first matching load win even with a utilisation of 0, so
    // AnchorID is set as soon as one anchor of this family exists. Without one, the anchor part of
    // rec stays as the caller initialised it.
    double best = kBestStart;
    const TAnchorLoadList& anchors = ls.Ankerlasten();
    for (int i = 0; i < anchors.Count(); ++i) {
        const auto* a = dynamic_cast<const TAnchor*>(anchors.Items(i));
        if (!a) continue;
        const TRecord r = a->GetInteraktion(bv, Limit);
        const double u = a->GetMaxAuslastung(bv, Limit);
        // The comparison is strict, which keeps the first of equal loads: utilisations of 70, 90
        // and 90 give AnchorID 1.
        if (ModelGreater(u, best)) {
            // The index counts in the full anchor list, including loads passed over above, so it
            // can be used directly with Ankerlasten().Items().
            rec.AnchorID = i;
            CopyAnchorPart(rec, r);
            // Decided at compile time. Only a record type with NachweisAnchorStahl gets this
            // block, and the probe looks at that one field, so such a type must have the
            // connection fields as well.
            if constexpr (requires { rec.NachweisAnchorStahl; }) {
                rec.NachweisAnchorStahl = r.NachweisAnchorStahl;
                rec.betaNAnchorConnectionStahl = r.betaNAnchorConnectionStahl;
                rec.betaVxAnchorConnectionStahl = r.betaVxAnchorConnectionStahl;
                rec.betaVyAnchorConnectionStahl = r.betaVyAnchorConnectionStahl;
                rec.alphaAnchorConnectionStahl = r.alphaAnchorConnectionStahl;
                rec.ValueAnchorConnectionStahl = r.ValueAnchorConnectionStahl;
                rec.NachweisAnchorConnectionStahl = r.NachweisAnchorConnectionStahl;
            }
            best = u;
        }
    }
    // The second search starts afresh. If the best anchor value were kept, say 90, a governing
    // design load of 60 would never be taken and LoadID would not be set.
    best = kBestStart;
    const TDesignLoadList& loads = ls.Bemessungslasten();
    for (int j = 0; j < loads.Count(); ++j) {
        const auto* d = dynamic_cast<const TDesign*>(loads.Items(j));
        if (!d) continue;
        const TRecord r = d->GetInteraktion(IncludeScrews);
        const double u = d->GetMaxAuslastung(IncludeScrews);
        if (ModelGreater(u, best)) {
            // As with AnchorID, this is the position in the full list of design loads. The two ids
            // are found independently and need not belong together.
            rec.LoadID = j;
            CopyLoadPart(rec, r);
            if constexpr (requires { rec.NachweisLoadRail; }) rec.NachweisLoadRail = r.NachweisLoadRail;
            best = u;
        }
    }
    return rec;
}

}  // namespace

TInteraktionResultEU TLaststellungEU::GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift,
                                                     bool IncludeScrews, int Limit) const {
    TInteraktionResultEU rec;
    // The initialised record is passed by value and returned. Where the load position has no load
    // of this family, the corresponding part therefore still shows the initial values.
    InitInteraktionResultEU(rec);
    return LaststellungInteraktion<TAnchorLoadEU, TDesignLoadEU>(*this, Bemessungsvorschrift, IncludeScrews,
                                                                 Limit, rec);
}

TInteraktionResultUS TLaststellungUS::GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift,
                                                     bool IncludeScrews, int Limit) const {
    TInteraktionResultUS rec;
    InitInteraktionResultUS(rec);
    return LaststellungInteraktion<TAnchorLoadUS, TDesignLoadUS>(*this, Bemessungsvorschrift, IncludeScrews,
                                                                 Limit, rec);
}

// ---- characteristic values

namespace {

// Over the loads of one family: among the carried-out checks that `checks` names per load (in
// that order), the one with the highest Eta, strictly above the best so far (from 0; the first
// wins ties); `value` of the picked check, 0 when none.
template <typename TLoad, typename TList, typename TSelect, typename TValue>
double PickByEta(const TList& list, TSelect checks, TValue value) {
    // Unlike the search for the interaction record, this one starts at 0, so a check with an Eta
    // of 0 is not picked. A returned 0 can thus mean that no check qualified and is not
    // necessarily a resistance of zero.
    double best = 0.0;
    double result = 0.0;
    for (int i = 0; i < list.Count(); ++i) {
        const auto* load = dynamic_cast<const TLoad*>(list.Items(i));
        if (!load) continue;
        for (const TNachweis* n : checks(*load)) {
            // The flag is tested first, so the Eta of a check that was not carried out has no
            // influence on the choice.
            if (!n->NachweisGefuehrt() || !ModelGreater(n->Eta(), best)) continue;
            best = n->Eta();
            // The value follows the highest Eta and is not compared itself: a check with Eta 40
            // and value 120 followed by one with Eta 75 and value 200 gives 200.
            result = value(*n);
        }
    }
    return result;
}

// Reduces PickByEta to one check per anchor load. The check is named by its accessor and the
// wanted figure by a getter of the check class. The cast back to TCheck holds because the first
// lambda supplies nothing but the TCheck returned by that accessor.
template <typename TCheck>
double PickAnchor(const TAnchorLoadList& list, const TCheck& (TAnchorLoadEU::*check)() const,
                  double (TCheck::*value)() const) {
    return PickByEta<TAnchorLoadEU>(
        list, [check](const TAnchorLoadEU& a) { return TChecks{&(a.*check)()}; },
        [value](const TNachweis& n) { return (static_cast<const TCheck&>(n).*value)(); });
}

// Counterpart of PickAnchor for the design loads. Which of the two a getter needs depends on
// whether its check sits on the anchor load or on the design load.
template <typename TCheck>
double PickDesign(const TDesignLoadList& list, const TCheck& (TDesignLoadEU::*check)() const,
                  double (TCheck::*value)() const) {
    return PickByEta<TDesignLoadEU>(
        list, [check](const TDesignLoadEU& d) { return TChecks{&(d.*check)()}; },
        [value](const TNachweis& n) { return (static_cast<const TCheck&>(n).*value)(); });
}

}  // namespace

// A true maximum of the moments themselves, independent of Eta, over the carried-out checks.
// Moments of 1.2 and 3.5 give 3.5; negative moments do not count, since the search starts at 0.
double TLaststellungEU::GetMaxMed() const {
    double m = 0.0;
    for (int i = 0; i < Bemessungslasten().Count(); ++i) {
        const auto* d = dynamic_cast<const TDesignLoadEU*>(Bemessungslasten().Items(i));
        if (d && d->ZugBiegungSchiene().NachweisGefuehrt()) m = std::max(m, d->ZugBiegungSchiene().MEd());
    }
    return m;
}

double TLaststellungEU::GetMaxVrdsa() const {
    return PickAnchor(Ankerlasten(), &TAnchorLoadEU::QuerYAnkerSchiene, &TQuerAnkerSchieneEU::VRdsc);
}
// As in the similar getters below, the resistance returned is that of the check with the highest
// Eta over the loads. It need not be the smallest resistance, because a larger one can belong to a
// more heavily loaded point.
double TLaststellungEU::GetMinMrdsflex() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::ZugBiegungSchiene,
                      &TZugBiegungSchieneEU::MRds_flex);
}
double TLaststellungEU::GetMinNrda() const {
    return PickAnchor(Ankerlasten(), &TAnchorLoadEU::ZugVerbundbewehrung, &TZugVerbundversagenEU::Nrda);
}
double TLaststellungEU::GetMinNrdc() const {
    return PickAnchor(Ankerlasten(), &TAnchorLoadEU::ZugBetonausbruch, &TZugBetonausbruchEU::NRdc);
}
double TLaststellungEU::GetMinNrdp() const {
    return PickAnchor(Ankerlasten(), &TAnchorLoadEU::ZugHerausziehen, &TZugHerausziehenEU::NRdp);
}
double TLaststellungEU::GetMinNrdre() const {
    return PickAnchor(Ankerlasten(), &TAnchorLoadEU::ZugZusatzbewehrung, &TZugZulageBewehrungEU::NRdre);
}
double TLaststellungEU::GetMinNrds() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::ZugSchraube, &TZugSchraubeEU::NRds);
}
double TLaststellungEU::GetMinNrdsa() const {
    return PickAnchor(Ankerlasten(), &TAnchorLoadEU::ZugAnker, &TZugAnkerEU::NRds_a);
}
double TLaststellungEU::GetMinNrdsc() const {
    return PickAnchor(Ankerlasten(), &TAnchorLoadEU::ZugAnkerSchiene, &TZugAnkerSchieneEU::NRds_c);
}
double TLaststellungEU::GetMinNrdsl() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::ZugProfilschenkel, &TZugProfilschenkelEU::NRds_l);
}

// The four edge checks of all anchor loads compete in one search, so the result belongs to the
// governing edge of the governing anchor. With Eta values of 55, 80, 80 and 30 on one anchor, the
// second check supplies VRdc.
double TLaststellungEU::GetMinVrdc() const {
    return PickByEta<TAnchorLoadEU>(
        Ankerlasten(),
        [](const TAnchorLoadEU& a) {
            return TChecks{&a.QuerBetonkantenbruch1_1(), &a.QuerBetonkantenbruch1_2(),
                           &a.QuerBetonkantenbruch2_1(), &a.QuerBetonkantenbruch2_2()};
        },
        [](const TNachweis& n) { return static_cast<const TQuerBetonkantenbruchEU&>(n).VRdc(); });
}

double TLaststellungEU::GetMinVrdcp() const {
    return PickAnchor(Ankerlasten(), &TAnchorLoadEU::QuerPryOut, &TQuerPryOutEU::Vrkcp);
}

// Four checks from three classes compete by Eta, and the resistance is then read from the class of
// the winner. The order in the list decides ties within one anchor load.
double TLaststellungEU::GetMinVrdre() const {
    return PickByEta<TAnchorLoadEU>(
        Ankerlasten(),
        [](const TAnchorLoadEU& a) {
            return TChecks{&a.QuerZusatzbewehrung(), &a.QuerVerbundversagen(), &a.QuerTolvar_Veda(),
                           &a.QuerTolvar_Ved()};
        },
        [](const TNachweis& n) {
            // The classes name their resistance differently, so Kind() must select the cast. A
            // check of a new class added to the list above also needs a case here; otherwise it
            // could win the search and still yield 0.
            switch (n.Kind()) {
                case nkQuerZulageBewehrungEU:
                    return static_cast<const TQuerZulageBewehrungEU&>(n).Nrdre();
                case nkQuerVerbundversagenEU:
                    return static_cast<const TQuerVerbundversagenEU&>(n).Nrda();
                case nkQuerTolvarEU:
                    return static_cast<const TQuerTolvarEU&>(n).VrdRe();
                default:
                    return 0.0;
            }
        });
}

// The x and y directions use the same check class and getter and differ only in the accessor of
// the design load.
double TLaststellungEU::GetMinVrdslx() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::QuerXProfilschenkel,
                      &TQuerAufbiegungSchieneEU::VRds);
}
double TLaststellungEU::GetMinVrdsly() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::QuerYProfilschenkel,
                      &TQuerAufbiegungSchieneEU::VRds);
}
double TLaststellungEU::GetMinVrdsmx() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::QuerxMitHebelarm, &TQuerMitHebelarmEU::VRds);
}
double TLaststellungEU::GetMinVrdsmy() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::QuerYMitHebelarm, &TQuerMitHebelarmEU::VRds);
}
double TLaststellungEU::GetMinVrdsx() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::QuerxSchraube, &TQuerSchraubeEU::VRds);
}
double TLaststellungEU::GetMinVrdsy() const {
    return PickDesign(Bemessungslasten(), &TDesignLoadEU::QuerySchraube, &TQuerSchraubeEU::VRds);
}

// Orders by node id, so a sorted list says nothing about which load position governs.
int TLaststellungComparer::Compare(const TCustomLaststellung* Left, const TCustomLaststellung* Right) {
    return CompareNodeIDs(Left, Right);
}

// ---------------------------------------------------------------------------------------------
// TLaststellungList

TLaststellungList::TLaststellungList(TCustomParameter* ParentParameter) : TCustomList(ParentParameter) {}

TLaststellungList::~TLaststellungList() = default;

// Rebuilds the wrappers from the nodes. All earlier wrappers are destroyed, even when the new list
// is null, so pointers obtained from Items or the New methods must not be kept across this call.
void TLaststellungList::Initialize(TUniversalList* UL) {
    TCustomList::Initialize(UL);
    FObjects.clear();
    if (!UL) return;
    // The product mode at this moment fixes the class of every load position created below.
    // Without a parent it counts as Europe, and each mode other than pmEurope gives the US class.
    const TProductMode mode = FParent ? FParent->ProductMode() : pmEurope;
    FObjects.reserve(static_cast<size_t>(UL->Count()));
    for (int i = 0; i < UL->Count(); ++i) {
        std::unique_ptr<TCustomLaststellung> ls;
        if (mode == pmEurope)
            ls = std::make_unique<TLaststellungEU>();
        else
            ls = std::make_unique<TLaststellungUS>();
        ls->SetParent(FParent);
        ls->Initialize(UL->GetItem(i));
        FObjects.push_back(std::move(ls));
    }
}

// Returns null for an index out of range. The list keeps ownership, so the caller must not delete
// the object.
TCustomLaststellung* TLaststellungList::Items(int Index) const {
    return (Index < 0 || Index >= Count()) ? nullptr : FObjects[static_cast<size_t>(Index)].get();
}

// The wrappers are destroyed before their nodes are removed, so none of them is left pointing to a
// removed node.
void TLaststellungList::Clear() {
    FObjects.clear();
    if (FUL) FUL->Clear();
}

void TLaststellungList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return;
    // The node has to be fetched before the erase, which destroys the wrapper that knows it.
    // Afterwards the following load positions move down by one index.
    TUniversalObject* item = FObjects[static_cast<size_t>(Index)]->UO();
    FObjects.erase(FObjects.begin() + Index);
    if (FUL && item) FUL->Remove_Objekt(item, true);
}

// Creates the node and its wrapper and keeps both lists in step. The class comes from the caller
// here, whereas Initialize derives it from the product mode. Without an attached node list nothing
// is created and the result is null.
template <typename T>
T* TLaststellungList::NewLaststellung() {
    if (!FUL) return nullptr;
    // Created by the driver before the workers start; the tree is not shared yet.
    TUniversalObject* item = FUL->NewItem(nullptr, 0, kLaststellungName);
    item->PrepareChildList();
    auto ls = std::make_unique<T>();
    // Taken before the move below empties ls. The pointer survives later additions, because a
    // growing vector moves only the owning pointers; it ends with Delete, Clear or Initialize.
    T* raw = ls.get();
    raw->SetParent(FParent);
    raw->Initialize(item);
    FObjects.push_back(std::move(ls));
    return raw;
}

TLaststellungEU* TLaststellungList::NewLaststellungEU() { return NewLaststellung<TLaststellungEU>(); }
TLaststellungUS* TLaststellungList::NewLaststellungUS() { return NewLaststellung<TLaststellungUS>(); }

// Returns the governing load position, or null for an empty list. A single load position is
// returned without computing anything, so being returned does not mean that it is utilised at all.
TCustomLaststellung* TLaststellungList::GetMaxLaststellung(TBemessungsvorschrift Bemessungsvorschrift,
                                                           bool IncludeScrews, int Limit) const {
    if (FObjects.empty()) return nullptr;
    TCustomLaststellung* candidate = FObjects.front().get();
    if (FObjects.size() == 1) return candidate;
    double candidateMax = candidate->GetMaxAuslastung(Bemessungsvorschrift, IncludeScrews, Limit);
    double candidateAnchors = candidate->GetMaxAuslastungAnkerlasten(Bemessungsvorschrift, Limit);
    for (size_t i = 1; i < FObjects.size(); ++i) {
        TCustomLaststellung* p = FObjects[i].get();
        const double pMax = p->GetMaxAuslastung(Bemessungsvorschrift, IncludeScrews, Limit);
        const double pAnchors = p->GetMaxAuslastungAnkerlasten(Bemessungsvorschrift, Limit);
        // Equal overall values are decided by the anchors, and a full tie keeps the earlier load
        // position. With overall and anchor values of 95/60, 95/80 and 90/90, the second one is
        // returned.
        if (ModelGreater(pMax, candidateMax) ||
            (ModelSameValue(pMax, candidateMax) && ModelGreater(pAnchors, candidateAnchors))) {
            candidate = p;
            candidateMax = pMax;
            candidateAnchors = pAnchors;
        }
    }
    return candidate;
}

// ---------------------------------------------------------------------------------------------
// TResult

TResult::TResult()
    : FPlausibilityList(std::make_unique<TPlausibilityList>()),
      FLaststellungslist(std::make_unique<TLaststellungList>(this)) {}

TResult::~TResult() = default;

// The load positions hang directly below the result node, with no list node in between: every
// child of the result becomes a load position. A null node empties the list of wrappers.
void TResult::Initialize(TUniversalObject* UO) {
    TCustomParameter::Initialize(UO);
    FLaststellungslist->Initialize(UO ? UO->PrepareChildList() : nullptr);
}

// True when each edge that exists in the geometry has a stored distance greater than zero. Missing
// edges are not looked at, so a geometry without edges gives true. With C1_1 stored as 150 and an
// existing C2_1 stored as 0, the result is false.
bool TResult::EdgeDistancesStored(const TGeometry& geometry) const {
    const struct {
        bool exists;
        int32_t tag;
    } edges[] = {
        {geometry.HasC1_1(), 4}, {geometry.HasC1_2(), 5}, {geometry.HasC2_1(), 6}, {geometry.HasC2_2(), 7}};
    for (const auto& edge : edges) {
        double value = 0;
        // NaN fails the comparison too.
        if (edge.exists && !(TryGetDouble(edge.tag, value) && value > 0)) return false;
    }
    return true;
}

void TResult::Clear() {
    // Views go before the items they look at.
    FLaststellungslist->Clear();
    if (FUO && FUO->ChildList()) FUO->ChildList()->Clear();
    FPlausibilityList->Clear();
}

// Greatest utilisation over the load positions in per cent. It is 0 when there are none, so a 0
// from here does not prove that anything was calculated.
double TResult::GetMaxAuslastung(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                 int Limit) const {
    double m = 0.0;
    for (int i = 0; i < FLaststellungslist->Count(); ++i)
        m = std::max(
            m, FLaststellungslist->Items(i)->GetMaxAuslastung(Bemessungsvorschrift, IncludeScrews, Limit));
    return m;
}

// The tests run in a fixed order: a plausibility error, then the error value, and only then the
// utilisation. The first two reject the result whatever its utilisation. Messages whose hardest
// type is not an error do not affect the status.
TResultStatus TResult::GetStatus(TBemessungsvorschrift Bemessungsvorschrift, bool IncludeScrews,
                                 int Limit) const {
    if (const TPlausibility* hardest = FPlausibilityList->GetHardestPlausibility())
        if (IsPlausibilityError(hardest->PlausibilityType())) return rsNotOK;
    // A result the program marked or the calculation refused has no meaningful utilisation; with
    // no load position it would otherwise read 0 % and pass.
    if (ErrorValue() != 0) return rsNotOK;
    // Exact comparisons: a utilisation a hair above the bound is above it.
    const double x = GetMaxAuslastung(Bemessungsvorschrift, IncludeScrews, Limit);
    // Only a Limit of exactly 105 opens the intermediate status; any other value uses the bound of
    // 100. A utilisation of 103 gives rs105 with Limit 105 and rsNotOK otherwise, while exactly
    // 105 still gives rs105.
    if (Limit == 105) {
        if (x > 105.0) return rsNotOK;
        if (x > 100.0) return rs105;
        return rsOK_;
    }
    return x > 100.0 ? rsNotOK : rsOK_;
}

namespace {

// The two overloads let the template below rank EU and US records with one and the same call.
double GoverningValue(const TInteraktionResultEU& record) { return GetMaxInteraktionEU(record); }
double GoverningValue(const TInteraktionResultUS& record) { return GetMaxInteraktionUS(record); }

}  // namespace

// Picks the record with the highest governing value among the load positions of one family.
// Records are taken over whole, so the anchor and load ids in the result refer to the same load
// position.
template <typename TLaststellung>
typename TLaststellung::TRecord TResult::GetInteraktion(TBemessungsvorschrift Bemessungsvorschrift,
                                                        bool IncludeScrews, int Limit) const {
    // This value-initialised record is also the answer when no load position of the family exists
    // or none exceeds its governing value.
    typename TLaststellung::TRecord kept{};
    for (int i = 0; i < FLaststellungslist->Count(); ++i) {
        const auto* ls = dynamic_cast<const TLaststellung*>(FLaststellungslist->Items(i));
        if (!ls) continue;
        const auto r = ls->GetInteraktion(Bemessungsvorschrift, IncludeScrews, Limit);
        if (ModelGreater(GoverningValue(r), GoverningValue(kept))) kept = r;
    }
    return kept;
}

// The template body is visible only in this source file, so other units can link just the versions
// instantiated here. A further family would need its own line.
template TInteraktionResultEU TResult::GetInteraktion<TLaststellungEU>(TBemessungsvorschrift, bool,
                                                                       int) const;
template TInteraktionResultUS TResult::GetInteraktion<TLaststellungUS>(TBemessungsvorschrift, bool,
                                                                       int) const;

int TResultComparer::Compare(const TResult* Left, const TResult* Right) {
    return CompareNodeIDs(Left, Right);
}

// ---------------------------------------------------------------------------------------------
// TResultList

TResultList::TResultList(TCustomParameter* ParentParameter) : TCustomList(ParentParameter) {}

TResultList::~TResultList() = default;

// Rebuilds the results and, through each of them, the load positions below. Earlier result
// pointers become invalid.
void TResultList::Initialize(TUniversalList* UL) {
    TCustomList::Initialize(UL);
    FObjects.clear();
    if (!UL) return;
    FObjects.reserve(static_cast<size_t>(UL->Count()));
    for (int i = 0; i < UL->Count(); ++i) {
        auto r = std::make_unique<TResult>();
        // The parent is set before Initialize, because initialising a result already asks it for
        // its product mode in order to choose the class of its load positions.
        r->SetParent(FParent);
        r->Initialize(UL->GetItem(i));
        FObjects.push_back(std::move(r));
    }
}

TResult* TResultList::Items(int Index) const {
    return (Index < 0 || Index >= Count()) ? nullptr : FObjects[static_cast<size_t>(Index)].get();
}

// Adds a node and its wrapper together and returns a pointer that stays owned by the list, or null
// when no node list is attached. The new result has no load positions yet.
TResult* TResultList::NewResult() {
    if (!FUL) return nullptr;
    TUniversalObject* item = FUL->NewItem(nullptr, 0, kResultName);
    item->PrepareChildList();
    auto r = std::make_unique<TResult>();
    TResult* raw = r.get();
    raw->SetParent(FParent);
    raw->Initialize(item);
    FObjects.push_back(std::move(r));
    return raw;
}

void TResultList::Clear() {
    FObjects.clear();
    if (FUL) FUL->Clear();
}

void TResultList::DeleteResult(int index) {
    if (index < 0 || index >= Count()) return;
    // Read before the erase, since the node is known only through the wrapper that is about to be
    // destroyed.
    TUniversalObject* item = FObjects[static_cast<size_t>(index)]->UO();
    FObjects.erase(FObjects.begin() + index);
    if (FUL && item) FUL->Remove_Objekt(item, true);
}

// Returns null when no result has this GUID; the lookup itself is done by
// GetResultIDByChannelGUID.
TResult* TResultList::GetResultByChannelGUID(const std::string& GUID) const {
    const int i = GetResultIDByChannelGUID(GUID);
    return i < 0 ? nullptr : Items(i);
}

// Linear search with exact string comparison. If several results share a rail GUID, the first one
// is returned, and -1 means none. The index is valid only until a result is deleted or the list is
// rebuilt.
int TResultList::GetResultIDByChannelGUID(const std::string& GUID) const {
    for (int i = 0; i < Count(); ++i)
        if (FObjects[static_cast<size_t>(i)]->RailGUID() == GUID) return i;
    return -1;
}

// ---------------------------------------------------------------------------------------------
// Property tables of the object-to-XML writer

namespace {

// Both families share these properties, so a single template builds the table for each. The scalar
// accessors come from the common base, while the lambdas take the concrete class L because
// DynamicNW and BetonDruckSpannung are read from it. A property added here appears for both
// families.
template <class L>
TSerialClassBuilder<L> LaststellungTable(const std::string& className) {
    using C = TCustomLaststellung;
    TSerialClassBuilder<L> builder(className);
    builder.Float("DeltaX", &C::DeltaX, &C::SetDeltaX)
        .Float("lb_Zug", &C::lb_Zug, &C::Setlb_Zug)
        .Float("lb_Quer", &C::lb_Quer, &C::Setlb_Quer)
        .Boolean("BewehrungMassgebendN", &C::BewehrungMassgebendN, &C::SetBewehrungMassgebendN)
        .Boolean("BewehrungMassgebendV", &C::BewehrungMassgebendV, &C::SetBewehrungMassgebendV)
        .Object("Bemessungslasten", "TDesignLoadList",
                [](L& l) { return DesignLoadListSerialObject(l.Bemessungslasten()); })
        .Object("Ankerlasten", "TAnchorLoadList",
                [](L& l) { return AnchorLoadListSerialObject(l.Ankerlasten()); })
        .Object("DynamicNW", "TNachweis", [](L& l) { return NachweisSerialObject(l.DynamicNW()); })
        .Object("BetonDruckSpannung", "TNachweis",
                [](L& l) { return NachweisSerialObject(l.BetonDruckSpannung()); });
    return builder;
}

// Built once on first use and kept until the program ends. The serial objects hold a pointer to
// the table, so it must not be a temporary.
const TSerialClassInfo& LaststellungEUClass() {
    static const TSerialClassInfo info = LaststellungTable<TLaststellungEU>("TLaststellungEU").Build();
    return info;
}

const TSerialClassInfo& LaststellungUSClass() {
    static const TSerialClassInfo info = LaststellungTable<TLaststellungUS>("TLaststellungUS").Build();
    return info;
}

const TSerialClassInfo& LaststellungListClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TLaststellungList>("TLaststellungList")
            .Field("FObjects",
                   [](TLaststellungList& list) {
                       std::vector<TSerialObject> items;
                       for (int i = 0; i < list.Count(); ++i) {
                           // Each item is paired with the table of its actual class. The pointer
                           // handed over is the converted one, because the accessors of that table
                           // expect exactly this class. An item of neither class would be left
                           // out.
                           TCustomLaststellung* item = list.Items(i);
                           if (auto* eu = dynamic_cast<TLaststellungEU*>(item))
                               items.push_back({&LaststellungEUClass(), eu});
                           else if (auto* us = dynamic_cast<TLaststellungUS*>(item))
                               items.push_back({&LaststellungUSClass(), us});
                       }
                       return items;
                   })
            .Build();
    return info;
}

}  // namespace

// Lists the properties of a result for the writer. The plausibility messages are not among them.
// The load positions are reached through a lambda that runs only when the writer asks for them, so
// it sees their state at that time.
const TSerialClassInfo& TResult::SerialClass() {
    static const TSerialClassInfo info =
        TSerialClassBuilder<TResult>("TResult")
            .String("RailGUID", &TResult::RailGUID, &TResult::SetRailGUID)
            .Integer("ErrorValue", &TResult::ErrorValue, &TResult::SetErrorValue)
            .String("ScrewGUID", &TResult::ScrewGUID, &TResult::SetScrewGUID)
            .Float("C1_1", &TResult::C1_1, &TResult::SetC1_1)
            .Float("C1_2", &TResult::C1_2, &TResult::SetC1_2)
            .Float("C2_1", &TResult::C2_1, &TResult::SetC2_1)
            .Float("C2_2", &TResult::C2_2, &TResult::SetC2_2)
            .Integer("Ankeranzahl", &TResult::Ankeranzahl, &TResult::SetAnkeranzahl)
            .Object("Laststellungslist", "TLaststellungList",
                    [](TResult& r) {
                        return TSerialObject{&LaststellungListClass(), &r.Laststellungslist()};
                    })
            .Build();
    return info;
}

const TSerialClassInfo& TResultList::SerialClass() {
    static const TSerialClassInfo info = TSerialClassBuilder<TResultList>("TResultList")
                                             .Field("FObjects",
                                                    [](TResultList& list) {
                                                        // The entries point to the live results and are no
                                                        // copies, so the list must stay unchanged while they
                                                        // are in use.
                                                        std::vector<TSerialObject> results;
                                                        for (int i = 0; i < list.Count(); ++i)
                                                            results.push_back(list.Items(i)->SerialObject());
                                                        return results;
                                                    })
                                             .Build();
    return info;
}
