/*
 * Serializes actions, metadata and chapters and compares the result with exact text or JSON. One
 * case builds a combined document step by step, from SerializeActions through MakeCombined and
 * AddChannel to ExportText. The others look at how times in seconds become whole milliseconds.
 */
#include "funscript/format/FunscriptWriter.h"

#include "funscript/format/FunscriptReader.h"
#include "funscript/project/ChapterState.h"
#include "funscript/project/FunscriptMetadata.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using nlohmann::json;

namespace {

TEST(FunscriptWriter, ExportsCompactlyInTheFixedKeyOrder)
{
    // The duration is rounded to milliseconds and also written as a clock text: 3725.5 s is
    // 01:02:05.500.
    const FunscriptMetadata metadata{.title = "夜", .tags = {"a"}, .duration = 3725.50049};
    const ChapterState chapters{{{10, 20.5f, "c"}}, {{1.25f, "b"}}};
    json document = FunscriptWriter::SerializeActions({{1, 50}}, metadata, &chapters);
    FunscriptWriter::MakeCombined(document, CombinedFormat::Axes1_1);
    ASSERT_TRUE(FunscriptWriter::AddChannel(document, CombinedFormat::Axes1_1, "suck", {{2, 0}}));

    EXPECT_EQ(FunscriptWriter::ExportText(document),
              R"({"version":"1.1","metadata":{"type":"basic","title":"夜","creator":"","script_url":"",)"
              R"("video_url":"","tags":["a"],"performers":[],"description":"","license":"","notes":"",)"
              R"("duration":3725.5,"durationTime":"01:02:05.500","topic_url":"","topic_tags":[],"topic_creator":"",)"
              R"("topic_date":"","bookmarks":[{"name":"b","time":"00:00:01.250"}],)"
              R"("chapters":[{"endTime":"00:00:20.500","name":"c","startTime":"00:00:10.000"}]},)"
              R"("actions":[{"at":1000,"pos":50}],"axes":[{"actions":[{"at":2000,"pos":0}],"id":"A1"}]})");
}

TEST(FunscriptWriter, LeavesOutTimesThatAFileCannotHoldOrTellApart)
{
    // Times round to the nearest millisecond: 0.0004 gives 0 and 0.0005 gives 1. The action at
    // 1.0004 also rounds to 1000, already taken by 1.0001, so it is left out, as are the negative
    // time and the huge one.
    const FunscriptArray actions{{-1, 1}, {0.0004f, 2}, {0.0005f, 3}, {1.0001f, 4}, {1.0004f, 5}, {1e30f, 6}};
    const json document = FunscriptWriter::SerializeActions(actions, {}, nullptr);
    EXPECT_EQ(document["actions"].dump(), R"([{"at":0,"pos":2},{"at":1,"pos":3},{"at":1000,"pos":4}])");
    EXPECT_FALSE(document["metadata"].contains("chapters"));
}

TEST(FunscriptWriter, GivesBackEveryMillisecondOfFourAndAHalfHours)
{
    // Near 16200 s neighbouring floats lie about 0.98 ms apart, so a time is off by at most 0.49
    // ms and rounding to the nearest millisecond still restores it.
    json list = json::array();
    for (int at = 0; at < 16'200'000; at += 997) {
        list.push_back({{"at", at}, {"pos", at % 101}});
    }
    const auto read = FunscriptReader::Deserialize({{"actions", list}});
    EXPECT_TRUE(FunscriptWriter::SerializeActions(read.actions.value(), {}, nullptr)["actions"] == list);
}

} // namespace
