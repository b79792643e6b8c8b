// The new board's action area in `dice-client online` against dice-dev-server
// (through a pseudo-terminal), as a player meets it: the roll button refuses
// a roll with every die held, the bonus roll after the regular rolls is paid
// with a Bonus Roll, the triple replay then begins the turn again with new
// dice (the game's second one for a Bonus Roll); a prompt that stops a roll is shown with its button, and a bonus roll
// that cannot be rolled is not paid for.
#include <gtest/gtest.h>

#include <string>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;

// A new game against the house bot, open on the board at the first turn.
bool OpenNewGame(PtyProcess& client) {
    if (!Dice::Testing::SignInAsGuestKeepingSessionLines(client)) return false;
    if (!client.WaitFor("Inventory: 3 Bonus Rolls,")) return false;
    client.Write("n\n");
    if (!client.WaitFor("  1. HouseBot")) return false;
    client.Write("o 1\n");
    return client.WaitFor("Your turn 1 of 13.");
}

TEST(OnlineBoardActions, AllHeldIsRefusedThenTheBonusRollIsPaidAndTheTripleReplayDealsAgain) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(OpenNewGame(client)) << client.Output();

    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    client.Write("h 1 2 3 4 5\n");
    ASSERT_TRUE(client.WaitFor("*   rolls left: 2")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("! You cannot roll with all dice selected!")) << client.Output();
    // Three dice kept: the dealt dice last for the bonus roll.
    client.Write("h 4 5\n");
    ASSERT_TRUE(client.WaitFor("    rolls left: 2")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 1")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 0")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus roll: 1 Bonus Rolls. r rolls it.")) << client.Output();

    client.Write("r\n");
    // Paid: three held before, two now; the game's triple replay is next.
    ASSERT_TRUE(client.WaitFor("Triple replay: FREE (You have: 2 Bonus Rolls). replay plays the turn again"))
        << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("! No rolls left. Triple replay: FREE")) << "never a fifth roll\n" << client.Output();
    client.Write("video\n");
    ASSERT_TRUE(client.WaitFor("! The board offers no video now.")) << client.Output();

    client.Write("replay\n");
    ASSERT_TRUE(client.WaitFor("Triple replay: the turn begins again with new dice.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << "the turn's three rolls again\n" << client.Output();
    client.Write("replay\n");
    ASSERT_TRUE(client.WaitFor("! The board offers no triple replay now.")) << client.Output();
    client.Write("s 13\n");
    ASSERT_TRUE(client.WaitFor("Chosen: Chance")) << client.Output();
    client.Write("p\n");
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The game's second triple replay is not free: the board prices it at a
// Bonus Roll, the replay takes it from the count held, and the server takes
// it from the holding (a new start reads one less).
TEST(OnlineBoardActions, TheSecondTripleReplayOfAGameIsPaidWithABonusRoll) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    {
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(OpenNewGame(client)) << client.Output();
        // The turn's rolls and its bonus roll (three Bonus Rolls held, two after), then the free replay.
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
        client.Write("h 4 5\n");
        ASSERT_TRUE(client.WaitFor("*   rolls left: 2")) << client.Output();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("rolls left: 1")) << client.Output();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Bonus roll: 1 Bonus Rolls. r rolls it.")) << client.Output();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Triple replay: FREE (You have: 2 Bonus Rolls)")) << client.Output();
        client.Write("replay\n");
        ASSERT_TRUE(client.WaitFor("Triple replay: the turn begins again with new dice.")) << client.Output();
        // The turn again: after its rolls the second replay carries its price.
        const std::size_t again = client.Consumed();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
        client.Write("h 4 5\n");
        ASSERT_TRUE(client.WaitFor("*   rolls left: 2")) << client.Output();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("rolls left: 1")) << client.Output();
        client.Write("r\n");
        // The turn begun again offers its bonus roll again (two held, one after it).
        ASSERT_TRUE(client.WaitFor("Bonus roll: 1 Bonus Rolls. r rolls it.")) << client.Output().substr(again);
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Triple replay: 1 Bonus Rolls (You have: 1 Bonus Rolls)")) << client.Output().substr(again);
        EXPECT_EQ(client.Output().find("Triple replay: FREE", again), std::string::npos) << client.Output().substr(again);
        client.Write("replay\n");
        ASSERT_TRUE(client.WaitFor("Triple replay: the turn begins again with new dice.")) << client.Output().substr(again);
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output().substr(again);
        client.Write("s 13\n");
        ASSERT_TRUE(client.WaitFor("Chosen: Chance")) << client.Output();
        client.Write("p\n");
        ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // The server's holding: three at the start, less the paid replay (the
        // turn sent after it rolled no bonus roll).
        PtyProcess client(Client(url, data));
        ASSERT_TRUE(client.WaitFor("Inventory: 2 Bonus Rolls,")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// While the server offers a free triple replay to every player (its
// console's "replays free on"), the game's second replay is offered free as
// well and goes through.
TEST(OnlineBoardActions, WhileTheServerOffersFreeReplaysTheSecondIsFreeToo) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    server.Write("replays free on\n");
    ASSERT_TRUE(server.WaitFor("replays: every triple replay is free")) << server.Output();
    ASSERT_TRUE(OpenNewGame(client)) << client.Output();
    for (const char* held : {"2", "1"}) {
        SCOPED_TRACE(held);
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
        client.Write("h 4 5\n");
        ASSERT_TRUE(client.WaitFor("*   rolls left: 2")) << client.Output();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("rolls left: 1")) << client.Output();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Bonus roll: 1 Bonus Rolls. r rolls it.")) << client.Output();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Triple replay: FREE (You have: " + std::string(held) + " Bonus Rolls)")) << client.Output();
        client.Write("replay\n");
        ASSERT_TRUE(client.WaitFor("Triple replay: the turn begins again with new dice.")) << client.Output();
    }
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    client.Write("s 13\n");
    ASSERT_TRUE(client.WaitFor("Chosen: Chance")) << client.Output();
    client.Write("p\n");
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// Rolling again and again without holding a die brings up the prompt to hold
// them, which stops that roll (a bonus roll so stopped is given back); with
// every dealt die used, the bonus roll the board offers cannot be rolled, and
// however often it is tried it costs nothing: the Bonus Rolls stay held.
TEST(OnlineBoardActions, APromptStopsARollAndABonusRollThatCannotBeRolledIsNotPaid) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(OpenNewGame(client)) << client.Output();

    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 1")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("== HOLD YOUR DICE! ==")) << client.Output();
    ASSERT_TRUE(client.WaitFor("You can tap dice to hold them in between rolls and build a better combination [GOT IT]"))
        << client.Output();
    client.Write("got\n");
    ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 0")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Bonus roll: 1 Bonus Rolls. r rolls it.")) << client.Output();

    // Two more rolls without a held die: the prompt again, before the bonus
    // roll (paid for, then given back) is rolled.
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("== HOLD YOUR DICE! ==")) << client.Output();
    client.Write("got\n");
    ASSERT_TRUE(client.WaitFor("Alert closed.")) << client.Output();
    // Fifteen dealt faces, all rolled: three tries would spend the three held.
    client.Write("h 1\n");
    ASSERT_TRUE(client.WaitFor("*  2:")) << client.Output();
    for (int attempt = 0; attempt < 4; ++attempt) {
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("! The roll needs 4 dealt dice but only 0 are left.")) << attempt << client.Output();
    }
    client.Write("b\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    EXPECT_EQ(client.Output().find("no Bonus Rolls held"), std::string::npos) << client.Output();
    EXPECT_EQ(client.Output().find("Bonus rolls 2"), std::string::npos) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

namespace {

// The sounds a player hears, told as they play: the sent turn's sound with
// sound on; with the settings' sound switched off, the next turn plays none.
TEST(OnlineBoardActions, ASentTurnPlaysItsSoundUnlessTheSettingsTurnedSoundOff) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Client(server.RestOfLine(), data));
    ASSERT_TRUE(OpenNewGame(client)) << client.Output();
    EXPECT_EQ(client.Output().find("(sound)"), std::string::npos) << "nothing played yet" << client.Output();

    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    client.Write("s 13\n");
    ASSERT_TRUE(client.WaitFor("Chosen: Chance")) << client.Output();
    client.Write("p\n");
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(sound) turn_played")) << client.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();

    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Settings: sound on")) << client.Output();
    client.Write("settings sound off\n");
    ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
    client.Write("settings close\n");
    ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();
    const std::size_t silenced = client.Consumed();
    client.Write("o 1\n");
    ASSERT_TRUE(client.WaitFor("Your turn 2 of 13.")) << client.Output();
    client.Write("r\n");
    ASSERT_TRUE(client.WaitFor("rolls left: 2")) << client.Output();
    client.Write("s 12\n");
    ASSERT_TRUE(client.WaitFor("Chosen: ")) << client.Output();
    client.Write("p\n");
    ASSERT_TRUE(client.WaitFor("Turn sent.")) << client.Output();
    client.Write("whoami\n");
    ASSERT_TRUE(client.WaitFor("Signed in as ")) << client.Output();
    EXPECT_EQ(client.Output().find("(sound)", silenced), std::string::npos) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
