#pragma once
// The text kinds in both forms: free text, fixed-length text (Char5 ... Char100) and link.
// Texts are UTF-8; lengths and counts are in UTF-16 code units, as the stream stores them.

#include <cstdint>
#include <string>

#include "PropertyObject.h"

// ------------------------------------------------------------------------------------------------
// Long forms

class TPr_Text : public TPropertyObject {
  public:
    TPr_Text(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Accepts any text kind of either form.
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;

    const std::string& Value_Text() const { return FValue; }
    void SetValue_Text(const std::string& value);  // never truncates; marks changed
    int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(int16_t value);

  protected:
    // For the fixed-length and link kinds, which share this value part.
    TPr_Text(int32_t id, const std::string& name, TUniversalObject* parentObject, TPropertyKind kind);

    std::string FValue;
    int16_t FViewHeight = -1;
};

class TPr_CharN : public TPr_Text {
  public:
    TPr_CharN(int32_t id, const std::string& name, TUniversalObject* parentObject, int32_t charCount);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    void Assign(const TPropertyObject* source) override;

    const std::string& Value_CharN() const { return FValue; }
    // Keeps the first MaxCharCount characters; marks changed.
    void SetValue_CharN(const std::string& value);
    int32_t MaxCharCount() const { return FCharCount; }
    // 0 or less is ignored; otherwise stores, marks changed and cuts the current text.
    void SetMaxCharCount(int32_t value);

  protected:
    int32_t FCharCount;
};

// The seven fixed lengths only set their count and kind.
class TPr_Char5 : public TPr_CharN {
  public:
    TPr_Char5(int32_t id, const std::string& name, TUniversalObject* parentObject);
};
class TPr_Char10 : public TPr_CharN {
  public:
    TPr_Char10(int32_t id, const std::string& name, TUniversalObject* parentObject);
};
class TPr_Char20 : public TPr_CharN {
  public:
    TPr_Char20(int32_t id, const std::string& name, TUniversalObject* parentObject);
};
class TPr_Char35 : public TPr_CharN {
  public:
    TPr_Char35(int32_t id, const std::string& name, TUniversalObject* parentObject);
};
class TPr_Char50 : public TPr_CharN {
  public:
    TPr_Char50(int32_t id, const std::string& name, TUniversalObject* parentObject);
};
class TPr_Char75 : public TPr_CharN {
  public:
    TPr_Char75(int32_t id, const std::string& name, TUniversalObject* parentObject);
};
class TPr_Char100 : public TPr_CharN {
  public:
    TPr_Char100(int32_t id, const std::string& name, TUniversalObject* parentObject);
};

class TPr_Link : public TPr_Text {
  public:
    TPr_Link(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Accepts links only and copies type, document IDs and text without a change mark.
    bool AssignValue(const TCustomPropertyObject* source) override;
    void Assign(const TPropertyObject* source) override;

    const std::string& Value_Link() const { return FValue; }
    void SetValue_Link(const std::string& value) { SetValue_Text(value); }
    uint8_t LinkTyp() const { return FLinkTyp; }
    void SetLinkTyp(uint8_t value);
    int32_t DocumentID() const { return FDocumentID; }
    void SetDocumentID(int32_t value);
    int32_t DocumentID2() const { return FDocumentID2; }
    void SetDocumentID2(int32_t value);

  protected:
    uint8_t FLinkTyp = 1;
    int32_t FDocumentID = 0;
    int32_t FDocumentID2 = 0;
};

// ------------------------------------------------------------------------------------------------
// Short forms

class TPr_Text_Short : public TPropertyObject_Short {
  public:
    TPr_Text_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject, TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Against any text short form: the texts compared by code points.
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    // Text and ViewHeight of a long text source, without truncation.
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;

    const std::string& Value_Text() const { return FValue; }
    void SetValue_Text(const std::string& value);
    int16_t ViewHeight() const { return FViewHeight; }
    void SetViewHeight(int16_t value);

  protected:
    std::string FValue;
    int16_t FViewHeight = -1;
};

// One class for all seven fixed lengths; the count follows the kind.
class TPr_CharN_Short : public TPr_Text_Short {
  public:
    TPr_CharN_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                    TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    void Assign(const TPropertyObject_Short* source) override;

    const std::string& Value_CharN() const { return FValue; }
    void SetValue_CharN(const std::string& value);
    int32_t MaxCharCount() const { return FCharCount; }
    void SetMaxCharCount(int32_t value);

  protected:
    int32_t FCharCount;
};

class TPr_Link_Short : public TPr_Text_Short {
  public:
    TPr_Link_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject, TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Against another link: by text for link types 1 and 5, else by the two document IDs
    // (0 when both match, else -1). Against other text short forms: by text.
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;

    const std::string& Value_Link() const { return FValue; }
    void SetValue_Link(const std::string& value) { SetValue_Text(value); }
    uint8_t LinkTyp() const { return FLinkTyp; }
    void SetLinkTyp(uint8_t value);
    int32_t DocumentID() const { return FDocumentID; }
    void SetDocumentID(int32_t value);
    int32_t DocumentID2() const { return FDocumentID2; }
    void SetDocumentID2(int32_t value);

  protected:
    uint8_t FLinkTyp = 1;
    int32_t FDocumentID = 0;
    int32_t FDocumentID2 = 0;
};
