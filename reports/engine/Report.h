#pragma once

#include <QImage>
#include <QMarginsF>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "PageModel.h"
#include "RowSource.h"
#include "TextLayout.h"

// Report templates: bands of positioned elements, in millimetres relative to their band. A report
// is laid out (Layout.h) into pages; its templates stay untouched by a layout, so one template can be
// laid out again and again (every output run rebuilds its pages).
//
// Copying a Report copies it deeply: sub-reports are copied with it, events travel with their copies,
// row sources are shared (a template names its source, it does not own it).
namespace report {

class Report;

// What an event or a data-bound element sees while a band is laid out.
struct PrintContext {
    int pass = 1;                       // 1 or 2
    int pageCount = 0;                  // known in the second pass (the count of the first); 0 in the first
    const RowSource* source = nullptr;  // the band's report's source, or nullptr
    int record = -1;                    // the band's record in that source
    // The current record of any source that is being printed (a master's record from a detail band).
    std::function<int(const RowSource*)> currentRecord;
};

struct Element {
    enum class Kind {
        Label,       // one line of fixed text (word wrap optional)
        Memo,        // plain text in several lines, word-wrapped
        RichText,    // an RTF document (the subset of ParseRichText)
        DataText,    // the text of a field of a row source
        SystemText,  // page number or page count, filled in after pagination
        Image,
        Line,
        Shape,
        SubReport,  // a child report laid out in the band's flow: it stretches and shifts what follows
        PageBreak,  // forces a new page: the band's elements below it start the next page
    };
    enum class LineDirection { Horizontal, Vertical };
    enum class ShapeKind { Rectangle, RoundRectangle, Ellipse };

    Kind kind = Kind::Label;
    QString name;
    QRectF rect;  // mm within the band
    bool visible = true;
    // The element is printed only when this answers true (no function: always).
    std::function<bool(const PrintContext&)> printCondition;
    // Memo, rich text, data text, image: the height follows the content (never below the designed
    // height). A sub-report always takes the height of its content.
    bool stretch = false;
    // The name of an element above in the same band; when that one grows, this one moves down by as
    // much (its distance below that element's bottom stays as designed).
    QString shiftRelativeTo;

    // Texts
    QString text;  // Label, Memo: plain text; RichText: RTF
    TextStyle style;
    Alignment alignment = Alignment::Left;
    bool wordWrap = false;  // Label; Memo and RichText always wrap
    // DataText: the field and its source (nullptr: the band's source); a number prints through
    // FormatText with `format` when one is given, else as it stands.
    const RowSource* source = nullptr;
    QString field;
    QString format;
    // DataText: the value is RTF and prints as a rich text.
    bool richData = false;
    // Called with the text about to print (data and system texts); may change it.
    std::function<void(const PrintContext&, QString& text)> onGetText;
    // SystemText: `format` with the numbers ("Page %d of %d"); empty: the number alone.
    SystemVariable variable = SystemVariable::None;

    // Image: drawn into the rectangle, keeping its aspect ratio when asked, centred vertically and
    // placed horizontally by `alignment`.
    QImage image;
    bool keepAspect = true;

    // When the band is split over a page end below this element, it prints again at the top of the
    // continuation (a caption beside a long value that runs on). In a report's title band, or above
    // a sub-report in its band, it also prints again at the top of every page onto which the
    // report's records or the sub-report run on (the column headings of a long table).
    bool reprintOnOverflow = false;

    // Line and shapes
    LineDirection direction = LineDirection::Horizontal;
    ShapeKind shape = ShapeKind::Rectangle;
    double penWidth = 0.2;  // mm
    QColor pen = Qt::black;
    QColor brush = Qt::transparent;

    // SubReport
    std::shared_ptr<Report> subReport;  // owned; copied deeply with the element
    bool keepTogether = false;          // the sub-report's whole content on one page when it fits

    Element() = default;
    Element(const Element& other);
    Element& operator=(const Element& other);
    Element(Element&&) = default;
    Element& operator=(Element&&) = default;
};

enum class BandKind { Title, PageHeader, GroupHeader, Detail, GroupFooter, Summary, PageFooter };

struct Band {
    Band() = default;
    explicit Band(BandKind bandKind, double bandHeight = 0) : kind(bandKind), height(bandHeight) {}

    BandKind kind = BandKind::Detail;
    double height = 0;  // mm as designed; stretching elements make a printed band taller
    bool visible = true;
    std::function<bool(const PrintContext&)> printCondition;
    bool keepTogether = false;  // the whole printed band (with its sub-reports) on one page if it fits
    // The band's first block (a heading) starts on a page only with the beginning of what follows
    // it: a heading never stands alone at the foot of a page.
    bool keepWithNext = false;
    double bottomOffset = 0;  // mm of space below the printed band
    // Asked when the band is about to start below other content on a page, with its top in mm from
    // the paper's top edge; answering true starts it on the next page (a heading that would end up
    // alone at the foot of a page).
    std::function<bool(double topOnPaper)> outOfSpace;
    std::vector<Element> elements;

    Element& Add(Element element) {
        elements.push_back(std::move(element));
        return elements.back();
    }
};

// A group prints its header band when the group field's value changes and its footer band after the
// last record of the group. A header that is reprinted on overflow repeats at the top of every page
// the group continues on.
struct Group {
    QString field;
    Band header{BandKind::GroupHeader};
    Band footer{BandKind::GroupFooter};
    bool reprintOnOverflow = false;
    bool keepTogether = false;  // the whole group on one page when it fits
};

struct PageSetup {
    QSizeF size{210.0, 297.0};                  // A4, mm
    QMarginsF margins{15.0, 10.0, 10.0, 10.0};  // left, top, right, bottom
};

class Report {
  public:
    QString name;
    PageSetup page;  // only the outermost report's page counts
    // Records of the detail band; without a source the detail band prints once. A report whose
    // source has no records (for the current master) prints none of its bands, not even the title.
    const RowSource* source = nullptr;

    std::optional<Band> title;
    std::optional<Band> pageHeader;  // ignored in sub-reports
    std::optional<Band> detail;
    std::optional<Band> summary;
    std::optional<Band> pageFooter;  // ignored in sub-reports
    std::vector<Group> groups;       // outermost first

    // Called between the two passes with the page count of the first, so that texts written then
    // (footnotes that refer to the first pass) print in the second.
    std::function<void(Report&, int pageCount)> onEndFirstPass;

    Band& Title(double height) { return EnsureBand(title, BandKind::Title, height); }
    Band& PageHeader(double height) { return EnsureBand(pageHeader, BandKind::PageHeader, height); }
    Band& Detail(double height) { return EnsureBand(detail, BandKind::Detail, height); }
    Band& Summary(double height) { return EnsureBand(summary, BandKind::Summary, height); }
    Band& PageFooter(double height) { return EnsureBand(pageFooter, BandKind::PageFooter, height); }

    // The first element of that name in any band of this report (not in its sub-reports).
    Element* FindElement(const QString& elementName);

  private:
    static Band& EnsureBand(std::optional<Band>& band, BandKind kind, double height) {
        if (!band) band.emplace();
        band->kind = kind;
        band->height = height;
        return *band;
    }
};

// Element builders for the common cases.
Element MakeLabel(const QString& name, const QRectF& rect, const QString& text, const TextStyle& style = {},
                  Alignment alignment = Alignment::Left);
Element MakeMemo(const QString& name, const QRectF& rect, const QString& text, const TextStyle& style = {});
Element MakeRichText(const QString& name, const QRectF& rect, const QString& rtf);
Element MakeDataText(const QString& name, const QRectF& rect, const QString& field,
                     const RowSource* source = nullptr, const TextStyle& style = {});
Element MakeSystemText(const QString& name, const QRectF& rect, SystemVariable variable,
                       const QString& format, const TextStyle& style = {},
                       Alignment alignment = Alignment::Left);
Element MakeImage(const QString& name, const QRectF& rect, const QImage& image);
Element MakeLine(const QString& name, const QRectF& rect, Element::LineDirection direction,
                 double penWidth = 0.2);
Element MakeShape(const QString& name, const QRectF& rect, Element::ShapeKind shape,
                  const QColor& brush = Qt::transparent);
Element MakeSubReport(const QString& name, const QRectF& rect, std::shared_ptr<Report> report);
Element MakePageBreak(const QString& name, double top);

}  // namespace report
