#pragma once
// The three report kits: the master report with page header and footer, the common building
// blocks (headings, container, page break, spacers) and the punching-shear tables and texts.

#include "OptionListReader.h"
#include "PrintModule.h"

namespace drukkor {

class TModule_Master : public TCustomPrintModule {
  public:
    explicit TModule_Master(TModuleRegistry& registry);
    std::string GetModuleName() const override { return "Master"; }
    int32_t GetReport(TMemoryStream& aStream) override;
    // -2 no readable list, -1 an empty list, 0 kept (a one-level copy nothing reads yet).
    int32_t SetOptions(const TUniversalList* list);
    TOptionListReader& OptionListReader() { return FOptionList; }
    // The page-footer text: the words for "page" and "of" around the page number and count.
    void Header_SeiteGetText(QString& text) const;

  protected:
    void RegisterEvents() override {}

  private:
    TOptionListReader FOptionList;
};

class TModule_Common : public TCustomPrintModule {
  public:
    explicit TModule_Common(TModuleRegistry& registry);
    std::string GetModuleName() const override { return "Common"; }

  protected:
    // The page break's title band goes through the dispatcher to a handler that does nothing, so
    // the heading rule never moves it.
    void RegisterEvents() override;
};

class TModule_KPZ : public TCustomPrintModule {
  public:
    explicit TModule_KPZ(TModuleRegistry& registry);
    std::string GetModuleName() const override { return "KPZ"; }

  protected:
    void RegisterEvents() override {}
};

}  // namespace drukkor
