#pragma once
// The games tests' fixture: a world with the games manager and the player
// info manager on a singletons object, local storage on a worker of the
// test's own over the wire model, in a scratch folder. Reads complete only
// when the test pumps (the worker's completions, then a frame), so a test
// can act while a file is still being read.
#include <gtest/gtest.h>

#include "services/net/NetworkService.h"
#include <chrono>
#include <thread>

#include "core/registry/CommonServiceFactory.h"
#include "engine/World.h"
#include "games/players/PlayerInfoManager.h"
#include "games/store/GamesManager.h"
#include "games/store/LocalGameDataExtensions.h"
#include "records/competition/RankedPlayRecords.h"
#include "records/competition/WageringRecords.h"
#include "records/events/GiftingAndChallengeRecords.h"
#include "records/model/Dump.h"
#include "records/social/PresenceRecords.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "tests/core/LogCapture.h"
#include "tests/services/ModelStorageFixture.h"
#include "tests/support/QuietWorld.h"

namespace GamesTest {

using namespace Zidavo::Client;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::GameInfoDto;
using LocalDtos::GameRollData;
using LocalDtos::GameTurnDto;
using LocalDtos::LocalGameData;

class GamesStoreTest : public Dice::Testing::ModelStorageTestBase {
protected:
    void SetUp() override
    {
        ModelStorageTestBase::SetUp();
        Duvevoze::Client::Services::IOUtility::SetPaths(dir.string(), dir.string());
        Engine::WorldOptions options = DiceTests::QuietWorld();
        options.persistentDataPath = dir;
        world = std::make_unique<Engine::World>(options);
        auto& singletons = world->CreateObject("Singletons");
        games = &singletons.AddComponent<GamesManager>();
        players = &singletons.AddComponent<PlayerInfoManager>();
        world->Step(1.0f / 60.0f);
    }
    void TearDown() override
    {
        worker.Drain();
        world->Shutdown();
        world.reset();
        Duvevoze::Client::Services::IOUtility::SetPaths("", "");
        ModelStorageTestBase::TearDown();
    }

    // One round: the worker's completions, then a frame.
    void Pump()
    {
        worker.Update();
        world->Step(1.0f / 60.0f);
    }
    // Pumps until `done` holds (10 s at most, for a loaded machine).
    template <class F>
    void PumpUntil(F done)
    {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (!done() && std::chrono::steady_clock::now() < deadline) {
            Pump();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        ASSERT_TRUE(done());
    }
    // Every read is in and every change since written to the disk.
    void Settle()
    {
        PumpUntil([this] { return !games->IsReadingFiles(); });
        Pump();
        worker.Drain();
        Pump();
    }
    void SignIn(int userId)
    {
        using Duvevoze::Client::Services::UserService;
        if (!CommonServiceFactory::ServiceExists<UserService>())
            CommonServiceFactory::Register<UserService>(std::make_shared<UserService>());
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = userId;
        user->Name = "me";
        user->DisplayName = "Me";
        CommonServiceFactory::GetService<Duvevoze::Client::Services::UserService>().SetUser(user);
    }
    std::string FileOf(const char* name) const { return GamesManager::CacheFilePath(name); }
    template <class T>
    RecordModel::List<Ptr<T>> Stored(const char* name)
    {
        worker.Drain();
        return LocalStorage::GetList<T>(FileOf(name));
    }
    template <class T>
    void StoreFile(const char* name, std::vector<Ptr<T>> records)
    {
        SaveAndWait<T>(FileOf(name), std::make_shared<RecordModel::ListOf<Ptr<T>>>(records.begin(), records.end()));
    }

    std::unique_ptr<Engine::World> world;
    GamesManager* games = nullptr;
    PlayerInfoManager* players = nullptr;
    CoreTests::LogCapture log;
};

inline Ptr<GameRollData> Rolls(const std::string& id, int sequence)
{
    auto rolls = RecordModel::Make<GameRollData>();
    rolls->gameId = id;
    rolls->currentRollSequence = sequence;
    return rolls;
}

inline Ptr<GameTurnDto> Turn(const std::string& id, std::vector<int32_t> left)
{
    return RecordModel::Make<GameTurnDto>(id, RecordModel::Make<LocalDtos::TurnDataDto>(),
                                          std::make_shared<RecordModel::ArrayOf<int32_t>>(left.begin(), left.end()));
}

inline Ptr<GameInfoDto> Summary(const std::string& id, const std::string& lastMove)
{
    auto summary = RecordModel::Make<GameInfoDto>();
    summary->GameId = id;
    summary->LastMove = lastMove;
    return summary;
}

// A board of `cells` cells, the first `played` of them scored `value`.
inline RecordModel::Array<int32_t> Board(int played, int value = 5, int cells = 13)
{
    auto board = RecordModel::MakeArray<int32_t>();
    for (int i = 0; i < cells; ++i) board->push_back(i < played ? value : -1);
    return board;
}

inline Ptr<LocalGameData> LocalGame(const std::string& id, int player1Played, int player2Played)
{
    auto data = RecordModel::Make<LocalGameData>();
    data->gameIdString = id;
    data->player1Gameboard = Board(player1Played);
    data->player2Gameboard = Board(player2Played);
    return data;
}

template <class T>
std::vector<std::string> Dumps(const RecordModel::List<Ptr<T>>& list)
{
    std::vector<std::string> dumps;
    if (list)
        for (const auto& r : *list) dumps.push_back(RecordModel::Dump(*r));
    return dumps;
}

}  // namespace GamesTest
