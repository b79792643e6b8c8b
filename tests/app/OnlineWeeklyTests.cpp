// `dice-client online` against dice-dev-server, the weekly challenge as a
// player meets it: the main menu's entry in the lobby's feature row, the
// lobby with its rows and climb, the two prize popups, a house-bot game whose
// turns move the entry's score, the reward screen a crossed milestone brings
// over the realtime channel, and the climb's place kept across a restart.
#include <gtest/gtest.h>

#include <csignal>
#include <filesystem>
#include <string>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

std::vector<std::string> Client(const std::string& url, const std::string& realtime, const std::filesystem::path& data) {
    std::filesystem::create_directories(data);
    return {Dice::Testing::ClientExecutable().string(), "online", "--server", url, "--realtime", realtime, "--data", data.string()};
}

// The score the entry prints last ("Weekly: 37/400 pts"), -1 when none.
int LastEntryScore(const std::string& output) {
    const auto at = output.rfind("Weekly: ");
    if (at == std::string::npos) return -1;
    try {
        return std::stoi(output.substr(at + 8));
    } catch (...) {
        return -1;
    }
}

TEST(OnlineWeekly, TheLobbyItsPopupsAndAHouseBotGameThatCrossesTheFirstMilestone) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    {
        PtyProcess client(Client(url, realtime, data.Path() / "player"));
        const std::string name = Dice::Testing::SignInGuestAndReadName(client);
        ASSERT_FALSE(name.empty()) << client.Output();
        const std::string row = Dice::Testing::LobbyFeatureRowHolding(client, {"Weekly: "});
        ASSERT_NE(row.find("Weekly: 0/400 pts | "), std::string::npos) << client.Output();
        ASSERT_NE(row.find("(weekly)"), std::string::npos) << client.Output();

        std::size_t opened = client.Consumed();
        client.Write("weekly\n");
        ASSERT_TRUE(client.WaitFor("Weekly challenge: 0 pts of 400 pts | Play a game to start climbing!")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Week Ends In: ")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  1. Milestone  500 pts  [mega box]  (left)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  2. Goal  400 pts  (right)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  4. Milestone  100 pts  [prize box]  (right)")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  5. badge 1 You  0 pts  (left)")) << client.Output();
        // The player's name, picture and avatar frame (again once the equipped
        // frame is in): a guest without a picture shows the shared avatar and
        // wears the classic (default) frame.
        client.RewindTo(opened);
        ASSERT_TRUE(client.WaitFor("  You: " + name + " | picture: default | frame: default\r\n")) << client.Output();
        // The first visit hands the climb over from the bottom row (printed as the list is handed over).
        client.RewindTo(opened);
        ASSERT_TRUE(client.WaitFor("Climb: you stay on row 5 of 5.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  5. badge 1 You  0 pts  (left)")) << client.Output();
        // The list of five rows of 480 on a screen of 1920 rests at its
        // bottom, on the player's row, the clouds over its top out of sight
        // (they come in over the upper half of the list's travel). A finger
        // dragging it down by 400 of its 480 brings its top rows in and the
        // clouds two thirds of the way; dragging it up takes them away.
        client.RewindTo(opened);
        ASSERT_TRUE(client.WaitFor("Clouds: hidden.")) << client.Output();
        client.Write("drag down\n");
        ASSERT_TRUE(client.WaitFor("The list moved: 17% of the way down.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Clouds: 67% in.")) << client.Output();
        client.Write("drag up\n");
        ASSERT_TRUE(client.WaitFor("The list moved: 100% of the way down.")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Clouds: hidden.")) << client.Output();
        client.Write("drag sideways\n");
        ASSERT_TRUE(client.WaitFor("Say \"drag up\" or \"drag down\".")) << client.Output();

        client.Write("prize\n");
        ASSERT_TRUE(client.WaitFor("Weekly prize: Rainbow | 400 pts")) << client.Output();
        client.Write("close\n");
        client.Write("milestone 4\n");
        ASSERT_TRUE(client.WaitFor("Milestone prize: 100 pts | Locked")) << client.Output();
        ASSERT_TRUE(client.WaitFor("  3-5 Bonus Rolls")) << client.Output();
        client.Write("close\n");
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << "the lobby is on top again" << client.Output();

        // A game against the house bot: each scoring turn moves the entry's score.
        client.Write("n\n");
        ASSERT_TRUE(client.WaitFor("against HouseBot")) << client.Output();
        ASSERT_TRUE(client.WaitFor("1. HouseBot")) << client.Output();
        int before = 0;
        for (int turn = 1; turn <= 3; ++turn) {
            client.Write("o 1\n");
            ASSERT_TRUE(client.WaitFor("Your turn " + std::to_string(turn) + " of 13.")) << client.Output();
            // Chance, then the straights' places: the first turn always scores.
            ASSERT_TRUE(Dice::Testing::PlayTurnInCategory(client, 14 - turn)) << client.Output();
            if (turn == 1) { ASSERT_TRUE(Dice::Testing::ContinuePastLevelUp(client)) << client.Output(); }
            client.Write("back\n");
            const std::size_t back = client.Consumed();
            if (turn == 2) { ASSERT_TRUE(Dice::Testing::DeclinePushPrompt(client)) << client.Output(); }
            client.RewindTo(back);
            client.Write("r\n");
            ASSERT_TRUE(client.WaitFor("Weekly: ")) << client.Output();
            ASSERT_TRUE(client.WaitFor("1. HouseBot")) << client.Output();
            const int now = LastEntryScore(client.Output());
            if (turn == 1) { EXPECT_GT(now, 0) << client.Output(); }
            EXPECT_GE(now, before) << client.Output();
            before = now;
        }
        ASSERT_LT(before, 100) << client.Output();

        // The server adds the rest of the week's points (its developer console,
        // the way a turn adds them): the 100 milestone is crossed, its box
        // credited, and the reward screen comes over the realtime channel.
        ASSERT_TRUE(Dice::Testing::WaitForRealtimeChannels(client)) << client.Output();
        server.Write("weekly " + name + " " + std::to_string(100 - before + 5) + "\n");
        ASSERT_TRUE(server.WaitFor("points this week")) << server.Output();
        ASSERT_TRUE(client.WaitFor("Weekly reward: CONGRATULATIONS!")) << client.Output();
        ASSERT_TRUE(client.WaitFor("YOU'VE UNLOCKED A PRIZE BOX!")) << client.Output();
        ASSERT_TRUE(client.WaitFor("Milestone: 100 pts | You: ")) << client.Output();
        client.Write("close\n");

        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    {
        // Another start reads the week's score from the server: the player now
        // stands above the 100 milestone, and the climb starts from the place
        // the last visit left (row 5), not from the bottom again.
        PtyProcess client(Client(url, realtime, data.Path() / "player"));
        ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
        client.Write("r\n");
        ASSERT_TRUE(client.WaitFor("Weekly: 10")) << client.Output();
        std::size_t opened = client.Consumed();
        client.Write("weekly\n");
        ASSERT_TRUE(client.WaitFor("Milestone  100 pts  [opened]")) << client.Output();
        const std::string lobby = client.Output().substr(client.Output().rfind("Weekly challenge: "));
        EXPECT_LT(lobby.find(" You  "), lobby.find("Milestone  100 pts")) << lobby;
        client.RewindTo(opened);
        ASSERT_TRUE(client.WaitFor("Climb: row 5 -> row 4 of 5 (up).")) << client.Output();
        ASSERT_TRUE(client.WaitFor("(\"prize\" the week's prize")) << client.Output();
        // The marker then climbs from the old row to the new one, the list
        // held still meanwhile, and lets the list go once it is there.
        client.RewindTo(opened);
        ASSERT_TRUE(client.WaitFor("Climb: the marker sets off for your new row; the list is held still.")) << client.Output();
        // A finger on the list meanwhile does not move it.
        opened = client.Consumed();
        client.Write("drag down\n");
        ASSERT_TRUE(client.WaitFor("The list holds still.")) << client.Output();
        client.RewindTo(opened);
        ASSERT_TRUE(client.WaitFor("Climb: the marker has reached your row; the list scrolls again.")) << client.Output();
        client.Write("close\n");
        ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();
        opened = client.Consumed();
        client.Write("weekly\n");
        ASSERT_TRUE(client.WaitFor("Climb: you stay on row 4 of 5.")) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// A player who gave the account a picture sees it on the lobby's own line,
// fetched from the address the account holds, beside the default frame.
TEST(OnlineWeekly, TheLobbyShowsThePictureTheAccountHolds) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    ASSERT_TRUE(server.WaitFor("Realtime on ")) << server.Output();
    const std::string realtime = server.RestOfLine();
    const std::filesystem::path folder = data.Path() / "player";
    std::string name;
    {
        PtyProcess client(Client(url, realtime, folder));
        name = Dice::Testing::SignInGuestAndReadName(client);
        ASSERT_FALSE(name.empty()) << client.Output();
        client.Write("settings\n");
        ASSERT_TRUE(client.WaitFor("Picture: none")) << client.Output();
        ASSERT_TRUE(Dice::Testing::GivePictureFromTheFirstPhoto(client, url)) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
    }
    PtyProcess client(Client(url, realtime, folder));
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    client.Write("settings\n");
    ASSERT_TRUE(client.WaitFor("Picture: " + url)) << client.Output();
    client.Write("settings close\n");
    ASSERT_NE(Dice::Testing::LobbyFeatureRowHolding(client, {"Weekly: "}).find("(weekly)"), std::string::npos) << client.Output();
    client.Write("weekly\n");
    ASSERT_TRUE(client.WaitFor("Weekly challenge: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("  You: " + name + " | picture: " + url + "/pictures/")) << client.Output();
    const std::string rest = client.RestOfLine();
    EXPECT_NE(rest.find("/1/medium.jpg | frame: "), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
