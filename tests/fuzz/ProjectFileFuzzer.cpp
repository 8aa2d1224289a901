#include "core/util/Paths.h"
#include "funscript/project/Project.h"
#include "media/waveform/WaveformState.h"
#include "support/Fuzzing.h"

using Fuzzing::Require;

void Fuzz(std::span<const uint8_t> input)
{
    Project project;
    if (!project.Load(Fuzzing::Folder().Write("input.qvxp", Util::AsText(input)))) {
        Require(!project.ErrorText().empty(), "a refusal has a reason");
        return;
    }
    QVX_ProjectStateHandle<WaveformState>::Register().Get().Get();

    // The stored paths may lead anywhere, so this is the only export that is safe to try.
    const TempFolder exports;
    std::ignore = project.ExportFunscriptsTo(exports.Path());
    for (const auto& file : Util::ListFolder(exports.Path())) {
        Require(file.string().ends_with(".funscript"), "only funscripts are exported");
    }
    Fuzzing::WorkOn(project);
}
