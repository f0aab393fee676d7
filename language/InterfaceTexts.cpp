/*
 * Binds a text provider for the length of a scope and puts off loading the language module until a
 * first text is wanted. TInterfaceTexts registers itself through its binding member and passes
 * each request on to the module or to the fallback.
 */
#include "InterfaceTexts.h"

#include "LanguageTable.h"
#include "OptionsStore.h"

namespace {

constexpr int kTextOptionsFileDamagedNotRead = 29001405;
constexpr int kTextOptionsFileTooLargeNotRead = 29001406;

}  // namespace

// FPrevious is read before the new provider is set. Nested bindings have to end in reverse order,
// or a provider already gone could be restored.
TTextBinding::TTextBinding(const ITextProvider* provider) : FPrevious(&TextProvider()) {
    SetTextProvider(provider);
}

TTextBinding::~TTextBinding() { SetTextProvider(FPrevious); }

TInterfaceTexts::TInterfaceTexts(const ITextProvider* fallback) : FFallback(fallback), FBinding(this) {}

TInterfaceTexts::~TInterfaceTexts() = default;

const ITextProvider& TInterfaceTexts::Answering() const {
    // Concurrent first callers wait here for one load. With neither module nor fallback, FTexts
    // still answers, with empty texts, so FAnswering is not null afterwards.
    std::call_once(FLoaded, [this] {
        FTexts = std::make_unique<TGetResources>(LanguageOfStartID(TGetResources::GetLastUsedLanguage()));
        FAnswering = FTexts->HasModule() || !FFallback ? FTexts.get() : FFallback;
    });
    return *FAnswering;
}

std::string TInterfaceTexts::GetRes(int id) const { return Answering().GetRes(id); }

TLanguageselect TInterfaceTexts::Languageselect() const { return Answering().Languageselect(); }

std::vector<std::string> RefusedOptionsFileWarnings() {
    std::vector<std::string> warnings;
    const TOptionsStore store;
    for (const TRootKey root : {TRootKey::CurrentUser, TRootKey::LocalMachine}) {
        const TOptionsFileProblem problem = store.FileProblem(root);
        if (problem == TOptionsFileProblem::None) continue;
        std::string text = GetRes(problem == TOptionsFileProblem::TooLarge ? kTextOptionsFileTooLargeNotRead
                                                                           : kTextOptionsFileDamagedNotRead);
        // A text without the placeholder is used as it stands.
        if (const auto at = text.find("%s"); at != std::string::npos)
            text.replace(at, 2, store.FilePath(root).string());
        warnings.push_back(std::move(text));
    }
    return warnings;
}
