#pragma once
// What became of an entry, told to the window it was made in: a value refused, a value held at a
// limit, or an edit made by a click in the drawing. The edit's own red frame and tip show only
// while the mouse is over it; the window shows the notice where the engineer reads the state of
// the design (the main window's hint box). A window that has no place for notices ignores them.

#include <QEvent>
#include <QString>

class QWidget;

enum class TInputNoticeKind {
    Refused,  // nothing was written; the entry must be put right
    Limited,  // the entry was held at a limit that is safe to hold
    Edited,   // an edit made somewhere the engineer may not look (a click in the drawing)
    Cleared,  // the entry that caused the notice text has been put right
};

struct TInputNotice {
    QString text;
    TInputNoticeKind kind = TInputNoticeKind::Refused;
    // A change of the design follows the notice (the value was written): the notice outlives the
    // refresh of that change, and ends with the next one.
    bool followedByChange = false;
};

class TInputNoticeEvent : public QEvent {
  public:
    explicit TInputNoticeEvent(TInputNotice notice) : QEvent(EventType()), FNotice(std::move(notice)) {}
    static QEvent::Type EventType();
    const TInputNotice& Notice() const { return FNotice; }

  private:
    TInputNotice FNotice;
};

// Delivers the notice to from's window at once.
void SendInputNotice(QWidget* from, const TInputNotice& notice);
