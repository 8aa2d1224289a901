/*
 * Answers HTTP requests on one background thread, a connection at a time, from a map of paths to
 * complete response texts. The test's thread fills that map and reads the list of requested paths
 * under the same mutex that the server thread holds while it answers. Destruction shuts the
 * listener down, which ends the accept loop so that the thread can be joined.
 */
#include "support/LoopbackServer.h"

#include <netinet/in.h>
#include <sys/socket.h>

#include <sstream>
#include <stdexcept>

using Platform::FileDescriptor;

namespace {

const std::string NotFound = "HTTP/1.1 404 Not Found\r\nContent-Length: 4\r\n\r\nGone";
const std::string Stalling = "HTTP/1.1 200 OK\r\nContent-Length: 8\r\n\r\nHalf";

std::string ReadRequestedPath(const FileDescriptor& client)
{
    std::string request;
    // Stops at the blank line, or when the client hangs up early, which can leave the path empty.
    for (char byte = 0; !request.ends_with("\r\n\r\n") && recv(client.Get(), &byte, 1, 0) == 1;) {
        request += byte;
    }
    std::string method;
    std::string path;
    std::istringstream(request) >> method >> path;
    return path;
}

} // namespace

LoopbackServer::LoopbackServer() : listener(socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0))
{
    sockaddr_in address = {.sin_family = AF_INET, .sin_addr = {htonl(INADDR_LOOPBACK)}};
    auto* generic = reinterpret_cast<sockaddr*>(&address);
    socklen_t size = sizeof(address);
    // The port is still 0 here, so the system picks a free one, and getsockname writes it back
    // into `address`.
    if (bind(listener.Get(), generic, size) != 0 || listen(listener.Get(), SOMAXCONN) != 0 ||
        getsockname(listener.Get(), generic, &size) != 0) {
        throw std::runtime_error("No loopback port to listen on");
    }
    port = ntohs(address.sin_port);
    thread = std::jthread([this] { Run(); });
}

LoopbackServer::~LoopbackServer()
{
    // Wakes the blocked accept4 with an error. The jthread is declared last, so it is joined
    // first, while the members that Run uses still exist.
    shutdown(listener.Get(), SHUT_RDWR);
}

std::string LoopbackServer::Url(const std::string& path, const std::string& host) const
{
    return "http://" + host + ":" + std::to_string(port) + path;
}

std::string LoopbackServer::Serve(const std::string& path, const std::string& content)
{
    return Answer(path, "HTTP/1.1 200 OK\r\nContent-Length: " + std::to_string(content.size()) + "\r\n\r\n" + content);
}

std::string LoopbackServer::Redirect(const std::string& path, const std::string& target)
{
    return Answer(path, "HTTP/1.1 302 Found\r\nLocation: " + target + "\r\nContent-Length: 5\r\n\r\nMoved");
}

std::string LoopbackServer::Stall(const std::string& path)
{
    return Answer(path, Stalling);
}

std::string LoopbackServer::Answer(const std::string& path, const std::string& response)
{
    const std::scoped_lock lock(mutex);
    responses[path] = response;
    return Url(path);
}

std::vector<std::string> LoopbackServer::Requests() const
{
    const std::scoped_lock lock(mutex);
    return requests;
}

void LoopbackServer::Run()
{
    std::vector<FileDescriptor> stalled;
    while (FileDescriptor client{accept4(listener.Get(), nullptr, nullptr, SOCK_CLOEXEC)}) {
        const std::string path = ReadRequestedPath(client);
        const std::scoped_lock lock(mutex);
        requests.push_back(path);
        // Leaves an answer that was set alone and enters the 404 for an unknown path; a later
        // Answer replaces it.
        const std::string& response = responses.try_emplace(path, NotFound).first->second;
        send(client.Get(), response.data(), response.size(), MSG_NOSIGNAL);
        if (response == Stalling) {
            // Keeps the connection open after 4 of the 8 announced bytes; other clients are closed
            // as the round ends.
            stalled.push_back(std::move(client));
        }
    }
}
