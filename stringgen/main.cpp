// stringgen TABLE.csv: turns the translation table into the C++ source of `Tr` and `QVX_DefaultStrings`,
// written to the working directory.

#include "StringTable.h"
#include "core/text/Csv.h"

#include <cstdio>
#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

constexpr int Success = 0;
constexpr int Failure = -1;
constexpr size_t ColumnCount = 3;

std::string ReadFile(const std::string& path)
{
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        throw std::runtime_error("Failed to open \"" + path + "\".");
    }
    return {std::istreambuf_iterator<char>(file), {}};
}

void WriteAndClose(std::ofstream& file, const std::string& text)
{
    file << text;
    file.close();
    if (!file) {
        throw std::runtime_error("Failed to write source files.");
    }
}

int Generate(const std::string& tablePath)
{
    // Both are emptied before the table is read, so that a rejected table leaves no stale source to compile.
    std::ofstream header(StringTable::HeaderFileName, std::ios::binary);
    std::ofstream source(StringTable::SourceFileName, std::ios::binary);
    if (!header || !source) {
        std::puts("Failed to create source files.");
        return Failure;
    }

    const std::vector<Csv::Row> rows = Csv::Parse(ReadFile(tablePath));
    if (rows.empty() || rows.front().size() != ColumnCount) {
        std::puts("Wrong amount of columns.");
        return Failure;
    }

    const StringTable table(std::span{rows}.subspan(1));
    WriteAndClose(header, table.GenerateHeader());
    WriteAndClose(source, table.GenerateSource());
    return Success;
}

} // namespace

int main(int argc, char* argv[])
{
    if (argc < 2) {
        std::puts("Please provide a csv file.");
        return Failure;
    }
    try {
        return Generate(argv[1]);
    } catch (const std::exception& error) {
        std::printf("Error: %s\n", error.what());
        return Failure;
    }
}
