// A document filled through the entity factory, shown in a view: click pick in tree order, Ctrl
// and window pick, the selection drawn red and bold, the object snap with its marker, and the
// window selection of entities.

#include <gtest/gtest.h>

#include <cmath>

#include <QElapsedTimer>
#include <QGuiApplication>
#include <QSignalSpy>
#include <QPainter>
#include <QTest>

#include "CADDocument.h"
#include "CADFang.h"
#include "CADLine.h"
#include "Circle.h"
#include "MatrixMath.h"
#include "CADPictures.h"
#include "CADPoint.h"
#include "CADView.h"
#include "OffscreenGL.h"
#include "SceneViewer.h"
#include "UniCADObject.h"
#include "WindowedGL.h"

namespace cad_pick_gl_test {

namespace {

// Construction A: a horizontal line y = 0 from x -100 to 100. Construction B: a vertical line
// x = 0 from y -50 to 50. They cross at the origin. The view is 400 x 200 viewer pixels.
struct DocView : ::testing::Test {
    TCAD_Document doc;
    TCAD_View view{nullptr, false};
    TCAD_Fang fang{doc, view};
    TUniversalCADObject* group = nullptr;
    TUniversalCADObject* A = nullptr;
    TUniversalCADObject* B = nullptr;
    TLine_* lineA = nullptr;
    int frames = 0;

    void SetUp() override {
        doc.New(true);
        group = doc.Floors().GetItem(0)->ChildList()->NewGroup("G");
        A = group->ChildList()->NewConstruction("A");
        B = group->ChildList()->NewConstruction("B");
        lineA = AddLine(A, {-100, 0, 0}, {100, 0, 0});
        AddLine(B, {0, -50, 0}, {0, 50, 0});
        view.SetScrollsVisible(false);
        view.SetVisibleZoomButtons(0);
        view.resize(400, 200);
        view.UpdateLimit = [this](bool t, TCAD_ViewDimensions& l) { doc.UpdateTLimit(t, l); };
        doc.CurrentOCS = [this] { return view.CurrentOCS(); };
        view.OnRender = [this](TRenderContextInfo& rci, bool s, bool c) {
            ++frames;
            doc.Render(rci, s, c);
        };
        view.OnAfterRender = [this](TRenderContextInfo&, bool, bool) {
            fang.RenderRubberBand();
            fang.RenderFangPoint();
        };
        view.OnMouseMove = [this](QMouseEvent* e, const QPoint& p) { fang.HandleMouseMove(e->modifiers(), p.x(), p.y()); };
    }
    TLine_* AddLine(TUniversalCADObject* node, const TPoint3D& p1, const TPoint3D& p2, int16_t colour = 5) {
        node->PrepareEntityList();
        TCAD_EntityList* list = node->Entities();
        auto e = TCAD_EntityFactory::Create(EntityKind::Line, *list);
        auto* line = static_cast<TLine_*>(list->AddEntity(std::move(e)));
        line->SetP1(p1);
        line->SetP2(p2);
        line->SetColIndex(colour);
        return line;
    }
    bool ShowZoomAndPaint() {
        if (!ShownAndFirstRendered(view, [&] { return view.ClientAreaGL()->Buffer().HasRendered(); })) return false;
        view.Zoom_Alles();
        return NextFrame();
    }
    bool NextFrame() {
        const int before = frames;
        view.Invalidate();
        return QTest::qWaitFor([&] { return frames > before; }, 2000);
    }
    TWinPoint Px(const TPoint3D& p) { return view.CAD_to_Screen(p); }
    std::vector<int32_t> Ids(std::initializer_list<TUniversalCADObject*> nodes) {
        std::vector<int32_t> v;
        for (auto* n : nodes) v.push_back(n->ID());
        return v;
    }
};

TEST_F(DocView, ClickOnALinePixelFindsItsConstructionAndSixPixelsAwayNothing) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowZoomAndPaint());
    const TWinPoint onA = Px({50, 0, 0});
    std::vector<int32_t> found;
    EXPECT_TRUE(fang.IsConstructionAtPoint(onA.X, onA.Y, &found));
    EXPECT_EQ(found, Ids({A}));
    EXPECT_FALSE(fang.IsConstructionAtPoint(onA.X, onA.Y + 6, &found));
    EXPECT_TRUE(found.empty());
    EXPECT_TRUE(fang.IsConstructionAtPoint(onA.X, onA.Y + 5, nullptr)) << "the pick square reaches 5 px";
    // Where both cross, both come in tree order; the selection is untouched.
    const TWinPoint cross = Px({0, 0, 0});
    EXPECT_TRUE(fang.IsConstructionAtPoint(cross.X, cross.Y, &found));
    EXPECT_EQ(found, Ids({A, B}));
    EXPECT_TRUE(fang.SelectedConstr().empty());
}

TEST_F(DocView, ClickPickTreeOrderFollowsTheTreeNotTheDrawing) {
    REQUIRE_WINDOWED_GL();
    // C lies on A, but is created after B: the tree order is A, B, C.
    TUniversalCADObject* C = group->ChildList()->NewConstruction("C");
    AddLine(C, {-100, 0, 0}, {100, 0, 0});
    ASSERT_TRUE(ShowZoomAndPaint());
    const TWinPoint p = Px({0, 0, 0});
    std::vector<int32_t> found;
    fang.IsConstructionAtPoint(p.X, p.Y, &found);
    EXPECT_EQ(found, Ids({A, B, C}));
}

struct PickCase {
    const char* name;
    std::vector<char> before;  // selected before, by construction letter
    bool ctrl;
    bool window;               // a window around A's right half instead of a click on A
    bool onNothing;            // click (or window) where nothing is
    std::vector<char> after;
};

struct CtrlAndWindowPick : DocView, ::testing::WithParamInterface<PickCase> {
    std::vector<int32_t> Letters(const std::vector<char>& l) {
        std::vector<int32_t> v;
        for (char c : l) v.push_back(c == 'A' ? A->ID() : B->ID());
        return v;
    }
};

TEST_P(CtrlAndWindowPick, SelectionAfterThePick) {
    REQUIRE_WINDOWED_GL();
    const PickCase& c = GetParam();
    ASSERT_TRUE(ShowZoomAndPaint());
    fang.SetSearchType(TCADSearch_Type::ftObject);
    fang.SelectedConstr() = Letters(c.before);
    const TWinPoint onA = Px({50, 0, 0});
    const TWinPoint empty = Px({50, 30, 0});
    const Qt::KeyboardModifiers mods = c.ctrl ? Qt::ControlModifier : Qt::NoModifier;
    if (c.window) {
        const TWinPoint centre = c.onNothing ? empty : onA;
        fang.FangFenster_Start();
        fang.HandleMouseDown(Qt::LeftButton, mods, centre.X - 20, centre.Y - 10);
        fang.HandleMouseDown(Qt::LeftButton, mods, centre.X + 20, centre.Y + 10);
        EXPECT_EQ(fang.Fangstatus(), TCADFang_Status::fsNothing);
    } else {
        const TWinPoint p = c.onNothing ? empty : onA;
        fang.HandleMouseDown(Qt::LeftButton, mods, p.X, p.Y);
    }
    EXPECT_EQ(fang.SelectedConstr(), Letters(c.after));
}

INSTANTIATE_TEST_SUITE_P(
    Table, CtrlAndWindowPick,
    ::testing::Values(PickCase{"ClickReplaces", {'B'}, false, false, false, {'A'}},
                      PickCase{"CtrlClickAdds", {'B'}, true, false, false, {'A', 'B'}},
                      PickCase{"CtrlClickTogglesOff", {'A', 'B'}, true, false, false, {'B'}},
                      PickCase{"ClickOnNothingEmpties", {'A'}, false, false, true, {}},
                      PickCase{"CtrlClickOnNothingKeeps", {'A'}, true, false, true, {'A'}},
                      PickCase{"WindowReplaces", {'B'}, false, true, false, {'A'}},
                      PickCase{"CtrlWindowAdds", {'B'}, true, true, false, {'B', 'A'}},
                      PickCase{"CtrlWindowDoesNotAddTwice", {'A'}, true, true, false, {'A'}},
                      PickCase{"WindowOnNothingEmpties", {'A'}, false, true, true, {}}),
    [](const ::testing::TestParamInfo<PickCase>& i) { return std::string(i.param.name); });

TEST_F(DocView, PrioritiesWithoutAMatchingGroupAnswerNothing) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowZoomAndPaint());
    fang.SelectionPrioryList = {0};
    const TWinPoint onA = Px({50, 0, 0});
    EXPECT_TRUE(fang.SearchForConstr_FromCAD(true, onA).empty());
    fang.SelectionPrioryList = {group->ID()};
    const TWinPoint cross = Px({0, 0, 0});
    // Both are in the priority group: the one examined first (the last selected) wins alone.
    EXPECT_EQ(fang.SearchForConstr_FromCAD(true, cross), Ids({B}));
}

TEST_F(DocView, SearchByIdSaysWhatWentWrong) {
    EXPECT_EQ(fang.SearchForConstr_FromID(A->ID(), true, false, false), TFangSearchStatus::Selected);
    EXPECT_EQ(doc.CurrentConstruction(), A);
    EXPECT_EQ(doc.CurrentGroup(), group);
    EXPECT_EQ(fang.SearchForConstr_FromID(-99999, true, false, false), TFangSearchStatus::NothingFound);
    EXPECT_EQ(fang.SearchForConstr_FromIDs({A->ID(), B->ID()}, true, false, false), TFangSearchStatus::Selected);
    EXPECT_EQ(fang.SelectedConstr(), Ids({A, B}));
    EXPECT_EQ(fang.SearchForConstr_FromIDs({A->ID(), -99999}, true, false, false), TFangSearchStatus::NothingFound)
        << "a missing identifier is reported, the found ones stay selected";
    EXPECT_EQ(fang.SelectedConstr(), Ids({A}));
    EXPECT_EQ(fang.SearchForConstr_FromID(0, true, false, false), TFangSearchStatus::Selected);
    EXPECT_GE(fang.SelectedConstr().size(), 3u) << "every construction, the standard one among them";
}

// Rows of the column at x that are not background.
std::vector<int> InkRows(const QImage& img, int x) {
    std::vector<int> rows;
    for (int y = 0; y < img.height(); ++y)
        if (img.pixel(x, y) != qRgb(255, 255, 255)) rows.push_back(y);
    return rows;
}

TEST_F(DocView, RedAndBoldDrawsTheSelectedLineRedAndTwoPixelsWide) {
    REQUIRE_WINDOWED_GL();
    fang.SetFangStyle(TCADFang_Style::fsRed_and_Bold);
    ASSERT_TRUE(ShowZoomAndPaint());
    const TWinPoint p = Px({50, 0, 0});
    const QImage before = view.ClientAreaGL()->grabFramebuffer();
    EXPECT_EQ(InkRows(before, p.X).size(), 1u) << "unselected: one pixel";
    fang.SelectedConstr() = Ids({A});
    ASSERT_TRUE(NextFrame());
    const QImage after = view.ClientAreaGL()->grabFramebuffer();
    const std::vector<int> rows = InkRows(after, p.X);
    ASSERT_EQ(rows.size(), 2u) << "selected: two pixels";
    const QColor c = QColor::fromRgb(after.pixel(p.X, rows[0]));
    EXPECT_GT(c.red(), c.green() + 60);
    EXPECT_GT(c.red(), c.blue() + 60);
    // B is not selected and keeps its width.
    const TWinPoint q = Px({0, 30, 0});
    std::vector<int> cols;
    for (int x = 0; x < after.width(); ++x)
        if (after.pixel(x, q.Y) != qRgb(255, 255, 255)) cols.push_back(x);
    EXPECT_EQ(cols.size(), 1u);
}

TEST_F(DocView, APointDrawsItsSymbolAtTheDisplaySize) {
    REQUIRE_WINDOWED_GL();
    doc.Globals().PDMode = 2;  // a plus
    doc.Globals().PDSize = 20;
    B->PrepareEntityList();
    auto* p = static_cast<TPoint_*>(B->Entities()->AddEntity(TCAD_EntityFactory::Create(EntityKind::Point, *B->Entities())));
    p->SetP1({50, 30, 0});
    ASSERT_TRUE(ShowZoomAndPaint());
    const QImage img = view.ClientAreaGL()->grabFramebuffer();
    auto ink = [&](const TPoint3D& q) {
        // Within a pixel of where the conversion puts it (rasterisation rounds its own way).
        const TWinPoint w = Px(q);
        for (int dy = -1; dy <= 1; ++dy)
            for (int dx = -1; dx <= 1; ++dx)
                if (img.pixel(w.X + dx, w.Y + dy) != qRgb(255, 255, 255)) return true;
        return false;
    };
    EXPECT_TRUE(ink({60, 30, 0}));
    EXPECT_TRUE(ink({50, 40, 0}));
    EXPECT_TRUE(ink({35, 30, 0}));
    EXPECT_FALSE(ink({75, 30, 0})) << "the arms end at 20 units";
    EXPECT_FALSE(ink({60, 40, 0})) << "a plus, not a square";
}

TEST_F(DocView, SnapMarksALineEnd200MsAfterTheMouseCameToRest) {
    REQUIRE_WINDOWED_GL();
    doc.Globals().OSMode = 1;
    ASSERT_TRUE(ShowZoomAndPaint());
    std::vector<TPoint3D> reported;
    fang.OnFangPoint = [&](const TPoint3D& p, TOnFangState) { reported.push_back(p); };
    fang.DrawStart();
    QSignalSpy searched(&fang, &TCAD_Fang::SnapSearched);
    ASSERT_TRUE(searched.wait(5000)) << "the snap runs once after the start";
    const TWinPoint end = Px({100, 0, 0});
    // Cleared before the move: a stalled machine may let the snap fire inside mouseMove itself.
    searched.clear();
    QElapsedTimer rested;
    rested.start();
    // The move goes straight to the snap tool: on an X server shared by parallel tests a synthetic
    // pointer move can be dropped, and then no snap would ever be searched.
    fang.HandleMouseMove(Qt::NoModifier, end.X - 3, end.Y + 2);
    QTest::qWait(100);
    // A loaded machine may oversleep; only a wait that truly stayed short proves the delay.
    if (rested.elapsed() < 180) EXPECT_EQ(searched.count(), 0) << "nothing before the mouse rested 200 ms";
    ASSERT_TRUE(searched.count() > 0 || searched.wait(5000));
    ASSERT_TRUE(fang.PunktGefangen());
    EXPECT_EQ(fang.FangTag(), 1);
    EXPECT_NEAR(fang.FangPunkt().x, 100, 1e-9);
    EXPECT_NEAR(fang.FangPunkt().y, 0, 1e-9);
    ASSERT_FALSE(reported.empty());
    // The move reported where the mouse is, not where it was before.
    const TPoint3D mouse = view.Screen_to_CAD3D(TWinPoint{end.X - 3, end.Y + 2});
    bool sawMouse = false;
    for (const TPoint3D& r : reported) sawMouse |= std::fabs(r.x - mouse.x) < 1e-6 && std::fabs(r.y - mouse.y) < 1e-6;
    EXPECT_TRUE(sawMouse);
    ASSERT_TRUE(NextFrame());
    // The square marker: its left edge 5 px left of the end, in the marker colour.
    const QImage img = view.ClientAreaGL()->grabFramebuffer();
    const QColor m = QColor::fromRgb(img.pixel(end.X - 5, end.Y - 3));
    EXPECT_NEAR(m.red(), 128, 2);
    EXPECT_NEAR(m.green(), 128, 2);
    EXPECT_EQ(m.blue(), 255);
    fang.DrawStop();
    EXPECT_FALSE(fang.PunktGefangen());
    EXPECT_FALSE(fang.SnapTimerActive());
}

TEST_F(DocView, SnapOffersTheMiddleOnlyWithItsFlag) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowZoomAndPaint());
    QSignalSpy searched(&fang, &TCAD_Fang::SnapSearched);
    const TWinPoint aMid = Px({0, 0, 0});
    for (int16_t mode : {1, 2}) {
        doc.Globals().OSMode = mode;
        fang.DrawStart();
        ASSERT_TRUE(searched.wait(5000));
        fang.HandleMouseMove(Qt::NoModifier, aMid.X + 2, aMid.Y);
        searched.clear();
        ASSERT_TRUE(searched.wait(5000));
        if (mode == 1) {
            // A touched line offers its ends however far they are: B's ends are the nearest.
            ASSERT_TRUE(fang.PunktGefangen());
            EXPECT_EQ(fang.FangTag(), 1);
            EXPECT_NEAR(fang.FangPunkt().x, 0, 1e-9);
            EXPECT_NEAR(std::fabs(fang.FangPunkt().y), 50, 1e-9);
        } else {
            ASSERT_TRUE(fang.PunktGefangen());
            EXPECT_EQ(fang.FangTag(), 2);
            EXPECT_NEAR(fang.FangPunkt().x, 0, 1e-9);
        }
        fang.DrawStop();
    }
}

TEST_F(DocView, IntersectionSnapFindsWhereTwoCirclesCross) {
    REQUIRE_WINDOWED_GL();
    // Circles about (-30, 0) and (30, 0) of radius 50 cross at (0, 40) and (0, -40); the lines of
    // A and B are hidden so that only the circles are touched.
    lineA->SetVisibility(false);
    static_cast<TLine_*>(B->Entities()->Items(0))->SetVisibility(false);
    auto circle = [](TUniversalCADObject* node, const TPoint3D& c) {
        auto* e = static_cast<TCircle_*>(
            node->Entities()->AddEntity(TCAD_EntityFactory::Create(EntityKind::Circle, *node->Entities())));
        e->SetP1(c);
        e->SetRadius(50);
        return e;
    };
    circle(A, {-30, 0, 0});
    circle(B, {30, 0, 0});
    doc.Globals().OSMode = 32;
    ASSERT_TRUE(ShowZoomAndPaint());
    QSignalSpy searched(&fang, &TCAD_Fang::SnapSearched);
    fang.DrawStart();
    ASSERT_TRUE(searched.wait(5000));
    const TWinPoint x = Px({0, 40, 0});
    fang.HandleMouseMove(Qt::NoModifier, x.X + 2, x.Y - 1);
    searched.clear();
    ASSERT_TRUE(searched.wait(5000));
    ASSERT_TRUE(fang.PunktGefangen());
    EXPECT_EQ(fang.FangTag(), 32);
    EXPECT_NEAR(fang.FangPunkt().x, 0, 1e-9);
    EXPECT_NEAR(fang.FangPunkt().y, 40, 1e-9);
    // On circle A far from every crossing (the fixture's lines cross it too, at (-80, 0) and
    // (20, 0)), nothing is taken though the circle is touched.
    const TWinPoint side = Px({-30 - 50 * std::sqrt(0.5), 50 * std::sqrt(0.5), 0});
    fang.HandleMouseMove(Qt::NoModifier, side.X, side.Y);
    searched.clear();
    ASSERT_TRUE(searched.wait(5000));
    EXPECT_FALSE(fang.PunktGefangen());
    fang.DrawStop();
}

TEST(FangIntersectionPass, EntitiesOfBlockListsAreNotAsked) {
    TCAD_Document doc;
    doc.New(true);
    TCAD_EntityList model(&doc, TEntityListType::eltStandard), block(&doc, TEntityListType::eltBlock);
    auto add = [](TCAD_EntityList& l, const TPoint3D& c) {
        auto* e = static_cast<TCircle_*>(l.AddEntity(TCAD_EntityFactory::Create(EntityKind::Circle, l)));
        e->SetP1(c);
        e->SetRadius(50);
        return e;
    };
    TCircle_* a = add(model, {-30, 0, 0});
    TCircle_* inBlock = add(block, {30, 0, 0});
    doc.Globals().OSMode = 32;
    TFangContextInfo fci;
    fci.Fangrectwidth = 10;
    fci.map_fn = [](const TPoint3D& p, const Matrix* m) {
        const TPoint3D t = m ? CADUtilities::TransformPoint(p, *m) : p;
        return TWinPoint{int32_t(std::lround(t.x)), int32_t(std::lround(t.y))};
    };
    TFangResult r;
    r.Distance = 1e10;
    r.EList = {a, inBlock};
    EXPECT_FALSE(FangIntersections(r.EList, {0, 40}, fci, r));
    EXPECT_EQ(r.EList, std::vector<TCAD_Entity*>{a});
    // The same pair, both outside blocks, meets at (0, 40).
    TCircle_* b = add(model, {30, 0, 0});
    r.EList = {a, b};
    EXPECT_TRUE(FangIntersections(r.EList, {0, 40}, fci, r));
    EXPECT_NEAR(r.closest_vertex.y, 40, 1e-9);
}

TEST_F(DocView, WindowSelectsEntitiesInsideOrTouchingByDirection) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowZoomAndPaint());
    TCAD_Choose choose(doc, view);
    // A window around B's whole line that cuts A.
    const TWinPoint lo = Px({-10, 60, 0}), hi = Px({10, -60, 0});
    choose.ChooseFenster(lo, hi);  // left to right: inside only
    ASSERT_EQ(choose.ChooseSelection().Count(), 1);
    EXPECT_EQ(choose.ChooseSelection().Item(0)->ParentEntityList(), B->Entities());
    EXPECT_TRUE(choose.ChooseSelection().Item(0)->Choosed());
    choose.ChooseFenster(hi, lo);  // right to left: touching
    EXPECT_EQ(choose.ChooseSelection().Count(), 2);
    TCAD_Entity* first = choose.ChooseSelection().Item(0);
    choose.ChooseSelection().Clear();
    EXPECT_FALSE(first->Choosed());
}

TCAD_PictureSource Source(DocView& f) {
    TCAD_PictureSource s;
    s.Screen = &f.view;
    s.UpdateLimit = [&f](bool t, TCAD_ViewDimensions& l) { f.doc.UpdateTLimit(t, l); };
    s.Render = [&f](TRenderContextInfo& rci, bool a, bool b) { f.doc.Render(rci, a, b); };
    return s;
}

QImage Replay(const TMetafile& mf) {
    QImage img(mf.PixelSize(), QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.drawPicture(0, 0, mf);
    return img;
}

TEST_F(DocView, AMetafileOf1000By500HoldsTheWholeDrawingAsTheScreenShowsIt) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowZoomAndPaint());
    view.Zoom(3.0);  // the screen shows a detail: the picture still shows everything
    const double screenScale = view.ClientAreaCamera().SceneScale;
    TMetafile mf(QSize(1000, 500));
    ASSERT_TRUE(DrawMetafile(Source(*this), mf, 1.0));
    EXPECT_EQ(view.ClientAreaCamera().SceneScale, screenScale) << "the screen view is left as it was";
    const QRect r = scenetest::NonBackgroundBounds(Replay(mf), qRgb(255, 255, 255));
    // 200 x 100 drawing units fill 95 % of 1000 x 500: 25 px margin across, 12.5 up and down.
    EXPECT_NEAR(r.left(), 25, 2);
    EXPECT_NEAR(r.right(), 975, 2);
    EXPECT_NEAR(r.top(), 12, 2);
    EXPECT_NEAR(r.bottom(), 487, 2);
    QImage bmp(640, 320, QImage::Format_RGB32);
    ASSERT_TRUE(DrawBitmap2(Source(*this), bmp, 1.0));
    EXPECT_EQ(bmp.format(), QImage::Format_RGB32);
    EXPECT_EQ(bmp.dotsPerMeterX(), 11811);
    EXPECT_EQ(bmp.size(), QSize(640, 320));
    DrawBitmap(view, nullptr, 300);  // nothing, no crash
}

// Where the drawing's ink lies, as fractions of the picture's width and height.
QRectF InkFractions(const QImage& image) {
    const QRect r = scenetest::NonBackgroundBounds(image, qRgb(255, 255, 255));
    return QRectF(double(r.left()) / image.width(), double(r.top()) / image.height(),
                  double(r.width()) / image.width(), double(r.height()) / image.height());
}

// A perspective camera is fitted by projecting the drawing's corners: the picture, drawn off screen
// at 300 dpi and at another size, frames the drawing as the screen's zoom to everything does.
TEST_F(DocView, APerspectivePictureFramesTheWholeDrawingAsTheScreenDoes) {
    REQUIRE_WINDOWED_GL();
    view.ClientAreaCamera().CameraStyle = TGLCameraStyle::csPerspective;
    view.ClientAreaCamera().CameraZDistance = 200;
    ASSERT_TRUE(ShowZoomAndPaint());
    QImage screen;
    DrawBitmap(view, &screen, 96);
    const QRectF onScreen = InkFractions(screen);
    ASSERT_GT(onScreen.width(), 0.5) << "the screen shows the whole drawing";
    view.Zoom(3.0);  // the screen shows a detail: the picture still shows everything
    for (const QSize size : {QSize(1000, 500), QSize(600, 300)}) {
        SCOPED_TRACE(size.width());
        TMetafile mf(size);
        ASSERT_TRUE(DrawMetafile(Source(*this), mf, 1.0));
        const QRectF picture = InkFractions(Replay(mf));
        ASSERT_FALSE(picture.isEmpty()) << "a blank picture";
        EXPECT_NEAR(picture.left(), onScreen.left(), 0.01);
        EXPECT_NEAR(picture.right(), onScreen.right(), 0.01);
        EXPECT_NEAR(picture.top(), onScreen.top(), 0.02);
        EXPECT_NEAR(picture.bottom(), onScreen.bottom(), 0.02);
    }
}

// Before its first frame a view cannot measure its corners on screen: a zoom to everything then
// keeps the perspective scale instead of multiplying it by the window's size on every reset.
TEST_F(DocView, APerspectiveViewNotYetDrawnKeepsItsScaleUntilItCanMeasure) {
    REQUIRE_WINDOWED_GL();
    view.ClientAreaCamera().CameraStyle = TGLCameraStyle::csPerspective;
    view.ClientAreaCamera().CameraZDistance = 200;
    view.ClientAreaCamera().SceneScale = 1.0;
    view.Zoom_Alles();
    view.Zoom_Alles();
    EXPECT_EQ(view.ClientAreaCamera().SceneScale, 1.0);
    EXPECT_EQ(view.ClientAreaCamera().FocalLength, view.CameraFocallength());
    ASSERT_TRUE(ShowZoomAndPaint());
    QImage screen;
    DrawBitmap(view, &screen, 96);
    EXPECT_GT(InkFractions(screen).width(), 0.8) << "fitted once it has drawn";
}

TEST_F(DocView, ATwoByOneGridGivesTheTwoHalvesOfOnePicture) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowZoomAndPaint());
    TMetafile left(QSize(500, 500)), right(QSize(500, 500)), whole(QSize(1000, 500));
    TMetafilePrint grid;
    grid.mfiles = {&left, &right};
    grid.mcols = 2;
    grid.mrows = 1;
    ASSERT_TRUE(DrawMetafile(Source(*this), grid, 1.0));
    ASSERT_TRUE(DrawMetafile(Source(*this), whole, 1.0));
    const QImage w = Replay(whole), l = Replay(left), r = Replay(right);
    EXPECT_EQ(l, w.copy(0, 0, 500, 500));
    EXPECT_EQ(r, w.copy(500, 0, 500, 500));
    EXPECT_FALSE(scenetest::NonBackgroundBounds(l, qRgb(255, 255, 255)).isEmpty());
    EXPECT_FALSE(scenetest::NonBackgroundBounds(r, qRgb(255, 255, 255)).isEmpty());
}

TEST_F(DocView, PicturesRefuseWhatCannotBeDrawn) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(ShowZoomAndPaint());
    TMetafile empty(QSize(0, 0));
    EXPECT_FALSE(DrawMetafile(Source(*this), empty, 1.0));
    TMetafile mf(QSize(100, 50));
    EXPECT_FALSE(DrawMetafile(Source(*this), mf, std::nan("")));
    EXPECT_FALSE(DrawMetafile(Source(*this), mf, -1.0));
    TMetafilePrint none;
    EXPECT_FALSE(DrawMetafile(Source(*this), none, 1.0));
}

}  // namespace

}  // namespace cad_pick_gl_test
