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
        : FInputs(std::move(in)), FGroup(std::move(group)), FStarts(std::move(starts)), FBv(bv), FLimit(limit),
          FScratch(static_cast<size_t>(workers)), FScores(FStarts.size()) {
        // The scoring reads outcomes only; the governing load position gets its values below.
        for (TScratch& sc : FScratch) sc.lp.outcomesOnly = true;
        FJob = [this](int w, int k) {
            TLoadPositionEU& lp = FScratch[static_cast<size_t>(w)].lp;
            Calculate(FStarts[static_cast<size_t>(k)], lp);
            FScores[static_cast<size_t>(k)] = ScoreLoadPositionEU(lp, FBv, true, FLimit);
        };
    }

    int Count() const override { return static_cast<int>(FStarts.size()); }
    const TWorkerPool::TJob& Job() const override { return FJob; }
    void ReleaseWorkerRecords() override {
        for (TScratch& sc : FScratch) sc.lp = TLoadPositionEU{};
    }

    void Write(TResult& result) override {
        // The governing load position is calculated once more on this thread (the chain is a
        // pure function of its inputs, so it gives the same records) and only it enters the tree.
        const int governing = ChooseGoverning(FScores);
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
    const TBemessungsvorschrift FBv;
    const int FLimit;
    // Each worker writes only its own scratch (the load position it is calculating), one cache
    // line apart from the others', and the scores of the load positions it claimed.
    struct alignas(64) TScratch {
        TLoadPositionEU lp;
    };
    std::vector<TScratch> FScratch;
    std::vector<TLoadPositionScore> FScores;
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
