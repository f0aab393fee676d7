/*
 * Turns failure kinds, errno values and findings about stored data into messages for the user.
 * Each function picks a text id, GetRes fetches the text, and WithName puts a position or file
 * name into it. Callers with several positions pass their names, which NamesInMessage joins into
 * the single place the text offers. FileFailureReason gives the bare reason, on which
 * WriteErrorReason and FileFailureMessage build.
 */
#include "FileFailureText.h"

#include <algorithm>

#include "TextProvider.h"

namespace {

// Text ids of the extension block, in the order of TUniListFailure where one kind has one text.
constexpr int kTextNotOpened = 29001200;
constexpr int kTextNotSaved = 29001201;
constexpr int kTextFileLine = 29001202;
constexpr int kTextInternal = 29001203;
constexpr int kTextNotFound = 29001204;
constexpr int kTextUnreadable = 29001205;
constexpr int kTextEmpty = 29001206;
constexpr int kTextNotAUniList = 29001207;
constexpr int kTextPassword = 29001208;
constexpr int kTextTooOld = 29001209;
constexpr int kTextTooNew = 1612;  // the project reader's own text for the same fault
constexpr int kTextDamaged = 29001211;
constexpr int kTextNoMemory = 29001212;
constexpr int kTextNotAProject = 29001213;
constexpr int kTextWriteFailed = 29001214;
constexpr int kTextDiskFull = 29001215;
constexpr int kTextTooLarge = 29001216;
constexpr int kTextNameTooLong = 29001217;
constexpr int kTextNoWritePermission = 29001218;
constexpr int kTextNoReadPermission = 29001219;
constexpr int kTextFolderMissing = 29001220;
constexpr int kTextLinkLoop = 29001221;
constexpr int kTextNotAFile = 29001222;
constexpr int kTextCatalogueDamaged = 29001230;
constexpr int kTextCatalogueMissing = 29001231;
constexpr int kTextForeignResultsDropped = 29001232;
constexpr int kTextForeignResultsNoReport = 29001233;
constexpr int kTextForeignResultsNoDrawing = 29001238;
constexpr int kTextPositionByPlace = 29003400;
// The order follows the enumerators of TStoredDataUse: Opening takes the first id, Report the
// second, Drawing the third. Reordering either one alone would tell the user the wrong
// consequence.
constexpr int kTextForeignInputs[] = {29003401, 29003402, 29003403};  // by TStoredDataUse
constexpr int kTextResultsDroppedAsChangedByEarlierVersion = 29003404;
constexpr int kTextRecalculatedAsChangedByEarlierVersion = 29003405;
// Why no report is made of values the papers print (the opening names them in PrintedFieldsText).
constexpr int kTextHeaderNotAsSavedNoReport = 29003501;
constexpr int kTextNamesNotAsSavedNoReport = 29003503;
constexpr int kTextQuantitiesNotAsSavedNoReport = 29003505;
constexpr int kTextNamesOrQuantitiesNotAsSavedNoReport = 29003507;
// On opening, for a report.
constexpr int kTextChangedByEarlierVersionWithoutResults[] = {29003508, 29003509};
// Its texts hold "105 %)" beside the "%s": filled by WithName, never as a format.
constexpr int kTextResultsDroppedByOptions = 29004001;

// The enumerator's value is the index, so a further use needs a further id in the array and a
// larger size here.
int ForUse(const int (&ids)[3], TStoredDataUse use) { return ids[static_cast<int>(use)]; }
// Index 0 holds the text for opening, index 1 the one for a report.
int ForReport(const int (&ids)[2], bool forReport) { return ids[forReport ? 1 : 0]; }

// Looks for bytes below 0x20 and for 0x7F. The cast matters where char is signed: a byte such as
// 0xC3 of an accented letter would be negative there and count as a control character.
bool HoldsControlCharacters(const std::string& text) {
    return std::any_of(text.begin(), text.end(),
                       [](char c) { return static_cast<unsigned char>(c) < 0x20 || c == 0x7F; });
}

std::string WithName(int id, const std::string& name) {
    std::string text = GetRes(id);
    // Only the first "%s" is replaced, and the name goes in literally, so a percent sign in a file
    // name does no harm. A text without the mark comes back unchanged, without the name.
    const auto at = text.find("%s");
    if (at != std::string::npos) text.replace(at, 2, name);
    return text;
}

}  // namespace

std::string FileFailureReason(const TUniListFailureInfo& failure) {
    switch (failure.Kind) {
        case TUniListFailure::FileNotFound:
            return GetRes(kTextNotFound);
        case TUniListFailure::FileUnreadable:
            return GetRes(kTextUnreadable);
        case TUniListFailure::EmptyFile:
            return GetRes(kTextEmpty);
        case TUniListFailure::NotAUniList:
            return GetRes(kTextNotAUniList);
        case TUniListFailure::WrongPassword:
            return GetRes(kTextPassword);
        case TUniListFailure::VersionTooOld:
            return GetRes(kTextTooOld);
        case TUniListFailure::VersionTooNew:
            return GetRes(kTextTooNew);
        case TUniListFailure::Damaged:
            return GetRes(kTextDamaged);
        case TUniListFailure::OutOfMemory:
            return GetRes(kTextNoMemory);
        case TUniListFailure::NotAProject:
            return GetRes(kTextNotAProject);
        case TUniListFailure::WriteFailed:
            return GetRes(kTextWriteFailed);
        case TUniListFailure::DiskFull:
            return GetRes(kTextDiskFull);
        case TUniListFailure::FileTooLarge:
            return GetRes(kTextTooLarge);
        case TUniListFailure::NameTooLong:
            return GetRes(kTextNameTooLong);
        case TUniListFailure::NoPermission:
            // The same kind covers reading and writing; the flag decides which permission the user
            // is told about.
            return GetRes(failure.Writing ? kTextNoWritePermission : kTextNoReadPermission);
        case TUniListFailure::FolderMissing:
            return GetRes(kTextFolderMissing);
        case TUniListFailure::LinkLoop:
            return GetRes(kTextLinkLoop);
        case TUniListFailure::NotAFile:
            return GetRes(kTextNotAFile);
        // These two have no text of their own and fall to the general one below. They are listed
        // instead of using a default, so that a compiler can warn when a new kind is not handled.
        case TUniListFailure::None:
        case TUniListFailure::Internal:
            break;
    }
    return GetRes(kTextInternal);
}

std::string WriteErrorReason(int error) {
    // The true marks the failure as a write, without which a missing permission would be reported
    // as one for reading. The name stays empty because only the reason is returned.
    return FileFailureReason({WriteFailureFromErrno(error), std::string(), true});
}

std::string FileFailureMessage(const TUniListFailureInfo& failure, const std::string& fileName) {
    // The caller's name takes precedence; the one recorded in the failure serves only when the
    // caller has none.
    const std::string& name = fileName.empty() ? failure.FileName : fileName;
    // A fault inside the framework that concerns no file (a value or an index) opened nothing.
    const bool concernsAFile =
        !name.empty() || (failure.Kind != TUniListFailure::Internal && failure.Kind != TUniListFailure::None);
    if (!concernsAFile) return FileFailureReason(failure);
    // The reason comes first, then on its own line what it means for the file; the name follows
    // after a blank line if one is known. A disk fault without any name therefore still says that
    // the file was not saved.
    std::string text =
        FileFailureReason(failure) + "\n" + GetRes(failure.Writing ? kTextNotSaved : kTextNotOpened);
    if (!name.empty()) text += "\n\n" + WithName(kTextFileLine, name);
    return text;
}

std::string NamesInMessage(const std::vector<std::string>& names) {
    std::string joined;
    // The separator goes before each name once something has been joined, so one name stands alone
    // and an empty list gives an empty text.
    for (const std::string& name : names) joined += (joined.empty() ? "" : ", ") + name;
    return joined;
}

std::string PositionInMessage(const std::string& name, int index, bool nameAsSaved) {
    if (nameAsSaved && !name.empty() && !HoldsControlCharacters(name)) return name;
    // The index counts from 0, the user from 1: index 2 is shown as 3.
    return WithName(kTextPositionByPlace, std::to_string(index + 1));
}

std::string ForeignResultsMessage(const std::vector<std::string>& positions, bool forReport) {
    return WithName(forReport ? kTextForeignResultsNoReport : kTextForeignResultsDropped,
                    NamesInMessage(positions));
}

std::string ForeignResultsNoDrawingMessage(const std::string& position) {
    return WithName(kTextForeignResultsNoDrawing, position);
}

std::string ForeignInputsMessage(const std::vector<std::string>& positions, TStoredDataUse use) {
    return WithName(ForUse(kTextForeignInputs, use), NamesInMessage(positions));
}

std::string ChangedByEarlierVersionMessage(const std::vector<std::string>& positions, bool forReport,
                                           bool heldResults) {
    // Without held results there is nothing to drop or recalculate, so this case has its own pair
    // of texts.
    if (!heldResults)
        return WithName(ForReport(kTextChangedByEarlierVersionWithoutResults, forReport),
                        NamesInMessage(positions));
    return WithName(
        forReport ? kTextRecalculatedAsChangedByEarlierVersion : kTextResultsDroppedAsChangedByEarlierVersion,
        NamesInMessage(positions));
}

std::string ResultsDroppedByOptionsMessage(const std::vector<std::string>& positions) {
    return WithName(kTextResultsDroppedByOptions, NamesInMessage(positions));
}

std::string HeaderNotAsSavedRefusal() { return GetRes(kTextHeaderNotAsSavedNoReport); }

std::vector<std::string> PositionValuesNotAsSavedRefusals(const std::string& position, bool nameDiffers,
                                                          bool quantityDiffers, bool together) {
    std::vector<std::string> messages;
    // One digest over both values cannot tell which of them changed, so either flag, or both,
    // leads to the same single message.
    if (together) {
        if (nameDiffers || quantityDiffers)
            messages.push_back(WithName(kTextNamesOrQuantitiesNotAsSavedNoReport, position));
        return messages;
    }
    // With separate digests each value is reported for itself: if both differ, two messages
    // result, the name's first. An empty list means there is nothing to refuse.
    if (nameDiffers) messages.push_back(WithName(kTextNamesNotAsSavedNoReport, position));
    if (quantityDiffers) messages.push_back(WithName(kTextQuantitiesNotAsSavedNoReport, position));
    return messages;
}

std::string CatalogueProblemMessage(TCatalogueProblem problem, const std::string& fileName) {
    // Every problem other than Damaged is told as a missing catalogue, so a new enumerator would
    // need its own branch here.
    return WithName(problem == TCatalogueProblem::Damaged ? kTextCatalogueDamaged : kTextCatalogueMissing,
                    fileName);
}
