/*
 * Fills the global table `player` with functions that act on the host's video player. Each looks
 * the player up through the interpreter at the time of the call and keeps no state of its own.
 * Numbers bound for the player pass through `ToFloat`, while plain getters share the `Read`
 * template.
 */
#include "lua/api/Binding.h"
#include "media/player/VideoPlayer.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

using Lua::Bound;

VideoPlayer& PlayerOf(lua_State* lua)
{
    return QVX_ExtensionAPI::Of(lua).host.player;
}

/// For a value that the player clamps, which it can do with anything but NaN.
float ToFloat(lua_State* lua, double number)
{
    if (std::isnan(number)) {
        Lua::Raise(lua, Lua::NotANumberError);
    }
    constexpr double Limit = std::numeric_limits<float>::max();
    // Clamped before the cast, which is undefined for a double outside float's range: 1e300 and
    // infinity become the largest float.
    return static_cast<float>(std::clamp(number, -Limit, Limit));
}

bool IsPlaying(sol::this_state lua)
{
    return !PlayerOf(lua).IsPaused();
}

void Play(sol::this_state lua, bool playing)
{
    PlayerOf(lua).SetPaused(!playing);
}

void TogglePlay(sol::this_state lua)
{
    Play(lua, !IsPlaying(lua));
}

void Seek(sol::this_state lua, double time)
{
    PlayerOf(lua).SetPositionExact(ToFloat(lua, time), false);
}

void SetSpeed(sol::this_state lua, double speed)
{
    PlayerOf(lua).SetSpeed(ToFloat(lua, speed));
}

std::string CurrentVideo(sol::this_state lua)
{
    return PlayerOf(lua).VideoPath().string();
}

// The getter is a template argument because a plain C function has nowhere to carry it.
template <auto Getter>
auto Read(sol::this_state lua)
{
    return (PlayerOf(lua).*Getter)();
}

// `Play` toggles without an argument and sets the state with one; `playbackSpeed` likewise reads
// or sets.
constexpr luaL_Reg Functions[] = {
    {"Play", Bound<TogglePlay, Play>},
    {"Seek", Bound<Seek>},
    {"CurrentTime", Bound<Read<&VideoPlayer::CurrentTime>>},
    {"Duration", Bound<Read<&VideoPlayer::Duration>>},
    {"IsPlaying", Bound<IsPlaying>},
    {"CurrentVideo", Bound<CurrentVideo>},
    {"FPS", Bound<Read<&VideoPlayer::Fps>>},
    {"Width", Bound<Read<&VideoPlayer::VideoWidth>>},
    {"Height", Bound<Read<&VideoPlayer::VideoHeight>>},
    {"playbackSpeed", Bound<Read<&VideoPlayer::CurrentSpeed>, SetSpeed>},
};

} // namespace

void QVX_PlayerAPI::Install(lua_State* lua)
{
    Lua::SetFunctions(lua, "player", Functions);
}
