#include "records/economy/InventoryRecords.h"

#include "records/rewards/RewardRecords.h"

namespace Duvevoze::Common {
namespace {

// One granted record per line adjustment, with the instance ids listed under the
// line's key (the very list, not a copy); absent when there is nothing to convert.
template <class Granted>
List<Ptr<Granted>> ConvertAdjustments(const Ptr<InventoryAdjustmentDto>& adjustments) {
    if (!adjustments || !adjustments->Adjustments) return nullptr;
    auto result = RecordModel::MakeList<Ptr<Granted>>();
    for (const auto& line : *adjustments->Adjustments) {
        auto granted = std::make_shared<Granted>();
        if (line) {
            granted->SetCommodityKey(line->CommodityKey());
            granted->SetQuantity(line->Quantity());
            if (adjustments->CommodityInstanceIds && line->CommodityKey()) {
                const auto found = adjustments->CommodityInstanceIds->find(*line->CommodityKey());
                if (found != adjustments->CommodityInstanceIds->end() && found->second)
                    granted->CommodityInstanceIds = found->second;
            }
        }
        result->push_back(std::move(granted));
    }
    return result;
}

}  // namespace

List<Ptr<GrantedRewardDto>> InventoryTransactionResponse::ToGrantedRewardModels() const {
    return ConvertAdjustments<GrantedRewardDto>(Adjustments);
}

List<Ptr<GrantedLineItemAdjustmentDto>> InventoryTransactionResponse::ToGrantedLineItemAdjustmentModels() const {
    return ConvertAdjustments<GrantedLineItemAdjustmentDto>(Adjustments);
}

}  // namespace Duvevoze::Common
