/*
 * Moves the selected constructions after the mouse in whole raster steps, within limits fixed at
 * the start. StartMoving checks the selection, hides the first node's texts and sets the start
 * point. Step turns a mouse position into a vector for MoveSelectedConstructions, which shifts the
 * entities and sums the distance, and StopMoving brings the texts back. Step and StopMoving act
 * only while FStatus is msMoving. Nodes are kept by ID and looked up anew at each use.
 */
#include "CADDragging.h"

#include <cmath>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADText.h"
#include "UniCADObject.h"

namespace {

// Rounding as the drag takes it: of the single-precision value, halves to the even neighbour.
double RoundSingle(double v) { return std::nearbyint(static_cast<float>(v)); }

// Null both for an ID without a node and for a node without entities, so callers skip either case,
// such as a construction removed during the drag.
TCAD_EntityList* OwnList(TCAD_Document& Doc, int32_t ID) {
    TUniversalCADObject* Node = Doc.Floors().SearchObjectByID(ID, false);
    return Node ? Node->Entities() : nullptr;
}

}  // namespace

TCAD_Dragging::TCAD_Dragging(TCAD_Document& Document) : FDocument(Document) {}

double TCAD_Dragging::Raster() const {
    const double r = FDocument.MovingRaster;
    return r != 0.0 && std::isfinite(r) ? std::fabs(r) : 1.0;
}

bool TCAD_Dragging::StartMoving(const std::vector<int32_t>& Selection, const TPoint3D& Mouse) {
    if (!VisibleMoving || FStatus == TMoveStatus::msMoving || Selection.empty()) return false;
    if (!std::isfinite(Mouse.x) || !std::isfinite(Mouse.y)) return false;
    TUniversalCADObject* Node = FDocument.Floors().SearchObjectByID(Selection.front(), false);
    if (!Node || !Node->CanMove) return false;
    FSelection = Selection;
    FHiddenNode = Selection.front();
    FHiddenTexts.clear();
    if (TCAD_EntityList* L = Node->Entities()) {
        for (int i = 1; i < L->Count(); ++i) {
            TCAD_Entity* E = L->Items(i);
            // Texts already invisible are not recorded, or the end of the drag would reveal them.
            if (!dynamic_cast<TText_*>(E) || !E->Visibility()) continue;
            FHiddenTexts.push_back(E->Entityhandle());
            E->SetVisibility(false);
        }
    }
    FOldPoint = Mouse;
    const double r = FDocument.MovingRaster;
    if (r != 0.0 && std::isfinite(r)) {
        // A thousandth of the raster is the finest start; a raster too fine for that leaves the
        // mouse point as it is.
        const auto Snap = [r](double v) {
            // With a raster of 10, 12.3456 becomes 1234.56 thousandths, rounds to 1235 and gives
            // 12.35.
            const double s = RoundSingle(v / r * 1000.0) * r / 1000.0;
            return std::isfinite(s) ? s : v;
        };
        if (MoveStyle != TMoveStyle::msVert) FOldPoint.x = Snap(Mouse.x);
        if (MoveStyle != TMoveStyle::msHorz) FOldPoint.y = Snap(Mouse.y);
    }
    // A copy, so the bounds hold still although each move invalidates the document's limits.
    FLimits = OwnLimits ? DrawingLimits : FDocument.Limits();
    FHorzDiff = FVertDiff = 0.0;
    FStartX = FOldPoint.x;
    FStartY = FOldPoint.y;
    FStatus = TMoveStatus::msMoving;
    if (OnMovingStarted) OnMovingStarted();
    if (Invalidate) Invalidate();
    return true;
}

TPoint3D TCAD_Dragging::Step(const TPoint3D& P) {
    if (FStatus != TMoveStatus::msMoving) return NullPoint3D;
    if (OnMoving) OnMoving();
    if (!std::isfinite(P.x) || !std::isfinite(P.y)) return NullPoint3D;
    const double r = Raster();
    if (std::fabs(FOldPoint.x - P.x) < r && std::fabs(FOldPoint.y - P.y) < r) return NullPoint3D;
    // Each position is rounded by itself, not the distance: with raster 10, going from 4 to 16
    // gives 2 - 0 = 2 steps. With raster 1, going from 1.5 to 2.5 gives none, as both halves round
    // to 2.
    const double sx = RoundSingle(P.x / r) - RoundSingle(FOldPoint.x / r);
    const double sy = RoundSingle(P.y / r) - RoundSingle(FOldPoint.y / r);
    const TPoint3D d{sx * r, sy * r, 0.0};
    // A raster so fine that the steps overflow moves nothing.
    if (!std::isfinite(d.x) || !std::isfinite(d.y)) return NullPoint3D;
    const double x = FStartX + FHorzDiff + d.x, y = FStartY + FVertDiff + d.y;
    const auto InX = [&](double v) { return v >= FLimits.X().Min() && v <= FLimits.X().Max(); };
    const auto InY = [&](double v) { return v >= FLimits.Y().Min() && v <= FLimits.Y().Max(); };
    TPoint3D Moved = NullPoint3D;
    switch (MoveStyle) {
        case TMoveStyle::msAll:
            // One axis outside the limits cancels the whole step, the other axis included.
            if (InX(x) && InY(y)) Moved = d;
            break;
        case TMoveStyle::msHorz:
            if (InX(std::trunc(x))) Moved = {d.x, 0.0, 0.0};
            break;
        case TMoveStyle::msVert:
            if (InY(y)) Moved = {0.0, d.y, 0.0};
            break;
    }
    if (Moved.x == 0.0 && Moved.y == 0.0) return NullPoint3D;
    MoveSelectedConstructions(Moved);
    // Advances by the counted steps, not to P. A refused step returns before this, so the next one
    // is measured from the last accepted point.
    FOldPoint.x += sx * r;
    FOldPoint.y += sy * r;
    return Moved;
}

void TCAD_Dragging::StopMoving() {
    if (!VisibleMoving || FStatus != TMoveStatus::msMoving) return;
    FStatus = TMoveStatus::msNone;
    ShowHiddenTexts();
    if (OnMovingStopped) OnMovingStopped();
    if (Invalidate) Invalidate();
}

void TCAD_Dragging::ShowHiddenTexts() {
    // By handle: the node's list may have changed while the drag ran.
    if (TCAD_EntityList* L = OwnList(FDocument, FHiddenNode))
        for (const std::string& H : FHiddenTexts)
            if (TCAD_Entity* E = L->GetEntityByHandle(H)) E->SetVisibility(true);
    FHiddenTexts.clear();
}

void TCAD_Dragging::MoveSelectedConstructions(const TPoint3D& d) {
    FHorzDiff += d.x;
    FVertDiff += d.y;
    // An ID listed twice is moved twice, while the distance above counts once.
    for (int32_t ID : FSelection)
        if (TCAD_EntityList* L = OwnList(FDocument, ID)) L->Move_AllEntities(d);
    FDocument.InvalidateDrawingLimits();
    if (Invalidate) Invalidate();
}
