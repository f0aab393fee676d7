// Pictures for a person to look at, never compared: every view of the crowded positions drawn by
// OpenGL as the screen shows it, written into the build folder as labels-<case>-<view>.png. The
// placement itself is checked on the drawn geometry (TextPlacementTest). Needs an X server
// (xvfb-run -a).

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "CADView.h"
#include "LabelScenes.h"
#include "OffscreenGL.h"
#include "SceneBuffer.h"
#include "SceneViewer.h"
#include "WindowedGL.h"

namespace label_scenes_gl_test {

namespace {

using namespace labelscenes;

class LabelScenesScreenshot : public ::testing::TestWithParam<TLabelCase> {
  protected:
    template <class View>
    void Shoot(TLabelScene& scene, const char* viewName) {
        QWidget panel;
        panel.resize(1400, 900);
        View view(&panel, nullptr, true);
        view.CADForm()->resize(panel.size());
        scene.Build(view);
        TGLSceneViewer* viewer = view.View()->ClientAreaGL();
        ASSERT_NE(viewer, nullptr) << view.View()->GLError().toStdString();
        ASSERT_TRUE(ShownAndFirstRendered(panel, [&] { return viewer->Buffer().HasRendered(); }))
            << view.View()->GLError().toStdString();
        view.ResetView();
        QTest::qWait(100);
        viewer->grabFramebuffer().save(scenetest::PictureDir() + "/labels-" + GetParam().name + "-" +
                                       viewName + ".png");
    }
};

TEST_P(LabelScenesScreenshot, EveryView) {
    REQUIRE_WINDOWED_GL();
    TLabelScene scene(GetParam());
    Shoot<TVandrekGrafik_3D>(scene, "3d");
    Shoot<TVandrekGrafik_2D_Oben>(scene, "plan");
    Shoot<TVandrekGrafik_2D_Seite>(scene, "side");
    Shoot<TVandrekGrafik_2D_Ergebnis>(scene, "result");
}

INSTANTIATE_TEST_SUITE_P(Cases, LabelScenesScreenshot, ::testing::ValuesIn(Cases()), CaseName);

}  // namespace

}  // namespace label_scenes_gl_test
