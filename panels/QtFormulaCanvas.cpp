/*
 * Measures and draws formula text, rules and boxes in integer coordinates through QPainter. The
 * painter and device are borrowed and must outlive the canvas. Font and pen are kept in the canvas
 * itself, and each text or line call sets the painter up from them again, since both share the
 * painter's one pen.
 */
#include "QtFormulaCanvas.h"

#include <QFontMetrics>
#include <QPainter>

#include "FontFaces.h"

QString ToQString(const std::u32string& text) {
    return QString::fromUcs4(text.data(), static_cast<qsizetype>(text.size()));
}

std::u32string FromQString(const QString& text) {
    const QList<uint> ucs4 = text.toUcs4();
    return std::u32string(ucs4.begin(), ucs4.end());
}

QtFormulaCanvas::QtFormulaCanvas(QPainter* painter, QPaintDevice* device)
    : fPainter(painter), fDevice(device) {
    // Derives the Qt font from the default one, so text can be measured before any setFont call.
    setFont(fFont);
}

QFont QtFormulaCanvas::ToQFont(const FormulaFont& font) {
    QFont f(SubstituteFace(QString::fromStdString(font.name)));
    // Size 0 stands for the smallest text rather than the platform's default size.
    if (font.size > 0) {
        f.setPointSize(font.size);
    } else {
        f.setPixelSize(1);
    }
    return f;
}

void QtFormulaCanvas::setFont(const FormulaFont& font) {
    fFont = font;
    fQFont = ToQFont(font);
    if (fPainter) {
        fPainter->setFont(fQFont);
        fPainter->setPen(QColor(font.colour.r, font.colour.g, font.colour.b));
    }
}

FormulaExtent QtFormulaCanvas::textExtent(const std::u32string& text) {
    const QFontMetrics metrics = fDevice ? QFontMetrics(fQFont, fDevice) : QFontMetrics(fQFont);
    return {metrics.horizontalAdvance(ToQString(text)), metrics.height()};
}

void QtFormulaCanvas::textOut(int x, int y, const std::u32string& text) {
    if (!fPainter) return;
    const QFontMetrics metrics = fDevice ? QFontMetrics(fQFont, fDevice) : QFontMetrics(fQFont);
    fPainter->setFont(fQFont);
    fPainter->setPen(QColor(fFont.colour.r, fFont.colour.g, fFont.colour.b));
    // The y passed in is the top of the text, while drawText takes the baseline, so the ascent is
    // added.
    fPainter->drawText(x, y + metrics.ascent(), ToQString(text));
}

QPen QtFormulaCanvas::ToQPen() const {
    QPen pen(Qt::black);
    pen.setWidth(fPen.width);  // width 0 draws a one-pixel line
    if (fPen.geometric) {
        pen.setCapStyle(Qt::SquareCap);
        pen.setJoinStyle(Qt::BevelJoin);
    }
    return pen;
}

void QtFormulaCanvas::lineTo(int x, int y) {
    if (fPainter) {
        fPainter->setPen(ToQPen());
        fPainter->drawLine(fAt.x, fAt.y, x, y);
    }
    // The position advances even without a painter, which keeps a measuring pass in step with a
    // drawing one.
    fAt = {x, y};
}

void QtFormulaCanvas::frameRect(int left, int top, int right, int bottom) {
    if (!fPainter || right <= left || bottom <= top) return;
    fPainter->setPen(ToQPen());
    fPainter->setBrush(Qt::NoBrush);
    // right and bottom are exclusive. drawRect with a one-pixel pen covers one pixel more than its
    // width, so 0 to 10 is drawn with width 9 and covers pixels 0 to 9.
    fPainter->drawRect(left, top, right - left - 1, bottom - top - 1);
}

void QtFormulaCanvas::fillBlackRect(int left, int top, int right, int bottom) {
    if (!fPainter || right <= left || bottom <= top) return;
    fPainter->fillRect(left, top, right - left, bottom - top, Qt::black);
}
