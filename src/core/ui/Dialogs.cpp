/*
 * Runs each desktop dialog on a thread of its own, where the platform call may block, and hands
 * the answer back through the event bus, so that the callback runs on the main thread. The public
 * functions pack their arguments into a job, DialogThreads starts it, and Deliver queues the
 * outcome. Open dialogs share one stop token; stopping it ends them and also voids the answers
 * still waiting in the queue.
 */
#include "core/ui/Dialogs.h"

#include "core/events/EventBus.h"
#include "core/log/Logger.h"
#include "core/text/Localization.h"
#include "core/util/Paths.h"
#include "platform/Desktop.h"
#include "platform/Thread.h"

#include <atomic>
#include <list>
#include <mutex>
#include <utility>

namespace Util {
namespace {

using Platform::FileDialogKind;

/// Owns the thread of every open dialog.
class DialogThreads
{
public:
    static DialogThreads& Get()
    {
        static DialogThreads threads;
        return threads;
    }

    // Without this, only the threads' own tokens would be stopped, which no job looks at, and the
    // joins would wait for the user.
    ~DialogThreads() { CloseAll(); }

    /// The job's token is stopped by CloseAll and by nothing else, so it may be asked after the job has ended.
    void Start(const char* name, std::function<void(const std::stop_token&)> job)
    {
        // Held until the thread is assigned: a quick job may be finished before that, and another
        // caller must not remove its worker yet.
        const std::scoped_lock lock(mutex);
        JoinFinished();
        Worker& worker = workers.emplace_back();
        // A list never moves its elements, so the thread can keep a reference to its worker. The
        // thread's own token is ignored, because joining a finished jthread stops that one too.
        worker.thread = Platform::StartThread(
            name, [job = std::move(job), closed = closing.get_token(), &worker](const std::stop_token&) {
                job(closed);
                worker.finished = true;
            });
    }

    bool AnyRunning()
    {
        const std::scoped_lock lock(mutex);
        JoinFinished();
        return !workers.empty();
    }

    void CloseAll()
    {
        const std::scoped_lock lock(mutex);
        // The stop comes before the joins, or they would wait for an answer. The fresh source
        // serves dialogs opened later. The mutex is held throughout, so a job must not call Start
        // or AnyRunning.
        std::exchange(closing, {}).request_stop();
        workers.clear();
    }

private:
    struct Worker
    {
        // Declared before the thread, so it is destroyed after the join and an ending job can
        // still set it.
        std::atomic<bool> finished = false;
        std::jthread thread;
    };

    // The caller holds the mutex. Erasing a worker joins its thread, whose job is done by then, so
    // the wait is short.
    void JoinFinished()
    {
        workers.remove_if([](const Worker& worker) { return worker.finished.load(); });
    }

    std::mutex mutex;
    std::stop_source closing;
    std::list<Worker> workers;
};

/// Has the main thread run `function`, unless the dialogs are closed first.
void Deliver(const std::stop_token& closed, std::function<void()> function)
{
    if (closed.stop_requested()) {
        return;
    }
    QVX_EventBus::Enqueue<QVX_DeferEvent>([closed, function = std::move(function)] {
        // Asked again on the main thread, as CloseAll may have come while the event was waiting.
        if (!closed.stop_requested()) {
            function();
        }
    });
}

// The file to save need not exist yet: for "/a/b.csv" only "/a" has to.
bool CanStartAtItsPath(const Platform::FileDialog& dialog)
{
    return PathExists(dialog.kind == FileDialogKind::Save ? dialog.startPath.parent_path() : dialog.startPath);
}

void ShowFileDialog(const char* threadName, Platform::FileDialog dialog, FileDialogCallback callback)
{
    DialogThreads::Get().Start(threadName, [dialog = std::move(dialog),
                                            callback = std::move(callback)](const std::stop_token& closed) mutable {
        if (!CanStartAtItsPath(dialog)) {
            dialog.startPath.clear();
        }
        // The choice is made on the dialog's thread, before Deliver is entered; the body runs
        // later on the main thread, where TrText is allowed. After a failure the callback gets an
        // empty result, just as for a cancel.
        Deliver(closed, [chosen = Platform::ChooseFiles(dialog, closed), callback = std::move(callback)] {
            if (!chosen) {
                QVX_LOG_ERROR("Failed to show a file dialog.");
                MessageBoxAlert(TrText(Tr::ERROR_STR), TrText(Tr::FILE_DIALOG_FAILED_MSG));
            }
            callback(chosen.value_or(FileDialogResult{}));
        });
    });
}

std::string WithoutQuotes(std::string text)
{
    std::erase_if(text, [](char character) { return character == '"' || character == '\''; });
    return text;
}

} // namespace

void OpenFileDialog(std::string title, std::filesystem::path startPath, FileDialogCallback callback, bool multiple,
                    FileFilter filter)
{
    const FileDialogKind kind = multiple ? FileDialogKind::OpenSeveral : FileDialogKind::Open;
    ShowFileDialog("OpenFileDialog", {kind, std::move(title), std::move(startPath), std::move(filter)},
                   std::move(callback));
}

void SaveFileDialog(std::string title, std::filesystem::path defaultPath, FileDialogCallback callback,
                    FileFilter filter)
{
    ShowFileDialog("SaveFileDialog",
                   {FileDialogKind::Save, std::move(title), std::move(defaultPath), std::move(filter)},
                   std::move(callback));
}

void OpenDirectoryDialog(std::string title, std::filesystem::path startPath, FileDialogCallback callback)
{
    ShowFileDialog("SaveFileDialog", {FileDialogKind::Folder, std::move(title), std::move(startPath)},
                   std::move(callback));
}

void YesNoCancelDialog(std::string title, std::string message, std::function<void(YesNoCancel)> callback)
{
    // The labels are looked up before the thread starts, as translations belong to the main
    // thread.
    Platform::Question question{std::move(title), std::move(message), TrText(Tr::YES), TrText(Tr::ANSWER_NO),
                                TrText(Tr::ANSWER_CANCEL)};
    DialogThreads::Get().Start("YesNoCancelDialog", [question = std::move(question), callback = std::move(callback)](
                                                        const std::stop_token& closed) mutable {
        const std::optional<YesNoCancel> answer = Platform::Ask(question, closed);
        if (!answer) {
            QVX_LOG_ERROR("Failed to show the question \"%s\".", question.title.c_str());
        }
        Deliver(closed, [answer, callback = std::move(callback)] { callback(answer.value_or(YesNoCancel::Cancel)); });
    });
}

void MessageBoxAlert(std::string title, std::string message)
{
    // Uses no translation and delivers no callback, so it isn't tied to the main thread. The log
    // keeps the quotes that the alert drops.
    DialogThreads::Get().Start(
        "MessageBoxAlert", [title = std::move(title), message = std::move(message)](const std::stop_token& closed) {
            if (!Platform::Alert(WithoutQuotes(title), WithoutQuotes(message), closed)) {
                QVX_LOG_ERROR("Failed to show the alert \"%s\": %s", title.c_str(), message.c_str());
            }
        });
}

bool IsAnyDialogOpen()
{
    return DialogThreads::Get().AnyRunning();
}

void CloseDialogs()
{
    DialogThreads::Get().CloseAll();
}

bool ShowInExplorer(const std::filesystem::path& folder)
{
    const bool opened = Platform::OpenFolder(folder);
    if (!opened) {
        QVX_LOG_ERROR("Failed to open the folder \"%s\".", folder.c_str());
    }
    return opened;
}

bool OpenInBrowser(const std::string& address)
{
    const bool opened = Platform::OpenAddress(address);
    if (!opened) {
        QVX_LOG_ERROR("Failed to open the address \"%s\".", address.c_str());
    }
    return opened;
}

} // namespace Util
