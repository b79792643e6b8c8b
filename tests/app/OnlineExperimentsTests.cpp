// `dice-client online` against dice-dev-server with the experiments service
// running: a variable given on the server's command line reaches the client
// (wagering's switch turns the main menu's button on, with no --experiment
// on the client), the client's start reports its user attributes, and a
// purchase reaches the server's experiments service with its dollar amount
// and store product, followed by the event of its crediting. The server's
// storefront mapping and scheduled storefront, named by the experiments,
// choose the listings and the promotion shown.
// A run's --experiment wins over the server's value. The server's board style
// "Classic" puts a guest on the classic board. The server's string overrides
// replace a packed text the player reads; its storefront display opens the
// current storefront instead of the legacy one. The platform's marketing
// calls reach the server's experiments service as events and attributes.
#include <gtest/gtest.h>

#include <chrono>
#include <csignal>
#include <string>
#include <thread>
#include <vector>

#include "analytics/ExperimentService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;

TEST(OnlineExperiments, TheServersVariableTurnsWageringOnAndThePurchaseIsReported) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--experiment", "IsPvPWageringEnabled=true"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud: New tier unlocked: Silver! (wager)")) << client.Output();
    // The start hands the server the player's attributes (the app's version among them).
    ASSERT_TRUE(server.WaitFor("Experiments attributes: ")) << server.Output();
    EXPECT_NE(server.RestOfLine().find("GameVersionName"), std::string::npos) << server.Output();

    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "InAppPurchaseManager Initialized")) << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99")) << client.Output();
    client.Write("buy 1\n");
    ASSERT_TRUE(client.WaitFor("Purchase credited: BonusRolls50")) << client.Output();
    // 499 cents in dollars, as the experiments service takes a purchase.
    ASSERT_TRUE(server.WaitFor("Experiments purchase: Purchase 4.99 dice.bonusrolls.50 (user ")) << server.Output();
    ASSERT_TRUE(server.WaitFor(R"(Experiments event: purchase_credited {"price_in_cents":499,)")) << server.Output();
    EXPECT_NE(server.RestOfLine().find(R"("store_sku_id":"BonusRolls50"})"), std::string::npos) << server.Output();
    server.Write("experiments\n");
    ASSERT_TRUE(server.WaitFor("Experiments: variables IsPvPWageringEnabled=true; ")) << server.Output();
    EXPECT_NE(server.RestOfLine().find(", 1 purchases kept"), std::string::npos) << server.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineExperiments, TheRunsExperimentWinsOverTheServersValue) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--experiment", "IsPvPWageringEnabled=false"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    auto command = Dice::Testing::Online::Client(url, data.Path() / "player");
    command.insert(command.end(), {"--experiment", "IsPvPWageringEnabled=true"});
    PtyProcess client(command);
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud: New tier unlocked: Silver! (wager)")) << client.Output();
    // Once the server's variable has come, the run's value still holds.
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "Experiments: 1 variables from the server"))
        << client.Output();
    client.Write("wager\n");
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud - Stake your bonus rolls")) << client.Output();
    // An open tier's card sparkles and its banner glares.
    ASSERT_TRUE(client.WaitFor("  1. Bronze: ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("\r\n  Sparkles play over tier 1, 2.\r\n  A glare sweeps the banner of tier 1, 2.\r\n"))
        << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The server's board style reaches the games manager: "Classic" puts a
// guest's client, whose first run chose the new board, on the classic board,
// where the tower's master challenge opens.
TEST(OnlineExperiments, TheServersBoardStyleClassicOpensTheTowerGameOnTheClassicBoard) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--experiment", "GameboardStyleOverride=Classic"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Inventory: 3 Bonus Rolls, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Features: ")) << client.Output();  // the towers are in
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "Experiments: 1 variables from the server"))
        << client.Output();
    client.Write("tower 1\n");
    ASSERT_TRUE(client.WaitFor("Tower: The Cliff")) << client.Output();
    client.Write("challenge\n");
    ASSERT_TRUE(client.WaitFor("Challenge: Aveno  |  Tier 1 Tier  |  0 Streak")) << client.Output();
    client.Write("ok\n");
    ASSERT_TRUE(client.WaitFor("Tower game against Aveno on the classic board. Keys: r roll")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Your turn 1 of 13.")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The server's "StringOverrides" lays its texts over the packed table: the
// storefront's heading reads the override once the variables have come.
TEST(OnlineExperiments, TheServersStringOverrideReplacesTheStorefrontsTitle) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(
        data, {"--experiment", R"(StringOverrides={"StorefrontTitleBonusRollStore":"Roll Shop"})"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "Experiments: 1 variables from the server"))
        << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player",
                                                "Remote override string [StorefrontTitleBonusRollStore] as [Roll Shop]"))
        << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "InAppPurchaseManager Initialized"))
        << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("Roll Shop (legacy):")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

TEST(OnlineExperiments, TheServersStorefrontDisplayOpensTheCurrentStorefront) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--experiment", "StorefrontDisplay=list_v2"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "Experiments: 1 variables from the server"))
        << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "InAppPurchaseManager Initialized"))
        << client.Output();
    client.Write("store\n");
    ASSERT_TRUE(client.WaitFor("1. BonusRolls50 $4.99 | Quantity 50")) << client.Output();
    EXPECT_EQ(client.Output().find("(legacy):"), std::string::npos) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// What the store's experiments name, passed on by the client with its
// catalogue request, chooses what the player sees: the bonus-roll storefront
// of the mapping "WinterSale", or the promotion of the storefront
// "WeekendRolls" scheduled for this player.
TEST(OnlineExperiments, TheServersStorefrontChoicesReachThePlayer) {
    struct Case {
        std::vector<std::string> served;
        std::vector<std::string> shown;  // in this order
        std::string notShown;
    };
    const Case cases[] = {
        {{"--experiment", "StorefrontMapping=WinterSale"},
         {"Bonus Rolls (legacy):", "1. BonusRolls150Sale ", "2. BonusRolls500NoAds "},
         "BonusRolls50 $4.99"},
        {{"--experiment", "StorefrontDisplay=list_v2", "--experiment", "ScheduledStoreFronts=WeekendRolls"},
         {"1. BonusRolls50 $4.99", "Promotion 1: BonusRolls150Sale"},
         "Promotion 1: BonusRolls120"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.served.back());
        Dice::Testing::ScratchFolder data;
        PtyProcess server(Dice::Testing::DevServerCommand(data, c.served));
        ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
        PtyProcess client(Dice::Testing::Online::Client(server.RestOfLine(), data.Path() / "player"));
        ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
        // The first catalogue request waits for the server's variables.
        ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "InAppPurchaseManager Initialized"))
            << client.Output();
        client.Write("store\n");
        for (const std::string& line : c.shown) ASSERT_TRUE(client.WaitFor(line)) << client.Output();
        EXPECT_EQ(client.Output().find(c.notShown), std::string::npos) << client.Output();
        client.Write("quit\n");
        EXPECT_EQ(client.Wait(), 0) << client.Output();
        server.Signal(SIGINT);
        EXPECT_EQ(server.Wait(), 0) << server.Output();
    }
}

// The storefront-display experiment's names, kept by the experiments side
// for the store and by the store itself: the server's value reaches the
// store only while both name the variable and its values alike.
TEST(OnlineExperiments, TheStorefrontDisplayNamesAgreeBetweenTheExperimentsAndTheStore) {
    using Talvion::ExperimentConstants;
    using Zidavo::Client::StorefrontsManager;
    EXPECT_STREQ(ExperimentConstants::StoreRedesignVariableName, StorefrontsManager::DisplayVariable);
    EXPECT_STREQ(ExperimentConstants::StoreRedesignListV1, StorefrontsManager::DisplayDefault);
    const std::vector<std::string> values{ExperimentConstants::StoreRedesignListV1, ExperimentConstants::StoreRedesignListV2,
                                          ExperimentConstants::StoreRedesignCards};
    EXPECT_EQ(values, StorefrontsManager::DisplayValues);
}

// The platform object's marketing calls (driven here by ":platform call", as
// the game makes them) reach the server's experiments service as custom
// events named as the service names them, their parameters in the service's
// order, and the profile's age and gender as user attributes.
TEST(OnlineExperiments, ThePlatformsMarketingCallsReachTheExperimentsService) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "variables from the server")) << client.Output();

    struct Row {
        const char* call;
        const char* reported;
    };
    for (const Row& row :
         {Row{"TrackLogin email", R"(Experiments event: login {"login_type":"email"} (user )"},
          Row{"TrackLevelUp 7", R"(Experiments event: level_up {"level":"7"} (user )"},
          Row{"TrackRegistration someone@example.com guest",
              R"(Experiments event: registration {"email":"someone@example.com","type":"guest"} (user )"},
          Row{"TrackViral sms", R"(Experiments event: viral {"type":"sms"} (user )"},
          Row{"TrackPromo shown banner p1", R"(Experiments event: promo {"action":"shown","type":"banner","promo_id":"p1"} (user )"},
          Row{"TrackAchievement a1 First lobby",
              R"(Experiments event: achievement {"achievement_id":"a1","name":"First","achievement_system":"lobby"} (user )"},
          Row{"SetProfileAge 30", "Experiments attributes: age (user "},
          Row{"SetProfileGender Female", "Experiments attributes: gender (user "}}) {
        SCOPED_TRACE(row.call);
        client.Write(std::string(":platform call ") + row.call + "\n");
        ASSERT_TRUE(client.WaitFor(std::string("Platform call ") + std::string(row.call).substr(0, std::string(row.call).find(' ')) +
                                   " made"))
            << client.Output();
        EXPECT_TRUE(server.WaitFor(row.reported)) << server.Output();
    }
    // A user id given while the service runs is the running service's from
    // then on: the next event is that user's.
    client.Write(":platform call SetProfileUserId someone-else\n");
    ASSERT_TRUE(client.WaitFor("Platform call SetProfileUserId made")) << client.Output();
    client.Write(":platform call TrackPromo closed banner p2\n");
    ASSERT_TRUE(client.WaitFor("Platform call TrackPromo made")) << client.Output();
    EXPECT_TRUE(server.WaitFor(R"(Experiments event: promo {"action":"closed","type":"banner","promo_id":"p2"} (user someone-else))"))
        << server.Output();
    // The server's answers are ones the client takes.
    const std::string log = Dice::Testing::ReadClientLog(data.Path() / "player");
    EXPECT_EQ(log.find("Experiments: the server did not take the "), std::string::npos) << log;

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The developer's ":experiments" reads the service as it runs and changes a
// variable's text here only: the game's next read of it (the platform's
// call) sees the new text, a text that does not read as the variable's kind
// reads as its kind's default, a name never defined reads as none, and the
// server keeps its own variables.
TEST(OnlineExperiments, TheExperimentsWordsShowTheStartAndUpdateAVariableHere) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--experiment", "IsPvPWageringEnabled=true"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    PtyProcess client(Dice::Testing::Online::Client(url, data.Path() / "player"));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Ziru Zurudud: New tier unlocked: Silver! (wager)")) << client.Output();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", "Experiments: 1 variables from the server"))
        << client.Output();

    client.Write(":experiments\n");
    ASSERT_TRUE(client.WaitFor("Experiments service active: yes, start requested: yes, running: yes")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Experiments variables loaded: yes, content downloaded: yes")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Experiments events held: 0, purchases held: 0, user attributes: ")) << client.Output();

    struct Row {
        const char* typed;
        const char* shown;
    };
    // A variable the server does not serve: a refresh of the served ones leaves it be.
    for (const Row& row : {Row{":platform call AddExperimentVariable DeveloperCheck 5", "Platform call AddExperimentVariable made"},
                           Row{":experiments update DeveloperCheck 7", "Experiments variable DeveloperCheck: 7"},
                           Row{":platform call GetVariableValue DeveloperCheck", "Platform variable DeveloperCheck: 7"},
                           Row{":experiments update DeveloperCheck seven", "Experiments variable DeveloperCheck: 0"},
                           Row{":experiments update NoSuchVariable 5", "Experiments variable NoSuchVariable: none"},
                           Row{":experiments update DeveloperCheck", "Usage: experiments [update NAME TEXT]"},
                           Row{":experiments start", "Usage: experiments [update NAME TEXT]"}}) {
        SCOPED_TRACE(row.typed);
        client.Write(std::string(row.typed) + "\n");
        ASSERT_TRUE(client.WaitFor(row.shown)) << client.Output();
    }
    for (const char* line : {"ExperimentVariable value conversion failed",
                             "Attempt to get variable [NoSuchVariable] that wasn't defined with ExperimentService"})
        EXPECT_TRUE(Dice::Testing::WaitForClientLog(data.Path() / "player", line)) << line;
    server.Write("experiments\n");
    EXPECT_TRUE(server.WaitFor("Experiments: variables IsPvPWageringEnabled=true; ")) << server.Output();

    // The game's call for fresh content fetches the server's variables once more.
    const auto fetches = [&data] {
        return Dice::Testing::Online::Count(Dice::Testing::ReadClientLog(data.Path() / "player"),
                                    "Experiments: 1 variables from the server");
    };
    const int before = fetches();
    client.Write(":platform call ForceExperimentsContentUpdate\n");
    ASSERT_TRUE(client.WaitFor("Platform call ForceExperimentsContentUpdate made")) << client.Output();
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (fetches() == before && std::chrono::steady_clock::now() < deadline)
        std::this_thread::sleep_for(std::chrono::milliseconds(50));
    EXPECT_EQ(fetches(), before + 1) << Dice::Testing::ReadClientLog(data.Path() / "player");
    // The server's answer to each request for a refresh of the variables is one the client takes.
    EXPECT_TRUE(server.WaitFor("Experiments variables refresh asked")) << server.Output();
    const std::string log = Dice::Testing::ReadClientLog(data.Path() / "player");
    EXPECT_EQ(log.find("sending variables to platform"), std::string::npos) << log;

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace
