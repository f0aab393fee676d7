#pragma once
// The paper-space table. Each paper space owns its entities and a matrix that turns the drawing
// upside down on y and z, as a sheet is looked at from its front.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CADEntityList.h"
#include "CADTableAttributes.h"
#include "PointTypes.h"

class TCAD_Document;

class TCAD_PaperSpace : public TCAD_StreamEvents {
  public:
    explicit TCAD_PaperSpace(TCAD_Document* ADocument);
    ~TCAD_PaperSpace();
    TCAD_PaperSpace(const TCAD_PaperSpace&) = delete;
    TCAD_PaperSpace& operator=(const TCAD_PaperSpace&) = delete;

    // Every field including the base point and the entities; then OnChange.
    void assign(const TCAD_PaperSpace& Source);

    const std::string& Name() const { return FName; }
    void SetName(const std::string& v);
    const std::string& PaperSpaceHandle() const { return FHandle; }
    void SetPaperSpaceHandle(const std::string& v);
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
    // (x, y, z) -> (x, -y, -z).
    const Matrix* OCS() const { return &FMatrix; }
    // A standard list of the document.
    TCAD_EntityList& EntityList() { return *FEntityList; }
    const TCAD_EntityList& EntityList() const { return *FEntityList; }
    // Copies a given list into the own one (no event); null changes nothing.
    void SetEntityList(const TCAD_EntityList* Value);
    TCAD_Entity* GetEntityByHandle(const std::string& Handle) const;
    bool max_min_extents(TPoint3D& emax, TPoint3D& emin);

    TCAD_Document* Document() const { return FDocument; }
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
    Matrix FMatrix;
    TCAD_Document* FDocument;
    std::unique_ptr<TCAD_EntityList> FEntityList;
};

class TCAD_PaperSpaceList : public TCAD_TableAttributes, public TCAD_StreamEvents {
  public:
    explicit TCAD_PaperSpaceList(TCAD_Document* ADocument);
    TCAD_PaperSpaceList(const TCAD_PaperSpaceList&) = delete;
    TCAD_PaperSpaceList& operator=(const TCAD_PaperSpaceList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    TCAD_PaperSpace* Item(int Index) const;

    void Clear();
    // -1 for null; otherwise takes ownership, routes its changes, appends, raises OnChange.
    int Add(std::unique_ptr<TCAD_PaperSpace> PaperSpace);
    // Appended and routed without a list event.
    TCAD_PaperSpace* NewPaperSpace(const std::string& PaperSpaceName);
    int Create_Or_Find_PaperSpace(const std::string& PaperSpaceName);
    int IndexOfName(const std::string& PaperSpaceName) const;  // any letter case
    int IndexOfHandle(const std::string& PaperSpaceHandle) const;
    TCAD_PaperSpace* GetPaperSpace(const std::string& PaperSpaceName) const;
    TCAD_PaperSpace* GetPaperSpace_ByHandle(const std::string& PaperSpaceHandle) const;
    // True when a paper space was removed.
    bool Delete(int Index);
    int Remove(const std::string& PaperSpaceName);
    // The first entity of that handle in the paper spaces in list order.
    TCAD_Entity* GetEntityByHandle(const std::string& Handle) const;
    void Assign(const TCAD_PaperSpaceList& Source);

    TCAD_Document* Document() const { return FDocument; }
    TCADNotifyEvent OnChange;

  private:
    void Route(TCAD_PaperSpace& Space);
    std::vector<std::unique_ptr<TCAD_PaperSpace>> FList;
    TCAD_Document* FDocument;
};
