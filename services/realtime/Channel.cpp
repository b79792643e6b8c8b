/*
 * Delivers channel events to bound listeners and keeps the member map of presence channels. The
 * listener lists and the member map each have a mutex, the subscribed flag is atomic, and
 * callbacks run after the locks are released. A presence confirmation stores the member map first
 * and then marks the channel subscribed; joins and leaves change the map only once it exists.
 * Outgoing calls reach the client only while its life token lasts.
 */
#include "services/realtime/Channel.h"

#include <stdexcept>

#include "services/realtime/Pusher.h"

namespace Duvevoze::Client::Services::Realtime {

// The prefix is part of the key: Bind("move") is found by an event named "client-move", not by one
// named "move".
void EventEmitter::Bind(const std::string& eventName, Listener listener) {
    std::lock_guard<std::mutex> g(_listenersLock);
    _eventListeners[std::string(ClientEventPrefix) + eventName].push_back(std::move(listener));
}

void EventEmitter::BindAll(GeneralListener listener) {
    std::lock_guard<std::mutex> g(_listenersLock);
    _generalListeners.push_back(std::move(listener));
}

// Copies of the lists are called with the lock released, so a listener may bind another one
// without a deadlock; the new one first hears the next event.
void EventEmitter::EmitEvent(const PusherEvent& evt) const {
    std::vector<GeneralListener> general;
    std::vector<Listener> named;
    {
        std::lock_guard<std::mutex> g(_listenersLock);
        general = _generalListeners;
        if (const auto it = _eventListeners.find(evt.Event); it != _eventListeners.end()) named = it->second;
    }
    for (const auto& listener : general) listener(evt.Event, evt.Data);
    for (const auto& listener : named) listener(evt.Data);
}

void Channel::SubscriptionSucceeded(const PusherEvent&) {
    // exchange lets one caller through, so a repeated confirmation raises nothing until the flag
    // has been cleared again.
    if (_isSubscribed.exchange(true)) return;
    Subscribed.Raise(*this);
}

void Channel::Unsubscribe(bool remove) {
    _isSubscribed.store(false);
    // An empty weak_ptr counts as expired too, so a channel that was never given a token calls
    // nothing.
    if (!_clientLife.expired()) _pusher->Unsubscribe(*this, remove);
}

void Channel::Send(const std::string& eventName, const JsonValue& data) {
    if (!_clientLife.expired()) _pusher->Send(Name, std::string(ClientEventPrefix) + eventName, data);
}

namespace {

// The data of a presence message: a JSON text holding an object.
JsonValue DataObject(const PusherEvent& evt) {
    if (!evt.Data.is_string()) throw std::runtime_error("presence data of " + evt.Event + " is not a JSON text");
    JsonValue data = JsonValue::parse(evt.Data.get_ref<const std::string&>());
    if (!data.is_object()) throw std::runtime_error("presence data of " + evt.Event + " is not an object");
    return data;
}

std::string RequiredText(const JsonValue& info, const char* name) {
    return info.at(name).get<std::string>();
}

// stoll stops at the first character it cannot use, so the used count is compared with the length:
// "12a" gives 12 with 2 of 3 characters used and is refused. Text without a number throws from
// stoll itself.
std::int32_t ParseUserId(const std::string& text) {
    std::size_t used = 0;
    const long long value = std::stoll(text, &used);
    if (used != text.size() || value < INT32_MIN || value > INT32_MAX)
        throw std::out_of_range("user id " + text + " is not a 32-bit number");
    return static_cast<std::int32_t>(value);
}

}  // namespace

Member::Member(const std::string& userId, const JsonValue* userInfo) {
    Id = ParseUserId(userId);
    // Without user information only Id is set; the other fields keep their defaults.
    if (userInfo == nullptr || userInfo->is_null()) return;
    Name = RequiredText(*userInfo, "Name");
    DisplayName = RequiredText(*userInfo, "DisplayName");
    auto picture = std::make_shared<::Duvevoze::Common::UserPicture>();
    picture->Small = RequiredText(*userInfo, "PictureSmall");
    picture->Medium = RequiredText(*userInfo, "PictureMedium");
    picture->Large = RequiredText(*userInfo, "PictureLarge");
    picture->XLarge = RequiredText(*userInfo, "PictureXLarge");
    picture->XXLarge = RequiredText(*userInfo, "PictureXXLarge");
    UserPicture = std::move(picture);
    const auto type = userInfo->at("PlayerType").get<std::int64_t>();
    // Checked before the cast to the enum: 2 is accepted, 3 throws.
    if (type < 0 || type > 2) throw std::out_of_range("PlayerType " + std::to_string(type) + " is not a player type");
    PlayerType = static_cast<::Duvevoze::Common::PlayerType>(type);
}

void PresenceChannel::SubscriptionSucceeded(const PusherEvent& evt) {
    // A repeated confirmation must not replace a map that joins and leaves have kept up to date
    // since.
    if (IsSubscribed()) return;
    const JsonValue data = DataObject(evt);
    Members members;
    const JsonValue& hash = data.at("presence").at("hash");
    for (const auto& [id, info] : hash.items()) {
        auto member = std::make_shared<const Member>(id, &info);
        members[member->Id] = std::move(member);
    }
    {
        // The map is built in full before this point, so a bad entry throws with the old state
        // untouched. Storing it before the base call lets Subscribed handlers find it through
        // GetMembers.
        std::lock_guard<std::mutex> g(_membersLock);
        _members = std::move(members);
    }
    Channel::SubscriptionSucceeded(evt);
}

std::optional<PresenceChannel::Members> PresenceChannel::GetMembers() const {
    std::lock_guard<std::mutex> g(_membersLock);
    return _members;
}

void PresenceChannel::AddMember(const PusherEvent& evt) {
    const JsonValue data = DataObject(evt);
    const auto info = data.find("user_info");
    // The info pointer refers into `data`, which outlives the constructor call.
    auto member = std::make_shared<const Member>(data.at("user_id").get<std::string>(),
                                                 info == data.end() ? nullptr : &*info);
    {
        std::lock_guard<std::mutex> g(_membersLock);
        // Before the confirmation there is no map: such a member waits for the
        // confirmation's own list. [dc:presence-member-before-confirm]
        if (!_members) return;
        (*_members)[member->Id] = member;
    }
    // Raised outside the lock, so a handler can call GetMembers. A join for an id already present
    // replaces the record and is raised again.
    MemberAdded.Raise(*member, *this);
}

void PresenceChannel::RemoveMember(const PusherEvent& evt) {
    const JsonValue data = DataObject(evt);
    const std::int32_t id = ParseUserId(data.at("user_id").get<std::string>());
    {
        std::lock_guard<std::mutex> g(_membersLock);
        // erase returns 0 for an id that is not in the map, so a leave is raised only for a member
        // that was held.
        if (!_members || _members->erase(id) == 0) return;
    }
    MemberRemoved.Raise(id, *this);
}

}  // namespace Duvevoze::Client::Services::Realtime
