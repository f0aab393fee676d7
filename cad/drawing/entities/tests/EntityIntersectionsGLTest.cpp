// The intersection snap in a view: with the snap mode 32 alone, the mouse resting near two
// crossing lines snaps to their crossing and the view marks it with the X; a circle of a scaled
// block reference is met where it is drawn.

#include <gtest/gtest.h>

#include <QSignalSpy>
#include <QTest>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADInsert.h"
#include "CADLine.h"
#include "CADView.h"
#include "Circle.h"
#include "OffscreenGL.h"
#include "SceneViewer.h"
#include "UniCADObject.h"
#include "WindowedGL.h"

namespace entity_intersections_gl_test {

namespace {

// A view over a new drawing with the snap tool, the mouse resting at a drawing point.
struct SnapScene {
    TCAD_Document doc;
    TCAD_View view{nullptr, false};
    TCAD_Fang fang{doc, view};
    TUniversalCADObject* group = nullptr;
    int frames = 0;

    SnapScene() {
        doc.New(true);
        group = doc.Floors().GetItem(0)->ChildList()->NewGroup("G");
    }
    TCAD_EntityList& NewList(const char* Name) {
        TUniversalCADObject* node = group->ChildList()->NewConstruction(Name);
        node->PrepareEntityList();
        return *node->Entities();
    }
    void AddLine(const char* Name, TPoint3D a, TPoint3D b) {
        TCAD_EntityList& list = NewList(Name);
        auto* line = static_cast<TLine_*>(list.AddEntity(TCAD_EntityFactory::Create(EntityKind::Line, list)));
        line->SetP1(a);
        line->SetP2(b);
        line->SetColIndex(5);
    }
    bool NextFrame() {
        const int before = frames;
        view.Invalidate();
        return QTest::qWaitFor([&] { return frames > before; }, 2000);
    }
    // Shows the whole drawing; false when no frame came.
    bool Show() {
        view.SetScrollsVisible(false);
        view.SetVisibleZoomButtons(0);
        view.resize(400, 200);
        view.UpdateLimit = [this](bool t, TCAD_ViewDimensions& l) { doc.UpdateTLimit(t, l); };
        doc.CurrentOCS = [this] { return view.CurrentOCS(); };
        view.OnRender = [this](TRenderContextInfo& rci, bool s, bool c) {
            ++frames;
            doc.Render(rci, s, c);
        };
        view.OnAfterRender = [this](TRenderContextInfo&, bool, bool) { fang.RenderFangPoint(); };
        if (!ShownAndFirstRendered(view, [&] { return view.ClientAreaGL()->Buffer().HasRendered(); })) return false;
        view.Zoom_Alles();
        return NextFrame();
    }
    // The intersection snap alone, the mouse resting a few pixels off the drawing point.
    bool RestNear(const TPoint3D& P) {
        doc.Globals().OSMode = 32;
        QSignalSpy searched(&fang, &TCAD_Fang::SnapSearched);
        fang.DrawStart();
        if (!searched.wait(5000)) return false;
        const TWinPoint at = view.CAD_to_Screen(P);
        searched.clear();
        fang.HandleMouseMove(Qt::NoModifier, at.X + 2, at.Y - 1);
        return searched.wait(5000);
    }
};

TEST(IntersectionSnapGL, TwoCrossingLinesSnapToTheirCrossingWithTheXMarker) {
    REQUIRE_WINDOWED_GL();
    SnapScene scene;
    // Two constructions whose lines cross at (20, 16), off every end and middle.
    scene.AddLine("A", {-100, -20, 0}, {100, 40, 0});
    scene.AddLine("B", {-30, 66, 0}, {70, -34, 0});
    ASSERT_TRUE(scene.Show());
    ASSERT_TRUE(scene.RestNear({20, 16, 0}));
    TCAD_Fang& fang = scene.fang;
    ASSERT_TRUE(fang.PunktGefangen());
    EXPECT_EQ(fang.FangTag(), 32);
    EXPECT_NEAR(fang.FangPunkt().x, 20, 1e-9);
    EXPECT_NEAR(fang.FangPunkt().y, 16, 1e-9);

    // The X: both diagonals of the marker in its colour, its centre's row free of it.
    ASSERT_TRUE(scene.NextFrame());
    const TWinPoint cross = scene.view.CAD_to_Screen({20, 16, 0});
    const QImage img = scene.view.ClientAreaGL()->grabFramebuffer();
    const auto Marker = [&](int dx, int dy) {
        for (int ex = -1; ex <= 1; ++ex)
            for (int ey = -1; ey <= 1; ++ey) {
                const QColor c = QColor::fromRgb(img.pixel(cross.X + dx + ex, cross.Y + dy + ey));
                if (std::abs(c.red() - 128) <= 2 && std::abs(c.green() - 128) <= 2 && c.blue() == 255)
                    return true;
            }
        return false;
    };
    EXPECT_TRUE(Marker(3, 3));
    EXPECT_TRUE(Marker(-3, 3));
    EXPECT_TRUE(Marker(3, -3));
    EXPECT_TRUE(Marker(-3, -3));
    EXPECT_FALSE(Marker(5, 0)) << "an X, not the square of an end point";
    fang.DrawStop();
}

// A circle of radius 10 in a block placed at (30, 0) and scaled by 2 is drawn with radius 20; a
// horizontal line through (0, 12) crosses it at x = 30 + sqrt(20^2 - 12^2) = 46 (hand
// calculation). The snap lands there, on the drawn circle, not on the block's own radius.
TEST(IntersectionSnapGL, ACircleOfAScaledBlockReferenceSnapsWhereItIsDrawn) {
    REQUIRE_WINDOWED_GL();
    SnapScene scene;
    TCAD_Block* block = scene.doc.Blockliste().NewItem();
    block->SetBlockName("Ring");
    block->EntityList().AddEntity(std::make_unique<TCircle_>(&block->EntityList(), TPoint3D{0, 0, 0}, 10.0));
    TCAD_EntityList& refs = scene.NewList("Ref");
    refs.AddEntity(std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0.0, TPoint3D{30, 0, 0},
                                              TPoint3D{2, 2, 2}, 0.0, 0.0, 0.0, 0, 1, 1, "Ring", 5, 0, 0,
                                              &refs, EntityKind::Insert, ""));
    scene.AddLine("L", {-40, 12, 0}, {80, 12, 0});
    ASSERT_TRUE(scene.Show());
    ASSERT_TRUE(scene.RestNear({46, 12, 0}));
    ASSERT_TRUE(scene.fang.PunktGefangen());
    EXPECT_EQ(scene.fang.FangTag(), 32);
    EXPECT_NEAR(scene.fang.FangPunkt().x, 46, 1e-6);
    EXPECT_NEAR(scene.fang.FangPunkt().y, 12, 1e-6);
    scene.fang.DrawStop();
}

}  // namespace

}  // namespace entity_intersections_gl_test
