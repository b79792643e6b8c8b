"""Two `dice-client online` processes play one game through `dice-dev-server`,
which is stopped in the middle of the game and started again on the same
port over the same data folder: the first client runs on through the
restart, the second is quit while the server is down and started again with
its data folder. Neither signs in again; they finish the same game. Then the
server is killed outright (no clean stop) and started again: its database
is whole and holds the game. Driven through pipes."""
import os
import re
import signal
import sqlite3
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from online_driver import Client, open_my_turn, play_rounds, play_turn, restartable_port, sign_in_guest, start_server  # noqa: E402


def stop(server, sig=signal.SIGTERM):
    server.send_signal(sig)
    server.wait(timeout=30)


def main(client_exe, server_exe):
    with tempfile.TemporaryDirectory() as server_data, tempfile.TemporaryDirectory() as first_data, \
            tempfile.TemporaryDirectory() as second_data:
        # On a port it can come back to: it is stopped and started again twice.
        server, url = start_server(server_exe, server_data, "--port", restartable_port())
        port = url.rsplit(":", 1)[1]
        first = Client(client_exe, url, first_data, "first")
        second = Client(client_exe, url, second_data, "second")
        try:
            sign_in_guest(first)
            sign_in_guest(second)
            second.send("whoami")
            name = second.expect(r"^Signed in as (\S+) \(user").group(1)
            first.send("u " + name)
            game = first.expect(r"^New game (\S+) against " + re.escape(name)).group(1)
            first.expect(r"^Your turn:")
            first.send("o 1")
            first.expect(r"^Your turn 1 of 13\.")
            play_turn(first)
            first.expect(r"^Waiting for ")
            open_my_turn(second)
            second.expect(r"has challenged you to a game\. Do you accept\?")
            second.send("yes")
            second.expect(r"^Your turn 1 of 13\.")
            play_turn(second)
            second.expect(r"^Waiting for ")
            open_my_turn(first)
            first.expect(r"^Your turn 2 of 13\.")
            play_turn(first)
            first.expect(r"^Waiting for ")

            # Mid-game, the second's turn: the server stops, the second client
            # quits, the server starts again where it stopped.
            second.send("l")
            assert second.close() == 0, "the second client did not end cleanly"
            stop(server)
            server, again = start_server(server_exe, server_data, "--port", port)
            assert again == url, again
            restarted = len(first.seen)
            second = Client(client_exe, url, second_data, "second again")
            second.expect(r"^Signed in as " + re.escape(name))
            play_rounds(second, first, 2)
            second.expect(r"^Game over: ")
            assert not [l for l in first.seen[restarted:] + second.seen if l.startswith("Login: ")], \
                "a client was asked to sign in again"
            assert not [l for l in first.seen + second.seen if "no longer knows this session" in l], \
                "the server forgot a session"

            # Killed outright (no clean stop, the log not folded in) and
            # started again: the database is whole, the game and both
            # accounts in it.
            stop(server, signal.SIGKILL)
            server, again = start_server(server_exe, server_data, "--port", port)
            first.send("whoami")
            first.expect(r"^Signed in as ")
            stop(server)
            kept = sqlite3.connect(f"file:{os.path.join(server_data, 'dice-dev-server.db')}?mode=ro", uri=True)
            assert kept.execute("SELECT count(*) FROM games WHERE id = ?", (game,)).fetchone() == (1,)
            assert kept.execute("SELECT count(*) FROM accounts").fetchone() == (2,)
            kept.close()
            assert first.close() == 0 and second.close() == 0, "a client did not end cleanly"
        finally:
            first.proc.kill()
            second.proc.kill()
            if server.poll() is None:
                stop(server)
        print(f"restart: game {game} played to its end across a server restart")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
