#pragma once
// Building blocks every input panel lays its rows out with.

#include <QString>

class QWidget;
class TFormelEditor;

// A formula label as the input rows show it: the markup with sub- and superscripts at 0.6 of the
// size. name may be null.
TFormelEditor* MakeFormulaLabel(QWidget* parent, const char* name, const QString& markup);
