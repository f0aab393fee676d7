#pragma once
// The concrete member of a position: its thickness and edges, the channel's edge distances and
// placement, and the stand-off installation of the fixture. Node "Geometry", type id 1.
//
// Lengths follow the three-mode rule of TCustomParameter: the edge distances, the thickness and
// the cover are whole millimetres in the Europe tag (exact factor 25.4); the fixture thickness is
// a Double everywhere; the stand-off distance uses the round factor 25.

#include "SerialClassInfo.h"
#include "PraxorCustomParameter.h"
#include "PraxorTypeDefs.h"

class TGeometry : public TCustomParameter {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // Edge distance to c1,1, the edge a positive transverse load Vydesign points to.
    double C1_1Schiene() const { return GetTriple(kTagC1_1Schiene); }
    void SetC1_1Schiene(double value) { SetTriple(kTagC1_1Schiene, value, TConversion::LengthExact, true); }
    double C1_2Schiene() const { return GetTriple(kTagC1_2Schiene); }
    void SetC1_2Schiene(double value) { SetTriple(kTagC1_2Schiene, value, TConversion::LengthExact, true); }
    double C2_1Schiene() const { return GetTriple(kTagC2_1Schiene); }
    void SetC2_1Schiene(double value) { SetTriple(kTagC2_1Schiene, value, TConversion::LengthExact, true); }
    double C2_2Schiene() const { return GetTriple(kTagC2_2Schiene); }
    void SetC2_2Schiene(double value) { SetTriple(kTagC2_2Schiene, value, TConversion::LengthExact, true); }

    // Whether that edge exists; without it the member is unbounded on that side.
    bool HasC1_1() const { return GetBool(kTagHasC1_1); }
    void SetHasC1_1(bool value) { SetBool(kTagHasC1_1, value); }
    bool HasC1_2() const { return GetBool(kTagHasC1_2); }
    void SetHasC1_2(bool value) { SetBool(kTagHasC1_2, value); }
    bool HasC2_1() const { return GetBool(kTagHasC2_1); }
    void SetHasC2_1(bool value) { SetBool(kTagHasC2_1, value); }
    bool HasC2_2() const { return GetBool(kTagHasC2_2); }
    void SetHasC2_2(bool value) { SetBool(kTagHasC2_2, value); }

    double Betondicke() const { return GetTriple(kTagBetondicke); }
    void SetBetondicke(double value) { SetTriple(kTagBetondicke, value, TConversion::LengthExact, true); }

    bool Abstandsmontage() const { return GetBool(kTagAbstandsmontage); }
    void SetAbstandsmontage(bool value) { SetBool(kTagAbstandsmontage, value); }

    // A Double in every tag; imperial input rounds both metric tags to whole millimetres so that
    // 0.4 in reads as the 10 mm plate it stands for.
    double Anbauteildicke() const { return GetTriple(kTagAnbauteildicke); }
    void SetAnbauteildicke(double value) {
        SetTripleMetricRoundedFromImperial(kTagAnbauteildicke, value, TConversion::LengthExact);
    }

    double Abstand() const { return GetTriple(kTagAbstand); }
    void SetAbstand(double value) { SetTriple(kTagAbstand, value, TConversion::LengthRound); }

    // Moment restraint factor of the stand-off installation; unit-free, one tag for all modes.
    double Abstandsmontage_Alpham() const { return GetDouble(kTagAbstandsmontage_Alpham); }
    void SetAbstandsmontage_Alpham(double value) { SetDouble(kTagAbstandsmontage_Alpham, value); }

    double Betondeckung() const { return GetTriple(kTagBetondeckung); }
    void SetBetondeckung(double value) { SetTriple(kTagBetondeckung, value, TConversion::LengthExact, true); }

    // Stored as the ordinal; a value outside 0..7 reads as cpDecke.
    TChannelPosition ChannelPosition() const {
        return GetEnumInt<TChannelPosition>(kTagChannelPosition, cpDecke);
    }
    void SetChannelPosition(TChannelPosition value) { SetEnumInt(kTagChannelPosition, value); }

    // The position is a bracket design: its loads come from the bracket.
    bool IsKonsole() const;

    // Stored ids (Europe tags; the US tags are 100 + n and 200 + n).
    static constexpr int32_t kTagC1_1Schiene = 1;
    static constexpr int32_t kTagC1_2Schiene = 2;
    static constexpr int32_t kTagC2_1Schiene = 3;
    static constexpr int32_t kTagC2_2Schiene = 4;
    static constexpr int32_t kTagHasC1_1 = 5;
    static constexpr int32_t kTagHasC1_2 = 6;
    static constexpr int32_t kTagHasC2_1 = 7;
    static constexpr int32_t kTagHasC2_2 = 8;
    static constexpr int32_t kTagBetondicke = 9;
    static constexpr int32_t kTagAbstandsmontage = 10;
    static constexpr int32_t kTagAnbauteildicke = 11;
    static constexpr int32_t kTagAbstand = 12;
    static constexpr int32_t kTagAbstandsmontage_Alpham = 13;
    static constexpr int32_t kTagBetondeckung = 15;
    static constexpr int32_t kTagChannelPosition = 16;
};
