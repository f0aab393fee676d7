#pragma once
// The steps of the graphics window's export button (tbtnExportDXFClick): the file chooser with
// the six formats, then the export of the current position's channel (ExportDXF.h). The
// questions go through the dialog interface, so tests answer them; the graphics window binds its
// button to this.

#include <string>
#include <vector>

#include "UserDialogs.h"

class TDBRailsList;
class TDBRailsLengthlist;
class TPosition;

// The six entries of the chooser, in the order of their save-type codes; entry 4 (DXF 2004) is
// preselected.
const std::vector<TFileTypeFilter>& CadExportFilters();
inline constexpr int kCadExportPreselectedFilter = 4;

// Asks for the file and the format and writes the drawing. Nothing happens without a position
// or a channel catalogue, or when the chooser is cancelled. A DWG format, or any failure, is
// answered with an error box (text 1167 and the reason) and writes nothing. True when a file
// was written.
bool tbtnExportDXFClick(IUserDialogs& dialogs, const TPosition* position, const TDBRailsList* rails,
                        const TDBRailsLengthlist* railsLengths);
