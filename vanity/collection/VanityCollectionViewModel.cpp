/*
 * Drives the collection screen for dice or frames: it waits until the items and the inventory are
 * known, builds the lists, matches child cell objects to them and then announces the properties. A
 * store change on the dice screen rebuilds only the store-based lists, while a change of the item
 * maps repeats the whole refresh. Routines and callbacks outlive the call that started them, so
 * they hold a Ref to the screen and test it again after waiting. The frames screen adds the
 * player's picture, equipped frame and level, loaded on a path separate from the items.
 */
#include "vanity/collection/VanityCollectionViewModel.h"

#include "content/dlc/DownloadableContentManager.h"
#include "core/registry/CommonServiceFactory.h"
#include "engine/GameObject.h"
#include "records/economy/InventoryHoldings.h"
#include "services/economy/InventoryService.h"
#include "store/catalogue/StorefrontsManager.h"
#include "store/economy/InventoryManager.h"
#include "ui/framework/navigation/RootViewStack.h"
#include "vanity/VanityItemManager.h"
#include "vanity/VanityOverlayViewModel.h"
#include "vanity/PlayerPortrait.h"
#include "vanity/VanityEvents.h"
#include "content/textures/DynamicImages.h"
#include "content/textures/TextureManager.h"
#include "vanity/VanityPorts.h"
#include "engine/World.h"
#include "vanity/collection/FeaturedDiceCellViewModel.h"
#include "vanity/collection/VanityCollectionCellViewModel.h"
#include "vanity/collection/VanityCollectionLists.h"

namespace Zidavo::Client {

using Duvevoze::Client::Services::InventoryService;
using Duvevoze::Common::CommonServiceFactory;

namespace {

template <class T>
T* CollectionService() {
    return CommonServiceFactory::FindService<T>();
}

// The content manager is looked up at each test and not captured, so no pointer is kept. Without a
// manager nothing has art and only the placeholders pass.
VanityCollectionLists::HasArt ManifestArt() {
    return [](const std::string& key) {
        auto* dlc = CollectionService<DownloadableContentManager>();
        return dlc && dlc->HasContentManifestItem(key);
    };
}

// A missing inventory reads as 0 held, which would leave only the always-available items
// collected. This is why the refresh waits for the inventory before it filters.
int Held(const std::string& key) {
    const auto inventory = InventoryService::Instance().Inventory();
    return inventory ? inventory->GetQuantity(key) : 0;
}

VanityCollectionLists::Listings StoreDice() {
    VanityCollectionLists::Listings listings;
    if (auto* storefronts = CollectionService<StorefrontsManager>()) {
        for (const auto& sku : storefronts->GetSkusForStorefront("VanityDiceStore")) listings.push_back(sku);
    }
    return listings;
}

}  // namespace

void VanityCollectionViewModel::Describe(Engine::ClassBuilder<VanityCollectionViewModel>& c) {
    using V = VanityCollectionViewModel;
    c.Namespace("Zidavo.Client")
        .Property("FeaturedItems", &V::FeaturedItems)
        .Property("CollectedItems", &V::CollectedItems)
        .Property("LockedItems", &V::LockedItems)
        .Property("EquippedItem", &V::EquippedItem)
        .Property("IsRefreshing", [](const V& v) { return v._isRefreshing; })
        .Method("OnLoaded", [](V& v) { v.OnLoaded(); })
        .Method("OnRootViewWillTransitionIn", &V::OnRootViewWillTransitionIn)
        .Method("OnRootViewWillTransitionOut", &V::OnRootViewWillTransitionOut)
        .RawMethod("OpenDetailedView", 1, [](V& v, std::span<const Engine::Value> args) {
            // A missing argument or one of another type becomes a null item, and the overlay can
            // still open with the list but no chosen item.
            const auto item = args.empty() ? nullptr : args[0].TryAs<ItemPtr>();
            v.OpenDetailedView(item ? *item : nullptr);
            return Engine::Value();
        });
}

VanityItemManager* VanityCollectionViewModel::Manager() { return CollectionService<VanityItemManager>(); }

void VanityCollectionViewModel::OnLoaded() {
    // The first screen to load takes the service slot; a later one leaves it alone. The check in
    // OnTeardown matches this: only the holder gives the slot up, so the end of a second screen
    // does not unregister the first.
    if (!CommonServiceFactory::ServiceExists<VanityCollectionViewModel>()) CommonServiceFactory::Register<VanityCollectionViewModel>(*this);
}

void VanityCollectionViewModel::OnTeardown() {
    KivoGUI::ViewModel::OnTeardown();
    if (CollectionService<VanityCollectionViewModel>() == this) CommonServiceFactory::Unregister<VanityCollectionViewModel>(*this);
}

void VanityCollectionViewModel::OnCreated() { KivoGUI::ViewModel::OnCreated(); }

void VanityCollectionViewModel::OnFirstFrame() {
    KivoGUI::ViewModel::OnFirstFrame();
    // Only the dice screen listens to the store and the item maps; for frames the lists are
    // rebuilt through OnShown.
    if (_vanityItemType != VanityItemType::VanityDice) return;
    const Engine::Ref<VanityCollectionViewModel> self(this);
    if (auto* storefronts = CollectionService<StorefrontsManager>())
        _storefrontChanges = storefronts->ListenOnPropertyChanged([self](const std::string& name) {
            if (!self || name != "Storefronts") return;
            // The lists are pulled first, then the cells, and the notice goes last, so whoever
            // reads LockedItems on the notice finds lists and cells that agree.
            self->PullLatestStoreLockedDice();
            self->SyncCells();
            self->RaisePropertyChanged("LockedItems");
        });
    if (auto* vanity = Manager())
        _vanityChanges = vanity->ListenOnPropertyChanged([self](const std::string& name) {
            if (self && name == "VanityMaps") self->RestartRefreshAllProperties();
        });
}

void VanityCollectionViewModel::OnActivated() {
    KivoGUI::ViewModel::OnActivated();
    OnShown();
}

void VanityCollectionViewModel::OnDeactivated() {
    KivoGUI::ViewModel::OnDeactivated();
    // A load cut short by the deactivation would leave the flag set, and LoadItems would then
    // return at once on each later showing.
    _isLoadingItems = false;
}

void VanityCollectionViewModel::OnShown() { StartRoutine(LoadItems(Engine::Ref<VanityCollectionViewModel>(this))); }

Engine::Routine VanityCollectionViewModel::LoadItems(Engine::Ref<VanityCollectionViewModel> self) {
    // Activation and the transition in both lead here through OnShown; the flag turns the second
    // call into nothing while the first is still waiting.
    if (!self || self->_isLoadingItems) co_return;
    self->_isLoadingItems = true;
    co_await Engine::WaitFrame();
    if (!self) co_return;
    if (!self->_hasRegisteredHandlers) {
        if (auto* overlay = CollectionService<VanityOverlayViewModel>()) {
            // Woken once, so that its one-time set-up has run before the first opening.
            Engine::GameObject& object = overlay->GetGameObject();
            const bool wasActive = object.ActiveSelf();
            object.SetActive(true);
            object.SetActive(wasActive);
            // Set only once the overlay was found, so a load that ran before the overlay was
            // registered tries again next time.
            self->_hasRegisteredHandlers = true;
        }
    }
    // The condition turns false when the screen is gone, or the wait would never end; the test
    // after it tells that case from finished loading. A manager not yet registered keeps it
    // waiting.
    auto loaded = Engine::WaitWhile([self] { return self && !(self->Manager() && self->Manager()->HasFinishedLoadingItems()); });
    co_await loaded;
    if (!self) co_return;
    self->RestartRefreshAllProperties();
    self->_isLoadingItems = false;
}

void VanityCollectionViewModel::RestartRefreshAllProperties() {
    // The running refresh is stopped first, so two of them never fill the lists in turn. An
    // inactive screen starts none, as its next activation loads the items anyway.
    if (RefreshRoutine) StopRoutine(RefreshRoutine);
    RefreshRoutine = {};
    if (GetGameObject().ActiveInHierarchy()) RefreshRoutine = StartRoutine(RefreshAllProperties(Engine::Ref<VanityCollectionViewModel>(this)));
}

Engine::Routine VanityCollectionViewModel::RefreshAllProperties(Engine::Ref<VanityCollectionViewModel> self) {
    if (!self) co_return;
    VanityItemManager* vanity = self->Manager();
    // Without a manager the lists stay as they are and only the notice goes out.
    if (!vanity) {
        self->RaiseAllPropertiesChanged();
        self->_isRefreshing = false;
        co_return;
    }
    self->_isRefreshing = true;
    auto inventoryLoaded = Engine::WaitWhile([] {
        auto* inventory = CollectionService<InventoryManager>();
        return inventory && !inventory->IsLoaded();
    });
    co_await inventoryLoaded;
    // The manager is fetched again because the pointer from before the wait may no longer be
    // valid.
    if (!self || !(vanity = self->Manager())) co_return;
    const std::string domain = self->Domain();
    const auto unlocked = vanity->GetUnlockedVanityItemsList(domain);
    self->_collectedVanityItems = VanityCollectionLists::Collected(unlocked ? *unlocked : Items{}, Held, ManifestArt());
    self->_hasCollected = true;
    // Locked frames come from the manager's own list, while locked dice are mostly store listings
    // and need the store pull.
    if (self->_vanityItemType == VanityItemType::VanityFrames) {
        const auto locked = vanity->GetLockedVanityItemsList(domain);
        self->_lockedVanityItems = VanityCollectionLists::LockedFrames(locked ? *locked : Items{});
    } else {
        self->PullLatestStoreLockedDice();
    }
    self->SyncCells();
    self->RaiseAllPropertiesChanged();
    self->_isRefreshing = false;
}

void VanityCollectionViewModel::PullLatestStoreLockedDice() {
    ItemPtr socialDie;
    // The social die is looked for in the locked map only, so once unlocked it stays null here and
    // LockedDice leaves it out.
    if (auto* vanity = Manager())
        if (const auto* locked = vanity->GetLockedVanityItems(Domain()))
            if (const auto found = locked->find(VanityItem::FacebookDiceKey); found != locked->end()) socialDie = found->second;
    const auto listings = StoreDice();
    _lockedVanityItems = VanityCollectionLists::LockedDice(socialDie, listings, ManifestArt());
    // Both lists come from the same listings. A featured die not yet bought is in both, as two
    // separate objects that compare equal.
    _featuredVanityItems = VanityCollectionLists::FeaturedDice(listings, ManifestArt());
}

VanityCollectionViewModel::ItemPtr VanityCollectionViewModel::EquippedItem() const {
    auto* vanity = CollectionService<VanityItemManager>();
    // Null until the manager has finished loading, so a binding that reads early gets no item.
    if (!vanity || !vanity->HasFinishedLoadingItems()) return nullptr;
    return vanity->GetEquippedVanityItem(Domain());
}

void VanityCollectionViewModel::VanityItemPurchased(const ItemPtr& item) {
    // The lists are changed in place, so the bought item moves at once without waiting for a
    // refresh; the next refresh builds them anew from the manager.
    VanityCollectionLists::Purchased(_collectedVanityItems, _lockedVanityItems, item);
    SyncCells();
    RaiseAllPropertiesChanged();
}

// Old cells [A, B, C] with rows [B, D] end as [B, D]: B keeps its cell, D gets a new one, and A
// and C are destroyed.
void VanityCollectionViewModel::SyncCells() {
    // The lists' binding: a cell stays with its item (by commodity key).
    Items rows = _collectedVanityItems;
    for (const auto& item : LockedItems()) rows.push_back(item);
    std::vector<Engine::Ref<VanityCollectionCellViewModel>> old = std::move(_itemCells);
    for (const auto& row : rows) {
        Engine::Ref<VanityCollectionCellViewModel> cell;
        for (auto& candidate : old)
            if (candidate && candidate->Item() && row && *candidate->Item() == *row) {
                cell = candidate;
                // Emptying the slot lets one cell serve only one row, and keeps the reused cell
                // out of the destroy loop below.
                candidate = {};
                break;
            }
        if (!cell) cell = &GetGameObject().GetWorld().CreateObject("CollectionCell", &GetGameObject()).AddComponent<VanityCollectionCellViewModel>();
        // Reused cells are set too: the row may be a new object that merely equals the old one,
        // with fresher store data.
        cell->SetItem(row);
        _itemCells.push_back(cell);
    }
    for (auto& gone : old)
        if (gone) gone->GetGameObject().Destroy();
    // Featured dice are matched in the same way but on their own, so a die that is both locked and
    // featured has one cell of each kind.
    std::vector<Engine::Ref<FeaturedDiceCellViewModel>> oldFeatured = std::move(_featuredCells);
    for (const auto& row : _featuredVanityItems) {
        Engine::Ref<FeaturedDiceCellViewModel> cell;
        for (auto& candidate : oldFeatured)
            if (candidate && candidate->Die() && row && *candidate->Die() == *row) {
                cell = candidate;
                candidate = {};
                break;
            }
        if (!cell) cell = &GetGameObject().GetWorld().CreateObject("FeaturedCell", &GetGameObject()).AddComponent<FeaturedDiceCellViewModel>();
        cell->SetDie(row);
        _featuredCells.push_back(cell);
    }
    for (auto& gone : oldFeatured)
        if (gone) gone->GetGameObject().Destroy();
}

// Cells destroyed elsewhere are skipped. The raw pointers are good for immediate use only, since
// the next SyncCells may destroy their objects.
std::vector<FeaturedDiceCellViewModel*> VanityCollectionViewModel::FeaturedCells() const {
    std::vector<FeaturedDiceCellViewModel*> cells;
    for (const auto& cell : _featuredCells)
        if (cell) cells.push_back(cell.Get());
    return cells;
}

std::vector<VanityCollectionCellViewModel*> VanityCollectionViewModel::ItemCells() const {
    std::vector<VanityCollectionCellViewModel*> cells;
    for (const auto& cell : _itemCells)
        if (cell) cells.push_back(cell.Get());
    return cells;
}

Engine::Routine VanityCollectionViewModel::PushOverlayVMDeferred() {
    // Both services are looked up after the two waits, so no pointer is carried across frames.
    co_await Engine::WaitEndOfFrame();
    co_await Engine::WaitEndOfFrame();
    auto* stack = CollectionService<KivoGUI::RootViewStack>();
    auto* overlay = CollectionService<VanityOverlayViewModel>();
    if (stack && overlay) stack->Push(overlay, true, true);
}

void VanityCollectionViewModel::OpenDetailedView(const ItemPtr& item) {
    // Opens only between the transition in and the transition out, so a tap on a leaving screen
    // does nothing.
    if (!_isUserInView) return;
    auto* stack = CollectionService<KivoGUI::RootViewStack>();
    auto* overlay = CollectionService<VanityOverlayViewModel>();
    if (!stack || !overlay) return;
    // A second tap while the overlay is on top would otherwise push it again.
    if (dynamic_cast<VanityOverlayViewModel*>(stack->Current())) return;
    Items list = _collectedVanityItems;
    for (const auto& locked : LockedItems()) list.push_back(locked);
    // The data goes in before the push, so the overlay has its pages when it appears. The list is
    // a copy, collected items first and locked ones after, and later changes to this screen's
    // lists do not reach it.
    overlay->SetOverlayData({std::move(list), item});
    stack->Push(overlay, true, true);
}

void VanityCollectionViewModel::OnRootViewWillTransitionIn() {
    _isUserInView = true;
    // When the object is still inactive, nothing is loaded here and OnActivated does it later.
    if (GetGameObject().ActiveInHierarchy()) OnShown();
}

void VanityCollectionViewModel::OnRootViewWillTransitionOut() { _isUserInView = false; }

void VanityFrameCollectionViewModel::Describe(Engine::ClassBuilder<VanityFrameCollectionViewModel>& c) {
    using V = VanityFrameCollectionViewModel;
    c.Namespace("Zidavo.Client")
        .Property("Level", &V::Level)
        .Property("ProfilePicture", &V::ProfilePicture)
        .Property("EquippedVanityFrame", &V::EquippedVanityFrame)
        .Property("PlayerBadgeRank", &V::PlayerBadgeRank);
}

void VanityFrameCollectionViewModel::OnFirstFrame() {
    VanityCollectionViewModel::OnFirstFrame();
    RefreshImages();
    // The event only triggers a reload; its content is not read. On an inactive screen
    // RefreshImages does nothing, and OnActivated loads the images at the next showing.
    _frameEquipChanges = Duvevoze::Client::Services::DomainEvents::Subscribe<VanityDetailsItemEquipChangeEvent>(
        [self = Engine::Ref<VanityFrameCollectionViewModel>(this)](const VanityDetailsItemEquipChangeEvent&) {
            if (self) self->RefreshImages();
        });
}

void VanityFrameCollectionViewModel::OnActivated() {
    VanityCollectionViewModel::OnActivated();
    StartRoutine(LoadImages(Engine::Ref<VanityFrameCollectionViewModel>(this)));
}

void VanityFrameCollectionViewModel::RefreshImages() {
    if (GetGameObject().ActiveInHierarchy()) StartRoutine(LoadImages(Engine::Ref<VanityFrameCollectionViewModel>(this)));
}

Engine::Routine VanityFrameCollectionViewModel::LoadImages(Engine::Ref<VanityFrameCollectionViewModel> self) {
    // Waits for the item manager, its equipped items and the texture manager together, since the
    // equipped frame cannot be chosen before the equipped items are set.
    auto ready = Engine::WaitWhile([self] {
        auto* vanity = CollectionService<VanityItemManager>();
        return self && !(vanity && vanity->HasSetEquippedVanityItems() && CollectionService<TextureManager>());
    });
    co_await ready;
    if (!self) co_return;
    // The two pictures arrive independently, each announcing its own property. The screen may be
    // gone by then, so each callback tests it again.
    PlayerPortrait::LoadPicture([self](Engine::Value sprite) {
        if (!self) return;
        self->_profilePicture = std::move(sprite);
        self->RaisePropertyChanged("ProfilePicture", self->ProfilePicture());
    });
    PlayerPortrait::LoadEquippedFrame([self](Engine::Value sprite) {
        if (!self) return;
        self->_equippedVanityFrame = std::move(sprite);
        self->RaisePropertyChanged("EquippedVanityFrame", self->EquippedVanityFrame());
    });
    // Announces everything without waiting for the pictures; until one arrives, its getter returns
    // the default or the one loaded earlier.
    self->RaiseAllPropertiesChanged();
}

// The temporary picture wins over the loaded one, and the default fills in when neither exists.
Engine::Value VanityFrameCollectionViewModel::ProfilePicture() const {
    if (auto temporary = DynamicImages::PlayerTempProfileSprite()) return Engine::Value::From(temporary);
    if (!_profilePicture.IsNull()) return _profilePicture;
    return PlayerPortrait::DefaultPicture();
}

Engine::Value VanityFrameCollectionViewModel::EquippedVanityFrame() const {
    return _equippedVanityFrame.IsNull() ? PlayerPortrait::DefaultFrame() : _equippedVanityFrame;
}

Engine::Value VanityFrameCollectionViewModel::PlayerBadgeRank() const {
    auto* awards = CollectionService<IVanityAwards>();
    // Without the awards service the level counts as 1, as in Level(), so badge and number agree.
    return PlayerPortrait::LevelBadge(awards ? awards->Level() : 1);
}

void VanityFrameCollectionViewModel::OnLoaded() {
    // Registered under its own type, apart from the slot that the base class uses, so a frames
    // screen and a dice screen can be found side by side.
    if (!CommonServiceFactory::ServiceExists<VanityFrameCollectionViewModel>())
        CommonServiceFactory::Register<VanityFrameCollectionViewModel>(*this);
}

void VanityFrameCollectionViewModel::OnTeardown() {
    KivoGUI::ViewModel::OnTeardown();
    if (CollectionService<VanityFrameCollectionViewModel>() == this) CommonServiceFactory::Unregister<VanityFrameCollectionViewModel>(*this);
}

std::string VanityFrameCollectionViewModel::Level() const {
    auto* awards = CollectionService<IVanityAwards>();
    return std::to_string(awards ? awards->Level() : 1);
}

}  // namespace Zidavo::Client
