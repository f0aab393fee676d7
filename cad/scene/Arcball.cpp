/*
 * Turns mouse drags into a rotation matrix, saves and reloads that rotation, and draws the drag
 * overlay. Mouse pixels become points on a unit sphere, two points become a quaternion, and Update
 * multiplies its matrix onto the one held since the drag began. EndDrag makes the result the base
 * of the next drag, so FqDown stays the identity unless loading replaces it. Vectors are rows: the
 * left factor of a matrix product acts first.
 */
#include "Arcball.h"

#include <GL/gl.h>

#include <cmath>

#include "ShortPropAccess.h"
#include "UniversalObject.h"

namespace arcball {

namespace {

float Dot3(const TQuaternion& a, const TQuaternion& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

}  // namespace

TQuaternion MouseOnSphere(const TQuaternion& Mouse) {
    const float m = Mouse.x * Mouse.x + Mouse.y * Mouse.y;
    // (3, 4) has m = 25 and becomes (0.6, 0.8, 0); (0.6, 0) passes and gets z = 0.8. Without this
    // test the root below could get a negative argument.
    if (m > 1.0f) {
        const float s = 1.0f / std::sqrt(m);
        return {Mouse.x * s, Mouse.y * s, 0.0f, 0.0f};
    }
    return {Mouse.x, Mouse.y, std::sqrt(1.0f - m), 0.0f};
}

// The dot product is the cosine of the arc, but w means the cosine of half the turn, so the view
// turns by twice the arc: (1, 0, 0) to (0, 1, 0) gives (0, 0, 1, 0), a half turn.
TQuaternion QuatFromBallPoints(const TQuaternion& A, const TQuaternion& B) {
    return {A.y * B.z - A.z * B.y, A.z * B.x - A.x * B.z, A.x * B.y - A.y * B.x, Dot3(A, B)};
}

TQuaternion QuatMul(const TQuaternion& L, const TQuaternion& R) {
    return {L.w * R.x + L.x * R.w + L.y * R.z - L.z * R.y, L.w * R.y + L.y * R.w + L.z * R.x - L.x * R.z,
            L.w * R.z + L.z * R.w + L.x * R.y - L.y * R.x, L.w * R.w - L.x * R.x - L.y * R.y - L.z * R.z};
}

TQuaternion QuatConj(const TQuaternion& Q) { return {-Q.x, -Q.y, -Q.z, Q.w}; }

TMatrix4f QuatToMatrix(const TQuaternion& Q) {
    const float n = Q.x * Q.x + Q.y * Q.y + Q.z * Q.z + Q.w * Q.w;
    // Q need not have length 1. For Q = 0 the factor 0 leaves an identity rotation, so a state
    // loaded without its properties turns nothing.
    const float s = n > 0.0f ? 2.0f / n : 0.0f;
    const float xs = Q.x * s, ys = Q.y * s, zs = Q.z * s;
    const float wx = Q.w * xs, wy = Q.w * ys, wz = Q.w * zs;
    const float xx = Q.x * xs, xy = Q.x * ys, xz = Q.x * zs;
    const float yy = Q.y * ys, yz = Q.y * zs, zz = Q.z * zs;
    TMatrix4f m;
    m.val[0][0] = 1.0f - (yy + zz);
    m.val[0][1] = xy + wz;
    m.val[0][2] = xz - wy;
    m.val[1][0] = xy - wz;
    m.val[1][1] = 1.0f - (xx + zz);
    m.val[1][2] = yz + wx;
    m.val[2][0] = xz + wy;
    m.val[2][1] = yz - wx;
    m.val[2][2] = 1.0f - (xx + yy);
    m.val[3][3] = 1.0f;
    return m;
}

void QuatToBallPoints(const TQuaternion& Q, TQuaternion& ArcFrom, TQuaternion& ArcTo) {
    const float s = std::sqrt(Q.x * Q.x + Q.y * Q.y);
    if (s == 0.0f) {
        ArcFrom = {0.0f, 1.0f, 0.0f, 0.0f};
    } else {
        ArcFrom = {-Q.y / s, Q.x / s, 0.0f, 0.0f};
    }
    ArcTo = {Q.w * ArcFrom.x - Q.z * ArcFrom.y, Q.w * ArcFrom.y + Q.z * ArcFrom.x,
             Q.x * ArcFrom.y - Q.y * ArcFrom.x, 0.0f};
    // Q and -Q are the same rotation; starting from the opposite point shows it by the shorter
    // arc. ArcTo has to be computed before this flip.
    if (Q.w < 0.0f) ArcFrom = {-ArcFrom.x, -ArcFrom.y, 0.0f, 0.0f};
}

TQuaternion Bisect(const TQuaternion& A, const TQuaternion& B) {
    TQuaternion v{A.x + B.x, A.y + B.y, A.z + B.z, 0.0f};
    const float len = std::sqrt(Dot3(v, v));
    if (len < 1.0e-5f) return {};
    return {v.x / len, v.y / len, v.z / len, 0.0f};
}

TMatrix4f MatMul(const TMatrix4f& A, const TMatrix4f& B) {
    TMatrix4f r;
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) {
            float s = 0.0f;
            for (int k = 0; k < 4; ++k) s += A.val[i][k] * B.val[k][j];
            r.val[i][j] = s;
        }
    return r;
}

std::array<TQuaternion, ArcPointCount> GreatCircleArc(const TQuaternion& From, const TQuaternion& To) {
    // Four bisections give the first step of 1/16 of the arc; the rest follows from the
    // Chebyshev recurrence of equally spaced points on a great circle.
    std::array<TQuaternion, ArcPointCount> p{};
    p[0] = From;
    p[ArcPointCount - 1] = To;
    p[1] = To;
    // On a quarter circle p[1] goes through 45, 22.5, 11.25 and 5.625 degrees. For opposite points
    // the first pass gives zero and the others From, so every point but the last stays at From.
    for (int i = 0; i < 4; ++i) p[1] = Bisect(p[0], p[1]);
    const float d = 2.0f * Dot3(p[0], p[1]);
    for (int i = 2; i < ArcPointCount - 1; ++i)
        p[i] = {d * p[i - 1].x - p[i - 2].x, d * p[i - 1].y - p[i - 2].y, d * p[i - 1].z - p[i - 2].z, 0.0f};
    return p;
}

}  // namespace arcball

using arcball::ArcPointCount;
using arcball::Bisect;
using arcball::GreatCircleArc;
using arcball::MatMul;
using arcball::MouseOnSphere;
using arcball::QuatConj;
using arcball::QuatFromBallPoints;
using arcball::QuatIdentity;
using arcball::QuatMul;
using arcball::QuatToBallPoints;
using arcball::QuatToMatrix;

// FDragging is kept, so a reset during a drag measures on from the middle of the view.
void TArcball::Init(float radius) {
    (void)radius;
    FCenter = {};
    FvDown = QuatIdentity;
    FvNow = QuatIdentity;
    FqDown = QuatIdentity;
    FqNow = QuatIdentity;
    FmNow = QuatToMatrix(QuatIdentity);
    FmDown = FmNow;
}

void TArcball::SetXRadius(float Value) {
    // Without this test, setting an unchanged size would lose the rotation.
    if (Value == FXRadius) return;
    FXRadius = Value;
    Init(1.0f);
}

void TArcball::SetYRadius(float Value) {
    if (Value == FYRadius) return;
    FYRadius = Value;
    Init(1.0f);
}

void TArcball::MouseMove(int x, int y) {
    // A viewer without size (not yet laid out) gives the centre rather than infinities that
    // would poison the matrix for good.
    FvNow.x = FXRadius > 0.0f ? (static_cast<float>(x) - FXRadius) / FXRadius : 0.0f;
    FvNow.y = FYRadius > 0.0f ? -(static_cast<float>(y) - FYRadius) / FYRadius : 0.0f;
    FvNow.z = 0.0f;
    if (FDragging) Update();
}

// Takes the position of the last MouseMove, so the caller reports the press position first. FmDown
// already equals FmNow between drags.
void TArcball::BeginDrag() {
    FDragging = true;
    FvDown = FvNow;
}

void TArcball::EndDrag() {
    FvDown = FvNow;
    FmDown = FmNow;
    FDragging = false;
}

// Starts from FmDown each time, so the moves of one drag do not add up. Both callers make sure
// FDragging is set: after EndDrag, FqNow still holds the drag that FmDown already contains.
void TArcball::Update() {
    FvFrom = MouseOnSphere(FvDown);
    FvTo = MouseOnSphere(FvNow);
    if (FDragging) {
        FqDrag = QuatFromBallPoints(FvFrom, FvTo);
        FqNow = QuatMul(FqDrag, FqDown);
    }
    QuatToBallPoints(FqDown, FvrFrom, FvrTo);
    // From the centre to x = 0.6, FqDrag is (0, 0.6, 0, 0.8); the matrix of its conjugate, the
    // inverse rotation, has 0.28 at [0][0] and -0.96 at [2][0].
    FmNow = MatMul(FmDown, QuatToMatrix(QuatConj(FqNow)));
}

void TArcball::Render() const {
    if (!FDragging) return;
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glColor4f(0.5f, 0.5f, 1.0f, 0.0f);
    glLineWidth(3.0f);
    glPointSize(10.0f);
    glBegin(GL_LINE_LOOP);
    for (int i = 0; i < 64; ++i) {
        const double a = 2.0 * M_PI * i / 64.0;
        glVertex3d(std::cos(a), std::sin(a), 0.0);
    }
    glEnd();
    glBegin(GL_POINTS);
    glVertex3f(FvFrom.x, FvFrom.y, FvFrom.z);
    glVertex3f(FvTo.x, FvTo.y, FvTo.z);
    glEnd();
    const auto arc = GreatCircleArc(FvFrom, FvTo);
    glBegin(GL_LINE_STRIP);
    for (const TQuaternion& p : arc) glVertex3f(p.x, p.y, p.z);
    glEnd();
    glEnable(GL_LIGHTING);
    // Each pop acts on the current matrix mode, so modelview goes first. Lighting stays on for the
    // caller.
    glPopMatrix();
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
}

void TArcball::PointRotateArcball(arcball::Point3D& lPoint3D) const {
    // Copies, because each result overwrites a coordinate the next lines need. lround takes halves
    // away from zero: -2.5 gives -3.
    const float x = static_cast<float>(lPoint3D.x);
    const float y = static_cast<float>(lPoint3D.y);
    const float z = static_cast<float>(lPoint3D.z);
    const auto& m = FmNow.val;
    lPoint3D.x = static_cast<int32_t>(std::lround(x * m[0][0] + y * m[1][0] + z * m[2][0]));
    lPoint3D.y = static_cast<int32_t>(std::lround(x * m[0][1] + y * m[1][1] + z * m[2][1]));
    lPoint3D.z = static_cast<int32_t>(std::lround(x * m[0][2] + y * m[1][2] + z * m[2][2]));
}

namespace {

// Saved states are read by these numbers: six quaternions up to 1023, the matrix up to 1039.
constexpr int32_t kvDown = 1000, kvNow = 1004, kqDrag = 1008, kqDown = 1012, kvrFrom = 1016, kvrTo = 1020,
                  kmDown = 1024;

void SaveQuat(TUniversalObject* o, int32_t first, const TQuaternion& q) {
    SetShortProp_Single(o, q.x, first);
    SetShortProp_Single(o, q.y, first + 1);
    SetShortProp_Single(o, q.z, first + 2);
    SetShortProp_Single(o, q.w, first + 3);
}

float ReadSingle(const TUniversalObject* o, int32_t id) {
    float v = 0.0f;
    if (!GetShortProp_Single(o, id, v)) v = 0.0f;
    return v;
}

TQuaternion LoadQuat(const TUniversalObject* o, int32_t first) {
    return {ReadSingle(o, first), ReadSingle(o, first + 1), ReadSingle(o, first + 2),
            ReadSingle(o, first + 3)};
}

}  // namespace

void TArcball::SaveToUniObject(TUniversalObject* aobject) const {
    if (!aobject) return;
    SaveQuat(aobject, kvDown, FvDown);
    // Loading finishes the saved drag from the start point to the mouse. Between drags the
    // matrix already holds the last drag, and a mouse that moved since must not turn it again.
    SaveQuat(aobject, kvNow, FDragging ? FvNow : FvDown);
    SaveQuat(aobject, kqDrag, FqDrag);
    SaveQuat(aobject, kqDown, FqDown);
    SaveQuat(aobject, kvrFrom, FvrFrom);
    SaveQuat(aobject, kvrTo, FvrTo);
    // Column by column: val[2][1] goes to 1024 + 4 + 2 = 1030. FqNow and FmNow are left out
    // because loading computes them.
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row)
            SetShortProp_Single(aobject, FmDown.val[row][col], kmDown + 4 * col + row);
}

void TArcball::LoadFromUniobject(const TUniversalObject* aobject) {
    if (aobject) {
        FvDown = LoadQuat(aobject, kvDown);
        FvNow = LoadQuat(aobject, kvNow);
        FqDrag = LoadQuat(aobject, kqDrag);
        FqDown = LoadQuat(aobject, kqDown);
        FvrFrom = LoadQuat(aobject, kvrFrom);
        FvrTo = LoadQuat(aobject, kvrTo);
        for (int col = 0; col < 4; ++col)
            for (int row = 0; row < 4; ++row)
                FmDown.val[row][col] = ReadSingle(aobject, kmDown + 4 * col + row);
    }
    // Update computes FqNow only with the flag set; EndDrag clears it and makes the result the new
    // base. A state saved between drags has equal start and end points and gives no turn.
    FDragging = true;
    Update();
    EndDrag();
}
