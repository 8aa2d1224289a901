"""An X server with a window manager, and the keyboard, mouse and picture of it."""

import mmap
import os
import struct
import subprocess
from contextlib import contextmanager

from Xlib import X, display as xlib
from Xlib.protocol.event import ClientMessage, SelectionNotify

from harness.waiting import wait_for

WIDTH, HEIGHT = 1920, 1080
LEFT, MIDDLE, RIGHT, WHEEL_UP, WHEEL_DOWN = 1, 2, 3, 4, 5
XDND_VERSION = 5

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

    def find_titled_window(self, pid, title_start):
        """A visible window of the process whose title, as a window manager shows it, begins so; or None.

        xdotool matches names only by WM_NAME, which a program in a UTF-8 locale writes in a type that xdotool can't read.
        """
        windows = self.run("xdotool", "search", "--onlyvisible", "--pid", pid).split()
        return next((window for window in windows if self.title(window).startswith(title_start)), None)

    def title(self, window):
        """_NET_WM_NAME, or else WM_NAME."""
        return self.run("xdotool", "getwindowname", window).rstrip("\n")

    def _send(self, window, kind, five_numbers):
        target = self.connection.create_resource_object("window", int(window))
        target.send_event(ClientMessage(window=target, client_type=self.connection.get_atom(kind),
                                        data=(32, five_numbers)))
        self.connection.flush()

    def _received(self, event_type):
        events = [self.connection.next_event() for _ in range(self.connection.pending_events())]
        return [event for event in events if event.type == event_type]

    def send_ping(self, window):
        """Asks a window for a sign of life, as a window manager does."""
        self.ping = [self.connection.get_atom("_NET_WM_PING"), self.ping[1] + 1, int(window), 0, 0]
        self._send(window, "WM_PROTOCOLS", self.ping)

    def ping_answered(self):
        return any(list(event.data[1]) == self.ping for event in self._received(X.ClientMessage))

    def drop(self, window, path):
        """Drops a file on a window, as a file manager does."""
        atom = self.connection.get_atom
        source = self.connection.screen().root.create_window(0, 0, 1, 1, 0, X.CopyFromParent)
        source.set_selection_owner(atom("XdndSelection"), X.CurrentTime)
        self._send(window, "XdndEnter", [source.id, XDND_VERSION << 24, atom("text/uri-list"), 0, 0])
        self._send(window, "XdndDrop", [source.id, 0, X.CurrentTime, 0, 0])

        request = wait_for(lambda: self._received(X.SelectionRequest), "the window to ask for the file")[0]
        request.requestor.change_property(request.property, request.target, 8, f"{path.as_uri()}\r\n".encode())
        request.requestor.send_event(SelectionNotify(time=request.time, requestor=request.requestor,
                                                     selection=request.selection, target=request.target,
                                                     property=request.property))
        self.connection.flush()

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
