/*
 * Turns the user's choice in the save dialog into a save-type code and a file name, passes both to
 * the position export and shows a failure through the same dialog interface.
 */
#include "ExportDXFDialog.h"

#include "ExportDXF.h"

const std::vector<TFileTypeFilter>& CadExportFilters() {
    // Order matters: the patterns repeat, so only the entry's place, counted from 1, tells the
    // releases apart; entry 4 becomes code 25, DXF 2004.
    static const std::vector<TFileTypeFilter> filters = {
        {"AutoCad 2000 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2000 DXF (*.dxf)", "*.DXF"},
        {"AutoCad 2004 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2004 DXF (*.dxf)", "*.DXF"},
        {"AutoCad 2007 DWG (*.dwg)", "*.DWG"}, {"AutoCad 2007 DXF (*.dxf)", "*.DXF"},
    };
    return filters;
}

bool tbtnExportDXFClick(IUserDialogs& dialogs, const TPosition* position, const TDBRailsList* rails,
                        const TDBRailsLengthlist* railsLengths) {
    // Both are dereferenced below, so null ends here before a dialog opens; railsLengths is passed
    // on unchecked.
    if (!position || !rails) return false;
    // No title and no proposed name; "dxf" rather than a wildcard as the default extension.
    const auto choice =
        dialogs.ChooseSaveFileTyped({}, {}, CadExportFilters(), kCadExportPreselectedFilter, "dxf");
    if (!choice) return false;
    const int saveType = SaveTypeOfFilterIndex(choice->FilterIndex);
    const TCadExportReport report = [&dialogs](const std::string& message) {
        dialogs.MessageDlg(message, TMsgDlgType::mtError, mbOK);
    };
    return ExportPositionCad(FileNameForSaveType(choice->FileName, saveType), saveType, *position, *rails,
                             railsLengths, report);
}
