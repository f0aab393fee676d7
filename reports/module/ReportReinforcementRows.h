#pragma once
// Rows that the long printouts of both methods share where they work out the resistance of a
// supplementary reinforcement: the eccentricity factor x of the shear reinforcement with its two
// lengths, and the line under a block that names its symbols.

#include <string>
#include <utility>
#include <vector>

#include "ReportContext.h"

namespace reinforcement_rows {

// What a legend names, each symbol with its text.
inline constexpr int kTextStirrupsPerAnchor = 29001960;
inline constexpr int kTextEffectiveBars = 29001961;
inline constexpr int kTextLegInCone = 29001962;
inline constexpr int kTextStirrupWidth = 29001963;
inline constexpr int kTextCover = 29001964;
inline constexpr int kTextProfileHeight = 29001965;
inline constexpr int kTextBondConditions = 29001966;
inline constexpr int kTextHookFactor = 29001967;
inline constexpr int kTextEccentricityFactor = 29001968;
inline constexpr int kTextLoadDistance = 29001969;
inline constexpr int kTextEffectiveDepth = 29001970;
inline constexpr int kTextBarsInBreakoutBody = 29001971;
inline constexpr int kTextFixtureThickness = 29001972;
inline constexpr int kTextStandOff = 29001973;
inline constexpr int kTextEdgeDistanceOfLoad = 29001974;
inline constexpr int kTextLightweightFactor = 29001977;
inline constexpr int kTextBarDiameter = 29003104;
inline constexpr int kTextYieldStrength = 29003105;
inline constexpr int kTextConcreteTensileStrength = 29003106;
inline constexpr int kTextSteelPartialFactor = 29003107;
inline constexpr int kTextAnchorageDepth = 29003108;
inline constexpr int kTextMemberThickness = 29003109;
inline constexpr int kTextConcretePartialFactor = 29003110;
inline constexpr int kTextLegOfStirrup = 29003111;
inline constexpr int kTextLayoutAtAnchor = 29003112;
inline constexpr int kTextStaggeredLayout = 29003113;
inline constexpr int kTextPositionFactor = 29003114;
inline constexpr int kTextEdgeBarDiameter = 29003115;
inline constexpr int kTextChannelEdgeFactor = 29003701;
inline constexpr int kTextNeighbourFactor = 29003702;
inline constexpr int kTextCornerFactor = 29003703;
inline constexpr int kTextThicknessFactor = 29003704;
inline constexpr int kTextLoadAngleFactor = 29003705;
inline constexpr int kTextCubeStrength = 29003706;
inline constexpr int kTextReducedEdgeDistance = 29003707;
inline constexpr int kTextLegCrossSection = 29003708;
inline constexpr int kTextActingStirrups = 29003709;

using TSymbols = std::vector<std::pair<std::string, int>>;

class TReinforcementRows {
  public:
    // Lengths in mm (European, US metric) or in inches (US imperial).
    TReinforcementRows(const TReportContext& context, bool imperial) : c_(context), imperial_(imperial) {}

    // The format of an input length with its unit: millimetres with the decimals the value has (up
    // to two), inches with three.
    std::string Length(double v) const;
    // The format of a length worked out here.
    std::string Result() const { return imperial_ ? "%.3f in" : "%.1f mm"; }
    // e_s, d and x = 1 + e_s / (0.85 · d) of the shear reinforcement at the edge distance c1
    // (printed as c1Symbol), from the inputs as the calculation takes them; x as stored.
    void Eccentricity(double hch, double hef, double c1, const std::string& c1Symbol, double x) const;
    // The symbols of those rows for the legend.
    TSymbols EccentricitySymbols(const std::string& c1Symbol) const;
    // One row that names the symbols, each with its text, each symbol once.
    void Legend(const TSymbols& symbols) const;

  private:
    const TReportContext& c_;
    const bool imperial_;
};

}  // namespace reinforcement_rows
