#pragma once
// The component-name constants file a kit writes for host developers: a source unit that names
// every indexed component of the kit as a constant, grouped by kind. Written in code page 1252
// with CR LF after every line, through the atomic write, so a failed write leaves an older file
// intact.

#include <string>
#include <vector>

namespace drukkor {

enum class TConstGroup { SubReport, Text, DbText, Other };

struct TConstComponent {
    std::string Name;
    TConstGroup Group = TConstGroup::Other;
};

// Two spaces, then the name padded with spaces to 41 characters (a name of 40 or more characters
// is not padded).
std::string PadConstantName(const std::string& name);
// PadConstantName(name) + " = '" + value + "';"
std::string ConstantLine(const std::string& name, const std::string& value);

// The whole file as UTF-8 text with CR LF line ends; the unit is named after the file name
// without its folder and its last extension.
std::string BuildConstFileText(const std::string& filePath, const std::string& moduleName,
                               const std::vector<TConstComponent>& components);

// Writes the file in code page 1252; false when it cannot be written.
bool WriteConstFile(const std::string& filePath, const std::string& moduleName,
                    const std::vector<TConstComponent>& components);

}  // namespace drukkor
