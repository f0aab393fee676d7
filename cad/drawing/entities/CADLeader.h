#pragma once
// Leaders (kind 31): a path of points from an arrow tip to an annotation, drawn as straight
// segments or as a cubic spline through the points, with an arrowhead at the first point and a
// line extension under the annotation at the last. Arrow size, scale and gap come from the
// leader's dimension style (found by handle), else from the drawing's default style. The
// arrowhead is the block the style names for leader arrows, or a filled triangle.
//
// The spline is C2 cubic interpolation with chord-length knots; its control points carry weight
// 1, so that the rational evaluation draws it as the plain cubic it is.

#include "CADEntity.h"
#include "CADSpline.h"

class TCAD_DimStyle;

class TLeader_ : public TCAD_Entity {
  public:
    TLeader_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex, int32_t LayerID,
             int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::Leader,
             const std::string& Entityhandle = "");

    // The leader's points in its OCS; the first is the arrow tip. SetLeaderPoints notifies.
    TPointList LeaderPoints;
    void SetLeaderPoints(const TPointList& Value);

    uint8_t PathType() const { return FPathType; }
    void SetPathType(uint8_t Value);
    uint8_t ArrowheadOn() const { return FArrowheadon; }
    void SetArrowheadOn(uint8_t Value);
    uint8_t HooklineOnXDir() const { return FHooklineonxdir; }
    void SetHooklineOnXDir(uint8_t Value);
    uint8_t HasHookLine() const { return Fhashookline; }
    void SetHasHookLine(uint8_t Value);
    int16_t AnnoType() const { return Fannotype; }
    void SetAnnoType(int16_t Value);
    int16_t ColorForByBlock() const { return FColorForByBlock; }
    void SetColorForByBlock(int16_t Value);
    double AnnoHeight() const { return FAnnoheight; }
    void SetAnnoHeight(double Value);
    double Annowidth() const { return FAnnowidth; }
    void SetAnnowidth(double Value);
    const TPoint3D& TextOffset() const { return FTextOffset; }
    void SetTextOffset(const TPoint3D& Value);
    const TPoint3D& OffsetToBlockInsp() const { return FOffsetToBlockInsPt; }
    void SetOffsetToBlockInsp(const TPoint3D& Value);
    const TPoint3D& XDir() const { return FXdir; }
    void SetXDir(const TPoint3D& Value);
    const std::string& DimstyleObjHandle() const { return FDimstyleObjHandle; }
    void SetDimstyleObjHandle(const std::string& Value);
    // "00" (or empty) means no annotation.
    const std::string& AnnotationHandle() const { return FAnnotationhandle; }
    void SetAnnotationHandle(const std::string& Value);
    bool HasAnnotation() const { return !FAnnotationhandle.empty() && FAnnotationhandle != "00"; }
    TSplineOptions SplineOptions() const { return FSplineOptions; }
    const TPointList4D& ControlPoints() const { return FControlPoints; }
    const TDoubleArray& KnotValue() const { return FKnotValue; }

    // ---- sizes from the dimension style ----
    // The leader's style by handle; nullptr when the document has none of that handle.
    TCAD_DimStyle* DimStyle() const;
    double ArrowSize() const;
    double Gap() const;
    // How far the line starts back from the tip, and the hook's length.
    double PointOffset() const;

    // ---- the path ----
    // Point i as the line uses it (tip set back, hook point); (0,0,0) for i outside the points.
    TPoint3D GetLeaderPoint(int i) const;
    // True for a last segment within 15 degrees of the horizontal.
    bool LastSegmentNearlyHorizontal() const;
    void calcKnots();
    void calcDeBoor(int s);
    const TPointList& GetSplinePoints();
    // The vertices of the drawn line strip (the spline path's curve is rebuilt when dirty).
    TPointList DrawnPath();
    // The filled arrow triangle (tip, base - w, base + w), when the leader draws one; false when
    // it draws none or a block.
    bool ArrowTriangle(TPoint3D& Tip, TPoint3D& Left, TPoint3D& Right);

    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void NotifyChange(const void* Sender) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    void Move_(const TPoint3D& Relativ_dPoint) override;

  protected:
    void CalcExtents() override;

  private:
    // The style the arrowhead is drawn with: the leader's, else (spline path) the document's
    // default or (straight path) the first of the table.
    TCAD_DimStyle* ArrowStyle() const;
    bool ArrowheadDrawn();
    Matrix PickMatrix(const TFangContextInfo& FCI);
    void DrawBlockArrow(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates,
                        const std::string& Handle);

    uint8_t FPathType = 0;
    uint8_t FArrowheadon = 1;
    uint8_t FHooklineonxdir = 0;
    uint8_t Fhashookline = 0;
    int16_t Fannotype = 0;
    int16_t FColorForByBlock = 0;
    double FAnnoheight = 0.0;
    double FAnnowidth = 0.0;
    TPoint3D FTextOffset{};
    TPoint3D FOffsetToBlockInsPt{};
    TPoint3D FXdir{1.0, 0.0, 0.0};
    std::string FDimstyleObjHandle;
    std::string FAnnotationhandle = "00";
    TPointList FSplinePoints;
    TPointList4D FControlPoints;
    TDoubleArray FKnotValue;
    TSplineOptions FSplineOptions{TSplineOption::soPointsDirty};
};
