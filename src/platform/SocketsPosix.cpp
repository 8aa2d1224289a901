#include "platform/FileDescriptor.h"
#include "platform/Sockets.h"

#include <fcntl.h>
#include <netdb.h>
#include <sys/socket.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <vector>

namespace Platform {
namespace {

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

/// Copies of the descriptors, since an owner may close its own at any moment and the number go to something else.
std::vector<FileDescriptor> SocketsOnPort(int port)
{
    std::vector<FileDescriptor> sockets;
    std::error_code error;
    for (std::filesystem::directory_iterator entry("/dev/fd", error), end; entry != end; entry.increment(error)) {
        const int descriptor = std::atoi(entry->path().filename().c_str());
        if (!IsOnPort(descriptor, port)) {
            continue;
        }
        if (FileDescriptor copy(fcntl(descriptor, F_DUPFD_CLOEXEC, 0)); IsOnPort(copy.Get(), port)) {
            sockets.push_back(std::move(copy));
        }
    }
    return sockets;
}

} // namespace

void ShutDownConnection(const TcpConnection& connection)
{
    for (const FileDescriptor& socket : SocketsOnPort(connection.localPort)) {
        if (EndpointOf(socket.Get(), getpeername) == Endpoint{connection.peerAddress, connection.peerPort}) {
            shutdown(socket.Get(), SHUT_RDWR);
        }
    }
}

void ShutDownPort(int localPort)
{
    // The listener goes first, so that no connection is accepted behind the search's back.
    for (const FileDescriptor& socket : SocketsOnPort(localPort)) {
        if (OptionOf(socket.Get(), SO_ACCEPTCONN) != 0) {
            shutdown(socket.Get(), SHUT_RDWR);
        }
    }
    for (const FileDescriptor& socket : SocketsOnPort(localPort)) {
        shutdown(socket.Get(), SHUT_RDWR);
    }
}

} // namespace Platform
