#pragma once
// What the main window needs of the report module and its print preview when it prints. The
// module fills a report from the project, the position and the catalogues and asks back for the
// pictures of the drawing; the preview shows it modally. The program binds the report module's
// factory at start-up (reports/); without a bound factory printing only frees the window again.

#include <functional>
#include <memory>

#include "CurrentPosition.h"
#include "PraxorTypeDefs.h"

class TProject;
class TPosition;
class TDBRailsList;
class TDBScrewslist;
class TDBRailsLengthlist;

class IReportModule {
  public:
    virtual ~IReportModule() = default;
    virtual void SetDrawToMetafile(TOnDrawToMetafile handler) = 0;
    virtual void UpdateReport(TProject& project, TPosition& position, TDBRailsList* rails,
                              TDBScrewslist* screws, TDBRailsLengthlist* railLengths) = 0;
    virtual void SetReportType(TReportType type) = 0;
};

class IPrintPreview {
  public:
    virtual ~IPrintPreview() = default;
    virtual void Init(TProject& project, TPosition& position) = 0;
    // The viewer takes the module's main report.
    virtual void SetReport(IReportModule& module) = 0;
    // Paper name, pages prepared, first page shown.
    virtual void Actualize() = 0;
    virtual void ShowModal() = 0;
};

class IReportFactory {
  public:
    virtual ~IReportFactory() = default;
    virtual std::unique_ptr<IReportModule> CreateReportModule() = 0;
    virtual std::unique_ptr<IPrintPreview> CreatePrintPreview() = 0;
};

// The bound factory (not owned), or null.
IReportFactory* ReportFactory();
void SetReportFactory(IReportFactory* factory);

// The catalogues a report reads.
struct TReportCatalogues {
    TDBRailsList* rails = nullptr;
    TDBScrewslist* screws = nullptr;
    TDBRailsLengthlist* railLengths = nullptr;
};

// Printing: a module of the bound factory is filled from the project and the source's current
// position (read now, not kept) and shown modally in the factory's preview. False when nothing was
// shown: no factory, no module or no current position.
bool HandOffReport(TProject& project, const ICurrentPosition& source, const TReportCatalogues& catalogues,
                   TReportType type, TOnDrawToMetafile drawToMetafile);
