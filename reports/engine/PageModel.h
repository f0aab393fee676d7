#pragma once

#include <QColor>
#include <QImage>
#include <QLocale>
#include <QPointF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <vector>

// The laid-out report: pages of positioned items in millimetres from the page's top left corner.
// Every output (screen, printer, PDF, RTF) draws this model and nothing else, so two outputs of one
// layout cannot disagree, and two layouts of the same report compare equal item by item.
namespace report {

struct TextStyle {
    // the designed face; outputs map it through the face table (a literal: styles are made per line)
    QString face = QStringLiteral("Liberation Sans");
    double sizePt = 10.0;
    bool bold = false;
    bool italic = false;
    QColor colour = Qt::black;
    bool operator==(const TextStyle&) const = default;
};

// One run of text in one style, drawn from its baseline's left end.
struct TextRun {
    QPointF baseline;  // mm, absolute on the page
    QString text;
    TextStyle style;
    bool operator==(const TextRun&) const = default;
};

// Filled in after pagination: the page number, the page count, or both through a format.
enum class SystemVariable { None, PageNumber, PageCount, PageNofM };

struct PageItem {
    enum class Kind { Text, Image, Line, Rectangle, RoundRectangle, Ellipse };
    Kind kind = Kind::Text;
    QRectF rect;                // mm; the clip of a text line, the frame of an image or shape; a line runs
                                // from rect.topLeft() to rect.bottomRight()
    std::vector<TextRun> runs;  // Text: one line of text
    QImage image;               // Image: drawn into rect, kept losslessly
    double penWidth = 0.2;      // mm; Line and shapes
    QColor pen = Qt::black;
    QColor brush = Qt::transparent;  // shapes; transparent: not filled
    bool operator==(const PageItem&) const = default;
};

struct Page {
    QSizeF size{210.0, 297.0};  // mm
    std::vector<PageItem> items;
    bool operator==(const Page&) const = default;
};

struct Document {
    QString name = "Report";  // the title the PDF and RTF files carry
    // The language the texts are written in: the files declare it (a reader's spelling check and
    // hyphenation follow it).
    QLocale locale = QLocale(QLocale::English, QLocale::UnitedStates);
    std::vector<Page> pages;
    QStringList log;  // what the layout had to cut or clip, for the program's log
    bool operator==(const Document&) const = default;
};

// Moves every position of the item by (dx, dy) mm.
void Translate(PageItem& item, double dx, double dy);

}  // namespace report
