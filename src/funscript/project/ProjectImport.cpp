// Building a `Project` from funscript and media files.

#include "core/ui/FontAtlasBuilder.h"
#include "core/util/Json.h"
#include "core/util/Paths.h"
#include "funscript/format/FunscriptReader.h"
#include "funscript/project/Project.h"
#include "funscript/project/ProjectPaths.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fs = std::filesystem;

// Needs both a readable script and a media file with the same stem, and fails without either.
// `ImportFromMedia` is more lenient: it needs only the media and makes do with an empty script.
bool Project::ImportFromFunscript(const fs::path& file)
{
    SetPath(fs::path(file).replace_extension(ProjectPaths::ProjectExtension));
    if (!Util::FileExists(file)) {
        return FailOpening(Problems(Tr::COULDNT_FIND_FILE, file.string()));
    }
    // The folder is taken from the project's path, so that the script and the project name it in
    // the same form.
    const fs::path script = path.parent_path() / file.filename();

    funscripts.clear();
    if (!ImportScript(script)) {
        return FailOpening(Problems(Tr::FUNSCRIPT_LOAD_FAILED));
    }
    // Comes after the main script, which thereby stays first in the list and supplies the
    // metadata.
    LoadMultiAxis(script);

    const auto media = ProjectPaths::FindMedia(script);
    if (!media) {
        return FailOpening(Problems(Tr::FUNSCRIPT_MEDIA_NOT_FOUND));
    }
    State().relativeMediaPath = MakePathRelative(*media).string();
    return FinishOpening();
}

bool Project::ImportFromMedia(const fs::path& file, const FunscriptMetadata& metadataTemplate)
{
    if (!ProjectPaths::IsMediaFile(file)) {
        return FailOpening(Problems(Tr::MEDIA_EXTENSION_UNSUPPORTED));
    }
    SetPath(fs::path(file).replace_extension(ProjectPaths::ProjectExtension));
    if (!Util::FileExists(file)) {
        return FailOpening(Problems(Tr::COULDNT_FIND_FILE, file.string()));
    }
    State().relativeMediaPath = MakePathRelative(file).string();

    const fs::path script = fs::path(path).replace_extension(ProjectPaths::ScriptExtension);
    // An existing script brings its own metadata in `ReadScripts`, so the template is only for
    // media without one. Its duration is not carried over.
    if (!Util::PathExists(script)) {
        State().metadata = metadataTemplate;
        State().metadata.duration = 0.0;
    }
    // Must precede the import: `ReadScripts` takes metadata and chapters only while the list is
    // empty.
    funscripts.clear();
    // The result can be ignored, because `ImportScript` adds an empty script when it reads none:
    // "clip.mp4" alone gives an empty "clip.funscript".
    ImportScript(script);
    LoadMultiAxis(script);
    return FinishOpening();
}

void Project::LoadMultiAxis(const fs::path& mainScript)
{
    for (const fs::path& file : ProjectPaths::FindChannelScripts(mainScript)) {
        // Stops at the first file beyond the limit, so a single problem stands for all the
        // remaining files.
        if (funscripts.size() >= MaxScripts) {
            openingProblems += Problems(Tr::TOO_MANY_SCRIPTS, file.string());
            return;
        }
        ImportScript(file);
    }
}

// Collects its problems in `openingProblems` and returns false when nothing was read, though an
// empty script may then have been added under the file's name.
bool Project::ImportScript(const fs::path& file)
{
    const bool wasRead = ReadScripts(file, openingProblems) == ReadResult::Read;
    if (!wasRead) {
        openingProblems += AppendScript(file, {});
    }
    return wasRead;
}

Problems Project::AddFunscript(const fs::path& file)
{
    // A new file is named as its script will be, so that an empty script never stands for a file that holds one.
    const fs::path source = Util::PathExists(file) ? file : ProjectPaths::WithScriptExtension(file);
    Problems problems;
    // An empty script in its place would aim the next export at it.
    const bool isOtherKindOfFile = source.extension() != ProjectPaths::ScriptExtension && Util::PathExists(source);
    // `NoAxis` adds nothing either: only a file without any script, or one that does not exist
    // yet, leads to an empty script.
    if (ReadScripts(source, problems) == ReadResult::NoScript && !isOtherKindOfFile) {
        problems += AppendScript(source, {});
    }
    return problems;
}

// Failing to read, to parse or to find a script all end in a document without one, so a single
// check handles them. A file that does not exist is not reported as a problem; the caller learns
// of it only through the result.
Project::ReadResult Project::ReadScripts(const fs::path& file, Problems& problems)
{
    std::error_code error;
    const auto bytes = Util::ReadBytes(file, &error);
    const auto root = bytes ? Util::TryParseJson(Util::AsText(*bytes)) : std::nullopt;
    FunscriptDocument document = root ? FunscriptReader::Deserialize(*root) : FunscriptDocument();
    if (!document.HasScript()) {
        if (error != std::errc::no_such_file_or_directory) {
            problems += Problems(Tr::FUNSCRIPT_UNREADABLE, file.string(), error ? error.message() : "");
        }
        return document.isMultiAxis ? ReadResult::NoAxis : ReadResult::NoScript;
    }

    if (document.actions) {
        // Only the first script of a project supplies metadata and chapters. The check has to come
        // before `AppendScript`, which fills the list.
        if (funscripts.empty()) {
            State().metadata = FunscriptReader::ReadMetadata(*root);
            FunscriptReader::ReadChapters(*root, Chapters());
        }
        problems += AppendScript(file, std::move(*document.actions));
    }
    for (auto& [name, actions] : document.channels) {
        const Problems refusal = AppendScript(ProjectPaths::ChannelScript(file, name), std::move(actions));
        // The only problem `AppendScript` reports is a full list, so the first refusal ends the
        // loop. The result is still `Read`.
        if (refusal.Any()) {
            problems += refusal;
            break;
        }
    }
    return ReadResult::Read;
}

// Either does nothing, fills an empty script that already has the path, or adds a new one. Only
// the last can fail, which is why the limit is checked after the other two.
Problems Project::AppendScript(const fs::path& file, FunscriptArray actions)
{
    const std::optional<fs::path> target = TargetOf(ProjectPaths::WithScriptExtension(file), actions);
    if (!target) {
        return {};
    }
    // `TargetOf` returns a path that is already taken only if its script is empty and `actions` is
    // not, so no points are overwritten here.
    if (Funscript* holder = ScriptWritingTo(*target)) {
        // It holds no points and takes these, as if it had read them.
        const bool unsaved = holder->HasUnsavedEdits();
        holder->SetActions(std::move(actions));
        if (!unsaved) {
            holder->ClearUnsavedEdits();
        }
        return {};
    }
    if (funscripts.size() >= MaxScripts) {
        return Problems(Tr::TOO_MANY_SCRIPTS, target->string());
    }
    const auto& script = funscripts.emplace_back(std::make_shared<Funscript>(std::move(actions)));
    script->SetPath(MakePathRelative(*target));
    // The title exists only after `SetPath`, which derives it from the file name.
    QVX_FontAtlasBuilder::AddText(script->Title());
    return {};
}

// Tries the name itself, then "-2", "-3" and so on. If "scene.funscript" belongs to a script with
// other points and "scene-2.funscript" exists on disk but is not in the project, the result is
// "scene-3.funscript". Nothing is returned when the actions are already there or there are none to
// add to an existing script.
std::optional<fs::path> Project::TargetOf(const fs::path& file, const FunscriptArray& actions) const
{
    for (int number = 1;; ++number) {
        const fs::path candidate = number == 1 ? file : ProjectPaths::NumberedScript(file, number);
        if (const Funscript* holder = ScriptWritingTo(candidate)) {
            if (holder->Actions().empty() && !actions.empty()) {
                return candidate;
            }
            if (actions.empty() || holder->Actions() == actions) {
                return std::nullopt;
            }
        } else if (number == 1 || !Util::PathExists(candidate)) {
            // A numbered file that exists may be read as a script of its own, later in this import or when the
            // project opens anew.
            return candidate;
        }
    }
}

Funscript* Project::ScriptWritingTo(const fs::path& file) const
{
    // Both in the form that the project keeps, relative to its real folder.
    const fs::path relative = MakePathRelative(file).lexically_normal();
    const auto holder = std::ranges::find_if(
        funscripts, [&](const auto& script) { return fs::path(script->CurrentPath()).lexically_normal() == relative; });
    // An empty path never counts as taken; it would otherwise match a script that has no path.
    return relative.empty() || holder == funscripts.end() ? nullptr : holder->get();
}
