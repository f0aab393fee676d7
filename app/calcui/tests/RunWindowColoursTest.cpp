// The windows made afresh for every run draw with the palettes and icons of the ones before them:
// the style keeps what it draws under the palette (and a button's greyed icon under the icon) of
// the widget it draws for, so a window with palettes of its own leaves its pixmaps and their names
// in the process-wide cache at every run.

#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QHeaderView>
#include <QProgressBar>
#include <QScrollBar>
#include <functional>
#include <memory>
#include <ostream>
#include <vector>

#include "ProgressWindow.h"
#include "ResultOverview.h"

namespace run_window_colours_test {

namespace {

// The palette and icon identities of the widgets the style draws from its cache, in the window's
// order of children.
std::vector<qint64> StyleCacheIdentities(QWidget& window) {
    std::vector<qint64> keys;
    for (QWidget* w : window.findChildren<QWidget*>()) {
        const bool cached = qobject_cast<QAbstractButton*>(w) || qobject_cast<QComboBox*>(w) ||
                            qobject_cast<QAbstractSpinBox*>(w) || qobject_cast<QHeaderView*>(w) ||
                            qobject_cast<QScrollBar*>(w) || qobject_cast<QProgressBar*>(w);
        if (!cached) continue;
        keys.push_back(w->palette().cacheKey());
        if (auto* button = qobject_cast<QAbstractButton*>(w)) keys.push_back(button->icon().cacheKey());
    }
    return keys;
}

struct Window {
    const char* name;
    std::function<std::unique_ptr<QWidget>()> make;
};

void PrintTo(const Window& window, std::ostream* os) { *os << window.name; }

class RunWindow : public testing::TestWithParam<Window> {};

TEST_P(RunWindow, DrawsWithThePalettesAndIconsOfTheOneBefore) {
    const auto identities = [] {
        const std::unique_ptr<QWidget> window = GetParam().make();
        window->show();
        return StyleCacheIdentities(*window);
    };
    const std::vector<qint64> first = identities();
    ASSERT_FALSE(first.empty());
    EXPECT_EQ(identities(), first);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, RunWindow,
    testing::Values(Window{"ProgressWindow", [] { return std::make_unique<TfrmProgress>(); }},
                    Window{"ResultsOverview", [] { return std::make_unique<TfrmResultOverview>(); }}),
    [](const testing::TestParamInfo<Window>& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace run_window_colours_test
