// The equipped die and frame: fetched from the server, equipped and
// unequipped through it, answered for every player, and their pictures.
#include <algorithm>

#include "accounts/screens/LoginPorts.h"
#include "content/commodity/CommodityAssetManager.h"
#include "content/dlc/DownloadableContentManager.h"
#include "content/images/StaticImages.h"
#include "content/textures/TextureManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "records/economy/CommodityRecords.h"
#include "games/players/PlayerInfoManager.h"
#include "records/game/PlayerDto.h"
#include "records/social/SuggestedUserRecords.h"
#include "services/accounts/UserService.h"
#include "services/storage/LocalStorage.h"
#include "records/progress/VanityItemEquippedEvent.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/economy/CommodityService.h"
#include "vanity/EquippedVanityItemsExtensions.h"
#include "vanity/VanityEvents.h"
#include "vanity/VanityItemManager.h"
#include "ui/framework/alerts/AlertEvent.h"
#include "vanity/VanityItemOrders.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/themes/ActiveColorDatabase.h"
#include "vanity/themes/ThemesDatabase.h"
#include "engine/World.h"
#include "games/lobby/GameCellServices.h"
#include <cstdio>

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Factory = Modules::Networking::DiceNetworkRequestFactory;
using Commodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

Factory* Requests() {
    return CommonServiceFactory::FindService<Factory>();
}

// The result can be null, so each use in this code tests it before calling through it.
template <class T>
T* EquippedFind() {
    return CommonServiceFactory::FindService<T>();
}

// What the equip request reads of an item.
class KeyOf final : public Modules::Networking::IVanityItem {
public:
    explicit KeyOf(std::string key) : _key(std::move(key)) {}
    std::optional<std::string> CommodityKey() const override { return _key; }

private:
    std::string _key;
};

bool IsPlaceholderKey(const std::string& key) {
    return key == VanityItemManager::ClassicVanityDiceCommodityKey || key == VanityItemManager::ClassicVanityFrameCommodityKey;
}

void RaiseEquipChange(const VanityItemManager::ItemPtr& item, const std::string& domain) {
    VanityDetailsItemEquipChangeEvent e;
    e.itemEquipped = item;
    e.domain = domain;
    DomainEvents::Raise(e);
}

}  // namespace

// Captures the account number at the time of sending. SignedOut raises that number, so a reply
// that arrives after a sign-out no longer matches and is dropped.
void VanityItemManager::FetchEquippedVanityItems() {
    Factory* requests = Requests();
    if (!requests) return;
    const Engine::Ref<VanityItemManager> self(this);
    VanityItemOrders::Queue(requests->GetEquippedItems(
        [self, account = _account](const Duvevoze::Client::Services::ErrorPtr& error,
                                   const std::shared_ptr<Duvevoze::Common::Response<Duvevoze::Common::EquippedVanityItems>>& reply) {
            // A reply about the account signed out since is not this account's.
            if (!self || self->_account != account) return;
            // An error, a missing reply and a reply without data all arrive as null, which puts
            // the placeholders on instead of leaving the domains without a key.
            self->EquippedItemsReceived(error || !reply ? nullptr : reply->Data);
        }));
}

// Works in two passes: first each known domain gets a key, then the events for real items go out.
// With a real key for one domain and an empty one for another, the first pass stores the real key
// and applies the placeholder with its own event; the second announces only the real item.
void VanityItemManager::EquippedItemsReceived(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& items) {
    for (const char* domain : KnownDomains) {
        const auto key = items ? EquippedVanityItemsExtensions::GetCommodityKeyForDomain(items.get(), domain) : std::nullopt;
        if (key && !key->empty()) _equippedVanityItemCommodityKeys[domain] = *key;
        else SetDefaultEquippedCommodityKey(domain);
    }
    if (items) {
        const auto* dlc = EquippedFind<DownloadableContentManager>();
        for (const char* domain : KnownDomains) {
            const std::string& key = _equippedVanityItemCommodityKeys[domain];
            // A domain that fell back in the first pass had its event from
            // SetDefaultEquippedCommodityKey; raising one here too would announce it twice.
            if (IsPlaceholderKey(key)) continue;
            if (dlc) {
                if (const auto content = dlc->GetContentManifestItem(key))
                    _equippedVanityContentItems[domain] = content;
            }
            RaiseEquipChange(GetEquippedVanityItem(domain), domain);
        }
    }
    _isUpdatingEquippedItems = false;
    // Set after the keys are stored, because RunWhenEquippedVanityItemsLoaded lets its actions
    // read them once this is true. A failed fetch sets it as well, or those actions would go on
    // waiting.
    _hasSetEquippedVanityItems = true;
}

void VanityItemManager::SetDefaultEquippedCommodityKey(const std::string& domain) {
    const bool dice = domain == VanityDiceDomain;
    _equippedVanityItemCommodityKeys[dice ? VanityDiceDomain : domain] =
        dice ? ClassicVanityDiceCommodityKey : ClassicVanityFrameCommodityKey;
    RaiseEquipChange(dice ? ClassicDie() : ClassicFrame(), dice ? VanityDiceDomain : VanityFrameDomain);
}

// Nothing changes on the device until the server confirms, so a refused request leaves the earlier
// item equipped. A null item, an empty domain or no request service ends the call without telling
// the caller.
void VanityItemManager::EquipItem(const std::string& domain, const ItemPtr& item) {
    Factory* requests = Requests();
    if (!requests || !item || domain.empty()) return;
    const Engine::Ref<VanityItemManager> self(this);
    // Lives only until this method returns, so the request has to take what it needs from the
    // pointer during the call; the reply handler uses its own captured item instead.
    const KeyOf key(item->CommodityKey());
    VanityItemOrders::Queue(requests->EquipItem(
        domain, &key,
        [self, domain, item, account = _account](const Duvevoze::Client::Services::ErrorPtr& error,
                                                 const Duvevoze::Client::Services::ResponsePtr&) {
            // By the time the reply comes the manager may be gone or another account signed in;
            // storing the key then would change the wrong player's item.
            if (error || !self || self->_account != account) return;
            // Stored before the event is raised, so a listener that asks which item is equipped
            // gets the new one.
            self->_equippedVanityItemCommodityKeys[domain] = item->CommodityKey();
            RaiseEquipChange(item, domain);
            if (domain == VanityDiceDomain)
                if (auto* assets = EquippedFind<CommodityAssetManager>())
                    assets->StartRoutine(assets->GetDiceSkinSprite(item->CommodityKey(), false, [](const auto&) {}));
            Duvevoze::Zidavo::Common::VanityItemEquippedEvent equipped;
            equipped.CommodityKey = item->CommodityKey();
            equipped.VanityDomain = domain;
            equipped.IsStandard = IsPlaceholderKey(item->CommodityKey());
            const auto unlocked = self->_unlockedVanityItems.find(domain);
            equipped.CollectionSize =
                unlocked == self->_unlockedVanityItems.end() ? 0 : static_cast<int32_t>(unlocked->second.size());
            DomainEvents::Raise(equipped);
        }));
}

// The counterpart of EquipItem: after a confirmed reply the domain goes back to its classic key
// and the change event carries the classic item. No VanityItemEquippedEvent is raised here.
void VanityItemManager::UnequipItem(const std::string& domain) {
    Factory* requests = Requests();
    if (!requests || domain.empty()) return;
    const Engine::Ref<VanityItemManager> self(this);
    VanityItemOrders::Queue(requests->UnEquipItem(
        domain, [self, domain, account = _account](const Duvevoze::Client::Services::ErrorPtr& error,
                                                   const Duvevoze::Client::Services::ResponsePtr&) {
            if (error || !self || self->_account != account) return;
            // GetEquippedVanityContentItem answers from this cache first, so the entry of the item
            // taken off has to go, or its content would still be given out.
            self->_equippedVanityContentItems.erase(domain);
            const bool dice = domain == VanityDiceDomain;
            self->_equippedVanityItemCommodityKeys[domain] = dice ? ClassicVanityDiceCommodityKey : ClassicVanityFrameCommodityKey;
            RaiseEquipChange(dice ? ClassicDie() : ClassicFrame(), dice ? VanityDiceDomain : VanityFrameDomain);
        }));
}

// Equips only what the player has unlocked: without a list for the domain, or without the key in
// it, nothing is sent and the caller is not told.
void VanityItemManager::EquipFacebookItem(const std::string& domain) {
    const std::string key = domain == VanityDiceDomain ? FacebookVanityDiceCommodityKey : FacebookVanityFrameCommodityKey;
    const auto unlocked = _unlockedVanityItems.find(domain);
    if (unlocked == _unlockedVanityItems.end()) return;
    const auto found = unlocked->second.find(key);
    if (found != unlocked->second.end()) EquipItem(domain, found->second);
}

void VanityItemManager::FacebookItemSignIn() {
    auto* social = EquippedFind<ILoginSocialNetwork>();
    if (!social) return KivoGUI::RaiseAlert("Connect to Facebook", "Connecting to Facebook is not available.");
    social->ConnectCurrentAccount([] {
        if (auto* overlay = EquippedFind<VanityOverlayViewModel>()) overlay->CloseDetailedView();
    });
}

// Considers only frames of the worn frame's family with a higher level. Wearing level 2 with
// levels 1, 3 and 5 of that family unlocked, it skips 1, settles on 5 and sends one request. A
// worn item without frame metadata ends the call.
void VanityItemManager::EquipIfLatestFrameIsHigherLevel(const ItemPtr& currentlyEquipped, const ItemMap& unlocked) {
    if (!currentlyEquipped || unlocked.empty() || !currentlyEquipped->VanityFramesMetadata) return;
    const auto& worn = *currentlyEquipped->VanityFramesMetadata;
    // [dc:vanity-frame-upgrade] One equip, of the highest level owned: with one
    // request per level the last reply to arrive decided, maybe a lower one.
    ItemPtr highest;
    for (const auto& [key, item] : unlocked) {
        const auto& meta = item ? item->VanityFramesMetadata : nullptr;
        if (!meta || meta->FrameName != worn.FrameName || meta->FrameLevel <= worn.FrameLevel) continue;
        if (!highest || meta->FrameLevel > highest->VanityFramesMetadata->FrameLevel) highest = item;
    }
    if (highest) EquipItem(VanityFrameDomain, highest);
}

std::shared_ptr<const Duvevoze::Common::ContentItem> VanityItemManager::GetEquippedVanityContentItem(const std::string& domain) {
    if (const auto cached = _equippedVanityContentItems.find(domain); cached != _equippedVanityContentItems.end() && cached->second)
        return cached->second;
    const auto* dlc = EquippedFind<DownloadableContentManager>();
    auto placeholder = dlc ? dlc->GetContentManifestItem(std::string(domain == VanityDiceDomain ? ClassicVanityDiceCommodityKey
                                                                                               : ClassicVanityFrameCommodityKey))
                           : nullptr;
    // A null is not kept, so a call made before the manifest can answer does not stop a later one
    // from finding the content.
    if (placeholder) _equippedVanityContentItems[domain] = placeholder;
    return placeholder;
}

// Before the first fetch and after a sign-out no key is stored, and the classic key is the answer.
// A caller that must not mistake this for the player's choice goes through
// GetEquippedCommodityKeyFromDomain.
std::string VanityItemManager::EquippedCommodityKey(const std::string& domain) const {
    const auto found = _equippedVanityItemCommodityKeys.find(domain);
    if (found != _equippedVanityItemCommodityKeys.end()) return found->second;
    return domain == VanityDiceDomain ? ClassicVanityDiceCommodityKey : ClassicVanityFrameCommodityKey;
}

// There are two ways to the classic item: no key stored for the domain, or a key that
// GetVanityItem does not find. IsItemEquipped calls through the result without a null test and
// depends on this fallback.
VanityItemManager::ItemPtr VanityItemManager::GetEquippedVanityItem(const std::string& domain) const {
    const auto found = _equippedVanityItemCommodityKeys.find(domain);
    if (found != _equippedVanityItemCommodityKeys.end())
        if (auto item = GetVanityItem(domain, found->second)) return item;
    return domain == VanityDiceDomain ? ClassicDie() : ClassicFrame();
}

bool VanityItemManager::IsItemEquipped(const ItemPtr& item, const std::string& domain) const {
    // [dc:vanity-equipped-by-key] By key: the unlocked lists hold fresh objects,
    // never the catalogue's, so an identity test said no for every owned item.
    return item && GetEquippedVanityItem(domain)->CommodityKey() == item->CommodityKey();
}

bool VanityItemManager::IsClassicDieEquipped() const { return IsItemEquipped(ClassicDie(), VanityDiceDomain); }

bool VanityItemManager::IsClassicFrameEquipped() const { return IsItemEquipped(ClassicFrame(), VanityFrameDomain); }

// Reads the key when the action runs, not when it is asked for, so an answer that had to wait
// gives the fetched key. The handler is not called if the manager is gone first.
void VanityItemManager::GetEquippedCommodityKeyFromDomain(const std::string& domain, std::function<void(std::string)> handler) {
    if (!handler) return;
    RunWhenEquippedVanityItemsLoaded([self = Engine::Ref<VanityItemManager>(this), domain, handler] {
        if (self) handler(self->EquippedCommodityKey(domain));
    });
}

// Runs the action at once, inside this call, when the items are loaded, and later from a routine
// when they are not, so callers must cope with both orders.
void VanityItemManager::RunWhenEquippedVanityItemsLoaded(std::function<void()> action) {
    if (!action) return;
    if (_hasSetEquippedVanityItems) return action();
    // The lambda captures nothing and takes the handle and the action as parameters: a coroutine
    // keeps its parameters in its own frame, whereas captures would die with the temporary lambda
    // before the wait is over.
    StartRoutine([](Engine::Ref<VanityItemManager> self, std::function<void()> then) -> Engine::Routine {
        // The wait also ends when the manager is gone; the routine then finishes without running
        // the action.
        auto loaded = Engine::WaitUntil([self] { return !self || self->_hasSetEquippedVanityItems; });
        co_await loaded;
        if (self) then();
    }(Engine::Ref<VanityItemManager>(this), std::move(action)));
}

// Here a domain other than the frame domain gives the die, while EquippedCommodityKey gives the
// frame key for one other than the dice domain; the two agree on the dice and frame domains.
VanityItemManager::ItemPtr VanityItemManager::GetDefaultVanityItemForDomain(const std::string& domain) {
    return domain == VanityFrameDomain ? ClassicFrame() : ClassicDie();
}

VanityItemManager::ItemPtr VanityItemManager::GetEquippedVanityItemFromList(
    const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped, const std::string& domain) const {
    const auto key = EquippedVanityItemsExtensions::GetCommodityKeyForDomain(equipped.get(), domain);
    return key ? GetVanityItem(domain, *key) : nullptr;
}

VanityItemManager::ItemPtr VanityItemManager::GetEquippedVanityItemForDicePlayer(
    const Duvevoze::Zidavo::Common::PlayerDto* player, const std::string& domain) const {
    if (player)
        if (auto item = GetEquippedVanityItemFromList(player->EquippedVanityItems, domain)) return item;
    return GetDefaultVanityItemForDomain(domain);
}

VanityItemManager::ItemPtr VanityItemManager::GetEquippedVanityItemForSuggestedUser(
    const Duvevoze::Zidavo::Common::SuggestedUser* user, const std::string& domain) const {
    if (user)
        if (auto item = GetEquippedVanityItemFromList(user->EquippedVanityItems, domain)) return item;
    return GetDefaultVanityItemForDomain(domain);
}

VanityItemManager::ItemPtr VanityItemManager::GetEquippedVanityItemForUserId(int32_t userId, const std::string& domain) const {
    const auto player = Duvevoze::Client::Services::LocalStorage::GetObject<Duvevoze::Zidavo::Common::PlayerDto>(
        PlayerInfoManager::GetPlayerDtoCacheFilename(userId));
    return GetEquippedVanityItemForDicePlayer(player.get(), domain);
}

// The order matters: the device's own user goes to GetEquippedVanityItemForCurrentPlayer before
// the passed record, which may be older, is looked at. For others the record comes first, then the
// player record stored on the device, then the default.
VanityItemManager::ItemPtr VanityItemManager::GetEquippedVanityItemForUser(const Duvevoze::Common::UserInfo* user,
                                                                           const std::string& domain) const {
    if (!user) return GetDefaultVanityItemForDomain(domain);
    const auto& device = Duvevoze::Client::Services::UserService::Instance().User();
    if (device && device->Id == user->UserId) return GetEquippedVanityItemForCurrentPlayer(domain);
    if (auto item = GetEquippedVanityItemFromList(user->EquippedVanityItems, domain)) return item;
    return GetEquippedVanityItemForUserId(user->UserId, domain);
}

// Tries in turn the default frame for the classic key, a wait for the content manifest, the item's
// large thumbnail and a default picture. The handler may run inside this call or later, and can
// get an empty value.
void VanityItemManager::LoadVanityFrameSpriteFromCommodityKey(const std::string& commodityKey, SpriteHandler handler) {
    if (!handler) return;
    const auto* images = EquippedFind<StaticImages>();
    const auto defaultFrame = [images] { return images ? images->DefaultVanityFrameSprite() : Engine::Value(); };
    // Answered ahead of the manifest test, so the classic frame does not wait for content.
    if (commodityKey == ClassicVanityFrameCommodityKey) return handler(defaultFrame());
    auto* dlc = EquippedFind<DownloadableContentManager>();
    if (dlc && !dlc->IsContentReady()) {
        StartRoutine([](Engine::Ref<VanityItemManager> self, std::string key, SpriteHandler then) -> Engine::Routine {
            // A content manager that goes away ends the wait too; the second run then finds none
            // and settles on a default picture.
            auto ready = Engine::WaitUntil([self] {
                auto* d = EquippedFind<DownloadableContentManager>();
                return !self || !d || d->IsContentReady();
            });
            co_await ready;
            if (self) self->LoadVanityFrameSpriteFromCommodityKey(key, std::move(then));
        }(Engine::Ref<VanityItemManager>(this), commodityKey, std::move(handler)));
        // The handler was moved into the routine, so the code below must not run with it.
        return;
    }
    const auto content = dlc ? dlc->GetContentManifestItem(commodityKey) : nullptr;
    auto* textures = EquippedFind<TextureManager>();
    if (content && content->ThumbnailLargeUrl && textures) {
        textures->GetSpriteAsync(*content->ThumbnailLargeUrl, [handler](std::shared_ptr<Engine::UI::Sprite> sprite) {
            handler(sprite ? Engine::Value::From(sprite) : Engine::Value());
        });
        return;
    }
    // [dc:vanity-default-die-picture] A die by its key's domain: no key of the
    // server's dice holds the text the default picture was chosen by.
    const bool die = VanityItem(commodityKey).VanityDomain() == VanityItemType::VanityDice;
    handler(die && images ? images->DefaultDieSprite() : defaultFrame());
}

void VanityItemManager::LoadVanityFrameSprite(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                              SpriteHandler handler) {
    LoadVanityFrameSpriteFromCommodityKey(EquippedVanityItemsExtensions::GetCommodityKeyForVanityFrame(equipped.get()),
                                          std::move(handler));
}

void VanityItemManager::LoadEquippedFrameSprite(std::function<void(SpritePtr)> handler) {
    // Tested here because the wrapper built below is never empty: the null test in the loading
    // method would pass it, and calling the empty handler inside would throw.
    if (!handler) return;
    GetEquippedCommodityKeyFromDomain(
        VanityFrameDomain, [self = Engine::Ref<VanityItemManager>(this), handler](std::string key) {
            if (!self) return;
            self->LoadVanityFrameSpriteFromCommodityKey(
                key, [handler](Engine::Value sprite) { handler(Engine::UI::SpriteOf(sprite)); });
        });
}

void VanityItemManager::LoadFrameSpriteOf(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equipped,
                                          std::function<void(SpritePtr)> handler) {
    if (!handler) return;
    LoadVanityFrameSprite(equipped, [handler](Engine::Value sprite) { handler(Engine::UI::SpriteOf(sprite)); });
}

std::string VanityItemManager::EquippedDiceKey() const { return EquippedCommodityKey(VanityDiceDomain); }

// The result has three states: no value while there is no commodity manifest, a null style for an
// empty or unknown key, and a filled style. Callers have to test both layers; the first can change
// once the manifest arrives.
std::optional<std::shared_ptr<const DiceSkinStyle>> VanityItemManager::DiceStyle(const std::string& key) const {
    const auto manifest = Commodities::Instance().CommodityManifest();
    if (!manifest) return std::nullopt;
    const auto commodity = key.empty() ? nullptr : manifest->GetCommodity(key);
    if (!commodity) return std::shared_ptr<const DiceSkinStyle>();
    auto style = std::make_shared<DiceSkinStyle>();
    style->Name = commodity->Name.value_or("");
    style->HasOutlineImage = commodity->HasOutlineImage.value_or(false);
    style->HasOutlineColor = commodity->HasOutlineColor.value_or(false);
    style->TopOutlineColor = commodity->TopOutlineColor.value_or("");
    style->BottomOutlineColor = commodity->BottomOutlineColor.value_or("");
    style->CheckmarkColor = commodity->CheckmarkColor.value_or("");
    style->HasVFX = commodity->HasVFX.value_or(false);
    style->VfxBundleName = commodity->VfxBundleName.value_or("");
    style->OutlineImageBundleName = commodity->OutlineImageBundleName.value_or("");
    return style;
}

int VanityItemManager::CurrentTheme() const { return static_cast<int>(ThemesDatabase::CurrentTheme()); }

// Gives "#RRGGBBAA", or empty text when there is no active database or it lacks the key. Red 1,
// green 0.5, blue 0 and alpha 1 give "#FF8000FF".
std::string VanityItemManager::ThemeColor(const std::string& key) const {
    const auto active = ActiveColorDatabase::Instance(GetGameObject().GetWorld());
    const auto entry = active && active->ColorDatabase ? active->ColorDatabase->GetEntry(key) : std::nullopt;
    if (!entry) return "";
    // Adding 0.5 before the cast rounds to the nearest number: 0.5 gives 127.5, then 128, or 80 in
    // hex. The clamp keeps each part within two digits; 1.2 would otherwise come out as 306, three
    // digits in hex.
    const auto byte = [](float v) { return static_cast<unsigned>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); };
    char text[10];
    std::snprintf(text, sizeof text, "#%02X%02X%02X%02X", byte(entry->colorValue.r), byte(entry->colorValue.g),
                  byte(entry->colorValue.b), byte(entry->colorValue.a));
    return text;
}

namespace {

// The cells' frames, as the manager loads them.
class CellFrames final : public ICellVanityFrames {
public:
    explicit CellFrames(VanityItemManager& manager) : _manager(&manager) {}
    void LoadVanityFrameSprite(const RecordModel::Ptr<Duvevoze::Common::EquippedVanityItems>& equippedItems,
                               std::function<void(CellSprite)> handler) override {
        // With the manager gone the cell still gets an answer, an empty sprite, rather than
        // waiting for a call that does not come.
        if (_manager) _manager->LoadVanityFrameSprite(equippedItems, std::move(handler));
        else if (handler) handler(CellSprite());
    }
    void LoadVanityFrameSpriteFromCommodityKey(const std::string& commodityKey,
                                               std::function<void(CellSprite)> handler) override {
        if (_manager) _manager->LoadVanityFrameSpriteFromCommodityKey(commodityKey, std::move(handler));
        else if (handler) handler(CellSprite());
    }

private:
    Engine::Ref<VanityItemManager> _manager;
};

}  // namespace

std::shared_ptr<ICellVanityFrames> MakeCellVanityFrames(VanityItemManager& manager) {
    return std::make_shared<CellFrames>(manager);
}

// Drops the equipped state without raising change events; EquippedCommodityKey then answers with
// the classic keys until new ones are stored.
void VanityItemManager::SignedOut() {
    // Replies still on their way belong to the account that left.
    ++_account;
    _equippedVanityItemCommodityKeys.clear();
    _equippedVanityContentItems.clear();
    // From here RunWhenEquippedVanityItemsLoaded holds new actions back until a later fetch has
    // been answered.
    _hasSetEquippedVanityItems = false;
    _isUpdatingEquippedItems = false;
    for (auto& [domain, items] : _localUnlockedItems) items.clear();
    for (auto& [domain, players] : _otherPlayersVanityItems) players.clear();
}

}  // namespace Zidavo::Client
