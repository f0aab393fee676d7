/*
 * Brings polylines and faces to world coordinates, breaks them into straight pieces and bulge
 * arcs, and hands each pair of pieces to the shared line, circle, arc and ellipse routines.
 * Preparation must come first: it fills parallel arrays of points, bulges, centres and radii, from
 * which BulgeArc rebuilds an arc each time a round segment is met. Found points gather in the
 * caller's list, which only the polygon clip empties and keeps free of repeats; elsewhere a point
 * at a vertex shared by two segments can be listed twice.
 */
#include "PolyIntersections.h"

#include <array>
#include <cmath>
#include <optional>

#include "MatrixMath.h"
#include "Tessellation.h"
#include "VectorMath.h"
#include "VertexList.h"

using CADUtilities::ArcFromBulge;
using CADUtilities::NormalizeVector;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::SamePoint3D;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::VectorLength;
using CADUtilities::WcsToOcsPoint;

// Only the breaking of polylines and faces into pieces lives here; every formula of the straight
// and round pieces is the shared one of Intersections.h.
namespace {

using Intersections::TArcGeom;
using Intersections::TCircleGeom;

// Passed to the segment routines it limits the parameter, not a length: on a segment 100 units
// long it allows 1e-8 units.
constexpr double kSame = 1e-10;
// Applies to lightweight polylines only; an ordinary polyline treats any bulge other than exactly
// 0 as an arc.
constexpr double kLWBulgeZero = 1e-12;

// For a normal along Z, object and world coordinates agree, so the conversions below return the
// point unchanged.
bool HasOCS(const TPoint3D& N) { return !SamePoint3D(N, ZAxis3D, kSame); }

// Undoes ToWorld only when given the same normal; Prepare therefore leaves with Extrusion and
// comes back with the mapped normal.
TPoint3D ToOCS(const TPoint3D& P, const TPoint3D& N) { return HasOCS(N) ? WcsToOcsPoint(N, P) : P; }
TPoint3D ToWorld(const TPoint3D& P, const TPoint3D& N) { return HasOCS(N) ? OcsToWcsPoint(N, P) : P; }

// A line against a polyline's bulge arc: a point counts up to 1e-10 off the arc's ends.
bool LineBulgeCore(const TPoint3D& P, const TPoint3D& D, bool Bounded, const TArcGeom& Arc, TPointList& List) {
    // The default side tolerance of 1e-5 would also accept points slightly past the arc's end,
    // where the neighbouring segment takes over.
    return Intersections::LineArcCore(P, D, Arc, Bounded, List, kSame);
}

// Ends are world points; Index leads back to the centre and radius that BulgeArc needs.
struct TSegment {
    TPoint3D A, B;
    bool Round = false;
    int Index = 0;
};
// Seg must stay below SegmentCount: on an open polyline the index n - 1 would wrap round and
// produce a closing segment that does not exist.
TSegment SegmentOf(const Intersections::TPolyGeom& Poly, int Seg) {
    const int n = static_cast<int>(Poly.Points.size());
    return {Poly.Points[Seg], Poly.Points[(Seg + 1) % n], Poly.Bulges[Seg] != 0.0, Seg};
}

// For a triangle the third edge, P3 to P4, has zero length. IntersectSegments refuses such an edge
// itself; the circle, arc and ellipse loops skip it beforehand.
std::array<std::pair<TPoint3D, TPoint3D>, 4> Edges(const Intersections::TFaceGeom& F) {
    return {{{F.P[0], F.P[1]}, {F.P[1], F.P[2]}, {F.P[2], F.P[3]}, {F.P[3], F.P[0]}}};
}

// A polyline segment against a straight piece: the point on the straight piece when both are
// straight, else the points on the bulge arc.
void SegmentWithStraight(const Intersections::TPolyGeom& Poly, const TSegment& S, const TPoint3D& L1,
                         const TPoint3D& L2, bool Bounded, TPointList& List) {
    if (S.Round) {
        LineBulgeCore(L1, SubPoint3D(L2, L1), Bounded, Intersections::BulgeArc(Poly, S.Index), List);
        return;
    }
    // The straight piece goes first because the answer is the closest point on the first line,
    // which matters when the two pass at different heights.
    TPoint3D X;
    if (Intersections::IntersectSegments(L1, L2, S.A, S.B, kSame, Bounded, X)) List.push_back(X);
}

TPoint3D MapPoint(const TPoint3D& P, const Matrix* M) { return M ? TransformPoint(P, *M) : P; }
// Subtracting the mapped origin removes the translation, and normalizing removes the scale. With a
// move by (10, 0, 0), the Z axis gives (10, 0, 1) - (10, 0, 0) = (0, 0, 1).
TPoint3D MapNormal(const TPoint3D& N, const Matrix* M) {
    return M ? NormalizeVector(SubPoint3D(TransformPoint(N, *M), TransformPoint(NullPoint3D, *M))) : N;
}

// Shared by both polyline kinds; a given Elevation marks the lightweight one. The first loop maps
// the vertices, the second computes arcs for the bulged segments.
Intersections::TPolyGeom Prepare(const TVertexList& V, int32_t Flag70, std::optional<double> Elevation,
                                 const TPoint3D& Extrusion, const Matrix* M) {
    Intersections::TPolyGeom G;
    G.Closed = (Flag70 & 1) != 0;
    G.Normal = MapNormal(Extrusion, M);
    for (int i = 0; i < V.Count(); ++i) {
        const TQZVertex& Q = *V.Items(i);
        TPoint3D Stored = Q.FP;
        // The elevation is a height along Extrusion, so it has to replace z before the point is
        // turned to world.
        if (Elevation) Stored.z = *Elevation;
        double Bulge = Q.FBulge;
        if (Elevation && std::fabs(Bulge) <= kLWBulgeZero) Bulge = 0.0;
        G.Points.push_back(MapPoint(ToWorld(Stored, Extrusion), M));
        G.Bulges.push_back(Bulge);
        // Placeholders keep all four arrays the same length, so a segment number indexes each of
        // them; straight segments keep radius 0.
        G.Centres.push_back(NullPoint3D);
        G.Radii.push_back(0.0);
    }
    const int n = static_cast<int>(G.Points.size());
    for (int i = 0; i < G.SegmentCount(); ++i) {
        if (G.Bulges[i] == 0.0) continue;
        // The arc is worked out from the stored vertices, since the bulge bends in the object
        // plane while G.Points already holds mapped world points.
        TPoint3D S1 = V.Items(i)->FP, S2 = V.Items((i + 1) % n)->FP;
        if (Elevation) S1.z = S2.z = *Elevation;
        TPoint3D Centre;
        double Radius = 0.0;
        ArcFromBulge(S1, S2, G.Bulges[i], Centre, Radius);
        if (M) {
            // Into the block's world first, then into the object coordinates of the mapped normal.
            Centre = ToOCS(MapPoint(ToWorld(Centre, Extrusion), M), G.Normal);
            // The mapped length of a unit X step is the block's scale, for example 3 for a scaling
            // by 3. This relies on the block scaling evenly.
            Radius *= VectorLength(SubPoint3D(MapPoint(XAxis3D, M), MapPoint(NullPoint3D, M)));
        }
        G.Centres[i] = Centre;
        G.Radii[i] = Radius;
    }
    return G;
}

}  // namespace

namespace Intersections {

// A closed polyline of two vertices has two segments, there and back, so two bulges can form a
// full circle. For an open one the last vertex's bulge is not used.
int TPolyGeom::SegmentCount() const {
    const int n = static_cast<int>(Points.size());
    if (n < 2) return 0;
    return Closed ? n : n - 1;
}

TLineGeom PrepareLine(const TPoint3D& P1, const TPoint3D& P2, const Matrix* BlockMatrix) {
    return {MapPoint(P1, BlockMatrix), MapPoint(P2, BlockMatrix)};
}

TCircleGeom PrepareCircle(const TPoint3D& Centre, const TPoint3D& Normal, double Radius,
                          const Matrix* BlockMatrix) {
    TCircleGeom C{Centre, Normal, Radius};
    if (BlockMatrix) PrepareCircle(C, *BlockMatrix);
    return C;
}

// Call it only for a bulged segment, as a straight one has no centre or radius stored. The angles
// are measured from the prepared vertices, so they already follow the block's mapping.
TArcGeom BulgeArc(const TPolyGeom& Poly, int Seg) {
    const int n = static_cast<int>(Poly.Points.size());
    const int j = (Seg + 1) % n;
    TArcGeom Arc;
    static_cast<TCircleGeom&>(Arc) = {Poly.Centres[Seg], Poly.Normal, Poly.Radii[Seg]};
    const auto AngleOf = [&](const TPoint3D& World) {
        const TPoint3D L = SubPoint3D(ToOCS(World, Poly.Normal), Arc.Centre);
        return std::atan2(L.y, L.x);
    };
    const double From = AngleOf(Poly.Points[Seg]), To = AngleOf(Poly.Points[j]);
    const bool Positive = Poly.Bulges[Seg] > 0.0;
    // An arc runs counter-clockwise, so a negative bulge swaps the ends. From (0, 1) to (1, 0)
    // about the origin the angles are 90 and 0 degrees; swapped, the arc runs from 0 to 90. As
    // atan2 jumps at 180 degrees, EndAngle may be the smaller one.
    Arc.StartAngle = Positive ? From : To;
    Arc.EndAngle = Positive ? To : From;
    return Arc;
}

TPolyGeom PreparePolyline(const TVertexList& Vertices, int32_t Flag70, const TPoint3D& Extrusion,
                          const Matrix* BlockMatrix) {
    return Prepare(Vertices, Flag70, std::nullopt, Extrusion, BlockMatrix);
}

TPolyGeom PrepareLWPolyline(const TVertexList& Vertices, int32_t Flag70, double Elevation,
                            const TPoint3D& Extrusion, const Matrix* BlockMatrix) {
    return Prepare(Vertices, Flag70, Elevation, Extrusion, BlockMatrix);
}

TFaceGeom PrepareFace(const TFourPoints& Corners, const TPoint3D& Extrusion, const Matrix* BlockMatrix,
                      bool WithOCS) {
    TFaceGeom F;
    for (size_t i = 0; i < 4; ++i)
        F.P[i] = MapPoint(WithOCS ? ToWorld(Corners[i], Extrusion) : Corners[i], BlockMatrix);
    return F;
}

// The answer looks at the whole list: a caller passing a list that already holds points gets true
// even if nothing was added.
bool Intersect_Line_Polyline(const TLineGeom& Line, const TPolyGeom& Polyline, TPointList& List,
                             bool Bounded) {
    for (int s = 0; s < Polyline.SegmentCount(); ++s)
        SegmentWithStraight(Polyline, SegmentOf(Polyline, s), Line.P1, Line.P2, Bounded, List);
    return !List.empty();
}

bool Intersect_Line_LWPolyline(const TLineGeom& Line, const TPolyGeom& LWPolyline, TPointList& List,
                               bool Bounded) {
    return Intersect_Line_Polyline(Line, LWPolyline, List, Bounded);
}

// On straight segments the polyline supplies the line, always bounded, and the circle is the
// target.
bool Intersect_Circle_Polyline(const TCircleGeom& Circle, const TPolyGeom& Polyline, TPointList& List) {
    for (int s = 0; s < Polyline.SegmentCount(); ++s) {
        const TSegment S = SegmentOf(Polyline, s);
        if (S.Round)
            Intersect_Circle_Arc(Circle, BulgeArc(Polyline, s), List);
        else
            LineCircleCore(S.A, SubPoint3D(S.B, S.A), Circle, true, List);
    }
    return !List.empty();
}

bool Intersect_Circle_LWPolyline(const TCircleGeom& Circle, const TPolyGeom& LWPolyline, TPointList& List) {
    return Intersect_Circle_Polyline(Circle, LWPolyline, List);
}

// Straight segments use LineArcCore's default side tolerance of 1e-5, because the arc is a
// separate entity and not a polyline bulge.
bool Intersect_Arc_Polyline(const TArcGeom& Arc, const TPolyGeom& Polyline, TPointList& List) {
    for (int s = 0; s < Polyline.SegmentCount(); ++s) {
        const TSegment S = SegmentOf(Polyline, s);
        if (S.Round)
            Intersect_Arc_Arc(Arc, BulgeArc(Polyline, s), List);
        else
            LineArcCore(S.A, SubPoint3D(S.B, S.A), Arc, true, List);
    }
    return !List.empty();
}

bool Intersect_Ellipse_Polyline(const TEllipseGeom& Ellipse, const TPolyGeom& Polyline, TPointList& List) {
    for (int s = 0; s < Polyline.SegmentCount(); ++s) {
        const TSegment S = SegmentOf(Polyline, s);
        Intersect_Line_Ellipse(S.A, S.B, Ellipse, List, true);
    }
    return !List.empty();
}

// Tries every segment of A against every segment of B. In mixed pairs the straight segment is
// always passed as the line, whichever polyline it comes from.
bool Intersect_Polyline_Polyline(const TPolyGeom& A, const TPolyGeom& B, TPointList& List) {
    for (int i = 0; i < A.SegmentCount(); ++i) {
        const TSegment SA = SegmentOf(A, i);
        for (int j = 0; j < B.SegmentCount(); ++j) {
            const TSegment SB = SegmentOf(B, j);
            if (!SA.Round && !SB.Round) {
                TPoint3D X;
                if (IntersectSegments(SA.A, SA.B, SB.A, SB.B, kSame, true, X)) List.push_back(X);
            } else if (!SA.Round) {
                LineBulgeCore(SA.A, SubPoint3D(SA.B, SA.A), true, BulgeArc(B, j), List);
            } else if (!SB.Round) {
                LineBulgeCore(SB.A, SubPoint3D(SB.B, SB.A), true, BulgeArc(A, i), List);
            } else {
                Intersect_Arc_Arc(BulgeArc(A, i), BulgeArc(B, j), List);
            }
        }
    }
    return !List.empty();
}

bool Intersect_LWPolyline_LWPolyline(const TPolyGeom& A, const TPolyGeom& B, TPointList& List) {
    return Intersect_Polyline_Polyline(A, B, List);
}

bool Intersect_Line_3DFace(const TLineGeom& Line, const TFaceGeom& Face, TPointList& List, bool Bounded) {
    for (const auto& [E1, E2] : Edges(Face)) {
        TPoint3D X;
        if (IntersectSegments(Line.P1, Line.P2, E1, E2, kSame, Bounded, X)) List.push_back(X);
    }
    return !List.empty();
}

// A zero-length edge would give LineCircleCore no direction, hence the test that skips it.
bool Intersect_Circle_3DFace(const TCircleGeom& Circle, const TFaceGeom& Face, TPointList& List) {
    for (const auto& [E1, E2] : Edges(Face))
        if (!SamePoint3D(E1, E2, kSame)) LineCircleCore(E1, SubPoint3D(E2, E1), Circle, true, List);
    return !List.empty();
}

bool Intersect_Arc_3DFace(const TArcGeom& Arc, const TFaceGeom& Face, TPointList& List) {
    for (const auto& [E1, E2] : Edges(Face))
        if (!SamePoint3D(E1, E2, kSame)) LineArcCore(E1, SubPoint3D(E2, E1), Arc, true, List);
    return !List.empty();
}

bool Intersect_Ellipse_3DFace(const TEllipseGeom& Ellipse, const TFaceGeom& Face, TPointList& List) {
    for (const auto& [E1, E2] : Edges(Face))
        if (!SamePoint3D(E1, E2, kSame)) Intersect_Line_Ellipse(E1, E2, Ellipse, List, true);
    return !List.empty();
}

// Compares the 16 pairs of edges; the surface between the edges takes no part.
bool Intersect_3DFace_3DFace(const TFaceGeom& A, const TFaceGeom& B, TPointList& List) {
    for (const auto& [A1, A2] : Edges(A))
        for (const auto& [B1, B2] : Edges(B)) {
            TPoint3D X;
            if (IntersectSegments(A1, A2, B1, B2, kSame, true, X)) List.push_back(X);
        }
    return !List.empty();
}

// Here the face's edges act as the bounded lines, so for straight segments the point returned lies
// on the face's edge.
bool Intersect_Polyline_3DFace(const TFaceGeom& Face, const TPolyGeom& Polyline, TPointList& List) {
    for (int s = 0; s < Polyline.SegmentCount(); ++s) {
        const TSegment S = SegmentOf(Polyline, s);
        for (const auto& [E1, E2] : Edges(Face)) SegmentWithStraight(Polyline, S, E1, E2, true, List);
    }
    return !List.empty();
}

bool Intersect_LWPolyline_3DFace(const TFaceGeom& Face, const TPolyGeom& LWPolyline, TPointList& List) {
    return Intersect_Polyline_3DFace(Face, LWPolyline, List);
}

// Points come in edge order, not sorted along the line. For the square (0,0), (4,0), (4,4), (0,4)
// and its diagonal from (0,0), the first two edges give (0,0) and (4,4); the other two find the
// same corners again and add nothing.
bool Intersect_Line_Polygon(const TPoint3D& P1, const TPoint3D& P2, const TPointList& Points, bool Bounded,
                            TPointList& List) {
    // Points must not be the same list as List, or the polygon would be emptied here.
    List.clear();
    const size_t n = Points.size();
    for (size_t k = 0; k < n; ++k) {
        const TPoint3D& E1 = Points[k];
        const TPoint3D& E2 = Points[(k + 1) % n];
        TPoint3D X;
        double S = 0.0, T = 0.0;
        if (!IntersectSegmentsEx(P1, P2, E1, E2, kSame, Bounded, X, S, T)) continue;
        // With Bounded false the call above limits neither line, so the edge's own parameter T is
        // checked here. The small slack keeps a corner from slipping between two edges.
        if (T < -1e-8 || T > 1.00000001) continue;
        bool Known = false;
        for (const TPoint3D& Y : List) Known = Known || SamePoint3D(X, Y, kSame);
        if (!Known) List.push_back(X);
    }
    return !List.empty();
}

}  // namespace Intersections
