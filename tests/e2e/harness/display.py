"""An X server with a window manager, and the keyboard, mouse and picture of it."""

import mmap
import os
import struct
import subprocess
from contextlib import contextmanager

from Xlib import X, display as xlib
from Xlib.protocol.event import ClientMessage

from harness.waiting import wait_for

WIDTH, HEIGHT = 1920, 1080
LEFT, MIDDLE, RIGHT, WHEEL_UP, WHEEL_DOWN = 1, 2, 3, 4, 5

# xdotool would reach the keypad's digits by name only through Num Lock, so these are key codes.
KEYPAD = dict(zip(range(0, 101, 10), map(str, (90, 87, 88, 89, 83, 84, 85, 79, 80, 81, 106))))

# No title bars, so that a point of the maximised editor is the same point of the screen.
OPENBOX_SETTINGS = """<openbox_config xmlns="http://openbox.org/3.4/rc">
<applications><application class="*"><decor>no</decor></application></applications>
</openbox_config>"""


class Display:
    def __init__(self, folder):
        self.folder = folder
        self.processes = []
        self.ping = [0, 0]

    def __enter__(self):
        server = self._start("Xvfb", "-displayfd", 1, "-screen", 0, f"{WIDTH}x{HEIGHT}x24", "-fbdir", self.folder,
                             "-nolisten", "tcp", "-noreset", "-nocursor", "-r", stdout=subprocess.PIPE)
        self.name = ":" + server.stdout.readline().decode().strip()
        (self.folder / "rc.xml").write_text(OPENBOX_SETTINGS)
        # Openbox announces itself before it handles windows; it runs its start-up command once it does.
        self._start("openbox", "--config-file", self.folder / "rc.xml", "--startup", f"touch {self.folder}/ready",
                    env=self.environment())
        wait_for((self.folder / "ready").exists, "the window manager")
        with open(self.folder / "Xvfb_screen0", "rb") as picture:
            self.picture = mmap.mmap(picture.fileno(), 0, prot=mmap.PROT_READ)
        self.connection = xlib.Display(self.name)
        self.connection.screen().root.change_attributes(event_mask=X.SubstructureNotifyMask)
        return self

    def __exit__(self, *_):
        self.connection.close()
        for process in reversed(self.processes):
            process.terminate()
            process.wait()

    def _start(self, *command, **options):
        self.processes.append(subprocess.Popen(list(map(str, command)), stderr=subprocess.DEVNULL, **options))
        return self.processes[-1]

    def environment(self):
        inherited = {name: value for name, value in os.environ.items() if name != "WAYLAND_DISPLAY"}
        return {**inherited, "DISPLAY": self.name, "LC_ALL": "C.UTF-8"}

    def run(self, *command):
        """What an X client prints; empty when it fails."""
        return subprocess.run(list(map(str, command)), env=self.environment(), capture_output=True, text=True).stdout

    def find_window(self, *criteria):
        """The id of a visible window that meets all of xdotool's criteria, or None."""
        return next(iter(self.run("xdotool", "search", "--all", "--onlyvisible", *criteria).split()), None)

    def send_ping(self, window):
        """Asks a window for a sign of life, as a window manager does."""
        atom = self.connection.get_atom
        self.ping = [atom("_NET_WM_PING"), self.ping[1] + 1, int(window), 0, 0]
        target = self.connection.create_resource_object("window", int(window))
        target.send_event(ClientMessage(window=target, client_type=atom("WM_PROTOCOLS"), data=(32, self.ping)))
        self.connection.flush()

    def ping_answered(self):
        events = [self.connection.next_event() for _ in range(self.connection.pending_events())]
        return any(event.type == X.ClientMessage and list(event.data[1]) == self.ping for event in events)

    def key(self, *chords):
        self.run("xdotool", "key", *chords)

    def type(self, text):
        self.run("xdotool", "type", "--", text)

    @contextmanager
    def holding(self, key):
        self.run("xdotool", "keydown", key)
        try:
            yield
        finally:
            self.run("xdotool", "keyup", key)

    def move(self, x, y):
        # SDL misses a jump of the pointer, and a click would land at the old place. The last pixel is real motion.
        step = 1 if x >= 1 else -1
        self.run("xdotool", "mousemove", int(x) - step, int(y), "mousemove_relative", "--", step, 0)

    def press(self, button=LEFT):
        self.run("xdotool", "mousedown", button)

    def release(self, button=LEFT):
        self.run("xdotool", "mouseup", button)

    def region(self, x=0, y=0, width=WIDTH, height=HEIGHT):
        """The pixels of a rectangle, row by row, as blue, green, red and a spare byte."""
        first_pixel = len(self.picture) - WIDTH * HEIGHT * 4
        starts = (first_pixel + (row * WIDTH + int(x)) * 4 for row in range(int(y), int(y) + height))
        return b"".join(self.picture[start:start + width * 4] for start in starts)

    def pixel(self, x, y):
        """(red, green, blue)"""
        return struct.unpack("3Bx", self.region(x, y, 1, 1))[::-1]

    @contextmanager
    def changing(self, *rectangle):
        """Waits, after the block, until the rectangle looks different from before it."""
        before = self.region(*rectangle)
        yield
        wait_for(lambda: self.region(*rectangle) != before, f"a change in {rectangle or 'the picture'}")

    def screenshot(self, path):
        self.run("import", "-window", "root", path)
