#pragma once

#include "funscript/script/FunscriptArray.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ChapterState;
struct FunscriptMetadata;

/// The scripts that one funscript document holds.
struct FunscriptDocument
{
    struct Channel
    {
        std::string name; ///< As the file has it: not yet fit for a path.
        FunscriptArray actions;
    };

    /// Absent when the root has no list of actions.
    std::optional<FunscriptArray> actions;
    /// The readable "channels" in byte order of their names, then the readable "axes" in their order.
    std::vector<Channel> channels;
    /// The root has "channels" or "axes", readable or not.
    bool isMultiAxis = false;

    bool HasScript() const { return actions || !channels.empty(); }
};

/// Reads funscript documents of any version. Nothing in them is trusted.
namespace FunscriptReader {

/// The actions may come in any order. Of equal times the first wins, negative times are dropped, and malformed actions
/// are skipped with one warning for the whole document.
FunscriptDocument Deserialize(const nlohmann::json& root);

/// The document's metadata, with the defaults for whatever it lacks.
FunscriptMetadata ReadMetadata(const nlohmann::json& root);
/// Adds the document's bookmarks and chapters, as far as the rules of `ChapterState` allow. Main thread only.
void ReadChapters(const nlohmann::json& root, ChapterState& state);

/// The seconds of "h:mm:ss" or "h:mm:ss.ms". What follows the dot counts milliseconds: it is no decimal fraction.
[[nodiscard]] std::optional<float> ParseTime(std::string_view text);

} // namespace FunscriptReader
