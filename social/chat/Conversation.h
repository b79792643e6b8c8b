#pragma once
// The chat between the device player and the opponent of one online game:
// one object per game id for the whole process (GetForGameId), holding the
// messages downloaded so far, oldest first. Downloads ask for what is newer
// than the newest message held, or for an older page before a date; sends
// and clears go to the server; every change of the list raises
// ChatMessagesReceivedEvent with the game id. A MessageNew push for the game
// downloads the new messages. Nothing is kept on the device.
//
//   auto chat = Conversation::GetForGameId(gameId, opponentId, opponentName);
//   chat->DownloadMessages(std::nullopt, [] { ... });
//   chat->SendMessage("Good game", nullptr);
//
// Main thread: operations and request completions.
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "core/values/DateTime.h"
#include "gameplay/game/GamePorts.h"
#include "records/envelope/Error.h"
#include "records/game/MessageRecords.h"

namespace Zidavo::Client {

class Conversation final : public IConversation, public std::enable_shared_from_this<Conversation> {
public:
    using MessagePtr = std::shared_ptr<Duvevoze::Zidavo::Common::MessageDto>;
    using Messages = std::vector<MessagePtr>;
    using ErrorPtr = std::shared_ptr<const Duvevoze::Common::Error>;
    using SendDone = std::function<void(const ErrorPtr&, const MessagePtr&)>;

    // The registered conversation of `gameId`, made with these values when
    // there is none; a known one keeps its first values.
    static std::shared_ptr<Conversation> GetForGameId(const std::string& gameId, const std::string& opponentUserId,
                                                      const std::string& opponentDisplayName, const Messages& messages = {});
    static std::shared_ptr<Conversation> GetForGameId(const std::string& gameId, std::int32_t opponentUserId,
                                                      const std::string& opponentDisplayName, const Messages& messages = {});
    // The registered one, none when the game has no conversation yet.
    static std::shared_ptr<Conversation> Find(const std::string& gameId);
    static void ResetForTests();

    const std::string& GameId() const { return _gameId; }
    const std::string& RecipientId() const { return _recipientId; }
    const std::string& OpponentName() const { return _opponentName; }
    const Messages& GetMessages() const { return _messages; }
    MessagePtr MostRecentMessage() const { return _messages.empty() ? nullptr : _messages.back(); }
    MessagePtr OldestMessage() const { return _messages.empty() ? nullptr : _messages.front(); }
    // The message's creation time, the current time when there is none.
    Duvevoze::Common::DateTime MostRecentMessageTime() const;
    Duvevoze::Common::DateTime OldestMessageTime() const;

    // Older messages than `beforeDate` when given, else those newer than the
    // newest one held (the latest page when none is held).
    void DownloadMessages(std::optional<Duvevoze::Common::DateTime> beforeDate, std::function<void()> onComplete);
    // Merges; true (and the list sorted, the event raised) when one was new.
    bool ReceiveMessages(const Messages& newMessages);
    void SendMessage(const std::string& content, SendDone onComplete);
    // To any game's opponent without a conversation object.
    static void SendMessage(const std::string& gameId, const std::string& recipientPlayerId, const std::string& content,
                            SendDone onComplete);
    void ClearMessages(std::function<void()> onComplete);
    // Blocks the opponent by id through the block list.
    void BlockUser();

    Conversation(std::string gameId, std::string recipientId, std::string opponentName, const Messages& messages);

private:
    void Changed();
    void Append(const MessagePtr& message);

    std::string _gameId;
    std::string _recipientId;
    std::string _opponentName;
    Messages _messages;
    std::set<std::int64_t> _existingMessageIds;
    Duvevoze::Client::Services::DomainEventSubscription _onPush;
};

// The chat layer's conversations as gameplay asks for them.
class Conversations final : public IConversations {
public:
    std::shared_ptr<IConversation> GetForGameId(const std::string& gameId, int opponentUserId,
                                                const std::string& opponentDisplayName) override {
        return Conversation::GetForGameId(gameId, opponentUserId, opponentDisplayName);
    }
};

}  // namespace Zidavo::Client
