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

TEST(LogView, KeepsTheNewestLinesAndCountsTheOthers)
{
    QVX_LogView view(3);
    HeadlessUi ui([&] { view.Draw("Log", nullptr); });
    view.AddLog("one\ntwo\n");
    view.AddLog("three\nfour\nfi");
    EXPECT_EQ(view.Text(), "two\nthree\nfour\nfi");
    view.AddLog("ve\n");
    EXPECT_EQ(view.Text(), "three\nfour\nfive\n");
    for (int line = 6; line <= 20; ++line) {
        view.AddLog("%d\n", line);
    }
    EXPECT_EQ(view.Text(), "18\n19\n20\n");
    EXPECT_EQ(view.DroppedLines(), 17);
    ui.Frames(2);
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
