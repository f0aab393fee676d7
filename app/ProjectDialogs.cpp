/*
 * Two dialogs: one asks for the name of a new position, the other edits the project's general
 * data. Both work on a Project pointer that the caller sets beforehand and both tolerate null. For
 * a new position, LoadResourceStrings has to run after Project and PositionName are set, because
 * it fills the field from them; the accepted name is then found in PositionName. For the project
 * data, Init copies the values into the fields and Save writes them back, to the project and to
 * the program's options.
 */
#include "ProjectDialogs.h"

#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "FormDesign.h"
#include "GetResources.h"
#include "PraxorCustomParameter.h"
#include "PraxorRegistryOptions.h"
#include "PropertyFormat.h"
#include "QtText.h"
#include "TextIds.h"
#include "UserDialogs.h"

namespace {

// A date that cannot be decoded is shown as today, and an unchanged Save then stores today. The
// time of day is dropped.
QDate ToQDate(TDateTime value) {
    TDateTimeParts parts;
    if (!DecodeDateTime(value, parts)) return QDate::currentDate();
    return QDate(parts.Year, parts.Month, parts.Day);
}

TDateTime FromQDate(const QDate& date) { return EncodeDate(date.year(), date.month(), date.day()); }

}  // namespace

TFormAddPosition::TFormAddPosition(QWidget* parent) : QDialog(parent) {
    setObjectName("FormAddPosition");
    setFixedSize(302, 105);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    setPalette(pal);
    auto* rows = new QVBoxLayout(this);
    lblPosition = new QLabel(this);
    lblPosition->setObjectName("lblPosition");
    edPosition = new QLineEdit(this);
    edPosition->setObjectName("edPosition");
    // Routes the field's mouse events through eventFilter, which selects the whole text on a
    // click.
    edPosition->installEventFilter(this);
    btnOK = new QPushButton(this);
    btnOK->setObjectName("btnOK");
    btnOK->setDefault(true);
    btnCancel = new QPushButton(this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    rows->addWidget(lblPosition);
    rows->addWidget(edPosition);
    rows->addLayout(buttons);
    connect(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Without global resources the form is laid out as for a language other than Chinese. The
    // adjustment comes last, when all the child widgets exist.
    const bool chinese = GlobalResources() && GlobalResources()->Languageselect() == lschn;
    AdjustFormDesign(this, this, true, TFormDesignEnvironment::ForWidget(this, chinese));
}

void TFormAddPosition::LoadResourceStrings() {
    setWindowTitle(Q(GetRes(300000)));
    lblPosition->setText(Q(GetRes(300001)));
    btnOK->setText(Q(GetRes(kTextOK)));
    btnCancel->setText(Q(GetRes(kTextCancel)));
    // A name given by the caller wins. Otherwise one is suggested from the count: with three
    // positions in the list it ends in 4. Whether a name is free is tested in btnOKClick, on the
    // text finally entered.
    std::string name = PositionName;
    if (name.empty()) {
        const int count = Project && Project->CustomPositions() ? Project->CustomPositions()->Count() : 0;
        name = GetRes(kTextPosition) + " " + std::to_string(count + 1);
    }
    edPosition->setText(Q(name));
    edPosition->selectAll();
}

void TFormAddPosition::btnOKClick() {
    const std::string text = edPosition->text().toStdString();
    if (Project && Project->CustomPositions()) {
        const TCustomPositionList& positions = *Project->CustomPositions();
        for (int i = 0; i < positions.Count(); ++i) {
            // The comparison is exact, so names differing only in letter case count as different.
            // On a match the dialog stays open with the text as typed, and PositionName keeps its
            // old value.
            if (positions.Items(i)->Number() == text) {
                // "The name of position already exists."
                UserDialogs().MessageDlg(GetRes(kTextPositionNameExists), TMsgDlgType::mtWarning, mbOK);
                return;
            }
        }
    }
    PositionName = text;
    accept();
}

bool TFormAddPosition::eventFilter(QObject* watched, QEvent* e) {
    // The selection is made on release, since the press before it places the cursor and would undo
    // it. Returning true keeps the release from the field, so a selection dragged with the mouse
    // also ends as the whole text.
    if (watched == edPosition && e->type() == QEvent::MouseButtonRelease) {
        QDialog::eventFilter(watched, e);
        edPosition->selectAll();
        return true;
    }
    return QDialog::eventFilter(watched, e);
}

TFormEditProjekt::TFormEditProjekt(QWidget* parent) : QDialog(parent) {
    setObjectName("FormEditProjekt");
    setFixedSize(374, 264);
    setWindowTitle(Q(GetRes(300006)));
    auto* grid = new QGridLayout(this);
    grid->setVerticalSpacing(11);
    grid->setColumnMinimumWidth(0, 150);
    // Labels and the inputs array below are paired by index: 300009 at index 2 stands beside
    // mmoProjektnummer. A new field needs an entry in both, higher loop limits and a lower row for
    // the buttons. The texts are read once here, so another language needs a new dialog.
    const int labels[] = {300007, 300008, 300009, 300010, 300011};
    for (int i = 0; i < 5; ++i) {
        auto* label = new QLabel(Q(GetRes(labels[i])), this);
        label->setFixedWidth(150);
        grid->addWidget(label, i, 0, Qt::AlignTop);
    }
    edBauvorhaben = new QLineEdit(this);
    edBauvorhaben->setObjectName("edBauvorhaben");
    edBauteil = new QLineEdit(this);
    edBauteil->setObjectName("edBauteil");
    // Despite its name this memo holds the project's Anschrift; Init and Save both use it that
    // way.
    mmoProjektnummer = new QPlainTextEdit(this);
    mmoProjektnummer->setObjectName("mmoProjektnummer");
    mmoProjektnummer->setFixedHeight(63);
    // Tab has to leave the memo, because Enter breaks the line there instead of moving on.
    mmoProjektnummer->setTabChangesFocus(true);
    edBearbeiter = new QLineEdit(this);
    edBearbeiter->setObjectName("edBearbeiter");
    dtpDatum = new QDateEdit(this);
    dtpDatum->setObjectName("dtpDatum");
    dtpDatum->setCalendarPopup(true);
    QWidget* inputs[] = {edBauvorhaben, edBauteil, mmoProjektnummer, edBearbeiter, dtpDatum};
    for (int i = 0; i < 5; ++i) {
        inputs[i]->setFixedWidth(200);
        grid->addWidget(inputs[i], i, 1);
    }
    btnOK = new QPushButton(Q(GetRes(kTextOK)), this);
    btnOK->setObjectName("btnOK");
    btnCancel = new QPushButton(Q(GetRes(kTextCancel)), this);
    btnCancel->setObjectName("btnCancel");
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(btnOK);
    buttons->addWidget(btnCancel);
    grid->addLayout(buttons, 5, 0, 1, 2);
    connect(btnOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
}

void TFormEditProjekt::Init() {
    if (!Project) return;
    edBauvorhaben->setText(Q(Project->Bauvorhaben()));
    edBauteil->setText(Q(Project->Bauteil()));
    mmoProjektnummer->setPlainText(Q(Project->Anschrift()));
    edBearbeiter->setText(Q(Project->Bearbeiter()));
    dtpDatum->setDate(ToQDate(Project->Datum()));
}

void TFormEditProjekt::Save() {
    if (!Project) return;
    Project->SetBauvorhaben(edBauvorhaben->text().toStdString());
    Project->SetBauteil(edBauteil->text().toStdString());
    // The project number is left alone: other programs of the family store one here.
    Project->SetAnschrift(mmoProjektnummer->toPlainText().toStdString());
    Project->SetBearbeiter(edBearbeiter->text().toStdString());
    Project->SetDatum(FromQDate(dtpDatum->date()));
    // Load comes before the two assignments, so stored values cannot replace the new ones. They
    // are taken from the project, which Save has just updated.
    TPraxorRegistry options;
    options.Load();
    options.Anschrift = Project->Anschrift();
    options.Bearbeiter = Project->Bearbeiter();
    options.SaveAnschriftBearbeiter();
    ReportDamagedOptionsFile();
}

// Enter moves on like Tab, except in the several-line memo, where it breaks the line.
void TFormEditProjekt::keyPressEvent(QKeyEvent* e) {
    // On a button Enter goes on to QDialog, which presses the default button; in the other fields
    // it must not, or the dialog would close after the first entry.
    const bool onButton = qobject_cast<QPushButton*>(focusWidget()) != nullptr;
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && focusWidget() != mmoProjektnummer &&
        !onButton) {
        focusNextChild();
        return;
    }
    QDialog::keyPressEvent(e);
}
