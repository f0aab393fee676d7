#pragma once
// The three data rows a catalogue row carries, one per product mode (European metric, US
// imperial, US metric), and the choice among them that follows the row's product mode. Channels,
// bolts and connections hold one set each; the rows are views on the owner's child items.

#include <memory>

#include "CommonTypeDefs.h"

class TUniversalObject;

// TCustom is the common base of the three rows; TUSm is the US metric row's type, which may
// differ from the US imperial one (bolts convert diameters differently).
template <typename TCustom, typename TEU, typename TUS, typename TUSm = TUS>
class TModeDataSet {
  public:
    TModeDataSet() { SetProductMode(pmEurope); }
    TModeDataSet(const TModeDataSet&) = delete;
    TModeDataSet& operator=(const TModeDataSet&) = delete;

    // Binds the three rows to the owner's child items (null leaves a row unbound).
    void Initialize(TUniversalObject* euMetrisch, TUniversalObject* usImperial,
                    TUniversalObject* usMetrisch) {
        FEuMetrisch->Initialize(euMetrisch);
        FUsImperial->Initialize(usImperial);
        FUsMetrisch->Initialize(usMetrisch);
    }

    // Copies the source's three rows (each gets a new ID), then takes the source's product mode.
    void Assign(const TModeDataSet& Source) {
        FEuMetrisch->Assign(Source.FEuMetrisch.get());
        FUsImperial->Assign(Source.FUsImperial.get());
        FUsMetrisch->Assign(Source.FUsMetrisch.get());
        SetProductMode(Source.FProductMode);
    }

    TProductMode ProductMode() const { return FProductMode; }
    void SetProductMode(TProductMode value) {
        FProductMode = value;
        FCurrent = DataFor(value);
        // pmEurope, like a mode outside the three, reads its US values from the imperial row.
        FUsCurrent = value == pmUSA_metric ? static_cast<TUS*>(FUsMetrisch.get()) : FUsImperial.get();
    }

    TEU* EU() const { return FEuMetrisch.get(); }
    TUS* US() const { return FUsCurrent; }
    TUS* US_imperial() const { return FUsImperial.get(); }
    TUSm* US_metrisch() const { return FUsMetrisch.get(); }
    TCustom* Data() const { return FCurrent; }  // null for a mode outside the three
    TCustom* DataFor(TProductMode mode) const {
        switch (mode) {
            case pmEurope:
                return FEuMetrisch.get();
            case pmUSA_imperial:
                return FUsImperial.get();
            case pmUSA_metric:
                return FUsMetrisch.get();
            default:
                return nullptr;
        }
    }

  private:
    TProductMode FProductMode = pmEurope;
    std::unique_ptr<TEU> FEuMetrisch = std::make_unique<TEU>();
    std::unique_ptr<TUS> FUsImperial = std::make_unique<TUS>();
    std::unique_ptr<TUSm> FUsMetrisch = std::make_unique<TUSm>();
    TCustom* FCurrent = nullptr;  // one of the three
    TUS* FUsCurrent = nullptr;    // one of the two US rows
};
