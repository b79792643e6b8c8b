/*
 * Turns links into DeepLinkRequestedEvent for the rest of the game. Links arrive from the platform
 * listener, as text through the parsing overload, or from the developer command, and the parsed
 * form is logged and raised in one place. A subscriber set up here also opens store links through
 * OpenUrl. Registration happens on creation and listening starts on the first frame; teardown
 * undoes the listener, command and service registrations.
 */
#include "platform/DeepLinkManager.h"

#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"

namespace Talvion {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Common::CommonServiceFactory;
using Zidavo::Client::DeepLinkRequestedEvent;

void DeepLinkManager::Describe(Engine::ClassBuilder<DeepLinkManager>& c) {
    c.Namespace("Zidavo.Client").Mark<Zidavo::Client::RegisteredSingleton>();
}

// The query may carry ids or codes: the log names the link without it. [dc:deeplink-log-no-query]
std::string DeepLinkManager::ForLog(const DeepLinkUri& uri) {
    std::string text = uri.Scheme + ":" + (uri.Host.empty() ? "" : "//" + uri.Host) + uri.AbsolutePath;
    if (!uri.Query.empty()) text += "?...";
    return text;
}

void DeepLinkManager::RaiseDeepLink(const DeepLinkUri& uri) {
    GetWorld().GetConsole().Log("Raising DeepLink request for [" + ForLog(uri) + "]", this);
    DeepLinkRequestedEvent e;
    e.Uri = uri.Text;
    e.Host = uri.Host;
    e.AbsolutePath = uri.AbsolutePath;
    e.Query = uri.Query;
    e.Origin = uri.Origin;
    DomainEvents::Raise(e);
}

void DeepLinkManager::RaiseDeepLink(const std::string& link, DeepLinkOrigin origin) {
    std::optional<DeepLinkUri> uri = DeepLinkUri::Parse(link);
    // Text that does not parse is dropped without an event or a log line.
    if (!uri) return;
    uri->Origin = origin;
    RaiseDeepLink(*uri);
}

bool DeepLinkManager::IsStoreLink(const DeepLinkRequestedEvent& link) {
    // Only a secure link to the store's own host leaves the game; any other scheme could start
    // another app or a file. [dc:deeplink-store-https]
    return !StoreWebHost.empty() && link.Host == StoreWebHost && link.Uri.starts_with("https:");
}

std::vector<Duvevoze::Common::CommandHandlerAttribute> DeepLinkManager::Commands() {
    return {{"deeplink", "Raise the deep link url as if a user had visited the link externally or internally",
             [this](Duvevoze::Common::CommandHandlerAttribute::Args args) {
                 if (!args.empty()) RaiseDeepLinkDebug(args[0]);
             }}};
}

void DeepLinkManager::OnCreated() {
    Component::OnCreated();
    CommonServiceFactory::Register<DeepLinkManager>(*this);
    Duvevoze::Common::CommandRegistry::Instance().RegisterCommandHandler(this);
}

void DeepLinkManager::OnFirstFrame() {
    Component::OnFirstFrame();
    TalvionPlatform& platform = TalvionPlatform::Instance();
    Engine::Ref<DeepLinkManager> self(this);
    _platformListener = platform.OnDeepLinkRequested.Add([self](const DeepLinkUri& uri) {
        if (self) self->RaiseDeepLink(uri);
    });
    _storeLinks = DomainEvents::Subscribe<DeepLinkRequestedEvent>([](const DeepLinkRequestedEvent& link) {
        if (IsStoreLink(link) && OpenUrl) OpenUrl(link.Uri);
    });
    // Comes last, so that the listener and the store subscription are already in place when the
    // platform is told that links can be delivered.
    platform.SetReadyForDeepLinks();
}

void DeepLinkManager::OnTeardown() {
    if (TalvionPlatform* platform = TalvionPlatform::Existing(); platform && _platformListener)
        platform->OnDeepLinkRequested.Remove(_platformListener);
    // The command handler holds a plain pointer to this object, so it has to be unregistered
    // before the object goes away.
    Duvevoze::Common::CommandRegistry::Instance().UnregisterCommandHandler(this);
    CommonServiceFactory::Unregister<DeepLinkManager>(*this);
    Component::OnTeardown();
}

}  // namespace Talvion
