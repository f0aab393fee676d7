/*
 * Shows the drawing's model through a window, and selects, copies and stores that window. DoRender
 * first writes the window's shape into the stencil buffer, either the outline of a clip entity or
 * a plain rectangle, then lets DrawModel render the drawing tree under ViewMatrix where the mask
 * is set, and finally draws the frame if no clip entity is used. Frame corners and clip outlines
 * are kept relative to FCenter, because the object matrix is a pure shift to that point. The XML
 * methods use the same element names on both sides, so a renamed field must change in both.
 */
#include "CADViewport.h"

#include <GL/gl.h>

#include <algorithm>
#include <cmath>

#include "CADDocument.h"
#include "CADDrawingTree.h"
#include "CADEntityList.h"
#include "CADFace.h"
#include "CADHatch.h"
#include "CADLWPolyline.h"
#include "CADPaperSpaces.h"
#include "CADSpline.h"
#include "CADXml.h"
#include "Circle.h"
#include "Containment.h"
#include "GLConversions.h"
#include "MatrixMath.h"
#include "UniCADObject.h"
#include "VectorMath.h"
#include "VectorPool.h"

using CADUtilities::AxesToMatrix;
using CADUtilities::ClosedWinOutlineTouchesRect;
using CADUtilities::CrossProduct;
using CADUtilities::FloatFromXML;
using CADUtilities::FloatToXML;
using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::MatrixMultiply;
using CADUtilities::NormalizeVector;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::RotationMatrixZ;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleMatrix;
using CADUtilities::ScaleVector;
using CADUtilities::StrFromXML;
using CADUtilities::StrToXML;
using CADUtilities::SubPoint3D;
using CADUtilities::TransformPoint;
using CADUtilities::TranslationMatrix;
using CADUtilities::VectorLength;
using CADUtilities::WinPointsInRect;

TViewport_::TViewport_(uint8_t LW, double LTS, bool Visi, const TPoint3D& Extr, int16_t ColIndex, int32_t LayerID,
                       int32_t LinetypeID, const std::string& name_, TCAD_EntityList* ParentEntityList_,
                       uint8_t EntityKind_, const std::string& Entityhandle)
    : TCAD_Entity(LW, LTS, Visi, Extr, ColIndex, LayerID, LinetypeID, 0.0, ParentEntityList_, EntityKind_,
                  Entityhandle),
      FName(name_) {}

Matrix TViewport_::ViewMatrix() const {
    Matrix A = IdentityMatrix;
    // No direction at all counts as looking down the Z axis, like the Z axis itself.
    if (VectorLength(FViewDir) > 0.0 && !SamePoint3D(NormalizeVector(FViewDir), ZAxis3D, 1e-10)) {
        // Z is the view direction and X is kept horizontal by crossing with the world Z axis. For
        // a direction of (0, -1, 0) this gives X = (1, 0, 0) and Y = (0, 0, 1), so the world's Z
        // axis points up in the window.
        const TPoint3D Z = NormalizeVector(FViewDir);
        const TPoint3D X = NormalizeVector(CrossProduct(ZAxis3D, Z));
        const TPoint3D Y = NormalizeVector(CrossProduct(Z, X));
        A = AxesToMatrix(X, Y, Z);
    }
    Matrix M = MatrixMultiply(A, TranslationMatrix(FViewTarget));
    M = MatrixMultiply(M, TranslationMatrix({-FViewCenter.x, -FViewCenter.y, 0.0}));
    // The twist is enclosed by a shift away from FCenter and back, and the two shifts cancel when
    // the twist is 0. The angle goes straight into cos and sin, so it is in radians.
    M = MatrixMultiply(M, TranslationMatrix(ScaleVector(FCenter, -1.0)));
    M = MatrixMultiply(M, RotationMatrixZ(std::cos(FViewTwist), std::sin(FViewTwist)));
    M = MatrixMultiply(M, TranslationMatrix(FCenter));
    // A true scale: the uniform scaling matrix of the kernel keeps w = f, which OpenGL's
    // perspective division would cancel again.
    const double f = FHeight / FViewHeight;
    // With a window height of 100 and a view height of 50 the factor is 2. Nothing here guards the
    // division; DoRender turns away view heights that would make it unbounded.
    return MatrixMultiply(M, ScaleMatrix({f, f, f}));
}

// Searches the model first and the paper spaces second. Null stands for no handle, no document or
// a handle that is not found. The handle may name this very viewport, so callers compare the
// result with this before using it.
TCAD_Entity* TViewport_::ClipEntity() const {
    if (FClipboundobjecthandle.empty()) return nullptr;
    TCAD_Document* doc = Document();
    if (!doc) return nullptr;
    if (TCAD_Entity* e = doc->Floors().GetEntityByHandle(FClipboundobjecthandle, false)) return e;
    return doc->PaperSpaces().GetEntityByHandle(FClipboundobjecthandle);
}

// Polyline, face and spline points are taken relative to FCenter, because DoRender has already
// shifted the origin there: with the centre at (10, 5) a vertex at (12, 8) becomes (2, 3). A kind
// without a case gives an empty outline.
std::vector<TPoint3D> TViewport_::ClipOutline(TCAD_Entity& Clip) {
    std::vector<TPoint3D> Out;
    const TPoint3D t = FCenter;
    switch (Clip.EntityKind()) {
        case EntityKind::Circle:
        case EntityKind::Ellipse:
            if (auto* c = dynamic_cast<TCircle_*>(&Clip)) Out = c->VirtualPoints();
            break;
        case EntityKind::LWPolyline:
            if (auto* p = dynamic_cast<TLWPolyline_*>(&Clip))
                for (int i = 0; i < p->VertexList().Count(); ++i)
                    Out.push_back(SubPoint3D(p->VertexList().Items(i)->FP, t));
            break;
        case EntityKind::Face3D:
            if (auto* f = dynamic_cast<T3DFace_*>(&Clip))
                for (const TPoint3D& c : f->Corners()) Out.push_back(SubPoint3D(c, t));
            break;
        case EntityKind::Spline:
            if (auto* s = dynamic_cast<TSpline_*>(&Clip))
                for (const TPoint3D& p : s->SplinePoints()) Out.push_back(SubPoint3D(p, t));
            break;
        default:
            break;
    }
    return Out;
}

// Corners run from the upper left through the upper right round to the lower left, relative to the
// centre. Neighbouring entries must share an edge, since the frame and the touch test join them in
// this order.
std::array<TPoint3D, 4> TViewport_::FrameCorners() const {
    const double w = FWidth / 2.0, h = FHeight / 2.0;
    return {TPoint3D{-w, h, 0.0}, TPoint3D{w, h, 0.0}, TPoint3D{w, -h, 0.0}, TPoint3D{-w, -h, 0.0}};
}

// The base call runs first and its matrix is then replaced by a pure shift, so the window is not
// turned by the extrusion direction.
void TViewport_::UpdateOCS_WCS() {
    TCAD_Entity::UpdateOCS_WCS();
    const Matrix m = TranslationMatrix(FCenter);
    SetOCS_WCS(&m);
}

void TViewport_::CalcExtents() {
    // With a clip entity the extents are those of that entity and not of the rectangle. A viewport
    // that names itself is not asked, as that would lead straight back here.
    if (TCAD_Entity* clip = ClipEntity()) {
        TPoint3D hi = MinPoint3DValue, lo = MaxPoint3DValue;
        if (clip != this && clip->max_min_extents(hi, lo)) SetExtents(hi, lo);
        // Cleared by hand because SetExtents may not have run; otherwise each query would repeat
        // the lookup.
        ExcludeOption(TEntityOption::eoExtentsDirty);
        return;
    }
    const Matrix& m = *OCS_WCS();
    // Both limits start at the opposite extreme, so the first corner sets them.
    TPoint3D lo = MaxPoint3DValue, hi = MinPoint3DValue;
    // The corners as the frame is drawn: in the window's plane, at the centre's height.
    for (const TPoint3D& c : FrameCorners()) {
        const TPoint3D p = TransformPoint(c, m);
        lo = {std::min(lo.x, p.x), std::min(lo.y, p.y), std::min(lo.z, p.z)};
        hi = {std::max(hi.x, p.x), std::max(hi.y, p.y), std::max(hi.z, p.z)};
    }
    SetExtents(hi, lo);
}

void TViewport_::DrawModel(TRenderContextInfo& rci) {
    TCAD_Document* doc = Document();
    if (!doc || !doc->DrawingTree()) return;
    glPushMatrix();
    // Multiplied onto the shift to FCenter that DoRender has already applied, so the view ends up
    // in the window's place.
    const TGLMatrixD V = CADUtilitiesGL::MatrixToGLMatrixD(ViewMatrix());
    glMultMatrixd(V.data());
    // The viewport is drawn once per frame, in the opaque pass: it draws the whole model in the
    // document's own order, opaque first, so that what is blended lies over it.
    const TDrawOptions all{TSelectDrawStyle::sdLayer, TDrawItems{TDrawItem::diAll}};
    for (TRenderMode mode : {TRenderMode::rmSolidOnly, TRenderMode::rmTransparentOnly})
        doc->DrawingTree()->Render(rci, all, TParentDrawStates{}, mode);
    glPopMatrix();
}

void TViewport_::DoRender(TRenderContextInfo& rci, bool renderSelf, bool renderChildren,
                          TParentDrawStates ParentDrawStates) {
    // The drawing tree may lead back to this viewport while its model is being drawn; the flag
    // ends that recursion.
    if (FID == 1 || FRendering) return;
    // A view height of 0 or less (or none at all) would scale the model without bound.
    if (!(FViewHeight > 0.0) || !std::isfinite(FHeight / FViewHeight)) return;
    FRendering = true;
    // Resets the flag on every way out, including an exception. If it stayed set, the viewport
    // would never be drawn again.
    struct TDone {
        bool& Flag;
        ~TDone() { Flag = false; }
    } done{FRendering};

    TCAD_Entity::DoRender(rci, renderSelf, renderChildren, ParentDrawStates);
    glPushMatrix();
    // Whatever path the mask takes (a clip outline, a rectangle, an outline that cannot clip),
    // colour mask, depth and stencil tests come back as they were.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT |
                 GL_CURRENT_BIT);
    // Destroyed before the guard above it, so the OpenGL state is back before the viewport may be
    // drawn again.
    struct TRestore {
        ~TRestore() {
            glPopAttrib();
            glPopMatrix();
        }
    } restore;
    const TGLMatrixD M = CADUtilitiesGL::MatrixToGLMatrixD(*OCS_WCS());
    glMultMatrixd(M.data());

    // The mask shape must leave its mark in the stencil buffer only, so colour writes stay off
    // until TestMode turns them on.
    glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
    glEnable(GL_STENCIL_TEST);
    // Removes the mask of any viewport drawn earlier, which would otherwise let this model show in
    // that window too.
    glClear(GL_STENCIL_BUFFER_BIT);
    // Drawing passes only where the mask holds 1, and the keep operations leave the mask unchanged
    // however much of the model is drawn over it.
    const auto TestMode = [] {
        glEnable(GL_DEPTH_TEST);
        glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
        glStencilFunc(GL_EQUAL, 1, 1);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    };
    // Writes 1 for each covered pixel whatever the tests say. With the depth test off, geometry
    // already drawn cannot punch holes in the mask, and the mask writes no depth that would hide
    // the model.
    const auto WriteMode = [] {
        glStencilFunc(GL_ALWAYS, 1, 1);
        glStencilOp(GL_REPLACE, GL_REPLACE, GL_REPLACE);
        glDisable(GL_DEPTH_TEST);
    };

    TCAD_Entity* clip = ClipEntity();
    bool frame = true;
    // A viewport that names itself as its clip entity is treated like one without a clip and gets
    // the rectangle.
    if (clip && clip != this) {
        frame = false;
        const std::vector<TPoint3D> outline = ClipOutline(*clip);
        // Fewer than three points enclose no area. The mask then stays at 0 and nothing of the
        // model is shown.
        if (outline.size() >= 3) {
            WriteMode();
            glColor4f(0.0f, 0.0f, 0.0f, 1.0f);
            const TPoint3D n = NormalizeVector(CrossProduct(NormalizeVector(SubPoint3D(outline[1], outline[0])),
                                                            NormalizeVector(SubPoint3D(outline[2], outline[0]))));
            TKonturlistcollection contours;
            TPoint3DList* c = contours.NewItem();
            for (const TPoint3D& p : outline) c->Add(p);
            // Closes the contour by repeating its first point.
            c->Add(outline.front());
            // Both faces are filled inside the helper, so the normal's sign does not matter here.
            (void)TessellateContours(contours, n, false);
        }
        TestMode();
    } else {
        // A clip handle that names nothing leaves a rectangular window.
        const double w = FWidth / 2.0, h = FHeight / 2.0;
        WriteMode();
        // Centred on the origin, since the current matrix already contains the shift to FCenter.
        glRectd(-w, -h, w, h);
        TestMode();
    }

    DrawModel(rci);
    // Switched off before the frame is drawn, because the frame lies on the mask's border and
    // would lose the part of its line width that falls outside.
    glDisable(GL_STENCIL_TEST);

    if (frame) {
        ApplyMaterial(rci);
        const auto corners = FrameCorners();
        // Each edge is a strip of its own, so a stipple pattern starts afresh at each corner. The
        // modulo joins the last corner to the first.
        for (int i = 0; i < 4; ++i) {
            const TPoint3D& a = corners[static_cast<size_t>(i)];
            const TPoint3D& b = corners[static_cast<size_t>((i + 1) % 4)];
            glBegin(GL_LINE_STRIP);
            glVertex3d(a.x, a.y, 0.0);
            glVertex3d(b.x, b.y, 0.0);
            glEnd();
        }
        (void)UnApplyMaterial(rci);
    }
}

void TViewport_::Assign(const TGLZorvSceneObject& Source) {
    TCAD_Entity::Assign(Source);
    const auto* v = dynamic_cast<const TViewport_*>(&Source);
    // A source of another kind supplies only the common entity data, and no further notice is sent
    // from here.
    if (!v) return;
    FFrozenlayers = v->FFrozenlayers;
    FStackval = v->FStackval;
    FCenter = v->FCenter;
    FWidth = v->FWidth;
    FHeight = v->FHeight;
    FID = v->FID;
    // Copied as text, so the copy refers to the same clip entity and looks it up in its own
    // document. FRendering is not copied, as it describes a draw in progress.
    FClipboundobjecthandle = v->FClipboundobjecthandle;
    FStatusflags = v->FStatusflags;
    FRendermode = v->FRendermode;
    FPlotstylesheetname = v->FPlotstylesheetname;
    FUCSVP = v->FUCSVP;
    FUCSIconAtUCSOrigin = v->FUCSIconAtUCSOrigin;
    FUCSOrg = v->FUCSOrg;
    FUCSXDir = v->FUCSXDir;
    FUCSYDir = v->FUCSYDir;
    FUCSOrthoViewType = v->FUCSOrthoViewType;
    FUCSElevation = v->FUCSElevation;
    FUCSObjectHandle = v->FUCSObjectHandle;
    FBaseUCSObjectHandle = v->FBaseUCSObjectHandle;
    FViewTarget = v->FViewTarget;
    FViewDir = v->FViewDir;
    FViewTwist = v->FViewTwist;
    FViewHeight = v->FViewHeight;
    FViewCenter = v->FViewCenter;
    FViewlenslength = v->FViewlenslength;
    FViewFrontClip = v->FViewFrontClip;
    FViewBackClip = v->FViewBackClip;
    FViewCircleZoom = v->FViewCircleZoom;
    FViewSnapDist = v->FViewSnapDist;
    FViewGridDist = v->FViewGridDist;
    FViewSnapAngle = v->FViewSnapAngle;
    FViewSnapBase = v->FViewSnapBase;
    FName = v->FName;
    // Sent after the last field, so that whoever reacts sees the complete new state.
    NotifyChange(this);
}

bool TViewport_::ProjectedCorners(const TFangContextInfo& FangContext, std::array<TWinPoint, 4>& W) {
    if (!FangContext.map_fn) return false;
    const Matrix& own = *OCS_WCS();
    // The corners are handed over in local coordinates together with the combined matrix: first
    // the shift to FCenter, then the context's matrix if there is one.
    const Matrix m = FangContext.OCS ? MatrixMultiply(own, *FangContext.OCS) : own;
    const auto c = FrameCorners();
    for (size_t i = 0; i < 4; ++i) W[i] = FangContext.map_fn(c[i], &m);
    return true;
}

void TViewport_::ClosestVertex(const TWinPoint& P_, const TFangContextInfo& FCI, TFangResult& Fangresult) {
    const int h = FCI.Fangrectwidth / 2;
    // The viewport is only added to the list of touched entities; it offers no snap points of its
    // own.
    if (IsTouchRect3D(FCI, TWinPoint{P_.X - h, P_.Y - h}, TWinPoint{P_.X + h, P_.Y + h}))
        Fangresult.EList.push_back(this);
}

bool TViewport_::IsInsideRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                                const TWinPoint& RectP2) {
    // With a clip handle the clip entity decides. If the handle finds nothing, the answer is false
    // and the rectangle is not used instead.
    if (!FClipboundobjecthandle.empty()) {
        TCAD_Document* doc = Document();
        TCAD_Entity* clip = doc ? doc->Floors().GetEntityByHandle(FClipboundobjecthandle, false) : nullptr;
        return clip && clip != this && clip->IsInsideRect3D(FangContext, RectP1, RectP2);
    }
    std::array<TWinPoint, 4> W;
    if (!ProjectedCorners(FangContext, W)) return false;
    return WinPointsInRect(W, RectP1, RectP2);
}

bool TViewport_::IsTouchRect3D(const TFangContextInfo& FangContext, const TWinPoint& RectP1,
                               const TWinPoint& RectP2) {
    // The rectangular frame decides here, whether or not a clip entity is set.
    std::array<TWinPoint, 4> W;
    if (!ProjectedCorners(FangContext, W)) return false;
    return ClosedWinOutlineTouchesRect(W, RectP1, RectP2);
}

namespace {
// Stored as a 3D point with z = 0, which lets the loader read it through its 3D point reader.
void Point2DToXML(const TPoint2D& P, pugi::xml_node e, const std::string& Name) {
    Point3DToXML({P.x, P.y, 0.0}, e, Name);
}
}  // namespace

bool TViewport_::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    // The base call comes first because the node fetched next belongs to the entity it has saved.
    if (!TCAD_Entity::SaveToXML(aParentNode, aName)) return false;
    pugi::xml_node e = EntityXMLNode();
    // One element per layer, all with the same name. The loader appends them in document order, so
    // the sequence survives.
    for (size_t i = 0; i < FFrozenlayers.size(); ++i) StrToXML(FFrozenlayers[i], e, "FFrozenlayers");
    IntToXML(FStackval, e, "FStackval");
    Point3DToXML(FCenter, e, "FCenter");
    FloatToXML(e, "FWidth", FWidth);
    FloatToXML(e, "FHeight", FHeight);
    IntToXML(FID, e, "FID");
    StrToXML(FClipboundobjecthandle, e, "FClipboundobjecthandle");
    // Flags with the top bit set are written as a negative number, and the cast on loading
    // restores the same bits: 4294967295 is stored as -1 and comes back unchanged.
    IntToXML(static_cast<int32_t>(FStatusflags), e, "FStatusflags");
    IntToXML(FRendermode, e, "FRendermode");
    StrToXML(FPlotstylesheetname, e, "FPlotstylesheetname");
    IntToXML(FUCSVP, e, "FUCSVP");
    IntToXML(FUCSIconAtUCSOrigin, e, "FUCSIconAtUCSOrigin");
    Point3DToXML(FUCSOrg, e, "FUCSOrg");
    Point3DToXML(FUCSXDir, e, "FUCSXDir");
    Point3DToXML(FUCSYDir, e, "FUCSYDir");
    IntToXML(FUCSOrthoViewType, e, "FUCSOrthoViewType");
    FloatToXML(e, "FUCSElevation", FUCSElevation);
    StrToXML(FUCSObjectHandle, e, "FUCSObjectHandle");
    StrToXML(FBaseUCSObjectHandle, e, "FBaseUCSObjectHandle");
    Point3DToXML(FViewTarget, e, "FViewTarget");
    Point3DToXML(FViewDir, e, "FViewDir");
    FloatToXML(e, "FViewTwist", FViewTwist);
    FloatToXML(e, "FViewHeight", FViewHeight);
    Point2DToXML(FViewCenter, e, "FViewCenter");
    FloatToXML(e, "FViewlenslength", FViewlenslength);
    FloatToXML(e, "FViewFrontClip", FViewFrontClip);
    FloatToXML(e, "FViewBackClip", FViewBackClip);
    IntToXML(FViewCircleZoom, e, "FViewCircleZoom");
    Point2DToXML(FViewSnapDist, e, "FViewSnapDist");
    Point2DToXML(FViewGridDist, e, "FViewGridDist");
    FloatToXML(e, "FViewSnapAngle", FViewSnapAngle);
    Point2DToXML(FViewSnapBase, e, "FViewSnapBase");
    StrToXML(FName, e, "FName");
    return true;
}

bool TViewport_::LoadFromXML(pugi::xml_node aEntityNode) {
    if (!TCAD_Entity::LoadFromXML(aEntityNode)) return false;
    // A refused value does not stop the loop. The remaining fields are still read, so a false
    // result can leave the viewport partly updated.
    bool ok = true;
    // Absurd or non-finite numbers are refused: the field keeps its value and the answer is False.
    const auto real = [&](pugi::xml_node n, double& f) {
        // NAN is the fallback, so an unreadable number fails the same test as an absurd one.
        const double v = FloatFromXML(n, NAN);
        if (std::isfinite(v) && std::fabs(v) < 1e100) f = v;
        else ok = false;
    };
    const auto point = [&](pugi::xml_node n, TPoint3D& P) {
        // Starts as NaN so that a coordinate left unset is noticed. The point is taken over whole
        // or not at all.
        TPoint3D Q{NAN, NAN, NAN};
        Point3DFromXML(n, Q);
        if (std::isfinite(Q.x) && std::isfinite(Q.y) && std::isfinite(Q.z)) P = Q;
        else ok = false;
    };
    const auto point2 = [&](pugi::xml_node n, TPoint2D& P) {
        // Starts from the present value, so when the reader refuses the element, the assignment
        // below puts the old coordinates back.
        TPoint3D Q{P.x, P.y, 0.0};
        point(n, Q);
        P = {Q.x, Q.y};
    };
    const auto byte = [&](pugi::xml_node n, uint8_t& B) {
        // The range is checked before the cast, which would otherwise turn 256 into 0. The
        // fallback of -1 is out of range and so counts as a failure.
        const int32_t v = IntFromXML(n, -1);
        if (v >= 0 && v <= 255) B = static_cast<uint8_t>(v);
        else ok = false;
    };
    const auto str = [](pugi::xml_node n, std::string& s) { StrFromXML(n, "", s); };
    // The layers are appended one by one, so the old list has to go first. Other fields keep their
    // value when their element is absent.
    FFrozenlayers.clear();
    for (pugi::xml_node child : aEntityNode.children()) {
        std::string name;
        // Children without a name, and names that match no branch below, are passed over without
        // making the load fail.
        if (!GetXMLName(child, name)) continue;
        if (name == "FFrozenlayers") {
            std::string s;
            str(child, s);
            FFrozenlayers.push_back(s);
        } else if (name == "FStackval") byte(child, FStackval);
        else if (name == "FCenter") point(child, FCenter);
        else if (name == "FWidth") real(child, FWidth);
        else if (name == "FHeight") real(child, FHeight);
        else if (name == "FID") byte(child, FID);
        else if (name == "FClipboundobjecthandle") str(child, FClipboundobjecthandle);
        else if (name == "FStatusflags") FStatusflags = static_cast<uint32_t>(IntFromXML(child, 0));
        else if (name == "FRendermode") byte(child, FRendermode);
        else if (name == "FPlotstylesheetname") str(child, FPlotstylesheetname);
        else if (name == "FUCSVP") byte(child, FUCSVP);
        else if (name == "FUCSIconAtUCSOrigin") byte(child, FUCSIconAtUCSOrigin);
        else if (name == "FUCSOrg") point(child, FUCSOrg);
        else if (name == "FUCSXDir") point(child, FUCSXDir);
        else if (name == "FUCSYDir") point(child, FUCSYDir);
        else if (name == "FUCSOrthoViewType") byte(child, FUCSOrthoViewType);
        else if (name == "FUCSElevation") real(child, FUCSElevation);
        else if (name == "FUCSObjectHandle") str(child, FUCSObjectHandle);
        else if (name == "FBaseUCSObjectHandle") str(child, FBaseUCSObjectHandle);
        else if (name == "FViewTarget") point(child, FViewTarget);
        else if (name == "FViewDir") point(child, FViewDir);
        else if (name == "FViewTwist") real(child, FViewTwist);
        else if (name == "FViewHeight") real(child, FViewHeight);
        else if (name == "FViewCenter") point2(child, FViewCenter);
        else if (name == "FViewlenslength") real(child, FViewlenslength);
        else if (name == "FViewFrontClip") real(child, FViewFrontClip);
        else if (name == "FViewBackClip") real(child, FViewBackClip);
        else if (name == "FViewCircleZoom") byte(child, FViewCircleZoom);
        else if (name == "FViewSnapDist") point2(child, FViewSnapDist);
        else if (name == "FViewGridDist") point2(child, FViewGridDist);
        else if (name == "FViewSnapAngle") real(child, FViewSnapAngle);
        else if (name == "FViewSnapBase") point2(child, FViewSnapBase);
        else if (name == "FName") str(child, FName);
    }
    return ok;
}

// Creates a viewport with an empty name that belongs to the given list; its window and view keep
// their defaults until they are loaded or assigned.
CAD_REGISTER_ENTITY_KIND(Viewport, EntityKind::Viewport, [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
    return std::make_unique<TViewport_>(1, 1.0, true, ZAxis3D, 0, 0, 0, "", &L);
})
