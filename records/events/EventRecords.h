#pragma once
// What the lobby shows around the game: lobby events with their details pages, marquees
// (the banners of the lobby carousel) and the sections of the event lobby. Events and
// marquees exist twice: a transfer form with the value-object category and line
// adjustments, and the model form with the older category numbering and reward models
// that the event manager keeps.

#include <string_view>

#include "records/economy/InventoryRecords.h"
#include "records/model/Model.h"
#include "records/platform/EventCategory.h"
#include "records/rewards/RewardRecords.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// One lobby event in the server's transfer form.
struct EventDto : RecordOf<EventDto> {
    // The event's id.
    int32_t Id = 0;
    // Display order.
    int32_t Order = 0;
    // When the event starts.
    DateTime StartTime;
    // When it ends; event cells count down to it.
    DateTime EndTime;
    // Address of its icon.
    Text IconUrl;
    // Lobby category.
    Ptr<DuvevozeEventCategory> Category;
    // Title.
    Text Title;
    // Subtitle (the details screen shows it as the short description).
    Text Subtitle;
    // Text of the cell button.
    Text ButtonText;
    // Deep link that the cell button opens.
    Text DeepLinkUrl;
    // Long description on the details screen.
    Text DetailsPageDescription;
    // Text of the details screen button.
    Text DetailsPageButtonText;
    // Deep link that the details screen button opens.
    Text DetailsPageButtonDeepLinkUrl;
    // Address of the details screen image.
    Text DetailsPageImageUrl;
    // What the event grants.
    List<Ptr<LineItemAdjustmentDto>> Rewards;
    // Further data as text.
    Text Metadata;
    // The event is not listed in the event lobby.
    bool HideFromEventLobby = false;
    // Key of the downloadable content package that holds its art, or absent.
    Text DlcKey;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Order, 2),
            DICE_FIELD(StartTime, 3),
            DICE_FIELD(EndTime, 4),
            DICE_FIELD(IconUrl, 5),
            DICE_FIELD(Category, 6),
            DICE_FIELD(Title, 7),
            DICE_FIELD(Subtitle, 8),
            DICE_FIELD(ButtonText, 9),
            DICE_FIELD(DeepLinkUrl, 10),
            DICE_FIELD(DetailsPageDescription, 11),
            DICE_FIELD(DetailsPageButtonText, 12),
            DICE_FIELD(DetailsPageButtonDeepLinkUrl, 13),
            DICE_FIELD(DetailsPageImageUrl, 14),
            DICE_FIELD(Rewards, 15),
            DICE_FIELD(Metadata, 16),
            DICE_FIELD(HideFromEventLobby, 17),
            DICE_FIELD(DlcKey, 18),
        };
    }
};

// One lobby event in the model form that the event manager keeps and the event screens read: the
// content of EventDto with the older category numbering and reward models, plus
// ShowInSuggestedCell.
struct EventModel : RecordOf<EventModel> {
    // The event's id.
    int32_t Id = 0;
    // Display order.
    int32_t Order = 0;
    // When the event starts.
    DateTime StartTime;
    // When it ends; event cells count down to it.
    DateTime EndTime;
    // Address of its icon.
    Text IconUrl;
    // Lobby category.
    EventCategory Category{};
    // Title.
    Text Title;
    // Subtitle (the details screen shows it as the short description).
    Text Subtitle;
    // Text of the cell button.
    Text ButtonText;
    // Deep link that the cell button opens.
    Text DeepLinkUrl;
    // Long description on the details screen.
    Text DetailsPageDescription;
    // Text of the details screen button.
    Text DetailsPageButtonText;
    // Deep link that the details screen button opens.
    Text DetailsPageButtonDeepLinkUrl;
    // Address of the details screen image.
    Text DetailsPageImageUrl;
    // What the event grants.
    List<Ptr<RewardModel>> Rewards;
    // Further data as text.
    Text Metadata;
    // The event may be shown in the suggested cell.
    bool ShowInSuggestedCell = false;
    // The event is not listed in the event lobby.
    bool HideFromEventLobby = false;
    // Key of the downloadable content package that holds its art, or absent.
    Text DlcKey;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Order, 2),
            DICE_FIELD(StartTime, 3),
            DICE_FIELD(EndTime, 4),
            DICE_FIELD(IconUrl, 5),
            DICE_FIELD(Category, 6),
            DICE_FIELD(Title, 7),
            DICE_FIELD(Subtitle, 8),
            DICE_FIELD(ButtonText, 9),
            DICE_FIELD(DeepLinkUrl, 10),
            DICE_FIELD(DetailsPageDescription, 11),
            DICE_FIELD(DetailsPageButtonText, 12),
            DICE_FIELD(DetailsPageButtonDeepLinkUrl, 13),
            DICE_FIELD(DetailsPageImageUrl, 14),
            DICE_FIELD(Rewards, 15),
            DICE_FIELD(Metadata, 16),
            DICE_FIELD(ShowInSuggestedCell, 17),
            DICE_FIELD(HideFromEventLobby, 18),
            DICE_FIELD(DlcKey, 19),
        };
    }
};

// One marquee (a lobby carousel banner) in the transfer form.
struct MarqueeDto : RecordOf<MarqueeDto> {
    // The marquee's id.
    int32_t Id = 0;
    // Display order.
    int32_t Order = 0;
    // When it starts to show.
    DateTime StartTime;
    // When it stops; the time left is counted to it.
    DateTime EndTime;
    // Do not show the time left; otherwise the marquee shows the time left while EndTime is later
    // than the approximate server time.
    bool HideDuration = false;
    // Display duration of the marquee, in seconds.
    int32_t DurationSeconds = 0;
    // Address of its icon.
    Text IconUrl;
    // Background of the banner (an image address or name).
    Text BannerBackground;
    // Lobby category.
    Ptr<DuvevozeEventCategory> Category;
    // Title.
    Text Title;
    // Subtitle.
    Text Subtitle;
    // Text of its button.
    Text ButtonText;
    // Deep link that a tap opens.
    Text DeepLinkUrl;
    // What it grants.
    List<Ptr<LineItemAdjustmentDto>> Rewards;
    // Further data as text.
    Text Metadata;
    // Key of the downloadable content package that holds its art, or absent.
    Text DlcKey;

    // The time left is shown unless HideDuration is set, and only while EndTime
    // is later than the given (approximate server) time.
    bool ShowsTimeLeft(DateTime approximateServerTime) const { return !HideDuration && EndTime > approximateServerTime; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Order, 2),
            DICE_FIELD(StartTime, 3),
            DICE_FIELD(EndTime, 4),
            DICE_FIELD(HideDuration, 5),
            DICE_FIELD(DurationSeconds, 6),
            DICE_FIELD(IconUrl, 7),
            DICE_FIELD(BannerBackground, 8),
            DICE_FIELD(Category, 9),
            DICE_FIELD(Title, 10),
            DICE_FIELD(Subtitle, 11),
            DICE_FIELD(ButtonText, 12),
            DICE_FIELD(DeepLinkUrl, 13),
            DICE_FIELD(Rewards, 14),
            DICE_FIELD(Metadata, 15),
            DICE_FIELD(DlcKey, 16),
        };
    }
};

// One marquee in the model form.
struct MarqueeModel : RecordOf<MarqueeModel> {
    // The marquee's id.
    int32_t Id = 0;
    // Display order.
    int32_t Order = 0;
    // When it starts to show.
    DateTime StartTime;
    // When it stops; the time left is counted to it.
    DateTime EndTime;
    // Do not show the time left; otherwise the marquee shows the time left while EndTime is later
    // than the approximate server time.
    bool HideDuration = false;
    // Display duration of the marquee, in seconds.
    int32_t DurationSeconds = 0;
    // Address of its icon.
    Text IconUrl;
    // Background of the banner (an image address or name).
    Text BannerBackground;
    // Lobby category.
    EventCategory Category{};
    // Title.
    Text Title;
    // Subtitle.
    Text Subtitle;
    // Text of its button.
    Text ButtonText;
    // Deep link that a tap opens.
    Text DeepLinkUrl;
    // What it grants.
    List<Ptr<RewardModel>> Rewards;
    // Further data as text.
    Text Metadata;
    // Key of the downloadable content package that holds its art, or absent.
    Text DlcKey;

    // The time left is shown unless HideDuration is set, and only while EndTime
    // is later than the given (approximate server) time.
    bool ShowsTimeLeft(DateTime approximateServerTime) const { return !HideDuration && EndTime > approximateServerTime; }

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Id, 1),
            DICE_FIELD(Order, 2),
            DICE_FIELD(StartTime, 3),
            DICE_FIELD(EndTime, 4),
            DICE_FIELD(HideDuration, 5),
            DICE_FIELD(DurationSeconds, 6),
            DICE_FIELD(IconUrl, 7),
            DICE_FIELD(BannerBackground, 8),
            DICE_FIELD(Category, 9),
            DICE_FIELD(Title, 10),
            DICE_FIELD(Subtitle, 11),
            DICE_FIELD(ButtonText, 12),
            DICE_FIELD(DeepLinkUrl, 13),
            DICE_FIELD(Rewards, 14),
            DICE_FIELD(Metadata, 15),
            DICE_FIELD(DlcKey, 16),
        };
    }
};

// An element of a lobby section other than an event.
struct GameElementModel : RecordOf<GameElementModel> {
    // The element's key.
    Text Key;
    // Further data as text.
    Text Metadata;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Key, 1),
            DICE_FIELD(Metadata, 2),
        };
    }
};

// The content of a lobby section.
struct SectionContentModel : RecordOf<SectionContentModel> {
    // Ids of the events shown in the section.
    List<int32_t> EventIds;
    // Other elements of the section.
    List<Ptr<GameElementModel>> GameElements;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(EventIds, 1),
            DICE_FIELD(GameElements, 2),
        };
    }
};

// One section of the event lobby.
struct SectionModel : RecordOf<SectionModel> {
    // Section title.
    Text Title;
    // What the section shows.
    Ptr<SectionContentModel> Content;
    // Display order.
    int32_t Order = 0;
    // Further data as text.
    Text Metadata;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Title, 1),
            DICE_FIELD(Content, 2),
            DICE_FIELD(Order, 3),
            DICE_FIELD(Metadata, 4),
        };
    }
};

// The events, marquees and lobby sections in the transfer form.
struct GetEventsResponse : RecordOf<GetEventsResponse> {
    // Lobby sections.
    List<Ptr<SectionModel>> Sections;
    // Marquees.
    List<Ptr<MarqueeDto>> Marquees;
    // Events.
    List<Ptr<EventDto>> Events;
    // Version of this set.
    Text Version;
    // Keys of content packages that coming events need.
    List<std::string> UpcomingDlcKeys;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Sections, 1),
            DICE_FIELD(Marquees, 2),
            DICE_FIELD(Events, 3),
            DICE_FIELD(Version, 4),
            DICE_FIELD(UpcomingDlcKeys, 5),
        };
    }
};

// The events, marquees and lobby sections in the model form, which the event manager receives and
// keeps on the device.
struct EventsResponse : RecordOf<EventsResponse> {
    // Lobby sections.
    List<Ptr<SectionModel>> Sections;
    // Marquees.
    List<Ptr<MarqueeModel>> Marquees;
    // Events.
    List<Ptr<EventModel>> Events;
    // Version of this set; the event manager takes and stores a reply only when its version differs
    // from the one it holds.
    Text Version;
    // Keys of content packages that coming events need.
    List<std::string> UpcomingDlcKeys;

    // The device's copy, read at start-up: one lobby as the root.
    static constexpr std::string_view StorageFileName = "Events-v3.dat";

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Sections, 1),
            DICE_FIELD(Marquees, 2),
            DICE_FIELD(Events, 3),
            DICE_FIELD(Version, 4),
            DICE_FIELD(UpcomingDlcKeys, 5),
        };
    }
};

}  // namespace Duvevoze::Common
