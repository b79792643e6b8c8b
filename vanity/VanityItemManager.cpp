/*
 * Builds and answers for the player's vanity collection, one set of maps and sorted lists per
 * domain. Start-up waits for the services, the awards and the commodity manifest, then maps
 * commodity keys to achievements, and after that loads each domain's catalogue. Once the inventory
 * is known, the catalogue is split into unlocked and locked items, and a last step filters and
 * sorts these into the lists the getters hand out. The achievement map has to come first, because
 * filtering and sorting read it. Refreshes replace whole maps and lists, while the getters are
 * plain lookups into the current ones.
 */
#include "vanity/VanityItemManager.h"

#include <algorithm>

#include "accounts/PlayerReadiness.h"
#include "gameplay/support/LocalizedText.h"
#include "core/logging/LogManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/Bootstrap.h"
#include "core/startup/RegisteredSingleton.h"
#include "records/economy/CommodityRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/economy/CommodityService.h"
#include "services/economy/InventoryService.h"
#include "services/net/RequestRoad.h"
#include "vanity/StorefrontVanityDie.h"
#include "vanity/VanityItemOrders.h"
#include "games/lobby/GameCellServices.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityService;
using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Client::Services::NetworkRequest;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LogLevel;
using Commodities = CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

// Built on first use and shared by SetReadyTest and StartUp. The wait in StartUp calls it afresh
// at each poll, so a test installed while the wait is running still takes effect.
ReadyCheck& Ready() {
    static ReadyCheck check(ServicesUpAndPlayerReady);
    return check;
}

// Looked up on each call and not cached, and null when no awards manager is registered, so callers
// test the result.
IVanityAwards* Awards() {
    return CommonServiceFactory::FindService<IVanityAwards>();
}

void ItemWarn(const std::string& line) { Duvevoze::Common::LogManager::GetLogger("VanityItemManager")->Log(LogLevel::Warn, line); }

// A progress record made from a bare definition.
std::shared_ptr<Duvevoze::Common::AchievementWithProgress> WithoutProgress(const Duvevoze::Common::Achievement& definition) {
    auto record = std::make_shared<Duvevoze::Common::AchievementWithProgress>();
    // Assigning through the base reference copies the definition part alone; the progress fields
    // keep their default values.
    static_cast<Duvevoze::Common::Achievement&>(*record) = definition;
    return record;
}

// Builds an item that has no manifest entry behind it: the key, the default name and the
// availability flag are all that is set.
VanityItemManager::ItemPtr Placeholder(const char* key) {
    auto item = std::make_shared<VanityItem>(key);
    item->SetCommodityName(VanityItemManager::DefaultVanityName);
    item->IsAlwaysAvailable = true;
    return item;
}

}  // namespace

// One road for the process, created on first use, so a queue set through SetRequestQueue applies
// to every user of this function.
Duvevoze::Client::Services::RequestRoad& VanityRoad() {
    static Duvevoze::Client::Services::RequestRoad road;
    return road;
}

// The same instance is returned each time, and IsItemUnlocked recognises it by pointer. A second
// item built with the same key would not pass that test.
const VanityItemManager::ItemPtr& VanityItemManager::ClassicDie() {
    static const ItemPtr item = Placeholder(ClassicVanityDiceCommodityKey);
    return item;
}

const VanityItemManager::ItemPtr& VanityItemManager::ClassicFrame() {
    static const ItemPtr item = Placeholder(ClassicVanityFrameCommodityKey);
    return item;
}

void VanityItemManager::Describe(Engine::ClassBuilder<VanityItemManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

void VanityItemManager::SetRequestQueue(RequestQueue queue) { VanityRoad().Set(std::move(queue)); }

void VanityItemManager::SetReadyTest(std::function<bool()> test) { Ready().SetTest(std::move(test)); }

// Compares text, not pointers, so a domain name from elsewhere matches. Methods that index the
// maps with [] check this first; otherwise an unknown name would create a new entry.
bool VanityItemManager::KnownDomain(const std::string& domain) {
    return domain == VanityDiceDomain || domain == VanityFrameDomain;
}

void VanityItemManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    // One object is registered under its own type and under each port it implements. A port added
    // here needs its counterpart in OnTeardown, or the registry would keep an entry for a manager
    // that is gone.
    CommonServiceFactory::Register<VanityItemManager>(*this);
    CommonServiceFactory::Register<IVanityItemManager>(*this);
    CommonServiceFactory::Register<IVanityUnlocks>(*this);
    CommonServiceFactory::Register<IStoreVanity>(*this);
    CommonServiceFactory::Register<IHeaderVanity>(*this);
    CommonServiceFactory::Register<IGameplayVanity>(*this);
    CommonServiceFactory::Register<ICellVanityFrames>(MakeCellVanityFrames(*this));
    // Indexing creates the empty entries. The const getters search with find, so this seeding is
    // what makes them return an empty map or list before the first load, where they would
    // otherwise return null.
    for (const char* domain : KnownDomains) {
        _allVanityItems[domain];
        _unlockedVanityItems[domain];
        _lockedVanityItems[domain];
        _otherPlayersVanityItems[domain];
        _unsortedFeaturedItems[domain];
        _sortedFeaturedItems[domain] = std::make_shared<ItemList>();
        _sortedUnlockedItems[domain] = std::make_shared<ItemList>();
        _sortedLockedItems[domain] = std::make_shared<ItemList>();
    }
    // One record serves both placeholder keys, the die's and the frame's;
    // GetAchievementForCommodityKey returns it for either.
    _classicVanityItemAchievement = std::make_shared<Duvevoze::Common::AchievementWithProgress>();
    _classicVanityItemAchievement->SetTitle(GetLocalizedString(
        "ClassicDiceName", "Classic", "The name of the default dice commodity that the user can see when equipping dice"));
    _classicVanityItemAchievement->SetDescription(GetLocalizedString(
        "ClassicDiceDescription", "The classic Varo Duvevoze look", "Description of classic dice."));
    _classicVanityItemAchievement->SetShowProgress(false);
    LoadSeenItems();
    // Captured by both event handlers, which test it before use because the events can fire at any
    // later time.
    const Engine::Ref<VanityItemManager> self(this);
    // [dc:vanity-sign-out] The next account must not wear the last one's die and frame.
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>(
        [self](const Duvevoze::Client::Services::UserLoggedOutEvent&) {
            if (self) self->SignedOut();
        });
    _onLoggedIn = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedInEvent>(
        [self](const Duvevoze::Client::Services::UserLoggedInEvent&) {
            // Covers a login after the catalogues were loaded, when no load is left to trigger the
            // fetch. Before that point nothing is done here, since FetchAllVanityItems for a
            // domain ends by fetching the equipped items itself.
            if (self && !self->_hasSetEquippedVanityItems && self->_hasFinishedLoadingItems) self->FetchEquippedVanityItems();
        });
}

void VanityItemManager::OnTeardown() {
    PropertyNotifyingComponent::OnTeardown();
    // Registrations are undone in reverse order, so the frame port built on this manager goes
    // before the manager's own entries.
    CommonServiceFactory::Unregister<ICellVanityFrames>();
    CommonServiceFactory::Unregister<IGameplayVanity>(*this);
    CommonServiceFactory::Unregister<IHeaderVanity>(*this);
    CommonServiceFactory::Unregister<IStoreVanity>(*this);
    CommonServiceFactory::Unregister<IVanityUnlocks>(*this);
    CommonServiceFactory::Unregister<IVanityItemManager>(*this);
    CommonServiceFactory::Unregister<VanityItemManager>(*this);
}

void VanityItemManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    StartRoutine(StartUp());
}

Engine::Routine VanityItemManager::StartUp() {
    // The two waits run in turn, so the commodity service is not touched until the ready test has
    // passed.
    auto ready = Engine::WaitUntil([] { return Ready()(); });
    co_await ready;
    // Without an awards manager the items are listed without their achievements.
    auto populated = Engine::WaitUntil([] {
        IVanityAwards* awards = Awards();
        return (!awards || awards->AwardsPopulated()) && Commodities::Instance().CommodityManifest();
    });
    co_await populated;
    FetchAllVanityItems();
}

void VanityItemManager::FetchAllVanityItems() {
    // A call made while a refresh is marked as running is dropped, not queued.
    if (IsUpdating()) return;
    // Set before either routine starts: WaitingRoutine waits on this flag and would otherwise run
    // straight through to the catalogues with an unfinished achievement map.
    _isUpdatingAchievementMap = true;
    StartRoutine(AchievementMapRoutine());
    StartRoutine(WaitingRoutine());
}

Engine::Routine VanityItemManager::AchievementMapRoutine() {
    IVanityAwards* awards = Awards();
    if (awards) awards->UpdateAwards(false);
    auto populating = Engine::WaitWhile([] {
        IVanityAwards* a = Awards();
        return a && a->PopulateInProgress();
    });
    co_await populating;
    // Asked for again because the wait above may have lasted many frames, and the pointer from
    // before it may no longer be valid.
    if ((awards = Awards())) {
        // First pass: each reward of a definition gets a record without progress, so an
        // achievement the player has not begun is still found by its item's key.
        for (const auto& definition : awards->AllAwards()) {
            if (!definition || !definition->AchievementRewards) continue;
            for (const auto& reward : *definition->AchievementRewards) {
                if (!reward || !reward->CommodityKey()) continue;
                _commodityAchievementsMap[*reward->CommodityKey()] = WithoutProgress(*definition);
            }
        }
        // Second pass: records with progress overwrite the bare ones, so it must come after the
        // first. If a definition rewards A and B and its progress record lists A first, A ends up
        // with the progress record and B keeps the bare one.
        for (const auto& progress : awards->AllAwardsInProgress()) {
            if (!progress || !progress->AchievementRewards || progress->AchievementRewards->empty()) continue;
            const auto& first = progress->AchievementRewards->front();
            if (!first || !first->CommodityKey()) continue;
            _commodityAchievementsMap[*first->CommodityKey()] = progress;
        }
    }
    // Runs before the flag is cleared, so the claims are started before WaitingRoutine goes on to
    // load the catalogues.
    ClaimPendingVanityItemAchievements();
    _isUpdatingAchievementMap = false;
}

Engine::Routine VanityItemManager::WaitingRoutine() {
    auto mapped = Engine::WaitWhile([this] { return _isUpdatingAchievementMap; });
    co_await mapped;
    _isUpdatingAllItems = true;
    _isUpdatingEquippedItems = true;
    // Dice go before frames because loading the frame domain is what sets
    // _hasFinishedLoadingItems; by then both catalogues are filled.
    FetchAllVanityItems(VanityDiceDomain);
    FetchAllVanityItems(VanityFrameDomain);
    _isUpdatingAllItems = false;
}

// Reloads both catalogues with the achievement map as it stands, and unlike the full refresh does
// not check IsUpdating.
void VanityItemManager::UpdateVanityItems() {
    for (const char* domain : KnownDomains) FetchAllVanityItems(domain);
}

void VanityItemManager::FetchAllVanityItems(const std::string& domain) {
    if (!KnownDomain(domain)) return;
    // Filled apart and moved in whole, so items that have left the manifest disappear from the
    // catalogue. With no manifest the domain's catalogue becomes empty.
    ItemMap catalogue;
    if (const auto manifest = Commodities::Instance().CommodityManifest())
        for (const auto& commodity : manifest->GetCommoditiesByCategory(domain)) {
            if (!commodity) continue;
            auto item = VanityItem::FromCommodityDto(*commodity);
            // The category and the key must agree on the domain. An item filed under one domain
            // whose key parses to the other, or to none, is left out. Null items are dropped too,
            // so code that walks the catalogue can dereference its entries.
            if (item && ParseCommodityKeyIntoDomain(item->CommodityKey()) == domain) catalogue[item->CommodityKey()] = item;
        }
    _allVanityItems[domain] = std::move(catalogue);
    // The split into unlocked and locked may finish much later, as the routine waits for the
    // inventory; the catalogue itself can be read at once.
    StartRoutine(MapsRoutine(domain));
    if (domain == VanityFrameDomain) _hasFinishedLoadingItems = true;
    FetchEquippedVanityItems();
}

// The domain is taken by value because the routine outlives the call that started it; a reference
// could dangle after the first wait.
Engine::Routine VanityItemManager::MapsRoutine(std::string domain) {
    // [dc:vanity-empty-inventory] A player who owns nothing still gets lists:
    // only an unknown inventory or manifest is waited for.
    auto known = Engine::WaitUntil([] {
        return InventoryService::Instance().Inventory() && Commodities::Instance().CommodityManifest();
    });
    co_await known;
    const auto inventory = InventoryService::Instance().Inventory();
    const auto manifest = Commodities::Instance().CommodityManifest();
    ItemMap unlocked;
    if (inventory->InventoryItems)
        for (const auto& [key, line] : *inventory->InventoryItems) {
            // Inventory lines hold other commodities as well, so keys unknown to the manifest or
            // belonging to another domain are skipped.
            const auto commodity = manifest->GetCommodity(key);
            if (!commodity || ParseCommodityKeyIntoDomain(key) != domain) continue;
            unlocked[key] = VanityItem::FromCommodityDto(*commodity);
        }
    // Unlocks made on this device are laid over the inventory, so an item stays unlocked even if
    // the inventory does not list it yet. For a key present in both, the local item wins.
    if (const auto local = _localUnlockedItems.find(domain); local != _localUnlockedItems.end())
        for (const auto& [key, item] : local->second) unlocked[key] = item;
    _unlockedVanityItems[domain] = unlocked;
    // Locked is the catalogue minus the unlocked keys. With a catalogue of A, B and C, an
    // inventory of A and a local unlock of B, unlocked is A and B and locked is C.
    ItemMap locked = _allVanityItems[domain];
    for (const auto& entry : unlocked) locked.erase(entry.first);
    _lockedVanityItems[domain] = locked;
    // Featured candidates are the locked items, unfiltered and in key order; VanityItemsChanged,
    // called below, filters and shortens them.
    ItemList featured;
    for (const auto& entry : locked) featured.push_back(entry.second);
    _unsortedFeaturedItems[domain] = std::move(featured);
    RaisePropertyChanged("FeaturedDice");
    VanityItemsChanged(domain);
    if (domain == VanityFrameDomain) {
        // Runs after the frame maps are stored, and compares the worn frame with the set of
        // unlocked frames just built.
        EquipIfLatestFrameIsHigherLevel(GetEquippedVanityItem(VanityFrameDomain), unlocked);
        // The items the awards' claims unlocked are in the inventory now: their moment.
        ShowQueuedVanityDiceUnlockMoments();
    }
    _isUpdatingAllItems = false;
    co_await Engine::WaitFrame();
    RaisePropertyChanged("VanityMaps");
}

// Rebuilds the three published lists from the maps without fetching anything, so it can be called
// again whenever a map or an achievement has changed.
void VanityItemManager::VanityItemsChanged(const std::string& domain) {
    if (!KnownDomain(domain)) return;
    ItemList locked, unlocked, featured;
    // Locked and featured items must have an achievement that is active now. Unlocked ones are not
    // filtered, so an owned item stays listed after its achievement has ended.
    for (const auto& [key, item] : _lockedVanityItems[domain])
        if (IsVanityItemActive(item)) locked.push_back(item);
    for (const auto& [key, item] : _unlockedVanityItems[domain]) unlocked.push_back(item);
    for (const auto& item : _unsortedFeaturedItems[domain])
        if (IsVanityItemActive(item)) featured.push_back(item);
    const auto achievementOrder = [this](const ItemPtr& item) -> std::optional<int32_t> {
        const auto achievement = item ? GetAchievementForCommodityKey(item->CommodityKey()) : nullptr;
        return achievement ? std::optional<int32_t>(achievement->Order()) : std::nullopt;
    };
    if (domain == VanityDiceDomain) {
        std::sort(featured.begin(), featured.end(), VanityItemOrders::FeaturedDice);
        std::sort(locked.begin(), locked.end(), [&](const ItemPtr& a, const ItemPtr& b) {
            return VanityItemOrders::LockedDice(achievementOrder(a), achievementOrder(b));
        });
        std::sort(unlocked.begin(), unlocked.end(), VanityItemOrders::UnlockedDice);
    } else {
        // The frames are sorted before pruning and before frames of the same name are merged.
        // Featured frames are not sorted at all and keep the key order of the map.
        std::sort(locked.begin(), locked.end(), VanityItemOrders::LockedFrames);
        std::sort(unlocked.begin(), unlocked.end(), VanityItemOrders::UnlockedFrames);
        if (!locked.empty()) VanityItemOrders::PruneLockedFrames(locked, unlocked);
        VanityItemOrders::RemoveFramesWithTheSameFrameName(locked, -1);
        VanityItemOrders::RemoveFramesWithTheSameFrameName(unlocked, +1);
    }
    // Cut after sorting, so the first three in order remain: five candidates become three. The
    // size test matters, because resizing a list of one would pad it with two null items.
    if (featured.size() > MaxFeaturedItemCount) featured.resize(MaxFeaturedItemCount);
    // Added after sorting and pruning, so the placeholder is the last entry and the unlocked list
    // has at least one item after a rebuild.
    unlocked.push_back(domain == VanityDiceDomain ? ClassicDie() : ClassicFrame());
    // A new list is published each time and the old one is not altered, so a caller still holding
    // an earlier list can go on iterating it.
    _sortedUnlockedItems[domain] = std::make_shared<ItemList>(std::move(unlocked));
    _sortedLockedItems[domain] = std::make_shared<ItemList>(std::move(locked));
    _sortedFeaturedItems[domain] = std::make_shared<ItemList>(std::move(featured));
    RaisePropertyChanged("FeaturedDice");
}

VanityItemManager::ListPtr VanityItemManager::GetUnlockedVanityItemsList(const std::string& domain) const {
    const auto found = _sortedUnlockedItems.find(domain);
    return KnownDomain(domain) && found != _sortedUnlockedItems.end() ? found->second : nullptr;
}

VanityItemManager::ListPtr VanityItemManager::GetLockedVanityItemsList(const std::string& domain) const {
    const auto found = _sortedLockedItems.find(domain);
    return KnownDomain(domain) && found != _sortedLockedItems.end() ? found->second : nullptr;
}

VanityItemManager::ListPtr VanityItemManager::GetFeaturedVanityItems(const std::string& domain) const {
    if (!KnownDomain(domain)) return nullptr;
    const auto found = _sortedFeaturedItems.find(domain);
    if (found == _sortedFeaturedItems.end()) {
        ItemWarn("GetFeaturedVanityItems came back null with domain: \"" + domain + "\"");
        return nullptr;
    }
    return found->second;
}

// Null both for an unknown domain and for an empty featured list.
VanityItemManager::ItemPtr VanityItemManager::GetFirstFeaturedVanityItem(const std::string& domain) const {
    const auto list = GetFeaturedVanityItems(domain);
    return list && !list->empty() ? list->front() : nullptr;
}

namespace {

// Returns a pointer into the manager's own maps, not a copy. A later refresh assigns new contents
// to the same entry, so iterators into it must not be kept across a refresh.
const VanityItemManager::ItemMap* MapOf(const std::map<std::string, VanityItemManager::ItemMap>& maps,
                                        const std::string& domain, const char* getter) {
    const auto found = maps.find(domain);
    if (found != maps.end()) return &found->second;
    ItemWarn(std::string(getter) + " came back null with domain: \"" + domain + "\"");
    return nullptr;
}

}  // namespace

const VanityItemManager::ItemMap* VanityItemManager::GetAllVanityItems(const std::string& domain) const {
    return MapOf(_allVanityItems, domain, "GetAllVanityItems");
}

const VanityItemManager::ItemMap* VanityItemManager::GetUnlockedVanityItems(const std::string& domain) const {
    return MapOf(_unlockedVanityItems, domain, "GetUnlockedVanityItems");
}

const VanityItemManager::ItemMap* VanityItemManager::GetLockedVanityItems(const std::string& domain) const {
    return MapOf(_lockedVanityItems, domain, "GetLockedVanityItems");
}

// Copies the item pointers, so the result survives a refresh. An unknown domain gives an empty
// list and no warning.
VanityItemManager::ItemList VanityItemManager::GetAllVanityItemsList(const std::string& domain) const {
    ItemList list;
    if (const auto found = _allVanityItems.find(domain); found != _allVanityItems.end())
        for (const auto& entry : found->second) list.push_back(entry.second);
    return list;
}

std::shared_ptr<VanityItem> VanityItemManager::GetVanityItem(const std::string& domain,
                                                             const std::string& commodityKey) const {
    // Placeholder keys have no catalogue entry by design, so they give null just as an empty or
    // unknown key does. Callers that need the placeholder use ClassicDie or ClassicFrame.
    if (commodityKey.empty() || commodityKey == ClassicVanityDiceCommodityKey ||
        commodityKey == ClassicVanityFrameCommodityKey || !KnownDomain(domain))
        return nullptr;
    const auto catalogue = _allVanityItems.find(domain);
    if (catalogue == _allVanityItems.end()) return nullptr;
    const auto found = catalogue->second.find(commodityKey);
    return found == catalogue->second.end() ? nullptr : found->second;
}

bool VanityItemManager::IsStoreVanityItem(const std::string& domain, const std::string& commodityKey) const {
    // A null item is fine here: dynamic_cast of a null pointer yields null, so an unknown key
    // answers false.
    return dynamic_cast<const StorefrontVanityDie*>(GetVanityItem(domain, commodityKey).get()) != nullptr;
}

VanityItemManager::ItemPtr VanityItemManager::GetVanityFrameWithLevel(const std::string& frameName, int level) const {
    // [dc:vanity-frame-with-level] Every level of a family shares the display
    // name: the catalogue is searched for the level asked.
    const auto frames = _allVanityItems.find(VanityFrameDomain);
    if (frames == _allVanityItems.end()) return nullptr;
    for (const auto& [key, item] : frames->second) {
        const auto& meta = item->VanityFramesMetadata;
        // Both the display name and the name in the metadata must match before the level is
        // compared; items without frame metadata are passed over.
        if (item->CommodityName() == frameName && meta && meta->FrameName == frameName && meta->FrameLevel == level)
            return item;
    }
    return nullptr;
}

std::string VanityItemManager::ParseCommodityKeyIntoDomain(const std::string& commodityKey) {
    // Substring tests, with frames checked first: "Social.VanityFrame.1" and any key containing
    // "VF" give the frame domain, while "Social.VanityDice" contains "VanityD" and gives the dice
    // domain. Anything else gives an empty string, which equals neither domain.
    if (commodityKey.find("VanityFrame") != std::string::npos ||
        commodityKey.find(VanityFrameAbbreviatedDomain) != std::string::npos)
        return VanityFrameDomain;
    if (commodityKey.find("VanityD") != std::string::npos) return VanityDiceDomain;
    return "";
}

bool VanityItemManager::IsItemUnlocked(const ItemPtr& item, const std::string& domain) const {
    if (!item) return false;
    // The placeholders are not in the unlocked maps, so they are tested by identity, and they
    // count as unlocked whichever domain is asked.
    if (item == ClassicDie() || item == ClassicFrame()) return true;
    const auto unlocked = _unlockedVanityItems.find(domain);
    return unlocked != _unlockedVanityItems.end() && unlocked->second.count(item->CommodityKey()) > 0;
}

bool VanityItemManager::IsItemUnlocked(const ItemPtr& item) const {
    return std::any_of(KnownDomains.begin(), KnownDomains.end(), [&](const char* d) { return IsItemUnlocked(item, d); });
}

VanityItemManager::Achievement VanityItemManager::GetAchievementForCommodityKey(const std::string& commodityKey) const {
    // Checked before the map, which is filled from award rewards. A key that no award grants gives
    // null.
    if (commodityKey == ClassicVanityDiceCommodityKey || commodityKey == ClassicVanityFrameCommodityKey)
        return _classicVanityItemAchievement;
    const auto found = _commodityAchievementsMap.find(commodityKey);
    return found == _commodityAchievementsMap.end() ? nullptr : found->second;
}

// An item without an achievement is inactive. With no dates it is active at all times, and with
// just one date it is inactive. With both, the time must lie strictly between them: for a start of
// 10 and an end of 20, 15 is active but 10 and 20 are not.
bool VanityItemManager::IsVanityItemActive(const ItemPtr& item) const {
    const auto achievement = item ? GetAchievementForCommodityKey(item->CommodityKey()) : nullptr;
    if (!achievement) return false;
    const auto start = achievement->StartDate(), end = achievement->EndDate();
    if (!start && !end) return true;
    if (!start || !end) return false;
    const auto now = VanityItemOrders::ServerNow();
    return *start < now && now < *end;
}

// Tells whether the achievement has both dates, not whether it is running now; an ended one still
// answers true.
bool VanityItemManager::IsItemLimitedTime(const ItemPtr& item) const {
    const auto achievement = item ? GetAchievementForCommodityKey(item->CommodityKey()) : nullptr;
    return achievement && achievement->StartDate() && achievement->EndDate();
}

bool VanityItemManager::IsVanityItemAwardingAchievement(const Duvevoze::Common::Achievement& achievement,
                                                        const std::string& domain) const {
    const auto& rewards = achievement.AchievementRewards;
    // The first reward alone decides, as in the progress pass of AchievementMapRoutine. An
    // achievement whose vanity item comes second answers false.
    if (!rewards || rewards->empty() || !rewards->front() || !rewards->front()->CommodityKey()) return false;
    // Looks in the loaded catalogue, so the answer is false until that domain has been fetched.
    const auto catalogue = _allVanityItems.find(domain);
    return catalogue != _allVanityItems.end() && catalogue->second.count(*rewards->front()->CommodityKey()) > 0;
}

bool VanityItemManager::IsVanityItemAwardingAchievement(const Duvevoze::Common::Achievement& achievement) const {
    return IsVanityItemAwardingAchievement(achievement, VanityDiceDomain) ||
           IsVanityItemAwardingAchievement(achievement, VanityFrameDomain);
}

// Has to run before start-up looks the singletons up by name, or the manager is not found there.
void RegisterVanityTypes() { Engine::TypeRegistry::Instance().Register<VanityItemManager>(Bootstrap::SingletonLibrary); }

}  // namespace Zidavo::Client
