// What the tournament screens and cells show: the prize lines, the timers,
// the pending standing, the standings' qualification and score to beat, the
// board's prize score and the free daily's cell.
#include "CompetitionFixture.h"

#include "competition/tournaments/TournamentCells.h"
#include "competition/tournaments/TournamentGameBoardViewModel.h"
#include "competition/tournaments/TournamentMenuCells.h"
#include "competition/tournaments/TournamentRules.h"
#include "competition/tournaments/TournamentScreens.h"
#include "engine/ui/RectTransform.h"
#include "gameplay/game/Game.h"
#include "ui/framework/events/FrameworkEvents.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace CompetitionTests {
namespace {

using Zidavo::Client::StandingsViewModel;
using Zidavo::Client::TournamentGameBoardViewModel;
using Zidavo::Client::TournamentManager;
using Zidavo::Client::TournamentRules::FromModel;
namespace Cells = Zidavo::Client::TournamentCellTexts;

// Starts from a plain Cost, so a category is set just when one is given.
Ptr<TournamentCommodity> Reward(const std::string& key, int64_t quantity, const std::string& category = "") {
    auto reward = Cost(key, quantity);
    if (!category.empty()) reward->CategoryKey = category;
    return reward;
}

// Replaces the standings with one per score, in the order given, each paying 10 BonusRoll. The
// scores are passed from best to worst, and high is the player's stored score, or none.
Ptr<ClientTournamentDto> WithStandings(const DateTime& now, std::vector<int64_t> scores, std::optional<int64_t> high) {
    auto dto = FromModel(*Model("t1", TournamentType::Premium, now, {Cost("BonusRoll", 2)}, false, high));
    dto->Standings = RecordModel::MakeList<Ptr<TournamentRankStanding>>({});
    for (const auto s : scores) dto->Standings->push_back(Standing(s, "BonusRoll", 10));
    return dto;
}

// Adds nothing to the shared fixture; it gives the screen tests a suite name and StandingsTest a
// base.
class TournamentScreensTest : public CompetitionTest {};

TEST_F(TournamentScreensTest, PrizeLineShowsFourRewardsAtMostAndVanityWithoutACount) {
    auto dto = FromModel(*Model("t1", TournamentType::Premium, clock->Now));
    // Five rewards on the first standing, of which the line takes four. 1500 is shortened to 1.5K,
    // the two vanity items show no number, BonusRoll shows 3, and the fifth is left out.
    dto->Standings->front()->Rewards = RecordModel::MakeList<Ptr<TournamentCommodity>>(
        {Reward("Coins", 1500), Reward("Frame7", 1, "VanityFrames"), Reward("Dice3", 1, "VanityDice"), Reward("BonusRoll", 3),
         Reward("Never", 9)});
    const auto line = Cells::PrizeLine(*dto);
    ASSERT_TRUE(line);
    // Without a commodity manifest the icons are empty texts.
    EXPECT_EQ(*line, "Win: 1.5K +  +  + 3");
    // Without a reward list there is no line at all, rather than a bare "Win: ".
    dto->Standings->front()->Rewards.reset();
    EXPECT_EQ(Cells::PrizeLine(*dto), std::nullopt);
}

TEST_F(TournamentScreensTest, EndTimerAndPlayNow) {
    auto dto = FromModel(*Model("t1", TournamentType::Premium, clock->Now));
    ASSERT_TRUE(Cells::EndTimer(*dto));
    // rfind with position 0 is a test for the beginning of the text, so the changing time behind
    // it does not matter.
    EXPECT_EQ(Cells::EndTimer(*dto)->rfind("Ends in: ", 0), 0u);
    // An end equal to now already counts as over.
    dto->TournamentMetadata->End = clock->Now;
    EXPECT_EQ(Cells::EndTimer(*dto), "PlayNow");
    dto->TournamentMetadata->End.reset();
    EXPECT_EQ(Cells::EndTimer(*dto), std::nullopt);
}

TEST_F(TournamentScreensTest, PendingStandingTable) {
    struct Case {
        std::vector<int64_t> scores;
        std::optional<int64_t> high;
        std::string text;
    };
    // The text names the next tier not yet reached and the gap to it. 400 lacks 100 to 500 and 600
    // lacks 100 to 700, both honorable mentions; 700 has reached its tier and lacks 200 to the 900
    // of the grand prize. At 900 nothing is left to reach, and no high score gives the same text.
    const std::vector<Case> cases = {
        {{900, 700, 500}, 400, "100 More Points \n for Honorable Mention"},
        {{900, 700, 500}, 600, "100 More Points \n for Honorable Mention"},
        {{900, 700, 500}, 700, "200 More Points \n for Grand Prize"},
        {{900, 700, 500}, 900, "You're winning!"},
        {{900, 700, 500}, std::nullopt, "You're winning!"},
        // Fewer than three tiers: the missing thresholds are skipped.
        {{900, 700}, 100, "600 More Points \n for Honorable Mention"},
        {{900}, 100, "800 More Points \n for Grand Prize"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Cells::PendingStanding(*WithStandings(clock->Now, c.scores, c.high)), c.text) << c.high.value_or(-1);
}

TEST_F(TournamentScreensTest, DailyHoursLeft) {
    auto dto = FromModel(*Model("d", TournamentType::Daily, clock->Now, {}, true));
    // Hours are cut, not rounded: 359 minutes are 5 hours. Above a day they go on counting, so 26
    // stays 26, and below one hour a single text serves, also when the end has passed.
    const std::vector<std::pair<double, std::string>> cases = {
        {5 * 60 + 59, "5 hours left to enter for free!"},
        {26 * 60, "26 hours left to enter for free!"},
        {40, "Less than an hour to enter for free!"},
        {-10, "Less than an hour to enter for free!"},
    };
    for (const auto& [minutes, text] : cases) {
        dto->TournamentMetadata->End = clock->Now.AddMinutes(minutes);
        EXPECT_EQ(Zidavo::Client::TournamentMenuTexts::DailyTimeRemaining(*dto), text) << minutes;
    }
}

TEST_F(TournamentScreensTest, BoardPrizeScoreIsTheNearestStandingAboveTheBest) {
    struct Case {
        std::optional<int64_t> high;
        int64_t score;
    };
    // The standings run 500, 300, 100. For 250 the nearest above is 300, for 50 it is 100, and
    // above 600 there is none, which gives 0. Without a high score the lowest standing is the aim.
    for (const Case c : {Case{250, 300}, Case{50, 100}, Case{600, 0}, Case{std::nullopt, 100}}) {
        const auto dto = WithStandings(clock->Now, {500, 300, 100}, c.high);
        EXPECT_EQ(TournamentGameBoardViewModel::PrizeScoreOf(dto.get(), nullptr), c.score) << c.high.value_or(-1);
    }
    // A game outside a tournament passes no record, and the tier's average takes the place of a
    // standing; with neither the score is 0.
    SitAndGoTierModel tier;
    tier.AverageScore = 180;
    EXPECT_EQ(TournamentGameBoardViewModel::PrizeScoreOf(nullptr, &tier), 180) << "a fast-play game aims at the average";
    EXPECT_EQ(TournamentGameBoardViewModel::PrizeScoreOf(nullptr, nullptr), 0);
}

// The standings screen reads its tournament and game from the manager, so these tests set both
// there and refresh the screen. ready is left unset, which keeps the manager from sending its
// start-up requests.
class StandingsTest : public TournamentScreensTest {
protected:
    TournamentManager* manager = nullptr;
    StandingsViewModel* standings = nullptr;

    // Can be called again within a test: manager and screen are made once and reused. An empty
    // gameScore passes a null game, which also replaces the game of an earlier call.
    void Show(Ptr<ClientTournamentDto> dto, std::optional<int32_t> gameScore, TournamentStatus status = TournamentStatus::Active) {
        if (!manager) manager = &world->CreateObject("Singletons").AddComponent<TournamentManager>();
        dto->TournamentMetadata->Status = status;
        std::shared_ptr<Zidavo::Client::Game> game;
        if (gameScore) {
            game = std::make_shared<Zidavo::Client::Game>();
            game->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
            game->Player1->Score = *gameScore;
        }
        // History and game are set before the screen is created or refreshed, as Refresh works
        // from what the manager holds at that moment.
        manager->SetCurrentHistory(dto);
        manager->SetCurrentGame(game);
        if (!standings) standings = &world->CreateObject("Standings").AddComponent<StandingsViewModel>();
        standings->Refresh();
    }
};

TEST_F(StandingsTest, ScoreToBeatFollowsTheStoredHighScore) {
    struct Case {
        std::optional<int64_t> high;
        int64_t toBeat;
    };
    // Against 1000, 800 and 600: 700 aims at 800 and 599 at 600. 1000 equals the top, so nothing
    // is above it and the target is 0. Without a stored score the lowest standing is the target.
    for (const Case c : {Case{700, 800}, Case{1000, 0}, Case{std::nullopt, 600}, Case{599, 600}}) {
        Show(WithStandings(clock->Now, {1000, 800, 600}, c.high), 100);
        EXPECT_EQ(standings->ScoreToBeat(), c.toBeat) << c.high.value_or(-1);
        ASSERT_TRUE(standings->ScoreToBeatText());
        EXPECT_NE(standings->ScoreToBeatText()->find(std::to_string(c.toBeat)), std::string::npos);
    }
}

TEST_F(StandingsTest, TheGameScoreCountsForQualificationNotForTheTarget) {
    // Stored 700, played 950. The 950 passes 800 but not 1000, so it earns an honorable mention;
    // the target is still taken from 700, which makes it 800.
    Show(WithStandings(clock->Now, {1000, 800, 600}, 700), 950);
    EXPECT_FALSE(standings->QualifyForGrandPrize());
    EXPECT_TRUE(standings->QualifyForHonorableMentionPrize());
    EXPECT_EQ(standings->ScoreToBeat(), 800) << "the stored high score sets the target";
    ASSERT_TRUE(standings->HighScoreText());
    EXPECT_NE(standings->HighScoreText()->find("950"), std::string::npos);
    EXPECT_EQ(standings->QualifiedText(), "You're qualified for an honorable mention!");
    EXPECT_EQ(standings->HighScorePrizeText()->rfind("You could win 10", 0), 0u);
}

TEST_F(StandingsTest, TextsFollowWhetherTheTournamentRuns) {
    Show(WithStandings(clock->Now, {1000, 800, 600}, 1200), 1200);
    EXPECT_EQ(standings->QualifiedText(), "You're currently qualified for the grand prize!");
    EXPECT_EQ(standings->ScoreToBeatPrizeText()->rfind("Win 10", 0), 0u);
    // Same scores as before, and just the status differs, so the change of wording comes from the
    // status and not from the end time.
    Show(WithStandings(clock->Now, {1000, 800, 600}, 1200), 1200, TournamentStatus::Ended);
    EXPECT_EQ(standings->QualifiedText(), "You won the grand prize!");
    EXPECT_EQ(standings->HighScorePrizeText()->rfind("You Won 10", 0), 0u);
    Show(WithStandings(clock->Now, {1000, 800, 600}, 10), 10, TournamentStatus::Ended);
    EXPECT_EQ(standings->QualifiedText(), "You didn't win a prize.");
    EXPECT_EQ(standings->HighScorePrizeText(), "Try Again!");
}

TEST_F(StandingsTest, EnterAgainShowsThePriceCharged) {
    SetHoldings({{"A", 3}, {"B", 7}});
    // With 3 of A and 7 of B, the first option at 10 cannot be paid and the second at 5 can, so
    // the button shows 5.
    auto dto = FromModel(*Model("p", TournamentType::Premium, clock->Now, {Cost("A", 10), Cost("B", 5)}));
    Show(dto, 100);
    EXPECT_EQ(standings->EnterAgainCost(), "5");
    ASSERT_TRUE(standings->EnterAgainCostTime());
    EXPECT_EQ(standings->EnterAgainCostTime()->rfind("5 - Closes in ", 0), 0u);
    // Changed after Show and without a Refresh: the text is read from the shared record on each
    // call. With no end the prefix remains and the time is left empty.
    dto->TournamentMetadata->End.reset();
    EXPECT_EQ(standings->EnterAgainCostTime(), "5 - Closes in ");
}

TEST_F(StandingsTest, AVideoAnsweredAfterTheScreenWentEntersNothing) {
    // Holds the completion callback instead of calling it, so the test can choose when the video
    // ends. A video is offered for the one context that the standings ask with.
    class Ads final : public Zidavo::Client::IGameplayAds {
    public:
        std::string InterstitialContextForGameType(int) const override { return ""; }
        bool ShouldShowInterstitialAd(const std::string&, int) const override { return false; }
        void ShowInterstitial() override {}
        void LoadInterstitial() override {}
        bool IsIncentivizedVideoAvailable(const std::string& context) const override { return context == "TournamentEntry"; }
        void ShowIncentivizedAd(const std::string&, std::function<void(bool)> onComplete) override { Pending = std::move(onComplete); }
        std::function<void(bool)> Pending;
    };
    auto ads = std::make_shared<Ads>();
    // Registered before the screen is shown, so the service is there when the screen asks for a
    // video.
    CommonServiceFactory::Register<Zidavo::Client::IGameplayAds>(ads);
    auto dto = FromModel(*Model("p", TournamentType::Premium, clock->Now, {Cost("A", 10)}));
    dto->PlayerData->CanUseIncentivizedVideo = true;
    Show(dto, 100);
    EXPECT_TRUE(standings->IsIncentivizedVideoAvailable());
    standings->WatchVideo();
    ASSERT_TRUE(ads->Pending);
    // The step lets the destruction take effect before the callback runs. The callback then
    // outlives its screen and has to notice that, or it would work on a destroyed object and enter
    // the tournament.
    standings->GetGameObject().Destroy();
    Step();
    ads->Pending(true);
    EXPECT_TRUE(requests.empty());
    CommonServiceFactory::Unregister<Zidavo::Client::IGameplayAds>();
}

// The device's back button on the standings leads to the main menu, but only
// while the standings are on top.
TEST_F(StandingsTest, TheBackButtonOnTopLeadsToTheMainMenu) {
    auto& stack = world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
    // Makes a bare screen for the stack, with the rect transform added ahead of the view model.
    const auto screen = [&](const char* name) -> KivoGUI::ViewModel& {
        auto& object = world->CreateObject(name);
        object.AddComponent<Engine::UI::RectTransform>();
        return object.AddComponent<KivoGUI::ViewModel>();
    };
    KivoGUI::ViewModel& menu = screen("MainMenu");
    // The probe is a global function held by reference. It is saved here and put back at the end,
    // because the replacement refers to a local menu that does not outlive this test.
    const auto oldProbe = KivoGUI::Views::MainMenuProbe();
    KivoGUI::Views::MainMenuProbe() = [&menu]() -> KivoGUI::ViewModel* { return &menu; };
    world->CreateObject("Views").AddComponent<KivoGUI::Views>();
    Show(FromModel(*Model("p", TournamentType::Premium, clock->Now, {Cost("A", 10)})), 100);
    standings->GetGameObject().AddComponent<Engine::UI::RectTransform>();
    KivoGUI::ViewModel& board = screen("Board");
    KivoGUI::ViewModel& cover = screen("Cover");
    Step(2);
    // The stack becomes menu, board, standings, cover. Twenty frames follow each push so that one
    // change has settled before the next begins.
    stack.Push(&menu, false, true);
    Step(20);
    stack.Push(&board, false, true);
    Step(20);
    stack.Push(standings, false, true);
    Step(20);
    stack.Push(&cover, true, true);
    Step(20);
    ASSERT_EQ(stack.Current(), &cover);
    // Remembered so that the first back event can be shown to have removed nothing.
    const int covered = stack.Count();
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    Step(20);
    EXPECT_EQ(stack.Count(), covered) << "covered: the standings leave the back button alone";
    stack.Pop(nullptr);
    Step(20);
    ASSERT_EQ(stack.Current(), standings);
    // The standings are on top now. Going back by a single step would stop at the board, so the
    // expected menu proves that the board was passed over.
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    Step(20);
    EXPECT_EQ(stack.Current(), &menu) << "past the finished game's board, to the main menu";
    KivoGUI::Views::MainMenuProbe() = oldProbe;
}

TEST_F(TournamentScreensTest, TheDailyCellEntersFromItsFirstEnabling) {
    auto& manager = world->CreateObject("Singletons").AddComponent<TournamentManager>();
    ready = true;
    Step(2);
    Answer("tournaments/me/seasons", std::make_shared<TournamentSeasons::TournamentSeasonsResponse>());
    // The cell is created after this reply, so no later change will fill it in; it has to read the
    // free daily when it is first enabled.
    Answer("tournaments", List({Model("d1", TournamentType::Daily, clock->Now, {Cost("BonusRoll", 1)}, true)}));
    // Clears what is still pending, such as the unanswered history request, before the entry is
    // counted.
    requests.clear();
    auto& cell = world->CreateObject("DailyCell").AddComponent<Zidavo::Client::DailyTournamentCellViewModel>();
    Step();
    EXPECT_EQ(cell.Name(), "Tournament d1");
    cell.EnterDailyDiceTournament();
    EXPECT_EQ(RequestsTo("games/tournament"), 1);
    (void)manager;
}

TEST_F(TournamentScreensTest, BothTournamentCellsShowTheIconAndEnterByTheirBoundNames) {
    auto& manager = world->CreateObject("Singletons").AddComponent<TournamentManager>();
    ready = true;
    Step(2);
    Answer("tournaments/me/seasons", std::make_shared<TournamentSeasons::TournamentSeasonsResponse>());
    Answer("tournaments", List({Model("p1", TournamentType::Premium, clock->Now, {Cost("BonusRoll", 1)}, true)}));
    requests.clear();
    const auto dto = manager.GetDto("p1");
    ASSERT_TRUE(dto);
    auto& open = world->CreateObject("Cell").AddComponent<Zidavo::Client::TournamentCellViewModel>();
    auto& pending = world->CreateObject("Pending").AddComponent<Zidavo::Client::EnteredTournamentCellViewModel>();
    // Both cells are driven through the base type and looked up by name, as a bound view would do
    // it. Renaming the property or the method would compile and still break the binding, which
    // this loop would show.
    for (KivoGUI::ViewModel* cell : {static_cast<KivoGUI::ViewModel*>(&open), static_cast<KivoGUI::ViewModel*>(&pending)}) {
        cell->SetData(Engine::Value::BoxShared(dto));
        ASSERT_NE(cell->GetType().FindProperty("Image"), nullptr) << cell->GetType().Name();
        const Engine::MethodInfo* enter = cell->GetType().FindMethod("EnterTournament");
        ASSERT_NE(enter, nullptr) << cell->GetType().Name();
        // Called without arguments, so each cell must find its tournament in the data set above.
        enter->Invoke(*cell, {});
    }
    EXPECT_EQ(RequestsTo("games/tournament"), 2) << "a free entry from either cell";
    EXPECT_EQ(open.Name(), "Tournament p1");
    EXPECT_EQ(pending.Title(), "Tournament p1");
}

TEST_F(TournamentScreensTest, APendingCellRaisesItsTimeOnceASecondNotEveryFrame) {
    auto dto = FromModel(*Model("t1", TournamentType::Premium, clock->Now));
    // The time left starts at 3600.5 seconds. After 400 ms it is 3600.1, still the same whole
    // second; after another 700 ms it is 3599.4, so the text changes once.
    dto->TournamentMetadata->End = clock->Now.AddHours(1).AddMilliseconds(500);  // half a second into a second
    auto& cell = world->CreateObject("Pending").AddComponent<Zidavo::Client::EnteredTournamentCellViewModel>();
    cell.SetData(Engine::Value::BoxShared(dto));
    std::vector<std::string> shown;
    // Keeps just the raises of TimeRemaining, with the value each one carried, so other properties
    // of the cell do not disturb the count.
    auto listening = cell.ListenOnPropertyChanged([&](KivoGUI::PropertyName name, const Engine::Value& value) {
        if (name == std::optional<std::string_view>("TimeRemaining")) shown.push_back(value.TryAs<std::string>().value_or(""));
    });
    Step(5);
    ASSERT_EQ(shown.size(), 1u) << "the first frame shows it; the same second raises nothing more";
    EXPECT_EQ(shown[0], *cell.TimeRemaining());
    clock->Now = clock->Now.AddMilliseconds(400);
    Step(3);
    EXPECT_EQ(shown.size(), 1u) << "within the same second";
    clock->Now = clock->Now.AddMilliseconds(700);
    Step(3);
    ASSERT_EQ(shown.size(), 2u) << "a second later, once";
    EXPECT_NE(shown[1], shown[0]);
    // Three seconds past the end: the last raise must match what the property returns now, not a
    // text left from before the end.
    clock->Now = dto->TournamentMetadata->End->AddSeconds(3);
    Step(2);
    EXPECT_EQ(shown.back(), *cell.TimeRemaining()) << "past the end it still reads the text of now";
}

}  // namespace
}  // namespace CompetitionTests
