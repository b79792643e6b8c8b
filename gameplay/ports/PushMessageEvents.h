#pragma once
// A push message the app received (a notification tapped to open the app,
// one that arrived while it runs, or the realtime channel's notice), raised
// once by the remote notification manager; the games manager, the boards and
// the chat follow it.
#include <cstdint>
#include <optional>
#include <string>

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

struct PushMessageReceivedEvent : Duvevoze::Common::IDomainEvent {
    PushMessage Message;
    bool IsFromAppOpen = false;  // the push opened the app
    bool IsFromPusher = false;   // it came over the realtime channel
    std::string ToString() const;
};

}  // namespace Zidavo::Client
