// report_reference_positions OUT_DIR: calculates a fixed set of positions with the real channel
// and bracket libraries and saves each as OUT_DIR/<name>.wqx, for comparing the reports report-pdf
// writes of them before and after a change that must leave every report as it was. They cover the
// three design methods, every bracket kind in each, edges, fatigue, fire and reinforcement. A
// position whose calculation is refused is named on stderr and left out (exit code 1).

#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "EndToEndSupport.h"
#include "GetResources.h"

namespace {

// VH 53/34 with fatigue strengths, and a TS-XS M16 for it, of the sample catalogue.
constexpr const char* kFatigueRail = "{350B39A6-09F0-584F-A314-7D3BF8615325}";
constexpr const char* kFatigueBolt = "{EB7B4EC4-8575-50E0-BB78-08CF3A2A9BC4}";

// Filled by aggregate initialisation in member order, so a case lists name, mode and setup and
// leaves rail and bolt at their defaults unless it needs others, as the fatigue cases do. The name
// becomes the file name, so two cases with the same name would write to one file.
struct TPositionCase {
    std::string name;
    TProductMode mode;
    std::function<void(TPosition&)> setup;
    const char* rail = kReportRailGUID;
    const char* bolt = kEndToEndBoltGUID;
};

// mm in the position's length unit; kN in its force unit.
double Mm(TProductMode mode, double mm) { return mode == pmUSA_imperial ? mm / 25.0 : mm; }
// In imperial units 3 kN become 675 and, through Mm, 1000 mm become 40; the other modes pass the
// number through unchanged. A value must go through these two only once, since nothing marks it as
// converted.
double KN(TProductMode mode, double kN) { return mode == pmUSA_imperial ? kN * 225.0 : kN; }

std::function<void(TPosition&)> Single(TProductMode mode, double n, double vy,
                                       const std::function<void(TPosition&)>& more = {}) {
    // Captures by value, including the function behind the reference more: the argument is often a
    // temporary lambda that is gone by the time the setup runs.
    return [=](TPosition& p) {
        p.Channel().SetLaenge(Mm(mode, 1000));
        p.Geometry().SetBetondicke(Mm(mode, mode == pmEurope ? 300 : 500));
        SingleLoad(p).SetNdesign(KN(mode, n));
        SingleLoad(p).SetVydesign(KN(mode, vy));
        // Runs last, so an extra step can add to or override the basic values. An empty function
        // must be skipped here, as calling one throws std::bad_function_call.
        if (more) more(p);
    };
}

// Builds the list but calculates nothing. Each design method contributes four common cases and
// three brackets; fatigue is added outside imperial and fire only for Europe, which gives 9, 7 and
// 8 cases, 24 in all.
std::vector<TPositionCase> Cases() {
    std::vector<TPositionCase> cases;
    const struct {
        const char* prefix;
        TProductMode mode;
    } modes[] = {{"eu", pmEurope}, {"us-imperial", pmUSA_imperial}, {"us-metric", pmUSA_metric}};
    for (const auto& m : modes) {
        const TProductMode mode = m.mode;
        const std::string prefix = m.prefix;
        cases.push_back({prefix + "-single", mode, Single(mode, 3, 1.5)});
        cases.push_back({prefix + "-end-edge", mode, Single(mode, 3, 1.5, [mode](TPosition& p) {
                             p.Geometry().SetHasC2_1(true);
                             p.Geometry().SetC2_1Schiene(Mm(mode, 100));
                         })});
        cases.push_back({prefix + "-side-edge-stirrups", mode, Single(mode, 4, 2, [mode](TPosition& p) {
                             p.Geometry().SetHasC1_1(true);
                             p.Geometry().SetC1_1Schiene(Mm(mode, 100));
                             // the US supplementary tension stirrups would need a deeper anchorage
                             if (mode == pmEurope) {
                                 p.ReinforcementTension().SetTyp(rttZulage);
                                 p.ReinforcementTension().SetAnzahlProBolzen(2);
                             }
                             TReinforcementShear& shear = p.ReinforcementShear();
                             shear.SetHasZulage(true);
                             shear.SetTypZulage(mode == pmEurope ? rtbZulage : rtbRegular);
                             shear.SetAnzahlProBolzen(2);
                         })});
        // Does without Single, whose loads go through SingleLoad: this case switches the load type
        // first and then fills the list of that type. Five loads 150 mm apart span 600 mm of the
        // 2000 mm channel.
        cases.push_back({prefix + "-regular-loads", mode, [mode](TPosition& p) {
                             p.Channel().SetLaenge(Mm(mode, 2000));
                             p.Geometry().SetBetondicke(Mm(mode, 300));
                             p.Loads().SetLoadType(ltRegular);
                             // The cast is unchecked, so it is valid only after
                             // SetLoadType(ltRegular) has chosen the kind of list.
                             auto* regular = static_cast<TLoadRegular*>(p.Loads().LoadList());
                             regular->SetNumberOfLoads(5);
                             regular->SetDistanceLoads(Mm(mode, 150));
                             regular->Load()->SetNdesign(KN(mode, 1.5));
                             regular->Load()->SetVydesign(KN(mode, 0.5));
                         }});
        // The lengths and forces in this block are written without Mm and KN, because both
        // remaining modes would return them unchanged.
        if (mode != pmUSA_imperial) {
            // Fatigue asks for reinforced concrete (Europe) or supplementary reinforcement (US).
            cases.push_back({prefix + "-fatigue", mode,
                             [mode](TPosition& p) {
                                 p.Channel().SetLaenge(1000);
                                 p.Geometry().SetBetondicke(mode == pmEurope ? 300 : 500);
                                 if (mode == pmEurope)
                                     p.Reinforcement().SetVorhanden(true);
                                 else
                                     p.ReinforcementTension().SetTyp(rttZulage);
                                 p.Loads().SetLoadType(ltPair);
                                 static_cast<TLoadPair*>(p.Loads().LoadList())->SetDistanceLoads(100);
                                 p.Loads().SetDynamischeBelastung(true);
                                 p.Loads().SetCharaktSchwingbreiteN(0.5);
                                 p.Loads().SetCharaktSchwingbreiteV(0.2);
                                 SingleLoad(p).SetNdesign(3);
                                 SingleLoad(p).SetVydesign(1);
                             },
                             kFatigueRail, kFatigueBolt});
        }
        if (mode == pmEurope) {
            cases.push_back({prefix + "-fire-r90", mode, Single(mode, 1, 0.5, [](TPosition& p) {
                                 p.Loads().SetFeuerwiderstandsdauer(fwdR90);
                             })});
        }
        const struct {
            const char* name;
            TChannelPosition kind;
        } kinds[] = {{"general-bracket", cpGeneralBracket},
                     {"front-face-bracket", cpFrontFaceBracket},
                     {"top-of-slab-bracket", cpTopOfSlabBracket}};
        for (const auto& k : kinds) {
            const bool imperial = mode == pmUSA_imperial;
            const TChannelPosition kind = k.kind;
            cases.push_back({prefix + "-" + k.name, mode, [kind, imperial](TPosition& p) {
                                 // a front-face bracket's bolts keep clear of its two plates
                                 if (kind == cpFrontFaceBracket) {
                                     Bracket(kind, imperial, {40.0, 120.0, 300.0})(p);
                                     // Set after the bracket helper so that this value stands
                                     // whatever the helper chose: 400, or 16 at 25 mm per inch.
                                     p.Bracket().Setb(imperial ? 16.0 : 400.0);
                                 } else {
                                     Bracket(kind, imperial, {40.0, 120.0, 200.0})(p);
                                 }
                                 // 1 kNm is about 8851 lb-in, so the moments below are 0.5 in
                                 // metric units and 4425.5 in imperial ones.
                                 const double kNm = imperial ? 8851 : 1;  // lb-in
                                 p.Bracket().SetMx(0.5 * kNm);
                                 p.Bracket().SetMy(0.5 * kNm);
                             }});
        }
    }
    return cases;
}

}  // namespace

// Exit code 2 means wrong usage, 1 at least one position missing, 0 all written. A refused
// position does not stop the run, so the remaining files are still there to compare.
int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: report_reference_positions OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    // Accepts a directory that already exists; a failure throws, so the run ends before any
    // calculation.
    std::filesystem::create_directories(out);
    TGetResources texts(lseng);
    TBoundTexts bound(texts);
    bool ok = true;
    for (const TPositionCase& c : Cases()) {
        // A new project for each case, so that no setting of one position reaches the next.
        TProject project;
        const int code = CalculatePosition(project, c.mode, c.rail, c.bolt, c.setup);
        // Saving is tried only when the calculation returned 0. A message with calculation 0
        // therefore means that the file could not be written.
        if (code != 0 || !project.SaveToFile((out / (c.name + ".wqx")).string())) {
            std::fprintf(stderr, "report_reference_positions: %s not written (calculation %d)\n",
                         c.name.c_str(), code);
            ok = false;
        }
    }
    return ok ? 0 : 1;
}
