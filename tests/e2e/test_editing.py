"""Scripting with the default keys."""

import json

from harness.display import KEYPAD
from harness.media import as_points, make_video, read_points, read_states, write_funscript

CTRL, SHIFT, ALT = 4096, 8192, 16384
LEFT, RIGHT, UP, DOWN = 513, 514, 515, 516

# (modifiers, key) for each action. These numbers are part of the settings file's format.
SINGLE_TRIGGERS = {
    "remove_action": [(0, 522), (0, 620)], **{f"action_{digit * 10}": [(0, 600 + digit)] for digit in range(10)},
    "action_100": [(0, 611)], "save_project": [(CTRL, 564)], "quick_export": [(CTRL + SHIFT, 564)],
    "quick_export_2_0": [(ALT, 564)], "sync_timestamps": [(0, 564)], "cycle_loaded_forward_scripts": [(0, 518)],
    "cycle_loaded_backward_scripts": [(0, 517)], "copy": [(CTRL, 548)], "paste": [(CTRL, 567)],
    "paste_exact": [(CTRL + SHIFT, 567)], "cut": [(CTRL, 569)], "select_all": [(CTRL, 546)],
    "deselect_all": [(CTRL, 549)], "select_all_left": [(CTRL + ALT, LEFT)], "select_all_right": [(CTRL + ALT, RIGHT)],
    "save_frame_as_image": [(0, 573)], "cycle_subtitles": [(0, 555)], "fullscreen_toggle": [(0, 581)],
    "move_action_to_current_pos": [(0, 520)], "equalize_actions": [(0, 550)], "invert_actions": [(0, 554)],
    "isolate_action": [(0, 563)], "repeat_stroke": [(0, 519)], "toggle_play": [(0, 524), (0, 617)],
    "decrement_speed": [(0, 613)], "increment_speed": [(0, 614)], "toggle_controller_navmode": [(0, 631)],
    "seek_forward_second": [(0, 628)], "seek_backward_second": [(0, 627)], "add_action_controller": [(0, 622)],
    "set_selection_controller": [(0, 632)], "set_current_playbackspeed_controller": [(0, 619)],
}
REPEATING_TRIGGERS = {
    "prev_action": [(0, DOWN), (0, 626)], "next_action": [(0, UP), (0, 625)], "prev_action_multi": [(CTRL, DOWN)],
    "next_action_multi": [(CTRL, UP)], "prev_frame": [(0, LEFT), (0, 623)], "next_frame": [(0, RIGHT), (0, 624)],
    "fast_step": [(CTRL, RIGHT)], "fast_backstep": [(CTRL, LEFT)], "undo": [(CTRL, 571)], "redo": [(CTRL, 570)],
    "move_actions_left_snapped": [(CTRL + SHIFT, LEFT)], "move_actions_right_snapped": [(CTRL + SHIFT, RIGHT)],
    "move_actions_left": [(SHIFT, LEFT)], "move_actions_right": [(SHIFT, RIGHT)], "move_actions_up": [(SHIFT, UP)],
    "move_actions_down": [(SHIFT, DOWN)],
}


def exported(editor, script):
    editor.key("ctrl+shift+s")
    return read_points(script)


def test_a_first_run_stores_the_default_triggers(editor):
    editor.start()
    editor.quit()

    stored = [(trigger["MappedActionId"], trigger["Mod"], trigger["Key"], trigger["ShouldRepeat"])
              for trigger in editor.stored_states()["KeybindingState"]["Triggers"]]
    expected = [(action, *chord, repeats) for repeats, table in ((False, SINGLE_TRIGGERS), (True, REPEATING_TRIGGERS))
                for action, chords in table.items() for chord in chords]
    assert sorted(stored) == sorted(expected)


def test_points_are_placed_pasted_moved_undone_and_saved(editor, video):
    script = video.with_suffix(".funscript")
    editor.open(video)

    editor.key("Right", KEYPAD[10], "Right", KEYPAD[100], "ctrl+Right", "Left", KEYPAD[0])
    placed = [(40, 10), (80, 100), (280, 0)]
    assert exported(editor, script) == placed

    editor.key("ctrl+a", "ctrl+c", "ctrl+d", "ctrl+Right", "ctrl+v", "Right", KEYPAD[70])
    assert exported(editor, script) == placed + [(520, 10), (560, 100), (760, 0), (800, 70)]

    editor.key("Down", "Down", "ctrl+alt+Right", "shift+Right", "shift+Down")
    edited = placed + [(520, 10), (600, 99), (800, 0), (840, 69)]
    assert exported(editor, script) == edited

    editor.key(*["ctrl+z"] * 7)
    assert exported(editor, script) == []

    editor.key(*["ctrl+y"] * 7, "ctrl+s")
    editor.quit()
    script.unlink()
    editor.open(video.with_suffix(".qvxp"))
    assert exported(editor, script) == edited


def test_a_point_replaces_that_of_its_own_frame_and_never_that_of_the_frame_before(editor, video):
    editor.open(video)
    editor.key(*["Right", KEYPAD[50], KEYPAD[90]] * 6)
    assert exported(editor, video.with_suffix(".funscript")) == [(40 * frame, 90) for frame in range(1, 7)]


def test_edits_without_a_selection_take_the_nearest_point(editor, video):
    script = video.with_suffix(".funscript")
    write_funscript(script, [(1000, 0), (1200, 10), (2040, 10), (3000, 100)])
    editor.open(video)

    editor.key("Up", "Up", "e", "Up", "i", "Up", "ctrl+shift+Left", "Left", "End", "Up", "Home", KEYPAD[20])
    assert exported(editor, script) == [(1000, 0), (1520, 90), (1960, 10), (3000, 100), (3440, 20)]

    editor.key("Down", "Down", "r", "Delete")
    assert exported(editor, script) == [(1000, 0), (3440, 20)]


def test_a_copy_travels_to_another_axis_and_both_are_exported_together(editor, video):
    script = video.with_suffix(".funscript")
    write_funscript(script, [(1000, 0), (2000, 100)])
    write_funscript(video.with_suffix(".roll.funscript"), [(520, 50)])
    editor.open(video)

    editor.key("ctrl+a", "ctrl+x", "ctrl+Up", KEYPAD[30], "Next", "ctrl+shift+v", "alt+s")
    document = json.loads(script.read_text())
    assert as_points(document) == [(520, 30)]
    assert as_points(document["channels"]["roll"]) == [(520, 50), (1000, 0), (2000, 100)]


def test_a_project_from_bare_media_starts_from_the_saved_template(editor, video):
    editor.open(video, FunscriptMetadata={"defaultMetadata": {"creator": "Me", "tags": ["slow"], "duration": 99.0}})
    editor.key("ctrl+s")
    metadata = read_states(video.with_suffix(".qvxp"))["ProjectState"]["metadata"]
    assert (metadata["creator"], metadata["tags"], round(metadata["duration"])) == ("Me", ["slow"], 20)


CROWDED = [(1000, 0), (1020, 50), (2000, 100)]


def open_crowded(editor, tmp_path):
    """CROWDED on a video of 29.97 frames a second, whose frame is longer than the gap after the first point."""
    video = make_video(tmp_path / "scene.mp4", picture="testsrc2=size=320x180:rate=30000/1001", seconds=4)
    script = write_funscript(video.with_suffix(".funscript"), CROWDED)
    editor.open(video)
    return script


def exported_anew(editor, script):
    script.unlink()
    return exported(editor, script)


def test_a_point_never_steps_past_its_neighbour(editor, tmp_path):
    script = open_crowded(editor, tmp_path)
    editor.key("Up", "shift+Right", "ctrl+shift+Right", "Up", "shift+Left", "ctrl+shift+Left")
    assert exported_anew(editor, script) == CROWDED

    editor.key("Up", "shift+Right")
    assert exported_anew(editor, script) == CROWDED[:2] + [(2033, 100)]


def test_a_selection_held_by_its_neighbour_stays_where_it_is(editor, tmp_path):
    script = open_crowded(editor, tmp_path)
    editor.key("Up", "ctrl+alt+Left", "shift+Right", "ctrl+shift+Right")
    assert exported_anew(editor, script) == CROWDED

    editor.key("Up", "ctrl+alt+Right", "shift+Left", "ctrl+shift+Left")
    assert exported_anew(editor, script) == CROWDED

    editor.key("shift+Right")
    assert exported_anew(editor, script) == [(1000, 0), (1053, 50), (2033, 100)]


def test_a_pair_that_a_file_holds_in_one_millisecond_moves_with_the_others(editor, video):
    script = write_funscript(video.with_suffix(".funscript"), [(500, 0), (1000, 50), (1000.1, 60), (2000, 100)])
    editor.open(video)
    editor.key("ctrl+a", "shift+Right", "ctrl+d", *["Up"] * 4, "shift+Right")
    # A file holds one point of a millisecond, the first.
    assert exported_anew(editor, script) == [(540, 0), (1040, 50), (2080, 100)]
