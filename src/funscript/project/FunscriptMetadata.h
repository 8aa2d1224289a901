#pragma once

#include "core/events/EventBus.h"
#include "core/state/Reflect.h"

#include <string>
#include <vector>

/// What a funscript file says about itself and its video. The members are named as its JSON keys are.
struct FunscriptMetadata
{
    std::string type = "basic";
    std::string title;
    std::string creator;
    std::string script_url;
    std::string video_url;
    std::vector<std::string> tags;
    std::vector<std::string> performers;
    std::string description;
    std::string license;
    std::string notes;
    double duration = 0.0; ///< Seconds. Follows the player, so a change of it is no edit.
    std::string topic_url;
    std::vector<std::string> topic_tags;
    std::string topic_creator;
    std::string topic_date;

    QVX_REFLECT(type, title, creator, script_url, video_url, tags, performers, description, license, notes, duration,
                topic_url, topic_tags, topic_creator, topic_date);

    bool operator==(const FunscriptMetadata&) const = default;
};

/// The user changed the project's metadata.
struct MetadataChanged : QVX_Event<MetadataChanged>
{};
