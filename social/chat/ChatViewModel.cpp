#include "social/chat/ChatViewModel.h"

#include <array>

#include "core/registry/CommonServiceFactory.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "social/SocialSupport.h"
#include "social/block/BlockUserDialogViewModel.h"
#include "social/chat/ChatEvents.h"
#include "ui/framework/navigation/RootViewStack.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::PushMessageType;

bool IsBlank(const std::string& text) { return text.find_first_not_of(" \t\r\n") == std::string::npos; }

std::string TwoDigits(int n) { return (n < 10 ? "0" : "") + std::to_string(n); }

}  // namespace

std::string ChatContentViewModel::Message() const { return _message ? _message->Text.value_or("") : std::string(); }
bool ChatContentViewModel::IsSystem() const { return _message && _message->IsSystem; }
bool ChatContentViewModel::IsUser() const {
    return _message && !_message->IsSystem && _message->FromPlayerId == Social::SignedInUserId();
}
bool ChatContentViewModel::IsOpponent() const { return _message && !IsSystem() && !IsUser(); }

void ChatViewModel::Describe(Engine::ClassBuilder<ChatViewModel>& c) {
    c.Namespace("Zidavo.Client")
        .Property("Title", &ChatViewModel::Title)
        .Property("UserMessage", &ChatViewModel::UserMessage, &ChatViewModel::SetUserMessage)
        .Property("Messages",
                  [](const ChatViewModel& chat) {
                      std::vector<Engine::Value> rows;
                      for (auto& row : chat.Messages()) rows.push_back(Engine::Value::Box(std::move(row)));
                      return rows;
                  })
        .Property("Timestamp", [](const ChatViewModel& chat) { return chat.Timestamp().value_or(""); })
        .Method("Send", &ChatViewModel::Send)
        .Method("LoadEarlierMessages", &ChatViewModel::LoadEarlierMessages)
        .Method("ClearMessages", &ChatViewModel::ClearMessages)
        .Method("BlockUser", &ChatViewModel::BlockUser)
        .Method("CloseChat", &ChatViewModel::CloseChat);
}

void ChatViewModel::OnCreated() {
    ViewModel::OnCreated();
    CommonServiceFactory::Register<ChatViewModel>(*this);
}

void ChatViewModel::OnTeardown() {
    CommonServiceFactory::Unregister<ChatViewModel>(*this);
    ViewModel::OnTeardown();
}

void ChatViewModel::OnFirstFrame() {
    ViewModel::OnFirstFrame();
    const Engine::Ref<ChatViewModel> self(this);
    _onChanged = DomainEvents::Subscribe<ChatMessagesReceivedEvent>([self](const ChatMessagesReceivedEvent&) {
        if (self && self->Showing()) self->RaiseAllPropertiesChanged();
    });
    _onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([self](const PushMessageReceivedEvent& e) {
        if (self && self->_conversation && e.Message.Type == PushMessageType::MessageNew &&
            e.Message.GameId == self->_gameId && self->Showing())
            self->_conversation->DownloadMessages(std::nullopt, nullptr);
    });
}

bool ChatViewModel::Showing() const { return IsActiveAndEnabled() && GetGameObject().ActiveInHierarchy(); }

void ChatViewModel::Show(const std::string& gameId, std::int32_t opponentUserId, const std::string& opponentDisplayName) {
    _gameId = gameId;
    _opponentDisplayName = opponentDisplayName;
    _conversation = Conversation::GetForGameId(gameId, opponentUserId, opponentDisplayName);
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Push(this, false, true);
}

void ChatViewModel::OnWillTransitionIn() {
    ViewModel::OnWillTransitionIn();
    if (!_conversation) return;
    const Engine::Ref<ChatViewModel> self(this);
    _conversation->DownloadMessages(std::nullopt, [self] {
        if (self) self->RaiseAllPropertiesChanged();
    });
}

std::string ChatViewModel::Title() const {
    return FormatShownText(GetLocalizedString("ChatTitlev2", "Chat with {0}", "The chat screen's title"),
                           Social::EscapeRichText(_opponentDisplayName));
}

std::vector<ChatContentViewModel> ChatViewModel::Messages() const {
    std::vector<ChatContentViewModel> rows;
    if (!_conversation) return rows;
    for (const auto& message : _conversation->GetMessages()) rows.emplace_back(message);
    return rows;
}

std::string ChatViewModel::FormatTimestamp(const Duvevoze::Common::DateTime& time) {
    static constexpr std::array<const char*, 12> months{"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                                        "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    const int hour = time.Hour() % 12 == 0 ? 12 : time.Hour() % 12;
    return TwoDigits(time.Day()) + " " + months[static_cast<std::size_t>(time.Month() - 1)] + " " +
           std::to_string(time.Year()) + " " + std::to_string(hour) + ":" + TwoDigits(time.Minute()) +
           (time.Hour() < 12 ? " AM" : " PM");
}

std::optional<std::string> ChatViewModel::Timestamp() const {
    if (!_conversation || _conversation->GetMessages().empty()) return std::nullopt;
    return FormatTimestamp(_conversation->MostRecentMessageTime());
}

void ChatViewModel::SetUserMessage(std::string message) {
    _message = std::move(message);
    RaisePropertyChanged("UserMessage");
}

void ChatViewModel::Send() {
    if (!_conversation || IsBlank(_message)) return;
    _conversation->SendMessage(_message, nullptr);
    SetUserMessage("");
    RaisePropertyChanged("Messages");
}

void ChatViewModel::LoadEarlierMessages() {
    if (_conversation) _conversation->DownloadMessages(_conversation->OldestMessageTime(), nullptr);
}

void ChatViewModel::ClearMessages() {
    if (_conversation) _conversation->ClearMessages(nullptr);
}

void ChatViewModel::BlockUser() {
    if (!_conversation) return;
    const std::weak_ptr<Conversation> conversation = _conversation;
    BlockUserDialogViewModel::ShowDialog(_opponentDisplayName, [conversation] {
        if (const auto chat = conversation.lock()) chat->BlockUser();
    }, nullptr);
}

void ChatViewModel::CloseChat() {
    if (auto* stack = FindService<KivoGUI::RootViewStack>()) stack->Pop(nullptr);
}

}  // namespace Zidavo::Client
