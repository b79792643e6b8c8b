#pragma once
// The inventory service's picture of the player's holdings (one item per
// commodity key) and the reply of the all-possible-inventory route, which
// carries such a picture. The holdings are the services library's own: only
// the item has a layout of its own on the wire; the holdings' layout carries
// no field, so their items live only in memory.

#include <cstddef>
#include <cstdint>
#include <string>

#include "records/model/Model.h"

namespace Duvevoze::Client::Services {
using namespace RecordModel::Aliases;

// One holding: how many of one commodity the player has.
struct InventoryItem : RecordOf<InventoryItem> {
    int32_t Quantity = 0;
    Text CommodityKey;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Quantity, 1), DICE_FIELD(CommodityKey, 6)}; }
};

// The holdings by commodity key; an item's own key equals its map key.
struct Inventory : RecordOf<Inventory> {
    Map<std::string, Ptr<InventoryItem>> InventoryItems = RecordModel::MakeMap<std::string, Ptr<InventoryItem>>();

    // The live item, or null.
    Ptr<InventoryItem> Get(const std::string& commodityKey) const {
        if (!InventoryItems) return nullptr;
        const auto found = InventoryItems->find(commodityKey);
        return found == InventoryItems->end() ? nullptr : found->second;
    }
    // Adds a new item with quantity 0 (the key must not be held) and returns it.
    Ptr<InventoryItem> Create(const std::string& commodityKey) {
        if (!InventoryItems) InventoryItems = RecordModel::MakeMap<std::string, Ptr<InventoryItem>>();
        auto item = std::make_shared<InventoryItem>();
        item->CommodityKey = commodityKey;
        (*InventoryItems)[commodityKey] = item;
        return item;
    }
    // 0 when the key is not held.
    int32_t GetQuantity(const std::string& commodityKey) const {
        const auto item = Get(commodityKey);
        return item ? item->Quantity : 0;
    }
    // A new map holding the same item objects.
    Map<std::string, Ptr<InventoryItem>> ToDictionary() const {
        return InventoryItems ? std::make_shared<RecordModel::MapOf<std::string, Ptr<InventoryItem>>>(*InventoryItems)
                              : RecordModel::MakeMap<std::string, Ptr<InventoryItem>>();
    }

    // The items of a holdings map in its order, read from the map as they are
    // walked: an item created meanwhile is seen, nothing is copied.
    class ItemsInOrder {
    public:
        using Items = RecordModel::MapOf<std::string, Ptr<InventoryItem>>;
        class Iterator {
        public:
            using value_type = Ptr<InventoryItem>;
            using difference_type = std::ptrdiff_t;
            Iterator() = default;
            explicit Iterator(Items::const_iterator at) : _at(at) {}
            const Ptr<InventoryItem>& operator*() const { return _at->second; }
            Iterator& operator++() {
                ++_at;
                return *this;
            }
            Iterator operator++(int) {
                Iterator was = *this;
                ++_at;
                return was;
            }
            bool operator==(const Iterator&) const = default;

        private:
            Items::const_iterator _at;
        };
        explicit ItemsInOrder(const Items& items) : _items(items) {}
        Iterator begin() const { return Iterator(_items.begin()); }
        Iterator end() const { return Iterator(_items.end()); }

    private:
        const Items& _items;
    };
    ItemsInOrder AllItems() const {
        static const ItemsInOrder::Items none;
        return ItemsInOrder(InventoryItems ? *InventoryItems : none);
    }

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(InventoryItems, 0)}; }
};

// The reply of GET "inventory/all-possible-inventory": every holding the
// player could have.
struct GetAllPossibleInventoryResponse : RecordOf<GetAllPossibleInventoryResponse> {
    Ptr<::Duvevoze::Client::Services::Inventory> Inventory;

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(Inventory, 1)}; }
};

}  // namespace Duvevoze::Client::Services
