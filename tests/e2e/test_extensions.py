"""Lua extensions in the real program."""

import json

import pytest

from harness.media import read_points, write_funscript

F7, F8, F9 = 578, 579, 580
POINTS = [(1000, 20), (2000, 80), (3000, 20), (4000, 80)]

# In an extension's window, where it first opens.
APPLY_JITTER, JITTER_TIME, ADD_NOISE, SPLINE_SLIDER = (100, 182), (100, 126), (100, 348), (100, 458)
TRY_RELOADING = (100, 144)


def bindings(keys):
    triggers = [{"Key": key, "Mod": 0, "ShouldRepeat": False, "MappedActionId": action} for action, key in keys.items()]
    return {"Triggers": triggers}


def install(editor, name, code):
    """Writes an extension, and lists it as the only one, enabled and with its window open."""
    folder = editor.preferences / "extensions" / name
    folder.mkdir(parents=True, exist_ok=True)
    (folder / "main.lua").write_text(code)
    entry = {"Name": name, "NameId": "", "Directory": str(folder), "Active": True, "WindowOpen": True}
    (editor.preferences / "extension.json").write_text(json.dumps({"Extensions": [entry]}))
    return folder


def exported(editor, script):
    editor.key("ctrl+shift+s")
    return read_points(script)


@pytest.mark.asan
def test_core_is_enabled_from_the_menu_and_each_of_its_tools_undoes_in_one_step(editor, video):
    script = write_funscript(video.with_suffix(".funscript"), POINTS)
    editor.open(video, KeybindingState=bindings({"Core::jitter": F7, "Core::random_noise": F8,
                                                 "Core::spline_smooth": F9}))
    editor.menu("Extensions", 0, "Enabled")
    editor.menu("Extensions", 0, "Show window")
    editor.key("ctrl+a")

    uses = {
        "jitter button": lambda: editor.click(*APPLY_JITTER),
        "jitter drag": lambda: editor.drag(JITTER_TIME, (200, JITTER_TIME[1])),
        "jitter key": lambda: editor.key("F7"),
        "noise button": lambda: editor.click(*ADD_NOISE),
        "noise key": lambda: editor.key("F8"),
        "spline slider": lambda: editor.drag(SPLINE_SLIDER, (200, SPLINE_SLIDER[1])),
        "spline key": lambda: editor.key("F9"),
    }
    for name, use in uses.items():
        use()
        points = exported(editor, script)
        assert points != POINTS, name
        assert (len(points) == len(POINTS)) == name.startswith("jitter"), name
        assert (points[-1][0] >= 19_400) == name.startswith("noise"), name
        editor.key("ctrl+z")
        assert exported(editor, script) == POINTS, name

    editor.key("ctrl+s")
    editor.quit()
    assert "[ERROR]" not in editor.log()
    [core] = json.loads((editor.preferences / "extension.json").read_text())["Extensions"]
    assert (core["Name"], core["Active"], core["WindowOpen"]) == ("Core", True, True)


def test_a_broken_extension_is_reloaded_from_its_window_and_by_key(editor):
    def leaving(mark):
        return f"""function init() io.open(qvx.ExtensionDir() .. '/{mark}', 'w'):close() end
                   function update() end function gui() end"""

    folder = install(editor, "Broken", "function update() error('every frame', 0) end function init() end")
    editor.store_states(KeybindingState=bindings({"reload_enabled_extensions": F7}))
    editor.start()
    editor.wait_for_log("[ERROR]: every frame")

    install(editor, "Broken", leaving("by button"))
    editor.click(*TRY_RELOADING)
    editor.wait_for((folder / "by button").exists, "the reload")
    install(editor, "Broken", leaving("by key"))
    editor.key("F7")
    editor.wait_for((folder / "by key").exists, "the reload")
    editor.quit()
    assert editor.log().count("[ERROR]") == 1


@pytest.mark.asan
def test_an_extension_hears_of_changes_and_has_the_player_until_the_very_end(editor, video):
    write_funscript(video.with_suffix(".funscript"), POINTS)
    folder = install(editor, "Watcher", """
        local changed
        function init() assert(not pcall(qvx.Text, "before the first frame")) end
        function update() end
        function gui() end
        function scriptChange(index) changed = qvx.ScriptName(index) end
        function binding.seek() player.Seek(qvx.Script(1).actions[3].at) end
        last = setmetatable({}, {__gc = function()
            io.open(qvx.ExtensionDir() .. "/report", "w"):write(string.format("%s %d %s %dx%d %.0f %.0f %.2f",
                changed, #qvx.Script(1).actions, player.CurrentVideo(), player.Width(), player.Height(), player.FPS(),
                player.Duration(), player.CurrentTime())):close()
        end})""")
    editor.open(video, KeybindingState=bindings({"Watcher::seek": F7}))
    editor.key("F7")
    editor.quit()
    assert (folder / "report").read_text() == f"scene 4 {video} 320x180 25 20 3.00"
    assert "[ERROR]" not in editor.log()


def test_while_no_project_is_open_an_extension_finds_no_script_to_change(editor, video):
    install(editor, "Adder", """
        function init() end function update() end function gui() end
        function binding.add()
            local script = qvx.Script(qvx.ActiveIdx())
            if script then
                script.actions:add(Action.new(1, 50))
                script:commit()
            end
        end""")
    editor.store_states(Preferences={"showMetaOnNew": False}, KeybindingState=bindings({"Adder::add": F7}))
    editor.start()
    editor.key("F7")
    editor.menu("File", "Open...")
    editor.dialogs.next().choose(video)
    editor.wait_for(lambda: editor.dialogs.unseen() or editor.title().endswith('scene.qvxp"'), "the project")
    assert not editor.dialogs.unseen()

    editor.wait_for_media()
    editor.key("F7")
    assert exported(editor, video.with_suffix(".funscript")) == [(1000, 50)]
    assert "[ERROR]" not in editor.log()
