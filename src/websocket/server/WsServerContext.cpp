#include "websocket/server/WsServerContext.h"

#include "core/BuildSettings.h"
#include "core/log/Logger.h"
#include "core/util/Format.h"
#include "platform/Thread.h"
#include "websocket/server/WsFrameReader.h"

#include <civetweb.h>

#include <array>
#include <condition_variable>

namespace {

constexpr const char* Subprotocol = "qvx-api.json";

WsClient::Text Greeting()
{
    return std::make_shared<const std::string>(
        Util::Format(R"({"connected":"QVX v%s@%s"})", BuildSettings::version, BuildSettings::identifier));
}

WsServerContext& ServerOf(void* userData)
{
    return *static_cast<WsServerContext*>(userData);
}

void LogRefusal(WsFrameReader::Verdict verdict)
{
    constexpr uint64_t Kilobyte = 1024;
    constexpr uint64_t Megabyte = 1024 * Kilobyte;
    switch (verdict) {
    case WsFrameReader::Verdict::Admitted:
        break;
    case WsFrameReader::Verdict::RequestTooLong:
        QVX_LOG_WARN("Dropped a websocket client whose request was longer than %zu KiB.",
                     WsServerContext::MaxRequestSize / Kilobyte);
        break;
    case WsFrameReader::Verdict::MessageTooLarge:
        QVX_LOG_WARN("Dropped a websocket client that sent more than %llu MiB in one message.",
                     static_cast<unsigned long long>(WsServerContext::MaxMessageSize / Megabyte));
        break;
    case WsFrameReader::Verdict::InvalidControlFrame:
        QVX_LOG_WARN("Dropped a websocket client that sent a control frame of more than 125 bytes or in pieces.");
        break;
    }
}

/// CivetWeb's listening thread looks at its stop flag only when a connection comes, or every two seconds. So it is
/// sent connections until it has stopped.
void StopCivetWeb(mg_context* ctx, int port)
{
    constexpr auto Interval = std::chrono::milliseconds(5);
    std::mutex mutex;
    std::condition_variable_any stopped;
    const std::jthread knocker = Platform::StartThread("WebsocketStop", [&](const std::stop_token& stop) {
        std::unique_lock lock(mutex);
        while (!stop.stop_requested()) {
            Platform::Knock(port);
            stopped.wait_for(lock, stop, Interval, [] { return false; });
        }
    });
    mg_stop(ctx);
}

} // namespace

WsServerContext::WsServerContext(WsCommandQueue& commands, size_t maxBacklog)
    : commands(commands), maxBacklog(maxBacklog)
{
    mg_init_library(MG_FEATURES_DEFAULT);
}

WsServerContext::~WsServerContext()
{
    Stop();
    mg_exit_library();
}

bool WsServerContext::Start(const std::string& port)
{
    if (IsRunning()) {
        return true;
    }
    std::string why;
    forwarder = Platform::TcpForwarder::Listen(port, why);
    if (!forwarder) {
        QVX_LOG_ERROR("Failed to start the websocket server on port \"%s\": %s", port.c_str(), why.c_str());
        return false;
    }

    mg_callbacks callbacks{};
    callbacks.log_message = LogHandler;
    callbacks.init_context = ListeningHandler;
    // A frame is written in two pieces, of which the second would otherwise wait for the first to be acknowledged.
    const char* options[] = {"listening_ports", "127.0.0.1:0", "num_threads", "4", "tcp_nodelay", "1", nullptr};
    mg_init_data init{&callbacks, this, options};
    std::array<char, 256> errorText{};
    mg_error_data error{nullptr, errorText.data(), errorText.size()};

    starting = true;
    ctx = mg_start2(&init, &error);
    mg_server_port internal{};
    if (!ctx || mg_get_server_ports(ctx, 1, &internal) < 1) {
        QVX_LOG_ERROR("Failed to start the websocket server on port \"%s\": %s", port.c_str(), errorText.data());
        Stop();
        forwarder = nullptr;
        return false;
    }
    forwarder->Forward(internal.port, NewReader);
    return true;
}

void WsServerContext::Stop()
{
    if (!IsRunning()) {
        return;
    }
    mg_server_port internal{};
    mg_get_server_ports(ctx, 1, &internal);
    // CivetWeb's workers find their connections ended at once, rather than wait on them for two seconds at a time.
    forwarder->Close();
    StopCivetWeb(std::exchange(ctx, nullptr), internal.port);
    forwarder = nullptr;
}

int WsServerContext::Port() const
{
    return IsRunning() ? forwarder->Port() : 0;
}

int WsServerContext::ClientCount() const
{
    const std::scoped_lock lock(mutex);
    return static_cast<int>(clients.size());
}

bool WsServerContext::HasNewClients() const
{
    const std::scoped_lock lock(mutex);
    return !newClients.empty();
}

WsClients WsServerContext::TakeNewClients()
{
    const std::scoped_lock lock(mutex);
    return std::exchange(newClients, {});
}

int WsServerContext::LogHandler(const mg_connection* conn, const char* message)
{
    // Only here is it told why a port can't be had. Later messages are about what clients do wrong.
    if (ServerOf(mg_get_user_context_data(conn)).starting) {
        QVX_LOG_ERROR("%s", message);
    }
    constexpr int Handled = 1;
    return Handled;
}

void WsServerContext::ListeningHandler(const mg_context* listening)
{
    static const char* names[] = {Subprotocol};
    static mg_websocket_subprotocols subprotocols{1, names};

    // No worker runs yet, so not even the earliest client finds the endpoint missing.
    void* self = mg_get_user_data(listening);
    mg_set_websocket_handler_with_subprotocols(const_cast<mg_context*>(listening), Path, &subprotocols, ConnectHandler,
                                               ReadyHandler, DataHandler, CloseHandler, self);
    ServerOf(self).starting = false;
}

int WsServerContext::ConnectHandler(const mg_connection* conn, void* self)
{
    constexpr int Accept = 0;
    constexpr int Refuse = 1;
    // Anything else on this machine may reach CivetWeb's own port, but only what we pass on is read before it is.
    WsServerContext& server = ServerOf(self);
    const mg_request_info& request = *mg_get_request_info(conn);
    const auto link = server.forwarder->IsOwnConnection(request.remote_addr, request.remote_port);
    if (!link) {
        return Refuse;
    }
    {
        // Its port may go to another link as soon as this one has ended.
        const std::scoped_lock lock(server.mutex);
        server.links[conn] = *link;
    }
    const char* accepted = mg_get_request_info(conn)->acceptedWebSocketSubprotocol;
    QVX_LOG_INFO("Client connected with subprotocol: %s\n", accepted ? accepted : "(none)");
    return Accept;
}

void WsServerContext::ReadyHandler(mg_connection* conn, void* self)
{
    ServerOf(self).AddClient(conn);
    QVX_LOG_INFO("Client ready to receive data\n");
}

int WsServerContext::DataHandler(mg_connection* conn, int flags, char* data, size_t size, void* self)
{
    constexpr int OpcodeBits = 0x0F;
    constexpr int KeepOpen = 1;

    const int opcode = flags & OpcodeBits;
    if (opcode == MG_WEBSOCKET_OPCODE_TEXT) {
        ServerOf(self).HandleClientMessage({data, size});
    } else if (opcode == MG_WEBSOCKET_OPCODE_PING) {
        // CivetWeb's option for this would also ping the clients, and hang up on those that only listen. A ping of more
        // than 125 bytes never gets here: its client is dropped at the frame's header, before CivetWeb reads it.
        mg_websocket_write(conn, MG_WEBSOCKET_OPCODE_PONG, data, size);
    }
    return KeepOpen;
}

void WsServerContext::CloseHandler(const mg_connection* conn, void* self)
{
    QVX_LOG_INFO("Client closing connection\n");
    ServerOf(self).RemoveClient(conn);
}

Platform::TcpForwarder::Inspector WsServerContext::NewReader()
{
    return [reader = WsFrameReader(MaxMessageSize, MaxRequestSize)](std::span<const char> bytes) mutable {
        const WsFrameReader::Verdict verdict = reader.Read(bytes);
        LogRefusal(verdict);
        return verdict == WsFrameReader::Verdict::Admitted;
    };
}

void WsServerContext::AddClient(mg_connection* conn)
{
    std::unique_lock lock(mutex);
    const uint64_t link = links.at(conn);
    lock.unlock();
    const auto client = std::make_shared<WsClient>(conn, forwarder, link, maxBacklog);
    lock.lock();
    client->SendSerialized(Greeting());
    clients.emplace(conn, client);
    newClients.push_back(client);
}

void WsServerContext::RemoveClient(const mg_connection* conn)
{
    std::unique_lock lock(mutex);
    const auto client = clients.extract(conn).mapped();
    std::erase(newClients, client);
    links.erase(conn);
    lock.unlock();
    client->Close();
}

void WsServerContext::HandleClientMessage(std::string_view text)
{
    if (auto command = WsCmd::FromText(text)) {
        commands.Push(std::move(command));
    }
}
