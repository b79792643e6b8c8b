#pragma once
// The remaining platform records: the remote settings reply with the help-desk data about
// the user, free-form property groups, the games-list request, the tournament-history
// reply and the social network's error record.

#include <any>
#include <string>
#include <string_view>

#include "records/common/ForeignRecords.h"
#include "records/envelope/Request.h"
#include "records/model/Model.h"
#include "records/settings/GameVersionDto.h"

namespace Duvevoze::Common {
using namespace RecordModel::Aliases;

// The tournament history line is declared with the tournament records.
struct TournamentHistoryDto;

// Data about the user handed to the help-desk service.
struct HelpShiftUserMetadata : RecordOf<HelpShiftUserMetadata> {
    // Tags of the user (starts as an empty set).
    Set<std::string> Tags = RecordModel::MakeSet<std::string>();
    // Further values by name (starts as an empty map).
    Map<std::string, std::string> Metadata = RecordModel::MakeMap<std::string, std::string>();

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Tags, 1),
            DICE_FIELD(Metadata, 2),
        };
    }
};

// The server's remote settings for the client (the configuration manager fetches, caches and reads
// them).
struct SettingGetResponse : RecordOf<SettingGetResponse> {
    // The device's copy of the last settings received, one record as the root.
    static constexpr std::string_view StorageFileName = "Settings-v2.dat";

    // Setting values by key, all as text (starts as an empty map).
    Map<std::string, std::string> Settings = RecordModel::MakeMap<std::string, std::string>();
    // Data about the user for the help-desk service, or absent.
    Ptr<HelpShiftUserMetadata> HelpShiftMetadata;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(Settings, 1),
            DICE_FIELD(HelpShiftMetadata, 2),
        };
    }
};

// A named group of free-form properties (tower and tier skins, community-event settings).
// Properties holds the decoded values and PropertiesJson the same as a JSON object text; only the
// text travels, and features decode it into their own settings records.
struct PropertyGroupApiModel : RecordOf<PropertyGroupApiModel> {
    // The group's id.
    int32_t GroupId = 0;
    // The properties by name, as decoded values.
    Map<std::string, std::any> Properties;
    // The same properties as a JSON object text, which features decode into their own settings
    // records.
    Text PropertiesJson;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(GroupId, 1),
            DICE_FIELD(Properties, 0),
            DICE_FIELD(PropertiesJson, 2),
        };
    }
};

// Asks for the user's games, sent with a POST to "games"; the reply is the game list.
struct GameListRequest : RecordOf<GameListRequest, Request> {
    // The user's id.
    int32_t UserId = 0;
    // The games the client already holds, each with its version (starts as an empty list; the
    // request factory fills it).
    List<Ptr<GameVersionDto>> ExistingGames = RecordModel::MakeList<Ptr<GameVersionDto>>();
    // Also return unread message counts; the client leaves it false.
    bool IncludeMessageCounts = false;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(UserId, 1),
            DICE_FIELD(ExistingGames, 2),
            DICE_FIELD(IncludeMessageCounts, 3),
        };
    }
};

// The user's tournament history.
struct HistoryResponse : RecordOf<HistoryResponse> {
    // The past tournaments.
    List<Ptr<TournamentHistoryDto>> History;

    static constexpr auto Fields() {
        return RecordModel::FieldList{
            DICE_FIELD(History, 1),
        };
    }
};

}  // namespace Duvevoze::Common
