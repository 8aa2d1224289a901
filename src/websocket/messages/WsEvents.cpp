/*
 * Builds the JSON of each event sent to clients: an object with `type`, `name` and `data`.
 * `ToText` starts from an empty value, lets the event's `ToJson` fill it, and turns the result
 * into text.
 */
#include "websocket/messages/WsEvents.h"

#include "core/util/Json.h"
#include "funscript/format/FunscriptWriter.h"

#include <nlohmann/json.hpp>

using nlohmann::json;

std::string ToJsonInterface::ToText() const
{
    json message;
    ToJson(message);
    return Util::JsonToText(message);
}

void ToJsonInterface::WriteEventHeader(json& out, const char* eventName)
{
    // Assigning drops whatever `out` held, so each `ToJson` has to call this before it adds
    // `data`.
    out = {{"type", "event"}, {"name", eventName}};
}

void WsProjectChange::ToJson(json& out) const
{
    WriteEventHeader(out, "project_change");
    // Nothing to tell, but `data` is still an object, as in the other events.
    out["data"] = json::object();
}

void WsMediaChange::ToJson(json& out) const
{
    WriteEventHeader(out, "media_change");
    // Indexing creates `data` as null, and the second index turns it into an object.
    out["data"]["path"] = path;
}

void WsPlaybackSpeedChange::ToJson(json& out) const
{
    WriteEventHeader(out, "playbackspeed_change");
    out["data"]["speed"] = speed;
}

void WsPlayChange::ToJson(json& out) const
{
    WriteEventHeader(out, "play_change");
    out["data"]["playing"] = playing;
}

void WsTimeChange::ToJson(json& out) const
{
    WriteEventHeader(out, "time_change");
    out["data"]["time"] = time;
}

void WsDurationChange::ToJson(json& out) const
{
    WriteEventHeader(out, "duration_change");
    out["data"]["duration"] = duration;
}

void WsFunscriptChange::ToJson(json& out) const
{
    WriteEventHeader(out, "funscript_change");
    out["data"]["name"] = name;
    out["data"]["funscript"] = FunscriptWriter::SerializeActions(actions, metadata, &chapters);
}

void WsFunscriptRemove::ToJson(json& out) const
{
    WriteEventHeader(out, "funscript_remove");
    out["data"]["name"] = name;
}
