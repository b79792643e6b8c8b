#pragma once
// The chat screen of one game: the opponent's name in the title, the
// messages oldest first (one row each, the player's, the opponent's or the
// system's), the time of the latest message, and the player's commands: send
// what was typed, load an earlier page, clear the chat, block the opponent
// (after a confirmation), close. One long-lived screen that Show re-targets
// at another game; it downloads what is new each time it comes in and when a
// MessageNew push for its game arrives while it shows. The text the player
// types lives in `UserMessage` and in the screen's text input.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "engine/ui/controls/InputField.h"
#include "social/chat/Conversation.h"
#include "ui/framework/viewmodel/ViewModel.h"

namespace Zidavo::Client {

// One message row, given the message as its data: the player's, the
// opponent's or the system's (exactly one holds).
class ChatContentViewModel : public KivoGUI::ViewModel {
    ENGINE_CLASS(ChatContentViewModel, KivoGUI::ViewModel)
public:
    static void Describe(Engine::ClassBuilder<ChatContentViewModel>& c);

    void SetData(const Engine::Value& data) override;
    // The text as written (the screen escapes nothing itself).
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
    // The conversation's messages, oldest first.
    std::vector<Conversation::MessagePtr> Messages() const;
    // One row per message, in the list's order (made afresh as the list changes).
    std::vector<ChatContentViewModel*> Rows();
    // "dd MMM yyyy h:mm tt" of the latest message in local time, in the
    // player's language; none without messages.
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

    // The time in the device's local time (a time not marked local is converted),
    // with the month and the AM/PM marks of `language` ("en" for one not known).
    static std::string FormatTimestamp(const Duvevoze::Common::DateTime& time, const std::string& language = "en");
    Engine::UI::InputField* InputTextField() const { return _inputTextField.Get(); }

    // Where the message rows go: the scene's message list, else the screen itself.
    Engine::Ref<Engine::GameObject> _messageList;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;
    void OnWillTransitionIn() override;

private:
    bool Showing() const;
    Engine::GameObject& RowsParent();
    void SyncRows();
    void RaiseChanged();

    std::shared_ptr<Conversation> _conversation;
    std::string _gameId;
    std::string _opponentDisplayName;
    std::string _message;
    Engine::Ref<Engine::UI::InputField> _inputTextField;
    Duvevoze::Client::Services::DomainEventSubscription _onChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onPush;
};

}  // namespace Zidavo::Client
