/*
 * Chooses the banner's text by board mode and carries a reward from the replay to the banner's
 * exit. OnLoaded subscribes to the replay event; on the new board that event starts a refresh of
 * the event rewards, whose answer is kept in two fields. HandleSegueComplete reads those fields
 * later, so a reward that arrives after the banner has left waits for the next departure.
 */
#include "gameplay/views/TripleReplayBanner.h"

#include "gameplay/board/GameboardEvents.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "gameplay/ports/IGamesManager.h"
#include "gameplay/support/GameplayLog.h"
#include "gameplay/support/LocalizedText.h"

namespace Zidavo::Client {
namespace {

using Duvevoze::Client::Services::DomainEvents;
namespace E = GameboardEvents;

constexpr std::string_view BannerComment = "Text on the banner during the Restart Turn animation";

std::optional<TripleReplayReward> FirstTripleReplayReward(const IEventRewards& rewards)
{
    // The list itself may be absent; that ends like an empty one, with the log line and no reward.
    const auto unclaimed = rewards.UnclaimedRewards();
    if (unclaimed)
        for (const auto& entry : *unclaimed) {
            if (!entry || entry->ItemType != Duvevoze::Common::RewardInboxItemType::DoOver) continue;
            if (entry->Rewards && !entry->Rewards->empty() && entry->Rewards->front())
                return TripleReplayReward{entry->Rewards->front()->Quantity(),
                                          entry->Rewards->front()->CommodityKey().value_or("")};
            // Only the first DoOver entry counts, even when it grants nothing. With an empty
            // DoOver entry followed by one granting 3, the result is none.
            break;
        }
    GameplayLog().Info("No triple replay reward available");
    return std::nullopt;
}

}  // namespace

void LookUpTripleReplayReward(std::function<void(std::optional<TripleReplayReward>)> found)
{
    IEventRewards* rewards = FindEventRewards();
    if (!rewards) {
        GameplayLog().Info("No triple replay reward available");
        return found(std::nullopt);
    }
    rewards->UpdateRewards([found = std::move(found)] {
        // Looked up again because the service may be gone by the time the refresh answers.
        IEventRewards* current = FindEventRewards();
        found(current ? FirstTripleReplayReward(*current) : std::nullopt);
    });
}

void TripleReplayViewModel::Describe(Engine::ClassBuilder<TripleReplayViewModel>& c)
{
    c.Property("BannerText", &TripleReplayViewModel::BannerText).Method("OnLoaded", &TripleReplayViewModel::OnLoaded);
}

std::string TripleReplayViewModel::BannerText() const
{
    if (CurrentBoardMode() == IGamesManager::BoardMode::New)
        return GetLocalizedString("RestartTurnBanner", "RESTART TURN!", BannerComment);
    return GetLocalizedString("TripleReplayBannerText", "TRIPLE REPLAY!", BannerComment);
}

void TripleReplayViewModel::OnLoaded()
{
    // A second OnLoaded must not register a second handler, or each replay would start two
    // lookups.
    if (_loaded) return;
    _loaded = true;
    RegisterVersionChangeHandler<E::TripleReplayUsedEvent>(
        [self = Engine::Ref<TripleReplayViewModel>(this)](const auto&) {
            if (self) self->OnTripleReplayUsed();
        });
}

void TripleReplayViewModel::OnTripleReplayUsed()
{
    if (CurrentBoardMode() != IGamesManager::BoardMode::New) return;
    LookUpTripleReplayReward([self = Engine::Ref<TripleReplayViewModel>(this)](std::optional<TripleReplayReward> reward) {
        // An empty answer leaves an earlier kept reward as it was.
        if (!self || !reward) return;
        self->_rewardAmount = reward->Quantity;
        self->_rewardCommodityKey = reward->CommodityKey;
    });
}

void TripleReplayViewModel::HandleSegueComplete()
{
    ViewModel::HandleSegueComplete();
    // The kept reward stays: each later departure announces it again, and the
    // prompt that follows it shows only once.
    if (!IsActiveAndEnabled() && !_rewardCommodityKey.empty())
        DomainEvents::Raise(E::TripleReplayFinishedEvent(_rewardAmount, _rewardCommodityKey));
}

}  // namespace Zidavo::Client
