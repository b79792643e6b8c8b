#include "gameplay/ports/PushMessageEvents.h"

#include "records/model/Enum.h"

namespace Zidavo::Client {

namespace {

std::string PushOr(const RecordModel::Text& text) { return text.value_or(""); }

std::string ParamsText(const RecordModel::Map<std::string, std::string>& params) {
    if (!params) return "";
    std::string text = "{";
    for (const auto& [key, value] : *params) text += (text.size() > 1 ? ", " : "") + key + ": " + value;
    return text + "}";
}

}  // namespace

std::string PushMessage::ToString() const {
    return "[PushMessage: GameId=" + PushOr(GameId) + ", Class=" + PushOr(Class) + ", Type=" + RecordModel::EnumToString(Type) +
           ", GameType=" + std::to_string(GameType) + ", RecipientId=" + std::to_string(RecipientId) + ", Text=" + PushOr(Text) +
           ", Timestamp=" + PushOr(Timestamp) + ", PromoId=" + std::to_string(PromoId) +
           ", PromoLaunchId=" + std::to_string(PromoLaunchId) + ", AndroidText=" + PushOr(AndroidText) +
           ", AndroidTitle=" + PushOr(AndroidTitle) + ", IOsText=" + PushOr(IOsText) + ", PushId=" + PushOr(PushId) +
           ", AndroidVariantId=" + std::to_string(AndroidVariantId) + ", IOsVariantId=" + std::to_string(IOsVariantId) +
           ", SilentNotification=" + (SilentNotification ? "True" : "False") + ", Params=" + ParamsText(Params) +
           ", Uuid=" + Uuid().value_or("") + "]";
}

std::string PushMessageReceivedEvent::ToString() const {
    return "[PushMessageReceivedEvent: Message=" + Message.ToString() + ", IsFromAppOpen=" +
           (IsFromAppOpen ? "True" : "False") + ", IsFromPusher=" + (IsFromPusher ? "True" : "False") + "]";
}

}  // namespace Zidavo::Client
