/*
 * Fills a purchase event from a store listing and renders it as one line of text, in which an
 * absent string prints as empty.
 */
#include "records/economy/PurchaseEvents.h"

namespace Zidavo::Client {

namespace {
std::string Shown(const std::optional<std::string>& text) { return text.value_or(""); }
std::string Shown(bool value) { return value ? "True" : "False"; }
}  // namespace

int32_t FirstDebitQuantity(const Duvevoze::Common::StoreListingSkuDto& listing) {
    if (!listing.Debit || !listing.Debit->Adjustments || listing.Debit->Adjustments->empty()) return 0;
    const auto& first = listing.Debit->Adjustments->front();
    // An entry of the list can itself be null; it counts as 0, like a missing debit.
    return first ? first->Quantity() : 0;
}

PurchaseAttemptedEvent::PurchaseAttemptedEvent(
    const std::shared_ptr<const Duvevoze::Common::StoreListingSkuDto>& listing, std::optional<std::string> context) {
    // Returning here drops the context too, even when the caller passed one.
    if (!listing) return;
    GameSku = listing->Name;
    StoreSku = listing->IapSku;
    // Both amounts take the same number: a first debit of 499 gives 499 in each.
    AmountLocal = AmountUs = FirstDebitQuantity(*listing);
    IsOnSale = listing->OriginalListing != nullptr;
    Context = std::move(context);
}

std::string PurchaseAttemptedEvent::ToString() const {
    return "[PurchaseAttemptedEvent: Success=" + Shown(Success) + ", Error=" + Shown(Error) +
           ", AmountLocal=" + std::to_string(AmountLocal) + ", AmountUs=" + std::to_string(AmountUs) +
           ", LocalCurrencyType=" + Shown(LocalCurrencyType) + ", IsOnSale=" + Shown(IsOnSale) +
           ", StoreSku=" + Shown(StoreSku) + ", GameSku=" + Shown(GameSku) + "]";
}

}  // namespace Zidavo::Client
