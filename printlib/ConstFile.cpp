/*
 * Generates a Pascal unit that declares one string constant per print component of a module, plus
 * one for the module itself, and writes it to disk. The text is assembled in memory as UTF-8
 * lines, with the components sorted into four headed groups. Only the finished text is converted
 * to ANSI and handed to the atomic writer, whose result goes back to the caller.
 */
#include "ConstFile.h"

#include <algorithm>
#include <filesystem>

#include "AtomicFile.h"
#include "UniStreamIO.h"

namespace drukkor {

namespace {

constexpr size_t kPaddedWidth = 41;
constexpr size_t kPadFrom = 40;

// Folds ASCII letters only, so the bytes of a multi-byte UTF-8 character pass through unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

bool LessIgnoringCase(const std::string& a, const std::string& b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(),
                                        [](char x, char y) { return Lower(x) < Lower(y); });
}

}  // namespace

std::string PadConstantName(const std::string& name) {
    std::string padded = name;
    // Length is counted in bytes: a name of 39 grows to 41, while one of 40 or more stays as it
    // is.
    if (padded.size() < kPadFrom) padded.resize(kPaddedWidth, ' ');
    return "  " + padded;
}

std::string ConstantLine(const std::string& name, const std::string& value) {
    return PadConstantName(name) + " = '" + value + "';";
}

std::string BuildConstFileText(const std::string& filePath, const std::string& moduleName,
                               const std::vector<TConstComponent>& components) {
    std::vector<std::string> lines;
    // Pascal expects the unit name to match the file name, so "out/Names.pas" yields "unit
    // Names;".
    lines.push_back("unit " + std::filesystem::path(filePath).stem().string() + ";");
    lines.push_back("");
    lines.push_back("//");
    lines.push_back("// Konstanten für Komponentennamen aus der Print DLL (Modul = " + moduleName + ")");
    lines.push_back("//");
    lines.push_back("");
    lines.push_back("interface");
    lines.push_back("");
    lines.push_back("const");
    lines.push_back("");
    lines.push_back(ConstantLine("Module_" + moduleName, moduleName));
    lines.push_back("");
    const std::pair<TConstGroup, const char*> groups[] = {
        {TConstGroup::SubReport, "\t// SubReports"},
        {TConstGroup::Text, "\t// Textkomponenten"},
        {TConstGroup::DbText, "\t// DB Textkomponenten"},
        {TConstGroup::Other, "\t// Andere Komponenten"},
    };
    for (const auto& [group, heading] : groups) {
        // The heading is written even when no component belongs to the group.
        lines.push_back(heading);
        std::vector<std::string> groupLines;
        for (const TConstComponent& component : components)
            if (component.Group == group)
                groupLines.push_back(ConstantLine(moduleName + "_" + component.Name, component.Name));
        // Being stable, the sort keeps lines that differ only in case in their input order.
        std::stable_sort(groupLines.begin(), groupLines.end(), LessIgnoringCase);
        lines.insert(lines.end(), groupLines.begin(), groupLines.end());
        lines.push_back("");
    }
    lines.push_back("implementation");
    lines.push_back("");
    lines.push_back("end.");

    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
}

bool WriteConstFile(const std::string& filePath, const std::string& moduleName,
                    const std::vector<TConstComponent>& components) {
    // Convert before taking the size, since an umlaut has two bytes in UTF-8.
    const std::string bytes = Utf8ToAnsi(BuildConstFileText(filePath, moduleName, components));
    return WriteFileAtomically(filePath, bytes.data(), bytes.size());
}

}  // namespace drukkor
