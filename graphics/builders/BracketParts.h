#pragma once
// Pieces the bracket drawings share: where the plate stands, the bolts, the stretch of channel a
// load may move over, the dimension chains with their click targets, and the result view's
// pressure points and bolt symbols. Lengths are model millimetres (European stored values);
// only the chain and label texts use the product mode's values.

#include <cstdint>
#include <string>
#include <vector>

#include "GrafikObjects.h"

class TBracket;
class TChannelLoads;

namespace bracket {

inline constexpr TPoint3D kXPlus{1, 0, 0};
inline constexpr TPoint3D kXMinus{-1, 0, 0};
inline constexpr TPoint3D kYPlus{0, 1, 0};
inline constexpr TPoint3D kYMinus{0, -1, 0};
inline constexpr TPoint3D kZPlus{0, 0, 1};
inline constexpr TPoint3D kZMinus{0, 0, -1};

// The world point in the object coordinate system of Axis (arbitrary-axis rule).
TPoint3D Ocs(const TPoint3D& Axis, const TPoint3D& P);

// One bolt of the bracket: its place from the left plate edge in mm and in the mode's unit.
struct TBolt {
    double x = 0.0;
    double xMode = 0.0;
};
std::vector<TBolt> Bolts(const TBracket& Bracket);

// The left plate edge: the first load point (the first bolt on the channel) less the first bolt's
// place on the plate. A stored bracket without bolts, which the input never leaves, stands where
// its start puts it.
double PlateLeftEdge(const TPositionGrafik& Position, const TGenericDoubleList& Lastlist);

// The bracket load list's shift tolerance in mm (the European stored copy).
double ToleranzEU(const TChannelLoads& Loads);

// The part of the channel a load may use, and the outermost load points.
struct TUsableRange {
    double lo = 0.0, hi = 0.0;
    double xmin = 0.0, xmax = 0.0;
};
// lo and hi leave the channel overhang free at both ends; with the shift range of a bracket on,
// they shrink to the load points widened by the tolerance. An empty list gives xmin = SR and
// xmax = SL.
TUsableRange UsableRange(const TPositionGrafik& Position, const TDBRail* Rail,
                         const TGenericDoubleList& Lastlist);

// Profile width and channel overhang from the channel's European data; 0 without a channel.
double ProfileWidth(const TDBRail* Rail);
double ChannelOverhang(const TDBRail* Rail);

// The dimension chains and labels of one call: each goes into a construction of its own whose
// sort order is the input a click on it opens.
struct TChains {
    const TPositionGrafik& Position;
    const TAddMassKetteFunc& AddMassKette;
    const TAddMassTextFunc& AddMassText;
    const TNewConstruction& NewCon;

    // A length chain; Value in the mode's unit.
    void Chain(const std::string& Name, int32_t SortOrder, const TPoint3D& P1, const TPoint3D& P2,
               const TPoint3D& Direction, double Value, int Flag71, double Offset1 = 150,
               double Offset2 = 150, TMassTextAnchorMode Anchor = amMiddle) const;
    // A load label with its value in the force format, in the colour of its load.
    void Label(const std::string& Name, int32_t SortOrder, const TPoint3D& P, double Force, int Flag71,
               int Colour) const;
};

// The bolt numbers 1, 2, ... under the bolts, into the construction open now.
void BoltNumbers(const std::vector<TBolt>& Bolts, double X0, double dScrew, double z,
                 const TAddTextFunc& AddText);

// A dot for every pressure point of the design case and, with more than two points, the
// compression zone they enclose (none when the first three lie on one line).
void PressurePoints(const TBracket& Bracket, double xMiddle, const TAddPolyFunc& AddPoly,
                    const TAddCircleFunc& AddCircle);

// The ring and the inner ring of a bolt at cx on the channel axis.
void BoltRings(double cx, const TAddCircleFunc& AddCircle);

// A line with a dashed line type.
void DashedLine(const TAddLineFunc& AddLine, const TPoint3D& P1, const TPoint3D& P2, double Scale);

}  // namespace bracket
