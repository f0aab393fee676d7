#pragma once
// Writes a picture of a panel, inside its bar when it has one, for a person to look at; the tests
// never compare it.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QImage>
#include <QWidget>

inline void WritePanelScreenshot(QWidget& panel, const char* name, int width = 320) {
    QWidget* host = panel.parentWidget() ? panel.parentWidget() : &panel;
    host->resize(width, std::max(host->height(), host->sizeHint().height()));
    host->show();
    QCoreApplication::processEvents();
    const QString path = QStringLiteral(ANKORADE_SCREENSHOT_DIR "/panel-") + name + ".png";
    EXPECT_TRUE(host->grab().toImage().save(path)) << path.toStdString();
}
