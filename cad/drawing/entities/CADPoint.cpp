/*
 * Places, draws and picks an entity that has one insertion point and one angle. UpdateOCS_WCS
 * folds the insertion point into the entity's matrix, and the extents, the drawing and the window
 * tests then work about the local origin through that matrix. The angle stays outside it, so
 * BuildList and IsInsideRect3D each turn the symbol themselves. Both take the symbol from
 * DisplaySettings, while ClosestVertex builds on IsTouchRect3D. At start-up the code also
 * registers a factory for the point kind and a maker for line-type dots.
 */
#include "CADPoint.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "CADLtypeExpansion.h"
#include "MatrixMath.h"
#include "VectorMath.h"

using CADUtilities::MatrixMultiply;
using CADUtilities::OcsMatrix;
using CADUtilities::Point2DInRect;
using CADUtilities::PointInWinRect;
using CADUtilities::SamePoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::TranslationMatrix;
using CADUtilities::VectorLength;
using CADUtilitiesGL::MatrixToGLMatrixD;

TPoint_::TPoint_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_, double Angle_,
                 const TPoint3D& p, int16_t ColIndex, int32_t LayerID, int32_t LinetypeID,
                 TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_, const std::string& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, Thickness_, ParentEntityList_, EntityKind_,
                  Entityhandle),
      Fp1(p),
      FAngle(Angle_) {}

void TPoint_::SetP1(const TPoint3D& Value) {
    if (SamePoint3D(Value, Fp1, 1e-10)) return;
    Fp1 = Value;
    Changed();
}

void TPoint_::SetAngle(double Value) {
    SetAndNotify(FAngle, Value);
}

// Runs the base version first and then replaces its matrix. Points, splines and leaders ignore the
// extrusion and use the world Z axis; other kinds built on this class take their object axes from
// the extrusion.
void TPoint_::UpdateOCS_WCS() {
    TCAD_Entity::UpdateOCS_WCS();
    const uint8_t k = EntityKind();
    const bool worldZ = k == EntityKind::Point || k == EntityKind::Spline || k == EntityKind::Leader;
    const TPoint3D axis = worldZ ? ZAxis3D : Extrusion();
    Matrix base = IdentityMatrix;
    const double len = VectorLength(axis);
    // A zero or non-finite axis gives no direction to build axes from, so the identity stays and
    // P1 is taken in world axes.
    if (len > 0.0 && std::isfinite(len)) base = OcsMatrix(axis);
    // A local point p is shown at (p + P1) * OCS.
    const Matrix m = MatrixMultiply(TranslationMatrix(Fp1), base);
    SetOCS_WCS(&m);
}

void TPoint_::CalcExtents() {
    // The extents are the insertion point alone; the symbol drawn around it is not counted.
    const TPoint3D p = TransformPoint(TPoint3D{}, *OCS_WCS());
    SetExtents(p, p);
}

void TPoint_::Assign(const TGLZorvSceneObject& Source) {
    TCAD_Entity::Assign(Source);
    if (const auto* p = dynamic_cast<const TPoint_*>(&Source)) {
        Fp1 = p->Fp1;
        FAngle = p->FAngle;
        SetExtrusion(p->Extrusion());
        NotifyChange(this);
    }
}

void TPoint_::Move_(const TPoint3D& d) {
    SetP1({Fp1.x + d.x, Fp1.y + d.y, Fp1.z + d.z});
    // SetP1 returns early for an offset within its tolerance, but a move is still announced.
    NotifyChange(this);
}

void TPoint_::DisplaySettings(int& Mode, double& Size) const {
    const TCAD_Document* doc = Document();
    Mode = doc ? const_cast<TCAD_Document*>(doc)->Globals().PDMode : 0;
    Size = doc ? const_cast<TCAD_Document*>(doc)->Globals().PDSize : 0.0;
    if (ParentEntityList()) {
        // Pieces of a line type are plain dots of size 1 whatever the drawing's settings say.
        // Inside a dimension just the figure is forced to a dot and the drawing's size is kept.
        if (ParentEntityList()->ListType == TEntityListType::eltLinetype) {
            Mode = 0;
            Size = 1.0;
        } else if (ParentEntityList()->ListType == TEntityListType::eltDimension) {
            Mode = 0;
        }
    }
}

double TPoint_::SymbolScale(double Size, int W, int H, double Dx, double Dy) {
    if (Size > 0.0) return Size;
    // The negated comparison also catches a NaN, which Dx <= 0.0 would let through to the
    // divisions.
    if (!(Dx > 0.0) || !(Dy > 0.0) || W <= 0 || H <= 0) return 1.0;
    // U and V count the 100-unit spans that fit the view's height and width, and the smaller
    // extent sets the symbol. With W = 800, H = 600 and Dx = Dy = 200, V is 4 and U is 3, so the
    // height is used: Size 0 gives 600 * (0.5 * 0.05) = 15 units, 5 % of the 300 visible, and Size
    // -10 gives 0.1 * 300 = 30.
    const double U = H / Dy, V = W / Dx;
    if (Size == 0.0) return U >= V ? W * (100.0 / Dx * 0.05) : H * (100.0 / Dy * 0.05);
    const double g = std::fabs(Size) / 100.0;
    return U >= V ? g * (100.0 / Dx * W) : g * (100.0 / Dy * H);
}

void TPoint_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)rci;
    (void)ParentDrawStates;
    int mode = 0;
    double size = 0.0;
    DisplaySettings(mode, size);
    // The symbol scale measures 100 drawing units on screen with the matrices the drawing is drawn
    // with (the view's coordinate system, before this point's own matrix), so it holds for the
    // screen and for an off-screen picture alike.
    std::array<double, 16> mv{}, pr{};
    std::array<int, 4> vp{};
    glGetDoublev(GL_MODELVIEW_MATRIX, mv.data());
    glGetDoublev(GL_PROJECTION_MATRIX, pr.data());
    glGetIntegerv(GL_VIEWPORT, vp.data());
    double ax = 0, ay = 0, az = 0, bx = 0, by = 0, bz = 0;
    double dx = 0, dy = 0;
    // If either projection fails, dx and dy stay 0 and SymbolScale falls back to 1. Rounding to
    // whole pixels has the same effect when 100 units cover less than half a pixel.
    if (gluProject(0, 0, 0, mv.data(), pr.data(), vp.data(), &ax, &ay, &az) == GL_TRUE &&
        gluProject(100, 100, 0, mv.data(), pr.data(), vp.data(), &bx, &by, &bz) == GL_TRUE) {
        dx = std::fabs(std::lround(bx) - std::lround(ax));
        dy = std::fabs(std::lround(by) - std::lround(ay));
    }
    const double k = SymbolScale(size, vp[2], vp[3], dx, dy);

    glPushMatrix();
    const TGLMatrixD m = MatrixToGLMatrixD(*OCS_WCS());
    // OpenGL applies the last call first: the unit symbol is scaled, turned about the local
    // origin, then carried to its place. The angle is negated because glRotated turns
    // counter-clockwise for positive values.
    glMultMatrixd(m.data());
    glRotated(-FAngle, 0, 0, 1);
    glScaled(k, k, 1.0);
    // Mode 34, for example, splits into figure 2 and frame 1, a plus with a circle.
    const int c = mode % 32, f = mode / 32;
    auto ray = [](double x, double y) {
        glBegin(GL_LINES);
        glVertex2d(0, 0);
        glVertex2d(x, y);
        glEnd();
    };
    switch (c) {
        case 0:
            glPointSize(1.0f);
            glBegin(GL_POINTS);
            glVertex2d(0, 0);
            glEnd();
            break;
        case 2:
            // The arms are one unit long, twice the frame's half width of 0.5, so they stick out
            // of a circle or square. The cross's 0.707 ends give nearly the same arm length.
            glBegin(GL_LINES);
            for (auto [x, y] : {std::pair{1.0, 0.0}, {-1.0, 0.0}, {0.0, 1.0}, {0.0, -1.0}}) {
                glVertex2d(0, 0);
                glVertex2d(x, y);
            }
            glEnd();
            break;
        case 3:
            ray(0.707, 0.707);
            ray(-0.707, -0.707);
            ray(-0.707, 0.707);
            ray(0.707, -0.707);
            break;
        case 4: ray(0, 0.5); break;
        default: break;
    }
    auto circle = [] {
        glBegin(GL_LINE_STRIP);
        for (int i = 0; i < 64; ++i) {
            const double a = 2.0 * std::numbers::pi * i / 64.0;
            glVertex2d(0.5 * std::cos(a), 0.5 * std::sin(a));
        }
        // Repeats the start at angle 0 to close the strip, because the loop stops one step short
        // of the full turn.
        glVertex2d(0.5, 0.0);
        glEnd();
    };
    auto square = [] {
        glBegin(GL_LINE_STRIP);
        glVertex2d(0.5, 0.5);
        glVertex2d(0.5, -0.5);
        glVertex2d(-0.5, -0.5);
        glVertex2d(-0.5, 0.5);
        glVertex2d(0.5, 0.5);
        glEnd();
    };
    if (f == 1) circle();
    if (f == 2) square();
    if (f == 3) {
        square();
        circle();
    }
    glPopMatrix();
}

Matrix TPoint_::PickMatrix(const TFangContextInfo& FCI) {
    const Matrix& own = *OCS_WCS();
    // With row vectors the left matrix acts first: the entity's own placement, then the matrix of
    // the picking context.
    return FCI.OCS ? MatrixMultiply(own, *FCI.OCS) : own;
}

bool TPoint_::IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FangContext.map_fn) return false;
    const Matrix m = PickMatrix(FangContext);
    return PointInWinRect(FangContext.map_fn(TPoint3D{}, &m), RectP1, RectP2);
}

bool TPoint_::IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    if (!FangContext.map_fn) return false;
    int mode = 0;
    double s = 0.0;
    DisplaySettings(mode, s);
    const int c = mode % 32, f = mode / 32;
    // Four local points stand for the symbol. They start at the origin, so a combination that no
    // branch handles, such as figure 0 with frame 4, tests just the insertion point.
    std::array<TPoint3D, 4> probes{};
    if (c == 2 || c == 3) {
        const double q = 0.707 * s;
        probes = {TPoint3D{-q, -q, 0}, {-q, q, 0}, {q, q, 0}, {q, -q, 0}};
    } else if ((c == 0 || c == 1 || c == 4) && f >= 1 && f <= 3) {
        const double q = 0.5 * s;
        probes = {TPoint3D{-q, -q, 0}, {-q, q, 0}, {q, q, 0}, {q, -q, 0}};
    } else if (c == 0 && f == 0) {
        const double t = s != 0.0 ? 0.01 / s : 0.0;
        probes = {TPoint3D{}, {0, t, 0}, {}, {0, t, 0}};
    } else if (c == 4 && f == 0) {
        probes = {TPoint3D{}, {0, s / 2, 0}, {}, {0, s / 2, 0}};
    } else if ((c == 1 && f == 0) || c > 4) {
        // Figure 1 without a frame draws nothing, so there is nothing to enclose; figures above 4
        // are refused too, framed or not.
        return false;
    }
    // PickMatrix does not hold the angle, so the probes are turned here in the same sense as in
    // BuildList. With an angle of 90, a is -pi/2 and the probe (0, 1) becomes (1, 0).
    const double a = -FAngle * std::numbers::pi / 180.0;
    const Matrix m = PickMatrix(FangContext);
    const TPoint2D lo{double(std::min(RectP1.X, RectP2.X)), double(std::min(RectP1.Y, RectP2.Y))};
    const TPoint2D hi{double(std::max(RectP1.X, RectP2.X)), double(std::max(RectP1.Y, RectP2.Y))};
    for (const TPoint3D& p : probes) {
        const TPoint3D r{p.x * std::cos(a) - p.y * std::sin(a), p.x * std::sin(a) + p.y * std::cos(a), 0};
        const TWinPoint w = FangContext.map_fn(r, &m);
        if (!Point2DInRect({double(w.X), double(w.Y)}, lo, hi)) return false;
    }
    return true;
}

void TPoint_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // Integer half: a width of 11 gives h = 5. The touch test also guards the map_fn call further
    // down, since it fails when there is none.
    const int h = FCI.Fangrectwidth / 2;
    if (!IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) return;
    Fangresult.EList.push_back(this);
    const int32_t mode = Document() ? Document()->Globals().OSMode : 0;
    // The point is already listed as hit here; a clear bit 8 or being the excluded entity just
    // stops it from offering a snap position.
    if ((mode & 8) == 0 || FCI.ExcludeEntity == this) return;
    const Matrix m = PickMatrix(FCI);
    // The snap result takes a world position, so inside a block the parent matrix is applied after
    // the entity's own.
    Matrix world = *OCS_WCS();
    if (ParentEntityList() && ParentEntityList()->ListType == TEntityListType::eltBlock)
        world = MatrixMultiply(world, ParentEntityList()->parentMatrix());
    if (Check_closest_vertex(FCI.map_fn(TPoint3D{}, &m), P_, Fangresult, 8, TransformPoint(TPoint3D{}, world)))
        Fangresult.Entity = this;
}

CAD_REGISTER_ENTITY_KIND(Point, EntityKind::Point, [](TCAD_EntityList& L) {
    return std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{}, 0, 0, 0, &L);
})

namespace {
// The dots of a line-type expansion.
const bool PointPieceMaker = [] {
    // Runs once during static initialisation; the bool exists to give the lambda a place to run.
    LineTypePieceMakers().AddPoint = [](TCAD_EntityList& List, const TPoint3D& P, const TLineTypePieceAttributes& At) {
        List.AddEntity(std::make_unique<TPoint_>(At.LineWidth, 1.0, At.Visible, ZAxis3D, 0.0, 0.0, P, At.ColIndex,
                                                 At.LayerID, At.LinetypeID, &List));
    };
    return true;
}();
}  // namespace
