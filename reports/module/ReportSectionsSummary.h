#pragma once
// The last section of the short and long report, a builder over the report context: the design
// method, the verdict over all verifications and the notes that the position's inputs and results
// call for.

#include <string>

#include "ReportContext.h"

class TSummarySection {
  public:
    explicit TSummarySection(const TReportContext& context);
    void Build();

  private:
    void Verdict();
    void GeneralNotes();
    void DynamicNotes();
    void AnchorNotes();
    void ProductNotes();
    void LoadNotes();
    // A note of plain text, or of an RTF fragment (a symbol with its subscript); each a rich text.
    void AddNote(const std::string& text);
    void AddRichNote(const std::string& fragment) { notes_.Add(c_.rows.Cell(fragment)); }

    const TReportContext& c_;
    const TPosition& p_;
    const TProductMode mode_;
    const bool us_;
    const TVerificationOutcome outcome_;  // of the verifications written before the summary
    TRowTable notes_;
};

// The channel profile reaches deeper than the concrete cover of a reinforced position: the
// reinforcement then has to be laid behind the profile.
bool ProfileDeeperThanCover(const TReportContext& context);
