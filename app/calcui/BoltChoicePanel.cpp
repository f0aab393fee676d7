/*
 * Lets the user pick a bolt by diameter, grade and length for the position's channel and
 * recalculates that channel with it. Each list is filled from the choices in the lists before it,
 * so the order is diameter, grade, length. The bolt found is then written to the position, from
 * which the labels and hints read it back, and a run is started through the host. Enter does all
 * this for the current bolt, BoltChoiceChange after a user's choice, and CalcReady shows the
 * outcome. FHost's callbacks are optional and are tested before use.
 */
#include "BoltChoicePanel.h"

#include <QComboBox>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "PraxorRegistryOptions.h"
#include "QtText.h"
#include "Results.h"
#include "TextIds.h"
#include "TextProvider.h"

namespace {

// Tell BoltChoiceChange which list the user changed, and so which lists have to be refilled.
constexpr int kTagDiameter = 10001;
constexpr int kTagLength = 10002;
constexpr int kTagGrade = 10003;

// Refilling does not start BoltChoiceChange: the panel listens to activated, which Qt emits only
// for a user's choice. A selected index of -1 leaves the box without a selection.
void Refill(QComboBox* box, const TChoiceList& list) {
    box->clear();
    for (const std::string& item : list.items) box->addItem(QString::fromStdString(item));
    box->setCurrentIndex(list.selected);
}

}  // namespace

TBoltChoicePanel::TBoltChoicePanel(QWidget* parent)
    : QFrame(parent),
      cbxErgebnisDurchmesser(new QComboBox(this)),
      cbxErgebnisGuete(new QComboBox(this)),
      cbxErgebnisLaenge(new QComboBox(this)),
      lblErgebnisSchieneAnzeige(new QLabel(this)),
      lblErgebnisSchraubeAnzeige(new QLabel(this)),
      lblVerfuegbarkeitAnzeige(new QLabel(this)),
      redtHinweis(new QPlainTextEdit(this)) {
    setObjectName("pnlSchraubenauswahl");
    setFrameShape(QFrame::StyledPanel);
    setFrameShadow(QFrame::Raised);
    auto* grid = new QGridLayout(this);
    grid->setColumnMinimumWidth(0, 200);
    grid->setColumnMinimumWidth(2, 25);
    grid->setColumnMinimumWidth(3, 120);
    // Text ids of the captions, one per grid row; the fourth belongs to the availability label.
    const int labels[] = {1212, 1213, 1024, 1214};
    for (int row = 0; row < 4; ++row) {
        grid->addWidget(new QLabel(Res(labels[row]), this), row, 0);
        grid->setRowMinimumHeight(row, 24);
    }
    for (QComboBox* box : {cbxErgebnisDurchmesser, cbxErgebnisGuete, cbxErgebnisLaenge})
        box->setFixedWidth(165);
    grid->addWidget(cbxErgebnisDurchmesser, 0, 1);
    grid->addWidget(cbxErgebnisGuete, 1, 1);
    grid->addWidget(cbxErgebnisLaenge, 2, 1);
    grid->addWidget(lblVerfuegbarkeitAnzeige, 3, 1);
    grid->addWidget(new QLabel(Res(kTextAnchorChannel), this), 0, 3);
    grid->addWidget(new QLabel(Res(kTextBolt), this), 1, 3);
    grid->addWidget(lblErgebnisSchieneAnzeige, 0, 4);
    grid->addWidget(lblErgebnisSchraubeAnzeige, 1, 4);
    for (QLabel* l : {lblErgebnisSchieneAnzeige, lblErgebnisSchraubeAnzeige}) {
        // Colour sets the palette's Window colour, which a label paints only when it fills its
        // background.
        l->setAutoFillBackground(true);
        l->setMinimumWidth(250);
    }
    redtHinweis->setReadOnly(true);
    redtHinweis->setFrameShape(QFrame::NoFrame);
    redtHinweis->setPlainText(Res(1459));
    redtHinweis->hide();
    grid->addWidget(redtHinweis, 2, 3, 2, 2);
    const std::pair<QComboBox*, int> tagged[] = {{cbxErgebnisDurchmesser, kTagDiameter},
                                                 {cbxErgebnisGuete, kTagGrade},
                                                 {cbxErgebnisLaenge, kTagLength}};
    for (auto [box, tag] : tagged) {
        // tag = tag makes a copy, since a structured binding cannot be captured by plain name
        // before C++20.
        connect(box, &QComboBox::activated, this, [this, tag = tag](int) { BoltChoiceChange(tag); });
        box->installEventFilter(this);
    }
}

bool TBoltChoicePanel::eventFilter(QObject* watched, QEvent* event) {
    // Enter or Escape in a list moves on to the next control; the dialog never sees the key.
    if (event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Escape) {
            if (auto* w = qobject_cast<QWidget*>(watched))
                w->nextInFocusChain()->setFocus(Qt::TabFocusReason);
            return true;
        }
    }
    return QFrame::eventFilter(watched, event);
}

TBoltChoiceContext TBoltChoicePanel::Context() const {
    TPraxorRegistry options;
    options.Load();  // read afresh: the option may have changed since the dialog opened
    TBoltChoiceContext c;
    c.position = CurrentPosition();
    c.catalogues = FCatalogues;
    c.nonLagerware = options.NonLagerware;
    return c;
}

void TBoltChoicePanel::FillDiameters(double currentDiameter) {
    redtHinweis->hide();
    // The leading :: picks the free function; without it the method's own name would hide it.
    const TDiameterChoice choice = ::FillDiameters(Context(), currentDiameter);
    if (choice.spacingHint) redtHinweis->show();
    Refill(cbxErgebnisDurchmesser, choice.list);
}

// Reads the diameter box, so that box must be filled first.
void TBoltChoicePanel::FillGrades(const std::string& preferred) {
    Refill(cbxErgebnisGuete,
           ::FillGrades(Context(), preferred, cbxErgebnisDurchmesser->currentText().toStdString()));
}

void TBoltChoicePanel::FillLengths(double currentLength) {
    // Kept as a member because the entries of the length box are matched to FLengths.screws by
    // index; both must be replaced together.
    FLengths = ::FillLengths(Context(), cbxErgebnisGuete->currentText().toStdString(),
                             cbxErgebnisDurchmesser->currentText().toStdString(), currentLength);
    Refill(cbxErgebnisLaenge, FLengths.list);
}

// Gives 0 when there is no position or no length is selected; otherwise the length in the
// position's product mode.
double TBoltChoicePanel::SelectedLength() const {
    const int i = cbxErgebnisLaenge->currentIndex();
    if (!CurrentPosition() || i < 0 || i >= static_cast<int>(FLengths.screws.size())) return 0;
    return BoltLength(*FLengths.screws[i], CurrentPosition()->ProductMode());
}

void TBoltChoicePanel::WriteChosenBolt() {
    const int i = cbxErgebnisLaenge->currentIndex();
    // Stays null when no length is selected; ChosenBoltGUID is then left with diameter and grade.
    const TDBScrew* lengthScrew =
        i >= 0 && i < static_cast<int>(FLengths.screws.size()) ? FLengths.screws[i] : nullptr;
    const std::string guid = ChosenBoltGUID(Context(), cbxErgebnisDurchmesser->currentText().toStdString(),
                                            cbxErgebnisGuete->currentText().toStdString(), lengthScrew);
    // A host that binds chooseBolt takes over storing the bolt; without one it goes straight into
    // the channel.
    if (FHost.chooseBolt)
        FHost.chooseBolt(guid);
    else
        CurrentPosition()->Channel().SetScrew(guid);
}

void TBoltChoicePanel::Enter() {
    if (!CurrentPosition()) return;
    ShowChannelLabel();
    // The lists start from the position's current bolt.
    const TDBScrew* current =
        FCatalogues.screws ? FCatalogues.screws->GetScrewByGUID(CurrentPosition()->Channel().Screw()) : nullptr;
    // With no current bolt, or no screw catalogue, the lists are filled with 0 and an empty grade
    // as the preference.
    FillDiameters(current ? MetricThreadSize(*current) : 0);
    FillGrades(current ? BoltGradeText(*current) : "");
    FillLengths(current ? BoltLength(*current, CurrentPosition()->ProductMode()) : 0);
    // Has to follow FillDiameters, which hides the note that this may show.
    ShowLongitudinalHint();
    // Comes before the labels, the stainless hint and the run, which all take the bolt from the
    // position.
    WriteChosenBolt();
    ShowAvailability();
    ShowBoltLabel();
    ShowStainlessHint();
    CalcChosenBolt();
}

void TBoltChoicePanel::BoltChoiceChange(int tag) {
    if (!CurrentPosition()) return;
    // Read before any refill, since FillLengths replaces the list it is looked up in. A chosen
    // length of 60 is thus asked for again under the new diameter or grade.
    const double length = SelectedLength();
    // A new diameter affects grades and lengths, a new grade only lengths, and a new length
    // neither list.
    if (tag == kTagDiameter) {
        FillGrades("");
        FillLengths(length);
    } else if (tag == kTagGrade) {
        FillLengths(length);
    }
    WriteChosenBolt();
    ShowBoltLabel();
    ShowAvailability();
    ShowStainlessHint();
    CalcChosenBolt();
}

// Red for not OK, yellow for rs105, green for any other status.
void TBoltChoicePanel::Colour(QLabel* label, TResultStatus status) {
    const QColor colour = status == rsNotOK ? QColor(255, 170, 170)
                          : status == rs105 ? QColor(255, 255, 170)
                                            : QColor(170, 255, 170);
    QPalette palette = label->palette();
    palette.setColor(QPalette::Window, colour);
    label->setPalette(palette);
}

void TBoltChoicePanel::ShowChannelLabel() {
    const TBoltChoiceContext c = Context();
    // Without a catalogue rail for the channel, text and colour stay as they are.
    if (!c.Rail()) return;
    lblErgebnisSchieneAnzeige->setText(QString::fromStdString(
        TPreCalculation::GetRailNameShort(FCatalogues.rails, FCatalogues.railLengths, *CurrentPosition())));
    const TResult* result = CurrentChannelResult(*CurrentPosition());
    const int limit = FHost.limit ? FHost.limit() : 100;
    // Passes false where ColourBoltLabel passes true, so the two labels can differ in colour for
    // the same result. A channel without a result counts as OK; the limit is 100 unless the host
    // supplies one.
    Colour(lblErgebnisSchieneAnzeige,
           result ? result->GetStatus(CurrentPosition()->ReinforcementShear().Bemessungsvorschrift(), false, limit)
                  : rsOK_);
}

void TBoltChoicePanel::ColourBoltLabel() {
    const TResult* result = CurrentChannelResult(*CurrentPosition());
    const int limit = FHost.limit ? FHost.limit() : 100;
    Colour(lblErgebnisSchraubeAnzeige,
           result ? result->GetStatus(CurrentPosition()->ReinforcementShear().Bemessungsvorschrift(), true, limit)
                  : rsOK_);
}

void TBoltChoicePanel::ShowBoltLabel() {
    const TDBScrew* screw =
        FCatalogues.screws ? FCatalogues.screws->GetScrewByGUID(CurrentPosition()->Channel().Screw()) : nullptr;
    if (!screw) return;
    lblErgebnisSchraubeAnzeige->setText(QString::fromStdString(screw->GetBezeichnungLong()));
    ShowAvailability();
}

void TBoltChoicePanel::ShowAvailability() {
    const TDBScrew* screw =
        FCatalogues.screws ? FCatalogues.screws->GetScrewByGUID(CurrentPosition()->Channel().Screw()) : nullptr;
    if (!screw) return;
    lblVerfuegbarkeitAnzeige->setText(Res(screw->Verfuegbarkeit() == svLager ? 1063 : 1064));
}

void TBoltChoicePanel::ShowStainlessHint() {
    // The hint label is optional; without one there is nothing to show or clear.
    if (!FCorrosion) return;
    const TDBScrew* screw =
        FCatalogues.screws ? FCatalogues.screws->GetScrewByGUID(CurrentPosition()->Channel().Screw()) : nullptr;
    if (StainlessHintDue(Context().Rail(), screw)) {
        FCorrosion->setText(Res(1634));
        FCorrosion->setStyleSheet("color: red; font-weight: bold");
        FCorrosion->show();
    } else {
        FCorrosion->clear();
        FCorrosion->setStyleSheet("");
        FCorrosion->hide();
    }
}

// Only ever shows the note, with a text chosen by product mode; hiding it is left to
// FillDiameters.
void TBoltChoicePanel::ShowLongitudinalHint() {
    if (!PositionHasLaengslast(*CurrentPosition())) return;
    const int id = CurrentPosition()->ProductMode() == pmEurope ? 1645 : 1769;
    redtHinweis->setStyleSheet("color: red");
    redtHinweis->setPlainText(Res(id) + "\n");
    redtHinweis->show();
}

void TBoltChoicePanel::CalcChosenBolt() {
    TResultList& results = CurrentPosition()->Results();
    // Takes the bolt off every candidate, so that after the steps below only the current channel's
    // result carries one.
    for (int i = 0; i < results.Count(); ++i) results.Items(i)->SetScrewGUID("");
    TResult* result = CurrentChannelResult(*CurrentPosition());
    if (!result) return;
    // The old values go before the new bolt is entered, so they cannot be taken for its result.
    result->Clear();
    result->SetScrewGUID(CurrentPosition()->Channel().Screw());
    // Locked before the start. They stay locked when startCalc reports a started run, and
    // CalcReady does not release them, so that falls to the host. If the start is refused or no
    // callback is bound, they are released below.
    if (FHost.enableControls) FHost.enableControls(false);
    if (FHost.startCalc && FHost.startCalc(results.GetResultIDByChannelGUID(CurrentPosition()->Channel().Typ())))
        return;
    if (FHost.enableControls) FHost.enableControls(true);
}

// Takes the end of a run: both labels are recoloured from the new result, and a code other than 0
// passes the message to the host. The position may be gone by then, hence the first check.
void TBoltChoicePanel::CalcReady(int32_t code, const std::string& message) {
    if (!CurrentPosition()) return;
    ShowChannelLabel();
    if (CurrentChannelResult(*CurrentPosition())) ColourBoltLabel();
    if (code != 0 && FHost.error) FHost.error(message);
}
