// dxf-export PROJECT.wqx OUT.dxf [--release 2000|2004|2007] [--position N]
//
// Writes the DXF drawing of a position's channel as the graphics window's export button does,
// without a window: the catalogue row of the channel, its length and anchor count, the drawing.
// Position N counts from 1 (default: the first); the release defaults to 2004, the format the
// file chooser preselects. Catalogues come from the data folder of the build (or
// ANKORADE_COMMON_DIR); the reasons of a failure are given in the interface language of the
// user's options, British by default.
//
// Exit codes: 0 written; 1 wrong arguments; 2 project unreadable; 3 no such position; 4 channel
// not in the catalogue (or no catalogue); 5 file not writable; 6 the channel cannot be drawn; 7 the
// position's stored results or inputs are not those saved with them (a damaged file, or one another
// program changed: nothing in it can be trusted then), or the bolt it names does not go with its
// channel (not joined to it in the bolt connection catalogue, or not admitted for the position's
// loads: the drawing would show a design that cannot be built). The drawing prints neither the
// project header nor the position's name or quantity: where only those are not as saved it is
// drawn. Every failure prints one line saying why.
//
// A channel the program would not calculate (a plausibility check finds an error) is drawn all
// the same, as the graphics window draws it, with one line on stderr naming every error found; the
// exit code stays 0.

#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "ExportDXF.h"
#include "FileFailureText.h"
#include "InterfaceTexts.h"
#include "PlausibilityReasons.h"
#include "ToolProject.h"

namespace {

// What the file holds is not as saved, or the bolt it names does not go with its channel.
constexpr int kExitRefused = 7;

int Fail(int code, const std::string& why) {
    std::fprintf(stderr, "dxf-export: %s\n", why.c_str());
    return code;
}

int ExitCodeOf(TCadExportFailure failure) {
    switch (failure) {
        case TCadExportFailure::None:
            return 0;
        case TCadExportFailure::ChannelNotFound:
            return kToolExitCatalogueMissing;
        case TCadExportFailure::FolderMissing:
        case TCadExportFailure::TargetIsFolder:
        case TCadExportFailure::NotWritten:
            return 5;
        default:
            return 6;
    }
}

// Why the program would not calculate the position's channel, on stderr; nothing when it would.
// Without the bolt or the bolt-connection catalogue (boltCataloguesFailure, as the tool said why)
// the program calculates nothing: that catalogue is named instead, with its path and what is wrong
// with it (the checks would only find no bolt).
void WarnWhenNotCalculable(TToolProject& tool, long position, const std::string& boltCataloguesFailure) {
    std::vector<std::string> errors;
    if (boltCataloguesFailure.empty()) {
        tool.FollowProductMode();
        errors = ChosenChannelErrors(tool.Position(),
                                     {&tool.Rails(), tool.Lengths(), &tool.Screws(), tool.Connections()});
    } else {
        errors.push_back(boltCataloguesFailure);
    }
    if (!errors.empty())
        std::fprintf(stderr, "dxf-export: position %ld would not be calculated, drawn all the same: %s\n",
                     position, OneLineMessage(JoinedReasons(errors)).c_str());
}

// The reason in the language module's words; a plain word when no module is installed.
std::string Reason(TCadExportFailure failure, const std::string& reason, const std::string& folder) {
    const std::string text = OneLineMessage(reason);
    if (!text.empty()) return text;
    switch (failure) {
        case TCadExportFailure::ChannelNotFound:
            return "channel not in the catalogue";
        case TCadExportFailure::FolderMissing:
            return "folder " + folder + " missing";
        case TCadExportFailure::TargetIsFolder:
        case TCadExportFailure::NotWritten:
            return "file not writable";
        default:
            return "the channel cannot be drawn";
    }
}

}  // namespace

int main(int argc, char** argv) {
    const char* usage = "usage: dxf-export PROJECT.wqx OUT.dxf [--release 2000|2004|2007] [--position N]";
    std::string project, out;
    int saveType = kSaveTypeDxf2004;
    long position = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if ((arg == "--release" || arg == "--position") && i + 1 < argc) {
            const std::string value = argv[++i];
            if (arg == "--release") {
                if (value == "2000")
                    saveType = kSaveTypeDxf2000;
                else if (value == "2004")
                    saveType = kSaveTypeDxf2004;
                else if (value == "2007")
                    saveType = kSaveTypeDxf2007;
                else
                    return Fail(1, "release must be 2000, 2004 or 2007; " + std::string(usage));
            } else if (!ParseToolPositionNumber(value, position)) {
                return Fail(1, "position must be a whole number from 1; " + std::string(usage));
            }
        } else if (!arg.empty() && arg[0] == '-') {
            return Fail(1, usage);
        } else if (project.empty()) {
            project = arg;
        } else if (out.empty()) {
            out = arg;
        } else {
            return Fail(1, usage);
        }
    }
    if (project.empty() || out.empty()) return Fail(1, usage);

    // The reasons of a failure in the interface language of the user's options.
    const TInterfaceTexts texts;
    for (const std::string& warning : RefusedOptionsFileWarnings())
        std::fprintf(stderr, "dxf-export: %s\n", warning.c_str());
    TToolProject tool;
    if (!tool.Open(project, position) || !tool.LoadCatalogues(false))
        return Fail(tool.Failure().code, tool.Failure().why);
    // The drawing needs no bolt; a bolt the position names is checked where the catalogues allow it.
    const std::string boltCataloguesFailure = tool.LoadBoltCatalogues() ? std::string() : tool.Failure().why;
    if (const std::string refused = tool.RefusalOfStoredData(TPaper::Drawing); !refused.empty())
        return Fail(kExitRefused, refused);

    TCadExportFailure failure = TCadExportFailure::None;
    std::string reason;
    if (!ExportPositionCad(out, saveType, tool.Position(), tool.Rails(), tool.Lengths(), {}, &failure,
                           &reason))
        return Fail(ExitCodeOf(failure),
                    Reason(failure, reason, std::filesystem::path(out).parent_path().string()));
    // After the drawing: the checks need the catalogues in the position's units, the drawing
    // takes the European ones.
    WarnWhenNotCalculable(tool, position, boltCataloguesFailure);
    return 0;
}
