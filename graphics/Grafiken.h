#pragma once
// Free drawing routines shared by the design views and the attachment-part builders: the points
// of a broken concrete edge and the turn of a world point into an object coordinate system.
//
// Concrete edges that no geometry bounds are drawn as jagged break lines with random offsets, so
// that no two rebuilds look exactly alike. Nothing depends on the exact points; the random source
// is handed in, so that a test can fix it.

#include <cstdint>
#include <random>

#include "PointTypes.h"

class TPoint3DList;

// A source of random tenths: each call answers one of 0, 1, ..., 9.
class TRandomTenths {
  public:
    virtual ~TRandomTenths() = default;
    virtual int Next() = 0;
};

// The program's source: a generator seeded once per run.
class TDefaultRandomTenths : public TRandomTenths {
  public:
    TDefaultRandomTenths();
    int Next() override;

  private:
    std::minstd_rand FGenerator;
};
TRandomTenths& DefaultRandomTenths();

// Most segments of one break line (a damaged model must not fill the memory).
inline constexpr int kMaxRoughSegments = 10000;

// Appends the points of one side of a break edge from P1 towards P2 to List, without P2 (so that
// consecutive calls along a closed outline do not repeat corners). IsStraight appends P1 only.
// Segments 0 means one segment per 80 mm, at least 3. The inner points are moved sideways by a
// random tenth (0.0 ... 0.9) of Amplitude, drawn separately for x and y, and keep P1's z.
void AddRoughLinePoints(const TPoint3D& P1, const TPoint3D& P2, bool IsStraight, double Amplitude,
                        TPoint3DList& List, int Segments, TRandomTenths& Random = DefaultRandomTenths());

// P replaced by its coordinates in the object coordinate system of Extrusion.
void PointToOcs(const TPoint3D& Extrusion, TPoint3D& P);
