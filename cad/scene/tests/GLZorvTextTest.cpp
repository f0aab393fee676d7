/*
 * Checks the path of a formatted text from its codes to its measured box. The parser splits a
 * string into lines and runs, each run carrying its own font, height and style; the measuring code
 * adds up glyph metrics; and the extents code aligns, scales and turns the resulting box. Parser
 * results are turned into short strings so that whole texts fit into a table. The measuring tests
 * use invented metrics, so their numbers can be checked by hand and do not depend on installed
 * fonts. The last test uses the real font manager in a program without a GUI application.
 */
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>
#include <map>

#include "ACADColors.h"
#include "GLZorvText.h"

namespace gl_zorv_text_test {

namespace {

// Glyph metrics from a table, in em units: no font file needed.
class TTableMetrics : public TGlyphMetricsSource {
  public:
    // Each entry holds the advance, the top above the baseline and the full height, so the bottom
    // is top minus height: for 'g' 0.5 - 0.7 = -0.2.
    std::map<char32_t, TGlyphMetrics> Glyphs{
        {U'A', {0.6f, 0.6f, 0.6f}},   // sits on the baseline, top 0.6
        {U'g', {0.5f, 0.5f, 0.7f}},   // bottom 0.2 below the baseline
        {U' ', {0.25f, 0.0f, 0.0f}},  // advance only
        {U'x', {0.5f, 0.4f, 0.4f}},
    };
    // The font and style are ignored. An unknown character gets zeroed metrics and false, so
    // nothing from an earlier glyph is left in the caller's variable.
    bool GlyphMetrics(const QString&, TFontStyles, char32_t Ch, TGlyphMetrics& M) override {
        const auto it = Glyphs.find(Ch);
        M = it == Glyphs.end() ? TGlyphMetrics{} : it->second;
        return it != Glyphs.end();
    }
};

// One line per "/", runs separated by "|": text@height, then the font when not Arial and
// b(old) i(talic) u(nderline) s(trike-out).
std::string Describe(const TGLTextLines& Lines) {
    // An empty line adds no text, so "/" stands for two empty lines, and one empty line looks the
    // same as none. The colour is not shown either; both cases have tests of their own.
    std::string out;
    for (int l = 0; l < Lines.Count(); ++l) {
        if (l > 0) out += "/";
        const TGLTextItemList* line = Lines.Item(l);
        for (int r = 0; r < line->Count(); ++r) {
            if (r > 0) out += "|";
            const TGLTextItem* run = line->Item(r);
            const TGLTextDescription& d = run->TextDescription();
            // The default number format drops trailing zeros, so 8 prints as "8" and 2.5 as "2.5".
            out += run->Text().toStdString() + "@" + QString::number(d.TextHeight()).toStdString();
            if (d.Fontname() != "Arial") out += " " + d.Fontname().toStdString();
            if (d.TextStyle().Contains(TFontStyle::fsBold)) out += " b";
            if (d.TextStyle().Contains(TFontStyle::fsItalic)) out += " i";
            if (d.TextStyle().Contains(TFontStyle::fsUnderline)) out += " u";
            if (d.TextStyle().Contains(TFontStyle::fsStrikeOut)) out += " s";
        }
    }
    return out;
}

// A start height of 0 means no height was given, and the parser then uses 8, which is why so many
// rows expect "@8".
struct TParseRow {
    const char* name;
    const char* text;  // UTF-8
    double startHeight;
    const char* expected;
};

class TextParser : public testing::TestWithParam<TParseRow> {};

TEST_P(TextParser, SplitsIntoLinesAndRuns) {
    TGLTextACTextParser parser(nullptr);
    TGLTextLines copy(nullptr);
    // The lines go both into the parser and into the list passed by the caller, and the two must
    // agree.
    parser.Parse(QString::fromUtf8(GetParam().text), GetParam().startHeight, &copy);
    EXPECT_EQ(Describe(parser.TextLines()), GetParam().expected);
    EXPECT_EQ(Describe(copy), GetParam().expected) << "the caller's copy";
}

// In "{\H2x;big}small" the start height 3 is doubled to 6 inside the group, and the closing brace
// brings back 3. A space ends a run but stays in it, so "%%c25 %%d" gives the sign, "25 " and the
// degree sign as three runs. A code closes the run before it, so "d=" is stored before the
// diameter sign. A second %%u switches underlining off again. Codes without effect still swallow
// their parameter up to the semicolon, or its digits would appear as text.
INSTANTIATE_TEST_SUITE_P(
    FormatCodes, TextParser,
    testing::Values(TParseRow{"space_ends_a_run_and_belongs_to_it", "ab cd", 0, "ab @8|cd@8"},
                    TParseRow{"P_starts_a_line", "a\\Pb", 0, "a@8/b@8"},
                    TParseRow{"P_alone_gives_two_empty_lines", "\\P", 0, "/"},
                    TParseRow{"escaped_braces_are_text", "\\{x\\}", 0, "{@8|x}@8"},
                    TParseRow{"escaped_backslash_ends_its_run", "a\\\\b", 0, "a\\@8|b@8"},
                    TParseRow{"height_factor_inside_group", "{\\H2x;big}small", 3, "big@6|small@3"},
                    TParseRow{"height_with_point", "\\H2.5;x", 0, "x@2.5"},
                    TParseRow{"height_with_comma", "\\H2,5;x", 0, "x@2.5"},
                    TParseRow{"height_not_a_number_is_8", "\\Hbig;x", 3, "x@8"},
                    TParseRow{"factor_not_a_number_is_1", "\\Habcx;x", 3, "x@3"},
                    TParseRow{"minus_is_not_a_digit", "\\H-3;x", 0, "x@0.3"},
                    TParseRow{"parameter_ends_with_the_text", "x\\H5", 0, "x@8"},
                    TParseRow{"font_bold_not_italic", "\\fcourier|b1|i0;x", 0, "x@8 courier b"},
                    TParseRow{"font_name_kept_when_empty", "\\F|i1;x", 0, "x@8 i"},
                    TParseRow{"font_ends_with_its_group", "{\\fArial|b1;B}N", 0, "B@8 b|N@8"},
                    TParseRow{"underline_on_off", "\\Lu\\lv", 0, "u@8 u|v@8"},
                    TParseRow{"overline_shown_as_strike_out", "\\Oa\\ob", 0, "a@8 s|b@8"},
                    TParseRow{"tilde_is_a_space_run", "a\\~b", 0, "a@8| @8|b@8"},
                    TParseRow{"ignored_codes_eat_their_parameter", "\\A1;x\\W0.8;y\\T1.1;z\\Q15;w", 0,
                              "x@8|y@8|z@8|w@8"},
                    TParseRow{"unmatched_closing_brace_ignored", "}x", 0, "x@8"},
                    TParseRow{"diameter_degree_plus_minus", "%%c25 %%d %%p1", 0, "Ø@8|25 @8|°@8| @8|±@8|1@8"},
                    TParseRow{"upper_case_percent_codes", "%%C8", 0, "Ø@8|8@8"},
                    TParseRow{"text_before_a_percent_code_comes_first", "d=%%c", 0, "d=@8|Ø@8"},
                    TParseRow{"percent_code_of_percent", "5%%%", 0, "5@8|%@8"},
                    TParseRow{"lone_percent_is_text", "50% off", 0, "50% @8|off@8"},
                    TParseRow{"percent_toggles", "%%uA%%uB%%oC", 0, "A@8 u|B@8|C@8 s"},
                    TParseRow{"empty_text_is_one_empty_line", "", 0, ""}),
    [](const auto& info) { return std::string(info.param.name); });

// Counts the lines directly, because the described form cannot tell one empty line from no line at
// all.
TEST(TextParser, EmptyTextGivesExactlyOneLine) {
    TGLTextACTextParser parser(nullptr);
    parser.Parse("", 2.5);
    ASSERT_EQ(parser.TextLines().Count(), 1);
    EXPECT_EQ(parser.TextLines().Item(0)->Count(), 0);
}

TEST(TextParser, ParsingAgainReplacesTheLines) {
    TGLTextACTextParser parser(nullptr);
    parser.Parse("a\\Pb", 1);
    // The second text must not be appended to the two lines left by the first.
    parser.Parse("c", 1);
    EXPECT_EQ(Describe(parser.TextLines()), "c@1");
}

TEST(TextParser, ColourCodeLooksUpThePalette) {
    struct TRow {
        const char* text;
        int index;
    };
    // A word, a number above the range and a negative number all end at entry 255, so no input
    // reads outside the table.
    for (const TRow& r : {TRow{"\\C1;x", 1}, TRow{"\\C5;x", 5}, TRow{"\\Cred;x", 255}, TRow{"\\C300;x", 255},
                          TRow{"\\C-4;x", 255}}) {
        TGLTextACTextParser parser(nullptr);
        parser.Parse(r.text, 0);
        // Stops the test before the next check reaches for a run that does not exist.
        ASSERT_EQ(parser.TextLines().Item(0)->Count(), 1) << r.text;
        EXPECT_EQ(parser.TextLines().Item(0)->Item(0)->TextDescription().FontColor(),
                  TZorvCADColors::StandardColors()[static_cast<size_t>(r.index)])
            << r.text;
    }
}

TEST(TextParser, HeightReadsBothSeparatorsUnderAnyLocale) {
    // Takes a copy of the current default locale, which is shared by the whole program and must be
    // put back for the tests that follow.
    const QLocale before;
    // German and Polish write a decimal comma and US English a point; both spellings must be read
    // the same way under each of them.
    for (const char* name : {"de_DE", "pl_PL", "en_US"}) {
        QLocale::setDefault(QLocale(QString::fromLatin1(name)));
        EXPECT_DOUBLE_EQ(ParseFormatNumber("2,5", 8), 2.5) << name;
        EXPECT_DOUBLE_EQ(ParseFormatNumber("2.5", 8), 2.5) << name;
    }
    // The checks above do not leave the function when they fail, so the locale is restored in that
    // case too.
    QLocale::setDefault(before);
    // The second argument is the answer for text that is not a number, including empty text.
    EXPECT_DOUBLE_EQ(ParseFormatNumber("1.2.3", 8), 8) << "not one number";
    EXPECT_DOUBLE_EQ(ParseFormatNumber("", 8), 8);
}

TEST(TextRuns, CharRangeAndListOperations) {
    TGLTextItem run(nullptr);
    // An empty run starts with an inverted range, so the first character replaces both ends.
    EXPECT_EQ(run.CharRange().FirstChar, 2147483647);
    EXPECT_EQ(run.CharRange().LastChar, -2147483647);
    run.SetText("bZa");
    // The range goes by character code and not by position: 'Z' is 90, 'a' is 97 and 'b' is 98.
    EXPECT_EQ(run.CharRange().FirstChar, 'Z');
    EXPECT_EQ(run.CharRange().LastChar, 'b');

    TGLTextItemList line(nullptr);
    int changes = 0;
    line.OnChange = [&](const void*) { ++changes; };
    // A null run is refused with -1, and no change is reported.
    EXPECT_EQ(line.Add(nullptr), -1);
    EXPECT_EQ(changes, 0);
    TGLTextItem* a = line.AddNew();
    a->SetText("a");  // a run's change is the line's change
    // One change comes from adding the run and one from setting its text, which the line passes on
    // as its own.
    EXPECT_EQ(changes, 2);
    // Indexes outside the list are ignored when deleting and give null when reading, so callers
    // must check what Item returns.
    line.Delete(5);
    line.Delete(-1);
    EXPECT_EQ(line.Count(), 1);
    EXPECT_EQ(line.Item(1), nullptr);
    TGLTextItemList copy(nullptr);
    copy.Assign(line);
    ASSERT_EQ(copy.Count(), 1);
    EXPECT_EQ(copy.Item(0)->Text(), "a");
    // The copy holds runs of its own; changing or deleting one in the first line does not touch
    // it.
    EXPECT_NE(copy.Item(0), a);
    line.Delete(a);
    EXPECT_EQ(line.Count(), 0);
}

TEST(TextSettings, LineSpaceStyleAndValueFollowEachOther) {
    TGLTextLineSpace s;
    int changes = 0;
    s.OnChange = [&](const void*) { ++changes; };
    // A value that matches a named style selects that style, and another value selects the
    // as-defined style. In the other direction a named style sets its value, as with two lines and
    // 2.0.
    s.SetSpaceValue(1.5);
    EXPECT_EQ(s.SpaceStyle(), TGLTextLineSpaceStyle::lssOneAndAHalf);
    s.SetSpaceValue(1.2);
    EXPECT_EQ(s.SpaceStyle(), TGLTextLineSpaceStyle::lssAsDefinied);
    s.SetSpaceStyle(TGLTextLineSpaceStyle::lssTwo);
    EXPECT_DOUBLE_EQ(s.SpaceValue(), 2.0);
    s.SetSpaceValue(1.3);
    s.SetSpaceStyle(TGLTextLineSpaceStyle::lssOne);
    s.SetSpaceStyle(TGLTextLineSpaceStyle::lssAsDefinied);
    EXPECT_DOUBLE_EQ(s.SpaceValue(), 1.0) << "as defined keeps the value";
    s.SetSpaceValue(1.0);
    s.SetSpaceType(TGLTextLineSpaceType::lstExact);
    // The six calls up to the as-defined style each change something. The value 1.0 is then
    // already in place, and by the count so is the exact type.
    EXPECT_EQ(changes, 6) << "only real changes are reported";
}

TEST(TextSettings, DescriptionStoredFormRoundTripsAndRefusesBadRecords) {
    TGLTextDescription d;
    d.SetFontname("Liberation Sans");
    d.SetTextStyle({TFontStyle::fsBold, TFontStyle::fsStrikeOut});
    d.SetTextHeight(2.5);
    d.SetVertAdjust(TGLTextVertAdjust::vaCenter);
    d.SetFontColor(0x0000FF);
    const std::vector<uint8_t> bytes = d.SaveToBytes();
    // version 4, styles 1, name length 4, 15 UTF-16 characters, height 8, adjust 1, colour 4
    EXPECT_EQ(bytes.size(), 4u + 1 + 4 + 30 + 8 + 1 + 4);
    EXPECT_EQ(bytes[4], 1 | 8);
    // Loading goes into a new object, so each value checked below must have come from the bytes.
    TGLTextDescription e;
    ASSERT_TRUE(e.LoadFromBytes(bytes));
    EXPECT_EQ(e.Fontname(), "Liberation Sans");
    EXPECT_EQ(e.TextStyle(), d.TextStyle());
    EXPECT_DOUBLE_EQ(e.TextHeight(), 2.5);
    EXPECT_EQ(e.VertAdjust(), TGLTextVertAdjust::vaCenter);
    EXPECT_EQ(e.FontColor(), 0x0000FFu);

    TGLTextDescription f;
    std::vector<uint8_t> other = bytes;
    // The record starts with its version, so changing the first byte makes it a record of another
    // version.
    other[0] = 2;
    EXPECT_FALSE(f.LoadFromBytes(other)) << "another version";
    // Cutting three bytes damages just the colour at the end, yet the whole record is refused.
    EXPECT_FALSE(f.LoadFromBytes({bytes.begin(), bytes.end() - 3})) << "truncated";
    std::vector<uint8_t> huge = bytes;
    // The name length follows the version and the style byte, so it takes up bytes 5 to 8. It has
    // to be checked against the bytes that remain before the name is read.
    huge[5] = 0xFF;
    huge[8] = 0x7F;  // name length far beyond the record
    EXPECT_FALSE(f.LoadFromBytes(huge));
    // The same object went through all three refused loads and still has its defaults, so nothing
    // is stored until the whole record has been accepted.
    EXPECT_EQ(f.Fontname(), "Arial") << "a refused record changes nothing";
    EXPECT_DOUBLE_EQ(f.TextHeight(), 8.0);

    TGLTextDescription g;
    g.Assign(e);
    // The stored form carries the colour, but an assignment leaves the target's own.
    EXPECT_EQ(g.FontColor(), clBlack) << "the colour is not assigned";
}

// ---- extents against the metrics table ----

struct TBox {
    // The box starts inside out, so the first point added becomes both its corners.
    TTextBoxPoint max{-1e30f, -1e30f, -1e30f};
    TTextBoxPoint min{1e30f, 1e30f, 1e30f};
};

// Measures one text with the table metrics, starting from an empty box. The angle is in radians,
// and the defaults leave the text unturned, unscaled and starting at the origin.
TBox Extents(const char* text, double height, TGLTextHorzAdjust h = TGLTextHorzAdjust::haLeft,
             TGLTextVertAdjust v = TGLTextVertAdjust::vaBaseLine, double widthFactor = 1.0,
             double angle = 0.0) {
    TTableMetrics metrics;
    TGLTextAdjust adjust;
    adjust.SetHorz(h);
    adjust.SetVert(v);
    TBox b;
    // The maximum comes before the minimum in this call; swapping them would still compile, as
    // both have the same type.
    GLZorvObjects::GetTextExtents(b.max, b.min, &adjust, &metrics, QString::fromUtf8(text), 1.0,
                                  TGLTextLineSpaceType::lstExact, TGLTextLineSpaceStyle::lssOne, widthFactor,
                                  angle, height);
    return b;
}

// Takes the lower left corner first and then the upper right one. The tolerance leaves room for
// float rounding after scaling and turning.
void ExpectBox(const TBox& b, float x0, float y0, float x1, float y1, const std::string& what) {
    EXPECT_NEAR(b.min.x, x0, 1e-4) << what;
    EXPECT_NEAR(b.min.y, y0, 1e-4) << what;
    EXPECT_NEAR(b.max.x, x1, 1e-4) << what;
    EXPECT_NEAR(b.max.y, y1, 1e-4) << what;
}

TEST(TextExtents, EmptyTextAddsTheInsertionPoint) {
    // With no lines to measure the box still has to become valid: it closes on the origin instead
    // of keeping its inverted start values, and the alignment has nothing to move.
    const TBox b = Extents("", 10, TGLTextHorzAdjust::haCenter, TGLTextVertAdjust::vaTop);
    ExpectBox(b, 0, 0, 0, 0, "empty");
    EXPECT_EQ(b.min.z, 0.0f);
}

TEST(TextExtents, LinePitchIsFiveThirdsOfTheFirstAscent) {
    // height 10: ascent of line 1 = 0.6 * 10 = 6, descent of line 3 = (0.5 - 0.7) * 10 = -2:
    // H = 6 + 2 * 6 * 5/3 + 2 = 28; W = the widest line, "A" = 6.
    TTableMetrics metrics;
    TGLTextACTextParser parser(nullptr);
    parser.Parse("A\\Px\\Pg", 10);
    // The pitch is 6 * 5 / 3 = 10 from one baseline to the next, so two steps add 20 to the ascent
    // of 6 and the descent of 2. The lines are 6, 5 and 5 wide, and the widest counts.
    const TTextMeasure m = MeasureTextLines(parser.TextLines(), metrics);
    EXPECT_NEAR(m.Height, 28.0, 1e-5);
    EXPECT_NEAR(m.Width, 6.0, 1e-5);
    // With baseline alignment the bottom of the whole block sits at y = 0, so the descent of the
    // last line does not go below it.
    ExpectBox(Extents("A\\Px\\Pg", 10), 0, 0, 6, 28, "box");
}

// The tallest run sets the ascent of the line, here 12 from the doubled "A", while the widths of
// the runs are added up. The space in "A A" belongs to the first run and adds 0.25 * 10 = 2.5.
TEST(TextExtents, RunsMeasureAtTheirOwnHeightMissingGlyphsAtNothing) {
    // "{\H2x;A}A?" at 10: widths 0.6 * 20 + 0.6 * 10, '?' is not in the table; ascent 12.
    ExpectBox(Extents("{\\H2x;A}A?", 10), 0, 0, 18, 12, "mixed heights");
    // spaces count in the width, not in the height
    ExpectBox(Extents("A A", 10), 0, 0, 6 + 2.5 + 6, 6, "spaces");
}

// The corners are given as lower left and upper right, relative to the insertion point.
struct TAlignRow {
    const char* name;
    TGLTextHorzAdjust h;
    TGLTextVertAdjust v;
    float x0, y0, x1, y1;
};

class TextExtentsAlignment : public testing::TestWithParam<TAlignRow> {};

// "AA" at height 10: W = 12, H = 6.
TEST_P(TextExtentsAlignment, MovesTheBoxAboutTheInsertionPoint) {
    const TAlignRow& r = GetParam();
    ExpectBox(Extents("AA", 10, r.h, r.v), r.x0, r.y0, r.x1, r.y1, r.name);
}

// Centring moves the box by half its size, -6 and -3; right and top move it by the full -12 and
// -6. Aligned and fitted texts are placed horizontally as left ones, though their vertical setting
// still applies.
INSTANTIATE_TEST_SUITE_P(
    AA, TextExtentsAlignment,
    testing::Values(
        TAlignRow{"left_baseline", TGLTextHorzAdjust::haLeft, TGLTextVertAdjust::vaBaseLine, 0, 0, 12, 6},
        TAlignRow{"left_bottom", TGLTextHorzAdjust::haLeft, TGLTextVertAdjust::vaBottom, 0, 0, 12, 6},
        TAlignRow{"centre_centre", TGLTextHorzAdjust::haCenter, TGLTextVertAdjust::vaCenter, -6, -3, 6, 3},
        TAlignRow{"right_top", TGLTextHorzAdjust::haRight, TGLTextVertAdjust::vaTop, -12, -6, 0, 0},
        TAlignRow{"aligned_is_left", TGLTextHorzAdjust::haAligned, TGLTextVertAdjust::vaTop, 0, -6, 12, 0},
        TAlignRow{"fit_is_left", TGLTextHorzAdjust::haFitIn, TGLTextVertAdjust::vaBaseLine, 0, 0, 12, 6}),
    [](const auto& info) { return std::string(info.param.name); });

// The order matters: scaling x after the quarter turn would give a box 3 wide and 12 high instead
// of 6 by 6.
TEST(TextExtents, WidthFactorThenRotationCounterClockwise) {
    // "AA" at 10, width factor 0.5: (0, 0)-(6, 6); turned by 90 degrees: x -6..0, y 0..6.
    ExpectBox(Extents("AA", 10, TGLTextHorzAdjust::haLeft, TGLTextVertAdjust::vaBaseLine, 0.5, M_PI / 2), -6,
              0, 0, 6, "turned");
    // 45 degrees, full width: corners (0,0) (12,0) (12,6) (0,6) -> x from -6/sqrt2 to 12/sqrt2,
    // y from 0 to 18/sqrt2.
    const float r = static_cast<float>(M_SQRT1_2);
    // The result is the upright box around the four turned corners. The corner (12, 0) gives the
    // right edge, about 8.49, and (12, 6) gives the top, about 12.73.
    ExpectBox(Extents("AA", 10, TGLTextHorzAdjust::haLeft, TGLTextVertAdjust::vaBaseLine, 1.0, M_PI / 4),
              -6 * r, 0, 12 * r, 18 * r, "45 degrees");
}

TEST(TextExtents, WidensTheGivenBoxAndNeedsAnAdjust) {
    TTableMetrics metrics;
    TGLTextAdjust adjust;
    // This box already holds something, as it would when the extents of several objects are
    // gathered in one.
    TTextBoxPoint max{100, 100, 5}, min{99, 99, 4};
    GLZorvObjects::GetTextExtents(max, min, nullptr, &metrics, "AA", 1, TGLTextLineSpaceType::lstExact,
                                  TGLTextLineSpaceStyle::lssOne, 1, 0, 10);
    EXPECT_EQ(min.x, 99.0f) << "no adjust: nothing happens";
    adjust.SetVert(TGLTextVertAdjust::vaBaseLine);
    GLZorvObjects::GetTextExtents(max, min, &adjust, &metrics, "AA", 3, TGLTextLineSpaceType::lstMinimum,
                                  TGLTextLineSpaceStyle::lssTwo, 1, 0, 10);
    // The text covers (0, 0) to (12, 6) at z = 0, so it pulls the minimum down from 99 and from 4,
    // while the maximum of 100 and 5 lies beyond it and stays.
    EXPECT_EQ(min.x, 0.0f);
    EXPECT_EQ(min.z, 0.0f);
    EXPECT_EQ(max.x, 100.0f);
    EXPECT_EQ(max.z, 5.0f);
}

}  // namespace

namespace {

// This program has no GUI application, so the font database cannot be asked: the installed
// faces resolve to none, and texts measure and draw as nothing instead of aborting.
TEST(GlyphFontsWithoutApplication, NoFacesNoCrash) {
    TGlyphFontManager fonts;
    // Starts with ones, so the zero checked below must have been written by the call.
    TGlyphMetrics m{1, 1, 1};
    EXPECT_FALSE(fonts.GlyphMetrics("Arial", {}, U'A', m));
    EXPECT_EQ(m.Advance, 0.0f);
    TGLTextACTextParser parser(&fonts);
    // Parsing works without any face; only the measuring finds no glyphs, and the width is exactly
    // 0.
    parser.Parse("A\\PB", 2.5);
    EXPECT_EQ(MeasureTextLines(parser.TextLines(), fonts).Width, 0.0);
}

}  // namespace

}  // namespace gl_zorv_text_test
