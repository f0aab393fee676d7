#include "ReportFactory.h"

#include "PrintPreview.h"
#include "ReportDataModul.h"

std::unique_ptr<IReportModule> TReportFactory::CreateReportModule() {
    return std::make_unique<TdataModulReport>();
}

std::unique_ptr<IPrintPreview> TReportFactory::CreatePrintPreview() {
    return std::make_unique<TfrmPrintPreview>();
}
