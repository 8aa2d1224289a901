"""Scripting with the mouse: the timeline, the modes, the overlays and the special functions, in the default layout."""

import pytest

from harness.display import KEYPAD, RIGHT, WHEEL_DOWN, WIDTH
from harness.media import make_video, read_points, read_states, write_funscript

LANE_LEFT, LANE_TOP, LANE_WIDTH, LANE_HEIGHT = 8, 832, WIDTH - 16, 130
BAR_X, BAR_TOP, BAR_BOTTOM = 900, 360, 720
MODES = (1760, 69), ["Default", "Alternating", "Dynamic injection", "Recording"]
OVERLAYS = (1760, 109), ["Frame", "Tempo", "None"]  # Its place while the mode is "Default".
INPUTS, TWO_AXES = ((1700, 96), ["Mouse", "Controller"]), (1738, 175)  # Their places while the mode is "Recording".
PAUSED_ROW = 1640, 200, 130  # A row of pixels across the status that follows "Two axes".
REASON_ROW = 1760, 222, 120  # One across the end of the reason under it, above the window's visible end at 231.
FUNCTIONS = (250, 104), ["Simplify", "Range extender"]
FUNCTION_SLIDER = (200, 136)
LANE_MENU, RENDERING_ENTRY, SHOW_LINES_ENTRY = (300, 850), (340, 890), (520, 890)


def on_lane(milliseconds, position):
    """Where a point lies on the only lane while the player is at 0."""
    return (round(LANE_LEFT + (milliseconds + 2500) / 5000 * LANE_WIDTH),
            round(LANE_TOP + (1 - position / 100) * LANE_HEIGHT))


def near(*points):
    """Allows for the size of a pixel."""
    return [(pytest.approx(at, abs=3), pytest.approx(position, abs=1)) for at, position in points]


def choose(editor, combo, item):
    (x, y), items = combo
    editor.click(x, y)
    editor.click(x, y + 31 + 22 * items.index(item))


def enter(editor, field, value):
    with editor.display.holding("ctrl"):
        editor.click(*field)
    editor.key(*value, "Return")


def record(editor, *heights):
    editor.move(BAR_X, heights[0])
    editor.key("space")
    for y in heights:
        editor.move(BAR_X, y)
        # An action is written only once the time moves, which the clock shows.
        for _ in range(2):
            with editor.display.changing(300, 984, 110, 18):
                editor.wait_for_frames()
    editor.key("space")


def exported(editor, video):
    editor.key("ctrl+shift+s")
    return read_points(video.with_suffix(".funscript"))


@pytest.mark.asan
def test_what_gestures_modes_and_a_recording_make_is_undone_redone_and_saved(editor, tmp_path):
    # Long enough not to end while a slow machine records.
    video = make_video(tmp_path / "scene.mp4", picture="color=gray:size=64x36:rate=25", seconds=120)
    editor.open(video)
    with editor.display.holding("shift"):
        for point in (200, 20), (600, 80), (1000, 30), (1400, 60):
            editor.click(*on_lane(*point))
        editor.drag(on_lane(600, 80), on_lane(800, 90))
    editor.drag(on_lane(900, 50), on_lane(2000, 50))
    with editor.display.holding("ctrl"):
        editor.click(*on_lane(1400, 60))
    editor.key("Delete")
    by_mouse = near((200, 20), (800, 90), (1400, 60))
    assert exported(editor, video) == by_mouse

    editor.click(*on_lane(1400, 60))
    choose(editor, OVERLAYS, "Tempo")
    choose(editor, MODES, "Alternating")
    editor.key("Right", KEYPAD[30], "Right", KEYPAD[30])
    choose(editor, MODES, "Dynamic injection")
    editor.key("Right", KEYPAD[10])
    by_key = [(2400, 30), (4800, 70), (6000, 100), (7200, 10)]
    assert exported(editor, video) == by_mouse + by_key

    choose(editor, MODES, "Recording")
    editor.key("Right")
    record(editor, BAR_BOTTOM, (BAR_TOP + BAR_BOTTOM) // 2, BAR_TOP)
    everything = exported(editor, video)
    assert everything[:7] == by_mouse + by_key
    positions = [position for _, position in everything[7:]]
    assert positions == sorted(positions) and set(positions) == {0, 50, 100}

    steps = 10
    editor.key(*["ctrl+z"] * (steps - 1))
    assert exported(editor, video) == by_mouse[:1]
    editor.key("ctrl+z")
    assert exported(editor, video) == []

    editor.key(*["ctrl+y"] * steps, "ctrl+s")
    editor.quit()
    video.with_suffix(".funscript").unlink()
    editor.open(video.with_suffix(".qvxp"))
    assert exported(editor, video) == everything


def test_the_special_functions_work_on_a_box_selection_whatever_the_overlay(editor, video):
    points = [(200, 40), (400, 50), (600, 60), (800, 50), (1000, 40), (1200, 60), (2000, 50)]
    write_funscript(video.with_suffix(".funscript"), points)
    editor.open(video, Quorvex={"showSpecialFunctions": True})
    choose(editor, OVERLAYS, "None")

    editor.drag(on_lane(100, 10), on_lane(1300, 10))
    enter(editor, FUNCTION_SLIDER, "20")
    assert [position for _, position in exported(editor, video)] == [40, 50, 80, 40, 20, 60, 50]

    editor.key("ctrl+z")
    choose(editor, FUNCTIONS, "Simplify")
    enter(editor, FUNCTION_SLIDER, ["0", "period", "0", "0", "1"])
    assert exported(editor, video) == [(200, 40), (600, 60), (1000, 40), (1200, 60), (2000, 50)]


def test_the_simulator_is_dragged_into_place_and_stays_there_with_the_project(editor, video):
    editor.open(video)
    editor.key("ctrl+s")
    before = read_states(video.with_suffix(".qvxp"))["SimulatorState"]

    editor.drag((BAR_X, (BAR_TOP + BAR_BOTTOM) // 2), (BAR_X + 300, (BAR_TOP + BAR_BOTTOM) // 2))
    editor.key("ctrl+s")
    after = read_states(video.with_suffix(".qvxp"))["SimulatorState"]
    assert [after[end]["x"] - before[end]["x"] for end in ("P1", "P2")] == [300, 300]


def test_the_one_peak_of_a_recording_shows_zoomed_out_without_lines(editor, video):
    write_funscript(video.with_suffix(".funscript"), [(7 * n, 75 if n == 2000 else 10) for n in range(2800)])
    editor.open(video)
    editor.move(*LANE_MENU)
    editor.display.run("xdotool", "click", "--repeat", 45, "--delay", 10, WHEEL_DOWN)
    editor.wait_for_frames(40)
    editor.click(*LANE_MENU, RIGHT)
    editor.click(*RENDERING_ENTRY)
    editor.click(*SHOW_LINES_ENTRY)

    x, y = on_lane(14000 * 5 / 300, 75)
    around = [editor.display.pixel(x + right, y + down) for right in range(-4, 5) for down in range(-4, 5)]
    assert any(red > 150 and green < 60 for red, green, _ in around)


def test_no_point_is_placed_before_the_start(editor, video):
    editor.open(video, ScriptingMode={"actionInsertDelayMs": -5000})
    with editor.display.holding("shift"):
        editor.click(*on_lane(-1000, 50))
        editor.click(*on_lane(1000, 80))
        # The start's millisecond is taken, so the point stays where it was.
        editor.drag(on_lane(1000, 80), on_lane(-1500, 80))
    assert exported(editor, video) == near((0, 50), (1000, 80))

    # Five seconds early while playing is before the start, where the key edits the point of the first frame.
    editor.key("space", KEYPAD[30], "space")
    assert exported(editor, video) == near((0, 30), (1000, 80))


def test_why_two_axes_do_not_record_shows_under_the_choice(editor, video):
    def row(x, y, width):
        return map(editor.display.pixel, range(x, x + width), [y] * width)

    def status_is_red():
        return any(red > 200 and green < 60 for red, green, _ in row(*PAUSED_ROW))

    def reason_is_in_sight():
        # It takes the row of "Invert", which moves out of sight.
        changed = editor.display.region(*REASON_ROW, 1) != row_of_invert
        return changed and any(min(pixel) > 200 for pixel in row(*REASON_ROW))

    editor.open(video)
    choose(editor, MODES, "Recording")
    choose(editor, INPUTS, "Controller")
    # Away from every tooltip.
    editor.move(600, 300)
    row_of_invert = editor.display.region(*REASON_ROW, 1)
    editor.click(*TWO_AXES)
    editor.move(600, 300)
    editor.wait_for(status_is_red, '"Recording paused" in sight')
    editor.wait_for(reason_is_in_sight, "the reason in sight")
