// The input-data section of the short and long report: what the position was designed with, in a
// two-column table, and the overall result below the design picture.

#include <cmath>

#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "RegistryHelper.h"
#include "ReportDataModul.h"
#include "ReportSectionText.h"

using namespace sections;

namespace {

constexpr int kTextNotAvailable = 1313;

// The number formats and symbols that differ between the three builders.
struct TInputStyle {
    TProductMode mode;
    const char* length;          // "%.0f mm" or "%.3f in"
    const char* lengthStar;      // channel length and overhang ("%.3f in*" in imperial units)
    std::string strengthSymbol;  // f_ck,cube or f'_c
    const char* strengthUnit;    // "N/mm²" or "psi"
    std::string yieldSymbol;     // f_yk or f_y
    std::string edge[4];         // c1,1 c1,2 c2,1 c2,2
};

TInputStyle StyleOf(TProductMode mode) {
    const auto c = [](const char* index, const char* tail = "") { return "c" + Sub(index) + tail; };
    switch (mode) {
        case pmUSA_imperial:
            return {mode,
                    "%.3f in",
                    "%.3f in*",
                    "f'" + Sub("c"),
                    "psi",
                    "f" + Sub("y"),
                    {c("a1,1"), c("a1,2"), c("a2,1"), c("a2,2")}};
        case pmUSA_metric:
            return {mode,
                    "%.0f mm",
                    "%.0f mm",
                    "f'" + Sub("c"),
                    "N/mm\u00B2",
                    "f" + Sub("y"),
                    {c("a1,1"), c("a1,2"), c("a2,1"), c("a2,2")}};
        default:
            return {mode,
                    "%.0f mm",
                    "%.0f mm",
                    "f" + Sub("ck,cube"),
                    "N/mm\u00B2",
                    "f" + Sub("yk"),
                    {c("1,1"), c("1,2"), c("2,1", "-x"), c("2,2", "-x")}};
    }
}

std::string Cat(std::string_view a, std::string_view b) { return std::string(a) + std::string(b); }

// The text of a US bar size for a diameter in the mode's length unit.
std::string BarSize(TProductMode mode, double ds) {
    return Lit(TCustomReinforcement::GetBarSizeToStr(mode == pmUSA_imperial
                                                         ? TCustomReinforcement::GetInToBarSize(ds)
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
    const double overhang =
        us ? (usData ? usData->Schienenueberstand() : 0) : (eu ? eu->Schienenueberstand() : 0);

    // 1. heading
    SetCaption("pplblEingabedaten", NumberHeadline(1, Plain(1304)), true);
    FEingabeArray.clear();

    // 2. channel
    {
        std::string v = Lit(TPreCalculation::GetRailNameShort(FDBRails, FDBRailsLength, p));
        if (FRail && FRail->IsSupervisor()) v += ", " + Lit(FRail->GetAnkertypName());
        const TChannel& ch = p.Channel();
        const int n = TPreCalculation::GetAnkerAnzahl(FRail, FDBRailsLength, ch.ChannelLength(), mode,
                                                      ch.Laenge(), ch.UserAnkeranzahl(), ch.Ankeranzahl());
        // "1 Anchor", "3 Anchors" in every mode.
        constexpr int kTextAnchor = 1217;
        constexpr int kTextAnchors = 20000037;
        v += Fmt(Cat(", l = ", s.lengthStar) + ", %d %s",
                 {ch.Laenge(), static_cast<long long>(n), A(RText(n == 1 ? kTextAnchor : kTextAnchors))});
        if (FResult && n != FResult->Ankeranzahl()) v += Br() + RText(1415);
        AddEingabeRow(Plain(1305), v);
    }

    // 3. bolt
    if (FScrew) {
        std::string v = Lit(TPreCalculation::GetScrewName(mode, FScrew));
        v += FScrew->Verfuegbarkeit() == svAnfrage ? ", " + RText(1064) : ", " + RText(1063);
        AddEingabeRow(Plain(1209) + ":", v);
    }

    // 4. anchorage depth
    AddEingabeRow(Plain(1306), "h" + Sub("ef") + Fmt(Cat(" = ", s.length), {hef}));

    // 5. installation
    {
        std::string v;
        if (geo.IsKonsole()) {
            v = geo.Abstandsmontage()
                    ? Fmt(Cat(Cat("%s, %s = ", s.length), Cat(", %s = ", s.length)),
                          {A(RText(1620)), A(RText(1619)), geo.Anbauteildicke(), A(RText(1622)),
                           geo.Abstand()})
                    : Fmt(Cat("%s, %s = ", s.length), {A(RText(1621)), A(RText(1619)), geo.Anbauteildicke()});
        } else {
            v = geo.Abstandsmontage()
                    ? Fmt(Cat("%s = ", s.length) + ", \u03B1" + Sub("M") + " = %.1f",
                          {A(RText(1139)), geo.Abstand(), geo.Abstandsmontage_Alpham()})
                    : Fmt(us && mode == pmUSA_imperial ? "%s = 0 in (%s)" : "%s = 0 mm (%s)",
                          {A(RText(1139)), A(RText(1308))});
            v += Fmt(Cat(", %s = ", s.length), {A(RText(1138)), geo.Anbauteildicke()});
        }
        AddEingabeRow(Plain(1307), v);
    }

    // 6. concrete
    {
        const TMaterial& m = p.Material();
        std::string v = Lit(m.BetongueteAsString()) + (us ? " psi, " : ", ");
        if (!m.IsNormalBeton()) {
            v += us ? RText(1682) + ", " : "\u03C1 = " + Fmt("%.0f %s", {m.Rohdichte(), A("kg/m\u00B3, ")});
        }
        v += RText(m.Gerissen() ? 1090 : 1091) + ", " + Br();
        v += s.strengthSymbol +
             Fmt(Cat(Cat(" = %.0f ", s.strengthUnit), Cat(", d = ", s.length)) + ", ",
                 {m.Getfck_cube(), geo.Betondicke()}) +
             Br();
        v += Fmt(Cat("c = ", s.length) + ", c" + Sub("s") + Cat(" = ", s.length),
                 {geo.Betondeckung(), geo.Betondeckung()});
        if (geo.Betondicke() < geo.Betondeckung() + hinst) {
            v += " " + Fmt(RText(1627), {static_cast<long long>(std::nearbyint(geo.Betondeckung()))});
        }
        const auto edge = [&](int k, bool has, double value) {
            return has ? Fmt(Cat("%s = ", s.length), {A(s.edge[k]), value})
                       : s.edge[k] + " " + RText(kTextNotAvailable);
        };
        v += ", " + Br() + edge(0, geo.HasC1_1(), geo.C1_1Schiene()) + ", " +
             edge(1, geo.HasC1_2(), geo.C1_2Schiene());
        v += ", " + Br() + edge(2, geo.HasC2_1(), geo.C2_1Schiene()) + ", " +
             edge(3, geo.HasC2_2(), geo.C2_2Schiene());
        v += Br() + Fmt(Cat("%s = ", s.lengthStar), {A(RText(1440)), overhang});
        AddEingabeRow(Plain(1309), v);
    }

    // 7. surface reinforcement (European method only)
    if (!us) {
        const TBewehrungsTyp t = p.Reinforcement().GetBewehrungsTypEU();
        AddEingabeRow(Plain(1310), RText(t == btDicht ? 1411 : t == btNormal ? 1410 : 1409));
    }

    // 8. tension reinforcement
    {
        const TReinforcementTension& r = p.ReinforcementTension();
        std::string v;
        if (r.Typ() == rttZulage) {
            const long long count = r.AnzahlProBolzen();
            if (!us) {
                v = Fmt(Cat("%d %s, %s, %s = %.0f ", s.strengthUnit) + ", \u00F8 = %.1f mm",
                        {count, A(RText(1314)), A(Lit(r.VerbundbereichAsString())), A(s.yieldSymbol), r.fyk(),
                         r.ds()});
            } else {
                v = Fmt(Cat("%d %s, %s = %.0f ", s.strengthUnit) + ", %s",
                        {count, A(RText(1314)), A(s.yieldSymbol), r.fyk(), A(BarSize(mode, r.ds()))});
            }
            if (FLS && FLS->BewehrungMassgebendN()) {
                v += ", " + Br() + Fmt(Cat("%s = ", s.length), {A(RText(1031)), FLS->lb_Zug()});
            }
        } else {
            v = RText(kTextNotAvailable);
        }
        AddEingabeRow(Plain(1311), v);
    }

    // 9. shear reinforcement
    {
        const TReinforcementShear& r = p.ReinforcementShear();
        std::string v;
        if (r.TypZulage() != rtbNone && (r.HasRandstab() || r.HasZulage())) {
            v = us ? Fmt(Cat("%s = %.0f ", s.strengthUnit) + ", ", {A(s.yieldSymbol), r.fyk()})
                   : Fmt(Cat("%s = %.0f ", s.strengthUnit) + ", %s, ",
                         {A(s.yieldSymbol), r.fyk(), A(Lit(r.VerbundbereichAsString()))});
            if (r.HasRandstab()) {
                v += us ? Fmt("%s: %s, ", {A(RText(1315)), A(BarSize(mode, r.dsl()))})
                        : Fmt("%s: \u00F8 = %.0f mm, ", {A(RText(1315)), r.dsl()});
            } else {
                v += RText(1316) + ", ";
            }
            v += Br();
            if (r.HasZulage()) {
                const std::string kind = RText(r.TypeStabHaken() == rtsHaken ? 1173 : 1319);
                if (r.TypZulage() == rtbZulage) {
                    v += Fmt("%d %s %s",
                             {static_cast<long long>(r.AnzahlProBolzen()), A(kind), A(RText(1317))});
                } else {
                    v += Fmt(Cat("%s: a = ", s.length), {A(kind), r.a()});
                }
                v += us ? Fmt(", %s", {A(BarSize(mode, r.ds()))}) : Fmt(", \u00F8 = %.0f mm", {r.ds()});
                if (FLS && FLS->BewehrungMassgebendV()) {
                    v += ", " + Br() + Fmt(Cat("%s = ", s.length), {A(RText(1031)), FLS->lb_Quer()});
                }
            } else {
                v += RText(1318);
            }
        } else {
            v = RText(kTextNotAvailable);
        }
        AddEingabeRow(Plain(1312), v);
    }

    const TChannelLoads& loads = p.Loads();
    if (!us) {
        // 10. fire
        if (loads.Feuerwiderstandsdauer() != fwdNone) {
            AddEingabeRow(Plain(20000018) + ":",
                          RText(20000019) + " = " + Lit(loads.FeuerwiderstandsdauerToString()) + ", " +
                              RText(20000020) + " = " + Lit(loads.BeflammungsrichtungToString()));
        }
    } else if (IsSupervisorSeismic()) {
        // 11. seismic
        const TSeismicKategorieType category = loads.SeismicKategorieType();
        if (category == seikAB) {
            AddEingabeRow(Plain(1734) + ":", RText(1735));
            AddEingabeRow("", RText(1751));
        } else if (category == seikCDEF) {
            AddEingabeRow(Plain(1734) + ":", RText(1736));
        }
        if (category != seikAB) {
            switch (loads.SeismicType()) {
                case seiOptionB:
                    AddEingabeRow("", RText(1731));
                    break;
                case seiOptionC:
                    AddEingabeRow("", RText(1732));
                    break;
                case seiOptionD:
                    AddEingabeRow(
                        "", RText(1733) + ", \u03A9" + Sub("0") + Fmt(" = %.2f", {loads.SeismicValue()}));
                    break;
                case seiNone:
                    break;
            }
        }
    }

    // 12. record counts
    ppJITPipeEingabedaten.SetRecordCount(static_cast<int>(FEingabeArray.size()));
    FBelastungenArray.clear();
    ppJITPipeBelastungen.SetRecordCount(0);

    // 13. overall result
    FGesamtErgArray.clear();
    const TBemessungsvorschrift rule = p.ReinforcementShear().Bemessungsvorschrift();
    const double u = FLS ? FLS->GetMaxAuslastung(rule, true, FLimit) : 0;
    const std::string status = Plain(IsWithinLimit(u) ? 1650 : 1334);
    std::string line;
    if (u > 100 && u <= 105 && IsWithinLimit(101)) {
        line = Fmt("%s: %s", {A(Plain(1441)), A(status)}) + " (" +
               Fmt(Plain(1626), {FLS ? FLS->GetMaxAuslastung(rule, true, 105) : 0.0}) + ")";
    } else {
        line = Fmt("%s: %s (%s %.2f %%)", {A(Plain(1441)), A(status), A(Plain(1205)), u});
    }
    AddPipeRecord(FGesamtErgArray, line, "", "", "", "", 0, 0);
    if (!IsWithinLimit(BearingPressureEta()))
        AddPipeRecord(FGesamtErgArray, Plain(1628), "", "", "", "", 0, 0);
    if (mode == pmUSA_imperial) AddPipeRecord(FGesamtErgArray, "* " + Plain(1686), "", "", "", "", 0, 0);
    ppJITPipeGesamterg.SetRecordCount(static_cast<int>(FGesamtErgArray.size()));
}
