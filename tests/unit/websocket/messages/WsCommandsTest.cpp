/*
 * Checks which texts from a client become commands. Valid ones must parse to the class that
 * belongs to their name, with the right value; a table of malformed ones must each give a null
 * pointer and log no error.
 */
#include "websocket/messages/WsCommands.h"

#include "support/LogCapture.h"

#include <gmock/gmock.h>

#include <limits>

namespace {

// Quotes `name` but inserts `data` as raw JSON, so a case can also pass a bare number or null.
std::string Command(const std::string& name, const std::string& data)
{
    return R"({"type":"command","name":")" + name + R"(","data":)" + data + "}";
}

/// Throws unless the text is a command of that class.
template <typename Expected>
Expected Parse(const std::string& text)
{
    const auto command = WsCmd::FromText(text);
    // No command throws invalid_argument, and one of another class throws bad_cast, so either
    // fails the test. The result is a copy because `command` ends with this function.
    return command ? dynamic_cast<Expected&>(*command) : throw std::invalid_argument(text);
}

TEST(WsCommands, AreReadByKeyWithNumbersOfAnyKind)
{
    EXPECT_EQ(Parse<WsTimeChangeCmd>(Command("change_time", R"({"time":12.5})")).time, 12.5f);
    // Whole numbers count as well as fractions, and further keys are ignored. Below, 1e300 fits a
    // double but not a float, so it is limited to the largest float.
    EXPECT_EQ(Parse<WsTimeChangeCmd>(Command("change_time", R"({"time":-3,"more":[]})")).time, -3.f);
    EXPECT_EQ(Parse<WsTimeChangeCmd>(Command("change_time", R"({"time":1e300})")).time,
              std::numeric_limits<float>::max());
    EXPECT_EQ(Parse<WsPlaybackSpeedChangeCmd>(Command("change_playbackspeed", R"({"speed":2})")).speed, 2.f);
    EXPECT_FALSE(Parse<WsPlayChangeCmd>(Command("change_play", R"({"playing":false})")).playing);
    EXPECT_TRUE(Parse<WsPlayChangeCmd>(R"({"data":{"playing":true}, "name":"change_play", "type":"command"})").playing);
}

TEST(WsCommands, AnythingElseIsIgnoredInSilence)
{
    const LogCapture log;
    // Here 1e999 overflows even a double, the 100,000 nested arrays could exhaust the stack of a
    // recursive parser, and the last entry is a valid command but for the spaces that take it past
    // MaxTextSize.
    const std::string junk[] = {
        "",
        "\xFF\xFE",
        R"({"type":"command")",
        R"(["command","change_time"])",
        R"({"name":"change_time","data":{"time":1}})",
        R"({"type":"event","name":"change_time","data":{"time":1}})",
        R"({"type":"command","name":7,"data":{"time":1}})",
        R"({"type":"command","name":"change_time"})",
        Command("change_volume", R"({"time":1,"playing":true,"speed":1})"),
        Command("change_time", "12.5"),
        Command("change_time", "null"),
        Command("change_time", R"({"time":"12.5"})"),
        Command("change_time", R"({"time":1e999})"),
        Command("change_time", R"({"speed":1})"),
        Command("change_play", R"({"playing":1})"),
        Command("change_playbackspeed", R"({"speed":true})"),
        Command("change_time", R"({"time":1,"deep":)" + std::string(100'000, '[') + std::string(100'000, ']') + "}"),
        Command("change_time", R"({"time":1})" + std::string(WsCmd::MaxTextSize, ' ')),
    };
    for (const std::string& text : junk) {
        EXPECT_EQ(WsCmd::FromText(text), nullptr) << text.substr(0, 100);
    }
    EXPECT_THAT(log.Errors(), testing::IsEmpty());
}

} // namespace
