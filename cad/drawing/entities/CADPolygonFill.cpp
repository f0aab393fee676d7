/*
 * Turns one outline into filled OpenGL primitives. RenderTessellatedPolygon feeds the points to a
 * GLU tessellator, whose callbacks send the results to immediate mode before gluTessEndPolygon
 * returns. The callbacks share a state object, handed over as the polygon data, which holds the
 * texture switch and the storage for vertices created on the way.
 */
#include "CADPolygonFill.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <memory>
#include <vector>

#include "VectorPool.h"

namespace {

struct TFillTessState {
    bool Textured = false;
    // The tessellator keeps the addresses of all vertices, given and created, until it ends.
    TVectorPool Pool{64, static_cast<int>(3 * sizeof(double))};
};

void OnFillBegin(GLenum Type) { glBegin(Type); }
void OnFillEnd() { glEnd(); }
void OnFillVertex(void* Vertex, void* User) {
    const auto* v = static_cast<const double*>(Vertex);
    // Must precede the vertex call, because glVertex3dv picks up the texture coordinates current
    // at that moment.
    if (static_cast<TFillTessState*>(User)->Textured) glTexCoord2d(v[0], v[1]);
    glVertex3dv(v);
}
// Called where edges cross or points merge. The new vertex goes into the pool because OnFillVertex
// may receive its address later.
void OnFillCombine(GLdouble Coords[3], void* /*Data*/[4], GLfloat /*Weight*/[4], void** Out, void* User) {
    auto* v = static_cast<double*>(static_cast<TFillTessState*>(User)->Pool.GetNewVector());
    v[0] = Coords[0];
    v[1] = Coords[1];
    v[2] = Coords[2];
    *Out = v;
}
void OnFillError(GLenum) {}

using TCallback = void (*)();

}  // namespace

void RenderTessellatedPolygon(const TPointList& Points, const TPoint3D& Normal, bool Inverted,
                              bool Textured) {
    if (Points.size() < 3) return;
    GLUtesselator* Tess = gluNewTess();
    if (!Tess) return;
    auto State = std::make_unique<TFillTessState>();
    State->Textured = Textured;
    gluTessCallback(Tess, GLU_TESS_BEGIN, reinterpret_cast<TCallback>(OnFillBegin));
    gluTessCallback(Tess, GLU_TESS_END, reinterpret_cast<TCallback>(OnFillEnd));
    gluTessCallback(Tess, GLU_TESS_VERTEX_DATA, reinterpret_cast<TCallback>(OnFillVertex));
    gluTessCallback(Tess, GLU_TESS_COMBINE_DATA, reinterpret_cast<TCallback>(OnFillCombine));
    gluTessCallback(Tess, GLU_TESS_ERROR, reinterpret_cast<TCallback>(OnFillError));
    gluTessProperty(Tess, GLU_TESS_WINDING_RULE, GLU_TESS_WINDING_ODD);
    gluTessNormal(Tess, Normal.x, Normal.y, Normal.z);
    // Sized once and not grown afterwards, since the tessellator holds pointers into it until the
    // polygon ends.
    std::vector<std::array<double, 3>> Coords(Points.size());
    for (size_t i = 0; i < Points.size(); ++i) {
        const TPoint3D& P = Points[Inverted ? Points.size() - 1 - i : i];
        Coords[i] = {P.x, P.y, P.z};
    }
    glNormal3d(Normal.x, Normal.y, Normal.z);
    gluTessBeginPolygon(Tess, State.get());
    gluTessBeginContour(Tess);
    for (auto& c : Coords) gluTessVertex(Tess, c.data(), c.data());
    gluTessEndContour(Tess);
    gluTessEndPolygon(Tess);
    gluDeleteTess(Tess);
}
