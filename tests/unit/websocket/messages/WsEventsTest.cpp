/*
 * Compares the JSON text of outgoing events, character for character, with what clients are to
 * receive. Short events share one table, while the script event has a test of its own because it
 * embeds a whole funscript document.
 */
#include "websocket/messages/WsEvents.h"

#include <gmock/gmock.h>

namespace {

TEST(WsEvents, AreWrittenCompactlyWithSortedKeysAndExactFloats)
{
    // 0.1f is widened to a double before it is written, hence 0.10000000149011612, and 3.f keeps
    // its ".0" so that it still reads as a fraction.
    const std::pair<std::string, const char*> cases[] = {
        {WsProjectChange().ToText(), R"({"data":{},"name":"project_change","type":"event"})"},
        {WsMediaChange("/映画.mp4").ToText(), R"({"data":{"path":"/映画.mp4"},"name":"media_change","type":"event"})"},
        {WsPlaybackSpeedChange(3.f).ToText(), R"({"data":{"speed":3.0},"name":"playbackspeed_change","type":"event"})"},
        {WsPlayChange(true).ToText(), R"({"data":{"playing":true},"name":"play_change","type":"event"})"},
        {WsDurationChange(12.5f).ToText(), R"({"data":{"duration":12.5},"name":"duration_change","type":"event"})"},
        {WsTimeChange(0.1f).ToText(), R"({"data":{"time":0.10000000149011612},"name":"time_change","type":"event"})"},
        {WsFunscriptRemove("a").ToText(), R"({"data":{"name":"a"},"name":"funscript_remove","type":"event"})"},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(text, expected);
    }
}

TEST(WsEvents, AScriptIsAWholeDocumentInWhichBytesThatAreNotUtf8AreReplaced)
{
    // Neither \xE9 nor \xFF is valid UTF-8 here, and each must become one replacement character,
    // in the name as in the metadata.
    const WsFunscriptChange change("caf\xE9", {{0.5f, 10}, {1.f, 90}}, {.title = "\xFF", .duration = 20.0},
                                   {.chapters = {{1.f, 2.f, "Intro"}}, .bookmarks = {{3.f, "Here"}}});

    // Actions count in milliseconds, so 0.5 s becomes 500, while chapters and bookmarks use clock
    // text. Metadata that was not set still appears, as empty strings and lists.
    EXPECT_EQ(change.ToText(),
              R"({"data":{"funscript":{"actions":[{"at":500,"pos":10},{"at":1000,"pos":90}],"metadata":{)"
              R"("bookmarks":[{"name":"Here","time":"00:00:03.000"}],)"
              R"("chapters":[{"endTime":"00:00:02.000","name":"Intro","startTime":"00:00:01.000"}],)"
              R"("creator":"","description":"","duration":20.0,"durationTime":"00:00:20.000","license":"","notes":"",)"
              R"("performers":[],"script_url":"","tags":[],"title":"�","topic_creator":"","topic_date":"",)"
              R"("topic_tags":[],"topic_url":"","type":"basic","video_url":""},"version":"1.0"},"name":"caf�"},)"
              R"("name":"funscript_change","type":"event"})");
}

} // namespace
