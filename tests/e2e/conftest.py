"""The fixtures of the end-to-end tests, which run the real program on a display of their own."""

import os
from pathlib import Path

import pytest

from harness.display import Display
from harness.editor import Editor
from harness.media import make_video


@pytest.fixture(scope="session")
def bin_dir():
    """The programs under test; QVX_BIN_DIR chooses another build than the release one."""
    default = Path(__file__).parents[2] / "build" / "release" / "bin"
    return Path(os.environ.get("QVX_BIN_DIR", default)).resolve()


@pytest.fixture(scope="session")
def display(tmp_path_factory):
    with Display(tmp_path_factory.mktemp("display")) as started:
        yield started


@pytest.fixture
def editor(bin_dir, display, tmp_path_factory):
    """An editor that has not been started yet, with an empty preference folder."""
    with Editor(bin_dir, display, tmp_path_factory.mktemp("editor")) as prepared:
        yield prepared


@pytest.fixture(scope="session")
def generated_video(tmp_path_factory):
    return make_video(tmp_path_factory.mktemp("media") / "video.mp4")


@pytest.fixture
def video(generated_video, tmp_path):
    """"scene.mp4", 20 seconds at 25 frames a second with sound, alone in a folder."""
    path = tmp_path / "scene.mp4"
    path.write_bytes(generated_video.read_bytes())
    return path
