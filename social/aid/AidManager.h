#pragma once
// Aid between friends on the social network: small gifts of commodities. The
// game server keeps the player's aid inbox (aid friends sent, friends asking
// for aid, friends who do not play yet); the manager fetches it ("aid", only
// while the social network is connected), sends aid to one friend or to all
// (a gift request through the social network, which the player may cancel,
// then its request id reported to "aid/send"), and accepts received aid
// ("aid/accept"), whose rewards go to the inventory. What may be sent or
// accepted is the server's decision.
//
// Announced by name: "GiftCount" (the received gifts, the awards menu's
// badge) and "GiftsLoaded" (the list was fetched or changed).
//
//   auto& aid = CommonServiceFactory::GetService<AidManager>();
//   aid.RefreshGiftList();
//   for (const auto& entry : aid.AidList()) if (aid.IsReceivedAid(entry)) aid.ReceiveAidAndSend(entry);
//
// A registered singleton; it registers itself under the awards menu's
// `IAwardsAid`. The inbox is one account's: it is emptied at sign-out. Main thread.
#include <functional>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/events/DomainEvents.h"
#include "progress/menu/AwardsAid.h"
#include "records/aid/AidRecords.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

// What the social network's gift dialog came back with.
struct GiftMessageResult {
    bool Cancelled = false;
    std::optional<std::string> Error;
    std::optional<std::string> RequestID;
};

// The social network as aid uses it (the social-network manager registers it).
class IAidSocialNetwork {
public:
    virtual ~IAidSocialNetwork() = default;
    virtual bool IsConnected() const = 0;
    // The gift request to the friends at these addresses; done runs once.
    virtual void SendGiftMessage(const std::vector<std::string>& to, std::function<void(const GiftMessageResult&)> done) = 0;
};

class AidManager : public PropertyNotifyingComponent, public IAwardsAid {
    ENGINE_CLASS(AidManager, PropertyNotifyingComponent)
public:
    using Entry = std::shared_ptr<Duvevoze::Zidavo::Common::BaseAidInboxEntry>;
    static constexpr const char* GiftCountProperty = "GiftCount";
    static constexpr const char* GiftsLoadedProperty = "GiftsLoaded";

    static void Describe(Engine::ClassBuilder<AidManager>& c);

    const std::vector<Entry>& AidList() const { return _aidList; }
    bool IsLoaded() const { return _isLoaded; }
    int GiftCount() const override { return _giftCount; }
    bool IsReceivedAid(const Entry& entry) const { return entry && _receivedAids.count(entry.get()) > 0; }
    INotifyPropertyChanged& Notifier() override { return *this; }

    void RefreshGiftList() override;
    void HelpAndAsk(const Entry& entry);
    void ReceiveAidAndSend(const Entry& entry);
    void SendAll();
    void AcceptAll();

    // The friend's address for sending: the invite token or the social-network id; none for other kinds.
    static std::optional<std::string> Address(const Entry& entry);
    // A fetch's reply as the request's callback hands it over.
    void HandleInbox(const std::shared_ptr<const Duvevoze::Common::Error>& error, bool hasReply,
                     const std::shared_ptr<Duvevoze::Zidavo::Common::AidInboxResponse>& data);

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;

private:
    Engine::Routine Start();
    void SetGiftCount(int count);
    void HelpAndAskHelper(const Entry& entry, const std::optional<std::string>& requestId);
    void Forget();

    std::vector<Entry> _aidList;
    std::set<const Duvevoze::Zidavo::Common::BaseAidInboxEntry*> _receivedAids;
    std::vector<Entry> _receivedHeld;  // keeps the entries of _receivedAids alive
    bool _isLoaded = false;
    int _giftCount = 0;
    int _generation = 0;  // a sign-out's: replies asked for before it are dropped
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedIn;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
};

}  // namespace Zidavo::Client
