#pragma once

#include <cstdint>

enum ImGuiKey : int;

/// A key, button or wheel that can be bound. The numbers are stored in the settings file and must never change: they
/// are those of Dear ImGui 1.89.2, which later versions have moved.
enum class Key : int32_t
{
    // clang-format off
    None = 0,
    Tab = 512, LeftArrow, RightArrow, UpArrow, DownArrow, PageUp, PageDown, Home, End, Insert, Delete, Backspace, Space,
    Enter, Escape,
    LeftCtrl = 527, LeftShift, LeftAlt, LeftSuper, RightCtrl, RightShift, RightAlt, RightSuper, Menu,
    Digit0 = 536, Digit1, Digit2, Digit3, Digit4, Digit5, Digit6, Digit7, Digit8, Digit9,
    A = 546, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
    F1 = 572, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
    Apostrophe = 584, Comma, Minus, Period, Slash, Semicolon, Equal, LeftBracket, Backslash, RightBracket, GraveAccent,
    CapsLock, ScrollLock, NumLock, PrintScreen, Pause,
    Keypad0 = 600, Keypad1, Keypad2, Keypad3, Keypad4, Keypad5, Keypad6, Keypad7, Keypad8, Keypad9, KeypadDecimal,
    KeypadDivide, KeypadMultiply, KeypadSubtract, KeypadAdd, KeypadEnter, KeypadEqual,
    GamepadStart = 617, GamepadBack, GamepadFaceLeft, GamepadFaceRight, GamepadFaceUp, GamepadFaceDown, GamepadDpadLeft,
    GamepadDpadRight, GamepadDpadUp, GamepadDpadDown, GamepadL1, GamepadR1, GamepadL2, GamepadR2, GamepadL3, GamepadR3,
    GamepadLStickLeft, GamepadLStickRight, GamepadLStickUp, GamepadLStickDown, GamepadRStickLeft, GamepadRStickRight,
    GamepadRStickUp, GamepadRStickDown,
    MouseLeft = 641, MouseRight, MouseMiddle, MouseX1, MouseX2, MouseWheelX, MouseWheelY,
    // clang-format on
};

/// Every number from the one to the other is a key.
constexpr Key FirstKey = Key::Tab;
constexpr Key LastKey = Key::MouseWheelY;

constexpr bool IsKnownKey(Key key)
{
    return key >= FirstKey && key <= LastKey;
}

constexpr bool IsModifierKey(Key key)
{
    return key >= Key::LeftCtrl && key <= Key::RightSuper;
}

constexpr bool IsGamepadKey(Key key)
{
    return key >= Key::GamepadStart && key <= Key::GamepadRStickDown;
}

constexpr bool IsWheelKey(Key key)
{
    return key == Key::MouseWheelX || key == Key::MouseWheelY;
}

/// The same key as the UI library that we are built with numbers it; ImGuiKey_None if it is no known key.
ImGuiKey ToImGuiKey(Key key);

/// Whether the wheel `key` turns in its positive direction in this frame.
bool IsWheelTurningUp(Key key);

/// A set of bits, stored like the keys.
enum class Modifiers : int32_t
{
    None = 0,
};

constexpr Modifiers Ctrl{0x1000};
constexpr Modifiers Shift{0x2000};
constexpr Modifiers Alt{0x4000};
constexpr Modifiers Super{0x8000};
/// Only with the two wheels: the positive direction. Without it a trigger is for the negative one.
constexpr Modifiers WheelUp{0x0001};

constexpr Modifiers operator+(Modifiers left, Modifiers right)
{
    return Modifiers{static_cast<int32_t>(left) | static_cast<int32_t>(right)};
}

constexpr Modifiers operator-(Modifiers left, Modifiers right)
{
    return Modifiers{static_cast<int32_t>(left) & ~static_cast<int32_t>(right)};
}

constexpr bool Contains(Modifiers set, Modifiers modifiers)
{
    return set + modifiers == set;
}

/// The modifier keys that are down in this frame.
Modifiers HeldModifiers();

/// The modifier keys that were down when `key` went down in this frame, though they may have changed before its end.
/// For a key that only repeats, the held ones.
Modifiers ModifiersAtPress(Key key);

/// A trigger as an action proposes it: `Key::Space`, `Ctrl + Shift + Key::S`, `Repeating(Ctrl + Key::Z)`.
struct DefaultTrigger
{
    constexpr DefaultTrigger(Key key) : key(key) {}

    Key key;
    Modifiers modifiers = Modifiers::None;
    bool repeats = false;
};

constexpr DefaultTrigger operator+(Modifiers modifiers, Key key)
{
    DefaultTrigger trigger(key);
    trigger.modifiers = modifiers;
    return trigger;
}

/// The same trigger, firing again and again while its key is held.
constexpr DefaultTrigger Repeating(DefaultTrigger trigger)
{
    trigger.repeats = true;
    return trigger;
}
