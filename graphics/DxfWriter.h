#pragma once
// Our own DXF writer: a small drawing (layers, lightweight polylines, polygon meshes, multi-line
// texts in model space) and its output as a complete ASCII DXF file of release 2000 (AC1015),
// 2004 (AC1018) or 2007 (AC1021).
//
// Why our own: the free DXF libraries at hand write R12 or R2000 at most and cannot write a
// polygon mesh, a thickness or an extrusion, which the channel drawing needs. The files are read
// back in the tests by python3-ezdxf (its audit must find nothing to fix) and looked at through
// LibreCAD; both accept what is written here. A file is a whole document as strict readers
// expect it: header, the nine tables with their owners, the model- and paper-space blocks,
// entities with handles, owners and subclass markers, the objects section with the root
// dictionary and both layouts, and EOF. Release 2007 files are UTF-8; the older ones code page
// 1252, with every other character written as \U+XXXX.
//
// No toolkit: the writer is used by the program and by the command-line exporter alike.

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "PointTypes.h"

enum class TDxfRelease { R2000, R2004, R2007 };

// "AC1015", "AC1018", "AC1021".
const char* DxfVersionCode(TDxfRelease release);

struct TDxfLayer {
    std::string Name;
    int Colour = 7;  // colour index of the DXF colour table
};

// A polyline in the plane of its normal: vertices are object coordinates (arbitrary-axis rule),
// Elevation is the plane's distance along the normal, Thickness extrudes it along the normal.
struct TDxfLwPolyline {
    std::string Layer = "0";
    std::vector<TPoint2D> Vertices;
    std::vector<double> Bulges;  // one per vertex, 0 for a straight segment
    TPoint3D Normal{0.0, 0.0, 1.0};
    double Thickness = 0.0;
    double Elevation = 0.0;
    bool Closed = false;
};

// An M by N polygon mesh (a POLYLINE of flag 16): vertex (i, j) is Vertices[i * N + j], world
// coordinates.
struct TDxfPolygonMesh {
    std::string Layer = "0";
    int M = 0;
    int N = 0;
    std::vector<TPoint3D> Vertices;
};

// A multi-line text. Insert is a world point; Rotation turns the text in the plane of its normal
// (radians from the object x axis) and is written as a world direction vector, because readers
// disagree on the unit of the angle group.
struct TDxfMText {
    std::string Layer = "0";
    TPoint3D Insert{};
    double Width = 0.0;
    std::string Text;  // UTF-8, shown as it is (MTEXT codes in it are escaped on output)
    double Height = 2.5;
    int AttachmentPoint = 1;   // 1 top left, 2 top centre ... 9 bottom right
    int DrawingDirection = 1;  // 1 left to right, 3 top to bottom, 5 by style
    std::optional<TPoint3D> Normal;
    std::optional<double> Rotation;
};

using TDxfEntity = std::variant<TDxfLwPolyline, TDxfPolygonMesh, TDxfMText>;

class TDxfDrawing {
  public:
    TDxfDrawing();

    // Adds a layer, or sets the colour of the one of that name.
    void AddLayer(const std::string& name, int colour);
    // Each adder returns the new entity for its properties to be set; the reference stays valid
    // while the drawing lives.
    TDxfLwPolyline& AddLightWeightPolyline(const std::vector<TPoint2D>& vertices);
    TDxfPolygonMesh& AddPolygonMesh(int M, int N);
    TDxfMText& AddMText(const TPoint3D& insert, double width, const std::string& text);

    const std::vector<TDxfLayer>& Layers() const { return FLayers; }
    const std::deque<TDxfEntity>& Entities() const { return FEntities; }

    // The world box around every entity (texts by their insertion point only); nothing when the
    // drawing is empty.
    std::optional<std::pair<TPoint3D, TPoint3D>> Extents() const;

    // Empty when every number is finite, every mesh holds M x N vertices with M and N from 2 to
    // 32767, every layer named exists and every colour lies in 1..255; otherwise what is wrong
    // (for developers: callers check their inputs first).
    std::string Check() const;

    // The whole file. Only for a drawing that Check() passes.
    std::string ToDxf(TDxfRelease release) const;

  private:
    std::vector<TDxfLayer> FLayers;
    std::deque<TDxfEntity> FEntities;
};
