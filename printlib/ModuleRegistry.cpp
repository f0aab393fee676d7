/*
 * Owns the print kits, routes the items of a request to them and closes each report cycle. The
 * master kit is made at construction; FindModule makes the others when an item first names them,
 * and they stay until the registry goes. Both dispatch calls run through one loop and differ only
 * in the kit method they call. GetReport ends the cycle by resetting the placement chains and
 * cleaning up the kits.
 */
#include "ModuleRegistry.h"

#include "DrukkorHost.h"
#include "Kits.h"
#include "MemoryStream.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace drukkor {

namespace {
template <typename Kit>
std::unique_ptr<TCustomPrintModule> MakeKit(TModuleRegistry& registry) {
    auto kit = std::make_unique<Kit>(registry);
    kit->InitModule();  // after the whole construction, as a form's set-up runs
    return kit;
}
}  // namespace

TModuleRegistry::TModuleRegistry() {
    auto master = MakeKit<TModule_Master>(*this);
    // A borrowed pointer; FModules owns the kit, and the cast holds because MakeKit has just built
    // that type.
    FMaster = static_cast<TModule_Master*>(master.get());
    FModules.push_back(std::move(master));
}

TModuleRegistry::~TModuleRegistry() {
    // Copies read pipelines; pipelines go first, then the kits (the master last, as it was first).
    FPipelines.FreeAll();
    while (!FModules.empty()) FModules.pop_back();
    FMaster = nullptr;
}

const std::vector<std::string>& TModuleRegistry::ModuleClassNames() {
    static const std::vector<std::string> names{"Master", "Common", "KPZ"};
    return names;
}

report::Report* TModuleRegistry::MasterReport() const { return FMaster ? &FMaster->KitReport() : nullptr; }

std::shared_ptr<report::Report> TModuleRegistry::MasterReportShared() const {
    return FMaster ? FMaster->SharedReport() : nullptr;
}

// Looks among the created kits first, so a name never gets a second kit.
TCustomPrintModule* TModuleRegistry::FindModule(const std::string& name) {
    for (const auto& module : FModules)
        if (module->GetModuleName() == name) return module.get();
    std::unique_ptr<TCustomPrintModule> created;
    if (name == "Master")
        created = MakeKit<TModule_Master>(*this);
    else if (name == "Common")
        created = MakeKit<TModule_Common>(*this);
    else if (name == "KPZ")
        created = MakeKit<TModule_KPZ>(*this);
    if (!created) return nullptr;
    FModules.push_back(std::move(created));
    return FModules.back().get();
}

namespace {
// Children go to the kit in list order. A nonzero code does not stop the loop: codes 0, -1, 0 give
// -1, and -1, -2 give -2.
template <typename Op>
int32_t Dispatch(TModuleRegistry& registry, const TUniversalList& list, Op op) {
    int32_t result = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TUniversalObject* item = list.GetItem(i);
        // Empty slots and unknown names are skipped without affecting the result.
        if (item == nullptr) continue;
        TCustomPrintModule* module = registry.FindModule(item->Name());
        if (module == nullptr) continue;
        const int32_t code = op(*module, item->ChildList());
        if (code != 0) result = code;
    }
    return result;
}
}  // namespace

int32_t TModuleRegistry::DispatchAssignStaticValues(const TUniversalList& list) {
    return Dispatch(*this, list, [](TCustomPrintModule& m, const TUniversalList* children) {
        return m.AssignStaticValues(children);
    });
}

int32_t TModuleRegistry::DispatchCreatePipelines(const TUniversalList& list,
                                                 const std::shared_ptr<report::Report>& aContainer) {
    return Dispatch(*this, list, [&aContainer](TCustomPrintModule& m, const TUniversalList* children) {
        return m.CreatePipelines(children, aContainer);
    });
}

int32_t TModuleRegistry::GetReport(TMemoryStream& archive) {
    if (FMaster == nullptr) return -2;
    // Stays the result if the master throws, since the assignment below is then never reached.
    int32_t code = DRUKKOR_INTERNAL_ERROR;
    // The kits are emptied whatever became of the report: the next cycle starts clean.
    try {
        code = FMaster->GetReport(archive);
    } catch (...) {
        // Drops a half-written archive, so the caller never receives part of a report.
        archive.Clear();
    }
    // Copy names and numbers apply to one cycle only and restart with the next.
    LastSubReport.clear();
    LastContainerSubReport.clear();
    NextCopyNumber = 0;
    for (const auto& module : FModules) module->CleanUp();
    return code;
}

}  // namespace drukkor
