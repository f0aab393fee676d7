#pragma once
// The three kinds of reinforcement of a position's concrete member:
//   TReinforcement         surface reinforcement        node "Flaechenbewehrung", type id 5
//   TReinforcementShear    supplementary shear bars     node "Zusatzbewehrung Quer", type id 6
//   TReinforcementTension  supplementary stirrups       node "Zusatzbewehrung Zug", type id 7
// Their base holds the yield strength and the bar diameter and translates between metric bar
// diameters and the US bar sizes #3 to #6.

#include "SerialClassInfo.h"
#include <string>

#include "PraxorCustomParameter.h"
#include "PraxorTypeDefs.h"

class TCustomReinforcement : public TCustomParameter {
  public:
    // Characteristic yield strength, N/mm² or psi; not converted. A write sets the other modes to
    // their standard steel (500 N/mm², 60000 psi, 414 N/mm²); the Europe tag is a whole number.
    double fyk() const { return GetTriple(kTagFyk); }
    void Setfyk(double value);

    // Bar diameter, mm or in. A write snaps the other modes to their bar sizes: a metric diameter
    // goes to the next larger US bar (8 mm to #3), a US bar to 10, 12, 16 or 20 mm.
    double ds() const { return GetTriple(kTagDs); }
    void Setds(double value) { SetBarDiameter(kTagDs, value); }

    // US bar sizes: 0.375, 0.5, 0.625, 0.75 in; 0 for rbstNone.
    static double GetBarSizeToIn(TReinforcementBarSizeType aReinforcementBarSizeType);
    // The same in mm: 9.525, 12.7, 15.875, 19.05; 0 for rbstNone.
    static double GetBarSizeToMm(TReinforcementBarSizeType aReinforcementBarSizeType);
    // "# 3" .. "# 6"; empty for rbstNone.
    static std::string GetBarSizeToStr(TReinforcementBarSizeType aReinforcementBarSizeType);
    // The bar size of a diameter in inches (near-exact match) or mm (relative 1e-12); rbstNone
    // when the value is no US bar.
    static TReinforcementBarSizeType GetInToBarSize(double value);
    static TReinforcementBarSizeType GetMmToBarSize(double value);

    static constexpr int32_t kTagFyk = 1;
    static constexpr int32_t kTagDs = 2;

  protected:
    // The snapping write of ds and dsl: Doubles in all three tags.
    void SetBarDiameter(int32_t tag, double value);
};

// Surface reinforcement of the member.
class TReinforcement : public TCustomReinforcement {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // Bar spacing; whole millimetres in the Europe tag, exact factor 25.4.
    double s() const { return GetTriple(kTagS); }
    void Sets(double value) { SetTriple(kTagS, value, TConversion::LengthExact, true); }

    bool Vorhanden() const { return GetBool(kTagVorhanden); }
    void SetVorhanden(bool value) { SetBool(kTagVorhanden, value); }
    bool BuegelVorhanden() const { return GetBool(kTagBuegelVorhanden); }
    void SetBuegelVorhanden(bool value) { SetBool(kTagBuegelVorhanden, value); }

    // The class of surface reinforcement for the European tension checks, from s and ds in the
    // current mode's units.
    TBewehrungsTyp GetBewehrungsTypEU() const;

    static constexpr int32_t kTagS = 3;
    static constexpr int32_t kTagVorhanden = 10;
    static constexpr int32_t kTagBuegelVorhanden = 19;
};

// Supplementary reinforcement against shear towards an edge.
class TReinforcementShear : public TCustomReinforcement {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // Stored 1 for VBII, 0 otherwise; anything but 1 reads VBI.
    TVerbundbereich VB() const;
    void SetVB(TVerbundbereich value);

    // Distance a of the bars; whole millimetres in the Europe tag, round factor 25.
    double a() const { return GetTriple(kTagA); }
    void Seta(double value) { SetTriple(kTagA, value, TConversion::LengthRound, true); }

    // Diameter of the edge bar; snapped like ds.
    double dsl() const { return GetTriple(kTagDsl); }
    void Setdsl(double value) { SetBarDiameter(kTagDsl, value); }

    uint8_t AnzahlProBolzen() const { return GetByte(kTagAnzahlProBolzen); }
    void SetAnzahlProBolzen(uint8_t value) { SetByte(kTagAnzahlProBolzen, value); }

    // Stored 0, 1, 2; anything else reads rtbNone.
    TReinforcementTypeShearZulage TypZulage() const {
        return GetEnumInt<TReinforcementTypeShearZulage>(kTagTypZulage, rtbNone);
    }
    void SetTypZulage(TReinforcementTypeShearZulage value) { SetEnumInt(kTagTypZulage, value); }

    // Stored 1 for rtsHaken, 0 otherwise.
    TReinforcementTypeShear TypeStabHaken() const;
    void SetTypeStabHaken(TReinforcementTypeShear value);

    // Stored 1 for bvETAG, 0 otherwise.
    TBemessungsvorschrift Bemessungsvorschrift() const;
    void SetBemessungsvorschrift(TBemessungsvorschrift value);

    bool HasRandstab() const { return GetBool(kTagHasRandstab, true); }
    void SetHasRandstab(bool value) { SetBool(kTagHasRandstab, value); }
    bool HasZulage() const { return GetBool(kTagHasZulage, true); }
    void SetHasZulage(bool value) { SetBool(kTagHasZulage, value); }

    // Provided area of one bar, pi/4 ds², when bars are present (rtbZulage or rtbRegular); else 0.
    double Asvorh() const;
    // Bond factors: k6 1.0 in good (VBI), 0.7 in moderate (VBII) bond conditions; k7 1.0.
    double Get_k6() const;
    double Get_k7() const { return 1.0; }
    // Minimum anchorage length: 4 ds with a hook, 10 ds for a straight bar.
    double Get_Lmin1() const;
    // Texts 1117 / 1118 of the language module; program only.
    std::string VerbundbereichAsString() const;

    static constexpr int32_t kTagVB = 4;
    static constexpr int32_t kTagA = 6;
    static constexpr int32_t kTagDsl = 7;
    static constexpr int32_t kTagAnzahlProBolzen = 8;
    static constexpr int32_t kTagTypZulage = 12;
    static constexpr int32_t kTagTypeStabHaken = 13;
    static constexpr int32_t kTagBemessungsvorschrift = 15;
    static constexpr int32_t kTagHasRandstab = 16;
    static constexpr int32_t kTagHasZulage = 17;
};

// Supplementary stirrups against tension.
class TReinforcementTension : public TCustomReinforcement {
  public:
    // Property table of the object-to-XML writer.
    static const TSerialClassInfo& SerialClass();
    TSerialObject SerialObject() { return {&SerialClass(), this}; }

    // Stored 1 for VBII, 0 otherwise.
    TVerbundbereich VB() const;
    void SetVB(TVerbundbereich value);

    // Stored 1 for rttZulage, 0 otherwise.
    TReinforcementTypeTension Typ() const;
    void SetTyp(TReinforcementTypeTension value);

    uint8_t AnzahlProBolzen() const { return GetByte(kTagAnzahlProBolzen); }
    void SetAnzahlProBolzen(uint8_t value) { SetByte(kTagAnzahlProBolzen, value); }

    // Byte 1 for zbfGeraderBuegel, 0 otherwise.
    TZugBuegelForm BuegelForm() const;
    void SetBuegelForm(TZugBuegelForm value);

    // Provided area per bolt with stirrups: AnzahlProBolzen × 2 legs × pi/4 ds²; else 0.
    double Asvorh() const;
    double Get_k6() const;
    double Get_k7() const { return 1.0; }
    // Anchorage factor of the stirrup form: 1.0 straight, 0.7 angled.
    double Get_alpha_a() const;
    double Get_minl1() const { return 4.0 * ds(); }
    std::string VerbundbereichAsString() const;

    static constexpr int32_t kTagVB = 4;
    static constexpr int32_t kTagTyp = 5;
    static constexpr int32_t kTagAnzahlProBolzen = 8;
    static constexpr int32_t kTagBuegelForm = 18;
};
