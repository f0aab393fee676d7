// The bar accordion: who may roll a bar in, the space rule, the result bar, the drawing's turn to
// the open bar, clicks in the drawing, keys and the mouse wheel.
#include <QKeyEvent>
#include <QTest>
#include <QWheelEvent>

#include "InputPanelHost.h"
#include "InputPanels.h"
#include "MainWindowTestSupport.h"
#include "RecordingPanels.h"

namespace accordion_test {

namespace {

// Gives the kinds in the order ExpandedXPBars lists the bars. Tests compare the whole vector, so
// an extra open bar or a changed order fails them too.
std::vector<TMainBar> OpenBars(const TAnkoraMainForm& form) {
    std::vector<TMainBar> open;
    for (TZorvXPBar* bar : form.ExpandedXPBars()) open.push_back(form.BarKind(bar));
    return open;
}

}  // namespace

class Accordion : public MainWindowTest {
  protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        Form().show();
        Settle();
        // Showing the window may already record calls; dropping them leaves each test with only
        // what its own steps caused.
        calls_.clear();
    }
    // Opens the bar by program, without a click on its header.
    void Open(TMainBar bar) {
        Form().Bar(bar)->SetCollapsed(false);
        Settle();
    }
    void ClickHeader(TMainBar bar) {
        TZorvXPBar* b = Form().Bar(bar);
        // HeaderRect is in the bar's own coordinates, which is also what mouseClick expects for
        // its position.
        QTest::mouseClick(b, Qt::LeftButton, Qt::NoModifier, b->HeaderRect().center());
        Settle();
    }
    // As a member it is constructed before SetUp runs, so it exists by the time the window is
    // first used there.
    RecordingPanels panels_;
};

TEST_F(Accordion, AtStartOnlyTheProjectBarIsOpen) {
    EXPECT_EQ(OpenBars(Form()), std::vector<TMainBar>{TMainBar::xpProjektverwaltung});
}

TEST_F(Accordion, OpeningASecondBarKeepsTheFirstOpenAndTurnsTheDrawingToIt) {
    Open(TMainBar::xpBeton);
    Open(TMainBar::xpBelastung);
    const std::vector<TMainBar> expected{TMainBar::xpProjektverwaltung, TMainBar::xpBeton,
                                         TMainBar::xpBelastung};
    EXPECT_EQ(OpenBars(Form()), expected);
    EXPECT_EQ(calls_.back(), "ZoomLasten");
    // The bar opened last stands at the end of the list.
    EXPECT_EQ(Form().ExpandedXPBars().back(), Form().Bar(TMainBar::xpBelastung));
}

TEST_F(Accordion, OnlyTheProgramOrAClickOnTheHeaderRollsABarIn) {
    Open(TMainBar::xpBeton);
    Form().Bar(TMainBar::xpBeton)->SetCollapsed(true);  // neither a command nor a click
    Settle();
    // The request above was refused: the bar is still open, and only the header click below closes
    // it.
    EXPECT_FALSE(Form().Bar(TMainBar::xpBeton)->Collapsed());
    ClickHeader(TMainBar::xpBeton);
    EXPECT_TRUE(Form().Bar(TMainBar::xpBeton)->Collapsed());
    // The permission to roll in must not outlast the click, or the next plain SetCollapsed(true)
    // would get through.
    EXPECT_FALSE(Form().XPBarAllowCollapse());
}

TEST_F(Accordion, RollingInTheNewestBarTurnsTheDrawingToTheBarOpenedBeforeIt) {
    Open(TMainBar::xpBewehrungZug);
    Open(TMainBar::xpBeton);
    // Opening the two bars has recorded calls of its own; without this, the last entry could stem
    // from them instead of from rolling in.
    calls_.clear();
    ClickHeader(TMainBar::xpBeton);
    EXPECT_EQ(calls_.back(), "ZoomBewehrungZug");
}

TEST_F(Accordion, WithoutRoomTheOldestOpenBarsRollInButNeverTheLastOne) {
    // Three open bars need 3 x 280 = 840 pixels for their bodies alone, headers not counted.
    panels_.log.bodyHeight = 280;
    Form().Panels().CreateInputPanels();
    Form().Panels().CreateTransversePanel();
    Form().Panels().CreateLoadPanel();
    Settle();
    Open(TMainBar::xpBeton);
    Open(TMainBar::xpBewehrungZug);
    Settle();
    // Project, concrete and tension bars at 280 pixels each do not fit: the project bar went first.
    EXPECT_TRUE(Form().Bar(TMainBar::xpProjektverwaltung)->Collapsed());
    EXPECT_FALSE(Form().Bar(TMainBar::xpBewehrungZug)->Collapsed());
    // At this height not even two bars fit together, yet the one just opened has to stay open
    // although it may not fit either.
    panels_.log.bodyHeight = 2000;
    Form().EingabeBewehrungQuer()->UpdateVisibilities();  // a panel reports a new height
    Open(TMainBar::xpBewehrungQuer);
    Settle();
    EXPECT_EQ(OpenBars(Form()), std::vector<TMainBar>{TMainBar::xpBewehrungQuer});
}

TEST_F(Accordion, AClickOnTheResultBarStartsACalculationInsteadOfOpeningIt) {
    int calculations = 0;
    // The counter takes the place of a real run, so nothing opens the result bar afterwards and
    // the click alone must leave it rolled in.
    Form().OnCalculate = [&] { ++calculations; };
    ClickHeader(TMainBar::xpErgebnis);
    EXPECT_EQ(calculations, 1);
    EXPECT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_EQ(Form().ErgebnisTyp(), etSchiene);
    EXPECT_FALSE(Form().ErgebnisSchieneAnzeigeClick());
}

TEST_F(Accordion, AfterACalculationTheResultBarOpensAndEveryOtherBarRollsIn) {
    Open(TMainBar::xpBeton);
    // Called directly, with no calculation before it; the project and concrete bars are open at
    // this point and both have to go.
    Form().OpenResultBar();
    Settle();
    EXPECT_EQ(OpenBars(Form()), std::vector<TMainBar>{TMainBar::xpErgebnis});
    // Set by hand as if the drawing showed results, so that the false at the end proves the click
    // on the other bar reset it.
    grafik_->ergebnis = true;
    ClickHeader(TMainBar::xpBeton);  // a click anywhere rolls the result bar in
    EXPECT_TRUE(Form().Bar(TMainBar::xpErgebnis)->Collapsed());
    EXPECT_FALSE(grafik_->ergebnis);
}

// One click in the drawing and the bar it should open. The name becomes part of the test's name,
// so it may hold only letters, digits and underscores; bar is an int so that -1 can mean none.
struct ClickCase {
    const char* name;
    int code;
    int bar;  // -1: none opens
};

// Builds on Accordion, so each case starts with the project bar open and nothing else.
class DrawingClick : public Accordion, public testing::WithParamInterface<ClickCase> {};

TEST_P(DrawingClick, OpensTheBarThatEditsTheClickedElement) {
    const ClickCase& c = GetParam();
    // The panels keep a log apart from calls_, which SetUp does not clear.
    panels_.log.calls.clear();
    Form().ConstructionClicked(c.code, {});
    Settle();
    // A click adds a bar and closes none: code 20 gives project and concrete, code 0 the project
    // bar alone.
    std::vector<TMainBar> expected{TMainBar::xpProjektverwaltung};
    if (c.bar >= 0) expected.push_back(static_cast<TMainBar>(c.bar));
    EXPECT_EQ(OpenBars(Form()), expected);
    // Every data panel heard of it; the direct-load panel with the load dimensions.
    EXPECT_EQ(panels_.KindsOf("ClickedWithLoads" + std::to_string(c.code)),
              std::vector<int>{static_cast<int>(TInputPanelKind::SchieneDirekt)});
    // Five plain notifications are expected for each code, also for 0 and 30000, which open no
    // bar.
    EXPECT_EQ(panels_.KindsOf("Clicked" + std::to_string(c.code)).size(), 5u);
}

// The codes 29999 and 30000 pin the upper end of the load points: the first still opens the load
// bar, the second opens nothing.
INSTANTIATE_TEST_SUITE_P(
    Codes, DrawingClick,
    testing::Values(ClickCase{"concrete_edge_20", 20, static_cast<int>(TMainBar::xpBeton)},
                    ClickCase{"load_point_20000", 20000, static_cast<int>(TMainBar::xpBelastung)},
                    ClickCase{"load_point_29999", 29999, static_cast<int>(TMainBar::xpBelastung)},
                    ClickCase{"channel_30", 30, static_cast<int>(TMainBar::xpSchieneSchraube)},
                    ClickCase{"shear_reinforcement_43", 43, static_cast<int>(TMainBar::xpBewehrungQuer)},
                    ClickCase{"unknown_30000", 30000, -1}, ClickCase{"background_0", 0, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(Accordion, TheDrawingAsksForTheReinforcementBarsState) {
    Open(TMainBar::xpBewehrungZug);
    // The callback must be bound before the lines below call it.
    ASSERT_TRUE(grafik_->barCollapsed);
    EXPECT_FALSE(grafik_->barCollapsed(xpZug));
    EXPECT_TRUE(grafik_->barCollapsed(xpQuer));
    EXPECT_TRUE(grafik_->barCollapsed(xpBewehrung));
}

TEST_F(Accordion, CtrlXOpensTheProjectBarAloneAndCtrlTShowsTheNextDrawingTab) {
    Open(TMainBar::xpBeton);
    Open(TMainBar::xpBelastung);
    // The key goes to the concrete bar, not to the window, so the shortcut has to work from inside
    // the left column as well.
    QTest::keyClick(Form().Bar(TMainBar::xpBeton), Qt::Key_X, Qt::ControlModifier);
    Settle();
    EXPECT_EQ(OpenBars(Form()), std::vector<TMainBar>{TMainBar::xpProjektverwaltung});
    QTest::keyClick(&Form(), Qt::Key_T, Qt::ControlModifier);
    EXPECT_EQ(calls_.back(), "SetNextTabSheet");
}

TEST_F(Accordion, TheWheelZoomsOnlyOverTheDrawing) {
    auto wheel = [&](QWidget* over) {
        const QPoint local = over->rect().center();
        // An angle delta of 120 is one notch of a usual wheel. The event can live on the stack
        // because sendEvent returns only after it has been handled.
        QWheelEvent e(QPointF(local), QPointF(over->mapToGlobal(local)), QPoint(), QPoint(0, 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(over, &e);
    };
    wheel(Form().DrawingPanel());
    EXPECT_EQ(calls_.back(), "DoOnMouseWheel");
    // Removes the zoom just recorded, so an empty list afterwards means that the wheel over the
    // bars caused no call.
    calls_.clear();
    wheel(Form().BarContainer());
    EXPECT_TRUE(calls_.empty());
}

// The stored design method and seismic switch, with the visibility of the two bars that depend on
// them.
struct ArrangeCase {
    const char* name;
    int method;
    int seismicSwitch;
    bool surfaceShown;
    bool seismicShown;
};

// Derives from MainWindowTest and not from Accordion, whose SetUp would already bring up the
// window before the options are written.
class BarArrangement : public MainWindowTest, public testing::WithParamInterface<ArrangeCase> {};

TEST_P(BarArrangement, ShowsTheBarsOfTheDesignMethod) {
    const ArrangeCase& c = GetParam();
    // Has to precede the first Form(), so that the window starts with these options. In the raw
    // string the doubled backslashes reach the JSON text as they are, where each pair stands for
    // one. The last case yields Bemessung 2 and Seismic 1.
    WriteUserOptions(R"({"Software\\Vandrek": {"LanguageID": 9, "Bemessung": )" + std::to_string(c.method) +
                     R"(}, "Software\\Vandrek\\Supervisor": {"Seismic": )" + std::to_string(c.seismicSwitch) +
                     "}}");
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    EXPECT_EQ(form.Bar(TMainBar::xpBewehrungFlaeche)->isVisible(), c.surfaceShown);
    EXPECT_EQ(form.Bar(TMainBar::xpSeismic)->isVisible(), c.seismicShown);
    // The load bar sits right below the shear reinforcement bar when no seismic bar comes between.
    const QRect shear = form.Bar(TMainBar::xpBewehrungQuer)->geometry();
    // QRect::bottom() is top + height - 1: a bar at 100 with height 30 ends at 129, and the next
    // one starts at 130.
    EXPECT_EQ(form.Bar(TMainBar::xpBelastung)->geometry().top(), shear.bottom() + 1);
}

INSTANTIATE_TEST_SUITE_P(Methods, BarArrangement,
                         testing::Values(ArrangeCase{"europe", 0, 0, true, false},
                                         ArrangeCase{"us_without_seismic_switch", 1, 0, false, false},
                                         ArrangeCase{"us_metric_with_seismic_switch", 2, 1, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace accordion_test
