/*
 * Implements the yes/no properties, flag and condition, each in a long form with its own id and
 * name and a short form that refers to a source property, and maps a property kind to its class,
 * name and text width. Saving, loading and Assign combine the base class's part with the class's
 * own. Values cross between the four classes through AssignValue, which ends in the setter and so
 * marks the object changed; loading, Assign and SetStandardValue write the field directly. The two
 * factories hand kinds without a case of their own to the compound factories.
 */
#include "PropertyKinds.h"

#include "PropertyFormat.h"
#include "PropertyKindsCompound.h"
#include "StreamReading.h"

namespace {

// Flag and condition of either form.
bool FlagOfSource(const TCustomPropertyObject* source, bool& value) {
    // The comma expression stores the value and then returns true. A null source or one of another
    // class fails all four casts, and value stays as it was.
    if (auto* p = dynamic_cast<const TPr_Boolean*>(source)) return value = p->Value_Boolean(), true;
    if (auto* p = dynamic_cast<const TPr_Boolean_Short*>(source)) return value = p->Value_Boolean(), true;
    if (auto* p = dynamic_cast<const TPr_Condition*>(source)) return value = p->Value_Condition(), true;
    if (auto* p = dynamic_cast<const TPr_Condition_Short*>(source)) return value = p->Value_Condition(), true;
    return false;
}

// A set flag ranks above an unset one: own set and other unset gives 1. The case that nothing can
// be compared is left to the callers, which return -2.
int CompareFlags(bool own, bool other) {
    if (own == other) return 0;
    return own ? 1 : -1;
}

// Any non-zero byte reads as set; the writers only ever write 0 and 1.
bool ReadFlag(TMemoryStream& stream) { return ReadOrThrow<uint8_t>(stream) != 0; }

}  // namespace

// ------------------------------------------------------------------------------------------------
// TPr_Boolean

TPr_Boolean::TPr_Boolean(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkBoolean) {}

// The added byte is the flag; the sum must change together with what SaveTo_MemoryStream writes.
int TPr_Boolean::GetSaveSize() const { return TPropertyObject::GetSaveSize() + 1; }

void TPr_Boolean::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<uint8_t>(FValue ? 1 : 0);
}

// Reads in the order of saving, base part first, or the flag would be taken from the base's bytes.
// The flag has the same form in every version, as version is only passed on to the base.
void TPr_Boolean::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    FValue = ReadFlag(stream);
}

// Takes the value of a flag or a condition, long or short. Other kinds are not converted: the
// result is false, and neither the value nor the change mark is touched.
bool TPr_Boolean::AssignValue(const TCustomPropertyObject* source) {
    bool value = false;
    if (!FlagOfSource(source, value)) return false;
    SetValue_Boolean(value);
    return true;
}

std::string TPr_Boolean::GetValueAsString() const { return PassThroughHook(BoolToJaNein(FValue)); }

// Copies the flag from the same class only: a condition, which AssignValue would take, leaves
// FValue alone here, yet the base part is still assigned.
void TPr_Boolean::Assign(const TPropertyObject* source) {
    if (auto* other = dynamic_cast<const TPr_Boolean*>(source)) FValue = other->FValue;
    TPropertyObject::Assign(source);
}

// Marks the object changed even when the new value equals the old one.
void TPr_Boolean::SetValue_Boolean(bool value) {
    FValue = value;
    MarkChanged();
}

// ------------------------------------------------------------------------------------------------
// TPr_Condition

TPr_Condition::TPr_Condition(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPropertyObject(id, name, parentObject, pkCondition) {}

// The six bytes are one for the value, one for the type and four for the format.
int TPr_Condition::GetSaveSize() const { return TPropertyObject::GetSaveSize() + 6; }

// Value, type, format is the stored order; LoadFrom_MemoryStream has to read the same order and
// widths, or what follows in the stream is misread.
void TPr_Condition::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<uint8_t>(FConditionValue ? 1 : 0);
    stream.WriteValue<uint8_t>(FConditionTyp);
    stream.WriteValue<int32_t>(FConditionFormat);
}

void TPr_Condition::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    FConditionValue = ReadFlag(stream);
    FConditionTyp = ReadOrThrow<uint8_t>(stream);
    FConditionFormat = ReadOrThrow<int32_t>(stream);
}

// Takes over the yes/no value only. Type and format stay this object's own even when the source is
// another TPr_Condition; Assign is the one that copies all three.
bool TPr_Condition::AssignValue(const TCustomPropertyObject* source) {
    bool value = false;
    if (!FlagOfSource(source, value)) return false;
    SetValue_Condition(value);
    return true;
}

std::string TPr_Condition::GetValueAsString() const { return PassThroughHook(BoolToJaNein(FConditionValue)); }

void TPr_Condition::Assign(const TPropertyObject* source) {
    if (auto* other = dynamic_cast<const TPr_Condition*>(source)) {
        FConditionValue = other->FConditionValue;
        FConditionTyp = other->FConditionTyp;
        FConditionFormat = other->FConditionFormat;
    }
    TPropertyObject::Assign(source);
}

void TPr_Condition::SetValue_Condition(bool value) {
    FConditionValue = value;
    MarkChanged();
}

// Stores the byte as it comes, without a range check, and leaves value and format alone.
void TPr_Condition::SetConditionTyp(uint8_t value) {
    FConditionTyp = value;
    MarkChanged();
}

void TPr_Condition::SetConditionFormat(int32_t value) {
    FConditionFormat = value;
    MarkChanged();
}

// ------------------------------------------------------------------------------------------------
// TPr_Boolean_Short

TPr_Boolean_Short::TPr_Boolean_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                                     TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind) {}

int TPr_Boolean_Short::GetSaveSize() const { return TPropertyObject_Short::GetSaveSize() + 1; }

void TPr_Boolean_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<uint8_t>(FValue ? 1 : 0);
}

void TPr_Boolean_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    FValue = ReadFlag(stream);
}

// Only another short flag can be compared. The long form, a short condition or null gives -2,
// although AssignValue accepts a value from the first two.
int TPr_Boolean_Short::CompareValue(const TCustomPropertyObject* valueToCompare) const {
    auto* other = dynamic_cast<const TPr_Boolean_Short*>(valueToCompare);
    return other ? CompareFlags(FValue, other->FValue) : -2;
}

bool TPr_Boolean_Short::AssignValue(const TCustomPropertyObject* source) {
    bool value = false;
    if (!FlagOfSource(source, value)) return false;
    SetValue_Boolean(value);
    return true;
}

std::string TPr_Boolean_Short::GetValueAsString() const { return PassThroughHook(BoolToJaNein(FValue)); }

// Takes the present value of the long property this one refers to. When FSourceProperty is null or
// not a TPr_Boolean, the value stays as it is. The change is not marked here, unlike in
// SetValue_Boolean.
void TPr_Boolean_Short::SetStandardValue() {
    if (auto* source = dynamic_cast<const TPr_Boolean*>(FSourceProperty)) FValue = source->Value_Boolean();
}

// Works between short flags only; a value from a long property comes in through AssignValue or
// SetStandardValue.
void TPr_Boolean_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_Boolean_Short*>(source)) FValue = other->FValue;
    TPropertyObject_Short::Assign(source);
}

void TPr_Boolean_Short::SetValue_Boolean(bool value) {
    FValue = value;
    MarkChanged();
}

// ------------------------------------------------------------------------------------------------
// TPr_Condition_Short

TPr_Condition_Short::TPr_Condition_Short(TCustomPropertyObject* sourceProperty,
                                         TUniversalObject* parentObject, TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind) {}

// Only the yes/no value is added. The type and format, which make up the other five bytes of the
// long form's addition, are not written by this class.
int TPr_Condition_Short::GetSaveSize() const { return TPropertyObject_Short::GetSaveSize() + 1; }

void TPr_Condition_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    stream.WriteValue<uint8_t>(FConditionValue ? 1 : 0);
}

void TPr_Condition_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    FConditionValue = ReadFlag(stream);
}

// The result -2 stands apart from -1, 0 and 1, so a caller has to test for it before it takes a
// negative result to mean smaller.
int TPr_Condition_Short::CompareValue(const TCustomPropertyObject* valueToCompare) const {
    auto* other = dynamic_cast<const TPr_Condition_Short*>(valueToCompare);
    return other ? CompareFlags(FConditionValue, other->FConditionValue) : -2;
}

// A long condition as source gives its yes/no value only, as this class has no use for the type
// and format here.
bool TPr_Condition_Short::AssignValue(const TCustomPropertyObject* source) {
    bool value = false;
    if (!FlagOfSource(source, value)) return false;
    SetValue_Condition(value);
    return true;
}

std::string TPr_Condition_Short::GetValueAsString() const {
    return PassThroughHook(BoolToJaNein(FConditionValue));
}

// The source must be a TPr_Condition. A TPr_Boolean, though AssignValue would take its value,
// leaves this one unchanged.
void TPr_Condition_Short::SetStandardValue() {
    if (auto* source = dynamic_cast<const TPr_Condition*>(FSourceProperty))
        FConditionValue = source->Value_Condition();
}

void TPr_Condition_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_Condition_Short*>(source))
        FConditionValue = other->FConditionValue;
    TPropertyObject_Short::Assign(source);
}

// AssignValue ends here as well, so a value taken from another property is marked as a change just
// like one set directly.
void TPr_Condition_Short::SetValue_Condition(bool value) {
    FConditionValue = value;
    MarkChanged();
}

// ------------------------------------------------------------------------------------------------
// Kind to class

std::unique_ptr<TPropertyObject> CreateLongPropertyOfKind(TPropertyKind kind, int32_t id,
                                                          const std::string& name, TUniversalObject* parent) {
    // The long classes are given no kind, because each sets its own, as the constructors above do
    // with pkBoolean and pkCondition. A new simple kind needs a case here and in
    // CreateShortPropertyOfKind, and an entry in PropertyKindName.
    switch (kind) {
        case pkText:
            return std::make_unique<TPr_Text>(id, name, parent);
        case pkChar5:
            return std::make_unique<TPr_Char5>(id, name, parent);
        case pkChar10:
            return std::make_unique<TPr_Char10>(id, name, parent);
        case pkChar20:
            return std::make_unique<TPr_Char20>(id, name, parent);
        case pkChar35:
            return std::make_unique<TPr_Char35>(id, name, parent);
        case pkChar50:
            return std::make_unique<TPr_Char50>(id, name, parent);
        case pkChar75:
            return std::make_unique<TPr_Char75>(id, name, parent);
        case pkChar100:
            return std::make_unique<TPr_Char100>(id, name, parent);
        case pkDate:
            return std::make_unique<TPr_Date>(id, name, parent);
        case pkTime:
            return std::make_unique<TPr_Time>(id, name, parent);
        case pkByte:
            return std::make_unique<TPr_Byte>(id, name, parent);
        case pkSmallInt:
            return std::make_unique<TPr_SmallInt>(id, name, parent);
        case pkLongInt:
            return std::make_unique<TPr_LongInt>(id, name, parent);
        case pkSingle:
            return std::make_unique<TPr_Single>(id, name, parent);
        case pkDouble:
            return std::make_unique<TPr_Double>(id, name, parent);
        case pkMoney:
            return std::make_unique<TPr_Money>(id, name, parent);
        case pkBoolean:
            return std::make_unique<TPr_Boolean>(id, name, parent);
        case pkLink:
            return std::make_unique<TPr_Link>(id, name, parent);
        case pkDateTime:
            return std::make_unique<TPr_DateTime>(id, name, parent);
        case pkCondition:
            return std::make_unique<TPr_Condition>(id, name, parent);
        case pkCardinal:
            return std::make_unique<TPr_Cardinal>(id, name, parent);
        // Numbers outside the enumeration end up here too, so CreateCompoundLongProperty decides
        // what an unknown kind yields.
        default:
            // Compound kinds (18 to 23, 30); 24 to 26 and 31 have no class.
            return CreateCompoundLongProperty(kind, id, name, parent);
    }
}

std::unique_ptr<TPropertyObject_Short> CreateShortPropertyOfKind(TPropertyKind kind,
                                                                 TCustomPropertyObject* source,
                                                                 TUniversalObject* parent) {
    // The source is not checked against the kind. A mismatch shows only later: a TPr_Boolean_Short
    // made over a property of another class keeps its value in SetStandardValue.
    switch (kind) {
        case pkText:
            return std::make_unique<TPr_Text_Short>(source, parent, kind);
        // The seven fixed widths share one short class, while the long form has a class for each;
        // the kind passed on tells them apart.
        case pkChar5:
        case pkChar10:
        case pkChar20:
        case pkChar35:
        case pkChar50:
        case pkChar75:
        case pkChar100:
            return std::make_unique<TPr_CharN_Short>(source, parent, kind);
        case pkDate:
            return std::make_unique<TPr_Date_Short>(source, parent, kind);
        case pkTime:
            return std::make_unique<TPr_Time_Short>(source, parent, kind);
        case pkByte:
            return std::make_unique<TPr_Byte_Short>(source, parent, kind);
        case pkSmallInt:
            return std::make_unique<TPr_SmallInt_Short>(source, parent, kind);
        case pkLongInt:
            return std::make_unique<TPr_LongInt_Short>(source, parent, kind);
        case pkSingle:
            return std::make_unique<TPr_Single_Short>(source, parent, kind);
        case pkDouble:
            return std::make_unique<TPr_Double_Short>(source, parent, kind);
        case pkMoney:
            return std::make_unique<TPr_Money_Short>(source, parent, kind);
        case pkBoolean:
            return std::make_unique<TPr_Boolean_Short>(source, parent, kind);
        case pkLink:
            return std::make_unique<TPr_Link_Short>(source, parent, kind);
        case pkDateTime:
            return std::make_unique<TPr_DateTime_Short>(source, parent, kind);
        case pkCondition:
            return std::make_unique<TPr_Condition_Short>(source, parent, kind);
        case pkCardinal:
            return std::make_unique<TPr_Cardinal_Short>(source, parent, kind);
        default:
            // As the long form; the short error kind does not exist at all.
            return CreateCompoundShortProperty(kind, source, parent);
    }
}

std::string PropertyKindName(TPropertyKind kind) {
    // Indexed by the number of the kind, so the entries must stand in the order of the
    // enumeration: 16 gives pkBoolean, 28 pkCondition. The assertion below checks only that there
    // are 32 entries, not their order, so two swapped names would still compile.
    static const char* const kNames[] = {
        "pkText",      "pkChar5",    "pkChar10",      "pkChar20",     "pkChar35",   "pkChar50",  "pkChar75",
        "pkChar100",   "pkDate",     "pkTime",        "pkByte",       "pkSmallInt", "pkLongInt", "pkSingle",
        "pkDouble",    "pkMoney",    "pkBoolean",     "pkLink",       "pkImage",    "pkTable",   "pkChoose",
        "pkStream",    "pkError",    "pkGraphicLink", "pkULMOUser",   "pkMultiBit", "",          "pkDateTime",
        "pkCondition", "pkCardinal", "pkMultiList",   "pkWideString",
    };
    // 26 has no name and 30 is spelt with a capital L: message texts depend on both.
    static_assert(sizeof kNames / sizeof kNames[0] == pkWideString + 1);
    // The test keeps the index inside the table. A number above 31 gives an empty text, the same
    // result as 26, so an empty name does not tell the two cases apart.
    return kind <= pkWideString ? kNames[kind] : std::string();
}

// Gives the width in the kind's name for the seven fixed-width text kinds. A result of 0 means
// that the kind is not one of them, which includes pkText, and must not be taken for a width.
int CharCountOfKind(TPropertyKind kind) {
    switch (kind) {
        case pkChar5:
            return 5;
        case pkChar10:
            return 10;
        case pkChar20:
            return 20;
        case pkChar35:
            return 35;
        case pkChar50:
            return 50;
        case pkChar75:
            return 75;
        case pkChar100:
            return 100;
        default:
            return 0;
    }
}
