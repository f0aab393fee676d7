#pragma once
// Whether a position read from a file holds the inputs it was saved with, and results calculated
// for them.
//
// The program drops a position's results at every change of its inputs, so results it saves
// always belong to the inputs saved with them. A file can still hold results that do not: a
// flipped bit in an input, or another program that changed an input without calculating again.
// Such a report would print a passed design for inputs that were never calculated, or inputs that
// nobody entered. So saving writes the digest of the inputs into the file, and a reader compares
// it with the digest of the inputs it holds:
// - every calculated result carries the digest of the inputs it was calculated for, so that
//   results of other inputs are told apart;
// - the position itself carries it too, in its reference list, which is stored ahead of its parts:
//   damage in a packed file garbles what follows it, and the results (with their digests) follow
//   the inputs, so damage to the inputs often takes the results' digests with it. The position's
//   digest is written for a position without results as well.
// - the position also carries a mark of the result nodes and the choice (by value) it was saved
//   with, tied to its digest: an edit builds the candidates afresh without the results, a choice
//   writes another GUID, damage to the inputs leaves them as they were, so that a position the
//   previous version changed is told from a damaged one.
// Older readers ignore these values and keep them as they found them. A position without any
// digest (an older file, or one another program wrote) cannot be verified, only calculated again.
// The digests live in the file alone: the writer takes them out of the project again once it is
// written, a reader once it has checked them (DropInputDigests).
//
// The inputs are every part of the position (settings, member, channel, loads, bracket and
// reinforcements, with what the bracket calculation writes into them) except the results
// themselves and the position's own name and text. Two versions of the digest differ in the
// chosen channel and bolt:
// - version 1 leaves them out (choosing another calculated candidate was taken for no change of
//   the design); the previous version of the program wrote and reads only this one, in the
//   results;
// - version 2 covers them: a report names and verifies the channel's bolt, so a file whose bolt
//   was changed after the calculation must not pass as calculated.
// A result saved now carries both, each in its own tag, so that the previous version still reads
// the file; every digest is checked by its own version's rule.
//
// The previous version keeps the position's digests and the second version in the results as it
// found them, and stamps its results with the first version alone when it saves: a file it changed
// holds stale second-version digests beside first-version ones that match. Such a position is
// told apart (ChangedElsewhere), and its results are calculated again, never kept: the same
// picture can be damage to the chosen channel or bolt alone, which the first version cannot see.

#include <string>

class TPosition;

enum class TInputDigestVersion {
    WithoutChoice = 1,
    WithChoice = 2,
};

// SHA-256 of the position's inputs by the rule of version, 64 hexadecimal digits.
std::string InputDigest(const TPosition& position,
                        TInputDigestVersion version = TInputDigestVersion::WithChoice);

// The inputs a calculation reads, for a comparison in memory only (never stored): those of version 1
// without the language the position was made in, which no calculation reads and a switch of the
// interface language writes. Results kept across such a switch still belong to the inputs.
std::string CalculationInputDigest(const TPosition& position);

// Writes the digests of the inputs as they are now: the position's own with the mark of its
// result nodes, and both versions into every result with load positions; a result without
// load positions loses any it had. The project's writer calls it before it writes, and
// DropInputDigests after.
void StampInputDigests(TPosition& position);

// Takes the digests out of the position and its results: they live in the file. A position in
// memory changes on (the edge optimisation writes inputs of the results it keeps), and a digest
// left in it would call those changes foreign. Readers drop them once they have checked them.
void DropInputDigests(TPosition& position);

enum class TResultsAgainstInputs {
    NothingToCheck,    // no calculated result carries a digest, and the inputs are those saved where
                       // the position carries its own digest
    Match,             // calculated results carry digests, and every digest is the inputs' one of
                       // its version: the stored results belong to the inputs
    Differ,            // the inputs are not those the position was saved with, some result was
                       // calculated for other inputs, or a result lost the load positions it was
                       // saved with: the file is damaged or another program changed it
    ChangedElsewhere,  // changed as the previous version changes a file this version saved: the
                       // chosen channel or bolt alone (the results' first-version digests still
                       // match), or an edit after which its saved results were dropped or
                       // calculated again by that version; the stored results are to be calculated
                       // again. (An edit of a position saved without results leaves nothing but
                       // the inputs changed, as damage does: that reads as Differ.)
};
// Meant for a position as it was read from a file, before DropInputDigests: only saving writes the
// digests, so a position changed since (the edge optimisation writes into the inputs of the results
// it keeps) would carry digests of what it was. No single digest switches a check off when it is
// missing: one of the position's pair missing is damage, and the position's digest covers the
// choice where a result's second version is missing.
TResultsAgainstInputs CheckResultsAgainstInputs(const TPosition& position);

// Whether the position holds stored results a reader could take for calculated: one with load
// positions or with a digest. A position without any is never told that its results do not
// belong, only that its inputs are not those saved.
bool HoldsStoredResults(const TPosition& position);
