#include "BracketBearing.h"

#include <algorithm>

#include "ArithmeticFailure.h"
#include "PraxorParameter.h"

namespace {

// Depth of the strip at the plate's far end that bears besides the pressure strip: the bolt
// projection plus this allowance, mm.
constexpr double kBackStripAllowance = 36.0;

std::vector<TPoint3D> Rectangle(double b, double s) {
    return {{-b / 20, -s / 20, 0},
            {b / 20, -s / 20, 0},
            {b / 20, s / 20, 0},
            {-b / 20, s / 20, 0},
            {-b / 20, -s / 20, 0}};
}

// Two strips across the full width, joined along the left edge: the pressure strip of depth bp
// at the near end and a strip of depth Ue + 36 mm at the far end.
std::vector<TPoint3D> TwoStrips(double b, double s, double bp, double Ue) {
    const double stripTop = -s / 20 + bp / 10;
    const double backBottom = s / 20 - Ue / 10 - kBackStripAllowance / 10;
    return {{-b / 20, -s / 20, 0},  {b / 20, -s / 20, 0},     {b / 20, stripTop, 0},
            {-b / 20, stripTop, 0}, {-b / 20, backBottom, 0}, {b / 20, backBottom, 0},
            {b / 20, s / 20, 0},    {-b / 20, s / 20, 0},     {-b / 20, -s / 20, 0}};
}

// Bearing depth without a pressure strip for the brackets on the slab's top or on a general
// plate: the bracket's depth, cut short by the edge c1,1 (net of the chamfer) when it exists.
double DepthWithoutStrip(const TBearingInput& in) {
    if (!in.HasC1_1) return in.d;
    return std::min(in.d, in.C1_1Schiene - in.Phase + in.Ue);
}

// Lever of the two strips' areas about the bolt row side; offset moves both centroids.
double StripLever(const TBearingInput& in, double s, double offset) {
    const double A1 = in.b * (in.Ue + kBackStripAllowance);
    const double e1 = in.d - (in.Ue + kBackStripAllowance) / 2 - offset;
    const double A2 = in.b * in.bp;
    const double e2 = (in.d - s) + in.bp / 2 - offset;
    return CheckedDivide(A1 * e1 + A2 * e2, A1 + A2, "bearing strips without area");
}

}  // namespace

TBearing BracketBearing(const TBearingInput& in) {
    TBearing out;
    out.e = in.HasC1_2 ? std::min(in.Ue, in.C1_2Schiene) : in.Ue;
    switch (in.ChannelPosition) {
        case cpTopOfSlabBracket:
            if (in.Druckleiste) {
                out.s = in.C1_1Schiene + in.Ue - in.cp;
                out.r = -StripLever(in, out.s, in.t / 2);
                out.Points = TwoStrips(in.b, out.s, in.bp, in.Ue);
            } else {
                out.s = DepthWithoutStrip(in);
                out.r = out.s / 2 - in.d + in.t / 2;
                out.Points = Rectangle(in.b, out.s);
            }
            break;
        case cpFrontFaceBracket: {
            // The pressure strip plays no part on a front face.
            const double s0 = in.HasC1_2 ? std::min(in.Ue, in.C1_2Schiene) : in.Ue;
            out.s = s0 + (in.HasC1_1 ? std::min(in.d - in.Ue, in.C1_1Schiene) : in.d - in.Ue);
            out.r = out.s / 2 - in.y1;
            if (in.HasC1_2 && in.Ue > in.C1_2Schiene) out.r += in.Ue - in.C1_2Schiene;
            out.Points = Rectangle(in.b, out.s);
            break;
        }
        case cpGeneralBracket:
            if (in.Druckleiste) {
                out.s = in.C1_1Schiene + in.Ue - in.cp;
                out.r = in.y1 - StripLever(in, out.s, 0.0);
                out.Points = TwoStrips(in.b, out.s, in.bp, in.Ue);
            } else {
                out.s = DepthWithoutStrip(in);
                out.r = in.y1 + out.s / 2 - in.d;
                out.Points = Rectangle(in.b, out.s);
            }
            break;
        default:
            break;
    }
    return out;
}

TBearingInput BearingInputOf(const TPosition& position) {
    const TBracket& bracket = position.Bracket();
    const TGeometry& geometry = position.Geometry();
    TBearingInput in;
    in.ChannelPosition = geometry.ChannelPosition();
    in.Druckleiste = position.Loads().Druckleiste();
    in.b = bracket.b();
    in.d = bracket.d();
    in.Ue = bracket.Ue();
    in.Phase = bracket.Phase();
    in.bp = bracket.bp();
    in.cp = bracket.cp();
    in.y1 = bracket.y1();
    in.t = geometry.Anbauteildicke();
    in.HasC1_1 = geometry.HasC1_1();
    in.HasC1_2 = geometry.HasC1_2();
    in.C1_1Schiene = geometry.C1_1Schiene();
    in.C1_2Schiene = geometry.C1_2Schiene();
    return in;
}
