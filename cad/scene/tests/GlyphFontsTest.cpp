/*
 * Tests glyph outlines, font entries and OpenGL display lists from the cached triangles up to
 * whole drawn labels. A cache tessellates glyphs, a font manager hands out counted entries on top
 * of it, and text runs take an entry from the manager and draw through compiled lists. The drawing
 * tests render into a small offscreen picture and compare the box of inked pixels with numbers
 * worked out from the glyph metrics. In each of them a run goes through DoRender before BuildList
 * or a batch uses it, because that call gets its font entry.
 */
#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <algorithm>
#include <cmath>

#include "GLZorvText.h"
#include "GlyphFonts.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"

namespace glyph_fonts_test {

namespace {

// The face the tests pin, whatever the desktop's font configuration says.
const char* const kPinnedFace = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

// The resolver ignores the family and style it is asked for and offers the one pinned face, so the
// expected metrics do not hang on the desktop's fonts. When the file cannot be loaded the list
// stays empty.
std::shared_ptr<TGlyphOutlineCache> PinnedCache() {
    return std::make_shared<TGlyphOutlineCache>([](const QString&, bool, bool) {
        std::vector<QRawFont> fonts;
        QRawFont f(QString::fromLatin1(kPinnedFace), glyphfonts::kOutlinePixelSize);
        if (f.isValid()) fonts.push_back(f);
        return fonts;
    });
}

// GTEST_FAIL returns from the enclosing function, so this belongs directly in a test body; inside
// a helper it would only leave the helper. The do/while wrapper makes it one statement that takes
// a semicolon.
#define REQUIRE_PINNED_FACE()                                                                  \
    do {                                                                                       \
        if (!QFile::exists(QString::fromLatin1(kPinnedFace)))                                  \
            GTEST_FAIL() << kPinnedFace                                                        \
                         << " is missing (scripts/install-deps.sh installs fonts-liberation)"; \
    } while (0)

// Six floats make one triangle, and the sum is signed: (0,0) (1,0) (0,1) gives 0.5, the same
// corners clockwise give -0.5. A wrongly wound triangle therefore lowers the total instead of
// hiding in it.
double TriangleArea(const std::vector<float>& t) {
    double a = 0.0;
    for (size_t i = 0; i + 5 < t.size(); i += 6)
        a += 0.5 * ((t[i + 2] - t[i]) * (t[i + 5] - t[i + 1]) - (t[i + 4] - t[i]) * (t[i + 3] - t[i + 1]));
    return a;
}

// The filled area of the outline: the signed contour areas summed (holes run the other way).
double OutlineArea(const std::vector<std::vector<float>>& contours) {
    // Shoelace sum over each contour; the modulo joins the last point to the first. A unit square
    // with a hole of side 0.5 running the other way gives 1 - 0.25 = 0.75. The absolute value at
    // the end makes the result independent of which way the outer contours run.
    double a = 0.0;
    for (const auto& c : contours) {
        const size_t n = c.size() / 2;
        for (size_t k = 0; k < n; ++k) {
            const size_t i = 2 * k, j = 2 * ((k + 1) % n);
            a += 0.5 * (c[i] * c[j + 1] - c[j] * c[i + 1]);
        }
    }
    return std::abs(a);
}

TEST(GlyphOutlines, MetricsInEmUnitsOfThePinnedFace) {
    REQUIRE_PINNED_FACE();
    auto cache = PinnedCache();
    const TTessellatedGlyph& H = cache->Glyph("Arial", {}, U'H');
    ASSERT_TRUE(H.Found);
    EXPECT_GT(H.Metrics.Top, 0.6f) << "cap height of a sans face is about 0.7 em";
    EXPECT_LT(H.Metrics.Top, 0.8f);
    // Top less BoxHeight is the lower edge of the black box measured from the baseline: zero for a
    // letter standing on it, negative for a descender.
    EXPECT_NEAR(H.Metrics.Top - H.Metrics.BoxHeight, 0.0f, 0.005f) << "H stands on the baseline";
    const TTessellatedGlyph& g = cache->Glyph("Arial", {}, U'g');
    EXPECT_LT(g.Metrics.Top - g.Metrics.BoxHeight, -0.1f) << "g reaches below the baseline";
    const TTessellatedGlyph& space = cache->Glyph("Arial", {}, U' ');
    EXPECT_TRUE(space.Found);
    EXPECT_GT(space.Metrics.Advance, 0.2f);
    // A space counts as found although it has nothing to draw, so an empty triangle list does not
    // mean a missing glyph.
    EXPECT_TRUE(space.Triangles.empty());
    EXPECT_LT(cache->Glyph("Arial", {}, U'i').Metrics.Advance,
              cache->Glyph("Arial", {}, U'W').Metrics.Advance);
}

TEST(GlyphOutlines, TrianglesFillExactlyTheOutlineHolesIncluded) {
    REQUIRE_PINNED_FACE();
    auto cache = PinnedCache();
    for (char32_t c : {U'H', U'O', U'B', U'e', U'8', U'%'}) {
        const TTessellatedGlyph& g = cache->Glyph("Arial", {}, c);
        ASSERT_TRUE(g.Found);
        ASSERT_FALSE(g.Triangles.empty());
        // Both areas agree within a thousandth only if the counters stay open: filling the middle
        // of the O would add its area to the triangles but not to the outline.
        EXPECT_NEAR(TriangleArea(g.Triangles), OutlineArea(g.Contours), 1e-3 * OutlineArea(g.Contours))
            << "glyph " << static_cast<char>(c) << ": every triangle counter-clockwise, holes left open";
    }
}

TEST(GlyphOutlines, EachGlyphIsTessellatedOnce) {
    REQUIRE_PINNED_FACE();
    auto cache = PinnedCache();
    // Two managers share one cache. Clearing the first drops its entries but not the outlines, and
    // the two spellings of the name meet in one key, so six requests cost one tessellation.
    TGlyphFontManager a(cache), b(cache);
    TGlyphMetrics m;
    for (int i = 0; i < 3; ++i) {
        a.GlyphMetrics("Arial", {}, U'A', m);
        b.GlyphMetrics("arial", {}, U'A', m);
        a.Clear();
    }
    EXPECT_EQ(cache->TessellationCount(), 1);
    // The pinned resolver returns the same file for bold, yet the count rises: outlines are kept
    // by the requested style, not by the file that served it.
    a.GlyphMetrics("Arial", {TFontStyle::fsBold}, U'A', m);
    EXPECT_EQ(cache->TessellationCount(), 2) << "bold is another face";
    a.GlyphMetrics("Arial", {TFontStyle::fsBold, TFontStyle::fsUnderline}, U'A', m);
    EXPECT_EQ(cache->TessellationCount(), 2) << "underline draws the same outline";
}

TEST(GlyphOutlines, MissingGlyphIsSkippedNotThrown) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TGlyphFontManager fonts(PinnedCache());
    // Starts with non-zero values so that the zero advance below proves the failed lookup wrote to
    // the metrics.
    TGlyphMetrics m{1, 1, 1};
    EXPECT_FALSE(fonts.GlyphMetrics("Arial", {}, U'\U0010FFFD', m));
    EXPECT_EQ(m.Advance, 0.0f);
    TGLTextItem run(&fonts);
    run.SetText(QString::fromUcs4(U"H\U0010FFFDH"));
    scenetest::TOffscreenGL* gl = scenetest::TOffscreenGL::Shared();
    TRenderContextInfo rci;
    QImage picture;
    EXPECT_NO_THROW(picture = gl->RenderWith(200, 100, [&] {
        glMatrixMode(GL_PROJECTION);
        glLoadIdentity();
        // Four units across 200 pixels and two units up 100 pixels make 50 pixels per unit in both
        // directions.
        glOrtho(0, 4, 0, 2, -1, 1);
        glMatrixMode(GL_MODELVIEW);
        glLoadIdentity();
        glColor3f(0, 0, 0);
        run.DoRender(rci);
        // ASSERT returns from the lambda only; the checks on the picture after RenderWith still
        // run.
        ASSERT_NE(run.TextFontEntry(), nullptr);
        EXPECT_EQ(run.TextFontEntry()->GlyphList(U'\U0010FFFD'), 0u);
        run.BuildList(rci);
    }));
    const QRect box = scenetest::NonBackgroundBounds(picture, qRgb(255, 255, 255));
    // From the left stem of the first H to the right stem of the second is one advance plus the
    // width of the letter, taken as 0.65. An advance of 0.7 gives (0.7 + 0.65) * 50 = 67.5 pixels;
    // a missing glyph taking half a unit would add 25, far beyond the tolerance of 6.
    const float adv = fonts.Cache().Glyph("Arial", {}, U'H').Metrics.Advance;
    // two H, the missing glyph taking no room: about 2 advances of 50 px per unit
    EXPECT_NEAR(box.width(), (adv + 0.65) * 50, 6);
}

TEST(GlyphOutlines, InstalledFacesFallBackToDejaVuForWhatLiberationLacks) {
    // Works on the fonts installed on the machine, not on the pinned cache. The first face in the
    // list is the preferred one and the later ones fill its gaps.
    const std::vector<QRawFont> faces = glyphfonts::ResolveInstalledFaces("Arial", false, false);
    ASSERT_FALSE(faces.empty());
    EXPECT_EQ(faces.front().familyName(), "Liberation Sans");
    TGlyphFontManager fonts;
    TGlyphMetrics m;
    EXPECT_TRUE(fonts.GlyphMetrics("Arial", {}, U'\u2620', m)) << "a sign only DejaVu Sans has";
    EXPECT_TRUE(fonts.GlyphMetrics("Arial", {}, U'\u00D8', m)) << "the diameter sign";
}

// A client that counts what it hears; it outlives the manager in the test.
struct TListeningClient : TGlyphFontClient {
    int Dropped = 0;
    void FontEntryDropped(TGlyphFontEntry*) override { ++Dropped; }
};

TEST(GlyphFontEntries, CountedPerClientAndDroppedWithTheirLastUse) {
    // Declared before the manager, so they are destroyed after it and any callback it makes while
    // going away still finds them alive.
    TListeningClient a, b, stranger;
    TGlyphFontManager fonts(PinnedCache());
    TGlyphFontEntry* e1 = fonts.GetFontBase("Arial", {}, 0, &a);
    TGlyphFontEntry* e2 = fonts.GetFontBase("ARIAL", {}, 0, &b);
    EXPECT_EQ(e1, e2) << "names compare without case";
    EXPECT_NE(fonts.GetFontBase("Arial", {TFontStyle::fsItalic}, 0, &a), e1);
    EXPECT_NE(fonts.GetFontBase("Arial", {}, 0.5f, &a), e1) << "extrusion is part of the font";
    EXPECT_EQ(fonts.EntryCount(), 3);
    // Client a holds three entries and b shares the first of them, hence three entries and two
    // users of e1.
    EXPECT_EQ(e1->RefCount(), 2);
    fonts.Release(e1, &stranger);
    EXPECT_EQ(e1->RefCount(), 2) << "a release by a non-user gives nothing back";
    fonts.Release(e1, &a);
    EXPECT_EQ(e1->RefCount(), 1);
    // The last user gives e1 back and the entry leaves the manager, so the pointer must not be
    // read from here on.
    fonts.Release(e1, &b);
    EXPECT_EQ(fonts.EntryCount(), 2);
    fonts.Clear();
    // Client a still held the italic and the extruded entry. Client b had released its only one
    // before Clear, so it hears nothing.
    EXPECT_EQ(a.Dropped, 2) << "told once for each entry it still held";
    EXPECT_EQ(b.Dropped, 0);
    EXPECT_EQ(stranger.Dropped, 0);
}

TEST(GlyphFontEntries, ClearTellsTheRunsWhichPrepareAgain) {
    TGlyphFontManager fonts(PinnedCache());
    TGLTextItem run(&fonts), empty(&fonts);
    run.SetText("Ab");
    run.Prepare();
    empty.Prepare();
    ASSERT_NE(run.TextFontEntry(), nullptr);
    EXPECT_EQ(empty.TextFontEntry(), nullptr) << "a run without text takes no font";
    fonts.Clear();
    // Clear resets the pointer inside the run, so callers have to ask the run for its entry again
    // rather than keep one across a Clear.
    EXPECT_EQ(run.TextFontEntry(), nullptr);
    EXPECT_EQ(fonts.EntryCount(), 0);
    run.Prepare();
    EXPECT_NE(run.TextFontEntry(), nullptr);
    EXPECT_EQ(fonts.EntryCount(), 1);
    TGLTextItem copy(&fonts);
    copy.Assign(run);
    EXPECT_EQ(copy.TextFontEntry(), nullptr) << "a copy prepares its own";
    // The count falls to zero with this one release, which shows that Assign did not register the
    // copy as a user.
    run.Release();
    EXPECT_EQ(fonts.EntryCount(), 0);
}

// Draws a body unlit in black on every frame.
class TDrawn : public TGLZorvSceneObject {
  public:
    // Must be set before the first render: BuildList calls it unchecked, and an empty
    // std::function throws.
    std::function<void(TRenderContextInfo&)> Body;
    void BuildList(TRenderContextInfo& rci, TParentDrawStates) override {
        // With lighting on, OpenGL would shade from the material and the black set here would not
        // reach the pixels the tests compare.
        rci.GLStates.Disable(TGLState::Lighting);
        glColor3f(0.0f, 0.0f, 0.0f);
        Body(rci);
    }
};

// In the 200 x 100 test view (x -50..50, y -25..25, 2 px per unit) an H of height 40 with its
// pen at (-20, -15) covers its black box scaled by 40 about that point.
TEST(GlyphLists, HDrawsItsBlackBoxAtTheRunHeight) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TGlyphFontManager fonts(PinnedCache());
    TGLTextItem run(&fonts);
    run.SetText("H");
    scenetest::TOrthoScene s;
    TDrawn d;
    d.Body = [&](TRenderContextInfo& rci) {
        run.DoRender(rci);
        glPushMatrix();
        // The scale is given last and so acts on the glyph first; the pen offset stays in view
        // units and is not multiplied by 40.
        glTranslated(-20, -15, 0);
        glScaled(40, 40, 1);
        run.BuildList(rci);
        glPopMatrix();
    };
    s.Drawn.push_back(&d);
    const QImage frame = scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100);
    const TTessellatedGlyph& H = fonts.Cache().Glyph("Arial", {}, U'H');
    // Takes the true extent of the ink from the triangle corners, starting from an inverted box
    // that the first point replaces.
    float x0 = 1e9f, x1 = -1e9f, y0 = 1e9f, y1 = -1e9f;
    for (size_t i = 0; i + 1 < H.Triangles.size(); i += 2) {
        x0 = std::min(x0, H.Triangles[i]);
        x1 = std::max(x1, H.Triangles[i]);
        y0 = std::min(y0, H.Triangles[i + 1]);
        y1 = std::max(y1, H.Triangles[i + 1]);
    }
    // View units to pixels: x = -20 gives (-20 + 50) * 2 = 60. Rows count downwards, so y is
    // flipped: the baseline at -15 gives (25 + 15) * 2 = 80.
    const auto px = [](double x) { return (x + 50.0) * 2.0; };
    const auto py = [](double y) { return (25.0 - y) * 2.0; };
    const QRect box = scenetest::NonBackgroundBounds(frame, qRgb(255, 255, 255));
    EXPECT_NEAR(box.left(), px(-20 + 40 * x0), 1.0);
    // QRect::right() and bottom() name the last pixel inside the box, so one is added to get the
    // edge.
    EXPECT_NEAR(box.right() + 1, px(-20 + 40 * x1), 1.0);
    EXPECT_NEAR(box.top(), py(-15 + 40 * y1), 1.0);
    EXPECT_NEAR(box.bottom() + 1, py(-15 + 40 * y0), 1.0);
    EXPECT_NEAR(box.bottom() + 1, py(-15), 1.0) << "on the baseline";
    // The crossbar is ink in the middle of the box; above it between the stems is paper.
    const int cx = static_cast<int>(px(-20 + 40 * (x0 + x1) / 2));
    EXPECT_EQ(frame.pixel(cx, static_cast<int>(py(-15 + 40 * (y0 + y1) / 2))), qRgb(0, 0, 0));
    // Three pixels below the top edge is clear of edge rounding and still well above the crossbar.
    EXPECT_EQ(frame.pixel(cx, static_cast<int>(py(-15 + 40 * y1)) + 3), qRgb(255, 255, 255));
    // The second frame replays the compiled lists.
    const int before = fonts.Cache().TessellationCount();
    const QImage again = scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100);
    EXPECT_EQ(scenetest::NonBackgroundBounds(again, qRgb(255, 255, 255)), box);
    EXPECT_EQ(fonts.Cache().TessellationCount(), before);
}

TEST(GlyphLists, ExtrudedGlyphDrawsTheSameFront) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TGlyphFontManager fonts(PinnedCache());
    QRect boxes[2];
    for (int k = 0; k < 2; ++k) {
        TGLTextItem run(&fonts);
        run.SetText("8");
        run.SetExtrusion(k == 0 ? 0.0f : 0.3f);
        scenetest::TOrthoScene s;
        TDrawn d;
        d.Body = [&](TRenderContextInfo& rci) {
            run.DoRender(rci);
            glPushMatrix();
            glTranslated(-10, -10, 0);
            // Depth is scaled as well, so the extrusion of 0.3 becomes 9 units deep. Seen straight
            // on without perspective, the side walls fall onto the outline and cannot widen the
            // box.
            glScaled(30, 30, 30);
            run.BuildList(rci);
            glPopMatrix();
        };
        s.Drawn.push_back(&d);
        boxes[k] = scenetest::NonBackgroundBounds(
            scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100), qRgb(255, 255, 255));
    }
    // Two empty boxes would compare equal too, so the picture must show something first.
    EXPECT_FALSE(boxes[0].isEmpty());
    EXPECT_EQ(boxes[0], boxes[1]) << "seen from the front the walls add nothing";
}

// The run's single list draws what its glyph lists called one after the other draw.
TEST(GlyphLists, RunListDrawsAsItsGlyphListsAndOutlivesTheEntries) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TGlyphFontManager fonts(PinnedCache());
    TGLTextItem run(&fonts);
    // The text mixes a descender, a glyph with holes and a space, which draws nothing but must
    // still move the pen.
    run.SetText("Hg8 x");
    QRect boxes[2];
    for (int k = 0; k < 2; ++k) {
        scenetest::TOrthoScene s;
        TDrawn d;
        d.Body = [&](TRenderContextInfo& rci) {
            run.DoRender(rci);
            glPushMatrix();
            glTranslated(-45, -10, 0);
            glScaled(25, 25, 1);
            if (k == 0) {
                run.BuildList(rci);
            } else {
                // Nothing is translated between the calls, so each glyph list has to move the
                // matrix on by its own advance; otherwise all the glyphs would pile up at the pen.
                for (char32_t c : run.Text().toUcs4()) glCallList(run.TextFontEntry()->GlyphList(c));
            }
            glPopMatrix();
        };
        s.Drawn.push_back(&d);
        boxes[k] = scenetest::NonBackgroundBounds(
            scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100), qRgb(255, 255, 255));
    }
    ASSERT_FALSE(boxes[0].isEmpty());
    EXPECT_NEAR(boxes[0].left(), boxes[1].left(), 1);
    EXPECT_NEAR(boxes[0].right(), boxes[1].right(), 1);
    EXPECT_NEAR(boxes[0].top(), boxes[1].top(), 1);
    EXPECT_NEAR(boxes[0].bottom(), boxes[1].bottom(), 1);

    // The document drops the entries before every frame; the compiled lists stay.
    const int compiled = fonts.ListCompilations();
    fonts.Clear();
    ASSERT_EQ(run.TextFontEntry(), nullptr);
    scenetest::TOffscreenGL::Shared()->RenderWith(20, 20, [&] {
        TRenderContextInfo rci;
        // Clear took the entry away, so the run must fetch one again before it can draw. The
        // unchanged count then shows that compiled lists are kept apart from the entries and found
        // again by the new one.
        run.DoRender(rci);
        run.BuildList(rci);
    });
    EXPECT_EQ(fonts.ListCompilations(), compiled);
}

TEST(GlyphLists, ABatchOfRunsDrawsAsTheRunsPlacedOneByOne) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TGlyphFontManager fonts(PinnedCache());
    TGLTextItem a(&fonts), b(&fonts);
    a.SetText("Hg8 ");
    b.SetText("xy");
    TGlyphRunBatch batch;
    QImage pictures[2];
    for (int k = 0; k < 2; ++k) {
        scenetest::TOrthoScene s;
        TDrawn d;
        d.Body = [&](TRenderContextInfo& rci) {
            a.DoRender(rci);
            b.DoRender(rci);
            glPushMatrix();
            glTranslated(-45, -10, 0);
            if (k == 0) {
                // Each item carries the entry, the text, the pen position and the height; the
                // other branch builds the same placement by hand with matrices.
                ASSERT_TRUE(batch.Draw({{a.TextFontEntry(), a.Text(), 0.0, 0.0, 20.0},
                                        {b.TextFontEntry(), b.Text(), 40.0, 15.0, 10.0}}));
            } else {
                // The inner push keeps the first run's scale away from the second run's offset: 40
                // units would otherwise become 40 * 20 = 800.
                glPushMatrix();
                glScaled(20, 20, 1);
                a.BuildList(rci);
                glPopMatrix();
                glTranslated(40, 15, 0);
                glScaled(10, 10, 1);
                b.BuildList(rci);
            }
            glPopMatrix();
        };
        s.Drawn.push_back(&d);
        pictures[k] = scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100);
    }
    ASSERT_FALSE(pictures[0].isNull());
    const QRect box = scenetest::NonBackgroundBounds(pictures[0], qRgb(255, 255, 255));
    ASSERT_FALSE(box.isEmpty());
    // Same triangles, same places: the pictures differ at most in the odd edge pixel.
    int differing = 0, inked = 0;
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 200; ++x) {
            const bool p0 = pictures[0].pixel(x, y) != qRgb(255, 255, 255);
            const bool p1 = pictures[1].pixel(x, y) != qRgb(255, 255, 255);
            inked += p0;
            differing += p0 != p1;
        }
    // Also keeps the next limit meaningful: from 201 inked pixels on, inked / 50 allows at least 4
    // that differ, or about two percent.
    EXPECT_GT(inked, 200);
    EXPECT_LE(differing, inked / 50);
    EXPECT_EQ(batch.Compilations(), 1) << "the same runs are gathered once";

    // A run moved is gathered again; an extruded font is left to the caller.
    scenetest::TOffscreenGL::Shared()->RenderWith(20, 20, [&] {
        TRenderContextInfo rci;
        a.DoRender(rci);
        // Only x changed, from 0 to 1, and the second run is gone; the batch compares what it is
        // given and compiles anew.
        EXPECT_TRUE(batch.Draw({{a.TextFontEntry(), a.Text(), 1.0, 0.0, 20.0}}));
        EXPECT_EQ(batch.Compilations(), 2);
        TGLTextItem deep(&fonts);
        deep.SetText("H");
        // Extrusion is part of the font entry, so it is set before DoRender fetches one. Draw then
        // returns false, and the caller has to draw such a run itself.
        deep.SetExtrusion(0.5f);
        deep.DoRender(rci);
        EXPECT_FALSE(batch.Draw({{deep.TextFontEntry(), deep.Text(), 0.0, 0.0, 1.0}}));
    });
}

// A picture of formatted labels for a person to look at (build/cad-glyph-labels.png).
TEST(GlyphLists, HarnessPictureOfLabels) {
    ANKORADE_REQUIRE_GL();
    TGlyphFontManager fonts;
    // Between them the labels use font switches, bold, italic, a height factor, underlining, a
    // paragraph break and escaped braces. The doubled backslashes are for C++; the parser sees
    // single ones.
    const char* labels[] = {
        "Anchor channel %%c28 \\fArial|b1;HTA 52/34",
        "{\\H1.5x;Large} and small, \\Lunderlined\\l, 45%%d %%p2",
        "\\fArial|i1;Italic\\P\\fArial|i0;second line: \\{braces\\} 50% \u2620",
    };
    std::vector<std::unique_ptr<TGLTextACTextParser>> parsed;
    for (const char* l : labels) {
        parsed.push_back(std::make_unique<TGLTextACTextParser>(&fonts));
        parsed.back()->Parse(QString::fromUtf8(l), 3.0);
    }
    scenetest::TOrthoScene s;
    TDrawn d;
    d.Body = [&](TRenderContextInfo& rci) {
        double y = 18;
        for (const auto& p : parsed) {
            const TGLTextLines& lines = p->TextLines();
            for (int l = 0; l < lines.Count(); ++l) {
                double x = -47;
                TGLTextItemList* line = lines.Item(l);
                for (int r = 0; r < line->Count(); ++r) {
                    TGLTextItem* run = line->Item(r);
                    run->DoRender(rci);
                    // Format codes can change the height inside a line, so each run is scaled by
                    // its own.
                    const double h = run->TextDescription().TextHeight();
                    glPushMatrix();
                    glTranslated(x, y, 0);
                    glScaled(h, h, 1);
                    run->BuildList(rci);
                    glPopMatrix();
                    // The drawn list leaves no pen position behind after the pop, so x is moved on
                    // by summing the advances. They are in em units and are multiplied by the
                    // height of the run; a glyph not found adds nothing.
                    for (char32_t c : run->Text().toUcs4()) {
                        TGlyphMetrics m;
                        fonts.GlyphMetrics(run->TextDescription().Fontname(),
                                           run->TextDescription().TextStyle(), c, m);
                        x += m.Advance * h;
                    }
                }
                // A fixed step of 3.0 * 0.72 * 5 / 3 + 1.5 = 5.1 units, whatever the heights in
                // the line: 18, 12.9, 7.8 and so on.
                y -= 3.0 * 0.72 * 5.0 / 3.0 + 1.5;
            }
        }
    };
    s.Drawn.push_back(&d);
    const QImage picture = scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 1000, 500);
    const QRect ink = scenetest::NonBackgroundBounds(picture, qRgb(255, 255, 255));
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GT(ink.width(), 500) << "the labels run across the picture";
    const QString path = QDir(scenetest::PictureDir()).filePath(QStringLiteral("cad-glyph-labels.png"));
    EXPECT_TRUE(picture.save(path)) << path.toStdString();
}

}  // namespace

#undef REQUIRE_PINNED_FACE

}  // namespace glyph_fonts_test
