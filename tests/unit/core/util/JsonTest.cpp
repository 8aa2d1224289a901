/*
 * Checks the limits and the error handling of the JSON and CBOR helpers. Values go from text to
 * CBOR and back, and input that cannot be parsed must give an empty result together with one
 * logged error, except for an empty text, which is no error.
 */
#include "core/util/Json.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

std::string Repeat(std::string_view text, size_t count)
{
    std::string result;
    while (count-- > 0) {
        result += text;
    }
    return result;
}

} // namespace

TEST(Json, NestingIsLimitedButWidthAndBracketsInStringsAreNot)
{
    const auto nested = [](size_t depth) { return Repeat("[", depth) + Repeat("]", depth); };
    // Brackets, an escaped quote and bytes of 0x81, which begin an array in CBOR, must not count
    // as nesting when they stand inside a key or a binary value.
    const json wide = {{Repeat("[{\\\"", 500), std::vector<json>(500, {{"at", {1.5, 70000, "\x81\x9f"}}})},
                       {"bytes", json::binary(Bytes(500, 0x81))}};

    const auto deepest = Util::TryParseJson(nested(Util::MaxNesting));
    ASSERT_TRUE(deepest);
    EXPECT_EQ(Util::CborToJson(Util::JsonToCbor(*deepest)), deepest);
    EXPECT_FALSE(Util::TryParseJson(nested(Util::MaxNesting + 1)));
    EXPECT_EQ(Util::CborToJson(Util::JsonToCbor(wide)), wide);
    // Only the parsing is checked, because the bytes that are not UTF-8 are replaced in the text,
    // which therefore cannot give back an equal value.
    EXPECT_TRUE(Util::TryParseJson(Util::JsonToText(wide)));
}

TEST(Json, BadCborIsRefusedWithOneLogLine)
{
    const std::string cases[] = {
        Repeat("\x81", 1'000'000),    // Arrays.
        Repeat("\x9f\x80", 500'000),  // Arrays of indefinite length.
        Repeat("\xa1\x61k", 300'000), // Maps.
        Repeat("\x7f", 1'000'000),    // Texts of indefinite length.
        Repeat("\x5f", 1'000'000),    // Bytes of indefinite length.
        Repeat("\xc6", 1'000'000),    // Tags.
        "\x9b" + Repeat("\x7f", 8),   // An array longer than the file.
        "\x01\x01",                   // Something after the item.
    };
    for (const std::string& bytes : cases) {
        // Made anew for each input, so that the one expected line belongs to that input.
        const LogCapture log;
        EXPECT_FALSE(Util::CborToJson(Util::AsBytes(bytes)));
        EXPECT_THAT(log.Errors(), testing::SizeIs(1));
    }
}

TEST(Json, OnlyATextThatIsThereIsComplainedOf)
{
    const LogCapture log;
    EXPECT_FALSE(Util::TryParseJson(""));
    EXPECT_FALSE(Util::TryParseJson("{"));
    EXPECT_THAT(log.Errors(), testing::ElementsAre(testing::HasSubstr("parse error")));
}

TEST(Json, BytesThatAreNotUtf8AreReplacedInText)
{
    EXPECT_EQ(Util::JsonToText({{"name", "caf\xe9!"}}), "{\"name\":\"caf\uFFFD!\"}");
}
