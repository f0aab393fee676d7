#pragma once
// What the one-line box under the drawing shows: first the notice of the last entry that was
// refused, held at a limit or made by a click in the drawing, then the plausibility message of
// the design. A notice lasts until the design changes again: one that announced a change (its
// value was written) outlives the refresh of that change and ends with the next one.

#include <QColor>
#include <QString>
#include <optional>

#include "InputNotice.h"

class QTextEdit;

class THintBox {
  public:
    // The box's height as designed holds two lines; it grows by a line for each line beyond them.
    explicit THintBox(QTextEdit* box);

    // The plausibility message in its colour; an empty text shows none.
    void SetPlausibility(const QString& text, const QColor& colour);
    // A notice replaces the one shown; a Cleared one ends the notice of the same text.
    void SetNotice(const TInputNotice& notice);
    // A change of the design has been refreshed.
    void ChangeRefreshed();
    // Another project replaced the open one: nothing of the previous one is shown.
    void Reset();
    // The notice shown, empty without one.
    QString NoticeText() const { return FNotice ? FNotice->text : QString(); }

  private:
    void Render();

    void FitLines(int lines);

    QTextEdit* FBox;
    int FDesignedHeight = 0;
    std::optional<TInputNotice> FNotice;
    QString FPlausibility;
    QColor FPlausibilityColour = Qt::black;
};
