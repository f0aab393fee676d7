// The main window's commands other than the project files and Calculate: design method,
// language, printing, the document menus, options, information and the web links.
#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLocale>
#include <QMenu>
#include <QMouseEvent>
#include <QToolBar>
#include <QUrl>
#include <filesystem>

#include "AboutBox.h"
#include "AnkoraMain.h"
#include "CalculationSetup.h"
#include "ChangeItems.h"
#include "CommonFolders.h"
#include "ControlTag.h"
#include "CustomEingabe.h"
#include "DocumentMenu.h"
#include "FileFailureText.h"
#include "GetResources.h"
#include "InputPanelHost.h"
#include "MemoryStream.h"
#include "MenuActionTags.h"
#include "Plausibility.h"
#include "PlausibilityReasons.h"
#include "ReportHandOff.h"
#include "SettingsDialog.h"
#include "StartUp.h"
#include "TextIds.h"
#include "UserDialogs.h"
#include "ZorvXPBar.h"

namespace {

struct LanguageAction {
    int tag;
    TLanguageselect language;
    const char* action;
};

const LanguageAction kLanguageActions[] = {
    {atLingvoDEU, lsdeu, "actSetLingvoDEU"}, {atLanguageENG, lseng, "actSetLanguageENG"},
    {atLingvoFRA, lsfra, "actSetLingvoFRA"}, {atLingvoITA, lsita, "actSetLingvoITA"},
    {atLingvoCZE, lscze, "actSetLingvoCZE"}, {atLingvoPOL, lspol, "actSetLingvoPOL"},
    {atLingvoCHN, lschn, "actSetLingvoCHN"}, {atLingvoUSA, lsusa, "actSetLingvoUSA"},
    {atLingvoDNK, lsdnk, "actSetLingvoDNK"}, {atLingvoNLD, lsnld, "actSetLingvoNLD"},
    {atLingvoESP, lsesp, "actSetLingvoESP"},
};

// Numeric locale codes (as the options store a language: 1031 German, 2057 British English) of
// desktop languages and the menu entry each puts first.
struct InterfaceLanguage {
    int languageId;
    const char* action;
};

const InterfaceLanguage kInterfaceLanguages[] = {
    {1029, "actSetLingvoCZE"}, {1030, "actSetLingvoDNK"}, {1031, "actSetLingvoDEU"},
    {1033, "actSetLingvoUSA"}, {1036, "actSetLingvoFRA"}, {1040, "actSetLingvoITA"},
    {1045, "actSetLingvoPOL"}, {2052, "actSetLingvoCHN"}, {2057, "actSetLanguageENG"},
};

// The desktop's language as the numeric locale code of the table above (0 for any other).
int DesktopLanguageId() {
    const QLocale locale = QLocale::system();
    switch (locale.language()) {
        case QLocale::Czech:
            return 1029;
        case QLocale::Danish:
            return 1030;
        case QLocale::German:
            return 1031;
        case QLocale::English:
            return locale.territory() == QLocale::UnitedStates ? 1033 : 2057;
        case QLocale::French:
            return 1036;
        case QLocale::Italian:
            return 1040;
        case QLocale::Polish:
            return 1045;
        case QLocale::Chinese:
            return 2052;
        default:
            return 0;
    }
}

// "There are no results to print: the position has not been calculated since its last change. ..."
constexpr int kTextCalculateBeforePrinting = 29003000;
// "The results cannot be printed: the position cannot be calculated because of:" and the reasons.
constexpr int kTextNotCalculableToPrint = 29003001;

bool DesignMethodSelectable(TLanguageselect language) {
    return language == lseng || language == lsfra || language == lschn || language == lsusa;
}

// Clicks on the logo.
class TClickFilter : public QObject {
  public:
    TClickFilter(QObject* parent, std::function<void()> onClick)
        : QObject(parent), FOnClick(std::move(onClick)) {}
    bool eventFilter(QObject* watched, QEvent* e) override {
        if (e->type() == QEvent::MouseButtonRelease &&
            static_cast<QMouseEvent*>(e)->button() == Qt::LeftButton) {
            FOnClick();
            return true;
        }
        return QObject::eventFilter(watched, e);
    }

  private:
    std::function<void()> FOnClick;
};

}  // namespace

void TAnkoraMainForm::ConnectCommands() {
    connect(Action("actNew"), &QAction::triggered, this, [this] { actNewExecute(); });
    connect(Action("actOpen"), &QAction::triggered, this, [this] { actOpenExecute(); });
    connect(Action("actSave"), &QAction::triggered, this, [this] { SaveProject(); });
    connect(Action("actSaveAs"), &QAction::triggered, this, [this] { SaveProjectAs(); });
    for (const LanguageAction& row : kLanguageActions) {
        QAction* a = Action(row.action);
        connect(a, &QAction::triggered, this, [this, a] { ActSetLanguageExecute(a); });
        // Only the languages whose module is installed can be chosen; the others stay listed.
        if (GlobalResources()) a->setEnabled(GlobalResources()->IsModuleInstalled(row.language));
    }
    connect(Action("actKurzausdruck"), &QAction::triggered, this, [this] { PrintResults(rtKurz); });
    connect(Action("actLangausdruck"), &QAction::triggered, this, [this] { PrintResults(rtLang); });
    connect(Action("actAusschreibung"), &QAction::triggered, this,
            [this] { ShowReport(rtAuschreibungstexte); });
    connect(Action("actStueckliste"), &QAction::triggered, this, [this] { ShowReport(rtStueckliste); });
    OnOptionsDialog = [this] { return ShowSettingsDialog(Project(), FSession.get(), this); };
    OnInfoDialog = [this] { ShowAboutBox(Project(), this); };
    connect(Action("actOptions"), &QAction::triggered, this, [this] { actOptionsExecute(); });
    connect(Action("actInfo"), &QAction::triggered, this, [this] { actInfoExecute(); });
    connect(Action("actInternet"), &QAction::triggered, this, [this] { actInternetExecute(); });
    if (auto* logo = findChild<QLabel*>("pnlLogo"))
        logo->installEventFilter(new TClickFilter(logo, [this] { imgLogoClick(); }));
    OrderLanguageMenu(DesktopLanguageId());
}

// ---- design method and language -------------------------------------------------------------------

void TAnkoraMainForm::ActSetBemessungsverfahrenExecute2(QAction* action) { SetDesignMethod(action, false); }

void TAnkoraMainForm::SetDesignMethod(QAction* action, bool ask) {
    const int tag = Tag(action);
    if (tag < ciDesignMethodEurope || tag > ciDesignMethodUSMetric) return;
    const TProductMode mode = tag == ciDesignMethodUSImperial ? pmUSA_imperial
                              : tag == ciDesignMethodUSMetric ? pmUSA_metric
                                                              : pmEurope;
    if (mode == CurrentPosition()->ProductMode()) return;
    // "Do you want to change the design method?"
    if (ask && UserDialogs().MessageDlg(GetRes(1737), TMsgDlgType::mtConfirmation, mbYes | mbNo) != mrYes)
        return;
    FSession->Apply(FSession->DesignMethodEdit(mode));
    UpdateDesignMethodIcon();
    if (ask) LoadResourceStrings();
    SaveDesignMethod();
    // A command, not an editor: nothing of it is on the stack that the refresh could replace, so
    // its refresh runs now that the window has done its part.
    FSession->RunPendingChanges();
}

void TAnkoraMainForm::ActSetLanguageExecute(QAction* action) {
    const int tag = Tag(action);
    const LanguageAction* row = nullptr;
    for (const LanguageAction& r : kLanguageActions)
        if (r.tag == tag) row = &r;
    if (!row || !GlobalResources() || row->language == GlobalResources()->Languageselect()) return;
    const TLanguageselect previous = GlobalResources()->Languageselect();
    const std::string untitled = GetRes(kTextNewProject);
    GlobalResources()->SetLanguageselect(row->language);
    // A damaged module is named; when not even the British one loads, the interface stays in the
    // language it had rather than going blank.
    if (!ReportLanguageModuleState(*GlobalResources())) GlobalResources()->SetLanguageselect(previous);
    NameUntitledProjectInLanguage(untitled);
    ReportDamagedOptionsFile();  // the language is kept in the options
    // Not a change of the project: the close asks nothing for it.
    CurrentPosition()->Einstellungen().SetLanguageID(TGetResources::GetLastUsedLanguage());
    DesignMethodFollowsLanguage();
    UpdateLanguageIcon();
    UpdateDesignMethodIcon();
    LoadResourceStrings();
    UpdateCaption();
    AdjustDesign();
    FPanels->UpdatePanelEditors();
    CheckPlausibility();
}

void TAnkoraMainForm::DesignMethodFollowsLanguage() {
    // A change of the method resets input of the position, so the language switch asks the
    // design-method command's question first; No keeps the position (and its method) as it is.
    const TLanguageselect language = GlobalResources()->Languageselect();
    if (language == lsusa)
        SetDesignMethod(Action("actSetBemessungsverfahrenUSA_imperial"), true);
    else if (!DesignMethodSelectable(language))
        SetDesignMethod(Action("actSetBemessungsverfahrenETA"), true);
}

void TAnkoraMainForm::FollowPositionLanguage() {
    if (!CurrentPosition() || !GlobalResources()) return;
    const int32_t wanted = CurrentPosition()->Einstellungen().LanguageID();
    if (wanted == GlobalResources()->GetLanguageID()) return;
    const std::string untitled = GetRes(kTextNewProject);
    GlobalResources()->SetLanguageID(wanted);
    NameUntitledProjectInLanguage(untitled);
    LoadResourceStrings();
}

// A project without a file of its own carries the name "New project" of the language it was made
// in (a file's name is its path, never that text): it takes the name of the new language, so that
// the caption and the save chooser speak the interface's language. Not a change of the project.
void TAnkoraMainForm::NameUntitledProjectInLanguage(const std::string& untitledBefore) {
    if (Project() && Project()->FileName() == untitledBefore) Project()->SetFileName(GetRes(kTextNewProject));
}

void TAnkoraMainForm::OrderLanguageMenu(int userInterfaceLanguageId) {
    for (const InterfaceLanguage& row : kInterfaceLanguages) {
        if (row.languageId != userInterfaceLanguageId) continue;
        QAction* first = Action(row.action);
        const QList<QAction*> entries = pmLanguages->actions();
        if (!first || entries.isEmpty() || entries.front() == first) return;
        pmLanguages->removeAction(first);
        pmLanguages->insertAction(pmLanguages->actions().value(0), first);
        return;
    }
}

// ---- printing -------------------------------------------------------------------------------------

void TAnkoraMainForm::ShowReport(TReportType ReportType) {
    tbMain->setEnabled(false);
    pnlMainLeft->setEnabled(false);
    pnlMainRight->setEnabled(false);
    if (Project() && ResultsReadyForPrint(ReportType))
        HandOffReport(*Project(), *FSession, {RailsList(), ScrewList(), RailsLengthList()}, ReportType,
                      [this](void* sender, TMetafile*& metafile, TGrafikAnsicht view) {
                          DrawToMetafile(sender, metafile, view);
                      });
    tbMain->setEnabled(true);
    pnlMainLeft->setEnabled(true);
    pnlMainRight->setEnabled(true);
}

// F2 and F3 print results; without any (not calculated since the last change, or not calculable)
// the engineer is told why rather than left with a key that does nothing.
void TAnkoraMainForm::PrintResults(TReportType type) {
    if (Action("actPrintPreview")->isEnabled()) {
        ShowReport(type);
        return;
    }
    if (!CurrentPosition()) return;
    std::string reason;
    for (const TPlausibility* message : HintBoxMessages(*CurrentPosition(), FSession->ShownPlausibility()))
        if (IsPlausibilityError(message->PlausibilityType()))
            reason += "\n" + message->AsString(CurrentPosition()->Channel().EinzelSchiene());
    reason =
        reason.empty() ? GetRes(kTextCalculateBeforePrinting) : GetRes(kTextNotCalculableToPrint) + reason;
    UserDialogs().MessageDlg(reason, TMsgDlgType::mtInformation, mbOK);
}

// The short and long reports print results. Where the stored ones do not print as they stand
// (a file's without the chosen bolt's, a run's that failed), the chosen channel is calculated
// with its bolt as report-pdf calculates it; the answer is recorded as any run's. A refusal
// leaves the position as it was and is shown instead of the preview. Tender texts and parts lists
// print no results, but they order every position's bolt: none prints a bolt that does not go
// with its channel (a file's from elsewhere), as verified or as ordered.
bool TAnkoraMainForm::ResultsReadyForPrint(TReportType type) {
    if (const std::string refused = FSession->RefusalOfChosenBolts(PaperOf(type)); !refused.empty()) {
        UserDialogs().MessageDlg(refused, TMsgDlgType::mtError, mbOK);
        return false;
    }
    IReportFactory* factory = ReportFactory();
    TPosition* position = CurrentPosition();
    if ((type != rtKurz && type != rtLang) || !factory || !position) return true;
    TMemoryStream before;
    const bool kept = position->SaveToStream(before);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const TPrintResults outcome = factory->PrepareResultsForPrint(
        *position, {RailsList(), ScrewList(), RailsLengthList(), ScrewConnectionList()},
        MainWindowCalcLibraryPath(), MainWindowCalculationLock());
    QApplication::restoreOverrideCursor();
    switch (outcome.kind) {
        case TPrintResults::TKind::Stored:
            return true;
        case TPrintResults::TKind::Recalculated:
            FSession->RecordResult();
            ShowPlausibility();
            UpdateResultBar();
            return true;
        case TPrintResults::TKind::Refused:
            break;
    }
    if (kept) {
        before.SetPosition(0);
        position->LoadFromStream(before);
    }
    UserDialogs().MessageDlg(outcome.reason, TMsgDlgType::mtError, mbOK);
    return false;
}

void TAnkoraMainForm::DrawToMetafile(void*, TMetafile*& Metafile, TGrafikAnsicht View) {
    if (FGrafik) FGrafik->DrawToMetafile(Metafile, View);
}

// ---- documents ------------------------------------------------------------------------------------

void TAnkoraMainForm::BuildDocumentMenus() {
    const std::string documentation = GetRes(1673);
    const auto click = [this](QAction* item) { DocumentClick(item); };
    BuildDocumentMenu(GetPDFDir(), "pdf", pmPDFDokumente, documentation, click);
    BuildDocumentMenu(GetCADDir(), "dwg", pmCADDokumente, documentation, click);
}

void TAnkoraMainForm::DocumentClick(QAction* Item) {
    if (!Item) return;
    const std::string folder = Item->data().toString().toStdString();
    const std::string name = Item->text().toStdString();
    if (folder.empty() || name.empty()) return;
    const std::string path = (std::filesystem::path(folder) / name).string();
    if (!UserDialogs().OpenUrl(QUrl::fromLocalFile(QString::fromStdString(path)).toString().toStdString()))
        UserDialogs().RevealFile(path);
}

// ---- options, information, web --------------------------------------------------------------------

// The options are the engineer's settings, not a new design: OK changes only what it changed. The
// yield strength written into the positions and the admissible utilisation (which a run weighs the
// load positions by) drop the results calculated under the options before, and the engineer is told
// which; the channel and bolt stay for the look at the results. Results of inputs as they stand
// stay shown and printable: an OK answered with No, or with the values held, changes nothing.
void TAnkoraMainForm::actOptionsExecute() {
    if (!OnOptionsDialog) return;
    const int limitBefore = GetUtilisationLimit();
    const TDesignSession::TInputsOfPositions before = FSession->InputsOfPositions();
    if (!OnOptionsDialog()) return;
    // The concrete grades offered follow the options.
    if (TfrmCustomEingabe* concrete = PanelOfBar(TMainBar::xpBeton)) concrete->UpdateEditoren();
    const TDesignSession::TOptionsOutcome outcome =
        FSession->TakeConfirmedOptions(before, GetUtilisationLimit() != limitBefore);
    // The reinforcement panels show the yield strength written.
    if (outcome.inputsChanged) FPanels->UpdatePanelEditors();
    UpdateCaption();
    if (outcome.currentStartsAfresh) {
        Action("actPrintPreview")->setEnabled(false);
        FXPBarAllowCollapse = true;
        Bar(TMainBar::xpErgebnis)->SetCollapsed(true);
        ShowPlausibility();
        UpdateResultBar();
    }
    if (!outcome.resultsDropped.empty())
        UserDialogs().MessageDlg(ResultsDroppedByOptionsMessage(outcome.resultsDropped),
                                 TMsgDlgType::mtInformation, mbOK);
}

void TAnkoraMainForm::actInfoExecute() {
    if (OnInfoDialog) OnInfoDialog();
}

void TAnkoraMainForm::actInternetExecute() { UserDialogs().OpenUrl(kMakerWebAddress); }

void TAnkoraMainForm::imgLogoClick() { UserDialogs().OpenUrl(kMakerWebAddress); }
