/*
 * Reads and writes the typed values that an object keeps in its property lists, found by numeric
 * id. A setter goes through SetShort to GetOrCreateShortProperty, which finds or adds the
 * property, and then stores the value in it. A getter goes through GetShort to FindShortProperty
 * and adds nothing, so reading leaves the object as it was. The typed functions at the end only
 * pair a property class with its kind, its value type and its missing value. No state is kept
 * here; the returned pointers refer to properties held in the object's lists.
 */
#include "ShortPropAccess.h"

#include "PropertyFormat.h"
#include "PropertyKindsCompound.h"
#include "PropertyKinds.h"
#include "PropertyLists.h"
#include "UniversalObject.h"

// Null for a null object, for an object that has no short list yet, and for an id the list does
// not hold. Unlike GetOrCreateShortProperty it does not prepare a list, which is why a const
// object is enough.
TPropertyObject_Short* FindShortProperty(const TUniversalObject* UO, int32_t ID) {
    if (!UO || !UO->ShortProps()) return nullptr;
    return UO->ShortProps()->SearchProperty(ID);
}

// Looks the id up first, so a second call with the same id and kind yields the existing property
// instead of a duplicate. Null means a null object, a failed creation or a kind conflict.
TPropertyObject_Short* GetOrCreateShortProperty(TUniversalObject* UO, TPropertyKind Kind, int32_t ID) {
    if (!UO) return nullptr;
    TPropertyList_Short* list = UO->PreparePropertyListShort();
    TPropertyObject_Short* property = list->SearchProperty(ID);
    if (!property) {
        property = list->NewItem(nullptr, Kind);
        if (!property) return nullptr;
        // NewItem of the short list is not given the id, so it has to be set here; otherwise the
        // next search for this id would miss the property and add another one.
        property->SetID(ID);
    }
    // A conflict changes nothing: if id 7 holds a pkText property and pkLongInt is asked for, the
    // text property stays as it is and the caller gets null.
    return property->PropertyKind() == Kind ? property : nullptr;
}

// The same steps on the full property list. Here NewItem takes the id itself, together with an
// empty name, so no separate SetID follows.
TPropertyObject* GetOrCreateProperty(TUniversalObject* UO, TPropertyKind Kind, int32_t ID) {
    if (!UO) return nullptr;
    TPropertyList* list = UO->PreparePropertyList();
    TPropertyObject* property = list->SearchProperty(ID);
    if (!property) property = list->NewItem(ID, std::string(), Kind);
    return property && property->PropertyKind() == Kind ? property : nullptr;
}

TPr_LongInt* SetProp_LongInt(TUniversalObject* UO, int32_t Value, int32_t ID) {
    // The cast relies on the kind check in GetOrCreateProperty: what comes back is either null or
    // of kind pkLongInt.
    auto* property = static_cast<TPr_LongInt*>(GetOrCreateProperty(UO, pkLongInt, ID));
    if (property) property->SetValue_LongInt(Value);
    return property;
}

namespace {

// Shared body of the short setters: the store callback runs only when a property of the right kind
// was found or created. The kind argument and the Class parameter must belong together, because
// nothing else checks the pairing.
template <typename Class, typename Store>
Class* SetShort(TUniversalObject* UO, TPropertyKind kind, int32_t id, Store store) {
    // A static_cast does no check at run time. It holds because the returned property has exactly
    // this kind; null stays null.
    auto* property = static_cast<Class*>(GetOrCreateShortProperty(UO, kind, id));
    if (property) store(*property);
    return property;
}

// The test is by class: derived classes (fixed-length text and link for text) are read too.
template <typename Class, typename Value, typename Load>
Class* GetShort(const TUniversalObject* UO, int32_t id, Value& out, Value missing, Load load) {
    // Set before the look-up, so that the caller never keeps an old value when the id is missing
    // or of another class. Value is deduced from both out and missing, so the two types must match
    // exactly; this is why the callers write uint8_t{0} or std::string() and not a plain 0 or a
    // literal.
    out = missing;
    // A null from FindShortProperty passes through the cast as null, so a missing id and a foreign
    // class end the same way: out holds the missing value and null is returned.
    auto* property = dynamic_cast<Class*>(FindShortProperty(UO, id));
    if (property) out = load(*property);
    return property;
}

}  // namespace

// The lambda holds Value by reference, which is sound because SetShort calls it before returning.
// The setters below follow the same pattern.
TPr_Text_Short* SetShortProp_Text(TUniversalObject* UO, const std::string& Value, int32_t ID) {
    return SetShort<TPr_Text_Short>(UO, pkText, ID, [&](TPr_Text_Short& p) { p.SetValue_Text(Value); });
}
TPr_Byte_Short* SetShortProp_Byte(TUniversalObject* UO, uint8_t Value, int32_t ID) {
    return SetShort<TPr_Byte_Short>(UO, pkByte, ID, [&](TPr_Byte_Short& p) { p.SetValue_Byte(Value); });
}
TPr_SmallInt_Short* SetShortProp_SmallInt(TUniversalObject* UO, int16_t Value, int32_t ID) {
    return SetShort<TPr_SmallInt_Short>(UO, pkSmallInt, ID,
                                        [&](TPr_SmallInt_Short& p) { p.SetValue_SmallInt(Value); });
}
TPr_LongInt_Short* SetShortProp_LongInt(TUniversalObject* UO, int32_t Value, int32_t ID) {
    return SetShort<TPr_LongInt_Short>(UO, pkLongInt, ID,
                                       [&](TPr_LongInt_Short& p) { p.SetValue_LongInt(Value); });
}
TPr_Single_Short* SetShortProp_Single(TUniversalObject* UO, float Value, int32_t ID) {
    return SetShort<TPr_Single_Short>(UO, pkSingle, ID,
                                      [&](TPr_Single_Short& p) { p.SetValue_Single(Value); });
}
TPr_Double_Short* SetShortProp_Double(TUniversalObject* UO, double Value, int32_t ID) {
    return SetShort<TPr_Double_Short>(UO, pkDouble, ID,
                                      [&](TPr_Double_Short& p) { p.SetValue_Double(Value); });
}
TPr_Boolean_Short* SetShortProp_Boolean(TUniversalObject* UO, bool Value, int32_t ID) {
    return SetShort<TPr_Boolean_Short>(UO, pkBoolean, ID,
                                       [&](TPr_Boolean_Short& p) { p.SetValue_Boolean(Value); });
}
TPr_Date_Short* SetShortProp_Date(TUniversalObject* UO, TDateTime Value, int32_t ID) {
    return SetShort<TPr_Date_Short>(UO, pkDate, ID, [&](TPr_Date_Short& p) { p.SetValue_Date(Value); });
}

TPr_Text_Short* GetShortProp_Text(const TUniversalObject* UO, int32_t ID, std::string& Value) {
    return GetShort<TPr_Text_Short>(UO, ID, Value, std::string(),
                                    [](const TPr_Text_Short& p) { return p.Value_Text(); });
}
// A stored 0 and a missing id both give Value 0; only the returned pointer tells them apart. The
// same goes for the other numeric getters and for false in the boolean one.
TPr_Byte_Short* GetShortProp_Byte(const TUniversalObject* UO, int32_t ID, uint8_t& Value) {
    return GetShort<TPr_Byte_Short>(UO, ID, Value, uint8_t{0},
                                    [](const TPr_Byte_Short& p) { return p.Value_Byte(); });
}
TPr_SmallInt_Short* GetShortProp_SmallInt(const TUniversalObject* UO, int32_t ID, int16_t& Value) {
    return GetShort<TPr_SmallInt_Short>(UO, ID, Value, int16_t{0},
                                        [](const TPr_SmallInt_Short& p) { return p.Value_SmallInt(); });
}
TPr_LongInt_Short* GetShortProp_LongInt(const TUniversalObject* UO, int32_t ID, int32_t& Value) {
    return GetShort<TPr_LongInt_Short>(UO, ID, Value, int32_t{0},
                                       [](const TPr_LongInt_Short& p) { return p.Value_LongInt(); });
}
TPr_Single_Short* GetShortProp_Single(const TUniversalObject* UO, int32_t ID, float& Value) {
    return GetShort<TPr_Single_Short>(UO, ID, Value, 0.0f,
                                      [](const TPr_Single_Short& p) { return p.Value_Single(); });
}
TPr_Double_Short* GetShortProp_Double(const TUniversalObject* UO, int32_t ID, double& Value) {
    return GetShort<TPr_Double_Short>(UO, ID, Value, 0.0,
                                      [](const TPr_Double_Short& p) { return p.Value_Double(); });
}
TPr_Boolean_Short* GetShortProp_Boolean(const TUniversalObject* UO, int32_t ID, bool& Value) {
    return GetShort<TPr_Boolean_Short>(UO, ID, Value, false,
                                       [](const TPr_Boolean_Short& p) { return p.Value_Boolean(); });
}
TPr_Date_Short* GetShortProp_Date(const TUniversalObject* UO, int32_t ID, TDateTime& Value) {
    // Today() is an argument and so is evaluated on each call, even when a stored date then
    // replaces it.
    return GetShort<TPr_Date_Short>(UO, ID, Value, Today(),
                                    [](const TPr_Date_Short& p) { return p.Value_Date(); });
}

TPr_Image_Short* SetShortProp_Image(TUniversalObject* UO, const TUniPicture* Value, int32_t ID) {
    return SetShort<TPr_Image_Short>(UO, pkImage, ID, [&](TPr_Image_Short& p) { p.SetValue_Image(Value); });
}

// There are three outcomes: null returned and null Value for a missing id or another class; a
// property returned with null Value when it holds no picture; a property and its picture
// otherwise.
TPr_Image_Short* GetShortProp_Image(const TUniversalObject* UO, int32_t ID, const TUniPicture*& Value) {
    return GetShort<TPr_Image_Short>(UO, ID, Value, static_cast<const TUniPicture*>(nullptr),
                                     [](const TPr_Image_Short& p) -> const TUniPicture* {
                                         const TUniPicture* picture = p.Value_Image();
                                         // An empty picture is reported as none, so callers need
                                         // to test only the pointer and not Empty() as well.
                                         return picture && !picture->Empty() ? picture : nullptr;
                                     });
}
