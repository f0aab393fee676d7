#pragma once
// Typed short-property accessors: the interface through which the whole design model reads and
// writes its values, one short property per numeric id in an object's ShortProps.
//
// A setter creates the property when the id is absent and writes the value; when the id exists
// with another kind it writes nothing and returns null. A getter first sets the output to the
// missing-id value (today for dates), then copies the stored value when the property exists and
// is of the tested class or a class derived from it, and returns the property (else null).

#include <cstdint>
#include <string>

#include "UniTypes.h"

class TUniversalObject;
class TCustomPropertyObject;
class TPropertyObject;
class TPropertyObject_Short;
class TPr_Text_Short;
class TPr_Byte_Short;
class TPr_SmallInt_Short;
class TPr_LongInt_Short;
class TPr_Single_Short;
class TPr_Double_Short;
class TPr_Boolean_Short;
class TPr_Date_Short;
class TPr_LongInt;
class TPr_Image_Short;
struct TUniPicture;

TPropertyObject_Short* FindShortProperty(const TUniversalObject* UO, int32_t ID);
// Creates the short list and the property when missing; null when the id holds another kind.
TPropertyObject_Short* GetOrCreateShortProperty(TUniversalObject* UO, TPropertyKind Kind, int32_t ID);
TPropertyObject* GetOrCreateProperty(TUniversalObject* UO, TPropertyKind Kind, int32_t ID);
TPr_LongInt* SetProp_LongInt(TUniversalObject* UO, int32_t Value, int32_t ID);

TPr_Text_Short* SetShortProp_Text(TUniversalObject* UO, const std::string& Value, int32_t ID);
TPr_Byte_Short* SetShortProp_Byte(TUniversalObject* UO, uint8_t Value, int32_t ID);
TPr_SmallInt_Short* SetShortProp_SmallInt(TUniversalObject* UO, int16_t Value, int32_t ID);
TPr_LongInt_Short* SetShortProp_LongInt(TUniversalObject* UO, int32_t Value, int32_t ID);
TPr_Single_Short* SetShortProp_Single(TUniversalObject* UO, float Value, int32_t ID);
TPr_Double_Short* SetShortProp_Double(TUniversalObject* UO, double Value, int32_t ID);
TPr_Boolean_Short* SetShortProp_Boolean(TUniversalObject* UO, bool Value, int32_t ID);
TPr_Date_Short* SetShortProp_Date(TUniversalObject* UO, TDateTime Value, int32_t ID);
// Stores a copy of the picture (none: an empty picture).
TPr_Image_Short* SetShortProp_Image(TUniversalObject* UO, const TUniPicture* Value, int32_t ID);

TPr_Text_Short* GetShortProp_Text(const TUniversalObject* UO, int32_t ID, std::string& Value);
TPr_Byte_Short* GetShortProp_Byte(const TUniversalObject* UO, int32_t ID, uint8_t& Value);
TPr_SmallInt_Short* GetShortProp_SmallInt(const TUniversalObject* UO, int32_t ID, int16_t& Value);
TPr_LongInt_Short* GetShortProp_LongInt(const TUniversalObject* UO, int32_t ID, int32_t& Value);
TPr_Single_Short* GetShortProp_Single(const TUniversalObject* UO, int32_t ID, float& Value);
TPr_Double_Short* GetShortProp_Double(const TUniversalObject* UO, int32_t ID, double& Value);
TPr_Boolean_Short* GetShortProp_Boolean(const TUniversalObject* UO, int32_t ID, bool& Value);
TPr_Date_Short* GetShortProp_Date(const TUniversalObject* UO, int32_t ID, TDateTime& Value);
// The picture stays owned by the property: Value points into it (none when the property is missing,
// of another kind, or holds no picture) and lives as long as the property keeps it.
TPr_Image_Short* GetShortProp_Image(const TUniversalObject* UO, int32_t ID, const TUniPicture*& Value);
