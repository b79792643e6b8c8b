// The create-game and rematch screens of `dice-client online` through a
// pseudo-terminal against dice-dev-server: a random game from the
// create-game screen (its promoted-buddies switch turned on), then a rematch
// from the rematch list (searched, with its letter header), then the buddy
// removed and a search that finds nobody; a buddy whose name starts with
// a letter beyond ASCII, found in either case; a friend invited from the
// social network's list, named by the invite-sent popup after the first turn;
// the lobby's play-your-buddies cell connecting the network; a friend who
// plays the game, under the friends' header, played by their account, and
// one without an account, played in a phantom game; the search by
// user name, which waits for the first game, keeps a refused name on its
// screen and opens the found player's game; the start-a-game dialog; the
// "/challenge/open" link.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include <filesystem>
#include <regex>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

// A second guest of the server, signed in once and gone: its name, for the
// player to find (empty when it could not sign in).
std::string AnotherGuestsName(const std::string& url, const std::filesystem::path& folder) {
    PtyProcess other(Dice::Testing::Online::Client(url, folder));
    const std::string name = Dice::Testing::SignInGuestAndReadName(other);
    other.Write("quit\n");
    EXPECT_EQ(other.Wait(), 0) << other.Output();
    return name;
}


TEST(OnlineNewGame, ARandomGameFromTheCreateGameScreenThenARematchFromTheList) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.Started());
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data", data.Path().string()});
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();

    // The create-game screen's promoted-buddies switch: on for a new player;
    // once the settings have turned it off, "promote" turns it on again
    // when the server has taken the change.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Promoted buddies: on.")) << client.Output();
    client.Write("back\n");
    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("settings close.")) << client.Output();
    client.Write("settings buddies off\n");
    ASSERT_TRUE(client.WaitFor("Settings changed.")) << client.Output();
    client.Write("settings close\n");
    ASSERT_TRUE(client.WaitFor("Settings closed.")) << client.Output();
    bool off = false;
    for (int attempt = 0; attempt < 20 && !off; ++attempt) {
        client.Write("g\n");
        ASSERT_TRUE(client.WaitFor("Promoted buddies: ")) << client.Output();
        off = client.RestOfLine().rfind("off (\"promote\" turns them on).", 0) == 0;
        if (!off) {
            client.Write("back\n");
            std::this_thread::sleep_for(std::chrono::milliseconds(500));
        }
    }
    ASSERT_TRUE(off) << "the settings' change reached the switch" << client.Output();
    // A change the server refuses: the alert, and the switch stays off.
    server.Write("refuse me/profile 500\n");
    ASSERT_TRUE(server.WaitFor("refuse: the next change sent to me/profile")) << server.Output();
    client.Write("promote\n");
    ASSERT_TRUE(client.WaitFor("! Could not activate Promoted Buddies, try again in a moment [")) << client.Output();
    client.Write("ok\n");
    client.Write("back\n");
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("Promoted buddies: ")) << client.Output();
    ASSERT_EQ(client.RestOfLine().rfind("off (\"promote\" turns them on).", 0), 0u) << "the refusal kept the switch" << client.Output();
    client.Write("promote\n");
    ASSERT_TRUE(client.WaitFor("Turning promoted buddies on...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Promoted buddies: on.")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();  // the board opened
    client.Write("back\n");

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Promoted buddies: on.")) << "the switch stays on" << client.Output();
    client.Write("3\n");
    ASSERT_TRUE(client.WaitFor("Rematch:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n H\r\n")) << client.Output();  // the letter header
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    {
        const std::string row = client.RestOfLine();
        EXPECT_NE(row.find(" | d removes"), std::string::npos) << "a buddy can be removed: " << row;
        EXPECT_NE(row.find(" | id "), std::string::npos) << "a buddy has an account: " << row;
        EXPECT_EQ(row.find(" | rival"), std::string::npos) << "no rivalry yet: " << row;
    }
    client.Write("/hou\n");
    ASSERT_TRUE(client.WaitFor("Rematch (search: hou; \"/\" clears):")) << "the field's clear mark shows" << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("/\n");
    ASSERT_TRUE(client.WaitFor("Rematch:\r\n")) << "the search cleared, its mark gone" << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("play 1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();  // the rematch's board
    client.Write("back\n");

    client.Write("g\n");
    client.Write("3\n");
    ASSERT_TRUE(client.WaitFor("  1. HouseBot")) << client.Output();
    client.Write("d 1\n");
    ASSERT_TRUE(client.WaitFor("  (nobody)")) << client.Output();
    // A search with no buddy at all says so, and the search is cleared.
    client.Write("/zed\n");
    ASSERT_TRUE(client.WaitFor("No Buddies Found")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\"zed\" could not be found")) << client.Output();
    client.Write("quit\n");
}

// A buddy named "élodie": the list heads her with "É", and a search in capitals finds her.
TEST(OnlineNewGame, TheRematchListHeadsAndFindsANameBeyondAsciiInEitherCase) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    std::filesystem::create_directories(data.Path() / "buddy");
    PtyProcess buddy({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                      (data.Path() / "buddy").string()});
    ASSERT_TRUE(Dice::Testing::SkipTutorial(buddy)) << buddy.Output();
    ASSERT_TRUE(buddy.WaitFor("Login: ")) << buddy.Output();
    buddy.Write("guest\n");
    ASSERT_TRUE(buddy.WaitFor("Choose a user name")) << buddy.Output();
    buddy.Write("name \u00e9lodie\n");
    ASSERT_TRUE(buddy.WaitFor("Signed in as \u00e9lodie")) << buddy.Output();

    std::filesystem::create_directories(data.Path() / "player");
    PtyProcess client({Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--data",
                       (data.Path() / "player").string()});
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    // The first game is a random one (the new player's hint), then the lists open.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    client.Write("back\n");
    client.Write("u \u00e9lodie\n");
    ASSERT_TRUE(client.WaitFor("against \u00e9lodie")) << client.Output();
    client.Write("back\n");

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("3\n");
    ASSERT_TRUE(client.WaitFor("Rematch:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n \u00c9\r\n  ")) << "headed by the capital" << client.Output();
    // Numbered after the house bot's row.
    EXPECT_NE(client.RestOfLine().find(". \u00e9lodie  "), std::string::npos) << client.Output();
    client.Write("/\u00c9LO\n");
    ASSERT_TRUE(client.WaitFor("Rematch (search: \u00c9LO; \"/\" clears):")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n \u00c9\r\n  ")) << "found in capitals" << client.Output();
    EXPECT_NE(client.RestOfLine().find(". \u00e9lodie  "), std::string::npos) << client.Output();
    client.Write("/zzz\n");
    ASSERT_TRUE(client.WaitFor("Rematch (search: zzz; \"/\" clears):\r\n  (nobody)")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    buddy.Write("quit\n");
    EXPECT_EQ(buddy.Wait(), 0) << buddy.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The social network's friends on the rematch screen: the friends to invite
// under their letters; playing one invites them, and the phantom game's first
// turn ends on the invite-sent popup naming them.
TEST(OnlineNewGame, AnInvitedFriendFromTheFriendsListIsNamedByTheInviteSentPopupAfterTheFirstTurn) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(client)) << client.Output();
    // The first game is a random one (the new player's hint), then the lists open.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    client.Write("back\n");

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("friends your social-network friends")) << client.Output();
    client.Write("friends\n");
    ASSERT_TRUE(client.WaitFor("Facebook:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n K\r\n  1. Kim Example")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n R\r\n  2. Robin Example")) << client.Output();
    client.Write("play 1\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 1)) << client.Output();
    ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Invite sent to Kim Example.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(\"ok\" continues)")) << client.Output();
    client.Write("ok\n");

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The create-game screen's social-network line, and the friends list of a
// player who never connected: its connect button ("fbconnect") connects the
// network (answering its log-in question) and the friends come; the lobby
// then lists the friends to invite.
TEST(OnlineNewGame, TheFriendsListOffersToConnectTheSocialNetworkAndThenListsTheFriends) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    // The first game is a random one (the new player's hint), then the lists open.
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    client.Write("back\n");

    client.Write("g\n");
    // The ranked cell while a season runs: the free entry and the winner's prize.
    ASSERT_TRUE(client.WaitFor("5 Varo Duel (Start a FREE Varo Duel; Winner gets 2 Diamonds)")) << client.Output();
    ASSERT_TRUE(client.WaitFor("friends your social-network friends")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Friends: Play with your buddies")) << client.Output();
    // Not connected, the social cell's line turns every four seconds while the screen is up.
    ASSERT_TRUE(client.WaitFor("Friends: Get Exclusive Facebook Varo", std::chrono::seconds(20))) << client.Output();
    ASSERT_TRUE(client.WaitFor("Friends: Show off with a Facebook Frame", std::chrono::seconds(20))) << client.Output();
    client.Write("friends\n");
    ASSERT_TRUE(client.WaitFor("Facebook is not connected: \"fbconnect\" connects it.")) << client.Output();
    client.Write("fbconnect\n");
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("  1. Kim Example")) << client.Output();
    const std::string row = client.RestOfLine();
    EXPECT_NE(row.find(" | invite"), std::string::npos) << row;
    // What inviting Kim brings, as the row's prize cell shows it: its
    // quantity and the commodity's picture.
    EXPECT_NE(row.find(" | invite for 1.5K Bonus Rolls [picture Placeholder_bonusRollsImageSprite]"), std::string::npos) << row;
    EXPECT_EQ(row.find("d removes"), std::string::npos) << "only a buddy is removed: " << row;
    // A tap on the screen's title draws the list again from what it holds.
    client.Write("relist\n");
    ASSERT_TRUE(client.WaitFor("Facebook:\r\n K\r\n  1. Kim Example")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\n R\r\n  2. Robin Example")) << client.Output();

    // Back on the create-game screen, connected: the social cell counts the
    // friends and the friends to invite, and no longer turns.
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("Friends: 2 Buddies to play")) << client.Output();
    // Back in the lobby, the main menu lists the same friends to invite; a
    // tap on one invites them into a game against them.
    bool listed = false;
    for (int attempt = 0; attempt < 20 && !listed; ++attempt) {
        client.Write("l\n");
        ASSERT_TRUE(client.WaitFor("under way)")) << client.Output();
        listed = client.WaitFor("Friends to invite: ", std::chrono::seconds(1));
    }
    ASSERT_TRUE(listed) << client.Output();
    // In the social network's order.
    const std::string friends = client.RestOfLine();
    EXPECT_NE(friends.find("Kim Example"), std::string::npos) << friends;
    EXPECT_NE(friends.find("Robin Example"), std::string::npos) << friends;
    EXPECT_NE(friends.find(" (invite 2)"), std::string::npos) << friends;
    client.Write("invite 3\n");
    ASSERT_TRUE(client.WaitFor("invite N: N is a friend of \"Friends to invite\" (1 to 2).")) << client.Output();
    client.Write("invite 2\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << "the game against the invited friend" << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The lobby's play-your-buddies cell, for a player who never connected the
// social network and has no match of the day waiting (the server's is played
// first): its line in the feature row; "buddy" connects the network
// (answering its log-in question) and opens the rematch screen on the
// friends; once connected the lobby no longer offers the cell.
TEST(OnlineNewGame, ThePlayYourBuddiesCellConnectsTheSocialNetworkThenListsTheFriends) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    // The cell gives way to a match of the day: once that game is played the
    // match rests for a day, and the invitation stays.
    ASSERT_FALSE(Dice::Testing::LobbyFeatureRowHolding(client, {"Match of the day: "}).empty()) << client.Output();
    client.Write("motd\n");
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("back\n");
    ASSERT_FALSE(Dice::Testing::LobbyFeatureRowHolding(client, {"Play your buddies: Connect to Facebook for more! (buddy)"})
                     .empty())
        << client.Output();

    client.Write("buddy\n");
    ASSERT_TRUE(client.WaitFor("Connecting to Facebook.")) << client.Output();
    ASSERT_TRUE(client.WaitFor("(yes/no)")) << client.Output();
    client.Write("yes\n");
    ASSERT_TRUE(client.WaitFor("Facebook:")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  1. Kim Example")) << client.Output();

    client.Write("back\n");
    client.Write("l\n");
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
    EXPECT_EQ(client.RestOfLine().find("Play your buddies"), std::string::npos) << "connected: the cell is gone";
    client.Write("buddy\n");
    ASSERT_TRUE(client.WaitFor("The lobby shows no play-your-buddies cell.")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A social-network friend who plays the game: the friends list heads them
// with its buddies header, without a letter, before the friends to invite,
// with the friend's presence (they played a turn a moment ago), subtitle,
// user id, picture and the frame they wear, and the colours of a friend's
// row; playing them starts a game against their account, after which the
// rematch list shows them as a buddy, in the same frame and a buddy's
// colours; the list's back button closes it.
TEST(OnlineNewGame, AFriendWithAnAccountIsListedUnderTheBuddiesHeaderAndPlayedByTheirAccount) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    std::string friendName;
    {
        PtyProcess other(Dice::Testing::Online::Client(url, data.Path() / "friend"));
        friendName = Dice::Testing::SignInGuestAndReadName(other);
        ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(other)) << other.Output();
        other.Write("g\n");
        ASSERT_TRUE(other.WaitFor("New game: 1 random opponent")) << other.Output();
        other.Write("1\n");
        ASSERT_TRUE(other.WaitFor("Your turn 1 of 13.")) << other.Output();
        ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(other, 13)) << other.Output();
        other.Write("quit\n");
        EXPECT_EQ(other.Wait(), 0) << other.Output();
    }
    ASSERT_FALSE(friendName.empty());
    server.Write("equip " + friendName + " VanityFrames Legendary.VF.1\n");
    ASSERT_TRUE(server.WaitFor("wears Legendary.VF.1 as VanityFrames")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(client)) << client.Output();
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    client.Write("back\n");

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("friends your social-network friends")) << client.Output();
    client.Write("friends\n");
    ASSERT_TRUE(client.WaitFor("Facebook:\r\n Your Buddies\r\n  1. (online) " + friendName + "  Play me now | id "))
        << client.Output();
    const std::string row = client.RestOfLine();
    EXPECT_EQ(row.find("invite"), std::string::npos) << row;
    EXPECT_EQ(row.find("d removes"), std::string::npos) << "only a buddy is removed: " << row;
    static const std::regex rowArt(R"(.* \| picture ([^,|]+), frame ([^|]+?) \| play (#[0-9A-F]{6}), subtitle (#[0-9A-F]{6}))");
    std::smatch art;
    ASSERT_TRUE(std::regex_match(row, art, rowArt)) << row;
    EXPECT_NE(art[1].str(), "none") << "a default picture at least: " << row;
    EXPECT_NE(art[2].str().find("Legendary"), std::string::npos) << "the frame the friend wears: " << row;
    const std::string friendPlay = art[3];
    ASSERT_TRUE(client.WaitFor(" K\r\n  2. Kim Example  Earn: 1500 Bonus Rolls | invite for 1.5K Bonus Rolls"))
        << "the friends to invite follow under their letters" << client.Output();
    client.Write("play 1\n");
    ASSERT_TRUE(client.WaitFor("against " + friendName + ". Keys:")) << client.Output();
    client.Write("back\n");

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("3\n");
    ASSERT_TRUE(client.WaitFor("Rematch:")) << client.Output();
    ASSERT_TRUE(client.WaitFor(" " + friendName + "  ")) << client.Output();
    {
        const std::string buddy = client.RestOfLine();
        ASSERT_TRUE(std::regex_match(buddy, art, rowArt)) << buddy;
        EXPECT_NE(art[2].str().find("Legendary"), std::string::npos) << "the buddy's frame: " << buddy;
        EXPECT_NE(art[3].str(), friendPlay) << "a buddy's play button has its own colour: " << buddy;
    }
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << "the list's back button" << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A social-network friend without an account of the game (the server's
// console adds one): listed with the friends, with no user id, and played in
// a phantom game against their social-network id.
TEST(OnlineNewGame, AFriendWithoutAnAccountIsPlayedInAPhantomGameByTheirNetworkId) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    server.Write("socialfriend Sam Example\n");
    ASSERT_TRUE(server.WaitFor("Social friend without an account: Sam Example")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(url, data));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    ASSERT_TRUE(Dice::Testing::ConnectSocialNetwork(client)) << client.Output();
    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("1\n");
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    client.Write("back\n");

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("friends your social-network friends")) << client.Output();
    client.Write("friends\n");
    ASSERT_TRUE(client.WaitFor("Facebook:\r\n Your Buddies\r\n  1. Sam Example  Play me now")) << client.Output();
    {
        const std::string row = client.RestOfLine();
        EXPECT_EQ(row.find(" | id "), std::string::npos) << "no user id: " << row;
    }
    ASSERT_TRUE(client.WaitFor(" K\r\n  2. Kim Example")) << "no letter header for a friend" << client.Output();
    client.Write("play 1\n");
    ASSERT_TRUE(client.WaitFor("against 200001. Keys:")) << "the phantom of the network's id" << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The create-game screen's search by user name: closed until the first game
// with a new buddy is made; then a name nobody has is refused with the
// server's alert and stays on the search screen, which searches it again;
// its back button returns to the choices, and a player who exists gets a
// game at once.
TEST(OnlineNewGame, TheSearchByUserNameWaitsForTheFirstGameKeepsARefusedNameAndOpensTheFoundPlayersGame) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const std::string opponent = AnotherGuestsName(url, data.Path() / "other");
    ASSERT_FALSE(opponent.empty());
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("2 " + opponent + "\n");
    ASSERT_TRUE(client.WaitFor("The search by user name opens after your first game with a new buddy (press 1).")) << client.Output();
    // The other gated cells do not react either: no list is fetched or shown.
    for (const auto& [word, told] : {std::pair<std::string, std::string>{"3", "The rematch list"},
                                     {"friends", "The friends list"},
                                     {"4", "The pass-and-play game"}}) {
        client.Write(word + "\n");
        ASSERT_TRUE(client.WaitFor(told + " opens after your first game with a new buddy (press 1).")) << client.Output();
    }
    client.Write("1\n");
    // The random cell spins while its request is out.
    ASSERT_TRUE(client.WaitFor("Finding a random opponent...")) << client.Output();
    ASSERT_TRUE(client.WaitFor("against HouseBot. Keys:")) << client.Output();
    EXPECT_EQ(client.Output().find("Rematch keys:"), std::string::npos) << "a list printed before the step" << client.Output();
    EXPECT_EQ(client.Output().find("Game -1 "), std::string::npos) << "a local game before the step" << client.Output();
    client.Write("back\n");

    client.Write("g\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    const std::string refused =
        "! User Not Found: We could not find a user named: no such one. Please check spelling and try again. [OK]";
    client.Write("2 no such one\n");
    ASSERT_TRUE(client.WaitFor("Searching for no such one...")) << "the search button spins" << client.Output();
    ASSERT_TRUE(client.WaitFor(refused)) << "sent as typed, blanks included" << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Search by user name: no such one (")) << "the name stays for another try" << client.Output();
    client.Write("2\n");
    ASSERT_TRUE(client.WaitFor(refused)) << "searched again for the name kept" << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Search by user name: no such one (")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();
    client.Write("2 " + opponent + "\n");
    ASSERT_TRUE(client.WaitFor("against " + opponent + ". Keys:")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The start-a-game dialog, shown by the developer's ":confirm NAME": it asks
// about a game with NAME; cancel closes it, ok starts the game and opens it.
TEST(OnlineNewGame, TheStartAGameDialogAsksCancelClosesItAndOkStartsTheGame) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    const std::string opponent = AnotherGuestsName(url, data.Path() / "other");
    ASSERT_FALSE(opponent.empty());
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();

    const std::string question = "Start a game? Would you like to start a new game with " + opponent + "? (ok / cancel)";
    client.Write(":confirm " + opponent + "\n");
    ASSERT_TRUE(client.WaitFor(question)) << client.Output();
    client.Write("cancel\n");
    ASSERT_TRUE(client.WaitFor("The start-a-game dialog closed.")) << client.Output();
    client.Write(":confirm " + opponent + "\n");
    ASSERT_TRUE(client.WaitFor(question)) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("against " + opponent + ". Keys:")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The "/challenge/open" link, its path in any case: the create-game screen
// and over it the rematch screen on the social network's friends, printed
// as "friends" prints them; back shows the create-game screen's choices.
TEST(OnlineNewGame, TheChallengeLinkOpensTheFriendsListOverTheCreateGameScreen) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data));
    ASSERT_FALSE(Dice::Testing::SignInGuestAndReadName(client).empty()) << client.Output();
    ASSERT_TRUE(client.WaitFor("Turns: ")) << client.Output();

    client.Write(":link dice://game/Challenge/OPEN\n");
    ASSERT_TRUE(client.WaitFor("Facebook:\r\n")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Facebook is not connected: \"fbconnect\" connects it.")) << client.Output();
    client.Write("back\n");
    ASSERT_TRUE(client.WaitFor("New game: 1 random opponent")) << client.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
