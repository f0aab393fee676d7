#include "FormulaMarkup.h"

namespace formula {

std::string Sub(std::string_view low) { return "_{" + std::string(low) + "}"; }
std::string Sup(std::string_view high) { return "^{" + std::string(high) + "}"; }
std::string SupSub(std::string_view high, std::string_view low) { return Sup(high) + Sub(low); }

std::string WithSubscriptSuffix(std::string_view symbol, std::string_view suffix) {
    std::string out(symbol);
    if (suffix.empty()) return out;
    const size_t open = out.rfind("_{");
    const size_t close = open == std::string::npos ? std::string::npos : out.find('}', open);
    if (close == std::string::npos) return out + Sub(suffix);
    out.insert(close, suffix);
    return out;
}

std::vector<TRun> Runs(std::string_view markup) {
    std::vector<TRun> runs;
    std::string plain;
    size_t i = 0;
    while (i < markup.size()) {
        const bool opens =
            i + 1 < markup.size() && (markup[i] == '_' || markup[i] == '^') && markup[i + 1] == '{';
        const size_t close = opens ? markup.find('}', i + 2) : std::string_view::npos;
        if (close == std::string_view::npos) {
            plain += markup[i++];
            continue;
        }
        if (!plain.empty()) runs.push_back({TRun::Kind::Plain, std::move(plain)});
        plain.clear();
        runs.push_back({markup[i] == '_' ? TRun::Kind::Sub : TRun::Kind::Sup,
                        std::string(markup.substr(i + 2, close - i - 2))});
        i = close + 1;
    }
    if (!plain.empty()) runs.push_back({TRun::Kind::Plain, std::move(plain)});
    return runs;
}

std::string PlainText(std::string_view markup) {
    std::string out;
    for (const TRun& run : Runs(markup)) out += run.text;
    return out;
}

}  // namespace formula
