#pragma once

#include "platform/FileDescriptor.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

/// A WebSocket client on the loopback interface that reads only when asked to, so that a test can make it stall.
class TestClient
{
public:
    enum Opcode : uint8_t
    {
        Text = 1,
        Binary = 2,
        Close = 8
    };

    /// Asks for the connection, without waiting for the answer, and sends `early` along with the request.
    explicit TestClient(int port, std::string_view early = {});

    /// The next frame's content. Nothing once the connection has ended; a frame that never comes fails the test.
    std::optional<std::string> Receive();
    bool HasData() const;
    /// At most 125 bytes.
    void Send(std::string_view payload, Opcode opcode = Text);
    /// Any bytes. False once the connection has ended.
    bool SendRaw(std::string_view bytes);
    /// Resets the connection, as a crash does.
    void Vanish();
    /// Reads to the end of the connection: true if the server ended it in order, false if it reset it.
    bool EndsInOrder();

private:
    void Write(std::string_view bytes);
    std::optional<std::string> Read(size_t count);
    bool SkipHandshake();

    Platform::FileDescriptor connection;
    std::string handshake;
};
