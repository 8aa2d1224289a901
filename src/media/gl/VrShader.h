#pragma once

#include "media/gl/ShaderBase.h"

#include <imgui.h>

/// Shows the image's texture as an equirectangular panorama, seen from its centre.
class VrShader final : public ShaderBase
{
public:
    struct View
    {
        ImVec2 rotation;        ///< 0.5 is no turn; 1 more is a whole turn sideways, or half a turn up or down.
        float zoom;             ///< A larger one narrows the view.
        float aspectRatio;      ///< Of the image on the screen.
        float videoAspectRatio; ///< Up to 1 means one eye above the other, and only the upper one is shown.
    };

    VrShader();

    /// For a draw callback.
    void Use(const View& view);
};
