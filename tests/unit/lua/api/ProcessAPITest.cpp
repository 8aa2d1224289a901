/*
 * Starts real child processes from Lua and checks their arguments, exit codes and lifetimes.
 * StartSleeper passes the child's id to C++ through a file. Exists then asks the system about that
 * id, whatever Lua says of the child.
 */
#include "lua/ExtensionFixture.h"
#include "support/WaitUntil.h"

#include <csignal>

using namespace testing;

namespace {

class ProcessAPITest : public ExtensionFixture
{
protected:
    /// Starts a child that sleeps, as the global `child`, runs `code`, and gives the child's id.
    pid_t StartSleeper(const std::string& code)
    {
        const auto file = folder / "pid";
        // Otherwise a second call could read the first child's id.
        std::filesystem::remove(file);
        EXPECT_EQ(
            ErrorsOf("child = Process.new('sh', '-c', 'echo $$ >$0; exec sleep 60', '" + file.string() + "') " + code),
            "");
        // The shell creates the file before it writes the id, so only the newline shows that the
        // number is complete. `exec` keeps that id for `sleep`.
        EXPECT_TRUE(WaitUntil([&] { return ReadText(file).ends_with('\n'); }));
        return std::stoi(ReadText(file));
    }

    static bool Exists(pid_t pid) { return kill(pid, 0) == 0; }
};

TEST_F(ProcessAPITest, PassesArgumentsAsTheyAreAndGivesTheExitCode)
{
    EXPECT_EQ(ErrorsOf(R"(
        local child = Process.new('sh', '-c', 'cat; echo unread; [ "$0" = "a; *" ] && exit $1', 'a; *', 3)
        assert(child:alive())
        assert(child:join() == 3 and child:join() == 3 and not child:alive())

        child = Process.new('sleep', 60)
        child:kill() child:kill() child:detach()
        assert(not child:alive() and child:join() == -1)
        assert(Process.new('no such program') == nil))"),
              "");
    EXPECT_THAT(ErrorsOf("Process.new('true', {})"), HasSubstr("Provided argument can't be turned into a string."));
    EXPECT_THAT(ErrorsOf("Process.new('true').join()"), HasSubstr("Process"));
}

TEST_F(ProcessAPITest, AChildEndsWithItsExtensionUnlessItIsDetached)
{
    const pid_t owned = StartSleeper("");
    EXPECT_TRUE(Exists(owned));
    const pid_t detached = StartSleeper("child:detach() assert(not child:alive() and child:join() == -1)");
    // Running the second script replaced the first extension, and its child went with it. A child
    // that nobody had waited for would still answer signal 0.
    EXPECT_FALSE(Exists(owned));

    Named("Test").Shutdown();
    ASSERT_TRUE(Exists(detached));
    kill(detached, SIGKILL);
    EXPECT_TRUE(WaitUntil([&] { return !Exists(detached); }));
}

} // namespace
