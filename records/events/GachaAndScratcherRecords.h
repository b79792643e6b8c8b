#pragma once
// Gachas (prize draws paid with an exchange cost) and scratchers of the second version
// (scratch cards held as prize boxes).

#include <string_view>
#include "core/events/IDomainEvent.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"
#include "records/rewards/PrizeBoxRecords.h"

namespace Duvevoze::Zidavo::Common::Gacha {
using namespace RecordModel::Aliases;

// One possible gacha prize, with the prize-box loot fields.
struct GachaLootDto : RecordOf<GachaLootDto, ::Duvevoze::Common::PrizeBoxes::PrizeBoxLootDto> {
    // Whether the prize is featured.
    bool IsFeatured = false;
    // Whether the prize is shown in the carousel.
    bool IsInCarousel = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(IsFeatured, 101),
            DICE_FIELD(IsInCarousel, 102),
        };
    }
};

// One prize draw.
struct GachaDto : RecordOf<GachaDto> {
    // Identifier.
    Text Id;
    // Display name.
    Text Name;
    // Possible prizes.
    List<Ptr<GachaLootDto>> Loot;
    // Start of the offer.
    DateTime StartDate;
    // End of the offer; none when it has no end.
    std::optional<DateTime> EndDate;
    // Date that a displayed countdown counts down to.
    std::optional<DateTime> CountdownToDate;
    // Seconds before the countdown's end from which it warns.
    int32_t CountdownWarningSeconds = 0;
    // Exchange cost (price of a draw).
    Ptr<::Duvevoze::Common::LineItemAdjustmentDto> ExchangeCost;
    // Title when featured.
    Text FeaturedTitle;
    // Message when featured.
    Text FeaturedMessaging;
    // Key of its downloadable content.
    Text DlcKey;
    // Position in ordered lists.
    int32_t ListOrder = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(Loot, 3),
            DICE_FIELD(StartDate, 4),
            DICE_FIELD(EndDate, 5),
            DICE_FIELD(CountdownToDate, 6),
            DICE_FIELD(CountdownWarningSeconds, 7),
            DICE_FIELD(ExchangeCost, 8),
            DICE_FIELD(FeaturedTitle, 9),
            DICE_FIELD(FeaturedMessaging, 10),
            DICE_FIELD(DlcKey, 11),
            DICE_FIELD(ListOrder, 12),
        };
    }
};

// The gachas on offer.
struct GachaListResponse : RecordOf<GachaListResponse> {
    // The gachas on offer.
    List<Ptr<GachaDto>> Gachas;
    // Version of the list.
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Gachas, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// The rewards of a gacha claim.
struct GachaClaimedResponse : RecordOf<GachaClaimedResponse> {
    // Rewards granted by the claim.
    List<Ptr<::Duvevoze::Common::GrantedLineItemAdjustmentDto>> Rewards;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Rewards, 1),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common::Gacha

namespace Duvevoze::Zidavo::Common::ScratchersV2 {
using namespace RecordModel::Aliases;

// One scratcher: a prize box with a reward level.
struct ScratcherDto : RecordOf<ScratcherDto, ::Duvevoze::Common::PrizeBoxes::PrizeBoxDto> {
    // Grade of the scratcher's win; the redeem celebration uses it clamped to 0 to 4.
    int32_t RewardLevel = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(RewardLevel, 101),
        };
    }
};

// One page of the player's scratchers.
struct ScratchersResponse : RecordOf<ScratchersResponse> {
    // The scratchers of the page; absent means none.
    List<Ptr<ScratcherDto>> Scratchers;
    // Whether the player has more scratchers than the page holds.
    bool HasMore = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Scratchers, 1),
            DICE_FIELD(HasMore, 2),
        };
    }
};

// A scratcher type, with the prize-box type fields.
struct ScratcherTypeDto : RecordOf<ScratcherTypeDto, ::Duvevoze::Common::PrizeBoxes::PrizeBoxTypeDto> {
    // Match count of the type.
    int32_t MatchCount = 0;
    // Priority of the type.
    int32_t Priority = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MatchCount, 101),
            DICE_FIELD(Priority, 102),
        };
    }
};

// The scratcher types.
struct ScratcherTypesResponse : RecordOf<ScratcherTypesResponse> {
    // The scratcher types.
    List<Ptr<ScratcherTypeDto>> ScratcherTypes;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(ScratcherTypes, 1),
        };
    }
};

// Redeems several scratchers at once.
struct RedeemScratchersRequest : RecordOf<RedeemScratchersRequest, ::Duvevoze::Common::Request> {
    // Identifiers of the scratchers to redeem.
    List<std::string> Ids;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Ids, 1),
        };
    }
};

// The number of legacy scratchers.
struct LegacyScratcherCountResponse : RecordOf<LegacyScratcherCountResponse> {
    // Number of legacy scratchers.
    int32_t Count = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Count, 1),
        };
    }
};

// The player obtained scratchers.
struct ScratcherObtainedEvent : RecordOf<ScratcherObtainedEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "ScratcherObtainedEvent";

    // The scratchers obtained; the scratcher feature keeps them as the last transaction and the
    // toaster and end-of-game prize screen show them.
    List<Ptr<ScratcherDto>> Scratchers;
    // Whether they were bought in the store.
    bool FromStore = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Scratchers, 1),
            DICE_FIELD(FromStore, 2),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common::ScratchersV2
