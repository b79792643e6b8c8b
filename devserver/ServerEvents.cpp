#include "devserver/ServerEvents.h"

#include "devserver/PushStandIn.h"

namespace Dice::Testing {

void ServerEvents::Send(int userId, std::string_view eventName, const Bytes& record) const {
    if (_realtime) _realtime->PublishServerEvent(UserChannel(userId), std::string(eventName), record);
}

std::optional<ScriptedReply> AnswerRealtimeAuthorization(const RecordedRequest& request, AccountServerFake& accounts,
                                                         LoopbackPusherServer& realtime) {
    if (request.Route() != "pusher/authenticate") return std::nullopt;
    std::string channel;
    try {
        for (const auto& field : ReadProtoFields(request.PlainBody))
            if (field.Number == 1) channel = field.Text();
    } catch (const std::exception&) {
        return ErrorReply(-14, "The body could not be read.");
    }
    // Anyone could otherwise read another user's events by asking for their channel.
    const auto user = accounts.SignedInAs(request);
    // A user's channels are the server events' and the pushes'.
    if (!user || (channel != ServerEvents::UserChannel(user->Id) && channel != PushStandIn::ChannelOf(user->Id)))
        return ScriptedReply::Envelope(ErrorEnvelope(403, 403, "Forbidden"), 403);
    return realtime.AuthorizeReply(request);
}

}  // namespace Dice::Testing
