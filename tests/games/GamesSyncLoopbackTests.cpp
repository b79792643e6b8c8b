// The games list follows the server: the sync over the loopback server, the
// merge into held summaries, the file, the announcements, one request for
// every caller, and a cold start from the file.
#include "tests/games/GamesOnlineFixture.h"
#include "games/events/GameEvents.h"
#include "records/settings/GameVersionDto.h"
#include "records/settings/SettingsRecords.h"
#include "devserver/FakeCodec.h"

namespace GamesTests {
namespace {

using Duvevoze::Zidavo::Common::GameGetResponse;
using Duvevoze::Zidavo::Common::GameInfoDto;
using Duvevoze::Zidavo::Common::GameListResponse;
using ErrorPtr = Zidavo::Client::IGamesManager::ErrorPtr;

// The ids and versions a recorded sync request sent.
std::map<std::string, uint64_t> SentVersions(const Dice::Testing::RecordedRequest& request) {
    std::map<std::string, uint64_t> sent;
    auto body = Dice::Testing::DecodeBody<Duvevoze::Common::GameListRequest>(request);
    if (body && body->ExistingGames)
        for (const auto& v : *body->ExistingGames) sent[v->GameId.value_or("")] = v->Version;
    return sent;
}

Ptr<GameGetResponse> CreateRandom(GamesOnlineTest& test, GamesManager& games) {
    Ptr<GameGetResponse> created;
    bool done = false;
    games.CreateRandomGame(Duvevoze::Common::StartContext::Random, false, false, [&](ErrorPtr, Ptr<GameGetResponse> r) {
        created = r;
        done = true;
    });
    EXPECT_TRUE(test.Pump([&] { return done; }));
    return created;
}

Ptr<GameListResponse> Sync(GamesOnlineTest& test, GamesManager& games) {
    Ptr<GameListResponse> reply;
    bool done = false;
    games.UpdateGameSummaries([&](ErrorPtr, Ptr<GameListResponse> r) {
        reply = r;
        done = true;
    });
    EXPECT_TRUE(test.Pump([&] { return done; }));
    return reply;
}

TEST_F(GamesOnlineTest, SyncMergesIntoHeldSummariesWritesTheFileAnnouncesAndSurvivesAColdStart) {
    SignInGuest();
    std::vector<Zidavo::Client::GamesListUpdatedEvent> updates;
    auto onUpdate = DomainEvents::Subscribe<Zidavo::Client::GamesListUpdatedEvent>(
        [&](const Zidavo::Client::GamesListUpdatedEvent& e) { updates.push_back(e); });
    GamesManager& games = StartedAndSynced();
    ASSERT_EQ(updates.size(), 1u);
    EXPECT_EQ(updates[0].NumPvPYourTurnGames, 0);

    // A new game from a creation reply: held with version 0 until a sync lists it.
    const auto created = CreateRandom(*this, games);
    ASSERT_TRUE(created && created->Game);
    const std::string id = *created->Game->GameId;
    const Ptr<GameInfoDto> held = games.FindGameSummary(id);
    ASSERT_TRUE(held);
    EXPECT_EQ(held->Version, 0u);
    EXPECT_TRUE(held->IsYourTurn);
    EXPECT_EQ(held->OpponentName, Dice::Testing::GameServerFake::HouseBotName);

    // A local game beside it never travels in a sync.
    auto local = std::make_shared<GameInfoDto>();
    local->GameId = "-3";
    local->Status = Duvevoze::Common::GameStatus::Playing;
    local->IsYourTurn = true;
    games.UpdateGameSummary(local);

    int changes = 0;
    auto onChange = games.ListenOnPropertyChanged([&](const std::string& name) { changes += name == "Games"; });
    const auto reply = Sync(*this, games);
    ASSERT_TRUE(reply);
    const auto syncs = server.RequestsTo("games");
    ASSERT_EQ(syncs.size(), 2u);
    EXPECT_EQ(SentVersions(syncs[1]), (std::map<std::string, uint64_t>{{id, 0}}));
    // The held object took the server's values; views holding it see them.
    EXPECT_EQ(games.FindGameSummary(id), held);
    EXPECT_EQ(held->Version, games.FindGameSummary(id)->Version);
    EXPECT_GT(held->Version, 0u);
    EXPECT_TRUE(games.FindGameSummary("-3")) << "a reply removes a local game only by naming it";
    EXPECT_GE(changes, 1);
    ASSERT_EQ(updates.size(), 2u);
    EXPECT_EQ(updates[1].NumPvPYourTurnGames, 1) << "the local game is not counted";
    EXPECT_EQ(updates[1].NumPvPTheirTurnGames, 0);
    for (const auto& request : server.Requests())
        if (request.Route() == "games") {
            EXPECT_FALSE(request.IsBatchMember) << "a sync goes alone";
        }

    // The file holds both summaries.
    LocalStorage::WaitForAllPendingWrites();
    const auto file = LocalStorage::GetList<GameInfoDto>(GamesManager::CacheFilePath(GamesManager::GameSummariesFileName));
    ASSERT_TRUE(file);
    EXPECT_EQ(file->size(), 2u);

    // Cold start: a new games manager reads the file and sends the version it holds.
    const uint64_t version = held->Version;
    manager->GetGameObject().Destroy();
    manager = nullptr;
    world.Step(0.01f);
    GamesManager& again = StartedAndSynced();
    const auto cold = server.RequestsTo("games");
    ASSERT_EQ(cold.size(), 3u);
    EXPECT_EQ(SentVersions(cold[2]), (std::map<std::string, uint64_t>{{id, version}}));
    ASSERT_TRUE(again.FindGameSummary(id));
    EXPECT_EQ(again.FindGameSummary(id)->Version, version);
}

// A sync asked for while one is in flight gets the reply of the one in flight.
TEST_F(GamesOnlineTest, ASecondSyncInFlightGetsTheSameReply) {
    SignInGuest();
    GamesManager& games = StartedAndSynced();
    CreateRandom(*this, games);
    const std::size_t before = RequestsTo("games");
    std::vector<Ptr<GameListResponse>> replies;
    games.UpdateGameSummaries([&](ErrorPtr, Ptr<GameListResponse> r) { replies.push_back(r); });
    games.UpdateGameSummaries([&](ErrorPtr, Ptr<GameListResponse> r) { replies.push_back(r); });
    ASSERT_TRUE(Pump([&] { return replies.size() == 2; }));
    EXPECT_EQ(RequestsTo("games"), before + 1);
    ASSERT_TRUE(replies[0]);
    EXPECT_EQ(replies[0], replies[1]);
    PumpFor(0.2);
    EXPECT_EQ(replies.size(), 2u) << "each caller once";
}

// A failed sync changes nothing but still answers.
TEST_F(GamesOnlineTest, AFailedSyncLeavesTheStoreAndAnswers) {
    SignInGuest();
    GamesManager& games = StartedAndSynced();
    CreateRandom(*this, games);
    const auto before = games.GameSummaries().size();
    this->games.FailNext("games", 5006);
    ErrorPtr error;
    bool done = false;
    games.UpdateGameSummaries([&](ErrorPtr e, Ptr<GameListResponse>) {
        error = e;
        done = true;
    });
    ASSERT_TRUE(Pump([&] { return done; }));
    EXPECT_TRUE(error);
    EXPECT_EQ(games.GameSummaries().size(), before);
}

}  // namespace
}  // namespace GamesTests
