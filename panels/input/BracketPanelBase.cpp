/*
 * Builds the shared part of the bracket load panels as a stack of grids inside a scroll area, then
 * binds, labels, shows and sizes it. The constructor must run before the Add functions, because
 * each appends to FStack and the order of calls is the order on screen. FinishStack closes the
 * stack. CreateEditoren has to come before the fire lists are bound, since binding does nothing
 * while FEditoren is null. UpdateFireRows reads the current position and needs the controls from
 * AddFireGrid. ApplyPanelHeight finally decides between full height and scrolling.
 */
#include "BracketPanelBase.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>
#include <algorithm>

#include "BracketPanelTexts.h"
#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "EditControls.h"
#include "FormelEditor.h"
#include "GridPanel.h"
#include "LoadEditors.h"
#include "PraxorParameter.h"
#include "RegistryHelper.h"
#include "TextProvider.h"
#include "ZorvXPBar.h"

namespace {

// Each width is used twice, for the grid column in AddGrid and for the control placed in it, so
// that the two stay equal.
constexpr int kFormulaColumnWidth = 40;
constexpr int kEditColumnWidth = 90;
constexpr int kRightPaddingWhenScrolling = 3;

}  // namespace

QColor BracketLoadColorRed() { return QColor(255, 0, 0); }
QColor BracketLoadColorGreen() { return QColor(0, 128, 0); }
QColor BracketLoadColorBlue() { return QColor(0, 0, 255); }

// Both ends of a range belong to it: the pair 5 and 9 holds 5 and 9, and the pair 7 and 7 holds
// the single tag 7. An empty list contains no tag.
bool TTagSet::Contains(int tag) const {
    return std::any_of(ranges.begin(), ranges.end(),
                       [tag](const auto& r) { return tag >= r.first && tag <= r.second; });
}

TBracketPanelBase::TBracketPanelBase(QWidget* parent) : TfrmCustomEingabe(parent) {
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    FScroll = new QScrollArea(this);
    FScroll->setObjectName("sbPanel");
    FScroll->setFrameShape(QFrame::NoFrame);
    // Lets the content follow the viewport's width, so the percentage column of the grids has a
    // width to fill.
    FScroll->setWidgetResizable(true);
    FScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Starts switched off; ApplyPanelHeight turns this bar on and off with the height limit.
    FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    outer->addWidget(FScroll);
    FContent = new QWidget(FScroll);
    FContent->setObjectName("pnlContent");
    FContent->setAutoFillBackground(false);
    FStack = new QVBoxLayout(FContent);
    FStack->setContentsMargins(0, 0, 0, 0);
    FStack->setSpacing(0);
    FScroll->setWidget(FContent);
    FScroll->viewport()->setAutoFillBackground(false);
}

TBracketPanelBase::~TBracketPanelBase() = default;

// Once FEditoren is reset, BindFireDuration, BindFireLists and WidthChanged do nothing until
// CreateEditoren runs again.
void TBracketPanelBase::FreeEditoren() {
    TfrmCustomEingabe::FreeEditoren();
    FEditoren.reset();
}

// The horizontal scroll bar is switched off, so a narrower panel would cut off its right column.
// The margin is added even while the panel does not scroll.
int TBracketPanelBase::NeededWidth() const {
    return FContent->minimumSizeHint().width() + kRightPaddingWhenScrolling;
}

// ---- building ------------------------------------------------------------------------------------

TGridPanel* TBracketPanelBase::AddGrid(const char* name, int rows) {
    auto* grid = new TGridPanel(FContent);
    grid->setObjectName(name);
    grid->AddColumn({TSizeStyle::ssPercent, 100});
    grid->AddColumn({TSizeStyle::ssAbsolute, kFormulaColumnWidth});
    grid->AddColumn({TSizeStyle::ssAbsolute, kEditColumnWidth});
    const double rowHeight = DesignedRowHeight(PixelsPerInch());
    for (int r = 0; r < rows; ++r) grid->AddRow({TSizeStyle::ssAbsolute, rowHeight});
    // The new grid goes below everything added so far.
    FStack->addWidget(grid);
    return grid;
}

void TBracketPanelBase::AddWidget(QWidget* widget) {
    // The content widget becomes the parent and thereby the owner: Qt deletes the widget together
    // with the panel.
    widget->setParent(FContent);
    FStack->addWidget(widget);
}

QLabel* TBracketPanelBase::AddHeading(TGridPanel* grid, int row, const char* name) {
    auto* label = new QLabel(grid);
    label->setObjectName(name);
    QFont f = label->font();
    f.setBold(true);
    label->setFont(f);
    grid->Grid()->addWidget(label, row, 0, 1, 3);
    grid->ApplySizes();
    return label;
}

QLabel* TBracketPanelBase::AddLabel(TGridPanel* grid, int row, const char* name) {
    auto* label = new QLabel(grid);
    label->setObjectName(name);
    grid->Grid()->addWidget(label, row, 0);
    grid->ApplySizes();
    return label;
}

TFormelEditor* TBracketPanelBase::AddFormula(TGridPanel* grid, int row, const char* name,
                                             const QString& markup) {
    auto* formula = new TFormelEditor(grid);
    formula->setObjectName(name);
    // The fixed width keeps a long formula from widening its column at the expense of the labels.
    formula->setFixedWidth(kFormulaColumnWidth);
    formula->SetGreekSymbols(true);
    formula->SetFormel(markup);
    grid->Grid()->addWidget(formula, row, 1);
    grid->ApplySizes();
    return formula;
}

TJvValidateEdit* TBracketPanelBase::AddEdit(TGridPanel* grid, int row, const char* name) {
    auto* edit = new TJvValidateEdit(grid);
    edit->setObjectName(name);
    edit->setFixedWidth(kEditColumnWidth);
    grid->Grid()->addWidget(edit, row, 2);
    grid->ApplySizes();
    return edit;
}

TCheckBox* TBracketPanelBase::AddCheckBox(TGridPanel* grid, int row, const char* name, bool wholeRow) {
    auto* box = new TCheckBox(grid);
    box->setObjectName(name);
    // With a span of 1 the box leaves columns 1 and 2 free for a formula and an edit in the same
    // row.
    grid->Grid()->addWidget(box, row, 0, 1, wholeRow ? 3 : 1);
    grid->ApplySizes();
    return box;
}

// Row 0 holds the switch, rows 1 and 2 a label with its list, row 3 the read-only hint.
// UpdateFireRows addresses these rows by number, so a changed order has to be changed there too.
void TBracketPanelBase::AddFireGrid() {
    gpFeuerwiderstand = AddGrid("gpFeuerwiderstand", 4);
    chkBrandbelastung = AddCheckBox(gpFeuerwiderstand, 0, "chkBrandbelastung", true);
    lblFeuerwiderstandsdauer = AddLabel(gpFeuerwiderstand, 1, "lblFeuerwiderstandsdauer");
    cbFeuerwiderstandsdauer = new TJvComboBox(gpFeuerwiderstand);
    cbFeuerwiderstandsdauer->setObjectName("cbFeuerwiderstandsdauer");
    // The list spans the formula and edit columns, as these rows have no formula.
    gpFeuerwiderstand->Grid()->addWidget(cbFeuerwiderstandsdauer, 1, 1, 1, 2);
    lblBeflammungsrichtung = AddLabel(gpFeuerwiderstand, 2, "lblBeflammungsrichtung");
    cbBeflammungsrichtung = new TJvComboBox(gpFeuerwiderstand);
    cbBeflammungsrichtung->setObjectName("cbBeflammungsrichtung");
    gpFeuerwiderstand->Grid()->addWidget(cbBeflammungsrichtung, 2, 1, 1, 2);
    lblBrandNurLesen = new QLabel(gpFeuerwiderstand);
    lblBrandNurLesen->setObjectName("lblBrandNurLesen");
    lblBrandNurLesen->setWordWrap(true);
    lblBrandNurLesen->setStyleSheet("color: #606060;");
    gpFeuerwiderstand->Grid()->addWidget(lblBrandNurLesen, 3, 0, 1, 3);
    gpFeuerwiderstand->ApplySizes();
}

// The stretch takes the spare height, which keeps the grids together at the top. Call this last: a
// widget added afterwards would land below the stretch.
void TBracketPanelBase::FinishStack() { FStack->addStretch(1); }

// ---- binding and texts ----------------------------------------------------------------------------

void TBracketPanelBase::CreateEditoren() {
    // Passes on what the panel holds at this moment, so project, position source, edits, drawing
    // and parent handle must be set beforehand. A repeated call destroys the previous editors
    // object.
    FEditoren = std::make_unique<TEingabeBelastungEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    FEditoren->SetGrafik(Grafik());
    FEditoren->SetParentHandle(ParentHandle());
}

// After the list is initialised, an index of -1 shows that no entry matches the position's
// duration. With three entries on offer, the missing duration is appended as index 3 and selected
// through count 4 minus 1.
void TBracketPanelBase::BindFireDuration() {
    if (!FEditoren) return;
    FEditoren->InitFeuerwiderstandsdauer(cbFeuerwiderstandsdauer, ciFeuerwiderstandsdauer);
    const TPosition* position = CurrentPosition();
    if (!position || cbFeuerwiderstandsdauer->currentIndex() >= 0) return;
    const TChannelLoads& loads = position->Loads();
    // Without a stored duration there is nothing to add, and the list stays without a selection.
    if (loads.Feuerwiderstandsdauer() == fwdNone) return;
    cbFeuerwiderstandsdauer->addItem(QString::fromStdString(loads.FeuerwiderstandsdauerToString()),
                                     static_cast<int>(loads.Feuerwiderstandsdauer()));
    cbFeuerwiderstandsdauer->setCurrentIndex(cbFeuerwiderstandsdauer->count() - 1);
}

void TBracketPanelBase::BindFireLists() {
    BindFireDuration();
    if (FEditoren) FEditoren->InitBeflammungsrichtung(cbBeflammungsrichtung, ciBeflammungsrichtung);
}

// Null controls are skipped, so LoadFireTexts can also run on a panel that has no fire grid.
void TBracketPanelBase::SetText(QLabel* label, int textId) {
    if (label) label->setText(QString::fromStdString(GetRes(textId)));
}

void TBracketPanelBase::SetText(TCheckBox* box, int textId) {
    if (box) box->setText(QString::fromStdString(GetRes(textId)));
}

void TBracketPanelBase::LoadFireTexts() {
    SetText(chkBrandbelastung, 20000018);
    SetText(lblFeuerwiderstandsdauer, 20000019);
    SetText(lblBeflammungsrichtung, 20000020);
    SetText(lblBrandNurLesen, kTextStoredFireReadOnly);
}

// ---- reactions ------------------------------------------------------------------------------------

void TBracketPanelBase::PressureStripOrLoadSwitchChanged() { UpdateVisibilities(); }

void TBracketPanelBase::WidthChanged(TJvValidateEdit* loadDistanceFromLeft) {
    // The session has kept x1 on the narrower bracket: the edit shows it at once, since an edit
    // still showing the old distance would write it back when the user merely passes through it.
    if (FEditoren && loadDistanceFromLeft) FEditoren->InitValidateEdit(loadDistanceFromLeft, ciBracketX1);
}

void TBracketPanelBase::FireSwitchChanged() {
    // The list is bound before the visibilities are updated, so a row that appears already shows
    // the stored duration.
    BindFireDuration();
    UpdateVisibilities();
}

// ---- visibilities ---------------------------------------------------------------------------------

void TBracketPanelBase::UpdateFireRows() {
    // Two conditions decide the rows. Editable without a stored duration shows just the switch;
    // editable with one adds both lists; stored but not editable shows the same rows disabled,
    // plus the hint; neither shows nothing. A missing position counts as nothing stored.
    const TPosition* position = CurrentPosition();
    const bool editable = !IsUSA() && IsSupervisorFireResistance();
    const bool stored = position && position->Loads().Feuerwiderstandsdauer() != fwdNone;
    const bool showSwitch = editable || stored;
    SetGridPanelVisible(gpFeuerwiderstand, {0}, showSwitch);
    SetGridPanelVisible(gpFeuerwiderstand, {1, 2}, stored);
    // The hint is a sentence: three rows' height lets it wrap in the panel's width.
    const bool readOnly = stored && !editable;
    // A height of 0 closes the gap the hint row would otherwise leave.
    gpFeuerwiderstand->SetRowValue(3, readOnly ? 3 * DesignedRowHeight(PixelsPerInch()) : 0);
    lblBrandNurLesen->setVisible(readOnly);
    chkBrandbelastung->setVisible(showSwitch);
    cbFeuerwiderstandsdauer->setVisible(stored);
    cbBeflammungsrichtung->setVisible(stored);
    // The empty text also clears a tool tip left over from an earlier read-only state.
    const QString hint =
        editable || !stored ? QString() : QString::fromStdString(GetRes(kTextStoredFireReadOnly));
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkBrandbelastung, cbFeuerwiderstandsdauer, cbBeflammungsrichtung,
                                         lblFeuerwiderstandsdauer, lblBeflammungsrichtung}) {
        w->setEnabled(editable);
        w->setToolTip(hint);
    }
}

// Without a bar, or without an ancestor named pnlMainLeft, the answer is false and the panel takes
// its full height.
bool TBracketPanelBase::LeftColumnTooLowFor(int neededHeight) const {
    TZorvXPBar* bar = XPBar();
    if (!bar) return false;
    QWidget* leftColumn = nullptr;
    for (QWidget* w = bar->parentWidget(); w; w = w->parentWidget()) {
        if (w->objectName() == QLatin1String("pnlMainLeft")) {
            leftColumn = w;
            break;
        }
    }
    if (!leftColumn) return false;
    const auto* results = leftColumn->findChild<TZorvXPBar*>("xpErgebnis");
    const int resultsHeight = results ? results->ClientHeight() : 0;
    const int barTop = bar->mapTo(leftColumn, QPoint(0, 0)).y();
    // Adds the bar's offset in the column, the results' height and the wanted height. In a column
    // of 900 pixels, 300 + 150 + 460 = 910 is too much, while 450 wanted pixels just fit.
    return leftColumn->height() < barTop + resultsHeight + neededHeight;
}

void TBracketPanelBase::ApplyPanelHeight(int neededHeight) {
    FNeededHeight = neededHeight;
    // Both conditions must hold: exactly 400 pixels never scroll, and a taller panel stays whole
    // while the column has room.
    FHeightLimited = neededHeight > kMaxPanelHeight && LeftColumnTooLowFor(neededHeight);
    // The content keeps its full height in both cases. With 460 pixels needed and 400 shown, the
    // remaining 60 are reached by scrolling.
    FContent->setFixedHeight(neededHeight);
    if (FHeightLimited) {
        setMaximumHeight(kMaxPanelHeight);
        FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        FContent->setContentsMargins(0, 0, kRightPaddingWhenScrolling, 0);
        SetXPBarHeight(kMaxPanelHeight);
    } else {
        // Lifts the earlier limit; otherwise a panel that scrolled once would stay at 400 pixels.
        setMaximumHeight(QWIDGETSIZE_MAX);
        FScroll->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        FContent->setContentsMargins(0, 0, 0, 0);
        SetXPBarHeight(neededHeight);
    }
    update();
}
