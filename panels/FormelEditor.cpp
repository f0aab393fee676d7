/*
 * Lays out and paints one formula markup. Setters that affect the layout run it at once on a
 * canvas without a painter, then ask for a repaint; the paint event repeats it on a painting
 * canvas. Both go through RenderFormel, which measures the formula tree at the origin, derives the
 * start point from alignment and control size, and sets the tree up again there before drawing.
 * The tree, working font and start point are shared by these passes, so each one initialises the
 * tree anew. Without a parent widget, neither path runs the layout.
 */
#include "FormelEditor.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <algorithm>

#include "QtFormulaCanvas.h"

namespace {

FormulaColour ToColour(const QColor& c) {
    return {static_cast<std::uint8_t>(c.red()), static_cast<std::uint8_t>(c.green()),
            static_cast<std::uint8_t>(c.blue())};
}

double ClampRatio(double value) { return value > 1.0 ? 1.0 : value < 0.0 ? 0.0 : value; }

}  // namespace

TFormelEditor::TFormelEditor(QWidget* parent)
    : QWidget(parent), fFormelBaum(std::make_unique<TFormelBaum>()) {
    fColor = palette().color(QPalette::Base);
    // The working copy of the published font; scaling changes only the copy. Taken before the defaults,
    // whose markup is laid out at once.
    FontChanged();
    fLastFontSize = fFont.size;
    InitDefaults();
}

TFormelEditor::~TFormelEditor() = default;

void TFormelEditor::InitDefaults() {
    // The fields are written directly, so only SetFormel at the end lays out, once, with all
    // defaults in place.
    fAlignment = TAlignment::taCenter;
    fDrawSizeRects = false;
    fGreekSymbols = false;
    fVerticalAlignment = TVerticalAlignment::taVerticalCenter;
    fScaled = false;
    fParentBackground = true;
    fSubScriptSize = 0.6;
    fSupScriptSize = 0.6;
    SetFormel(QStringLiteral("Formel"));
}

void TFormelEditor::SetCanvasFactory(CanvasFactory factory) {
    fCanvasFactory = std::move(factory);
    // Only a repaint is asked for: an AutoSize resize by the new canvas's measures waits for the
    // paint event.
    update();
}

std::unique_ptr<FormulaCanvas> TFormelEditor::MakeCanvas(QPainter* painter) {
    if (fCanvasFactory) return fCanvasFactory(painter);
    return std::make_unique<QtFormulaCanvas>(painter, this);
}

QString TFormelEditor::Formel() const { return ToQString(fFormel); }

void TFormelEditor::SetFormel(const QString& value) {
    const std::u32string formel = FromQString(value);
    if (formel == fFormel) return;
    fFormel = formel;
    FormelChanged();
}

void TFormelEditor::SetAlignment(TAlignment value) {
    if (value == fAlignment) return;
    fAlignment = value;
    FormelChanged();
}

void TFormelEditor::SetVerticalAlignment(TVerticalAlignment value) {
    if (value == fVerticalAlignment) return;
    fVerticalAlignment = value;
    FormelChanged();
}

void TFormelEditor::SetGreekSymbols(bool value) {
    if (value == fGreekSymbols) return;
    fGreekSymbols = value;
    FormelChanged();
}

void TFormelEditor::SetDrawSizeRects(bool value) {
    if (value == fDrawSizeRects) return;
    fDrawSizeRects = value;
    FormelChanged();
}

// AutoSize and Scaled are never both on.
void TFormelEditor::SetAutoSize(bool value) {
    if (value == fAutoSize) return;
    fAutoSize = value;
    // Only switching a mode on clears the other; switching it off leaves both off.
    if (value) fScaled = false;
    FormelChanged();
}

void TFormelEditor::SetScaled(bool value) {
    if (value == fScaled) return;
    fScaled = value;
    if (value) fAutoSize = false;
    FormelChanged();
}

void TFormelEditor::SetSubscriptSize(double value) {
    if (value == fSubScriptSize) return;
    fSubScriptSize = ClampRatio(value);
    FormelChanged();
}

void TFormelEditor::SetSupscriptSize(double value) {
    if (value == fSupScriptSize) return;
    fSupScriptSize = ClampRatio(value);
    FormelChanged();
}

void TFormelEditor::SetParentBackground(bool value) {
    if (value == fParentBackground) return;
    fParentBackground = value;
    update();
}

void TFormelEditor::SetColor(const QColor& value) {
    if (value == fColor) return;
    fColor = value;
    update();
}

void TFormelEditor::SetFontColor(const QColor& value) {
    if (value == fFontColor) return;
    fFontColor = value;
    // FontChanged copies the whole published font, not just the colour, so a size fitted by Scaled
    // starts again from the published one.
    FontChanged();
}

void TFormelEditor::FormelChanged() {
    Render();
    update();
}

void TFormelEditor::Render() {
    if (!parentWidget()) return;
    auto canvas = MakeCanvas(nullptr);
    RenderFormel(*canvas);
}

void TFormelEditor::changeEvent(QEvent* event) {
    if (event->type() == QEvent::FontChange) FontChanged();
    QWidget::changeEvent(event);
}

// The published font changed: copy it into the working font and repaint.
void TFormelEditor::FontChanged() {
    const QFont& published = font();
    fFont.name = published.family().toStdString();
    fFont.size = published.pointSize();
    // pointSize() is -1 for a font set in pixels. As an example, 16 pixels at 96 dpi become 12
    // points; the max keeps a resolution of 0 from being a divisor.
    if (fFont.size <= 0) {
        // A font given in pixels: its size in points at this control's resolution.
        fFont.size = qRound(published.pixelSize() * 72.0 / std::max(1, logicalDpiY()));
    }
    fFont.colour = ToColour(fFontColor);
    update();
}

FormulaPoint TFormelEditor::ComputeStartPoint(FormulaCanvas& canvas) {
    // The position depends on the size, so the tree is first measured at the origin. It is left
    // there, and the callers initialise it again with the point returned.
    fFormelBaum->Init(fFormel, fFont, {0, 0}, fGreekSymbols, fSubScriptSize, fSupScriptSize);
    const FormulaExtent size = fFormelBaum->GetGroesse(canvas).value_or(FormulaExtent{});
    // The leading :: is needed because this member hides the free function of the same name.
    return ::ComputeStartPoint(fAlignment, fVerticalAlignment, width(), height(), size.width, size.height);
}

void TFormelEditor::RenderFormel(FormulaCanvas& canvas) {
    if (fFormel.empty()) return;
    fStartPunkt = ComputeStartPoint(canvas);
    fFormelBaum->Init(fFormel, fFont, fStartPunkt, fGreekSymbols, fSubScriptSize, fSupScriptSize);
    const FormulaExtent size = fFormelBaum->GetGroesse(canvas).value_or(FormulaExtent{});
    if (fScaled) {
        const int fitted = FitFontSize(size.width, size.height, width(), height(), fFont.size);
        // The last-size check stops a swing between two sizes. A changed size draws nothing: the
        // repaint it asks for draws with the new size.
        if (fitted != fFont.size && fitted != fLastFontSize) {
            // Say size 10 is fitted to 12: 10 is remembered and 12 is used. If the repaint then
            // fits 10 again, that equals the remembered size, so the formula is drawn at 12
            // instead of switching back.
            fLastFontSize = fFont.size;
            fFont.size = fitted;
            update();
            return;
        }
    } else if (fAutoSize) {
        // The start point was computed for the old size. A real change of size brings another
        // paint, which places the formula anew; a resize to the same size does nothing, so this
        // settles.
        resize(size.width, size.height);
    }
    const QPalette& p = palette();
    fFormelBaum->DrawBaum(canvas, fFont, fDrawSizeRects, isEnabled(), ToColour(p.color(QPalette::Light)),
                          ToColour(p.color(QPalette::Mid)));
}

std::optional<FormulaExtent> TFormelEditor::GetRect(FormulaCanvas& canvas) {
    // Measures with the working font as it stands, neither fitting nor resizing, but it does
    // change fStartPunkt and the shared tree.
    if (fFormel.empty()) return std::nullopt;
    canvas.setFont(fFont);
    fStartPunkt = ComputeStartPoint(canvas);
    fFormelBaum->Init(fFormel, fFont, fStartPunkt, fGreekSymbols, fSubScriptSize, fSupScriptSize);
    return fFormelBaum->GetGroesse(canvas);
}

void TFormelEditor::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    // Qt always composes a child over its parent, as with visual themes on: with the parent-background
    // style nothing is filled and the parent shows through.
    if (!fParentBackground) painter.fillRect(rect(), fColor);
    if (!parentWidget()) return;
    // Declared after the painter, so the canvas is destroyed while the painter still exists.
    auto canvas = MakeCanvas(&painter);
    RenderFormel(*canvas);
}
