#pragma once
// An entity that switches a light of the view: it draws nothing, has no extents and cannot be
// picked, but keeps a light source of the document (hung under the view's root object) equal to
// its own settings. The light source goes when the entity goes.

#include "CADEntity.h"
#include "LightSource.h"
#include "WeakReference.h"

class TLight_ : public TCAD_Entity {
  public:
    explicit TLight_(TCAD_EntityList* List, const TPoint3D& P1_ = NullPoint3D, bool AShining = true,
                     TLightStyle ALightStyle = TLightStyle::lsOmni, int16_t ColIndex_ = 0, int32_t LayerID_ = 0);
    ~TLight_() override;

    bool Shining() const { return FShining; }
    void SetShining(bool Value);
    float LinearAttenuation() const { return FLinearAttenuation; }
    void SetLinearAttenuation(float Value);
    float QuadraticAttenuation() const { return FQuadraticAttenuation; }
    void SetQuadraticAttenuation(float Value);
    float SpotCutOff() const { return FSpotCutOff; }
    void SetSpotCutOff(float Value);
    float SpotExponent() const { return FSpotExponent; }
    void SetSpotExponent(float Value);
    float ConstAttenuation() const { return FConstAttenuation; }
    void SetConstAttenuation(float Value);
    // Windows RGB colours (0x00BBGGRR).
    TColor Specular() const { return FSpecular; }
    void SetSpecular(TColor Value);
    TColor Diffuse() const { return FDiffuse; }
    void SetDiffuse(TColor Value);
    TColor Ambient() const { return FAmbient; }
    void SetAmbient(TColor Value);
    TLightStyle LightStyle() const { return FLightStyle; }
    void SetLightStyle(TLightStyle Value);
    const TPoint3D& SpotDirection() const { return FSpotDirection; }
    void SetSpotDirection(const TPoint3D& Value);
    const TPoint3D& P1() const { return FP1; }
    void SetP1(const TPoint3D& Value);

    // The light source the entity keeps in step (never null while the entity lives).
    TGLLightSource* LightSource() const { return FLightSource; }
    // Lets shadow planes refer to the light without owning it.
    const TLifetimeToken& LifetimeToken() const { return FLifetime; }
    // Hands the entity's settings to its light source.
    void NotifyChangeL();

    void NotifyChange(const void* Sender) override;
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {}
    void Assign(const TGLZorvSceneObject& Source) override;
    void ClosestVertex(const TWinPoint&, const TFangContextInfo&, TFangResult&) override {}
    bool IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }
    bool IsTouchRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }
    bool Is_Point_Inside_Object3D(const TWinPoint&, const TFangContextInfo&) override { return false; }
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName) override;
    bool LoadFromXML(pugi::xml_node aEntityNode) override;

  protected:
    // A light has no extents: zooming to everything ignores it.
    void CalcExtents() override {}

  private:
    template <class T>
    void Store(T& Field, const T& Value);

    bool FShining;
    float FLinearAttenuation = 0.0f;
    float FQuadraticAttenuation = 0.0f;
    float FSpotCutOff = 180.0f;
    float FSpotExponent = 0.0f;
    float FConstAttenuation = 1.0f;
    TColor FSpecular = 0x000000;
    TColor FDiffuse = 0xFFFFFF;
    TColor FAmbient = 0x000000;
    TLightStyle FLightStyle;
    TPoint3D FSpotDirection{0.0, 0.0, -1.0};
    TPoint3D FP1;
    TCAD_Document* FLightDocument = nullptr;  // the document holding the light source, if any
    std::unique_ptr<TGLLightSource> FOwnLight;  // the light source when there is no document
    TGLLightSource* FLightSource = nullptr;
    TLifetimeToken FLifetime;
};
