// Speed of the CAD view with a document of 2,000 lines in 100 constructions: one frame of the
// shown view (800 x 600, the drawing drawn directly every frame as the entities do), and one click
// pick among them. Needs an X server:
//   xvfb-run -a build/bin/cad_view_bench

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cmath>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLine.h"
#include "CADView.h"
#include "SceneViewer.h"
#include "UniCADObject.h"

namespace {

struct TBenchDrawing {
    TCAD_Document doc;
    TCAD_View view{nullptr, false};
    TCAD_Fang fang{doc, view};
    bool ok = false;

    TBenchDrawing() {
        doc.New(true);
        TUniversalCADObject* group = doc.CurrentGroup();
        for (int c = 0; c < 100; ++c) {
            TUniversalCADObject* node = group->ChildList()->NewConstruction("C" + std::to_string(c));
            node->PrepareEntityList();
            TCAD_EntityList* list = node->Entities();
            for (int i = 0; i < 20; ++i) {
                auto* l = static_cast<TLine_*>(list->AddEntity(TCAD_EntityFactory::Create(EntityKind::Line, *list)));
                const double a = (c * 20 + i) * 0.0031415;
                l->SetP1({c * 10.0, i * 10.0, 0});
                l->SetP2({c * 10.0 + 50 * std::cos(a), i * 10.0 + 50 * std::sin(a), 0});
                l->SetColIndex(int16_t(1 + (i % 7)));
            }
        }
        doc.InvalidateDrawingLimits();
        view.SetScrollsVisible(false);
        view.SetVisibleZoomButtons(0);
        view.resize(800, 600);
        view.UpdateLimit = [this](bool t, TCAD_ViewDimensions& l) { doc.UpdateTLimit(t, l); };
        doc.CurrentOCS = [this] { return view.CurrentOCS(); };
        view.OnRender = [this](TRenderContextInfo& rci, bool s, bool c) { doc.Render(rci, s, c); };
        if (!view.ClientAreaGL()) return;
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) return;
        if (!QTest::qWaitFor([&] { return view.ClientAreaGL()->Buffer().HasRendered(); }, 3000)) return;
        view.Zoom_Alles();
        ok = true;
    }
};

TBenchDrawing* Drawing() {
    static TBenchDrawing* d = new TBenchDrawing;
    return d;
}

void BM_FrameOf2000Lines(benchmark::State& state) {
    TBenchDrawing* d = Drawing();
    if (!d->ok) {
        state.SkipWithError("no OpenGL window (run under xvfb-run -a)");
        return;
    }
    TGLSceneViewer* gl = d->view.ClientAreaGL();
    for (auto _ : state) {
        gl->makeCurrent();
        gl->Buffer().Render();
        glFinish();
        gl->doneCurrent();
    }
}
BENCHMARK(BM_FrameOf2000Lines)->Unit(benchmark::kMillisecond);

void BM_PickAmong2000Lines(benchmark::State& state) {
    TBenchDrawing* d = Drawing();
    if (!d->ok) {
        state.SkipWithError("no OpenGL window (run under xvfb-run -a)");
        return;
    }
    const TWinPoint p = d->view.CAD_to_Screen({500, 100, 0});
    std::vector<int32_t> found;
    for (auto _ : state) {
        d->fang.IsConstructionAtPoint(p.X, p.Y, &found);
        benchmark::DoNotOptimize(found.data());
    }
    state.counters["found"] = double(found.size());
}
BENCHMARK(BM_PickAmong2000Lines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
