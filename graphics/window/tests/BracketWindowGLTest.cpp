// The top-of-slab and the front-face bracket in the program's graphics window on an X server
// (xvfb-run -a): a picture of every tab and the first report page that shows a drawing, written to
// the build folder for a person to look at. Only that something was drawn is checked here; what is
// drawn is tested on the entities (graphics/tests).

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>
#include <algorithm>

#include "AnchorLoads.h"
#include "Bracket.h"
#include "BracketDefaults.h"
#include "CadExportTestSupport.h"
#include "ChannelLoads.h"
#include "CommonFolders.h"
#include "CurrentPosition.h"
#include "DesignGrafikView.h"
#include "Geometry.h"
#include "GrafikWindow.h"
#include "Metafile.h"
#include "OffscreenGL.h"
#include "Output.h"
#include "PictureInk.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "Results.h"
#include "ShownWindow.h"
#include "UserDialogs.h"
#include "WindowedGL.h"

namespace bracket_window_gl_test {

namespace {

// Answers every message silently.
struct TSilentDialogs : IUserDialogs {
    // Kept in order of arrival, so that a test can check that nothing was reported.
    std::vector<std::string> messages;
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        messages.push_back(text);
        return mrOk;
    }
    // Both file choosers come back without a file, so no test waits for a person.
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<TSaveFileChoice> ChooseSaveFileTyped(const std::string&, const std::string&,
                                                       const std::vector<TFileTypeFilter>&, int,
                                                       const std::string&) override {
        return std::nullopt;
    }
};

// Counts the pixels whose qGray value is below 200. White (255) and pure yellow (215) do not
// count, pure red (87) does; a null image has no rows and gives 0.
int DrawnPixels(const QImage& image) {
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) < 200) ++n;
    return n;
}

// One row of test parameters. The position and the shape must describe the same bracket, since
// SetUp hands them over separately; the name ends up in the test name and the picture files.
struct BracketKind {
    const char* name;
    TChannelPosition position;
    TBracketShape shape;
};

// SetUp prepares the bracket position, but the window is only built by Show, after a test has
// asked for windowed OpenGL.
class BracketWindowGL : public ::testing::TestWithParam<BracketKind> {
  protected:
    TBritishTexts texts_;
    TSilentDialogs dialogs_;
    TSampleCatalogue catalogue_;
    TDBScrewslist screws_;
    TSampleProject sample_{pmEurope, 300};
    // Must stay below sample_: members are initialised in the order of declaration, and this one
    // reads sample_.position.
    TFixedPosition source_{sample_.position};
    std::unique_ptr<TGrafikWindow> window_;

    void SetUp() override {
        SetUserDialogs(&dialogs_);
        EXPECT_TRUE(screws_.Initialize(GetDataDir() + kScrewsFileName));
        TPosition& p = *sample_.position;
        p.SetNumber("B1");
        p.Geometry().SetChannelPosition(GetParam().position);
        p.Loads().SetLoadType(ltBracket);
        InitBracketValues(p, GetParam().shape);
        // Set after InitBracketValues, so these forces stand whatever values that call fills in.
        p.Bracket().SetN(10);
        p.Bracket().SetVz(-5);
        p.Bracket().SetVy(2);
    }
    void TearDown() override {
        // The window goes first, while the project, the catalogues and the dialogs it may still
        // reach exist. If Show never ran, the pointer is null and the reset does nothing.
        window_.reset();
        SetUserDialogs(nullptr);
    }
    // Gives the window its project, catalogues and position before it is shown, so that the first
    // frame already has the bracket to draw.
    bool Show() {
        window_ = std::make_unique<TGrafikWindow>(TDesignGrafikView::Factory());
        window_->SetProject(&sample_.project);
        window_->SetCatalogues(&catalogue_.rails, &catalogue_.lengths, &screws_, nullptr);
        window_->SetPositionSource(&source_);
        return ShowAndDrawFirstFrame(*window_, {900, 600});
    }
    // The name and the suffix keep the pictures apart, as in
    // "bracket-drawing-front-face-plan.png"; a later run overwrites them.
    QString Picture(const QString& what) const {
        return QDir(ANKORADE_SCREENSHOT_DIR)
            .filePath(QString("bracket-drawing-%1-%2.png").arg(GetParam().name, what));
    }
};

TEST_P(BracketWindowGL, EveryTabIsPhotographedForAPerson) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    // In the order of the tabs, because i selects the page as well as the expected view: page 1
    // has to give gr2DOben.
    const TGrafikAnsicht kinds[3] = {gr3D, gr2DOben, gr2DSeite};
    const char* names[3] = {"3d", "plan", "side"};
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(names[i]);
        window_->Pages()->setCurrentIndex(i);
        ASSERT_EQ(window_->GrafikAnsicht(), kinds[i]);
        ASSERT_TRUE(ViewDrawn(*window_, kinds[i]));
        QTest::qWait(100);
        ASSERT_TRUE(window_->grab().toImage().save(Picture(names[i])));
        // The pixels are counted on the view's own snapshot, not on the grabbed window, where the
        // tool bar and tabs alone could pass the check.
        QImage shot;
        ASSERT_TRUE(window_->GetSnapshot(shot));
        EXPECT_GT(DrawnPixels(shot), 100);
    }
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_P(BracketWindowGL, TheReportPageWithTheDrawingIsAnImageForAPerson) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    // A governing load position, so that the report has its input and drawing sections.
    TPosition& p = *sample_.position;
    TResult* result = p.Results().NewResult();
    result->SetRailGUID(p.Channel().Typ());
    TLaststellungEU* ls = result->Laststellungslist().NewLaststellungEU();
    // Gives anchors at x = 25 and 275 and loads at x = 100 and 200.
    for (int i = 0; i < 2; ++i) {
        TAnchorLoadEU* a = ls->Ankerlasten().NewDesignlastEU();
        a->Setx(25.0 + 250.0 * i);
        a->SetNd(2.0);
        TDesignLoadEU* d = ls->Bemessungslasten().NewDesignlastEU();
        d->Setx(100.0 + 100.0 * i);
        d->SetNd(5.0);
    }
    TdataModulReport report;
    report.UpdateReport(sample_.project, *sample_.position, &catalogue_.rails, &screws_, &catalogue_.lengths);
    int pictures = 0;
    // Has to be set before Run, which calls it for the drawings. It captures by reference, so the
    // window and the counter must outlive the run.
    report.SetDrawToMetafile([&](void*, TMetafile*& metafile, TGrafikAnsicht view) {
        ++pictures;
        window_->DrawToMetafile(metafile, view);
    });
    report.SetReportType(rtLang);
    const report::Document doc = report.Run();
    ASSERT_FALSE(doc.pages.empty());
    EXPECT_GT(pictures, 0) << "the report asked for the bracket's drawing";
    // The page with the most pictures (every page has the logo; the drawings come on top).
    size_t best = 0;
    // Starts below zero so that even a page without images is taken at first.
    int most = -1;
    for (size_t i = 0; i < doc.pages.size(); ++i) {
        int images = 0;
        for (const report::PageItem& item : doc.pages[i].items)
            images += item.kind == report::PageItem::Kind::Image;
        // Strictly greater, so the earliest page wins a tie: with 1, 3 and 3 images the second
        // page is chosen.
        if (images > most) best = i, most = images;
    }
    EXPECT_GT(most, 1) << "a page with the bracket's drawings";
    const QImage page = report::RenderPage(doc.pages[best], 100);
    ASSERT_TRUE(page.save(Picture("report-page")));
    EXPECT_GT(DrawnPixels(page), 1000);
}

// The short report's 3D picture of the bracket fills its box in one direction at least: the
// drawing is fitted to the bracket, not shrunk to a strip a few millimetres wide.
TEST_P(BracketWindowGL, TheShortReportsPictureIsFittedToTheBracket) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    TPosition& p = *sample_.position;
    TResult* result = p.Results().NewResult();
    result->SetRailGUID(p.Channel().Typ());
    TLaststellungEU* ls = result->Laststellungslist().NewLaststellungEU();
    ls->Ankerlasten().NewDesignlastEU()->Setx(25);
    ls->Bemessungslasten().NewDesignlastEU()->Setx(100);
    TdataModulReport report;
    report.UpdateReport(sample_.project, p, &catalogue_.rails, &screws_, &catalogue_.lengths);
    report.SetDrawToMetafile(
        [&](void*, TMetafile*& metafile, TGrafikAnsicht view) { window_->DrawToMetafile(metafile, view); });
    report.SetReportType(rtKurz);
    report.Run();
    const QImage picture = report.PictureOf("imgGeometrie");
    // Also guards the divisions below, as a null picture has zero width and height.
    ASSERT_FALSE(picture.isNull());
    ASSERT_TRUE(picture.save(Picture("short-report-3d")));
    const QRect ink = InkBounds(picture);
    ASSERT_FALSE(ink.isNull());
    const double wide = double(ink.width()) / picture.width();
    const double high = double(ink.height()) / picture.height();
    // Ink of 260 x 90 in a 400 x 300 picture gives 0.65 and 0.3 and passes. Ink of 40 x 280 passes
    // here with 0.93 in height, but its width of 0.1 fails the next check.
    EXPECT_GT(std::max(wide, high), 0.6) << "ink " << ink.width() << " x " << ink.height() << " of "
                                         << picture.width() << " x " << picture.height();
    EXPECT_GT(wide, 0.25) << "not a narrow strip";
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BracketWindowGL,
    ::testing::Values(BracketKind{"top-of-slab", cpTopOfSlabBracket, TBracketShape::TopOfSlab},
                      BracketKind{"front-face", cpFrontFaceBracket, TBracketShape::FrontFace}),
    [](const auto& i) {
        // GoogleTest allows only letters, digits and underscores in these names, so "top-of-slab"
        // becomes "top_of_slab".
        std::string n = i.param.name;
        for (char& c : n)
            if (c == '-') c = '_';
        return n;
    });

}  // namespace

}  // namespace bracket_window_gl_test
