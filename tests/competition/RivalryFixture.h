/*
 * Drives the rivalries manager from remote settings to a filled cache without a network. SetUp
 * diverts the manager's requests into the fixture's lists, signs in a user, turns the feature on
 * and makes the config manager. A test then goes through Start, Settings, a few steps and an
 * answer to the list request, in that order, or has Load do all of it. GameOver raises the event
 * that makes the manager refresh one opponent. User, feature flags and request queue are
 * process-wide, so TearDown puts them back.
 */
#pragma once
// The rivalry pieces on the competition fixture: the remote settings through
// a config manager of the test's, the rivalries manager made by its
// activator, its requests held and answered by hand, and records of rivals.
#include "CompetitionFixture.h"

#include "competition/rivalries/RivalriesManager.h"
#include "gameplay/board/GameOutcomeEvents.h"
#include "records/competition/RivalryRecords.h"
#include "services/accounts/UserService.h"
#include "services/config/ConfigManager.h"
#include "services/features/FeatureService.h"

namespace CompetitionTests::Rivalries {

using namespace Duvevoze::Zidavo::Common::Rivalry;
using Duvevoze::Client::Services::ConfigManager;
using Zidavo::Client::RivalriesManager;

inline constexpr int32_t Me = 7;
inline constexpr const char* ListRoute = "me/rivalries";
// Five rewards for the default track of five nodes, matched by position: node 0 gives the bonus
// roll, node 4 the three bonus rolls.
inline constexpr const char* TrackRewards =
    R"([{"CommodityKey":"BonusRoll","Quantity":1},{"CommodityKey":"Coins","Quantity":50},)"
    R"({"CommodityKey":"Stars","Quantity":2},{"CommodityKey":"Coins","Quantity":100},{"CommodityKey":"BonusRoll","Quantity":3}])";

// A rival with a track of `nodes` nodes, the first `completed` of them done.
inline Ptr<RivalUserDto> Rival(int32_t userId, int level = 1, int completed = 0, int winStreak = 0, int nodes = 5,
                               const std::string& name = "") {
    auto rival = std::make_shared<RivalUserDto>();
    rival->User = std::make_shared<UserInfo>();
    rival->User->UserId = userId;
    // Without a name the id makes one, so user 10 is "Rival10".
    rival->User->Name = name.empty() ? "Rival" + std::to_string(userId) : name;
    rival->Rivalry = std::make_shared<RivalryDto>();
    rival->Rivalry->RivalUserId = userId;
    rival->Rivalry->Level = level;
    rival->Rivalry->WinStreak = winStreak;
    rival->Rivalry->Track = RecordModel::MakeList<Ptr<RivalryTrackDto>>({});
    for (int i = 0; i < nodes; ++i) {
        auto node = std::make_shared<RivalryTrackDto>();
        // Completed nodes form an unbroken run from the start: with completed = 3 of 5, nodes 0, 1
        // and 2 are done. A count above nodes simply marks them all.
        node->Completed = i < completed;
        rival->Rivalry->Track->push_back(node);
    }
    return rival;
}

inline Ptr<RivalsResponse> RivalList(std::vector<Ptr<RivalUserDto>> rivals) {
    auto list = std::make_shared<RivalsResponse>();
    // Made even for no rivals, so an empty argument gives an empty list; a test that wants a
    // missing list sets Rivals to null itself.
    list->Rivals = RecordModel::MakeList<Ptr<RivalUserDto>>({});
    for (auto& rival : rivals) list->Rivals->push_back(rival);
    return list;
}

// User 10 gives "me/rivalries/10".
inline std::string RivalRoute(int32_t userId) { return std::string(ListRoute) + "/" + std::to_string(userId); }

class RivalryTest : public CompetitionTest {
protected:
    ConfigManager* config = nullptr;
    RivalriesManager* manager = nullptr;
    int assetScenesLoaded = 0;

    void SetUp() override {
        CompetitionTest::SetUp();
        // The queue captures this fixture, so TearDown has to clear it before the fixture goes;
        // otherwise a later request would write into a dead object.
        RivalriesManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        auto user = std::make_shared<Duvevoze::Common::DeviceUserDto>();
        // The same id sits in Player1 of the games that GameOver makes, so the other seat is the
        // opponent.
        user->Id = Me;
        user->Name = "Me";
        Duvevoze::Client::Services::UserService::Instance().SetUser(user);
        Duvevoze::Client::Services::FeatureService::Instance().HandleRefreshReply(
            Duvevoze::Client::Services::FeatureService::Manifest{"Rivalries"});
        // Counts the loads instead of building a scene, so a test can tell one load from none.
        world->RegisterScene("RivalryAssetsForTests", [this](Engine::Scene&) { ++assetScenesLoaded; });
        config = &world->CreateObject("Config").AddComponent<ConfigManager>();
    }
    void TearDown() override {
        RivalriesManager::SetRequestQueue(nullptr);
        Duvevoze::Client::Services::FeatureService::Instance().HandleRefreshReply(
            Duvevoze::Client::Services::FeatureService::Manifest{});
        Duvevoze::Client::Services::UserService::Instance().Logout();
        CompetitionTest::TearDown();
        ConfigManager::ResetForTests();
    }
    // The track goes in as raw text, so a test can send a shorter list or broken JSON.
    void Settings(std::string track = TrackRewards) {
        auto table = std::make_shared<ConfigManager::Settings>();
        (*table->Settings)["rivalry-config"] = R"({"LevelsPerTrack":5,"StreakCount":3,"StreakBonus":[],"FirstTimeBonus":[]})";
        (*table->Settings)["rivalry-track-config"] = std::move(track);
        config->HandleSettingsReply(ConfigManager::SettingsReply{table});
    }
    // The manager as its activator makes it.
    void Start() {
        auto& object = world->CreateObject("Rivalries");
        object.AddComponent<Zidavo::Client::RivalriesActivator>()._sceneName = "RivalryAssetsForTests";
        // The activator makes the manager during these steps, so the lookup has to come after
        // them.
        Step(2);
        manager = FindManager();
    }
    // Settings in, the list answered with these rivals.
    void Load(std::vector<Ptr<RivalUserDto>> rivals) {
        Start();
        Settings();
        // The list is requested only once the settings are in; without these steps there would be
        // no request for Answer to reply to.
        Step(2);
        Answer(ListRoute, RivalList(std::move(rivals)));
        Step(1);
    }
    static RivalriesManager* FindManager() {
        return CommonServiceFactory::FindService<RivalriesManager>();
    }
    static std::vector<int32_t> CachedIds(const RivalriesManager& m) {
        std::vector<int32_t> ids;
        // Reads User unchecked: the manager skips entries without a user, so a cached one has it.
        for (const auto& rival : m.GetRivalryList()) ids.push_back(rival->User->UserId);
        return ids;
    }
    // A finished online game against the opponent (0: no opponent seat).
    static void GameOver(int32_t opponentId, const std::string& gameId = "g1") {
        Zidavo::Client::GameOverEvent over(std::make_shared<Duvevoze::Zidavo::Common::GameDto>(), nullptr, nullptr);
        over.GameDto->GameId = gameId;
        over.GameDto->Player1 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
        over.GameDto->Player1->UserId = Me;
        // For 0 the second seat stays null, which is a game with nobody to refresh.
        if (opponentId != 0) {
            over.GameDto->Player2 = std::make_shared<Duvevoze::Zidavo::Common::PlayerDto>();
            over.GameDto->Player2->UserId = opponentId;
        }
        DomainEvents::Raise(over);
    }
};

}  // namespace CompetitionTests::Rivalries
