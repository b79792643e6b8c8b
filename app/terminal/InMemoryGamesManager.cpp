/*
 * Answers the board's storage requests from maps keyed by game id, and fails each request that
 * would need a server on the spot with the same error. Callbacks run before the call returns, so a
 * caller must be ready for its reply at once. Opening a local game takes a stored record or
 * prepares and stores a new one, then hands it to the board service.
 */
#include "app/terminal/InMemoryGamesManager.h"

#include "gameplay/board/GameboardService.h"
#include "gameplay/board/LocalGameRecord.h"
#include "gameplay/ports/Registry.h"
#include "records/envelope/HttpStatusCode.h"

namespace Zidavo::Client {
namespace {

IGamesManager::ErrorPtr Offline()
{
    // No server behind this manager: every server road fails alike.
    return std::make_shared<const Duvevoze::Common::Error>(-1, std::string("Not available on the device"),
                                                          Duvevoze::Common::HttpStatusCode{});
}

}  // namespace

void InMemoryGamesManager::GetGameTurnDto(const std::string& gameId,
                                          std::function<void(Ptr<LocalDtos::GameTurnDto>)> callback)
{
    const auto found = _turns.find(gameId);
    callback(found == _turns.end() ? nullptr : found->second);
}

void InMemoryGamesManager::UpdateCachedGameTurnDtos(Ptr<LocalDtos::GameTurnDto> gameTurnDto)
{
    // A missing turn or one with no id is dropped silently, so the caller gets no sign that
    // nothing was kept.
    if (!gameTurnDto || !gameTurnDto->gameId || gameTurnDto->gameId->empty()) return;
    // A second turn for the same id replaces the first. The key is read before the assignment
    // takes the pointer over, as std::move by itself moves nothing.
    _turns[*gameTurnDto->gameId] = std::move(gameTurnDto);
}

void InMemoryGamesManager::RemoveCachedGameTurnDtos(const std::string& gameId) { _turns.erase(gameId); }

// An empty or unknown id is no failure: both lead to a new game for the two named seats. A new
// record is cached before the board is asked for, so it stays in the map even when the service
// refuses and this returns false.
bool InMemoryGamesManager::TryToOpenLocalGame(const std::string& localGameId)
{
    IGameboardService* boards = FindService<IGameboardService>();
    if (!boards) return false;
    Ptr<GameDto> game = localGameId.empty() ? nullptr : LocalGame(localGameId);
    if (!game) {
        game = PrepareLocalGame(Player1Name, Player2Name);
        UpdateCachedLocalGame(game, false);
    }
    return boards->RequestLocalGameboard(std::move(game));
}

// A turn reply takes the error first, while the triple replays take it second.
void InMemoryGamesManager::SubmitTurn(const GameData&, bool, bool, bool, bool, TurnReplyHandler handler)
{
    handler(Offline(), nullptr);
}

void InMemoryGamesManager::ActivatePvPTripleReplay(const std::string&, Ptr<PlayerDto>, TripleReplayCallback callback)
{
    callback(nullptr, Offline());
}

void InMemoryGamesManager::ActivateDMSTripleReplay(
    const std::string&, const std::string&, Ptr<PlayerDto>,
    std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)> callback)
{
    callback(nullptr, Offline());
}

void InMemoryGamesManager::DownloadGame(const std::string&, TurnReplyHandler handler) { handler(Offline(), nullptr); }

void InMemoryGamesManager::DeclineGameRequest(const std::string&, TurnReplyHandler callback)
{
    callback(Offline(), nullptr);
}

void InMemoryGamesManager::UpdateCachedLocalGame(Ptr<GameDto> localGame, bool)
{
    if (localGame && localGame->GameId) _localGames[*localGame->GameId] = std::move(localGame);
}

Ptr<GameDto> InMemoryGamesManager::LocalGame(const std::string& gameId) const
{
    const auto found = _localGames.find(gameId);
    return found == _localGames.end() ? nullptr : found->second;
}

}  // namespace Zidavo::Client
