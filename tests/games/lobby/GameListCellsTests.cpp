// The next-game and completed-game cells: the one-day countdown counted down
// locally, the last-move and game-over lines, opening (the wagering
// challenge's dialog, one download per tap), dismissing, and pictures.
#include <gtest/gtest.h>

#include "engine/ui/Graphic.h"
#include "engine/ui/controls/Assets.h"
#include "engine/ui/PointerEvents.h"
#include "gameplay/board/GameboardEvents.h"
#include "games/lobby/GameListCells.h"
#include "games/lobby/MainMenuServices.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "ui/framework/bindings/PropertyBinding.h"
#include "ui/framework/commands/GestureBindings.h"
#include "tests/core/LogCapture.h"
#include "tests/games/lobby/CellFakes.h"
#include "tests/games/lobby/GameCellFixture.h"
#include "ui/widgets/text/TimeSpanExtensions.h"

namespace GameCellTests {
namespace {

using Duvevoze::Zidavo::Common::RollCategory;
using KivoGUI::AlertEvent;
using Duvevoze::Zidavo::Common::LastRollDto;

class RewardsFake : public IMenuEventRewards {
public:
    void ClaimRewardsForGameId(const std::string& id) override { claimed.push_back(id); }
    std::vector<std::string> claimed;
};

class ListCellTest : public GameCellTest {
protected:
    ListCellTest() { RegisterGameListCellTemplates(world); }
    ~ListCellTest() override {
        CommonServiceFactory::Unregister<ICellWagering>();
        CommonServiceFactory::Unregister<ICellTextures>();
        CommonServiceFactory::Unregister<IMenuEventRewards>();
    }
    template <class TCell>
    TCell& Make(const char* templateName, const Ptr<GameInfoDto>& summary) {
        Engine::GameObject& row = *world.Instantiate(templateName);
        auto& cell = *row.GetComponent<TCell>();
        cell.SetData(Engine::Value::BoxShared(summary));
        return cell;
    }
    NextGameCellViewModel& Next(const Ptr<GameInfoDto>& s) { return Make<NextGameCellViewModel>(NextGameCellTemplateName, s); }
    CompletedGameCellViewModel& Completed(const Ptr<GameInfoDto>& s) {
        return Make<CompletedGameCellViewModel>(CompletedGameCellTemplateName, s);
    }
    static Ptr<GameInfoDto> Wagering(Ptr<GameInfoDto> game) {
        game->PvPWageringTier = std::make_shared<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
        game->PvPWageringTier->TierKey = "gold";
        return game;
    }
};

TEST_F(ListCellTest, ALastMoveThirtyHoursAgoIsTimesUpAtOnce) {
    auto game = Wagering(Summary());
    game->LastMoveDate = Now() - TimeSpan::FromSeconds(30 * 3600);
    auto& cell = Next(game);
    EXPECT_EQ(cell.TimeRemaining(), "Time's up.");
    EXPECT_FALSE(cell.IsCountingDown()) << "no waiting";
    Step();
    EXPECT_EQ(CellText(cell, "TimeRemaining"), "Time's up.");
}

TEST_F(ListCellTest, WithoutALastMoveTheDayCountsFromCreationLocally) {
    auto game = Wagering(Summary());
    game->CreatedDate = Now() - TimeSpan::FromSeconds(3600);  // 22 h 59 min 59 s left
    auto& cell = Next(game);
    const TimeSpan left = TimeSpan::FromSeconds(22 * 3600 + 59 * 60 + 59);
    EXPECT_EQ(cell.TimeRemaining(), TimeSpanExtensions::FriendlyText(left - TimeSpan::FromSeconds(1)));
    EXPECT_TRUE(cell.IsCountingDown());
    clock->now = clock->now + TimeSpan::FromSeconds(5 * 3600);  // the clock is not read again
    Step(1, 1.0f);
    Step(1, 0.01f);
    EXPECT_EQ(cell.TimeRemaining(), TimeSpanExtensions::FriendlyText(left - TimeSpan::FromSeconds(2)));
    cell.GetGameObject().SetActive(false);
    EXPECT_FALSE(cell.IsCountingDown()) << "disabling stops it";
}

// The last second is shown before the time is up, a step later.
TEST_F(ListCellTest, TheCountdownShowsItsLastSecondThenTimesUp) {
    auto game = Wagering(Summary());
    game->LastMoveDate = Now() - (NextGameCellViewModel::OneDay() - TimeSpan::FromSeconds(2));
    auto& cell = Next(game);
    EXPECT_EQ(cell.TimeRemaining(), TimeSpanExtensions::FriendlyText(TimeSpan::FromSeconds(1)));
    Step(1, 1.0f);
    Step(1, 0.01f);
    EXPECT_EQ(cell.TimeRemaining(), TimeSpanExtensions::FriendlyText(TimeSpan::FromSeconds(0)));
    EXPECT_TRUE(cell.IsCountingDown());
    Step(1, 1.0f);
    Step(1, 0.01f);
    EXPECT_EQ(cell.TimeRemaining(), "Time's up.");
    EXPECT_FALSE(cell.IsCountingDown());
}

TEST_F(ListCellTest, AnOrdinaryGameHasNoCountdown) {
    auto& cell = Next(Summary());
    EXPECT_FALSE(cell.IsCountingDown());
    EXPECT_EQ(cell.TimeRemaining(), "");
}

TEST_F(ListCellTest, LastMoveShortTable) {
    struct Case {
        const char* name;
        GameStatus status;
        std::optional<std::string> lastMove;
        std::optional<std::pair<int, int>> roll;  // ordinal, points
        const char* expected;
    };
    const std::vector<Case> cases{
        {"searching without a move", GameStatus::Searching, std::nullopt, std::nullopt, "Currently finding you an opponent"},
        {"no move", GameStatus::Playing, std::string(), std::nullopt, "No turns have been made"},
        {"requested", GameStatus::Requested, "Rolled", std::make_pair(8, 25), "Game Requested"},
        {"points -1: the raw move", GameStatus::Playing, "Scratched", std::make_pair(8, -1), "Scratched"},
        {"full house for 25", GameStatus::Playing, "Rolled", std::make_pair(8, 25), "25 points on \n full house"},
        {"chance for 0", GameStatus::Playing, "Rolled", std::make_pair(12, 0), "0 points on \n chance"},
        {"ordinal 13: the raw move", GameStatus::Playing, "Rolled", std::make_pair(13, 25), "Rolled"},
        {"no roll: the raw move", GameStatus::Playing, "Rolled", std::nullopt, "Rolled"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = Summary("g1", c.status);
        game->LastMove = c.lastMove;
        if (c.roll) {
            game->LastRoll = std::make_shared<LastRollDto>();
            game->LastRoll->Category = static_cast<RollCategory>(c.roll->first);
            game->LastRoll->Points = c.roll->second;
        }
        EXPECT_EQ(Next(game).LastMoveShort(), c.expected);
    }
}

TEST_F(ListCellTest, GameOverSummaryTable) {
    struct Case {
        const char* name;
        GameStatus status;
        std::optional<int32_t> winner, resigner, player2;
        const char* expected;
    };
    const std::vector<Case> cases{
        {"I resigned", GameStatus::Resigned, std::nullopt, kMe, std::nullopt, "You lost!"},
        {"they resigned", GameStatus::Resigned, std::nullopt, kThem, std::nullopt, "You won!"},
        {"won without a winner", GameStatus::Won, std::nullopt, std::nullopt, std::nullopt, "You lost!"},
        {"I won", GameStatus::Won, kMe, std::nullopt, std::nullopt, "You won!"},
        {"tied", GameStatus::Tied, std::nullopt, std::nullopt, std::nullopt, "You tied!"},
        {"I declined", GameStatus::Rejected, std::nullopt, std::nullopt, kMe, "You declined"},
        {"they declined", GameStatus::Rejected, std::nullopt, std::nullopt, kThem, "You were declined"},
        {"playing", GameStatus::Playing, std::nullopt, std::nullopt, std::nullopt, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto game = Summary("g1", c.status);
        game->WinningPlayerId = c.winner;
        game->ResigningPlayerId = c.resigner;
        if (c.player2) game->Player2->UserId = *c.player2;
        EXPECT_EQ(Next(game).GameOverSummary(), c.expected);
    }
}

TEST_F(ListCellTest, AWageringChallengeToMeOpensTheDialogWithoutLoading) {
    auto wagering = std::make_shared<FakeWagering>();
    CommonServiceFactory::Register<ICellWagering>(wagering);
    auto game = Wagering(Summary("w1", GameStatus::Requested, true));
    game->Player1->UserId = kThem;
    game->Player2->UserId = kMe;
    auto& cell = Next(game);
    cell.OpenGame();
    EXPECT_FALSE(cell.IsLoading());
    ASSERT_EQ(games->fetches.size(), 1u);
    games->AnswerWithGame(*game);
    ASSERT_EQ(wagering->dialogs.size(), 1u);
    EXPECT_EQ(wagering->dialogs[0].second, game->PvPWageringTier);
}

TEST_F(ListCellTest, AnOrdinaryGameLoadsAndAFailedFetchAlerts) {
    auto& cell = Next(Summary());
    int alerts = 0;
    auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<AlertEvent>([&](const AlertEvent&) { ++alerts; });
    cell.OpenGame();
    EXPECT_TRUE(cell.IsLoading());
    cell.OpenGame();
    EXPECT_EQ(games->fetches.size(), 1u) << "nothing while loading";
    games->Answer(nullptr, nullptr);
    EXPECT_FALSE(cell.IsLoading());
    EXPECT_EQ(alerts, 1);
}

// Each way a next-game download fails is logged by its own line and shows
// the open-game alert once; the cell is left as it was, not loading.
TEST_F(ListCellTest, ANextGameDownloadFailureIsLoggedByItsKindAndAlerts) {
    struct Case {
        const char* name;
        bool error;
        bool reply;
        const char* logged;
    };
    const std::vector<Case> cases{
        {"an error", true, false, "Error from server for downloading game: "},
        {"no reply", false, false, "Null response received for GetGame even though there was no error reported"},
        {"a reply without a game", false, true, "Null Game received for GetGame even though there was no error reported"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CoreTests::LogCapture log;
        auto& cell = Next(Summary());
        int alerts = 0;
        auto onAlert = Duvevoze::Client::Services::DomainEvents::Subscribe<AlertEvent>([&](const AlertEvent&) { ++alerts; });
        cell.OpenGame();
        games->Answer(c.error ? std::make_shared<const Duvevoze::Common::Error>(-1, "offline", Duvevoze::Common::HttpStatusCode{503})
                              : nullptr,
                      c.reply ? std::make_shared<GameGetResponse>() : nullptr);
        EXPECT_FALSE(cell.IsLoading());
        EXPECT_EQ(alerts, 1);
        EXPECT_EQ(log.CountContaining(c.logged), 1);
        EXPECT_EQ(log.CountContaining("Null received for GetGame"), 0) << "the completed cell's warning is not this cell's";
    }
}

TEST_F(ListCellTest, ACompletedCellDownloadsOncePerTapAndDismissClaims) {
    auto rewards = std::make_shared<RewardsFake>();
    CommonServiceFactory::Register<IMenuEventRewards>(rewards);
    auto& cell = Completed(Summary("c1", GameStatus::Won, false));
    Step();
    cell.OpenGame();
    cell.OpenGame();
    EXPECT_EQ(games->fetches.size(), 1u);
    games->AnswerWithGame(*cell.GameInfo());
    EXPECT_FALSE(cell.IsLoading());
    cell.Dismiss();
    EXPECT_EQ(rewards->claimed, (std::vector<std::string>{"c1"}));
}

// The cells' pictures and tints are parts bound to what the cells read: a
// row per part, each naming the property its binding reads.
TEST_F(ListCellTest, TheCellsPicturesAndTintsAreBoundParts) {
    struct Row {
        const char* templateName;
        const char* part;
    };
    const Row rows[] = {
        {NextGameCellTemplateName, "OpponentPicture"},      {NextGameCellTemplateName, "UserVanityFrame"},
        {NextGameCellTemplateName, "LevelImage"},           {NextGameCellTemplateName, "TierTitle"},
        {NextGameCellTemplateName, "TierFrame"},            {CompletedGameCellTemplateName, "OpponentPicture"},
        {CompletedGameCellTemplateName, "OpponentVanityFrame"}, {CompletedGameCellTemplateName, "LevelImage"},
        {CompletedGameCellTemplateName, "GameCellStroke"},  {CompletedGameCellTemplateName, "WageringResults"},
        {CompletedGameCellTemplateName, "GameCellBackgroundImage"},
        {CompletedGameCellTemplateName, "BadgeTitleColor"}, {CompletedGameCellTemplateName, "WageringTierColor"},
    };
    for (const Row& row : rows) {
        Engine::GameObject& cell = *world.Instantiate(row.templateName);
        const Engine::GameObject* part = cell.Find(row.part);
        ASSERT_NE(part, nullptr) << row.templateName << " " << row.part;
        EXPECT_NE(part->GetComponent<Engine::UI::Image>(), nullptr) << row.part;
        const auto* binding = part->GetComponent<KivoGUI::PropertyBinding>();
        ASSERT_NE(binding, nullptr) << row.part;
        EXPECT_EQ(binding->propertyName, row.part) << row.templateName;
    }
}

// The completed cell's level badge shows the opponent's level where the
// cell shows a level at all (not for a ranked game), and its tint the
// badge's colour for that level.
TEST_F(ListCellTest, TheCompletedCellsLevelShowsOnlyWhereTheCellShowsALevel) {
    auto& ordinary = Completed(Summary("c1", GameStatus::Won, false));
    auto ranked = Summary("c2", GameStatus::Won, false);
    ranked->IsRanked = true;
    auto& rankedCell = Completed(ranked);
    Step(2);
    EXPECT_EQ(CellTextShownBy(ordinary, "ShowLevel", "Level"), "7");
    EXPECT_EQ(CellTextShownBy(rankedCell, "ShowLevel", "Level"), "");
    const auto* tint = ordinary.GetGameObject().Find("BadgeTitleColor")->GetComponent<Engine::UI::Image>();
    EXPECT_EQ(tint->GetColor(), ordinary.BadgeTitleColor());
}

// The cells' taps are their buttons: the completed cell's opens its game
// (one download for two taps) and its dismiss claims the reward; the next
// cell's opens its game.
TEST_F(ListCellTest, TheCellsButtonsOpenTheGameAndDismiss) {
    auto rewards = std::make_shared<RewardsFake>();
    CommonServiceFactory::Register<IMenuEventRewards>(rewards);
    auto& completed = Completed(Summary("c1", GameStatus::Won, false));
    auto& next = Next(Summary("n1"));
    Step();
    const auto press = [](const KivoGUI::ViewModel& cell, const char* button) {
        const Engine::GameObject* part = cell.GetGameObject().Find(button);
        auto* click = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        ASSERT_NE(click, nullptr) << button;
        Engine::UI::PointerEventData tap;
        click->OnPointerClick(tap);
    };
    press(completed, "OpenGame");
    Step(30);  // past the tap throttle
    press(completed, "OpenGame");
    ASSERT_EQ(games->fetches.size(), 1u) << "one download while the first is out";
    EXPECT_EQ(games->fetches[0].gameId, "c1");
    press(completed, "Dismiss");
    EXPECT_EQ(rewards->claimed, (std::vector<std::string>{"c1"}));
    press(next, "OpenGame");
    ASSERT_EQ(games->fetches.size(), 2u);
    EXPECT_EQ(games->fetches[1].gameId, "n1");
}

TEST_F(ListCellTest, ARecycledCompletedCellKeepsItsFirstDefaultPictureUntilTheNewOneArrives) {
    auto textures = std::make_shared<FakeTextures>();
    CommonServiceFactory::Register<ICellTextures>(textures);
    auto first = Summary("c1", GameStatus::Won, false);
    auto& cell = Completed(first);
    const CellSprite firstDefault = cell.OpponentPicture();
    auto second = Summary("c2", GameStatus::Won, false);
    second->OpponentUserId = 777;
    second->OpponentPictureUrlSmall = "https://pictures.example/777.png";
    cell.SetData(Engine::Value::BoxShared(second));
    EXPECT_EQ(cell.OpponentPicture(), firstDefault);
    ASSERT_EQ(textures->pending.size(), 1u);
    textures->pending[0](Engine::Value(std::string("picture 777")));
    EXPECT_EQ(cell.OpponentPicture(), Engine::Value(std::string("picture 777")));
}

TEST_F(ListCellTest, TheCompletedCellsSummaryForWagers) {
    auto declined = Wagering(Summary("c1", GameStatus::Rejected, false));
    declined->OpponentDisplayName = "Rival";
    EXPECT_EQ(Completed(declined).PVPWageringGameSummary(), "Rival declined, click to collect your wager!");
    EXPECT_EQ(Completed(Wagering(Summary("c2", GameStatus::Won, false))).PVPWageringGameSummary(),
              "Game complete, see who won!");
    EXPECT_EQ(Completed(Summary("c3", GameStatus::Won, false)).PVPWageringGameSummary(), "");
    auto ranked = Summary("c4", GameStatus::Won, false);
    ranked->IsRanked = true;
    EXPECT_FALSE(Completed(ranked).ShowLevel());
    EXPECT_FALSE(Completed(Summary("-5", GameStatus::Won, false)).ShowLevel());
    EXPECT_TRUE(Completed(Summary("c6", GameStatus::Won, false)).ShowLevel());
}

// The announcements of one cell, by name.
struct Announced {
    explicit Announced(KivoGUI::ViewModel& cell)
        : listening(cell.ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
              names.push_back(name ? std::string(*name) : std::string("*"));
          })) {}
    std::vector<std::string> names;
    Engine::Subscription listening;
};

TEST_F(ListCellTest, TheCompletedCellsWageringArtFollowsTheSwitchTheTiersAndTheArtService) {
    Install<IPvPWageringActivation, FakeActivation>();
    auto wagering = Install<ICellWagering, FakeWagering>();
    auto won = Wagering(Summary("c1", GameStatus::Won, false));
    won->WinningPlayerId = kMe;
    auto& cell = Completed(won);
    auto& plain = Completed(Summary("c2", GameStatus::Won, false));
    Step();
    EXPECT_TRUE(cell.GameCellStroke().IsNull()) << "no art service yet";
    EXPECT_EQ(cell.WageringTierColor(), Engine::Color::White());
    EXPECT_TRUE(cell.GameCellBackgroundImage().IsNull());
    EXPECT_TRUE(cell.WageringResults().IsNull());

    Announced heard(cell);
    Announced plainHeard(plain);
    auto colors = Install<ICellColorDatabase, FakeColors>();
    colors->colors["GoldColor"] = Engine::Color{1, 0.8f, 0, 1};
    Install<ICellWageringAssets, FakeWageringAssets>();
    Step(2);
    EXPECT_EQ(cell.GameCellStroke().As<std::string>(), "stroke-gold");
    EXPECT_FLOAT_EQ(cell.WageringTierColor().g, 0.8f);
    EXPECT_EQ(cell.GameCellBackgroundImage().As<std::string>(), "wager-background");
    EXPECT_EQ(cell.WageringResults().As<std::string>(), "wager-win-lose");
    const std::vector<std::string> art{"GameCellStroke", "WageringTierColor", "WageringResults"};
    EXPECT_EQ(heard.names, art) << "the art's arrival re-announces the wagering properties";

    heard.names.clear();
    wagering->notifier.RaisePropertyChanged("WageringTiers");
    wagering->notifier.RaisePropertyChanged("Other");
    EXPECT_EQ(heard.names, art);
    EXPECT_TRUE(plainHeard.names.empty()) << "a game that is no wager announces none";
    EXPECT_TRUE(plain.GameCellStroke().IsNull());
    EXPECT_EQ(plain.WageringTierColor(), Engine::Color::White());
    EXPECT_TRUE(plain.GameCellBackgroundImage().IsNull());

    // A tier without a colour table is white.
    auto silver = Wagering(Summary("c3", GameStatus::Tied, false));
    silver->PvPWageringTier->TierKey = "silver";
    cell.SetData(Engine::Value::BoxShared(silver));
    EXPECT_EQ(cell.WageringTierColor(), Engine::Color::White());
    EXPECT_EQ(cell.GameCellStroke().As<std::string>(), "stroke-silver");
    EXPECT_EQ(cell.WageringResults().As<std::string>(), "wager-tie");
}

TEST_F(ListCellTest, WithTheWageringSwitchOffTheCompletedCellTakesNoArt) {
    for (const std::optional<bool> enabled : {std::optional<bool>(false), std::optional<bool>()}) {
        SCOPED_TRACE(enabled ? "off" : "not evaluated");
        Install<IPvPWageringActivation, FakeActivation>()->enabled = enabled;
        Install<ICellWageringAssets, FakeWageringAssets>();
        auto& cell = Completed(Wagering(Summary("c1", GameStatus::Won, false)));
        Step(2);
        EXPECT_TRUE(cell.GameCellStroke().IsNull());
        EXPECT_TRUE(cell.GameCellBackgroundImage().IsNull());
        CommonServiceFactory::Unregister<IPvPWageringActivation>();
        CommonServiceFactory::Unregister<ICellWageringAssets>();
    }
}

TEST_F(ListCellTest, TheCompletedCellLoadsTheFrameByCommodityKeyAndKeepsAnEmptyOne) {
    auto frames = Install<ICellVanityFrames, FakeFrames>();
    auto game = Summary("c1", GameStatus::Won, false);
    game->Player2->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
    (*game->Player2->EquippedVanityItems->Items)["VanityFrames"] = "VanityFrame.gold";
    (*game->Player2->EquippedVanityItems->Items)["VanityDice"] = "VanityDice.red";
    auto& cell = Completed(game);
    ASSERT_EQ(frames->keys, (std::vector<std::string>{"VanityFrame.gold"}));
    EXPECT_EQ(cell.OpponentVanityFrame().As<std::string>(), "_defaultVanityFrameSprite") << "the default while loading";
    frames->pending[0](Engine::Value(std::string("gold frame")));
    EXPECT_EQ(cell.OpponentVanityFrame().As<std::string>(), "gold frame");
    frames->pending[0](CellSprite());
    EXPECT_EQ(cell.OpponentVanityFrame().As<std::string>(), "_defaultVanityFrameSprite") << "an empty image is kept too";

    // A recycled cell ignores the frame of its earlier game; no equipped items, no load.
    cell.SetData(Engine::Value::BoxShared(game));
    auto other = Summary("c2", GameStatus::Won, false);
    cell.SetData(Engine::Value::BoxShared(other));
    frames->pending[1](Engine::Value(std::string("stale frame")));
    EXPECT_EQ(frames->loads, 2);
    EXPECT_EQ(cell.OpponentVanityFrame().As<std::string>(), "_defaultVanityFrameSprite");
}

TEST_F(ListCellTest, TheNextGameCellShowsTheTiersBannerAndStroke) {
    auto& plain = Next(Summary("n1"));
    auto& wager = Next(Wagering(Summary("n2")));
    EXPECT_TRUE(wager.TierTitle().IsNull()) << "no art service";
    Install<ICellWageringAssets, FakeWageringAssets>();
    EXPECT_EQ(wager.TierTitle().As<std::string>(), "banner-gold");
    EXPECT_EQ(wager.TierFrame().As<std::string>(), "frame-gold");
    EXPECT_TRUE(plain.TierTitle().IsNull());
    EXPECT_TRUE(plain.TierFrame().IsNull());
}

// The cell's frame part shows the tier's stroke the cell reads.
TEST_F(ListCellTest, TheNextGameCellsFramePartShowsTheTiersStroke) {
    struct StrokeArt : FakeWageringAssets {
        std::shared_ptr<Engine::UI::Sprite> gold = std::make_shared<Engine::UI::Sprite>();
        CellSprite GetStroke(const std::string& key) const override {
            return key == "gold" ? Engine::Value::BoxShared(gold) : CellSprite();
        }
    };
    auto art = Install<ICellWageringAssets, StrokeArt>();
    auto& plain = Next(Summary("n1"));
    auto& wager = Next(Wagering(Summary("n2")));
    Step(2);
    const auto frameOf = [](const KivoGUI::ViewModel& cell) -> const Engine::UI::Image* {
        const Engine::GameObject* part = cell.GetGameObject().Find("TierFrame");
        return part ? part->GetComponent<Engine::UI::Image>() : nullptr;
    };
    ASSERT_NE(frameOf(wager), nullptr);
    EXPECT_EQ(Engine::UI::SpriteOf(frameOf(wager)->Sprite()), art->gold);
    ASSERT_NE(frameOf(plain), nullptr);
    EXPECT_NE(Engine::UI::SpriteOf(frameOf(plain)->Sprite()), art->gold) << "an ordinary game has no tier";
}

TEST_F(ListCellTest, TheNextGameCellsFrameLoadsOnlyWithAnEquippedFrame) {
    auto frames = Install<ICellVanityFrames, FakeFrames>();
    auto game = Summary("n1");
    game->Player2->EquippedVanityItems = std::make_shared<Duvevoze::Common::EquippedVanityItems>();
    (*game->Player2->EquippedVanityItems->Items)["VanityDice"] = "VanityDice.red";
    Next(game);
    EXPECT_EQ(frames->loads, 0) << "dice only: no frame key";
    (*game->Player2->EquippedVanityItems->Items)["VanityFrames"] = "VanityFrame.gold";
    Next(game);
    EXPECT_EQ(frames->loads, 1);
}

class NextGameNavigationTest : public ListCellTest {
protected:
    NextGameNavigationTest() {
        stack = &world.CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        world.CreateObject("Views").AddComponent<KivoGUI::Views>();
        menu = &world.CreateObject("Menu").AddComponent<StubScreen>();
        KivoGUI::Views::MainMenuProbe() = [this]() -> KivoGUI::ViewModel* { return menu; };
        board = &world.CreateObject("Board").AddComponent<StubScreen>();
        createGame = &world.CreateObject("CreateGame").AddComponent<StubScreen>();
        Step(3);
        backs = Duvevoze::Client::Services::DomainEvents::Subscribe<GameboardEvents::NavigateBackEvent>(
            [this](const GameboardEvents::NavigateBackEvent&) { ++navigatedBack; });
    }
    ~NextGameNavigationTest() override { KivoGUI::Views::MainMenuProbe() = nullptr; }
    std::vector<KivoGUI::ViewModel*> Stacked() const {
        std::vector<KivoGUI::ViewModel*> views;
        for (const auto& entry : stack->Entries()) views.push_back(entry.View.Get());
        return views;
    }
    void Settle() { Step(30, 0.1f); }

    KivoGUI::RootViewStack* stack = nullptr;
    KivoGUI::ViewModel* menu = nullptr;
    KivoGUI::ViewModel* board = nullptr;
    KivoGUI::ViewModel* createGame = nullptr;
    int navigatedBack = 0;
    Duvevoze::Client::Services::DomainEventSubscription backs;
};

TEST_F(NextGameNavigationTest, GoToNewGameScreenPushesItAndTakesTheLegacyBoardOut) {
    auto& cell = Next(Summary());
    stack->Push(board, false, true);
    Settle();
    cell.GoToNewGameScreen();
    Settle();
    EXPECT_EQ(stack->Current(), board) << "without the create-game screen nothing moves";

    auto screens = Install<IMenuScreens, FakeScreens>();
    screens->createGame = createGame;
    screens->board = board;
    cell.GoToNewGameScreen();
    Settle();
    EXPECT_EQ(stack->Current(), createGame);
    EXPECT_FALSE(stack->IsViewInStack(board));
    cell.GoToNewGameScreen();
    Settle();
    const auto stacked = Stacked();
    EXPECT_EQ(std::count(stacked.begin(), stacked.end(), createGame), 1) << "never stacked twice";
}

TEST_F(NextGameNavigationTest, GoHomePopsToTheMainMenuOnlyWhenItIsNotCurrent) {
    auto& cell = Next(Summary());
    ASSERT_EQ(stack->Current(), menu);
    cell.GoHome();
    Settle();
    EXPECT_EQ(navigatedBack, 0);
    stack->Push(board, false, true);
    Settle();
    cell.GoHome();
    Settle();
    EXPECT_EQ(navigatedBack, 1);
    EXPECT_EQ(stack->Current(), menu);
}

// The cell's two buttons call its commands: "GoToNewGameScreen" brings the
// create-game screen in, "GoHome" goes back to the main menu.
TEST_F(NextGameNavigationTest, TheCellsButtonsGoToTheNewGameScreenAndHome) {
    auto screens = Install<IMenuScreens, FakeScreens>();
    screens->createGame = createGame;
    screens->board = board;
    auto& cell = Next(Summary());
    stack->Push(board, false, true);
    Settle();
    const auto press = [&](const char* button) {
        Engine::GameObject* part = cell.GetGameObject().Find(button);
        auto* click = part ? part->GetComponent<KivoGUI::ClickBinding>() : nullptr;
        ASSERT_NE(click, nullptr) << button;
        Engine::UI::PointerEventData tap;
        click->OnPointerClick(tap);
        Settle();
    };
    press("GoToNewGameScreen");
    EXPECT_EQ(stack->Current(), createGame);
    EXPECT_FALSE(stack->IsViewInStack(board));
    press("GoHome");
    EXPECT_EQ(navigatedBack, 1);
    EXPECT_EQ(stack->Current(), menu);
}

}  // namespace
}  // namespace GameCellTests
