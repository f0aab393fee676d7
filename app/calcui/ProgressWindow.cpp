#include "ProgressWindow.h"

#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>

#include "GetResources.h"
#include "RunWindowColours.h"
#include "TextProvider.h"

TfrmProgress::TfrmProgress(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowTitleHint | Qt::WindowStaysOnTopHint),
      FLblMsg(new QLabel(this)),
      FPbBerechnung(new QProgressBar(this)),
      FBtnCancel(new QPushButton(QString::fromStdString(DialogTexts().Cancel), this)) {
    setFixedSize(294, 122);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10 + 10, 10, 10);
    layout->setSpacing(15);
    FBtnCancel->setObjectName("btnCancel");
    FBtnCancel->setAutoDefault(false);
    connect(FBtnCancel, &QPushButton::clicked, this, &TfrmProgress::CancelRequested);
    FLblMsg->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // No range: a running marquee, since the library reports no progress.
    FPbBerechnung->setRange(0, 0);
    FPbBerechnung->setTextVisible(false);
    auto* barRow = new QHBoxLayout;
    barRow->setContentsMargins(20, 0, 20, 0);
    barRow->addWidget(FPbBerechnung);
    // A long run (a long channel under many loads) can be given up; below the bar, so that the
    // window keeps its designed size.
    auto* buttonRow = new QHBoxLayout;
    buttonRow->addStretch();
    buttonRow->addWidget(FBtnCancel);
    buttonRow->addStretch();
    layout->addWidget(FLblMsg);
    layout->addLayout(barRow);
    layout->addStretch();
    layout->addLayout(buttonRow);
}

void TfrmProgress::paintEvent(QPaintEvent*) { PaintGround(*this, Qt::white); }

void TfrmProgress::LoadResourceStrings() {
    setWindowTitle(FTitle);
    FLblMsg->setText(FMsg);
}

TfrmProgress* ShowCalculationProgress(QWidget* parent) {
    auto* progress = new TfrmProgress(parent);
    progress->SetTitle(QString::fromStdString(GetRes(1210)));
    progress->SetMsg(QString::fromStdString(GetRes(1211)));
    progress->LoadResourceStrings();
    progress->setWindowModality(Qt::ApplicationModal);
    if (parent != nullptr) progress->move(parent->geometry().center() - progress->rect().center());
    progress->show();
    return progress;
}
