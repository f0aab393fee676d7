#pragma once
// The compound kinds whose value is an object of its own: picture (image), raw bytes (stream),
// up to six embedded lists (multi-list) and the error report. Their values are read, copied and
// written back whenever a stream carries them; the system's own objects hold none.
//
// Pictures are kept as their stored bytes with the graphic-format byte: nothing here decodes
// them, so a picture reads back exactly as it was written.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "MemoryStream.h"
#include "NumberLists.h"
#include "PropertyObject.h"

class TUniversalList;
class TUniversalSaveList;

// Graphic-format byte of a picture record.
enum TUniGraphicFormat : uint8_t {
    gfBitmap = 1,
    gfMetafile = 2,
    gfJpeg = 3,
    gfIcon = 4,
    gfOther = 10,
};

// One graphic in the file format of its kind. No bytes means no graphic.
struct TUniPicture {
    uint8_t GraphicFormat = gfBitmap;
    std::vector<uint8_t> Bytes;
    bool Empty() const { return Bytes.empty(); }
};

// Picture record: embedded stream (-1 without a graphic), then the format byte.
void WriteUniPicture(TMemoryStream& stream, const TUniPicture* picture);
// Frees the held picture first; formats 1 to 4 give a picture, any other byte none. A size the
// stream cannot hold throws EUniListReadError.
void ReadUniPicture(TMemoryStream& stream, std::unique_ptr<TUniPicture>& picture);

// ------------------------------------------------------------------------------------------------
// Image

class TPr_Image : public TPropertyObject {
  public:
    TPr_Image(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;

    const TUniPicture* Value_Image() const { return FValue.get(); }
    // A copy of the picture (an empty one for nil); marks changed.
    void SetValue_Image(const TUniPicture* picture);
    bool SetValue_ImageAsStream(TMemoryStream& NewValueAsStream);
    void GetValue_ImageAsStream(TMemoryStream& mStream) const;
    int32_t FormatDef() const { return FFormatDef; }
    void SetFormatDef(int32_t value);
    uint16_t MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(uint16_t value);
    uint16_t MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(uint16_t value);

  private:
    std::unique_ptr<TUniPicture> FValue;
    int32_t FFormatDef = 0;
    uint16_t FMaxWidth = 35;
    uint16_t FMaxHeight = 45;
};

class TPr_Image_Short : public TPropertyObject_Short {
  public:
    TPr_Image_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                    TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;

    const TUniPicture* Value_Image() const { return FValue.get(); }
    void SetValue_Image(const TUniPicture* picture);
    bool SetValue_ImageAsStream(TMemoryStream& NewValueAsStream);
    void GetValue_ImageAsStream(TMemoryStream& mStream) const;

  private:
    std::unique_ptr<TUniPicture> FValue;
};

// ------------------------------------------------------------------------------------------------
// Stream

class TPr_Stream : public TPropertyObject {
  public:
    TPr_Stream(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    // With the source's list in ExtendedStreamAssignMode the bytes move instead of being copied.
    void Assign(const TPropertyObject* source) override;
    // Takes the source's memory stream (the source keeps none), then the other fields.
    void AssignEx(TPr_Stream* source);

    TMemoryStream* Value_Stream() const { return FValue.get(); }
    // A copy of the whole argument (none for nil); marks changed either way.
    void SetValue_Stream(const TMemoryStream* value);
    TMemoryStream* PrepareStream();

  private:
    friend class TPr_Stream_Short;
    std::unique_ptr<TMemoryStream> FValue;
};

class TPr_Stream_Short : public TPropertyObject_Short {
  public:
    TPr_Stream_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                     TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    // A stored size of 0 reads as no stream in this form.
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    void SetStandardValue() override;
    void Assign(const TPropertyObject_Short* source) override;

    TMemoryStream* Value_Stream() const { return FValue.get(); }
    void SetValue_Stream(const TMemoryStream* value);
    TMemoryStream* PrepareStream();

  private:
    std::unique_ptr<TMemoryStream> FValue;
};

// ------------------------------------------------------------------------------------------------
// Multi-list: the lists of both forms, written in the fixed order 1, 21, 22, 24, 25, 23, then 26.

struct TMultiListValues {
    TMultiListValues();
    ~TMultiListValues();

    std::unique_ptr<TUniversalList> UniList;
    std::unique_ptr<TIntegerList> IntegerList;
    std::unique_ptr<TIntegerList2D> IntegerList2D;
    std::unique_ptr<TDoubleList> DoubleList;
    std::unique_ptr<TDoubleList2D> DoubleList2D;
    std::unique_ptr<TIntegerDoubleList> IntegerDoubleList;

    int SaveSize() const;
    void Write(TMemoryStream& stream, int version) const;
    void Read(TMemoryStream& stream, int version);
    void Assign(const TMultiListValues& source);
    void ResetObjectStatus();
};

class TPr_MultiList : public TPropertyObject {
  public:
    TPr_MultiList(int32_t id, const std::string& name, TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;

    TUniversalList* Value_UniList() const { return FLists.UniList.get(); }
    TIntegerList* Value_IntegerList() const { return FLists.IntegerList.get(); }
    TIntegerList2D* Value_IntegerList2D() const { return FLists.IntegerList2D.get(); }
    TDoubleList* Value_DoubleList() const { return FLists.DoubleList.get(); }
    TDoubleList2D* Value_DoubleList2D() const { return FLists.DoubleList2D.get(); }
    TIntegerDoubleList* Value_IntegerDoubleList() const { return FLists.IntegerDoubleList.get(); }
    TUniversalList* PrepareUniList();
    TIntegerList* PrepareIntegerList();
    TIntegerList2D* PrepareIntegerList2D(int CountOfCol);
    TDoubleList* PrepareDoubleList();
    TDoubleList2D* PrepareDoubleList2D(int CountOfCol);
    TIntegerDoubleList* PrepareIntegerDoubleList();
    void MultiListPropValuesResetStatus() { FLists.ResetObjectStatus(); }

  protected:
    void ResetCompoundStatus(bool withTableValues, bool withMultiListValues) override;

  private:
    TMultiListValues FLists;
};

class TPr_MultiList_Short : public TPropertyObject_Short {
  public:
    TPr_MultiList_Short(TCustomPropertyObject* sourceProperty, TUniversalObject* parentObject,
                        TPropertyKind kind);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject_Short* source) override;

    TUniversalList* Value_UniList() const { return FLists.UniList.get(); }
    TIntegerList* Value_IntegerList() const { return FLists.IntegerList.get(); }
    TIntegerList2D* Value_IntegerList2D() const { return FLists.IntegerList2D.get(); }
    TDoubleList* Value_DoubleList() const { return FLists.DoubleList.get(); }
    TDoubleList2D* Value_DoubleList2D() const { return FLists.DoubleList2D.get(); }
    TIntegerDoubleList* Value_IntegerDoubleList() const { return FLists.IntegerDoubleList.get(); }
    TUniversalList* PrepareUniList();
    TIntegerList* PrepareIntegerList();
    TIntegerList2D* PrepareIntegerList2D(int CountOfCol);
    TDoubleList* PrepareDoubleList();
    TDoubleList2D* PrepareDoubleList2D(int CountOfCol);
    TIntegerDoubleList* PrepareIntegerDoubleList();
    // A save bookkeeping list in place of a plain list of objects (which is freed).
    TUniversalSaveList* PrepareUniSaveList();
    void MultiListPropValuesResetStatus() { FLists.ResetObjectStatus(); }

  protected:
    void ResetCompoundStatus(bool withTableValues, bool withMultiListValues) override;

  private:
    TMultiListValues FLists;
};

// ------------------------------------------------------------------------------------------------
// Error report (long form only). Always ID 999, name "Fehler".

class TPr_Error : public TPropertyObject {
  public:
    explicit TPr_Error(TUniversalObject* parentObject);

    int GetSaveSize() const override;
    void SaveTo_MemoryStream(TMemoryStream& stream, int version) const override;
    void LoadFrom_MemoryStream(TMemoryStream& stream, int version) override;
    // The simple message, through the value-text hook.
    std::string GetValueAsString() const override;
    void Assign(const TPropertyObject* source) override;

    int32_t FehlerNummer = 0;
    uint8_t Schweregrad = 0;
    std::string Sender;
    uint8_t FehlerObjektOrt = 0;
    int32_t FehlerObjektIndex = 0;
    std::string FehlermeldungEinfach;
    std::string FehlermeldungErweitert;
};

constexpr int32_t kErrorPropertyID = 999;
extern const char* const kErrorPropertyName;

// Creates the compound kinds for the kind factories: image, table, choice, stream, error, graphic
// link and multi-list; nullptr for every other kind (and for the short error kind).
std::unique_ptr<TPropertyObject> CreateCompoundLongProperty(TPropertyKind kind, int32_t id,
                                                            const std::string& name,
                                                            TUniversalObject* parent);
std::unique_ptr<TPropertyObject_Short> CreateCompoundShortProperty(TPropertyKind kind,
                                                                   TCustomPropertyObject* source,
                                                                   TUniversalObject* parent);
