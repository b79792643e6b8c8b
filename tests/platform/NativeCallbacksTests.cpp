// The platform object's native callbacks: push token, payloads held until the
// game listens, deep links queued until the deep-link manager is ready, the
// help-desk count, local notifications, help-desk and crash events.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "platform/talvion/NativeServices.h"
#include "tests/platform/PlatformServicesFixture.h"

namespace Talvion::Testing {
namespace {

class NativeCallbacksTest : public PlatformServicesTest {
protected:
    // The platform is started afresh for each test, before any message is sent, because the
    // messages are addressed to its object by name.
    void SetUp() override { platform = &Start(); }
    // Native code sends a method name and one text to the object.
    void Send(const char* method, const std::string& argument) {
        // The message must find both the object and the method, so a renamed callback fails here
        // with its name. A failed assertion leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(world.GetNativeBridge().SendMessage(TalvionPlatform::ObjectName, method, argument)) << method;
    }
    TalvionPlatform* platform = nullptr;
};

TEST_F(NativeCallbacksTest, DeepLinksBeforeReadyAreDeliveredOnceInOrderThenLostWithoutAHandler) {
    // Nothing is ready yet, so links that parse are queued. Of the three sent, two are held and
    // the malformed one leaves only a warning.
    Send("HandleNativeOpenUrl", "dice://game/random/start?x=1");
    Send("HandleNativeOpenUrl", "dice://store/gems");
    Send("HandleNativeOpenUrl", "not a uri");  // refused with a warning, never held
    EXPECT_EQ(platform->NumPendingDeepLinks(), 2u);
    EXPECT_TRUE(LoggedAnywhere("Failed to parse deep link uri [not a uri]: "));
    std::vector<DeepLinkUri> delivered;
    // The handler goes in before the ready call, since that call empties the queue whether or not
    // anyone listens.
    std::size_t handler = platform->OnDeepLinkRequested.Add([&](const DeepLinkUri& uri) { delivered.push_back(uri); });
    platform->SetReadyForDeepLinks();
    // The second ready call finds an empty queue. If links were kept after delivery, four would
    // arrive instead of two.
    platform->SetReadyForDeepLinks();
    ASSERT_EQ(delivered.size(), 2u);
    EXPECT_EQ(delivered[0].Host, "game");
    EXPECT_EQ(delivered[0].AbsolutePath, "/random/start");
    EXPECT_EQ(delivered[0].Query, "?x=1");
    EXPECT_EQ(delivered[1].Host, "store");
    // Links from native code may come from any app or web page.
    EXPECT_EQ(delivered[0].Origin, DeepLinkOrigin::External);
    // Once ready, a link goes straight to the handler, with no further ready call.
    Send("HandleNativeOpenUrl", "dice://game/3");
    EXPECT_EQ(delivered.size(), 3u);
    platform->OnDeepLinkRequested.Remove(handler);
    Send("HandleNativeOpenUrl", "dice://game/4");  // nobody listens and the queue is gone: lost
    EXPECT_EQ(platform->NumPendingDeepLinks(), 0u);
}

TEST_F(NativeCallbacksTest, ReadyWithoutAHandlerDropsTheHeldLinks) {
    Send("HandleNativeOpenUrl", "dice://game/1");
    // With no handler at this moment the held link is discarded, so the handler added afterwards
    // gets nothing even from a second ready call.
    platform->SetReadyForDeepLinks();
    int delivered = 0;
    platform->OnDeepLinkRequested.Add([&](const DeepLinkUri&) { ++delivered; });
    platform->SetReadyForDeepLinks();
    EXPECT_EQ(delivered, 0);
}

TEST_F(NativeCallbacksTest, TheLaterOfTwoHeldPayloadsIsDeliveredAndBothAreTracked) {
    // Tracking happens on arrival, and holding keeps only the latest payload of each kind. The
    // first remote payload is therefore tracked but then replaced by the second, while the local
    // one is held separately.
    Send("HandleNativeRemoteNotificationData", R"({"n":1})");
    Send("HandleNativeRemoteNotificationData", R"({"n":2,"origin":"helpshift","TPLaunchedFromNotification":true})");
    Send("HandleNativeRemoteNotificationData", R"([1,2])");  // not an object: logged, neither tracked nor held
    Send("HandleNativeLocalNotificationData", R"({"local":true})");
    EXPECT_TRUE(LoggedAnywhere("Ignoring remote notification data because it can't be parsed"));
    std::vector<std::string> opens;
    // Each event is reduced to its kind and its payload text, so the comparison covers the order
    // as well, and the rejected array must be absent.
    for (const auto& e : tracking->Events)
        if (e.Name == "notification_open") opens.push_back(e.Args[0].get<std::string>() + " " + e.Args[1].get<std::string>());
    EXPECT_EQ(opens, (std::vector<std::string>{"remote {\"n\":1}",
                                               "remote {\"n\":2,\"origin\":\"helpshift\",\"TPLaunchedFromNotification\":true}",
                                               "local {\"local\":true}"}));
    // The help desk keeps the one from its own notifications.
    EXPECT_TRUE(platform->GetHelpManager()->HasPendingHelpData());

    std::vector<AnyValue> remote, local;
    platform->OnRemoteNotificationDataReceived.Add([&](const AnyValue& p) { remote.push_back(p); });
    platform->SetReadyForRemoteNotificationData();  // local has no handler yet: stays held
    platform->OnLocalNotificationDataReceived.Add([&](const AnyValue& p) { local.push_back(p); });
    ASSERT_EQ(remote.size(), 1u);
    EXPECT_EQ(remote[0]["n"], 2);
    EXPECT_TRUE(local.empty());
    // Despite its name, this call releases the local payload too, now that it has a handler. The
    // remote one was handed over the first time and must not come again.
    platform->SetReadyForRemoteNotificationData();
    EXPECT_EQ(local.size(), 1u);
    EXPECT_EQ(remote.size(), 1u);
}

TEST_F(NativeCallbacksTest, PushTokensAndHelpDeskCounts) {
    std::vector<std::string> tokens;
    platform->OnPushTokenReceived.Add([&](const std::string& t) { tokens.push_back(t); });
    // An empty token is ignored: it raises no event and is not stored.
    Send("HandleNativePushTokenReceived", "");
    Send("HandleNativePushTokenReceived", "push-secret-1");
    EXPECT_EQ(tokens, std::vector<std::string>{"push-secret-1"});
    EXPECT_EQ(platform->PushToken(), "push-secret-1");
    // The token must not appear in any log line, so new logging in this callback has to leave it
    // out.
    EXPECT_FALSE(LoggedAnywhere("push-secret-1"));

    std::vector<int> counts;
    platform->OnHelpNotificationCountReceived.Add([&](int n) { counts.push_back(n); });
    // Only "3" is a whole number from start to end. "x", the empty text and "4 " with its trailing
    // space are dropped without an event, and the stored count stays at 3.
    for (const char* text : {"3", "x", "", "4 "}) Send("didReceiveNotificationCount", text);
    EXPECT_EQ(counts, std::vector<int>{3});
    EXPECT_EQ(platform->HelpShiftNotificationCount, 3);
}

TEST_F(NativeCallbacksTest, AScheduledNotificationIsTracked) {
    // The bridge is told to accept the call first, so that the scheduling succeeds and can be
    // tracked.
    world.GetNativeBridge().Answer(NativeServicesAndroid::SupportClass, "scheduleLocalPushNotification", true);
    platform->ScheduleLocalPushNotification("Your turn!", 3600);
    const auto& call = world.GetNativeBridge().Calls().back();
    EXPECT_EQ(call.method, "scheduleLocalPushNotification");
    ASSERT_EQ(call.arguments.size(), 2u);
    EXPECT_EQ(call.arguments[0].ToString(), "Your turn!");
    ASSERT_EQ(tracking->Events.size(), 1u);
    EXPECT_EQ(tracking->Events[0].Name, "sys.notification_scheduled");
    // The event carries the text and the type "local"; the 3600 goes to the native call only.
    EXPECT_EQ(tracking->Events[0].Args.dump(), R"({"notification_payload":"Your turn!","notification_type":"local"})");

    world.GetNativeBridge().Answer(TalvionPlatform::NotificationReceiverClass, "setNotificationSoundEnabled", true);
    platform->SetNotificationsSoundEnabled(false);
    EXPECT_EQ(world.GetNativeBridge().Calls().back().method, "setNotificationSoundEnabled");
}

TEST_F(NativeCallbacksTest, HelpDeskEventsCrashReportsAndInterstitials) {
    // Nine messages give six events. The two surveys without a usable rating and the interstitial
    // that is not JSON leave nothing in the tracking.
    Send("helpshiftSessionBegan", "");
    // Only this exact sentence counts as an accepted solution; any other text is tracked as a
    // plain reply.
    Send("userRepliedToConversation", "User accepted the solution");
    Send("userRepliedToConversation", "anything else");
    // The rating arrives as text and must be tracked as the number 4, without quotes.
    Send("userCompletedCustomerSatisfactionSurvey", R"({"rating":"4"})");
    Send("userCompletedCustomerSatisfactionSurvey", R"({"comment":"no rating"})");
    Send("userCompletedCustomerSatisfactionSurvey", "[]");
    Send("HandleNativeCrashReport", "at Foo.bar");
    // The empty type is left out of the tracked event instead of being sent as an empty string.
    Send("TrackInterstitial", R"({"interstitial_action":"open","interstitial_type":""})");
    Send("TrackInterstitial", "not json");  // logged, nothing tracked
    std::vector<std::string> dumps;
    for (const auto& e : tracking->Events) dumps.push_back(e.Name + " " + e.Args.dump());
    EXPECT_EQ(dumps, (std::vector<std::string>{R"(helpshift {"faq_opened":true})",
                                               R"(helpshift {"accepted_resolution":true})",
                                               R"(helpshift {"user_responded":true})",
                                               R"(helpshift {"survey_score":4})",
                                               R"(client_crash {"stacktrace":"at Foo.bar","type":"native"})",
                                               R"(leanplum {"interstitial_action":"open"})"}));
    EXPECT_TRUE(Logged(Engine::LogChannel::Error, "TrackInterstitial: the message is not a JSON object"));
}

// A survey's rating converts as a whole number, a fraction half to even; a
// rating that is no number tracks nothing.
TEST_F(NativeCallbacksTest, SurveyRatingsConvertAsWholeNumbers) {
    struct Case {
        const char* survey;
        std::optional<int> score;
    };
    // Halves go to the even neighbour, so 4.5 gives 4 but 5.5 gives 6, and 2.7 rounds up to 3.
    // Text must already be a whole number: "5" is accepted, while "4.5" is refused although the
    // same value as a number is not.
    const std::vector<Case> cases = {
        {R"({"rating":3})", 3},      {R"({"rating":"5"})", 5},     {R"({"rating":4.5})", 4},
        {R"({"rating":5.5})", 6},    {R"({"rating":2.7})", 3},     {R"({"rating":"4.5"})", std::nullopt},
        {R"({"rating":"good"})", std::nullopt}, {R"({"rating":null})", std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.survey);
        // The list is emptied for each case, so the count of one below belongs to this survey
        // alone.
        tracking->Events.clear();
        Send("userCompletedCustomerSatisfactionSurvey", c.survey);
        // A case without a score must leave no event at all, not one with a zero. The continue
        // also keeps the code below from reading a missing score.
        if (!c.score) {
            EXPECT_TRUE(tracking->Events.empty());
            continue;
        }
        ASSERT_EQ(tracking->Events.size(), 1u);
        EXPECT_EQ(tracking->Events[0].Args.dump(), "{\"survey_score\":" + std::to_string(*c.score) + "}");
    }
}

// Without the native notification receiver the switch warns once and the
// caller goes on.
TEST_F(NativeCallbacksTest, TheNotificationSoundSwitchWithoutTheNativeReceiverWarnsOnce) {
    // No answer is set up on the bridge here, so both calls fail natively. Neither may throw, and
    // the second must not repeat the warning.
    EXPECT_NO_THROW(platform->SetNotificationsSoundEnabled(false));
    EXPECT_NO_THROW(platform->SetNotificationsSoundEnabled(true));
    int warnings = 0;
    // Matching lines are counted instead of just looked for, because a warning for each call would
    // also pass a simple search.
    for (const auto& line : world.GetConsole().Lines())
        if (line.text.find("native call setNotificationSoundEnabled failed") != std::string::npos) ++warnings;
    EXPECT_EQ(warnings, 1);
}

}  // namespace
}  // namespace Talvion::Testing
