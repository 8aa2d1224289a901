/*
 * Checks a client's byte stream against the bounds without storing payloads. `Read` hands each
 * piece to the part of the stream that is due: the request once, then header and payload in turn.
 * Each step consumes some bytes and returns the rest, and all progress is kept in members, so a
 * piece may end anywhere, even within a header.
 */
#include "websocket/server/WsFrameReader.h"

#include <algorithm>

namespace {

constexpr uint8_t Final = 0x80;
constexpr uint8_t OpcodeBits = 0x0F;
constexpr uint8_t Continuation = 0x0;
constexpr uint8_t FirstControl = 0x8;
constexpr uint8_t Masked = 0x80;
constexpr uint8_t SizeBits = 0x7F;
constexpr uint8_t TwoBytesOfSize = 126;
constexpr uint8_t EightBytesOfSize = 127;
constexpr uint64_t MaxControlSize = 125;
constexpr size_t MaskSize = 4;

constexpr uint32_t LineFeeds = 0x0A0A;
constexpr uint32_t CarriageReturnsAndLineFeeds = 0x0D0A0D0A;

} // namespace

WsFrameReader::Verdict WsFrameReader::Read(std::span<const char> bytes)
{
    while (!bytes.empty() && verdict == Verdict::Admitted) {
        switch (part) {
        case Part::Request:
            bytes = ReadRequest(bytes);
            break;
        case Part::Header:
            bytes = ReadHeader(bytes);
            break;
        case Part::Payload: {
            // The minimum is taken in 64 bits, as a payload may be announced larger than `size_t`
            // holds; the result never exceeds the piece.
            const size_t skipped = static_cast<size_t>(std::min<uint64_t>(payloadLeft, bytes.size()));
            bytes = bytes.subspan(skipped);
            payloadLeft -= skipped;
            if (payloadLeft == 0) {
                part = Part::Header;
            }
            break;
        }
        }
    }
    return verdict;
}

std::span<const char> WsFrameReader::ReadRequest(std::span<const char> bytes)
{
    size_t used = 0;
    bool ended = false;
    while (used < bytes.size() && !ended) {
        // Shifting in one byte at a time finds the blank line even when it is split between two
        // pieces.
        recent = recent << 8 | static_cast<uint8_t>(bytes[used++]);
        // As the server ends a request: at a blank line, with or without carriage returns.
        ended = (recent & 0xFFFF) == LineFeeds || (recent & 0xFFFFFFFF) == CarriageReturnsAndLineFeeds;
    }
    requestSize += used;
    // Checked before `ended`, so a request that does end, but past the bound, is refused as well.
    if (requestSize > maxRequestSize) {
        verdict = Verdict::RequestTooLong;
    } else if (ended) {
        part = Part::Header;
    }
    return bytes.subspan(used);
}

std::span<const char> WsFrameReader::ReadHeader(std::span<const char> bytes)
{
    // Grows as the header comes in: two bytes first, then what the second one calls for. A masked
    // frame with size code 126 needs 2 + 2 + 4 = 8 bytes.
    const auto needed = [this] {
        if (headerSize < 2) {
            return size_t{2};
        }
        const uint8_t size = header[1] & SizeBits;
        const size_t sizeBytes = size == EightBytesOfSize ? 8 : (size == TwoBytesOfSize ? 2 : 0);
        return 2 + sizeBytes + ((header[1] & Masked) != 0 ? MaskSize : 0);
    };
    size_t used = 0;
    while (used < bytes.size() && headerSize < needed()) {
        header[headerSize++] = static_cast<uint8_t>(bytes[used++]);
    }
    if (headerSize == needed()) {
        verdict = Judge();
        headerSize = 0;
        part = payloadLeft > 0 ? Part::Payload : Part::Header;
    }
    return bytes.subspan(used);
}

WsFrameReader::Verdict WsFrameReader::Judge()
{
    // Sizes up to 125 stand in the second byte itself. Longer ones follow it, highest byte first:
    // 126, then 0x01 and 0x00, gives 256.
    uint64_t size = header[1] & SizeBits;
    if (size >= TwoBytesOfSize) {
        const size_t sizeBytes = size == EightBytesOfSize ? 8 : 2;
        size = 0;
        for (size_t index = 0; index < sizeBytes; ++index) {
            size = size << 8 | header[2 + index];
        }
    }
    payloadLeft = size;

    const bool final = (header[0] & Final) != 0;
    const uint8_t opcode = header[0] & OpcodeBits;
    // Control frames may come between the fragments of a message, and are no part of it.
    if (opcode >= FirstControl) {
        return final && size <= MaxControlSize ? Verdict::Admitted : Verdict::InvalidControlFrame;
    }
    // A continuation adds to the fragments before it; any other data frame starts a new count.
    const uint64_t before = opcode == Continuation ? messageSize : 0;
    // Subtracting avoids the overflow that adding a huge announced size could cause. It can't
    // wrap, since `messageSize` never passes the bound. With a bound of 100 and 60 counted, a
    // continuation of 40 is admitted and one of 41 refused.
    if (size > maxMessageSize - before) {
        return Verdict::MessageTooLarge;
    }
    messageSize = final ? 0 : before + size;
    return Verdict::Admitted;
}
