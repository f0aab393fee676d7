// Speed of the CAD view with a document of 2,000 entities in 100 constructions: one frame of the
// shown view (800 x 600, the drawing drawn directly every frame as the entities do), and one click
// pick among them; once with 2,000 lines, once with 1,000 lines and 1,000 light-weight polylines
// of 12 vertices (every third segment an arc). Needs an X server:
//   xvfb-run -a build/bin/cad_view_bench

#include <GL/gl.h>
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QTest>
#include <cmath>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLWPolyline.h"
#include "CADLine.h"
#include "CADView.h"
#include "SceneViewer.h"
#include "UniCADObject.h"

namespace {

// fang is built on doc and view, so it stands after them and is destroyed before them. ok stays
// false when there is no OpenGL area, the window is not exposed or the first frame does not come
// in time; the benchmarks then skip themselves.
struct TBenchDrawing {
    TCAD_Document doc;
    TCAD_View view{nullptr, false};
    TCAD_Fang fang{doc, view};
    bool ok = false;

    explicit TBenchDrawing(bool WithPolylines) {
        doc.New(true);
        TUniversalCADObject* group = doc.CurrentGroup();
        for (int c = 0; c < 100; ++c) {
            TUniversalCADObject* node = group->ChildList()->NewConstruction("C" + std::to_string(c));
            node->PrepareEntityList();
            TCAD_EntityList* list = node->Entities();
            for (int i = 0; i < 20; ++i) {
                // c * 20 + i runs from 0 to 1999, so the angle goes from 0 to about 6.28: the
                // entities fan out over one full turn.
                const double a = (c * 20 + i) * 0.0031415;
                // Odd i are 10 of the 20 entities of a construction, which makes 1,000 polylines
                // and leaves 1,000 lines.
                if (WithPolylines && i % 2 == 1) {
                    auto* p = static_cast<TLWPolyline_*>(
                        list->AddEntity(TCAD_EntityFactory::Create(EntityKind::LWPolyline, *list)));
                    // The vertices lie 4 units apart along the angle, and odd ones are raised by
                    // 3, which gives a zigzag. Vertices 2, 5, 8 and 11 carry the bulge 0.4.
                    for (int k = 0; k < 12; ++k)
                        p->AddPoint({c * 10.0 + k * 4.0 * std::cos(a), i * 10.0 + k * 4.0 * std::sin(a) + (k % 2) * 3.0, 0},
                                    k % 3 == 2 ? 0.4 : 0.0);
                    p->SetColIndex(int16_t(1 + (i % 7)));
                    continue;
                }
                auto* l = static_cast<TLine_*>(list->AddEntity(TCAD_EntityFactory::Create(EntityKind::Line, *list)));
                l->SetP1({c * 10.0, i * 10.0, 0});
                l->SetP2({c * 10.0 + 50 * std::cos(a), i * 10.0 + 50 * std::sin(a), 0});
                l->SetColIndex(int16_t(1 + (i % 7)));
            }
        }
        doc.InvalidateDrawingLimits();
        view.SetScrollsVisible(false);
        view.SetVisibleZoomButtons(0);
        view.resize(800, 600);
        // The hooks are set before the window is shown, so that the first frame already draws the
        // document. They capture this, so the object has to stay at its address.
        view.UpdateLimit = [this](bool t, TCAD_ViewDimensions& l) { doc.UpdateTLimit(t, l); };
        doc.CurrentOCS = [this] { return view.CurrentOCS(); };
        view.OnRender = [this](TRenderContextInfo& rci, bool s, bool c) { doc.Render(rci, s, c); };
        if (!view.ClientAreaGL()) return;
        view.show();
        if (!QTest::qWaitForWindowExposed(&view)) return;
        // The zoom waits for a first rendered frame, for up to 3 seconds.
        if (!QTest::qWaitFor([&] { return view.ClientAreaGL()->Buffer().HasRendered(); }, 3000)) return;
        view.Zoom_Alles();
        ok = true;
    }
};

TBenchDrawing* Drawing(bool WithPolylines = false) {
    static TBenchDrawing* lines = nullptr;
    static TBenchDrawing* mixed = nullptr;
    // The reference lets the assignment below reach the chosen static pointer. A drawing is built
    // at its first use and shared by the frame and pick benchmarks of its kind; a failed one is
    // kept too, so later benchmarks skip without waiting again.
    TBenchDrawing*& d = WithPolylines ? mixed : lines;
    if (!d) d = new TBenchDrawing(WithPolylines);
    return d;
}

void FrameOf(benchmark::State& state, bool WithPolylines) {
    TBenchDrawing* d = Drawing(WithPolylines);
    if (!d->ok) {
        state.SkipWithError("no OpenGL window (run under xvfb-run -a)");
        return;
    }
    TGLSceneViewer* gl = d->view.ClientAreaGL();
    for (auto _ : state) {
        gl->makeCurrent();
        gl->Buffer().Render();
        // Waits until OpenGL has finished the frame; otherwise the time could cover little more
        // than queueing the commands.
        glFinish();
        gl->doneCurrent();
    }
}

void BM_FrameOf2000Lines(benchmark::State& state) { FrameOf(state, false); }
BENCHMARK(BM_FrameOf2000Lines)->Unit(benchmark::kMillisecond);
void BM_FrameOf1000LinesAnd1000Polylines(benchmark::State& state) { FrameOf(state, true); }
BENCHMARK(BM_FrameOf1000LinesAnd1000Polylines)->Unit(benchmark::kMillisecond);

void PickOf(benchmark::State& state, bool WithPolylines) {
    TBenchDrawing* d = Drawing(WithPolylines);
    if (!d->ok) {
        state.SkipWithError("no OpenGL window (run under xvfb-run -a)");
        return;
    }
    // (500, 100) is the start of line i = 10 in construction c = 50. As i is even, it is a line in
    // both drawings. The projection is done before the timed loop.
    const TWinPoint p = d->view.CAD_to_Screen({500, 100, 0});
    std::vector<int32_t> found;
    for (auto _ : state) {
        d->fang.IsConstructionAtPoint(p.X, p.Y, &found);
        benchmark::DoNotOptimize(found.data());
    }
    // Reports the size of the list after the last pick, so a time measured on an empty hit can be
    // told apart.
    state.counters["found"] = double(found.size());
}

void BM_PickAmong2000Lines(benchmark::State& state) { PickOf(state, false); }
BENCHMARK(BM_PickAmong2000Lines)->Unit(benchmark::kMillisecond);
void BM_PickAmong1000LinesAnd1000Polylines(benchmark::State& state) { PickOf(state, true); }
BENCHMARK(BM_PickAmong1000LinesAnd1000Polylines)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // Qt reads this attribute when the application object is made, so it has to be set first.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    // The widgets need the application object. The drawings are built while the benchmarks run, so
    // it exists by then.
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
