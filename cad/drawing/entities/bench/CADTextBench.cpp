// Speed of one frame of a document's labels: 300 two-line multi-line texts in one entity list,
// drawn as a frame of the drawing draws them (the document drops the font entries before the
// frame, every text releases and prepares its runs and draws them with one call). Warm: every glyph was tessellated by the first frame,
// and the counters show that none is tessellated again. Needs an X server:
//   xvfb-run -a build/bin/cad_entities_bench

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QGuiApplication>
#include <QOpenGLFramebufferObject>
#include <memory>
#include <string>

#include "CADDocument.h"
#include "CADMText.h"
#include "OffscreenGL.h"

namespace {

void BM_FrameOf300MultiLineTexts(benchmark::State& state) {
    scenetest::TOffscreenGL* gl = scenetest::TOffscreenGL::Shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + scenetest::TOffscreenGL::Error().toStdString()).c_str());
        return;
    }
    gl->MakeCurrent();
    constexpr int kW = 1280, kH = 1024, kTexts = 300;
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList list(&doc, TEntityListType::eltStandard);
    for (int i = 0; i < kTexts; ++i) {
        const std::string text = "\\fArial|b0|i0|c0|p34;HTA 52/34 - " + std::to_string(i) +
                                 "\\P{\\H0.7x;%%c" + std::to_string(12 + i % 20) +
                                 " l = " + std::to_string(100 + 5 * i) + " mm}";
        auto t = std::make_unique<TMText_>(
            1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{(i % 6) * 66.0, (i / 6) * 6.4, 0.0}, NullPoint3D, text,
            "Standard", 2.5, 1.0, 0.0, 0.0, 1.0, 0.0, 1 + i % 9, 0, 1, 7, 0, 0, &list, EntityKind::MText, "");
        t->EnableLightning(false);
        list.AddEntity(std::move(t));
    }
    TGlyphFontManager& fonts = doc.GLFontManager();
    TRenderContextInfo rci;
    const auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(-20, 420, -20, 340, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        doc.DoBeforeRender(rci, true, true);
        list.Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
    };
    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(kW, kH, format);
    fbo.bind();
    glViewport(0, 0, kW, kH);
    frame();  // tessellates every glyph once
    glFinish();
    const int warm = fonts.Cache().TessellationCount();
    const int compiled = fonts.ListCompilations();
    for (auto _ : state) {
        frame();
        glFinish();
    }
    state.counters["glyphs_tessellated"] = warm;
    state.counters["tessellated_while_timed"] = fonts.Cache().TessellationCount() - warm;
    state.counters["lists_compiled_while_timed"] = fonts.ListCompilations() - compiled;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    fbo.release();
}
BENCHMARK(BM_FrameOf300MultiLineTexts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // As in the scene benchmark: keep freed memory, so that llvmpipe's per-draw block is not
    // handed back to the system and faulted in again on every draw.
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
    mallopt(M_MMAP_THRESHOLD, 64 * 1024 * 1024);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QGuiApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    scenetest::TOffscreenGL::ReleaseShared();
    return 0;
}
