#pragma once
// Where a view's texts already stand and which of its edges no text may cover, so that a new
// dimension text or load label that would lie on one of them can be moved clear of it, as a
// draughtsman staggers a text to the next free place along its chain or beside its arrow. Texts
// and edges are kept in world coordinates and compared as the view shows them: projected onto the
// view's picture by its standard turns (and, for a view with a perspective camera, through the
// camera's eye), or along the texts' common normal for a flat view. Each obstacle is a convex
// outline in the picture, a text its rectangle, an edge its segment.

#include <optional>
#include <utility>
#include <vector>

#include "PointTypes.h"

// World extents, drawing units.
struct TClearanceBox {
    TPoint3D Min{}, Max{};
};

// How the view maps the world onto its picture: the turns of its standard direction (picture x
// and y), or without turns the two world axes across NormalAxis (0 x, 1 y, 2 z). With an eye the
// turned point is seen in perspective from the eye, which stands EyeZ (turned z) over the point
// (Cx, Cy), scaled so that the plane at the depth Cz keeps its size.
struct TTextProjection {
    std::optional<Matrix> Turns;
    int NormalAxis = 2;
    struct TEye {
        double Cx = 0, Cy = 0, Cz = 0, EyeZ = 0;
    };
    std::optional<TEye> Eye;
    // The picture point of a world point.
    void Project(const TPoint3D& P, double& u, double& v) const;
};

class TTextClearance {
  public:
    // Forgets what was kept and the picture: a new drawing is seen anew.
    void Clear() {
        FKept.clear();
        FShapes.clear();
        FAreas = 0;
        FProjection.reset();
    }
    // The picture the obstacles are compared in; everything kept is seen anew through it.
    void SetProjection(const TTextProjection& Projection);
    bool HasProjection() const { return FProjection.has_value(); }
    const TTextProjection& Projection() const { return *FProjection; }

    // The areas taken (texts, curved arrows) and the edges no text may cover (lines, arrow
    // shafts, outlines of a part).
    int Count() const { return FAreas; }
    int EdgeCount() const { return static_cast<int>(FKept.size()) - FAreas; }
    // Keeps the box as taken: a flat box (a text) as its rectangle, any other as its corners. Text
    // says it is a text's (a leader may pass anything else).
    void Add(const TClearanceBox& Box, bool Text = false);
    // Keeps the segment A-B (world, drawing units) as an edge no text may cover: Owner 0 every
    // text's, another owner only the texts placed for that owner (a chain's own text).
    void AddEdge(const TPoint3D& A, const TPoint3D& B, int Owner = 0);

    // How far (world, along the world axis nearest to Direction within the picture) the box must
    // move to stand at least Gap clear, in the picture, of every area taken and every edge: zero
    // when it meets none, or when Direction does not move it in the picture. The text passes one
    // obstacle after the other, so it lands in the first free place. Needs a projection.
    TPoint3D Clearance(const TClearanceBox& Box, const TPoint3D& Direction, double Gap, int Owner = 0) const;
    // The same along whichever of the Ways (world directions, taken as they are) reaches a free
    // place with the shortest move in the picture; a way that gives up in a crowd counts only
    // when none ends free.
    TPoint3D NearestClearance(const TClearanceBox& Box, const std::vector<TPoint3D>& Ways, double Gap,
                              int Owner = 0) const;
    // The free places the box reaches along the Ways (world shifts, the first along each way that
    // is free), the shortest move in the picture first; a way that gives up in a crowd gives none.
    std::vector<TPoint3D> FreePlaces(const TClearanceBox& Box, const std::vector<TPoint3D>& Ways,
                                     double Gap) const;
    // Whether the segment A-B (world) as the picture shows it comes within Gap of a text's area.
    // Needs a projection.
    bool MeetsText(const TPoint3D& A, const TPoint3D& B, double Gap) const;

  private:
    using TPicturePoint = std::pair<double, double>;
    // What is kept, in world coordinates: a box, or an edge A-B with its owner.
    struct TKept {
        bool IsEdge = false;
        TPoint3D A{}, B{};
        int Owner = 0;
        bool IsText = false;
    };
    // An obstacle as the picture shows it: a convex outline (counter-clockwise; two points for an
    // edge) with its bounds, and the owner of an edge (0: every text's).
    struct TShape {
        std::vector<TPicturePoint> Points;
        double u0 = 0, v0 = 0, u1 = 0, v1 = 0;
        int Owner = 0;
    };
    // The move along a world direction, with its length in the picture; none when the direction
    // does not move the box in the picture.
    struct TMove {
        TPoint3D Shift{};
        double PictureLength = 0;
        bool Free = false;  // it ended clear of everything, not given up in a crowd
    };
    std::optional<TMove> MoveAlong(const TClearanceBox& Box, const TPoint3D& Way, double Gap,
                                   int Owner) const;
    TShape ShapeOf(const TKept& Kept) const;
    static TShape Shaped(std::vector<TPicturePoint> Points, int Owner);
    // The hull of every point of O less every point of S (S meets O where it holds the origin);
    // none where their bounds lie more than Gap apart. Scratch keeps its memory between calls.
    static std::optional<std::vector<TPicturePoint>> DifferenceHull(const TShape& O, const TShape& S, double Gap,
                                                                    std::vector<TPicturePoint>& Scratch);
    std::optional<TTextProjection> FProjection;
    std::vector<TKept> FKept;
    std::vector<TShape> FShapes;  // FKept as the projection shows them
    int FAreas = 0;
};
