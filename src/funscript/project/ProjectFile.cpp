// Loading and saving the file of a `Project`.

#include "core/util/Json.h"
#include "funscript/format/ScriptImage.h"
#include "funscript/project/Project.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace fs = std::filesystem;

// The path is set only once the whole file has been read, so a failed read reaches `FailOpening`
// before this file becomes the project's path.
bool Project::Load(const fs::path& file)
{
    if (const Problems problems = ReadProjectFile(file); problems.Any()) {
        return FailOpening(problems);
    }
    SetPath(file);
    return FinishOpening();
}

Problems Project::ReadProjectFile(const fs::path& file)
{
    std::error_code error;
    const auto bytes = Util::ReadBytes(file, &error);
    if (!bytes) {
        return Problems(Tr::FILE_READ_FAILED, file.string(), error.message());
    }
    const auto states = Util::CborToJson(*bytes);
    if (!states) {
        return Problems(Tr::PROJECT_FILE_INVALID, file.string());
    }
    // This has to come first: it fills `State().binaryFunscriptData`, from which the next call
    // unpacks the scripts.
    QVX_StateManager::ReadProjectStates(*states);
    return LoadBinaryFunscriptData() ? Problems() : Problems(Tr::PROJECT_SCRIPTS_DAMAGED, file.string());
}

bool Project::LoadBinaryFunscriptData()
{
    auto scripts = ScriptImage::BinaryDeserialize(State().binaryFunscriptData, MaxScripts);
    if (!scripts) {
        return false;
    }
    funscripts = std::move(*scripts);
    // The code below relies on an active script, so the list gets an empty one when the file held
    // none.
    if (funscripts.empty()) {
        funscripts.push_back(std::make_shared<Funscript>());
    }
    SetActiveIdx(ActiveIdx());
    if (std::ranges::none_of(funscripts, &Funscript::IsEnabled)) {
        ActiveScript()->SetEnabled(true);
    }
    return true;
}

Problems Project::Save(const fs::path& file, bool clearUnsavedEdits)
{
    if (!valid) {
        return Problems(Tr::NO_PROJECT_OPEN);
    }
    // Packed before the states are written, which would otherwise carry the scripts of the last
    // save or load.
    State().binaryFunscriptData = ScriptImage::BinarySerialize(funscripts);
    if (const auto error = Util::WriteBytes(file, Util::JsonToCbor(QVX_StateManager::WriteProjectStates()))) {
        return Problems(Tr::FILE_WRITE_FAILED, file.string(), error.message());
    }
    // Reached only after a successful write, so a failed one leaves the edits marked as unsaved.
    if (clearUnsavedEdits) {
        std::ranges::for_each(funscripts, &Funscript::ClearUnsavedEdits);
        MarkDetailsSaved();
    }
    return {};
}
