#pragma once
// How a commodity is granted and which part of the inventory a change touches.

#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// How a commodity is granted: into the receiver's own inventory, or as an item the receiver can
// give away. There is no value 1.
DICE_ENUM(CommodityItemType, int32_t, (Inventory, 0), (Giftable, 2))

// Which part of the inventory a request changes.
DICE_ENUM(InventoryItemType, int32_t, (Own, 0), (Giftable, 1))

}  // namespace Duvevoze::Common
