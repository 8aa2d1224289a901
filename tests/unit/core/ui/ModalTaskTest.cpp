/*
 * Runs a job that is held open on another thread and checks that the modal popup shows its
 * progress, that a second job is refused meanwhile, and that the runner takes jobs again once the
 * popup has closed.
 */
#include "core/ui/ModalTask.h"

#include "support/HeadlessUi.h"

#include <gmock/gmock.h>

#include <latch>

using testing::HasSubstr;
using testing::Not;

TEST(ModalTask, BlocksTheUiWithItsProgressUntilTheJobIsDone)
{
    std::latch begun(1);
    // Keeps the job from ending before a frame has shown its progress.
    std::latch mayFinish(1);
    QVX_ModalTask runner;
    HeadlessUi ui([&] { runner.Show(); });
    auto task = std::make_unique<QVX_BlockingTask>();
    task->maxProgress = 10;
    task->function = [&](QVX_BlockingTask& self) {
        self.progress = 3;
        begun.count_down();
        mayFinish.wait();
    };

    ASSERT_TRUE(runner.Submit(std::move(task)));
    EXPECT_FALSE(runner.Submit(std::make_unique<QVX_BlockingTask>()));
    ui.Frames(2);
    begun.wait();
    EXPECT_THAT(ui.DrawnText(), Not(HasSubstr("(3/10)")));
    ui.Frames(6);
    EXPECT_THAT(ui.DrawnText(), HasSubstr("(3/10)"));

    mayFinish.count_down();
    while (ImGui::IsPopupOpen("", ImGuiPopupFlags_AnyPopup)) {
        ui.Frames();
    }
    EXPECT_TRUE(runner.Submit(std::make_unique<QVX_BlockingTask>()));
}
