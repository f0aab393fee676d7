/*
 * Fills a widget through a temporary painter that ends with the statement.
 */
#include "RunWindowColours.h"

#include <QPainter>

void PaintGround(QWidget& widget, const QColor& colour) { QPainter(&widget).fillRect(widget.rect(), colour); }
