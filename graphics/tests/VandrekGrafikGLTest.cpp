// The 3D view of a sample position under a window system: after a rebuild and a reset the viewer
// shows the channel, not a blank frame. Needs an X server (xvfb-run -a); writes
// graphics-3d-view.png into the build folder for a person to look at.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "CADView.h"
#include "CadExportTestSupport.h"
#include "Geometry.h"
#include "OffscreenGL.h"
#include "PraxorParameter.h"
#include "SceneBuffer.h"
#include "SceneViewer.h"
#include "VandrekGrafiken.h"
#include "WindowedGL.h"

namespace vandrek_grafik_gl_test {

namespace {

TEST(VandrekGrafikGLTest, The3DViewOfASamplePositionIsNotBlank) {
    REQUIRE_WINDOWED_GL();
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TSampleProject project(pmEurope, 1000);
    project.position->Geometry().SetChannelPosition(cpWand);
    QWidget panel;
    panel.resize(500, 300);
    TVandrekGrafik_3D view(&panel, nullptr, false);
    view.CADForm()->resize(panel.size());
    view.SetCatalogues(&catalogue.rails, &catalogue.lengths, nullptr, nullptr);
    view.SetPosition(project.position);
    view.Rebuild();
    TGLSceneViewer* viewer = view.View()->ClientAreaGL();
    ASSERT_NE(viewer, nullptr) << view.View()->GLError().toStdString();
    ASSERT_TRUE(ShownAndFirstRendered(panel, [&] { return viewer->Buffer().HasRendered(); }))
        << view.View()->GLError().toStdString();
    view.ResetView();
    QTest::qWait(100);
    const QImage frame = viewer->grabFramebuffer();
    frame.save(scenetest::PictureDir() + "/graphics-3d-view.png");
    const QRect drawn = scenetest::NonBackgroundBounds(frame, frame.pixel(0, 0), 16);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_GT(drawn.width(), frame.width() / 4);
}

}  // namespace

}  // namespace vandrek_grafik_gl_test
