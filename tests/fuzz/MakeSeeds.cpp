// MakeSeeds FOLDER: writes the seeds that are not text into FOLDER/ProjectFile and FOLDER/StateFile.

#include "app/state/QuorvexState.h"
#include "core/input/KeybindingState.h"
#include "core/util/Json.h"
#include "core/util/Paths.h"
#include "funscript/project/Project.h"
#include "media/waveform/WaveformState.h"
#include "support/Fuzzing.h"

#include <nlohmann/json.hpp>

namespace fs = std::filesystem;

using nlohmann::json;

namespace {

// The states are encoded as CBOR, so the seeds are binary files.
void WriteSeed(const fs::path& file, const json& states)
{
    WriteText(file, Util::AsText(Util::JsonToCbor(states)));
}

// Gives every registered type a file of its own, named after the type. It holds an object whose
// one member, under the type's name, has the fields "TypeName" and "State".
void WriteDefaultsOfEachType(const fs::path& folder)
{
    for (const QVX_StateMetadata& type : QVX_StateRegistry::Metadata()) {
        json member{{"TypeName", type.typeName}};
        type.Serialize(type.Create(), member["State"], true);
        WriteSeed(folder / type.typeName, {{type.typeName, member}});
    }
}

// Changes the registered states themselves, since WriteAppStates takes no argument and writes what
// the state manager holds.
void WriteSettings(const fs::path& file)
{
    QVX_AppStateHandle<QuorvexState>::Register().Get().AddRecentFile({"scene.qvxp", "/videos/scene.qvxp"});
    QVX_KeybindingState& keys = QVX_AppStateHandle<QVX_KeybindingState>::Register().Get();
    keys.AddTrigger({Key::S, Ctrl, false, "save_project"});
    keys.AddTrigger({Key::MouseWheelY, WheelUp, true, "next_frame"});
    WriteSeed(file, QVX_StateManager::WriteAppStates());
}

void WriteProject(const fs::path& file)
{
    // The script has to be in place before the import below, which is given only the media file of
    // the same base name.
    Fuzzing::Folder().Write("scene.funscript", ReadText(SourcePath("tests/fuzz/seeds/Funscript/channels")));
    Project project;
    Fuzzing::Require(project.ImportFromMedia(Fuzzing::Folder().Write("scene.mp4")), "the seed script opens");
    QVX_ProjectStateHandle<WaveformState>::Register().Get().Store(std::vector{0.f, 0.5f, 1.f});
    // The operands run in order, so the folder exists by the time the project is saved into it.
    Fuzzing::Require(Util::CreateDirectories(file.parent_path()) && !project.Save(file, true).Any(),
                     "the seed is saved");
}

} // namespace

int main(int argc, char** argv)
{
    Fuzzing::Require(argc == 2, "a folder is given");
    // Has to come before the writers, as the first of them walks the registry that this fills.
    Fuzzing::SetUp();
    const fs::path folder = argv[1];
    WriteDefaultsOfEachType(folder / "StateFile");
    WriteSettings(folder / "StateFile/settings");
    WriteProject(folder / "ProjectFile/scene");
}
