/*
 * Shows and edits the construction project, the construction member and the current position in
 * one strip, with grey italic placeholders for empty values. The panel owns the controls; the
 * editor object made in InitEvents() fills them and writes their values back when the focus leaves
 * them. InitEvents() must run before InitEditoren(), which does nothing without that object. Both
 * share a property on the controls that tells a shown placeholder from real text.
 */
#include "ProjectHeaderStrip.h"

#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include "ChangeItems.h"
#include "ControlTag.h"
#include "GetResources.h"
#include "PositionSelection.h"
#include "PraxorParameter.h"
#include "ProjectEdits.h"
#include "QtText.h"
#include "TextIds.h"
#include "UserDialogs.h"

namespace {
constexpr const char* kPlaceholderShown = "PlaceholderShown";

bool PlaceholderShown(const QWidget* control) { return control->property(kPlaceholderShown).toBool(); }

// The text a control holds for the model: nothing while the placeholder is shown.
QString ValueText(const QWidget* control, const QString& text) {
    // With an empty Bauteil the edit displays its placeholder, yet this yields an empty string,
    // which equals the model's value and so causes no write on exit.
    return PlaceholderShown(control) ? QString() : text;
}

void ShowText(QWidget* control, bool placeholder) {
    control->setProperty(kPlaceholderShown, placeholder);
    QFont font = control->font();
    font.setItalic(placeholder);
    control->setFont(font);
    QPalette pal = control->palette();
    pal.setColor(QPalette::Text, placeholder ? QColor(Qt::lightGray) : QColor(Qt::black));
    control->setPalette(pal);
}

}  // namespace

// ---- text edit ------------------------------------------------------------------------------------

void TTextEdit::focusInEvent(QFocusEvent* e) {
    QLineEdit::focusInEvent(e);
    if (OnEnter) OnEnter(this);
}

void TTextEdit::focusOutEvent(QFocusEvent* e) {
    QLineEdit::focusOutEvent(e);
    // A popup such as the context menu takes the focus only for a while; treating that as an exit
    // would write a half-typed value.
    if (e->reason() == Qt::PopupFocusReason) return;
    if (OnExit) OnExit(this);
}

void TTextEdit::keyPressEvent(QKeyEvent* e) {
    if ((e->key() == Qt::Key_Return || e->key() == Qt::Key_Enter) && OnKeyPress) {
        // The handler gets the key as a character by reference, 13 for Return and Enter alike, and
        // can set it to 0 to keep the line edit from seeing the key.
        char key = 13;
        OnKeyPress(this, key);
        if (key == 0) return;
    }
    QLineEdit::keyPressEvent(e);
}

// ---- editor object --------------------------------------------------------------------------------

bool TProjektAnzeigeEditoren::InitTextEdit(TTextEdit* edit, int aTag) {
    if (aTag != 0) SetTag(edit, aTag);
    edit->OnExit = [this](QObject* s) { TextEditExit(s); };
    edit->OnKeyPress = [this](QObject* s, char& k) { EditKeyPress(s, k); };
    if (aTag == ciBauvorhaben) {
        edit->setText(Q(Project()->Bauvorhaben()));
    } else if (aTag == ciBauteil) {
        edit->setText(Q(Project()->Bauteil()));
    } else {
        return false;
    }
    // The text is now the model's; a flag left over from a placeholder would make ValueText() drop
    // it. ApplyPlaceholders() sets the flag again when the value is empty.
    edit->setProperty(kPlaceholderShown, false);
    return true;
}

void TProjektAnzeigeEditoren::FillPositionBox(TJvComboBox* box, int aTag) {
    InitComboBox(box, aTag);
    // Clearing and refilling moves the box's current index; with its signals blocked, that does
    // not pass for a choice by the user.
    const QSignalBlocker quiet(box);
    box->clear();
    const TPositions& positions = Project()->Positions();
    for (int i = 0; i < positions.Count(); ++i) {
        // Items follow the order of the positions, so item i is position i; ComboBoxChange()
        // relies on this to turn the index back into a position.
        box->addItem(Q(positions.Position(i)->Number()));
        if (positions.Position(i) == CurrentPosition()) box->setCurrentIndex(i);
    }
    box->setProperty(kPlaceholderShown, false);
}

void TProjektAnzeigeEditoren::TextEditExit(QObject* Sender) {
    auto* edit = qobject_cast<TTextEdit*>(Sender);
    if (!edit) return;
    const std::string text = ValueText(edit, edit->text()).toStdString();
    const int tag = Tag(edit);
    if (tag == ciBauvorhaben && text != Project()->Bauvorhaben()) {
        ApplyToProject(ProjectNameEdit(ciBauvorhaben, text));
    } else if (tag == ciBauteil && text != Project()->Bauteil()) {
        ApplyToProject(MemberEdit(text));
    } else if (auto* strip = qobject_cast<TfrmEingabeProjektAnzeige*>(edit->parentWidget())) {
        strip->ApplyPlaceholders();  // nothing changed: an emptied input shows its placeholder again
    }
}

void TProjektAnzeigeEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box || Tag(box) != ciPositionChoice || box->currentIndex() < 0) return;
    TPosition* position = Project()->Positions().Position(box->currentIndex());
    auto* strip = qobject_cast<TfrmEingabeProjektAnzeige*>(box->parentWidget());
    if (strip && position) SelectCurrentPosition(strip, position);
}

// Leaving the box renames the current position to the typed text, if it differs and no other
// position has it. Choosing from the list is handled by ComboBoxChange().
void TProjektAnzeigeEditoren::ComboBoxExit(QObject* Sender) {
    TCustomEditoren::ComboBoxExit(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box || Tag(box) != ciPositionChoice || !CurrentPosition()) return;
    auto* strip = qobject_cast<TfrmEingabeProjektAnzeige*>(box->parentWidget());
    const std::string text = ValueText(box, box->currentText()).toStdString();
    if (text == CurrentPosition()->Number()) {
        if (strip) strip->ApplyPlaceholders();
        return;
    }
    // The same rule as in the project tree: two positions never share a designation.
    const TPositions& positions = Project()->Positions();
    // With positions A and B and A current, typing B matches at i = 1: a warning appears and the
    // box shows A again. The current position itself is skipped.
    for (int i = 0; i < positions.Count(); ++i) {
        if (positions.Position(i) != CurrentPosition() && positions.Position(i)->Number() == text) {
            UserDialogs().MessageDlg(GetRes(kTextPositionNameExists), TMsgDlgType::mtWarning, mbOK);
            box->setEditText(Q(CurrentPosition()->Number()));
            if (strip) strip->ApplyPlaceholders();
            return;
        }
    }
    Apply({ciPositionChoice, [text](TPosition& p) { p.SetNumber(text); }});
}

// ---- panel ----------------------------------------------------------------------------------------

TfrmEingabeProjektAnzeige::TfrmEingabeProjektAnzeige(QWidget* parent) : TfrmCustomEingabe(parent) {
    setObjectName("frmEingabeProjektAnzeige");
    edtBauvorhaben = new TTextEdit(this);
    edtBauvorhaben->setObjectName("edtBauvorhaben");
    edtBauteil = new TTextEdit(this);
    edtBauteil->setObjectName("edtBauteil");
    cbPosition = new TJvComboBox(this);
    cbPosition->setObjectName("cbPosition");
    cbPosition->setEditable(true);
    // Typed text is a new name for the current position; without NoInsert, Return would add it to
    // the list as an extra item and break the match between items and positions.
    cbPosition->setInsertPolicy(QComboBox::NoInsert);
}

void TfrmEingabeProjektAnzeige::InitEvents() {
    FEditoren = std::make_unique<TProjektAnzeigeEditoren>(Project());
    FEditoren->SetParentHandle(ParentHandle());
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->SetEdits(Edits());
    for (QWidget* control : {static_cast<QWidget*>(edtBauvorhaben), static_cast<QWidget*>(edtBauteil),
                             static_cast<QWidget*>(cbPosition->lineEdit())})
        control->installEventFilter(this);
    ApplyPlaceholders();
}

void TfrmEingabeProjektAnzeige::InitEditoren() {
    if (!FEditoren) return;
    FEditoren->SetPositionSource(PositionSource());
    FEditoren->FillPositionBox(cbPosition, ciPositionChoice);
    FEditoren->InitTextEdit(edtBauvorhaben, ciBauvorhaben);
    FEditoren->InitTextEdit(edtBauteil, ciBauteil);
    ApplyPlaceholders();
}

void TfrmEingabeProjektAnzeige::FreeEditoren() { FEditoren.reset(); }

void TfrmEingabeProjektAnzeige::LoadResourceStrings() {
    TfrmCustomEingabe::LoadResourceStrings();
    edtBauvorhaben->setToolTip(Q(GetRes(1164)));
    edtBauteil->setToolTip(Q(GetRes(1640)));
    cbPosition->setToolTip(Q(GetRes(1165)));
    ApplyPlaceholders();
}

void TfrmEingabeProjektAnzeige::NotifyChange(int item) {
    if (!Project()) return;
    // The range test relies on the numeric order of the change constants; a constant added between
    // the two ends also refills the strip.
    if (item == ciPositionSwitched || (item >= ciPositionEdited && item <= ciProjectData)) InitEditoren();
}

void TfrmEingabeProjektAnzeige::ArrangeControls(int width) {
    // For a width of 304, third is 100: the edits start at 0 and 100, the combo box at 200 with a
    // width of 98.
    const int third = (width - 4) / 3;
    const int height = edtBauvorhaben->sizeHint().height();
    edtBauvorhaben->setGeometry(0, 0, third, height);
    edtBauteil->setGeometry(third, 0, third, height);
    cbPosition->setGeometry(2 * third, 0, third - 2, height);
}

void TfrmEingabeProjektAnzeige::resizeEvent(QResizeEvent* e) {
    TfrmCustomEingabe::resizeEvent(e);
    ArrangeControls(width());
}

// Takes the values from the model, not from the controls, so text that was not accepted is
// replaced as well.
void TfrmEingabeProjektAnzeige::ApplyPlaceholders() {
    if (!Project()) return;
    const struct {
        QWidget* control;
        QLineEdit* edit;
        std::string value;
        int placeholder;
    } rows[] = {
        {edtBauvorhaben, edtBauvorhaben, Project()->Bauvorhaben(), 300007},
        {edtBauteil, edtBauteil, Project()->Bauteil(), 300008},
        {cbPosition, cbPosition->lineEdit(), CurrentPosition() ? CurrentPosition()->Number() : std::string(),
         kTextPosition},
    };
    for (const auto& row : rows) {
        if (row.control->hasFocus() || row.edit->hasFocus()) continue;  // the user is typing there
        const bool empty = row.value.empty();
        row.edit->setText(Q(empty ? GetRes(row.placeholder) : row.value));
        ShowText(row.control, empty);
        // The combo box and its inner line edit both carry the flag and the look: ComboBoxExit()
        // reads the box, while the line edit draws the text.
        if (row.edit != row.control) ShowText(row.edit, empty);
    }
}

void TfrmEingabeProjektAnzeige::ClearPlaceholder(QWidget* control) {
    QWidget* owner = control == cbPosition->lineEdit() ? static_cast<QWidget*>(cbPosition) : control;
    auto* edit = qobject_cast<QLineEdit*>(control);
    if (PlaceholderShown(owner)) {
        if (edit) edit->clear();
        ShowText(owner, false);
        if (owner != control) ShowText(control, false);
    }
    if (edit) edit->selectAll();
}

bool TfrmEingabeProjektAnzeige::eventFilter(QObject* watched, QEvent* e) {
    // The filter runs ahead of the control's own focus handling, so a text edit's placeholder is
    // gone before its OnEnter is called.
    if (e->type() == QEvent::FocusIn) {
        if (auto* control = qobject_cast<QWidget*>(watched)) ClearPlaceholder(control);
    }
    return TfrmCustomEingabe::eventFilter(watched, e);
}
