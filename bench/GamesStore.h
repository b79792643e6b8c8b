#pragma once
// A world with a games manager over local storage in a scratch folder of
// its own (removed again), for the games benchmarks.
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/World.h"
#include "games/store/GamesManager.h"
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

}  // namespace DiceBench
