// The tree climb's results screen on the fixed server clock: the outcome and
// scores of the finished game (won, second, tied, pending while the server
// finalizes it, then settled by its word), the points texts, the status texts
// of the tree, and the way back to the lobby; and the tree-climb board's
// backing out, which refreshes the tree.
#include "tests/events/TreeClimbFixture.h"

#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "events/treeclimb/TreeClimbConsequenceViewModel.h"
#include "events/treeclimb/TreeClimbGameBoardViewModel.h"
#include "gameplay/game/Game.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "records/game/PlayerDto.h"
#include "services/accounts/UserEvents.h"
#include "ui/framework/views/Views.h"

namespace TreeClimbTests {
namespace {

using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Zidavo::Client::Game;
using Zidavo::Client::TreeClimbConsequenceViewModel;

// A finished two-seat tree-climb game: seats (user, score) in order, then its status and winner.
std::shared_ptr<Game> TreeClimbResultsGame(std::pair<int, int> first, std::pair<int, int> second, GameStatus status,
                                           std::optional<int> winner, GameOutcome outcome = GameOutcome::Unknown) {
    // Builds the record as the server would send it. The winner and the outcome are passed
    // separately, so a test can set them at odds, such as a won game that names no winner.
    auto record = std::make_shared<Duvevoze::Zidavo::Common::GameDto>();
    record->GameId = std::string("g-tc");
    record->GameMode = Duvevoze::Common::GameMode::TreeClimb;
    record->TreeClimbKey = std::string("k1");
    record->Status = status;
    record->Outcome = outcome;
    record->WinningPlayerId = winner;
    // Pairs the address of each seat with its values, so assigning through the pointer fills
    // Player1 and Player2 of the record itself and not copies of them.
    for (auto [seat, values] : {std::pair{&record->Player1, first}, std::pair{&record->Player2, second}}) {
        *seat = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        (*seat)->UserId = values.first;
        (*seat)->Score = values.second;
    }
    return std::make_shared<Game>(record.get(), nullptr, nullptr);
}

// Builds the server's word on a finished game. The score of 7 differs from the 4 the fixture's
// tree starts with, so the word also tells of a changed tree score.
Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent TreeClimbResultsFinalized(std::string gameId,
                                                                                           std::optional<bool> won,
                                                                                           int32_t opponentScore) {
    Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent e;
    e.TreeKey = std::string("k1");
    e.GameId = std::move(gameId);
    e.Won = won;
    e.OpponentScore = opponentScore;
    e.CurrentScore = 7;
    return e;
}

// A prize text without the points' inline sprite (present once the sprite table knows "Snowflake").
std::string TreeClimbResultsNumber(std::string text) {
    // Removes the first sprite tag if there is one and otherwise returns the text as it came, so
    // the same expected number fits whether or not the sprite table has been loaded.
    const std::string sprite = "<sprite name=\"Snowflake\">";
    if (const auto at = text.find(sprite); at != std::string::npos) text.erase(at, sprite.size());
    return text;
}

// Stands in for the menu's lobbies: it has a lobby for either flag, and Show notes how it was
// called and finishes without waiting, so the order and arguments of the calls can be checked
// afterwards.
class TreeClimbResultsLobbies final : public Zidavo::Client::IMenuTreeClimbLobbies {
public:
    bool HasLobby(bool) const override { return true; }
    Engine::Routine Show(bool, Zidavo::Client::TreeClimbEntryMethod method, bool refresh) override {
        shown.push_back({method, refresh});
        co_return;
    }
    std::vector<std::pair<Zidavo::Client::TreeClimbEntryMethod, bool>> shown;
};

// Puts the results screen on top of the tree-climb fixture, with a tree of score 4 already
// fetched. The raw pointers refer to components that belong to objects in the world, so they are
// of use only between SetUp and TearDown.
class TreeClimbResultsTest : public TreeClimbTest {
protected:
    TreeClimbConsequenceViewModel* results = nullptr;
    KivoGUI::Views* views = nullptr;
    std::vector<std::string> raised;
    Engine::Subscription onRaised;

    // The order matters: the base creates the world, the English table is packed before the
    // localization starts, and the manager has its tree before the screen loads. The screen is
    // then left inactive, so that Show can activate it.
    void SetUp() override {
        TreeClimbTest::SetUp();
        // The client's English texts, whatever an earlier test left loaded.
        Zidavo::Client::PackEnglishTable(world->GetResources());
        Zidavo::Client::Modules::Localization::LocalizationManager::Initialize("en");
        views = &world->CreateObject("Views").AddComponent<KivoGUI::Views>();
        StartWith(Tree(4));
        auto& object = world->CreateObject("TreeClimbConsequence");
        results = &object.AddComponent<TreeClimbConsequenceViewModel>();
        results->OnLoaded();
        object.SetActive(false);
        // Subscribed last, so that notices raised while loading are not recorded. A notice without
        // a name means that every property changed and is kept as "(all)".
        onRaised = results->ListenOnPropertyChanged([this](KivoGUI::PropertyName name, const Engine::Value&) {
            raised.push_back(name ? std::string(*name) : std::string("(all)"));
        });
    }
    void TearDown() override {
        // The listener captures this fixture and writes to its list, so it is dropped before
        // anything else is torn down and could still raise a notice.
        onRaised = {};
        Zidavo::Client::Modules::Localization::LocalizationManager::ResetForTests();
        TreeClimbTest::TearDown();
    }
    // Shows `game` as the manager's finished game: the screen becomes active.
    void Show(std::shared_ptr<Game> game) {
        manager->SetFinishedGame(std::move(game));
        // Switched off first because a screen that is already active would not be activated again,
        // and in the loops below each game is shown on the same screen.
        results->GetGameObject().SetActive(false);
        results->GetGameObject().SetActive(true);
    }
};

// The device's user is 42, so that user's seat gives Score and the other seat gives OpponentScore,
// whichever of them is Player1.
TEST_F(TreeClimbResultsTest, TheOutcomeAndScoresFollowTheFinishedGame) {
    struct Case {
        const char* name;
        std::shared_ptr<Game> game;
        bool pending;
        std::string outcome;
        int32_t score, opponentScore;
        std::string playerPrize;
    };
    // The outcome text and the prize do not come from the same field. A won game with no winner
    // named and an unknown outcome reads "Second place" but pays 0, while the same text with the
    // outcome Lost pays 1. A finalizing game pays 0 even with a winner named and a score of 300 to
    // 10.
    const std::vector<Case> cases = {
        {"won as Player1", TreeClimbResultsGame({42, 210}, {7, 150}, GameStatus::Won, 42, GameOutcome::Won), false,
         "You Won!", 210, 150, "3"},
        {"second as Player2: the seats follow the device user", TreeClimbResultsGame({7, 250}, {42, 180}, GameStatus::Won, 7, GameOutcome::Lost),
         false, "Second place", 180, 250, "1"},
        {"won with no winner named reads second", TreeClimbResultsGame({42, 210}, {7, 150}, GameStatus::Won, std::nullopt),
         false, "Second place", 210, 150, "0"},
        {"tied", TreeClimbResultsGame({42, 200}, {7, 200}, GameStatus::Tied, std::nullopt, GameOutcome::Tied), false,
         "It's a Tie!", 200, 200, "2"},
        {"finalizing: pending whatever the scores", TreeClimbResultsGame({42, 300}, {7, 10}, GameStatus::Finalizing, 42),
         true, "You Scored", 300, 10, "0"},
        {"resigned: no outcome text", TreeClimbResultsGame({42, 90}, {7, 0}, GameStatus::Resigned, std::nullopt), false, "",
         90, 0, "0"},
    };
    for (const auto& c : cases) {
        Show(c.game);
        EXPECT_EQ(results->ResultsPending(), c.pending) << c.name;
        EXPECT_EQ(results->GameOutcomeText(), c.outcome) << c.name;
        EXPECT_EQ(results->Score(), c.score) << c.name;
        EXPECT_EQ(results->OpponentScore(), c.opponentScore) << c.name;
        EXPECT_EQ(TreeClimbResultsNumber(results->PlayerPrizeText()), c.playerPrize) << c.name;
    }
    // The last game shown was a resigned one that pays 0, so these three texts come from the
    // tree's prizes and not from the game on the screen.
    EXPECT_EQ(TreeClimbResultsNumber(results->WinnerPrizeText()), "3");
    EXPECT_EQ(TreeClimbResultsNumber(results->SecondPlacePrizeText()), "1");
    EXPECT_EQ(TreeClimbResultsNumber(results->TiedPrizeText()), "2");
    EXPECT_EQ(results->EventName(), "Spruce");
}

TEST_F(TreeClimbResultsTest, EachActivationAnnouncesEveryPropertyAndTheNameFollowsTheTree) {
    Show(TreeClimbResultsGame({42, 210}, {7, 150}, GameStatus::Won, 42, GameOutcome::Won));
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "(all)"), 1);
    // Cleared after the activation's own notice, so what is counted below comes from the refresh
    // and the manager's announcement alone.
    raised.clear();
    auto renamed = Tree(4);
    renamed->Name = "Fir";
    manager->RefreshCurrentTreeClimb();
    Reply(TakeBy("me/tree-climb/k1", HttpMethod::Get), Trees({renamed}));
    // The manager's refresh does not announce a new name unless it says so; a
    // fetch that does is followed.
    manager->RaisePropertyChanged("CurrentTreeName");
    // Exactly one EventName: the screen passes on the manager's CurrentTreeClimb name change under
    // its own property name, and the refresh before it added none.
    EXPECT_EQ(std::count(raised.begin(), raised.end(), "EventName"), 1);
    EXPECT_EQ(results->EventName(), "Fir");
}

// Every case starts from the same unfinished game, 200 points against 0, and raises one word from
// the server. Only a word that names this game may settle it.
TEST_F(TreeClimbResultsTest, APendingResultIsSettledByTheServersWordOnThatGameOnly) {
    struct Case {
        const char* name;
        Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent word;
        bool pending;
        std::string outcome;
        int32_t opponentScore;
        std::string playerPrize;
    };
    const std::vector<Case> cases = {
        {"won", TreeClimbResultsFinalized("g-tc", true, 140), false, "You Won!", 140, "3"},
        {"lost", TreeClimbResultsFinalized("g-tc", false, 260), false, "Second place", 260, "1"},
        {"tied: not won with equal scores", TreeClimbResultsFinalized("g-tc", false, 200), false, "It's a Tie!", 200, "2"},
        {"another game's word", TreeClimbResultsFinalized("g-other", true, 140), true, "You Scored", 0, "0"},
        {"no game named", TreeClimbResultsFinalized("", true, 140), true, "You Scored", 0, "0"},
    };
    for (const auto& c : cases) {
        Show(TreeClimbResultsGame({42, 200}, {7, 0}, GameStatus::Finalizing, std::nullopt));
        // Showing the game raises its own "(all)", and an earlier case may have left a refresh
        // waiting. Both are cleared, so the counts below belong to this word alone.
        requests.clear();
        raised.clear();
        auto word = c.word;
        // The helper always sets a game id, so the case without one is made here, on a copy,
        // because the table's entries are const.
        if (word.GameId && word.GameId->empty()) word.GameId.reset();
        DomainEvents::Raise(word);
        EXPECT_EQ(results->ResultsPending(), c.pending) << c.name;
        // The word has no flag for a tie. It is read from Won being false with equal scores: 200
        // against 200 is a tie, while 200 against 260 is second place.
        EXPECT_EQ(results->GameOutcomeText(), c.outcome) << c.name;
        EXPECT_EQ(results->Score(), 200) << c.name;
        EXPECT_EQ(results->OpponentScore(), c.opponentScore) << c.name;
        EXPECT_EQ(TreeClimbResultsNumber(results->PlayerPrizeText()), c.playerPrize) << c.name;
        // A word on some other game must leave no trace: no notice, no refresh, and the opponent's
        // score still at 0. A word that settles the game raises one notice for all properties and
        // asks for the tree once.
        if (c.pending) {
            EXPECT_TRUE(raised.empty()) << c.name;
            EXPECT_EQ(Routes("me/tree-climb/"), 0) << c.name;
        } else {
            EXPECT_EQ(std::count(raised.begin(), raised.end(), "(all)"), 1) << c.name;
            EXPECT_EQ(Routes("me/tree-climb/k1"), 1) << c.name << ": the tree's score moved";
        }
    }
}

TEST_F(TreeClimbResultsTest, ASettledGameIsNotSettledAgainAndItsSeatIsNotTheBoardsOwn) {
    auto game = TreeClimbResultsGame({42, 200}, {7, 0}, GameStatus::Finalizing, std::nullopt);
    // Keeps hold of the seat object the game starts with. Settling must not write the opponent's
    // 140 into it, since others may share that object.
    const auto boardsSeat = game->Player2;
    Show(game);
    DomainEvents::Raise(TreeClimbResultsFinalized("g-tc", true, 140));
    ASSERT_EQ(results->GameOutcomeText(), "You Won!");
    EXPECT_EQ(boardsSeat->Score, 0) << "the record the game came from keeps its seat";
    requests.clear();
    // A second word that contradicts the first. Were it applied, the screen would read "Second
    // place" with 260 for the opponent. The requests were cleared after the first word, so a
    // repeated refresh would show as well.
    DomainEvents::Raise(TreeClimbResultsFinalized("g-tc", false, 260));
    EXPECT_EQ(results->GameOutcomeText(), "You Won!");
    EXPECT_EQ(results->OpponentScore(), 140);
    EXPECT_EQ(Routes("me/tree-climb/"), 0);
}

TEST_F(TreeClimbResultsTest, TheStatusTextsNameTheTreeAndAreEmptyWithoutOne) {
    Show(TreeClimbResultsGame({42, 210}, {7, 150}, GameStatus::Won, 42, GameOutcome::Won));
    EXPECT_EQ(results->LobbyButtonText(), "Back to Spruce");
    EXPECT_EQ(results->NoRewardText(), "This game earned no points in Spruce.");
    EXPECT_EQ(results->ConfirmedStatusText(), "Your points count toward Spruce.");
    EXPECT_FALSE(results->LobbyIsAvailable()) << "no main-menu button registered";
    // Compared with the manager's answer instead of a fixed value, because the screen only passes
    // it on.
    EXPECT_EQ(results->HasUnclaimedReward(), manager->HasScoreReachedUnclaimedReward());

    // Signing out forgets the tree: the texts that name it are empty.
    DomainEvents::Raise(Duvevoze::Client::Services::UserLoggedOutEvent{});
    ASSERT_FALSE(manager->CurrentTreeClimb());
    // Without a tree the whole sentence is dropped. A text such as "Back to " with no name after
    // it would be wrong.
    EXPECT_EQ(results->LobbyButtonText(), "");
    EXPECT_EQ(results->NoRewardText(), "");
    EXPECT_EQ(results->ConfirmedStatusText(), "");
    EXPECT_EQ(results->EventName(), "");
}

TEST_F(TreeClimbResultsTest, BackAndTheLobbyButtonShowTheLobbyWithARefresh) {
    TreeClimbResultsLobbies lobbies;
    // The registered object is local to this test, so it has to be unregistered before the test
    // returns.
    CommonServiceFactory::Register<Zidavo::Client::IMenuTreeClimbLobbies>(lobbies);
    auto& menu = world->CreateObject("MainMenu").AddComponent<Zidavo::Client::MainMenuViewModel>();
    menu.OnLoaded();
    Show(TreeClimbResultsGame({42, 210}, {7, 150}, GameStatus::Won, 42, GameOutcome::Won));
    results->NavigateBack();
    results->EnterLobby();
    // Lets the routines started by the two calls above run before their results are read.
    Step();
    // Done before the ASSERT below, which leaves the test on failure and would otherwise keep a
    // destroyed object registered for later tests.
    CommonServiceFactory::Unregister<Zidavo::Client::IMenuTreeClimbLobbies>(lobbies);
    ASSERT_EQ(lobbies.shown.size(), 2u);
    // Going back uses Pop and the lobby button uses Swap, in the order of the calls above. Both
    // ask for a refresh, as the finished game may have changed the score.
    EXPECT_EQ(lobbies.shown[0].first, Zidavo::Client::TreeClimbEntryMethod::Pop);
    EXPECT_EQ(lobbies.shown[1].first, Zidavo::Client::TreeClimbEntryMethod::Swap);
    EXPECT_TRUE(lobbies.shown[0].second && lobbies.shown[1].second);
    menu.GetGameObject().Destroy();
    Step();
}

TEST_F(TreeClimbResultsTest, TheScreenStoresItselfWhereTheTreeClimbLooksAndBackingOutOfTheBoardRefreshes) {
    // The registry's names, which the games list and the lobbies look up too.
    EXPECT_EQ(views->GetNamed("TreeClimbConsequenceViewModel"), results);
    auto& board = world->CreateObject("TreeClimbGameboard").AddComponent<Zidavo::Client::TreeClimbGameBoardViewModel>();
    board.OnLoaded();
    EXPECT_EQ(views->GetNamed("TreeClimbGameBoardViewModel"), &board);
    // Drops whatever loading may have requested, so the one refresh counted below is from backing
    // out.
    requests.clear();
    board.NavigateBack();
    EXPECT_EQ(Routes("me/tree-climb/k1"), 1);
    EXPECT_EQ(board.PrizeScore(), "???");
}

}  // namespace
}  // namespace TreeClimbTests
