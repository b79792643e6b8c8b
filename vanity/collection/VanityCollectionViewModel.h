#pragma once
// The collection screens: the player's vanity items of one domain in three
// sections, featured (store dice), collected (owned and usable) and locked.
// VanityCollectionViewModel is the dice screen; VanityFrameCollectionViewModel
// the frames screen, which also shows the player's level. Both are children
// of the awards menu, which forwards its transition messages; a tap on a cell
// opens the item overlay on that item. Main thread.
#include <memory>
#include <string>
#include <vector>

#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "store/ports/EconomyPorts.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

class VanityItemManager;
class VanityCollectionCellViewModel;
class FeaturedDiceCellViewModel;

class VanityCollectionViewModel : public KivoGUI::ViewModel, public IVanityDiceCollectionScreen {
    ENGINE_CLASS(VanityCollectionViewModel, KivoGUI::ViewModel)
public:
    using ItemPtr = std::shared_ptr<VanityItem>;
    using Items = std::vector<ItemPtr>;

    static void Describe(Engine::ClassBuilder<VanityCollectionViewModel>& c);

    const Items& FeaturedItems() const { return _featuredVanityItems; }
    const Items& CollectedItems() const { return _collectedVanityItems; }
    // Empty until the first refresh has built the collected list.
    Items LockedItems() const { return _hasCollected ? _lockedVanityItems : Items{}; }
    ItemPtr EquippedItem() const;
    bool IsRefreshing() const override { return _isRefreshing; }
    std::string Domain() const { return VanityDomainText(_vanityItemType); }

    virtual void OnLoaded();
    void OnShown();
    void RestartRefreshAllProperties() override;
    void PullLatestStoreLockedDice();
    void VanityItemPurchased(const ItemPtr& item);
    // The cell's message: the overlay opens on the item, once the menu is in view.
    void OpenDetailedView(const ItemPtr& item);
    // Pushes the item overlay as it stands (no new data), isolated and with
    // back allowed, after the ends of this frame and the next.
    Engine::Routine PushOverlayVMDeferred();
    void OnRootViewWillTransitionIn();
    void OnRootViewWillTransitionOut();
    bool IsUserInView() const { return _isUserInView; }
    // The cells of the sections, as the lists bind them: the featured dice
    // cells, then one collection cell per collected and per locked item.
    std::vector<FeaturedDiceCellViewModel*> FeaturedCells() const;
    std::vector<VanityCollectionCellViewModel*> ItemCells() const;

    VanityItemType _vanityItemType = VanityItemType::VanityDice;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnDeactivated() override;
    void OnTeardown() override;
    VanityItemManager* Manager();

    static Engine::Routine LoadItems(Engine::Ref<VanityCollectionViewModel> self);
    static Engine::Routine RefreshAllProperties(Engine::Ref<VanityCollectionViewModel> self);

    void SyncCells();

    std::vector<Engine::Ref<FeaturedDiceCellViewModel>> _featuredCells;
    std::vector<Engine::Ref<VanityCollectionCellViewModel>> _itemCells;
    Items _featuredVanityItems;
    Items _collectedVanityItems;
    Items _lockedVanityItems;
    bool _hasCollected = false;
    bool _hasRegisteredHandlers = false;
    Engine::RoutineHandle RefreshRoutine;
    bool _isUserInView = false;
    bool _isLoadingItems = false;
    bool _isRefreshing = false;
    // Held while the screen lives. [dc:vanity-collection-subscriptions]
    Engine::Subscription _storefrontChanges;
    Engine::Subscription _vanityChanges;
};

class VanityFrameCollectionViewModel : public VanityCollectionViewModel, public IVanityFrameCollectionScreen {
    ENGINE_CLASS(VanityFrameCollectionViewModel, VanityCollectionViewModel)
public:
    static void Describe(Engine::ClassBuilder<VanityFrameCollectionViewModel>& c);

    VanityFrameCollectionViewModel() { _vanityItemType = VanityItemType::VanityFrames; }

    void OnLoaded() override;
    bool IsRefreshing() const override { return _isRefreshing; }
    void RestartRefreshAllProperties() override { VanityCollectionViewModel::RestartRefreshAllProperties(); }
    // The awards level ("1" without awards).
    std::string Level() const;
    // The platform's temporary picture, else the loaded one, else the default
    // avatar of the user's id.
    Engine::Value ProfilePicture() const;
    // The loaded equipped frame, else the default frame.
    Engine::Value EquippedVanityFrame() const;
    Engine::Value PlayerBadgeRank() const;
    // Loads the picture and the equipped frame again while the screen shows.
    void RefreshImages();

protected:
    void OnFirstFrame() override;
    void OnActivated() override;
    void OnTeardown() override;

private:
    static Engine::Routine LoadImages(Engine::Ref<VanityFrameCollectionViewModel> self);

    Engine::Value _profilePicture;
    Engine::Value _equippedVanityFrame;
    // Held while the screen lives. [dc:vanity-collection-subscriptions]
    Engine::Subscription _frameEquipChanges;
};

}  // namespace Zidavo::Client
