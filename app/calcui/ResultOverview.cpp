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
#include "ResultOverviewFrame.h"
#include "ResultTreeView.h"
#include "TextProvider.h"

namespace {
QString Res(int id) { return QString::fromStdString(GetRes(id)); }
}  // namespace

TfrmResultOverview::TfrmResultOverview(QWidget* parent, bool showAnchorType)
    // A title bar without system menu and close button: the continue button ends the dialog.
    : QDialog(parent,
              Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowMaximizeButtonHint),
      tree_(new QTreeView(this)),
      tbtnMarcNodes_(new QToolButton(this)),
      tbtnCollapseAll_(new QToolButton(this)),
      tbOptimizeBack_(new QToolButton(this)),
      lblHinweis_(new QLabel(this)),
      btnOK_(new QPushButton(this)) {
    // The designed title is text 1202 ("Preview"); 1133 ("Results overview") is not used for it.
    setWindowTitle(Res(1202));
    resize(792, 573);
    setMinimumSize(800, 600);
    setAutoFillBackground(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    tbtnMarcNodes_->setObjectName("tbtnMarcNodes");
    tbtnMarcNodes_->setToolTip(Res(1239));
    tbtnMarcNodes_->setText(Res(1239));
    tbtnMarcNodes_->setIcon(OverviewToolIcon(TOverviewImage::MarcNodes));
    tbtnCollapseAll_->setObjectName("tbtnCollapseAll");
    tbtnCollapseAll_->setToolTip(Res(1240));
    tbtnCollapseAll_->setText(Res(1240));
    tbtnCollapseAll_->setIcon(OverviewToolIcon(TOverviewImage::CollapseAll));
    // Shown by the first optimisation step.
    tbOptimizeBack_->setObjectName("tbOptimizeBack");
    tbOptimizeBack_->setToolTip(Res(1606));
    tbOptimizeBack_->setText(Res(1606));
    tbOptimizeBack_->setIcon(OverviewToolIcon(TOverviewImage::OptimizeBack));
    btnOK_->setText(Res(1457));
    SetUpResultTreeView(*tree_, model_, showAnchorType);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(BuildOverviewHeader(this, {tbtnCollapseAll_, tbtnMarcNodes_, tbOptimizeBack_}));
    // The choice panels sit between the header and the tree; one of them at most is shown.
    pnlSchraubenauswahl_ = new TBoltChoicePanel(this);
    pnlSchraubenauswahl_->hide();
    pnlSchraubenauswahl_->SetCorrosionLabel(lblHinweis_);
    pnlOptimierung_ = new TEdgeOptimisationPanel(this);
    pnlOptimierung_->SetOptimizeBackButton(tbOptimizeBack_);
    auto* choiceMargins = new QVBoxLayout;
    choiceMargins->setContentsMargins(11, 7, 11, 0);
    choiceMargins->addWidget(pnlSchraubenauswahl_);
    choiceMargins->addWidget(pnlOptimierung_);
    layout->addLayout(choiceMargins);
    auto* treeMargins = new QVBoxLayout;
    treeMargins->setContentsMargins(11, 7, 11, 7);
    treeMargins->addWidget(tree_);
    layout->addLayout(treeMargins, 1);
    layout->addWidget(BuildOverviewBottom(this, lblHinweis_, btnOK_));
    tbOptimizeBack_->hide();
    lblHinweis_->hide();

    connect(tbtnCollapseAll_, &QToolButton::clicked, this, &TfrmResultOverview::CollapseAll);
    connect(tbtnMarcNodes_, &QToolButton::clicked, this, &TfrmResultOverview::MarcNodes);
    connect(btnOK_, &QPushButton::clicked, this, &TfrmResultOverview::OnContinue);
    connect(tree_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& current) { OnFocusChanged(current); });
    SetUpOptimisation();
}

void TfrmResultOverview::UpdateTree(const TResultTreeSource& source, const std::string& currentGUID) {
    lastSource_ = source;
    pnlOptimierung_->setVisible(ergebnisTyp_ != etGlobalError);
    pnlSchraubenauswahl_->setVisible(false);
    int current = -1;
    model_.Rebuild([&](TResultRow& root) { current = BuildChannelList(root, source, currentGUID); });
    if (current >= 0 && model_.rowCount() == 1) tree_->expandAll();
    FitResultTreeNames(*tree_);
    FocusRow(current >= 0 ? current : 0);
}

void TfrmResultOverview::UpdateTreeSingle(const TResultTreeSource& source, const TResult& result) {
    lastSource_ = source;
    pnlOptimierung_->setVisible(false);
    pnlSchraubenauswahl_->setVisible(ergebnisTyp_ != etGlobalError);
    model_.Rebuild([&](TResultRow& root) {
        AddChannelNode(root, result, source);
        MarkDecisive(root);
    });
    tree_->expandAll();
    FitResultTreeNames(*tree_);
    FocusRow(0);
}

void TfrmResultOverview::FocusRow(int row) {
    const QModelIndex index = model_.ChannelIndex(row);
    if (!index.isValid()) return;
    // After the rebuild nothing has the focus, so this reports the channel again.
    tree_->selectionModel()->setCurrentIndex(index,
                                             QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    tree_->scrollTo(index);
}

void TfrmResultOverview::OnFocusChanged(const QModelIndex& current) {
    // While the optimisation steps, the channel it works on stays the current one.
    if (pnlOptimierung_->IsRunning()) return;
    const std::string guid = model_.SelectableChannelAt(current);
    if (!guid.empty() && onSelectChannel_) onSelectChannel_(guid);
}

void TfrmResultOverview::CollapseAll() { tree_->collapseAll(); }

void TfrmResultOverview::MarcNodes() { ExpandRelevantProofs(*tree_, model_); }

void TfrmResultOverview::OnContinue() {
    // From the channel list on to the bolt choice; the dialog stays open. It needs its own runs.
    if (ergebnisTyp_ == etSchiene && canCalc_ && calculation_) {
        ShowBoltView();
        return;
    }
    accept();
}
