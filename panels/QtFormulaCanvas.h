#pragma once

#include <QFont>
#include <QPen>

#include "FormulaCanvas.h"

class QPainter;
class QPaintDevice;

// The formula canvas on Qt: metrics from QFontMetrics on the given paint device (so they follow its
// resolution); output through a QPainter when one is given. Without a painter the canvas only
// measures, which is what a control needs outside its paint event.
class QtFormulaCanvas : public FormulaCanvas {
  public:
    QtFormulaCanvas(QPainter* painter, QPaintDevice* device);

    FormulaFont font() const override { return fFont; }
    void setFont(const FormulaFont& font) override;
    FormulaExtent textExtent(const std::u32string& text) override;
    void textOut(int x, int y, const std::u32string& text) override;
    FormulaPen pen() const override { return fPen; }
    void setPen(const FormulaPen& pen) override { fPen = pen; }
    void moveTo(int x, int y) override { fAt = {x, y}; }
    void lineTo(int x, int y) override;
    void frameRect(int left, int top, int right, int bottom) override;
    void fillBlackRect(int left, int top, int right, int bottom) override;

    static QFont ToQFont(const FormulaFont& font);

  private:
    QPen ToQPen() const;

    QPainter* fPainter;
    QPaintDevice* fDevice;
    FormulaFont fFont;
    QFont fQFont;
    FormulaPen fPen;
    FormulaPoint fAt;
};

QString ToQString(const std::u32string& text);
std::u32string FromQString(const QString& text);
