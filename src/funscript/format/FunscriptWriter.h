#pragma once

#include "funscript/script/FunscriptArray.h"

#include <nlohmann/json_fwd.hpp>

#include <string>

struct ChapterState;
struct FunscriptMetadata;

/// The two kinds of document that hold several scripts.
enum class CombinedFormat : uint8_t
{
    Axes1_1,
    Channels2_0,
};

/// Builds funscript documents. These are functions of their arguments alone, and run on any thread.
namespace FunscriptWriter {

/// The version 1.0 document of one script, with chapters and bookmarks unless `chapters` is null.
/// Leaves out actions before 0, and all but the first within one millisecond.
nlohmann::json SerializeActions(const FunscriptArray& actions, const FunscriptMetadata& metadata,
                                const ChapterState* chapters);

/// Gives a document the version of `format`, ready for `AddChannel`.
void MakeCombined(nlohmann::json& document, CombinedFormat format);
/// Adds a further script. Of version 2.0, false, with nothing added, when the document has that channel already; of
/// version 1.1, an axis for each call, in order, even when an earlier one has the same id.
[[nodiscard]] bool AddChannel(nlohmann::json& document, CombinedFormat format, const std::string& name,
                              const FunscriptArray& actions);

/// The compact text of an exported file, whose keys have a fixed order: version, metadata, actions, the rest.
std::string ExportText(const nlohmann::json& document);

} // namespace FunscriptWriter
