#pragma once

#include <array>

/// The glyphs of the icon font that labels may use, as UTF-8 texts.
namespace Icon {

constexpr const char* FolderOpen = "\uF07C";
constexpr const char* VolumeUp = "\uF028";
constexpr const char* VolumeOff = "\uF026";
constexpr const char* LongArrowUp = "\uF176";
constexpr const char* LongArrowDown = "\uF175";
constexpr const char* LongArrowRight = "\uF178";
constexpr const char* ArrowRight = "\uF061";
constexpr const char* Play = "\uF04B";
constexpr const char* Pause = "\uF04C";
constexpr const char* Gamepad = "\uF11B";
constexpr const char* HandRight = "\uF0A4";
constexpr const char* Backward = "\uF04A";
constexpr const char* Forward = "\uF04E";
constexpr const char* StepBackward = "\uF048";
constexpr const char* StepForward = "\uF051";
constexpr const char* GitHub = "\uF09B";
constexpr const char* Share = "\uF045";
constexpr const char* Exclamation = "\uF12A";
constexpr const char* Refresh = "\uF021";
constexpr const char* Trash = "\uF1F8";
constexpr const char* Random = "\uF074";
constexpr const char* Warning = "\uF071";
constexpr const char* Link = "\uF0C1";
constexpr const char* Unlink = "\uF127";
constexpr const char* Copy = "\uF0C5";
constexpr const char* Leaf = "\uF06C";

/// What the font atlas loads: an icon that is missing here is drawn as the fallback glyph.
inline constexpr std::array All{
    FolderOpen, VolumeUp,  VolumeOff, LongArrowUp, LongArrowDown, LongArrowRight, ArrowRight, Play,  Pause,
    Gamepad,    HandRight, Backward,  Forward,     StepBackward,  StepForward,    GitHub,     Share, Exclamation,
    Refresh,    Trash,     Random,    Warning,     Link,          Unlink,         Copy,       Leaf};

} // namespace Icon
