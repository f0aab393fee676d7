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

namespace {

// Scores every start position of the load group on the workers, then writes only the governing
// one. Job k calculates into the scratch record of its worker w and stores its score in slot k, so
// no two jobs share a slot and no lock is needed. Write needs the scores complete, so it must run
// after all jobs.
class TSweepUS final : public TResultSweep {
  public:
    TSweepUS(TUSInputs in, TLoadGroup group, std::vector<double> starts, int workers, TBemessungsvorschrift bv,
             int limit)
        : FInputs(std::move(in)), FGroup(std::move(group)), FStarts(std::move(starts)), FBv(bv), FLimit(limit),
          FScratch(static_cast<size_t>(workers)), FScores(FStarts.size()) {
        // The job captures this, so the sweep must stay at one address while workers hold it.
        // FScores is sized from FStarts, which is declared earlier and therefore already filled.
        FJob = [this](int w, int k) {
            TLoadPositionUS& lp = FScratch[static_cast<size_t>(w)].lp;
            Calculate(FStarts[static_cast<size_t>(k)], lp);
            FScores[static_cast<size_t>(k)] = ScoreLoadPositionUS(lp, true, FLimit);
        };
    }

    int Count() const override { return static_cast<int>(FStarts.size()); }
    const TWorkerPool::TJob& Job() const override { return FJob; }
    // Replaces the workers' bulky records with empty ones. Write still works afterwards, because
    // it needs only the scores, the starts and the inputs.
    void ReleaseWorkerRecords() override {
        for (TScratch& sc : FScratch) sc.lp = TLoadPositionUS{};
    }

    void Write(TResult& result) override {
        // The governing load position is calculated once more on this thread (the chain is a
        // pure function of its inputs) and only it enters the tree.
        const int governing = ChooseGoverning(FScores);
        if (governing < 0) return;
        TLoadPositionUS lp;
        Calculate(FStarts[static_cast<size_t>(governing)], lp);
        TLaststellungUS* m = AppendLoadPositionUS(lp, result.Laststellungslist());
        if (m) {
            m->About20PercentSeismicN = lp.About20PercentSeismicN;
            m->About20PercentSeismicVx = lp.About20PercentSeismicVx;
            m->About20PercentSeismicVy = lp.About20PercentSeismicVy;
            m->GetMaxAuslastung(FBv, true, FLimit);  // sets the anchors' reinforcement flags
            m->SetBewehrungMassgebendN(m->Ankerlasten().IsBewehrungMassgebendN());
            m->SetBewehrungMassgebendV(m->Ankerlasten().IsBewehrungMassgebendV());
        }
    }

  private:
    // DeltaX includes the group's offset while the group is placed at the bare start: s = 50 with
    // an offset of 10 gives DeltaX 60 and a placement at 50. Workers reuse their record, so both
    // anchorage lengths are reset before the chain runs.
    void Calculate(double s, TLoadPositionUS& lp) const {
        lp.DeltaX = s + FGroup.deltaXOffset;
        PlaceGroupUS(FGroup, s, lp.designLoads);
        lp.lb_Zug = lp.lb_Quer = 0;
        CalculateLoadPositionUS(FInputs, lp);
    }

    // One set of inputs for all workers: they only read it.
    const TUSInputs FInputs;
    const TLoadGroup FGroup;
    const std::vector<double> FStarts;
    const TBemessungsvorschrift FBv;
    const int FLimit;
    // The alignment keeps the records of different workers on separate cache lines, so their
    // writes do not slow each other down.
    struct alignas(64) TScratch {
        TLoadPositionUS lp;
    };
    std::vector<TScratch> FScratch;
    std::vector<TLoadPositionScore> FScores;
    TWorkerPool::TJob FJob;
};

}  // namespace

std::unique_ptr<TResultSweep> TCalcUS::PlanSweep(int anchorCount, int& code, bool& refuse) {
    TUSInputs inputs = ReadUSInputs(*FPosition, *FCurrentResult, *FCurrentRail, FCurrentScrew,
                                    FCurrentScrewConnection, anchorCount);
    TLoadGroup group;
    std::vector<double> starts;
    if (!SweepCurrentResult(inputs.base, group, starts, code, refuse)) return nullptr;
    // The stirrup anchorage must be bound before the inputs are moved into the sweep, where they
    // are const.
    if (inputs.base.tensionZulage || inputs.base.shearHasZulage)
        BindStirrupAnchorage(inputs.base, FCurrentRail, *FPosition);
    return std::make_unique<TSweepUS>(std::move(inputs), std::move(group), std::move(starts), Workers().Workers(),
                                      FPosition->ReinforcementShear().Bemessungsvorschrift(), FCalcLimit);
}
