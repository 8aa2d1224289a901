/*
 * Defines the events that clients are told of, one type for each, behind an interface that writes
 * them as JSON. An event is filled when it is made, on the main thread, and is written later on
 * the thread of `WsEventQueue`. It therefore owns its values and refers to no player or script.
 */
#pragma once

#include "funscript/project/ChapterState.h"
#include "funscript/project/FunscriptMetadata.h"
#include "funscript/script/FunscriptArray.h"

#include <nlohmann/json_fwd.hpp>

#include <string>
#include <utility>

/// A message to clients. It holds copies of all that it tells, so that any thread can write it.
class ToJsonInterface
{
public:
    // The queue owns events through pointers to this base, and destroys them that way.
    virtual ~ToJsonInterface() = default;

    /// Replaces `out` by the whole message.
    virtual void ToJson(nlohmann::json& out) const = 0;
    /// The message as it is sent.
    std::string ToText() const;

protected:
    // Starts the message in `out`, replacing what is there; the caller adds `data` afterwards.
    static void WriteEventHeader(nlohmann::json& out, const char* eventName);
};

/// Opens every full state: what a client knew before no longer holds.
struct WsProjectChange final : ToJsonInterface
{
    void ToJson(nlohmann::json& out) const override;
};

struct WsMediaChange final : ToJsonInterface
{
    explicit WsMediaChange(std::string path) : path(std::move(path)) {}
    void ToJson(nlohmann::json& out) const override;

    std::string path;
};

struct WsPlaybackSpeedChange final : ToJsonInterface
{
    explicit WsPlaybackSpeedChange(float speed) : speed(speed) {}
    void ToJson(nlohmann::json& out) const override;

    // Sent as `speed`, the member that the command `change_playbackspeed` reads.
    float speed;
};

struct WsPlayChange final : ToJsonInterface
{
    explicit WsPlayChange(bool playing) : playing(playing) {}
    void ToJson(nlohmann::json& out) const override;

    // True while playing, the opposite of the paused flag that the player takes.
    bool playing;
};

struct WsTimeChange final : ToJsonInterface
{
    explicit WsTimeChange(float time) : time(time) {}
    void ToJson(nlohmann::json& out) const override;

    float time;
};

struct WsDurationChange final : ToJsonInterface
{
    explicit WsDurationChange(float duration) : duration(duration) {}
    void ToJson(nlohmann::json& out) const override;

    float duration;
};

// Carries the whole script, not just what changed in it.
struct WsFunscriptChange final : ToJsonInterface
{
    // Taken by value and moved into place, so a caller that hands over temporaries pays for no
    // second copy.
    WsFunscriptChange(std::string name, FunscriptArray actions, FunscriptMetadata metadata, ChapterState chapters)
        : name(std::move(name)), actions(std::move(actions)), metadata(std::move(metadata)),
          chapters(std::move(chapters))
    {}
    void ToJson(nlohmann::json& out) const override;

    std::string name;
    FunscriptArray actions;
    FunscriptMetadata metadata;
    ChapterState chapters;
};

struct WsFunscriptRemove final : ToJsonInterface
{
    explicit WsFunscriptRemove(std::string name) : name(std::move(name)) {}
    void ToJson(nlohmann::json& out) const override;

    // Sent under the same key as the name in `WsFunscriptChange`, which lets a client match the
    // two.
    std::string name;
};
