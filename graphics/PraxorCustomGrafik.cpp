#include "PraxorCustomGrafik.h"

#include <cmath>

#include "CADLWPolyline.h"
#include "CADMeshes.h"
#include "CADUtilities.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "PraxorDB.h"

using CADUtilities::AddPoint3D;
using CADUtilities::CrossProduct;
using CADUtilities::InvertMatrix;
using CADUtilities::OcsMatrix;
using CADUtilities::OcsToWcsPoint;
using CADUtilities::ScaleVector;
using CADUtilities::TransformPoint;
using CADUtilities::VertexListToPoints;

namespace {

// The outline's points with their bulges; false when it is too short or holds a value that is
// not a finite number (a damaged catalogue row draws nothing).
bool ReadContour(const TKonturlist* List, TVertexList& Vertices, double FactorX) {
    if (!List || List->Count() < 2) return false;
    for (int i = 0; i < List->Count(); ++i) {
        const TKonturpunkt* k = List->Items(i);
        if (!k) return false;
        const double x = k->x() * FactorX, y = k->y(), b = k->Bulge();
        if (!std::isfinite(x) || !std::isfinite(y) || !std::isfinite(b)) return false;
        Vertices.NewItem({x, y, 0.0}, b);
    }
    return true;
}

bool SameAxis(const TPoint3D& a, const TPoint3D& b) {
    return std::fabs(a.x - b.x) <= 1e-10 && std::fabs(a.y - b.y) <= 1e-10 && std::fabs(a.z - b.z) <= 1e-10;
}

// A quarter turn about z: (a, b, c) -> (b, -a, c).
TPoint3D TurnZ(const TPoint3D& p) { return {p.y, -p.x, p.z}; }

constexpr uint8_t kSegmentsPerCircle = 32;
constexpr int kRings = 32;

}  // namespace

TLWPolyline_* AddChannelProfile(TCustomGrafik& View, const TDBRail& Rail, const TPoint3D& P,
                                const TPoint3D& Extrusion, double Thickness, double Angle) {
    TVertexList contour;
    if (!ReadContour(Rail.RailKonturlist(), contour, 1.0)) return nullptr;
    const double c = std::cos(Angle), s = std::sin(Angle);
    TPoint3DList points;
    TBulgelist bulges;
    for (int i = 0; i < contour.Count(); ++i) {
        const TPoint3D v0 = contour.Items(i)->FP;
        const TPoint3D v{v0.x * c + v0.y * s, -v0.x * s + v0.y * c, 0.0};
        const TPoint3D world = AddPoint3D(OcsToWcsPoint(Extrusion, v), P);
        // Back into the plane's own coordinates: the z of the first point is the elevation.
        points.Add(CADUtilitiesGL::WcsPointToOcs(Extrusion, world));
        bulges.push_back(contour.Items(i)->FBulge);
    }
    return View.AddPolyline(5, Extrusion, points, bulges, Thickness, 1);
}

TCAD_Entity* AddChannelAnchor(TCustomGrafik& View, const TDBRail& Rail, const TPoint3D& P,
                              const TPoint3D& Extrusion, double Factor, double Extension) {
    TVertexList outline;
    if (!ReadContour(Rail.AnchorKonturlist(), outline, Factor)) return nullptr;
    TPointList profile;
    VertexListToPoints(outline, 0, kSegmentsPerCircle, profile);
    const int n = static_cast<int>(profile.size());
    // A mesh counts its columns in one byte.
    if (n < 2 || n > 255) return nullptr;

    const TAnkertyp type = Rail.Ankertyp();
    if (type == atR || type == atR1 || type == atR3) {
        // A surface of revolution: the outline's x is the radius, its y runs along the anchor.
        TVertexList mesh;
        const TPoint3D p = ScaleVector(P, 0.1);
        // The plane's matrix turned once for all the mesh's points, as each point would turn it.
        Matrix toOcs = OcsMatrix(Extrusion);
        InvertMatrix(toOcs);
        for (int k = 0; k < kRings; ++k) {
            const double t = k * M_PI / 16.0;
            for (int j = 0; j < n; ++j) {
                const double e = (j == 0 || j == 1)           ? Extension
                                 : (j == n - 2 || j == n - 1) ? -Extension
                                                              : 0.0;
                TPoint3D v{profile[static_cast<size_t>(j)].x * std::cos(t),
                           profile[static_cast<size_t>(j)].x * std::sin(t),
                           profile[static_cast<size_t>(j)].y + e};
                v = AddPoint3D(ScaleVector(TransformPoint(v, toOcs), 0.1), p);
                mesh.NewItem(v, 0.0);
            }
        }
        TPolygon_mesh_* m = View.AddPolygonMesh(5, mesh, 17, kRings, static_cast<uint8_t>(n));
        if (m) m->SetQZFlag(1);
        return m;
    }

    // A flat anchor: the outline stands upright across the channel and is extruded by the width.
    const bool vertical = SameAxis(Extrusion, ZAxis3D) || SameAxis(Extrusion, NegZAxis3D);
    const TPoint3D m = vertical ? YAxis3D : CrossProduct(ZAxis3D, Extrusion);
    TPoint3DList points;
    for (const TPoint3D& q : profile) {
        TPoint3D v = TurnZ({q.x, 0.0, q.y});
        v = TurnZ(CADUtilitiesGL::WcsPointToOcs(Extrusion, v));
        v = AddPoint3D(v, P);
        points.Add(CADUtilitiesGL::WcsPointToOcs(m, v));
    }
    const double width = Rail.Ankerbreite() * Factor;
    if (!std::isfinite(width)) return nullptr;
    TLWPolyline_* plate = View.AddPolyline(5, m, points, TBulgelist{}, width, 1);
    if (plate) {
        plate->SetQZFlag(7);
        // Centred on the anchor's plane.
        plate->SetFlag38(-width / 2.0 * 0.1);
    }
    return plate;
}
