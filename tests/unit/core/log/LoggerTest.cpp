#include "core/log/Logger.h"

#include "core/log/LogView.h"
#include "core/util/Paths.h"
#include "support/HeadlessUi.h"
#include "support/TempFolder.h"

#include <gmock/gmock.h>

#include <thread>

using testing::HasSubstr;
using testing::MatchesRegex;
using testing::Not;

TEST(Logger, WritesEachRecordAsOneLineOfAFreshFile)
{
    WriteText(Util::UserDataPath("QVX.log"), "from the last run\n");
    QVX_Logger::Init();
    QVX_Logger::Log(QVX_LogLevel::Warn, "100%s %d");
    QVX_Logger::Flush();
    std::jthread([] { QVX_LOG_INFO("ends a line itself\n"); }).join();
    QVX_Logger::LogRaw("[library]: ", "raw");
    QVX_LOG_ERROR("%s", std::string(2000, 'x').c_str());
    QVX_Logger::Shutdown();

    const std::string time = R"(\[ ?[0-9]+\.[0-9]{3}\])";
    EXPECT_THAT(ReadText(Util::UserDataPath("QVX.log")),
                MatchesRegex(time + "\\[WARN \\]: 100%s %d\n" + time + "\\[INFO \\]: ends a line itself\n" +
                             "\\[library\\]: raw\n" + time + "\\[ERROR\\]: x{1023}\n"));
}

TEST(LogView, FiltersCopiesAndClears)
{
    QVX_LogView view;
    HeadlessUi ui([&] { view.Draw("Log", nullptr); });
    view.AddLog("%s\n", "apple 50%\nbanana");
    ui.Frames(2);
    EXPECT_THAT(ui.DrawnText(), HasSubstr("banana"));

    ui.Click("Filter");
    ui.Type("app");
    EXPECT_THAT(ui.DrawnText(), AllOf(HasSubstr("apple 50%"), Not(HasSubstr("banana"))));
    ui.Click("Copy");
    EXPECT_EQ(ui.clipboard, "apple 50%\n");
    EXPECT_THAT(ui.LabelsWithSharedIds(), testing::IsEmpty());

    ui.Click("Clear");
    EXPECT_EQ(view.Text(), "");
}
