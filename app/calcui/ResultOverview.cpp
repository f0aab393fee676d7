#include "ResultOverview.h"

#include <QHBoxLayout>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include "BoltChoicePanel.h"
#include "EdgeOptimisationPanel.h"
#include "QtText.h"
#include "ResultOverviewFrame.h"
#include "ResultTreeView.h"
#include "RunWindowColours.h"
#include "TextProvider.h"

TfrmResultOverview::TfrmResultOverview(QWidget* parent, bool showAnchorType)
    // A title bar without system menu and close button: the continue button ends the dialog.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      FTree(new TResultTreeView(this)),
      FTbtnMarcNodes(new QToolButton(this)),
      FTbtnCollapseAll(new QToolButton(this)),
      FTbOptimizeBack(new QToolButton(this)),
      FLblHinweis(new QLabel(this)),
      FBtnOK(new QPushButton(this)) {
    // Titled by what it shows: the results, not a preview of a document.
    setWindowTitle(Res(1133));
    resize(792, 573);
    setMinimumSize(800, 600);
    FTbtnMarcNodes->setObjectName("tbtnMarcNodes");
    FTbtnMarcNodes->setToolTip(Res(1239));
    FTbtnMarcNodes->setText(Res(1239));
    FTbtnMarcNodes->setIcon(OverviewToolIcon(TOverviewImage::MarcNodes));
    FTbtnCollapseAll->setObjectName("tbtnCollapseAll");
    FTbtnCollapseAll->setToolTip(Res(1240));
    FTbtnCollapseAll->setText(Res(1240));
    FTbtnCollapseAll->setIcon(OverviewToolIcon(TOverviewImage::CollapseAll));
    // Shown by the first optimisation step.
    FTbOptimizeBack->setObjectName("tbOptimizeBack");
    FTbOptimizeBack->setToolTip(Res(1606));
    FTbOptimizeBack->setText(Res(1606));
    FTbOptimizeBack->setIcon(OverviewToolIcon(TOverviewImage::OptimizeBack));
    FBtnOK->setText(Res(1457));
    SetUpResultTreeView(*FTree, FModel, showAnchorType);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildOverviewHeader(this, {FTbtnCollapseAll, FTbtnMarcNodes, FTbOptimizeBack}));
    // The choice panels sit between the header and the tree; one of them at most is shown.
    FPnlSchraubenauswahl = new TBoltChoicePanel(this);
    FPnlSchraubenauswahl->hide();
    FPnlSchraubenauswahl->SetCorrosionLabel(FLblHinweis);
    FPnlOptimierung = new TEdgeOptimisationPanel(this);
    FPnlOptimierung->SetOptimizeBackButton(FTbOptimizeBack);
    auto* choiceMargins = new QVBoxLayout;
    choiceMargins->setContentsMargins(11, 7, 11, 0);
    choiceMargins->addWidget(FPnlSchraubenauswahl);
    choiceMargins->addWidget(FPnlOptimierung);
    layout->addLayout(choiceMargins);
    auto* treeMargins = new QVBoxLayout;
    treeMargins->setContentsMargins(11, 7, 11, 7);
    treeMargins->addWidget(FTree);
    layout->addLayout(treeMargins, 1);
    layout->addWidget(BuildOverviewBottom(this, FLblHinweis, FBtnOK));
    FTbOptimizeBack->hide();
    FLblHinweis->hide();

    connect(FTbtnCollapseAll, &QToolButton::clicked, this, &TfrmResultOverview::CollapseAll);
    connect(FTbtnMarcNodes, &QToolButton::clicked, this, &TfrmResultOverview::MarcNodes);
    connect(FBtnOK, &QPushButton::clicked, this, &TfrmResultOverview::OnContinue);
    connect(FTree->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnFocusChanged(current); });
    SetUpOptimisation();
}

void TfrmResultOverview::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    KeepWindowOnScreen(*this);
}

void TfrmResultOverview::paintEvent(QPaintEvent*) { PaintGround(*this, Qt::white); }

void TfrmResultOverview::UpdateTree(const TResultTreeSource& source, const std::string& currentGUID) {
    FLastSource = source;
    FPnlOptimierung->setVisible(FErgebnisTyp != etGlobalError);
    FPnlSchraubenauswahl->setVisible(false);
    int current = -1;
    FModel.Rebuild([&](TResultRow& root) { current = BuildChannelList(root, source, currentGUID); });
    // The columns fit the new rows once the rebuild has ended (SetUpResultTreeView).
    if (current >= 0 && FModel.rowCount() == 1) FTree->expandAll();
    FocusRow(current >= 0 ? current : 0);
}

void TfrmResultOverview::UpdateTreeSingle(const TResultTreeSource& source, const TResult& result) {
    FLastSource = source;
    FPnlOptimierung->setVisible(false);
    FPnlSchraubenauswahl->setVisible(FErgebnisTyp != etGlobalError);
    FModel.Rebuild([&](TResultRow& root) {
        AddChannelNode(root, result, source);
        MarkDecisive(root);
    });
    FTree->expandAll();
    FocusRow(0);
}

void TfrmResultOverview::FocusRow(int row) {
    const QModelIndex index = FModel.ChannelIndex(row);
    if (!index.isValid()) return;
    // After the rebuild nothing has the focus, so this reports the channel again.
    FTree->selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    FTree->scrollTo(index);
}

void TfrmResultOverview::OnFocusChanged(const QModelIndex& current) {
    // While the optimisation steps, the channel it works on stays the current one.
    if (FPnlOptimierung->IsRunning()) return;
    const std::string guid = FModel.SelectableChannelAt(current);
    if (!guid.empty() && FOnSelectChannel) FOnSelectChannel(guid);
}

void TfrmResultOverview::CollapseAll() { FTree->collapseAll(); }

void TfrmResultOverview::MarcNodes() { ExpandRelevantProofs(*FTree, FModel); }

void TfrmResultOverview::OnContinue() {
    // From the channel list on to the bolt choice; the dialog stays open. It needs its own runs.
    if (FErgebnisTyp == etSchiene && FCanCalc && FCalculation) {
        ShowBoltView();
        return;
    }
    accept();
}
