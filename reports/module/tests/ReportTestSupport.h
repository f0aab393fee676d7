#pragma once
// Fixtures of the report module's tests: texts bound for a test's lifetime, the sample catalogue of
// the build, a project with one position on the sample channel, a governing load position built in
// a few lines, and readers of what a rich text or a laid-out document says.

#include <memory>
#include <string>

#include "PageModel.h"
#include "PraxorDB.h"
#include "PraxorParameter.h"
#include "ReportDataModul.h"
#include "TextProvider.h"

// VC 38/17 of the sample catalogue.
inline constexpr const char* kReportRailGUID = "{83B21312-1B3E-407C-A61C-C3964840D82C}";
// TS-XR M10 x 30 hdg 4.6 of the sample catalogue, which the connection catalogue joins to VC 38/17:
// no tool prints or draws a bolt its channel does not take.
inline constexpr const char* kReportBoltGUID = "{6203FA86-F192-5852-905D-43C483E670EA}";

// Answers every id with "text <id>", so a test sees which id the module asked for.
class TIdTexts : public ITextProvider {
  public:
    std::string GetRes(int id) const override { return "text " + std::to_string(id); }
    TLanguageselect Languageselect() const override { return lseng; }
};

// Binds a provider while it lives.
class TBoundTexts {
  public:
    explicit TBoundTexts(const ITextProvider& texts) { SetTextProvider(&texts); }
    ~TBoundTexts() { SetTextProvider(nullptr); }
};

// The catalogue files the build lays out.
struct TReportCatalogue {
    TDBRailsList rails;
    TDBRailsLengthlist lengths;
    TDBScrewslist screws;
    TReportCatalogue();
};

// A project with one position on the sample channel (1000 mm, four anchors given by the user) and
// the module bound to it. Texts answer with their ids unless a test binds others first.
struct TReportFixture {
    TIdTexts idTexts;
    TBoundTexts bound{idTexts};
    TReportCatalogue catalogue;
    TProject project;
    TPosition* position = nullptr;
    std::unique_ptr<TdataModulReport> module;

    explicit TReportFixture(TProductMode mode = pmEurope);
    // Binds the module to the project and the position (again), limit 100.
    void Update();
    // A result on the position's channel with one load position of the mode's class holding
    // `anchors` anchor loads and `loads` design loads.
    TCustomLaststellung* AddLoadPosition(int anchors = 3, int loads = 1);
};

// The text a rich text shows (paragraphs joined by "\n").
std::string PlainOf(const std::string& rtf);
// Every text line of the document, in page order, one line each.
std::string DocumentText(const report::Document& document);
