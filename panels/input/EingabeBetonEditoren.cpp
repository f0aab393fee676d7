/*
 * Connects the controls of the concrete panel with the material and geometry of the current
 * position. The Init methods tag a control with its change item and show the model's value; the
 * handlers read that tag back to decide which edit to make. Edits go to Apply as an item and a
 * function that writes to a position, so the handlers do not change the model themselves. Member
 * lengths run through one table, used both when an edit is bound and when it is left. Entering a
 * length or leaving an edge check box also controls the highlight in the drawing.
 */
#include "EingabeBetonEditoren.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ChangeItems.h"
#include "ConstructionSortOrders.h"
#include "ControlTag.h"
#include "EdgeEdits.h"
#include "Grafik.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "TextProvider.h"
#include "ValidateEditValue.h"
#include "VandrekUnits.h"

namespace {

// Limits in kg/m³ for a typed density; the fixed list entries span the same range.
constexpr int kDensityMin = 1000;
constexpr int kDensityMax = 2000;

// Fires the binder's mouse-leave handler for an edge check box.
class TMouseLeaveFilter : public QObject {
  public:
    // The check box is the parent, so the filter is deleted together with it and not with the
    // binder.
    TMouseLeaveFilter(QObject* parent, std::function<void(QObject*)> onLeave)
        : QObject(parent), FOnLeave(std::move(onLeave)) {}
    // Open to the binder, which sets it anew on each binding and empties it on destruction.
    std::function<void(QObject*)> FOnLeave;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Leave && FOnLeave) FOnLeave(watched);
        // The event is only observed; returning true would keep it from the check box.
        return false;
    }
};

// A length of the member: its item, how it is read and written, its bounds in whole millimetres
// and in inches, and the edge whose switch enables it (or none).
struct TMemberField {
    int item;
    // The two functions pass the number on as it is, without converting between edit and model
    // here.
    double (*read)(const TPosition&);
    void (*write)(TPosition&, double);
    int minMm, maxMm;
    double minIn, maxIn;
    // When this is null, InitValidateEdit leaves the edit's enabled state alone.
    bool (*enabled)(const TGeometry&);
};

// The inch limits are round values of their own, not conversions: 40 mm would be about 1.57 in and
// 2000 mm about 78.7 in, while the table has 1.6 and 80. Both pairs must be maintained when a
// limit changes. Entries are found by item, so their order is free.
const TMemberField kMemberFields[] = {
    {ciC11, [](const TPosition& p) { return p.Geometry().C1_1Schiene(); },
     [](TPosition& p, double v) { p.Geometry().SetC1_1Schiene(v); }, 40, 2000, 1.6, 80,
     [](const TGeometry& g) { return g.HasC1_1(); }},
    {ciC12, [](const TPosition& p) { return p.Geometry().C1_2Schiene(); },
     [](TPosition& p, double v) { p.Geometry().SetC1_2Schiene(v); }, 40, 2000, 1.6, 80,
     [](const TGeometry& g) { return g.HasC1_2(); }},
    {ciC21, [](const TPosition& p) { return p.Geometry().C2_1Schiene(); },
     [](TPosition& p, double v) { p.Geometry().SetC2_1Schiene(v); }, 15, 2000, 0.6, 80,
     [](const TGeometry& g) { return g.HasC2_1(); }},
    {ciC22, [](const TPosition& p) { return p.Geometry().C2_2Schiene(); },
     [](TPosition& p, double v) { p.Geometry().SetC2_2Schiene(v); }, 15, 2000, 0.6, 80,
     [](const TGeometry& g) { return g.HasC2_2(); }},
    {ciBetondicke, [](const TPosition& p) { return p.Geometry().Betondicke(); },
     [](TPosition& p, double v) { p.Geometry().SetBetondicke(v); }, 0, 1000, 0.1, 40, nullptr},
    {ciBetondeckung, [](const TPosition& p) { return p.Geometry().Betondeckung(); },
     [](TPosition& p, double v) { p.Geometry().SetBetondeckung(v); }, 20, 1000, 0.1, 40, nullptr},
    {ciBetonFase, [](const TPosition& p) { return p.Bracket().Phase(); },
     [](TPosition& p, double v) { p.Bracket().SetPhase(v); }, 0, 20, 0, 1, nullptr},
};

// Null is a normal result and tells the caller that the tag is not one of these lengths.
const TMemberField* FindMemberField(int item) {
    for (const TMemberField& field : kMemberFields)
        if (field.item == item) return &field;
    return nullptr;
}

constexpr std::pair<int, TBauteilrand> kEdgeSwitches[] = {
    {ciHasC11, brC11}, {ciHasC12, brC12}, {ciHasC21, brC21}, {ciHasC22, brC22}};

}  // namespace

QString DensityText(double density) { return QString::asprintf("%.0f", density) + QStringLiteral(" kg/m³"); }

// ---- bindings ------------------------------------------------------------------------------

bool TBetonEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    // The base call comes first because the next line reads the tag back from the edit.
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    const TMemberField* field = FindMemberField(Tag(aValidateEdit));
    if (!field) return false;
    const QString unit = QString::fromStdString(GetEinheitLaenge(false));
    // Metric lengths are whole millimetres, inches have three decimals. The format is chosen on
    // each binding, so a change of units takes effect when the edit is bound again.
    if (IsMetric())
        SetIntegerFormat(aValidateEdit, field->minMm, field->maxMm, unit, true, true);
    else
        SetFloatFormat(aValidateEdit, 3, field->minIn, field->maxIn, unit, true, true);
    // Set after the format, so that the value is not shown with the unit and limits of an earlier
    // binding.
    aValidateEdit->SetValue(field->read(*CurrentPosition()));
    if (field->enabled) aValidateEdit->setEnabled(field->enabled(CurrentPosition()->Geometry()));
    return bound;
}

void TBetonEditoren::Init_rbNormalbeton(TRadioButton* aRadioButton, int aTag) {
    InitRadioButton(aRadioButton, aTag);
    // Both radio buttons read the same flag, one of them negated, so exactly one is checked.
    SetRadioCheckedSilent(aRadioButton, CurrentPosition()->Material().IsNormalBeton());
}

void TBetonEditoren::Init_rbLeichtbeton(TRadioButton* aRadioButton, int aTag) {
    InitRadioButton(aRadioButton, aTag);
    SetRadioCheckedSilent(aRadioButton, !CurrentPosition()->Material().IsNormalBeton());
}

void TBetonEditoren::InitEdgeCheckBox(TCheckBox* aCheckBox, int aTag, bool hasEdge) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, hasEdge);
    // One filter per check box, kept across rebinds.
    if (!aCheckBox->findChild<TMouseLeaveFilter*>(QString(), Qt::FindDirectChildrenOnly)) {
        auto* filter = new TMouseLeaveFilter(aCheckBox, nullptr);
        aCheckBox->installEventFilter(filter);
    }
    auto* filter = aCheckBox->findChild<TMouseLeaveFilter*>(QString(), Qt::FindDirectChildrenOnly);
    // Replaced on each binding, because the box may carry a callback into an earlier binder.
    filter->FOnLeave = [this](QObject* s) { RandabstandMouseLeave(s); };
    // Remembers each box once, so that the destructor can find its callback again.
    if (std::find(FEdgeBoxes.begin(), FEdgeBoxes.end(), aCheckBox) == FEdgeBoxes.end())
        FEdgeBoxes.emplace_back(aCheckBox);
}

// The callbacks capture this binder, while the check boxes belong to the panel and can outlive it.
// Without this step a later mouse leave would call a destroyed object. The pointer of a box
// already deleted is null and is skipped.
TBetonEditoren::~TBetonEditoren() {
    for (const QPointer<TCheckBox>& box : FEdgeBoxes)
        if (box)
            if (auto* filter = box->findChild<TMouseLeaveFilter*>(QString(), Qt::FindDirectChildrenOnly))
                filter->FOnLeave = nullptr;
}

void TBetonEditoren::Init_chkRandabstandc11(TCheckBox* b, int t) {
    InitEdgeCheckBox(b, t, CurrentPosition()->Geometry().HasC1_1());
}
void TBetonEditoren::Init_chkRandabstandc12(TCheckBox* b, int t) {
    InitEdgeCheckBox(b, t, CurrentPosition()->Geometry().HasC1_2());
}
void TBetonEditoren::Init_chkRandabstandc21(TCheckBox* b, int t) {
    InitEdgeCheckBox(b, t, CurrentPosition()->Geometry().HasC2_1());
}
void TBetonEditoren::Init_chkRandabstandc22(TCheckBox* b, int t) {
    InitEdgeCheckBox(b, t, CurrentPosition()->Geometry().HasC2_2());
}

void TBetonEditoren::Init_chkUseGammaCRed(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, CurrentPosition()->Material().UseGammaCRed());
}

void TBetonEditoren::Init_cbBetonguete(TJvComboBox* aComboBox, int aTag) {
    // Clearing and filling the list would otherwise signal index changes, which would be taken for
    // choices by the user.
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    const TMaterial& m = CurrentPosition()->Material();
    const TBetonGuete current = m.Betonguete();
    const bool europe = CurrentPosition()->ProductMode() == pmEurope;
    auto add = [&](TBetonGuete g, const QString& text) { aComboBox->addItem(text, int(g)); };
    if (europe && m.IsNormalBeton()) {
        // Counts through the enumeration, so the grades from bgC12_15 to bgC90_105 must stay
        // consecutive and in the order wanted in the list. The lightweight loop below depends on
        // the same rule.
        for (int g = bgC12_15; g <= bgC90_105; ++g)
            add(TBetonGuete(g), QString::fromStdString(TMaterial::GradeText(TBetonGuete(g))));
        TPraxorRegistry options;
        options.Load();
        // A cube grade already in use is listed even with the option off; otherwise the position's
        // own grade could not be selected.
        if (options.Betonsorten || current == bgCube35) add(bgCube35, Text(1429));
        if (options.Betonsorten || current == bgCube40) add(bgCube40, Text(1430));
    } else if (europe) {
        for (int g = bgLC12_13; g <= bgLC80_88; ++g)
            add(TBetonGuete(g), QString::fromStdString(TMaterial::GradeText(TBetonGuete(g))));
    } else {
        const int first = m.IsNormalBeton() ? bgPsi2500 : bgLPsi2500;
        // Steps of 500 psi from 2500 (i = 0) to 8500 (i = 12). The grade is first + i, so the 13
        // values of either kind must follow each other without gaps.
        for (int i = 0; i < 13; ++i)
            add(TBetonGuete(first + i), QStringLiteral("%1 psi").arg(2500 + 500 * i));
    }
    InitComboBox(aComboBox, aTag);
    // Selects by the stored grade and not by row, because the rows vary with the design method,
    // the kind of concrete and the option.
    aComboBox->setCurrentIndex(aComboBox->findData(int(current)));
}

void TBetonEditoren::Init_cbBetonRohdichte(TJvComboBox* aComboBox, int aTag) {
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    aComboBox->setEditable(true);
    // A typed density must not become a list entry, and without a completer the typed digits are
    // not extended to an existing one.
    aComboBox->setInsertPolicy(QComboBox::NoInsert);
    aComboBox->setCompleter(nullptr);
    InitComboBox(aComboBox, aTag);
    // Only leaving the list (or Enter) commits a density.
    aComboBox->OnChange = nullptr;
    const double current = CurrentPosition()->Material().Rohdichte();
    // The position's own density joins the six fixed ones unless it is among them: 1850 gives
    // seven entries, with 1850 between 1800 and 2000, while 1800 gives six.
    std::vector<double> values{current};
    for (double v : {1000.0, 1200.0, 1400.0, 1600.0, 1800.0, 2000.0})
        if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    std::sort(values.begin(), values.end());
    for (double v : values) aComboBox->addItem(DensityText(v), qlonglong(std::llround(RoundHalfEven(v))));
    // The search value is rounded and typed exactly like the item data above, otherwise findData
    // would miss the entry.
    aComboBox->setCurrentIndex(aComboBox->findData(qlonglong(std::llround(RoundHalfEven(current)))));
}

void TBetonEditoren::Init_cbVerankerungsgrund(TJvComboBox* aComboBox, int aTag) {
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    // The order carries the meaning: row 0 is cracked and row 1 uncracked, and ComboBoxChange
    // reads the row the same way.
    aComboBox->addItem(Text(1090));
    aComboBox->addItem(Text(1091));
    InitComboBox(aComboBox, aTag);
    aComboBox->setCurrentIndex(CurrentPosition()->Material().Gerissen() ? 0 : 1);
}

// ---- handlers ------------------------------------------------------------------------------

void TBetonEditoren::ValidateEditEnter(QObject* Sender) {
    TCustomEditoren::ValidateEditEnter(Sender);
    if (!qobject_cast<TJvValidateEdit*>(Sender) || !Grafik()) return;
    switch (Tag(Sender)) {
        case ciC11:
            return Grafik()->HighlightConstruction(soMassC11);
        case ciC12:
            return Grafik()->HighlightConstruction(soMassC12);
        case ciC21:
            return Grafik()->HighlightConstruction(soMassC21);
        case ciC22:
            return Grafik()->HighlightConstruction(soMassC22);
        case ciBetondicke:
            return Grafik()->HighlightConstruction(soMassBetondicke);
        case ciBetonFase:
            return Grafik()->HighlightConstruction(soFase);
        default:
            // An edit without a case of its own clears the highlight left by an earlier one.
            return Grafik()->UnHighlight();
    }
}

void TBetonEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    const TMemberField* field = edit ? FindMemberField(Tag(edit)) : nullptr;
    // Only a changed value becomes an edit, so tabbing through the fields leaves the model alone.
    if (!field || !ShownValueDiffers(edit, field->read(*CurrentPosition()))) return;
    const double value = edit->Value();
    // The value and the write function are copied into the edit, so it does not depend on the
    // control afterwards.
    Apply({field->item, [write = field->write, value](TPosition& p) { write(p, value); }});
}

void TBetonEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box) return;
    const TMaterial& m = CurrentPosition()->Material();
    const int tag = Tag(box);
    switch (tag) {
        case ciBetonRohdichte: {
            // An index below zero means that no list entry is selected, so there is no item data
            // to read.
            if (box->currentIndex() < 0) return;
            const double density = double(box->currentData().toLongLong());
            if (density == m.Rohdichte()) return;
            return Apply({tag, [density](TPosition& p) { p.Material().SetRohdichte(density); }});
        }
        case ciBetonguete: {
            if (box->currentIndex() < 0) return;
            const auto grade = static_cast<TBetonGuete>(box->currentData().toInt());
            // Choosing the present grade again makes no edit.
            if (grade == m.Betonguete()) return;
            return Apply({tag, [grade](TPosition& p) { p.Material().SetBetonguete(grade); }});
        }
        case ciVerankerungsgrund: {
            const bool cracked = box->currentIndex() == 0;
            return Apply({tag, [cracked](TPosition& p) { p.Material().SetGerissen(cracked); }});
        }
        default:
            return;
    }
}

void TBetonEditoren::ComboBoxExit(QObject* Sender) {
    TCustomEditoren::ComboBoxExit(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    // The density list has no change handler, so a density is taken over when the box is left.
    if (box && Tag(box) == ciBetonRohdichte) CommitDensity(box);
}

void TBetonEditoren::CommitDensity(TJvComboBox* box) {
    const TMaterial& m = CurrentPosition()->Material();
    int value = 0;
    if (TextToInteger(box->currentText().toStdString(), value, kDensityMin, kDensityMax)) {
        // The text is rewritten before the comparison, so a typed 1850 turns into "1850 kg/m³"
        // even when the density stays the same and no edit follows.
        box->setEditText(DensityText(value));
        if (double(value) == m.Rohdichte()) return;
        Apply({ciBetonRohdichte, [value](TPosition& p) { p.Material().SetRohdichte(value); }});
        return;
    }
    {
        const QSignalBlocker quiet(box);
        box->setCurrentIndex(box->findText(QString::number(m.Rohdichte()) + QStringLiteral(" kg/m³")));
    }
    ComboBoxChange(box);
}

void TBetonEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box) return;
    const int tag = Tag(box);
    const bool on = box->isChecked();
    // Edge switches use the same EdgeSwitchEdit as a click on the edge in the drawing, so both
    // ways change the model alike.
    for (const auto& [item, edge] : kEdgeSwitches)
        if (item == tag) return Apply(EdgeSwitchEdit(edge, on));
    if (tag == ciUseGammaCRed) Apply({tag, [on](TPosition& p) { p.Material().SetUseGammaCRed(on); }});
}

void TBetonEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    if (!qobject_cast<TRadioButton*>(Sender)) return;
    const bool europe = CurrentPosition()->ProductMode() == pmEurope;
    const int tag = Tag(Sender);
    TBetonGuete grade;
    if (tag == ciNormalbeton)
        grade = europe ? bgC30_37 : bgPsi2500;
    else if (tag == ciLeichtbeton)
        grade = europe ? bgLC12_13 : bgLPsi2500;
    else
        return;
    // Only a grade is written: choosing the kind of concrete means moving to a starting grade of
    // that kind, such as bgC30_37 for European normal concrete. The edit keeps the radio button's
    // item instead of ciBetonguete, because the panel refills its grade list on that item.
    Apply({tag, [grade](TPosition& p) { p.Material().SetBetonguete(grade); }});
}

void TBetonEditoren::RandabstandMouseLeave(QObject* Sender) {
    const int tag = Tag(Sender);
    if (!Grafik()) return;
    if (tag < ciHasC11 || tag > ciHasC22) {
        Grafik()->UnHighlight();
        return;
    }
    static constexpr TBauteilrand kEdges[] = {brC11, brC12, brC21, brC22};
    // Earlier handlers are removed first, otherwise each mouse leave would add one more to the
    // same timer.
    QObject::disconnect(Timer(), &QTimer::timeout, nullptr, nullptr);
    QObject::connect(Timer(), &QTimer::timeout, [this] { HighlightTimerElapsed(nullptr); });
    // Stopping and starting again gives the new highlight its full time, even if an earlier one
    // was still running.
    Timer()->stop();
    Grafik()->HighlightBauteilrand(kEdges[tag - ciHasC11]);
    Timer()->start();
}

void TBetonEditoren::HighlightTimerElapsed(QObject*) {
    // The timer is stopped here so that a repeating one fires just once per highlight.
    Timer()->stop();
    if (Grafik()) Grafik()->UnHighlight();
}
