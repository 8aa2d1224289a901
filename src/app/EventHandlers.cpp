// What the application does when a component or SDL reports something.

#include "app/QuorvexApp.h"
#include "app/windows/Alerts.h"
#include "funscript/script/FunscriptEvents.h"
#include "media/chapters/ClipExport.h"
#include "media/chapters/ExportClipForChapter.h"

void QuorvexApp::SubscribeListeners()
{
    Listen(&QuorvexApp::OnFunscriptActionsChanged);
    Listen(SDL_DROPFILE, &QuorvexApp::OnDropFile);
    Listen(&QuorvexApp::OnExportClipForChapter);
}

void QuorvexApp::Listen(SDL_EventType type, void (QuorvexApp::*handler)(const SDL_Event&))
{
    subscriptions.push_back(QVX_EventBus::SubscribeSdl(type, std::bind_front(handler, this)));
}

void QuorvexApp::OnFunscriptActionsChanged(const FunscriptActionsChangedEvent& event)
{
    const std::shared_ptr<Funscript> script = event.script.lock();
    if (const auto index = script ? project->IndexOf(*script) : std::nullopt) {
        extensions->ScriptChanged(*index);
    }
    frameFlags.heatmapRefreshRequested = true;
}

void QuorvexApp::OnDropFile(const SDL_Event& event)
{
    const std::unique_ptr<char, decltype(&SDL_free)> file(event.drop.file, SDL_free);
    OpenFile(file.get());
}

void QuorvexApp::OnExportClipForChapter(const ExportClipForChapter& event)
{
    const auto exportTo = [this, chapter = event.chapter](const std::filesystem::path& folder) {
        Alerts::Report(Tr::EXPORT_FAILED, ClipExport::ExportClip(chapter, *project, player.VideoPath(), folder));
    };
    Util::OpenDirectoryDialog(TrText(Tr::CHOOSE_OUTPUT_DIR), State().lastPath, ForThisProject(exportTo));
}
