#include "GrafikMaker.h"

#include <QGuiApplication>
#include <QOpenGLContext>

#include "DesignGrafikView.h"

bool CanHostGrafikViews() {
    if (!qGuiApp) return false;
    // A GL widget brings the process down on the offscreen platform: do not even ask.
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) return false;
    QOpenGLContext probe;
    if (QOpenGLContext* share = QOpenGLContext::globalShareContext()) probe.setShareContext(share);
    return probe.create();
}

std::unique_ptr<TGrafik> MakeGrafik(const TGrafikFallback& fallback, TGrafikWindow::TDxfExport dxfExport) {
    if (!CanHostGrafikViews()) return fallback ? fallback() : nullptr;
    auto window = std::make_unique<TGrafikWindow>(TDesignGrafikView::Factory());
    window->SetDxfExport(std::move(dxfExport));
    return window;
}
