#pragma once
// The scene graph under the CAD view: nodes with a local coordinate system (position, direction,
// up, scale), owned children, and the notifications by which parts of a node tell it that it
// must be drawn anew. Matrices follow the library's row-vector convention (PointTypes.h): a
// node's local matrix has the rows Left, Up, Direction, Position, and its absolute matrix is
// Local * Parent.Absolute.

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "PointTypes.h"
#include "RenderContext.h"

// A small set of enumeration values that are single bits.
template <typename E>
class TFlagSet {
  public:
    constexpr TFlagSet() = default;
    constexpr TFlagSet(std::initializer_list<E> Values) {
        for (E v : Values) FBits |= static_cast<uint32_t>(v);
    }
    constexpr bool Contains(E v) const { return (FBits & static_cast<uint32_t>(v)) != 0; }
    constexpr void Include(E v) { FBits |= static_cast<uint32_t>(v); }
    constexpr void Exclude(E v) { FBits &= ~static_cast<uint32_t>(v); }
    constexpr bool Empty() const { return FBits == 0; }
    constexpr bool operator==(const TFlagSet&) const = default;

  private:
    uint32_t FBits = 0;
};

enum class TGLObjectStyle : uint32_t {
    osDirectDraw = 1,         // draw on every frame, never through a display list
    osIgnoreDepthBuffer = 2,  // draw with the depth test off
    osNoVisibilityCulling = 4,
    osBuiltStage = 8,
};
using TGLObjectStyles = TFlagSet<TGLObjectStyle>;

enum class TObjectChange : uint32_t {
    ocTransformation = 1,
    ocAbsoluteMatrix = 2,
    ocInvAbsoluteMatrix = 4,
    ocStructure = 8,  // what the object draws changed: its display list is out of date
};
using TObjectChanges = TFlagSet<TObjectChange>;

// Whatever owns an updatable part (a colour, a material side) and hears of its changes.
class TGLNotifyOwner {
  public:
    virtual ~TGLNotifyOwner() = default;
    // A part owned by this object changed.
    virtual void OwnedObjectChanged(const void* Sender) { (void)Sender; }
    // True for nodes of the scene graph: their parts raise their structure change first.
    virtual bool IsSceneNode() const { return false; }
    virtual void StructureChanged() {}
};

// A part with an owner and a change event: the owner hears of a change, then the event fires.
class TGLUpdateAbleObject : public TGLNotifyOwner {
  public:
    explicit TGLUpdateAbleObject(TGLNotifyOwner* AOwner) : FOwner(AOwner) {}
    TGLNotifyOwner* Owner() const { return FOwner; }
    std::function<void(const void* Sender)> OnNotifyChange;
    virtual void NotifyChange(const void* Sender);
    void OwnedObjectChanged(const void* Sender) override { NotifyChange(Sender); }

  private:
    TGLNotifyOwner* FOwner;
};

class TGLLightSource;

// A node of the scene graph.
class TGLBaseSceneObject : public TGLNotifyOwner {
  public:
    TGLBaseSceneObject();
    ~TGLBaseSceneObject() override;
    TGLBaseSceneObject(const TGLBaseSceneObject&) = delete;
    TGLBaseSceneObject& operator=(const TGLBaseSceneObject&) = delete;

    bool IsSceneNode() const override { return true; }
    void StructureChanged() override;

    // Local coordinate system. Direction and Up are kept unit length; setting them rebuilds
    // the local matrix.
    TPoint3D Position() const { return FPosition; }
    void SetPosition(const TPoint3D& P);
    TPoint3D Direction() const { return FDirection; }
    void SetDirection(const TPoint3D& D);
    TPoint3D Up() const { return FUp; }
    void SetUp(const TPoint3D& U);
    TPoint3D Scale() const { return FScale; }
    void SetScale(const TPoint3D& S);
    // Rows: Left = Up x Direction (times scale x), Up (times scale y), Direction (times scale z),
    // Position.
    const Matrix& LocalMatrix() const { return FLocalMatrix; }
    // Sets the local matrix as given; position, direction, up and scale are read back from it.
    void SetMatrix(const Matrix& M);
    // Local * Parent.Absolute.
    Matrix AbsoluteMatrix() const;
    TPoint3D AbsolutePosition() const;
    // A world point in this node's local coordinates.
    TPoint3D AbsoluteToLocal(const TPoint3D& P) const;

    // Rotations in degrees. Pitch turns up and direction about Right = Direction x Up by -a,
    // Turn turns direction about Up by a, Roll turns up about Direction by a; each with the
    // row-vector rotation matrix of RotationAroundAxis, so Pitch(90) lifts the direction +Z of a
    // fresh node to +Y and its up to -Z.
    void Pitch(double Degrees);
    void Turn(double Degrees);
    void Roll(double Degrees);
    // Turns the node about a world axis: the axis is taken into local coordinates and the
    // local matrix becomes Rotation * Local.
    void RotateAbsolute(const TPoint3D& Axis, double Degrees);
    // Direction +Z, up +Y, no rotation.
    void ResetRotations();
    // Moves the position by D in world units.
    void Translate(const TPoint3D& D);
    // Moves along the direction.
    void Move(double Distance);

    TGLObjectStyles ObjectStyle() const { return FObjectStyle; }
    void SetObjectStyle(TGLObjectStyles S) { FObjectStyle = S; }
    TObjectChanges Changes() const { return FChanges; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool V) { FVisible = V; }

    // Children are owned; AddChild takes ownership and answers the child.
    TGLBaseSceneObject* AddChild(std::unique_ptr<TGLBaseSceneObject> Child);
    template <typename T, typename... A>
    T* AddNewChild(A&&... Args) {
        return static_cast<T*>(AddChild(std::make_unique<T>(std::forward<A>(Args)...)));
    }
    // Frees the child (and its subtree); a pointer that is not a child is ignored.
    void RemoveChild(TGLBaseSceneObject* Child);
    // Detaches the child without freeing it.
    std::unique_ptr<TGLBaseSceneObject> TakeChild(TGLBaseSceneObject* Child);
    int Count() const { return static_cast<int>(FChildren.size()); }
    TGLBaseSceneObject* Child(int i) const { return FChildren[static_cast<size_t>(i)].get(); }
    TGLBaseSceneObject* Parent() const { return FParent; }
    // Every light source of this subtree, in tree order.
    void CollectLights(std::vector<TGLLightSource*>& Lights);

    // Copies the coordinate system, style and visibility (not the children).
    virtual void Assign(const TGLBaseSceneObject& Source);

    // Pushes the model-view matrix, multiplies the local matrix, draws (DoRender with self and
    // children), pops. An invisible node draws nothing.
    void Render(TRenderContextInfo& rci);
    // Draws the node (BuildList) when renderSelf and its children when renderChildren.
    virtual void DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren);
    // The node's own OpenGL commands; empty here.
    virtual void BuildList(TRenderContextInfo& rci) { (void)rci; }
    // Tells the whole tree under this node that transformations changed.
    void TransformationChanged();

  protected:
    void RebuildMatrix();
    void RenderChildren(TRenderContextInfo& rci);

  private:
    TPoint3D FPosition{};
    TPoint3D FDirection{0.0, 0.0, 1.0};
    TPoint3D FUp{0.0, 1.0, 0.0};
    TPoint3D FScale{1.0, 1.0, 1.0};
    Matrix FLocalMatrix = IdentityMatrix;
    TGLObjectStyles FObjectStyle;
    TObjectChanges FChanges{TObjectChange::ocTransformation, TObjectChange::ocAbsoluteMatrix,
                            TObjectChange::ocInvAbsoluteMatrix, TObjectChange::ocStructure};
    bool FVisible = true;
    TGLBaseSceneObject* FParent = nullptr;
    std::vector<std::unique_ptr<TGLBaseSceneObject>> FChildren;
};

namespace scenegl {

// The row-vector matrix turning about Axis (normalised here) by Radians, in the sense of the
// library's other rotation matrices: Axis +Z and a positive angle maps (1, 0, 0) to
// (cos a, -sin a, 0).
Matrix RotationAroundAxis(const TPoint3D& Axis, double Radians);
// Multiplies the current OpenGL matrix by M (row-vector matrix, handed over unchanged).
void GLMultMatrix(const Matrix& M);

}  // namespace scenegl
