// The graphics window with its views on an X server: a drawn 3D view, the tabs with a picture of
// each for a person to look at, the chains kept across tabs, no wheel zoom while panning, the
// hold-to-zoom that stops off the button, the printout's pictures and the snapshot file.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDir>
#include <QPainter>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>
#include <algorithm>
#include <functional>

#include "CADDocument.h"
#include "CADMainForm.h"
#include "CADView.h"
#include "CadExportTestSupport.h"
#include "ChannelLoads.h"
#include "DesignGrafikView.h"
#include "DirectMouse.h"
#include "Geometry.h"
#include "GetResources.h"
#include "GrafikMaker.h"
#include "GrafikWindow.h"
#include "Metafile.h"
#include "OffscreenGL.h"
#include "PraxorParameter.h"
#include "SceneViewer.h"
#include "ShownWindow.h"
#include "SimpleGrafikView.h"
#include "TextProvider.h"
#include "UserDialogs.h"
#include "UniCADObject.h"
#include "VandrekCustomGrafik.h"
#include "VectorMath.h"
#include "WindowedGL.h"

namespace grafik_window_gl_test {

namespace {

// Drives a TGrafikWindow on a real display and checks its tabs, zooming, clicks, highlighting,
// snapshots and printout pictures. GrafikWindowGL uses the simple views over a bare position with
// three loads, DesignGrafikWindowGL the design views over the sample project and its catalogues.
// Both register a TChooser as the dialog service, so messages are collected and file questions
// answered without a person. Tests that need a visible window call Show after preparing the
// position and before reading a view. Pixel checks count dark pixels or measure the drawn area and
// compare no stored images.
constexpr QRgb kBackground = 0xFFF0F0F0;

// Registers British texts for as long as the object lives. The provider is handed over as the
// address of a member, so the object must stay where it was built; the destructor leaves no
// provider set, rather than the one before.
class TBritish {
  public:
    TBritish() : FTexts(lseng) { SetTextProvider(&FTexts); }
    ~TBritish() { SetTextProvider(nullptr); }

  private:
    TGetResources FTexts;
};

// Answers the snapshot chooser with a scripted file and entry.
struct TChooser : IUserDialogs {
    // Empty means that the person cancelled the chooser.
    std::optional<TSaveFileChoice> answer;
    std::vector<std::string> titles, proposals, messages;
    int filterIndex = 0;
    std::string defaultExtension;
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        messages.push_back(text);
        return mrOk;
    }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return std::nullopt;
    }
    std::optional<TSaveFileChoice> ChooseSaveFileTyped(const std::string& title, const std::string& proposal,
                                                       const std::vector<TFileTypeFilter>& filters, int index,
                                                       const std::string& ext) override {
        titles.push_back(title);
        proposals.push_back(proposal);
        // Checked in the fake itself, so each snapshot question has to offer exactly two file
        // types.
        EXPECT_EQ(filters.size(), 2u);
        filterIndex = index;
        defaultExtension = ext;
        return answer;
    }
};

// Counts pixels darker than grey 200. White (255) and the views' background 0xF0F0F0 (240) stay
// out, and so do light tones of the drawing, so the result is a lower bound of what was drawn.
int DrawnPixels(const QImage& image) {
    int n = 0;
    const QImage rgb = image.convertToFormat(QImage::Format_RGB32);
    for (int y = 0; y < rgb.height(); ++y)
        for (int x = 0; x < rgb.width(); ++x)
            if (qGray(rgb.pixel(x, y)) < 200) ++n;
    return n;
}

class GrafikWindowGL : public ::testing::Test {
  protected:
    TBritish texts_;
    TChooser dialogs_;
    TProject project_;
    // Members are initialised in the order written: the position needs project_, and source_ below
    // needs the position. Moving one of them up would read a member that is not yet built.
    TPosition* position_ = project_.Positions().NewPosition();
    TFixedPosition source_{position_};
    std::unique_ptr<TGrafikWindow> window_;

    void SetUp() override {
        SetUserDialogs(&dialogs_);
        position_->Channel().SetLaenge(1000);
        position_->Loads().SetLoadType(ltnonregular);
        // The load type is set just before, so that the list is the irregular one this cast
        // expects. The loop then tops it up to three loads, however many it starts with.
        auto* loads = dynamic_cast<TLoadNonRegular*>(position_->Loads().LoadList());
        while (loads->Count() < 3) loads->NewLoad();
    }
    void TearDown() override {
        // The window goes first, while the dialogs, the source and the project it was given are
        // still there.
        window_.reset();
        SetUserDialogs(nullptr);
    }
    // The window shown with the position drawn; false when no frame came.
    bool Show() {
        window_ = std::make_unique<TGrafikWindow>(TSimpleGrafikView::Factory());
        window_->SetProject(&project_);
        window_->SetPositionSource(&source_);
        return ShowAndDrawFirstFrame(*window_, {800, 500});
    }
    // The cast holds because Show passes TSimpleGrafikView's factory.
    TSimpleGrafikView& Simple(TGrafikAnsicht kind) {
        return *static_cast<TSimpleGrafikView*>(window_->View(kind));
    }
    bool Drawn(TGrafikAnsicht kind) { return ViewDrawn(*window_, kind); }
};

TEST_F(GrafikWindowGL, The3DViewShowsThePosition) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    QImage shot;
    ASSERT_TRUE(window_->GetSnapshot(shot));
    EXPECT_GT(shot.width(), 500);
    EXPECT_GT(DrawnPixels(shot), 300) << "the block, the channel and three arrows";
    const QRect drawn = scenetest::NonBackgroundBounds(shot, kBackground, 24);
    // A third of the width: in a shot 780 pixels wide the drawing must span more than 260. A
    // drawing left at an unfitted, tiny scale would fail here even if it had enough dark pixels.
    EXPECT_GT(drawn.width(), shot.width() / 3) << "zoomed to the whole drawing";
}

TEST_F(GrafikWindowGL, EveryTabShowsItsViewAndIsPhotographedForAPerson) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    const TGrafikAnsicht kinds[3] = {gr3D, gr2DOben, gr2DSeite};
    const char* names[3] = {"3d", "plan", "side"};
    std::vector<QImage> shots;
    for (int i = 0; i < 3; ++i) {
        window_->Pages()->setCurrentIndex(i);
        // The tab index and kinds must run in the same order; this stops the test before a wrong
        // view is photographed.
        ASSERT_EQ(window_->GrafikAnsicht(), kinds[i]);
        ASSERT_TRUE(Drawn(kinds[i])) << names[i];
        QTest::qWait(100);
        const QImage window = window_->grab().toImage();
        ASSERT_TRUE(window.save(
            QDir(ANKORADE_SCREENSHOT_DIR).filePath(QString("grafik-window-%1.png").arg(names[i]))));
        QImage shot;
        ASSERT_TRUE(window_->GetSnapshot(shot));
        EXPECT_GT(DrawnPixels(shot), 100) << names[i];
        shots.push_back(shot);
    }
    // Neighbouring shots must differ, otherwise a tab change that kept the previous picture would
    // go unnoticed.
    EXPECT_NE(shots[0], shots[1]);
    EXPECT_NE(shots[1], shots[2]) << "the side view looks along the channel";
}

TEST_F(GrafikWindowGL, ATabChangeKeepsTheChainSettings) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    window_->ZoomBeton();  // the 3D view hides the load chains
    ASSERT_FALSE(window_->View(gr3D)->ShowMassketten().Contains(smLasten));
    // The hidden side view deliberately gets all four chains. After the tab change it must show
    // the two that ZoomBeton left in the 3D view, which proves that the settings were carried over
    // and not merely kept.
    window_->View(gr2DSeite)->SetShowMassketten({smLasten, smSchiene, smBeton, smRest});
    window_->Pages()->setCurrentIndex(2);
    EXPECT_EQ(window_->View(gr2DSeite)->ShowMassketten(), (TShowMassketten{smBeton, smRest}));
    window_->ZoomLasten();
    // From the last tab this wraps round to the first. The single load chain set by ZoomLasten on
    // the side view travels along with it.
    window_->SetNextTabSheet();
    EXPECT_EQ(window_->GrafikAnsicht(), gr3D);
    EXPECT_EQ(window_->View(gr3D)->ShowMassketten(), (TShowMassketten{smLasten}));
}

TEST_F(GrafikWindowGL, NoWheelZoomWhilePanning) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    TSimpleGrafikView& view = Simple(gr3D);
    const double s0 = view.SceneScale();
    EXPECT_TRUE(window_->DoOnMouseWheel(120, {}));
    // One notch of 120 multiplies the scale by 1.1. The tolerance is scaled with s0, so it does
    // not depend on how large the fitted drawing is.
    EXPECT_NEAR(view.SceneScale(), s0 * 1.1, 1e-9 * s0);
    window_->PanButton()->click();
    ASSERT_TRUE(window_->PanButton()->isChecked());
    EXPECT_EQ(view.InteractionState(), TViewInteraction::csPan);
    const double s1 = view.SceneScale();
    // The return value tells whether the wheel was used; while panning it must be false in both
    // directions and the scale exactly unchanged.
    EXPECT_FALSE(window_->DoOnMouseWheel(120, {}));
    EXPECT_FALSE(window_->DoOnMouseWheel(-120, {}));
    EXPECT_EQ(view.SceneScale(), s1);
    // A pan by mouse leaves the mode on: the next drag moves again.
    QWidget* gl = view.Form().View();
    QTest::mouseClick(gl, Qt::LeftButton, {}, QPoint(200, 200));
    QTest::mouseClick(gl, Qt::LeftButton, {}, QPoint(220, 210));
    EXPECT_EQ(view.InteractionState(), TViewInteraction::csPan);
    EXPECT_FALSE(window_->DoOnMouseWheel(120, {}));
    // The second press on the same button switches the tool off, and the wheel works again.
    window_->PanButton()->click();
    EXPECT_EQ(view.InteractionState(), TViewInteraction::csNone);
    EXPECT_TRUE(window_->DoOnMouseWheel(-120, {}));
    // A notch back multiplies by 0.9 and is not the inverse of a notch forward: s1 is 1.1 times
    // s0, so the scale ends at 0.99 times s0.
    EXPECT_NEAR(view.SceneScale(), s1 * 0.9, 1e-9 * s1);
}

TEST_F(GrafikWindowGL, HoldToZoomStopsWhenTheMouseLeavesTheButton) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    TSimpleGrafikView& view = Simple(gr3D);
    QToolButton* in = window_->ZoomInButton();
    QPoint cursor = in->mapToGlobal(in->rect().center());
    // The test supplies the pointer position instead of the real pointer. The lambda refers to the
    // local variable, so assigning to cursor later moves the pointer for the window.
    window_->SetCursorSource([&] { return cursor; });
    const double s0 = view.SceneScale();
    QTest::mousePress(in, Qt::LeftButton);
    // The limit is about 1.147 times the start. With steps of 1.05, two give 1.1025 and fall
    // short, three give 1.158 and pass, so the zoom must have repeated while the button was held.
    EXPECT_TRUE(QTest::qWaitFor([&] { return view.SceneScale() > s0 * 1.05 * 1.05 * 1.04; }, 3000));
    // Four pixels left of the button at half its height, with the mouse button still down.
    cursor = in->mapToGlobal(QPoint(-4, in->height() / 2));
    EXPECT_TRUE(QTest::qWaitFor([&] { return !window_->ZoomTimerActive(); }, 2000));
    const double stopped = view.SceneScale();
    // Time for a late timer tick to show itself; the scale must then be exactly the one read
    // before.
    QTest::qWait(100);
    EXPECT_EQ(view.SceneScale(), stopped) << "no zoom while held off the button";
    QTest::mouseRelease(in, Qt::LeftButton);
}

TEST_F(GrafikWindowGL, PrintoutPicturesOfEveryViewAtTheCallersSize) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    for (TGrafikAnsicht kind : {gr3D, gr2DOben, gr2DSeite, gr2DErgebnis}) {
        TMetafile metafile(QSize(600, 400));
        // DrawToMetafile takes the pointer by reference and so needs a variable. The checks below
        // read the local metafile itself, so the picture has to be recorded into the caller's
        // object.
        TMetafile* p = &metafile;
        window_->DrawToMetafile(p, kind);
        QImage played(600, 400, QImage::Format_RGB32);
        played.fill(Qt::white);
        QPainter painter(&played);
        metafile.play(&painter);
        // Ends the painting before the pixels are counted.
        painter.end();
        EXPECT_EQ(metafile.boundingRect().size(), QSize(600, 400)) << kind;
        EXPECT_GT(DrawnPixels(played), 50) << kind;
    }
    EXPECT_EQ(window_->GrafikAnsicht(), gr3D) << "the tab on screen stays";
    TMetafile untouched(QSize(600, 400));
    TMetafile* p = &untouched;
    // gr2D stands for none of the printable views: the call must return without recording
    // anything.
    window_->DrawToMetafile(p, gr2D);
    EXPECT_EQ(untouched.size(), 0u);
}

TEST_F(GrafikWindowGL, SnapshotsAreWrittenInTheChosenFormat) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    QTemporaryDir dir;
    // The entry is counted from 1: the checks below show that 1 writes a BMP and 2 a JPEG.
    dialogs_.answer = TSaveFileChoice{dir.filePath("view").toStdString(), 1};
    window_->SnapshotButton()->click();
    EXPECT_EQ(dialogs_.titles, (std::vector<std::string>{"Save snapshot as"}));
    EXPECT_EQ(dialogs_.defaultExtension, "jpg");
    // The JPEG entry is preselected, in line with the default extension; the scripted answer
    // overrides it with entry 1.
    EXPECT_EQ(dialogs_.filterIndex, 2);
    QImage bmp(dir.filePath("view.bmp"), "BMP");
    ASSERT_FALSE(bmp.isNull()) << "a name without extension gets the format's";
    EXPECT_GT(DrawnPixels(bmp), 300);
    // The name ends in .bmp but the chosen entry is JPEG. The chosen type wins and its extension
    // is appended, giving view.bmp.jpg, so the BMP written before is not overwritten.
    dialogs_.answer = TSaveFileChoice{dir.filePath("view.bmp").toStdString(), 2};
    window_->SnapshotButton()->click();
    EXPECT_FALSE(QImage(dir.filePath("view.bmp.jpg"), "JPG").isNull()) << "JPEG data never under a .bmp name";
    // A cancelled chooser writes nothing: the folder still holds just view.bmp and view.bmp.jpg,
    // and no message appears.
    dialogs_.answer.reset();
    window_->SnapshotButton()->click();
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files).size(), 2);
    EXPECT_TRUE(dialogs_.messages.empty());
}

TEST_F(GrafikWindowGL, AClickOnTheChannelReportsItsSortOrder) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    std::vector<int32_t> clicked;
    window_->SetOnConstructionClicked([&](int32_t so, const TLastMassList&) { clicked.push_back(so); });
    window_->Pages()->setCurrentIndex(1);
    ASSERT_TRUE(Drawn(gr2DOben));
    TCAD_View& view = *Simple(gr2DOben).Form().View();
    QTest::qWait(50);
    // The channel's long edge (20 mm beside its axis) midway between two load points.
    const TWinPoint edge = view.CAD_to_Screen({-8.0, 2.0, 0.0});
    QWidget* gl = view.ClientAreaGL();
    SendMouseMove(gl, QPoint(edge.X, edge.Y));
    QTest::mouseClick(gl, Qt::LeftButton, {}, QPoint(edge.X, edge.Y));
    // The whole list is compared: one click must give exactly one report.
    EXPECT_EQ(clicked, (std::vector<int32_t>{30}));
}

// The program's window: the design views over the sample channel.
class DesignGrafikWindowGL : public ::testing::Test {
  protected:
    TBritish texts_;
    TChooser dialogs_;
    TSampleCatalogue catalogue_;
    TSampleProject sample_{pmEurope, 1000};
    TFixedPosition source_{sample_.position};
    std::unique_ptr<TGrafikWindow> window_;

    void SetUp() override {
        SetUserDialogs(&dialogs_);
        // Set before Show, so the first drawing already has the channel in this position.
        sample_.position->Geometry().SetChannelPosition(cpWand);
    }
    void TearDown() override {
        window_.reset();
        SetUserDialogs(nullptr);
    }
    bool Show() {
        window_ = std::make_unique<TGrafikWindow>(TDesignGrafikView::Factory());
        window_->SetProject(&sample_.project);
        window_->SetCatalogues(&catalogue_.rails, &catalogue_.lengths, nullptr, nullptr);
        window_->SetPositionSource(&source_);
        return ShowAndDrawFirstFrame(*window_, {800, 500});
    }
    // Valid for this fixture alone, whose windows are built with TDesignGrafikView's factory.
    TVandrekCustomGrafik& Design(TGrafikAnsicht kind) {
        return static_cast<TDesignGrafikView*>(window_->View(kind))->Design();
    }
};

TEST_F(DesignGrafikWindowGL, The3DTabShowsTheChannelAndAClickOnItReportsSortOrder30) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    QTest::qWait(100);
    QImage shot;
    ASSERT_TRUE(window_->GetSnapshot(shot));
    shot.save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/graphics-window-design-3d.png"));
    // The corner pixel gives the background colour, so the check does not rely on a fixed one.
    const QRect drawn = scenetest::NonBackgroundBounds(shot, shot.pixel(0, 0), 16);
    ASSERT_FALSE(drawn.isEmpty()) << "a blank 3D tab";
    EXPECT_GT(drawn.width(), shot.width() / 4);

    TVandrekCustomGrafik& design = Design(gr3D);
    std::vector<TUniversalCADObject*> channel;
    // Collects the topmost nodes with sort order 30 and does not descend below them. Other nodes
    // are searched through their children.
    std::function<void(TUniversalCADList*)> walk = [&](TUniversalCADList* nodes) {
        for (int i = 0; nodes && i < nodes->Count(); ++i) {
            TUniversalCADObject* n = nodes->GetItem(i);
            if (n->SortOrder == 30) channel.push_back(n);
            else walk(n->ChildList());
        }
    };
    walk(design.Document()->CurrentFloor()->ChildList());
    ASSERT_FALSE(channel.empty()) << "the channel is drawn";
    // The limits start inside out, the maximum at the smallest value and the minimum at the
    // largest, so the first point sets both. If nothing were added, emin would stay above emax and
    // the assertion below would stop the test.
    TPoint3D emax = MinPoint3DValue, emin = MaxPoint3DValue;
    for (TUniversalCADObject* c : channel) c->UpdateLimits(emax, emin, false);
    ASSERT_LE(emin.x, emax.x);

    std::vector<int32_t> clicked;
    window_->SetOnConstructionClicked([&](int32_t so, const TLastMassList&) { clicked.push_back(so); });
    TCAD_View& view = *design.View();
    QWidget* gl = view.ClientAreaGL();
    // Across the channel a quarter of its length in (its middle carries the single load's plate,
    // arrows and bolt, which win the click), a pixel at a time, until a click lands on it (the
    // slot between its lips shows the concrete behind).
    const TPoint3D mid = CADUtilities::MidPoint3D(emax, emin);
    // For a channel from x = -50 to 50 the middle is 0 and the line of clicks lies at x = -25.
    const double x = mid.x - (emax.x - emin.x) / 4;
    const TWinPoint a = view.CAD_to_Screen({x, emin.y, emin.z});
    const TWinPoint b = view.CAD_to_Screen({x, emax.y, emax.z});
    // The longer of the two pixel distances, so neighbouring clicks are at most one pixel apart in
    // each direction. The 1 avoids a division by zero when both ends fall on the same pixel.
    const int steps = std::max({std::abs(b.X - a.X), std::abs(b.Y - a.Y), 1});
    // Stops at the first report of 30. Clicks before that may have reported other constructions,
    // so the list is searched instead of compared.
    for (int i = 0; i <= steps && std::find(clicked.begin(), clicked.end(), 30) == clicked.end(); ++i) {
        // Multiplies before dividing, because these are integers. From a to b 30 right and 12 down
        // there are 30 steps, and step 15 lies 15 right and 6 down.
        const QPoint p(a.X + (b.X - a.X) * i / steps, a.Y + (b.Y - a.Y) * i / steps);
        SendMouseMove(gl, p);
        QTest::mouseClick(gl, Qt::LeftButton, {}, p);
    }
    EXPECT_NE(std::find(clicked.begin(), clicked.end(), 30), clicked.end()) << "no click reported the channel";
    EXPECT_TRUE(dialogs_.messages.empty());
}

// The channel lights up in the design view on screen: exactly its constructions are selected. The
// loads are reported by a click but never selected (the view's rule), so their highlight leaves the
// selection empty.
TEST_F(DesignGrafikWindowGL, TheChannelAndTheLoadsLightUp) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    TVandrekCustomGrafik& design = Design(gr3D);
    std::vector<int32_t> channel;
    std::vector<int32_t> loads;
    // inLoads is handed down: once the walk has passed a group with sort order 10, constructions
    // at any depth below it count as loads. Groups themselves are not collected.
    std::function<void(TUniversalCADList*, bool)> walk = [&](TUniversalCADList* nodes, bool inLoads) {
        for (int i = 0; nodes && i < nodes->Count(); ++i) {
            TUniversalCADObject* n = nodes->GetItem(i);
            if (IsConstructionTyp(n->TypID()) && n->SortOrder == 30) channel.push_back(n->ID());
            if (IsConstructionTyp(n->TypID()) && inLoads) loads.push_back(n->ID());
            walk(n->ChildList(), inLoads || (IsGroupTyp(n->TypID()) && n->SortOrder == 10));
        }
    };
    walk(design.Document()->CurrentFloor()->ChildList(), false);
    ASSERT_FALSE(channel.empty()) << "the channel is drawn";
    ASSERT_FALSE(loads.empty()) << "the loads are drawn";
    // Sorted copies are compared, so the order in which the view selects does not matter.
    const auto Selected = [&] {
        std::vector<int32_t> ids = design.SelectedIDs();
        std::sort(ids.begin(), ids.end());
        return ids;
    };
    std::sort(channel.begin(), channel.end());
    std::sort(loads.begin(), loads.end());

    window_->HighlightSchiene();
    EXPECT_EQ(Selected(), channel);
    // Clears the channel's selection, so that the loads are compared against a selection of their
    // own.
    window_->UnHighlight();
    EXPECT_TRUE(Selected().empty());
    // Every construction of the loads' group: arrows, labels and their backgrounds.
    window_->HighlightLasten();
    // The selection must equal the constructions found below the group with sort order 10, a list
    // already shown not to be empty.
    EXPECT_EQ(Selected(), loads);
}

// The printout picture of a view, played back onto white.
QImage PrintoutPicture(TGrafikWindow& window, TGrafikAnsicht kind, QSize size) {
    // On the heap because the pointer is passed by reference; the delete below then frees whatever
    // object the variable holds after the call.
    auto* metafile = new TMetafile(size);
    window.DrawToMetafile(metafile, kind);
    QImage image(metafile->PixelSize(), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the metafile is deleted and the image returned.
        QPainter p(&image);
        metafile->play(&p);
    }
    delete metafile;
    return image;
}

// The whole drawing lies inside the picture, off its edges, and fills a good part of it.
void ExpectWholeDrawingInside(const QImage& image) {
    const QRect drawn = scenetest::NonBackgroundBounds(image, qRgb(255, 255, 255), 16);
    // A failed ASSERT returns from this helper alone; the calling loop carries on with its next
    // picture.
    ASSERT_FALSE(drawn.isEmpty()) << "a blank picture";
    EXPECT_GT(DrawnPixels(image), 50);
    // A margin of 4 pixels: in a picture of 600 x 400 the drawing must stay within 4 to 595 across
    // and 4 to 395 down. A drawing that touches the border may have been cut off.
    EXPECT_TRUE(image.rect().adjusted(4, 4, -4, -4).contains(drawn)) << "cut at the edge: " << drawn.x() << ","
                                                                     << drawn.y() << " " << drawn.width() << "x"
                                                                     << drawn.height();
    // One direction is enough, since a long narrow drawing can fill just one: at 600 x 400 more
    // than 200 pixels in width or more than 133 in height.
    EXPECT_TRUE(drawn.width() > image.width() / 3 || drawn.height() > image.height() / 3) << "not zoomed to the drawing";
}

TEST_F(DesignGrafikWindowGL, EveryPrintoutPictureOfTheDesignViewsIsDrawn) {
    REQUIRE_WINDOWED_GL();
    ASSERT_TRUE(Show());
    const TGrafikAnsicht kinds[4] = {gr3D, gr2DOben, gr2DSeite, gr2DErgebnis};
    const char* names[4] = {"3d", "plan", "side", "result"};
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(names[i]);
        const QImage image = PrintoutPicture(*window_, kinds[i], QSize(600, 400));
        image.save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/graphics-window-design-picture-%1.png").arg(names[i]));
        // Puts the pixel counts into the test's XML report, where they can be compared by hand.
        RecordProperty(std::string("drawn_") + names[i], DrawnPixels(image));
        EXPECT_EQ(image.size(), QSize(600, 400));
        // The result view draws only the attachment in its result form: a channel with direct
        // loads has none, so its picture stays white.
        if (kinds[i] == gr2DErgebnis) {
            EXPECT_EQ(DrawnPixels(image), 0);
        } else {
            ExpectWholeDrawingInside(image);
        }
    }
}

// A window that was never on screen (the printout before the drawing was looked at) draws its
// pictures in a context of its own: the perspective 3D view as well as the flat ones, at the
// report's sizes.
TEST_F(DesignGrafikWindowGL, PrintoutPicturesOfAWindowNeverShown) {
    REQUIRE_WINDOWED_GL();
    // Set up as in Show, but without showing the window, so no view has drawn a frame before the
    // pictures are asked for.
    window_ = std::make_unique<TGrafikWindow>(TDesignGrafikView::Factory());
    window_->SetProject(&sample_.project);
    window_->SetCatalogues(&catalogue_.rails, &catalogue_.lengths, nullptr, nullptr);
    window_->SetPositionSource(&source_);
    for (const TGrafikAnsicht kind : {gr3D, gr2DOben, gr2DSeite}) {
        // The sizes have different proportions (1.5 and about 1.67), so the fit has to follow each
        // picture and cannot be carried over from the one before.
        for (const QSize size : {QSize(600, 400), QSize(1500, 900)}) {
            SCOPED_TRACE(testing::Message() << "view " << int(kind) << " at " << size.width());
            ExpectWholeDrawingInside(PrintoutPicture(*window_, kind, size));
        }
    }
    // Drawing the pictures must not bring the window on screen as a side effect.
    EXPECT_FALSE(window_->isVisible());
}

TEST_F(DesignGrafikWindowGL, ARefusedDrawingIsReportedOnceForAllViews) {
    REQUIRE_WINDOWED_GL();
    // 1500 irregular loads fit the load sort orders, but their 7 labels each would not.
    sample_.position->Loads().SetBemessungslasten(false);
    // The type comes before the cast on the next line, which needs the irregular list.
    sample_.position->Loads().SetLoadType(ltnonregular);
    auto* loads = dynamic_cast<TLoadNonRegular*>(sample_.position->Loads().LoadList());
    while (loads->Count() < 1500) loads->NewLoad();
    ASSERT_TRUE(Show());
    EXPECT_TRUE(dialogs_.messages.empty()) << "without labels the drawing fits";
    // Brings in the load labels: 1500 loads with 7 each make 10500, where the drawing without them
    // was accepted.
    window_->ZoomLasten();
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0], GetRes(kTextZuvieleLasten));
    // The plan view labels its loads too: refused as well, and silent about it.
    window_->Pages()->setCurrentIndex(1);
    window_->UpdateGrafik();
    // No metafile is supplied here. Whatever the call leaves in the variable is deleted, and
    // deleting a null pointer does nothing.
    TMetafile* picture = nullptr;
    window_->DrawToMetafile(picture, gr2DOben);
    delete picture;
    EXPECT_EQ(dialogs_.messages.size(), 1u);
    // A refused drawing leaves no chains behind from an earlier one.
    EXPECT_EQ(Design(gr2DOben).LastMassList().size(), 0u);
    // Once a view draws the position again, a later refusal is said again.
    sample_.position->Loads().SetBemessungslasten(true);  // 4 labels a load: they fit
    // 1500 loads with 4 labels each make 6000, which is accepted. This success also ends the
    // silence about refusals.
    window_->UpdateGrafik();
    EXPECT_GT(Design(gr2DOben).LastMassList().size(), 0u);
    sample_.position->Loads().SetBemessungslasten(false);
    window_->UpdateGrafik();
    // One message from the first refusal and one from this, although several views are refused
    // each time.
    EXPECT_EQ(dialogs_.messages.size(), 2u);
}

// A member edge of 2,000 km: the views build nothing (no tessellated outline, no bars) and say
// why once; back at a normal size the channel is drawn again.
TEST_F(DesignGrafikWindowGL, AnAbsurdSizeBuildsNoSceneAndANormalSizeDraws) {
    REQUIRE_WINDOWED_GL();
    TGeometry& g = sample_.position->Geometry();
    g.SetHasC1_1(true);
    // In millimetres: 2e9 is 2,000 km, far beyond the 20 m named in the message.
    g.SetC1_1Schiene(2e9);
    // Counts entities over all floors of the view's document, so a leftover on a floor that is not
    // current would be found too.
    const auto Entities = [&](TGrafikAnsicht kind) {
        int n = 0;
        std::function<void(TUniversalCADList*)> walk = [&](TUniversalCADList* nodes) {
            for (int i = 0; nodes && i < nodes->Count(); ++i) {
                TUniversalCADObject* node = nodes->GetItem(i);
                n += node->Entities() ? node->Entities()->Count() : 0;
                walk(node->ChildList());
            }
        };
        walk(&Design(kind).Document()->Floors());
        return n;
    };
    Show();  // whether the empty view reports a frame does not matter here
    ASSERT_EQ(dialogs_.messages.size(), 1u);
    EXPECT_EQ(dialogs_.messages[0],
              "The position is larger than the drawing can show: its channel length or a distance to an edge "
              "of the member exceeds 20 m. Nothing is drawn until it is smaller.");
    EXPECT_EQ(Entities(gr3D), 0);
    // Going to the plan and back gives both views a chance to draw; neither may build anything or
    // repeat the message.
    window_->Pages()->setCurrentIndex(1);
    window_->Pages()->setCurrentIndex(0);
    EXPECT_EQ(Entities(gr3D), 0);
    EXPECT_EQ(Entities(gr2DOben), 0);
    EXPECT_EQ(dialogs_.messages.size(), 1u);

    // Changing the geometry alone does not redraw; the scene is rebuilt by the UpdateGrafik that
    // follows.
    g.SetC1_1Schiene(150);
    window_->UpdateGrafik();
    EXPECT_GT(Entities(gr3D), 0);
    EXPECT_EQ(dialogs_.messages.size(), 1u);
}

TEST(GrafikMakerGL, OnADisplayWithOpenGLTheWindowIsMade) {
    REQUIRE_WINDOWED_GL();
    // Declared before the window, so the texts are still registered when the window is destroyed.
    TBritish texts;
    EXPECT_TRUE(CanHostGrafikViews());
    bool fallback = false;
    // The callback supplies a substitute for displays that cannot host the views. It returns null
    // here, and the flag shows whether it was called at all.
    std::unique_ptr<TGrafik> g = MakeGrafik([&] {
        fallback = true;
        return std::unique_ptr<TGrafik>();
    });
    EXPECT_FALSE(fallback);
    auto* window = dynamic_cast<TGrafikWindow*>(g.get());
    ASSERT_NE(window, nullptr);
    // The window has been given no project or position, so there is nothing to export yet.
    EXPECT_FALSE(window->ExportDXFButton()->isEnabled());
}

}  // namespace

}  // namespace grafik_window_gl_test
