/*
 * Tells the state registry which types of state exist, by adding the metadata of each one, built
 * from the type alone. The main function runs both lists once, before it constructs the
 * application, so the types are known by the time the application sets up its states. A new type
 * of state that is to be stored needs a line in one of the two lists, and its header above.
 */
#include "app/StateTypes.h"

#include "app/state/PreferenceState.h"
#include "app/state/QuorvexState.h"
#include "core/input/KeybindingState.h"
#include "core/state/StateMetadataOf.h"
#include "editor/metadata/FunscriptMetadataState.h"
#include "editor/modes/ScriptingModeState.h"
#include "editor/overlays/BaseOverlayState.h"
#include "editor/overlays/TempoOverlayState.h"
#include "editor/simulator/SimulatorState.h"
#include "editor/special/SpecialFunctionState.h"
#include "funscript/project/ChapterState.h"
#include "funscript/project/ProjectState.h"
#include "media/view/VideoPlayerWindowState.h"
#include "media/waveform/WaveformState.h"
#include "websocket/WebsocketApiState.h"

namespace QVX_StateRegistry {

void RegisterUiTypes()
{
    Add(StateMetadataOf<QVX_KeybindingState>());
    Add(StateMetadataOf<BaseOverlayState>());
    Add(StateMetadataOf<VideoPlayerWindowState>());
    Add(StateMetadataOf<WaveformState>());
    Add(StateMetadataOf<ChapterState>());
}

void RegisterCoreTypes()
{
    Add(StateMetadataOf<QuorvexState>());
    Add(StateMetadataOf<ScriptingModeState>());
    Add(StateMetadataOf<FunscriptMetadataState>());
    Add(StateMetadataOf<PreferenceState>());
    Add(StateMetadataOf<SimulatorDefaultConfigState>());
    Add(StateMetadataOf<SpecialFunctionState>());
    Add(StateMetadataOf<WebsocketApiState>());
    Add(StateMetadataOf<TempoOverlayState>());
    Add(StateMetadataOf<ProjectState>());
    Add(StateMetadataOf<SimulatorState>());
}

} // namespace QVX_StateRegistry
