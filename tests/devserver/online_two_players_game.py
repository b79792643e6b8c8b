"""Two `dice-client online` processes with their own data folders play one
game to its end through `dice-dev-server`: the first asks for the second by
user name, the second accepts the request on opening it, and they take turns,
each syncing until the game is its turn. Driven through pipes."""
import os
import re
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from online_driver import Client, open_my_turn, play_rounds, play_turn, sign_in_guest, start_server  # noqa: E402


def main(client_exe, server_exe):
    server_data = tempfile.TemporaryDirectory()
    server, url = start_server(server_exe, server_data.name)
    try:
        with tempfile.TemporaryDirectory() as first_data, tempfile.TemporaryDirectory() as second_data:
            first = Client(client_exe, url, first_data, "first")
            second = Client(client_exe, url, second_data, "second")
            sign_in_guest(first)
            sign_in_guest(second)
            second.send("whoami")
            name = second.expect(r"^Signed in as (\S+) \(user").group(1)

            first.send("u " + name)
            first.expect(r"^New game \S+ against " + re.escape(name))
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
            # Each player's first turn reaches level 2, whose overlay comes
            # over the board instead of the end-of-turn overlay. After the
            # first player's second turn it comes: no other game waits.
            open_my_turn(first)
            first.expect(r"^Your turn 2 of 13\.")
            play_turn(first)
            first.expect(r"^Waiting for ")
            first.expect(r"^End of turn: no other game waits for you\.")
            play_rounds(second, first, 2)
            second.expect(r"^Game over: ")
            second.expect(r"^  rematch  play again")
            first.send("l")
            first.send("r")
            # Finished, or waiting for its payout (the first player never saw its end-of-game screen).
            first.expect(r"^(Finished|Rewards to collect):$")
            # A payout row: the opponent, their level where shown, their picture
            # and frame, and the level badge in its colour where shown.
            first.expect(r"^  (1\. " + re.escape(name) + r"  \|  |payout 1: " + re.escape(name)
                         + r" \((level \d+, )?picture [^,]+, frame [^,)]+(, badge [^ ]+ \(\w+\))?\)$)")
            assert first.close() == 0 and second.close() == 0, "a client did not end cleanly"
    finally:
        server.terminate()
        server.wait(timeout=30)
        server_data.cleanup()
    print("two players: played one game to its end")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
