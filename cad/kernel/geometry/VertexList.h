#pragma once
// Polyline vertices with their bulges, widths and flags, and the owning list of them.

#include <memory>
#include <string>
#include <vector>

#include "CADList.h"
#include "PointTypes.h"

class TMemoryStream;

// One polyline vertex. A record with named fields: every field is carried, copied and stored,
// and no operation here interprets the flags.
class TQZVertex {
  public:
    // Everything zero, extrusion included.
    TQZVertex() = default;
    void assign(const TQZVertex& source) { *this = source; }

    double GetX() const { return FP.x; }
    double GetY() const { return FP.y; }
    double GetZ() const { return FP.z; }
    void SetX(double Value) { FP.x = Value; }
    void SetY(double Value) { FP.y = Value; }
    void SetZ(double Value) { FP.z = Value; }

    // The size estimate 84 + the handle's length in characters. Only an estimate: the record
    // written is 100 + 2 * length bytes, so nothing is ever sized from it.
    int GetSaveSize() const;
    void SaveTo_MemoryStream(TMemoryStream& mStream) const;
    // False, with this vertex unchanged, when the stream does not hold a whole record.
    bool LoadFrom_MemoryStream(TMemoryStream& mStream);

    TPoint3D FP{};
    std::string FHandle;
    double FStartwidth = 0.0;
    double FEndwidth = 0.0;
    // tan(theta/4) of the segment to the next vertex, positive counter-clockwise.
    double FBulge = 0.0;
    double FTangente = 0.0;
    TPoint3D FExtrusion{};
    int32_t FFlag70 = 0;
    int32_t FFlag71 = 0;
    int32_t FFlag72 = 0;
    int32_t FFlag73 = 0;
    // Not part of the stored record: it reads back as 0.
    int32_t FFlag74 = 0;
};

class TVertexList : public TCAD_List {
  public:
    // The list kind byte that opens the stored record.
    static constexpr uint8_t StreamKind = 95;

    int Count() const { return static_cast<int>(FItems.size()); }
    // nullptr for an index outside the list.
    TQZVertex* Items(int Index) const;
    void Clear() { FItems.clear(); }

    // Appends a vertex at (0, 0, 0) with extrusion (0, 0, 1), all else zero.
    TQZVertex* NewItem();
    // The same with that point and bulge.
    TQZVertex* NewItem(const TPoint3D& P, double Bulge);
    bool AddPoint(const TPoint3D& P, double Bulge);
    // The list takes the vertex for an index 0 ... Count; otherwise false and the caller keeps it.
    bool Insert(int Index, std::unique_ptr<TQZVertex>&& Vertex);
    // Copies of source's vertices replace the list's.
    void Assign(const TVertexList* source);

    void Move(const TPoint3D& vector);
    // Turns every vertex point about the origin by angleInDeg, counter-clockwise.
    void Rotate(double angleInDeg);
    void FromOcsToWcs(const TPoint3D& aOcsAxis);
    void FromWcsToOcs(const TPoint3D& aOcsAxis);
    TPointList ToPointList() const;
    TBulgelist ToBulgeList() const;

    // 5 for an empty list, else 5 + Count times the first vertex's estimate.
    int GetSaveSize() const;
    // Kind byte 95, the count, then the vertex records, at the stream's position.
    void SaveTo_MemoryStream(TMemoryStream& mStream) const;
    // Appends the stored vertices (the list is not cleared first). False, with the list
    // unchanged, when the count does not fit the bytes left or a record is cut short.
    bool LoadFrom_MemoryStream(TMemoryStream& mStream);

  private:
    std::vector<std::unique_ptr<TQZVertex>> FItems;
};
