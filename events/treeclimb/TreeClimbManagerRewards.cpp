// The tree climb's rewards: the claims of the milestones reached, the claim
// wait, the completion of the climb, the crediting of what came back and the
// timed rewards' seen marks.
#include "core/registry/CommonServiceFactory.h"
#include "engine/PlayerPrefs.h"
#include "engine/World.h"
#include "events/treeclimb/TreeClimbManager.h"
#include "events/treeclimb/TreeClimbSupport.h"
#include "gameplay/ports/ISignedInUser.h"
#include "gameplay/ports/Registry.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityDefinitions.h"
#include "services/economy/InventoryService.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "ui/framework/views/Views.h"
#include "vanity/VanityItemManager.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::CommodityDefinitions;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequestPriority;
using Duvevoze::Common::LogLevel;
using Modules::Networking::DiceNetworkRequestFactory;
namespace TC = Duvevoze::Zidavo::Common::TreeClimb;

namespace {

// Gives null while no world is current, so both callers test the pointer: the seen check then
// reads as not seen, and the marking reports false.
Engine::PlayerPrefs* TreeClimbPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

}  // namespace

// ---- claims ----

void TreeClimbManager::CheckForUnclaimedReward() {
    // Walks both reward lists of the current record and starts a claim for each one reached and
    // unclaimed. With a score of 120 and fixed rewards at 50 (claimed), 100 and 150, only the one
    // at 100 is claimed.
    if (!_currentTreeClimb) return;
    const int32_t score = _currentTreeClimb->CurrentScore;
    // The count goes up before ClaimReward runs, because ClaimReward takes it back at once when it
    // turns a key away. ClaimWait polls this count, so each claim raised here needs one matching
    // decrement.
    auto claim = [this](const std::optional<std::string>& key) {
        // A reward without a key is passed on as an empty string and is left to ClaimReward's key
        // check.
        const std::string rewardKey = key.value_or("");
        // A reward whose claim is on its way is not claimed again by a record
        // that still shows it unclaimed. [dc:treeclimb-claims-in-flight]
        if (_claimsInFlight.count(rewardKey)) return;
        ++_pendingRewards;
        ClaimReward(rewardKey);
    };
    if (_currentTreeClimb->FixedRewards)
        for (const auto& reward : *_currentTreeClimb->FixedRewards)
            if (reward && score >= reward->Score && !reward->Claimed) claim(reward->Key);
    // Timed rewards have one more condition than fixed ones: an expired one is passed over even
    // when its score was reached.
    if (_currentTreeClimb->TimedRewards && !_currentTreeClimb->TimedRewards->empty())
        for (const auto& reward : *_currentTreeClimb->TimedRewards)
            if (reward && score >= reward->Score && !IsTimedRewardExpired(*reward) && !reward->Claimed) claim(reward->Key);
}

// The caller must already have counted this claim in _pendingRewards. The count is lowered either
// here, when nothing can be sent, or in ClaimAnswered, when the reply arrives.
void TreeClimbManager::ClaimReward(const std::string& rewardKey) {
    const std::string key = CurrentKey();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    // No claim leaves with an empty or unusable tree or reward key; it counts
    // as answered at once, so the claim wait does not wait on it. [dc:treeclimb-usable-keys]
    if (!IsUsableKey(key) || !IsUsableKey(rewardKey) || !factory) {
        TreeClimbLog(LogLevel::Warn, "A tree-climb reward cannot be claimed: its tree's or its own key is empty or unusable");
        if (_pendingRewards > 0) --_pendingRewards;
        return;
    }
    // The key is noted before the request is queued, so a check that runs while the claim is under
    // way finds it and does not send a second one.
    _claimsInFlight.insert(rewardKey);
    const Engine::Ref<TreeClimbManager> self(this);
    // The sign-in number is captured with the request. A reply that comes back under another
    // sign-in is dropped in the callback before it can touch the count, the in-flight keys or the
    // inventory.
    const uint64_t signIn = _signIn;
    TreeClimbQueue(factory->ClaimTreeClimbReward(key, rewardKey, [self, signIn, rewardKey](const auto& error, const auto& reply) {
        if (!self || !self->IsCurrentSignIn(signIn)) return;
        // A reply without data counts as a failure even when it carries no error, because
        // ClaimAnswered dereferences the rewards on success.
        const bool succeeded = reply && !TreeClimbReplyError(error, reply) && reply->Data;
        self->ClaimAnswered(rewardKey, succeeded, succeeded ? reply->Data : nullptr);
    }));
}

// Settles one claim, whichever way it went. When succeeded is true, rewards must not be null.
void TreeClimbManager::ClaimAnswered(const std::string& rewardKey, bool succeeded, const Ptr<TC::TreeClimbRewardResponse>& rewards) {
    // The key is freed on failure too, so a later CheckForUnclaimedReward can try the same reward
    // again.
    _claimsInFlight.erase(rewardKey);
    if (!succeeded) {
        // The error popup appears only while the claim wait is held. The first failure stops the
        // waiting routine and clears the flag, so if three claims of one batch fail, the popup is
        // asked for once and the other two only lower the count.
        if (_claimWaitHeld) {
            StopRoutine(_claimingRoutine);
            _claimWaitHeld = false;
            DismissLoadingDiceAndShowErrorPopup();
        }
    } else {
        RefreshCurrentTreeClimb();
        UpdateInventory(*rewards);
    }
    // Success and failure both end here. With three claims out the count goes 3, 2, 1, 0, and only
    // at 0 does ClaimWait go on.
    --_pendingRewards;
}

// Holds until no claim is pending, then refreshes the climb and announces the lobby from the
// refresh's callback, so listeners are told after the claims have been answered. With nothing
// pending the condition is false from the start and the refresh follows without waiting on a
// claim.
Engine::Routine TreeClimbManager::ClaimWait() {
    auto claimed = Engine::WaitWhile([this] { return _pendingRewards > 0; });
    co_await claimed;
    const Engine::Ref<TreeClimbManager> self(this);
    RefreshCurrentTreeClimb([self] {
        if (self) self->RaisePropertyChanged("TreeClimbLobbyReady");
    });
}

// ---- completion ----

void TreeClimbManager::CompleteCurrentTreeClimb() {
    const std::string key = CurrentKey();
    if (!IsUsableKey(key)) return;  // [dc:treeclimb-usable-keys]
    // One completion at a time: the refreshes of several claims each see the
    // goal reached. [dc:treeclimb-claims-in-flight]
    if (_completionInFlight) return;
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!factory) return;
    // Set only after every early return above, since the reply callback is what clears it here. A
    // return placed after this line would leave later completions blocked.
    _completionInFlight = true;
    const Engine::Ref<TreeClimbManager> self(this);
    const uint64_t signIn = _signIn;
    TreeClimbQueue(factory->GetCompletedTreeClimbReward(key, [self, signIn](const auto& error, const auto& reply) {
        if (!self || !self->IsCurrentSignIn(signIn)) return;
        // Cleared before the reply is examined, so a completion that failed can be asked for
        // again.
        self->_completionInFlight = false;
        if (const auto failed = TreeClimbReplyError(error, reply)) {
            // A climb the server reports as already completed still raises the completion event,
            // but nothing is credited because this reply brings no rewards to add. Other errors
            // end quietly.
            if (failed->ErrorCode == AlreadyCompletedErrorCode) self->RaisePropertyChanged("TreeClimbComplete");
            return;
        }
        if (!reply || !reply->Data) return;
        // Rewards are credited before the event, so listeners to TreeClimbComplete run after the
        // local quantities have been adjusted.
        self->UpdateInventory(*reply->Data);
        self->RaisePropertyChanged("TreeClimbComplete");
    }));
}

// Credits the reward lines in one of two ways: ordinary commodities are added to the local
// inventory at once, while vanity dice and frames go through an inventory request. Null lines and
// lines without a commodity key are skipped, and the rest are still credited.
void TreeClimbManager::UpdateInventory(const TC::TreeClimbRewardResponse& rewards) {
    if (!rewards.Rewards) return;
    for (const auto& line : *rewards.Rewards) {
        if (!line) continue;
        const std::string commodity = line->CommodityKey().value_or("");
        if (commodity.empty()) continue;
        // Only commodities that are neither a vanity die nor a vanity frame take the local path; a
        // line of 50 adds 50 here without a request.
        if (!CommodityDefinitions::IsVanityDie(commodity) && !CommodityDefinitions::IsVanityFrame(commodity)) {
            InventoryService::Instance().AdjustInventoryLocally(commodity, line->Quantity());
            continue;
        }
        // Each vanity line queues its own request, so a reward with two of them sends two. The
        // vanity manager is told to update only after the inventory request came back without an
        // error.
        TreeClimbQueue(InventoryService::Instance().UpdateInventory(
            [](const InventoryService::ErrorPtr& error) {
                if (error) return;
                if (auto* vanity = FindService<VanityItemManager>()) vanity->UpdateVanityItems();
            },
            NetworkRequestPriority::High));
    }
}

// ---- timed rewards ----

bool TreeClimbManager::IsTimedRewardExpired(const TC::TreeClimbTimedRewardDto& reward) const { return reward.IsExpired(Now()); }

// Granted means only that the score was reached, with an equal score counting. It says nothing
// about expiry or about the reward having been claimed or seen.
bool TreeClimbManager::IsTimedRewardGranted(const TC::TreeClimbTimedRewardDto& reward) const {
    return CurrentScore() >= reward.Score;
}

std::optional<std::string> TreeClimbManager::TimedRewardSeenKey(std::optional<int> userId, std::string_view rewardKey) {
    // The mark is the player's own and the feature's own: a bare reward key
    // would share its name with any other preference, and with the next
    // player's mark on this device. A key that cannot be part of a name is
    // never written and reads unseen. [dc:treeclimb-seen-mark-key]
    if (!userId || !IsUsableKey(rewardKey)) return std::nullopt;
    // The dot keeps the user number apart from the reward key: user 4 with key "2x" gives "4.2x"
    // after the prefix, while user 42 with key "x" gives "42.x".
    return std::string(TimedRewardSeenPrefix) + std::to_string(*userId) + "." + std::string(rewardKey);
}

// Reads the mark kept on this device, not the record's Claimed flag that CheckForUnclaimedReward
// uses. Without a signed-in user, a usable key or preferences, the reward reads as not yet seen.
bool TreeClimbManager::IsTimedRewardClaimed(const TC::TreeClimbTimedRewardDto& reward) const {
    const auto name = TimedRewardSeenKey(SignedInUserId(), reward.Key.value_or(""));
    Engine::PlayerPrefs* prefs = TreeClimbPrefs();
    return name && prefs && prefs->HasKey(*name);
}

// Returns false when no mark could be written, in the same cases in which IsTimedRewardClaimed
// cannot find one.
bool TreeClimbManager::MarkTimedRewardSeen(const TC::TreeClimbTimedRewardDto& reward) {
    const auto name = TimedRewardSeenKey(SignedInUserId(), reward.Key.value_or(""));
    Engine::PlayerPrefs* prefs = TreeClimbPrefs();
    if (!name || !prefs) return false;
    // IsTimedRewardClaimed asks only whether the name exists, so the value stored under it carries
    // no meaning.
    prefs->SetString(*name, "");
    prefs->Save();
    return true;
}

// Picks the timed reward with the lowest score among those neither expired nor marked seen. With
// rewards at 300, 100 and 200 it returns the one at 100, and once that is marked seen, the one at
// 200. The player's own score plays no part, so a reached reward stays active until it is marked
// or expires.
TreeClimbTimedRewardPtr TreeClimbManager::GetActiveTimedReward() const {
    if (!_currentTreeClimb || !_currentTreeClimb->TimedRewards) return nullptr;
    TreeClimbTimedRewardPtr active;
    for (const auto& reward : *_currentTreeClimb->TimedRewards) {
        if (!reward || IsTimedRewardExpired(*reward) || IsTimedRewardClaimed(*reward)) continue;
        // The strict comparison keeps the earlier entry when two rewards share a score.
        if (!active || reward->Score < active->Score) active = reward;
    }
    return active;
}

// Matches the exact score, not a threshold: asking for 99 does not find a reward at 100. The first
// match in list order wins.
TreeClimbFixedRewardPtr TreeClimbManager::GetFixedRewardByScore(int32_t score) const {
    if (!_currentTreeClimb || !_currentTreeClimb->FixedRewards) return nullptr;
    for (const auto& reward : *_currentTreeClimb->FixedRewards)
        if (reward && reward->Score == score) return reward;
    return nullptr;
}

// Expired and already seen rewards are returned as well; callers that care must check for
// themselves.
TreeClimbTimedRewardPtr TreeClimbManager::GetTimedRewardByScore(int32_t score) const {
    if (!_currentTreeClimb || !_currentTreeClimb->TimedRewards) return nullptr;
    for (const auto& reward : *_currentTreeClimb->TimedRewards)
        if (reward && reward->Score == score) return reward;
    return nullptr;
}

bool TreeClimbManager::HasScoreReachedUnclaimedReward() const {
    if (!_currentTreeClimb) return false;
    // Reaching the goal answers true on its own, whatever the rewards' claim state. This method
    // compares _realTimeScore, whereas CheckForUnclaimedReward goes by the record's CurrentScore,
    // so the two can differ while those scores do.
    if (_realTimeScore >= _currentTreeClimb->Goal) return true;
    // Any reached reward not yet claimed counts, not only the first reached
    // one: a claimed early milestone must not hide a later one just reached.
    // [dc:treeclimb-first-fixed-reward]
    if (_currentTreeClimb->FixedRewards)
        for (const auto& reward : *_currentTreeClimb->FixedRewards)
            if (reward && _realTimeScore >= reward->Score && !reward->Claimed) return true;
    if (_currentTreeClimb->TimedRewards)
        for (const auto& reward : *_currentTreeClimb->TimedRewards)
            if (reward && _realTimeScore >= reward->Score && !IsTimedRewardExpired(*reward) && !reward->Claimed) return true;
    return false;
}

// ---- developer commands ----

std::vector<Duvevoze::Common::CommandHandlerAttribute> TreeClimbManager::Commands() {
    using Args = Duvevoze::Common::CommandHandlerAttribute::Args;
    // The handlers share this reference, and each tests it before touching the manager.
    const Engine::Ref<TreeClimbManager> self(this);
    return {
        {"TcKey", "Log the tree climb's key",
         [self](Args) {
             if (!self) return;
             if (!self->_currentTreeClimb) return TreeClimbLog(LogLevel::Info, "No tree climb is available!");
             TreeClimbLog(LogLevel::Info, self->CurrentKey());
         }},
        {"DestroyTcLobbyButton", "Destroys the main menu TreeClimb lobby button",
         [self](Args) {
             if (!self || !self->MainMenuButton()) return;
             // Stopping the earlier routine first means that repeating the command restarts the
             // delay instead of leaving two routines to destroy the same button.
             self->StopRoutine(self->_destroyMainMenuButtonRoutine);
             self->_destroyMainMenuButtonRoutine = self->StartRoutine(self->DestroyMenuButtonLater(1.0));
         }},
        {"setScoreTc", "Cheat to set your server score",
         [self](Args args) {
             if (!self || !self->_currentTreeClimb || args.size() < 2) return;
             int score = -1, acknowledged = -1;
             try {
                 score = std::stoi(args[0]);
                 acknowledged = std::stoi(args[1]);
             } catch (...) {
                 // One bad argument spoils both: for "12 abc" the first parses to 12, the second
                 // throws, and both fall back to -1, which the range check below rejects with a
                 // warning.
                 score = acknowledged = -1;
             }
             const int32_t goal = self->_currentTreeClimb->Goal;
             // Both ends are allowed, so with a goal of 500 the values 0 and 500 pass and 501 does
             // not.
             if (score < 0 || acknowledged < 0 || score > goal || acknowledged > goal)
                 return TreeClimbLog(LogLevel::Warn, "Values must be between 0 and " + std::to_string(goal));
             const std::string key = self->CurrentKey();
             auto* factory = FindService<DiceNetworkRequestFactory>();
             if (!IsUsableKey(key) || !factory) return;  // [dc:treeclimb-usable-keys]
             TreeClimbQueue(factory->SetTreeClimbScoreAndAcknowledgedScore(
                 key, score, acknowledged, [](const auto& error, const auto& reply) {
                     const auto failed = error ? error : (reply ? reply->Error : nullptr);
                     if (failed) return TreeClimbLog(LogLevel::Warn, failed->ToString());
                     TreeClimbLog(LogLevel::Info, std::string("SetScore response.IsSuccess: ") +
                                                      (reply && reply->IsSuccess ? "True" : "False"));
                 }));
         }},
        {"tcEnd", "Set the current tree climb to end in X seconds",
         [self](Args args) {
             if (!self || !self->_currentTreeClimb || args.empty()) return;
             try {
                 // Only the record in memory changes and no request is sent. An argument of 90
                 // puts the end ninety seconds from now, and a fraction is accepted because the
                 // text is read as a double.
                 self->_currentTreeClimb->EndDate = Duvevoze::Common::DateTime::UtcNow().AddSeconds(std::stod(args[0]));
             } catch (...) {
                 TreeClimbLog(LogLevel::Warn, "tcEnd needs a number of seconds");
             }
         }},
        {"tcGraceEnd", "Set the current tree climb to end in X seconds",
         [self](Args args) {
             if (!self || !self->_currentTreeClimb || args.empty()) return;
             try {
                 // Moves GracePeriodEndDate and leaves EndDate as it was.
                 self->_currentTreeClimb->GracePeriodEndDate = Duvevoze::Common::DateTime::UtcNow().AddSeconds(std::stod(args[0]));
             } catch (...) {
                 TreeClimbLog(LogLevel::Warn, "tcGraceEnd needs a number of seconds");
             }
         }},
        {"tcScore", "Enter the TreeClimb lobby with specific score.  Score is only local.",
         [self](Args args) {
             if (!self || args.empty()) return;
             int score = -1;
             try {
                 score = std::stoi(args[0]);
             } catch (...) {
                 score = -1;
             }
             // Zero is accepted, and unlike setScoreTc there is no upper limit at the goal.
             if (score < 0) return TreeClimbLog(LogLevel::Warn, "Score must be a positive number.");
             if (!self->_currentTreeClimb) return;
             self->_currentTreeClimb->CurrentScore = score;
             auto* views = FindService<KivoGUI::Views>();
             auto* stack = FindService<KivoGUI::RootViewStack>();
             // The lobby is pushed only if its view has been registered by name and the stack
             // exists. The local score set above stays changed either way.
             if (KivoGUI::ViewModel* lobby = views ? views->GetNamed(LobbyViewName) : nullptr; lobby && stack)
                 stack->Push(lobby, false, true);
         }},
        {"GrantFixedrewardsLocally", "Grant fixed rewards locally on the client",
         [self](Args) {
             if (!self || !self->_currentTreeClimb || !self->_currentTreeClimb->FixedRewards) return;
             for (const auto& reward : *self->_currentTreeClimb->FixedRewards) {
                 // Only the first line of each reward is considered; a reward whose first line is
                 // null is passed over whole.
                 if (!reward || !reward->Rewards || reward->Rewards->empty() || !reward->Rewards->front()) continue;
                 const auto& first = reward->Rewards->front();
                 const std::string commodity = first->CommodityKey().value_or("");
                 if (commodity.empty() || CommodityDefinitions::IsVanityDie(commodity) ||
                     CommodityDefinitions::IsVanityFrame(commodity))
                     continue;
                 // Neither the score nor the Claimed flag is consulted or changed, so running the
                 // command twice adds the quantities twice.
                 InventoryService::Instance().AdjustInventoryLocally(commodity, first->Quantity());
             }
         }},
    };
}

}  // namespace Zidavo::Client
