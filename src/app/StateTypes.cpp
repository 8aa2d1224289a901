#include "app/StateTypes.h"

#include "app/state/PreferenceState.h"
#include "app/state/QuorvexState.h"
#include "core/input/KeybindingState.h"
#include "core/state/StateMetadataOf.h"
#include "funscript/project/ChapterState.h"
#include "funscript/project/ProjectState.h"
#include "media/view/VideoPlayerWindowState.h"
#include "media/waveform/WaveformState.h"

namespace QVX_StateRegistry {

void RegisterUiTypes()
{
    Add(StateMetadataOf<QVX_KeybindingState>());
    Add(StateMetadataOf<VideoPlayerWindowState>());
    Add(StateMetadataOf<WaveformState>());
    Add(StateMetadataOf<ChapterState>());
}

void RegisterCoreTypes()
{
    Add(StateMetadataOf<QuorvexState>());
    Add(StateMetadataOf<PreferenceState>());
    Add(StateMetadataOf<ProjectState>());
}

} // namespace QVX_StateRegistry
