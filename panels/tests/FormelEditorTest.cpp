#include <gtest/gtest.h>

#include <QWidget>
#include <memory>

#include "FakeCanvas.h"
#include "FormelEditor.h"
#include "QtFormulaCanvas.h"

namespace formel_editor_test {

// The control measures and draws through a canvas with fixed metrics (a character is as wide as the
// font size, a text twice as high), so geometry can be checked by hand and not against fonts.

namespace {

class FormelEditorTest : public ::testing::Test {
  protected:
    void SetUp() override {
        host = std::make_unique<QWidget>();
        // The control remembers the font size it was created with as its last size: size 10 from the
        // start, as a form designed at 10 points would have it.
        QFont f = host->font();
        f.setPointSize(10);
        host->setFont(f);
        editor = new TFormelEditor(host.get());
        editor->SetCanvasFactory([this](QPainter*) {
            ++canvasesMade;
            return std::make_unique<FakeCanvas>();
        });
        editor->resize(100, 40);
    }

    // What one paint draws.
    FakeCanvas Paint() {
        FakeCanvas canvas;
        editor->RenderFormel(canvas);
        return canvas;
    }

    std::unique_ptr<QWidget> host;
    TFormelEditor* editor = nullptr;
    int canvasesMade = 0;
};

TEST_F(FormelEditorTest, NewControlShowsTheWordFormelCentred) {
    EXPECT_EQ(editor->Formel(), "Formel");
    EXPECT_EQ(editor->SubscriptSize(), 0.6);
    EXPECT_EQ(editor->SupscriptSize(), 0.6);
    EXPECT_EQ(editor->Alignment(), TAlignment::taCenter);
    EXPECT_EQ(editor->VerticalAlignment(), TVerticalAlignment::taVerticalCenter);
    EXPECT_FALSE(editor->AutoSize());
    EXPECT_FALSE(editor->Scaled());
    // "Formel" at size 10: 60 x 20. x = 33 + 16 - 30 - 1, y = 13 + 6 - 10.
    const FakeCanvas canvas = Paint();
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].text, U"Formel");
    EXPECT_EQ(canvas.texts[0].x, 18);
    EXPECT_EQ(canvas.texts[0].y, 9);
    EXPECT_EQ(canvas.texts[0].font.size, 10);
}

TEST_F(FormelEditorTest, RatiosAreClampedAndAnUnchangedValueDoesNothing) {
    editor->SetSubscriptSize(1.5);
    EXPECT_EQ(editor->SubscriptSize(), 1.0);
    editor->SetSupscriptSize(-0.2);
    EXPECT_EQ(editor->SupscriptSize(), 0.0);
    const int before = canvasesMade;
    editor->SetSubscriptSize(1.0);
    editor->SetFormel("Formel");
    EXPECT_EQ(canvasesMade, before);  // no layout run
}

TEST_F(FormelEditorTest, AutoSizeAndScaledExcludeEachOther) {
    editor->SetScaled(true);
    editor->SetAutoSize(true);
    EXPECT_FALSE(editor->Scaled());
    editor->SetScaled(true);
    EXPECT_FALSE(editor->AutoSize());
}

TEST_F(FormelEditorTest, AutoSizeTakesTheFormulaSizeAtOnce) {
    editor->SetFormel("{c}_{11}");
    editor->SetAutoSize(true);
    // c: 10 x 20, "11" at Trunc(10 x 0.6) = 5: 10 x 10; 20 wide, 20 + Trunc(0.4 x 10) = 24 high.
    EXPECT_EQ(editor->size(), QSize(20, 24));
}

TEST_F(FormelEditorTest, EmptyMarkupDrawsNothingAndLeavesTheSize) {
    editor->SetFormel("");
    editor->SetAutoSize(true);
    EXPECT_EQ(editor->size(), QSize(100, 40));
    EXPECT_TRUE(Paint().texts.empty());
    FakeCanvas canvas;
    EXPECT_FALSE(editor->GetRect(canvas).has_value());
}

TEST_F(FormelEditorTest, GetRectReturnsTheMeasuredSize) {
    editor->SetFormel("{a}over{bb}");
    FakeCanvas canvas;
    const auto size = editor->GetRect(canvas);
    ASSERT_TRUE(size.has_value());
    EXPECT_EQ(*size, (FormulaExtent{20, 40}));
}

struct ScaledCase {
    const char* name;
    int controlHeight;
    int expectedSize;
};

class FormelEditorScaled : public FormelEditorTest, public ::testing::WithParamInterface<ScaledCase> {};

// "x" at size 10 measures 10 x 20; the control is wide enough, so its height decides.
TEST_P(FormelEditorScaled, FitsOnlyClearDifferences) {
    const auto& c = GetParam();
    editor->SetFormel("x");
    editor->resize(100, c.controlHeight);
    editor->SetScaled(true);
    Paint();
    EXPECT_EQ(editor->WorkingFont().size, c.expectedSize);
    EXPECT_EQ(editor->font().pointSize(), 10);  // the published font keeps its size
}

INSTANTIATE_TEST_SUITE_P(Heights, FormelEditorScaled,
                         ::testing::Values(ScaledCase{"five_per_cent_taller_keeps", 21, 10},
                                           ScaledCase{"one_pixel_shorter_keeps", 19, 10},
                                           ScaledCase{"two_pixels_shorter_shrinks", 18, 9},
                                           ScaledCase{"half_again_as_high_grows", 30, 15}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FormelEditorTest, ScaledRenderThatChangesTheSizeDrawsNothingUntilTheNextPaint) {
    editor->SetFormel("x");
    editor->resize(100, 18);
    editor->SetScaled(true);  // lays out at once: the size changes from 10 to 9
    EXPECT_EQ(editor->WorkingFont().size, 9);
    EXPECT_EQ(editor->LastFontSize(), 10);
    const FakeCanvas canvas = Paint();  // the repaint draws with the new size and keeps it
    ASSERT_EQ(canvas.texts.size(), 1u);
    EXPECT_EQ(canvas.texts[0].font.size, 9);
    EXPECT_EQ(editor->WorkingFont().size, 9);

    // Back to the size it came from would be a swing: the last size blocks it and 9 draws.
    editor->resize(100, 20);  // 20 / 18 is 1.11 taller: 9 x 20 div 18 = 10, the last size
    const FakeCanvas again = Paint();
    ASSERT_EQ(again.texts.size(), 1u);
    EXPECT_EQ(again.texts[0].font.size, 9);
}

TEST_F(FormelEditorTest, DisabledControlDrawsTheFormulaTwiceOffsetByOnePixel) {
    editor->setEnabled(false);
    const FakeCanvas canvas = Paint();
    ASSERT_EQ(canvas.texts.size(), 2u);
    EXPECT_EQ(canvas.texts[0].x, canvas.texts[1].x + 1);
    EXPECT_EQ(canvas.texts[0].y, canvas.texts[1].y + 1);
    const QColor light = editor->palette().color(QPalette::Light);
    const QColor mid = editor->palette().color(QPalette::Mid);
    EXPECT_EQ(canvas.texts[0].font.colour.r, light.red());
    EXPECT_EQ(canvas.texts[1].font.colour.r, mid.red());
}

TEST_F(FormelEditorTest, ControlWithoutParentDoesNotLayOutOnChanges) {
    TFormelEditor orphan;
    int made = 0;
    orphan.SetCanvasFactory([&](QPainter*) {
        ++made;
        return std::make_unique<FakeCanvas>();
    });
    orphan.SetFormel("{a}_{b}");
    orphan.SetAutoSize(true);
    EXPECT_EQ(made, 0);
}

// The Qt canvas measures with real fonts; only relations that hold for any font are checked.
TEST(QtFormulaCanvas, MeasuresWithTheSubstitutedFaces) {
    QWidget device;
    QtFormulaCanvas canvas(nullptr, &device);
    canvas.setFont({"Segoe UI", 10, {}});
    const FormulaExtent one = canvas.textExtent(U"x");
    const FormulaExtent two = canvas.textExtent(U"xx");
    EXPECT_GT(one.width, 0);
    EXPECT_GT(one.height, 0);
    EXPECT_NEAR(two.width, 2 * one.width, 1);  // advances may be fractional
    canvas.setFontSize(20);
    EXPECT_GT(canvas.textHeight(U"x"), one.height);
    canvas.textOut(0, 0, U"x");  // without a painter it only measures
}

}  // namespace

}  // namespace formel_editor_test
