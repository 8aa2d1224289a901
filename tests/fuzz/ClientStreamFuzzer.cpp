// What a client sends after its request: read in pieces of any size, and through the server on loopback.

#include "support/Fuzzing.h"
#include "websocket/server/WsFrameReader.h"
#include "websocket/server/WsServerContext.h"

#include <arpa/inet.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string_view>

using Fuzzing::Require;

namespace {

constexpr std::string_view Request =
    "GET /qvx HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n";

/// Small, so that short inputs reach them.
constexpr uint64_t MaxMessageSize = 300;
constexpr size_t MaxRequestSize = 200;

WsFrameReader::Verdict ReadInPieces(std::span<const char> bytes, size_t piece)
{
    WsFrameReader reader(MaxMessageSize, MaxRequestSize);
    auto verdict = reader.Read(Request.substr(0, Request.size() / 2));
    verdict = reader.Read(Request.substr(Request.size() / 2));
    for (size_t done = 0; done < bytes.size(); done += piece) {
        verdict = reader.Read(bytes.subspan(done, std::min(piece, bytes.size() - done)));
    }
    return verdict;
}

WsServerContext& Server()
{
    static WsCommandQueue commands;
    static WsServerContext server(commands);
    if (!server.IsRunning()) {
        Require(server.Start("127.0.0.1:0"), "the server starts");
    }
    commands.TakeAll();
    return server;
}

/// libFuzzer's timer interrupts what waits. A connection that is interrupted goes on being made.
bool Connect(int client, int port)
{
    const sockaddr_in server{AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
    if (connect(client, reinterpret_cast<const sockaddr*>(&server), sizeof(server)) == 0) {
        return true;
    }
    if (errno != EINTR) {
        return false;
    }
    pollfd connecting{client, POLLOUT, 0};
    while (poll(&connecting, 1, -1) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    int error = 0;
    socklen_t size = sizeof(error);
    return getsockopt(client, SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
}

/// Sends the request and `bytes`, ends its side, and reads until the server has ended the connection.
bool Converse(int port, std::span<const char> bytes)
{
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval patience{.tv_sec = 20};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    if (!Connect(client, port)) {
        std::fprintf(stderr, "No connection: %s\n", std::strerror(errno));
        close(client);
        return false;
    }
    const std::string sent = std::string(Request) + std::string(bytes.begin(), bytes.end());
    // The server may refuse the client before all is sent.
    for (size_t done = 0; done < sent.size();) {
        const ssize_t count = send(client, sent.data() + done, sent.size() - done, MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR) {
            break;
        }
        done += static_cast<size_t>(std::max<ssize_t>(count, 0));
    }
    shutdown(client, SHUT_WR);
    std::array<char, 4096> received{};
    ssize_t count = 0;
    while ((count = recv(client, received.data(), received.size(), 0)) > 0 || (count < 0 && errno == EINTR)) {
    }
    const bool ended = count == 0 || errno == ECONNRESET;
    if (!ended) {
        std::fprintf(stderr, "Not ended: %s\n", std::strerror(errno));
    }
    close(client);
    return ended;
}

} // namespace

void Fuzz(std::span<const uint8_t> input)
{
    const std::span bytes(reinterpret_cast<const char*>(input.data()), input.size());
    const WsFrameReader::Verdict whole = ReadInPieces(bytes, std::max<size_t>(bytes.size(), 1));
    const size_t piece = input.empty() ? 1 : input[0] % 16 + 1;
    Require(ReadInPieces(bytes, 1) == whole, "a verdict does not depend on where the bytes are split");
    Require(ReadInPieces(bytes, piece) == whole, "a verdict does not depend on how many bytes arrive at once");

    const int port = Server().Port();
    Require(Converse(port, bytes), "the server ends a connection that the client has ended");
    Require(Converse(port, {}), "the server goes on serving");
}
