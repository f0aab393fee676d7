#pragma once
// Where polylines, lightweight polylines and 3D faces meet lines, circles, arcs, ellipses and
// each other, and the clipping of a hatch pattern line against a boundary polygon. GL-free and
// stateless: the entity kinds hand over their geometry, prepared by the routines below, and
// receive world points appended to their list (never cleared, except by the polygon clip). Every
// routine answers True when the list holds at least one point afterwards.
//
// A polyline is broken into its segments (vertex i to i+1, and last to first when closed); a
// segment whose start vertex has a bulge is an arc. A face has the edges P1P2, P2P3, P3P4, P4P1.
// Each pair of pieces goes to the shared routines of the straight and round pieces
// (Intersections.h), whose tolerances are absolute (drawing units): 1e-10 for identical points,
// 1e-5 for parallel and coplanar tests. Circles, arcs and ellipses are the geometry of that header.

#include <cstdint>

#include "Intersections.h"
#include "PointTypes.h"

class TVertexList;

namespace Intersections {

struct TLineGeom {
    TPoint3D P1;
    TPoint3D P2;
};

// A polyline ready for the routines: its vertex points in world coordinates, the bulges, and per
// bulge segment the arc's centre (in the object coordinates of Normal) and radius.
struct TPolyGeom {
    TPointList Points;
    TBulgelist Bulges;
    TPointList Centres;
    std::vector<double> Radii;
    bool Closed = false;
    TPoint3D Normal = ZAxis3D;
    int SegmentCount() const;
};
// World corners of a face (P4 = P3 for a triangle).
struct TFaceGeom {
    TFourPoints P;
};

// BlockMatrix: the matrix of the block list holding the entity, nullptr elsewhere.
TLineGeom PrepareLine(const TPoint3D& P1, const TPoint3D& P2, const Matrix* BlockMatrix);
TCircleGeom PrepareCircle(const TPoint3D& Centre, const TPoint3D& Normal, double Radius,
                          const Matrix* BlockMatrix);
// The bulge arc of segment Seg (a segment whose start vertex has a bulge): its circle, running
// counter-clockwise between the prepared vertex points (from the start vertex for a positive
// bulge, from the end vertex for a negative one).
TArcGeom BulgeArc(const TPolyGeom& Poly, int Seg);
// Flag70 bit 1 closes. Vertex points are in the object coordinates of Extrusion.
TPolyGeom PreparePolyline(const TVertexList& Vertices, int32_t Flag70, const TPoint3D& Extrusion,
                          const Matrix* BlockMatrix);
// The same with every vertex at the elevation; bulges within 1e-12 of 0 count as straight.
TPolyGeom PrepareLWPolyline(const TVertexList& Vertices, int32_t Flag70, double Elevation,
                            const TPoint3D& Extrusion, const Matrix* BlockMatrix);
// WithOCS: corners stored in the object coordinates of Extrusion are brought to world first.
TFaceGeom PrepareFace(const TFourPoints& Corners, const TPoint3D& Extrusion, const Matrix* BlockMatrix,
                      bool WithOCS = true);

// Bounded restricts the line to its segment.
bool Intersect_Line_Polyline(const TLineGeom& Line, const TPolyGeom& Polyline, TPointList& List,
                             bool Bounded);
bool Intersect_Line_LWPolyline(const TLineGeom& Line, const TPolyGeom& LWPolyline, TPointList& List,
                               bool Bounded);
// An arc handed over as a circle counts as its full circle.
bool Intersect_Circle_Polyline(const TCircleGeom& Circle, const TPolyGeom& Polyline, TPointList& List);
bool Intersect_Circle_LWPolyline(const TCircleGeom& Circle, const TPolyGeom& LWPolyline, TPointList& List);
bool Intersect_Arc_Polyline(const TArcGeom& Arc, const TPolyGeom& Polyline, TPointList& List);
// Bulges are not followed: each segment counts as its chord.
bool Intersect_Ellipse_Polyline(const TEllipseGeom& Ellipse, const TPolyGeom& Polyline, TPointList& List);
bool Intersect_Polyline_Polyline(const TPolyGeom& A, const TPolyGeom& B, TPointList& List);
bool Intersect_LWPolyline_LWPolyline(const TPolyGeom& A, const TPolyGeom& B, TPointList& List);
bool Intersect_Line_3DFace(const TLineGeom& Line, const TFaceGeom& Face, TPointList& List, bool Bounded);
bool Intersect_Circle_3DFace(const TCircleGeom& Circle, const TFaceGeom& Face, TPointList& List);
bool Intersect_Arc_3DFace(const TArcGeom& Arc, const TFaceGeom& Face, TPointList& List);
bool Intersect_Ellipse_3DFace(const TEllipseGeom& Ellipse, const TFaceGeom& Face, TPointList& List);
bool Intersect_3DFace_3DFace(const TFaceGeom& A, const TFaceGeom& B, TPointList& List);
bool Intersect_Polyline_3DFace(const TFaceGeom& Face, const TPolyGeom& Polyline, TPointList& List);
bool Intersect_LWPolyline_3DFace(const TFaceGeom& Face, const TPolyGeom& LWPolyline, TPointList& List);
// The line through P1 and P2 against the closed polygon; the list is emptied first and holds
// each point once (a line through a corner meets two edges there).
bool Intersect_Line_Polygon(const TPoint3D& P1, const TPoint3D& P2, const TPointList& Points, bool Bounded,
                            TPointList& List);

}  // namespace Intersections
