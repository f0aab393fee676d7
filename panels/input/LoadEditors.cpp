/*
 * Links the check boxes, combo boxes and numeric edits of the load panels to the loads of the
 * current position. The init methods bind a control through the base class, give combo boxes and
 * numeric edits their items or format, and show the model's value when there is a position. The
 * handlers call the base handler first, then read the control, compare it with the model and
 * return early when nothing differs. A real change goes to Apply as the control's tag plus a
 * function that alters a position, so no handler writes to the model itself.
 */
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
#include "LoadEdits.h"
#include "PanelTexts.h"
#include "ParameterBracket.h"
#include "PraxorParameter.h"

namespace {

// The construction the drawing highlights while a bracket edit has the focus.
constexpr std::pair<int, int> kBracketSortOrders[] = {
    {ciBracketUe, 114},         {ciBracketUeFrontFace, 114}, {ciBracketD, 115},
    {ciBracketDFrontFace, 115}, {ciBracketX1, 119},          {ciBracketH, 113},
    {ciBracketStartX, 123},     {ciBracketZ1, 121},          {ciBracketZ1FrontFace, 121},
    {ciBracketB, 118},          {ciBracketY1, 120},          {ciBracketA, 124},
    {ciBracketBp, 131},         {ciBracketCp, 132},          {ciBoltSpacing, 133},
    {ciBracketN, 125},          {ciBracketVy, 127},          {ciBracketVz, 126},
    {ciBracketMx, 128},         {ciBracketMy, 129},          {ciBracketMz, 130},
};

// Reads the value stored with the selected item, so the order of the items carries no meaning.
// With no selection the data is invalid and toInt gives 0, which could pass for an enumerator;
// ComboBoxChange therefore rejects a negative index before it calls this.
template <typename Enum>
Enum ItemValue(const TJvComboBox* box) {
    return static_cast<Enum>(box->currentData().toInt());
}

// Selects by stored value, not by text. findData gives -1 when no item matches; the box then shows
// its first item or, with firstWhenNone false, no selection at all.
void SelectItemOfValue(TJvComboBox* box, int value, bool firstWhenNone) {
    const int found = box->findData(value);
    box->setCurrentIndex(found >= 0 ? found : (firstWhenNone ? 0 : -1));
}

void FillItems(TJvComboBox* box, const std::vector<std::pair<QString, int>>& items) {
    // Clearing the box and adding the first item both move the current index. Blocked signals keep
    // this refill from being reported like a choice by the user.
    const QSignalBlocker block(box);
    box->clear();
    for (const auto& [text, value] : items) box->addItem(text, value);
}

}  // namespace

double TEingabeBelastungEditoren::FixedDistanceDisplay(TProductMode mode) { return FixedLoadDistance(mode); }

// Several tags may share one number: ciBracketUe and ciBracketUeFrontFace both give 114. A number
// therefore can't be turned back into a single tag.
int TEingabeBelastungEditoren::BracketSortOrder(int tag) {
    for (const auto& [item, sortOrder] : kBracketSortOrders)
        if (item == tag) return sortOrder;
    return 0;
}

// ---------------------------------------------------------------------------------------------
// Check boxes

void TEingabeBelastungEditoren::Init_chkDynamischeBelastung(TCheckBox* box, int aTag) {
    InitCheckBox(box, aTag);
    // Without a current position the box is still bound, but its check mark is not taken from any
    // model.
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

// Fire has no flag of its own in the loads: the box is checked for every duration other than
// fwdNone, the same test the switch table uses for reading.
void TEingabeBelastungEditoren::InitBrandbelastung(TCheckBox* box, int aTag) {
    InitCheckBox(box, aTag);
    if (CurrentPosition())
        SetCheckedSilent(box, CurrentPosition()->Loads().Feuerwiderstandsdauer() != fwdNone);
}

namespace {
// A switch of the panel: its item and how it is read and written.
struct TLoadSwitch {
    int item;
    // Plain function pointers, so the lambdas in the table can't capture anything; whatever they
    // need must come in as arguments.
    bool (*read)(const TChannelLoads&);
    void (*write)(TChannelLoads&, bool);
};

// CheckBoxClick finds its switch here by tag. A further check box needs a row in this table,
// otherwise its click sends no edit.
const TLoadSwitch kLoadSwitches[] = {
    {ciDynamischeBelastung, [](const TChannelLoads& l) { return l.DynamischeBelastung(); },
     [](TChannelLoads& l, bool v) { l.SetDynamischeBelastung(v); }},
    {ciBemessungslasten, [](const TChannelLoads& l) { return l.Bemessungslasten(); },
     [](TChannelLoads& l, bool v) { l.SetBemessungslasten(v); }},
    {ciVerschiebebereich, [](const TChannelLoads& l) { return l.Verschiebebereich(); },
     [](TChannelLoads& l, bool v) { l.SetVerschiebebereich(v); }},
    {ciDruckleiste, [](const TChannelLoads& l) { return l.Druckleiste(); },
     [](TChannelLoads& l, bool v) { l.SetDruckleiste(v); }},
    // Fire on is R90 until a duration is chosen.
    {ciBrandbelastung, [](const TChannelLoads& l) { return l.Feuerwiderstandsdauer() != fwdNone; },
     [](TChannelLoads& l, bool v) { l.SetFeuerwiderstandsdauer(v ? fwdR90 : fwdNone); }},
};
}  // namespace

// Looks up the clicked box in kLoadSwitches and sends at most one edit. A tag without a row runs
// through the loop and ends with the base handling alone.
void TEingabeBelastungEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box || !CurrentPosition() || !Project()) return;
    const int tag = Tag(box);
    const bool checked = box->isChecked();
    for (const TLoadSwitch& sw : kLoadSwitches) {
        if (sw.item != tag) continue;
        // A box that already agrees with the model causes no edit.
        if (sw.read(CurrentPosition()->Loads()) == checked) return;
        // The function pointer and the new state are captured by value, so the edit depends
        // neither on the check box nor on the loop variable and works on whatever position it is
        // handed.
        Apply({tag, [write = sw.write, checked](TPosition& p) { write(p.Loads(), checked); }});
        return;
    }
}

// ---------------------------------------------------------------------------------------------
// Combo boxes

void TEingabeBelastungEditoren::Init_cbLasttyp(TJvComboBox* box, int aTag) {
    // The items must be in place before the selection, which searches them. ltBracket has no item
    // here, so the fallback shows the first one.
    FillItems(
        box,
        {{Text(1095), ltSingle}, {Text(1096), ltPair}, {Text(1097), ltRegular}, {Text(1098), ltnonregular}});
    InitComboBox(box, aTag);
    if (CurrentPosition()) SelectItemOfValue(box, CurrentPosition()->Loads().LoadType(), true);
}

void TEingabeBelastungEditoren::InitFeuerwiderstandsdauer(TJvComboBox* box, int aTag) {
    // fwdNone has no item: while fire is off the search fails and the box stays without a
    // selection instead of suggesting R90.
    FillItems(box, {{"R90", fwdR90}, {"R120", fwdR120}});
    InitComboBox(box, aTag);
    if (CurrentPosition()) SelectItemOfValue(box, CurrentPosition()->Loads().Feuerwiderstandsdauer(), false);
}

void TEingabeBelastungEditoren::InitBeflammungsrichtung(TJvComboBox* box, int aTag) {
    FillItems(box, {{Text(20000016), brEinseitig}, {Text(20000017), brMehrseitig}});
    InitComboBox(box, aTag);
    if (CurrentPosition()) SelectItemOfValue(box, CurrentPosition()->Loads().Beflammungsrichtung(), false);
}

void TEingabeBelastungEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    // A negative index means an emptied box or a cleared selection, so there is no item value to
    // send.
    if (!box || box->currentIndex() < 0 || !CurrentPosition() || !Project()) return;
    const TChannelLoads& loads = CurrentPosition()->Loads();
    const int tag = Tag(box);
    switch (tag) {
        case ciLasttyp: {
            const auto value = ItemValue<TLoadType>(box);
            if (value == loads.LoadType()) return;
            return Apply({tag, [value](TPosition& p) {
                              // The type is set before the list is fetched, so the list belongs to
                              // the new type. Both changes sit in one function and thus form one
                              // edit. For a channel length of 300 the first load gets x = 150; a
                              // missing list or load is skipped.
                              p.Loads().SetLoadType(value);
                              // The new list's first load stands in the middle of the channel.
                              if (TLoadList* list = p.Loads().LoadList())
                                  if (TLoad* first = list->GetLoad(0)) first->Setx(p.Channel().Laenge() / 2);
                          }});
        }
        case ciFeuerwiderstandsdauer: {
            const auto value = ItemValue<TFeuerwiderstandsdauer>(box);
            if (value == loads.Feuerwiderstandsdauer()) return;
            return Apply({tag, [value](TPosition& p) { p.Loads().SetFeuerwiderstandsdauer(value); }});
        }
        case ciBeflammungsrichtung: {
            const auto value = ItemValue<TBeflammungsrichtung>(box);
            if (value == loads.Beflammungsrichtung()) return;
            return Apply({tag, [value](TPosition& p) { p.Loads().SetBeflammungsrichtung(value); }});
        }
        default:
            return;
    }
}

// ---------------------------------------------------------------------------------------------
// Numeric edits

bool TEingabeBelastungEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    // The base binding is made for every tag, but its result is returned only when there is a
    // position and LoadFieldFormat knows the tag. In the other cases the method returns false and
    // leaves format and value alone.
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    if (!CurrentPosition()) return false;
    const int tag = Tag(aValidateEdit);
    TLoadFieldFormat format;
    if (!LoadFieldFormat(tag, *CurrentPosition(), format)) return false;
    QString suffix;
    switch (format.unit) {
        case TLoadFieldUnit::Length:
            suffix = QString::fromStdString(GetEinheitLaenge(false));
            break;
        case TLoadFieldUnit::Force:
            suffix = QString::fromStdString(GetEinheitKraft(false));
            break;
        case TLoadFieldUnit::Moment:
            suffix = QString::fromStdString(GetEinheitMoment());
            break;
        case TLoadFieldUnit::None:
            break;
    }
    // Integer fields lose any fraction of their limits in the cast, so those limits have to be
    // whole numbers that fit an int.
    if (format.integer)
        SetIntegerFormat(aValidateEdit, static_cast<int>(format.min), static_cast<int>(format.max), suffix,
                         true, true);
    else
        SetFloatFormat(aValidateEdit, format.decimals, format.min, format.max, suffix, true, true);
    // A force or moment held at the end of its range would be understated: beyond it the entry is
    // refused, as in the load grid. Lengths, factors and counts are held there.
    if (format.unit == TLoadFieldUnit::Force || format.unit == TLoadFieldUnit::Moment)
        aValidateEdit->RefuseDesignLoadsOutsideBounds(suffix);
    else
        aValidateEdit->SetRefusedOutsideBounds(QString(), QString());
    // The value is set last, once decimals, bounds, suffix and the rule for entries out of range
    // are in place. It stays 0 if the field can't be read.
    double value = 0;
    ReadLoadField(*CurrentPosition(), tag, value);
    aValidateEdit->SetValue(value);
    return bound;
}

// Entering ciBracketB, for example, highlights construction 118. An edit without a number clears
// the highlight, so that of the previously focused bracket edit doesn't linger.
void TEingabeBelastungEditoren::ValidateEditEnter(QObject* Sender) {
    TCustomEditoren::ValidateEditEnter(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit || !Grafik()) return;
    const int sortOrder = BracketSortOrder(Tag(edit));
    if (sortOrder > 0)
        Grafik()->HighlightConstruction(sortOrder);
    else
        Grafik()->UnHighlight();
}

void TEingabeBelastungEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit || !CurrentPosition() || !Project()) return;
    const int tag = Tag(edit);
    double shown = 0;
    // Doubles as the test whether the tag is a load or bracket field; for others nothing is sent.
    if (!ReadLoadField(*CurrentPosition(), tag, shown)) return;
    const double value = edit->Value();
    // The comparison is exact, without a tolerance: even the smallest difference from the model
    // counts as an edit.
    if (value == shown) return;
    const TLoadType type = CurrentPosition()->Loads().LoadType();
    // Only pairs and regular rows have a load distance of their own. For the other types the
    // number on display must not be written to the model.
    if (tag == ciLastabstand && type != ltPair && type != ltRegular) return;
    Apply(LoadFieldEdit(tag, value));
}
