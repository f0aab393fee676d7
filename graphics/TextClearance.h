#pragma once
// Where a view's texts already stand, so that a new dimension text or load label that would lie on
// one of them can be moved clear of it, as a draughtsman staggers a text to the next free place
// along its chain or along its arrow. Texts are compared as the view shows them: each box is
// projected onto the view's picture plane, by the view's standard turns for a turned view or
// along the texts' common normal for a flat one.

#include <optional>
#include <vector>

#include "PointTypes.h"

// World extents of a text, drawing units.
struct TClearanceBox {
    TPoint3D Min{}, Max{};
};

// How the view maps the world onto its picture: the turns of its standard direction (picture x
// and y), or without turns the two world axes across NormalAxis (0 x, 1 y, 2 z).
struct TTextProjection {
    std::optional<Matrix> Turns;
    int NormalAxis = 2;
    // The picture point of a world point.
    void Project(const TPoint3D& P, double& u, double& v) const;
};

class TTextClearance {
  public:
    void Clear() { FRects.clear(); }
    int Count() const { return static_cast<int>(FRects.size()); }
    // Keeps the picture rectangle of the box as taken.
    void Add(const TClearanceBox& Box, const TTextProjection& Projection);

    // How far (world, along the world axis nearest to Direction within the picture) the box must
    // move to stand at least Gap clear, in the picture, of every text taken: zero when it meets
    // none, or when Direction does not move it in the picture. The text passes one text after
    // the other, so it lands in the first free place.
    TPoint3D Clearance(const TClearanceBox& Box, const TTextProjection& Projection, const TPoint3D& Direction,
                       double Gap) const;

  private:
    struct TRect {
        double u0, v0, u1, v1;
    };
    static TRect RectOf(const TClearanceBox& Box, const TTextProjection& Projection);
    std::vector<TRect> FRects;
};
