/*
 * Imitates a social network's log-in, graph queries and app requests inside the process, answering
 * through callbacks. The optional _token is the whole session: it decides whether the player is
 * logged in, gives the user id and is mirrored to player preferences by Store. Init reads it back
 * from there, so the stored session appears only after initialisation. Test hooks can hold the
 * initialisation, fail the next log-in or choose the outcome of app requests.
 */
#include "platform/sdk/SocialSdk.h"

#include <functional>

#include "engine/World.h"

namespace Talvion {

namespace {

constexpr const char* SessionKey = "SocialSdk.Session";

// Returns a reference to the pointer itself, so that Instance and ResetForTests can assign it.
SocialSdk*& Current() {
    static SocialSdk* sdk = nullptr;
    return sdk;
}

}  // namespace

SocialSdk& SocialSdk::Instance() {
    if (!Current()) Current() = new SocialSdk();  // lives until the process ends (or a test resets it)
    return *Current();
}

// References taken from Instance() earlier are invalid after this. The stored session is not
// deleted, so the next instance's Init can pick it up again.
void SocialSdk::ResetForTests() {
    delete Current();
    Current() = nullptr;
}

void SocialSdk::Init(std::function<void()> onInitComplete) {
    // While held, nothing is initialised and the callback only waits; ReleaseInit passes it
    // through Init again.
    if (_holdInit) return _waitingInit.push_back(std::move(onInitComplete));
    _initialized = true;
    // The session an earlier run stored comes back with the initialisation.
    if (!_token)
        if (Engine::World* world = Engine::World::Current())
            if (auto stored = world->GetPrefs().GetString(SessionKey, ""); !stored.empty()) _token = stored;
    if (onInitComplete) onInitComplete();
}

void SocialSdk::ReleaseInit() {
    // Cleared first, or Init would put each callback straight back into the waiting list.
    _holdInit = false;
    // The callbacks are moved to a local list because one of them may hold the initialisation
    // again and add to _waitingInit during the loop. If none waited, Init is not run at all.
    auto waiting = std::move(_waitingInit);
    _waitingInit.clear();
    for (auto& callback : waiting) Init(std::move(callback));
}

void SocialSdk::RestoreSession(std::string token) {
    _token = std::move(token);
    Store();
}

std::optional<std::string> SocialSdk::UserId() const {
    if (!_token) return std::nullopt;
    // The remainder has at most eight digits and is not padded: 1234567 gives "101234567". The id
    // follows from the token alone, but std::hash promises equal results only within one run of
    // the program.
    return "10" + std::to_string(std::hash<std::string>{}(*_token) % 100000000ULL);
}

// Has to follow each change of _token, or a restart would bring back the old session. With no
// token the key is deleted; with no current world nothing is written.
void SocialSdk::Store() const {
    if (Engine::World* world = Engine::World::Current()) {
        if (_token) world->GetPrefs().SetString(SessionKey, *_token);
        else world->GetPrefs().DeleteKey(SessionKey);
    }
}

void SocialSdk::LogInWithReadPermissions(const std::vector<std::string>& permissions,
                                         std::function<void(const LoginResult&)> done) {
    _permissions = permissions;
    // A scripted failure is used up by one log-in and comes before the player is asked. A session
    // that already exists stays as it is.
    if (_failNextLogin) {
        LoginResult failed;
        failed.Error = *_failNextLogin;
        _failNextLogin.reset();
        return done(failed);
    }
    if (!AskPlayer) return done(LoginResult{std::nullopt, true});
    // The answer may come later, so `done` is copied into the callback. A "no" is reported as
    // cancelled and leaves any present token alone; a "yes" is stored before `done` runs, so the
    // caller already finds the session there.
    AskPlayer("Log in to the social network as this device's player?", [this, done](bool yes) {
        if (yes) {
            _token = Token();
            Store();
        }
        done(LoginResult{std::nullopt, !yes});
    });
}

void SocialSdk::LogOut() {
    _token.reset();
    Store();
}

// The counts, cover ids and dates are fixed text and have to agree with the photos listed beside
// them. Photos are numbered on across the albums, 1 to 3 and then 4 to 5, so each has its own
// address.
std::string SocialSdk::AlbumsText() const {
    const auto photo = [this](int n, const char* created) {
        const auto url = _photoServer + "/photos/" + std::to_string(n) + ".png";
        return "{\"id\":\"photo-" + std::to_string(n) + "\",\"picture\":\"" + url + "\",\"source\":\"" + url +
               "\",\"created_time\":\"" + created + "\"}";
    };
    return "{\"data\":[{\"id\":\"album-1\",\"name\":\"Holidays\",\"count\":3,"
           "\"updated_time\":\"2026-08-02T10:00:00+0000\",\"cover_photo\":{\"id\":\"photo-2\"},"
           "\"photos\":{\"data\":[" +
           photo(1, "2026-08-01T09:00:00+0000") + "," + photo(2, "2026-08-02T09:00:00+0000") + "," +
           photo(3, "2026-07-30T09:00:00+0000") +
           "]}},{\"id\":\"album-2\",\"name\":\"Pets\",\"count\":2,"
           "\"updated_time\":\"2026-05-01T10:00:00+0000\",\"cover_photo\":{\"id\":\"photo-4\"},"
           "\"photos\":{\"data\":[" +
           photo(4, "2026-04-30T09:00:00+0000") + "," + photo(5, "2026-05-01T09:00:00+0000") + "]}}]}";
}

void SocialSdk::GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) const {
    GraphResult result;
    if (!_token) {
        result.Error = "Not logged in";
        return done(result);
    }
    // rfind with position 0 tests only the start of the query. This check precedes the name lookup
    // because "/me?fields=name" would match that one as well.
    if (query.rfind("/me?fields=", 0) == 0) {
        result.Values = {{"email", "player@social.example"}, {"first_name", "Dev"}, {"last_name", "Player"},
                         {"gender", "female"}, {"birthday", "04/21/1990"}};
        return done(result);
    }
    if (query.rfind("me/albums?fields=", 0) == 0) {
        result.Text = AlbumsText();
        return done(result);
    }
    // The id is whatever stands before the marker: "42?fields=name" looks up "42". A query without
    // the marker and an id not in _names both end as "Unknown object".
    const auto at = query.find("?fields=name");
    const auto found = at == std::string::npos ? _names.end() : _names.find(query.substr(0, at));
    if (found == _names.end()) result.Error = "Unknown object";
    else result.Values = {{"name", found->second}};
    done(result);
}

void SocialSdk::GetAppLink(std::function<void(const std::string& url)> done) const {
    ++_appLinksAsked;
    done("https://social.example/applinks/dice");
}

void SocialSdk::AppRequest(const std::string& message, const std::vector<std::string>& to, const std::string& data,
                           const std::string& title, std::function<void(const AppRequestResult&)> done) {
    // Recorded whatever the outcome, so a cancelled or failed request can be read back too.
    _lastAppRequest = SentAppRequest{message, to, data, title};
    AppRequestResult result;
    if (_appRequestOutcome == AppRequestOutcome::Cancelled) result.Cancelled = true;
    else if (_appRequestOutcome == AppRequestOutcome::Failed) result.Error = "The request could not be sent";
    else {
        result.To = to;
        // Only answered requests are counted, so the first of them is "dev-request-1" even after
        // cancelled ones.
        result.RequestId = "dev-request-" + std::to_string(++_requestsSent);
    }
    done(result);
}

}  // namespace Talvion
