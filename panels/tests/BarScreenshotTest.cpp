/*
 * Builds a window 340 pixels wide, stacks three bars in it without gaps and compares the positions
 * and heights that the layout gives them. A content function builds the panel inside a bar, and
 * StackedBar takes that function as a pointer, so the bar exists before its content and can be
 * sized from it. The form design pass then runs over the finished tree, one bar is collapsed and
 * the window is shown. The geometry is read after pending events have run, and a grab of the
 * window is saved last.
 */
#include <gtest/gtest.h>

#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QVBoxLayout>

#include "FormDesign.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "LinkLabel.h"
#include "TestSupport.h"
#include "ZorvXPBar.h"

namespace bar_screenshot_test {

// Three stacked bars as the main window's accordion shows them, written to the build folder as
// panels-bars.png for a person to look at. The test itself checks geometry only.

namespace {

// Widgets go into row r before AddRow describes that row, so r has to advance together with the
// AddRow calls. Before scaling, the two fixed columns take 110 + 70 = 180 pixels, which leaves the
// percent column at most 160 of a 340 pixel window.
TGridPanel* InputGrid(QWidget* parent, const std::vector<std::pair<QString, QString>>& rows) {
    auto* grid = new TGridPanel(parent);
    grid->AddColumn({TSizeStyle::ssAbsolute, 110});
    grid->AddColumn({TSizeStyle::ssAbsolute, 70});
    grid->AddColumn({TSizeStyle::ssPercent, 100});
    int r = 0;
    for (const auto& [caption, markup] : rows) {
        grid->Grid()->addWidget(new QLabel(caption, grid), r, 0);
        auto* formula = new TFormelEditor(grid);
        formula->SetFormel(markup);
        formula->SetGreekSymbols(true);
        grid->Grid()->addWidget(formula, r, 1);
        grid->Grid()->addWidget(new QLineEdit(QStringLiteral("150 mm"), grid), r, 2);
        grid->AddRow({TSizeStyle::ssAbsolute, 24});
        ++r;
    }
    return grid;
}

TZorvXPBar* StackedBar(QWidget* parent, const QString& caption, QWidget* (*content)(QWidget*)) {
    auto* bar = new TZorvXPBar(parent);
    bar->SetCaption(caption);
    bar->SetTopSpace(0);
    bar->SetFading(false);
    auto* panel = content(bar);
    // The height is taken once from the size hint plus 8 pixels, so content() must return a
    // finished panel; a row added later would not be counted here.
    bar->SetClientHeight(panel->sizeHint().height() + 8);
    return bar;
}

QWidget* ChannelPanel(QWidget* bar) {
    auto* panel = new QWidget(bar);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(InputGrid(panel, {{"Edge distance", "{c}_{1}"},
                                        {"Spacing", "{{c}_{21}}-{x}"},
                                        {"Tension", "{N}_{Ed}"},
                                        {"Partial factor", "{γ}_{G}"}}));
    layout->addWidget(new TZorvLinkLabel(QStringLiteral("Restore default settings"), panel));
    return panel;
}

QWidget* ConcretePanel(QWidget* bar) {
    auto* panel = new QWidget(bar);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(InputGrid(panel, {{"Thickness", "{h}_{ }"}, {"Strength", "{f}_{ck}"}}));
    return panel;
}

QWidget* LoadPanel(QWidget* bar) {
    auto* panel = new QWidget(bar);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    // Unlike the plain indexed letters of the concrete panel, these formulas place indexed terms
    // inside a root, a comparison and a sum.
    layout->addWidget(InputGrid(panel, {{"Root", "sqrt{{f}_{ck}}"},
                                        {"Interaction", "{{{β}_{N}}+{{β}_{V}}}<={1.2}"},
                                        {"Ratio", "{N}over{2}"},
                                        {"Sum", "sum{{F}_{i}}"}}));
    return panel;
}

TEST(BarScreenshot, ThreeStackedBarsShowHeadersAndBodies) {
    QWidget window;
    window.resize(340, 600);
    auto* layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    TZorvXPBar* channel = StackedBar(&window, "Anchor channel and bolt", ChannelPanel);
    TZorvXPBar* concrete = StackedBar(&window, "Concrete", ConcretePanel);
    TZorvXPBar* loads = StackedBar(&window, "Loads", LoadPanel);
    for (auto* bar : {channel, concrete, loads}) layout->addWidget(bar);
    // The stretch takes up what is left of the 600 pixels, so the layout does not spread the bars
    // and the checks on y() hold.
    layout->addStretch();
    AdjustFormDesign(&window, &window, true, TFormDesignEnvironment::ForWidget(&window, false));
    concrete->SetCollapsed(true);
    window.show();
    // Qt posts layout requests instead of running them at once; the queue is emptied so that the
    // positions read below are the final ones.
    RunPostedEvents();
    QCoreApplication::processEvents();

    // Stacked without gaps, each as high as its header, body and the two-pixel rule say.
    EXPECT_EQ(channel->y(), 0);
    EXPECT_EQ(concrete->y(), channel->y() + channel->height());
    EXPECT_EQ(loads->y(), concrete->y() + concrete->height());
    // A collapsed bar counts without its client height: with a header of 21 pixels it is 23 high,
    // and the loads bar moves up accordingly.
    EXPECT_EQ(concrete->height(), concrete->HeaderHeight() + 2);
    EXPECT_EQ(channel->height(), channel->HeaderHeight() + channel->ClientHeight() + 2);
    EXPECT_EQ(channel->width(), 340);

    const QString path = QStringLiteral(ANKORADE_SCREENSHOT_DIR "/panels-bars.png");
    const QImage shot = window.grab().toImage();
    ASSERT_TRUE(shot.save(path));
    EXPECT_TRUE(QFileInfo::exists(path));
    // A grab is measured in device pixels, so a ratio of 2 turns the 340 wide window into an image
    // of 680.
    EXPECT_EQ(shot.width(), static_cast<int>(340 * shot.devicePixelRatio()));
}

}  // namespace

}  // namespace bar_screenshot_test
