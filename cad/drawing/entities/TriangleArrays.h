#pragma once
// Triangles with a normal per corner (and texture coordinates where a kind has them), computed
// when an entity's geometry changes and drawn on every frame from client arrays in one call.
//
// Entities still draw directly on each frame; only the corners are kept between frames. A
// thousand glBegin/glEnd pairs of four corners each cost the renderer far more per frame than
// one array of the same triangles, and the triangles are the same: the picture does not change.

#include <vector>

#include "PointTypes.h"

class TTriangleArrays {
  public:
    void Clear();
    bool Empty() const { return FVertices.empty(); }
    // Corners drawn.
    int Count() const { return static_cast<int>(FVertices.size() / 3); }
    // One triangle with one normal, in the order given (the order decides the front face).
    void AddTriangle(const TPoint3D& N, const TPoint3D& A, const TPoint3D& B, const TPoint3D& C);
    // The two triangles a four-corner GL_TRIANGLE_STRIP draws: (P0, P1, P2) and, turned back as
    // a strip turns its odd triangles, (P2, P1, P3).
    void AddStrip4(const TPoint3D& N, const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2,
                   const TPoint3D& P3);
    // The same with a texture coordinate per corner.
    void AddStrip4(const TPoint3D& N, const TPoint3D (&P)[4], const double (&U)[4], const double (&V)[4]);
    // GL_TRIANGLES from the arrays; the client array state is restored afterwards. The current
    // normal and texture coordinate (undefined after an array draw) are set to the last corner's,
    // which is the last vertex the same triangles drawn one by one would have left.
    void Draw() const;

    const std::vector<float>& Vertices() const { return FVertices; }
    const std::vector<float>& Normals() const { return FNormals; }
    const std::vector<float>& TexCoords() const { return FTexCoords; }

  private:
    void Corner(const TPoint3D& N, const TPoint3D& P);
    std::vector<float> FVertices, FNormals, FTexCoords;
};
