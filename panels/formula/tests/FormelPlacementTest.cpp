/*
 * Checks where a formula is placed inside a control and which font size makes it fit. The two
 * value-parameterised fixtures hold no state: each table row reaches its test body through
 * GetParam, goes into ComputeStartPoint or FitFontSize, and the result must equal the expected
 * integers exactly. Expected values are often spelled out as sums so that the steps of the integer
 * arithmetic stay readable.
 */
#include <gtest/gtest.h>

#include "FormelPlacement.h"

namespace formel_placement_test {

namespace {

// The name becomes part of the GoogleTest test name, so it may hold only letters, digits and
// underscores and must be unique within its suite.
struct StartCase {
    const char* name;
    TAlignment alignment;
    TVerticalAlignment vertical;
    int cw, ch, w, h;
    // Coordinates may be negative: a formula 20 wide in a control 9 wide starts at 3 + 1 - 10 - 1
    // = -7.
    FormulaPoint expected;
};

class StartPoint : public ::testing::TestWithParam<StartCase> {};

TEST_P(StartPoint, PlacesTheFormula) {
    const auto& c = GetParam();
    EXPECT_EQ(ComputeStartPoint(c.alignment, c.vertical, c.cw, c.ch, c.w, c.h), c.expected);
}

// t = Trunc(cw / 3), u = Trunc(ch / 3); centre x = t + t div 2 - w div 2 - 1, centre y = u + u div 2 - h
// div 2.
INSTANTIATE_TEST_SUITE_P(
    Alignments, StartPoint,
    ::testing::Values(
        StartCase{"centre_40_wide_is_18_minus_half",
                  TAlignment::taCenter,
                  TVerticalAlignment::taVerticalCenter,
                  40,
                  20,
                  10,
                  8,
                  {18 - 5, 6 + 3 - 4}},
        // 30 / 3 must give 10, not 9: one third is held rounded upward.
        StartCase{"centre_multiple_of_three",
                  TAlignment::taCenter,
                  TVerticalAlignment::taVerticalCenter,
                  30,
                  24,
                  0,
                  0,
                  {10 + 5 - 1, 8 + 4}},
        StartCase{
            "left_top", TAlignment::taLeftJustify, TVerticalAlignment::taAlignTop, 40, 20, 10, 8, {0, 0}},
        StartCase{"right_bottom",
                  TAlignment::taRightJustify,
                  TVerticalAlignment::taAlignBottom,
                  40,
                  20,
                  10,
                  8,
                  {40 - 1 - 10, 20 - 1 - 8}},
        StartCase{"formula_wider_than_control",
                  TAlignment::taCenter,
                  TVerticalAlignment::taVerticalCenter,
                  9,
                  9,
                  20,
                  20,
                  {3 + 1 - 10 - 1, 3 + 1 - 10}}),
    [](const auto& info) { return std::string(info.param.name); });

struct FitCase {
    const char* name;
    // Rows are filled by position: the formula's measured width and height, then the control's,
    // then the font size the measure was taken with.
    int w, h, cw, ch, f;
    int expected;
};

class FitFont : public ::testing::TestWithParam<FitCase> {};

TEST_P(FitFont, FitsTheHeight) {
    const auto& c = GetParam();
    EXPECT_EQ(FitFontSize(c.w, c.h, c.cw, c.ch, c.f), c.expected);
}

// The size scales as f * target / h, with a dead band: at h = 20 a target of 21 or 19 keeps size
// 20, while 22 and 18 change it. A measured width of 0 keeps the size, and 1 * 2 / 20 is raised to
// 1.
INSTANTIATE_TEST_SUITE_P(
    Sizes, FitFont,
    ::testing::Values(
        // Tall formula (h >= w): target height = ch.
        FitCase{"five_per_cent_taller_keeps", 10, 20, 100, 21, 20, 20},
        FitCase{"ten_per_cent_taller_grows", 10, 20, 100, 22, 20, 22},
        FitCase{"one_pixel_shorter_keeps", 10, 20, 100, 19, 20, 20},
        FitCase{"two_pixels_shorter_shrinks", 10, 20, 100, 18, 20, 18},
        // Wide formula: target height = Trunc(cw / r) = Trunc(40 / 4) = 10, capped by ch.
        FitCase{"wide_fits_the_width", 80, 20, 40, 100, 10, 10 * 10 / 20},
        FitCase{"wide_capped_by_height", 80, 20, 400, 30, 10, 10 * 30 / 20},
        // Tall formula whose width would overflow: target height = Trunc(cw / r) = Trunc(10 / 0.5) = 20.
        FitCase{"tall_capped_by_width", 20, 40, 10, 100, 10, 10 * 20 / 40},
        FitCase{"empty_measure_keeps", 0, 20, 100, 100, 8, 8},
        FitCase{"never_below_one", 10, 20, 100, 2, 1, 1}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace formel_placement_test
