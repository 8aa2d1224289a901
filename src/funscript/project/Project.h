#pragma once

#include "core/events/EventBus.h"
#include "core/state/StateManager.h"
#include "funscript/project/ChapterState.h"
#include "funscript/project/Problems.h"
#include "funscript/project/ProjectState.h"
#include "funscript/script/Funscript.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

enum class CombinedFormat : uint8_t;

/// Tells one project from every other of the run. A late answer from a dialog or a worker keeps the id and compares it
/// with that of the project that is open by then.
enum class ProjectId : uint64_t
{};

/// The open project: its scripts, its file, and the project states. Main thread only.
///
/// There is one at a time, and opening or closing a file replaces it. A new one is invalid until `Load` or one of the
/// imports succeeds. It shows no dialog: what the user must be told is returned.
class Project
{
public:
    static constexpr size_t MaxScripts = 100;

    /// Resets all project states, and holds one empty script.
    Project();
    Project(const Project&) = delete;
    Project& operator=(const Project&) = delete;

    ProjectId Id() const { return id; }
    bool IsValid() const { return valid; }
    /// The project file, absolute. After an import it may not exist yet.
    const std::filesystem::path& Path() const { return path; }
    ProjectState& State() const { return stateHandle.Get(); }
    ChapterState& Chapters() const { return chapterHandle.Get(); }

    /// Once a frame: raises the scripts' events, and notes the time when chapters or metadata were first changed.
    void Update();

    // Scripts

    /// May be empty.
    const std::vector<std::shared_ptr<Funscript>>& Funscripts() const { return funscripts; }
    /// Null when there is no script.
    std::shared_ptr<Funscript> ActiveScript() const;
    /// Always in range; 0 when there is no script.
    size_t ActiveIdx() const;
    /// An index out of range is ignored.
    void SetActiveIdx(size_t index);
    std::optional<size_t> IndexOf(const Funscript& script) const;
    /// The first script whose path has this last component, or null.
    std::shared_ptr<Funscript> FindFunscriptByFileName(const std::filesystem::path& fileName) const;

    /// Adds every script of a funscript file. The first script of a project brings its metadata and chapters along.
    /// A file that does not exist yet, or a ".funscript" that can't be read, gives an empty script with that path.
    /// No two scripts write to one file: see `TargetOf`.
    /// A script's path always ends in ".funscript": "new" that does not exist stands for "new.funscript".
    Problems AddFunscript(const std::filesystem::path& file);
    /// The active script stays active; if it is the one removed, the one before it takes over. Whichever is active
    /// afterwards is enabled. An index out of range is ignored.
    void RemoveFunscript(size_t index);

    // Unsaved edits, of a script or of chapters, bookmarks or metadata

    bool HasUnsavedEdits() const { return UnsavedSince().has_value(); }
    /// The time of the oldest unsaved edit.
    std::optional<EditTime> UnsavedSince() const;

    // Opening
    // For a new project only. Each returns `IsValid()`.

    [[nodiscard]] bool Load(const std::filesystem::path& file);
    /// Needs a media file of the same stem beside the script.
    [[nodiscard]] bool ImportFromFunscript(const std::filesystem::path& file);
    /// Takes the scripts beside the media. Without a script of its own, the metadata starts from `metadataTemplate`.
    [[nodiscard]] bool ImportFromMedia(const std::filesystem::path& file,
                                       const FunscriptMetadata& metadataTemplate = {});
    /// Why opening failed, or, when it succeeded, what it had to leave out. Worth an alert whenever it is not empty.
    const std::string& ErrorText() const { return openingProblems.Text(); }

    // Saving and exporting
    // These need a valid project. A file that cannot be written stays as it was, and so do the unsaved marks.
    // Once the project file exists, only saving clears them: it is what opens in place of the exported files.

    /// Saves to `Path()` and clears the unsaved marks.
    Problems Save() { return Save(path, true); }
    /// Leaves `Path()` as it is.
    Problems Save(const std::filesystem::path& file, bool clearUnsavedEdits);

    /// Writes each script that has a path to that path. While the project has no file, that clears the unsaved mark.
    Problems ExportFunscripts();
    /// The same, but into one folder. The scripts keep their paths.
    Problems ExportFunscriptsTo(const std::filesystem::path& folder);
    /// Writes one script to `file`, which becomes its path. A file without the ".funscript" ending gets it.
    Problems ExportFunscript(const std::filesystem::path& file, Funscript& script);
    /// Writes all scripts into the first one's file, the others as "channels". Clears no unsaved mark.
    Problems ExportCombined2_0() const;
    /// The same, with the others as "axes".
    Problems ExportCombined1_1() const;

    // Paths relative to the folder of the project file
    // Both give an empty path on failure.

    std::filesystem::path MakePathAbsolute(const std::filesystem::path& relative) const;
    std::filesystem::path MakePathRelative(const std::filesystem::path& absolute) const;

private:
    /// What is edited apart from the scripts. Edits are found by comparison, so no editor has to report them.
    struct Details
    {
        FunscriptMetadata metadata;
        ChapterState chapters;
        std::string mediaPath;
    };

    enum class ReadResult
    {
        Read,
        NoScript, ///< The file is missing, or is no funscript.
        NoAxis,   ///< It is a multi-axis document of which nothing can be read.
    };

    bool DetailsChanged() const;
    void MarkDetailsSaved();
    /// For what an exported file holds too: all but the media.
    void MarkDetailsExported();

    Problems ReadProjectFile(const std::filesystem::path& file);
    bool LoadBinaryFunscriptData();

    /// Appends the scripts that the file holds. That it does not exist is no problem.
    ReadResult ReadScripts(const std::filesystem::path& file, Problems& problems);
    /// Gives the actions to the `TargetOf` them: the script that writes there, which holds none, or else a new one.
    Problems AppendScript(const std::filesystem::path& file, FunscriptArray actions);
    /// Two scripts that write to one file would leave one unexported. So a further script goes to `file` while no
    /// script writes there, and else to the first `ProjectPaths::NumberedScript` of it, from 2 on, that no script
    /// writes to and no file holds; where the script that writes to one of these holds no actions, they go to it.
    /// Nothing when one that writes there holds them already, or when they are none and a script writes to `file`.
    std::optional<std::filesystem::path> TargetOf(const std::filesystem::path& file,
                                                  const FunscriptArray& actions) const;
    /// The script whose export goes to `file`, or null.
    Funscript* ScriptWritingTo(const std::filesystem::path& file) const;
    /// Appends the file's scripts or, giving false, an empty one in their place.
    bool ImportScript(const std::filesystem::path& file);
    void LoadMultiAxis(const std::filesystem::path& mainScript);

    void SetPath(const std::filesystem::path& file);
    bool FailOpening(const Problems& reason);
    bool FinishOpening();
    void RequestGlyphs() const;

    Problems ExportEach(const std::function<std::filesystem::path(const std::filesystem::path&)>& targetOf);
    Problems ExportSingle(const std::filesystem::path& file, Funscript& script);
    Problems ExportCombined(CombinedFormat format) const;

    ProjectId id;
    QVX_ProjectStateHandle<ProjectState> stateHandle = QVX_ProjectStateHandle<ProjectState>::Register();
    QVX_ProjectStateHandle<ChapterState> chapterHandle = QVX_ProjectStateHandle<ChapterState>::Register();
    std::filesystem::path path;
    bool valid = false;
    Problems openingProblems;
    std::vector<std::shared_ptr<Funscript>> funscripts;
    Details savedDetails;
    std::optional<EditTime> detailsEditTime;
};

/// Gives the project that is open now. Components keep one of these, never a `Project&`.
using ProjectLookup = std::function<Project&()>;

/// A project was opened and started.
struct ProjectLoadedEvent : QVX_Event<ProjectLoadedEvent>
{};
