#pragma once

#include <cstdio>
#include <gtest/gtest.h>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

// Names of parameterized tests, made from each case's own description, so
// that every test keeps its name from build to build and can be chosen with
// ctest -R.
namespace cfq::test {

// A description as GoogleTest takes a name: ASCII letters, digits and "_"
// stay, a blank becomes "_", and any other character becomes its name between
// underscores ("-" is "_minus_", "." "_dot_", a byte outside ASCII "_xC3_"),
// so that descriptions that differ give names that differ. An empty
// description is "empty".
inline std::string caseName(std::string_view description)
{
    static constexpr std::pair<char, const char*> kNames[] = {
        {'-', "minus"},       {'+', "plus"},    {'.', "dot"},   {',', "comma"},      {';', "semicolon"},
        {':', "colon"},       {'$', "dollar"},  {'/', "slash"}, {'\\', "backslash"}, {'"', "quote"},
        {'\'', "apostrophe"}, {'<', "lt"},      {'>', "gt"},    {'&', "amp"},        {'=', "eq"},
        {'#', "hash"},        {'%', "percent"}, {'*', "star"},  {'(', "lp"},         {')', "rp"},
        {'[', "lb"},          {']', "rb"},      {'{', "lc"},    {'}', "rc"},         {'!', "bang"},
        {'?', "question"},    {'@', "at"},      {'~', "tilde"}, {'|', "bar"},        {'^', "caret"},
        {'`', "backtick"}};
    if (description.empty())
        return "empty";
    std::string name;
    for (const char c : description) {
        const auto byte = static_cast<unsigned char>(c);
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_') {
            name += c;
            continue;
        }
        if (c == ' ') {
            name += '_';
            continue;
        }
        std::string word;
        for (const auto& [character, characterName] : kNames) {
            if (character == c)
                word = characterName;
        }
        if (word.empty()) {
            char hex[4];
            std::snprintf(hex, sizeof hex, "x%02X", byte);
            word = hex;
        }
        name += '_' + word + '_';
    }
    return name;
}

// The name generator of a suite whose case is a text, or whose case type has
// a describe(case) function beside it giving the case's description.
struct DescribedCase
{
    template <typename Case> std::string operator()(const testing::TestParamInfo<Case>& info) const
    {
        if constexpr (std::is_convertible_v<Case, std::string_view>)
            return caseName(info.param);
        else
            return caseName(describe(info.param));
    }
};

} // namespace cfq::test
