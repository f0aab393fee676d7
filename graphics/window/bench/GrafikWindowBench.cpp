// A redraw of the current view after an edit: UpdateGrafik of the shown 3D view for a position
// with 20 loads, until the new frame is on screen: the window's own work around a view, drawn with
// the plain views of the window's tests (the design view's rebuild is graphics_view_bench's).
// Needs an X server (xvfb-run -a).

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>

#include "CADMainForm.h"
#include "CADView.h"
#include "ChannelLoads.h"
#include "GetResources.h"
#include "GrafikWindow.h"
#include "PraxorParameter.h"
#include "SceneViewer.h"
#include "SimpleGrafikView.h"
#include "TextProvider.h"

namespace {

void BM_UpdateGrafik20Loads(benchmark::State& state) {
    TGetResources texts(lseng);
    SetTextProvider(&texts);
    TProject project;
    TPosition* position = project.Positions().NewPosition();
    position->Channel().SetLaenge(1500);
    position->Loads().SetLoadType(ltnonregular);
    auto* loads = dynamic_cast<TLoadNonRegular*>(position->Loads().LoadList());
    while (loads->Count() < 20) loads->NewLoad();
    {
        TGrafikWindow window(TSimpleGrafikView::Factory());
        TFixedPosition source(position);
        window.SetPositionSource(&source);
        window.resize(900, 600);
        window.show();
        if (!QTest::qWaitForWindowExposed(&window)) {
            state.SkipWithError("the window was not shown (no X server?)");
            SetTextProvider(nullptr);
            return;
        }
        window.UpdateGrafikAndResetZoom();
        auto& view = *static_cast<TSimpleGrafikView*>(window.View(gr3D));
        TGLSceneViewer* viewer = view.Form().View()->ClientAreaGL();
        if (!viewer || !QTest::qWaitFor([&] { return view.HasRendered(); }, 5000)) {
            state.SkipWithError("no OpenGL frame");
            SetTextProvider(nullptr);
            return;
        }
        for (auto _ : state) {
            const int before = viewer->Buffer().FrameCount();
            window.SetPositionSource(&source);
            window.UpdateGrafik();
            viewer->repaint();
            while (viewer->Buffer().FrameCount() == before)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
    }
    SetTextProvider(nullptr);
}
BENCHMARK(BM_UpdateGrafik20Loads)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
