#pragma once
// The object tree and the spaces as the document draws and measures them: the binding of the
// document's drawing-tree interface to its floors, its current space and its block table.

#include "CADDrawingTree.h"

class TCAD_Document;

class TCAD_ObjectTreeDrawing : public TCAD_DrawingTree {
  public:
    explicit TCAD_ObjectTreeDrawing(TCAD_Document& Document) : FDocument(Document) {}

    void Render(TRenderContextInfo& rci, const TDrawOptions& Options, TParentDrawStates ParentDrawStates,
                TRenderMode aRenderMode) override;
    bool FindNode(int32_t ID, TCAD_DrawingTreeNode& Node) override;
    // A model space measures the visible, not deleted nodes of the tree; a paper space its own
    // entities under its own matrix.
    TCAD_SpaceKind CurrentSpaceExtents(TPoint3D& emax, TPoint3D& emin, bool& Found,
                                       Matrix& SpaceMatrix) override;
    bool IsLayerUsed(int32_t LayerID) override;
    bool IsLTypeUsed(int32_t LTypeID) override;
    bool IsStyleUsed(const std::string& StyleName) override;
    bool IsDimStyleUsed(const std::string& StyleHandle) override;

  private:
    TCAD_Document& FDocument;
};
