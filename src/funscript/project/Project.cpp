/*
 * Looks after the active script, the question of what is unsaved, and the conversion of paths.
 * Scripts report their own unsaved edits, while metadata, chapters and media path are compared
 * with the snapshot in `savedDetails`, which has to be renewed whenever they are opened or
 * written. Opening ends in `FinishOpening` or `FailOpening`, and both take that snapshot. `Update`
 * has to run regularly, as it is what dates the first difference.
 */
#include "funscript/project/Project.h"

#include "core/log/Logger.h"
#include "core/ui/FontAtlasBuilder.h"
#include "funscript/script/FunscriptEvents.h"

#include <algorithm>

namespace fs = std::filesystem;

namespace {

ProjectId NextProjectId()
{
    static uint64_t count = 0;
    return ProjectId{++count};
}

/// The folder of `file` with every link resolved, as far as it exists.
fs::path RealFolder(const fs::path& file, std::error_code& error)
{
    // A bare file name has no parent, so the current folder stands in for it.
    return fs::weakly_canonical(file.has_parent_path() ? file.parent_path() : ".", error);
}

} // namespace

Project::Project() : id(NextProjectId()), funscripts{std::make_shared<Funscript>()}
{
    QVX_StateManager::ResetProjectStates();
}

void Project::Update()
{
    for (const auto& script : funscripts) {
        script->Update();
    }
    // Details that are changed back to their saved values count as unedited again, and the next
    // change gets a fresh time.
    if (!DetailsChanged()) {
        detailsEditTime.reset();
    } else if (!detailsEditTime) {
        detailsEditTime = EditTimeNow();
    }
}

std::shared_ptr<Funscript> Project::ActiveScript() const
{
    return funscripts.empty() ? nullptr : funscripts[ActiveIdx()];
}

size_t Project::ActiveIdx() const
{
    const size_t index = State().activeScriptIdx;
    // The index is kept in the project state, apart from the list, and may lie beyond its end.
    return index < funscripts.size() ? index : 0;
}

void Project::SetActiveIdx(size_t index)
{
    if (index < funscripts.size()) {
        State().activeScriptIdx = static_cast<uint32_t>(index);
    }
}

std::optional<size_t> Project::IndexOf(const Funscript& script) const
{
    const auto found = std::ranges::find_if(funscripts, [&](const auto& own) { return own.get() == &script; });
    if (found == funscripts.end()) {
        return std::nullopt;
    }
    return static_cast<size_t>(found - funscripts.begin());
}

std::shared_ptr<Funscript> Project::FindFunscriptByFileName(const fs::path& fileName) const
{
    const auto found = std::ranges::find_if(
        funscripts, [&](const auto& script) { return fs::path(script->CurrentPath()).filename() == fileName; });
    return found != funscripts.end() ? *found : nullptr;
}

void Project::RemoveFunscript(size_t index)
{
    if (index >= funscripts.size()) {
        return;
    }
    // The active index and the title are both read before the erase, which shifts the one and may
    // destroy the owner of the other.
    const size_t active = ActiveIdx();
    QVX_EventBus::Enqueue<FunscriptRemovedEvent>(funscripts[index]->Title());
    funscripts.erase(funscripts.begin() + static_cast<ptrdiff_t>(index));

    // With three scripts and index 2 active, removing 0 gives 1, which is the same script, and
    // removing 2 gives 1, the one before it. When 0 is active and removed, 0 stays and means the
    // script that followed. Removing the very last script leaves the stored index alone, since 0
    // is then out of range.
    SetActiveIdx(index <= active && active > 0 ? active - 1 : active);
    if (const auto script = ActiveScript()) {
        script->SetEnabled(true);
    }
}

std::optional<EditTime> Project::UnsavedSince() const
{
    std::optional<EditTime> oldest;
    if (DetailsChanged()) {
        // An edit made since the last `Update` has no time yet, so it counts as made now.
        oldest = detailsEditTime.value_or(EditTimeNow());
    }
    for (const auto& script : funscripts) {
        if (const auto since = script->UnsavedSince()) {
            // The first time found is compared with itself, later ones with the oldest so far.
            oldest = std::min(*since, oldest.value_or(*since));
        }
    }
    return oldest;
}

bool Project::DetailsChanged() const
{
    FunscriptMetadata metadata = State().metadata;
    // Giving the copy the saved duration takes that field out of the comparison without touching
    // the live state.
    metadata.duration = savedDetails.metadata.duration;
    return metadata != savedDetails.metadata || Chapters() != savedDetails.chapters ||
           State().relativeMediaPath != savedDetails.mediaPath;
}

void Project::MarkDetailsSaved()
{
    savedDetails = {State().metadata, Chapters(), State().relativeMediaPath};
    detailsEditTime.reset();
}

void Project::MarkDetailsExported()
{
    savedDetails.metadata = State().metadata;
    savedDetails.chapters = Chapters();
    // The snapshot keeps its old media path, so a changed one still counts as unsaved and the edit
    // time stays.
    if (!DetailsChanged()) {
        detailsEditTime.reset();
    }
}

fs::path Project::MakePathAbsolute(const fs::path& relative) const
{
    if (relative.is_absolute()) {
        QVX_LOG_ERROR("Path was already absolute. \"%s\"", relative.c_str());
        return relative;
    }
    std::error_code error;
    // The folder's links are resolved first, then ".." is folded as plain text: "../c/x.funscript"
    // seen from "/a/b" becomes "/a/c/x.funscript".
    fs::path absolute = (RealFolder(path, error) / relative).lexically_normal();
    if (error) {
        QVX_LOG_ERROR("Failed to convert path to absolute path.");
        return {};
    }
    QVX_LOG_INFO("Convert relative path \"%s\" to absolute \"%s\"", relative.c_str(), absolute.c_str());
    return absolute;
}

fs::path Project::MakePathRelative(const fs::path& absolute) const
{
    // Only folders are resolved: a file that is a link keeps its own name, which a script's title is taken from.
    std::error_code error;
    const fs::path file = RealFolder(absolute, error) / absolute.filename();
    // `lexically_relative` compares text alone, so both folders must be resolved; a link in one of
    // them would give wrong ".." steps. "/a/c/x.funscript" seen from "/a/b" gives
    // "../c/x.funscript".
    fs::path relative = error ? fs::path() : file.lexically_relative(RealFolder(path, error));
    QVX_LOG_INFO("Convert absolute path \"%s\" to relative \"%s\"", absolute.c_str(), relative.c_str());
    return relative;
}

void Project::SetPath(const fs::path& file)
{
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    path = error ? file : absolute;
}

bool Project::FailOpening(const Problems& reason)
{
    openingProblems += reason;
    // The reset comes before the snapshot, so a project that failed to open shows no unsaved
    // details.
    QVX_StateManager::ResetProjectStates();
    MarkDetailsSaved();
    return false;
}

bool Project::FinishOpening()
{
    valid = true;
    MarkDetailsSaved();
    RequestGlyphs();
    return true;
}

// Runs at the end of a successful opening, when metadata, chapters, titles and paths hold their
// loaded values.
void Project::RequestGlyphs() const
{
    const FunscriptMetadata& metadata = State().metadata;
    for (const std::string* text : {&metadata.type, &metadata.title, &metadata.creator, &metadata.script_url,
                                    &metadata.video_url, &metadata.description, &metadata.license, &metadata.notes}) {
        QVX_FontAtlasBuilder::AddText(*text);
    }
    for (const auto* texts : {&metadata.tags, &metadata.performers}) {
        for (const std::string& text : *texts) {
            QVX_FontAtlasBuilder::AddText(text);
        }
    }
    for (const Chapter& chapter : Chapters().chapters) {
        QVX_FontAtlasBuilder::AddText(chapter.name);
    }
    for (const Bookmark& bookmark : Chapters().bookmarks) {
        QVX_FontAtlasBuilder::AddText(bookmark.name);
    }
    for (const auto& script : funscripts) {
        QVX_FontAtlasBuilder::AddText(script->Title());
    }
    QVX_FontAtlasBuilder::AddText(State().relativeMediaPath);
    QVX_FontAtlasBuilder::AddText(path.string());
}
