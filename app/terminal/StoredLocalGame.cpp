/*
 * Picks the local game a terminal session plays from the games manager's store. WaitForGamesStore
 * comes before ResumeOrStartLocalGame, which looks the last game up without waiting for the reads.
 * FlushGamesStore waits on the writing side.
 */
#include "app/terminal/StoredLocalGame.h"

#include <chrono>
#include <thread>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/store/GamesManager.h"
#include "games/store/LocalGameDataExtensions.h"
#include "services/storage/LocalStorage.h"

namespace Zidavo::Client {

using Duvevoze::Common::CommonServiceFactory;

GamesManager* FindGamesStore()
{
    return CommonServiceFactory::FindService<GamesManager>();
}

bool WaitForGamesStore(GamesManager& games)
{
    Engine::World* world = Engine::World::Current();
    // With no world there are no frames to bring the completions in, so fail before reading.
    if (!world) return false;
    games.ReloadData();
    // The reads run on the background worker; their completions arrive with
    // the frames. Generous: a loaded machine may be slow to read small files.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!games.IsStoreRead()) {
        if (std::chrono::steady_clock::now() > deadline) return false;
        // Each pass steps a sixtieth of a second but sleeps about 1 ms, so 60 passes advance the
        // world one second in far less real time.
        world->Step(1.0f / 60.0f);
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    return true;
}

namespace {

void NameSeats(GameDto& game, const std::string& player1Name, const std::string& player2Name)
{
    // The stored form keeps no names: the session gives them again.
    if (game.Player1) game.Player1->Name = game.Player1->DisplayName = player1Name;
    if (game.Player2) game.Player2->Name = game.Player2->DisplayName = player2Name;
}

}  // namespace

LocalGameChoice ResumeOrStartLocalGame(GamesManager& games, const std::string& player1Name,
                                       const std::string& player2Name)
{
    LocalGameChoice choice;
    int lastId = 0;
    if (Engine::World* world = Engine::World::Current())
        lastId = world->GetPrefs().GetInt(GamesManager::localGameLatestIdPrefsKey, 0);
    // Only negative ids are looked up: -3 searches for "-3", while 0, the default when nothing is
    // saved or no world runs, goes straight to a new game.
    if (lastId < 0) {
        if (const auto stored = games.FindLocalGame(std::to_string(lastId))) {
            Ptr<GameDto> game = LocalGameDataExtensions::GenerateLocalGameDtoFromData(*stored);
            NameSeats(*game, player1Name, player2Name);
            // Seats are named before this test, so a finished game carries the names too.
            if (!stored->isGameOver) {
                choice.Game = std::move(game);
                choice.Resumed = true;
                return choice;
            }
            // No return here: the caller gets the ended game together with the new one made below.
            choice.FinishedGame = std::move(game);
        }
    }
    choice.Game = games.NewLocalGame(player1Name, player2Name);
    return choice;
}

void FlushGamesStore() { Duvevoze::Client::Services::LocalStorage::WaitForAllPendingWrites(); }

}  // namespace Zidavo::Client
