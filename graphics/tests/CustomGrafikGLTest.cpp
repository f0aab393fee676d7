// A filled base view under a window system: it draws something, and DrawToMetafile records the
// whole drawing at the size the caller set. Needs an X server (xvfb-run -a); writes
// graphics-base-view.png into the build folder for a person to look at.

#include <gtest/gtest.h>

#include <QPainter>
#include <QTest>
#include <QWidget>
#include <cmath>

#include "CADDocument.h"
#include "CADView.h"
#include "CadExportTestSupport.h"
#include "CustomGrafik.h"
#include "GrafikObjects.h"
#include "Metafile.h"
#include "OffscreenGL.h"
#include "PraxorCustomGrafik.h"
#include "SceneBuffer.h"
#include "SceneViewer.h"
#include "WindowedGL.h"

namespace custom_grafik_gl_test {

namespace {

// A channel with three anchors in a block of concrete, a light, and one dimension with its text.
void FillDrawing(TCustomGrafik& v, const TDBRail& rail) {
    v.AddConstruction("Light", "Light1", 0, false);
    v.AddLight({0, 0, 800}, {0, 0, -1}, 0.007f, 0, 60, 0, 1, 0xFFFFFF, 0xFFFFFF, 0xFFFFFF,
               TLightStyle::lsOmni);
    v.AddConstruction("Schiene", "Schiene1", 30, true);
    AddChannelProfile(v, rail, {-500.05, 0, 0}, {1, 0, 0}, 999.9, M_PI);
    for (double x : {-400.0, 0.0, 400.0}) AddChannelAnchor(v, rail, {x, 0, 0}, {0, 0, -1}, 0.98, 0);
    v.AddConstruction("Beton", "Beton1", 20, true);
    v.AddExtrudedSolid(8, {-700, -300, -250}, {700, -300, -250}, {700, 300, -250}, {-700, 300, -250}, 200);
    v.AddConstruction("Massketten", "Massketten_Beton_Dicke", 104, true);
    const TPoint3D at = v.AddMassKette({-700, -300, 0}, {700, -300, 0}, {0, -1, 0}, amMiddle, 150, 150);
    v.AddMassText(at, "1400 mm", 5);
}

TEST(CustomGrafikGLTest, FilledViewDrawsAndRecordsAMetafile) {
    REQUIRE_WINDOWED_GL();
    TTestRail rail(kChannelOutline, kAnchorOutline);
    QWidget panel;
    panel.resize(500, 300);
    TCustomGrafik view(&panel, nullptr, false);
    view.CADForm()->resize(panel.size());
    FillDrawing(view, *rail.rail);
    TGLSceneViewer* viewer = view.View()->ClientAreaGL();
    ASSERT_NE(viewer, nullptr) << view.View()->GLError().toStdString();
    ASSERT_TRUE(ShownAndFirstRendered(panel, [&] { return viewer->Buffer().HasRendered(); }))
        << view.View()->GLError().toStdString();
    view.ZoomAll();

    TMetafile metafile(QSize(400, 240));
    ASSERT_TRUE(view.DrawToMetafile(metafile));
    QImage played(metafile.PixelSize(), QImage::Format_RGB32);
    played.fill(Qt::white);
    {
        QPainter p(&played);
        p.drawPicture(0, 0, metafile);
    }
    played.save(scenetest::PictureDir() + "/graphics-base-view.png");
    // The drawing fills the picture: something other than the background in a wide box.
    const QRect drawn = scenetest::NonBackgroundBounds(played, played.pixel(0, 0), 16);
    ASSERT_FALSE(drawn.isEmpty());
    EXPECT_GT(drawn.width(), played.width() / 2);
    EXPECT_GT(drawn.height(), played.height() / 4);
}

}  // namespace

}  // namespace custom_grafik_gl_test
