/*
 * Fits a built form to its language and screen. One pass gives the form and all its descendants a
 * typeface, then a recursive walk scales the pixel sizes of bars, grids and trees and sets up the
 * formula labels. The walk handles the children of the control it is given, not that control
 * itself. Column widths are read from the controls and written back scaled, so a second run would
 * scale them again.
 */
#include "FormDesign.h"

#include <QHeaderView>
#include <QTreeView>
#include <QWidget>
#include <cmath>

#include "FontFaces.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "ZorvXPBar.h"

TFormDesignEnvironment TFormDesignEnvironment::ForWidget(const QWidget* widget, bool chineseLanguage) {
    return {chineseLanguage, static_cast<double>(widget->logicalDpiY())};
}

QString DesignedFormFace(bool chineseLanguage) {
    // Every supported desktop here is at least as recent as the one that brought "Segoe UI".
    return chineseLanguage ? QStringLiteral("SimSun") : QStringLiteral("Segoe UI");
}

QString FormFace(bool chineseLanguage) { return SubstituteFace(DesignedFormFace(chineseLanguage)); }

int ScaleRounded(int value, double pixelsPerInch) {
    // 21 at 120 ppi gives 26.25 and so 26. Under the default rounding mode a half goes to the even
    // neighbour: 10 gives 12.5 and so 12.
    return static_cast<int>(std::nearbyintl(static_cast<long double>(value) * pixelsPerInch / 96.0L));
}

int ScaleRoundedUp(int value, double pixelsPerInch) {
    // 21 at 120 ppi gives 26.25 and so 27. Multiplying before dividing keeps whole results whole:
    // 24 gives exactly 30, with no extra pixel from the ceiling.
    return static_cast<int>(std::ceil(static_cast<long double>(value) * pixelsPerInch / 96.0L));
}

namespace {

void GiveFace(QWidget* widget, const QString& face) {
    // A bar has separate body and header fonts, so both get the face. Each setter takes font and
    // colour together, hence the present colour is passed back.
    if (auto* bar = qobject_cast<TZorvXPCustomWinXPBar*>(widget)) {
        QFont body = bar->Font();
        body.setFamily(face);
        bar->SetFont(body, bar->FontColor());
        QFont header = bar->HeaderFont();
        header.setFamily(face);
        bar->SetHeaderFont(header, bar->HeaderFontColor());
        return;
    }
    QFont f = widget->font();
    f.setFamily(face);
    widget->setFont(f);
}

void ScaleBar(TZorvXPCustomWinXPBar* bar, double ppi) {
    bar->SetHeaderHeight(ScaleRounded(21, ppi));
    QFont header = bar->HeaderFont();
    header.setPixelSize(ScaleRounded(12, ppi));  // a 12-pixel character height at 96 ppi
    bar->SetHeaderFont(header, bar->HeaderFontColor());
}

void ScaleGrid(TGridPanel* grid, double ppi) {
    grid->SetDoubleBuffered(true);
    grid->SetParentBackground(false);
    grid->SetColor(Qt::white);
    for (int r = 0; r < grid->RowCount(); ++r) {
        // Absolute rows all get 24 pixels at 96 ppi, whatever value they held: 30 at 120 ppi. The
        // columns below scale their own value instead, 50 becoming 62.5 and so 63.
        if (grid->Row(r).SizeStyle == TSizeStyle::ssAbsolute) grid->SetRowValue(r, ScaleRoundedUp(24, ppi));
    }
    for (int c = 0; c < grid->ColumnCount(); ++c) {
        const TCellItem& column = grid->Column(c);
        if (column.SizeStyle == TSizeStyle::ssAbsolute) {
            grid->SetColumnValue(c, ScaleRoundedUp(static_cast<int>(std::lround(column.Value)), ppi));
        }
    }
}

void ScaleTree(QTreeView* tree, double ppi) {
    QHeaderView* header = tree->header();
    for (int i = 0; i < header->count(); ++i)
        header->resizeSection(i, ScaleRounded(header->sectionSize(i), ppi));
}

void AdjustFormula(TFormelEditor* formula) {
    // Scaled goes off first, or a later layout could refit the size 9 set here. The superscript
    // ratio is left alone.
    formula->SetScaled(false);
    QFont f = formula->font();
    f.setPointSize(9);
    formula->setFont(f);
    formula->SetSubscriptSize(0.8);
}

}  // namespace

void AdjustFormDesign(QWidget* control, QWidget* form, bool setFonts,
                      const TFormDesignEnvironment& environment) {
    if (!control) return;
    if (setFonts && form) {
        const QString face = FormFace(environment.chineseLanguage);
        GiveFace(form, face);
        for (QWidget* owned : form->findChildren<QWidget*>()) GiveFace(owned, face);
    }
    const double ppi = environment.pixelsPerInch;
    // A copy: adjusting a control may add or remove children.
    const QObjectList children = control->children();
    for (QObject* child : children) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget) continue;
        if (auto* bar = qobject_cast<TZorvXPCustomWinXPBar*>(widget)) ScaleBar(bar, ppi);
        if (auto* grid = qobject_cast<TGridPanel*>(widget)) ScaleGrid(grid, ppi);
        if (auto* tree = qobject_cast<QTreeView*>(widget)) ScaleTree(tree, ppi);
        if (auto* formula = qobject_cast<TFormelEditor*>(widget)) {
            AdjustFormula(formula);
            continue;  // a graphic control: it holds no controls of its own
        }
        // Fonts belong to the outermost call, whose findChildren reaches every depth, so the
        // recursion passes false.
        AdjustFormDesign(widget, form, false, environment);
    }
}

// Starts at the children, so component keeps its own font. The name is used as given, without
// SubstituteFace, and a child that is no widget is skipped with everything below it.
void SetFontCharsetRecursive(QObject* component, int /*charset*/, const QString& fontName) {
    if (!component) return;
    for (QObject* child : component->children()) {
        auto* widget = qobject_cast<QWidget*>(child);
        if (!widget) continue;
        GiveFace(widget, fontName);
        SetFontCharsetRecursive(widget, 0, fontName);
    }
}
