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
#include "ResultTreeView.h"
#include "TextProvider.h"

namespace {
QString Res(int id) { return QString::fromStdString(GetRes(id)); }
}  // namespace

TfrmResultOverview::TfrmResultOverview(QWidget* parent, bool showAnchorType)
    : QDialog(parent),
      tree_(new QTreeView(this)),
      tbtnMarcNodes_(new QToolButton(this)),
      tbtnCollapseAll_(new QToolButton(this)),
      btnOK_(new QPushButton(this)) {
    setWindowTitle(Res(1202));
    resize(792, 573);
    setMinimumSize(800, 600);
    tbtnMarcNodes_->setToolTip(Res(1239));
    tbtnMarcNodes_->setText(Res(1239));
    tbtnCollapseAll_->setToolTip(Res(1240));
    tbtnCollapseAll_->setText(Res(1240));
    btnOK_->setText(Res(1457));
    SetUpResultTreeView(*tree_, model_, showAnchorType);

    auto* toolBar = new QHBoxLayout;
    toolBar->addWidget(tbtnCollapseAll_);
    toolBar->addWidget(tbtnMarcNodes_);
    pnlOptimierung_ = new TEdgeOptimisationPanel(this);
    pnlSchraubenauswahl_ = new TBoltChoicePanel(this);
    pnlSchraubenauswahl_->hide();
    lblHinweis_ = new QLabel(this);
    lblHinweis_->setObjectName("lblHinweis");
    lblHinweis_->setWordWrap(true);
    lblHinweis_->hide();
    pnlSchraubenauswahl_->SetCorrosionLabel(lblHinweis_);
    toolBar->addWidget(pnlOptimierung_->OptimizeBackButton());
    toolBar->addStretch();
    auto* bottom = new QHBoxLayout;
    bottom->addWidget(lblHinweis_, 1);
    bottom->addStretch();
    bottom->addWidget(btnOK_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(toolBar);
    layout->addWidget(pnlSchraubenauswahl_);
    layout->addWidget(pnlOptimierung_);
    layout->addWidget(tree_, 1);
    layout->addLayout(bottom);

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
    FocusRow(0);
}

void TfrmResultOverview::FocusRow(int row) {
    const QModelIndex index = model_.ChannelIndex(row);
    if (!index.isValid()) return;
    // After the rebuild nothing has the focus, so this reports the channel again.
    tree_->selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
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
    if (ergebnisTyp_ == etSchiene && canCalc_ && runner_) {
        ShowBoltView();
        return;
    }
    accept();
}
