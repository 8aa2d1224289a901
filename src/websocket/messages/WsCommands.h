#pragma once

#include <nlohmann/json_fwd.hpp>

#include <memory>
#include <string_view>

class VideoPlayer;

/// What a client asks of the main player.
struct WsCmd
{
    /// Many times the longest command. Parsing takes a multiple of a text's size in memory.
    static constexpr size_t MaxTextSize = 1024 * 1024;

    virtual ~WsCmd() = default;

    /// The command in a client's message, or null for anything else. Takes any bytes, on any thread, and logs nothing.
    [[nodiscard]] static std::unique_ptr<WsCmd> FromText(std::string_view text);
    /// Null for an unknown name, and for `data` that lacks the command's value or has it in another type.
    [[nodiscard]] static std::unique_ptr<WsCmd> FromJson(std::string_view name, const nlohmann::json& data);

    virtual void Run(VideoPlayer& player) const = 0;
};

struct WsTimeChangeCmd final : WsCmd
{
    explicit WsTimeChangeCmd(float time) : time(time) {}
    void Run(VideoPlayer& player) const override;

    float time;
};

struct WsPlayChangeCmd final : WsCmd
{
    explicit WsPlayChangeCmd(bool playing) : playing(playing) {}
    void Run(VideoPlayer& player) const override;

    bool playing;
};

struct WsPlaybackSpeedChangeCmd final : WsCmd
{
    explicit WsPlaybackSpeedChangeCmd(float speed) : speed(speed) {}
    void Run(VideoPlayer& player) const override;

    float speed;
};
