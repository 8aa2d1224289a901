/*
 * Parses and writes CSV text. The parser walks the text once and collects each cell raw, quotes
 * included, so that the cell's first character still tells whether quotes are special in it. Only
 * a finished cell is unquoted.
 */
#include "core/text/Csv.h"

#include <utility>

namespace Csv {
namespace {

constexpr char Quote = '"';
constexpr char Separator = ',';
constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
constexpr std::string_view LineEnd = "\r\n";

// A cell that lacks one of the outer quotes, such as one cut off by the end of the text, is
// returned as it stands.
std::string Unquote(std::string cell)
{
    if (cell.size() < 2 || cell.front() != Quote || cell.back() != Quote) {
        return cell;
    }
    const std::string_view inner(cell.data() + 1, cell.size() - 2);
    std::string text;
    for (size_t i = 0; i < inner.size(); ++i) {
        text += inner[i];
        // The second quote of a pair is skipped: "a""b" gives a"b.
        if (inner[i] == Quote && inner.substr(i + 1).starts_with(Quote)) {
            ++i;
        }
    }
    return text;
}

void AppendCell(std::string& text, std::string_view cell)
{
    if (cell.find_first_of(", \r\n") == std::string_view::npos && !cell.starts_with(Quote)) {
        text += cell;
        return;
    }
    text += Quote;
    for (const char c : cell) {
        text.append(c == Quote ? 2 : 1, c);
    }
    text += Quote;
}

} // namespace

std::vector<Row> Parse(std::string_view text)
{
    if (text.starts_with(ByteOrderMark)) {
        text.remove_prefix(ByteOrderMark.size());
    }

    std::vector<Row> rows;
    Row row;
    std::string cell;
    bool inQuotes = false;
    const auto finishCell = [&] { row.push_back(Unquote(std::exchange(cell, {}))); };
    const auto finishRow = [&] {
        finishCell();
        rows.push_back(std::exchange(row, {}));
    };

    for (const char c : text) {
        // A doubled quote toggles twice, so "a"",b" stays one cell: its comma is met inside the
        // quotes.
        if (c == Quote && (cell.empty() || cell.front() == Quote)) {
            inQuotes = !inQuotes;
            cell += c;
        } else if (!inQuotes && c == Separator) {
            finishCell();
        } else if (!inQuotes && c == '\n') {
            finishRow();
        } else if (inQuotes || c != '\r') {
            cell += c;
        }
    }
    // Text that ends with a line break adds no further row, while "a," still gets its second,
    // empty cell.
    if (!cell.empty() || !row.empty()) {
        finishRow();
    }
    return rows;
}

std::string Serialize(std::span<const Row> rows)
{
    std::string text;
    for (const Row& row : rows) {
        for (size_t i = 0; i < row.size(); ++i) {
            if (i > 0) {
                text += Separator;
            }
            AppendCell(text, row[i]);
        }
        text += LineEnd;
    }
    return text;
}

} // namespace Csv
