"""Makes the files that the tests open, and reads those that the editor writes."""

import json
import subprocess

import cbor2


def ffmpeg(*arguments):
    subprocess.run(["ffmpeg", "-nostdin", "-loglevel", "error", "-y", *map(str, arguments)], check=True)


def make_video(path, picture="testsrc2=size=320x180:rate=25", seconds=20):
    ffmpeg("-f", "lavfi", "-i", picture, "-f", "lavfi", "-i", "sine=frequency=220:beep_factor=4", "-t", seconds,
           "-preset", "ultrafast", "-g", 25, "-pix_fmt", "yuv420p", path)
    return path


def as_actions(points):
    return [{"at": at, "pos": pos} for at, pos in points]


def as_points(document):
    """The actions of a funscript, or of one of its channels or axes, as (milliseconds, position)."""
    return [(action["at"], action["pos"]) for action in document["actions"]]


def write_funscript(path, points, **further_keys):
    path.write_text(json.dumps({"actions": as_actions(points), **further_keys}))
    return path


def read_points(path):
    """The points of a funscript file; None while there is no such file."""
    return as_points(json.loads(path.read_text())) if path.exists() else None


def read_states(path):
    """The states of a project file or of "state.qvx", by instance name."""
    return {name: member["State"] for name, member in cbor2.loads(path.read_bytes()).items()}
