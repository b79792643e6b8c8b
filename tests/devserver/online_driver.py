"""Drives `dice-client online` processes through pipes against a running
`dice-dev-server`: sends lines, waits (bounded) for the lines it expects.
Used by the two-process and house-bot game scripts."""
import collections
import queue
import random
import re
import socket
import subprocess
import threading
import time


# Turns sent from each data folder: its preferences count them for the push
# pre-prompt, across restarts of the client.
_turns_sent = {}
_allowed = set()

PUSH_PROMPT = r"^Enable push notifications now\? \(yes/no\)$"


class Client:
    def __init__(self, exe, url, data, name, stderr=subprocess.DEVNULL):
        self.name = name
        self.data = data
        self.proc = subprocess.Popen([exe, "online", "--server", url, "--data", data], stdin=subprocess.PIPE,
                                     stdout=subprocess.PIPE, stderr=stderr, text=True, bufsize=1)
        self.lines = queue.Queue()
        # Lines read past by a wait that keeps them (continue_level_up), read again first.
        self.held = collections.deque()
        self.seen = []
        # A fresh account's first turn reaches level 2 (sign_in_guest sets this).
        self.level_up_due = False
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        for line in self.proc.stdout:
            self.lines.put(line.rstrip("\n"))
        self.lines.put(None)

    def send(self, line):
        self.proc.stdin.write(line + "\n")
        self.proc.stdin.flush()

    def expect(self, pattern, timeout=60.0, keep=None):
        """The first line from now on matching `pattern` (a regular expression).
        The lines before it go to `keep` when given, else they are passed."""
        deadline = time.monotonic() + timeout
        while True:
            line = self._next(pattern, deadline)
            match = re.search(pattern, line)
            if match:
                return match
            if keep is not None:
                keep.append(line)

    def _next(self, pattern, deadline):
        if self.held:
            return self.held.popleft()
        while True:
            left = deadline - time.monotonic()
            if left <= 0:
                raise AssertionError(f"{self.name}: no line matching {pattern!r}; last lines: {self.seen[-15:]}")
            try:
                line = self.lines.get(timeout=left)
            except queue.Empty:
                continue
            if line is None:
                raise AssertionError(f"{self.name}: ended before {pattern!r}; last lines: {self.seen[-15:]}")
            self.seen.append(line)
            return line

    def close(self):
        try:
            self.send("quit")
        except (BrokenPipeError, ValueError):
            pass
        try:
            return self.proc.wait(timeout=30)
        except subprocess.TimeoutExpired:
            self.proc.kill()
            return -9


def skip_tutorial(client):
    """A fresh data folder first offers the tutorial; "skip" goes to the login screen."""
    client.expect(r'^Tutorial: "tutorial" plays a guided game')
    client.send("skip")


def continue_level_up(client):
    """The level-up overlay over the board: "ok" continues, and only then do
    the board's keys come back. The board may print before the overlay does,
    so those lines are read again by the next wait."""
    passed = []
    client.expect(r"^CONGRATULATIONS!$", keep=passed)
    client.expect(r'^\("ok" continues\)$', keep=passed)
    client.send("ok")
    client.held.extendleft(reversed(passed))


def sign_in_guest(client):
    skip_tutorial(client)
    client.expect(r"^Login: ")
    client.send("guest")
    client.expect(r"^Choose a user name")
    client.send("name")
    client.expect(r"^Signed in as ")
    client.expect(r"^Finished:")
    client.level_up_due = True


def play_turn(client):
    """On an open board at the player's turn: roll once, score the first open category."""
    client.send("r")
    client.expect(r"^Dice:")
    client.send("b")
    client.expect(r"^\s+Total")
    # The first open row of the device player's column ("-", the next to last cell).
    rows = [l for l in client.seen[-16:] if re.match(r"^\s*\d+ ", l)]
    for row in rows:
        cells = row.split()
        if cells[-2] == "-":
            client.send(f"s {cells[0]}")
            client.expect(r"^Chosen: ")
            client.send("p")
            client.expect(r"^Turn sent\.")
            _turns_sent[client.data] = _turns_sent.get(client.data, 0) + 1
            if client.level_up_due:
                client.level_up_due = False
                continue_level_up(client)
            return
    raise AssertionError(f"{client.name}: no open category in {rows}")


def seen_or_expect(client, pattern):
    """A line that may have come among the lines waited for before (an
    overlay that came in under another), else the next one matching."""
    if not any(re.search(pattern, line) for line in client.seen):
        client.expect(pattern)


def allow_notifications(client):
    """The push pre-prompt that the second turn brings once the lobby is on
    top (it may have come among the lines waited for before): allowed, so
    that no later trigger asks again."""
    seen_or_expect(client, PUSH_PROMPT)
    client.send("yes")
    client.expect(r"^Notifications allowed\.$")


def open_my_turn(client):
    """Back in the lobby, syncs until the game is in the your-turn list, then opens it."""
    client.send("l")
    if _turns_sent.get(client.data) == 2 and client.data not in _allowed:
        _allowed.add(client.data)
        allow_notifications(client)
    for _ in range(60):
        client.send("r")
        client.expect(r"^Your turn:")
        first = client.expect(r"^  (1\.|\(none\))")
        if first.group(1) == "1.":
            client.send("o 1")
            return
        client.expect(r"^Finished:")
    raise AssertionError(f"{client.name}: the game never came back")


def play_rounds(second, first, from_turn, open_first=True):
    """The second player plays its turns `from_turn` to 13 and the first player
    each turn in between, opening every turn from the lobby (the second's first
    one only when `open_first`); ends once the second's 13th turn is sent."""
    for turn in range(from_turn, 14):
        if turn > from_turn or open_first:
            open_my_turn(second)
        second.expect(r"^Your turn %d of 13\." % turn)
        play_turn(second)
        if turn == 13:
            return
        second.expect(r"^Waiting for ")
        open_my_turn(first)
        first.expect(r"^Your turn %d of 13\." % (turn + 1))
        play_turn(first)
        first.expect(r"^Waiting for ")


def restartable_port():
    """A free loopback port below the kernel's own range, for a server a test
    stops and starts again on the same port: a port of that range can be handed
    to an outgoing connection while the server is down, and the restart then
    fails with "Address already in use"."""
    low = 32768
    try:
        with open("/proc/sys/net/ipv4/ip_local_port_range") as ports:
            low = int(ports.read().split()[0])
    except (OSError, ValueError, IndexError):
        pass
    if low <= 10001:
        return "0"
    for _ in range(200):
        port = random.randrange(10000, low)
        with socket.socket(socket.AF_INET, socket.SOCK_STREAM) as probe:
            try:
                probe.bind(("127.0.0.1", port))
            except OSError:
                continue
        return str(port)
    return "0"


def start_server(exe, data, *arguments):
    """The server with its state in the folder `data` (a test's own)."""
    # The first-time lessons are off: a lesson would come over the lobby after a first game.
    server = subprocess.Popen([exe, "--data", data, "--lessons", "none", *arguments], stdout=subprocess.PIPE, text=True)
    url = re.search(r"Serving on (\S+)", server.stdout.readline()).group(1)
    return server, url
