// Quadric entities and lights drawn under the scene harness.

#include <gtest/gtest.h>

#include <QColor>
#include <cstdlib>

#include "CADDocument.h"
#include "CADEntityList.h"
#include "Circle.h"
#include "Light.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"
#include "Sphere.h"

namespace quadric_entities_gl_test {

namespace {

int Brightness(QColor c) { return c.red() + c.green() + c.blue(); }

// A grey sphere of radius 20 at the origin and a parallel light shining towards -x, both
// entities of one list; the light source hangs under the frame's root as under a view's.
struct LitSphereFrame {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    scenetest::TOrthoScene s;
    TLight_* light = nullptr;
    LitSphereFrame() {
        doc.New(true);
        doc.SetLightRoot(s.Root);
        light = static_cast<TLight_*>(
            list.AddEntity(std::make_unique<TLight_>(&list, TPoint3D{0, 0, 0}, true, TLightStyle::lsParallel)));
        light->SetSpotDirection({-1, 0, 0});
        list.AddEntity(std::make_unique<TSphere_>(&list, TPoint3D{0, 0, 0}, 20.0, 32, ZAxis3D, 9));
        s.Root->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
            list.Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
        };
    }
    ~LitSphereFrame() {
        list.Clear();
        doc.SetLightRoot(nullptr);
    }
    QImage Render() { return scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100); }
};

TEST(QuadricEntitiesGL, LightThatDoesNotShineLeavesTheSphereAmbientOnly) {
    ANKORADE_REQUIRE_GL();
    LitSphereFrame f;
    QImage img = f.Render();
    ASSERT_FALSE(img.isNull());
    // x = +-12 units is 24 pixels either side of the centre column 100.
    const int lit = Brightness(img.pixelColor(124, 50)), dark = Brightness(img.pixelColor(76, 50));
    EXPECT_GT(lit, dark + 60) << "lit " << lit << ", dark " << dark;
    EXPECT_NE(img.pixelColor(100, 50), QColor(255, 255, 255)) << "the sphere is drawn";

    f.light->SetShining(false);
    img = f.Render();
    EXPECT_LE(std::abs(Brightness(img.pixelColor(124, 50)) - Brightness(img.pixelColor(76, 50))), 6);
    EXPECT_LT(Brightness(img.pixelColor(124, 50)), lit - 60) << "the light's part is gone";
}

TEST(QuadricEntitiesGL, CircleOfRadiusZeroDrawsNothing) {
    ANKORADE_REQUIRE_GL();
    TCAD_Document doc;
    doc.New(true);
    doc.Globals().Fillmode = 1;
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    auto* c = list.AddEntity(std::make_unique<TCircle_>(&list, TPoint3D{0, 0, 0}, 0.0, 10.0, 0.0, ZAxis3D, 5));
    c->SetQZFlag(1);
    scenetest::TOrthoScene s;
    s.Root->OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        list.Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
    };
    QImage img = scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100);
    ASSERT_FALSE(img.isNull());
    for (int x = 90; x <= 110; x += 5) EXPECT_EQ(img.pixelColor(x, 50), QColor(255, 255, 255)) << x;
    // The same circle with a radius fills its disk.
    static_cast<TCircle_*>(c)->SetRadius(10.0);
    img = scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100);
    EXPECT_NE(img.pixelColor(100, 50), QColor(255, 255, 255));
}

}  // namespace

}  // namespace quadric_entities_gl_test
