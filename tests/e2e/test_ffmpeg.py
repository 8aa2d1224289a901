"""What the real program does with ffmpeg, and without it."""

import subprocess
import sys
from pathlib import Path

from harness.display import RIGHT
from harness.media import read_points, read_states, write_funscript

LANE, WAVEFORM_MENU, UPDATE_WAVEFORM = (1200, 880), (1245, 941), (1400, 985)
INSIDE_THE_WAVEFORM = (1100, 885)
CHAPTER, EXPORT_CLIP = (400, 1052), (460, 1011)
DIALOG_TITLE_BAR, DIALOG_CLOSE = (1050, 500), (1108, 500)
TITLE_BAR_BLUE = (41, 74, 122)


def duration_of(media):
    command = ["ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", media]
    return float(subprocess.check_output(command))


def shows_waveform(editor):
    red, _, blue = editor.display.pixel(*INSIDE_THE_WAVEFORM)
    return red > blue + 50


def update_waveform(editor):
    editor.click(*LANE, RIGHT)
    editor.click(*WAVEFORM_MENU)
    editor.click(*UPDATE_WAVEFORM)


def test_the_waveform_is_drawn_and_comes_back_from_the_project(editor, video):
    project = video.with_suffix(".qvxp")
    editor.open(video)
    assert not shows_waveform(editor)
    update_waveform(editor)
    editor.wait_for(lambda: shows_waveform(editor), "the waveform")
    editor.key("ctrl+s")
    editor.wait_for(project.exists, "the project file")
    editor.quit()
    assert read_states(project)["WaveformState"]["Filename"] == str(video)

    editor.open(project)
    editor.wait_for(lambda: shows_waveform(editor), "the cached waveform")


def test_exit_does_not_wait_for_the_waveform(editor, video):
    started = editor.folder / "ffmpeg-pid"
    (editor.preferences / "ffmpeg").write_text(f"#!/bin/sh\necho $$ >'{started}'\nexec sleep 1000\n")
    (editor.preferences / "ffmpeg").chmod(0o755)
    editor.open(video)
    update_waveform(editor)
    editor.wait_for(started.exists, "ffmpeg")
    editor.wait_for_frames()
    editor.quit()
    assert not Path("/proc", started.read_text().strip()).exists()


def test_a_chapter_is_exported_as_a_clip_and_a_failure_is_told(editor, video, tmp_path):
    chapters = [{"name": "intro", "startTime": "00:00:01.000", "endTime": "00:00:04.000"}]
    write_funscript(video.with_suffix(".funscript"), [(0, 0), (2000, 100), (6000, 0)], metadata={"chapters": chapters})
    clips = tmp_path / "clips"
    editor.open(video)

    def export():
        editor.click(*CHAPTER, RIGHT)
        editor.click(*EXPORT_CLIP)
        editor.dialogs.next().choose(clips)

    export()
    assert "intro_scene.mp4" in editor.dialogs.next().text

    clips.mkdir()
    export()
    editor.wait_for((clips / "intro_scene.mp4").exists, "the clip")
    editor.wait_for_frames()
    assert read_points(clips / "intro_scene.funscript") == [(0, 50), (1000, 100), (3000, 50)]
    assert abs(duration_of(clips / "intro_scene.mp4") - 3) < 0.2


def test_the_download_is_offered_without_ffmpeg_until_it_is_declined(editor):
    editor.environment["PATH"] = str(editor.dialogs.folder)
    editor.start()
    editor.wait_for_frames()
    assert editor.display.pixel(*DIALOG_TITLE_BAR) == TITLE_BAR_BLUE
    editor.click(*DIALOG_CLOSE)
    assert editor.display.pixel(*DIALOG_TITLE_BAR) != TITLE_BAR_BLUE
    editor.quit()


def test_the_sample_has_a_script_that_lasts_as_long_as_its_video(tmp_path):
    tool = Path(__file__).parents[2] / "tools" / "sample"
    video = Path(subprocess.check_output([sys.executable, tool, tmp_path], text=True).strip())
    assert abs(read_points(video.with_suffix(".funscript"))[-1][0] / 1000 - duration_of(video)) < 0.1
