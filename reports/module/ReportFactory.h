#pragma once
// The report module and the print preview as the main window's printing hand-off creates them.
#include "ReportHandOff.h"

class TReportFactory : public IReportFactory {
  public:
    std::unique_ptr<IReportModule> CreateReportModule() override;
    std::unique_ptr<IPrintPreview> CreatePrintPreview() override;
};
