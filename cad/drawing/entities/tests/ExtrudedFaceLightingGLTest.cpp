// Extruded outlines under a light: a face of an extruded polyline that faces the light must come
// out as bright as its material's diffuse colour under that light, whichever way the outline
// runs, whatever the extrusion direction and whether the material is a plain colour or a texture.
// This is what makes the channel and the attachment plates of the design pictures read as metal
// and not as black shapes.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "CADDocument.h"
#include "CADLWPolyline.h"
#include "CADPolyline.h"
#include "EntityGLScene.h"
#include "LightSource.h"
#include "MaterialLibrary.h"

namespace extruded_face_lighting_gl_test {

namespace {

enum class TKind { LW, Poly };
enum class TBrush { Colour, Texture };

struct TLitCase {
    const char* Name;
    TKind Kind;
    // The extrusion of the outline: Z shows the top face to the camera, (1, 0, 0) a wall (the
    // channel's body is drawn this way), (0, 0, -1) the bottom face.
    TPoint3D Extrusion;
    double Thickness;
    // Counter-clockwise or clockwise in object coordinates.
    bool Clockwise;
    TBrush Brush;
};

// Grey level the material gives under the light, 0..255: the light shines straight at the face
// (cos 1), white, no ambient anywhere, no specular, no emission; GL_MODULATE multiplies the
// lit colour by the texture's grey.
constexpr double kDiffuse = 0.6;
constexpr int kTextureGrey = 200;
int ExpectedGrey(TBrush b) {
    return b == TBrush::Colour ? static_cast<int>(std::lround(kDiffuse * 255.0)) : kTextureGrey;
}

class ExtrudedFaceLighting : public entitygl::TEntityScene, public ::testing::WithParamInterface<TLitCase> {};

// The outline in object coordinates: a 30 x 20 rectangle around the origin. With extrusion Z and
// positive thickness the camera (looking down -z) sees its top; with extrusion (1, 0, 0) object
// y is world z, so the wall over the segment at object y = +10 faces the camera.
TPointList Rectangle(bool Clockwise) {
    TPointList P{{-15, -10, 0}, {15, -10, 0}, {15, 10, 0}, {-15, 10, 0}};
    if (Clockwise) std::reverse(P.begin(), P.end());
    return P;
}

TEST_P(ExtrudedFaceLighting, FaceTowardsTheLightShowsTheDiffuseColour) {
    ANKORADE_REQUIRE_GL();
    const TLitCase& c = GetParam();
    doc.Globals().Fillmode = 1;

    TGLLibMaterial* m = nullptr;
    if (c.Brush == TBrush::Colour) {
        m = &doc.MaterialLibrary().AddMaterial("probe");
    } else {
        QImage grey(16, 16, QImage::Format_RGB32);
        grey.fill(QColor(kTextureGrey, kTextureGrey, kTextureGrey));
        m = &doc.MaterialLibrary().AddTextureMaterial("probe", grey);
    }
    TGLZorvFaceProperties& f = m->Material.FrontProperties();
    f.Ambient().SetColor({0, 0, 0, 1});
    if (c.Brush == TBrush::Colour) f.Diffuse().SetColor({kDiffuse, kDiffuse, kDiffuse, 1});
    f.Specular().SetColor({0, 0, 0, 1});
    f.Emission().SetColor({0, 0, 0, 1});

    const TPointList P = Rectangle(c.Clockwise);
    TCAD_Entity* e = nullptr;
    if (c.Kind == TKind::LW) {
        e = list.AddEntity(std::make_unique<TLWPolyline_>(1, 1.0, true, c.Extrusion, c.Thickness, P,
                                                          TBulgelist{}, 0.0, 0.0, 1, 5, 0, 0, &list));
    } else {
        TVertexList V;
        for (const TPoint3D& p : P) V.AddPoint(p, 0.0);
        e = list.AddEntity(std::make_unique<TPolyline_>(1, 1.0, true, c.Extrusion, TPoint3D{}, c.Thickness, V,
                                                        0.0, 0.0, 1, 5, 0, 0, &list));
    }
    ASSERT_NE(e, nullptr);
    e->SetQZFlag(7);
    e->SetPrivateBrush("probe");

    // No light model ambient, so that only the one light counts.
    BeforeDrawing = [] {
        const float none[4] = {0, 0, 0, 1};
        glLightModelfv(GL_LIGHT_MODEL_AMBIENT, none);
    };
    auto* light = s.Scene.Objects().AddNewChild<TGLLightSource>();
    light->LightStyle = TLightStyle::lsParallel;
    light->SpotDirection = {0, 0, -1};
    light->Diffuse = {1, 1, 1, 1};
    light->Ambient = {0, 0, 0, 1};
    light->Specular = {0, 0, 0, 1};

    const QImage img = Render();
    ASSERT_FALSE(img.isNull());
    const QString file = scenetest::PictureDir() + "/extruded-face-lighting-" +
                         QString::fromLatin1(c.Name).replace(' ', '-').replace(',', "") + ".png";
    img.save(file);
    // Inside the face seen: two pixels a unit, world (0, 0) at pixel (100, 50). A top or bottom
    // covers x -15..15, y -10..10; a wall along x covers x 0..40 (thickness), y -15..15.
    const bool Wall = c.Extrusion.x != 0.0;
    const double x0 = Wall ? 20.0 : 0.0;
    for (const TPoint3D w : {TPoint3D{x0, 0, 0}, TPoint3D{x0 - 10, -5, 0}, TPoint3D{x0 + 10, 5, 0}}) {
        const QPoint px(static_cast<int>(100 + 2 * w.x), static_cast<int>(50 - 2 * w.y));
        const QColor got = img.pixelColor(px);
        EXPECT_NEAR(got.red(), ExpectedGrey(c.Brush), 6)
            << "at " << px.x() << "," << px.y() << ": " << got.name().toStdString() << " (see "
            << file.toStdString() << ")";
        EXPECT_NEAR(got.green(), got.red(), 3);
        EXPECT_NEAR(got.blue(), got.red(), 3);
    }
}

const TPoint3D kDown{0, 0, -1};
const TPoint3D kAlongX{1, 0, 0};

INSTANTIATE_TEST_SUITE_P(
    Cases, ExtrudedFaceLighting,
    ::testing::Values(
        TLitCase{"lw top ccw", TKind::LW, ZAxis3D, 10.0, false, TBrush::Colour},
        TLitCase{"lw top cw", TKind::LW, ZAxis3D, 10.0, true, TBrush::Colour},
        TLitCase{"lw top textured", TKind::LW, ZAxis3D, 10.0, false, TBrush::Texture},
        TLitCase{"lw bottom, negative thickness", TKind::LW, ZAxis3D, -10.0, false, TBrush::Colour},
        TLitCase{"lw wall ccw", TKind::LW, kAlongX, 40.0, false, TBrush::Colour},
        TLitCase{"lw wall cw", TKind::LW, kAlongX, 40.0, true, TBrush::Colour},
        TLitCase{"lw wall textured", TKind::LW, kAlongX, 40.0, false, TBrush::Texture},
        TLitCase{"lw bottom, extrusion turned down", TKind::LW, kDown, 10.0, false, TBrush::Colour},
        TLitCase{"lw flat ccw", TKind::LW, ZAxis3D, 0.0, false, TBrush::Colour},
        TLitCase{"lw flat cw", TKind::LW, ZAxis3D, 0.0, true, TBrush::Colour},
        TLitCase{"lw flat cw textured", TKind::LW, ZAxis3D, 0.0, true, TBrush::Texture},
        TLitCase{"polyline flat ccw", TKind::Poly, ZAxis3D, 0.0, false, TBrush::Colour},
        TLitCase{"polyline flat cw", TKind::Poly, ZAxis3D, 0.0, true, TBrush::Colour},
        TLitCase{"polyline top ccw", TKind::Poly, ZAxis3D, 10.0, false, TBrush::Colour},
        TLitCase{"polyline top cw", TKind::Poly, ZAxis3D, 10.0, true, TBrush::Colour},
        TLitCase{"polyline wall ccw", TKind::Poly, kAlongX, 40.0, false, TBrush::Colour},
        TLitCase{"polyline wall cw", TKind::Poly, kAlongX, 40.0, true, TBrush::Colour}),
    [](const ::testing::TestParamInfo<TLitCase>& i) {
        std::string n = i.param.Name;
        for (char& ch : n)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return n;
    });

}  // namespace

}  // namespace extruded_face_lighting_gl_test
