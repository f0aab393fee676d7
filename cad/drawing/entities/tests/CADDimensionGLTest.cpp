// Dimensions drawn under the scene harness: the ink lies along the dimension line, at the text and
// between the extension lines' ends, whichever way the class turns the line.

#include <gtest/gtest.h>

#include <QFile>
#include <cmath>

#include "CADDimensionLinear.h"
#include "CADDocument.h"
#include "CADGlobals.h"
#include "OffscreenGL.h"
#include "SceneTestScenes.h"

namespace cad_dimension_gl_test {

namespace {

const char* const kPinnedFace = "/usr/share/fonts/truetype/liberation/LiberationSans-Regular.ttf";

std::unique_ptr<TGlyphFontManager> PinnedFonts() {
    return std::make_unique<TGlyphFontManager>(
        std::make_shared<TGlyphOutlineCache>([](const QString&, bool, bool) {
            std::vector<QRawFont> fonts;
            QRawFont f(QString::fromLatin1(kPinnedFace), glyphfonts::kOutlinePixelSize);
            if (f.isValid()) fonts.push_back(f);
            return fonts;
        }));
}

// The 200 x 100 test view spans x -50..50 and y -25..25: 2 pixels per unit.
QPoint Px(const TPoint3D& P) {
    return {static_cast<int>(std::lround((P.x + 50.0) * 2.0)), static_cast<int>(std::lround((25.0 - P.y) * 2.0))};
}

TPoint3D At(const TPoint3D& A, const TPoint3D& B, double t) {
    return {A.x + (B.x - A.x) * t, A.y + (B.y - A.y) * t, 0.0};
}
TPoint3D Plus(const TPoint3D& P, const TPoint3D& V, double s) { return {P.x + V.x * s, P.y + V.y * s, 0.0}; }

bool Ink(const QImage& img, int x, int y) {
    if (!img.rect().contains(x, y)) return false;
    const QColor c = img.pixelColor(x, y);
    return c.red() < 200 || c.green() < 200 || c.blue() < 200;
}

// Ink within R pixels of the point.
bool InkNear(const QImage& img, const QPoint& p, int R) {
    for (int dy = -R; dy <= R; ++dy)
        for (int dx = -R; dx <= R; ++dx)
            if (Ink(img, p.x() + dx, p.y() + dy)) return true;
    return false;
}

int InkIn(const QImage& img, const QRect& r) {
    int n = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) n += Ink(img, x, y) ? 1 : 0;
    return n;
}

// Measured points P2 (-20, -10) and P3 (12, 14): 40 apart, 32 apart in x.
struct DimensionDrawCase {
    const char* name;
    bool linear;
    TPoint3D line;  // the dimension line's point (E1)
    TPoint3D e2;    // the other end, by hand
    TPoint3D x;     // the extension direction, by hand
    double side;    // the text's side of the line along x: gap + half the text height, signed
};

class DimensionGL : public ::testing::TestWithParam<DimensionDrawCase> {
  protected:
    TCAD_Document doc;
    std::unique_ptr<TCAD_EntityList> list;
    scenetest::TOrthoScene s;
    void SetUp() override {
        doc.New(true);
        doc.SetGLFontManager(PinnedFonts());
        // Twice the default sizes: text 5 high (10 pixels), arrows 5 long, gap 1.25.
        doc.Globals().Dimstyle().SetDIMSCALE(2.0);
        list = std::make_unique<TCAD_EntityList>(&doc, TEntityListType::eltStandard);
        s.Root->OnRender = [this](TRenderContextInfo& rci, bool, bool) {
            list->Render_Primitives(rci, TSelectDrawStyle::sdLayer, {}, TRenderMode::rmAll);
        };
    }
    TDimensionAligned_* Add(bool Linear, const TPoint3D& L) {
        std::unique_ptr<TDimensionAligned_> d;
        if (Linear)
            d = std::make_unique<TDimensionLinear_>(1, 1.0, true, ZAxis3D, 5, 0, 0, list.get());
        else
            d = std::make_unique<TDimensionAligned_>(1, 1.0, true, ZAxis3D, 5, 0, 0, list.get());
        d->SetP2({-20, -10, 0});
        d->SetP3({12, 14, 0});
        d->SetLineDefPoint(L);
        d->EnableLightning(false);
        return static_cast<TDimensionAligned_*>(list->AddEntity(std::move(d)));
    }
};

TEST_P(DimensionGL, InkAlongTheLineAtTheTextAndWithinTheExtensionLines) {
    ANKORADE_REQUIRE_GL();
    if (!QFile::exists(QString::fromLatin1(kPinnedFace)))
        GTEST_FAIL() << kPinnedFace << " is missing (scripts/install-deps.sh installs fonts-liberation)";
    const DimensionDrawCase& c = GetParam();
    TDimensionAligned_* d = Add(c.linear, c.line);
    const QImage img = scenetest::TOffscreenGL::Shared()->Render(s.Buffer, 200, 100);
    ASSERT_FALSE(img.isNull());
    ASSERT_FALSE(d->Dirty()) << "drawing built the block";

    // Along the dimension line, away from the arrows.
    for (double t : {0.25, 0.5, 0.75}) EXPECT_TRUE(InkNear(img, Px(At(c.e2, c.line, t)), 1)) << "line at " << t;
    // Along both extension lines, half way between the measured point and the line.
    EXPECT_TRUE(InkNear(img, Px(At({12, 14, 0}, c.line, 0.5)), 1)) << "extension line of P3";
    EXPECT_TRUE(InkNear(img, Px(At({-20, -10, 0}, c.e2, 0.5)), 1)) << "extension line of P2";
    // On the side of the line away from the text, off the extension lines: blank.
    EXPECT_FALSE(InkNear(img, Px(Plus(At(c.e2, c.line, 0.2), c.x, c.side > 0 ? -4.0 : 4.0)), 2))
        << "the side without the text is blank";

    // The text: ink in a box about its middle, which lies clear of the line.
    const TPoint3D mid = d->TextMidPoint();
    EXPECT_NEAR((mid.x - c.line.x) * c.x.x + (mid.y - c.line.y) * c.x.y, c.side, 1e-9);
    const QPoint m = Px(mid);
    EXPECT_GT(InkIn(img, QRect(m.x() - 5, m.y() - 3, 11, 7)), 10) << "the measured value is drawn";

    // The whole drawing: from the extension lines' starts to their ends and the text.
    const QRect box = scenetest::NonBackgroundBounds(img, qRgb(255, 255, 255));
    ASSERT_FALSE(box.isEmpty());
    QRect expect;
    for (const TPoint3D& P : {Plus({-20, -10, 0}, c.x, 1.25), Plus({12, 14, 0}, c.x, 1.25),
                              Plus(c.line, c.x, 2.5), Plus(c.e2, c.x, 2.5)})
        expect |= QRect(Px(P), QSize(1, 1));
    const QRect text(m.x() - 12, m.y() - 6, 25, 13);
    EXPECT_TRUE(box.adjusted(-2, -2, 2, 2).contains(expect))
        << "ink box " << box.left() << "," << box.top() << " " << box.width() << "x" << box.height();
    EXPECT_TRUE(expect.united(text).adjusted(-3, -3, 3, 3).contains(box))
        << "ink box " << box.left() << "," << box.top() << " " << box.width() << "x" << box.height();
}

INSTANTIATE_TEST_SUITE_P(
    Dimensions, DimensionGL,
    ::testing::Values(
        // Parallel to P2-P3 (direction (0.8, 0.6)), 5 off P3: E1 (9, 18), E2 = E1 - P3 + P2; the
        // text beyond the line.
        DimensionDrawCase{"aligned", false, {9, 18, 0}, {-23, -6, 0}, {-0.6, 0.8, 0}, 3.75},
        // The line's point above both: a horizontal line at y 17, E2 above P2; the across offset
        // is turned (D x X = +z), so the text stands between the line and the points.
        DimensionDrawCase{"linear", true, {12, 17, 0}, {-20, 17, 0}, {0, 1, 0}, -3.75}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace

}  // namespace cad_dimension_gl_test
