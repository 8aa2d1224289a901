/*
 * Turns a parsed JSON document into scripts, metadata, bookmarks and chapters. Deserialize
 * collects the root's actions first, then those of "channels" and "axes", and one count of
 * malformed actions runs through them all. ReadMetadata and ReadChapters look only at the
 * "metadata" member and don't need Deserialize to have run. ReadChapters fills the caller's
 * ChapterState directly, bookmarks before chapters, and passes over an element that lacks a text
 * or has an unreadable time.
 */
#include "funscript/format/FunscriptReader.h"

#include "core/log/Logger.h"
#include "core/state/ReflectJson.h"
#include "funscript/format/AxisNames.h"
#include "funscript/format/Milliseconds.h"
#include "funscript/project/ChapterState.h"
#include "funscript/project/FunscriptMetadata.h"

#include <nlohmann/json.hpp>

#include <sstream>

using nlohmann::json;

namespace {

/// The member of an object, if it is one and has a member of that name and type.
template <typename T>
const T* Member(const json& object, std::string_view key)
{
    // On a value that is no object, find gives the end, so callers may pass any element without
    // asking first. get_ptr gives null, rather than throwing, when the member has another type.
    const auto member = object.find(key);
    return member != object.end() ? member->get_ptr<const T*>() : nullptr;
}

/// Nothing for a malformed action. The time may be negative.
std::optional<FunscriptAction> ReadAction(const json& element)
{
    const auto at = element.find(std::string_view("at"));
    const auto pos = element.find(std::string_view("pos"));
    if (at == element.end() || pos == element.end() || !at->is_number() || !(pos->is_number() || pos->is_boolean())) {
        return std::nullopt;
    }
    const auto milliseconds = at->get<double>();
    // Taking the absolute value lets negative times through, so that ReadActions can drop them
    // without counting them as malformed. What is refused here is a magnitude of 2^63 or more.
    if (!Milliseconds::IsStorable(std::abs(milliseconds))) {
        return std::nullopt;
    }
    const double position = pos->is_boolean() ? pos->get<bool>() : pos->get<double>();
    // The clamp has to come before the cast, since converting a double that an int can't hold is
    // undefined. The cast then cuts off the fraction, so 49.9 becomes 49.
    return FunscriptAction(
        static_cast<float>(milliseconds / Milliseconds::PerSecond),
        static_cast<int>(std::clamp<double>(position, FunscriptAction::MinPosition, FunscriptAction::MaxPosition)));
}

/// Nothing when `owner` has no list of actions.
std::optional<FunscriptArray> ReadActions(const json& owner, size_t& malformedCount)
{
    const auto* list = Member<json::array_t>(owner, "actions");
    if (!list) {
        return std::nullopt;
    }
    std::vector<FunscriptAction> actions;
    actions.reserve(list->size());
    for (const json& element : *list) {
        const auto action = ReadAction(element);
        if (!action) {
            ++malformedCount;
        } else if (action->at >= 0.f) {
            actions.push_back(*action);
        }
    }
    return FunscriptArray(std::move(actions));
}

std::string AxisChannelName(const json& axis)
{
    const auto* id = Member<std::string>(axis, "id");
    // Axes without a usable id all get the name "axis", so the names of a document's channels need
    // not be unique.
    return id && !id->empty() ? AxisNames::AxisIdToChannelName(*id) : "axis";
}

std::optional<float> ParseTimeOrLog(const std::string& text)
{
    const auto time = FunscriptReader::ParseTime(text);
    if (!time) {
        QVX_LOG_ERROR("Failed to parse \"%s\" to time", text.c_str());
    }
    return time;
}

void ReadBookmark(const json& element, ChapterState& state)
{
    const auto* name = Member<std::string>(element, "name");
    const auto* timeText = Member<std::string>(element, "time");
    if (!name || !timeText) {
        return;
    }
    const auto time = ParseTimeOrLog(*timeText);
    if (Bookmark* bookmark = time ? state.AddBookmark(*time) : nullptr) {
        bookmark->name = *name;
    }
}

void ReadChapter(const json& element, ChapterState& state)
{
    const auto* name = Member<std::string>(element, "name");
    const auto* startText = Member<std::string>(element, "startTime");
    const auto* endText = Member<std::string>(element, "endTime");
    if (!name || !startText || !endText) {
        return;
    }
    const auto start = ParseTimeOrLog(*startText);
    // The end is parsed only when the start was readable, so a bad start logs one error instead of
    // two. It also leaves `end` empty, which is why the test below can read `*start` without
    // checking it.
    const auto end = start ? ParseTimeOrLog(*endText) : std::nullopt;
    if (!end || *start > *end) {
        return;
    }
    // Growing a sliver from the middle lets each edge stop short of a neighbour that it overlaps.
    if (Chapter* chapter = state.AddChapter(*start + (*end - *start) * 0.5f, 1.f)) {
        chapter->name = *name;
        // For a chapter from 10 s to 20 s the sliver is placed at 15 s. The first call then takes
        // it back to 10 s and the second forward to 20 s, as far as the neighbours leave room.
        state.SetChapterTime(*chapter, *start);
        state.SetChapterTime(*chapter, *end);
    }
}

} // namespace

FunscriptDocument FunscriptReader::Deserialize(const json& root)
{
    size_t malformedCount = 0;
    FunscriptDocument document;
    document.actions = ReadActions(root, malformedCount);
    if (!document.actions) {
        // This is logged but doesn't end the reading: the channels or axes may still hold scripts.
        QVX_LOG_ERROR("Failed to load Funscript. No action array found.");
    }

    // An owner without a list of actions adds no channel. An empty list does add one, with no
    // actions in it.
    const auto readChannel = [&](std::string name, const json& owner) {
        if (auto actions = ReadActions(owner, malformedCount)) {
            document.channels.push_back({std::move(name), std::move(*actions)});
        }
    };
    if (const auto* channels = Member<json::object_t>(root, "channels")) {
        document.isMultiAxis = true;
        for (const auto& [name, channel] : *channels) {
            readChannel(name, channel);
        }
    }
    if (const auto* axes = Member<json::array_t>(root, "axes")) {
        document.isMultiAxis = true;
        for (const json& axis : *axes) {
            readChannel(AxisChannelName(axis), axis);
        }
    }

    if (malformedCount > 0) {
        QVX_LOG_WARN("Skipped %zu malformed actions.", malformedCount);
    }
    return document;
}

FunscriptMetadata FunscriptReader::ReadMetadata(const json& root)
{
    FunscriptMetadata metadata;
    if (const auto member = root.find("metadata"); member != root.end()) {
        QVX_Reflect::ReadJson(metadata, *member, false);
    }
    return metadata;
}

void FunscriptReader::ReadChapters(const json& root, ChapterState& state)
{
    const auto metadata = root.find("metadata");
    if (metadata == root.end()) {
        return;
    }
    if (const auto* bookmarks = Member<json::array_t>(*metadata, "bookmarks")) {
        for (const json& element : *bookmarks) {
            ReadBookmark(element, state);
        }
    }
    if (const auto* chapters = Member<json::array_t>(*metadata, "chapters")) {
        for (const json& element : *chapters) {
            ReadChapter(element, state);
        }
    }
}

std::optional<float> FunscriptReader::ParseTime(std::string_view text)
{
    std::istringstream input{std::string(text)};
    int hours = 0;
    int minutes = 0;
    int seconds = 0;
    int milliseconds = 0;
    // Each get consumes one separator and fails the whole test if it is anything but a colon. The
    // extractions accept a sign, so "0:-1:00" passes here and is refused by the range check below.
    if (!(input >> hours && input.get() == ':' && input >> minutes && input.get() == ':' && input >> seconds)) {
        return std::nullopt;
    }
    if (input.get() == '.') {
        // The digits are read as a whole number, so "0:01:02.5" gives 62.005 s. A dot with no
        // digits after it leaves the milliseconds at 0.
        input >> milliseconds;
    }

    const auto isBelow = [](int value, int limit) { return value >= 0 && value < limit; };
    // Values out of range are refused, not carried over: "0:60:00" gives nothing, while "1:00:00"
    // gives 3600 s. Hours have no upper limit of their own.
    if (hours < 0 || !isBelow(minutes, 60) || !isBelow(seconds, 60) || !isBelow(milliseconds, 1000)) {
        return std::nullopt;
    }
    return static_cast<float>(hours) * 3600.f + static_cast<float>(minutes * 60 + seconds) +
           static_cast<float>(milliseconds) / 1000.f;
}
