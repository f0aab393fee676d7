// The European rule set's load positions: sweep, workers, governing load position.

#include <vector>

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelInputs.h"
#include "CheckConventions.h"
#include "GoverningEU.h"
#include "LaterChecksEU.h"
#include "LoadPositionWriter.h"
#include "LoadPositions.h"
#include "PraxorParameter.h"
#include "VerificationChainEU.h"
#include "WorkerPreparation.h"
#include "Workers.h"

int TCalcCEN::CalculateLoadPositions() {
    TResult& result = *FCurrentResult;
    TChannelInputs inputs = ReadChannelInputs(*FPosition, result, *FCurrentRail, FCurrentScrew);
    TLoadGroup group;
    std::vector<double> starts;
    if (int refused = 0; !SweepCurrentResult(inputs, group, starts, refused)) return refused;
    const int count = static_cast<int>(starts.size());
    TWorkerPool& pool = Workers();
    const int workers = pool.Workers();

    // One set of inputs for all workers: they only read it.
    if (inputs.tensionZulage || inputs.shearHasZulage) BindStirrupAnchorage(inputs, FCurrentRail, *FPosition);
    // Each worker writes only its own scratch, one cache line apart from the others': the load
    // position it is calculating and the scores of its load positions (its j-th is k = j N + w).
    struct alignas(64) TScratch {
        TLoadPositionEU lp;
        std::vector<TLoadPositionScore> scores;
    };
    std::vector<TScratch> scratch(static_cast<size_t>(workers));
    for (TScratch& sc : scratch) {
        sc.scores.resize(static_cast<size_t>((count + workers - 1) / workers));
        // The scoring reads outcomes only; the governing load position gets its values below.
        sc.lp.outcomesOnly = true;
    }
    const TBemessungsvorschrift bv = FPosition->ReinforcementShear().Bemessungsvorschrift();
    const int limit = FCalcLimit;

    const auto calculate = [&](const TChannelInputs& in, double s, TLoadPositionEU& lp) {
        lp.DeltaX = s + group.deltaXOffset;
        PlaceGroup(group, s, lp.designLoads);
        // A worker's anchor records carry over from its previous load position; the
        // distribution sets back what the chain and the scoring read (the governing load
        // position below starts from fresh records all the same).
        lp.Dynamic = {};
        lp.BetonDruckSpannung = {};
        lp.lb_Zug = lp.lb_Quer = 0;
        CalculateLoadPositionEU(in, lp);
    };
    const int code = pool.Run(count, [&](int w, int k) {
        TScratch& own = scratch[static_cast<size_t>(w)];
        calculate(inputs, starts[static_cast<size_t>(k)], own.lp);
        own.scores[static_cast<size_t>(k / workers)] = ScoreLoadPositionEU(own.lp, bv, true, limit);
    }, RemainingTime());
    std::vector<TLoadPositionScore> scores(static_cast<size_t>(count));
    for (int k = 0; k < count; ++k)
        scores[static_cast<size_t>(k)] =
            scratch[static_cast<size_t>(k % workers)].scores[static_cast<size_t>(k / workers)];

    // The governing load position is calculated once more on this thread (the chain is a pure
    // function of its inputs, so it gives the same records) and only it enters the tree.
    const int governing = ChooseGoverning(scores);
    if (governing >= 0) {
        TLoadPositionEU lp;
        calculate(inputs, starts[static_cast<size_t>(governing)], lp);
        TLaststellungEU* m = AppendLoadPositionEU(lp, result.Laststellungslist());
        if (m) {
            m->GetMaxAuslastung(bv, true, limit);  // sets the anchors' reinforcement flags
            m->SetBewehrungMassgebendN(m->Ankerlasten().IsBewehrungMassgebendN());
            m->SetBewehrungMassgebendV(m->Ankerlasten().IsBewehrungMassgebendV());
        }
    }
    return code;
}
