// The Google bridges against the engine's scripted native side: the calls
// they make, and the messages the native side sends back by object name.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "accounts/GoogleSignIn.h"
#include "core/events/DomainEvents.h"
#include "engine/GameObject.h"
#include "engine/NativeBridge.h"
#include "engine/World.h"

namespace {

using Zidavo::Client::GoogleAuthManager;
using Zidavo::Client::GooglePlayGamesConnection;
using Zidavo::Client::SocialAuthChangedEvent;
using Answer = std::pair<std::optional<std::string>, std::optional<std::string>>;

class GoogleSignInTest : public ::testing::Test {
protected:
    Engine::World world;
    Engine::NativeBridge& bridge = world.GetNativeBridge();
    int changes = 0;
    Duvevoze::Client::Services::DomainEventSubscription watch =
        Duvevoze::Client::Services::DomainEvents::Subscribe<SocialAuthChangedEvent>(
            [this](const SocialAuthChangedEvent&) { ++changes; });

    GoogleAuthManager& Auth() {
        auto* found = world.FindObject(GoogleAuthManager::ObjectName);
        if (!found) found = &world.CreateObject(GoogleAuthManager::ObjectName);
        if (auto* auth = found->GetComponent<GoogleAuthManager>()) return *auth;
        return found->AddComponent<GoogleAuthManager>();
    }
    int Prefs() { return world.GetPrefs().GetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, -1); }
};

TEST_F(GoogleSignInTest, ASuccessSplitsAtTheFirstCommaAndAMessageWithoutOneKeepsWaiting) {
    EXPECT_FALSE(GoogleAuthManager::IsLoggedIn()) << "a fresh install";
    bridge.Answer(GoogleAuthManager::ActivityClass, GoogleAuthManager::SignInMethod, Engine::Value());
    std::vector<Answer> answers;
    Auth().Connect([&](auto email, auto token) { answers.emplace_back(email, token); });
    ASSERT_EQ(bridge.Calls().size(), 1u);
    EXPECT_TRUE(bridge.Calls()[0].withActivity);
    EXPECT_EQ(bridge.Calls()[0].arguments, std::vector<Engine::Value>{Engine::Value(GooglePlayGamesConnection::ClientId())});

    // No comma (or nothing): the preference is set, the event raised, the caller still waits.
    for (const char* message : {"a@b", ""}) {
        EXPECT_TRUE(bridge.SendMessage(GoogleAuthManager::ObjectName, "HandleGoogleAuthSucceeded", message));
        EXPECT_TRUE(answers.empty()) << message;
        EXPECT_TRUE(Auth().IsWaiting());
    }
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(GoogleAuthManager::IsLoggedIn());

    bridge.SendMessage(GoogleAuthManager::ObjectName, "HandleGoogleAuthSucceeded", "a@b,tok,x");
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_EQ(answers[0], Answer("a@b", "tok,x"));
    EXPECT_FALSE(Auth().IsWaiting());
    // A late duplicate reaches nobody.
    bridge.SendMessage(GoogleAuthManager::ObjectName, "HandleGoogleAuthSucceeded", "c@d,other");
    EXPECT_EQ(answers.size(), 1u);
}

TEST_F(GoogleSignInTest, CancelAndFailureAnswerOnceWithNothing) {
    bridge.Answer(GoogleAuthManager::ActivityClass, GoogleAuthManager::SignInMethod, Engine::Value());
    for (const char* method : {"HandleGoogleAuthCancelled", "HandleGoogleAuthFailed"}) {
        SCOPED_TRACE(method);
        world.GetPrefs().SetInt(GoogleAuthManager::GoogleLoggedInPrefsKey, 1);
        changes = 0;
        std::vector<Answer> answers;
        Auth().Connect([&](auto email, auto token) { answers.emplace_back(email, token); });
        bridge.SendMessage(GoogleAuthManager::ObjectName, method, "12501");
        bridge.SendMessage(GoogleAuthManager::ObjectName, method, "12501");
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_EQ(answers[0], Answer(std::nullopt, std::nullopt));
        EXPECT_EQ(Prefs(), 0);
        EXPECT_EQ(changes, 2);
    }
}

TEST_F(GoogleSignInTest, ANativeSideThatCannotSignInThrowsAndLeavesNothingWaiting) {
    // As in the terminal client: nothing answers the bridge.
    int answers = 0;
    EXPECT_THROW(Auth().Connect([&](auto, auto) { ++answers; }), Engine::NativeBridgeError);
    EXPECT_FALSE(Auth().IsWaiting());
    bridge.SendMessage(GoogleAuthManager::ObjectName, "HandleGoogleAuthSucceeded", "a@b,tok");
    EXPECT_EQ(answers, 0);
}

TEST_F(GoogleSignInTest, TheGamesServicesHandTheirCodeOnEachOutcomeAndKeepTheHandler) {
    auto& connection =
        world.CreateObject(GooglePlayGamesConnection::ObjectName).AddComponent<GooglePlayGamesConnection>();
    const char* Authenticator = GooglePlayGamesConnection::AuthenticatorClass;
    bridge.Answer(Authenticator, "build", Engine::Value());
    bridge.Answer(Authenticator, "connect", Engine::Value());
    bridge.Answer(Authenticator, "getAuthCode", "code-1");
    std::vector<std::optional<std::string>> codes;
    connection.Connect([&](auto code) { codes.push_back(code); });
    ASSERT_EQ(bridge.Calls().size(), 2u);
    EXPECT_EQ(bridge.Calls()[0].method, "build");
    EXPECT_EQ(bridge.Calls()[1].method, "connect");
    EXPECT_TRUE(bridge.Calls()[1].withActivity);
    EXPECT_EQ(bridge.Calls()[1].arguments,
              (std::vector<Engine::Value>{Engine::Value(GooglePlayGamesConnection::ObjectName),
                                          Engine::Value(GooglePlayGamesConnection::ClientId())}));
    EXPECT_TRUE(codes.empty());

    EXPECT_TRUE(bridge.SendMessage(GooglePlayGamesConnection::ObjectName, "OnGooglePlayGamesConnected", ""));
    EXPECT_TRUE(bridge.SendMessage(GooglePlayGamesConnection::ObjectName, "OnGooglePlayGamesConnectionFailed", "x"));
    bridge.Fail(Authenticator, "getAuthCode", "not connected");
    bridge.SendMessage(GooglePlayGamesConnection::ObjectName, "OnGooglePlayGamesConnected", "");
    EXPECT_EQ(codes, (std::vector<std::optional<std::string>>{"code-1", std::nullopt, std::nullopt}));

    // A start that fails on the native side answers none at once.
    bridge.Fail(Authenticator, "connect", "no activity");
    codes.clear();
    connection.Connect([&](auto code) { codes.push_back(code); });
    EXPECT_EQ(codes, (std::vector<std::optional<std::string>>{std::nullopt}));
}

}  // namespace
