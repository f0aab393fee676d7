/*
 * Builds the drawing of a channel and its anchors from a catalogue row and saves it as a DXF file.
 * ExportPositionCad works out rail, length, anchor count and name from a position and passes them
 * to ExportChannelCad, which builds the drawing, checks the target and writes the bytes in one
 * atomic step. BuildChannelCad works on a local drawing and hands it over after its check has
 * passed, so a failed build leaves the caller's drawing alone. Failures travel as
 * TCadExportFailure values and are turned into texts and reported by the two export functions.
 * Save types without a DXF release are refused before any geometry is made.
 */
#include "ExportDXF.h"

#include <cctype>
#include <cmath>
#include <filesystem>
#include <numbers>
#include <system_error>

#include "AtomicFile.h"
#include "FileFailureText.h"
#include "GLConversions.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "PraxorPreCalculation.h"
#include "Tessellation.h"
#include "TextProvider.h"
#include "VertexList.h"

namespace {

constexpr int kTextCadExportError = 1167;  // "Error creating the DXF/DWG file."
constexpr int kTextDwgNotWritable = 29001600;
constexpr int kTextChannelNotFound = 29001601;
constexpr int kTextBadCatalogueRow = 29001602;
constexpr int kTextBadLength = 29001603;
constexpr int kTextTooManyAnchors = 29001604;
// The text is passed through Replace, which puts the folder in place of its %s; the text for a
// failed write with a known reason is treated the same way.
constexpr int kTextFolderMissing = 29001605;
constexpr int kTextTargetIsFolder = 29001606;
constexpr int kTextNotWritten = 29001607;
constexpr int kTextNotWrittenBecause = 29001608;

const char* const kLayerChannel = "Vandrek";
const char* const kLayerDescription = "Description";
constexpr uint8_t kSegmentsPerCircle = 32;
// 32 steps of pi / 16 make a full turn, and the 33rd ring closes it. The step is written out in
// BuildChannelCad, so a change here needs a matching change there.
constexpr int kRings = 33;  // the last ring repeats the first, closing the surface

bool Finite(double v) { return std::isfinite(v); }

// The outline's points, checked: false when a value is not a finite number.
bool ReadOutline(const TKonturlist* list, std::vector<TPoint2D>& points, std::vector<double>& bulges) {
    points.clear();
    bulges.clear();
    // A missing outline is not an error: the lists stay empty and BuildChannelCad leaves that part
    // out of the drawing.
    if (!list) return true;
    for (int i = 0; i < list->Count(); ++i) {
        const TKonturpunkt* p = list->Items(i);
        // Empty entries are skipped in both lists at once, so points and bulges keep the same
        // length, which AnchorProfile relies on when it indexes them together.
        if (!p) continue;
        if (!Finite(p->x()) || !Finite(p->y()) || !Finite(p->Bulge())) return false;
        points.push_back({p->x(), p->y()});
        bulges.push_back(p->Bulge());
    }
    return true;
}

// The anchor outline as an open polyline with its arcs expanded.
TPointList AnchorProfile(const std::vector<TPoint2D>& points, const std::vector<double>& bulges) {
    TVertexList vertices;
    for (size_t i = 0; i < points.size(); ++i) vertices.NewItem({points[i].x, points[i].y, 0.0}, bulges[i]);
    TPointList profile;
    // Expanding arcs can give more points than the outline has, so the size limits are tested on
    // this result and not on the catalogue outline.
    CADUtilities::VertexListToPoints(vertices, 0, kSegmentsPerCircle, profile);
    return profile;
}

// These types are drawn as surfaces of revolution from a half profile, and the others as flat
// plates.
bool IsRoundAnchor(TAnkertyp type) { return type == atR || type == atR1 || type == atR3; }

// detail: the folder of FolderMissing, the file system's reason of NotWritten.
struct TReportTo {
    const TCadExportReport& report;
    TCadExportFailure* failure;
    std::string* reason;
};
void Report(const TReportTo& to, TCadExportFailure failure, const std::string& detail = {}) {
    // The three receivers are independent and may each be absent. The reason gets the bare failure
    // text, while the report callback gets it with the heading in front.
    if (to.failure) *to.failure = failure;
    if (to.reason) *to.reason = CadExportFailureText(failure, detail);
    if (to.report) to.report(CadExportMessage(failure, detail));
}

// Reads the values of a part as the European mode stores them, whatever the position's mode:
// the drawing is made in millimetres for every position.
class TEuropeanReading : public TCustomParameter {
  public:
    TProductMode ProductMode() const override { return pmEurope; }
};

// The channel length of the Europe tag (whole millimetres).
double ChannelLengthEU(const TChannel& channel) {
    // Reads the length through a temporary channel whose parent answers pmEurope, so the
    // position's own mode plays no part. The parent is declared before the view and therefore
    // outlives it.
    TEuropeanReading europe;
    TChannel view;
    view.SetParent(&europe);
    view.Initialize(channel.UO());
    return view.Laenge();
}

std::string Replace(std::string text, const std::string& value) {
    // Replaces the first %s and leaves a text without one unchanged. The inserted value is not
    // searched again, so a folder name containing %s is kept as it is.
    const size_t at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, value);
    return text;
}

}  // namespace

int SaveTypeOfFilterIndex(int filterIndex) {
    switch (filterIndex) {
        case 2:
            return kSaveTypeDxf2000;
        case 3:
            return kSaveTypeDwg2004;
        case 4:
            return kSaveTypeDxf2004;
        case 5:
            return kSaveTypeDwg2007;
        case 6:
            return kSaveTypeDxf2007;
        // Index 1 and all unknown values end here. The result is a DWG type, for which
        // DxfReleaseOfSaveType gives no release, so the export refuses it.
        default:
            return kSaveTypeDwg2000;
    }
}

std::optional<TDxfRelease> DxfReleaseOfSaveType(int saveType) {
    switch (saveType) {
        case kSaveTypeDxf2000:
            return TDxfRelease::R2000;
        case kSaveTypeDxf2004:
            return TDxfRelease::R2004;
        case kSaveTypeDxf2007:
            return TDxfRelease::R2007;
        default:
            return std::nullopt;
    }
}

std::string FileNameForSaveType(const std::string& fileName, int saveType) {
    const bool dxf = DxfReleaseOfSaveType(saveType).has_value();
    const std::filesystem::path path(fileName);
    std::string ext = path.extension().string();
    // The cast to unsigned char is needed because tolower is undefined for negative values, which
    // a plain char can hold for non-ASCII bytes.
    for (char& c : ext) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // A name that ends in a folder separator has no file part to extend and is returned unchanged.
    if (path.filename().empty()) return fileName;
    const std::string wanted = dxf ? ".dxf" : ".dwg";
    // For a DXF type "plan" becomes "plan.dxf" and "plan.DWG" becomes "plan.dxf", while "plan.txt"
    // stays. For a DWG type an extension that is already there is kept, even .dxf.
    if (ext.empty()) return fileName + wanted;
    if (dxf && ext == ".dwg") return std::filesystem::path(fileName).replace_extension(".dxf").string();
    return fileName;
}

std::string CadExportFailureText(TCadExportFailure failure, const std::string& detail) {
    switch (failure) {
        case TCadExportFailure::None:
            return {};
        case TCadExportFailure::DwgNotWritable:
            return GetRes(kTextDwgNotWritable);
        case TCadExportFailure::ChannelNotFound:
            return GetRes(kTextChannelNotFound);
        case TCadExportFailure::BadCatalogueRow:
            return GetRes(kTextBadCatalogueRow);
        case TCadExportFailure::BadLength:
            return GetRes(kTextBadLength);
        case TCadExportFailure::TooManyAnchors:
            return GetRes(kTextTooManyAnchors);
        case TCadExportFailure::FolderMissing:
            return Replace(GetRes(kTextFolderMissing), detail);
        case TCadExportFailure::TargetIsFolder:
            return GetRes(kTextTargetIsFolder);
        case TCadExportFailure::NotWritten:
            return detail.empty() ? GetRes(kTextNotWritten) : Replace(GetRes(kTextNotWrittenBecause), detail);
    }
    return {};
}

std::string CadExportMessage(TCadExportFailure failure, const std::string& detail) {
    // The heading is a sentence of its own in the text table; before the colon it loses its full stop.
    std::string heading = GetRes(kTextCadExportError);
    while (!heading.empty() && (heading.back() == '.' || heading.back() == ' ')) heading.pop_back();
    return heading + ": " + CadExportFailureText(failure, detail);
}

double AnchorPositionZ(int k, int n, double L, double ue) {
    // A single anchor has no spacing (n - 1 = 0): it stands in the middle of the channel.
    if (n == 1) return L / 2.0;
    // The first and last anchor stand ue from the ends, with equal gaps between them: L = 1000, ue
    // = 50 and n = 4 give 50, 350, 650 and 950 for k = 0 to 3. The product is formed in double
    // before the division, so no fraction is lost. n must be at least 1.
    return ue + (L - 2.0 * ue) * k / (n - 1);
}

TCadExportFailure BuildChannelCad(TDxfDrawing& D, const TDBRail& Rail, int Ankeranzahl, int Length,
                                  const std::string& Designation) {
    if (Length <= 0 || Length > kMaxCadLength) return TCadExportFailure::BadLength;
    std::vector<TPoint2D> rail, anchor;
    std::vector<double> railBulges, anchorBulges;
    if (!ReadOutline(Rail.RailKonturlist(), rail, railBulges) ||
        !ReadOutline(Rail.AnchorKonturlist(), anchor, anchorBulges))
        return TCadExportFailure::BadCatalogueRow;
    const double width = Rail.Ankerbreite();
    const double ue = TPreCalculation::GetSchienenUeberstand(pmEurope, &Rail);
    if (!Finite(width) || !Finite(ue)) return TCadExportFailure::BadCatalogueRow;
    // A single point encloses nothing, so an outline needs two points before anchors are drawn.
    // Without them the channel is still drawn and the anchor count puts no load on the limits.
    const bool withAnchors = anchor.size() > 1;
    const TPointList profile = withAnchors ? AnchorProfile(anchor, anchorBulges) : TPointList{};
    const bool round = IsRoundAnchor(Rail.Ankertyp());
    if (Ankeranzahl < 0) return TCadExportFailure::TooManyAnchors;
    if (withAnchors) {
        // Counted in 64 bits so that a large anchor count cannot overflow. A round anchor costs
        // its profile once per ring: 20 points give 660 vertices, and ten such anchors 6600.
        const long long perAnchor = static_cast<long long>(profile.size()) * (round ? kRings : 1);
        // 32767 is the largest mesh side that Check accepts. Testing it here yields the anchor
        // message instead of the general one for a bad catalogue row.
        if (static_cast<long long>(Ankeranzahl) * perAnchor > kMaxCadMeshVertices || profile.size() > 32767)
            return TCadExportFailure::TooManyAnchors;
    }
    const double L = Length;
    const std::string name = Designation.empty()
                                 ? TPreCalculation::GetRailNameShort(&Rail, L, Ankeranzahl, pmEurope)
                                 : Designation;

    TDxfDrawing d;
    d.AddLayer(kLayerChannel, 2);
    // The channel: its cross-section extruded along z over the whole length.
    if (rail.size() > 1) {
        TDxfLwPolyline& p = d.AddLightWeightPolyline(rail);
        p.Layer = kLayerChannel;
        p.Normal = {0.0, 0.0, 1.0};
        p.Thickness = L;
        p.Closed = true;
        p.Bulges = railBulges;
    }
    if (withAnchors) {
        const int m = static_cast<int>(profile.size());
        for (int k = 0; k < Ankeranzahl; ++k) {
            const double z = AnchorPositionZ(k, Ankeranzahl, L, ue);
            if (round) {
                // A surface of revolution of the half profile about the anchor's axis (y).
                TDxfPolygonMesh& mesh = d.AddPolygonMesh(kRings, m);
                mesh.Layer = kLayerChannel;
                for (int i = 0; i < kRings; ++i) {
                    // At i = 0 a profile point lies at (-x, y, z), a quarter turn later at i = 8
                    // at (0, y, z + x), and at i = 32 it is back at the start, apart from
                    // rounding.
                    const double t = i * std::numbers::pi / 16.0;
                    for (int j = 0; j < m; ++j)
                        mesh.Vertices[static_cast<size_t>(i) * m + j] = {
                            -profile[j].x * std::cos(t), profile[j].y, profile[j].x * std::sin(t) + z};
                }
            } else {
                // A plate of the anchor's width centred on x = 0, its outline in the y-z plane,
                // given in the object coordinates of the normal (-1, 0, 0).
                std::vector<TPoint2D> outline;
                // For the normal (-1, 0, 0) the object x axis is world -y and the object y axis is
                // world z. The pair (-q.y, z - q.x) therefore lands at world height q.y and at z -
                // q.x along the channel.
                for (const TPoint3D& q : profile) outline.push_back({-q.y, z - q.x});
                TDxfLwPolyline& p = d.AddLightWeightPolyline(outline);
                p.Layer = kLayerChannel;
                p.Normal = {-1.0, 0.0, 0.0};
                p.Thickness = width;
                p.Closed = true;
                // Elevation and thickness both count along the normal, which points to -x. With a
                // width of 40 the base plane lies at x = 20 and the extrusion runs to x = -20, so
                // the plate is centred.
                p.Elevation = -width / 2.0;
            }
        }
    }
    d.AddLayer(kLayerDescription, 7);
    // Four texts; the first two are the same text at the same place (kept: readers of these
    // files count on four texts).
    struct TextPlacement {
        TPoint3D insert;
        int attachment;
        std::optional<TPoint3D> normal;
        std::optional<double> rotation;
    };
    // The two turned texts run along the channel: with either normal, a quarter turn brings the
    // object x axis to world (0, 0, 1).
    const TextPlacement texts[] = {
        {{0.0, -10.0, 0.0}, 2, std::nullopt, std::nullopt},
        {{0.0, -10.0, 0.0}, 2, std::nullopt, std::nullopt},
        {{0.0, -10.0, 0.0}, 1, TPoint3D{-1.0, 0.0, 0.0}, std::numbers::pi / 2},
        {{50.0, 0.0, 0.0}, 1, TPoint3D{0.0, -1.0, 0.0}, std::numbers::pi / 2},
    };
    for (const TextPlacement& placement : texts) {
        TDxfMText& t = d.AddMText(placement.insert, 0.0, name);
        t.Layer = kLayerDescription;
        t.Height = 5.0;
        t.DrawingDirection = 5;
        t.AttachmentPoint = placement.attachment;
        t.Normal = placement.normal;
        t.Rotation = placement.rotation;
    }
    // Length and anchor count were tested above, so a failure here is put down to the values of
    // the catalogue row.
    if (!d.Check().empty()) return TCadExportFailure::BadCatalogueRow;
    D = std::move(d);
    return TCadExportFailure::None;
}

bool ExportChannelCad(const std::string& FileName, int SaveType, const TDBRail* Rail, int Ankeranzahl,
                      int Length, const TCadExportReport& report, TCadExportFailure* failure,
                      std::string* reason, const std::string& Designation) {
    // Both results are cleared at the start, so after a success they hold None and an empty text
    // and not the outcome of an earlier call.
    if (failure) *failure = TCadExportFailure::None;
    if (reason) reason->clear();
    const TReportTo to{report, failure, reason};
    const std::optional<TDxfRelease> release = DxfReleaseOfSaveType(SaveType);
    if (!release) {
        Report(to, TCadExportFailure::DwgNotWritable);
        return false;
    }
    if (!Rail) {
        Report(to, TCadExportFailure::ChannelNotFound);
        return false;
    }
    TDxfDrawing drawing;
    if (const TCadExportFailure built = BuildChannelCad(drawing, *Rail, Ankeranzahl, Length, Designation);
        built != TCadExportFailure::None) {
        Report(to, built);
        return false;
    }
    const std::filesystem::path target(FileName);
    // A bare file name has no parent path and means the current folder.
    const std::filesystem::path folder = target.has_parent_path() ? target.parent_path() : ".";
    std::error_code ec;
    // The overload with an error code does not throw; a target that does not exist yet simply
    // gives false. An empty file name is reported like a folder, since neither names a file.
    if (FileName.empty() || std::filesystem::is_directory(target, ec)) {
        Report(to, TCadExportFailure::TargetIsFolder);
        return false;
    }
    if (!std::filesystem::is_directory(folder, ec)) {
        Report(to, TCadExportFailure::FolderMissing, folder.string());
        return false;
    }
    // The whole text is made in memory before the disk is touched, so the writer gets it in one
    // piece.
    const std::string bytes = drawing.ToDxf(*release);
    int writeError = 0;
    if (!WriteFileAtomically(target, bytes.data(), bytes.size(), &writeError)) {
        // An error number of 0 means that no reason is known. The empty detail then selects the
        // failure text without a placeholder.
        Report(to, TCadExportFailure::NotWritten, writeError != 0 ? WriteErrorReason(writeError) : std::string());
        return false;
    }
    return true;
}

TCadExportFailure ChannelCadInputs(const TPosition& Position, const TDBRailsList& Rails,
                                   const TDBRailsLengthlist* RailsLengths, TChannelCadInputs& Inputs) {
    const TChannel& channel = Position.Channel();
    const TDBRail* rail = Rails.GetRailByGUID(channel.Typ());
    if (!rail) return TCadExportFailure::ChannelNotFound;
    const double length = ChannelLengthEU(channel);
    if (!Finite(length) || length <= 0.0 || length > kMaxCadLength) return TCadExportFailure::BadLength;
    // Whole millimetres, halves to even.
    const int L = static_cast<int>(std::nearbyint(length));
    const int n = TPreCalculation::GetAnkerAnzahl(rail, RailsLengths, channel.ChannelLength(), pmEurope, L,
                                                  channel.UserAnkeranzahl(), channel.Ankeranzahl());
    // Filled in on success alone, so after a failure the caller's struct is unchanged. The rail is
    // a borrowed pointer, not a copy, and must stay valid until the export is done.
    Inputs = {rail, n, L, TPreCalculation::GetRailNameShort(&Rails, RailsLengths, Position)};
    return TCadExportFailure::None;
}

bool ExportPositionCad(const std::string& FileName, int SaveType, const TPosition& Position,
                       const TDBRailsList& Rails, const TDBRailsLengthlist* RailsLengths,
                       const TCadExportReport& report, TCadExportFailure* failure, std::string* reason) {
    const TReportTo to{report, failure, reason};
    // Tested before the position is looked at, so that a DWG type is reported as such even when
    // the channel is also unknown or its length is bad.
    if (!DxfReleaseOfSaveType(SaveType)) {
        Report(to, TCadExportFailure::DwgNotWritable);
        return false;
    }
    TChannelCadInputs inputs;
    if (const TCadExportFailure f = ChannelCadInputs(Position, Rails, RailsLengths, inputs);
        f != TCadExportFailure::None) {
        Report(to, f);
        return false;
    }
    return ExportChannelCad(FileName, SaveType, inputs.Rail, inputs.Ankeranzahl, inputs.Length, report,
                            failure, reason, inputs.Designation);
}
