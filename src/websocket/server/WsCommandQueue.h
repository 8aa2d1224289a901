#pragma once

#include "websocket/messages/WsCommands.h"

#include <memory>
#include <mutex>
#include <utility>
#include <vector>

/// Takes commands from the server's workers to the main thread.
class WsCommandQueue
{
public:
    void Push(std::unique_ptr<WsCmd> command)
    {
        const std::scoped_lock lock(mutex);
        commands.push_back(std::move(command));
    }

    /// In the order of their arrival.
    std::vector<std::unique_ptr<WsCmd>> TakeAll()
    {
        const std::scoped_lock lock(mutex);
        return std::exchange(commands, {});
    }

private:
    std::mutex mutex;
    std::vector<std::unique_ptr<WsCmd>> commands;
};
