#pragma once
// The CAD drawing of a position's anchor channel: the channel's cross-section extruded over its
// length, its anchors along it and four copies of its short designation, written as a DXF file
// of release 2000, 2004 or 2007 by our own writer (DxfWriter.h).
//
// The program offers six formats, DWG and DXF of each release. DWG is a closed binary format
// that nothing here can write: choosing it is answered with a message and writes nothing.
//
// No toolkit: the graphics window's export button (ExportDXFDialog.h) and the command-line tool
// dxf-export take the same steps through this file.

#include <functional>
#include <optional>
#include <string>

#include "DxfWriter.h"

class TDBRail;
class TDBRailsList;
class TDBRailsLengthlist;
class TPosition;

// Save-type codes of the six formats, in the order of the file chooser's filter entries.
inline constexpr int kSaveTypeDwg2000 = 12;
inline constexpr int kSaveTypeDxf2000 = 13;
inline constexpr int kSaveTypeDwg2004 = 24;
inline constexpr int kSaveTypeDxf2004 = 25;
inline constexpr int kSaveTypeDwg2007 = 36;
inline constexpr int kSaveTypeDxf2007 = 37;

// Filter entry 1..6 to its save-type code; any other entry gives 12 (DWG 2000).
int SaveTypeOfFilterIndex(int filterIndex);
// The DXF release of a save-type code; nothing for the DWG codes and unknown codes.
std::optional<TDxfRelease> DxfReleaseOfSaveType(int saveType);
// The file name with the extension of the format: ".dxf" added to a name without an
// extension, and put in place of ".dwg" (no DXF bytes ever go under a DWG name); any other
// name stays as the user gave it.
std::string FileNameForSaveType(const std::string& fileName, int saveType);

// Why a drawing was not written. Each has its text (CadExportFailureText).
enum class TCadExportFailure {
    None,
    DwgNotWritable,   // a DWG format was chosen
    ChannelNotFound,  // the position's channel is not in the catalogue
    BadCatalogueRow,  // an outline or the anchor width is not a finite number
    BadLength,        // the channel length is not finite, not above 0 or absurdly long
    TooManyAnchors,   // the anchor count is negative or the anchors would be absurdly many vertices
    FolderMissing,    // the target's folder does not exist
    TargetIsFolder,   // the target names a folder
    NotWritten,       // writing or renaming failed (no permission, disk full...)
};

// The reason text (language module) of a failure; empty for None. detail is put into the text:
// the folder of FolderMissing, the file system's reason (a full disk, no permission ...) of
// NotWritten, which without one gives the general text.
std::string CadExportFailureText(TCadExportFailure failure, const std::string& detail = {});
// The message of a failed export as the user sees it: text 1167 and the reason.
std::string CadExportMessage(TCadExportFailure failure, const std::string& detail = {});

// Longest channel and most mesh vertices a drawing is made for.
inline constexpr int kMaxCadLength = 100000;               // mm
inline constexpr long long kMaxCadMeshVertices = 1000000;  // over all anchors

// Steps 1 to 6 of the export into D: layers, channel, anchors, texts. Length is the channel
// length L in whole millimetres, Ankeranzahl the anchor count n. The texts carry Designation, or
// the channel's European designation when it is empty. D is left unchanged when the inputs cannot
// be drawn (the failure says why).
TCadExportFailure BuildChannelCad(TDxfDrawing& D, const TDBRail& Rail, int Ankeranzahl, int Length,
                                  const std::string& Designation = {});

// Where anchor k of n stands along a channel of length L with overhang ue. A single anchor
// stands in the middle of the channel.
double AnchorPositionZ(int k, int n, double L, double ue);

// Receives the message of a failed export (the program shows it in an error box).
using TCadExportReport = std::function<void(const std::string& message)>;

// Builds the drawing and writes it through the atomic write of the platform, so an existing
// file is replaced only by a complete new one and stays untouched after a failure. True when
// the file was written; false after a failure, which has been handed to report (when set), to
// failure and, as CadExportFailureText words it, to reason (when given).
bool ExportChannelCad(const std::string& FileName, int SaveType, const TDBRail* Rail, int Ankeranzahl,
                      int Length, const TCadExportReport& report = {}, TCadExportFailure* failure = nullptr,
                      std::string* reason = nullptr, const std::string& Designation = {});

// Steps 3 and 4 of the export button for a position: the catalogue row of the channel, its
// length in whole millimetres of the European mode and the anchor count the pre-calculation
// gives it in the European mode (so an imperial position exports the same drawing), and the
// position's own designation, as its reports and the result bar write it (a US position's has no
// European mark and states an imperial length as the catalogue does).
struct TChannelCadInputs {
    const TDBRail* Rail = nullptr;
    int Ankeranzahl = 0;
    int Length = 0;
    std::string Designation;
};
TCadExportFailure ChannelCadInputs(const TPosition& Position, const TDBRailsList& Rails,
                                   const TDBRailsLengthlist* RailsLengths, TChannelCadInputs& Inputs);

// Steps 3 to 5: the inputs of the position and the export.
bool ExportPositionCad(const std::string& FileName, int SaveType, const TPosition& Position,
                       const TDBRailsList& Rails, const TDBRailsLengthlist* RailsLengths,
                       const TCadExportReport& report = {}, TCadExportFailure* failure = nullptr,
                       std::string* reason = nullptr);
