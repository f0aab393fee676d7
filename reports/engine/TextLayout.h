#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "PageModel.h"

// Text measurement and line breaking for the report engine. Widths come from the installed faces at
// a fixed resolution (twentieths of a point), independent of the screen, so a layout gives the same
// pages on every output device. Needs a QGuiApplication (the font database).
namespace report {

// One paragraph span of a rich text: a piece of text in one style, raised or lowered (half-points,
// positive up), or a tab.
struct RichSpan {
    QString text;
    TextStyle style;
    int raiseHalfPoints = 0;
    bool smaller = false;  // sub- and superscripts print at two thirds of the size
    bool tab = false;
};

// Justify spreads every line but a paragraph's last over the width.
enum class Alignment { Left, Center, Right, Justify };

struct RichParagraph {
    Alignment alignment = Alignment::Left;
    std::vector<RichSpan> spans;
};

// The subset of RTF the reports' fragments use: the font table, \fs, \b, \i (with 0 to switch off),
// \sub, \super, \nosupersub, \up, \dn, \plain, \par, \line, \tab, \qr, \qc, \ql, \pard, \colortbl with
// \cf, \uN with \ucN fallback skipping, \'hh (code page 1252), escaped \\ \{ \}, and groups. Unknown
// control words and destinations are skipped. Never fails: broken input gives what could be read.
std::vector<RichParagraph> ParseRichText(const QString& rtf, const TextStyle& base);

// Plain text as paragraphs (one per line break) in one style.
std::vector<RichParagraph> PlainParagraphs(const QString& text, const TextStyle& style, Alignment alignment);

struct TextLine {
    double top = 0;             // mm from the top of the text
    double height = 0;          // mm
    std::vector<TextRun> runs;  // baselines relative to the text's top left corner
};

struct TextBlock {
    double height = 0;  // mm
    double width = 0;   // mm, of the widest line
    std::vector<TextLine> lines;
};

// Lays the paragraphs out into the width (mm); wordWrap false keeps each paragraph on one line.
TextBlock LayoutText(const std::vector<RichParagraph>& paragraphs, double width, bool wordWrap);

// LayoutText of PlainParagraphs, remembered: the columns of a long table repeat the same texts
// (empty ones above all) on every row and in both passes. Bounded like the width cache.
const TextBlock& LayoutPlainText(const QString& text, const TextStyle& style, Alignment alignment,
                                 double width, bool wordWrap);

// Width in mm of the text in the style, and the style's line height in mm.
double TextWidth(const QString& text, const TextStyle& style);

// Measures the words of many one-line texts in the style ahead of the layout that will ask for
// them, on helper threads beside this one: the words of a long table's column are mostly new
// ones, and shaping them is most of its layout. The widths are those TextWidth gives.
void MeasureWordsAhead(const std::vector<QString>& texts, const TextStyle& style);
double LineHeight(const TextStyle& style);

}  // namespace report

namespace report {
// Text is measured and drawn with fonts whose pixel size is in twentieths of a point; an output scales
// its painter by kMmPerFontUnit before drawing a run.
inline constexpr double kMmPerFontUnit = 25.4 / 72.0 / 20.0;
QFont EngineFont(const TextStyle& style);
// The same font with the faces given (chosen before by EngineFont): for a thread other than the
// user-interface thread, where the face cannot be chosen.
QFont EngineFontOf(const QStringList& families, const TextStyle& style);
// Drops the cached font metrics; a library that started its own Qt application calls this before
// tearing the application down.
void ReleaseFontMetrics();
}  // namespace report
