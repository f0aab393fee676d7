/*
 * Keeps reinforcement settings as tagged property values and derives from them the bar areas, the
 * bond factor, a minimum length and the spacing class. The derived values are computed anew on
 * each call from the stored ones, so a setter has nothing to invalidate. A bar diameter is held
 * under three tags, one per product mode, and SetBarDiameter writes them together. At the end, the
 * three concrete classes describe their properties to the object-to-XML writer, each starting from
 * the shared entries for fyk and ds.
 */
#include "Reinforcement.h"

#include <numbers>

#include "CommonTypeDefs.h"
#include "TextProvider.h"
#include "VandrekUnits.h"

namespace {

constexpr double kBondFactorPoor = 0.7;  // k6 in moderate bond conditions

// Shared by the shear and the tension class, so both name a bond condition alike; a value other
// than VBII gets the text of VBI.
std::string VerbundbereichText(TVerbundbereich vb) { return GetRes(vb == VBII ? 1118 : 1117); }

}  // namespace

// ---------------------------------------------------------------------------------------------
// TCustomReinforcement

void TCustomReinforcement::Setfyk(double value) {
    // Unlike a bar diameter, value is not converted here for the other product modes: three fixed
    // numbers go along with it.
    SetModeValueResetOthers(TripleTags(kTagFyk), value, {500.0, 60000.0, 414.0}, true);
}

// The value is taken in the unit of the current product mode: inches for pmUSA_imperial,
// millimetres for the other two. ProductMode() is read at the time of the call, so the mode must
// be set first, or the value is converted from the wrong unit.
void TCustomReinforcement::SetBarDiameter(int32_t tag, double value) {
    const TModeTags tags = TripleTags(tag);
    switch (ProductMode()) {
        case pmEurope:
            SetDouble(tags.Europe, value);
            // The mode's own tag takes the value unchanged, while the others get the matching bar
            // of their series. Converting back may therefore not return the number entered, which
            // is why the entered one is stored as it is.
            SetDouble(tags.Imperial, MmToBarSizeInch(value));
            SetDouble(tags.Metric, SnapBarDiameterMm(value));
            break;
        case pmUSA_imperial:
            SetDouble(tags.Europe, BarSizeInchToMetricSize(value));
            SetDouble(tags.Imperial, value);
            SetDouble(tags.Metric, BarDiameterInchToMm(value));
            break;
        case pmUSA_metric:
            SetDouble(tags.Europe, BarDiameterMmToMetricSize(value));
            SetDouble(tags.Imperial, BarDiameterMmToInch(value));
            SetDouble(tags.Metric, value);
            break;
    }
}

// US bar numbers count eighths of an inch: # 3 is 3/8 = 0.375 and # 6 is 6/8 = 0.75. No size gives
// 0.0.
double TCustomReinforcement::GetBarSizeToIn(TReinforcementBarSizeType aReinforcementBarSizeType) {
    switch (aReinforcementBarSizeType) {
        case rbst3:
            return 0.375;
        case rbst4:
            return 0.5;
        case rbst5:
            return 0.625;
        case rbst6:
            return 0.75;
        default:
            return 0.0;
    }
}

// The exact conversion of the inch size, not a rounded metric one: # 4 is 0.5 in, so 12.7 mm.
double TCustomReinforcement::GetBarSizeToMm(TReinforcementBarSizeType aReinforcementBarSizeType) {
    return aReinforcementBarSizeType == rbstNone ? 0.0 : InchToMm(GetBarSizeToIn(aReinforcementBarSizeType));
}

std::string TCustomReinforcement::GetBarSizeToStr(TReinforcementBarSizeType aReinforcementBarSizeType) {
    switch (aReinforcementBarSizeType) {
        case rbst3:
            return "# 3";
        case rbst4:
            return "# 4";
        case rbst5:
            return "# 5";
        case rbst6:
            return "# 6";
        default:
            return std::string();
    }
}

// The inverse of GetBarSizeToIn, found by trying the four sizes, so the diameters stand in one
// place. A diameter outside the series gives rbstNone, and converting that back gives 0.0, not the
// diameter.
TReinforcementBarSizeType TCustomReinforcement::GetInToBarSize(double value) {
    for (TReinforcementBarSizeType size : {rbst3, rbst4, rbst5, rbst6})
        if (SameBarSize(value, GetBarSizeToIn(size))) return size;
    return rbstNone;
}

TReinforcementBarSizeType TCustomReinforcement::GetMmToBarSize(double value) {
    // A size added to the enumeration must join this list and the one in GetInToBarSize, or it is
    // never found.
    for (TReinforcementBarSizeType size : {rbst3, rbst4, rbst5, rbst6})
        if (ModelSameValue(value, GetBarSizeToMm(size))) return size;
    return rbstNone;
}

// ---------------------------------------------------------------------------------------------
// TReinforcement

// The input's presets are 8 mm at 200 mm (normal) and 12 mm at 90 mm (dense). Bars closer than
// 100 mm are dense; everything else present is normal, including thin bars at 100 to 150 mm,
// for which no reduction of the concrete checks is taken.
TBewehrungsTyp TReinforcement::GetBewehrungsTypEU() const {
    if (!Vorhanden()) return btKeine;
    const double spacing = s();
    const double diameter = ds();
    // Both limits are inclusive: 12 mm bars at exactly 100 mm are normal, at 90 mm they fall
    // through to dense. 8 mm bars at 120 mm fail both tests and reach the last return.
    if (spacing >= 150.0 || (diameter >= 10.0 && spacing >= 100.0)) return btNormal;
    if (spacing < 100.0) return btDicht;
    return btNormal;
}

// ---------------------------------------------------------------------------------------------
// TReinforcementShear

TVerbundbereich TReinforcementShear::VB() const { return GetInt(kTagVB) == 1 ? VBII : VBI; }

// Stored as 1 for VBII and 0 for VBI. The getter takes any number but 1 as VBI, so an unexpected
// stored value reads as VBI, with a k6 of 1.0.
void TReinforcementShear::SetVB(TVerbundbereich value) { SetInt(kTagVB, value == VBII ? 1 : 0); }

TReinforcementTypeShear TReinforcementShear::TypeStabHaken() const {
    return GetInt(kTagTypeStabHaken) == 1 ? rtsHaken : rtsStab;
}

void TReinforcementShear::SetTypeStabHaken(TReinforcementTypeShear value) {
    SetInt(kTagTypeStabHaken, value == rtsHaken ? 1 : 0);
}

// Any stored number but 1 reads as bvCEN.
TBemessungsvorschrift TReinforcementShear::Bemessungsvorschrift() const {
    return GetInt(kTagBemessungsvorschrift) == 1 ? bvETAG : bvCEN;
}

void TReinforcementShear::SetBemessungsvorschrift(TBemessungsvorschrift value) {
    SetInt(kTagBemessungsvorschrift, value == bvETAG ? 1 : 0);
}

// The area of a single bar, in the square of the unit of ds: 12 mm gives about 113 mm².
// AnzahlProBolzen is not multiplied in, unlike in the tension class. Other values of TypZulage
// count as no steel.
double TReinforcementShear::Asvorh() const {
    const TReinforcementTypeShearZulage typ = TypZulage();
    if (typ != rtbZulage && typ != rtbRegular) return 0.0;
    const double d = ds();
    return std::numbers::pi / 4.0 * d * d;
}

double TReinforcementShear::Get_k6() const { return VB() == VBII ? kBondFactorPoor : 1.0; }

// A multiple of the bar diameter: with 12 mm bars, 48 mm for hooks and 120 mm for straight bars.
double TReinforcementShear::Get_Lmin1() const { return (TypeStabHaken() == rtsHaken ? 4.0 : 10.0) * ds(); }

std::string TReinforcementShear::VerbundbereichAsString() const { return VerbundbereichText(VB()); }

// ---------------------------------------------------------------------------------------------
// TReinforcementTension

TVerbundbereich TReinforcementTension::VB() const { return GetInt(kTagVB) == 1 ? VBII : VBI; }

void TReinforcementTension::SetVB(TVerbundbereich value) { SetInt(kTagVB, value == VBII ? 1 : 0); }

TReinforcementTypeTension TReinforcementTension::Typ() const {
    return GetInt(kTagTyp) == 1 ? rttZulage : rttNone;
}

void TReinforcementTension::SetTyp(TReinforcementTypeTension value) {
    SetInt(kTagTyp, value == rttZulage ? 1 : 0);
}

// Any stored byte but 1 reads as zbfWinkelBuegl, which Get_alpha_a turns into 0.7.
TZugBuegelForm TReinforcementTension::BuegelForm() const {
    return GetByte(kTagBuegelForm) == 1 ? zbfGeraderBuegel : zbfWinkelBuegl;
}

void TReinforcementTension::SetBuegelForm(TZugBuegelForm value) {
    SetByte(kTagBuegelForm, value == zbfGeraderBuegel ? 1 : 0);
}

// Two legs per stirrup.
double TReinforcementTension::Asvorh() const {
    if (Typ() != rttZulage) return 0.0;
    const double d = ds();
    // Two stirrups of 8 mm give 2 * 2 * 50.3, about 201 mm². The factor 2.0 makes the whole
    // product floating point, so nothing is cut off by integer division.
    return AnzahlProBolzen() * 2.0 * std::numbers::pi / 4.0 * d * d;
}

double TReinforcementTension::Get_k6() const { return VB() == VBII ? kBondFactorPoor : 1.0; }

double TReinforcementTension::Get_alpha_a() const { return BuegelForm() == zbfGeraderBuegel ? 1.0 : 0.7; }

std::string TReinforcementTension::VerbundbereichAsString() const { return VerbundbereichText(VB()); }

// ------------------------------------------------------------------------------------------------
// Property tables of the object-to-XML writer.

namespace {

// Returns the builder unfinished, so that each class appends its own entries after fyk and ds and
// then calls Build. The accessors are those of the base class, which is why T must derive from
// TCustomReinforcement.
template <class T>
TSerialClassBuilder<T> ReinforcementTable(const std::string& className) {
    TSerialClassBuilder<T> builder(className);
    builder.Float("fyk", &TCustomReinforcement::fyk, &TCustomReinforcement::Setfyk)
        .Float("ds", &TCustomReinforcement::ds, &TCustomReinforcement::Setds);
    return builder;
}

}  // namespace

const TSerialClassInfo& TReinforcement::SerialClass() {
    // Built on the first call and kept until the program ends, so the returned reference stays
    // valid. The property names are plain strings: renaming a method leaves them as they are,
    // while editing a string changes the name given to the writer.
    static const TSerialClassInfo info = ReinforcementTable<TReinforcement>("TReinforcement")
                                             .Float("s", &TReinforcement::s, &TReinforcement::Sets)
                                             .Boolean("Vorhanden", &TReinforcement::Vorhanden,
                                                      &TReinforcement::SetVorhanden)
                                             .Boolean("BuegelVorhanden", &TReinforcement::BuegelVorhanden,
                                                      &TReinforcement::SetBuegelVorhanden)
                                             .Build();
    return info;
}

const TSerialClassInfo& TReinforcementShear::SerialClass() {
    using S = TReinforcementShear;
    // The accessors pass enumerations as their C++ types, so the 0 and 1 of the stored form stay
    // out of the table.
    static const TSerialClassInfo info =
        ReinforcementTable<S>("TReinforcementShear")
            .Enumeration("VB", "TVerbundbereich", &S::VB, &S::SetVB)
            .Float("a", &S::a, &S::Seta)
            .Float("dsl", &S::dsl, &S::Setdsl)
            .Integer("AnzahlProBolzen", &S::AnzahlProBolzen, &S::SetAnzahlProBolzen, "Byte")
            .Enumeration("TypZulage", "TReinforcementTypeShearZulage", &S::TypZulage, &S::SetTypZulage)
            .Enumeration("TypeStabHaken", "TReinforcementTypeShear", &S::TypeStabHaken, &S::SetTypeStabHaken)
            .Enumeration("Bemessungsvorschrift", "TBemessungsvorschrift", &S::Bemessungsvorschrift,
                         &S::SetBemessungsvorschrift)
            .Boolean("HasRandstab", &S::HasRandstab, &S::SetHasRandstab)
            .Boolean("HasZulage", &S::HasZulage, &S::SetHasZulage)
            .Build();
    return info;
}

const TSerialClassInfo& TReinforcementTension::SerialClass() {
    using S = TReinforcementTension;
    static const TSerialClassInfo info =
        ReinforcementTable<S>("TReinforcementTension")
            .Enumeration("VB", "TVerbundbereich", &S::VB, &S::SetVB)
            .Enumeration("Typ", "TReinforcementTypeTension", &S::Typ, &S::SetTyp)
            .Integer("AnzahlProBolzen", &S::AnzahlProBolzen, &S::SetAnzahlProBolzen, "Byte")
            .Enumeration("BuegelForm", "TZugBuegelForm", &S::BuegelForm, &S::SetBuegelForm)
            .Build();
    return info;
}
