// Viewports under the scene harness: the model shows only inside the window (or the clip
// outline), and a viewport inside the model it shows does not draw itself again. Pixels are
// sampled along the model line, never compared as pictures.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QColor>

#include "CADDocument.h"
#include "CADLine.h"
#include "CADViewport.h"
#include "Circle.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"
#include "UniCADObject.h"
#include "EntityGLScene.h"

namespace cad_viewport_gl_test {

namespace {

// The model: one list, drawn in whatever pass is asked for; may hold the viewport itself.
using ModelTree = entitygl::TOneListTree;

bool IsBlue(QColor c) { return c.blue() > 200 && c.red() < 80 && c.green() < 80; }
bool IsGreen(QColor c) { return c.green() > 200 && c.red() < 80 && c.blue() < 80; }

// The scene spans x -50..50 and y -25..25 over 200 x 100 pixels: 2 pixels a unit, the origin at
// pixel (100, 50).
struct ViewportGL : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList model{&doc, TEntityListType::eltStandard};
    TCAD_EntityList paper{&doc, TEntityListType::eltStandard};
    ModelTree tree;
    scenetest::TOrthoScene s;
    TViewport_* vp = nullptr;
    GLenum Error = GL_NO_ERROR;

    void SetUp() override {
        doc.New(true);
        paper.SetDrawStyle(TSelectDrawStyle::sdLayer);  // as a drawing without a selection draws
        tree.list = &model;
        doc.SetDrawingTree(&tree);
        // A blue model line along y = 0 from x = -45 to 45.
        auto* line = model.AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{-45, 0, 0},
                                                              TPoint3D{45, 0, 0}, 5, 0, 0, &model));
        line->EnableLightning(false);
        // A green window of 40 x 20 about the origin showing the model at scale 1: pixels
        // 60..140 across, 30..70 up.
        vp = static_cast<TViewport_*>(
            paper.AddEntity(std::make_unique<TViewport_>(1, 1.0, true, ZAxis3D, 3, 0, 0, "VP", &paper)));
        vp->EnableLightning(false);
        vp->SetWidth(40);
        vp->SetHeight(20);
        vp->SetViewHeight(20);
        vp->SetViewDir({0, 0, 1});
        vp->SetID(2);
        vp->NotifyChange(vp);
        s.Root->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
            vp->Render(rci, {});
            Error = glGetError();
        };
    }
    void TearDown() override { doc.SetDrawingTree(nullptr); }
    QImage Picture() { return scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100); }
    // Whether column X shows the blue line near the middle row.
    static bool InkAt(const QImage& img, int X) {
        for (int y = 47; y <= 53; ++y)
            if (IsBlue(img.pixelColor(X, y))) return true;
        return false;
    }
    static int InkedColumns(const QImage& img, int From, int To) {
        int n = 0;
        for (int x = From; x <= To; ++x) n += InkAt(img, x) ? 1 : 0;
        return n;
    }
};

TEST_F(ViewportGL, ModelLineShowsOnlyInsideTheWindow) {
    ANKORADE_REQUIRE_GL();
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(Error, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GE(InkedColumns(img, 66, 134), 65) << "inside the window";
    EXPECT_EQ(InkedColumns(img, 5, 55), 0) << "left of the window";
    EXPECT_EQ(InkedColumns(img, 145, 195), 0) << "right of the window";
    // The frame is drawn in the viewport's own colour at its left and right edges.
    bool left = false, right = false;
    for (int x = 58; x <= 62; ++x) left = left || IsGreen(img.pixelColor(x, 40));
    for (int x = 138; x <= 142; ++x) right = right || IsGreen(img.pixelColor(x, 40));
    EXPECT_TRUE(left);
    EXPECT_TRUE(right);
}

// The same frame drawn twice: the stencil mask of the first frame does not linger, and the GL
// state after the viewport is what it was before (a line drawn afterwards outside the window
// shows).
TEST_F(ViewportGL, StateAfterTheViewportLetsLaterDrawingThrough) {
    ANKORADE_REQUIRE_GL();
    GLboolean stencilAfter = GL_TRUE, colourMaskAfter[4] = {GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE};
    auto* after = paper.AddEntity(std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{-45, 10, 0},
                                                           TPoint3D{-30, 10, 0}, 5, 0, 0, &paper));
    after->EnableLightning(false);
    s.Root->OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        vp->Render(rci, {});
        stencilAfter = glIsEnabled(GL_STENCIL_TEST);
        glGetBooleanv(GL_COLOR_WRITEMASK, colourMaskAfter);
        after->Render(rci, {});
    };
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_FALSE(stencilAfter);
    EXPECT_TRUE(colourMaskAfter[0] && colourMaskAfter[1] && colourMaskAfter[2] && colourMaskAfter[3]);
    // The later line at y = 10 (row 30) from x = -45 to -30 (pixels 10..40).
    bool drawn = false;
    for (int y = 27; y <= 33; ++y) drawn = drawn || IsBlue(img.pixelColor(25, y));
    EXPECT_TRUE(drawn);
}

// A circle of radius 5 in the object tree clips the window: the line shows across pixels
// 90..110 only, and no frame is drawn.
TEST_F(ViewportGL, CircularClipEntityMasksToTheCircle) {
    ANKORADE_REQUIRE_GL();
    TUniversalCADObject* node = doc.Floors().GetItem(0)->ChildList()->NewConstruction("clip");
    node->PrepareEntityList();
    TCAD_Entity* circle = node->Entities()->AddEntity(
        std::make_unique<TCircle_>(node->Entities(), TPoint3D{}, 5.0, 0.0, 0.0, ZAxis3D, 1));
    vp->SetClipboundobjecthandle(circle->Entityhandle());
    vp->NotifyChange(vp);
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(Error, static_cast<GLenum>(GL_NO_ERROR));
    EXPECT_GE(InkedColumns(img, 94, 106), 12);
    EXPECT_EQ(InkedColumns(img, 64, 86), 0);
    EXPECT_EQ(InkedColumns(img, 114, 136), 0);
    for (int x = 58; x <= 62; ++x) EXPECT_FALSE(IsGreen(img.pixelColor(x, 40))) << x;
}

// A viewport inside the model it shows: the model is drawn once per pass, and the viewport
// inside it draws nothing a second time.
TEST_F(ViewportGL, ViewportInsideItsOwnModelDrawsItOnce) {
    ANKORADE_REQUIRE_GL();
    TCAD_Entity* self = model.AddEntity(std::make_unique<TViewport_>(1, 1.0, true, ZAxis3D, 3, 0, 0, "", &model));
    vp = static_cast<TViewport_*>(self);
    vp->SetWidth(40);
    vp->SetHeight(20);
    vp->SetViewHeight(20);
    vp->SetID(2);
    vp->NotifyChange(vp);
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(tree.Renders, 2);  // the opaque pass and the blended pass, nothing nested
    EXPECT_FALSE(vp->Rendering());
    EXPECT_GE(InkedColumns(img, 66, 134), 65);
}

}  // namespace

}  // namespace cad_viewport_gl_test
