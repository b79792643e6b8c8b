// Unlocks on the device, the "new" labels and the list of seen items, the
// claims of ready vanity achievements, other players' unlocked items.
#include <algorithm>

#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/economy/InventoryRecords.h"
#include "services/accounts/UserService.h"
#include "records/user/AccountRecords.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/storage/LocalStorage.h"
#include "vanity/VanityEvents.h"
#include "vanity/VanityItemManager.h"
#include "vanity/VanityItemOrders.h"
#include "vanity/VanitySeenItems.h"
#include "vanity/VanityItemUnlockedToast.h"
#include "ui/widgets/feedback/ToasterManager.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Common::CommonServiceFactory;
using Factory = Modules::Networking::DiceNetworkRequestFactory;

std::string SeenItemsPath() { return VanityItemManager::SeenItemsDataPath(); }

}  // namespace

std::string VanityItemManager::SeenItemsDataPath() {
    return Duvevoze::Client::Services::IOUtility::PersistentDataPath() + "/" + SeenItemsFileName;
}

// Hands the ready achievements straight back to the same awards service as completed. Does nothing
// while no such service is registered.
void VanityItemManager::ClaimPendingVanityItemAchievements() {
    if (!CommonServiceFactory::ServiceExists<IVanityAwards>()) return;
    auto& awards = CommonServiceFactory::GetService<IVanityAwards>();
    awards.RecordAchievementCompletion(awards.ReadyVanityMetaAchievements());
}

// Puts an item among the unlocked ones at once, without waiting for the server. The map is filled
// before VanityItemsChanged runs, so whoever reacts to that and asks HasNewItems already finds the
// item. A null item is ignored.
void VanityItemManager::UnlockItemForLocalSession(const std::string& domain, std::shared_ptr<VanityItem> item) {
    if (!item) return;
    _localUnlockedItems[domain].emplace(item->CommodityKey(), item);
    _unlockedVanityItems[domain][item->CommodityKey()] = item;
    StartRoutine(DelayForNewLabel(item->CommodityKey()));
    VanityItemsChanged(domain);
}

// The key is taken by value because the routine outlives the call that started it; a reference to
// the caller's text could dangle after the wait. Through the one-frame wait the notice goes out
// after UnlockItemForLocalSession has returned.
Engine::Routine VanityItemManager::DelayForNewLabel(std::string commodityKey) {
    co_await Engine::WaitFrame();
    VanityItemNewEvent e;
    e.CommodityKey = commodityKey;
    e.IsNew = true;
    DomainEvents::Raise(e);
}

// Puts an empty list in place and then asks for the file, so that marks made while the read is
// under way have somewhere to go; the callback joins the two.
void VanityItemManager::LoadSeenItems() const {
    // [dc:vanity-seen-items] Read once and kept: read on every test, a read
    // right after a save could miss the key just saved.
    _seenItems.emplace();
    const Engine::Ref<const VanityItemManager> self(this);
    LocalStorage::GetDataAsync(SeenItemsPath(), [self](std::optional<std::vector<std::uint8_t>> bytes) {
        // Without bytes the list stays as it is, with just the marks made so far.
        if (!self || !bytes) return;
        auto stored = VanitySeenItems::Decode(*bytes);
        if (!stored) {
            Duvevoze::Common::LogManager::GetLogger("VanityItemManager")
                ->Log(Duvevoze::Common::LogLevel::Warn, "The seen vanity items do not read; counted as none");
            return;
        }
        // Marks made before the file was read follow the stored ones.
        stored->insert(stored->end(), self->_seenItems->begin(), self->_seenItems->end());
        *self->_seenItems = std::move(*stored);
        // IsItemNew looks keys up in this set, not in the list. Stored keys a and b, with b marked
        // again meanwhile, give the list a, b, b but the set a, b.
        self->_seenKeys.insert(self->_seenItems->begin(), self->_seenItems->end());
    });
}

// The whole list is encoded and written again for each mark, so the file carries the keys already
// in the list too. A key marked twice is stored twice, which changes nothing for IsItemNew.
void VanityItemManager::MarkItemAsSeen(const std::string& commodityKey) {
    if (!_seenItems) _seenItems.emplace();
    _seenItems->push_back(commodityKey);
    _seenKeys.insert(commodityKey);
    LocalStorage::SaveDataAsync(SeenItemsPath(), VanitySeenItems::Encode(*_seenItems));
}

// True when an unlocked frame has the same FrameName and a strictly greater FrameLevel: with
// levels 1 and 3 of one name unlocked, level 1 gives true and level 3 false. An empty name gives
// false, so unnamed frames are not taken for one family.
bool VanityItemManager::IsFrameHigherLevelUnlocked(const ItemPtr& item) const {
    if (!item || !item->VanityFramesMetadata || item->VanityFramesMetadata->FrameName.empty()) return false;
    const auto frames = _unlockedVanityItems.find(VanityFrameDomain);
    if (frames == _unlockedVanityItems.end()) return false;
    const auto& mine = *item->VanityFramesMetadata;
    return std::any_of(frames->second.begin(), frames->second.end(), [&](const auto& entry) {
        const auto& meta = entry.second ? entry.second->VanityFramesMetadata : nullptr;
        return meta && meta->FrameName == mine.FrameName && meta->FrameLevel > mine.FrameLevel;
    });
}

// The classic die and frame are never new, nor is a frame outdone by a higher level of its name.
// What remains must be unlocked in this domain, not equipped there, and absent from the seen keys.
bool VanityItemManager::IsItemNew(const ItemPtr& item, const std::string& domain) const {
    if (!item || item == ClassicDie() || item == ClassicFrame()) return false;
    if (domain == VanityFrameDomain && IsFrameHigherLevelUnlocked(item)) return false;
    if (!IsItemUnlocked(item, domain) || IsItemEquipped(item, domain)) return false;
    return _seenKeys.count(item->CommodityKey()) == 0;
}

bool VanityItemManager::IsItemNew(const ItemPtr& item) const {
    return std::any_of(KnownDomains.begin(), KnownDomains.end(), [&](const char* d) { return IsItemNew(item, d); });
}

bool VanityItemManager::HasNewItems(const std::string& domain) const {
    // Looked up with find, as the method is const and asking must not create an entry for the
    // domain.
    const auto unlocked = _unlockedVanityItems.find(domain);
    if (unlocked == _unlockedVanityItems.end()) return false;
    return std::any_of(unlocked->second.begin(), unlocked->second.end(),
                       [&](const auto& entry) { return IsItemNew(entry.second, domain); });
}

bool VanityItemManager::HasNewItems() const {
    return std::any_of(KnownDomains.begin(), KnownDomains.end(), [&](const char* d) { return HasNewItems(d); });
}

// Makes an unlock toast for queued dice and frames whose achievement is running right now by the
// server's time.
void VanityItemManager::ShowQueuedVanityDiceUnlockMoments() {
    if (!CommonServiceFactory::ServiceExists<IVanityAwards>()) return;
    auto& awards = CommonServiceFactory::GetService<IVanityAwards>();
    const auto queued = awards.QueuedUnlockedVanityItems();
    if (queued.empty()) return;
    // The loop below works on its own copy, so the service's queue can be emptied first. Items
    // skipped in the loop are not queued again.
    awards.ClearQueuedUnlockedVanityItems();
    const auto now = VanityItemOrders::ServerNow();
    for (const auto& item : queued) {
        const auto achievement = item ? GetAchievementForCommodityKey(item->CommodityKey()) : nullptr;
        if (!achievement || !achievement->StartDate() || !achievement->EndDate()) continue;
        // Both ends are excluded: an achievement that ends exactly now gets no toast.
        if (!(*achievement->StartDate() < now && now < *achievement->EndDate())) continue;
        // Dice are asked about first, so an achievement that awards both a die and a frame is
        // shown as dice.
        const char* domain = IsVanityItemAwardingAchievement(*achievement, VanityDiceDomain) ? VanityDiceDomain
                             : IsVanityItemAwardingAchievement(*achievement, VanityFrameDomain) ? VanityFrameDomain
                                                                                                 : nullptr;
        if (!domain) continue;
        VanityItemUnlockedToast::Make(achievement.get(), domain, [](std::vector<std::shared_ptr<Toast>> toasts) {
            if (CommonServiceFactory::ServiceExists<ToasterManager>())
                CommonServiceFactory::GetService<ToasterManager>().Enqueue(toasts);
        });
    }
}

// True means that the request was queued, not that it was answered. The items can be read through
// OtherPlayersVanityItems once the reply has raised its property change.
bool VanityItemManager::AcquireUnlockedVanityItemsForUser(int64_t userId, const std::string& domain) {
    // [dc:vanity-other-player] The request names no user: it always answers
    // the device user's own items, which filed under another id would show as
    // that player's. Only the device user's own list is asked for.
    const auto& user = Duvevoze::Client::Services::UserService::Instance().User();
    if (!user || user->Id != userId) {
        Duvevoze::Common::LogManager::GetLogger("VanityItemManager")
            ->Log(Duvevoze::Common::LogLevel::Error, "Another player's vanity items cannot be asked for");
        return false;
    }
    if (!CommonServiceFactory::ServiceExists<Factory>()) return false;
    const Engine::Ref<VanityItemManager> self(this);
    VanityItemOrders::Queue(CommonServiceFactory::GetService<Factory>().GetVanityItemInventory(
        userId, domain,
        [self, userId, domain](const Duvevoze::Client::Services::ErrorPtr& error,
                               const std::shared_ptr<Duvevoze::Common::Response<Duvevoze::Common::InventoryGetResponse>>& reply) {
            // A failed reply, or one without data, leaves an earlier list in place and raises
            // nothing.
            if (!self || error || !reply || !reply->Data || !reply->Data->Items) return;
            ItemList items;
            for (const auto& info : *reply->Data->Items)
                if (info) items.push_back(VanityItem::FromInventoryItem(*info));
            self->_otherPlayersVanityItems[domain][userId] = std::move(items);
            // Listeners tell the two lists apart by the property name; a domain other than dice is
            // announced as frames.
            self->RaisePropertyChanged(domain == VanityDiceDomain ? "OpponentVanityDiceRetrieved"
                                                                  : "OpponentVanityFramesRetrieved");
        }));
    return true;
}

// Null until a reply has been stored for this domain and user, while an empty list means that the
// reply held no items. The pointer leads into the manager's own map, so a later reply for the same
// pair changes what it points to.
const VanityItemManager::ItemList* VanityItemManager::OtherPlayersVanityItems(const std::string& domain,
                                                                                int64_t userId) const {
    const auto players = _otherPlayersVanityItems.find(domain);
    if (players == _otherPlayersVanityItems.end()) return nullptr;
    const auto found = players->second.find(userId);
    return found == players->second.end() ? nullptr : &found->second;
}

}  // namespace Zidavo::Client
