// The terminal's competition words in the assembled client, the tournament
// list given to the manager as its reply would: the main menu's feature row
// names the free daily with its hours left; "tournaments" prints the cells;
// "t N" prints the tournament screen once on top; "enter" opens the paid
// entry's dialog, whose "no" sends nothing and whose "yes" creates the game;
// the standings print with "again" and "video", which pays the entry with a
// video only once videos are on; "fpenter N" asks before a costing entry.
// The client runs without a server, so no commodity manifest: the commodity
// icons print as nothing and a commodity's name is its key.
#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "app/terminal/OnlineCommandAreas.h"
#include "competition/fastplay/FastPlayManager.h"
#include "competition/fastplay/FastPlayScreens.h"
#include "competition/tournaments/TournamentDialogs.h"
#include "competition/tournaments/TournamentManager.h"
#include "competition/tournaments/TournamentScreens.h"
#include "core/commands/CommandRegistry.h"
#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/MainMenuScene.h"
#include "games/lobby/MainMenuViewModel.h"
#include "platform/ads/RewardedVideoStandIn.h"
#include "records/competition/SitAndGoRecords.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkRequest.h"
#include "tests/app/WokenClient.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace {

using namespace Duvevoze::Common;
using Duvevoze::Client::Services::NetworkRequest;
using Zidavo::Client::FastPlayManager;
using Zidavo::Client::OnlineTerminal;
using Zidavo::Client::TournamentManager;

// Serves for entry costs and for rewards alike, since both are lists of the same commodity record.
Ptr<TournamentCommodity> Cost(const std::string& key, int64_t quantity) {
    auto cost = std::make_shared<TournamentCommodity>();
    cost->Key = key;
    cost->Quantity = Decimal(quantity);
    return cost;
}

// One prize row: a rank, the score that goes with it and a reward that is paid in BonusRoll.
Ptr<TournamentRankStanding> Standing(int32_t threshold, int64_t score, int64_t reward) {
    auto standing = std::make_shared<TournamentRankStanding>();
    standing->RankThreshold = threshold;
    standing->RankScore = score;
    standing->Rewards = RecordModel::MakeList<Ptr<TournamentCommodity>>({Cost("BonusRoll", reward)});
    return standing;
}

// Started an hour ago; entries close after `hoursLeft` (and so does the tournament).
Ptr<TournamentModel> Model(const std::string& id, const std::string& name, TournamentType type, double hoursLeft,
                           std::vector<Ptr<TournamentCommodity>> costs, bool freeEntry, int32_t entries = 0) {
    // Each time is counted from the approximate server time rather than a fixed date, so the
    // countdown texts the tests look for come out the same whenever they run.
    const DateTime now = Zidavo::Client::ApproximateServerTime();
    auto model = std::make_shared<TournamentModel>();
    auto meta = std::make_shared<TournamentMetadataModel>();
    meta->Id = id;
    meta->Name = name;
    meta->Type = type;
    meta->Status = TournamentStatus::Active;
    meta->Start = now.AddHours(-1);
    // A negative `hoursLeft` makes a closed tournament: -0.5 closes it half an hour ago, still
    // after its start an hour ago. Status stays Active even then, so only the times tell that it
    // is over. Below -1 the end would come before the start.
    meta->LastEntry = now.AddHours(hoursLeft);
    meta->End = now.AddHours(hoursLeft);
    // With no costs the field stays unset instead of holding an empty list.
    if (!costs.empty()) meta->EntryCost = std::make_shared<RecordModel::ListOf<Ptr<TournamentCommodity>>>(costs.begin(), costs.end());
    model->TournamentMetadata = meta;
    auto player = std::make_shared<ActiveTournamentV4PlayerModel>();
    player->HasFreeEntry = freeEntry;
    player->NumEntries = entries;
    // Set for each model, so whether the standings offer a video depends on a video being ready,
    // not on the player's right to one.
    player->CanUseIncentivizedVideo = true;
    model->PlayerData = player;
    // The tests read both ends of this table: the first row's 50 appears as "Win: 50", "1st Place:
    // 50" and "Grand Prize: 50", and the last row's 500 as "Score to Beat:500".
    model->Standings = RecordModel::MakeList<Ptr<TournamentRankStanding>>(
        {Standing(1, 900, 50), Standing(10, 700, 10), Standing(25, 500, 2)});
    return model;
}

// Runs the terminal against the assembled client with a string stream as its output. Requests from
// both managers land in `sent` and go no further, so no reply arrives unless a test calls a
// request's completion handler itself.
class CompetitionTerminal : public DiceTests::WokenClient {
protected:
    // Declared before the terminal that writes to it, so it is destroyed after it.
    std::ostringstream out;
    std::shared_ptr<OnlineTerminal> terminal;
    // Requests of both managers, in the order they were queued.
    std::vector<std::shared_ptr<NetworkRequest>> sent;

    void SetUp() override {
        DiceTests::WokenClient::SetUp();
        // The lambda captures the fixture, while the queue is set through static functions and
        // would outlive it; TearDown therefore has to clear both queues.
        auto queue = [this](std::shared_ptr<NetworkRequest> request) { sent.push_back(std::move(request)); };
        TournamentManager::SetRequestQueue(queue);
        FastPlayManager::SetRequestQueue(queue);
        terminal = std::make_shared<OnlineTerminal>(World(), out);
        Zidavo::Client::AddCompetitionCommands(*terminal);
        Zidavo::Client::AddFastPlayCommands(*terminal);
        auto inventory = std::make_shared<Duvevoze::Client::Services::Inventory>();
        // Ten covers the dearest entry here, which costs 2, so a missing request never comes from
        // an empty purse.
        inventory->Create("BonusRoll")->Quantity = 10;
        Duvevoze::Client::Services::InventoryService::Instance().SetInventory(inventory);
        auto list = std::make_shared<TournamentResponseModel>();
        // The hours are picked for the countdown texts. 5.98 hours is 5h 58m, so "5h 5" still
        // matches after several minutes have passed. 30 hours is 1 day 6 hours, and slightly less
        // once frames run, so the tests stop at "1d 0", which fits an hour of 05 or 06. The third
        // tournament is closed but has two entries, which puts it among those waiting for results.
        list->ActiveTournaments = RecordModel::MakeList<Ptr<TournamentModel>>({
            Model("daily-1", "Daily Dice", TournamentType::Daily, 5.98, {Cost("BonusRoll", 1)}, /*freeEntry=*/true),
            Model("premium-1", "High Roller", TournamentType::Premium, 30, {Cost("BonusRoll", 2)}, false),
            Model("ended-1", "Last Week", TournamentType::Premium, -0.5, {Cost("BonusRoll", 2)}, false, /*entries=*/2),
        });
        Manager().HandleTournamentsReply(list, false);
        Settle();  // the first run's tutorial entry comes in first
    }
    void TearDown() override {
        // The terminal was built on World(), so it is released before the base class tears down.
        terminal.reset();
        TournamentManager::SetRequestQueue(nullptr);
        FastPlayManager::SetRequestQueue(nullptr);
        DiceTests::WokenClient::TearDown();
    }

    TournamentManager& Manager() { return Duvevoze::Common::CommonServiceFactory::GetService<TournamentManager>(); }
    // A borrowed pointer that can be null and goes stale when the screen changes, so the tests ask
    // again after each command.
    KivoGUI::ViewModel* Top() { return Duvevoze::Common::CommonServiceFactory::GetService<KivoGUI::RootViewStack>().Current(); }

    // 90 frames of 1/30 second make 3 seconds of client time. The world steps before the terminal,
    // so the terminal's frame sees the screen as that step left it.
    void Settle(int frames = 90) {
        for (int i = 0; i < frames; ++i) {
            World().Step(1.0f / 30);
            terminal->OnFrame();
        }
    }
    // What the terminal printed since the last call.
    std::string Printed() {
        std::string text = out.str();
        // Emptying the stream keeps a later check from matching text printed by an earlier
        // command.
        out.str("");
        return text;
    }
    // Lets the frames run after the line, so a screen that it opens or closes is in place when the
    // test looks at Top().
    void Type(const std::string& line) {
        terminal->HandleLine(line);
        Settle();
    }
    // Comparing the whole list of names checks the order and also that no other request went out.
    std::vector<std::string> Routes() const {
        std::vector<std::string> routes;
        for (const auto& request : sent) routes.push_back(request->MethodName);
        return routes;
    }
};

TEST_F(CompetitionTerminal, TheFeatureRowNamesTheFreeDailyAndTheListPrintsTheCells) {
    auto* views = Zidavo::Client::FindService<KivoGUI::Views>();
    auto* menu = views ? dynamic_cast<Zidavo::Client::MainMenuViewModel*>(views->MainMenu()) : nullptr;
    ASSERT_NE(menu, nullptr);
    const std::vector<std::string> features = Zidavo::Client::MainMenuFeatureCells(*menu);
    EXPECT_NE(std::find(features.begin(), features.end(), "DailyTournament"), features.end());
    EXPECT_NE(std::find(features.begin(), features.end(), "TournamentLobby"), features.end());
    // Only whole hours are named: 5.98 hours reads as 5.
    EXPECT_EQ(terminal->FeatureCellText("DailyTournament"), "Daily Dice \u2014 5 hours left to enter for free!");
    EXPECT_EQ(terminal->FeatureCellText("TournamentLobby"), "Tournament Lobby: Play Now!");
    // The cell maps to the command word that is typed further down to enter the free daily.
    EXPECT_EQ(terminal->EntryPoints().at("DailyTournament"), "daily");

    Type("tournaments");
    const std::string list = Printed();
    EXPECT_NE(list.find("1. Daily Dice  |  Win: 50  |  FREE  |  Ends in: 5h 5"), std::string::npos) << list;
    EXPECT_NE(list.find("2. High Roller  |  Win: 50  |  2  |  Ends in: 1d 0"), std::string::npos) << list;
    // Entries have their own numbering with an "e" prefix, apart from the tournaments that can be
    // entered.
    EXPECT_NE(list.find("Waiting for results:\n  e1. Last Week"), std::string::npos) << list;
    EXPECT_EQ(list.find("3. Last Week"), std::string::npos) << "a closed tournament is not enterable: " << list;
    EXPECT_NE(list.find("Fast play tiers:\n  (none)"), std::string::npos) << list;

    Type("daily");
    EXPECT_EQ(Routes(), std::vector<std::string>{"games/tournament"}) << "a free entry is created at once";
    // 9 is past the end of the list, so the command answers with its usage text and opens nothing.
    Type("t 9");
    EXPECT_NE(Printed().find("t N: N is a tournament"), std::string::npos);
    Type("entry 9");
    EXPECT_NE(Printed().find("entry N: N is an entry listed as eN"), std::string::npos) << "only the listed entries";
}

TEST_F(CompetitionTerminal, APaidEntryAsksInItsDialogAndOnlyItsYesCreatesTheGame) {
    Type("tournaments");
    Type("t 2");
    ASSERT_NE(dynamic_cast<Zidavo::Client::TournamentViewModel*>(Top()), nullptr);
    // The list was not drained after "tournaments", so this text holds the list followed by the
    // screen; the checks use wording that belongs to the screen.
    const std::string screen = Printed();
    EXPECT_NE(screen.find("Tournament: High Roller"), std::string::npos) << screen;
    EXPECT_NE(screen.find("My Score: 0"), std::string::npos) << screen;
    EXPECT_NE(screen.find("1st Place: 50"), std::string::npos) << screen;
    EXPECT_NE(screen.find("[Enter 2"), std::string::npos) << screen;

    Type("enter");
    // The streamed Printed() is evaluated only when the assertion fails, so on success the
    // dialog's text is still there for the next line.
    ASSERT_NE(dynamic_cast<Zidavo::Client::TournamentConfirmViewModel*>(Top()), nullptr) << Printed();
    std::string dialog = Printed();
    EXPECT_NE(dialog.find("Tournament buy-in: 2"), std::string::npos) << dialog;
    EXPECT_NE(dialog.find("Grand Prize: 50"), std::string::npos) << dialog;
    EXPECT_NE(dialog.find("(yes/no)"), std::string::npos) << dialog;
    Type("no");
    EXPECT_TRUE(sent.empty());
    EXPECT_NE(dynamic_cast<Zidavo::Client::TournamentViewModel*>(Top()), nullptr) << "back on the tournament screen";

    Type("enter");
    Printed();
    Type("yes");
    EXPECT_EQ(Routes(), std::vector<std::string>{"games/tournament"});
    Type("back");
    Type("enter");
    EXPECT_NE(Printed().find("Nothing to enter here."), std::string::npos) << "enter acts on the screen on top only";
}

TEST_F(CompetitionTerminal, TheStandingsOfferEnteringAgainAndAVideoOnlyWhenOneIsReady) {
    Zidavo::Client::TournamentPtr history = Manager().GetDto("premium-1");
    ASSERT_TRUE(history);
    // Opened through the manager rather than a typed command; the terminal prints the screen once
    // it comes up during Settle().
    Manager().EnterTournamentStandings(history, nullptr);
    Settle();
    // Reads `out` without draining it, and guards against an empty stack in the message.
    ASSERT_NE(dynamic_cast<Zidavo::Client::StandingsViewModel*>(Top()), nullptr) << (Top() ? Top()->Name() : "none") << out.str();
    const std::string standings = Printed();
    EXPECT_NE(standings.find("Standings: High Roller"), std::string::npos) << standings;
    EXPECT_NE(standings.find("You're not qualified for a prize"), std::string::npos) << standings;
    // The player has no score, so the target is the last paid rank: 25th, at 500.
    EXPECT_NE(standings.find("Score to Beat:500"), std::string::npos) << standings;
    EXPECT_NE(standings.find("[Enter again: 2 - Closes in 1d 0"), std::string::npos) << standings;
    EXPECT_EQ(standings.find("(video)"), std::string::npos) << "no video is ready: " << standings;

    Type("video");
    EXPECT_NE(Printed().find("No video is offered now."), std::string::npos);
    EXPECT_TRUE(sent.empty());
    ASSERT_TRUE(Duvevoze::Common::CommandRegistry::Instance().Execute("rewardedvideo on"));
    Type("video");
    ASSERT_EQ(Routes(), std::vector<std::string>{"games/tournament"}) << "the watched video enters at once";
    const auto* ads = dynamic_cast<Zidavo::Client::RewardedVideoStandIn*>(
        &Duvevoze::Common::CommonServiceFactory::GetService<Zidavo::Client::IGameplayAds>());
    ASSERT_NE(ads, nullptr) << "the app installs the stand-in";
    // Exactly one showing, so the refused "video" played nothing.
    EXPECT_EQ(ads->Shown(), std::vector<std::string>{"TournamentEntry"});

    Type("again");
    EXPECT_NE(dynamic_cast<Zidavo::Client::TournamentConfirmViewModel*>(Top()), nullptr) << "a paid entry asks first";
    Type("no");
    Type("back");
    // "no" closed the dialog and "back" the standings, which leaves the main menu on top.
    EXPECT_EQ(Top(), Duvevoze::Common::CommonServiceFactory::GetService<KivoGUI::Views>().MainMenu());
}

TEST_F(CompetitionTerminal, AFastPlayTierOpensItsDetailsWhoseEnterCreatesTheGame) {
    // A cost of 0 still names a commodity, yet the list prints the tier as FREE.
    auto tier = [](int32_t id, const char* name, int32_t cost) {
        auto model = std::make_shared<SitAndGoTierModel>();
        model->TierMetadata = std::make_shared<SitAndGoTierMetadataModel>();
        model->TierMetadata->TierId = id;
        model->TierMetadata->TierName = std::string(name);
        model->TierMetadata->MaxPlayers = 3;
        model->NextEntryCommodityKey = std::string("BonusRoll");
        model->NextEntryCommodityQuantity = cost;
        return model;
    };
    SitAndGoListModel list;
    // The ids 12 and 13 differ from the places 1 and 2, so the commands below are seen to go by
    // place in the printed list.
    list.ActiveTiers = RecordModel::MakeList<Ptr<SitAndGoTierModel>>({tier(12, "Quick Five", 0), tier(13, "Big Room", 1)});
    Duvevoze::Common::CommonServiceFactory::GetService<FastPlayManager>().HandleGetFastPlayResponse(list);
    // The screens open once the entries are in.
    Duvevoze::Common::CommonServiceFactory::GetService<FastPlayManager>().GetRecentPlayerEntries(std::nullopt, true, nullptr);
    // Nothing answers the queued request, so the test plays the server and hands its handler a
    // reply with a version and no entries.
    for (const auto& request : sent)
        if (request->MethodName == "sit-and-go/entries/recent") {
            auto reply = std::make_shared<Duvevoze::Common::Response<SitAndGoPlayerEntriesModel>>();
            reply->Data = std::make_shared<SitAndGoPlayerEntriesModel>();
            reply->Data->Version = "v1";
            request->CompletionHandler()(reply);
        }
    // Drops the request for recent entries, so that the checks below see only what the player's
    // commands send.
    sent.clear();
    Type("tournaments");
    const std::string printed = Printed();
    EXPECT_NE(printed.find("1. Quick Five  |  FREE  |  rooms of 3"), std::string::npos) << printed;
    EXPECT_NE(printed.find("2. Big Room  |  1 BonusRoll  |  rooms of 3"), std::string::npos) << printed;

    // A tier opens its details; their Enter is the player's yes.
    Type("fpenter 2");
    ASSERT_NE(dynamic_cast<Zidavo::Client::FastPlayDetailsViewModel*>(Top()), nullptr) << Printed();
    const std::string details = Printed();
    EXPECT_NE(details.find("Fast play: Big Room"), std::string::npos) << details;
    EXPECT_NE(details.find("  3 Players"), std::string::npos) << details;
    EXPECT_TRUE(sent.empty()) << "nothing before the Enter";
    Type("back");
    EXPECT_TRUE(sent.empty());
    Type("fpenter 2");
    Type("enter");
    EXPECT_EQ(Routes(), std::vector<std::string>{"games/sit-and-go"});
    Type("back");
    Type("fp 1");
    Type("enter");
    // The extra parentheses keep the macro from splitting its argument at the comma inside the
    // braces.
    EXPECT_EQ(Routes(), (std::vector<std::string>{"games/sit-and-go", "games/sit-and-go"})) << "a free entry goes at once";
}

}  // namespace
