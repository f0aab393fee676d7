#pragma once
// Test names for parameterised tables: each row's readable `name`, with anything that gtest does
// not accept in a name turned into '_'.

#include <gtest/gtest.h>

#include <cctype>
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
