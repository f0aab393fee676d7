// Speed of one frame of a drawing held in display lists: 2,000 cached scene objects (lit boxes,
// as the design graphics builds channels, anchors and bolts from) drawn by the root object of
// the scene into a 1280 x 1024 framebuffer, perspective camera, one light. Needs an X server:
//   xvfb-run -a build/bin/cad_scene_bench

#include <GL/gl.h>
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QGuiApplication>
#include <QOpenGLContext>
#include <QOpenGLFramebufferObject>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "ACADColors.h"
#include "GLZorvObjects.h"
#include "GLZorvText.h"
#include "GlyphFonts.h"
#include "OffscreenGL.h"
#include "SceneBuffer.h"

namespace {

class TBox : public TGLZorvSceneObject {
  public:
    TBox(TZorvCADColors& Palette, int Color, TPoint3D Min, TPoint3D Max)
        : FPalette(Palette), FColor(Color), FMin(Min), FMax(Max) {
        SetObjectStyle({});
    }
    void BuildList(TRenderContextInfo& rci, TParentDrawStates) override {
        TZorvCADColor* c = FPalette.BeginUse(FColor);
        c->ApplyLit(rci);
        FPalette.EndUse(c);
        const double x0 = FMin.x, y0 = FMin.y, z0 = FMin.z, x1 = FMax.x, y1 = FMax.y, z1 = FMax.z;
        glBegin(GL_QUADS);
        glNormal3d(0, 0, 1);
        glVertex3d(x0, y0, z1), glVertex3d(x1, y0, z1), glVertex3d(x1, y1, z1), glVertex3d(x0, y1, z1);
        glNormal3d(0, 0, -1);
        glVertex3d(x0, y0, z0), glVertex3d(x0, y1, z0), glVertex3d(x1, y1, z0), glVertex3d(x1, y0, z0);
        glNormal3d(1, 0, 0);
        glVertex3d(x1, y0, z0), glVertex3d(x1, y1, z0), glVertex3d(x1, y1, z1), glVertex3d(x1, y0, z1);
        glNormal3d(-1, 0, 0);
        glVertex3d(x0, y0, z0), glVertex3d(x0, y0, z1), glVertex3d(x0, y1, z1), glVertex3d(x0, y1, z0);
        glNormal3d(0, 1, 0);
        glVertex3d(x0, y1, z0), glVertex3d(x0, y1, z1), glVertex3d(x1, y1, z1), glVertex3d(x1, y1, z0);
        glNormal3d(0, -1, 0);
        glVertex3d(x0, y0, z0), glVertex3d(x1, y0, z0), glVertex3d(x1, y0, z1), glVertex3d(x0, y0, z1);
        glEnd();
    }

  private:
    TZorvCADColors& FPalette;
    int FColor;
    TPoint3D FMin, FMax;
};

void BM_FrameOf2000CachedObjects(benchmark::State& state) {
    scenetest::TOffscreenGL* gl = scenetest::TOffscreenGL::Shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + scenetest::TOffscreenGL::Error().toStdString()).c_str());
        return;
    }
    gl->MakeCurrent();
    constexpr int kW = 1280, kH = 1024, kObjects = 2000;
    TZorvCADColors palette;
    TGLScene scene;
    TGLSceneBuffer buffer;
    auto* root = scene.Objects().AddNewChild<TGLZorvBaseRootClass>();
    auto* camera = scene.Objects().AddNewChild<TGLCamera>();
    camera->FocalLength = 50.0;
    camera->DepthOfView = 5000.0;
    camera->SetPosition({500.0, 200.0, 1500.0});
    camera->SetDirection({0.0, -0.1, -1.0});
    auto* light = root->AddNewChild<TGLLightSource>();
    light->LightStyle = TLightStyle::lsParallel;
    light->SpotDirection = {-1.0, -1.0, -1.0};
    buffer.Scene = &scene;
    buffer.Camera = camera;
    buffer.Resize(kW, kH);

    std::vector<std::unique_ptr<TBox>> boxes;
    for (int i = 0; i < kObjects; ++i) {
        const double x = (i % 50) * 20.0, y = ((i / 50) % 8) * 20.0, z = -(i / 400) * 40.0;
        boxes.push_back(std::make_unique<TBox>(palette, 1 + i % 250, TPoint3D{x, y, z},
                                               TPoint3D{x + 12.0, y + 12.0, z + 25.0}));
    }
    root->OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        for (auto& b : boxes) b->Render(rci, {});
    };

    QOpenGLFramebufferObjectFormat format;
    format.setAttachment(QOpenGLFramebufferObject::CombinedDepthStencil);
    QOpenGLFramebufferObject fbo(kW, kH, format);
    fbo.bind();
    buffer.Render();  // compiles the lists once
    glFinish();
    for (auto _ : state) {
        buffer.Render();
        glFinish();
    }
    int compiled = 0;
    for (auto& b : boxes) compiled += b->ListName() != 0;
    state.counters["cached_objects"] = compiled;
    state.SetLabel(reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    fbo.release();
}
BENCHMARK(BM_FrameOf2000CachedObjects)->Unit(benchmark::kMillisecond);

// One frame of 300 formatted two-line labels as the multi-line texts draw them: the font
// manager drops its entries before the frame (as the document does), every label releases
// and prepares its runs and calls the glyph lists of its characters. Warm: every glyph has
// been tessellated before the timing starts, and none may be tessellated again.
void BM_FrameOf300FormattedLabels(benchmark::State& state) {
    scenetest::TOffscreenGL* gl = scenetest::TOffscreenGL::Shared();
    if (!gl) {
        state.SkipWithError(("no OpenGL context: " + scenetest::TOffscreenGL::Error().toStdString()).c_str());
        return;
    }
    gl->MakeCurrent();
    constexpr int kW = 1280, kH = 1024, kLabels = 300;
    TGlyphFontManager fonts;
    std::vector<std::unique_ptr<TGLTextACTextParser>> labels;
    for (int i = 0; i < kLabels; ++i) {
        labels.push_back(std::make_unique<TGLTextACTextParser>(&fonts));
        const QString text =
            QStringLiteral("\\fArial|b0|i0|c0|p34;HTA 52/34 - %1\\P{\\H0.7x;%%c%2 l = %3 mm}")
                .arg(i)
                .arg(12 + i % 20)
                .arg(100 + 5 * i);
        labels.back()->Parse(text, 2.5);
    }
    TRenderContextInfo rci;
    const auto frame = [&] {
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        glOrtho(0, 400, 0, 320, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(0, 0, 0);
        fonts.Clear();
        for (int i = 0; i < kLabels; ++i) {
            const TGLTextLines& lines = labels[static_cast<size_t>(i)]->TextLines();
            for (int l = 0; l < lines.Count(); ++l) {
                TGLTextItemList* line = lines.Item(l);
                line->ReleaseAll();
                line->PrepareAll();
                glPushMatrix();
                glTranslated((i % 6) * 66.0, (i / 6) * 6.4 + (1 - l) * 3.0, 0.0);
                for (int r = 0; r < line->Count(); ++r) {
                    TGLTextItem* run = line->Item(r);
                    const double h = run->TextDescription().TextHeight();
                    glPushMatrix();
                    glScaled(h, h, 1.0);
                    run->BuildList(rci);
                    glPopMatrix();
                }
                glPopMatrix();
            }
        }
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
    double triangles = 0;
    for (const auto& label : labels)
        for (int l = 0; l < label->TextLines().Count(); ++l)
            for (int r = 0; r < label->TextLines().Item(l)->Count(); ++r) {
                const TGLTextItem* run = label->TextLines().Item(l)->Item(r);
                for (const char32_t c : run->Text().toUcs4())
                    triangles +=
                        fonts.Cache().Glyph("Arial", run->TextDescription().TextStyle(), c).Triangles.size() /
                        6;
            }
    state.counters["triangles_per_frame"] = triangles;
    state.counters["glyphs_tessellated"] = warm;
    state.counters["lists_compiled_while_timed"] = fonts.ListCompilations() - compiled;
    state.counters["tessellated_while_timed"] = fonts.Cache().TessellationCount() - warm;
    fbo.release();
}
BENCHMARK(BM_FrameOf300FormattedLabels)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    // llvmpipe takes and frees a large block for every draw call. When that block is the top of
    // the heap, glibc gives it back to the system on every free and faults it in again on the
    // next draw, which makes a frame of many small draws ten times slower depending on how the
    // heap happened to be laid out. Keep freed memory so that the figures measure the drawing.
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
