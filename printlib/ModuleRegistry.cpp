#include "ModuleRegistry.h"

#include "DrukkorHost.h"
#include "UniversalList.h"
#include "UniversalObject.h"

namespace drukkor {

int32_t TCustomPrintModule::AssignStaticValues(const TUniversalList* aUniList) {
    if (aUniList == nullptr || aUniList->Count() == 0) return -1;
    return DRUKKOR_NOT_AVAILABLE;
}

int32_t TCustomPrintModule::CreatePipelines(const TUniversalList* aUniList) {
    if (aUniList == nullptr || aUniList->Count() == 0) return -2;
    return DRUKKOR_NOT_AVAILABLE;
}

int32_t TCustomPrintModule::GetReport(TMemoryStream&) { return DRUKKOR_NOT_AVAILABLE; }

int32_t TCustomPrintModule::GetPictureDimensions(const std::string&, int32_t&, int32_t&) {
    return DRUKKOR_NOT_AVAILABLE;
}

int32_t TCustomPrintModule::CreateConstFile(const std::string&) { return DRUKKOR_NOT_AVAILABLE; }

TModuleRegistry::TModuleRegistry() {
    auto master = std::make_unique<TModule_Master>();
    FMaster = master.get();
    FModules.push_back(std::move(master));
}

TModuleRegistry::~TModuleRegistry() = default;

const std::vector<std::string>& TModuleRegistry::ModuleClassNames() {
    static const std::vector<std::string> names{"Master", "Common", "KPZ"};
    return names;
}

TCustomPrintModule* TModuleRegistry::FindModule(const std::string& name) {
    for (const auto& module : FModules)
        if (module->GetModuleName() == name) return module.get();
    std::unique_ptr<TCustomPrintModule> created;
    if (name == "Master")
        created = std::make_unique<TModule_Master>();
    else if (name == "Common")
        created = std::make_unique<TModule_Common>();
    else if (name == "KPZ")
        created = std::make_unique<TModule_KPZ>();
    if (!created) return nullptr;
    FModules.push_back(std::move(created));
    return FModules.back().get();
}

namespace {
template <typename Op>
int32_t Dispatch(TModuleRegistry& registry, const TUniversalList& list, Op op) {
    int32_t result = 0;
    for (int i = 0; i < list.Count(); ++i) {
        const TUniversalObject* item = list.GetItem(i);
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

int32_t TModuleRegistry::DispatchCreatePipelines(const TUniversalList& list) {
    return Dispatch(*this, list, [](TCustomPrintModule& m, const TUniversalList* children) {
        return m.CreatePipelines(children);
    });
}

}  // namespace drukkor
