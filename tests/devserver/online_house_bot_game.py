"""One `dice-client online` plays a whole game against the house bot of
`dice-dev-server`, driven through pipes: a random game, opened on the
board, thirteen turns, the end of the game (a win names its diamonds), the
finished game hidden."""
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(__file__))
from online_driver import Client, allow_notifications, play_turn, sign_in_guest, start_server  # noqa: E402


def main(client_exe, server_exe):
    server_data = tempfile.TemporaryDirectory()
    server, url = start_server(server_exe, server_data.name)
    try:
        with tempfile.TemporaryDirectory() as data:
            player = Client(client_exe, url, data, "player")
            sign_in_guest(player)
            player.send("n")
            player.expect(r"^New game \S+ against HouseBot")
            player.expect(r"^Your turn:")
            player.expect(r"^  1\. HouseBot")
            player.send("o 1")
            player.expect(r"^Game \S+ against HouseBot")
            for turn in range(1, 14):
                player.expect(r"^Your turn %d of 13\." % turn)
                play_turn(player)
            # The consequence screen comes in over the board; closed, then
            # the board's back control, and the lobby is on top again.
            outcome = player.expect(r"^Game over: (.*)$").group(1)
            shown = []
            player.expect(r"^  rematch  play again", keep=shown)
            # The game's end pays its winner 10 diamonds, which the screen
            # names from the reply's reward terms; a loss or a tie names none.
            if "YOU WON" in outcome:
                assert "Rewards: 10 diamonds" in shown, shown
            else:
                assert not any("diamonds" in line for line in shown), shown
            player.send("close")
            player.send("back")
            # The lobby as the main menu shows it: the new-game cell's subtitle first.
            player.expect(r"^New game: New Matches for you!$")
            player.expect(r"^Finished:")
            # The row is the game cell's: opponent, then its game-over line.
            player.expect(r"^  1\. HouseBot  \|  You (won|lost)!(  \|  .*)?$")
            player.expect(r"^\[Edit\] \(e\)$")
            # Back in the lobby after the game's turns: the push pre-prompt.
            allow_notifications(player)
            player.send("e")
            player.expect(r"^Editing the finished games")
            player.send("hide 1")
            player.expect(r"^Finished:")
            player.expect(r"^  \(none\)$")
            assert player.close() == 0, "the client did not end cleanly"
    finally:
        server.terminate()
        served = server.stdout.read()
        server.wait(timeout=30)
        server_data.cleanup()
    # The client's analytics went to the same server: it registered and posted.
    assert "Analytics registration:" in served, served
    assert "Analytics batch: sequence 1," in served, served
    print("house bot game: played to its end (" + outcome + ")")


if __name__ == "__main__":
    main(sys.argv[1], sys.argv[2])
