#pragma once

#include <cstdint>

/// The kind of an undo step. Each bears the name of the translation key that describes it.
enum class UndoType : uint8_t
{
    ADD_EDIT_ACTIONS,
    ADD_EDIT_ACTION,
    ADD_ACTION,
    REMOVE_ACTIONS,
    REMOVE_ACTION,
    MOUSE_MOVED_ACTIONS,
    ACTIONS_MOVED,
    CUT_SELECTION,
    REMOVE_SELECTION,
    PASTE_SELECTION,
    EQUALIZE,
    INVERT,
    ISOLATE,
    TOP_POINTS,
    MID_POINTS,
    BOTTOM_POINTS,
    GENERATE_ACTIONS,
    FRAME_ALIGN,
    RANGE_EXTEND,
    REPEAT_STROKE,
    MOVE_TO_CURRENT_POSITION,
    SIMPLIFY,
    LUA_SCRIPT,
};

/// The kind's name in the current language.
const char* UndoTypeText(UndoType type);
