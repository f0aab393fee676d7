/*
 * Builds the panel where the loads on a position's channel are entered: rows of captions and
 * edits, a load grid beneath them and a small toolbar for adding and deleting loads. The
 * constructor only creates widgets; InitEvents then creates the editors and the grid's cell link,
 * and InitEditoren binds them to the current position, returning early if the editors do not exist
 * yet. Additions and deletions of loads go out through Edits(), and changes come in through
 * NotifyChange, which rebinds, resizes or repaints according to the item. FVxdEnable is shared by
 * model, cell link and header, and FTipColumn carries the hovered column from mouse moves to the
 * tooltip event.
 */
#include "EingabeSchieneDirekt.h"

#include <QGridLayout>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QMessageBox>
#include <QMetaObject>
#include <QMouseEvent>
#include <QVBoxLayout>
#include <algorithm>
#include <cmath>

#include "Bracket.h"
#include "ChangeItems.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "FormelEditor.h"
#include "Geometry.h"
#include "GetResources.h"
#include "GridEditors.h"
#include "GridPanel.h"
#include "InputPanels.h"
#include "ListEdits.h"
#include "LoadEditors.h"
#include "LoadGrid.h"
#include "PanelScreenTips.h"
#include "PanelTexts.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "RegistryHelper.h"
#include "TextIds.h"

namespace {

// These indices serve both as the row a widget is placed in and as the row SetGridPanelVisible
// shows or hides. They must stay contiguous from 0, with kRows one above the last, because
// CreateControls adds one row style per index.
constexpr int kRowLasttyp = 0;
constexpr int kRowBemessungslasten = 1;
constexpr int kRowGammaG = 2;
constexpr int kRowGammaQ = 3;
constexpr int kRowLastabstand = 4;
constexpr int kRowAnzahl = 5;
constexpr int kRowVerschiebebereich = 6;
constexpr int kRowDynamik = 7;
constexpr int kRowSchwingN = 8;
constexpr int kRowSchwingV = 9;
constexpr int kRowBrand = 10;
constexpr int kRowFeuerwiderstand = 11;
constexpr int kRowBeflammung = 12;
constexpr int kRowBrandNurLesen = 13;
constexpr int kRows = 14;

// The hint under a stored fire duration that cannot be edited here.
// "At most 1000 loads can be entered."
constexpr int kTextLoadCap = 29000651;

// The markup puts the base in the first braces and the subscript in the second, so "{γ}_{G}" is γ
// with a small G. The fixed size of 40 by 24 fills the symbol column's width and one row's height
// as set in CreateControls.
TFormelEditor* Formula(QWidget* parent, const QString& markup) {
    auto* fe = new TFormelEditor(parent);
    fe->SetSubscriptSize(0.6);
    fe->SetSupscriptSize(0.6);
    fe->SetFormel(markup);
    fe->setFixedSize(40, 24);
    return fe;
}

// The width of 90 equals the value column's, and the height of 21 leaves a little air in a row of
// 24.
TJvValidateEdit* NumberEdit(QWidget* parent) {
    auto* edit = new TJvValidateEdit(parent);
    edit->setFixedSize(90, 21);
    edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return edit;
}

// The grid's pictures: the position's is a bitmap, the forces' are raw-data pictures.
QPixmap GridTipPicture(const std::string& name) {
    const QString picture = QString::fromStdString(name);
    // GridTip supplies the names. A further bitmap name has to be added to this comparison, or it
    // is looked up as a PNG.
    return picture == QLatin1String("Lasteingabe3") ? BitmapPicture(picture) : PngPicture(picture);
}

}  // namespace

// CreateControls has to run before CreateScreenTips, which binds tips to the two check boxes and
// the grid. The two callbacks set here are members, so the overhang and the delete question can be
// replaced without touching the load commands.
TfrmEingabeSchieneDirekt::TfrmEingabeSchieneDirekt(QWidget* parent) : TfrmCustomEingabe(parent) {
    CreateControls();
    CreateScreenTips();
    ChannelOverhang = [this] { return DefaultChannelOverhang(); };
    OnAskDeleteLoad = [this](const std::string& question) {
        // Anything other than Yes counts as a refusal, including closing the box.
        return QMessageBox::warning(this, QString(), QString::fromStdString(question),
                                    QMessageBox::Yes | QMessageBox::No) == QMessageBox::Yes;
    };
}

// The body runs before the QWidget base deletes the child widgets, so the editors go while the
// controls they were bound to still exist.
TfrmEingabeSchieneDirekt::~TfrmEingabeSchieneDirekt() { FreeEditoren(); }

void TfrmEingabeSchieneDirekt::CreateControls() {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    gpBelastung = new TGridPanel(this);
    // The caption column takes what the two fixed columns leave: in a panel 330 wide that is 330 -
    // 40 - 90 = 200.
    gpBelastung->AddColumn({TSizeStyle::ssPercent, 100});
    gpBelastung->AddColumn({TSizeStyle::ssAbsolute, 40});
    gpBelastung->AddColumn({TSizeStyle::ssAbsolute, 90});
    QGridLayout* g = gpBelastung->Grid();
    // Labels are created empty; LoadResourceStrings gives them their text.
    auto label = [this] { return new QLabel(gpBelastung); };
    auto put = [g](QWidget* w, int row, int column, int span = 1, Qt::Alignment align = Qt::AlignVCenter) {
        g->addWidget(w, row, column, 1, span, align);
    };
    // A value row: caption, formula symbol, then the edit centred in the value column.
    auto putValueRow = [&put](QWidget* caption, QWidget* formula, QWidget* edit, int row) {
        put(caption, row, 0);
        put(formula, row, 1);
        put(edit, row, 2, 1, Qt::AlignCenter);
    };

    lblLasttyp = label();
    cbLasttyp = new TJvComboBox(gpBelastung);
    put(lblLasttyp, kRowLasttyp, 0);
    // A combo has no formula symbol, so it spans the symbol and value columns, 130 wide together.
    put(cbLasttyp, kRowLasttyp, 1, 2);
    chkBemessungslasten = new TCheckBox(gpBelastung);
    put(chkBemessungslasten, kRowBemessungslasten, 0, 3);
    lblBeiwerteStaendig = label();
    feBeiwertStaendig = Formula(gpBelastung, "{γ}_{G}");
    edtBeiwerteStaendig = NumberEdit(gpBelastung);
    putValueRow(lblBeiwerteStaendig, feBeiwertStaendig, edtBeiwerteStaendig, kRowGammaG);
    lblBeiwerteVeraenderlich = label();
    feBeiwertVeraenderlich = Formula(gpBelastung, "{γ}_{Q}");
    edtBeiwerteVeraenderlich = NumberEdit(gpBelastung);
    putValueRow(lblBeiwerteVeraenderlich, feBeiwertVeraenderlich, edtBeiwerteVeraenderlich, kRowGammaQ);
    lblLastabstand = label();
    feLastabstand = Formula(gpBelastung, "{a}_{ }");
    edtLastabstand = NumberEdit(gpBelastung);
    putValueRow(lblLastabstand, feLastabstand, edtLastabstand, kRowLastabstand);
    lblAnzahlLasten = label();
    feAnzahlLasten = Formula(gpBelastung, "{n}_{ }");
    edtAnzahlLasten = NumberEdit(gpBelastung);
    putValueRow(lblAnzahlLasten, feAnzahlLasten, edtAnzahlLasten, kRowAnzahl);
    chkVerschiebebereich = new TCheckBox(gpBelastung);
    feToleranzfeld = Formula(gpBelastung, "{Δx}_{ }");
    edtToleranzfeld = NumberEdit(gpBelastung);
    // Here the check box stands in the caption's place. UpdateVisibilities can therefore keep the
    // row and hide just the symbol and the edit while the box is unticked.
    putValueRow(chkVerschiebebereich, feToleranzfeld, edtToleranzfeld, kRowVerschiebebereich);
    chkDynamischeBelastung = new TCheckBox(gpBelastung);
    put(chkDynamischeBelastung, kRowDynamik, 0, 3);
    lblCharaktSchwingbreiteN = label();
    feCharaktSchwingbreiteN = Formula(gpBelastung, "{Δ}_{N}");
    edtCharaktSchwingbreiteN = NumberEdit(gpBelastung);
    putValueRow(lblCharaktSchwingbreiteN, feCharaktSchwingbreiteN, edtCharaktSchwingbreiteN, kRowSchwingN);
    lblCharaktSchwingbreiteV = label();
    feCharaktSchwingbreiteV = Formula(gpBelastung, "{Δ}_{V}");
    edtCharaktSchwingbreiteV = NumberEdit(gpBelastung);
    putValueRow(lblCharaktSchwingbreiteV, feCharaktSchwingbreiteV, edtCharaktSchwingbreiteV, kRowSchwingV);
    chkBrandbelastung = new TCheckBox(gpBelastung);
    put(chkBrandbelastung, kRowBrand, 0);
    lblFeuerwiderstandsdauer = label();
    cbFeuerwiderstandsdauer = new TJvComboBox(gpBelastung);
    put(lblFeuerwiderstandsdauer, kRowFeuerwiderstand, 0);
    put(cbFeuerwiderstandsdauer, kRowFeuerwiderstand, 1, 2);
    lblBeflammungsrichtung = label();
    cbBeflammungsrichtung = new TJvComboBox(gpBelastung);
    put(lblBeflammungsrichtung, kRowBeflammung, 0);
    put(cbBeflammungsrichtung, kRowBeflammung, 1, 2);
    lblBrandNurLesen = label();
    lblBrandNurLesen->setStyleSheet("color: #606060;");
    // Wrapping needs more than the 24 of a normal row; UpdateFireRows raises this row when the
    // hint is shown.
    lblBrandNurLesen->setWordWrap(true);
    put(lblBrandNurLesen, kRowBrandNurLesen, 0, 3);
    // Adds the row styles in index order, so that style r belongs to the widgets placed at row r
    // above.
    for (int r = 0; r < kRows; ++r) gpBelastung->AddRow({TSizeStyle::ssAbsolute, 24});
    layout->addWidget(gpBelastung);

    vstBelastung = new TInPlaceGrid(this);
    LoadHeader = new TLoadGridHeader(vstBelastung);
    vstBelastung->setHeader(LoadHeader);
    LoadModel = new TLoadGridModel(vstBelastung);
    LoadModel->SetEdits(Edits());
    vstBelastung->setModel(LoadModel);
    // A starting height only; UpdateVisibilities replaces it with LoadGridHeight().
    vstBelastung->setFixedHeight(90);
    vstBelastung->setStyleSheet("QTreeView { background: white; border: none; }");
    vstBelastung->SetDefaultNodeHeight(kLoadGridRowHeight);
    vstBelastung->SetGridLineColour(QColor(0x32, 0x33, 0x6C));  // $6C3332 in blue-green-red order
    QPalette selection = vstBelastung->palette();
    selection.setColor(QPalette::Active, QPalette::Highlight, QColor(0xB9, 0xD5, 0xF0));
    // A grey highlight keeps the selected row visible while the focus is elsewhere. Both highlight
    // colours are light, which is why the highlighted text is set to black.
    selection.setColor(QPalette::Inactive, QPalette::Highlight, QColor(0xC0, 0xC0, 0xC0));
    selection.setColor(QPalette::HighlightedText, Qt::black);
    vstBelastung->setPalette(selection);
    layout->addWidget(vstBelastung);

    tlbMenu = new TLoadGridToolBar(this);
    actAddNode = tlbMenu->addAction(AddLoadIcon(), QString());
    // The separator is kept as a member because UpdateToolbar hides it together with the delete
    // action.
    btnSeparator = tlbMenu->addSeparator();
    actDeleteNode = tlbMenu->addAction(DeleteLoadIcon(), QString());
    layout->addWidget(tlbMenu);
    // The stretch takes up spare height, so the three parts stay at the top instead of being
    // spread out.
    layout->addStretch(1);
    connect(actAddNode, &QAction::triggered, this, [this] { actAddNodeExecute(); });
    connect(actDeleteNode, &QAction::triggered, this, [this] { actDeleteNodeExecute(); });
}

// Falls back to ltSingle when there is no current position, so callers such as BuildLoadGrid and
// UpdateDistanceCaption can ask for the type without a check of their own.
TLoadType TfrmEingabeSchieneDirekt::LoadType() const {
    return CurrentPosition() ? CurrentPosition()->Loads().LoadType() : ltSingle;
}

// ---------------------------------------------------------------------------------------------
// Life cycle

void TfrmEingabeSchieneDirekt::FreeEditoren() { FEditoren.reset(); }

// Each call replaces the editors with a new set, while the grid's cell link is created once,
// inside InitVST, and afterwards only updated.
void TfrmEingabeSchieneDirekt::InitEvents() {
    TfrmCustomEingabe::InitEvents();
    FEditoren = std::make_unique<TEingabeBelastungEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    FEditoren->SetGrafik(Grafik());
    FEditoren->SetParentHandle(ParentHandle());
    InitVST();
}

// Can run repeatedly: NotifyChange calls it again after a change of load type or design loads. It
// starts by switching Vxd on, so a caller that needs the real state must call RecomputeVxdEnable
// afterwards.
void TfrmEingabeSchieneDirekt::InitVST() {
    SetVxdEnable(true);
    LoadHeader->SetHeaderHeight(kLoadGridHeaderHeight);
    vstBelastung->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    vstBelastung->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    LoadHeader->setStretchLastSection(false);
    LoadHeader->setSectionResizeMode(QHeaderView::Interactive);
    // The call without a column sets all sections, so this exception must come after it or it
    // would be overwritten. The number column then takes the spare width, and the others keep the
    // widths set in code.
    LoadHeader->setSectionResizeMode(lgcNumber, QHeaderView::Stretch);
    LoadHeader->setMinimumSectionSize(20);
    // The delegate, the callbacks and the event filters are installed once. What may differ from
    // call to call, such as project, position and drawing, is handed over after this block.
    if (!LoadEditLink) {
        LoadEditLink = new TVSTBelastungEditLink(Project(), PositionSource(), Grafik(), vstBelastung);
        LoadEditLink->OnVxdIsValue = [this](bool value) { SetVxdIsValue(value); };
        vstBelastung->setItemDelegate(LoadEditLink);
        vstBelastung->OnEditing = [this](const QModelIndex& index) { return LoadCellEditable(index); };
        vstBelastung->OnGridKeyDown = [this](QKeyEvent* event) { return LoadGridKeyDown(event); };
        // Without tracking, Qt sends mouse moves only while a button is held, and eventFilter
        // could not follow the column under the mouse. The filter sits on the viewport because
        // that is where an item view receives its mouse events.
        vstBelastung->viewport()->setMouseTracking(true);
        vstBelastung->viewport()->installEventFilter(this);
        LoadHeader->setMouseTracking(true);
        LoadHeader->installEventFilter(this);
    }
    LoadEditLink->SetProject(Project());
    LoadEditLink->SetPositionSource(PositionSource());
    LoadEditLink->SetGrafik(Grafik());
    // SetVxdEnable at the top of this method could not reach a link that did not exist yet, so a
    // newly created one gets the value here.
    LoadEditLink->SetVxdEnable(FVxdEnable);
    LoadModel->SetPositionSource(PositionSource());
    LoadModel->RefreshAll();
    // The header grows again to fit its captions, as it does when it paints them.
    LoadHeader->FitToCaptions();
}

// The null checks matter because InitVST calls this before the edit link exists on its first run.
// The header is repainted explicitly.
void TfrmEingabeSchieneDirekt::SetVxdEnable(bool value) {
    FVxdEnable = value;
    if (LoadModel) LoadModel->SetVxdEnable(value);
    if (LoadEditLink) LoadEditLink->SetVxdEnable(value);
    if (LoadHeader) LoadHeader->viewport()->update();
}

// Vxd is locked only when design loads and dynamic loading are both set; either one alone leaves
// it enabled. Needs a current position, which callers must have checked.
void TfrmEingabeSchieneDirekt::RecomputeVxdEnable() {
    const TChannelLoads& loads = CurrentPosition()->Loads();
    SetVxdEnable(!(loads.Bemessungslasten() && loads.DynamischeBelastung()));
}

// Binds the controls to the position that is current now, and has to run again when that position
// is exchanged. The guard also covers BindFireDuration, which uses the editors and the position
// unchecked.
void TfrmEingabeSchieneDirekt::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    if (!FEditoren || !CurrentPosition()) return;
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->Init_chkBemessungslasten(chkBemessungslasten, ciBemessungslasten);
    FEditoren->Init_chkDynamischeBelastung(chkDynamischeBelastung, ciDynamischeBelastung);
    FEditoren->Init_chkVerschiebebereich(chkVerschiebebereich, ciVerschiebebereich);
    FEditoren->InitBrandbelastung(chkBrandbelastung, ciBrandbelastung);
    FEditoren->Init_cbLasttyp(cbLasttyp, ciLasttyp);
    BindFireDuration();
    FEditoren->InitBeflammungsrichtung(cbBeflammungsrichtung, ciBeflammungsrichtung);
    FEditoren->InitValidateEdit(edtBeiwerteStaendig, ciGammag);
    FEditoren->InitValidateEdit(edtBeiwerteVeraenderlich, ciGammaq);
    FEditoren->InitValidateEdit(edtLastabstand, ciLastabstand);
    FEditoren->InitValidateEdit(edtAnzahlLasten, ciAnzahlLasten);
    FEditoren->InitValidateEdit(edtToleranzfeld, ciToleranzfeld);
    FEditoren->InitValidateEdit(edtCharaktSchwingbreiteN, ciCharaktSchwingbreiteN);
    FEditoren->InitValidateEdit(edtCharaktSchwingbreiteV, ciCharaktSchwingbreiteV);
    LoadModel->SetPositionSource(PositionSource());
    if (LoadEditLink) LoadEditLink->SetPositionSource(PositionSource());
    BuildLoadGrid();
    UpdateToolbar();
}

// The duration combo offers R90 and R120; a duration stored otherwise (R30, R60) is shown as it
// is rather than as an empty box.
void TfrmEingabeSchieneDirekt::BindFireDuration() {
    FEditoren->InitFeuerwiderstandsdauer(cbFeuerwiderstandsdauer, ciFeuerwiderstandsdauer);
    const TChannelLoads& loads = CurrentPosition()->Loads();
    // An index below 0 means that the combo has no entry for the stored value. fwdNone is left
    // alone, since then there is no duration to show.
    if (cbFeuerwiderstandsdauer->currentIndex() < 0 && loads.Feuerwiderstandsdauer() != fwdNone) {
        cbFeuerwiderstandsdauer->addItem(QString::fromStdString(loads.FeuerwiderstandsdauerToString()),
                                         static_cast<int>(loads.Feuerwiderstandsdauer()));
        // The new item is the last one: added to a combo holding R90 and R120, a stored R30 makes
        // the count 3 and gets index 2.
        cbFeuerwiderstandsdauer->setCurrentIndex(cbFeuerwiderstandsdauer->count() - 1);
    }
}

// The check boxes share the main tip manager, while the grid gets one of its own because its tip
// needs a different offset.
void TfrmEingabeSchieneDirekt::CreateScreenTips() {
    stpDynamik = NewScreenTip(this, "stpDynamik", true);
    stpVerschiebebereich = NewScreenTip(this, "stpVerschiebebereich", true);
    stpVSTBelastung = NewScreenTip(this, "stpVSTBelastung", true);
    stmVST = new TScreenTipsManager(this);
    stmVST->setObjectName("stmVST");
    // Beside the grid, a little above it, so that the tip never covers the cell under the mouse.
    stmVST->OnShowScreenTip = [this](TScreenTipsPopup*) {
        // The offset is worked out at each showing, as the grid's width may have changed since the
        // last one. With a grid 300 wide it is 300 to the right and 110 up.
        stmVST->SetDisplayOffset(QPoint(vstBelastung->width(), -110));
    };
    BindScreenTip(stpDynamik, stmMain(), chkDynamischeBelastung);
    BindScreenTip(stpVerschiebebereich, stmMain(), chkVerschiebebereich);
    BindScreenTip(stpVSTBelastung, stmVST, vstBelastung);
}

void TfrmEingabeSchieneDirekt::LoadScreenTips() {
    TfrmCustomEingabe::LoadScreenTips();
    const bool shown = ScreenTipsShown();
    FillScreenTip(stpDynamik, Text(1392), {Text(1447), Text(1448), Text(1449)}, {}, shown);
    FillScreenTip(stpVerschiebebereich, Text(1145), {Text(1446)}, {}, shown);
    // The grid fills its tip per column; the grid itself switches it on only over a column.
    FillScreenTip(stpVSTBelastung, Text(1470), {}, {}, false);
}

// Pairs have a distance text of their own. For ltBracket the caption stays as it was;
// UpdateVisibilities hides the distance row for that type anyway.
void TfrmEingabeSchieneDirekt::UpdateDistanceCaption() {
    switch (LoadType()) {
        case ltPair:
            lblLastabstand->setText(Text(1406));
            break;
        case ltSingle:
        case ltRegular:
        case ltnonregular:
            lblLastabstand->setText(Text(1405));
            break;
        case ltBracket:
            break;
    }
}

void TfrmEingabeSchieneDirekt::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    lblLasttyp->setText(Text(1094));
    chkBemessungslasten->setText(Text(IsUSA() ? 1683 : 1142));
    lblBeiwerteStaendig->setText(Text(1134));
    lblBeiwerteVeraenderlich->setText(Text(1135));
    UpdateDistanceCaption();
    lblAnzahlLasten->setText(Text(1144));
    chkVerschiebebereich->setText(Text(1145));
    chkDynamischeBelastung->setText(Text(1392));
    lblCharaktSchwingbreiteN->setText(Text(1393));
    // Both range rows carry the same caption; only the N or V in the symbol tells them apart.
    lblCharaktSchwingbreiteV->setText(Text(1393));
    chkBrandbelastung->setText(Text(20000018));
    lblFeuerwiderstandsdauer->setText(Text(20000019));
    lblBeflammungsrichtung->setText(Text(20000020));
    lblBrandNurLesen->setText(Text(kTextStoredFireReadOnly));
    actAddNode->setToolTip(Text(kTextAddLoad));
    actDeleteNode->setToolTip(Text(kTextDeleteLoad));
    // The US mode blanks the two factor symbols, whose rows UpdateVisibilities hides there.
    // Setting both cases brings the symbols back when the texts are loaded again in another mode.
    feBeiwertStaendig->SetFormel(IsUSA() ? QString() : "{γ}_{G}");
    feBeiwertVeraenderlich->SetFormel(IsUSA() ? QString() : "{γ}_{Q}");
    LoadModel->RefreshAll();
}

// ---------------------------------------------------------------------------------------------
// Visibility

int TfrmEingabeSchieneDirekt::LoadGridHeight() const {
    // An empty model contributes no row height, so the grid shrinks to its header, plus the margin
    // of 4 for user-defined loads.
    const int rowHeight = LoadModel->rowCount() > 0 ? kLoadGridRowHeight : 0;
    if (LoadType() == ltnonregular) return LoadHeader->HeaderHeight() + rowHeight * LoadGridRows() + 4;
    // The other load types get a fixed two rows below the header, however many rows the model
    // holds.
    return LoadHeader->HeaderHeight() + 2 * rowHeight;
}

// Gives the number of rows to show, not the number of loads: below four loads it is 3, and from
// four on at least 6. It reads the height of the rows above the grid, so their visibility must be
// settled first.
int TfrmEingabeSchieneDirekt::LoadGridRows() const {
    const int count = LoadModel->rowCount();
    if (count < 4) return 3;
    // A long list takes the room its bar has in the column, down to six rows.
    const int besideGrid =
        GetGridPanelHeight(gpBelastung) + tlbMenu->height() + 5 + LoadHeader->HeaderHeight() + 4;
    const int fitting = (RoomForPanel() - besideGrid) / kLoadGridRowHeight;
    // With 10 loads, room for 8 gives 8, room for 2 gives 6 and room for 15 gives 10. The inner
    // max keeps the upper bound from falling below 6 with 4 or 5 loads; std::clamp requires the
    // bounds in order.
    return std::clamp(fitting, 6, std::max(6, count));
}

// Refits only for user-defined loads, whose height depends on the room, and only when the height
// would differ. A call that changes nothing therefore ends here without another layout pass.
void TfrmEingabeSchieneDirekt::RoomChanged() {
    if (CurrentPosition() && LoadType() == ltnonregular && vstBelastung->height() != LoadGridHeight())
        UpdateVisibilities();
}

// There are four outcomes. Offered and stored shows everything editable; offered without a
// duration shows just the check box; stored but not offered shows everything locked with the hint;
// neither hides the whole group. Needs a current position.
void TfrmEingabeSchieneDirekt::UpdateFireRows() {
    const TChannelLoads& loads = CurrentPosition()->Loads();
    const bool offered = CurrentPosition()->ProductMode() == pmEurope && IsSupervisorFireResistance();
    const bool stored = loads.Feuerwiderstandsdauer() != fwdNone;
    // A duration stored where fire design is not offered still counts in the calculation, so it is
    // shown, read-only and explained, instead of acting unseen.
    const bool readOnly = !offered && stored;
    SetGridPanelVisible(gpBelastung, {kRowBrand}, offered || readOnly);
    chkBrandbelastung->setVisible(offered || readOnly);
    SetGridPanelVisible(gpBelastung, {kRowFeuerwiderstand, kRowBeflammung}, stored && (offered || readOnly));
    cbFeuerwiderstandsdauer->setVisible(stored && (offered || readOnly));
    cbBeflammungsrichtung->setVisible(stored && (offered || readOnly));
    SetGridPanelVisible(gpBelastung, {kRowBrandNurLesen}, readOnly);
    // The hint is a sentence: three rows' height lets it wrap in the panel's width.
    if (readOnly) gpBelastung->SetRowValue(kRowBrandNurLesen, 3 * DesignedRowHeight(PixelsPerInch()));
    lblBrandNurLesen->setVisible(readOnly);
    for (QWidget* w :
         std::initializer_list<QWidget*>{chkBrandbelastung, cbFeuerwiderstandsdauer, cbBeflammungsrichtung}) {
        w->setEnabled(!readOnly);
        // The tooltip is cleared as well as set, so the explanation does not linger once the
        // controls become editable again.
        w->setToolTip(readOnly ? Text(kTextStoredFireReadOnly) : QString());
    }
}

// The order matters: row visibility comes first, then the panel is fitted to its rows, then the
// grid takes the remaining room, and the bar's height is summed last. Moving a visibility change
// below the fitting would leave the heights based on the old rows.
void TfrmEingabeSchieneDirekt::UpdateVisibilities() {
    if (!CurrentPosition()) return;
    const TChannelLoads& loads = CurrentPosition()->Loads();
    const TLoadType type = loads.LoadType();
    tlbMenu->setVisible(type == ltnonregular);

    if (IsUSA()) {
        SetGridPanelVisible(gpBelastung, {kRowGammaG, kRowGammaQ}, false);
        // In US mode the design load choice is shown but cannot be changed.
        chkBemessungslasten->setEnabled(false);
    } else {
        chkBemessungslasten->setEnabled(true);
        // The two factors are entered only while the loads are not design loads; disabling the
        // edits as well keeps them out of reach when their rows are hidden.
        SetGridPanelVisible(gpBelastung, {kRowGammaG, kRowGammaQ}, !loads.Bemessungslasten());
        edtBeiwerteStaendig->setEnabled(!loads.Bemessungslasten());
        edtBeiwerteVeraenderlich->setEnabled(!loads.Bemessungslasten());
    }
    const bool withDistance = type == ltPair || type == ltRegular;
    SetGridPanelVisible(gpBelastung, {kRowLastabstand}, withDistance);
    edtLastabstand->setEnabled(withDistance);
    SetGridPanelVisible(gpBelastung, {kRowAnzahl}, type == ltRegular);
    edtAnzahlLasten->setEnabled(type == ltRegular);
    SetGridPanelVisible(gpBelastung, {kRowVerschiebebereich}, type == ltnonregular);
    chkVerschiebebereich->setVisible(type == ltnonregular);
    // The row itself stays for its check box; symbol and edit appear once the box is ticked.
    feToleranzfeld->setVisible(type == ltnonregular && loads.Verschiebebereich());
    edtToleranzfeld->setVisible(type == ltnonregular && loads.Verschiebebereich());
    const bool fatigue = type != ltnonregular;
    SetGridPanelVisible(gpBelastung, {kRowDynamik, kRowSchwingN, kRowSchwingV}, fatigue);
    chkDynamischeBelastung->setVisible(fatigue);
    edtCharaktSchwingbreiteN->setVisible(fatigue);
    edtCharaktSchwingbreiteV->setVisible(fatigue);
    SetGridPanelVisible(gpBelastung, {kRowSchwingN, kRowSchwingV}, loads.DynamischeBelastung());
    edtCharaktSchwingbreiteN->setVisible(loads.DynamischeBelastung());
    edtCharaktSchwingbreiteV->setVisible(loads.DynamischeBelastung());
    UpdateFireRows();

    FitGridPanelHeight(gpBelastung);
    // The grid's rows follow the rows above it: they take the room those leave. The focused load
    // stays in sight once the grid has its new height.
    vstBelastung->setFixedHeight(LoadGridHeight());
    // Queued, so that it runs from the event loop after this method has finished setting heights.
    // The grid is the context object, so Qt drops the call if the grid is destroyed first.
    QMetaObject::invokeMethod(
        vstBelastung,
        [grid = vstBelastung] {
            if (grid->currentIndex().isValid()) grid->scrollTo(grid->currentIndex());
        },
        Qt::QueuedConnection);
    // The 5 is the same spare height that LoadGridRows subtracts; the two should change together.
    // The toolbar is added only for the type that shows it.
    int barHeight = GetGridPanelHeight(gpBelastung) + LoadGridHeight() + 5;
    if (type == ltnonregular) barHeight += tlbMenu->height();
    AutoFitLoadColumns();
    SetXPBarHeight(barHeight);
}

// ---------------------------------------------------------------------------------------------
// Change protocol

void TfrmEingabeSchieneDirekt::NotifyChange(int item) {
    // Changes that arrive before InitEvents has created the editors, or without a position, are
    // ignored.
    if (!Project() || !CurrentPosition() || !FEditoren) return;
    switch (item) {
        case ciDynamischeBelastung:
            RecomputeVxdEnable();
            UpdateVisibilities();
            break;
        case ciSeismicOptionB:
        case ciSeismicOptionC:
        case ciSeismicOptionD:
            UpdateVisibilities();
            break;
        case ciBemessungslasten:
        case ciLasttyp:
            // The distance edit is bound again because this item may have changed the load type
            // the distance belongs to.
            FEditoren->InitValidateEdit(edtLastabstand, ciLastabstand);
            BuildLoadGrid();
            // This comparison relies on the order of the enumerators: positions declared from
            // cpTopOfSlabBracket onwards skip the block.
            if (CurrentPosition()->Geometry().ChannelPosition() < cpTopOfSlabBracket) {
                InitVST();
                FEditoren->Init_chkDynamischeBelastung(chkDynamischeBelastung, ciDynamischeBelastung);
                // Must follow InitVST, which has just switched Vxd on regardless of the loads.
                RecomputeVxdEnable();
            }
            UpdateDistanceCaption();
            UpdateToolbar();
            // Comes after BuildLoadGrid because LoadGridHeight counts the rows the model holds by
            // now.
            UpdateVisibilities();
            break;
        case ciVerschiebebereich:
            UpdateVisibilities();
            break;
        case ciGridCellEdited:
            // After a cell edit, dynamic loading can be switched only while FVxdIsValue is false.
            chkDynamischeBelastung->setEnabled(!FVxdIsValue);
            AutoFitLoadColumns();
            break;
        case ciLoadAdded:
        case ciLoadDeleted:
            // The row itself has already been added or removed by the load command, so only what
            // depends on the row count is updated here.
            UpdateToolbar();
            UpdateVisibilities();
            break;
        case ciBrandbelastung:
            // Binding comes first so that the combo shows the stored duration before its row is
            // made visible.
            BindFireDuration();
            UpdateVisibilities();
            break;
        default:
            break;
    }
    // Cells read the model when they paint: a sort before a calculation, or a value written
    // elsewhere, shows at once.
    LoadModel->RefreshAll();
}

// ---------------------------------------------------------------------------------------------
// The load grid

void TfrmEingabeSchieneDirekt::BuildLoadGrid() {
    // The rows are reset before the columns are chosen, and the header is fitted last, when it is
    // known which columns show.
    LoadModel->SetPositionSource(PositionSource());
    LoadModel->SetEdits(Edits());
    LoadModel->ResetRows();
    ApplyVisibleColumns();
    LoadHeader->FitToCaptions();
    if (LoadType() == ltnonregular) FocusLoadRow(0);
    if (CurrentPosition()) UpdateToolbar();
}

// Without a position, and for ltBracket, the columns stay as they were.
void TfrmEingabeSchieneDirekt::ApplyVisibleColumns() {
    if (!CurrentPosition() || LoadType() == ltBracket) return;
    const std::vector<int> visible = LoadModel->VisibleColumns();
    const int requested = CurrentPosition()->Loads().Bemessungslasten() ? 50 : 38;
    for (int c = 0; c < kLoadGridColumns; ++c) {
        const bool shown = std::find(visible.begin(), visible.end(), c) != visible.end();
        vstBelastung->setColumnHidden(c, !shown);
        LoadHeader->SetMinimumWidth(c, c == lgcNumber ? 20 : 50);
        // The requested width is a wish: 38 becomes 50 where the header's minimum is 50. Column 0
        // gets no width here, and AutoFitLoadColumns leaves it out too.
        if (shown && c > 0) vstBelastung->setColumnWidth(c, std::max(requested, LoadHeader->MinimumWidth(c)));
    }
}

// Fits each visible column to its content plus 8 of padding, but never below the header's minimum.
// With a minimum of 50, content of 60 gives 68 and content of 30 gives 50.
void TfrmEingabeSchieneDirekt::AutoFitLoadColumns() {
    for (int c = 1; c < kLoadGridColumns; ++c) {
        if (vstBelastung->isColumnHidden(c)) continue;
        const int content = vstBelastung->ContentWidth(c) + 8;
        vstBelastung->setColumnWidth(c, std::max(LoadHeader->MinimumWidth(c), content));
    }
}

// With one row left, the separator and the delete action disappear, matching the refusal in
// actDeleteNodeExecute. At the cap the add button is disabled and its tooltip gives the reason.
void TfrmEingabeSchieneDirekt::UpdateToolbar() {
    const int rows = LoadModel->rowCount();
    btnSeparator->setVisible(rows > 1);
    actDeleteNode->setVisible(rows > 1);
    const bool atCap = LoadType() == ltnonregular && rows >= kMaxUserDefinedLoads;
    actAddNode->setEnabled(!atCap);
    actAddNode->setToolTip(atCap ? Text(kTextLoadCap) : Text(kTextAddLoad));
    tlbMenu->SetRowCount(rows);
}

// Rows out of range are ignored, so callers may ask for row 0 of an empty grid.
void TfrmEingabeSchieneDirekt::FocusLoadRow(int row) {
    if (row < 0 || row >= LoadModel->rowCount()) return;
    vstBelastung->FocusCell(row, lgcNumber);
    vstBelastung->scrollTo(LoadModel->index(row, 0));
}

// Decides whether a cell may open an editor: column 0 and hidden columns never do, and Vxd only
// while it is enabled.
bool TfrmEingabeSchieneDirekt::LoadCellEditable(const QModelIndex& index) const {
    if (!index.isValid() || index.column() <= 0 || vstBelastung->isColumnHidden(index.column())) return false;
    return !(index.column() == lgcVxd && !FVxdEnable);
}

// Returns 0 when the rail list, the position or the rail itself is missing, so AddLoadRow then
// places the new load without an overhang deduction.
double TfrmEingabeSchieneDirekt::DefaultChannelOverhang() const {
    if (!DBRailsList() || !CurrentPosition()) return 0;
    const TDBRail* rail = DBRailsList()->GetRailByGUID(CurrentPosition()->Channel().Typ());
    return rail ? TPreCalculation::GetSchienenUeberstand(CurrentPosition()->ProductMode(), rail) : 0;
}

void TfrmEingabeSchieneDirekt::actAddNodeExecute() {
    if (!CurrentPosition() || LoadType() != ltnonregular) return;
    // Repeats the toolbar's limit because Ctrl and plus arrive here directly from LoadGridKeyDown,
    // past the disabled button.
    if (LoadModel->rowCount() >= kMaxUserDefinedLoads) return;
    AddLoadRow();
}

// The new load goes halfway between the last one and the channel's end, less the overhang; the
// grid takes its row before the refresh can read the grid.
void TfrmEingabeSchieneDirekt::AddLoadRow() {
    const int lastRow = LoadModel->rowCount() - 1;
    // The row number is translated through RowData rather than used as an index into the loads
    // directly.
    const TLoad* lastLoad =
        lastRow >= 0 ? LoadOfRow(CurrentPosition(), LoadModel->RowData(lastRow)) : nullptr;
    const double length = CurrentPosition()->Channel().Laenge();
    // With a length of 1000, the last load at 600 and an overhang of 50, the new load goes to 600
    // + 400 / 2 - 50 = 750. Without a last load it goes to the middle, 500.
    const double x =
        lastLoad ? lastLoad->x() + std::fabs(length - lastLoad->x()) / 2 - ChannelOverhang() : length / 2;
    Edits()->Apply(AndThen(LoadAddedEdit(x), [this](TPosition& p) {
        // The model still has its old row count here. With 3 rows, a list of 4 loads means that
        // one was added, while a list of 3 leaves the grid unchanged.
        if (LoadModel->rowCount() >= p.Loads().LoadList()->Count()) return;  // nothing was added
        LoadModel->AppendRow();
        FocusLoadRow(LoadModel->rowCount() - 1);
    }));
}

// The last remaining load cannot be deleted, whether the command comes from the toolbar or the
// keyboard.
void TfrmEingabeSchieneDirekt::actDeleteNodeExecute() {
    if (!CurrentPosition() || LoadType() != ltnonregular || LoadModel->rowCount() <= 1) return;
    const int selected = vstBelastung->FocusedRow() >= 0 ? vstBelastung->FocusedRow() : 0;
    // DeleteSelectedLoad takes its row from the grid's focus, so the focus must be set first;
    // without a focused row the first one is taken.
    FocusLoadRow(selected);
    DeleteSelectedLoad();
}

// A deletion the user refuses is reported all the same: the refresh runs as after the command.
void TfrmEingabeSchieneDirekt::DeleteSelectedLoad() {
    const int row = vstBelastung->FocusedRow();
    const int data = LoadModel->RowData(row);
    bool confirmed = false;
    if (data >= 0) {
        char number[32];
        // The question counts from 1: data index 2 reads " - 3".
        std::snprintf(number, sizeof number, " - %d", data + 1);
        // Without a callback the deletion counts as refused.
        confirmed = OnAskDeleteLoad && OnAskDeleteLoad(GetRes(kTextDeleteLoad) + number);
    }
    if (!confirmed) {
        Edits()->Apply(LoadDeletedEdit(-1));
        return;
    }
    const int before = CurrentPosition()->Loads().LoadList()->Count();
    Edits()->Apply(AndThen(LoadDeletedEdit(data), [this, row, before](TPosition& p) {
        // The grid loses its row only if the list really became shorter, which keeps rows and
        // loads in step when the edit removes nothing. The focus returns to the first row either
        // way.
        if (p.Loads().LoadList()->Count() < before) LoadModel->RemoveRowAt(row);
        FocusLoadRow(0);
    }));
}

// Returning true marks the key as handled. That includes Delete when nothing may be deleted, so
// the grid does not act on the key itself.
bool TfrmEingabeSchieneDirekt::LoadGridKeyDown(QKeyEvent* event) {
    const int key = event->key();
    const bool ctrl = event->modifiers().testFlag(Qt::ControlModifier);
    const bool keypad = event->modifiers().testFlag(Qt::KeypadModifier);
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        const int row = vstBelastung->FocusedRow();
        // Enter moves to the N column of the same row, ready for typing.
        if (row >= 0) vstBelastung->FocusCell(row, lgcN);
        return true;
    }
    if (key == Qt::Key_Delete) {
        actDeleteNodeExecute();
        return true;
    }
    // The equals key is accepted because on many keyboards plus shares that key and needs Shift.
    // The keypad's plus and minus are left to the grid.
    if (ctrl && !keypad && (key == Qt::Key_Plus || key == Qt::Key_Equal)) {
        actAddNodeExecute();
        return true;
    }
    if (ctrl && !keypad && key == Qt::Key_Minus) {
        actDeleteNodeExecute();
        return true;
    }
    return false;
}

// ---------------------------------------------------------------------------------------------
// Drawing navigation

void TfrmEingabeSchieneDirekt::ConstructionClicked(int aSortOrder, const TLastMassList& aLastMassList) {
    // Only sort orders from 10000 to 19999 concern this panel; clicks on other parts of the
    // drawing are ignored.
    if (aSortOrder < 10000 || aSortOrder > 19999) return;
    // The bar opens before the lookup, so a click within the range unfolds the panel even if no
    // dimension is found for it.
    if (XPBar()) XPBar()->SetCollapsed(false);
    const auto found = aLastMassList.find(aSortOrder);
    if (found == aLastMassList.end() || !CurrentPosition()) return;
    const TLastMass& mass = found->second;
    int column = -1;
    switch (mass.Typ) {
        case lwNg:
        // Two kinds of force share a column here, and likewise for Vy below, so a click on either
        // leads to the same cell.
        case lwNd:
            column = lgcN;
            break;
        case lwNq:
            column = lgcNq;
            break;
        case lwVg:
        case lwVd:
            column = lgcVy;
            break;
        case lwVq:
            column = lgcVyq;
            break;
        case lwVxd:
            column = lgcVxd;
            break;
        case lwVxg:
            column = lgcVxg;
            break;
        case lwVxq:
            column = lgcVxq;
            break;
        case lwL:
            // A distance is one value for pairs and regular loads, so the click goes to its edit.
            // For user-defined loads it leads to the position column, and for the remaining types
            // to nothing.
            if (LoadType() == ltPair || LoadType() == ltRegular) {
                FocusValidateEdit(edtLastabstand);
                return;
            }
            if (LoadType() != ltnonregular) return;
            column = lgcX;
            break;
    }
    const int rows = LoadModel->rowCount();
    if (rows == 0) return;
    // Keeps the row inside the grid when the drawing's index does not match it: index 5 with 3
    // rows selects row 2.
    const int row = std::clamp(mass.LastIndex, 0, rows - 1);
    vstBelastung->setFocus(Qt::OtherFocusReason);
    vstBelastung->FocusCell(row, column);
}

// ---------------------------------------------------------------------------------------------
// Screen tips of the grid

TLoadGridTip TfrmEingabeSchieneDirekt::GridTip(int column) const {
    const bool us = IsUSA();
    switch (column) {
        case lgcN:
        case lgcNq:
            return {us ? "Nua" : "Ned", "", us ? "IMAGE_LASTEINGABE_N_US" : "IMAGE_LASTEINGABE_N"};
        case lgcVy:
        case lgcVyq:
            return {us ? "Vua" : "Ved", "", us ? "IMAGE_LASTEINGABE_VY_US" : "IMAGE_LASTEINGABE_VY"};
        case lgcVxd:
            // While Vxd is locked, its tip carries an additional text; the other force columns
            // have no description.
            return {us ? "Vua" : "Ved", FVxdEnable ? "" : GetRes(1647),
                    us ? "IMAGE_LASTEINGABE_VX_US" : "IMAGE_LASTEINGABE_VX"};
        case lgcVxg:
        case lgcVxq:
            return {us ? "Vua" : "Ved", "", us ? "IMAGE_LASTEINGABE_VX_US" : "IMAGE_LASTEINGABE_VX"};
        case lgcX:
            // The final true makes FillGridTip leave the tip's description as it is.
            return {GetRes(kTextLoadPositioning), "", "Lasteingabe3", true};
        default:
            // Columns without a tip get an empty one; GridTipColumnAt does not return them.
            return {};
    }
}

int TfrmEingabeSchieneDirekt::GridTipColumnAt(int x) const {
    static const int order[] = {lgcN, lgcNq, lgcVy, lgcVxd, lgcVyq, lgcVxg, lgcVxq, lgcX};
    for (int c : order) {
        if (vstBelastung->isColumnHidden(c)) continue;
        const int left = LoadHeader->sectionViewportPosition(c);
        // Both edges count as inside: a column at 120 with a width of 50 covers 120 to 170. Where
        // two columns touch, the one earlier in the order list wins, not the one further left.
        if (x >= left && x <= left + LoadHeader->sectionSize(c)) return c;
    }
    return -1;
}

void TfrmEingabeSchieneDirekt::FillGridTip(int column) {
    const TLoadGridTip tip = GridTip(column);
    stpVSTBelastung->Header = QString::fromStdString(tip.header);
    // An empty description clears the text of the previous column, since one popup serves them
    // all.
    if (!tip.keepsDescription)
        stpVSTBelastung->Description =
            tip.description.empty() ? QStringList() : QStringList{QString::fromStdString(tip.description)};
    stpVSTBelastung->Picture = GridTipPicture(tip.picture);
}

// Anything but a column above 0, or screen tips being switched off, hides the tip. Otherwise it is
// placed from the grid's top left corner, to which the manager's display offset applies.
void TfrmEingabeSchieneDirekt::ShowGridTip(int column) {
    const bool shown = column > 0 && ScreenTipsShown();
    SetShowHint(vstBelastung, shown);
    if (!shown) {
        stmVST->HideTip();
        return;
    }
    FillGridTip(column);
    stmVST->ShowTip(stpVSTBelastung, vstBelastung->mapToGlobal(QPoint(0, 0)));
}

// The grid's tip follows the column under the mouse: the rows show the tip of every force column
// and the position's, the header only the position's.
bool TfrmEingabeSchieneDirekt::eventFilter(QObject* watched, QEvent* event) {
    const bool grid = watched == vstBelastung->viewport();
    const bool header = watched == LoadHeader;
    if ((grid || header) && event->type() == QEvent::MouseMove) {
        const int x = static_cast<QMouseEvent*>(event)->position().toPoint().x();
        const int column = grid ? GridTipColumnAt(x) : (GridTipColumnAt(x) == lgcX ? lgcX : -1);
        // Hides the old tip as soon as the column changes; the next tooltip event fills it for the
        // new one.
        if (column != FTipColumn) stmVST->HideTip();
        FTipColumn = column;
        // The tooltip branch below checks this flag before it shows anything.
        SetShowHint(vstBelastung, column > 0 && ScreenTipsShown());
    } else if ((grid || header) && event->type() == QEvent::ToolTip) {
        // Filled only when it shows: the pictures are drawn, too dear for every mouse move.
        if (FTipColumn > 0 && ShowHint(vstBelastung)) {
            FillGridTip(FTipColumn);
            stmVST->ShowTip(stpVSTBelastung, static_cast<QHelpEvent*>(event)->globalPos());
        }
        // Consumed even when no tip is shown, so that Qt's own tooltip handling does not run as
        // well.
        return true;
    } else if ((grid || header) && event->type() == QEvent::Leave) {
        stmVST->HideTip();
        FTipColumn = -1;
    }
    // Mouse moves and leave events are passed on to the base class, so watching them does not by
    // itself keep them from the grid.
    return TfrmCustomEingabe::eventFilter(watched, event);
}

// ---------------------------------------------------------------------------------------------

void RegisterSchieneDirektPanel() {
    // The factory creates the panel without a parent, so its caller has to take ownership.
    RegisterInputPanel(TInputPanelKind::SchieneDirekt, [] { return new TfrmEingabeSchieneDirekt(); });
}
