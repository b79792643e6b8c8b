// The gifting game between two `dice-client online` terminals against
// dice-dev-server, with the realtime channel: the first player, offered a
// gifting game for a duplicate die, sets it up on the gift-duplicate panel
// (declining the forfeit on the way), picks the second player in the buddy
// picker and starts the game; after the first turn the second player's lobby
// shows the gifting game, which opens on the request popup, and accepting it
// opens the board (after the challenge's own question), whose forfeit asks
// through the gifting alert.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

std::vector<std::string> GiftingClient(const std::string& url, const std::string& realtime, const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    return {Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--realtime", realtime, "--data", data.string()};
}

std::string GiftingUpper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

TEST(OnlineGifting, AnOfferedGiftingGameSetUpForABuddyWhoSeesTheRequestAndAcceptsIt) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();

    PtyProcess gifter(GiftingClient(url, realtime, data.Path() / "gifter"));
    const std::string ann = Dice::Testing::SignInGuestAndReadName(gifter);
    ASSERT_FALSE(ann.empty()) << gifter.Output();
    PtyProcess recipient(GiftingClient(url, realtime, data.Path() / "recipient"));
    const std::string bo = Dice::Testing::SignInGuestAndReadName(recipient);
    ASSERT_FALSE(bo.empty()) << recipient.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(gifter)) << gifter.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(recipient)) << recipient.Output();

    // A game between the two makes the recipient one of the gifter's candidates.
    recipient.Write("u " + ann + "\n");
    ASSERT_TRUE(recipient.WaitFor("against " + ann)) << recipient.Output();

    // The server's offer, asked for through the developer command, opens the panel.
    gifter.Write(":ggEvent Rainbow.VanityDice\n");
    ASSERT_TRUE(gifter.WaitFor("Gifting game: GIFTING GAME")) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("  Dice: ")) << gifter.Output();
    ASSERT_NE(gifter.RestOfLine().find("(Rainbow.VanityDice)"), std::string::npos) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("  You: " + GiftingUpper(ann))) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("  Buddy: SELECT A BUDDY")) << gifter.Output();

    // Closing asks first; "no" keeps the panel.
    gifter.Write("close\n");
    ASSERT_TRUE(gifter.WaitFor("FORFEIT PRIZE? (yes/no)")) << gifter.Output();
    gifter.Write("no\n");
    gifter.Write("gift\n");
    ASSERT_TRUE(gifter.WaitFor("Gifting game: GIFTING GAME")) << "the panel stays" << gifter.Output();
    gifter.Write("gift start\n");
    ASSERT_TRUE(gifter.WaitFor("Choose who receives the dice first")) << gifter.Output();

    // The picker: the candidates with the games played together, a search, a pick.
    gifter.Write("gift buddies\n");
    ASSERT_TRUE(gifter.WaitFor("  1. " + bo + " \u2014 1 game played (pick 1)")) << gifter.Output();
    gifter.Write("/zzzz\n");
    ASSERT_TRUE(gifter.WaitFor("Buddies: 0")) << "a search matching nobody empties the list" << gifter.Output();
    gifter.Write("/\n");
    ASSERT_TRUE(gifter.WaitFor("  1. " + bo + " \u2014 1 game played (pick 1)")) << "cleared, all again" << gifter.Output();
    gifter.Write("pick 1\n");
    ASSERT_TRUE(gifter.WaitFor(bo + " receives the dice.")) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("  Buddy: " + GiftingUpper(bo))) << gifter.Output();

    // Started: the board of the new game, whose first turn the gifter plays.
    gifter.Write("gift start\n");
    ASSERT_TRUE(gifter.WaitFor("Starting the gifting game...")) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("Your turn 1 of 13.")) << gifter.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(gifter, 13)) << gifter.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(gifter)) << gifter.Output();
    // The gifter's lobby pictures the prize it sent: the mega box.
    gifter.Write("l\n");
    ASSERT_TRUE(gifter.WaitFor("  |  gift: WeeklyMegaBoxCircle")) << gifter.Output();
    const std::string gifterRow = gifter.RestOfLine();
    EXPECT_NE(gifterRow.find("  |  gift background "), std::string::npos) << "the gift cell's own background" << gifter.Output();
    EXPECT_NE(gifterRow.find("  |  gift game cell"), std::string::npos) << "a sent gift game draws as an ordinary cell" << gifterRow;

    // The recipient's lobby: the gifting game waits, and opens on the request popup.
    recipient.Write("l\n");
    recipient.Write("r\n");
    ASSERT_TRUE(recipient.WaitFor("  |  Sent you ")) << recipient.Output();
    // ... and pictures the prize received: the mystery dice.
    ASSERT_TRUE(recipient.WaitFor("  |  gift: WeeklyMysteryDiceWithShadow")) << recipient.Output();
    EXPECT_EQ(recipient.RestOfLine().find("gift game cell"), std::string::npos) << "the gift not yet started has its own cell";
    const std::string out = recipient.Output();
    const auto at = out.rfind("  |  Sent you ");
    const auto lineStart = out.rfind('\n', at);
    std::string row = out.substr(lineStart + 1, out.find('.', lineStart) - lineStart - 1);
    row.erase(0, row.find_first_not_of(" \r"));
    recipient.Write("o " + row + "\n");
    ASSERT_TRUE(recipient.WaitFor("GIFTING GAME: " + ann + " sent you Mistery Varo!")) << recipient.Output();
    recipient.Write("gift accept\n");
    ASSERT_TRUE(recipient.WaitFor("Opening the gifting game...")) << recipient.Output();
    // The game opens as any game asked of the player does: accepted, its board.
    ASSERT_TRUE(recipient.WaitFor(ann + " has challenged you to a game. Do you accept?")) << recipient.Output();
    recipient.Write("yes\n");
    ASSERT_TRUE(recipient.WaitFor("Your turn 1 of 13.")) << recipient.Output();
    // Forfeiting from the board asks through the gifting alert; "no" keeps
    // the game, and the board plays on.
    recipient.Write("f\n");
    ASSERT_TRUE(recipient.WaitFor("FORFEIT PRIZE? (yes/no)")) << recipient.Output();
    recipient.Write("no\n");
    recipient.Write("r\n");
    ASSERT_TRUE(recipient.WaitFor("Dice:")) << "the board rolls again" << recipient.Output();

    // The developer command plays the reveal alone.
    gifter.Write(":loadmisterydiceanim\n");
    ASSERT_TRUE(gifter.WaitFor("Mystery dice: a mystery die waits to be revealed.")) << gifter.Output();
    gifter.Write("gift swipe\n");
    ASSERT_TRUE(gifter.WaitFor("Swiping the mystery dice...")) << gifter.Output();

    recipient.Write("quit\n");
    EXPECT_EQ(recipient.Wait(), 0) << recipient.Output();
    gifter.Write("quit\n");
    EXPECT_EQ(gifter.Wait(), 0) << gifter.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// One turn from the lobby: open the game, play category `turn`, back to the
// lobby (past the first turn's level-up and the second's push prompt) unless
// the turn ends the game. The recipient's first opening goes through the
// gifting request popup and then the challenge's own question.
bool GiftingTurn(PtyProcess& client, int turn, bool recipientFirst, bool last) {
    client.Write("o 1\n");
    if (recipientFirst) {
        if (!client.WaitFor("sent you Mistery Varo!")) return false;
        client.Write("gift accept\n");
        if (!client.WaitFor("has challenged you to a game. Do you accept?")) return false;
        client.Write("yes\n");
    }
    if (!client.WaitFor("Your turn " + std::to_string(turn) + " of 13.")) return false;
    if (!Dice::Testing::PlayTurnInCategory(client, turn)) return false;
    if (turn == 1 && !Dice::Testing::ContinuePastLevelUp(client)) return false;
    if (last) return true;
    client.Write("back\n");
    const std::size_t back = client.Consumed();
    if (turn == 2 && !Dice::Testing::DeclinePushPrompt(client)) return false;
    client.RewindTo(back);
    return client.WaitFor("Their turn:");
}

bool GiftingRefreshUntilMyTurn(PtyProcess& client, const std::string& rival) {
    for (int attempt = 0; attempt < 20; ++attempt) {
        client.Write("r\n");
        if (!client.WaitFor("Refreshing the games...", std::chrono::seconds(30))) continue;
        if (client.WaitFor("Your turn:\r\n  1. " + rival + "  ", std::chrono::seconds(10))) return true;
    }
    return false;
}

// A feeling-lucky gifting game played to its end (slow: a whole game of two
// players). The recipient's last turn ends it: its first look plays the
// mystery-dice reveal, which a swipe bursts, and then the gift-complete
// screen shows the dice; the server has credited both gifts. The gifter, in
// the lobby meanwhile, opens the finished game from "Rewards to collect":
// its consequence screen, then the gifter's own gift-complete screen.
TEST(OnlineGifting, AFeelingLuckyGiftingGamePlayedToItsEndRevealsTheDiceToTheRecipient) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();

    PtyProcess gifter(GiftingClient(url, realtime, data.Path() / "gifter"));
    const std::string ann = Dice::Testing::SignInGuestAndReadName(gifter);
    ASSERT_FALSE(ann.empty()) << gifter.Output();
    PtyProcess recipient(GiftingClient(url, realtime, data.Path() / "recipient"));
    const std::string bo = Dice::Testing::SignInGuestAndReadName(recipient);
    ASSERT_FALSE(bo.empty()) << recipient.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(gifter)) << gifter.Output();

    gifter.Write(":ggEvent Rainbow.VanityDice\n");
    ASSERT_TRUE(gifter.WaitFor("  Buddy: SELECT A BUDDY")) << gifter.Output();
    gifter.Write("gift buddies\n");
    ASSERT_TRUE(gifter.WaitFor("Buddies: 0")) << "no game played with anyone yet" << gifter.Output();
    gifter.Write("lucky\n");
    // The only other account is the server's random pick.
    ASSERT_TRUE(gifter.WaitFor("against " + bo)) << gifter.Output();
    // The pick opens the created game's board ("Game N against X. Keys: ...", its
    // turn line a few lines further down) or names it in the lobby ("New game N
    // against X. "o N" opens it."): the line says which, not what has been read so far.
    const bool boardOpen = gifter.RestOfLine().starts_with(". Keys: ");

    for (int turn = 1; turn <= 13; ++turn) {
        if (turn > 1) { ASSERT_TRUE(GiftingRefreshUntilMyTurn(gifter, bo)) << "turn " << turn << gifter.Output(); }
        if (turn > 1 || !boardOpen) {
            ASSERT_TRUE(GiftingTurn(gifter, turn, false, false)) << "turn " << turn << gifter.Output();
        } else {
            // The created game's board is open already.
            ASSERT_TRUE(gifter.WaitFor("Your turn 1 of 13.")) << gifter.Output();
            ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(gifter, 1)) << gifter.Output();
            ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(gifter)) << gifter.Output();
            gifter.Write("back\n");
            ASSERT_TRUE(gifter.WaitFor("Their turn:")) << gifter.Output();
        }
        ASSERT_TRUE(GiftingRefreshUntilMyTurn(recipient, ann)) << "turn " << turn << recipient.Output();
        ASSERT_TRUE(GiftingTurn(recipient, turn, turn == 1, turn == 13)) << "turn " << turn << recipient.Output();
    }

    // The recipient's first end of the game: the reveal, then the gift.
    ASSERT_TRUE(recipient.WaitFor("Mystery dice: a mystery die waits to be revealed.")) << recipient.Output();
    recipient.Write("gift swipe\n");
    ASSERT_TRUE(recipient.WaitFor("Swiping the mystery dice...")) << recipient.Output();
    ASSERT_TRUE(recipient.WaitFor("Gift complete: Don't forget to thank " + ann)) << recipient.Output();
    ASSERT_TRUE(recipient.WaitFor("  Main gift: ")) << recipient.Output();
    EXPECT_NE(recipient.RestOfLine().find("Rainbow"), std::string::npos) << recipient.Output();
    recipient.Write("close\n");
    recipient.Write(":inventory\n");
    ASSERT_TRUE(recipient.WaitFor("Rainbow")) << "the dice credited on the server" << recipient.Output();

    // Reopened, the game the recipient has seen revealed ends on the gift at once.
    recipient.Write("close\n");
    recipient.Write("l\n");
    // The finished game waits in "Rewards to collect" or, its rewards claimed, in "Finished".
    std::string reopen;
    for (int attempt = 0; attempt < 20 && reopen.empty(); ++attempt) {
        const std::size_t from = recipient.Consumed();
        // Back in the lobby the client may ask for notifications (a later trigger): "no".
        const std::size_t asked = recipient.Output().rfind("Enable push notifications now? (yes/no)");
        const std::size_t answered = recipient.Output().rfind("Not now.");
        if (asked != std::string::npos && (answered == std::string::npos || answered < asked)) {
            recipient.Write("no\n");
            recipient.WaitFor("Not now.", std::chrono::seconds(10));
        }
        recipient.Write("r\n");
        if (!recipient.WaitFor("Refreshing the games...", std::chrono::seconds(30)) ||
            !recipient.WaitFor("Finished:", std::chrono::seconds(10)))
            continue;
        if (recipient.Output().find("  payout 1: " + ann, from) != std::string::npos) reopen = "o payout 1";
        else if (recipient.WaitFor("  1. " + ann, std::chrono::seconds(5))) reopen = "o 1";
    }
    ASSERT_FALSE(reopen.empty()) << recipient.Output();
    const std::size_t reopened = recipient.Consumed();
    recipient.Write(reopen + "\n");
    ASSERT_TRUE(recipient.WaitFor("Gift complete: Don't forget to thank " + ann)) << recipient.Output();
    EXPECT_EQ(recipient.Output().find("Mystery dice:", reopened), std::string::npos) << "no second reveal" << recipient.Output();

    // The gifter was in the lobby when the game ended: the finished game waits
    // with its payout, and opened as a tap on its cell opens it, it ends on the
    // consequence screen and then on the gifter's own gift, the box's contents.
    bool waiting = false;
    for (int attempt = 0; attempt < 20 && !waiting; ++attempt) {
        gifter.Write("r\n");
        waiting = gifter.WaitFor("Rewards to collect:\r\n  payout 1: " + bo, std::chrono::seconds(10));
    }
    ASSERT_TRUE(waiting) << gifter.Output();
    gifter.Write("o payout 1\n");
    ASSERT_TRUE(gifter.WaitFor("Game over: ")) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("Gift complete: You've received a Bonus Box for your generosity!")) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("  Main gift: 250 XP")) << "the box's first content" << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("  Gifts: 3 Bonus Rolls")) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("(\"close\" closes it")) << gifter.Output();
    gifter.Write("close\n");

    recipient.Write("quit\n");
    EXPECT_EQ(recipient.Wait(), 0) << recipient.Output();
    gifter.Write("quit\n");
    EXPECT_EQ(gifter.Wait(), 0) << gifter.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The developer command "AutoplayGG" has the server play out the gifting
// game just created, before its first turn: without a turn played, the
// gifter's lobby holds the finished game with its payout, and opening it ends
// on the consequence screen and the gifter's own gift, as a game played to
// its end does.
TEST(OnlineGifting, AGiftingGameAutoplayedByTheDeveloperCommandEndsOnTheGiftersGift) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();

    PtyProcess gifter(GiftingClient(url, realtime, data.Path() / "gifter"));
    const std::string ann = Dice::Testing::SignInGuestAndReadName(gifter);
    ASSERT_FALSE(ann.empty()) << gifter.Output();
    PtyProcess recipient(GiftingClient(url, realtime, data.Path() / "recipient"));
    const std::string bo = Dice::Testing::SignInGuestAndReadName(recipient);
    ASSERT_FALSE(bo.empty()) << recipient.Output();
    ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(gifter)) << gifter.Output();

    gifter.Write(":ggEvent Rainbow.VanityDice\n");
    ASSERT_TRUE(gifter.WaitFor("  Buddy: SELECT A BUDDY")) << gifter.Output();
    gifter.Write("gift buddies\n");
    ASSERT_TRUE(gifter.WaitFor("Buddies: 0")) << gifter.Output();
    gifter.Write("lucky\n");
    ASSERT_TRUE(gifter.WaitFor("against " + bo)) << gifter.Output();
    if (gifter.RestOfLine().starts_with(". Keys: ")) {
        ASSERT_TRUE(gifter.WaitFor("Your turn 1 of 13.")) << gifter.Output();
        gifter.Write("back\n");
        ASSERT_TRUE(gifter.WaitFor("Your turn:")) << gifter.Output();
    }

    const std::size_t asked = gifter.Consumed();
    gifter.Write(":AutoplayGG\n");
    // The end of the game may bring the weekly challenge's reward over the lobby: closed first.
    bool waiting = false;
    std::size_t closed = 0;
    for (int attempt = 0; attempt < 20 && !waiting; ++attempt) {
        const std::size_t popup = gifter.Output().rfind("(\"close\" closes it)");
        if (popup != std::string::npos && popup > asked && popup > closed) {
            closed = popup;
            gifter.Write("close\n");
        }
        gifter.Write("r\n");
        waiting = gifter.WaitFor("Rewards to collect:\r\n  payout 1: " + bo, std::chrono::seconds(10));
    }
    ASSERT_TRUE(waiting) << "the game ended without a turn played" << gifter.Output();
    gifter.Write("o payout 1\n");
    ASSERT_TRUE(gifter.WaitFor("Game over: ")) << gifter.Output();
    ASSERT_TRUE(gifter.WaitFor("Gift complete: You've received a Bonus Box for your generosity!")) << gifter.Output();
    gifter.Write("close\n");

    recipient.Write("quit\n");
    EXPECT_EQ(recipient.Wait(), 0) << recipient.Output();
    gifter.Write("quit\n");
    EXPECT_EQ(gifter.Wait(), 0) << gifter.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
