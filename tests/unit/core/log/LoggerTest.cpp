/*
 * Checks the logger through the file it writes, its log window and SDL's log output, and then the
 * log view by itself. The file tests call Init, log, and call Shutdown before they read the file,
 * which Init starts afresh. The logger is shared by all tests of the program, so a test must not
 * count on an empty log window. Tests that write very many records replace SDL's output meanwhile.
 */
#include "core/log/Logger.h"

#include "core/log/LogView.h"
#include "core/util/Paths.h"
#include "support/HeadlessUi.h"
#include "support/TempFolder.h"

#include <SDL_log.h>
#include <gmock/gmock.h>

#include <thread>
#include <utility>
#include <vector>

using testing::EndsWith;
using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

namespace {

/// The time at the start of a record.
const std::string Time = R"(\[ ?[0-9]+\.[0-9]{3}\])";

/// Keeps a flood of records off the test's output.
class SilentSdlLog
{
public:
    SilentSdlLog()
    {
        SDL_LogGetOutputFunction(&previousOutput, &previousData);
        SDL_LogSetOutputFunction([](void*, int, SDL_LogPriority, const char*) {}, nullptr);
    }
    // A copy would put the previous output back twice.
    SilentSdlLog(const SilentSdlLog&) = delete;
    SilentSdlLog& operator=(const SilentSdlLog&) = delete;
    ~SilentSdlLog() { SDL_LogSetOutputFunction(previousOutput, previousData); }

private:
    SDL_LogOutputFunction previousOutput = nullptr;
    void* previousData = nullptr;
};

} // namespace

TEST(Logger, WritesEachRecordAsOneLineOfAFreshFile)
{
    // Init has to throw this text away.
    WriteText(Util::UserDataPath("QVX.log"), "from the last run\n");
    QVX_Logger::Init();
    // Log takes its text as it is, so the percent signs are not read as a format.
    QVX_Logger::Log(QVX_LogLevel::Warn, "100%s %d");
    QVX_Logger::Flush();
    // The record brings its own line break and must not get a second one.
    std::jthread([] { QVX_LOG_INFO("ends a line itself\n"); }).join();
    QVX_Logger::LogRaw("[library]: ", "raw");
    // Formatted records are cut to 1023 characters.
    QVX_LOG_ERROR("%s", std::string(2000, 'x').c_str());
    QVX_Logger::Shutdown();

    EXPECT_THAT(ReadText(Util::UserDataPath("QVX.log")),
                MatchesRegex(Time + "\\[WARN \\]: 100%s %d\n" + Time + "\\[INFO \\]: ends a line itself\n" +
                             "\\[library\\]: raw\n" + Time + "\\[ERROR\\]: x{1023}\n"));
}

TEST(Logger, TheLogWindowKeepsTheNewestLines)
{
    const SilentSdlLog silent;
    bool open = true;
    HeadlessUi ui([&] { QVX_Logger::ShowLogWindow(&open); });
    ui.Frames(2);
    // Records of earlier tests may still be in the shared window.
    ui.Click("Clear");
    // Writes records 0 to 10004 for a limit of 10000 lines, so 0 to 4 are dropped.
    for (size_t record = 0; record < LogLines::MaxLines + 5; ++record) {
        QVX_LOG_INFO("record %zu", record);
    }
    ui.Click("Copy");
    EXPECT_THAT(ui.DrawnText(), HasSubstr("Lines dropped: 5"));
    EXPECT_EQ(std::ranges::count(ui.clipboard, '\n'), LogLines::MaxLines);
    EXPECT_THAT(ui.clipboard, AllOf(testing::StartsWith("[INFO]: record 5\n"), EndsWith("record 10004\n")));
}

TEST(Logger, StopsTheFileAtItsSizeWithALineThatSaysSo)
{
    const SilentSdlLog silent;
    constexpr size_t MaxFileBytes = size_t{64} << 20;
    const std::string text(1000, 'x');
    constexpr size_t Threads = 4;
    QVX_Logger::Init();
    {
        std::vector<std::jthread> threads;
        for (size_t thread = 0; thread < Threads; ++thread) {
            threads.emplace_back([&] {
                // Together the threads write 1 MiB more than the file may hold. The end of the
                // block joins them before Shutdown.
                for (size_t written = 0; written < (MaxFileBytes + (size_t{1} << 20)) / Threads;
                     written += text.size()) {
                    QVX_Logger::Log(QVX_LogLevel::Info, text);
                    QVX_Logger::Flush();
                }
            });
        }
    }
    QVX_Logger::Shutdown();

    const std::string file = ReadText(Util::UserDataPath("QVX.log"));
    EXPECT_LE(file.size(), MaxFileBytes);
    // The file must stop close to its limit, within two texts of 1000 bytes.
    EXPECT_GE(file.size(), MaxFileBytes - 2 * text.size());
    // Starts the search before the final line break, so that it finds the one ahead of the last
    // line.
    const size_t lastLine = file.rfind('\n', file.size() - 2) + 1;
    EXPECT_THAT(file.substr(lastLine), MatchesRegex(Time + "\\[WARN \\]: QVX.log has reached 64 MiB: .*\n"));
    EXPECT_THAT(file.substr(0, lastLine), Not(HasSubstr("WARN")));

    QVX_Logger::Init();
    QVX_LOG_INFO("next run");
    QVX_Logger::Shutdown();
    EXPECT_THAT(ReadText(Util::UserDataPath("QVX.log")), MatchesRegex(Time + "\\[INFO \\]: next run\n"));
}

TEST(Logger, SaysTheFileIsFullThoughTheProgramStopsThatMoment)
{
    const SilentSdlLog silent;
    bool stopped = false;
    SDL_LogSetOutputFunction(
        [](void* stopped, int, SDL_LogPriority priority, const char*) {
            // Shuts the logger down from inside SDL's output of the warning itself; the exchange
            // lets only the first warning do so.
            if (priority == SDL_LOG_PRIORITY_WARN && !std::exchange(*static_cast<bool*>(stopped), true)) {
                QVX_Logger::Shutdown();
            }
        },
        &stopped);
    const std::string text(1000, 'x');
    QVX_Logger::Init();
    // The bound ends the loop even if the warning never comes.
    for (size_t record = 0; !stopped && record < (size_t{128} << 20) / text.size(); ++record) {
        QVX_Logger::Log(QVX_LogLevel::Info, text);
    }
    QVX_Logger::Shutdown();

    ASSERT_TRUE(stopped);
    const std::string file = ReadText(Util::UserDataPath("QVX.log"));
    EXPECT_THAT(file.substr(file.rfind('\n', file.size() - 2) + 1),
                MatchesRegex(Time + "\\[WARN \\]: QVX.log has reached 64 MiB: .*\n"));
}

TEST(LogView, FiltersCopiesAndClears)
{
    QVX_LogView view;
    HeadlessUi ui([&] { view.Draw("Log", nullptr); });
    // Two lines in one call, the second unfinished; the percent sign is in the argument and not in
    // the format.
    view.AddLog("%s\n", "apple 50%\nbanana");
    ui.Frames(2);
    EXPECT_THAT(ui.DrawnText(), HasSubstr("banana"));

    ui.Click("Filter");
    ui.Type("app");
    EXPECT_THAT(ui.DrawnText(), AllOf(HasSubstr("apple 50%"), Not(HasSubstr("banana"))));
    // Copies only the lines that pass the filter.
    ui.Click("Copy");
    EXPECT_EQ(ui.clipboard, "apple 50%\n");
    EXPECT_THAT(ui.LabelsWithSharedIds(), testing::IsEmpty());

    ui.Click("Clear");
    EXPECT_EQ(view.Text(), "");
}

TEST(LogView, ShowsHowManyLinesItDropped)
{
    QVX_LogView view(LogLines(3, LogLines::MaxBytes));
    HeadlessUi ui([&] { view.Draw("Log", nullptr); });
    for (int line = 1; line <= 20; ++line) {
        view.AddLog("%d\n", line);
    }
    EXPECT_EQ(view.Text(), "18\n19\n20\n");
    ui.Frames(2);
    // The line breaks around 17 tell a drawn line from the count, which is 17 too.
    EXPECT_THAT(ui.DrawnText(), AllOf(HasSubstr("Lines dropped: 17"), HasSubstr("18"), Not(HasSubstr("\n17\n"))));

    ui.Click("Filter");
    ui.Type("1");
    EXPECT_THAT(ui.DrawnText(), AllOf(HasSubstr("19"), Not(HasSubstr("20")), Not(HasSubstr("\n17\n"))));
    ui.Click("Copy");
    EXPECT_EQ(ui.clipboard, "18\n19\n");

    ui.Click("Clear");
    EXPECT_EQ(view.DroppedLines(), 0);
    EXPECT_THAT(ui.DrawnText(), Not(HasSubstr("Lines dropped")));
}
