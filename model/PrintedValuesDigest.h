#pragma once
// Whether the values the papers print beside the design are those the project was saved with: the
// project header (construction project, number, address, responsible, date, file name, member) and
// each position's own values (its name, number and quantity).
//
// None of them is an input of the calculation, so the input digests leave them out and an edit of
// them in the program keeps the results. A file can still hold others than were saved: a flipped
// bit that turns a quantity of 3 into 30, or that moves a channel's GUID into a position's name,
// would print a parts list for 30 channels or a paper for a position nobody named. So the writer
// stamps a digest of them at every save, the header's into the project's node and each position's
// into the position's node (their reference lists, ahead of what they cover), and a reader
// compares. Older files carry none and are read as before; the digests live in the file alone, as
// the input digests do (DropPrintedValuesDigests).
//
// The file name is stamped apart from the rest of the header: the previous version writes the name
// it saves under into the header, so a stored name that is not the stamped one still passes when it
// is the name of the file read.

#include <string>
#include <vector>

class TProject;

// Writes the digests of the header and of every position's own values as they are now. The
// project's writer calls it before it writes, and DropPrintedValuesDigests after.
void StampPrintedValuesDigests(TProject& project);
void DropPrintedValuesDigests(TProject& project);

struct TPrintedValuesCheck {
    bool headerDiffers = false;
    std::vector<int> positionsDiffering;  // indices, 0-based, ascending

    bool PositionDiffers(int index) const;
    bool AllAsSaved() const { return !headerDiffers && positionsDiffering.empty(); }
};
// Meant for a project as it was read from fileNameRead (a path; its last part counts), before the
// digests are dropped. A file that carries any of these digests must carry each of them: a missing
// one is damage, except on a position without any digest of its inputs either (one the previous
// version added).
TPrintedValuesCheck CheckPrintedValues(const TProject& project, const std::string& fileNameRead);
