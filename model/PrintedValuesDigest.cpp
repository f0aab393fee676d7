#include "PrintedValuesDigest.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>

#include "FileChecksum.h"
#include "MemoryStream.h"
#include "NodeRefTexts.h"
#include "PraxorParameter.h"
#include "PropertyKindsText.h"
#include "PropertyLists.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {

using NodeRefSlot::kPositionInputDigest;
using NodeRefSlot::kPositionPrintedValuesDigest;
using NodeRefSlot::kProjectFileNameDigest;
using NodeRefSlot::kProjectHeaderDigest;
// The header's file name (TCustomProject::FileName).
constexpr int32_t kFileNameTag = 6;

enum class TFileNameTag { Left, Only };

// The node's kind, name and properties in stored form, each tag by its own rule; its children stay
// out (the positions below the project, the parts below a position).
std::string ValuesDigest(const TUniversalObject& node, const char* kind, TFileNameTag fileName) {
    TMemoryStream bytes;
    bytes.Write(kind, std::char_traits<char>::length(kind));
    bytes.WriteValue<int32_t>(node.TypID());
    bytes.WriteValue<uint32_t>(static_cast<uint32_t>(node.Name().size()));
    bytes.Write(node.Name().data(), node.Name().size());
    if (const TPropertyList_Short* props = node.ShortProps())
        for (int i = 0; i < props->Count(); ++i) {
            const TPropertyObject_Short* p = props->GetItem(i);
            if (p && (p->ID() == kFileNameTag) == (fileName == TFileNameTag::Only))
                p->SaveTo_MemoryStream(bytes, kUniListVersion);
        }
    if (fileName == TFileNameTag::Left)
        if (const TPropertyList* props = node.Props()) props->SaveTo_MemoryStream(bytes, kUniListVersion);
    return Sha256Hex(bytes.Memory(), bytes.Size());
}

std::string HeaderDigest(const TUniversalObject& root) {
    return ValuesDigest(root, "header", TFileNameTag::Left);
}
std::string FileNameDigest(const TUniversalObject& root) {
    return ValuesDigest(root, "file name", TFileNameTag::Only);
}
std::string PositionValuesDigest(const TUniversalObject& position) {
    return ValuesDigest(position, "position", TFileNameTag::Left);
}

bool AnyDigestStamped(const TProject& project) {
    if (!NodeRefText(project.UO(), kProjectHeaderDigest).empty() ||
        !NodeRefText(project.UO(), kProjectFileNameDigest).empty())
        return true;
    for (int i = 0; i < project.Positions().Count(); ++i)
        if (!NodeRefText(project.Positions().Position(i)->UO(), kPositionPrintedValuesDigest).empty())
            return true;
    return false;
}

bool HeaderAsSaved(const TProject& project, const std::string& fileNameRead) {
    const TUniversalObject& root = *project.UO();
    if (NodeRefText(&root, kProjectHeaderDigest) != HeaderDigest(root)) return false;
    const std::string fileName = NodeRefText(&root, kProjectFileNameDigest);
    if (fileName.empty()) return false;
    return fileName == FileNameDigest(root) ||
           project.FileName() == std::filesystem::path(fileNameRead).filename().string();
}

bool PositionAsSaved(const TUniversalObject& position) {
    const std::string stamped = NodeRefText(&position, kPositionPrintedValuesDigest);
    if (stamped.empty()) return NodeRefText(&position, kPositionInputDigest).empty();
    return stamped == PositionValuesDigest(position);
}

}  // namespace

bool TPrintedValuesCheck::PositionDiffers(int index) const {
    return std::find(positionsDiffering.begin(), positionsDiffering.end(), index) != positionsDiffering.end();
}

void StampPrintedValuesDigests(TProject& project) {
    TUniversalObject* root = project.UO();
    if (!root) return;
    SetNodeRefText(root, kProjectHeaderDigest, HeaderDigest(*root));
    SetNodeRefText(root, kProjectFileNameDigest, FileNameDigest(*root));
    for (int i = 0; i < project.Positions().Count(); ++i)
        if (TUniversalObject* node = project.Positions().Position(i)->UO())
            SetNodeRefText(node, kPositionPrintedValuesDigest, PositionValuesDigest(*node));
}

void DropPrintedValuesDigests(TProject& project) {
    for (int32_t ref : {kProjectHeaderDigest, kProjectFileNameDigest}) RemoveNodeRef(project.UO(), ref);
    for (int i = 0; i < project.Positions().Count(); ++i)
        RemoveNodeRef(project.Positions().Position(i)->UO(), kPositionPrintedValuesDigest);
}

TPrintedValuesCheck CheckPrintedValues(const TProject& project, const std::string& fileNameRead) {
    TPrintedValuesCheck check;
    if (!project.UO() || !AnyDigestStamped(project)) return check;
    check.headerDiffers = !HeaderAsSaved(project, fileNameRead);
    for (int i = 0; i < project.Positions().Count(); ++i) {
        const TUniversalObject* node = project.Positions().Position(i)->UO();
        if (!node || !PositionAsSaved(*node)) check.positionsDiffering.push_back(i);
    }
    return check;
}
