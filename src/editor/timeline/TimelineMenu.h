#pragma once

class AudioWaveform;
class Project;
struct BaseOverlayState;

namespace TimelineMenu {

/// The items of the lanes' context menu, into the popup that the caller has begun.
void Show(const Project& project, BaseOverlayState& overlayState, AudioWaveform& waveform);

} // namespace TimelineMenu
