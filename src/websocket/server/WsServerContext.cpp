#include "websocket/server/WsServerContext.h"

#include "core/BuildSettings.h"
#include "core/log/Logger.h"
#include "core/util/Format.h"
#include "websocket/server/WsInboundLimit.h"

#include <civetweb.h>

#include <array>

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

void LogTooMuch()
{
    constexpr uint64_t Megabyte = 1024 * 1024;
    QVX_LOG_WARN("Dropped a websocket client that sent more than %llu MiB in one message.",
                 static_cast<unsigned long long>(WsServerContext::MaxMessageSize / Megabyte));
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

    mg_callbacks callbacks{};
    callbacks.log_message = LogHandler;
    callbacks.init_context = ListeningHandler;
    callbacks.connection_close = ConnectionClosingHandler;
    // A frame is written in two pieces, of which the second would otherwise wait for the first to be acknowledged.
    const char* options[] = {"listening_ports", port.c_str(), "num_threads", "4", "tcp_nodelay", "1", nullptr};
    mg_init_data init{&callbacks, this, options};
    std::array<char, 256> errorText{};
    mg_error_data error{nullptr, errorText.data(), errorText.size()};

    starting = true;
    ctx = mg_start2(&init, &error);
    if (!ctx) {
        QVX_LOG_ERROR("Failed to start the websocket server on port \"%s\": %s", port.c_str(), errorText.data());
    }
    return IsRunning();
}

void WsServerContext::Stop()
{
    if (!IsRunning()) {
        return;
    }
    // CivetWeb's threads wait on their sockets for two seconds at a time, and only then see that they are to stop.
    EndAllConnections();
    Platform::ShutDownListener(Port());
    mg_stop(std::exchange(ctx, nullptr));

    std::vector<std::unique_ptr<Connection>> ended;
    const std::scoped_lock lock(mutex);
    ended.swap(connections);
    stopping = false;
}

int WsServerContext::Port() const
{
    mg_server_port first{};
    return IsRunning() && mg_get_server_ports(ctx, 1, &first) > 0 ? first.port : 0;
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

void WsServerContext::ConnectionClosingHandler(const mg_connection* conn)
{
    ServerOf(mg_get_user_context_data(conn))
        .ReleaseConnection(static_cast<const Connection*>(mg_get_user_connection_data(conn)));
}

int WsServerContext::ConnectHandler(const mg_connection* conn, void* self)
{
    constexpr int Accept = 0;
    constexpr int Refuse = 1;
    // The server has read the request, and a client that keeps to the protocol has sent nothing more yet.
    Connection* connection = ServerOf(self).AddConnection(*mg_get_request_info(conn));
    if (!connection) {
        return Refuse;
    }
    mg_set_user_connection_data(conn, connection);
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
    constexpr size_t MaxPingSize = 125;
    constexpr int KeepOpen = 1;
    constexpr int Close = 0;

    if (!static_cast<Connection*>(mg_get_user_connection_data(conn))->limit.Handled(flags, size)) {
        LogTooMuch();
        return Close;
    }
    const int opcode = flags & OpcodeBits;
    if (opcode == MG_WEBSOCKET_OPCODE_TEXT) {
        ServerOf(self).HandleClientMessage({data, size});
    } else if (opcode == MG_WEBSOCKET_OPCODE_PING && size <= MaxPingSize) {
        // CivetWeb's option for this would also ping the clients, and hang up on those that only listen.
        mg_websocket_write(conn, MG_WEBSOCKET_OPCODE_PONG, data, size);
    }
    return KeepOpen;
}

void WsServerContext::CloseHandler(const mg_connection* conn, void* self)
{
    QVX_LOG_INFO("Client closing connection\n");
    ServerOf(self).RemoveClient(conn);
}

WsServerContext::Connection* WsServerContext::AddConnection(const mg_request_info& request)
{
    auto connection = std::make_unique<Connection>();
    auto admit = [&limit = connection->limit](std::span<const char> bytes) {
        if (limit.Admit(bytes.size())) {
            return true;
        }
        LogTooMuch();
        return false;
    };
    connection->relay =
        Platform::TcpRelay::Interpose({request.server_port, request.remote_addr, request.remote_port}, admit);
    if (!connection->relay) {
        QVX_LOG_ERROR("Refused a websocket client whose connection could not be taken over.");
        return nullptr;
    }

    const std::scoped_lock lock(mutex);
    ForgetFinishedConnections();
    if (stopping) {
        connection->relay->ShutDown();
    }
    return connections.emplace_back(std::move(connection)).get();
}

void WsServerContext::ReleaseConnection(const Connection* connection)
{
    const std::scoped_lock lock(mutex);
    for (const auto& entry : connections) {
        entry->released = entry->released || entry.get() == connection;
    }
    ForgetFinishedConnections();
}

void WsServerContext::ForgetFinishedConnections()
{
    std::erase_if(connections, [](const auto& entry) { return entry->released && entry->relay->IsFinished(); });
}

void WsServerContext::EndAllConnections()
{
    const std::scoped_lock lock(mutex);
    stopping = true;
    for (const auto& entry : connections) {
        entry->relay->ShutDown();
    }
}

void WsServerContext::AddClient(mg_connection* conn)
{
    const auto& connection = *static_cast<const Connection*>(mg_get_user_connection_data(conn));
    const auto client = std::make_shared<WsClient>(conn, connection.relay, maxBacklog);
    const std::scoped_lock lock(mutex);
    client->SendSerialized(Greeting());
    clients.emplace(conn, client);
    newClients.push_back(client);
}

void WsServerContext::RemoveClient(const mg_connection* conn)
{
    std::unique_lock lock(mutex);
    const auto client = clients.extract(conn).mapped();
    std::erase(newClients, client);
    lock.unlock();
    client->Close();
}

void WsServerContext::HandleClientMessage(std::string_view text)
{
    if (auto command = WsCmd::FromText(text)) {
        commands.Push(std::move(command));
    }
}
