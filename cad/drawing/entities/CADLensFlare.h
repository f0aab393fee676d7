#pragma once
// Lens flares (kind 33): a point entity that draws a camera lens flare at its position, added
// in window space over the drawing: a glow, a ring, streaks, rays and secondary flares along the
// line through the window's centre.
//
// Only the steady flare is drawn: it has its full size whenever its position is in view and not
// hidden behind what is already drawn, and no size otherwise. Nothing supplies a time step, so a
// flare marked Dynamic behaves the same; the pre-rendered rays texture is not made, the rays are
// drawn as lines.

#include <array>
#include <memory>
#include <vector>

#include "CADPoint.h"

enum class TFlareElement : uint32_t { feGlow = 1, feRing = 2, feStreaks = 4, feRays = 8, feSecondaries = 16 };
using TFlareElements = TFlagSet<TFlareElement>;

// Two colours a flare element runs between, from its centre outwards.
class TGLFlareGradient : public TGLUpdateAbleObject {
  public:
    explicit TGLFlareGradient(TGLNotifyOwner* AOwner);
    static std::unique_ptr<TGLFlareGradient> CreateInitialized(TGLNotifyOwner* AOwner, const TGLColorVector& From,
                                                               const TGLColorVector& To);
    const TGLZorvColor& FromColor() const { return *FFromColor; }
    const TGLZorvColor& ToColor() const { return *FToColor; }
    // Writing assigns the colour.
    void SetFromColor(const TGLZorvColor& C) { FFromColor->Assign(C); }
    void SetToColor(const TGLZorvColor& C) { FToColor->Assign(C); }
    void Assign(const TGLFlareGradient& Source);

  private:
    std::unique_ptr<TGLZorvColor> FFromColor, FToColor;
};

class TLensFlare_ : public TPoint_ {
  public:
    TLensFlare_(bool Visibility_, const TPoint3D& Position_, int16_t ColIndex_, int32_t LayerID_, int32_t LinetypeID_,
                TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_ = EntityKind::LensFlare,
                const std::string& Entityhandle_ = "");
    ~TLensFlare_() override;

    // Radius in pixels.
    int32_t Size() const { return FSize; }
    void SetSize(int32_t v);
    // The radius drawn in the last frame: Size while in view and not hidden, else 0.
    float FlareInstantaneousSize() const { return FCurrSize; }
    int32_t Seed() const { return FSeed; }
    void SetSeed(int32_t v);
    float Squeeze() const { return FSqueeze; }
    void SetSqueeze(float v);
    int32_t NumStreaks() const { return FNumStreaks; }
    void SetNumStreaks(int32_t v);
    float StreakWidth() const { return FStreakWidth; }
    void SetStreakWidth(float v);
    // Degrees.
    float StreakAngle() const { return FStreakAngle; }
    void SetStreakAngle(float v);
    int32_t NumSecs() const { return FNumSecs; }
    void SetNumSecs(int32_t v);
    // Segments of the circles; kept within 3 .. 4096 so that the tables stay meaningful and small.
    int32_t Resolution() const { return FResolution; }
    void SetResolution(int32_t v);
    bool AutoZTest() const { return FAutoZTest; }
    void SetAutoZTest(bool v);
    TFlareElements Elements() const { return FElements; }
    void SetElements(TFlareElements v);
    bool FlareIsNotOccluded() const { return FFlareIsNotOccluded; }
    bool Dynamic() const { return FDynamic; }
    void SetDynamic(bool v) { FDynamic = v; }
    // How often the sine tables were computed (they are only when the resolution changes).
    int TableBuilds() const { return FTableBuilds; }
    const std::vector<float>& SinRes() const { return FSinRes; }
    const std::vector<float>& CosRes() const { return FCosRes; }
    const std::vector<float>& Sin20Res() const { return FSin20Res; }

    TGLFlareGradient& GlowGradient() { return *FGlowGradient; }
    TGLFlareGradient& RingGradient() { return *FRingGradient; }
    TGLFlareGradient& StreaksGradient() { return *FStreaksGradient; }
    TGLFlareGradient& RaysGradient() { return *FRaysGradient; }
    TGLFlareGradient& SecondariesGradient() { return *FSecondariesGradient; }
    // Assign the colours and mark the drawing out of date.
    void SetGlowGradient(const TGLFlareGradient& G);
    void SetRingGradient(const TGLFlareGradient& G);
    void SetStreaksGradient(const TGLFlareGradient& G);
    void SetRaysGradient(const TGLFlareGradient& G);
    void SetSecondariesGradient(const TGLFlareGradient& G);

    // Nothing while the frame is drawn for picking.
    void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) override;
    void Assign(const TGLZorvSceneObject& Source) override;

  private:
    void BuildTables();
    // The flare's own generator, seeded with Seed for every frame, so that a frame repeats
    // exactly: a uniform value in [0, 1).
    double Random();
    void DrawFlare(double Cx, double Cy, int W, int H);

    int32_t FSize = 50;
    float FCurrSize = 0.0f;
    int32_t FSeed = 1465;
    float FSqueeze = 1.0f;
    int32_t FNumStreaks = 4;
    float FStreakWidth = 2.0f;
    float FStreakAngle = 0.0f;
    int32_t FNumSecs = 8;
    int32_t FResolution = 0;
    bool FAutoZTest = true;
    TFlareElements FElements{TFlareElement::feGlow, TFlareElement::feRing, TFlareElement::feStreaks,
                             TFlareElement::feRays, TFlareElement::feSecondaries};
    std::vector<float> FSin20Res, FCos20Res, FSinRes, FCosRes;
    bool FFlareIsNotOccluded = true;
    bool FDynamic = false;
    int FTableBuilds = 0;
    uint32_t FRandSeed = 0;
    std::unique_ptr<TGLFlareGradient> FGlowGradient, FRingGradient, FStreaksGradient, FRaysGradient,
        FSecondariesGradient;
};
