"""Measures the editor against its speed targets, and prints a table of the ratios. Run it through tools/bench."""

import itertools
import json
import os
import statistics
import subprocess
import sys
import tempfile
import time
from pathlib import Path

ROOT = Path(__file__).parents[1]
sys.path.insert(0, str(ROOT / "tests" / "e2e"))

from harness.display import HEIGHT, WIDTH, Display
from harness.editor import Editor
from harness.media import make_video
from harness.waiting import wait_for

BIN_DIR = ROOT / "build" / "release" / "bin"
REPETITIONS = 9


def run_benchmarks(folder):
    """The median of each benchmark by name. Repetitions are interleaved, so a change of load hits all alike."""
    output = subprocess.run(
        [BIN_DIR.parent / "bench" / "benchmarks", "--benchmark_format=json", f"--benchmark_repetitions={REPETITIONS}",
         "--benchmark_enable_random_interleaving", "--benchmark_min_time=0.1"],
        env={**os.environ, "XDG_DATA_HOME": str(folder)}, stdout=subprocess.PIPE, check=True).stdout
    return {row["run_name"].removesuffix("/iterations:1"): row for row in json.loads(output)["benchmarks"]
            if row.get("aggregate_name") == "median"}


def benchmark_rows(medians):
    def row(what, name, baseline, limit, clock="cpu_time"):
        return what, medians[name][clock] / 1e9, medians[baseline][clock] / 1e9, limit

    for activity, percent in itertools.product(("Watching", "Dragging"), (0, 50, 100)):
        yield row(f"frame CPU time while {activity.lower()}, 700,000 actions against 1,000, playhead at {percent} %",
                  f"Frame/{activity}/700000/{percent}", f"Frame/{activity}/1000/0", 1.1)
    for order in ("sorted", "shuffled"):
        yield row(f"loading 100,000 actions, {order}, against the bare parse", f"Load/{order}", f"BareParse/{order}", 1.5)
    for operation in ("invert", "equalize", "move", "paste", "midPoints"):
        yield row(f"select all and {operation}, 1,000,000 actions against 100,000",
                  f"SelectAllAnd/{operation}/1000000", f"SelectAllAnd/{operation}/100000", 15)
    yield row("waveform of ten minutes against ffmpeg alone", "Waveform", "FfmpegAlone", 1.25, clock="real_time")


def seconds_to_first_frame(display, launch):
    """From starting a process until the red video is on the screen."""
    def shows_video():
        red, green, blue = display.pixel(WIDTH * 2 // 3, HEIGHT // 4)
        return red > 200 and green < 50 and blue < 50

    wait_for(lambda: not shows_video(), "the last window to go")
    start = time.monotonic()
    process = launch()
    wait_for(shows_video, "the video", interval=0.002)
    seconds = time.monotonic() - start
    process.terminate()
    process.wait()
    return seconds


def launch_row(folder):
    video = make_video(folder / "red.mp4", picture="color=red:size=1920x1080:rate=30", seconds=10)
    with Display(folder) as display, Editor(BIN_DIR, display, folder) as editor:
        editor.store_states(Preferences={"showMetaOnNew": False})
        del editor.environment["LP_NUM_THREADS"]

        def launch_editor():
            editor.launch(video)
            return editor.process

        def launch_mpv():
            # With OpenGL, as the editor has to; left to itself it would give a software driver up for plain X11.
            return subprocess.Popen(["mpv", "--no-config", "--really-quiet", "--pause", "--ao=null", "--vo=gpu",
                                     "--gpu-api=opengl", "--gpu-sw", video], env=editor.environment,
                                    stderr=subprocess.DEVNULL)

        runs = [[seconds_to_first_frame(display, launch) for launch in (launch_editor, launch_mpv)]
                for _ in range(REPETITIONS)]
    return "launch to first video frame against the mpv player", *map(statistics.median, zip(*runs)), 1.5


def print_row(what, measured, against, ratio, limit):
    print(f"| {what} | {measured} | {against} | {ratio:.3g} | {limit} | {'yes' if ratio <= limit else 'NO'} |", flush=True)


def main():
    with tempfile.TemporaryDirectory() as name:
        medians = run_benchmarks(Path(name))
        print("| what | measured | against | ratio | at most | met |\n|---|---|---|---|---|---|")
        for what, seconds, baseline, limit in [*benchmark_rows(medians), launch_row(Path(name))]:
            print_row(what, f"{seconds * 1e3:.4g} ms", f"{baseline * 1e3:.4g} ms", seconds / baseline, limit)
        for selection in ("nothingSelected", "allSelected"):
            share = medians[f"UndoMemory/{selection}"]["shareOfFullCopies"]
            print_row(f"undo memory, 10,000 edits of 20,000 actions, {selection}, against full copies",
                      f"{share * 1600:.2g} MB", "1600 MB", share, 0.01)


if __name__ == "__main__":
    main()
