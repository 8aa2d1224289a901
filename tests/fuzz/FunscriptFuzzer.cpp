/*
 * Imports the input as a script lying beside a media file, and requires either a refusal with a
 * reason or a project that can be exported, edited and saved.
 */
#include "funscript/project/Project.h"
#include "support/Fuzzing.h"

using Fuzzing::Require;

void Fuzz(std::span<const uint8_t> input)
{
    const TempFolder folder;
    folder.Write("scene.mp4");
    const auto file = folder.Write("scene.funscript", Util::AsText(input));

    Project project;
    if (!project.ImportFromFunscript(file)) {
        Require(!project.ErrorText().empty(), "a refusal has a reason");
        return;
    }
    for (const auto& script : project.Funscripts()) {
        // A bare file name passes; one with a folder part, such as "sub/a.funscript", fails.
        Require(!std::filesystem::path(script->CurrentPath()).has_parent_path(), "no channel leaves the folder");
    }
    std::ignore = project.ExportCombined1_1();
    std::ignore = project.ExportCombined2_0();
    std::ignore = project.ExportFunscripts();
    Fuzzing::WorkOn(project);

    Require(Project().ImportFromFunscript(file), "the exported files open");
}
