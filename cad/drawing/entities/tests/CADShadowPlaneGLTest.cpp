// Shadow planes under the scene harness. A cyan plane of 60 x 30 about the origin (pixels 40..160
// across, 20..80 up) lies under two overlapping filled quads that a light straight above casts
// onto it; only the plane itself is drawn in the scene, so each sampled pixel shows plane and
// shadow alone. Sampled pixel values, never whole pictures.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QColor>
#include <cstdlib>

#include "CADDocument.h"
#include "CADShadowPlane.h"
#include "Light.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"
#include "UniCADObject.h"

namespace cad_shadow_plane_gl_test {

namespace {

// A filled rectangle at height Z that draws in whatever colour is current.
class TQuadCaster_ : public TCAD_Entity {
  public:
    TQuadCaster_(TCAD_EntityList* List, double X0, double X1, double Z)
        : TCAD_Entity(1, 1.0, true, ZAxis3D, 0, 0, 0, 0.0, List, 201, ""), FX0(X0), FX1(X1), FZ(Z) {}
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {
        glBegin(GL_QUADS);
        glVertex3d(FX0, -10, FZ);
        glVertex3d(FX1, -10, FZ);
        glVertex3d(FX1, 10, FZ);
        glVertex3d(FX0, 10, FZ);
        glEnd();
    }
    void ClosestVertex(const TWinPoint&, const TFangContextInfo&, TFangResult&) override {}
    bool IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }
    bool IsTouchRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }

  protected:
    void CalcExtents() override { ExcludeOption(TEntityOption::eoExtentsDirty); }

  private:
    double FX0, FX1, FZ;
};

int Diff(QColor a, QColor b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue());
}

struct ShadowGL : ::testing::Test {
    TCAD_Document doc;
    TCAD_EntityList list{&doc, TEntityListType::eltStandard};
    scenetest::TOrthoScene s;
    TShadowPlane_* plane = nullptr;
    TLight_* light = nullptr;
    TUniversalCADObject* casters = nullptr;

    void SetUp() override {
        doc.New(true);
        list.SetDrawStyle(TSelectDrawStyle::sdLayer);  // as a drawing without a selection draws
        plane = static_cast<TShadowPlane_*>(list.AddEntity(std::make_unique<TShadowPlane_>(
            1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{}, 4, 0, 0, &list)));
        plane->EnableLightning(false);
        plane->SetWidth(60);
        plane->SetHeight(30);
        plane->SetShadowColor({0.0f, 0.0f, 0.0f, 0.5f});
        light = static_cast<TLight_*>(list.AddEntity(
            std::make_unique<TLight_>(&list, TPoint3D{0, 0, 1}, true, TLightStyle::lsParallel)));
        plane->SetShadowedLight(light);
        // Quads over x -20..5 at height 5 and x -5..20 at height 10: overlapping over -5..5.
        casters = doc.Floors().GetItem(0)->ChildList()->NewConstruction("casters");
        casters->PrepareEntityList();
        TCAD_EntityList& c = *casters->Entities();
        c.AddEntity(std::make_unique<TQuadCaster_>(&c, -20, 5, 5));
        c.AddEntity(std::make_unique<TQuadCaster_>(&c, -5, 20, 10));
        plane->SetShadowingObject(casters);
        s.Root->OnRender = [this](TRenderContextInfo& rci, bool, bool) { plane->Render(rci, {}); };
    }
    QImage Picture() { return scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100); }
};

// Pixels on row 50: x = -15 (A only, pixel 70), 0 (both, 100), 15 (B only, 130), 25 (no
// shadow, 150).
TEST_F(ShadowGL, OverlappingCastersDarkenThePlaneOnce) {
    ANKORADE_REQUIRE_GL();
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    const QColor onlyA = img.pixelColor(70, 50), both = img.pixelColor(100, 50), onlyB = img.pixelColor(130, 50),
                 bare = img.pixelColor(150, 50);
    EXPECT_GT(bare.green(), 200) << "the plane shows cyan";
    EXPECT_GT(bare.blue(), 200);
    EXPECT_GT(Diff(onlyA, bare), 150) << "a shadow darkens the plane";
    EXPECT_LE(Diff(both, onlyA), 6) << "the overlap is no darker than one shadow";
    EXPECT_LE(Diff(both, onlyB), 6);
    EXPECT_EQ(img.pixelColor(100, 95), QColor(Qt::white)) << "nothing beside the plane";
}

TEST_F(ShadowGL, SeenFromBehindDrawsNothing) {
    ANKORADE_REQUIRE_GL();
    plane->SetExtrusion({0, 0, -1});
    const QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_EQ(img.pixelColor(100, 50), QColor(Qt::white));
    EXPECT_EQ(img.pixelColor(150, 50), QColor(Qt::white));
}

// The light goes first: the plane draws only itself. The caster node goes first: the plane casts
// the whole object tree (none is bound here), again only itself.
TEST_F(ShadowGL, LightOrNodeGoneLeavesThePlaneAlone) {
    ANKORADE_REQUIRE_GL();
    ASSERT_TRUE(list.RemoveEntity(light, true));
    QImage img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_LE(Diff(img.pixelColor(100, 50), img.pixelColor(150, 50)), 6);
    EXPECT_GT(img.pixelColor(100, 50).green(), 200);

    light = static_cast<TLight_*>(list.AddEntity(
        std::make_unique<TLight_>(&list, TPoint3D{0, 0, 1}, true, TLightStyle::lsParallel)));
    plane->SetShadowedLight(light);
    doc.Floors().GetItem(0)->ChildList()->Remove(*casters, true, true);
    EXPECT_EQ(plane->ShadowingObject(), nullptr);
    img = Picture();
    ASSERT_FALSE(img.isNull());
    EXPECT_LE(Diff(img.pixelColor(100, 50), img.pixelColor(150, 50)), 6);
    EXPECT_FALSE(plane->Rendering());
}

}  // namespace

}  // namespace cad_shadow_plane_gl_test
