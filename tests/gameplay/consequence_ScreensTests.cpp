// The consequence screens: the outcome table of the base, the two-player
// screen's presentation rules and reward figures, the game-completed screen's
// trophies, reward sums and rematches, and the ranked screen's prizes.

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/config/FeatureGate.h"
#include "gameplay/game/Game.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"
#include "engine/World.h"
#include "gameplay/consequence/ConsequencePorts.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/consequence/ConsequenceScene.h"
#include "gameplay/consequence/PVPGameConsequenceViewModel.h"
#include "gameplay/consequence/RankedGameConsequenceViewModel.h"
#include "gameplay/endofgame/EndGameManager.h"
#include "engine/ui/controls/Assets.h"
#include "gameplay/game/GamePorts.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/views/GameboardViewEvents.h"
#include "records/competition/WageringRecords.h"
#include "records/economy/InventoryRecords.h"
#include "tests/gameplay/GameplayTestSupport.h"
#include "tests/support/FeatureSet.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/notify/PropertyNotifier.h"

namespace {

using namespace GameplayTest;
using namespace Zidavo::Client;
using Duvevoze::Common::EndGameRewardContext;
using Duvevoze::Common::GameMode;
using Duvevoze::Zidavo::Common::CommodityAndQuantityModel;
using Duvevoze::Zidavo::Common::DicePvPStatisticsDocument;
using Duvevoze::Zidavo::Common::RankedPlayAnteRewardData;

using Features = DiceTests::FeatureSet;

// Notes each fetch and keeps its handler without calling it, so a screen that asks goes on without
// statistics. A later fetch replaces the kept handler.
class Statistics final : public IPvpStatistics {
public:
    struct Fetch { int user, opponent; bool force; };
    std::vector<Fetch> fetches;
    Handler pending;
    void FetchPvPStats(int user, int opponent, bool force, Handler handler) override
    {
        fetches.push_back({user, opponent, force});
        pending = std::move(handler);
    }
};

class ConsequenceTutorial final : public ITutorialState {
public:
    // Read anew on each call, so a test can switch the tutorial on and off between two games.
    bool running = false;
    bool IsTutorial() const override { return running; }
};

class Standing final : public IRankedStanding {
public:
    // Empty stands for no active season.
    std::optional<Rank> rank;
    // The wins and streak of each emblem request, in the order asked.
    std::vector<std::pair<int, int>> asked;
    // The three listener methods hand over to the notifier below, so a test that raises a property
    // there reaches whoever listens to this port.
    Engine::Subscription ListenOnPropertyChanged(Handler h) override { return notices.ListenOnPropertyChanged(std::move(h)); }
    int SubscribeOnPropertyChanged(Handler h) override { return notices.SubscribeOnPropertyChanged(std::move(h)); }
    void UnsubscribeOnPropertyChanged(int id) override { notices.UnsubscribeOnPropertyChanged(id); }
    std::optional<Rank> ActiveSeasonRank() const override { return rank; }
    SpritePtr GetRankImage(int wins, int streak) const override
    {
        // The port's method is const but the request has to be noted. The cast is well defined
        // because the fixture creates the object as non-const.
        const_cast<Standing*>(this)->asked.emplace_back(wins, streak);
        // The sprite's name carries both figures, so 4 wins with a streak of 1 give "Rank4_1".
        return PlaceholderSprite("Rank" + std::to_string(wins) + "_" + std::to_string(streak));
    }
    SpritePtr GetNextRankImage() const override { return PlaceholderSprite("Next"); }
    int WinsThisRank() const override { return 2; }
    int WinsToProgress() const override { return 5; }
    float GamesToNextRank() const override { return 0.4f; }
    PropertyNotifier notices;
};

// Player1 (7, "Ann") against Player2 (9, "Bob"); nobody signed in, so Ann plays on the device.
Ptr<GameDto> Finished(Duvevoze::Common::GameStatus status, std::optional<int> winner = std::nullopt,
                      std::optional<int> resigning = std::nullopt)
{
    auto ann = Player(7, {});
    ann->DisplayName = "Ann";
    ann->Name = "Ann";
    // The reward tests count on these scores: Ann's 120 lies between the thresholds 100 and 200,
    // and Bob's 256 holds 25 full steps of 10.
    ann->Score = 120;
    auto bob = Player(9, {});
    bob->DisplayName = "Bob";
    bob->Name = "Bob";
    bob->Score = 256;
    auto game = Record("g1", GameMode::PvP, ann, bob);
    game->Status = status;
    // Stored as given, even when empty, because the outcome table also covers finished games that
    // name no winner or no resigning player.
    game->WinningPlayerId = winner;
    game->ResigningPlayerId = resigning;
    return game;
}

// A player's reward is amount times multiplier times the full threshold steps in the score, plus
// the winning bonus for the winner alone.
Ptr<EndGameRewardContext> Reward(int threshold, int amount, int multiplier, int winningBonus)
{
    auto reward = std::make_shared<EndGameRewardContext>();
    reward->Threshold = threshold;
    reward->RewardAmount = amount;
    reward->Multiplier = multiplier;
    reward->WinningBonus = winningBonus;
    return reward;
}

// Each test gets a world of its own with the consequence screens in it and the ports they use
// replaced by the fakes below. Games end through events, as the screens listen for them, and tests
// then read the screens directly.
class ConsequenceTest : public ::testing::Test {
protected:
    ConsequenceTest()
    {
        // The fakes go into the registry before the screens are built, so a screen that looks one
        // up while loading already finds it.
        CommonServiceFactory::Register<Duvevoze::Client::Services::IFeatureGate>(features);
        CommonServiceFactory::Register<IPvpStatistics>(stats);
        CommonServiceFactory::Register<ITutorialState>(tutorial);
        CommonServiceFactory::Register<IRankedStanding>(standing);
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        auto& root = BuildGameConsequenceScreens(*world);
        // The two-player screen and the tutorial's screen are instances of one class, told apart
        // by their flag. The conditional chooses which of the two pointers receives the screen.
        for (auto* screen : root.GetComponentsInChildren<PVPGameConsequenceViewModel>(true))
            (screen->_isTutorialConsequence ? tutorialScreen : pvp) = screen;
        ranked = root.GetComponentInChildren<RankedGameConsequenceViewModel>(true);
        // One frame runs before the test body, so the screens have been through a first update
        // when the first event is raised.
        world->Step(1.0f / 60);
    }
    ~ConsequenceTest() override
    {
        // The world goes first, while the ports are still registered, because screens can call
        // them as they are destroyed, for instance to give pictures back.
        world.reset();
        CommonServiceFactory::Unregister<IRankedStanding>();
        CommonServiceFactory::Unregister<ITutorialState>();
        CommonServiceFactory::Unregister<IPvpStatistics>();
        CommonServiceFactory::Unregister<Duvevoze::Client::Services::IFeatureGate>();
    }

    // Lets a shown screen's passage end, then hides it.
    void Hide(KivoGUI::ViewModel& screen)
    {
        // 120 frames of 1/60 second make two seconds.
        for (int frame = 0; frame < 120; ++frame) world->Step(1.0f / 60);
        // An inactive screen treats the next game as a new presentation. A screen still shown
        // would only change its data or, if ranked, ignore the game.
        screen.GetGameObject().SetActive(false);
        world->Step(1.0f / 60);
    }

    // Raises the event that ends a game and runs one frame, so that a screen that takes the game
    // is active on return. The passage in is not over by then; tests that need it finished step
    // further themselves.
    void GameOver(Ptr<GameDto> game, Ptr<EndGameRewardContext> reward = nullptr)
    {
        DomainEvents::Raise(GameOverEvent(std::move(game), std::move(reward), nullptr));
        world->Step(1.0f / 60);
    }

    // Held by the fixture as well as registered, so a test can set answers and read what was noted
    // while the screens use the same object.
    std::shared_ptr<Features> features = std::make_shared<Features>();
    std::shared_ptr<Statistics> stats = std::make_shared<Statistics>();
    std::shared_ptr<ConsequenceTutorial> tutorial = std::make_shared<ConsequenceTutorial>();
    std::shared_ptr<Standing> standing = std::make_shared<Standing>();
    RegisteredGamesManager games;
    std::unique_ptr<Engine::World> world;
    // The world owns the screens. These pointers dangle after world.reset(), so a test that resets
    // the world must read its screens before that.
    PVPGameConsequenceViewModel* pvp = nullptr;
    PVPGameConsequenceViewModel* tutorialScreen = nullptr;
    RankedGameConsequenceViewModel* ranked = nullptr;
};

// Ann, player 7, is the device player, and every row is seen from her side. Only the first game
// brings the screen in; the later ones replace the data of the screen already shown.
TEST_F(ConsequenceTest, OutcomeTableForTheDevicePlayer)
{
    using S = Duvevoze::Common::GameStatus;
    // A won game without a winner counts as lost, while a resigned game that names nobody counts
    // as won. An expired game is lost but has no text. A rejected game is neither won, lost nor
    // tied.
    struct Case { S status; std::optional<int> winner, resigning; int current; bool won, lost, tied; std::string text; };
    const std::vector<Case> cases = {
        {S::Won, 7, std::nullopt, 7, true, false, false, "YOU WON!"},
        {S::Won, 9, std::nullopt, 7, false, true, false, "Bob WON!"},
        {S::Won, std::nullopt, std::nullopt, 7, false, true, false, "Bob WON!"},
        {S::Tied, std::nullopt, std::nullopt, 7, false, false, true, "YOU TIED"},
        {S::Resigned, 7, 9, 7, true, false, false, "YOU WON!"},
        {S::Resigned, 9, 7, 7, false, true, false, "Bob WON!"},
        {S::Resigned, std::nullopt, std::nullopt, 7, true, false, false, "YOU WON!"},
        {S::Expired, std::nullopt, std::nullopt, 7, false, true, false, ""},
        {S::Rejected, std::nullopt, std::nullopt, 7, false, false, false, "Bob DECLINED"},
        {S::Rejected, std::nullopt, std::nullopt, 9, false, false, false, "YOU DECLINED"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(RecordModel::EnumToString(c.status) + " " + c.text);
        auto game = Finished(c.status, c.winner, c.resigning);
        // The current player decides the text of a rejected game: the other player is the one who
        // declined. With 7 current it reads "Bob DECLINED", with 9 current "YOU DECLINED".
        game->CurrentPlayerId = c.current;
        GameOver(game);
        EXPECT_EQ(pvp->GetGame(), game);
        EXPECT_EQ(pvp->DevicePlayerWonGame(), c.won);
        EXPECT_EQ(pvp->DevicePlayerLostGame(), c.lost);
        EXPECT_EQ(pvp->IsTiedGame(), c.tied);
        // An absent text and an empty one count as the same here, which is what the expired row
        // relies on.
        EXPECT_EQ(pvp->GameOutcomeText().value_or(""), c.text);
    }
}

TEST_F(ConsequenceTest, ComesInOnceFetchesStatisticsAndASecondGameOverOnlyChangesItsData)
{
    EXPECT_FALSE(pvp->GetGameObject().ActiveSelf());
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 7));
    EXPECT_TRUE(pvp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(pvp->CanDismiss());
    // The size is asserted first because the lines below index into the list.
    ASSERT_EQ(stats->fetches.size(), 1u);
    EXPECT_EQ(stats->fetches[0].user, 7);
    EXPECT_EQ(stats->fetches[0].opponent, 9);
    // The fetch is forced, and the device player comes before the opponent in its arguments.
    EXPECT_TRUE(stats->fetches[0].force);

    auto second = Finished(Duvevoze::Common::GameStatus::Tied);
    // The screen has not been hidden in between, so this game reaches it while it is shown.
    GameOver(second);
    EXPECT_EQ(pvp->GetGame(), second);
    EXPECT_TRUE(pvp->IsTiedGame());
    EXPECT_EQ(stats->fetches.size(), 1u) << "no second fetch while shown";
    EXPECT_FALSE(tutorialScreen->GetGameObject().ActiveSelf()) << "the tutorial's screen follows its own event";
    EXPECT_FALSE(ranked->GetGameObject().ActiveSelf());

    // The back control dismisses it once.
    DomainEvents::Raise(KivoGUI::HardwareBackEvent());
    // No frame has run since the back event, so dismissal is ruled out at once and not only when
    // the passage out is over. A second press in between finds nothing to dismiss.
    EXPECT_FALSE(pvp->CanDismiss());
}

// Pictures by address and frames, answered when the test says; counts what is given back.
class OpponentImages final : public IBoardPictures, public IOpponentVanityFrames {
public:
    // Handlers are kept in the order asked, so a test can answer them late or in a different
    // order.
    std::vector<std::pair<std::string, std::function<void(SpritePtr)>>> pictures;
    std::vector<std::function<void(SpritePtr)>> frames;
    // Pictures given back through the port, in order; frames are not noted here.
    std::vector<SpritePtr> released;
    void GetPicture(const std::string& url, std::function<void(SpritePtr)> handler) override
    {
        pictures.emplace_back(url, std::move(handler));
    }
    void ReleasePicture(SpritePtr picture) override { released.push_back(std::move(picture)); }
    // The equipped items are ignored: a test decides which frame arrives by what it passes to the
    // handler.
    void LoadVanityFrameSprite(const std::shared_ptr<Duvevoze::Common::EquippedVanityItems>&,
                               std::function<void(SpritePtr)> handler) override
    {
        frames.push_back(std::move(handler));
    }
};

// Once the screen is in, the opponent's defaults give way to the opponent's own
// picture (by its small picture's address) and frame; an address of "(null)"
// or none asks for no picture, and a late answer for an earlier game is
// dropped and given back.
TEST_F(ConsequenceTest, TheOpponentsOwnPictureAndFrameReplaceTheDefaults)
{
    // These ports are registered after the screens were built, so the screens have to look them up
    // when they need them.
    auto images = std::make_shared<OpponentImages>();
    CommonServiceFactory::Register<IBoardPictures>(images);
    CommonServiceFactory::Register<IOpponentVanityFrames>(images);
    struct Case { const char* name; bool ranked; std::optional<std::string> url; bool fetches; };
    for (const Case& c : {Case{"an address", false, "https://pictures/9/small.png", true},
                          Case{"ranked, an address", true, "https://pictures/9/small.png", true},
                          Case{"(null)", false, "(null)", false}, Case{"none", true, std::nullopt, false}}) {
        SCOPED_TRACE(c.name);
        // Emptied for each case, so the counts and indexes below refer to this case's presentation
        // alone.
        images->pictures.clear();
        images->frames.clear();
        auto game = Finished(Duvevoze::Common::GameStatus::Won, 7);
        // The ranked flag sends the game to the ranked screen and keeps it off the two-player one.
        game->IsRanked = c.ranked;
        game->Player2->PictureUrlSmall = c.url;
        // The two screens are of different classes, so one branch is cast to the base they share;
        // the other then converts to it and a single reference can serve both.
        PVPGameCompletedViewModel& screen = c.ranked ? static_cast<PVPGameCompletedViewModel&>(*ranked) : *pvp;
        GameOver(game);
        for (int frame = 0; frame < 120; ++frame) world->Step(1.0f / 60);  // the passage in ends
        // Only the picture depends on the address. The frame is requested in every case, as the
        // next line checks.
        ASSERT_EQ(images->pictures.size(), c.fetches ? 1u : 0u);
        ASSERT_EQ(images->frames.size(), 1u);
        // Nothing has been answered yet, so the default has to be showing, also when the same
        // screen showed another picture in an earlier case.
        EXPECT_EQ(screen.OpponentProfilePicture()->texture->name, "DefaultProfilePicture");
        auto frame = PlaceholderSprite("Frame9");
        images->frames[0](frame);
        EXPECT_EQ(screen.OpponentVanityFrame(), frame);
        if (c.fetches) {
            EXPECT_EQ(images->pictures[0].first, *c.url);
            auto picture = PlaceholderSprite("Bob");
            images->pictures[0].second(picture);
            EXPECT_EQ(screen.OpponentProfilePicture(), picture);
        }
        // Hidden so the next case on this screen is a fresh presentation with its own requests.
        Hide(screen);
    }
    // Two presentations: the first game's picture arrives after the second's defaults.
    images->pictures.clear();
    // What the cases above gave back must not count: from here on the list is compared as a whole.
    images->released.clear();
    auto first = Finished(Duvevoze::Common::GameStatus::Won, 7);
    first->Player2->PictureUrlSmall = "https://pictures/first.png";
    GameOver(first);
    for (int frame = 0; frame < 120; ++frame) world->Step(1.0f / 60);
    // The first game's picture is still unanswered when its screen is hidden, which makes its
    // answer a late one.
    Hide(*pvp);
    auto second = Finished(Duvevoze::Common::GameStatus::Tied);
    second->Player2->PictureUrlSmall = "https://pictures/second.png";
    GameOver(second);
    for (int frame = 0; frame < 120; ++frame) world->Step(1.0f / 60);
    // One request for each presentation: index 0 belongs to the first game and index 1 to the
    // second.
    ASSERT_EQ(images->pictures.size(), 2u);
    auto late = PlaceholderSprite("Late"), current = PlaceholderSprite("Current");
    images->pictures[1].second(current);
    // Answered last on purpose. A screen that simply took the latest answer would now show "Late"
    // for the second game.
    images->pictures[0].second(late);
    EXPECT_EQ(pvp->OpponentProfilePicture(), current);
    EXPECT_EQ(images->released, std::vector<SpritePtr>{late});
    // Destroying the screen gives back the picture it still shows, so "Current" joins "Late" in
    // the list. This has to happen while the pictures port is registered.
    world.reset();
    EXPECT_EQ(images->released, (std::vector<SpritePtr>{late, current}));
    CommonServiceFactory::Unregister<IOpponentVanityFrames>();
    CommonServiceFactory::Unregister<IBoardPictures>();
}

TEST_F(ConsequenceTest, GamesWithScreensOfTheirOwnAndTheTutorialAreSkipped)
{
    // Each entry marks an otherwise ordinary won game in one way, so a game that is not skipped
    // points to the one mark that was missed.
    const std::vector<std::function<void(GameDto&)>> kinds = {
        [](GameDto& g) { g.IsRanked = true; },
        [](GameDto& g) { g.TreeClimbKey = ""; },
        [](GameDto& g) { g.TournamentId = "t1"; },
        [](GameDto& g) { g.PvPWageringTier = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringTierDto>(); },
        [](GameDto& g) { g.SitAndGoTierId = 3; },
    };
    for (size_t i = 0; i < kinds.size(); ++i) {
        SCOPED_TRACE(i);
        auto game = Finished(Duvevoze::Common::GameStatus::Won, 7);
        // Applied to a new game on every pass, so marks do not add up.
        kinds[i](*game);
        GameOver(game);
        EXPECT_FALSE(pvp->GetGameObject().ActiveSelf());
    }
    auto sitAndGoOff = Finished(Duvevoze::Common::GameStatus::Won, 7);
    sitAndGoOff->SitAndGoTierId = -1;
    // The same game is raised twice, with the tutorial running and then without. Only the tutorial
    // differs, so it alone accounts for the first game being skipped.
    tutorial->running = true;
    GameOver(sitAndGoOff);
    EXPECT_FALSE(pvp->GetGameObject().ActiveSelf()) << "the tutorial runs";
    tutorial->running = false;
    GameOver(sitAndGoOff);
    EXPECT_TRUE(pvp->GetGameObject().ActiveSelf()) << "a sit-and-go tier of -1 is none";
}

TEST_F(ConsequenceTest, TheTutorialInstancePresentsTheTutorialsGame)
{
    // The tutorial's game ends with an event of its own, raised here directly because the GameOver
    // helper sends the ordinary one.
    GameboardEvents::TutorialGameOverEvent over;
    over.Game = Finished(Duvevoze::Common::GameStatus::Won, 7);
    DomainEvents::Raise(over);
    world->Step(1.0f / 60);
    EXPECT_TRUE(tutorialScreen->GetGameObject().ActiveSelf());
    // The player cannot navigate away from the tutorial's screen while it shows.
    EXPECT_TRUE(tutorialScreen->IsNavigationLocked());
    EXPECT_FALSE(pvp->GetGameObject().ActiveSelf());
    EXPECT_TRUE(stats->fetches.empty()) << "the tutorial's screen fetches nothing";
}

TEST_F(ConsequenceTest, BonusBannerBelowTheThresholdOnlyForTheWinner)
{
    // Ann has 120 points: below a threshold of 200, so only a winning bonus brings the banner.
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 7), Reward(200, 10, 3, 5));
    // Ann won, so the bonus of 5 is hers even though 120 points do not reach 200.
    EXPECT_TRUE(pvp->ShowBonusDiamondsBanner());
    // The reward is the same but Bob wins, so Ann gets neither bonus nor score share. The screen
    // stays shown throughout this test, and the banner follows each new reward.
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 9), Reward(200, 10, 3, 5));
    EXPECT_FALSE(pvp->ShowBonusDiamondsBanner());
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 9), Reward(100, 10, 3, 0));
    EXPECT_TRUE(pvp->ShowBonusDiamondsBanner()) << "at the threshold with a multiplier above 1";
    // 120 still reaches 100, but a multiplier of 1 multiplies nothing and there is no bonus, so no
    // banner is shown.
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 9), Reward(100, 10, 1, 0));
    EXPECT_FALSE(pvp->ShowBonusDiamondsBanner());
}

TEST_F(ConsequenceTest, ANewEndOfGameOverlayForTwoPlayerGamesTakesTheGame)
{
    // The feature is switched on before the manager exists, so it is already on when the manager
    // first runs.
    features->on = {"EndOfGameOverlay"};
    auto& manager = world->CreateObject("Singletons").AddComponent<EndGameManager>();
    world->Step(1.0f / 60);
    // Checked first, since the screen staying away below means something only if the overlay is
    // active for two-player games.
    ASSERT_TRUE(manager.IsNewEogoActive(GameType::PvP));
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 7));
    EXPECT_FALSE(pvp->GetGameObject().ActiveSelf());
    // The feature itself stays on; turning off the entry for this one game type is enough to give
    // the game back to the screen.
    manager.NewEogoFeatureActivation[GameType::PvP] = false;
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 7));
    EXPECT_TRUE(pvp->GetGameObject().ActiveSelf());
}

// The recurring challenges' gift-complete manager, answering as told.
class GiftHandOver final : public IGiftCompleteHandOver, public PropertyNotifier {
public:
    // Both bases declare these listener methods, so each is overridden here and passed on to the
    // notifier, which keeps the listeners.
    Engine::Subscription ListenOnPropertyChanged(Handler handler) override { return PropertyNotifier::ListenOnPropertyChanged(std::move(handler)); }
    int SubscribeOnPropertyChanged(Handler handler) override { return PropertyNotifier::SubscribeOnPropertyChanged(std::move(handler)); }
    void UnsubscribeOnPropertyChanged(int id) override { PropertyNotifier::UnsubscribeOnPropertyChanged(id); }
    // Counts the games handed over, so a test can show that following the screen did not hand one
    // over.
    void HandlerGameOver(std::shared_ptr<Game>, Ptr<Duvevoze::Zidavo::Common::DicePvPStatisticsDocument>) override { ++handed; }
    bool RcGiftCompleteShowed() const override { return showed; }
    bool RcGiftCompleteShowing() const override { return showing; }
    bool MisteryDiceRevealAnimationShowing() const override { return false; }
    bool RcGiftCompleteRematch() const override { return false; }
    int handed = 0;
    bool showed = false;
    bool showing = false;
};

// A screen loaded while the recurring challenges are on follows the
// gift-complete screen from the moment its manager is there, before any game ends.
TEST_F(ConsequenceTest, TheGiftCompleteScreenIsFollowedFromTheLoadOnceItsManagerIsThere)
{
    // Switched on before the screen below is loaded. The fixture's own screens were built with the
    // feature off, so this test adds one of its own.
    features->on = {"RecurringChallenges"};
    auto& screen = world->CreateObject("Loaded").AddComponent<PVPGameConsequenceViewModel>();
    screen.OnLoaded();
    world->Step(1.0f / 60);
    // The manager appears a frame after the screen was loaded, so the screen cannot have found it
    // then and has to keep looking for it.
    auto gift = std::make_shared<GiftHandOver>();
    CommonServiceFactory::Register<IGiftCompleteHandOver>(gift);
    // A few frames give the screen time to notice the manager and start listening before the first
    // notice is raised.
    for (int frame = 0; frame < 3; ++frame) world->Step(1.0f / 60);
    // The flag changes before the notice, because a listener reads the property when it is told of
    // the change.
    gift->showing = true;
    gift->RaisePropertyChanged("RcGiftCompleteShowing");
    EXPECT_TRUE(screen.RcGiftCompleteShowing());
    gift->showed = true;
    gift->RaisePropertyChanged("RcGiftCompleteShowed");
    EXPECT_TRUE(screen.RcGiftCompleteShowed());
    EXPECT_EQ(gift->handed, 0) << "no game has ended";
    CommonServiceFactory::Unregister<IGiftCompleteHandOver>();
}

// The login screen a guest is offered when the tutorial's screen ends the tutorial.
class ConsequenceLoginScreen final : public IConsequenceLogin {
public:
    // Only counts, so the screen's offer can be checked without any login taking place.
    void ShowGuestLogin() override { ++shown; }
    int shown = 0;
};

TEST_F(ConsequenceTest, EndingTheTutorialOffersAGuestTheLoginScreenOnly)
{
    using Duvevoze::Client::Services::UserService;
    auto login = std::make_shared<ConsequenceLoginScreen>();
    CommonServiceFactory::Register<IConsequenceLogin>(login);
    // The service starts without a user, which is the guest case; setting a user further down
    // turns the same service into the signed-in case.
    auto users = std::make_shared<UserService>();
    CommonServiceFactory::Register<UserService>(users);
    // A signed-in user is kept in memory only.
    Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
    // Registered along with the user service and in place before SetUser is called.
    CommonServiceFactory::Register<Duvevoze::Common::ISerializer>(
        std::make_shared<Duvevoze::Common::ProtobufSerializer>(std::make_shared<const Zidavo::Client::Serializers>()));
    tutorialScreen->TutorialEnd();
    EXPECT_EQ(login->shown, 1) << "nobody signed in";
    auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
    user->Id = 7;
    users->SetUser(user);
    // The counter stays at 1 from the first call, so this second end of the tutorial added no
    // offer.
    tutorialScreen->TutorialEnd();
    EXPECT_EQ(login->shown, 1) << "a signed-in player is not asked";
    CommonServiceFactory::Unregister<Duvevoze::Common::ISerializer>();
    // The flag is static, so it is restored for later tests along with the registry entries.
    Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = true;
    CommonServiceFactory::Unregister<UserService>();
    CommonServiceFactory::Unregister<IConsequenceLogin>();
}

// The sign of the streak tells whose it is: positive for the device player, negative for the
// opponent. Its size picks the trophy.
TEST_F(ConsequenceTest, TrophiesFollowTheStreakLength)
{
    struct Case { int streak; std::string trophy; bool mine, theirs; };
    // At 3 the trophy is gold, at 2 silver and at 1 bronze. A streak of -3 is gold again, but the
    // opponent's. At 0 nobody defends a title, yet the bronze picture is still returned, so the
    // two champion flags are what tells whether there is a champion.
    for (const Case& c : std::vector<Case>{{3, "PVPGoldTrophy", true, false},
                                           {2, "PVPSilverTrophy", true, false},
                                           {1, "PVPBronzeTrophy", true, false},
                                           {0, "PVPBronzeTrophy", false, false},
                                           {-3, "PVPGoldTrophy", false, true}}) {
        SCOPED_TRACE(c.streak);
        auto document = std::make_shared<DicePvPStatisticsDocument>();
        document->WinLossStreak = c.streak;
        // Handed to the screen directly, without a finished game or a fetch.
        pvp->SetPvpStatsData(document);
        EXPECT_EQ(pvp->PlayerDefendingChampStreak(), std::abs(c.streak));
        EXPECT_EQ(pvp->PlayerDefendingChamp(), c.mine);
        EXPECT_EQ(pvp->OpponentDefendingChamp(), c.theirs);
        const auto trophy = pvp->DefendingChampTexture();
        // Sprite and texture are both asserted because the next line reads through them.
        ASSERT_TRUE(trophy && trophy->texture);
        EXPECT_EQ(trophy->texture->name, c.trophy);
    }
}

TEST_F(ConsequenceTest, RewardIsTheBonusPlusTheRewardPerThresholdSteps)
{
    // Bob scores 256: 2 x 3 x (256 / 10 = 25) = 150, and the winner's bonus of 40 on top.
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 9), Reward(10, 2, 3, 40));
    // The division drops the remainder, so the 6 points above 250 earn nothing.
    EXPECT_EQ(pvp->ComputeRewardAmount(9), 190);
    EXPECT_EQ(pvp->OpponentRewardAmount(), 190);
    EXPECT_TRUE(pvp->OpponentWonDiamonds());
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 7), Reward(10, 2, 3, 40));
    // Bob's score share is unchanged; only the 40 is gone, because Ann won this time.
    EXPECT_EQ(pvp->ComputeRewardAmount(9), 150);
    // No positive threshold: no score share, the bonus still counts.
    for (int threshold : {0, -5}) {
        // Zero would otherwise be a divisor, and a negative threshold would give negative steps.
        GameOver(Finished(Duvevoze::Common::GameStatus::Won, 9), Reward(threshold, 2, 3, 40));
        EXPECT_EQ(pvp->ComputeRewardAmount(9), 40) << threshold;
        // Ann lost, so she has neither a score share nor a bonus left.
        EXPECT_EQ(pvp->ComputeRewardAmount(7), 0) << threshold;
    }
    // Figures past the counter's range saturate instead of overflowing.
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 9), Reward(1, 1 << 20, 1 << 20, 40));
    // The share is 2^20 times 2^20 times 256 steps, which is 2^48, while a 32-bit counter ends at
    // 2147483647. The sum has to be worked out in a wider type or limited along the way.
    EXPECT_EQ(pvp->ComputeRewardAmount(9), std::numeric_limits<int32_t>::max());
    pvp->SetEndGameReward(nullptr);
    // Bob is still the winner of the game shown, but without a reward context there is no bonus to
    // give him.
    EXPECT_EQ(pvp->ComputeRewardAmount(9), 0);
}

// The pictures port: the addresses asked for, each answered by the test; the pictures given back.
class ConsequencePictures final : public IBoardPictures {
public:
    void GetPicture(const std::string& url, std::function<void(SpritePtr)> handler) override
    {
        // Nothing is answered here; the handler waits until the test calls it with a sprite.
        asked.push_back({url, std::move(handler)});
    }
    void ReleasePicture(SpritePtr picture) override { released.push_back(std::move(picture)); }
    std::vector<std::pair<std::string, std::function<void(SpritePtr)>>> asked;
    std::vector<SpritePtr> released;
};

// The games layer's presence text, one icon for every player.
class ConsequencePresence final : public IPlayerPresenceText {
public:
    // The text is a sprite tag, which the screen puts in front of the opponent's name.
    std::string PresenceString(const Duvevoze::Zidavo::Common::PlayerDto&) const override { return "<sprite name=\"PresenceGreen\">"; }
};

TEST_F(ConsequenceTest, ThePlayersPictureAndTheOpponentsPresence)
{
    // Both fakes are locals registered as plain objects, so they have to be unregistered before
    // the test returns, and the world has to be gone before them.
    ConsequencePictures pictures;
    ConsequencePresence presence;
    CommonServiceFactory::Register<IBoardPictures>(pictures);
    CommonServiceFactory::Register<IPlayerPresenceText>(presence);
    auto game = Finished(Duvevoze::Common::GameStatus::Won, 7);
    // The device player's picture goes by the medium address, while the opponent's goes by the
    // small one.
    game->Player1->PictureUrlMedium = std::string("https://p/ann");
    GameOver(game);
    // Stops at the first request and gives up after two seconds, in which case the size check
    // below fails.
    for (int frame = 0; frame < 120 && pictures.asked.empty(); ++frame) world->Step(1.0f / 60);
    ASSERT_EQ(pictures.asked.size(), 1u) << "the device player's medium picture";
    EXPECT_EQ(pictures.asked[0].first, "https://p/ann");
    const SpritePtr ann = PlaceholderSprite("ann");
    pictures.asked[0].second(ann);
    EXPECT_EQ(pvp->PlayerProfilePicture(), ann);
    // The tag comes directly before the name with no space between them, and the plain name on the
    // next line stays free of it.
    EXPECT_EQ(pvp->OpponentNameWithPresence(), "<sprite name=\"PresenceGreen\">Bob");
    EXPECT_EQ(pvp->OpponentName(), "Bob");
    world.reset();  // the screen goes: its delivered picture is given back
    ASSERT_EQ(pictures.released.size(), 1u);
    EXPECT_EQ(pictures.released[0], ann);
    // Reached only after the world was reset, so no screen is left that could still ask for these
    // ports.
    CommonServiceFactory::Unregister<IPlayerPresenceText>();
    CommonServiceFactory::Unregister<IBoardPictures>();
}

TEST_F(ConsequenceTest, LegacyLocalRematchWithoutThePvpBoardStays)
{
    auto game = Finished(Duvevoze::Common::GameStatus::Won, 7);
    // An opponent id of -1 makes the rematch a local one, so this test needs no request factory.
    game->Player2->UserId = -1;
    GameOver(game);
    ASSERT_TRUE(pvp->GetGameObject().ActiveSelf());
    pvp->Rematch();  // the fake games manager plays on the legacy board, and there is no PvP board
    world->Step(1.0f / 60);
    // With no board to go to, the screen must not close, or the player would be left with neither.
    EXPECT_TRUE(pvp->GetGameObject().ActiveSelf());
}

class Requests final : public IDiceNetworkRequestFactory {
public:
    // Submitting a turn is part of the port but does nothing here; the rematch goes through the
    // method below.
    void DmsSubmitTurn(const std::string&, const std::string&, int, RollArrays, int, bool,
                       std::function<void(PlayTurnReply)>) override {}
    void CreatePvpBuddyGame(int32_t opponentId, Duvevoze::Common::StartContext, bool,
                            std::function<void(GameReply)> callback) override
    {
        // One entry for each request sent, so a repeated tap would show up as a second 9.
        opponents.push_back(opponentId);
        // Keeping the callback holds the request open, which lets the test look at the screen
        // while it waits.
        pending = std::move(callback);
    }
    std::vector<int32_t> opponents;
    std::function<void(GameReply)> pending;
};

TEST_F(ConsequenceTest, OnlineRematchSendsOneRequestAndAReplyWithoutDataOnlyLogs)
{
    auto requests = std::make_shared<Requests>();
    CommonServiceFactory::Register<IDiceNetworkRequestFactory>(requests);
    // Collects the alerts raised during the test, so that both their absence and their title can
    // be checked.
    EventLog events;
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 7));
    pvp->Rematch();
    pvp->Rematch();
    EXPECT_EQ(requests->opponents, std::vector<int32_t>{9}) << "a second tap while requesting does nothing";
    EXPECT_TRUE(pvp->IsRequestingRematch());
    using Reply = Duvevoze::Common::Response<Duvevoze::Zidavo::Common::GameGetResponse>;
    // A reply that exists but carries no data ends the request without an alert. A null reply, as
    // used further down, is the failure that does show one.
    requests->pending(std::make_shared<Reply>());
    // The flag has to be cleared on this path too, otherwise the next Rematch would be taken for a
    // repeated tap and send nothing.
    EXPECT_FALSE(pvp->IsRequestingRematch());
    EXPECT_TRUE(events.alerts.empty());
    EXPECT_TRUE(pvp->GetGameObject().ActiveSelf());
    // A failed request shows the game-not-found alert.
    pvp->Rematch();
    // This is the callback of the third tap, which replaced the one answered above.
    requests->pending(nullptr);
    ASSERT_EQ(events.alerts.size(), 1u);
    EXPECT_EQ(events.alerts[0].Title, "Game Not Found");
    CommonServiceFactory::Unregister<IDiceNetworkRequestFactory>();
}

// ---------------------------------------------------------------- ranked

Ptr<RankedPlayAnteRewardData> Ante(int ante, int win)
{
    // Cost and prize use the same commodity, so the expected texts on the ranked screen differ
    // only in side and quantity.
    auto data = std::make_shared<RankedPlayAnteRewardData>();
    data->AnteCost = std::make_shared<CommodityAndQuantityModel>();
    data->AnteCost->CommodityKey = "ZizizevEdud";
    data->AnteCost->Quantity = ante;
    data->WinRewards = RecordModel::MakeArray<Ptr<CommodityAndQuantityModel>>();
    auto reward = std::make_shared<CommodityAndQuantityModel>();
    reward->CommodityKey = "ZizizevEdud";
    reward->Quantity = win;
    data->WinRewards->push_back(reward);
    return data;
}

Ptr<GameDto> RankedGame(Duvevoze::Common::GameStatus status, std::optional<int> winner)
{
    auto game = Finished(status, winner);
    game->IsRanked = true;
    // The creator's figures are 10 and 18 and the other player's 20 and 36. All four differ, so a
    // prize taken from the wrong side or the wrong field shows up as a wrong number.
    game->PlayerCreatedRankedPlayAnteRewards = Ante(10, 18);
    game->Player2RankedPlayAnteRewards = Ante(20, 36);
    return game;
}

// The ranked play button asks for ranked play's menu; the screen leaves only
// once the menu is loaded, and without the menu's opener nothing happens.
TEST_F(ConsequenceTest, TheRankedPlayButtonLeavesOnceTheMenuIsLoaded)
{
    class Menu final : public IConsequenceRankedMenu {
    public:
        std::vector<std::function<void()>> asked;
        // The callback is kept and not run, so the test decides when the menu counts as loaded.
        void OpenRankedMenu(std::function<void()> whenLoaded) override { asked.push_back(std::move(whenLoaded)); }
    };
    GameOver(RankedGame(Duvevoze::Common::GameStatus::Won, 7));
    // Two seconds let the passage in finish, so the press below meets a screen that is fully
    // shown.
    for (int frame = 0; frame < 120; ++frame) world->Step(1.0f / 60);
    ASSERT_TRUE(ranked->IsActiveAndEnabled());
    // The method is found by name and parameter count at run time, so renaming it would fail at
    // the assertion below and not when compiling.
    const Engine::MethodInfo* press = ranked->GetType().FindMethod("EnterVizaDidav", 0);
    ASSERT_NE(press, nullptr);
    press->Invoke(*ranked, {});
    EXPECT_TRUE(ranked->IsActiveAndEnabled()) << "no opener, nothing happens";
    auto menu = std::make_shared<Menu>();
    CommonServiceFactory::Register<IConsequenceRankedMenu>(menu);
    press->Invoke(*ranked, {});
    ASSERT_EQ(menu->asked.size(), 1u);
    // Half a second passes with the menu still loading; a screen that left on the press itself
    // would have begun to go by now.
    for (int frame = 0; frame < 30; ++frame) world->Step(1.0f / 60);
    EXPECT_TRUE(ranked->IsActiveAndEnabled()) << "it waits for the menu";
    // Reports the menu as loaded. The frames that follow give the passage out two seconds to end
    // before the screen is checked.
    menu->asked[0]();
    for (int frame = 0; frame < 120; ++frame) world->Step(1.0f / 60);
    EXPECT_FALSE(ranked->GetGameObject().ActiveSelf());
    CommonServiceFactory::Unregister<IConsequenceRankedMenu>();
}

TEST_F(ConsequenceTest, RankedPrizesOnEachSide)
{
    const std::string diamond = CommoditySpriteTag("ZizizevEdud");
    // The left side is the device player's and the right side the opponent's. In a tie each gets
    // the own ante back, 10 and 20. Otherwise the winner's side shows the winner's reward, 18 or
    // 36, and the other side stays blank.
    struct Case { Duvevoze::Common::GameStatus status; std::optional<int> winner; std::string left, right; };
    const std::vector<Case> cases = {
        {Duvevoze::Common::GameStatus::Tied, std::nullopt, "+ 10" + diamond, "+ 20" + diamond},
        {Duvevoze::Common::GameStatus::Won, 7, "+ 18" + diamond, ""},
        {Duvevoze::Common::GameStatus::Won, 9, "", "+ 36" + diamond},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.left + "|" + c.right);
        // A ranked screen still shown ignores further games, so it has to be hidden before every
        // row. On the first row it is not showing yet.
        Hide(*ranked);
        GameOver(RankedGame(c.status, c.winner));
        ASSERT_TRUE(ranked->GetGameObject().ActiveSelf());
        EXPECT_EQ(ranked->WinRewardLeftSide(), c.left);
        EXPECT_EQ(ranked->WinRewardRightSide(), c.right);
        EXPECT_FALSE(pvp->GetGameObject().ActiveSelf()) << "ranked games skip the two-player screen";
    }
    // A tie would normally fill both sides; with no ante data on either player, both have to come
    // out blank.
    auto noAntes = RankedGame(Duvevoze::Common::GameStatus::Tied, std::nullopt);
    noAntes->PlayerCreatedRankedPlayAnteRewards = nullptr;
    noAntes->Player2RankedPlayAnteRewards = nullptr;
    Hide(*ranked);
    GameOver(noAntes);
    EXPECT_EQ(ranked->WinRewardLeftSide(), "");
    EXPECT_EQ(ranked->WinRewardRightSide(), "");
}

TEST_F(ConsequenceTest, RankedIgnoresOtherGamesAndRepeatsAndRecomputesOnSeasonsUpdated)
{
    GameOver(Finished(Duvevoze::Common::GameStatus::Won, 7));
    EXPECT_FALSE(ranked->GetGameObject().ActiveSelf()) << "not ranked";

    // No active season: the device player's emblem is the one of 0 wins and no streak.
    auto first = RankedGame(Duvevoze::Common::GameStatus::Won, 7);
    // The opponent's emblem comes from the rank in the game's record, whereas the device player's
    // comes from the standing port.
    auto rank = std::make_shared<Duvevoze::Zidavo::Common::RankedPlayRankModel>();
    rank->Wins = 4;
    rank->MasterWinStreak = 1;
    first->Player2->RankedPlayRank = rank;
    GameOver(first);
    ASSERT_TRUE(ranked->GetGameObject().ActiveSelf());
    // The device player's emblem is asked for first and the opponent's second; the indexes at the
    // end of this test depend on that order.
    EXPECT_EQ(standing->asked, (std::vector<std::pair<int, int>>{{0, 0}, {4, 1}}));
    // Made of the port's wins in this rank, 2, and the wins needed to progress, 5.
    EXPECT_EQ(ranked->RankProgress(), "2/5");

    GameOver(RankedGame(Duvevoze::Common::GameStatus::Won, 9));
    EXPECT_EQ(ranked->GetGame()->GameId, first->GameId);
    // Had the second game been taken, Bob's win would have left this side blank and put "+ 36" on
    // the other.
    EXPECT_EQ(ranked->WinRewardLeftSide(), "+ 18" + CommoditySpriteTag("ZizizevEdud")) << "already shown: unchanged";

    // The rank is set before the notice, because the screen reads it while handling the notice.
    standing->rank = IRankedStanding::Rank{3, 2};
    standing->notices.RaisePropertyChanged("SeasonsUpdated");
    // Both emblems are asked for again, two requests on top of the first two, so index 2 is the
    // device player's new one with 3 wins and a streak of 2.
    ASSERT_EQ(standing->asked.size(), 4u);
    EXPECT_EQ(standing->asked[2], (std::pair<int, int>{3, 2}));
}

}  // namespace
