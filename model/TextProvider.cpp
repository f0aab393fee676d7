/*
 * Keeps the bound provider in one atomic pointer and falls back to a constant empty-text object
 * while none is bound.
 */
#include "TextProvider.h"

#include <atomic>

namespace {

class TNoTexts final : public ITextProvider {
  public:
    std::string GetRes(int) const override { return std::string(); }
};

const TNoTexts kNoTexts;
std::atomic<const ITextProvider*> gProvider{nullptr};

}  // namespace

// Release pairs with the acquire in TextProvider(), so readers see a fully built provider.
void SetTextProvider(const ITextProvider* provider) { gProvider.store(provider, std::memory_order_release); }

const ITextProvider& TextProvider() {
    const ITextProvider* p = gProvider.load(std::memory_order_acquire);
    return p ? *p : kNoTexts;
}

std::string GetRes(int id) { return TextProvider().GetRes(id); }
