/*
 * Keeps a drawing's table of blocks, each a named group of entities with a base point, and moves
 * both to and from XML. The table owns its blocks and each block owns one entity list, whose
 * events run through the block's Changed into bit 8 of the table's FCustomStatus. Blocks enter
 * through NewItem or AddBlock, which set the parent link this path depends on, and leave through
 * TakeAt, Clear or ClearListOnly. Lookups scan in table order, so the first match wins.
 */
#include "CADBlocks.h"

#include <algorithm>
#include <climits>

#include "CADStyleUse.h"
#include "CADXml.h"
#include "MatrixMath.h"

using CADUtilities::GetXMLName;
using CADUtilities::IntFromXML;
using CADUtilities::IntToXML;
using CADUtilities::LoadXMLDocument;
using CADUtilities::Point3DFromXML;
using CADUtilities::Point3DToXML;
using CADUtilities::SetXMLName;
using CADUtilities::StrFromXML;
using CADUtilities::StrToXML;

namespace {

// The attribute-definition kind: a template for the attributes of block references, never drawn
// as part of its block.
constexpr uint8_t kAttdefKind = 7;

// Folds only the ASCII letters a to z, independent of locale, so "1f" equals "1F" while any other
// byte has to match exactly.
bool SameHandleNoCase(const std::string& A, const std::string& B) {
    if (A.size() != B.size()) return false;
    for (size_t i = 0; i < A.size(); ++i) {
        char a = A[i], b = B[i];
        if (a >= 'a' && a <= 'z') a = static_cast<char>(a - 'a' + 'A');
        if (b >= 'a' && b <= 'z') b = static_cast<char>(b - 'a' + 'A');
        if (a != b) return false;
    }
    return true;
}

// An int element whose value fits a byte; anything else reads as 0.
uint8_t ByteFromXML(pugi::xml_node node) {
    const int32_t v = IntFromXML(node, 0);
    return v >= 0 && v <= 255 ? static_cast<uint8_t>(v) : 0;
}

}  // namespace

// ---- block

TCAD_Block::TCAD_Block(TCAD_BlockList* ParentBlockList_)
    : FParentBlockList(ParentBlockList_),
      FEntityList(std::make_unique<TCAD_EntityList>(ParentBlockList_ ? ParentBlockList_->Document() : nullptr,
                                                    TEntityListType::eltBlock)) {
    // The handlers capture this, so a block has to stay at one address for life. The table
    // therefore holds pointers to blocks, and moving such a pointer does not move the block.
    FEntityList->OnDataChange = [this](const void*) { Changed(); };
    // A changed entity reaches the list only through OnChange; it is a change of the block too.
    FEntityList->OnChange = [this](const void*) { Changed(); };
}

TCAD_Block::~TCAD_Block() {
    // The list frees its entities without events; the table is not told of a block it let go.
    FEntityList->OnDataChange = nullptr;
    FEntityList->OnChange = nullptr;
    FEntityList.reset();
}

// A block without a table has nobody to tell, so its edits pass silently.
void TCAD_Block::Changed() {
    if (FParentBlockList) FParentBlockList->SetChanged(true);
}

void TCAD_Block::SetHandle(const std::string& Value) {
    FHandle = Value;
    Changed();
}

void TCAD_Block::SetBlockFlag(uint8_t Value) {
    FBlockFlag = Value;
    Changed();
}

void TCAD_Block::SetDescription(const std::string& Value) {
    FDescription = Value;
    Changed();
}

void TCAD_Block::SetBlockName(const std::string& Value) {
    FBlockName = Value;
    Changed();
}

void TCAD_Block::SetLayerName(const std::string& Value) {
    FLayerName = Value;
    Changed();
}

void TCAD_Block::SetXRefPath(const std::string& Value) {
    FXRefPath = Value;
    Changed();
}

void TCAD_Block::SetBasePoint(const TPoint3D& Value) {
    FBasePoint = Value;
    // The matrix is derived from the base point and must be renewed with it: a base point of (10,
    // 5, 0) gives a shift of (-10, -5, 0), which brings that point to the origin.
    FTransMatrix = CADUtilities::TranslationMatrix({-Value.x, -Value.y, -Value.z});
    Changed();
}

void TCAD_Block::SetEntityList(const TCAD_EntityList* Value) {
    // Copies the entities and does not take over the caller's list. Null and the block's own list
    // leave the contents as they are, though the change is still reported.
    if (Value && Value != FEntityList.get()) FEntityList->assign(Value);
    Changed();
}

void TCAD_Block::Render(const TRenderContextInfo& rci, TParentDrawStates ParentDrawStates) {
    for (int i = 0; i < FEntityList->Count(); ++i) {
        TCAD_Entity* entity = FEntityList->Items(i);
        if (!entity || entity->EntityKind() == kAttdefKind) continue;
        // Each entity gets a fresh copy of the context, so what one writes into it does not carry
        // over to the next.
        TRenderContextInfo copy = rci;
        entity->RenderEntity(copy, ParentDrawStates);
    }
}

bool TCAD_Block::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    if (!aParentNode) return false;
    pugi::xml_node element = aParentNode.append_child("block");
    SetXMLName(element, aName);
    // Every field the reader knows, so that a block survives a round trip whole.
    StrToXML(FHandle, element, "FHandle");
    IntToXML(FBlockFlag, element, "FBlockFlag");
    StrToXML(FDescription, element, "FDescription");
    StrToXML(FBlockName, element, "FBlockName");
    StrToXML(FLayerName, element, "FLayerName");
    StrToXML(FXRefPath, element, "FXRefPath");
    Point3DToXML(FBasePoint, element, "FBasePoint");
    return FEntityList->SaveToXML(element, "FEntityList");
}

// Writes the fields directly instead of through the setters, so these assignments do not call
// Changed. A field with no element keeps its present value.
bool TCAD_Block::LoadFromXML(pugi::xml_node aBlockNode) {
    if (!aBlockNode || std::string(aBlockNode.name()) != "block") return false;
    bool result = true;
    for (pugi::xml_node child : aBlockNode.children()) {
        std::string name;
        // Children are told apart by their name entry, not by their tag; one without a name is
        // skipped.
        if (!GetXMLName(child, name)) continue;
        if (name == "FHandle") {
            StrFromXML(child, "", FHandle);
        } else if (name == "FBlockFlag") {
            FBlockFlag = ByteFromXML(child);
        } else if (name == "FDescription") {
            StrFromXML(child, "", FDescription);
        } else if (name == "FBlockName") {
            StrFromXML(child, "", FBlockName);
        } else if (name == "FLayerName") {
            StrFromXML(child, "", FLayerName);
        } else if (name == "FXRefPath") {
            StrFromXML(child, "", FXRefPath);
        } else if (name == "FBasePoint") {
            Point3DFromXML(child, FBasePoint);
            // Now that the base point is stored, its translation must follow it.
            FTransMatrix = CADUtilities::TranslationMatrix({-FBasePoint.x, -FBasePoint.y, -FBasePoint.z});
        } else if (name == "FEntityList") {
            // The call stands left of && so that the entities are read whatever the result so far.
            // Only this step can turn the result false once the tag has matched.
            result = FEntityList->LoadFromXML(child) && result;
        }
    }
    return result;
}

// ---- table

TCAD_BlockList::TCAD_BlockList(TCAD_Document* Document_) : FDocument(Document_) {}

TCAD_BlockList::~TCAD_BlockList() {
    // Blocks go while the table is whole: their lists may still reach it.
    while (!FBlocks.empty()) FBlocks.pop_back();
}

TCAD_Block* TCAD_BlockList::Item(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FBlocks[static_cast<size_t>(Index)].get();
}

void TCAD_BlockList::SetCapacity(size_t Value) {
    // Only ever grows the storage; a smaller value is ignored and drops no blocks.
    if (Value > FBlocks.capacity()) FBlocks.reserve(Value);
}

void TCAD_BlockList::SetStatus_Changed(bool v) {
    // Bit 8 of FStatusDef is separate from bit 8 of FCustomStatus, which SetChanged handles. Other
    // bits survive: 16 becomes 24 when set and 16 again when cleared.
    FStatusDef = static_cast<uint8_t>(v ? (FStatusDef | 8) : (FStatusDef & ~8));
}

void TCAD_BlockList::SetStatus_Deleted(bool v) {
    FStatusDef = static_cast<uint8_t>(v ? (FStatusDef | 16) : (FStatusDef & ~16));
}

void TCAD_BlockList::SetChanged(bool v) { FCustomStatus = v ? (FCustomStatus | 8) : (FCustomStatus & ~8); }

// The table keeps ownership. The returned pointer survives later growth, because only the owning
// pointers move when the vector reallocates, and it ends when the block is removed.
TCAD_Block* TCAD_BlockList::NewItem() {
    FBlocks.push_back(std::make_unique<TCAD_Block>(this));
    SetChanged(true);
    return FBlocks.back().get();
}

void TCAD_BlockList::AddBlock(std::unique_ptr<TCAD_Block> NewBlock) {
    if (!NewBlock) return;
    // From here on, edits to the block mark this table as changed.
    NewBlock->FParentBlockList = this;
    FBlocks.push_back(std::move(NewBlock));
    SetChanged(true);
}

// Index must be in range; Remove and Delete see to that before calling. Ownership is moved out
// first, so erase drops only an empty slot. Unlike adding, taking a block out also sets the
// changed bit in FStatusDef.
std::unique_ptr<TCAD_Block> TCAD_BlockList::TakeAt(size_t Index) {
    std::unique_ptr<TCAD_Block> block = std::move(FBlocks[Index]);
    FBlocks.erase(FBlocks.begin() + static_cast<std::ptrdiff_t>(Index));
    SetChanged(true);
    SetStatus_Changed(true);
    return block;
}

// The caller receives the block, and ignoring the result frees it. A pointer not in the table
// gives null and changes nothing.
std::unique_ptr<TCAD_Block> TCAD_BlockList::Remove(const TCAD_Block* aBlock) {
    for (size_t i = 0; i < FBlocks.size(); ++i)
        if (FBlocks[i].get() == aBlock) return TakeAt(i);
    return nullptr;
}

std::unique_ptr<TCAD_Block> TCAD_BlockList::Delete(int Index) {
    if (Index < 0 || Index >= Count()) return nullptr;
    return TakeAt(static_cast<size_t>(Index));
}

void TCAD_BlockList::Clear() {
    while (!FBlocks.empty()) FBlocks.pop_back();
    SetChanged(true);
}

// Empties the table without destroying a block; the caller owns them from then on, in their old
// order.
std::vector<std::unique_ptr<TCAD_Block>> TCAD_BlockList::ClearListOnly() {
    std::vector<std::unique_ptr<TCAD_Block>> blocks;
    blocks.swap(FBlocks);
    SetChanged(true);
    return blocks;
}

// Compares names exactly, including case, and returns null when none matches.
TCAD_Block* TCAD_BlockList::GetBlockByName(const std::string& Block_Name) const {
    for (const auto& block : FBlocks)
        if (block->BlockName() == Block_Name) return block.get();
    return nullptr;
}

TCAD_Block* TCAD_BlockList::GetBlockByHandle(const std::string& BlockHandle) const {
    for (const auto& block : FBlocks)
        if (SameHandleNoCase(block->Handle(), BlockHandle)) return block.get();
    return nullptr;
}

// Here the case of the handle counts, unlike in GetBlockByHandle. An empty result means either no
// match or a match whose name is empty.
std::string TCAD_BlockList::GetBlockNameByHandle(const std::string& ABlockHandle) const {
    for (const auto& block : FBlocks)
        if (block->Handle() == ABlockHandle) return block->BlockName();
    return {};
}

// Gives the lowest free number: with D1 and D3 taken it returns D2. Nothing is reserved, so a
// second call returns the same name until a block bears it.
std::string TCAD_BlockList::GetUniqueName() const {
    for (int n = 1;; ++n) {
        const std::string candidate = "D" + std::to_string(n);
        if (!GetBlockByName(candidate)) return candidate;
    }
}

// Looks at the entities inside the blocks, attribute definitions included, and stops at the first
// one on the layer.
bool TCAD_BlockList::IsLayerUsed(int32_t LayerID_) const {
    for (const auto& block : FBlocks) {
        const TCAD_EntityList& list = block->EntityList();
        for (int i = 0; i < list.Count(); ++i)
            if (list.Items(i)->LayerID() == LayerID_) return true;
    }
    return false;
}

bool TCAD_BlockList::IsStyleUsed(const std::string& Stylename_) const {
    for (const auto& block : FBlocks)
        if (ListUsesTextStyle(block->EntityList(), Stylename_)) return true;
    return false;
}

// Dimension styles are looked up by handle, whereas IsStyleUsed goes by style name.
bool TCAD_BlockList::IsDimStyleUsed(const std::string& StyleHandle_) const {
    for (const auto& block : FBlocks)
        if (ListUsesDimStyle(block->EntityList(), StyleHandle_)) return true;
    return false;
}

void TCAD_BlockList::AddRange(const TCAD_BlockList& aSource) {
    // Counted first: adding to itself must not copy the copies.
    const size_t count = aSource.FBlocks.size();
    // Goes by index because NewItem may reallocate FBlocks when the table is added to itself. The
    // source reference stays good, since the block it names does not move. Only the name and the
    // entities are copied; handle, flag, base point and the rest keep a new block's defaults.
    for (size_t b = 0; b < count; ++b) {
        const TCAD_Block& source = *aSource.FBlocks[b];
        TCAD_Block* block = NewItem();
        block->SetBlockName(source.BlockName());
        const TCAD_EntityList& entities = source.EntityList();
        for (int i = 0; i < entities.Count(); ++i) block->EntityList().CopyItem(entities.Items(i));
    }
}

TCAD_Block* TCAD_BlockList::NewItemFromXML(pugi::xml_node aBlockNode) {
    // The block joins the table before it is read, so its entity list is built with the table's
    // document. If reading fails, Remove hands it back and the ignored result frees it.
    TCAD_Block* block = NewItem();
    if (block->LoadFromXML(aBlockNode)) return block;
    Remove(block);
    return nullptr;
}

TCAD_Block* TCAD_BlockList::NewItemFromXMLFile(const std::filesystem::path& aFileName) {
    std::error_code ec;
    // With an error code the check does not throw; a path that cannot be examined counts as
    // absent.
    if (!std::filesystem::exists(aFileName, ec)) return nullptr;
    pugi::xml_document doc;
    pugi::xml_node root;
    if (!LoadXMLDocument(aFileName, doc, root)) return nullptr;
    return NewItemFromXML(root);
}

bool TCAD_BlockList::SaveToXML(pugi::xml_node aParentNode, const std::string& aName) {
    if (!aParentNode) return false;
    pugi::xml_node element = aParentNode.append_child("blocklist");
    SetXMLName(element, aName);
    IntToXML(UpdateNr, element, "FUpdateNr");
    IntToXML(SecurityValue, element, "FSecurityValue");
    IntToXML(SortOrder, element, "FSortOrder");
    IntToXML(FStatusDef, element, "FStatusDef");
    IntToXML(UniObjectID, element, "FUniObjectID");
    IntToXML(FCustomStatus, element, "FCustomStatus");
    IntToXML(Serverinfo, element, "FServerinfo");
    bool result = true;
    // Saving goes on after a failed block, so one failure does not keep the later ones out of the
    // file.
    for (const auto& block : FBlocks) result = block->SaveToXML(element, "") && result;
    return result;
}

bool TCAD_BlockList::LoadFromXML(pugi::xml_node aBlockListNode) {
    // Checked before anything is freed: a wrong element must not cost the table its blocks.
    if (!aBlockListNode || std::string(aBlockListNode.name()) != "blocklist") return false;
    Clear();
    bool result = true;
    for (pugi::xml_node child : aBlockListNode.children()) {
        std::string name;
        if (GetXMLName(child, name)) {
            const int32_t v = IntFromXML(child, 0);
            if (name == "FUpdateNr") {
                // A number that does not fit 16 bits becomes 0 instead of wrapping: 40000 would
                // otherwise turn into -25536.
                UpdateNr = v >= INT16_MIN && v <= INT16_MAX ? static_cast<int16_t>(v) : 0;
            } else if (name == "FSecurityValue") {
                SecurityValue = v;
            } else if (name == "FSortOrder") {
                SortOrder = v;
            } else if (name == "FStatusDef") {
                FStatusDef = ByteFromXML(child);
            } else if (name == "FUniObjectID") {
                UniObjectID = v;
            } else if (name == "FCustomStatus") {
                // Replaces the whole word, including the bit that Clear has just set; each block
                // read after this sets that bit again through NewItem.
                FCustomStatus = v;
            } else if (name == "FServerinfo") {
                Serverinfo = ByteFromXML(child);
            }
        } else if (std::string(child.name()) == "block") {
            // A block that fails to load stays in the table with what was read and only turns the
            // result false, whereas NewItemFromXML removes it.
            result = NewItem()->LoadFromXML(child) && result;
        }
    }
    return result;
}
