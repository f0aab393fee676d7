#include "RecentFiles.h"

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <nlohmann/json.hpp>

#include "AtomicFile.h"
#include "FileAttributes.h"

std::filesystem::path TRecentFiles::DefaultFile() {
    std::filesystem::path base;
    if (const char* data = std::getenv("XDG_DATA_HOME"); data && *data && data[0] == '/')
        base = data;
    else if (const char* home = std::getenv("HOME"); home && *home)
        base = std::filesystem::path(home) / ".local" / "share";
    else
        return {};
    return base / "Vandrek" / "Praxor" / "Praxor.json";
}

namespace {

// Hands each member name of the top-level object to `take` in file order, in one pass. A DOM of
// ordered_json would look up every name among the ones before it, so a list grown to 50,000
// entries took seconds at each start; only the first few names are ever kept.
class TMemberNames : public nlohmann::json_sax<nlohmann::json> {
  public:
    explicit TMemberNames(std::function<void(const std::string&)> take) : take_(std::move(take)) {}

    bool null() override { return Value(); }
    bool boolean(bool) override { return Value(); }
    bool number_integer(number_integer_t) override { return Value(); }
    bool number_unsigned(number_unsigned_t) override { return Value(); }
    bool number_float(number_float_t, const string_t&) override { return Value(); }
    bool string(string_t&) override { return Value(); }
    bool binary(binary_t&) override { return Value(); }
    bool start_object(std::size_t) override {
        ++depth_;
        return true;
    }
    bool key(string_t& name) override {
        if (depth_ == 1) take_(name);
        return true;
    }
    bool end_object() override {
        --depth_;
        return true;
    }
    bool start_array(std::size_t) override {
        if (!Value()) return false;
        ++depth_;
        return true;
    }
    bool end_array() override {
        --depth_;
        return true;
    }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
        return false;
    }

  private:
    // Only an object is a list: any other value at the top level is not.
    bool Value() const { return depth_ > 0; }
    std::function<void(const std::string&)> take_;
    int depth_ = 0;
};

// The file's bytes when there are at most `limit` of them (also when it grew since its size was
// looked at); false for a larger file, of which no more than limit + 1 bytes are read. A file
// that cannot be read gives an empty text, which does not parse.
bool ReadAtMost(const std::filesystem::path& file, std::uintmax_t limit, std::string& text) {
    text.clear();
    std::error_code ec;
    const std::uintmax_t size = std::filesystem::file_size(file, ec);
    if (!ec && size > limit) return false;
    std::ifstream in(file, std::ios::binary);
    if (!in) return true;
    if (!ec) text.reserve(static_cast<std::size_t>(size));
    char chunk[1 << 16];
    while (in.read(chunk, sizeof chunk) || in.gcount() > 0) {
        text.append(chunk, static_cast<std::size_t>(in.gcount()));
        if (text.size() > limit) return false;
    }
    return true;
}

bool ParseMemberNames(const std::string& text, std::function<void(const std::string&)> take) {
    TMemberNames handler(std::move(take));
    return nlohmann::json::sax_parse(text, &handler, nlohmann::json::input_format_t::json, true);
}

}  // namespace

bool TRecentFiles::Parse(const std::string& text, std::vector<std::string>& names) {
    names.clear();
    return ParseMemberNames(text, [&names](const std::string& name) { names.push_back(name); });
}

std::string TRecentFiles::Serialize(const std::vector<std::string>& entries) {
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const std::string& entry : entries) json[entry] = "0";
    // Invalid UTF-8 in a name is replaced rather than thrown on: the list is a convenience.
    return json.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

void TRecentFiles::Load(const std::filesystem::path& file) {
    FEntries.clear();
    FUnreadable = false;
    FLoadState = TLoadState::Missing;
    std::error_code ec;
    if (file.empty() || !std::filesystem::is_regular_file(file, ec)) return;
    std::string text;
    if (!ReadAtMost(file, kMaxFileBytes, text)) {
        FUnreadable = true;
        FLoadState = TLoadState::TooLarge;
        return;
    }
    // Only the entries kept are looked at: a list that grew long is read in one pass, and no
    // file beyond the tenth existing one is asked after.
    const bool parsed = ParseMemberNames(text, [this](const std::string& name) {
        if (FEntries.size() >= kMaxEntries) return;
        if (IsExistingFile(name) && std::find(FEntries.begin(), FEntries.end(), name) == FEntries.end())
            FEntries.push_back(name);
    });
    FLoadState = parsed ? TLoadState::Read : TLoadState::Unreadable;
    if (!parsed) {
        FEntries.clear();
        FUnreadable = true;
    }
}

bool TRecentFiles::Save(const std::filesystem::path& file) {
    if (file.empty()) return false;
    std::error_code ec;
    std::filesystem::create_directories(file.parent_path(), ec);
    if (FUnreadable && std::filesystem::exists(file, ec)) {
        std::filesystem::path aside = file;
        aside += ".unreadable";
        std::filesystem::rename(file, aside, ec);
        if (ec) return false;  // keep what we cannot read rather than overwrite it
        FUnreadable = false;
    }
    const std::string text = Serialize(FEntries);
    return WriteFileAtomically(file, text.data(), text.size());
}

void TRecentFiles::Add(const std::string& path) {
    auto it = std::find(FEntries.begin(), FEntries.end(), path);
    if (it != FEntries.end()) {
        std::rotate(FEntries.begin(), it, it + 1);
        return;
    }
    while (FEntries.size() >= kMaxEntries) FEntries.pop_back();
    FEntries.insert(FEntries.begin(), path);
}
