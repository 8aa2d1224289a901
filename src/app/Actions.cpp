/*
 * Builds the table of what the user can trigger by key or gamepad and hands it to `keybindings`.
 * Nothing in the table runs here: a body is called later, when `keybindings` processes the
 * triggers, and it then calls into the app, the player, the extensions or the scripting mode.
 * `UpdateComponents` processes triggers before it updates those parts, so they see the effect of
 * an action within the same frame. To add an action, add a row to its group; the loop at the end
 * needs no change.
 */
#include "app/QuorvexApp.h"

namespace {

// Shared by both directions, so that one press up takes back one press down: from 1.0, a press
// down asks the player for 0.9 and the next press up for 1.0 again.
constexpr float SpeedStep = 0.1f;

// One row of the table. The rows are written as plain lists of values without field names, so the
// order of the fields here is the order in the table, and a field added in the middle would shift
// the values after it.
struct Action
{
    // Renaming an id cuts the action off from the triggers that users have stored for it, even if
    // nothing else about it changes. No id occurs twice in the table, not even in different
    // groups, and a new one should keep to that. It points to a string literal, which outlives the
    // table.
    const char* id;
    // Names a text of the translation and is passed on as it is, so no text in any one language is
    // fixed in the table.
    Tr description;
    // Can hold several triggers, such as `Key::Space` and `Key::GamepadStart` for `toggle_play`,
    // or none. An action with an empty list, such as `goto_start`, is still registered and so can
    // be given a trigger by the user. `Repeating` is put around the steps through frames and
    // actions, undo and redo, but not around actions like saving or pasting, where a held key
    // should not do the work again.
    std::vector<DefaultTrigger> defaultTriggers;
    // Takes no arguments, so a position, offset or direction is fixed in the lambda:
    // `Key::Keypad7` runs `AddEditAction(70)`, and 100 sits on `Key::KeypadDivide` because the
    // digits end at 90. Where a body captures `this`, it reads the members when it runs, not when
    // it is registered. `fullscreen_toggle`, for one, negates the flag as it is at that moment.
    // Such a body must not be called once the app is gone.
    std::function<void()> body;
};

// A heading with the actions below it. It may have none: "Dynamic" is empty here and exists so
// that extensions find a group to add to.
struct Group
{
    // Ties actions to their group. `AddGroup` and `AddAction` are both given this same string, so
    // the two cannot drift apart.
    const char* name;
    Tr description;
    std::vector<Action> actions;
};

} // namespace

// No two rows share a default trigger, so look through all groups before giving a key to a new
// action. The modifiers tell apart what one key does. The left arrow steps back a frame, with Ctrl
// it takes a fast step back, with Shift it moves actions, with Ctrl and Shift it moves them and
// takes the player along, and with Ctrl and Alt it selects everything to the left.
void QuorvexApp::RegisterActions()
{
    using enum Direction;

    // The key-binding window lists them in this order, and the user's triggers are stored under these ids.
    // clang-format off
    const Group groups[] = {
    {"Actions", Tr::ACTIONS_BINDING_GROUP, {
        {"remove_action", Tr::ACTION_REMOVE_ACTION, {Key::Delete, Key::GamepadFaceRight}, [this] { RemoveAction(); }},
        {"action_0",   Tr::ACTION_ACTION_0,   {Key::Keypad0},      [this] { AddEditAction(0); }},
        {"action_10",  Tr::ACTION_ACTION_10,  {Key::Keypad1},      [this] { AddEditAction(10); }},
        {"action_20",  Tr::ACTION_ACTION_20,  {Key::Keypad2},      [this] { AddEditAction(20); }},
        {"action_30",  Tr::ACTION_ACTION_30,  {Key::Keypad3},      [this] { AddEditAction(30); }},
        {"action_40",  Tr::ACTION_ACTION_40,  {Key::Keypad4},      [this] { AddEditAction(40); }},
        {"action_50",  Tr::ACTION_ACTION_50,  {Key::Keypad5},      [this] { AddEditAction(50); }},
        {"action_60",  Tr::ACTION_ACTION_60,  {Key::Keypad6},      [this] { AddEditAction(60); }},
        {"action_70",  Tr::ACTION_ACTION_70,  {Key::Keypad7},      [this] { AddEditAction(70); }},
        {"action_80",  Tr::ACTION_ACTION_80,  {Key::Keypad8},      [this] { AddEditAction(80); }},
        {"action_90",  Tr::ACTION_ACTION_90,  {Key::Keypad9},      [this] { AddEditAction(90); }},
        {"action_100", Tr::ACTION_ACTION_100, {Key::KeypadDivide}, [this] { AddEditAction(100); }},
    }},
    {"Core", Tr::CORE_BINDING_GROUP, {
        {"save_project",     Tr::ACTION_SAVE_PROJECT,          {Ctrl + Key::S},         [this] { SaveProject(); }},
        {"quick_export",     Tr::ACTION_QUICK_EXPORT,          {Ctrl + Shift + Key::S}, [this] { QuickExport(); }},
        {"quick_export_2_0", Tr::ACTION_QUICK_EXPORT_2_0,      {Alt + Key::S}, [this] { ExportCombined2_0(); }},
        {"sync_timestamps",  Tr::ACTION_SYNC_TIME_WITH_PLAYER, {Key::S},       [this] { SyncTimeWithPlayer(); }},
        {"cycle_loaded_forward_scripts", Tr::ACTION_CYCLE_FORWARD_LOADED_SCRIPTS,
         {Key::PageDown}, [this] { CycleScripts(Forward); }},
        {"cycle_loaded_backward_scripts", Tr::ACTION_CYCLE_BACKWARD_LOADED_SCRIPTS,
         {Key::PageUp}, [this] { CycleScripts(Backward); }},
        {"reload_translation_csv", Tr::ACTION_RELOAD_TRANSLATION,
         {}, [this] { QVX_PreferencesWindow::ApplyLanguage(Preferences().languageCsv); }},
    }},
    {"Navigation", Tr::NAVIGATION_BINDING_GROUP, {
        {"prev_action", Tr::ACTION_PREVIOUS_ACTION,
         {Repeating(Key::DownArrow), Repeating(Key::GamepadDpadDown)}, [this] { GoToAction(Backward); }},
        {"next_action", Tr::ACTION_NEXT_ACTION,
         {Repeating(Key::UpArrow), Repeating(Key::GamepadDpadUp)}, [this] { GoToAction(Forward); }},
        {"prev_action_multi", Tr::ACTION_PREVIOUS_ACTION_MULTI,
         {Repeating(Ctrl + Key::DownArrow)}, [this] { GoToActionOfAnyScript(Backward); }},
        {"next_action_multi", Tr::ACTION_NEXT_ACTION_MULTI,
         {Repeating(Ctrl + Key::UpArrow)}, [this] { GoToActionOfAnyScript(Forward); }},
        {"prev_frame", Tr::ACTION_PREV_FRAME,
         {Repeating(Key::LeftArrow), Repeating(Key::GamepadDpadLeft)}, [this] { StepFrame(Backward); }},
        {"next_frame", Tr::ACTION_NEXT_FRAME,
         {Repeating(Key::RightArrow), Repeating(Key::GamepadDpadRight)}, [this] { StepFrame(Forward); }},
        {"fast_step",     Tr::ACTION_FAST_STEP,     {Repeating(Ctrl + Key::RightArrow)}, [this] { FastStep(Forward); }},
        {"fast_backstep", Tr::ACTION_FAST_BACKSTEP, {Repeating(Ctrl + Key::LeftArrow)}, [this] { FastStep(Backward); }},
    }},
    {"Utility", Tr::UTILITY_BINDING_GROUP, {
        {"undo",         Tr::ACTION_UNDO,         {Repeating(Ctrl + Key::Z)}, [this] { Undo(); }},
        {"redo",         Tr::ACTION_REDO,         {Repeating(Ctrl + Key::Y)}, [this] { Redo(); }},
        {"copy",         Tr::ACTION_COPY,         {Ctrl + Key::C},            [this] { CopySelection(); }},
        {"paste",        Tr::ACTION_PASTE,        {Ctrl + Key::V},            [this] { PasteSelection(); }},
        {"paste_exact",  Tr::ACTION_PASTE_EXACT,  {Ctrl + Shift + Key::V},    [this] { PasteExact(); }},
        {"cut",          Tr::ACTION_CUT,          {Ctrl + Key::X},            [this] { CutSelection(); }},
        {"select_all",   Tr::ACTION_SELECT_ALL,   {Ctrl + Key::A},            [this] { SelectAll(); }},
        {"deselect_all", Tr::ACTION_DESELECT_ALL, {Ctrl + Key::D},            [this] { DeselectAll(); }},
        {"select_all_left",  Tr::ACTION_SELECT_ALL_LEFT,  {Ctrl + Alt + Key::LeftArrow},  [this] { SelectAllLeft(); }},
        {"select_all_right", Tr::ACTION_SELECT_ALL_RIGHT, {Ctrl + Alt + Key::RightArrow}, [this] { SelectAllRight(); }},
        {"select_top_points",    Tr::ACTION_SELECT_TOP,        {},         [this] { SelectTopPoints(); }},
        {"select_middle_points", Tr::ACTION_SELECT_MID,        {},         [this] { SelectMiddlePoints(); }},
        {"select_bottom_points", Tr::ACTION_SELECT_BOTTOM,     {},         [this] { SelectBottomPoints(); }},
        {"save_frame_as_image",  Tr::ACTION_SAVE_FRAME,        {Key::F2},  [this] { SaveFrameAsImage(); }},
        {"cycle_subtitles",      Tr::ACTION_CYCLE_SUBTITLES,   {Key::J},   [this] { player.CycleSubtitles(); }},
        {"fullscreen_toggle", Tr::ACTION_TOGGLE_FULLSCREEN,
         {Key::F10}, [this] { SetFullscreen(!frameFlags.fullscreen); }},
    }},
    {"Moving", Tr::MOVING_BINDING_GROUP, {
        {"move_actions_up_ten",    Tr::ACTION_MOVE_UP_10,   {}, [this] { MoveActionsPosition(10); }},
        {"move_actions_down_ten",  Tr::ACTION_MOVE_DOWN_10, {}, [this] { MoveActionsPosition(-10); }},
        {"move_actions_up_five",   Tr::ACTION_MOVE_UP_5,    {}, [this] { MoveActionsPosition(5); }},
        {"move_actions_down_five", Tr::ACTION_MOVE_DOWN_5,  {}, [this] { MoveActionsPosition(-5); }},
        {"move_actions_left_snapped", Tr::ACTION_MOVE_ACTIONS_LEFT_SNAP,
         {Repeating(Ctrl + Shift + Key::LeftArrow)}, [this] { MoveActionsTimeSnapped(Backward); }},
        {"move_actions_right_snapped", Tr::ACTION_MOVE_ACTIONS_RIGHT_SNAP,
         {Repeating(Ctrl + Shift + Key::RightArrow)}, [this] { MoveActionsTimeSnapped(Forward); }},
        {"move_actions_left", Tr::ACTION_MOVE_ACTIONS_LEFT,
         {Repeating(Shift + Key::LeftArrow)}, [this] { MoveActionsTime(Backward); }},
        {"move_actions_right", Tr::ACTION_MOVE_ACTIONS_RIGHT,
         {Repeating(Shift + Key::RightArrow)}, [this] { MoveActionsTime(Forward); }},
        {"move_actions_up", Tr::ACTION_MOVE_ACTIONS_UP,
         {Repeating(Shift + Key::UpArrow)}, [this] { MoveActionsPosition(1); }},
        {"move_actions_down", Tr::ACTION_MOVE_ACTIONS_DOWN,
         {Repeating(Shift + Key::DownArrow)}, [this] { MoveActionsPosition(-1); }},
        {"move_action_to_current_pos", Tr::ACTION_MOVE_TO_CURRENT_POSITION,
         {Key::End}, [this] { MoveActionToCurrentPos(); }},
    }},
    {"Special", Tr::SPECIAL_BINDING_GROUP, {
        {"equalize_actions", Tr::ACTION_EQUALIZE_ACTIONS, {Key::E},    [this] { EqualizeActions(); }},
        {"invert_actions",   Tr::ACTION_INVERT_ACTIONS,   {Key::I},    [this] { InvertActions(); }},
        {"isolate_action",   Tr::ACTION_ISOLATE_ACTION,   {Key::R},    [this] { IsolateAction(); }},
        {"repeat_stroke",    Tr::ACTION_REPEAT_STROKE,    {Key::Home}, [this] { RepeatStroke(); }},
    }},
    {"Videoplayer", Tr::VIDEOPLAYER_BINDING_GROUP, {
        {"toggle_play", Tr::ACTION_TOGGLE_PLAY,
         {Key::Space, Key::GamepadStart}, [this] { player.SetPaused(!player.IsPaused()); }},
        {"decrement_speed", Tr::ACTION_REDUCE_PLAYBACK_SPEED,
         {Key::KeypadSubtract}, [this] { player.AddSpeed(-SpeedStep); }},
        {"increment_speed", Tr::ACTION_INCREASE_PLAYBACK_SPEED,
         {Key::KeypadAdd}, [this] { player.AddSpeed(SpeedStep); }},
        {"goto_start", Tr::ACTION_GO_TO_START, {}, [this] { player.SetPositionPercent(0.0); }},
        {"goto_end",   Tr::ACTION_GO_TO_END,   {}, [this] { player.SetPositionPercent(1.0); }},
    }},
    {"Extensions", Tr::EXTENSIONS_BINDING_GROUP, {
        {"reload_enabled_extensions", Tr::ACTION_RELOAD_ENABLED_EXTENSIONS, {}, [this] { extensions->LoadEnabled(); }},
    }},
    {"Controller", Tr::CONTROLLER_BINDING_GROUP, {
        {"toggle_controller_navmode", Tr::ACTION_TOGGLE_CONTROLLER_NAV,
         {Key::GamepadL3}, [] { ToggleControllerNavigation(); }},
        {"seek_forward_second",  Tr::ACTION_SEEK_FORWARD_1,  {Key::GamepadR1}, [this] { player.SeekRelative(1.0); }},
        {"seek_backward_second", Tr::ACTION_SEEK_BACKWARD_1, {Key::GamepadL1}, [this] { player.SeekRelative(-1.0); }},
        {"add_action_controller", Tr::ACTION_ADD_ACTION_CONTROLLER,
         {Key::GamepadFaceDown}, [this] { AddEditAction(100); }},
        {"toggle_recording_mode", Tr::ACTION_TOGGLE_RECORDING_MODE, {}, [this] { scripting.ToggleRecordingMode(); }},
        {"set_selection_controller", Tr::ACTION_CONTROLLER_SELECT, {Key::GamepadR3}, [this] { MarkSelectionEdge(); }},
        {"set_current_playbackspeed_controller", Tr::ACTION_SET_PLAYBACK_SPEED,
         {Key::GamepadFaceLeft}, [this] { controllerSpeed.Hold(); }},
    }},
    {"Chapters", Tr::CHAPTER_BINDING_GROUP, {
        {"create_chapter",  Tr::ACTION_CREATE_CHAPTER,  {}, [this] { CreateChapter(); }},
        {"create_bookmark", Tr::ACTION_CREATE_BOOKMARK, {}, [this] { CreateBookmark(); }},
    }},
    // Extensions add theirs as they load.
    {"Dynamic", Tr::DYNAMIC_BINDING_GROUP, {}},
    };
    // clang-format on

    for (const Group& group : groups) {
        // Comes before the actions, which refer to the group by name. It also runs for a group
        // without actions, where the inner loop does nothing.
        keybindings.AddGroup(group.name, group.description);
        for (const Action& action : group.actions) {
            // The table is local and gone when the method returns. Whatever `keybindings` keeps of
            // a row, above all the body and the list of triggers, therefore has to be a copy; just
            // the string literals live on.
            keybindings.AddAction({action.id, action.body}, action.description, group.name, action.defaultTriggers);
        }
    }
}
