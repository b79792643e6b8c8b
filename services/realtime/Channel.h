#pragma once
// Channels of the protocol client: event emitters whose listeners receive the
// channel's events with their data. Presence channels also keep the members
// that the service reports.
//
// Listeners are called on the socket's thread. The lists may be changed from
// any thread meanwhile: an emit calls the complete list it found.

#include "services/serialization/ISerializer.h"
#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "records/user/UserRecords.h"
#include "services/realtime/PusherTypes.h"

namespace Duvevoze::Client::Services::Realtime {

class Pusher;

class EventEmitter {
public:
    static constexpr std::string_view ClientEventPrefix = "client-";
    using Listener = std::function<void(const JsonValue& data)>;
    using GeneralListener = std::function<void(const std::string& eventName, const JsonValue& data)>;

    virtual ~EventEmitter() = default;

    // Listens to the client event "client-" + eventName only.
    void Bind(const std::string& eventName, Listener listener);
    // Listens to every event; general listeners run before the named ones.
    void BindAll(GeneralListener listener);
    // A listener's failure leaves EmitEvent: the listeners after it are not called.
    void EmitEvent(const PusherEvent& evt) const;

private:
    mutable std::mutex _listenersLock;
    std::map<std::string, std::vector<Listener>> _eventListeners;
    std::vector<GeneralListener> _generalListeners;
};

enum class ChannelType : std::int32_t { Public = 0, Private = 1, Presence = 2 };

class Channel : public EventEmitter, public std::enable_shared_from_this<Channel> {
public:
    Channel(std::string name, Pusher* pusher) : _pusher(pusher), Name(std::move(name)) {}

    virtual ChannelType GetChannelType() const = 0;
    // Confirmed by the service: IsSubscribed, then Subscribed (once).
    virtual void SubscriptionSucceeded(const PusherEvent& evt);

    bool IsSubscribed() const { return _isSubscribed.load(); }
    void Unsubscribe(bool remove);
    void Send(const std::string& eventName, const JsonValue& data);

    EventSource<Channel&> Subscribed;

protected:
    void MarkSubscribed() { _isSubscribed.store(true); }

private:
    friend class Pusher;
    void MarkUnsubscribed() { _isSubscribed.store(false); }
    Pusher* _pusher;
    // The client's liveness token: a channel kept after its client is gone
    // sends nothing (and never touches the client).
    std::weak_ptr<LifeToken> _clientLife;
    std::atomic<bool> _isSubscribed{false};

public:
    const std::string Name;
};

class PublicChannel final : public Channel {
public:
    using Channel::Channel;
    ChannelType GetChannelType() const override { return ChannelType::Public; }
};

class PrivateChannel final : public Channel {
public:
    using Channel::Channel;
    ChannelType GetChannelType() const override { return ChannelType::Private; }
};

// A member of a presence channel: the user record made from the service's user information.
struct Member : RecordModel::RecordOf<Member, ::Duvevoze::Common::UserDto> {
    Member() = default;
    // `userId` is a decimal text; when `userInfo` is given, "Name",
    // "DisplayName", "PictureSmall" ... "PictureXXLarge" (texts) and
    // "PlayerType" (an integer) are required.
    Member(const std::string& userId, const JsonValue* userInfo);
};

class PresenceChannel final : public Channel {
public:
    using Channel::Channel;
    using Members = std::map<std::int32_t, std::shared_ptr<const Member>>;

    ChannelType GetChannelType() const override { return ChannelType::Presence; }
    void SubscriptionSucceeded(const PusherEvent& evt) override;

    // A copy of the members; none until the subscription is confirmed.
    std::optional<Members> GetMembers() const;
    void AddMember(const PusherEvent& evt);
    void RemoveMember(const PusherEvent& evt);

    EventSource<const Member&, PresenceChannel&> MemberAdded;
    EventSource<std::int32_t, PresenceChannel&> MemberRemoved;

private:
    mutable std::mutex _membersLock;
    std::optional<Members> _members;
};

}  // namespace Duvevoze::Client::Services::Realtime
