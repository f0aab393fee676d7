#include "EdgeOptimisationPanel.h"

#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>

#include "PraxorParameter.h"
#include "QtText.h"
#include "Results.h"
#include "TextProvider.h"

TEdgeOptimisationPanel::TEdgeOptimisationPanel(QWidget* parent)
    : QFrame(parent), FOptimisation(TOptimisationChecks{}) {
    setObjectName("pnlOptimierung");
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(this);
    auto* caption = new QLabel(Res(1605), this);
    caption->setObjectName("lblOptimierung");
    caption->setFixedWidth(297);
    grid->addWidget(caption, 1, 0);
    // Compass: c1,2 at the top, c2,1 left, c2,2 right, c1,1 at the bottom.
    const struct {
        TBauteilrand rand;
        const char* name;
        int row, column;
    } places[] = {{brC12, "btnC1_2", 0, 2},
                  {brC21, "btnC2_1", 1, 1},
                  {brC22, "btnC2_2", 1, 3},
                  {brC11, "btnC1_1", 2, 2}};
    for (const auto& p : places) {
        auto* button = new QPushButton(this);
        button->setObjectName(p.name);
        button->setFixedSize(36, 24);
        auto* label = new QLabel(this);
        FButtons[p.rand] = button;
        FLabels[p.rand] = label;
        auto* cell = new QHBoxLayout;
        cell->addWidget(button);
        cell->addWidget(label);
        grid->addLayout(cell, p.row, p.column);
        for (int row = 0; row < 3; ++row) grid->setRowMinimumHeight(row, 24);
        connect(button, &QPushButton::clicked, this, [this, rand = p.rand] { EdgeClicked(rand); });
    }
}

void TEdgeOptimisationPanel::SetOptimizeBackButton(QToolButton* button) {
    if (tbOptimizeBack) disconnect(tbOptimizeBack, nullptr, this, nullptr);
    tbOptimizeBack = button;
    if (tbOptimizeBack) connect(tbOptimizeBack, &QToolButton::clicked, this, [this] { OptimizeBack(); });
}

void TEdgeOptimisationPanel::SetCatalogues(const TOverviewCatalogues& catalogues) {
    FCatalogues = catalogues;
    // The step machine keeps its state; only its checks follow the catalogues.
    const TOptimierung state = FOptimisation.State();
    if (state.Running == osOff) FOptimisation = TEdgeOptimisation(CatalogueOptimisationChecks(FCatalogues));
}

void TEdgeOptimisationPanel::SetPositionSource(const ICurrentPosition* source) {
    FPositionSource = source;
    if (CurrentPosition()) KeepOriginEdges(FOriginEdges, CurrentPosition()->Geometry());
    UpdateEdgeLabels();
}

void TEdgeOptimisationPanel::UpdateEdgeLabels() {
    for (TBauteilrand rand : {brC11, brC12, brC21, brC22}) {
        const bool exists = CurrentPosition() && EdgeExists(CurrentPosition()->Geometry(), rand);
        FButtons[rand]->setEnabled(exists);
        FLabels[rand]->setText(CurrentPosition() ? QString::fromStdString(EdgeLabel(CurrentPosition()->Geometry(), rand,
                                                                            CurrentPosition()->ProductMode()))
                                         : QString());
    }
}

void TEdgeOptimisationPanel::EdgeClicked(TBauteilrand rand) {
    if (!CurrentPosition() || IsRunning()) return;
    Follow(FOptimisation.Start(*CurrentPosition(), rand, Limit()));
}

void TEdgeOptimisationPanel::CalcReady(int32_t code, const std::string& message) {
    if (!CurrentPosition()) return;
    Follow(FOptimisation.CalcFinished(*CurrentPosition(), code, Limit()), message);
}

void TEdgeOptimisationPanel::Follow(const TOptimisationOutcome& outcome, const std::string& message) {
    UpdateEdgeLabels();
    switch (outcome.action) {
        case TOptimisationAction::None:
            return;
        case TOptimisationAction::CalculateChannel:
            if (tbOptimizeBack) tbOptimizeBack->setVisible(true);
            if (FHost.enableControls) FHost.enableControls(false);
            if (FHost.startCalc && FHost.startCalc(outcome.index)) return;
            // Nothing could be started: stop as after a failed run.
            CalcReady(-1, message);
            return;
        case TOptimisationAction::CalculateAll:
        case TOptimisationAction::ShowSingleResult:
            if (outcome.overLimit && FHost.warn) FHost.warn(GetRes(1623));
            if (outcome.action == TOptimisationAction::ShowSingleResult) {
                if (FHost.showSingleResult) FHost.showSingleResult();
                if (FHost.enableControls) FHost.enableControls(true);
            } else if (FHost.startCalc) {
                FHost.startCalc(-1);
            }
            return;
        case TOptimisationAction::Stopped:
            if (FHost.warn) FHost.warn(GetRes(1623));
            if (FHost.startCalc) FHost.startCalc(-1);
            return;
        case TOptimisationAction::Failed:
            if (FHost.error) FHost.error(message);
            if (FHost.enableControls) FHost.enableControls(true);
            return;
    }
}

void TEdgeOptimisationPanel::OptimizeBack() {
    if (!CurrentPosition() || IsRunning()) return;
    RestoreOriginEdges(FOriginEdges, CurrentPosition()->Geometry());
    if (FOptimisation.State().Running == osOff) {
        TOptimisationChecks checks = CatalogueOptimisationChecks(FCatalogues);
        checks.checkAll(*CurrentPosition());
    }
    TResultList& results = CurrentPosition()->Results();
    for (int i = 0; i < results.Count(); ++i) results.Items(i)->SetScrewGUID("");
    UpdateEdgeLabels();
    // Disabled until the run reports back, so nothing else can change the position meanwhile.
    if (FHost.enableControls) FHost.enableControls(false);
    if (FHost.startCalc && !FHost.startCalc(-1) && FHost.enableControls) FHost.enableControls(true);
}
