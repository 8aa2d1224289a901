#pragma once

#include <span>
#include <string>
#include <string_view>
#include <vector>

/// The CSV dialect of the translation table and the translation files.
/// `stringgen` compiles this too, so it may use nothing but the standard library.
namespace Csv {

using Row = std::vector<std::string>;

/// Every row of `text`, the header included; any text is a valid document.
///
/// A leading byte-order mark is skipped. Quotes are special only in a cell that begins with one; such a cell
/// may hold commas, line breaks and doubled quotes. Cells are not trimmed, rows may differ in length, and an
/// empty line is a row of one empty cell.
std::vector<Row> Parse(std::string_view text);

/// The text that `Parse` reads back as `rows`, with CR LF line ends. A cell is quoted when it holds a comma,
/// a space or a line break, or begins with a quote.
std::string Serialize(std::span<const Row> rows);

} // namespace Csv
