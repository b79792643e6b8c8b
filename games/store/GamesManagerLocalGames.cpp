// The games store's local games, local ids and summaries.
#include "games/store/GamesManager.h"

#include <string>

#include "engine/World.h"
#include "gameplay/game/DeviceUser.h"
#include "gameplay/game/RecordCopy.h"
#include "games/store/LocalGameDataExtensions.h"
#include "records/user/AccountRecords.h"

namespace Zidavo::Client {

// Local ids count down: with nothing stored, 0 - 1 gives -1, the next game gets -2, and so on.
// Throws when no world is running, because the counter lives in that world's preferences.
std::string GamesManager::GetNextLocalGameID()
{
    Engine::World* world = Engine::World::Current();
    if (!world) throw std::logic_error("Local game ids are kept in the player preferences: no world is running");
    Engine::PlayerPrefs& prefs = world->GetPrefs();
    int id = prefs.GetInt(localGameLatestIdPrefsKey, 0) - 1;
    // Past -_maxLocalSavedGames the count starts over at -1. The id is the key in _localGamesById,
    // so a game that gets a used id replaces the older one there.
    if (id < -_maxLocalSavedGames) id = -1;
    prefs.SetInt(localGameLatestIdPrefsKey, id);
    prefs.Save();
    return std::to_string(id);
}

Ptr<GameDto> GamesManager::NewLocalGame(const std::string& player1Name, const std::string& player2Name)
{
    // PrepareLocalGame has already handed the game to the store. The stored record has no field
    // set for names, so the names given below live on the returned object only.
    Ptr<GameDto> game = LocalGameDataExtensions::PrepareLocalGame(*this);
    // An empty name keeps the seat as made: player 1 the device user's own
    // names, player 2 "Player 2" (a board opened without a game asks so).
    if (game->Player1 && !player1Name.empty()) game->Player1->Name = game->Player1->DisplayName = player1Name;
    if (game->Player2 && !player2Name.empty()) game->Player2->Name = game->Player2->DisplayName = player2Name;
    return game;
}

void GamesManager::UpdateCachedLocalGame(Ptr<GameDto> localGame, bool didForfiet)
{
    // A game without an id has no place in the store. [dc:local-game-incomplete-not-stored]
    if (!localGame || !localGame->GameId || localGame->GameId->empty()) return;
    if (!_localGamesLoaded)
        return WhenLoaded(_localGamesLoaded, [this, localGame, didForfiet] { UpdateCachedLocalGame(localGame, didForfiet); });
    // Create gives null for a game without both players and full boards; whatever the store held
    // under that id then stays as it was.
    Ptr<LocalGameData> stored = LocalGameDataExtensions::Create(*localGame);
    if (!stored) return;
    if (didForfiet) {
        stored->wasForfiet = true;
        const auto* user = CurrentDeviceUser();
        const int32_t device = user ? user->Id : LocalGameDataExtensions::DevicePlayerUserId();
        if (localGame->ResigningPlayerId && *localGame->ResigningPlayerId == device) stored->player1Forfiet = true;
    }
    _localGamesById[*localGame->GameId] = std::move(stored);
    SaveFile(LocalGamesFileName, _localGamesById);
}

void GamesManager::GetLocalGame(const std::string& id, std::function<void(std::shared_ptr<Game>)> callback)
{
    // While the file is being read the call is repeated later, so the callback may run before this
    // method returns or some time after it.
    if (!_localGamesLoaded) return WhenLoaded(_localGamesLoaded, [this, id, callback] { GetLocalGame(id, callback); });
    const auto found = _localGamesById.find(id);
    // An unknown id is answered too, so that a cell waiting for it stops loading.
    // [dc:local-game-unknown-answered]
    if (found == _localGamesById.end() || !found->second) return callback(nullptr);
    callback(LocalGameDataExtensions::GenerateLocalGameFromData(*found->second));
}

// Looks only at what is in memory and does not wait for the file. A null result makes
// TryToOpenGame prepare a new game.
Ptr<LocalDtos::LocalGameData> GamesManager::FindLocalGame(const std::string& gameId) const
{
    const auto found = _localGamesById.find(gameId);
    return found == _localGamesById.end() ? nullptr : found->second;
}

int GamesManager::GetUnreadMessageCount(const std::string& gameId) const
{
    const auto found = _gameSummariesById.find(gameId);
    return found == _gameSummariesById.end() || !found->second ? 0 : found->second->UnreadMessageCount;
}

std::vector<Ptr<GamesManager::GameInfoDto>> GamesManager::GameSummaries() const
{
    std::vector<Ptr<GameInfoDto>> summaries;
    summaries.reserve(_gameSummariesById.size());
    // The records are the held ones, not copies, in the text order of their ids: "-1", then "-10",
    // then "-2".
    for (const auto& [id, summary] : _gameSummariesById) summaries.push_back(summary);
    return summaries;
}

Ptr<GamesManager::GameInfoDto> GamesManager::FindGameSummary(const std::string& gameId) const
{
    const auto found = _gameSummariesById.find(gameId);
    return found == _gameSummariesById.end() ? nullptr : found->second;
}

void GamesManager::UpdateGameSummary(Ptr<GameInfoDto> gameSummary)
{
    if (!gameSummary || !gameSummary->GameId) return;
    const std::string id = *gameSummary->GameId;
    // Noted so that PutById keeps this value over the file's older one, and so that the merged
    // summaries are saved when the reading ends.
    if (_summariesReading) _summariesChangedDuringRead.insert(id);
    auto found = _gameSummariesById.find(id);
    if (found == _gameSummariesById.end() || !found->second) {
        _gameSummariesById[id] = std::move(gameSummary);
        return;
    }
    // The held object stays: screens that hold it see the new values.
    if (found->second != gameSummary) CopyFieldTable(*gameSummary, *found->second);
}

void GamesManager::UpdateLocalGameCells()
{
    for (const auto& [id, game] : _localGamesById)
        if (game) UpdateGameSummary(LocalGameDataExtensions::GenerateGameSummary(*game));
}

void GamesManager::MarkMessagesRead(const std::string& id)
{
    const auto found = _gameSummariesById.find(id);
    if (found == _gameSummariesById.end() || !found->second) return;
    found->second->UnreadMessageCount = 0;
    // The held object is passed as its own update, so nothing is copied. The call notes the id if
    // a read is under way; otherwise the file would bring the old count back.
    UpdateGameSummary(found->second);
}

}  // namespace Zidavo::Client
