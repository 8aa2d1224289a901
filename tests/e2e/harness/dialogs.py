"""A stand-in for zenity that lets a test read and answer the editor's dialogs."""

from pathlib import Path

from harness.waiting import wait_for

SCRIPT = """#!/bin/sh
dialog=$(dirname "$0")/$$
printf '%s\\0' "$@" >"$dialog.new" && mv "$dialog.new" "$dialog.asked"
until [ -e "$dialog.code" ]; do sleep 0.05; done
cat "$dialog.output"
exit "$(cat "$dialog.code")"
"""


class Dialog:
    def __init__(self, path):
        self.path = path
        arguments = path.read_text(errors="replace").split("\0")[:-1]
        self.options = dict(argument.lstrip("-").partition("=")[::2] for argument in arguments)
        self.title = self.options.get("title")
        self.text = self.options.get("text")

    def _answer(self, code, output=""):
        self.path.with_suffix(".output").write_text(output)
        self.path.with_suffix(".new").write_text(str(code))
        self.path.with_suffix(".new").rename(self.path.with_suffix(".code"))

    def has_ended(self):
        return not Path("/proc", self.path.stem).exists()

    def yes(self):
        self._answer(0)

    def no(self):
        self._answer(1, self.options["extra-button"] + "\n")

    def cancel(self):
        self._answer(1)

    def choose(self, *paths):
        self._answer(0, self.options.get("separator", "").join(map(str, paths)) + "\n")


class Dialogs:
    """`folder` has to come first on the editor's PATH."""

    def __init__(self, folder):
        self.folder = folder
        self.seen = set()
        folder.mkdir()
        (folder / "zenity").write_text(SCRIPT)
        (folder / "zenity").chmod(0o755)

    def unseen(self):
        return sorted(set(self.folder.glob("*.asked")) - self.seen, key=lambda path: path.stat().st_mtime_ns)

    def next(self):
        """Waits for a dialog that no earlier call has given."""
        path = wait_for(self.unseen, "a dialog")[0]
        self.seen.add(path)
        return Dialog(path)

    def use_real_zenity(self):
        (self.folder / "zenity").unlink()
