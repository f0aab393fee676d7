#pragma once
// Dragging the selected constructions with the mouse, on a raster, horizontally, vertically or
// freely, within the drawing limits. Off by default: a client switches it on (VisibleMoving).
//
// The drag counts whole raster steps between the last raster point and the mouse:
// round(P / raster) - round(old / raster), so that rasters below 1 step as finely as they say.
// Texts of the dragged construction (after its first entity) are hidden while it moves and shown
// again when the drag ends.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CADLimits.h"
#include "PointTypes.h"

class TCAD_Document;
class TCAD_EntityList;

enum class TMoveStatus : uint8_t { msNone, msMoving };
enum class TMoveStyle : uint8_t { msAll, msHorz, msVert };

class TCAD_Dragging {
  public:
    explicit TCAD_Dragging(TCAD_Document& Document);

    bool VisibleMoving = false;
    TMoveStyle MoveStyle = TMoveStyle::msAll;
    // Where the moved start point may go: with OwnLimits these, else the document's drawing limits
    // as they stand when the drag starts.
    bool OwnLimits = false;
    TCAD_ViewDimensions DrawingLimits;

    TMoveStatus MoveStatus() const { return FStatus; }
    const TPoint3D& OldPoint() const { return FOldPoint; }
    double StartPointX() const { return FStartX; }
    double StartPointY() const { return FStartY; }
    double HorzDiff() const { return FHorzDiff; }
    double VertDiff() const { return FVertDiff; }

    std::function<void()> OnMovingStarted;
    std::function<void()> OnMoving;
    std::function<void()> OnMovingStopped;
    // Redraws the view after a move.
    std::function<void()> Invalidate;

    // Starts a drag of the selection from the mouse point (drawing coordinates). False, with
    // nothing changed, while dragging is off or running, for an empty selection, a first ID that
    // names no node, and a node that may not move.
    bool StartMoving(const std::vector<int32_t>& Selection, const TPoint3D& Mouse);
    // A mouse move to P (drawing coordinates): moves the selection by whole raster steps when the
    // result stays within the limits. The vector moved (zero when nothing moved).
    TPoint3D Step(const TPoint3D& P);
    // The mouse-up: ends the drag and shows the hidden texts again.
    void StopMoving();
    // Moves the own entities of every selected node by the vector and adds it to the distance
    // moved so far.
    void MoveSelectedConstructions(const TPoint3D& d);

  private:
    // The raster as the steps count it: a raster of 0 (or not finite) counts as 1.
    double Raster() const;
    void ShowHiddenTexts();

    TCAD_Document& FDocument;
    TCAD_ViewDimensions FLimits;
    TMoveStatus FStatus = TMoveStatus::msNone;
    TPoint3D FOldPoint{};
    double FStartX = 0.0, FStartY = 0.0;
    double FHorzDiff = 0.0, FVertDiff = 0.0;
    std::vector<int32_t> FSelection;
    // The texts this drag hid: the node and the handles of its text entities.
    int32_t FHiddenNode = 0;
    std::vector<std::string> FHiddenTexts;
};
