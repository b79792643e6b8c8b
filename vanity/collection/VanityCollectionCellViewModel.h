#pragma once
// VanityCollectionCellViewModel: one vanity item (a die skin or a frame) in
// the collection screens and on the pages of the item overlay: its
// thumbnail, name, the achievement that unlocks it with its progress, and
// whether it is unlocked, equipped or new; with the commands to open and
// close the detail view, equip, buy a store die with soft currency, and
// connect the social network. Main thread.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/Math.h"
#include "engine/Reflection.h"
#include "engine/Routine.h"
#include "engine/Subscription.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "records/economy/StoreRecords.h"
#include "records/progress/AchievementRecords.h"
#include "vanity/VanityItem.h"

namespace Duvevoze::Common {
class Error;
}
namespace Engine::UI {
class Sprite;
}

namespace Zidavo::Client {

class VanityCollectionCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(VanityCollectionCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<VanityCollectionCellViewModel>& c);

    // A boxed std::shared_ptr<VanityItem>; anything else shows no item.
    void SetData(const Engine::Value& data) override;
    void SetItem(std::shared_ptr<VanityItem> item);
    const std::shared_ptr<VanityItem>& Item() const { return _rawItemData; }

    // The item's display name in the main text colour: "Classic" for the
    // classic placeholder, the social frame's without its "1"s.
    std::string ItemName() const;
    std::string ItemDescription() const;
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsEquipped() const { return _isEquipped; }
    bool IsUnlockedAndNotEquipped() const { return _isUnlocked && !_isEquipped; }
    bool IsNewItem() const { return _isNewItem; }
    bool IsDiceCell() const { return _isDiceCell; }
    bool IsLoading() const { return _isLoading; }
    bool CanShow() const { return _canShow; }
    // Each setter announces its property (the unlocked one also
    // "IsUnlockedAndNotEquipped").
    void SetCanShow(bool value);
    void SetIsLoading(bool value);
    void SetIsUnlocked(bool value);
    void SetIsDiceCell(bool value);
    void SetEquipped(bool equipped);
    bool IsStoreItem() const;
    bool IsStoreItemAndNotPurchased() const;
    bool IsFacebook() const;
    // -1 for anything but a store die.
    int Cost() const;

    void OnOpenDetailedView();
    void OnCloseDetailedView();
    void OnEquipDetailedView();
    void OnBuy();
    void ConnectToFacebook();

    // The achievement that unlocks the item, none when unknown.
    std::shared_ptr<Duvevoze::Common::AchievementWithProgress> AchievementProgress() const { return _achievementProgress; }
    bool HasAchievementInfo() const { return _achievementProgress != nullptr; }
    bool ShowAchievementProgress() const;
    std::string AchievementTitle() const;
    std::string AchievementDescription() const;
    // The overlay's two button labels, in the main colour.
    std::string CloseColored() const;
    std::string PurchaseWithDiamondsColored() const;
    // "{title} ({progress}/{required})" in the cell's colours.
    std::string FormattedDescriptionString() const;
    float ProgressPercentage() const;
    bool IsLocked() const;
    // "Unlock {cost}".
    std::string UnlockButtonText() const;
    bool PendingPurchaseDialog() const { return _pendingPurchaseDialog; }
    // Thumbnail loads since resources not in use were last unloaded (all cells).
    static int NumLoadedSinceFlush();
    static constexpr int NumToLoadBeforeFlush = 40;
    // The thumbnail's address: every "/High/" made "/Low/".
    static std::string LowResolutionUrl(std::string url);
    // Counts one thumbnail load of `key` (placeholders do not count); true
    // when this load asks for the unload of resources not in use.
    static bool CountThumbnailLoad(const std::string& key);

    // The thumbnail (none until loaded; the app's own picture for a placeholder).
    const std::shared_ptr<Engine::UI::Sprite>& ItemTexture() const { return _itemTexture; }
    void LoadItemTexture();
    void ReleaseItemTexture();
    // Whether the cell has a sibling before or after it among its parent's children.
    bool ShowPreviousArrow() const;
    bool ShowNextArrow() const;
    // The week's challenge features this item: it is marked new.
    void CheckIfWeeklyChallengeDiceReward();
    // A culled cell gives its thumbnail back and loads it again when shown
    // (unless a pool of visible content handles the cell).
    void SetIsCulled(bool value) override;
    // Hides the cell for the way out, without a notice.
    void OnWillTransitionOut() override;
    static constexpr const char* MainTextColorKey = "BVThemeColorDarkTextOnLightModal";
    static constexpr const char* HighlightTextColorKey = "BVThemeColorLightTextOnLightBackgroundContrast";

protected:
    void OnCreated() override;
    void OnContentVisible() override;
    void OnContentHidden() override;
    void OnActivated() override;
    void UpdateAllProperties();
    // (Re)starts the equipped check: once the inventory and then the
    // equipped items are known, IsDiceCell and IsEquipped follow the item.
    void CheckEquipped();
    Engine::Routine CheckEquippedRoutine();
    Engine::Routine DeferredUpdateArrowProperties();
    void OnPurchaseReply(const std::shared_ptr<const Duvevoze::Common::Error>& error,
                         const std::shared_ptr<const Duvevoze::Common::PurchaseResponse>& data, uint64_t requestStamp);

    std::shared_ptr<Duvevoze::Common::AchievementWithProgress> _achievementProgress;
    Engine::Color _mainTextColor = Engine::Color::Black();
    Engine::Color _highlightTextColor{0, 1, 0, 1};
    bool _pendingPurchaseDialog = false;
    // Held while the cell lives. [dc:vanity-collection-subscriptions]
    Engine::Subscription _equipChanges;
    Engine::Subscription _newChanges;
    Engine::Subscription _overlayReady;
    Engine::RoutineHandle _checkEquipped;
    std::shared_ptr<Engine::UI::Sprite> _itemTexture;
    bool _defaultTexture = false;

    std::shared_ptr<VanityItem> _rawItemData;
    bool _isUnlocked = false;
    bool _isEquipped = false;
    bool _isLoading = false;
    bool _isDiceCell = false;
    bool _isNewItem = false;
    bool _canShow = false;
};

}  // namespace Zidavo::Client
