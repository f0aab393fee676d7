// End to end: positions calculated by the real channel and bracket libraries, their long reports
// written by report-pdf's steps and read back with pdftotext. Every resistance ending a formula line and
// every utilisation row of the verification chapters must be a value the calculation stored for
// the governing anchor or load point (to the printed digits). One position per mode and kind
// (direct loads, the three bracket kinds, seismic options, stand-off mounting, reinforcement that
// governs); the PDFs, their texts and page images stay in the build folder for a person to look at.

#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>
#include <set>
#include <sstream>

#include "EndToEndSupport.h"
#include "GetResources.h"
#include "NumberFormat.h"
#include "ReportTestSupport.h"
#include "ShellRun.h"

namespace sections_long_end_to_end_test {

namespace {

namespace fs = std::filesystem;

// Reads any stored value of a verification by its id, whatever its class.
struct TStoredValues : TNachweis {
    // Naming the member through the derived class is what satisfies the access check for a
    // protected member, yet the resulting pointer still belongs to the base class. It can
    // therefore be applied to a plain TNachweis, and no TStoredValues object is ever created or
    // cast to. Written as n.HasValue(id), the call would need public access.
    static bool Has(const TNachweis& n, int id) { return (n.*(&TStoredValues::HasValue))(id); }
    // Works the same way as Has. The callers ask Has first, so the 0.0 passed here does not put a
    // "0.00" into the set for an id that holds nothing.
    static double Get(const TNachweis& n, int id) { return (n.*(&TStoredValues::GetDouble))(id, 0.0); }
};

// Every stored value of a verification as the report may print it: as stored, Nm as kNcm, and
// the utilisation as a ratio.
void Collect(const TNachweis& n, std::set<std::string>& values, std::set<std::string>& ratios) {
    // A check that was not carried out adds nothing. Otherwise its numbers would count as valid
    // results, and a report line printing them would pass.
    if (!n.NachweisGefuehrt()) return;
    // Probes the ids 100 to 129; 130 itself is excluded. A value stored under an id outside this
    // range stays out of the set, so a report line that prints it would fail the test until the
    // range is widened.
    for (int id = 100; id < 130; ++id) {
        if (!TStoredValues::Has(n, id)) continue;
        values.insert(FormatFixed(TStoredValues::Get(n, id), 2));
        // 1 kNcm is 10 Nm, and the unit of an id is not known here, so both forms go in: a stored
        // 125.0 adds "125.00" and "12.50".
        values.insert(FormatFixed(TStoredValues::Get(n, id) / 10, 2));
    }
    // Eta is a percentage while the report prints a ratio: 87.0 becomes "0.87". Ratios have their
    // own set, so a utilisation cannot pass by matching some force.
    ratios.insert(FormatFixed(n.Eta() / 100, 2));
}

// Works in three steps: calculate a position and gather its stored numbers as formatted strings,
// print the saved project to a PDF, then go through the verification chapters line by line and
// look up each matched number in those strings. Comparing strings instead of doubles means no
// tolerance is needed, but the formats here must follow the report's.
TEST(LongReportEndToEnd, EuropeanWithSupplementaryReinforcementPrintsTheStoredResults) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);

    TProject project;
    // The lambda sets up the position for the calculation. An assertion is used because all that
    // follows reads the results, which a failed calculation would not provide.
    ASSERT_EQ(CalculatePosition(project, pmEurope, kReportRailGUID, kEndToEndBoltGUID,
                                [](TPosition& p) {
                                    p.Channel().SetLaenge(1000);
                                    SingleLoad(p).SetNdesign(8);
                                    SingleLoad(p).SetVydesign(2);
                                    p.Geometry().SetBetondicke(300);
                                    p.Reinforcement().SetVorhanden(true);
                                }),
              0);
    TPosition* p = project.Positions().Position(0);

    // what the calculation stored for every anchor and load point of every load position
    std::set<std::string> values, ratios;
    // The first result is the one compared; the loops below walk its load positions, and within
    // these the anchors and then the load points.
    TResult* stored = p->Results().Items(0);
    for (int i = 0; i < stored->Laststellungslist().Count(); ++i) {
        const auto* ls = dynamic_cast<const TLaststellungEU*>(stored->Laststellungslist().Items(i));
        // In the European mode the load positions must be of the EU class. Ending the test here
        // keeps the null pointer of a failed cast from being used in the loops below.
        ASSERT_NE(ls, nullptr);
        for (int k = 0; k < ls->Ankerlasten().Count(); ++k) {
            const auto* a = dynamic_cast<const TAnchorLoadEU*>(ls->Ankerlasten().Items(k));
            // A braced list in a range-for needs one common element type. The casts provide it
            // even where the accessors return references to different classes derived from
            // TNachweis. A new kind of verification must be added to this list, or its printed
            // lines will be reported as not stored.
            for (const TNachweis* n :
                 {(const TNachweis*)&a->ZugAnker(), (const TNachweis*)&a->ZugAnkerSchiene(),
                  (const TNachweis*)&a->ZugHerausziehen(), (const TNachweis*)&a->ZugBetonausbruch(),
                  (const TNachweis*)&a->ZugZusatzbewehrung(), (const TNachweis*)&a->ZugVerbundbewehrung(),
                  (const TNachweis*)&a->QuerXAnkerSchiene(), (const TNachweis*)&a->QuerYAnkerSchiene(),
                  (const TNachweis*)&a->QuerPryOut(), (const TNachweis*)&a->QuerBetonkantenbruch1_1(),
                  (const TNachweis*)&a->QuerBetonkantenbruch1_2(), (const TNachweis*)&a->QuerBetonkantenbruch2_1(),
                  (const TNachweis*)&a->QuerBetonkantenbruch2_2(), (const TNachweis*)&a->QuerZusatzbewehrung(),
                  (const TNachweis*)&a->QuerVerbundversagen(), (const TNachweis*)&a->QuerTolvar_Veda(),
                  (const TNachweis*)&a->QuerTolvar_Ved()})
                Collect(*n, values, ratios);
        }
        // The load points carry their own checks, those of the channel lips, the bolt and the
        // bending of the channel, so the anchors alone would not cover the steel chapters.
        for (int k = 0; k < ls->Bemessungslasten().Count(); ++k) {
            const auto* d = dynamic_cast<const TDesignLoadEU*>(ls->Bemessungslasten().Items(k));
            for (const TNachweis* n :
                 {(const TNachweis*)&d->ZugProfilschenkel(), (const TNachweis*)&d->ZugSchraube(),
                  (const TNachweis*)&d->ZugBiegungSchiene(), (const TNachweis*)&d->QuerxSchraube(),
                  (const TNachweis*)&d->QuerySchraube(), (const TNachweis*)&d->QuerXProfilschenkel(),
                  (const TNachweis*)&d->QuerYProfilschenkel(), (const TNachweis*)&d->QuerxMitHebelarm(),
                  (const TNachweis*)&d->QuerYMitHebelarm()})
                Collect(*n, values, ratios);
        }
        // The interaction comes back as a record of percentages, not as a TNachweis, so Collect
        // cannot take it. Its four values go straight into the ratios: 64.0 becomes "0.64".
        const TInteraktionResultEU r = ls->GetInteraktion(p->ReinforcementShear().Bemessungsvorschrift(), true, 100);
        for (double v : {r.ValueAnchorBeton, r.ValueAnchorStahl, r.ValueLoadRail, r.ValueLoadScrew})
            ratios.insert(FormatFixed(v / 100, 2));
    }

    // The directory is kept between runs, and create_directories does not mind if it already
    // exists. Fixed file names mean that a new run replaces the output of the last one.
    const fs::path dir = fs::path(ANKORADE_SCREENSHOT_DIR) / "long-report";
    fs::create_directories(dir);
    const fs::path file = dir / "europe-reinforced.wqx";
    const fs::path pdf = dir / "europe-reinforced-long.pdf";
    // The project has to be saved first, because PrintReport is given the file and not the object
    // in memory. The expected values come from memory, so a number that changes on its way through
    // the file shows up as a mismatch.
    ASSERT_TRUE(project.SaveToFile(file.string()));
    ASSERT_EQ(PrintReport(file, pdf, "long"), 0);
    int code = -1;
    // The -layout option keeps text that stands side by side on one output line, which the
    // line-by-line search below depends on: a formula and its result must not be torn apart. The
    // final "-" sends the text to standard output, where Shell picks it up.
    const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -", code);
    ASSERT_EQ(code, 0) << text;
    // The page images are for a person to look at and nothing below reads them, so the exit status
    // of this call is not asserted.
    Shell("pdftoppm -r 60 -png '" + pdf.string() + "' '" + (dir / "europe-reinforced-long").string() + "'", code);

    const size_t from = text.find("Steel failure");
    const size_t to = text.find("Summary of the calculations");
    ASSERT_NE(from, std::string::npos) << text;
    ASSERT_NE(to, std::string::npos) << text;
    // Cuts out the verification chapters. Numbers before them or in the summary, such as entered
    // loads, are not results of a verification and would be reported as unknown values.
    const std::string chapters = text.substr(from, to - from);
    EXPECT_NE(chapters.find("Proof steel failure anchor"), std::string::npos) << chapters;

    // the last value of a resistance line, and the ratio of a utilisation row
    const std::regex resistance(R"(= (-?\d+\.\d\d) kN\s*$)");
    // The signs are written as alternatives and not as a character class, because std::regex works
    // on single chars here and ≤ and ≈ take several bytes in UTF-8. In "= 0.87 ≤ 1.00" the group
    // catches 0.87; a ratio without a comparison sign after it is ignored.
    const std::regex utilisation(R"(= (\d+\.\d\d) (≤|>|≈) )");
    int resistances = 0, utilisations = 0;
    std::istringstream lines(chapters);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        // The pattern is tied to the end of the line, so intermediate values are passed over: in
        // "= 1.50 · 20.00 = 30.00 kN" it catches 30.00. The number is looked up with exactly the
        // digits the report shows.
        if (std::regex_search(line, m, resistance)) {
            ++resistances;
            EXPECT_TRUE(values.count(m[1].str())) << m[1].str() << " kN is no stored value: " << line;
        }
        // A second if and not an else, since a laid-out line may hold a resistance as well as a
        // utilisation, and both are then checked.
        if (std::regex_search(line, m, utilisation)) {
            ++utilisations;
            EXPECT_TRUE(ratios.count(m[1].str())) << m[1].str() << " is no stored utilisation: " << line;
        }
    }
    // The loop passes without a single check if no line matches, for instance after a change of
    // wording or units in the report. These lower limits turn such an empty run into a failure.
    EXPECT_GE(resistances, 5) << chapters;
    EXPECT_GE(utilisations, 5) << chapters;
}

// The US imperial twin over the tension and shear chapters: every design strength ending a line
// and every utilisation row is a stored result.
TEST(LongReportEndToEnd, USImperialTensionChapterPrintsTheStoredResults) {
    TGetResources texts(lseng);
    TBoundTexts bound(texts);

    TProject project;
    ASSERT_EQ(CalculatePosition(project, pmUSA_imperial, kReportRailGUID, kEndToEndBoltGUID,
                                [](TPosition& p) {
                                    p.Channel().SetLaenge(40);
                                    SingleLoad(p).SetNdesign(600);
                                    SingleLoad(p).SetVydesign(200);
                                    p.Geometry().SetBetondicke(12);
                                }),
              0);
    TPosition* p = project.Positions().Position(0);

    std::set<std::string> values, ratios;
    TResult* stored = p->Results().Items(0);
    // Differs from Collect in its formats: imperial forces and moments are looked up without
    // decimals, so 1235.0 is stored as "1235", and there is no form divided by 10 because kNcm
    // does not occur in this unit system.
    const auto collect = [&](const TNachweis& n) {
        if (!n.NachweisGefuehrt()) return;
        for (int id = 100; id < 130; ++id)
            if (TStoredValues::Has(n, id)) values.insert(FormatFixed(TStoredValues::Get(n, id), 0));
        // The ratio keeps two decimals in this mode too, so the utilisation pattern is the same as
        // in the European test.
        ratios.insert(FormatFixed(n.Eta() / 100, 2));
    };
    for (int i = 0; i < stored->Laststellungslist().Count(); ++i) {
        const auto* ls = dynamic_cast<const TLaststellungUS*>(stored->Laststellungslist().Items(i));
        ASSERT_NE(ls, nullptr);
        for (int k = 0; k < ls->Ankerlasten().Count(); ++k) {
            const auto* a = dynamic_cast<const TAnchorLoadUS*>(ls->Ankerlasten().Items(k));
            for (const TNachweis* n : {(const TNachweis*)&a->ZugAnker(), (const TNachweis*)&a->ZugAnkerSchiene(),
                                       (const TNachweis*)&a->ZugHerausziehen(), (const TNachweis*)&a->ZugBetonausbruch(),
                                       (const TNachweis*)&a->ZugZusatzbewehrung(),
                                       (const TNachweis*)&a->ZugVerbundbewehrung(),
                                       // the shear chapter prints its values in the same way
                                       (const TNachweis*)&a->QuerYAnker1(), (const TNachweis*)&a->QuerYAnker2(),
                                       (const TNachweis*)&a->QuerXAnker1(), (const TNachweis*)&a->QuerXAnker2(),
                                       (const TNachweis*)&a->QuerYAnkerSchiene1(),
                                       (const TNachweis*)&a->QuerYAnkerSchiene2(),
                                       (const TNachweis*)&a->QuerXAnkerSchiene1(),
                                       (const TNachweis*)&a->QuerXAnkerSchiene2(), (const TNachweis*)&a->QuerPryOut(),
                                       (const TNachweis*)&a->QuerBetonkantenbruch1_1(),
                                       (const TNachweis*)&a->QuerBetonkantenbruch1_2(),
                                       (const TNachweis*)&a->QuerBetonkantenbruch2_1(),
                                       (const TNachweis*)&a->QuerBetonkantenbruch2_2()})
                collect(*n);
        }
        for (int k = 0; k < ls->Bemessungslasten().Count(); ++k) {
            const auto* d = dynamic_cast<const TDesignLoadUS*>(ls->Bemessungslasten().Items(k));
            // The US load points have numbered pairs for the shear of the channel lips where the
            // EU class has one check per direction, so the list of the European test cannot be
            // reused.
            for (const TNachweis* n : {(const TNachweis*)&d->ZugProfilschenkel(), (const TNachweis*)&d->ZugSchraube(),
                                       (const TNachweis*)&d->ZugBiegungSchiene(),
                                       (const TNachweis*)&d->QuerYProfilschenkel1(),
                                       (const TNachweis*)&d->QuerYProfilschenkel2(),
                                       (const TNachweis*)&d->QuerXProfilschenkel1(),
                                       (const TNachweis*)&d->QuerXProfilschenkel2(),
                                       (const TNachweis*)&d->QuerySchraube(), (const TNachweis*)&d->QuerxSchraube()})
                collect(*n);
        }
    }

    const fs::path dir = fs::path(ANKORADE_SCREENSHOT_DIR) / "long-report";
    fs::create_directories(dir);
    const fs::path file = dir / "us-imperial.wqx";
    const fs::path pdf = dir / "us-imperial-long.pdf";
    ASSERT_TRUE(project.SaveToFile(file.string()));
    ASSERT_EQ(PrintReport(file, pdf, "long"), 0);
    int code = -1;
    const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -", code);
    ASSERT_EQ(code, 0) << text;
    Shell("pdftoppm -r 60 -png '" + pdf.string() + "' '" + (dir / "us-imperial-long").string() + "'", code);

    // The search text stops inside the bracket, so the rest of the heading may change without
    // breaking the test.
    const size_t from = text.find("Tension Loads (AC232");
    // tension and shear chapters; the interaction lines print the interaction record, not a verification
    size_t to = text.find("Combined Tension and Shear Loads");
    // Without an interaction chapter the summary is the next limit. If neither heading is found,
    // the assertion below stops the test before the text is cut.
    if (to == std::string::npos) to = text.find("Summary of the calculations");
    ASSERT_NE(from, std::string::npos) << text;
    ASSERT_NE(to, std::string::npos) << text;
    // Searching from the tension heading onwards makes sure that the shear heading follows it; a
    // mention earlier in the report does not count.
    ASSERT_NE(text.find("Shear Loads (AC232", from), std::string::npos) << text;
    const std::string chapter = text.substr(from, to - from);
    // Takes whole numbers only: in "= 12.50 lbs" the digits end at the point and the line is
    // passed over. This fits the formats of the set filled above, which have no decimals.
    const std::regex strength(R"(= (-?\d+) (lbs|lb-in)\s*$)");
    const std::regex utilisation(R"(= (\d+\.\d\d) (≤|>|≈) )");
    int strengths = 0, utilisations = 0;
    std::istringstream lines(chapter);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, strength)) {
            ++strengths;
            EXPECT_TRUE(values.count(m[1].str())) << m[1].str() << " is no stored value: " << line;
        }
        if (std::regex_search(line, m, utilisation)) {
            ++utilisations;
            EXPECT_TRUE(ratios.count(m[1].str())) << m[1].str() << " is no stored utilisation: " << line;
        }
    }
    // As in the European test, the limits guard against a run in which the patterns match nothing.
    EXPECT_GE(strengths, 5) << chapter;
    EXPECT_GE(utilisations, 5) << chapter;
}

// ---- every kind of position ------------------------------------------------------------------
// One position per mode and kind calculated by the real libraries and printed through report-pdf's steps:
// every resistance that ends a formula line and every utilisation of the verification chapters
// is a value the calculation stored (to the printed digits), and the blocks the position is
// about are there.

// Every verification object of the stored results, whatever the method.
std::vector<const TNachweis*> StoredChecks(const TResult& result) {
    // The pointers refer to objects inside the result and are not owned by the list. They may be
    // used only as long as the result lives and is not calculated again.
    std::vector<const TNachweis*> out;
    // The parameter type fixes the element type, so pointers to derived classes convert by
    // themselves and the lists below need no casts.
    const auto add = [&](std::initializer_list<const TNachweis*> checks) { out.insert(out.end(), checks); };
    for (int i = 0; i < result.Laststellungslist().Count(); ++i) {
        const TCustomLaststellung* ls = result.Laststellungslist().Items(i);
        for (int k = 0; k < ls->Ankerlasten().Count(); ++k) {
            // A load of another class gives null and adds nothing. The EU and US casts can
            // therefore stand one after the other, and the same loop serves all modes without
            // being told which one it has.
            if (const auto* a = dynamic_cast<const TAnchorLoadEU*>(ls->Ankerlasten().Items(k)))
                add({&a->ZugAnker(), &a->ZugAnkerSchiene(), &a->ZugHerausziehen(), &a->ZugBetonausbruch(),
                     &a->ZugZusatzbewehrung(), &a->ZugVerbundbewehrung(), &a->QuerXAnkerSchiene(),
                     &a->QuerYAnkerSchiene(), &a->QuerPryOut(), &a->QuerBetonkantenbruch1_1(),
                     &a->QuerBetonkantenbruch1_2(), &a->QuerBetonkantenbruch2_1(), &a->QuerBetonkantenbruch2_2(),
                     &a->QuerZusatzbewehrung(), &a->QuerVerbundversagen(), &a->QuerTolvar_Veda(),
                     &a->QuerTolvar_Ved()});
            if (const auto* a = dynamic_cast<const TAnchorLoadUS*>(ls->Ankerlasten().Items(k)))
                add({&a->ZugAnker(), &a->ZugAnkerSchiene(), &a->ZugHerausziehen(), &a->ZugBetonausbruch(),
                     &a->ZugZusatzbewehrung(), &a->ZugVerbundbewehrung(), &a->QuerYAnker1(), &a->QuerYAnker2(),
                     &a->QuerXAnker1(), &a->QuerXAnker2(), &a->QuerYAnkerSchiene1(), &a->QuerYAnkerSchiene2(),
                     &a->QuerXAnkerSchiene1(), &a->QuerXAnkerSchiene2(), &a->QuerPryOut(),
                     &a->QuerBetonkantenbruch1_1(), &a->QuerBetonkantenbruch1_2(), &a->QuerBetonkantenbruch2_1(),
                     &a->QuerBetonkantenbruch2_2(), &a->QuerTolvar_Veda(), &a->QuerTolvar_Ved()});
        }
        // Same pattern for the load points. Here the checks with lever arm are included for both
        // methods, which the stand-off cases below need.
        for (int k = 0; k < ls->Bemessungslasten().Count(); ++k) {
            if (const auto* d = dynamic_cast<const TDesignLoadEU*>(ls->Bemessungslasten().Items(k)))
                add({&d->ZugProfilschenkel(), &d->ZugSchraube(), &d->ZugBiegungSchiene(), &d->QuerxSchraube(),
                     &d->QuerySchraube(), &d->QuerXProfilschenkel(), &d->QuerYProfilschenkel(),
                     &d->QuerxMitHebelarm(), &d->QuerYMitHebelarm()});
            if (const auto* d = dynamic_cast<const TDesignLoadUS*>(ls->Bemessungslasten().Items(k)))
                add({&d->ZugProfilschenkel(), &d->ZugSchraube(), &d->ZugBiegungSchiene(),
                     &d->QuerYProfilschenkel1(), &d->QuerYProfilschenkel2(), &d->QuerXProfilschenkel1(),
                     &d->QuerXProfilschenkel2(), &d->QuerySchraube(), &d->QuerxSchraube(),
                     &d->QuerYMitHebelarm(), &d->QuerxMitHebelarm()});
        }
        // These two checks belong to the load position as a whole and not to an anchor or load
        // point, so they are added once per position, after the inner loops.
        if (const auto* eu = dynamic_cast<const TLaststellungEU*>(ls))
            add({&eu->DynamicNW(), &eu->BetonDruckSpannung()});
        if (const auto* us = dynamic_cast<const TLaststellungUS*>(ls))
            add({&us->DynamicNW(), &us->BetonDruckSpannung()});
    }
    return out;
}

// One parameter set of the test below. It is an aggregate filled by position, so the order of the
// fields matters: the cases that give five values leave rail and bolt at their defaults. The name
// has to be unique, since it forms both the test name and the names of the output files.
struct KindCase {
    const char* name;
    TProductMode mode;
    std::function<void(TPosition&)> setup;
    std::vector<std::string> printed;     // texts the long report must hold
    std::vector<std::string> notPrinted;  // and texts it must not
    const char* rail = kReportRailGUID;
    const char* bolt = kEndToEndBoltGUID;

    // The case of a position that the other end-to-end tests print too.
    static KindCase Of(const TEndToEndPosition& position, std::vector<std::string> printed,
                       std::vector<std::string> notPrinted) {
        // Follows the order in which the fields are declared; moving a field means changing this
        // list too. Rail and bolt are passed on explicitly, because a shared position may use
        // other ones than the defaults.
        return {position.name,         position.mode, position.setup, std::move(printed),
                std::move(notPrinted), position.rail, position.bolt};
    }
};

// Needs no set-up of its own; it only ties the parameter type to the tests.
class LongReportKinds : public testing::TestWithParam<KindCase> {};

TEST_P(LongReportKinds, PrintTheStoredResults) {
    const KindCase& c = GetParam();
    TGetResources texts(lseng);
    TBoundTexts bound(texts);

    TProject project;
    // Mode, rail, bolt and set-up all come from the case, so from here on the code must not assume
    // a particular method.
    ASSERT_EQ(CalculatePosition(project, c.mode, c.rail, c.bolt, c.setup), 0);
    TPosition* p = project.Positions().Position(0);

    const bool imperial = c.mode == pmUSA_imperial;
    std::set<std::string> values, ratios;
    const TResult& stored = *p->Results().Items(0);
    for (const TNachweis* n : StoredChecks(stored)) {
        if (!n->NachweisGefuehrt()) continue;
        for (int id = 100; id < 130; ++id) {
            if (!TStoredValues::Has(*n, id)) continue;
            // A stored 125.0 is accepted as "125.00", "125" and "12.50". All three forms go in for
            // each mode, which keeps this loop free of unit rules; the pattern for the printed
            // lines is what depends on the mode.
            const double v = TStoredValues::Get(*n, id);
            // as stored, with the imperial forces' two formats, and Nm printed as kNcm
            for (const std::string& f : {FormatFixed(v, 2), FormatFixed(v, 0), FormatFixed(v / 10, 2)})
                values.insert(f);
            // The ids that hold a β are not told apart from the others, so each stored value is
            // also entered as a ratio: 85.0 becomes "0.85".
            ratios.insert(FormatFixed(v / 100, 2));  // the β values of the dynamic loads
        }
        // the stirrup method's sums, which the model takes from its stored arrangements
        if (const auto* t = dynamic_cast<const TQuerTolvarEU*>(n)) {
            // These two sums are read through accessors of the EU stirrup class, as the loop over
            // the ids sees only what is stored under an id.
            values.insert(FormatFixed(t->VrkCBondHook(), 2));
            values.insert(FormatFixed(t->VrkCAsFyk(), 2));
        }
        ratios.insert(FormatFixed(n->Eta() / 100, 2));
    }
    // A separate pass over the load positions, because StoredChecks returns verifications and the
    // interaction is a record without that base class.
    for (int i = 0; i < stored.Laststellungslist().Count(); ++i) {
        const TCustomLaststellung* ls = stored.Laststellungslist().Items(i);
        const auto add = [&](std::initializer_list<double> vs) {
            for (double v : vs) ratios.insert(FormatFixed(v / 100, 2));
        };
        if (const auto* eu = dynamic_cast<const TLaststellungEU*>(ls)) {
            const TInteraktionResultEU r = eu->GetInteraktion(p->ReinforcementShear().Bemessungsvorschrift(), true, 100);
            add({r.ValueAnchorBeton, r.ValueAnchorStahl, r.ValueLoadRail, r.ValueLoadScrew});
        }
        if (const auto* us = dynamic_cast<const TLaststellungUS*>(ls)) {
            // The US record has one value more than the EU one, for the connection between anchor
            // and channel. Leaving it out would make its printed ratio look unknown.
            const TInteraktionResultUS r = us->GetInteraktion(p->ReinforcementShear().Bemessungsvorschrift(), true, 100);
            add({r.ValueAnchorBeton, r.ValueAnchorStahl, r.ValueAnchorConnectionStahl, r.ValueLoadRail,
                 r.ValueLoadScrew});
        }
    }

    const fs::path dir = fs::path(ANKORADE_SCREENSHOT_DIR) / "long-report";
    fs::create_directories(dir);
    const fs::path file = dir / (std::string(c.name) + ".wqx");
    const fs::path pdf = dir / (std::string(c.name) + "-long.pdf");
    ASSERT_TRUE(project.SaveToFile(file.string()));
    ASSERT_EQ(PrintReport(file, pdf, "long"), 0);
    int code = -1;
    const std::string text = Shell("pdftotext -layout '" + pdf.string() + "' -", code);
    ASSERT_EQ(code, 0) << text;
    Shell("pdftoppm -r 60 -png '" + pdf.string() + "' '" + (dir / (std::string(c.name) + "-long")).string() + "'",
          code);

    // Both US modes share the tension heading. The cut runs up to the summary and so includes the
    // interaction chapter, whose ratios were added above.
    const size_t from = text.find(c.mode == pmEurope ? "Steel failure" : "Tension Loads (AC232");
    const size_t to = text.find("Summary of the calculations");
    ASSERT_NE(from, std::string::npos) << text;
    ASSERT_NE(to, std::string::npos) << text;
    const std::string chapters = text.substr(from, to - from);
    // Both lists are checked against the chapters alone. A text listed as not printed may
    // therefore still stand elsewhere in the report, such as in the summary.
    for (const std::string& t : c.printed) EXPECT_NE(chapters.find(t), std::string::npos) << t << "\n" << chapters;
    for (const std::string& t : c.notPrinted) EXPECT_EQ(chapters.find(t), std::string::npos) << t << "\n" << chapters;

    // Imperial results may come with or without decimals, metric ones always need two. The
    // optional decimals form an inner group, so the first group is still the whole number and the
    // lookup below works for both patterns.
    const std::regex resistance(imperial ? R"(= (-?\d+(\.\d\d)?) (lbs|lb-in)\s*$)"
                                         : R"(= (-?\d+\.\d\d) (kN|Nm|kNcm)\s*$)");
    const std::regex utilisation(R"(= (\d+\.\d\d) (≤|>|≈) )");
    int resistances = 0, utilisations = 0;
    std::istringstream lines(chapters);
    for (std::string line; std::getline(lines, line);) {
        std::smatch m;
        if (std::regex_search(line, m, resistance)) {
            ++resistances;
            EXPECT_TRUE(values.count(m[1].str())) << m[1].str() << " is no stored value: " << line;
        }
        if (std::regex_search(line, m, utilisation)) {
            ++utilisations;
            EXPECT_TRUE(ratios.count(m[1].str())) << m[1].str() << " is no stored utilisation: " << line;
        }
    }
    // The long reports of these cases must give at least eight lines of each sort; fewer means
    // that a pattern or a chapter has been lost.
    EXPECT_GE(resistances, 8) << chapters;
    EXPECT_GE(utilisations, 8) << chapters;
    // Failed expectations do not end the test, so the text is also written when numbers did not
    // match, which is when it is most useful. The temporary stream is closed at the end of the
    // statement.
    std::ofstream(dir / (std::string(c.name) + "-long.txt")) << text;
}


// Each case becomes a test of its own. Where reinforcement governs, the second list matters as
// much as the first: the proof it stands in for, such as the concrete cone under tension or one of
// the concrete edges under shear, must be absent from the chapters.
INSTANTIATE_TEST_SUITE_P(
    Kinds, LongReportKinds,
    testing::Values(
        // option D with half of each load seismic: the amplified loads carry Ω
        KindCase{"us-imperial-seismic", pmUSA_imperial,
                 [](TPosition& p) {
                     p.Channel().SetLaenge(40);
                     p.Geometry().SetBetondicke(12);
                     p.Loads().SetSeismicType(seiOptionD);
                     p.Loads().SetSeismicValue(2);
                     p.Loads().SetSeismicKategorieType(seikAB);
                     SingleLoad(p).SetNdesign(600);
                     SingleLoad(p).SetVydesign(200);
                     // 300 of 600 in tension and 100 of 200 in shear are the seismic halves.
                     SingleLoad(p).SetNue(300);
                     SingleLoad(p).SetVuey(100);
                 },
                 {"ua\u03A9", "Proof concrete cone", "Combined Tension and Shear Loads"},
                 {}},
        // option B: the concrete tension strengths reduced by 0.75
        KindCase{"us-metric-seismic-b", pmUSA_metric,
                 [](TPosition& p) {
                     p.Channel().SetLaenge(1000);
                     p.Geometry().SetBetondicke(300);
                     p.Loads().SetSeismicType(seiOptionB);
                     p.Loads().SetSeismicKategorieType(seikAB);
                     SingleLoad(p).SetNdesign(3);
                     SingleLoad(p).SetVydesign(1);
                     // Half of the tension load of 3 is seismic; this case sets no seismic part
                     // for the shear load.
                     SingleLoad(p).SetNue(1.5);
                 },
                 {"0.75 \u00B7 \u03A6N"},
                 {}},
        // stand-off mounting near an edge: the bolt with lever arm in kNcm and cm, the edges
        KindCase{"us-metric-standoff", pmUSA_metric,
                 [](TPosition& p) {
                     p.Channel().SetLaenge(1000);
                     p.Geometry().SetBetondicke(300);
                     // The edge needs the flag as well as the distance. The expected proof for
                     // ca1,1 belongs to this edge.
                     p.Geometry().SetHasC1_1(true);
                     p.Geometry().SetC1_1Schiene(150);
                     p.Geometry().SetAbstandsmontage(true);
                     // With 10 for both the stand-off and the thickness of the fixture, e + t/2
                     // and t + e/2 both come to 15. The numbers cannot show which formula was
                     // printed, so the two text lists have to.
                     p.Geometry().SetAbstand(10);
                     p.Geometry().SetAnbauteildicke(10);
                     p.Geometry().SetAbstandsmontage_Alpham(2);
                     SingleLoad(p).SetNdesign(3);
                     SingleLoad(p).SetVydesign(1);
                 },
                 {"kNcm", "(e + t/2)", "Proof concrete edge ca1,1", "Proof pry-out"},
                 {"(t + e/2)"}},
        // mounted with a stand-off: the bolt's lever arm across the channel takes t before e
        KindCase{"europe-general-bracket", pmEurope,
                 [](TPosition& p) {
                     // Bracket returns a set-up function, which is called here at once; the
                     // stand-off is then added to the finished bracket position.
                     Bracket(cpGeneralBracket)(p);
                     p.Geometry().SetAbstandsmontage(true);
                     p.Geometry().SetAbstand(10);
                     p.Geometry().SetAnbauteildicke(10);
                     p.Geometry().SetAbstandsmontage_Alpham(2);
                 },
                 {"Proof steel failure bolt", "(t + e/2)"},
                 {"(e + t/2)"}},
        KindCase::Of(end_to_end_positions::EuropeShearReinforcementGoverns(),
                     {"Proof steel failure of supplementary reinforcement",
                      "Proof anchorage failure of supplementary reinforcement", "Proof concrete edge c21"},
                     {"Proof concrete edge c11"}),
        KindCase::Of(end_to_end_positions::EuropeEdgeStirrupsGovern(),
                     {"Proof according to ETA (Anchor", "Proof according to ETA with substitute load",
                      "Proof concrete edge c21"},
                     {"Proof concrete edge c11"}),
        KindCase::Of(end_to_end_positions::USMetricAnchorReinforcement(),
                     {"Proof anchor reinforcement (Anchor", "Proof concrete edge ca2,1"},
                     {"Proof concrete edge ca1,1"}),
        // a US bracket with a stand-off: the bolt's lever arm across the channel, t before e
        KindCase{"us-imperial-top-of-slab-bracket", pmUSA_imperial,
                 [](TPosition& p) {
                     // The second argument goes with the imperial cases; the metric and European
                     // ones leave it out.
                     Bracket(cpTopOfSlabBracket, true)(p);
                     p.Geometry().SetAbstandsmontage(true);
                     // As in the metric cases both lengths are equal, 0.4 + 0.2 = 0.6 either way,
                     // so again the texts decide between the two formulas.
                     p.Geometry().SetAbstand(0.4);
                     p.Geometry().SetAnbauteildicke(0.4);
                     p.Geometry().SetAbstandsmontage_Alpham(2);
                 },
                 {"Proof steel failure bolt", "(t + e/2)", "lb-in"},
                 {"(e + t/2)"}},
        KindCase{"europe-front-face-bracket", pmEurope, Bracket(cpFrontFaceBracket), {"Proof steel failure bolt"},
                 {}},
        KindCase{"europe-top-of-slab-bracket", pmEurope, Bracket(cpTopOfSlabBracket), {"Proof steel failure bolt"},
                 {}},
        KindCase{"us-imperial-general-bracket", pmUSA_imperial, Bracket(cpGeneralBracket, true),
                 {"Proof steel failure bolt"}, {}},
        KindCase{"us-imperial-front-face-bracket", pmUSA_imperial, Bracket(cpFrontFaceBracket, true),
                 {"Proof steel failure bolt"}, {}},
        KindCase{"us-metric-general-bracket", pmUSA_metric, Bracket(cpGeneralBracket), {"Proof steel failure bolt"},
                 {}},
        KindCase{"us-metric-front-face-bracket", pmUSA_metric, Bracket(cpFrontFaceBracket),
                 {"Proof steel failure bolt"}, {}},
        KindCase{"us-metric-top-of-slab-bracket", pmUSA_metric, Bracket(cpTopOfSlabBracket),
                 {"Proof steel failure bolt"}, {}},
        KindCase::Of(end_to_end_positions::EuropeTensionReinforcementGoverns(),
                     {"Proof steel failure of supplementary reinforcement",
                      "Proof anchorage failure of supplementary reinforcement"},
                     {"Proof concrete cone"})),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in parameter names, so
        // "us-imperial-seismic" runs as us_imperial_seismic. The output files keep the hyphens.
        std::string n = info.param.name;
        for (char& ch : n)
            if (ch == '-') ch = '_';
        return n;
    });

}  // namespace

}  // namespace sections_long_end_to_end_test
