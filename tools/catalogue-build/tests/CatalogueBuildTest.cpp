// The catalogue build: the shipped source data built and read back through the catalogue classes,
// the refusal of bad source rows, the agreement of the three product-mode rows, and what the
// sample data offers to the features that use it.

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "CatalogueBuild.h"
#include "FileChecksum.h"
#include "MemoryStream.h"
#include "PraxorDB.h"

namespace catalogue_build_test {

namespace {

using nlohmann::json;
namespace fs = std::filesystem;
using catalogue_build::CatalogueSource;
using catalogue_build::CatalogueSourceError;

// The folder comes from a macro that the build has to define as something a path can be made from.
// Tests only read from it: those that need bad data change a parsed copy in memory or write an
// altered copy into a temporary folder.
const fs::path kSourceDir = ANKORADE_CATALOGUE_SOURCE_DIR;
// The coverage case for the default channel looks this GUID up in the built list. That row must
// stay in the source as a plain steel channel that is neither dynamic nor a supervisor channel,
// with a two-anchor length of 300 mm.
constexpr const char* kDefaultRailGuid = "{83B21312-1B3E-407C-A61C-C3964840D82C}";

// A fresh folder under the temporary directory, removed with its contents.
class TempDir {
  public:
    // mkdtemp creates the folder and writes its unique name over the six X characters in place, so
    // it needs a writable buffer, and the finished name is read from that same buffer afterwards.
    // If it fails, the constructor throws before there is a folder to remove, and the destructor
    // does not run.
    TempDir() {
        std::string pattern = (fs::temp_directory_path() / "catalogue_build_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        FPath = pattern;
    }
    // The error_code overload reports a failed removal without throwing, since an exception
    // leaving a destructor would end the whole test run. The result is ignored: a folder left
    // behind does not fail a test.
    ~TempDir() {
        std::error_code ec;
        fs::remove_all(FPath, ec);
    }
    const fs::path& Path() const { return FPath; }

  private:
    fs::path FPath;
};

// Writes the four documents under the names ReadCatalogueSource looks for, so a changed source can
// go through the whole command. The folder must exist already, because an ofstream does not create
// one. The table holds pointers so that the large documents are not copied.
void WriteSource(const CatalogueSource& source, const fs::path& dir) {
    const std::pair<const char*, const json*> files[] = {
        {catalogue_build::kRailsSourceName, &source.rails},
        {catalogue_build::kRailsLengthSourceName, &source.lengths},
        {catalogue_build::kScrewsSourceName, &source.screws},
        {catalogue_build::kScrewConnectSourceName, &source.connections}};
    // The temporary stream is closed at the end of its statement, so a file is complete before the
    // next is opened. The indent of 2 also puts a space after each colon, and the test for a field
    // written twice searches for text in exactly that form.
    for (const auto& [name, document] : files) std::ofstream(dir / name) << document->dump(2);
}

// The shipped source, built once into a temporary data folder and loaded as the program loads it.
struct SampleData {
    // Reads the source twice on purpose: once here, to keep the JSON that the read-back tests
    // compare with, and once inside the command, which writes the files the lists are then loaded
    // from. A failure is kept in error instead of being thrown, so that the fixture can report it
    // in each test that uses it.
    SampleData() {
        try {
            source = catalogue_build::ReadCatalogueSource(kSourceDir);
        } catch (const std::exception& e) {
            // An early return leaves loaded at false, which is what SetUp tests; the text explains
            // why.
            error = e.what();
            return;
        }
        std::ostringstream err;
        if (catalogue_build::RunCatalogueBuild(kSourceDir, folder.Path(), err) != 0) {
            error = err.str();
            return;
        }
        const std::string dir = folder.Path().string() + "/";
        // The chain stops at the first file that does not load, so the later lists may still be
        // empty when loaded is false.
        loaded = LoadCatalogueFile(rails, dir, kRailsFileName) &&
                 LoadCatalogueFile(lengths, dir, kRailsLengthFileName) &&
                 LoadCatalogueFile(screws, dir, kScrewsFileName) &&
                 LoadCatalogueFile(connections, dir, kScrewConnectFileName);
        if (!loaded) error = "a built catalogue file did not load";
    }
    // Declared first, so it exists before the constructor body builds into it and is destroyed
    // last, after the lists. The folder and its files stay until the program ends, because the one
    // instance is static.
    TempDir folder;
    CatalogueSource source;
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TDBScrewConnectionlist connections;
    bool loaded = false;
    std::string error;
};

// The data is built at the first call and then shared by the whole test program, read-only.
// Because the constructor stores ordinary errors instead of throwing them, a failed build is also
// done once; a throwing constructor would be run again at every later call.
const SampleData& Sample() {
    static const SampleData data;
    return data;
}

// Base for tests on the built catalogue. The member pointers below are set while the fixture
// object is constructed, so they already trigger the build before SetUp runs. Their addresses are
// valid even when loading failed, but the lists may then be empty, and SetUp stops the test before
// its body reads them.
class SampleCatalogue : public ::testing::Test {
  protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so test bodies may use the
    // lists and the source without checking again.
    void SetUp() override { ASSERT_TRUE(Sample().loaded) << Sample().error; }
    static const json& RailRows() { return Sample().source.rails.at("rails"); }
    static const json& LengthRows() { return Sample().source.lengths.at("lengths"); }
    static const json& ScrewRows() { return Sample().source.screws.at("screws"); }
    static const json& ConnectionRows() { return Sample().source.connections.at("connections"); }
    const TDBRailsList* Rails = &Sample().rails;
    const TDBRailsLengthlist* Lengths = &Sample().lengths;
    const TDBScrewslist* Screws = &Sample().screws;
    const TDBScrewConnectionlist* Connections = &Sample().connections;
};

// ---- read-back: every source field through the catalogue classes --------------------------------

void ExpectField(const json& source, double stored, const std::string& where) {
    // Exact comparison is intended: the file must give back the same double the JSON text parses
    // to, with no rounding on the way. A whole number in the source, such as 100, is converted and
    // compared as 100.0. Which overload is used depends on the return type of the accessor.
    EXPECT_EQ(stored, source.get<double>()) << where;
}
void ExpectField(const json& source, int32_t stored, const std::string& where) {
    EXPECT_EQ(stored, source.get<int32_t>()) << where;
}
// For a flag, get<bool> throws unless the JSON value is true or false, so a 0 or 1 in the source
// would not pass as a flag here.
void ExpectField(const json& source, bool stored, const std::string& where) {
    EXPECT_EQ(stored, source.get<bool>()) << where;
}

// Applied to the field tables, which call it once per field. An entry named hef becomes
// ExpectField(data.at("hef"), row->hef(), where + ".hef"), so the JSON key and the accessor cannot
// drift apart, and a field added to a table is tested without further work. Tag and Kind are not
// used. The function around it must have variables named data, row and where.
#define EXPECT_SOURCE_FIELD(Name, Tag, Kind) ExpectField(data.at(#Name), row->Name(), where + "." #Name);

void ExpectRailData(const json& data, const TDBRailData_EU* row, const std::string& where) {
    // A failed ASSERT returns from this helper, not from the calling test, so a missing data row
    // is reported and the test goes on with the next one. The helpers return void because ASSERT
    // macros need that.
    ASSERT_NE(row, nullptr) << where;
    ANKORADE_DBRAILDATA_EU_FIELDS(EXPECT_SOURCE_FIELD)
}
void ExpectRailData(const json& data, const TDBRailData_US* row, const std::string& where) {
    ASSERT_NE(row, nullptr) << where;
    ANKORADE_DBRAILDATA_US_FIELDS(EXPECT_SOURCE_FIELD)
}
void ExpectScrewData(const json& data, const TDBScrewData_EU* row, const std::string& where) {
    ASSERT_NE(row, nullptr) << where;
    // The stored fields of a bolt row are split over two tables, one shared by the European and
    // the US rows and one of its own. Both must be expanded, or half of the row would go
    // unchecked.
    ANKORADE_DBSCREWDATA_CUSTOM_FIELDS(EXPECT_SOURCE_FIELD)
    ANKORADE_DBSCREWDATA_EU_FIELDS(EXPECT_SOURCE_FIELD)
}
void ExpectScrewData(const json& data, const TDBScrewData_US* row, const std::string& where) {
    ASSERT_NE(row, nullptr) << where;
    ANKORADE_DBSCREWDATA_CUSTOM_FIELDS(EXPECT_SOURCE_FIELD)
    ANKORADE_DBSCREWDATA_US_FIELDS(EXPECT_SOURCE_FIELD)
}
// One function serves all three modes, since the European and both US connection rows convert to
// this pointer type. The fields compared are those in the one connection table.
void ExpectConnectionData(const json& data, const TDBScrewConnectionData_Custom* row,
                          const std::string& where) {
    ASSERT_NE(row, nullptr) << where;
    ANKORADE_DBSCREWCONNECTIONDATA_FIELDS(EXPECT_SOURCE_FIELD)
}

#undef EXPECT_SOURCE_FIELD

void ExpectOutline(const json& points, const TKonturlist* outline, const std::string& where) {
    ASSERT_NE(outline, nullptr) << where;
    // The count has to match before the loop, because the points are then read by index, and
    // reading past the end of a const JSON array is undefined.
    ASSERT_EQ(outline->Count(), static_cast<int>(points.size())) << where;
    for (int i = 0; i < outline->Count(); ++i) {
        const json& p = points[static_cast<size_t>(i)];
        const std::string at = where + "[" + std::to_string(i) + "]";
        EXPECT_EQ(outline->Items(i)->x(), p[0].get<double>()) << at;
        EXPECT_EQ(outline->Items(i)->y(), p[1].get<double>()) << at;
        // A source point is [x, y] or [x, y, bulge]. With two entries the segment is straight, so
        // the stored bulge must be exactly 0; for example [10, 0] is expected back as x 10, y 0,
        // bulge 0.
        EXPECT_EQ(outline->Items(i)->Bulge(), p.size() == 3 ? p[2].get<double>() : 0.0) << at;
    }
}

// The enumeration names of the source against the values the classes read from the stored codes.
template <typename E>
E Named(const json& value, std::initializer_list<std::pair<const char*, E>> names) {
    // Translates the name in the source by a list given at the call, independently of the build
    // tool's own translation, so a wrong code in the file shows up as a different enumerator.
    // Callers name E explicitly because it cannot be deduced from nested braces.
    for (const auto& [name, e] : names)
        if (value.get<std::string>() == name) return e;
    // The function has to return a value, so it cannot use a fatal assertion. It marks the test as
    // failed and returns the first entry, so the list must not be empty; the comparison that
    // follows may then report a second failure.
    ADD_FAILURE() << "unknown name " << value;
    return names.begin()->second;
}

TEST_F(SampleCatalogue, EveryChannelFieldReadsBackAsInTheSource) {
    // The equal count is needed besides the lookups by ID: the loop starts from the source rows
    // and would not notice an additional channel in the built list.
    ASSERT_EQ(Rails->Count(), static_cast<int>(RailRows().size()));
    for (const json& r : RailRows()) {
        const std::string where = "channel " + r.at("ID").dump();
        const TDBRail* rail = Rails->GetRailByID(r.at("ID").get<int32_t>());
        ASSERT_NE(rail, nullptr) << where;
        EXPECT_EQ(rail->GUID(), r.at("GUID").get<std::string>()) << where;
        EXPECT_EQ(rail->Bezeichnung(), r.at("Bezeichnung").get<std::string>()) << where;
        // Material, anchor type and production method are written as names in the JSON but read
        // from the file as enumerators, so they go through Named. A new enumerator used in the
        // source has to be added to these lists, or the test fails with "unknown name".
        EXPECT_EQ(rail->Material(), Named<TRailMaterial>(r.at("Material"), {{"rmSt", rmSt}, {"rmA4", rmA4}}));
        EXPECT_EQ(rail->Ankertyp(),
                  Named<TAnkertyp>(
                      r.at("Ankertyp"),
                      {{"atR", atR}, {"atR1", atR1}, {"atR3", atR3}, {"atT128", atT128}, {"atT140", atT140}}))
            << where;
        EXPECT_EQ(rail->Herstellungsart(),
                  Named<THerstellungsart>(r.at("Herstellungsart"), {{"haKalt", haKalt}, {"haWarm", haWarm}}))
            << where;
        EXPECT_EQ(rail->Ankerbreite(), r.at("Ankerbreite").get<double>()) << where;
        EXPECT_EQ(rail->IsSupervisor(), r.at("IsSupervisor").get<bool>()) << where;
        EXPECT_EQ(rail->IsDynamic(), r.at("IsDynamic").get<bool>()) << where;
        EXPECT_EQ(rail->ShowInUSVersion(), r.at("ShowInUSVersion").get<bool>()) << where;
        // Both outlines are compared point by point and in order, since the order of the points
        // makes the shape.
        ExpectOutline(r.at("RailKontur"), rail->RailKonturlist(), where + " RailKontur");
        ExpectOutline(r.at("AnchorKontur"), rail->AnchorKonturlist(), where + " AnchorKontur");
        ExpectRailData(r.at("DatenEuMetrisch"), rail->EU(), where + " DatenEuMetrisch");
        ExpectRailData(r.at("DatenUsImperial"), rail->US_imperial(), where + " DatenUsImperial");
        ExpectRailData(r.at("DatenUsMetrisch"), rail->US_metrisch(), where + " DatenUsMetrisch");
    }
}

TEST_F(SampleCatalogue, EveryStandardLengthReadsBackWithItsInchLength) {
    ASSERT_EQ(Lengths->Count(), static_cast<int>(LengthRows().size()));
    for (size_t i = 0; i < LengthRows().size(); ++i) {
        const json& r = LengthRows()[i];
        // Lengths are fetched by position, not by ID, so this also checks that the build keeps the
        // order of the source rows.
        const TDBRailsLength* row = Lengths->Items(static_cast<int>(i));
        const std::string where = "length " + r.at("ID").dump();
        ASSERT_NE(row, nullptr) << where;
        EXPECT_EQ(row->ID(), r.at("ID").get<int32_t>()) << where;
        EXPECT_EQ(row->GUID(), r.at("GUID").get<std::string>()) << where;
        EXPECT_EQ(row->IDRail(), r.at("IDRail").get<int32_t>()) << where;
        EXPECT_EQ(row->Laenge(), r.at("Laenge").get<int32_t>()) << where;
        EXPECT_EQ(row->AnzahlAnker(), r.at("AnzahlAnker").get<int32_t>()) << where;
        EXPECT_EQ(row->Berechnung3_2(), r.at("Berechnung3_2").get<bool>()) << where;
        // Stored, not defaulted: a position's length converts with 25 mm to the inch.
        EXPECT_EQ(row->LaengeInch(), row->Laenge() / 25.0) << where;
    }
}

TEST_F(SampleCatalogue, EveryBoltFieldReadsBackAsInTheSource) {
    ASSERT_EQ(Screws->Count(), static_cast<int>(ScrewRows().size()));
    for (const json& r : ScrewRows()) {
        const std::string where = "bolt " + r.at("ID").dump();
        // Fetched by ID, so the lookup that connections rely on to find their bolt is tested along
        // with the fields.
        const TDBScrew* screw = Screws->GetScrewByID(r.at("ID").get<int32_t>());
        ASSERT_NE(screw, nullptr) << where;
        EXPECT_EQ(screw->GUID(), r.at("GUID").get<std::string>()) << where;
        EXPECT_EQ(screw->Bezeichnung(), r.at("Bezeichnung").get<std::string>()) << where;
        EXPECT_EQ(screw->Guete(), Named<TScrewGuete>(r.at("Guete"), {{"sg4_6", sg4_6},
                                                                     {"sg8_8", sg8_8},
                                                                     {"sgA4_50", sgA4_50},
                                                                     {"sgA4_70", sgA4_70},
                                                                     {"sgF4_70", sgF4_70}}))
            << where;
        EXPECT_EQ(screw->Ausfuehrung(),
                  Named<TScrewAusfuehrung>(r.at("Ausfuehrung"),
                                           {{"sanone", sanone}, {"sagv", sagv}, {"safv", safv}}))
            << where;
        EXPECT_EQ(screw->Verfuegbarkeit(),
                  Named<TScrewVerfuegbarkeit>(r.at("Verfuegbarkeit"),
                                              {{"svLager", svLager}, {"svAnfrage", svAnfrage}}))
            << where;
        // The thread size is text such as "M12", not a number, and is compared as written.
        EXPECT_EQ(screw->Durchmesser(), r.at("Durchmesser").get<std::string>()) << where;
        EXPECT_EQ(screw->ScrewType(), Named<TScrewType>(r.at("ScrewType"), {{"stXM_", stXM_},
                                                                            {"stXN", stXN},
                                                                            {"stXP", stXP},
                                                                            {"stXR", stXR},
                                                                            {"stXS", stXS},
                                                                            {"stXT", stXT},
                                                                            {"stXUV", stXUV},
                                                                            {"stXUW", stXUW}}))
            << where;
        EXPECT_EQ(screw->IsDynamic(), r.at("IsDynamic").get<bool>()) << where;
        ExpectScrewData(r.at("DatenEuMetrisch"), screw->EU(), where + " DatenEuMetrisch");
        ExpectScrewData(r.at("DatenUsImperial"), screw->US_imperial(), where + " DatenUsImperial");
        ExpectScrewData(r.at("DatenUsMetrisch"), screw->US_metrisch(), where + " DatenUsMetrisch");
    }
}

TEST_F(SampleCatalogue, EveryConnectionFieldReadsBackAsInTheSource) {
    ASSERT_EQ(Connections->Count(), static_cast<int>(ConnectionRows().size()));
    for (size_t i = 0; i < ConnectionRows().size(); ++i) {
        const json& r = ConnectionRows()[i];
        const std::string where = "connection " + r.at("ID").dump();
        // By position, as for the lengths: row i of the file must be row i of the source.
        const TDBScrewConnection* connection = Connections->Items(static_cast<int>(i));
        ASSERT_NE(connection, nullptr) << where;
        EXPECT_EQ(connection->ID(), r.at("ID").get<int32_t>()) << where;
        EXPECT_EQ(connection->GUID(), r.at("GUID").get<std::string>()) << where;
        EXPECT_EQ(connection->RailID(), r.at("RailID").get<int32_t>()) << where;
        EXPECT_EQ(connection->ScrewID(), r.at("ScrewID").get<int32_t>()) << where;
        // Compares pointers, not contents: looking up the channel and bolt pair has to lead to
        // this very row. If an earlier row with the same pair were found instead, the test would
        // fail here even with equal values.
        EXPECT_EQ(Connections->GetConnection(connection->RailID(), connection->ScrewID()), connection)
            << where;
        ExpectConnectionData(r.at("DatenEuMetrisch"), connection->EU(), where + " DatenEuMetrisch");
        ExpectConnectionData(r.at("DatenUsImperial"), connection->US_imperial(), where + " DatenUsImperial");
        ExpectConnectionData(r.at("DatenUsMetrisch"), connection->US_metrisch(), where + " DatenUsMetrisch");
    }
}

// ---- the US metric rows are the imperial rows converted ------------------------------------------

// Factors worked out by hand from the unit definitions (1 in = 25.4 mm, 1 lb = 4.4482216152605 N),
// independent of the program's conversion routines.
constexpr double kNewtonPerPound = 4.4482216152605;
// Used for the section, the embedment depth, the edge distance and the bolt length, where the inch
// is taken exactly.
double InchesToMm(double in) { return in * 25.4; }
// The exact factor would give 304.8 for 12 in. Distances along the channel use the round factor so
// that the US and European positions fall on the same millimetre.
double InchesToMmAlongChannel(double in) { return in * 25.0; }  // 12 in reads as 300 mm
double PoundsToKN(double lb) { return lb * kNewtonPerPound / 1000.0; }
// A moment carries both units, so the pound and the inch are each converted: 1000 lb in is 1000 *
// 4.4482 * 25.4 / 1000, about 113 kN mm. The inch is the exact one here, not the 25 mm used along
// the channel.
double PoundInchesToKNmm(double lbIn) { return lbIn * kNewtonPerPound * 25.4 / 1000.0; }
double Inches4ToCm4(double in4) { return in4 * 41.62314256; }  // 2.54^4
// V = alpha sqrt(f'c) c^(4/3): lb with psi and in, against kN = alpha' 0.001 sqrt(f'c) c^(4/3) with
// N/mm^2 and mm: alpha' = alpha * 4.4482 N/lb * sqrt(145.0377 psi per N/mm^2) / 25.4^(4/3) = 0.71749 alpha.
double EdgeAlphaToMetric(double alpha) {
    // An alpha of 10 becomes about 7.17. The exponent has to be written with decimal points: 4 / 3
    // in whole numbers is 1, which would divide by 25.4 instead of about 74.7 and give a factor
    // near 2.11.
    return alpha * kNewtonPerPound * std::sqrt(145.0377377) / std::pow(25.4, 4.0 / 3.0);
}
// For factors and exponents without a unit, so that they fit the same table and must be equal in
// both US rows within the tolerance.
double Unchanged(double v) { return v; }

// One value and the rule that converts it. The pairs are held as a function, not as data, so that
// registering the tests does not build the catalogue; that happens when a test runs.
struct ModeCase {
    // Becomes part of the GoogleTest test name, so it must be unique within the suite and contain
    // nothing but letters, digits and underscores.
    const char* name;
    // every (imperial, metric) pair of that value over the whole catalogue
    std::function<std::vector<std::pair<double, double>>()> pairs;
    double (*toMetric)(double);
};

template <typename Row, typename Get>
std::vector<std::pair<double, double>> PairsOf(const std::vector<std::unique_ptr<Row>>& rows, Get get) {
    // Applies the same getter to both US rows of every entry, so the two halves of a pair come
    // from one product and one field. The row type is deduced from the list, which lets channels,
    // bolts and connections share this code.
    std::vector<std::pair<double, double>> out;
    for (const auto& row : rows) out.emplace_back(get(row->US_imperial()), get(row->US_metrisch()));
    return out;
}

// GoogleTest finds this by argument-dependent lookup and prints the name in reports; without it,
// it would print the raw bytes of the struct.
void PrintTo(const ModeCase& c, std::ostream* os) { *os << c.name; }

// Takes the parameter from WithParamInterface and the rest from the fixture, so the check that the
// sample loaded runs before each value is compared.
class ModeConsistency : public SampleCatalogue, public ::testing::WithParamInterface<ModeCase> {};

TEST_P(ModeConsistency, MetricRowIsTheConvertedImperialRow) {
    const auto pairs = GetParam().pairs();
    // With no rows the loop would check nothing and the test would pass.
    ASSERT_FALSE(pairs.empty());
    for (const auto& [imperial, metric] : pairs) {
        const double expected = GetParam().toMetric(imperial);
        // The allowed difference grows with the value: an expected 15.39 kN may be off by about
        // 0.0077. The tiny fixed part is for an expected 0, where the relative part vanishes and a
        // metric value other than 0 should still fail.
        EXPECT_NEAR(metric, expected, 5e-4 * std::fabs(expected) + 1e-12) << "imperial " << imperial;
    }
}

// The three macros differ in the list and the row type they read. A field name cannot be passed as
// a function argument, so each makes a lambda that calls the named accessor. Sample() is called
// inside it, which puts the build off until the test runs.
#define RAIL_PAIRS(Field) \
    [] { return PairsOf(Sample().rails.Objects(), [](const TDBRailData_US* d) { return d->Field(); }); }
#define SCREW_PAIRS(Field) \
    [] { return PairsOf(Sample().screws.Objects(), [](const TDBScrewData_US* d) { return d->Field(); }); }
#define CONNECTION_PAIRS(Field)                                                        \
    [] {                                                                               \
        return PairsOf(Sample().connections.Objects(),                                 \
                       [](const TDBScrewConnectionData_US* d) { return d->Field(); }); \
    }

// Picks some fields for each kind of conversion instead of testing them all. The choice of inch
// matters most: the width, depth and edge distance use 25.4 mm, while the end distance, anchor
// spacing and channel length use 25 mm. A new case has to name the factor its field really uses.
// The lambda at the end replaces the numbers GoogleTest would give the cases by their names.
INSTANTIATE_TEST_SUITE_P(
    SampleData, ModeConsistency,
    ::testing::Values(
        ModeCase{"channel_width_exact_inch", RAIL_PAIRS(Profilbreite), InchesToMm},
        ModeCase{"embedment_depth_exact_inch", RAIL_PAIRS(hef), InchesToMm},
        ModeCase{"minimum_edge_distance_exact_inch", RAIL_PAIRS(camin), InchesToMm},
        ModeCase{"end_distance_25_mm_per_inch", RAIL_PAIRS(Schienenueberstand), InchesToMmAlongChannel},
        ModeCase{"typical_spacing_25_mm_per_inch", RAIL_PAIRS(stypical), InchesToMmAlongChannel},
        ModeCase{"longest_channel_25_mm_per_inch", RAIL_PAIRS(Maxl), InchesToMmAlongChannel},
        ModeCase{"anchor_steel_strength_lb_to_kN", RAIL_PAIRS(Nsa), PoundsToKN},
        ModeCase{"lip_shear_variant_2_lb_to_kN", RAIL_PAIRS(Vsly2), PoundsToKN},
        ModeCase{"channel_bending_lb_in_to_kN_mm", RAIL_PAIRS(MsFlex), PoundInchesToKNmm},
        ModeCase{"moment_of_inertia_in4_to_cm4", RAIL_PAIRS(Iy), Inches4ToCm4},
        ModeCase{"edge_factor_cracked", RAIL_PAIRS(alphachV_Gerissen_LQM), EdgeAlphaToMetric},
        ModeCase{"strength_reduction_factor_unchanged", RAIL_PAIRS(phiAnchor_N), Unchanged},
        ModeCase{"interaction_exponent_unchanged", RAIL_PAIRS(Vsl_alpha1), Unchanged},
        ModeCase{"bolt_length_exact_inch", SCREW_PAIRS(Laenge), InchesToMm},
        ModeCase{"bolt_spacing_25_mm_per_inch", SCREW_PAIRS(cmin_smin), InchesToMmAlongChannel},
        ModeCase{"bolt_tension_lb_to_kN", SCREW_PAIRS(Nss), PoundsToKN},
        ModeCase{"bolt_longitudinal_lb_to_kN", SCREW_PAIRS(Vrkslx), PoundsToKN},
        ModeCase{"bolt_bending_lb_in_to_kN_mm", SCREW_PAIRS(Mss0), PoundInchesToKNmm},
        ModeCase{"seismic_bolt_tension_lb_to_kN", CONNECTION_PAIRS(Nss_seismic), PoundsToKN},
        ModeCase{"seismic_bolt_shear_lb_to_kN", CONNECTION_PAIRS(Vyss_seismic), PoundsToKN}),
    [](const auto& info) { return std::string(info.param.name); });

#undef RAIL_PAIRS
#undef SCREW_PAIRS
#undef CONNECTION_PAIRS

// The European and the US rows describe one product: the same section and the same anchor layout
// along the channel (whose US values use 25 mm to the inch, as positions do).
TEST_F(SampleCatalogue, EuropeanAndUsMetricRowsDescribeTheSameChannel) {
    for (const auto& rail : Rails->Objects()) {
        const TDBRailData_EU* eu = rail->EU();
        const TDBRailData_US* us = rail->US_metrisch();
        const std::string where = "channel " + std::to_string(rail->ID());
        // The US metric value has gone through inches and been rounded to a few digits, so it
        // cannot be expected to equal the European one exactly. A width of 28.01 against 28
        // passes, 28.03 does not.
        EXPECT_NEAR(us->Profilbreite(), eu->Profilbreite(), 0.02) << where;
        EXPECT_NEAR(us->ProfilHoehe(), eu->ProfilHoehe(), 0.02) << where;
        EXPECT_NEAR(us->hef(), eu->hef(), 0.02) << where;
        // The moment of inertia differs widely between profiles, so its limit is relative, one
        // part in a thousand, where the dimensions have a fixed one.
        EXPECT_NEAR(us->Iy(), eu->Iy(), 0.001 * eu->Iy()) << where;
        // These distances run along the channel, and with 25 mm to the inch a spacing of 300 mm is
        // 12 in and comes back as exactly 300. They are therefore compared without a tolerance.
        EXPECT_EQ(us->Schienenueberstand(), eu->Schienenueberstand()) << where;
        EXPECT_EQ(us->smin(), eu->smin()) << where;
        EXPECT_EQ(us->smax(), eu->smax()) << where;
        EXPECT_EQ(us->stypical(), eu->stypical()) << where;
        EXPECT_EQ(us->Minl(), eu->Minl()) << where;
        EXPECT_EQ(us->Maxl(), eu->Maxl()) << where;
        // The two sets of rules may ask for different edge distances, so this is a one-sided
        // check: the US minimum may be larger than the European one but not smaller.
        EXPECT_GE(us->camin(), eu->Cmin()) << where;
    }
}

// ---- what the sample data offers ------------------------------------------------------------

struct CoverageCase {
    const char* name;
    std::function<bool()> holds;
};

void PrintTo(const CoverageCase& c, std::ostream* os) { *os << c.name; }

class Coverage : public SampleCatalogue, public ::testing::WithParamInterface<CoverageCase> {};

TEST_P(Coverage, SampleDataOffersIt) { EXPECT_TRUE(GetParam().holds()); }

template <typename Rows, typename Pred>
bool Any(const Rows& rows, Pred pred) {
    // Hands the predicate the object, not the smart pointer, so the elements must not be null. An
    // empty list gives false, which makes a missing table fail the case.
    return std::any_of(rows.begin(), rows.end(), [&](const auto& row) { return pred(*row); });
}

template <typename Rows, typename Key>
size_t Distinct(const Rows& rows, Key key) {
    // The key type is taken from a call inside decltype, which is not executed, so front() does no
    // harm on an empty list and the result is then 0. The key needs an ordering because it goes
    // into a set.
    std::set<decltype(key(*rows.front()))> keys;
    for (const auto& row : rows) keys.insert(key(*row));
    return keys.size();
}

// These four have a deduced return type, so they must be defined above their first use. The lists
// they refer to live in the static sample and stay valid until the program ends.
const auto& AllRails() { return Sample().rails.Objects(); }
const auto& AllLengths() { return Sample().lengths.Objects(); }
const auto& AllBolts() { return Sample().screws.Objects(); }
const auto& AllConnections() { return Sample().connections.Objects(); }

bool IsRoundAnchor(const TDBRail& r) {
    // Everything else counts as an I-shaped anchor in the case that uses this, which at present
    // means atT128 and atT140.
    return r.Ankertyp() == atR || r.Ankertyp() == atR1 || r.Ankertyp() == atR3;
}

// Goes through the connections, which are what ties a bolt to a channel, and returns one entry per
// connection in list order. An ID that is not found would add whatever the lookup returns, so
// SomeBoltOf tests for null before it uses an entry.
std::vector<const TDBScrew*> BoltsOf(const TDBRail& rail) {
    std::vector<const TDBScrew*> bolts;
    for (const auto& c : AllConnections())
        if (c->RailID() == rail.ID()) bolts.push_back(Sample().screws.GetScrewByID(c->ScrewID()));
    return bolts;
}

bool SomeBoltOf(const TDBRail& rail, const std::function<bool(const TDBScrew&)>& pred) {
    const auto bolts = BoltsOf(rail);
    // False for a channel without connections, so a case that asks for some bolt also demands that
    // the channel has one.
    return std::any_of(bolts.begin(), bolts.end(), [&](const TDBScrew* b) { return b && pred(*b); });
}

bool SeismicPair(const TDBScrewConnection& c, TProductMode mode, bool longitudinal) {
    // The bolt ID comes before the channel ID here, the other way round from GetConnection. Both
    // are plain numbers, so the compiler would not notice if they were swapped.
    return Sample().connections.CheckSeismic(mode, seikCDEF, c.ScrewID(), c.RailID(), longitudinal);
}

INSTANTIATE_TEST_SUITE_P(
    SampleData, Coverage,
    ::testing::Values(
        CoverageCase{"eight_profiles_from_28_15_to_72_48",
                     [] {
                         // Width and height together identify a profile, so the same section in
                         // steel and in stainless counts once. Distinct passes this lambda the
                         // channel itself, while the comparison below is given the smart pointers
                         // of the list.
                         const auto key = [](const TDBRail& r) {
                             return std::make_pair(r.EU()->Profilbreite(), r.EU()->ProfilHoehe());
                         };
                         const auto width = [](const auto& a, const auto& b) {
                             return a->EU()->Profilbreite() < b->EU()->Profilbreite();
                         };
                         // The count has to come first: for an empty list it is 0, and the && then
                         // stops before the end iterators returned by min_element and max_element
                         // are dereferenced.
                         return Distinct(AllRails(), key) >= 8 &&
                                std::min_element(AllRails().begin(), AllRails().end(), width)
                                        ->get()
                                        ->EU()
                                        ->Profilbreite() <= 28 &&
                                std::max_element(AllRails().begin(), AllRails().end(), width)
                                        ->get()
                                        ->EU()
                                        ->Profilbreite() >= 72;
                     }},
        CoverageCase{
            "cold_formed_and_hot_rolled",
            [] {
                return Any(AllRails(), [](const TDBRail& r) { return r.Herstellungsart() == haKalt; }) &&
                       Any(AllRails(), [](const TDBRail& r) { return r.Herstellungsart() == haWarm; });
            }},
        CoverageCase{"round_and_i_shaped_anchors",
                     [] {
                         return Any(AllRails(), IsRoundAnchor) &&
                                Any(AllRails(), [](const TDBRail& r) { return !IsRoundAnchor(r); });
                     }},
        CoverageCase{"steel_and_stainless_channels",
                     [] {
                         return Any(AllRails(), [](const TDBRail& r) { return r.Material() == rmSt; }) &&
                                Any(AllRails(), [](const TDBRail& r) { return r.Material() == rmA4; });
                     }},
        CoverageCase{"stainless_channels_take_only_stainless_bolts",
                     [] {
                         // Holds without testing anything if there is no stainless channel, so it
                         // depends on the case before it, which demands one. sg4_6 and sg8_8 are
                         // the grades ruled out; the other grades pass.
                         for (const auto& r : AllRails())
                             if (r->Material() == rmA4)
                                 for (const TDBScrew* b : BoltsOf(*r))
                                     if (b->Guete() == sg4_6 || b->Guete() == sg8_8) return false;
                         return true;
                     }},
        CoverageCase{"fatigue_channel_with_fatigue_values_and_bolts",
                     [] {
                         return Any(AllRails(), [](const TDBRail& r) {
                             // All conditions must meet in one channel: values in the European and
                             // the US row and a connected bolt that passes as well. Separate
                             // searches would also accept data where no single channel can be used
                             // for a fatigue calculation.
                             return r.IsDynamic() && r.EU()->SchwingbreiteDN() > 0 &&
                                    r.EU()->SchwingbreiteDV() > 0 && r.EU()->DynamicLastreduktionN() > 0 &&
                                    r.US_imperial()->SchwingbreiteDN() > 0 &&
                                    SomeBoltOf(r, [](const TDBScrew& b) { return b.CheckDynamic(true); });
                         });
                     }},
        CoverageCase{"channel_with_bolts_for_and_without_longitudinal_loads",
                     [] {
                         return Any(AllRails(), [](const TDBRail& r) {
                             // The first search wants one bolt that passes in all three modes, not
                             // a different bolt for each. The second search looks in the same
                             // channel, so both situations can be tried without changing the
                             // profile.
                             return SomeBoltOf(r,
                                               [](const TDBScrew& b) {
                                                   return b.CheckLaengskraft(pmEurope, true) &&
                                                          b.CheckLaengskraft(pmUSA_imperial, true) &&
                                                          b.CheckLaengskraft(pmUSA_metric, true);
                                               }) &&
                                    SomeBoltOf(r, [](const TDBScrew& b) {
                                        return b.CheckLaengskraft(pmEurope, false);
                                    });
                         });
                     }},
        CoverageCase{"channel_with_us_seismic_data",
                     [] {
                         return Any(AllRails(), [](const TDBRail& r) {
                             return r.US_imperial()->SeismicLoads() && r.US_metrisch()->SeismicLoads();
                         });
                     }},
        CoverageCase{"connections_with_and_without_seismic_values",
                     [] {
                         // Asks for three kinds of pairs: one that passes with longitudinal load
                         // in both US modes, one that passes without but fails with it, and one
                         // that fails even without it.
                         return Any(AllConnections(),
                                    [](const TDBScrewConnection& c) {
                                        return SeismicPair(c, pmUSA_imperial, true) &&
                                               SeismicPair(c, pmUSA_metric, true);
                                    }) &&
                                Any(AllConnections(),
                                    [](const TDBScrewConnection& c) {
                                        return SeismicPair(c, pmUSA_imperial, false) &&
                                               !SeismicPair(c, pmUSA_imperial, true);
                                    }) &&
                                Any(AllConnections(), [](const TDBScrewConnection& c) {
                                    return !SeismicPair(c, pmUSA_metric, false);
                                });
                     }},
        CoverageCase{"default_channel_of_new_positions_with_its_300_mm_length",
                     [] {
                         const TDBRail* rail = Sample().rails.GetRailByGUID(kDefaultRailGuid);
                         // A missing default channel ends in an ordinary test failure instead of a
                         // null pointer being read below.
                         if (!rail) return false;
                         // The length is given in the unit of the mode: 300 in the metric modes,
                         // 12 in the imperial one, since 12 * 25 is 300. All three calls must
                         // return the same row, which is why the pointers are compared.
                         const TDBRailsLength* eu = Sample().lengths.GetRaillength(rail->ID(), 300, pmEurope);
                         const TDBRailsLength* usi =
                             Sample().lengths.GetRaillength(rail->ID(), 12, pmUSA_imperial);
                         const TDBRailsLength* usm =
                             Sample().lengths.GetRaillength(rail->ID(), 300, pmUSA_metric);
                         return eu && eu == usi && eu == usm && eu->AnzahlAnker() == 2 &&
                                !rail->IsDynamic() && rail->Material() == rmSt && !rail->IsSupervisor();
                     }},
        CoverageCase{"three_anchor_rows_with_and_without_the_3_to_2_rule",
                     [] {
                         return Any(AllLengths(),
                                    [](const TDBRailsLength& l) {
                                        return l.AnzahlAnker() == 3 && l.Berechnung3_2();
                                    }) &&
                                Any(AllLengths(), [](const TDBRailsLength& l) {
                                    return l.AnzahlAnker() == 3 && !l.Berechnung3_2();
                                });
                     }},
        CoverageCase{"every_channel_has_standard_lengths_and_bolts",
                     [] {
                         for (const auto& r : AllRails()) {
                             // A new vector for each channel, so that lengths found for an earlier
                             // one cannot hide that this one has none.
                             std::vector<TDBRailsLength*> lengths;
                             Sample().lengths.GetRailLengthsForRail(r->ID(), &lengths);
                             if (lengths.empty() || BoltsOf(*r).empty()) return false;
                         }
                         return true;
                     }},
        CoverageCase{"bolts_m10_to_m30",
                     [] {
                         // The sizes are compared as text, so they must be spelled exactly like
                         // this. Further sizes in the data do no harm.
                         std::set<std::string> threads;
                         for (const auto& b : AllBolts()) threads.insert(b->Durchmesser());
                         for (const char* t : {"M10", "M12", "M16", "M20", "M24", "M27", "M30"})
                             if (!threads.contains(t)) return false;
                         return true;
                     }},
        CoverageCase{"every_bolt_grade",
                     [] { return Distinct(AllBolts(), [](const TDBScrew& b) { return b.Guete(); }) == 5; }},
        CoverageCase{
            "every_bolt_finish",
            [] { return Distinct(AllBolts(), [](const TDBScrew& b) { return b.Ausfuehrung(); }) == 3; }},
        CoverageCase{
            "bolts_in_stock_and_on_request",
            [] { return Distinct(AllBolts(), [](const TDBScrew& b) { return b.Verfuegbarkeit(); }) == 2; }},
        CoverageCase{"bolts_with_and_without_longitudinal_resistance",
                     [] {
                         return Any(AllBolts(),
                                    [](const TDBScrew& b) { return b.CheckLaengskraft(pmEurope, true); }) &&
                                Any(AllBolts(),
                                    [](const TDBScrew& b) { return b.CheckLaengskraft(pmEurope, false); });
                     }},
        CoverageCase{"bolts_with_and_without_fire_resistance",
                     [] {
                         // The two searches use different fire durations: one bolt has to pass at
                         // fwdR120, and another has to fail already at fwdR90.
                         return Any(AllBolts(),
                                    [](const TDBScrew& b) {
                                        return b.CheckBrandbeanspruchung(pmEurope, fwdR120);
                                    }) &&
                                Any(AllBolts(), [](const TDBScrew& b) {
                                    return !b.CheckBrandbeanspruchung(pmEurope, fwdR90);
                                });
                     }},
        CoverageCase{"supervisor_channel_and_channel_hidden_in_us_modes",
                     [] {
                         return Any(AllRails(), [](const TDBRail& r) { return r.IsSupervisor(); }) &&
                                Any(AllRails(), [](const TDBRail& r) { return !r.ShowInUSVersion(); });
                     }}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- bad source rows ------------------------------------------------------------------------

struct BadInputCase {
    const char* name;
    std::function<void(CatalogueSource&)> spoil;
    std::vector<std::string> message;  // fragments the message must contain
};

// The index counts from 0 while messages count rows from 1, so RailRow(s, 8) is "row 9". at() is
// used because operator[] on a non-const JSON array would silently add null rows when the index is
// too large.
json& RailRow(CatalogueSource& s, size_t i) { return s.rails.at("rails").at(i); }
json& LengthRow(CatalogueSource& s, size_t i) { return s.lengths.at("lengths").at(i); }
json& ScrewRow(CatalogueSource& s, size_t i) { return s.screws.at("screws").at(i); }
json& ConnectionRow(CatalogueSource& s, size_t i) { return s.connections.at("connections").at(i); }

void PrintTo(const BadInputCase& c, std::ostream* os) { *os << c.name; }

// Does not use the shared sample, so these tests run even when the shipped catalogue could not be
// built and loaded.
class BadInput : public ::testing::TestWithParam<BadInputCase> {};

TEST_P(BadInput, IsRefusedWithAMessageNamingTheRow) {
    // Read again for each case, because spoil changes the documents and must not affect the next
    // case.
    CatalogueSource source = catalogue_build::ReadCatalogueSource(kSourceDir);
    GetParam().spoil(source);
    try {
        catalogue_build::BuildCatalogue(source);
        // Reached only when the build throws nothing. An exception of another type is not caught
        // below and fails the test as well.
        FAIL() << "accepted";
    } catch (const CatalogueSourceError& e) {
        // Fragments are searched one by one, so the wording between them may change, but the row,
        // its ID and the reason have to be there.
        for (const std::string& fragment : GetParam().message)
            EXPECT_NE(std::string(e.what()).find(fragment), std::string::npos)
                << e.what() << "\nlacks: " << fragment;
    }
}

// The expected texts contain positions, IDs and designations from the shipped source, so inserting
// or reordering rows there means adapting them here. The changed values are clearly wrong: an Nsa
// of 16 against the converted 15.39 is about 4 percent off, where 0.05 percent is allowed.
INSTANTIATE_TEST_SUITE_P(
    SourceRows, BadInput,
    ::testing::Values(
        // The stainless 38/17 again under a new ID and GUID: rail rows 2 and 9 are both "VC 38/17"
        // and differ only in the material.
        BadInputCase{"duplicate_channel_row",
                     [](CatalogueSource& s) {
                         // Only the ID and GUID are replaced; left as they were, they would be
                         // faults of their own and could be reported instead. The copy is appended
                         // after the 11 shipped channels and so becomes row 12.
                         json copy = RailRow(s, 8);
                         copy["ID"] = 199;
                         copy["GUID"] = "{00000000-0000-0000-0000-000000000199}";
                         s.rails["rails"].push_back(copy);
                     },
                     {"rails.json row 12 (ID 199, \"VC 38/17\")", "duplicate of row 9"}},
        BadInputCase{"bolt_id_0",
                     [](CatalogueSource& s) { ScrewRow(s, 3)["ID"] = 0; },
                     {"screws.json row 4 (ID 0, \"TS-XR M12\")", "ID must not be 0"}},
        BadInputCase{"duplicate_length_id",
                     [](CatalogueSource& s) { LengthRow(s, 5)["ID"] = LengthRow(s, 2)["ID"]; },
                     {"railslength.json row 6 (ID 1003)", "already used by row 3"}},
        BadInputCase{"connection_guid_of_37_characters",
                     [](CatalogueSource& s) {
                         // A GUID in braces has 32 digits, 4 hyphens and 2 braces, 38 characters
                         // in all. Removing one leaves the 37 that the message must name.
                         std::string guid = ConnectionRow(s, 7)["GUID"];
                         ConnectionRow(s, 7)["GUID"] = guid.erase(5, 1);
                     },
                     {"screwconnect.json row 8 (ID 3008)", "must be 38 characters, not 37"}},
        BadInputCase{
            "guid_in_lower_case",
            [](CatalogueSource& s) { RailRow(s, 0)["GUID"] = "{08ce6f5b-69f0-5bb4-a44b-dfcfca83009d}"; },
            {"rails.json row 1 (ID 101, \"VC 28/15\")", "is not of the form"}},
        BadInputCase{"duplicate_guid",
                     [](CatalogueSource& s) { ScrewRow(s, 1)["GUID"] = ScrewRow(s, 0)["GUID"]; },
                     {"screws.json row 2 (ID 202, \"TS-XT M10\")", "already used by row 1"}},
        BadInputCase{"unknown_field",
                     [](CatalogueSource& s) { RailRow(s, 0)["DatenEuMetrisch"]["Nrks_x"] = 1.0; },
                     {"rails.json row 1 (ID 101, \"VC 28/15\")", "unknown field \"DatenEuMetrisch.Nrks_x\""}},
        BadInputCase{"whole_number_given_as_text",
                     [](CatalogueSource& s) { RailRow(s, 2)["DatenEuMetrisch"]["smin"] = "100"; },
                     {"rails.json row 3 (ID 103, \"VH 40/22\")",
                      "\"DatenEuMetrisch.smin\" must be a whole number, not a text"}},
        BadInputCase{"whole_number_with_a_fraction",
                     [](CatalogueSource& s) { LengthRow(s, 0)["Laenge"] = 100.5; },
                     {"railslength.json row 1 (ID 1001)",
                      "\"Laenge\" must be a whole number, not a number with a fraction"}},
        BadInputCase{"flag_given_as_number",
                     [](CatalogueSource& s) { ScrewRow(s, 0)["IsDynamic"] = 0; },
                     {"screws.json row 1 (ID 201, \"TS-XT M10\")", "\"IsDynamic\" must be true or false"}},
        BadInputCase{"unknown_enumeration_name",
                     [](CatalogueSource& s) { RailRow(s, 4)["Material"] = "rmSteel"; },
                     {"rails.json row 5 (ID 105, \"VC 50/30\")", "\"rmSteel\" is not one of rmSt, rmA4"}},
        BadInputCase{
            "missing_field",
            [](CatalogueSource& s) { ScrewRow(s, 0)["DatenUsImperial"].erase("phiNss"); },
            {"screws.json row 1 (ID 201, \"TS-XT M10\")", "missing field \"DatenUsImperial.phiNss\""}},
        BadInputCase{"inch_length_given",
                     [](CatalogueSource& s) { LengthRow(s, 0)["LaengeInch"] = 4.0; },
                     {"railslength.json row 1 (ID 1001)", "\"LaengeInch\" is derived from \"Laenge\""}},
        BadInputCase{"metric_row_not_the_converted_imperial_row",
                     [](CatalogueSource& s) { RailRow(s, 1)["DatenUsMetrisch"]["Nsa"] = 16.0; },
                     {"rails.json row 2 (ID 102, \"VC 38/17\")", "\"DatenUsMetrisch.Nsa\" is 16",
                      "\"DatenUsImperial.Nsa\" converts to 15.39"}},
        BadInputCase{"factor_differs_between_the_us_rows",
                     [](CatalogueSource& s) { ScrewRow(s, 2)["DatenUsMetrisch"]["phiNss"] = 0.7; },
                     {"screws.json row 3 (ID 203, \"TS-XR M10\")", "\"DatenUsMetrisch.phiNss\" is 0.7"}},
        BadInputCase{"length_of_an_unknown_channel",
                     [](CatalogueSource& s) { LengthRow(s, 0)["IDRail"] = 999; },
                     {"railslength.json row 1 (ID 1001)", "no channel has the ID 999"}},
        BadInputCase{"anchor_spacing_above_the_channel_maximum",
                     [](CatalogueSource& s) { LengthRow(s, 0)["Laenge"] = 400; },
                     {"railslength.json row 1 (ID 1001)", "anchor spacing 350 mm lies outside smin .. smax"}},
        BadInputCase{"connection_to_an_unknown_bolt",
                     [](CatalogueSource& s) { ConnectionRow(s, 0)["ScrewID"] = 999; },
                     {"screwconnect.json row 1 (ID 3001)", "no bolt has the ID 999"}},
        BadInputCase{
            "duplicate_connection",
            [](CatalogueSource& s) { ConnectionRow(s, 1)["ScrewID"] = ConnectionRow(s, 0)["ScrewID"]; },
            {"screwconnect.json row 2 (ID 3002)", "duplicate of row 1 (same channel and bolt)"}}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the command ------------------------------------------------------------------------------

TEST(CatalogueBuildCommand, WritesTheFourFilesFromGoodSource) {
    TempDir out;
    std::ostringstream err;
    // The Data folder does not exist yet, so this also checks that the command creates its output
    // folder.
    EXPECT_EQ(catalogue_build::RunCatalogueBuild(kSourceDir, out.Path() / "Data", err), 0) << err.str();
    EXPECT_TRUE(err.str().empty());
    for (const char* file : {kRailsFileName, kRailsLengthFileName, kScrewsFileName, kScrewConnectFileName})
        EXPECT_TRUE(fs::is_regular_file(out.Path() / "Data" / file)) << file;
}

// The reader refuses a shipped file whose bytes differ from what was built; the checksum line is
// the one sha256sum writes, so the files can be checked by hand too.
TEST(CatalogueBuildCommand, WritesAChecksumBesideEachFileThatMatchesItsBytes) {
    TempDir out;
    std::ostringstream err;
    // Fatal, because the loop below reads the files this call has to write.
    ASSERT_EQ(catalogue_build::RunCatalogueBuild(kSourceDir, out.Path(), err), 0) << err.str();
    for (const char* file : {kRailsFileName, kRailsLengthFileName, kScrewsFileName, kScrewConnectFileName}) {
        const fs::path path = out.Path() / file;
        std::ifstream in(ChecksumFileOf(path));
        std::string line;
        ASSERT_TRUE(std::getline(in, line)) << file;
        // The line is 64 hex digits, two spaces and the file name; for VRails.db that is 64 + 2 +
        // 9 = 75 characters. The length is checked first so that the two substrings below cover
        // the whole line.
        EXPECT_EQ(line.size(), 64 + 2 + std::string(file).size()) << line;
        EXPECT_EQ(line.substr(64), std::string("  ") + file);
        TMemoryStream bytes;
        ASSERT_TRUE(bytes.LoadFromFile(path));
        // Hashes the bytes as they now lie on disk, so a file changed after its checksum was
        // worked out would be noticed. The next check runs the same bytes through the program's
        // own comparison.
        EXPECT_EQ(line.substr(0, 64), Sha256Hex(bytes.Bytes().data(), bytes.Size())) << file;
        EXPECT_EQ(CheckFileChecksum(path, bytes.Bytes().data(), bytes.Size()), TChecksumCheck::Matches);
    }
}

TEST(CatalogueBuildCommand, RefusesBadSourceWithoutWritingAnything) {
    TempDir source, out;
    CatalogueSource bad = catalogue_build::ReadCatalogueSource(kSourceDir);
    // The fault sits in the third file, after channels and lengths that are good. Writing each
    // list as soon as it was checked would leave files behind and fail the last check of this
    // test.
    ScrewRow(bad, 3)["ID"] = 0;
    WriteSource(bad, source.Path());
    std::ostringstream err;
    EXPECT_EQ(catalogue_build::RunCatalogueBuild(source.Path(), out.Path(), err), 1);
    EXPECT_NE(err.str().find("screws.json row 4 (ID 0, \"TS-XR M12\")"), std::string::npos) << err.str();
    // The temporary folder exists from the start, so it must still be there and empty: neither a
    // catalogue nor a checksum file may have been written.
    EXPECT_TRUE(fs::is_empty(out.Path()));
}

TEST(CatalogueBuildCommand, RefusesAFieldWrittenTwiceInOneRow) {
    TempDir source, out;
    WriteSource(catalogue_build::ReadCatalogueSource(kSourceDir), source.Path());
    const fs::path rails = source.Path() / catalogue_build::kRailsSourceName;
    // The fault is put in as text, because a parsed JSON object holds a key once and could not
    // carry the same field twice.
    std::stringstream text;
    text << std::ifstream(rails).rdbuf();
    std::string doubled = text.str();
    // The JSON library writes object keys in sorted order, so DatenEuMetrisch comes before the US
    // rows, and the first match is the European value of the first channel, as the expected
    // message says.
    const size_t at = doubled.find("\"hef\": 50");  // first row: VC 28/15
    // Without this check, a changed value in the source would make replace throw for a position
    // out of range, which says less about the cause.
    ASSERT_NE(at, std::string::npos);
    // The 9 is the length of the text being replaced, quotes and space included. The two values
    // differ, so keeping either one silently would lose information from the source.
    doubled.replace(at, 9, "\"hef\": 50, \"hef\": 55");
    std::ofstream(rails) << doubled;
    std::ostringstream err;
    EXPECT_EQ(catalogue_build::RunCatalogueBuild(source.Path(), out.Path(), err), 1);
    EXPECT_NE(err.str().find(
                  "rails.json row 1 (ID 101, \"VC 28/15\"): field \"DatenEuMetrisch.hef\" appears twice"),
              std::string::npos)
        << err.str();
}

TEST(CatalogueBuildCommand, RefusesASourceFileThatIsNotJson) {
    TempDir source, out;
    WriteSource(catalogue_build::ReadCatalogueSource(kSourceDir), source.Path());
    // Replaces the good file by one that breaks off inside the array. The other three stay valid,
    // so the refusal can only come from this file.
    std::ofstream(source.Path() / catalogue_build::kScrewsSourceName) << "{\"screws\": [";
    std::ostringstream err;
    EXPECT_EQ(catalogue_build::RunCatalogueBuild(source.Path(), out.Path(), err), 1);
    // There is no row to name when the text cannot be parsed, so the file name is all that is
    // asked for. The exit code is still 1, as for other bad source data.
    EXPECT_NE(err.str().find("screws.json"), std::string::npos) << err.str();
}

}  // namespace

}  // namespace catalogue_build_test
