#pragma once

#include <optional>

/// A pad of buttons that stand in for the number keys.
class ActionEditorWindow
{
public:
    /// Drawn while `*open`, which the close button clears. With `offerSlider` any position can be chosen.
    /// Gives the position at which the user wants an action.
    [[nodiscard]] std::optional<int> Show(bool* open, bool offerSlider);

private:
    /// True when the user confirms the slider's position.
    bool DrawSlider();

    int sliderPosition = 0;
};
