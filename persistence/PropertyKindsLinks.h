#pragma once
// The compound kinds that point elsewhere: a choice among the rows of a choice object's table
// (choose) and a link to drawing constructions (graphic link).

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "NumberLists.h"
#include "PropertyObject.h"

class TUniversalList;
class TRowPropertyList_Short;

// One entry of a selection box: the text and the table row it stands for.
struct TComboItem {
    std::string Text;
    TRowPropertyList_Short* Row = nullptr;
};
using TComboItems = std::vector<TComboItem>;
// Turns a short property into display text.
using TShortPropertyValue_To_FormatedStringProc = std::function<std::string(TPropertyObject_Short*)>;

extern const char* const kTextChoiceObjectNotFound;

// ------------------------------------------------------------------------------------------------
// Choice

class TPr_Choose : public TPropertyObject {
  public:
    TPr_Choose(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // From a choice of either form: takes a copy of its id list.
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;

    int32_t ChooseObjectID() const { return FChooseObjectID; }
    void SetChooseObjectID(int32_t value);
    // Run-time reference only, never stored.
    TUniversalObject* ChooseObjectRef() const { return FChooseObjectRef; }
    void SetChooseObjectRef(TUniversalObject* value) { FChooseObjectRef = value; }
    TIntegerList& DefaultValueIDList() { return FDefaultValueIDList; }
    const TIntegerList& DefaultValueIDList() const { return FDefaultValueIDList; }
    int32_t DefaultValueID() const;
    void SetDefaultValueID(int32_t value);

    // The object with ChooseObjectID (and ID2 0) anywhere in the list; nil when absent.
    TUniversalObject* UpdateObjectRef(const TUniversalList* ChooseObjectUniList);
    // Fills Items from the found object's table; the index of the chosen row, or -1.
    int UpdateComboItems(TComboItems* Items, const TUniversalList* ChooseObjectUniList, int32_t ChoosedID_,
                         const TShortPropertyValue_To_FormatedStringProc& ShortPropValueToString);
    std::string GetChoosedText(const TUniversalList* ChooseObjectUniList) const;

  private:
    int32_t FChooseObjectID = 0;
    TUniversalObject* FChooseObjectRef = nullptr;
    TIntegerList FDefaultValueIDList;
};

class TPr_Choose_Short : public TPropertyObject_Short {
  public:
    TPr_Choose_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                     TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // Against another short choice: 0 when both id lists are equal in count and order, else -1.
    int CompareValue(const TCustomPropertyObject* valueToCompare) const override;
    bool AssignValue(const TCustomPropertyObject* source) override;
    std::string GetValueAsString() const override;
    // The id list becomes a copy of the source choice's default list.
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;

    TIntegerList& ValueIDList() { return FValueIDList; }
    const TIntegerList& ValueIDList() const { return FValueIDList; }
    int32_t ValueID() const;
    void SetValueID(int32_t value);
    TPropertyObject_Short* SourceValueRef() const { return FSourceValueRef; }
    void SetSourceValueRef(TPropertyObject_Short* value) { FSourceValueRef = value; }

  private:
    TIntegerList FValueIDList;
    TPropertyObject_Short* FSourceValueRef = nullptr;
};

// ------------------------------------------------------------------------------------------------
// Graphic link: the same fields and record in both forms.

struct TGraphicLinkFields {
    int32_t ZeichnungsID = 0;
    int32_t LinkPropertyPageID = 0;
    uint8_t Priority = 0;
    uint8_t GraphicTyp = 0;
    uint8_t ZeichnungsPriority = 0;
    int32_t PrefValue1 = 0;
    uint8_t GraphicStatus = 0;
};

template <class TBase>
class TGraphicLinkOf : public TBase {
  public:
    using TBase::TBase;

    int32_t ZeichnungsID() const { return F.ZeichnungsID; }
    void SetZeichnungsID(int32_t v) { F.ZeichnungsID = v, this->MarkChanged(); }
    int32_t LinkPropertyPageID() const { return F.LinkPropertyPageID; }
    void SetLinkPropertyPageID(int32_t v) { F.LinkPropertyPageID = v, this->MarkChanged(); }
    uint8_t Priority() const { return F.Priority; }
    void SetPriority(uint8_t v) { F.Priority = v, this->MarkChanged(); }
    uint8_t GraphicTyp() const { return F.GraphicTyp; }
    void SetGraphicTyp(uint8_t v) { F.GraphicTyp = v, this->MarkChanged(); }
    uint8_t ZeichnungsPriority() const { return F.ZeichnungsPriority; }
    void SetZeichnungsPriority(uint8_t v) { F.ZeichnungsPriority = v, this->MarkChanged(); }
    int32_t PrefValue1() const { return F.PrefValue1; }
    void SetPrefValue1(int32_t v) { F.PrefValue1 = v, this->MarkChanged(); }
    // Stored without a change mark.
    uint8_t GraphicStatus_AsByte() const { return F.GraphicStatus; }
    void SetGraphicStatus_AsByte(uint8_t v) { F.GraphicStatus = v; }
    TIntegerList& ConstructionIDList() { return FList; }
    const TIntegerList& ConstructionIDList() const { return FList; }
    int32_t ConstructionID() const { return FList.Count() > 0 ? FList.Values()[0] : 0; }
    // Through the list, whose notification marks the property changed.
    void SetConstructionID(int32_t v) {
        FList.Clear();
        FList.NewItem(v);
    }
    const TGraphicLinkFields& Fields() const { return F; }

  protected:
    TGraphicLinkFields F;
    TIntegerList FList;
};

class TPr_GraphicLink : public TGraphicLinkOf<TPropertyObject> {
  public:
    TPr_GraphicLink(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;
};

class TPr_GraphicLink_Short : public TGraphicLinkOf<TPropertyObject_Short> {
  public:
    TPr_GraphicLink_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                          TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    // All fields and a copy of the source definition's construction list.
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;
};
