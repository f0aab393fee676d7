#pragma once
// Blocks: named, reusable groups of entities that block references, dimensions and leaders
// draw. The document's block table owns its blocks, finds them by name or handle and invents
// unused names. Every change of a block or of its entities marks the table changed.

#include <cstdint>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "CADEntityList.h"

class TCAD_Document;
class TCAD_BlockList;

class TCAD_Block {
  public:
    // The entity list is a block list of the table's document; a block without a table has a
    // list without a document.
    explicit TCAD_Block(TCAD_BlockList* ParentBlockList_);
    ~TCAD_Block();
    TCAD_Block(const TCAD_Block&) = delete;
    TCAD_Block& operator=(const TCAD_Block&) = delete;

    TCAD_BlockList* ParentBlockList() const { return FParentBlockList; }

    // Every setter stores and marks the table changed.
    const std::string& Handle() const { return FHandle; }
    void SetHandle(const std::string& Value);
    uint8_t BlockFlag() const { return FBlockFlag; }
    void SetBlockFlag(uint8_t Value);
    const std::string& Description() const { return FDescription; }
    void SetDescription(const std::string& Value);
    const std::string& BlockName() const { return FBlockName; }
    void SetBlockName(const std::string& Value);
    const std::string& LayerName() const { return FLayerName; }
    void SetLayerName(const std::string& Value);
    const std::string& XRefPath() const { return FXRefPath; }
    void SetXRefPath(const std::string& Value);
    TPoint3D BasePoint() const { return FBasePoint; }
    // Also sets TranslationMatrix to the translation by minus the point.
    void SetBasePoint(const TPoint3D& Value);
    TCAD_EntityList& EntityList() { return *FEntityList; }
    const TCAD_EntityList& EntityList() const { return *FEntityList; }
    // Copies the given list's entities and settings into the block's own list.
    void SetEntityList(const TCAD_EntityList* Value);
    const Matrix& TranslationMatrix() const { return FTransMatrix; }

    // Marks the table changed (nothing without a table).
    void Changed();
    // Every entity in list order except attribute definitions; no layer filter and no
    // opaque/transparent split: the block reference decides how its block is drawn.
    void Render(const TRenderContextInfo& rci, TParentDrawStates ParentDrawStates);

    // A "block" element with every field the reader knows, then the entity list.
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName);
    // False for a missing node or another element; otherwise the entity list's answer.
    bool LoadFromXML(pugi::xml_node aBlockNode);

  private:
    friend class TCAD_BlockList;

    TCAD_BlockList* FParentBlockList;
    std::string FHandle;
    uint8_t FBlockFlag = 0;
    std::string FDescription;
    std::string FBlockName;
    std::string FLayerName;
    TPoint3D FBasePoint;
    std::unique_ptr<TCAD_EntityList> FEntityList;
    std::string FXRefPath;
    Matrix FTransMatrix = IdentityMatrix;
};

class TCAD_BlockList {
  public:
    explicit TCAD_BlockList(TCAD_Document* Document_);
    ~TCAD_BlockList();
    TCAD_BlockList(const TCAD_BlockList&) = delete;
    TCAD_BlockList& operator=(const TCAD_BlockList&) = delete;

    TCAD_Document* Document() const { return FDocument; }
    int Count() const { return static_cast<int>(FBlocks.size()); }
    // Null outside 0..Count-1.
    TCAD_Block* Item(int Index) const;
    size_t Capacity() const { return FBlocks.capacity(); }
    // Only ever raises the capacity.
    void SetCapacity(size_t Value);

    TCAD_Block* NewItem();
    // Takes a block made elsewhere; it reports its changes to this table from now on.
    void AddBlock(std::unique_ptr<TCAD_Block> NewBlock);
    // Take the block out of the table and hand it to the caller alive; null when it is not in
    // the table (Remove) or the index is outside (Delete).
    std::unique_ptr<TCAD_Block> Remove(const TCAD_Block* aBlock);
    std::unique_ptr<TCAD_Block> Delete(int Index);
    void Clear();
    std::vector<std::unique_ptr<TCAD_Block>> ClearListOnly();

    // Exact name; first match.
    TCAD_Block* GetBlockByName(const std::string& Block_Name) const;
    // Handles in any letter case; first match.
    TCAD_Block* GetBlockByHandle(const std::string& BlockHandle) const;
    // Exact handle; empty text when none.
    std::string GetBlockNameByHandle(const std::string& ABlockHandle) const;
    // "D" and the smallest positive number no block is named with (exact comparison).
    std::string GetUniqueName() const;
    bool IsLayerUsed(int32_t LayerID_) const;
    // An entity of any block names the text style (a text of any kind, exactly) or the dimension
    // style's handle (a dimension, exactly); see CADStyleUse.h.
    bool IsStyleUsed(const std::string& Stylename_) const;
    bool IsDimStyleUsed(const std::string& StyleHandle_) const;
    // Appends a copy of every source block: its name and a copy of each of its entities.
    void AddRange(const TCAD_BlockList& aSource);

    // A new block read from the element; on failure nothing is added and the answer is null.
    TCAD_Block* NewItemFromXML(pugi::xml_node aBlockNode);
    // Null for a missing or unreadable file.
    TCAD_Block* NewItemFromXMLFile(const std::filesystem::path& aFileName);
    bool SaveToXML(pugi::xml_node aParentNode, const std::string& aName);
    // False for a missing node or another element, with the table left as it was; otherwise the
    // table is replaced by what the element holds and the answer is the AND of the blocks'.
    bool LoadFromXML(pugi::xml_node aBlockListNode);

    double LastUpdate = 0.0;
    int16_t UpdateNr = 0;
    uint8_t Serverinfo = 0;
    int32_t SecurityValue = 0;
    int32_t SortOrder = 0;
    int32_t UniObjectID = -4;
    bool Status_Changed() const { return (FStatusDef & 8) != 0; }
    void SetStatus_Changed(bool v);
    bool Status_Deleted() const { return (FStatusDef & 16) != 0; }
    void SetStatus_Deleted(bool v);
    uint8_t StatusDef() const { return FStatusDef; }
    // Bit 3 of CustomStatus; a new table counts as changed.
    bool Changed() const { return (FCustomStatus & 8) != 0; }
    void SetChanged(bool v);
    int32_t CustomStatus() const { return FCustomStatus; }

  private:
    std::unique_ptr<TCAD_Block> TakeAt(size_t Index);

    std::vector<std::unique_ptr<TCAD_Block>> FBlocks;
    TCAD_Document* FDocument;
    uint8_t FStatusDef = 0;
    int32_t FCustomStatus = 8;
};
