// Writing the scripts of a `Project` as funscript files.

#include "core/ui/FontAtlasBuilder.h"
#include "core/util/Json.h"
#include "core/util/Paths.h"
#include "funscript/format/FunscriptReader.h"
#include "funscript/format/FunscriptWriter.h"
#include "funscript/project/Project.h"
#include "funscript/project/ProjectPaths.h"

#include <nlohmann/json.hpp>

#include <set>

namespace fs = std::filesystem;

namespace {

// True only for a file that exists but can't be read, is no JSON or holds no script. A missing
// file gives false, so that it can be created.
bool IsUnreadableFunscript(const fs::path& file)
{
    if (!Util::FileExists(file)) {
        return false;
    }
    const auto bytes = Util::ReadBytes(file);
    const auto root = bytes ? Util::TryParseJson(Util::AsText(*bytes)) : std::nullopt;
    return !root || !FunscriptReader::Deserialize(*root).HasScript();
}

// Only a document without actions is held back for the sake of an unreadable file; one with
// actions replaces whatever is there.
Problems WriteDocument(const fs::path& file, const nlohmann::json& document)
{
    // A file that could not be read was opened as an empty script, and may still be repaired by hand.
    if (document["actions"].empty() && IsUnreadableFunscript(file)) {
        return Problems(Tr::EXPORT_KEEPS_UNREADABLE_FILE, file.string());
    }
    if (const auto error = Util::WriteBytes(file, Util::AsBytes(FunscriptWriter::ExportText(document)))) {
        return Problems(Tr::FILE_WRITE_FAILED, file.string(), error.message());
    }
    return {};
}

/// The same for all paths that lead to one file.
fs::path FileIdentity(const fs::path& file)
{
    // `weakly_canonical` also accepts a file that does not exist yet, as on a first export. If it
    // fails, the path stands for itself as spelled.
    std::error_code error;
    const fs::path resolved = fs::weakly_canonical(file, error);
    return error ? file : resolved;
}

/// "roll" for "scene.roll.funscript"; the title when the file's name has no such infix.
std::string ChannelName(const Funscript& script)
{
    const std::string stem = Util::FilenameWithoutExtension(script.CurrentPath());
    // The last dot counts, so "scene.v2.roll.funscript" gives "roll", while "scene.funscript"
    // falls back to the title.
    const size_t dot = stem.rfind('.');
    return dot != std::string::npos ? stem.substr(dot + 1) : script.Title();
}

} // namespace

Problems Project::ExportFunscripts()
{
    return ExportEach([this](const fs::path& scriptPath) { return MakePathAbsolute(scriptPath); });
}

Problems Project::ExportFunscriptsTo(const fs::path& folder)
{
    // Scripts from different folders can meet here: "a/x.funscript" and "b/x.funscript" both
    // become "x.funscript", and `ExportEach` reports the second.
    return ExportEach([&](const fs::path& scriptPath) { return folder / scriptPath.filename(); });
}

Problems Project::ExportFunscript(const fs::path& file, Funscript& script)
{
    if (!valid) {
        return Problems(Tr::NO_PROJECT_OPEN);
    }
    // The ending is settled first, so that the file written and the path stored afterwards are the
    // same.
    const fs::path target = ProjectPaths::WithScriptExtension(file);
    Problems problems = ExportSingle(target, script);
    if (!problems.Any()) {
        // The path changes only after the write has succeeded; a failed export leaves the script
        // with its former file.
        script.SetPath(MakePathRelative(target));
        // The title is taken from the path that was just set, so it may hold new characters.
        QVX_FontAtlasBuilder::AddText(script.Title());
    }
    return problems;
}

Problems Project::ExportCombined2_0() const
{
    return ExportCombined(CombinedFormat::Channels2_0);
}

Problems Project::ExportCombined1_1() const
{
    return ExportCombined(CombinedFormat::Axes1_1);
}

Problems Project::ExportEach(const std::function<fs::path(const fs::path&)>& targetOf)
{
    if (!valid) {
        return Problems(Tr::NO_PROJECT_OPEN);
    }
    Problems problems;
    // Holds resolved files and not the paths as given, so two spellings of one file, or a link to
    // it, clash.
    std::set<fs::path> takenFiles;
    for (const auto& script : funscripts) {
        if (script->CurrentPath().empty()) {
            continue;
        }
        const fs::path file = targetOf(script->CurrentPath());
        // `second` is false when an earlier script has claimed the file. That claim stands even if
        // its write failed, and the remaining scripts are still exported.
        const bool isFree = takenFiles.insert(FileIdentity(file)).second;
        problems += isFree ? ExportSingle(file, *script) : Problems(Tr::EXPORT_PATH_CLASH, file.string());
    }
    return problems;
}

Problems Project::ExportSingle(const fs::path& file, Funscript& script)
{
    const auto document = FunscriptWriter::SerializeActions(script.Actions(), State().metadata, &Chapters());
    Problems problems = WriteDocument(file, document);
    // `path` is the project file, not the exported `file`. Each exported document carries the
    // metadata and chapters, so a single success marks these as saved too, while the other scripts
    // keep their marks.
    if (!problems.Any() && !Util::FileExists(path)) {
        script.ClearUnsavedEdits();
        MarkDetailsExported();
    }
    return problems;
}

Problems Project::ExportCombined(CombinedFormat format) const
{
    if (!valid) {
        return Problems(Tr::NO_PROJECT_OPEN);
    }
    // The first script's path is the target, so without one nothing is written and no problem is
    // returned.
    if (funscripts.empty() || funscripts.front()->CurrentPath().empty()) {
        return {};
    }
    const Funscript& mainScript = *funscripts.front();
    auto document = FunscriptWriter::SerializeActions(mainScript.Actions(), State().metadata, &Chapters());
    // The document takes on the combined format before channels of that same format are added to
    // it.
    FunscriptWriter::MakeCombined(document, format);

    Problems problems;
    // The list is not empty at this point, which `subspan(1)` requires; with a single script the
    // loop has nothing to do.
    for (const auto& script : std::span(funscripts).subspan(1)) {
        // A channel that is refused gets reported by its path, and the file is still written.
        if (!FunscriptWriter::AddChannel(document, format, ChannelName(*script), script->Actions())) {
            problems += Problems(Tr::EXPORT_CHANNEL_CLASH, script->CurrentPath());
        }
    }
    const fs::path file = MakePathAbsolute(mainScript.CurrentPath()).replace_extension(ProjectPaths::ScriptExtension);
    problems += WriteDocument(file, document);
    return problems;
}
