/*
 * Converts between text or CBOR and the library's JSON values, and keeps deeply nested input away
 * from the recursive parser. Both decoding paths first scan the raw input without recursion, then
 * pass the verdict and a decoding lambda to a shared wrapper. That wrapper refuses deep input and
 * turns library exceptions into a logged empty result. The scans only measure depth; judging
 * whether the input is well formed stays with the library.
 */
#include "core/util/Json.h"

#include "core/log/Logger.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <limits>

namespace Util {
namespace {

/// The first byte of a CBOR item and the number that follows it.
struct CborHead
{
    enum Type : uint8_t
    {
        ByteString = 2,
        TextString = 3,
        Array = 4,
        Map = 5,
        Simple = 7
    };

    uint8_t type = 0;
    bool indefinite = false;
    uint64_t argument = 0;

    // The byte 0xFF, type 7 with 31 in its low bits, which ends the innermost container of
    // indefinite length.
    bool IsBreak() const { return type == Simple && indefinite; }
};

// Removes the head from the front of `bytes`, which must not be empty. The payload of a string
// stays for the caller to skip. For example, 0x82 is an array of 2, and 0x19 0x01 0x00 is type 0
// with the argument 256.
CborHead TakeCborHead(std::span<const uint8_t>& bytes)
{
    constexpr uint8_t OneByteArgument = 24;
    constexpr uint8_t EightByteArgument = 27;
    constexpr uint8_t IndefiniteLength = 31;

    const uint8_t info = bytes[0] & 0x1F;
    CborHead head{static_cast<uint8_t>(bytes[0] >> 5), info == IndefiniteLength, info};
    bytes = bytes.subspan(1);
    if (info >= OneByteArgument && info <= EightByteArgument) {
        // The codes 24 to 27 stand for 1, 2, 4 and 8 bytes. Input that ends too early gives what
        // is there, so the span is never overrun.
        const size_t size = std::min(size_t{1} << (info - OneByteArgument), bytes.size());
        head.argument = 0;
        for (const uint8_t byte : bytes.first(size)) {
            head.argument = head.argument << 8 | byte;
        }
        bytes = bytes.subspan(size);
    }
    return head;
}

/// The library's reader recurses into arrays, maps and, unseen by its SAX interface, strings of indefinite length.
/// What is malformed in other ways is left for it to report.
bool CborNestsTooDeeply(std::span<const uint8_t> bytes)
{
    constexpr uint64_t UntilBreak = std::numeric_limits<uint64_t>::max();
    std::vector<uint64_t> itemsLeft; // In each open container, the innermost last.

    while (!bytes.empty() && itemsLeft.size() <= MaxNesting) {
        const CborHead head = TakeCborHead(bytes);
        // An item takes at least one byte, so a larger count cannot be met. The limit also keeps
        // `subspan` in range and `2 * count` from overflowing.
        const uint64_t count = std::min<uint64_t>(head.argument, bytes.size());
        if (!itemsLeft.empty()) {
            // The item is counted in its parent before its own container is pushed, so closing
            // that container later needs no second count.
            itemsLeft.back() = head.IsBreak() ? 0 : itemsLeft.back() - 1;
        }

        if (head.indefinite && !head.IsBreak()) {
            itemsLeft.push_back(UntilBreak);
        } else if (head.type == CborHead::ByteString || head.type == CborHead::TextString) {
            bytes = bytes.subspan(count);
        } else if (head.type == CborHead::Array || head.type == CborHead::Map) {
            itemsLeft.push_back(head.type == CborHead::Map ? 2 * count : count);
        }

        // One end can close several levels: in 0x81 0x80 the empty inner array is also the last
        // item of the outer one, and both go.
        while (!itemsLeft.empty() && itemsLeft.back() == 0) {
            itemsLeft.pop_back();
        }
    }
    return itemsLeft.size() > MaxNesting;
}

// The decoder runs inside the `try`, and not at all when the nesting is too deep.
template <typename Decoder>
std::optional<nlohmann::json> Decode(bool nestsTooDeeply, Decoder decoder)
{
    if (nestsTooDeeply) {
        QVX_LOG_ERROR("The data is nested more than %zu levels deep.", MaxNesting);
        return std::nullopt;
    }
    try {
        return decoder();
    } catch (const nlohmann::json::exception& error) {
        QVX_LOG_ERROR("%s", error.what());
        return std::nullopt;
    }
}

} // namespace

bool JsonNestsTooDeeply(std::string_view text)
{
    size_t depth = 0;
    bool inString = false;
    for (size_t index = 0; index < text.size() && depth <= MaxNesting; ++index) {
        const char character = text[index];
        if (character == '"') {
            inString = !inString;
        } else if (inString) {
            // Steps over the escaped character, so that the quote in `\"` does not end the string.
            index += character == '\\' ? 1 : 0;
        } else if (character == '[' || character == '{') {
            // Brackets inside strings never get here. Without the test for `depth > 0` below, a
            // stray closing bracket would wrap the depth to a huge number.
            ++depth;
        } else if ((character == ']' || character == '}') && depth > 0) {
            --depth;
        }
    }
    return depth > MaxNesting;
}

std::optional<nlohmann::json> TryParseJson(std::string_view text)
{
    if (text.empty()) {
        return std::nullopt;
    }
    return Decode(JsonNestsTooDeeply(text), [text] { return nlohmann::json::parse(text); });
}

std::string JsonToText(const nlohmann::json& json, std::optional<int> indent)
{
    // An indent of -1 selects the compact form. The library's default error handler would throw on
    // invalid UTF-8.
    return json.dump(indent.value_or(-1), ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<nlohmann::json> CborToJson(std::span<const uint8_t> bytes)
{
    // The scan consumes its own copy of the span, so the decoder still sees all the bytes.
    return Decode(CborNestsTooDeeply(bytes), [bytes] { return nlohmann::json::from_cbor(bytes.begin(), bytes.end()); });
}

Bytes JsonToCbor(const nlohmann::json& json)
{
    return nlohmann::json::to_cbor(json);
}

} // namespace Util
