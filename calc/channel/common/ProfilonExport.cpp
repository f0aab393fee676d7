#include "ProfilonExport.h"

#include <atomic>

#include "HandoverStream.h"
#include "MemoryStream.h"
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

int32_t Calculate(AnkHandoverBuffer* mstream, int32_t index, const TCalcSettings& settings,
                  const TMessageCapture& messages) {
    TMemoryStream stream;
    if (!ReadHandoverBuffer(mstream, stream)) return ANK_PROFILON_STREAM_UNREADABLE;
    TUniversalList list;
    TPosition position;
    position.Initialize(list.NewItem(nullptr, 0, "Position"));
    if (!position.LoadFromStream(stream) || messages.Reported()) return ANK_PROFILON_STREAM_UNREADABLE;

    std::unique_ptr<TCalcCommon> ruleSet =
        CreateRuleSet(position.Einstellungen().Bemessungsverfahren(), settings);
    int32_t code = ruleSet->Calc(position, index);
    ruleSet.reset();
    if (code == 0 && messages.Reported()) code = ANK_PROFILON_CALCULATION_ERROR;
    if (code != 0) return code;
    // A NaN compares false with every limit, so a check value that is NaN would read as passed.
    if (HasBadValueInTree(*position.UO(), TValueTest::NaN)) return ANK_PROFILON_ANSWER_NOT_A_NUMBER;

    TMemoryStream answer;
    if (!position.SaveToStream(answer) || messages.Reported()) return ANK_PROFILON_CALCULATION_ERROR;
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
