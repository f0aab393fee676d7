#pragma once
// Saves a list stream whose objects are handed over one at a time, with the same bytes that
// SaveTo_ExternMemoryStream writes for the whole tree. A writer of a very long list (a report of
// a hundred thousand lines) builds each object, writes it and reuses or frees it, so the tree
// never exists whole: building and freeing it cost more than writing it.
//
// The calls follow the shape of the tree: BeginList(count) .. EndList() around the objects of a
// list; an object is written whole (WriteObject) or as BeginObject .. EndObject with the record
// of its child list written between the two instead of the child list it holds. The first list is
// the top list; Finish() ends the stream. Failures throw (EUniListWriteError from the packing),
// whatever the framework's message switches say.

#include <cstddef>
#include <optional>
#include <string>

#include "MemoryStream.h"
#include "PackedStream.h"

class TUniversalList;
class TUniversalObject;

class TStreamedListSave {
  public:
    // Clears `stream` and writes the header (newest version, no password). `usePacker` and
    // `packWork` as for SaveTo_ExternMemoryStream.
    TStreamedListSave(TMemoryStream& stream, bool usePacker, const TPackWork& packWork = {});
    ~TStreamedListSave();
    TStreamedListSave(const TStreamedListSave&) = delete;
    TStreamedListSave& operator=(const TStreamedListSave&) = delete;

    // A list record of `count` objects with the fields of `list` (its objects are not written).
    void BeginList(const TUniversalList& list, int count);
    void EndList();
    void WriteObject(const TUniversalObject& object);
    void BeginObject(const TUniversalObject& object);
    void EndObject(const TUniversalObject& object);
    // The stream's end and its packing; the position ends at the end.
    void Finish();

  private:
    TMemoryStream& FStream;
    std::optional<TStreamingPack> FPack;
    int FVersion = 0;
    // The tree's SaveSize as far as written: what the whole-tree save counts before it writes.
    size_t FRoom = 10;
};
