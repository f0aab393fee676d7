#include <gtest/gtest.h>

#include <QDir>

#include "OffscreenGL.h"
#include "SceneTestScenes.h"
#include "ZorvResXPlorer.h"

namespace scene_render_test {

namespace {

using scenetest::NonBackgroundBounds;
using scenetest::TOrthoScene;
using scenetest::TQuad;
using scenetest::TSphere;

constexpr QRgb kWhite = 0xFFFFFFFF;

QImage Render(TOrthoScene& s, int W, int H, int DPI = 96) {
    return scenetest::TOffscreenGL::Shared()->Render(s.Buffer, W, H, DPI);
}

int Brightness(QRgb p) { return qRed(p) + qGreen(p) + qBlue(p); }

// The view spans x -50..50 and y -25..25 over 200 x 100 pixels; the quad over x 0..50 reaches
// past the top and bottom, so it covers exactly the right half.
TEST(SceneRender, UnlitQuadInPaletteColourOneFillsTheRightHalfInRed) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TQuad quad(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    s.Drawn.push_back(&quad);
    EXPECT_NEAR(s.Buffer.WorldToScreen({25.0, 0.0, 0.0}).x, 150.0, 1e-9);
    EXPECT_NEAR(s.Buffer.WorldToScreen({25.0, 0.0, 0.0}).y, 50.0, 1e-9);

    const QImage image = Render(s, 200, 100);
    ASSERT_EQ(image.size(), QSize(200, 100));
    const QRect box = NonBackgroundBounds(image, kWhite);
    EXPECT_NEAR(box.left(), 100, 1);
    EXPECT_NEAR(box.right(), 199, 1);
    EXPECT_NEAR(box.top(), 0, 1);
    EXPECT_NEAR(box.bottom(), 99, 1);
    EXPECT_EQ(image.pixel(150, 50), qRgb(255, 0, 0)) << "exactly the palette colour, whatever the lights";
    EXPECT_EQ(image.pixel(105, 5), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(50, 50), qRgb(255, 255, 255));
    EXPECT_EQ(image.pixel(95, 95), qRgb(255, 255, 255));
}

TEST(SceneRender, PictureOfAnotherSizeAndResolutionShowsTheSameView) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TQuad quad(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    s.Drawn.push_back(&quad);
    const QImage image = Render(s, 800, 400, 300);
    ASSERT_EQ(image.size(), QSize(800, 400));
    EXPECT_NEAR(image.dotsPerMeterX() * 0.0254, 300.0, 0.5);
    const QRect box = NonBackgroundBounds(image, kWhite);
    EXPECT_NEAR(box.left(), 400, 1);
    EXPECT_NEAR(box.right(), 799, 1);
    // The on-screen state is untouched: still no frame, zero matrices, 96 dpi, 200 x 100.
    EXPECT_FALSE(s.Buffer.HasRendered());
    EXPECT_EQ(s.Buffer.ProjectionMatrix().val[0][0], 0.0);
    EXPECT_EQ(s.Buffer.RenderDPI(), 96);
    EXPECT_EQ(s.Buffer.Width(), 200);
}

TEST(SceneRender, BufferKeepsTheMatricesOfItsLastFrame) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    scenetest::TOffscreenGL* gl = scenetest::TOffscreenGL::Shared();
    gl->RenderWith(200, 100, [&] { s.Buffer.Render(); });
    EXPECT_TRUE(s.Buffer.HasRendered());
    // Orthographic x scale 2 / (right - left) = 2 / 100.
    EXPECT_NEAR(s.Buffer.ProjectionMatrix().val[0][0], 0.02, 1e-12);
    EXPECT_NEAR(s.Buffer.ViewMatrix().val[3][2], -1000.0, 1e-9);
    EXPECT_TRUE(s.Buffer.LastRenderError().empty());
}

// A scene node draws in its own coordinate system: a 20 x 4 rectangle around its origin, red.
class TNodeRectangle : public TGLBaseSceneObject {
  public:
    void BuildList(TRenderContextInfo& rci) override {
        const TGLColorVector red{1.0f, 0.0f, 0.0f, 1.0f}, black{0.0f, 0.0f, 0.0f, 1.0f};
        rci.GLStates.SetGLMaterialColors(TCullFaceMode::cmFrontAndBack, red, black, black, black, 0.0f);
        glBegin(GL_QUADS);
        glVertex3d(-10.0, -2.0, 0.0);
        glVertex3d(10.0, -2.0, 0.0);
        glVertex3d(10.0, 2.0, 0.0);
        glVertex3d(-10.0, 2.0, 0.0);
        glEnd();
    }
};

// Position (25, 0, 0) and Roll(90): the node's x axis becomes world -y, so the rectangle stands
// 4 units (8 px) wide and 20 units (40 px) high around window point (150, 50).
TEST(SceneRender, NodeDrawsThroughItsLocalMatrix) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    auto* node = s.Scene.Objects().AddNewChild<TNodeRectangle>();
    node->SetPosition({25.0, 0.0, 0.0});
    node->Roll(90.0);
    const QRect box = NonBackgroundBounds(Render(s, 200, 100), kWhite);
    EXPECT_NEAR(box.left(), 146, 1);
    EXPECT_NEAR(box.right(), 153, 1);
    EXPECT_NEAR(box.top(), 30, 1);
    EXPECT_NEAR(box.bottom(), 69, 1);
}

struct TLightRow {
    const char* name;
    TLightStyle style;
    TPoint3D position;
    TPoint3D spotDirection;
};

class LitSphere : public testing::TestWithParam<TLightRow> {};

// A grey sphere of radius 20 at the origin with one light on its +x side: the +x half is
// brighter than the -x half.
TEST_P(LitSphere, IsBrighterOnTheLightsSide) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    auto* light = s.Root->AddNewChild<TGLLightSource>();
    light->LightStyle = GetParam().style;
    light->SetPosition(GetParam().position);
    light->SpotDirection = GetParam().spotDirection;
    if (GetParam().style == TLightStyle::lsSpot) light->SpotCutOff = 60.0f;
    TSphere sphere(s.Palette, 9, {0.0, 0.0, 0.0}, 20.0);
    s.Drawn.push_back(&sphere);
    const QImage image = Render(s, 200, 100);
    // x = +-12 units is 24 pixels either side of the centre column 100.
    const int lit = Brightness(image.pixel(124, 50));
    const int dark = Brightness(image.pixel(76, 50));
    EXPECT_GT(lit, dark + 60) << "lit " << lit << ", dark " << dark;
    EXPECT_NE(image.pixel(100, 50), qRgb(255, 255, 255)) << "the sphere is drawn";
}

INSTANTIATE_TEST_SUITE_P(
    Lights, LitSphere,
    testing::Values(
        TLightRow{"parallel_shining_towards_minus_x", TLightStyle::lsParallel, {0, 0, 0}, {-1, 0, 0}},
        TLightRow{"omni_on_the_plus_x_side", TLightStyle::lsOmni, {200, 0, 0}, {0, 0, -1}},
        TLightRow{"spot_aimed_at_the_sphere", TLightStyle::lsSpot, {200, 0, 0}, {-1, 0, 0}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(SceneRender, LightThatDoesNotShineLeavesOnlyTheAmbientPart) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    auto* light = s.Root->AddNewChild<TGLLightSource>();
    light->LightStyle = TLightStyle::lsParallel;
    light->SpotDirection = {-1.0, 0.0, 0.0};
    light->Shining = false;
    TSphere sphere(s.Palette, 9, {0.0, 0.0, 0.0}, 20.0);
    s.Drawn.push_back(&sphere);
    const QImage image = Render(s, 200, 100);
    EXPECT_LE(std::abs(Brightness(image.pixel(124, 50)) - Brightness(image.pixel(76, 50))), 6);
}

TEST(SceneRender, TransparentMaterialBlendsWithWhatLiesBehind) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TGLMaterialLibrary lib;
    TGLLibMaterial& glass = lib.AddMaterial(QStringLiteral("glass"));
    glass.Material.BlendingMode = TBlendingMode::bmTransparency;
    for (TGLZorvFaceProperties* f : {&glass.Material.FrontProperties(), &glass.Material.BackProperties()}) {
        f->Emission().Initialize({1.0f, 0.0f, 0.0f, 1.0f});
        f->Ambient().Initialize({0.0f, 0.0f, 0.0f, 1.0f});
        // The lit colour takes its alpha from the diffuse colour.
        f->Diffuse().Initialize({0.0f, 0.0f, 0.0f, 0.5f});
    }
    TQuad quad(s.Palette, 0, -50.0, -30.0, 50.0, 30.0);
    quad.Material = &glass;
    s.Drawn.push_back(&quad);
    const QImage image = Render(s, 200, 100);
    const QRgb p = image.pixel(100, 50);
    EXPECT_EQ(qRed(p), 255);
    EXPECT_NEAR(qGreen(p), 128, 2) << "half of the white behind";
    EXPECT_NEAR(qBlue(p), 128, 2);
    EXPECT_FALSE(image.hasAlphaChannel()) << "pictures are opaque, whatever was blended";
}

// The frame itself, not only the picture made of it: a window grab puts the frame over the
// window as premultiplied colour, where a blended face with its colour above its alpha came out
// dark or garbled.
TEST(SceneRender, FrameWithBlendedFacesIsOpaqueEverywhere) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TGLMaterialLibrary lib;
    TGLLibMaterial& glass = lib.AddMaterial(QStringLiteral("glass"));
    glass.Material.BlendingMode = TBlendingMode::bmTransparency;
    TGLZorvFaceProperties& f = glass.Material.FrontProperties();
    f.Emission().Initialize({0.9f, 0.9f, 0.9f, 1.0f});
    f.Ambient().Initialize({0.0f, 0.0f, 0.0f, 0.4f});
    f.Diffuse().Initialize({0.0f, 0.0f, 0.0f, 0.4f});
    // Two glass layers over the left half, one over the right half.
    TQuad lower(s.Palette, 0, -50.0, -30.0, 0.0, 30.0, 0.0),
        upper(s.Palette, 0, -50.0, -30.0, 50.0, 30.0, 1.0);
    lower.Material = upper.Material = &glass;
    s.Drawn = {&lower, &upper};
    s.Buffer.BackgroundColor = {0.5f, 0.5f, 0.5f, 0.0f};
    const QImage frame = scenetest::TOffscreenGL::Shared()->RenderWith(200, 100, [&] { s.Buffer.Render(); });
    ASSERT_FALSE(frame.isNull());
    for (const QPoint px : {QPoint(50, 50), QPoint(150, 50), QPoint(2, 2)}) {
        EXPECT_EQ(qAlpha(frame.pixel(px)), 255) << px.x() << "," << px.y();
        // The colour is what the blending gave: 0.4 x 0.9 + 0.6 x 0.5 = 0.66 over the grey
        // background for one layer.
        if (px.x() == 150) {
            EXPECT_NEAR(qRed(frame.pixel(px)), 168, 3);
        }
    }
}

TEST(SceneRender, TextureFromTheRegistryModulatesTheColour) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TZorvResourceReader reader;
    reader.ReadFromModule(QStringLiteral(":/scenetest/module"));
    TGLMaterialLibrary lib;
    TGLLibMaterial* brush =
        lib.AddTextureMaterial(QStringLiteral("brush"), QStringLiteral("BRUSH2"), &reader);
    ASSERT_NE(brush, nullptr);
    // Self-lit white without an ambient part: the texture's own blue shows.
    brush->Material.FrontProperties().Emission().Initialize({1.0f, 1.0f, 1.0f, 1.0f});
    brush->Material.FrontProperties().Ambient().Initialize({0.0f, 0.0f, 0.0f, 1.0f});
    TQuad quad(s.Palette, 0, -50.0, -30.0, 0.0, 30.0);
    quad.Material = brush;
    s.Drawn.push_back(&quad);
    const QImage image = Render(s, 200, 100);
    EXPECT_EQ(image.pixel(50, 50), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(150, 50), qRgb(255, 255, 255));
    // Modulated by a red self-lit colour, blue texels turn black.
    brush->Material.FrontProperties().Emission().Initialize({1.0f, 0.0f, 0.0f, 1.0f});
    EXPECT_EQ(Render(s, 200, 100).pixel(50, 50), qRgb(0, 0, 0));
}

TEST(SceneRender, ObjectIgnoringTheDepthBufferDrawsOverNearerOnesAndRestoresTheTest) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    TQuad nearQuad(s.Palette, 5, -50.0, -30.0, 50.0, 30.0, 10.0);  // blue, nearer the camera
    TQuad farQuad(s.Palette, 1, -10.0, -10.0, 10.0, 10.0, -10.0);  // red, behind it
    farQuad.SetObjectStyle({TGLObjectStyle::osDirectDraw, TGLObjectStyle::osIgnoreDepthBuffer});
    s.Drawn = {&nearQuad, &farQuad};
    bool depthAfter = false;
    s.Root->OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        nearQuad.Render(rci, {});
        farQuad.Render(rci, {});
        depthAfter = TGLStateCache::IsEnabled(TGLState::DepthTest);
    };
    const QImage image = Render(s, 200, 100);
    EXPECT_EQ(image.pixel(100, 50), qRgb(255, 0, 0));
    EXPECT_EQ(image.pixel(10, 50), qRgb(0, 0, 255));
    EXPECT_TRUE(depthAfter);
}

// One picture for a person to look at: the red quad in the right half, a lit sphere, a
// textured quad and a transparent quad over both.
TEST(SceneRender, HarnessPictureForAPerson) {
    ANKORADE_REQUIRE_GL();
    TOrthoScene s;
    auto* light = s.Root->AddNewChild<TGLLightSource>();
    light->LightStyle = TLightStyle::lsParallel;
    light->SpotDirection = {-1.0, -1.0, -1.0};
    TZorvResourceReader reader;
    reader.ReadFromModule(QStringLiteral(":/scenetest/module"));
    TGLMaterialLibrary lib;
    TGLLibMaterial* brush =
        lib.AddTextureMaterial(QStringLiteral("brush"), QStringLiteral("BRUSH2"), &reader);
    ASSERT_NE(brush, nullptr);
    TGLLibMaterial& glass = lib.AddMaterial(QStringLiteral("glass"));
    glass.Material.BlendingMode = TBlendingMode::bmTransparency;
    glass.Material.FrontProperties().Diffuse().Initialize({0.2f, 0.8f, 0.2f, 0.4f});
    TQuad red(s.Palette, 1, 0.0, -30.0, 50.0, 30.0);
    TSphere sphere(s.Palette, 9, {-25.0, 0.0, 0.0}, 20.0);
    TQuad textured(s.Palette, 0, -48.0, -23.0, -38.0, -13.0, 30.0);
    textured.Material = brush;
    TQuad pane(s.Palette, 0, -15.0, -10.0, 15.0, 10.0, 50.0);
    pane.Material = &glass;
    s.Drawn = {&red, &sphere, &textured, &pane};
    const QImage image = Render(s, 800, 400, 192);
    ASSERT_FALSE(image.isNull());
    const QString path = QDir(scenetest::PictureDir()).filePath(QStringLiteral("cad-scene-harness.png"));
    EXPECT_TRUE(image.save(path)) << path.toStdString();
    EXPECT_EQ(image.pixel(700, 200), qRgb(255, 0, 0));
}

}  // namespace

}  // namespace scene_render_test
