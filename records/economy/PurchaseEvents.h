#pragma once
// The economy's events on the domain bus: a purchase the platform store
// completed or refused (for analytics), a purchase the server credited, and
// the player's maze-currency balance for the headers that show it.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "core/events/IDomainEvent.h"
#include "records/economy/StoreRecords.h"

namespace Zidavo::Client {

// Each purchase the platform store delivered (Success) or refused (Error,
// the store's reason in lower case).
struct PurchaseAttemptedEvent : Duvevoze::Common::IDomainEvent {
    bool Success = false;
    std::optional<std::string> Error;
    int32_t AmountLocal = 0;
    int32_t AmountUs = 0;
    std::optional<std::string> LocalCurrencyType;  // the purchase flow leaves it absent
    bool IsOnSale = false;
    std::optional<std::string> StoreSku;
    std::optional<std::string> GameSku;
    std::optional<std::string> Context;

    PurchaseAttemptedEvent() = default;
    // The listing's values; a null listing leaves every value empty. Success
    // and Error are the raiser's.
    PurchaseAttemptedEvent(const std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto>& listing,
                           std::optional<std::string> context);

    std::string ToString() const;
};

// The server credited a purchase.
struct PurchaseCreditedEvent : Duvevoze::Common::IDomainEvent {
    int32_t PriceInCents = 0;
    std::optional<std::string> StorefrontName;
    std::optional<std::string> ProductId;
    std::optional<std::string> StoreSkuId;  // the listing's name, the key of the purchase counts
    std::shared_ptr<const Duvevoze::Common::InventoryAdjustmentDto> Adjustments;
};

// The player's maze-currency balance.
struct CurrencyBalanceChangedEvent : Duvevoze::Common::IDomainEvent {
    int32_t CoinsBalance = 0;
};

// A listing's first debit quantity (its price in US cents for a real-money
// listing); 0 without a debit line.
int32_t FirstDebitQuantity(const Duvevoze::Common::StoreListingSkuDto& listing);

}  // namespace Zidavo::Client
