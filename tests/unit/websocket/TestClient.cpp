/*
 * Speaks the WebSocket protocol over a plain blocking socket. The constructor only sends the
 * upgrade request; the first Receive consumes the response header and each call then reads one
 * frame. What the test doesn't ask for stays in the system's buffers, which is how a client can
 * stall the server.
 */
#include "TestClient.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <sys/socket.h>

TestClient::TestClient(int port, std::string_view early) : connection(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    // Limits each blocking recv to two minutes. It then fails with EAGAIN, which Read and
    // EndsInOrder report as a test failure.
    const timeval patience{.tv_sec = 120};
    setsockopt(connection.Get(), SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    // Fixed, so that the system doesn't take in many megabytes on behalf of a client that stalls.
    const int bufferSize = 128 * 1024;
    // Has to come before connect to govern the window that the connection starts with.
    setsockopt(connection.Get(), SOL_SOCKET, SO_RCVBUF, &bufferSize, sizeof(bufferSize));

    const sockaddr_in server{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}};
    EXPECT_EQ(connect(connection.Get(), reinterpret_cast<const sockaddr*>(&server), sizeof(server)), 0);
    Write("GET /qvx HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
          "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n" +
          std::string(early));
}

std::optional<std::string> TestClient::Receive()
{
    constexpr size_t TwoBytesFollow = 126;
    const auto head = SkipHandshake() ? Read(2) : std::nullopt;
    if (!head) {
        return std::nullopt;
    }
    // Servers send unmasked frames, so this byte is the size itself up to 125; 126 announces two
    // size bytes and 127 eight.
    size_t size = static_cast<uint8_t>(head->back());
    if (size >= TwoBytesFollow) {
        const std::string digits = Read(size == TwoBytesFollow ? 2 : 8).value_or("");
        size = 0;
        for (const char digit : digits) {
            // Highest byte first: 0x01 0x00 gives 1 << 8 | 0 = 256. The cast keeps bytes above 127
            // from turning negative.
            size = size << 8 | static_cast<uint8_t>(digit);
        }
    }
    // A frame without content also gives nothing, just as an ended connection does.
    return size > 0 ? Read(size) : std::nullopt;
}

bool TestClient::HasData() const
{
    pollfd readable{connection.Get(), POLLIN};
    // Returns at once. An ended connection counts as data too, so a Receive after this can still
    // give nothing.
    return poll(&readable, 1, 0) > 0;
}

void TestClient::Send(std::string_view payload, Opcode opcode)
{
    // A final frame, masked with zeros.
    const std::string head{static_cast<char>(0x80 | opcode), static_cast<char>(0x80 | payload.size()), 0, 0, 0, 0};
    Write(head + std::string(payload));
}

bool TestClient::SendRaw(std::string_view bytes)
{
    for (size_t done = 0; done < bytes.size();) {
        // send may take only a part, so the loop goes on from `done`. MSG_NOSIGNAL makes a closed
        // connection an error instead of a signal that ends the test program.
        const ssize_t sent = send(connection.Get(), &bytes[done], bytes.size() - done, MSG_NOSIGNAL);
        if (sent <= 0) {
            return false;
        }
        done += static_cast<size_t>(sent);
    }
    return true;
}

void TestClient::Vanish()
{
    // Lingering for zero seconds makes closing the socket send a reset instead of an orderly end.
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(connection.Get(), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
    connection = {};
}

bool TestClient::EndsInOrder()
{
    char byte = 0;
    ssize_t received = 0;
    while ((received = recv(connection.Get(), &byte, 1, 0)) > 0) {
    }
    EXPECT_FALSE(received < 0 && errno == EAGAIN) << "The server did not end the connection";
    return received == 0;
}

void TestClient::Write(std::string_view bytes)
{
    EXPECT_EQ(send(connection.Get(), bytes.data(), bytes.size(), MSG_NOSIGNAL), std::ssize(bytes));
}

std::optional<std::string> TestClient::Read(size_t count)
{
    std::string bytes(count, '\0');
    for (size_t done = 0; done < count;) {
        const ssize_t received = recv(connection.Get(), &bytes[done], count - done, 0);
        if (received <= 0) {
            EXPECT_FALSE(received < 0 && errno == EAGAIN) << "The server sent nothing more";
            return std::nullopt;
        }
        done += static_cast<size_t>(received);
    }
    return bytes;
}

bool TestClient::SkipHandshake()
{
    // `handshake` keeps the header, so later calls return at once. Single bytes are read so that
    // none of the first frame is swallowed.
    while (!handshake.ends_with("\r\n\r\n")) {
        const auto byte = Read(1);
        if (!byte) {
            return false;
        }
        handshake += *byte;
    }
    return true;
}
