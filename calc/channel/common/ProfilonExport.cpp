#include "ProfilonExport.h"

#include <atomic>
#include <memory>
#include <system_error>
#include <thread>

#include "CallTrees.h"
#include "HandoverStream.h"
#include "MemoryStream.h"
#include "PackOnWorkers.h"
#include "PraxorParameter.h"
#include "UniErrors.h"
#include "ValueScan.h"

namespace {

// A library never shows anything: a framework message during the call marks the call failed.
// The sink is this thread's (and lent to the call's workers): calls on other threads report to
// their own, so a damaged input on one thread never fails a sound one on another.
class TMessageCapture {
  public:
    TMessageCapture()
        : sink_([this](const std::string&, TMsgDlgType, unsigned, int) {
              reported_ = true;
              return static_cast<int>(mrOk);
          }) {}
    TMessageCapture(const TMessageCapture&) = delete;
    TMessageCapture& operator=(const TMessageCapture&) = delete;
    bool Reported() const { return reported_; }

  private:
    std::atomic<bool> reported_{false};
    TUniListThreadSink sink_;
};

// Hands the tree on when the call ends, also when it ends early.
struct TTreeRelease {
    std::unique_ptr<TCallTree>& tree;
    TTreeDisposal disposal = TTreeDisposal::Now;
    size_t answerBytes = 0;
    ~TTreeRelease() { ReleaseCallTree(std::move(tree), answerBytes, disposal); }
};

// The call's workers, kept for the next call when the call ends.
struct TCallWorkers {
    std::unique_ptr<TWorkerPool> pool;
    ~TCallWorkers() { KeepWorkerPool(std::move(pool)); }
};

int32_t Calculate(AnkHandoverBuffer* mstream, int32_t index, const TCalcSettings& settings,
                  const TMessageCapture& messages) {
    // The workers' threads start while the position and the catalogues are read.
    TCallWorkers workers{TakeWorkerPool(WorkerThreadsFor(settings))};
    workers.pool->Launch();
    TMemoryStream stream;
    if (!ReadHandoverBuffer(mstream, stream)) return ANK_PROFILON_STREAM_UNREADABLE;
    std::unique_ptr<TCallTree> left = TakeLeftTree();
    auto tree = std::make_unique<TCallTree>();
    TTreeRelease release{tree};
    TPosition& position = tree->position;
    position.Initialize(tree->list.NewItem(nullptr, 0, "Position"));
    if (!position.LoadFromStream(stream) || messages.Reported()) return ANK_PROFILON_STREAM_UNREADABLE;

    std::unique_ptr<TCalcCommon> ruleSet =
        CreateRuleSet(position.Einstellungen().Bemessungsverfahren(), settings);
    ruleSet->SetWorkBesideSweeps([&left] { return FreeOneResult(left); });
    ruleSet->SetWorkers(std::move(workers.pool));
    int32_t code = ruleSet->Calc(position, index);
    workers.pool = ruleSet->TakeWorkers();
    ruleSet.reset();
    left.reset();
    if (code == 0 && messages.Reported()) code = ANK_PROFILON_CALCULATION_ERROR;
    if (code != 0) return code;

    // A NaN compares false with every limit, so a check value that is NaN would read as passed.
    // The scan and the save only read the tree. A large answer is scanned on a thread of its own
    // beside the save (started once the save has shown it is large: for a small one, starting
    // the thread costs more than it saves), a small one before the save.
    bool notANumber = false;
    const auto scan = [&] { notANumber = HasBadValueInTree(*position.UO(), TValueTest::NaN); };
    std::thread scanner;
    struct TJoin {
        std::thread& t;
        ~TJoin() {
            if (t.joinable()) t.join();
        }
    } join{scanner};
    bool scanned = false;
    // The call's workers, idle now, code the answer's blocks as it is saved.
    TPackOnWorkers packers(*workers.pool);
    TPackWork work;
    work.helpers = &packers;
    if (workers.pool->Workers() > 1) {
        work.onLargeStream = [&] {
            try {
                scanner = std::thread(scan);
                scanned = true;
            } catch (const std::system_error&) {
            }
        };
    }
    TMemoryStream answer;
    const bool saved = position.SaveToStream(answer, work);
    if (scanner.joinable()) scanner.join();
    if (!scanned) scan();
    // A tree large enough to be scanned beside its save is freed beside the next call's workers.
    if (scanned) release.disposal = TTreeDisposal::BesideNext;
    release.answerBytes = answer.Size();
    if (notANumber) return ANK_PROFILON_ANSWER_NOT_A_NUMBER;
    if (!saved || messages.Reported()) return ANK_PROFILON_CALCULATION_ERROR;
    if (!WriteHandoverBuffer(mstream, answer)) return ANK_PROFILON_CALCULATION_ERROR;
    return ANK_PROFILON_OK;
}

}  // namespace

int32_t CalcHandoverBuffer(AnkHandoverBuffer* mstream, int32_t index, const TCalcSettings& settings) {
    TMessageCapture messages;
    try {
        return Calculate(mstream, index, settings, messages);
    } catch (...) {
        // Nothing may cross the library boundary but the code.
        return ANK_PROFILON_CALCULATION_ERROR;
    }
}
