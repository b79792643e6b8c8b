// Two `dice-client online` terminals against dice-dev-server, buddy matching
// on (the server's default): a game between the two makes the second player
// one of the first's buddies; the first player's wagering tier card opens the
// opponent picker, whose row names the buddy with the wagering games they
// played; a search that matches nobody empties it; the buddy picked gets the
// wagering dialog, and once confirmed and the first turn played the board's
// bubble gives the buddy a day to answer, and the buddy's games list holds
// the challenge, which opens on the dialog naming the challenger.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

std::vector<std::string> BuddiesClient(const std::string& url, const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    auto command = Dice::Testing::Online::Client(url, data);
    command.insert(command.end(), {"--experiment", "IsPvPWageringEnabled=true"});
    return command;
}

// "wager" until the tiers print: the configuration may come after the lobby.
bool OpenWagering(PtyProcess& client) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write("wager\n");
        if (client.WaitFor("Ziru Zurudud - Stake your bonus rolls", std::chrono::seconds(5))) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

TEST(OnlineBuddies, ABuddyPickedInTheOpponentPickerReceivesANamedChallenge) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--allow-dev-credits"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess challenger(BuddiesClient(url, data.Path() / "challenger"));
    const std::string ann = Dice::Testing::SignInGuestAndReadName(challenger);
    ASSERT_FALSE(ann.empty()) << challenger.Output();
    PtyProcess buddy(BuddiesClient(url, data.Path() / "buddy"));
    const std::string bo = Dice::Testing::SignInGuestAndReadName(buddy);
    ASSERT_FALSE(bo.empty()) << buddy.Output();

    // A game between the two: the buddy is among the challenger's buddies.
    challenger.Write("u " + bo + "\n");
    ASSERT_TRUE(challenger.WaitFor("against " + bo)) << challenger.Output();
    challenger.Write("back\n");
    challenger.Write(":credit BonusRoll 20\n");
    ASSERT_TRUE(challenger.WaitFor("Bonus Rolls: 3 -> 23")) << challenger.Output();

    // The buddy's picker lists the challenger the same way, and "back" closes it.
    ASSERT_TRUE(OpenWagering(buddy)) << buddy.Output();
    ASSERT_TRUE(buddy.WaitFor("[Select opponent] (tier 2)")) << buddy.Output();
    buddy.Write("tier 2\n");
    ASSERT_TRUE(buddy.WaitFor("  1. " + ann + " \u2014 Games played: 0 (pick 1)")) << buddy.Output();
    buddy.Write("back\n");
    // Back on the wagering lobby, which the menu button opened: leave it for the lists.
    ASSERT_TRUE(buddy.WaitFor("Ziru Zurudud - Stake your bonus rolls")) << buddy.Output();
    ASSERT_TRUE(buddy.WaitFor("(tier 3)")) << buddy.Output();
    buddy.Write("back\n");

    // The second tier's card selects an opponent: the picker lists the buddy.
    ASSERT_TRUE(OpenWagering(challenger)) << challenger.Output();
    ASSERT_TRUE(challenger.WaitFor("  2. Silver: WAGERING FEE: 10 | ")) << challenger.Output();
    ASSERT_TRUE(challenger.WaitFor("[Select opponent] (tier 2)")) << challenger.Output();
    challenger.Write("tier 2\n");
    ASSERT_TRUE(challenger.WaitFor("Select an opponent for Silver:")) << challenger.Output();
    ASSERT_TRUE(challenger.WaitFor("  1. " + bo + " \u2014 Games played: 0 (pick 1)")) << challenger.Output();
    challenger.Write("/zzzz\n");
    ASSERT_TRUE(challenger.WaitFor("No buddy's name holds \"zzzz\".")) << challenger.Output();
    challenger.Write("/\n");
    ASSERT_TRUE(challenger.WaitFor("  1. " + bo + " \u2014 Games played: 0 (pick 1)")) << "cleared, all again" << challenger.Output();
    challenger.Write("pick 1\n");
    ASSERT_TRUE(challenger.WaitFor("Challenging " + bo + "...")) << challenger.Output();
    ASSERT_TRUE(challenger.WaitFor("Do you want to start a Game with " + bo)) << challenger.Output();
    ASSERT_TRUE(challenger.WaitFor("  Wager: 10 Bonus Rolls\r\n")) << challenger.Output();
    challenger.Write("yes\n");
    ASSERT_TRUE(challenger.WaitFor("Ziru Zurudud, Silver: ")) << challenger.Output();
    ASSERT_TRUE(challenger.WaitFor(" vs " + bo)) << challenger.Output();
    // The challenger moves first; then the board's bubble gives the buddy a day to answer.
    ASSERT_TRUE(challenger.WaitFor("Your turn 1 of 13.")) << challenger.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(challenger, 1)) << challenger.Output();
    ASSERT_TRUE(challenger.WaitFor("Bubble: Game on! " + bo + " has 24 hours to call your bet. (")) << challenger.Output();

    // The buddy's lists: the challenge waits on the buddy's move and opens on the dialog.
    buddy.Write("r\n");
    ASSERT_TRUE(buddy.WaitFor("Your turn:\r\n  1. " + ann)) << buddy.Output();
    buddy.Write("o 1\n");
    ASSERT_TRUE(buddy.WaitFor("  " + ann + " wants to challenge you to a Silver Wagering Game!\r\n")) << buddy.Output();
    ASSERT_TRUE(buddy.WaitFor("  Wager: 10 Bonus Rolls\r\n")) << buddy.Output();
    ASSERT_TRUE(buddy.WaitFor("[Accept] (yes)  [Decline] (no)")) << buddy.Output();

    challenger.Write("quit\n");
    EXPECT_EQ(challenger.Wait(), 0) << challenger.Output();
    buddy.Write("quit\n");
    EXPECT_EQ(buddy.Wait(), 0) << buddy.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The strip of recommended buddies: the match of the day first, then the
// promoted invitee; a cell's tap shows its tooltip and a second hides it.
// Played from the deck, the friend's phantom game shows the invite-sent popup
// after the first turn, closed by "ok".
TEST(OnlineBuddies, TheStripItsTooltipAndTheInviteSentPopupAfterAPhantomGamesFirstTurn) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    // The invitee is a friend on the social network: linked first, then
    // started again, the server's selection holds the friend.
    {
        PtyProcess linking(BuddiesClient(url, data.Path() / "player"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(linking)) << linking.Output();
        ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(linking)) << linking.Output();
        linking.Write("quit\n");
        ASSERT_EQ(linking.Wait(), 0) << linking.Output();
    }
    PtyProcess client(BuddiesClient(url, data.Path() / "player"));
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    bool listed = false;
    for (int attempt = 0; attempt < 30 && !listed; ++attempt) {
        client.Write("strip\n");
        listed = client.WaitFor("Recommended buddies:\r\n  1. HouseBot (match of the day, tip 1)\r\n", std::chrono::seconds(5));
        if (!listed) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(listed) << client.Output();
    ASSERT_TRUE(client.WaitFor("  2. Pat Nofriend (promoted buddy, tip 2)\r\n")) << client.Output();
    client.Write("tip 2\n");
    ASSERT_TRUE(client.WaitFor("Pat Nofriend: A promoted buddy: a player the game thinks you will enjoy playing.")) << client.Output();
    client.Write("tip 2\n");
    ASSERT_TRUE(client.WaitFor("The tooltip is hidden.")) << client.Output();

    client.Write("g\n");
    bool front = false;
    for (int attempt = 0; attempt < 30 && !front; ++attempt) {
        client.Write("deck\n");
        front = client.WaitFor("Deck: ", std::chrono::seconds(5)) && client.RestOfLine().rfind("Pat Nofriend", 0) == 0;
        if (!front) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(front) << client.Output();
    client.Write("deck play\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 1)) << client.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Invite sent to Pat Nofriend.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"ok\" continues)")) << client.Output();
    client.Write("ok\n");
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The buddy pickers' developer command opens the wagering opponent picker
// once the wagering switch is known to be on; "back" closes it.
TEST(OnlineBuddies, TheDeveloperCommandOpensTheWageringPicker) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(BuddiesClient(url, data.Path() / "player"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    // The wagering lobby shows once the switch is known.
    ASSERT_TRUE(OpenWagering(client)) << client.Output();
    client.Write("back\n");
    client.Write(":loadselectpvpwageringbuddies\n");
    ASSERT_TRUE(client.WaitFor("Select an opponent")) << client.Output();
    client.Write("back\n");
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
