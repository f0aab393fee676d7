#pragma once
// The texts a command-line tool speaks in: the interface language of the user's options, British
// where they name none or where the module they name is not installed, bound for the life of
// the object. The language module is loaded at the first text asked for: a tool that only speaks
// when something fails (profilon-run) spent 2 ms of a 50 ms run loading it for nothing.

#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "GetResources.h"
#include "TextProvider.h"

// Binds a provider for the life of the object and brings back the one bound before.
class TTextBinding {
  public:
    explicit TTextBinding(const ITextProvider* provider);
    ~TTextBinding();
    TTextBinding(const TTextBinding&) = delete;
    TTextBinding& operator=(const TTextBinding&) = delete;

  private:
    const ITextProvider* FPrevious;
};

class TInterfaceTexts final : public ITextProvider {
  public:
    // Without a module of the interface language, fallback (when given) answers instead.
    explicit TInterfaceTexts(const ITextProvider* fallback = nullptr);
    ~TInterfaceTexts() override;
    TInterfaceTexts(const TInterfaceTexts&) = delete;
    TInterfaceTexts& operator=(const TInterfaceTexts&) = delete;

    std::string GetRes(int id) const override;
    TLanguageselect Languageselect() const override;

  private:
    // The provider that answers, the module loaded at the first call.
    const ITextProvider& Answering() const;

    const ITextProvider* FFallback;
    mutable std::once_flag FLoaded;
    mutable std::unique_ptr<TGetResources> FTexts;
    mutable const ITextProvider* FAnswering = nullptr;
    TTextBinding FBinding;  // last: unbound before the rest goes
};

// What a tool says when an options file is refused (damaged, or too large to be one): its
// settings then read as the defaults. One line per refused file (the user's first, then the
// machine-wide one), in the language bound; none when both are sound or missing.
std::vector<std::string> RefusedOptionsFileWarnings();
