/*
 * Turns a client's text into a command object, and runs such objects on the player. `FromText`
 * checks the envelope and `FromJson` picks the command by name and checks its value. Whatever does
 * not fit yields null on the way, without an exception.
 */
#include "websocket/messages/WsCommands.h"

#include "core/util/Json.h"
#include "media/player/VideoPlayer.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

using nlohmann::json;

namespace {

/// A null value when there is no such member, or `value` is no object.
const json& Member(const json& value, const char* key)
{
    // Static, because callers keep the returned reference. Being null, it also fails every type
    // check that follows.
    static const json missing;
    const auto member = value.find(key);
    return member != value.end() ? *member : missing;
}

template <typename Command>
std::unique_ptr<WsCmd> FromNumber(const json& value)
{
    // Converting a double beyond float's range is undefined, so it is clamped first: 1e300 becomes
    // about 3.4e38.
    constexpr double Largest = std::numeric_limits<float>::max();
    if (!value.is_number()) {
        return nullptr;
    }
    return std::make_unique<Command>(static_cast<float>(std::clamp(value.get<double>(), -Largest, Largest)));
}

} // namespace

std::unique_ptr<WsCmd> WsCmd::FromText(std::string_view text)
{
    // Both checks must come before the parser, whose memory use they bound.
    if (text.size() > MaxTextSize || Util::JsonNestsTooDeeply(text)) {
        return nullptr;
    }
    // Malformed text gives a discarded value instead of an exception. It has no members, so the
    // check of the type below refuses it.
    const json message = json::parse(text, nullptr, /*allow_exceptions=*/false);
    const json& name = Member(message, "name");
    if (Member(message, "type") != "command" || !name.is_string()) {
        return nullptr;
    }
    return FromJson(name.get_ref<const std::string&>(), Member(message, "data"));
}

std::unique_ptr<WsCmd> WsCmd::FromJson(std::string_view name, const json& data)
{
    if (name == "change_time") {
        return FromNumber<WsTimeChangeCmd>(Member(data, "time"));
    }
    if (name == "change_playbackspeed") {
        return FromNumber<WsPlaybackSpeedChangeCmd>(Member(data, "speed"));
    }
    // Only true and false pass; a 1 or "true" ends in null.
    if (const json& playing = Member(data, "playing"); name == "change_play" && playing.is_boolean()) {
        return std::make_unique<WsPlayChangeCmd>(playing.get<bool>());
    }
    return nullptr;
}

void WsTimeChangeCmd::Run(VideoPlayer& player) const
{
    player.SetPositionExact(time);
}

void WsPlayChangeCmd::Run(VideoPlayer& player) const
{
    player.SetPaused(!playing);
}

void WsPlaybackSpeedChangeCmd::Run(VideoPlayer& player) const
{
    player.SetSpeed(speed);
}
