// The US rule sets' load positions: sweep, workers, governing load position.

#include <vector>

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelInputsUS.h"
#include "CheckConventions.h"
#include "GoverningUS.h"
#include "LoadArrangementReader.h"
#include "LoadPositionWriterUS.h"
#include "LoadPositions.h"
#include "PraxorParameter.h"
#include "VerificationChainUS.h"
#include "Workers.h"

namespace {

// Loads whose checks the US chain does not run yet: shear towards a member edge (concrete edge
// breakout and the edge reinforcement), shear on a stand-off mounting (lever arm), a bracket's
// bearing pressure, fatigue, and supplementary tension stirrups (their development length).
bool NeedsLaterChecksUS(const TLoadGroup& group, const TUSInputs& in, const TPosition& position) {
    const TChannelInputs& b = in.base;
    bool shear = false;
    for (const TGroupLoad& g : group.loads) shear = shear || !IsZeroValue(g.Vxd) || !IsZeroValue(g.Vyd);
    const bool edge = b.hasC1_1 || b.hasC1_2 || b.hasC2_1 || b.hasC2_2;
    if (shear && (edge || position.Geometry().Abstandsmontage())) return true;
    return b.fatigue || position.Geometry().IsKonsole() || b.tensionZulage;
}

}  // namespace

int TCalcUS::CalculateLoadPositions() {
    TResult& result = *FCurrentResult;
    const TUSInputs inputs =
        ReadUSInputs(*FPosition, result, *FCurrentRail, FCurrentScrew, FCurrentScrewConnection);
    // Fewer than two anchors or no anchor zone: no spacing exists and the loads cannot be
    // distributed; the result is refused rather than calculated with an infinite number.
    if (inputs.base.anchorCount < 2 || !(inputs.base.spacing > 0) || !(inputs.base.li > 0)) {
        RefuseCurrentResult();
        return 0;
    }
    TLoadGroup group;
    if (!BuildLoadGroup(ReadLoadArrangement(*FPosition), inputs.base.L, GetSchienenueberstand(), group)) {
        RefuseCurrentResult();
        return 0;
    }
    if (NeedsLaterChecksUS(group, inputs, *FPosition)) return ANK_PROFILON_CHECKS_NOT_AVAILABLE;
    const std::vector<double> starts = SweepStarts(group.start, group.end, GetSchrittweite());
    const int count = static_cast<int>(starts.size());
    TWorkerPool& pool = Workers();
    const int workers = pool.Workers();

    struct alignas(64) TScratch {
        TLoadPositionUS lp;
    };
    std::vector<TScratch> scratch(static_cast<size_t>(workers));
    std::vector<TLoadPositionScore> scores(static_cast<size_t>(count));
    const int limit = FCalcLimit;

    const auto calculate = [&](double s, TLoadPositionUS& lp) {
        lp.DeltaX = s + group.deltaXOffset;
        PlaceGroupUS(group, s, lp.designLoads);
        lp.Dynamic = {};
        lp.BetonDruckSpannung = {};
        lp.lb_Zug = lp.lb_Quer = 0;
        CalculateLoadPositionUS(inputs, lp);
    };
    const int code = pool.Run(count, [&](int w, int k) {
        TLoadPositionUS& lp = scratch[static_cast<size_t>(w)].lp;
        calculate(starts[static_cast<size_t>(k)], lp);
        scores[static_cast<size_t>(k)] = ScoreLoadPositionUS(lp, true, limit);
    });

    // The governing load position is calculated once more on this thread (the chain is a pure
    // function of its inputs) and only it enters the tree.
    const int governing = ChooseGoverning(scores);
    if (governing >= 0) {
        TLoadPositionUS lp;
        calculate(starts[static_cast<size_t>(governing)], lp);
        TLaststellungUS* m = AppendLoadPositionUS(lp, result.Laststellungslist());
        if (m) {
            m->About20PercentSeismicN = lp.About20PercentSeismicN;
            m->About20PercentSeismicVx = lp.About20PercentSeismicVx;
            m->About20PercentSeismicVy = lp.About20PercentSeismicVy;
            const TBemessungsvorschrift bv = FPosition->ReinforcementShear().Bemessungsvorschrift();
            m->GetMaxAuslastung(bv, true, limit);  // sets the anchors' reinforcement flags
            m->SetBewehrungMassgebendN(m->Ankerlasten().IsBewehrungMassgebendN());
            m->SetBewehrungMassgebendV(m->Ankerlasten().IsBewehrungMassgebendV());
        }
    }
    return code;
}
