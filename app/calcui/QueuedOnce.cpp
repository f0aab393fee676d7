#include "QueuedOnce.h"

#include <QMetaObject>
#include <utility>

TQueuedOnce::TQueuedOnce(std::function<void()> work, QObject* parent)
    : QObject(parent), FWork(std::move(work)) {}

void TQueuedOnce::Request() {
    if (FPending) return;
    FPending = true;
    // Posted to this object: it is dropped when the owner (and with it this object) is gone.
    QMetaObject::invokeMethod(
        this,
        [this] {
            FPending = false;
            if (FWork) FWork();
        },
        Qt::QueuedConnection);
}
