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

#include "engine/Reflection.h"
#include "engine/Value.h"
#include "ui/framework/viewmodel/ViewModel.h"
#include "vanity/VanityItem.h"

namespace Zidavo::Client {

class VanityCollectionCellViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(VanityCollectionCellViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<VanityCollectionCellViewModel>& c);

    // A boxed std::shared_ptr<VanityItem>; anything else shows no item.
    void SetData(const Engine::Value& data) override;
    void SetItem(std::shared_ptr<VanityItem> item);
    const std::shared_ptr<VanityItem>& Item() const { return _rawItemData; }

    // The item's display name (the social frame's without its "1"s).
    std::string ItemName() const;
    std::string ItemDescription() const;
    bool IsUnlocked() const { return _isUnlocked; }
    bool IsEquipped() const { return _isEquipped; }
    bool IsUnlockedAndNotEquipped() const { return _isUnlocked && !_isEquipped; }
    bool IsNewItem() const { return _isNewItem; }
    bool IsDiceCell() const { return _isDiceCell; }
    bool IsLoading() const { return _isLoading; }
    bool CanShow() const { return _canShow; }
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

protected:
    std::shared_ptr<VanityItem> _rawItemData;
    bool _isUnlocked = false;
    bool _isEquipped = false;
    bool _isLoading = false;
    bool _isDiceCell = false;
    bool _isNewItem = false;
    bool _canShow = false;
};

}  // namespace Zidavo::Client
