/*
 * Wraps a notice in a custom Qt event and sends it synchronously to the top-level window of the
 * originating widget.
 */
#include "InputNotice.h"

#include <QCoreApplication>
#include <QWidget>

QEvent::Type TInputNoticeEvent::EventType() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
}

void SendInputNotice(QWidget* from, const TInputNotice& notice) {
    QWidget* window = from ? from->window() : nullptr;
    if (!window) return;
    TInputNoticeEvent event(notice);
    QCoreApplication::sendEvent(window, &event);
}
