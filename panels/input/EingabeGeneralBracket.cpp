/*
 * Runs the input panel for a general bracket, whose bolts are a free list edited in a grid. The
 * constructor builds the widgets, InitEvents connects the commands and creates the cell editor,
 * and InitEditoren binds the fields and fills the grid, so it relies on InitEvents having run.
 * Adding or deleting a bolt goes through Edits()->Apply, with a follow-up step that brings the
 * grid, the focus and the delete command in line with the changed list. Switches and other changes
 * arrive in NotifyChange, while UpdateVisibilities decides which rows show and how high the panel
 * must be.
 */
#include "EingabeGeneralBracket.h"

#include <QHeaderView>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <map>

#include "Bracket.h"
#include "BracketScrewGrid.h"
#include "ChangeItems.h"
#include "ChannelLoads.h"
#include "EditControls.h"
#include "FormelEditor.h"
#include "GetResources.h"
#include "GridEditors.h"
#include "GridPanel.h"
#include "ListEdits.h"
#include "LoadEditors.h"
#include "PanelTexts.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {

// Plain plus and minus signs; the commands have no pictures of their own.
QIcon BoltSignIcon(bool plus) {
    // A new pixmap has undefined content, so it is cleared to transparent before painting.
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    // Without a pen the rectangles cover exactly their given size. The horizontal bar spans 3 to
    // 13 and the vertical one 7 to 9 in x, so both are centred on 8, the middle of the 16 pixel
    // icon.
    p.setPen(Qt::NoPen);
    p.setBrush(plus ? QColor(40, 140, 40) : QColor(190, 40, 40));
    p.drawRect(3, 7, 10, 2);
    if (plus) p.drawRect(7, 3, 2, 10);
    return QIcon(pixmap);
}

bool AskInWarningBox(QWidget* parent, const QString& question) {
    const TDialogTexts t = DialogTexts();
    QMessageBox box(parent);
    box.setIcon(QMessageBox::Warning);
    box.setWindowTitle(QString::fromStdString(t.Warning));
    box.setText(question);
    QAbstractButton* yes = box.addButton(QString::fromStdString(t.Yes), QMessageBox::YesRole);
    box.addButton(QString::fromStdString(t.No), QMessageBox::NoRole);
    box.exec();
    // Only a click on the Yes button counts as consent; any other way of closing the box gives
    // false.
    return box.clickedButton() == yes;
}

// Tags of the hidden dead and live load parts, in row order.
constexpr int kPartTags[] = {ciBracketNg,  ciBracketNq,  ciBracketVyg, ciBracketVyq,
                             ciBracketVzg, ciBracketVzq, ciBracketMxg, ciBracketMxq,
                             ciBracketMyg, ciBracketMyq, ciBracketMzg, ciBracketMzq};

}  // namespace

// All grids, the bolt model and the actions exist once the constructor ends, and the later steps
// use them without null checks. The question is set here as a replaceable function, so a caller
// can put in its own answer after construction.
TfrmEingabeGeneralBracket::TfrmEingabeGeneralBracket(QWidget* parent) : TBracketPanelBase(parent) {
    setObjectName("frmEingabeGeneralBracket");
    BuildBracketGrid();
    BuildLoadGrid();
    BuildPartsGrid();
    AddFireGrid();
    BuildBoltRows();
    BuildBoltGrid();
    FinishStack();
    AskDeleteBolt = [this](const QString& question) { return AskInWarningBox(this, question); };
}

TfrmEingabeGeneralBracket::~TfrmEingabeGeneralBracket() = default;

// ---- layout ---------------------------------------------------------------------------------------

void TfrmEingabeGeneralBracket::BuildBracketGrid() {
    // UpdateVisibilities addresses rows of this grid by number: 6 and 7 for the pressure strip, 11
    // and 12 for the partial factors, 13 for the design load switch. Whoever inserts or moves a
    // row must change those numbers too.
    TGridPanel* g = gpBelastung = AddGrid("gpBelastung", 14);
    lblH1 = AddHeading(g, 0, "lblH1");
    lblPositionLinks = AddLabel(g, 1, "lblPositionLinks");
    fePositionLinks = AddFormula(g, 1, "fePositionLinks", "{x}_{ }");
    edtPositionLinks = AddEdit(g, 1, "edtPositionLinks");
    lblUeberstandHinten = AddLabel(g, 2, "lblUeberstandHinten");
    feUeberstandHinten = AddFormula(g, 2, "feUeberstandHinten", "{a}_{r1}");
    edtUeberstandHinten = AddEdit(g, 2, "edtUeberstandHinten");
    lblUeberstandVorn = AddLabel(g, 3, "lblUeberstandVorn");
    feUeberstandVorn = AddFormula(g, 3, "feUeberstandVorn", "{a}_{r2}");
    edtUeberstandVorn = AddEdit(g, 3, "edtUeberstandVorn");
    lblBreite = AddLabel(g, 4, "lblBreite");
    feBreite = AddFormula(g, 4, "feBreite", "{b}_{ }");
    edtBreite = AddEdit(g, 4, "edtBreite");
    chkDruckleiste = AddCheckBox(g, 5, "chkDruckleiste", true);
    lblDruckleisteBreite = AddLabel(g, 6, "lblDruckleisteBreite");
    feDruckleisteBreite = AddFormula(g, 6, "feDruckleisteBreite", "{b}_{p}");
    edtDruckleisteBreite = AddEdit(g, 6, "edtDruckleisteBreite");
    lblDruckleisteAbstand = AddLabel(g, 7, "lblDruckleisteAbstand");
    feDruckleisteAbstand = AddFormula(g, 7, "feDruckleisteAbstand", "{c}_{p}");
    edtDruckleisteAbstand = AddEdit(g, 7, "edtDruckleisteAbstand");
    lblH2 = AddHeading(g, 8, "lblH2");
    lblLastabstandLinks = AddLabel(g, 9, "lblLastabstandLinks");
    feLastabstandLinks = AddFormula(g, 9, "feLastabstandLinks", "{a}_{x}");
    edtLastabstandLinks = AddEdit(g, 9, "edtLastabstandLinks");
    lblLastabstandVorn = AddLabel(g, 10, "lblLastabstandVorn");
    feLastabstandUnten = AddFormula(g, 10, "feLastabstandUnten", "{a}_{y}");
    edtLastabstandVorn = AddEdit(g, 10, "edtLastabstandVorn");
    lblBeiwertYg = AddLabel(g, 11, "lblBeiwertYg");
    feBeiwertYg = AddFormula(g, 11, "feBeiwertYg", "{γ}_{G}");
    edtBeiwertYg = AddEdit(g, 11, "edtBeiwertYg");
    lblBeiwertYq = AddLabel(g, 12, "lblBeiwertYq");
    feBeiwertYq = AddFormula(g, 12, "feBeiwertYq", "{γ}_{Q}");
    edtBeiwertYq = AddEdit(g, 12, "edtBeiwertYq");
    chkBemessungslasten = AddCheckBox(g, 13, "chkBemessungslasten", true);
}

void TfrmEingabeGeneralBracket::BuildLoadGrid() {
    TGridPanel* g = gpLasten = AddGrid("gpLasten", 6);
    struct Row {
        QLabel** label;
        const char* labelName;
        TFormelEditor** formula;
        const char* formulaName;
        TJvValidateEdit** edit;
        const char* editName;
        QColor color;
    };
    // Each entry holds the addresses of the member pointers, so the loop can create the widgets
    // and store them in the members. The order of the entries is the order of the rows, and their
    // number must match the 6 rows requested above. The formulas start empty because their symbols
    // depend on the design code and are set in SetLoadFormulas.
    const Row rows[] = {
        {&lblNormalkraft, "lblNormalkraft", &feNormalkraft, "feNormalkraft", &edtNormalkraft,
         "edtNormalkraft", BracketLoadColorRed()},
        {&lblQuerkraftVzd, "lblQuerkraftVzd", &feQuerkraftVzd, "feQuerkraftVzd", &edtQuerkraftVzd,
         "edtQuerkraftVzd", BracketLoadColorBlue()},
        {&lblQuerkraftVyd, "lblQuerkraftVyd", &feQuerkraftVyd, "feQuerkraftVyd", &edtQuerkraftVyd,
         "edtQuerkraftVyd", BracketLoadColorGreen()},
        {&lblTorsionsmoment, "lblTorsionsmoment", &feTorsionsmoment, "feTorsionsmoment", &edtTorsionsmoment,
         "edtTorsionsmoment", BracketLoadColorRed()},
        {&lblBiegemomentY, "lblBiegemomentY", &feBiegemomentY, "feBiegemomentY", &edtBiegemomentY,
         "edtBiegemomentY", BracketLoadColorGreen()},
        {&lblBiegemomentZ, "lblBiegemomentZ", &feBiegemomentZ, "feBiegemomentZ", &edtBiegemomentZ,
         "edtBiegemomentZ", BracketLoadColorBlue()},
    };
    int r = 0;
    for (const Row& row : rows) {
        *row.label = AddLabel(g, r, row.labelName);
        *row.formula = AddFormula(g, r, row.formulaName, QString());
        *row.edit = AddEdit(g, r, row.editName);
        ++r;
    }
}

// Makes one row for each entry of kPartTags and names its widgets after the tag number. The edits
// are appended in the same order, so edtLastanteile[i] belongs to kPartTags[i]; InitEditoren
// relies on this when it binds them by index.
void TfrmEingabeGeneralBracket::BuildPartsGrid() {
    gpLastenErweitert = AddGrid("gpLastenErweitert", static_cast<int>(std::size(kPartTags)));
    int r = 0;
    for (int tag : kPartTags) {
        const std::string name = "edtLastanteil" + std::to_string(tag);
        AddLabel(gpLastenErweitert, r, ("lblLastanteil" + std::to_string(tag)).c_str());
        edtLastanteile.push_back(AddEdit(gpLastenErweitert, r, name.c_str()));
        ++r;
    }
    gpLastenErweitert->hide();
}

void TfrmEingabeGeneralBracket::BuildBoltRows() {
    TGridPanel* g = gpSchrauben = AddGrid("gpSchrauben", 2);
    lblH3 = AddHeading(g, 0, "lblH3");
    chkVerschiebebereich = AddCheckBox(g, 1, "chkVerschiebebereich", false);
    feVerschiebebereich = AddFormula(g, 1, "feVerschiebebereich", "{Δx}_{ }");
    edtVerschiebebereich = AddEdit(g, 1, "edtVerschiebebereich");
}

void TfrmEingabeGeneralBracket::BuildBoltGrid() {
    vstScrewPosition = new TBracketScrewTree(this);
    vstScrewPosition->setObjectName("vstScrewPosition");
    FScrewModel = new TBracketScrewModel(vstScrewPosition);
    // The model has to be set before the header is configured, because the header has sections 0
    // and 1 only when a model supplies the columns. Section 0 then takes the width that is left,
    // and section 1 keeps its fixed width.
    vstScrewPosition->setModel(FScrewModel);
    vstScrewPosition->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    vstScrewPosition->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    vstScrewPosition->header()->resizeSection(1, TBracketScrewTree::kXColumnWidth);
    AddWidget(vstScrewPosition);

    tlbMenu = new TBracketScrewToolBar(this);
    tlbMenu->setObjectName("tlbMenu");
    tlbMenu->setFixedHeight(26);
    actAddNode = new QAction(BoltSignIcon(true), QString(), tlbMenu);
    actAddNode->setObjectName("actAddNode");
    actDeleteNode = new QAction(BoltSignIcon(false), QString(), tlbMenu);
    actDeleteNode->setObjectName("actDeleteNode");
    tlbMenu->addAction(actAddNode);
    // The separator is kept as an action so that UpdateDeleteButton can hide it together with the
    // delete command.
    btnSeparator = tlbMenu->addSeparator();
    tlbMenu->addAction(actDeleteNode);
    AddWidget(tlbMenu);
}

// ---- life cycle -----------------------------------------------------------------------------------

void TfrmEingabeGeneralBracket::InitEvents() {
    TBracketPanelBase::InitEvents();
    CreateEditoren();
    // The toolbar gets a function instead of a number, so it reads the current row count whenever
    // it asks.
    tlbMenu->BoltCount = [this] { return FScrewModel->rowCount(); };
    connect(actAddNode, &QAction::triggered, this, [this] { actAddNodeExecute(); });
    connect(actDeleteNode, &QAction::triggered, this, [this] { actDeleteNodeExecute(); });
    // The tree can request the same two commands as the toolbar. Both ways end in the same
    // methods, which therefore check their own preconditions and do not depend on a button being
    // visible.
    vstScrewPosition->OnAddRequested = [this] { actAddNodeExecute(); };
    vstScrewPosition->OnDeleteRequested = [this] { actDeleteNodeExecute(); };
    // The view does not take ownership of a delegate set this way. The position source passed here
    // is renewed in InitEditoren.
    FBoltEditor = new TVSTBracketEditLink(Project(), PositionSource(), vstScrewPosition);
    vstScrewPosition->setItemDelegate(FBoltEditor);
    // A force and a moment share a colour in pairs: N with the torsional moment, Vy with My, and
    // Vz with Mz. These are the colours listed for the same rows in BuildLoadGrid.
    feNormalkraft->SetFontColor(BracketLoadColorRed());
    feTorsionsmoment->SetFontColor(BracketLoadColorRed());
    feQuerkraftVyd->SetFontColor(BracketLoadColorGreen());
    feBiegemomentY->SetFontColor(BracketLoadColorGreen());
    feQuerkraftVzd->SetFontColor(BracketLoadColorBlue());
    feBiegemomentZ->SetFontColor(BracketLoadColorBlue());
}

// Does nothing while there are no editors. Otherwise the order matters at the end: the grid must
// be refilled before UpdateDeleteButton, which counts its rows.
void TfrmEingabeGeneralBracket::InitEditoren() {
    TEingabeBelastungEditoren* e = Editoren();
    if (!e) return;
    e->SetPositionSource(PositionSource());
    e->Init_chkDruckleiste(chkDruckleiste, ciDruckleiste);
    e->Init_chkVerschiebebereich(chkVerschiebebereich, ciVerschiebebereich);
    e->Init_chkBemessungslasten(chkBemessungslasten, ciBemessungslasten);
    e->InitBrandbelastung(chkBrandbelastung, ciBrandbelastung);
    const std::pair<TJvValidateEdit*, int> edits[] = {{edtPositionLinks, ciBracketStartX},
                                                      {edtUeberstandHinten, ciBracketUe},
                                                      {edtUeberstandVorn, ciBracketD},
                                                      {edtBreite, ciBracketB},
                                                      {edtLastabstandLinks, ciBracketX1},
                                                      {edtLastabstandVorn, ciBracketY1},
                                                      {edtNormalkraft, ciBracketN},
                                                      {edtQuerkraftVyd, ciBracketVy},
                                                      {edtQuerkraftVzd, ciBracketVz},
                                                      {edtTorsionsmoment, ciBracketMx},
                                                      {edtBiegemomentY, ciBracketMy},
                                                      {edtBiegemomentZ, ciBracketMz},
                                                      {edtVerschiebebereich, ciBracketToleranz},
                                                      {edtDruckleisteBreite, ciBracketBp},
                                                      {edtDruckleisteAbstand, ciBracketCp},
                                                      {edtBeiwertYg, ciGammag},
                                                      {edtBeiwertYq, ciGammaq}};
    for (const auto& [edit, tag] : edits) e->InitValidateEdit(edit, tag);
    // Field and tag are paired by index, which holds because BuildPartsGrid created the edits by
    // walking through the same array.
    for (std::size_t i = 0; i < edtLastanteile.size(); ++i)
        e->InitValidateEdit(edtLastanteile[i], kPartTags[i]);
    BindFireLists();
    FBoltEditor->SetPositionSource(PositionSource());
    RefillGrid();
    UpdateDeleteButton();
}

// The symbols use other axes than the member names: x is shown as z, y as x and z as y. So Vz
// appears as V with index y, and the torsional moment Mx as M with index z. The second index
// letter is u for the USA and d otherwise.
void TfrmEingabeGeneralBracket::SetLoadFormulas() {
    const bool us = IsUSA();
    feNormalkraft->SetFormel(us ? "{N}_{u}" : "{N}_{d}");
    feQuerkraftVzd->SetFormel(us ? "{V}_{yu}" : "{V}_{yd}");
    feQuerkraftVyd->SetFormel(us ? "{V}_{xu}" : "{V}_{xd}");
    feTorsionsmoment->SetFormel(us ? "{M}_{zu}" : "{M}_{zd}");
    feBiegemomentY->SetFormel(us ? "{M}_{xu}" : "{M}_{xd}");
    feBiegemomentZ->SetFormel(us ? "{M}_{yu}" : "{M}_{yd}");
}

void TfrmEingabeGeneralBracket::LoadResourceStrings() {
    TBracketPanelBase::LoadResourceStrings();
    actAddNode->setToolTip(Text(kTextAddLoad));
    actDeleteNode->setToolTip(Text(kTextDeleteLoad));
    SetText(lblH1, 1537);
    SetText(lblPositionLinks, 1529);
    SetText(lblUeberstandHinten, 1524);
    SetText(lblUeberstandVorn, 1525);
    SetText(lblBreite, 1527);
    SetText(chkDruckleiste, 1540);
    SetText(lblDruckleisteBreite, 1541);
    SetText(lblDruckleisteAbstand, 1542);
    SetText(lblH2, 1538);
    SetText(lblLastabstandLinks, 1526);
    SetText(lblLastabstandVorn, 1528);
    SetText(lblBeiwertYg, 1502);
    SetText(lblBeiwertYq, 1503);
    SetText(chkBemessungslasten, 1479);
    SetText(lblNormalkraft, 1531);
    SetText(lblQuerkraftVzd, 1532);
    SetText(lblQuerkraftVyd, 1533);
    SetText(lblTorsionsmoment, 1534);
    SetText(lblBiegemomentY, 1535);
    SetText(lblBiegemomentZ, 1536);
    LoadFireTexts();
    SetText(lblH3, 1539);
    SetText(chkVerschiebebereich, 1530);
    SetLoadFormulas();
    // The header texts need both columns. The unit comes from the editors, so while there are none
    // the second header is a plain x; the texts must be loaded again to show a unit that became
    // known or changed later.
    if (FScrewModel->columnCount() > 1) {
        const std::string unit = Editoren() ? Editoren()->GetEinheitLaenge(true) : std::string();
        FScrewModel->SetHeaders(Text(1588), "x" + QString::fromStdString(unit));
    }
}

// ---- change protocol ------------------------------------------------------------------------------

void TfrmEingabeGeneralBracket::NotifyChange(int item) {
    // Without a project there is nothing to update. Tags not listed below are ignored; the add and
    // delete commands refresh the bolt grid themselves in their follow-up steps.
    if (!Project()) return;
    switch (item) {
        case ciBemessungslasten:
        case ciVerschiebebereich:
        case ciDruckleiste:
            PressureStripOrLoadSwitchChanged();
            return;
        case ciBracketB:
            WidthChanged(edtLastabstandLinks);
            return;
        case ciBrandbelastung:
            FireSwitchChanged();
            return;
        default:
            return;
    }
}

// Looks up the field for a sort order, for example 119 for edtLastabstandLinks, and focuses it.
// Numbers 125 to 127 lead to the same three forces as in the front-face panel, and a number
// without an entry is ignored.
void TfrmEingabeGeneralBracket::ConstructionClicked(int aSortOrder) {
    const std::map<int, TJvValidateEdit*> edits = {
        {114, edtUeberstandHinten},  {115, edtUeberstandVorn},    {118, edtBreite},
        {119, edtLastabstandLinks},  {120, edtLastabstandVorn},   {123, edtPositionLinks},
        {125, edtNormalkraft},       {126, edtQuerkraftVzd},      {127, edtQuerkraftVyd},
        {128, edtTorsionsmoment},    {129, edtBiegemomentY},      {130, edtBiegemomentZ},
        {131, edtDruckleisteBreite}, {132, edtDruckleisteAbstand}};
    if (auto it = edits.find(aSortOrder); it != edits.end()) FocusValidateEdit(it->second);
}

// ---- visibilities ---------------------------------------------------------------------------------

void TfrmEingabeGeneralBracket::UpdateVisibilities() {
    const TPosition* position = CurrentPosition();
    if (!position) return;
    const TChannelLoads& loads = position->Loads();

    // The tolerance check box sits in the same grid row as these two widgets and must stay
    // reachable to switch them on again, so they are hidden one by one and not as a row.
    edtVerschiebebereich->setVisible(loads.Verschiebebereich());
    feVerschiebebereich->setVisible(loads.Verschiebebereich());

    SetGridPanelVisible(gpBelastung, {6, 7}, loads.Druckleiste());
    edtDruckleisteBreite->setVisible(loads.Druckleiste());
    edtDruckleisteAbstand->setVisible(loads.Druckleiste());

    const bool design = loads.Bemessungslasten();
    // Partial factors and the dead and live parts belong to loads that are not design loads, so
    // they show exactly when gpLasten does not.
    SetGridPanelVisible(gpBelastung, {11, 12}, !design);
    gpLasten->setVisible(design);
    gpLastenErweitert->setVisible(!design);
    edtBeiwertYg->setVisible(!design);
    edtBeiwertYq->setVisible(!design);
    // The switch itself is hidden and disabled in both cases, so the user cannot change the kind
    // of load here.
    SetGridPanelVisible(gpBelastung, {13}, false);
    chkBemessungslasten->setEnabled(false);

    UpdateFireRows();

    // The heights are fitted only now, after every row, including the fire rows, has been shown or
    // hidden.
    for (TGridPanel* g : {gpBelastung, gpSchrauben, gpLasten, gpLastenErweitert, gpFeuerwiderstand})
        FitGridPanelHeight(g);
    // Only the load grid that is showing counts. With heights of 300 for the bracket, 150 for the
    // loads, 50 for the bolt rows, 60 for fire, 120 for the tree and 26 for the toolbar, the sum
    // with the fixed 5 is 711.
    const int loadGrid = design ? GetGridPanelHeight(gpLasten) : GetGridPanelHeight(gpLastenErweitert);
    const int needed = GetGridPanelHeight(gpBelastung) + loadGrid + GetGridPanelHeight(gpSchrauben) +
                       GetGridPanelHeight(gpFeuerwiderstand) + vstScrewPosition->height() +
                       tlbMenu->height() + 5;
    ApplyPanelHeight(needed);
}

// ---- bolt grid ------------------------------------------------------------------------------------

void TfrmEingabeGeneralBracket::RefillGrid() {
    FScrewModel->SetPositionSource(PositionSource());
    FScrewModel->SetEdits(Edits());
}

void TfrmEingabeGeneralBracket::UpdateDeleteButton() {
    // Deleting is offered from three bolts upwards, so the command cannot take the list below two.
    // The limit must agree with the check at the start of actDeleteNodeExecute.
    const bool more = FScrewModel->rowCount() > 2;
    actDeleteNode->setVisible(more);
    btnSeparator->setVisible(more);
    tlbMenu->update();
}

// The bolt grid follows the list before the refresh can read it.
void TfrmEingabeGeneralBracket::actAddNodeExecute() {
    const TBracketScrewPosition* first = FScrewModel->BoltAt(0);
    if (FScrewModel->List() && first) {
        // The new bolt is placed at half the x of the first one: with the first at 120 it gets 60.
        // For a positive x it lies before the old first bolt, which is why row 0 gets the focus.
        // The model is refilled before the focus is set and the rows are counted.
        Edits()->Apply(AndThen(BoltAddedEdit(first->x() / 2), [this](TPosition&) {
            FScrewModel->Refill();
            vstScrewPosition->FocusRow(0);
            UpdateDeleteButton();
        }));
    } else {
        // Without a list or a first bolt there is no x to halve, so an edit without an action is
        // applied, which carries only the tag ciGridCellEdited.
        UpdateDeleteButton();
        Edits()->Apply({ciGridCellEdited, nullptr});
    }
}

// A deletion the user refuses still sorts the bolts and is reported like one.
void TfrmEingabeGeneralBracket::actDeleteNodeExecute() {
    // The tree can ask for a deletion while the button is hidden, so the minimum of two bolts is
    // enforced here as well. Without a selected row nothing is asked or applied.
    if (!FScrewModel->List() || FScrewModel->rowCount() < 3) return;
    const int row = vstScrewPosition->FirstSelectedRow();
    if (row < 0) return;
    const TBracketScrewPosition* bolt = FScrewModel->BoltAt(row);
    // The neighbour that gets the focus later is remembered as a pointer, since deleting and
    // sorting shift the row numbers. It is the bolt before the deleted one, or the one after it
    // for row 0; the check for three rows guarantees that this one exists.
    const TBracketScrewPosition* remembered = FScrewModel->BoltAt(row > 0 ? row - 1 : row + 1);
    // A missing bolt or an unset question function counts as a refusal, and an empty std::function
    // is never called.
    const bool confirmed = bolt && AskDeleteBolt && AskDeleteBolt(Text(1604));
    // The row -1 stands for a refused deletion. In that case the model is not refilled and the
    // focus stays, but the rows are still reported as changed, because their order may differ
    // after the sorting.
    Edits()->Apply(AndThen(BoltDeletedEdit(confirmed ? row : -1), [this, confirmed, remembered](TPosition&) {
        if (confirmed) {
            FScrewModel->Refill();
            vstScrewPosition->FocusRow(FScrewModel->List()->IndexOf(remembered));
        }
        FScrewModel->RowsChanged();
        UpdateDeleteButton();
    }));
}
