#include "EingabeBetonEditoren.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ChangeItems.h"
#include "ConstructionSortOrders.h"
#include "ControlTag.h"
#include "Grafik.h"
#include "PanelTexts.h"
#include "PraxorParameter.h"
#include "PraxorRegistryOptions.h"
#include "TextProvider.h"
#include "ValidateEditValue.h"
#include "VandrekUnits.h"

namespace {

constexpr int kDensityMin = 1000;
constexpr int kDensityMax = 2000;

// Fires the binder's mouse-leave handler for an edge check box.
class TMouseLeaveFilter : public QObject {
  public:
    TMouseLeaveFilter(QObject* parent, std::function<void(QObject*)> onLeave)
        : QObject(parent), FOnLeave(std::move(onLeave)) {}
    std::function<void(QObject*)> FOnLeave;

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Leave && FOnLeave) FOnLeave(watched);
        return false;
    }
};

}  // namespace

QString DensityText(double density) { return QString::asprintf("%.0f", density) + QStringLiteral(" kg/m³"); }

// ---- bindings ------------------------------------------------------------------------------

bool TBetonEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    const TGeometry& g = CurrentPosition()->Geometry();
    const QString unit = QString::fromStdString(GetEinheitLaenge(false));
    const bool metric = IsMetric();
    auto format = [&](int minMm, int maxMm, double minIn, double maxIn, double value) {
        if (metric)
            SetIntegerFormat(aValidateEdit, minMm, maxMm, unit, true, true);
        else
            SetFloatFormat(aValidateEdit, 3, minIn, maxIn, unit, true, true);
        aValidateEdit->SetValue(value);
    };
    switch (Tag(aValidateEdit)) {
        case ciC11:
            format(40, 2000, 1.6, 80, g.C1_1Schiene());
            aValidateEdit->setEnabled(g.HasC1_1());
            return bound;
        case ciC12:
            format(40, 2000, 1.6, 80, g.C1_2Schiene());
            aValidateEdit->setEnabled(g.HasC1_2());
            return bound;
        case ciC21:
            format(15, 2000, 0.6, 80, g.C2_1Schiene());
            aValidateEdit->setEnabled(g.HasC2_1());
            return bound;
        case ciC22:
            format(15, 2000, 0.6, 80, g.C2_2Schiene());
            aValidateEdit->setEnabled(g.HasC2_2());
            return bound;
        case ciBetondicke:
            format(0, 1000, 0.1, 40, g.Betondicke());
            return bound;
        case ciBetondeckung:
            format(20, 1000, 0.1, 40, g.Betondeckung());
            return bound;
        case ciBetonFase:
            format(0, 20, 0, 1, CurrentPosition()->Bracket().Phase());
            return bound;
        default:
            return false;
    }
}

void TBetonEditoren::Init_rbNormalbeton(TRadioButton* aRadioButton, int aTag) {
    InitRadioButton(aRadioButton, aTag);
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
    filter->FOnLeave = [this](QObject* s) { RandabstandMouseLeave(s); };
    if (std::find(FEdgeBoxes.begin(), FEdgeBoxes.end(), aCheckBox) == FEdgeBoxes.end())
        FEdgeBoxes.emplace_back(aCheckBox);
}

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
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    const TMaterial& m = CurrentPosition()->Material();
    const TBetonGuete current = m.Betonguete();
    const bool europe = CurrentPosition()->ProductMode() == pmEurope;
    auto add = [&](TBetonGuete g, const QString& text) { aComboBox->addItem(text, int(g)); };
    if (europe && m.IsNormalBeton()) {
        for (int g = bgC12_15; g <= bgC90_105; ++g)
            add(TBetonGuete(g), QString::fromStdString(TMaterial::GradeText(TBetonGuete(g))));
        TPraxorRegistry options;
        options.Load();
        if (options.Betonsorten || current == bgCube35) add(bgCube35, Text(1429));
        if (options.Betonsorten || current == bgCube40) add(bgCube40, Text(1430));
    } else if (europe) {
        for (int g = bgLC12_13; g <= bgLC80_88; ++g)
            add(TBetonGuete(g), QString::fromStdString(TMaterial::GradeText(TBetonGuete(g))));
    } else {
        const int first = m.IsNormalBeton() ? bgPsi2500 : bgLPsi2500;
        for (int i = 0; i < 13; ++i)
            add(TBetonGuete(first + i), QStringLiteral("%1 psi").arg(2500 + 500 * i));
    }
    InitComboBox(aComboBox, aTag);
    aComboBox->setCurrentIndex(aComboBox->findData(int(current)));
}

void TBetonEditoren::Init_cbBetonRohdichte(TJvComboBox* aComboBox, int aTag) {
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    aComboBox->setEditable(true);
    aComboBox->setInsertPolicy(QComboBox::NoInsert);
    aComboBox->setCompleter(nullptr);
    InitComboBox(aComboBox, aTag);
    // Only leaving the list (or Enter) commits a density.
    aComboBox->OnChange = nullptr;
    const double current = CurrentPosition()->Material().Rohdichte();
    std::vector<double> values{current};
    for (double v : {1000.0, 1200.0, 1400.0, 1600.0, 1800.0, 2000.0})
        if (std::find(values.begin(), values.end(), v) == values.end()) values.push_back(v);
    std::sort(values.begin(), values.end());
    for (double v : values) aComboBox->addItem(DensityText(v), qlonglong(std::llround(RoundHalfEven(v))));
    aComboBox->setCurrentIndex(aComboBox->findData(qlonglong(std::llround(RoundHalfEven(current)))));
}

void TBetonEditoren::Init_cbVerankerungsgrund(TJvComboBox* aComboBox, int aTag) {
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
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
            return Grafik()->HighlightConstuction(soMassC11);
        case ciC12:
            return Grafik()->HighlightConstuction(soMassC12);
        case ciC21:
            return Grafik()->HighlightConstuction(soMassC21);
        case ciC22:
            return Grafik()->HighlightConstuction(soMassC22);
        case ciBetondicke:
            return Grafik()->HighlightConstuction(soMassBetondicke);
        case ciBetonFase:
            return Grafik()->HighlightConstuction(soFase);
        default:
            return Grafik()->UnHighlight();
    }
}

void TBetonEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit) return;
    TGeometry& g = CurrentPosition()->Geometry();
    const double v = edit->Value();
    auto write = [&](double model, auto setter) {
        if (!ShownValueDiffers(edit, model)) return;
        setter(v);
        Project()->SetChanged(true);
    };
    switch (Tag(edit)) {
        case ciC11:
            return write(g.C1_1Schiene(), [&](double x) { g.SetC1_1Schiene(x); });
        case ciC12:
            return write(g.C1_2Schiene(), [&](double x) { g.SetC1_2Schiene(x); });
        case ciC21:
            return write(g.C2_1Schiene(), [&](double x) { g.SetC2_1Schiene(x); });
        case ciC22:
            return write(g.C2_2Schiene(), [&](double x) { g.SetC2_2Schiene(x); });
        case ciBetondicke:
            return write(g.Betondicke(), [&](double x) { g.SetBetondicke(x); });
        case ciBetondeckung:
            return write(g.Betondeckung(), [&](double x) { g.SetBetondeckung(x); });
        case ciBetonFase: {
            TBracket& b = CurrentPosition()->Bracket();
            return write(b.Phase(), [&](double x) { b.SetPhase(x); });
        }
        default:
            return;
    }
}

void TBetonEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box) return;
    TMaterial& m = CurrentPosition()->Material();
    switch (Tag(box)) {
        case ciBetonRohdichte: {
            if (box->currentIndex() < 0) return;
            const double density = double(box->currentData().toLongLong());
            if (density == m.Rohdichte()) return;
            m.SetRohdichte(density);
            break;
        }
        case ciBetonguete: {
            if (box->currentIndex() < 0) return;
            const auto grade = static_cast<TBetonGuete>(box->currentData().toInt());
            if (grade == m.Betonguete()) return;
            m.SetBetonguete(grade);
            break;
        }
        case ciVerankerungsgrund:
            m.SetGerissen(box->currentIndex() == 0);
            break;
        default:
            return;
    }
    Project()->SetChanged(true);
}

void TBetonEditoren::ComboBoxExit(QObject* Sender) {
    TCustomEditoren::ComboBoxExit(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (box && Tag(box) == ciBetonRohdichte) CommitDensity(box);
}

void TBetonEditoren::CommitDensity(TJvComboBox* box) {
    TMaterial& m = CurrentPosition()->Material();
    int value = 0;
    if (TextToInteger(box->currentText().toStdString(), value, kDensityMin, kDensityMax)) {
        box->setEditText(DensityText(value));
        if (double(value) == m.Rohdichte()) return;
        m.SetRohdichte(value);
        Project()->SetChanged(true);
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
    TGeometry& g = CurrentPosition()->Geometry();
    const bool on = box->isChecked();
    switch (Tag(box)) {
        case ciHasC11:
            g.SetHasC1_1(on);
            break;
        case ciHasC12:
            g.SetHasC1_2(on);
            break;
        case ciHasC21:
            g.SetHasC2_1(on);
            break;
        case ciHasC22:
            g.SetHasC2_2(on);
            break;
        case ciUseGammaCRed:
            CurrentPosition()->Material().SetUseGammaCRed(on);
            break;
        default:
            return;
    }
    Project()->SetChanged(true);
}

void TBetonEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    if (!qobject_cast<TRadioButton*>(Sender)) return;
    const bool europe = CurrentPosition()->ProductMode() == pmEurope;
    TMaterial& m = CurrentPosition()->Material();
    switch (Tag(Sender)) {
        case ciNormalbeton:
            m.SetBetonguete(europe ? bgC30_37 : bgPsi2500);
            break;
        case ciLeichtbeton:
            m.SetBetonguete(europe ? bgLC12_13 : bgLPsi2500);
            break;
        default:
            return;
    }
    Project()->SetChanged(true);
}

void TBetonEditoren::RandabstandMouseLeave(QObject* Sender) {
    const int tag = Tag(Sender);
    if (!Grafik()) return;
    if (tag < ciHasC11 || tag > ciHasC22) {
        Grafik()->UnHighlight();
        return;
    }
    static constexpr TBauteilrand kEdges[] = {brC11, brC12, brC21, brC22};
    QObject::disconnect(Timer(), &QTimer::timeout, nullptr, nullptr);
    QObject::connect(Timer(), &QTimer::timeout, [this] { HighlightTimerElapsed(nullptr); });
    Timer()->stop();
    Grafik()->HighlightBauteilrand(kEdges[tag - ciHasC11]);
    Timer()->start();
}

void TBetonEditoren::HighlightTimerElapsed(QObject*) {
    Timer()->stop();
    if (Grafik()) Grafik()->UnHighlight();
}
