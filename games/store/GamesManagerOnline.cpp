// The server side of the games manager (the games-list sync and the game
// actions) until it is built: every request is answered at once with a
// clear error, so that no caller waits for a reply that never comes.
#include "games/store/GamesManager.h"

#include "records/envelope/HttpStatusCode.h"

namespace Zidavo::Client {
namespace {

IGamesManager::ErrorPtr NotYetOnline()
{
    return std::make_shared<const Duvevoze::Common::Error>(
        -1, std::string("The games manager does not reach the game server yet"), Duvevoze::Common::HttpStatusCode{});
}

}  // namespace

void GamesManager::UpdateGameSummaries()
{
    LoadCachedLocalGames();
    UpdateGameSummaries([](ErrorPtr, Ptr<GameListResponse>) {});
}

void GamesManager::UpdateGameSummaries(GameListCallback callback)
{
    if (callback) callback(NotYetOnline(), nullptr);
}

void GamesManager::SubmitTurn(const GameData&, bool, bool, bool, bool, TurnReplyHandler handler)
{
    if (handler) handler(NotYetOnline(), nullptr);
}

void GamesManager::ActivatePvPTripleReplay(const std::string&, Ptr<PlayerDto>, TripleReplayCallback callback)
{
    if (callback) callback(nullptr, NotYetOnline());
}

void GamesManager::ActivateDMSTripleReplay(
    const std::string&, const std::string&, Ptr<PlayerDto>,
    std::function<void(Ptr<Duvevoze::Zidavo::Common::MutateGameResponse>, ErrorPtr)> callback)
{
    if (callback) callback(nullptr, NotYetOnline());
}

void GamesManager::DownloadGame(const std::string&, TurnReplyHandler handler)
{
    if (handler) handler(NotYetOnline(), nullptr);
}

void GamesManager::DeclineGameRequest(const std::string&, TurnReplyHandler callback)
{
    if (callback) callback(NotYetOnline(), nullptr);
}

}  // namespace Zidavo::Client
