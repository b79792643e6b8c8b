#pragma once
// The stand-in for the social network's SDK, installed by the client where
// the SDK would be: it initialises at once, asks the player before a log-in
// (through `AskPlayer`, which the front end installs; without one a log-in
// is cancelled), hands out the token "dev-social-{device}" and a user id made
// from it, answers the graph queries "/me?fields=..." and "{id}?fields=name"
// from a small table, gives an app link, and answers app requests with their
// recipients (or cancelled, or failed, as scripted). The session is kept in
// player preferences, so a restart restores it after the initialisation.
//
// Main thread.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace Talvion {

class SocialSdk {
public:
    struct LoginResult {
        std::optional<std::string> Error;
        bool Cancelled = false;
    };
    struct GraphResult {
        std::optional<std::string> Error;
        std::map<std::string, std::string> Values;  // the reply's named values
        std::string Text;                           // the reply's raw text, for the queries read as JSON
    };
    struct AppRequestResult {
        std::optional<std::string> Error;
        bool Cancelled = false;
        std::vector<std::string> To;
        std::optional<std::string> RequestId;  // the sent request's id
    };
    enum class AppRequestOutcome { Answered, Cancelled, Failed };
    // What the last app request carried, as the network would show it.
    struct SentAppRequest {
        std::string Message;
        std::vector<std::string> To;
        std::string Data;
        std::string Title;
    };

    static SocialSdk& Instance();
    static void ResetForTests();

    // The player's answer to the log-in dialog.
    std::function<void(const std::string& question, std::function<void(bool)> answer)> AskPlayer;

    bool IsInitialized() const { return _initialized; }
    // Initialises (at once, unless a test holds it) and calls back.
    void Init(std::function<void()> onInitComplete);
    void ActivateApp() { ++_activations; }
    bool IsLoggedIn() const { return _token.has_value(); }
    std::optional<std::string> AccessToken() const { return _token; }
    std::optional<std::string> UserId() const;
    void LogInWithReadPermissions(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> done);
    void LogOut();
    void GraphGet(const std::string& query, std::function<void(const GraphResult&)> done) const;
    void GetAppLink(std::function<void(const std::string& url)> done) const;
    void AppRequest(const std::string& message, const std::vector<std::string>& to, const std::string& data,
                    const std::string& title, std::function<void(const AppRequestResult&)> done);

    // ---- scripting (tests, the front end) ----
    void SetDevice(std::string device) { _device = std::move(device); }
    // The next log-in fails with this error text.
    void FailNextLogin(std::string error) { _failNextLogin = std::move(error); }
    void SetAppRequestOutcome(AppRequestOutcome outcome) { _appRequestOutcome = outcome; }
    // Initialisation waits until ReleaseInit (a pause during it, for tests).
    void HoldInit() { _holdInit = true; }
    void ReleaseInit();
    // As if a session was stored by an earlier run.
    void RestoreSession(std::string token);
    void AddGraphName(const std::string& id, const std::string& name) { _names[id] = name; }
    // The player's albums ("me/albums") are two albums of three and two
    // photos, their images under this address ("/photos/N.png", N from 1).
    void SetPhotoServer(std::string base) { _photoServer = std::move(base); }
    int Activations() const { return _activations; }
    int AppLinksAsked() const { return _appLinksAsked; }
    const std::optional<SentAppRequest>& LastAppRequest() const { return _lastAppRequest; }
    std::vector<std::string> LastPermissions() const { return _permissions; }

private:
    std::string Token() const { return "dev-social-" + (_device.empty() ? std::string("device") : _device); }
    void Store() const;

    bool _initialized = false;
    bool _holdInit = false;
    std::vector<std::function<void()>> _waitingInit;
    std::optional<std::string> _token;
    std::string _device;
    std::optional<std::string> _failNextLogin;
    AppRequestOutcome _appRequestOutcome = AppRequestOutcome::Answered;
    int _requestsSent = 0;
    int _activations = 0;
    mutable int _appLinksAsked = 0;
    std::optional<SentAppRequest> _lastAppRequest;
    std::vector<std::string> _permissions;
    std::string AlbumsText() const;
    std::map<std::string, std::string> _names;
    std::string _photoServer = "http://127.0.0.1";
};

}  // namespace Talvion
