#pragma once
// The developer server as dice-dev-server assembles it, in the test's
// process: the account, games, economy, progress, events, competition, ranked play, wagering, scratchers, maze, tree-climb and suggested-opponents fakes (with the
// developer defaults) over one loopback server that refuses what the
// client signs when it comes unsigned, their state in the given database.
// Destroyed and made again over the same folder, it is the server stopped
// and started again (on a new port).
#include <memory>
#include <utility>

#include "devserver/AccountServerFake.h"
#include "devserver/AnsweredRequests.h"
#include "devserver/ClientUnsignedRequests.h"
#include "devserver/CompetitionServerFake.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/EconomyServerFake.h"
#include "devserver/EventsServerFake.h"
#include "devserver/GameServerFake.h"
#include "devserver/LoopbackGameServer.h"
#include "devserver/MazeServerFake.h"
#include "devserver/ProgressServerFake.h"
#include "devserver/RivalriesServerFake.h"
#include "devserver/RankedPlayServerFake.h"
#include "devserver/ScratchersServerFake.h"
#include "devserver/SuggestedUsersServerFake.h"
#include "devserver/TowersServerFake.h"
#include "devserver/TreeClimbServerFake.h"
#include "devserver/WageringBuddiesServerFake.h"
#include "devserver/WageringServerFake.h"

namespace Dice::Testing {

struct InProcessDevServer {
    std::unique_ptr<DevServerDatabase> database;
    // Serving once every fake below is in place, as the program does.
    LoopbackGameServer server{0, LoopbackGameServer::Held{}};
    AccountServerFake accounts;
    GameServerFake games{server, accounts};
    EconomyServerFake economy{server, accounts, &games};
    ProgressServerFake progress{accounts, games, [this](const RecordedRequest& request) { return economy.Handle(request); }};
    EventsServerFake events{accounts, economy, &games, database.get()};
    CompetitionServerFake competition{accounts, games, economy, &events, database.get()};
    RankedPlayServerFake ranked{accounts, games, economy, database.get()};
    ScratchersServerFake scratchers{accounts, economy, &games, database.get()};
    TowersServerFake towers{accounts, economy, database.get()};
    WageringServerFake wagering{accounts, games, economy, [this](int userId) { return progress.Level(userId); }, database.get()};
    RivalriesServerFake rivalries{accounts, games, progress};
    WageringBuddiesServerFake wageringBuddies{accounts, games, economy, [this](int userId) { return progress.Level(userId); }};
    MazeServerFake maze{accounts, economy, &games, database.get()};
    TreeClimbServerFake treeClimb{accounts, games, economy, database.get()};
    SuggestedUsersServerFake suggested{accounts};
    AnsweredRequests answered{database.get()};

    explicit InProcessDevServer(std::unique_ptr<DevServerDatabase> kept) : database(std::move(kept)) {
        economy.UseDeveloperDefaults();
        scratchers.AddToEconomy();
        maze.AddToEconomy();
        treeClimb.AddToEconomy();
        progress.SetRewardSink([this](int userId, const std::string& key, int32_t quantity) {
            economy.SetHolding(userId, key, economy.Holding(userId, key) + quantity);
        });
        accounts.UseDatabase(*database);
        games.UseDatabase(*database);
        economy.UseDatabase(*database);
        progress.UseDatabase(*database);
        wagering.UseRewardInbox(events);
        suggested.SetAverageScores([this](int userId) { return progress.AverageScore(userId); });
        games.SetPlayerLevels([this](int userId) { return progress.Level(userId); });
        towers.SetTurnAchievements(
            [this](int userId, int points, int category) { return progress.OnTowerTurn(userId, points, category); });
        // In front of the economy, as the program mounts them.
        server.SetHandler([this](const RecordedRequest& request) {
            if (auto reply = suggested.Handle(request)) return *reply;
            if (auto reply = competition.Handle(request)) return *reply;
            if (auto reply = ranked.Handle(request)) return *reply;
            if (auto reply = wagering.Handle(request)) return *reply;
            if (auto reply = wageringBuddies.Handle(request)) return *reply;
            if (auto reply = events.Handle(request)) return *reply;
            if (auto reply = scratchers.Handle(request)) return *reply;
            if (auto reply = towers.Handle(request)) return *reply;
            if (auto reply = rivalries.Handle(request)) return *reply;
            if (auto reply = maze.Handle(request)) return *reply;
            if (auto reply = treeClimb.Handle(request)) return *reply;
            return progress.Handle(request);
        });
        server.AnswerEachRequestOnce(answered);
        server.RequireSignatures(ClientSendsUnsigned);
        server.Start();
    }
    // The server's thread ends before the fakes and the database go.
    ~InProcessDevServer() { server.Stop(); }
    unsigned short Port() const { return server.Port(); }
};

}  // namespace Dice::Testing
