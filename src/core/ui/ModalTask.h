#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <thread>

struct QVX_BlockingTask
{
    /// Shown on the progress bar.
    const char* progressText = nullptr;
    std::atomic<int32_t> progress = 0;
    /// Below 1, there is no progress bar.
    std::atomic<int32_t> maxProgress = 0;
    /// The job. It runs on a worker thread, and may update the progress.
    std::function<void(QVX_BlockingTask&)> function;
    /// Otherwise the popup fades in over an undimmed window.
    bool dimBackground = true;
};

/// Runs one long job at a time on a worker thread, behind a modal popup.
class QVX_ModalTask
{
public:
    /// The next `Show` starts the task. False, and the task is dropped, while another one is there.
    [[nodiscard]] bool Submit(std::unique_ptr<QVX_BlockingTask> newTask);

    /// Called once a frame; draws nothing without a task.
    void Show();

private:
    void Start();
    void DrawPopup(bool close) const;
    void DrawProgress() const;

    float elapsed = 0.f;
    std::atomic<bool> running = false;
    std::unique_ptr<QVX_BlockingTask> task;
    std::jthread worker;
};
