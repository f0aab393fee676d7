#include "NumberFormat.h"

#include <charconv>
#include <cmath>
#include <cstdint>

std::string FormatFixed(double value, int decimals) {
    if (std::isnan(value)) return "NAN";
    if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
    if (decimals < 0) decimals = 0;
    if (decimals > 15) decimals = 15;
    // to_chars is exact and locale-free; 1e308 with 15 decimals needs about 330 characters.
    char text[400];
    const auto result = std::to_chars(text, text + sizeof text, value, std::chars_format::fixed, decimals);
    return std::string(text, result.ptr);
}

namespace {

std::string Pad(std::string text, int width, bool left) {
    if (width > 0 && static_cast<int>(text.size()) < width) {
        const std::string fill(static_cast<std::size_t>(width) - text.size(), ' ');
        text = left ? text + fill : fill + text;
    }
    return text;
}

std::string AsInteger(const FormatArg& arg) {
    if (const auto* i = std::get_if<long long>(&arg)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&arg)) return FormatFixed(std::nearbyint(*d), 0);
    return std::get<std::string>(arg);
}

std::string AsFixed(const FormatArg& arg, int decimals) {
    if (const auto* i = std::get_if<long long>(&arg)) return FormatFixed(static_cast<double>(*i), decimals);
    if (const auto* d = std::get_if<double>(&arg)) return FormatFixed(*d, decimals);
    return std::get<std::string>(arg);
}

std::string AsText(const FormatArg& arg) {
    if (const auto* i = std::get_if<long long>(&arg)) return std::to_string(*i);
    if (const auto* d = std::get_if<double>(&arg)) return FormatFixed(*d, 2);
    return std::get<std::string>(arg);
}

}  // namespace

std::string FormatText(std::string_view format, const std::vector<FormatArg>& args) {
    std::string out;
    out.reserve(format.size() + 16);
    auto next = args.begin();
    std::size_t i = 0;
    while (i < format.size()) {
        const char c = format[i++];
        if (c != '%') {
            out += c;
            continue;
        }
        if (i < format.size() && format[i] == '%') {
            out += '%';
            ++i;
            continue;
        }
        const std::size_t start = i - 1;
        bool left = false;
        if (i < format.size() && format[i] == '-') {
            left = true;
            ++i;
        }
        int width = 0;
        while (i < format.size() && format[i] >= '0' && format[i] <= '9' && width < 1000) {
            width = width * 10 + (format[i++] - '0');
        }
        int precision = -1;
        if (i < format.size() && format[i] == '.') {
            ++i;
            precision = 0;
            while (i < format.size() && format[i] >= '0' && format[i] <= '9' && precision < 100) {
                precision = precision * 10 + (format[i++] - '0');
            }
        }
        if (i >= format.size()) {
            out.append(format.substr(start));  // a lone '%' at the end stays as written
            break;
        }
        const char kind = format[i++];
        if (kind != 'd' && kind != 'f' && kind != 's') {
            out.append(format.substr(start, i - start));  // not ours: keep the text
            continue;
        }
        if (next == args.end()) continue;
        const FormatArg& arg = *next++;
        std::string text;
        if (kind == 'd')
            text = AsInteger(arg);
        else if (kind == 'f')
            text = AsFixed(arg, precision < 0 ? 2 : precision);
        else {
            text = AsText(arg);
            if (precision >= 0 && static_cast<std::size_t>(precision) < text.size()) text.resize(precision);
        }
        out += Pad(std::move(text), width, left);
    }
    return out;
}

std::string FormatFloat(std::string_view mask, double value) {
    int required = 0;
    int optional = 0;
    if (const std::size_t point = mask.find('.'); point != std::string_view::npos) {
        for (std::size_t k = point + 1; k < mask.size(); ++k) {
            if (mask[k] == '0')
                ++required;
            else if (mask[k] == '#')
                ++optional;
        }
    }
    std::string text = FormatFixed(value, required + optional);
    if (!std::isfinite(value)) return text;
    if (const std::size_t point = text.find('.'); point != std::string::npos) {
        std::size_t keep = text.size();
        const std::size_t minimum = point + 1 + static_cast<std::size_t>(required);
        while (keep > minimum && text[keep - 1] == '0') --keep;
        if (keep == point + 1) keep = point;  // no decimals left: no separator either
        text.resize(keep);
    }
    if (!text.empty() && text.front() == '-' && text.find_first_not_of("-0.") == std::string::npos) {
        text.erase(0, 1);  // "-0" after rounding a tiny negative value
    }
    return text;
}
