#include "platform/FileDescriptor.h"
#include "platform/Sockets.h"
#include "platform/Thread.h"

#include <fcntl.h>
#include <netdb.h>
#include <poll.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <mutex>
#include <optional>
#include <thread>
#include <vector>

namespace Platform {
namespace {

/// What the relay holds of each direction at a time.
constexpr size_t ChunkSize = 64 * 1024;

struct Endpoint
{
    std::string address;
    int port = 0;

    bool operator==(const Endpoint&) const = default;
};

/// The end of an Internet socket that `query` gives: `getsockname` or `getpeername`.
std::optional<Endpoint> EndpointOf(int socket, int (*query)(int, sockaddr*, socklen_t*))
{
    sockaddr_storage storage{};
    auto* name = reinterpret_cast<sockaddr*>(&storage);
    socklen_t size = sizeof(storage);
    if (query(socket, name, &size) != 0 || (name->sa_family != AF_INET && name->sa_family != AF_INET6)) {
        return std::nullopt;
    }

    std::array<char, NI_MAXHOST> address{};
    std::array<char, NI_MAXSERV> port{};
    constexpr int Numeric = NI_NUMERICHOST | NI_NUMERICSERV;
    if (getnameinfo(name, size, address.data(), address.size(), port.data(), port.size(), Numeric) != 0) {
        return std::nullopt;
    }
    return Endpoint{address.data(), std::atoi(port.data())};
}

int OptionOf(int socket, int option)
{
    int value = 0;
    socklen_t size = sizeof(value);
    return getsockopt(socket, SOL_SOCKET, option, &value, &size) == 0 ? value : 0;
}

bool IsOnPort(int descriptor, int port)
{
    const auto local = EndpointOf(descriptor, getsockname);
    return local && local->port == port && OptionOf(descriptor, SO_TYPE) == SOCK_STREAM;
}

bool IsConnection(int descriptor, const TcpConnection& connection)
{
    return IsOnPort(descriptor, connection.localPort) &&
           EndpointOf(descriptor, getpeername) == Endpoint{connection.peerAddress, connection.peerPort};
}

std::vector<int> OpenDescriptors()
{
    std::vector<int> descriptors;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/dev/fd", error), end; entry != end; entry.increment(error)) {
        descriptors.push_back(std::atoi(entry->path().filename().c_str()));
    }
    return descriptors;
}

bool MakeNonBlocking(const FileDescriptor& descriptor)
{
    const int flags = fcntl(descriptor.Get(), F_GETFL);
    return flags >= 0 && fcntl(descriptor.Get(), F_SETFL, flags | O_NONBLOCK) == 0;
}

bool IsTransient(int error)
{
    return error == EAGAIN || error == EWOULDBLOCK || error == EINTR;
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
    bool Read(const TcpRelay::Inspector* inspect)
    {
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
    std::vector<char> buffer = std::vector<char>(ChunkSize);
    size_t begin = 0;
    size_t end = 0;
    bool sourceEnded = false;
    bool sinkEnded = false;
};

/// A socket that a poll leaves out, so that its hang-up can't wake it while nothing is wanted of the socket.
constexpr int Ignored = -1;

pollfd PollOf(const FileDescriptor& socket, bool read, bool write)
{
    const auto events = static_cast<short>((read ? POLLIN : 0) | (write ? POLLOUT : 0));
    return {events != 0 ? socket.Get() : Ignored, events, 0};
}

bool HasAny(const pollfd& socket, short events)
{
    return (socket.revents & (events | POLLHUP | POLLERR)) != 0;
}

} // namespace

struct TcpRelay::Native
{
    Native(FileDescriptor peer, FileDescriptor library, Inspector inspect)
        : peer(std::move(peer)), library(std::move(library)), inspect(std::move(inspect)),
          thread(StartThread("TcpRelay", [this](const std::stop_token&) { Run(); }))
    {}

    void Run()
    {
        Flow in(peer.Get(), library.Get());
        Flow out(library.Get(), peer.Get());
        // The library has ended its side once it has nothing more to say, so that is the end of the connection.
        while (!out.IsDone()) {
            std::array sockets{PollOf(peer, in.CanRead(), out.HasPending()),
                               PollOf(library, out.CanRead(), in.HasPending())};
            if (poll(sockets.data(), sockets.size(), -1) < 0 && !IsTransient(errno)) {
                break;
            }
            auto& [fromPeer, fromLibrary] = sockets;
            if (HasAny(fromPeer, POLLIN) && in.CanRead() && !in.Read(&inspect)) {
                break;
            }
            if (HasAny(fromLibrary, POLLOUT) && in.HasPending()) {
                in.Write();
            }
            if (HasAny(fromLibrary, POLLIN) && out.CanRead()) {
                out.Read(nullptr);
            }
            if (HasAny(fromPeer, POLLOUT) && out.HasPending()) {
                out.Write();
            }
            in.PassOnEnd();
            out.PassOnEnd();
        }
        Finish();
    }

    void ShutDown()
    {
        const std::scoped_lock lock(mutex);
        if (!finished) {
            shutdown(peer.Get(), SHUT_RDWR);
            shutdown(library.Get(), SHUT_RDWR);
        }
    }

    /// Closing the peer's socket with bytes unread resets the connection, which is what a refusal is to do.
    void Finish()
    {
        const std::scoped_lock lock(mutex);
        finished = true;
        peer = {};
        library = {};
    }

    FileDescriptor peer;
    /// Our end of the socket pair.
    FileDescriptor library;
    const Inspector inspect;

    mutable std::mutex mutex;
    bool finished = false;

    std::jthread thread;
};

void ShutDownListener(int localPort)
{
    const auto isListener = [localPort](int descriptor) {
        return IsOnPort(descriptor, localPort) && OptionOf(descriptor, SO_ACCEPTCONN) != 0;
    };
    for (const int descriptor : OpenDescriptors()) {
        // Nothing else is copied: closing a copy of a file gives up the record locks that the process holds on it, and
        // a relay could take a copy of a connection for the library's descriptor.
        if (!isListener(descriptor)) {
            continue;
        }
        // A copy, since an owner may close its own at any moment and the number go to something else.
        if (const FileDescriptor copy(fcntl(descriptor, F_DUPFD_CLOEXEC, 0)); copy && isListener(copy.Get())) {
            shutdown(copy.Get(), SHUT_RDWR);
        }
    }
}

std::unique_ptr<TcpRelay> TcpRelay::Interpose(const TcpConnection& connection, Inspector inspect)
{
    // The owner waits for us, so the number can't go to something else while we look at it.
    const auto descriptors = OpenDescriptors();
    const auto found = std::ranges::find_if(descriptors, [&](int number) { return IsConnection(number, connection); });
    if (found == descriptors.end()) {
        return nullptr;
    }

    const int number = *found;
    FileDescriptor peer(fcntl(number, F_DUPFD_CLOEXEC, 0));
    std::array<int, 2> pair{};
    if (!peer || socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, pair.data()) != 0) {
        shutdown(number, SHUT_RDWR);
        return nullptr;
    }
    FileDescriptor ours(pair[0]);
    const FileDescriptor theirs(pair[1]);

    // The library's descriptor keeps its number and its flags, and now leads to the pair.
    const int statusFlags = fcntl(number, F_GETFL);
    const int descriptorFlags = fcntl(number, F_GETFD);
    if (statusFlags < 0 || descriptorFlags < 0 || fcntl(theirs.Get(), F_SETFL, statusFlags) != 0 ||
        !MakeNonBlocking(peer) || !MakeNonBlocking(ours) ||
        dup3(theirs.Get(), number, (descriptorFlags & FD_CLOEXEC) != 0 ? O_CLOEXEC : 0) < 0) {
        shutdown(number, SHUT_RDWR);
        return nullptr;
    }
    return std::unique_ptr<TcpRelay>(
        new TcpRelay(std::make_unique<Native>(std::move(peer), std::move(ours), std::move(inspect))));
}

TcpRelay::TcpRelay(std::unique_ptr<Native> native) : native(std::move(native)) {}

TcpRelay::~TcpRelay()
{
    ShutDown();
}

void TcpRelay::ShutDown()
{
    native->ShutDown();
}

bool TcpRelay::IsFinished() const
{
    const std::scoped_lock lock(native->mutex);
    return native->finished;
}

} // namespace Platform
