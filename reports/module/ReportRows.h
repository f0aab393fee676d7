#pragma once
// The rows of the report's tables and the routines the section builders write them with. A builder
// appends rows to a table; the table's pipeline then prints as many rows as it was told.

#include <cstdint>
#include <string>
#include <vector>

#include "NumberFormat.h"
#include "RowSource.h"

class TNachweis;

// One row of a pipeline array. In the linked verification arrays Detail is the row's own identifier
// and Master its parent's; the parts-list rows use both as counts; other arrays leave both 0.
struct TPipeRecord {
    std::string s1, s2, s3, s4, s5;  // UTF-8; rich texts are whole RTF documents
    int32_t Master = 0;
    int32_t Detail = 0;
};

// One row of the short verification tables. Marked is always written false and nothing reads it.
struct TPipeRecordKurzNachweis {
    std::string s1, s2, s3;
    double Value = 0;  // utilisation in percent
    bool Marked = false;
    int32_t Master = 0;
    int32_t Detail = 0;
    bool hasValue = true;  // false: a check not made, whose line prints no utilisation
};

using TPipeArray = std::vector<TPipeRecord>;
using TPipeArrayKurzNachweis = std::vector<TPipeRecordKurzNachweis>;

// One table of the layout: its rows and the pipeline that prints them.
struct TRowTable {
    TPipeArray& rows;
    report::RowSource& pipeline;

    void Clear() { rows.clear(); }
    void Add(std::string s1, std::string s2 = {}) {
        TPipeRecord row;
        row.s1 = std::move(s1);
        row.s2 = std::move(s2);
        rows.push_back(std::move(row));
    }
    // A row of three to five columns (bracket cells, load tables).
    void Add(std::string s1, std::string s2, std::string s3, std::string s4 = {}, std::string s5 = {}) {
        rows.push_back(
            TPipeRecord{std::move(s1), std::move(s2), std::move(s3), std::move(s4), std::move(s5), 0, 0});
    }
    // The pipeline prints the rows the table holds now.
    void Publish() { pipeline.SetRecordCount(static_cast<int>(rows.size())); }
};

// The tables a section builder fills through IReportRows.
enum class TReportTable {
    PartsList,
    InputData,
    OverallResult,
    Loads,
    Notes,  // of the summary
    BracketInput,
    BracketBolts,
    BracketActions,  // the forces acting on the bracket
    BracketLoads,
    SeismicLoads,
    BracketSeismicLoads,
    TotalLoads,  // with the over-strength factor
    BracketTotalLoads,
};

// The tables whose rows the pipelines' field handlers read from the governing load position
// itself: a builder only says how many rows they print.
enum class TComputedTable { DesignLoads, AnchorLoads };

// What the verification rows written so far came to, and the governing anchor and load point the
// interaction found (-1 for none): the summary's notes depend on them.
struct TVerificationOutcome {
    bool allOK = true;
    bool dynamicLimitN = false;  // a printed resistance was the dynamic-load value (NoteDynamicLimit)
    bool dynamicLimitV = false;
    int governingAnchor = -1;
    int governingLoad = -1;
};

// Where the section builders write: the module's tables, its numbered headings, the captions of its
// labels and the verification rows of the long printout.
class IReportRows {
  public:
    virtual ~IReportRows() = default;
    virtual TRowTable Table(TReportTable table) = 0;
    virtual void SetRecordCount(TComputedTable table, int count) = 0;
    // Level 1: "3. Text", level 2: "3.2 Text"; the counters advance even for an empty text, whose
    // result is then empty. Any other level gives an empty text.
    virtual std::string NumberHeadline(int Level, const std::string& Text) = 0;
    // The text of a label, memo or rich text of the layout, made bold when asked (never unset).
    virtual void SetCaption(const std::string& name, const std::string& text, bool bold) = 0;
    // An RTF fragment as the whole 10-point rich text of a table cell.
    virtual std::string Cell(const std::string& fragment) const = 0;
    // Shows or hides a part of the layout (a table, a label) by its name.
    virtual void SetVisible(const std::string& name, bool visible) = 0;
    // The table's level-2 headline hidden and its column headings moved up in its place, so that
    // no gap stays where the headline was.
    virtual void HideHeadlineAndLiftHeadings(const std::string& table) = 0;
    virtual TVerificationOutcome Outcome() const = 0;

    // The long printout's chapter and sub-chapter rows, numbered as NumberHeadline numbers them.
    virtual void AddNachweisHeadline(const std::string& Text) = 0;
    virtual void AddNachweisSubHeadline(const std::string& Text) = 0;
    // Title row with its OK mark; Nachweis may be null. A failed check fails the overall result.
    virtual void AddNachweisText(const std::string& Text, const std::string& Suffix, bool ShowUnperformed,
                                 const TNachweis* Nachweis) = 0;
    // Formula line; Eta in percent, -1 for no comparison. Caption and Fmt are RTF fragments.
    virtual void AddNachweisFormel(const std::string& Caption, const std::string& Fmt,
                                   const std::vector<FormatArg>& Args, double Eta) = 0;
    // The picture of the bracket's plate with its bolts and compression zone printed at the end of
    // the chapter headed last, above its caption (an RTF fragment).
    virtual void ShowLoadPointsPicture(const std::string& Caption) = 0;
    // A printed resistance was the channel's dynamic-load value, in tension or in shear: the
    // summary then says why it is lower than the static one.
    virtual void NoteDynamicLimit(bool tension) = 0;
    // A check beyond the utilisation limit: the overall result fails.
    virtual void FailOverallResult() = 0;

    // The short verification table: emptied, with its verdict and dynamic-load notes reset, before
    // it is filled; its groups (an anchor, a load point, a check) and the lines under the last group;
    // published when it is full. Eta in percent; Fmt is an RTF fragment.
    virtual void BeginShortChecks() = 0;
    virtual void AddKurzHeadline(const std::string& Text, double Eta) = 0;
    virtual void AddKurzZeile(const std::string& Text, const std::string& Fmt,
                              const std::vector<FormatArg>& Args, double Eta) = 0;
    // A line of a check that was not made, saying why (an RTF fragment), without a utilisation.
    virtual void AddKurzUnverified(const std::string& Text, const std::string& Reason) = 0;
    virtual void PublishShortChecks() = 0;

  protected:
    IReportRows() = default;
    IReportRows(const IReportRows&) = default;
    IReportRows& operator=(const IReportRows&) = default;
};
