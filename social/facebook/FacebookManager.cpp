/*
 * Runs the social-network session and everything that hangs on it: friends, invites, gift
 * requests, the name cache and albums. Start waits for the signed-in player, then restores a
 * remembered session or serves a deep link that came too early. Log-ins pass through StartLogin,
 * LoginRoutine and WaitForLoginToComplete; connecting adds AttachToken, which links the token to
 * the game account. The SDK holds the session itself, while a preference remembers across starts
 * that there was one. SDK and server replies come later, so their callbacks hold a Ref and test it
 * before touching the manager.
 */
#include "social/facebook/FacebookManager.h"

#include <algorithm>
#include <cctype>

#include <nlohmann/json.hpp>

#include "accounts/AuthenticationManager.h"
#include "core/logging/LogManager.h"
#include "core/logging/LoggerExtensions.h"
#include "core/registry/CommonServiceFactory.h"
#include "core/startup/RegisteredSingleton.h"
#include "engine/World.h"
#include "gameplay/ports/Registry.h"
#include "gameplay/support/AlertEvent.h"
#include "gameplay/support/LocalizedText.h"
#include "platform/DeepLinkRequestedEvent.h"
#include "platform/sdk/SocialSdk.h"
#include "records/social/FacebookEvents.h"
#include "records/user/AccountRecords.h"
#include "services/accounts/UserEvents.h"
#include "services/accounts/UserService.h"
#include "services/api/DiceNetworkRequestFactory.h"
#include "services/net/NetworkService.h"
#include "services/storage/LocalStorage.h"
#include "social/SocialSupport.h"
#include "social/facebook/ConnectReport.h"
#include "ui/widgets/feedback/IndeterminateOperation.h"

namespace Zidavo::Client {

namespace {

using Duvevoze::Client::Services::DomainEvents;
using Duvevoze::Client::Services::LocalStorage;
using Duvevoze::Client::Services::NetworkService;
using Duvevoze::Client::Services::UserService;
using Duvevoze::Common::CommonServiceFactory;
using Duvevoze::Common::LoggerExtensions;
using Modules::Networking::DiceNetworkRequestFactory;
using Talvion::SocialSdk;

std::shared_ptr<Duvevoze::Common::ILogger> FacebookLog() { return Duvevoze::Common::LogManager::GetLogger("FacebookManager"); }

// Null while no world exists, so each caller tests the pointer before it reads or writes the
// preference.
Engine::PlayerPrefs* FacebookPrefs() {
    Engine::World* world = Engine::World::Current();
    return world ? &world->GetPrefs() : nullptr;
}

std::string FacebookText(std::string_view key, std::string_view english) {
    return GetLocalizedString(key, english, "The social network's alerts");
}

// Sizes are compared first, which keeps std::equal from reading past the end of b. The casts to
// unsigned char are needed because std::tolower is undefined for negative values, which a plain
// char above 127 may have.
bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
               return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
           });
}

// The progress popup while the log-in completes.
std::shared_ptr<IndeterminateOperation> ShowProgress() {
    auto operation = std::make_shared<IndeterminateOperation>(FacebookText("FacebookLoggingIn", "Connecting to Facebook..."));
    DomainEvents::Raise(IndeterminateOperationChangedEvent(operation));
    return operation;
}

// Raises the event a second time with the object ShowProgress returned, its status now Complete,
// so the caller must keep that pointer until the log-in ends.
void HideProgress(const std::shared_ptr<IndeterminateOperation>& operation) {
    operation->CurrentStatus = IndeterminateOperation::Status::Complete;
    DomainEvents::Raise(IndeterminateOperationChangedEvent(operation));
}

}  // namespace

const std::vector<std::string>& FacebookManager::FacebookPerms() {
    static const std::vector<std::string> perms{"public_profile", "email", "user_friends", "user_photos"};
    return perms;
}

void FacebookManager::Describe(Engine::ClassBuilder<FacebookManager>& c) {
    c.Namespace("Zidavo.Client").Mark<RegisteredSingleton>();
}

// Registers the one object under its own type and under each port it implements, so that a feature
// can look it up by the interface it knows. A port added to the class needs a line here and its
// counterpart in OnTeardown.
void FacebookManager::OnCreated() {
    PropertyNotifyingComponent::OnCreated();
    CommonServiceFactory::Register<FacebookManager>(*this);
    CommonServiceFactory::Register<ILoginSocialNetwork>(*this);
    CommonServiceFactory::Register<ISocialAccessToken>(*this);
    CommonServiceFactory::Register<IMenuSocialNetwork>(*this);
    CommonServiceFactory::Register<INewGameSocialNetwork>(*this);
    CommonServiceFactory::Register<ISocialNameCache>(*this);
    CommonServiceFactory::Register<ISocialConnection>(*this);
    CommonServiceFactory::Register<IAidSocialNetwork>(*this);
}

// Undoes OnCreated in reverse order, and calls the base last so that the component is still whole
// while the services let go of it.
void FacebookManager::OnTeardown() {
    CommonServiceFactory::Unregister<IAidSocialNetwork>(*this);
    CommonServiceFactory::Unregister<ISocialConnection>(*this);
    CommonServiceFactory::Unregister<ISocialNameCache>(*this);
    CommonServiceFactory::Unregister<INewGameSocialNetwork>(*this);
    CommonServiceFactory::Unregister<IMenuSocialNetwork>(*this);
    CommonServiceFactory::Unregister<ISocialAccessToken>(*this);
    CommonServiceFactory::Unregister<ILoginSocialNetwork>(*this);
    CommonServiceFactory::Unregister<FacebookManager>(*this);
    PropertyNotifyingComponent::OnTeardown();
}

void FacebookManager::OnFirstFrame() {
    PropertyNotifyingComponent::OnFirstFrame();
    const Engine::Ref<FacebookManager> self(this);
    // The host must match exactly, the path in any letter case: "/Settings/FacebookConnect" on
    // host "app" is accepted. A link that comes before the player is ready only sets the flag,
    // which Start reads after its wait; later ones connect at once unless a session exists.
    _onDeepLink = DomainEvents::Subscribe<DeepLinkRequestedEvent>([self](const DeepLinkRequestedEvent& link) {
        if (!self || link.Host != "app" || !EqualsIgnoringCase(link.AbsolutePath, "/settings/facebookconnect")) return;
        if (!Social::PlayerReady()) self->_isLoginRequested = true;
        else if (!self->IsConnected()) self->ConnectCurrentAccountAsync(true, nullptr, nullptr, nullptr);
    });
    // The friends and the names are one account's. [dc:social-per-account]
    _onLoggedOut = DomainEvents::Subscribe<Duvevoze::Client::Services::UserLoggedOutEvent>([self](const auto&) {
        if (self) self->Forget();
    });
    // Runs before Start so that the names are in memory by the time friends or invites need them.
    LoadNameCache();
    StartRoutine(Start());
}

// Resuming does not clear the flag. InitFacebook clears it at its start and ends its wait when it
// finds it set.
void FacebookManager::OnAppPaused(bool paused) {
    if (paused) _lostFocus = true;
}

// The request flag is cleared before the wait, so what it holds afterwards came from a link during
// the wait. A remembered connection goes through Reconnect and returns; the flag counts only for a
// player without one.
Engine::Routine FacebookManager::Start() {
    _isLoginRequested = false;
    auto ready = Engine::WaitUntil(Social::PlayerReady);
    co_await ready;
    if (HasConnected()) {
        co_await Reconnect();
        // The empty callback is written as a FriendsReply because a bare nullptr would fit both
        // public UpdateFriends overloads and not compile.
        if (IsConnected()) UpdateFriends(FriendsReply());
        co_return;
    }
    if (_isLoginRequested && !IsConnected()) ConnectCurrentAccountAsync(true, nullptr, nullptr, nullptr);
}

// Asks for the live session, and the log-in state only once the SDK is initialised. HasConnected,
// in contrast, reads the stored preference and can be true while this is false, as at start before
// Reconnect has finished.
bool FacebookManager::IsConnected() const {
    const SocialSdk& sdk = SocialSdk::Instance();
    return sdk.IsInitialized() && sdk.IsLoggedIn();
}

bool FacebookManager::HasConnected() const {
    Engine::PlayerPrefs* prefs = FacebookPrefs();
    return prefs && prefs->GetInt(IsFacebookActivePrefsKey, 0) == 1;
}

std::optional<std::string> FacebookManager::AccessToken() const {
    return IsConnected() ? SocialSdk::Instance().AccessToken() : std::nullopt;
}

std::optional<std::string> FacebookManager::UserId() const {
    return IsConnected() ? SocialSdk::Instance().UserId() : std::nullopt;
}

// Tells "not connected" (no value) from "connected without friends" (0). Invitable friends are not
// counted here, but they are in TotalFriendCount.
std::optional<int> FacebookManager::FriendCount() const {
    return IsConnected() ? std::optional<int>(static_cast<int>(_friends.size())) : std::nullopt;
}

Engine::Routine FacebookManager::Reconnect() { co_await InitFacebook(); }

// Brings the SDK up, or only activates the app when it is up already, and returns once that is
// done. It also returns when the app is paused or the manager goes away, so a caller can't take
// its end as proof of an initialised SDK.
Engine::Routine FacebookManager::InitFacebook() {
    _lostFocus = false;
    // Shared with the Init callback, which may still run after the wait below has given up and
    // this routine's frame is gone; a plain local would then be a dangling reference.
    auto complete = std::make_shared<bool>(false);
    SocialSdk& sdk = SocialSdk::Instance();
    if (sdk.IsInitialized()) {
        sdk.ActivateApp();
        *complete = true;
    } else {
        sdk.Init([complete] {
            if (SocialSdk::Instance().IsInitialized()) SocialSdk::Instance().ActivateApp();
            *complete = true;
        });
    }
    const Engine::Ref<FacebookManager> self(this);
    auto initialised = Engine::WaitUntil([self, complete] { return *complete || !self || self->_lostFocus; });
    co_await initialised;
}

void FacebookManager::StartLogin(bool showProgress, std::function<void()> onStarted, std::function<void()> onComplete) {
    StartRoutine(LoginRoutine(showProgress, std::move(onStarted), std::move(onComplete)));
}

// Drops any old session, initialises the SDK and opens the log-in dialog with the permissions of
// FacebookPerms. Its own part ends there: the dialog's answer starts WaitForLoginToComplete as a
// new routine, which is what calls onComplete.
Engine::Routine FacebookManager::LoginRoutine(bool showProgress, std::function<void()> onStarted,
                                              std::function<void()> onComplete) {
    SocialSdk& sdk = SocialSdk::Instance();
    if (sdk.IsInitialized()) sdk.LogOut();  // every log-in starts from a fresh session
    if (sdk.IsInitialized() && sdk.IsLoggedIn()) co_return;
    co_await InitFacebook();
    const Engine::Ref<FacebookManager> self(this);
    sdk.LogInWithReadPermissions(FacebookPerms(), [self, showProgress, onStarted, onComplete](const SocialSdk::LoginResult& result) {
        // Runs for every answer of the dialog, errors and cancels included, and before the result
        // is looked at. A caller that needs success must use onComplete.
        if (onStarted) onStarted();
        if (result.Error) {
            RaiseAlert(FacebookText("FBBasicLoginErrorTitle", "Error"),
                       FacebookText("FBBasicLoginErrorMessage",
                            "Sorry, we are unable to log you in to Facebook at the moment. Please try again later."));
            return LoggerExtensions::Error(*FacebookLog(), "Facebook log-in failed: " + *result.Error);
        }
        // A cancel is the player's own choice, so it ends without an alert, and onComplete is not
        // called.
        if (!SocialSdk::Instance().IsInitialized() || result.Cancelled || !self) return;
        self->StartRoutine(self->WaitForLoginToComplete(showProgress, onComplete));
    });
}

// Waits until the SDK reports the session, with the progress popup around the wait if asked for.
// Then it sets the preference, reports the connect and calls onComplete, in that order, so
// onComplete already finds HasConnected true after a successful log-in.
Engine::Routine FacebookManager::WaitForLoginToComplete(bool showProgress, std::function<void()> onComplete) {
    const auto loggedIn = [] { return SocialSdk::Instance().IsLoggedIn(); };
    if (showProgress) {
        co_await Engine::WaitFrame();
        const auto progress = ShowProgress();
        auto loggedInNow = Engine::WaitUntil(loggedIn);
        co_await loggedInNow;
        co_await Engine::WaitFrame();
        HideProgress(progress);
    } else {
        auto loggedInNow = Engine::WaitUntil(loggedIn);
        co_await loggedInNow;
    }
    // Asked again because the popup branch lets one more frame pass after the wait, in which the
    // session could have ended. onComplete runs either way, so callers check the session
    // themselves, as ConnectCurrentAccountAsync does.
    if (SocialSdk::Instance().IsLoggedIn()) {
        if (Engine::PlayerPrefs* prefs = FacebookPrefs()) prefs->SetInt(IsFacebookActivePrefsKey, 1);
        TrackUser();
    }
    if (onComplete) onComplete();
}

void FacebookManager::TrackUser() {
    if (!IsConnected()) return;
    // Taken before the query and captured by value, so the report names the user who logged in
    // even if the session has changed when the profile arrives.
    const std::string userId = UserId().value_or("");
    // The connection is reported with whatever the profile gave, an unread
    // profile with empty fields.
    SocialSdk::Instance().GraphGet("/me?fields=email,birthday,first_name,last_name,gender",
                                   [userId](const SocialSdk::GraphResult& result) {
                                       const ConnectProfile profile = result.Error
                                                                          ? ReadConnectProfile({}, userId)
                                                                          : ReadConnectProfile(result.Values, userId);
                                       if (auto* report = FindService<ISocialConnectReport>())
                                           report->TrackConnect("Facebook", profile);
                                   });
}

// A log-in followed by AttachToken. The two completion callbacks mark different moments:
// onLoginComplete comes when the log-in routine is done, onTokenAttached only after the game
// server has accepted the token. Code that depends on the account link must wait for the second.
void FacebookManager::ConnectCurrentAccountAsync(bool showProgress, std::function<void()> onStarted,
                                                 std::function<void()> onLoginComplete,
                                                 std::function<void()> onTokenAttached) {
    const Engine::Ref<FacebookManager> self(this);
    StartLogin(showProgress, std::move(onStarted), [self, onLoginComplete, onTokenAttached] {
        if (self && SocialSdk::Instance().IsLoggedIn()) self->AttachToken(onTokenAttached);
        if (onLoginComplete) onLoginComplete();  // at once, not after the attach
    });
}

// Needs both a social-network token and a signed-in game user; without either it returns and
// onTokenAttached is never called. The first lambda handles the question whether to switch
// accounts, the second the final outcome.
void FacebookManager::AttachToken(std::function<void()> onTokenAttached) {
    const auto token = SocialSdk::Instance().AccessToken();
    if (!token || !UserService::Instance().IsLoggedIn()) return;
    const Engine::Ref<FacebookManager> self(this);
    UserService::Instance().AttachFacebookAccessToken(
        *token, false,
        [self](const auto&, std::function<void(bool)> answer) {
            KivoGUI::AlertEvent alert;
            alert.Title = FacebookText("FacebookSwitchingAccountsTitle", "Switching accounts");
            alert.Message = FacebookText("FacebookSwitchingAccountsBody",
                                 "You are logging into an existing Duvevoze account. Your guest games will be lost.");
            alert.ActionLabel = FacebookText("AidConnectToFacebookActionLabel", "Connect");
            alert.DeclineLabel = FacebookText("ConnectToFacebookDeclineLabel", "Later");
            alert.IsConfirm = true;
            alert.OnAccept = [answer] { answer(true); };
            // Declining answers the question first and then logs out of the social network, so
            // that no session stays open that belongs to a different game account.
            alert.OnDismiss = [self, answer] {
                answer(false);
                if (self && SocialSdk::Instance().IsLoggedIn()) self->Logout();
            };
            DomainEvents::Raise(alert);
        },
        [self, onTokenAttached](const std::shared_ptr<const Duvevoze::Common::Error>& error) {
            // The cancel code -17 passes this test quietly and is stopped by the next one, so a
            // declined switch shows no alert. Any other error is shown with its text escaped, and
            // neither kind reaches onTokenAttached or the connected event.
            if (error && error->ErrorCode != FacebookConnectErrorCodeCancel) {
                return RaiseAlert(FacebookText("FacebookConnectAccountErrorTitle", "Oops..."),
                                  FormatShownText(FacebookText("FacebookConnectAccountErrorBody",
                                                       "We failed to connect your Facebook account to your Duvevoze "
                                                       "account: {0}"),
                                                  Social::EscapeRichText(error->ToString())));
            }
            if (error || !self || !self->IsConnected()) return;
            if (onTokenAttached) onTokenAttached();
            DomainEvents::Raise(Duvevoze::Common::FacebookConnectedEvent());
        });
}

// Does nothing without a live session. Otherwise the session, the preference and the lists are
// cleared before anything is announced, so listeners that read back from the manager see the
// disconnected state. The name cache is kept; only Forget empties it.
void FacebookManager::Logout() {
    SocialSdk& sdk = SocialSdk::Instance();
    if (!sdk.IsInitialized() || !sdk.IsLoggedIn()) return;
    sdk.LogOut();
    if (Engine::PlayerPrefs* prefs = FacebookPrefs()) prefs->SetInt(IsFacebookActivePrefsKey, 0);
    // The friends go with the link. [dc:social-per-account]
    _friends.clear();
    _invitableFriends.clear();
    RaisePropertyChanged(FriendsProperty);
    RaisePropertyChanged(InvitableFriendsProperty);
    DomainEvents::Raise(Duvevoze::Common::FacebookDisconnectedEvent());
}

// Sets the preference only, which makes HasConnected true and sends Start through Reconnect. The
// session itself must come from the SDK.
void FacebookManager::SetMigratedFacebookToken(const std::string&) {
    if (Engine::PlayerPrefs* prefs = FacebookPrefs()) prefs->SetInt(IsFacebookActivePrefsKey, 1);
}

void FacebookManager::UpdateFriends(FriendsReply callback) { UpdateFriends(std::move(callback), true); }

// Adapts the reply to a yes/no callback. It is called with true once a reply has been taken in,
// even one without data.
void FacebookManager::UpdateFriends(std::function<void(bool succeeded)> done) {
    UpdateFriends(FriendsReply([done](const std::shared_ptr<Duvevoze::Common::FriendListResponse>&) {
        if (done) done(true);
    }), true);
}

// Asks the game server, not the social network, for the friends, and passes the token along. The
// callback runs only after a reply without an error, when both lists are up to date. mayReconnect
// is true for outside callers and false for the repeat after a reconnect: 8001 on the first
// request connects and asks again, 8001 on the second is logged and ends it.
void FacebookManager::UpdateFriends(FriendsReply callback, bool mayReconnect) {
    const auto token = AccessToken();
    auto* factory = FindService<DiceNetworkRequestFactory>();
    if (!token || !factory) return;
    const Engine::Ref<FacebookManager> self(this);
    NetworkService::QueueNetworkRequest(factory->GetFacebookFriends(
        *token, [self, callback, mayReconnect](const auto& error, const auto& envelope) {
            if (!self) return;
            if (error && (error->ErrorCode == 8001 || error->ErrorCode == 8002)) {
                // One reconnect per friends request: a token the server keeps
                // refusing is not asked for again and again. [dc:social-one-reconnect]
                if (!mayReconnect) return LoggerExtensions::Warn(*FacebookLog(), "Server error getting facebook friends: " + error->ToString());
                // The repeat hangs on the token-attached callback, so it is sent only after the
                // server has accepted the new token; a cancelled or failed connect sends none.
                return self->ConnectCurrentAccountAsync(true, nullptr, nullptr, [self, callback] {
                    if (self && self->IsConnected()) self->UpdateFriends(callback, false);
                });
            }
            if (error) return LoggerExtensions::Warn(*FacebookLog(), "Server error getting facebook friends: " + error->ToString());
            // Friends are replaced as a whole, while the invitable ones are merged. A reply
            // without data therefore leaves no friends but keeps the invitable list, and the
            // callback receives null.
            self->_friends.clear();
            const auto& data = envelope ? envelope->Data : nullptr;
            if (data) {
                // Null entries are dropped here because SynchFriends dereferences every pointer in
                // both lists without a test.
                std::vector<InvitablePtr> received;
                if (data->InvitableFriends)
                    for (const auto& entry : *data->InvitableFriends)
                        if (entry) received.push_back(entry);
                SynchFriends(self->_invitableFriends, received);
                if (data->Friends)
                    for (const auto& entry : *data->Friends)
                        if (entry) self->_friends.push_back(entry);
            }
            self->RaisePropertyChanged(FriendsProperty);
            self->RaisePropertyChanged(InvitableFriendsProperty);
            if (callback) callback(data);
        }));
}

// Identity is name plus picture address, not the invite token. A missing field counts as empty, so
// two entries with neither are the same friend.
bool FacebookManager::SameFriend(const Duvevoze::Common::InvitableFriendDto& a, const Duvevoze::Common::InvitableFriendDto& b) {
    return a.Name.value_or("") + a.PictureUrl.value_or("") == b.Name.value_or("") + b.PictureUrl.value_or("");
}

// Removal comes first, then the additions. Held [A, B] with received [B, C, C] becomes [B] and
// then [B, C]; B is still the held object, so pointers to it stay valid for its users.
void FacebookManager::SynchFriends(std::vector<InvitablePtr>& held, const std::vector<InvitablePtr>& received) {
    std::erase_if(held, [&received](const InvitablePtr& mine) {
        return std::none_of(received.begin(), received.end(), [&mine](const InvitablePtr& r) { return SameFriend(*mine, *r); });
    });
    // The search covers the entries appended in this same loop, which is why the second C in the
    // example is not added.
    for (const auto& entry : received)
        if (std::none_of(held.begin(), held.end(), [&entry](const InvitablePtr& mine) { return SameFriend(*mine, *entry); }))
            held.push_back(entry);
}

// The request is sent from the app-link callback, though the link's text is not used. It touches
// only the SDK and the user service, so no Ref to the manager is needed. Without a user the
// sender's name is empty.
void FacebookManager::SendGiftMessage(const std::vector<std::string>& to, std::function<void(const GiftMessageResult&)> done) {
    SocialSdk::Instance().GetAppLink([to, done](const std::string&) {
        const auto& user = UserService::Instance().User();
        const std::string me = user ? user->Name.value_or("") : std::string();
        SocialSdk::Instance().AppRequest(
            FormatShownText(FacebookText("SendGiftMessageSubtitle", "I've sent you a gift in {0}. Come and get it!"), "Varo Duvevoze"),
            to, FormatShownText(FacebookText("SendGiftMessage", "{0} sent you a {1} request"), me, "Varo Duvevoze"),
            "Varo Duvevoze", [done](const SocialSdk::AppRequestResult& result) {
                if (done) done(GiftMessageResult{result.Cancelled, result.Error, result.RequestId});
            });
    });
}

// Sends an app request to the one invite token, then looks up the invited player's name for the
// cache. When connected, done is held back until that look-up has answered, so the caller can find
// the name in the cache at once. A null invitable returns without calling done.
void FacebookManager::InviteFriend(const InvitablePtr& invitable, std::function<void(const FriendInviteResult&)> done) {
    if (!invitable) return;
    const Engine::Ref<FacebookManager> self(this);
    SocialSdk::Instance().GetAppLink([self, invitable, done](const std::string&) {
        const auto& user = UserService::Instance().User();
        const std::string me = user ? user->Name.value_or("") : std::string();
        SocialSdk::Instance().AppRequest(
            FacebookText("InvitePhantomMessageSubtitle", "Don't keep them waiting!"), {invitable->InviteToken.value_or("")},
            FormatShownText(FacebookText("InvitePhantomMessage", "It's your turn versus {0} in {1}"), me, "Varo Duvevoze"),
            "Varo Duvevoze", [self, done](const SocialSdk::AppRequestResult& result) {
                FriendInviteResult answer{result.Cancelled, result.Error, result.To};
                // Covers a cancel, a request that reached nobody and a manager that is gone; done
                // still gets the result as it came, and no name is looked up.
                if (result.Cancelled || result.To.empty() || !self) {
                    if (done) done(answer);
                    return;
                }
                // One token was sent, so the first id in the answer is the invited player; it
                // becomes the key in the name cache.
                const std::string first = result.To.front();
                if (!self->IsConnected()) {
                    // No name without the network: as a look-up that gave none.
                    LoggerExtensions::Info(*FacebookLog(), "Facebook API was unable to give us the name of a user.");
                    if (done) done(answer);
                    return;
                }
                // The answer is captured as it was after the request: a failed name look-up is
                // only logged and doesn't turn a sent invite into a failure.
                SocialSdk::Instance().GraphGet(first + "?fields=name", [self, first, done, answer](const auto& reply) {
                    const auto name = reply.Values.find("name");
                    if (!reply.Error && name != reply.Values.end() && !name->second.empty() && self)
                        self->AddNameToCache(first, name->second);
                    else LoggerExtensions::Info(*FacebookLog(), "Facebook API was unable to give us the name of a user.");
                    if (done) done(answer);
                });
            });
    });
}

void FacebookManager::LoadNameCache() {
    if (_nameCacheLoaded) return;
    // Set before the read, so a missing or unreadable file is tried once and the cache then simply
    // starts empty.
    _nameCacheLoaded = true;
    // Read at once, so that a name added right after start joins the names on
    // disk instead of writing a file that holds it alone. The map is JSON text
    // inside the storage's scrambled file: the serializer writes records and
    // lists of records only. [dc:name-cache-json]
    const auto stored = LocalStorage::GetData(Social::CacheFilePath(NameCacheFileName));
    if (!stored) return;
    // The last argument turns exceptions off: broken text gives a discarded value, which is not an
    // object and is caught by the next line. Entries whose value is not a string are skipped one
    // by one.
    const auto json = nlohmann::json::parse(stored->begin(), stored->end(), nullptr, false);
    if (!json.is_object()) return;
    for (const auto& [id, name] : json.items())
        if (name.is_string()) _fbInviteTokenToNameCache.emplace(id, name.get<std::string>());
}

// Compact JSON on one line. The replace handler matters because names come from outside: with the
// default handler, dump throws on invalid UTF-8, while this one writes the replacement character.
std::string FacebookManager::EncodeNameCache(const std::map<std::string, std::string>& names) {
    return nlohmann::json(names).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<std::string> FacebookManager::GetCachedNameForFacebookId(const std::string& facebookId) {
    LoadNameCache();
    const auto found = _fbInviteTokenToNameCache.find(facebookId);
    return found == _fbInviteTokenToNameCache.end() ? std::nullopt : std::optional<std::string>(found->second);
}

// Loading first is what keeps the names already on disk, since each save writes the whole map over
// the file. The text is encoded before the asynchronous save starts, so later changes to the map
// can't reach it.
void FacebookManager::AddNameToCache(const std::string& id, const std::string& name) {
    LoadNameCache();
    _fbInviteTokenToNameCache[id] = name;
    const std::string text = EncodeNameCache(_fbInviteTokenToNameCache);
    LocalStorage::SaveDataAsync(Social::CacheFilePath(NameCacheFileName), std::vector<std::uint8_t>(text.begin(), text.end()));
}

// Clears what belongs to the account that signed out, in memory and on disk. The loaded flag stays
// set, so later look-ups use the emptied map instead of reading the file again. The SDK session
// and the preference are left alone; Logout handles those.
void FacebookManager::Forget() {
    _friends.clear();
    _invitableFriends.clear();
    _fbInviteTokenToNameCache.clear();
    LocalStorage::DeleteObject(Social::CacheFilePath(NameCacheFileName));
    RaisePropertyChanged(FriendsProperty);
    RaisePropertyChanged(InvitableFriendsProperty);
}

// Logs in without attaching the token to a game account. The handler gets whatever token the SDK
// then holds, possibly none, and is not called when the dialog fails or is cancelled.
void FacebookManager::Login(std::function<void(std::optional<std::string> accessToken)> handler) {
    StartLogin(true, nullptr, [handler] {
        if (handler) handler(SocialSdk::Instance().AccessToken());
    });
}

void FacebookManager::ConnectCurrentAccount(std::function<void()> onAttached) {
    ConnectCurrentAccountAsync(true, nullptr, nullptr, std::move(onAttached));
}

void FacebookManager::GetFacebookAlbumData(std::function<void(const FacebookAlbumResponseDto&)> callback) {
    const Engine::Ref<FacebookManager> self(this);
    const std::string query = std::string(AlbumQueryEndpoint) + "?fields=" + AlbumQueryParameters;
    SocialSdk::Instance().GraphGet(query, [self, callback](const SocialSdk::GraphResult& reply) {
        if (!self) return;
        if (reply.Error || reply.Text.empty()) {
            // Starts from an empty reply so that albums of an earlier query don't remain beside
            // the new error. An empty text without an error gives no albums and no Error.
            self->_facebookAlbumData = FacebookAlbumResponseDto{};
            self->_facebookAlbumData.Error = reply.Error;
        } else {
            // The decoder uses this as the stand-by for times it can't parse; it is converted to
            // milliseconds since the epoch, the unit FromUnixMilliseconds takes.
            const auto now = std::chrono::duration_cast<std::chrono::milliseconds>(
                                 Duvevoze::Client::Services::NetworkService::ApproximateServerTime().time_since_epoch())
                                 .count();
            self->_facebookAlbumData =
                DecodeAlbumReply(reply.Text, Duvevoze::Common::DateTime::FromUnixMilliseconds(now));
        }
        if (callback) callback(self->_facebookAlbumData);
        // Tested again because the callback just before may have caused the manager to go away.
        if (self) self->RaisePropertyChanged(FacebookAlbumDataProperty);
    });
}

}  // namespace Zidavo::Client
