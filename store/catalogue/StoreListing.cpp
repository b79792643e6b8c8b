/*
 * Copies a server listing into the form the screens use and derives its price per bonus roll. The
 * first line of each adjustment gives a commodity key, which is looked up in the current manifest.
 * The commodities are looked up again at each call, while the price per roll is worked out once,
 * in the constructor.
 */
#include "store/catalogue/StoreListing.h"

#include <sstream>

#include "services/economy/CommodityDefinitions.h"
#include "services/economy/CommodityService.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::CommodityDefinitions;
using Duvevoze::Common::InventoryAdjustmentDto;
using Commodities = Duvevoze::Client::Services::CommodityService<Duvevoze::Zidavo::Common::DiceCommodityDto>;

std::shared_ptr<Duvevoze::Common::LineItemAdjustmentDto> FirstLine(const std::shared_ptr<InventoryAdjustmentDto>& adjustment) {
    // Covers a missing adjustment, a missing list and an empty one, so callers need just one null
    // test.
    if (!adjustment || !adjustment->Adjustments || adjustment->Adjustments->empty()) return nullptr;
    return adjustment->Adjustments->front();
}

StoreListing::Commodity CommodityOf(const std::shared_ptr<InventoryAdjustmentDto>& adjustment) {
    const auto line = FirstLine(adjustment);
    // Null also when the line has no key; without a manifest the result below is null too.
    if (!line || !line->CommodityKey()) return nullptr;
    const auto manifest = Commodities::Instance().CommodityManifest();
    return manifest ? manifest->GetCommodity(*line->CommodityKey()) : nullptr;
}

std::string Shown(const StoreListing::Commodity& commodity) { return commodity ? commodity->Key.value_or("") : ""; }

// The shortest usual form: 0.25, 9.98, 0.
std::string Shown(float value) {
    // Default stream formatting keeps up to six significant digits and drops trailing zeros.
    std::ostringstream text;
    text << value;
    return text.str();
}

}  // namespace

StoreListing::StoreListing(const Duvevoze::Common::StoreListingSkuDto& listing) {
    // Credit and Debit must be set before the commodity lookups below, which read them.
    Credit = listing.Credit;
    Debit = listing.Debit;
    DisplayDetails = listing.DisplayDetails;
    FallbackListing = listing.FallbackListing;
    IapSku = listing.IapSku;
    Name = listing.Name;
    OriginalListing = listing.OriginalListing;
    PurchaseLimitPerCustomer = listing.PurchaseLimitPerCustomer;
    // Priced in US cents and granting bonus rolls: cents per roll (none for
    // a grant of no rolls). [dc:cost-per-roll-zero-rolls]
    const auto debit = FirstDebitCommodity();
    const auto credit = FirstCreditCommodity();
    // Both commodities being found proves that both first lines exist, so FirstLine can be
    // dereferenced below. A commodity without a key does not match.
    if (debit && credit && debit->Key == "USP" && credit->Key == "BonusRoll") {
        const auto rolls = FirstLine(Credit)->Quantity();
        // 499 cents for 50 rolls gives 9.98. The casts come before the division, so the fraction
        // is kept.
        if (rolls != 0) _costPerBonusRoll = static_cast<float>(FirstLine(Debit)->Quantity()) / static_cast<float>(rolls);
    }
}

StoreListing::Commodity StoreListing::FirstDebitCommodity() const { return CommodityOf(Debit); }

StoreListing::Commodity StoreListing::FirstCreditCommodity() const { return CommodityOf(Credit); }

std::string StoreListing::ToString() const {
    return "[StoreListing: PercentBonus=" + Shown(PercentBonus) + ", FirstDebitCommodity=" + Shown(FirstDebitCommodity()) +
           ", FirstCreditCommodity=" + Shown(FirstCreditCommodity()) +
           ", CostPerBonusRoll=" + (_costPerBonusRoll ? Shown(*_costPerBonusRoll) : std::string()) + "]";
}

bool StorefrontConstants::Credits::IsVanityDie(std::string_view commodityKey) {
    return CommodityDefinitions::IsVanityDie(commodityKey);
}

bool StorefrontConstants::Credits::IsVanityFrame(std::string_view commodityKey) {
    return CommodityDefinitions::IsVanityFrame(commodityKey);
}

}  // namespace Zidavo::Client
