#pragma once
// How many times the player has bought each store listing, by the listing's
// name: the counts behind the per-customer limits of listings. Kept whole in
// "PStates-v1.dat"; the counts belong to this installation and only steer the
// store's choice of a fallback listing (the server enforces the limits).

#include <cstdint>
#include <optional>
#include <string>

#include "records/model/Model.h"

namespace Zidavo::Client {
using namespace RecordModel::Aliases;

struct PurchaseState : RecordOf<PurchaseState> {
    static constexpr const char* FileName = "PStates-v1.dat";

    Map<std::string, int32_t> StoreListingsPurchasedCounts = RecordModel::MakeMap<std::string, int32_t>();

    // A null name does nothing.
    void IncrementListingPurchased(const std::optional<std::string>& name) {
        if (!name) return;
        if (!StoreListingsPurchasedCounts) StoreListingsPurchasedCounts = RecordModel::MakeMap<std::string, int32_t>();
        (*StoreListingsPurchasedCounts)[*name] += 1;
    }
    // 0 when never bought (also for a null name).
    int32_t GetNumPurchased(const std::optional<std::string>& name) const {
        if (!name || !StoreListingsPurchasedCounts) return 0;
        const auto found = StoreListingsPurchasedCounts->find(*name);
        return found == StoreListingsPurchasedCounts->end() ? 0 : found->second;
    }

    static constexpr auto Fields() { return RecordModel::FieldList{DICE_FIELD(StoreListingsPurchasedCounts, 1)}; }
};

}  // namespace Zidavo::Client
