#pragma once
// The texts a command-line tool speaks in: the interface language of the user's options, British
// where they name none or where the module they name is not installed, bound for the life of
// the object.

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

class TInterfaceTexts {
  public:
    // Without a module of the interface language, fallback (when given) is bound instead.
    explicit TInterfaceTexts(const ITextProvider* fallback = nullptr);
    TInterfaceTexts(const TInterfaceTexts&) = delete;
    TInterfaceTexts& operator=(const TInterfaceTexts&) = delete;

  private:
    TGetResources FTexts;
    TTextBinding FBinding;
};

// What a tool says when an options file is refused (damaged, or too large to be one): its
// settings then read as the defaults. One line per refused file (the user's first, then the
// machine-wide one), in the language bound; none when both are sound or missing.
std::vector<std::string> RefusedOptionsFileWarnings();
