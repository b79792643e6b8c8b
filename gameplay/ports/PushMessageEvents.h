#pragma once
// A push message the app received (a notification tapped to open the app,
// one that arrived while it runs, or the realtime channel's notice), raised
// once by the remote notification manager; the games manager, the boards and
// the chat follow it.
#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "core/events/IDomainEvent.h"
#include "records/game/GameSideRecords.h"

namespace Zidavo::Client {

struct PushMessage {
    RecordModel::Text GameId;  // a tournament invite's tournament, a sit-and-go result's room
    RecordModel::Text Class;
    Duvevoze::Zidavo::Common::PushMessageType Type{};
    std::int32_t GameType = 0;
    std::int32_t RecipientId = 0;
    RecordModel::Text Text;
    RecordModel::Text Timestamp;
    std::int32_t PromoId = 0;
    std::int32_t PromoLaunchId = 0;
    RecordModel::Text AndroidText;
    RecordModel::Text AndroidTitle;
    RecordModel::Text IOsText;
    RecordModel::Text PushId;
    std::int32_t AndroidVariantId = 0;
    std::int32_t IOsVariantId = 0;
    bool SilentNotification = false;
    // Extra parameters of the push (a tournament's id, the tracking
    // "NotificationGuid"), each value as text; absent when the push carried none.
    RecordModel::Map<std::string, std::string> Params;

    // Params["NotificationGuid"]; none without it.
    std::optional<std::string> Uuid() const {
        if (!Params) return std::nullopt;
        const auto found = Params->find("NotificationGuid");
        return found == Params->end() ? std::nullopt : std::optional<std::string>(found->second);
    }
    std::string ToString() const;
};

// A game's remote notification as the iOS road hands it over: a positional
// list, 0 the type, 1 the tracking guid (into Params as "NotificationGuid"),
// 2 the recipient id, 3 the game id, 4 and 5 the sender's id and name (not
// read). Fewer than five values give an empty message.
struct PushMessageiOSGameRemoteNotification : PushMessage {
    using Value = std::variant<std::monostate, std::int64_t, std::string>;
    PushMessageiOSGameRemoteNotification() = default;
    explicit PushMessageiOSGameRemoteNotification(const std::vector<Value>& values);
};

struct PushMessageReceivedEvent : Duvevoze::Common::IDomainEvent {
    PushMessage Message;
    bool IsFromAppOpen = false;  // the push opened the app
    bool IsFromPusher = false;   // it came over the realtime channel
    std::string ToString() const;
};

}  // namespace Zidavo::Client
