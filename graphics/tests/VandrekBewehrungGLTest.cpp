// The 3D view of a slab position with surface, tension and shear reinforcement and a stand-off
// bolt under a window system. Needs an X server (xvfb-run -a); writes
// graphics-3d-reinforcement.png into the build folder for a person to look at.

#include <gtest/gtest.h>

#include <QTest>
#include <QWidget>

#include "CADView.h"
#include "CadExportTestSupport.h"
#include "Geometry.h"
#include "OffscreenGL.h"
#include "PraxorParameter.h"
#include "Reinforcement.h"
#include "SceneBuffer.h"
#include "SceneViewer.h"
#include "VandrekGrafiken.h"
#include "WindowedGL.h"

namespace vandrek_bewehrung_gl_test {

namespace {

// One slab position gets both edges, three kinds of reinforcement and a stand-off gap of 20 under
// a 10 thick attachment, and the real 3D view draws it inside a shown panel. The view is built
// first, then shown until its buffer reports a rendered scene, and the frame is read back last,
// because grabbing earlier could return an empty picture. The check on the image is coarse on
// purpose: it proves that something was drawn, while the layout is left to the eye.
TEST(VandrekBewehrungGLTest, The3DViewShowsAllReinforcementsAndTheBolts) {
    REQUIRE_WINDOWED_GL();
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    ASSERT_TRUE(screws.Initialize(GetDataDir() + kScrewsFileName));
    ASSERT_TRUE(connections.Initialize(GetDataDir() + kScrewConnectFileName));
    TSampleProject project(pmEurope, 600);
    TPosition& p = *project.position;
    TGeometry& g = p.Geometry();
    g.SetChannelPosition(cpDecke);
    g.SetBetondeckung(30);
    g.SetBetondicke(250);
    g.SetHasC1_1(true);
    g.SetC1_1Schiene(150);
    g.SetHasC1_2(true);
    g.SetC1_2Schiene(200);
    g.SetAbstandsmontage(true);
    g.SetAbstand(20);
    g.SetAnbauteildicke(10);
    p.Reinforcement().SetVorhanden(true);
    p.Reinforcement().Sets(150);
    p.Reinforcement().Setds(10);
    p.ReinforcementTension().SetTyp(rttZulage);
    p.ReinforcementTension().Setds(10);
    p.ReinforcementTension().SetAnzahlProBolzen(2);
    p.ReinforcementTension().SetBuegelForm(zbfWinkelBuegl);
    TReinforcementShear& q = p.ReinforcementShear();
    q.SetHasRandstab(true);
    q.SetHasZulage(true);
    q.SetTypZulage(rtbRegular);
    q.SetTypeStabHaken(rtsHaken);
    q.Setds(10);
    q.Setdsl(12);
    q.Seta(150);

    // Declared before the view that has it as parent, so the view is destroyed first.
    QWidget panel;
    panel.resize(700, 500);
    TVandrekGrafik_3D view(&panel, nullptr, false);
    view.CADForm()->resize(panel.size());
    view.SetCatalogues(&catalogue.rails, &catalogue.lengths, &screws, &connections);
    view.OnXPBarCollapsed = [](TXPBarType) { return false; };
    view.SetPosition(project.position);
    view.Rebuild();
    TGLSceneViewer* viewer = view.View()->ClientAreaGL();
    // A null viewer has to stop the test here, since the lambda and the grab below dereference it.
    ASSERT_NE(viewer, nullptr) << view.View()->GLError().toStdString();
    ASSERT_TRUE(ShownAndFirstRendered(panel, [&] { return viewer->Buffer().HasRendered(); }))
        << view.View()->GLError().toStdString();
    view.ResetView();
    // Runs the event loop for 100 ms so that a repaint queued by the view reset can happen before
    // the grab.
    QTest::qWait(100);
    const QImage frame = viewer->grabFramebuffer();
    frame.save(scenetest::PictureDir() + "/graphics-3d-reinforcement.png");
    // The corner pixel serves as the background colour, so this fails when the whole frame looks
    // like that corner.
    EXPECT_FALSE(scenetest::NonBackgroundBounds(frame, frame.pixel(0, 0), 16).isEmpty());
}

}  // namespace

}  // namespace vandrek_bewehrung_gl_test
