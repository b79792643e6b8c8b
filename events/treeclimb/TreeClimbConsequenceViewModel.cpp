/*
 * Turns the manager's finished game and current tree into the texts, scores and prizes of the
 * results screen. The getters keep no copies: each reads the manager when asked, so a change shows
 * once its property is raised. OnLoaded and OnActivated both try to join the manager, which may
 * appear later than the screen. When the server's result arrives, HandleGameFinalized writes it
 * into that same Game and raises every property. Both ways out go through ShowLobby.
 */
#include "events/treeclimb/TreeClimbConsequenceViewModel.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/text/StringExtensions.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/game/Game.h"
#include "games/lobby/MainMenuServices.h"
#include "games/lobby/MainMenuViewModel.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "ui/framework/views/Views.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::GameOutcome;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::LogLevel;
using Duvevoze::Zidavo::Common::TreeClimb::TreeClimbGameFinalizedEvent;

namespace {

// The signed-in user, as the tree climb knows the player.
std::optional<int32_t> TreeClimbResultsDeviceUserId() { return SignedInUserId(); }

// The device player's seat and the other one, by the device user's id (Player2 when it is not Player1's).
std::pair<Ptr<Duvevoze::Zidavo::Common::PlayerDto>, Ptr<Duvevoze::Zidavo::Common::PlayerDto>> TreeClimbResultsSeats(const Game& game) {
    const auto me = TreeClimbResultsDeviceUserId();
    if (me && game.Player1 && game.Player1->UserId == *me) return {game.Player1, game.Player2};
    // Also taken when nobody is signed in. With user 7 and Player1 7 the pair is Player1, Player2;
    // with user 9 it is Player2, Player1. Either half can be null, so callers test before reading.
    return {game.Player2, game.Player1};
}

// A status text of the current tree: the format filled with the tree's name, empty without a tree.
std::string TreeClimbResultsStatusText(const TreeClimbManager* manager, const char* key) {
    // Leaving before the format is looked up keeps a label with an unfilled place off the screen.
    if (!manager || !manager->CurrentTreeClimb()) return "";
    return StringExtensions::FillPlaces(TreeClimbLocalized(key), {manager->CurrentTreeClimb()->Name.value_or("")});
}

}  // namespace

void TreeClimbConsequenceViewModel::Describe(Engine::ClassBuilder<TreeClimbConsequenceViewModel>& c) {
    using Self = TreeClimbConsequenceViewModel;
    // These names are also the strings given to RaiseCurrentValue, such as "EventName" and
    // "HasUnclaimedReward"; renaming one here means changing it there too.
    c.Namespace("Zidavo.Client")
        .Property("EventName", &Self::EventName)
        .Property("ResultsPending", &Self::ResultsPending)
        .Property("HasUnclaimedReward", &Self::HasUnclaimedReward)
        .Property("GameOutcomeText", &Self::GameOutcomeText)
        .Property("Score", &Self::Score)
        .Property("OpponentScore", &Self::OpponentScore)
        .Property("WinnerPrizeText", &Self::WinnerPrizeText)
        .Property("SecondPlacePrizeText", &Self::SecondPlacePrizeText)
        .Property("TiedPrizeText", &Self::TiedPrizeText)
        .Property("PlayerPrizeText", &Self::PlayerPrizeText)
        .Property("LobbyIsAvailable", &Self::LobbyIsAvailable)
        .Property("LobbyButtonText", &Self::LobbyButtonText)
        .Property("NoRewardText", &Self::NoRewardText)
        .Property("ConfirmedStatusText", &Self::ConfirmedStatusText)
        .Method("NavigateBack", &Self::NavigateBack)
        .Method("EnterLobby", &Self::EnterLobby)
        .Method("OnLoaded", &Self::OnLoaded);
}

void RegisterTreeClimbConsequenceTypes() { Engine::TypeRegistry::Instance().Register<TreeClimbConsequenceViewModel>("Events"); }

void TreeClimbConsequenceViewModel::OnLoaded() {
    if (auto* views = FindService<KivoGUI::Views>()) views->SetNamed(TreeClimbManager::ConsequenceViewName, this);
    // The screen loads with the client, the tree climb only once its feature
    // is on: it joins the manager when it can rather than opening a wait,
    // which would hold the client's waiting screen up for as long as the
    // feature stays off. [dc:treeclimb-results-no-service-wait]
    FollowManager();
    const Engine::Ref<TreeClimbConsequenceViewModel> self(this);
    // A result pending on this screen is settled by the server's word, whenever it comes.
    // [dc:treeclimb-results-finalized]
    _onFinalized = DomainEvents::Subscribe<TreeClimbGameFinalizedEvent>([self](const TreeClimbGameFinalizedEvent& e) {
        if (self) self->HandleGameFinalized(e);
    });
}

void TreeClimbConsequenceViewModel::FollowManager() {
    auto* manager = FindService<TreeClimbManager>();
    // Runs on load and at every activation, so a manager already followed is left alone rather
    // than listened to again. If a different one has been registered, its Ref and subscription
    // take the place of the old ones.
    if (!manager || _treeClimbManager.Get() == manager) return;
    _treeClimbManager = Engine::Ref<TreeClimbManager>(manager);
    const Engine::Ref<TreeClimbConsequenceViewModel> self(this);
    _onManager = manager->ListenOnPropertyChanged([self](const std::string& name) {
        // The manager's CurrentTreeName is what EventName returns, so a change of the one is
        // announced as the other.
        if (self && name == "CurrentTreeName") self->RaiseCurrentValue("EventName");
    });
}

TreeClimbManager* TreeClimbConsequenceViewModel::Manager() const {
    // The service lookup covers getters called before FollowManager has found a manager.
    if (_treeClimbManager) return _treeClimbManager.Get();
    return FindService<TreeClimbManager>();
}

std::shared_ptr<Game> TreeClimbConsequenceViewModel::FinishedGame() const {
    const TreeClimbManager* manager = Manager();
    return manager ? manager->FinishedGame() : nullptr;
}

void TreeClimbConsequenceViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    FollowManager();
    // SetFinishedGame may have put in another game since the screen was last active, so every
    // binding has to read again.
    RaiseAllPropertiesChanged();
}

std::string TreeClimbConsequenceViewModel::EventName() const {
    const TreeClimbManager* manager = Manager();
    return manager ? manager->CurrentTreeName() : "";
}

bool TreeClimbConsequenceViewModel::ResultsPending() const {
    const auto game = FinishedGame();
    return game && game->Status == GameStatus::Finalizing;
}

bool TreeClimbConsequenceViewModel::HasUnclaimedReward() const {
    const TreeClimbManager* manager = Manager();
    return manager && manager->HasScoreReachedUnclaimedReward();
}

std::string TreeClimbConsequenceViewModel::GameOutcomeText() const {
    const auto game = FinishedGame();
    if (!game) return "";
    // Tested before the outcome: a finalizing game has no result to name yet.
    if (ResultsPending())
        return TreeClimbLocalized("TreeClimbConsequenceResultPendingTitle", "You Scored",
                                  "Label for the results if the results are pending");
    // Won means the game has a winner, not that the device player is the winner; WinningPlayerId
    // tells which. For device user 7 a winner 7 gives "You Won!" and a winner 9 gives "You
    // Finished 2nd". A missing winner or no signed-in user also reads as second.
    if (game->Status == GameStatus::Won) {
        const auto me = TreeClimbResultsDeviceUserId();
        if (me && game->WinningPlayerId && *game->WinningPlayerId == *me)
            return TreeClimbLocalized("TreeClimbConsequenceResultWonTitle", "You Won!", "Label for the results if the player has won");
        return TreeClimbLocalized("TreeClimbConsequenceResultSecondPlaceTitle", "You Finished 2nd",
                                  "Label for the results if the player has come in second");
    }
    if (game->Status == GameStatus::Tied)
        return TreeClimbLocalized("TreeClimbConsequenceResultTiedTitle", "It's a Tie!", "Label for the results if the player has tied");
    // Any other status leaves the title blank.
    return "";
}

int32_t TreeClimbConsequenceViewModel::Score() const {
    const auto game = FinishedGame();
    if (!game) return 0;
    const auto mine = TreeClimbResultsSeats(*game).first;
    return mine ? mine->Score : 0;
}

int32_t TreeClimbConsequenceViewModel::OpponentScore() const {
    const auto game = FinishedGame();
    if (!game) return 0;
    // While the result is pending this is whatever score the seat holds; HandleGameFinalized
    // replaces it with the server's.
    const auto theirs = TreeClimbResultsSeats(*game).second;
    return theirs ? theirs->Score : 0;
}

// 25 points become "25" followed by the sprite's text. The order comes from the localized format,
// so a translation can put the sprite first.
std::string TreeClimbConsequenceViewModel::PrizeText(int32_t points) {
    return StringExtensions::FillPlaces(
        TreeClimbLocalized("TreeClimbScore", "{0}{1}",
                           "Scores shown in tree climb to display a number for the score, and the commodity next to it"),
        {std::to_string(points), TreeClimbInlineSprite(TreeClimbManager::PointsCommodity)});
}

std::string TreeClimbConsequenceViewModel::WinnerPrizeText() const {
    const TreeClimbManager* manager = Manager();
    // Without a tree this shows a prize of 0, sprite included, where the status texts go empty.
    // The other outcome prizes do the same.
    return PrizeText(manager && manager->CurrentTreeClimb() ? manager->CurrentTreeClimb()->WinScore : 0);
}

std::string TreeClimbConsequenceViewModel::SecondPlacePrizeText() const {
    const TreeClimbManager* manager = Manager();
    return PrizeText(manager && manager->CurrentTreeClimb() ? manager->CurrentTreeClimb()->LossScore : 0);
}

std::string TreeClimbConsequenceViewModel::TiedPrizeText() const {
    const TreeClimbManager* manager = Manager();
    return PrizeText(manager && manager->CurrentTreeClimb() ? manager->CurrentTreeClimb()->TieScore : 0);
}

std::string TreeClimbConsequenceViewModel::PlayerPrizeText() const {
    const TreeClimbManager* manager = Manager();
    // The manager supplies these points; the finalized event's values are not read for them.
    return PrizeText(manager ? manager->NewPoints() : 0);
}

bool TreeClimbConsequenceViewModel::LobbyIsAvailable() const {
    const TreeClimbManager* manager = Manager();
    return manager && manager->LobbyIsAvailable();
}

std::string TreeClimbConsequenceViewModel::LobbyButtonText() const {
    return TreeClimbResultsStatusText(Manager(), "TreeClimbConsequenceLobbyButtonLabel");
}

std::string TreeClimbConsequenceViewModel::NoRewardText() const {
    return TreeClimbResultsStatusText(Manager(), "TreeClimbConsequenceNoRewardStatusDesc");
}

std::string TreeClimbConsequenceViewModel::ConfirmedStatusText() const {
    return TreeClimbResultsStatusText(Manager(), "TreeClimbConsequenceConfirmedStatusDesc");
}

// The method is a TreeClimbEntryMethod passed as an int and cast back below, so only that enum's
// values belong here.
void TreeClimbConsequenceViewModel::ShowLobby(int method) {
    auto* views = FindService<KivoGUI::Views>();
    auto* menu = views ? dynamic_cast<MainMenuViewModel*>(views->MainMenu()) : nullptr;
    // The registered service is the fallback when Views is absent, has no main menu, or holds one
    // of another type.
    if (!menu) menu = FindService<MainMenuViewModel>();
    // With no menu at all the screen stays where it is, and only the log tells.
    if (!menu) return TreeClimbLog(LogLevel::Warn, "No main menu to show the tree-climb lobby from");
    menu->ShowTreeClimbLobby(static_cast<TreeClimbEntryMethod>(method), /*shouldRefresh=*/true);
}

void TreeClimbConsequenceViewModel::NavigateBack() { ShowLobby(static_cast<int>(TreeClimbEntryMethod::Pop)); }
void TreeClimbConsequenceViewModel::EnterLobby() { ShowLobby(static_cast<int>(TreeClimbEntryMethod::Swap)); }

void TreeClimbConsequenceViewModel::HandleGameFinalized(const TreeClimbGameFinalizedEvent& finalized) {
    const auto game = FinishedGame();
    // Another game's word, or this game settled already: nothing changes.
    if (!game || game->Status != GameStatus::Finalizing || !finalized.GameId || finalized.GameId != game->GameId) return;
    auto [mine, theirs] = TreeClimbResultsSeats(*game);
    // The player's own score comes from the game on this device; the event is read only for the
    // opponent's score and the win.
    const int32_t myScore = mine ? mine->Score : 0;
    if (theirs) {
        // The seat is shared with the record the game was made from: the new score goes on a copy.
        auto settled = theirs->Clone();
        settled->Score = finalized.OpponentScore;
        (game->Player1 == theirs ? game->Player1 : game->Player2) = settled;
        // Points at the copy now seated in the game, so the winner picked below comes from the
        // current seat.
        theirs = settled;
    }
    // A missing Won counts as not won, which leaves a tie or a loss to the scores.
    const bool won = finalized.Won.value_or(false);
    // The server's win outranks equal scores. With 240 for the player, an opponent's 240 is a tie
    // when Won is false or missing, but a win when Won is true; an opponent's 255 without a win is
    // a loss.
    const bool tied = !won && finalized.OpponentScore == myScore;
    if (tied) {
        game->Status = GameStatus::Tied;
        game->Outcome = GameOutcome::Tied;
        // A tie has no winner, so an id left in the game must not survive.
        game->WinningPlayerId.reset();
    } else {
        // A loss is stored as Won as well, since somebody won; Outcome carries the device player's
        // side of it. GameOutcomeText relies on this pairing with WinningPlayerId.
        game->Status = GameStatus::Won;
        game->Outcome = won ? GameOutcome::Won : GameOutcome::Lost;
        const auto& winner = won ? mine : theirs;
        // An empty winning seat leaves the id unset instead of reading through null.
        game->WinningPlayerId = winner ? std::optional<int32_t>(winner->UserId) : std::nullopt;
    }
    // The tree's score moved on the server: the lobby and the reward mark follow it.
    if (TreeClimbManager* manager = Manager()) {
        const Engine::Ref<TreeClimbConsequenceViewModel> self(this);
        // The reward mark depends on the tree's refreshed data, so it is raised again from the
        // callback, and only if this screen still exists.
        manager->RefreshCurrentTreeClimb([self] {
            if (self) self->RaiseCurrentValue("HasUnclaimedReward");
        });
    }
    // Announces the settled outcome and scores at once, without waiting for the tree's refresh.
    RaiseAllPropertiesChanged();
}

}  // namespace Zidavo::Client
