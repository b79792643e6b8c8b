// The event manager's claims: one reward, the payouts of a finished game, and
// the refreshes that follow them. A reward id is sent once: a second caller
// of an id on its way waits for that claim, one of an id already claimed is
// answered at once. A claim the server refused may be made again (the inbox
// refresh that follows it says whether the entry is still there).
#include "events/lobby/EventManager.h"

#include <algorithm>

#include "events/lobby/EventManagerSupport.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "gameplay/ports/Registry.h"
#include "games/store/GamesManager.h"
#include "records/progress/AwardEvents.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/InventoryService.h"
#include "services/net/NetworkService.h"
#include "store/ports/EconomyPorts.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Common::ClaimRewardResponse;
using Duvevoze::Common::LogLevel;
using Modules::Networking::DiceNetworkRequestFactory;
using ClaimReply = std::shared_ptr<Duvevoze::Common::Response<ClaimRewardResponse>>;

// The claims sent together (one reward, or the payouts of one game): their
// follow-ups run once, after the last reply, then every caller's completion.
struct EventManager::ClaimBatch {
    int Pending = 0;
    std::vector<Completion> Completions;
};

// A reward id on its way (its batch) or claimed (no batch).
struct EventManager::ClaimState {
    std::shared_ptr<ClaimBatch> Batch;
};

void EventManager::ClaimReward(const std::string& rewardId, Completion onComplete) {
    ClaimAll({rewardId}, std::move(onComplete));
}

void EventManager::ClaimAll(const std::vector<std::string>& rewardIds, Completion onComplete) {
    auto* factory = FindService<DiceNetworkRequestFactory>();
    auto batch = std::make_shared<ClaimBatch>();
    std::shared_ptr<ClaimBatch> joined;
    std::vector<std::string> toSend;
    for (const std::string& id : rewardIds) {
        const auto found = _claims.find(id);
        if (found == _claims.end()) {
            if (std::find(toSend.begin(), toSend.end(), id) == toSend.end()) toSend.push_back(id);
        } else if (found->second->Batch && !joined) {
            joined = found->second->Batch;
        }
    }
    // Nothing new to send: the caller hears with the claim on its way, or at
    // once when every id was claimed already. [dc:events-claim-once]
    if (toSend.empty() || !factory) {
        if (joined && onComplete) joined->Completions.push_back(std::move(onComplete));
        else if (onComplete) onComplete();
        return;
    }
    if (onComplete) batch->Completions.push_back(std::move(onComplete));
    batch->Pending = static_cast<int>(toSend.size());
    const Engine::Ref<EventManager> self(this);
    for (const std::string& id : toSend) {
        _claims[id] = std::make_shared<ClaimState>(ClaimState{batch});
        QueueEventRequest(factory->ClaimReward(
            id, [self, batch, id](const auto& error, const ClaimReply& reply) {
                bool claimed = false;
                if (error || (reply && reply->Error)) {
                    EventsLog(LogLevel::Warn, "Error claiming reward: " + ErrorText(error ? error : reply->Error));
                } else if (!reply) {
                    EventsLog(LogLevel::Warn, "ClaimReward response is null!");
                } else if (reply->Data) {
                    claimed = true;
                    if (reply->Data->RewardsReceived)
                        for (const auto& granted : *reply->Data->RewardsReceived) {
                            if (!granted) continue;
                            AwardClaimedEvent e;
                            e.Type = granted->CommodityKey().value_or("");
                            DomainEvents::Raise(e);
                        }
                } else {
                    claimed = true;  // answered without data: the server took it
                }
                if (self) self->HandleClaimReply(batch, id, claimed);
                else if (--batch->Pending == 0) {
                    for (auto& completion : batch->Completions)
                        if (completion) completion();
                }
            }));
    }
}

void EventManager::HandleClaimReply(const std::shared_ptr<ClaimBatch>& batch, const std::string& rewardId, bool claimed) {
    const auto found = _claims.find(rewardId);
    if (found != _claims.end() && found->second->Batch == batch) {
        if (claimed) found->second->Batch.reset();
        else _claims.erase(found);
    }
    if (--batch->Pending > 0) return;
    // The follow-ups once for the whole batch. [dc:events-claim-follow-ups-once]
    RunFollowUps(batch);
}

void EventManager::RunFollowUps(const std::shared_ptr<ClaimBatch>& batch) {
    const Engine::Ref<EventManager> self(this);
    auto finish = [self, batch] {
        if (self) self->StartRoutine(self->RefreshScratchersOnceDecided());
        if (auto* awards = FindService<IStoreAwards>()) awards->UpdateAwards(true);
        if (auto* vanity = FindService<IStoreVanity>()) vanity->UpdateAllVanityItems();
        auto completions = std::make_shared<std::vector<Completion>>(std::move(batch->Completions));
        auto callAll = [completions] {
            for (auto& completion : *completions)
                if (completion) completion();
        };
        if (self) self->UpdateRewards(callAll);
        else callAll();
    };
    QueueEventRequest(InventoryService::Instance().UpdateInventory(
        [finish](const InventoryService::ErrorPtr& error) {
            if (error) EventsLog(LogLevel::Warn, "Error updating inventory after claim: " + ErrorText(error));
            finish();
        },
        NetworkRequestPriority::High));
}

// The cards a claim granted live on the server of the version in use, which
// is known only once its switch has been evaluated.
Engine::Routine EventManager::RefreshScratchersOnceDecided() {
    auto decided = Engine::WaitUntil([] {
        const auto* scratchers = FindService<IScratchersRefresh>();
        return !scratchers || scratchers->IsVersionDecided();
    });
    co_await decided;
    if (auto* scratchers = FindService<IScratchersRefresh>()) scratchers->UpdateScratchers();
}

void EventManager::ClaimRewardsForGameId(const std::string& gameId) {
    const Engine::Ref<EventManager> self(this);
    // The inbox first: a payout made as the game ended is known before the look-up.
    UpdateRewards([self, gameId] {
        if (!self) return;
        const std::vector<std::string> ids = self->UnclaimedGameRewards(gameId);
        if (ids.empty()) return;
        self->ClaimAll(ids, [] {
            if (auto* games = FindService<GamesManager>()) games->UpdateGameSummaries();
        });
        self->ForgetGame(gameId);
        if (auto* games = FindService<GamesManager>()) games->RefreshGames();
    });
}

void EventManager::ClaimRewardsForGameId(const std::string& gameId, const RecordModel::List<std::string>& rewardIds) {
    if (rewardIds && !rewardIds->empty())
        ClaimAll(std::vector<std::string>(rewardIds->begin(), rewardIds->end()), [] {
            if (auto* games = FindService<GamesManager>()) games->UpdateGameSummaries();
        });
    ForgetGame(gameId);
    if (auto* games = FindService<GamesManager>()) games->RefreshGames();
}

}  // namespace Zidavo::Client
