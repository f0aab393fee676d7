#pragma once

#include <QString>

class QObject;
class QWidget;

// What the font and DPI adapter needs of its surroundings: whether the interface language is Chinese
// (the caller knows the language) and the screen's logical pixels per inch. Qt's own high-DPI scaling
// stays on, so the factor is the logical resolution over 96; tests inject the value.
struct TFormDesignEnvironment {
    bool chineseLanguage = false;
    double pixelsPerInch = 96.0;

    static TFormDesignEnvironment ForWidget(const QWidget* widget, bool chineseLanguage);
};

// The face a form takes for its language, as designed ("SimSun" for Chinese, else "Segoe UI"), and the
// installed face that stands for it.
QString DesignedFormFace(bool chineseLanguage);
QString FormFace(bool chineseLanguage);

// value x ppi / 96, to the nearest whole number (halves to even) or rounded up.
int ScaleRounded(int value, double pixelsPerInch);
int ScaleRoundedUp(int value, double pixelsPerInch);

// Gives a form its typeface and scales the fixed pixel sizes of its controls (bar headers, grid rows
// and columns, tree columns) from 96 pixels per inch to the screen's; formula labels get size 9 and
// subscripts at 0.8. Remembers nothing: run it once per form, right after the form is built.
void AdjustFormDesign(QWidget* control, QWidget* form, bool setFonts,
                      const TFormDesignEnvironment& environment);

// Gives every control below component the typeface fontName (body and header fonts). The character set
// has no meaning for Qt fonts and is accepted for the callers' sake.
void SetFontCharsetRecursive(QObject* component, int charset, const QString& fontName);
