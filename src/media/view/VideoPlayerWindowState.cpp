/*
 * Repairs a view state field by field: values that cannot be used return to their defaults, and
 * zooms out of range go to the nearest limit.
 */
#include "media/view/VideoPlayerWindowState.h"

#include <algorithm>
#include <cmath>

void VideoPlayerWindowState::Sanitize()
{
    using State = VideoPlayerWindowState;
    const State defaults;
    for (const auto point :
         {&State::currentVrRotation, &State::currentTranslation, &State::prevVrRotation, &State::prevTranslation}) {
        if (!std::isfinite((this->*point).x) || !std::isfinite((this->*point).y)) {
            this->*point = defaults.*point;
        }
    }
    if (activeMode < VideoMode::Full || activeMode > VideoMode::VrMode) {
        activeMode = defaults.activeMode;
    }
    // NaN is tested apart because it compares false with both limits and would pass through the
    // clamp.
    vrZoom = std::isnan(vrZoom) ? defaults.vrZoom : std::clamp(vrZoom, MinVrZoom, MaxVrZoom);
    zoomFactor = std::isnan(zoomFactor) ? defaults.zoomFactor : std::clamp(zoomFactor, 0.f, MaxZoom);
}
