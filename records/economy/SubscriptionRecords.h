#pragma once
// Subscriptions: those that can be bought with their grants, a user's subscriptions with
// the store receipts behind them, trial eligibility, and the purchase request and reply.
// No screen of the client builds or reads them; they travel as received.

#include "records/economy/InventoryRecords.h"
#include "records/economy/StoreRecords.h"
#include "records/model/Model.h"
#include "records/platform/DeviceEnums.h"

namespace Duvevoze::Common::Enums {
using namespace RecordModel::Aliases;

// Flags of a subscription (a flag set; only None is defined).
DICE_ENUM(SubscriptionFlags, int32_t, (None, 0))

// How a subscription grant behaves; the values combine bitwise (see HasGrantFlag).
DICE_ENUM(SubscriptionGrantFlags, int32_t,
    (None, 0), (OneTime, 1), (AllowOnReactivate, 2), (Removeable, 4), (Upgradeable, 8))

// True when every bit of `flag` is set in `flags` (None is always contained).
constexpr bool HasGrantFlag(SubscriptionGrantFlags flags, SubscriptionGrantFlags flag) {
    return (static_cast<int32_t>(flags) & static_cast<int32_t>(flag)) == static_cast<int32_t>(flag);
}
constexpr SubscriptionGrantFlags operator|(SubscriptionGrantFlags a, SubscriptionGrantFlags b) {
    return static_cast<SubscriptionGrantFlags>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
}
}  // namespace Duvevoze::Common::Enums

namespace Duvevoze::Common::Subscriptions {
using namespace RecordModel::Aliases;

// One grant of a subscription.
struct SubscriptionGrantDto : RecordOf<SubscriptionGrantDto> {
    // Key of the commodity granted.
    Text CommodityKey;
    // How many are granted.
    int32_t Quantity = 0;
    // How the grant behaves (see SubscriptionGrantFlags).
    ::Duvevoze::Common::Enums::SubscriptionGrantFlags Flags{};

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_FIELD(Quantity, 2),
            DICE_FIELD(Flags, 3),
        };
    }
};

// One subscription that can be bought.
struct SubscriptionDto : RecordOf<SubscriptionDto> {
    // The subscription's id.
    Text Id;
    // Display name.
    Text Name;
    // Description.
    Text Description;
    // Flags of the subscription.
    ::Duvevoze::Common::Enums::SubscriptionFlags Flags{};
    // The subscription is active.
    bool Active = false;
    // Length of one subscription period.
    TimeSpan Duration;
    // Grace period after the end of a subscription period.
    TimeSpan GracePeriod;
    // What each period grants.
    List<Ptr<SubscriptionGrantDto>> Grants;
    // Further data by name.
    Map<std::string, std::string> Metadata;
    // Address of its image.
    Text ImageUrl;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Description, 3),
            DICE_FIELD(Flags, 4),
            DICE_FIELD(Active, 5),
            DICE_FIELD(Duration, 6),
            DICE_FIELD(GracePeriod, 7),
            DICE_FIELD(Grants, 8),
            DICE_FIELD(Metadata, 9),
            DICE_FIELD(ImageUrl, 10),
        };
    }
};

// All subscriptions that can be bought.
struct SubscriptionsManifest : RecordOf<SubscriptionsManifest> {
    // Subscriptions by id.
    Map<std::string, Ptr<SubscriptionDto>> Subscriptions;
    // Version of the manifest.
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Subscriptions, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// The platform store receipt behind a subscription.
struct SubscriptionReceiptInfoDto : RecordOf<SubscriptionReceiptInfoDto> {
    // Name of the store listing bought.
    Text StoreListingName;
    // The store's receipt.
    Text Receipt;
    // The store's signature of the receipt.
    Text ReceiptSignature;
    // The platform store of the purchase.
    ::Duvevoze::Common::PlatformStore PlatformStore{};
    // Bundle identifier of the purchase, as text.
    Text Bundle;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(StoreListingName, 0),
            DICE_FIELD(Receipt, 0, FieldFlags::Secret),
            DICE_FIELD(ReceiptSignature, 0, FieldFlags::Secret),
            DICE_FIELD(PlatformStore, 0),
            DICE_FIELD(Bundle, 0),
        };
    }
};

// One subscription of a user.
struct UserSubscriptionDto : RecordOf<UserSubscriptionDto> {
    // The user's id.
    int32_t UserId = 0;
    // The subscription's id.
    Text SubscriptionId;
    // The subscription is running.
    bool Active = false;
    // When it started.
    DateTime StartTime;
    // When it was last renewed, or none.
    std::optional<DateTime> LastRenewed;
    // When the current period ends.
    DateTime ExpiresOn;
    // It renews by itself.
    bool AutoRenewal = false;
    // The receipt behind it.
    Ptr<SubscriptionReceiptInfoDto> ReceiptInfo;
    // It is a trial subscription.
    bool IsTrial = false;
    // The user has used the trial.
    bool UsedTrial = false;
    // Renewal level of the subscription.
    int32_t RenewalLevel = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(SubscriptionId, 2),
            DICE_FIELD(Active, 3),
            DICE_FIELD(StartTime, 4),
            DICE_FIELD(LastRenewed, 5),
            DICE_FIELD(ExpiresOn, 6),
            DICE_FIELD(AutoRenewal, 7),
            DICE_FIELD(ReceiptInfo, 0),
            DICE_FIELD(IsTrial, 0),
            DICE_FIELD(UsedTrial, 0),
            DICE_FIELD(RenewalLevel, 11),
        };
    }
};

// The subscriptions of a user.
struct UserSubscriptionsDto : RecordOf<UserSubscriptionsDto> {
    // The subscriptions.
    List<Ptr<UserSubscriptionDto>> Subscriptions;
    // The user has subscribed at some time.
    bool HasUserEverSubscribed = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Subscriptions, 1),
            DICE_FIELD(HasUserEverSubscribed, 2),
        };
    }
};

// The result of granting a subscription.
struct GrantSubscriptionResultDto : RecordOf<GrantSubscriptionResultDto> {
    // The user's subscription afterwards.
    Ptr<UserSubscriptionDto> Subscription;
    // The inventory changes made.
    Ptr<InventoryAdjustmentDto> InventoryAdjustment;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Subscription, 1),
            DICE_FIELD(InventoryAdjustment, 2),
        };
    }
};

// Whether the user may start a trial of each subscription.
struct TrialSubscriptionEligibilityResponse : RecordOf<TrialSubscriptionEligibilityResponse> {
    // Eligibility by subscription id.
    Map<std::string, bool> TrialSubscriptions;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(TrialSubscriptions, 0),
        };
    }
};
}  // namespace Duvevoze::Common::Subscriptions

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// Billing details of one subscription.
struct SubscriptionPurchaseDetails : RecordOf<SubscriptionPurchaseDetails> {
    // When the subscription was first bought.
    DateTime OriginalSubscriptionDate;
    // Start of the billed period.
    DateTime BillingStartDate;
    // End of the billed period.
    DateTime BillingEndDate;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(OriginalSubscriptionDate, 1),
            DICE_FIELD(BillingStartDate, 2),
            DICE_FIELD(BillingEndDate, 3),
        };
    }
};

// Buys a subscription (the PurchaseRequest properties come first).
struct SubscriptionPurchaseRequest : RecordOf<SubscriptionPurchaseRequest, PurchaseRequest> {
    // The subscription renews by itself.
    bool AutoRenewal = false;
    // A trial purchase, or none.
    std::optional<bool> IsTrial;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AutoRenewal, 101),
            DICE_FIELD(IsTrial, 102),
        };
    }
};

// The reply to a subscription purchase.
struct SubscriptionPurchaseResponse : RecordOf<SubscriptionPurchaseResponse, PurchaseResponse> {
    // Billing details by subscription id.
    Map<std::string, Ptr<SubscriptionPurchaseDetails>> SubscriptionDetails;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(SubscriptionDetails, 101),
        };
    }
};

}  // namespace Duvevoze::Common
