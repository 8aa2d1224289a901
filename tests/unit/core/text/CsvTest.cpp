/*
 * Checks the CSV dialect from both sides: parsing text into rows of cells, writing rows back, and
 * the round trip between the two.
 */
#include "core/text/Csv.h"

#include <gtest/gtest.h>

namespace {

using Rows = std::vector<Csv::Row>;

TEST(Csv, ReadsByTheRulesOfTheDialect)
{
    // Outside quotes a lone carriage return vanishes, so "c\rd" reads as "cd". Quotes count only
    // when they enclose the whole cell; otherwise they stay as ordinary characters.
    const std::pair<std::string_view, Rows> cases[] = {
        {"", {}},
        {"\xEF\xBB\xBFkey,b\r\nc\rd\n", {{"key", "b"}, {"cd"}}},
        {"a, b ,\nno line end,", {{"a", " b ", ""}, {"no line end", ""}}},
        {"a\n\n# b\n", {{"a"}, {""}, {"# b"}}},
        {"\"a,\"\"b\"\"\r\nc\",\"\"\r\n", {{"a,\"b\"\r\nc", ""}}},
        {"a\"b,c\"\"d, \"e\"\n", {{"a\"b", "c\"\"d", " \"e\""}}},
        {"\"a\"b,c", {{"\"a\"b", "c"}}},
        {"a,\"never closed,\nb", {{"a", "\"never closed,\nb"}}},
        {"\"", {{"\""}}},
    };
    for (const auto& [text, rows] : cases) {
        EXPECT_EQ(Csv::Parse(text), rows) << text;
    }
}

TEST(Csv, QuotesOnlyTheCellsThatNeedIt)
{
    EXPECT_EQ(Csv::Serialize(Rows{{"plain", "a\"b", ""}, {"a \"b\"", "a,b"}}),
              "plain,a\"b,\r\n\"a \"\"b\"\"\",\"a,b\"\r\n");
}

TEST(Csv, ReadsBackWhatItWrote)
{
    const Rows rows{{"a\nb", "a\rb", "\r\n"}, {"\"a", "\"a\"", "\"", "\"\"", "a\""}, {""}, {"", " ", "日本語"}};
    EXPECT_EQ(Csv::Parse(Csv::Serialize(rows)), rows);
}

} // namespace
