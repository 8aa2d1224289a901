"""What only the real program shows of playback."""

import array
import shutil

import cbor2

from harness.media import ffmpeg, make_video, read_states

RED, GREEN, BLUE, WHITE = (255, 0, 0), (0, 255, 0), (0, 0, 255), (255, 255, 255)
QUARTERS = ("color=red:s=160x90[a];color=lime:s=160x90[b];color=blue:s=160x90[c];color=white:s=160x90[d];"
            "[a][b][c][d]xstack=inputs=4:layout=0_0|w0_0|0_h0|w0_h0")
AROUND_THE_CENTRE = [(615, 320), (1015, 320), (615, 520), (1015, 520)]
SEEK_BAR_LEFT, SEEK_BAR_WIDTH, SEEK_BAR_Y = 301, 1607, 1022
TIME_TEXT = (300, 980, 130, 24)
MUTE_BOX = (18, 1019)
NO_SIMULATOR = {"showSimulator": False}


def play_into_file(editor, path):
    """Has the editor's sound written to a file, as samples of 16 bits."""
    (editor.preferences / "mpv.conf").write_text(
        f"ao=pcm\nao-pcm-file={path}\nao-pcm-waveheader=no\nao-pcm-append=yes\naudio-format=s16\n")


def samples_from(path, offset):
    written = path.read_bytes() if path.exists() else b""
    return array.array("h", written[offset // 2 * 2:len(written) // 2 * 2])


def colours_at(editor, points):
    return [tuple(255 * (channel > 127) for channel in editor.display.pixel(*point)) for point in points]


def on_seek_bar(fraction):
    return SEEK_BAR_LEFT + fraction * SEEK_BAR_WIDTH, SEEK_BAR_Y


def save_and_quit(editor, project):
    editor.key("ctrl+s")
    editor.wait_for(project.exists, "the project file")
    editor.quit()


def test_the_picture_is_the_right_way_up_in_every_mode(editor, tmp_path):
    project = tmp_path / "quarters.qvxp"
    editor.open(make_video(tmp_path / "quarters.mp4", QUARTERS, seconds=1))
    save_and_quit(editor, project)

    modes = [[RED, GREEN, BLUE, WHITE], [RED, RED, BLUE, BLUE], [GREEN, GREEN, WHITE, WHITE], [RED, GREEN, RED, GREEN],
             [BLUE, WHITE, BLUE, WHITE], [RED, RED, BLUE, BLUE]]
    for mode, colours in enumerate(modes):
        states = cbor2.loads(project.read_bytes())
        states["VideoPlayerWindowState"]["State"]["activeMode"] = mode
        project.write_bytes(cbor2.dumps(states))
        editor.open(project, Quorvex=NO_SIMULATOR)
        editor.wait_for(lambda: colours_at(editor, AROUND_THE_CENTRE) == colours, f"the picture of mode {mode}")
        editor.quit()


def test_the_preview_shows_another_time_and_the_saved_position_comes_back(editor, tmp_path):
    project = tmp_path / "halves.qvxp"
    centre, tooltip = AROUND_THE_CENTRE[0], (on_seek_bar(0.1)[0] + 120, 985)
    editor.open(make_video(tmp_path / "halves.mp4", "color=lime:d=10[a];color=blue:d=10[b];[a][b]concat"))
    editor.click(*on_seek_bar(0.75))
    save_and_quit(editor, project)

    editor.open(project, Quorvex=NO_SIMULATOR)
    editor.move(*on_seek_bar(0.1))
    editor.wait_for(lambda: colours_at(editor, [centre, tooltip]) == [BLUE, GREEN], "both pictures")


def test_a_picture_of_narrow_pixels_is_shown_in_its_own_shape(editor, tmp_path):
    editor.open(make_video(tmp_path / "wide.mp4", "color=red:s=720x480,setdar=16/9", seconds=1), Quorvex=NO_SIMULATOR)
    # Where a box of the stored shape would show black bands above and below, and the window beside it.
    bands_and_sides = [(815, 50), (815, 800), (180, 420), (1450, 420)]
    editor.wait_for(lambda: colours_at(editor, bands_and_sides) == [RED] * 4, "the whole box in red")


def test_a_muted_player_stays_silent_on_a_new_video_until_the_box_is_unticked(editor, display, video, tmp_path):
    sound = tmp_path / "sound.raw"
    play_into_file(editor, sound)
    editor.open(video)
    editor.click(*MUTE_BOX)
    display.drop(editor.window, shutil.copy(video, tmp_path / "other.mp4"))
    editor.wait_for_media(2)

    start = sound.stat().st_size if sound.exists() else 0
    editor.key("space")
    editor.wait_for(lambda: len(samples_from(sound, start)) > 20000, "a second of sound")
    assert max(map(abs, samples_from(sound, start))) == 0

    start = sound.stat().st_size
    editor.click(*MUTE_BOX)
    editor.wait_for(lambda: max(map(abs, samples_from(sound, start)), default=0) > 1000, "the sound to be heard")


def test_sound_alone_seeks_and_plays(editor, tmp_path):
    project = tmp_path / "song.qvxp"
    ffmpeg("-f", "lavfi", "-i", "sine=duration=600:sample_rate=8000", tmp_path / "song.mp3")
    editor.open(tmp_path / "song.mp3")
    editor.click(*on_seek_bar(0.5))
    editor.key("space")
    with editor.display.changing(*TIME_TEXT):
        pass
    save_and_quit(editor, project)

    assert 299 < read_states(project)["ProjectState"]["lastPlayerPosition"] < 360


def test_the_editor_does_not_start_without_libmpv(editor, tmp_path):
    (tmp_path / "libmpv.so.2").write_text("not a library")
    editor.environment["LD_LIBRARY_PATH"] = str(tmp_path)
    editor.launch()

    assert editor.wait_for_exit() == 255
    assert "Failed to load mpv library." in editor.log()
