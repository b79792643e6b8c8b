#pragma once
// The chat screen of one game: the opponent's name in the title, the
// messages oldest first (one row each, the player's, the opponent's or the
// system's), the time of the latest message, and the player's commands: send
// what was typed, load an earlier page, clear the chat, block the opponent
// (after a confirmation), close. One long-lived screen that Show re-targets
// at another game; it downloads what is new each time it comes in and when a
// MessageNew push for its game arrives while it shows.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "social/chat/Conversation.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// One message row.
class ChatContentViewModel {
public:
    explicit ChatContentViewModel(Conversation::MessagePtr message) : _message(std::move(message)) {}
    // The text as written (the screen escapes nothing itself: see ChatViewModel::Rows).
    std::string Message() const;
    bool IsSystem() const;
    bool IsUser() const;
    bool IsOpponent() const;
    const Conversation::MessagePtr& Data() const { return _message; }

private:
    Conversation::MessagePtr _message;
};

class ChatViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ChatViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ChatViewModel>& c);

    // Re-targets the screen at the game and pushes it on the root view stack.
    void Show(const std::string& gameId, std::int32_t opponentUserId, const std::string& opponentDisplayName);

    std::string Title() const;
    std::vector<ChatContentViewModel> Messages() const;
    // "dd MMM yyyy h:mm tt" of the latest message; none without messages.
    std::optional<std::string> Timestamp() const;
    const std::string& UserMessage() const { return _message; }
    void SetUserMessage(std::string message);
    const std::string& GameId() const { return _gameId; }
    const std::string& OpponentDisplayName() const { return _opponentDisplayName; }
    const std::shared_ptr<Conversation>& GetConversation() const { return _conversation; }

    void Send();
    void LoadEarlierMessages();
    void ClearMessages();
    void BlockUser();
    void CloseChat();

    static std::string FormatTimestamp(const Duvevoze::Common::DateTime& time);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;
    void OnWillTransitionIn() override;

private:
    bool Showing() const;

    std::shared_ptr<Conversation> _conversation;
    std::string _gameId;
    std::string _opponentDisplayName;
    std::string _message;
    Duvevoze::Client::Services::DomainEventSubscription _onChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onPush;
};

}  // namespace Zidavo::Client
