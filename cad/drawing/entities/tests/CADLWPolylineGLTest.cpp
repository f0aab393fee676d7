// Lightweight polylines under the scene harness: a closed outline with its top flag fills only
// while the drawing's fill mode is on.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QColor>

#include "CADDocument.h"
#include "CADFace.h"
#include "CADLWPolyline.h"
#include "EntityGLScene.h"
#include "MaterialLibrary.h"

namespace cadlw_polyline_gl_test {

namespace {

using entitygl::IsBlue;
using entitygl::Near;

struct LWPolylineGL : entitygl::TEntityScene {};
struct SolidGL : entitygl::TEntityScene {};

TEST_F(LWPolylineGL, ClosedOutlineWithTopFlagFillsOnlyInFillMode) {
    ANKORADE_REQUIRE_GL();

    // A concave outline (an L) so that the fill has to be tessellated, colour 5 (blue).
    const TPointList L{{-30, -15, 0}, {30, -15, 0}, {30, 0, 0}, {0, 0, 0}, {0, 15, 0}, {-30, 15, 0}};
    auto* p = static_cast<TLWPolyline_*>(list.AddEntity(std::make_unique<TLWPolyline_>(
        1, 1.0, true, ZAxis3D, 0.0, L, TBulgelist{}, 0.0, 0.0, 1, 5, 0, 0, &list)));
    p->SetQZFlag(1);
    p->EnableLightning(false);

    // One pixel is half a unit: x = 0 is pixel 100, y = 0 pixel 50.
    doc.Globals().Fillmode = 1;
    QImage img = Render();
    ASSERT_FALSE(img.isNull());
    EXPECT_TRUE(IsBlue(img.pixelColor(70, 70)))
        << img.pixelColor(70, 70).name().toStdString();  // inside the L
    EXPECT_TRUE(IsBlue(img.pixelColor(150, 60))) << img.pixelColor(150, 60).name().toStdString();
    // The notch of the L stays empty.
    EXPECT_FALSE(IsBlue(img.pixelColor(140, 30))) << img.pixelColor(140, 30).name().toStdString();

    doc.Globals().Fillmode = 0;
    img = Render();
    EXPECT_FALSE(IsBlue(img.pixelColor(70, 70))) << img.pixelColor(70, 70).name().toStdString();
    // The outline is still drawn: the left side at x = -30 units, pixel 40.
    bool Edge = false;
    for (int x = 38; x <= 42; ++x) Edge = Edge || IsBlue(img.pixelColor(x, 50));
    EXPECT_TRUE(Edge);
}

TEST_F(SolidGL, TransparentSolidListedFirstIsDrawnInTheSecondPass) {
    ANKORADE_REQUIRE_GL();
    doc.Globals().Fillmode = 1;

    TGLLibMaterial& glass = doc.MaterialLibrary().AddMaterial("glass");
    glass.Material.BlendingMode = TBlendingMode::bmTransparency;
    glass.Material.FrontProperties().Ambient().SetColor({0, 0, 0, 0.5f});
    glass.Material.FrontProperties().Diffuse().SetColor({0, 0, 0, 0.5f});
    glass.Material.FrontProperties().Emission().SetColor({1, 0, 0, 1});

    // A flat glass solid one unit above an opaque blue one, listed first.
    auto* red = static_cast<TSolid_*>(list.AddEntity(
        std::make_unique<TSolid_>(1, 1.0, true, TPoint3D{-40, -20, 1}, TPoint3D{10, -20, 1},
                                  TPoint3D{10, 20, 1}, TPoint3D{-40, 20, 1}, ZAxis3D, 0.0, 1, 0, 0, &list)));
    red->SetPrivateBrush("glass");
    auto* blue = static_cast<TSolid_*>(list.AddEntity(
        std::make_unique<TSolid_>(1, 1.0, true, TPoint3D{-10, -20, 0}, TPoint3D{40, -20, 0},
                                  TPoint3D{40, 20, 0}, TPoint3D{-10, 20, 0}, ZAxis3D, 0.0, 5, 0, 0, &list)));
    blue->EnableLightning(false);
    ASSERT_TRUE(red->IsBlended());
    QImage img = Render();
    ASSERT_FALSE(img.isNull());
    // Over the blue the glass mixes with it: the opaque pass drew the blue first.
    EXPECT_TRUE(Near(img.pixelColor(110, 50), 128, 0, 127)) << img.pixelColor(110, 50).name().toStdString();
    EXPECT_TRUE(IsBlue(img.pixelColor(160, 50))) << img.pixelColor(160, 50).name().toStdString();
}

}  // namespace

}  // namespace cadlw_polyline_gl_test
