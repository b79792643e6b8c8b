#pragma once
// The one owner of the player's link to the social network: log-in (the
// sign-in screen's) and connect (log in, then attach the token to the game
// account, with the switch confirmation when the token has an account
// already), log-out, the friends who play and those who can be invited
// (fetched through the game server, the invitable list merged in place),
// invites as app requests, and a cache of display names by social-network id
// ("FBNameMapCache-v2.dat", one account's: emptied at sign-out). Announces
// "Friends" and "InvitableFriends"; raises FacebookConnectedEvent and
// FacebookDisconnectedEvent.
//
// A registered singleton; it waits for the signed-in player before it
// restores a session. Main thread.
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "accounts/DeviceTokens.h"
#include "accounts/screens/LoginPorts.h"
#include "core/events/DomainEvents.h"
#include "games/create/NewGameServices.h"
#include "games/lobby/MainMenuServices.h"
#include "games/ports/GamesFeaturePorts.h"
#include "records/social/FriendRecords.h"
#include "social/aid/AidManager.h"
#include "store/ports/EconomyPorts.h"
#include "social/facebook/FacebookAlbums.h"
#include "ui/framework/notify/PropertyNotifyingComponent.h"

namespace Zidavo::Client {

class FacebookManager : public PropertyNotifyingComponent,
                        public ILoginSocialNetwork,
                        public ISocialAccessToken,
                        public IMenuSocialNetwork,
                        public INewGameSocialNetwork,
                        public ISocialNameCache,
                        public ISocialConnection,
                        public IAidSocialNetwork {
    ENGINE_CLASS(FacebookManager, PropertyNotifyingComponent)
public:
    using InvitablePtr = std::shared_ptr<Duvevoze::Common::InvitableFriendDto>;
    using FriendPtr = std::shared_ptr<Duvevoze::Common::FriendDto>;
    using FriendsReply = std::function<void(const std::shared_ptr<Duvevoze::Common::FriendListResponse>&)>;

    static constexpr const char* IsFacebookActivePrefsKey = "IsFacebookActive";
    static constexpr int FacebookConnectErrorCodeCancel = -17;
    static constexpr const char* NameCacheFileName = "FBNameMapCache-v2.dat";
    static constexpr const char* FriendsProperty = "Friends";
    static constexpr const char* InvitableFriendsProperty = "InvitableFriends";
    static constexpr const char* FacebookAlbumDataProperty = "FacebookAlbumData";
    static const std::vector<std::string>& FacebookPerms();

    static void Describe(Engine::ClassBuilder<FacebookManager>& c);

    bool IsConnected() const override;
    bool HasConnected() const override;
    std::optional<std::string> AccessToken() const override;
    std::optional<std::string> UserId() const;
    const std::vector<FriendPtr>& GetFriends() const { return _friends; }
    const std::vector<InvitablePtr>& GetInvitableFriends() const { return _invitableFriends; }
    int TotalFriendCount() const override { return static_cast<int>(_friends.size() + _invitableFriends.size()); }

    // The plain log-in (onComplete once logged in) and connect.
    void StartLogin(bool showProgress, std::function<void()> onStarted, std::function<void()> onComplete);
    void ConnectCurrentAccountAsync(bool showProgress, std::function<void()> onStarted, std::function<void()> onLoginComplete,
                                    std::function<void()> onTokenAttached);
    void Logout() override;
    void SetMigratedFacebookToken(const std::string& token);
    void UpdateFriends(FriendsReply callback);
    void InviteFriend(const InvitablePtr& invitable, std::function<void(const FriendInviteResult&)> done) override;
    // A gift request (aid) to the friends at these addresses, as an app request.
    void SendGiftMessage(const std::vector<std::string>& to, std::function<void(const GiftMessageResult&)> done) override;
    std::optional<std::string> GetCachedNameForFacebookId(const std::string& facebookId) override;
    void AddNameToCache(const std::string& id, const std::string& name);
    Engine::Routine Reconnect();
    // The player's albums through the social network; the callback (and the
    // property change "FacebookAlbumData") follows the reply, which carries
    // an Error when the query failed. Dropped when the manager is gone.
    void GetFacebookAlbumData(std::function<void(const FacebookAlbumResponseDto&)> callback);
    const FacebookAlbumResponseDto& FacebookAlbumData() const { return _facebookAlbumData; }

    // The merge of a friends reply into the held invitable list (kept
    // entries keep their place and object, vanished ones go, new ones are
    // appended in reply order, a repeat once).
    static void SynchFriends(std::vector<InvitablePtr>& held, const std::vector<InvitablePtr>& received);
    // The name cache's file text (encoded on the calling thread).
    static std::string EncodeNameCache(const std::map<std::string, std::string>& names);
    static bool SameFriend(const Duvevoze::Common::InvitableFriendDto& a, const Duvevoze::Common::InvitableFriendDto& b);

    // ---- the ports ----
    void Login(std::function<void(std::optional<std::string> accessToken)> handler) override;
    void ConnectCurrentAccount(std::function<void()> onAttached) override;
    std::optional<int> FriendCount() const override;
    FriendList Friends() const override { return FriendList(_friends.begin(), _friends.end()); }
    InvitableList InvitableFriends() const override { return InvitableList(_invitableFriends.begin(), _invitableFriends.end()); }
    void UpdateFriends(std::function<void(bool succeeded)> done) override;
    INotifyPropertyChanged& Notifier() override { return *this; }

protected:
    void OnCreated() override;
    void OnFirstFrame() override;
    void OnTeardown() override;
    void OnAppPaused(bool paused) override;

private:
    Engine::Routine Start();
    Engine::Routine InitFacebook();
    Engine::Routine LoginRoutine(bool showProgress, std::function<void()> onStarted, std::function<void()> onComplete);
    Engine::Routine WaitForLoginToComplete(bool showProgress, std::function<void()> onComplete);
    void AttachToken(std::function<void()> onTokenAttached);
    void TrackUser();
    void UpdateFriends(FriendsReply callback, bool mayReconnect);
    void LoadNameCache();
    void Forget();

    std::vector<InvitablePtr> _invitableFriends;
    std::vector<FriendPtr> _friends;
    std::map<std::string, std::string> _fbInviteTokenToNameCache;
    bool _nameCacheLoaded = false;
    FacebookAlbumResponseDto _facebookAlbumData;
    bool _lostFocus = false;
    bool _isLoginRequested = false;
    Duvevoze::Client::Services::DomainEventSubscription _onDeepLink;
    Duvevoze::Client::Services::DomainEventSubscription _onLoggedOut;
};

}  // namespace Zidavo::Client
