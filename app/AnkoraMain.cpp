#include "AnkoraMain.h"

#include <QCloseEvent>
#include <QEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QScreen>
#include <QTimer>
#include <QVBoxLayout>
#include <cmath>
#include <filesystem>

#include "CommonFolders.h"
#include "GetResources.h"
#include "PraxorRegistryOptions.h"
#include "PropertyFormat.h"
#include "RegistryHelper.h"
#include "UserDialogs.h"

namespace {

bool IsExistingFile(const std::string& path) {
    std::error_code ec;
    return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

std::string WithoutFolder(const std::string& path) { return std::filesystem::path(path).filename().string(); }

QString Q(const std::string& s) { return QString::fromStdString(s); }

// Loads a catalogue list from the data folder when its file is there; a missing file leaves it
// empty without a word (the calculation reports it).
template <typename List>
std::unique_ptr<List> LoadCatalogue(const char* file) {
    auto list = std::make_unique<List>();
    const std::string path = GetDataDir() + file;
    if (IsExistingFile(path)) list->Initialize(path);
    return list;
}

}  // namespace

TAnkoraMainForm::TAnkoraMainForm(const std::string& firstArgument, QWidget* parent) : QMainWindow(parent) {
    FormCreate(firstArgument);
}

TAnkoraMainForm::~TAnkoraMainForm() { FormDestroy(); }

void TAnkoraMainForm::FormCreate(const std::string& firstArgument) {
    CreateGlobalResources(TGetResources::GetLastUsedLanguage());
    BuildFrame();
    AdjustDesign();
    CreateProject();
    ApplyRegistryDesignMethod();
    LoadDatabases();
    // A first argument that names no existing file is treated like no argument.
    const bool opened = IsExistingFile(firstArgument) && OpenProjectFile(firstArgument);
    if (!opened) {
        FProject->SetChanged(false);
        FProject->SetSaved(true);
    }
    UpdateCaption();
}

// Client area 1008 x 732 at 96 pixels per inch, never smaller than 1016 x 766 outside, white,
// centred: a tool bar row, a header row, and below them the left column and the drawing.
void TAnkoraMainForm::BuildFrame() {
    setObjectName("AnkoraMainForm");
    auto* central = new QWidget(this);
    central->setObjectName("pnlMain");
    central->setAutoFillBackground(true);
    QPalette pal = central->palette();
    pal.setColor(QPalette::Window, Qt::white);
    central->setPalette(pal);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    pnlToolBar = new QWidget(central);
    pnlToolBar->setObjectName("pnlToolBar");
    pnlHeader = new QWidget(central);
    pnlHeader->setObjectName("pnlHeader");
    auto* body = new QWidget(central);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    columns->setSpacing(0);
    pnlMainLeft = new QWidget(body);
    pnlMainLeft->setObjectName("pnlMainLeft");
    pnlCADMain = new QWidget(body);
    pnlCADMain->setObjectName("pnlCADMain");
    columns->addWidget(pnlMainLeft);
    columns->addWidget(pnlCADMain, 1);
    rows->addWidget(pnlToolBar);
    rows->addWidget(pnlHeader);
    rows->addWidget(body, 1);
    setCentralWidget(central);
    resize(1008, 732);
    // 1016 x 766 outside is this client size with the frame of the original platform.
    setMinimumSize(1008, 732);
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// The left column is 330 pixels at 96 pixels per inch, scaled to the screen.
void TAnkoraMainForm::AdjustDesign() {
    const double dpi = logicalDpiX() > 0 ? logicalDpiX() : 96.0;
    pnlMainLeft->setFixedWidth(static_cast<int>(std::lround(330.0 * dpi / 96.0)));
}

void TAnkoraMainForm::CreateProject() {
    FProject = std::make_unique<TProject>();
    FProject->SetFileName(GetRes(1074));
    FProject->SetBauvorhaben(std::string());
    TPraxorRegistry options;
    options.Load();
    FProject->SetAnschrift(options.Anschrift);
    FProject->SetBearbeiter(options.Bearbeiter);
    FProject->SetSaved(false);
    FProject->SetDatum(NowAsDateTime());
    AttachHandlers();
    FCurrentPosition = FProject->Positions().NewPosition();
    FCurrentPosition->SetNumber(std::string());
    FCurrentPosition->SetAnzahl(1);
    FCurrentPosition->Einstellungen().SetLanguageID(GlobalResources()->GetLanguageID());
}

// English, French, Chinese and US English users keep the method they last used; for every other
// language the European method is set and remembered.
void TAnkoraMainForm::ApplyRegistryDesignMethod() {
    TPraxorRegistry options;
    options.Load();
    const TLanguageselect language = GlobalResources()->Languageselect();
    if (language == lseng || language == lsfra || language == lschn || language == lsusa) {
        FCurrentPosition->Einstellungen().SetBemessungsverfahren(options.BemessungAsProductMode());
    } else {
        options.Bemessung = 0;
        options.SaveBemessung();
        FCurrentPosition->InitPosition();
    }
    FProductModeOld = FCurrentPosition->ProductMode();
}

void TAnkoraMainForm::LoadDatabases() {
    FDBRailsLengthList = LoadCatalogue<TDBRailsLengthlist>("VRailsLength.db");
    FDBRailsList = LoadCatalogue<TDBRailsList>("VRails.db");
    if (!IsSupervisorRails()) {
        for (int i = static_cast<int>(FDBRailsList->Objects().size()) - 1; i >= 0; --i) {
            TDBRail* rail = FDBRailsList->Items(i);
            if (rail && rail->IsSupervisor()) FDBRailsList->RemoveObject(rail);
        }
    }
    FDBScrewList = LoadCatalogue<TDBScrewslist>("VScrews.db");
    FDBScrewConnectionList = LoadCatalogue<TDBScrewConnectionlist>("VScrewConnect.db");
    const TProductMode mode = FCurrentPosition->ProductMode();
    FDBRailsList->SetProductMode(mode);
    FDBScrewList->SetProductMode(mode);
    FDBScrewConnectionList->SetProductMode(mode);
}

bool TAnkoraMainForm::OpenProjectFile(const std::string& FileName) {
    if (!FProject->LoadFromFile(FileName)) return false;
    FProject->SetFileName(FileName);
    // A file without positions would leave nothing to show or edit: it gets one new position.
    if (FProject->Positions().Count() == 0) FProject->Positions().NewPosition();
    FCurrentPosition = FProject->Positions().First();
    FProject->SetChanged(false);
    FProject->SetSaved(true);
    FProductModeOld = FCurrentPosition->ProductMode();
    const TProductMode mode = FCurrentPosition->ProductMode();
    FDBRailsList->SetProductMode(mode);
    FDBScrewList->SetProductMode(mode);
    FDBScrewConnectionList->SetProductMode(mode);
    UpdateCaption();
    return true;
}

void TAnkoraMainForm::UpdateCaption() {
    std::string caption = GetRes(1163);
    if (FProject) {
        caption += " - " + WithoutFolder(FProject->FileName());
        if (FProject->Changed() || !FProject->Saved()) caption += "*";
    }
    setWindowTitle(Q(caption));
}

void TAnkoraMainForm::UpdateOnDataChanged(void*, bool) {
    UpdateCaption();
    if (FProject) FProject->SetLastChangedItem(0);
}

void TAnkoraMainForm::AttachHandlers() {
    FResizeAttached = true;
    FProject->SetOnDataChanged([this](void* sender, bool start) { UpdateOnDataChanged(sender, start); });
}

void TAnkoraMainForm::DetachHandlers() {
    FResizeAttached = false;
    FProject->SetOnDataChanged(nullptr);
}

bool TAnkoraMainForm::QuerySaveChanges() {
    if (!FProject->Changed()) return true;
    const bool hasFile = IsExistingFile(FProject->FileName());
    std::string question = GetRes(1171);
    if (hasFile) {
        question = GetRes(1170);
        const auto at = question.find("%s");
        if (at != std::string::npos) question.replace(at, 2, WithoutFolder(FProject->FileName()));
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
    if (!IsExistingFile(FProject->FileName())) return SaveProjectAs();
    // A failed write keeps the project changed and unsaved, so the next close asks again.
    if (!FProject->SaveToFile(FProject->FileName())) return false;
    FProject->SetChanged(false);
    FProject->SetSaved(true);
    UpdateCaption();
    return true;
}

bool TAnkoraMainForm::SaveProjectAs() {
    const auto chosen = UserDialogs().ChooseSaveFile(GetRes(1158), WithoutFolder(FProject->FileName()));
    if (!chosen) return false;
    if (IsExistingFile(*chosen)) {
        std::string warning = GetRes(1169);
        const auto at = warning.find("%s");
        if (at != std::string::npos) warning.replace(at, 2, *chosen);
        if (UserDialogs().MessageDlg(warning, TMsgDlgType::mtWarning, mbYes | mbNo) != mrYes) return false;
    }
    if (!FProject->SaveToFile(*chosen)) return false;
    FProject->SetFileName(*chosen);
    FProject->SetChanged(false);
    FProject->SetSaved(true);
    UpdateCaption();
    return true;
}

void TAnkoraMainForm::SaveDesignMethod() {
    TPraxorRegistry options;
    options.Load();
    options.Bemessung = static_cast<int32_t>(FCurrentPosition->ProductMode());
    options.SaveBemessung();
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
    return QMainWindow::event(e);
}

void TAnkoraMainForm::showEvent(QShowEvent* e) {
    pnlToolBar->setFixedHeight(38);
    pnlHeader->setFixedHeight(43);
    QMainWindow::showEvent(e);
    if (!FActivated) QTimer::singleShot(0, this, &TAnkoraMainForm::FirstActivation);
}

void TAnkoraMainForm::closeEvent(QCloseEvent* e) {
    DetachHandlers();
    const bool close = QuerySaveChanges();
    if (!close) AttachHandlers();
    SaveDesignMethod();
    if (close)
        e->accept();
    else
        e->ignore();
}

void TAnkoraMainForm::FormDestroy() {
    FDBScrewConnectionList.reset();
    FDBScrewList.reset();
    FDBRailsList.reset();
    FDBRailsLengthList.reset();
    FCurrentPosition = nullptr;
    FProject.reset();
    FreeGlobalResources();
}
