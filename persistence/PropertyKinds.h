#pragma once
// The property kinds: the kind-to-class creation the list factories use, the kind names for
// messages, and (through the two headers below) the scalar value classes in both forms.

#include <cstdint>
#include <memory>
#include <string>

#include "PropertyKindsNumeric.h"
#include "PropertyKindsText.h"
#include "PropertyObject.h"
#include "UniTypes.h"

// ------------------------------------------------------------------------------------------------
// Flag kinds. Texts "Ja" / "Nein".

class TPr_Boolean : public TPropertyObject {
  public:
    TPr_Boolean(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // From a flag or a condition of either form.
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;

    bool Value_Boolean() const { return FValue; }
    void SetValue_Boolean(bool value);

  protected:
    bool FValue = false;
};

class TPr_Condition : public TPropertyObject {
  public:
    TPr_Condition(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;

    bool Value_Condition() const { return FConditionValue; }
    void SetValue_Condition(bool value);
    uint8_t ConditionTyp() const { return FConditionTyp; }
    void SetConditionTyp(uint8_t value);
    int32_t ConditionFormat() const { return FConditionFormat; }
    void SetConditionFormat(int32_t value);

  protected:
    bool FConditionValue = false;
    uint8_t FConditionTyp = 1;
    int32_t FConditionFormat = 0;
};

class TPr_Boolean_Short : public TPropertyObject_Short {
  public:
    TPr_Boolean_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                      TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Against another short flag: 0 when equal, else 1 when this one is set, -1 when not.
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;

    bool Value_Boolean() const { return FValue; }
    void SetValue_Boolean(bool value);

  protected:
    bool FValue = false;
};

class TPr_Condition_Short : public TPropertyObject_Short {
  public:
    TPr_Condition_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                        TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Against another short condition, as the flag kind.
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;

    bool Value_Condition() const { return FConditionValue; }
    void SetValue_Condition(bool value);

  protected:
    bool FConditionValue = false;
};

// ------------------------------------------------------------------------------------------------
// Kind to class

// Creates the long class of a kind with its defaults; the fixed-length text kinds get their
// count, the error kind always ID 999 and the name "Fehler", the graphic link no name. Returns
// nullptr for the kinds without a class: 24 to 26 never have one, 31 is refused by the list
// factories.
std::unique_ptr<TPropertyObject> CreateLongPropertyOfKind(TPropertyKind kind, int32_t id,
                                                          const std::string& name, TUniversalObject* parent);
// Creates the short class of a kind (one TPr_CharN_Short for kinds 1 to 7) with the source
// property's ID (0 without one); nullptr for the same kinds as above and for the error kind.
std::unique_ptr<TPropertyObject_Short> CreateShortPropertyOfKind(TPropertyKind kind,
                                                                 TCustomPropertyObject* source,
                                                                 TUniversalObject* parent);

// "pkText" ... "pkWideString"; 30 is "pkMultiList" and 26 is empty (messages rely on both).
std::string PropertyKindName(TPropertyKind kind);
// Maximal length of the fixed-length text kinds 1 to 7; 0 for every other kind.
int CharCountOfKind(TPropertyKind kind);
