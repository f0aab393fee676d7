#pragma once
// Dimension styles: named records of the dimension variables and the document's table of them.
// Dimensions and leaders find their style by handle and read the variables on every rebuild.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "DimStyleVars.h"

class TCAD_Document;
class TCAD_DimStyleList;
class TUniversalObject;
class TUniversalList;
class TMemoryStream;

// Report codes of the table, handed to the document's report callback.
enum class TDimStyleReport : int {
    IndexOutOfRange = 4,      // id = the bad index, text "DimStylelist"
    LoadFailed = 402,         // id = 0, text "dimstylelist"
    DeleteRefused = 703,      // "Standard" or the current style
    NodeWithoutStream = 1211,
    UpdateWithoutStream = 1302,
};

class TCAD_DimStyle {
  public:
    // With a list: a free local ID, the list's next handle and the defaults; the style is not
    // added by this. Without one: ID -1, no handle, the defaults.
    TCAD_DimStyle(const std::string& DimStyleName, TCAD_DimStyleList* DimStylelist_);

    const std::string& DimStyle_Name() const { return FDimStyle_Name; }
    void SetDimStyle_Name(const std::string& v);
    const std::string& DimStyle_Handle() const { return FDimStyle_Handle; }
    void SetDimStyle_Handle(const std::string& v);
    int32_t DimStyle_ID() const { return FDimStyle_ID; }
    void SetDimStyle_ID(int32_t v);
    int16_t DimStyleflag() const { return FDimStyleflag; }
    void SetDimStyleflag(int16_t v);
    TCAD_DimStyleList* ParentDimstylelist() const { return FParentDimStyleList; }
    void SetParentDimstylelist(TCAD_DimStyleList* v) { FParentDimStyleList = v; }

#define CAD_DIMSTYLE_ACCESSORS(name, kind, def, id)                                 \
    const CAD_DIMSTYLE_TYPE_##kind& name() const { return F##name; }                \
    void Set##name(const CAD_DIMSTYLE_TYPE_##kind& v) { SetVariable(F##name, v); }
    CAD_DIMSTYLE_VARS(CAD_DIMSTYLE_ACCESSORS, CAD_DIMSTYLE_ACCESSORS)
#undef CAD_DIMSTYLE_ACCESSORS

    // Defaults without change marking; DIMFIT, DIMLUNIT, DIMUNIT, name, handle, ID, flag and
    // list stay as they are.
    void FillWithDefault();
    // All variables, the handle and the name; ID, flag and list stay; no change marking.
    void assign(const TCAD_DimStyle& source);
    int GetSavesize() const;
    // "Standard" is always in use; another style of a table is in use while a dimension of the
    // drawing (object tree or blocks) names its handle. A style outside a table is not.
    bool IsDimStyleUsed() const;

    void SaveTo_UniObject(TUniversalObject& Uniobject) const;
    // Absent properties give 0, 0.0 or an empty text, not the default. False for a value no
    // style may hold (a non-finite number).
    bool LoadFrom_UniObject(const TUniversalObject& Uniobject);

  private:
    template <class T>
    void SetVariable(T& field, const T& v) {
        if (field == v) return;
        field = v;
        MarkChanged();
    }
    void MarkChanged();

    std::string FDimStyle_Name;
    std::string FDimStyle_Handle;
    int32_t FDimStyle_ID = -1;
    int16_t FDimStyleflag = 0;
#define CAD_DIMSTYLE_FIELD(name, kind, def, id) CAD_DIMSTYLE_TYPE_##kind F##name{};
    CAD_DIMSTYLE_VARS(CAD_DIMSTYLE_FIELD, CAD_DIMSTYLE_FIELD)
#undef CAD_DIMSTYLE_FIELD
    TCAD_DimStyleList* FParentDimStyleList = nullptr;
};

class TCAD_DimStyleList {
  public:
    // Empty and changed; the document then clears it with its standard entry.
    explicit TCAD_DimStyleList(TCAD_Document* Document);
    ~TCAD_DimStyleList();
    TCAD_DimStyleList(const TCAD_DimStyleList&) = delete;
    TCAD_DimStyleList& operator=(const TCAD_DimStyleList&) = delete;

    int Count() const { return static_cast<int>(FDimStyles.size()); }
    // Null, after report 4, for an index outside the table.
    TCAD_DimStyle* Item(int Index);
    TCAD_Document* doc() const { return FDocument; }

    // Every Clear makes the document's current dimension style the new "Standard" or none.
    void Clear(bool CreateStandardStyle);
    void Assign(const TCAD_DimStyleList& Source);
    int Add(const TCAD_DimStyle& DimStyle);  // -1 when the name exists
    int NewDimStyle(const std::string& DimStyle_Name);
    TCAD_DimStyle* NewDimStyleEx(const std::string& DimStyle_Name);
    int Create_Or_Find_DimStyle(const std::string& DimStyleName);
    // False for an index outside (report 4) and for "Standard", the current style or a style in
    // use (report 703): a dimension must never be left naming a style the drawing no longer has.
    bool Delete(int Index);
    // Deletes the style of that name and marks the table changed in every case; answers the index
    // it was found at, also when the delete was refused (a caller asks IsDimStyleUsed or
    // IndexOfName whether it is still there), and -1 when there is none.
    int Remove(const std::string& DimStyle_Name);
    void Rename(TCAD_DimStyle& DimStyle, const std::string& New_Name);

    int IndexOfName(const std::string& DimStyleName) const;  // a-z folded, first match
    int IndexOfHandle(const std::string& DimStyle_Handle) const;
    int IndexOfID(int32_t DimStyleID) const;
    TCAD_DimStyle* GetDimStyle_ByName(const std::string& Name) const;
    TCAD_DimStyle* GetDimStyle_ByHandle(const std::string& Handle) const;
    TCAD_DimStyle* GetDimStyle_ByID(int32_t ID) const;
    std::string GetDimStyleNameByID(int32_t ID) const;
    std::string GetDimStyleNameByHandle(const std::string& Handle) const;
    std::string GetDimStyleHandleByName(const std::string& Name) const;
    int32_t GetLocalFree_DimStyleID() const;
    int GetSavesize() const;

    void SaveTo_UniList(TUniversalList& UniList) const;
    // False when an item holds a value no style may hold; the styles read so far stay.
    bool LoadFrom_UniList(const TUniversalList& UniList);
    bool SaveTo_MemoryStream(TMemoryStream& mStream) const;
    // Reads one embedded stream at the current position. On any failure: report 402, the
    // standard table ("Standard", current) and false.
    bool LoadFrom_MemoryStream(TMemoryStream& mStream);

    // The table as one node of the document's object tree: byte property 1 is the priority,
    // stream property 16 holds what SaveTo_MemoryStream writes. False when the node has short
    // properties but no stream (report 1211 or 1302) or when the stream fails to load.
    bool NewFromUniList(const TUniversalObject& aObject);
    bool UpdateWithUniList(const TUniversalObject& aObject);

    int32_t UniObjectID() const { return FUniObjectID; }
    uint8_t Priority() const { return FPriority; }
    int32_t SecurityValue() const { return FSecurityValue; }
    int16_t DimStylelistflag() const { return FDimStylelistflag; }
    void SetDimStylelistflag(int16_t v) { FDimStylelistflag = v; }
    bool Status_Changed() const { return (FStatusDef & 8) != 0; }
    bool Changed() const { return (FCustomStatus & 8) != 0; }
    void SetChanged(bool v);

  private:
    friend class TCAD_DimStyle;
    TCAD_DimStyle* CreateInList(const std::string& Name);
    void Report(TDimStyleReport code, int32_t id, const std::string& text) const;
    void CopyIdentity(const TUniversalObject& aObject);
    bool ReadNodeProperties(const TUniversalObject& aObject, TDimStyleReport missing);

    std::vector<std::unique_ptr<TCAD_DimStyle>> FDimStyles;
    TCAD_Document* FDocument;
    int32_t FUniObjectID = -10;
    int32_t FSecurityValue = 0;
    int32_t FSortOrder = 0;
    int16_t FUpdateNr = 0;
    double FLastUpdate = 0.0;
    uint8_t FStatusDef = 0;
    int32_t FCustomStatus = 0;
    int16_t FDimStylelistflag = 0;
    uint8_t FServerinfo = 0;
    uint8_t FPriority = 0;
};
