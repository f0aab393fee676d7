#include "ReportHandOff.h"

namespace {
IReportFactory* gFactory = nullptr;
}

IReportFactory* ReportFactory() { return gFactory; }
void SetReportFactory(IReportFactory* factory) { gFactory = factory; }

bool HandOffReport(TProject& project, const ICurrentPosition& source, const TReportCatalogues& catalogues,
                   TReportType type, TOnDrawToMetafile drawToMetafile) {
    TPosition* position = source.CurrentPosition();
    if (!gFactory || !position) return false;
    std::unique_ptr<IReportModule> module = gFactory->CreateReportModule();
    if (!module) return false;
    module->SetDrawToMetafile(std::move(drawToMetafile));
    module->UpdateReport(project, *position, catalogues.rails, catalogues.screws, catalogues.railLengths);
    module->SetReportType(type);
    std::unique_ptr<IPrintPreview> preview = gFactory->CreatePrintPreview();
    if (!preview) return false;
    preview->Init(project, *position);
    preview->SetReport(*module);
    preview->Actualize();
    preview->ShowModal();
    return true;
}
