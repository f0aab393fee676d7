// New, Open and the recent-files list of the main window (Save and the save question are in
// AnkoraMain.cpp).
#include <QAction>
#include <QApplication>
#include <QMenu>
#include <QStyle>
#include <QToolBar>
#include <QToolButton>
#include <filesystem>
#include <functional>

#include "AnkoraMain.h"
#include "FileAttributes.h"
#include "FileFailureText.h"
#include "GetResources.h"
#include "HintBox.h"
#include "InputPanelHost.h"
#include "NumberFormat.h"
#include "QtText.h"
#include "RecentFiles.h"
#include "TextIds.h"
#include "UserDialogs.h"
#include "ZorvXPBar.h"

namespace {

// "Hall 7.wqx (/home/ann/projects/)": the file name and its folder with the trailing separator.
QString RecentCaption(const std::string& path) {
    const std::filesystem::path p(path);
    std::string folder = p.parent_path().string();
    if (folder.empty() || folder.back() != '/') folder += '/';
    return QString("%1 (%2)").arg(Q(p.filename().string()), Q(folder));
}

// Rebuilds the menu from the list. The old entries go from the event loop: one of them may be
// the entry whose click is being handled.
void FillRecentMenu(QMenu* menu, const std::vector<std::string>& entries, const QIcon& icon,
                    const std::function<void(QAction*)>& onClick) {
    for (QAction* old : menu->actions()) {
        menu->removeAction(old);
        old->deleteLater();
    }
    for (const std::string& path : entries) {
        QAction* entry = new QAction(icon, RecentCaption(path), menu);
        entry->setToolTip(Q(path));
        entry->setData(Q(path));
        QObject::connect(entry, &QAction::triggered, menu, [entry, onClick] { onClick(entry); });
        menu->addAction(entry);
    }
}

}  // namespace

void TAnkoraMainForm::actNewExecute() {
    if (IsCalculating()) return;  // the worker holds the position until its run ends
    if (Project()->Changed() && !QuerySaveChanges()) return;
    // The panels point into the positions that go now.
    FPanels->FreeInputPanels();
    DetachHandlers();
    FSession->New(GetRes(kTextNewProject), GlobalResources()->GetLanguageID());
}

// New and Open alike: the project's language first, so that the panels are built once, in that
// language. The drawing follows on its own after this (its follower observes the session too).
void TAnkoraMainForm::DocumentReplaced() {
    AttachHandlers();
    FollowPositionLanguage();
    FPanels->CreateInputPanels();
    UpdateActionIcons();
    FPanels->CreateTransversePanel();
    FPanels->CreateLoadPanel();
    LoadResourceStrings();
    UpdateCaption();
    ResetBars(true);
    // The hint box speaks of this project only, also where its checks keep the box's text.
    FHintBox->Reset();
    // An opened project keeps the results that belong to its inputs; otherwise nothing of the new
    // project is calculated yet, and the print preview has nothing to print.
    if (!FSession->HoldsKeptResults()) BuildResultList();
    CheckPlausibility();
    UpdateResultBar();
    Action("actPrintPreview")->setEnabled(FSession->HoldsKeptResults());
    ShowOpenedResults();
}

// The results a position was opened with are shown as a calculation leaves its results, after the
// open and after every switch to it until it is edited: the result bar alone open with the
// channel and bolt, and the print preview enabled, so that the result bar's channel button can
// calculate them again without choosing anew.
// The bar opens once the rolls the open started (ResetBars) have ended: their ends would roll it in
// again.
void TAnkoraMainForm::ShowOpenedResults() {
    if (!FSession->HoldsKeptResults()) return;
    Action("actPrintPreview")->setEnabled(true);
    QMetaObject::invokeMethod(
        this,
        [this] {
            if (!FSession || !FSession->HoldsKeptResults()) return;
            for (int i = 0; i < kMainBarCount; ++i) {
                if (static_cast<TMainBar>(i) == TMainBar::xpErgebnis) continue;
                FXPBarAllowCollapse = true;
                FBars[i]->SetCollapsed(true);
            }
            FXPBarAllowCollapse = true;
            OpenResultBar();
        },
        Qt::QueuedConnection);
}

void TAnkoraMainForm::actOpenExecute() {
    if (IsCalculating()) return;
    if (!QuerySaveChanges()) return;
    if (const auto chosen = UserDialogs().ChooseOpenFile(GetRes(1156))) OpenProjectFile(*chosen);
}

bool TAnkoraMainForm::OpenProjectFile(const std::string& FileName) {
    if (!IsExistingFile(FileName)) return false;
    // The file is read completely before anything of the open project goes: a refused file (newer
    // format, damaged, no position) leaves the open project open as it was, with its panels, its
    // bars and its unsaved edits.
    TUniListFailureInfo failure;
    std::unique_ptr<TProject> read = FSession->ReadProjectFile(FileName, failure);
    // Also a refused file heads the list: the user chose it and may want it again.
    AddRecentFile(FileName);
    SaveRecentFiles();
    if (!read) {
        UserDialogs().MessageDlg(FileFailureMessage(failure, FileName), TMsgDlgType::mtError, mbOK);
        return false;
    }
    RememberFileChooserFolder(FileName);
    // The panels point into the positions that go now; the window builds its views afresh when the
    // session tells it (DocumentReplaced).
    FPanels->FreeInputPanels();
    DetachHandlers();
    FSession->Adopt(std::move(read), FileName);
    for (const std::string& warning : FSession->OpeningWarnings())
        UserDialogs().MessageDlg(warning, TMsgDlgType::mtWarning, mbOK);
    return true;
}

void TAnkoraMainForm::LoadRecentFiles() {
    if (!FRecentFiles) FRecentFiles = std::make_unique<TRecentFiles>();
    const std::filesystem::path file = TRecentFiles::DefaultFile();
    FRecentFiles->Load(file);
    // Refused unread: the engineer learns why the list is empty, and where the file went.
    if (FRecentFiles->LoadState() == TRecentFiles::TLoadState::TooLarge) {
        UserDialogs().MessageDlg(FormatText(GetRes(kTextRecentFilesTooLarge), {file.string(), file.string()}),
                                 TMsgDlgType::mtWarning, mbOK);
    }
    FillRecentMenu(pmRecentFiles, FRecentFiles->Entries(), style()->standardIcon(QStyle::SP_FileIcon),
                   [this](QAction* entry) { RecentFileClick(entry); });
    auto* button = qobject_cast<QToolButton*>(tbMain->widgetForAction(Action("actOpen")));
    if (!button) return;
    button->setMenu(pmRecentFiles);
    button->setPopupMode(pmRecentFiles->isEmpty() ? QToolButton::DelayedPopup : QToolButton::MenuButtonPopup);
}

void TAnkoraMainForm::AddRecentFile(const std::string& FileName) {
    if (!FRecentFiles) FRecentFiles = std::make_unique<TRecentFiles>();
    FRecentFiles->Add(FileName);
    // The menu is rebuilt from the list so that both always agree.
    FillRecentMenu(pmRecentFiles, FRecentFiles->Entries(), style()->standardIcon(QStyle::SP_FileIcon),
                   [this](QAction* entry) { RecentFileClick(entry); });
    if (auto* button = qobject_cast<QToolButton*>(tbMain->widgetForAction(Action("actOpen"))))
        button->setPopupMode(QToolButton::MenuButtonPopup);
}

void TAnkoraMainForm::SaveRecentFiles() {
    if (FRecentFiles) FRecentFiles->Save(TRecentFiles::DefaultFile());
}

void TAnkoraMainForm::RecentFileClick(QAction* Sender) {
    if (!Sender || IsCalculating()) return;
    const std::string path = Sender->data().toString().toStdString();
    if (QuerySaveChanges()) OpenProjectFile(path);
}
