// Readable, stable names for the cases of a parameterised suite, so that a case can be picked
// by name (`ctest -R`, `--gtest_filter`) in every build.
#pragma once

#include <cctype>
#include <string>
#include <string_view>

namespace testsupport {

// "lone high surrogate escape" gives "LoneHighSurrogateEscape", "power -128" "PowerMinus128":
// each word capitalised, a minus before a digit spelled out, everything else that gtest does
// not allow in a name dropped.
inline std::string caseName(std::string_view what)
{
    std::string name;
    bool wordStart = true;
    for (std::size_t i = 0; i < what.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(what[i]);
        if (std::isalnum(c)) {
            name += wordStart ? static_cast<char>(std::toupper(c)) : static_cast<char>(c);
            wordStart = false;
        } else {
            if (c == '-' && i + 1 < what.size() && std::isdigit(static_cast<unsigned char>(what[i + 1])))
                name += "Minus";
            wordStart = true;
        }
    }
    return name;
}

// The name generator for suites whose parameter has a `what` text.
struct NameByWhat {
    template <typename Info> std::string operator()(const Info& info) const { return caseName(info.param.what); }
};

} // namespace testsupport
