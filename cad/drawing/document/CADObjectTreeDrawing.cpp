/*
 * Answers the drawing code's questions about the object tree by forwarding them to the document's
 * floors, its current space and its block table. Rendering and node lookup go to the floors alone,
 * while extents depend on which space is current. The usage queries ask the floors first and the
 * block table only when the floors do not use the item. No state is kept besides the document
 * reference, so the document must outlive this object.
 */
#include "CADObjectTreeDrawing.h"

#include "CADBlocks.h"
#include "CADDocument.h"
#include "UniCADObject.h"

void TCAD_ObjectTreeDrawing::Render(TRenderContextInfo& rci, const TDrawOptions& Options,
                                    TParentDrawStates ParentDrawStates, TRenderMode aRenderMode) {
    FDocument.Floors().Render(rci, Options, ParentDrawStates, aRenderMode);
}

// Fills Node with a snapshot of one node and the IDs of its direct children; a caller walks deeper
// by looking those up in turn. When the ID is not found, Node keeps its old content.
bool TCAD_ObjectTreeDrawing::FindNode(int32_t ID, TCAD_DrawingTreeNode& Node) {
    const TUniversalCADObject* found = FDocument.Floors().SearchObjectByID(ID, false);
    if (!found) return false;
    Node.Visible = found->Visible();
    Node.Deleted = found->Status_Deleted();
    // An empty entity list is reported as null, so a caller needs only one test.
    Node.Entities = found->Entities() && found->Entities()->Count() > 0 ? found->Entities() : nullptr;
    Node.ChildIDs.clear();
    if (const TUniversalCADList* children = found->ChildList())
        for (int i = 0; i < children->Count(); ++i) Node.ChildIDs.push_back(children->GetItem(i)->ID());
    return true;
}

TCAD_SpaceKind TCAD_ObjectTreeDrawing::CurrentSpaceExtents(TPoint3D& emax, TPoint3D& emin, bool& Found,
                                                           Matrix& SpaceMatrix) {
    // A current model space takes precedence over a paper space. SpaceMatrix is written only in
    // the paper-space case, so the caller must give it a usable value beforehand.
    if (FDocument.CurrentModelSpace()) {
        FDocument.Floors().UpdateLimits(emax, emin, true);
        Found = true;
        return TCAD_SpaceKind::skModelSpace;
    }
    if (TCAD_PaperSpace* paper = FDocument.CurrentPaperSpace()) {
        Found = paper->max_min_extents(emax, emin);
        SpaceMatrix = *paper->OCS();
        return TCAD_SpaceKind::skPaperSpace;
    }
    Found = false;
    return TCAD_SpaceKind::skNone;
}

bool TCAD_ObjectTreeDrawing::IsLayerUsed(int32_t LayerID) {
    return FDocument.Floors().IsLayerUsed(LayerID) || FDocument.Blockliste().IsLayerUsed(LayerID);
}

// For blocks the entities are searched here one by one, stopping at the first that carries the ID.
bool TCAD_ObjectTreeDrawing::IsLTypeUsed(int32_t LTypeID) {
    if (FDocument.Floors().IsLTypeUsed(LTypeID)) return true;
    TCAD_BlockList& blocks = FDocument.Blockliste();
    for (int b = 0; b < blocks.Count(); ++b) {
        const TCAD_EntityList& list = blocks.Item(b)->EntityList();
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->LinetypeID() == LTypeID) return true;
    }
    return false;
}

bool TCAD_ObjectTreeDrawing::IsStyleUsed(const std::string& StyleName) {
    return FDocument.Floors().IsStyleUsed(StyleName) || FDocument.Blockliste().IsStyleUsed(StyleName);
}

bool TCAD_ObjectTreeDrawing::IsDimStyleUsed(const std::string& StyleHandle) {
    return FDocument.Floors().IsDimStyleUsed(StyleHandle) ||
           FDocument.Blockliste().IsDimStyleUsed(StyleHandle);
}
