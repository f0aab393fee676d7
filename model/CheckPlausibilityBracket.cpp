// The checks of a bracket design: the bracket's dimensions and bolt pattern against the channel and
// the member, and the search for a catalogue bolt that fits the pattern.

#include <algorithm>
#include <cmath>
#include <limits>

#include "CheckPlausibility.h"
#include "Plausibility.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"

using plausibility_detail::Above;
using plausibility_detail::Below;
using plausibility_detail::InParentheses;
using plausibility_detail::Raise;

namespace {

// The bracket checks' postfixes stand in parentheses.
std::string PostfixInParentheses(double measured, TPostfixRelation relation, double admissible,
                                 TProductMode mode) {
    return InParentheses(PlausibilityPostfix(measured, relation, admissible, mode));
}
std::string LessInParentheses(double measured, double admissible, TProductMode mode) {
    return PostfixInParentheses(measured, TPostfixRelation::Less, admissible, mode);
}
std::string GreaterInParentheses(double measured, double admissible, TProductMode mode) {
    return PostfixInParentheses(measured, TPostfixRelation::Greater, admissible, mode);
}

// Top-of-slab and general brackets stand on the member's surface behind the channel.
bool IsTopOrGeneral(const TPosition& position) {
    const TChannelPosition cp = position.Geometry().ChannelPosition();
    return cp == cpTopOfSlabBracket || cp == cpGeneralBracket;
}

// The bolt positions in list order.
std::vector<double> BoltPositions(const TPosition& position) {
    std::vector<double> x;
    const TBracketScrewPositionList* list = position.Bracket().BracketScrewPositions();
    if (!list) return x;
    for (int i = 0; i < list->Count(); ++i) x.push_back(list->Items(i)->x());
    return x;
}

// The bolt's nominal diameter in the mode's length unit.
double NominalDiameter(const TDBScrew& screw, TProductMode mode) {
    const TDBScrewData_Custom* data = screw.DataFor(mode);
    return data ? data->DurchmesserAsValue(screw.Durchmesser()) : 0.0;
}

// The bracket load's shift tolerance; 0 when the loads are not the bracket's.
double BracketTolerance(const TPosition& position) {
    const auto* list = dynamic_cast<const TLoadBracket*>(position.Loads().LoadList());
    return list ? list->Toleranz() : 0.0;
}

}  // namespace

// Runs the numbered checks in order, each adding its messages to the shared result without
// stopping the next. The sliding and bolt pattern checks take the sorted positions because they
// read the first and last bolt as the outermost ones. The protrusion check takes the user's order,
// so the bolt it reports is the first offending one in the list.
void TCheckPlausibility::CheckBracket(const TDBRail& rail, const TDBScrewslist* screwDB,
                                      const TDBScrewConnectionlist* connections, const TPosition& position,
                                      TResult& result_) {
    const std::vector<double> x = BoltPositions(position);
    // The search needs the bolts in order along the bracket; it works on a sorted copy so that
    // checking never reorders the user's bolts.
    std::vector<double> sortedX = x;
    std::stable_sort(sortedX.begin(), sortedX.end());

    CheckBracketSliding(rail, sortedX, position, result_);                            // 1
    CheckBracketOverChannel(rail, position, result_);                                 // 2 to 5
    CheckBracketProtrusion(rail, x, position, result_);                               // 6, 7
    CheckBracketBoltPattern(rail, screwDB, connections, sortedX, position, result_);  // 8
    CheckBracketMemberEdges(rail, position, result_);                                 // 9 to 11
    CheckBracketLoadPoint(position, result_);                                         // 12, 13
}

void TCheckPlausibility::CheckBracketSliding(const TDBRail& rail, const std::vector<double>& x,
                                             const TPosition& position, TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const TGeometry& g = position.Geometry();
    const TBracket& br = position.Bracket();
    const double ue = TPreCalculation::GetSchienenUeberstand(mode, &rail);
    const double L = position.Channel().Laenge();
    // A shiftable load is judged by its tolerance T alone: this branch ends with a return, so the
    // checks for a fixed bracket further down are reached only when there is no shift range.
    if (position.Loads().Verschiebebereich()) {
        const double T = BracketTolerance(position);
        double pmin = 1.7e308;
        double pmax = std::numeric_limits<double>::denorm_min();
        for (double xi : x) {
            pmin = std::min(pmin, br.startX() + xi);
            pmax = std::max(pmax, br.startX() + xi);
        }
        if (Above(T, pmin - ue) && Above(T, L - ue - pmax)) Raise(result_, 536, mode);
        // Measured from the channel's middle: half the bracket width plus the shift must stay
        // within half the channel length plus the edge distance. With T = 50, b = 300, L = 250 and
        // an edge distance of 60, 50 + 150 = 200 exceeds 125 + 60 = 185, so 549 is raised.
        if (g.HasC2_1() && Above(T + br.b() / 2, L / 2 + g.C2_1Schiene())) Raise(result_, 549, mode);
        if (g.HasC2_2() && Above(T + br.b() / 2, L / 2 + g.C2_2Schiene())) Raise(result_, 550, mode);
        return;
    }
    // front() and back() below need at least one bolt; a bracket without bolts gets its message
    // from the bolt pattern check instead.
    if (x.empty()) return;
    // The outermost bolt can sit no closer to the channel end than the overhang ue, which leaves
    // the edge distance plus ue for the bracket part beyond that bolt. With 50 + 25 = 75 available
    // and the first bolt 80 from the bracket's left end, 549 is raised.
    if (g.HasC2_1() && Below(g.C2_1Schiene() + ue, x.front())) Raise(result_, 549, mode);
    if (g.HasC2_2() && Below(g.C2_2Schiene() + ue, br.b() - x.back())) Raise(result_, 550, mode);
}

void TCheckPlausibility::CheckBracketOverChannel(const TDBRail& rail, const TPosition& position,
                                                 TResult& result_) const {
    if (!IsTopOrGeneral(position)) return;
    const TProductMode mode = position.ProductMode();
    const TBracket& br = position.Bracket();
    const double halfWidth = TPreCalculation::GetProfilbreite(mode, &rail) / 2;
    if (position.Loads().Druckleiste()) {
        // What remains between the channel's edge and the member edge after the pressure strip and
        // its distance; a chamfer takes its share as well. For an edge distance of 150, a half
        // width of 25, bp = 50 and cp = 60 the rest is 15, and a chamfer of 20 turns it into -5,
        // which raises 537.
        double rest = result_.C1_1() - (halfWidth + br.bp() + br.cp());
        if (br.Phase() > 0) rest -= br.Phase();
        if (rest < 0) Raise(result_, 537, mode);
        if (br.Phase() > 0 && Below(br.cp(), br.Phase()))
            Raise(result_, 538, mode, LessInParentheses(br.cp(), br.Phase(), mode));
    }
    // Ue and d - Ue are the bracket's two parts on either side of the channel axis, and each must
    // cover at least half the profile width. For d = 200, Ue = 20 and a half width of 25, the
    // first part is too short and the second, 180, is long enough.
    if (Below(br.Ue(), halfWidth)) Raise(result_, 539, mode, LessInParentheses(br.Ue(), halfWidth, mode));
    if (Below(br.d() - br.Ue(), halfWidth))
        Raise(result_, 540, mode, LessInParentheses(br.d() - br.Ue(), halfWidth, mode));
}

// Bolt positions count from the bracket's left end, so startX is added to compare them with the
// usable channel length, which runs from ue to the channel length less ue. Each end raises at most
// one message, for the first bolt found beyond it.
void TCheckPlausibility::CheckBracketProtrusion(const TDBRail& rail, const std::vector<double>& x,
                                                const TPosition& position, TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const double start = position.Bracket().startX();
    const double ue = TPreCalculation::GetSchienenUeberstand(mode, &rail);
    const double end = position.Channel().Laenge() - ue;
    for (double xi : x)
        if (Below(start + xi, ue)) {
            Raise(result_, 541, mode, GreaterInParentheses(std::abs(start + xi), ue, mode));
            break;
        }
    for (double xi : x)
        if (Above(start + xi, end)) {
            Raise(result_, 542, mode, GreaterInParentheses(start + xi, end, mode));
            break;
        }
}

void TCheckPlausibility::CheckBracketBoltPattern(const TDBRail& rail, const TDBScrewslist* screwDB,
                                                 const TDBScrewConnectionlist* connections,
                                                 const std::vector<double>& sortedX,
                                                 const TPosition& position, TResult& result_) {
    const double b = position.Bracket().b();
    const size_t last = sortedX.empty() ? 0 : sortedX.size() - 1;
    // Both outer bolts go through the same search by way of the pair v and endOffset: here v is
    // the first bolt's distance from the left end and nothing is added to the zone. With b = 200,
    // a last bolt at 180 and a zone of 19.2, the second call compares 200 with 199.2 and passes.
    const bool first = FindBracketBolt(rail, screwDB, connections, sortedX, 0,
                                       sortedX.empty() ? 0 : sortedX[0], 0.0, position);
    // The last bolt keeps its end distance from the bracket end, b - x_last, also when it is the
    // only bolt.
    const bool lastFound = FindBracketBolt(rail, screwDB, connections, sortedX, last, b,
                                           sortedX.empty() ? 0 : sortedX[last], position);
    if (first && lastFound) return;
    const TChannelLoads& loads = position.Loads();
    // 552 names the longitudinal load as the obstacle, and 543 covers every other failure. Each
    // search clears the flag when it starts, so the value read here is the one left by the search
    // for the last bolt.
    const bool longitudinal = position.Bracket().HasLaengslast(loads.Bemessungslasten());
    Raise(result_, longitudinal && !FCheckLaengskraft ? 552 : 543, position.ProductMode());
}

// Walks the catalogue and stops at the first bolt that fits. The index k serves only as a range
// check, so an empty pattern fails here, as does a missing catalogue or connection list, and the
// caller then reports it.
bool TCheckPlausibility::FindBracketBolt(const TDBRail& rail, const TDBScrewslist* screwDB,
                                         const TDBScrewConnectionlist* connections,
                                         const std::vector<double>& sortedX, size_t k, double v,
                                         double endOffset, const TPosition& position) {
    FCheckLaengskraft = false;
    if (k >= sortedX.size() || !screwDB || !connections) return false;
    for (const auto& screw : screwDB->Objects())
        if (BracketBoltFits(rail, *screw, *connections, sortedX, v, endOffset, position)) return true;
    return false;
}

bool TCheckPlausibility::BracketBoltFits(const TDBRail& rail, const TDBScrew& screw,
                                         const TDBScrewConnectionlist& connections,
                                         const std::vector<double>& sortedX, double v, double endOffset,
                                         const TPosition& position) {
    const TProductMode mode = position.ProductMode();
    const TChannelLoads& loads = position.Loads();
    const TBracket& br = position.Bracket();
    // The clear zone a bolt needs on each side of its axis, used for the bracket ends and for the
    // plates of a front-face bracket; a diameter of 16 gives 19.2.
    const double zone = 1.2 * NominalDiameter(screw, mode);

    // The conditions short-circuit, so the later catalogue queries are skipped once one has
    // failed. Bolts not held in stock count only when the registry setting admits them.
    bool fits = (screw.Verfuegbarkeit() == svLager || FRegistry.NonLagerware) &&
                connections.IsConnected(rail.ID(), screw.ID()) && !Below(v, zone + endOffset) &&
                CheckSchraubenLaenge(&rail, &screw, screw.GewindeDurchmesserTyp(),
                                     TPreCalculation::GetScrewLength(mode, &screw), position) &&
                screw.CheckDynamic(loads.DynamischeBelastung()) &&
                connections.CheckSeismic(mode, loads.SeismicKategorieType(), screw.ID(), rail.ID(),
                                         loads.LoadList()->HasLaengslastSeismic());
    // Made for every bolt reached, so that a failed search can tell whether the longitudinal
    // load was the obstacle.
    if (screw.CheckLaengskraft(mode, br.HasLaengslast(loads.Bemessungslasten())))
        FCheckLaengskraft = true;
    else
        fits = false;
    if (!fits) return false;

    const double smin = TPreCalculation::GetScrewCMinSMin(mode, &screw);
    // Comparing neighbours is enough only because the positions are sorted; unsorted ones would
    // give negative gaps and reject every bolt. With smin = 40, bolts at 20, 55 and 120 fail on
    // the first gap of 35.
    for (size_t j = 1; j < sortedX.size(); ++j)
        if (Below(sortedX[j] - sortedX[j - 1], smin)) return false;

    if (position.Geometry().ChannelPosition() == cpFrontFaceBracket) {
        const double s = position.Geometry().Anbauteildicke();
        // The two plates stand symmetrically about the bracket's middle, a apart between their
        // centres: b = 200 and a = 100 put them at 50 and 150.
        for (double plate : {br.b() / 2 - br.a() / 2, br.b() / 2 + br.a() / 2})
            for (double xj : sortedX) {
                // A bolt is clear of a plate when its zone ends before the plate's near face or
                // begins after its far face. A plate at 50 with s = 10 fills 45 to 55; with a zone
                // of 19.2 a bolt at 20 reaches 39.2 and is clear, while one at 30 reaches 49.2 and
                // rules this catalogue bolt out.
                const bool clear = !Below(plate - s / 2, xj + zone) || !Above(plate + s / 2, xj - zone);
                if (!clear) return false;
            }
    }
    return true;
}

void TCheckPlausibility::CheckBracketMemberEdges(const TDBRail& /*rail*/, const TPosition& position,
                                                 TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const TGeometry& g = position.Geometry();
    const TBracket& br = position.Bracket();
    const double L = position.Channel().Laenge();
    // Positions count from the left channel end, so the member's right edge lies at L plus its
    // edge distance. A bracket starting at 100 with b = 300 ends at 400 and passes an edge at 250
    // + 100 = 350.
    if (g.HasC2_2() && Above(br.startX() + br.b(), L + g.C2_2Schiene()))
        Raise(result_, 544, mode, GreaterInParentheses(br.startX() + br.b(), L + g.C2_2Schiene(), mode));
    // A negative startX means that the bracket begins left of the channel. At -80 with an edge
    // distance of 50 the sum is -30, and the message shows the magnitudes, 80 against 50.
    if (g.HasC2_1() && g.C2_1Schiene() + br.startX() < 0)
        Raise(result_, 545, mode, GreaterInParentheses(std::abs(br.startX()), g.C2_1Schiene(), mode));
    if (IsTopOrGeneral(position) && g.HasC1_2() && Above(br.Ue(), g.C1_2Schiene()))
        Raise(result_, 546, mode, GreaterInParentheses(br.Ue(), g.C1_2Schiene(), mode));
}

// Gathers every load coordinate that lies beyond its bracket dimension into one message 547,
// separated by commas, instead of raising one for each direction. The front-face check after it is
// independent and can add 548.
void TCheckPlausibility::CheckBracketLoadPoint(const TPosition& position, TResult& result_) const {
    const TProductMode mode = position.ProductMode();
    const TBracket& br = position.Bracket();
    struct TPart {
        const char* Name;
        double Value, Limit;
    };
    const TPart parts[] = {{"Nd: ", br.x1(), br.b()}, {"Vyd: ", br.y1(), br.d()}, {"Vzd: ", br.z1(), br.h()}};
    std::string postfix;
    for (const TPart& p : parts) {
        if (!Above(p.Value, p.Limit)) continue;
        if (!postfix.empty()) postfix += ", ";
        postfix += p.Name + PlausibilityPostfix(p.Value, TPostfixRelation::Greater, p.Limit, mode);
    }
    if (!postfix.empty()) Raise(result_, 547, mode, InParentheses(postfix));

    if (position.Geometry().ChannelPosition() != cpFrontFaceBracket) return;
    // The span over the outer faces of both plates, half a thickness beyond each centre. With a =
    // 190 and a thickness of 20 it is 210, too wide for b = 200.
    const double as = br.a() + position.Geometry().Anbauteildicke();
    if (Above(as, br.b())) Raise(result_, 548, mode, GreaterInParentheses(as, br.b(), mode));
}
