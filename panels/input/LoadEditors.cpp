#include "LoadEditors.h"

#include <QSignalBlocker>
#include <algorithm>
#include <cmath>

#include "Bracket.h"
#include "ChangeItems.h"
#include "Channel.h"
#include "ChannelLoads.h"
#include "ControlTag.h"
#include "Geometry.h"
#include "GetResources.h"
#include "Grafik.h"
#include "PanelTexts.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"

namespace {

// How a tag's edit is formatted: whole numbers, or a number of decimals; bounds; unit.
enum class TUnit { None, Length, Force, Moment };
struct TEditFormat {
    bool integer;
    int decimals;
    double min;
    double max;
    TUnit unit;
};

TEditFormat Metric(bool integer, int decimals, double min, double max, TUnit unit) {
    return {integer, decimals, min, max, unit};
}

// Bracket edits: the metric format and the decimals of the imperial one (bounds as given).
struct TBracketTag {
    int tag;
    TEditFormat metric;
    TEditFormat imperial;
    int sortOrder;
};

const std::vector<TBracketTag>& BracketTags() {
    const auto len = TUnit::Length;
    static const std::vector<TBracketTag> tags = {
        {ciBracketUe, Metric(true, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 114},
        {ciBracketUeFrontFace, Metric(true, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 114},
        {ciBracketD, Metric(true, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 115},
        {ciBracketDFrontFace, Metric(true, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 115},
        {ciBracketX1, Metric(false, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 119},
        {ciBracketH, Metric(true, 0, 20, 500, len), Metric(false, 3, 0, 500, len), 113},
        {ciBracketStartX, Metric(false, 0, 0, 0, len), Metric(false, 3, 0, 0, len),
         123},  // bounds from the bracket
        {ciBracketZ1, Metric(false, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 121},
        {ciBracketZ1FrontFace, Metric(false, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 121},
        {ciBracketB, Metric(true, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 118},
        {ciBracketY1, Metric(false, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 120},
        {ciBracketA, Metric(false, 0, 0, 500, len), Metric(false, 4, 0, 500, len), 124},
        {ciBracketBp, Metric(false, 0, 5, 1000, len), Metric(false, 3, 0, 1000, len), 131},
        {ciBracketCp, Metric(false, 0, 0, 1000, len), Metric(false, 3, 0, 1000, len), 132},
        {ciBoltSpacing, Metric(false, 0, 0, 500, len), Metric(false, 3, 0, 500, len), 133},
        {ciBoltCount, Metric(true, 0, 2, 10, TUnit::None), Metric(true, 0, 2, 10, TUnit::None), 0},
        {ciBracketN, Metric(false, 2, -1000, 1000, TUnit::Force),
         Metric(false, 0, -100000, 100000, TUnit::Force), 125},
        {ciBracketVy, Metric(false, 2, -1000, 1000, TUnit::Force),
         Metric(false, 0, -100000, 100000, TUnit::Force), 127},
        {ciBracketVz, Metric(false, 2, -1000, 1000, TUnit::Force),
         Metric(false, 0, -100000, 100000, TUnit::Force), 126},
        {ciBracketMx, Metric(false, 2, -1000, 1000, TUnit::Moment),
         Metric(false, 0, -100000, 100000, TUnit::Moment), 128},
        {ciBracketMy, Metric(false, 2, -1000, 1000, TUnit::Moment),
         Metric(false, 0, -100000, 100000, TUnit::Moment), 129},
        {ciBracketMz, Metric(false, 2, -1000, 1000, TUnit::Moment),
         Metric(false, 0, -100000, 100000, TUnit::Moment), 130},
    };
    return tags;
}

const TBracketTag* FindBracketTag(int tag) {
    for (const TBracketTag& t : BracketTags())
        if (t.tag == tag) return &t;
    return nullptr;
}

// Formats of the loads tags, by unit system.
bool LoadsFormat(int tag, bool metric, TEditFormat& format) {
    const auto len = TUnit::Length;
    switch (tag) {
        case ciGammag:
        case ciGammaq:
            format = Metric(false, 2, 0, 5, TUnit::None);
            return true;
        case ciLastabstand:
        case ciToleranzfeld:
        case ciBracketToleranz:
            format = metric ? Metric(true, 0, 0, 10000, len) : Metric(false, 3, 0, 10000, len);
            return true;
        case ciCharaktSchwingbreiteN:
        case ciCharaktSchwingbreiteV:
            format =
                metric ? Metric(false, 2, 0, 100, TUnit::Force) : Metric(false, 0, 0, 10000, TUnit::Force);
            return true;
        case ciAnzahlLasten:
            format = Metric(true, 0, 0, 100, TUnit::None);
            return true;
        default:
            return false;
    }
}

// Equality of the bracket's linked dimensions (height and load point, width and load point).
bool LinkedEqual(double p, double q) {
    return std::fabs(p - q) <= std::max(std::min(std::fabs(p), std::fabs(q)) * 1e-16, 1e-16);
}

template <typename Enum>
Enum ItemValue(const TJvComboBox* box) {
    return static_cast<Enum>(box->currentData().toInt());
}

void SelectItemOfValue(TJvComboBox* box, int value, bool firstWhenNone) {
    const int found = box->findData(value);
    box->setCurrentIndex(found >= 0 ? found : (firstWhenNone ? 0 : -1));
}

void FillItems(TJvComboBox* box, const std::vector<std::pair<QString, int>>& items) {
    const QSignalBlocker block(box);
    box->clear();
    for (const auto& [text, value] : items) box->addItem(text, value);
}

}  // namespace

double TEingabeBelastungEditoren::FixedDistanceDisplay(TProductMode mode) {
    return mode == pmUSA_imperial ? 4 : 100;
}

int TEingabeBelastungEditoren::BracketSortOrder(int tag) {
    const TBracketTag* t = FindBracketTag(tag);
    return t ? t->sortOrder : 0;
}

// ---------------------------------------------------------------------------------------------
// Check boxes

void TEingabeBelastungEditoren::Init_chkDynamischeBelastung(TCheckBox* box, int aTag) {
    InitCheckBox(box, aTag);
    if (CurrentPosition()) SetCheckedSilent(box, CurrentPosition()->Loads().DynamischeBelastung());
}

void TEingabeBelastungEditoren::Init_chkBemessungslasten(TCheckBox* box, int aTag) {
    InitCheckBox(box, aTag);
    if (CurrentPosition()) SetCheckedSilent(box, CurrentPosition()->Loads().Bemessungslasten());
}

void TEingabeBelastungEditoren::Init_chkVerschiebebereich(TCheckBox* box, int aTag) {
    InitCheckBox(box, aTag);
    if (CurrentPosition()) SetCheckedSilent(box, CurrentPosition()->Loads().Verschiebebereich());
}

void TEingabeBelastungEditoren::Init_chkDruckleiste(TCheckBox* box, int aTag) {
    InitCheckBox(box, aTag);
    if (CurrentPosition()) SetCheckedSilent(box, CurrentPosition()->Loads().Druckleiste());
}

void TEingabeBelastungEditoren::InitBrandbelastung(TCheckBox* box, int aTag) {
    InitCheckBox(box, aTag);
    if (CurrentPosition())
        SetCheckedSilent(box, CurrentPosition()->Loads().Feuerwiderstandsdauer() != fwdNone);
}

void TEingabeBelastungEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box || !CurrentPosition() || !Project()) return;
    TChannelLoads& loads = CurrentPosition()->Loads();
    const bool checked = box->isChecked();
    bool written = false;
    auto write = [&](bool current, auto setter) {
        if (current == checked) return;
        setter(checked);
        written = true;
    };
    switch (Tag(box)) {
        case ciDynamischeBelastung:
            write(loads.DynamischeBelastung(), [&](bool v) { loads.SetDynamischeBelastung(v); });
            break;
        case ciBemessungslasten:
            write(loads.Bemessungslasten(), [&](bool v) { loads.SetBemessungslasten(v); });
            break;
        case ciVerschiebebereich:
            write(loads.Verschiebebereich(), [&](bool v) { loads.SetVerschiebebereich(v); });
            break;
        case ciDruckleiste:
            write(loads.Druckleiste(), [&](bool v) { loads.SetDruckleiste(v); });
            break;
        case ciBrandbelastung:
            write(loads.Feuerwiderstandsdauer() != fwdNone,
                  [&](bool v) { loads.SetFeuerwiderstandsdauer(v ? fwdR90 : fwdNone); });
            break;
        default:
            break;
    }
    if (written) Project()->SetChanged(true);
}

// ---------------------------------------------------------------------------------------------
// Combo boxes

void TEingabeBelastungEditoren::Init_cbLasttyp(TJvComboBox* box, int aTag) {
    FillItems(
        box,
        {{Text(1095), ltSingle}, {Text(1096), ltPair}, {Text(1097), ltRegular}, {Text(1098), ltnonregular}});
    InitComboBox(box, aTag);
    if (CurrentPosition()) SelectItemOfValue(box, CurrentPosition()->Loads().LoadType(), true);
}

void TEingabeBelastungEditoren::InitFeuerwiderstandsdauer(TJvComboBox* box, int aTag) {
    FillItems(box, {{"R90", fwdR90}, {"R120", fwdR120}});
    InitComboBox(box, aTag);
    if (CurrentPosition()) SelectItemOfValue(box, CurrentPosition()->Loads().Feuerwiderstandsdauer(), false);
}

void TEingabeBelastungEditoren::InitBeflammungsrichtung(TJvComboBox* box, int aTag) {
    FillItems(box, {{Text(20000016), brEinseitig}, {Text(20000017), brMehrseitig}});
    InitComboBox(box, aTag);
    if (CurrentPosition()) SelectItemOfValue(box, CurrentPosition()->Loads().Beflammungsrichtung(), false);
}

void TEingabeBelastungEditoren::WriteLoadType(TLoadType value) {
    TPosition& position = *CurrentPosition();
    position.Loads().SetLoadType(value);
    // The new list's first load stands in the middle of the channel.
    if (TLoadList* list = position.Loads().LoadList())
        if (TLoad* first = list->GetLoad(0)) first->Setx(position.Channel().Laenge() / 2);
}

void TEingabeBelastungEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box || box->currentIndex() < 0 || !CurrentPosition() || !Project()) return;
    TChannelLoads& loads = CurrentPosition()->Loads();
    switch (Tag(box)) {
        case ciLasttyp: {
            const auto value = ItemValue<TLoadType>(box);
            if (value == loads.LoadType()) return;
            WriteLoadType(value);
            break;
        }
        case ciFeuerwiderstandsdauer: {
            const auto value = ItemValue<TFeuerwiderstandsdauer>(box);
            if (value == loads.Feuerwiderstandsdauer()) return;
            loads.SetFeuerwiderstandsdauer(value);
            break;
        }
        case ciBeflammungsrichtung: {
            const auto value = ItemValue<TBeflammungsrichtung>(box);
            if (value == loads.Beflammungsrichtung()) return;
            loads.SetBeflammungsrichtung(value);
            break;
        }
        default:
            return;
    }
    Project()->SetChanged(true);
}

// ---------------------------------------------------------------------------------------------
// Numeric edits

bool TEingabeBelastungEditoren::ModelValue(int tag, double& value) const {
    const TPosition& position = *CurrentPosition();
    const TChannelLoads& loads = position.Loads();
    const TLoadList* list = loads.LoadList();
    const TBracket& bracket = position.Bracket();
    const TBracketScrewPositionList* bolts = bracket.BracketScrewPositions();
    switch (tag) {
        case ciGammag:
            value = loads.Gammag();
            return true;
        case ciGammaq:
            value = loads.Gammaq();
            return true;
        case ciLastabstand: {
            const auto* pair = dynamic_cast<const TLoadPair*>(list);
            const bool ownDistance = loads.LoadType() == ltPair || loads.LoadType() == ltRegular;
            value =
                ownDistance && pair ? pair->DistanceLoads() : FixedDistanceDisplay(position.ProductMode());
            return true;
        }
        case ciCharaktSchwingbreiteN:
            value = loads.CharaktSchwingbreiteN();
            return true;
        case ciCharaktSchwingbreiteV:
            value = loads.CharaktSchwingbreiteV();
            return true;
        case ciAnzahlLasten: {
            const auto* regular = dynamic_cast<const TLoadRegular*>(list);
            value = regular ? regular->NumberOfLoads() : 0;
            return true;
        }
        case ciToleranzfeld: {
            const auto* free = dynamic_cast<const TLoadNonRegular*>(list);
            value = free ? free->Toleranz() : 0;
            return true;
        }
        case ciBracketToleranz: {
            const auto* brackets = dynamic_cast<const TLoadBracket*>(list);
            value = brackets ? brackets->Toleranz() : 0;
            return true;
        }
        case ciBracketUe:
        case ciBracketUeFrontFace:
            value = bracket.Ue();
            return true;
        case ciBracketD:
        case ciBracketDFrontFace:
            value = bracket.d() - bracket.Ue();
            return true;
        case ciBracketX1:
            value = bracket.x1();
            return true;
        case ciBracketH:
            value = bracket.h();
            return true;
        case ciBracketStartX:
            value = bracket.startX();
            return true;
        case ciBracketZ1:
        case ciBracketZ1FrontFace:
            value = bracket.z1();
            return true;
        case ciBracketB:
            value = bracket.b();
            return true;
        case ciBracketY1:
            value = bracket.y1();
            return true;
        case ciBracketA:
            value = bracket.a();
            return true;
        case ciBracketBp:
            value = bracket.bp();
            return true;
        case ciBracketCp:
            value = bracket.cp();
            return true;
        case ciBoltSpacing:
            value = bolts && bolts->Count() >= 2 ? bolts->GetFirstDistance() : 0;
            return true;
        case ciBoltCount:
            value = bolts ? bolts->Count() : 0;
            return true;
        case ciBracketN:
            value = bracket.N();
            return true;
        case ciBracketVy:
            value = bracket.Vy();
            return true;
        case ciBracketVz:
            value = bracket.Vz();
            return true;
        case ciBracketMx:
            value = bracket.Mx();
            return true;
        case ciBracketMy:
            value = bracket.My();
            return true;
        case ciBracketMz:
            value = bracket.Mz();
            return true;
        default:
            return false;
    }
}

bool TEingabeBelastungEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    if (!CurrentPosition()) return false;
    const int tag = Tag(aValidateEdit);
    const bool metric = IsMetric();
    TEditFormat format{};
    if (!LoadsFormat(tag, metric, format)) {
        const TBracketTag* t = FindBracketTag(tag);
        if (!t) return false;
        format = metric ? t->metric : t->imperial;
        if (tag == ciBracketStartX) {
            // The bracket may stand out over the channel's start by its width, and reach its end.
            format.min = -CurrentPosition()->Bracket().b();
            format.max = std::nearbyint(CurrentPosition()->Channel().Laenge());
        }
    }
    QString suffix;
    switch (format.unit) {
        case TUnit::Length:
            suffix = QString::fromStdString(GetEinheitLaenge(false));
            break;
        case TUnit::Force:
            suffix = QString::fromStdString(GetEinheitKraft(false));
            break;
        case TUnit::Moment:
            suffix = QString::fromStdString(GetEinheitMoment());
            break;
        case TUnit::None:
            break;
    }
    if (format.integer)
        SetIntegerFormat(aValidateEdit, static_cast<int>(format.min), static_cast<int>(format.max), suffix,
                         true, true);
    else
        SetFloatFormat(aValidateEdit, format.decimals, format.min, format.max, suffix, true, true);
    double value = 0;
    ModelValue(tag, value);
    aValidateEdit->SetValue(value);
    return bound;
}

void TEingabeBelastungEditoren::ValidateEditEnter(QObject* Sender) {
    TCustomEditoren::ValidateEditEnter(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit || !Grafik()) return;
    const int sortOrder = BracketSortOrder(Tag(edit));
    if (sortOrder > 0)
        Grafik()->HighlightConstuction(sortOrder);
    else
        Grafik()->UnHighlight();
}

void TEingabeBelastungEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit || !CurrentPosition() || !Project()) return;
    const int tag = Tag(edit);
    double shown = 0;
    if (!ModelValue(tag, shown)) return;
    const double value = edit->Value();
    if (value == shown) return;
    const TLoadType type = CurrentPosition()->Loads().LoadType();
    if (tag == ciLastabstand && type != ltPair && type != ltRegular) return;
    WriteValue(tag, value);
    Project()->SetChanged(true);
}

void TEingabeBelastungEditoren::WriteValue(int tag, double value) {
    TPosition& position = *CurrentPosition();
    TChannelLoads& loads = position.Loads();
    TLoadList* list = loads.LoadList();
    TBracket& bracket = position.Bracket();
    TBracketScrewPositionList* bolts = bracket.BracketScrewPositions();
    switch (tag) {
        case ciGammag:
            return loads.SetGammag(value);
        case ciGammaq:
            return loads.SetGammaq(value);
        case ciLastabstand:
            if (auto* pair = dynamic_cast<TLoadPair*>(list)) pair->SetDistanceLoads(value);
            return;
        case ciCharaktSchwingbreiteN:
            return loads.SetCharaktSchwingbreiteN(value);
        case ciCharaktSchwingbreiteV:
            return loads.SetCharaktSchwingbreiteV(value);
        case ciAnzahlLasten:
            if (auto* regular = dynamic_cast<TLoadRegular*>(list))
                regular->SetNumberOfLoads(
                    static_cast<uint8_t>(std::clamp(std::nearbyint(value), 0.0, 255.0)));
            return;
        case ciToleranzfeld:
            if (auto* free = dynamic_cast<TLoadNonRegular*>(list)) free->SetToleranz(value);
            return;
        case ciBracketToleranz:
            if (auto* brackets = dynamic_cast<TLoadBracket*>(list)) brackets->SetToleranz(value);
            return;
        case ciBracketUe:
        case ciBracketUeFrontFace:
            return bracket.SetUe(value);
        case ciBracketD:
        case ciBracketDFrontFace:
            return bracket.Setd(bracket.Ue() + value);
        case ciBracketX1:
            return bracket.Setx1(value);
        case ciBracketH:
            if (LinkedEqual(bracket.z1(), bracket.h() - 10)) bracket.Setz1(value - 10);
            return bracket.Seth(value);
        case ciBracketStartX:
            return bracket.SetstartX(value);
        case ciBracketZ1:
        case ciBracketZ1FrontFace:
            return bracket.Setz1(value);
        case ciBracketB: {
            if (LinkedEqual(bracket.x1(), bracket.b() / 2)) bracket.Setx1(value / 2);
            bracket.Setb(value);
            const TChannelPosition cp = position.Geometry().ChannelPosition();
            if ((cp == cpTopOfSlabBracket || cp == cpFrontFaceBracket) && bolts) {
                bolts->Arrange(bolts->GetFirstDistance(), bracket.b());
                bracket.SetstartX(position.Channel().Laenge() / 2 - bracket.b() / 2);
            }
            return;
        }
        case ciBracketY1:
            return bracket.Sety1(value);
        case ciBracketA:
            return bracket.Seta(value);
        case ciBracketBp:
            return bracket.Setbp(value);
        case ciBracketCp:
            return bracket.Setcp(value);
        case ciBoltSpacing:
            if (bolts) bolts->Arrange(value, bracket.b());
            return;
        case ciBoltCount:
            if (bolts) {
                const double spacing = bolts->GetFirstDistance();
                bolts->Clear();
                const int count = static_cast<int>(std::nearbyint(value));
                for (int i = 0; i < count; ++i)
                    if (TBracketScrewPosition* bolt = bolts->NewItem()) bolt->Setx(0);
                bolts->Arrange(spacing, bracket.b());
            }
            return;
        case ciBracketN:
            return bracket.SetN(value);
        case ciBracketVy:
            return bracket.SetVy(value);
        case ciBracketVz:
            return bracket.SetVz(value);
        case ciBracketMx:
            return bracket.SetMx(value);
        case ciBracketMy:
            return bracket.SetMy(value);
        case ciBracketMz:
            return bracket.SetMz(value);
        default:
            return;
    }
}
