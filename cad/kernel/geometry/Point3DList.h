#pragma once
// A growable list of 3D points held by value, the list through which polygons, tessellations
// and bracket plate outlines are passed around.

#include <vector>

#include "CADList.h"
#include "PointTypes.h"

class TMemoryStream;

class TPoint3DList : public TCAD_List {
  public:
    TPoint3DList() = default;

    int Count() const { return FCount; }
    int Capacity() const { return static_cast<int>(FItems.size()); }
    // Grows the storage to Value when that is larger; never shrinks.
    void SetCapacity(int Value);

    // Removes all points and releases the storage.
    void Clear();
    // Appends, growing when full. False only when the storage could not grow (the point is
    // then not added).
    bool Add(const TPoint3D& Item);
    void AddList(const TPoint3DList& alist);
    void AddList(const TPointList& alist);
    // Becomes a copy of source's points (the list's own identity stays).
    void Assign(const TPoint3DList& source);
    // Places Item at index 0 ... Count (Count appends); false and no change otherwise.
    bool Insert(int index, const TPoint3D& Item);
    // False for an index outside 0 ... Count-1.
    bool Delete(int Index);

    // Point i; (0, 0, 0) for an index outside the list.
    TPoint3D GetItem(int i) const;
    // An index outside the list is ignored.
    void SetItem(int i, const TPoint3D& Item);
    // (0, 0, 0) for an empty list.
    TPoint3D First() const;
    TPoint3D Last() const;

    void Move(const TPoint3D& vector);
    // About the origin.
    void Scale(double Value);
    void Transform(const Matrix& aMartix);
    void FromOcsToWcs(const TPoint3D& aOcsAxis);
    void FromWcsToOcs(const TPoint3D& aOcsAxis);

    // Searches start from +-2147483647, so an empty list yields that value.
    double Minx() const;
    double Miny() const;
    double Minz() const;
    double Maxx() const;
    double Maxy() const;
    double Maxz() const;
    // The largest distance between any two points; 0 for fewer than two.
    double MaxDistance() const;
    // The mean of the points; (0, 0, 0) for an empty list.
    TPoint3D GetCenter() const;
    // The index of the last point equal to Value within 1e-10; -1 when none.
    int IndexOf(const TPoint3D& Value) const;

    TPointList ToPointList() const;
    // aCount points from aStartIndex, cut to the points that exist.
    TPointList ToPointList(int aStartIndex, int aCount) const;
    TPointList2D ToPointList2D() const;

    // Replaces the stream's content by: count (int32), then x, y, z times Faktor per point.
    void SaveToStream(TMemoryStream& Stream, double Faktor) const;
    // Reads from the start; the factor is not undone. A stream that ends early keeps the points
    // read so far. Spelling kept: it is the name callers use.
    void LoadFromSream(TMemoryStream& Stream);

  private:
    bool Grow();

    int FCount = 0;
    std::vector<TPoint3D> FItems;  // size() is the capacity
};
