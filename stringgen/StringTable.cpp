/*
 * Turns the rows of the translation table into an enum with one enumerator per row, an array of
 * its default texts and a map from key names to enumerators. The constructor checks each row and
 * throws at the first bad one, so the two generators can paste keys and texts in without checking
 * or escaping them. Both walk `entries` in the same order, which makes an enumerator's value the
 * index of its text.
 */
#include "StringTable.h"

#include <algorithm>
#include <cctype>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

namespace {

constexpr std::string_view CountKey = "MAX_STRING_COUNT";
// Ends a raw string that was opened without a delimiter, as GenerateSource opens each text. A text
// holding this would end its literal early.
constexpr std::string_view RawStringEnd = ")\"";

constexpr std::string_view HeaderBegin = R"(#pragma once
#include <cstdint>
#include <array>
#include <unordered_map>
#include <string>

enum class Tr : uint32_t
{
    )";

constexpr std::string_view HeaderEnd = R"(
};

struct QVX_DefaultStrings
{
    static std::array<const char*, static_cast<uint32_t>(Tr::MAX_STRING_COUNT)> Default;
    static std::unordered_map<std::string, Tr> KeyMapping;
};
)";

constexpr std::string_view TextsBegin = R"(#include "QVX_StringsGenerated.h"
std::array<const char*, static_cast<uint32_t>(Tr::MAX_STRING_COUNT)> QVX_DefaultStrings::Default =
{
    )";

constexpr std::string_view MappingBegin = R"(
std::unordered_map<std::string, Tr> QVX_DefaultStrings::KeyMapping =
{
)";

constexpr std::string_view InitializerEnd = "\n};\n";

/// The keywords of C++20 and the alternative spellings of operators, none of which may name an enumerator.
constexpr std::string_view ReservedWords[] = {
    "alignas",     "alignof",  "and",        "and_eq",    "asm",       "auto",         "bitand",
    "bitor",       "bool",     "break",      "case",      "catch",     "char",         "char8_t",
    "char16_t",    "char32_t", "class",      "co_await",  "co_return", "co_yield",     "compl",
    "concept",     "const",    "const_cast", "consteval", "constexpr", "constinit",    "continue",
    "decltype",    "default",  "delete",     "do",        "double",    "dynamic_cast", "else",
    "enum",        "explicit", "export",     "extern",    "false",     "float",        "for",
    "friend",      "goto",     "if",         "inline",    "int",       "long",         "mutable",
    "namespace",   "new",      "noexcept",   "not",       "not_eq",    "nullptr",      "operator",
    "or",          "or_eq",    "private",    "protected", "public",    "register",     "reinterpret_cast",
    "requires",    "return",   "short",      "signed",    "sizeof",    "static",       "static_assert",
    "static_cast", "struct",   "switch",     "template",  "this",      "thread_local", "throw",
    "true",        "try",      "typedef",    "typeid",    "typename",  "union",        "unsigned",
    "using",       "virtual",  "void",       "volatile",  "wchar_t",   "while",        "xor",
    "xor_eq",
};

// Accepts the form of a name only: "ROW_2" passes, "2_ROW" and "MY-KEY" don't, and a keyword
// passes here. The empty check comes first because front() needs a character.
bool IsIdentifier(std::string_view key)
{
    // The parameter is unsigned because std::isalnum is undefined for the negative values that a
    // plain char can have.
    const auto isWordCharacter = [](unsigned char c) { return std::isalnum(c) || c == '_'; };
    return !key.empty() && !std::isdigit(static_cast<unsigned char>(key.front())) &&
           std::ranges::all_of(key, isWordCharacter);
}

} // namespace

StringTable::StringTable(std::span<const Csv::Row> dataRows)
{
    if (dataRows.empty()) {
        throw std::runtime_error("The table has no data rows.");
    }

    // Starts with the name of the closing enumerator, so that no row can take it. The views point
    // into `dataRows`, which stays put, and not into `entries`, whose strings may move as the
    // vector grows.
    std::unordered_set<std::string_view> usedKeys{CountKey};
    for (const Csv::Row& row : dataRows) {
        // Rows are numbered as a spreadsheet shows them, with the header as row 1.
        const auto require = [rowNumber = entries.size() + 2](bool condition, const std::string& fault) {
            if (!condition) {
                throw std::runtime_error("Row " + std::to_string(rowNumber) + ": " + fault);
            }
        };
        require(row.size() >= 2, "a key and a default text are needed.");
        const std::string& key = row[0];
        const std::string& text = row[1];
        require(IsIdentifier(key), "the key \"" + key + "\" is no identifier.");
        require(std::ranges::find(ReservedWords, key) == std::end(ReservedWords),
                "the key \"" + key + "\" is a word of C++.");
        require(usedKeys.insert(key).second, "the key \"" + key + "\" is already in use.");
        require(text.find(RawStringEnd) == std::string::npos, "the text of \"" + key + "\" must not hold )\".");
        // One entry per accepted row keeps entries.size() equal to the index of the next row, on
        // which the row number in messages relies: 0 + 2 for the first.
        entries.push_back({key, text});
    }
}

std::string StringTable::GenerateHeader() const
{
    std::string header(HeaderBegin);
    for (const Entry& entry : entries) {
        header += entry.key + ",\n\t";
    }
    // Has no initializer, so its value is the number of entries: after two rows with the values 0
    // and 1 it is 2, the size of the generated array.
    header += CountKey;
    header += HeaderEnd;
    return header;
}

std::string StringTable::GenerateSource() const
{
    std::string source(TextsBegin);
    for (const Entry& entry : entries) {
        // A raw literal takes quotes, backslashes and line breaks in the text as they are.
        source += "R\"(" + entry.text + ")\",\n\t";
    }
    source += InitializerEnd;
    source += MappingBegin;
    for (const Entry& entry : entries) {
        source += "\t{\"" + entry.key + "\", Tr::" + entry.key + "},\n";
    }
    source += InitializerEnd;
    return source;
}
