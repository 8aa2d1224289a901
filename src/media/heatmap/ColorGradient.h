#pragma once

#include <imgui.h>

#include <array>
#include <initializer_list>

/// Colours blended linearly between marks, computed once into a table.
class ColorGradient
{
public:
    struct Mark
    {
        float position; ///< Clamped to 0..1.
        ImVec4 color;
    };

    /// In any order. The outermost marks reach to the ends; without any, all is black.
    ColorGradient(std::initializer_list<Mark> marks);

    /// The table's entry at or below `position`, which is clamped to 0..1. Always opaque.
    const ImVec4& At(float position) const;

private:
    static constexpr size_t LastEntry = 255;

    std::array<ImVec4, LastEntry + 1> table;
};
