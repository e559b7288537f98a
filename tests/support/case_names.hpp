#pragma once

#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <string_view>
#include <type_traits>

namespace testsupport {

/// Turns a case's description into a test-name suffix: letters and digits stay, every other run becomes one '_'.
inline std::string name_suffix(std::string_view text, std::size_t index) {
    std::string out;
    for (char c : text) {
        if (std::isalnum(static_cast<unsigned char>(c))) {
            out += c;
        } else if (!out.empty() && out.back() != '_') {
            out += '_';
        }
    }
    while (!out.empty() && out.back() == '_') out.pop_back();
    return out.empty() ? std::to_string(index) : out;
}

/// Names each parameterised case after its `what` or `name` description, or its plain value, so the test list
/// reads as sentences instead of byte dumps; cases with neither are numbered.
struct CaseName {
    template <class P>
    std::string operator()(const ::testing::TestParamInfo<P>& info) const {
        const P& p = info.param;
        if constexpr (requires { std::string_view(p.what); }) {
            return name_suffix(p.what, info.index);
        } else if constexpr (requires { std::string_view(p.name); }) {
            return name_suffix(p.name, info.index);
        } else if constexpr (std::is_convertible_v<P, std::string_view>) {
            return name_suffix(p, info.index);
        } else if constexpr (std::is_same_v<P, bool>) {
            return p ? "true" : "false";
        } else if constexpr (std::is_integral_v<P>) {
            return name_suffix(std::to_string(p), info.index);
        } else {
            return std::to_string(info.index);
        }
    }
};

}  // namespace testsupport
