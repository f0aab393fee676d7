// A general bracket in the program's window on an X server: each tab photographed for a person to
// look at, and the long report of the position with its pictures as page images. No pixels are
// compared; the tests check that something was drawn and that the bracket's parts are there.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <mutex>

#include "Bracket.h"
#include "BracketDefaults.h"
#include "CADDocument.h"
#include "CADEntity.h"
#include "CadExportTestSupport.h"
#include "CalcDriver.h"
#include "ChannelLoads.h"
#include "CurrentPosition.h"
#include "DesignGrafikView.h"
#include "Geometry.h"
#include "GrafikWindow.h"
#include "Metafile.h"
#include "OffscreenGL.h"
#include "Output.h"
#include "ParameterBracket.h"
#include "PictureInk.h"
#include "ReportDataModul.h"
#include "Results.h"
#include "ShownWindow.h"
#include "UniCADObject.h"
#include "VandrekCustomGrafik.h"
#include "WindowedGL.h"

namespace general_bracket_window_gl_test {

namespace {

// Fills one position with a general bracket, its forces and a pressure field, shows it in a
// TGrafikWindow and checks what the tabs and the report pictures contain. SetUp prepares the
// position and the tests call Show themselves; the two report tests run Calculate before that, so
// the window is built over a position that already has a result. The report module gets its
// pictures through a callback that forwards to the window's DrawToMetafile, so the window must
// stay alive while the module runs. The images are written to ANKORADE_SCREENSHOT_DIR.
constexpr const char* kSampleBoltGUID =
    "{6203FA86-F192-5852-905D-43C483E670EA}";  // TS-XR M10, joined to VC 38/17

// Every entity of the drawing whose texture is that material.
int EntitiesWithBrush(TVandrekCustomGrafik& view, const std::string& brush) {
    // The walk is a std::function because the lambda has to call itself. A missing child list ends
    // the descent, and a node with two matching entities counts twice.
    int n = 0;
    std::function<void(TUniversalCADList*)> walk = [&](TUniversalCADList* nodes) {
        for (int i = 0; nodes && i < nodes->Count(); ++i) {
            TUniversalCADObject* node = nodes->GetItem(i);
            if (TCAD_EntityList* list = node->Entities())
                for (int k = 0; k < list->Count(); ++k)
                    if (list->Items(k)->PrivateBrush() == brush) ++n;
            walk(node->ChildList());
        }
    };
    walk(view.Document()->CurrentFloor()->ChildList());
    return n;
}

class GeneralBracketWindowGL : public ::testing::Test {
  protected:
    TBritishTexts texts_;
    TSampleCatalogue catalogue_;
    TSampleProject sample_{pmEurope, 300};
    TFixedPosition source_{sample_.position};
    std::unique_ptr<TGrafikWindow> window_;

    void SetUp() override {
        TPosition& p = *sample_.position;
        p.Geometry().SetChannelPosition(cpGeneralBracket);
        p.Loads().SetLoadType(ltBracket);
        InitBracketValues(p, TBracketShape::General);
        // The phase and the forces are set after InitBracketValues, so nothing it fills in can
        // replace them.
        p.Bracket().SetPhase(20);
        p.Bracket().SetN(5);
        p.Bracket().SetVy(-2);
        p.Bracket().SetVz(3);
        p.Bracket().SetMx(0.5);
        p.Bracket().SetMy(-0.4);
        p.Bracket().SetMz(0.3);
        // A pressure field under the front of the plate, as the bracket calculation leaves it.
        TPressurePointList* points = p.Bracket().GetPressurePointList(0);
        // TPoint3D serves as a carrier here: x and y are the place, z is the stress. The four
        // points go round a rectangle of 180 by 55, with 0.8 and 0.6 along y = -135 and 0.1 and
        // 0.2 along y = -80.
        for (const TPoint3D& q : {TPoint3D{-90, -135, 0.8}, TPoint3D{90, -135, 0.6}, TPoint3D{90, -80, 0.1},
                                  TPoint3D{-90, -80, 0.2}}) {
            TPressurePoint* pp = points->NewItem();
            pp->Setx(q.x);
            pp->Sety(q.y);
            pp->SetSigma(q.z);
        }
    }
    // The window was given the addresses of the project, the catalogues and the source, so it goes
    // while they still exist.
    void TearDown() override { window_.reset(); }
    bool Show() {
        window_ = std::make_unique<TGrafikWindow>(TDesignGrafikView::Factory());
        window_->SetProject(&sample_.project);
        window_->SetCatalogues(&catalogue_.rails, &catalogue_.lengths, nullptr, nullptr);
        window_->SetPositionSource(&source_);
        return ShowAndDrawFirstFrame(*window_, {900, 600});
    }
    // The cast holds because Show builds the window with TDesignGrafikView's factory; another
    // factory there would need another cast here.
    TVandrekCustomGrafik& Design(TGrafikAnsicht kind) {
        return static_cast<TDesignGrafikView*>(window_->View(kind))->Design();
    }
};

TEST_F(GeneralBracketWindowGL, EveryTabDrawsTheBracketAndIsPhotographed) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    // The order must match the tabs: the loop index selects the page, and kinds[i] names the view
    // whose drawing is then examined.
    const TGrafikAnsicht kinds[3] = {gr3D, gr2DOben, gr2DSeite};
    const char* names[3] = {"3d", "plan", "side"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        window_->Pages()->setCurrentIndex(i);
        ASSERT_TRUE(ViewDrawn(*window_, kinds[i]));
        QTest::qWait(100);
        const QImage shot = window_->grab().toImage();
        EXPECT_TRUE(shot.save(
            QDir(ANKORADE_SCREENSHOT_DIR).filePath(QString("general-bracket-%1.png").arg(names[i]))));
        QImage view;
        ASSERT_TRUE(window_->GetSnapshot(view));
        // The top left pixel stands for the background, so the check needs a drawing that leaves
        // this corner free.
        EXPECT_FALSE(scenetest::NonBackgroundBounds(view, view.pixel(0, 0), 16).isEmpty()) << "a blank tab";
        // The plate and the member are drawn in every view.
        EXPECT_GE(EntitiesWithBrush(Design(kinds[i]), "Anbauteil"), 1);
        // Adding both counts lets the member pass with either of the two materials.
        EXPECT_GE(
            EntitiesWithBrush(Design(kinds[i]), "Beton") + EntitiesWithBrush(Design(kinds[i]), "Betonkante"),
            1);
    }
}

// The report shows its pictures for a calculated position only.
void Calculate(TPosition& p, const TDBRailsList& rails) {
    p.Channel().SetScrew(kSampleBoltGUID);
    // The field from SetUp and older results are cleared first, so what remains afterwards comes
    // from this calculation.
    p.Bracket().GetPressurePointList(0)->Clear();
    p.Results().Clear();
    TResult* result = p.Results().NewResult();
    result->SetRailGUID(kSampleRailGUID);
    result->SetScrewGUID(kSampleBoltGUID);
    StoreResultEdgeDistances(p, rails);
    std::mutex lock;
    // The mutex is local because RunCalcJob asks for one; no other thread shares it here.
    TCalcOutcome outcome = RunCalcJob(PrepareCalcJob(p, kCalcAllResults, ANKORADE_TEST_PROFILON), lock);
    // A failed ASSERT leaves just this helper, which is why the callers wrap it in
    // ASSERT_NO_FATAL_FAILURE.
    ASSERT_EQ(ApplyCalcOutcome(p, outcome), 0);
}

// The short report's 3D picture of the bracket fills its box in one direction at least.
TEST_F(GeneralBracketWindowGL, TheShortReportsPictureIsFittedToTheBracket) {
    REQUIRE_WINDOWED_GL();
    ASSERT_NO_FATAL_FAILURE(Calculate(*sample_.position, catalogue_.rails));
    ASSERT_TRUE(Show());
    TDBScrewslist screws;
    ASSERT_TRUE(screws.Initialize(GetDataDir() + kScrewsFileName));
    TdataModulReport module;
    module.SetDrawToMetafile(
        [&](void*, TMetafile*& metafile, TGrafikAnsicht view) { window_->DrawToMetafile(metafile, view); });
    module.UpdateReport(sample_.project, *sample_.position, &catalogue_.rails, &screws, &catalogue_.lengths);
    module.SetReportType(rtKurz);
    module.Run();
    const QImage picture = module.PictureOf("imgGeometrie");
    ASSERT_FALSE(picture.isNull());
    EXPECT_TRUE(picture.save(QDir(ANKORADE_SCREENSHOT_DIR).filePath("general-bracket-short-report-3d.png")));
    const QRect ink = InkBounds(picture);
    ASSERT_FALSE(ink.isNull());
    // Shares of the picture's own size keep the limits free of its resolution. In a picture of 600
    // x 400, ink of 180 x 390 gives 0.3 and 0.975 and passes; ink of 120 x 390 gives 0.2 in width
    // and fails as a strip.
    const double wide = double(ink.width()) / picture.width();
    const double high = double(ink.height()) / picture.height();
    EXPECT_GT(std::max(wide, high), 0.6) << "ink " << ink.width() << " x " << ink.height();
    EXPECT_GT(wide, 0.25) << "not a narrow strip";
}

TEST_F(GeneralBracketWindowGL, ReportPagesWithThePicturesAreWrittenAsImages) {
    REQUIRE_WINDOWED_GL();
    ASSERT_NO_FATAL_FAILURE(Calculate(*sample_.position, catalogue_.rails));
    ASSERT_TRUE(Show());
    TDBScrewslist screws;
    ASSERT_TRUE(screws.Initialize(GetDataDir() + kScrewsFileName));
    TdataModulReport module;
    int pictures = 0;
    module.SetDrawToMetafile([&](void*, TMetafile*& metafile, TGrafikAnsicht view) {
        // Counts requests, not kinds of view: the same view asked for twice would raise the number
        // checked below.
        ++pictures;
        window_->DrawToMetafile(metafile, view);
    });
    module.UpdateReport(sample_.project, *sample_.position, &catalogue_.rails, &screws, &catalogue_.lengths);
    module.SetReportType(rtLang);
    const report::Document document = module.Run();
    const std::filesystem::path dir =
        std::filesystem::path(ANKORADE_SCREENSHOT_DIR) / "general-bracket-report";
    std::filesystem::create_directories(dir);
    const std::filesystem::path pdf = dir / "general-bracket-long.pdf";
    QString error;
    ASSERT_TRUE(report::WritePdf(document, QString::fromStdString(pdf.string()), &error))
        << error.toStdString();
    EXPECT_EQ(pictures, 4) << "the 3D view, plan, side and result view of the bracket";
    // Needs pdftoppm on the search path. It renders pages 1 to 3 at 60 dpi as PNG files that start
    // with general-bracket-page; the quotes keep paths with spaces in one piece.
    const std::string command = "pdftoppm -r 60 -f 1 -l 3 -png '" + pdf.string() + "' '" +
                                (dir / "general-bracket-page").string() + "'";
    EXPECT_EQ(std::system(command.c_str()), 0) << command;
}

}  // namespace

}  // namespace general_bracket_window_gl_test
