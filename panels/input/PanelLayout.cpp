/*
 * Builds a formula label, setting both script sizes before the markup and skipping the object name
 * when it is null.
 */
#include "PanelLayout.h"

#include "FormelEditor.h"

TFormelEditor* MakeFormulaLabel(QWidget* parent, const char* name, const QString& markup) {
    auto* formula = new TFormelEditor(parent);
    if (name) formula->setObjectName(name);
    formula->SetSubscriptSize(0.6);
    formula->SetSupscriptSize(0.6);
    formula->SetFormel(markup);
    return formula;
}
