// bracket_reference_positions OUT_DIR: writes the fixed bracket positions whose calculated answers
// tests/reference/ keeps, as hand-over streams named <name>.stream. Each of the three bracket
// kinds is entered in each of the three product modes and then handed over as the channel
// calculation hands a bracket to libKonsolix.so: switched to the European mode, with the modular
// ratio of the position's materials and the bolt diameter set. They carry design, characteristic
// and earthquake loads with moments about all three axes, so that every load case runs and the
// plate analysis writes pressure points; bolt rows of two to four bolts, a pressure strip and the
// edges that cut the bearing short. One position is left in its US mode to keep the refusal.
// The committed files are the proof's inputs: this tool only shows how they were made.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "MemoryStream.h"
#include "PraxorParameter.h"

namespace {

// Lengths and forces are given in mm and kN and entered in the mode's own units, so that the
// mode's rounding of the stored values is part of what is kept.
struct TUnits {
    TProductMode mode;
    double Length(double mm) const { return mode == pmUSA_imperial ? mm / 25.4 : mm; }
    double Force(double kN) const { return mode == pmUSA_imperial ? kN / 4.4482216152605 : kN; }
    double Moment(double kNm) const { return mode == pmUSA_imperial ? kNm / 0.112984829027617 : kNm; }
};

struct TLoads {
    double N, Vy, Vz, Mx, My, Mz;  // kN, kNm
};

enum class TEdge { None, Strip, Front, Back };

struct TShape {
    double b, d, Ue, x1, y1, z1;  // mm
};

struct TKind {
    const char* name;
    TChannelPosition position;
    std::vector<double> bolts;  // mm from the bracket's left edge
    TShape shape;
    double boltDiameter;  // mm
    TLoads design, seismic;
};

// clang-format off
const TKind kKinds[] = {
    {"top_of_slab", cpTopOfSlabBracket, {40, 130, 260},     {300, 250, 60, 170, 0, 40},   16,
     {15, 8, 6, 1.2, 0.8, 0.5},   {9, -4, 3.5, 0.6, -0.5, 0.3}},
    {"front_face",  cpFrontFaceBracket, {50, 250},          {300, 220, 70, 150, 100, 50}, 12,
     {10, 5, -7, 0.9, -1.1, 0.6}, {-6, 3, 4, -0.4, 0.7, 0.2}},
    {"general",     cpGeneralBracket,   {30, 110, 190, 270}, {300, 300, 50, 140, 120, 0}, 20,
     {-18, 4, 9, 0.7, 1.5, -0.4}, {-11, 2.5, -5, 0.35, 0.9, 0.25}},
};
// clang-format on

// Each mode shows the bearing in another shape; the front face takes no pressure strip.
TEdge EdgeOf(TProductMode mode, TChannelPosition kind) {
    switch (mode) {
        case pmEurope:
            return kind == cpFrontFaceBracket ? TEdge::Front : TEdge::Strip;
        case pmUSA_metric:
            return TEdge::Front;
        default:
            return TEdge::Back;
    }
}

void Fill(TPosition& p, const TKind& k, TProductMode mode) {
    const TUnits u{mode};
    p.Einstellungen().SetBemessungsverfahren(mode);
    p.Channel().SetChannelLength(clUser);
    p.Channel().SetLaenge(u.Length(1500));
    p.Geometry().SetBetondicke(u.Length(300));
    p.Geometry().SetChannelPosition(k.position);
    p.Geometry().SetAnbauteildicke(u.Length(15));
    p.Loads().SetLoadType(ltBracket);
    // Characteristic loads: the design, permanent and variable cases all run.
    p.Loads().SetBemessungslasten(false);
    p.Loads().SetSeismicType(seiOptionC);

    TBracket& b = p.Bracket();
    b.Setb(u.Length(k.shape.b));
    b.Setd(u.Length(k.shape.d));
    b.SetUe(u.Length(k.shape.Ue));
    b.Setx1(u.Length(k.shape.x1));
    b.Sety1(u.Length(k.shape.y1));
    b.Setz1(u.Length(k.shape.z1));
    b.SetstartX(u.Length(500));
    for (double x : k.bolts) b.BracketScrewPositions()->NewItem()->Setx(u.Length(x));
    b.SetN(u.Force(k.design.N));
    b.SetVy(u.Force(k.design.Vy));
    b.SetVz(u.Force(k.design.Vz));
    b.SetMx(u.Moment(k.design.Mx));
    b.SetMy(u.Moment(k.design.My));
    b.SetMz(u.Moment(k.design.Mz));
    b.SetNuE(u.Force(k.seismic.N));
    b.SetVyuE(u.Force(k.seismic.Vy));
    b.SetVzuE(u.Force(k.seismic.Vz));
    b.SetMxuE(u.Moment(k.seismic.Mx));
    b.SetMyuE(u.Moment(k.seismic.My));
    b.SetMzuE(u.Moment(k.seismic.Mz));

    switch (EdgeOf(mode, k.position)) {
        case TEdge::Strip:
            p.Loads().SetDruckleiste(true);
            p.Geometry().SetC1_1Schiene(u.Length(k.shape.d - 40));
            b.Setcp(u.Length(40));
            b.Setbp(u.Length(30));
            break;
        case TEdge::Front:
            p.Geometry().SetHasC1_1(true);
            p.Geometry().SetC1_1Schiene(u.Length(k.shape.d - k.shape.Ue - 60));
            b.SetPhase(u.Length(10));
            break;
        case TEdge::Back:
            p.Geometry().SetHasC1_2(true);
            p.Geometry().SetC1_2Schiene(u.Length(k.shape.Ue - 20));
            break;
        case TEdge::None:
            break;
    }
}

// What the channel calculation does before it calls the library.
void HandOver(TPosition& p, double boltDiameter) {
    const double eConcrete = p.Material().getEBeton();
    if (eConcrete > 0) p.Einstellungen().SetEStahlDurchEBeton(p.Material().GetEStahl() / eConcrete);
    p.Einstellungen().SetBemessungsverfahren(pmEurope);
    p.Bracket().SetSchraubendurchmesser(boltDiameter);
}

bool Write(TPosition& p, const std::filesystem::path& file) {
    TMemoryStream stream;
    return p.SaveToStream(stream) && stream.SaveToFile(file);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: bracket_reference_positions OUT_DIR\n");
        return 2;
    }
    const std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    const struct {
        const char* prefix;
        TProductMode mode;
    } modes[] = {{"eu", pmEurope}, {"us_imperial", pmUSA_imperial}, {"us_metric", pmUSA_metric}};
    bool ok = true;
    for (const auto& mode : modes) {
        for (const TKind& kind : kKinds) {
            const std::string name = std::string(mode.prefix) + "_" + kind.name;
            TProject project;
            TPosition& p = *project.Positions().NewPosition();
            Fill(p, kind, mode.mode);
            HandOver(p, kind.boltDiameter);
            ok = Write(p, out / (name + ".stream")) && ok;
        }
    }
    // Inches and pounds read as millimetres and kilonewtons would look plausible: refused.
    TProject project;
    TPosition& p = *project.Positions().NewPosition();
    Fill(p, kKinds[2], pmUSA_imperial);
    ok = Write(p, out / "us_imperial_general_not_handed_over.stream") && ok;
    if (!ok) std::fprintf(stderr, "bracket_reference_positions: cannot write into %s\n", argv[1]);
    return ok ? 0 : 1;
}
