#include "StreamedListSave.h"

#include "PropertyLists.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace {
// A list record's own part of its SaveSize.
constexpr size_t kListRecordSize = 21;
}  // namespace

TStreamedListSave::TStreamedListSave(TMemoryStream& stream, bool usePacker, const TPackWork& packWork)
    : FStream(stream) {
    CheckSaveVersion(FVersion);
    FStream.Clear();
    // The size is known only at the end: the pack holds one window at a time, as a whole-tree
    // save does when it packs on several threads.
    if (usePacker) FPack.emplace(FStream, packWork, TStreamingPack::Window());
    FStream.Reserve(TStreamingPack::Window());
    WriteListStreamHead(FStream, u"", FVersion);
}

TStreamedListSave::~TStreamedListSave() = default;

void TStreamedListSave::BeginList(const TUniversalList& list, int count) {
    FRoom += kListRecordSize;
    list.WriteListRecordHead(FStream, count);
}

void TStreamedListSave::EndList() { FStream.WriteValue<uint8_t>(tagListEnd); }

void TStreamedListSave::WriteObject(const TUniversalObject& object) {
    FRoom += static_cast<size_t>(object.SaveSize());
    TUniversalList::WriteObjectRecord(FStream, object, FVersion);
}

void TStreamedListSave::BeginObject(const TUniversalObject& object) {
    // The child list it holds is not written: what it adds to the size is not counted either.
    const int children = object.ChildList() ? object.ChildList()->SaveSize() : 0;
    FRoom += static_cast<size_t>(object.SaveSize() - children);
    FStream.WriteValue<uint8_t>(tagObjectStart);
    object.WriteRecordHead(FStream, FVersion);
}

void TStreamedListSave::EndObject(const TUniversalObject& object) {
    object.WriteRecordTail(FStream, FVersion);
    TStreamingPack::DrainActive(FStream);
}

void TStreamedListSave::Finish() { EndListStream(FStream, FRoom, FPack ? &*FPack : nullptr, u""); }
