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

namespace {

class TSweepEU final : public TResultSweep {
  public:
    TSweepEU(TChannelInputs in, TLoadGroup group, std::vector<double> starts, int workers,
             TBemessungsvorschrift bv, int limit)
        : FInputs(std::move(in)), FGroup(std::move(group)), FStarts(std::move(starts)), FWorkers(workers),
          FBv(bv), FLimit(limit), FScratch(static_cast<size_t>(workers)) {
        for (TScratch& sc : FScratch) {
            sc.scores.resize(static_cast<size_t>((Count() + workers - 1) / workers));
            // The scoring reads outcomes only; the governing load position gets its values below.
            sc.lp.outcomesOnly = true;
        }
        FJob = [this](int w, int k) {
            TScratch& own = FScratch[static_cast<size_t>(w)];
            Calculate(FStarts[static_cast<size_t>(k)], own.lp);
            own.scores[static_cast<size_t>(k / FWorkers)] = ScoreLoadPositionEU(own.lp, FBv, true, FLimit);
        };
    }

    int Count() const override { return static_cast<int>(FStarts.size()); }
    const TWorkerPool::TJob& Job() const override { return FJob; }
    void ReleaseWorkerRecords() override {
        for (TScratch& sc : FScratch) sc.lp = TLoadPositionEU{};
    }

    void Write(TResult& result) override {
        const int count = Count();
        std::vector<TLoadPositionScore> scores(static_cast<size_t>(count));
        for (int k = 0; k < count; ++k)
            scores[static_cast<size_t>(k)] =
                FScratch[static_cast<size_t>(k % FWorkers)].scores[static_cast<size_t>(k / FWorkers)];

        // The governing load position is calculated once more on this thread (the chain is a
        // pure function of its inputs, so it gives the same records) and only it enters the tree.
        const int governing = ChooseGoverning(scores);
        if (governing < 0) return;
        TLoadPositionEU lp;
        Calculate(FStarts[static_cast<size_t>(governing)], lp);
        TLaststellungEU* m = AppendLoadPositionEU(lp, result.Laststellungslist());
        if (m) {
            m->GetMaxAuslastung(FBv, true, FLimit);  // sets the anchors' reinforcement flags
            m->SetBewehrungMassgebendN(m->Ankerlasten().IsBewehrungMassgebendN());
            m->SetBewehrungMassgebendV(m->Ankerlasten().IsBewehrungMassgebendV());
        }
    }

  private:
    void Calculate(double s, TLoadPositionEU& lp) const {
        lp.DeltaX = s + FGroup.deltaXOffset;
        PlaceGroup(FGroup, s, lp.designLoads);
        // A worker's anchor records carry over from its previous load position; the
        // distribution sets back what the chain and the scoring read (the governing load
        // position starts from fresh records all the same).
        lp.Dynamic = {};
        lp.BetonDruckSpannung = {};
        lp.lb_Zug = lp.lb_Quer = 0;
        CalculateLoadPositionEU(FInputs, lp);
    }

    // One set of inputs for all workers: they only read it.
    const TChannelInputs FInputs;
    const TLoadGroup FGroup;
    const std::vector<double> FStarts;
    const int FWorkers;
    const TBemessungsvorschrift FBv;
    const int FLimit;
    // Each worker writes only its own scratch, one cache line apart from the others': the load
    // position it is calculating and the scores of its load positions (its j-th is k = j N + w).
    struct alignas(64) TScratch {
        TLoadPositionEU lp;
        std::vector<TLoadPositionScore> scores;
    };
    std::vector<TScratch> FScratch;
    TWorkerPool::TJob FJob;
};

}  // namespace

std::unique_ptr<TResultSweep> TCalcCEN::PlanSweep(int anchorCount, int& code, bool& refuse) {
    TChannelInputs inputs = ReadChannelInputs(*FPosition, *FCurrentResult, *FCurrentRail, FCurrentScrew, anchorCount);
    TLoadGroup group;
    std::vector<double> starts;
    if (!SweepCurrentResult(inputs, group, starts, code, refuse)) return nullptr;
    if (inputs.tensionZulage || inputs.shearHasZulage) BindStirrupAnchorage(inputs, FCurrentRail, *FPosition);
    return std::make_unique<TSweepEU>(std::move(inputs), std::move(group), std::move(starts), Workers().Workers(),
                                      FPosition->ReinforcementShear().Bemessungsvorschrift(), FCalcLimit);
}
