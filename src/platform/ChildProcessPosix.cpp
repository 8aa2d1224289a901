/*
 * Starts programs with posix_spawnp and follows each one until its status is collected or it is
 * handed to a background thread. Start turns the options into file actions, signal attributes and
 * an environment, then stores the pid in Native. That pid is the shared state from there on:
 * anything but NoProcess means a child that still has to be reaped, and Reap or Detach clears it.
 * Captured output lies in a memory file, which can be read while the child runs or after its end.
 */
#include "platform/ChildProcess.h"
#include "platform/FileDescriptor.h"

#include <fcntl.h>
#include <signal.h>
#include <spawn.h>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <mutex>
#include <ranges>
#include <thread>

namespace Platform {
namespace {

constexpr pid_t NoProcess = -1;
constexpr const char* NullDevice = "/dev/null";

/// Collects the exit status of detached children. It polls, since SIGCHLD and waiting for any child are not ours to
/// take: libraries start children too.
class Reaper
{
public:
    static void Adopt(pid_t pid)
    {
        static Reaper reaper;
        const std::scoped_lock lock(reaper.mutex);
        reaper.children.push_back(pid);
        reaper.adopted.notify_one();
    }

private:
    static constexpr std::chrono::milliseconds PollInterval{250};

    void Run(const std::stop_token& stop)
    {
        std::unique_lock lock(mutex);
        // Sleeps without polling while there is nothing to collect. The wait also returns true
        // when a stop finds children left, hence the second test; those children run on.
        while (adopted.wait(lock, stop, [this] { return !children.empty(); }) && !stop.stop_requested()) {
            // Zero means still running. The pid means collected and -1 that there is nothing to
            // collect, so both leave the list.
            std::erase_if(children, [](pid_t pid) { return waitpid(pid, nullptr, WNOHANG) != 0; });
            adopted.wait_for(lock, stop, PollInterval, [] { return false; });
        }
    }

    std::mutex mutex;
    std::condition_variable_any adopted;
    std::vector<pid_t> children;
    // Declared last, so that the thread starts after the members it uses exist and is joined
    // before they go.
    std::jthread thread{[this](const std::stop_token& stop) { Run(stop); }};
};

/// What happens to the child's descriptors and working folder before its program starts.
class FileActions
{
public:
    FileActions() { posix_spawn_file_actions_init(&actions); }
    FileActions(const FileActions&) = delete;
    FileActions& operator=(const FileActions&) = delete;
    ~FileActions() { posix_spawn_file_actions_destroy(&actions); }

    [[nodiscard]] bool Configure(const ChildOptions& options, int input, int output)
    {
        // The child carries these out in order, so the descriptors are duplicated before
        // everything above standard error is closed. Both captured streams get the same open file
        // and share its write position, which keeps them from overwriting each other.
        return Connect(STDIN_FILENO, options.keepInputOpen, input) &&
               Connect(STDOUT_FILENO, options.captureOutput, output) &&
               Connect(STDERR_FILENO, options.captureErrors, output) &&
               posix_spawn_file_actions_addclosefrom_np(&actions, STDERR_FILENO + 1) == 0 &&
               (options.workingFolder.empty() ||
                posix_spawn_file_actions_addchdir_np(&actions, options.workingFolder.c_str()) == 0);
    }

    const posix_spawn_file_actions_t* Get() const { return &actions; }

private:
    bool Connect(int stream, bool wanted, int descriptor)
    {
        return (wanted ? posix_spawn_file_actions_adddup2(&actions, descriptor, stream)
                       : posix_spawn_file_actions_addopen(&actions, stream, NullDevice, O_RDWR, 0)) == 0;
    }

    posix_spawn_file_actions_t actions{};
};

/// No signal blocked or ignored, whatever we and our libraries do with them.
class SpawnAttributes
{
public:
    explicit SpawnAttributes(bool ownProcessGroup)
    {
        posix_spawnattr_init(&attributes);
        sigset_t signals;
        sigemptyset(&signals);
        posix_spawnattr_setsigmask(&attributes, &signals);
        sigfillset(&signals);
        posix_spawnattr_setsigdefault(&attributes, &signals);
        // The group attribute is left at 0, which makes the child the leader of a new group whose
        // number is its pid. SendKill counts on that.
        posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF |
                                                  (ownProcessGroup ? POSIX_SPAWN_SETPGROUP : 0));
    }
    SpawnAttributes(const SpawnAttributes&) = delete;
    SpawnAttributes& operator=(const SpawnAttributes&) = delete;
    ~SpawnAttributes() { posix_spawnattr_destroy(&attributes); }

    const posix_spawnattr_t* Get() const { return &attributes; }

private:
    posix_spawnattr_t attributes{};
};

std::vector<std::string> EnvironmentWith(const std::vector<std::string>& overrides)
{
    std::vector<std::string> entries = overrides;
    for (char** inherited = environ; *inherited != nullptr; ++inherited) {
        const std::string_view entry = *inherited;
        // The sign is part of the comparison: an override "PATHS=x" does not start with "PATH=",
        // so PATH stays. An entry without a sign gives an empty prefix, since npos + 1 is 0, and
        // is kept only without overrides.
        const std::string_view nameAndSign = entry.substr(0, entry.find('=') + 1);
        if (std::ranges::none_of(overrides, [&](const std::string& other) { return other.starts_with(nameAndSign); })) {
            entries.emplace_back(entry);
        }
    }
    return entries;
}

/// The null-terminated array that the system takes. It points into `texts`.
std::vector<char*> PointersTo(const std::vector<std::string>& texts)
{
    std::vector<char*> pointers;
    pointers.reserve(texts.size() + 1);
    for (const std::string& text : texts) {
        pointers.push_back(const_cast<char*>(text.c_str()));
    }
    pointers.push_back(nullptr);
    return pointers;
}

} // namespace

struct ChildProcess::Native
{
    /// Valid until the child is reaped or detached. Until then the system cannot give the number to another process.
    pid_t pid = NoProcess;
    bool ownProcessGroup = false;
    std::optional<int> exitCode;
    FileDescriptor input;
    /// A file in memory. Unlike a pipe it needs no reader while the child runs.
    FileDescriptor output;

    ~Native() { Kill(); }

    // A negative pid addresses the whole group. Call it only while there is a child: kill takes
    // -1, the value of NoProcess, for every process that we may signal.
    void SendKill() const { kill(ownProcessGroup ? -pid : pid, SIGKILL); }

    void Kill()
    {
        if (pid != NoProcess) {
            SendKill();
            // A child that had already ended by itself is past the signal, and its own exit code
            // is still stored here.
            Reap(0);
        }
        input = {};
    }

    void Reap(int flags)
    {
        int status = 0;
        const pid_t result = TEMP_FAILURE_RETRY(waitpid(pid, &status, flags));
        if (result == pid && WIFEXITED(status)) {
            exitCode = WEXITSTATUS(status);
        }
        // Zero comes only with WNOHANG and means still running. A failure clears the pid too, and
        // leaves no exit code.
        if (result != 0) {
            pid = NoProcess;
        }
    }

    /// Leaves the child unreaped, so that a late stop request cannot hit another process.
    void AwaitEnd(const std::stop_token& stop) const
    {
        // A stop requested earlier kills in this constructor. The destructor waits for a callback
        // that is running on another thread, so none can fire once Wait goes on to reap.
        const std::stop_callback killOnStop(stop, [this] { SendKill(); });
        siginfo_t info{};
        TEMP_FAILURE_RETRY(waitid(P_PID, static_cast<id_t>(pid), &info, WEXITED | WNOWAIT));
    }
};

std::optional<ChildProcess> ChildProcess::Start(const std::vector<std::string>& arguments, const ChildOptions& options)
{
    const auto wouldBeCut = [](const std::string& argument) { return argument.find('\0') != std::string::npos; };
    if (arguments.empty() || std::ranges::any_of(arguments, wouldBeCut)) {
        return std::nullopt;
    }

    auto native = std::make_unique<Native>();
    native->ownProcessGroup = options.ownProcessGroup;
    FileDescriptor childInput;
    if (std::array<int, 2> ends{}; options.keepInputOpen && pipe2(ends.data(), O_CLOEXEC) == 0) {
        childInput = FileDescriptor(ends[0]);
        native->input = FileDescriptor(ends[1]);
    }
    if (options.captureOutput || options.captureErrors) {
        native->output = FileDescriptor(memfd_create("child-output", MFD_CLOEXEC));
    }

    // A descriptor that could not be opened is refused here.
    FileActions actions;
    if (!actions.Configure(options, childInput.Get(), native->output.Get())) {
        return std::nullopt;
    }
    const SpawnAttributes attributes(options.ownProcessGroup);
    const std::vector<std::string> environment = EnvironmentWith(options.environment);
    pid_t pid = NoProcess;
    if (posix_spawnp(&pid, arguments.front().c_str(), actions.Get(), attributes.Get(), PointersTo(arguments).data(),
                     PointersTo(environment).data()) != 0) {
        return std::nullopt;
    }
    native->pid = pid;
    return ChildProcess(std::move(native));
}

ChildProcess::ChildProcess(std::unique_ptr<Native> native) : native(std::move(native)) {}
ChildProcess::ChildProcess(ChildProcess&&) noexcept = default;
// The Native that is replaced is destroyed, which kills a child it still holds. A moved-from
// object has no Native and can only be assigned to or destroyed.
ChildProcess& ChildProcess::operator=(ChildProcess&&) noexcept = default;
ChildProcess::~ChildProcess() = default;

bool ChildProcess::IsRunning()
{
    if (native->pid != NoProcess) {
        native->Reap(WNOHANG);
    }
    return native->pid != NoProcess;
}

std::optional<int> ChildProcess::Wait(const std::stop_token& stop)
{
    // Comes first, since a child that reads to the end of its input would otherwise never exit.
    native->input = {};
    if (native->pid != NoProcess) {
        native->AwaitEnd(stop);
        native->Reap(0);
    }
    return native->exitCode;
}

void ChildProcess::Kill()
{
    native->Kill();
}

void ChildProcess::Detach()
{
    // A child that has already ended is reaped here rather than handed over. Clearing the pid
    // keeps our destructor from killing one that runs on.
    if (IsRunning()) {
        Reaper::Adopt(std::exchange(native->pid, NoProcess));
    }
    native->input = {};
    native->exitCode.reset();
}

std::string ChildProcess::Output() const
{
    std::string text;
    std::array<char, 4096> chunk{};
    for (;;) {
        // An explicit offset leaves alone the position that the child writes at. For 5000 bytes
        // the counts are 4096, 904 and 0. Without a captured stream the read fails and the text is
        // empty.
        const ssize_t count = pread(native->output.Get(), chunk.data(), chunk.size(), static_cast<off_t>(text.size()));
        if (count <= 0) {
            return text;
        }
        text.append(chunk.data(), static_cast<size_t>(count));
    }
}

void SurviveBrokenPipes()
{
    // Unlike ignoring the signal, a handler is not passed on to the programs that libraries start.
    struct sigaction action = {};
    action.sa_handler = [](int) {};
    action.sa_flags = SA_RESTART;
    sigaction(SIGPIPE, &action, nullptr);
}

std::optional<std::filesystem::path> FindProgram(std::string_view name)
{
    const char* variable = std::getenv("PATH");
    const std::string_view folders = variable != nullptr ? variable : "/bin:/usr/bin";
    for (const auto folder : std::views::split(folders, ':')) {
        std::error_code error;
        // An empty entry in PATH, as in "/bin::/usr/bin", leaves the bare name and so means the
        // current folder.
        const auto candidate =
            std::filesystem::absolute(std::filesystem::path(folder.begin(), folder.end()) / name, error);
        if (std::filesystem::is_regular_file(candidate, error) && access(candidate.c_str(), X_OK) == 0) {
            return candidate;
        }
    }
    return std::nullopt;
}

} // namespace Platform
