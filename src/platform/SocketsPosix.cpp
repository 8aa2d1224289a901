#include "platform/FileDescriptor.h"
#include "platform/Sockets.h"
#include "platform/Thread.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <charconv>
#include <chrono>
#include <cstring>
#include <iterator>
#include <list>
#include <map>
#include <mutex>
#include <optional>
#include <ranges>
#include <set>
#include <thread>
#include <vector>

namespace Platform {
namespace {

/// What a connection holds of each direction at a time.
constexpr size_t ChunkSize = 64 * 1024;
/// How long the forwarder accepts nothing after accepting has failed, unless a connection ends first.
constexpr auto AcceptPause = std::chrono::milliseconds(100);

bool IsTransient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
}

sockaddr_in LoopbackAddress(int port)
{
    return {AF_INET, htons(static_cast<uint16_t>(port)), {htonl(INADDR_LOOPBACK)}, {}};
}

int LocalPortOf(const FileDescriptor& socket)
{
    sockaddr_in local{};
    socklen_t size = sizeof(local);
    return getsockname(socket.Get(), reinterpret_cast<sockaddr*>(&local), &size) == 0 ? ntohs(local.sin_port) : 0;
}

/// Closing then sends a reset rather than an orderly end, and drops what waits to be sent.
void ResetOnClose(const FileDescriptor& socket)
{
    const linger reset{.l_onoff = 1, .l_linger = 0};
    setsockopt(socket.Get(), SOL_SOCKET, SO_LINGER, &reset, sizeof(reset));
}

/// "PORT" or "ADDRESS:PORT", as the address to bind. Nothing for any other text.
std::optional<sockaddr_in> AddressOf(std::string_view where)
{
    sockaddr_in address{AF_INET, 0, {htonl(INADDR_ANY)}, {}};
    if (const auto colon = where.rfind(':'); colon != std::string_view::npos) {
        const std::string host(where.substr(0, colon));
        if (inet_pton(AF_INET, host.c_str(), &address.sin_addr) != 1) {
            return std::nullopt;
        }
        where.remove_prefix(colon + 1);
    }
    uint16_t port = 0;
    const auto [end, error] = std::from_chars(where.data(), where.data() + where.size(), port);
    if (where.empty() || error != std::errc{} || end != where.data() + where.size()) {
        return std::nullopt;
    }
    address.sin_port = htons(port);
    return address;
}

/// The bytes on their way from one socket to the other, and how far each end of that way is.
class Flow
{
public:
    Flow(int from, int to) : from(from), to(to) {}

    bool CanRead() const { return !sourceEnded && !HasPending(); }
    bool HasPending() const { return begin < end; }
    /// Everything has gone that will, and the receiver knows it.
    bool IsDone() const { return sinkEnded; }

    /// False when `inspect` refuses what came.
    bool Read(const TcpForwarder::Inspector* inspect)
    {
        if (buffer.empty()) {
            buffer.resize(ChunkSize);
        }
        const ssize_t count = recv(from, buffer.data(), buffer.size(), 0);
        if (count < 0 && IsTransient(errno)) {
            return true;
        }
        if (count <= 0) {
            sourceEnded = true;
            return true;
        }
        if (inspect && !(*inspect)({buffer.data(), static_cast<size_t>(count)})) {
            return false;
        }
        begin = 0;
        end = static_cast<size_t>(count);
        return true;
    }

    void Write()
    {
        const ssize_t count = send(to, buffer.data() + begin, end - begin, MSG_NOSIGNAL);
        if (count >= 0) {
            begin += static_cast<size_t>(count);
        } else if (!IsTransient(errno)) {
            begin = end;
            sourceEnded = sinkEnded = true;
        }
    }

    /// Tells the receiver that the sender has ended, once all that came before has gone.
    void PassOnEnd()
    {
        if (sourceEnded && !HasPending() && !sinkEnded) {
            shutdown(to, SHUT_WR);
            sinkEnded = true;
        }
    }

private:
    const int from;
    const int to;
    std::vector<char> buffer;
    size_t begin = 0;
    size_t end = 0;
    bool sourceEnded = false;
    bool sinkEnded = false;
};

/// A socket that a poll leaves out, so that its hang-up can't wake it while nothing is wanted of the socket.
constexpr int Ignored = -1;

pollfd PollOf(int socket, bool read, bool write)
{
    const auto events = static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0));
    return {events != 0 ? socket : Ignored, events, 0};
}

bool HasAny(const pollfd& socket, short events)
{
    return (socket.revents & (events | POLLHUP | POLLERR)) != 0;
}

/// One connection that is passed on: the peer's socket, and ours to the server.
struct Link
{
    Link(uint64_t serial, FileDescriptor peerSocket, FileDescriptor serverSocket, TcpForwarder::Inspector inspector)
        : serial(serial), peer(std::move(peerSocket)), server(std::move(serverSocket)), ownPort(LocalPortOf(server)),
          inspect(std::move(inspector))
    {}

    /// Its two sockets, as `Step` wants them polled.
    std::array<pollfd, 2> Polls() const
    {
        if (!connected) {
            return {PollOf(peer.Get(), false, false), PollOf(server.Get(), false, true)};
        }
        return {PollOf(peer.Get(), in.CanRead(), out.HasPending()),
                PollOf(server.Get(), out.CanRead(), in.HasPending())};
    }

    /// Moves what the poll found ready. False when the link is to be reset.
    bool Step(const pollfd& fromPeer, const pollfd& fromServer)
    {
        if (!connected) {
            if (!HasAny(fromServer, POLLOUT)) {
                return true;
            }
            int error = 0;
            socklen_t size = sizeof(error);
            connected = getsockopt(server.Get(), SOL_SOCKET, SO_ERROR, &error, &size) == 0 && error == 0;
            return connected;
        }
        if (HasAny(fromPeer, POLLIN) && in.CanRead() && !in.Read(&inspect)) {
            return false;
        }
        if (HasAny(fromServer, POLLOUT) && in.HasPending()) {
            in.Write();
        }
        if (HasAny(fromServer, POLLIN) && out.CanRead()) {
            out.Read(nullptr);
        }
        if (HasAny(fromPeer, POLLOUT) && out.HasPending()) {
            out.Write();
        }
        in.PassOnEnd();
        out.PassOnEnd();
        return true;
    }

    /// The server has ended its side once it has nothing more to say, so that is the end of the connection.
    bool IsFinished() const { return out.IsDone(); }

    /// Closing with a reset drops what either end has not read yet, and what it waits for on the link fails at once.
    void Reset() const
    {
        ResetOnClose(peer);
        ResetOnClose(server);
    }

    const uint64_t serial;
    const FileDescriptor peer;
    const FileDescriptor server;
    const int ownPort;
    const TcpForwarder::Inspector inspect;
    Flow in{peer.Get(), server.Get()};
    Flow out{server.Get(), peer.Get()};
    bool connected = false;
};

} // namespace

struct TcpForwarder::Native
{
    Native(FileDescriptor listener, std::array<FileDescriptor, 2> wakeUp)
        : listener(std::move(listener)), port(LocalPortOf(this->listener)), wakeUp(std::move(wakeUp))
    {}

    void Run(int serverPort, const InspectorMaker& makeInspector)
    {
        std::list<Link> links;
        std::vector<pollfd> polls;
        while (true) {
            const bool accepting = links.size() < MaxConnections && !acceptPausedUntil;
            polls.assign({PollOf(wakeUp[0].Get(), true, false), PollOf(listener.Get(), accepting, false)});
            for (const Link& link : links) {
                std::ranges::copy(link.Polls(), std::back_inserter(polls));
            }
            if (poll(polls.data(), polls.size(), PollTimeout()) < 0 && !IsTransient(errno)) {
                break;
            }
            if (acceptPausedUntil && std::chrono::steady_clock::now() >= *acceptPausedUntil) {
                acceptPausedUntil.reset();
            }

            if (HasAny(polls[0], POLLIN) && !TakeRequests()) {
                break;
            }
            auto polled = polls.begin() + 2;
            for (auto link = links.begin(); link != links.end(); polled += 2) {
                const bool keep = link->Step(polled[0], polled[1]) && !ended.contains(link->serial);
                if (!keep) {
                    link->Reset();
                }
                if (!keep || link->IsFinished()) {
                    Forget(*link);
                    link = links.erase(link);
                    acceptPausedUntil.reset();
                } else {
                    ++link;
                }
            }
            ended.clear();
            // Only now, since the links polled are those that came before.
            if (HasAny(polls[1], POLLIN)) {
                Accept(links, serverPort, makeInspector);
            }
        }
        for (const Link& link : links) {
            link.Reset();
            Forget(link);
        }
    }

    /// False once the forwarder is to stop.
    bool TakeRequests()
    {
        std::array<char, 64> drained{};
        while (read(wakeUp[0].Get(), drained.data(), drained.size()) > 0) {
        }
        const std::scoped_lock lock(mutex);
        ended.insert(toEnd.begin(), toEnd.end());
        toEnd.clear();
        return !stopping;
    }

    void Accept(std::list<Link>& links, int serverPort, const InspectorMaker& makeInspector)
    {
        FileDescriptor peer(accept4(listener.Get(), nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC));
        if (!peer) {
            // Short of descriptors, say: the peer stays queued, and the listener would wake every poll at once.
            if (!IsTransient(errno) && errno != ECONNABORTED && errno != EPROTO) {
                PauseAccepting();
            }
            return;
        }
        FileDescriptor server(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
        if (!server) {
            PauseAccepting();
        }
        const sockaddr_in address = LoopbackAddress(serverPort);
        // Small pieces go on as they come, not held back until the one before is acknowledged.
        const int noDelay = 1;
        if (!server || setsockopt(server.Get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay)) != 0 ||
            setsockopt(peer.Get(), IPPROTO_TCP, TCP_NODELAY, &noDelay, sizeof(noDelay)) != 0 ||
            (connect(server.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 &&
             errno != EINPROGRESS)) {
            ResetOnClose(peer);
            return;
        }
        // Known before the server can have read a byte of it.
        const Link& link = links.emplace_back(++linked, std::move(peer), std::move(server), makeInspector());
        const std::scoped_lock lock(mutex);
        ownPorts.emplace(link.ownPort, link.serial);
    }

    void Forget(const Link& link)
    {
        const std::scoped_lock lock(mutex);
        ownPorts.erase(link.ownPort);
    }

    /// Under the lock.
    bool IsLive(uint64_t link) const
    {
        const auto serials = ownPorts | std::views::values;
        return std::ranges::find(serials, link) != serials.end();
    }

    void PauseAccepting() { acceptPausedUntil = std::chrono::steady_clock::now() + AcceptPause; }

    /// In milliseconds, as poll takes it: till the pause ends, which traffic on other links must not put off.
    int PollTimeout() const
    {
        if (!acceptPausedUntil) {
            return -1;
        }
        const auto left =
            std::chrono::ceil<std::chrono::milliseconds>(*acceptPausedUntil - std::chrono::steady_clock::now());
        return static_cast<int>(std::max<std::chrono::milliseconds::rep>(left.count(), 0));
    }

    void Wake() const
    {
        const char byte = 0;
        [[maybe_unused]] const auto written = write(wakeUp[1].Get(), &byte, 1);
    }

    FileDescriptor listener;
    const int port;
    /// A pipe, whose write end wakes the thread.
    const std::array<FileDescriptor, 2> wakeUp;
    /// Of the thread alone.
    std::set<uint64_t> ended;
    /// While set, the listener is not polled.
    std::optional<std::chrono::steady_clock::time_point> acceptPausedUntil;
    /// The serial number of the latest link.
    uint64_t linked = 0;

    mutable std::mutex mutex;
    /// The serial number of each link, by the local port of its connection to the server.
    std::map<int, uint64_t> ownPorts;
    std::set<uint64_t> toEnd;
    bool stopping = false;

    std::jthread thread;
};

std::unique_ptr<TcpForwarder> TcpForwarder::Listen(const std::string& where, std::string& error)
{
    const auto address = AddressOf(where);
    if (!address) {
        error = "not a port";
        return nullptr;
    }
    FileDescriptor listener(socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    std::array<int, 2> pipe{};
    const int reuse = 1;
    if (!listener || setsockopt(listener.Get(), SOL_SOCKET, SO_REUSEADDR, &reuse, sizeof(reuse)) != 0 ||
        bind(listener.Get(), reinterpret_cast<const sockaddr*>(&*address), sizeof(*address)) != 0 ||
        listen(listener.Get(), SOMAXCONN) != 0 || pipe2(pipe.data(), O_NONBLOCK | O_CLOEXEC) != 0) {
        error = std::strerror(errno);
        return nullptr;
    }
    std::array wakeUp{FileDescriptor(pipe[0]), FileDescriptor(pipe[1])};
    return std::unique_ptr<TcpForwarder>(
        new TcpForwarder(std::make_unique<Native>(std::move(listener), std::move(wakeUp))));
}

TcpForwarder::TcpForwarder(std::unique_ptr<Native> native) : native(std::move(native)) {}

TcpForwarder::~TcpForwarder()
{
    Close();
}

int TcpForwarder::Port() const
{
    return native->port;
}

void TcpForwarder::Forward(int serverPort, InspectorMaker makeInspector)
{
    native->thread = StartThread("TcpForwarder", [this, serverPort, make = std::move(makeInspector)](
                                                     const std::stop_token&) { native->Run(serverPort, make); });
}

std::optional<uint64_t> TcpForwarder::IsOwnConnection(std::string_view peerAddress, int peerPort) const
{
    const std::scoped_lock lock(native->mutex);
    const auto own = native->ownPorts.find(peerPort);
    if (peerAddress != "127.0.0.1" || own == native->ownPorts.end()) {
        return std::nullopt;
    }
    return own->second;
}

bool TcpForwarder::IsLive(uint64_t link) const
{
    const std::scoped_lock lock(native->mutex);
    return native->IsLive(link);
}

void TcpForwarder::End(uint64_t link)
{
    const std::scoped_lock lock(native->mutex);
    if (native->IsLive(link)) {
        native->toEnd.insert(link);
        native->Wake();
    }
}

void TcpForwarder::Close()
{
    {
        const std::scoped_lock lock(native->mutex);
        native->stopping = true;
    }
    native->Wake();
    if (native->thread.joinable()) {
        native->thread.join();
    }
    native->listener = {};
}

void Knock(int port)
{
    const FileDescriptor socket(::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const sockaddr_in address = LoopbackAddress(port);
    ResetOnClose(socket);
    connect(socket.Get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

} // namespace Platform
