#pragma once
// Test names for parameterised tables: each row's readable `name`, with anything that gtest does
// not accept in a name turned into '_'.

#include <gtest/gtest.h>

#include <cctype>
#include <ostream>
#include <string>

struct CaseNamer {
    template <typename P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        std::string n = info.param.name;
        for (char& c : n)
            if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
        return n;
    }
};

// Failure messages name a table's row instead of dumping its bytes, unless the row prints itself.
// In an anonymous namespace, as the rows are: argument-dependent lookup finds it there, once per
// translation unit.
namespace {
template <typename Case>
requires requires(const Case& c) { c.name; } && (!requires(std::ostream& os, const Case& c) { os << c; })
void PrintTo(const Case& c, std::ostream* os) { *os << c.name; }
}  // namespace
