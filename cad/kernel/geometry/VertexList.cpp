/*
 * Holds polyline vertices as separately allocated records, transforms their points and carries
 * them to and from a memory stream. A pointer from NewItem or Items therefore survives later
 * growth of the list, and ends with Clear, Assign or the list itself. The transformations change
 * FP alone; bulges, widths and extrusions stay as they are. Saving and loading rely on the same
 * field order, and loading builds its result aside before touching the target.
 */
#include "VertexList.h"

#include <cmath>
#include <numbers>

#include "MatrixMath.h"
#include "MemoryStream.h"
#include "StreamString.h"
#include "UniStreamIO.h"

using CADUtilities::OcsToWcs;
using CADUtilities::ReadStreamString;
using CADUtilities::RotationMatrixZ;
using CADUtilities::TransformPoint;
using CADUtilities::WcsToOcs;
using CADUtilities::WriteStreamString;

namespace {

// FP, 4 doubles, FExtrusion, 4 flags, and the handle's count: the record without its characters.
constexpr size_t MinVertexRecordBytes = 3 * 8 + 4 + 4 * 8 + 3 * 8 + 4 * 4;

void WritePoint(TMemoryStream& s, const TPoint3D& p) {
    s.WriteValue(p.x);
    s.WriteValue(p.y);
    s.WriteValue(p.z);
}

bool ReadPoint(TMemoryStream& s, TPoint3D& p) {
    return s.ReadValue(p.x) && s.ReadValue(p.y) && s.ReadValue(p.z);
}

}  // namespace

int TQZVertex::GetSaveSize() const { return 84 + static_cast<int>(Utf8ToUtf16(FHandle).size()); }

// This order is the stored format. LoadFrom_MemoryStream reads the same sequence, so the two must
// change together.
void TQZVertex::SaveTo_MemoryStream(TMemoryStream& mStream) const {
    WritePoint(mStream, FP);
    WriteStreamString(mStream, FHandle);
    for (double v : {FStartwidth, FEndwidth, FBulge, FTangente}) mStream.WriteValue(v);
    WritePoint(mStream, FExtrusion);
    for (int32_t f : {FFlag70, FFlag71, FFlag72, FFlag73}) mStream.WriteValue(f);
}

bool TQZVertex::LoadFrom_MemoryStream(TMemoryStream& mStream) {
    // Read into a fresh vertex and copied over only after the last field; the && chain stops at
    // the first failed read.
    TQZVertex v;
    const bool ok =
        ReadPoint(mStream, v.FP) && ReadStreamString(mStream, v.FHandle) &&
        mStream.ReadValue(v.FStartwidth) && mStream.ReadValue(v.FEndwidth) && mStream.ReadValue(v.FBulge) &&
        mStream.ReadValue(v.FTangente) && ReadPoint(mStream, v.FExtrusion) && mStream.ReadValue(v.FFlag70) &&
        mStream.ReadValue(v.FFlag71) && mStream.ReadValue(v.FFlag72) && mStream.ReadValue(v.FFlag73);
    if (ok) *this = v;
    return ok;
}

TQZVertex* TVertexList::Items(int Index) const {
    if (Index < 0 || Index >= Count()) return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

TQZVertex* TVertexList::NewItem() {
    auto v = std::make_unique<TQZVertex>();
    // The constructor leaves the extrusion at zero, so a usable axis is set here; a loaded vertex
    // takes the stored one instead.
    v->FExtrusion = ZAxis3D;
    FItems.push_back(std::move(v));
    return FItems.back().get();
}

TQZVertex* TVertexList::NewItem(const TPoint3D& P, double Bulge) {
    TQZVertex* v = NewItem();
    v->FP = P;
    v->FBulge = Bulge;
    return v;
}

bool TVertexList::AddPoint(const TPoint3D& P, double Bulge) { return NewItem(P, Bulge) != nullptr; }

// Taking the pointer by reference means ownership moves only at the insert, after the checks.
// Index equal to Count appends.
bool TVertexList::Insert(int Index, std::unique_ptr<TQZVertex>&& Vertex) {
    if (!Vertex || Index < 0 || Index > Count()) return false;
    FItems.insert(FItems.begin() + Index, std::move(Vertex));
    return true;
}

void TVertexList::Assign(const TVertexList* source) {
    // Must come before the clear, which would otherwise destroy the vertices about to be copied.
    if (source == this) return;
    FItems.clear();
    // A null source leaves the list empty.
    if (!source) return;
    for (const auto& v : source->FItems) FItems.push_back(std::make_unique<TQZVertex>(*v));
}

void TVertexList::Move(const TPoint3D& vector) {
    for (auto& v : FItems) v->FP = {v->FP.x + vector.x, v->FP.y + vector.y, v->FP.z + vector.z};
}

// A turn by +alpha needs (cos alpha, -sin alpha) with row vectors.
void TVertexList::Rotate(double angleInDeg) {
    // For 90 degrees the matrix gets (0, -1), and the point (1, 0, 0) goes to (0, 1, 0).
    const double a = angleInDeg * std::numbers::pi / 180.0;
    const Matrix m = RotationMatrixZ(std::cos(a), -std::sin(a));
    for (auto& v : FItems) v->FP = TransformPoint(v->FP, m);
}

void TVertexList::FromOcsToWcs(const TPoint3D& aOcsAxis) {
    for (auto& v : FItems) v->FP = OcsToWcs(v->FP, aOcsAxis);
}

void TVertexList::FromWcsToOcs(const TPoint3D& aOcsAxis) {
    for (auto& v : FItems) v->FP = WcsToOcs(v->FP, aOcsAxis);
}

TPointList TVertexList::ToPointList() const {
    TPointList result;
    result.reserve(FItems.size());
    for (const auto& v : FItems) result.push_back(v->FP);
    return result;
}

TBulgelist TVertexList::ToBulgeList() const {
    TBulgelist result;
    result.reserve(FItems.size());
    for (const auto& v : FItems) result.push_back(v->FBulge);
    return result;
}

int TVertexList::GetSaveSize() const {
    if (FItems.empty()) return 5;
    return 5 + Count() * FItems.front()->GetSaveSize();
}

void TVertexList::SaveTo_MemoryStream(TMemoryStream& mStream) const {
    mStream.WriteValue<uint8_t>(StreamKind);
    mStream.WriteValue<int32_t>(Count());
    for (const auto& v : FItems) v->SaveTo_MemoryStream(mStream);
}

bool TVertexList::LoadFrom_MemoryStream(TMemoryStream& mStream) {
    uint8_t kind = 0;
    int32_t count = 0;
    if (!mStream.ReadValue(kind) || !mStream.ReadValue(count)) return false;
    // A zero or negative count appends nothing and is still a success.
    if (count <= 0) return true;
    // Tested before memory is reserved, so a corrupt count cannot demand a huge allocation. With
    // 250 bytes left, 2 vertices (200 bytes) pass and 3 (300) fail. The 64-bit product cannot
    // overflow.
    if (static_cast<uint64_t>(count) * MinVertexRecordBytes > mStream.Remaining()) return false;
    std::vector<std::unique_ptr<TQZVertex>> loaded;
    loaded.reserve(static_cast<size_t>(count));
    for (int32_t i = 0; i < count; ++i) {
        auto v = std::make_unique<TQZVertex>();
        if (!v->LoadFrom_MemoryStream(mStream)) return false;
        loaded.push_back(std::move(v));
    }
    for (auto& v : loaded) FItems.push_back(std::move(v));
    return true;
}
