#pragma once
// Whether the values the papers print beside the design are those the project was saved with: the
// project header's construction project, construction member, address and responsible, and each
// position's name and quantity.
//
// None of them is an input of the calculation, so the input digests leave them out and an edit of
// them in the program keeps the results. A file can still hold others than were saved: a flipped
// bit that turns a quantity of 3 into 30, or that moves a channel's GUID into a position's name,
// would print a parts list for 30 channels or a paper for a position nobody named. So the writer
// stamps digests of them at every save, the header's into the project's node and each position's
// into the position's node (their reference lists, ahead of what they cover), and a reader
// compares. Older files carry none and are read as before; the digests live in the file alone, as
// the input digests do (DropPrintedValuesDigests).
//
// Each value that one paper prints without another has a digest of its own, so that a paper is
// refused only for a value it prints (PrintedBy): the header's four, which every report prints
// together, a position's name and its quantity. The previous version keeps the digests as it found
// them and edits these values without stamping them again: a rename of position 2 must not keep
// the short report of position 1 from printing. Where it changed a value a paper prints, that paper
// is refused all the same: such an edit cannot be told from damage. The project number, the date
// and the file name are printed by no paper and carry no digest: the previous version writes the
// name it saves under into the header, and a copy of the file under another name is the project as
// it was.
//
// Files saved before these digests carry the earlier ones: one of the whole header (date and
// project number included), one of the file name, and one of each position's name and quantity
// together. They are checked by that rule, the file name's left out: a change of either value of a
// position counts for both (TPrintedValuesCheck::nameAndQuantityTogether).

#include <string>
#include <vector>

class TProject;

// Writes the digests of the header and of every position's own values as they are now. The
// project's writer calls it before it writes, and DropPrintedValuesDigests after; a reader drops
// them (the earlier ones too) once it has checked them.
void StampPrintedValuesDigests(TProject& project);
void DropPrintedValuesDigests(TProject& project);

struct TPrintedValuesCheck {
    bool headerDiffers = false;            // construction project, member, address or responsible
    std::vector<int> namesDiffering;       // positions (0-based, ascending) whose name (Number) differs
    std::vector<int> quantitiesDiffering;  // positions whose quantity (Anzahl) differs
    bool nameAndQuantityTogether = false;  // a file of the earlier digests: each position in one list
                                           // is in the other, as either value may have changed

    bool NameDiffers(int index) const;
    bool QuantityDiffers(int index) const;
    bool AllAsSaved() const {
        return !headerDiffers && namesDiffering.empty() && quantitiesDiffering.empty();
    }
};
// Meant for a project as it was read from a file, before the digests are dropped. A file that
// carries any of these digests must carry each of them: a missing one is damage, except on a
// position without any digest of its inputs either (one the previous version added).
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
