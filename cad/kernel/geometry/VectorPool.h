#pragma once
// Memory cells whose addresses stay valid until the pool is freed, for the polygon tessellator,
// which keeps the addresses of the vertices it is given and of those it creates; and the
// boundary loops of a hatch as point lists.

#include <cstddef>
#include <memory>
#include <vector>

#include "Point3DList.h"

class TVectorPool {
  public:
    // Both sizes must be positive: std::invalid_argument otherwise (a hatch without boundary
    // points must not create a pool).
    TVectorPool(int APageSize, int AEntrySize);
    TVectorPool(const TVectorPool&) = delete;
    TVectorPool& operator=(const TVectorPool&) = delete;

    // The next cell; a full page is followed by a new one. Cells are never given back singly.
    void* GetNewVector();
    int PageCount() const { return static_cast<int>(FPages.size()); }
    int EntrySize() const { return FEntrySize; }
    int PageSize() const { return FPageSize; }

  private:
    void NewPage();

    int FEntrySize;
    int FPageSize;
    size_t FArrSize;
    int FUsedEntries = 0;
    // Cells are handed out as raw storage for floats; the alignment covers doubles too.
    std::vector<std::unique_ptr<std::max_align_t[]>> FPages;
};

// The boundary loops of a hatch; the collection owns them.
class TKonturlistcollection {
  public:
    TPoint3DList* NewItem();
    int Count() const { return static_cast<int>(FItems.size()); }
    TPoint3DList* Items(int Index) const;
    // The total number of points of all contours.
    int CountElements() const;

  private:
    std::vector<std::unique_ptr<TPoint3DList>> FItems;
};
