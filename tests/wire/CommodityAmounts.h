/*
 * Builds amounts that carry just a quantity and turns a list of them back into plain numbers, so
 * that a test can compare a whole list at once.
 */
#pragma once
// Amounts of a commodity for the ranked-play and game-record tables.

#include <vector>

#include "records/economy/CommodityRecords.h"
#include "records/model/Model.h"

namespace WireTest {

// Members other than the quantity stay as constructed.
inline RecordModel::Ptr<Duvevoze::Zidavo::Common::CommodityAndQuantityModel> Amount(int32_t quantity) {
    auto amount = std::make_shared<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>();
    amount->Quantity = quantity;
    return amount;
}

// Keeps the order. The array and its elements must not be null, since both are dereferenced.
inline std::vector<int32_t> Quantities(
    const RecordModel::Array<RecordModel::Ptr<Duvevoze::Zidavo::Common::CommodityAndQuantityModel>>& amounts) {
    std::vector<int32_t> out;
    for (const auto& a : *amounts) out.push_back(a->Quantity);
    return out;
}

}  // namespace WireTest
