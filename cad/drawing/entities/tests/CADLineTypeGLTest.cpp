// Line types under the scene harness: a dashed line is drawn as its dashes, with nothing in its
// gaps, and a dashed circle alike.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QColor>

#include "CADDocument.h"
#include "CADLine.h"
#include "CADLtype.h"
#include "Circle.h"
#include "EntityGLScene.h"

namespace cad_line_type_gl_test {

namespace {

using entitygl::IsBlue;

// Ink of the line within a pixel of the row.
bool InkAt(const QImage& img, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy)
        if (IsBlue(img.pixelColor(x, y + dy))) return true;
    return false;
}

struct LineTypeGL : entitygl::TEntityScene {
    int32_t Dashed() { return doc.LTypes().GetLType_ByName("Dashed line")->ID; }
};

TEST_F(LineTypeGL, DashedLineAlternatesInkAndGapWithThePatternPeriod) {
    ANKORADE_REQUIRE_GL();
    // From x = -40 to 40 units (pixels 20 to 180, half a unit per pixel): dashes of 5 units
    // (10 pixels) every 10 units.
    auto* l = static_cast<TLine_*>(list.AddEntity(std::make_unique<TLine_>(
        1, 1.0, true, ZAxis3D, 0.0, TPoint3D{-40, 0, 0}, TPoint3D{40, 0, 0}, 5, 0, Dashed(), &list)));
    l->EnableLightning(false);
    QImage img = Render();
    ASSERT_FALSE(img.isNull());
    for (int k = 0; k < 8; ++k) {
        const int Dash = 25 + 20 * k, Gap = 35 + 20 * k;
        EXPECT_TRUE(InkAt(img, Dash, 50)) << "dash " << k;
        EXPECT_FALSE(InkAt(img, Gap, 50)) << "gap " << k;
    }

    // The same line in the solid line type is ink throughout.
    l->SetLinetypeID(doc.LTypes().GetLType_ByName("Continuous")->ID);
    img = Render();
    for (int k = 0; k < 8; ++k) EXPECT_TRUE(InkAt(img, 35 + 20 * k, 50)) << "solid " << k;
}

TEST_F(LineTypeGL, DashedCircleLeavesGapsInItsOutline) {
    ANKORADE_REQUIRE_GL();
    // Radius 20 about the origin (40 pixels): dashes of 5 units cover about half of its
    // circumference, the solid line type all of it.
    auto* c = static_cast<TCircle_*>(list.AddEntity(
        std::make_unique<TCircle_>(&list, NullPoint3D, 20.0, 0.0, 0.0, ZAxis3D, 5, 0, Dashed())));
    c->SetSegments(128);
    c->EnableLightning(false);
    const auto InkedSamples = [&] {
        const QImage img = Render();
        int Ink = 0;
        for (int i = 0; i < 100; ++i) {
            const double a = 2 * 3.14159265358979 * (i + 0.5) / 100;
            const int x = 100 + static_cast<int>(std::lround(40 * std::cos(a)));
            const int y = 50 - static_cast<int>(std::lround(40 * std::sin(a)));
            bool Any = false;
            for (int dx = -1; dx <= 1; ++dx) Any = Any || InkAt(img, x + dx, y);
            if (Any) ++Ink;
        }
        return Ink;
    };
    const int Dashes = InkedSamples();
    EXPECT_GT(Dashes, 30);
    EXPECT_LT(Dashes, 75);
    c->SetLinetypeID(doc.LTypes().GetLType_ByName("Continuous")->ID);
    EXPECT_GE(InkedSamples(), 95);
}

}  // namespace

}  // namespace cad_line_type_gl_test
