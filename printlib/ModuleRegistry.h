#pragma once
// The process-wide state of the print library: the kit classes in their fixed order, the kits
// created so far (the master first, the others on first use), the event dispatcher, the pipeline
// registry and the two placement chains of sub-report copies.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "EventDispatcher.h"
#include "PrintModule.h"
#include "UniPipeline.h"

class TUniversalList;
class TMemoryStream;

namespace drukkor {

class TModule_Master;

class TModuleRegistry {
  public:
    // Creates the master kit at once, as the library does when it is loaded.
    TModuleRegistry();
    ~TModuleRegistry();
    TModuleRegistry(const TModuleRegistry&) = delete;
    TModuleRegistry& operator=(const TModuleRegistry&) = delete;

    // The kit class names in their fixed order.
    static const std::vector<std::string>& ModuleClassNames();

    // The created kit of that name (compared with case), else a new kit of the first class of
    // that name, appended; none when no class bears the name.
    TCustomPrintModule* FindModule(const std::string& name);
    TModule_Master* ModuleMaster() const { return FMaster; }
    // The master kit's report; none without a master kit.
    report::Report* MasterReport() const;
    std::shared_ptr<report::Report> MasterReportShared() const;
    // Created kits in order of creation, the master first.
    const std::vector<std::unique_ptr<TCustomPrintModule>>& Modules() const { return FModules; }

    // Hands each level-1 item's child list to the kit it names (unknown names skipped); the last
    // nonzero kit result is the result, processing always goes on.
    int32_t DispatchAssignStaticValues(const TUniversalList& list);
    int32_t DispatchCreatePipelines(const TUniversalList& list,
                                    const std::shared_ptr<report::Report>& aContainer);

    // The master's report into an archive, then every kit emptied for the next cycle.
    int32_t GetReport(TMemoryStream& archive);

    TEventDispatcher& EventDispatcher() { return FEventDispatcher; }
    TUniPipelineRegistry& Pipelines() { return FPipelines; }

    // Placement chains: the name of the copy placed last into the master's detail band, and into
    // the current container's. A container starts its own chain (its copies never shift relative
    // to a copy in another container's band).
    std::string LastSubReport;
    std::string LastContainerSubReport;
    // Numbers the placed copies of one report cycle, so their names in a band never clash.
    int NextCopyNumber = 0;

  private:
    TEventDispatcher FEventDispatcher;
    TUniPipelineRegistry FPipelines;
    std::vector<std::unique_ptr<TCustomPrintModule>> FModules;
    TModule_Master* FMaster = nullptr;
};

}  // namespace drukkor
