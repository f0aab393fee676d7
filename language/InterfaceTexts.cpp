#include "InterfaceTexts.h"

#include "LanguageTable.h"

TTextBinding::TTextBinding(const ITextProvider* provider) : FPrevious(&TextProvider()) {
    SetTextProvider(provider);
}

TTextBinding::~TTextBinding() { SetTextProvider(FPrevious); }

TInterfaceTexts::TInterfaceTexts(const ITextProvider* fallback)
    : FTexts(LanguageOfStartID(TGetResources::GetLastUsedLanguage())),
      FBinding(FTexts.HasModule() || !fallback ? &FTexts : fallback) {}
