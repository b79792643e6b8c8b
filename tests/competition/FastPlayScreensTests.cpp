// The fast-play screens: the tier cell's texts, the details and their prize
// steps, the standings, and the room leaderboard with its rows (requests,
// placeholders, paging, replies of an earlier opening, reused rows, names).
#include "CompetitionFixture.h"

#include "competition/fastplay/FastPlayLeaderboard.h"
#include "competition/fastplay/FastPlayScreens.h"
#include "gameplay/ports/ISignedInUser.h"
#include "records/game/GameSideRecords.h"
#include "ui/widgets/holders/EmptyLeaderboardCell.h"

namespace CompetitionTests {
// Named: its Tier and Reward helpers differ from the same names of the
// manager's and tournament screens' tests compiled in one unity batch, and a
// call would quietly pick the better-matching other one.
namespace fastplay_screens {

using Zidavo::Client::FastPlayCellViewModel;
using Zidavo::Client::FastPlayDetailCellsViewModel;
using Zidavo::Client::FastPlayDetailsViewModel;
using Zidavo::Client::FastPlayLeaderboardCellViewModel;
using Zidavo::Client::FastPlayLeaderboardViewModel;
using Zidavo::Client::FastPlayManager;
using Zidavo::Client::FastPlayStandingsViewModel;
using Row = Duvevoze::Zidavo::Common::LeaderboardDiceUserInfoEntry;

// The id shared by the signed-in user, the entries and the player's own leaderboard row. Places
// gives other rows 100 plus their rank, so for ranks from 1 upwards they cannot collide with it.
constexpr int32_t FastPlayScreensMe = 7;

// The two categories have different ways of being missing: the commodity category defaults to an
// empty string, the other one to no value at all.
Ptr<SitAndGoReward> Reward(const std::string& key, int32_t quantity, const std::string& commodityCategory = "",
                           Text category = std::nullopt) {
    auto reward = std::make_shared<SitAndGoReward>();
    reward->CommodityKey = key;
    reward->Quantity = quantity;
    reward->CommodityCategoryKey = commodityCategory;
    reward->CategoryKey = std::move(category);
    return reward;
}

// The threshold is the last rank the step pays. A step of 1 is shown as the grand prize, a step of
// 3 as "Top 3 Prize:".
Ptr<SitAndGoRankReward> PrizeStep(int32_t threshold, std::vector<Ptr<SitAndGoReward>> rewards) {
    auto step = std::make_shared<SitAndGoRankReward>();
    step->RankThreshold = threshold;
    step->Rewards = std::make_shared<RecordModel::ListOf<Ptr<SitAndGoReward>>>(rewards.begin(), rewards.end());
    return step;
}

// The next price and the base price are separate values, and tests give them different amounts so
// that a screen reading the wrong one shows a wrong number.
Ptr<SitAndGoTierModel> Tier(int32_t id, int32_t nextCost, Text nextKey, std::vector<Ptr<SitAndGoRankReward>> steps,
                            int32_t baseCost = 5) {
    auto tier = std::make_shared<SitAndGoTierModel>();
    tier->TierMetadata = std::make_shared<SitAndGoTierMetadataModel>();
    tier->TierMetadata->TierId = id;
    tier->TierMetadata->TierName = "Quick";
    tier->TierMetadata->MaxPlayers = 3;
    tier->TierMetadata->EntryCommodityKey = "BonusRoll";
    tier->TierMetadata->EntryCommodityQuantity = baseCost;
    tier->TierMetadata->RankRewards = std::make_shared<RecordModel::ListOf<Ptr<SitAndGoRankReward>>>(steps.begin(), steps.end());
    tier->NextEntryCommodityKey = std::move(nextKey);
    tier->NextEntryCommodityQuantity = nextCost;
    return tier;
}

std::string Read(KivoGUI::ViewModel& vm, const std::string& property) {
    const Engine::Value value = vm.GetType().FindProperty(property)->Get(vm);
    const auto text = value.TryAs<std::string>();
    return text ? *text : "<none>";
}

class SignedIn final : public Zidavo::Client::ISignedInUser {
public:
    std::optional<int> SignedInUserId() const override { return FastPlayScreensMe; }
};

// Starts a manager with the given tiers and no recent entries. Screens that need a player's entry
// get one from Entry, which the test then hands to the screen or to the manager itself.
class FastPlayScreensTest : public CompetitionTest {
protected:
    FastPlayManager* manager = nullptr;

    // May be called several times in one test, provided the earlier manager's object is destroyed
    // first, as the details test does. The member then points to the newest manager.
    void StartWith(std::vector<Ptr<SitAndGoTierModel>> tiers) {
        manager = &world->CreateObject("Singletons").AddComponent<FastPlayManager>();
        ready = true;
        Step(3);
        auto list = std::make_shared<SitAndGoListModel>();
        list->ActiveTiers = std::make_shared<RecordModel::ListOf<Ptr<SitAndGoTierModel>>>(tiers.begin(), tiers.end());
        Answer("sit-and-go", list);
        auto entries = std::make_shared<SitAndGoPlayerEntriesModel>();
        entries->Entries = RecordModel::MakeList<Ptr<SitAndGoPlayerModel>>({});
        entries->Version = "v1";
        Answer("sit-and-go/entries/recent", entries);
        requests.clear();
        sent.clear();
    }
    // The entry shares the tier's metadata and does not copy it. Rank and player count are
    // optional because the screens have to cope with an entry that has no rank yet.
    std::shared_ptr<SitAndGoPlayerModel> Entry(const Ptr<SitAndGoTierModel>& tier, std::optional<int32_t> rank,
                                               std::optional<int32_t> players) {
        auto entry = std::make_shared<SitAndGoPlayerModel>();
        entry->UserId = FastPlayScreensMe;
        entry->RoomId = "room-1";
        entry->Rank = rank;
        entry->NumEntries = players;
        entry->Score = 212;
        entry->SitAndGoTier = tier->TierMetadata;
        return entry;
    }
};

TEST_F(FastPlayScreensTest, TierCellTexts) {
    auto& cell = world->CreateObject("Cell").AddComponent<FastPlayCellViewModel>();
    // Six rewards go in and four come out: 2500 shortens to 2.5K, 3 stays, and the frame and the
    // vanity dice give empty texts. Their separators remain, which is why the expected line ends
    // in " +  + ".
    const auto six = PrizeStep(1, {Reward("BonusRoll", 2500), Reward("ZizizevEdud", 3), Reward("VanityFrames.gold", 1, "Frames"),
                              Reward("Dice.x", 1, "VanityDice"), Reward("BonusRoll", 9), Reward("BonusRoll", 9)});
    cell.SetData(Engine::Value::BoxShared(Tier(1, 0, "BonusRoll", {six})));
    EXPECT_EQ(Read(cell, "PrizeLine"), "Win: 2.5K + 3 +  + ") << "four rewards at most; vanity dice and frames without a count";
    EXPECT_EQ(Read(cell, "EntryCost"), "FREE");
    EXPECT_EQ(Read(cell, "PlayerCount"), "3 Players Maximum");
    EXPECT_TRUE(cell.HasFreeEntry());
    cell.SetData(Engine::Value::BoxShared(Tier(2, 5, "ZizizevEdud", {})));
    EXPECT_EQ(Read(cell, "EntryCost"), "5");
    EXPECT_EQ(cell.PrizeLine(), std::nullopt) << "no prize step";
    // An empty value stands for a cell with no tier. It counts as free and has no name, so the
    // texts of the tier shown before must not linger.
    cell.SetData(Engine::Value());
    EXPECT_TRUE(cell.HasFreeEntry());
    EXPECT_EQ(cell.Name(), std::nullopt);
}

// The confirmation takes its tier through its bound record and reads the
// tier's own entry price and grand prize; asked to confirm, it confirms at once.
TEST_F(FastPlayScreensTest, TheConfirmationReadsTheTiersPriceAndPrize) {
    auto& dialog = world->CreateObject("Confirm").AddComponent<Zidavo::Client::FastPlayConfirmViewModel>();
    EXPECT_EQ(dialog.TournamentBuyIn(), std::nullopt);
    // Next price 7 and base price 4 differ on purpose: the dialog has to show 4.
    const auto tier = Tier(2, 7, "BonusRoll", {PrizeStep(1, {Reward("BonusRoll", 12)})}, /*baseCost=*/4);
    const auto* bound = dialog.GetType().FindProperty("FastPlayData");
    ASSERT_NE(bound, nullptr) << "the dialog's view binds the tier by name";
    bound->Set(dialog, Engine::Value::BoxShared(tier));
    EXPECT_EQ(dialog.FastPlayData(), tier);
    // Finding the text at position 0 is a starts-with test. It fixes the amount and the space
    // after it and leaves the commodity's wording open; the whole text is printed if it fails.
    EXPECT_EQ(Read(dialog, "TournamentBuyIn").rfind("Tournament buy-in: 4 ", 0), 0u) << Read(dialog, "TournamentBuyIn");
    EXPECT_EQ(Read(dialog, "GrandPrize").rfind("Grand Prize: 12 ", 0), 0u) << Read(dialog, "GrandPrize");
    int confirmed = 0;
    // The callback has to have run by the time the call returns, as no step is taken before the
    // count is read. No cancel callback is given.
    dialog.ShowConfirmDialog(tier, [&] { ++confirmed; }, nullptr);
    EXPECT_EQ(confirmed, 1);
}

// A past entry: its tier's name, its place of the room's most players, and
// its date as the client's culture writes it.
TEST_F(FastPlayScreensTest, APastEntryReadsItsTierPlaceAndDate) {
    StartWith({Tier(4, 1, "BonusRoll", {})});
    auto& cell = world->CreateObject("History").AddComponent<Zidavo::Client::FastPlayHistoryCellViewModel>();
    EXPECT_EQ(cell.Date(), std::nullopt);
    struct Case {
        std::optional<int32_t> rank;
        int hour;
        const char* rankText;
        const char* dateText;
    };
    // The hours cover the edges of the twelve-hour clock: 14 becomes 2 PM, 0 becomes 12 AM and 12
    // stays 12 PM. Minutes and seconds keep their leading zero, the hour has none. A missing rank
    // leaves its place before the slash empty.
    for (const Case& c : {Case{2, 14, "2/3", "3/5/2026 2:07:09 PM"}, Case{std::nullopt, 0, "/3", "3/5/2026 12:07:09 AM"},
                          Case{1, 12, "1/3", "3/5/2026 12:07:09 PM"}}) {
        auto entry = Entry(manager->GetModelForTierId(4), c.rank, 3);
        entry->EntryDate = Duvevoze::Common::DateTime(2026, 3, 5, c.hour, 7, 9);
        cell.SetData(Engine::Value::BoxShared(entry));
        EXPECT_EQ(Read(cell, "Title"), "Quick");
        EXPECT_EQ(Read(cell, "Rank"), c.rankText);
        EXPECT_EQ(Read(cell, "Date"), c.dateText);
    }
}

TEST_F(FastPlayScreensTest, DetailsButtonAndPrizeSteps) {
    const auto steps = std::vector<Ptr<SitAndGoRankReward>>{PrizeStep(1, {Reward("BonusRoll", 12), Reward("VanityFrames.gold", 1)}),
                                                            PrizeStep(3, {Reward("BonusRoll", 2500)})};
    struct Case {
        const char* name;
        int32_t next;
        Text key;
        std::vector<Ptr<SitAndGoRankReward>> steps;
        const char* text;
    };
    // An entry is shown with a price only when it has a cost, a key and prize steps. Each of the
    // last three cases takes away one of these, so the button says FREE even where the cost is
    // still 5.
    const std::vector<Case> cases = {
        {"costing", 5, "ZizizevEdud", steps, "Enter 5"},
        {"free next entry with a key", 0, "BonusRoll", steps, "Enter FREE!"},
        {"no key", 5, std::nullopt, steps, "Enter FREE!"},
        {"no prize steps", 5, "BonusRoll", {}, "Enter FREE!"},
    };
    for (const Case& c : cases) {
        StartWith({Tier(1, c.next, c.key, c.steps)});
        manager->EnterFastPlayDetails(manager->GetModelForTierId(1));
        auto& details = world->CreateObject("Details").AddComponent<FastPlayDetailsViewModel>();
        // The texts are read only after a step, so that the new component has had a frame to pick
        // up the manager's current tier.
        Step();
        EXPECT_EQ(Read(details, "EnterTournamentText"), c.text) << c.name;
        EXPECT_EQ(Read(details, "TournamentName"), "Quick") << c.name;
        EXPECT_EQ(Read(details, "MaxPlayers"), "3 Players") << c.name;
        details.GetGameObject().Destroy();
        // The next case starts its own manager, so this one has to go first, and the step lets
        // both destructions take effect. Otherwise two managers would be alive in one world.
        manager->GetGameObject().Destroy();
        Step();
    }
    StartWith({Tier(1, 5, "BonusRoll", steps)});
    // The prize cell gets only its step as data, so the tier it belongs to is set on the manager
    // beforehand.
    manager->SetCurrentFastPlay(manager->GetModelForTierId(1));
    auto& prize = world->CreateObject("Prize").AddComponent<FastPlayDetailCellsViewModel>();
    prize.SetData(Engine::Value::BoxShared(steps[0]));
    EXPECT_EQ(prize.PlaceString(), "Grand Prize:");
    EXPECT_EQ(prize.CommodityString(), "12 + 1") << "the details show a frame's count";
    EXPECT_TRUE(prize.ShowLiftetimeWins());
    EXPECT_EQ(prize.LifetimeWins(), 0) << "no statistics yet";
    // The same cell is given the second step: the place text, the amount and the lifetime-wins
    // flag must all follow the new data. Only the step with threshold 1 shows lifetime wins.
    prize.SetData(Engine::Value::BoxShared(steps[1]));
    EXPECT_EQ(prize.PlaceString(), "Top 3 Prize:");
    EXPECT_EQ(prize.CommodityString(), "2.5K");
    EXPECT_FALSE(prize.ShowLiftetimeWins());
}

TEST_F(FastPlayScreensTest, StandingsTextsAndEnteringAgainAtTheNextPrice) {
    const auto tier = Tier(4, 1, "BonusRoll", {PrizeStep(1, {Reward("BonusRoll", 3)}), PrizeStep(2, {Reward("BonusRoll", 1)})}, 5);
    StartWith({tier});
    SetHoldings({{"BonusRoll", 9}});
    auto& standings = world->CreateObject("Standings").AddComponent<FastPlayStandingsViewModel>();
    struct Case {
        std::optional<int32_t> rank;
        const char* text;
        bool grand, place;
    };
    // Rank 2 misses the grand prize (threshold 1) but reaches the step of 2. Rank 1 lies within
    // both steps and is still counted for the grand prize alone. Without a rank neither applies,
    // and the text keeps only its " of 3".
    for (const Case& c : std::vector<Case>{{2, "2 of 3", false, true}, {1, "1 of 3", true, false}, {std::nullopt, " of 3", false, false}}) {
        manager->SetCurrentStandings(Entry(manager->GetModelForTierId(4), c.rank, 3));
        // Switching the object off and on runs its activation again, now with the standings set
        // just above. The same component thus serves all three cases.
        standings.GetGameObject().SetActive(false);
        standings.GetGameObject().SetActive(true);
        EXPECT_EQ(Read(standings, "Rank"), c.text);
        EXPECT_EQ(standings.QualifyForGrandPrize(), c.grand) << c.text;
        EXPECT_EQ(standings.QualifyForPlacePrize(), c.place) << c.text;
    }
    EXPECT_EQ(Read(standings, "EventName"), "Fast Play: Quick");
    EXPECT_EQ(Read(standings, "FastPlayGrandPrizes"), "3");
    EXPECT_EQ(Read(standings, "PlacePrizes"), "1");
    EXPECT_EQ(Read(standings, "EnterAgainCost"), "1") << "the next entry's price, not the base price of 5";
    // The price is read from the tier at each call: the change shows at once, with no new
    // activation. It is set back to 1 below because the entry at the end has to cost something.
    manager->GetModelForTierId(4)->NextEntryCommodityQuantity = 0;
    EXPECT_FALSE(standings.EnterAgainCost()) << "a free next entry shows no price";
    manager->GetModelForTierId(4)->NextEntryCommodityQuantity = 1;
    manager->SetCurrentFastPlay(manager->GetModelForTierId(4));
    standings.EnterTournament();
    ASSERT_EQ(RequestsTo("games/sit-and-go"), 1);
    const auto body = std::dynamic_pointer_cast<const Duvevoze::Zidavo::Common::DiceCreateSitAndGoGameRequest>(
        requests.back()->RequestRecord());
    EXPECT_EQ(body->ExpectedEntryCost, 1);
}

// Replaces the leaderboard's page source with a recorder. Each request is kept together with its
// reply callback, so a test decides when, in which order and whether at all a page arrives.
class RoomBoardTest : public FastPlayScreensTest {
protected:
    // A request gives either a start rank or a user to centre on, so both are optional. Calling
    // reply delivers the page to the board.
    struct Asked {
        std::string room;
        std::optional<int64_t> start;
        std::optional<int32_t> around;
        int32_t size;
        FastPlayLeaderboardViewModel::PageReply reply;
    };
    std::vector<Asked> asked;
    FastPlayLeaderboardViewModel* board = nullptr;

    void SetUp() override {
        FastPlayScreensTest::SetUp();
        CommonServiceFactory::Register<Zidavo::Client::ISignedInUser>(std::make_shared<SignedIn>());
        // The source is set on the class, not on one board, so it outlives the board and has to be
        // taken back in TearDown. The callback captures this fixture.
        FastPlayLeaderboardViewModel::SetPageSource([this](const std::string& room, std::optional<int64_t> start,
                                                           std::optional<int32_t> around, int32_t size,
                                                           FastPlayLeaderboardViewModel::PageReply reply) {
            asked.push_back({room, start, around, size, std::move(reply)});
        });
    }
    void TearDown() override {
        // Cleared before the base class tears down, so that nothing asked for during that teardown
        // reaches this fixture's recorder.
        FastPlayLeaderboardViewModel::SetPageSource(nullptr);
        FastPlayScreensTest::TearDown();
    }
    // The first call also builds the manager and the board; later calls reuse both and only change
    // the room. That makes a second call a true reopening, with whatever state the board kept.
    void Open(const std::string& room = "room-1") {
        if (!manager) StartWith({Tier(4, 1, "BonusRoll", {PrizeStep(1, {Reward("BonusRoll", 3)})})});
        auto entry = Entry(manager->GetModelForTierId(4), 2, 3);
        entry->RoomId = room;
        // Set before the board is switched on, because the opening asks for the room found in the
        // current standings.
        manager->SetCurrentStandings(entry);
        if (!board) {
            board = &world->CreateObject("Board").AddComponent<FastPlayLeaderboardViewModel>();
            // Adding the component already activates it once. That activation must stay silent, or
            // each first opening would ask twice and the request positions used by the tests would
            // shift.
            EXPECT_TRUE(asked.empty()) << "the load's activation asks for nothing";
            board->OnLoaded();
        }
        {
            board->GetGameObject().SetActive(false);
            board->GetGameObject().SetActive(true);
        }
    }
    static std::shared_ptr<Row> R(int32_t user, int64_t rank, const std::string& name = "Ann", int64_t score = 150) {
        auto row = std::make_shared<Row>();
        row->UserId = user;
        row->Rank = rank;
        row->Score = score;
        row->Player = std::make_shared<Duvevoze::Zidavo::Common::DiceUserInfo>();
        row->Player->UserId = user;
        row->Player->Name = name;
        return row;
    }
    // Both ends are included. Places(55, 57, 56) gives users 155, 7 and 157. The default of 0
    // matches no rank from 1 upwards, so the player is then not among the rows.
    static FastPlayLeaderboardViewModel::Entries Places(int64_t first, int64_t last, int64_t mine = 0) {
        FastPlayLeaderboardViewModel::Entries rows;
        for (int64_t rank = first; rank <= last; ++rank) rows.push_back(R(rank == mine ? FastPlayScreensMe : static_cast<int32_t>(100 + rank), rank));
        return rows;
    }
};

TEST_F(RoomBoardTest, RequestsOfTheFirstViewAndFurtherPages) {
    Open();
    // An opening sends two requests at once: the top of the board from rank 1, and the rows around
    // the player. Tests rely on that order when they answer by index.
    ASSERT_EQ(asked.size(), 2u);
    EXPECT_EQ(asked[0].room, "room-1");
    EXPECT_EQ(asked[0].start, 1);
    EXPECT_EQ(asked[0].size, 5);
    EXPECT_EQ(asked[1].around, FastPlayScreensMe);
    EXPECT_EQ(asked[1].size, 5);
    asked[0].reply(Places(1, 5));
    asked[1].reply(Places(55, 57, 56));
    EXPECT_TRUE(board->IsSettled());
    board->LoadMore();
    // Pressed again while the first request is still open, which must not send another.
    board->LoadMore();
    ASSERT_EQ(asked.size(), 3u) << "two presses before the reply send one request";
    // The top part ends at rank 5, so the next page starts at 6 and, with 10 rows, reaches 15.
    EXPECT_EQ(asked[2].start, 6);
    EXPECT_EQ(asked[2].size, 10);
    asked[2].reply(Places(6, 15));
    board->LoadMoreNearby();
    ASSERT_EQ(asked.size(), 4u);
    // The nearby part continues from its own last row, 57, and is not affected by the top part
    // having grown to 15.
    EXPECT_EQ(asked[3].start, 58);
    EXPECT_EQ(asked[3].size, 10);
}

TEST_F(RoomBoardTest, ARoomOfThreeEitherReplyFirstAndAnEarlierOpeningsReply) {
    // Runs both reply orders on the same board. The recorder is emptied each time so that indexes
    // 0 and 1 belong to the current opening.
    for (const bool topFirst : {true, false}) {
        asked.clear();
        Open();
        ASSERT_EQ(asked.size(), 2u);
        // In a room of three, the top page and the page around the player are the same rows. They
        // must merge to three, not six, leaving no separate nearby part, and two blanks fill up
        // the five rows of the first view.
        const auto rows = Places(1, 3, 2);
        if (topFirst) asked[0].reply(rows);
        asked[1].reply(rows);
        if (!topFirst) asked[0].reply(rows);
        EXPECT_EQ(board->LeaderboardEntries().size(), 3u);
        EXPECT_FALSE(board->ShowNearbyUsers());
        EXPECT_EQ(board->EmptyCellCount(), 2);
        EXPECT_EQ(board->EmptyCells().size(), 2u);
        for (const Engine::Value& cell : board->EmptyCells())
            EXPECT_TRUE(cell.TryAs<std::shared_ptr<Zidavo::Client::EmptyLeaderboardCell>>()) << "each blank row is a placeholder record";
    }
    // Another room opened before the first room's pages came back.
    asked.clear();
    Open("room-1");
    Open("room-2");
    // Indexes 0 and 1 belong to room-1, 2 and 3 to room-2. The first pair is answered late and has
    // to be dropped.
    ASSERT_EQ(asked.size(), 4u);
    asked[0].reply(Places(1, 3));
    asked[1].reply(Places(1, 3));
    EXPECT_TRUE(board->LeaderboardEntries().empty()) << "the first room's rows do not join the second's";
    // Rows of the current room still join after the late ones were ignored, even though its second
    // request is left unanswered.
    asked[2].reply(Places(1, 2, 1));
    EXPECT_EQ(board->LeaderboardEntries().size(), 2u);
    EXPECT_EQ(asked[2].room, "room-2");
}

TEST_F(RoomBoardTest, RowTextsPlayRuleAndReuse) {
    Open();
    auto mine = R(FastPlayScreensMe, 20, "Me");
    asked[0].reply(Places(1, 5));
    // The player's row at rank 20 is what the play rule below measures from, so it has to be on
    // the board before a cell is filled.
    asked[1].reply(FastPlayLeaderboardViewModel::Entries{R(200, 15), mine, R(201, 26)});
    auto& cell = world->CreateObject("Row").AddComponent<FastPlayLeaderboardCellViewModel>();
    struct Case {
        int64_t rank;
        bool showRank;
        const char* rankText;
        const char* name;
        const char* score;
        bool playable;
    };
    // Ranks up to 99 stand in the rank field. From 100 on the rank moves into the name field,
    // grouped as "1,234", and the name joins the score. Play is offered at 15 and 25, five places
    // from the player's 20, but not at 26, which is six away.
    for (const Case& c : std::vector<Case>{{15, true, "15", "Ann", "150", true},
                                           {99, true, "99", "Ann", "150", false},
                                           {100, false, "", "100", "Ann 150", false},
                                           {1234, false, "", "1,234", "Ann 150", false},
                                           {25, true, "25", "Ann", "150", true},
                                           {26, true, "26", "Ann", "150", false}}) {
        cell.SetData(Engine::Value::BoxShared(R(300, c.rank)));
        EXPECT_EQ(cell.ShowRank(), c.showRank) << c.rank;
        EXPECT_EQ(cell.RankText(), c.rankText) << c.rank;
        EXPECT_EQ(cell.UserNameText(), c.name) << c.rank;
        EXPECT_EQ(Read(cell, "ScoreText"), c.score) << c.rank;
        EXPECT_EQ(cell.IsUserPlayable(), c.playable) << c.rank;
    }
    cell.SetData(Engine::Value::BoxShared(mine));
    EXPECT_TRUE(cell.IsDeviceUser());
    EXPECT_FALSE(cell.IsUserPlayable()) << "not the player's own row";
    // The jump needs a cell that currently shows the target row. The player's row was bound just
    // above, so it succeeds and the button switches to the way back.
    EXPECT_TRUE(board->FastPlayViewMyScore()) << "the player's cell is known";
    EXPECT_EQ(board->ViewMyScoreText(), "View Leaders");
    // No cell has been given rank 1 so far, so the jump fails and the text must stay as it was;
    // switching it anyway would offer the wrong direction.
    EXPECT_FALSE(board->FastPlayViewMyScore()) << "no place-1 cell yet: nothing happens";
    EXPECT_EQ(board->ViewMyScoreText(), "View Leaders");

    // The same cell handed another player's row keeps none of the player's marks.
    cell.SetData(Engine::Value::BoxShared(R(301, 3, "<size=200>Big</size><sprite=1>")));
    EXPECT_FALSE(cell.IsDeviceUser());
    // A player's name is free text, and the label would read such tags as formatting. Neither the
    // size tag nor the sprite tag may reach the shown name.
    EXPECT_EQ(cell.UserNameText().find("<size=200>"), std::string::npos) << cell.UserNameText();
    EXPECT_EQ(cell.UserNameText().find("<sprite"), std::string::npos) << cell.UserNameText();
    cell.SetData(Engine::Value());
    EXPECT_EQ(cell.UserNameText(), "Loading...");
    EXPECT_FALSE(cell.ShowRank());
    // With no row bound there is no opponent to ask for, so the call has to return without leaving
    // the cell in its searching state.
    cell.CreatePVPGame();
    EXPECT_FALSE(cell.IsSearching()) << "no row: no search is left marked";
}

}  // namespace fastplay_screens
}  // namespace CompetitionTests
