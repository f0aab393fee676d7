// Language, design method, printing, document menus, web links and no update command.
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

#include "AboutBox.h"
#include "GetResources.h"
#include "MainWindowTestSupport.h"
#include "PraxorRegistryOptions.h"
#include "RegistryHelper.h"
#include "ReportHandOff.h"
#include "SettingsDialog.h"
#include "ZorvXPBar.h"

namespace ankora_main_commands_test {

namespace {

// Closes the first shown dialog of type T with Cancel once it is up; `seen` says whether it came.
template <class T>
void CancelWhenShown(bool& seen) {
    QTimer::singleShot(20, [&seen] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            auto* dialog = dynamic_cast<T*>(w);
            if (dialog && dialog->isVisible()) {
                seen = true;
                dialog->ButtonCancelClick();
                return;
            }
        }
        CancelWhenShown<T>(seen);
    });
}

int StoredLanguageId() {
    int v = -1;
    TRegistryHelper::ReadInteger(HKEY_CURRENT_USER, "Software\\Vandrek", v, "LanguageID");
    return v;
}

// A report module and preview that write down what the window asks of them.
struct RecordingReports : IReportFactory {
    std::vector<std::string> calls;
    TReportType type = rtKurz;
    bool toolBarEnabledWhileShown = true;
    QWidget* toolBar = nullptr;

    struct Module : IReportModule {
        RecordingReports& owner;
        explicit Module(RecordingReports& o) : owner(o) {}
        void SetDrawToMetafile(TOnDrawToMetafile handler) override {
            owner.calls.push_back(handler ? "DrawToMetafile" : "NoDrawing");
        }
        void UpdateReport(TProject&, TPosition&, TDBRailsList*, TDBScrewslist*,
                          TDBRailsLengthlist*) override {
            owner.calls.push_back("UpdateReport");
        }
        void SetReportType(TReportType t) override {
            owner.type = t;
            owner.calls.push_back("ReportType");
        }
    };
    struct Preview : IPrintPreview {
        RecordingReports& owner;
        explicit Preview(RecordingReports& o) : owner(o) {}
        void Init(TProject&, TPosition&) override { owner.calls.push_back("Init"); }
        void SetReport(IReportModule&) override { owner.calls.push_back("SetReport"); }
        void Actualize() override { owner.calls.push_back("Actualize"); }
        void ShowModal() override {
            owner.calls.push_back("ShowModal");
            owner.toolBarEnabledWhileShown = owner.toolBar->isEnabled();
        }
    };
    std::unique_ptr<IReportModule> CreateReportModule() override { return std::make_unique<Module>(*this); }
    std::unique_ptr<IPrintPreview> CreatePrintPreview() override { return std::make_unique<Preview>(*this); }
};

}  // namespace

class MainWindowCommands : public MainWindowTest {
  protected:
    void TearDown() override {
        SetReportFactory(nullptr);
        MainWindowTest::TearDown();
    }
};

struct LanguageCase {
    const char* name;
    const char* action;
    TProductMode before;
    TProductMode after;
    int storedId;
    bool methodSelectable;
};

class LanguageSwitch : public MainWindowCommands, public testing::WithParamInterface<LanguageCase> {};

// Changing the method resets input of the position, so the switch asks the design-method
// command's question (in the new language) before the method follows.
TEST_P(LanguageSwitch, StoresTheLanguageAndTheDesignMethodFollowsOnYes) {
    const LanguageCase& c = GetParam();
    TAnkoraMainForm& form = Form();
    form.CurrentPosition()->Einstellungen().SetBemessungsverfahren(c.before);
    dialogs_.answers = {mrYes};
    form.Action(c.action)->trigger();
    EXPECT_EQ(StoredLanguageId(), c.storedId);
    EXPECT_EQ(form.CurrentPosition()->Einstellungen().LanguageID(), c.storedId);
    EXPECT_EQ(form.CurrentPosition()->ProductMode(), c.after);
    EXPECT_EQ(form.Action("actBemessungsverfahren")->isEnabled(), c.methodSelectable);
    EXPECT_EQ(dialogs_.asked, std::vector<std::string>{GetRes(1737)});
}

// No: the language changes, the position keeps its method and every value entered.
TEST_P(LanguageSwitch, NoKeepsThePositionAsItIs) {
    const LanguageCase& c = GetParam();
    TAnkoraMainForm& form = Form();
    TPosition& position = *form.CurrentPosition();
    position.Einstellungen().SetBemessungsverfahren(c.before);
    form.Project()->SetLastChangedItem(0);
    form.Project()->SetChanged(true);
    Settle();
    position.Geometry().SetBetondicke(position.Geometry().Betondicke() + 7);
    position.Geometry().SetHasC1_1(true);
    position.Geometry().SetC1_1Schiene(position.Geometry().C1_1Schiene() + 3);
    position.Channel().SetLaenge(position.Channel().Laenge() + 11);
    const double thickness = position.Geometry().Betondicke();
    const double edge = position.Geometry().C1_1Schiene();
    const double length = position.Channel().Laenge();
    dialogs_.answers = {mrNo};
    form.Action(c.action)->trigger();
    Settle();
    EXPECT_EQ(dialogs_.asked.size(), 1u);
    EXPECT_EQ(StoredLanguageId(), c.storedId);
    EXPECT_EQ(position.ProductMode(), c.before);
    EXPECT_EQ(position.Geometry().Betondicke(), thickness);
    EXPECT_TRUE(position.Geometry().HasC1_1());
    EXPECT_EQ(position.Geometry().C1_1Schiene(), edge);
    EXPECT_EQ(position.Channel().Laenge(), length);
}

INSTANTIATE_TEST_SUITE_P(Languages, LanguageSwitch,
                         testing::Values(LanguageCase{"us_english_sets_us_imperial", "actSetLingvoUSA",
                                                      pmEurope, pmUSA_imperial, 1033, true},
                                         LanguageCase{"dutch_sets_europe", "actSetLingvoNLD", pmUSA_metric,
                                                      pmEurope, 1043, false},
                                         LanguageCase{"polish_sets_europe", "actSetLingvoPOL", pmUSA_imperial,
                                                      pmEurope, 21, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// A switch to a US method resets a European position; its one load goes to the middle of the
// channel, as a change of the load type places it, not to x = 0 outside the channel.
TEST_F(MainWindowCommands, AfterTheSwitchToAUSMethodTheLoadStandsInTheMiddleOfTheChannel) {
    TAnkoraMainForm& form = Form();
    TPosition& position = *form.CurrentPosition();
    ASSERT_EQ(position.ProductMode(), pmEurope);
    dialogs_.answers = {mrYes};
    form.Action("actSetLingvoUSA")->trigger();
    Settle();
    ASSERT_EQ(position.ProductMode(), pmUSA_imperial);
    ASSERT_EQ(position.Loads().LoadType(), ltSingle);
    const TLoad* load = position.Loads().LoadList()->GetLoad(0);
    ASSERT_NE(load, nullptr);
    EXPECT_GT(position.Channel().Laenge(), 0);
    EXPECT_EQ(load->x(), position.Channel().Laenge() / 2);
    const TResultList& results = position.Results();
    ASSERT_GT(results.Count(), 0);
    for (int i = 0; i < results.Count(); ++i) {
        const TPlausibilityList& messages = results.Items(i)->PlausibilityList();
        for (int j = 0; j < messages.Count(); ++j)
            EXPECT_NE(messages.Items(j)->PlausibilityCode(), 528) << "loads outside the channel";
    }
}

TEST_F(MainWindowCommands, SwitchingToEnglishKeepsTheMethodAndUninstalledLanguagesCannotBeChosen) {
    TAnkoraMainForm& form = Form();
    dialogs_.answers = {mrYes};
    form.Action("actSetLingvoNLD")->trigger();
    form.CurrentPosition()->Einstellungen().SetBemessungsverfahren(pmUSA_metric);
    form.Action("actSetLanguageENG")->trigger();
    EXPECT_EQ(form.CurrentPosition()->ProductMode(), pmUSA_metric);
    EXPECT_EQ(StoredLanguageId(), 9);
    EXPECT_FALSE(form.Action("actSetLingvoFRA")->isEnabled());  // no French module is delivered
    EXPECT_TRUE(form.Action("actSetLingvoPOL")->isEnabled());
}

struct UntitledCase {
    const char* name;
    const char* action;
    const char* untitled;  // "New project" in that language's table
};

class UntitledProjectName : public MainWindowCommands, public testing::WithParamInterface<UntitledCase> {};

// A project without a file is named in the interface's language, also after a switch (and back):
// the caption shows it, and so does the chooser's proposal. A project's file keeps its name.
TEST_P(UntitledProjectName, FollowsTheLanguage) {
    const UntitledCase& c = GetParam();
    TAnkoraMainForm& form = Form();
    dialogs_.answers = {mrYes, mrYes};
    form.Action(c.action)->trigger();
    EXPECT_TRUE(form.windowTitle().endsWith(QString(" - ") + c.untitled)) << form.windowTitle().toStdString();
    EXPECT_EQ(form.Project()->FileName(), c.untitled);
    dialogs_.saveAs.reset();
    form.SaveProjectAs();
    EXPECT_EQ(dialogs_.proposals, std::vector<std::string>{c.untitled});
    form.Action("actSetLanguageENG")->trigger();
    EXPECT_TRUE(form.windowTitle().endsWith(" - New project")) << form.windowTitle().toStdString();

    const std::string file = (dir_ / "hall.wqx").string();
    dialogs_.saveAs = file;
    ASSERT_TRUE(form.SaveProjectAs());
    form.Action(c.action)->trigger();
    EXPECT_EQ(form.Project()->FileName(), file);
    EXPECT_TRUE(form.windowTitle().endsWith(" - hall.wqx")) << form.windowTitle().toStdString();
}

INSTANTIATE_TEST_SUITE_P(Languages, UntitledProjectName,
                         testing::Values(UntitledCase{"dutch", "actSetLingvoNLD", "Nieuw project"},
                                         UntitledCase{"polish", "actSetLingvoPOL", "Nowy projekt"}),
                         [](const auto& info) { return std::string(info.param.name); });

// Switching to a position of another language switches the interface: a new project's name
// follows too.
TEST_F(MainWindowCommands, ANewProjectsNameFollowsALanguageSwitchByItsPosition) {
    TAnkoraMainForm& form = Form();
    // Added as the project tree adds one: a change of the project, so the caption is marked.
    TPosition* dutch = form.Session().AddPosition(nullptr, "", 1043);
    ASSERT_TRUE(form.Session().SelectPosition(dutch));
    Settle();
    EXPECT_EQ(GlobalResources()->Languageselect(), lsnld);
    EXPECT_TRUE(form.windowTitle().endsWith(" - Nieuw project*")) << form.windowTitle().toStdString();
}

TEST_F(MainWindowCommands, AProjectSavedInAnotherLanguageSwitchesTheInterfaceButNotTheMethod) {
    const std::string file = (dir_ / "dutch.wqx").string();
    {
        TAnkoraMainForm writer;
        writer.CurrentPosition()->Einstellungen().SetLanguageID(1043);
        writer.CurrentPosition()->Einstellungen().SetBemessungsverfahren(pmUSA_metric);
        ASSERT_TRUE(writer.Project()->SaveToFile(file));
    }
    TAnkoraMainForm& form = Form();
    ASSERT_TRUE(form.OpenProjectFile(file));
    EXPECT_EQ(GlobalResources()->Languageselect(), lsnld);
    EXPECT_EQ(StoredLanguageId(), 1043);
    EXPECT_EQ(form.CurrentPosition()->ProductMode(), pmUSA_metric);
}

TEST_F(MainWindowCommands, TheDesktopLanguageHeadsTheLanguageMenu) {
    TAnkoraMainForm& form = Form();
    form.OrderLanguageMenu(1045);
    EXPECT_EQ(form.LanguageMenu()->actions().front()->objectName(), "actSetLingvoPOL");
    const auto before = form.LanguageMenu()->actions();
    form.OrderLanguageMenu(1043);  // not in the table: the order stays
    EXPECT_EQ(form.LanguageMenu()->actions(), before);
}

TEST_F(MainWindowCommands, PrintingHandsTheReportToTheModuleAndThePreviewWithTheWindowDisabled) {
    RecordingReports reports;
    SetReportFactory(&reports);
    TAnkoraMainForm& form = Form();
    reports.toolBar = form.ToolBar();
    form.Action("actPrintPreview")->setEnabled(false);
    form.Action("actKurzausdruck")->trigger();  // short report only after a calculation
    EXPECT_TRUE(reports.calls.empty());
    form.Action("actStueckliste")->trigger();
    EXPECT_EQ(reports.calls, (std::vector<std::string>{"DrawToMetafile", "UpdateReport", "ReportType", "Init",
                                                       "SetReport", "Actualize", "ShowModal"}));
    EXPECT_EQ(reports.type, rtStueckliste);
    EXPECT_FALSE(reports.toolBarEnabledWhileShown);
    EXPECT_TRUE(form.ToolBar()->isEnabled());
    EXPECT_TRUE(form.LeftColumn()->isEnabled());
    form.Action("actPrintPreview")->setEnabled(true);
    form.Action("actLangausdruck")->trigger();
    EXPECT_EQ(reports.type, rtLang);
}

// A control that claims every key for itself, as a key-sequence editor does.
class TKeyClaimingControl : public QWidget {
  public:
    using QWidget::QWidget;

  protected:
    bool event(QEvent* e) override {
        if (e->type() == QEvent::ShortcutOverride) {
            e->accept();
            return true;
        }
        return QWidget::event(e);
    }
};

struct PrintKeyCase {
    const char* name;
    Qt::Key key;
    TReportType type;
    bool focusOnAClaimingControl;  // else the project tree, on the current position's row
};

class PrintKey : public MainWindowCommands, public testing::WithParamInterface<PrintKeyCase> {};

// The print menu's shortcuts print wherever the focus is; with the project tree focused F2 starts
// no renaming, and the next keys go nowhere into the position's name. Renaming stays the tree's
// double click.
TEST_P(PrintKey, PrintsWhereverTheFocusIs) {
    const PrintKeyCase& c = GetParam();
    RecordingReports reports;
    SetReportFactory(&reports);
    TAnkoraMainForm& form = Form();
    reports.toolBar = form.ToolBar();
    form.show();
    form.activateWindow();
    Settle();
    form.CurrentPosition()->SetNumber("Pos 1");
    auto* tree = form.PanelOfBar(TMainBar::xpProjektverwaltung)->findChild<QTreeView*>("vstProjekt");
    ASSERT_NE(tree, nullptr);
    const QModelIndex row = tree->model()->index(0, 0, tree->model()->index(0, 0));
    ASSERT_EQ(row.data().toString(), "Pos 1");
    tree->setCurrentIndex(row);
    QWidget* focus = tree;
    if (c.focusOnAClaimingControl) {
        focus = new TKeyClaimingControl(form.LeftColumn());
        focus->setFocusPolicy(Qt::StrongFocus);
        focus->show();
    }
    focus->setFocus();
    Settle();
    ASSERT_EQ(QApplication::focusWidget(), focus);
    form.Action("actPrintPreview")->setEnabled(true);  // as after a calculation

    QTest::keyClick(focus, c.key);
    QTest::keyClicks(QApplication::focusWidget(), "xyz");
    Settle();

    ASSERT_FALSE(reports.calls.empty());
    EXPECT_EQ(reports.calls.back(), "ShowModal");
    EXPECT_EQ(reports.type, c.type);
    const auto openEditors = [tree] {
        int open = 0;
        for (const QLineEdit* edit : tree->findChildren<QLineEdit*>()) open += edit->isVisible();
        return open;
    };
    EXPECT_EQ(openEditors(), 0);
    EXPECT_EQ(form.CurrentPosition()->Number(), "Pos 1");
    // The tree's own way still renames.
    // A double click is a click and a second press within the double-click time.
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
    QTest::mouseDClick(tree->viewport(), Qt::LeftButton, {}, tree->visualRect(row).center());
    Settle();
    EXPECT_EQ(openEditors(), 1);
}

INSTANTIATE_TEST_SUITE_P(Keys, PrintKey,
                         testing::Values(PrintKeyCase{"f2_in_the_project_tree", Qt::Key_F2, rtKurz, false},
                                         PrintKeyCase{"f3_in_the_project_tree", Qt::Key_F3, rtLang, false},
                                         PrintKeyCase{"f2_on_a_control_claiming_every_key", Qt::Key_F2,
                                                      rtKurz, true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowCommands, ADocumentOpensThroughTheDesktopAndIsShownInItsFolderWhenThatFails) {
    TAnkoraMainForm& form = Form();
    QAction item("Manual, part \"1\".pdf");
    item.setData(QString("/opt/docs/Dokumente"));
    form.DocumentClick(&item);
    ASSERT_EQ(dialogs_.urls.size(), 1u);
    EXPECT_EQ(dialogs_.urls[0], "file:///opt/docs/Dokumente/Manual, part %221%22.pdf");
    EXPECT_TRUE(dialogs_.revealed.empty());
    dialogs_.urlOpens = false;
    form.DocumentClick(&item);
    EXPECT_EQ(dialogs_.revealed, std::vector<std::string>{"/opt/docs/Dokumente/Manual, part \"1\".pdf"});
}

// Updating is the package manager's business: no action, button or shortcut starts an update.
TEST_F(MainWindowCommands, WebLinksOpenTheMakersAddressAndThereIsNoUpdateCommand) {
    TAnkoraMainForm& form = Form();
    form.show();
    form.Action("actInternet")->trigger();
    auto* logo = form.findChild<QLabel*>("pnlLogo");
    ASSERT_NE(logo, nullptr);
    QTest::mouseClick(logo, Qt::LeftButton);
    EXPECT_EQ(dialogs_.urls,
              (std::vector<std::string>{"https://www.vandrek.example/", "https://www.vandrek.example/"}));
    EXPECT_EQ(form.Action("actUpdate"), nullptr);
    EXPECT_EQ(form.findChild<QToolButton*>("btnUpdate"), nullptr);
    for (const QAction* action : form.findChildren<QAction*>())
        EXPECT_NE(action->shortcut(), QKeySequence(QStringLiteral("Ctrl+U"))) << action->objectName().toStdString();
}

// Confirmed options that change nothing the results depend on leave printing and the result bar as
// they are; a changed utilisation limit (which a run weighs the load positions by) disables printing
// and rolls the result bar in.
TEST_F(MainWindowCommands, ConfirmedOptionsChangeOnlyWhatTheyChanged) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    // As a calculation leaves them.
    form.OpenResultBar();
    Settle();
    ASSERT_FALSE(form.Bar(TMainBar::xpErgebnis)->Collapsed());
    form.Action("actPrintPreview")->setEnabled(true);
    form.OnOptionsDialog = nullptr;
    form.Action("actOptions")->trigger();  // no dialog bound: nothing happens
    EXPECT_TRUE(form.Action("actPrintPreview")->isEnabled());
    form.OnOptionsDialog = [] { return true; };
    form.Action("actOptions")->trigger();
    Settle();
    EXPECT_TRUE(form.Action("actPrintPreview")->isEnabled());
    EXPECT_FALSE(form.Bar(TMainBar::xpErgebnis)->Collapsed());

    form.OnOptionsDialog = [] {
        TPraxorRegistry options;
        options.Load();
        options.Auslastung105 = true;
        return options.SaveOptions();
    };
    form.Action("actOptions")->trigger();
    EXPECT_FALSE(form.Action("actPrintPreview")->isEnabled());
    Settle();
    EXPECT_TRUE(form.Bar(TMainBar::xpErgebnis)->Collapsed());
}

namespace {

TEST_F(MainWindowCommands, OptionsAndInfoOpenTheWindowsOwnDialogs) {
    TAnkoraMainForm& form = Form();
    form.show();
    Settle();
    form.Action("actPrintPreview")->setEnabled(true);
    bool settingsSeen = false;
    CancelWhenShown<TfrmEingabeEinstellungen>(settingsSeen);
    form.Action("actOptions")->trigger();
    EXPECT_TRUE(settingsSeen);
    EXPECT_TRUE(form.Action("actPrintPreview")->isEnabled());  // cancelled: nothing changes

    bool aboutSeen = false;
    CancelWhenShown<TfrmZusatzInfo>(aboutSeen);
    form.Action("actInfo")->trigger();
    EXPECT_TRUE(aboutSeen);
    EXPECT_TRUE(dialogs_.urls.empty());  // nothing was opened
}

}  // namespace

}  // namespace ankora_main_commands_test
