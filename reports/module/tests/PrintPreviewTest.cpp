// The print preview on the offscreen platform: the printer line and paper name, the navigation
// buttons, the zoom edit, keys and wheel, and the exports (the window shows again on every path; a
// failed export says so and leaves a file that was there untouched).
#include <gtest/gtest.h>

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <filesystem>
#include <fstream>
#include <random>

#include "PrintPreview.h"
#include "ReportTestSupport.h"
#include "ReportViewer.h"
#include "UniErrors.h"
#include "UserDialogs.h"

namespace print_preview_test {

namespace {

namespace fs = std::filesystem;

// Answers the save chooser with a set file (or cancels) and records the message boxes.
class TFakeDialogs : public IUserDialogs {
  public:
    // Set this before triggering an export; left empty, the typed chooser answers as if the user
    // had cancelled.
    std::optional<std::string> saveAs;
    std::vector<std::string> messages;
    int choosers = 0;
    // Starts true so that a check for a hidden window also fails when the chooser did not open or
    // `watched` was not set.
    bool windowVisibleAtChooser = true;
    // The window whose visibility is noted when the chooser opens; not owned, and null leaves
    // windowVisibleAtChooser as it is.
    QWidget* watched = nullptr;

    // Answers at once, so no modal box holds up the test; the recorded texts are what the tests
    // compare.
    int MessageDlg(const std::string& text, TMsgDlgType, unsigned) override {
        messages.push_back(text);
        return mrOk;
    }
    std::optional<std::string> ChooseSaveFile(const std::string&, const std::string&) override {
        return saveAs;
    }
    std::optional<TSaveFileChoice> ChooseSaveFileTyped(const std::string&, const std::string&,
                                                       const std::vector<TFileTypeFilter>&, int,
                                                       const std::string&) override {
        // Counted before the cancel branch, so a cancelled chooser counts too.
        ++choosers;
        if (watched) windowVisibleAtChooser = watched->isVisible();
        if (!saveAs) return std::nullopt;
        return TSaveFileChoice{*saveAs, 1};
    }
};

// Binds the dialogs for one scope. Declare it after the dialogs object, so that the pointer is
// cleared before that object is destroyed. The destructor sets null rather than an earlier
// binding, so two of these must not be nested.
class TBoundDialogs {
  public:
    explicit TBoundDialogs(IUserDialogs& d) { SetUserDialogs(&d); }
    ~TBoundDialogs() { SetUserDialogs(nullptr); }
};

// A folder of its own for each test, removed with its contents at the end of the scope. The random
// suffix keeps runs at the same time apart.
struct TTempDir {
    fs::path path;
    TTempDir() {
        std::random_device rd;
        path = fs::temp_directory_path() / ("ankorade-preview-" + std::to_string(rd()));
        fs::create_directories(path);
    }
    ~TTempDir() {
        // With an error code remove_all reports a failure instead of throwing, which a destructor
        // must not do.
        std::error_code ec;
        fs::remove_all(path, ec);
    }
};

// Reads the bytes unchanged. A file that cannot be opened gives an empty string, so a check of its
// first characters fails instead of crashing.
std::string ReadAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The lambdas copy `printer` and `rtf`, because they are called long after these parameters are
// gone. Print reports success unless a test replaces it.
TPrintPreviewServices Services(std::optional<TPrinterPage> printer, bool rtf = false) {
    TPrintPreviewServices s;
    s.Printer = [printer] { return printer; };
    s.RTFExport = [rtf] { return rtf; };
    s.Print = [](const report::Document&) { return true; };
    return s;
}

// A project of `positions` positions; its parts list runs over several pages when there are many.
struct PreviewFixture : TReportFixture {
    // The base fixture brings the first position, so the loop starts at 1: for 120 positions it
    // adds 119, numbered P2 to P120.
    explicit PreviewFixture(int positions = 1, TProductMode mode = pmEurope) : TReportFixture(mode) {
        for (int i = 1; i < positions; ++i) {
            TPosition* p = project.Positions().NewPosition();
            p->Channel().SetTyp(kReportRailGUID);
            p->SetNumber("P" + std::to_string(i + 1));
        }
        Update();
        module->SetReportType(rtStueckliste);
    }
    // Builds the window with its report but does not show it; each test calls show() or
    // ShowModal() where it needs to. Declare the fixture before the returned form, so that the
    // form is destroyed while project and module still exist.
    std::unique_ptr<TfrmPrintPreview> Preview(TPrintPreviewServices services) {
        auto form = std::make_unique<TfrmPrintPreview>(std::move(services));
        form->Init(project, *position);
        form->SetReport(*module);
        form->Actualize();
        return form;
    }
};

// ---- printer line and paper name ------------------------------------------------------------------

struct PrinterCase {
    // Becomes part of the test's name, so it must be unique and hold letters, digits and
    // underscores only.
    const char* name;
    double widthMm, heightMm;
    TProductMode mode;
    const char* paper;
    const char* line;
};

class PrinterLineTest : public ::testing::TestWithParam<PrinterCase> {};

TEST_P(PrinterLineTest, PaperNameAndLine) {
    const PrinterCase& c = GetParam();
    PreviewFixture f(1, c.mode);
    const double dpi = 600;
    // The page is given in printer dots: 215.9 mm / 25.4 * 600 dpi = 5100 dots and 279.4 mm gives
    // 6600. The expected line shows that the window turns them back into millimetres or inches.
    auto form = f.Preview(
        Services(TPrinterPage{"Office", c.widthMm / 25.4 * dpi, c.heightMm / 25.4 * dpi, dpi, dpi}));
    form->show();
    EXPECT_EQ(form->Papierformat(), c.paper);
    EXPECT_EQ(form->PrinterLabel()->text().toStdString(), c.line);
}

// The paper name is not the nearest format: 216 x 280 mm is 0.1 and 0.6 mm off Letter and still
// counts as A4, while the line prints the size as measured. The last case is the first one's page
// in the imperial mode: 215.9 mm becomes 8.5 in.
INSTANTIATE_TEST_SUITE_P(
    Preview, PrinterLineTest,
    ::testing::ValuesIn(std::vector<PrinterCase>{
        {"letter", 215.9, 279.4, pmEurope, "Letter",
         "text 1752: Office (text 1753: 215.9 x 279.4 mm; Letter)"},
        {"a4", 210, 297, pmEurope, "A4", "text 1752: Office (text 1753: 210 x 297 mm; A4)"},
        {"nearly_letter", 216, 280, pmEurope, "A4", "text 1752: Office (text 1753: 216 x 280 mm; A4)"},
        {"letter_in_inches", 215.9, 279.4, pmUSA_imperial, "Letter",
         "text 1752: Office (text 1753: 8.5 x 11 in; Letter)"},
    }),
    [](const auto& info) { return std::string(info.param.name); });

// The pages do not depend on a printer: A4 is the fallback, and the parts list of one position is
// still laid out on one page.
TEST(Preview, NoPrinterLeavesTheLineEmptyAndA4) {
    PreviewFixture f;
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    EXPECT_EQ(form->Papierformat(), "A4");
    EXPECT_TRUE(form->PrinterLabel()->text().isEmpty());
    EXPECT_EQ(form->Viewer()->PageCount(), 1);
}

TEST(Preview, CaptionsAndButtons) {
    PreviewFixture f;
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    EXPECT_EQ(form->windowTitle().toStdString(), "text 1159");
    EXPECT_EQ(form->ButtonCancel()->text().toStdString(), "text 1434");
    // isVisible() is false for any child of a window not yet shown, so this check says something
    // only after show().
    EXPECT_FALSE(form->ButtonOK()->isVisible());
    EXPECT_EQ(form->Action("actPDF")->toolTip().toStdString(), "text 1255");
    EXPECT_EQ(form->Action("actLast")->toolTip().toStdString(), "text 1262");
    EXPECT_TRUE(form->Action("actZoomWholePage")->isChecked());
    EXPECT_EQ(form->size(), QSize(900, 700));
    EXPECT_EQ(form->minimumSize(), QSize(600, 400));
}

// ---- navigation, zoom, keys, wheel --------------------------------------------------------------------

TEST(Preview, OnePageReportDisablesAllPaging) {
    // No show() is needed here: unlike visibility, the enabled state does not depend on the window
    // being on screen.
    PreviewFixture f;
    auto form = f.Preview(Services(std::nullopt));
    for (const char* name : {"btnFirst", "btnPrev", "btnNext", "btnLast"})
        EXPECT_FALSE(form->Button(name)->isEnabled()) << name;
}

TEST(Preview, PagingButtonsFollowThePage) {
    PreviewFixture f(120);
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    const int count = form->Viewer()->PageCount();
    // With fewer than three pages there would be no page between the first and the last; the test
    // stops here instead of checking the wrong thing.
    ASSERT_GE(count, 3);
    EXPECT_FALSE(form->Button("btnPrev")->isEnabled());
    EXPECT_TRUE(form->Button("btnNext")->isEnabled());
    form->Action("actLast")->trigger();
    EXPECT_EQ(form->Viewer()->AbsolutePageNo(), count);
    EXPECT_TRUE(form->Button("btnFirst")->isEnabled());
    EXPECT_FALSE(form->Button("btnLast")->isEnabled());
    EXPECT_EQ(form->PageEdit()->text().toStdString(), std::to_string(count) + " / " + std::to_string(count));
}

TEST(Preview, TypedZoomTakesEffectOnEnter) {
    PreviewFixture f;
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    // A widget gets the keyboard focus only in the active window; without this the hasFocus()
    // check below could fail.
    QApplication::setActiveWindow(form.get());
    QLineEdit* edit = form->PercentEdit();
    edit->setFocus();
    ASSERT_TRUE(edit->hasFocus());
    // Typing replaces the selection; otherwise the digits would be added to the zoom already in
    // the field.
    edit->selectAll();
    QTest::keyClicks(edit, "150");
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(form->Viewer()->ZoomSetting(), zsPercentage);
    // The first value is the setting, the second the zoom in use; a typed percentage must reach
    // both.
    EXPECT_EQ(form->Viewer()->ZoomPercentage(), 150);
    EXPECT_EQ(form->Viewer()->CalculatedZoom(), 150);
    // The field keeps the text as typed, without the " %" it shows when the window opens.
    EXPECT_EQ(edit->text().toStdString(), "150");
    // A typed percentage belongs to none of the zoom actions, so even the whole page action,
    // checked at the start, must let go.
    for (const char* name : {"actZoomWholePage", "actZoomPageWidth", "actZoom100Percent"})
        EXPECT_FALSE(form->Action(name)->isChecked()) << name;
    // A zoom action checks itself alone.
    form->Action("actZoom100Percent")->trigger();
    EXPECT_TRUE(form->Action("actZoom100Percent")->isChecked());
    EXPECT_FALSE(form->Action("actZoomWholePage")->isChecked());
    EXPECT_EQ(form->Viewer()->CalculatedZoom(), 100);
}

TEST(Preview, PageKeysDoNothingWhileAnEditHasTheFocus) {
    PreviewFixture f(120);
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    QApplication::setActiveWindow(form.get());
    form->PercentEdit()->setFocus();
    ASSERT_TRUE(form->PercentEdit()->hasFocus());
    QTest::keyClick(form->PercentEdit(), Qt::Key_PageDown);
    EXPECT_EQ(form->Viewer()->AbsolutePageNo(), 1);
    // The same key now goes to a button, which shows that the edit's focus was what held the page
    // before.
    form->ButtonCancel()->setFocus();
    QTest::keyClick(form->ButtonCancel(), Qt::Key_PageDown);
    EXPECT_EQ(form->Viewer()->AbsolutePageNo(), 2);
    QTest::keyClick(form->ButtonCancel(), Qt::Key_End);
    EXPECT_EQ(form->Viewer()->AbsolutePageNo(), form->Viewer()->PageCount());
    QTest::keyClick(form->ButtonCancel(), Qt::Key_Home);
    EXPECT_EQ(form->Viewer()->AbsolutePageNo(), 1);
}

TEST(Preview, WheelScrollsThenTurnsThePage) {
    PreviewFixture f(120);
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    form->Action("actZoom100Percent")->trigger();
    TReportViewer* viewer = form->Viewer();
    QScrollBar* bar = viewer->verticalScrollBar();
    // One wheel step moves ten single steps. The range must be longer than that, or the bar would
    // stop at its maximum and the next check would compare the wrong value.
    ASSERT_GT(bar->maximum(), 10 * bar->singleStep());
    form->FormMouseWheelDown();
    EXPECT_EQ(bar->value(), 10 * bar->singleStep());
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    // Down to the bottom, then the next page from its top.
    int turns = 0;
    while (viewer->AbsolutePageNo() == 1 && turns++ < 1000) form->FormMouseWheelDown();
    // The loop above gives up after 1000 turns, so a wheel that never leaves page 1 fails here
    // instead of hanging the test.
    EXPECT_EQ(viewer->AbsolutePageNo(), 2);
    EXPECT_EQ(bar->value(), 0);
    // Up at the top goes back to the previous page's bottom.
    form->FormMouseWheelUp();
    EXPECT_EQ(viewer->AbsolutePageNo(), 1);
    EXPECT_EQ(bar->value(), bar->maximum());
    // On the last page the wheel stops at the bottom.
    viewer->LastPage();
    for (int i = 0; i < 1000; ++i) form->FormMouseWheelDown();
    EXPECT_EQ(viewer->AbsolutePageNo(), viewer->PageCount());
    // A real wheel turn over the viewer reaches the window's handler; whole page: next page.
    form->Action("actZoomWholePage")->trigger();
    viewer->FirstPage();
    // An angle of -120 is one notch towards the user. The event goes to the viewport, where a
    // scroll area receives its wheel events; with the whole page in view there is nothing to
    // scroll, so one notch turns the page.
    QWheelEvent wheel(QPointF(50, 50), QPointF(50, 50), QPoint(), QPoint(0, -120), Qt::NoButton,
                      Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewer->viewport(), &wheel);
    EXPECT_EQ(viewer->AbsolutePageNo(), 2);
}

// ---- exports ----------------------------------------------------------------------------------------

TEST(Preview, RtfExportOnlyWithTheSwitch) {
    TTempDir dir;
    {
        PreviewFixture f;
        auto form = f.Preview(Services(std::nullopt, false));
        form->show();
        // The window is shown first, otherwise the button would count as invisible with the switch
        // on as well.
        EXPECT_FALSE(form->Button("btnRTF")->isVisible());
    }
    PreviewFixture f;
    TFakeDialogs dialogs;
    TBoundDialogs bound(dialogs);
    auto form = f.Preview(Services(std::nullopt, true));
    form->show();
    EXPECT_TRUE(form->Button("btnRTF")->isVisible());
    dialogs.saveAs = (dir.path / "report").string();  // typed without an extension
    dialogs.watched = form.get();
    form->Action("actRTF")->trigger();
    const std::string rtf = ReadAll(dir.path / "report.rtf");
    // rfind from position 0 can match only at the very start, so 0 means that the file begins with
    // the RTF header.
    EXPECT_EQ(rtf.rfind("{\\rtf1", 0), 0u);
    EXPECT_NE(rtf.find("text 1653"), std::string::npos);
    EXPECT_TRUE(dialogs.messages.empty());
    EXPECT_FALSE(dialogs.windowVisibleAtChooser);
    EXPECT_TRUE(form->isVisible());
}

TEST(Preview, CancelledExportWritesNothingAndShowsTheWindowAgain) {
    TTempDir dir;
    PreviewFixture f;
    TFakeDialogs dialogs;
    TBoundDialogs bound(dialogs);
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    // saveAs stays unset, which makes the chooser answer as cancelled.
    dialogs.watched = form.get();
    form->Action("actPDF")->trigger();
    EXPECT_EQ(dialogs.choosers, 1);
    EXPECT_FALSE(dialogs.windowVisibleAtChooser);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(fs::is_empty(dir.path));
    EXPECT_TRUE(dialogs.messages.empty());
}

TEST(Preview, PdfExportWritesTheFile) {
    TTempDir dir;
    PreviewFixture f;
    TFakeDialogs dialogs;
    TBoundDialogs bound(dialogs);
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    dialogs.saveAs = (dir.path / "out.pdf").string();
    form->Action("actPDF")->trigger();
    EXPECT_EQ(ReadAll(dir.path / "out.pdf").rfind("%PDF", 0), 0u);
    EXPECT_TRUE(form->isVisible());
    EXPECT_TRUE(dialogs.messages.empty());
}

// A file that cannot be written says why: here its name is too long for the file system.
TEST(Preview, AFailedWriteSaysWhy) {
    TTempDir dir;
    PreviewFixture f;
    TFakeDialogs dialogs;
    TBoundDialogs bound(dialogs);
    auto form = f.Preview(Services(std::nullopt, true));
    form->show();
    for (const std::string kind : {"PDF", "RTF"}) {
        // Cleared for each kind, so the count below covers this export alone.
        dialogs.messages.clear();
        // The name has 304 characters, while the usual file systems allow 255 bytes. The folder
        // itself exists, so the name is the one reason to fail.
        dialogs.saveAs = (dir.path / (std::string(300, 'n') + ".out")).string();
        // Gives "actPDF" and "actRTF"; the temporary string lives to the end of the statement, so
        // the pointer is valid throughout the call.
        form->Action(("act" + kind).c_str())->trigger();
        ASSERT_EQ(dialogs.messages.size(), 1u) << kind;
        // The second line is the reason for a failed write; an export whose report run throws
        // shows the first line alone.
        EXPECT_EQ(dialogs.messages[0], "text 29001900\ntext 29001217") << kind;
    }
    EXPECT_TRUE(fs::is_empty(dir.path));
}

// A failing run of the report: the user is told, the file that was there stays as it was, and the
// window comes back.
TEST(Preview, FailedExportSaysSoAndKeepsTheOldFile) {
    TTempDir dir;
    PreviewFixture f;
    TFakeDialogs dialogs;
    TBoundDialogs bound(dialogs);
    auto form = f.Preview(Services(std::nullopt));
    form->show();
    const fs::path target = dir.path / "old.pdf";
    // The temporary stream closes at the end of the statement, so the text is on disk before the
    // export starts.
    std::ofstream(target) << "the earlier report";
    // Set after the window has its pages: the export asks for the document anew, so the exception
    // arises there and must end in a message.
    form->SetDocumentSource([]() -> report::Document { throw std::runtime_error("no pages"); });
    dialogs.saveAs = target.string();
    form->Action("actPDF")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "text 29001900");
    EXPECT_EQ(ReadAll(target), "the earlier report");
    EXPECT_TRUE(form->isVisible());
    // A folder that does not exist: the same.
    form->SetReport(*f.module);
    // SetReport has put the real report back in place of the throwing source, so this time the
    // missing folder is the cause.
    dialogs.saveAs = (dir.path / "missing" / "x.pdf").string();
    form->Action("actPDF")->trigger();
    // The messages were not cleared, so this is one from each of the two failed exports.
    EXPECT_EQ(dialogs.messages.size(), 2u);
    EXPECT_TRUE(form->isVisible());
}

TEST(Preview, PrintGetsTheRebuiltPagesAndAFailureIsReported) {
    PreviewFixture f;
    TFakeDialogs dialogs;
    TBoundDialogs bound(dialogs);
    int printedPages = 0;
    bool succeed = true;
    TPrintPreviewServices services = Services(std::nullopt);
    // Captures by reference, so changing `succeed` later alters the answer of the service the form
    // already holds. Both variables are declared before the form and outlive it.
    services.Print = [&](const report::Document& document) {
        printedPages = static_cast<int>(document.pages.size());
        return succeed;
    };
    auto form = f.Preview(services);
    form->show();
    form->Action("actPrint")->trigger();
    EXPECT_EQ(printedPages, 1);
    EXPECT_TRUE(dialogs.messages.empty());
    succeed = false;
    form->Action("actPrint")->trigger();
    ASSERT_EQ(dialogs.messages.size(), 1u);
    EXPECT_EQ(dialogs.messages[0], "text 29001901");
    form->SetDocumentSource([]() -> report::Document { throw std::runtime_error("no pages"); });
    form->Action("actPrint")->trigger();
    // A report that cannot be rebuilt is reported just as a failed print is.
    EXPECT_EQ(dialogs.messages.size(), 2u);
}

TEST(Preview, EscapeCloses) {
    PreviewFixture f;
    auto form = f.Preview(Services(std::nullopt));
    // Queued beforehand because ShowModal returns only when the window closes; the key is sent
    // once its event loop runs. If Escape did not close the window, the test would hang here.
    QTimer::singleShot(0, form.get(), [&] { QTest::keyClick(form.get(), Qt::Key_Escape); });
    form->ShowModal();
    EXPECT_EQ(form->ModalResult(), mrCancel);
    EXPECT_FALSE(form->isVisible());
}

}  // namespace

namespace {

// The tool bar's buttons stand side by side, each as wide as designed and none over another, with
// every caption the language gives; the zoom field shows the zoom the viewer uses from the first
// showing on (not the 1 % of the window before it was laid out).
TEST(PreviewToolBar, ButtonsStandApartAndTheZoomFieldShowsTheZoomInUse) {
    // The RTF switch is on because the loop below expects btnRTF to be visible with the others.
    PreviewFixture f(3);
    auto form = f.Preview(Services(std::nullopt, true));
    form->show();
    // Zoom and button places are final only after the window is exposed and the pending layout
    // events have run.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(form.get()));
    QApplication::processEvents();
    const int zoom = form->Viewer()->CalculatedZoom();
    EXPECT_GT(zoom, 10) << "a whole A4 page in a 900 x 700 window";
    EXPECT_EQ(form->PercentEdit()->text().toStdString(), std::to_string(zoom) + " %");

    std::vector<QRect> placed;
    for (const char* name : {"btnPrint", "btnPDF", "btnRTF", "btnWhole", "btnWidth", "btnZoom100Percent",
                             "btnFirst", "btnPrev", "btnNext", "btnLast"}) {
        QToolButton* b = form->Button(name);
        ASSERT_NE(b, nullptr) << name;
        EXPECT_TRUE(b->isVisible()) << name;
        EXPECT_EQ(b->width(), 39) << name;
        EXPECT_FALSE(b->icon().isNull()) << name << " shows a picture, not a clipped caption";
        // Mapped to window coordinates, so buttons can be compared whatever their parent widget.
        // Neighbours may touch: a button at x = 0 covers 0 to 38, and one at 39 does not intersect
        // it.
        const QRect r(b->mapTo(form.get(), QPoint(0, 0)), b->size());
        for (const QRect& other : placed) EXPECT_FALSE(r.intersects(other)) << name;
        placed.push_back(r);
    }
    // Saves a picture to look at; the result is not checked. The folder macro must be a string
    // literal, since it is joined to the file name at compile time.
    form->grab().save(QStringLiteral(ANKORADE_SCREENSHOT_DIR "/print-preview.png"));
}

}  // namespace

}  // namespace print_preview_test
