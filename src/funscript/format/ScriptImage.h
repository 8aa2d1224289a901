#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class Funscript;

/// The binary form in which a project file holds its scripts: for each, the actions, path, title and enabled flag.
namespace ScriptImage {

using Scripts = std::vector<std::shared_ptr<Funscript>>;

std::vector<uint8_t> BinarySerialize(const Scripts& scripts);

/// All of the scripts or, when the image is damaged or names more than `maxScripts`, nothing.
/// What is readable but out of bounds is mended: the order and range of actions, and the form of paths.
[[nodiscard]] std::optional<Scripts> BinaryDeserialize(std::span<const uint8_t> image, size_t maxScripts);

} // namespace ScriptImage
