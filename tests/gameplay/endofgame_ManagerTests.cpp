// The end-of-game manager: its game-type switches, which reward cards it
// builds in single and multi-card display, the reward claim, and the two
// kinds of rematch with their failures.

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/config/FeatureGate.h"
#include "engine/World.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "records/competition/RivalryRecords.h"
#include "records/competition/TowerRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/events/MazeRecords.h"
#include "records/game/EndGameRewards.h"
#include "records/game/GameReplies.h"
#include "services/serialization/Errors.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/gameplay/endofgame_OverlayFixture.h"
#include "tests/support/QuietWorld.h"

namespace {

using namespace GameplayTest;
using namespace Zidavo::Client;
namespace Common = Duvevoze::Zidavo::Common;
using Source = RewardCardData::RewardSource;

// Reward inbox backed by a set of game ids. A game counts as unclaimed only while its id is in the
// set, so a fresh inbox reports every game as claimed.
class Inbox final : public IEndOfGameRewardInbox {
public:
    std::set<std::string> unclaimed;
    std::vector<std::string> claims;
    bool IsUnclaimedGame(const std::string& id) const override { return unclaimed.count(id) > 0; }
    void ClaimRewardsForGameId(const std::string& id) override
    {
        claims.push_back(id);
        // Claiming takes effect at once, so the next IsUnclaimedGame call for this id returns
        // false.
        unclaimed.erase(id);
    }
    void UpdateRewards(std::function<void()> done) override { done(); }
};

// Records each rematch request and holds its callback, so a test can look at the manager while the
// request is still unanswered and then choose the reply.
class EndOfGameRequests final : public IDiceNetworkRequestFactory {
public:
    void DmsSubmitTurn(const std::string&, const std::string&, int, RollArrays, int, bool,
                       std::function<void(PlayTurnReply)>) override {}
    void CreatePvpBuddyGame(int32_t opponentId, Duvevoze::Common::StartContext context, bool againstBot,
                            std::function<void(GameReply)> callback) override
    {
        sent.push_back({opponentId, context, againstBot});
        // Only the latest callback is kept; a further request replaces the one before it.
        pending = std::move(callback);
    }
    struct Sent { int32_t opponent; Duvevoze::Common::StartContext context; bool againstBot; };
    std::vector<Sent> sent;
    std::function<void(GameReply)> pending;
};

// Downloads answer with what the test hands out.
class Games final : public IGamesManager {
public:
    void GetGameTurnDto(const std::string&, std::function<void(Ptr<LocalDtos::GameTurnDto>)> cb) override { cb(nullptr); }
    void UpdateCachedGameTurnDtos(Ptr<LocalDtos::GameTurnDto>) override {}
    void RemoveCachedGameTurnDtos(const std::string&) override {}
    void SubmitTurn(const GameData&, bool, bool, bool, bool, TurnReplyHandler) override {}
    void ActivatePvPTripleReplay(const std::string&, Ptr<PlayerDto>, TripleReplayCallback) override {}
    void ActivateDMSTripleReplay(const std::string&, const std::string&, Ptr<PlayerDto>,
                                 std::function<void(Ptr<Common::MutateGameResponse>, ErrorPtr)>) override {}
    // The download stays open until a test calls the stored handler. The handler remains stored
    // afterwards, so it can be called again with a different outcome.
    void DownloadGame(const std::string& id, TurnReplyHandler handler) override
    {
        downloads.push_back(id);
        pendingDownload = std::move(handler);
    }
    void DeclineGameRequest(const std::string&, TurnReplyHandler) override {}
    void UpdateCachedLocalGame(Ptr<GameDto>, bool) override {}
    void RefreshGames() override { ++refreshes; }
    // Reports success for whatever it is given and keeps the pointer, so a test can check that the
    // very same response reached it.
    bool TryToOpenGame(const GameResponsePtr& response) override
    {
        opened.push_back(response);
        return true;
    }
    bool UsesLegacyGameboard() override { return legacy; }

    std::vector<std::string> downloads;
    TurnReplyHandler pendingDownload;
    std::vector<GameResponsePtr> opened;
    int refreshes = 0;
    bool legacy = false;
};

// Builds one reward part with its inbox id and a single granted line of quantity 1. It works for
// any part type that has RewardInboxId and a Rewards list behind a smart pointer.
template <class Part>
Ptr<Part> MakePart(const std::string& inbox, const std::string& key)
{
    auto part = std::make_shared<Part>();
    part->RewardInboxId = inbox;
    // The list type is read from the field itself: decltype gives the smart pointer and
    // element_type the list inside it, so callers name only the part.
    part->Rewards = std::make_shared<typename decltype(part->Rewards)::element_type>();
    auto line = std::make_shared<Duvevoze::Common::GrantedLineItemAdjustmentDto>();
    line->SetCommodityKey(key);
    line->SetQuantity(1);
    part->Rewards->push_back(line);
    return part;
}

// A rewards record with every part the card tests use, each with its own inbox id and key. Tests
// that need a gap set a part to null; each call builds fresh objects, so that does not reach other
// tests.
Ptr<Common::EndGameRewardsDto> AllParts()
{
    auto rewards = std::make_shared<Common::EndGameRewardsDto>();
    rewards->PvPRewards = MakePart<Common::PvPEndGameRewardDto>("pvp", "ZizizevEdud");
    rewards->RivalryRewards = MakePart<Common::Rivalry::RivalryEndGameRewardDto>("riv", "RivalryPoints");
    rewards->MazeCurrencyRewards = MakePart<Common::Maze::MazeCurrencyEndGameRewardDto>("maze", "MazeKeys");
    rewards->GiftingGameRewards = MakePart<Common::GiftingGame::GiftingGameEndGameRewardDto>("gift", "Gift");
    rewards->Summary = MakePart<Common::EndGameRewardSummaryDto>("sum", "xp");
    return rewards;
}

// Puts the manager in a world with its services registered and a finished game "g1" between
// players 7 and 9 already handed to it. The tests rely on those values: claims name "g1" and a
// rematch is sent to 9. The reward inbox and the scratchers are left out, so tests can cover their
// absence first.
class EndGameManagerTest : public ::testing::Test {
protected:
    EndGameManagerTest()
    {
        // The services are registered before the manager is created, so they are there from its
        // first frame on. The members declared further down are already initialized when this body
        // runs.
        CommonServiceFactory::Register<EndOfGameRewardFactory>(std::make_shared<EndOfGameRewardFactory>());
        CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
        CommonServiceFactory::Register<IGamesManager>(games);
        CommonServiceFactory::Register<IDiceNetworkRequestFactory>(requests);
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        manager = &world->CreateObject("Singletons").AddComponent<EndGameManager>();
        world->Step(1.0f / 60);
        manager->HandleGameOver(Record("g1", Duvevoze::Common::GameMode::PvP, Player(7, {}), Player(9, {})));
    }
    ~EndGameManagerTest() override
    {
        // The world goes first, so the manager is destroyed while its services are still
        // registered.
        world.reset();
        // Only some tests register an inbox, hence the check; the other services were registered
        // by the constructor.
        if (CommonServiceFactory::ServiceExists<IEndOfGameRewardInbox>()) CommonServiceFactory::Unregister<IEndOfGameRewardInbox>();
        CommonServiceFactory::Unregister<IDiceNetworkRequestFactory>();
        CommonServiceFactory::Unregister<IGamesManager>();
        CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
        CommonServiceFactory::Unregister<EndOfGameRewardFactory>();
    }

    // The sources in the order the manager holds its cards, so comparing the result checks order
    // and number as well as kind.
    std::vector<Source> Cards() const
    {
        std::vector<Source> out;
        for (const auto& c : manager->RewardCardsData()) out.push_back(c->source);
        return out;
    }

    std::shared_ptr<GameplayTest::EndOfGameFeatures> features = std::make_shared<GameplayTest::EndOfGameFeatures>();
    std::shared_ptr<Games> games = std::make_shared<Games>();
    std::shared_ptr<EndOfGameRequests> requests = std::make_shared<EndOfGameRequests>();
    std::unique_ptr<Engine::World> world;
    EndGameManager* manager = nullptr;
    EventLog events;
};

TEST_F(EndGameManagerTest, IsRegisteredAndTogglesGameTypesByTheirExactNames)
{
    EXPECT_EQ(&CommonServiceFactory::GetService<EndGameManager>(), manager);
    EXPECT_TRUE(manager->IsNewEogoActive(GameType::PvP));
    EXPECT_FALSE(manager->IsNewEogoActive(GameType::DMS));

    auto& commands = Duvevoze::Common::CommandRegistry::Instance();
    EXPECT_TRUE(commands.Execute("ToggleNewEogo DMS"));
    EXPECT_TRUE(manager->IsNewEogoActive(GameType::DMS));
    commands.Execute("ToggleNewEogo PvP");
    EXPECT_FALSE(manager->IsNewEogoActive(GameType::PvP));
    commands.Execute("ToggleNewEogo PvP");
    EXPECT_TRUE(manager->IsNewEogoActive(GameType::PvP));

    // Names must match exactly: an unknown name, a number and a lower-case spelling all leave the
    // whole activation table as it was.
    const auto before = manager->NewEogoFeatureActivation;
    for (const char* name : {"ToggleNewEogo Chess", "ToggleNewEogo 6", "ToggleNewEogo pvp"}) commands.Execute(name);
    EXPECT_EQ(manager->NewEogoFeatureActivation, before);

    EXPECT_FALSE(manager->IsMultiCardDisplay);
    EXPECT_TRUE(commands.Execute("ToggleMultiCardDisplay"));
    EXPECT_TRUE(manager->IsMultiCardDisplay);
}

TEST_F(EndGameManagerTest, BuildsOneCardInSingleDisplayAndEveryPresentPartInMultiDisplay)
{
    // One row: the display mode, the features switched on, the cards expected in order, and
    // whether a summary card is expected.
    struct Case { bool multi; std::set<std::string> features; std::vector<Source> cards; bool summary; };
    // All rows use the same full rewards record, so differences come from the settings alone.
    // Single display gives only the earnings card. In multi display, dropping "Maze" takes the
    // maze card away (four cards become three), and dropping "Rivalries" takes the next (two
    // left). The gifting card stays without either feature.
    const std::vector<Case> cases = {
        {false, {"Rivalries", "Maze"}, {Source::PvpEarnings}, false},
        {true, {"Rivalries", "Maze"}, {Source::PvpEarnings, Source::Rivalries, Source::MazeCurrency, Source::GiftingGame}, true},
        {true, {"Rivalries"}, {Source::PvpEarnings, Source::Rivalries, Source::GiftingGame}, true},
        {true, {}, {Source::PvpEarnings, Source::GiftingGame}, true},
    };
    for (const auto& c : cases) {
        // The card counts 1, 4, 3 and 2 all differ, so the number in a failure message identifies
        // the row.
        SCOPED_TRACE(c.cards.size());
        manager->IsMultiCardDisplay = c.multi;
        features->on = c.features;
        // The manager is reused for every row, so each call has to replace the earlier cards;
        // adding to them would break the shrinking counts.
        manager->HandlePvpRewards(AllParts().get());
        EXPECT_EQ(Cards(), c.cards);
        EXPECT_EQ(static_cast<bool>(manager->SummaryCardData()), c.summary);
        if (c.summary) {
            EXPECT_EQ(manager->SummaryCardData()->source, Source::Summary);
        }
    }
}

TEST_F(EndGameManagerTest, WithoutEarningsOnlyMultiDisplayHasCardsAndAClaimedGameHasNoneThere)
{
    // Without the earnings part, single display has nothing to show. Multi display still builds
    // the gifting card, while the rivalry and maze parts are held back because this test switches
    // no feature on.
    auto noEarnings = AllParts();
    noEarnings->PvPRewards = nullptr;
    manager->HandlePvpRewards(noEarnings.get());
    EXPECT_TRUE(Cards().empty());
    manager->IsMultiCardDisplay = true;
    manager->HandlePvpRewards(noEarnings.get());
    EXPECT_EQ(Cards(), (std::vector<Source>{Source::GiftingGame}));

    // Cards of an earlier game go when the next one has no rewards record.
    manager->HandlePvpRewards(nullptr);
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(manager->SummaryCardData());

    // With no inbox to ask, the game counts as unclaimed, which is why the multi display above
    // could build cards.
    EXPECT_TRUE(manager->IsGameUnclaimed());  // no reward inbox yet
    auto inbox = std::make_shared<Inbox>();
    CommonServiceFactory::Register<IEndOfGameRewardInbox>(inbox);
    // The new inbox has an empty set, so "g1" now counts as claimed and multi display gives
    // neither cards nor a summary, even with a full rewards record.
    EXPECT_FALSE(manager->IsGameUnclaimed());
    manager->HandlePvpRewards(AllParts().get());
    EXPECT_TRUE(Cards().empty());
    EXPECT_FALSE(manager->SummaryCardData());
    manager->IsMultiCardDisplay = false;  // single display still shows the earnings
    manager->HandlePvpRewards(AllParts().get());
    EXPECT_EQ(Cards(), (std::vector<Source>{Source::PvpEarnings}));
}

TEST_F(EndGameManagerTest, ATowerGameGetsItsTowerCardOnlyWithATower)
{
    // Fills the list with a PvP card first, so the empty result after the null tower shows that
    // old cards are removed, not merely that none were added.
    manager->HandlePvpRewards(AllParts().get());
    manager->HandleDmsRewards(nullptr);
    EXPECT_TRUE(Cards().empty());
    Common::TowerInfoModel tower;
    manager->HandleDmsRewards(&tower);
    EXPECT_EQ(Cards(), (std::vector<Source>{Source::DmsEarnings}));
}

TEST_F(EndGameManagerTest, ApplyingRewardsClaimsThisGameAndRefreshesTheGamesList)
{
    manager->ApplyRewards();  // no inbox: the claim waits for the events service
    // The games list is refreshed whether or not an inbox exists; the count reaches 2 after the
    // second call.
    EXPECT_EQ(games->refreshes, 1);

    auto inbox = std::make_shared<Inbox>();
    inbox->unclaimed = {"g1"};
    CommonServiceFactory::Register<IEndOfGameRewardInbox>(inbox);
    EXPECT_TRUE(manager->IsGameUnclaimed());
    manager->ApplyRewards();
    // Two calls to ApplyRewards leave one entry here, carrying the id of the game given to
    // HandleGameOver.
    EXPECT_EQ(inbox->claims, (std::vector<std::string>{"g1"}));
    EXPECT_FALSE(manager->IsGameUnclaimed());
    EXPECT_EQ(games->refreshes, 2);
}

// The scratchers in use: the refreshes and the card screens asked for, and
// whether the switch between the two card versions has been evaluated.
class ManagerScratchers final : public IScratchersRefresh {
public:
    void UpdateScratchers() override { ++updates; }
    bool IsVersionDecided() const override { return decided; }
    void PresentScratcher() override { ++presented; }
    int updates = 0;
    int presented = 0;
    bool decided = false;
};

TEST_F(EndGameManagerTest, ClaimingRefreshesTheScratchersAndTheCardScreenWaitsForTheVersionSwitch)
{
    auto scratchers = std::make_shared<ManagerScratchers>();
    CommonServiceFactory::Register<IScratchersRefresh>(scratchers);
    manager->ApplyRewards();
    EXPECT_EQ(scratchers->updates, 1);

    // The request is remembered across frames. A step with the version undecided presents nothing,
    // and the first step after it is decided presents the screen once.
    manager->OpenScratchersOverlay();
    world->Step(1.0f / 60);
    EXPECT_EQ(scratchers->presented, 0) << "the version is not known yet";
    scratchers->decided = true;
    world->Step(1.0f / 60);
    EXPECT_EQ(scratchers->presented, 1);
    manager->OpenScratchersOverlay();  // known: at once
    EXPECT_EQ(scratchers->presented, 2);
    // The fixture's destructor does not remove this service, so the test does it; left registered,
    // it would carry over into later tests in the same process.
    CommonServiceFactory::Unregister<IScratchersRefresh>();
}

TEST_F(EndGameManagerTest, PlayersAreTakenFromTheFinishedGameAndUserIdMinusOneIsLocal)
{
    // Nobody signed in: the first seat is the device's.
    EXPECT_EQ(manager->DevicePlayer->UserId, 7);
    EXPECT_EQ(manager->OpponentPlayer->UserId, 9);
    EXPECT_FALSE(manager->IsLocalGame());
    // The local player sits in the second seat here, so a check of the first seat alone would miss
    // it. The fixture's game with 7 and 9 was not local.
    manager->HandleGameOver(Record("-1", Duvevoze::Common::GameMode::PvP, Player(0, {}), Player(-1, {})));
    EXPECT_TRUE(manager->IsLocalGame());
    manager->LocalRematch();  // no legacy board registered: nothing happens
    EXPECT_TRUE(events.alerts.empty());
}

TEST_F(EndGameManagerTest, TwoRematchTapsSendOneRequestAndTheNewGameOpensOnTheCurrentBoard)
{
    manager->PvpRematch();
    // The first request has no reply yet, so this tap is dropped and the fake still holds one
    // request.
    manager->PvpRematch();
    ASSERT_EQ(requests->sent.size(), 1u);
    EXPECT_EQ(requests->sent[0].opponent, 9);
    EXPECT_EQ(requests->sent[0].context, Duvevoze::Common::StartContext::PostGameRematch);
    EXPECT_FALSE(requests->sent[0].againstBot);
    EXPECT_TRUE(manager->IsRequestingRematch());

    auto reply = std::make_shared<Duvevoze::Common::Response<Common::GameGetResponse>>();
    reply->Data = std::make_shared<Common::GameGetResponse>();
    // The reply carries the new game "g2". The manager does not open it from this reply but
    // downloads it by id first, and opens what the download returns.
    reply->Data->Game = Record("g2", Duvevoze::Common::GameMode::PvP, Player(7, {}), Player(9, {}));
    requests->pending(reply);
    // The guard drops as soon as the creation reply arrives, before the download has finished.
    EXPECT_FALSE(manager->IsRequestingRematch());
    EXPECT_EQ(games->downloads, (std::vector<std::string>{"g2"}));

    games->pendingDownload(nullptr, reply->Data);
    ASSERT_EQ(games->opened.size(), 1u);
    EXPECT_EQ(games->opened[0], reply->Data);

    // The same handler is called again, now with neither an error nor a response. That raises one
    // alert and opens nothing, so the opened count stays at 1.
    games->pendingDownload(nullptr, nullptr);  // a failed download
    EXPECT_EQ(events.alerts.size(), 1u);  // the open-game error, texts from the string table
    EXPECT_EQ(games->opened.size(), 1u);

    manager->PvpRematch();  // the guard is down again
    EXPECT_EQ(requests->sent.size(), 2u);
}

TEST_F(EndGameManagerTest, AFailedRematchTellsBlockedRequestsApartFromEveryOtherFailure)
{
    using Reply = Duvevoze::Common::Response<Common::GameGetResponse>;
    // One row: the reply to the rematch request and the title and text of the alert it should
    // raise.
    struct Case { IDiceNetworkRequestFactory::GameReply reply; std::string title; std::string message; };
    // Only the blocked error gets its own text, which includes the opponent's name. An unrelated
    // error and a reply with neither error nor data share the general message, so an empty reply
    // counts as a failure too.
    const std::vector<Case> cases = {
        {Reply::Failure<Common::GameGetResponse>(Duvevoze::Common::Errors::Games::UserHasBlockedYou()), "Blocked Request",
         "P9 has blocked game requests from you."},
        {Reply::Failure<Common::GameGetResponse>(std::make_shared<Duvevoze::Common::Error>(500, "boom", Duvevoze::Common::HttpStatusCode{})), "Game Not Found",
         "We could not find a game at this time. Please try again in a moment."},
        {std::make_shared<Reply>(), "Game Not Found",  // neither error nor data
         "We could not find a game at this time. Please try again in a moment."},
    };
    for (const auto& c : cases) {
        // Clears the alerts of the previous row, so the single alert expected below belongs to
        // this one.
        events.Clear();
        // Every row starts a new rematch on the same manager, so each failure has to release the
        // request guard for the next one.
        manager->PvpRematch();
        requests->pending(c.reply);
        ASSERT_EQ(events.alerts.size(), 1u);
        EXPECT_EQ(events.alerts[0].Title, c.title);
        EXPECT_EQ(events.alerts[0].Message, c.message);
        // A failed creation must not go on to the download step, in any row.
        EXPECT_TRUE(games->downloads.empty());
    }

    CommonServiceFactory::Unregister<IDiceNetworkRequestFactory>();
    events.Clear();
    // There is no callback to wait for here: the alert is already present when the call returns.
    manager->PvpRematch();  // no request factory: the creation fails at once
    ASSERT_EQ(events.alerts.size(), 1u);
    EXPECT_EQ(events.alerts[0].Title, "Game Not Found");
    // Put back because the fixture's destructor unregisters this service without checking whether
    // it exists.
    CommonServiceFactory::Register<IDiceNetworkRequestFactory>(requests);
}

}  // namespace
