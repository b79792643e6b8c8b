#pragma once
// The platform's achievements (awards): definitions and rewards, the user's progress and
// standing, the replies and requests of the achievement endpoints, the achievement and XP
// domain events and the XP reply.

#include <string_view>
#include <tuple>
#include <utility>

#include "core/events/IDomainEvent.h"
#include "records/common/ForeignRecords.h"
#include "records/economy/CommodityEnums.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// Kind of achievement.
DICE_ENUM(AchievementType, int32_t, (Goal, 1), (MetaAchievement, 2), (TalvionAchievement, 3), (Level, 4))

// When an achievement applies.
DICE_ENUM(AchievementScope, int32_t, (Default, 1), (Daily, 2), (Seasonal, 3), (Event, 4))

// Completion state of the user's progress. There are no values 3 to 14.
DICE_ENUM(AchievementStatus, int32_t,
    (Incomplete, 0), (ReadyForCompletion, 1), (Complete, 2), (ClientMarkedReadyForCompletion, 15))

// Who tracks the progress.
DICE_ENUM(AchievementTrackingMethod, int32_t,
    (None, 1), (ClientTracksPerGame, 2), (ClientTracksCrossGame, 3), (ServerTracks, 4),
    (ServerDetectsAndTracks, 5))

// How a progress report applies: added to the progress, or replacing it.
DICE_ENUM(AchievementIncrementMode, int32_t, (Increment, 0), (Set, 1))

// Kind of achievement reward (held by no record of the client).
DICE_ENUM(AchievementRewardType, int32_t, (Star, 1), (Commodity, 2))

// One reward of an achievement; all accessors are overridable. The key "Stars" grants achievement
// stars.
struct AchievementReward : RecordOf<AchievementReward> {
    // Key of the commodity granted; the key "Stars" grants achievement stars.
    virtual Text CommodityKey() const { return commodityKey_; }
    virtual void SetCommodityKey(Text value) { commodityKey_ = std::move(value); }
    // How many are granted, or none.
    virtual std::optional<int32_t> Quantity() const { return quantity_; }
    virtual void SetQuantity(std::optional<int32_t> value) { quantity_ = std::move(value); }
    // Granted for the inventory or as a giftable item.
    virtual CommodityItemType ItemType() const { return itemType_; }
    virtual void SetItemType(CommodityItemType value) { itemType_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(CommodityKey, 1, &Self::CommodityKey, &Self::SetCommodityKey),
            DICE_PROPERTY(Quantity, 2, &Self::Quantity, &Self::SetQuantity),
            DICE_PROPERTY(ItemType, 4, &Self::ItemType, &Self::SetItemType),
        };
    }
    // The members the accessors above hand out and assign as they are: the
    // wire's own code of this record reads and writes them in place.
    static constexpr auto WireHeldMembers() {
        return std::make_tuple(std::pair{1, &Self::commodityKey_}, std::pair{2, &Self::quantity_},
                               std::pair{4, &Self::itemType_});
    }

private:
    Text commodityKey_;
    std::optional<int32_t> quantity_;
    CommodityItemType itemType_{};
};

// The definition of one achievement (award). The accessors of every property but AchievementRewards
// and IsShowable are overridable; the achievement-with-progress record of the awards feature
// derives from it and adds the progress properties.
struct Achievement : RecordOf<Achievement> {
    // What completing it grants.
    List<Ptr<AchievementReward>> AchievementRewards;
    // The achievement may be shown to the player, carried as received.
    bool IsShowable = false;

    // The achievement's id.
    virtual int32_t Id() const { return id_; }
    virtual void SetId(int32_t value) { id_ = std::move(value); }
    // Title shown to the player.
    virtual Text Title() const { return title_; }
    virtual void SetTitle(Text value) { title_ = std::move(value); }
    // Description shown to the player.
    virtual Text Description() const { return description_; }
    virtual void SetDescription(Text value) { description_ = std::move(value); }
    // Kind of achievement.
    virtual AchievementType Type() const { return type_; }
    virtual void SetType(AchievementType value) { type_ = std::move(value); }
    // Whether it is a standing, daily, seasonal or event achievement.
    virtual AchievementScope Scope() const { return scope_; }
    virtual void SetScope(AchievementScope value) { scope_ = std::move(value); }
    // Who tracks the progress (client per game, client across games, server).
    virtual AchievementTrackingMethod TrackingMethod() const { return trackingMethod_; }
    virtual void SetTrackingMethod(AchievementTrackingMethod value) { trackingMethod_ = std::move(value); }
    // Whether a progress report adds to the progress or sets it.
    virtual AchievementIncrementMode IncrementMode() const { return incrementMode_; }
    virtual void SetIncrementMode(AchievementIncrementMode value) { incrementMode_ = std::move(value); }
    // Name of the measured quantity.
    virtual Text Metric() const { return metric_; }
    virtual void SetMetric(Text value) { metric_ = std::move(value); }
    // Amount of the metric needed to complete the achievement.
    virtual int32_t MetricQuantity() const { return metricQuantity_; }
    virtual void SetMetricQuantity(int32_t value) { metricQuantity_ = std::move(value); }
    // The progress is shown to the player.
    virtual bool ShowProgress() const { return showProgress_; }
    virtual void SetShowProgress(bool value) { showProgress_ = std::move(value); }
    // Display order.
    virtual int32_t Order() const { return order_; }
    virtual void SetOrder(int32_t value) { order_ = std::move(value); }
    // Day of a daily achievement, or none.
    virtual std::optional<DateTime> DailyAchievementDate() const { return dailyAchievementDate_; }
    virtual void SetDailyAchievementDate(std::optional<DateTime> value) { dailyAchievementDate_ = std::move(value); }
    // Position of a daily achievement in its day's sequence, or none.
    virtual std::optional<int32_t> DailyAchievementSequence() const { return dailyAchievementSequence_; }
    virtual void SetDailyAchievementSequence(std::optional<int32_t> value) { dailyAchievementSequence_ = std::move(value); }
    // Further data as JSON text (the awards feature reads group and level data from it); may be
    // absent or empty.
    virtual Text Metadata() const { return metadata_; }
    virtual void SetMetadata(Text value) { metadata_ = std::move(value); }
    // When the achievement becomes available, or none.
    virtual std::optional<DateTime> StartDate() const { return startDate_; }
    virtual void SetStartDate(std::optional<DateTime> value) { startDate_ = std::move(value); }
    // When it stops being available, or none.
    virtual std::optional<DateTime> EndDate() const { return endDate_; }
    virtual void SetEndDate(std::optional<DateTime> value) { endDate_ = std::move(value); }
    // Version stamp of the definition, carried as received.
    virtual int32_t TimeStamp() const { return timeStamp_; }
    virtual void SetTimeStamp(int32_t value) { timeStamp_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_PROPERTY(Id, 1, &Self::Id, &Self::SetId),
            DICE_PROPERTY(Title, 2, &Self::Title, &Self::SetTitle),
            DICE_PROPERTY(Description, 3, &Self::Description, &Self::SetDescription),
            DICE_PROPERTY(Type, 4, &Self::Type, &Self::SetType),
            DICE_PROPERTY(Scope, 5, &Self::Scope, &Self::SetScope),
            DICE_PROPERTY(TrackingMethod, 6, &Self::TrackingMethod, &Self::SetTrackingMethod),
            DICE_PROPERTY(IncrementMode, 7, &Self::IncrementMode, &Self::SetIncrementMode),
            DICE_PROPERTY(Metric, 8, &Self::Metric, &Self::SetMetric),
            DICE_PROPERTY(MetricQuantity, 9, &Self::MetricQuantity, &Self::SetMetricQuantity),
            DICE_PROPERTY(ShowProgress, 10, &Self::ShowProgress, &Self::SetShowProgress),
            DICE_PROPERTY(Order, 11, &Self::Order, &Self::SetOrder),
            DICE_PROPERTY(DailyAchievementDate, 12, &Self::DailyAchievementDate, &Self::SetDailyAchievementDate),
            DICE_PROPERTY(DailyAchievementSequence, 13, &Self::DailyAchievementSequence, &Self::SetDailyAchievementSequence),
            DICE_FIELD(AchievementRewards, 14),
            DICE_PROPERTY(Metadata, 15, &Self::Metadata, &Self::SetMetadata),
            DICE_PROPERTY(StartDate, 16, &Self::StartDate, &Self::SetStartDate),
            DICE_PROPERTY(EndDate, 17, &Self::EndDate, &Self::SetEndDate),
            DICE_PROPERTY(TimeStamp, 18, &Self::TimeStamp, &Self::SetTimeStamp),
            DICE_FIELD(IsShowable, 19),
        };
    }
    // The members the accessors above hand out and assign as they are: the
    // wire's own code of this record reads and writes them in place.
    static constexpr auto WireHeldMembers() {
        return std::make_tuple(
            std::pair{1, &Self::id_}, std::pair{2, &Self::title_}, std::pair{3, &Self::description_},
            std::pair{4, &Self::type_}, std::pair{5, &Self::scope_}, std::pair{6, &Self::trackingMethod_},
            std::pair{7, &Self::incrementMode_}, std::pair{8, &Self::metric_}, std::pair{9, &Self::metricQuantity_},
            std::pair{10, &Self::showProgress_}, std::pair{11, &Self::order_},
            std::pair{12, &Self::dailyAchievementDate_}, std::pair{13, &Self::dailyAchievementSequence_},
            std::pair{15, &Self::metadata_}, std::pair{16, &Self::startDate_}, std::pair{17, &Self::endDate_},
            std::pair{18, &Self::timeStamp_});
    }

private:
    int32_t id_ = 0;
    Text title_;
    Text description_;
    AchievementType type_{};
    AchievementScope scope_{};
    AchievementTrackingMethod trackingMethod_{};
    AchievementIncrementMode incrementMode_{};
    Text metric_;
    int32_t metricQuantity_ = 0;
    bool showProgress_ = false;
    int32_t order_ = 0;
    std::optional<DateTime> dailyAchievementDate_;
    std::optional<int32_t> dailyAchievementSequence_;
    Text metadata_;
    std::optional<DateTime> startDate_;
    std::optional<DateTime> endDate_;
    int32_t timeStamp_ = 0;
};

// An achievement with the player's progress, as the replies carry it to the
// awards feature. Declared with the records so that every reply that holds it
// can be read and written below the features.
struct AchievementWithProgress : RecordOf<AchievementWithProgress, Achievement> {
    // Amount of the metric reached so far.
    int64_t MetricProgress = 0;
    // Completion state.
    AchievementStatus Status{};

    // When the progress stops counting, or none. Overridable, as the
    // achievement's own accessors are.
    virtual std::optional<DateTime> ValidTo() const { return validTo_; }
    virtual void SetValidTo(std::optional<DateTime> value) { validTo_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(MetricProgress, 101),
            DICE_FIELD(Status, 102),
            DICE_PROPERTY(ValidTo, 103, &Self::ValidTo, &Self::SetValidTo),
        };
    }
    // The member the accessors of ValidTo hand out and assign as it is.
    static constexpr auto WireHeldMembers() { return std::make_tuple(std::pair{103, &Self::validTo_}); }
    // Overrides none of the achievement's accessors (its wire code may use their members).
    using WireKeepsAccessors = Self;

private:
    std::optional<DateTime> validTo_;
};

// The definition of an achievement in transfer form: the properties of Achievement, none of them
// overridable.
struct AchievementDto : RecordOf<AchievementDto> {
    // The achievement's id.
    int32_t Id = 0;
    // Title shown to the player.
    Text Title;
    // Description shown to the player.
    Text Description;
    // Kind of achievement.
    AchievementType Type{};
    // Whether it is a standing, daily, seasonal or event achievement.
    AchievementScope Scope{};
    // Who tracks the progress (client per game, client across games, server).
    AchievementTrackingMethod TrackingMethod{};
    // Whether a progress report adds to the progress or sets it.
    AchievementIncrementMode IncrementMode{};
    // Name of the measured quantity.
    Text Metric;
    // Amount of the metric needed to complete the achievement.
    int32_t MetricQuantity = 0;
    // The progress is shown to the player.
    bool ShowProgress = false;
    // Display order.
    int32_t Order = 0;
    // Day of a daily achievement, or none.
    std::optional<DateTime> DailyAchievementDate;
    // Position of a daily achievement in its day's sequence, or none.
    std::optional<int32_t> DailyAchievementSequence;
    // What completing it grants.
    List<Ptr<AchievementReward>> AchievementRewards;
    // Further data as JSON text (the awards feature reads group and level data from it); may be
    // absent or empty.
    Text Metadata;
    // When the achievement becomes available, or none.
    std::optional<DateTime> StartDate;
    // When it stops being available, or none.
    std::optional<DateTime> EndDate;
    // Version stamp of the definition, carried as received.
    int32_t TimeStamp = 0;
    // The achievement may be shown to the player, carried as received.
    bool IsShowable = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Title, 2),
            DICE_FIELD(Description, 3),
            DICE_FIELD(Type, 4),
            DICE_FIELD(Scope, 5),
            DICE_FIELD(TrackingMethod, 6),
            DICE_FIELD(IncrementMode, 7),
            DICE_FIELD(Metric, 8),
            DICE_FIELD(MetricQuantity, 9),
            DICE_FIELD(ShowProgress, 10),
            DICE_FIELD(Order, 11),
            DICE_FIELD(DailyAchievementDate, 12),
            DICE_FIELD(DailyAchievementSequence, 13),
            DICE_FIELD(AchievementRewards, 14),
            DICE_FIELD(Metadata, 15),
            DICE_FIELD(StartDate, 16),
            DICE_FIELD(EndDate, 17),
            DICE_FIELD(TimeStamp, 18),
            DICE_FIELD(IsShowable, 19),
        };
    }
};

// The user's progress on one achievement; the accessors of ValidTo are overridable.
struct AchievementProgressDto : RecordOf<AchievementProgressDto> {
    // The achievement's id.
    int32_t Id = 0;
    // Amount of the metric reached so far.
    int64_t MetricProgress = 0;
    // Completion state.
    AchievementStatus Status{};

    // When the progress stops counting, or none.
    virtual std::optional<DateTime> ValidTo() const { return validTo_; }
    virtual void SetValidTo(std::optional<DateTime> value) { validTo_ = std::move(value); }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(MetricProgress, 2),
            DICE_FIELD(Status, 3),
            DICE_PROPERTY(ValidTo, 4, &Self::ValidTo, &Self::SetValidTo),
        };
    }

private:
    std::optional<DateTime> validTo_;
};

// The user's achievement standing.
struct UserAchievementsV4Dto : RecordOf<UserAchievementsV4Dto> {
    // The user's id.
    int32_t UserId = 0;
    // Stars earned in all.
    int32_t Stars = 0;
    // Progress by achievement id.
    Map<int32_t, int32_t> Progress;
    // A count per achievement type, carried as received.
    Map<AchievementType, int32_t> Pass;
    // Completion time by achievement id.
    Map<int32_t, DateTime> Complete;
    // Version of this standing on the server.
    int32_t Version = 0;
    // Stars the user holds; the statistics screens show this number as the player's XP.
    int32_t StarsInInventory = 0;
    // Stars that can be earned in all.
    int32_t TotalStarsPossible = 0;
    // Progress towards the meta-achievement, in percent.
    int32_t MetaAchievementProgressPercentage = 0;

    // Computed: the value of Stars (no storage of its own).
    int32_t TotalStarsEarned() const { return Stars; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(Stars, 2),
            DICE_FIELD(Progress, 3),
            DICE_FIELD(Pass, 4),
            DICE_FIELD(Complete, 5),
            DICE_FIELD(Version, 6),
            DICE_FIELD(StarsInInventory, 7),
            DICE_FIELD(TotalStarsPossible, 8),
            DICE_FIELD(MetaAchievementProgressPercentage, 9),
        };
    }
};

// The reward for completing the daily achievements.
struct DailyAchievementReward : RecordOf<DailyAchievementReward> {
    // Key of the commodity granted.
    Text CommodityKey;
    // How many are granted.
    int32_t Quantity = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CommodityKey, 1),
            DICE_FIELD(Quantity, 2),
        };
    }
};

// The reply of GET "me/achievements".
struct AchievementGetResponse : RecordOf<AchievementGetResponse> {
    // The achievements with their progress, grouped by scope and then by type (starts as an empty
    // map); the achievement-with-progress records belong to the awards subsystem.
    Map<AchievementScope, Map<AchievementType, List<Ptr<AchievementWithProgress>>>> Achievements;
    // The user's standing.
    Ptr<UserAchievementsV4Dto> UserAchievements;
    // The daily achievement reward.
    Ptr<::Duvevoze::Common::DailyAchievementReward> DailyAchievementReward;
    // The user has received the daily reward.
    bool UserReceivedDailyAchievementReward = false;
    // Commodities granted with this reply.
    List<Ptr<GrantedLineItemAdjustmentDto>> RewardsReceived;
    // Commodities granted for the daily achievements.
    List<Ptr<GrantedLineItemAdjustmentDto>> DailyRewardsReceived;
    // The rewards offered for the daily achievements.
    List<Ptr<LineItemAdjustmentDto>> DailyAchievementRewards;
    // All daily achievements of the day are complete.
    bool CompletedAllDailyAchievements = false;

    AchievementGetResponse()
        : Achievements(RecordModel::MakeMap<AchievementScope, Map<AchievementType, List<Ptr<AchievementWithProgress>>>>()) {}

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Achievements, 1),
            DICE_FIELD(UserAchievements, 2),
            DICE_FIELD(DailyAchievementReward, 3),
            DICE_FIELD(UserReceivedDailyAchievementReward, 4),
            DICE_FIELD(RewardsReceived, 5),
            DICE_FIELD(DailyRewardsReceived, 6),
            DICE_FIELD(DailyAchievementRewards, 7),
            DICE_FIELD(CompletedAllDailyAchievements, 8),
        };
    }
};

// The definitions of all achievements (older form).
struct AchievementManifestResponse : RecordOf<AchievementManifestResponse> {
    // The definitions.
    List<Ptr<Achievement>> Achievements;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Achievements, 1),
        };
    }
};

// The reply of GET "achievements/manifest".
struct AchievementManifestResponseV2 : RecordOf<AchievementManifestResponseV2> {
    // The definitions.
    List<Ptr<Achievement>> Achievements;
    // Version of the manifest.
    Text Version;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Achievements, 1),
            DICE_FIELD(Version, 2),
        };
    }
};

// Progress of the user on several achievements.
struct AchievementProgressResponse : RecordOf<AchievementProgressResponse> {
    // Progress records by achievement id (starts as an empty map).
    Map<int32_t, Ptr<AchievementProgressDto>> Progress;
    // The user's standing.
    Ptr<UserAchievementsV4Dto> UserAchievements;

    AchievementProgressResponse() : Progress(RecordModel::MakeMap<int32_t, Ptr<AchievementProgressDto>>()) {}

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Progress, 1),
            DICE_FIELD(UserAchievements, 2),
        };
    }
};

// Completes achievements, sent with a POST to "me/achievements/complete".
struct AchievementCompleteRequest : RecordOf<AchievementCompleteRequest, Request> {
    // Ids of the achievements to complete.
    List<int32_t> Ids;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Ids, 1),
        };
    }
};

// Reports achievement progress.
struct AchievementUpdateRequest : RecordOf<AchievementUpdateRequest, Request> {
    // Progress by achievement id.
    Map<int32_t, int32_t> Progress;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Progress, 1),
        };
    }
};

// Domain event: achievement progress changed. No handler of the client subscribes to it.
struct AchievementsProgressEvent : RecordOf<AchievementsProgressEvent>, IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "AchievementsProgressEvent";

    // New progress by achievement id.
    Map<int32_t, int32_t> NewProgress;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(NewProgress, 1),
        };
    }
};

// Domain event: achievements can be completed. No handler of the client subscribes to it.
struct AchievementsReadyToCompleteEvent : RecordOf<AchievementsReadyToCompleteEvent>, IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "AchievementsReadyToCompleteEvent";

    // Ids of those achievements.
    List<int32_t> AchievementIds;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AchievementIds, 1),
        };
    }
};

// Domain event: the user's XP changed. No handler of the client subscribes to it.
struct XpChangedEvent : RecordOf<XpChangedEvent>, IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "XpChangedEvent";

    // The new XP total.
    int64_t CurrentXP = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CurrentXP, 1),
        };
    }
};

// The reply of GET "xp": XP and levels of several users.
struct XpResponse : RecordOf<XpResponse> {
    // XP by user id.
    Map<int32_t, int32_t> XpByUser;
    // Level by user id.
    Map<int32_t, int32_t> LevelByUser;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(XpByUser, 1),
            DICE_FIELD(LevelByUser, 2),
        };
    }
};

}  // namespace Duvevoze::Common
