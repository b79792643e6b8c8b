// `dice-client online` against dice-dev-server on the legacy board (the
// board a signed-in player plays on): a tower's master challenge opens on the
// tower's classic board, ":dmswin" plays the game out and the overlay after
// it tells the master beaten; the next master, paid ahead, is played a turn
// at a time with the legacy boards' words ("r", "s N", "p"), the master
// answering each turn in its column (the account's first played turn
// completes its first goal, toasted, and its level-up overlay holds the board
// until "ok"); its mid-game fresh start is taken on the
// board ("fresh", one roll) and the game begins again there. The first tower
// board's prompt points at Roll and holds the back key until the first roll.
// A roll typed with the turn waits for the master's answer to be shown. On
// the new board a tower game's triple replay deals the turn's dice again.
#include <gtest/gtest.h>

#include <csignal>
#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineTowerBoard, AMasterBeatenOnTheClassicBoardThenTheNextPlayedTurnByTurnAndAFreshStartTaken) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    // The classic board, as a signed-in player's client chooses it.
    client.Write(":setgameboardversion 0\n");

    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    ASSERT_TRUE(client.WaitFor("    Tier 1 -3  Aveno  |  average 125  |  difficulty 40%  |  prize: 2 Bonus Rolls  | you")) << client.Output();
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno  |  Tier 1 Tier  |  0 Streak")) << client.Output();
    const std::size_t continued = client.Consumed();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Tower game against Aveno on the classic board. Keys: r roll")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" 1 Ones")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    // The first tower board's prompt points at Roll and holds the back key meanwhile.
    const std::size_t opened = client.Consumed();
    client.RewindTo(continued);
    ASSERT_TRUE(client.WaitFor("Hint: Start playing, the Vuzo Vadevi will play back instantly! (press r)")) << client.Output();
    client.RewindTo(opened);
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("The hint waits for its button: press r.")) << client.Output();
    client.Write(":dmswin\n");
    ASSERT_TRUE(client.WaitFor("The tower plays the game out to a win...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    const std::size_t won = client.Consumed();
    ASSERT_TRUE(client.WaitFor("You beat Aveno!  |  you ")) << client.Output();
    client.RewindTo(won);  // the prize may come in before the overlay or after it
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 5")) << client.Output();
    client.Write("ok\n");

    // The next master, paid ahead, on the classic board again.
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("  Streak: 1 Streak  |  Masters defeated: 1/12")) << client.Output();
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Next match: Bidu  |  Use 1 Bonus Rolls to play now?")) << client.Output();
    client.Write("payahead\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Bidu  |  Tier 1 Tier  |  1 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Tower game against Bidu on the classic board. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();

    // The panel's video for a bonus roll waits for the rolls to be spent with none held.
    client.Write("video\n");
    ASSERT_TRUE(client.WaitFor("! The board offers no video now (its panel shows RollFull).")) << client.Output();
    // A turn in the ones: the master answers with more, and offers a fresh start.
    // (The game played out by ":dmswin" rolled nothing: the prompt came back with this one.)
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Dice:  1:")) << client.Output();
    const std::size_t rolled = client.Output().size();
    client.Write("s 1\n");
    ASSERT_TRUE(client.WaitFor("Chosen: Ones for ")) << client.Output();
    client.Write("p\n");
    ASSERT_TRUE(client.WaitFor("Sending the turn: Ones...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    const std::size_t answered = client.Consumed();
    // The account's first played turn completes its first goal, toasted, and
    // reaches level 2, whose overlay holds the board until "ok".
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    EXPECT_NE(client.Output().find("* Achievement Unlocked! First Turn x100", rolled), std::string::npos) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 2 of 13.")) << client.Output();
    const std::string board = client.Output();
    const std::size_t sent = board.rfind("Turn sent.");
    EXPECT_EQ(board.find(" 1 Ones                         ", sent), std::string::npos) << "the player's ones are scored";
    // The offer comes with the master's answer, the turn's prompt once the board takes rolls again.
    client.RewindTo(answered);
    ASSERT_TRUE(client.WaitFor("Oh no, Bidu is pulling ahead! Use a Fresh Start! to save your Streak Chest!  |  Fresh Start:1 "))
        << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"fresh\" takes the fresh start, \"riskit\" plays on)")) << client.Output();
    const std::size_t offered = client.Consumed();
    client.Write("fresh\n");
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 4 -> 3")) << client.Output();
    client.RewindTo(offered);
    ASSERT_TRUE(client.WaitFor("Tower game against Bidu on the classic board. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    // The first roll finished the prompt: the game begun again shows it no more.
    EXPECT_EQ(client.Output().find("Hint: Start playing", rolled), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The tower game's triple replay on the new board: after the regular rolls
// and the bonus roll the action area offers it, free, and the server deals
// the turn's dice again (the first roll of the turn begun again differs from
// the first one); a game has one, so the board offers no second.
TEST(OnlineTowerBoard, TheTriplePlayDealsTheTurnsDiceAgainOnceAGame) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno  |  Tier 1 Tier  |  0 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor(" against Aveno. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your first tower game: beat the master's score")) << client.Output();
    client.Write("ok\n");

    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Dice: ")) << client.Output();
    const std::string firstRoll = client.RestOfLine();
    ASSERT_NE(firstRoll.find("rolls left: 2"), std::string::npos) << firstRoll;
    // Two dice kept: the dealt dice last for the bonus roll.
    client.Write("h 4 5\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 1")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 0")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus roll: 1 Bonus Rolls. r rolls it.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Triple replay: FREE (You have: 2 Bonus Rolls). replay plays the turn again"))
        << client.Output();

    client.Write("replay\n");
    ASSERT_TRUE(client.WaitFor("Triple replay: the turn begins again with new dice.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Dice: ")) << client.Output();
    const std::string againRoll = client.RestOfLine();
    EXPECT_NE(againRoll.find("rolls left: 2"), std::string::npos) << "the turn's three rolls again: " << againRoll;
    EXPECT_NE(againRoll, firstRoll) << "dealt again";
    client.Write("replay\n");
    ASSERT_TRUE(client.WaitFor("! The board offers no triple replay now.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A tower turn's bonus roll is paid on the server too: the turn played with
// it leaves the server holding what the device shows, so the next inventory
// from the server (after the level-up the turn reached) confirms the change.
TEST(OnlineTowerBoard, ATurnPlayedWithTheBonusRollLeavesTheServerHoldingWhatTheDeviceShows) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno  |  Tier 1 Tier  |  0 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor(" against Aveno. Keys: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your first tower game: beat the master's score")) << client.Output();
    client.Write("ok\n");
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    client.Write("h 4 5\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 1")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Bonus roll: 1 Bonus Rolls. r rolls it.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Triple replay: FREE (You have: 2 Bonus Rolls)")) << client.Output();
    const std::size_t spent = client.Consumed();
    client.Write("s 13\n");
    ASSERT_TRUE(client.WaitFor("Chosen: Chance")) << client.Output();
    client.Write("p\n");
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    client.RewindTo(spent);
    ASSERT_TRUE(client.WaitFor("Bonus Rolls: 3 -> 2")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 2 Bonus Rolls, ")) << client.Output();
    EXPECT_EQ(client.Output().find("(the server did not take the change)", spent), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A roll typed while the turn is on its way waits for the board: the master's
// answer comes, the next turn's prompt prints once the board takes rolls
// again (two seconds on), and the roll is made then, not refused.
TEST(OnlineTowerBoard, ARollTypedWithTheTurnIsMadeOnceTheMastersAnswerHasBeenShown) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    client.Write(":setgameboardversion 0\n");
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno  |  Tier 1 Tier  |  0 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Tower game against Aveno on the classic board. Keys: r roll")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("Dice:  1:")) << client.Output();
    client.Write("s 1\n");
    ASSERT_TRUE(client.WaitFor("Chosen: Ones for ")) << client.Output();
    // The terminal reads one line a frame: the roll comes while the turn is
    // on its way or in the two seconds after the answer.
    const std::size_t played = client.Consumed();
    client.Write("p\nr\n");
    ASSERT_TRUE(client.WaitFor("Sending the turn: Ones...")) << client.Output();
    ASSERT_TRUE(client.WaitFor(": the roll comes ")) << client.Output();
    client.RewindTo(played);
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    // The first played turn reaches level 2: its overlay comes and goes first.
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 2 of 13.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Dice:  1:")) << client.Output();
    EXPECT_EQ(client.Output().find("! No rolls left", played), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
