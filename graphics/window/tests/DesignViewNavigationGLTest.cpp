// Navigating the program's design views on an X server: only a click (press and release in one
// place, the view unmoved, no pan or rotate tool on) picks a construction; zoom all fits the
// drawing in one press however far the wheel zoomed out; a drawing fitted to the view is fitted
// again when the window grows, one zoomed by hand keeps its scale; a subject's zoom keeps a view in
// which the subject can be seen and brings it into sight otherwise; the printout's pictures leave
// the camera on screen as the engineer left it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cstring>
#include <optional>

#include "Arcball.h"
#include "CADDocument.h"
#include "CADFang.h"
#include "CADView.h"
#include "CadExportTestSupport.h"
#include "DesignGrafikView.h"
#include "DirectMouse.h"
#include "Geometry.h"
#include "GetResources.h"
#include "GrafikWindow.h"
#include "Metafile.h"
#include "OffscreenGL.h"
#include "PraxorParameter.h"
#include "Reinforcement.h"
#include "Results.h"
#include "SceneViewer.h"
#include "ShownWindow.h"
#include "TextProvider.h"
#include "UniCADObject.h"
#include "UserDialogs.h"
#include "VandrekCustomGrafik.h"
#include "WindowedGL.h"

namespace design_view_navigation_gl_test {

namespace {

class TBritishTexts {
  public:
    TBritishTexts() : FTexts(lseng) { SetTextProvider(&FTexts); }
    ~TBritishTexts() { SetTextProvider(nullptr); }

  private:
    TGetResources FTexts;
};

struct TNavigationDialogs : IUserDialogs {
    std::vector<std::string> messages;
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        messages.push_back(text);
        return mrOk;
    }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
};

class DesignViewNavigation : public ::testing::Test {
  protected:
    TBritishTexts texts_;
    TNavigationDialogs dialogs_;
    TSampleCatalogue catalogue_;
    TSampleProject sample_{pmEurope, 1000};
    TFixedPosition source_{sample_.position};
    std::unique_ptr<TGrafikWindow> window_;
    std::vector<int32_t> clicked_;

    void SetUp() override {
        SetUserDialogs(&dialogs_);
        sample_.position->Geometry().SetChannelPosition(cpWand);
    }
    void TearDown() override {
        window_.reset();
        SetUserDialogs(nullptr);
    }
    bool Show(QSize size = QSize(800, 500)) {
        window_ = std::make_unique<TGrafikWindow>(TDesignGrafikView::Factory());
        window_->SetProject(&sample_.project);
        window_->SetCatalogues(&catalogue_.rails, &catalogue_.lengths, nullptr, nullptr);
        window_->SetPositionSource(&source_);
        window_->SetOnConstructionClicked(
            [this](int32_t so, const TLastMassList&) { clicked_.push_back(so); });
        return ShowAndDrawFirstFrame(*window_, size);
    }
    TVandrekCustomGrafik& Design(TGrafikAnsicht kind) {
        return static_cast<TDesignGrafikView*>(window_->View(kind))->Design();
    }
    TCAD_View& View3D() { return *Design(gr3D).View(); }
    QWidget* GL() { return View3D().ClientAreaGL(); }
    double Scale() { return View3D().ClientAreaCamera().SceneScale; }

    // A pixel where a click picks the channel (sort order 30): across the channel a quarter of its
    // length in, found without clicking.
    std::optional<QPoint> ChannelPixel() {
        TVandrekCustomGrafik& design = Design(gr3D);
        TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
        std::function<void(TUniversalCADList*)> walk = [&](TUniversalCADList* nodes) {
            for (int i = 0; nodes && i < nodes->Count(); ++i) {
                TUniversalCADObject* n = nodes->GetItem(i);
                if (n->SortOrder == 30)
                    n->UpdateLimits(emax, emin, false);
                else
                    walk(n->ChildList());
            }
        };
        walk(design.Document()->CurrentFloor()->ChildList());
        if (emin.x > emax.x) return std::nullopt;
        const double x = (emin.x + emax.x) / 2 - (emax.x - emin.x) / 4;
        const TWinPoint a = View3D().CAD_to_Screen({x, emin.y, emin.z});
        const TWinPoint b = View3D().CAD_to_Screen({x, emax.y, emax.z});
        const int steps = std::max({std::abs(b.X - a.X), std::abs(b.Y - a.Y), 1});
        for (int i = 0; i <= steps; ++i) {
            const QPoint p(a.X + (b.X - a.X) * i / steps, a.Y + (b.Y - a.Y) * i / steps);
            std::vector<int32_t> ids;
            if (!design.Fang()->IsConstructionAtPoint(p.x(), p.y(), &ids)) continue;
            bool onlyChannel = !ids.empty();
            for (int32_t id : ids) {
                const TUniversalCADObject* n = design.Document()->Floors().SearchObjectByID(id, false);
                if (!n || n->SortOrder != 30) onlyChannel = false;
            }
            if (onlyChannel) return p;
        }
        return std::nullopt;
    }
    void Click(QPoint p) {
        SendMouseMove(GL(), p);
        QTest::mousePress(GL(), Qt::LeftButton, {}, p);
        QTest::mouseRelease(GL(), Qt::LeftButton, {}, p);
        QApplication::processEvents();
    }
    // Press at from, move (button held) in steps to to, release there.
    void Drag(QPoint from, QPoint to) {
        SendMouseMove(GL(), from);
        QTest::mousePress(GL(), Qt::LeftButton, {}, from);
        for (int i = 1; i <= 4; ++i) SendMouseMove(GL(), from + (to - from) * i / 4, Qt::LeftButton);
        QTest::mouseRelease(GL(), Qt::LeftButton, {}, to);
        QApplication::processEvents();
    }
};

TEST_F(DesignViewNavigation, OnlyAClickWithoutANavigationToolPicks) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    QTest::qWait(50);
    const std::optional<QPoint> channel = ChannelPixel();
    ASSERT_TRUE(channel) << "no pixel of the channel found";
    const QPoint p = *channel;

    Click(p);
    EXPECT_EQ(clicked_, std::vector<int32_t>{30}) << "a plain click picks";
    clicked_.clear();

    // A drag that comes back to where it started is no click.
    SendMouseMove(GL(), p);
    QTest::mousePress(GL(), Qt::LeftButton, {}, p);
    SendMouseMove(GL(), p + QPoint(30, 0), Qt::LeftButton);
    SendMouseMove(GL(), p, Qt::LeftButton);
    QTest::mouseRelease(GL(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(clicked_.empty()) << "a drag picked";

    // The view moved between press and release (the wheel): no pick.
    SendMouseMove(GL(), p);
    QTest::mousePress(GL(), Qt::LeftButton, {}, p);
    window_->DoOnMouseWheel(120, {});
    QTest::mouseRelease(GL(), Qt::LeftButton, {}, p);
    EXPECT_TRUE(clicked_.empty()) << "a click across a wheel zoom picked";
    window_->UpdateGrafikAndResetZoom();

    // With the rotate tool on: a drag turns the drawing, and neither it nor the clicks after it
    // pick, although the tool lets go of the pick between two drags.
    window_->RotateButton()->click();
    ASSERT_EQ(window_->CurrentView()->InteractionState(), TViewInteraction::csRotate);
    const TMatrix4f before = View3D().ClientAreaCamera().Arcball().Matrix();
    Drag(p, p + QPoint(60, 25));
    EXPECT_NE(std::memcmp(&before, &View3D().ClientAreaCamera().Arcball().Matrix(), sizeof(TMatrix4f)), 0)
        << "not turned";
    window_->UpdateGrafikAndResetZoom();
    window_->RotateButton()->click();
    ASSERT_EQ(window_->CurrentView()->InteractionState(), TViewInteraction::csRotate);
    for (int i = 0; i < 3; ++i) Click(p);
    Drag(p, p + QPoint(10, 40));
    Click(p);
    EXPECT_TRUE(clicked_.empty()) << "a press with the rotate tool on picked";
    window_->RotateButton()->click();
    ASSERT_EQ(window_->CurrentView()->InteractionState(), TViewInteraction::csNone);

    // With the pan tool on: nothing picks either.
    window_->UpdateGrafikAndResetZoom();
    window_->PanButton()->click();
    ASSERT_EQ(window_->CurrentView()->InteractionState(), TViewInteraction::csPan);
    for (int i = 0; i < 4; ++i) Click(p);
    EXPECT_TRUE(clicked_.empty()) << "a press with the pan tool on picked";
    window_->PanButton()->click();

    // Both tools off again, the standard view again: a click picks.
    window_->UpdateGrafikAndResetZoom();
    const std::optional<QPoint> again = ChannelPixel();
    ASSERT_TRUE(again);
    Click(*again);
    EXPECT_EQ(clicked_, std::vector<int32_t>{30});
}

class ZoomAllAfterTheWheel : public DesignViewNavigation,
                             public testing::WithParamInterface<TGrafikAnsicht> {};

TEST_P(ZoomAllAfterTheWheel, NeedsOnePress) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    const int tab = GetParam() == gr2DOben ? 1 : GetParam() == gr2DSeite ? 2 : 0;
    window_->Pages()->setCurrentIndex(tab);
    ASSERT_TRUE(ViewDrawn(*window_, GetParam()));
    TCAD_View& view = *Design(GetParam()).View();
    const double fitted = view.ClientAreaCamera().SceneScale;
    for (int i = 0; i < 300; ++i) ASSERT_TRUE(window_->DoOnMouseWheel(-120, {}));
    QApplication::processEvents();
    ASSERT_LT(view.ClientAreaCamera().SceneScale, fitted * 1e-6);
    window_->ZoomAllButton()->click();
    EXPECT_NEAR(view.ClientAreaCamera().SceneScale / fitted, 1.0, 0.02);
}

INSTANTIATE_TEST_SUITE_P(Views, ZoomAllAfterTheWheel, testing::Values(gr3D, gr2DOben),
                         [](const auto& info) { return info.param == gr3D ? std::string("3d") : "plan"; });

TEST_F(DesignViewNavigation, AFittedDrawingIsFittedAgainWhenTheWindowGrows) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    const double small = Scale();
    window_->resize(1400, 900);
    QTest::qWait(100);
    ASSERT_TRUE(QTest::qWaitFor([&] { return Scale() != small; }, 2000)) << "the fit stayed";
    const double refitted = Scale();
    QImage shot;
    ASSERT_TRUE(window_->GetSnapshot(shot));
    shot.save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/navigation-refitted-after-enlarging.png"));
    window_->ZoomAllButton()->click();
    EXPECT_NEAR(refitted / Scale(), 1.0, 0.02) << "refitted as zoom all fits";
}

TEST_F(DesignViewNavigation, ADrawingZoomedByHandKeepsItsScaleWhenTheWindowGrows) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    ASSERT_TRUE(window_->DoOnMouseWheel(120, {}));
    const double zoomed = Scale();
    window_->resize(1400, 900);
    QTest::qWait(150);
    EXPECT_EQ(Scale(), zoomed);
}

// Opening a load's cell brings the load into sight: a view in which the load can be seen stays as
// the engineer left it; one in which it cannot is zoomed to it.
TEST_F(DesignViewNavigation, ALoadInSightKeepsTheViewALoadOutOfSightIsZoomedTo) {
    REQUIRE_WINDOWED_GL();
    sample_.position->Loads().LoadList()->GetLoad(0)->SetNdesign(5);
    ASSERT_TRUE(Show());
    window_->ZoomLasten();
    QTest::qWait(50);
    const double whole = Scale();
    ASSERT_TRUE(window_->DoOnMouseWheel(-120, {}));  // a little further out: the load still in sight
    const double out = Scale();
    window_->ZoomAndHighlightLast(0);
    EXPECT_EQ(Scale(), out) << "the view changed although the load was in sight";

    for (int i = 0; i < 40; ++i) ASSERT_TRUE(window_->DoOnMouseWheel(120, {}));
    const double in = Scale();
    ASSERT_GT(in, whole * 10);
    window_->ZoomAndHighlightLast(0);
    EXPECT_LT(Scale(), in) << "the load out of sight was not brought into it";
}

// ---- the subject of an input bar, and the printout's pictures, leave the engineer's view ----

// A member with both reinforcements and an edge, and a load with a tension force, so that every
// subject has something drawn.
void WithEverySubject(TPosition& p) {
    p.Loads().LoadList()->GetLoad(0)->SetNdesign(5);
    TGeometry& g = p.Geometry();
    g.SetBetondeckung(30);
    g.SetBetondicke(250);
    g.SetHasC1_2(true);
    g.SetC1_2Schiene(200);
    p.ReinforcementTension().SetTyp(rttZulage);
    p.ReinforcementTension().Setds(10);
    p.ReinforcementTension().SetAnzahlProBolzen(2);
    TReinforcementShear& q = p.ReinforcementShear();
    q.SetHasRandstab(true);
    q.SetHasZulage(true);
    q.SetTypZulage(rtbRegular);
    q.Setds(10);
    q.Setdsl(12);
    q.Seta(150);
}

struct TSubjectCase {
    const char* name;
    TGrafikAnsicht view;
    void (TGrafikWindow::*zoom)();
    int32_t sortOrder;  // the subject's constructions; 0: the whole drawing
    bool firstOnly;     // the zoom frames the first of them only (the reinforcement's)
};

class SubjectInSight : public DesignViewNavigation, public testing::WithParamInterface<TSubjectCase> {
  protected:
    TVandrekCustomGrafik& Current() { return Design(GetParam().view); }
    TDesignGrafikView& CurrentView() {
        return *static_cast<TDesignGrafikView*>(window_->View(GetParam().view));
    }
    TCustomGrafik::TConstructionList Subject() {
        TVandrekCustomGrafik& design = Current();
        TCustomGrafik::TConstructionList list;
        const TUniversalCADList* nodes = design.Document()->CurrentFloor()->ChildList();
        if (GetParam().sortOrder == 0) {
            for (int i = 0; i < nodes->Count(); ++i) list.push_back({nodes->GetItem(i), 0.0});
        } else {
            design.FindConstructions(GetParam().sortOrder, nodes, true,
                                     GetParam().firstOnly ? TCustomGrafik::cfFirst : TCustomGrafik::cfAll,
                                     &list);
        }
        return list;
    }
    bool NextFrame() {
        TCAD_View& view = *Current().View();
        view.Invalidate();
        QTest::qWait(50);
        return view.CanProject();
    }
};

// A subject some of which can be seen keeps the view (zoomed out a notch by the engineer); moved
// out of sight, it is zoomed to, and then the whole of it can be seen.
TEST_P(SubjectInSight, InSightTheViewStaysOutOfSightItIsZoomedTo) {
    REQUIRE_WINDOWED_GL();
    WithEverySubject(*sample_.position);
    ASSERT_TRUE(Show(QSize(900, 600)));
    // Every input bar open: the reinforcement is drawn while its bar is.
    window_->SetOnXPBarCollapsed([](TXPBarType) { return false; });
    window_->UpdateGrafik();
    if (GetParam().view != gr3D) {
        window_->Pages()->setCurrentIndex(GetParam().view == gr2DOben ? 1 : 2);
        ASSERT_TRUE(ViewDrawn(*window_, GetParam().view));
    }
    ASSERT_TRUE(window_->DoOnMouseWheel(-120, {}));
    ASSERT_TRUE(NextFrame());
    ASSERT_FALSE(Subject().empty()) << "nothing of the subject is drawn";
    const std::vector<double> engineers = CurrentView().ViewStamp();
    (window_.get()->*GetParam().zoom)();
    EXPECT_EQ(CurrentView().ViewStamp(), engineers) << "the subject was in sight, yet the view moved";

    // Moved far aside: nothing of the drawing is in the view any more.
    TCAD_View& view = *Current().View();
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    Current().Document()->Floors().UpdateLimits(emax, emin, true);
    view.Move(20 * (emax.x - emin.x + emax.y - emin.y), 0, 0);
    ASSERT_TRUE(NextFrame());
    ASSERT_FALSE(Current().InSight(Subject()));
    const std::vector<double> aside = CurrentView().ViewStamp();
    (window_.get()->*GetParam().zoom)();
    ASSERT_TRUE(NextFrame());
    EXPECT_NE(CurrentView().ViewStamp(), aside);
    EXPECT_TRUE(Current().InSight(Subject())) << "the subject was not brought into sight";
}

INSTANTIATE_TEST_SUITE_P(
    Subjects, SubjectInSight,
    testing::Values(
        TSubjectCase{"concrete_3d", gr3D, &TGrafikWindow::ZoomBeton, 0, false},
        TSubjectCase{"channel_3d", gr3D, &TGrafikWindow::ZoomSchiene, 30, false},
        TSubjectCase{"loads_3d", gr3D, &TGrafikWindow::ZoomLasten, 20000, false},
        TSubjectCase{"tension_reinforcement_3d", gr3D, &TGrafikWindow::ZoomBewehrungZug, 42, true},
        TSubjectCase{"shear_reinforcement_3d", gr3D, &TGrafikWindow::ZoomBewehrungQuer, 43, true},
        TSubjectCase{"concrete_plan", gr2DOben, &TGrafikWindow::ZoomBeton, 0, false},
        TSubjectCase{"channel_plan", gr2DOben, &TGrafikWindow::ZoomSchiene, 30, false},
        TSubjectCase{"loads_side", gr2DSeite, &TGrafikWindow::ZoomLasten, 20000, false},
        TSubjectCase{"tension_reinforcement_side", gr2DSeite, &TGrafikWindow::ZoomBewehrungZug, 42, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The printout's pictures are drawn from the standard view; the view on screen keeps the camera
// the engineer gave it, whether the picture shows the position as entered or as calculated.
class PictureLeavesTheView : public DesignViewNavigation, public testing::WithParamInterface<bool> {};

TEST_P(PictureLeavesTheView, TheCameraOnScreenIsTheEngineers) {
    REQUIRE_WINDOWED_GL();
    if (GetParam()) {
        TResult* result = sample_.position->Results().NewResult();
        result->SetRailGUID(sample_.position->Channel().Typ());
        result->Laststellungslist().NewLaststellungEU();
    }
    ASSERT_TRUE(Show());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(window_->DoOnMouseWheel(120, {}));
    View3D().RotateAxis(TArtRotation::rotZ, 25);
    QTest::qWait(50);
    auto& view = *static_cast<TDesignGrafikView*>(window_->View(gr3D));
    const std::vector<double> engineers = view.ViewStamp();
    const TShowMassketten chains = view.ShowMassketten();
    for (const TGrafikAnsicht kind : {gr3D, gr2DOben, gr2DSeite, gr2DErgebnis}) {
        TMetafile picture(QSize(600, 400));
        TMetafile* p = &picture;
        window_->DrawToMetafile(p, kind);
        EXPECT_GT(picture.size(), 0u) << "view " << int(kind);
    }
    EXPECT_EQ(view.ViewStamp(), engineers);
    EXPECT_EQ(view.ShowMassketten(), chains);
    EXPECT_FALSE(view.IsErgebnisGrafik());
}

INSTANTIATE_TEST_SUITE_P(States, PictureLeavesTheView, testing::Bool(),
                         [](const auto& info) { return info.param ? std::string("calculated") : "entered"; });

}  // namespace

}  // namespace design_view_navigation_gl_test
