// Hatches, splines and leaders under the scene harness. A solid hatch with a thickness is filled
// at its base and once more at its top: each height is shown alone by a clip plane between them.

#include <GL/gl.h>
#include <GL/glu.h>
#include <gtest/gtest.h>

#include <QColor>

#include "CADDocument.h"
#include "CADHatch.h"
#include "CADLeader.h"
#include "CADLine.h"
#include "CADSpline.h"
#include "EntityGLScene.h"

namespace cad_hatch_gl_test {

namespace {

using entitygl::IsBlue;

struct HatchGL : entitygl::TEntityScene {
    void SetUp() override {
        doc.Globals().Fillmode = 1;
        AfterDrawing = [] { glDisable(GL_CLIP_PLANE0); };
    }
    // A solid blue hatch over x -20..20, y -10..10 (pixels 60..140 and 30..70).
    THatch_* SolidHatch(double Thickness) {
        auto* h = static_cast<THatch_*>(list.AddEntity(
            std::make_unique<THatch_>(1, 1.0, true, ZAxis3D, 5, 0, 0, &list, "SOLID", 0.0, NullPoint3D, 1)));
        TCAD_EntityList& Path = h->AddPath(1);
        const TPoint3D c[4] = {{-20, -10, 0}, {20, -10, 0}, {20, 10, 0}, {-20, 10, 0}};
        for (int i = 0; i < 4; ++i)
            Path.AddEntity(
                std::make_unique<TLine_>(1, 1.0, true, ZAxis3D, 0.0, c[i], c[(i + 1) % 4], 5, 0, 0, &Path));
        h->EnableLightning(false);
        h->SetThickness(Thickness);
        return h;
    }
    // Keeps what lies on the side of z = 2.5 that Sign gives (+1 above, -1 below).
    void ClipAt2_5(double Sign) {
        BeforeDrawing = [Sign] {
            const GLdouble Plane[4] = {0.0, 0.0, Sign, -Sign * 2.5};
            glClipPlane(GL_CLIP_PLANE0, Plane);
            glEnable(GL_CLIP_PLANE0);
        };
    }
    QColor Centre() {
        const QImage img = Render();
        EXPECT_FALSE(img.isNull());
        return img.isNull() ? QColor() : img.pixelColor(100, 50);
    }
};

TEST_F(HatchGL, SolidHatchWithThicknessFillsAtBothHeights) {
    ANKORADE_REQUIRE_GL();
    THatch_* h = SolidHatch(5.0);
    ClipAt2_5(-1.0);
    QColor c = Centre();
    EXPECT_TRUE(IsBlue(c)) << "base " << c.name().toStdString();
    ClipAt2_5(+1.0);
    c = Centre();
    EXPECT_TRUE(IsBlue(c)) << "top " << c.name().toStdString();
    EXPECT_TRUE(h->TessellationError().empty()) << h->TessellationError();
}

TEST_F(HatchGL, FlatSolidHatchHasNothingAboveItsBase) {
    ANKORADE_REQUIRE_GL();
    SolidHatch(0.0);
    ClipAt2_5(+1.0);
    const QColor c = Centre();
    EXPECT_FALSE(IsBlue(c)) << c.name().toStdString();
    ClipAt2_5(-1.0);
    EXPECT_TRUE(IsBlue(Centre()));
}

// A coordinate beyond what the tessellator accepts makes it report an error from its C callback:
// the error comes back as text after the polygon, and nothing is thrown through the library.
TEST_F(HatchGL, TessellatorErrorIsReportedAfterThePolygon) {
    ANKORADE_REQUIRE_GL();
    std::string Error;
    BeforeDrawing = [&] {
        TKonturlistcollection Contours;
        TPoint3DList* C = Contours.NewItem();
        C->Add({0, 0, 0});
        C->Add({1e200, 0, 0});
        C->Add({0, 1, 0});
        Error = TessellateContours(Contours, ZAxis3D, false);
    };
    (void)Centre();
    EXPECT_EQ(Error.rfind(std::to_string(GLU_TESS_COORD_TOO_LARGE) + ": ", 0), 0u) << Error;
}

// Control points set and never read before: the first frame draws the curve.
TEST_F(HatchGL, SplineDrawsItsCurveOnTheFirstFrame) {
    ANKORADE_REQUIRE_GL();
    auto* sp = static_cast<TSpline_*>(list.AddEntity(
        std::make_unique<TSpline_>(1, 1.0, true, ZAxis3D, NullPoint3D, NullPoint3D, 3, 0, 5, 0, 0, &list)));
    sp->EnableLightning(false);
    sp->SetControlPoints({{-40, 0, 0, 1}, {-10, 0, 0, 1}, {10, 0, 0, 1}, {40, 0, 0, 1}});
    sp->SetKnotValue({0, 0, 0, 0, 1, 1, 1, 1});
    ASSERT_TRUE(sp->SplineOptions().Contains(TSplineOption::soPointsDirty));
    const QImage img = Render();
    ASSERT_FALSE(img.isNull());
    bool Drawn = false;
    for (int y = 48; y <= 52; ++y) Drawn = Drawn || IsBlue(img.pixelColor(100, y));
    EXPECT_TRUE(Drawn);
}

}  // namespace

}  // namespace cad_hatch_gl_test
