#pragma once
// The report module: one fixed report layout (ReportLayout.cpp) filled at every output run from the
// project, the current position with its calculation result and the product catalogue. One layout
// gives four documents, chosen by ReportType: parts list, tender texts, short and long report.
//
// Every printed value reaches the layout through row sources ("pipelines"). The section builders
// append rows to the module's tables and set each pipeline's record count, all through IReportRows;
// the layout's data texts then ask the pipelines' field handlers for each field of each row. Texts come from
// the language module by id at print time; rich texts are RTF documents made by FRTF.
//
// An output run (Run) goes: ResetPipelines, FillHeader, FillFooter, the report type's builder, the
// first layout pass, the footnotes (EndFirstPass), the second pass. Every run rebuilds all rows from
// the model, so the preview, the printout and the exports of one module show the same pages.
//
// Section builders: one file per builder family (ReportSections*.cpp), each a small class over a
// TReportContext (ReportContext.h) that writes through IReportRows, which this module implements:
// the input-data section, the load tables, the bracket's sections, the short verification table,
// the long printout's chapters with their interaction, fatigue and bearing-pressure blocks, and the
// summary. The section plan (FillStatik) creates and runs them; the module keeps the layout, the
// pipelines, the row bookkeeping and what the verification rows came to (Outcome). Its data stays
// private: tests read it through the const accessors and set the state the section plan would leave
// through the few named setters below.

#include <QDate>
#include <QImage>
#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "NumberFormat.h"
#include "PageModel.h"
#include "PraxorTypeDefs.h"
#include "Report.h"
#include "ReportContext.h"
#include "ReportHandOff.h"
#include "ReportRows.h"
#include "RowSource.h"
#include "Rtf.h"

class TProject;
class TPosition;
class TResult;
class TCustomLaststellung;
class TDBRail;
class TDBScrew;
class TDBRailsList;
class TDBScrewslist;
class TDBRailsLengthlist;
class TNachweis;
class TCustomAnchorLoad;
class TCustomDesignLoad;

// The result a report of the position prints: its current channel's, calculated with the channel's
// bolt (with none when the channel names none). Null when the position holds no such result: one
// calculated with another bolt, or with none while the channel names one, would print its proofs
// under the channel's bolt. Whoever shows a report calculates afresh where this is null or holds no
// load position (ReportRecalculation.h).
TResult* ReportedResult(const TPosition& position);

// What GetInteraktionEU / GetInteraktionUS hand to the verification builders.
template <typename TRecord>
struct TInteraktionOf {
    TRecord Record;
    std::string AnchorCaption;                // "Anchor 2"
    std::string LoadCaption;                  // "Load 1"
    TCustomAnchorLoad* AnchorLoad = nullptr;  // null when the record names no anchor
    TCustomDesignLoad* DesignLoad = nullptr;  // null when the record names no load point
};
using TInteraktionEU = TInteraktionOf<TInteraktionResultEU>;
using TInteraktionUS = TInteraktionOf<TInteraktionResultUS>;

namespace report_layout {
class TLayoutBuilder;
}

class TdataModulReport : public IReportModule, public IReportRows {
    // The layout binds its tables to the pipelines (ReportLayout.cpp).
    friend class report_layout::TLayoutBuilder;

  public:
    TdataModulReport();
    ~TdataModulReport() override;
    TdataModulReport(const TdataModulReport&) = delete;
    TdataModulReport& operator=(const TdataModulReport&) = delete;

    // ---- the hand-off of the main window ------------------------------------------------------
    void SetDrawToMetafile(TOnDrawToMetafile handler) override { FDrawToMetafile = std::move(handler); }
    // Stores the references, looks up the catalogue channel and bolt and reads the limit.
    void UpdateReport(TProject& Project, TPosition& Position, TDBRailsList* DBRails, TDBScrewslist* DBScrews,
                      TDBRailsLengthlist* DBRailsLength) override;
    void SetReportType(TReportType type) override { FReportType = type; }
    TReportType ReportType() const { return FReportType; }
    // The utilisation limit in percent (105 with the option Auslastung105); set by UpdateReport.
    int Limit() const { return FLimit; }
    void SetLimit(int limit) { FLimit = limit; }  // tests

    // ---- output run ------------------------------------------------------------------------------
    // One whole output run; the pages that the preview, the printer and the exports draw, titled
    // by DocumentTitle and in the interface's language.
    report::Document Run();
    // The day the header names; today unless a test fixes it.
    void SetToday(const QDate& day) { FToday = day; }
    // The steps of a run, public so that tests can stop between them.
    void BeforePrint();                                         // ppReportMainBeforePrint
    void EndFirstPass();                                        // ppReportMainEndFirstPass: the footnotes
    std::string PageNumberText(int page, int pageCount) const;  // ppSystemVariable2GetText
    report::Report& ppReportMain() { return *FReportMain; }

    // ---- components of the layout ----------------------------------------------------------------
    // The element of that name anywhere in the layout; null when there is none.
    report::Element* Component(const std::string& name);
    // Caption of a label or text of a memo (plain), RTF of a rich text; an unknown name does nothing.
    void SetText(const std::string& name, const std::string& text);
    std::string Text(const std::string& name);
    void SetVisible(const std::string& name, bool visible) override;
    bool Visible(const std::string& name);

    // ---- the section builders' row sink, and what they read ----------------------------------------
    static void AddPipeRecord(TPipeArray& Arr, const std::string& s1, const std::string& s2,
                              const std::string& s3, const std::string& s4, const std::string& s5,
                              int32_t Master, int32_t Detail);
    TRowTable Table(TReportTable table) override;
    void SetRecordCount(TComputedTable table, int count) override;
    void HideHeadlineAndLiftHeadings(const std::string& table) override;
    TVerificationOutcome Outcome() const override;
    std::string NumberHeadline(int Level, const std::string& Text) override;
    void SetCaption(const std::string& name, const std::string& text, bool bold) override;
    std::string Cell(const std::string& fragment) const override;
    // Valid while the position, its result and the catalogue rows stay as they are.
    TReportContext Context();
    void AddNachweisHeadline(const std::string& Text) override;
    void AddNachweisSubHeadline(const std::string& Text) override;
    // Fn3 advances in every case.
    void AddNachweisText(const std::string& Text, const std::string& Suffix, bool ShowUnperformed,
                         const TNachweis* Nachweis) override;
    void AddNachweisFormel(const std::string& Caption, const std::string& Fmt,
                           const std::vector<FormatArg>& Args, double Eta) override;
    void ShowLoadPointsPicture(const std::string& Caption) override;
    // The chapter (its row's identifier) at whose end the load-point picture prints; -1 for none.
    int32_t LoadPointsPictureChapter() const { return FLoadPointsChapter; }
    void NoteDynamicLimit(bool tension) override { (tension ? FUseOberlastN : FUseOberlastV) = true; }
    void FailOverallResult() override { FAllOK = false; }
    void BeginShortChecks() override;
    void AddKurzHeadline(const std::string& Text, double Eta) override;
    void AddKurzZeile(const std::string& Text, const std::string& Fmt, const std::vector<FormatArg>& Args,
                      double Eta) override;
    void AddKurzUnverified(const std::string& Text, const std::string& Reason) override;
    void PublishShortChecks() override;
    // s1 = Caption, s2 = Value as a 10-point rich text (Value is an RTF fragment).
    void AddEingabeRow(const std::string& Caption, const std::string& Value);
    bool IsWithinLimit(double Eta) const;
    // The governing load position of the position's current channel, calculated with its current
    // bolt (none when the result was calculated with another); sets FResult.
    TCustomLaststellung* FindMassgebendeLaststellung();
    // Governing anchor and load point of the governing load position, which the module takes over
    // (Outcome). Without a load position of the matching kind the record stays at -1/-1 and
    // nothing is set.
    TInteraktionEU GetInteraktionEU();
    TInteraktionUS GetInteraktionUS();
    std::string OmegaN() const;
    std::string OmegaVx() const;
    std::string OmegaV() const;
    std::string OmegaVy() const;
    std::string SeismicFactorN() const;
    std::string GetFireSuffix() const;

    // The verdicts of a verification title row.
    static constexpr int kTextOK = 1650;
    static constexpr int kTextNotOK = 1334;
    // The verdict column of the long report as wide as the language's longest verdict, widened
    // to the left; the title column beside it gives way.
    void FitVerdictColumn();

    // Every "®" of the text raised (a fragment).
    static std::string RaiseRegistered(const std::string& text);

    // ---- section builders of the statics report that tests run alone (ReportSections*.cpp) ------------
    void FillEingabedaten();
    void FillNachweiseKurz();
    void FillNachweiseLang();
    // The long verification printout of the European method; its chapters are builders of their
    // own over the report context.
    void FillNachweiseEU();

  private:
    // ---- what the module's own steps share -------------------------------------------------------------
    // GetInteraktionEU / GetInteraktionUS over the load positions of TLaststellung's family.
    template <typename TLaststellung>
    TInteraktionOf<typename TLaststellung::TRecord> GoverningInteraktion();
    // The report's kind and what it covers: "Short report - Position 3", "Parts list - Harbour".
    std::string DocumentTitle() const;
    // A text of the language module (empty for an unknown id).
    static std::string Res(int id);
    // The text as a whole 10-point RTF document (the fragment is not escaped).
    std::string Rich(const std::string& fragment, int fontSize = 20) const;
    // The number of bolts one piece of the position needs: its loads, or a bracket's bolt positions.
    static int NumberOfLoads(const TPosition& position);
    TProductMode ProductMode() const;
    bool IsKonsole() const;
    void SetBold(const std::string& name, bool bold);
    static void AddKurzRecord(TPipeArrayKurzNachweis& Arr, const std::string& s1, const std::string& s2,
                              double Value, bool Marked, int32_t Master, int32_t Detail);

    // ---- the steps of a run: the header, the listings and the section plan ------------------------------
    void ResetPipelines();
    void FillHeader();
    void FillFooter();
    void FillAusschreibungstexte();
    void FillStueckliste();
    void FillStatik();
    void DrawGeometrieImage();
    void DrawBracketImages();

    // ---- the long printout by method: its rows emptied before the chapters, published after them -------
    void StartNachweiseLang();
    void FillNachweiseUSImperial();
    void FillNachweiseUSMetric();
    void FillNachweiseUS(TProductMode mode);

  public:
    // ---- what the tests read ----------------------------------------------------------------------
    // The rows a table holds now.
    const TPipeArray& Rows(TReportTable table) const;
    // The long printout's rows by level: 1 chapters, 2 sub-chapters, 3 titles, 4 formulas.
    const TPipeArray& VerificationRows(int level) const;
    // The short verification table's rows by level: 1 groups, 2 the lines under them.
    const TPipeArrayKurzNachweis& ShortCheckRows(int level) const;
    // The number the last chapter heading took.
    int ChapterNumber() const { return FNumArray[0]; }
    // The pipeline of that name; null for none.
    const report::RowSource* Pipeline(const std::string& name) const;
    // The names of the module's pipelines, in the order of its one list of them.
    std::vector<std::string> PipelineNames() const;
    // The section builders the last FillStatik called, in order (tests, log).
    const std::vector<std::string>& SectionTrace() const { return FSectionTrace; }

    // ---- what the tests set: the state the section plan leaves for the builders ------------------------
    // Numbering starts again at chapter 1.
    void RestartNumbering() { FNumArray[0] = FNumArray[1] = 0; }
    void SetGoverningLoadPosition(TCustomLaststellung* loadPosition) { FLS = loadPosition; }
    // The seismic shares the section plan finds in the governing load position (SeismicSharesOf).
    void SetSeismicShares(const TSeismicShares& shares) { FSeismicShares = shares; }
    // The governing anchor and load point the interaction found; -1 for none.
    void SetGoverning(int anchor, int loadPoint) {
        FMassgebendeAL = anchor;
        FMassgebendeDL = loadPoint;
    }
    void SetOutcome(const TVerificationOutcome& outcome);
    // The long printout's pipelines print the rows its four levels hold now.
    void PublishVerificationRows();

    // The pipelines' field handlers: field by its declared name, record by index. A row at or beyond
    // the end of its array gives "" (text handlers, parts list) or 0 (verification handlers).
    QVariant FieldValue(const report::RowSource& pipe, int record, const QString& field) const;

    // The image elements' pictures as last drawn (tests).
    QImage PictureOf(const std::string& imageName);

  private:
    // One row of the module's one list of its pipelines.
    struct TPipelineEntry {
        report::RowSource TdataModulReport::*source;
        // Emptied when a run starts; the five load tables are emptied by the section plan instead,
        // which shows each only when its builder runs.
        bool emptiedByRun;
    };
    // Every pipeline once; binding, look-up by name and the run's reset all read this list.
    static const std::array<TPipelineEntry, 21>& PipelineTable();
    void BindPipelines();
    void BuildLayout();  // ReportLayout.cpp
    void IndexComponents(report::Report& report);
    void DrawImage(const std::string& imageName, TGrafikAnsicht view);
    QVariant LoadRowField(int record, int fieldIndex) const;
    QVariant AnchorRowField(int record, int fieldIndex) const;

    TOnDrawToMetafile FDrawToMetafile;
    int FNumArray[2] = {0, 0};  // chapter, sub-chapter
    bool FAllOK = true;
    bool FUseOberlastN = false;  // a printed resistance was the dynamic-load value (NoteDynamicLimit)
    bool FUseOberlastV = false;
    TPosition* FPosition = nullptr;
    TCustomLaststellung* FLS = nullptr;  // the governing load position
    TSeismicShares FSeismicShares;       // of FLS, found by the section plan
    TDBRail* FRail = nullptr;
    int FLimit = 100;
    int32_t Fn1 = 0, Fn2 = 0, Fn3 = 0;  // identifiers of the last verification rows by level
    int32_t FLoadPointsChapter = -1;
    int32_t FMassgebendeAL = 0;
    int32_t FMassgebendeDL = 0;
    TProject* FProject = nullptr;
    TResult* FResult = nullptr;
    TDBScrew* FScrew = nullptr;
    TDBRailsList* FDBRails = nullptr;
    TDBScrewslist* FDBSCrews = nullptr;  // stored spelling
    TDBRailsLengthlist* FDBRailsLength = nullptr;
    TReportType FReportType = rtKurz;
    TRTF FRTF;
    TPipeArray FStueckliste, FNachweis3Array, FNachweis4Array, FEingabeArray, FGesamtErgArray,
        FBelastungenArray, FNachweis1Array, FNachweis2Array, FZusFassungArray, FBracketEingabeArray,
        FBracketEingabeSchraubenArray, FBracketEinwirkungArray, FBracketLastenArray, FSeismicLastenArray,
        FLastenTotalArray, FBracketSeismicLastenArray, FBracketLastenTotalArray;
    TPipeArrayKurzNachweis FNachweisKurz1Array, FNachweisKurz2Array;
    std::vector<std::string> FSectionTrace;

    report::RowSource ppJITPipeNachweis1{"ppJITPipeNachweis1"};
    report::RowSource ppJITPipeNachweis2{"ppJITPipeNachweis2"};
    report::RowSource ppJITPipeNachweis3{"ppJITPipeNachweis3"};
    report::RowSource ppJITPipeNachweis4{"ppJITPipeNachweis4"};
    report::RowSource ppJITPipeNachweisKurz1{"ppJITPipeNachweisKurz1"};
    report::RowSource ppJITPipeNachweisKurz2{"ppJITPipeNachweisKurz2"};
    report::RowSource ppJITPipeStueckliste{"ppJITPipeStueckliste"};
    report::RowSource ppJITPipeEingabedaten{"ppJITPipeEingabedaten"};
    report::RowSource ppJITPipeGesamterg{"ppJITPipeGesamterg"};
    report::RowSource ppJITPipeBelastungen{"ppJITPipeBelastungen"};
    report::RowSource ppJITPipeHinweise{"ppJITPipeHinweise"};
    report::RowSource ppJITPipeBracketEingabe{"ppJITPipeBracketEingabe"};
    report::RowSource ppJITPipeBracketEingabeSchrauben{"ppJITPipeBracketEingabeSchrauben"};
    report::RowSource ppJITPipeBracketEinwirkung{"ppJITPipeBracketEinwirkung"};
    report::RowSource ppJITPipelineBracketLasten{"ppJITPipelineBracketLasten"};
    report::RowSource ppJITPipelineBracketSeismicLasten{"ppJITPipelineBracketSeismicLasten"};
    report::RowSource ppJITPipelineBracketLastenTotal{"ppJITPipelineBracketLastenTotal"};
    report::RowSource ppJITPipelineSeismicLasten{"ppJITPipelineSeismicLasten"};
    report::RowSource ppJITPipelineLastenTotal{"ppJITPipelineLastenTotal"};
    report::RowSource ppJITPipeLasten{"ppJITPipeLasten"};
    report::RowSource ppJITPipeAnkerlasten{"ppJITPipeAnkerlasten"};

    std::unique_ptr<report::Report> FReportMain;
    QDate FToday;
    std::map<std::string, report::Element*> FComponents;
};
