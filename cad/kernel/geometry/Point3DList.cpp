/*
 * Holds the 3D points in a vector whose size is the capacity, while a separate counter says how
 * many leading places are in use. Places past the counter hold default or left-over points, so
 * reads, searches and conversions stop at the counter and not at the vector's end. Appending and
 * inserting make room first and then write; removing only moves points down and lowers the
 * counter. Bounding values are found by one shared search, coordinate changes are applied in place
 * point by point, and the stream methods write and read the same count-then-coordinates layout.
 */
#include "Point3DList.h"

#include <algorithm>
#include <functional>
#include <new>

#include "MatrixMath.h"
#include "MemoryStream.h"
#include "VectorMath.h"

using CADUtilities::AddPoint3D;
using CADUtilities::Distance3D;
using CADUtilities::OcsToWcs;
using CADUtilities::SamePoint3D;
using CADUtilities::ScaleVector;
using CADUtilities::TransformPoint;
using CADUtilities::WcsToOcs;

void TPoint3DList::SetCapacity(int Value) {
    // The new places are filled with (0, 0, 0) and FCount stays as it is, so growing adds room but
    // no points.
    if (Value > Capacity()) FItems.resize(static_cast<size_t>(Value));
}

void TPoint3DList::Clear() {
    FCount = 0;
    // Swapping with an empty temporary frees the memory at once; clear() on the vector would keep
    // its allocation.
    std::vector<TPoint3D>().swap(FItems);
}

// Grows by a quarter above 64 places, by 16 from 9 to 64, by 4 below.
bool TPoint3DList::Grow() {
    const int capacity = Capacity();
    // An empty list filled by Add runs through the capacities 4, 8, 12, 28, 44, 60, 76 and 95, the
    // last step being 76 / 4 = 19.
    const int delta = capacity > 64 ? capacity / 4 : (capacity > 8 ? 16 : 4);
    try {
        // A resize that throws leaves FItems as it was, so after a false result the points already
        // stored are still valid.
        SetCapacity(capacity + delta);
    } catch (const std::bad_alloc&) {
        return false;
    } catch (const std::length_error&) {
        return false;
    }
    return true;
}

bool TPoint3DList::Add(const TPoint3D& Item) {
    // One growth step is enough, since it adds at least four places and only one is needed.
    if (FCount + 1 > Capacity() && !Grow()) return false;
    FItems[static_cast<size_t>(FCount++)] = Item;
    return true;
}

void TPoint3DList::AddList(const TPoint3DList& alist) {
    // Copied first, so that adding a list to itself appends each point once.
    const TPointList points = alist.ToPointList();
    AddList(points);
}

void TPoint3DList::AddList(const TPointList& alist) {
    for (const TPoint3D& p : alist) Add(p);
}

void TPoint3DList::Assign(const TPoint3DList& source) {
    // Assigning a vector from iterators into itself is not allowed, so the list must be ruled out
    // as its own source.
    if (&source == this) return;
    // Only the used places are taken over, so the capacity becomes exactly the count and the next
    // Add has to grow.
    FItems.assign(source.FItems.begin(), source.FItems.begin() + source.FCount);
    FCount = source.FCount;
}

bool TPoint3DList::Insert(int index, const TPoint3D& Item) {
    if (index < 0 || index > FCount) return false;
    // Growing must come before the iterators below are formed, because a resize can move the
    // storage.
    if (FCount + 1 > Capacity() && !Grow()) return false;
    // Copies from the back because source and target overlap: inserting at 1 into a, b, c moves c
    // to place 3, then b to place 2. With index equal to FCount the range is empty and the call
    // appends.
    std::copy_backward(FItems.begin() + index, FItems.begin() + FCount, FItems.begin() + FCount + 1);
    FItems[static_cast<size_t>(index)] = Item;
    ++FCount;
    return true;
}

bool TPoint3DList::Delete(int Index) {
    if (Index < 0 || Index >= FCount) return false;
    // Closes the gap from the front. The former last place keeps an old copy beyond FCount, and
    // the capacity does not change.
    std::copy(FItems.begin() + Index + 1, FItems.begin() + FCount, FItems.begin() + Index);
    --FCount;
    return true;
}

TPoint3D TPoint3DList::GetItem(int i) const {
    if (i < 0 || i >= FCount) return NullPoint3D;
    return FItems[static_cast<size_t>(i)];
}

void TPoint3DList::SetItem(int i, const TPoint3D& Item) {
    if (i >= 0 && i < FCount) FItems[static_cast<size_t>(i)] = Item;
}

TPoint3D TPoint3DList::First() const { return GetItem(0); }
TPoint3D TPoint3DList::Last() const { return FCount > 0 ? GetItem(FCount - 1) : NullPoint3D; }

void TPoint3DList::Move(const TPoint3D& vector) {
    for (int i = 0; i < FCount; ++i) FItems[i] = AddPoint3D(FItems[i], vector);
}

void TPoint3DList::Scale(double Value) {
    for (int i = 0; i < FCount; ++i) FItems[i] = ScaleVector(FItems[i], Value);
}

void TPoint3DList::Transform(const Matrix& aMartix) {
    for (int i = 0; i < FCount; ++i) FItems[i] = TransformPoint(FItems[i], aMartix);
}

void TPoint3DList::FromOcsToWcs(const TPoint3D& aOcsAxis) {
    for (int i = 0; i < FCount; ++i) FItems[i] = OcsToWcs(FItems[i], aOcsAxis);
}

void TPoint3DList::FromWcsToOcs(const TPoint3D& aOcsAxis) {
    for (int i = 0; i < FCount; ++i) FItems[i] = WcsToOcs(FItems[i], aOcsAxis);
}

namespace {

// The member pointer picks the axis and the comparison picks minimum or maximum. Start must lie
// beyond the real coordinates, otherwise it is returned itself. A NaN coordinate never compares as
// better and is passed over.
template <class Better>
double Extreme(const std::vector<TPoint3D>& items, int count, double start, double TPoint3D::*axis,
               Better better) {
    double result = start;
    for (int i = 0; i < count; ++i)
        if (better(items[i].*axis, result)) result = items[i].*axis;
    return result;
}

}  // namespace

double TPoint3DList::Minx() const {
    return Extreme(FItems, FCount, MaxSearchSentinel, &TPoint3D::x, std::less<>());
}
double TPoint3DList::Miny() const {
    return Extreme(FItems, FCount, MaxSearchSentinel, &TPoint3D::y, std::less<>());
}
double TPoint3DList::Minz() const {
    return Extreme(FItems, FCount, MaxSearchSentinel, &TPoint3D::z, std::less<>());
}
double TPoint3DList::Maxx() const {
    return Extreme(FItems, FCount, MinSearchSentinel, &TPoint3D::x, std::greater<>());
}
double TPoint3DList::Maxy() const {
    return Extreme(FItems, FCount, MinSearchSentinel, &TPoint3D::y, std::greater<>());
}
double TPoint3DList::Maxz() const {
    return Extreme(FItems, FCount, MinSearchSentinel, &TPoint3D::z, std::greater<>());
}

// Compares each pair once, n * (n - 1) / 2 distances, so 100 points cost 4950 and long lists
// become slow.
double TPoint3DList::MaxDistance() const {
    double result = 0.0;
    for (int i = 0; i < FCount; ++i)
        for (int j = i + 1; j < FCount; ++j) result = std::max(result, Distance3D(FItems[i], FItems[j]));
    return result;
}

TPoint3D TPoint3DList::GetCenter() const {
    if (FCount == 0) return NullPoint3D;
    TPoint3D sum = NullPoint3D;
    for (int i = 0; i < FCount; ++i) sum = AddPoint3D(sum, FItems[i]);
    return ScaleVector(sum, 1.0 / FCount);
}

// Walks backwards so that among equal points the one added last is found.
int TPoint3DList::IndexOf(const TPoint3D& Value) const {
    for (int i = FCount - 1; i >= 0; --i)
        if (SamePoint3D(FItems[i], Value, SamePointTolerance)) return i;
    return -1;
}

TPointList TPoint3DList::ToPointList() const { return TPointList(FItems.begin(), FItems.begin() + FCount); }

TPointList TPoint3DList::ToPointList(int aStartIndex, int aCount) const {
    const int start = std::clamp(aStartIndex, 0, FCount);
    // The sum is formed in 64 bits so that a huge aCount cannot overflow. With 10 points, start 8
    // and count 5 give points 8 and 9. A negative start is moved to 0 before the count is applied,
    // so -2 and 5 give points 0 to 4.
    const int end = aCount <= 0 ? start : static_cast<int>(std::min<long long>(FCount, 1LL * start + aCount));
    return TPointList(FItems.begin() + start, FItems.begin() + end);
}

TPointList2D TPoint3DList::ToPointList2D() const {
    TPointList2D result;
    result.reserve(static_cast<size_t>(FCount));
    for (int i = 0; i < FCount; ++i) result.push_back({FItems[i].x, FItems[i].y});
    return result;
}

void TPoint3DList::SaveToStream(TMemoryStream& Stream, double Faktor) const {
    // Four bytes for the count and three doubles of eight bytes per point: two points take 52
    // bytes.
    Stream.SetSize(4 + 24 * static_cast<size_t>(FCount));
    Stream.SetPosition(0);
    Stream.WriteValue<int32_t>(FCount);
    for (int i = 0; i < FCount; ++i) {
        Stream.WriteValue(FItems[i].x * Faktor);
        Stream.WriteValue(FItems[i].y * Faktor);
        Stream.WriteValue(FItems[i].z * Faktor);
    }
}

void TPoint3DList::LoadFromSream(TMemoryStream& Stream) {
    Stream.SetPosition(0);
    Clear();
    int32_t count = 0;
    if (!Stream.ReadValue(count)) return;
    // The count is not trusted for reserving: a short stream simply ends the loop.
    for (int32_t i = 0; i < count; ++i) {
        TPoint3D p;
        // The point is added only after all three coordinates were read, so a stream ending inside
        // a point leaves no half-filled entry.
        if (!Stream.ReadValue(p.x) || !Stream.ReadValue(p.y) || !Stream.ReadValue(p.z)) return;
        Add(p);
    }
}
