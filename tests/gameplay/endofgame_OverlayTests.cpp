// The end-of-game overlay: which finished games it presents, the cards it
// hands to the carousel, the outcome line and winner badge, and how it leaves.

#include <gtest/gtest.h>

#include "gameplay/board/DmsGameData.h"
#include "gameplay/endofgame/StateMachine.h"
#include "records/competition/TowerRecords.h"
#include "gameplay/game/GamePorts.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/game/EndGameRewards.h"
#include "tests/gameplay/endofgame_OverlayFixture.h"
#include "ui/framework/events/FrameworkEvents.h"

namespace {

using namespace GameplayTest;
namespace Common = Duvevoze::Zidavo::Common;

// Registered only for the length of one test, to make every game look as if it ended inside the
// tutorial.
class OverlayTutorial final : public ITutorialState {
public:
    bool IsTutorial() const override { return true; }
};

// Fills the PvP earnings and the summary in any case and the gifts on request, so that the number
// and order of the resulting cards can be checked.
Ptr<Common::EndGameRewardsDto> EarningsAndSummary(bool gifts)
{
    auto rewards = std::make_shared<Common::EndGameRewardsDto>();
    auto part = [](auto& slot, const char* inbox) {
        // Each slot is a shared pointer to a different type. The slot arrives as a reference, so
        // decay strips that before element_type names the record to create.
        slot = std::make_shared<typename std::decay_t<decltype(slot)>::element_type>();
        slot->RewardInboxId = inbox;
        slot->Rewards = std::make_shared<typename decltype(slot->Rewards)::element_type>();
    };
    part(rewards->PvPRewards, "pvp");
    if (gifts) part(rewards->GiftingGameRewards, "gift");
    part(rewards->Summary, "sum");
    return rewards;
}

using OverlayTest = EndOfGameOverlayTest;

TEST_F(OverlayTest, PresentsPlainTwoPlayerGamesAndLeavesTheOthersToTheirScreens)
{
    struct Case {
        const char* name;
        std::function<void(GameDto&)> shape;
        GameType type;
        // Being shown and being claimed are separate expectations: a two-player game that belongs
        // to another screen is not shown here, yet its reward is still claimed.
        bool shown;
        bool claimed;
    };
    // Tier -1 is presented like a plain game while tier 3 is not, so having a tier value is not
    // enough to rule a game out; the value itself counts.
    const std::vector<Case> cases = {
        {"plain", [](GameDto&) {}, GameType::PvP, true, true},
        {"sit-and-go tier -1", [](GameDto& g) { g.SitAndGoTierId = -1; }, GameType::PvP, true, true},
        {"ranked", [](GameDto& g) { g.IsRanked = true; }, GameType::PvP, false, true},
        {"tree climb", [](GameDto& g) { g.TreeClimbKey = "tc"; }, GameType::PvP, false, true},
        {"tournament", [](GameDto& g) { g.TournamentId = "t1"; }, GameType::PvP, false, true},
        {"wagering", [](GameDto& g) { g.PvPWageringTier = std::make_shared<Common::PvPWageringTierDto>(); },
         GameType::PvP, false, true},
        {"sit-and-go tier 3", [](GameDto& g) { g.SitAndGoTierId = 3; }, GameType::PvP, false, true},
        // Only two-player games use the overlay at first: a tower game is neither shown nor claimed.
        {"tower game", [](GameDto&) {}, GameType::DMS, false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // World and inbox serve all the cases, so the claims of the previous case must go before
        // this one is counted.
        inbox->claims.clear();
        auto game = Finished(GameOutcome::Won);
        c.shape(*game);
        EndGame(game, nullptr, c.type);
        EXPECT_EQ(Shown(), c.shown);
        EXPECT_EQ(inbox->claims.size(), c.claimed ? 1u : 0u);
        // Closing is needed only when the overlay came up. The steps after it let the transition
        // out finish, and the assertion stops the loop, because an overlay still open would spoil
        // the next case.
        if (Shown()) DomainEvents::Raise(CloseEndOfGameEvent{});
        Step(150);
        ASSERT_FALSE(Shown());
    }
}

TEST_F(OverlayTest, DuringTheTutorialNoTwoPlayerGameIsShown)
{
    CommonServiceFactory::Register<ITutorialState>(std::make_shared<OverlayTutorial>());
    EndGame(Finished(GameOutcome::Won));
    // The fixture's destructor does not unregister this service, so it has to go here, before the
    // checks, or later tests would run as tutorials.
    CommonServiceFactory::Unregister<ITutorialState>();
    EXPECT_FALSE(Shown());
    EXPECT_EQ(inbox->claims, std::vector<std::string>{"g1"}) << "the claim still goes through";
}

TEST_F(OverlayTest, TheCardsAreOneEmptyEntryWithoutCardsAndEndWithTheSummary)
{
    // The inbox starts with no unclaimed games, so g1 counts as claimed already.
    EndGame(Finished(GameOutcome::Won), EarningsAndSummary(false));
    // Single-card display, claimed game: the earnings card only, no summary.
    ASSERT_EQ(screen->RewardCardsData().size(), 1u);
    ASSERT_TRUE(screen->RewardCardsData()[0]);
    EXPECT_EQ(screen->RewardCardsData()[0]->source, RewardCardData::RewardSource::PvpEarnings);

    // The overlay is still open from the first game; the second one replaces its cards.
    EndGame(Finished(GameOutcome::Won), nullptr);
    ASSERT_EQ(screen->RewardCardsData().size(), 1u);
    EXPECT_FALSE(screen->RewardCardsData()[0]) << "no cards: one empty entry";

    // Multi-card display and an unclaimed game together let all three cards through: earnings,
    // gifts and then the summary.
    manager->IsMultiCardDisplay = true;
    inbox->unclaimed = {"g1"};
    inbox->holdRefresh = true;
    DomainEvents::Raise(GameOverEvent(Finished(GameOutcome::Won), nullptr, EarningsAndSummary(true)));
    // The two claims come from the two games above, so a count of 2 means that the third game has
    // added none yet.
    EXPECT_TRUE(inbox->claims.size() == 2u) << "nothing more is claimed before the refresh completes";
    // No frame is stepped around this call: the cards are there as soon as the callback returns.
    inbox->pendingRefresh();
    const auto cards = screen->RewardCardsData();
    ASSERT_EQ(cards.size(), 3u);
    EXPECT_EQ(cards[0]->source, RewardCardData::RewardSource::PvpEarnings);
    EXPECT_EQ(cards[1]->source, RewardCardData::RewardSource::GiftingGame);
    EXPECT_EQ(cards[2]->source, RewardCardData::RewardSource::Summary);
    EXPECT_EQ(inbox->claims.back(), "g1") << "claimed after the cards were built from the unclaimed game";
}

TEST_F(OverlayTest, TheOutcomeLineAndTheWinnerBadge)
{
    const std::string playerPanel = "PlayerPanel", opponentPanel = "OpponentPanel";
    struct Case {
        GameOutcome outcome;
        // Matters only for Rejected: 7 is the device's own player and gives "YOU DECLINED", while
        // 9 or no id at all names the opponent.
        std::optional<int> resigning;
        std::string text;
        bool won, lost;
        std::string badge;
    };
    // A tie or a declined game is neither won nor lost, and the badge then sits at the opponent's
    // panel. Only Won and OpponentResigned bring it to the player's side.
    const std::vector<Case> cases = {
        {GameOutcome::Won, {}, "YOU WON!", true, false, playerPanel},
        {GameOutcome::OpponentResigned, {}, "YOU WON!", true, false, playerPanel},
        {GameOutcome::Lost, {}, "P9 WON!", false, true, opponentPanel},
        {GameOutcome::Resigned, {}, "P9 WON!", false, true, opponentPanel},
        {GameOutcome::Expired, {}, "P9 WON!", false, true, opponentPanel},
        {GameOutcome::Tied, {}, "YOU TIED", false, false, opponentPanel},
        {GameOutcome::Rejected, 7, "YOU DECLINED", false, false, opponentPanel},
        {GameOutcome::Rejected, 9, "P9 DECLINED", false, false, opponentPanel},
        {GameOutcome::Rejected, {}, "P9 DECLINED", false, false, opponentPanel},
    };
    for (const auto& c : cases) {
        // Several cases share the text "P9 WON!", so the outcome's name is added to tell them
        // apart in a failure.
        SCOPED_TRACE(c.text + " " + RecordModel::EnumToString(c.outcome));
        auto game = Finished(c.outcome);
        game->ResigningPlayerId = c.resigning;
        // The overlay is not closed between the cases, so each game also checks that the values
        // left by the one before are replaced.
        EndGame(game);
        EXPECT_EQ(screen->GameOutcomeText(), c.text);
        EXPECT_EQ(screen->PlayerWonGame(), c.won);
        EXPECT_EQ(screen->PlayerLostGame(), c.lost);
        // The expected place is read from the named panel in the scene, so moving a panel in the
        // layout does not break the test.
        const Engine::Vec2 panel = screen->GetGameObject().Find(c.badge)->GetTransform().Position();
        EXPECT_EQ(screen->WinnerBadgePosition().x, panel.x);
        EXPECT_EQ(screen->WinnerBadgePosition().y, panel.y);
        EXPECT_EQ(screen->TotalPlayerScore(), 180);
        EXPECT_EQ(screen->TotalOpponentScore(), 150);
    }
    // An unknown outcome leaves the line blank and is reported in the console instead.
    EndGame(Finished(GameOutcome::Unknown));
    EXPECT_EQ(screen->GameOutcomeText(), "");
    EXPECT_TRUE(world.GetConsole().Contains(Engine::LogChannel::Plain,
                                            "Unknown game outcome outcome = Unknown WinningPlayerId = "));
}

TEST_F(OverlayTest, TheBackControlClosesOnlyWhileTheOverlayIsShown)
{
    int starts = 0;
    auto counting = DomainEvents::Subscribe<StartStateMachineEvent>([&](const auto&) { ++starts; });
    // Raised before any game has ended, while the overlay is hidden, to show that the back control
    // does not bring it up.
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    Step(150);
    EXPECT_FALSE(Shown());
    EndGame(Finished(GameOutcome::Won));
    EXPECT_TRUE(Shown());
    // Covers both steps so far: the early back event started nothing and the finished game started
    // the machine once.
    EXPECT_EQ(starts, 1);
    DomainEvents::Raise(KivoGUI::HardwareBackEvent{});
    Step(150);
    EXPECT_FALSE(Shown());
}

TEST_F(OverlayTest, ARematchOfAGameNeitherLocalNorTwoPlayerOnlyCloses)
{
    // Without this switch a tower game is not presented at all, as the first test shows, and there
    // would be no overlay to ask for a rematch.
    manager->ToggleNewEogo("DMS");
    EndGame(Finished(GameOutcome::Won), nullptr, GameType::DMS);
    ASSERT_TRUE(Shown());
    DomainEvents::Raise(RematchEndOfGameEvent{});
    // Checked before any frame passes, so a request made and dropped during the transition out
    // would not go unseen.
    EXPECT_FALSE(manager->IsRequestingRematch());
    Step(150);
    EXPECT_FALSE(Shown());
}

// A finished tower game brings the tower's card, made from the tower it was
// played in; without the tower there is no card.
TEST_F(OverlayTest, ATowerGameShowsTheCardOfItsTower)
{
    manager->ToggleNewEogo("DMS");
    auto game = std::make_shared<Zidavo::Client::DmsGameData>("g1", "t1");
    // The card depends on this model alone: the second game below names the same tower, t1, but
    // carries no model and gets no card.
    game->TowerModel = std::make_shared<Duvevoze::Zidavo::Common::TowerInfoModel>();
    DomainEvents::Raise(Zidavo::Client::GameOverEvent(game));
    Step(150);
    ASSERT_TRUE(Shown());
    ASSERT_EQ(manager->RewardCardsData().size(), 1u);
    EXPECT_EQ(manager->RewardCardsData()[0]->source, Zidavo::Client::RewardCardData::RewardSource::DmsEarnings);

    DomainEvents::Raise(Zidavo::Client::GameOverEvent(std::make_shared<Zidavo::Client::DmsGameData>("g2", "t1")));
    Step(150);
    // The manager's list is really empty here, while the screen's list holds one empty entry when
    // a game has no cards.
    EXPECT_TRUE(manager->RewardCardsData().empty()) << "a game without its tower has no card";
}

TEST_F(OverlayTest, ItsHandlersEndWithTheOverlay)
{
    world.DestroyImmediate(*root);
    // Tells the fixture's destructor that the overlay is already gone.
    root = nullptr;
    DomainEvents::Raise(GameOverEvent(Finished(GameOutcome::Won), nullptr, nullptr));
    Step();
    // The manager outlives the overlay on its own object, so it can still be asked whether it took
    // up the game.
    EXPECT_FALSE(manager->FinishedGame) << "no overlay followed the game's end";
    EXPECT_TRUE(inbox->claims.empty());
}

}  // namespace
