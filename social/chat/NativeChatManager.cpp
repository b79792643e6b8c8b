/*
 * Feeds the conversation held for one game to the native chat screen and turns the screen's
 * callbacks into operations on that conversation. Show resets the state, starts the screen and
 * downloads. When the download completes, Deliver sends the whole list, at once if the screen has
 * reported ready, otherwise from a routine that waits. Later changes and pushes go through Deliver
 * too. The counter _delivery ties these paths together: raising it makes a routine that still
 * waits give up.
 */
#include "social/chat/NativeChatManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"
#include "gameplay/ports/PushMessageEvents.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/LocalizedText.h"
#include "social/SocialSupport.h"
#include "social/block/BlockUserDialogViewModel.h"
#include "social/block/BlockedManager.h"
#include "social/chat/ChatEvents.h"
#include "social/chat/NativeChatPayloads.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Zidavo::Common::PushMessageType;

}  // namespace

// Passes the texts on as engine values. A bridge error ends here, so callers can't tell whether
// the screen received anything.
void NativeChatInterfaceAndroid::Call(const char* method, std::vector<std::string> arguments) {
    std::vector<Engine::Value> values;
    for (auto& argument : arguments) values.emplace_back(std::move(argument));
    try {
        _bridge.Call(_nativeChatClass.value_or(ChatClass), method, false, std::move(values));
    } catch (const Engine::NativeBridgeError&) {
        // A device without the native screen: nothing shows it.
    }
}

void NativeChatInterfaceAndroid::Show() {
    try {
        // A failed start is swallowed as in Call, so the manager's Show goes on to its download.
        _bridge.Call(MainActivityClass, "startChat");
    } catch (const Engine::NativeBridgeError&) {
    }
    if (!_nativeChatClass) _nativeChatClass = ChatClass;
}

void NativeChatInterfaceAndroid::HandleMessageSendSucceeded(const std::string& base64) { Call("messagesSent", {base64}); }
void NativeChatInterfaceAndroid::HandleMessageSendFailed(const std::string& messageId) {
    Call("messagesSentFailed", {messageId});
}
void NativeChatInterfaceAndroid::HandleMessagesLoadSucceeded(const std::string& base64) {
    Call("messagesLoaded", {base64});
}
void NativeChatInterfaceAndroid::HandleMessagesLoadFailed(const std::string& errorTitle, const std::string& errorDescription) {
    Call("messagesLoadedFailed", {errorTitle, errorDescription});
}

// The quoted texts are the names the screen calls by, so a member may be renamed only if its text
// stays as it is.
void NativeChatManager::Describe(Engine::ClassBuilder<NativeChatManager>& c) {
    c.Namespace("Zidavo.Client")
        .Mark<RegisteredSingleton>()
        .Method("HandleNativeReady", &NativeChatManager::HandleNativeReady)
        .Method("SendChatMessage", &NativeChatManager::SendChatMessage)
        .Method("LoadMoreMessages", &NativeChatManager::LoadMoreMessages)
        .Method("ClearMessages", &NativeChatManager::ClearMessages)
        .Method("BlockUser", &NativeChatManager::BlockUser)
        .Method("EndChat", &NativeChatManager::EndChat);
}

void NativeChatManager::OnCreated() {
    Component::OnCreated();
    // Registered under both types: the concrete class, and the INativeChat port for code that asks
    // only for that. OnTeardown must undo both.
    CommonServiceFactory::Register<NativeChatManager>(*this);
    CommonServiceFactory::Register<INativeChat>(*this);
}

void NativeChatManager::OnTeardown() {
    CommonServiceFactory::Unregister<INativeChat>(*this);
    CommonServiceFactory::Unregister<NativeChatManager>(*this);
    Component::OnTeardown();
}

void NativeChatManager::OnFirstFrame() {
    Component::OnFirstFrame();
    const Engine::Ref<NativeChatManager> self(this);
    _onChanged = DomainEvents::Subscribe<ChatMessagesReceivedEvent>([self](const ChatMessagesReceivedEvent&) {
        // A change before the ready signal needs no delivery here, because a waiting delivery
        // builds its payload only when it is sent.
        if (self && self->_isOpen && self->_isNativeReady && self->_conversation) self->Deliver();
    });
    _onPush = DomainEvents::Subscribe<PushMessageReceivedEvent>([self](const PushMessageReceivedEvent& e) {
        if (!self || e.Message.Type != PushMessageType::MessageNew || e.Message.GameId != self->_gameId) return;
        if (!self->_isOpen || !self->_isNativeReady || !self->_conversation) return;
        self->_conversation->DownloadMessages(std::nullopt, [self] {
            if (self) self->Deliver();
        });
    });
}

void NativeChatManager::Show(const std::string& gameId, const std::string& opponentUserId,
                             const std::string& opponentDisplayName, const std::optional<std::string>& recipientImageUrl,
                             const std::optional<std::string>& deviceImageUrl) {
    _opponentUserId = opponentUserId;
    _gameId = gameId;
    _opponentDisplayName = opponentDisplayName;
    _opponentImageUrl = recipientImageUrl;
    _deviceImageUrl = deviceImageUrl;
    // A game already known returns its existing conversation with the values it was first made
    // with. The payload therefore takes the opponent's id and name from this object's fields.
    _conversation = Conversation::GetForGameId(gameId, opponentUserId, opponentDisplayName);
    // The state is reset before the screen is started, so a ready signal that comes during the
    // start is not overwritten.
    _isNativeReady = false;
    _isOpen = true;
    _delivery += 1;  // a delivery still waiting was for the screen before
    _nativeChatInterface = std::make_unique<NativeChatInterfaceAndroid>(GetWorld().GetNativeBridge());
    _nativeChatInterface->Show();
    const Engine::Ref<NativeChatManager> self(this);
    // Delivering from the completion, and not only on a change event, lets messages held from
    // earlier reach a newly opened screen.
    _conversation->DownloadMessages(std::nullopt, [self] {
        if (self) self->Deliver();
    });
}

// Without a registered BlockedManager the opponent counts as not blocked.
bool NativeChatManager::IsCurrentRecipientBlocked() const {
    auto* blocked = FindService<BlockedManager>();
    return blocked && blocked->IsUserBlocked(_opponentUserId);
}

// An error without a message goes out with an empty description. Before the first Show there is no
// interface and nothing is sent.
void NativeChatManager::SendMessagesLoadingFailureToNative(const Duvevoze::Common::Error& error) {
    if (_nativeChatInterface)
        _nativeChatInterface->HandleMessagesLoadFailed(
            GetLocalizedString("ChatLoadMessagesErrorTitle", "Oops!", "The native chat's loading failure"),
            error.Message.value_or(""));
}

std::string NativeChatManager::ConversationPayload() const {
    NativeChat::ConversationInfo info;
    info.DeviceUserId = Social::SignedInUserId();
    info.DeviceImageUrl = _deviceImageUrl;
    info.RecipientUserId = _opponentUserId;
    info.RecipientImageUrl = _opponentImageUrl;
    info.RecipientName = _opponentDisplayName;
    info.IsRecipientBlocked = IsCurrentRecipientBlocked();
    // A named empty list lets both branches below yield a reference, so the held messages are not
    // copied.
    static const Conversation::Messages none;
    return NativeChat::EncodeBase64(NativeChat::ConversationJson(info, _conversation ? _conversation->GetMessages() : none));
}

void NativeChatManager::Deliver() {
    // Only the newest delivery waits: each sends the whole conversation as it
    // is then, so an older one has nothing to add. [dc:native-chat-one-delivery]
    const int delivery = ++_delivery;
    // The counter was raised even for this direct send, so a routine still waiting ends instead of
    // sending the same list again.
    if (_isNativeReady) {
        if (_nativeChatInterface) _nativeChatInterface->HandleMessagesLoadSucceeded(ConversationPayload());
        return;
    }
    StartRoutine(SendMessagesToNativeWhenReady(delivery));
}

// Holds one delivery back until the screen is ready. If delivery 3 waits and Deliver runs again,
// _delivery becomes 4, so routine 3 wakes and returns without sending while routine 4 goes on
// waiting.
Engine::Routine NativeChatManager::SendMessagesToNativeWhenReady(int delivery) {
    const Engine::Ref<NativeChatManager> self(this);
    auto readyOrDropped = Engine::WaitUntil([self, delivery] { return !self || self->_isNativeReady || self->_delivery != delivery; });
    co_await readyOrDropped;
    // The wait ends for several reasons. Once a vanished object and a newer delivery are ruled
    // out, the ready signal is the one left.
    if (!self || self->_delivery != delivery || !self->_isOpen || !self->_nativeChatInterface) co_return;
    self->_nativeChatInterface->HandleMessagesLoadSucceeded(self->ConversationPayload());
}

// Sends nothing itself: a waiting routine sees the flag and sends.
void NativeChatManager::HandleNativeReady() { _isNativeReady = true; }

void NativeChatManager::SendChatMessage(const std::string& msg) {
    const auto parsed = NativeChat::ParseSendCallback(msg);
    // A malformed callback is dropped without an answer, as its native id was not obtained.
    if (!parsed || !_conversation) return;
    const std::string nativeId = parsed->second;
    const Engine::Ref<NativeChatManager> self(this);
    // Copied now, so an answer that arrives after Show moved to another opponent still carries the
    // id this text was sent to.
    const std::string conversationId = _opponentUserId;
    _conversation->SendMessage(parsed->first, [self, nativeId, conversationId](const auto& error, const auto& message) {
        if (!self || !self->_nativeChatInterface) return;
        // A failure is reported under the screen's own id, a success as the JSON of the message
        // the send returned.
        if (error || !message) return self->_nativeChatInterface->HandleMessageSendFailed(nativeId);
        self->_nativeChatInterface->HandleMessageSendSucceeded(
            NativeChat::EncodeBase64(NativeChat::MessageJson(*message, conversationId)));
    });
}

void NativeChatManager::LoadMoreMessages() {
    // No completion is needed, since added messages raise the change event and that delivers. With
    // no message held, OldestMessageTime is the current time, so the page before now is asked for.
    if (_conversation) _conversation->DownloadMessages(_conversation->OldestMessageTime(), nullptr);
}

void NativeChatManager::ClearMessages() {
    if (_conversation) _conversation->ClearMessages(nullptr);
}

void NativeChatManager::BlockUser() {
    if (!_conversation) return;
    // The dialog may be answered much later. The weak pointer doesn't keep the conversation alive,
    // and it blocks the opponent the dialog was opened for even if Show has since moved on.
    const std::weak_ptr<Conversation> conversation = _conversation;
    BlockUserDialogViewModel::ShowDialog(_opponentDisplayName, [conversation] {
        if (const auto chat = conversation.lock()) chat->BlockUser();
    }, nullptr);
}

void NativeChatManager::EndChat() {
    // The interface and the conversation stay, so answers to sends still under way are passed on.
    _isOpen = false;
    _delivery += 1;  // a waiting delivery is dropped
}

}  // namespace Zidavo::Client
