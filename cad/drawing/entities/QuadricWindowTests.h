#pragma once
// Window tests of surfaces drawn as GLU quadrics (cone and cylinder walls, partial disks, torus
// sectors): the surface's edges are rebuilt with the tessellation it is drawn with, projected
// with the caller's projection and tested against the window rectangle. An edge is inside when
// both projected ends lie in the rectangle; it touches when the projected segment meets it.

#include "Containment.h"
#include "PointTypes.h"

namespace CADEntities {

// The wall of a cone frustum along local z from the base radius Rb at z = 0 to the top radius
// Rt at z = H, in Slices x Stacks.
bool ConeWallInsideWinRect(int Slices, int Stacks, const TWinPoint& RectP1, const TWinPoint& RectP2,
                           const Matrix* M, const CADUtilities::coord_convert& map_fn, double H, double Rt,
                           double Rb);
bool ConeWallTouchesWinRect(int Slices, int Stacks, const TWinPoint& RectP1, const TWinPoint& RectP2,
                            const Matrix* M, const CADUtilities::coord_convert& map_fn, double H, double Rt,
                            double Rb);
// A partial disk in the local xy plane; angles in degrees, measured as GLU measures them (from
// +y towards +x). A sweep outside -360..360 is a full disk; a negative one runs the other way.
bool PartialDiskInsideWinRect(int Slices, int Loops, const TWinPoint& RectP1, const TWinPoint& RectP2,
                              const Matrix* M, const CADUtilities::coord_convert& map_fn, double Sweep,
                              double Start, double Ro, double Ri);
bool PartialDiskTouchesWinRect(int Slices, int Loops, const TWinPoint& RectP1, const TWinPoint& RectP2,
                               const Matrix* M, const CADUtilities::coord_convert& map_fn, double Sweep,
                               double Start, double Ro, double Ri);
// A torus sector about local z from Start to End (degrees, counter-clockwise), tube radius r
// about the main radius R; only the lines along the tube are tested.
bool TorusSectorTouchesWinRect(int Segments, int Sides, const TWinPoint& RectP1, const TWinPoint& RectP2,
                               const Matrix* M, const CADUtilities::coord_convert& map_fn, double End,
                               double Start, double r, double R);

}  // namespace CADEntities
