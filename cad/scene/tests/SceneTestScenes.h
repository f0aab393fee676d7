#pragma once
// Small scenes the GL tests draw: an orthographic view of 200 x 100 pixels with the camera at
// (0, 0, 1000) looking down -z (focal length 1, scale 1, so the view spans x -50..50 and
// y -25..25), a root object whose OnRender draws the test's objects, and the palette.

#include <GL/gl.h>
#include <GL/glu.h>

#include <functional>
#include <vector>

#include "ACADColors.h"
#include "GLZorvObjects.h"
#include "MaterialLibrary.h"
#include "SceneBuffer.h"

namespace scenetest {

// An axis-parallel rectangle in the plane z = Z facing +z, in a palette colour drawn unlit, or
// in a library material when one is given.
class TQuad : public TGLZorvSceneObject {
  public:
    TQuad(TZorvCADColors& Palette, int ColorIndex, double X0, double Y0, double X1, double Y1, double Z = 0.0)
        : FPalette(Palette), FColorIndex(ColorIndex), FX0(X0), FY0(Y0), FX1(X1), FY1(Y1), FZ(Z) {}
    TGLLibMaterial* Material = nullptr;
    int Builds = 0;

    void BuildList(TRenderContextInfo& rci, TParentDrawStates) override {
        ++Builds;
        if (Material) {
            Material->Apply(rci);
        } else {
            TZorvCADColor* c = FPalette.BeginUse(FColorIndex);
            c->ApplyUnlit(rci);
            FPalette.EndUse(c);
        }
        // Texture coordinates run 0..1 over the quad.
        glBegin(GL_QUADS);
        glNormal3d(0.0, 0.0, 1.0);
        glTexCoord2d(0.0, 0.0);
        glVertex3d(FX0, FY0, FZ);
        glTexCoord2d(1.0, 0.0);
        glVertex3d(FX1, FY0, FZ);
        glTexCoord2d(1.0, 1.0);
        glVertex3d(FX1, FY1, FZ);
        glTexCoord2d(0.0, 1.0);
        glVertex3d(FX0, FY1, FZ);
        glEnd();
        if (Material) Material->UnApply(rci);
    }

  private:
    TZorvCADColors& FPalette;
    int FColorIndex;
    double FX0, FY0, FX1, FY1, FZ;
};

// A GLU sphere lit in a palette colour.
class TSphere : public TGLZorvSceneObject {
  public:
    TSphere(TZorvCADColors& Palette, int ColorIndex, TPoint3D Centre, double Radius)
        : FPalette(Palette), FColorIndex(ColorIndex), FCentre(Centre), FRadius(Radius) {}
    void BuildList(TRenderContextInfo& rci, TParentDrawStates) override {
        TZorvCADColor* c = FPalette.BeginUse(FColorIndex);
        c->ApplyLit(rci);
        FPalette.EndUse(c);
        GLUquadric* q = gluNewQuadric();
        gluQuadricNormals(q, GLU_SMOOTH);
        glPushMatrix();
        glTranslated(FCentre.x, FCentre.y, FCentre.z);
        gluSphere(q, FRadius, 48, 24);
        glPopMatrix();
        gluDeleteQuadric(q);
    }

  private:
    TZorvCADColors& FPalette;
    int FColorIndex;
    TPoint3D FCentre;
    double FRadius;
};

struct TOrthoScene {
    TZorvCADColors Palette;
    TGLScene Scene;
    TGLSceneBuffer Buffer;
    TGLCamera* Camera;
    TGLZorvBaseRootClass* Root;
    std::vector<TGLZorvSceneObject*> Drawn;

    TOrthoScene() {
        Root = Scene.Objects().AddNewChild<TGLZorvBaseRootClass>();
        Camera = Scene.Objects().AddNewChild<TGLCamera>();
        Camera->CameraStyle = TGLCameraStyle::csOrthogonal;
        Camera->FocalLength = 1.0;
        Camera->SceneScale = 1.0;
        Camera->DepthOfView = 2000.0;
        Camera->SetPosition({0.0, 0.0, 1000.0});
        Buffer.Scene = &Scene;
        Buffer.Camera = Camera;
        Buffer.Resize(200, 100);
        Root->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
            for (TGLZorvSceneObject* o : Drawn) o->Render(rci, {});
        };
    }
};

}  // namespace scenetest
