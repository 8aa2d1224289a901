/*
 * Turns an undo step's kind into text for the user, taking the enumerator's value as an index into
 * a table of translation keys.
 */
#include "funscript/undo/UndoType.h"

#include "core/text/Localization.h"

#include <array>

namespace {

// Follows the order of the enumerators. The assertion below compares only the sizes, so two
// swapped keys would still compile.
constexpr std::array Keys{
    Tr::ADD_EDIT_ACTIONS, Tr::ADD_EDIT_ACTION,  Tr::ADD_ACTION,
    Tr::REMOVE_ACTIONS,   Tr::REMOVE_ACTION,    Tr::MOUSE_MOVED_ACTIONS,
    Tr::ACTIONS_MOVED,    Tr::CUT_SELECTION,    Tr::REMOVE_SELECTION,
    Tr::PASTE_SELECTION,  Tr::EQUALIZE,         Tr::INVERT,
    Tr::ISOLATE,          Tr::TOP_POINTS,       Tr::MID_POINTS,
    Tr::BOTTOM_POINTS,    Tr::GENERATE_ACTIONS, Tr::FRAME_ALIGN,
    Tr::RANGE_EXTEND,     Tr::REPEAT_STROKE,    Tr::MOVE_TO_CURRENT_POSITION,
    Tr::SIMPLIFY,         Tr::LUA_SCRIPT,
};
static_assert(Keys.size() == static_cast<size_t>(UndoType::LUA_SCRIPT) + 1);

} // namespace

const char* UndoTypeText(UndoType type)
{
    return TrText(Keys[static_cast<size_t>(type)]);
}
