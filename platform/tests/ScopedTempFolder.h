#pragma once
// A temporary folder of a test's own, named by mkdtemp so that two runs on one machine never
// meet, and removed with everything in it when the test ends.

#include <stdlib.h>

#include <filesystem>
#include <stdexcept>
#include <string>

class TScopedTempFolder {
  public:
    explicit TScopedTempFolder(const std::string& prefix = "ankorade") {
        std::string pattern = (std::filesystem::temp_directory_path() / (prefix + "-XXXXXX")).string();
        if (!::mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
        path_ = pattern;
    }
    ~TScopedTempFolder() {
        std::error_code ec;
        std::filesystem::remove_all(path_, ec);
    }
    TScopedTempFolder(const TScopedTempFolder&) = delete;
    TScopedTempFolder& operator=(const TScopedTempFolder&) = delete;

    const std::filesystem::path& Path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

  private:
    std::filesystem::path path_;
};
