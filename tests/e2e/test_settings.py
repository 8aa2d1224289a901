"""The key-binding and the preferences window, and what a restart keeps of them."""

import pytest

from harness.display import KEYPAD
from harness.media import read_points, read_states

# In the key-binding window, once the filter has left only "Create bookmark" and that has been opened.
FILTER, ACTION, FIRST_ROW, CLOSE_KEYS = (900, 224), (800, 534), (800, 560), (1270, 192)
# The same once it has left only "Next frame", whose second trigger is GamepadDpadRight.
NEXT_FRAME, NEXT_FRAME_SECOND_ROW = (800, 338), (800, 392)
RIGHT_ARROW = 514

# In the preferences window. The Japanese texts take up less room, which moves the language's row.
LANGUAGE, FIRST_LANGUAGE, JAPANESE_RESET, CLOSE_PREFERENCES = (760, 572), (720, 601), (945, 554), (1253, 352)
MENU_TITLES = (0, 0, 450, 24)
JAPANESE_OPTIONS, JAPANESE_PREFERENCES = (340, 12), (350, 85)


def test_a_key_is_taken_over_from_another_action_and_stays_so(editor, video):
    editor.open(video)
    editor.menu("Options", "Keys")
    editor.click(*FILTER)
    editor.key(*"bookm")
    editor.click(*ACTION)
    editor.click(*FIRST_ROW)
    editor.key(KEYPAD[50])
    question = editor.dialogs.next()
    assert question.text.startswith("[Keypad5]\nIs already in use for {action_50}")
    question.yes()
    editor.wait_for_answer(question)
    editor.click(*CLOSE_KEYS)
    editor.quit()

    editor.start(video)
    editor.wait_for_media()
    editor.key(KEYPAD[50], "Right", KEYPAD[60], "ctrl+s", "ctrl+shift+s")
    assert read_points(video.with_suffix(".funscript")) == [(40, 60)]
    assert len(read_states(video.with_suffix(".qvxp"))["ChapterState"]["bookmarks"]) == 1


@pytest.mark.parametrize("listed_twice_by", ["an edit", "the stored state"])
def test_one_press_steps_one_frame_however_the_key_came_to_be_listed_twice(editor, video, listed_twice_by):
    if listed_twice_by == "an edit":
        editor.open(video)
        editor.menu("Options", "Keys")
        editor.click(*FILTER)
        editor.key(*"next", "space", *"fra")
        editor.click(*NEXT_FRAME)
        editor.click(*NEXT_FRAME_SECOND_ROW)
        editor.key("Right")
        editor.click(*CLOSE_KEYS)
    else:
        trigger = {"Key": RIGHT_ARROW, "Mod": 0, "ShouldRepeat": True, "MappedActionId": "next_frame"}
        editor.open(video, KeybindingState={"Triggers": [trigger, trigger]})
    editor.key("Right", KEYPAD[50], "ctrl+s", "ctrl+shift+s")
    assert read_points(video.with_suffix(".funscript")) == [(40, 50)]
    editor.quit()

    triggers = editor.stored_states()["KeybindingState"]["Triggers"]
    on_right = [each["MappedActionId"] for each in triggers if (each["Key"], each["Mod"]) == (RIGHT_ARROW, 0)]
    assert on_right == ["next_frame"]


@pytest.mark.asan
def test_a_language_shows_at_once_and_after_a_restart_until_it_is_reset(editor, display):
    def menu_titles():
        editor.move(1000, 300)
        return display.region(*MENU_TITLES)

    editor.start()
    english = menu_titles()
    editor.menu("Options", "Preferences")
    for control in (LANGUAGE, FIRST_LANGUAGE, CLOSE_PREFERENCES):
        editor.click(*control)
    japanese = menu_titles()
    assert japanese != english
    editor.quit()
    assert editor.stored_states()["Preferences"]["languageCsv"] == "Japanese.csv"

    editor.start()
    assert menu_titles() == japanese
    for control in (JAPANESE_OPTIONS, JAPANESE_PREFERENCES, JAPANESE_RESET, CLOSE_PREFERENCES):
        editor.click(*control)
    assert menu_titles() == english
    editor.quit()
    assert editor.stored_states()["Preferences"]["languageCsv"] == ""
