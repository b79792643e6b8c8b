#pragma once
// The bridge to a chat screen written in the phone's own UI code: Show opens
// the native screen for a game and feeds it the conversation (the whole list
// each time, once the screen said it is ready); the screen calls back by
// method name on the singletons' object: HandleNativeReady, SendChatMessage
// ("{Base64 text},,{native id}"), LoadMoreMessages, ClearMessages, BlockUser
// (after a confirmation), EndChat. Only the newest delivery waits for the
// ready signal; EndChat or another Show drops it.
//
// A registered singleton; main thread.
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "gameplay/ports/PvpBoardPorts.h"
#include "social/chat/Conversation.h"

namespace Engine {
class NativeBridge;
}

namespace Zidavo::Client {

// The native side's five operations.
class INativeChatInterface {
public:
    virtual ~INativeChatInterface() = default;
    virtual void Show() = 0;
    virtual void HandleMessageSendSucceeded(const std::string& base64) = 0;
    virtual void HandleMessageSendFailed(const std::string& messageId) = 0;
    virtual void HandleMessagesLoadSucceeded(const std::string& base64) = 0;
    virtual void HandleMessagesLoadFailed(const std::string& errorTitle, const std::string& errorDescription) = 0;
};

// Static calls into the native Android classes through the engine's bridge.
class NativeChatInterfaceAndroid final : public INativeChatInterface {
public:
    static constexpr const char* MainActivityClass = "com.talvion.platform.MainActivity";
    static constexpr const char* ChatClass = "com.talvion.chat.ChatFragment";

    explicit NativeChatInterfaceAndroid(Engine::NativeBridge& bridge) : _bridge(bridge) {}
    void Show() override;
    void HandleMessageSendSucceeded(const std::string& base64) override;
    void HandleMessageSendFailed(const std::string& messageId) override;
    void HandleMessagesLoadSucceeded(const std::string& base64) override;
    void HandleMessagesLoadFailed(const std::string& errorTitle, const std::string& errorDescription) override;

private:
    void Call(const char* method, std::vector<std::string> arguments);

    Engine::NativeBridge& _bridge;
    std::optional<std::string> _nativeChatClass;
};

// The iOS side: no native chat screen there, so every operation does
// nothing. The callbacks an iOS screen would call back with are declared for
// it; nothing registers them.
class NativeChatInterfaceiOS final : public INativeChatInterface {
public:
    using SendMessageHandler = std::function<void(const std::string& message, const std::string& messageId)>;
    using ClearMessagesHandler = std::function<void()>;
    using LoadMoreMessagesHandler = std::function<void()>;
    using BlockUserHandler = std::function<void()>;
    using EndChatHandler = std::function<void()>;

    void Show() override {}
    void HandleMessageSendSucceeded(const std::string&) override {}
    void HandleMessageSendFailed(const std::string&) override {}
    void HandleMessagesLoadSucceeded(const std::string&) override {}
    void HandleMessagesLoadFailed(const std::string&, const std::string&) override {}
};

class NativeChatManager : public Engine::Component, public INativeChat {
    ENGINE_CLASS(NativeChatManager, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<NativeChatManager>& c);

    // The picture addresses go to the native screen as given: none as null,
    // an empty one as the empty text. Always the Android interface.
    void Show(const std::string& gameId, const std::string& opponentUserId, const std::string& opponentDisplayName,
              const std::optional<std::string>& recipientImageUrl, const std::optional<std::string>& deviceImageUrl);
    bool IsOpen() const override { return _isOpen; }
    std::string GameId() const override { return _gameId; }
    bool IsCurrentRecipientBlocked() const;
    void SendMessagesLoadingFailureToNative(const Duvevoze::Common::Error& error);

    // The native screen's calls.
    void HandleNativeReady();
    void SendChatMessage(const std::string& msg);
    void LoadMoreMessages();
    void ClearMessages();
    void BlockUser();
    void EndChat();

    // The conversation payload (Base64) of the held conversation.
    std::string ConversationPayload() const;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    void Deliver();
    Engine::Routine SendMessagesToNativeWhenReady(int delivery);

    std::unique_ptr<INativeChatInterface> _nativeChatInterface;
    std::shared_ptr<Conversation> _conversation;
    bool _isNativeReady = false;
    bool _isOpen = false;
    int _delivery = 0;  // the newest delivery; older ones give up
    bool _deliveryWaiting = false;
    std::string _gameId, _opponentDisplayName, _opponentUserId;
    std::optional<std::string> _opponentImageUrl, _deviceImageUrl;
    Duvevoze::Client::Services::DomainEventSubscription _onChanged;
    Duvevoze::Client::Services::DomainEventSubscription _onPush;
};

}  // namespace Zidavo::Client
