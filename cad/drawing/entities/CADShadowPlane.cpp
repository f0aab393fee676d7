#include "CADShadowPlane.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CADDocument.h"
#include "CADDrawingTree.h"
#include "CADEntityList.h"
#include "GLConversions.h"
#include "Light.h"
#include "MaterialLibrary.h"
#include "MatrixMath.h"
#include "SceneBuffer.h"
#include "UniCADObject.h"
#include "VectorMath.h"

using CADUtilities::DotProduct;
using CADUtilities::SubPoint3D;
using CADUtilities::VectorLength;

TShadowPlane_::TShadowPlane_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, double Thickness_,
                             double Angle_, const TPoint3D& p, int16_t ColIndex, int32_t LayerID,
                             int32_t LinetypeID, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                             const std::string& Entityhandle)
    : TPlane_(LW, LTS, Visi, Extr, Thickness_, Angle_, p, ColIndex, LayerID, LinetypeID, ParentEntityList_,
              EntityKind_, Entityhandle) {}

void TShadowPlane_::SetShadowingObject(TUniversalCADObject* Value) {
    if (ShadowingObject() == Value) return;
    FShadowingObject = TWeakRef<TUniversalCADObject>(Value);
    NotifyChange(this);
}

void TShadowPlane_::SetShadowedLight(TLight_* Value) {
    if (ShadowedLight() == Value) return;
    FShadowedLight = TWeakRef<TLight_>(Value);
    NotifyChange(this);
}

void TShadowPlane_::SetShadowOptions(TShadowPlaneOptions Value) {
    if (FShadowOptions == Value) return;
    FShadowOptions = Value;
    NotifyChange(this);
}

Matrix TShadowPlane_::ShadowMatrix(const TPoint3D& P, const TPoint3D& N, const std::array<double, 4>& L) {
    const double plane[4] = {N.x, N.y, N.z, -DotProduct(N, P)};
    const double dot = plane[0] * L[0] + plane[1] * L[1] + plane[2] * L[2] + plane[3] * L[3];
    Matrix S;
    // Row-vector form (the transpose of the column-vector shadow matrix): a point p becomes
    // p * S = dot * p - (plane . p) * L.
    for (int i = 0; i < 4; ++i)
        for (int j = 0; j < 4; ++j) S.val[i][j] = (i == j ? dot : 0.0) - plane[i] * L[static_cast<size_t>(j)];
    return S;
}

std::array<double, 4> TShadowPlane_::LightPoint(const TLight_& Light) {
    const TPoint3D& p = Light.P1();
    // A parallel light shines from infinitely far along its position vector. Scaling all four
    // homogeneous components alike would leave it a point light at its position.
    if (Light.LightStyle() == TLightStyle::lsParallel) return {p.x, p.y, p.z, 0.0};
    return {p.x, p.y, p.z, 1.0};
}

void TShadowPlane_::DrawPlane(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    if (ShadowOptions().Contains(TShadowPlaneOption::spoTransparent)) {
        glPushAttrib(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glDepthMask(GL_FALSE);
        BuildList(rci, ParentDrawStates);
        glPopAttrib();
        return;
    }
    // ApplyMaterial takes the library material when the plane has one, its colour otherwise;
    // a multi-pass material draws the plane once per pass (capped against a material that never
    // says it is done).
    ApplyMaterial(rci);
    for (int pass = 0; pass < 16; ++pass) {
        BuildList(rci, ParentDrawStates);
        if (!UnApplyMaterial(rci)) break;
    }
}

void TShadowPlane_::DrawCasters(TRenderContextInfo& rci) {
    const TDrawOptions all{TSelectDrawStyle::sdLayer, TDrawItems{TDrawItem::diAll}};
    // The shadow plane draws once per frame, in the opaque pass: its casters are drawn whole.
    const auto passes = {TRenderMode::rmSolidOnly, TRenderMode::rmTransparentOnly};
    if (TUniversalCADObject* node = ShadowingObject()) {
        for (TRenderMode mode : passes) {
            if (node->ChildList() && node->HasObjectChilds()) node->ChildList()->Render(rci, all, {}, mode);
            if (TCAD_EntityList* own = node->Entities(); own && own->Count() > 0)
                own->Render_Primitives(rci, all.SelectDrawStyle, {}, mode);
        }
        return;
    }
    TCAD_Document* doc = Document();
    if (!doc || !doc->DrawingTree()) return;
    for (TRenderMode mode : passes) doc->DrawingTree()->Render(rci, all, {}, mode);
}

void TShadowPlane_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                             TParentDrawStates ParentDrawStates) {
    (void)renderChildren;
    if (FRendering) return;
    FRendering = true;
    const bool oldProxy = rci.proxySubObject;
    rci.proxySubObject = true;
    glPushMatrix();
    struct TDone {
        TShadowPlane_& Plane;
        TRenderContextInfo& rci;
        bool OldProxy;
        ~TDone() {
            glPopMatrix();
            rci.proxySubObject = OldProxy;
            Plane.FRendering = false;
        }
    } done{*this, rci, oldProxy};

    const TPoint3D P = P1();
    const TPoint3D N = Extrusion();
    const TPoint3D c = rci.cameraPosition;
    // Seen from behind (or edge-on) the plane shows neither itself nor shadows.
    if (!renderSelf || DotProduct(SubPoint3D(c, P), N) <= 0.0) return;

    // Not only the switches: the stencil, blending, offset and colour settings changed below come
    // back too, so that what is drawn next is not disturbed.
    glPushAttrib(GL_ENABLE_BIT | GL_STENCIL_BUFFER_BIT | GL_COLOR_BUFFER_BIT | GL_POLYGON_BIT |
                 GL_CURRENT_BIT | GL_SCISSOR_BIT | GL_DEPTH_BUFFER_BIT);
    struct TPopAttrib {
        ~TPopAttrib() { glPopAttrib(); }
    } popAttrib;

    const TShadowPlaneOptions opts = ShadowOptions();
    if (opts.Contains(TShadowPlaneOption::spoScissor) && rci.buffer && VectorLength(c) > 0.0) {
        TPlaneScreenRect r = ScreenRect(rci);
        r.Left = std::max(r.Left - 1, 0);
        r.Bottom = std::max(r.Bottom - 1, 0);
        r.Right = std::min(r.Right + 1, rci.buffer->Width());
        r.Top = std::min(r.Top + 1, rci.buffer->Height());
        if (!r.Empty()) {
            glScissor(r.Left, r.Bottom, r.Right - r.Left, r.Top - r.Bottom);
            glEnable(GL_SCISSOR_TEST);
        }
    }
    const bool stencil = opts.Contains(TShadowPlaneOption::spoUseStencil);
    if (stencil) {
        glClearStencil(0);
        glClear(GL_STENCIL_BUFFER_BIT);
        glEnable(GL_STENCIL_TEST);
        glStencilFunc(GL_ALWAYS, 1, 1);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
    }
    DrawPlane(rci, ParentDrawStates);
    if (opts.Contains(TShadowPlaneOption::spoIgnoreZ))
        glDisable(GL_DEPTH_TEST);
    else
        glEnable(GL_DEPTH_TEST);

    TLight_* light = ShadowedLight();
    if (!light) return;

    const Matrix V = Document() && Document()->CurrentOCS ? Document()->CurrentOCS() : IdentityMatrix;
    const Matrix S = ShadowMatrix(P, N, LightPoint(*light));
    // The casters are drawn through view * shadow projection * the view's coordinate system.
    // Our entities draw relative to the current matrix rather than reloading the buffer's view
    // matrix, so the projection stays on the matrix stack; the buffer's view matrix is replaced
    // as well for whatever reads it meanwhile.
    glLoadIdentity();
    scenegl::GLMultMatrix(rci.modelViewMatrix);
    scenegl::GLMultMatrix(S);
    scenegl::GLMultMatrix(V);
    if (rci.buffer) {
        GLdouble mv[16];
        glGetDoublev(GL_MODELVIEW_MATRIX, mv);
        Matrix Read;
        for (int i = 0; i < 16; ++i) Read.val[i / 4][i % 4] = mv[i];
        rci.buffer->PushViewMatrix(Read);
    }
    glDisable(GL_CULL_FACE);
    glEnable(GL_NORMALIZE);
    glPolygonOffset(-1.0f, -1.0f);
    glEnable(GL_POLYGON_OFFSET_FILL);
    const bool oldIgnore = rci.ignoreMaterials;
    rci.ignoreMaterials = true;
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glColor4fv(FShadowColor.data());
    if (stencil) {
        // The casters only count in the stencil: a plane pixel (1) that a shadow falls on becomes
        // 2, once, however many casters cover it. Blending the casters themselves would not do:
        // every entity switches blending off again after it has drawn.
        glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
        glStencilFunc(GL_EQUAL, 1, 0xFF);
        glStencilOp(GL_KEEP, GL_KEEP, GL_INCR);
    } else {
        glDisable(GL_BLEND);
    }
    {
        struct TAfterCasters {
            TRenderContextInfo& rci;
            bool OldIgnore;
            ~TAfterCasters() {
                rci.ignoreMaterials = OldIgnore;
                if (rci.buffer) rci.buffer->PopViewMatrix();
            }
        } after{rci, oldIgnore};
        if (OnBeginRenderingShadows) OnBeginRenderingShadows(this);
        DrawCasters(rci);
        if (OnEndRenderingShadows) OnEndRenderingShadows(this);
    }
    if (!stencil) return;

    // One layer of shadow colour over the marked pixels, drawn with the plane's own geometry
    // under the matrix the plane was drawn with.
    glPopMatrix();
    glPushMatrix();
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glStencilFunc(GL_EQUAL, 2, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    glDisable(GL_TEXTURE_2D);
    glDisable(GL_LIGHTING);
    glEnable(GL_BLEND);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    glDepthFunc(GL_LEQUAL);
    glColor4fv(FShadowColor.data());
    BuildList(rci, ParentDrawStates);
}

void TShadowPlane_::Assign(const TGLZorvSceneObject& Source) {
    TPlane_::Assign(Source);
    const auto* s = dynamic_cast<const TShadowPlane_*>(&Source);
    if (!s) return;
    // The rendering mark is the source's drawing state, not a setting: it is not copied.
    FShadowingObject = s->FShadowingObject;
    FShadowedLight = s->FShadowedLight;
    FShadowColor = s->FShadowColor;
    FShadowOptions = s->FShadowOptions;
    OnBeginRenderingShadows = s->OnBeginRenderingShadows;
    OnEndRenderingShadows = s->OnEndRenderingShadows;
    NotifyChange(this);
}

CAD_REGISTER_ENTITY_KIND(ShadowPlane, EntityKind::ShadowPlane, [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
    return std::make_unique<TShadowPlane_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{}, 0, 0, 0, &L);
})
