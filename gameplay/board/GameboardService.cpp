/*
 * Opens games on the board screen and reports finished ones. Each request checks that the view can
 * take a new game, raises a game-over event if the game has an outcome, then refreshes the current
 * board or has the cache prepare another before showing the view. A challenge the signed-in player
 * has not answered yet goes through a confirm alert first, and its callbacks open or decline the
 * game. The ids of answered challenges are kept in the player preferences as a comma-separated
 * list, so the question is not repeated.
 */
#include "gameplay/board/GameboardService.h"

#include <sstream>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/ports/IGameboardView.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"
#include "records/game/GameReplies.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;

namespace {

// Empty entries are kept: "a,,b" gives "a", "" and "b", and a comma at the end adds an empty last
// entry.
std::vector<std::string> SplitIds(const std::string& text)
{
    // "" splits into one empty entry, which counts until it is dropped.
    std::vector<std::string> ids;
    std::string::size_type start = 0;
    while (true) {
        const auto comma = text.find(',', start);
        ids.push_back(text.substr(start, comma == std::string::npos ? std::string::npos : comma - start));
        if (comma == std::string::npos) break;
        start = comma + 1;
    }
    return ids;
}

// Without a current world there are no preferences to read, and the result is the same as for an
// empty list.
std::string ReadShownIds()
{
    Engine::World* world = Engine::World::Current();
    return world ? world->GetPrefs().GetString(GameboardService::gameIdsShownConfirmationKey, "") : std::string();
}

}  // namespace

// The cache held here wins, then the registered one, then a cache made on the spot and kept from
// then on.
IGameboardCache& GameboardService::Cache()
{
    if (!_gameboardCache) {
        using Duvevoze::Common::CommonServiceFactory;
        if (CommonServiceFactory::ServiceExists<IGameboardCache>()) return CommonServiceFactory::GetService<IGameboardCache>();
        _gameboardCache = std::make_shared<GameboardCache>();
    }
    return *_gameboardCache;
}

// False without a view, and during a move to a new game, so a second request cannot replace the
// board halfway.
bool GameboardService::CanOpenGames() const
{
    const IGameboardView* view = FindService<IGameboardView>();
    return view && !view->IsTransitioningToNewGame();
}

// True means that something was brought up for the request, which may be the confirm alert and not
// a board.
bool GameboardService::RequestGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response)
{
    if (!CanOpenGames() || !response || !response->Game) return false;
    const Ptr<GameDto>& game = response->Game;
    if (GameNeedsConfirmation(*game)) {
        ShowGameRequestAlert(game);
        return true;
    }
    const bool over = game->Outcome != GameOutcome::Unknown;
    // Raised before the board is shown, while the cache may still hold the previous game's board.
    if (over) DomainEvents::Raise(GameOverEvent(game, response->EndGameRewardContext, response->EndGameRewards));
    // A finished game opens on the screen its game-over brings up, which the
    // board does not go over: that is the game shown. [dc:board-push-refused]
    return ShowGameboard(std::make_shared<DefaultGameData>(*game)) || over;
}

bool GameboardService::RequestGameboard(std::shared_ptr<DmsGameData> dmsGameData)
{
    if (!CanOpenGames() || !dmsGameData) return false;
    return ShowGameboard(std::move(dmsGameData));
}

bool GameboardService::RequestLocalGameboard(Ptr<GameDto> localGame)
{
    // Checked before a missing record is filled in, so a refused request does not prepare a local
    // game.
    if (!CanOpenGames()) return false;
    if (!localGame) localGame = PrepareLocalGame();
    const bool over = localGame->Outcome != GameOutcome::Unknown;
    if (over) DomainEvents::Raise(GameOverEvent(localGame, nullptr, nullptr));
    // ShowGameboard stands on the left so that it runs for a finished game too; with the operands
    // swapped, the board would not be prepared.
    return ShowGameboard(std::make_shared<PassAndPlayGameData>(localGame)) || over;
}

bool GameboardService::ShowGameboard(std::shared_ptr<GameData> gameData)
{
    Gameboard* current = Cache().CurrentGameboard();
    // The same game keeps its board, and the fresh data reaches it through the event. Another
    // game, no board yet or null data goes to the cache, which may destroy the board that current
    // points to, so current must not be used after this.
    if (current && gameData && current->GameId() == gameData->GameId)
        DomainEvents::Raise(GameDataUpdateEvent{{}, std::move(gameData), GameDataUpdateContext::GameDataRefresh});
    else
        Cache().PrepareGameboard(std::move(gameData));
    IGameboardView* view = FindService<IGameboardView>();
    // False only says that the view was absent or did not show; the board has been updated or
    // replaced by then.
    return view && view->Show();
}

// Reports the end of a game only if it is the one on the current board and the board view is the
// root view. A result for another game, or one that comes while another screen is up, is ignored.
void GameboardService::CheckGameOutcomeOnCurrentGameboard(const Ptr<Duvevoze::Zidavo::Common::GameGetResponse>& response)
{
    if (!response || !response->Game || response->Game->Outcome == GameOutcome::Unknown) return;
    const Gameboard* current = Cache().CurrentGameboard();
    if (!current || current->GameId() != response->Game->GameId.value_or("")) return;
    const IGameboardView* view = FindService<IGameboardView>();
    if (!view || !view->IsCurrentRootView()) return;
    DomainEvents::Raise(GameOverEvent(response->Game, response->EndGameRewardContext, response->EndGameRewards));
}

// Only the challenged side is asked: the signed-in user must be Player2 of a PvP game still in the
// Requested state, and must not have answered for this id before. With nobody signed in, no
// confirmation is needed.
bool GameboardService::GameNeedsConfirmation(const GameDto& gameDto) const
{
    const std::optional<int> user = SignedInUserId();
    return gameDto.GameMode == GameMode::PvP && gameDto.Status == GameStatus::Requested && gameDto.Player2 && user &&
           gameDto.Player2->UserId == *user && !HasSeenConfirmationForGame(gameDto.GameId.value_or(""));
}

void GameboardService::ShowGameRequestAlert(const Ptr<GameDto>& gameDto)
{
    const std::string gameId = gameDto->GameId.value_or("");
    const std::string challenger = gameDto->Player1 && gameDto->Player1->DisplayName ? *gameDto->Player1->DisplayName : "";
    AlertEvent alert = GameRequestConfirmation(challenger);
    // Captures this, so the service has to outlive the alert. The record is held by shared pointer
    // and stays alive with the callback.
    alert.OnAccept = [this, gameDto, gameId] {
        MarkGameShownConfirmation(gameId);
        gameDto->IsGameAccepted = true;
        // Set before the game data is built from the record, so the board opens on a game in play
        // and not on a request.
        gameDto->Status = GameStatus::Playing;
        ShowGameboard(std::make_shared<DefaultGameData>(*gameDto));
    };
    alert.OnDismiss = [gameId] {
        // Marked as soon as the player declines, whatever the server answers later.
        MarkGameShownConfirmation(gameId);
        IGamesManager* games = FindGamesManager();
        if (!games) return;
        games->DeclineGameRequest(gameId, [](IGamesManager::ErrorPtr error, IGamesManager::GameResponsePtr response) {
            // An error and a reply without a game are treated alike. Otherwise the declined game
            // ends through the same game-over event as a finished one.
            if (error || !response || !response->Game) return ShowDeclineError();
            DomainEvents::Raise(GameOverEvent(response->Game, response->EndGameRewardContext, response->EndGameRewards));
        });
    };
    DomainEvents::Raise(alert);
}

AlertEvent GameboardService::GameRequestConfirmation(const std::string& challengerName)
{
    AlertEvent alert;
    alert.Title = GetLocalizedString("ChallengeConfirmDialogTitle", "Challenge!",
                                     "Shown as the title of the confirm dialog to accept a match");
    alert.Message = Duvevoze::Common::Format(
        GetLocalizedString("ChallengeConfirmDialogMessage", "{0} has challenged you to a game. Do you accept?",
                           "Shown as the message of the confirm dialog to accept a match"),
        challengerName);
    alert.ActionLabel = GetLocalizedString("Yes", "Yes", "Used on confirm dialogs to accept");
    alert.DeclineLabel = GetLocalizedString("No", "No", "Used on confirm dialogs to decline");
    // Dismissing this alert declines the game, so the back button must not be able to do it by
    // accident.
    alert.DisableBackButtonDismiss = true;
    alert.IsConfirm = true;
    return alert;
}

void GameboardService::ShowDeclineError()
{
    AlertEvent failed;
    failed.Title = GetLocalizedString("DeclineMatchError", "Unable to Decline Game",
                                      "Shown when there is a server error declining a game");
    failed.Message = GetLocalizedString("DeclineMatchErrorMEssage",
                                        "We ran into an error while declining the game. Please try again in a moment.",
                                        "This message is called when an error is recieved while declining a game.");
    DomainEvents::Raise(failed);
}

// Compares whole entries, so the id "12" is not found in a list that holds only "123".
bool GameboardService::HasSeenConfirmationForGame(const std::string& gameId)
{
    for (const std::string& id : SplitIds(ReadShownIds()))
        if (id == gameId) return true;
    return false;
}

void GameboardService::MarkGameShownConfirmation(const std::string& gameId)
{
    Engine::World* world = Engine::World::Current();
    if (!world) {
        GameplayLog().Warn("No player preferences to remember the confirmed game in.");
        return;
    }
    std::vector<std::string> ids = SplitIds(ReadShownIds());
    // Keeps the last ten entries, oldest first. With ids 1 to 10 stored, adding 11 drops 1 and
    // leaves 2 to 11. One removal is enough because each call adds one entry. A game whose id has
    // dropped out is asked about again if it is still only requested.
    if (ids.size() > 9) ids.erase(ids.begin());
    ids.push_back(gameId);
    std::string joined;
    for (std::size_t i = 0; i < ids.size(); ++i) {
        if (i) joined += ',';
        joined += ids[i];
    }
    world->GetPrefs().SetString(gameIdsShownConfirmationKey, joined);
}

}  // namespace Zidavo::Client
