/*
 * Checks how sizes designed for 96 pixels per inch are brought to other densities, how a whole
 * form takes on those sizes and its fonts, and how a grid row of height zero treats its controls.
 * The rounding is tested first on bare numbers and then again through AdjustFormDesign. Form
 * builds the same nested tree for each test that uses it, and its formula label can be reached
 * only through the bar, a plain panel and the grid. The density is passed in as a number, so the
 * expected sizes do not depend on the screen of the machine running the tests.
 */
#include <gtest/gtest.h>

#include <QHeaderView>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include "FontFaces.h"
#include "FormDesign.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "ZorvXPBar.h"

namespace form_design_test {

namespace {

struct ScaleCase {
    const char* name;
    int value;
    double ppi;
    int rounded;  // to nearest, halves to even
    int roundedUp;
};

class Scale : public ::testing::TestWithParam<ScaleCase> {};

TEST_P(Scale, FromNinetySixToTheScreen) {
    const auto& c = GetParam();
    // The two functions differ when the exact result has a fraction: 21 at 120 is 26.25, which
    // gives 26 to nearest and 27 rounded up. Whole results such as 24 at 144, which is 36, are the
    // same for both.
    EXPECT_EQ(ScaleRounded(c.value, c.ppi), c.rounded);
    EXPECT_EQ(ScaleRoundedUp(c.value, c.ppi), c.roundedUp);
}

INSTANTIATE_TEST_SUITE_P(
    Values, Scale,
    ::testing::Values(ScaleCase{"header_96", 21, 96, 21, 21},
                      ScaleCase{"header_144_half_to_even", 21, 144, 32, 32},  // 31.5
                      ScaleCase{"header_120", 21, 120, 26, 27},               // 26.25
                      ScaleCase{"row_144", 24, 144, 36, 36}, ScaleCase{"row_120", 24, 120, 30, 30},
                      ScaleCase{"tree_column_144_half_to_even", 405, 144, 608, 608},  // 607.5
                      ScaleCase{"column_144_half_down_to_even", 401, 144, 602, 602},  // 601.5
                      ScaleCase{"header_font_144", 12, 144, 18, 18}),
    [](const auto& info) { return std::string(info.param.name); });

// A form as the panels build one: a bar hosting a panel with a grid of formula labels, and a tree.
struct Form {
    QWidget form;
    TZorvXPBar* bar;
    TGridPanel* grid;
    TFormelEditor* formula;
    QTreeView* tree;
    // No rows, but two columns, so that the header has sections. A tree view stretches its last
    // section by default; with a second column, section 0 keeps the width it is given.
    QStandardItemModel model{0, 2};

    Form() {
        auto* layout = new QVBoxLayout(&form);
        bar = new TZorvXPBar(&form);
        layout->addWidget(bar);
        auto* panel = new QWidget(bar);
        grid = new TGridPanel(panel);
        // Deliberately not the designed height of 24. The expected values of 24, 30 and 36 show
        // that the design pass replaces the height of an absolute row; scaling this 30 would give
        // 37.5 at 120.
        grid->AddRow({TSizeStyle::ssAbsolute, 30});
        grid->AddRow({TSizeStyle::ssAuto, 0});
        grid->AddColumn({TSizeStyle::ssAbsolute, 100});
        grid->AddColumn({TSizeStyle::ssPercent, 100});
        formula = new TFormelEditor(grid);
        // Starts as true so that the false expected after the design pass is a real change.
        formula->SetScaled(true);
        grid->Grid()->addWidget(formula, 0, 0);
        tree = new QTreeView(&form);
        tree->setModel(&model);
        tree->header()->resizeSection(0, 405);
        layout->addWidget(tree);
    }
};

struct DesignCase {
    const char* name;
    double ppi;
    int header, headerPixels, row, column, treeColumn;
};

class AdjustForm : public ::testing::TestWithParam<DesignCase> {};

TEST_P(AdjustForm, ScalesTheFixedSizes) {
    const auto& c = GetParam();
    Form f;
    AdjustFormDesign(&f.form, &f.form, true, {false, c.ppi});
    EXPECT_EQ(f.bar->HeaderHeight(), c.header);
    // The header font is sized in pixels and therefore grows with the density: 12 becomes 15 at
    // 120 and 18 at 144.
    EXPECT_EQ(f.bar->HeaderFont().pixelSize(), c.headerPixels);
    EXPECT_EQ(f.grid->Row(0).Value, c.row);
    EXPECT_EQ(f.grid->Row(1).Value, 0);  // rows of another size style keep theirs
    EXPECT_EQ(f.grid->Column(0).Value, c.column);
    // A percentage is a share of the width and not a length, so it stays at 100 for all three
    // densities.
    EXPECT_EQ(f.grid->Column(1).Value, 100);
    EXPECT_EQ(f.tree->header()->sectionSize(0), c.treeColumn);
    EXPECT_EQ(f.grid->Color(), QColor(Qt::white));
    EXPECT_FALSE(f.grid->ParentBackground());
    // Formula labels, reached through the bar and the panel inside it.
    EXPECT_FALSE(f.formula->Scaled());
    // Points already allow for the density, so 9 is expected in all three rows and is not
    // multiplied.
    EXPECT_EQ(f.formula->font().pointSize(), 9);
    EXPECT_EQ(f.formula->SubscriptSize(), 0.8);
}

INSTANTIATE_TEST_SUITE_P(Screens, AdjustForm,
                         ::testing::Values(DesignCase{"ppi_96_only_rows_and_headers_change", 96, 21, 12, 24,
                                                      100, 405},
                                           DesignCase{"ppi_120", 120, 26, 15, 30, 125, 506},  // 506.25
                                           DesignCase{"ppi_144", 144, 32, 18, 36, 150, 608}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(AdjustFormFonts, EveryControlTakesTheLanguageFace) {
    Form f;
    AdjustFormDesign(&f.form, &f.form, true, {false, 96});
    // Asks for the face instead of naming it, because which one is used can depend on the fonts
    // installed.
    const QString face = FormFace(false);
    EXPECT_EQ(f.form.font().family(), face);
    EXPECT_EQ(f.tree->font().family(), face);
    EXPECT_EQ(f.bar->HeaderFont().family(), face);
    EXPECT_EQ(f.bar->Font().family(), face);
    EXPECT_EQ(f.formula->WorkingFont().name, face.toStdString());
}

TEST(AdjustFormFonts, FacesByLanguage) {
    EXPECT_EQ(DesignedFormFace(true), "SimSun");
    EXPECT_EQ(DesignedFormFace(false), "Segoe UI");
    const QStringList chinese = FaceCandidates("SimSun");
    // The order of the candidates matters, which is why the first one is checked by name.
    EXPECT_EQ(chinese.front(), "Noto Sans CJK SC");
    EXPECT_TRUE(chinese.contains("WenQuanYi Zen Hei"));
    EXPECT_EQ(FaceCandidates("Segoe UI").front(), "Liberation Sans");
    EXPECT_EQ(FaceCandidates("Times New Roman").front(), "Liberation Serif");
    // A face without known substitutes is its own single candidate, so the list is not empty.
    EXPECT_EQ(FaceCandidates("Courier"), QStringList{"Courier"});
    // Whatever is installed, the substitute is one of the candidates.
    EXPECT_TRUE(chinese.contains(SubstituteFace("SimSun")));
}

TEST(SetFontCharset, ReachesNestedControlsAndHeaderFonts) {
    Form f;
    // QFont::family() returns the name that was requested, so the checks hold even where this font
    // is not installed.
    SetFontCharsetRecursive(&f.form, 1, "DejaVu Serif");
    EXPECT_EQ(f.bar->HeaderFont().family(), "DejaVu Serif");
    EXPECT_EQ(f.grid->font().family(), "DejaVu Serif");
    EXPECT_EQ(f.formula->font().family(), "DejaVu Serif");
}

}  // namespace

namespace {

TEST(GridPanel, RowOfHeightZeroHidesItsControlsAndOnlyThoseComeBack) {
    QWidget host;
    auto* grid = new TGridPanel(&host);
    auto* input = new QWidget(grid);
    auto* hiddenByPanel = new QWidget(grid);
    grid->Grid()->addWidget(input, 0, 0);
    grid->Grid()->addWidget(hiddenByPanel, 0, 1);
    // Hidden before the row is described, as a panel would do for reasons of its own. The grid
    // must tell this control from those it hides itself.
    hiddenByPanel->hide();
    grid->AddRow({TSizeStyle::ssAbsolute, 24});
    EXPECT_EQ(input->maximumHeight(), 24);
    grid->SetRowValue(0, 0);
    // isHidden() reads the control's own hidden flag, so it works although the host window is
    // never shown; isVisible() would be false throughout.
    EXPECT_TRUE(input->isHidden());
    grid->SetRowValue(0, 24);
    EXPECT_FALSE(input->isHidden());
    // Bringing the row back to 24 shows what the row's zero height had hidden, and nothing else.
    EXPECT_TRUE(hiddenByPanel->isHidden());
}

}  // namespace

}  // namespace form_design_test
