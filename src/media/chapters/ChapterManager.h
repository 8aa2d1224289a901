#pragma once

struct ChapterState;

namespace ChapterManager {

/// The window in which chapters are recoloured, renamed and deleted. Shown while `*open`.
void Show(ChapterState& state, bool* open);

} // namespace ChapterManager
