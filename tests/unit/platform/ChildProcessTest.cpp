/*
 * Starts real shell scripts as child processes and checks what they receive, what their output and
 * exit codes look like from outside, and how they end. Scripts report through captured output,
 * often their own process id, which the tests then probe with signals or through /proc. Conditions
 * that depend on another process are polled with WaitUntil, while Wait collects the exit. The last
 * test covers the search for programs on PATH.
 */
#include "platform/ChildProcess.h"

#include "platform/FileDescriptor.h"
#include "support/FakePrograms.h"
#include "support/WaitUntil.h"

#include <fcntl.h>
#include <gmock/gmock.h>
#include <signal.h>

#include <fstream>

namespace fs = std::filesystem;
using Platform::ChildProcess;

namespace {

ChildProcess Shell(const std::string& script, const Platform::ChildOptions& options = {.captureOutput = true})
{
    return ChildProcess::Start({"sh", "-c", script}, options).value();
}

/// Of a script that prints a process id.
pid_t PrintedId(const ChildProcess& child)
{
    // The newline shows that the whole number has arrived, since output may come in pieces.
    EXPECT_TRUE(WaitUntil([&] { return child.Output().ends_with('\n'); }));
    return std::stoi(child.Output());
}

/// A zombie still exists.
bool Exists(pid_t pid)
{
    // Signal 0 is not delivered; it only checks that the process is there.
    return kill(pid, 0) == 0;
}

TEST(ChildProcess, PassesArgumentsUnalteredAndKeepsTheExitCode)
{
    // The second "sh" becomes $0, so "$@" holds the last three arguments. Brackets make the empty
    // one visible, and the noise on the error stream must stay out of the output.
    auto child =
        ChildProcess::Start({"sh", "-c", "printf '[%s]' \"$@\"; echo noise >&2; exit 3", "sh", "a b", "", "$(x);'*"},
                            {.captureOutput = true});
    ASSERT_TRUE(child);
    EXPECT_EQ(child->Wait(), 3);
    // The process can be reaped only once, so a second Wait has to give the remembered code.
    EXPECT_EQ(child->Wait(), 3);
    EXPECT_FALSE(child->IsRunning());
    EXPECT_EQ(child->Output(), "[a b][][$(x);'*]");
}

TEST(ChildProcess, RefusesWhatCannotBeStarted)
{
    const TempFolder folder;
    const fs::path needsAShell = folder.Path() / "text";
    // Executable, but without a "#!" line. The system refuses to run such a file, while a C
    // library search such as execvp would hand it to a shell.
    std::ofstream(needsAShell) << "exit 0\n";
    fs::permissions(needsAShell, fs::perms::owner_all);

    EXPECT_FALSE(ChildProcess::Start({}));
    EXPECT_FALSE(ChildProcess::Start({"no-such-program"}));
    EXPECT_FALSE(ChildProcess::Start({needsAShell}));
    // The explicit length of 7 keeps the zero byte inside the string; a C argument would end
    // there, as "cut".
    EXPECT_FALSE(ChildProcess::Start({"true", std::string("cut\0off", 7)}));
    EXPECT_FALSE(ChildProcess::Start({"true"}, {.workingFolder = folder.Path() / "missing"}));
}

TEST(ChildProcess, RunsInTheGivenFolderAndEnvironment)
{
    const TempFolder folder;
    // HOME is replaced while PATH is still inherited, and the error stream lands in the same
    // output in order. As pwd -P resolves links, the expected folder is made canonical too.
    auto child = Shell("pwd -P; echo $HOME >&2; echo $PATH", {.captureOutput = true,
                                                              .captureErrors = true,
                                                              .workingFolder = folder.Path(),
                                                              .environment = {"HOME=/elsewhere"}});
    EXPECT_EQ(child.Wait(), 0);
    EXPECT_EQ(child.Output(), fs::canonical(folder.Path()).string() + "\n/elsewhere\n" + std::getenv("PATH") + '\n');
}

TEST(ChildProcess, InheritsNoDescriptorAndNoSignalSetting)
{
    // Opened without O_CLOEXEC, so an ordinary fork and exec would pass it on. The script's test
    // exits with 1 when the descriptor is absent.
    const Platform::FileDescriptor leaky(open("/dev/null", O_RDONLY));
    EXPECT_EQ(Shell("test -e /proc/$$/fd/" + std::to_string(leaky.Get())).Wait(), 1);

    sigset_t blocked;
    sigemptyset(&blocked);
    sigaddset(&blocked, SIGUSR1);
    // Blocked and ignored signals both survive exec. Had the child inherited either setting, its
    // kill would do nothing and it would exit with 0; death by the signal gives no exit code.
    pthread_sigmask(SIG_BLOCK, &blocked, nullptr);
    const auto handler = signal(SIGUSR2, SIG_IGN);
    EXPECT_EQ(Shell("kill -USR1 $$; exit 0").Wait(), std::nullopt);
    EXPECT_EQ(Shell("kill -USR2 $$; exit 0").Wait(), std::nullopt);
    signal(SIGUSR2, handler);
    pthread_sigmask(SIG_UNBLOCK, &blocked, nullptr);
}

TEST(ChildProcess, IsNeverBlockedByItsOutput)
{
    for (const bool capture : {false, true}) {
        // A million bytes exceed the usual 64 KiB of a Linux pipe, so the child can finish only if
        // its output is drained or discarded while IsRunning is polled.
        auto child = Shell("head -c 1000000 /dev/zero", {.captureOutput = capture});
        ASSERT_TRUE(WaitUntil([&] { return !child.IsRunning(); }));
        EXPECT_EQ(child.Wait(), 0);
        EXPECT_EQ(child.Output().size(), capture ? 1'000'000u : 0u);
    }
}

TEST(ChildProcess, InputKeptOpenEndsOnlyWithTheWait)
{
    auto starved = Shell("cat");
    EXPECT_TRUE(WaitUntil([&] { return !starved.IsRunning(); }));

    // The first cat must find an open but silent input, so timeout ends it and echo prints 124.
    // The second cat ends only at the end of input, which Wait has to bring about.
    auto fed = Shell("timeout 0.1 cat; echo $?; cat", {.keepInputOpen = true, .captureOutput = true});
    EXPECT_TRUE(WaitUntil([&] { return !fed.Output().empty(); }));
    EXPECT_EQ(fed.Output(), "124\n") << "reading should have timed out";
    EXPECT_EQ(fed.Wait(), 0);
}

TEST(ChildProcess, KillStopAndDestructionLeaveNothingBehind)
{
    const std::function<void(ChildProcess&)> endings[] = {
        [](ChildProcess& child) { child.Kill(); },
        [](ChildProcess& child) { const ChildProcess doomed = std::move(child); },
        [](ChildProcess& child) {
            // The jthread's destructor requests a stop and then joins, so Wait has returned before
            // the ending is over.
            const std::jthread waiter([&](std::stop_token stop) { EXPECT_EQ(child.Wait(stop), std::nullopt); });
        },
    };
    for (const auto& end : endings) {
        // An ignored TERM stays ignored across exec, so a polite request can't end this child.
        // Exec also keeps the process id, so the printed one is that of sleep.
        auto child = Shell("trap '' TERM; echo $$; exec sleep 600");
        const pid_t pid = PrintedId(child);
        EXPECT_TRUE(child.IsRunning());
        end(child);
        // As a zombie would still count, this shows that the child was reaped as well as killed.
        EXPECT_FALSE(Exists(pid));
    }
}

TEST(ChildProcess, KillingAGroupReachesTheChildsOwnChildren)
{
    auto child = Shell("sleep 600 & echo $!; wait", {.captureOutput = true, .ownProcessGroup = true});
    // $! is the id of the background sleep, not of the shell. A zombie has no readable exe link,
    // so the check doesn't depend on how soon the orphan is reaped by whoever adopts it.
    const fs::path program = fs::path("/proc") / std::to_string(PrintedId(child)) / "exe";
    ASSERT_TRUE(fs::exists(program));
    child.Kill();
    std::error_code error;
    EXPECT_TRUE(WaitUntil([&] { return !fs::exists(program, error); }));
}

TEST(ChildProcess, DetachedChildRunsOnAndIsReaped)
{
    pid_t pid = 0;
    {
        auto child = Shell("echo $$; exec sleep 600");
        pid = PrintedId(child);
        child.Detach();
        EXPECT_FALSE(child.IsRunning());
        EXPECT_EQ(child.Wait(), std::nullopt);
    }
    ASSERT_TRUE(Exists(pid));
    // Here TERM is not ignored, and Exists turns false only once the detached child has been
    // reaped.
    kill(pid, SIGTERM);
    EXPECT_TRUE(WaitUntil([&] { return !Exists(pid); }));
}

TEST(FindProgram, TakesTheFirstExecutableFileOnPath)
{
    FakePrograms later;
    later.Install("tool", "");
    const auto expected = Platform::FindProgram("tool");
    ASSERT_TRUE(expected);

    // Each FakePrograms puts its folder in front of the current PATH, so the one made second is
    // searched first. Destruction in reverse order puts the original PATH back.
    FakePrograms earlier;
    earlier.Install("tool", "");
    const auto shadowing = Platform::FindProgram("tool");
    EXPECT_NE(shadowing, expected);
    // Without the execute permission the file must be passed over and the search go on.
    fs::permissions(shadowing.value(), fs::perms::owner_read);
    EXPECT_EQ(Platform::FindProgram("tool"), expected);
    EXPECT_EQ(Platform::FindProgram("no-such-program"), std::nullopt);
}

} // namespace
