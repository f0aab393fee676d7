#pragma once
// Viewports (kind 29): a window in a paper space through which the model is shown. Drawing it
// masks the window in the stencil buffer (a rectangle about its centre, or the outline of a clip
// entity) and draws the document's object tree through the viewport's view matrix, so that the
// model shows only inside the window; a rectangular viewport then draws its frame.
//
// Only the centre, size, number, clip handle and view settings take part in drawing and
// picking; the other fields are the settings of an exchange-format viewport record, stored and
// copied only. Setters store and announce nothing: a caller that changes a viewport calls
// NotifyChange itself.

#include <array>
#include <string>
#include <vector>

#include "CADEntity.h"

class TViewport_ : public TCAD_Entity {
  public:
    TViewport_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex, int32_t LayerID,
               int32_t LinetypeID, const std::string& name_, TCAD_EntityList* ParentEntityList_,
               uint8_t EntityKind_ = EntityKind::Viewport, const std::string& Entityhandle = "");

    // ---- what drawing and picking use ----
    std::vector<std::string>& FrozenLayers() { return FFrozenlayers; }
    const std::vector<std::string>& FrozenLayers() const { return FFrozenlayers; }
    const TPoint3D& Center() const { return FCenter; }
    void SetCenter(const TPoint3D& v) { FCenter = v; }
    double Width() const { return FWidth; }
    void SetWidth(double v) { FWidth = v; }
    double Height() const { return FHeight; }
    void SetHeight(double v) { FHeight = v; }
    // Number 1 is the paper space's own overall viewport, which is never drawn.
    uint8_t ID() const { return FID; }
    void SetID(uint8_t v) { FID = v; }
    // Handle of the entity whose outline clips the window; empty for a rectangular window.
    const std::string& Clipboundobjecthandle() const { return FClipboundobjecthandle; }
    void SetClipboundobjecthandle(const std::string& v) { FClipboundobjecthandle = v; }
    const TPoint3D& ViewTarget() const { return FViewTarget; }
    void SetViewTarget(const TPoint3D& v) { FViewTarget = v; }
    const TPoint3D& ViewDir() const { return FViewDir; }
    void SetViewDir(const TPoint3D& v) { FViewDir = v; }
    // Radians.
    double ViewTwist() const { return FViewTwist; }
    void SetViewTwist(double v) { FViewTwist = v; }
    // Height of the model area shown; a viewport with a height <= 0 draws nothing.
    double ViewHeight() const { return FViewHeight; }
    void SetViewHeight(double v) { FViewHeight = v; }
    const TPoint2D& ViewCenter() const { return FViewCenter; }
    void SetViewCenter(const TPoint2D& v) { FViewCenter = v; }
    const std::string& Name() const { return FName; }
    void SetName(const std::string& v) { FName = v; }

    // ---- stored and copied only ----
    uint8_t Stackval() const { return FStackval; }
    void SetStackval(uint8_t v) { FStackval = v; }
    uint32_t Statusflags() const { return FStatusflags; }
    void SetStatusflags(uint32_t v) { FStatusflags = v; }
    uint8_t Rendermode() const { return FRendermode; }
    void SetRendermode(uint8_t v) { FRendermode = v; }
    const std::string& Plotstylesheetname() const { return FPlotstylesheetname; }
    void SetPlotstylesheetname(const std::string& v) { FPlotstylesheetname = v; }
    uint8_t UCSVP() const { return FUCSVP; }
    void SetUCSVP(uint8_t v) { FUCSVP = v; }
    uint8_t UCSIconAtUCSOrigin() const { return FUCSIconAtUCSOrigin; }
    void SetUCSIconAtUCSOrigin(uint8_t v) { FUCSIconAtUCSOrigin = v; }
    const TPoint3D& UCSOrg() const { return FUCSOrg; }
    void SetUCSOrg(const TPoint3D& v) { FUCSOrg = v; }
    const TPoint3D& UCSXDir() const { return FUCSXDir; }
    void SetUCSXDir(const TPoint3D& v) { FUCSXDir = v; }
    const TPoint3D& UCSYDir() const { return FUCSYDir; }
    void SetUCSYDir(const TPoint3D& v) { FUCSYDir = v; }
    uint8_t UCSOrthoViewType() const { return FUCSOrthoViewType; }
    void SetUCSOrthoViewType(uint8_t v) { FUCSOrthoViewType = v; }
    double UCSElevation() const { return FUCSElevation; }
    void SetUCSElevation(double v) { FUCSElevation = v; }
    const std::string& UCSObjectHandle() const { return FUCSObjectHandle; }
    void SetUCSObjectHandle(const std::string& v) { FUCSObjectHandle = v; }
    const std::string& BaseUCSObjectHandle() const { return FBaseUCSObjectHandle; }
    void SetBaseUCSObjectHandle(const std::string& v) { FBaseUCSObjectHandle = v; }
    double Viewlenslength() const { return FViewlenslength; }
    void SetViewlenslength(double v) { FViewlenslength = v; }
    double ViewFrontClip() const { return FViewFrontClip; }
    void SetViewFrontClip(double v) { FViewFrontClip = v; }
    double ViewBackClip() const { return FViewBackClip; }
    void SetViewBackClip(double v) { FViewBackClip = v; }
    uint8_t ViewCircleZoom() const { return FViewCircleZoom; }
    void SetViewCircleZoom(uint8_t v) { FViewCircleZoom = v; }
    const TPoint2D& ViewSnapDist() const { return FViewSnapDist; }
    void SetViewSnapDist(const TPoint2D& v) { FViewSnapDist = v; }
    const TPoint2D& ViewGridDist() const { return FViewGridDist; }
    void SetViewGridDist(const TPoint2D& v) { FViewGridDist = v; }
    double ViewSnapAngle() const { return FViewSnapAngle; }
    void SetViewSnapAngle(double v) { FViewSnapAngle = v; }
    const TPoint2D& ViewSnapBase() const { return FViewSnapBase; }
    void SetViewSnapBase(const TPoint2D& v) { FViewSnapBase = v; }

    // Model to paper space: the view direction's axes, the move to the view target and centre,
    // the twist about the window's centre, then the scale Height / ViewHeight.
    Matrix ViewMatrix() const;
    // The clip entity: by handle in the document's object tree, then in its paper spaces;
    // nullptr without a handle or when nothing carries it.
    TCAD_Entity* ClipEntity() const;
    // The outline of a clip entity in window coordinates (relative to the centre); empty for a
    // kind that cannot clip.
    std::vector<TPoint3D> ClipOutline(TCAD_Entity& Clip);
    // True while the viewport draws the model (a viewport inside the model it shows draws
    // nothing the second time).
    bool Rendering() const { return FRendering; }

    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                  TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) override;
    bool IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                        const TWinPoint& RectP2) override;
    bool IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                       const TWinPoint& RectP2) override;
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

  protected:
    void CalcExtents() override;
    // The move to the centre alone; the extrusion plays no part.
    void UpdateOCS_WCS() override;

  private:
    // The frame corners (-W/2, H/2), (W/2, H/2), (W/2, -H/2), (-W/2, -H/2) about the centre.
    std::array<TPoint3D, 4> FrameCorners() const;
    // The frame corners projected to the window through the snap context.
    bool ProjectedCorners(const TFangContextInfo& FangContext, std::array<TWinPoint, 4>& W);
    void DrawModel(TRenderContextInfo& rci);

    std::vector<std::string> FFrozenlayers;
    uint8_t FStackval = 0;
    TPoint3D FCenter{};
    double FWidth = 0.0;
    double FHeight = 0.0;
    uint8_t FID = 0;
    std::string FClipboundobjecthandle;
    uint32_t FStatusflags = 0;
    uint8_t FRendermode = 0;
    std::string FPlotstylesheetname;
    uint8_t FUCSVP = 0;
    uint8_t FUCSIconAtUCSOrigin = 0;
    TPoint3D FUCSOrg{};
    TPoint3D FUCSXDir{};
    TPoint3D FUCSYDir{};
    uint8_t FUCSOrthoViewType = 0;
    double FUCSElevation = 0.0;
    std::string FUCSObjectHandle;
    std::string FBaseUCSObjectHandle;
    TPoint3D FViewTarget{};
    TPoint3D FViewDir{};
    double FViewTwist = 0.0;
    double FViewHeight = 0.0;
    TPoint2D FViewCenter{};
    double FViewlenslength = 0.0;
    double FViewFrontClip = 0.0;
    double FViewBackClip = 0.0;
    uint8_t FViewCircleZoom = 0;
    TPoint2D FViewSnapDist{};
    TPoint2D FViewGridDist{};
    double FViewSnapAngle = 0.0;
    TPoint2D FViewSnapBase{};
    std::string FName;
    bool FRendering = false;
};
