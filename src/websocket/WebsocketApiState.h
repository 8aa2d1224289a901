#pragma once

#include "core/state/Reflect.h"

#include <string>

struct WebsocketApiState
{
    static constexpr const char* TypeName = "WebsocketApiState";
    static constexpr const char* InstanceName = "WebsocketApi";
    static constexpr const char* DefaultPort = "8080";

    /// Takes effect at the server's next start.
    std::string port = DefaultPort;
    /// The user's wish, which a failed start leaves as it is.
    bool serverActive = false;

    QVX_REFLECT(port, serverActive);
};
