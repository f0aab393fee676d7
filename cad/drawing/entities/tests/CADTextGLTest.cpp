// Texts and block references drawn under the scene harness, with a pinned font file.

#include <GL/gl.h>
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <cmath>

#include "CADDocument.h"
#include "CADInsert.h"
#include "CADMText.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"

namespace cad_text_gl_test {

namespace {

// Draws text and block references offscreen and checks where they land. Each scene holds a
// document, an entity list and a root callback that renders the list. A test adds entities, calls
// Frame and measures the non-white box of the picture against positions worked out by Px and Py,
// or reads the model-view matrix during drawing. Some tests replace the root callback before Frame
// to scale the view or to draw one entity alone. The font and GL checks come first in a test,
// because the measurements need both.
const char* const kPinnedFace = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

std::unique_ptr<TGlyphFontManager> PinnedFonts() {
    // The lookup ignores its three arguments, so any family or style resolves to the pinned file.
    // That is why a test can ask for "Arial" and still get the metrics of the drawn glyphs. If the
    // file cannot be loaded, the list of faces is empty.
    return std::make_unique<TGlyphFontManager>(
        std::make_shared<TGlyphOutlineCache>([](const QString&, bool, bool) {
            std::vector<QRawFont> fonts;
            QRawFont f(QString::fromLatin1(kPinnedFace), glyphfonts::kOutlinePixelSize);
            if (f.isValid()) fonts.push_back(f);
            return fonts;
        }));
}

// This is a macro because GTEST_FAIL returns from the function it stands in: inside a helper
// function it would end the helper and let the test run on.
#define REQUIRE_PINNED_FACE()                                                                  \
    do {                                                                                       \
        if (!QFile::exists(QString::fromLatin1(kPinnedFace)))                                  \
            GTEST_FAIL() << kPinnedFace                                                        \
                         << " is missing (scripts/install-deps.sh installs fonts-liberation)"; \
    } while (0)

// The 200 x 100 test view spans x -50..50 and y -25..25: 2 pixels per unit.
double Px(double x) { return (x + 50.0) * 2.0; }
// Pixel rows grow downwards while y grows upwards, hence the subtraction: y = 5 gives row 40.
double Py(double y) { return (25.0 - y) * 2.0; }

// The root callback captures this, so a scene must stay where it was built. doc is declared before
// list so that the list, which was built on it, is destroyed first.
struct TextScene {
    TCAD_Document doc;
    std::unique_ptr<TCAD_EntityList> list;
    scenetest::TOrthoScene s;
    TextScene() {
        doc.New(true);
        doc.SetGLFontManager(PinnedFonts());
        list = std::make_unique<TCAD_EntityList>(&doc, TEntityListType::eltStandard);
        // The list is read at draw time, so entities added after construction are drawn too.
        s.Root->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
            list->Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
        };
    }
    // The list takes ownership; the returned pointer is for use while the entity stays in the
    // list.
    TMText_* AddMText(const std::string& text, TPoint3D p1, int attachment, double height) {
        auto t = std::make_unique<TMText_>(1, 1.0, true, ZAxis3D, 0.0, 0.0, p1, NullPoint3D, text, "Standard",
                                           height, 1.0, 0.0, 0.0, 1.0, 0.0, attachment, 0, 1, 7, 0, 0,
                                           list.get(), EntityKind::MText, "");
        t->EnableLightning(false);
        return static_cast<TMText_*>(list->AddEntity(std::move(t)));
    }
    // Px and Py hold for this frame size only, so change them together.
    QImage Frame() { return scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100); }
};

TEST(TextGL, AttachmentFiveCentresTheInkOnTheInsertionPoint) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TextScene t;
    // "HIH" has no descender and the same side bearings left and right: its ink box is its
    // metrics box.
    t.AddMText("HIH", {10, 5, 0}, 5, 10.0);
    const QRect box = scenetest::NonBackgroundBounds(t.Frame(), qRgb(255, 255, 255));
    ASSERT_FALSE(box.isEmpty());
    // QRect's right and bottom are the last pixels inside the box, so one is added to reach the
    // outer edge. The expected centre is column 120, row 40.
    EXPECT_NEAR((box.left() + box.right() + 1) / 2.0, Px(10), 1.0);
    EXPECT_NEAR((box.top() + box.bottom() + 1) / 2.0, Py(5), 1.0);
    // A multi-line text's height is its em: the ink is the cap height times 10.
    TGlyphMetrics h;
    ASSERT_TRUE(t.doc.GLFontManager().GlyphMetrics("Arial", {}, U'H', h));
    // Top is a fraction of the em, multiplied by the height 10 and by 2 pixels per unit: a Top of
    // 0.7 would give 14 pixels.
    EXPECT_NEAR(box.height(), 2 * 10.0 * h.Top, 1.0);
}

TEST(TextGL, HeightTwoAndAHalfIsTwoAndAHalfUnitsTall) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TextScene t;
    auto* text = static_cast<TText_*>(t.list->AddEntity(std::make_unique<TText_>(
        1, 1.0, true, ZAxis3D, 0.0, 0.0, TPoint3D{0, 0, 0}, NullPoint3D, "H", "Standard", 2.5, 0.0, 0.0, 0, 0,
        0, 7, 0, 0, t.list.get(), EntityKind::Text, "")));
    text->EnableLightning(false);
    // Eight times larger: 16 pixels per unit, so 2.5 units are 40 pixels.
    t.s.Root->OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        // The push and pop keep the enlargement from reaching whatever is drawn after this
        // callback.
        glPushMatrix();
        glScaled(8, 8, 1);
        t.list->Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
        glPopMatrix();
    };
    const QRect box = scenetest::NonBackgroundBounds(t.Frame(), qRgb(255, 255, 255));
    EXPECT_NEAR(box.height(), 40.0, 1.0);
    // The scaling is about the origin, where the text is inserted, so the baseline stays at row
    // 50.
    EXPECT_NEAR(box.bottom() + 1, Py(0), 1.0) << "on the baseline";
    // The extents say the same.
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    // The maximum comes first in this call. Both corners enter inverted, mx at the minimum value
    // and mn at the maximum, as the start for widening a box.
    ASSERT_TRUE(text->max_min_extents(mx, mn));
    EXPECT_NEAR(mx.y - mn.y, 2.5, 1e-5);
}

// A character no face has is skipped: the paint goes on, and the rest of the text is drawn.
TEST(TextGL, MissingGlyphIsSkippedAndTheRestIsDrawn) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TextScene plain;
    plain.AddMText("HH", {-20, 0, 0}, 4, 10.0);
    const QRect expected = scenetest::NonBackgroundBounds(plain.Frame(), qRgb(255, 255, 255));
    TextScene t;
    // Attachment 4 fixes the left edge at x = -20 in both scenes, so the left edges can be
    // compared whatever the width of the text.
    t.AddMText(std::string("H") + "\xee\x80\x80" + "H", {-20, 0, 0}, 4, 10.0);
    QImage frame;
    EXPECT_NO_THROW(frame = t.Frame());
    const QRect box = scenetest::NonBackgroundBounds(frame, qRgb(255, 255, 255));
    EXPECT_EQ(box.left(), expected.left());
    // The bound is one-sided because the skipped character may still take up width. Losing the
    // second H would end the box short of it.
    EXPECT_GE(box.right(), expected.right()) << "the second H is drawn";
}

// Records where it is drawn: the model-view translation at each draw.
class TProbe_ : public TCAD_Entity {
  public:
    explicit TProbe_(TCAD_EntityList* L) : TCAD_Entity(1, 1.0, true, ZAxis3D, 7, 0, 0, 0.0, L, 200, "") {}
    std::vector<TPoint3D>* Log = nullptr;
    void BuildList(TRenderContextInfo&, TParentDrawStates) override {
        double m[16];
        // OpenGL stores matrices by column, so elements 12, 13 and 14 are the translation.
        glGetDoublev(GL_MODELVIEW_MATRIX, m);
        if (Log) Log->push_back({m[12], m[13], m[14]});
    }
    void ClosestVertex(const TWinPoint&, const TFangContextInfo&, TFangResult&) override {}
    bool IsInsideRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override {
        return false;
    }
    bool IsTouchRect3D(const TFangContextInfo&, const TWinPoint&, const TWinPoint&) override { return false; }

  protected:
    // The maximum corner goes first here as well.
    void CalcExtents() override { SetExtents({1, 1, 0}, {0, 0, 0}); }
};

TEST(InsertGL, TwoColumnsThreeRowsDrawSixCopiesAtTheirOffsets) {
    ANKORADE_REQUIRE_GL();
    TextScene t;
    std::vector<TPoint3D> drawn;
    TCAD_Block* b = t.doc.Blockliste().NewItem();
    b->SetBlockName("B");
    auto probe = std::make_unique<TProbe_>(&b->EntityList());
    // Log must be set before the move below, which leaves probe empty. The vector belongs to the
    // test and has to outlive the drawing.
    probe->Log = &drawn;
    b->EntityList().AddEntity(std::move(probe));
    auto r = std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0.0, NullPoint3D, TPoint3D{1, 1, 1}, 0.0, 10.0,
                                        5.0, 0, 2, 3, "B", 7, 0, 0, t.list.get(), EntityKind::Insert, "");
    TInsert_* ref = r.get();
    t.s.Root->OnRender = [&](TRenderContextInfo& rci, bool, bool) {
        glPushMatrix();
        // Without the identity the scene's own view transform would be mixed into the recorded
        // translations.
        glLoadIdentity();
        ref->RenderEntity(rci, {});
        glPopMatrix();
    };
    t.Frame();
    // The order matters: rows run inside columns, with a step of 5 in y and 10 in x.
    const std::vector<TPoint3D> expected{{0, 0, 0},  {0, 5, 0},  {0, 10, 0},
                                         {10, 0, 0}, {10, 5, 0}, {10, 10, 0}};
    // A fatal check, since the loop below indexes drawn by the expected size.
    ASSERT_EQ(drawn.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        EXPECT_NEAR(drawn[i].x, expected[i].x, 1e-9) << i;
        EXPECT_NEAR(drawn[i].y, expected[i].y, 1e-9) << i;
    }
}

TEST(InsertGL, MissingBlockDrawsNothingAndHasNoExtents) {
    ANKORADE_REQUIRE_GL();
    TextScene t;
    // No block called "nowhere" is added to the document, so the reference has nothing to resolve
    // to.
    t.list->AddEntity(std::make_unique<TInsert_>(1, 1.0, true, ZAxis3D, 0.0, NullPoint3D, TPoint3D{1, 1, 1},
                                                 0.0, 10.0, 5.0, 0, 2, 3, "nowhere", 7, 0, 0, t.list.get(),
                                                 EntityKind::Insert, ""));
    EXPECT_TRUE(scenetest::NonBackgroundBounds(t.Frame(), qRgb(255, 255, 255)).isEmpty());
    TPoint3D mx = MinPoint3DValue, mn = MaxPoint3DValue;
    EXPECT_FALSE(t.list->max_min_extents(mx, mn));
}

// Labels with every attachment about their crosses, for a person to look at.
TEST(TextGL, HarnessPictureOfLabels) {
    REQUIRE_PINNED_FACE();
    ANKORADE_REQUIRE_GL();
    TextScene t;
    for (int a = 1; a <= 9; ++a) {
        // The attachment number gives the cell: the remainder picks the column and the integer
        // quotient the row. For a = 6 that is x = 30, y = 0.
        const double x = -30.0 + 30.0 * ((a - 1) % 3), y = 15.0 - 15.0 * ((a - 1) / 3);
        t.AddMText("\\fArial|b0|i0|c0|p34;Ag " + std::to_string(a) + "\\P%%c12 %%d %%p0.5", {x, y, 0}, a,
                   2.5);
    }
    // Four times the usual pixels each way, in the same 2:1 shape, to make the labels legible.
    const QImage frame = scenetest::TOffscreenGL::Shared()->Render(t.s.Buffer, 800, 400);
    ASSERT_FALSE(scenetest::NonBackgroundBounds(frame, qRgb(255, 255, 255)).isEmpty());
    const QString path = QDir(scenetest::PictureDir()).filePath("cad-text-labels.png");
    EXPECT_TRUE(frame.save(path)) << path.toStdString();
}

}  // namespace

#undef REQUIRE_PINNED_FACE

}  // namespace cad_text_gl_test
