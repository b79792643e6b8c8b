#include "vanity/collection/VanityCollectionCellViewModel.h"

#include <algorithm>

#include "vanity/StorefrontVanityDie.h"

namespace Zidavo::Client {

void VanityCollectionCellViewModel::Describe(Engine::ClassBuilder<VanityCollectionCellViewModel>& c) {
    using V = VanityCollectionCellViewModel;
    c.Namespace("Zidavo.Client")
        .Property("ItemName", &V::ItemName)
        .Property("ItemDescription", &V::ItemDescription)
        .Property("IsUnlocked", &V::IsUnlocked)
        .Property("IsEquipped", &V::IsEquipped)
        .Property("IsUnlockedAndNotEquipped", &V::IsUnlockedAndNotEquipped)
        .Property("IsNewItem", &V::IsNewItem)
        .Property("IsDiceCell", &V::IsDiceCell)
        .Property("IsLoading", &V::IsLoading)
        .Property("CanShow", &V::CanShow)
        .Property("IsStoreItem", &V::IsStoreItem)
        .Property("IsStoreItemAndNotPurchased", &V::IsStoreItemAndNotPurchased)
        .Property("DisplayBuyLabel", &V::IsStoreItemAndNotPurchased)
        .Property("IsFacebook", &V::IsFacebook)
        .Property("Cost", &V::Cost)
        .Method("OnOpenDetailedView", &V::OnOpenDetailedView)
        .Method("OnCloseDetailedView", &V::OnCloseDetailedView)
        .Method("OnEquipDetailedView", &V::OnEquipDetailedView)
        .Method("OnBuy", &V::OnBuy)
        .Method("ConnectToFacebook", &V::ConnectToFacebook);
}

void VanityCollectionCellViewModel::SetData(const Engine::Value& data) {
    KivoGUI::ViewModel::SetData(data);
    const auto boxed = data.TryAs<std::shared_ptr<VanityItem>>();
    SetItem(boxed ? *boxed : nullptr);
}

void VanityCollectionCellViewModel::SetItem(std::shared_ptr<VanityItem> item) {
    _rawItemData = std::move(item);
    RaiseAllPropertiesChanged();
}

std::string VanityCollectionCellViewModel::ItemName() const {
    if (!_rawItemData) return "";
    std::string name = _rawItemData->CommodityName();
    if (_rawItemData->CommodityKey() == VanityItem::FacebookFrameKey) name.erase(std::remove(name.begin(), name.end(), '1'), name.end());
    return name;
}

std::string VanityCollectionCellViewModel::ItemDescription() const { return ""; }

bool VanityCollectionCellViewModel::IsStoreItem() const {
    return dynamic_cast<const StorefrontVanityDie*>(_rawItemData.get()) != nullptr;
}

bool VanityCollectionCellViewModel::IsStoreItemAndNotPurchased() const {
    const auto* die = dynamic_cast<const StorefrontVanityDie*>(_rawItemData.get());
    return die && !die->Purchased();
}

bool VanityCollectionCellViewModel::IsFacebook() const { return _rawItemData && _rawItemData->IsFacebook(); }

int VanityCollectionCellViewModel::Cost() const {
    const auto* die = dynamic_cast<const StorefrontVanityDie*>(_rawItemData.get());
    return die ? die->Cost() : -1;
}

void VanityCollectionCellViewModel::OnOpenDetailedView() {}
void VanityCollectionCellViewModel::OnCloseDetailedView() {}
void VanityCollectionCellViewModel::OnEquipDetailedView() {}
void VanityCollectionCellViewModel::OnBuy() {}
void VanityCollectionCellViewModel::ConnectToFacebook() {}

}  // namespace Zidavo::Client
