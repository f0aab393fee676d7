#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <functional>

// Runs the event loop until the condition holds; false when it still does not hold after a generous
// limit (a hang guard, not a timing assertion).
inline bool RunEventsUntil(const std::function<bool()>& condition, int limitMs = 10000) {
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > limitMs) return false;
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    }
    return true;
}

// Delivers everything posted so far, once.
inline void RunPostedEvents() { QCoreApplication::sendPostedEvents(); }
