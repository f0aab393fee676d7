/*
 * Drives a collapsible bar through its setters, synthetic mouse and key events and its roll timer,
 * and checks state, height, hit areas and the order of its events. Many tests share a fixture that
 * builds an expanded bar with round numbers and attaches a recorder to the four collapse events.
 * Without fading a collapse is complete when the setter returns, except for the After event, which
 * needs the event loop to run. With fading the first step is taken at once and timer ticks do the
 * rest, so those tests wait for After before they check the end state.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <memory>
#include <string>
#include <vector>

#include "TestSupport.h"
#include "ZorvXPBar.h"

namespace zorv_xp_bar_test {

namespace {

// Records the events of one bar in the order they arrive, as "Changing(1)", "Before(1)", ...
struct EventLog {
    std::vector<std::string> entries;
    // When set, the Changing handler refuses the request; otherwise it leaves the bar's own value
    // of allow alone.
    bool veto = false;

    // Replaces all four handlers of the bar with ones that hold this log's address, so the log
    // must not move while the bar can still raise events. The flag is written as 1 for collapsed
    // and 0 for expanded.
    void Attach(TZorvXPCustomWinXPBar& bar) {
        bar.OnCollapsedChanging = [this](QObject*, bool collapsing, bool& allow) {
            entries.push_back("Changing(" + std::to_string(collapsing) + ")");
            if (veto) allow = false;
        };
        bar.BeforeCollapsedChange = [this](QObject*, bool c) {
            entries.push_back("Before(" + std::to_string(c) + ")");
        };
        bar.OnCollapsedChange = [this](QObject*, bool c) {
            entries.push_back("Change(" + std::to_string(c) + ")");
        };
        bar.AfterCollapsedChange = [this](QObject*, bool c) {
            entries.push_back("After(" + std::to_string(c) + ")");
        };
    }
    bool Has(const std::string& entry) const {
        return std::find(entries.begin(), entries.end(), entry) != entries.end();
    }
};

// The main window's bar: header 21, no top space, 100 pixels of body.
class BarTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        host->resize(300, 600);
        bar = new TZorvXPBar(host.get());
        // With these values the expanded bar is 21 + 100 + 0 + 2 = 123 pixels high and the
        // collapsed one 23, which the tests below rely on.
        bar->SetHeaderHeight(21);
        bar->SetTopSpace(0);
        bar->SetClientHeight(100);
        bar->SetFading(false);
        // Attached last, so nothing raised by the setup above ends up in the log.
        log.Attach(*bar);
    }

    // Owns the bar as its Qt child, which is why the bar is held by a plain pointer and not
    // deleted here.
    std::unique_ptr<QWidget> host;
    TZorvXPBar* bar = nullptr;
    EventLog log;
};

TEST_F(BarTest, WritingTheCurrentValueFiresNothing) {
    bar->SetCollapsed(false);
    RunPostedEvents();
    EXPECT_TRUE(log.entries.empty());
}

TEST_F(BarTest, VetoLeavesStateHeightAndEventsUntouched) {
    log.veto = true;
    const int height = bar->height();
    bar->SetCollapsed(true);
    RunPostedEvents();
    EXPECT_FALSE(bar->Collapsed());
    EXPECT_EQ(bar->height(), height);
    // The refusal ends the change at the question itself: neither Before nor Change follows, and
    // running the posted events brings no After either.
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Changing(1)"}));
}

TEST_F(BarTest, CollapseWithoutFadingIsImmediateButAfterChangeWaitsForTheEventLoop) {
    bar->SetCollapsed(true);
    EXPECT_TRUE(bar->Collapsed());
    EXPECT_EQ(bar->height(), 21 + 0 + 2);  // header + top space + 2
    EXPECT_EQ(log.entries, (std::vector<std::string>{"Changing(1)", "Before(1)", "Change(1)"}));
    RunPostedEvents();
    EXPECT_EQ(log.entries.back(), "After(1)");
}

// The bar is first collapsed without fading and the log cleared, so that only the expanding roll
// is observed. With a step of 30 and a body of 100 the offsets are 30, 60 and 90; the next would
// be 120 and is cut to 100.
TEST_F(BarTest, ExpandAnimationStepsThroughClampedOffsetsOnTheUiThread) {
    bar->SetCollapsed(true);
    RunPostedEvents();
    log.entries.clear();
    bar->SetFading(true);
    bar->SetRollStep(30);
    bar->SetRollDelay(1);

    std::vector<int> offsets;
    bool collapsedDuringRoll = false;
    // Takes the place of the fixture's Change handler, so this roll leaves no Change entry in the
    // log; instead it samples what Collapsed answers at the moment the event is raised.
    bar->OnCollapsedChange = [&](QObject*, bool) { collapsedDuringRoll = bar->Collapsed(); };
    // The bar's own handler of each tick runs first; the last tick only ends the roll.
    auto* timer = bar->findChild<QTimer*>();
    ASSERT_NE(timer, nullptr);
    // Qt calls slots in the order they were connected, so this one sees the offset after the bar's
    // step. It reads offsets.back(), so the vector needs its first entry before the event loop
    // runs. Unchanged offsets are not added, which keeps the closing tick out of the list.
    QObject::connect(timer, &QTimer::timeout, [&] {
        if (offsets.back() != bar->RollOffset()) offsets.push_back(bar->RollOffset());
    });
    bar->SetCollapsed(false);
    offsets.push_back(bar->RollOffset());  // the first step is taken at once
    ASSERT_TRUE(RunEventsUntil([&] { return log.Has("After(0)"); }));
    EXPECT_EQ(offsets, (std::vector<int>{30, 60, 90, 100}));
    EXPECT_TRUE(collapsedDuringRoll);  // Collapsed keeps its old value until the roll ends
    EXPECT_FALSE(bar->Collapsed());
    EXPECT_EQ(bar->height(), 21 + 100 + 0 + 2);
}

// Grouping an expanded bar collapses it at once, as fading is off. A bar that is already collapsed
// has nothing to change and must not even ask with a Changing event.
TEST_F(BarTest, GroupedWriteCollapsesOnlyAnExpandedBar) {
    bar->SetGrouped(true);
    EXPECT_TRUE(bar->Collapsed());

    TZorvXPBar collapsedBar(host.get());
    collapsedBar.SetFading(false);
    collapsedBar.SetCollapsed(true);
    RunPostedEvents();
    // Attached only after the collapse and its After event are done, so an entry could come from
    // SetGrouped alone.
    EventLog quiet;
    quiet.Attach(collapsedBar);
    collapsedBar.SetGrouped(true);
    EXPECT_TRUE(quiet.entries.empty());
}

// A negative value is stored as 0, and a valid one goes into the height: 21 + 100 + 7 + 2 = 130.
TEST_F(BarTest, TopSpaceIsNeverNegative) {
    bar->SetTopSpace(-5);
    EXPECT_EQ(bar->TopSpace(), 0);
    bar->SetTopSpace(7);
    EXPECT_EQ(bar->height(), 21 + 100 + 7 + 2);
}

// While the bar is expanded the roll offset follows the new body height, 80 here. While it is
// collapsed the offset stays 0, so writing 120 leaves the height at 21 + 0 + 2 = 23.
TEST_F(BarTest, ClientHeightWriteFollowsTheCollapsedState) {
    bar->SetClientHeight(80);
    EXPECT_EQ(bar->RollOffset(), 80);
    EXPECT_EQ(bar->height(), 21 + 80 + 2);
    bar->SetCollapsed(true);
    bar->SetClientHeight(120);
    EXPECT_EQ(bar->RollOffset(), 0);
    EXPECT_EQ(bar->height(), 23);
}

TEST_F(BarTest, ChildRectangleLiesBelowTheHeaderAndFourPixelsIn) {
    bar->resize(200, bar->height());
    EXPECT_EQ(bar->AdjustClientRect(bar->rect()), bar->rect());  // no child: the base's rectangle
    auto* panel = new QWidget(bar);
    // Four pixels are kept free on each side of the body: left 4, top 25, width 192 and height 94
    // for a bar of 200 x 123.
    const QRect expected(4, 21 + 4, 200 - 8, 123 - 21 - 8);
    EXPECT_EQ(bar->AdjustClientRect(bar->rect()), expected);
    // The child gets its geometry from the bar while the posted events run; the test never places
    // it itself.
    RunPostedEvents();
    EXPECT_EQ(panel->geometry(), expected);
}

// One point and its expected area. The name becomes the suffix of the test's name, so it must be
// unique and made of letters, digits and underscores only.
struct HitCase {
    const char* name;
    int x, y;
    TZorvXPBarHitTest expected;
};

class BarHitTest : public ::testing::TestWithParam<HitCase> {};

// Bar 200 wide, top space 5, header 28: the roll button is 18 x 18 at (176, 5 + 5).
TEST_P(BarHitTest, FindsButtonHeaderOrNothing) {
    TZorvXPBar bar;
    bar.resize(200, 100);
    EXPECT_EQ(bar.GetHitTestAt(GetParam().x, GetParam().y), GetParam().expected);
}

// The points sit on both sides of the edges. The button covers x 176 to 193 and y 10 to 27, so x
// 194 is plain header again. The header covers y 5 to 32, so 4 is still top space and 33 is the
// first row of the body.
INSTANTIATE_TEST_SUITE_P(
    Points, BarHitTest,
    ::testing::Values(HitCase{"button_top_left", 176, 10, TZorvXPBarHitTest::htRollButton},
                      HitCase{"button_bottom_right", 193, 27, TZorvXPBarHitTest::htRollButton},
                      HitCase{"right_of_button_is_header", 194, 20, TZorvXPBarHitTest::htHeader},
                      HitCase{"header_left", 0, 5, TZorvXPBarHitTest::htHeader},
                      HitCase{"top_space_is_nothing", 50, 4, TZorvXPBarHitTest::htNone},
                      HitCase{"body_is_nothing", 50, 33, TZorvXPBarHitTest::htNone}),
    [](const auto& info) { return std::string(info.param.name); });

// Sends a left press and release straight to the widget. sendEvent delivers synchronously, so the
// bar's handlers have run when this returns and the widget need not be shown. The release names
// the left button as its cause but reports no button as still held, as Qt does for a real click.
void ClickAt(QWidget* widget, QPoint at) {
    QMouseEvent press(QEvent::MouseButtonPress, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, widget->mapToGlobal(at), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &release);
}

TEST_F(BarTest, HeaderClickTogglesOnlyWithTheRollButtonShown) {
    int clicks = 0;
    bar->OnClick = [&](QObject*) { ++clicks; };
    bar->resize(200, bar->height());
    bar->SetShowRollButton(false);
    // With no top space and a header of 21 pixels, this point lies in the header, well to the left
    // of the button area.
    ClickAt(bar, {50, 10});
    EXPECT_FALSE(bar->Collapsed());
    bar->SetShowRollButton(true);
    ClickAt(bar, {50, 10});
    EXPECT_TRUE(bar->Collapsed());
    ClickAt(bar, {50, 10});  // a click in the header of a collapsed bar
    EXPECT_FALSE(bar->Collapsed());
    EXPECT_EQ(clicks, 3);  // OnClick follows in every case
}

// In the loading state the collapse and its zero offset are applied directly. Not even Changing is
// raised, so a handler has no chance to refuse a value set during loading.
TEST_F(BarTest, WhileLoadingCollapsedTakesEffectWithoutEvents) {
    bar->SetLoading(true);
    bar->SetCollapsed(true);
    RunPostedEvents();
    EXPECT_TRUE(bar->Collapsed());
    EXPECT_EQ(bar->RollOffset(), 0);
    EXPECT_TRUE(log.entries.empty());
}

TEST(BarPictures, BuiltInPictureNamesFollowStateAndSet) {
    TZorvXPBar bar;
    // The picture shows the action offered, not the current state: an expanded bar has the
    // COLLAPSE picture, a collapsed one EXPAND.
    EXPECT_EQ(bar.RollButtonPictureName(), "ZorvXPCustomWinXPBarCOLLAPSE0");
    // Without fading the collapse below is finished when the setter returns, so the name can be
    // read right away.
    bar.SetFading(false);
    bar.SetRollButtonWhite(true);
    bar.SetCollapsed(true);
    EXPECT_EQ(bar.RollButtonPictureName(), "ZorvXPCustomWinXPBarEXPAND0WHITE");
}

TEST(BarDefaults, NewBarMatchesTheStoredDefaults) {
    TZorvXPBar bar;
    // The initial height is a value of its own: the sum used elsewhere would give 28 + 150 + 5 + 2
    // = 185.
    EXPECT_EQ(bar.size(), QSize(153, 46));
    EXPECT_EQ(bar.ClientHeight(), 150);
    EXPECT_EQ(bar.HeaderHeight(), 28);
    EXPECT_EQ(bar.TopSpace(), 5);
    EXPECT_EQ(bar.RollDelay(), 25);
    EXPECT_EQ(bar.RollStep(), 3);
    EXPECT_TRUE(bar.Fading());
    EXPECT_TRUE(bar.ShowRollButton());
    EXPECT_EQ(bar.HotTrackColor(), QColor(53, 124, 255));
    EXPECT_EQ(bar.HeaderFontColor(), QColor(0, 0, 132));
    EXPECT_TRUE(bar.HeaderFont().bold());
    // Out-of-range values are clamped, not rejected: a step of 0 becomes 1 and a delay of 250
    // becomes 200.
    bar.SetRollStep(0);
    EXPECT_EQ(bar.RollStep(), 1);
    bar.SetRollDelay(250);
    EXPECT_EQ(bar.RollDelay(), 200);
}

TEST(BarColors, AssignCopiesAllButTheTwoBorderColours) {
    TZorvXPBarColors source, target;
    source.SetBorderColor(Qt::red);
    source.SetBodyBorderColor(Qt::green);
    source.SetBodyColor(Qt::blue);
    source.SetGradientFrom(Qt::yellow);
    int changes = 0;
    // Only the target is observed, so the setters called on the source are not counted. Of the
    // copied colours just the body colour and the gradient start differ from the target's
    // defaults, which makes two notifications.
    target.OnChange = [&] { ++changes; };
    target.Assign(source);
    EXPECT_EQ(target.BodyColor(), QColor(Qt::blue));
    EXPECT_EQ(target.GradientFrom(), QColor(Qt::yellow));
    EXPECT_EQ(target.BorderColor(), QColor(255, 255, 255));
    EXPECT_EQ(target.BodyBorderColor(), QColor(214, 223, 247));
    EXPECT_EQ(changes, 2);  // only the values that differ
}

// Three grouped bars of one parent: expanding one collapses the others once its roll has finished,
// except a bar whose owner vetoes.
TEST(BarAccordion, ExpandingOneCollapsesTheOthersAfterItsRoll) {
    QWidget host;
    std::vector<TZorvXPBar*> bars;
    // Sized before the handlers are attached, because each handler keeps the address of its log
    // and a growing vector would move the elements.
    std::vector<EventLog> logs(3);
    for (int i = 0; i < 3; ++i) {
        bars.push_back(new TZorvXPBar(&host));
        bars[i]->SetFading(false);
        logs[i].Attach(*bars[i]);
    }
    TZorvXPBar& a = *bars[0];
    TZorvXPBar& b = *bars[1];
    TZorvXPBar& c = *bars[2];
    // Build the state: a collapsed, b and c expanded (their vetoes hold them open while grouping).
    a.SetGrouped(true);
    logs[1].veto = logs[2].veto = true;
    b.SetGrouped(true);
    c.SetGrouped(true);
    // Delivers the After(1) left over from grouping the first bar, so that only the expansion
    // below is still to come.
    RunPostedEvents();
    ASSERT_TRUE(a.Collapsed());
    ASSERT_FALSE(b.Collapsed());
    ASSERT_FALSE(c.Collapsed());
    logs[1].veto = false;  // c keeps vetoing

    a.SetFading(true);
    // A step of 200 exceeds the default body height of 150, so the first step already reaches the
    // end and the next tick closes the roll. Even so, the other bars must wait for that end.
    a.SetRollStep(200);
    a.SetRollDelay(1);
    a.SetCollapsed(false);
    EXPECT_FALSE(b.Collapsed());  // not before a has finished
    ASSERT_TRUE(RunEventsUntil([&] { return logs[0].Has("After(0)"); }));
    RunPostedEvents();
    EXPECT_FALSE(a.Collapsed());
    EXPECT_TRUE(b.Collapsed());
    EXPECT_FALSE(c.Collapsed());
}

}  // namespace

namespace {

// The image index is built from two parts: 0 for collapsed or 1 for expanded, plus 2 while the
// button is highlighted. Without an image list the index is -1, which stands for the built-in
// pictures.
TEST(BarRollImages, IndexByStateAndFallbackForShortLists) {
    TZorvXPBar bar;
    bar.resize(200, 100);
    bar.SetFading(false);
    EXPECT_EQ(bar.RollImageIndex(), -1);  // built-in pictures
    auto* images = new TZorvImageList(QSize(16, 16));
    for (int i = 0; i < 6; ++i) images->Add(QPixmap(16, 16));
    bar.SetRollImages(images);
    EXPECT_EQ(bar.RollImageIndex(), 1);  // expanded, normal
    bar.SetCollapsed(true);
    EXPECT_EQ(bar.RollImageIndex(), 0);
    // Hovering the button (a move over it with the mouse inside the bar) selects the highlighted pair.
    QEnterEvent enter(QPointF(180, 12), QPointF(180, 12), QPointF(180, 12));
    // Enter and move are sent by hand, as there is no real pointer over the bar. At a width of 200
    // the button starts at x 176 and y 10, so (180, 12) lies inside it.
    QCoreApplication::sendEvent(&bar, &enter);
    QMouseEvent move(QEvent::MouseMove, QPointF(180, 12), QPointF(180, 12), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &move);
    EXPECT_EQ(bar.HitTest(), TZorvXPBarHitTest::htRollButton);
    EXPECT_EQ(bar.RollImageIndex(), 2);
    EXPECT_EQ(bar.cursor().shape(), Qt::PointingHandCursor);

    delete images;  // the bar lets go of a destroyed list
    EXPECT_EQ(bar.RollImages(), nullptr);
    EXPECT_EQ(bar.RollImageIndex(), -1);
}

TEST(BarRollImages, ShortListFallsBackToThePlainPictures) {
    TZorvXPBar bar;
    // Declared after the bar and therefore destroyed before it, so this test too needs the bar to
    // let go of a list that disappears first.
    auto images = std::make_unique<TZorvImageList>(QSize(16, 16));
    images->Add(QPixmap(16, 16));
    images->Add(QPixmap(16, 16));
    bar.SetRollImages(images.get());
    QEnterEvent enter(QPointF(140, 12), QPointF(140, 12), QPointF(140, 12));
    QCoreApplication::sendEvent(&bar, &enter);
    QMouseEvent move(QEvent::MouseMove, QPointF(140, 12), QPointF(140, 12), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(&bar, &move);  // 153 wide: the button starts at 129
    ASSERT_EQ(bar.HitTest(), TZorvXPBarHitTest::htRollButton);
    EXPECT_EQ(bar.RollImageIndex(), 1);  // index 3 does not exist: expanded plain picture
}

TEST(BarAccelerator, AltAndTheMarkedLetterToggles) {
    QWidget window;
    auto* bar = new TZorvXPBar(&window);
    bar->SetFading(false);
    bar->SetCaption("&Concrete");
    window.show();
    window.activateWindow();
    QApplication::setActiveWindow(&window);
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // The ampersand in the caption marks C as the accelerator; the key goes to the window and not
    // to the bar.
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(bar->Collapsed());
    bar->SetCaption("Concrete");  // no accelerator any more
    // The bar is collapsed by now, so a key that still worked would expand it and fail the check
    // below.
    QTest::keyClick(&window, Qt::Key_C, Qt::AltModifier);
    EXPECT_TRUE(bar->Collapsed());
}

// Fading is on by default and the body is 100 high. The first request steps to 90 at once.
// Collapsed still answers false, so the second request is not dropped as a repeat; it goes on from
// 90 and steps to 80 instead of starting again at 100.
TEST(BarRolling, ARequestDuringARollTakesItOverFromWhereItIs) {
    QWidget host;
    auto* bar = new TZorvXPBar(&host);
    bar->SetClientHeight(100);
    bar->SetRollStep(10);
    bar->SetRollDelay(1);
    int afterCount = 0;
    bool lastAfter = false;
    bar->AfterCollapsedChange = [&](QObject*, bool c) {
        ++afterCount;
        lastAfter = c;
    };
    bar->SetCollapsed(true);
    EXPECT_EQ(bar->RollOffset(), 90);
    EXPECT_FALSE(bar->Collapsed());
    bar->SetCollapsed(true);  // Collapsed is still False: another roll towards the same end
    EXPECT_EQ(bar->RollOffset(), 80);
    ASSERT_TRUE(RunEventsUntil([&] { return afterCount > 0; }));
    EXPECT_EQ(afterCount, 1);  // one roll ran, one end reported
    EXPECT_TRUE(lastAfter);
    EXPECT_TRUE(bar->Collapsed());
    EXPECT_EQ(bar->height(), 28 + 0 + 5 + 2);
}

}  // namespace

}  // namespace zorv_xp_bar_test
