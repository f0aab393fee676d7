/*
 * Walks the tree of QObject children, so widgets below a child that is no widget itself are
 * reached as well.
 */
#include "FontUtils.h"

#include <QWidget>

void SetFontNameRecursive(QObject* Component, const QString& FontName) {
    if (!Component) return;
    for (QObject* child : Component->children()) {
        if (auto* widget = qobject_cast<QWidget*>(child)) {
            QFont font = widget->font();
            font.setFamily(FontName);
            widget->setFont(font);
        }
        SetFontNameRecursive(child, FontName);
    }
}
