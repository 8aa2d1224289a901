/*
 * Feeds JSON to the reader and checks which parts of it survive. A bad element is dropped or
 * mended while the sound ones beside it stay. A table at the end covers the clock texts, the form
 * in which bookmarks and chapters give their times.
 */
#include "funscript/format/FunscriptReader.h"

#include "funscript/project/ChapterState.h"
#include "funscript/project/FunscriptMetadata.h"
#include "support/Actions.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <nlohmann/json.hpp>

#include <cmath>

using nlohmann::json;

namespace {

TEST(FunscriptReader, SortsClampsAndKeepsTheFirstOfEqualTimes)
{
    // Times are milliseconds and become seconds, so 1.5 turns into 0.0015. Of the two actions at
    // 500 the first stays, and the one at -5 is dropped. Positions lose their fraction and are
    // clamped to 0 to 100: 7.9 gives 7, and 4294967297 gives 100 although it would wrap to 1 in 32
    // bits.
    const auto document = FunscriptReader::Deserialize(json::parse(R"({"actions": [
        {"at": 1000, "pos": 150}, {"at": 500, "pos": 1}, {"at": 500.0, "pos": 2}, {"at": -5, "pos": 10},
        {"at": 1.5, "pos": 7.9}, {"at": 2000, "pos": true}, {"at": 3000, "pos": -1e300},
        {"at": 4000, "pos": 4294967297}]})"));
    EXPECT_EQ(document.actions, (FunscriptArray{{0.0015f, 7}, {0.5f, 1}, {1, 100}, {2, 1}, {3, 0}, {4, 100}}));
}

TEST(FunscriptReader, SkipsMalformedActionsWithOneWarningForTheFile)
{
    const LogCapture log;
    // Six of the main actions are malformed and one of the channel's, which makes the 7 in the
    // single warning.
    const auto document = FunscriptReader::Deserialize(json::parse(R"({
        "actions": [7, null, [], {"at": 1}, {"at": "1", "pos": 1}, {"at": 1e300, "pos": 1}, {"at": 1000, "pos": 5}],
        "channels": {"roll": {"actions": [{"at": 1, "pos": {}}]}}})"));
    EXPECT_EQ(document.actions, (FunscriptArray{{1, 5}}));
    EXPECT_THAT(log.Warnings(), testing::ElementsAre("Skipped 7 malformed actions."));
}

TEST(FunscriptReader, FindsNoScriptWithoutAListOfActions)
{
    for (const char* text : {"[]", "3", "{}", R"({"actions": {}})", R"({"axes": [1, {}], "channels": {"a": []}})"}) {
        EXPECT_FALSE(FunscriptReader::Deserialize(json::parse(text)).HasScript()) << text;
    }
}

TEST(FunscriptReader, ReadsMetadataChaptersAndBookmarksAsFarAsTheyAreSound)
{
    const json root = json::parse(R"({"metadata": {"title": "T", "creator": 5, "tags": ["a", "b"],
        "bookmarks": [{"name": "b", "time": "00:00:03.500"}, {"name": "near", "time": "00:00:04"}, 1,
                      {"name": "bad", "time": "soon"}],
        "chapters": [{"name": "one", "startTime": "00:00:10.000", "endTime": "00:00:20.000"},
                     {"name": "reversed", "startTime": "00:01:00", "endTime": "00:00:50"},
                     {"name": "overlapping", "startTime": "00:00:15", "endTime": "00:00:40"}, {"name": "x"}]}})");
    EXPECT_EQ(FunscriptReader::ReadMetadata(root), (FunscriptMetadata{.title = "T", .tags = {"a", "b"}}));

    ChapterState state;
    FunscriptReader::ReadChapters(root, state);
    // The bookmark at 4 s lies only half a second after the one at 3.5 s and is dropped.
    EXPECT_EQ(state.bookmarks, (std::vector<Bookmark>{{3.5f, "b"}}));
    // The overlapping chapter keeps its end at 40 but starts at the next float after 20, where the
    // first one ends.
    EXPECT_THAT(state.chapters,
                testing::ElementsAre(testing::FieldsAre(10, 20, "one", testing::_),
                                     testing::FieldsAre(std::nextafter(20.f, 40.f), 40, "overlapping", testing::_)));
}

TEST(FunscriptReader, ParsesClockTexts)
{
    // Digits after the point count milliseconds and are no decimal fraction: .5 adds 0.005 s, and
    // four digits are refused.
    const std::pair<const char*, std::optional<float>> cases[] = {
        {"0:00:10.250", 10.25f},   {"00:00:10", 10.f}, {"1:02:03.5", 3723.005f},
        {"0:0:1.", 1.f},           {"0:60:00.0", {}},  {"0:00:10.1000", {}},
        {"-1:00:00", {}},          {"00:10", {}},      {"", {}},
        {"99999999999:00:00", {}},
    };
    for (const auto& [text, seconds] : cases) {
        EXPECT_EQ(FunscriptReader::ParseTime(text), seconds) << text;
    }
}

} // namespace
