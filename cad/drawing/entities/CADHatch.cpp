/*
 * Turns a hatch's boundary paths into either a tessellated fill or a set of clipped pattern lines,
 * and draws and picks the result. A change runs through NotifyChange, which first flattens the
 * boundary entities into one point list per path and then rebuilds the pattern pieces from those
 * points, so that order has to stay. Drawing reads these cached results: the boundary entities
 * come first, then the fill or the pieces. Window tests ask the boundary entities, while the point
 * test uses the flattened points. Point lists and paths share their index throughout.
 */
#include "CADHatch.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <array>
#include <cmath>
#include <numbers>

#include "Arc.h"
#include "CADDocument.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADSpline.h"
#include "Containment.h"
#include "Ellipse.h"
#include "MatrixMath.h"
#include "Tessellation.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::ArcPointsAt;
using CADUtilities::Distance3D;
using CADUtilities::EllipseArcPointsAt;
using CADUtilities::MatrixMultiply;
using CADUtilities::MidPoint3D;
using CADUtilities::PointInPolygon;
using CADUtilities::ScaleVector;
using CADUtilities::TwoPi;

// The polygon clip of the polyline intersections; its header's geometry records clash with those
// the arc and ellipse kinds include, so only the routine is declared here.
namespace Intersections {
bool Intersect_Line_Polygon(const TPoint3D& P1, const TPoint3D& P2, const TPointList& Points, bool Bounded,
                            TPointList& List);
}

namespace {

// QZFlag of a boundary arc or ellipse that runs counter-clockwise.
constexpr int32_t kCounterClockwise = 0x80;
// QZFlag a thick hatch gives its boundary entities: walls as faces.
constexpr int32_t kWallsAsFaces = 4;

// ---- the tessellator's callbacks ----

struct TTessState {
    // Supplies the vertices that OnCombine creates; they have to stay valid until
    // gluTessEndPolygon returns, so the pool must outlive the polygon.
    TVectorPool* Pool = nullptr;
    // The tessellator calls back from C: an error is kept here and reported after the polygon.
    GLenum Error = 0;
};

void OnBegin(GLenum Type) { glBegin(Type); }
void OnEnd() { glEnd(); }
// Receives the last argument of gluTessVertex or a vertex made by OnCombine; both point to three
// floats from the pool.
void OnVertex(void* Vertex) { glVertex3fv(static_cast<const GLfloat*>(Vertex)); }
// The x and y of the vertex double as texture coordinates, so the texture is laid out in drawing
// units and a separate coordinate array is not needed.
void OnTexturedVertex(void* Vertex) {
    const auto* v = static_cast<const GLfloat*>(Vertex);
    glTexCoord2f(v[0], v[1]);
    glVertex3fv(v);
}
// Called where contours cross or points coincide and the tessellator needs a vertex that was not
// in the input. Only the position is carried, so the neighbours' data and weights are not needed.
// User is the TTessState given to gluTessBeginPolygon.
void OnCombine(GLdouble Coords[3], void* /*Data*/[4], GLfloat /*Weight*/[4], void** Out, void* User) {
    auto* State = static_cast<TTessState*>(User);
    auto* v = static_cast<GLfloat*>(State->Pool->GetNewVector());
    v[0] = static_cast<GLfloat>(Coords[0]);
    v[1] = static_cast<GLfloat>(Coords[1]);
    v[2] = static_cast<GLfloat>(Coords[2]);
    *Out = v;
}
void OnError(GLenum Error, void* User) { static_cast<TTessState*>(User)->Error = Error; }

using TCallback = void (*)();

}  // namespace

// Fills the contours twice, once for each direction of the normal, and returns an empty string on
// success or "number: text" for a tessellator error. No contours at all counts as success. It
// issues OpenGL calls directly, so a current context is required.
std::string TessellateContours(const TKonturlistcollection& Contours, const TPoint3D& Normal, bool Textured) {
    const int Total = Contours.CountElements();
    if (Total <= 0) return {};
    TVectorPool Pool(Total, static_cast<int>(3 * sizeof(GLfloat)));
    GLUtesselator* Tess = gluNewTess();
    if (!Tess) return "0: the polygon tessellator could not be created";
    TTessState State;
    State.Pool = &Pool;
    // The plain BEGIN, VERTEX and END callbacks take no user pointer; ERROR and COMBINE are
    // registered in their _DATA form because they need the state.
    gluTessCallback(Tess, GLU_TESS_BEGIN, reinterpret_cast<TCallback>(OnBegin));
    gluTessCallback(Tess, GLU_TESS_VERTEX,
                    reinterpret_cast<TCallback>(Textured ? OnTexturedVertex : OnVertex));
    gluTessCallback(Tess, GLU_TESS_END, reinterpret_cast<TCallback>(OnEnd));
    gluTessCallback(Tess, GLU_TESS_ERROR_DATA, reinterpret_cast<TCallback>(OnError));
    gluTessCallback(Tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TCallback>(OnCombine));
    // The tessellator keeps the address of every coordinate it is given until the polygon ends.
    std::vector<std::array<GLdouble, 3>> Coords(static_cast<size_t>(Total));
    GLenum Error = 0;
    // The tessellator winds its triangles counter-clockwise about the given normal, so the second
    // pass with the negated normal yields the faces seen from the other side, with matching
    // lighting.
    for (const double Sign : {1.0, -1.0}) {
        const TPoint3D N = ScaleVector(Normal, Sign);
        glNormal3d(N.x, N.y, N.z);
        gluTessNormal(Tess, N.x, N.y, N.z);
        State.Error = 0;
        // Restarting at 0 lets the second pass reuse the coordinate slots. Coords is sized
        // beforehand and must not grow inside a polygon, as the tessellator holds addresses into
        // it.
        size_t k = 0;
        gluTessBeginPolygon(Tess, &State);
        for (int c = 0; c < Contours.Count(); ++c) {
            const TPoint3DList* Contour = Contours.Items(c);
            // Empty contours are expected here: FillSolid leaves one for each path it does not
            // take.
            if (!Contour || Contour->Count() == 0) continue;
            gluTessBeginContour(Tess);
            for (int i = 0; i < Contour->Count(); ++i) {
                const TPoint3D P = Contour->GetItem(i);
                auto& C = Coords[k++];
                C = {P.x, P.y, P.z};
                auto* v = static_cast<GLfloat*>(Pool.GetNewVector());
                v[0] = static_cast<GLfloat>(P.x);
                v[1] = static_cast<GLfloat>(P.y);
                v[2] = static_cast<GLfloat>(P.z);
                gluTessVertex(Tess, C.data(), v);
            }
            gluTessEndContour(Tess);
        }
        gluTessEndPolygon(Tess);
        // State.Error is cleared before each pass, so an error of the first pass has to be saved
        // here; if both passes fail, the second one is reported.
        if (State.Error != 0) Error = State.Error;
    }
    gluDeleteTess(Tess);
    if (Error == 0) return {};
    const auto* Text = reinterpret_cast<const char*>(gluErrorString(Error));
    return std::to_string(Error) + ": " + (Text ? Text : "");
}

// ---- THatch_ ---------------------------------------------------------------------------------

struct THatch_::TFamily {
    // Unit direction of the lines, from the pattern line angle.
    double Cos = 1.0, Sin = 0.0;
    TPoint3D Base;
    TPoint3D Offset;
    // Pattern length: the dashes' absolute lengths summed, 10 without dashes.
    double Length = 10.0;
    // Positive entries are drawn, negative ones are gaps and zero is a dot; the list repeats along
    // the line.
    std::vector<double> Dashes;
    // Where the dash phase of the current line starts.
    TPoint3D Reference;
};

// Only a SolidFill_ of exactly 1 selects the solid fill; other values give a pattern hatch. The
// list for the pattern pieces belongs to the hatch and shares the parent list's document, or has
// none without a parent.
THatch_::THatch_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex_, int32_t LayerID_,
                 int32_t LinetypeID_, TCAD_EntityList* ParentEntityList_, const std::string& NameStr_,
                 double Angle_, const TPoint3D& P1_, uint8_t SolidFill_, uint8_t EntityKind_,
                 const std::string& Entityhandle)
    : TPoint_(LW, LTS, Visi, Extr, 0.0, Angle_, P1_, ColIndex_, LayerID_, LinetypeID_, ParentEntityList_,
              EntityKind_, Entityhandle),
      FName(NameStr_),
      FSolidFill(SolidFill_ == 1),
      FHatchentities(std::make_unique<TCAD_EntityList>(
          ParentEntityList_ ? ParentEntityList_->Document() : nullptr, TEntityListType::eltHatchlist)) {}

THatch_::~THatch_() = default;

// ---- properties ------------------------------------------------------------------------------

void THatch_::SetPathListArray(TCAD_EntityListArray Value) {
    FPathlistarray = std::move(Value);
    NotifyChange(this);
}

// Appends an empty path and hands it out for filling. Nothing is rebuilt here: the path gets its
// points at the next NotifyChange. The reference stays valid when further paths are added, because
// the array holds pointers to the lists.
TCAD_EntityList& THatch_::AddPath(int32_t ListFlag) {
    auto List = std::make_unique<TCAD_EntityList>(Document(), TEntityListType::eltHatchlist);
    List->ListFlag = ListFlag;
    FPathlistarray.push_back(std::move(List));
    return *FPathlistarray.back();
}

// Generates a setter that returns early on an equal value, since NotifyChange rebuilds all points
// and pattern lines.
#define HATCH_SETTER(Name, Field, Type)   \
    void THatch_::Set##Name(Type Value) { \
        if (Field == Value) return;       \
        Field = Value;                    \
        NotifyChange(this);               \
    }
HATCH_SETTER(Name, FName, const std::string&)
HATCH_SETTER(Flag41, FFlag41, double)
HATCH_SETTER(Flag47, FFlag47, double)
HATCH_SETTER(Flag52, FFlag52, double)
HATCH_SETTER(SolidFill, FSolidFill, bool)
HATCH_SETTER(Flag71, FFlag71, bool)
HATCH_SETTER(Flag75, FFlag75, uint8_t)
HATCH_SETTER(Flag76, FFlag76, uint8_t)
HATCH_SETTER(Flag77, FFlag77, uint8_t)
HATCH_SETTER(Flag78, FFlag78, uint8_t)
#undef HATCH_SETTER

void THatch_::SetSeedPoints(const TPointList& Value) {
    FSeedPoints = Value;
    NotifyChange(this);
}

void THatch_::SetPatternLineData(const THatchPatternDataArray& Value) {
    FPatternLineData = Value;
    NotifyChange(this);
}

void THatch_::SetSourceBoundaries(std::unique_ptr<std::vector<std::string>> Value) {
    FSourceBoundaries = std::move(Value);
    NotifyChange(this);
}

// Central refresh after a change. The boundary points come first because the pattern lines are
// clipped against them; afterwards the hatch's thickness is handed down to the boundary entities,
// which draw the side walls.
void THatch_::NotifyChange(const void* Sender) {
    UpdateBoundaryPoints();
    if (!FPointListarray.empty()) UpdatePatternLines();
    const double T = Thickness();
    for (auto& Path : FPathlistarray)
        for (int i = 0; i < Path->Count(); ++i) {
            TCAD_Entity* E = Path->Items(i);
            E->SetThickness(T);
            // Added to the flags: an arc's counter-clockwise bit must survive.
            if (T != 0.0) E->SetQZFlag(E->QZFlag() | kWallsAsFaces);
        }
    TPoint_::NotifyChange(Sender);
}

// ---- boundary --------------------------------------------------------------------------------

void THatch_::UpdateBoundaryPoints() {
    // One list per path, even if it stays empty, so that index k means the same path in both
    // arrays.
    FPointListarray.assign(FPathlistarray.size(), TPointList{});
    for (size_t k = 0; k < FPathlistarray.size(); ++k) {
        TPointList& Out = FPointListarray[k];
        const TCAD_EntityList& Path = *FPathlistarray[k];
        for (int e = 0; e < Path.Count(); ++e) {
            TCAD_Entity* E = Path.Items(e);
            switch (E->EntityKind()) {
                case EntityKind::Line: {
                    const auto* L = dynamic_cast<const TLine_*>(E);
                    if (!L) break;
                    // Both ends are stored, so a corner shared by two consecutive lines appears
                    // twice.
                    Out.push_back(L->P1());
                    Out.push_back(L->P2());
                    break;
                }
                case EntityKind::Arc:
                case EntityKind::Ellipse: {
                    const auto* A = dynamic_cast<const TArc_*>(E);
                    if (!A) break;
                    // The point routines are given ascending angles. A clockwise piece has its
                    // angles mirrored and its points appended backwards: stored angles 0 to 90
                    // degrees become 270 to 360, and reversed they run from 360 down to 270,
                    // clockwise from the start point.
                    const bool Ccw = (A->QZFlag() & kCounterClockwise) != 0;
                    double Start = Ccw ? A->Angle() : TwoPi - A->EndAngle();
                    double End = Ccw ? A->EndAngle() : TwoPi - A->Angle();
                    TPointList Points;
                    if (E->EntityKind() == EntityKind::Arc) {
                        ArcPointsAt(A->P1(), 32, A->Radius(), Start, End, Points);
                    } else {
                        // Bounded so that a non-finite parameter cannot loop.
                        for (int n = 0; Start > End && n < 64; ++n) Start -= TwoPi;
                        // Equal parameters mean a closed ellipse, so 0 to 0 becomes a full turn
                        // instead of a single point.
                        if (Start == End) End += TwoPi;
                        const auto* El = dynamic_cast<const TEllipse_*>(E);
                        if (!El) break;
                        EllipseArcPointsAt(El->P1(), El->P2(), El->Radius(), Start, End, Points);
                    }
                    if (Ccw)
                        Out.insert(Out.end(), Points.begin(), Points.end());
                    else
                        Out.insert(Out.end(), Points.rbegin(), Points.rend());
                    break;
                }
                case EntityKind::LWPolyline: {
                    const auto* W = dynamic_cast<const TLWPolyline_*>(E);
                    if (!W) break;
                    const TPointList& V = W->VirtualPoints();
                    Out.insert(Out.end(), V.begin(), V.end());
                    break;
                }
                case EntityKind::Spline: {
                    auto* Sp = dynamic_cast<TSpline_*>(E);
                    if (!Sp) break;
                    const TPointList& S = Sp->SplinePoints();
                    Out.insert(Out.end(), S.begin(), S.end());
                    break;
                }
                // Other kinds add no points; they are still drawn and tested as boundary entities.
                default:
                    break;
            }
        }
    }
}

// Joins the paths into one closed outline in which inner paths are cut out, for use with
// PointInPolygon. FFlag75 selects the paths: 0 and 1 take all, 2 takes the first, and other values
// give an empty chain and so no pattern lines.
TPointList THatch_::BuildBoundaryChain() const {
    const size_t Paths = FPointListarray.size();
    size_t n = 0;
    if (FFlag75 == 0 || FFlag75 == 1)
        n = Paths;
    else if (FFlag75 == 2)
        n = std::min<size_t>(1, Paths);
    TPointList Chain;
    bool Forward = true;
    for (size_t i = 0; i < n; ++i) {
        const TPointList& P = FPointListarray[i];
        // Directions alternate so that a path nested in the one before runs against it. A path
        // that starts outside its predecessor is not a hole of it and keeps its own direction.
        const bool Own =
            Forward || (i > 0 && !P.empty() && !PointInPolygon(P.front(), FPointListarray[i - 1]));
        if (Own)
            Chain.insert(Chain.end(), P.begin(), P.end());
        else
            Chain.insert(Chain.end(), P.rbegin(), P.rend());
        Forward = !Forward;
    }
    // Back through the first points of the paths to where the chain began.
    for (size_t i = n >= 2 ? n - 1 : 0; i-- > 0;)
        if (!FPointListarray[i].empty()) Chain.push_back(FPointListarray[i].front());
    return Chain;
}

// ---- pattern lines ---------------------------------------------------------------------------

void THatch_::AddPatternLine(const TPoint3D& A, const TPoint3D& B) {
    // FPieceLayer and FPieceLType must have been read by UpdatePatternLines before a piece is
    // added.
    FHatchentities->AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, A, B, 0, FPieceLayer,
                                                       FPieceLType, FHatchentities.get()));
}

void THatch_::AddPatternPoint(const TPoint3D& P) {
    FHatchentities->AddEntity(std::make_unique<TPoint_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, P, 0, FPieceLayer,
                                                        FPieceLType, FHatchentities.get()));
}

// For each pattern family, finds which parallel lines can meet the boundary, intersects them with
// the paths and stores the parts inside as line and point entities.
void THatch_::UpdatePatternLines() {
    // Cleared before the early return, so a hatch whose chain has become empty keeps no old
    // pieces.
    FHatchentities->Clear();
    // The pieces carry colour 0 (the hatch's own when drawn) and the document's current layer
    // and line type; the document's current values themselves stay untouched.
    int16_t Col = 0;
    std::string Handle;
    FHatchentities->GetCurrentIndexValues(Col, FPieceLayer, FPieceLType, Handle);
    const TPointList Chain = BuildBoundaryChain();
    if (Chain.empty()) return;
    FHatchentities->BeginWrite();
    struct TEnd {
        TCAD_EntityList& L;
        // Closes the write bracket on every way out of the function.
        ~TEnd() { L.EndWrite(); }
    } End{*FHatchentities};
    for (const THatchpatterndata& D : FPatternLineData) {
        TFamily F;
        F.Cos = std::cos(D.PatternLineAngle);
        F.Sin = std::sin(D.PatternLineAngle);
        F.Base = {D.PatternLineBasePoint.x, D.PatternLineBasePoint.y, 0.0};
        F.Offset = {D.PatternLineOffset.x, D.PatternLineOffset.y, 0.0};
        // The stated count is limited to the entries present: a count of 5 with 3 lengths uses 3,
        // and a negative count uses none, which gives solid lines.
        const size_t Items = std::min(static_cast<size_t>(std::max<int16_t>(D.NumberOfDashLengthItems, 0)),
                                      D.DashLength.size());
        F.Dashes.assign(D.DashLength.begin(), D.DashLength.begin() + static_cast<std::ptrdiff_t>(Items));
        double L = 0.0;
        for (double v : F.Dashes) L += std::fabs(v);
        // Dashes that cannot advance along the line (all dots) draw the line solid.
        if (!F.Dashes.empty() && !(L > 1e-12 && std::isfinite(L))) F.Dashes.clear();
        F.Length = F.Dashes.empty() ? 10.0 : L;

        // Sin*x - Cos*y measures a point's distance across the line direction. d is the step from
        // one line to the next in that measure and c0 the position of the line through the base
        // point.
        const double d = F.Sin * F.Offset.x - F.Cos * F.Offset.y;
        const double c0 = F.Sin * F.Base.x - F.Cos * F.Base.y;
        // Lines that do not advance across themselves would all lie on one another.
        if (!(std::fabs(d) > 1e-12) || !std::isfinite(d) || !std::isfinite(c0)) continue;
        double tmin = 2147483647.0, tmax = -2147483647.0;
        for (const TPoint3D& p : Chain) {
            const double t = (F.Sin * p.x - F.Cos * p.y - c0) / d;
            tmin = std::min(tmin, t);
            tmax = std::max(tmax, t);
        }
        const double First = std::ceil(tmin), Last = std::floor(tmax);
        // Skips a family with too many lines. An infinite range fails the test as well, which
        // keeps it away from the casts to long below.
        if (!(Last - First < static_cast<double>(kMaxPatternLines))) continue;
        const TPoint3D Dir{F.Cos * F.Length, F.Sin * F.Length, 0.0};
        for (long i = static_cast<long>(First); i <= static_cast<long>(Last); ++i) {
            const TPoint3D Step = ScaleVector(F.Offset, static_cast<double>(i));
            const TPoint3D S = AddPoint3D(F.Base, Step);
            const TPoint3D E = AddPoint3D(S, Dir);
            // The dash phase starts on the line itself, at its base point.
            F.Reference = S;
            TPointList X, Cross;
            for (size_t j = 0; j < FPointListarray.size(); ++j) {
                const TPointList& Path = FPointListarray[j];
                // Crossings of nested paths are collected together. A path that starts outside the
                // previous one begins a new group, so the group so far is emitted first. The order
                // of the paths therefore matters.
                if (j > 0 && !(Path.empty() || PointInPolygon(Path.front(), FPointListarray[j - 1]))) {
                    EmitPatternSegments(X, FPointListarray[j - 1], F);
                    X.clear();
                }
                Intersections::Intersect_Line_Polygon(S, E, Path, false, Cross);
                X.insert(X.end(), Cross.begin(), Cross.end());
            }
            // The last group is tested against the whole chain, where the holes are cut out.
            EmitPatternSegments(X, Chain, F);
        }
    }
}

// Sorts the crossings of one line along its direction and keeps the pieces whose midpoint lies in
// Containment. X is reordered in place.
void THatch_::EmitPatternSegments(TPointList& X, const TPointList& Containment, const TFamily& F) {
    if (X.empty()) return;
    const double cx = F.Cos * F.Length, sy = F.Sin * F.Length;
    for (bool Swapped = true; Swapped;) {
        Swapped = false;
        for (size_t k = 0; k + 1 < X.size(); ++k) {
            const TPoint3D& A = X[k];
            const TPoint3D& B = X[k + 1];
            bool Swap = false;
            // Sorts by x unless the line is practically vertical; the cosine of 90 degrees is not
            // exactly 0 in floating point, hence the tolerance before y is used.
            if (cx > 1e-8)
                Swap = A.x > B.x;
            else if (cx < -1e-8)
                Swap = A.x < B.x;
            else if (sy > 0)
                Swap = A.y > B.y;
            else if (sy < 0)
                Swap = A.y < B.y;
            if (Swap) {
                std::swap(X[k], X[k + 1]);
                Swapped = true;
            }
        }
    }
    // A single crossing, such as a touched corner, is kept as a line of zero length.
    if (X.size() == 1) {
        AddPatternLine(X[0], X[0]);
        return;
    }
    for (size_t k = 0; k + 1 < X.size(); ++k) {
        // Neighbouring crossings are judged by their midpoint, not by counting in and out, so a
        // doubled crossing at a shared corner does not shift the rest. Crossings at x = 0, 3, 6
        // and 10 with a hole from 3 to 6 give midpoints 1.5, 4.5 and 8, and the middle piece is
        // dropped.
        if (!PointInPolygon(MidPoint3D(X[k], X[k + 1]), Containment)) continue;
        if (F.Dashes.empty())
            AddPatternLine(X[k], X[k + 1]);
        else
            EmitDashes(X[k], X[k + 1], F);
    }
}

void THatch_::EmitDashes(const TPoint3D& Q, const TPoint3D& Q2, const TFamily& F) {
    const TPoint3D u{F.Cos, F.Sin, 0.0};
    const TPoint3D& R = F.Reference;
    const double Lc = F.Length * F.Cos;
    // Number of whole pattern lengths from the reference to Q. Rounding down, also for negative
    // values, puts P at or before Q. Nearly vertical lines use y, since the x share would be a
    // division by almost 0.
    const double m =
        std::fabs(Lc) <= 1e-12 ? std::floor((Q.y - R.y) / (F.Length * F.Sin)) : std::floor((Q.x - R.x) / Lc);
    TPoint3D P = AddPoint3D(R, ScaleVector(u, m * F.Length));
    // From here on, a, b and s are distances from P: to the start of the piece, to its end, and to
    // the end of the element walked so far.
    const double a = Distance3D(P, Q), b = Distance3D(P, Q2);
    double s = 0.0;
    size_t k = 0;
    int Count = 0;
    while (s < b && Count < kMaxDashElements) {
        ++Count;
        const double Dash = F.Dashes[k];
        const double Len = std::fabs(Dash);
        TPoint3D P1 = P;
        const TPoint3D P2 = AddPoint3D(P1, ScaleVector(u, Len));
        // The element that contains Q is shortened to begin there.
        if (s < a && a < s + Len) P1 = Q;
        s += Len;
        if (s > a) {
            // The element reaches past the end: a dash is cut off at Q2, while a gap draws
            // nothing.
            if (s > b) {
                if (Dash > 0) AddPatternLine(P1, Q2);
            } else if (Dash == 0) {
                AddPatternPoint(P2);
            } else if (Dash > 0) {
                AddPatternLine(P1, P2);
            }
        }
        P = P2;
        k = (k + 1) % F.Dashes.size();
    }
    // A pattern too fine for the piece: what the cap left over is drawn solid.
    if (s < b) AddPatternLine(s > a ? P : Q, Q2);
}

// ---- drawing ---------------------------------------------------------------------------------

void THatch_::FillSolid() {
    TKonturlistcollection Contours;
    for (size_t k = 0; k < FPathlistarray.size(); ++k) {
        TPoint3DList* Contour = Contours.NewItem();
        const int32_t Flags = FPathlistarray[k]->ListFlag;
        bool Take = false;
        if (FFlag75 == 0)
            Take = true;
        else if (FFlag75 == 1)
            Take = (Flags & 1) != 0 || (Flags & 16) != 0;
        else if (FFlag75 == 2)
            Take = (Flags & 1) != 0;
        if (!Take || k >= FPointListarray.size()) continue;
        Contour->AddList(FPointListarray[k]);
    }
    if (FFlag75 > 2) return;
    const bool Textured = !PrivateBrush().empty();
    const TPoint3D N = Extrusion();
    FTessellationError = TessellateContours(Contours, N, Textured);
    if (Thickness() != 0.0) {
        glPushMatrix();
        glTranslated(0.0, 0.0, Thickness());
        const std::string Top = TessellateContours(Contours, N, Textured);
        glPopMatrix();
        // The error of the lower fill is replaced only when the upper one fails too.
        if (!Top.empty()) FTessellationError = Top;
    }
}

void THatch_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    glPushMatrix();
    struct TPop {
        // Restores the matrix on the early return of the solid fill as well as at the end.
        ~TPop() { glPopMatrix(); }
    } Pop;
    if (const Matrix* M = OCS_WCS()) {
        const TMatrix4f F = CADUtilitiesGL::MatrixToGLMatrix(*M);
        glMultMatrixf(&F.val[0][0]);
    }
    // The boundary is drawn for solid and pattern hatches alike and also supplies the walls of a
    // thick one.
    for (auto& Path : FPathlistarray)
        for (int i = 0; i < Path->Count(); ++i) Path->Items(i)->BuildList(rci, ParentDrawStates);
    if (FSolidFill) {
        FillSolid();
        return;
    }
    for (int i = 0; i < FHatchentities->Count(); ++i) {
        TCAD_Entity* E = FHatchentities->Items(i);
        // The kind test is what makes the static casts valid; the pieces are drawn directly,
        // without their own BuildList.
        if (E->EntityKind() == EntityKind::Point) {
            const TPoint3D& P = static_cast<TPoint_*>(E)->P1();
            glPointSize(1.0f);
            glBegin(GL_POINTS);
            glVertex3d(P.x, P.y, 0.0);
            glEnd();
        } else if (E->EntityKind() == EntityKind::Line) {
            const auto* L = static_cast<TLine_*>(E);
            glBegin(GL_LINE_STRIP);
            glVertex3d(L->P1().x, L->P1().y, L->P1().z);
            glVertex3d(L->P2().x, L->P2().y, L->P2().z);
            glEnd();
        }
    }
}

// ---- extents and picking ---------------------------------------------------------------------

void THatch_::CalcExtents() {
    // Starts with the limits swapped, so that the first extents found replace both.
    TPoint3D Max = MinPoint3DValue, Min = MaxPoint3DValue;
    bool Any = false;
    // The call stands before Any on purpose: the other way round, short-circuiting would skip
    // every path after the first one with extents.
    for (auto& Path : FPathlistarray) Any = Path->max_min_extents(Max, Min) || Any;
    if (Any) SetExtents(Max, Min);
}

// Tests the boundary entities only, so a rectangle lying wholly within the filled area does not
// count as touching.
bool THatch_::IsTouchRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    for (auto& Path : FPathlistarray)
        for (int i = 0; i < Path->Count(); ++i)
            if (Path->Items(i)->IsTouchRect3D(FCI, RectP1, RectP2)) return true;
    return false;
}

// One boundary entity outside is enough to refuse; a hatch without boundary entities answers true.
bool THatch_::IsInsideRect3D(const TFangContextInfo& FCI, const TWinPoint& RectP1, const TWinPoint& RectP2) {
    for (auto& Path : FPathlistarray)
        for (int i = 0; i < Path->Count(); ++i)
            if (!Path->Items(i)->IsInsideRect3D(FCI, RectP1, RectP2)) return false;
    return true;
}

// Projects each path to window coordinates and tests the point there. One path containing it is
// enough, so a point in a hole counts as inside too.
bool THatch_::Is_Point_Inside_Object3D(const TWinPoint& p, const TFangContextInfo& FCI) {
    if (!FCI.map_fn) return false;
    const Matrix* Own = OCS_WCS();
    const Matrix W = Own ? *Own : IdentityMatrix;
    // Combines the hatch's own object coordinates with those of the surrounding context, if it has
    // any.
    const Matrix M = FCI.OCS ? MatrixMultiply(W, *FCI.OCS) : W;
    const TPoint3D Probe{static_cast<double>(p.X), static_cast<double>(p.Y), 0.0};
    for (const TPointList& Points : FPointListarray) {
        if (Points.size() < 3) continue;
        TPointList Window;
        Window.reserve(Points.size());
        for (const TPoint3D& P : Points) {
            const TWinPoint w = FCI.map_fn(P, &M);
            Window.push_back({static_cast<double>(w.X), static_cast<double>(w.Y), 0.0});
        }
        if (PointInPolygon(Probe, Window)) return true;
    }
    return false;
}

void THatch_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    // Half the catch width on each side of the point: a width of 10 tests from P_ - 5 to P_ + 5.
    // The hatch reports itself as hit and offers no vertex.
    const int h = FCI.Fangrectwidth / 2;
    if (IsTouchRect3D(FCI, {P_.X - h, P_.Y - h}, {P_.X + h, P_.Y + h})) Fangresult.EList.push_back(this);
}

void THatch_::Move_(const TPoint3D& d) {
    for (auto& Path : FPathlistarray) Path->Move_AllEntities(d);
    // The pattern's base points move along, so the lines keep their place relative to the
    // boundary. They are plane points, so the z part of the move does not reach them.
    for (THatchpatterndata& D : FPatternLineData) {
        D.PatternLineBasePoint.x += d.x;
        D.PatternLineBasePoint.y += d.y;
    }
    NotifyChange(this);
}

// Copies the paths entity by entity into lists of this hatch's own document, so the two hatches
// share no boundary. The pattern pieces are not copied; the closing NotifyChange builds them anew.
void THatch_::Assign(const TGLZorvSceneObject& Source) {
    TPoint_::Assign(Source);
    const auto* S = dynamic_cast<const THatch_*>(&Source);
    if (!S) return;
    FPathlistarray.clear();
    for (const auto& Path : S->FPathlistarray) {
        auto Copy = std::make_unique<TCAD_EntityList>(Document(), Path->ListType);
        Copy->assign(Path.get());
        FPathlistarray.push_back(std::move(Copy));
    }
    FName = S->FName;
    FPointListarray = S->FPointListarray;
    FFlag41 = S->FFlag41;
    FFlag47 = S->FFlag47;
    FFlag52 = S->FFlag52;
    FSolidFill = S->FSolidFill;
    FFlag71 = S->FFlag71;
    FFlag75 = S->FFlag75;
    FFlag76 = S->FFlag76;
    FFlag77 = S->FFlag77;
    FFlag78 = S->FFlag78;
    FSeedPoints = S->FSeedPoints;
    FPatternLineData = S->FPatternLineData;
    // A source without handles gives an empty list here, not a null pointer.
    FSourceBoundaries = S->FSourceBoundaries
                            ? std::make_unique<std::vector<std::string>>(*S->FSourceBoundaries)
                            : std::make_unique<std::vector<std::string>>();
    NotifyChange(this);
}

namespace {
// Makes the blank hatch for the registered kind: no name, no paths and pattern mode, as SolidFill_
// is 0. It is created with the given list as parent.
std::unique_ptr<TCAD_Entity> NewHatch(TCAD_EntityList& List) {
    return std::make_unique<THatch_>(1, 1.0, true, ZAxis3D, 0, 0, 0, &List, "", 0.0, NullPoint3D, 0);
}
}  // namespace

CAD_REGISTER_ENTITY_KIND(Hatch, EntityKind::Hatch, NewHatch)
