#pragma once
// The position as the drawing reads it. The views draw in millimetres and kilonewtons whatever
// the product mode of the position, so every length and force comes from the European copy of
// the stored value (tag n of the triple tags, which a setter fills converted from an imperial
// input too), never through the mode-dependent getters. Only the texts of the drawing use the
// mode's values and units.
//
// The metric readers carry the name of the value with "EU" appended and take the model object
// they read; a value that is not stored (or not a finite number) reads 0. Nothing here writes
// to the model.

#include <cstdint>

#include "CommonTypeDefs.h"
#include "Point3DList.h"
#include "PointTypes.h"

class TPosition;
class TChannel;
class TGeometry;
class TLoad;
class TLoadPair;
class TChannelLoads;
class TReinforcementShear;
class TReinforcementTension;
class TBracket;
class TBracketScrewPosition;
class TCustomDesignLoadRoot;
class TDBRail;
class TDBRailsLengthlist;
class TCustomLaststellung;

// A rectangle in millimetres in the plane of the channel: links and rechts along the channel,
// unten and oben across it (the edge C1,1 lies at negative y).
struct TArea {
    double oben = 0.0;
    double unten = 0.0;
    double rechts = 0.0;
    double links = 0.0;
};

// ---- metric readers (European stored copy: mm, kN) ----
int32_t LaengeEU(const TChannel& Channel);  // channel length, whole mm

double AbstandEU(const TGeometry& Geometry);         // gap of a stand-off installation
double AnbauteildickeEU(const TGeometry& Geometry);  // attachment thickness
double BetondeckungEU(const TGeometry& Geometry);    // concrete cover
int32_t BetondickeEU(const TGeometry& Geometry);     // member thickness
int32_t C1_1SchieneEU(const TGeometry& Geometry);
int32_t C1_2SchieneEU(const TGeometry& Geometry);
int32_t C2_1SchieneEU(const TGeometry& Geometry);
int32_t C2_2SchieneEU(const TGeometry& Geometry);

double NgEU(const TLoad& Load);
double NqEU(const TLoad& Load);
double NdesignEU(const TLoad& Load);
double VygEU(const TLoad& Load);
double VyqEU(const TLoad& Load);
double VydesignEU(const TLoad& Load);
double VxgEU(const TLoad& Load);
double VxqEU(const TLoad& Load);
double VxdesignEU(const TLoad& Load);
double xEU(const TLoad& Load);  // position along the channel, from its left end
int32_t ToleranzEU(const TChannelLoads& Loads);  // shift tolerance of the loads, whole mm
// Design values: the design value when the loads are given as design loads, otherwise
// permanent x gammag + variable x gammaq.
double NdEU(const TLoad& Load, double gammag, double gammaq, bool bemessungslasten);
double VydEU(const TLoad& Load, double gammag, double gammaq, bool bemessungslasten);
double VxdEU(const TLoad& Load, double gammag, double gammaq, bool bemessungslasten);

int32_t aEU(const TReinforcementShear& Shear);  // spacing of regular supplementary bars
double dsEU(const TReinforcementShear& Shear);
double dslEU(const TReinforcementShear& Shear);  // edge bar
double dsEU(const TReinforcementTension& Tension);

double aEU(const TBracket& Bracket);
double bpEU(const TBracket& Bracket);
double cpEU(const TBracket& Bracket);
double hpEU(const TBracket& Bracket);
double bEU(const TBracket& Bracket);
double dEU(const TBracket& Bracket);
double hEU(const TBracket& Bracket);
double UeEU(const TBracket& Bracket);
double PhaseEU(const TBracket& Bracket);
double startXEU(const TBracket& Bracket);
double x1EU(const TBracket& Bracket);
double y1EU(const TBracket& Bracket);
double z1EU(const TBracket& Bracket);

// The distance of a pair of loads; stored on the loads part that owns the load list.
double DistanceLoadsEU(const TChannelLoads& Loads);
double xEU(const TCustomDesignLoadRoot& DesignLoad);     // load point of a result
double xEU(const TBracketScrewPosition& ScrewPosition);  // bolt along the bracket

// The three areas a design view keeps: the concrete, the surface reinforcement (the concrete
// less the cover where an edge is given) and the shear reinforcement (the surface area, along
// the channel no wider than the reach of the edge reinforcement).
struct TDrawingAreas {
    TArea Beton;
    TArea BewehrungFeld;
    TArea BewehrungQuer;
};

// The side view's dimension-text height as a share of the plan view's: its picture shows the
// member's cross-section (across the channel and through its thickness), a smaller extent than
// the plan's length and width, so the same text height would print larger there by the ratio of
// the extents. Between 0.25 and 1.
double SideViewTextScale(const TArea& concrete, double thickness);

// ---- the position as the drawing sees it ----

class TPositionGrafik {
  public:
    explicit TPositionGrafik(const TPosition& Position) : FPosition(&Position) {}
    const TPosition& Position() const { return *FPosition; }

    // Edge distances; an edge that is not given is drawn 500 mm away.
    double BetonC11() const;
    double BetonC12() const;
    double BetonC21() const;
    double BetonC22() const;
    // The channel is centred on x = 0.
    double SchieneLinks() const;
    double SchieneRechts() const;
    double AbstandWhenAbstandsmontage() const;
    // Amplitude of the broken concrete edges.
    static constexpr double MaxAmp() { return 40.0; }

    // One common scale factor for all load arrows: the largest load of the position gives an
    // arrow 300 mm long. For a bracket position the values stay as the caller passed them.
    void InitLastPfeillaengen(double& MaxN, double& MaxV, double& MaxVx) const;
    void InitLastPfeillaengen(double& MaxN, double& MaxV) const;
    // The metric design values of the stored load (aIndex of an irregular group); 0 for a
    // bracket position and for an index without a load.
    double GetLastNd(int aIndex) const;
    double GetLastVyd(int aIndex) const;
    double GetLastVxd(int aIndex) const;

    // The outline of the bolt head of that type (x across the channel, y up, z 0), one bulge
    // per vertex; both lists emptied first and left empty for stnone.
    static void GetCADPointsBolt(TScrewType ScrewType, TPoint3DList& PktList, TBulgelist& Bulges);
    // The drawn width of the bolt shank for the nominal diameter d (mm).
    static double GetScrewWidth(TScrewType ScrewType, double d);

    // Where the anchors of the channel stand along it (mm, channel centre 0): n anchors at the
    // spacing a of the pre-calculation, centred, x = (1 - n)/2 a + k a. Since a is
    // (L - 2 ue)/(n - 1), anchor k stands ue + k a from the left end, as in the CAD export;
    // a single anchor stands in the middle. Empty without a channel or for an absurd count.
    TGenericDoubleList GetAnkerPositionen(const TDBRail* Rail, const TDBRailsLengthlist* RailLengths) const;

    // The drawing areas of the position (mm in the plane of the channel).
    TDrawingAreas GetAreas() const;
    // A downstand rib deeper than 120 mm, or a side rib with an edge C1,2 beyond 120 mm.
    bool IsRippeUnten() const;
    bool IsRippeSeitlich() const;

    // Where the loads act along the channel (mm, channel centre 0), by the load arrangement: one
    // single load at 0; a pair at -d/2 and +d/2; n regular loads at d (k - (n - 1)/2); irregular
    // loads at their x from the left end; the bolts of a bracket at its start plus their x.
    // Empty for an absurd number of loads (a damaged file).
    TGenericDoubleList GetLastPositionen() const;
    // The load points of a calculated load position: each design load's x from the left end.
    TGenericDoubleList GetLastPositionen(const TCustomLaststellung& Laststellung) const;

  private:
    const TPosition* FPosition;
};

// More load points than this are not listed (a damaged count would otherwise fill the memory).
inline constexpr int kMaxDrawnLoads = 100000;
// More anchors than this are not drawn (a damaged count would otherwise fill the memory).
inline constexpr int kMaxDrawnAnchors = 5000;
