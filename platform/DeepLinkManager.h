#pragma once
// Turns every link - from native code through the platform object, or from a
// banner or button in the game - into one DeepLinkRequestedEvent on the bus.
// It handles only links to the app store's web pages itself, opening them
// outside the game. A registered singleton; main thread only.
#include <functional>
#include <string>
#include <vector>

#include "core/commands/CommandRegistry.h"
#include "core/events/DomainEvents.h"
#include "engine/Component.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/talvion/TalvionPlatform.h"

namespace Talvion {

class DeepLinkManager : public Engine::Component, public Duvevoze::Common::ICommandHandler {
    ENGINE_CLASS(DeepLinkManager, Engine::Component)
public:
    static void Describe(Engine::ClassBuilder<DeepLinkManager>& c);

    // The app store's web host: only https links to it are opened outside the game.
    static inline std::string StoreWebHost = "play.google.com";
    // The system's URL opener (the client installs it).
    static inline std::function<void(const std::string& url)> OpenUrl;

    void RaiseDeepLink(const DeepLinkUri& uri);
    // Text that is no absolute URI is dropped silently. Links the game raises are internal.
    void RaiseDeepLink(const std::string& link, DeepLinkOrigin origin = DeepLinkOrigin::Internal);
    // The developer command: the link as if it came from outside, so one that
    // buys or spends asks first. [dc:deeplink-command-external]
    void RaiseDeepLinkDebug(const std::string& url) { RaiseDeepLink(url, DeepLinkOrigin::External); }

    static bool IsStoreLink(const Zidavo::Client::DeepLinkRequestedEvent& link);
    // The link for a log line: the query (which may carry ids or tokens) left out.
    static std::string ForLog(const DeepLinkUri& uri);

    std::vector<Duvevoze::Common::CommandHandlerAttribute> Commands() override;

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    std::size_t _platformListener = 0;
    Duvevoze::Client::Services::DomainEventSubscription _storeLinks;
};

}  // namespace Talvion
