#pragma once

#include "core/util/Bytes.h"

#include <nlohmann/json_fwd.hpp>

#include <optional>
#include <string>
#include <string_view>

namespace Util {

/// The JSON library copies, compares and writes values recursively, so deeper input is refused where it enters.
constexpr size_t MaxNesting = 128;

/// Whether arrays and objects in the JSON text nest deeper than `MaxNesting`.
[[nodiscard]] bool JsonNestsTooDeeply(std::string_view text);

/// Logs why a text doesn't parse, unless it is empty.
[[nodiscard]] std::optional<nlohmann::json> TryParseJson(std::string_view text);

/// Compact, or indented by `indent` blanks a level. Bytes that are not UTF-8 become U+FFFD.
std::string JsonToText(const nlohmann::json& json, std::optional<int> indent = std::nullopt);

/// Takes exactly one item without tags; logs why anything else doesn't decode.
[[nodiscard]] std::optional<nlohmann::json> CborToJson(std::span<const uint8_t> bytes);

Bytes JsonToCbor(const nlohmann::json& json);

} // namespace Util
