#pragma once
// The typeface of a form and everything on it, for languages that need another one.

#include <QString>

class QObject;

// Every widget owned by Component, depth first in child order, gets the typeface FontName; its
// size, weight and style stay. Headers of trees and tables are widgets of their own and are
// reached the same way. Component itself is left as it is.
void SetFontNameRecursive(QObject* Component, const QString& FontName);
