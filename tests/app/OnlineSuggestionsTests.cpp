// The suggested opponents end to end: `dice-client online` against
// dice-dev-server. A deck card shows what its player wears, and their
// traits once the traits' icons have come from the server. The lobby's feature row shows the match of the day with
// its reward; "motd" starts that game, which opens on the board, and the
// match of the day then rests: its cell leaves the row. A second player who
// signs in later is offered the first one as a suggested match, and
// "suggested" starts a game against them, which then waits in their lobby.
// Only a player linked to the social network is offered a friend without an
// account. A deck card dragged a little way and let go floats back to the
// front of the pile.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

// " The pass marker showed at 12%.": the marker of `target`, faded in part of the way.
void ExpectMarkerPartWayIn(const std::string& rest, const std::string& target) {
    static const std::regex shown(R"(^ The ([a-z]+) marker showed at ([0-9]+)%\.$)");
    std::smatch m;
    ASSERT_TRUE(std::regex_match(rest, m, shown)) << "[" << rest << "]";
    EXPECT_EQ(m[1].str(), target) << rest;
    const int percent = std::stoi(m[2].str());
    EXPECT_GT(percent, 0) << rest;
    EXPECT_LT(percent, 100) << rest;
}

using Dice::Testing::PtyProcess;

TEST(OnlineSuggestions, AMatchOfTheDayGameFromTheLobby) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", server.RestOfLine(), "--data",
                       data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuest(client)) << client.Output();

    // The cell comes in once the suggestions are in; "l" prints the row again.
    bool shown = false;
    for (int attempt = 0; attempt < 30 && !shown; ++attempt) {
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        const std::string row = client.RestOfLine();
        shown = row.find("Match of the day: Start a game with: HouseBot | Earn 25 Bonus Rolls for playing! (motd)") !=
                std::string::npos;
        if (!shown) std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    ASSERT_TRUE(shown) << client.Output();

    client.Write("motd\n");
    ASSERT_TRUE(client.WaitFor("Starting the match of the day.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << "the new game opens on the board" << client.Output();
    // Resting now: the cell is out and the word answers plainly.
    client.Write("motd\n");
    ASSERT_TRUE(client.WaitFor("There is no match of the day.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

// Reads the lobby's feature row until it holds `part` (the cells come in as replies arrive).
bool RowShows(PtyProcess& client, const std::string& part) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write("l\n");
        if (!client.WaitFor("Features: ")) return false;
        if (client.RestOfLine().find(part) != std::string::npos) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

TEST(OnlineSuggestions, ASuggestedMatchStartsAGameAgainstAnotherPlayer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, data.Path() / name); };
    PtyProcess first(client("first"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    ASSERT_FALSE(me.empty()) << first.Output();
    PtyProcess second(client("second"));
    const std::string rival = Dice::Testing::SignInGuestAndReadName(second);
    ASSERT_FALSE(rival.empty()) << second.Output();
    ASSERT_TRUE(RowShows(second, "Suggested match: " + me + " (suggested)")) << second.Output();
    second.Write("suggested\n");
    ASSERT_TRUE(second.WaitFor("Starting a game against " + me + ".")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << "the new game opens on the board" << second.Output();
    // The other side: once the first turn is played, the game waits in the first player's lobby.
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(second, 1)) << second.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(second)) << second.Output();
    bool listed = false;
    for (int attempt = 0; attempt < 30 && !listed; ++attempt) {
        first.Write("r\n");
        listed = first.WaitFor("Your turn:\r\n  1. " + rival, std::chrono::seconds(3));
    }
    EXPECT_TRUE(listed) << first.Output();
    // Only players the server knows are suggested to a player not linked to the social network.
    EXPECT_EQ(second.Output().find("Nofriend"), std::string::npos) << second.Output();
    second.Write("quit\n");
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    first.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
}

}  // namespace

namespace {

// Opens the create-game screen and reads the deck until its front card is dealt.
bool DeckShows(PtyProcess& client, const std::string& front) {
    client.Write("g\n");
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write("deck\n");
        if (!client.WaitFor("Deck: ", std::chrono::seconds(5))) continue;
        if (client.RestOfLine().rfind(front, 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

TEST(OnlineSuggestions, TheDeckPassesAndPlaysAnotherPlayer) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, data.Path() / name); };
    PtyProcess first(client("first"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    ASSERT_FALSE(me.empty()) << first.Output();
    server.Write("equip " + me + " VanityDice Paws.VanityDice\n");
    ASSERT_TRUE(server.WaitFor("wears Paws.VanityDice as VanityDice")) << server.Output();
    PtyProcess third(client("third"));
    const std::string them = Dice::Testing::SignInGuestAndReadName(third);
    ASSERT_FALSE(them.empty()) << third.Output();
    PtyProcess second(client("second"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(second).empty()) << second.Output();
    // The two other players, both promoted.
    ASSERT_TRUE(DeckShows(second, me + " | Average score ")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Wears: Paws die, classic frame.")) << "what the card's player wears" << second.Output();
    ASSERT_TRUE(second.WaitFor("Online now")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Cards left: 2 (deck play, deck pass)")) << second.Output();
    // The card's two traits show once their icons have come from the server.
    bool traits = false;
    for (int attempt = 0; attempt < 30 && !traits; ++attempt) {
        second.Write("deck\n");
        traits = second.WaitFor("Traits: 1 Plays back within the hour, 2 Plays late at night", std::chrono::seconds(2));
    }
    ASSERT_TRUE(traits) << second.Output();
    second.Write("deck trait 2\n");
    ASSERT_TRUE(second.WaitFor("Trait 2: Plays late at night")) << second.Output();
    // Dragged a little way and let go: the card floats back and stays in front.
    second.Write("deck drag\n");
    ASSERT_TRUE(second.WaitFor("You drag " + me + "'s card aside and let go: the card behind is in full view already."))
        << second.Output();
    // Under the finger the card's marker faded in towards the pass target it
    // was taken towards: part of the way, not all of it.
    ExpectMarkerPartWayIn(second.RestOfLine(), "pass");
    ASSERT_TRUE(second.WaitFor(me + "'s card floats back to the front of the pile.")) << second.Output();
    second.Write("deck\n");
    ASSERT_TRUE(second.WaitFor("Deck: " + me + " | Average score ")) << second.Output();
    second.Write("deck pass\n");
    ASSERT_TRUE(second.WaitFor("Passing " + me + ".")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Deck: " + them + " | Average score ")) << "the next card comes forward" << second.Output();
    ASSERT_TRUE(second.WaitFor("Cards left: 1")) << second.Output();
    // Fewer than three cards left: the deck asks for new suggestions, and
    // their reply deals it again from the server's first card, the passed
    // player among them. Typing on before that reply would race it.
    bool dealtAgain = false;
    for (int attempt = 0; attempt < 30 && !dealtAgain; ++attempt) {
        second.Write("deck\n");
        if (!second.WaitFor("Deck: ", std::chrono::seconds(5))) continue;
        dealtAgain = second.RestOfLine().rfind(me + " | Average score ", 0) == 0 && second.WaitFor("Cards left: 2");
        if (!dealtAgain) std::this_thread::sleep_for(std::chrono::milliseconds(300));
    }
    ASSERT_TRUE(dealtAgain) << second.Output();
    second.Write("deck play\n");
    ASSERT_TRUE(second.WaitFor("Playing " + me + ".")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << "the new game opens on the board" << second.Output();
    second.Write("quit\n");
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    third.Write("quit\n");
    EXPECT_EQ(third.Wait(), 0) << third.Output();
    first.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
}

TEST(OnlineSuggestions, AFriendWithoutAnAccountIsInvitedIntoAPhantomGame) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::vector<std::string> command{Dice::Testing::ClientExecutable().string(), "online", "--server",
                                           server.RestOfLine(), "--data", data.Path().string()};
    // The friends to invite are the social network's: linked first, then
    // started again, the server's selection holds the friend.
    {
        PtyProcess linking(command);
        ASSERT_TRUE(Dice::Testing::SignInAsGuest(linking)) << linking.Output();
        ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(linking)) << linking.Output();
        linking.Write("quit\n");
        ASSERT_EQ(linking.Wait(), 0) << linking.Output();
    }
    PtyProcess client(command);
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(DeckShows(client, "Pat Nofriend | Average score ")) << client.Output();
    client.Write("deck play\n");
    ASSERT_TRUE(client.WaitFor("Playing Pat Nofriend.")) << client.Output();
    // Invited through the social network, then the phantom game opens on the board.
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
}

}  // namespace

namespace {

// Reads the recommended games until the front card is `front`.
bool RecommendedShows(PtyProcess& client, const std::string& front) {
    for (int attempt = 0; attempt < 30; ++attempt) {
        client.Write("recommended\n");
        if (client.WaitFor("Recommended: ", std::chrono::seconds(5)) && client.RestOfLine().rfind(front, 0) == 0) return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(500));
    }
    return false;
}

TEST(OnlineSuggestions, RecommendedGamesPutOffDismissedAndPlayed) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const auto client = [&](const std::string& name) { return Dice::Testing::Online::Client(url, data.Path() / name); };
    PtyProcess first(client("first"));
    const std::string me = Dice::Testing::SignInGuestAndReadName(first);
    ASSERT_FALSE(me.empty()) << first.Output();
    PtyProcess third(client("third"));
    const std::string them = Dice::Testing::SignInGuestAndReadName(third);
    ASSERT_FALSE(them.empty()) << third.Output();
    PtyProcess second(client("second"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(second).empty()) << second.Output();
    // The two other players, in the server's order.
    ASSERT_TRUE(RecommendedShows(second, me)) << second.Output();
    ASSERT_TRUE(second.WaitFor("Cards left: 2, later: 0")) << second.Output();
    second.Write("recommended drag\n");
    ASSERT_TRUE(second.WaitFor("You drag " + me)) << second.Output();
    ASSERT_TRUE(second.WaitFor("'s card aside and let go: the card behind is in full view already.")) << second.Output();
    ExpectMarkerPartWayIn(second.RestOfLine(), "later");
    ASSERT_TRUE(second.WaitFor("'s card floats back to the front of the pile.")) << second.Output();
    ASSERT_TRUE(RecommendedShows(second, me)) << "the card let go stays in front" << second.Output();
    second.Write("recommended later\n");
    ASSERT_TRUE(second.WaitFor("Later: " + me + ".")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Recommended: " + them)) << second.Output();
    ASSERT_TRUE(second.WaitFor("Cards left: 1, later: 1")) << second.Output();
    // The last card dismissed: the card put off is dealt again.
    second.Write("recommended dismiss\n");
    ASSERT_TRUE(second.WaitFor("Dismissed " + them + ".")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Recommended: " + me)) << second.Output();
    ASSERT_TRUE(second.WaitFor("Cards left: 1, later: 0")) << second.Output();
    second.Write("recommended play\n");
    ASSERT_TRUE(second.WaitFor("Playing " + me + ".")) << second.Output();
    ASSERT_TRUE(second.WaitFor("Your turn 1 of 13.")) << "the new game opens on the board" << second.Output();
    second.Write("quit\n");
    EXPECT_EQ(second.Wait(), 0) << second.Output();
    third.Write("quit\n");
    EXPECT_EQ(third.Wait(), 0) << third.Output();
    first.Write("quit\n");
    EXPECT_EQ(first.Wait(), 0) << first.Output();
}

}  // namespace
