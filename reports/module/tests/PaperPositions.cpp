#include "PaperPositions.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// mm in the position's length unit; kN in its force unit.
double Mm(TProductMode mode, double mm) { return mode == pmUSA_imperial ? mm / 25.0 : mm; }
double KN(TProductMode mode, double kN) { return mode == pmUSA_imperial ? kN * 225.0 : kN; }

// A 1000 mm channel in a 300 mm member with one load, then `more`.
std::function<void(TPosition&)> Single(TProductMode mode, double n, double vy,
                                       const std::function<void(TPosition&)>& more = {}) {
    return [=](TPosition& p) {
        p.Channel().SetLaenge(Mm(mode, 1000));
        p.Geometry().SetBetondicke(Mm(mode, 300));
        SingleLoad(p).SetNdesign(KN(mode, n));
        SingleLoad(p).SetVydesign(KN(mode, vy));
        if (more) more(p);
    };
}

// `count` loads `distance` mm apart on a channel `length` mm long.
void RegularLoads(TPosition& p, TProductMode mode, double n, double vy, int count = 5, double distance = 150,
                  double length = 2000) {
    p.Channel().SetLaenge(Mm(mode, length));
    p.Geometry().SetBetondicke(Mm(mode, 300));
    p.Loads().SetLoadType(ltRegular);
    auto* regular = static_cast<TLoadRegular*>(p.Loads().LoadList());
    regular->SetNumberOfLoads(count);
    regular->SetDistanceLoads(Mm(mode, distance));
    regular->Load()->SetNdesign(KN(mode, n));
    regular->Load()->SetVydesign(KN(mode, vy));
}

// Regular hooked stirrups with an edge bar at the edge c1,1.
void RegularStirrups(TPosition& p, TBemessungsvorschrift rule, double a) {
    TReinforcementShear& r = p.ReinforcementShear();
    r.SetBemessungsvorschrift(rule);
    r.SetHasZulage(true);
    r.SetTypZulage(rtbRegular);
    r.SetTypeStabHaken(rtsHaken);
    r.Setds(12);
    r.Seta(a);
    r.SetHasRandstab(true);
    r.Setdsl(12);
}

std::vector<TPaperPosition> MakePositions() {
    std::vector<TPaperPosition> all;
    // A channel end 100 mm from the load: its short report in Dutch ended on a page of header and
    // footer alone.
    all.push_back({"europe-end-edge", pmEurope, Single(pmEurope, 3, 1.5, [](TPosition& p) {
                       p.Geometry().SetHasC2_1(true);
                       p.Geometry().SetC2_1Schiene(100);
                   })});
    // Fire resistance R90 and R30 (the bolt's steel with its resistances after 90 minutes in both);
    // under R30 checks are made at some load points and not at others.
    all.push_back({"europe-fire-r90", pmEurope, Single(pmEurope, 1, 0.5, [](TPosition& p) {
                       p.Loads().SetFeuerwiderstandsdauer(fwdR90);
                   })});
    all.push_back({"europe-fire-r30-regular-loads", pmEurope, [](TPosition& p) {
                       RegularLoads(p, pmEurope, 1.5, 0.5);
                       p.Loads().SetFeuerwiderstandsdauer(fwdR30);
                   }});
    // Under R30 a load point in shear alone and one in tension 600 mm from it: the channel's
    // bending is checked at the load in tension only, while the one in shear governs.
    all.push_back({"europe-fire-r30-bending-elsewhere", pmEurope, [](TPosition& p) {
                       p.Channel().SetLaenge(1000);
                       p.Geometry().SetBetondicke(300);
                       p.Loads().SetFeuerwiderstandsdauer(fwdR30);
                       p.Loads().SetLoadType(ltnonregular);
                       auto* list = dynamic_cast<TLoadNonRegular*>(p.Loads().LoadList());
                       ASSERT_NE(list, nullptr);
                       while (list->Count() < 2) list->NewLoad();
                       list->GetLoad(0)->Setx(200);
                       list->GetLoad(0)->SetVydesign(1.2);
                       list->GetLoad(1)->Setx(800);
                       list->GetLoad(1)->SetNdesign(0.5);
                   }});
    // Three loads 150 mm apart near a channel end 100 mm from the member's end: the end edge is
    // checked at the end anchor, not at the governing one.
    all.push_back({"europe-end-edge-elsewhere", pmEurope, [](TPosition& p) {
                       RegularLoads(p, pmEurope, 1.5, 0.5, 3, 150, 1000);
                       p.Geometry().SetHasC2_1(true);
                       p.Geometry().SetC2_1Schiene(100);
                   }});
    // In US units two loads 244 mm apart show it.
    all.push_back({"us-metric-end-edge-elsewhere", pmUSA_metric, [](TPosition& p) {
                       RegularLoads(p, pmUSA_metric, 1.5, 0.5, 2, 244, 1000);
                       p.Geometry().SetBetondicke(500);
                       p.Geometry().SetHasC2_1(true);
                       p.Geometry().SetC2_1Schiene(100);
                   }});
    // Regular stirrups that govern the edge, by the European rule (their legs counted in the
    // breakout body) and by the approval's stirrup method.
    all.push_back({"europe-regular-stirrups", pmEurope, Single(pmEurope, 1, 9, [](TPosition& p) {
                       p.Geometry().SetHasC1_1(true);
                       p.Geometry().SetC1_1Schiene(150);
                       RegularStirrups(p, bvCEN, 50);
                       p.ReinforcementShear().Setds(10);
                   })});
    // Tension stirrups that the cone needs, on a channel deep enough for them: the end-to-end tests'
    // position (EndToEndSupport.h) under the name of its papers.
    {
        const TEndToEndPosition& governs = end_to_end_positions::EuropeTensionReinforcementGoverns();
        all.push_back({"europe-tension-stirrups", governs.mode, governs.setup, governs.rail, governs.bolt});
    }
    all.push_back({"europe-edge-stirrups", pmEurope, Single(pmEurope, 1, 9, [](TPosition& p) {
                       p.Geometry().SetHasC1_1(true);
                       p.Geometry().SetC1_1Schiene(100);
                       RegularStirrups(p, bvETAG, 60);
                   })});
    // Lightweight concrete in US metric units, an edge 100 mm away.
    all.push_back({"us-metric-lightweight", pmUSA_metric, Single(pmUSA_metric, 3, 1.5, [](TPosition& p) {
                       p.Material().SetBetonguete(bgLPsi4000);
                       p.Geometry().SetBetondicke(500);
                       p.Geometry().SetHasC1_1(true);
                       p.Geometry().SetC1_1Schiene(100);
                   })});
    // An edge 4 in away in a member 6 in thick: the thickness lowers the edge's strength.
    all.push_back({"us-imperial-thin-edge", pmUSA_imperial, Single(pmUSA_imperial, 3, 1.5, [](TPosition& p) {
                       p.Geometry().SetBetondicke(6);
                       p.Geometry().SetHasC1_1(true);
                       p.Geometry().SetC1_1Schiene(4);
                   })});
    // A general bracket on three bolts, bent about both axes: its long report holds three
    // pictures.
    all.push_back({"europe-general-bracket", pmEurope, [](TPosition& p) {
                       Bracket(cpGeneralBracket, false, {40.0, 120.0, 200.0})(p);
                       p.Bracket().SetMx(0.5);
                       p.Bracket().SetMy(0.5);
                       p.Bracket().Sety1(60.0);
                   }});
    // No bolt named, and a load along the channel that only a bolt would carry.
    all.push_back({"europe-no-bolt-along", pmEurope,
                   Single(pmEurope, 1, 0.5, [](TPosition& p) { SingleLoad(p).SetVxdesign(0.5); }),
                   kToothedRailGUID, ""});
    all.push_back({"us-metric-no-bolt-along", pmUSA_metric,
                   Single(pmUSA_metric, 1, 0.5,
                          [](TPosition& p) {
                              p.Geometry().SetBetondicke(500);
                              SingleLoad(p).SetVxdesign(0.5);
                          }),
                   kToothedRailGUID, ""});
    return all;
}

}  // namespace

const std::vector<TPaperPosition>& PaperPositions() {
    static const std::vector<TPaperPosition> all = MakePositions();
    return all;
}

const TPaperPosition& PaperPosition(const std::string& name) {
    for (const TPaperPosition& p : PaperPositions())
        if (p.name == name) return p;
    ADD_FAILURE() << "no paper position " << name;
    return PaperPositions().front();
}

int CalculatePaperPosition(TProject& project, const TPaperPosition& position) {
    return CalculatePosition(project, position.mode, position.rail, position.bolt, position.setup);
}

int PdfPageCount(const std::filesystem::path& pdf) {
    int code = -1;
    const std::string info = Shell("pdfinfo '" + pdf.string() + "'", code);
    const size_t at = info.find("Pages:");
    if (code != 0 || at == std::string::npos) return -1;
    return std::stoi(info.substr(at + 6));
}

std::vector<std::string> PageBodies(const std::filesystem::path& pdf) {
    // The body of an A4 page: from 53 mm below its top to 20 mm above its foot, in points.
    constexpr double kPointsPerMm = 72.0 / 25.4;
    const int top = static_cast<int>(53 * kPointsPerMm),
              height = static_cast<int>((297 - 20 - 53) * kPointsPerMm);
    int code = -1;
    const std::string text = Shell("pdftotext -r 72 -x 0 -y " + std::to_string(top) + " -W 600 -H " +
                                       std::to_string(height) + " '" + pdf.string() + "' -",
                                   code);
    std::vector<std::string> pages;
    if (code != 0) return pages;
    std::istringstream in(text);
    // pdftotext ends every page with a form feed, the last one too: one piece per page
    for (std::string page; std::getline(in, page, '\f');) pages.push_back(page);
    return pages;
}
