/*
 * Keeps one shared conversation per game and syncs it with the server. Downloads, sent messages
 * and clears all end in the same two members, the message list and the set of known ids, which
 * must change together. Each change is followed by Changed, which announces it as an event for
 * screens to react to. Network callbacks hold the conversation weakly and take a strong reference
 * while they work. The list runs oldest first, and the front and back are read as the oldest and
 * newest message.
 */
#include "social/chat/Conversation.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <ctime>
#include <map>

#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/time/DateTimeExtensions.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/Registry.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "social/block/BlockedManager.h"
#include "social/chat/ChatEvents.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::DateTime;
using Duvevoze::Common::DateTimeKind;
using Duvevoze::Common::TimeSpan;
using Duvevoze::Common::LoggerExtensions;
using Duvevoze::Zidavo::Common::MessageConversationRequest;
using Duvevoze::Zidavo::Common::MessageCreateRequest;
using Duvevoze::Zidavo::Common::MessageDto;
using Duvevoze::Zidavo::Common::MessageDtosResponse;
using Duvevoze::Zidavo::Common::MessagesUpdateRequest;
using Duvevoze::Zidavo::Common::PushMessageType;
using Modules::Networking::DiceNetworkRequestFactory;

std::shared_ptr<Duvevoze::Common::ILogger> ConversationLog() { return Duvevoze::Common::LogManager::GetLogger("Conversation"); }

// The map owns its conversations, so each lives on after its screen has closed, until
// ResetForTests empties the map. Being a local static, it is created on first use.
std::map<std::string, std::shared_ptr<Conversation>>& Registry() {
    static std::map<std::string, std::shared_ptr<Conversation>> conversations;
    return conversations;
}

// Decimal digits with an optional sign, nothing around them, inside 32 bits.
std::optional<std::int32_t> ParseId(const std::string& text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, value);
    // The end check rejects trailing characters: "42" gives 42, while "42a" stops after two digits
    // and gives none. A minus is accepted, but a plus or a leading space is not, and "3000000000"
    // fails as out of range.
    if (error != std::errc() || at != end || text.empty()) return std::nullopt;
    return value;
}

// Gives 0 when nobody is signed in.
std::int32_t SignedInUserId() {
    const auto& user = UserService::Instance().User();
    return user ? user->Id : 0;
}

DiceNetworkRequestFactory* Factory() { return FindService<DiceNetworkRequestFactory>(); }

// The device's local time now: the stand-in for the times of an empty chat.
DateTime LocalNow() {
    const DateTime utc = DateTime::UtcNow();
    const std::time_t seconds = static_cast<std::time_t>((utc.Ticks() - DateTime::UnixEpochTicks) / TimeSpan::TicksPerSecond);
    std::tm local{};
    if (localtime_r(&seconds, &local) == nullptr) return utc;
    // Marked as local so that DownloadMessages knows to turn it back into UTC when it serves as
    // the before date.
    return DateTime(utc.Ticks() + static_cast<std::int64_t>(local.tm_gmtoff) * TimeSpan::TicksPerSecond, DateTimeKind::Local);
}

}  // namespace

// The messages are taken in the order given, without sorting, so the caller passes them oldest
// first. Null entries are dropped because the sort in ReceiveMessages reads every message's date.
Conversation::Conversation(std::string gameId, std::string recipientId, std::string opponentName, const Messages& messages)
    : _gameId(std::move(gameId)), _recipientId(std::move(recipientId)), _opponentName(std::move(opponentName)) {
    for (const auto& message : messages) {
        if (!message) continue;
        _messages.push_back(message);
        _existingMessageIds.insert(message->MessageId);
    }
}

std::shared_ptr<Conversation> Conversation::GetForGameId(const std::string& gameId, const std::string& opponentUserId,
                                                         const std::string& opponentDisplayName, const Messages& messages) {
    auto& registry = Registry();
    // For a game already known, the other arguments are ignored: the opponent and messages of the
    // first call stay.
    if (auto found = registry.find(gameId); found != registry.end()) return found->second;
    auto conversation = std::make_shared<Conversation>(gameId, opponentUserId, opponentDisplayName, messages);
    // The subscription is stored in the conversation itself, so a strong capture would be a cycle
    // that keeps it alive for good.
    std::weak_ptr<Conversation> weak = conversation;
    conversation->_onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([weak](const PushMessageReceivedEvent& e) {
        const auto self = weak.lock();
        if (self && e.Message.Type == PushMessageType::MessageNew && e.Message.GameId == self->_gameId)
            self->DownloadMessages(std::nullopt, nullptr);
    });
    registry.emplace(gameId, conversation);
    return conversation;
}

std::shared_ptr<Conversation> Conversation::GetForGameId(const std::string& gameId, std::int32_t opponentUserId,
                                                         const std::string& opponentDisplayName, const Messages& messages) {
    return GetForGameId(gameId, std::to_string(opponentUserId), opponentDisplayName, messages);
}

// Unlike GetForGameId, this does not create a conversation; an unknown game gives null.
std::shared_ptr<Conversation> Conversation::Find(const std::string& gameId) {
    const auto found = Registry().find(gameId);
    return found == Registry().end() ? nullptr : found->second;
}

void Conversation::ResetForTests() { Registry().clear(); }

// For an empty chat this is the current local time, so a caller that shows it must check for
// messages first.
DateTime Conversation::MostRecentMessageTime() const {
    return _messages.empty() || !_messages.back() ? LocalNow() : _messages.back()->CreatedDate;
}

DateTime Conversation::OldestMessageTime() const {
    return _messages.empty() || !_messages.front() ? LocalNow() : _messages.front()->CreatedDate;
}

// Works in two directions. With a date it asks for an earlier page. Without one it asks for what
// follows the newest message held: with ids 11, 12 and 13 in the list, AfterId is 13. An empty
// chat sets neither bound.
void Conversation::DownloadMessages(std::optional<DateTime> beforeDate, std::function<void()> onComplete) {
    MessageConversationRequest request;
    request.GameId = _gameId;
    request.SenderUserId = SignedInUserId();
    const auto recipient = ParseId(_recipientId);
    if (!recipient) return LoggerExtensions::Error(*ConversationLog(), "Chat recipient user id is not parseable as an integer");
    request.RecipientUserId = *recipient;
    // The query's date carries no zone and the server reads it as UTC: a local
    // time goes as the same moment in UTC. [dc:chat-before-date-utc]
    if (beforeDate)
        request.BeforeDate = beforeDate->Kind() == DateTimeKind::Local ? Duvevoze::Common::DateTimeExtensions::ToUniversalTime(*beforeDate) : *beforeDate;
    else if (const auto newest = MostRecentMessage()) request.AfterId = newest->MessageId;
    auto* factory = Factory();
    if (!factory) return;
    // The reply may come after the conversation is gone. It is then dropped, but onComplete still
    // runs.
    std::weak_ptr<Conversation> weak = weak_from_this();
    NetworkService::QueueNetworkRequest(factory->GetMessage(
        _gameId, request, [weak, onComplete](const ErrorPtr& error, const auto& envelope) {
            const auto self = weak.lock();
            if (!envelope && !error) LoggerExtensions::Error(*ConversationLog(), "Null response for chat GetMessages request");
            else if (error) LoggerExtensions::Warn(*ConversationLog(), "Could not get messages: " + error->ToString());
            else if (self && envelope->Data && envelope->Data->Messages && !envelope->Data->Messages->empty())
                self->ReceiveMessages(Messages(envelope->Data->Messages->begin(), envelope->Data->Messages->end()));
            // Runs for a failed or empty reply too, and after the messages are in, so the caller
            // can read the list right away.
            if (onComplete) onComplete();
        }));
}

// Known ids are skipped, which makes overlapping downloads harmless: holding 1 and 2, a reply with
// 2 and 3 adds just 3. Ids enter the set as the loop goes, so a repeat within one reply is caught
// as well. Returns whether anything was added.
bool Conversation::ReceiveMessages(const Messages& newMessages) {
    bool added = false;
    for (const auto& message : newMessages) {
        if (!message || _existingMessageIds.count(message->MessageId)) continue;
        _messages.push_back(message);
        _existingMessageIds.insert(message->MessageId);
        added = true;
    }
    if (!added) return false;
    // Needed because an earlier page is appended behind newer messages, while the oldest and
    // newest times are read from the ends of the list. Being stable, the sort keeps messages with
    // equal dates in the order they arrived.
    std::stable_sort(_messages.begin(), _messages.end(),
                     [](const MessagePtr& a, const MessagePtr& b) { return a->CreatedDate < b->CreatedDate; });
    Changed();
    return true;
}

void Conversation::Append(const MessagePtr& message) {
    // Entered into the id set too, so that a download in flight that brings
    // the same message does not add it a second time. [dc:chat-sent-id-kept]
    if (!_existingMessageIds.insert(message->MessageId).second) return;
    // Goes to the end as the newest message. The next download that adds something sorts the whole
    // list again.
    _messages.push_back(message);
    Changed();
}

// Call this after the list and the id set are both up to date: the event carries just the game id,
// and listeners read the messages from the conversation.
void Conversation::Changed() {
    ChatMessagesReceivedEvent changed;
    changed.GameId = _gameId;
    DomainEvents::Raise(changed);
}

void Conversation::SendMessage(const std::string& content, SendDone onComplete) {
    std::weak_ptr<Conversation> weak = weak_from_this();
    SendMessage(_gameId, _recipientId, content, [weak, onComplete](const ErrorPtr& error, const MessagePtr& message) {
        // What is added is the message the server returned, with its id and date, not the text as
        // typed. It is in the list before onComplete runs.
        if (const auto self = weak.lock(); self && message) self->Append(message);
        if (onComplete) onComplete(error, message);
    });
}

// Needs no conversation, so a message can be sent to a game whose chat was never opened. The
// result goes to onComplete alone.
void Conversation::SendMessage(const std::string& gameId, const std::string& recipientPlayerId, const std::string& content,
                               SendDone onComplete) {
    const auto recipient = ParseId(recipientPlayerId);
    if (!recipient) return LoggerExtensions::Error(*ConversationLog(), "Chat unable to send to non integer recipientPlayerId");
    auto request = std::make_shared<MessageCreateRequest>();
    request->GameId = gameId;
    request->SenderPlayerId = SignedInUserId();
    request->RecipientPlayerId = *recipient;
    request->Message = content;
    auto* factory = Factory();
    if (!factory) return;
    NetworkService::QueueNetworkRequest(
        factory->SendMessage(gameId, request, [onComplete](const ErrorPtr& error, const auto& envelope) {
            if (error) LoggerExtensions::Warn(*ConversationLog(), "Could not send message: " + error->ToString());
            // The message is passed on just for a reply without an error; otherwise the callback
            // gets null, which keeps the member SendMessage from appending.
            if (onComplete) onComplete(error, envelope && !error ? envelope->Data : nullptr);
        }));
}

void Conversation::ClearMessages(std::function<void()> onComplete) {
    const auto recipient = ParseId(_recipientId);
    if (!recipient) return LoggerExtensions::Error(*ConversationLog(), "Unable to clear messages with non integer recipient id");
    auto request = std::make_shared<MessagesUpdateRequest>();
    request->GameId = _gameId;
    request->RecipientId = *recipient;
    // The cutoff comes from the estimated server time rather than the device clock, which may be
    // set wrong.
    const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
        NetworkService::ApproximateServerTime().time_since_epoch());
    request->Cutoff = DateTime::FromUnixMilliseconds(now.count());
    request->UnreadCount = 0;
    auto* factory = Factory();
    if (!factory) return;
    std::weak_ptr<Conversation> weak = weak_from_this();
    NetworkService::QueueNetworkRequest(factory->ClearMessages(_gameId, request, [weak, onComplete](const ErrorPtr& error, const auto&) {
        const auto self = weak.lock();
        if (error) {
            LoggerExtensions::Warn(*ConversationLog(), "Could not clear messages: " + error->ToString());
        } else if (self) {
            // Emptied once the server has accepted, so a failed request leaves the chat as it was.
            // The ids must go with the messages: with the list empty the next download has no
            // AfterId, and an id left in the set would make ReceiveMessages skip that message.
            self->_messages.clear();
            self->_existingMessageIds.clear();
            self->Changed();
        }
        if (onComplete) onComplete();
    }));
}

void Conversation::BlockUser() {
    // By the opponent's id: a display name need not be unique. [dc:block-by-id]
    auto* blocked = FindService<BlockedManager>();
    // A recipient id that is not a number blocks nobody. The name is passed along with the id.
    const auto id = ParseId(_recipientId);
    if (blocked && id) blocked->BlockBuddyById(*id, _opponentName);
}

}  // namespace Zidavo::Client
