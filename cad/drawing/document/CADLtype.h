#pragma once
// The line-type table of a drawing. A line type repeats a pattern of dashes (positive lengths),
// gaps (negative) and dots (0), optionally with texts in its gaps. The table starts with the five
// standard line types; "Continuous" and the current line type can never be deleted. Entities
// name their line type by ID.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "ACADColors.h"

class TCAD_Document;
class TCAD_LTypeList;

// Text id of the refusal to delete a line type (language tables).
constexpr int kTextCanNotDeleteLType = 29002100;

// One pattern element beyond its length: a text placed in a gap (groups 74, 75, 340, 46, 50, 44,
// 45, 9 of the exchange format).
struct TComplexLineType {
    uint8_t Flag74 = 0;   // 1: absolute rotation, 2: carries a text
    double Flag46 = 0.0;  // text scale
    double Flag45 = 0.0;  // text y offset
    double Flag44 = 0.0;  // text x offset
    double Flag50 = 0.0;  // rotation in degrees
    int32_t Flag75 = 0;   // shape number, stored only
    std::string Flag340;  // handle of the text style
    std::string Flag9;    // the text
    void Clear() { *this = TComplexLineType{}; }
};

struct TLinestyle {
    std::vector<TComplexLineType> complexelement;  // element i belongs to pattern element i
    uint8_t Flag73 = 0;                            // number of pattern elements
    double GlobalScale = 0.0;
    double PatternLength = 0.0;  // sum of the absolute element lengths
    TColor Color = 0;
    std::vector<double> dashlength;
};

class TCAD_LType {
  public:
    TCAD_LType(const std::string& LTypeName, TCAD_LTypeList* Parent_);
    // Name, ID, flags, description, handle and line style; not the table.
    void assign(const TCAD_LType& source);
    // True for a standard line type without handle; otherwise whether an entity of the drawing
    // uses its ID.
    bool IsLTypeUsed() const;

    std::string Name;
    int32_t ID = 0;
    uint8_t Flag70 = 0;
    uint8_t Flag72 = 0;
    std::string Description;
    TLinestyle Linestyle;
    std::string Handle;
    TCAD_LTypeList* Parentlist() const { return FParentlist; }

  private:
    TCAD_LTypeList* FParentlist;
};

class TCAD_LTypeList {
  public:
    explicit TCAD_LTypeList(TCAD_Document* Document);
    TCAD_LTypeList(const TCAD_LTypeList&) = delete;
    TCAD_LTypeList& operator=(const TCAD_LTypeList&) = delete;

    int Count() const { return static_cast<int>(FLTypes.size()); }
    // Nullptr outside 0..Count-1.
    TCAD_LType* Item(int Index) const;
    int32_t UniObjectID() const { return FUniObjectID; }
    TCAD_Document* Document() const { return FDocument; }

    // The document's current line type becomes "Continuous" (True) or none (False).
    void Clear(bool CreateStandard);
    // The five standard line types, each with the next free ID and the document's next handle.
    void CreateStandardLTypes();
    int Add(std::unique_ptr<TCAD_LType> LType);
    TCAD_LType* NewLType(const std::string& LType_Name);
    // Refuses "Continuous" and the current line type with a warning through the document.
    bool Delete(int Index);

    // Exact text; the last match wins; -1 or nullptr when none.
    int IndexOfName(const std::string& LTypeName) const;
    int IndexOfHandle(const std::string& LTypeHandle) const;
    int IndexOfID(int32_t LTypeID) const;
    TCAD_LType* GetLType_ByName(const std::string& Name) const;
    TCAD_LType* GetLType_ByHandle(const std::string& Handle) const;
    TCAD_LType* GetLType_ByID(int32_t ID) const;
    int32_t GetLocalFree_LTypeID() const;

  private:
    std::vector<std::unique_ptr<TCAD_LType>> FLTypes;
    TCAD_Document* FDocument;
    int32_t FUniObjectID = -3;
};
