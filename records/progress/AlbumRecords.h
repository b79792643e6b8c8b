#pragma once
// The card-collection vocabulary: albums made of card sets made of cards, the player's
// progress in them, the album points that unlock albums, the unlock events and three
// developer requests. No screen of the client reads them; they travel as received.

#include <string_view>
#include "core/events/IDomainEvent.h"
#include "records/economy/InventoryRecords.h"
#include "records/envelope/Request.h"
#include "records/game/GameSideRecords.h"
#include "records/model/Model.h"

namespace Duvevoze::Zidavo::Common {
using namespace RecordModel::Aliases;

// The full address of one card.
struct CardIdentifierDto : RecordOf<CardIdentifierDto> {
    // Album identifier.
    Text AlbumId;
    // Set identifier within the album.
    Text SetId;
    // Card identifier within the set.
    Text CardId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AlbumId, 1),
            DICE_FIELD(SetId, 2),
            DICE_FIELD(CardId, 3),
        };
    }
};

// The full address of one card set.
struct CardSetIdentifierDto : RecordOf<CardSetIdentifierDto> {
    // Album identifier.
    Text AlbumId;
    // Set identifier within the album.
    Text SetId;

    // The text form: SetId alone, as stored (absent when SetId is absent).
    Text ToString() const { return SetId; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AlbumId, 1),
            DICE_FIELD(SetId, 2),
        };
    }
};

// One collectible card.
struct CardDto : RecordOf<CardDto> {
    // Album, set and card identifiers of the card.
    Ptr<CardIdentifierDto> Identifier;
    // Display name.
    Text Name;
    // Rarity, as a number of stars.
    int32_t RarityStars = 0;
    // Quote shown on the card.
    Text QuoteText;
    // Background story of the card.
    Text LoreText;
    // Full-size card image.
    Text DmcFullImgUri;
    // Icon-size card image.
    Text DmcIconImgUri;
    // Position of the card within its set.
    int32_t ListOrder = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Identifier, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(RarityStars, 3),
            DICE_FIELD(QuoteText, 4),
            DICE_FIELD(LoreText, 5),
            DICE_FIELD(DmcFullImgUri, 6),
            DICE_FIELD(DmcIconImgUri, 7),
            DICE_FIELD(ListOrder, 8),
        };
    }
};

// One set of cards within an album.
struct CardSetDto : RecordOf<CardSetDto> {
    // Album and set identifiers of the set.
    Ptr<CardSetIdentifierDto> Identifier;
    // Display name.
    Text Name;
    // Rewards for completing the set.
    Ptr<::Duvevoze::Common::InventoryAdjustmentDto> CompletionRewards;
    // The cards of the set.
    List<Ptr<CardDto>> Cards;
    // Background image.
    Text BackgroundImgUri;
    // Tint of the set's border, as text.
    Text BorderTint;
    // Position of the set within its album.
    int32_t ListOrder = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Identifier, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(CompletionRewards, 3),
            DICE_FIELD(Cards, 4),
            DICE_FIELD(BackgroundImgUri, 5),
            DICE_FIELD(BorderTint, 6),
            DICE_FIELD(ListOrder, 7),
        };
    }
};

// One album of collectible cards.
struct AlbumDto : RecordOf<AlbumDto> {
    // Identifier of the album; card and set identifiers carry it as AlbumId, and UserAlbumDto as
    // Id.
    Text Id;
    // Display name.
    Text Name;
    // Rewards for completing the whole album.
    Ptr<::Duvevoze::Common::InventoryAdjustmentDto> CompletionRewards;
    // The sets that make up the album.
    List<Ptr<CardSetDto>> CardSets;
    // Points needed to unlock the album.
    int32_t PointsToUnlock = 0;
    // End of the album; none when it has no end.
    std::optional<DateTime> EndsAt;
    // Header image.
    Text HeaderImgUri;
    // Icon image.
    Text IconImgUri;
    // Background image.
    Text BackgroundImgUri;
    // Backdrop image.
    Text BackdropImgUri;
    // Tint of the album's border, as text.
    Text BorderTint;
    // Chapter number of the album.
    int32_t ChapterNumber = 0;
    // Date from which the album is active.
    DateTime ActivationDate;
    // Date that the album's displayed countdown counts down to; none when no countdown is shown.
    std::optional<DateTime> DisplayedTimeCountdownTo;
    // Red-zone threshold of the displayed timer.
    int32_t DisplayedTimerRedZone = 0;
    // Date after which the album is hidden; none when it is never hidden automatically.
    std::optional<DateTime> AutoHideDate;
    // Position of the album in ordered lists.
    int32_t ListOrder = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Name, 2),
            DICE_FIELD(CompletionRewards, 3),
            DICE_FIELD(CardSets, 4),
            DICE_FIELD(PointsToUnlock, 5),
            DICE_FIELD(EndsAt, 6),
            DICE_FIELD(HeaderImgUri, 7),
            DICE_FIELD(IconImgUri, 8),
            DICE_FIELD(BackgroundImgUri, 9),
            DICE_FIELD(BackdropImgUri, 10),
            DICE_FIELD(BorderTint, 11),
            DICE_FIELD(ChapterNumber, 12),
            DICE_FIELD(ActivationDate, 13),
            DICE_FIELD(DisplayedTimeCountdownTo, 14),
            DICE_FIELD(DisplayedTimerRedZone, 15),
            DICE_FIELD(AutoHideDate, 16),
            DICE_FIELD(ListOrder, 17),
        };
    }
};

// One card that the player holds.
struct UserCardDto : RecordOf<UserCardDto> {
    // Identifier of the card (CardIdentifierDto.CardId).
    Text Id;
    // When the player collected the card.
    DateTime CollectedAt;
    // When the player saw the card; none while unseen.
    std::optional<DateTime> SeenAt;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(CollectedAt, 2),
            DICE_FIELD(SeenAt, 3),
        };
    }
};

// The player's state of one set.
struct UserCardSetDto : RecordOf<UserCardSetDto> {
    // Identifier of the set (CardSetIdentifierDto.SetId).
    Text Id;
    // The player's cards of the set.
    List<Ptr<UserCardDto>> Cards;
    // Card counts of the set and the date of its completion.
    Ptr<UserSetProgressDto> Progress;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Cards, 2),
            DICE_FIELD(Progress, 3),
        };
    }
};

// Card counts of an album.
struct UserAlbumProgressDto : RecordOf<UserAlbumProgressDto> {
    // Number of cards in the album.
    int32_t CardsAvailable = 0;
    // Number of those cards that the player holds.
    int32_t CardsCollected = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CardsAvailable, 1),
            DICE_FIELD(CardsCollected, 2),
        };
    }
};

// The player's state of one album.
struct UserAlbumDto : RecordOf<UserAlbumDto> {
    // Identifier of the album (AlbumDto.Id).
    Text Id;
    // The player's state of each set of the album.
    List<Ptr<UserCardSetDto>> CardSets;
    // Card counts over the whole album.
    Ptr<UserAlbumProgressDto> Progress;
    // When the player unlocked the album; none while locked.
    std::optional<DateTime> UnlockedAt;
    // When the player completed the album; none while incomplete.
    std::optional<DateTime> CompletedAt;
    // When the player saw the album; none while unseen.
    std::optional<DateTime> SeenAt;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(CardSets, 2),
            DICE_FIELD(Progress, 3),
            DICE_FIELD(UnlockedAt, 4),
            DICE_FIELD(CompletedAt, 5),
            DICE_FIELD(SeenAt, 6),
        };
    }
};

// The reply that lists the albums.
struct DiceMasterAlbumsResponse : RecordOf<DiceMasterAlbumsResponse> {
    // Every album on offer.
    List<Ptr<AlbumDto>> Albums;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Albums, 1),
        };
    }
};

// The reply that gives the player's albums.
struct DiceMasterUserAlbumsResponse : RecordOf<DiceMasterUserAlbumsResponse> {
    // The player's state of each album.
    List<Ptr<UserAlbumDto>> Albums;
    // The player's album points.
    int32_t Points = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Albums, 1),
            DICE_FIELD(Points, 2),
        };
    }
};

// The empty reply to claiming an album's rewards.
struct ClaimedAlbumResponse : RecordOf<ClaimedAlbumResponse> {

};

// The empty reply to claiming a set's rewards.
struct ClaimedSetResponse : RecordOf<ClaimedSetResponse> {

};
}  // namespace Duvevoze::Zidavo::Common

namespace Duvevoze::Zidavo::Common::Events {
using namespace RecordModel::Aliases;

// A card was unlocked for the player.
struct UnlockedCardEvent : RecordOf<UnlockedCardEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "UnlockedCardEvent";

    // The card that was unlocked.
    Ptr<CardIdentifierDto> CardId;
    // True when this card completed its set.
    bool WasSetCompleted = false;
    // True when this card completed its album.
    bool WasAlbumCompleted = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CardId, 1),
            DICE_FIELD(WasSetCompleted, 2),
            DICE_FIELD(WasAlbumCompleted, 3),
        };
    }
};

// An album was unlocked.
struct UnlockedAlbumEvent : RecordOf<UnlockedAlbumEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "UnlockedAlbumEvent";

    // Identifier of the album that was unlocked.
    Text UnlockedAlbum;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UnlockedAlbum, 1),
        };
    }
};

// The player's album points rose.
struct IncrementedUserPointsEvent : RecordOf<IncrementedUserPointsEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "IncrementedUserPointsEvent";

    // The player's points after the increase.
    int32_t CurrentPoints = 0;
    // The amount of the increase.
    int32_t LastIncrement = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(CurrentPoints, 1),
            DICE_FIELD(LastIncrement, 2),
        };
    }
};

// Everything that one card unlock caused, in one message.
struct AggregateUnlockedCardEvent : RecordOf<AggregateUnlockedCardEvent>, ::Duvevoze::Common::IDomainEvent {
    // A server event, known to the realtime channel by its class name.
    static constexpr std::string_view ServerEventName = "AggregateUnlockedCardEvent";

    // The card unlock itself.
    Ptr<UnlockedCardEvent> UnlockedCard;
    // The albums that the unlock opened, one event each.
    List<Ptr<UnlockedAlbumEvent>> AlbumUnlocks;
    // The rise of the player's points that came with it.
    Ptr<IncrementedUserPointsEvent> PointIncrement;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UnlockedCard, 1),
            DICE_FIELD(AlbumUnlocks, 2),
            DICE_FIELD(PointIncrement, 3),
        };
    }
};
}  // namespace Duvevoze::Zidavo::Common::Events

namespace Duvevoze::Zidavo::Common::Debug {
using namespace RecordModel::Aliases;

// Developer request body that gives the player one card.
struct GrantCardRequest : RecordOf<GrantCardRequest, ::Duvevoze::Common::Request> {
    // Album of the card.
    Text AlbumId;
    // Set of the card.
    Text SetId;
    // The card.
    Text CardId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AlbumId, 1),
            DICE_FIELD(SetId, 2),
            DICE_FIELD(CardId, 3),
        };
    }
};

// Developer request body that unlocks an album.
struct UnlockAlbumRequest : RecordOf<UnlockAlbumRequest, ::Duvevoze::Common::Request> {
    // The album to unlock.
    Text AlbumId;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(AlbumId, 1),
        };
    }
};

// Developer request body that sets the player's album points.
struct UserPointsRequest : RecordOf<UserPointsRequest, ::Duvevoze::Common::Request> {
    // The new point total.
    int32_t Total = 0;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Total, 1),
        };
    }
};

}  // namespace Duvevoze::Zidavo::Common::Debug
