// The main window's controls, actions and texts, its hint box and the result bar's labels.
#include <QAction>
#include <QGridLayout>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QIcon>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStringList>
#include <QTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <QVBoxLayout>

#include "AnkoraMain.h"
#include "ChangeItems.h"
#include "ControlTag.h"
#include "CustomEingabe.h"
#include "GetResources.h"
#include "HintBox.h"
#include "InputPanelHost.h"
#include "MenuActionTags.h"
#include "Plausibility.h"
#include "PlausibilityReasons.h"
#include "PraxorPreCalculation.h"
#include "PraxorRegistryOptions.h"
#include "QtText.h"
#include "TextIds.h"
#include "ZorvXPBar.h"

namespace {

// Builds the widget tree of the main window from small static tables and keeps its texts, pictures
// and result colours in step with the language and the current position. BuildFrame drives the
// construction: it makes the actions, then the tool bar that looks them up by name, then the stack
// of bars with the result grid in the last step. Texts are left out during construction and come
// from LoadResourceStrings, which can be run again whenever the language or the position changes.
// The Update methods read the current position and repaint icons and result labels. They rely on
// the actions and labels existing, so construction has to come first.
const QColor kLineGrey(195, 195, 195);
const QColor kBarBorder(153, 153, 153);

// Decides which menu BuildActions puts an action into, and whether LoadResourceStrings also gives
// it a tool tip. ToolBar means no menu at all: those actions are placed by name in BuildToolBar,
// so a new ToolBar row shows no button until a call is added there.
enum class Place {
    ToolBar,
    Lasteinleitung,
    Bemessungsverfahren,
    Ausdruck,
    AusschreibungStueckliste,
    Languages
};

struct ActionRow {
    // Becomes the object name of the action and is the key for Action() and RowOf, so it must be
    // unique in the table and spelt the same in the icon tables and in the Update methods.
    const char* name;
    Place place;
    int textId;
    // An empty string means no shortcut. BuildActions looks at the first character, so this must
    // point to a string and not be null.
    const char* shortcut;
    // 0 means no tag: InitActionTags skips such rows. The other values tell apart the entries of
    // one menu.
    int tag;
};

// The action list: tool-bar actions carry their text as hint, menu actions as caption.
const ActionRow kActions[] = {
    {"actNew", Place::ToolBar, kTextNewProject, "Ctrl+N", 0},
    {"actOpen", Place::ToolBar, 1156, "Ctrl+O", 0},
    {"actSave", Place::ToolBar, 1157, "Ctrl+S", 0},
    {"actSaveAs", Place::ToolBar, 1158, "Ctrl+Alt+S", 0},
    {"actLasteinleitung", Place::ToolBar, 1730, "", 0},
    {"actSchieneDirekt", Place::Lasteinleitung, 1471, "", atSchieneDirekt},
    {"actBracketL", Place::Lasteinleitung, 1472, "", atBracketL},
    {"actBracketPi", Place::Lasteinleitung, 1473, "", atBracketPi},
    {"actBracketGeneral", Place::Lasteinleitung, 1474, "", atBracketGeneral},
    {"actBemessungsverfahren", Place::ToolBar, 1663, "", 0},
    {"actSetBemessungsverfahrenETA", Place::Bemessungsverfahren, 1664, "", atDesignMethodEurope},
    {"actSetBemessungsverfahrenUSA_imperial", Place::Bemessungsverfahren, 1665, "", atDesignMethodUSImperial},
    {"actSetBemessungsverfahrenUSA_metric", Place::Bemessungsverfahren, 1666, "", atDesignMethodUSMetric},
    {"actCalc", Place::ToolBar, 1210, "Ctrl+F9", 0},
    {"actPrintPreview", Place::ToolBar, 1159, "", 0},
    {"actKurzausdruck", Place::Ausdruck, 1443, "F2", atKurzausdruck},
    {"actLangausdruck", Place::Ausdruck, 1444, "F3", atLangausdruck},
    {"actAusschreibungStueckliste", Place::ToolBar, 1373, "", 0},
    {"actAusschreibung", Place::AusschreibungStueckliste, 1372, "", atAusschreibung},
    {"actStueckliste", Place::AusschreibungStueckliste, 1161, "", atStueckliste},
    {"actOptions", Place::ToolBar, 1206, "Ctrl+P", 0},
    {"actInfo", Place::ToolBar, 1160, "Ctrl+I", 0},
    {"actLanguage", Place::ToolBar, 1300, "Ctrl+L", 0},
    {"actSetLingvoDEU", Place::Languages, 300024, "", atLingvoDEU},
    {"actSetLanguageENG", Place::Languages, 300025, "", atLanguageENG},
    {"actSetLingvoUSA", Place::Languages, 300032, "", atLingvoUSA},
    {"actSetLingvoFRA", Place::Languages, 300026, "", atLingvoFRA},
    {"actSetLingvoITA", Place::Languages, 300027, "", atLingvoITA},
    {"actSetLingvoCZE", Place::Languages, 300028, "", atLingvoCZE},
    {"actSetLingvoPOL", Place::Languages, 300029, "", atLingvoPOL},
    {"actSetLingvoCHN", Place::Languages, 300030, "", atLingvoCHN},
    {"actSetLingvoDNK", Place::Languages, 300033, "", atLingvoDNK},
    {"actSetLingvoNLD", Place::Languages, 300034, "", atLingvoNLD},
    {"actSetLingvoESP", Place::Languages, 300035, "", atLingvoESP},
    {"actInternet", Place::ToolBar, 1268, "", 0},
};

// Linear search by exact name. The pointer leads into the static table, so it stays valid and must
// not be deleted; an unknown name gives null, which both callers test for.
const ActionRow* RowOf(const QString& name) {
    for (const ActionRow& row : kActions)
        if (name == row.name) return &row;
    return nullptr;
}

// The tool bar's pictures: a plain tile with a short mark, drawn here so that no picture files
// are needed.
QIcon ToolIcon(const QString& mark, const QColor& colour, bool enabled = true) {
    QPixmap pm(32, 32);
    // A new pixmap has undefined content; without this fill the corners outside the rounded tile
    // would show whatever was in memory.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor fill = enabled ? colour : QColor(200, 200, 200);
    p.setBrush(fill);
    p.setPen(fill.darker(130));
    // The half-pixel offset makes the one-pixel outline fall on whole pixels: the left edge at 2.5
    // covers 2 to 3, the right edge at 29.5 covers 29 to 30. Whole numbers would smear the line
    // over two pixels under antialiasing.
    p.drawRoundedRect(QRectF(2.5, 2.5, 27, 27), 5, 5);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setBold(true);
    // Longer marks get a smaller font so that they fit the 28-pixel text area: "www" or "PDF" has
    // three characters and takes 10 pixels, "EU" has two and takes 13.
    f.setPixelSize(mark.size() > 2 ? 10 : 13);
    p.setFont(f);
    p.drawText(QRect(2, 2, 28, 28), Qt::AlignCenter, mark);
    return QIcon(pm);
}

struct IconRow {
    const char* action;
    // Held as UTF-8 because some marks are not ASCII; BuildActions decodes it with fromUtf8 before
    // drawing.
    const char* mark;
    QColor colour;
};

// Each action named here must also be a row of kActions, because BuildActions looks it up and sets
// its icon at once. The menu entries' pictures matter beyond the menus: the Update...Icon methods
// copy them to the tool-bar button that opens the menu.
const IconRow kIcons[] = {
    {"actNew", "N", QColor(90, 130, 180)},
    {"actOpen", "O", QColor(90, 130, 180)},
    {"actSave", "S", QColor(90, 130, 180)},
    {"actSaveAs", "S…", QColor(90, 130, 180)},
    {"actLasteinleitung", "F", QColor(200, 120, 40)},
    {"actBemessungsverfahren", "EU", QColor(60, 140, 90)},
    {"actCalc", "=", QColor(190, 50, 50)},
    {"actPrintPreview", "P", QColor(110, 110, 110)},
    {"actAusschreibungStueckliste", "T", QColor(110, 110, 110)},
    {"actOptions", "⚙", QColor(110, 110, 110)},
    {"actInfo", "i", QColor(110, 110, 110)},
    {"actLanguage", "A", QColor(60, 110, 160)},
    {"actInternet", "www", QColor(60, 110, 160)},
    {"actSchieneDirekt", "F", QColor(200, 120, 40)},
    {"actBracketL", "L", QColor(200, 120, 40)},
    {"actBracketPi", "Π", QColor(200, 120, 40)},
    {"actBracketGeneral", "G", QColor(200, 120, 40)},
    {"actSetBemessungsverfahrenETA", "EU", QColor(60, 140, 90)},
    {"actSetBemessungsverfahrenUSA_imperial", "US", QColor(60, 140, 90)},
    {"actSetBemessungsverfahrenUSA_metric", "SI", QColor(60, 140, 90)},
    {"actSetLingvoDEU", "DE", QColor(60, 110, 160)},
    {"actSetLanguageENG", "EN", QColor(60, 110, 160)},
    {"actSetLingvoUSA", "US", QColor(60, 110, 160)},
    {"actSetLingvoFRA", "FR", QColor(60, 110, 160)},
    {"actSetLingvoITA", "IT", QColor(60, 110, 160)},
    {"actSetLingvoCZE", "CZ", QColor(60, 110, 160)},
    {"actSetLingvoPOL", "PL", QColor(60, 110, 160)},
    {"actSetLingvoCHN", "CN", QColor(60, 110, 160)},
    {"actSetLingvoDNK", "DK", QColor(60, 110, 160)},
    {"actSetLingvoNLD", "NL", QColor(60, 110, 160)},
    {"actSetLingvoESP", "ES", QColor(60, 110, 160)},
};

// Commands that a desktop names in its icon theme get the theme's picture (first name the theme
// knows); the drawn marks above stay for the rest: the load introduction, the design method and
// the language buttons show the choice in force, which no theme name says.
struct ThemeIconRow {
    const char* action;
    // Alternatives in order of preference. An initializer_list only refers to its elements and
    // does not own them; here they live as long as the static table, which would not hold for a
    // row assigned from a temporary list.
    std::initializer_list<const char*> names;
};

const ThemeIconRow kThemeIcons[] = {
    {"actNew", {"document-new"}},
    {"actOpen", {"document-open"}},
    {"actSave", {"document-save"}},
    {"actSaveAs", {"document-save-as"}},
    {"actCalc", {"accessories-calculator"}},
    {"actPrintPreview", {"document-print-preview"}},
    {"actAusschreibungStueckliste", {"x-office-spreadsheet"}},
    {"actOptions", {"preferences-system"}},
    {"actInfo", {"help-about", "dialog-information"}},
    {"actInternet", {"internet-web-browser", "web-browser", "applications-internet"}},
};

// Tries the names in order, so for actInfo "dialog-information" is used only if "help-about" is
// unknown. A null icon tells the caller to keep the drawn mark. EnsureIconTheme has to run before
// the first call, or the lookup goes by the theme settings Qt started with.
QIcon ThemeIcon(std::initializer_list<const char*> names) {
    for (const char* name : names)
        if (QIcon::hasThemeIcon(name)) return QIcon::fromTheme(name);
    return {};
}

QWidget* Strip(QWidget* parent, const char* name, int height, const QColor& colour) {
    auto* w = new QWidget(parent);
    w->setObjectName(name);
    w->setFixedHeight(height);
    // A plain child widget does not paint its palette's window colour by itself; without this flag
    // the strip would show its parent's background.
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, colour);
    w->setPalette(pal);
    return w;
}

// Sets the flag and the palette together, as neither alone turns a plain widget white. Child
// widgets without a Window colour of their own inherit this one through the palette.
void MakeWhite(QWidget* w) {
    w->setAutoFillBackground(true);
    QPalette pal = w->palette();
    pal.setColor(QPalette::Window, Qt::white);
    w->setPalette(pal);
}

// Indexed like FBars and kBarTexts, where index i is also cast to TMainBar. A bar that is added or
// moved needs the same change in the enumeration and in both arrays, or a bar gets another's
// caption or handlers.
const char* const kBarNames[kMainBarCount] = {"xpProjektverwaltung", "xpSchieneSchraube", "xpBeton",
                                              "xpBewehrungFlaeche",  "xpBewehrungZug",    "xpBewehrungQuer",
                                              "xpBelastung",         "xpSeismic",         "xpErgebnis"};
const int kBarTexts[kMainBarCount] = {1073, 1137, 1087, 1110, 1111, 1112, 1093, 1734, 1132};

}  // namespace

namespace {
// Icon theme settings belong to the whole application, not to one window, so the static flag lets
// them be changed only once per process. Later calls return at once and leave any theme set in the
// meantime alone.
void EnsureIconTheme() {
    static bool done = false;
    if (done) return;
    done = true;
    // Without a desktop that names an icon theme Qt knows none (or only hicolor, which holds no
    // command pictures): the Tango theme that scripts/install-deps.sh installs stands in, and
    // fills the gaps of a desktop theme that lacks a name.
    QStringList paths = QIcon::themeSearchPaths();
    // Adds the usual system folder only if it is missing, so that it is not searched twice. The
    // existing paths keep their place in front.
    if (!paths.contains(QStringLiteral("/usr/share/icons"))) {
        paths << QStringLiteral("/usr/share/icons");
        QIcon::setThemeSearchPaths(paths);
    }
    // Fallback and main theme are judged separately. With a desktop theme of its own name and no
    // fallback, the desktop theme stays and only the fallback becomes Tango; with "hicolor" as
    // both, both are replaced.
    if (QIcon::fallbackThemeName().isEmpty() || QIcon::fallbackThemeName() == QLatin1String("hicolor"))
        QIcon::setFallbackThemeName(QStringLiteral("Tango"));
    if (QIcon::themeName().isEmpty() || QIcon::themeName() == QLatin1String("hicolor"))
        QIcon::setThemeName(QStringLiteral("Tango"));
}
}  // namespace

// Client area 1008 x 732 at 96 pixels per inch, never smaller than 1016 x 766 outside (1000 x 727
// inside), white, centred.
void TAnkoraMainForm::BuildFrame() {
    // The calls below have a fixed order: BuildActions before BuildToolBar, and xpContainerMain
    // before BuildBars, which puts its layout on it. Widgets are handed to parents or layouts as
    // they are made, so Qt deletes them with the window.
    setObjectName("AnkoraMainForm");
    setFont(QFont("Tahoma", 8));
    auto* central = new QWidget(this);
    central->setObjectName("pnlMain");
    MakeWhite(central);
    auto* rows = new QVBoxLayout(central);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);

    pnlHeader = new QWidget(central);
    pnlHeader->setObjectName("pnlHeader");
    pnlHeader->setFixedHeight(43);
    auto* headerRows = new QVBoxLayout(pnlHeader);
    headerRows->setContentsMargins(0, 0, 0, 0);
    headerRows->setSpacing(0);
    pnlToolBar = new QWidget(pnlHeader);
    pnlToolBar->setObjectName("pnlToolBar");
    pnlToolBar->setFixedHeight(38);
    MakeWhite(pnlToolBar);
    headerRows->addWidget(pnlToolBar);
    headerRows->addWidget(Strip(pnlHeader, "pnlHeaderBottom1", 1, QColor(153, 153, 153)));
    headerRows->addWidget(Strip(pnlHeader, "pnlHeaderBottom2", 7, kLineGrey));
    headerRows->addStretch(1);
    // Must come before BuildToolBar, which looks up the actions by name and hands the menus made
    // here to its buttons.
    BuildActions();
    BuildToolBar();

    auto* body = new QSplitter(Qt::Horizontal, central);
    body->setObjectName("splMain");
    body->setHandleWidth(4);
    // Keeps a drag of the handle from closing a column altogether; the left one stops at its
    // minimum of 330 pixels.
    body->setChildrenCollapsible(false);
    // The same grey as kLineGrey, written out because a style sheet takes text; change both
    // together. The selector uses the object name, so renaming splMain would lose the colour.
    body->setStyleSheet("QSplitter#splMain::handle { background: rgb(195,195,195); }");
    pnlMainLeft = new QWidget(body);
    pnlMainLeft->setObjectName("pnlMainLeft");
    pnlMainLeft->setMinimumWidth(330);
    MakeWhite(pnlMainLeft);
    auto* leftLayout = new QVBoxLayout(pnlMainLeft);
    leftLayout->setContentsMargins(0, 0, 0, 0);
    xpContainerMain = new QWidget(pnlMainLeft);
    xpContainerMain->setObjectName("xpContainerMain");
    MakeWhite(xpContainerMain);
    leftLayout->addWidget(xpContainerMain);
    BuildBars();

    pnlMainRight = new QWidget(body);
    pnlMainRight->setObjectName("pnlMainRight");
    MakeWhite(pnlMainRight);
    auto* right = new QVBoxLayout(pnlMainRight);
    right->setContentsMargins(0, 0, 0, 0);
    right->setSpacing(0);
    pnlProjektAnzeige = new QWidget(pnlMainRight);
    pnlProjektAnzeige->setObjectName("pnlProjektAnzeige");
    pnlProjektAnzeige->setFixedHeight(26);
    pnlCADMain = new QWidget(pnlMainRight);
    pnlCADMain->setObjectName("pnlCADMain");
    auto* cad = new QVBoxLayout(pnlCADMain);
    cad->setContentsMargins(0, 0, 0, 0);
    reHinweise = new QTextEdit(pnlMainRight);
    reHinweise->setObjectName("reHinweise");
    reHinweise->setFixedHeight(32);
    reHinweise->setReadOnly(true);
    // Keeps the read-only box out of the tab order, and a click on it does not take the keyboard
    // focus away from an input field.
    reHinweise->setFocusPolicy(Qt::NoFocus);
    reHinweise->setFrameShape(QFrame::NoFrame);
    reHinweise->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    QFont hintFont("Tahoma", 8);
    hintFont.setBold(true);
    reHinweise->setFont(hintFont);
    QPalette hintPal = reHinweise->palette();
    hintPal.setColor(QPalette::Base, Qt::white);
    reHinweise->setPalette(hintPal);
    right->addWidget(pnlProjektAnzeige);
    right->addWidget(pnlCADMain, 1);
    right->addWidget(reHinweise);
    // A notice and the plausibility message may share the box: two lines fit its height.
    reHinweise->document()->setDocumentMargin(2);
    // The plausibility text and the input notice reach the box through this object, so
    // SetPlausibilityText may only be called after this line. InputNoticeText tests for it and can
    // be called earlier.
    FHintBox = std::make_unique<THintBox>(reHinweise);
    body->addWidget(pnlMainLeft);
    body->addWidget(pnlMainRight);
    // Stretch 0 against 1: when the window grows, the extra width goes to the right column and the
    // left one keeps its width.
    body->setStretchFactor(0, 0);
    body->setStretchFactor(1, 1);
    // Only the user's drag emits splitterMoved (setSizes does not): the column keeps that width.
    connect(body, &QSplitter::splitterMoved, this, [this](int position) { FUserLeftWidth = position; });

    rows->addWidget(pnlHeader);
    rows->addWidget(body, 1);
    setCentralWidget(central);
    // 1016 x 766 outside is this client size inside a 4-pixel frame and a 30-pixel title bar; the
    // window manager draws its own frame, so the client size is what is fixed here.
    setMinimumSize(1008, 732);
    resize(1008, 732);
    // Has to follow resize, because rect() is the size just set. On a screen with 1920 x 1040
    // available pixels at the origin the centres are (959, 519) and (503, 365), so the window goes
    // to (456, 154). The available area leaves out space taken by task bars. With no screen the
    // placing is left to the window system.
    if (const QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
}

// Makes the menus first, as the loop over kActions sorts the actions into them; the order of the
// rows is therefore the order of the menu entries. Pictures and connections follow once all
// actions can be found in FActions.
void TAnkoraMainForm::BuildActions() {
    auto menu = [this](const char* name) {
        auto* m = new QMenu(this);
        m->setObjectName(name);
        return m;
    };
    pmLasteinleitung = menu("pmLasteinleitung");
    pmBemessungsverfahren = menu("pmBemessungsverfahren");
    pmAusdruck = menu("pmAusdruck");
    pmAusschreibungStueckliste = menu("pmAusschreibungStueckliste");
    pmLanguages = menu("pmLanguages");
    pmRecentFiles = menu("pmRecentFiles");
    pmPDFDokumente = menu("pmPDFDokumente");
    pmCADDokumente = menu("pmCADDokumente");
    for (const ActionRow& row : kActions) {
        auto* a = new QAction(this);
        a->setObjectName(row.name);
        // Qt fires a shortcut only for an action that belongs to a widget in the active window.
        // Adding it to the window itself makes F2 and F3 work although their actions otherwise sit
        // only in a closed pop-up menu.
        if (*row.shortcut) {
            a->setShortcut(QKeySequence(row.shortcut));
            a->setShortcutContext(Qt::WindowShortcut);
            addAction(a);
        }
        switch (row.place) {
            case Place::ToolBar:
                break;
            case Place::Lasteinleitung:
                pmLasteinleitung->addAction(a);
                break;
            case Place::Bemessungsverfahren:
                pmBemessungsverfahren->addAction(a);
                break;
            case Place::Ausdruck:
                pmAusdruck->addAction(a);
                break;
            case Place::AusschreibungStueckliste:
                pmAusschreibungStueckliste->addAction(a);
                break;
            case Place::Languages:
                pmLanguages->addAction(a);
                break;
        }
        FActions.push_back(a);
    }
    // Hidden from the menu but still in FActions, so UpdateLanguageIcon can go on taking its
    // picture when that language is in force.
    Action("actSetLingvoESP")->setVisible(false);
    EnsureIconTheme();
    // Two passes, with the order mattering: first the drawn marks, then the theme's pictures over
    // them. An action whose names the theme does not know simply keeps its mark, so actCalc shows
    // "=" without a calculator picture.
    for (const IconRow& icon : kIcons)
        Action(icon.action)->setIcon(ToolIcon(QString::fromUtf8(icon.mark), icon.colour));
    for (const ThemeIconRow& row : kThemeIcons) {
        const QIcon icon = ThemeIcon(row.names);
        if (!icon.isNull()) Action(row.action)->setIcon(icon);
    }
    // Connects whatever the menu holds, so a new row with this Place is wired without further
    // code. The action is passed along because one method serves all entries and must know which
    // was chosen.
    for (QAction* a : pmBemessungsverfahren->actions())
        connect(a, &QAction::triggered, this, [this, a] { ActSetBemessungsverfahrenExecute(a); });
    for (QAction* a : pmLasteinleitung->actions())
        connect(a, &QAction::triggered, this, [this, a] { ActSetLasteinleitungExecute(a); });
    // OnCalculate is tested at the moment of the click, not now: it may be set after the window is
    // built, and until then the command does nothing.
    connect(Action("actCalc"), &QAction::triggered, this, [this] {
        if (OnCalculate) OnCalculate();
    });
}

void TAnkoraMainForm::BuildToolBar() {
    auto* layout = new QHBoxLayout(pnlToolBar);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    tbMain = new QToolBar(pnlToolBar);
    tbMain->setObjectName("tbMain");
    tbMain->setIconSize(QSize(32, 32));
    tbMain->setToolButtonStyle(Qt::ToolButtonIconOnly);
    tbMain->setStyleSheet(
        "QToolBar { border: 0; background: white; } QToolButton { min-width: 39px; min-height: 36px; }");
    // The tool bar creates the button itself when the action is added, so widgetForAction finds it
    // only after addAction. The button is named for later lookup and returned.
    auto button = [this](const char* action, const char* name, QMenu* menu = nullptr) {
        QAction* a = Action(action);
        tbMain->addAction(a);
        auto* b = qobject_cast<QToolButton*>(tbMain->widgetForAction(a));
        b->setObjectName(name);
        if (menu) {
            b->setMenu(menu);
            // The arrow beside the button opens the menu on its own; the connection below makes a
            // click on the button proper open it as well. As it hangs on the action, a shortcut
            // does the same: Ctrl+L drops the language menu under its button.
            b->setPopupMode(QToolButton::MenuButtonPopup);
            connect(a, &QAction::triggered, this, [this, menu, b] { PopupUnderButton(menu, b); });
        }
        return b;
    };
    button("actNew", "btnNew");
    // Gets no menu here: LoadRecentFiles attaches pmRecentFiles later, and there a plain click
    // must still mean Open, not the list.
    button("actOpen", "btnOpen");
    button("actSave", "btnSave");
    button("actSaveAs", "btnSaveAs");
    button("actLasteinleitung", "btnLasteinleitung", pmLasteinleitung);
    tbMain->addSeparator();
    button("actBemessungsverfahren", "btnBemessungsverfahren", pmBemessungsverfahren);
    tbMain->addSeparator();
    button("actCalc", "btnCalc");
    button("actPrintPreview", "btnPrintPreview", pmAusdruck);
    button("actAusschreibungStueckliste", "btnAusschreibungStueckliste", pmAusschreibungStueckliste);
    tbMain->addSeparator();
    // These two buttons only open a menu and have no QAction, so Action() cannot find them. They
    // are collected in FDocumentButtons, through which LoadResourceStrings gives them their tool
    // tip.
    for (auto [name, menu, mark, themeName] :
         {std::tuple{"btnOpenDokumente", pmPDFDokumente, "PDF", "x-office-document"},
          std::tuple{"btnOpenCADDokumente", pmCADDokumente, "CAD", "x-office-drawing"}}) {
        auto* b = new QToolButton(tbMain);
        b->setObjectName(name);
        const QIcon themed = ThemeIcon({themeName});
        b->setIcon(themed.isNull() ? ToolIcon(mark, QColor(110, 110, 110)) : themed);
        b->setIconSize(QSize(32, 32));
        b->setMenu(menu);
        b->setPopupMode(QToolButton::InstantPopup);
        tbMain->addWidget(b);
        FDocumentButtons.push_back(b);
    }
    button("actOptions", "btnOptions");
    button("actInfo", "btnInfo");
    tbMain->addSeparator();
    button("actLanguage", "btnLanguage", pmLanguages);
    tbMain->addSeparator();
    button("actInternet", "btnInternet");
    layout->addWidget(tbMain, 1);
    auto* pnlLogo = new QLabel(pnlToolBar);
    pnlLogo->setObjectName("pnlLogo");
    pnlLogo->setFixedSize(146, 38);
    pnlLogo->setAlignment(Qt::AlignCenter);
    pnlLogo->setCursor(Qt::PointingHandCursor);
    pnlLogo->setText("<span style='color:#c8102e; font-weight:bold; font-size:16px'>VANDREK</span>");
    layout->addWidget(pnlLogo);
}

void TAnkoraMainForm::BuildBars() {
    auto* stack = new QVBoxLayout(xpContainerMain);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->setSpacing(0);
    for (int i = 0; i < kMainBarCount; ++i) {
        auto* bar = new TZorvXPBar(xpContainerMain);
        bar->setObjectName(kBarNames[i]);
        bar->SetLoading(true);
        bar->SetGrouped(true);
        bar->SetOwnerDraw(true);
        bar->SetHeaderHeight(21);
        bar->SetTopSpace(0);
        bar->SetRollStep(50);
        bar->SetRoundedItemFrame(0);
        bar->SetParentFont(false);
        bar->SetHeaderFont(QFont("Tahoma", 9), Qt::white);
        bar->SetFont(QFont("Tahoma", 8), Qt::white);
        bar->SetHotTrackColor(Qt::white);
        bar->Colors().SetBodyColor(Qt::white);
        bar->Colors().SetBorderColor(kBarBorder);
        bar->Colors().SetBodyBorderColor(kBarBorder);
        bar->Colors().SetSeparatorColor(QColor(236, 233, 216));
        bar->SetFading(static_cast<TMainBar>(i) == TMainBar::xpBewehrungFlaeche);
        bar->SetClientHeight(static_cast<TMainBar>(i) == TMainBar::xpErgebnis ? 60 : 50);
        // The starting state is set while no handler is attached yet. Otherwise the collapse
        // handlers would run for a bar that is not in FBars, with the bars after it not even
        // created.
        bar->SetCollapsed(true);
        bar->SetLoading(false);
        bar->OnDrawHeader = [this](QObject* s, QPainter& c, QRect& r) { xpDrawHeader(s, c, r); };
        bar->AfterCollapsedChange = [this](QObject* s, bool collapsed) {
            xpAfterCollapsedChange(s, collapsed);
        };
        // The result bar has its own rules for opening and closing, so it gets separate handlers
        // before the change; the header drawing and the handler after the change are shared by all
        // bars.
        if (static_cast<TMainBar>(i) == TMainBar::xpErgebnis) {
            bar->OnCollapsedChanging = [this](QObject* s, bool c, bool& allow) {
                xpErgebnisCollapsedChanging(s, c, allow);
            };
            bar->BeforeCollapsedChange = [this](QObject* s, bool c) {
                xpErgebnisBeforeCollapsedChange(s, c);
            };
        } else {
            bar->OnCollapsedChanging = [this](QObject* s, bool c, bool& allow) {
                xpCollapsedChanging(s, c, allow);
            };
            // The window's eventFilter sees the events of the input bars before the bars do. The
            // result bar is left out.
            bar->installEventFilter(this);
        }
        FBars[i] = bar;
        stack->addWidget(bar);
    }
    // Takes up the free height below the last bar, so that collapsed bars stay together at the top
    // instead of being spread over the column.
    stack->addStretch(1);
    // Only after the loop: the grid's parent is the result bar, which is fetched from the bars
    // just created.
    BuildResultBar();
}

// Two rows of 24 pixels: the channel and the bolt, each with its label, the current value and a
// button (the rest, 145 and 28 pixels wide).
void TAnkoraMainForm::BuildResultBar() {
    auto* grid = new QWidget(Bar(TMainBar::xpErgebnis));
    grid->setObjectName("gpErgebnis");
    MakeWhite(grid);
    auto* g = new QGridLayout(grid);
    g->setContentsMargins(0, 0, 0, 0);
    g->setSpacing(0);
    g->setColumnStretch(0, 1);
    g->setColumnMinimumWidth(1, 145);
    g->setColumnMinimumWidth(2, 28);
    auto label = [grid](const char* name) {
        auto* l = new QLabel(grid);
        l->setObjectName(name);
        l->setFixedHeight(24);
        return l;
    };
    auto button = [grid](const char* name) {
        auto* b = new QPushButton("…", grid);
        b->setObjectName(name);
        b->setFixedSize(28, 24);
        return b;
    };
    lblErgebnisSchiene = label("lblErgebnisSchiene");
    lblErgebnisSchieneAnzeige = label("lblErgebnisSchieneAnzeige");
    lblErgebnisSchieneAnzeige->setFixedWidth(145);
    // The verdict is shown through the palette's window colour, which a label paints only with
    // this flag; without it SetLabelColour would have no visible effect.
    lblErgebnisSchieneAnzeige->setAutoFillBackground(true);
    btnErgebnisSchieneAnzeige = button("btnErgebnisSchieneAnzeige");
    lblErgebnisSchraube = label("lblErgebnisSchraube");
    lblErgebnisSchraubeAnzeige = label("lblErgebnisSchraubeAnzeige");
    lblErgebnisSchraubeAnzeige->setFixedWidth(145);
    lblErgebnisSchraubeAnzeige->setAutoFillBackground(true);
    btnErgebnisSchraubeAnzeige = button("btnErgebnisSchraubeAnzeige");
    g->addWidget(lblErgebnisSchiene, 0, 0);
    g->addWidget(lblErgebnisSchieneAnzeige, 0, 1);
    g->addWidget(btnErgebnisSchieneAnzeige, 0, 2);
    g->addWidget(lblErgebnisSchraube, 1, 0);
    g->addWidget(lblErgebnisSchraubeAnzeige, 1, 1);
    g->addWidget(btnErgebnisSchraubeAnzeige, 1, 2);
    for (QLabel* l : {lblErgebnisSchieneAnzeige, lblErgebnisSchraubeAnzeige}) {
        QPalette pal = l->palette();
        pal.setColor(QPalette::Window, Qt::white);
        l->setPalette(pal);
    }
    // The flag and FErgebnisTyp are set before the call, so they already hold while the
    // calculation is started. The actCalc command calls the same OnCalculate without touching
    // either, which is how the two ways in can be told apart.
    connect(btnErgebnisSchieneAnzeige, &QPushButton::clicked, this, [this] {
        FErgebnisSchieneAnzeigeClick = true;
        FErgebnisTyp = etSchiene;
        if (OnCalculate) OnCalculate();
    });
    connect(btnErgebnisSchraubeAnzeige, &QPushButton::clicked, this,
            [this] { btnErgebnisSchraubeAnzeigeClick(); });
}

// Searches FActions by object name, so it finds nothing before BuildActions has run and gives null
// for an unknown name. Many callers use the result directly and must therefore pass a name from
// kActions.
QAction* TAnkoraMainForm::Action(const QString& name) const {
    for (QAction* a : FActions)
        if (a->objectName() == name) return a;
    return nullptr;
}

// Tags the menu entries from the table, for example actBracketL with atBracketL. Actions with tag
// 0, such as actNew, are left untouched instead of being tagged 0.
void TAnkoraMainForm::InitActionTags() {
    for (QAction* a : FActions)
        if (const ActionRow* row = RowOf(a->objectName()); row && row->tag != 0) SetTag(a, row->tag);
}

void TAnkoraMainForm::PopupUnderButton(QMenu* Menu, QToolButton* Button) {
    // An action can be triggered while its button is not on screen, for instance by shortcut;
    // there is then no sensible place for the menu and nothing opens.
    if (!Menu || !Button || !Button->isVisible()) return;
    // The point is the button's lower left corner on the screen: a button 36 pixels high at (100,
    // 50) puts the menu at (100, 86). popup returns at once and does not wait for a choice.
    Menu->popup(Button->mapToGlobal(QPoint(0, Button->height())));
}

// May be run as often as needed, since it only overwrites texts. Everything is looked up afresh by
// text number, so after a change of language one call brings actions, bars, panels and drawing to
// the new one.
void TAnkoraMainForm::LoadResourceStrings() {
    for (QAction* a : FActions) {
        const ActionRow* row = RowOf(a->objectName());
        // An action that is not in the table has no text number and keeps the text it has.
        if (!row) continue;
        const QString text = Q(GetRes(row->textId));
        if (row->place == Place::ToolBar) {
            a->setToolTip(text);
            a->setText(text);
            a->setIconText(text);
        } else {
            a->setText(text);
        }
    }
    for (QToolButton* b : FDocumentButtons) b->setToolTip(Q(GetRes(1414)));
    for (int i = 0; i < kMainBarCount; ++i) {
        int id = kBarTexts[i];
        // This caption depends on the position as well as on the language: the bar normally
        // carries text 1093, but 1625 when the geometry says IsKonsole. A change of geometry
        // therefore needs this method again, even in the same language.
        if (static_cast<TMainBar>(i) == TMainBar::xpBelastung && CurrentPosition() &&
            CurrentPosition()->Geometry().IsKonsole())
            id = 1625;
        FBars[i]->SetCaption(Q(GetRes(id)));
    }
    lblErgebnisSchiene->setText(Q(GetRes(kTextAnchorChannel)));
    lblErgebnisSchraube->setText(Q(GetRes(kTextBolt)));
    // The panels and the drawing are tested because this method may run before they exist; they
    // then have to load their texts themselves.
    if (FPanels) FPanels->LoadResourceStrings();
    if (FGrafik) FGrafik->LoadResourceStrings();
    BuildDocumentMenus();
    // The texts of this language decide how wide the panels must be.
    FitLeftColumn();
}

// Null clears the plausibility text. Otherwise the given message alone sets the colour, green for
// hints, red for errors and black for other types, and that one colour holds for all lines,
// including the further messages gathered below.
void TAnkoraMainForm::SetPlausibilityText(const TPlausibility* Plausibility) {
    if (!Plausibility) {
        FHintBox->SetPlausibility(QString(), Qt::black);
        return;
    }
    const bool single = CurrentPosition() && CurrentPosition()->Channel().EinzelSchiene();
    QColor colour = Qt::black;
    switch (Plausibility->PlausibilityType()) {
        case ptLokalHinweis:
        case ptGlobalHinweis:
            colour = QColor(0, 128, 0);
            break;
        case ptLokalError:
        case ptGlobalError:
            colour = Qt::red;
            break;
        default:
            break;
    }
    // An error comes with every other reason the position cannot be calculated for: whoever
    // mends one is not sent back for the next.
    QStringList lines;
    if (CurrentPosition())
        for (const TPlausibility* message : HintBoxMessages(*CurrentPosition(), Plausibility))
            lines << Q(message->AsString(single));
    // Without a current position, or when no messages are gathered for it, the given message still
    // appears, so a call with a message does not leave the box empty.
    if (lines.isEmpty()) lines << Q(Plausibility->AsString(single));
    FHintBox->SetPlausibility(lines.join('\n'), colour);
    // Puts the colour on the widget as a property too, where it can be read without going through
    // the rich text.
    reHinweise->setProperty("HintColour", colour);
}

QString TAnkoraMainForm::InputNoticeText() const { return FHintBox ? FHintBox->NoticeText() : QString(); }

// Loads the options anew on each call, so a changed limit counts from the next colouring on.
// Nothing repaints by itself: UpdateResultBar has to be called after such a change.
int TAnkoraMainForm::GetUtilisationLimit() const {
    TPraxorRegistry options;
    options.Load();
    return options.UtilisationLimit();
}

namespace {
// Red for rsNotOK, yellow for rs105, and green for any other status. A status added later would
// thus show green until it gets a line here.
QColor StatusColour(TResultStatus status) {
    if (status == rsNotOK) return QColor(255, 170, 170);
    if (status == rs105) return QColor(255, 255, 170);
    return QColor(170, 255, 170);
}

void SetLabelColour(QLabel* label, const QColor& colour) {
    QPalette pal = label->palette();
    pal.setColor(QPalette::Window, colour);
    label->setPalette(pal);
}

// The current channel's result once a run has answered for it: load positions, or an error value
// (a channel the run left out for its plausibility error, or the library refused). Null before
// any run, after an edit (the candidates are built afresh) and after a failed run.
const TResult* CalculatedResult(const TPosition& position) {
    const TResult* result = position.Results().GetResultByChannelGUID(position.Channel().Typ());
    if (!result) return nullptr;
    // The condition binds before the question mark: either load positions or an error value makes
    // the result count. With a count of 0 and an error value of 0 the entry exists but has not
    // been calculated, and the answer is null.
    return result->Laststellungslist().Count() > 0 || result->ErrorValue() != 0 ? result : nullptr;
}

// That result when it was calculated with the channel's chosen bolt.
const TResult* CalculatedBoltResult(const TPosition& position) {
    const TResult* result = CalculatedResult(position);
    const std::string& bolt = position.Channel().Screw();
    // The test for an empty bolt is needed because a channel without a chosen bolt would otherwise
    // match a result whose bolt is empty as well.
    return result && !bolt.empty() && result->ScrewGUID() == bolt ? result : nullptr;
}

// Empty and white: the bar never shows a channel or bolt that the current result does not hold
// (a previous project's, or one before the last edit) in a verdict colour.
void ClearResultLabel(QLabel* label) {
    label->clear();
    SetLabelColour(label, Qt::white);
}
}  // namespace

// Also true for a result that holds only an error value: it says that a run has answered for the
// channel, not that the channel passed.
bool TAnkoraMainForm::HasCalculatedChannelResult() const {
    return CurrentPosition() && CalculatedResult(*CurrentPosition());
}

// The order matters for the last two: UpdateScrewLabelColor goes by the label's text, which
// UpdateScrewLabel has just written or cleared. The other way round it would colour by the
// previous bolt.
void TAnkoraMainForm::UpdateResultBar() {
    UpdateRailLabel();
    UpdateScrewLabel();
    UpdateScrewLabelColor();
}

void TAnkoraMainForm::UpdateRailLabel() {
    if (!CurrentPosition()) return;
    const std::string guid = CurrentPosition()->Channel().Typ();
    // Both are needed: a channel that is still in the list, for its name, and a calculated result
    // for it, for the colour. If either is missing the label is emptied, so an old name never
    // stays beside a new position.
    if (!RailsList()->GetRailByGUID(guid) || !CalculatedResult(*CurrentPosition())) {
        ClearResultLabel(lblErgebnisSchieneAnzeige);
        return;
    }
    lblErgebnisSchieneAnzeige->setText(
        Q(TPreCalculation::GetRailNameShort(RailsList(), RailsLengthList(), *CurrentPosition())));
    const TResult* result = CurrentPosition()->Results().GetResultByChannelGUID(guid);
    // Asks for the status with false, where UpdateScrewLabelColor passes true for the bolt; the
    // same result can thus give the two labels different colours. Design rule and utilisation
    // limit are the same for both.
    const TResultStatus status =
        result ? result->GetStatus(CurrentPosition()->ReinforcementShear().Bemessungsvorschrift(), false,
                                   GetUtilisationLimit())
               : rsOK_;
    SetLabelColour(lblErgebnisSchieneAnzeige, StatusColour(status));
}

void TAnkoraMainForm::UpdateScrewLabel() {
    if (!CurrentPosition()) return;
    const TDBScrew* screw = ScrewList()->GetScrewByGUID(CurrentPosition()->Channel().Screw());
    // Stricter than the channel label: the result must have been calculated with the very bolt now
    // chosen. After another bolt is picked this label goes empty while the channel's may stay.
    if (!screw || !CalculatedBoltResult(*CurrentPosition())) {
        ClearResultLabel(lblErgebnisSchraubeAnzeige);
        return;
    }
    lblErgebnisSchraubeAnzeige->setText(Q(screw->GetBezeichnungLong()));
}

void TAnkoraMainForm::UpdateScrewLabelColor() {
    if (!CurrentPosition()) return;
    // Empty text is the sign that UpdateScrewLabel found no valid bolt result. Going on would fall
    // back to rsOK_ and paint an empty label green.
    if (lblErgebnisSchraubeAnzeige->text().isEmpty()) {
        ClearResultLabel(lblErgebnisSchraubeAnzeige);
        return;
    }
    const TResult* result = CalculatedBoltResult(*CurrentPosition());
    const TResultStatus status =
        result ? result->GetStatus(CurrentPosition()->ReinforcementShear().Bemessungsvorschrift(), true,
                                   GetUtilisationLimit())
               : rsOK_;
    SetLabelColour(lblErgebnisSchraubeAnzeige, StatusColour(status));
}

void TAnkoraMainForm::UpdateActionIcons() {
    UpdateLoadIntroductionIcon();
    UpdateDesignMethodIcon();
    UpdateLanguageIcon();
}

void TAnkoraMainForm::UpdateLoadIntroductionIcon() {
    if (!CurrentPosition()) return;
    // Starting value for every channel position that the switch does not name, so the button
    // always ends up with one of the four pictures.
    const char* chosen = "actSchieneDirekt";
    switch (CurrentPosition()->Geometry().ChannelPosition()) {
        case cpTopOfSlabBracket:
            chosen = "actBracketL";
            break;
        case cpFrontFaceBracket:
            chosen = "actBracketPi";
            break;
        case cpGeneralBracket:
            chosen = "actBracketGeneral";
            break;
        default:
            break;
    }
    // The picture is copied from the menu entry, so button and menu agree whatever that entry's
    // icon is. The copy is taken once and has to be renewed after each change of the position.
    Action("actLasteinleitung")->setIcon(Action(chosen)->icon());
}

void TAnkoraMainForm::UpdateDesignMethodIcon() {
    if (!CurrentPosition()) return;
    const TProductMode mode = CurrentPosition()->ProductMode();
    const char* chosen = mode == pmUSA_imperial ? "actSetBemessungsverfahrenUSA_imperial"
                         : mode == pmUSA_metric ? "actSetBemessungsverfahrenUSA_metric"
                                                : "actSetBemessungsverfahrenETA";
    Action("actBemessungsverfahren")->setIcon(Action(chosen)->icon());
    // The design method can be chosen only in English, French, Chinese and US English.
    const TLanguageselect language = GlobalResources() ? GlobalResources()->Languageselect() : lsdeu;
    // Without GlobalResources the language counts as lsdeu, which is not in this list, so the
    // action is disabled. Its click then no longer opens the menu, but the icon set above still
    // shows the method in force.
    Action("actBemessungsverfahren")
        ->setEnabled(language == lseng || language == lsfra || language == lschn || language == lsusa);
    // Runs on each refresh of this icon, so UpdateActionIcons also rearranges the bars and is more
    // than a change of pictures.
    ArrangeBars();
}

void TAnkoraMainForm::UpdateLanguageIcon() {
    if (!GlobalResources()) return;
    const char* chosen = nullptr;
    switch (GlobalResources()->Languageselect()) {
        // lsche, lsFR_CH and lsIT_CH have no menu entry of their own and share the picture of
        // actSetLingvoDEU.
        case lsdeu:
        case lsche:
        case lsFR_CH:
        case lsIT_CH:
            chosen = "actSetLingvoDEU";
            break;
        case lseng:
            chosen = "actSetLanguageENG";
            break;
        case lsusa:
            chosen = "actSetLingvoUSA";
            break;
        case lsfra:
            chosen = "actSetLingvoFRA";
            break;
        case lsita:
            chosen = "actSetLingvoITA";
            break;
        case lscze:
            chosen = "actSetLingvoCZE";
            break;
        case lspol:
            chosen = "actSetLingvoPOL";
            break;
        case lschn:
            chosen = "actSetLingvoCHN";
            break;
        case lsdnk:
            chosen = "actSetLingvoDNK";
            break;
        case lsnld:
            chosen = "actSetLingvoNLD";
            break;
        case lsesp:
            chosen = "actSetLingvoESP";
            break;
        default:
            break;
    }
    // A language the switch does not name leaves chosen null, and the button keeps its last
    // picture; at first that is the "A" set in BuildActions.
    if (chosen) Action("actLanguage")->setIcon(Action(chosen)->icon());
}
