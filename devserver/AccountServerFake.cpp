/*
 * Answers the account requests of a loopback game server from accounts held in memory and, when a
 * database is set, saved there. Handle opens the transaction, takes _lock and lets Answer choose a
 * route by path and method. Answer tries scripted failures first, then kept pictures, then the
 * session token, then the routes open to anyone and last those of a signed-in account. Sign-ins
 * end in LoginReply, which sets the session secret that ByToken looks for in later requests. A
 * connect reward passes from Answer to Handle through _socialConnectRewarded and is credited once
 * the lock is released.
 */
#include "devserver/AccountServerFake.h"

#include "devserver/FakeCodec.h"
#include <algorithm>
#include <cstdio>
#include <random>
#include <sstream>
#include <utility>

#include "devserver/PasswordHash.h"
#include "devserver/ServerEvents.h"

#include "records/economy/InventoryRecords.h"
#include "records/user/AccountRecords.h"
#include "records/user/UserRecords.h"

namespace Dice::Testing {

using namespace Duvevoze::Common;

namespace {

// The routes that decode a body test the result for null and answer -14 then, before they touch
// the account.
template <class T>
std::shared_ptr<T> Decode(const RecordedRequest& request) {
    return DecodeBody<T>(request);
}

template <class T>
ScriptedReply Reply(std::shared_ptr<T> data) {
    return DataReply(std::move(data));
}

// The table is built on the first call and only read afterwards. A code outside it, such as -14 or
// 4101, still gets a reply, with the text "Scripted error", so any number can be scripted.
std::string MessageOf(int code) {
    static const std::map<int, std::string> messages = {
        {4001, "Invalid login."},
        {4003, "The access token supplied has no account."},
        {4010, "The Game Center player ID supplied has no account."},
        {4102, "The session token is invalid."},
        {2001, "Username in use"},
        {2002, "Email in use"},
        {2003, "Invalid username"},
        {2008, "Invalid email address"},
        {2016, "Invalid account recovery link"},
        {2017, "Expired account recovery link"},
        {19000, "No device match"},
    };
    auto found = messages.find(code);
    return found == messages.end() ? "Scripted error" : found->second;
}

ScriptedReply AccountErrorReply(int code) { return Dice::Testing::ErrorReply(code, MessageOf(code)); }

// Makes 32 hexadecimal digits. The generator is shared and changes with each draw, so it has a
// lock of its own and does not rely on the caller holding the fake's. Since 16 divides the
// generator's range evenly, the remainder favours no digit.
std::string NewSecret() {
    static std::mutex lock;
    static std::mt19937_64 random{std::random_device{}()};
    std::lock_guard<std::mutex> guard(lock);
    static const char digits[] = "0123456789abcdef";
    std::string secret;
    for (int i = 0; i < 32; ++i) secret += digits[random() % 16];
    return secret;
}

// Names the install that sent the request: a non-empty c_app_data_id wins, then c_device, then an
// empty string. Look-ups by device must treat the empty string as no device, or they would match
// accounts whose Device was never set.
std::string DeviceOf(const RecordedRequest& request) {
    if (auto id = request.QueryValue("c_app_data_id"); id && !id->empty()) return *id;
    return request.QueryValue("c_device").value_or("");
}

// An absent text and an empty one count the same, so an update that sends an empty name leaves the
// old name in place.
bool Has(const Text& text) { return text && !text->empty(); }

// The addresses of the account's picture `n` (its latest by default), or none.
std::shared_ptr<UserPicture> PictureOf(const AccountServerFake::Account& account, const std::string& host, int n = -1) {
    // Only a negative number stands for the latest picture. Zero is a real request for no picture:
    // the profile asks for it while an account's first upload is still pending.
    if (n < 0) n = account.Pictures;
    if (n <= 0) return nullptr;
    // Account 1001 with picture 2 gives "/pictures/1001/2/small.jpg" after the host. Answer parses
    // this same shape when the picture is fetched, so the two must change together.
    const std::string base = host + "/pictures/" + std::to_string(account.Id) + "/" + std::to_string(n) + "/";
    auto picture = std::make_shared<UserPicture>();
    picture->Small = base + "small.jpg";
    picture->Medium = base + "medium.jpg";
    picture->Large = base + "large.jpg";
    picture->XLarge = base + "xlarge.jpg";
    picture->XXLarge = base + "xxlarge.jpg";
    return picture;
}

// The social network's connect reward as a reply names it: one line per
// commodity credited.
std::shared_ptr<InventoryAdjustmentDto> SocialConnectRewardRecord() {
    auto reward = std::make_shared<InventoryAdjustmentDto>();
    reward->Adjustments = RecordModel::MakeList<std::shared_ptr<LineItemAdjustmentDto>>();
    for (const auto& given : AccountServerFake::SocialConnectReward) {
        auto line = std::make_shared<LineItemAdjustmentDto>();
        line->SetCommodityKey(given.Key);
        line->SetQuantity(given.Quantity);
        reward->Adjustments->push_back(line);
    }
    return reward;
}

}  // namespace

// Mounted on no server: the owner passes requests to Handle itself.
AccountServerFake::AccountServerFake() = default;

AccountServerFake::AccountServerFake(LoopbackGameServer& server) {
    // The handler keeps a plain pointer to this fake, so the fake must stay alive and at the same
    // address for as long as the server may call it.
    server.SetHandler([this](const RecordedRequest& request) { return Handle(request); });
}

// Codes queue up per route and each request takes one from the front: calls with 2001 and then
// 2002 fail the next two requests in that order. Unlike RefuseCommand, this also hits GET
// requests.
void AccountServerFake::FailNext(const std::string& route, int errorCode) {
    std::lock_guard<std::mutex> guard(_lock);
    _failures[route].push_back(errorCode);
}

// Sets the count and does not add to it, so 0 cancels failures still outstanding.
void AccountServerFake::FailOpens(int times) {
    std::lock_guard<std::mutex> guard(_lock);
    _failOpens = times;
}

// Until this is called no update is offered at all. Passing false still offers one, marked as not
// required.
void AccountServerFake::OfferClientUpdate(bool required) {
    std::lock_guard<std::mutex> guard(_lock);
    _clientUpdate = required;
}

// Issuing a code again replaces what it pointed to, which is also how RecoveryCommand expires one.
// The transaction is opened outside the lock, the same nesting as in Handle, AddAccount and
// LinkSocialNetwork. Keep that order in new code, as taking the two in opposite orders can
// deadlock.
void AccountServerFake::AddRecoveryCode(const std::string& code, int accountId) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        _recoveryCodes[code] = accountId;
        if (_database)
            _database->Run("INSERT OR REPLACE INTO recovery_codes (code, account_id) VALUES (?, ?)",
                           {code, std::int64_t{accountId}});
    });
}

std::string AccountServerFake::RecoveryCommand(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string code, user, more;
    // Exactly two words are accepted. For "expire CODE" the first word lands in code and the
    // second in user, which is why the branch below moves user into code.
    if (!(words >> code >> user) || (words >> more)) return std::string("recovery: usage: ") + RecoveryUsage;
    if (code == "expire") {
        code = user;
        bool known = false;
        {
            // The lock covers only the look-up. AddRecoveryCode takes the same non-recursive
            // mutex, so calling it from inside this block would hang.
            std::lock_guard<std::mutex> guard(_lock);
            known = _recoveryCodes.count(code) > 0;
        }
        if (!known) return "recovery: no code " + code;
        AddRecoveryCode(code, ExpiredRecoveryAccount);
        return "recovery: code " + code + " has expired";
    }
    std::optional<Account> account;
    // Nine digits at most keep the value within an int, so stoi cannot throw. A number that is no
    // account's id is then tried as a name, so a player named "12345" can still be found.
    if (user.size() < 10 && user.find_first_not_of("0123456789") == std::string::npos) account = Find(std::stoi(user));
    if (!account) account = Find(user);
    if (!account) return "recovery: no user " + user;
    AddRecoveryCode(code, account->Id);
    return "recovery: code " + code + " recovers user " + std::to_string(account->Id);
}

std::string AccountServerFake::RefuseCommand(const std::string& arguments) {
    std::istringstream words(arguments);
    std::string route, code, more;
    // One to six digits pass, which bounds stoi. A minus sign is not a digit, so negative codes
    // can be scripted only through FailNext.
    if (!(words >> route >> code) || (words >> more) || code.empty() || code.size() > 6 ||
        code.find_first_not_of("0123456789") != std::string::npos)
        return std::string("refuse: usage: ") + RefuseUsage;
    const int number = std::stoi(code);
    {
        std::lock_guard<std::mutex> guard(_lock);
        // The route is stored as typed. One that no request uses just leaves its code waiting in
        // the queue.
        _refusals[route].push_back(number);
    }
    return "refuse: the next change sent to " + route + " answers " + code + " (" + MessageOf(number) + ")";
}

int AccountServerFake::AddAccount(const std::string& email, const std::string& password, const std::string& name) {
    // Hashed before the transaction and the lock are taken, so neither is held during the work.
    const std::string hashed = HashPassword(password);
    return DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        Account account;
        // The counter starts at 1000 and is raised before use, so the first account of a fake
        // without a database gets id 1001.
        account.Id = ++_nextId;
        account.Name = account.DisplayName = name;
        account.Email = email;
        account.PasswordHash = hashed;
        account.IsGuest = false;
        _accounts.push_back(account);
        Save(account);
        return account.Id;
    });
}

void AccountServerFake::LinkSocialNetwork(int accountId, const std::string& token) {
    DevServerDatabase::Atomically(_database, [&] {
        std::lock_guard<std::mutex> guard(_lock);
        for (auto& account : _accounts)
            if (account.Id == accountId) {
                // A later link replaces the token but keeps the first link's date. No reward is
                // queued here, and because the date is now set, a later profile update with a
                // token offers none either. An unknown account id changes nothing.
                account.SsoToken = token;
                if (!account.SocialLinked) account.SocialLinked = Duvevoze::Common::DateTime::UtcNow();
                Save(account);
            }
    });
}

std::vector<AccountServerFake::Account> AccountServerFake::Accounts() const {
    std::lock_guard<std::mutex> guard(_lock);
    return _accounts;
}

// Returns a copy, because the pointer from ByToken is good only while the lock is held.
std::optional<AccountServerFake::Account> AccountServerFake::SignedInAs(const RecordedRequest& request) {
    std::lock_guard<std::mutex> guard(_lock);
    if (const Account* account = ByToken(request)) return *account;
    return std::nullopt;
}

// The comparison is exact, case included, and the first account in the list wins.
std::optional<AccountServerFake::Account> AccountServerFake::Find(const std::string& name) const {
    std::lock_guard<std::mutex> guard(_lock);
    for (const auto& account : _accounts)
        if (account.Name == name) return account;
    return std::nullopt;
}

std::optional<AccountServerFake::Account> AccountServerFake::Find(int id) const {
    std::lock_guard<std::mutex> guard(_lock);
    for (const auto& account : _accounts)
        if (account.Id == id) return account;
    return std::nullopt;
}

// The caller must hold _lock. The pointer leads into _accounts, so adding an account may leave it
// dangling. Accounts with no secret are skipped, otherwise an empty token header would match one
// that has never signed in.
AccountServerFake::Account* AccountServerFake::ByToken(const RecordedRequest& request) {
    const auto token = request.Header("X-Duvevoze-SessionToken");
    if (!token) return nullptr;
    for (auto& account : _accounts)
        if (!account.SecretKey.empty() && account.SecretKey == *token) return &account;
    return nullptr;
}

// The activity time is set first because LoginReply saves the account at its end. Set afterwards,
// it would be missing from the database.
ScriptedReply AccountServerFake::SignedIn(Account& account, const RecordedRequest& request, bool firstLogin, Session session) {
    account.LastActive = Duvevoze::Common::DateTime::UtcNow();
    return Reply(LoginReply(account, request, firstLogin, session));
}

std::shared_ptr<UserLoginResponse> AccountServerFake::LoginReply(Account& account, const RecordedRequest& request,
                                                                 bool firstLogin, Session session) {
    // An account has one secret at a time. A new sign-in replaces it, so requests with the earlier
    // token are refused with 4102 from then on. An existing session keeps its secret, and one is
    // made only if the account has none.
    if (session == Session::New || account.SecretKey.empty()) account.SecretKey = NewSecret();
    // The account now belongs to the install that asked, and the device look-ups no longer find it
    // under the earlier one.
    account.Device = DeviceOf(request);
    auto reply = std::make_shared<UserLoginResponse>();
    reply->Id = account.Id;
    reply->Name = account.Name;
    reply->DisplayName = account.DisplayName;
    if (!account.Email.empty()) reply->Email = account.Email;
    reply->IsGuest = account.IsGuest;
    reply->IsNameAutoGenerated = account.IsGuest;
    reply->SecretKey = account.SecretKey;
    reply->FirstLoginForGame = firstLogin;
    // The linked identities, as the real server lists them with the account.
    if (account.SocialLinked)
        reply->SsoConnectionDate = RecordModel::MakeMap<SsoType, Duvevoze::Common::DateTime>({{SsoType::Facebook, *account.SocialLinked}});
    // An unset optional equals no id, so this holds only when account creation has just marked
    // this account during the same request.
    if (_socialConnectRewarded == account.Id) reply->FacebookConnectIncentives = SocialConnectRewardRecord();
    Save(account);
    return reply;
}

// Gives the newest upload at once, even while the profile still reports the one before it.
std::shared_ptr<UserPicture> AccountServerFake::LatestPicture(int id) const {
    std::lock_guard<std::mutex> guard(_lock);
    for (const auto& account : _accounts)
        if (account.Id == id) return PictureOf(account, _pictureBase);
    return nullptr;
}

void AccountServerFake::UseServerEvents(const ServerEvents& events) {
    std::lock_guard<std::mutex> guard(_lock);
    // The callback runs inside Answer with _lock held, so sending an event must not call back into
    // this fake. The events object is captured by copy.
    _announcePicture = [events](int userId, const std::shared_ptr<UserPicture>& pictures) {
        UserPictureUpdatedEvent made;
        made.Pictures = pictures;
        events.Send(userId, made);
    };
}

void AccountServerFake::ServePictures(std::string baseUrl, int unchangedProfiles) {
    std::lock_guard<std::mutex> guard(_lock);
    _pictureBase = std::move(baseUrl);
    _servePictures = true;
    // With 0, the first profile read after an upload already names the new picture. A negative
    // count is treated as 0.
    _unchangedProfiles = std::max(0, unchangedProfiles);
}

std::optional<Bytes> AccountServerFake::PictureBytes(int accountId, int n) const {
    std::lock_guard<std::mutex> guard(_lock);
    const auto kept = _pictureBytes.find({accountId, n});
    if (kept == _pictureBytes.end()) return std::nullopt;
    return kept->second;
}

ScriptedReply AccountServerFake::Handle(const RecordedRequest& request) {
    return DevServerDatabase::Atomically(_database, [&] {
        std::optional<int> rewarded;
        // The inner function exists to end the lock before the credit below runs. The credit
        // callback may therefore call this fake's public methods without blocking on its mutex.
        ScriptedReply reply = [&] {
            std::lock_guard<std::mutex> guard(_lock);
            ScriptedReply answer = Answer(request);
            // Taking the mark also clears it, so the next request cannot credit the same reward
            // again.
            rewarded = std::exchange(_socialConnectRewarded, std::nullopt);
            return answer;
        }();
        // In the same transaction as the account, so the reward is held once the reply names it.
        if (rewarded && _socialConnectCredit)
            for (const auto& line : SocialConnectReward) _socialConnectCredit(*rewarded, line.Key, line.Quantity);
        return reply;
    });
}

// Runs with _lock held and inside the caller's transaction. The order of the branches is part of
// the behaviour: the first match returns, and later branches rely on the checks above them.
ScriptedReply AccountServerFake::Answer(const RecordedRequest& request) {
    const std::string route = request.Route();
    const std::string& method = request.Method;
    // Scripted failures come before the token check, so they work for requests with no session or
    // a stale one. If a route has both a failure and a refusal queued, this request takes the
    // failure and the refusal waits.
    if (auto failing = _failures.find(route); failing != _failures.end() && !failing->second.empty()) {
        const int code = failing->second.front();
        failing->second.erase(failing->second.begin());
        return AccountErrorReply(code);
    }
    // A GET passes by and leaves the refusal queued for the next change.
    if (auto refused = _refusals.find(route);
        method != "GET" && refused != _refusals.end() && !refused->second.empty()) {
        const int code = refused->second.front();
        refused->second.erase(refused->second.begin());
        return AccountErrorReply(code);
    }
    // The pictures kept are anyone's to fetch, as a picture host's are.
    if (_servePictures && method == "GET" && route.rfind("pictures/", 0) == 0 && route.ends_with(".jpg")) {
        int id = 0, n = 0;
        char size[16] = {};
        // The width 15 leaves room for the terminating zero in size. sscanf counts only the three
        // conversions and not the ".jpg" after them, so the ending is tested in the condition
        // above. The size word is read but not used: "small" and "large" return the same bytes.
        if (std::sscanf(route.c_str(), "pictures/%d/%d/%15[a-z].jpg", &id, &n, size) != 3) return ScriptedReply::Empty(404);
        const auto kept = _pictureBytes.find({id, n});
        if (kept == _pictureBytes.end()) return ScriptedReply::Empty(404);
        ScriptedReply reply = ScriptedReply::Envelope(kept->second);
        reply.ContentType = "image/jpeg";
        reply.ScrambleIfEncrypted = false;
        return reply;
    }
    // A token that names no account is refused wherever it is sent.
    Account* current = ByToken(request);
    // A request without the header goes on, since creating an account or signing in needs no
    // session. One with a token that has been replaced stops here, even on those routes.
    if (request.Header("X-Duvevoze-SessionToken") && !current) return AccountErrorReply(4102);

    if (route == "users" && method == "POST") {
        auto create = Decode<UserCreateRequest>(request);
        if (!create) return AccountErrorReply(-14);
        // Clashes are looked for before the form of the name and address is checked, so a
        // two-letter name that is already taken answers 2001 and not 2003.
        for (const auto& other : _accounts) {
            if (Has(create->Email) && other.Email == *create->Email) return AccountErrorReply(2002);
            if (Has(create->Name) && other.Name == *create->Name) return AccountErrorReply(2001);
        }
        if (Has(create->Name) && create->Name->size() < 3) return AccountErrorReply(2003);
        if (Has(create->Email) && create->Email->find('@') == std::string::npos) return AccountErrorReply(2008);
        Account account;
        account.Id = ++_nextId;
        // The id has to be set first, as a missing name is built from it: account 1001 becomes
        // "Player1001".
        account.Name = Has(create->Name) ? *create->Name : "Player" + std::to_string(account.Id);
        account.DisplayName = Has(create->DisplayName) ? *create->DisplayName : account.Name;
        account.Email = create->Email.value_or("");
        account.PasswordHash = HashPassword(create->Password.value_or(""));
        account.SsoToken = create->SsoToken.value_or("");
        account.IsGuest = account.Email.empty() && account.SsoToken.empty();
        account.FirstLogin = Duvevoze::Common::DateTime::UtcNow();
        if (!account.SsoToken.empty()) account.SocialLinked = account.FirstLogin;
        _accounts.push_back(account);
        // The mark must be set before SignedIn, because LoginReply reads it to name the reward.
        // With no credit callback it stays unset and the reply offers nothing.
        if (create->SsoType == SsoType::Facebook && !account.SsoToken.empty() && _socialConnectCredit)
            _socialConnectRewarded = account.Id;
        // The stored account is passed, not the local copy. SignedIn writes the secret and device
        // into what it is given, and only the stored one is searched by ByToken. Adding it may
        // have moved the list, so `current` must not be used in this branch.
        return SignedIn(_accounts.back(), request, true);
    }
    if (route == "me/sessions" && method == "POST") {
        auto login = Decode<UserLoginRequest>(request);
        if (!login) return AccountErrorReply(-14);
        for (auto& account : _accounts) {
            if (Has(login->Email) && account.Email == *login->Email) {
                // A matching address settles the request: a wrong password is refused here even if
                // a token was sent as well. An unknown address ends in the same 4001 below.
                if (!PasswordMatches(account.PasswordHash, login->Password.value_or(""))) return AccountErrorReply(4001);
                return SignedIn(account, request, false);
            }
            if (Has(login->SsoToken) && account.SsoToken == *login->SsoToken) return SignedIn(account, request, false);
        }
        if (Has(login->SsoToken)) return AccountErrorReply(4003);
        // Accounts hold no Game Center identity, so such a sign-in finds none.
        if (login->GameCenterAuthRequest) return AccountErrorReply(4010);
        return AccountErrorReply(4001);
    }
    if (route == "me/sessions" && method == "GET") {
        // The last account of this install, secret included: the client must
        // ask the player before adopting it.
        const std::string device = DeviceOf(request);
        // Searched from the end, so of several accounts on one device the one latest in the list
        // answers. The existing session is kept, so the token the device may be using stays valid.
        for (auto it = _accounts.rbegin(); it != _accounts.rend(); ++it)
            if (!device.empty() && it->Device == device) return SignedIn(*it, request, false, Session::Existing);
        return AccountErrorReply(19000);
    }
    if (route == "me/sessions/autologin") {
        auto reply = std::make_shared<AutoLoginResponse>();
        // The list is created up front, so a device without matches gets an empty list and a
        // successful reply, where the single look-up answers 19000.
        reply->MatchingUsers = std::make_shared<RecordModel::ListOf<std::shared_ptr<AutoLoginMatchedUserDto>>>();
        const std::string device = DeviceOf(request);
        for (auto& account : _accounts) {
            if (device.empty() || account.Device != device) continue;
            auto match = std::make_shared<AutoLoginMatchedUserDto>();
            match->UserId = account.Id;
            // Each match is ready to adopt, as the device's last account is.
            match->UserLoginInfo = LoginReply(account, request, false, Session::Existing);
            match->UserInfo = std::make_shared<UserInfo>();
            match->UserInfo->UserId = account.Id;
            match->UserInfo->Name = account.Name;
            match->UserInfo->DisplayName = account.DisplayName;
            match->UserInfo->UserPicture = PictureOf(account, _pictureBase);
            // LoginReply was called directly and not through SignedIn, so listing an account does
            // not count as activity and this date stays that of its last real use.
            match->LastActivityDate = account.LastActive.value_or(account.FirstLogin);
            reply->MatchingUsers->push_back(match);
        }
        return Reply(reply);
    }
    if (route.rfind("account-recovery-info/", 0) == 0) {
        // The code is whatever follows the prefix. It is not used up by a sign-in, and each use
        // opens a new session.
        auto code = _recoveryCodes.find(route.substr(std::string("account-recovery-info/").size()));
        if (code == _recoveryCodes.end()) return AccountErrorReply(2016);
        if (code->second == ExpiredRecoveryAccount) return AccountErrorReply(2017);
        for (auto& account : _accounts)
            if (account.Id == code->second) return SignedIn(account, request, false);
        return AccountErrorReply(2017);
    }
    // The reconnect poll reads the heartbeat as JSON, as the real server
    // writes it; the timed heartbeat of the road ("heartbeat/object") is an
    // envelope like any other reply.
    if (route == "heartbeat") return LoopbackGameServer::DefaultReply(request);
    if (route == "config/features" || route.rfind("heartbeat/", 0) == 0) return ScriptedReply::Envelope(SuccessEnvelope());

    // Everything below needs a signed-in account.
    if (!current) return AccountErrorReply(4101);
    if (route == "device/open") {
        // Counted only for requests that got past the session check, so an open without a session
        // does not use up a scripted failure.
        if (_failOpens > 0) {
            --_failOpens;
            return AccountErrorReply(-1);
        }
        current->LastActive = Duvevoze::Common::DateTime::UtcNow();
        Save(*current);
        auto reply = std::make_shared<OpenResponse>();
        reply->PusherKey = PusherKey;
        reply->User = std::make_shared<UserDto>();
        reply->User->Id = current->Id;
        reply->User->Name = current->Name;
        reply->User->DisplayName = current->DisplayName;
        // The account's picture as its profile shows it (the session's
        // opening replaces the client's copy of the addresses).
        int shown = current->Pictures;
        // This only looks at the count. Opening a session neither uses up one of the delayed
        // profile reads nor announces the picture; both are left to the profile route.
        if (auto pending = _profilesBeforeNewPicture.find(current->Id);
            pending != _profilesBeforeNewPicture.end() && pending->second > 0)
            shown = std::max(0, shown - 1);
        reply->User->UserPicture = PictureOf(*current, _pictureBase, shown);
        if (_clientUpdate) {
            reply->ClientUpdate = std::make_shared<ClientUpdate>();
            reply->ClientUpdate->IsRequired = *_clientUpdate;
            reply->ClientUpdate->UpdateTitle = "Update";
            reply->ClientUpdate->UpdateMessage = "A new version of the game is ready.";
            reply->ClientUpdate->UpdateUrl = std::string(StoreAddress);
        }
        return Reply(reply);
    }
    if (route == "me/profile" && method == "GET") {
        auto profile = std::make_shared<UserGetResponse>();
        profile->UserId = current->Id;
        profile->Name = current->Name;
        profile->DisplayName = current->DisplayName;
        if (!current->Email.empty()) profile->Email = current->Email;
        profile->IsGuest = current->IsGuest;
        profile->IsNameAutoGenerated = current->IsGuest;
        profile->FirstLoginDate = current->FirstLogin;
        profile->PromotedBuddiesEnabled = current->PromotedBuddies;
        profile->PresenceEnabled = current->Presence;
        // Just after an upload the server is still making the new picture.
        int shown = current->Pictures;
        bool madeNow = false;
        // Say the account has just made upload 3 with two unchanged reads set. The first read
        // shows picture 2 and lowers the count to 1, the second shows 2 and lowers it to 0, and
        // the third removes the entry, shows picture 3 and announces it. Later reads find no entry
        // and stay silent.
        if (auto pending = _profilesBeforeNewPicture.find(current->Id); pending != _profilesBeforeNewPicture.end()) {
            if (pending->second > 0) {
                --pending->second;
                shown = std::max(0, shown - 1);
            } else {
                // The first read that names the new picture: the server has
                // made it and tells the account's devices, once.
                _profilesBeforeNewPicture.erase(pending);
                madeNow = true;
            }
        }
        if (madeNow && _announcePicture) _announcePicture(current->Id, PictureOf(*current, _pictureBase, shown));
        if (const auto picture = PictureOf(*current, _pictureBase, shown)) {
            profile->PictureUrlSmall = picture->Small;
            profile->PictureUrlMedium = picture->Medium;
            profile->PictureUrlLarge = picture->Large;
        }
        return Reply(profile);
    }
    if (route == "me/profile") {
        auto update = Decode<UserUpdateRequest>(request);
        if (!update) return AccountErrorReply(-14);
        // Clashes are checked before any field is written, so a refused update leaves the account
        // as it was. The account itself is skipped, which lets a client send its own name or
        // address again.
        for (const auto& other : _accounts) {
            if (other.Id == current->Id) continue;
            if (Has(update->Email) && other.Email == *update->Email) return AccountErrorReply(2002);
            if (Has(update->Name) && other.Name == *update->Name) return AccountErrorReply(2001);
        }
        if (Has(update->Name)) current->Name = *update->Name;
        if (Has(update->DisplayName)) current->DisplayName = *update->DisplayName;
        // The settings are tested for presence, not value, so an explicit false is stored and an
        // absent field changes nothing.
        if (update->PromotedBuddiesEnabled) current->PromotedBuddies = *update->PromotedBuddiesEnabled;
        if (update->PresenceEnabled) current->Presence = *update->PresenceEnabled;
        if (Has(update->Password)) current->PasswordHash = HashPassword(*update->Password);
        if (Has(update->Email)) current->Email = *update->Email, current->IsGuest = false;
        // The social network's token, for a later sign-in with it.
        auto updated = std::make_shared<UserUpdateResponse>();
        if (Has(update->FacebookAccessToken)) {
            current->SsoToken = *update->FacebookAccessToken, current->IsGuest = false;
            // Sending a token again only refreshes it. The date is set even when no credit
            // callback exists, so a link made then does not earn the reward later.
            if (!current->SocialLinked) {
                current->SocialLinked = Duvevoze::Common::DateTime::UtcNow();
                // The first link connects the network: its reward, once.
                if (_socialConnectCredit) {
                    updated->FacebookConnectInventives = SocialConnectRewardRecord();
                    // The reply above already names the reward; this mark makes Handle credit it.
                    _socialConnectRewarded = current->Id;
                }
            }
        }
        Save(*current);
        return Reply(updated);
    }
    // The games services' authorisation code of the signed-in account: taken
    // when there is one; nothing of it is kept or read back.
    if (route == "me/googleplaygames" && method == "POST") {
        auto link = Decode<GooglePlayGamesRequest>(request);
        if (!link || !Has(link->AuthCode)) return AccountErrorReply(-14);
        return ScriptedReply::Envelope(SuccessEnvelope());
    }
    if (route == "me/picture") {
        if (method == "DELETE") {
            // The count is also the latest picture's number, so zero makes the profile and the
            // session open report none.
            current->Pictures = 0;
            _profilesBeforeNewPicture.erase(current->Id);  // no picture left to announce
            Save(*current);
            return ScriptedReply::Envelope(SuccessEnvelope());
        }
        // The upload's bytes in, the new picture's addresses out (one set per
        // upload, so a client can tell the new picture from the old).
        auto upload = Decode<ImageUpload>(request);
        if (!upload || !upload->ImageStream || upload->ImageStream->empty()) return AccountErrorReply(-14);
        // Raised before the bytes are stored and the addresses built, so all three use the same
        // number: a first upload is kept under 1 and served from ".../1/small.jpg".
        ++current->Pictures;
        Save(*current);
        if (_servePictures)
            _pictureBytes[{current->Id, current->Pictures}] = Bytes(upload->ImageStream->begin(), upload->ImageStream->end());
        // The uploader gets the new addresses in this reply, while profile reads lag behind by
        // this count. Another upload before it runs out starts the count again, and only the newer
        // picture is announced.
        _profilesBeforeNewPicture[current->Id] = _unchangedProfiles;
        return Reply(PictureOf(*current, _pictureBase));
    }
    // A signed-in request for a route not handled above gets the loopback server's standard reply.
    return LoopbackGameServer::DefaultReply(request);
}

}  // namespace Dice::Testing
