"""The WebSocket API, with a stock client."""

import json
import socket
import time

import pytest
import websocket

from harness.display import KEYPAD
from harness.media import as_points, write_funscript
from harness.waiting import TIMEOUT_SECONDS

# The checkbox "Server active" of the window "Websocket API", where a fresh preference folder puts it.
SERVER_ACTIVE = (79, 104)
PLAYER_STATE = ["project_change", "media_change", "playbackspeed_change", "play_change", "duration_change",
                "time_change"]


class Client:
    def __init__(self, port, **options):
        self.socket = websocket.create_connection(f"ws://127.0.0.1:{port}/qvx", TIMEOUT_SECONDS,
                                                  skip_utf8_validation=True, http_no_proxy=["127.0.0.1"], **options)
        self.greeting = self.socket.recv()

    def next(self):
        message = json.loads(self.socket.recv())
        assert message["type"] == "event"
        return message["name"], message["data"]

    def until(self, name, **data):
        """The messages up to the next one of that name, and with that data if any is given."""
        messages = [self.next()]
        while messages[-1][0] != name or (data and messages[-1][1] != data):
            messages.append(self.next())
        return messages

    def next_script(self):
        """The next message about a script: its name, and its points or None for a removal."""
        name, data = self.next()
        if not name.startswith("funscript"):
            return self.next_script()
        return data["name"], as_points(data["funscript"]) if name == "funscript_change" else None

    def command(self, name, **data):
        self.socket.send(json.dumps({"type": "command", "name": name, "data": data}))


@pytest.fixture
def port():
    with socket.create_server(("127.0.0.1", 0)) as probe:
        return probe.getsockname()[1]


def serve(editor, video, port):
    editor.open(video, WebsocketApi={"port": str(port), "serverActive": True})
    editor.wait_for_frames(5)


@pytest.fixture
def client(editor, video, port):
    """A client that has not read the full state yet, of a project with two scripts."""
    write_funscript(video.with_suffix(".funscript"), [(1000, 10)])
    write_funscript(video.with_suffix(".roll.funscript"), [(2000, 20)])
    serve(editor, video, port)
    return Client(port, subprotocols=["qvx-api.json"])


def test_a_client_is_greeted_gets_the_full_state_and_steers_the_player(editor, video, client):
    assert client.greeting == '{"connected":"QVX v%s"}' % editor.title().split()[1]
    assert client.socket.subprotocol == "qvx-api.json"
    assert [client.next() for _ in PLAYER_STATE] == list(zip(PLAYER_STATE, [
        {}, {"path": str(video)}, {"speed": 1}, {"playing": False}, {"duration": pytest.approx(20, abs=0.1)},
        {"time": 0}]))
    assert [client.next_script(), client.next_script()] == [("scene", [(1000, 10)]), ("scene.roll", [(2000, 20)])]

    client.command("change_time", time=12.5)
    client.until("time_change", time=12.5)
    client.command("change_playbackspeed", speed=10)
    assert client.until("playbackspeed_change")[-1][1] == {"speed": 3}
    client.command("change_play", playing=True)
    assert client.until("play_change")[-1][1] == {"playing": True}
    while client.until("time_change")[-1][1]["time"] < 13:
        pass
    client.command("change_play", playing=False)
    client.until("play_change", playing=False)


def test_junk_is_ignored_and_pings_are_answered(editor, client):
    client.until("time_change")
    for junk in ("", "{", "[" * 500_000, '{"a":' * 100_000, "x" * 3_000_000):
        client.socket.send(junk)
    client.command("change_playbackspeed", speed="2")
    client.socket.ping("still there?")
    frames = iter(client.socket.recv_frame, None)
    assert next(frame for frame in frames if frame.opcode == websocket.ABNF.OPCODE_PONG).data == b"still there?"

    client.command("change_playbackspeed", speed=0.5)
    assert client.until("playbackspeed_change")[-1][1] == {"speed": 0.5}
    editor.quit()
    assert "[ERROR]" not in editor.log().partition("Client connected")[2]


MEBIBYTE = 1024 * 1024


def resident_bytes(editor):
    with open(f"/proc/{editor.process.pid}/status") as lines:
        return next(int(line.split()[1]) * 1024 for line in lines if line.startswith("VmRSS:"))


def announce_huge_text(fragmented):
    """The head of a text of 1 GiB: one frame, or the first of fragments of 1 MiB, masked with zeros."""
    if fragmented:
        return lambda number: bytes([0x01 if number == 0 else 0x00, 0xFF]) + MEBIBYTE.to_bytes(8, "big") + bytes(4)
    return lambda number: bytes([0x81, 0xFF]) + (1024 * MEBIBYTE).to_bytes(8, "big") + bytes(4) if number == 0 else b""


UPGRADE_REQUEST = (b"GET /qvx HTTP/1.1\r\nHost: localhost\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                   b"Sec-WebSocket-Key: AAAAAAAAAAAAAAAAAAAAAA==\r\nSec-WebSocket-Version: 13\r\n\r\n")


def upgrade(raw):
    """Reads the answer byte by byte, so that no frame after it is taken along."""
    raw.sendall(UPGRADE_REQUEST)
    answer = b""
    while not answer.endswith(b"\r\n\r\n"):
        answer += raw.recv(1)
    assert answer.startswith(b"HTTP/1.1 101")


def read_exactly(raw, count):
    data = b""
    while len(data) < count:
        data += raw.recv(count - len(data)) or pytest.fail("The connection ended")
    return data


def ping_until_pong(raw):
    """Skips the messages that the server sends meanwhile."""
    raw.sendall(bytes([0x89, 0x80]) + bytes(4))
    while True:
        first, size = read_exactly(raw, 2)
        if size >= 126:
            size = int.from_bytes(read_exactly(raw, 2 if size == 126 else 8), "big")
        read_exactly(raw, size)
        if first == 0x8A:
            return


def assert_dropped_without_growth(editor, raw, head):
    """Sends up to 256 MiB after `head(number)` before each MiB, and expects a reset long before that."""
    before = peak = resident_bytes(editor)
    sent = 0
    with pytest.raises(ConnectionError):
        while sent < 256 * MEBIBYTE:
            raw.sendall(head(sent // MEBIBYTE) + bytes(MEBIBYTE))
            sent += MEBIBYTE
            peak = max(peak, resident_bytes(editor))
    assert peak - before < 32 * MEBIBYTE
    editor.wait_for_log("Dropped a websocket client that sent more than 4 MiB in one message.")


@pytest.mark.parametrize("fragmented", [False, True], ids=["one frame", "fragments"])
def test_a_client_that_sends_too_much_at_once_is_dropped_and_the_others_are_served(editor, client, port, fragmented):
    client.until("time_change")
    raw = socket.create_connection(("127.0.0.1", port), TIMEOUT_SECONDS)
    upgrade(raw)

    assert_dropped_without_growth(editor, raw, announce_huge_text(fragmented))
    client.command("change_playbackspeed", speed=0.5)
    assert client.until("playbackspeed_change")[-1][1] == {"speed": 0.5}
    Client(port).next()


def test_a_second_connection_from_the_same_source_port_is_held_to_the_bound(editor, client, port):
    client.until("time_change")
    twins = [socket.socket(), socket.socket()]
    for twin in twins:
        twin.settimeout(TIMEOUT_SECONDS)
        twin.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEADDR, 1)
        twin.setsockopt(socket.SOL_SOCKET, socket.SO_REUSEPORT, 1)
    twins[0].bind(("127.0.0.1", 0))
    twins[1].bind(twins[0].getsockname())
    for twin, address in zip(twins, ["127.0.0.1", "127.0.0.2"]):
        twin.connect((address, port))
        upgrade(twin)

    assert_dropped_without_growth(editor, twins[1], announce_huge_text(fragmented=False))
    ping_until_pong(twins[0])
    assert editor.log().count("Dropped a websocket client") == 1


def test_messages_of_4_mib_are_taken_however_many_follow(editor, client, port):
    client.until("time_change")
    raw = socket.create_connection(("127.0.0.1", port), TIMEOUT_SECONDS)
    upgrade(raw)
    text = bytes([0x81, 0xFF]) + (4 * MEBIBYTE).to_bytes(8, "big") + bytes(4) + b"x" * (4 * MEBIBYTE)
    for _ in range(3):
        raw.sendall(text)
    ping_until_pong(raw)
    assert "Dropped" not in editor.log()


def half_way_through_their_request(port, count=4):
    """Clients that have sent the first part of their request and wait, each holding one of the server's workers."""
    clients = [socket.create_connection(("127.0.0.1", port), TIMEOUT_SECONDS) for _ in range(count)]
    for raw in clients:
        raw.sendall(UPGRADE_REQUEST[:40])
    return clients


def assert_ended(raw):
    try:
        assert raw.recv(1) == b""
    except ConnectionResetError:
        pass


def assert_port_is_free(port):
    with pytest.raises(ConnectionRefusedError):
        socket.create_connection(("127.0.0.1", port), TIMEOUT_SECONDS)
    socket.create_server(("0.0.0.0", port)).close()


def test_quitting_waits_for_no_client(editor, video, port):
    serve(editor, video, port)
    clients = half_way_through_their_request(port)
    editor.wait_for_frames()

    start = time.monotonic()
    editor.quit()
    assert time.monotonic() - start < 1
    assert_port_is_free(port)
    for raw in clients:
        assert_ended(raw)


def test_turning_the_server_off_waits_for_no_client_and_frees_the_port(editor, video, port):
    editor.open(video, WebsocketApi={"port": str(port), "serverActive": True}, Quorvex={"showWsApi": True})
    editor.wait_for_frames(5)
    clients = half_way_through_their_request(port)
    editor.wait_for_frames()

    editor.move(*SERVER_ACTIVE)
    editor.display.press()
    start = time.monotonic()
    editor.wait_for_frames(1)
    a_frame = time.monotonic() - start

    start = time.monotonic()
    editor.display.release()
    editor.wait_for_frames(1)
    assert time.monotonic() - start - a_frame < 0.5
    assert_port_is_free(port)
    for raw in clients:
        assert_ended(raw)


def test_a_client_follows_edits_renames_removals_and_another_project(editor, video, client, tmp_path):
    client.next_script(), client.next_script()

    before_the_edit = time.monotonic()
    editor.display.key(KEYPAD[70])
    assert client.next_script() == ("scene", [(0, 70), (1000, 10)])
    assert time.monotonic() - before_the_edit >= 0.2

    editor.menu("File", "Export...", "Export active script")
    editor.dialogs.next().choose(tmp_path / "renamed.funscript")
    assert [client.next_script(), client.next_script()] == [("scene", None), ("renamed", [(0, 70), (1000, 10)])]

    editor.menu("Project", "Remove", 1)
    editor.dialogs.next().yes()
    assert client.next_script() == ("scene.roll", None)

    other = tmp_path / "other.mp4"
    other.write_bytes(video.read_bytes())
    write_funscript(other.with_suffix(".funscript"), [(3000, 30)])
    editor.key("ctrl+s")
    editor.menu("File", "Open...")
    editor.dialogs.next().choose(other)
    client.until("project_change")
    state = [client.next() for _ in PLAYER_STATE[1:]]
    assert [name for name, _ in state] == PLAYER_STATE[1:]
    assert client.next_script() == ("other", [(3000, 30)])
    if state[0][1] != {"path": str(other)}:
        client.until("media_change", path=str(other))


def test_long_scripts_reach_one_client_while_another_stalls_up_to_the_exit(editor, video, port):
    points = [(10 * index, index % 101) for index in range(700_000)]
    script = write_funscript(video.with_suffix(".funscript"), points).read_bytes()
    for axis in ("roll", "twist"):
        video.with_suffix(f".{axis}.funscript").write_bytes(script)
    serve(editor, video, port)

    stalled = Client(port)
    healthy = Client(port)
    for _ in range(3):
        assert healthy.next_script()[1] == points
    stalled.command("change_playbackspeed", speed=2)
    healthy.until("playbackspeed_change", speed=2)

    editor.quit()
    assert editor.stored_states()["WebsocketApi"] == {"port": str(port), "serverActive": True}
