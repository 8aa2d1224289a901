/*
 * Builds funscript documents as JSON and turns them into text with a fixed order of keys.
 * SerializeActions makes the document of the first script. For a combined document, MakeCombined
 * then replaces the version and AddChannel adds the further scripts one by one; both need the same
 * format, since it decides the version as well as the place of the scripts. ExportText comes last
 * and leaves the document unchanged.
 */
#include "funscript/format/FunscriptWriter.h"

#include "core/log/Logger.h"
#include "core/state/ReflectJson.h"
#include "core/util/Format.h"
#include "core/util/Json.h"
#include "funscript/format/AxisNames.h"
#include "funscript/format/Milliseconds.h"
#include "funscript/project/ChapterState.h"
#include "funscript/project/FunscriptMetadata.h"

#include <nlohmann/json.hpp>

#include <cmath>

using nlohmann::json;

namespace {

constexpr std::string_view DocumentKeys[] = {"version", "metadata", "actions"};
constexpr std::string_view MetadataKeys[] = {
    "type",       "title",       "creator",       "script_url", "video_url", "tags",
    "performers", "description", "license",       "notes",      "duration",  "durationTime",
    "topic_url",  "topic_tags",  "topic_creator", "topic_date", "bookmarks", "chapters",
};

json ActionsToJson(const FunscriptArray& actions)
{
    json::array_t list;
    list.reserve(actions.size());
    // No storable time rounds to -1, so the first action is never taken for a repeat.
    int64_t previous = -1;
    for (const FunscriptAction& action : actions) {
        const double exact = action.at * Milliseconds::PerSecond;
        // The check comes before the rounding: -0.4 ms would otherwise become 0 and be written,
        // and llround needs a value that fits its result.
        if (!Milliseconds::IsStorable(exact)) {
            continue;
        }
        const int64_t at = std::llround(exact);
        // The rounded times are compared: actions at 1.0001 s and 1.0004 s both become 1000, and
        // the second is left out. Looking only at the last written time relies on the actions
        // coming in order of time.
        if (at == previous) {
            QVX_LOG_WARN("Action was ignored since it had the same millisecond timestamp as the previous one.");
            continue;
        }
        json& entry = list.emplace_back();
        entry["at"] = at;
        entry["pos"] = FunscriptAction::ClampPosition(action.pos);
        previous = at;
    }
    return list;
}

json MetadataToJson(const FunscriptMetadata& metadata)
{
    json object;
    QVX_Reflect::WriteJson(metadata, object, false);
    // Set after WriteJson, so that these two values win over any that it wrote under the same
    // keys. The duration is rounded to whole milliseconds: 12.34567 becomes 12.346.
    object["duration"] = std::round(metadata.duration * Milliseconds::PerSecond) / Milliseconds::PerSecond;
    object["durationTime"] = Util::FormatClockTime(static_cast<float>(metadata.duration));
    return object;
}

void AddChapterState(json& metadata, const ChapterState& state)
{
    // Assigning an array first makes a state without bookmarks write an empty list rather than
    // null. The chapters below are treated likewise.
    json& bookmarks = metadata["bookmarks"] = json::array();
    for (const Bookmark& bookmark : state.bookmarks) {
        bookmarks.push_back({{"name", bookmark.name}, {"time", bookmark.TimeToString()}});
    }
    json& chapters = metadata["chapters"] = json::array();
    for (const Chapter& chapter : state.chapters) {
        chapters.push_back({
            {"name", chapter.name},
            {"startTime", chapter.StartTimeToString()},
            {"endTime", chapter.EndTimeToString()},
        });
    }
}

/// The text of `object` with the `leading` keys first, in that order, and the others after them in byte order.
/// Joining texts spares copying every action into an ordered document.
template <typename ValueText>
std::string OrderedText(const json& object, std::span<const std::string_view> leading, ValueText valueText)
{
    std::vector<std::string> keys;
    for (const auto& member : object.items()) {
        keys.push_back(member.key());
    }
    // The sort key is the place in `leading`, or its end for any other key. The others thus
    // compare equal, and the stable sort keeps them in the byte order in which items() gave them:
    // actions, axes, metadata, version becomes version, metadata, actions, axes.
    std::ranges::stable_sort(keys, {}, [&](std::string_view key) { return std::ranges::find(leading, key); });

    std::string text = "{";
    for (const std::string& key : keys) {
        text.append(text.size() > 1 ? "," : "").append(Util::JsonToText(key)).append(":");
        // Indexing a const object requires that the key exists, which holds because the keys were
        // taken from this same object.
        text.append(valueText(key, object[key]));
    }
    return text += "}";
}

} // namespace

json FunscriptWriter::SerializeActions(const FunscriptArray& actions, const FunscriptMetadata& metadata,
                                       const ChapterState* chapters)
{
    json document;
    document["version"] = "1.0";
    document["metadata"] = MetadataToJson(metadata);
    document["actions"] = ActionsToJson(actions);
    if (chapters) {
        AddChapterState(document["metadata"], *chapters);
    }
    return document;
}

void FunscriptWriter::MakeCombined(json& document, CombinedFormat format)
{
    document["version"] = format == CombinedFormat::Channels2_0 ? "2.0" : "1.1";
}

bool FunscriptWriter::AddChannel(json& document, CombinedFormat format, const std::string& name,
                                 const FunscriptArray& actions)
{
    if (format == CombinedFormat::Channels2_0) {
        // The first call creates this member as null, for which contains is false. The assignment
        // below then turns it into an object.
        json& channels = document["channels"];
        if (channels.contains(name)) {
            return false;
        }
        channels[name]["actions"] = ActionsToJson(actions);
        return true;
    }

    // A list may repeat an id, and leaving the second script out would drop its work from the file.
    json& axis = document["axes"].emplace_back();
    axis["id"] = AxisNames::ChannelNameToAxisId(name);
    axis["actions"] = ActionsToJson(actions);
    return true;
}

std::string FunscriptWriter::ExportText(const json& document)
{
    const auto plainText = [](const std::string&, const json& value) { return Util::JsonToText(value); };
    return OrderedText(document, DocumentKeys, [&](const std::string& key, const json& value) {
        // Only the document itself and its metadata get a chosen order of keys. Every other value
        // is turned into text whole, without a look at its inner keys.
        return key == "metadata" ? OrderedText(value, MetadataKeys, plainText) : plainText(key, value);
    });
}
