#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

struct ChildOptions
{
    /// Standard input is a pipe that stays open, and silent, until the child is waited for or let go.
    /// Otherwise it is at its end from the start.
    bool keepInputOpen = false;
    /// Standard output and standard error are discarded unless captured. Neither can ever block the child.
    bool captureOutput = false;
    bool captureErrors = false;
    /// Signals from our terminal pass the child by, and killing it also kills the processes that it started.
    bool ownProcessGroup = false;
    /// Empty for ours. A relative path to the program starts from this folder.
    std::filesystem::path workingFolder{};
    /// "NAME=value" entries that are added to our environment or replace one of its entries.
    std::vector<std::string> environment{};
};

/// A running or ended program. It is started without a shell, inherits none of our descriptors and none of our signal
/// settings, and dies with this object unless it is detached. For one thread at a time.
class ChildProcess
{
public:
    /// `arguments[0]` is the program: a path, or a name to look for on PATH. Nothing if it cannot be started.
    [[nodiscard]] static std::optional<ChildProcess> Start(const std::vector<std::string>& arguments,
                                                           const ChildOptions& options = {});

    ChildProcess(ChildProcess&&) noexcept;
    ChildProcess& operator=(ChildProcess&&) noexcept;
    ~ChildProcess();

    /// Does not wait. False once the child is killed or detached.
    [[nodiscard]] bool IsRunning();

    /// Closes the child's input and waits for its end; a stop request, from any thread, kills it.
    /// Gives the exit code, as often as it is asked, or nothing if a signal ended the child or it is detached.
    [[nodiscard]] std::optional<int> Wait(const std::stop_token& stop = {});

    /// Ends the child at once, without asking it. Does nothing once it has ended or is detached.
    void Kill();

    /// Closes the child's input and lets it run on, even past our own end. It leaves no zombie.
    void Detach();

    /// What the child has written so far to the streams that are captured.
    [[nodiscard]] std::string Output() const;

private:
    struct Native;

    explicit ChildProcess(std::unique_ptr<Native> native);

    std::unique_ptr<Native> native;
};

/// From now on, writing to a pipe that nobody reads is an error of that write rather than the end of this process.
void SurviveBrokenPipes();

/// The first executable file of that name in the folders of PATH, as an absolute path.
[[nodiscard]] std::optional<std::filesystem::path> FindProgram(std::string_view name);

} // namespace Platform
