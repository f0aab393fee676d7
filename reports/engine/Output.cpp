#include "Output.h"

#include <QBuffer>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPrinter>
#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "AtomicFile.h"
#include "FontFaces.h"
#include "Rtf.h"
#include "TextLayout.h"

namespace report {

namespace {

void DrawItem(QPainter& painter, const PageItem& item) {
    switch (item.kind) {
        case PageItem::Kind::Text:
            for (const TextRun& run : item.runs) {
                painter.save();
                painter.translate(run.baseline);
                painter.scale(kMmPerFontUnit, kMmPerFontUnit);
                painter.setFont(EngineFont(run.style));
                painter.setPen(run.style.colour);
                painter.drawText(QPointF(0, 0), run.text);
                painter.restore();
            }
            break;
        case PageItem::Kind::Image:
            painter.drawImage(item.rect, item.image);
            break;
        case PageItem::Kind::Line:
            painter.setPen(QPen(item.pen, item.penWidth, Qt::SolidLine, Qt::FlatCap));
            painter.drawLine(item.rect.topLeft(), item.rect.bottomRight());
            break;
        case PageItem::Kind::Rectangle:
        case PageItem::Kind::RoundRectangle:
        case PageItem::Kind::Ellipse:
            painter.setPen(item.penWidth > 0 ? QPen(item.pen, item.penWidth) : QPen(Qt::NoPen));
            painter.setBrush(item.brush.alpha() == 0 ? QBrush(Qt::NoBrush) : QBrush(item.brush));
            if (item.kind == PageItem::Kind::Ellipse)
                painter.drawEllipse(item.rect);
            else if (item.kind == PageItem::Kind::RoundRectangle)
                painter.drawRoundedRect(item.rect, 2.0, 2.0);
            else
                painter.drawRect(item.rect);
            painter.setBrush(Qt::NoBrush);
            break;
    }
}

}  // namespace

void DrawPage(QPainter& painter, const Page& page, const QRectF& target) {
    if (page.size.width() <= 0) return;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // Pictures of drawings are line art: a lossy codec would blur them.
    painter.setRenderHint(QPainter::LosslessImageRendering);
    painter.translate(target.topLeft());
    const double scale = target.width() / page.size.width();
    painter.scale(scale, scale);
    for (const PageItem& item : page.items) DrawItem(painter, item);
    painter.restore();
}

QImage RenderPage(const Page& page, double dpi) {
    const double pxPerMm = dpi / 25.4;
    const QSize size(std::max(1, static_cast<int>(std::lround(page.size.width() * pxPerMm))),
                     std::max(1, static_cast<int>(std::lround(page.size.height() * pxPerMm))));
    QImage image(size, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    DrawPage(painter, page, QRectF(0, 0, size.width(), size.height()));
    return image;
}

namespace {

QPageSize PageSizeOf(const Page& page) { return QPageSize(page.size, QPageSize::Millimeter); }

bool Paint(const Document& document, QPagedPaintDevice& device, QString* error) {
    if (document.pages.empty()) {
        if (error) *error = "the report has no pages";
        return false;
    }
    device.setPageSize(PageSizeOf(document.pages.front()));
    device.setPageMargins(QMarginsF(0, 0, 0, 0));
    QPainter painter;
    if (!painter.begin(&device)) {
        if (error) *error = "the output device could not be opened";
        return false;
    }
    for (std::size_t k = 0; k < document.pages.size(); ++k) {
        const Page& page = document.pages[k];
        if (k > 0) {
            device.setPageSize(PageSizeOf(page));
            device.newPage();
        }
        // The full page in device pixels, whatever margins the device keeps to itself.
        const double pxPerMm = device.logicalDpiX() / 25.4;
        DrawPage(painter, page, QRectF(0, 0, page.size.width() * pxPerMm, page.size.height() * pxPerMm));
    }
    painter.end();
    return true;
}

}  // namespace

QByteArray PdfBytes(const Document& document) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setResolution(1200);
        writer.setTitle(document.name);
        writer.setCreator("Ankorade");
        if (!Paint(document, writer, nullptr)) return {};
    }
    return bytes;
}

namespace {

bool WriteBytes(const QByteArray& bytes, const QString& path, QString* error, int* writeError) {
    int why = 0;
    if (WriteFileAtomically(path.toStdString(), bytes.constData(), static_cast<size_t>(bytes.size()), &why))
        return true;
    if (writeError) *writeError = why;
    if (error)
        *error =
            "the file could not be written (" + QString::fromLocal8Bit(std::strerror(why)) + "): " + path;
    return false;
}

}  // namespace

bool WritePdf(const Document& document, const QString& path, QString* error, int* writeError) {
    if (writeError) *writeError = 0;
    if (document.pages.empty()) {
        if (error) *error = "the report has no pages";
        return false;
    }
    const QByteArray bytes = PdfBytes(document);
    if (bytes.isEmpty()) {
        if (error) *error = "the PDF could not be produced";
        return false;
    }
    return WriteBytes(bytes, path, error, writeError);
}

bool PrintDocument(const Document& document, QPrinter& printer, QString* error) {
    printer.setFullPage(true);
    printer.setDocName(document.name);
    return Paint(document, printer, error);
}

// ---------------------------------------------------------------------------------------------
// RTF

namespace {

int Twips(double mm) { return static_cast<int>(std::lround(mm * 1440.0 / 25.4)); }

// Where the item's ink starts: a right-aligned or centred text starts inside its rectangle.
double InkLeft(const PageItem& item) {
    return item.runs.empty() ? item.rect.left() : item.runs.front().baseline.x();
}

QByteArray Ascii(const std::u16string& text) {
    QByteArray out;
    out.reserve(static_cast<qsizetype>(text.size()));
    for (const char16_t c : text) out += static_cast<char>(c);  // escaped: ASCII only
    return out;
}

// Escapes syntax characters and writes everything above 127 as \uN.
QByteArray RtfText(const QString& text) {
    const std::u16string utf16(reinterpret_cast<const char16_t*>(text.utf16()),
                               static_cast<size_t>(text.size()));
    return Ascii(TRTF::EscapeUnicode(TRTF::Literal(utf16)));
}

// The numeric locale code by which RTF's \lang word declares a language (1031 German, 1033 US
// English); a language written elsewhere than in the table's countries takes its first row, an
// unknown one US English.
int RtfLanguageId(const QLocale& locale) {
    struct Row {
        QLocale::Language language;
        QLocale::Territory territory;
        int id;
    };
    static constexpr Row kRows[] = {
        {QLocale::German, QLocale::Germany, 1031},        {QLocale::German, QLocale::Switzerland, 2055},
        {QLocale::German, QLocale::Austria, 3079},        {QLocale::English, QLocale::UnitedStates, 1033},
        {QLocale::English, QLocale::UnitedKingdom, 2057}, {QLocale::French, QLocale::France, 1036},
        {QLocale::French, QLocale::Switzerland, 4108},    {QLocale::Italian, QLocale::Italy, 1040},
        {QLocale::Italian, QLocale::Switzerland, 2064},   {QLocale::Polish, QLocale::Poland, 1045},
        {QLocale::Czech, QLocale::CzechRepublic, 1029},   {QLocale::Chinese, QLocale::China, 2052},
        {QLocale::Danish, QLocale::Denmark, 1030},        {QLocale::Dutch, QLocale::Netherlands, 1043},
        {QLocale::Dutch, QLocale::Belgium, 2067},         {QLocale::Spanish, QLocale::Spain, 1034},
    };
    for (const Row& row : kRows)
        if (row.language == locale.language() && row.territory == locale.territory()) return row.id;
    for (const Row& row : kRows)
        if (row.language == locale.language()) return row.id;
    return 1033;
}

// RTF drawing objects give colours as one number, red in the low byte.
int RtfColour(const QColor& colour) { return colour.red() | colour.green() << 8 | colour.blue() << 16; }

QByteArray ShapeProperty(const char* name, long long value) {
    return QByteArray("{\\sp{\\sn ") + name + "}{\\sv " + QByteArray::number(value) + "}}";
}

// The opening of a drawing object placed on its page over `r`, in front of the text and not
// wrapped by it; `z` orders the objects of a page. Its properties and its closing "}}" follow.
QByteArray ShapeHeader(const QRectF& r, int z) {
    return "{\\shp{\\*\\shpinst\\shpleft" + QByteArray::number(Twips(r.left())) + "\\shptop" +
           QByteArray::number(Twips(r.top())) + "\\shpright" + QByteArray::number(Twips(r.right())) +
           "\\shpbottom" + QByteArray::number(Twips(r.bottom())) +
           "\\shpfhdr0\\shpbxpage\\shpbxignore\\shpbypage\\shpbyignore\\shpwr3\\shpwrk0\\shpfblwtxt0\\shpz" +
           QByteArray::number(z) + "\\shplid" + QByteArray::number(1025 + z);
}

// A rule, frame or filled shape as a drawing object (ShapeHeader).
QByteArray RtfShape(const PageItem& item, int z) {
    const bool line = item.kind == PageItem::Kind::Line;
    const QRectF r = item.rect.normalized();
    const int type = line                                          ? 20
                     : item.kind == PageItem::Kind::RoundRectangle ? 2
                     : item.kind == PageItem::Kind::Ellipse        ? 3
                                                                   : 1;
    QByteArray shape = ShapeHeader(r, z);
    shape += ShapeProperty("shapeType", type);
    // A line runs from the rectangle's top left to its bottom right; the flips say which diagonal.
    if (line && item.rect.width() < 0) shape += ShapeProperty("fFlipH", 1);
    if (line && item.rect.height() < 0) shape += ShapeProperty("fFlipV", 1);
    if (item.penWidth > 0 && item.pen.alpha() > 0) {
        shape += ShapeProperty("lineColor", RtfColour(item.pen));
        shape += ShapeProperty("lineWidth", std::lround(item.penWidth * 36000.0));  // EMU
    } else {
        shape += ShapeProperty("fLine", 0);
    }
    if (!line && item.brush.alpha() > 0) {
        shape += ShapeProperty("fFilled", 1);
        shape += ShapeProperty("fillColor", RtfColour(item.brush));
    } else {
        shape += ShapeProperty("fFilled", 0);
    }
    return shape + "}}";
}

bool IsShape(const PageItem& item) {
    return item.kind != PageItem::Kind::Text && item.kind != PageItem::Kind::Image;
}

// A text line that lies over something printed above it (the note in the middle of an empty
// picture box) as a text box placed on its page, in front of the text and not wrapped by it: the
// paragraphs flow one below the other, so as a paragraph it would be pushed below the picture and
// every line after it down the page, and the page's end with them. `runs` is the line's text.
QByteArray RtfTextBox(const PageItem& item, const QByteArray& runs, int z) {
    const QRectF r = item.rect.normalized();
    QByteArray box = ShapeHeader(r, z);
    box += ShapeProperty("shapeType", 202);
    box += ShapeProperty("fLine", 0);
    box += ShapeProperty("fFilled", 0);
    for (const char* inset : {"dxTextLeft", "dyTextTop", "dxTextRight", "dyTextBottom"})
        box += ShapeProperty(inset, 0);
    // The box's text starts where the line's ink does, as on the page.
    const int indent = std::max(0, Twips(InkLeft(item) - r.left()));
    box += "{\\shptxt \\pard\\plain\\li" + QByteArray::number(indent) + "\\sb0\\sa0 " + runs + "\\par}";
    return box + "}}";
}

// The line height of a paragraph. A text line keeps its laid-out height exactly, so that the
// paragraphs below stay where the page has them. A picture is set on the line's baseline, and an
// exact line puts the baseline a fifth above the line's foot: the picture's top would be cut or
// laid over the line above. Its line grows with it instead, and its paragraph mark is a point
// high, so that the line ends within a fraction of a point of the picture's foot.
QByteArray ParagraphLineHeight(bool holdsPicture, double height) {
    if (holdsPicture) return "\\fs2";
    return "\\sl-" + QByteArray::number(std::max(1, Twips(height)));
}

struct FontTable {
    std::map<QString, int> index;
    int Of(const QString& face) {
        const auto it = index.find(face);
        if (it != index.end()) return it->second;
        const int n = static_cast<int>(index.size());
        index.emplace(face, n);
        return n;
    }
};

struct ColourTable {
    std::vector<QRgb> colours;
    int Of(const QColor& colour) {
        const QRgb rgb = colour.rgb();
        for (std::size_t k = 0; k < colours.size(); ++k)
            if (colours[k] == rgb) return static_cast<int>(k) + 1;
        colours.push_back(rgb);
        return static_cast<int>(colours.size());
    }
};

}  // namespace

QByteArray RtfBytes(const Document& document) {
    FontTable fonts;
    ColourTable colours;
    fonts.Of(kReportFace);
    colours.Of(Qt::black);
    const QByteArray language = QByteArray::number(RtfLanguageId(document.locale));
    // The runs of a text line, each in its style, raised or lowered against the line's first.
    const auto textRuns = [&](const PageItem& item) {
        QByteArray line;
        double x = item.runs.empty() ? 0 : item.runs.front().baseline.x();
        const double baseline = item.runs.empty() ? 0 : item.runs.front().baseline.y();
        for (const TextRun& run : item.runs) {
            const TextStyle& s = run.style;
            QByteArray format = "\\f" + QByteArray::number(fonts.Of(s.face)) + "\\fs" +
                                QByteArray::number(std::max(1, static_cast<int>(std::lround(s.sizePt * 2)))) +
                                "\\cf" + QByteArray::number(colours.Of(s.colour)) + "\\lang" + language;
            if (s.bold) format += "\\b";
            if (s.italic) format += "\\i";
            const int shift = static_cast<int>(std::lround((baseline - run.baseline.y()) * 72.0 / 25.4 * 2));
            if (shift > 0) format += "\\up" + QByteArray::number(shift);
            if (shift < 0) format += "\\dn" + QByteArray::number(-shift);
            // A gap wider than a space between runs (a tab in the source) stays a gap.
            if (run.baseline.x() - x > 3.0) line += "\\tab ";
            line += "{" + format + " " + RtfText(run.text) + "}";
            x = run.baseline.x() + TextWidth(run.text, s);
        }
        return line;
    };
    QByteArray body;
    for (std::size_t p = 0; p < document.pages.size(); ++p) {
        const Page& page = document.pages[p];
        if (p > 0) body += "\\sect ";
        body += "\\sectd\\sbkpage\\pgwsxn" + QByteArray::number(Twips(page.size.width())) + "\\pghsxn" +
                QByteArray::number(Twips(page.size.height())) +
                "\\marglsxn0\\margrsxn0\\margtsxn0\\margbsxn0\n";
        // Reading order: top to bottom, then left to right.
        std::vector<const PageItem*> items;
        for (const PageItem& item : page.items) {
            if (item.kind == PageItem::Kind::Text || item.kind == PageItem::Kind::Image)
                items.push_back(&item);
        }
        std::stable_sort(items.begin(), items.end(), [](const PageItem* a, const PageItem* b) {
            if (std::abs(a->rect.top() - b->rect.top()) > 0.3) return a->rect.top() < b->rect.top();
            return InkLeft(*a) < InkLeft(*b);
        });
        // The page's rules and frames, anchored in its first paragraph and placed on the page.
        QByteArray shapes;
        int z = 0;
        for (const PageItem& item : page.items)
            if (IsShape(item)) shapes += RtfShape(item, z++);
        // Items starting at one height share a paragraph, each at its own tab stop: the end of the
        // group that starts at k.
        const auto groupEnd = [&items](std::size_t k) {
            std::size_t end = k + 1;
            while (end < items.size() && std::abs(items[end]->rect.top() - items[k]->rect.top()) <= 0.3)
                ++end;
            return end;
        };
        const auto groupHeight = [&items](std::size_t k, std::size_t end) {
            double height = 0;
            for (std::size_t j = k; j < end; ++j) height = std::max(height, items[j]->rect.height());
            return height;
        };
        // Text lines over something printed above them become text boxes; the rest flows.
        std::vector<const PageItem*> flow;
        double bottom = 0;
        for (std::size_t k = 0; k < items.size();) {
            const std::size_t end = groupEnd(k);
            const bool over =
                items[k]->rect.top() < bottom - 0.3 &&
                std::all_of(items.begin() + static_cast<std::ptrdiff_t>(k),
                            items.begin() + static_cast<std::ptrdiff_t>(end),
                            [](const PageItem* item) { return item->kind == PageItem::Kind::Text; });
            for (std::size_t j = k; j < end; ++j) {
                if (over)
                    shapes += RtfTextBox(*items[j], textRuns(*items[j]), z++);
                else
                    flow.push_back(items[j]);
            }
            if (!over) bottom = items[k]->rect.top() + groupHeight(k, end);
            k = end;
        }
        items = std::move(flow);
        if (items.empty() && !shapes.isEmpty()) body += "\\pard\\plain " + shapes + "\\par\n";
        double y = 0;
        for (std::size_t k = 0; k < items.size();) {
            const std::size_t end = groupEnd(k);
            const double top = items[k]->rect.top();
            const double height = groupHeight(k, end);
            const bool holdsPicture =
                std::any_of(items.begin() + static_cast<std::ptrdiff_t>(k),
                            items.begin() + static_cast<std::ptrdiff_t>(end),
                            [](const PageItem* item) { return item->kind == PageItem::Kind::Image; });
            body += "\\pard\\plain\\li" + QByteArray::number(Twips(InkLeft(*items[k]))) + "\\sb" +
                    QByteArray::number(std::max(0, Twips(top - y))) + "\\sa0" +
                    ParagraphLineHeight(holdsPicture, height);
            QByteArray line;
            if (k == 0) line = shapes;
            bool firstOfLine = true;
            for (std::size_t j = k; j < end; ++j) {
                const PageItem& item = *items[j];
                if (!firstOfLine) {
                    body += "\\tx" + QByteArray::number(Twips(InkLeft(item)));
                    line += "\\tab ";
                }
                firstOfLine = false;
                if (item.kind == PageItem::Kind::Image) {
                    QByteArray png;
                    QBuffer buffer(&png);
                    buffer.open(QIODevice::WriteOnly);
                    item.image.save(&buffer, "PNG");
                    line += "{\\pict\\pngblip\\picw" + QByteArray::number(item.image.width()) + "\\pich" +
                            QByteArray::number(item.image.height()) + "\\picwgoal" +
                            QByteArray::number(Twips(item.rect.width())) + "\\pichgoal" +
                            QByteArray::number(Twips(item.rect.height())) + "\n" + png.toHex() + "}";
                    continue;
                }
                line += textRuns(item);
            }
            body += " " + line + "\\par\n";
            y = top + height;
            k = end;
        }
    }
    QByteArray rtf = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\deflang" + language + "{\\fonttbl";
    std::vector<std::pair<int, QString>> faces;
    for (const auto& [face, n] : fonts.index) faces.emplace_back(n, face);
    std::sort(faces.begin(), faces.end());
    for (const auto& [n, face] : faces) {
        rtf += "{\\f" + QByteArray::number(n) + "\\fswiss\\fcharset0 " + RtfText(face) + ";}";
    }
    rtf += "}{\\colortbl;";
    for (const QRgb c : colours.colours) {
        rtf += "\\red" + QByteArray::number(qRed(c)) + "\\green" + QByteArray::number(qGreen(c)) + "\\blue" +
               QByteArray::number(qBlue(c)) + ";";
    }
    rtf += "}{\\info{\\title " + RtfText(document.name) + "}}\n";
    if (!document.pages.empty()) {
        const Page& first = document.pages.front();
        rtf += "\\paperw" + QByteArray::number(Twips(first.size.width())) + "\\paperh" +
               QByteArray::number(Twips(first.size.height())) + "\\margl0\\margr0\\margt0\\margb0\n";
    }
    rtf += body + "}\n";
    return rtf;
}

bool WriteRtf(const Document& document, const QString& path, QString* error, int* writeError) {
    if (writeError) *writeError = 0;
    return WriteBytes(RtfBytes(document), path, error, writeError);
}

}  // namespace report
