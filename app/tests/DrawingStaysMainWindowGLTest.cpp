// The drawing keeps what the engineer looks at, in the main window with the program's graphics
// window and design views on an X server: opening an input bar shows the bar's dimension chains
// but leaves the camera (zoom, position, turn) as the engineer left it, and so does a print preview,
// whose pictures are drawn from the standard view. Camera states are compared, never pixels.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <memory>
#include <vector>

#include "AnkoraMain.h"
#include "AppTestSupport.h"
#include "DesignGrafikView.h"
#include "Geometry.h"
#include "GrafikMaker.h"
#include "GrafikPlaceholder.h"
#include "GrafikWindow.h"
#include "Metafile.h"
#include "OffscreenGL.h"
#include "ProjectPanels.h"
#include "Reinforcement.h"
#include "ReportHandOff.h"
#include "ShownWindow.h"
#include "StandardPanels.h"
#include "WindowedGL.h"
#include "ZorvXPBar.h"

namespace drawing_stays_main_window_gl_test {

namespace {

// A report that asks the drawing for the pictures a report prints (the 3D view, and for a
// bracket the plan, the side and the result view) when it is filled, and a preview that shows
// nothing and returns at once.
class TPictureReports : public IReportFactory {
  public:
    struct TModule : IReportModule {
        TPictureReports& owner;
        TOnDrawToMetafile draw;
        explicit TModule(TPictureReports& o) : owner(o) {}
        void SetDrawToMetafile(TOnDrawToMetafile handler) override { draw = std::move(handler); }
        void UpdateReport(TProject&, TPosition&, TDBRailsList*, TDBScrewslist*,
                          TDBRailsLengthlist*) override {
            for (const TGrafikAnsicht view : {gr3D, gr2DOben, gr2DSeite, gr2DErgebnis}) {
                auto picture = std::make_unique<TMetafile>(QSize(900, 600));
                TMetafile* p = picture.get();
                if (draw) draw(this, p, view);
                if (picture->size() > 0) ++owner.drawn;  // something was recorded
            }
        }
        void SetReportType(TReportType) override {}
    };
    struct TPreview : IPrintPreview {
        void Init(TProject&, TPosition&) override {}
        void SetReport(IReportModule&) override {}
        void Actualize() override {}
        void ShowModal() override {}
    };
    std::unique_ptr<IReportModule> CreateReportModule() override { return std::make_unique<TModule>(*this); }
    std::unique_ptr<IPrintPreview> CreatePrintPreview() override { return std::make_unique<TPreview>(); }
    int drawn = 0;  // pictures that came back with a drawing in them
};

class MainWindowDrawing : public AppTest {
  protected:
    void SetUp() override {
        AppTest::SetUp();
        RegisterStandardInputPanels();
        RegisterProjectPanels();
        TAnkoraMainForm::SetGrafikMaker([this] {
            std::unique_ptr<TGrafik> g = MakeGrafik([] { return std::make_unique<TGrafikPlaceholder>(); });
            window_ = dynamic_cast<TGrafikWindow*>(g.get());
            return g;
        });
    }
    void TearDown() override {
        form_.reset();
        TAnkoraMainForm::SetGrafikMaker(nullptr);
        SetReportFactory(nullptr);
        QApplication::processEvents();
        AppTest::TearDown();
    }
    // The main window on screen with its 3D view drawn, zoomed out one notch by the wheel as an
    // engineer zooms: a view the program must keep (a view still fitted to the whole drawing is
    // fitted again when the window's columns change, which is not what is tested here).
    bool ShowZoomedByTheEngineer() {
        form_ = std::make_unique<TAnkoraMainForm>();
        if (!window_) return false;
        AddReinforcement(*form_->CurrentPosition());
        form_->resize(1400, 1000);
        if (!ShownAndExposed(*form_)) return false;
        if (!ViewDrawn(*window_, gr3D)) return false;
        QTest::qWait(500);  // the first frame is fitted once more
        if (!window_->DoOnMouseWheel(-120, {})) return false;
        QApplication::processEvents();
        return true;
    }
    // Tension and shear reinforcement with the edge it needs, so that their bars have something to
    // show (set on the model before the window is shown: it draws what the position holds).
    static void AddReinforcement(TPosition& p) {
        p.Geometry().SetHasC1_2(true);
        p.Geometry().SetC1_2Schiene(200);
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
    TDesignGrafikView& View3D() { return *static_cast<TDesignGrafikView*>(window_->View(gr3D)); }
    bool BarOpen(TMainBar bar) {
        const auto& open = form_->ExpandedXPBars();
        return std::find(open.begin(), open.end(), form_->Bar(bar)) != open.end();
    }

    std::unique_ptr<TAnkoraMainForm> form_;
    TGrafikWindow* window_ = nullptr;
};

struct TBarCase {
    const char* name;
    TMainBar bar;
    TShowMassketten chains;  // the dimension chains the 3D view shows with the bar open
};

class OpeningABar : public MainWindowDrawing, public ::testing::WithParamInterface<TBarCase> {};

TEST_P(OpeningABar, ShowsItsChainsAndKeepsTheCamera) {
    REQUIRE_WINDOWED_GL();
    const TBarCase& c = GetParam();
    ASSERT_TRUE(ShowZoomedByTheEngineer());
    ASSERT_TRUE(form_->Bar(c.bar)->isVisible());
    ASSERT_FALSE(BarOpen(c.bar));
    const std::vector<double> before = View3D().ViewStamp();

    form_->Bar(c.bar)->SetCollapsed(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return BarOpen(c.bar); }, 5000)) << "the bar did not open";
    QTest::qWait(100);  // anything the opening posted
    EXPECT_EQ(View3D().ShowMassketten(), c.chains) << "the drawing shows the bar's chains";
    EXPECT_EQ(View3D().ViewStamp(), before) << "opening the bar moved the camera";
}

INSTANTIATE_TEST_SUITE_P(
    Bars, OpeningABar,
    ::testing::Values(TBarCase{"channel_and_bolt", TMainBar::xpSchieneSchraube, {smSchiene, smBeton, smRest}},
                      TBarCase{"concrete", TMainBar::xpBeton, {smBeton, smRest}},
                      TBarCase{"surface_reinforcement", TMainBar::xpBewehrungFlaeche, {smBeton, smRest}},
                      TBarCase{"tension_reinforcement", TMainBar::xpBewehrungZug, {smBeton, smRest}},
                      TBarCase{"shear_reinforcement", TMainBar::xpBewehrungQuer, {smBeton, smRest}},
                      TBarCase{"loads", TMainBar::xpBelastung, {smLasten}}),
    [](const auto& info) { return std::string(info.param.name); });

// The print preview's pictures are drawn from the standard view and afterwards the 3D view on
// screen is where the engineer left it, with the chains it showed.
TEST_F(MainWindowDrawing, APrintPreviewKeepsTheCameraAndTheChains) {
    REQUIRE_WINDOWED_GL();
    TPictureReports reports;
    SetReportFactory(&reports);
    ASSERT_TRUE(ShowZoomedByTheEngineer());
    form_->Bar(TMainBar::xpBelastung)->SetCollapsed(false);
    ASSERT_TRUE(QTest::qWaitFor([&] { return BarOpen(TMainBar::xpBelastung); }, 5000));
    QTest::qWait(100);
    const TShowMassketten chains = View3D().ShowMassketten();
    const std::vector<double> before = View3D().ViewStamp();

    form_->ShowReport(rtKurz);
    QTest::qWait(100);
    // Every view records its picture (the result view's stays white for a channel with direct loads).
    EXPECT_EQ(reports.drawn, 4);
    EXPECT_EQ(window_->GrafikAnsicht(), gr3D);
    EXPECT_EQ(View3D().ShowMassketten(), chains);
    EXPECT_EQ(View3D().ViewStamp(), before) << "the preview left the view at another zoom";
}

}  // namespace

}  // namespace drawing_stays_main_window_gl_test
