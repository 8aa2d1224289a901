// What a client sends, read in pieces of any size, and through the server on loopback. An input that starts as a
// request does carries its own; any other follows a request that the server accepts.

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
#include <optional>
#include <string>
#include <string_view>

using Fuzzing::Require;

namespace {

constexpr std::string_view Request =
    "GET /qvx HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
    "Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n";

/// The first byte of an input that carries its own request.
constexpr uint8_t OwnRequest = 'G';

/// Small, so that short inputs reach them.
constexpr uint64_t MaxMessageSize = 300;
constexpr size_t MaxRequestSize = 200;

/// Of all that the client sends.
WsFrameReader::Verdict ReadInPieces(std::span<const char> bytes, size_t piece)
{
    WsFrameReader reader(MaxMessageSize, MaxRequestSize);
    auto verdict = WsFrameReader::Verdict::Admitted;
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

/// Sends `sent`, ends its side, and reads until the server has ended the connection. What it received, up to a point,
/// or nothing if the server did not end the connection.
std::optional<std::string> Converse(int port, std::string_view sent)
{
    const int client = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const timeval patience{.tv_sec = 20};
    setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &patience, sizeof(patience));
    if (!Connect(client, port)) {
        std::fprintf(stderr, "No connection: %s\n", std::strerror(errno));
        close(client);
        return std::nullopt;
    }
    // The server may refuse the client before all is sent.
    for (size_t done = 0; done < sent.size();) {
        const ssize_t count = send(client, sent.data() + done, sent.size() - done, MSG_NOSIGNAL);
        if (count < 0 && errno != EINTR) {
            break;
        }
        done += static_cast<size_t>(std::max<ssize_t>(count, 0));
    }
    shutdown(client, SHUT_WR);
    constexpr size_t Kept = 4096;
    std::string received;
    std::array<char, 4096> piece{};
    ssize_t count = 0;
    while ((count = recv(client, piece.data(), piece.size(), 0)) > 0 || (count < 0 && errno == EINTR)) {
        received.append(piece.data(), static_cast<size_t>(std::max<ssize_t>(count, 0)));
        received.resize(std::min(received.size(), Kept));
    }
    const bool ended = count == 0 || errno == ECONNRESET;
    if (!ended) {
        std::fprintf(stderr, "Not ended: %s\n", std::strerror(errno));
    }
    close(client);
    return ended ? std::optional(received) : std::nullopt;
}

} // namespace

void Fuzz(std::span<const uint8_t> input)
{
    const std::string_view frames(reinterpret_cast<const char*>(input.data()), input.size());
    const std::string sent =
        !input.empty() && input[0] == OwnRequest ? std::string(frames) : std::string(Request) += frames;
    const std::span bytes(sent);
    const WsFrameReader::Verdict whole = ReadInPieces(bytes, bytes.size());
    const size_t piece = input.empty() ? 1 : input[0] % 16 + 1;
    Require(ReadInPieces(bytes, 1) == whole, "a verdict does not depend on where the bytes are split");
    Require(ReadInPieces(bytes, piece) == whole, "a verdict does not depend on how many bytes arrive at once");

    const int port = Server().Port();
    Require(Converse(port, sent).has_value(), "the server ends a connection that the client has ended");
    const auto answer = Converse(port, Request);
    Require(answer && answer->starts_with("HTTP/1.1 101"), "the server goes on serving");
}
