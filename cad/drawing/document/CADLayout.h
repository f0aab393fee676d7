#pragma once
// The layout table of a drawing: one record per layout with the fields of the exchange format's
// layout object. A layout is in use while a paper space names its handle. The table is written to
// memory streams only; nothing reads a layout record back.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "CADTableAttributes.h"
#include "PointTypes.h"

class TCAD_Document;
class TMemoryStream;

class TCAD_Layout : public TCAD_StreamEvents {
  public:
    explicit TCAD_Layout(TCAD_Document* ADocument);

    // Every value field, the name and the five handles; then OnChange.
    void assign(const TCAD_Layout& Source);

    // Setters store and raise OnChange, also when the value does not change.
    double Elev() const { return FElev; }
    void SetElev(double v);
    int16_t Flag() const { return FFlag; }
    void SetFlag(int16_t v);
    int16_t UCSOrthoViewType() const { return FUCSOrthoViewType; }
    void SetUCSOrthoViewType(int16_t v);
    int16_t TabOrder() const { return FTabOrder; }
    void SetTabOrder(int16_t v);
    const std::string& Name() const { return FName; }
    void SetName(const std::string& v);
    TPoint2D LimMin() const { return FLimMin; }
    void SetLimMin(const TPoint2D& v);
    TPoint2D LimMax() const { return FLimMax; }
    void SetLimMax(const TPoint2D& v);
    TPoint3D ExtMin() const { return FExtMin; }
    void SetExtMin(const TPoint3D& v);
    TPoint3D InsPt() const { return FInsPt; }
    void SetInsPt(const TPoint3D& v);
    TPoint3D ExtMax() const { return FExtMax; }
    void SetExtMax(const TPoint3D& v);
    TPoint3D UCSOrg() const { return FUCSOrg; }
    void SetUCSOrg(const TPoint3D& v);
    TPoint3D UCSXDir() const { return FUCSXDir; }
    void SetUCSXDir(const TPoint3D& v);
    TPoint3D UCSYDir() const { return FUCSYDir; }
    void SetUCSYDir(const TPoint3D& v);
    const std::string& UCSObjHandle() const { return FUCSObjHandle; }
    void SetUCSObjHandle(const std::string& v);
    const std::string& PaperSpaceBlockHandle() const { return FPaperSpaceBlockHandle; }
    void SetPaperSpaceBlockHandle(const std::string& v);
    const std::string& BaseUCSObjHandle() const { return FBaseUCSObjHandle; }
    void SetBaseUCSObjHandle(const std::string& v);
    const std::string& LastActiveVPort() const { return FLastActiveVPort; }
    void SetLastActiveVPort(const std::string& v);
    const std::string& LayoutHandle() const { return FHandle; }
    void SetLayoutHandle(const std::string& v);

    // True when a paper space of the document names this layout's handle (any letter case).
    bool IsLayoutUsed() const;
    int GetSaveSize() const;
    // Record kind 105, the values, then the five handles and the name.
    void SaveTo_MemoryStream(TMemoryStream& mStream, int SaveToVersion);

    TCADNotifyEvent OnChange;

  private:
    void Changed();

    double FElev = 0.0;
    int16_t FFlag = 0;
    int16_t FUCSOrthoViewType = 0;
    int16_t FTabOrder = 0;
    std::string FName;
    TPoint2D FLimMin, FLimMax;
    TPoint3D FExtMin, FInsPt, FExtMax;
    TPoint3D FUCSOrg, FUCSXDir, FUCSYDir;
    std::string FUCSObjHandle;
    std::string FPaperSpaceBlockHandle;
    std::string FBaseUCSObjHandle;
    std::string FLastActiveVPort;
    std::string FHandle;
    TCAD_Document* FDocument;
};

class TCAD_LayoutList : public TCAD_TableAttributes, public TCAD_StreamEvents {
  public:
    explicit TCAD_LayoutList(TCAD_Document* ADocument);
    TCAD_LayoutList(const TCAD_LayoutList&) = delete;
    TCAD_LayoutList& operator=(const TCAD_LayoutList&) = delete;

    int Count() const { return static_cast<int>(FList.size()); }
    // Null outside 0..Count-1.
    TCAD_Layout* Item(int Index) const;

    void Clear();
    // -1 for null; otherwise takes ownership, routes the layout's changes to the list, appends.
    int Add(std::unique_ptr<TCAD_Layout> Layout);
    TCAD_Layout* NewItem(const std::string& LayoutName);
    int Create_Or_Find_Layout(const std::string& LayoutName);
    // Names in any letter case, handles exactly; first match, -1 or null when none.
    int IndexOfName(const std::string& LayoutName) const;
    int IndexOfHandle(const std::string& LayoutHandle) const;
    TCAD_Layout* GetLayout(const std::string& LayoutName) const;
    TCAD_Layout* GetLayout_ByHandle(const std::string& LayoutHandle) const;
    // True when a layout was removed.
    bool Delete(int Index);
    // The index the layout had, -1 when there is none of that name.
    int Remove(const std::string& LayoutName);
    void Assign(const TCAD_LayoutList& Source);
    int Savesize() const;

    TCAD_Document* Document() const { return FDocument; }
    TCADNotifyEvent OnChange;

  private:
    void Route(TCAD_Layout& Layout);
    std::vector<std::unique_ptr<TCAD_Layout>> FList;
    TCAD_Document* FDocument;
};
