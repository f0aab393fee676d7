#pragma once

// A pointer move handed straight to a widget. QTest::mouseMove without a pressed button warps the
// X server's one pointer, which every test process on a shared server moves as well; the move
// could then land elsewhere, or a move from another process could land here first.

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>

inline void SendMouseMove(QWidget* Widget, QPoint Pos, Qt::MouseButtons Buttons = Qt::NoButton,
                          Qt::KeyboardModifiers Modifiers = Qt::NoModifier) {
    QMouseEvent move(QEvent::MouseMove, Pos, Widget->mapToGlobal(Pos), Qt::NoButton, Buttons, Modifiers);
    QCoreApplication::sendEvent(Widget, &move);
}
