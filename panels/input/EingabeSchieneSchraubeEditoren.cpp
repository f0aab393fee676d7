/*
 * Ties the inputs of the channel and bolt panel to the current position and turns what the user
 * enters into changes of it. The Init methods fill a control, store its change item as the tag and
 * show the position's value, with the lists' signals blocked so that loading is not taken for
 * input. The event handlers find the field by that tag and hand Apply the item with a small
 * function that writes the new value into the position. Effects on other fields, such as the
 * anchor count, are left to the session. A free length goes its own way: it is read when the list
 * loses the focus, rounded and held within the catalogue's bounds.
 */
#include "EingabeSchieneSchraubeEditoren.h"

#include <QToolTip>
#include <algorithm>
#include <cmath>
#include <vector>

#include "ChangeItems.h"
#include "ConstructionSortOrders.h"
#include "ControlTag.h"
#include "DesignRules.h"
#include "Grafik.h"
#include "PanelTexts.h"
#include "PositionDefaults.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "RegistryHelper.h"
#include "TextIds.h"
#include "TextProvider.h"
#include "ValidateEditValue.h"
#include "VandrekUnits.h"

namespace {

void AddItem(TJvComboBox* box, const QString& text, const QVariant& data) { box->addItem(text, data); }

// A value that is not in the list gives index -1, so the box then shows no item.
void SelectData(TJvComboBox* box, const QVariant& data) { box->setCurrentIndex(box->findData(data)); }

// Texts of a refused or limited free length.

// The reason a typed length was refused or limited, at the list; an empty text clears it.
void ShowLengthHint(TJvComboBox* box, const QString& hint) {
    box->setProperty("InputHint", hint);
    box->setToolTip(hint);
    // The reason pops up right below a visible box; for a hidden box it is only kept as tool tip
    // and property.
    if (!hint.isEmpty() && box->isVisible())
        QToolTip::showText(box->mapToGlobal(QPoint(0, box->height())), hint, box);
}

// Decimals of an inch length, as the imperial length edits show it.
constexpr int kInchDecimals = 3;

// A standard length as the list shows it: whole millimetres, or the catalogue's inches with up to
// three decimals and no trailing zeros (21.654 in, 12 in), so that the item names the very length
// that the catalogue look-up matches.
QString LengthItemText(double length, bool imperial, const QString& unit) {
    if (!imperial) return QString::asprintf("%.0f", length) + unit;
    // The fixed three decimals guarantee a decimal point at which the chopping of zeros stops, so
    // whole digits are not lost: 120 goes from 120.000 to 120. and then to 120.
    QString text = QString::number(length, 'f', 3);
    while (text.endsWith(QLatin1Char('0'))) text.chop(1);
    if (text.endsWith(QLatin1Char('.'))) text.chop(1);
    return text + unit;
}

// Selects the item of the channel's length; none when the list lacks it.
void SelectLength(TJvComboBox* box, double length, bool imperial) {
    // The first match wins. Lengths are compared by the catalogue's rule for the unit system
    // instead of by findData, and without a match the index stays -1, which clears the selection.
    int found = -1;
    for (int i = 0; i < box->count() && found < 0; ++i)
        if (IsSameStandardLength(box->itemData(i).toDouble(), length, imperial)) found = i;
    box->setCurrentIndex(found);
}

// The edit's value differs from the model's as the edit would show the model's value.
}  // namespace

// ---- bindings ------------------------------------------------------------------------------

void TSchieneSchraubeEditoren::Init_rbLasteinleitungSchiene(TRadioButton* aRadioButton, int aTag) {
    InitRadioButton(aRadioButton, aTag);
    // Both radio buttons derive their state from the same channel position, so one of them is on
    // and the other off.
    SetRadioCheckedSilent(aRadioButton, !IsBracketPosition(CurrentPosition()->Geometry().ChannelPosition()));
}

void TSchieneSchraubeEditoren::Init_rbLasteinleitungBracket(TRadioButton* aRadioButton, int aTag) {
    InitRadioButton(aRadioButton, aTag);
    SetRadioCheckedSilent(aRadioButton, IsBracketPosition(CurrentPosition()->Geometry().ChannelPosition()));
}

void TSchieneSchraubeEditoren::Init_chkAnkeranzahl(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, CurrentPosition()->Channel().UserAnkeranzahl());
}

void TSchieneSchraubeEditoren::Init_chkAbstandsmontage(TCheckBox* aCheckBox, int aTag) {
    InitCheckBox(aCheckBox, aTag);
    SetCheckedSilent(aCheckBox, CurrentPosition()->Geometry().Abstandsmontage());
}

void TSchieneSchraubeEditoren::Init_cbSchienenPosition(TJvComboBox* aComboBox, int aTag) {
    // Clearing a list and adding its first item both move the current index. Without the blocker
    // those moves would reach the change handler as if the user had chosen something.
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    const TChannelPosition current = CurrentPosition()->Geometry().ChannelPosition();
    // Only positions of the kind in force are offered, three for a bracket or five for a member.
    // Changing the kind is the radio buttons' task, after which this list must be filled again.
    // Each item carries its enumeration value as an int, which ComboBoxChange casts back.
    if (IsBracketPosition(current)) {
        AddItem(aComboBox, Text(1472), int(cpTopOfSlabBracket));
        AddItem(aComboBox, Text(1473), int(cpFrontFaceBracket));
        AddItem(aComboBox, Text(1474), int(cpGeneralBracket));
    } else {
        AddItem(aComboBox, Text(1101), int(cpDecke));
        AddItem(aComboBox, Text(1102), int(cpWand));
        AddItem(aComboBox, Text(1103), int(cpBoden));
        AddItem(aComboBox, Text(1104), int(cpRippeUnten));
        AddItem(aComboBox, Text(1105), int(cpRippeSeitlich));
    }
    InitComboBox(aComboBox, aTag);
    SelectData(aComboBox, int(current));
}

void TSchieneSchraubeEditoren::Init_cbMaterial(TJvComboBox* aComboBox, int aTag) {
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    AddItem(aComboBox, Text(1021), int(rmSt));
    AddItem(aComboBox, Text(1106), int(rmA4));
    InitComboBox(aComboBox, aTag);
    SelectData(aComboBox, int(CurrentPosition()->Channel().Material()));
}

void TSchieneSchraubeEditoren::Init_cbLaengenTyp(TJvComboBox* aComboBox, int aTag) {
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    AddItem(aComboBox, Text(1108), int(clStandard));
    AddItem(aComboBox, Text(1109), int(clUser));
    InitComboBox(aComboBox, aTag);
    SelectData(aComboBox, int(CurrentPosition()->Channel().ChannelLength()));
}

// Fills the channel list and selects the position's channel. Loading can change the position here:
// a single channel that is not among the choices is given up for the first entry.
void TSchieneSchraubeEditoren::Init_cbSchiene(TJvComboBox* aComboBox, int aTag) {
    const TPosition& pos = *CurrentPosition();
    const TChannel& channel = pos.Channel();
    {
        const QSignalBlocker quiet(aComboBox);
        aComboBox->clear();
        // The first entry stands for no particular channel. ComboBoxChange recognises it by index
        // 0, so it has to stay in front.
        AddItem(aComboBox, Text(1168), QString());
        if (FDBRailsList) {
            const bool supervisor = IsSupervisorRails();
            for (const TDBRail* rail : ChannelChoices(pos, *FDBRailsList, supervisor))
                AddItem(aComboBox, QString::fromStdString(ChannelChoiceName(*rail, supervisor)),
                        QString::fromStdString(rail->GUID()));
        }
        InitComboBox(aComboBox, aTag);
    }
    {
        const QSignalBlocker quiet(aComboBox);
        // Stays null when no single channel is set, when there is no channel list or when the list
        // does not know the stored GUID.
        const TDBRail* rail =
            channel.EinzelSchiene() && FDBRailsList ? FDBRailsList->GetRailByGUID(channel.Typ()) : nullptr;
        if (!channel.EinzelSchiene())
            aComboBox->setCurrentIndex(0);
        else
            aComboBox->setCurrentIndex(rail ? aComboBox->findData(QString::fromStdString(rail->GUID())) : -1);
    }
    // Index -1 means that the stored channel is unknown or not offered for this position. The
    // first entry is selected silently and the handler then called directly, because the blocked
    // signal does not do it; the position thereby loses its single channel and gets the default
    // channel of its material.
    if (aComboBox->currentIndex() < 0) {
        {
            const QSignalBlocker quiet(aComboBox);
            aComboBox->setCurrentIndex(0);
        }
        ComboBoxChange(aComboBox);
    }
}

// Fills the length list in one of two modes. With a standard length the list is closed and a
// choice takes effect at once through OnChange; with a free length it can be typed into and takes
// effect on leaving, through OnExit.
void TSchieneSchraubeEditoren::Init_cbLaenge(TJvComboBox* aComboBox, int aTag) {
    const TPosition& pos = *CurrentPosition();
    const TChannel& channel = pos.Channel();
    const bool freeLength = channel.ChannelLength() == clUser;
    const bool imperial = pos.ProductMode() == pmUSA_imperial;
    const QString unit = QString::fromStdString(GetEinheitLaenge(false));
    const QSignalBlocker quiet(aComboBox);
    aComboBox->clear();
    InitComboBox(aComboBox, aTag);
    // Has to follow InitComboBox, so that the handler which does not belong to the mode is gone
    // whatever was bound there. With OnChange left in place, a free length would be applied while
    // the user is still choosing.
    if (freeLength) {
        aComboBox->OnChange = nullptr;
        aComboBox->setEditable(true);
        // Keeps Qt from adding typed text as a new item when Enter is pressed; such an item would
        // carry no length as its data.
        aComboBox->setInsertPolicy(QComboBox::NoInsert);
        // An editable box has a completer by default that would extend typed digits to a listed
        // length. It belongs to the line edit, so it can only be removed after setEditable.
        aComboBox->setCompleter(nullptr);
    } else {
        aComboBox->OnExit = nullptr;
        aComboBox->setEditable(false);
    }
    // The session gives a standard length the channel does not offer up when the channel or the
    // kind of length changes (TakeOfferedStandardLength); any other length missing from the list
    // shows no item. A free length is offered beside the standard ones.
    std::vector<double> lengths = StandardLengths(pos, FDBRailsList, FDBRailsLengthList);
    // The channel's own free length is put in order among the standard ones so that it can be
    // selected: 225 between 200 and 250, for example.
    if (freeLength && std::find(lengths.begin(), lengths.end(), channel.Laenge()) == lengths.end()) {
        lengths.push_back(channel.Laenge());
        std::sort(lengths.begin(), lengths.end());
    }
    // The item carries the catalogue's own value: in US imperial a length rounded for the list
    // would match no catalogue row.
    for (double v : lengths) AddItem(aComboBox, LengthItemText(v, imperial, unit), v);
    SelectLength(aComboBox, channel.Laenge(), imperial);
}

// Binds an edit and sets its format, range and value by its tag. The result is that of the base
// class for the four items known here and false for other tags.
bool TSchieneSchraubeEditoren::InitValidateEdit(TJvValidateEdit* aValidateEdit, int aTag) {
    const bool bound = TCustomEditoren::InitValidateEdit(aValidateEdit, aTag);
    const TPosition& pos = *CurrentPosition();
    const QString unit = QString::fromStdString(GetEinheitLaenge(false));
    const bool metric = IsMetric();
    // Lengths are whole numbers in metric units and have three decimals otherwise. The format is
    // set before the value, so the value is shown in the right form.
    auto length = [&](int max, double value) {
        if (metric)
            SetIntegerFormat(aValidateEdit, 0, max, unit, true, true);
        else
            SetFloatFormat(aValidateEdit, 3, 0, max, unit, true, true);
        aValidateEdit->SetValue(value);
    };
    switch (Tag(aValidateEdit)) {
        case ciAnkeranzahl:
            // An anchor count runs from 2 to 100.
            SetIntegerFormat(aValidateEdit, 2, 100, QString(), true, true);
            aValidateEdit->SetValue(pos.Channel().Ankeranzahl());
            return bound;
        case ciAnbauteildicke:
            // The upper limit depends on the load type, not on the channel position: 20 for a
            // bracket load and 500 for other loads.
            length(pos.Loads().LoadType() == ltBracket ? 20 : 500, pos.Geometry().Anbauteildicke());
            return bound;
        case ciAbstand:
            length(250, pos.Geometry().Abstand());
            return bound;
        case ciEinspanngrad:
            // The value has one decimal and lies between 1 and 2.
            SetFloatFormat(aValidateEdit, 1, 1, 2, QString(), true, true);
            aValidateEdit->SetValue(pos.Geometry().Abstandsmontage_Alpham());
            return bound;
        default:
            return false;
    }
}

// ---- handlers ------------------------------------------------------------------------------

void TSchieneSchraubeEditoren::ValidateEditEnter(QObject* Sender) {
    TCustomEditoren::ValidateEditEnter(Sender);
    // Without a drawing there is nothing to highlight.
    if (!qobject_cast<TJvValidateEdit*>(Sender) || !Grafik()) return;
    switch (Tag(Sender)) {
        case ciAnbauteildicke:
            Grafik()->HighlightConstruction(soMassAnbauteildicke);
            break;
        case ciAbstand:
            Grafik()->HighlightConstruction(soMassAbstand);
            break;
        default:
            // Inputs without a dimension of their own, such as the anchor count, clear the
            // highlight left by the input visited before.
            Grafik()->UnHighlight();
    }
}

namespace {
// A length of the fixture or stand-off: its item and how it is read and written.
struct TMountingField {
    // Serves both as the tag of the edit and as the item reported with the change.
    int item;
    // Plain function pointers, so the entries of the table must be lambdas without captures.
    double (*read)(const TGeometry&);
    void (*write)(TGeometry&, double);
};

// ValidateEditExit finds the field for an edit here. A further geometry value needs an entry in
// this table as well as its format in InitValidateEdit.
const TMountingField kMountingFields[] = {
    {ciAnbauteildicke, [](const TGeometry& g) { return g.Anbauteildicke(); },
     [](TGeometry& g, double v) { g.SetAnbauteildicke(v); }},
    {ciAbstand, [](const TGeometry& g) { return g.Abstand(); },
     [](TGeometry& g, double v) { g.SetAbstand(v); }},
    {ciEinspanngrad, [](const TGeometry& g) { return g.Abstandsmontage_Alpham(); },
     [](TGeometry& g, double v) { g.SetAbstandsmontage_Alpham(v); }},
};
}  // namespace

void TSchieneSchraubeEditoren::ValidateEditExit(QObject* Sender) {
    TCustomEditoren::ValidateEditExit(Sender);
    auto* edit = qobject_cast<TJvValidateEdit*>(Sender);
    if (!edit) return;
    const int tag = Tag(edit);
    if (tag == ciAnkeranzahl) {
        const int count = edit->AsInteger();
        // Leaving the edit without a new count must not count as a change.
        if (count == CurrentPosition()->Channel().Ankeranzahl()) return;
        return Apply({tag, [count](TPosition& p) { p.Channel().SetAnkeranzahl(count); }});
    }
    for (const TMountingField& field : kMountingFields) {
        if (field.item != tag) continue;
        // Compares at the precision the edit shows. A model value of 12.3456 appears as 12.346
        // with three decimals, and merely passing through the edit must not replace it with the
        // rounded number.
        if (!ShownValueDiffers(edit, field.read(CurrentPosition()->Geometry()))) return;
        const double value = edit->Value();
        // The write function and the value are captured by copy, so the change depends neither on
        // the edit nor on the table loop.
        return Apply({tag, [write = field.write, value](TPosition& p) { write(p.Geometry(), value); }});
    }
}

void TSchieneSchraubeEditoren::CheckBoxClick(QObject* Sender) {
    TCustomEditoren::CheckBoxClick(Sender);
    auto* box = qobject_cast<TCheckBox*>(Sender);
    if (!box) return;
    const int tag = Tag(box);
    const bool on = box->isChecked();
    if (tag == ciAbstandsmontage) {
        Apply({tag, [on](TPosition& p) { p.Geometry().SetAbstandsmontage(on); }});
    } else if (tag == ciUserAnkeranzahl) {
        // The anchor count follows by the session's rule.
        Apply({tag, [on](TPosition& p) { p.Channel().SetUserAnkeranzahl(on); }});
    }
}

// Turns the choice in a list into a change of the position. Position, material and kind of length
// are dropped when they equal the present value, whereas a length or a channel is applied even
// when it is chosen again.
void TSchieneSchraubeEditoren::ComboBoxChange(QObject* Sender) {
    TCustomEditoren::ComboBoxChange(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    if (!box) return;
    const TPosition& pos = *CurrentPosition();
    const TChannel& c = pos.Channel();
    // Invalid when no item is selected, which the cases below test before they convert it.
    const QVariant data = box->currentData();
    const int tag = Tag(box);
    switch (tag) {
        case ciChannelPosition: {
            if (!data.isValid()) return;
            const auto where = static_cast<TChannelPosition>(data.toInt());
            if (where == pos.Geometry().ChannelPosition()) return;
            return Apply({tag, [where](TPosition& p) { p.Geometry().SetChannelPosition(where); }});
        }
        case ciMaterial: {
            if (!data.isValid()) return;
            const auto m = static_cast<TRailMaterial>(data.toInt());
            if (m == c.Material()) return;
            return Apply({tag, [m](TPosition& p) { p.Channel().SetMaterial(m); }});
        }
        case ciLaenge: {
            // An empty list (a single channel the catalogue does not know) has no length to take.
            if (!data.isValid()) return;
            const double length = data.toDouble();
            // The anchor count and a fixed bracket follow by the session's rules.
            return Apply({tag, [length](TPosition& p) { p.Channel().SetLaenge(length); }});
        }
        case ciSchiene: {
            // Index 0 is the entry for no particular channel, and an index of -1 is treated the
            // same way.
            const bool single = box->currentIndex() > 0;
            const QString guid = data.toString();
            // A listed channel without a GUID is stored under kNoChannelGuid, so that it stays
            // distinct from the empty type of the first entry.
            const std::string typ = !single          ? std::string()
                                    : guid.isEmpty() ? std::string(kNoChannelGuid)
                                                     : guid.toStdString();
            return Apply({tag, [single, typ](TPosition& p) {
                              TChannel& channel = p.Channel();
                              channel.SetEinzelSchiene(single);
                              // Without a single channel the type still gets a value, the default
                              // for the material the channel has when the change is carried out.
                              channel.SetTyp(single ? typ : DefaultChannelGuid(channel.Material()));
                          }});
        }
        case ciLaengenTyp: {
            if (!data.isValid()) return;
            const auto kind = static_cast<TChannelLength>(data.toInt());
            if (kind == c.ChannelLength()) return;
            // A standard length ends the own anchor count by the session's rule.
            return Apply({tag, [kind](TPosition& p) { p.Channel().SetChannelLength(kind); }});
        }
        default:
            return;
    }
}

void TSchieneSchraubeEditoren::ComboBoxExit(QObject* Sender) {
    TCustomEditoren::ComboBoxExit(Sender);
    auto* box = qobject_cast<TJvComboBox*>(Sender);
    // Only the length list accepts typed text, so the other lists have nothing to do on leaving.
    if (box && Tag(box) == ciLaenge) TypedLength(box);
}

// Takes over a free length when the list is left. A usable number is written back in the list's
// own form and applied if it is new; anything else restores the channel's length and shows the
// reason.
void TSchieneSchraubeEditoren::TypedLength(TJvComboBox* box) {
    const TChannel& c = CurrentPosition()->Channel();
    const bool imperial = CurrentPosition()->ProductMode() == pmUSA_imperial;
    double typed = 0;
    const bool parsed = ParseUserNumber(box->currentText(), typed);
    TTypedLength length;
    // The finite test comes before ReadTypedLength, because infinity or a value that is not a
    // number cannot be rounded and held within bounds there.
    if (parsed && std::isfinite(typed) && ReadTypedLength(box->currentText(), typed, imperial, length)) {
        const QString shown =
            LengthItemText(length.value, imperial, QString::fromStdString(GetEinheitLaenge(false)));
        // The text is rewritten even when the length stays the same, so that a missing unit or
        // surplus decimals are put right in the box.
        box->setEditText(shown);
        // A length held at the catalogue's bounds says so at the list.
        ShowLengthHint(
            box, length.limit == 0
                     ? QString()
                     : Text(length.limit < 0 ? kTextLimitedToMin : kTextLimitedToMax).replace("%s", shown));
        // The hint has been set or cleared by now, so a repeated entry beyond the bounds still
        // gets its explanation although nothing changes.
        if (length.value == c.Laenge()) return;
        Apply({ciLaenge, [value = length.value](TPosition& p) { p.Channel().SetLaenge(value); }});
        return;
    }
    {
        // Goes back to the item of the channel's length, with signals blocked because the handler
        // is called explicitly below.
        const QSignalBlocker quiet(box);
        SelectLength(box, c.Laenge(), imperial);
    }
    // Text that is no number and a number that cannot be taken get different reasons.
    ShowLengthHint(box, Text(parsed ? kTextNotFinite : kTextEnterANumber));
    // The box shows the old length again, so this applies the value the channel already has. If no
    // item matched, the data is invalid and nothing is applied.
    ComboBoxChange(box);
}

// Converts a typed number to a length within the catalogue's bounds and notes in limit whether it
// was below (-1), above (1) or inside them (0). It fails only for a metric text that cannot be
// read as an integer.
bool TSchieneSchraubeEditoren::ReadTypedLength(const QString& text, double typed, bool imperial,
                                               TTypedLength& length) const {
    const double catalogueMin = FDBRailsList ? FDBRailsList->GetMinL() : 0;
    // Without a channel list the range ends at the largest 32-bit integer, which the metric branch
    // needs for its int bounds.
    const double catalogueMax = FDBRailsList ? FDBRailsList->GetMaxL() : 2147483647.0;
    if (imperial) {
        // Inches keep their fraction, to the thousandth the imperial length edits show.
        const double minL = RoundFloat(catalogueMin, kInchDecimals);
        // The bounds are rounded like the typed value, so entering a bound just as it is displayed
        // does not count as exceeding it.
        const double maxL = RoundFloat(catalogueMax, kInchDecimals);
        const double inches = RoundFloat(typed, kInchDecimals);
        length.value = std::clamp(inches, minL, maxL);
        // With bounds of 4 and 240, an entry of 300 becomes 240 with limit 1, and an entry of 3.5
        // becomes 4 with limit -1.
        length.limit = inches < minL ? -1 : inches > maxL ? 1 : 0;
        return true;
    }
    // Halves go to the even neighbour, so 100.5 gives 100 and 101.5 gives 102. By then the number
    // is whole, and llround only converts its type.
    const int minL = FDBRailsList ? int(std::llround(RoundHalfEven(catalogueMin))) : 0;
    const int maxL = FDBRailsList ? int(std::llround(RoundHalfEven(catalogueMax))) : 2147483647;
    int value = 0;
    if (!TextToInteger(text.toStdString(), value, minL, maxL)) return false;
    length.value = value;
    // The limit is judged on the rounded number, with halves to even under the default rounding
    // mode as for the bounds. With a maximum of 6000, an entry of 6000.5 rounds to 6000 and is not
    // reported as limited, while 6001 is.
    length.limit = std::nearbyint(typed) < minL ? -1 : std::nearbyint(typed) > maxL ? 1 : 0;
    return true;
}

void TSchieneSchraubeEditoren::RadioButtonClick(QObject* Sender) {
    TCustomEditoren::RadioButtonClick(Sender);
    if (!qobject_cast<TRadioButton*>(Sender)) return;
    // The present kind is read from the position, not from the buttons, since the click has
    // already changed those. In a bracket position a click on ciLoadDirect goes on and a click on
    // ciLoadBracket ends here.
    const bool bracket = IsBracketPosition(CurrentPosition()->Geometry().ChannelPosition());
    const int tag = Tag(Sender);
    // The choice in force changes nothing; the main window asks before it switches anything.
    if (!(tag == ciLoadDirect && bracket) && !(tag == ciLoadBracket && !bracket)) return;
    // With a handler set, the decision is left to it and nothing is applied here. Otherwise the
    // item goes to Apply without a write function, as no single field stands for this choice.
    if (OnLoadIntroduction)
        OnLoadIntroduction(tag);
    else
        Apply({tag, nullptr});
}
