/*
 * Stands in for the event rewards service while one of its objects lives, since it registers
 * itself on construction and unregisters on destruction. A test fills the list with Add, lets the
 * code under test ask for a refresh, and decides with Complete when that refresh ends. The state
 * before and after the answer can thus be checked apart.
 */
#pragma once
// Event rewards whose refresh the test completes, with the entries it adds.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/BoardPopupPorts.h"
#include "records/rewards/RewardRecords.h"

namespace GameplayTest {

using Zidavo::Client::IEventRewards;

class FakeEventRewards final : public IEventRewards {
public:
    FakeEventRewards() { Duvevoze::Common::CommonServiceFactory::Register<IEventRewards>(*this); }
    ~FakeEventRewards() override { Duvevoze::Common::CommonServiceFactory::Unregister<IEventRewards>(*this); }
    void UpdateRewards(std::function<void()> onComplete) override { pending = std::move(onComplete); }
    Duvevoze::Common::List<Duvevoze::Common::Ptr<Duvevoze::Common::RewardInboxEntryModel>> UnclaimedRewards() const override
    {
        return unclaimed;
    }
    void Add(Duvevoze::Common::RewardInboxItemType type, std::vector<std::pair<std::string, int>> rewards)
    {
        // The list is null until the first entry is added, so a test that adds nothing hands out
        // null, not an empty list.
        if (!unclaimed) unclaimed = RecordModel::MakeList<Duvevoze::Common::Ptr<Duvevoze::Common::RewardInboxEntryModel>>();
        auto entry = RecordModel::Make<Duvevoze::Common::RewardInboxEntryModel>();
        entry->ItemType = type;
        entry->Rewards = RecordModel::MakeList<Duvevoze::Common::Ptr<Duvevoze::Common::RewardModel>>();
        for (const auto& [key, quantity] : rewards) {
            auto reward = RecordModel::Make<Duvevoze::Common::RewardModel>();
            reward->SetCommodityKey(key);
            reward->SetQuantity(quantity);
            entry->Rewards->push_back(reward);
        }
        unclaimed->push_back(entry);
    }
    void Complete()
    {
        // The callback leaves the member before it runs: a callback that asks for another refresh
        // then stores a new one that is not wiped here.
        auto done = std::move(pending);
        pending = nullptr;
        if (done) done();
    }
    std::function<void()> pending;
    Duvevoze::Common::List<Duvevoze::Common::Ptr<Duvevoze::Common::RewardInboxEntryModel>> unclaimed;
};

}  // namespace GameplayTest
