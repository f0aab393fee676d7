#pragma once
// The walk of a line-type pattern along an outline: where the dashes, dots and gap texts of a
// line type fall. Kept apart from the entities so that the geometry is testable and measurable
// without a document; the entity side turns the pieces into lines, points and texts.
//
// Element lengths: a positive value is a dash, a negative one a gap of its absolute length, 0 a
// dot. Lengths are multiplied by the scale (entity line-type scale times the drawing's LTScale).

#include <cstdint>
#include <functional>
#include <vector>

#include "PointTypes.h"

// How the pattern meets the vertices of the outline.
enum class TLineTypeOutline : uint8_t {
    // A line, ray or construction line: one segment, the pattern starts afresh.
    SingleSegment,
    // A circle, arc or ellipse: the pattern and a cut element carry on over the vertices.
    Curve,
    // A polyline or lightweight polyline: carries on like a curve, but a gap text needs the rest
    // of its segment to be longer than the gap.
    Polyline
};

struct TLineTypePattern {
    std::vector<double> Lengths;  // element lengths, already cut to the style's element count
    double PatternLength = 0.0;   // as the line style stores it
    double Scale = 1.0;
    // Elements carrying a text (true at index i when element i's complex part has the text bit).
    std::vector<bool> HasText;
};

// What the walk produces, in walking order.
class TLineTypeSink {
  public:
    virtual ~TLineTypeSink() = default;
    virtual void Dash(const TPoint3D& A, const TPoint3D& B) = 0;
    virtual void Dot(const TPoint3D& P) = 0;
    // A gap of text element Index ended at P, having started at A.
    virtual void GapText(int Index, const TPoint3D& A, const TPoint3D& P) = 0;
};

// True when the pattern can advance along an outline: finite positive scale and pattern length,
// and at least one element of finite nonzero scaled length. A pattern that cannot advance would
// never reach the end of a segment; it is drawn solid instead.
bool LineTypePatternAdvances(const TLineTypePattern& Pattern);

// Walks the pattern along the points of Outline (consecutive points form the segments). Every
// dash end and dot goes to Recorded when it is given. A segment more than 100 patterns long is
// one solid dash, so a segment yields at most about 100 repeats. Dashes of zero length (a dash
// that starts exactly at a segment's end) are not reported.
void WalkLineType(const TPointList& Outline, TLineTypeOutline Kind, const TLineTypePattern& Pattern,
                  TLineTypeSink& Sink, TPointList* Recorded);

// The full expansion of an outline with a thickness: the walk along the outline recording its
// points, then, when Raise is set, the walk along the outline moved by Offset (recording
// nothing) and a dash from every recorded point moved by Offset back to the point.
void ExpandLineType(const TPointList& Outline, TLineTypeOutline Kind, const TLineTypePattern& Pattern,
                    bool Raise, const TPoint3D& Offset, TLineTypeSink& Sink);

// Where a gap text goes: the rotation in degrees (absolute, or the gap's direction in the XY
// plane plus Rotation) and the position (the scaled offset turned by it, added to P).
struct TLineTypeTextPlace {
    TPoint3D Position;
    double RotationDeg = 0.0;
};
TLineTypeTextPlace LineTypeTextPlace(const TPoint3D& A, const TPoint3D& P, bool AbsoluteRotation,
                                     double RotationDeg, double OffsetX, double OffsetY, double EntityScale);
