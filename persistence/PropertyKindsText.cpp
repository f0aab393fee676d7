/*
 * Implements the text-based property kinds: plain text, text with a length limit, and links, each
 * as a definition object and as a short form that holds a value. The fixed-length and link classes
 * derive from the text class of their form, so saving, loading and full assignment run through the
 * base class first or last and add only their own fields. Both forms share the helpers at the top,
 * which keeps their stream layout and truncation identical. Loading must use the version the
 * record was written with, because it decides which fields are read. The setters mark the object
 * changed, while loading writes the fields directly.
 */
#include "PropertyKindsText.h"

#include "PropertyFormat.h"
#include "PropertyKinds.h"
#include "StreamReading.h"
#include "UniStreamIO.h"

namespace {

// Counts UTF-16 code units, not the UTF-8 bytes held in memory: "abc" gives 9, and a single "ä",
// two bytes in UTF-8, gives 7.
int TextSaveSize(const std::string& text) { return static_cast<int>(Utf16Length(text)) + 6; }

// Keeps the first maxChars UTF-16 code units, without leaving half a surrogate pair behind.
// A count of 0 or less means no limit (a fixed-length text of an unknown kind).
std::string Truncated(const std::string& text, int32_t maxChars) {
    // SetMaxCharCount and ReadCharCount refuse counts of 0 or less because such a count would
    // switch the limit off here.
    if (maxChars <= 0) return text;
    std::u16string units = Utf8ToUtf16(text);
    if (units.size() <= static_cast<size_t>(maxChars)) return text;
    units.resize(static_cast<size_t>(maxChars));
    // After the cut, a last unit in D800 to DBFF is the first half of a pair whose second half was
    // dropped. With a limit of 5, four letters followed by an emoji make 6 units; the cut leaves
    // 5, the lone half goes too, and the result is the four letters.
    if (!units.empty() && units.back() >= 0xD800 && units.back() <= 0xDBFF) units.pop_back();
    return Utf16ToUtf8(units);
}

// Walks the enumerators from pkChar5 to pkChar100 by number, so the fixed-length kinds must stay
// consecutive in TPropertyKind. A count that belongs to none of them yields pkText.
TPropertyKind KindOfCharCount(int32_t count) {
    for (int kind = pkChar5; kind <= pkChar100; ++kind)
        if (CharCountOfKind(static_cast<TPropertyKind>(kind)) == count)
            return static_cast<TPropertyKind>(kind);
    return pkText;
}

// Text, fixed-length text and link, both forms.
bool TextOfSource(const TCustomPropertyObject* source, std::string& text) {
    // The casts also match the fixed-length and link classes, since these derive from the text
    // classes; a link therefore contributes its text and loses its target. The comma expression
    // fills the output first and then returns true. A null source or another kind returns false
    // and leaves the output untouched.
    if (auto* p = dynamic_cast<const TPr_Text*>(source)) return text = p->Value_Text(), true;
    if (auto* p = dynamic_cast<const TPr_Text_Short*>(source)) return text = p->Value_Text(), true;
    return false;
}

// ReadTextPart takes the fields in this same order, text and then view height, so a change to one
// has to be made in the other.
void WriteTextPart(TMemoryStream& stream, const std::string& text, int16_t viewHeight, int version) {
    WriteUniString(stream, text, version);
    stream.WriteValue<int16_t>(viewHeight);
}

void ReadTextPart(TMemoryStream& stream, std::string& text, int16_t& viewHeight, int version) {
    text = ReadUniStringOrThrow(stream, version);
    // Records before version 11 carry no view height. Nothing may be consumed from the stream for
    // them, or the fields that follow would be read from the wrong position; -1 is used instead.
    viewHeight = version >= 11 ? ReadOrThrow<int16_t>(stream) : int16_t{-1};
}

// The count is part of the record from version 16 on; older records keep the kind's count.
// A stored count of 0 or less is not a usable limit and is ignored.
void ReadCharCount(TMemoryStream& stream, int32_t& count, int version) {
    if (version < 16) return;
    // The value is consumed even when it is then ignored, which keeps the stream positioned at the
    // next field.
    const int32_t stored = ReadOrThrow<int32_t>(stream);
    if (stored > 0) count = stored;
}

// One byte and two 32-bit numbers, 9 bytes together, which is the amount the link classes add in
// GetSaveSize.
void WriteLinkPart(TMemoryStream& stream, uint8_t linkTyp, int32_t documentID, int32_t documentID2) {
    stream.WriteValue<uint8_t>(linkTyp);
    stream.WriteValue<int32_t>(documentID);
    stream.WriteValue<int32_t>(documentID2);
}

// The link fields arrived in two steps. A version 5 record gives type 1 with both IDs 0, version 6
// supplies the type and the first ID, and version 7 supplies all three. Type 1 as the fallback
// means that TPr_Link_Short::CompareValue compares such old links by their text.
void ReadLinkPart(TMemoryStream& stream, uint8_t& linkTyp, int32_t& documentID, int32_t& documentID2,
                  int version) {
    if (version >= 6) {
        linkTyp = ReadOrThrow<uint8_t>(stream);
        documentID = ReadOrThrow<int32_t>(stream);
    } else {
        linkTyp = 1;
        documentID = 0;
    }
    documentID2 = version >= 7 ? ReadOrThrow<int32_t>(stream) : 0;
}

}  // namespace

// ------------------------------------------------------------------------------------------------
// TPr_Text

TPr_Text::TPr_Text(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_Text(id, name, parentObject, pkText) {}

TPr_Text::TPr_Text(int32_t id, const std::string& name, TUniversalObject* parentObject, TPropertyKind kind)
    : TPropertyObject(id, name, parentObject, kind) {}

int TPr_Text::GetSaveSize() const { return TPropertyObject::GetSaveSize() + TextSaveSize(FValue); }

void TPr_Text::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    // The base part comes first in the stream, and LoadFrom_MemoryStream relies on that order. The
    // derived classes append their fields after this whole block.
    TPropertyObject::SaveTo_MemoryStream(stream, version);
    WriteTextPart(stream, FValue, FViewHeight, version);
}

void TPr_Text::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject::LoadFrom_MemoryStream(stream, version);
    ReadTextPart(stream, FValue, FViewHeight, version);
}

// Takes over only the text and keeps the own view height, unlike Assign, which copies both. False
// means the source has no text, and nothing has changed then.
bool TPr_Text::AssignValue(const TCustomPropertyObject* source) {
    std::string text;
    if (!TextOfSource(source, text)) return false;
    SetValue_Text(text);
    return true;
}

std::string TPr_Text::GetValueAsString() const { return PassThroughHook(FValue); }

// The fields are set directly, without the setters. The base Assign runs for a source of another
// kind as well, so the common part is still handled when the text is not.
void TPr_Text::Assign(const TPropertyObject* source) {
    if (auto* other = dynamic_cast<const TPr_Text*>(source)) {
        FValue = other->FValue;
        FViewHeight = other->FViewHeight;
    }
    TPropertyObject::Assign(source);
}

// Stores the text as given. The length limit is applied in SetValue_CharN before this call, so
// calling it directly on a fixed-length object applies no limit.
void TPr_Text::SetValue_Text(const std::string& value) {
    FValue = value;
    MarkChanged();
}

void TPr_Text::SetViewHeight(int16_t value) {
    FViewHeight = value;
    MarkChanged();
}

// ------------------------------------------------------------------------------------------------
// TPr_CharN and the seven lengths

TPr_CharN::TPr_CharN(int32_t id, const std::string& name, TUniversalObject* parentObject, int32_t charCount)
    : TPr_Text(id, name, parentObject, KindOfCharCount(charCount)), FCharCount(charCount) {}

// The 4 bytes belong to the 32-bit character count, which is part of the record from version 16
// on.
int TPr_CharN::GetSaveSize() const { return TPr_Text::GetSaveSize() + 4; }

void TPr_CharN::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPr_Text::SaveTo_MemoryStream(stream, version);
    if (version >= 16) stream.WriteValue<int32_t>(FCharCount);
}

void TPr_CharN::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPr_Text::LoadFrom_MemoryStream(stream, version);
    // Has to follow the text part, as the count was written behind it. The loaded text is not cut
    // to the count that is read here.
    ReadCharCount(stream, FCharCount, version);
}

bool TPr_CharN::AssignValue(const TCustomPropertyObject* source) {
    std::string text;
    if (!TextOfSource(source, text)) return false;
    // Goes through SetValue_CharN rather than SetValue_Text, so text from a longer kind is cut to
    // this object's limit.
    SetValue_CharN(text);
    return true;
}

void TPr_CharN::Assign(const TPropertyObject* source) {
    // Count and text are taken from the same source, so the text is not cut again here.
    if (auto* other = dynamic_cast<const TPr_CharN*>(source)) FCharCount = other->FCharCount;
    TPr_Text::Assign(source);
}

void TPr_CharN::SetValue_CharN(const std::string& value) { SetValue_Text(Truncated(value, FCharCount)); }

// Changes the limit and applies it to the present text at once: going from 20 to 5 turns "Hello
// world" into "Hello". Raising the limit later does not bring the lost characters back. Values of
// 0 or less are ignored.
void TPr_CharN::SetMaxCharCount(int32_t value) {
    if (value <= 0) return;
    FCharCount = value;
    MarkChanged();
    // Must come after FCharCount is set, because the cut uses the stored count.
    SetValue_CharN(FValue);
}

// The length passed here also selects the property kind through KindOfCharCount. A new length
// needs a kind for which CharCountOfKind returns the same number, otherwise the object would be
// created as pkText.
TPr_Char5::TPr_Char5(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_CharN(id, name, parentObject, 5) {}
TPr_Char10::TPr_Char10(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_CharN(id, name, parentObject, 10) {}
TPr_Char20::TPr_Char20(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_CharN(id, name, parentObject, 20) {}
TPr_Char35::TPr_Char35(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_CharN(id, name, parentObject, 35) {}
TPr_Char50::TPr_Char50(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_CharN(id, name, parentObject, 50) {}
TPr_Char75::TPr_Char75(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_CharN(id, name, parentObject, 75) {}
TPr_Char100::TPr_Char100(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_CharN(id, name, parentObject, 100) {}

// ------------------------------------------------------------------------------------------------
// TPr_Link

TPr_Link::TPr_Link(int32_t id, const std::string& name, TUniversalObject* parentObject)
    : TPr_Text(id, name, parentObject, pkLink) {}

// Type byte plus two 32-bit IDs. A link with the text "ab" therefore adds 8 for the text part and
// 9 for the target to the base size.
int TPr_Link::GetSaveSize() const { return TPr_Text::GetSaveSize() + 9; }

void TPr_Link::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPr_Text::SaveTo_MemoryStream(stream, version);
    WriteLinkPart(stream, FLinkTyp, FDocumentID, FDocumentID2);
}

void TPr_Link::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPr_Text::LoadFrom_MemoryStream(stream, version);
    ReadLinkPart(stream, FLinkTyp, FDocumentID, FDocumentID2, version);
}

// Accepts only links, in either form; plain text is refused with false because it has no target to
// offer. Type, both IDs and text are replaced together, while the view height stays.
bool TPr_Link::AssignValue(const TCustomPropertyObject* source) {
    if (auto* p = dynamic_cast<const TPr_Link*>(source)) {
        FLinkTyp = p->FLinkTyp;
        FDocumentID = p->FDocumentID;
        FDocumentID2 = p->FDocumentID2;
        FValue = p->FValue;
        return true;
    }
    if (auto* p = dynamic_cast<const TPr_Link_Short*>(source)) {
        FLinkTyp = p->LinkTyp();
        FDocumentID = p->DocumentID();
        FDocumentID2 = p->DocumentID2();
        FValue = p->Value_Link();
        return true;
    }
    return false;
}

void TPr_Link::Assign(const TPropertyObject* source) {
    if (auto* other = dynamic_cast<const TPr_Link*>(source)) {
        FLinkTyp = other->FLinkTyp;
        FDocumentID = other->FDocumentID;
        FDocumentID2 = other->FDocumentID2;
    }
    // Copies the text and the view height, which a link inherits from the text class, and then the
    // common part.
    TPr_Text::Assign(source);
}

// The three target setters are independent of each other and of the text, so pointing a link at
// another target takes a call for each part that differs.
void TPr_Link::SetLinkTyp(uint8_t value) {
    FLinkTyp = value;
    MarkChanged();
}

void TPr_Link::SetDocumentID(int32_t value) {
    FDocumentID = value;
    MarkChanged();
}

void TPr_Link::SetDocumentID2(int32_t value) {
    FDocumentID2 = value;
    MarkChanged();
}

// ------------------------------------------------------------------------------------------------
// TPr_Text_Short

TPr_Text_Short::TPr_Text_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                               TPropertyKind kind)
    : TPropertyObject_Short(sourceProperty, parentObject, kind) {}

int TPr_Text_Short::GetSaveSize() const {
    return TPropertyObject_Short::GetSaveSize() + TextSaveSize(FValue);
}

void TPr_Text_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPropertyObject_Short::SaveTo_MemoryStream(stream, version);
    WriteTextPart(stream, FValue, FViewHeight, version);
}

void TPr_Text_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPropertyObject_Short::LoadFrom_MemoryStream(stream, version);
    ReadTextPart(stream, FValue, FViewHeight, version);
}

// The result of CompareTexts, or -2 when the other object is null or not a text-based short value.
// Fixed-length and link values count as text here.
int TPr_Text_Short::CompareValue(const TCustomPropertyObject* valueToCompare) const {
    auto* other = dynamic_cast<const TPr_Text_Short*>(valueToCompare);
    return other ? CompareTexts(FValue, other->FValue) : -2;
}

bool TPr_Text_Short::AssignValue(const TCustomPropertyObject* source) {
    std::string text;
    if (!TextOfSource(source, text)) return false;
    SetValue_Text(text);
    return true;
}

std::string TPr_Text_Short::GetValueAsString() const { return PassThroughHook(FValue); }

// Takes the default from the definition object this value belongs to. Without a source property,
// or with one that is not text-based, the present value stays. The change is not marked here.
void TPr_Text_Short::SetStandardValue() {
    if (auto* source = dynamic_cast<const TPr_Text*>(FSourceProperty)) {
        FValue = source->Value_Text();
        FViewHeight = source->ViewHeight();
    }
}

void TPr_Text_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_Text_Short*>(source)) {
        FValue = other->FValue;
        FViewHeight = other->FViewHeight;
    }
    TPropertyObject_Short::Assign(source);
}

void TPr_Text_Short::SetValue_Text(const std::string& value) {
    FValue = value;
    MarkChanged();
}

void TPr_Text_Short::SetViewHeight(int16_t value) {
    FViewHeight = value;
    MarkChanged();
}

// ------------------------------------------------------------------------------------------------
// TPr_CharN_Short

TPr_CharN_Short::TPr_CharN_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                                 TPropertyKind kind)
    : TPr_Text_Short(sourceProperty, parentObject, kind), FCharCount(CharCountOfKind(kind)) {}

int TPr_CharN_Short::GetSaveSize() const { return TPr_Text_Short::GetSaveSize() + 4; }

void TPr_CharN_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPr_Text_Short::SaveTo_MemoryStream(stream, version);
    // LoadFrom_MemoryStream uses the same version limit; the two must move together, or the fields
    // behind the count would be read out of place.
    if (version >= 16) stream.WriteValue<int32_t>(FCharCount);
}

void TPr_CharN_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPr_Text_Short::LoadFrom_MemoryStream(stream, version);
    ReadCharCount(stream, FCharCount, version);
}

bool TPr_CharN_Short::AssignValue(const TCustomPropertyObject* source) {
    std::string text;
    if (!TextOfSource(source, text)) return false;
    SetValue_CharN(text);
    return true;
}

void TPr_CharN_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_CharN_Short*>(source)) FCharCount = other->FCharCount;
    TPr_Text_Short::Assign(source);
}

// The limit starts as the count of the kind given to the constructor and may since have been
// replaced by a loaded record, Assign or SetMaxCharCount.
void TPr_CharN_Short::SetValue_CharN(const std::string& value) {
    SetValue_Text(Truncated(value, FCharCount));
}

// Works like the definition's setter, but for this one value: the definition keeps its own count.
void TPr_CharN_Short::SetMaxCharCount(int32_t value) {
    if (value <= 0) return;
    FCharCount = value;
    MarkChanged();
    SetValue_CharN(FValue);
}

// ------------------------------------------------------------------------------------------------
// TPr_Link_Short

TPr_Link_Short::TPr_Link_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                               TPropertyKind kind)
    : TPr_Text_Short(sourceProperty, parentObject, kind) {}

int TPr_Link_Short::GetSaveSize() const { return TPr_Text_Short::GetSaveSize() + 9; }

void TPr_Link_Short::SaveTo_MemoryStream(TMemoryStream& stream, int version) const {
    TPr_Text_Short::SaveTo_MemoryStream(stream, version);
    WriteLinkPart(stream, FLinkTyp, FDocumentID, FDocumentID2);
}

void TPr_Link_Short::LoadFrom_MemoryStream(TMemoryStream& stream, int version) {
    TPr_Text_Short::LoadFrom_MemoryStream(stream, version);
    ReadLinkPart(stream, FLinkTyp, FDocumentID, FDocumentID2, version);
}

int TPr_Link_Short::CompareValue(const TCustomPropertyObject* valueToCompare) const {
    auto* other = dynamic_cast<const TPr_Link_Short*>(valueToCompare);
    // Types 1 and 5 are compared by text, as is anything that is not a link. Only this object's
    // type decides; the other link's type is not looked at.
    if (!other || FLinkTyp == 1 || FLinkTyp == 5) return TPr_Text_Short::CompareValue(valueToCompare);
    // Tells equal from different and gives no order. With type 2, IDs 7 and 0 against 7 and 3
    // yield -1, and so does the reverse comparison, so this result cannot drive a sort.
    return FDocumentID == other->FDocumentID && FDocumentID2 == other->FDocumentID2 ? 0 : -1;
}

// Accepts another short link or a link definition and copies the target together with the text, so
// the two cannot end up from different sources.
bool TPr_Link_Short::AssignValue(const TCustomPropertyObject* source) {
    if (auto* p = dynamic_cast<const TPr_Link_Short*>(source)) {
        FLinkTyp = p->FLinkTyp;
        FDocumentID = p->FDocumentID;
        FDocumentID2 = p->FDocumentID2;
        FValue = p->FValue;
        return true;
    }
    if (auto* p = dynamic_cast<const TPr_Link*>(source)) {
        FLinkTyp = p->LinkTyp();
        FDocumentID = p->DocumentID();
        FDocumentID2 = p->DocumentID2();
        FValue = p->Value_Link();
        return true;
    }
    return false;
}

// Replaces the text-only default of the base class, which would leave the link type and IDs as
// they were.
void TPr_Link_Short::SetStandardValue() {
    if (auto* source = dynamic_cast<const TPr_Link*>(FSourceProperty)) {
        FValue = source->Value_Link();
        FLinkTyp = source->LinkTyp();
        FDocumentID = source->DocumentID();
        FDocumentID2 = source->DocumentID2();
    }
}

void TPr_Link_Short::Assign(const TPropertyObject_Short* source) {
    if (auto* other = dynamic_cast<const TPr_Link_Short*>(source)) {
        FLinkTyp = other->FLinkTyp;
        FDocumentID = other->FDocumentID;
        FDocumentID2 = other->FDocumentID2;
    }
    // Called last and for any source, so text, view height and the common part are handled by the
    // base classes.
    TPr_Text_Short::Assign(source);
}

void TPr_Link_Short::SetLinkTyp(uint8_t value) {
    FLinkTyp = value;
    MarkChanged();
}

void TPr_Link_Short::SetDocumentID(int32_t value) {
    FDocumentID = value;
    MarkChanged();
}

void TPr_Link_Short::SetDocumentID2(int32_t value) {
    FDocumentID2 = value;
    MarkChanged();
}
