/*
 * Renders the heatmap to a bitmap and writes it as a PNG, after asking for a file name. The dialog
 * hands its answer to a callback, which reads the stored image size at that moment and does
 * nothing if another project has been opened since the question.
 */
#include "app/QuorvexApp.h"
#include "app/windows/Alerts.h"
#include "core/util/Paths.h"
#include "core/util/Png.h"

namespace fs = std::filesystem;

void QuorvexApp::AskWhereToSaveHeatmap(bool withChapters)
{
    const auto script = ActiveScript();
    if (!script) {
        return;
    }
    const auto save = [this, withChapters](const fs::path& file) {
        if (file.has_filename()) {
            QuorvexState::HeatmapSettings& settings = State().heatmapSettings;
            SaveHeatmap(file, settings.defaultWidth, settings.defaultHeight, withChapters);
            // `remove_filename` changes a path in place, hence the copy. "/pics/a.png" is stored
            // as "/pics/".
            settings.defaultPath = fs::path(file).remove_filename().string();
        }
    };
    const fs::path folder = State().heatmapSettings.defaultPath;
    Util::SaveFileDialog(TrText(Tr::SAVE_HEATMAP), folder / Util::SafeFileName(script->Title() + "_Heatmap.png"),
                         ForThisProject(save), {"PNG", {"*.png"}});
}

void QuorvexApp::SaveHeatmap(const fs::path& file, int width, int height, bool withChapters)
{
    // The height goes in twice with chapters, so a height of 100 gives an image 200 high.
    const Bitmap bitmap = withChapters ? playerControls->RenderHeatmapToBitmapWithChapters(width, height, height)
                                       : playerControls->Heatmap().RenderToBitmap(width, height);
    if (const std::error_code error = Util::WritePng(file, bitmap)) {
        Alerts::Report(Tr::HEATMAP_NOT_SAVED, Problems(Tr::FILE_WRITE_FAILED, file.string(), error.message()));
    }
}
