#pragma once
// The account side of the game server, with state, for loopback tests and
// the developer server: accounts with names, e-mail, guest flag and a fresh
// random session secret per sign-in; account creation, sign-in by e-mail or
// token, the device's automatic sign-in, profile, picture, the session open,
// recovery codes, the features manifest and the heartbeat. Requests with an
// unknown session token get an error envelope. Mounted as the loopback
// server's handler:
//
//   LoopbackGameServer server;
//   AccountServerFake accounts(server);
//   accounts.FailNext("users", 2001);  // the next creation: name in use
//
// With a database (UseDatabase) the accounts, their sessions and the recovery
// codes are kept in it, written in the request's transaction; without one
// they live as long as the fake. Passwords are kept only as salted hashes.
//
// Thread-safe: the server thread calls Handle while tests configure it.
#include <cstdint>
#include <array>
#include <functional>
#include <utility>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "core/values/DateTime.h"
#include "devserver/DevServerDatabase.h"
#include "devserver/LoopbackGameServer.h"
#include "dice/RealtimeAppKeys.h"

namespace Duvevoze::Common {
struct UserPicture;
struct UserLoginResponse;
}

namespace Dice::Testing {

class ServerEvents;

class AccountServerFake {
public:
    struct Account {
        int Id = 0;
        std::string Name;
        std::string DisplayName;
        std::string Email;
        std::string PasswordHash;  // PasswordHash.h; empty: no password
        std::string SsoToken;
        bool IsGuest = true;
        std::string SecretKey;  // the secret of its latest sign-in
        std::string Device;     // the install that signed in last
        Duvevoze::Common::DateTime FirstLogin;  // when the account was made
        // When it last signed in or opened a session; none yet: FirstLogin.
        std::optional<Duvevoze::Common::DateTime> LastActive;
        // When the social network was linked to it (made with, connected or signed in with a token).
        std::optional<Duvevoze::Common::DateTime> SocialLinked;
        int Pictures = 0;       // pictures uploaded; 0 (or removed): none
        // The two settings the account keeps for its player (a new account:
        // promoted buddies on, presence off, as a new device shows them).
        bool PromotedBuddies = true;
        bool Presence = false;
    };

    AccountServerFake();
    // Installs itself as the server's handler.
    explicit AccountServerFake(LoopbackGameServer& server);

    ScriptedReply Handle(const RecordedRequest& request);

    // Takes the accounts, sessions and recovery codes kept in `database`
    // (instead of those held) and keeps every change there from now on. The
    // database outlives the fake's use of it.
    void UseDatabase(DevServerDatabase& database);

    // The next request to `route` answers with the error of that code.
    void FailNext(const std::string& route, int errorCode);
    // The next `times` session opens fail.
    void FailOpens(int times);
    // "device/open" also asks for an app update (title "Update", a message,
    // StoreAddress).
    void OfferClientUpdate(bool required);
    static constexpr const char* StoreAddress = "https://store.example.com/apps/dice";
    // A recovery code that signs in to the account.
    void AddRecoveryCode(const std::string& code, int accountId);
    // The console's "recovery CODE USER" (USER an id or a name): customer
    // service's code for a recovery link to that account; "recovery expire
    // CODE" lets an issued code run out (its link then answers 2017, expired).
    static constexpr const char* RecoveryUsage = "recovery CODE USER, recovery expire CODE";
    std::string RecoveryCommand(const std::string& arguments);
    // The console's "refuse ROUTE CODE": the next change sent to ROUTE (a
    // request other than a GET, such as "users" for an account made,
    // "me/sessions" for a sign-in, "me/profile" for a new name) answers with
    // the account error of that code, as the real server refuses what only
    // it can judge (a name it finds offensive, an address it cannot reach).
    static constexpr const char* RefuseUsage = "refuse ROUTE CODE";
    std::string RefuseCommand(const std::string& arguments);
    // Adds an account with an e-mail and password (not signed in anywhere).
    int AddAccount(const std::string& email, const std::string& password, const std::string& name);
    // Links the account to the social network with this token, as a connect does.
    void LinkSocialNetwork(int accountId, const std::string& token);
    // An account connects the social network once: by the sign-in with it
    // that makes the account, or by the first link of an account made without
    // it. That reply carries this reward (the sign-in's connect incentives,
    // the profile update's), and the economy is asked to credit it (outside
    // this fake's lock). Without a credit nothing is offered, so the reply
    // never names a reward the inventory does not hold. The network's own die
    // and frame come with the rolls: a player still in the classic ones is
    // changed into them by the client.
    struct SocialConnectRewardLine {
        const char* Key;
        int32_t Quantity;
    };
    static constexpr std::array<SocialConnectRewardLine, 3> SocialConnectReward{
        {{"BonusRoll", 5}, {"Social.VanityDice", 1}, {"Social.VanityFrame.1", 1}}};
    using SocialConnectCredit = std::function<void(int accountId, const std::string& key, int32_t quantity)>;
    // Set before serving.
    void SetSocialConnectCredit(SocialConnectCredit credit) { _socialConnectCredit = std::move(credit); }

    // The pictures uploaded are kept and served at "{base}/pictures/{id}/{n}/{size}.jpg"
    // (the uploaded bytes, whatever the size), and after each upload the
    // profile reports the account's earlier picture for `unchangedProfiles`
    // more reads, as a server still processing it. Without it the addresses
    // are those of "http://127.0.0.1" and are not served.
    void ServePictures(std::string baseUrl, int unchangedProfiles);
    // Where the account's devices hear of its new picture: once the profile
    // first names an upload's picture (the server has made it), a
    // "UserPictureUpdatedEvent" with its addresses goes to the account's
    // channel. None by default (a fake without a realtime channel).
    void UseServerEvents(const ServerEvents& events);
    // The bytes of the account's n-th upload, none when not kept.
    std::optional<Bytes> PictureBytes(int accountId, int n) const;

    std::vector<Account> Accounts() const;
    // The account whose session token the request carries.
    std::optional<Account> SignedInAs(const RecordedRequest& request);
    std::optional<Account> Find(const std::string& name) const;
    std::optional<Account> Find(int id) const;
    // The addresses of the account's latest picture, none without one.
    std::shared_ptr<Duvevoze::Common::UserPicture> LatestPicture(int id) const;
    // The realtime service's key that the session open hands out: the one
    // its channel authorisations are signed under, so a service that checks
    // the key accepts them.
    static constexpr const char* PusherKey = Dice::BuildSettings::RealtimeAppKey;

private:
    // A sign-in opens a new session (a new secret); a look-up of the device's
    // session hands back the one the account has, so it never ends a session
    // the device is using.
    enum class Session { New, Existing };
    ScriptedReply SignedIn(Account& account, const RecordedRequest& request, bool firstLogin, Session session = Session::New);
    // The sign-in reply of an account (its session secret included).
    std::shared_ptr<Duvevoze::Common::UserLoginResponse> LoginReply(Account& account, const RecordedRequest& request,
                                                                    bool firstLogin, Session session);
    Account* ByToken(const RecordedRequest& request);
    ScriptedReply Answer(const RecordedRequest& request);
    // Writes the account to the database (in the caller's transaction).
    void Save(const Account& account);

    mutable std::mutex _lock;
    std::vector<Account> _accounts;
    std::map<std::string, std::vector<int>> _failures;
    std::map<std::string, std::vector<int>> _refusals;  // by route, changes only
    // The account id an expired recovery code holds: no account has it.
    static constexpr int ExpiredRecoveryAccount = -1;
    std::map<std::string, int> _recoveryCodes;
    SocialConnectCredit _socialConnectCredit;
    std::optional<int> _socialConnectRewarded;  // the account whose connect reward a reply just named, until credited
    int _failOpens = 0;
    std::optional<bool> _clientUpdate;
    int _nextId = 1000;
    DevServerDatabase* _database = nullptr;
    std::string _pictureBase = "http://127.0.0.1";
    bool _servePictures = false;
    int _unchangedProfiles = 0;
    std::map<std::pair<int, int>, Bytes> _pictureBytes;
    std::map<int, int> _profilesBeforeNewPicture;  // by account id
    std::function<void(int userId, const std::shared_ptr<Duvevoze::Common::UserPicture>&)> _announcePicture;
};

}  // namespace Dice::Testing
