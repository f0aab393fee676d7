#pragma once
// Block references (TInsert_, kind 9): a block's entities drawn under the reference's own
// matrix (scale, rotation, insertion point, minus the block's base point, axis system), repeated
// over columns x rows, followed by the reference's attributes.
//
// The block is found by name whenever it is needed: a block made after the reference is found
// then, and a block taken out of the table (or the table cleared) is never reached through an
// old pointer.

#include <memory>
#include <string>

#include "CADBlocks.h"
#include "CADText.h"

class TInsert_ : public TTextPointBase_ {
  public:
    // Rotation in radians.
    TInsert_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, const TPoint3D& p_1,
             const TPoint3D& ScaleFactor, double Rotation_, double Flag44_, double Flag45_, uint8_t Flag66_,
             uint8_t flag70_, uint8_t Flag71_, const std::string& BlockName_, int16_t ColIndex,
             int32_t LayerID, int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
             const std::string& Entityhandle);
    ~TInsert_() override;

    // The referenced block of the document's table; null while none has the name.
    TCAD_Block* Block() const;
    const std::string& BlockName() const { return FBlockName; }
    void SetBlockName(const std::string& Value);
    const TPoint3D& Scale() const { return FScale; }
    void SetScale(const TPoint3D& Value);
    double Flag44() const { return FFlag44; }
    void SetFlag44(double Value);
    double Flag45() const { return FFlag45; }
    void SetFlag45(double Value);
    uint8_t Flag66() const { return FFlag66; }
    void SetFlag66(uint8_t Value);
    uint8_t Flag70() const { return FFlag70; }
    void SetFlag70(uint8_t Value);
    uint8_t Flag71() const { return FFlag71; }
    void SetFlag71(uint8_t Value);
    // Stored without comparison; no data-change event.
    void SetAngle(double Value) override;

    // The reference's attributes (TAttrib_), owned; null when there are none.
    std::unique_ptr<TCAD_EntityList> AttribList;
    // An empty attribute list of the document, made on first use.
    TCAD_EntityList& EnsureAttribList();

    void init_OCS_WCS_matrix(const TPoint3D& OCSaxis) override;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void NotifyChange(const void* Sender) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FangContext) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;
    bool IsIntersection(const TWinPoint& P, int inx, const TFangContextInfo& FCI,
                        TFangResult& Fangresult) override;

  protected:
    void CalcExtents() override;

  private:
    // The reference matrix combined with the caller's context matrix.
    Matrix PickMatrix(const TFangContextInfo& FCI);
    std::string FBlockName;
    TPoint3D FScale;
    double FFlag44 = 0.0;
    double FFlag45 = 0.0;
    uint8_t FFlag66 = 0;
    uint8_t FFlag70 = 0;
    uint8_t FFlag71 = 0;
};
