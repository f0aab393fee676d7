/*
 * Builds the points of broken concrete edges and converts single points to an object coordinate
 * system. Each call only appends to the caller's list, so a closed outline needs one call per
 * side, in order. The jagged offsets come from the random source passed in.
 */
#include "Grafiken.h"

#include <algorithm>
#include <cmath>

#include "CADUtilities.h"
#include "GLConversions.h"

using CADUtilities::Distance3D;
using CADUtilities::RoughLineNormal;
using CADUtilities::ScaleVector;
using CADUtilities::SubPoint3D;

TDefaultRandomTenths::TDefaultRandomTenths() : FGenerator(std::random_device{}()) {}

int TDefaultRandomTenths::Next() { return std::uniform_int_distribution<int>(0, 9)(FGenerator); }

TRandomTenths& DefaultRandomTenths() {
    // Built on the first call and then shared, so later edges continue the same random sequence.
    static TDefaultRandomTenths source;
    return source;
}

void AddRoughLinePoints(const TPoint3D& P1, const TPoint3D& P2, bool IsStraight, double Amplitude,
                        TPoint3DList& List, int Segments, TRandomTenths& Random) {
    if (IsStraight) {
        List.Add(P1);
        return;
    }
    const double len = Distance3D(P1, P2);
    if (Segments <= 0) {
        // 1000 mm gives ceil(12.5) = 13 segments, 100 mm is raised to 3; a non-finite length takes
        // the cap, keeping the cast to int defined.
        const double perLength = std::isfinite(len) ? std::ceil(len / 80.0) : kMaxRoughSegments;
        Segments = static_cast<int>(std::max(3.0, std::min<double>(perLength, kMaxRoughSegments)));
    }
    Segments = std::min(Segments, kMaxRoughSegments);
    const TPoint3D u =
        len > 0.0 && std::isfinite(len) ? ScaleVector(SubPoint3D(P2, P1), 1.0 / len) : NullPoint3D;
    // The same sideways direction as every other break line of the drawing.
    const TPoint3D w = RoughLineNormal(u);
    List.Add(P1);
    for (int k = 1; k < Segments; ++k) {
        // The clamp keeps offsets within 0.9 of Amplitude whatever source is handed in.
        const int rx = std::clamp(Random.Next(), 0, 9);
        const int ry = std::clamp(Random.Next(), 0, 9);
        const double along = len / Segments * k;
        List.Add({P1.x + along * u.x + Amplitude * rx * 0.1 * w.x,
                  P1.y + along * u.y + Amplitude * ry * 0.1 * w.y, P1.z});
    }
}

void PointToOcs(const TPoint3D& Extrusion, TPoint3D& P) { P = CADUtilitiesGL::WcsPointToOcs(Extrusion, P); }
