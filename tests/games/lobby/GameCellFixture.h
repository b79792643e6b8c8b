#pragma once
// The game-cell tests' fixture: a world with the shared images (each sprite
// slot holds its own field name, so a test can tell which one a cell shows),
// the English table, a signed-in device user (id 100), a fixed server clock
// the test moves, a games manager whose game fetches the test answers, and
// one GameCellList whose cells come from the cell template.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "content/images/StaticImages.h"
#include "content/localization/EnglishTable.h"
#include "content/localization/LocalizationManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/time/DateTimeExtensions.h"
#include "engine/World.h"
#include "gameplay/ports/ServerClock.h"
#include "games/lobby/GameCellTemplate.h"
#include "games/store/GamesManager.h"
#include "records/competition/WageringRecords.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "tests/support/QuietWorld.h"
#include "ui/framework/app/KivoApplication.h"
#include "ui/framework/commands/GestureBindings.h"
#include "ui/framework/notify/PropertyNotifier.h"

namespace GameCellTests {

using namespace Zidavo::Client;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::GameStatus;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::PlayerInfoDto;

inline constexpr int32_t kMe = 100;
inline constexpr int32_t kThem = 200;

class FixedServerClock : public IServerClock {
public:
    DateTime now{2026, 12, 28, 12, 0, 0};
    DateTime ApproximateServerTime() const override { return now; }
};

// Game fetches wait until the test answers them.
class FakeGamesManager : public GamesManager {
    ENGINE_CLASS(FakeGamesManager, GamesManager)
public:
    struct Fetch {
        std::string gameId;
        TurnReplyHandler handler;
    };
    void DownloadGame(const std::string& gameId, TurnReplyHandler handler) override {
        fetches.push_back({gameId, std::move(handler)});
    }
    // Answers the oldest fetch with a game record made from the summary of that id.
    void AnswerWithGame(const GameInfoDto& summary) {
        auto reply = std::make_shared<GameGetResponse>();
        reply->Game = std::make_shared<GameDto>();
        reply->Game->GameId = summary.GameId;
        reply->Game->Status = summary.Status;
        reply->Game->TournamentId = summary.TournamentId;
        reply->Game->SitAndGoTierId = summary.SitAndGoTierId;
        reply->Game->TreeClimbKey = summary.TreeClimbKey;
        reply->Game->PvPWageringTier = summary.PvPWageringTier;
        auto me = std::make_shared<PlayerDto>();
        me->UserId = kMe;
        me->Name = "me";
        auto them = std::make_shared<PlayerDto>();
        them->UserId = kThem;
        them->Name = "Replied Name";
        reply->Game->Player1 = me;
        reply->Game->Player2 = them;
        Answer(nullptr, reply);
    }
    void Answer(ErrorPtr error, Ptr<GameGetResponse> reply) {
        ASSERT_FALSE(fetches.empty());
        auto fetch = std::move(fetches.front());
        fetches.erase(fetches.begin());
        fetch.handler(std::move(error), std::move(reply));
    }
    std::vector<Fetch> fetches;
};

// A property-announcing service for the fakes.
struct NotifyingFake {
    PropertyNotifier notifier;
    INotifyPropertyChanged& Notifier() { return notifier; }
};

class GameCellTest : public ::testing::Test {
protected:
    GameCellTest() : world(Options()) {
        KivoGUI::KivoApplication::ResetForNewWorld();
        KivoGUI::TapBinding::ResetTapThrottle();
        auto& images = world.CreateObject("StaticImages").AddComponent<StaticImages>();
        images.ForEachSlot([](const std::string& name, StaticImages::Sprite& slot) { slot = Engine::Value(name); });
        PackEnglishTable(world.GetResources());
        Modules::Localization::LocalizationManager::Initialize("en");
        clock = std::make_shared<FixedServerClock>();
        CommonServiceFactory::Register<IServerClock>(clock);
        TimeTextSources::SetServerClock([c = clock] { return c->now; });
        using Duvevoze::Client::Services::UserService;
        Duvevoze::Client::Services::LocalStorage::IsFilePersistenceEnabled = false;  // no files but the test's own
        CommonServiceFactory::Register<UserService>(std::make_shared<UserService>());
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        user->Id = kMe;
        user->Name = "me";
        CommonServiceFactory::GetService<UserService>().SetUser(user);
        games = &world.CreateObject("Games").AddComponent<FakeGamesManager>();
        RegisterGameCellTemplate(world);
        list = &AddGameCellList(world, "Lobby");
        world.Step(0.01f);
    }
    ~GameCellTest() override {
        world.Shutdown();
        KivoGUI::KivoApplication::ResetForNewWorld();
        TimeTextSources::Reset();
        Modules::Localization::LocalizationManager::ResetForTests();
        Duvevoze::Client::Services::DomainEvents::RemoveAllHandlers();
    }
    static Engine::WorldOptions Options() { return DiceTests::QuietWorld(); }

    DateTime Now() const { return clock->now; }
    void Step(int frames = 1, float dt = 1.0f / 60) { DiceTests::StepFrames(world, frames, dt); }

    // A one-to-one game against kThem: the player is Player1.
    static Ptr<GameInfoDto> Summary(const std::string& id = "g1", GameStatus status = GameStatus::Playing,
                                    bool myTurn = true) {
        auto game = std::make_shared<GameInfoDto>();
        game->GameId = id;
        game->Status = status;
        game->IsYourTurn = myTurn;
        game->OpponentUserId = kThem;
        game->OpponentName = "Rival";
        game->OpponentDisplayName = "Rival";
        game->Player1 = std::make_shared<PlayerInfoDto>();
        game->Player1->UserId = kMe;
        game->Player2 = std::make_shared<PlayerInfoDto>();
        game->Player2->UserId = kThem;
        game->Player2->Level = 7;
        return game;
    }

    // Shows the summaries in the list and returns their cells (made in the next frame).
    std::vector<GameCellViewModel*> Show(const SummaryList& summaries) {
        list->SetGames(summaries);
        Step();
        return list->Cells();
    }
    GameCellViewModel& ShowOne(const Ptr<GameInfoDto>& summary) {
        auto cells = Show({summary});
        EXPECT_EQ(cells.size(), 1u);
        return *cells.at(0);
    }
    static std::string TextOf(const GameCellViewModel& cell, std::string_view property) {
        return GameCellList::TextOf(cell, property);
    }
    static bool FlagOf(const GameCellViewModel& cell, std::string_view property) {
        return GameCellList::FlagOf(cell, property);
    }

    Engine::World world;
    std::shared_ptr<FixedServerClock> clock;
    FakeGamesManager* games = nullptr;
    GameCellList* list = nullptr;
};

}  // namespace GameCellTests
