/*
 * Collects triangle corners in flat float arrays and hands them to OpenGL in one call. Vertices
 * and normals grow together, three floats each per corner, while texture coordinates come only
 * from the textured strip. Draw relies on these proportions.
 */
#include "TriangleArrays.h"

#include <GL/gl.h>

void TTriangleArrays::Clear() {
    FVertices.clear();
    FNormals.clear();
    FTexCoords.clear();
}

void TTriangleArrays::Corner(const TPoint3D& N, const TPoint3D& P) {
    // Single precision, as the renderer keeps what glVertex3d and glNormal3d are given.
    FVertices.insert(FVertices.end(),
                     {static_cast<float>(P.x), static_cast<float>(P.y), static_cast<float>(P.z)});
    FNormals.insert(FNormals.end(),
                    {static_cast<float>(N.x), static_cast<float>(N.y), static_cast<float>(N.z)});
}

void TTriangleArrays::AddTriangle(const TPoint3D& N, const TPoint3D& A, const TPoint3D& B,
                                  const TPoint3D& C) {
    Corner(N, A);
    Corner(N, B);
    Corner(N, C);
}

void TTriangleArrays::AddStrip4(const TPoint3D& N, const TPoint3D& P0, const TPoint3D& P1, const TPoint3D& P2,
                                const TPoint3D& P3) {
    AddTriangle(N, P0, P1, P2);
    AddTriangle(N, P2, P1, P3);
}

void TTriangleArrays::AddStrip4(const TPoint3D& N, const TPoint3D (&P)[4], const double (&U)[4],
                                const double (&V)[4]) {
    AddStrip4(N, P[0], P[1], P[2], P[3]);
    // Follows the corner order of the two triangles just added; any other order would pair
    // coordinates with the wrong corners.
    for (const int i : {0, 1, 2, 2, 1, 3})
        FTexCoords.insert(FTexCoords.end(), {static_cast<float>(U[i]), static_cast<float>(V[i])});
}

void TTriangleArrays::Draw() const {
    // Also keeps the reads of the last normal and texture coordinate below from indexing before
    // the start of an empty array.
    if (FVertices.empty()) return;
    glPushClientAttrib(GL_CLIENT_VERTEX_ARRAY_BIT);
    glEnableClientState(GL_VERTEX_ARRAY);
    glEnableClientState(GL_NORMAL_ARRAY);
    glVertexPointer(3, GL_FLOAT, 0, FVertices.data());
    glNormalPointer(GL_FLOAT, 0, FNormals.data());
    // Texture coordinates only where every corner has them: a partly filled array would read past
    // its end.
    const bool textured = FTexCoords.size() / 2 == FVertices.size() / 3;
    // One textured strip has 12 / 2 = 6 pairs for 18 / 3 = 6 corners; one plain triangle more
    // makes it 6 against 9, and the texture is left out.
    if (textured) {
        glEnableClientState(GL_TEXTURE_COORD_ARRAY);
        glTexCoordPointer(2, GL_FLOAT, 0, FTexCoords.data());
    }
    glDrawArrays(GL_TRIANGLES, 0, Count());
    glPopClientAttrib();
    glNormal3fv(&FNormals[FNormals.size() - 3]);
    if (textured) glTexCoord2fv(&FTexCoords[FTexCoords.size() - 2]);
}
