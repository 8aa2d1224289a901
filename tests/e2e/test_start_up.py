"""Starting, the stored settings and exiting."""

import shutil
import subprocess
import time

import cbor2
import pytest

FAILED_TO_START = 255
ANY_TYPE = 0


def test_a_first_start_lays_out_the_windows_and_the_next_keeps_that_layout(editor):
    editor.start()
    assert editor.title().startswith("Quorvex 1.0.0@")
    editor.quit()
    assert "imgui.ini was not found...\n" in editor.log()
    assert "[ERROR]" not in editor.log()
    assert "[Docking][Data]" in (editor.preferences / "imgui.ini").read_text()

    editor.start()
    editor.process.terminate()
    assert editor.wait_for_exit() == 0
    assert "Setting default layout." not in editor.log()


def test_settings_survive_a_restart_but_for_those_that_cannot_work(editor):
    editor.store_states(Quorvex={"lastPath": "/somewhere/", "showVideo": "not a flag"},
                        Preferences={"framerateLimit": 1000, "defaultFontSize": -3, "currentTheme": 1})
    editor.start()
    editor.quit()

    states = editor.stored_states()
    assert states["Quorvex"]["lastPath"] == "/somewhere/"
    assert states["Quorvex"]["showVideo"] is True
    preferences = states["Preferences"]
    assert (preferences["framerateLimit"], preferences["defaultFontSize"], preferences["currentTheme"]) == (1000, 18, 1)
    assert '[WARN ]: The value -3 of "defaultFontSize"' in editor.log()


@pytest.mark.parametrize("content, complaint", [
    (b"\xa1\x61", "[ERROR]: [json.exception.parse_error"),
    (b"\x81" * 1_000_000, "[ERROR]: The data is nested"),
    (cbor2.dumps({"Preferences": {"TypeName": "QuorvexState", "State": {}}}), '[WARN ]: The state "Preferences"'),
], ids=["cut short", "nested", "other type"])
def test_a_damaged_state_file_gives_the_defaults_and_a_log_line(editor, content, complaint):
    (editor.preferences / "state.qvx").write_bytes(content)
    editor.start()
    editor.quit()
    assert complaint in editor.log()
    assert editor.stored_states()["Preferences"]["framerateLimit"] == 150


def test_a_failed_start_reaches_the_log(editor):
    editor.environment["SDL_VIDEODRIVER"] = "missing"
    editor.launch()
    assert editor.wait_for_exit() == FAILED_TO_START
    assert "[ERROR]: missing not available" in editor.log()


# The tests run as root, who may write into another user's folder; a read-only mount stops root too. The mount is
# made in a namespace of the editor's own, so that nothing else sees it.
READ_ONLY = ["unshare", "--map-root-user", "--mount", "sh", "-c", 'mount --bind -o ro "$0" "$0" && exec "$@"']


@pytest.mark.parametrize("blocked", ["data home", "preference folder", None, "read-only"],
                         ids=["a file for the data home", "a file for the folder", "no home", "a read-only folder"])
def test_without_a_usable_preference_folder_the_program_says_so_and_stops(editor, tmp_path, blocked):
    data_home = tmp_path / "home"
    wrapper = []
    if blocked == "data home":
        data_home.write_text("")
    elif blocked == "preference folder":
        (data_home / "QVX").mkdir(parents=True)
        (data_home / "QVX" / "QVX3_data").write_text("")
    elif blocked == "read-only":
        data_home = editor.preferences.parents[1]
        wrapper = [*READ_ONLY, editor.preferences]
    del editor.environment["XDG_DATA_HOME"]
    if blocked:
        editor.environment["XDG_DATA_HOME"] = str(data_home)
    else:
        editor.environment.pop("HOME", None)
    working_folder = tmp_path / "work"
    working_folder.mkdir()

    editor.launch(cwd=working_folder, wrapper=wrapper)
    alert = editor.dialogs.next()
    assert (str(data_home) if blocked else "HOME") in alert.text
    alert.yes()
    assert editor.wait_for_exit() == FAILED_TO_START
    assert f"ERROR: {alert.text}\n" in editor.output()
    assert list(working_folder.iterdir()) == []
    if blocked == "read-only":
        assert alert.text == f'Failed to use the preference folder "{editor.preferences}/": Read-only file system.'
        assert sorted(path.name for path in editor.preferences.iterdir()) == ["mpv.conf"]


def test_the_title_names_the_project_in_any_characters(editor, display, video, tmp_path):
    folder = tmp_path / "名前"
    folder.mkdir()
    media = shutil.copy(video, folder / "scene – cut.mp4")
    editor.open(media)
    title = editor.title()
    assert title.startswith("Quorvex 1.0.0@") and title.endswith(f' - "{media.with_suffix(".qvxp")}"')

    # WM_NAME, which older programs read, held the same bytes, but as Latin-1 text.
    window = display.connection.create_resource_object("window", int(editor.window))
    old_name = window.get_full_property(display.connection.get_atom("WM_NAME"), ANY_TYPE)
    assert display.connection.get_atom_name(old_name.property_type) in ("UTF8_STRING", "UTF-8")
    assert old_name.value == title.encode()


def test_left_alone_it_slows_down_to_ten_frames_a_second(editor):
    def takes_a_second_for_ten_frames():
        start = time.monotonic()
        editor.wait_for_frames(10)
        return time.monotonic() - start >= 1

    editor.start()
    editor.wait_for(takes_a_second_for_ten_frames, "idling")


def test_the_program_asks_for_the_discrete_gpu(bin_dir):
    symbols = subprocess.run(["nm", "--dynamic", bin_dir / "Quorvex"], capture_output=True, text=True).stdout
    assert " D NvOptimusEnablement" in symbols
    assert " D AmdPowerXpressRequestHighPerformance" in symbols


def test_fullscreen_off_gives_back_the_maximised_window(editor, display):
    def geometry():
        shell = display.run("xdotool", "getwindowgeometry", "--shell", editor.window)
        return {key: value for key, _, value in (line.partition("=") for line in shell.split())}

    def states():
        return display.run("xprop", "-id", editor.window, "_NET_WM_STATE")

    editor.start()
    maximised = geometry()
    assert "_NET_WM_STATE_MAXIMIZED_VERT" in states()

    editor.key("F10")
    editor.wait_for(lambda: "_NET_WM_STATE_FULLSCREEN" in states(), "fullscreen")
    editor.key("F10")
    editor.wait_for(lambda: "_NET_WM_STATE_FULLSCREEN" not in states(), "the end of fullscreen")
    editor.wait_for_frames()
    assert geometry() == maximised
    assert "_NET_WM_STATE_MAXIMIZED_VERT" in states()
