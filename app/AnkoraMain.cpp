#include "AnkoraMain.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLayout>
#include <QMouseEvent>
#include <QScreen>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>
#include <QWheelEvent>
#include <algorithm>
#include <cmath>
#include <filesystem>

#include "CalculateCommand.h"
#include "ChangeItems.h"
#include "CommonFolders.h"
#include "CustomEingabe.h"
#include "FileAttributes.h"
#include "FileFailureText.h"
#include "FormDesign.h"
#include "GetResources.h"
#include "GrafikFollower.h"
#include "GrafikPlaceholder.h"
#include "HintBox.h"
#include "InputPanelHost.h"
#include "PraxorRegistryOptions.h"
#include "PropertyFormat.h"
#include "QtText.h"
#include "RecentFiles.h"
#include "RegistryHelper.h"
#include "TextIds.h"
#include "UserDialogs.h"
#include "ZorvXPBar.h"

namespace {

std::string WithoutFolder(const std::string& path) { return std::filesystem::path(path).filename().string(); }

TAnkoraMainForm::TGrafikMaker& GrafikMaker() {
    static TAnkoraMainForm::TGrafikMaker maker;
    return maker;
}

}  // namespace

TAnkoraMainForm::TAnkoraMainForm(const std::string& firstArgument, QWidget* parent) : QMainWindow(parent) {
    FormCreate(firstArgument);
}

TAnkoraMainForm::~TAnkoraMainForm() { FormDestroy(); }

void TAnkoraMainForm::FormCreate(const std::string& firstArgument) {
    CreateGlobalResources(TGetResources::GetLastUsedLanguage());
    FSession = std::make_unique<TDesignSession>();
    FSession->SetRefreshHook([this](int item) { RefreshViews(item); });
    // An edit sent from an editor (a grid cell) is refreshed once the event that committed it has
    // ended: the refresh may rebuild the grid or replace the panel that holds the editor.
    FSession->SetDeferral([this](std::function<void()> protocol) {
        QMetaObject::invokeMethod(this, std::move(protocol), Qt::QueuedConnection);
    });
    // No preview of results while a change is carried out; a calculation's end allows it again.
    // Names, numbers and header texts change no result: what was printable stays printable.
    FSessionObserver.changeApplied = [this](int item) {
        if (!IsProjectTextItem(item)) Action("actPrintPreview")->setEnabled(false);
    };
    FSessionObserver.dataChanged = [this](int item) { ChangeCompleted(item); };
    FSessionObserver.resultRecorded = [this] { UpdateCaption(); };
    FSessionObserver.documentReplaced = [this] { DocumentReplaced(); };
    FSession->AddObserver(&FSessionObserver);
    FExpandedXPBars.clear();
    FXPBarAllowCollapse = false;
    BuildFrame();
    InitActionTags();
    AdjustDesign();
    CreateProject();
    ApplyRegistryDesignMethod();
    LoadDatabases();
    CreateGrafik();
    CreatePanelHost();
    CreateCalculateCommand();
    Bar(TMainBar::xpProjektverwaltung)->SetCollapsed(false);
    ConnectCommands();
    LoadRecentFiles();
    // A first argument that names no existing file is treated like no argument, and so is one the
    // project refuses (after its message): the window then starts with the new project.
    if (!IsExistingFile(firstArgument) || !OpenProjectFile(firstArgument)) {
        FPanels->CreateInputPanels();
        FPanels->CreateTransversePanel();
        FPanels->CreateLoadPanel();
        LoadResourceStrings();
        FollowPositionLanguage();
        UpdateActionIcons();
        ArrangeBars();
        Project()->SetChanged(false);
        Project()->SetSaved(true);
    }
    UpdateCaption();
    // Keys are seen before the controls see them (Ctrl+Q, Ctrl+T, Ctrl+X).
    qApp->installEventFilter(this);
}

void TAnkoraMainForm::SetGrafikMaker(TGrafikMaker maker) { GrafikMaker() = std::move(maker); }

void TAnkoraMainForm::CreateGrafik() {
    FGrafik = GrafikMaker() ? GrafikMaker()() : std::make_unique<TGrafikPlaceholder>();
    pnlCADMain->layout()->addWidget(FGrafik->Widget());
    FGrafik->SetProject(Project());
    FGrafik->SetCatalogues(RailsList(), RailsLengthList(), ScrewList(), ScrewConnectionList());
    // The drawing knows the position from the start; it draws it when it is first shown.
    FGrafik->SetPositionSource(FSession.get());
    FGrafik->SetOnConstructionClicked(
        [this](int32_t code, const TLastMassList& list) { ConstructionClicked(code, list); });
    FGrafik->SetOnXPBarCollapsed([this](TXPBarType kind) { return IsXPBarCollapsed(kind); });
    // Subscribed after the window's own observer and before the panels' host: the drawing hears a
    // change applied before any panel, and a completed one after the window has shown it.
    FGrafikFollower = std::make_unique<TGrafikFollower>(*FSession, *FGrafik);
}

// The left column is 330 pixels at 96 pixels per inch, scaled to the screen.
void TAnkoraMainForm::AdjustDesign() {
    const bool chinese = GlobalResources()->Languageselect() == lschn;
    const TFormDesignEnvironment environment = TFormDesignEnvironment::ForWidget(this, chinese);
    AdjustFormDesign(this, this, true, environment);
    const int width = static_cast<int>(std::lround(330.0 * environment.pixelsPerInch / 96.0));
    FDesignedLeftWidth = width;
    pnlMainLeft->setMinimumWidth(width);
    if (auto* splitter = findChild<QSplitter*>("splMain"))
        splitter->setSizes({width, std::max(1, this->width() - width - 4)});
    FitLeftColumn();
}

void TAnkoraMainForm::FitLeftColumn() {
    if (!pnlMainLeft) return;
    int needed = FDesignedLeftWidth;
    for (int i = 0; i < kMainBarCount; ++i) {
        TZorvXPBar* bar = FBars[i];
        // A bar the design method does not offer asks for no room.
        if (!bar || bar->isHidden()) continue;
        // The bar's own frame beside its body (the bars fill the column's width).
        const int body = bar->AdjustClientRect(QRect(0, 0, bar->width(), bar->height())).width();
        const int frame = std::max(0, bar->width() - body);
        int content = 0;
        if (const TfrmCustomEingabe* panel = PanelOfBar(static_cast<TMainBar>(i)))
            content = panel->NeededWidth();
        else if (const auto* grid = bar->findChild<QWidget*>("gpErgebnis"); grid && grid->layout())
            content = grid->layout()->minimumSize().width();
        if (content > 0) needed = std::max(needed, content + frame);
    }
    pnlMainLeft->setMinimumWidth(needed);
    auto* splitter = findChild<QSplitter*>("splMain");
    if (!splitter) return;
    const int wanted = std::max(needed, FUserLeftWidth);
    QList<int> sizes = splitter->sizes();
    if (sizes.size() == 2 && sizes[0] != wanted) {
        const int total = sizes[0] + sizes[1];
        splitter->setSizes({wanted, std::max(1, total - wanted)});
    }
}

void TAnkoraMainForm::CreateProject() {
    FSession->CreateProject(GetRes(kTextNewProject), GlobalResources()->GetLanguageID());
    AttachHandlers();
}

// English, French, Chinese and US English users keep the method they last used; for every other
// language the European method is set and remembered.
void TAnkoraMainForm::ApplyRegistryDesignMethod() {
    TPraxorRegistry options;
    options.Load();
    const TLanguageselect language = GlobalResources()->Languageselect();
    if (language == lseng || language == lsfra || language == lschn || language == lsusa) {
        CurrentPosition()->Einstellungen().SetBemessungsverfahren(options.BemessungAsProductMode());
    } else {
        options.Bemessung = 0;
        options.SaveBemessung();
        ReportDamagedOptionsFile();
        CurrentPosition()->InitPosition();
    }
    FSession->FollowProductMode();
}

// A missing or damaged catalogue leaves its list empty: the program still starts (a project can
// be opened and saved), but the user learns at once why channels are missing.
void TAnkoraMainForm::LoadDatabases() {
    std::vector<std::string> problems;
    for (const TCatalogueLoadProblem& problem : FSession->LoadCatalogues(GetDataDir()))
        problems.push_back(CatalogueProblemMessage(problem.kind == TCatalogueLoadProblem::TKind::Missing
                                                       ? TCatalogueProblem::Missing
                                                       : TCatalogueProblem::Damaged,
                                                   problem.path));
    if (problems.empty()) return;
    std::string text;
    for (const std::string& problem : problems) text += (text.empty() ? "" : "\n\n") + problem;
    UserDialogs().MessageDlg(text, TMsgDlgType::mtError, mbOK);
}

void TAnkoraMainForm::UpdateCaption() {
    std::string caption = GetRes(kTextProgramTitle);
    if (Project()) {
        caption += " - " + WithoutFolder(Project()->FileName());
        if (Project()->Changed() || !Project()->Saved()) caption += "*";
    }
    setWindowTitle(Q(caption));
}

void TAnkoraMainForm::AttachHandlers() {
    FResizeAttached = true;
    FSession->AttachChangeHandler();
}

void TAnkoraMainForm::DetachHandlers() {
    FResizeAttached = false;
    FSession->DetachChangeHandler();
}

bool TAnkoraMainForm::QuerySaveChanges() {
    if (!Project()->Changed()) return true;
    const bool hasFile = IsExistingFile(Project()->FileName());
    std::string question = GetRes(1171);
    if (hasFile) {
        question = GetRes(1170);
        const auto at = question.find("%s");
        if (at != std::string::npos) question.replace(at, 2, WithoutFolder(Project()->FileName()));
    }
    switch (UserDialogs().MessageDlg(question, TMsgDlgType::mtConfirmation, mbYes | mbNo | mbCancel)) {
        case mrNo:
            return true;
        case mrYes:
            return hasFile ? SaveProject() : SaveProjectAs();
        default:
            return false;
    }
}

bool TAnkoraMainForm::SaveProject() {
    if (!IsExistingFile(Project()->FileName())) return SaveProjectAs();
    // A failed write keeps the project changed and unsaved, so the next close asks again.
    if (!FSession->Save()) return false;
    UpdateCaption();
    return true;
}

bool TAnkoraMainForm::SaveProjectAs() {
    const auto chosen = UserDialogs().ChooseSaveFile(GetRes(1158), WithoutFolder(Project()->FileName()));
    if (!chosen) return false;
    if (IsExistingFile(*chosen)) {
        std::string warning = GetRes(1169);
        const auto at = warning.find("%s");
        if (at != std::string::npos) warning.replace(at, 2, *chosen);
        if (UserDialogs().MessageDlg(warning, TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes) return false;
    }
    if (!FSession->SaveAs(*chosen)) return false;
    RememberFileChooserFolder(*chosen);
    UpdateCaption();
    return true;
}

void TAnkoraMainForm::SaveDesignMethod() {
    TPraxorRegistry options;
    options.Load();
    options.Bemessung = static_cast<int32_t>(CurrentPosition()->ProductMode());
    options.SaveBemessung();
    ReportDamagedOptionsFile();
}

void TAnkoraMainForm::FormActivate() {
    UpdateOnDataChanged(this, false);
    emit FirstActivated();
}

// The first activation runs the full refresh once. Some platforms never activate a window (no
// focus given by the compositor, the offscreen platform), so the first show queues the same
// refresh; whichever comes first runs it.
void TAnkoraMainForm::FirstActivation() {
    if (FActivated) return;
    FActivated = true;
    FormActivate();
}

bool TAnkoraMainForm::event(QEvent* e) {
    if (e->type() == QEvent::WindowActivate) FirstActivation();
    if (e->type() == TInputNoticeEvent::EventType()) {
        if (FHintBox) FHintBox->SetNotice(static_cast<TInputNoticeEvent*>(e)->Notice());
        return true;
    }
    return QMainWindow::event(e);
}

void TAnkoraMainForm::showEvent(QShowEvent* e) {
    pnlToolBar->setFixedHeight(38);
    pnlHeader->setFixedHeight(43);
    QMainWindow::showEvent(e);
    if (!FActivated) QTimer::singleShot(0, this, &TAnkoraMainForm::FirstActivation);
}

void TAnkoraMainForm::closeEvent(QCloseEvent* e) {
    // The worker holds the position: the run ends (its results kept) before anything is asked.
    if (IsCalculating()) {
        FClosingDuringCalc = true;
        FCalculate->WaitForFinish();
        FClosingDuringCalc = false;
    }
    DetachHandlers();
    const bool close = QuerySaveChanges();
    if (!close) {
        FPanels->UpdatePanelEditors();
        AttachHandlers();
    }
    SaveDesignMethod();
    if (close)
        e->accept();
    else
        e->ignore();
}

void TAnkoraMainForm::FormDestroy() {
    // A run still in progress is waited for before the position goes.
    FCalculate.reset();
    FGrafikFollower.reset();
    // The host leaves the session before it goes, and takes its panels with it.
    FPanels.reset();
    FGrafik.reset();
    FSession->RemoveObserver(&FSessionObserver);
    FSession.reset();
    FExpandedXPBars.clear();
    FreeGlobalResources();
}

void TAnkoraMainForm::resizeEvent(QResizeEvent* e) {
    QMainWindow::resizeEvent(e);
    // A load grid that took the room gives it back first: it shrinks before any bar must close.
    if (TfrmCustomEingabe* load = EingabeBelastung()) load->RoomChanged();
    if (FResizeAttached) CheckBarSpace();
}

bool TAnkoraMainForm::eventFilter(QObject* watched, QEvent* e) {
    auto* widget = qobject_cast<QWidget*>(watched);
    const bool mine = widget && widget->window() == this;
    if (mine && e->type() == QEvent::ShortcutOverride) {
        auto* key = static_cast<QKeyEvent*>(e);
        if ((key->modifiers() & Qt::ControlModifier) &&
            (key->key() == Qt::Key_Q || key->key() == Qt::Key_T || key->key() == Qt::Key_X)) {
            key->accept();  // delivered as a key press, which the window takes first
            return true;
        }
        // The window's own shortcuts win wherever the focus is: no control may claim their keys
        // (F2 prints; renaming a position is the tree's double click or its own command).
        if (IsWindowShortcut(*key)) {
            key->ignore();
            return true;
        }
    }
    if (mine && e->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(e);
        if (FormKeyDown(key->key(), key->modifiers())) return true;
    }
    if (mine && e->type() == QEvent::Wheel && !(widget->window() != this)) {
        if (FormMouseWheel(static_cast<QWheelEvent*>(e))) return true;
    }
    if (e->type() == QEvent::MouseButtonPress) {
        if (auto* bar = qobject_cast<TZorvXPBar*>(watched); bar && bar != Bar(TMainBar::xpErgebnis)) {
            const auto* mouse = static_cast<QMouseEvent*>(e);
            if (bar->HeaderRect().contains(mouse->position().toPoint())) xpMouseDown(bar);
        }
    }
    return QMainWindow::eventFilter(watched, e);
}

bool TAnkoraMainForm::IsWindowShortcut(const QKeyEvent& key) const {
    const QKeySequence pressed(key.keyCombination());
    return std::any_of(FActions.begin(), FActions.end(), [&pressed](const QAction* action) {
        return action->isEnabled() && !action->shortcut().isEmpty() && action->shortcut() == pressed;
    });
}

void TAnkoraMainForm::keyPressEvent(QKeyEvent* e) {
    if (FormKeyDown(e->key(), e->modifiers())) return;
    QMainWindow::keyPressEvent(e);
}

void TAnkoraMainForm::wheelEvent(QWheelEvent* e) {
    if (FormMouseWheel(e)) return;
    QMainWindow::wheelEvent(e);
}
