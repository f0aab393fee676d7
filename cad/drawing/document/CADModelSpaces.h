#pragma once
// The model-space table. A drawing always has exactly one model space, named and handled
// "Modellbereich" until they are changed: the table recreates it whenever it is cleared.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CADTableAttributes.h"
#include "PointTypes.h"

class TCAD_Document;
class TMemoryStream;

// The name and handle of the standard model space (a stored name: drawings carry it).
inline constexpr const char* kStandardModelSpaceName = "Modellbereich";

class TCAD_ModelSpace : public TCAD_StreamEvents {
  public:
    explicit TCAD_ModelSpace(TCAD_Document* ADocument);

    // Name, handle, flag, external-reference path, description and layout handle; the base point
    // stays. Then OnChange.
    void assign(const TCAD_ModelSpace& Source);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& v);
    const std::string& ModelSpaceHandle() const { return FHandle; }
    void SetModelSpaceHandle(const std::string& v);
    // Stores without raising OnChange (the standard space gets its handle so).
    void StoreModelSpaceHandle(const std::string& v) { FHandle = v; }
    uint8_t Flag() const { return FFlag; }
    void SetFlag(uint8_t v);
    const std::string& XRefPath() const { return FXRefPath; }
    void SetXRefPath(const std::string& v) { FXRefPath = v; }  // no event
    TPoint3D BasePoint() const { return FBasePoint; }
    void SetBasePoint(const TPoint3D& v);
    const std::string& Description() const { return FDescription; }
    void SetDescription(const std::string& v);
    const std::string& LayoutObjHandle() const { return FLayoutObjHandle; }
    void SetLayoutObjHandle(const std::string& v);

    int GetSaveSize() const;
    // Record kind 108, then the fields.
    void SaveTo_MemoryStream(TMemoryStream& mStream, int SaveToVersion);
    // Reads the fields that follow the kind byte (the caller has read it). On a short stream the
    // space keeps every value it had and the answer is false.
    bool LoadFrom_MemoryStream(TMemoryStream& mStream, int Stream_Version);

    TCADNotifyEvent OnChange;

  private:
    void Changed() { RaiseEvent(OnChange, this); }

    std::string FName;
    std::string FHandle;
    uint8_t FFlag = 0;
    std::string FXRefPath;
    TPoint3D FBasePoint;
    std::string FDescription;
    std::string FLayoutObjHandle;
    [[maybe_unused]] TCAD_Document* FDocument;
};

class TCAD_ModelSpaceList : public TCAD_TableAttributes, public TCAD_StreamEvents {
  public:
    // Holds the standard model space from the start.
    explicit TCAD_ModelSpaceList(TCAD_Document* ADocument);
    TCAD_ModelSpaceList(const TCAD_ModelSpaceList&) = delete;
    TCAD_ModelSpaceList& operator=(const TCAD_ModelSpaceList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TCAD_ModelSpace* Item(int Index) const;

    void CreateStandardModelSpace();
    // The one model space: the last one when the list holds any (its name unchanged), else a
    // new one of that name. Raises OnChange in both cases.
    TCAD_ModelSpace* NewModelSpace(const std::string& Value);
    // Leaves the standard model space, never an empty list.
    void Clear();
    void Assign(const TCAD_ModelSpaceList& Source);
    int IndexOfName(const std::string& ModelSpaceName) const;  // any letter case
    int IndexOfHandle(const std::string& ModelSpaceHandle) const;
    TCAD_ModelSpace* GetModelSpace(const std::string& ModelSpaceName) const;
    TCAD_ModelSpace* GetModelSpace_ByHandle(const std::string& ModelSpaceHandle) const;
    int Savesize() const;

    TCAD_Document* Document() const { return FDocument; }
    TCADNotifyEvent OnChange;

  private:
    std::vector<std::unique_ptr<TCAD_ModelSpace>> FList;
    TCAD_Document* FDocument;
};
