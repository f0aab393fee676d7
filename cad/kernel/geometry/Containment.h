#pragma once
// Box corners, window-rectangle and polygon containment, and the zoom factors that fit a box
// into a window.

#include <array>
#include <functional>
#include <span>

#include "CADLimits.h"
#include "CubePoints.h"
#include "PointTypes.h"

namespace CADUtilities {

using TBoxCorners = std::array<TPoint3D, 8>;
// The view's projection of a drawing point to a window pixel.
using coord_convert = std::function<TWinPoint(const TPoint3D&, const Matrix*)>;

// Box given by two corner points B0, B1: (B0.x, B0.y, B0.z), (B1.x, B0.y, B0.z), (B0.x, B1.y,
// B0.z), (B1.x, B1.y, B0.z), then the same four with B1.z.
TBoxCorners BoxCorners(const TPoint3D& B0, const TPoint3D& B1);
// The same order from (Xmin, Ymin, Zmin) to (Xmax, Ymax, Zmax).
TBoxCorners ViewDimensionsCorners(const TCAD_ViewDimensions& Dims);
// (B.x, B.y, B.z), (A.x, B.y, B.z), (B.x, A.y, B.z), (A.x, A.y, B.z), then the same with A.z.
TBoxCorners MinMaxCorners(const TPoint3D& A, const TPoint3D& B);
TBoxCorners TransformedBoxCorners(const TPoint3D& A, const TPoint3D& B, const Matrix& M);

// Corners in any order, edges included.
bool PointInWinRect(const TWinPoint& P, const TWinPoint& A, const TWinPoint& B);
// Both ends inside the rectangle as passed (not normalised): left and top edges inside, right
// and bottom edges outside.
bool SegmentInsideWinRect(const TWinPoint& P1, const TWinPoint& P2, const TWinPoint& TopLeft,
                          const TWinPoint& BottomRight);
bool SegmentTouchesWinRect(const TWinPoint& P1, const TWinPoint& P2, const TWinPoint& A, const TWinPoint& B);
// Every point inside the rectangle (corners in any order, edges included); false for none.
bool WinPointsInRect(std::span<const TWinPoint> Points, const TWinPoint& A, const TWinPoint& B);
// Some edge of the outline closed from its last point to its first touches the rectangle.
bool ClosedWinOutlineTouchesRect(std::span<const TWinPoint> Points, const TWinPoint& A, const TWinPoint& B);
bool Point2DInRect(const TPoint2D& P, const TPoint2D& RMin, const TPoint2D& RMax);
// Even-odd test in XY against the polygon closed from its last point to its first. Half-open
// in y: horizontal edges never count, and a vertex at P's height counts only for the edge that
// leaves it towards larger y.
bool PointInPolygon(const TPoint3D& P, const TPointList& Polygon);

// The scale at which the X and Y extent fills a window of Width x Height pixels (100 units).
double FitScale(const TCAD_ViewDimensions& Dims, int Width, int Height);
double FitScale(const TCubePoints& Cube, int Width, int Height);
// The factor by which the projected box must be enlarged to fill the window, with a 5 % margin.
double FitScreenScale(const TCAD_ViewDimensions& Dims, int Width, int Height, const Matrix* M,
                      const coord_convert& Project);
double FitScreenScale(const TCubePoints& Cube, int Width, int Height, const Matrix* M,
                      const coord_convert& Project);

// The code of the running Windows version; this program never runs on Windows, so always -1
// ("version query fails"), which every reader treats as unknown.
int GetWindowsVersionCode();

}  // namespace CADUtilities
