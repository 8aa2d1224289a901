#include "core/ui/ModalTask.h"

#include "core/text/Localization.h"
#include "core/ui/Widgets.h"
#include "platform/Thread.h"

#include <algorithm>
#include <cmath>

namespace {

/// A task that is done sooner shows no text, which could only flicker.
constexpr float QuietSeconds = 0.1f;

} // namespace

bool QVX_ModalTask::Submit(std::unique_ptr<QVX_BlockingTask> newTask)
{
    if (task) {
        return false;
    }
    task = std::move(newTask);
    return true;
}

void QVX_ModalTask::Show()
{
    if (!task) {
        return;
    }
    if (!worker.joinable()) {
        Start();
    }
    elapsed += ImGui::GetIO().DeltaTime;

    const bool finished = !running;
    DrawPopup(finished);
    if (finished) {
        worker.join();
        task.reset();
    }
}

void QVX_ModalTask::Start()
{
    elapsed = 0.f;
    running = true;
    worker = Platform::StartThread("BlockingTaskThread", [this](const std::stop_token&) {
        task->function(*task);
        running = false;
    });
}

void QVX_ModalTask::DrawPopup(bool close) const
{
    const std::string title = TrLabel(Tr::RUNNING_TASK, "RUNNING_TASK");
    ImGui::OpenPopup(title.c_str());
    if (!task->dimBackground) {
        ImGui::PushStyleVar(ImGuiStyleVar_Alpha, std::min(elapsed * elapsed, 1.f));
        ImGui::PushStyleColor(ImGuiCol_ModalWindowDimBg, IM_COL32_BLACK_TRANS);
    }
    if (ImGui::BeginPopupModal(title.c_str(), nullptr, ImGuiWindowFlags_AlwaysAutoResize)) {
        if (elapsed >= QuietSeconds) {
            DrawProgress();
        }
        if (close) {
            ImGui::CloseCurrentPopup();
        }
        ImGui::EndPopup();
    }
    if (!task->dimBackground) {
        ImGui::PopStyleColor();
        ImGui::PopStyleVar();
    }
}

void QVX_ModalTask::DrawProgress() const
{
    const int32_t progress = task->progress;
    const int32_t maxProgress = task->maxProgress;
    if (maxProgress > 0) {
        ImGui::Text("%s (%d/%d)", TrText(Tr::THIS_MAY_TAKE_A_WHILE), progress, maxProgress);
    } else {
        ImGui::TextUnformatted(TrText(Tr::THIS_MAY_TAKE_A_WHILE));
    }

    ImGui::SameLine();
    const float fontSize = ImGui::GetFontSize();
    QVX_Widgets::Spinner("BlockingTaskSpinner", fontSize / 2.f, std::trunc(fontSize / 4.f),
                         ImGui::GetColorU32(ImGuiCol_ButtonActive));
    if (maxProgress > 0) {
        ImGui::ProgressBar(static_cast<float>(progress) / static_cast<float>(maxProgress), {-1.f, 0.f},
                           task->progressText);
    }
}
