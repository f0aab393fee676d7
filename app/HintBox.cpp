#include "HintBox.h"

#include <QFontMetrics>
#include <QTextEdit>
#include <algorithm>

namespace {

QColor NoticeColour(TInputNoticeKind kind) {
    switch (kind) {
        case TInputNoticeKind::Refused:
            return QColor(200, 0, 0);
        case TInputNoticeKind::Limited:
            return QColor(170, 85, 0);
        case TInputNoticeKind::Edited:
        case TInputNoticeKind::Cleared:
            break;
    }
    return QColor(0, 0, 160);
}

}  // namespace

THintBox::THintBox(QTextEdit* box) : FBox(box), FDesignedHeight(box ? box->maximumHeight() : 0) {}

void THintBox::SetPlausibility(const QString& text, const QColor& colour) {
    FPlausibility = text;
    FPlausibilityColour = text.isEmpty() ? QColor(Qt::black) : colour;
    Render();
}

void THintBox::SetNotice(const TInputNotice& notice) {
    if (notice.kind == TInputNoticeKind::Cleared) {
        if (FNotice && FNotice->text == notice.text) FNotice.reset();
    } else if (FNotice && FNotice->text == notice.text && FNotice->kind == notice.kind) {
        // The same entry committed once more (the cell's editor commits on closing as well): the
        // change it announced is still to come.
        FNotice->followedByChange = FNotice->followedByChange || notice.followedByChange;
    } else {
        FNotice = notice;
    }
    Render();
}

void THintBox::ChangeRefreshed() {
    if (FNotice && FNotice->followedByChange)
        FNotice->followedByChange = false;
    else
        FNotice.reset();
    Render();
}

void THintBox::Reset() {
    FNotice.reset();
    FPlausibility.clear();
    FPlausibilityColour = Qt::black;
    Render();
}

void THintBox::Render() {
    if (!FBox) return;
    FBox->clear();
    QString all;
    if (FNotice) {
        FBox->setTextColor(NoticeColour(FNotice->kind));
        FBox->insertPlainText(FNotice->text);
        all = FNotice->text;
    }
    if (!FPlausibility.isEmpty()) {
        if (FNotice) FBox->insertPlainText(QStringLiteral("\n"));
        FBox->setTextColor(FPlausibilityColour);
        FBox->insertPlainText(FPlausibility);
        all += (all.isEmpty() ? QString() : QStringLiteral("\n")) + FPlausibility;
    }
    FBox->setTextColor(FPlausibilityColour);
    // A line that wraps may still need more than the box's lines: the whole text is its tip.
    FBox->setToolTip(all);
    FitLines(all.isEmpty() ? 0 : static_cast<int>(all.count('\n')) + 1);
}

// Every reason why a position cannot be calculated stands on a line of its own, and each is to be
// read without a pointer resting on the box: the drawing above gives up the room.
void THintBox::FitLines(int lines) {
    constexpr int kDesignedLines = 2;
    const int extra = std::max(0, lines - kDesignedLines) * QFontMetrics(FBox->font()).lineSpacing();
    if (FBox->height() != FDesignedHeight + extra) FBox->setFixedHeight(FDesignedHeight + extra);
}
