#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>

// "tie CRLF and LF" -> "TieCRLFAndLF", as test names must be identifiers:
// the name of a table case, for INSTANTIATE_TEST_SUITE_P.
template <typename Case>
std::string caseName(const ::testing::TestParamInfo<Case>& info)
{
    std::string out;
    bool wordStart = true;
    for (const char* p = info.param.name; *p; ++p) {
        const unsigned char c = static_cast<unsigned char>(*p);
        if (std::isalnum(c)) {
            out += wordStart ? char(std::toupper(c)) : char(c);
            wordStart = false;
        } else {
            wordStart = true;
        }
    }
    return out;
}
