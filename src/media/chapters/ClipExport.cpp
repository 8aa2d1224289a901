/*
 * Exports a chapter as a set of shortened scripts and a piece of the media. ExportClip cuts and
 * writes the scripts one after another, then runs ffmpeg and blocks until it has finished.
 * Failures are gathered in a Problems value instead of ending the export, so one script that can't
 * be written holds up neither the others nor the media. An empty Problems means success.
 */
#include "media/chapters/ClipExport.h"

#include "core/util/Bytes.h"
#include "core/util/Format.h"
#include "core/util/Json.h"
#include "core/util/Paths.h"
#include "funscript/format/FunscriptWriter.h"
#include "funscript/project/ProjectPaths.h"
#include "media/ffmpeg/FileArgument.h"
#include "platform/ChildProcess.h"

#include <nlohmann/json.hpp>

#include <set>

namespace fs = std::filesystem;

namespace {

/// An action this near to an end of the cut gives way to the one at the end.
constexpr float EndTolerance = 0.001f;

FunscriptAction ActionAt(const Funscript& script, float time)
{
    const FunscriptArray& actions = script.Actions();
    // Ahead of its first action a script takes that action's position. If the first action is at 5
    // s with position 80, a chapter from 2 s on begins with {2, 80}.
    if (!actions.empty() && time < actions.front().at) {
        return {time, actions.front().pos};
    }
    return {time, static_cast<int>(script.GetPositionAtTime(time))};
}

/// Chapter names and titles come out of files from anywhere, so they must not lead to another folder or cut the name
/// short.
fs::path ClipFile(const fs::path& folder, const Chapter& chapter, const std::string& ending)
{
    // The joined name is made safe as a whole, but the folder is not touched. "Intro" and
    // "Main.funscript" give "Intro_Main.funscript".
    return folder / Util::SafeFileName(chapter.name + "_" + ending);
}

Problems WriteScript(const fs::path& file, const FunscriptArray& actions, const FunscriptMetadata& metadata)
{
    const std::string text = Util::JsonToText(FunscriptWriter::SerializeActions(actions, metadata, nullptr));
    if (const auto error = Util::WriteBytes(file, Util::AsBytes(text))) {
        return Problems(Tr::FILE_WRITE_FAILED, file.string(), error.message());
    }
    return {};
}

std::string_view LastLine(std::string_view text)
{
    // Trimmed first, as a line break at the end would otherwise leave an empty last line.
    text = Util::Trim(text);
    // Without a line break the search gives npos, and npos + 1 wraps around to 0, which keeps the
    // whole text. In "a\nError" the break is at 1, so the result starts at 2. It is a view into
    // the caller's text and must not outlive it.
    return text.substr(text.find_last_of("\r\n") + 1);
}

Problems CutMedia(const Chapter& chapter, const fs::path& media, const fs::path& clip)
{
    const std::string ffmpeg = Util::FfmpegExecutablePath().string();
    // The times stand before -i, so ffmpeg applies them to the input and takes both as positions
    // in the media. Without -y it would ask before it replaces a file.
    auto process = Platform::ChildProcess::Start({ffmpeg, "-y", "-ss", Util::Format("%f", chapter.startTime), "-to",
                                                  Util::Format("%f", chapter.endTime), "-i", FileArgument(media),
                                                  "-vcodec", "copy", "-acodec", "copy", FileArgument(clip)},
                                                 {.captureErrors = true});
    if (!process) {
        return Problems(Tr::FFMPEG_START_FAILED, ffmpeg);
    }
    // Wait returns an optional, and an empty one also differs from 0, so a missing exit code
    // counts as a failure.
    if (process->Wait() != 0) {
        return Problems(Tr::CLIP_EXPORT_FAILED, clip.string(), LastLine(process->Output()));
    }
    return {};
}

} // namespace

FunscriptArray ClipExport::CutScript(const Funscript& script, const Chapter& chapter)
{
    Funscript cut(script.GetActionsInInterval(chapter.startTime, chapter.endTime));
    // The end positions are taken from the whole script, because the cut no longer has the actions
    // outside the chapter that they depend on.
    cut.AddEditAction(ActionAt(script, chapter.startTime), EndTolerance);
    cut.AddEditAction(ActionAt(script, chapter.endTime), EndTolerance);
    // The move below acts on the selection. For a chapter from 60 to 90 s, the ends land on 0 and
    // 30 and an action at 75 on 15.
    cut.SelectAll();
    cut.MoveSelectionTime(-chapter.startTime, 0.f);
    return cut.Actions();
}

Problems ClipExport::ExportClip(const Chapter& chapter, const Project& project, const fs::path& media,
                                const fs::path& folder)
{
    Problems problems;
    std::set<fs::path> takenFiles;
    for (const auto& script : project.Funscripts()) {
        const fs::path file = ClipFile(folder, chapter, script->Title() + std::string(ProjectPaths::ScriptExtension));
        // Two scripts can end up with the same file name. The second is then reported and not
        // written, so it can't replace the first. Files from an earlier export are not in the set
        // and do get replaced.
        problems += takenFiles.insert(file).second
                        ? WriteScript(file, CutScript(*script, chapter), project.State().metadata)
                        : Problems(Tr::EXPORT_PATH_CLASH, file.string());
    }
    problems += CutMedia(chapter, media, ClipFile(folder, chapter, media.filename().string()));
    return problems;
}
