// A frame of the document under the scene harness: a blended entity listed before an opaque one
// still ends up over it, because the opaque pass runs first.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QColor>

#include "CADDocument.h"
#include "EntityGLScene.h"
#include "MaterialLibrary.h"

namespace cad_entity_blend_gl_test {

namespace {

// A rectangle between two corners at the height of the first.
class TQuad_ : public TCAD_Entity {
  public:
    TQuad_(TCAD_EntityList* L, int16_t Col, TPoint3D A, TPoint3D B)
        : TCAD_Entity(1, 1.0, true, ZAxis3D, Col, 0, 0, 0.0, L, 200, ""), P1(A), P2(B) {}
    TPoint3D P1, P2;
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {
        glBegin(GL_QUADS);
        glNormal3d(0, 0, 1);
        glVertex3d(P1.x, P1.y, P1.z);
        glVertex3d(P2.x, P1.y, P1.z);
        glVertex3d(P2.x, P2.y, P1.z);
        glVertex3d(P1.x, P2.y, P1.z);
        glEnd();
    }
    void ClosestVertex(const TWinPoint&, const TFangContextInfo&, TFangResult&) override {}
    bool IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override {
        return false;
    }
    bool IsTouchRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }

  protected:
    void CalcExtents() override { SetExtents(P2, P1); }
};

using entitygl::Near;

struct EntityBlendGL : entitygl::TEntityScene {};

TEST_F(EntityBlendGL, BlendedEntityListedFirstIsDrawnOverTheOpaqueOne) {
    ANKORADE_REQUIRE_GL();
    doc.Fang().FangStyle = TCADFang_Style::fsFangBold;

    // Half-transparent red, self-lit, nothing for the lights to add.
    TGLLibMaterial& glass = doc.MaterialLibrary().AddMaterial("glass");
    glass.Material.BlendingMode = TBlendingMode::bmTransparency;
    glass.Material.FrontProperties().Ambient().SetColor({0, 0, 0, 0.5f});
    glass.Material.FrontProperties().Diffuse().SetColor({0, 0, 0, 0.5f});
    glass.Material.FrontProperties().Emission().SetColor({1, 0, 0, 1});

    // Drawing units: one pixel is half a unit, the window spans x -50..50 and y -25..25.
    // The glass lies one unit nearer the camera: coplanar faces would lose the depth test.
    TCAD_Entity* red =
        list.AddEntity(std::make_unique<TQuad_>(&list, 1, TPoint3D{-40, -20, 1}, TPoint3D{10, 20, 1}));
    red->SetPrivateBrush("glass");
    TCAD_Entity* blue =
        list.AddEntity(std::make_unique<TQuad_>(&list, 5, TPoint3D{-10, -20, 0}, TPoint3D{40, 20, 0}));
    blue->EnableLightning(false);  // palette blue as it is
    ASSERT_TRUE(red->IsBlended());
    ASSERT_FALSE(blue->IsBlended());
    QImage img = Render();
    ASSERT_FALSE(img.isNull());
    // x = 0 units is pixel 100; overlap 0..10 px left of it is x -10..10 units = px 80..120.
    EXPECT_TRUE(Near(img.pixelColor(110, 50), 128, 0, 127)) << img.pixelColor(110, 50).name().toStdString();
    EXPECT_TRUE(Near(img.pixelColor(40, 50), 255, 128, 128)) << img.pixelColor(40, 50).name().toStdString();
    EXPECT_TRUE(Near(img.pixelColor(160, 50), 0, 0, 255)) << img.pixelColor(160, 50).name().toStdString();
    EXPECT_TRUE(Near(img.pixelColor(5, 5), 255, 255, 255));

    // One pass in list order instead: the glass is drawn before the blue exists, which then fails
    // the depth test behind it; the overlap shows the glass over white. This is what the
    // two passes prevent.
    s.Root->OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        list.Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
    };
    img = Render();
    EXPECT_TRUE(Near(img.pixelColor(110, 50), 255, 128, 128)) << img.pixelColor(110, 50).name().toStdString();
}

}  // namespace

}  // namespace cad_entity_blend_gl_test
