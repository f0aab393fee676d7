#pragma once
// The base of every drawable thing of the CAD library and of every palette colour
// (TGLZorvSceneObject), the root node the view puts at the top of its scene
// (TGLZorvBaseRootClass), colours and material sides (TGLZorvColor, TGLZorvFaceProperties),
// the state a drawing object hands down (TParentDrawStates) and the coordinate nodes of polylines
// (TGLPolyLineNodes).
//
// A scene object draws itself either directly on every frame (osDirectDraw, how objects are
// created) or through a display list that it compiles on first use and again only after
// StructureChanged. The list name belongs to the share group of the context that compiled it;
// everything here runs on the user-interface thread with a context current.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "GLHandles.h"
#include "RenderContext.h"
#include "SceneObject.h"

// A colour as the drawing world writes it: red in the lowest byte, green, blue.
using TColor = uint32_t;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clWhite = 0xFFFFFF;

// Raised when OpenGL gives no display-list name (no context current).
class EGLZorvError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

struct TParentDrawStates {
    // True while an enclosing object (a block reference) is drawn as selected, so that what it
    // draws is drawn selected too. A display list is always compiled with it false.
    bool ParentChoosed = false;
};

class TGLZorvSceneObject : public TGLNotifyOwner {
  public:
    TGLZorvSceneObject();
    ~TGLZorvSceneObject() override;
    TGLZorvSceneObject(const TGLZorvSceneObject&) = delete;
    TGLZorvSceneObject& operator=(const TGLZorvSceneObject&) = delete;

    TGLObjectStyles ObjectStyle() const { return FObjectStyle; }
    void SetObjectStyle(TGLObjectStyles S) { FObjectStyle = S; }
    TObjectChanges Changes() const { return FChanges; }
    int UpdateCount() const { return FUpdateCount; }
    // The display list's name, 0 while it has none.
    uint32_t ListName() const { return FListHandle.Handle(); }

    // Releases the display list and marks the object for a rebuild (ocStructure alone); style
    // and update counter stay. Subclasses copy their own fields too.
    virtual void Assign(const TGLZorvSceneObject& Source);
    // The name of the up-to-date display list, compiling it when it is missing or stale. Raises
    // EGLZorvError ("Handle=0 for <class>") when no name can be had; an error inside BuildList
    // closes the list, leaves the object marked and goes to the caller.
    virtual uint32_t GetHandle(TRenderContextInfo& rci);
    virtual void BeginUpdate() { ++FUpdateCount; }
    virtual void EndUpdate() { --FUpdateCount; }
    // The object's OpenGL commands; empty here.
    virtual void BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);
    // Nothing without renderSelf; BuildList with osDirectDraw, else glCallList of GetHandle.
    virtual void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                          TParentDrawStates ParentDrawStates);
    // Called once by the first StructureChanged after a compilation; empty here.
    virtual void NotifyChange(const void* Sender) { (void)Sender; }
    // Releases the display-list name; the next GetHandle takes a new one.
    virtual void DestroyHandle() { FListHandle.DestroyHandle(); }
    // Marks the display list out of date. Silent when it already is.
    void StructureChanged() override;

    // The entry owners call: keeps the model-view matrix, switches the depth test off around
    // the drawing for osIgnoreDepthBuffer (and on again afterwards).
    void Render(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);

    // The class name in error texts.
    virtual std::string ClassName() const;

  private:
    TGLObjectStyles FObjectStyle{TGLObjectStyle::osDirectDraw};
    TGLListHandle FListHandle;
    TObjectChanges FChanges{TObjectChange::ocTransformation, TObjectChange::ocAbsoluteMatrix,
                            TObjectChange::ocInvAbsoluteMatrix, TObjectChange::ocStructure};
    int FUpdateCount = 0;
};

// An RGBA colour, components 0..1.
class TGLZorvColor : public TGLUpdateAbleObject {
  public:
    explicit TGLZorvColor(TGLNotifyOwner* AOwner) : TGLUpdateAbleObject(AOwner) {}
    static std::unique_ptr<TGLZorvColor> CreateInitialized(TGLNotifyOwner* AOwner,
                                                           const TGLColorVector& Color,
                                                           std::function<void(const void*)> ChangeEvent);
    // Sets the colour without notification.
    void Initialize(const TGLColorVector& Color) { FColor = Color; }

    float Red() const { return FColor[0]; }
    float Green() const { return FColor[1]; }
    float Blue() const { return FColor[2]; }
    float Alpha() const { return FColor[3]; }
    // A component changes (and notifies) only when the value differs.
    void SetRed(float V) { SetComponent(0, V); }
    void SetGreen(float V) { SetComponent(1, V); }
    void SetBlue(float V) { SetComponent(2, V); }
    void SetAlpha(float V) { SetComponent(3, V); }
    const TGLColorVector& Color() const { return FColor; }
    void SetColor(const TGLColorVector& C);
    TGLColorVector DefaultColor() const { return FColor; }
    // Each component times 255, to the nearest integer.
    TColor AsWinColor() const;
    // Red, green and blue from the colour, alpha 1; notifies.
    void SetAsWinColor(TColor C);
    TColor QZColor() const { return AsWinColor(); }
    // Like SetAsWinColor without any notification.
    void SetQZColor(TColor C);
    const float* AsAddress() const { return FColor.data(); }
    // Copies the four components and notifies.
    void Assign(const TGLZorvColor& Source);
    // Nothing at all without an owner. With one: a scene-node owner is marked structurally
    // changed first, then the owner hears of it and the change event fires.
    void NotifyChange(const void* Sender) override;

  private:
    void SetComponent(int i, float V);
    TGLColorVector FColor{0.0f, 0.0f, 0.0f, 1.0f};
};

// The material of one side of a face.
class TGLZorvFaceProperties : public TGLUpdateAbleObject {
  public:
    explicit TGLZorvFaceProperties(TGLNotifyOwner* AOwner);

    const TGLZorvColor& Ambient() const { return *FAmbient; }
    const TGLZorvColor& Diffuse() const { return *FDiffuse; }
    const TGLZorvColor& Specular() const { return *FSpecular; }
    const TGLZorvColor& Emission() const { return *FEmission; }
    TGLZorvColor& Ambient() { return *FAmbient; }
    TGLZorvColor& Diffuse() { return *FDiffuse; }
    TGLZorvColor& Specular() { return *FSpecular; }
    TGLZorvColor& Emission() { return *FEmission; }
    // Copy the components in and notify.
    void SetAmbient(const TGLZorvColor& C);
    void SetDiffuse(const TGLZorvColor& C);
    void SetSpecular(const TGLZorvColor& C);
    void SetEmission(const TGLZorvColor& C);
    uint8_t Shininess() const { return FShininess; }
    // 0..128; larger values are taken as 128.
    void SetShininess(uint8_t S);
    TPolygonMode PolygonMode() const { return FPolygonMode; }
    void SetPolygonMode(TPolygonMode M);

    // Sets emission, ambient, diffuse, specular and shininess of the face side; the polygon mode
    // is not applied here.
    void Apply(TRenderContextInfo& rci, TCullFaceMode AFace) const;
    // Only another face properties object is taken; nullptr is ignored. Notifies.
    void Assign(const TGLZorvFaceProperties* Source);
    // The self-lit colour, alpha 1, without notification.
    void QZSetColor(TColor Color) { FEmission->SetQZColor(Color); }

  private:
    std::unique_ptr<TGLZorvColor> FAmbient, FDiffuse, FSpecular, FEmission;
    TPolygonMode FPolygonMode = TPolygonMode::pmFill;
    uint8_t FShininess = 0;
};

class TGLZorvBaseClass : public TGLBaseSceneObject {};

// The node at the root of a CAD view's scene: the whole drawing is drawn by its OnRender.
class TGLZorvBaseRootClass : public TGLZorvBaseClass {
  public:
    using TGLOnBaseRootRender =
        std::function<void(TRenderContextInfo& rci, bool renderSelf, bool renderChildren)>;
    TGLOnBaseRootRender OnRender;

    // Draws its own (empty) list, then calls OnRender between a push and a pop of the model-view
    // matrix. Its children are never drawn here: the lights among them are set up by the buffer.
    void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren) override;
    void ResetMatrix() { ResetRotations(); }
    // Copies the coordinate system and OnRender, and copies every light among the source's
    // children (last first) as a new child light.
    void Assign(const TGLBaseSceneObject& Source) override;

  private:
    TGLListHandle FListHandle;
    bool FListCompiled = false;
};

class TGLNodes;

// A coordinate node of a polyline; changing it tells its collection.
class TGLNode {
  public:
    virtual ~TGLNode() = default;
    TPoint3D AsPoint() const { return FPoint; }
    void SetAsPoint(const TPoint3D& P);
    virtual void Assign(const TGLNode& Source) { SetAsPoint(Source.FPoint); }

  protected:
    friend class TGLNodes;
    void Changed();
    TGLNodes* FCollection = nullptr;

  private:
    TPoint3D FPoint;
};

class TGLPolyLineNode : public TGLNode {
  public:
    double StartWidth() const { return FStartWidth; }
    double EndWidth() const { return FEndWidth; }
    void SetStartWidth(double W);
    void SetEndWidth(double W);
    // Both widths, then the coordinates.
    void Assign(const TGLNode& Source) override;

  private:
    double FStartWidth = 1.0;
    double FEndWidth = 1.0;
};

// The nodes of a polyline. Any change marks the owning scene object for a rebuild.
class TGLNodes {
  public:
    // WithWidths: the items are TGLPolyLineNode.
    explicit TGLNodes(TGLZorvSceneObject* AOwner, bool WithWidths = false)
        : FOwner(AOwner), FWithWidths(WithWidths) {}
    TGLNode& Add(const TPoint3D& P);
    int Count() const { return static_cast<int>(FItems.size()); }
    TGLNode& operator[](int i) { return *FItems[static_cast<size_t>(i)]; }
    const TGLNode& operator[](int i) const { return *FItems[static_cast<size_t>(i)]; }
    void Delete(int i);
    void Clear();
    void NotifyChange();

  private:
    TGLZorvSceneObject* FOwner;
    bool FWithWidths;
    std::vector<std::unique_ptr<TGLNode>> FItems;
};
using TGLPolyLineNodes = TGLNodes;
