#pragma once

#include "core/text/Csv.h"

#include <span>
#include <string>
#include <vector>

/// The keys and built-in texts of the translation table, and the C++ source that declares them.
class StringTable
{
public:
    static constexpr const char* HeaderFileName = "QVX_StringsGenerated.h";
    static constexpr const char* SourceFileName = "QVX_StringsGenerated.cpp";

    /// Takes the rows below the header. Throws `std::runtime_error`, naming the row, for whatever would give
    /// source that doesn't compile.
    explicit StringTable(std::span<const Csv::Row> dataRows);

    std::string GenerateHeader() const;
    std::string GenerateSource() const;

private:
    struct Entry
    {
        std::string key;
        std::string text;
    };

    std::vector<Entry> entries;
};
