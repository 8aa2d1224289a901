/*
 * Leads the user through getting ffmpeg, with a modal popup on the main thread and the work on a
 * thread of its own. The two share `phase` and `progress`, both atomic. `StartWorker` sets the
 * phase to `Working`, and the worker's last act is to store the result of `Install`, which `Show`
 * picks up in a later frame. A finished or failed download ends in a message box, while a failed
 * extraction is shown in the popup itself.
 */
#include "media/ffmpeg/FfmpegDownloadDialog.h"

#include "core/text/Localization.h"
#include "core/ui/Dialogs.h"
#include "core/util/Paths.h"
#include "platform/Thread.h"

#include <imgui.h>

namespace {

constexpr const char* ArchiveName = "ffmpeg.tar.xz";
constexpr ImVec4 ErrorColor = {1.f, 0.f, 0.f, 1.f};
// A tiny negative width makes ImGui stretch the item to the right edge.
constexpr ImVec2 FullWidth = {-FLT_MIN, 0.f};
constexpr float MinWidthInFontSizes = 18.f;

} // namespace

FfmpegDownloadDialog::FfmpegDownloadDialog(FfmpegArchive::Source source) : source(std::move(source)) {}

void FfmpegDownloadDialog::OpenIfFfmpegIsMissing()
{
    if (Util::FileExists(Util::FfmpegExecutablePath())) {
        return;
    }
    // Has to be set before the worker starts, since `Install` reads it there.
    archive = Util::UserDataPath(ArchiveName);
    if (Util::FileExists(archive)) {
        StartWorker();
    } else {
        phase = Phase::Asking;
    }
}

void FfmpegDownloadDialog::Show()
{
    // Read once, because the worker may change it at any moment and the whole frame has to draw
    // one and the same phase.
    const Phase shown = phase;
    if (shown == Phase::Closed) {
        return;
    }
    const std::string title = TrLabel(Tr::DOWNLOAD_FFMPEG, "DOWNLOAD_FFMPEG");
    // Two dialogs that each insisted on opening would close one another in every frame.
    ImGui::OpenPopup(title.c_str(), ImGuiPopupFlags_NoOpenOverExistingPopup);
    ImGui::SetNextWindowPos(ImGui::GetMainViewport()->GetCenter(), ImGuiCond_Appearing, {0.5f, 0.5f});
    ImGui::SetNextWindowSizeConstraints({MinWidthInFontSizes * ImGui::GetFontSize(), 0.f}, {FLT_MAX, FLT_MAX});

    bool open = true;
    // While the worker runs there is no close button, so `open` stays true and the line below
    // can't overwrite the worker's result.
    if (ImGui::BeginPopupModal(title.c_str(), shown == Phase::Working ? nullptr : &open,
                               ImGuiWindowFlags_AlwaysAutoResize)) {
        DrawContent(shown);
        ImGui::EndPopup();
    }
    if (!open) {
        phase = Phase::Closed;
    }
}

void FfmpegDownloadDialog::DrawContent(Phase shown)
{
    switch (shown) {
    case Phase::Asking:
        ImGui::TextUnformatted(TrText(Tr::FFMPEG_WAS_NOT_FOUND_MSG));
        if (ImGui::Button(TrText(Tr::YES), FullWidth)) {
            StartWorker();
        }
        break;
    case Phase::Working:
        ImGui::ProgressBar(progress, FullWidth);
        break;
    case Phase::ExtractFailed:
        ImGui::TextColored(ErrorColor, "%s", TrText(Tr::EXTRACT_FAIL));
        ImGui::TextUnformatted(TrText(Tr::EXTRACT_FAIL_MSG));
        break;
    case Phase::DownloadFailed:
        Close(TrText(Tr::ERROR_STR), TrText(Tr::FFMPEG_FAILED_TO_DOWNLOAD_MSG) + source.url);
        break;
    case Phase::Done:
        Close(TrText(Tr::DONE), TrText(Tr::DONE_MSG));
        break;
    case Phase::Closed:
        break;
    }
}

void FfmpegDownloadDialog::Close(const char* alertTitle, const std::string& alertText)
{
    // Without this the next `Show` would open the popup again. Closing the current popup works
    // only between its begin and end, which is where `DrawContent` runs.
    phase = Phase::Closed;
    ImGui::CloseCurrentPopup();
    Util::MessageBoxAlert(alertTitle, alertText);
}

void FfmpegDownloadDialog::StartWorker()
{
    // Set before the thread exists; the other way round, a quick worker's result could be
    // overwritten and the dialog would stay at `Working`.
    phase = Phase::Working;
    worker = Platform::StartThread("downloadFfmpeg", [this](const std::stop_token& stop) { phase = Install(stop); });
}

FfmpegDownloadDialog::Phase FfmpegDownloadDialog::Install(const std::stop_token& stop)
{
    // An archive that is already there skips the download. It is removed only after a successful
    // extraction, so a later attempt can start from it.
    if (!Util::FileExists(archive) &&
        !FfmpegArchive::Fetch(source, archive, stop, [this](float share) { progress = share; })) {
        return Phase::DownloadFailed;
    }
    // Fills the bar for the extraction, also when nothing was downloaded.
    progress = 1.f;
    if (!FfmpegArchive::Extract(archive, stop)) {
        return Phase::ExtractFailed;
    }
    std::error_code ignored;
    std::filesystem::remove(archive, ignored);
    return Phase::Done;
}
