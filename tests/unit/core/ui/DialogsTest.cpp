/*
 * Checks the desktop dialogs by putting fake programs in place of the real ones and looking at the
 * arguments they receive. A dialog runs as a separate process, so its answer arrives later: the
 * process ends first, and the callback runs only when the fixture settles. Tests therefore either
 * settle before they look at a result, or wait for a condition when they want the state in
 * between. The last two tests also make sure that no child process remains.
 */
#include "core/ui/Dialogs.h"

#include "core/events/EventBus.h"
#include "support/FakeDialogs.h"
#include "support/WaitUntil.h"

#include <gmock/gmock.h>
#include <sys/wait.h>

#include <fstream>

namespace fs = std::filesystem;
using testing::Contains;
using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::IsSupersetOf;
using testing::Optional;
using Util::YesNoCancel;

namespace {

class Dialogs : public testing::Test
{
protected:
    // The callback writes to a local variable by reference, so Settle must deliver it before this
    // returns. An empty result means that no answer came.
    std::optional<YesNoCancel> Ask()
    {
        std::optional<YesNoCancel> answer;
        Util::YesNoCancelDialog("Title", "Save?", [&](YesNoCancel given) { answer = given; });
        dialogs.Settle();
        return answer;
    }

    FakeDialogs::Shown LastShown()
    {
        dialogs.Settle();
        const auto shown = dialogs.ShownSoFar();
        // If nothing was shown, the index wraps to a huge value and at() throws, which fails the
        // test instead of reading past the end.
        return shown.at(shown.size() - 1);
    }

    TempFolder folder;
    FakeDialogs dialogs;
    // Empty until a callback runs. A cancelled file dialog sets it to an empty list, so the two
    // situations can be told apart.
    std::optional<Util::FileDialogResult> result;
    Util::FileDialogCallback keepResult = [this](const Util::FileDialogResult& paths) { result = paths; };
};

TEST_F(Dialogs, ChosenPathsArriveUnalteredInALaterFrame)
{
    // The paths contain a pipe, line breaks, both kinds of quotes and a backslash, which would
    // break a simple separator or unescaping step.
    const Util::FileDialogResult paths{"/z/a|b.mp4", "/a/two\nlines\n", "/-n/it's \\n \"日本\""};
    dialogs.Choose(paths);
    Util::OpenFileDialog("Open", {}, keepResult, true, {"Fonts", {"*.ttf", "*.otf"}});
    ASSERT_TRUE(WaitUntil([] { return !Util::IsAnyDialogOpen(); }));
    // The dialog process has ended, but the callback must wait for a later frame; LastShown then
    // settles and delivers it.
    EXPECT_FALSE(result);
    EXPECT_THAT(LastShown().arguments, IsSupersetOf({"--multiple", "--file-filter=Fonts | *.ttf *.otf"}));
    EXPECT_EQ(result, paths);

    dialogs.Choose({paths[1]});
    Util::SaveFileDialog("Save", {}, keepResult);
    EXPECT_THAT(LastShown().arguments, IsSupersetOf({"--save", "--confirm-overwrite"}));
    EXPECT_THAT(result, Optional(ElementsAre(paths[1])));

    dialogs.Choose({});
    Util::OpenDirectoryDialog("Folder", {}, keepResult);
    EXPECT_THAT(LastShown().arguments, Contains("--directory"));
    EXPECT_THAT(result, Optional(IsEmpty()));
}

TEST_F(Dialogs, StartPathsPassUnalteredUnlessTheyLeadNowhere)
{
    // The file does not exist but its folder does. That is a valid proposal for saving, while
    // opening needs an existing file and so starts without a path.
    const fs::path proposed = folder.Path() / "it's \"new\".funscript";
    Util::SaveFileDialog("", proposed, keepResult);
    EXPECT_EQ(LastShown().startPath, proposed);
    Util::SaveFileDialog("", folder.Path() / "gone" / "a.funscript", keepResult);
    EXPECT_EQ(LastShown().startPath, "");
    Util::OpenFileDialog("", proposed, keepResult);
    EXPECT_EQ(LastShown().startPath, "");
    Util::OpenDirectoryDialog("", folder.Path(), keepResult);
    EXPECT_EQ(LastShown().startPath, folder.Path().string() + '/');
}

TEST_F(Dialogs, AnAlertIsPlainValidTextWithoutQuotes)
{
    // Both kinds of quotes are removed, and the byte \xE9, which is not valid UTF-8 here, becomes
    // a question mark. Backslash and n stay two characters.
    Util::MessageBoxAlert("--'title'", "<b>\"caf\xE9\" 日本 \\n");
    const FakeDialogs::Shown shown = LastShown();
    EXPECT_EQ(shown.title, "--title");
    EXPECT_EQ(shown.message, "<b>caf? 日本 \\n");
    EXPECT_THAT(shown.arguments, Contains("--no-markup"));
}

TEST_F(Dialogs, AQuestionGivesTheUsersAnswer)
{
    for (const YesNoCancel answer : {YesNoCancel::Yes, YesNoCancel::No, YesNoCancel::Cancel}) {
        dialogs.Answer(answer);
        EXPECT_EQ(Ask(), answer);
    }
}

TEST_F(Dialogs, AFailureIsNeverYesOrNo)
{
    dialogs.programs.HideRealPrograms();
    // A printed "No" does not count when the exit code is unexpected or the program is killed, and
    // exit code 1 does not count when the output is something else.
    for (const char* failure : {"exit 255", "echo No; exit 5", "echo No; kill -KILL $$", "echo no display; exit 1"}) {
        dialogs.programs.Install("zenity", failure);
        EXPECT_EQ(Ask(), YesNoCancel::Cancel) << failure;
    }
}

TEST_F(Dialogs, WithoutZenityMessagesUseOurOwnBoxAndAFileDialogSaysWhatToInstall)
{
    FakePrograms system;
    system.HideRealPrograms();
    system.Install("quorvex-messagebox", "echo No; exit 1");
    EXPECT_EQ(Ask(), YesNoCancel::No);

    // There is no replacement for a file dialog, so the callback gets an empty list and the
    // message box names the program to install.
    Util::OpenFileDialog("Open", {}, keepResult);
    dialogs.Settle();
    EXPECT_THAT(result, Optional(IsEmpty()));
    EXPECT_THAT(system.Calls("quorvex-messagebox"), ElementsAre(ElementsAre("--question", "Title", "Save?"),
                                                                ElementsAre("--info", "Error", HasSubstr("zenity"))));
}

TEST_F(Dialogs, ClosingEndsOpenDialogsAndDropsEveryCallback)
{
    Util::OpenFileDialog("Answered", {}, keepResult);
    ASSERT_TRUE(WaitUntil([] { return !Util::IsAnyDialogOpen(); }));
    // With exec, sleep takes over the shell's process, so ending that process leaves no sleeping
    // child behind.
    dialogs.programs.Install("zenity", "exec sleep 600");
    Util::SaveFileDialog("Still open", {}, keepResult);
    Util::YesNoCancelDialog("Still open", "", [](YesNoCancel) { ADD_FAILURE(); });
    Util::MessageBoxAlert("Still open", "");
    // One answered dialog plus three still open. Closing earlier could miss a dialog whose program
    // has not started yet.
    ASSERT_TRUE(WaitUntil([&] { return dialogs.ShownSoFar().size() == 4; }));

    Util::CloseDialogs();
    QVX_EventBus::Process();
    EXPECT_FALSE(result);
    // With WNOHANG, waitpid gives 0 while a child is running and -1 when there is none.
    EXPECT_EQ(waitpid(-1, nullptr, WNOHANG), -1) << "a child is left";
}

TEST_F(Dialogs, OnlyFoldersAndWebAddressesReachTheDesktop)
{
    const fs::path file = folder.Path() / "program.desktop";
    std::ofstream{file};
    dialogs.programs.Install("xdg-open", "");
    EXPECT_FALSE(Util::ShowInExplorer(file));
    EXPECT_FALSE(Util::OpenInBrowser("--manual"));
    // A relative folder goes in, but the program must receive the absolute path, as expected
    // below.
    EXPECT_TRUE(Util::ShowInExplorer(fs::relative(folder.Path())));
    EXPECT_TRUE(Util::OpenInBrowser("http://localhost/?a=1&b=2"));

    ASSERT_TRUE(WaitUntil([&] { return dialogs.programs.Calls("xdg-open").size() == 2; }));
    // The two programs run independently, so their calls may be recorded in either order.
    EXPECT_THAT(dialogs.programs.Calls("xdg-open"),
                testing::UnorderedElementsAre(ElementsAre(fs::absolute(fs::relative(folder.Path())).string()),
                                              ElementsAre("http://localhost/?a=1&b=2")));
    EXPECT_TRUE(WaitUntil([] { return waitpid(-1, nullptr, WNOHANG) == -1; }));
}

} // namespace
