#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

/// Follows what a client sends, as it arrives in pieces of any size: its request, then the header of each frame, whose
/// payload it only counts. So it knows the size of a message from what its frames announce, before their payloads
/// arrive, and holds a client to a bound without keeping a byte of what it sent.
class WsFrameReader
{
public:
    enum class Verdict
    {
        Admitted,
        /// No end of the request within the bound.
        RequestTooLong,
        /// The data frames of one message announce more than the bound, added up.
        MessageTooLarge,
        /// A control frame of more than 125 bytes, or in fragments.
        InvalidControlFrame,
    };

    WsFrameReader(uint64_t maxMessageSize, size_t maxRequestSize)
        : maxMessageSize(maxMessageSize), maxRequestSize(maxRequestSize)
    {}

    /// For the bytes that the client has sent next. Once refused, a client stays refused.
    [[nodiscard]] Verdict Read(std::span<const char> bytes);

private:
    /// The longest frame header: two bytes, eight of size, four of the masking key.
    static constexpr size_t MaxHeaderSize = 14;

    enum class Part
    {
        Request,
        Header,
        Payload,
    };

    /// Consumes what it can of the request's end; the rest is frames.
    std::span<const char> ReadRequest(std::span<const char> bytes);
    std::span<const char> ReadHeader(std::span<const char> bytes);
    /// Of a header that is whole.
    Verdict Judge();

    const uint64_t maxMessageSize;
    const size_t maxRequestSize;

    Part part = Part::Request;
    Verdict verdict = Verdict::Admitted;
    size_t requestSize = 0;
    /// The last bytes of the request, the latest lowest.
    uint32_t recent = 0;
    uint8_t header[MaxHeaderSize] = {};
    size_t headerSize = 0;
    uint64_t payloadLeft = 0;
    /// Of the data frames of a message that has not had its final frame yet.
    uint64_t messageSize = 0;
};
