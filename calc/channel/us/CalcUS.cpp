// The US rule sets' load positions: sweep, workers, governing load position.

#include <vector>

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelInputsUS.h"
#include "CheckConventions.h"
#include "GoverningUS.h"
#include "LoadPositionWriterUS.h"
#include "LoadPositions.h"
#include "PraxorParameter.h"
#include "VerificationChainUS.h"
#include "WorkerPreparation.h"
#include "Workers.h"

int TCalcUS::CalculateLoadPositions() {
    TResult& result = *FCurrentResult;
    TUSInputs inputs =
        ReadUSInputs(*FPosition, result, *FCurrentRail, FCurrentScrew, FCurrentScrewConnection);
    TLoadGroup group;
    std::vector<double> starts;
    if (int refused = 0; !SweepCurrentResult(inputs.base, group, starts, refused)) return refused;
    const int count = static_cast<int>(starts.size());
    TWorkerPool& pool = Workers();
    const int workers = pool.Workers();

    // One set of inputs for all workers: they only read it.
    if (inputs.base.tensionZulage || inputs.base.shearHasZulage)
        BindStirrupAnchorage(inputs.base, FCurrentRail, *FPosition);
    struct alignas(64) TScratch {
        TLoadPositionUS lp;
    };
    std::vector<TScratch> scratch(static_cast<size_t>(workers));
    std::vector<TLoadPositionScore> scores(static_cast<size_t>(count));
    const int limit = FCalcLimit;

    const auto calculate = [&](const TUSInputs& in, double s, TLoadPositionUS& lp) {
        lp.DeltaX = s + group.deltaXOffset;
        PlaceGroupUS(group, s, lp.designLoads);
        lp.lb_Zug = lp.lb_Quer = 0;
        CalculateLoadPositionUS(in, lp);
    };
    const int code = pool.Run(count, [&](int w, int k) {
        TLoadPositionUS& lp = scratch[static_cast<size_t>(w)].lp;
        calculate(inputs, starts[static_cast<size_t>(k)], lp);
        scores[static_cast<size_t>(k)] = ScoreLoadPositionUS(lp, true, limit);
    }, RemainingTime());

    // The governing load position is calculated once more on this thread (the chain is a pure
    // function of its inputs) and only it enters the tree.
    const int governing = ChooseGoverning(scores);
    if (governing >= 0) {
        TLoadPositionUS lp;
        calculate(inputs, starts[static_cast<size_t>(governing)], lp);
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
