"""Opening, saving, exporting and closing projects, without losing work on the way."""

import json
import shutil
import struct
from pathlib import Path

import pytest

from harness.display import KEYPAD
from harness.media import as_actions, as_points, read_points, read_states, write_funscript
from harness.waiting import wait_for

MAIN = [(0, 10), (333, 90), (3_599_999, 0)]
ROLL = [(1, 50), (1500, 100)]
TWIST = [(7, 7)]

METADATA_TITLE, CLOSE_METADATA = (900, 279), (1287, 246)
MODE_COMBO, RECORDING_MODE = (1760, 69), (1760, 166)


def exported(editor, video):
    editor.key("ctrl+shift+s")
    return read_points(video.with_suffix(".funscript"))


@pytest.fixture
def edited(editor, video):
    """The editor on a new project with one unsaved point, (0, 70)."""
    editor.open(video)
    editor.key(KEYPAD[70])
    return editor


@pytest.mark.parametrize("further_keys, siblings", [
    ({"version": "1.0"}, {"roll": ROLL, "twist": TWIST}),
    ({"version": "1.1", "axes": [{"id": "R1", "actions": as_actions(ROLL)},
                                 {"id": "R0", "actions": as_actions(TWIST)}]}, {}),
    ({"version": "2.0", "channels": {"roll": {"actions": as_actions(ROLL)},
                                     "twist": {"actions": as_actions(TWIST)}}}, {}),
], ids=["siblings", "axes", "channels"])
@pytest.mark.asan
def test_every_version_goes_in_and_comes_out_of_a_saved_project(editor, video, tmp_path, further_keys, siblings):
    script = write_funscript(video.with_suffix(".funscript"), MAIN, metadata={"creator": "誰か"}, **further_keys)
    for channel, points in siblings.items():
        write_funscript(tmp_path / f"scene.{channel}.funscript", points)
    editor.store_states(Preferences={"showMetaOnNew": False})
    editor.start("scene.funscript", cwd=tmp_path)
    editor.key("ctrl+s")
    editor.quit()
    for file in tmp_path.glob("*.funscript"):
        file.unlink()

    editor.start()
    assert editor.title().endswith(f' - "{tmp_path}/scene.qvxp"')
    editor.menu("File", "Export...", "Quick export")
    assert [read_points(tmp_path / f"scene{infix}.funscript") for infix in ("", ".roll", ".twist")] == [MAIN, ROLL, TWIST]
    assert script.read_text().startswith('{"version":"1.0","metadata":{"type":"basic","title":"","creator":"誰か"')

    editor.menu("File", "Export...", "Quick export (1.1)")
    assert {axis["id"]: as_points(axis) for axis in json.loads(script.read_text())["axes"]} == {"R1": ROLL, "R0": TWIST}
    editor.menu("File", "Export...", "Quick export (2.0)")
    channels = json.loads(script.read_text())["channels"]
    assert {name: as_points(channel) for name, channel in channels.items()} == {"roll": ROLL, "twist": TWIST}


def test_exiting_asks_and_only_a_save_that_succeeded_lets_it_go_on(edited, video):
    project = video.with_suffix(".qvxp")
    edited.close_window()
    edited.dialogs.next().cancel()

    project.mkdir()
    edited.close_window()
    edited.dialogs.next().yes()
    assert f"{project}\nIs a directory" in edited.dialogs.next().text

    project.rmdir()
    edited.close_window()
    edited.dialogs.next().yes()
    assert edited.wait_for_exit() == 0
    assert struct.pack("<IfhBB", 12, 0, 70, 0, 0) in read_states(project)["ProjectState"]["binaryFunscriptData"]
    assert edited.stored_states()["Quorvex"]["recentFiles"] == [{"name": "scene.qvxp", "projectPath": str(project)}]


def test_leaving_asks_about_work_that_was_only_exported_or_another_media_file(edited, video, tmp_path):
    edited.key("ctrl+s", "Right", KEYPAD[20], "ctrl+shift+s")
    assert read_points(video.with_suffix(".funscript")) == [(0, 70), (40, 20)]
    edited.close_window()
    question = edited.dialogs.next()
    assert question.title == "Unsaved changes"
    question.yes()
    assert edited.wait_for_exit() == 0

    # The saved project opens in place of the video, so it is what has to hold the newer point.
    edited.open(video)
    assert exported(edited, video) == [(0, 70), (40, 20)]
    other = shutil.copy(video, tmp_path / "other.mp4")
    edited.menu("Project", "Pick different media")
    edited.dialogs.next().choose(other)
    edited.wait_for_media(2)
    edited.close_window()
    edited.dialogs.next().yes()
    assert edited.wait_for_exit() == 0
    assert read_states(video.with_suffix(".qvxp"))["ProjectState"]["relativeMediaPath"] == "other.mp4"


def test_a_real_dialog_answers_and_an_open_one_does_not_outlive_the_editor(edited, display, video):
    def question():
        return display.find_window("--name", "^Unsaved changes$")

    edited.dialogs.use_real_zenity()
    edited.close_window()
    display.run("xdotool", "windowactivate", "--sync", edited.wait_for(question, "the question"), "key", "Return")
    assert edited.wait_for_exit() == 0
    assert video.with_suffix(".qvxp").exists()

    edited.start("missing.mp4")
    edited.wait_for(lambda: display.find_window("--name", "^File not found$"), "the alert")
    edited.quit()
    wait_for(lambda: not display.find_window("--name", "^File not found$"), "the alert to go")


def test_an_export_asks_before_it_replaces_a_file_that_was_named_without_its_ending(edited, display, tmp_path):
    def real_dialog(title):
        """The process of a real dialog, whose window has the keyboard."""
        window = edited.wait_for(lambda: display.find_window("--name", f"^{title}$"), title)
        display.run("xdotool", "windowactivate", "--sync", window)
        return Path("/proc", display.run("xdotool", "getwindowpid", window).strip())

    def acted_on(dialog):
        edited.wait_for(lambda: not dialog.exists(), "the dialog to end")
        edited.wait_for_frames()

    victim = write_funscript(tmp_path / "victim.funscript", TWIST)
    edited.dialogs.use_real_zenity()
    # The buttons are No, Cancel and Yes, and Yes has the focus.
    for answer, points in ((["shift+Tab", "shift+Tab", "space"], TWIST), (["Escape"], TWIST), (["Return"], [(0, 70)])):
        edited.menu("File", "Export...", "Export active script")
        save = real_dialog("Save")
        display.key("ctrl+a")
        display.type("victim")
        display.key("Return")
        acted_on(save)
        question = real_dialog("Replace file")
        display.key(*answer)
        acted_on(question)
        assert read_points(victim) == points
    assert not (tmp_path / "victim").exists()


def test_opening_another_file_keeps_the_project_until_the_user_lets_it_go(edited, video, tmp_path):
    def open_file(path):
        edited.menu("File", "Open...")
        edited.dialogs.next().choose(path)
        return edited.dialogs.next()

    other = shutil.copy(video, tmp_path / "other.mp4")
    assert open_file(tmp_path / "missing.mp4").title == "File not found"
    open_file(other).cancel()
    late_question = open_file(other)
    open_file(other).yes()
    edited.wait_for(lambda: "other.qvxp" in edited.title(), "the other project")

    # An answer about the first project must not cost the second its edits.
    edited.key(KEYPAD[20])
    late_question.no()
    edited.dialogs.next().cancel()
    assert exported(edited, other) == [(0, 20)]

    edited.menu("File", "Open...")
    edited.dialogs.next().choose(video)
    edited.wait_for(lambda: "scene.qvxp" in edited.title(), "the saved project in place of its video")
    assert exported(edited, video) == [(0, 70)]


def test_a_dropped_file_opens_without_the_text_that_was_being_typed(editor, display, video, tmp_path):
    def saved_title(media):
        return read_states(media.with_suffix(".qvxp"))["ProjectState"]["metadata"]["title"]

    other = write_funscript(tmp_path / "別の 動画.funscript", MAIN, metadata={"title": "Its own"})
    shutil.copy(video, other.with_suffix(".mp4"))
    editor.start(video)
    editor.wait_for_media()
    editor.click(*METADATA_TITLE)
    editor.key(*"typed")

    display.drop(editor.window, other)
    editor.dialogs.next().yes()
    editor.wait_for_media(2)
    editor.click(*CLOSE_METADATA)
    editor.key("ctrl+s")
    assert (saved_title(video), saved_title(other)) == ("typed", "Its own")


def test_a_project_that_failed_to_open_is_never_saved(editor, tmp_path):
    editor.start(write_funscript(tmp_path / "lonely.funscript", MAIN))
    alert = editor.dialogs.next()
    assert (alert.title, alert.text) == ("Failed to open file.", "Failed to find media for funscript.")

    editor.key("ctrl+s")
    assert "no project is open" in editor.dialogs.next().text
    assert not (tmp_path / "lonely.qvxp").exists()


def test_missing_media_is_asked_for_and_the_saved_position_restored(edited, video, tmp_path):
    edited.key("Right", "Right", "Right", "ctrl+s")
    edited.quit()
    moved = video.rename(tmp_path / "moved.mp4")

    edited.start()
    edited.key("ctrl+s")
    edited.dialogs.next().choose(moved)
    edited.wait_for_media()
    edited.key(KEYPAD[0], "ctrl+s")
    assert exported(edited, video) == [(0, 70), (120, 0)]
    assert read_states(video.with_suffix(".qvxp"))["ProjectState"]["relativeMediaPath"] == "moved.mp4"


@pytest.mark.asan
def test_scripts_are_added_exported_elsewhere_and_removed_down_to_none(edited, video, tmp_path):
    extra = write_funscript(tmp_path / "extra.funscript", TWIST)
    edited.menu("Project", "Add...", "Shortcuts", "roll")
    edited.menu("Project", "Add...", "Shortcuts", "roll")
    edited.menu("Project", "Add...", "Add existing")
    dialog = edited.dialogs.next()
    dialog.choose(extra)
    edited.wait_for_answer(dialog)
    edited.key("Next", KEYPAD[30])

    folder = tmp_path / "all"
    folder.mkdir()
    edited.menu("File", "Export...", "Export all")
    edited.dialogs.next().choose(folder)
    edited.wait_for((folder / "extra.funscript").exists, "the export")
    assert {file.stem: read_points(file) for file in folder.iterdir()} == {
        "scene": [(0, 70)], "scene.roll": [(0, 30)], "extra": TWIST}

    # Both questions are open at once, so the second answer comes when its script has moved up.
    questions = []
    for row in (0, 2):
        edited.menu("Project", "Remove", row)
        questions.append(edited.dialogs.next())
    for question in questions:
        question.yes()
        edited.wait_for_answer(question)
    edited.menu("File", "Export...", "Export active script")
    dialog = edited.dialogs.next()
    assert dialog.options["filename"] == str(tmp_path / "scene.roll.funscript")
    dialog.choose(tmp_path / "renamed.funscript")
    assert edited.wait_for(lambda: read_points(tmp_path / "renamed.funscript"), "the export") == [(0, 30)]

    edited.menu("Project", "Remove", 0)
    question = edited.dialogs.next()
    question.yes()
    edited.wait_for_answer(question)
    for window in ("Action editor", "Special functions"):
        edited.menu("View", window)
    edited.key(KEYPAD[50], "ctrl+a", "ctrl+x", "ctrl+v", "shift+Right", "Up", "Next", "Home", "e", "ctrl+z", "alt+s")
    edited.quit()


def test_an_import_makes_no_two_scripts_of_one_file_and_shows_every_point_read(edited, video):
    main, roll = video.with_suffix(".funscript"), video.with_name("scene.roll.funscript")
    edited.menu("Project", "Add...", "Shortcuts", "roll")
    edited.key("Next", KEYPAD[30], "ctrl+shift+s", "alt+s")
    edited.quit()
    assert json.loads(main.read_text())["channels"] == {"roll": {"actions": [{"at": 0, "pos": 30}]}}

    # The channel and the file beside it hold the same points: one script, so a second step is back at the main one.
    edited.open(video)
    edited.key("Next", "Next", KEYPAD[50], "ctrl+shift+s", "alt+s")
    assert (read_points(main), read_points(roll)) == ([(0, 50)], [(0, 30)])
    edited.quit()

    write_funscript(roll, [(500, 80)])
    edited.open(video)
    edited.key("Next", "Next", KEYPAD[90], "ctrl+shift+s")
    assert read_points(roll) == [(0, 30)]
    assert read_points(video.with_name("scene.roll-2.funscript")) == [(0, 90), (500, 80)]


def test_an_empty_channel_takes_the_points_of_the_file_beside_it(edited, video):
    roll = video.with_name("scene.roll.funscript")
    video.with_suffix(".funscript").write_text(json.dumps({"actions": [], "channels": {"roll": {"actions": []}}}))
    write_funscript(roll, [(500, 80)])
    edited.open(video)
    # The second script is the one with the file's points, and an export keeps them.
    edited.key("Next", KEYPAD[90], "ctrl+shift+s")
    assert read_points(roll) == [(0, 90), (500, 80)]
    assert not video.with_name("scene.roll-2.funscript").exists()


def test_the_heatmap_is_saved_with_and_without_chapters(editor, video, tmp_path):
    write_funscript(video.with_suffix(".funscript"), MAIN)
    editor.open(video)
    for item, height in (("Save heatmap", 50), ("Save heatmap with chapters", 100)):
        image = tmp_path / f"{height}.png"
        editor.menu("Edit", item)
        dialog = editor.dialogs.next()
        dialog.choose(image)
        editor.wait_for(image.exists, "the image")
        assert struct.unpack_from(">II", image.read_bytes(), 16) == (2000, height)
    assert dialog.options["filename"] == str(tmp_path / "scene_Heatmap.png")

    editor.menu("Edit", "Save heatmap")
    editor.dialogs.next().choose(tmp_path / "missing" / "image.png")
    assert editor.dialogs.next().title == "The heatmap was not saved"


def test_a_backup_brings_back_what_a_crash_would_have_lost(edited, video):
    backup = edited.wait_for(lambda: next(edited.preferences.glob("backup/scene_*/scene_*.qvxp.backup"), None),
                             "the first backup, which is due after a minute", timeout=120)
    edited.kill()
    shutil.copy(backup, video.with_suffix(".qvxp"))

    edited.open(video)
    assert exported(edited, video) == [(0, 70)]


def test_while_no_project_is_open_the_editing_keys_change_nothing(editor, video):
    def edit():
        editor.key(KEYPAD[50], "ctrl+v", "ctrl+shift+v", "Home", "ctrl+a", "Delete")
        # Without media the player still plays, and a recording from the mouse starts when it does.
        editor.click(*MODE_COMBO)
        editor.click(*RECORDING_MODE)
        editor.key("space", "space")
        editor.menu("View", "Metadata")
        editor.click(*METADATA_TITLE)
        editor.key(*"abc")
        editor.menu("View", "Metadata")

    def open_without_a_question(count):
        editor.menu("File", "Open...")
        editor.dialogs.next().choose(video)
        editor.wait_for(lambda: editor.dialogs.unseen() or editor.title().endswith('scene.qvxp"'), "the project")
        assert not editor.dialogs.unseen()
        editor.wait_for_media(count)

    write_funscript(video.with_suffix(".funscript"), ROLL)
    editor.store_states(Preferences={"showMetaOnNew": False})
    editor.start()
    edit()
    open_without_a_question(1)

    editor.key("ctrl+a", "ctrl+c")
    editor.menu("File", "Close project")
    editor.wait_for(lambda: not editor.title().endswith('"'), "the project to close")
    edit()
    open_without_a_question(2)
    assert exported(editor, video) == ROLL
