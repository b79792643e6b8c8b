#pragma once
// VanityItemManager: the player's vanity items of the two domains, dice skins
// ("VanityDice") and avatar frames ("VanityFrames"), and every player's
// equipped die and frame.
//
// Per domain it keeps the catalogue (from the commodity manifest), the items
// the player owns (the inventory plus what this device unlocked since start),
// the locked rest, the sorted lists the collection screens show, a featured
// list and the achievement that awards each item (read through
// IVanityAwards). The equipped key per domain follows the server ("me/
// vanity-items"); an empty slot is a placeholder key ("Classic.FakeVanityDice",
// "VanityFrame.default"), never an empty value.
//
//   auto& vanity = CommonServiceFactory::GetService<VanityItemManager>();
//   for (const auto& item : *vanity.GetUnlockedVanityItemsList("VanityFrames")) ...
//   vanity.EquipItem("VanityFrames", item);
//
// Property changes by name: "FeaturedDice", "VanityMaps" (a frame after a
// domain's maps were rebuilt), "OpponentVanityDiceRetrieved",
// "OpponentVanityFramesRetrieved".
//
// The list of items the player has seen ("SeenItems-v3.dat") is read once and
// kept in memory; each mark appends to it and saves it whole. At sign-out the
// equipped keys, the device's unlocks and other players' lists are dropped and
// fetched again for the next account.
//
// A registered singleton (step 24), alive for the whole process. Main thread.
#include <array>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <unordered_set>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Value.h"
#include "games/lobby/HeaderPorts.h"
#include "gameplay/ports/BoardScreenPorts.h"
#include "records/progress/AchievementRecords.h"
#include "records/events/ContentRecords.h"
#include "records/user/UserRecords.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"
#include "vanity/VanityItem.h"
#include "vanity/VanityPorts.h"

namespace Duvevoze::Client::Services {
class NetworkRequest;
}
namespace Duvevoze::Zidavo::Common {
struct DiceCommodityDto;
struct PlayerDto;
struct SuggestedUser;
}  // namespace Duvevoze::Zidavo::Common

namespace Zidavo::Client {

class ICellVanityFrames;

class VanityItemManager : public PropertyNotifyingComponent,
                          public IVanityItemManager,
                          public IVanityUnlocks,
                          public IStoreVanity,
                          public IHeaderVanity,
                          public IGameplayVanity {
    ENGINE_CLASS(VanityItemManager, PropertyNotifyingComponent)
public:
    using ItemPtr = std::shared_ptr<VanityItem>;
    using ItemMap = std::map<std::string, ItemPtr>;
    using ItemList = std::vector<ItemPtr>;
    using ListPtr = std::shared_ptr<const ItemList>;
    using Achievement = std::shared_ptr<Duvevoze::Common::AchievementWithProgress>;
    using RequestQueue = std::function<void(std::shared_ptr<Duvevoze::Client::Services::NetworkRequest>)>;
    using SpriteHandler = std::function<void(Engine::Value)>;

    static constexpr const char* VanityDiceDomain = "VanityDice";
    static constexpr const char* VanityFrameDomain = "VanityFrames";
    static constexpr const char* VanityFrameAbbreviatedDomain = "VF";
    static constexpr const char* DefaultVanityName = "classic";
    static constexpr const char* FacebookVanityDiceCommodityKey = "Social.VanityDice";
    static constexpr const char* FacebookVanityFrameCommodityKey = "Social.VanityFrame.1";
    static constexpr const char* ClassicVanityDiceCommodityKey = "Classic.FakeVanityDice";
    static constexpr const char* ClassicVanityFrameCommodityKey = "VanityFrame.default";
    static constexpr const char* SeenItemsFileName = "SeenItems-v3.dat";
    static constexpr std::size_t MaxFeaturedItemCount = 3;
    static constexpr std::array<const char*, 2> KnownDomains = {VanityDiceDomain, VanityFrameDomain};

    // The two shared placeholders of an empty slot.
    static const ItemPtr& ClassicDie();
    static const ItemPtr& ClassicFrame();

    static void Describe(Engine::ClassBuilder<VanityItemManager>& c);
    // Where the requests go (NetworkService::QueueNetworkRequest by default; none restores it).
    static void SetRequestQueue(RequestQueue queue);
    // Whether the services are up and the player may play (the services
    // library and the authentication manager by default; none restores it).
    static void SetReadyTest(std::function<bool()> test);

    // Refresh.
    void FetchAllVanityItems();
    void FetchAllVanityItems(const std::string& domain);
    void UpdateVanityItems(const std::string& domain) { FetchAllVanityItems(domain); }
    void UpdateVanityItems();
    bool IsUpdating() const { return _isUpdatingAllItems || _isUpdatingEquippedItems || _isUpdatingAchievementMap; }
    bool HasFinishedLoadingItems() const { return _hasFinishedLoadingItems; }

    // Lists and maps (null for a domain other than the two).
    ListPtr GetUnlockedVanityItemsList(const std::string& domain) const;
    ListPtr GetLockedVanityItemsList(const std::string& domain) const;
    ListPtr GetFeaturedVanityItems(const std::string& domain) const;
    ItemPtr GetFirstFeaturedVanityItem(const std::string& domain) const;
    const ItemMap* GetAllVanityItems(const std::string& domain) const;
    const ItemMap* GetUnlockedVanityItems(const std::string& domain) const;
    const ItemMap* GetLockedVanityItems(const std::string& domain) const;
    ItemList GetAllVanityItemsList(const std::string& domain) const;

    // Items.
    std::shared_ptr<VanityItem> GetVanityItem(const std::string& domain, const std::string& commodityKey) const override;
    // Whether the catalogue's entry for the key is a store-listing die.
    bool IsStoreVanityItem(const std::string& domain, const std::string& commodityKey) const;
    ItemPtr GetVanityFrameWithLevel(const std::string& frameName, int level) const;
    static std::string ParseCommodityKeyIntoDomain(const std::string& commodityKey);
    bool IsItemUnlocked(const ItemPtr& item, const std::string& domain) const;
    bool IsItemUnlocked(const ItemPtr& item) const;

    // Achievements.
    Achievement GetAchievementForCommodityKey(const std::string& commodityKey) const;
    bool IsVanityItemActive(const ItemPtr& item) const;
    bool IsItemLimitedTime(const ItemPtr& item) const;
    bool IsVanityItemAwardingAchievement(const Duvevoze::Common::Achievement& achievement,
                                         const std::string& domain) const override;
    bool IsVanityItemAwardingAchievement(const Duvevoze::Common::Achievement& achievement) const;
    using IVanityUnlocks::IsVanityDiceAwardingAchievement;
    using IVanityUnlocks::IsVanityFramesAwardingAchievement;

    // Equipped items of the device player.
    void FetchEquippedVanityItems();
    void EquipItem(const std::string& domain, const ItemPtr& item);
    void UnequipItem(const std::string& domain);
    void EquipFacebookItem(const std::string& domain);
    // Connects the account to the social network; once connected the item
    // overlay's detail view closes (its awards come through the inventory).
    void FacebookItemSignIn();
    void EquipIfLatestFrameIsHigherLevel(const ItemPtr& currentlyEquipped, const ItemMap& unlocked);
    bool HasSetEquippedVanityItems() const { return _hasSetEquippedVanityItems; }
    // The equipped keys are held from construction on.
    bool AreEquippedItemsLoaded() const { return true; }
    ItemPtr GetEquippedVanityItem(const std::string& domain) const;
    ItemPtr GetEquippedVanityItemForCurrentPlayer(const std::string& domain) const { return GetEquippedVanityItem(domain); }
    // The content entry of the worn item; without one cached, the placeholder's
    // entry (kept from then on). Null when the content manifest has neither.
    std::shared_ptr<const Duvevoze::Common::ContentItem> GetEquippedVanityContentItem(const std::string& domain);
    // The equipped key of the domain, or its placeholder's.
    std::string EquippedCommodityKey(const std::string& domain) const;
    bool IsItemEquipped(const ItemPtr& item, const std::string& domain) const;
    bool IsClassicDieEquipped() const override;
    bool IsClassicFrameEquipped() const override;
    void GetEquippedCommodityKeyFromDomain(const std::string& domain, std::function<void(std::string)> handler) override;
    // Also IGameplayVanity's.
    void RunWhenEquippedVanityItemsLoaded(std::function<void()> action) override;

    // Any player.
    static ItemPtr GetDefaultVanityItemForDomain(const std::string& domain);
    ItemPtr GetEquippedVanityItemFromList(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                          const std::string& domain) const;
    ItemPtr GetEquippedVanityItemForDicePlayer(const Duvevoze::Zidavo::Common::PlayerDto* player,
                                               const std::string& domain) const;
    ItemPtr GetEquippedVanityItemForSuggestedUser(const Duvevoze::Zidavo::Common::SuggestedUser* user, const std::string& domain) const;
    // From the player record this device keeps of the user; the default when none is kept.
    ItemPtr GetEquippedVanityItemForUserId(int32_t userId, const std::string& domain) const;
    // The device user's own item for the device user; else the user's equipped
    // items, else the kept player record, else the default.
    ItemPtr GetEquippedVanityItemForUser(const Duvevoze::Common::UserInfo* user, const std::string& domain) const;

    // Pictures: the item's large thumbnail from the downloadable content, the
    // shared default frame or die picture otherwise.
    void LoadVanityFrameSpriteFromCommodityKey(const std::string& commodityKey, SpriteHandler handler) override;
    void LoadVanityFrameSprite(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, SpriteHandler handler);
    // IGameplayVanity's: the same pictures as sprites, for the legacy boards and their end screens.
    void LoadEquippedFrameSprite(std::function<void(SpritePtr)> handler) override;
    void LoadFrameSpriteOf(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                           std::function<void(SpritePtr)> handler) override;

    // Unlocks and "new" labels.
    void ClaimPendingVanityItemAchievements() override;
    void UnlockItemForLocalSession(const std::string& domain, std::shared_ptr<VanityItem> item) override;
    void MarkItemAsSeen(const std::string& commodityKey);
    void MarkItemAsSeen(const ItemPtr& item) {
        if (item) MarkItemAsSeen(item->CommodityKey());
    }
    // The seen-items file in the persistent data folder.
    static std::string SeenItemsDataPath();
    bool IsItemNew(const ItemPtr& item, const std::string& domain) const;
    bool IsItemNew(const ItemPtr& item) const;
    bool HasNewItems(const std::string& domain) const;
    bool HasNewItems() const;
    bool IsFrameHigherLevelUnlocked(const ItemPtr& item) const;
    // Toasts for the items the awards' claims unlocked whose achievement runs now.
    void ShowQueuedVanityDiceUnlockMoments();
    // Another player's unlocked items (only the device user's own list can be
    // asked for: the request names no user).
    bool AcquireUnlockedVanityItemsForUser(int64_t userId, const std::string& domain);
    const ItemList* OtherPlayersVanityItems(const std::string& domain, int64_t userId) const;

    // IStoreVanity.
    void UpdateAllVanityItems() override { UpdateVanityItems(); }
    void EquipFacebookDie() override { EquipFacebookItem(VanityDiceDomain); }
    void EquipFacebookFrame() override { EquipFacebookItem(VanityFrameDomain); }

    // IGameplayVanity.
    std::string EquippedDiceKey() const override;
    std::string ClassicDiceKey() const override { return ClassicVanityDiceCommodityKey; }
    std::optional<std::shared_ptr<const DiceSkinStyle>> DiceStyle(const std::string& key) const override;
    int CurrentTheme() const override;
    std::string ThemeColor(const std::string& key) const override;

    // The list rebuild of one domain (also after a device unlock).
    void VanityItemsChanged(const std::string& domain);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine StartUp();
    Engine::Routine AchievementMapRoutine();
    Engine::Routine WaitingRoutine();
    Engine::Routine MapsRoutine(std::string domain);
    Engine::Routine DelayForNewLabel(std::string commodityKey);
    Engine::Routine RaiseVanityMapsNextFrame();
    void SetDefaultEquippedCommodityKey(const std::string& domain);
    void EquippedItemsReceived(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& items);
    void SignedOut();
    void LoadSeenItems() const;
    static bool KnownDomain(const std::string& domain);

    std::map<std::string, ItemMap> _allVanityItems;
    std::map<std::string, ItemMap> _unlockedVanityItems;
    std::map<std::string, ItemMap> _lockedVanityItems;
    std::map<std::string, ItemMap> _localUnlockedItems;
    std::map<std::string, std::string> _equippedVanityItemCommodityKeys;
    std::map<std::string, std::map<int64_t, ItemList>> _otherPlayersVanityItems;
    std::map<std::string, Achievement> _commodityAchievementsMap;
    std::map<std::string, std::shared_ptr<const Duvevoze::Common::ContentItem>> _equippedVanityContentItems;
    Achievement _classicVanityItemAchievement;
    std::map<std::string, ItemList> _unsortedFeaturedItems;
    std::map<std::string, ListPtr> _sortedFeaturedItems;
    std::map<std::string, ListPtr> _sortedUnlockedItems;
    std::map<std::string, ListPtr> _sortedLockedItems;
    bool _isUpdatingAllItems = false;
    bool _isUpdatingEquippedItems = false;
    bool _isUpdatingAchievementMap = false;
    bool _hasFinishedLoadingItems = false;
    bool _hasSetEquippedVanityItems = false;
    // Equipped-items replies of an earlier account are dropped (see SignedOut).
    int _account = 0;
    mutable std::optional<std::vector<std::string>> _seenItems;  // read once; saved whole
    mutable std::unordered_set<std::string> _seenKeys;             // the same keys, for the "new" test
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
};

// The cells' frame port on the manager (installed by it while it lives).
std::shared_ptr<ICellVanityFrames> MakeCellVanityFrames(VanityItemManager& manager);
// The vanity layer's registered singletons, found by name at start-up.
void RegisterVanityTypes();

}  // namespace Zidavo::Client
