// The tournament board's turn: sent through the games manager, a refusal
// told apart by its code, a good turn refreshing and raising the end-of-turn
// overlay; the end of the game raised once.
#include "competition/tournaments/TournamentGameBoardViewModel.h"
#include "gameplay/board/GameboardEvents.h"
#include "services/serialization/Errors.h"
#include "tests/gameplay/legacy_BoardFixture.h"
#include "ui/framework/alerts/AlertEvent.h"

namespace GameplayTest {
namespace {

// Opens a tournament board on the legacy fixture and collects the alerts and overlays it raises.
// The turn's reply is held in games.pendingTurn until a test calls it, so the state before and
// after the answer can be told apart.
class TournamentBoardTest : public LegacyBoardTest {
protected:
    TournamentGameBoardViewModel& Open() {
        tournament = &BuildBoard<TournamentGameBoardViewModel>(Cycle(20));
        // The id is set by hand after the board is built. The last test removes it to show that
        // the opponent's label depends on it.
        tournament->GetGame()->TournamentId = std::string("t1");
        return *tournament;
    }
    // Plays a whole turn in the order the board needs: roll, let the roll settle, pick a category,
    // submit. Chance accepts any dice, so the result of the roll does not matter.
    void PlayChance() {
        tournament->Roll();
        StepSeconds(0.25f);
        tournament->PlayDice(RollCategory::Chance);
        tournament->SubmitTurn();
    }
    TournamentGameBoardViewModel* tournament = nullptr;
    std::vector<KivoGUI::AlertEvent> alerts;
    std::vector<EndOfTurnoverlayShownEvent> overlays;
    // Both subscriptions are declared after the vectors they fill, so they are destroyed first and
    // no event can reach a vector that is gone.
    Duvevoze::Client::Services::DomainEventSubscription onAlert =
        DomainEvents::Subscribe<KivoGUI::AlertEvent>([this](const KivoGUI::AlertEvent& e) { alerts.push_back(e); });
    Duvevoze::Client::Services::DomainEventSubscription onOverlay = DomainEvents::Subscribe<EndOfTurnoverlayShownEvent>(
        [this](const EndOfTurnoverlayShownEvent& e) { overlays.push_back(e); });
};

TEST_F(TournamentBoardTest, ARefusedTurnIsToldApartByItsCode) {
    struct Case {
        Duvevoze::Common::ErrorPtr error;
        const char* title;
    };
    const std::vector<Case> cases = {
        {Duvevoze::Common::Errors::Tournaments::TournamentGameNotPlayable(), "This tournament has expired"},
        {Duvevoze::Common::Errors::Tournaments::PastCutoff(), "Unable to Submit Turn"},
    };
    for (const auto& c : cases) {
        // Each case gets a new board but shares this fixture, so alerts and submits are emptied by
        // hand. The overlays are left alone, since no refusal may ever add one.
        Rebuild();
        alerts.clear();
        games.submits.clear();
        Open();
        PlayChance();
        ASSERT_EQ(games.submits.size(), 1u) << c.title;
        ASSERT_TRUE(games.pendingTurn);
        // The first argument is the error; passing null there, as the next test does, means the
        // turn was accepted.
        games.pendingTurn(c.error, nullptr);
        EXPECT_FALSE(tournament->IsSubmittingTurn()) << c.title;
        ASSERT_FALSE(alerts.empty()) << c.title;
        EXPECT_EQ(alerts.back().Title, c.title);
        EXPECT_TRUE(overlays.empty()) << c.title;
    }
}

TEST_F(TournamentBoardTest, AGoodTurnRaisesTheEndOfTurnOverlay) {
    Open();
    PlayChance();
    ASSERT_TRUE(games.pendingTurn);
    games.pendingTurn(nullptr, nullptr);
    ASSERT_EQ(overlays.size(), 1u);
    EXPECT_EQ(overlays[0].Action, EndOfTurnAction::PlayTournamentTurn);
    // Pins the number behind the enumerator, so reordering the enum fails here.
    EXPECT_EQ(static_cast<int>(overlays[0].Action), 7);
    EXPECT_FALSE(tournament->IsSubmittingTurn());
}

// The same steps as PlayChance without the choice of a category, so the missing choice alone must
// stop the submit.
TEST_F(TournamentBoardTest, NothingIsSentWithoutACategory) {
    Open();
    tournament->Roll();
    StepSeconds(0.25f);
    tournament->SubmitTurn();
    EXPECT_TRUE(games.submits.empty());
}

TEST_F(TournamentBoardTest, TheEndOfTheGameIsRaisedOnce) {
    Open();
    int raised = 0;
    auto onOver = DomainEvents::Subscribe<GameOverEvent>([&](const GameOverEvent&) { ++raised; });
    // The game counts as over by its status alone, with no turn played. Raising twice then shows
    // that the board remembers the first time.
    tournament->GetGame()->Status = Duvevoze::Common::GameStatus::Won;
    ASSERT_TRUE(tournament->IsGameOver());
    tournament->RaiseGameOverEvent();
    tournament->RaiseGameOverEvent();
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(tournament->OpponentScoreText(), "Prize Score");
    tournament->GetGame()->TournamentId.reset();
    EXPECT_EQ(tournament->OpponentScoreText(), "Average Score");
}

}  // namespace
}  // namespace GameplayTest
