/*
 * Runs a real MazeManager over a small maze in a quiet test world and keeps the requests it queues
 * until a test answers them. SetUp swaps process-wide hooks and settings before any component
 * exists, then adds the view stack and the views registry. StartMaze creates the manager, answers
 * its list request and then its maze request, and steps one frame so that the maze is ready.
 * TearDown destroys the world first and only then takes the hooks away, because the components may
 * use them for as long as they live.
 */
#pragma once
// The maze service on the fake clock with its requests held and answered by
// hand, the views registry and the root view stack: what the maze's tiles
// and dialogs need around them. A maze of 3 × 2 cells by default:
//
//   row 0:  "0,0" explored (the start)   "1,0" explorable, cost 3   "2,0" hidden
//   row 1:  "0,1" explorable, free        "1,1" hidden               "2,1" hidden
//
// 40 coins, the currency "Maze Coins", ending in three days.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/registry/CommonServiceFactory.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "core/values/DateTime.h"
#include "engine/World.h"
#include "events/maze/MazeManager.h"
#include "records/economy/InventoryRecords.h"
#include "records/events/MazeRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/HeldRequests.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"

namespace MazeUiTests {

namespace Maze = Duvevoze::Zidavo::Common::Maze;
using Duvevoze::Common::CommonServiceFactory;

// An empty reward key leaves Reward unset, and the quantity is then dropped: Cell(S::Hidden, 5)
// costs 5 and has no reward, although quantity defaults to 1. The hidden-reward flag is stored
// either way.
inline std::shared_ptr<Maze::UserMazeCellDto> Cell(Maze::MazeCellStatus status, int cost = 0, std::string reward = "",
                                                   int quantity = 1, bool hiddenReward = false) {
    auto cell = std::make_shared<Maze::UserMazeCellDto>();
    cell->Status = status;
    cell->Cost = cost;
    cell->HiddenReward = hiddenReward;
    if (!reward.empty()) {
        cell->Reward = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
        cell->Reward->SetCommodityKey(reward);
        cell->Reward->SetQuantity(quantity);
    }
    return cell;
}

// Builds a new record on each call, so a test may change its copy before handing it to StartMaze
// without touching another test's maze.
inline std::shared_ptr<Maze::MazeEventDto> SmallMaze() {
    using S = Maze::MazeCellStatus;
    auto maze = std::make_shared<Maze::MazeEventDto>();
    maze->Id = "m1";
    maze->Name = "Hexagon Hollow";
    maze->CurrencyName = "Maze Coins";
    maze->Currency = 40;
    maze->StartingCellKey = "0,0";
    // The clock is read once and all three dates are offsets from that reading, so the maze is
    // already running and its warning falls exactly one day before its end.
    const auto now = Duvevoze::Common::DateTime::UtcNow();
    maze->StartDate = now.AddDays(-1);
    maze->WarningDate = now.AddDays(2);
    maze->EndDate = now.AddDays(3);
    // Keys are column, then row: "2,0" is the last cell of the first row. TileAt takes its x and y
    // in the same order.
    maze->Map = RecordModel::MakeMap<std::string, std::shared_ptr<Maze::UserMazeCellDto>>({
        {"0,0", Cell(S::Explored)},
        {"1,0", Cell(S::Explorable, 3, "BonusRoll", 2)},
        {"2,0", Cell(S::Hidden, 30, "Stars", 5)},
        {"0,1", Cell(S::Explorable, 0, "Maze.Paws.VanityDice.Shard", 1)},
        {"1,1", Cell(S::Hidden, 12, "ZizizevEdud", 4, /*hiddenReward=*/true)},
        {"2,1", Cell(S::Hidden, 5)},
    });
    return maze;
}

class MazeUiTest : public ::testing::Test, protected DiceTests::HeldRequests {
protected:
    void SetUp() override {
        KivoGUI::KivoApplication::ResetForNewWorld();
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;
        // This setting outlives the fixture, so TearDown puts it back to true.
        Duvevoze::Client::Services::NetworkService::AutoFlush = false;
        // The hook captures this fixture, so it must be removed before the fixture dies; TearDown
        // does that by passing nullptr.
        Zidavo::Client::MazeManager::SetRequestQueue(
            [this](std::shared_ptr<Duvevoze::Client::Services::NetworkRequest> r) { requests.push_back(std::move(r)); });
        Zidavo::Client::MazeManager::SetReadyToPlayTest([] { return true; });
        // Registered before the world is built and removed after it is destroyed, so a component
        // can find the factory throughout its life.
        CommonServiceFactory::Register<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>(
            std::make_shared<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>());
        world = std::make_unique<Engine::World>(DiceTests::QuietWorld());
        world->GetScreen().SetSize(800, 600);
        // The dialogs' texts as the player reads them.
        Zidavo::Client::PackEnglishTable(world->GetResources());
        Zidavo::Client::Modules::Localization::LocalizationManager::Initialize("en");
        stack = &world->CreateObject("Stack").AddComponent<KivoGUI::RootViewStack>();
        views = &world->CreateObject("Views").AddComponent<KivoGUI::Views>();
    }
    void TearDown() override {
        // The world goes first, while the request hook, the ready test and the factory are still
        // in place for whatever its components do as they are destroyed.
        world.reset();
        Zidavo::Client::MazeManager::SetRequestQueue(nullptr);
        Zidavo::Client::MazeManager::SetReadyToPlayTest(nullptr);
        CommonServiceFactory::Unregister<Zidavo::Client::Modules::Networking::DiceNetworkRequestFactory>();
        Duvevoze::Client::Services::NetworkService::AutoFlush = true;
        Duvevoze::Client::Services::NetworkService::Reset();
    }

    // The service, started with `record` as the player's maze.
    Zidavo::Client::MazeManager& StartMaze(std::shared_ptr<Maze::MazeEventDto> record = SmallMaze()) {
        maze = &world->CreateObject("Singletons").AddComponent<Zidavo::Client::MazeManager>();
        maze->InitializeMaze();
        auto entry = std::make_shared<Maze::MazeEventDetailsDto>();
        // The id is copied here, before the record is moved into the second reply below.
        entry->Id = record->Id;
        entry->ShowMainMenuEntry = true;
        auto list = std::make_shared<Maze::MazeEventDetailsResponse>();
        list->MazeEvents->push_back(entry);
        Answer("maze-event", list);
        auto reply = std::make_shared<Maze::MazeEventResponse>();
        reply->MazeEvent = std::move(record);
        // The path holds the id "m1" that SmallMaze sets, so a record passed in by a test needs to
        // keep that id.
        Answer("me/maze-event/m1", reply);
        Step();
        // An EXPECT, because gtest's ASSERT macros return without a value and cannot be used in a
        // function that returns a reference.
        EXPECT_TRUE(maze->IsMazeReady());
        return *maze;
    }
    // The service's tile of a cell.
    const Zidavo::Client::TileData& TileAt(int x, int y) const {
        // Tiles lie row by row: in the default maze (1,1) is index 1 + 1 * 3 = 4. An index past
        // the last tile throws, but an x past the last column runs into the next row: (3,0) gives
        // index 3, the tile of (0,1). StartMaze must have run, since maze is null before it.
        return maze->MazeTiles().at(static_cast<size_t>(x + y * maze->MazeNbrOfColumns()));
    }
    // Frames of a tenth of a second: a few of them see a segue through.
    void Step(int frames = 1) { DiceTests::StepFrames(*world, frames, 0.1f); }

    // Owns the objects that the raw pointers below lead to; they must not be used once TearDown
    // has reset it.
    std::unique_ptr<Engine::World> world;
    KivoGUI::RootViewStack* stack = nullptr;
    KivoGUI::Views* views = nullptr;
    Zidavo::Client::MazeManager* maze = nullptr;
};

}  // namespace MazeUiTests
