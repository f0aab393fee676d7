#pragma once
// The value types of the CAD geometry: points, vectors, point arrays and 4x4 transformations.
// Plain records, copied by value. Shared by the CAD library, the design graphics and the
// bracket calculation, which is why this header pulls in nothing but the standard library.
//
// Matrix convention, relied on by every caller: points are row vectors on the left,
// p' = [x y z 1] * M, so the translation sits in row 3 (val[3][0..2]) and A*B applies A first.

#include <array>
#include <cstdint>
#include <vector>

struct TPoint3D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
};

struct TPoint2D {
    double x = 0.0;
    double y = 0.0;
};

// A NURBS control point with its weight.
struct TPoint4D {
    double x = 0.0;
    double y = 0.0;
    double z = 0.0;
    double w = 0.0;
};

// A window point in pixels, Y growing downwards.
struct TWinPoint {
    int32_t X = 0;
    int32_t Y = 0;
};

using PPoint3D = TPoint3D*;
using TPointList = std::vector<TPoint3D>;
using TPointList2D = std::vector<TPoint2D>;
using TPointList4D = std::vector<TPoint4D>;
using TPointxyList = std::vector<TWinPoint>;
// The bulge of each polyline vertex, parallel to its points.
using TBulgelist = std::vector<double>;
using TDoubleArray = std::vector<double>;
using TFourPoints = std::array<TPoint3D, 4>;

// The vertex numbers of one face of a polyface mesh.
struct TPolyFace {
    std::array<int32_t, 4> nf{};
};
using TFaceList = std::vector<TPolyFace>;

// A 4x4 transformation, val[row][column], stored row after row.
struct Matrix {
    double val[4][4] = {};
};
// Nil means "no transformation".
using pMatrix = Matrix*;

enum class TSelectDrawStyle : uint8_t { sdLayer, sdSelected, sdNotSelected, sdNone };
enum class TArtRotation : uint8_t { rotX, rotY, rotZ, rotO };

inline constexpr TPoint3D NullPoint3D{0.0, 0.0, 0.0};
inline constexpr TPoint3D XAxis3D{1.0, 0.0, 0.0};
inline constexpr TPoint3D YAxis3D{0.0, 1.0, 0.0};
inline constexpr TPoint3D ZAxis3D{0.0, 0.0, 1.0};
inline constexpr TPoint3D NegXAxis3D{-1.0, 0.0, 0.0};
inline constexpr TPoint3D NegYAxis3D{0.0, -1.0, 0.0};
inline constexpr TPoint3D NegZAxis3D{0.0, 0.0, -1.0};

// Every minimum and maximum search starts from these, so a search over nothing yields them.
inline constexpr double MaxSearchSentinel = 2147483647.0;
inline constexpr double MinSearchSentinel = -2147483647.0;
inline constexpr TPoint3D MaxPoint3DValue{MaxSearchSentinel, MaxSearchSentinel, MaxSearchSentinel};
inline constexpr TPoint3D MinPoint3DValue{MinSearchSentinel, MinSearchSentinel, MinSearchSentinel};

inline constexpr Matrix IdentityMatrix{
    {{1.0, 0.0, 0.0, 0.0}, {0.0, 1.0, 0.0, 0.0}, {0.0, 0.0, 1.0, 0.0}, {0.0, 0.0, 0.0, 1.0}}};

// Two points count as the same when every coordinate differs by at most this much.
inline constexpr double SamePointTolerance = 1e-10;
