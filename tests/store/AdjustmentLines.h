/*
 * Turns a brace list of key and quantity pairs into a shared adjustment record, one line record
 * per pair, in the order written.
 */
#pragma once
// An inventory adjustment of (commodity key, quantity) lines, for listings
// made in tests:
//
//   listing->Debit = StoreTests::Lines({{"ZizizevEdud", 150}});
#include <initializer_list>
#include <memory>
#include <string>
#include <utility>

#include "records/economy/InventoryRecords.h"

namespace StoreTests {

inline std::shared_ptr<Duvevoze::Common::InventoryAdjustmentDto> Lines(
    std::initializer_list<std::pair<const char*, int>> lines) {
    auto adjustment = std::make_shared<Duvevoze::Common::InventoryAdjustmentDto>();
    // The list has to exist before the loop, which pushes through this pointer; a call without
    // pairs still returns a record with its list set.
    adjustment->Adjustments = RecordModel::MakeList<std::shared_ptr<Duvevoze::Common::LineItemAdjustmentDto>>();
    for (const auto& [key, quantity] : lines) {
        auto line = std::make_shared<Duvevoze::Common::LineItemAdjustmentDto>();
        line->SetCommodityKey(std::string(key));
        line->SetQuantity(quantity);
        adjustment->Adjustments->push_back(line);
    }
    return adjustment;
}

}  // namespace StoreTests
