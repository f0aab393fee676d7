// Lens flares under the scene harness, on a black background (the flare adds light): it draws
// about its own pixel without OpenGL errors, nothing from behind the camera or with no elements,
// and leaves the OpenGL state as it found it. Sampled pixels and bounding boxes only.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QColor>

#include "CADDocument.h"
#include "CADLensFlare.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"

namespace cad_lens_flare_gl_test {

namespace {

struct LensFlareGL : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    scenetest::TOrthoScene s;
    TLensFlare_* flare = nullptr;
    GLenum Error = GL_NO_ERROR;
    GLboolean DepthTestAfter = GL_FALSE, BlendAfter = GL_TRUE;

    void SetUp() override {
        doc.New(true);
        list.SetDrawStyle(TSelectDrawStyle::sdLayer);
        s.Buffer.BackgroundColor = {0.0f, 0.0f, 0.0f, 1.0f};
        // At (10, 5): pixel (120, 40) of the 200 x 100 picture (rows counted downwards).
        flare = static_cast<TLensFlare_*>(
            list.AddEntity(std::make_unique<TLensFlare_>(true, TPoint3D{10, 5, 0}, 0, 0, 0, &list)));
        flare->SetSize(20);
        s.Root->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
            glEnable(GL_DEPTH_TEST);
            glDisable(GL_BLEND);
            flare->Render(rci, {});
            Error = glGetError();
            DepthTestAfter = glIsEnabled(GL_DEPTH_TEST);
            BlendAfter = glIsEnabled(GL_BLEND);
        };
    }
    QImage Picture() { return scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100); }
};

TEST_F(LensFlareGL, DrawsAboutItsPixelWithoutErrors) {
    ANKORADE_REQUIRE_GL();
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(Error, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FLOAT_EQ(flare->FlareInstantaneousSize(), 20.0f);
    const QRect box = scenetest::NonBackgroundBounds(img, qRgb(0, 0, 0));
    ASSERT_FALSE(box.isEmpty());
    EXPECT_TRUE(box.contains(120, 40));
    const QColor centre = img.pixelColor(120, 40);
    EXPECT_GT(centre.red(), 100) << "the glow's yellowish centre";
    // The glow's radius is 20 pixels and the streaks reach 30: the corner far from the flare and
    // from the line through the window's centre stays dark.
    EXPECT_EQ(img.pixelColor(5, 5), QColor(Qt::black));
    EXPECT_TRUE(DepthTestAfter);
    EXPECT_FALSE(BlendAfter);
}

// The camera sits at z = 1000 looking down: a flare above it is behind it.
TEST_F(LensFlareGL, BehindTheCameraDrawsNothing) {
    ANKORADE_REQUIRE_GL();
    flare->SetP1({10, 5, 1500});
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(Error, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_FLOAT_EQ(flare->FlareInstantaneousSize(), 0.0f);
    EXPECT_TRUE(scenetest::NonBackgroundBounds(img, qRgb(0, 0, 0)).isEmpty());
}

TEST_F(LensFlareGL, NoElementsDrawNothingAndRestoreTheState) {
    ANKORADE_REQUIRE_GL();
    flare->SetElements({});
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(Error, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_TRUE(scenetest::NonBackgroundBounds(img, qRgb(0, 0, 0)).isEmpty());
    EXPECT_TRUE(DepthTestAfter);
    EXPECT_FALSE(BlendAfter);
}

// Something drawn in front of the flare's position hides it.
TEST_F(LensFlareGL, HiddenBehindWhatIsDrawnInFront) {
    ANKORADE_REQUIRE_GL();
    scenetest::TQuad cover(s.Palette, 1, 0, 0, 20, 10, 100.0);
    s.Root->OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        glEnable(GL_DEPTH_TEST);
        cover.Render(rci, {});
        flare->Render(rci, {});
    };
    ASSERT_FALSE(Picture().isNull());
    EXPECT_FALSE(flare->FlareIsNotOccluded());
    EXPECT_FLOAT_EQ(flare->FlareInstantaneousSize(), 0.0f);
    flare->SetAutoZTest(false);
    ASSERT_FALSE(Picture().isNull());
    EXPECT_FLOAT_EQ(flare->FlareInstantaneousSize(), 20.0f);
}

}  // namespace

}  // namespace cad_lens_flare_gl_test
