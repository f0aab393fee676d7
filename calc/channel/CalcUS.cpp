// The US rule sets' load positions: sweep, workers, governing load position.

#include <memory>
#include <vector>

#include "CalcCommon.h"
#include "CalcHandover.h"
#include "ChannelInputsUS.h"
#include "CheckConventions.h"
#include "GoverningUS.h"
#include "LoadPositionWriterUS.h"
#include "LoadPositions.h"
#include "PositionCopy.h"
#include "PraxorParameter.h"
#include "UniversalList.h"
#include "VerificationChainUS.h"
#include "WorkerPreparation.h"
#include "Workers.h"

// Sweeps the load positions of the current result in parallel, keeping only a score for each, then
// recalculates the governing one and adds it to the result. When the sweep is refused it returns
// the code of SweepCurrentResult, which stays 0 if the result itself was refused, so 0 doesn't
// prove that a load position was added.
int TCalcUS::CalculateLoadPositions() {
    TResult& result = *FCurrentResult;
    const TUSInputs inputs =
        ReadUSInputs(*FPosition, result, *FCurrentRail, FCurrentScrew, FCurrentScrewConnection);
    TLoadGroup group;
    std::vector<double> starts;
    if (int refused = 0; !SweepCurrentResult(inputs.base, group, starts, refused)) return refused;
    const int count = static_cast<int>(starts.size());
    TWorkerPool& pool = Workers();
    const int workers = pool.Workers();

    // Per worker: its inputs, with private development-length routines when stirrups need them.
    std::vector<TUSInputs> workerInputs(static_cast<size_t>(workers), inputs);
    // The routines bound below hold raw pointers into these copies, so the copies must live until
    // the last use of workerInputs, the recalculation on this thread included.
    std::vector<std::unique_ptr<TPositionCopy>> copies;
    if (inputs.base.tensionZulage || inputs.base.shearHasZulage) {
        for (TUSInputs& in : workerInputs)
            copies.push_back(BindAnchorageToOwnCopy(in.base, FCurrentRail, *FPosition));
    }
    // Aligning each record to 64 bytes also rounds its size up to a multiple of 64, so
    // neighbouring workers don't write to the same 64-byte block.
    struct alignas(64) TScratch {
        TLoadPositionUS lp;
    };
    std::vector<TScratch> scratch(static_cast<size_t>(workers));
    std::vector<TLoadPositionScore> scores(static_cast<size_t>(count));
    const int limit = FCalcLimit;

    // The worker's record is reused from one load position to the next, so the anchorage lengths
    // are zeroed here before the chain runs. DeltaX carries the group's offset, while the loads
    // are placed at the plain start s.
    const auto calculate = [&](const TUSInputs& in, double s, TLoadPositionUS& lp) {
        lp.DeltaX = s + group.deltaXOffset;
        PlaceGroupUS(group, s, lp.designLoads);
        lp.lb_Zug = lp.lb_Quer = 0;
        CalculateLoadPositionUS(in, lp);
    };
    // No lock is needed: worker w touches only its own inputs and scratch record, and each k
    // writes its own element of scores, which is already at full size.
    const int code = pool.Run(count, [&](int w, int k) {
        TLoadPositionUS& lp = scratch[static_cast<size_t>(w)].lp;
        calculate(workerInputs[static_cast<size_t>(w)], starts[static_cast<size_t>(k)], lp);
        scores[static_cast<size_t>(k)] = ScoreLoadPositionUS(lp, true, limit);
    }, RemainingTime());

    // The governing load position is calculated once more on this thread (the chain is a pure
    // function of its inputs) and only it enters the tree.
    const int governing = ChooseGoverning(scores);
    // A negative index means that no load position governs, and then nothing is appended.
    if (governing >= 0) {
        TLoadPositionUS lp;
        calculate(workerInputs.front(), starts[static_cast<size_t>(governing)], lp);
        TLaststellungUS* m = AppendLoadPositionUS(lp, result.Laststellungslist());
        if (m) {
            m->About20PercentSeismicN = lp.About20PercentSeismicN;
            m->About20PercentSeismicVx = lp.About20PercentSeismicVx;
            m->About20PercentSeismicVy = lp.About20PercentSeismicVy;
            const TBemessungsvorschrift bv = FPosition->ReinforcementShear().Bemessungsvorschrift();
            // The returned utilisation is dropped. The next two lines read the flags this call
            // leaves on the anchors, so they must stay after it.
            m->GetMaxAuslastung(bv, true, limit);  // sets the anchors' reinforcement flags
            m->SetBewehrungMassgebendN(m->Ankerlasten().IsBewehrungMassgebendN());
            m->SetBewehrungMassgebendV(m->Ankerlasten().IsBewehrungMassgebendV());
        }
    }
    return code;
}
