// The report's pictures and the window's views as they are drawn, measured through the camera each
// is drawn with (geometry, never pixels): no text meets another text, a line or an arrow, no
// picture's or view's edge cuts a text, every text prints at a readable height, a bolt's number
// stands nearest its own bolt, and a bracket's 3D picture is framed on the bracket with its own
// dimensions. The positions are those whose papers came back: a top-of-slab, a general and a
// front-face bracket, a general bracket with three bolts, and a 6 m channel with 60 loads. Needs an
// X server (xvfb-run -a).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <cmath>
#include <functional>
#include <mutex>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "AnchorLoads.h"
#include "Bracket.h"
#include "CalcDriver.h"
#include "CommonFolders.h"
#include "CurrentPosition.h"
#include "DesignGrafikView.h"
#include "GrafikWindow.h"
#include "LabelScenes.h"
#include "Metafile.h"
#include "PictureGeometry.h"
#include "Results.h"
#include "ShownWindow.h"
#include "VandrekCustomGrafik.h"

namespace picture_texts_gl_test {

namespace {

using namespace labelscenes;
using namespace picturegeometry;

// The letters of a printed text stand at least this high (mm), seen as the picture sees them (a
// text lying in a plane the 3D view sees aslant is lower): the capitals of a 6-point type.
constexpr double kReadableMM = 1.5;

// A report picture: the view asked for and the box it fills on the page (mm).
struct TReportPicture {
    TGrafikAnsicht view;
    const char* name;
    double widthMM, heightMM;
};

// The pictures of a bracket's long report, and the 3D picture every report has.
const std::vector<TReportPicture> kBracketPictures{{gr3D, "3d", 168.0, 90.0},
                                                   {gr2DOben, "plan", 167.482, 100.0},
                                                   {gr2DSeite, "side", 167.482, 100.013},
                                                   {gr2DErgebnis, "result", 167.482, 60.0}};
const std::vector<TReportPicture> kChannelPictures{{gr3D, "3d", 168.0, 90.0}};

// The texts a bracket's 3D picture is about: its dimensions, its loads' labels and the member's
// thickness and edges beside it.
const std::set<int32_t> kBracketTexts{soMassBetondicke,
                                      soMassC11,
                                      soMassC12,
                                      soMassHoehe,
                                      soMassUe,
                                      soMassDMinusUe,
                                      soMassBreite,
                                      soMassX1,
                                      soMassY1,
                                      soMassZ1,
                                      soMassLaschenabstand,
                                      soMassDruckleisteBreite,
                                      soMassDruckleisteAbstand,
                                      soMassSchraubenabstand,
                                      soLastN,
                                      soLastVz,
                                      soLastVy,
                                      soLastMx,
                                      soLastMy,
                                      soLastMz};

struct TPictureCase {
    const char* name;
    TLabelCase scene;
    const std::vector<TReportPicture>* pictures;
    void (*setup)(TPosition&) = nullptr;  // values of its own beyond the scene's
};

// Three times the box in screen pixels, as the report module asks (ReportDataModul.cpp).
QSize PixelsOf(const TReportPicture& p) {
    const double pxPerMm = 96.0 / 25.4;
    return {static_cast<int>(std::nearbyint(p.widthMM * pxPerMm)) * 3,
            static_cast<int>(std::nearbyint(p.heightMM * pxPerMm)) * 3};
}

constexpr const char* kSampleBoltGUID =
    "{6203FA86-F192-5852-905D-43C483E670EA}";  // TS-XR M10, joined to VC 38/17

// Calculated, as a position's papers are printed, so that the pictures show the result: a bracket
// by the bracket and channel libraries; a row of loads, whose calculation would take long, with one
// governing load position whose design loads stand where the loads do.
void Calculate(TPosition& p, const TDBRailsList& rails) {
    p.Channel().SetScrew(kSampleBoltGUID);
    p.Results().Clear();
    TResult* result = p.Results().NewResult();
    result->SetRailGUID(p.Channel().Typ());
    result->SetScrewGUID(kSampleBoltGUID);
    if (p.Loads().LoadType() == ltBracket) {
        p.Bracket().GetPressurePointList(0)->Clear();
        StoreResultEdgeDistances(p, rails);
        std::mutex lock;
        TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(p, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
        ASSERT_EQ(ApplyCalcOutcome(p, outcome), 0);
        return;
    }
    TLaststellungEU* ls = result->Laststellungslist().NewLaststellungEU();
    const TLoadList* loads = p.Loads().LoadList();
    for (int i = 0; loads && i < loads->Count(); ++i) {
        TDesignLoadEU* d = ls->Bemessungslasten().NewDesignlastEU();
        d->Setx(loads->GetLoad(i)->x());
        d->SetNd(loads->GetLoad(i)->Ndesign());
        ls->Ankerlasten().NewDesignlastEU()->Setx(loads->GetLoad(i)->x());
    }
}

void Report(const std::string& where, const std::vector<std::string>& faults) {
    for (const std::string& f : faults) ADD_FAILURE() << where << ": " << f;
}

class PictureTexts : public ::testing::TestWithParam<TPictureCase> {
  protected:
    TLabelScene scene_{GetParam().scene};
    TDBScrewslist screws_;
    TFixedPosition source_{&scene_.p};
    std::unique_ptr<TGrafikWindow> window_;

    bool Show() {
        EXPECT_TRUE(screws_.Initialize(GetDataDir() + kScrewsFileName));
        window_ = std::make_unique<TGrafikWindow>(TDesignGrafikView::Factory());
        window_->SetProject(&scene_.project.project);
        window_->SetCatalogues(&scene_.catalogue.rails, &scene_.catalogue.lengths, &screws_, nullptr);
        window_->SetPositionSource(&source_);
        return ShowAndDrawFirstFrame(*window_, {1000, 650});
    }
    TVandrekCustomGrafik& Design(TGrafikAnsicht kind) {
        return static_cast<TDesignGrafikView*>(window_->View(kind))->Design();
    }
};

TEST_P(PictureTexts, StandClearOfEachOtherLinesArrowsAndTheEdgeAtAReadableHeight) {
    REQUIRE_WINDOWED_GL();
    if (GetParam().setup) GetParam().setup(scene_.p);
    ASSERT_NO_FATAL_FAILURE(Calculate(scene_.p, scene_.catalogue.rails));
    ASSERT_TRUE(Show());
    for (const TReportPicture& p : *GetParam().pictures) {
        SCOPED_TRACE(p.name);
        TVandrekCustomGrafik& design = Design(p.view);
        TPicture picture;
        design.OnPictureDrawn = [&](TCAD_View& drawn) { picture = Read(design, drawn); };
        TMetafile* metafile = new TMetafile(PixelsOf(p));
        window_->DrawToMetafile(metafile, p.view);
        QImage played(PixelsOf(p), QImage::Format_RGB32);
        played.fill(Qt::white);
        {
            QPainter painter(&played);
            painter.drawPicture(0, 0, *metafile);
        }
        delete metafile;
        played.save(QDir(ANKORADE_SCREENSHOT_DIR)
                        .filePath(QString("picture-texts-%1-%2.png").arg(GetParam().name, p.name)));
        design.OnPictureDrawn = nullptr;
        ASSERT_EQ(QSize(picture.width, picture.height), PixelsOf(p)) << "no picture drawn";
        ASSERT_FALSE(picture.drawing.texts.empty());
        const std::string where = std::string(GetParam().name) + " " + p.name + " picture";
        Report(where, Crossings(picture));
        Report(where, Cut(picture));
        Report(where, TooSmall(picture, p.widthMM, kReadableMM));
        if (scene_.p.Geometry().IsKonsole() && p.view != gr2DSeite) Report(where, StrayBoltNumbers(picture));
        if (p.view == gr3D && scene_.p.Geometry().IsKonsole())
            for (const TDrawnText& t : picture.drawing.texts)
                if (kBracketTexts.count(t.sortOrder))
                    EXPECT_TRUE(InPicture(picture, t))
                        << where << ": the bracket's " << Name(t) << " is left out";
    }
}

// The window's 3D view with every chain shown, reset to its standard direction, keeps its texts
// apart as the pictures do.
TEST_P(PictureTexts, StandClearInTheWindows3DView) {
    REQUIRE_WINDOWED_GL();
    if (GetParam().setup) GetParam().setup(scene_.p);
    ASSERT_TRUE(Show());
    window_->View(gr3D)->SetShowMassketten({smLasten, smSchiene, smBeton, smRest});
    window_->UpdateGrafikAndResetZoom();
    QTest::qWait(50);
    TCAD_View& screen = *Design(gr3D).View();
    const TPicture onScreen = Read(Design(gr3D), screen);
    ASSERT_FALSE(onScreen.drawing.texts.empty());
    const std::string where = std::string(GetParam().name) + " window's 3D view";
    Report(where, Crossings(onScreen));
    Report(where, Cut(onScreen));
    if (scene_.p.Geometry().IsKonsole()) Report(where, StrayBoltNumbers(onScreen));
}

// Three bolts 75 mm apart, the middle one under the load point: its number's first place lies on
// the load's auxiliary lines.
void ThreeBolts(TPosition& p) {
    TBracketScrewPositionList* bolts = p.Bracket().BracketScrewPositions();
    bolts->Clear();
    for (const double x : {25.0, 100.0, 175.0}) bolts->NewItem()->Setx(x);
}

// The window's views as the program fits them cut no text at their edges, at every size the window
// takes: the standard view and zoom all (the whole drawing), the channel and the loads brought into
// sight (their own frame, the texts they would cut taken in whole, also where a subject needs no
// zoom and only its chains are drawn anew), and each fit again after the window was resized.
TEST_P(PictureTexts, WholeInTheWindowsViewsAtEveryFitAndSize) {
    REQUIRE_WINDOWED_GL();
    if (GetParam().setup) GetParam().setup(scene_.p);
    ASSERT_TRUE(Show());
    struct TFit {
        const char* name;
        std::function<void(TGrafikWindow&)> apply;
    };
    const std::vector<TFit> fits{{"zoom all", [](TGrafikWindow& w) { w.ZoomAllButton()->click(); }},
                                 {"standard view", [](TGrafikWindow& w) { w.StandardViewButton()->click(); }},
                                 {"channel", [](TGrafikWindow& w) { w.ZoomSchiene(); }},
                                 {"loads", [](TGrafikWindow& w) { w.ZoomLasten(); }}};
    const std::vector<std::pair<TGrafikAnsicht, const char*>> tabs{
        {gr3D, "3D view"}, {gr2DOben, "plan"}, {gr2DSeite, "side view"}};
    for (int page = 0; page < 3; ++page) {
        const auto [kind, tab] = tabs[static_cast<size_t>(page)];
        window_->Pages()->setCurrentIndex(page);
        ASSERT_TRUE(ViewDrawn(*window_, kind));
        for (const QSize size : {QSize(1000, 650), QSize(500, 380), QSize(600, 800), QSize(1500, 500)}) {
            window_->resize(size);
            QTest::qWait(50);  // the view fits itself again once it has its new size
            const std::string at = std::string(GetParam().name) + " window's " + tab + " at " +
                                   std::to_string(size.width()) + " x " + std::to_string(size.height());
            Report(at + " after the resize", Cut(Read(Design(kind), *Design(kind).View())));
            for (const TFit& fit : fits) {
                if (kind != gr3D && fit.name == std::string("standard view")) continue;  // 3D only
                fit.apply(*window_);
                QTest::qWait(20);
                Report(at + ", " + fit.name, Cut(Read(Design(kind), *Design(kind).View())));
            }
        }
    }
}

void Loads(TPosition& p, double n, double vy, double vz, double mx, double my, double mz) {
    TBracket& b = p.Bracket();
    b.SetN(n), b.SetVy(vy), b.SetVz(vz), b.SetMx(mx), b.SetMy(my), b.SetMz(mz);
}

// The kinds of the papers sent back (a top-of-slab bracket with its 35 mm overhang, a general bracket
// with small loads and moments beside 110 mm edges, a front-face bracket in a 240 mm member with
// edges of 200 and 150 mm, a 6 m channel with 60 loads), each bracket also in imperial units.
INSTANTIATE_TEST_SUITE_P(
    Cases, PictureTexts,
    ::testing::Values(
        TPictureCase{"top_of_slab", {"", TMember::TopOfSlab, pmEurope, 0, 100}, &kBracketPictures},
        TPictureCase{"top_of_slab_all_edges_and_moments",
                     {"", TMember::TopOfSlab, pmEurope, 250, 150, 0, 200, 200},
                     &kBracketPictures,
                     [](TPosition& p) { Loads(p, 3.5, 1.5, -2, 0.8, 1.2, 0.4); }},
        TPictureCase{
            "top_of_slab_imperial", {"", TMember::TopOfSlab, pmUSA_imperial, 0, 4}, &kBracketPictures},
        TPictureCase{"general", {"", TMember::General, pmEurope, 0, 100}, &kBracketPictures},
        TPictureCase{"general_small_loads_edges_110",
                     {"", TMember::General, pmEurope, 300, 110, 0, 150, 0},
                     &kBracketPictures,
                     [](TPosition& p) { Loads(p, 1.5, -1.5, 2, 1.2, -0.8, 1.2); }},
        TPictureCase{
            "general_three_bolts", {"", TMember::General, pmEurope, 0, 100}, &kBracketPictures, ThreeBolts},
        TPictureCase{"general_imperial", {"", TMember::General, pmUSA_imperial, 0, 4}, &kBracketPictures},
        TPictureCase{
            "front_face_edges_200_150", {"", TMember::FrontFace, pmEurope, 0, 200, 150}, &kBracketPictures},
        TPictureCase{"front_face_240_edges_all_round",
                     {"", TMember::FrontFace, pmEurope, 240, 200, 150, 300, 300},
                     &kBracketPictures,
                     [](TPosition& p) { Loads(p, 4, 1.5, 2, 0, 0, 0); }},
        TPictureCase{
            "front_face_imperial", {"", TMember::FrontFace, pmUSA_imperial, 0, 4, 4}, &kBracketPictures},
        TPictureCase{
            "loads_60_on_6m", {"", TMember::Slab, pmEurope, 300, 0, 0, 0, 0, 60, 6000}, &kChannelPictures}),
    [](const ::testing::TestParamInfo<TPictureCase>& i) { return std::string(i.param.name); });

}  // namespace

}  // namespace picture_texts_gl_test
