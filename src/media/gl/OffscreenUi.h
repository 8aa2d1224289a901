#pragma once

#include "core/util/Png.h"

#include <functional>
#include <optional>

namespace OffscreenUi {

/// The largest width or height that callers should ask for.
constexpr int MaxSize = 4096;

/// Renders what `draw` submits, on a transparent background, in a temporary UI context of that display size.
/// `draw` runs for two frames, since a window shows only from its second. Text needs a `fontSize`.
///
/// It may be called in the middle of a frame: the current UI context and its fonts stay as they are. The bitmap has no
/// pixels when GL can't draw at that size. Main thread only, GL context current.
Bitmap Render(int width, int height, const std::function<void()>& draw, std::optional<float> fontSize = {});

} // namespace OffscreenUi
