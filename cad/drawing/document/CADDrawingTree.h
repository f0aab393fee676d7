#pragma once
// What the document draws and measures: its object tree of floors, groups and constructions and
// its current model or paper space. The document reaches them through this interface, which the
// object tree implements and binds with TCAD_Document::SetDrawingTree; a document without one
// draws nothing, measures the standard limits and finds no layer, line type or style in use.

#include <cstdint>
#include <string>
#include <vector>

#include "CADEntityList.h"
#include "DrawTypes.h"
#include "GLZorvObjects.h"
#include "PointTypes.h"
#include "RenderContext.h"

// One node of the tree as the document's construction pass sees it.
struct TCAD_DrawingTreeNode {
    bool Visible = true;
    bool Deleted = false;
    // The node's own entities; nullptr for a node without entities on its own level.
    TCAD_EntityList* Entities = nullptr;
    std::vector<int32_t> ChildIDs;
};

enum class TCAD_SpaceKind : uint8_t { skNone, skModelSpace, skPaperSpace };

class TCAD_DrawingTree {
  public:
    virtual ~TCAD_DrawingTree() = default;
    // Every visible, not deleted node in tree order, its entity list drawn in the pass given
    // (with sdNotSelected the selected constructions are left out).
    virtual void Render(TRenderContextInfo& rci, const TDrawOptions& Options,
                        TParentDrawStates ParentDrawStates, TRenderMode aRenderMode) = 0;
    // The node of that identifier anywhere in the tree; false when there is none.
    virtual bool FindNode(int32_t ID, TCAD_DrawingTreeNode& Node) = 0;
    // Widens emax/emin by the extents of the current space: the visible nodes of the tree for a
    // model space, the paper space's entities for a paper space (Found false when it has none,
    // and SpaceMatrix its own transformation).
    virtual TCAD_SpaceKind CurrentSpaceExtents(TPoint3D& emax, TPoint3D& emin, bool& Found,
                                               Matrix& SpaceMatrix) = 0;
    // Whether an entity of the tree or of the block table uses the layer or line type.
    virtual bool IsLayerUsed(int32_t LayerID) = 0;
    virtual bool IsLTypeUsed(int32_t LTypeID) = 0;
    // Whether an entity of the tree or of the block table names the text style (by name) or the
    // dimension style (by handle). A tree that holds no texts or dimensions keeps none in use.
    virtual bool IsStyleUsed(const std::string& StyleName) {
        (void)StyleName;
        return false;
    }
    virtual bool IsDimStyleUsed(const std::string& StyleHandle) {
        (void)StyleHandle;
        return false;
    }
};
