#pragma once
// A world with a games manager over local storage in a scratch folder of
// its own (removed again), and the game summaries the games benchmarks feed it.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/World.h"
#include "games/store/GamesManager.h"
#include "records/competition/WageringRecords.h"
#include "services/serialization/ProtobufSerializer.h"
#include "services/storage/BackgroundWork.h"
#include "services/storage/LocalStorage.h"
#include "wire/model/Serializers.h"

namespace DiceBench {

struct GamesStore {
    Duvevoze::Client::Services::BackgroundWork worker;
    std::filesystem::path dir;
    std::unique_ptr<Engine::World> world;
    Zidavo::Client::GamesManager* games = nullptr;

    // `folder` names the scratch folder (the process id is added).
    explicit GamesStore(const std::string& folder)
        : dir(std::filesystem::temp_directory_path() / (folder + std::to_string(::getpid()))) {
        using Duvevoze::Client::Services::LocalStorage;
        std::filesystem::create_directories(dir);
        Duvevoze::Client::Services::IOUtility::SetPaths(dir.string(), dir.string());
        LocalStorage::Initialize(worker, std::make_shared<Duvevoze::Common::ProtobufSerializer>(
                                             std::make_shared<const Zidavo::Client::Serializers>()));
        Engine::WorldOptions options;
        options.echoConsole = false;
        options.persistentDataPath = dir;
        world = std::make_unique<Engine::World>(options);
        games = &world->CreateObject("Singletons").AddComponent<Zidavo::Client::GamesManager>();
    }
    ~GamesStore() {
        worker.Drain();
        world->Shutdown();
        world.reset();
        Duvevoze::Client::Services::LocalStorage::Shutdown();
        std::filesystem::remove_all(dir);
    }
    GamesStore(const GamesStore&) = delete;
    GamesStore& operator=(const GamesStore&) = delete;

    // Reads the stored files, as the manager does once a user is known.
    void ReadFiles() {
        games->ReloadData();
        while (games->IsReadingFiles()) {
            worker.Update();
            world->Step(1.0f / 60.0f);
        }
    }
};

// Game `i` as the server sends its summary: both players, the last move, a
// few of them wagering or tournament games.
inline RecordModel::Ptr<Duvevoze::Zidavo::Common::GameInfoDto> SampleSummary(int i, int version) {
    using Duvevoze::Common::GameStatus;
    auto s = RecordModel::Make<Duvevoze::Zidavo::Common::GameInfoDto>();
    s->GameId = std::to_string(700000 + i);
    s->LastMoveDate =
        Duvevoze::Common::DateTime(2026, 12, 1, 10, 0, 0) + Duvevoze::Common::TimeSpan::FromMinutes((i * 37) % 500);
    s->OpponentName = "opponent" + std::to_string(i);
    s->OpponentDisplayName = "Opponent " + std::to_string(i);
    s->LastMove = "25 on Chance";
    s->Version = static_cast<uint64_t>(version);
    static constexpr GameStatus statuses[] = {GameStatus::Playing, GameStatus::Playing, GameStatus::Requested,
                                              GameStatus::Won, GameStatus::Tied, GameStatus::Resigned};
    s->Status = statuses[i % 6];
    s->IsYourTurn = i % 3 == 0;
    if (i % 25 == 0) s->PvPWageringTier = RecordModel::Make<Duvevoze::Zidavo::Common::PvPWageringTierDto>();
    if (i % 40 == 0) s->TournamentId = "t" + std::to_string(i);
    for (auto* player : {&s->Player1, &s->Player2}) {
        *player = RecordModel::Make<Duvevoze::Zidavo::Common::PlayerInfoDto>();
        (*player)->UserId = i;
        (*player)->DisplayName = "Player";
        (*player)->TurnCount = 6;
    }
    return s;
}

}  // namespace DiceBench
