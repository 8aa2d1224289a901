#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>

/// Bounds what the server holds of one client. CivetWeb takes each frame in whole before it hands it over, of any size
/// that the client announces, so the bytes that arrive between two frames handed over are what it holds; they are
/// counted as they pass the relay, without a need to know where frames begin. The fragments of one message are added
/// up as the server hands them over.
class WsInboundLimit
{
public:
    explicit WsInboundLimit(uint64_t maxMessageSize) : maxMessageSize(maxMessageSize) {}

    /// On the relay's thread, for the bytes that the client has sent next. False once more have come since the last
    /// frame handed over than one frame of the most that a message may be, with its header and what the server reads
    /// ahead.
    [[nodiscard]] bool Admit(size_t size);
    /// On the server's thread for the connection, for each frame that it hands over: its first byte and its size.
    /// False once the data frames of one message add up to more than the bound.
    [[nodiscard]] bool Handled(int flags, size_t size);

private:
    /// More than CivetWeb reads ahead of a frame, and than the longest frame header.
    static constexpr uint64_t Slack = 64 * 1024;

    const uint64_t maxMessageSize;
    std::atomic<uint64_t> unhandled = 0;
    /// Of the data frames of a message that has not had its final frame yet.
    uint64_t messageSize = 0;
};
