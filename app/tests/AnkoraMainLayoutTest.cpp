// The main window as built: actions with texts, shortcuts and tags, the language menu, the bars'
// settings and captions, and which load panel a position gets.
#include <QAction>
#include <QMenu>
#include <QToolBar>
#include <QToolButton>

#include "ControlTag.h"
#include "GrafikPlaceholder.h"
#include "InputPanels.h"
#include "Metafile.h"
#include "MainWindowTestSupport.h"
#include "RecordingPanels.h"

namespace ankora_main_layout_test {

// One row of expected values for a single action. The text is compared with the tool tip for tool
// bar actions and with the action's own text for the rest, so onToolBar also decides which
// property is read.
struct ActionCase {
    const char* name;
    const char* text;
    const char* shortcut;
    int tag;
    bool onToolBar;
};

class MainActions : public MainWindowTest, public testing::WithParamInterface<ActionCase> {};

TEST_P(MainActions, CarryTheirTextShortcutAndTag) {
    const ActionCase& c = GetParam();
    QAction* a = Form().Action(c.name);
    ASSERT_NE(a, nullptr);
    EXPECT_EQ((c.onToolBar ? a->toolTip() : a->text()).toStdString(), c.text);
    EXPECT_EQ(a->shortcut().toString().toStdString(), c.shortcut);
    EXPECT_EQ(Tag(a), c.tag);
    // widgetForAction gives null for an action the bar does not hold, so the rows with false also
    // prove that the action is absent from the bar.
    EXPECT_EQ(Form().ToolBar()->widgetForAction(a) != nullptr, c.onToolBar);
}

// The last argument turns the action's name into the test's name, for example
// Table/MainActions.CarryTheirTextShortcutAndTag/actNew. Names must therefore be unique within the
// table and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Table, MainActions,
                         testing::Values(ActionCase{"actNew", "New project", "Ctrl+N", 0, true},
                                         ActionCase{"actSaveAs", "Save project as", "Ctrl+Alt+S", 0, true},
                                         ActionCase{"actCalc", "Calculation", "Ctrl+F9", 0, true},
                                         ActionCase{"actBracketGeneral", "User defined bracket", "", 1026,
                                                    false},
                                         ActionCase{"actSetBemessungsverfahrenUSA_metric",
                                                    "ACI 318 / AC 232 (SI)", "", 1003, false},
                                         ActionCase{"actKurzausdruck", "Short printout", "F2", 1031, false},
                                         ActionCase{"actStueckliste", "Show part list", "", 1034, false},
                                         ActionCase{"actLanguage", "Select language", "Ctrl+L", 0, true},
                                         ActionCase{"actSetLingvoNLD", "Dutch", "", 1021, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(MainWindowTest, TheLanguageMenuListsItsEntriesInOrderWithSpanishHidden) {
    std::vector<std::string> names;
    // Hidden entries are skipped here, so an entry that becomes visible shows up as an extra name
    // in the comparison below.
    for (QAction* a : Form().LanguageMenu()->actions())
        if (a->isVisible()) names.push_back(a->objectName().toStdString());
    const std::vector<std::string> expected{
        "actSetLingvoDEU", "actSetLanguageENG", "actSetLingvoUSA", "actSetLingvoFRA", "actSetLingvoITA",
        "actSetLingvoCZE", "actSetLingvoPOL",   "actSetLingvoCHN", "actSetLingvoDNK", "actSetLingvoNLD"};
    EXPECT_EQ(names, expected);
    // This counts the form's whole set of actions, not just the menu's, so adding or removing an
    // action anywhere means changing the number.
    EXPECT_EQ(Form().Actions().size(), 35u);
}

TEST_F(MainWindowTest, TheToolBarHoldsItsButtonsInOrderAndTheDropDownsCarryTheirMenus) {
    std::vector<std::string> buttons;
    // children() lists objects in the order they were added to the bar, and that is the order
    // compared. The "btn" prefix keeps out tool buttons that Qt itself creates inside a QToolBar,
    // such as the one for overflowing items.
    for (QObject* child : Form().ToolBar()->children())
        if (auto* b = qobject_cast<QToolButton*>(child); b && b->objectName().startsWith("btn"))
            buttons.push_back(b->objectName().toStdString());
    const std::vector<std::string> expected{"btnNew",
                                            "btnOpen",
                                            "btnSave",
                                            "btnSaveAs",
                                            "btnLasteinleitung",
                                            "btnBemessungsverfahren",
                                            "btnCalc",
                                            "btnPrintPreview",
                                            "btnAusschreibungStueckliste",
                                            "btnOpenDokumente",
                                            "btnOpenCADDokumente",
                                            "btnOptions",
                                            "btnInfo",
                                            "btnLanguage",
                                            "btnInternet"};
    EXPECT_EQ(buttons, expected);
    auto* language = Form().ToolBar()->findChild<QToolButton*>("btnLanguage");
    // The pointers are compared, so the button must open the form's own language menu and not a
    // second menu with equal entries.
    EXPECT_EQ(language->menu(), Form().LanguageMenu());
    EXPECT_EQ(Form().ToolBar()->findChild<QToolButton*>("btnOpenDokumente")->toolTip().toStdString(),
              "Documents");
}

TEST_F(MainWindowTest, TheNineBarsShareTheirSettingsAndOnlyTheSurfaceBarRollsAnimated) {
    // The captions are indexed by the numeric value of TMainBar. A new or moved bar needs its
    // caption at the same place, because the loop reads one entry for each value below
    // kMainBarCount.
    const char* captions[] = {"Project administration",
                              "Channel / bolt",
                              "Concrete",
                              "Reinforcement",
                              "Additional reinforcement for tension",
                              "Edge reinforcement for shear",
                              "Load",
                              "Seismic",
                              "Result"};
    for (int i = 0; i < kMainBarCount; ++i) {
        TZorvXPBar* bar = Form().Bar(static_cast<TMainBar>(i));
        SCOPED_TRACE(bar->objectName().toStdString());
        EXPECT_EQ(bar->Caption().toStdString(), captions[i]);
        EXPECT_EQ(bar->HeaderHeight(), 21);
        EXPECT_EQ(bar->TopSpace(), 0);
        EXPECT_EQ(bar->RollStep(), 50);
        EXPECT_TRUE(bar->Grouped());
        EXPECT_TRUE(bar->OwnerDraw());
        // The comparison yields the expected flag, so fading is required for xpBewehrungFlaeche
        // and forbidden for the other bars.
        EXPECT_EQ(bar->Fading(), static_cast<TMainBar>(i) == TMainBar::xpBewehrungFlaeche);
    }
}

TEST_F(MainWindowTest, EveryBarHostsItsPanelAndTheHeaderStripSitsAboveTheDrawing) {
    RecordingPanels panels;
    // The form is built anew while the recording panels exist, so that the panels checked below
    // are created under them and not taken from a form made earlier.
    form_ = std::make_unique<TAnkoraMainForm>();
    // The last bar, xpErgebnis, is left out because it has no input panel; the check after the
    // loop expects null for it.
    for (int i = 0; i < kMainBarCount - 1; ++i) {
        const TMainBar bar = static_cast<TMainBar>(i);
        ASSERT_NE(Form().PanelOfBar(bar), nullptr) << i;
        EXPECT_EQ(Form().PanelOfBar(bar)->XPBar(), Form().Bar(bar));
        EXPECT_EQ(Form().PanelOfBar(bar)->ParentHandle(), &Form());
    }
    EXPECT_EQ(Form().PanelOfBar(TMainBar::xpErgebnis), nullptr);
    EXPECT_EQ(Form().EingabeProjektAnzeige()->HostPanel(), Form().ProjektAnzeigePanel());
    EXPECT_EQ(Form().EingabeBelastung()->DBRailsList(), Form().RailsList());
}

struct LoadPanelCase {
    const char* name;
    TLoadType loadType;
    TChannelPosition position;
    TInputPanelKind kind;
};

// The choice of panel depends only on the two values passed in, so these cases need no main window
// fixture.
class LoadPanelClass : public testing::TestWithParam<LoadPanelCase> {};

TEST_P(LoadPanelClass, FollowsLoadTypeAndChannelPosition) {
    EXPECT_EQ(LoadPanelKind(GetParam().loadType, GetParam().position), GetParam().kind);
}

// Under ltBracket each of the three bracket positions has its own panel kind. The last row shows
// that the load type alone does not select a bracket panel: with cpWand the result is
// SchieneDirekt, as for the loads without a bracket.
INSTANTIATE_TEST_SUITE_P(
    Positions, LoadPanelClass,
    testing::Values(
        LoadPanelCase{"single_load", ltSingle, cpDecke, TInputPanelKind::SchieneDirekt},
        LoadPanelCase{"user_defined_loads", ltnonregular, cpWand, TInputPanelKind::SchieneDirekt},
        LoadPanelCase{"top_of_slab", ltBracket, cpTopOfSlabBracket, TInputPanelKind::TopOfSlabBracket},
        LoadPanelCase{"front_face", ltBracket, cpFrontFaceBracket, TInputPanelKind::FrontFaceBracket},
        LoadPanelCase{"general", ltBracket, cpGeneralBracket, TInputPanelKind::GeneralBracket},
        // A damaged file: a bracket load type on a wall; its loads are still shown.
        LoadPanelCase{"bracket_type_without_bracket", ltBracket, cpWand, TInputPanelKind::SchieneDirekt}),
    [](const auto& info) { return std::string(info.param.name); });

// A panel whose own handler runs the change that replaces it: it must live until the handler has
// returned, and go afterwards.
TEST_F(MainWindowTest, APanelReplacedFromItsOwnHandlerLivesUntilTheHandlerReturns) {
    struct SelfReplacing : TfrmCustomEingabe {
        int afterChange = 0;
        void NotifyChange(int) override {}
        void ChooseBracket() {
            CurrentPosition()->Geometry().SetChannelPosition(cpGeneralBracket);
            // The new position and the changed item are both set before SetChanged(true), since
            // that call runs the handler at once, inside this method, and the handler works from
            // the state it finds.
            Project()->SetLastChangedItem(2001);
            Project()->SetChanged(true);  // the handler replaces this very panel
            afterChange = 1;              // still a valid object
        }
    };
    // The factory is registered before the form is fetched, so that the form's load panel is a
    // SelfReplacing. The static_cast below relies on this.
    RegisterInputPanel(TInputPanelKind::SchieneDirekt, [] { return new SelfReplacing; });
    TAnkoraMainForm& form = Form();
    // A QPointer turns null when its object is destroyed, which lets the last check see the
    // deletion without touching freed memory.
    QPointer<TfrmCustomEingabe> old = form.EingabeBelastung();
    auto* panel = static_cast<SelfReplacing*>(old.data());
    panel->ChooseBracket();
    // The test's factory is taken out again before the checks, so that panels created later are
    // not of this local type.
    RegisterInputPanel(TInputPanelKind::SchieneDirekt, nullptr);
    EXPECT_EQ(panel->afterChange, 1);
    // The old panel still exists at this point, so its address cannot have been reused and a
    // different pointer really means a different panel.
    EXPECT_NE(form.EingabeBelastung(), old.data());
    EXPECT_EQ(PanelKindOf(form.EingabeBelastung()), TInputPanelKind::GeneralBracket);
    Settle();
    // Ordinary event processing can leave deferred deletions pending when no event loop is
    // running. Asking for this event type by name delivers them now, to every receiver.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(old.isNull());
}

TEST_F(MainWindowTest, ReportPicturesComeFromTheLiveDrawing) {
    // The form is fetched first so that calls recorded while it is being built are cleared, and
    // the comparison below then proves that exactly one drawing call was made.
    Form();
    calls_.clear();
    TMetafile* metafile = nullptr;
    Form().DrawToMetafile(nullptr, metafile, gr2DSeite);
    EXPECT_EQ(calls_, std::vector<std::string>{"DrawToMetafile 3"});
}

// The placeholder's mark is no picture of the position: it records nothing, and the report's box
// says that the drawing could not be drawn.
TEST(GrafikPlaceholderPictures, RecordNothingForAnyView) {
    TGrafikPlaceholder placeholder;
    for (TGrafikAnsicht view : {gr3D, gr2DOben, gr2DSeite, gr2DErgebnis, gr2D}) {
        // The placeholder creates the metafile and hands it back through the reference; the test
        // owns it and deletes it in each round.
        TMetafile* metafile = nullptr;
        placeholder.DrawToMetafile(metafile, view);
        ASSERT_NE(metafile, nullptr);
        // The view without a picture gives an empty metafile, not a null pointer. EXPECT lets the
        // loop go on after a failure, so the delete still runs.
        EXPECT_TRUE(metafile->isNull()) << static_cast<int>(view);
        delete metafile;
    }
}

}  // namespace ankora_main_layout_test
