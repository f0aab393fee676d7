// The intersection snap in a view: with the snap mode 32 alone, the mouse resting near two
// crossing lines snaps to their crossing and the view marks it with the X.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QSignalSpy>
#include <QTest>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLine.h"
#include "CADView.h"
#include "OffscreenGL.h"
#include "SceneViewer.h"
#include "UniCADObject.h"

namespace {

TEST(IntersectionSnapGL, TwoCrossingLinesSnapToTheirCrossingWithTheXMarker) {
    ANKORADE_REQUIRE_GL();
    if (QGuiApplication::platformName() == QLatin1String("offscreen"))
        GTEST_FAIL() << "the viewer needs an X server (xvfb-run -a), not the offscreen platform";
    // The view and the snap object are declared after the document and so are destroyed before it;
    // the callbacks set below hold references to these locals.
    TCAD_Document doc;
    doc.New(true);
    TCAD_View view{nullptr, false};
    TCAD_Fang fang{doc, view};
    TUniversalCADObject* group = doc.Floors().GetItem(0)->ChildList()->NewGroup("G");
    // Two constructions whose lines cross at (20, 16), off every end and middle.
    const auto AddLine = [&](const char* Name, TPoint3D a, TPoint3D b) {
        TUniversalCADObject* node = group->ChildList()->NewConstruction(Name);
        node->PrepareEntityList();
        TCAD_EntityList* list = node->Entities();
        auto* line =
            static_cast<TLine_*>(list->AddEntity(TCAD_EntityFactory::Create(EntityKind::Line, *list)));
        line->SetP1(a);
        line->SetP2(b);
        line->SetColIndex(5);
    };
    // A climbs 0.3 per unit of x, from -20 at x = -100 to 16 at x = 20. B drops 1 per unit, from
    // 66 at x = -30 to the same 16.
    AddLine("A", {-100, -20, 0}, {100, 40, 0});
    AddLine("B", {-30, 66, 0}, {70, -34, 0});
    int frames = 0;
    view.SetScrollsVisible(false);
    view.SetVisibleZoomButtons(0);
    view.resize(400, 200);
    view.UpdateLimit = [&](bool t, TCAD_ViewDimensions& l) { doc.UpdateTLimit(t, l); };
    doc.CurrentOCS = [&] { return view.CurrentOCS(); };
    // Counting frames here lets NextFrame tell a finished repaint from a request that is still
    // queued.
    view.OnRender = [&](TRenderContextInfo& rci, bool s, bool c) {
        ++frames;
        doc.Render(rci, s, c);
    };
    view.OnAfterRender = [&](TRenderContextInfo&, bool, bool) { fang.RenderFangPoint(); };
    const auto NextFrame = [&] {
        // Read before Invalidate, so a repaint that happens at once is counted too.
        const int before = frames;
        view.Invalidate();
        return QTest::qWaitFor([&] { return frames > before; }, 2000);
    };
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(QTest::qWaitFor([&] { return view.ClientAreaGL()->Buffer().HasRendered(); }, 2000));
    view.Zoom_Alles();
    ASSERT_TRUE(NextFrame());

    doc.Globals().OSMode = 32;
    // Connected before DrawStart, so that the first search cannot finish unnoticed.
    QSignalSpy searched(&fang, &TCAD_Fang::SnapSearched);
    fang.DrawStart();
    ASSERT_TRUE(searched.wait(5000));
    // Taken only after the zoomed frame, since the pixel of the crossing depends on the zoom.
    const TWinPoint cross = view.CAD_to_Screen({20, 16, 0});
    searched.clear();
    // The mouse is put 2 pixels right and 1 up from the crossing, so the exact point expected
    // below can only come from snapping.
    fang.HandleMouseMove(Qt::NoModifier, cross.X + 2, cross.Y - 1);
    ASSERT_TRUE(searched.wait(5000));
    ASSERT_TRUE(fang.PunktGefangen());
    EXPECT_EQ(fang.FangTag(), 32);
    EXPECT_NEAR(fang.FangPunkt().x, 20, 1e-9);
    EXPECT_NEAR(fang.FangPunkt().y, 16, 1e-9);

    // The X: both diagonals of the marker in its colour, its centre's row free of it.
    ASSERT_TRUE(NextFrame());
    // The marker is painted in OnAfterRender, so the grab has to follow the new frame awaited
    // above.
    const QImage img = view.ClientAreaGL()->grabFramebuffer();
    // Looks for the marker's colour, about (128, 128, 255), in the 3 x 3 pixels around an offset
    // from the crossing, which tolerates a line rasterised one pixel off.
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

}  // namespace
