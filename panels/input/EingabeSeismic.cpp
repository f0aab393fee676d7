/*
 * Builds and drives the seismic input: a grid for category and design option, six bracket rows and
 * a small load table. Outside category seikAB a direct position shows the table and a bracket
 * position the rows, never both. The constructor only lays out controls; InitEvents then creates
 * the editor object and the table's edit link, and InitEditoren binds the controls to the current
 * position. NotifyChange answers change items by refilling or rebinding what they touch and then
 * calling UpdateVisibilities, which also works out the panel height.
 */
#include "EingabeSeismic.h"

#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QVBoxLayout>
#include <algorithm>

#include "ChangeItems.h"
#include "FormelEditor.h"
#include "GridEditors.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "ReinforcementPanelLayout.h"
#include "SeismicLoadGridModel.h"
#include "TextProvider.h"

namespace {
// Change items the panel answers.

constexpr int kHeaderHeight = 38;

// One row of the bracket's seismic loads, in row order.
struct BracketRowDesign {
    // Object name of the caption label; the caption text itself comes from captionId when the
    // resource strings are loaded.
    const char* labelName;
    int captionId;
    const char* formula;
    // Applied in InitEvents, not when the label is built.
    Qt::GlobalColor color;
    const char* editName;
    // Change item the edit is bound under; the editor object finds the value to read and write by
    // it.
    int tag;
};
// The row index ties this table to FBracketRows, and UpdateVisibilities treats rows 0 to 2 as
// forces and 3 to 5 as moments, so reordering needs changes there and in kBindOrder. Captions
// follow the channel's axes and tags the bracket's: row 1 shows V_yue but is bound to
// ciSeismicVzuE.
constexpr BracketRowDesign kBracketRows[6] = {
    {"lblNormalkraft", 1531, "{N}_{ue}", Qt::red, "edtNormalkraft", ciSeismicNuE},
    {"lblQuerkraftVzd", 1532, "{V}_{yue}", Qt::blue, "edtQuerkraftVzd", ciSeismicVzuE},
    {"lblQuerkraftVyd", 1533, "{V}_{xue}", Qt::green, "edtQuerkraftVyd", ciSeismicVyuE},
    {"lblTorsionsmoment", 1534, "{M}_{zue}", Qt::red, "edtTorsionsmoment", ciSeismicMxuE},
    {"lblBiegemomentY", 1535, "{M}_{xue}", Qt::green, "edtBiegemomentY", ciSeismicMyuE},
    {"lblBiegemomentZ", 1536, "{M}_{yue}", Qt::blue, "edtBiegemomentZ", ciSeismicMzuE},
};
// The order in which the edits are bound: by tag.
constexpr int kBindOrder[6] = {0, 2, 1, 3, 4, 5};

// The grid is the parent of all three buttons, which makes them siblings, and Qt's auto-exclusive
// handling then treats them as one group.
TRadioButton* MakeOption(TGridPanel* grid, const char* name, int row) {
    auto* button = new TRadioButton(grid);
    button->setObjectName(name);
    PlaceInCell(grid, button, row, 0, 3);
    return button;
}

// Six rows: the caption column takes the width left over, the formula column 40 and the edit
// column 90.
TGridPanel* MakeThreeColumnGrid(QWidget* parent, const char* name) {
    return MakeRowGrid(
        parent, name, 6,
        {{TSizeStyle::ssPercent, 100}, {TSizeStyle::ssAbsolute, 40}, {TSizeStyle::ssAbsolute, 90}});
}
}  // namespace

// The controls get the panel or one of its grids as parent, so Qt deletes them and the raw member
// pointers need no cleanup. No position is read here; values arrive with InitEditoren.
TfrmEingabeSeismic::TfrmEingabeSeismic(QWidget* parent) : TfrmCustomEingabe(parent) {
    setObjectName("frmEingabeSeismic");
    gpSeismic = MakeThreeColumnGrid(this, "gpSeismic");
    cbSeismicKategorie = new TJvComboBox(gpSeismic);
    cbSeismicKategorie->setObjectName("cbSeismicKategorie");
    PlaceInCell(gpSeismic, cbSeismicKategorie, 0, 0, 3);
    lblSeismicKategorie = MakeCaptionLabel(gpSeismic, "lblSeismicKategorie");
    lblSeismicKategorie->setWordWrap(true);
    PlaceInCell(gpSeismic, lblSeismicKategorie, 1, 0, 3);
    rbSeismischeBemessungOptionB = MakeOption(gpSeismic, "rbSeismischeBemessungOptionB", 2);
    rbSeismischeBemessungOptionC = MakeOption(gpSeismic, "rbSeismischeBemessungOptionC", 3);
    rbSeismischeBemessungOptionD = MakeOption(gpSeismic, "rbSeismischeBemessungOptionD", 4);
    feSeismischeBemessungOptionD = MakeFormulaLabel(gpSeismic, "feSeismischeBemessungOptionD", "{Ω}_{0}");
    edtSeismicValue = new TJvValidateEdit(gpSeismic);
    edtSeismicValue->setObjectName("edtSeismicValue");
    // Column 0 of this row stays empty; the factor has a formula and an edit but no caption.
    PlaceInCell(gpSeismic, feSeismischeBemessungOptionD, 5, 1);
    PlaceInCell(gpSeismic, edtSeismicValue, 5, 2);

    gpBelastung = MakeThreeColumnGrid(this, "gpBelastung");
    // Design and row share one index here, which later loops rely on when they pair
    // FBracketRows[r] with kBracketRows[r].
    for (int r = 0; r < 6; ++r) {
        const BracketRowDesign& design = kBracketRows[r];
        BracketRow& row = FBracketRows[r];
        row.label = MakeCaptionLabel(gpBelastung, design.labelName);
        row.formula = MakeFormulaLabel(gpBelastung, "", design.formula);
        row.edit = new TJvValidateEdit(gpBelastung);
        row.edit->setObjectName(design.editName);
        PlaceInCell(gpBelastung, row.label, r, 0);
        PlaceInCell(gpBelastung, row.formula, r, 1);
        PlaceInCell(gpBelastung, row.edit, r, 2);
    }

    vstBelastung = new TInPlaceGrid(this);
    vstBelastung->setObjectName("vstBelastung");
    // The model gets a callback instead of a position, so it can ask for the current one after the
    // panel has moved to another.
    FLoadModel = new TSeismicLoadGridModel([this] { return CurrentPosition(); }, vstBelastung);
    FLoadModel->SetEdits(Edits());
    vstBelastung->setModel(FLoadModel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(gpSeismic);
    layout->addWidget(gpBelastung);
    layout->addWidget(vstBelastung);
    layout->addStretch();
}

TfrmEingabeSeismic::~TfrmEingabeSeismic() = default;

// Only the editor object goes; the table's edit link stays and InitLoadGrid reuses it. Until
// InitEvents runs again FEditoren is null, which InitEditoren, LoadResourceStrings and
// NotifyChange test for.
void TfrmEingabeSeismic::FreeEditoren() {
    TfrmCustomEingabe::FreeEditoren();
    FEditoren.reset();
}

// Each call replaces the editor object with one made for the current project, and hands it the
// position source, edits and graphics before InitEditoren binds any control through it.
void TfrmEingabeSeismic::InitEvents() {
    TfrmCustomEingabe::InitEvents();
    FEditoren = std::make_unique<TSeismicEditoren>(Project());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    FEditoren->SetGrafik(Grafik());
    FEditoren->SetParentHandle(ParentHandle());
    for (int r = 0; r < 6; ++r) FBracketRows[r].formula->SetFontColor(kBracketRows[r].color);
    InitLoadGrid();
}

// Can run again after a project change: the edit link is created once, and later calls only
// refresh its project, graphics and enable flag.
void TfrmEingabeSeismic::InitLoadGrid() {
    FVxdEnable = true;
    if (!FLoadLink) {
        FLoadLink = new TVSTSeismicEditLink(Project(), PositionSource(), Grafik(), vstBelastung);
        vstBelastung->setItemDelegate(FLoadLink);
    }
    FLoadLink->SetProject(Project());
    FLoadLink->SetGrafik(Grafik());
    FLoadLink->SetVxdEnable(FVxdEnable);
    // Only visible data columns from 1 on are edited.
    vstBelastung->OnEditing = [](const QModelIndex& index) {
        return index.column() >= 1 && index.data(kRowDataRole).isValid();
    };
    vstBelastung->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    vstBelastung->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    QHeaderView* header = vstBelastung->header();
    header->setSectionsMovable(false);
    // This overload sets every section, so it must come before the call that lets column 0
    // stretch; in the reverse order column 0 would be fixed too.
    header->setSectionResizeMode(QHeaderView::Fixed);
    header->setStretchLastSection(false);
    header->setSectionResizeMode(0, QHeaderView::Stretch);
    header->setDefaultAlignment(Qt::AlignCenter);
    header->setFixedHeight(kHeaderHeight);
    header->setMinimumSectionSize(20);
    // A changed copy of the table's palette: the highlight is blue while the window is active and
    // grey otherwise, and the text on it stays black in both states.
    QPalette colours = vstBelastung->palette();
    colours.setColor(QPalette::Active, QPalette::Highlight, QColor(185, 213, 240));
    colours.setColor(QPalette::Inactive, QPalette::Highlight, QColor(192, 192, 192));
    colours.setColor(QPalette::Active, QPalette::HighlightedText, Qt::black);
    colours.setColor(QPalette::Inactive, QPalette::HighlightedText, Qt::black);
    vstBelastung->setPalette(colours);
}

void TfrmEingabeSeismic::FitHeaderToCaptions() {
    // The captions stand on several lines; the header grows to hold the tallest with 12 pixels to
    // spare, never below its designed height.
    QHeaderView* header = vstBelastung->header();
    const QFontMetrics metrics(header->font());
    int lines = 1;
    // Hidden columns are skipped so that a caption nobody sees cannot raise the header.
    for (int c = 0; c < TSeismicLoadGridModel::kColumnCount; ++c) {
        if (vstBelastung->isColumnHidden(c)) continue;
        const QString caption = FLoadModel->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        lines = std::max<int>(lines, static_cast<int>(caption.count('\n')) + 1);
    }
    // With a line spacing of 16, a three-line caption gives 3 * 16 + 12 = 60, while a single line
    // gives 28 and the designed 38 is kept.
    header->setFixedHeight(std::max(kHeaderHeight, lines * metrics.lineSpacing() + 12));
}

// Needed on binding and again after a category change, because the stored option can change along
// with the category.
void TfrmEingabeSeismic::InitOptionButtons() {
    FEditoren->Init_rbSeismischeBemessungOptionB(rbSeismischeBemessungOptionB, ciSeismicOptionB);
    FEditoren->Init_rbSeismischeBemessungOptionC(rbSeismischeBemessungOptionC, ciSeismicOptionC);
    FEditoren->Init_rbSeismischeBemessungOptionD(rbSeismischeBemessungOptionD, ciSeismicOptionD);
}

// Beyond the base class nothing happens until both an editor object and a position exist, since
// the Init methods read the position without testing it.
void TfrmEingabeSeismic::InitEditoren() {
    TfrmCustomEingabe::InitEditoren();
    if (!FEditoren || !CurrentPosition()) return;
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->Init_cbSeismicKategorie(cbSeismicKategorie, ciSeismicKategorie);
    InitOptionButtons();
    // Rows 1 and 2 swap places here, so ciSeismicVyuE is bound before ciSeismicVzuE although it
    // stands below it.
    for (int r : kBindOrder) FEditoren->InitValidateEdit(FBracketRows[r].edit, kBracketRows[r].tag);
    FEditoren->InitValidateEdit(edtSeismicValue, ciSeismicValue);
    FillLoadGrid();
}

// Refreshes the table from the position. It also works without an editor object, in which case the
// force unit falls back to kN.
void TfrmEingabeSeismic::FillLoadGrid() {
    if (!CurrentPosition()) return;
    if (FLoadLink) FLoadLink->SetPositionSource(PositionSource());
    const TLoadType type = CurrentPosition()->Loads().LoadType();
    FLoadModel->SetForceUnit(QString::fromStdString(FEditoren ? FEditoren->GetEinheitKraft(true) : " [kN]"));
    FLoadModel->Fill();
    // The model is filled for a bracket load as well, but column layout, header height and focus
    // are left as they were.
    if (type == ltBracket) return;
    // Columns 0, 1 and 3 stay visible. This has to precede FitHeaderToCaptions, which measures
    // visible columns only.
    for (int c = 0; c < TSeismicLoadGridModel::kColumnCount; ++c)
        vstBelastung->setColumnHidden(c, !(c == 0 || c == 1 || c == 3));
    vstBelastung->header()->resizeSection(1, 50);
    vstBelastung->header()->resizeSection(3, 50);
    FitHeaderToCaptions();
    // Only the irregular load type puts the focus on the first load, and only if the table has a
    // row.
    if (type == ltnonregular && FLoadModel->rowCount() > 0) FocusLoadRow(0);
}

// Column 0 is the one the OnEditing rule excludes, so the focus marks the load without landing on
// an editable cell.
void TfrmEingabeSeismic::FocusLoadRow(int row) {
    vstBelastung->FocusCell(row, 0);
    vstBelastung->scrollTo(FLoadModel->index(row, 0));
}

// Also called by NotifyChange after a category change, so it must stay repeatable at any time.
void TfrmEingabeSeismic::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    cbSeismicKategorie->setToolTip({});
    rbSeismischeBemessungOptionB->setText(Text(1731));
    rbSeismischeBemessungOptionC->setText(Text(1732));
    rbSeismischeBemessungOptionD->setText(Text(1733));
    lblSeismicKategorie->setText(Text(1751));
    for (int r = 0; r < 6; ++r) {
        FBracketRows[r].label->setText(Text(kBracketRows[r].captionId));
        FBracketRows[r].formula->SetFormel(kBracketRows[r].formula);
    }
    // The category list holds texts too; a language switch rebuilds it.
    if (FEditoren && CurrentPosition())
        FEditoren->Init_cbSeismicKategorie(cbSeismicKategorie, ciSeismicKategorie);
}

// Items outside the three groups are ignored, as is everything while project, position or editor
// object is missing.
void TfrmEingabeSeismic::NotifyChange(int item) {
    if (!Project() || !CurrentPosition() || !FEditoren) return;
    // Both tests are ranges and depend on the numbering of the change items: an item inserted
    // between the ends would be caught as well.
    if ((item >= ciDesignMethodEurope && item <= ciDesignMethodUSMetric) ||
        (item >= ciSeismicOptionB && item <= ciSeismicOptionD)) {
        UpdateVisibilities();
    } else if (item == ciDynamischeBelastung || item == ciBemessungslasten || item == ciLasttyp ||
               item == ciLoadAdded || item == ciLoadDeleted) {
        FillLoadGrid();
        const TChannelLoads& loads = CurrentPosition()->Loads();
        // False only when Bemessungslasten and DynamischeBelastung are both on; with
        // Bemessungslasten off the dynamic switch does not matter.
        FVxdEnable = loads.Bemessungslasten() ? !loads.DynamischeBelastung() : true;
        if (FLoadLink) FLoadLink->SetVxdEnable(FVxdEnable);
        UpdateVisibilities();
    } else if (item == ciSeismicKategorie) {
        // The buttons are set from the stored option before UpdateVisibilities decides whether
        // they are shown.
        InitOptionButtons();
        LoadResourceStrings();
        UpdateVisibilities();
    }
}

// A size hint does not depend on visibility, so hidden buttons count too. Hints of 180, 240 and
// 210 with margins of 4 on either side ask for 248, unless the base class needs more.
int TfrmEingabeSeismic::NeededWidth() const {
    int options = 0;
    for (const QRadioButton* b :
         {rbSeismischeBemessungOptionB, rbSeismischeBemessungOptionC, rbSeismischeBemessungOptionD})
        options = std::max(options, b->sizeHint().width());
    const QMargins margins = gpSeismic->contentsMargins();
    return std::max(TfrmCustomEingabe::NeededWidth(), options + margins.left() + margins.right());
}

// Every category value other than seikAB counts. Like the two position tests below, it needs a
// current position; UpdateVisibilities checks for one first.
bool TfrmEingabeSeismic::ShowsSeismicLoads() const {
    return CurrentPosition()->Loads().SeismicKategorieType() != seikAB;
}

// Relies on the order of the enumeration: values before cpTopOfSlabBracket are direct positions,
// that value and all later ones are brackets.
bool TfrmEingabeSeismic::IsDirectPosition() const {
    return CurrentPosition()->Geometry().ChannelPosition() < cpTopOfSlabBracket;
}

bool TfrmEingabeSeismic::IsBracketPosition() const { return !IsDirectPosition(); }

// Irregular loads reserve three rows for up to three loads and six rows from four loads on; beyond
// six the vertical scroll bar takes over. Other load types reserve two rows.
int TfrmEingabeSeismic::LoadGridHeight() const {
    const int header =
        vstBelastung->header()->height() > 0 ? vstBelastung->header()->height() : kHeaderHeight;
    const int row = TSeismicLoadGridModel::kRowHeight;
    const TChannelLoads& loads = CurrentPosition()->Loads();
    if (loads.LoadType() == ltnonregular) {
        // A missing load list counts as empty and still reserves three rows.
        const int count = loads.LoadList() ? loads.LoadList()->Count() : 0;
        return header + (count > 3 ? 6 : 3) * row + 4;
    }
    return header + 2 * row;
}

// Derives all visibility from the stored position, not from the controls, so it can be called
// after any change. Heights come last because they depend on which rows are shown.
void TfrmEingabeSeismic::UpdateVisibilities() {
    TfrmCustomEingabe::UpdateVisibilities();
    if (!CurrentPosition()) return;
    const TChannelLoads& loads = CurrentPosition()->Loads();
    const bool categoryAB = loads.SeismicKategorieType() == seikAB;
    const TSeismicType option = loads.SeismicType();
    // The option rows need a stored option as well: with seiNone they stay hidden even outside
    // category seikAB.
    const bool options = !categoryAB && option != seiNone;
    const bool optionD = !categoryAB && option == seiOptionD;

    SetGridPanelVisible(gpSeismic, {1}, categoryAB);
    SetGridPanelVisible(gpSeismic, {2, 3, 4}, options);
    SetGridPanelVisible(gpSeismic, {5}, optionD);
    // The controls are switched along with their grid rows, so that row and control always agree.
    rbSeismischeBemessungOptionB->setVisible(options);
    rbSeismischeBemessungOptionC->setVisible(options);
    rbSeismischeBemessungOptionD->setVisible(options);
    edtSeismicValue->setVisible(optionD);
    edtSeismicValue->setEnabled(optionD);

    const bool grid = ShowsSeismicLoads() && IsDirectPosition();
    vstBelastung->setVisible(grid);
    if (grid) vstBelastung->setFixedHeight(LoadGridHeight());

    const bool bracket = ShowsSeismicLoads() && IsBracketPosition();
    // Only cpGeneralBracket has moments; other brackets show just the three force rows.
    const bool moments = bracket && CurrentPosition()->Geometry().ChannelPosition() == cpGeneralBracket;
    gpBelastung->setVisible(bracket);
    SetGridPanelVisible(gpBelastung, {0, 1, 2}, true);
    SetGridPanelVisible(gpBelastung, {3, 4, 5}, moments);
    for (int r = 3; r < 6; ++r) FBracketRows[r].edit->setVisible(moments);

    FitGridPanelHeight(gpSeismic);
    int height = GetGridPanelHeight(gpSeismic);
    // The 5 is added to the table's own height: a seismic grid of 100 and a table of 80 make a
    // panel height of 185.
    if (grid) height += LoadGridHeight() + 5;
    if (bracket) {
        FitGridPanelHeight(gpBelastung);
        height += gpBelastung->height();
    }
    FPanelHeight = height;
    SetXPBarHeight(height);
}
