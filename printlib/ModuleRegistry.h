#pragma once
// The process-wide registry of report kits: the kit classes in their fixed order, the kits
// created so far (the master first, the others on first use), and the lookup by name.

#include "OptionListReader.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

class TUniversalList;

namespace drukkor {

// A report kit as the exports see it. The kits' layouts and their report operations are not
// built yet: each such operation checks its arguments as the kit base does and then answers
// DRUKKOR_NOT_AVAILABLE, so a host can tell "not built" from success.
class TCustomPrintModule {
  public:
    explicit TCustomPrintModule(std::string name) : FName(std::move(name)) {}
    virtual ~TCustomPrintModule() = default;
    TCustomPrintModule(const TCustomPrintModule&) = delete;
    TCustomPrintModule& operator=(const TCustomPrintModule&) = delete;

    const std::string& GetModuleName() const { return FName; }

    // -1 without a list (or an empty one), else the kit's result.
    virtual int32_t AssignStaticValues(const TUniversalList* aUniList);
    // -2 without a list (or an empty one), else the kit's result.
    virtual int32_t CreatePipelines(const TUniversalList* aUniList);
    virtual int32_t GetReport(class TMemoryStream& aStream);
    // -2 no component of that name, -1 not an image, 0 with both sizes set.
    virtual int32_t GetPictureDimensions(const std::string& strPictureName, int32_t& intHeight,
                                         int32_t& intWidth);
    virtual int32_t CreateConstFile(const std::string& strFilePath);
    // Empties the kit for the next report cycle.
    virtual void CleanUp() {}

  private:
    std::string FName;
};

class TModule_Master : public TCustomPrintModule {
  public:
    TModule_Master() : TCustomPrintModule("Master") {}
    TOptionListReader& OptionListReader() { return FOptionListReader; }

  private:
    TOptionListReader FOptionListReader;
};

class TModule_Common : public TCustomPrintModule {
  public:
    TModule_Common() : TCustomPrintModule("Common") {}
};

class TModule_KPZ : public TCustomPrintModule {
  public:
    TModule_KPZ() : TCustomPrintModule("KPZ") {}
};

class TModuleRegistry {
  public:
    // Creates the master kit at once, as the library does when it is loaded.
    TModuleRegistry();
    ~TModuleRegistry();

    // The kit class names in their fixed order.
    static const std::vector<std::string>& ModuleClassNames();

    // The created kit of that name (compared with case), else a new kit of the first class of
    // that name, appended; none when no class bears the name.
    TCustomPrintModule* FindModule(const std::string& name);
    TModule_Master* ModuleMaster() const { return FMaster; }
    // Created kits in order of creation, the master first.
    const std::vector<std::unique_ptr<TCustomPrintModule>>& Modules() const { return FModules; }

    // Hands each level-1 item's child list to the kit it names (unknown names skipped); the last
    // nonzero kit result is the result, processing always goes on.
    int32_t DispatchAssignStaticValues(const TUniversalList& list);
    int32_t DispatchCreatePipelines(const TUniversalList& list);

  private:
    std::vector<std::unique_ptr<TCustomPrintModule>> FModules;
    TModule_Master* FMaster = nullptr;
};

}  // namespace drukkor
