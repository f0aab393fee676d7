/*
 * Draws a lens flare as blended, untextured shapes in window pixels. Each call of BuildList
 * projects the flare's position with the current GL matrices, decides from the viewport and the
 * depth buffer whether it shows, and stores the radius in FCurrSize. If that is above 0, it
 * switches to a pixel coordinate system centred in the window and calls DrawFlare. DrawFlare reads
 * the sine tables, the five gradients and a generator it seeds again on every call. The setters
 * store a value and report a structure change, while SetResolution also rebuilds the tables, whose
 * lengths have to match FResolution.
 */
#include "CADLensFlare.h"

#include <GL/gl.h>
#include <GL/glu.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "CADEntityList.h"
#include "MatrixMath.h"

using CADUtilities::TransformPoint;

// Both colours get this gradient as their owner, so it has to stay at one address while they live.
// Holding it by unique_ptr, as CreateInitialized and the flare do, ensures that.
TGLFlareGradient::TGLFlareGradient(TGLNotifyOwner* AOwner)
    : TGLUpdateAbleObject(AOwner),
      FFromColor(std::make_unique<TGLZorvColor>(this)),
      FToColor(std::make_unique<TGLZorvColor>(this)) {}

std::unique_ptr<TGLFlareGradient> TGLFlareGradient::CreateInitialized(TGLNotifyOwner* AOwner,
                                                                      const TGLColorVector& From,
                                                                      const TGLColorVector& To) {
    auto G = std::make_unique<TGLFlareGradient>(AOwner);
    G->FFromColor->Initialize(From);
    G->FToColor->Initialize(To);
    return G;
}

// Copies into the colour objects already held, so references handed out by FromColor and ToColor
// stay valid.
void TGLFlareGradient::Assign(const TGLFlareGradient& Source) {
    FFromColor->Assign(*Source.FFromColor);
    FToColor->Assign(*Source.FToColor);
}

TLensFlare_::TLensFlare_(bool Visibility_, const TPoint3D& Position_, int16_t ColIndex_, int32_t LayerID_,
                         int32_t LinetypeID_, TCAD_EntityList* ParentEntityList_, uint8_t EntityKind_,
                         const std::string& Entityhandle_)
    : TPoint_(1, 1.0, Visibility_, ZAxis3D, 0.0, 0.0, Position_, ColIndex_, LayerID_, LinetypeID_,
              ParentEntityList_, EntityKind_, Entityhandle_) {
    // BuildList depends on the matrices and the depth buffer at the moment it runs, so its output
    // holds for one frame and one view.
    TGLObjectStyles st = ObjectStyle();
    st.Include(TGLObjectStyle::osDirectDraw);
    st.Include(TGLObjectStyle::osNoVisibilityCulling);
    SetObjectStyle(st);
    // FResolution starts at 0, so this call passes the equality test in SetResolution and fills
    // the tables, with 64 and 1280 entries. DrawFlare takes indices modulo the resolution and
    // could not run with 0.
    SetResolution(64);
    // Under the additive blending set in BuildList, alpha is the strength of the light. The glow
    // runs from 0.3 at the centre to 0 at the rim and so has no visible edge.
    FGlowGradient = TGLFlareGradient::CreateInitialized(this, {1.0f, 1.0f, 0.8f, 0.3f}, {1.0f, 0.2f, 0.0f, 0.0f});
    FRingGradient = TGLFlareGradient::CreateInitialized(this, {0.5f, 0.2f, 0.0f, 0.1f}, {0.5f, 0.4f, 0.0f, 0.1f});
    FStreaksGradient =
        TGLFlareGradient::CreateInitialized(this, {1.0f, 1.0f, 1.0f, 0.2f}, {0.2f, 0.0f, 1.0f, 0.0f});
    FRaysGradient = TGLFlareGradient::CreateInitialized(this, {1.0f, 0.8f, 0.5f, 0.05f}, {0.5f, 0.2f, 0.0f, 0.0f});
    // This gradient runs the other way, with alpha 0 in the middle and 0.15 at the rim, so these
    // discs look like faint bubbles with a brighter edge.
    FSecondariesGradient =
        TGLFlareGradient::CreateInitialized(this, {0.0f, 0.2f, 1.0f, 0.0f}, {0.0f, 0.8f, 0.2f, 0.15f});
}

TLensFlare_::~TLensFlare_() = default;

// A negative size becomes 0, for which BuildList skips DrawFlare.
void TLensFlare_::SetSize(int32_t v) {
    FSize = std::max(v, 0);
    StructureChanged();
}
void TLensFlare_::SetSeed(int32_t v) {
    FSeed = v;
    StructureChanged();
}
// NaN or an infinity leaves the old value in place, as it would otherwise reach every glow and
// streak vertex. The change is reported in either case.
void TLensFlare_::SetSqueeze(float v) {
    if (std::isfinite(v)) FSqueeze = v;
    StructureChanged();
}
// With 0 streaks the loop in DrawFlare does not run, so its division by FNumStreaks is never
// reached.
void TLensFlare_::SetNumStreaks(int32_t v) {
    FNumStreaks = std::clamp(v, 0, 1000);
    StructureChanged();
}
void TLensFlare_::SetStreakWidth(float v) {
    if (std::isfinite(v)) FStreakWidth = v;
    StructureChanged();
}
void TLensFlare_::SetStreakAngle(float v) {
    if (std::isfinite(v)) FStreakAngle = v;
    StructureChanged();
}
void TLensFlare_::SetNumSecs(int32_t v) {
    FNumSecs = std::clamp(v, 0, 1000);
    StructureChanged();
}
void TLensFlare_::SetAutoZTest(bool v) {
    if (FAutoZTest == v) return;
    FAutoZTest = v;
    StructureChanged();
}
void TLensFlare_::SetElements(TFlareElements v) {
    if (FElements == v) return;
    FElements = v;
    StructureChanged();
}

// The value is clamped before the comparison, so asking for 5000 when 4096 is set returns without
// rebuilding anything.
void TLensFlare_::SetResolution(int32_t v) {
    v = std::clamp(v, 3, 4096);
    if (v == FResolution) return;
    FResolution = v;
    StructureChanged();
    BuildTables();
}

// Each table divides one full turn into n equal steps and leaves out the closing angle, so
// DrawFlare wraps index n back to 0. With n = 64, entry 16 is a quarter turn: sine 1, cosine about
// 0. The second pair of tables has 20 entries per circle segment and gives the rays their
// directions.
void TLensFlare_::BuildTables() {
    ++FTableBuilds;
    const auto fill = [](int n, std::vector<float>& S, std::vector<float>& C) {
        S.resize(static_cast<size_t>(n));
        C.resize(static_cast<size_t>(n));
        for (int i = 0; i < n; ++i) {
            const double a = 2.0 * std::numbers::pi * i / n;
            S[static_cast<size_t>(i)] = static_cast<float>(std::sin(a));
            C[static_cast<size_t>(i)] = static_cast<float>(std::cos(a));
        }
    };
    fill(FResolution, FSinRes, FCosRes);
    fill(20 * FResolution, FSin20Res, FCos20Res);
}

// The colours are copied, so the caller keeps its own gradient and may change it later without
// effect here. The four setters below work alike.
void TLensFlare_::SetGlowGradient(const TGLFlareGradient& G) {
    FGlowGradient->Assign(G);
    StructureChanged();
}
void TLensFlare_::SetRingGradient(const TGLFlareGradient& G) {
    FRingGradient->Assign(G);
    StructureChanged();
}
void TLensFlare_::SetStreaksGradient(const TGLFlareGradient& G) {
    FStreaksGradient->Assign(G);
    StructureChanged();
}
void TLensFlare_::SetRaysGradient(const TGLFlareGradient& G) {
    FRaysGradient->Assign(G);
    StructureChanged();
}
void TLensFlare_::SetSecondariesGradient(const TGLFlareGradient& G) {
    FSecondariesGradient->Assign(G);
    StructureChanged();
}

double TLensFlare_::Random() {
    // A linear congruential generator of the usual 32-bit kind: cheap, and the same sequence on
    // every platform for the same seed.
    FRandSeed = FRandSeed * 134775813u + 1u;
    // The product wraps modulo 2^32, so the quotient stays below 1. From state 0 the next states
    // are 1 and 134775814, giving about 0.0000000002 and 0.031.
    return FRandSeed / 4294967296.0;
}

// A source that is not a lens flare passes on its TPoint_ part alone. The drawn size and the
// occlusion flag are not copied, since BuildList works them out for each frame.
void TLensFlare_::Assign(const TGLZorvSceneObject& Source) {
    TPoint_::Assign(Source);
    const auto* f = dynamic_cast<const TLensFlare_*>(&Source);
    if (!f) return;
    FSize = f->FSize;
    FSeed = f->FSeed;
    FSqueeze = f->FSqueeze;
    FNumStreaks = f->FNumStreaks;
    FStreakWidth = f->FStreakWidth;
    FStreakAngle = f->FStreakAngle;
    FNumSecs = f->FNumSecs;
    FAutoZTest = f->FAutoZTest;
    FElements = f->FElements;
    FDynamic = f->FDynamic;
    // The setter keeps the tables in step with the resolution. Copying the bare number would let
    // DrawFlare index past the end of shorter tables.
    SetResolution(f->FResolution);
    FGlowGradient->Assign(*f->FGlowGradient);
    FRingGradient->Assign(*f->FRingGradient);
    FStreaksGradient->Assign(*f->FStreaksGradient);
    FRaysGradient->Assign(*f->FRaysGradient);
    FSecondariesGradient->Assign(*f->FSecondariesGradient);
    // Needed even after SetResolution, which reports nothing when the resolution is already the
    // same.
    StructureChanged();
}

namespace {
void Colour(const TGLZorvColor& C) { glColor4fv(C.AsAddress()); }
}  // namespace

void TLensFlare_::BuildList(TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    (void)ParentDrawStates;
    if (rci.drawState == TDrawState::dsPicking) return;

    // GL returns matrices column by column, so the sums below take row r from elements r, r+4, r+8
    // and r+12.
    GLdouble mv[16], pr[16];
    GLint vp[4];
    glGetDoublev(GL_MODELVIEW_MATRIX, mv);
    glGetDoublev(GL_PROJECTION_MATRIX, pr);
    glGetIntegerv(GL_VIEWPORT, vp);
    // The flare sits at the origin of its own coordinate system, so OCS_WCS alone gives its world
    // position.
    const TPoint3D P = TransformPoint(TPoint3D{}, *OCS_WCS());
    // In front of the camera: the eye looks down its -z axis, orthographic or perspective alike.
    const double eyeX = mv[0] * P.x + mv[4] * P.y + mv[8] * P.z + mv[12];
    const double eyeY = mv[1] * P.x + mv[5] * P.y + mv[9] * P.z + mv[13];
    const double eyeZ = mv[2] * P.x + mv[6] * P.y + mv[10] * P.z + mv[14];
    GLdouble sx = 0, sy = 0, sz = 0;
    const bool projected = gluProject(P.x, P.y, P.z, mv, pr, vp, &sx, &sy, &sz) == GL_TRUE;
    const int W = vp[2], H = vp[3];
    // gluProject includes the viewport's corner. Without it sx and sy run from 0 to W and H, and
    // the corner is added again where the depth buffer is read.
    sx -= vp[0];
    sy -= vp[1];
    // The eyeZ test is needed because a perspective projection also gives window positions to
    // points behind the eye. The upper bounds are exclusive so that the truncated position is a
    // pixel inside the viewport.
    const bool inView = eyeZ < 0.0 && projected && sx >= 0 && sx < W && sy >= 0 && sy < H;

    FFlareIsNotOccluded = true;
    if (inView && FAutoZTest) {
        // Hidden when what the depth buffer holds at the flare's pixel lies a drawing unit or more
        // nearer to the camera than the flare.
        GLfloat depth = 1.0f;
        // This sees what has been drawn up to now, so geometry drawn later in the frame cannot
        // hide the flare.
        glReadPixels(vp[0] + static_cast<GLint>(sx), vp[1] + static_cast<GLint>(sy), 1, 1, GL_DEPTH_COMPONENT,
                     GL_FLOAT, &depth);
        GLdouble qx = 0, qy = 0, qz = 0;
        // A depth of 1 is the far plane, the usual cleared value, and leaves the flare visible.
        // The added 0.5 aims at the pixel's centre.
        if (depth < 1.0f && gluUnProject(vp[0] + std::floor(sx) + 0.5, vp[1] + std::floor(sy) + 0.5, depth, mv, pr,
                                         vp, &qx, &qy, &qz) == GL_TRUE) {
            const double qex = mv[0] * qx + mv[4] * qy + mv[8] * qz + mv[12];
            const double qey = mv[1] * qx + mv[5] * qy + mv[9] * qz + mv[13];
            const double qez = mv[2] * qx + mv[6] * qy + mv[10] * qz + mv[14];
            const double flareDist = std::sqrt(eyeX * eyeX + eyeY * eyeY + eyeZ * eyeZ);
            const double depthDist = std::sqrt(qex * qex + qey * qey + qez * qez);
            // With the flare 10 units away, a surface at 9.5 gives 0.5 and the flare stays, while
            // one at 8.5 gives 1.5 and hides it. A surface behind the flare gives a negative
            // difference.
            FFlareIsNotOccluded = flareDist - depthDist < 1.0;
        }
    }
    FCurrSize = inView && FFlareIsNotOccluded ? static_cast<float>(FSize) : 0.0f;

    // The attribute stack saves the matrix mode but not the matrices, so these are pushed
    // separately below. Every push needs its pop at the end, or later entities would be drawn with
    // the flare's state.
    glPushAttrib(GL_ENABLE_BIT | GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_LINE_BIT | GL_CURRENT_BIT |
                 GL_TRANSFORM_BIT | GL_HINT_BIT);
    glMatrixMode(GL_PROJECTION);
    glPushMatrix();
    glLoadIdentity();
    // One unit becomes one pixel with the origin in the window's centre: at W = 800, x = 400 lands
    // on the right edge.
    if (W > 0 && H > 0) glScaled(2.0 / W, 2.0 / H, 1.0);
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadIdentity();
    glDisable(GL_LIGHTING);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_FOG);
    glDisable(GL_COLOR_MATERIAL);
    glDisable(GL_CULL_FACE);
    glDisable(GL_TEXTURE_2D);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    // Adds the colour times its alpha to what is there, so the flare can brighten the picture but
    // not darken it.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    if (FCurrSize > 0.0f && W > 0 && H > 0) DrawFlare(sx - W / 2.0, sy - H / 2.0, W, H);
    glMatrixMode(GL_PROJECTION);
    glPopMatrix();
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glPopAttrib();
}

// Expects the pixel matrices and blending set by BuildList; Cx and Cy are pixels from the window's
// centre. Rays and secondary flares draw from the same random sequence in this order, so switching
// the rays off also moves the secondary flares.
void TLensFlare_::DrawFlare(double Cx, double Cy, int W, int H) {
    (void)W;
    (void)H;
    FRandSeed = static_cast<uint32_t>(FSeed);
    const double size = FCurrSize;
    const int res = FResolution;
    const bool main = FElements.Contains(TFlareElement::feGlow) || FElements.Contains(TFlareElement::feRing) ||
                      FElements.Contains(TFlareElement::feStreaks) || FElements.Contains(TFlareElement::feRays);
    if (main) {
        glPushMatrix();
        glTranslated(Cx, Cy, 0.0);
        if (FElements.Contains(TFlareElement::feGlow)) {
            glBegin(GL_TRIANGLE_FAN);
            Colour(FGlowGradient->FromColor());
            glVertex2d(0.0, 0.0);
            Colour(FGlowGradient->ToColor());
            for (int i = 0; i <= res; ++i) {
                // The last step wraps to entry 0, which closes the circle exactly on its first
                // vertex.
                const size_t k = static_cast<size_t>(i % res);
                glVertex2d(FCosRes[k] * size, FSinRes[k] * size * FSqueeze);
            }
            glEnd();
        }
        if (FElements.Contains(TFlareElement::feStreaks)) {
            glEnable(GL_LINE_SMOOTH);
            // GL rejects a line width of 0 or less.
            glLineWidth(std::max(FStreakWidth, 1.0f));
            glBegin(GL_LINES);
            for (int i = 0; i < FNumStreaks; ++i) {
                // The streaks share the full turn evenly: four of them at 45 degrees point to 45,
                // 135, 225 and 315.
                const double a = FStreakAngle * std::numbers::pi / 180.0 + 2.0 * std::numbers::pi * i / FNumStreaks;
                Colour(FStreaksGradient->FromColor());
                glVertex2d(0.0, 0.0);
                Colour(FStreaksGradient->ToColor());
                glVertex2d(1.5 * size * std::cos(a), 1.5 * size * std::sin(a) * FSqueeze);
            }
            glEnd();
            // The rays that follow are also lines and are meant to be thin and unsmoothed.
            glDisable(GL_LINE_SMOOTH);
            glLineWidth(1.0f);
        }
        if (FElements.Contains(TFlareElement::feRays)) {
            glBegin(GL_LINES);
            for (size_t i = 0; i < FSin20Res.size(); ++i) {
                // Every second ray may be half as long again: at size 50, even ones reach up to 50
                // pixels and odd ones up to 75.
                const double len = Random() * size * (i % 2 == 1 ? 1.5 : 1.0);
                Colour(FRaysGradient->FromColor());
                glVertex2d(0.0, 0.0);
                Colour(FRaysGradient->ToColor());
                glVertex2d(FCos20Res[i] * len, FSin20Res[i] * len);
            }
            glEnd();
        }
        if (FElements.Contains(TFlareElement::feRing)) {
            // At size 50 the radii are 28, 30 and 32.
            const double rin = (size - size / 15.0) * 0.6, rmid = size * 0.6, rout = (size + size / 15.0) * 0.6;
            const auto band = [&](double r0, const TGLZorvColor& c0, double r1, const TGLZorvColor& c1) {
                glBegin(GL_QUAD_STRIP);
                for (int i = 0; i <= res; ++i) {
                    const size_t k = static_cast<size_t>(i % res);
                    Colour(c0);
                    glVertex2d(FCosRes[k] * r0, FSinRes[k] * r0);
                    Colour(c1);
                    glVertex2d(FCosRes[k] * r1, FSinRes[k] * r1);
                }
                glEnd();
            };
            // The two bands meet at rmid in the ring colour and run out into the glow's outer
            // colour, so the ring fades to both sides.
            band(rin, FGlowGradient->ToColor(), rmid, FRingGradient->FromColor());
            band(rmid, FRingGradient->FromColor(), rout, FGlowGradient->ToColor());
        }
        glPopMatrix();
    }
    if (FElements.Contains(TFlareElement::feSecondaries)) {
        for (int i = 1; i <= FNumSecs; ++i) {
            // f places the flare on the line through the window's centre: 0 is the centre and
            // negative values lie opposite the main flare. A random 0.75 gives 0.5, then 0.4, so a
            // flare at (100, 50) puts this one at (40, 20).
            double f = Random() * 2.0 - 1.0;
            if (f >= 0.0) f *= 0.8;
            const TGLFlareGradient& g = i % 3 == 0 ? *FGlowGradient : *FSecondariesGradient;
            // At size 50 the radius lies between 1.25 and 13.75 pixels.
            const double r = (Random() + 0.1) * size * 0.25;
            glBegin(GL_TRIANGLE_FAN);
            Colour(g.FromColor());
            glVertex2d(Cx * f, Cy * f);
            Colour(g.ToColor());
            for (int k = 0; k <= res; ++k) {
                const size_t j = static_cast<size_t>(k % res);
                glVertex2d(Cx * f + FCosRes[j] * r, Cy * f + FSinRes[j] * r);
            }
            glEnd();
        }
    }
}

// The factory makes a visible flare at the origin with L as its parent list, and the caller owns
// it.
CAD_REGISTER_ENTITY_KIND(LensFlare, EntityKind::LensFlare, [](TCAD_EntityList& L) -> std::unique_ptr<TCAD_Entity> {
    return std::make_unique<TLensFlare_>(true, TPoint3D{}, 0, 0, 0, &L);
})
