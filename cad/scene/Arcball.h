#pragma once
// Free rotation of the view with the mouse: the user drags on a virtual sphere and the drawing
// turns with it (Shoemake's arcball). A drag is a unit quaternion from the sphere point under
// the press to the sphere point under the mouse; finished drags are accumulated in a matrix, not
// in a quaternion, so the rotation of the view is Matrix() = (matrix at drag start) x
// (rotation of the current drag), row vectors.
//
// Single precision throughout: the state is stored as single short properties, and a view
// restored from its memory must show exactly the matrix it saved.

#include <array>
#include <cstdint>

#include "GLConversions.h"

class TUniversalObject;

// x, y, z imaginary, w real; a vector uses x, y, z.
struct TQuaternion {
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;
    float w = 0.0f;
};

namespace arcball {

// An integer point that PointRotateArcball turns. In this namespace because the geometry kernel
// has a function of the same name.
struct Point3D {
    int32_t x = 0;
    int32_t y = 0;
    int32_t z = 0;
};

inline constexpr TQuaternion QuatIdentity{0.0f, 0.0f, 0.0f, 1.0f};
// The mouse vector (x, y) on the unit sphere: inside the unit circle lifted to the sphere,
// outside it pulled onto the circle's edge with z = 0.
TQuaternion MouseOnSphere(const TQuaternion& Mouse);
// The rotation taking sphere point A to sphere point B: (A x B, A . B).
TQuaternion QuatFromBallPoints(const TQuaternion& A, const TQuaternion& B);
TQuaternion QuatMul(const TQuaternion& L, const TQuaternion& R);
TQuaternion QuatConj(const TQuaternion& Q);
// The rotation matrix of Q (row vectors); all zero but the last element for Q = 0.
TMatrix4f QuatToMatrix(const TQuaternion& Q);
// The end points of the arc that shows Q.
void QuatToBallPoints(const TQuaternion& Q, TQuaternion& ArcFrom, TQuaternion& ArcTo);
// The normalised sum; the zero vector when the sum is shorter than 1e-5.
TQuaternion Bisect(const TQuaternion& A, const TQuaternion& B);
TMatrix4f MatMul(const TMatrix4f& A, const TMatrix4f& B);
inline constexpr int ArcPointCount = 17;
// The great-circle arc from From to To as 17 points: first From, last To.
std::array<TQuaternion, ArcPointCount> GreatCircleArc(const TQuaternion& From, const TQuaternion& To);

}  // namespace arcball

class TArcball {
  public:
    TArcball() { Init(1.0f); }

    // Back to no rotation. The radius is not used: the mapping of the mouse is fixed by the
    // window radii.
    void Init(float radius);

    // Half the viewer's width and height. A change resets the rotation (every resize does).
    float XRadius() const { return FXRadius; }
    float YRadius() const { return FYRadius; }
    void SetXRadius(float Value);
    void SetYRadius(float Value);

    // Window pixels (y down) to -1..1 with y up; while dragging the rotation follows.
    void MouseMove(int x, int y);
    void BeginDrag();
    void EndDrag();
    void Update();
    // The sphere, the two drag points and the arc between them, over the frame in device
    // coordinates; nothing unless dragging. Needs a current context.
    void Render() const;
    // p x Matrix (upper-left 3 x 3), each coordinate to the nearest integer.
    void PointRotateArcball(arcball::Point3D& lPoint3D) const;

    // The state as single short properties 1000-1039; nothing for nil.
    void SaveToUniObject(TUniversalObject* aobject) const;
    // Reads the state (a missing property reads 0; nil reads nothing), then recomputes the
    // matrix as if the saved drag were finished now.
    void LoadFromUniobject(const TUniversalObject* aobject);

    const TMatrix4f& Matrix() const { return FmNow; }
    bool Dragging() const { return FDragging; }

    // For the overlay and for tests.
    const TQuaternion& vNow() const { return FvNow; }
    const TQuaternion& vDown() const { return FvDown; }
    const TQuaternion& vFrom() const { return FvFrom; }
    const TQuaternion& vTo() const { return FvTo; }
    const TQuaternion& qNow() const { return FqNow; }
    const TQuaternion& qDrag() const { return FqDrag; }

  private:
    arcball::Point3D FCenter;
    TQuaternion FqNow, FqDown, FqDrag = arcball::QuatIdentity;
    TQuaternion FvNow, FvDown, FvFrom, FvTo, FvrFrom, FvrTo;
    TMatrix4f FmNow, FmDown;
    bool FDragging = false;
    float FYRadius = 0.0f;
    float FXRadius = 0.0f;
};
