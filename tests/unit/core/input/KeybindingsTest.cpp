/*
 * Tests key triggers from stored JSON to the action that runs, and the window that edits them.
 * Actions live in the keybindings object, while the triggers live in a shared state that names
 * actions by ID; a trigger may therefore exist before its action or without one. The base
 * fixture's actions just record their ID, and Press and Scroll hand that record over and empty it.
 * The second fixture opens the window and works its widgets by computed Dear ImGui IDs. Triggers
 * are expected sorted by modifiers first and by key second.
 */
#include "core/input/Keybindings.h"

#include "core/state/ReflectJson.h"
#include "support/FakeDialogs.h"
#include "support/HeadlessUi.h"
#include "support/LogCapture.h"

#include <gmock/gmock.h>
#include <imgui_internal.h>

#include <functional>

using testing::ElementsAre;
using testing::IsEmpty;
using testing::SizeIs;

namespace {

class Keybindings : public testing::Test
{
protected:
    void Add(const std::string& id, const std::vector<DefaultTrigger>& triggers = {})
    {
        keybindings.AddAction({id, [this, id] { ran.push_back(id); }}, "Do " + id, "Group", triggers);
    }

    /// Presses and releases a chord, and gives the actions that ran.
    std::vector<std::string> Press(ImGuiKeyChord chord, int heldFrames = 0)
    {
        const auto setModifiers = [](ImGuiKeyChord held) {
            for (const ImGuiKey modifier : {ImGuiMod_Ctrl, ImGuiMod_Shift, ImGuiMod_Alt, ImGuiMod_Super}) {
                ImGui::GetIO().AddKeyEvent(modifier, (held & modifier) != 0);
            }
        };
        const auto key = static_cast<ImGuiKey>(chord & ~ImGuiMod_Mask_);
        // Dear ImGui clears the gamepad keys in a frame in which the back end reports no gamepad.
        ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_HasGamepad;
        setModifiers(chord);
        ui.SetKey(key, true);
        ui.Frames(heldFrames);
        setModifiers(ImGuiMod_None);
        ui.SetKey(key, false);
        return std::exchange(ran, {});
    }

    std::vector<std::string> Scroll(float x, float y)
    {
        ImGui::GetIO().AddMouseWheelEvent(x, y);
        ui.Frames(2);
        return std::exchange(ran, {});
    }

    static QVX_KeybindingState& State() { return QVX_AppStateHandle<QVX_KeybindingState>::Register().Get(); }

    // Lists the triggers in stored order, as in "Ctrl+S save" or "F2 frame repeat".
    static std::vector<std::string> Triggers()
    {
        std::vector<std::string> texts;
        for (const QVX_KeyTrigger& trigger : State().Triggers) {
            texts.push_back(trigger.ToString() + ' ' + trigger.MappedActionId +
                            (trigger.ShouldRepeat ? " repeat" : ""));
        }
        return texts;
    }

    std::vector<std::string> ran;
    QVX_Keybindings keybindings;
    // Triggers are processed before the window draws, in every frame. The member comes last
    // because its callback uses the keybindings.
    HeadlessUi ui{[this] {
        keybindings.ProcessTriggers();
        keybindings.ShowWindow();
    }};
};

TEST_F(Keybindings, StoredNumbersMeanTheSameKeysAsEver)
{
    // The stored JSON holds these numbers, so a key that changed its number would turn saved
    // triggers into other keys.
    const std::pair<int, const char*> keys[] = {
        {512, "Tab"},        {545, "9"},         {564, "S"},           {583, "F12"},
        {584, "Apostrophe"}, {601, "Keypad1"},   {616, "KeypadEqual"}, {617, "GamepadStart"},
        {631, "GamepadL3"},  {641, "MouseLeft"}, {647, "MouseWheelY"},
    };
    for (const auto& [number, name] : keys) {
        EXPECT_EQ(QVX_KeyTrigger{Key{number}}.ToString(), name);
    }
    // Only three of the four bits in 0xF000 show up in the text.
    EXPECT_EQ((QVX_KeyTrigger{Key::S, Modifiers{0xF000}}.ToString()), "Ctrl+Alt+Shift+S");
}

TEST_F(Keybindings, AModifierThatChangesJustAfterThePressDoesNotChangeTheChord)
{
    Add("save", {Ctrl + Key::S});
    Add("sync", {Key::S});
    for (const bool ctrlAtPress : {true, false}) {
        ui.SetKey(ImGuiMod_Ctrl, ctrlAtPress);
        // No frame is run between this press and the change of Ctrl, so both wait in the same
        // input queue. The chord counts as it was at the press: Ctrl+S in the first round, plain S
        // in the second.
        ImGui::GetIO().AddKeyEvent(ImGuiKey_S, true);
        ui.SetKey(ImGuiMod_Ctrl, !ctrlAtPress);
        ui.SetKey(ImGuiKey_S, false);
    }
    EXPECT_THAT(ran, ElementsAre("save", "sync"));
}

TEST_F(Keybindings, StoredTriggersAreCheckedSortedAndWrittenBack)
{
    const LogCapture log;
    // 6144 is 4096 for Ctrl plus 2048, a bit that is dropped, and 648 is no known key. The trigger
    // with the unknown key loses its chord, but keeps its action and its repeat flag.
    QVX_Reflect::ReadJson(State(), R"({"Triggers": [
        {"Key": 564, "Mod": 6144, "ShouldRepeat": false, "MappedActionId": "save"},
        {"Key": 601, "Mod": 0, "ShouldRepeat": false, "MappedActionId": "ten"},
        {"Key": 648, "Mod": 4096, "ShouldRepeat": true, "MappedActionId": "lost"}]})"_json,
                          false);
    EXPECT_THAT(log.Errors(), ElementsAre("Couldn't find mapping for key. Trigger for \"lost\" has been reset."));

    nlohmann::json written;
    QVX_Reflect::WriteJson(State(), written, false);
    EXPECT_EQ(written, R"({"Triggers": [
        {"Key": 0, "Mod": 0, "ShouldRepeat": true, "MappedActionId": "lost"},
        {"Key": 601, "Mod": 0, "ShouldRepeat": false, "MappedActionId": "ten"},
        {"Key": 564, "Mod": 4096, "ShouldRepeat": false, "MappedActionId": "save"}]})"_json);

    Add("ten");
    EXPECT_THAT(Press(ImGuiKey_Keypad1), ElementsAre("ten"));
    EXPECT_THAT(Press(ImGuiMod_Ctrl | ImGuiKey_S), IsEmpty());
    EXPECT_EQ(log.Errors().back(), "Couldn't find action: \"save\"");
    // A trigger without an action reports an error when pressed, but stays in the list.
    EXPECT_THAT(Triggers(), SizeIs(3));
}

TEST_F(Keybindings, OnePressRunsAnActionOnceHoweverItsChordCameToBeListedTwice)
{
    Add("next");
    Add("other");
    const std::vector<QVX_KeyTrigger> triggers = {
        {Key::RightArrow, Modifiers::None, true, "next"},
        {Key::RightArrow, Modifiers::None, false, "other"},
        {Key::GamepadDpadRight, Modifiers::None, false, "next"},
    };
    // Each case starts from the same three triggers and would end with "next" twice on the right
    // arrow; one of the two has to go, and the repeating one stays.
    const struct
    {
        const char* how;
        std::function<void(QVX_KeybindingState&)> change;
        std::vector<std::string> listed;
        std::vector<std::string> ran;
    } cases[] = {
        {"read from a file",
         [](QVX_KeybindingState& state) {
             QVX_Reflect::ReadJson(state, R"({"Triggers": [
                 {"Key": 514, "Mod": 0, "ShouldRepeat": false, "MappedActionId": "other"},
                 {"Key": 514, "Mod": 0, "ShouldRepeat": true, "MappedActionId": "next"},
                 {"Key": 514, "Mod": 0, "ShouldRepeat": false, "MappedActionId": "next"}]})"_json,
                                   false);
         },
         {"RightArrow next repeat", "RightArrow other"},
         {"next", "other"}},
        {"edited into a chord the action has",
         [&triggers](QVX_KeybindingState& state) { state.ChangeChord(triggers[2], {Key::RightArrow}); },
         {"RightArrow next repeat", "RightArrow other"},
         {"next", "other"}},
        {"taken over by an action that has the chord",
         [&triggers](QVX_KeybindingState& state) { state.ChangeAction(triggers[1], "next"); },
         {"RightArrow next repeat", "GamepadDpadRight next"},
         {"next"}},
    };
    for (const auto& [how, change, listed, ran] : cases) {
        State().Triggers = triggers;
        State().Sanitize();
        change(State());
        EXPECT_THAT(Triggers(), testing::ElementsAreArray(listed)) << how;
        EXPECT_THAT(Press(ImGuiKey_RightArrow), testing::UnorderedElementsAreArray(ran)) << how;
    }
}

TEST_F(Keybindings, DefaultsTakeOnlyFreeChordsAndAnIdRegistersOnce)
{
    // Takes Ctrl+S before "save" asks for it, so "save" gets only F2. The second registration of
    // "save" is ignored, its F3 included.
    keybindings.AddTrigger({Key::S, Ctrl, false, "undo"});
    Add("save", {Ctrl + Key::S, Key::F2});
    Add("save", {Key::F3});
    EXPECT_THAT(Triggers(), ElementsAre("F2 save", "Ctrl+S undo"));
    EXPECT_THAT(keybindings.Descriptions(), SizeIs(1));
    ASSERT_THAT(keybindings.Groups(), SizeIs(1));
    EXPECT_THAT(keybindings.Groups()[0].ActionIndices, ElementsAre(0));
}

TEST_F(Keybindings, ModifiersMatchExactlyAndOnlyRepeatingTriggersRepeat)
{
    Add("sync", {Key::S});
    Add("save", {Ctrl + Key::S});
    Add("export", {Ctrl + Shift + Key::S});
    Add("undo", {Repeating(Ctrl + Key::Z)});
    EXPECT_THAT(Press(ImGuiKey_S), ElementsAre("sync"));
    EXPECT_THAT(Press(ImGuiMod_Ctrl | ImGuiKey_S, 60), ElementsAre("save"));
    EXPECT_THAT(Press(ImGuiMod_Ctrl | ImGuiMod_Shift | ImGuiKey_S), ElementsAre("export"));
    EXPECT_THAT(Press(ImGuiMod_Super | ImGuiKey_S), IsEmpty());
    EXPECT_THAT(Press(ImGuiMod_Ctrl | ImGuiKey_Z, 60), SizeIs(testing::Gt(10)));
}

TEST_F(Keybindings, AWheelTriggerHasADirection)
{
    Add("up", {WheelUp + Key::MouseWheelY});
    Add("down", {Key::MouseWheelY});
    // A positive amount counts as up on either axis; for the horizontal wheel that is left, and
    // nothing listens to the right.
    Add("left", {WheelUp + Key::MouseWheelX});
    EXPECT_THAT(Scroll(0, 1), ElementsAre("up"));
    EXPECT_THAT(Scroll(0, -1), ElementsAre("down"));
    EXPECT_THAT(Scroll(1, 0), ElementsAre("left"));
    EXPECT_THAT(Scroll(-1, 0), IsEmpty());
}

TEST_F(Keybindings, ANavigatingControllerTriggersOnlyTheWayOut)
{
    Add("play", {Key::GamepadStart, Key::P});
    // This ID is let through while the controller navigates; the action here only records itself,
    // so navigation stays on.
    Add("toggle_controller_navmode", {Key::GamepadL3});
    EXPECT_THAT(Press(ImGuiKey_GamepadStart), ElementsAre("play"));
    ImGui::GetIO().ConfigFlags |= ImGuiConfigFlags_NavEnableGamepad;
    EXPECT_THAT(Press(ImGuiKey_GamepadStart), IsEmpty());
    EXPECT_THAT(Press(ImGuiKey_P), ElementsAre("play"));
    EXPECT_THAT(Press(ImGuiKey_GamepadL3), ElementsAre("toggle_controller_navmode"));
}

TEST_F(Keybindings, ABodyMayRegisterActionsAndTriggers)
{
    const auto reload = [this] {
        // Registers 26 actions while the triggers are being processed, so the lists grow under the
        // running loop. The function still uses its captured pointer afterwards, and F2, pressed
        // right after F1, must run as well.
        for (int number = static_cast<int>(Key::A); number <= static_cast<int>(Key::Z); ++number) {
            Add(std::to_string(number), {Key{number}});
        }
        ran.emplace_back("reload");
    };
    keybindings.AddAction({"reload", reload}, "Reload", "Group", {Key::F1});
    Add("after", {Key::F2});
    ImGui::GetIO().AddKeyEvent(ImGuiKey_F1, true);
    EXPECT_THAT(Press(ImGuiKey_F2), ElementsAre("reload", "after"));
    EXPECT_THAT(Press(ImGuiKey_S), ElementsAre("564"));
}

// The window is open from the start, with F2 for "frame" at index 0 and Ctrl+S for "save" at index
// 1. Paths through "TRIGGERS" use these indices of the whole sorted list, not positions within the
// action.
class KeybindingWindowTest : public Keybindings
{
protected:
    using IdPath = std::vector<std::variant<const char*, int>>;

    KeybindingWindowTest()
    {
        Add("save", {Ctrl + Key::S});
        Add("frame", {Repeating(Key::F2)});
        keybindings.OpenWindow();
        ui.Frames(2);
    }

    // Repeats Dear ImGui's ID stack: each step is hashed with the previous ID as its seed,
    // starting from the window's. Strings and integers are hashed differently, so an index has to
    // be passed as an int. A step must match the label or pushed ID in the window exactly.
    static ImGuiID IdOf(const IdPath& path)
    {
        ImGuiID id = ImHashStr("###KEYS");
        for (const auto& step : path) {
            const int* number = std::get_if<int>(&step);
            id = number ? ImHashData(number, sizeof(int), id) : ImHashStr(std::get<const char*>(step), 0, id);
        }
        return id;
    }

    void Activate(const IdPath& path)
    {
        // The request takes effect in the next frame, and only if the widget is drawn there.
        ImGui::ActivateItemByID(IdOf(path));
        ui.Frames(3);
    }

    void Unfold(const char* actionId)
    {
        Activate({"Group", "Group"});
        Activate({"Group", actionId});
    }

    bool IsDrawn(const IdPath& path)
    {
        // A widget becomes active only by being drawn. One that is drawn is really activated, so
        // asking has the effect of using it.
        ImGui::ActivateItemByID(IdOf(path));
        ui.Frames();
        const bool drawn = GImGui->ActiveId == IdOf(path);
        ui.Frames(2);
        return drawn;
    }

    static bool IsCapturing() { return GImGui->OpenPopupStack.Size == 2; }

    FakeDialogs dialogs;
};

TEST_F(KeybindingWindowTest, CapturesAChordButNeitherAPlainClickNorEscape)
{
    EXPECT_THAT(Press(ImGuiMod_Ctrl | ImGuiKey_S), IsEmpty()) << "the window has the keyboard";
    Unfold("save");
    Activate({"Group", "save", "Add +"});
    // Neither a plain click nor a modifier by itself ends the capture; Escape ends it without a
    // trigger, even with Ctrl held.
    ui.Click({5, 5});
    Press(ImGuiMod_Ctrl | ImGuiKey_LeftCtrl);
    EXPECT_TRUE(IsCapturing());
    Press(ImGuiMod_Ctrl | ImGuiKey_Escape);
    EXPECT_FALSE(IsCapturing());
    EXPECT_THAT(Triggers(), SizeIs(2));

    Activate({"Group", "save", "Add +"});
    Press(ImGuiMod_Alt | ImGuiKey_Keypad1);
    Activate({"Group", "save", "Add +"});
    Scroll(0, 1);
    EXPECT_THAT(Triggers(), ElementsAre("F2 frame repeat", "MouseWheelY save", "Ctrl+S save", "Alt+Keypad1 save"));
    // The text does not tell the wheel's direction, so the modifier itself is checked.
    EXPECT_EQ(State().Triggers[1].Mod, WheelUp);
}

TEST_F(KeybindingWindowTest, TheControllerButtonThatOpensTheCaptureIsNotCaptured)
{
    Unfold("save");
    ImGui::GetIO().BackendFlags |= ImGuiBackendFlags_HasGamepad;
    // The button stays down from before the capture opens; only a button pressed afterwards may
    // count.
    ImGui::GetIO().AddKeyEvent(ImGuiKey_GamepadFaceDown, true);
    Activate({"Group", "save", "Add +"});
    EXPECT_TRUE(IsCapturing());
    Press(ImGuiKey_GamepadR2);
    EXPECT_THAT(Triggers(), ElementsAre("F2 frame repeat", "GamepadR2 save", "Ctrl+S save"));
}

TEST_F(KeybindingWindowTest, AChordInUseMovesOnlyAfterYes)
{
    const auto addToSave = [this](ImGuiKeyChord chord, Util::YesNoCancel answer) {
        dialogs.Answer(answer);
        Activate({"Group", "save", "Add +"});
        Press(chord);
        dialogs.Settle();
    };
    Unfold("save");
    // The chord is the action's own, so no question comes although a Yes is ready.
    addToSave(ImGuiMod_Ctrl | ImGuiKey_S, Util::YesNoCancel::Yes);
    EXPECT_THAT(dialogs.ShownSoFar(), IsEmpty());
    addToSave(ImGuiKey_F2, Util::YesNoCancel::No);
    EXPECT_THAT(Triggers(), ElementsAre("F2 frame repeat", "Ctrl+S save"));
    // Yes moves the existing trigger to "save", and its repeat flag goes with it.
    addToSave(ImGuiKey_F2, Util::YesNoCancel::Yes);
    EXPECT_THAT(Triggers(), ElementsAre("F2 save repeat", "Ctrl+S save"));
    EXPECT_EQ(dialogs.ShownSoFar().at(0).message,
              "[F2]\nIs already in use for {frame}\nDo you want to remove the existing trigger?");
}

TEST_F(KeybindingWindowTest, AChordThatTheActionHasAlreadyIsNeitherListedTwiceNorAskedFor)
{
    dialogs.Answer(Util::YesNoCancel::Yes);
    Unfold("save");
    Activate({"Group", "save", "Add +"});
    Press(ImGuiKey_F3);
    // Index 1 is now F3, between F2 and Ctrl+S. Changed to Ctrl+S, which the action has, it merges
    // with that trigger.
    Activate({"Group", "save", "TRIGGERS", 1, "###CHORD"});
    Press(ImGuiMod_Ctrl | ImGuiKey_S);
    EXPECT_THAT(Triggers(), ElementsAre("F2 frame repeat", "Ctrl+S save"));

    // Changing a trigger to another action's chord asks nothing; "frame" and "save" then share F2,
    // and adding F2 to "save" again has no effect.
    Activate({"Group", "save", "TRIGGERS", 1, "###CHORD"});
    Press(ImGuiKey_F2);
    Activate({"Group", "save", "Add +"});
    Press(ImGuiKey_F2);
    dialogs.Settle();
    EXPECT_THAT(dialogs.ShownSoFar(), IsEmpty());
    EXPECT_THAT(Triggers(), ElementsAre("F2 frame repeat", "F2 save"));
}

TEST_F(KeybindingWindowTest, EditsReachTheirOwnTriggerWhereTwoShareAChord)
{
    Unfold("save");
    Activate({"Group", "save", "TRIGGERS", 1, "###CHORD"});
    Press(ImGuiKey_F2);
    EXPECT_THAT(Triggers(), ElementsAre("F2 frame repeat", "F2 save"));
    // Index 1 is the F2 of "save". As F1 it sorts to the front, so the next edits use index 0.
    Activate({"Group", "save", "TRIGGERS", 1, "###CHORD"});
    Press(ImGuiKey_F1);
    Activate({"Group", "save", "TRIGGERS", 0, "Repeat"});
    EXPECT_THAT(Triggers(), ElementsAre("F1 save repeat", "F2 frame repeat"));
    Activate({"Group", "save", "TRIGGERS", 0, "Delete \uF1F8"});
    EXPECT_THAT(Triggers(), ElementsAre("F2 frame repeat"));
}

TEST_F(KeybindingWindowTest, ValidationListsOrphansForDeletion)
{
    Activate({"Validate"});
    dialogs.Settle();
    EXPECT_EQ(dialogs.ShownSoFar().at(0).message, "ok");

    State().Triggers.push_back({Key::F1, Modifiers::None, false, "gone"});
    State().Triggers.push_back({Key::S, Ctrl, false, "gone_too"});
    State().Sanitize();
    Activate({"Validate"});
    // The 1 counts among the orphans and means "gone_too"; in the whole list it would be "frame".
    Activate({1, "Delete \uF1F8"});
    EXPECT_THAT(Triggers(), ElementsAre("F1 gone", "F2 frame repeat", "Ctrl+S save"));
}

TEST_F(KeybindingWindowTest, TheFilterOpensTheGroupsAndSearchesDescriptionsInAnyCase)
{
    // Has the text in its ID only, to show that the filter looks at descriptions.
    keybindings.AddAction({"do save", [] {}}, "Other", "Group");
    EXPECT_FALSE(IsDrawn({"Group", "save"}));
    // ActivateItemByID takes no flags; set directly, the request asks the field to take text
    // input.
    GImGui->NavNextActivateId = IdOf({"###FILTER"});
    GImGui->NavNextActivateFlags = ImGuiActivateFlags_PreferInput;
    ui.Frames(2);
    ui.Type("O sAV");
    ui.PressKey(ImGuiKey_Enter);
    EXPECT_TRUE(IsDrawn({"Group", "save"}));
    EXPECT_FALSE(IsDrawn({"Group", "frame"}));
    EXPECT_FALSE(IsDrawn({"Group", "do save"}));
}

} // namespace
