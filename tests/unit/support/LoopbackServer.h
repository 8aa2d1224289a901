#pragma once

#include "platform/FileDescriptor.h"

#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

/// An HTTP server on a free loopback port whose answers the test writes, so they can also be broken ones.
class LoopbackServer
{
public:
    LoopbackServer();
    ~LoopbackServer();

    std::string Url(const std::string& path, const std::string& host = "127.0.0.1") const;

    /// Each of these sets the answer for a path, which is 404 until then, and gives the path's address.
    std::string Serve(const std::string& path, const std::string& content);
    std::string Redirect(const std::string& path, const std::string& target);
    /// Sends these bytes and hangs up.
    std::string Answer(const std::string& path, const std::string& response);
    /// Sends half of the content that it announces, and then nothing for as long as the client waits.
    std::string Stall(const std::string& path);

    /// The paths that have been asked for, in their order.
    std::vector<std::string> Requests() const;

private:
    void Run();

    Platform::FileDescriptor listener;
    int port = 0;
    mutable std::mutex mutex;
    std::map<std::string, std::string> responses;
    std::vector<std::string> requests;
    std::jthread thread;
};
