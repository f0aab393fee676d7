/*
 * Checks how a channel with its anchors becomes a DXF drawing, how that drawing is saved, and how
 * a project position supplies the inputs. The drawing tests call BuildChannelCad directly and read
 * the entities back through All and Polylines, comparing them with hand-computed anchor positions.
 * The file tests go through ExportChannelCad into a temporary folder and collect its messages in
 * the fixture. The position tests start a step earlier, with ChannelCadInputs, whose rail, anchor
 * count and length then go into BuildChannelCad. Refusals are told apart by their
 * TCadExportFailure value.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "CadExportTestSupport.h"
#include "ExportDXF.h"
#include "MatrixMath.h"
#include "PraxorPreCalculation.h"
#include "Tessellation.h"
#include "VertexList.h"

namespace export_dxf_test {

namespace {

// For coordinates that went through a rotation or a division. The channel's points are compared
// exactly instead.
constexpr double kTol = 1e-9;

// The entities of one kind in drawing order.
template <typename T>
std::vector<const T*> All(const TDxfDrawing& d) {
    // get_if yields null for an entity of another kind, which does the filtering. The result
    // points into the drawing's own entities, so the drawing must outlive it and must not gain
    // entities while it is in use.
    std::vector<const T*> out;
    for (const TDxfEntity& e : d.Entities())
        if (const T* x = std::get_if<T>(&e)) out.push_back(x);
    return out;
}

// The channel polyline is the one extruded along z; the flat anchors' normal is (-1, 0, 0).
std::vector<const TDxfLwPolyline*> Polylines(const TDxfDrawing& d, double nx) {
    // The comparison is exact: the normal's x must be precisely 0 or -1, or the polyline would be
    // missing from both lists.
    std::vector<const TDxfLwPolyline*> out;
    for (const TDxfLwPolyline* p : All<TDxfLwPolyline>(d))
        if (p->Normal.x == nx) out.push_back(p);
    return out;
}

// The anchor half profile as the export expands it (no arcs here, so its own points).
std::vector<TPoint3D> Profile(const std::vector<TOutlinePoint>& outline) {
    // An arc is replaced by points on it, at 32 to a full circle. The result has the export's
    // point order, so the tests can compare index by index.
    TVertexList v;
    for (const TOutlinePoint& p : outline) v.NewItem({p.x, p.y, 0}, p.bulge);
    TPointList points;
    CADUtilities::VertexListToPoints(v, 0, 32, points);
    return points;
}

// One channel to draw and what must come out of it. An empty anchorZ means that no anchor may be
// drawn. With L 300, overhang 25 and n 2, the formula below gives 25 and 25 + 250 x 1 / 1 = 275.
struct EdgeCase {
    const char* name;
    std::vector<TOutlinePoint> channel;
    std::vector<TOutlinePoint> anchor;
    TAnkertyp type;
    int n;
    int L;
    double overhang;
    std::vector<double> anchorZ;  // expected, hand-computed: z_k = ü + (L - 2ü) k / (n - 1)
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// EdgeCase. Without it a failing case would be printed as raw bytes.
std::ostream& operator<<(std::ostream& os, const EdgeCase& c) { return os << c.name; }

class ChannelDrawing : public ::testing::TestWithParam<EdgeCase> {
  protected:
    TBritishTexts texts_;
};

// Counts are checked with ASSERT before anything is indexed, so a missing entity ends the test
// with a message instead of reading past the end of a vector.
TEST_P(ChannelDrawing, HoldsTheChannelAnchorsTextsAndLayers) {
    const EdgeCase& c = GetParam();
    TTestRail rail(c.channel, c.anchor, c.type, c.overhang);
    TDxfDrawing d;
    ASSERT_EQ(BuildChannelCad(d, *rail.rail, c.n, c.L), TCadExportFailure::None);

    // Layers in every case: "0", then the channel's and the texts' layers.
    ASSERT_EQ(d.Layers().size(), 3u);
    EXPECT_EQ(d.Layers()[1].Name, "Vandrek");
    EXPECT_EQ(d.Layers()[1].Colour, 2);
    EXPECT_EQ(d.Layers()[2].Name, "Description");
    EXPECT_EQ(d.Layers()[2].Colour, 7);

    // The channel only from an outline of two points or more: closed, extruded over L.
    const auto channels = Polylines(d, 0.0);
    // A channel outline that is too short is no failure: the build has returned None above, and
    // only the polyline is left out.
    ASSERT_EQ(channels.size(), c.channel.size() > 1 ? 1u : 0u);
    if (!channels.empty()) {
        const TDxfLwPolyline& p = *channels[0];
        EXPECT_EQ(p.Layer, "Vandrek");
        EXPECT_TRUE(p.Closed);
        EXPECT_EQ(p.Thickness, c.L);
        EXPECT_EQ(p.Normal.z, 1.0);
        ASSERT_EQ(p.Vertices.size(), c.channel.size());
        for (size_t i = 0; i < c.channel.size(); ++i) {
            // Exact, because the points are passed on as they are. The channel's arcs stay bulges
            // on the vertices, while the anchors' arcs are broken up into points.
            EXPECT_EQ(p.Vertices[i].x, c.channel[i].x);
            EXPECT_EQ(p.Vertices[i].y, c.channel[i].y);
            EXPECT_EQ(p.Bulges[i], c.channel[i].bulge);
        }
    }

    // The anchors, one body each at its z.
    const std::vector<TPoint3D> profile = Profile(c.anchor);
    // One profile's length is also the step from ring to ring in a mesh: point j of ring r is
    // vertex r x m + j.
    const size_t m = profile.size();
    const auto meshes = All<TDxfPolygonMesh>(d);
    const auto plates = Polylines(d, -1.0);
    // These types are drawn as the profile turned about its axis, a mesh; the others are flat
    // plates. A case with a further round type needs its type added here, or the test would look
    // for plates.
    const bool round = c.type == atR || c.type == atR1 || c.type == atR3;
    ASSERT_EQ(meshes.size(), round ? c.anchorZ.size() : 0u);
    ASSERT_EQ(plates.size(), round ? 0u : c.anchorZ.size());
    for (size_t k = 0; k < c.anchorZ.size(); ++k) {
        const double z = c.anchorZ[k];
        if (round) {
            const TDxfPolygonMesh& mesh = *meshes[k];
            EXPECT_EQ(mesh.Layer, "Vandrek");
            // 32 steps of 11.25 degrees need 33 rings, because the last one lies on the first
            // again and closes the body.
            ASSERT_EQ(mesh.M, 33);
            ASSERT_EQ(mesh.N, static_cast<int>(m));
            for (size_t j = 0; j < m; ++j) {
                // Ring 0 lies in the plane x-y at z; ring 8 (a quarter turn) at z + radius; ring 32
                // repeats ring 0.
                const TPoint3D& r0 = mesh.Vertices[j];
                EXPECT_NEAR(r0.x, -profile[j].x, kTol);
                EXPECT_NEAR(r0.y, profile[j].y, kTol);
                EXPECT_NEAR(r0.z, z, kTol) << "anchor " << k;
                // Eight steps of 11.25 degrees are 90 degrees, so the profile's x has turned fully
                // into z. With 6 profile points this ring starts at vertex 48. A turn in the other
                // sense would give z - x.
                const TPoint3D& r8 = mesh.Vertices[8 * m + j];
                EXPECT_NEAR(r8.x, 0.0, kTol);
                EXPECT_NEAR(r8.z, z + profile[j].x, kTol);
                const TPoint3D& r32 = mesh.Vertices[32 * m + j];
                EXPECT_NEAR(r32.x, r0.x, kTol);
                EXPECT_NEAR(r32.z, r0.z, kTol);
            }
        } else {
            const TDxfLwPolyline& plate = *plates[k];
            EXPECT_TRUE(plate.Closed);
            // The plate is centred on x = 0: the normal points to -x, so the elevation of -3 puts
            // one face at world x = +3, and the thickness of 6 along the normal ends at -3.
            EXPECT_EQ(plate.Thickness, 6.0);
            EXPECT_EQ(plate.Elevation, -3.0);
            ASSERT_EQ(plate.Vertices.size(), m);
            for (size_t j = 0; j < m; ++j) {
                // For the normal (-1, 0, 0) the polyline's own x runs along world -y and its y
                // along world z. A profile point (4, 20) of the anchor at z = 35 is stored as
                // (-20, 31) and lands at world (3, 20, 31).
                EXPECT_NEAR(plate.Vertices[j].x, -profile[j].y, kTol);
                EXPECT_NEAR(plate.Vertices[j].y, z - profile[j].x, kTol);
                EXPECT_EQ(plate.Bulges[j], 0.0);
                // In world coordinates: the face at x = +w/2, the outline at (y, z - x) of the
                // profile.
                const TPoint3D w = CADUtilities::OcsToWcsPoint(
                    plate.Normal, {plate.Vertices[j].x, plate.Vertices[j].y, plate.Elevation});
                EXPECT_NEAR(w.x, 3.0, kTol);
                EXPECT_NEAR(w.y, profile[j].y, kTol);
                EXPECT_NEAR(w.z, z - profile[j].x, kTol);
            }
        }
    }

    // Four texts in every case, the first two identical.
    const auto mtexts = All<TDxfMText>(d);
    ASSERT_EQ(mtexts.size(), 4u);
    const std::string name = TPreCalculation::GetRailNameShort(rail.rail, c.L, c.n, pmEurope);
    // The expected name is itself computed, so its beginning is also held against a literal. rfind
    // with position 0 looks only at the start of the string.
    EXPECT_EQ(name.rfind("VC 40/22-", 0), 0u) << name;
    const int attachments[] = {2, 2, 1, 1};
    const TPoint3D inserts[] = {{0, -10, 0}, {0, -10, 0}, {0, -10, 0}, {50, 0, 0}};
    for (int i = 0; i < 4; ++i) {
        const TDxfMText& t = *mtexts[i];
        EXPECT_EQ(t.Text, name);
        EXPECT_EQ(t.Layer, "Description");
        EXPECT_EQ(t.Height, 5.0);
        EXPECT_EQ(t.Width, 0.0);
        EXPECT_EQ(t.DrawingDirection, 5);
        EXPECT_EQ(t.AttachmentPoint, attachments[i]);
        EXPECT_EQ(t.Insert.x, inserts[i].x);
        EXPECT_EQ(t.Insert.y, inserts[i].y);
        EXPECT_EQ(t.Insert.z, inserts[i].z);
    }
    // Normal and Rotation are optional: the first two texts must leave both unset, the last two
    // must set both. The ASSERT keeps the lines below from dereferencing an empty value.
    EXPECT_FALSE(mtexts[0]->Normal || mtexts[0]->Rotation || mtexts[1]->Normal || mtexts[1]->Rotation);
    ASSERT_TRUE(mtexts[2]->Normal && mtexts[3]->Normal && mtexts[2]->Rotation && mtexts[3]->Rotation);
    EXPECT_EQ(mtexts[2]->Normal->x, -1.0);
    EXPECT_EQ(mtexts[3]->Normal->y, -1.0);
    EXPECT_EQ(*mtexts[2]->Rotation, std::numbers::pi / 2);
    EXPECT_EQ(*mtexts[3]->Rotation, std::numbers::pi / 2);
}

const std::vector<TOutlinePoint> kOnePoint = {{1, 2}};

INSTANTIATE_TEST_SUITE_P(
    EdgeCases, ChannelDrawing,
    ::testing::Values(
        // 35 + 930 k / 3
        EdgeCase{"1000 mm, overhang 35, four round anchors at 35 345 655 965",
                 kChannelOutline,
                 kAnchorOutline,
                 atR,
                 4,
                 1000,
                 35,
                 {35, 345, 655, 965}},
        EdgeCase{"1000 mm, overhang 35, four flat anchors at 35 345 655 965",
                 kChannelOutline,
                 kAnchorOutline,
                 atT140,
                 4,
                 1000,
                 35,
                 {35, 345, 655, 965}},
        EdgeCase{"channel outline of one point: no channel",
                 kOnePoint,
                 kAnchorOutline,
                 atR1,
                 2,
                 300,
                 25,
                 {25, 275}},
        EdgeCase{"no channel outline: no channel", {}, kAnchorOutline, atR3, 2, 300, 25, {25, 275}},
        EdgeCase{"anchor outline of one point: no anchors", kChannelOutline, kOnePoint, atR, 3, 300, 25, {}},
        EdgeCase{"no anchor outline: no anchors", kChannelOutline, {}, atT128, 3, 300, 25, {}},
        EdgeCase{"n = 0: no anchors", kChannelOutline, kAnchorOutline, atR, 0, 300, 25, {}},
        EdgeCase{"nothing but texts and layers", {}, {}, atR, 0, 300, 25, {}},
        // A single anchor has no spacing (n - 1 = 0): it stands at L / 2.
        EdgeCase{
            "a single anchor stands in the middle", kChannelOutline, kAnchorOutline, atR, 1, 500, 25, {250}},
        EdgeCase{"a single flat anchor stands in the middle",
                 kChannelOutline,
                 kAnchorOutline,
                 atT128,
                 1,
                 150,
                 25,
                 {75}}),
    [](const auto& info) {
        // GoogleTest accepts only letters, digits and underscores in a test name, and no name
        // twice in one suite. "n = 0: no anchors" becomes "n___0__no_anchors", so two cases must
        // differ in more than their punctuation.
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// A plain TEST may share the name ChannelDrawing with the fixture, because the parameterized suite
// is registered as EdgeCases/ChannelDrawing.
TEST(ChannelDrawing, ArcsOfTheAnchorOutlineAreExpandedWith32SegmentsPerCircle) {
    TBritishTexts texts;
    // A half circle of radius 4 (bulge 1) between two straight pieces.
    TTestRail rail(kChannelOutline, {{0, 20}, {4, 20, 1.0}, {4, 28}, {0, 28}});
    TDxfDrawing d;
    ASSERT_EQ(BuildChannelCad(d, *rail.rail, 2, 300), TCadExportFailure::None);
    const auto meshes = All<TDxfPolygonMesh>(d);
    ASSERT_EQ(meshes.size(), 2u);
    const std::vector<TPoint3D> profile = Profile({{0, 20}, {4, 20, 1.0}, {4, 28}, {0, 28}});
    // The outline's own four points and the 14 that the arc adds between its ends.
    EXPECT_GE(profile.size(), 4u + 14u);
    EXPECT_EQ(meshes[0]->N, static_cast<int>(profile.size()));
    // Every arc point keeps its distance 4 from the arc's centre (4, 24).
    int onArc = 0;
    for (const TPoint3D& p : profile) {
        // The arc bulges to the right of x = 4, as far as x = 8. The strict limit leaves out its
        // two ends and the straight pieces, which all have x of 4 or less.
        if (p.x > 4 + 1e-9) {
            ++onArc;
            EXPECT_NEAR(std::hypot(p.x - 4, p.y - 24), 4.0, 1e-9);
        }
    }
    // 32 points to a full turn: a half circle has 16, 14 of them between its ends.
    EXPECT_EQ(onArc, 14);
}

// There is no overhang here: the test below uses 35 for each case.
struct BadInput {
    const char* name;
    std::vector<TOutlinePoint> channel;
    std::vector<TOutlinePoint> anchor;
    double anchorWidth;
    int n;
    int L;
    TCadExportFailure expected;
};

std::ostream& operator<<(std::ostream& os, const BadInput& c) { return os << c.name; }

class RefusedDrawing : public ::testing::TestWithParam<BadInput> {};

TEST_P(RefusedDrawing, IsRefusedWithItsReasonAndLeavesTheDrawingAlone) {
    const BadInput& c = GetParam();
    TTestRail rail(c.channel, c.anchor, atR, 35, c.anchorWidth);
    TDxfDrawing d;
    // A layer of its own shows that the drawing is neither cleared nor added to. With layer "0"
    // there are two before the call and there must be two after it.
    d.AddLayer("kept", 3);
    EXPECT_EQ(BuildChannelCad(d, *rail.rail, c.n, c.L), c.expected);
    EXPECT_EQ(d.Layers().size(), 2u);
    EXPECT_TRUE(d.Entities().empty());
}

// Comparisons such as < and > are false for NaN, so a plain range check can let it pass; hence a
// case of its own beside infinity.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// Each row spoils one value and leaves the others good, so the reason returned can only come from
// that value. A negative and an absurd anchor count share one reason. The absurd one would need 6
// x 33 x 100000 = 19.8 million mesh vertices.
INSTANTIATE_TEST_SUITE_P(
    OutsideData, RefusedDrawing,
    ::testing::Values(BadInput{"channel outline not finite",
                               {{0, 0}, {kNaN, 1}},
                               kAnchorOutline,
                               6,
                               2,
                               300,
                               TCadExportFailure::BadCatalogueRow},
                      BadInput{"anchor bulge infinite",
                               kChannelOutline,
                               {{0, 0}, {1, 1, kInf}},
                               6,
                               2,
                               300,
                               TCadExportFailure::BadCatalogueRow},
                      BadInput{"anchor width not finite", kChannelOutline, kAnchorOutline, kNaN, 2, 300,
                               TCadExportFailure::BadCatalogueRow},
                      BadInput{"length 0", kChannelOutline, kAnchorOutline, 6, 2, 0,
                               TCadExportFailure::BadLength},
                      BadInput{"negative length", kChannelOutline, kAnchorOutline, 6, 2, -300,
                               TCadExportFailure::BadLength},
                      BadInput{"length beyond 100 m", kChannelOutline, kAnchorOutline, 6, 2, 100001,
                               TCadExportFailure::BadLength},
                      BadInput{"negative anchor count", kChannelOutline, kAnchorOutline, 6, -1, 300,
                               TCadExportFailure::TooManyAnchors},
                      // 6 profile points x 33 rings x 10^5 anchors: far beyond any channel.
                      BadInput{"absurd anchor count", kChannelOutline, kAnchorOutline, 6, 100000, 3000,
                               TCadExportFailure::TooManyAnchors}),
    [](const auto& info) {
        std::string s = info.param.name;
        for (char& ch : s)
            if (!std::isalnum(static_cast<unsigned char>(ch))) ch = '_';
        return s;
    });

// ---- the file ---------------------------------------------------------------------------------

class ChannelFile : public ::testing::Test {
  protected:
    TBritishTexts texts_;
    TTempFolder folder_;
    TTestRail rail_{kChannelOutline, kAnchorOutline};
    std::vector<std::string> messages_;
    // Holds the fixture's address and fills messages_. GoogleTest builds a new fixture for each
    // test, so every test starts with an empty list.
    TCadExportReport report_ = [this](const std::string& m) { messages_.push_back(m); };
};

TEST_F(ChannelFile, TheSixSaveTypesFollowTheFilterEntries) {
    // Entries 1 to 6 are the real ones. The indices 0 and 7 on either side of them fall back to
    // 12, the first entry's code.
    const int codes[] = {12, 12, 13, 24, 25, 36, 37, 12};
    for (int index = 0; index <= 7; ++index) EXPECT_EQ(SaveTypeOfFilterIndex(index), codes[index]) << index;
    EXPECT_EQ(DxfReleaseOfSaveType(13), TDxfRelease::R2000);
    EXPECT_EQ(DxfReleaseOfSaveType(25), TDxfRelease::R2004);
    EXPECT_EQ(DxfReleaseOfSaveType(37), TDxfRelease::R2007);
    // No DXF release belongs to the DWG codes or to unknown ones, so the result is empty.
    for (int dwg : {12, 24, 36, 0, 99}) EXPECT_FALSE(DxfReleaseOfSaveType(dwg)) << dwg;
}

// A missing extension is added and .dwg is replaced in either case of letters. An extension that
// already fits keeps its spelling, and a foreign one such as .v2 is left alone.
TEST_F(ChannelFile, TheExtensionFollowsTheFormat) {
    EXPECT_EQ(FileNameForSaveType("/tmp/plan", 25), "/tmp/plan.dxf");
    EXPECT_EQ(FileNameForSaveType("/tmp/plan.dwg", 13), "/tmp/plan.dxf");
    EXPECT_EQ(FileNameForSaveType("/tmp/plan.DWG", 37), "/tmp/plan.dxf");
    EXPECT_EQ(FileNameForSaveType("/tmp/plan.DXF", 25), "/tmp/plan.DXF");
    EXPECT_EQ(FileNameForSaveType("/tmp/plan.v2", 25), "/tmp/plan.v2");
    EXPECT_EQ(FileNameForSaveType("/tmp/plan", 12), "/tmp/plan.dwg");
}

TEST_F(ChannelFile, EachDxfReleaseIsWrittenWithItsVersion) {
    const std::pair<int, const char*> releases[] = {{13, "AC1015"}, {25, "AC1018"}, {37, "AC1021"}};
    for (const auto& [code, version] : releases) {
        const auto file = folder_ / ("channel-" + std::to_string(code) + ".dxf");
        ASSERT_TRUE(ExportChannelCad(file.string(), code, rail_.rail, 4, 1000, report_));
        const std::string text = ReadFile(file);
        // The three lines are searched as one piece, so the version counts only as the value of
        // $ACADVER. The group code is padded to three characters and the lines end in CR LF.
        EXPECT_NE(text.find("$ACADVER\r\n  1\r\n" + std::string(version) + "\r\n"), std::string::npos)
            << code;
        EXPECT_EQ(text.substr(text.size() - 5), "EOF\r\n");
    }
    EXPECT_TRUE(messages_.empty());
}

TEST_F(ChannelFile, ADwgFormatSaysWhyAndWritesNothing) {
    for (int code : {12, 24, 36}) {
        // Emptied for each code, so that the count of 1 below means one message per attempt.
        messages_.clear();
        TCadExportFailure failure{};
        const auto file = folder_ / "channel.dwg";
        EXPECT_FALSE(ExportChannelCad(file.string(), code, rail_.rail, 4, 1000, report_, &failure));
        EXPECT_EQ(failure, TCadExportFailure::DwgNotWritable);
        ASSERT_EQ(messages_.size(), 1u);
        EXPECT_EQ(messages_[0],
                  "Error creating the DXF/DWG file: DWG files cannot be written here. Please choose one of "
                  "the DXF "
                  "formats.");
        EXPECT_TRUE(std::filesystem::is_empty(folder_.Path()));
    }
}

// The steps build on each other: four failed exports add up their messages while the old file
// stays, and only the last export may replace it.
TEST_F(ChannelFile, AFailedWriteSaysWhyAndLeavesTheOldFileUntouched) {
    const auto old = folder_ / "old.dxf";
    WriteFile(old, "previous drawing");
    TCadExportFailure failure{};

    // A length that cannot be drawn: nothing is written over the old file.
    EXPECT_FALSE(ExportChannelCad(old.string(), 25, rail_.rail, 4, 0, report_, &failure));
    EXPECT_EQ(failure, TCadExportFailure::BadLength);
    EXPECT_EQ(ReadFile(old), "previous drawing");

    // A folder that does not exist.
    const auto missing = folder_ / "no-such-folder" / "a.dxf";
    EXPECT_FALSE(ExportChannelCad(missing.string(), 25, rail_.rail, 4, 1000, report_, &failure));
    EXPECT_EQ(failure, TCadExportFailure::FolderMissing);
    EXPECT_EQ(messages_.back(), "Error creating the DXF/DWG file: The folder \"" +
                                    missing.parent_path().string() + "\" does not exist.");

    // A name that is a folder.
    EXPECT_FALSE(ExportChannelCad(folder_.Path().string(), 25, rail_.rail, 4, 1000, report_, &failure));
    EXPECT_EQ(failure, TCadExportFailure::TargetIsFolder);

    // A folder nobody can create files in, not even the superuser.
    EXPECT_FALSE(ExportChannelCad("/proc/self/channel.dxf", 25, rail_.rail, 4, 1000, report_, &failure));
    // Depends on Linux's /proc: the folder exists, so the failure comes from the writing and not
    // from the folder check. Only the message's beginning is compared.
    EXPECT_EQ(failure, TCadExportFailure::NotWritten);
    EXPECT_EQ(messages_.back().rfind("Error creating the DXF/DWG file: The file could not be written", 0),
              0u);

    // Nothing but the old file is left in the folder (no temporary files).
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_.Path()), {}), 1);
    EXPECT_EQ(ReadFile(old), "previous drawing");
    // One message for each of the four failures above, none twice.
    EXPECT_EQ(messages_.size(), 4u);

    // A good export replaces it.
    EXPECT_TRUE(ExportChannelCad(old.string(), 25, rail_.rail, 4, 1000, report_, &failure));
    // The first group code line takes five characters with its line end, and "SECT" the other
    // four.
    EXPECT_EQ(ReadFile(old).substr(0, 9), "  0\r\nSECT");
}

TEST_F(ChannelFile, NoChannelRowIsReported) {
    TCadExportFailure failure{};
    // A null row must be refused with a message before it is dereferenced.
    EXPECT_FALSE(ExportChannelCad((folder_ / "a.dxf").string(), 25, nullptr, 4, 1000, report_, &failure));
    EXPECT_EQ(failure, TCadExportFailure::ChannelNotFound);
    EXPECT_EQ(messages_.back(),
              "Error creating the DXF/DWG file: The position's channel is not in the catalogue.");
}

// ---- a position -------------------------------------------------------------------------------

TEST(PositionDrawing, AnImperialPositionGivesTheSameDrawingAsTheEuropeanOne) {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TSampleProject european(pmEurope, 1000);
    TSampleProject imperial(pmUSA_imperial, 40);  // 40 in = 1000 mm at 25 mm per inch
    TChannelCadInputs eu, us;
    ASSERT_EQ(ChannelCadInputs(*european.position, catalogue.rails, &catalogue.lengths, eu),
              TCadExportFailure::None);
    ASSERT_EQ(ChannelCadInputs(*imperial.position, catalogue.rails, &catalogue.lengths, us),
              TCadExportFailure::None);
    EXPECT_EQ(eu.Rail, us.Rail);
    EXPECT_EQ(eu.Length, 1000);
    EXPECT_EQ(us.Length, 1000);
    // User length without a user count: ceil((1000 - 2 x 25) / stypical) + 1 anchors, the same
    // in both modes.
    EXPECT_GE(eu.Ankeranzahl, 2);
    EXPECT_EQ(us.Ankeranzahl, eu.Ankeranzahl);

    TDxfDrawing a, b;
    ASSERT_EQ(BuildChannelCad(a, *eu.Rail, eu.Ankeranzahl, eu.Length), TCadExportFailure::None);
    ASSERT_EQ(BuildChannelCad(b, *us.Rail, us.Ankeranzahl, us.Length), TCadExportFailure::None);
    // Comparing the whole DXF text covers every entity, its order and the four texts at once.
    EXPECT_EQ(a.ToDxf(TDxfRelease::R2004), b.ToDxf(TDxfRelease::R2004));
    // Without a designation given the texts carry the European one, length in millimetres.
    const auto t = All<TDxfMText>(a);
    ASSERT_EQ(t.size(), 4u);
    EXPECT_NE(t[0]->Text.find("-1000-"), std::string::npos) << t[0]->Text;
    EXPECT_NE(t[0]->Text.find(" CE"), std::string::npos) << t[0]->Text;
}

// Each position's drawing names the channel as the position's reports and result bar do: a US
// position without the European mark.
TEST(PositionDrawing, TheTextsCarryThePositionsOwnDesignation) {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    for (const TProductMode mode : {pmEurope, pmUSA_imperial, pmUSA_metric}) {
        // The length is given in the mode's own unit: 40 inches, or 1000 millimetres in the other
        // two modes.
        TSampleProject project(mode, mode == pmUSA_imperial ? 40 : 1000);
        TChannelCadInputs inputs;
        ASSERT_EQ(ChannelCadInputs(*project.position, catalogue.rails, &catalogue.lengths, inputs),
                  TCadExportFailure::None);
        const std::string designation =
            TPreCalculation::GetRailNameShort(&catalogue.rails, &catalogue.lengths, *project.position);
        EXPECT_EQ(inputs.Designation, designation);
        // Both sides are truth values, so the mark must be there for Europe and must be absent for
        // both US modes.
        EXPECT_EQ(designation.find(" CE") != std::string::npos, mode == pmEurope) << designation;
        TDxfDrawing d;
        // Handing the designation over replaces the European name that the texts carry by default.
        ASSERT_EQ(BuildChannelCad(d, *inputs.Rail, inputs.Ankeranzahl, inputs.Length, inputs.Designation),
                  TCadExportFailure::None);
        for (const TDxfMText* t : All<TDxfMText>(d)) EXPECT_EQ(t->Text, designation);
    }
}

TEST(PositionDrawing, AChannelMissingFromTheCatalogueIsReported) {
    TBritishTexts texts;
    TSampleCatalogue catalogue;
    TSampleProject project(pmEurope, 1000, "{00000000-0000-0000-0000-000000000000}");
    TChannelCadInputs inputs;
    // The channel is looked up here, so the failure shows before a drawing is begun.
    EXPECT_EQ(ChannelCadInputs(*project.position, catalogue.rails, &catalogue.lengths, inputs),
              TCadExportFailure::ChannelNotFound);
}

}  // namespace

}  // namespace export_dxf_test
