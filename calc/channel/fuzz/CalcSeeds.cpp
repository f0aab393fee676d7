// calc_fuzz_seeds PROFILON_DIR KONSOLIX_DIR: writes the seed positions of the two calculation
// fuzzers as hand-over streams, so that the seeds follow the stored format as it is. Besides
// ordinary positions of every load arrangement and product mode, the seeds hold the hostile
// positions that once hung the calculation or passed it with NaN values.

#include <cstdio>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>

#include "MemoryStream.h"
#include "PraxorParameter.h"
#include "UniversalList.h"

namespace {

constexpr const char* kRail = "{83B21312-1B3E-407C-A61C-C3964840D82C}";   // VC 38/17
constexpr const char* kScrew = "{6203FA86-F192-5852-905D-43C483E670EA}";  // TS-XR M10, joined to VC 38/17
// Every ordered comparison with NaN is false, so neither x < 0 nor x > limit catches it; the seeds
// that use it enter it through a different field each time.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The position is serialised into memory first, so if that step fails SaveToFile is not called.
// Either failure prints the path and returns false, which main turns into exit code 1.
bool Write(const std::filesystem::path& file, const TPosition& position) {
    TMemoryStream stream;
    if (!position.SaveToStream(stream) || !stream.SaveToFile(file)) {
        std::fprintf(stderr, "calc_fuzz_seeds: cannot write %s\n", file.c_str());
        return false;
    }
    return true;
}

// A channel position: user length, one single design load, one result on the sample channel.
bool Channel(const std::filesystem::path& dir, const std::string& name, TProductMode mode,
             const std::function<void(TPosition&)>& setup) {
    TProject project;
    TPosition& p = *project.Positions().NewPosition();
    // The mode comes first because the lengths below are given in its unit: 40 in or 1000 mm of
    // channel, 12 in or 300 mm of concrete, matching at 25 mm per inch.
    p.Einstellungen().SetBemessungsverfahren(mode);
    p.Channel().SetChannelLength(clUser);
    p.Channel().SetLaenge(mode == pmUSA_imperial ? 40 : 1000);
    p.Loads().SetLoadType(ltSingle);
    p.Loads().SetBemessungslasten(true);
    // The cast is unchecked and relies on ltSingle having been set just before.
    static_cast<TLoadSingle*>(p.Loads().LoadList())->Load()->SetNdesign(10);
    p.Geometry().SetBetondicke(mode == pmUSA_imperial ? 12 : 300);
    // Clearing first makes the sample result Items(0), the index the setups use for its edge
    // distance.
    p.Results().Clear();
    TResult* r = p.Results().NewResult();
    r->SetRailGUID(kRail);
    r->SetScrewGUID(kScrew);
    // Runs after all defaults, so a setup can override any of them and can rely on one load and
    // one result being there.
    setup(p);
    return Write(dir / name, p);
}

// Switches the type before fetching the list, so the callback gets the list of the new type.
// Callbacks cast it unchecked, so the type passed and the class in the cast must agree.
void Loads(TPosition& p, TLoadType type, const std::function<void(TLoadList&)>& setup) {
    p.Loads().SetLoadType(type);
    setup(*p.Loads().LoadList());
}

// Looks the list up on each call; call it after Loads, not before, so that the value lands on the
// list in use.
TLoad& First(TPosition& p) { return *p.Loads().LoadList()->GetLoad(0); }

// A general bracket with two bolts pulled centrally.
bool Bracket(const std::filesystem::path& dir, const std::string& name,
             const std::function<void(TPosition&)>& setup) {
    // Declared before the position so that it is destroyed after it: the position is initialised
    // on an item of this tree.
    TUniversalList tree;
    TPosition p;
    p.Initialize(tree.NewItem(0, 0, 0, "Position"));
    p.Einstellungen().SetBemessungsverfahren(pmEurope);
    p.Geometry().SetChannelPosition(cpGeneralBracket);
    p.Loads().SetLoadType(ltBracket);
    p.Loads().SetBemessungslasten(true);
    TBracket& b = p.Bracket();
    for (double x : {40.0, 160.0}) b.BracketScrewPositions()->NewItem()->Setx(x);
    b.SetSchraubendurchmesser(12);
    b.Setb(240);
    b.Setd(300);
    b.SetUe(50);
    b.Sety1(150);
    b.SetstartX(1000);
    // Midway between the bolts at 40 and 160, (40 + 160) / 2 = 100, which makes the pull central.
    b.Setx1(100);
    b.SetN(-5);
    setup(p);
    return Write(dir / name, p);
}

}  // namespace

int main(int argc, char** argv) {
    // argc counts the program name, so 3 means exactly two directories. Exit code 2 marks wrong
    // usage, 1 a seed that could not be written.
    if (argc != 3) {
        std::fprintf(stderr, "usage: calc_fuzz_seeds PROFILON_DIR KONSOLIX_DIR\n");
        return 2;
    }
    const std::filesystem::path channel = argv[1], bracket = argv[2];
    std::filesystem::create_directories(channel);
    std::filesystem::create_directories(bracket);
    const auto none = [](TPosition&) {};
    bool ok = true;
    // &= does not short-circuit as && would: after a failed write the remaining seeds are still
    // written, and ok stays false.
    ok &= Channel(channel, "single_eu", pmEurope, none);
    ok &= Channel(channel, "single_us_imperial", pmUSA_imperial, none);
    ok &= Channel(channel, "single_us_metric", pmUSA_metric, none);
    ok &= Channel(channel, "shear_edge_eu", pmEurope, [](TPosition& p) {
        First(p).SetVydesign(5);
        // The edge distance is held twice, in the geometry and in the result, and a seed has to
        // set both to the same value.
        p.Geometry().SetHasC1_1(true);
        p.Geometry().SetC1_1Schiene(100);
        p.Results().Items(0)->SetC1_1(100);
    });
    ok &= Channel(channel, "pair_eu", pmEurope, [](TPosition& p) {
        Loads(p, ltPair, [](TLoadList& l) { static_cast<TLoadPair&>(l).SetDistanceLoads(200); });
        First(p).SetNdesign(8);
    });
    ok &= Channel(channel, "regular_us_imperial", pmUSA_imperial, [](TPosition& p) {
        Loads(p, ltRegular, [](TLoadList& l) {
            // Inches in this mode: three loads 8 apart span 2 * 8 = 16 of the 40 in channel.
            static_cast<TLoadRegular&>(l).SetDistanceLoads(8);
            static_cast<TLoadRegular&>(l).SetNumberOfLoads(3);
        });
        First(p).SetNdesign(2);
    });
    ok &= Channel(channel, "free_shift_eu", pmEurope, [](TPosition& p) {
        Loads(p, ltnonregular, [](TLoadList& l) {
            auto& free = static_cast<TLoadNonRegular&>(l);
            free.SetToleranz(50);
            // The free list already holds its first load, so only the second one is created.
            free.GetLoad(0)->Setx(300);
            free.GetLoad(0)->SetNdesign(4);
            TLoad* second = free.NewLoad();
            second->Setx(500);
            second->SetNdesign(3);
        });
        p.Loads().SetVerschiebebereich(true);
    });
    ok &= Channel(channel, "fatigue_eu", pmEurope, [](TPosition& p) { p.Loads().SetCharaktSchwingbreiteN(2); });
    ok &= Channel(channel, "seismic_us_metric", pmUSA_metric,
                  [](TPosition& p) { p.Loads().SetSeismicType(seiOptionB); });
    // The hostile positions: lengths and counts beyond any channel, distances that are no length,
    // values that are no number.
    ok &= Channel(channel, "hostile_length_2147483647_mm", pmEurope,
                  [](TPosition& p) { p.Channel().SetLaenge(2147483647.0); });
    // At 25 mm per inch this is 2.0e9 mm, the same order of size as the metric seed before it.
    ok &= Channel(channel, "hostile_length_80000000_in", pmUSA_imperial,
                  [](TPosition& p) { p.Channel().SetLaenge(8e7); });
    ok &= Channel(channel, "hostile_pair_distance_minus_inf", pmEurope, [](TPosition& p) {
        Loads(p, ltPair, [](TLoadList& l) { static_cast<TLoadPair&>(l).SetDistanceLoads(-kInf); });
    });
    // Four loads have three gaps, so the last would lie 3e9 mm before the first, beyond the range
    // of a 32-bit integer.
    ok &= Channel(channel, "hostile_regular_distance_minus_1e9", pmEurope, [](TPosition& p) {
        Loads(p, ltRegular, [](TLoadList& l) {
            static_cast<TLoadRegular&>(l).SetDistanceLoads(-1e9);
            static_cast<TLoadRegular&>(l).SetNumberOfLoads(4);
        });
    });
    // Leaves less than 0.1 mm between neighbouring anchors, as 900 / 9999 is about 0.09.
    ok &= Channel(channel, "hostile_10000_anchors_on_900_mm", pmEurope, [](TPosition& p) {
        p.Channel().SetLaenge(900);
        p.Channel().SetUserAnkeranzahl(true);
        p.Channel().SetAnkeranzahl(10000);
    });
    ok &= Channel(channel, "hostile_500_results", pmEurope, [](TPosition& p) {
        // Starts at 1 because Channel has already added one result: 499 more make 500.
        for (int i = 1; i < 500; ++i) {
            TResult* r = p.Results().NewResult();
            r->SetRailGUID(kRail);
            r->SetScrewGUID(kScrew);
        }
    });
    ok &= Channel(channel, "hostile_nd_nan", pmEurope, [](TPosition& p) { First(p).SetNdesign(kNaN); });
    ok &= Channel(channel, "hostile_gamma_nan", pmEurope, [](TPosition& p) {
        // Channel enters design loads; this seed switches that off and gives a load with its
        // partial factor, so that the NaN sits in the factor while the load itself stays finite.
        p.Loads().SetBemessungslasten(false);
        First(p).SetNg(5);
        p.Loads().SetGammag(kNaN);
    });
    ok &= Channel(channel, "hostile_free_x_minus_inf", pmEurope, [](TPosition& p) {
        Loads(p, ltnonregular, [](TLoadList& l) { l.GetLoad(0)->Setx(-kInf); });
    });
    ok &= Channel(channel, "hostile_edge_negative", pmEurope, [](TPosition& p) {
        p.Geometry().SetHasC1_1(true);
        p.Geometry().SetC1_1Schiene(-100);
        p.Results().Items(0)->SetC1_1(-100);
    });
    ok &= Channel(channel, "hostile_fatigue_nan", pmEurope,
                  [](TPosition& p) { p.Loads().SetCharaktSchwingbreiteN(kNaN); });
    ok &= Channel(channel, "hostile_seismic_nan", pmUSA_metric, [](TPosition& p) {
        p.Loads().SetSeismicType(seiOptionB);
        p.Loads().SetSeismicValue(kNaN);
    });
    // Goes to the channel fuzzer on purpose: that one runs without the bracket library and answers
    // a bracket position with an error code, leaving the buffer unchanged.
    ok &= Bracket(channel, "bracket_eu", [](TPosition&) {});

    ok &= Bracket(bracket, "general_pulled", [](TPosition&) {});
    ok &= Bracket(bracket, "general_one_bolt", [](TPosition& p) {
        // Removes the two default bolts; without it the new one would be a third. At x = 100 it
        // lies in line with the pull.
        p.Bracket().BracketScrewPositions()->Clear();
        p.Bracket().BracketScrewPositions()->NewItem()->Setx(100);
    });
    // The default pull N = -5 stays, so shear and moment act together with tension.
    ok &= Bracket(bracket, "general_shear_and_moment", [](TPosition& p) {
        p.Bracket().SetVy(3);
        p.Bracket().SetMx(0.5);
    });
    ok &= Bracket(bracket, "hostile_n_nan", [](TPosition& p) { p.Bracket().SetN(kNaN); });
    ok &= Bracket(bracket, "hostile_bolt_x_inf", [](TPosition& p) {
        // Only the second bolt is moved; the first stays at 40, so finite and infinite positions
        // meet in one bolt group.
        p.Bracket().BracketScrewPositions()->Items(1)->Setx(kInf);
    });
    return ok ? 0 : 1;
}
