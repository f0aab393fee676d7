/*
 * Keeps the bolts and pressure points of a bracket as lists of view objects laid over the child
 * nodes of a stored list. Initialize builds one view per node, and NewItem, the removing methods
 * and Clear change views and nodes together, so that both sides stay matched. Bolt views are
 * ordered by x on loading, while the node list keeps its stored order; a bolt's node must
 * therefore be reached through its view, not by index. Bolt positions go through tagged node
 * values, whereas the bolt forces per load case sit in records of the view itself.
 */
#include "ParameterBracket.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

// Maps a load case index to its field: 0 to 2 are LF1 to LF3 and 3 is LFSeismic. Any other index
// reads as 0 rather than failing, so a wrong index looks like an unloaded bolt.
double Component(const TLFRecord& r, int LoadCase) {
    switch (LoadCase) {
        case 0:
            return r.LF1;
        case 1:
            return r.LF2;
        case 2:
            return r.LF3;
        case 3:
            return r.LFSeismic;
        default:
            return 0.0;
    }
}

// Must keep the same index mapping as Component, or a force would be read back under another load
// case. An index outside 0 to 3 drops the value silently.
void SetComponent(TLFRecord& r, int LoadCase, double value) {
    switch (LoadCase) {
        case 0:
            r.LF1 = value;
            break;
        case 1:
            r.LF2 = value;
            break;
        case 2:
            r.LF3 = value;
            break;
        case 3:
            r.LFSeismic = value;
            break;
        default:
            break;
    }
}

// Frees the views first so that none is left pointing at a freed node.
template <typename View>
void ClearViewsAndNodes(std::vector<std::unique_ptr<View>>& views, TUniversalList* UL) {
    views.clear();
    if (UL) UL->Clear();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// TBracketScrewPosition

double TBracketScrewPosition::x() const { return GetTriple(1); }
// Changing x does not reorder the list that holds this bolt; call Sort on the list afterwards if
// the order matters.
void TBracketScrewPosition::Setx(double value) { SetTriple(1, value, TConversion::LengthRound); }

// The force accessors down to SetFVz work on records in the view, not on the node. Rebuilding the
// views with the list's Initialize therefore discards the forces set here.
double TBracketScrewPosition::GetFN(int LoadCase) const { return Component(FN, LoadCase); }
void TBracketScrewPosition::SetFN(int LoadCase, double value) { SetComponent(FN, LoadCase, value); }
double TBracketScrewPosition::GetFviyvy(int LoadCase) const { return Component(Fviyvy, LoadCase); }
void TBracketScrewPosition::SetFviyvy(int LoadCase, double value) { SetComponent(Fviyvy, LoadCase, value); }
double TBracketScrewPosition::GetFvizvz(int LoadCase) const { return Component(Fvizvz, LoadCase); }
void TBracketScrewPosition::SetFvizvz(int LoadCase, double value) { SetComponent(Fvizvz, LoadCase, value); }
double TBracketScrewPosition::GetFviyMx(int LoadCase) const { return Component(FviyMx, LoadCase); }
void TBracketScrewPosition::SetFviyMx(int LoadCase, double value) { SetComponent(FviyMx, LoadCase, value); }
double TBracketScrewPosition::GetFvizMx(int LoadCase) const { return Component(FvizMx, LoadCase); }
void TBracketScrewPosition::SetFvizMx(int LoadCase, double value) { SetComponent(FvizMx, LoadCase, value); }
double TBracketScrewPosition::GetFVy(int LoadCase) const { return Component(FVy, LoadCase); }
void TBracketScrewPosition::SetFVy(int LoadCase, double value) { SetComponent(FVy, LoadCase, value); }
double TBracketScrewPosition::GetFVz(int LoadCase) const { return Component(FVz, LoadCase); }
void TBracketScrewPosition::SetFVz(int LoadCase, double value) { SetComponent(FVz, LoadCase, value); }

// ---------------------------------------------------------------------------------------------
// Comparers

int TBracketScrewPositionComparer::Compare(const TBracketScrewPosition* Left,
                                           const TBracketScrewPosition* Right) {
    const double l = Left->x();
    const double r = Right->x();
    // Positions within the model tolerance count as equal, so rounding noise does not swap two
    // bolts.
    if (ModelSameValue(l, r)) return 0;
    return l < r ? -1 : 1;
}

// Compares node identity, not position: two views on the same node are equal, and two bolts at the
// same x stay distinct.
int TBracketScrewComparer::Compare(const TBracketScrewPosition* Left, const TBracketScrewPosition* Right) {
    return CompareNodeIDs(Left, Right);
}

int TPressurePointComparer::Compare(const TPressurePoint* Left, const TPressurePoint* Right) {
    return CompareNodeIDs(Left, Right);
}

// ---------------------------------------------------------------------------------------------
// TBracketScrewPositionList

TBracketScrewPositionList::TBracketScrewPositionList(TCustomParameter* ParentParameter)
    : TCustomList(ParentParameter) {}

TBracketScrewPositionList::~TBracketScrewPositionList() = default;

// Rebuilds every view, so pointers obtained earlier from Items or NewItem are invalid afterwards.
// Without a node list the result is an empty list.
void TBracketScrewPositionList::Initialize(TUniversalList* UL) {
    TCustomList::Initialize(UL);
    FObjects.clear();
    if (!FUL) return;
    for (int i = 0; i < FUL->Count(); ++i) {
        auto view = std::make_unique<TBracketScrewPosition>();
        view->SetParent(FParent);
        view->Initialize(FUL->GetItem(i));
        FObjects.push_back(std::move(view));
    }
    Sort();
}

// The new bolt goes to the end whatever its x, and the list is not sorted here. The list owns the
// view; the returned pointer stays valid while the vector grows or is sorted, because only the
// owning pointers move.
TBracketScrewPosition* TBracketScrewPositionList::NewItem() {
    if (!FUL) return nullptr;
    auto view = std::make_unique<TBracketScrewPosition>();
    view->SetParent(FParent);
    view->Initialize(FUL->NewItem(nullptr, 0, "BracketScrewPosition"));
    FObjects.push_back(std::move(view));
    return FObjects.back().get();
}

TBracketScrewPosition* TBracketScrewPositionList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FObjects[Index].get();
}

int TBracketScrewPositionList::IndexOf(const TBracketScrewPosition* Value) const {
    if (!Value) return -1;
    for (int i = 0; i < Count(); ++i)
        if (TBracketScrewComparer::Compare(FObjects[i].get(), Value) == 0) return i;
    return -1;
}

void TBracketScrewPositionList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return;
    // The view's own node, not the node at the same index: after Sort the two orders differ.
    TUniversalObject* node = FObjects[Index]->UO();
    // The view goes before its node, so it never points at a freed one.
    FObjects.erase(FObjects.begin() + Index);
    if (FUL && node) FUL->Remove_Objekt(node, true);
}

void TBracketScrewPositionList::Remove(TBracketScrewPosition* Value) {
    if (!Value) return;
    TUniversalObject* node = Value->UO();  // Value may be the view freed below
    const int index = IndexOf(Value);
    if (index >= 0) FObjects.erase(FObjects.begin() + index);
    if (FUL && node) FUL->Remove_Objekt(node, true);
}

void TBracketScrewPositionList::Clear() { ClearViewsAndNodes(FObjects, FUL); }

void TBracketScrewPositionList::Sort() {
    // Insertion sort: stable, and safe with a comparer whose "equal" is a tolerance (which is
    // not a strict weak ordering); a bracket has a handful of bolts.
    for (size_t i = 1; i < FObjects.size(); ++i) {
        for (size_t j = i; j > 0; --j) {
            // Stopping on "equal" as well as "less" is what keeps bolts at the same x in their
            // previous order.
            if (TBracketScrewPositionComparer::Compare(FObjects[j - 1].get(), FObjects[j].get()) <= 0) break;
            std::swap(FObjects[j - 1], FObjects[j]);
        }
    }
}

// Spreads the bolts at spacing b, centred on s / 2, in their current list order. With three bolts,
// b = 100 and s = 300 the first lands at 150 - 100 = 50 and the others at 150 and 250. A single
// bolt lands at s / 2. With a positive b the list ends up in ascending order without a Sort.
void TBracketScrewPositionList::Arrange(double b, double s) {
    const int n = Count();
    for (int i = 0; i < n; ++i) FObjects[i]->Setx(s / 2 - (n - 1) * b / 2 + i * b);
}

// Measures only the gap between the first two bolts, which stands for the whole row only when the
// spacing is even, as after Arrange. The result -1 means there are fewer than two bolts; an
// unsorted list can also give a negative gap.
double TBracketScrewPositionList::GetFirstDistance() const {
    if (Count() < 2) return -1.0;
    return FObjects[1]->x() - FObjects[0]->x();
}

// ---------------------------------------------------------------------------------------------
// TPressurePointList

TPressurePointList::TPressurePointList(TCustomParameter* ParentParameter) : TCustomList(ParentParameter) {}

TPressurePointList::~TPressurePointList() = default;

// Unlike the bolts, the points are not sorted, so view and node order agree after loading.
void TPressurePointList::Initialize(TUniversalList* UL) {
    TCustomList::Initialize(UL);
    FObjects.clear();
    if (!FUL) return;
    for (int i = 0; i < FUL->Count(); ++i) {
        auto view = std::make_unique<TPressurePoint>();
        // Points carry no unit-bearing values; the parent only keeps ProductMode() answerable.
        view->SetParent(FParent);
        view->Initialize(FUL->GetItem(i));
        FObjects.push_back(std::move(view));
    }
}

TPressurePoint* TPressurePointList::NewItem() {
    if (!FUL) return nullptr;
    auto view = std::make_unique<TPressurePoint>();
    view->SetParent(FParent);
    view->Initialize(FUL->NewItem(nullptr, 0, "PressurePoint"));
    FObjects.push_back(std::move(view));
    return FObjects.back().get();
}

TPressurePoint* TPressurePointList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FObjects[Index].get();
}

void TPressurePointList::Clear() { ClearViewsAndNodes(FObjects, FUL); }

// Takes magnitudes, so the sign of Sigma does not matter: -3.2 and 2.5 give 3.2. An empty list
// gives 0.
double TPressurePointList::MaxPressure() const {
    double result = 0.0;
    for (const auto& p : FObjects) result = std::max(result, std::fabs(p->Sigma()));
    return result;
}
