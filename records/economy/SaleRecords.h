#pragma once
// Time-limited sales of the store.

#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// A sale that runs for a limited time.
struct TimeLimitedSaleModel : RecordOf<TimeLimitedSaleModel> {
    // When the sale starts.
    DateTime StartTime;
    // How long it runs, in seconds.
    int32_t DurationSeconds = 0;
    // Message shown for the sale.
    Text SaleMessage;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StartTime, 1),
            DICE_FIELD(DurationSeconds, 2),
            DICE_FIELD(SaleMessage, 3),
        };
    }
};

// A sale assigned to one user.
struct UserSaleAssignment : RecordOf<UserSaleAssignment> {
    // The sale variant assigned.
    int32_t VariantId = 0;
    // When the sale starts.
    DateTime StartTime;
    // How long it runs, in seconds.
    int32_t DurationSeconds = 0;
    // Message shown for the sale.
    Text SaleMessage;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(VariantId, 1),
            DICE_FIELD(StartTime, 2),
            DICE_FIELD(DurationSeconds, 3),
            DICE_FIELD(SaleMessage, 4),
        };
    }
};

}  // namespace Duvevoze::Common
