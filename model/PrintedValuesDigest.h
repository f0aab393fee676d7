#pragma once
// Whether the values the papers print beside the design are those the project was saved with: the
// project header's construction project, construction member, address and responsible, and each
// position's name and quantity.
//
// None of them is an input of the calculation, so the input digests leave them out and an edit of
// them in the program keeps the results. A file can still hold others than were saved: a flipped
// bit that turns a quantity of 3 into 30, or that moves a channel's GUID into a position's name,
// would print a parts list for 30 channels or a paper for a position nobody named. So the writer
// stamps a short digest of each of these values at every save, one reference text per node ahead
// of what it covers ("fields <tag>:<digest> ...", the header's in the project's node, a
// position's in its own), and a reader compares value by value: the opening names each value that
// differs, and a paper is refused only for a value it prints (PrintedBy). Older files carry none
// and are read as before; the digests live in the file alone, as the input digests do
// (DropPrintedValuesDigests).
//
// The previous version keeps the digests as it found them and edits these values without stamping
// them again: a rename of position 2 must not keep the short report of position 1 from printing.
// Where it changed a value a paper prints, that paper is refused all the same: such an edit cannot
// be told from damage. The project number, the date and the file name are printed by no paper and
// carry no digest: the previous version's project dialog empties the number and writes the date,
// it writes the name it saves under into the header, and a copy of the file under another name is
// the project as it was.
//
// Files saved before these digests carry the earlier ones: one of the whole header (date and
// project number included), one of the file name, and one of each position's name and quantity
// together. They are checked by that rule, the file name's left out; the values of a group that
// differs are all counted (TPrintedValuesCheck::earlierDigests).

#include <string>
#include <vector>

#include "PraxorTypeDefs.h"

class TProject;

// Writes the digests of the header and of every position's own values as they are now. The
// project's writer calls it before it writes, and DropPrintedValuesDigests after; a reader drops
// them (the earlier ones too) once it has checked them.
void StampPrintedValuesDigests(TProject& project);
void DropPrintedValuesDigests(TProject& project);

// The values the papers print beside the design, in the order the opening names them (the project
// dialog's).
enum class TPrintedField {
    ConstructionProject,
    ConstructionMember,
    Address,
    Responsible,
    PositionName,
    Quantity,
};

struct TPrintedValuesCheck {
    std::vector<TPrintedField> headerFields;  // the header's values not as saved, in the order above
    std::vector<int> namesDiffering;          // positions (0-based, ascending) whose name (Number) differs
    std::vector<int> quantitiesDiffering;     // positions whose quantity (Anzahl) differs
    // A file of the earlier digests: no value of a group is told from the others, so a header that
    // differs lists its four values, and each position in one list is in the other.
    bool earlierDigests = false;

    bool HeaderDiffers() const { return !headerFields.empty(); }
    bool NameDiffers(int index) const;
    bool QuantityDiffers(int index) const;
    bool AllAsSaved() const {
        return !HeaderDiffers() && namesDiffering.empty() && quantitiesDiffering.empty();
    }
};
// Meant for a project as it was read from a file, before the digests are dropped. A file that
// carries any of these digests must carry each of them whole: a missing or unreadable one counts
// every value it covers as not as saved, except on a position without any digest of its inputs
// either (one the previous version added).
TPrintedValuesCheck CheckPrintedValues(const TProject& project);

// The papers made of a project, and what each prints of the values above. Every paper prints the
// design of the position it is made for; the listings print every position's.
enum class TPaper {
    PositionReport,  // the short or the long report of one position
    PartsList,
    TenderTexts,
    Drawing,  // the DXF drawing of one position's channel
};
struct TPrintedByPaper {
    bool header = false;         // construction project, member, address and responsible
    bool ownName = false;        // the name of the position it is made for (the report header's)
    bool everyName = false;      // every position's name
    bool everyQuantity = false;  // every position's quantity
    bool everyPosition = false;  // every position's design (channel and bolt names, bolt counts)
};
TPrintedByPaper PrintedBy(TPaper paper);
// The paper a report type makes: the short and the long report are the position's report.
TPaper PaperOf(TReportType type);
