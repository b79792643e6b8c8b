/*
 * Builds towers and server replies in memory and runs a live screen against them. SetUp points the
 * static hooks of TowersManager and DMSTowerViewModel at the fixture before it creates either
 * component, so requests land in `sent` and `requests`, and an opened game becomes a line of text
 * in `opened`. A test sets a tower from Climb or Waiting, starts a challenge, then answers the
 * held request with Paid or Downloaded. Both replies carry a status with the game id "g-1" that
 * Climb gives the tower. TearDown has to clear the hooks, since they outlive the fixture.
 */
#pragma once
// The tower screen's test fixture: a tower "1" of tiers of given sizes, a
// downloaded game and a paid entry, the screen over a towers manager whose
// requests the test answers, and games opened by a stand-in.
#include "CompetitionFixture.h"

#include "competition/towers/DMSPrePostViewModel.h"
#include "competition/towers/DMSTowerViewModel.h"
#include "competition/towers/TowersManager.h"
#include "records/tower/TowerGameModels.h"

namespace CompetitionTests {
namespace TowerScreen {

using namespace Duvevoze::Zidavo::Common;
using Zidavo::Client::DMSTowerViewModel;
using Zidavo::Client::TowersManager;

inline constexpr const char* PayAheadRoute = "me/towers/1/pay-ahead";
inline constexpr const char* GameRoute = "me/towers/1";

// A tower "1" of tiers of `masters[t]` masters each, scores 100 + 50 per master up.
inline Ptr<TowerInfoModel> Climb(std::vector<int> masters) {
    auto info = std::make_shared<TowerInfoModel>();
    info->Tower = std::make_shared<TowerModel>();
    info->Tower->Id = "1";
    info->Tower->Name = "The Cliff";
    info->Tower->Tiers = RecordModel::MakeArray<Ptr<TierModel>>({});
    int next = 0;
    for (size_t t = 0; t < masters.size(); ++t) {
        auto tier = std::make_shared<TierModel>();
        tier->Name = "Tier " + std::to_string(t + 1);
        tier->MasterChallenges = RecordModel::MakeArray<Ptr<MasterChallengeModel>>({});
        // `next` is not reset between tiers, so names and scores climb through the whole tower:
        // Climb({2, 2}) starts its second tier with "Master 3" at 100 + 50 * 2 = 200.
        for (int m = 0; m < masters[t]; ++m, ++next) {
            auto challenge = std::make_shared<MasterChallengeModel>();
            challenge->Master = std::make_shared<MasterModel>();
            challenge->Master->Name = "Master " + std::to_string(next + 1);
            challenge->MinScore = 100 + 50 * next;
            challenge->MaxScore = 100 + 50 * next;
            tier->MasterChallenges->push_back(challenge);
        }
        info->Tower->Tiers->push_back(tier);
    }
    // No EntryStartTime is set here, which leaves the entry open; Waiting adds one to close it.
    info->Status = std::make_shared<TowerStatusModel>();
    info->Status->GameId = "g-1";
    info->Status->NeverPlayed = false;
    return info;
}

inline Ptr<GameResponse> Downloaded(int32_t turns) {
    auto reply = std::make_shared<GameResponse>();
    reply->Game = std::make_shared<GameModel>();
    reply->Game->Id = "g-1";
    reply->Game->Player1 = std::make_shared<GameChallengerModel>();
    reply->Game->Player1->State = std::make_shared<ClientGameStateModel>();
    // With 0 turns the overlay is given its data before the game; with 1 it keeps what it had.
    reply->Game->Player1->State->TurnCount = turns;
    reply->TowerStatus = std::make_shared<TowerStatusModel>();
    reply->TowerStatus->GameId = "g-1";
    return reply;
}

inline Ptr<MutateGameResponse> Paid() {
    auto reply = std::make_shared<MutateGameResponse>();
    reply->Game = std::make_shared<GameModel>();
    reply->TowerStatus = std::make_shared<TowerStatusModel>();
    reply->TowerStatus->GameId = "g-1";
    return reply;
}

class DMSTowerScreenTest : public CompetitionTest {
protected:
    DMSTowerViewModel* screen = nullptr;
    std::vector<std::string> opened;  // "game id, fresh start, no push"
    DMSTowerViewModel::OpenedOn openedOn = DMSTowerViewModel::OpenedOn::GameBoard;
    std::vector<std::string> newTowers;
    // Declared after `newTowers`, so it is destroyed before the vector its handler writes to. An
    // event without a tower is recorded as an empty string.
    DomainEventSubscription onNewTower = DomainEvents::Subscribe<DMSTowerViewModel::NewTowerSetEvent>(
        [this](const DMSTowerViewModel::NewTowerSetEvent& e) { newTowers.push_back(e.Tower ? e.Tower->Tower->Id.value_or("") : ""); });

    void SetUp() override {
        CompetitionTest::SetUp();
        TowersManager::SetRequestQueue([this](std::shared_ptr<NetworkRequest> r) {
            // The name has to be read before the move below, which leaves `r` null.
            sent.push_back(r->MethodName);
            requests.push_back(std::move(r));
        });
        TowersManager::SetReadyToPlayTest([] { return false; });
        DMSTowerViewModel::SetGameOpener([this](const auto& game, const auto&, bool pushView, bool freshStart) {
            opened.push_back(game->Id.value_or("") + (freshStart ? ", fresh" : "") + (pushView ? "" : ", no push"));
            return openedOn;
        });
        world->CreateObject("Singletons").AddComponent<TowersManager>();
        screen = &world->CreateObject("Tower").AddComponent<DMSTowerViewModel>();
        Step(1);
    }
    void TearDown() override {
        // The hooks hold lambdas that capture `this`; left in place they would point at a
        // destroyed fixture in the next test.
        DMSTowerViewModel::SetGameOpener(nullptr);
        TowersManager::SetRequestQueue(nullptr);
        TowersManager::SetReadyToPlayTest(nullptr);
        CompetitionTest::TearDown();
    }
    // The next entry opens in an hour, at this price (none: not offered).
    Ptr<TowerInfoModel> Waiting(std::optional<int32_t> payAhead) {
        auto tower = Climb({2, 2});
        tower->Status->EntryStartTime = clock->Now.AddHours(1);
        tower->Status->PayAheadCost = payAhead;
        // The key is set with or without a cost, so the cost alone tells an offered entry from one
        // not offered.
        tower->Status->PayAheadCostKey = std::string("BonusRoll");
        return tower;
    }
};

}  // namespace TowerScreen
}  // namespace CompetitionTests
