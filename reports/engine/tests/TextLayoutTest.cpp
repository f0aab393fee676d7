/*
 * Checks how report text travels from RTF to placed lines. The RichText tests build fragments with
 * TRTF, wrap them with UnicodeText and read them back through ParseRichText as paragraphs of
 * styled spans. The TextLayout tests pass paragraphs to LayoutText and examine the lines and
 * positioned runs it returns. Expected widths come from TextWidth instead of fixed numbers, so
 * they follow whichever font is installed. The last test compares widths measured ahead with a
 * direct measurement on the test's own thread.
 */
#include <gtest/gtest.h>

#include <QFontMetricsF>

#include "Rtf.h"
#include "TextLayout.h"

namespace text_layout_test {

using namespace report;

namespace {

// The length is passed along, so a null character inside the text would not end it early.
QString Q(const std::u16string& text) {
    return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

// All spans of all paragraphs, flattened, for checks on what the reader made of a text.
std::vector<RichSpan> Spans(const std::vector<RichParagraph>& paragraphs) {
    std::vector<RichSpan> spans;
    for (const RichParagraph& p : paragraphs) spans.insert(spans.end(), p.spans.begin(), p.spans.end());
    return spans;
}

// Styles are dropped, a tab span counts as one tab character whatever its text, and paragraphs are
// joined by newlines with none after the last.
QString PlainText(const std::vector<RichParagraph>& paragraphs) {
    QStringList lines;
    for (const RichParagraph& p : paragraphs) {
        QString line;
        for (const RichSpan& s : p.spans) line += s.tab ? QString("\t") : s.text;
        lines << line;
    }
    return lines.join('\n');
}

TEST(RichText, ReadsTheFragmentsTheReportsBuild) {
    TRTF rtf;
    const std::u16string text = u"N" + TRTF::Sub(u"Rd") + u" = " + TRTF::Bold(u"35.00") + u" kN" +
                                TRTF::LineBreak() + TRTF::Italic(u"x") + TRTF::Super(u"2") + TRTF::Tab() +
                                u"\u03B3" + TRTF::Point() + u"\u8BA1";
    // The size is in half-points, so 20 reads back as 10 pt.
    const auto paragraphs = ParseRichText(Q(rtf.UnicodeText(text, 20)), TextStyle{});
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(PlainText(paragraphs), QString::fromUtf16(u"NRd = 35.00 kN\nx2\t\u03B3 \u00B7 \u8BA1"));
    // Flattening makes the indexes run on across the line break: 0 to 4 are "N", "Rd", " = ",
    // "35.00" and " kN", while 5 to 7 are "x", "2" and the tab of the second paragraph.
    const auto spans = Spans(paragraphs);
    EXPECT_EQ(spans[0].text, "N");
    EXPECT_EQ(spans[0].style.face, "Liberation Sans");
    EXPECT_DOUBLE_EQ(spans[0].style.sizePt, 10.0);
    EXPECT_EQ(spans[1].text, "Rd");
    EXPECT_TRUE(spans[1].smaller);
    EXPECT_EQ(spans[1].raiseHalfPoints, -5) << "\\dn5 after \\sub";
    EXPECT_EQ(spans[3].text, "35.00");
    EXPECT_TRUE(spans[3].style.bold);
    EXPECT_FALSE(spans[4].style.bold) << "the group closed";
    EXPECT_TRUE(spans[5].style.italic);
    EXPECT_EQ(spans[6].raiseHalfPoints, 5);
    EXPECT_TRUE(spans[7].tab);
}

TEST(RichText, HeaderSizeAndAlignmentApply) {
    TRTF rtf;
    // The \pard resets the paragraph formatting, so the second paragraph does not inherit the
    // right alignment. An odd half-point size must keep its fraction: 13 gives 6.5 pt.
    const auto paragraphs = ParseRichText(
        Q(rtf.UnicodeText(TRTF::Right(u"right") + TRTF::LineBreak() + u"\\pard " + TRTF::Center(u"c"), 13)),
        TextStyle{});
    ASSERT_EQ(paragraphs.size(), 2u);
    EXPECT_EQ(paragraphs[0].alignment, Alignment::Right);
    EXPECT_DOUBLE_EQ(paragraphs[0].spans[0].style.sizePt, 6.5);
    EXPECT_EQ(paragraphs[1].alignment, Alignment::Center);

    rtf.SetLanguage(ltChn);
    const auto chinese = ParseRichText(Q(rtf.UnicodeText(u"\u8BA1", 20)), TextStyle{});
    EXPECT_EQ(chinese[0].spans[0].style.face, "SimSun") << "mapped to an installed CJK face when drawn";
}

TEST(RichText, EscapedLiteralsAndColoursReadBack) {
    TRTF rtf;
    // Braces and backslashes are RTF syntax, so the literal must come back as plain characters in
    // one span. The text after the coloured piece must return to black.
    const std::u16string text =
        TRTF::Literal(u"Hall {B}\\North") + TRTF::ColorText(u"red", 255, 0, 0) + u"black";
    const auto spans = Spans(ParseRichText(Q(rtf.UnicodeText(text, 20)), TextStyle{}));
    ASSERT_GE(spans.size(), 3u);
    EXPECT_EQ(spans[0].text, "Hall {B}\\North");
    EXPECT_EQ(spans[1].text, "red");
    EXPECT_EQ(spans[1].style.colour, QColor(255, 0, 0));
    EXPECT_EQ(spans[2].style.colour, QColor(Qt::black));
}

TEST(RichText, BrokenInputGivesWhatCouldBeRead) {
    // Covers unclosed and surplus groups, a lone backslash, control words cut short and hex digits
    // that are not hex. The 100,000 open braces would exhaust the stack of a reader that recursed
    // once per group.
    for (const QString& broken : {QString("{\\rtf1 abc"), QString("}}}x{{{"), QString("\\"), QString("\\u"),
                                  QString("{\\fonttbl"), QString("\\'zz"), QString(100000, '{') + "deep"}) {
        const auto paragraphs = ParseRichText(broken, TextStyle{});
        EXPECT_FALSE(paragraphs.empty());
    }
    EXPECT_EQ(PlainText(ParseRichText("{\\rtf1 abc", TextStyle{})), "abc");
    EXPECT_EQ(PlainText(ParseRichText(QString(100000, '{') + "deep", TextStyle{})), "deep");
    // Byte 80 tells the code pages apart: it is the euro sign in Windows-1252 but a control
    // character in Latin-1.
    EXPECT_EQ(PlainText(ParseRichText("\\'e4\\'80", TextStyle{})), QString::fromUtf16(u"\u00E4\u20AC"));
}

TEST(TextLayout, WrapsAtSpacesWithinTheWidth) {
    TextStyle style;
    const double word = TextWidth("word ", style);
    const auto paragraphs = PlainParagraphs("word word word word", style, Alignment::Left);
    // Two words with their spaces take 2 of the 2.5 widths; a third does not fit even without its
    // trailing space, so four words make two lines.
    const TextBlock block = LayoutText(paragraphs, word * 2.5, true);
    ASSERT_EQ(block.lines.size(), 2u);
    EXPECT_NEAR(block.height, 2 * LineHeight(style), 0.01);
    EXPECT_EQ(block.lines[1].runs[0].text, "word word");
    const TextBlock unwrapped = LayoutText(paragraphs, word * 2.5, false);
    EXPECT_EQ(unwrapped.lines.size(), 1u);
}

TEST(TextLayout, RightAndCentreAlignWithinTheWidth) {
    TextStyle style;
    const double width = TextWidth("abc", style);
    // Wrapping is off, yet the width of 100 still serves as the frame to align in; a run's
    // baseline x is its left end.
    const TextBlock right = LayoutText(PlainParagraphs("abc", style, Alignment::Right), 100, false);
    EXPECT_NEAR(right.lines[0].runs[0].baseline.x(), 100 - width, 1e-6);
    const TextBlock centre = LayoutText(PlainParagraphs("abc", style, Alignment::Center), 100, false);
    EXPECT_NEAR(centre.lines[0].runs[0].baseline.x(), (100 - width) / 2, 1e-6);
}

TEST(TextLayout, JustifiedLinesReachTheRightEdgeExceptTheLast) {
    TextStyle style;
    const double word = TextWidth("word ", style);
    // Three words fit in 3.5 widths and a fourth does not, so the five words split into three and
    // two.
    const double width = word * 3.5;
    const TextBlock block =
        LayoutText(PlainParagraphs("word word word word word", style, Alignment::Justify), width, true);
    ASSERT_EQ(block.lines.size(), 2u);
    const TextRun& lastOfFirst = block.lines[0].runs.back();
    EXPECT_EQ(lastOfFirst.text, "word ");
    // The last run keeps its trailing space, but the visible word has to touch the edge, so the
    // width is taken without the space.
    EXPECT_NEAR(lastOfFirst.baseline.x() + TextWidth("word", style), width, 1e-6);
    EXPECT_NEAR(block.lines[1].runs.front().baseline.x(), 0, 1e-9);
    EXPECT_EQ(block.lines[1].runs.size(), 1u) << "the last line is not spread";
}

TEST(TextLayout, SubscriptsSitBelowAndSuperscriptsAboveTheBaseline) {
    TRTF rtf;
    const auto paragraphs =
        ParseRichText(Q(rtf.UnicodeText(u"N" + TRTF::Sub(u"k") + TRTF::Super(u"2"), 20)), TextStyle{});
    const TextBlock block = LayoutText(paragraphs, 100, true);
    ASSERT_EQ(block.lines.size(), 1u);
    ASSERT_EQ(block.lines[0].runs.size(), 3u);
    const double base = block.lines[0].runs[0].baseline.y();
    // Half a point in millimetres, about 0.176; a shift of 5 half-points is therefore about 0.88
    // mm. Y grows downwards, so the subscript has the larger value.
    const double halfPoint = 0.5 * 25.4 / 72;
    EXPECT_NEAR(block.lines[0].runs[1].baseline.y(), base + 5 * halfPoint, 1e-9);
    EXPECT_NEAR(block.lines[0].runs[2].baseline.y(), base - 5 * halfPoint, 1e-9);
    EXPECT_LT(block.lines[0].runs[1].style.sizePt, 10.0);
}

}  // namespace

// The words of a long column measured ahead on helper threads have the widths this thread gives
// them, to the last bit: the pages must not depend on which thread shaped a word.
TEST(TextLayout, WordsMeasuredAheadMeasureAsOnThisThread) {
    TextStyle style;
    style.sizePt = 10;
    std::vector<QString> texts;
    // The multiplied number and the W part differ in every text, which gives thousands of distinct
    // words instead of a few repeated ones.
    for (int i = 0; i < 3000; ++i) texts.push_back(QString("Pos %1 W%2x").arg(i * 7919).arg(i));
    // Has to run before the TextWidth calls below, or they would have no widths measured ahead to
    // use.
    MeasureWordsAhead(texts, style);
    const QFontMetricsF here(EngineFont(style));
    for (const QString& text : texts) {
        for (const QString& word : text.split(u' ')) {
            // Each word is compared alone and with a trailing space, the two forms the wrapping
            // tests measure too.
            for (const QString& form : {word, word + u' '})
                ASSERT_EQ(TextWidth(form, style), here.horizontalAdvance(form) * kMmPerFontUnit)
                    << qPrintable(form);
        }
    }
}

}  // namespace text_layout_test
