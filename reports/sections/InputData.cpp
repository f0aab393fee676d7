// The input-data section of the short and long report: what the position was designed with, in a
// two-column table, and the overall result below the design picture.

#include <cmath>

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "RegistryHelper.h"
#include "ReportDataModul.h"
#include "SectionText.h"

using namespace sections;

namespace {

constexpr int kTextNotAvailable = 1313;

// The number formats and symbols that differ between the three builders.
struct TInputStyle {
    TProductMode mode;
    const char16_t* length;          // "%.0f mm" or "%.3f in"
    const char16_t* lengthStar;      // channel length and overhang ("%.3f in*" in imperial units)
    std::u16string strengthSymbol;   // f_ck,cube or f'_c
    const char16_t* strengthUnit;    // "N/mm²" or "psi"
    std::u16string yieldSymbol;      // f_yk or f_y
    std::u16string edge[4];          // c1,1 c1,2 c2,1 c2,2
    int anchorWord;
};

TInputStyle StyleOf(TProductMode mode) {
    const auto c = [](const char16_t* index, const char16_t* tail = u"") { return u"c" + Sub(index) + tail; };
    switch (mode) {
        case pmUSA_imperial:
            return {mode, u"%.3f in", u"%.3f in*", u"f'" + Sub(u"c"), u"psi", u"f" + Sub(u"y"),
                    {c(u"a1,1"), c(u"a1,2"), c(u"a2,1"), c(u"a2,2")}, 1217};
        case pmUSA_metric:
            return {mode, u"%.0f mm", u"%.0f mm", u"f'" + Sub(u"c"), u"N/mm\u00B2", u"f" + Sub(u"y"),
                    {c(u"a1,1"), c(u"a1,2"), c(u"a2,1"), c(u"a2,2")}, 1217};
        default:
            return {mode, u"%.0f mm", u"%.0f mm", u"f" + Sub(u"ck,cube"), u"N/mm\u00B2", u"f" + Sub(u"yk"),
                    {c(u"1,1"), c(u"1,2"), c(u"2,1", u"-x"), c(u"2,2", u"-x")}, 20000037};
    }
}

std::u16string Cat(std::u16string_view a, std::u16string_view b) { return std::u16string(a) + std::u16string(b); }

// The text of a US bar size for a diameter in the mode's length unit.
std::u16string BarSize(TProductMode mode, double ds) {
    return Lit(TCustomReinforcement::GetBarSizeToStr(mode == pmUSA_imperial ? TCustomReinforcement::GetInToBarSize(ds)
                                                                            : TCustomReinforcement::GetMmToBarSize(ds)));
}

}  // namespace

void TdataModulReport::FillEingabedaten() {
    if (!FPosition) return;
    switch (FPosition->ProductMode()) {
        case pmEurope:
            FillEingabedatenEU();
            break;
        case pmUSA_imperial:
            FillEingabedatenUSImperial();
            break;
        case pmUSA_metric:
            FillEingabedatenUSMetric();
            break;
        default:
            break;
    }
}

void TdataModulReport::FillEingabedatenEU() { FillEingabedatenFor(pmEurope); }
void TdataModulReport::FillEingabedatenUSImperial() { FillEingabedatenFor(pmUSA_imperial); }
void TdataModulReport::FillEingabedatenUSMetric() { FillEingabedatenFor(pmUSA_metric); }

void TdataModulReport::FillEingabedatenFor(TProductMode mode) {
    const TInputStyle s = StyleOf(mode);
    const bool us = mode != pmEurope;
    const TPosition& p = *FPosition;
    const TGeometry& geo = p.Geometry();
    const TDBRailData_EU* eu = FRail ? FRail->EU() : nullptr;
    const auto* usData = FRail ? dynamic_cast<const TDBRailData_US*>(FRail->DataFor(mode)) : nullptr;
    const double hef = us ? (usData ? usData->hef() : 0) : (eu ? eu->hef() : 0);
    const double hinst = us ? (usData ? usData->hinst() : 0) : (eu ? eu->hinst() : 0);
    const double overhang = us ? (usData ? usData->Schienenueberstand() : 0) : (eu ? eu->Schienenueberstand() : 0);

    // 1. heading
    SetLabel(u"pplblEingabedaten", NumberHeadline(1, Plain(1304)), true);
    FEingabeArray.clear();

    // 2. channel
    {
        std::u16string v = Lit(TPreCalculation::GetRailNameShort(FDBRails, FDBRailsLength, p));
        if (FRail && FRail->IsSupervisor()) v += u", " + Lit(FRail->GetAnkertypName());
        const TChannel& ch = p.Channel();
        const int n = TPreCalculation::GetAnkerAnzahl(FRail, FDBRailsLength, ch.ChannelLength(), mode, ch.Laenge(),
                                                      ch.UserAnkeranzahl(), ch.Ankeranzahl());
        v += Fmt(Cat(u", l = ", s.lengthStar) + u", %d %s", {ch.Laenge(), static_cast<long long>(n), A(Res(s.anchorWord))});
        if (FResult && n != FResult->Ankeranzahl()) v += Br() + Res(1415);
        AddEingabeRow(Plain(1305), v);
    }

    // 3. bolt
    if (FScrew) {
        std::u16string v = Lit(TPreCalculation::GetScrewName(mode, FScrew));
        v += FScrew->Verfuegbarkeit() == svAnfrage ? u", " + Res(1064) : u", " + Res(1063);
        AddEingabeRow(Plain(1209) + u":", v);
    }

    // 4. anchorage depth
    AddEingabeRow(Plain(1306), u"h" + Sub(u"ef") + Fmt(Cat(u" = ", s.length), {hef}));

    // 5. installation
    {
        std::u16string v;
        if (geo.IsKonsole()) {
            v = geo.Abstandsmontage()
                    ? Fmt(Cat(Cat(u"%s, %s = ", s.length), Cat(u", %s = ", s.length)),
                          {A(Res(1620)), A(Res(1619)), geo.Anbauteildicke(), A(Res(1622)), geo.Abstand()})
                    : Fmt(Cat(u"%s, %s = ", s.length), {A(Res(1621)), A(Res(1619)), geo.Anbauteildicke()});
        } else {
            v = geo.Abstandsmontage()
                    ? Fmt(Cat(u"%s = ", s.length) + u", \u03B1" + Sub(u"M") + u" = %.1f",
                          {A(Res(1139)), geo.Abstand(), geo.Abstandsmontage_Alpham()})
                    : Fmt(us && mode == pmUSA_imperial ? u"%s = 0 in (%s)" : u"%s = 0 mm (%s)",
                          {A(Res(1139)), A(Res(1308))});
            v += Fmt(Cat(u", %s = ", s.length), {A(Res(1138)), geo.Anbauteildicke()});
        }
        AddEingabeRow(Plain(1307), v);
    }

    // 6. concrete
    {
        const TMaterial& m = p.Material();
        std::u16string v = Lit(m.BetongueteAsString()) + (us ? u" psi, " : u", ");
        if (!m.IsNormalBeton()) {
            v += us ? Res(1682) + u", " : u"\u03C1 = " + Fmt(u"%.0f %s", {m.Rohdichte(), A(u"kg/m\u00B3, ")});
        }
        v += Res(m.Gerissen() ? 1090 : 1091) + u", " + Br();
        v += s.strengthSymbol + Fmt(Cat(Cat(u" = %.0f ", s.strengthUnit), Cat(u", d = ", s.length)) + u", ",
                                    {m.Getfck_cube(), geo.Betondicke()}) +
             Br();
        v += Fmt(Cat(u"c = ", s.length) + u", c" + Sub(u"s") + Cat(u" = ", s.length),
                 {geo.Betondeckung(), geo.Betondeckung()});
        if (geo.Betondicke() < geo.Betondeckung() + hinst) {
            v += u" " + Fmt(Res(1627), {static_cast<long long>(std::nearbyint(geo.Betondeckung()))});
        }
        const auto edge = [&](int k, bool has, double value) {
            return has ? Fmt(Cat(u"%s = ", s.length), {A(s.edge[k]), value}) : s.edge[k] + u" " + Res(kTextNotAvailable);
        };
        v += u", " + Br() + edge(0, geo.HasC1_1(), geo.C1_1Schiene()) + u", " + edge(1, geo.HasC1_2(), geo.C1_2Schiene());
        v += u", " + Br() + edge(2, geo.HasC2_1(), geo.C2_1Schiene()) + u", " + edge(3, geo.HasC2_2(), geo.C2_2Schiene());
        v += Br() + Fmt(Cat(u"%s = ", s.lengthStar), {A(Res(1440)), overhang});
        AddEingabeRow(Plain(1309), v);
    }

    // 7. surface reinforcement (European method only)
    if (!us) {
        const TBewehrungsTyp t = p.Reinforcement().GetBewehrungsTypEU();
        AddEingabeRow(Plain(1310), Res(t == btDicht ? 1411 : t == btNormal ? 1410 : 1409));
    }

    // 8. tension reinforcement
    {
        const TReinforcementTension& r = p.ReinforcementTension();
        std::u16string v;
        if (r.Typ() == rttZulage) {
            const long long count = r.AnzahlProBolzen();
            if (!us) {
                v = Fmt(Cat(u"%d %s, %s, %s = %.0f ", s.strengthUnit) + u", \u00F8 = %.1f mm",
                        {count, A(Res(1314)), A(Lit(r.VerbundbereichAsString())), A(s.yieldSymbol), r.fyk(), r.ds()});
            } else {
                v = Fmt(Cat(u"%d %s, %s = %.0f ", s.strengthUnit) + u", %s",
                        {count, A(Res(1314)), A(s.yieldSymbol), r.fyk(), A(BarSize(mode, r.ds()))});
            }
            if (FLS && FLS->BewehrungMassgebendN()) {
                v += u", " + Br() + Fmt(Cat(u"%s = ", s.length), {A(Res(1031)), FLS->lb_Zug()});
            }
        } else {
            v = Res(kTextNotAvailable);
        }
        AddEingabeRow(Plain(1311), v);
    }

    // 9. shear reinforcement
    {
        const TReinforcementShear& r = p.ReinforcementShear();
        std::u16string v;
        if (r.TypZulage() != rtbNone && (r.HasRandstab() || r.HasZulage())) {
            v = us ? Fmt(Cat(u"%s = %.0f ", s.strengthUnit) + u", ", {A(s.yieldSymbol), r.fyk()})
                   : Fmt(Cat(u"%s = %.0f ", s.strengthUnit) + u", %s, ",
                         {A(s.yieldSymbol), r.fyk(), A(Lit(r.VerbundbereichAsString()))});
            if (r.HasRandstab()) {
                v += us ? Fmt(u"%s: %s, ", {A(Res(1315)), A(BarSize(mode, r.dsl()))})
                        : Fmt(u"%s: \u00F8 = %.0f mm, ", {A(Res(1315)), r.dsl()});
            } else {
                v += Res(1316) + u", ";
            }
            v += Br();
            if (r.HasZulage()) {
                const std::u16string kind = Res(r.TypeStabHaken() == rtsHaken ? 1173 : 1319);
                if (r.TypZulage() == rtbZulage) {
                    v += Fmt(u"%d %s %s", {static_cast<long long>(r.AnzahlProBolzen()), A(kind), A(Res(1317))});
                } else {
                    v += Fmt(Cat(u"%s: a = ", s.length), {A(kind), r.a()});
                }
                v += us ? Fmt(u", %s", {A(BarSize(mode, r.ds()))}) : Fmt(u", \u00F8 = %.0f mm", {r.ds()});
                if (FLS && FLS->BewehrungMassgebendV()) {
                    v += u", " + Br() + Fmt(Cat(u"%s = ", s.length), {A(Res(1031)), FLS->lb_Quer()});
                }
            } else {
                v += Res(1318);
            }
        } else {
            v = Res(kTextNotAvailable);
        }
        AddEingabeRow(Plain(1312), v);
    }

    const TChannelLoads& loads = p.Loads();
    if (!us) {
        // 10. fire
        if (loads.Feuerwiderstandsdauer() != fwdNone) {
            AddEingabeRow(Plain(20000018) + u":", Res(20000019) + u" = " + Lit(loads.FeuerwiderstandsdauerToString()) +
                                                      u", " + Res(20000020) + u" = " +
                                                      Lit(loads.BeflammungsrichtungToString()));
        }
    } else if (IsSupervisorSeismic()) {
        // 11. seismic
        const TSeismicKategorieType category = loads.SeismicKategorieType();
        if (category == seikAB) {
            AddEingabeRow(Plain(1734) + u":", Res(1735));
            AddEingabeRow(u"", Res(1751));
        } else if (category == seikCDEF) {
            AddEingabeRow(Plain(1734) + u":", Res(1736));
        }
        if (category != seikAB) {
            switch (loads.SeismicType()) {
                case seiOptionB:
                    AddEingabeRow(u"", Res(1731));
                    break;
                case seiOptionC:
                    AddEingabeRow(u"", Res(1732));
                    break;
                case seiOptionD:
                    AddEingabeRow(u"", Res(1733) + u", \u03A9" + Sub(u"0") + Fmt(u" = %.2f", {loads.SeismicValue()}));
                    break;
                case seiNone:
                    break;
            }
        }
    }

    // 12. record counts
    SetRecordCount(u"ppJITPipeEingabedaten", static_cast<int>(FEingabeArray.size()));
    FBelastungenArray.clear();
    SetRecordCount(u"ppJITPipeBelastungen", 0);

    // 13. overall result
    FGesamtErgArray.clear();
    const TBemessungsvorschrift rule = p.ReinforcementShear().Bemessungsvorschrift();
    const double u = FLS ? FLS->GetMaxAuslastung(rule, true, FLimit) : 0;
    const std::u16string status = Plain(IsWithinLimit(u) ? 1650 : 1334);
    std::u16string line;
    if (u > 100 && u <= 105 && IsWithinLimit(101)) {
        line = Fmt(u"%s: %s", {A(Plain(1441)), A(status)}) + u" (" +
               Fmt(Plain(1626), {FLS ? FLS->GetMaxAuslastung(rule, true, 105) : 0.0}) + u")";
    } else {
        line = Fmt(u"%s: %s (%s %.2f %%)", {A(Plain(1441)), A(status), A(Plain(1205)), u});
    }
    AddPipeRecord(FGesamtErgArray, line, u"", u"", u"", u"", 0, 0);
    if (!IsWithinLimit(BearingPressureEta())) AddPipeRecord(FGesamtErgArray, Plain(1628), u"", u"", u"", u"", 0, 0);
    if (mode == pmUSA_imperial) AddPipeRecord(FGesamtErgArray, u"* " + Plain(1686), u"", u"", u"", u"", 0, 0);
    SetRecordCount(u"ppJITPipeGesamterg", static_cast<int>(FGesamtErgArray.size()));
}

double TdataModulReport::BearingPressureEta() const {
    if (const auto* eu = dynamic_cast<const TLaststellungEU*>(FLS)) return eu->BetonDruckSpannung().Eta();
    if (const auto* us = dynamic_cast<const TLaststellungUS*>(FLS)) return us->BetonDruckSpannung().Eta();
    return 0;
}
