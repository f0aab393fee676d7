#include "InterfaceTexts.h"

#include "LanguageTable.h"
#include "OptionsStore.h"

namespace {

constexpr int kTextOptionsFileDamagedNotRead = 29001405;
constexpr int kTextOptionsFileTooLargeNotRead = 29001406;

}  // namespace

TTextBinding::TTextBinding(const ITextProvider* provider) : FPrevious(&TextProvider()) {
    SetTextProvider(provider);
}

TTextBinding::~TTextBinding() { SetTextProvider(FPrevious); }

TInterfaceTexts::TInterfaceTexts(const ITextProvider* fallback)
    : FTexts(LanguageOfStartID(TGetResources::GetLastUsedLanguage())),
      FBinding(FTexts.HasModule() || !fallback ? &FTexts : fallback) {}

std::vector<std::string> RefusedOptionsFileWarnings() {
    std::vector<std::string> warnings;
    const TOptionsStore store;
    for (const TRootKey root : {TRootKey::CurrentUser, TRootKey::LocalMachine}) {
        const TOptionsFileProblem problem = store.FileProblem(root);
        if (problem == TOptionsFileProblem::None) continue;
        std::string text = GetRes(problem == TOptionsFileProblem::TooLarge ? kTextOptionsFileTooLargeNotRead
                                                                           : kTextOptionsFileDamagedNotRead);
        if (const auto at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, store.FilePath(root).string());
        warnings.push_back(std::move(text));
    }
    return warnings;
}
