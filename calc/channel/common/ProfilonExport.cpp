#include "ProfilonExport.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>

#include "HandoverStream.h"
#include "MemoryStream.h"
#include "ObjectPool.h"
#include "PraxorParameter.h"
#include "UniErrors.h"
#include "UniversalList.h"
#include "ValueScan.h"

namespace {

// A library never shows anything: a framework message during the call marks the call failed.
class TMessageCapture {
  public:
    TMessageCapture() {
        previous_ = SetUniListMessageSink([this](const std::string&, TMsgDlgType, unsigned, int) {
            reported_ = true;
            return static_cast<int>(mrOk);
        });
    }
    ~TMessageCapture() { SetUniListMessageSink(previous_); }
    TMessageCapture(const TMessageCapture&) = delete;
    TMessageCapture& operator=(const TMessageCapture&) = delete;
    bool Reported() const { return reported_; }

  private:
    TUniListMessageSink previous_;
    std::atomic<bool> reported_{false};
};

// The position of one call with the tree that holds it (the position goes first).
struct TCallTree {
    TUniversalList list;
    TPosition position;
};

// Freeing the tree of a long channel takes about a tenth of the calling thread's time in a call,
// and nothing of the answer depends on it: once the answer is in the buffer, the tree is freed on
// a thread of its own and the call returns. A call that follows at once builds its tree beside
// the one being freed, unless that one is very large (see kLargeTree): then it waits, so that
// no more than one very large tree is ever held. The end of the library waits for it too.
class TTreeReaper;

// A tree whose packed answer is larger than this is not held beside the next call's: that of
// 1000 loads on a long channel (about 10 MB packed) holds over 100 MB, one of every candidate of
// a long channel with one load (about 0.7 MB packed) under 10 MB.
constexpr size_t kLargeTree = 4 << 20;
std::atomic<TTreeReaper*> gReaper{nullptr};

class TTreeReaper {
  public:
    ~TTreeReaper() {
        gReaper.store(nullptr);
        Wait();
    }
    void Wait() {
        std::lock_guard lock(FMutex);
        if (FThread.joinable()) FThread.join();
    }
    void WaitIfLarge() {
        std::lock_guard lock(FMutex);
        if (FPendingLarge && FThread.joinable()) FThread.join();
    }
    void Free(std::unique_ptr<TCallTree> tree, size_t answerBytes) {
        std::lock_guard lock(FMutex);
        if (FThread.joinable()) FThread.join();
        FPendingLarge = answerBytes > kLargeTree;
        try {
            FThread = std::thread([t = std::move(tree)]() mutable {
                PoolAdoptFreeingThread();
                t.reset();
            });
        } catch (const std::system_error&) {
            // No thread: the tree goes here and now, with the lambda that holds it.
        }
    }

  private:
    std::mutex FMutex;
    std::thread FThread;
    bool FPendingLarge = false;
};

// Made at the end of the first call, after everything a tree uses: the end of the program then
// takes the reaper down (waiting for its thread) before any of that.
TTreeReaper& Reaper() {
    static TTreeReaper reaper;
    gReaper.store(&reaper);
    return reaper;
}

void WaitForLargeTreeToGo() {
    if (TTreeReaper* reaper = gReaper.load()) reaper->WaitIfLarge();
}

// Hands the tree to the reaper when the call ends, if the answer was large (for a small tree,
// starting the thread costs more than freeing it here).
struct TTreeRelease {
    std::unique_ptr<TCallTree>& tree;
    bool offThread = false;
    size_t answerBytes = 0;
    ~TTreeRelease() {
        if (tree && offThread) Reaper().Free(std::move(tree), answerBytes);
    }
};

int32_t Calculate(AnkHandoverBuffer* mstream, int32_t index, const TCalcSettings& settings,
                  const TMessageCapture& messages) {
    TMemoryStream stream;
    if (!ReadHandoverBuffer(mstream, stream)) return ANK_PROFILON_STREAM_UNREADABLE;
    WaitForLargeTreeToGo();
    auto tree = std::make_unique<TCallTree>();
    TTreeRelease release{tree};
    TPosition& position = tree->position;
    position.Initialize(tree->list.NewItem(nullptr, 0, "Position"));
    if (!position.LoadFromStream(stream) || messages.Reported()) return ANK_PROFILON_STREAM_UNREADABLE;

    std::unique_ptr<TCalcCommon> ruleSet =
        CreateRuleSet(position.Einstellungen().Bemessungsverfahren(), settings);
    int32_t code = ruleSet->Calc(position, index);
    const int threads = ruleSet->WorkerThreads();
    ruleSet.reset();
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
    TPackWork work;
    work.threads = threads;
    if (threads > 1) {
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
    release.offThread = scanned;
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
