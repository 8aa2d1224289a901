"""The real program, with a preference folder of its own."""

import os
import shutil
import signal
import subprocess

import cbor2

from harness import menu
from harness.dialogs import Dialogs
from harness.display import LEFT, WIDTH
from harness.media import read_states
from harness.waiting import TIMEOUT_SECONDS, wait_for

TYPE_NAMES = {"Quorvex": "QuorvexState", "Preferences": "PreferenceState", "KeybindingState": "QVX_KeybindingState",
              "ScriptingMode": "ScriptingModeState", "FunscriptMetadata": "FunscriptMetadataState",
              "WebsocketApi": "WebsocketApiState"}


class Editor:
    def __init__(self, bin_dir, display, folder):
        self.display = display
        self.folder = folder
        self.program = self._install(bin_dir)
        self.preferences = folder / "data-home" / "QVX" / "QVX3_data"
        self.preferences.mkdir(parents=True)
        (self.preferences / "mpv.conf").write_text("ao=null\n")
        self.dialogs = Dialogs(folder / "dialogs")
        self.environment = {**display.environment(), "XDG_DATA_HOME": str(folder / "data-home"), "LP_NUM_THREADS": "2",
                            "PATH": f"{self.dialogs.folder}{os.pathsep}{os.environ['PATH']}"}
        self.process = None
        self.window = None

    def _install(self, bin_dir):
        """A private installation, since the editor moves the shipped translations out of its data folder."""
        def link_or_copy(source, target):
            try:
                os.link(source, target)
            except OSError:
                shutil.copy2(source, target)

        return shutil.copytree(bin_dir, self.folder / "bin", copy_function=link_or_copy) / "Quorvex"

    def __enter__(self):
        return self

    def __exit__(self, *_):
        """Leaves a screenshot behind, and fails the test if the editor has crashed unnoticed."""
        if self.process:
            self.display.screenshot(self.folder / "last-screen.png")
            exit_code = self.process.poll()
            self.kill()
            assert exit_code in (None, 0), self.output()

    def store_states(self, **states):
        """Writes "state.qvx", from the fields of each state by instance name."""
        members = {name: {"TypeName": TYPE_NAMES.get(name, name), "State": state} for name, state in states.items()}
        (self.preferences / "state.qvx").write_bytes(cbor2.dumps(members))

    def stored_states(self):
        return read_states(self.preferences / "state.qvx")

    def launch(self, *arguments, cwd=None, wrapper=()):
        """`wrapper` is a command that runs the editor, given after it with its arguments."""
        (self.preferences / "QVX.log").unlink(missing_ok=True)
        with open(self.folder / "output.txt", "w") as output:
            self.process = subprocess.Popen([*map(str, wrapper), self.program, *arguments], env=self.environment,
                                            cwd=cwd, stdout=output, stderr=output, start_new_session=True)

    def start(self, *arguments, cwd=None):
        """Returns once frames are drawn and the window has the keyboard."""
        self.display.move(WIDTH - 1, 0)
        self.launch(*arguments, cwd=cwd)
        self.wait_for_log("Font atlas was rebuilt")
        self.window = self.wait_for(lambda: self.display.find_titled_window(self.process.pid, "Quorvex "),
                                    "the window")
        self.display.run("xdotool", "windowactivate", "--sync", self.window)

    def open(self, path, **states):
        """Starts on a file, without the metadata editor that greets a new project, and waits for its media."""
        self.store_states(**{**states, "Preferences": {"showMetaOnNew": False, **states.get("Preferences", {})}})
        self.start(path)
        self.wait_for_media()

    def wait_for_media(self, count=1):
        """Waits until `count` media have been opened in this run. The preview opens each once the player has it."""
        self.wait_for(lambda: self.log().count("Opening video:") >= 2 * count, "the media")

    def wait_for(self, condition, what, timeout=TIMEOUT_SECONDS):
        """Fails at once when the editor has ended."""
        def check():
            ended = self.process.poll() is not None
            result = condition()
            assert result or not ended, f"The editor ended before {what}:\n{self.output()}"
            return result

        return wait_for(check, what, timeout)

    def log(self):
        path = self.preferences / "QVX.log"
        return path.read_text(errors="replace") if path.exists() else ""

    def output(self):
        return (self.folder / "output.txt").read_text(errors="replace")[-8000:]

    def wait_for_log(self, text):
        self.wait_for(lambda: text in self.log(), f"{text!r} in the log")

    def title(self):
        return self.display.title(self.window)

    def wait_for_frames(self, count=2):
        """Waits until the editor has taken in all input so far and drawn `count` more frames.

        It answers a window manager's ping while it polls its events, which it does once a frame.
        """
        for _ in range(count + 1):
            self.display.send_ping(self.window)
            self.wait_for(self.display.ping_answered, "a frame")

    def wait_for_answer(self, dialog):
        """Waits until the editor has acted on a dialog that has been answered."""
        self.wait_for(dialog.has_ended, "the dialog to end")
        self.wait_for_frames()

    def key(self, *chords):
        for chord in chords:
            self.display.key(chord)
            self.wait_for_frames()

    def move(self, x, y):
        self.display.move(x, y)
        self.wait_for_frames()

    def click(self, x, y, button=LEFT):
        self.drag((x, y), None, button)

    def drag(self, start, end, button=LEFT):
        self.move(*start)
        self.display.press(button)
        self.wait_for_frames(1)
        if end:
            self.move(*end)
        self.display.release(button)
        self.wait_for_frames()

    def menu(self, *path):
        menu.choose(self, *path)

    def close_window(self):
        self.display.run("wmctrl", "-i", "-c", self.window)

    def wait_for_exit(self):
        """The exit code."""
        exit_code = self.process.wait(TIMEOUT_SECONDS)
        self.process = None
        return exit_code

    def quit(self):
        self.close_window()
        assert self.wait_for_exit() == 0, self.output()

    def kill(self):
        """Ends the editor and its children as a crash would."""
        try:
            os.killpg(self.process.pid, signal.SIGKILL)
        except ProcessLookupError:
            pass
        self.wait_for_exit()
