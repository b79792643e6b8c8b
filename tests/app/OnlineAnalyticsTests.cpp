// `dice-client online` against dice-dev-server, seen from the collector:
// the platform's remote configuration comes from the dev server with
// heartbeats on, so the client beats at once and again on each return from
// the background; a pause flushes what was tracked, and the dev server names
// each batch's events, among them the game's own reports of the start. The
// experiment variables' load asks the server to refresh them.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <csignal>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "tests/app/ExecutableRun.h"
#include "tests/app/PtyProcess.h"

namespace {

using Dice::Testing::PtyProcess;
using Dice::Testing::Online::Client;
using Dice::Testing::Online::Count;

// The batches' lines the server has printed so far, one after another.
std::string BatchLines(const std::string& output) {
    std::string lines;
    for (std::size_t at = output.find("Analytics batch: "); at != std::string::npos;
         at = output.find("Analytics batch: ", at + 1))
        lines += output.substr(at, output.find('\n', at) - at) + "\n";
    return lines;
}

// The sequence numbers of the batches the server has printed, in arrival order.
std::vector<int> BatchSequences(const std::string& output) {
    std::vector<int> sequences;
    const std::string head = "Analytics batch: sequence ";
    for (std::size_t at = output.find(head); at != std::string::npos; at = output.find(head, at + 1))
        sequences.push_back(std::atoi(output.c_str() + at + head.size()));
    return sequences;
}

bool HasSequence(const std::string& output, int sequence) {
    const auto all = BatchSequences(output);
    return std::find(all.begin(), all.end(), sequence) != all.end();
}

void BackgroundAndBack(PtyProcess& client) {
    client.Write("pause\n");
    ASSERT_TRUE(client.WaitFor("The app is in the background.")) << client.Output();
    client.Write("resume\n");
    ASSERT_TRUE(client.WaitFor("The app is back.")) << client.Output();
}

TEST(OnlineAnalytics, TheStartsReportsAndTheHeartbeatsReachTheCollector) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    // Each load of the experiment variables while signed in asks the server to refresh them.
    const std::size_t afterStart = server.Consumed();
    EXPECT_TRUE(server.WaitFor("Experiments variables refresh asked")) << server.Output();
    server.RewindTo(afterStart);

    // Going to the background flushes what is pending, the first beat among
    // it; the batch goes out as the app runs again.
    BackgroundAndBack(client);
    ASSERT_TRUE(server.WaitFor("sys.heartbeat")) << BatchLines(server.Output()) << server.Output();
    const int beatsBefore = Count(BatchLines(server.Output()), "sys.heartbeat");

    // The return beats at once (no beat was missed); the next pause flushes it.
    BackgroundAndBack(client);
    for (int i = 0; i < 90 && Count(BatchLines(server.Output()), "sys.heartbeat") == beatsBefore; ++i)
        server.WaitFor("Analytics batch: ", std::chrono::seconds(1));
    EXPECT_GT(Count(BatchLines(server.Output()), "sys.heartbeat"), beatsBefore) << BatchLines(server.Output());

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();

    // The game's own reports of the start, once signed in with the experiments
    // started: the app's name and activity, the balances of the inventory, the
    // games list and the recurring-challenges variable (a profile property).
    const std::string batches = BatchLines(server.Output());
    for (const char* name : {"sys.install", "sys.app_open", "sys.user_id", "shorthand_app_name", "app_active",
                             "bonus_roll_balance", "diamond_balance", "games_list_updated",
                             "recurring-challenges-config", "gaid_failure"})
        EXPECT_NE(batches.find(std::string(" ") + name), std::string::npos) << name << "\n" << batches;
    // The device's native side as the platform's start-up asks it: no Google
    // Play services (no advertising id, its reason tracked), no Amazon device
    // messaging (the Google push listener is told the engine is ready).
    const std::string log = Dice::Testing::ReadClientLog(data.Path());
    for (const char* line : {"GAID retrieval failed, gaid_failure tracked Varnex with reason: no Google Play services on this device",
                             "Native side: the engine is ready for com.talvion.platform.EngineGcmListenerService"})
        EXPECT_NE(log.find(line), std::string::npos) << line << "\n" << log;
    EXPECT_EQ(log.find("TalvionPlatform: native call getGAID"), std::string::npos) << log;
}

// A return from a pause shorter than the remote configuration's back-fill
// threshold (60 s) sends, besides the beat of the return, the beats the pause
// missed: after 12 s in the background at a 10 s pulse, one. The next pause
// flushes both in one batch, which goes out as the app runs again.
TEST(OnlineAnalytics, AReturnFromAShortPauseSendsTheMissedHeartbeat) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("Analytics registration: ")) << server.Output();
    // What was stored before the registration goes out first.
    for (int i = 0; i < 20 && server.WaitFor("Analytics batch: ", std::chrono::seconds(3)); ++i) {
    }

    client.Write("pause\n");
    ASSERT_TRUE(client.WaitFor("The app is in the background.")) << client.Output();
    std::this_thread::sleep_for(std::chrono::seconds(12));
    client.Write("resume\n");
    ASSERT_TRUE(client.WaitFor("The app is back.")) << client.Output();
    // The batch the first pause flushed: the beats before it.
    ASSERT_TRUE(server.WaitFor("Analytics batch: sequence ")) << server.Output();
    const int flushedByThePause = std::atoi(server.RestOfLine().c_str());

    // The second pause's batch; the sign-in's device properties and reports
    // (no beat among them) may come in their own batch around it.
    BackgroundAndBack(client);
    std::string afterTheReturn;
    for (int i = 0; i < 10 && afterTheReturn.empty(); ++i) {
        ASSERT_TRUE(server.WaitFor("Analytics batch: sequence ")) << server.Output();
        const std::string line = server.RestOfLine();
        if (std::atoi(line.c_str()) > flushedByThePause && line.find("sys.heartbeat") != std::string::npos)
            afterTheReturn = line;
    }
    EXPECT_EQ(Count(afterTheReturn, "sys.heartbeat"), 2) << afterTheReturn << "\n" << BatchLines(server.Output());

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The developer command sends what is pending at once: after a quiet spell
// the collector has a batch before any pause or period would have flushed one
// (the sign-in's device properties and game reports are pending by then).
TEST(OnlineAnalytics, TheFlushCommandSendsThePendingEventsAtOnce) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    // The device is registered before the flush can send anything; then the
    // collector hears nothing for a while (no pause, the period is 120 s).
    ASSERT_TRUE(server.WaitFor("Analytics registration: ")) << server.Output();
    for (int i = 0; i < 20 && server.WaitFor("Analytics batch: ", std::chrono::seconds(3)); ++i) {
    }
    const int before = Count(BatchLines(server.Output()), "Analytics batch: ");

    client.Write(":\n");
    ASSERT_TRUE(client.WaitFor(":flushevents  Immediately flush all Varnex events")) << client.Output();
    client.Write(":flushevents\n");
    ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
    for (int i = 0; i < 30 && Count(BatchLines(server.Output()), "Analytics batch: ") == before; ++i)
        server.WaitFor("Analytics batch: ", std::chrono::seconds(1));
    EXPECT_GT(Count(BatchLines(server.Output()), "Analytics batch: "), before) << server.Output();

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// With the remote configuration's client metrics on for every device and
// window, the client samples its frame rate for 20 s, logs the summary and
// tracks "sys.client_metrics"; the developer switch turns the verbose log on,
// so the flush that sends it is told in the client's log.
TEST(OnlineAnalytics, ClientMetricsOnInTheRemoteConfigReachTheCollector) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--client-metrics", "100,100"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    client.Write(":AnalyticsVerbose\n");
    ASSERT_TRUE(client.WaitFor("AnalyticsService IsVerbose = True")) << client.Output();

    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "FPS: Avg ", std::chrono::seconds(120)))
        << Dice::Testing::ReadClientLog(data.Path());
    client.Write(":flushevents\n");
    ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
    for (int i = 0; i < 60 && BatchLines(server.Output()).find(" sys.client_metrics") == std::string::npos; ++i)
        server.WaitFor("Analytics batch: ", std::chrono::seconds(1));
    EXPECT_NE(BatchLines(server.Output()).find(" sys.client_metrics"), std::string::npos) << BatchLines(server.Output());
    EXPECT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "POST complete with status 200"))
        << Dice::Testing::ReadClientLog(data.Path());
    const std::string log = Dice::Testing::ReadClientLog(data.Path());
    EXPECT_NE(log.find("Tracking sys.client_metrics batch has "), std::string::npos) << log;
    EXPECT_NE(log.find("\tName [sys.client_metrics] DupeIndex ["), std::string::npos) << log;
    // A posted batch is deleted from the device in the post's own words.
    EXPECT_NE(log.find("Deleted persistent batch "), std::string::npos) << log;
    EXPECT_EQ(log.find("Deleted buffer id ["), std::string::npos) << log;

    client.Write(":AnalyticsVerbose\n");
    EXPECT_TRUE(client.WaitFor("AnalyticsService IsVerbose = False")) << client.Output();
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// With the remote configuration's frame-rate reports on, the platform's
// recorder reports each period's rates as "sys.framerate".
TEST(OnlineAnalytics, FrameRateReportsOnInTheRemoteConfigReachTheCollector) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data, {"--fps-reports", "2"}));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("Analytics registration: ")) << server.Output();
    // A few periods go by; each flush sends what was reported since the last.
    for (int i = 0; i < 30 && BatchLines(server.Output()).find(" sys.framerate") == std::string::npos; ++i) {
        std::this_thread::sleep_for(std::chrono::seconds(1));
        client.Write(":flushevents\n");
        ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
        server.WaitFor("Analytics batch: ", std::chrono::seconds(2));
    }
    EXPECT_NE(BatchLines(server.Output()).find(" sys.framerate"), std::string::npos) << BatchLines(server.Output());

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The platform's timer calls, offered to the game and its tools (the
// terminal's ":platform call"), reach the collector: a start-up timing of a
// start, one phase and an end, and one install time.
TEST(OnlineAnalytics, TheTimerCallsReachTheCollectorAsStartUpAndInstallReports) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("Analytics registration: ")) << server.Output();
    for (const std::string call : {"StartStartupTimer", "TrackStartupEvent lobby", "StopStartupTimer",
                                   "StartInstallTimer true", "StopInstallTimer"}) {
        client.Write(":platform call " + call + "\n");
        ASSERT_TRUE(client.WaitFor("Platform call " + call.substr(0, call.find(' ')) + " made")) << client.Output();
    }
    for (int i = 0; i < 30 && (Count(BatchLines(server.Output()), " sys.startup_timing") < 3 ||
                                BatchLines(server.Output()).find(" sys.install_time") == std::string::npos);
         ++i) {
        client.Write(":flushevents\n");
        ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
        server.WaitFor("Analytics batch: ", std::chrono::seconds(2));
    }
    EXPECT_EQ(Count(BatchLines(server.Output()), " sys.startup_timing"), 3) << BatchLines(server.Output());
    EXPECT_EQ(Count(BatchLines(server.Output()), " sys.install_time"), 1) << BatchLines(server.Output());

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// An account made by a social-network sign-in is given the network's
// connect reward with that sign-in: the server credits it and names it in
// the reply, and the game reports the reward received (its handlers were
// registered at the first sign-in of the run, a guest's).
TEST(OnlineAnalytics, ASocialNetworkSignUpReportsItsConnectReward) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("Analytics registration: ")) << server.Output();
    const auto flushUntil = [&](const std::string& name) {
        for (int i = 0; i < 30 && BatchLines(server.Output()).find(" " + name) == std::string::npos; ++i) {
            client.Write(":flushevents\n");
            if (!client.WaitFor("Events flushed")) return;
            server.WaitFor("Analytics batch: ", std::chrono::seconds(2));
        }
    };
    flushUntil("app_active");  // the game's reports are on
    ASSERT_NE(BatchLines(server.Output()).find(" app_active"), std::string::npos) << BatchLines(server.Output());

    client.Write("logout\n");
    ASSERT_TRUE(client.WaitFor("Signed out.")) << client.Output();
    // The device's account is offered back first; the player wants a new one.
    if (client.WaitFor("Would you like to log in as ", std::chrono::seconds(20))) client.Write("no\n");
    ASSERT_TRUE(client.WaitFor("Login: ")) << client.Output();
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {"social", "Log in to the social network as this device's player? (yes/no)"},
             {"yes", "Choose a user name"},
             {"name SocialReward", "Signed in as SocialReward"}}) {
        SCOPED_TRACE(typed);
        client.Write(typed + "\n");
        ASSERT_TRUE(client.WaitFor(shown)) << client.Output();
    }
    EXPECT_TRUE(server.WaitFor("Social network connect reward: 5 BonusRoll to account ")) << server.Output();
    flushUntil("facebook_connected_rewards_received");
    EXPECT_NE(BatchLines(server.Output()).find(" facebook_connected_rewards_received"), std::string::npos)
        << BatchLines(server.Output());

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The dev server's remote-configuration options refuse what no
// configuration could hold, before serving anything.
TEST(OnlineAnalytics, TheDevServerRefusesMetricsOptionsOutOfRange) {
    struct Row {
        const char* option;
        const char* value;
        const char* says;
    };
    const Row rows[] = {
        {"--client-metrics", "101,5", "--client-metrics takes two percentages from 0 to 100, DEVICE,EVENT"},
        {"--client-metrics", "50", "--client-metrics takes two percentages from 0 to 100, DEVICE,EVENT"},
        {"--client-metrics", "5,", "--client-metrics takes two percentages from 0 to 100, DEVICE,EVENT"},
        {"--fps-reports", "0", "--fps-reports takes a period from 1 to 3600 seconds"},
        {"--fps-reports", "2s", "--fps-reports takes a period from 1 to 3600 seconds"},
    };
    Dice::Testing::ScratchFolder data;
    for (const Row& row : rows) {
        SCOPED_TRACE(std::string(row.option) + " " + row.value);
        PtyProcess server(Dice::Testing::DevServerCommand(data, {row.option, row.value}));
        EXPECT_TRUE(server.WaitFor(row.says)) << server.Output();
        EXPECT_EQ(server.Wait(), 2) << server.Output();
        EXPECT_EQ(server.Output().find("Serving on "), std::string::npos) << server.Output();
    }
}

// The device without a network: a flush keeps its batch stored, the
// connectivity poll reports "sys.network_state", the network's return
// flushes what is pending (the stored batch waits), and the next return from
// the background posts the stored batch, out of its sequence's order.
TEST(OnlineAnalytics, ABatchFlushedWithoutANetworkIsPostedAtTheNextResume) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("Analytics registration: ")) << server.Output();
    for (int i = 0; i < 20 && server.WaitFor("Analytics batch: ", std::chrono::seconds(3)); ++i) {
    }
    const std::vector<int> before = BatchSequences(server.Output());
    const int posted = before.empty() ? 0 : *std::max_element(before.begin(), before.end());

    client.Write(":network off\n");
    ASSERT_TRUE(client.WaitFor("Say: :network wifi, :network cell, or :network none.")) << client.Output();
    client.Write(":network none\n");
    ASSERT_TRUE(client.WaitFor("The device has no network.")) << client.Output();
    client.Write(":flushevents\n");
    ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
    const int offline = posted + 1;  // the flush's batch, kept on the device
    // The poll (every 10 s) sees the network gone; nothing reaches the collector meanwhile.
    std::this_thread::sleep_for(std::chrono::seconds(12));
    EXPECT_FALSE(HasSequence(server.Output(), offline)) << BatchLines(server.Output());

    client.Write(":network wifi\n");
    ASSERT_TRUE(client.WaitFor("The device's network is wifi.")) << client.Output();
    for (int i = 0; i < 30 && !HasSequence(server.Output(), offline + 1); ++i)
        server.WaitFor("Analytics batch: ", std::chrono::seconds(1));
    ASSERT_TRUE(HasSequence(server.Output(), offline + 1)) << BatchLines(server.Output());
    EXPECT_NE(BatchLines(server.Output()).find(" sys.network_state"), std::string::npos) << BatchLines(server.Output());
    EXPECT_FALSE(HasSequence(server.Output(), offline)) << "the stored batch waits for a resume";

    BackgroundAndBack(client);
    for (int i = 0; i < 30 && !HasSequence(server.Output(), offline); ++i)
        server.WaitFor("Analytics batch: ", std::chrono::seconds(1));
    EXPECT_TRUE(HasSequence(server.Output(), offline)) << BatchLines(server.Output());

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

// The number after `label` in the next line of `line`'s kind the client prints.
int NumberAfter(PtyProcess& client, const std::string& label) {
    if (!client.WaitFor(label)) return -1;
    return std::atoi(client.RestOfLine().c_str());
}

// The developer's ":analytics" reads the service's batches and keeps it
// offline: a flush then stores its batch on the device and posts nothing
// (the verbose log says why), the clear-all of the device's properties goes
// with it, and once back online the next return from the background posts
// it; the posted count says so.
TEST(OnlineAnalytics, TheAnalyticsWordsKeepTheServiceOfflineAndShowItsBatches) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("Analytics registration: ")) << server.Output();
    for (int i = 0; i < 20 && server.WaitFor("Analytics batch: ", std::chrono::seconds(3)); ++i) {
    }
    EXPECT_EQ(server.Output().find("Analytics request refused: "), std::string::npos) << server.Output();

    client.Write(":analytics\n");
    const int postedBefore = NumberAfter(client, "batches posted: ");
    EXPECT_GT(postedBefore, 0) << client.Output();
    ASSERT_TRUE(client.WaitFor("Analytics device token: yes, ")) << client.Output();
    ASSERT_TRUE(client.WaitFor("Analytics offline: no, verbose: no")) << client.Output();

    client.Write(":AnalyticsVerbose\n");
    ASSERT_TRUE(client.WaitFor("AnalyticsService IsVerbose = True")) << client.Output();
    for (const auto& [typed, shown] : std::vector<std::pair<std::string, std::string>>{
             {":analytics offline on", "Analytics is offline: flushed batches stay stored on the device"},
             {":analytics clearproperties", "Analytics clears the device's properties with the next batch"},
             {":flushevents", "Events flushed"}}) {
        SCOPED_TRACE(typed);
        client.Write(typed + "\n");
        ASSERT_TRUE(client.WaitFor(shown)) << client.Output();
    }
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Not POSTing events on schedule: ForceOffline = True"))
        << Dice::Testing::ReadClientLog(data.Path());
    EXPECT_NE(Dice::Testing::ReadClientLog(data.Path()).find("\tName [] DupeIndex [-1]"), std::string::npos)
        << Dice::Testing::ReadClientLog(data.Path());
    const std::vector<int> before = BatchSequences(server.Output());
    const int offline = before.empty() ? 1 : *std::max_element(before.begin(), before.end()) + 1;
    client.Write(":analytics\n");
    EXPECT_EQ(NumberAfter(client, "batches posted: "), postedBefore) << client.Output();
    ASSERT_TRUE(client.WaitFor("Analytics offline: yes, verbose: yes")) << client.Output();

    // Back online: the stored batch waits for the return from the background.
    client.Write(":analytics offline off\n");
    ASSERT_TRUE(client.WaitFor("Analytics posts again; stored batches go at the next resume or start")) << client.Output();
    EXPECT_FALSE(HasSequence(server.Output(), offline)) << BatchLines(server.Output());
    BackgroundAndBack(client);
    for (int i = 0; i < 30 && !HasSequence(server.Output(), offline); ++i)
        server.WaitFor("Analytics batch: ", std::chrono::seconds(1));
    EXPECT_TRUE(HasSequence(server.Output(), offline)) << BatchLines(server.Output());
    int posted = postedBefore;
    for (int i = 0; i < 30 && posted == postedBefore; ++i) {
        client.Write(":analytics\n");
        posted = NumberAfter(client, "batches posted: ");
    }
    EXPECT_GT(posted, postedBefore) << client.Output();

    for (const char* typed : {":analytics offline", ":analytics offline maybe", ":analytics clearproperties now"}) {
        SCOPED_TRACE(typed);
        client.Write(std::string(typed) + "\n");
        EXPECT_TRUE(client.WaitFor("Usage: analytics [offline on|off | clearproperties]")) << client.Output();
    }
    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}

}  // namespace

// The sequence of the first batch the server refused after `from` in its output.
int RefusedSequence(const std::string& output, std::size_t from = 0) {
    const std::string head = "Analytics batch refused: sequence ";
    const std::size_t at = output.find(head, from);
    return at == std::string::npos ? -1 : std::atoi(output.c_str() + at + head.size());
}

// The collector's own refusals, scripted on the dev console: a gateway
// timeout is final after one POST and the batch is gone for good; a closed
// connection and server errors are tried four times, 0.25 s apart, and the
// batch then waits on the device until the next return from the background.
TEST(OnlineAnalytics, TheCollectorsRefusalsEndOrRepeatThePostAsEachOneAsks) {
    Dice::Testing::ScratchFolder data;
    PtyProcess server(Dice::Testing::DevServerCommand(data));
    ASSERT_TRUE(server.WaitFor("Serving on ")) << server.Output();
    const std::string url = server.RestOfLine();
    server.Write("collector 404x\n");
    ASSERT_TRUE(server.WaitFor("Usage: collector STATUS ... (each status 0, for a connection closed unanswered, or "
                               "200 to 599)"))
        << server.Output();

    PtyProcess client(Client(url, data));
    ASSERT_TRUE(Dice::Testing::SignInAsGuestKeepingSessionLines(client)) << client.Output();
    ASSERT_TRUE(client.WaitFor("Session open.")) << client.Output();
    ASSERT_TRUE(server.WaitFor("Analytics registration: ")) << server.Output();
    for (int i = 0; i < 20 && server.WaitFor("Analytics batch: ", std::chrono::seconds(3)); ++i) {
    }
    // One event pending, then flushed: the next batch is the scripted one's.
    const auto trackAndFlush = [&client] {
        client.Write(":platform call TrackViral share\n");
        ASSERT_TRUE(client.WaitFor("Platform call TrackViral made")) << client.Output();
        client.Write(":flushevents\n");
        ASSERT_TRUE(client.WaitFor("Events flushed")) << client.Output();
    };

    server.Write("collector 504\n");
    ASSERT_TRUE(server.WaitFor("Collector: the next event batch is answered 504")) << server.Output();
    trackAndFlush();
    ASSERT_TRUE(server.WaitFor(" events, answered 504")) << server.Output();
    const int timedOut = RefusedSequence(server.Output());
    ASSERT_GT(timedOut, 0) << server.Output();
    EXPECT_TRUE(Dice::Testing::WaitForClientLog(
        data.Path(), "Got Gateway Timeout from server. Assuming batch is too large and will not retry POST"))
        << Dice::Testing::ReadClientLog(data.Path());

    server.Write("collector 0 500 500 500\n");
    ASSERT_TRUE(server.WaitFor("Collector: the next 4 event batches are answered 0, 500, 500, 500")) << server.Output();
    const std::size_t before = server.Output().size();
    trackAndFlush();
    ASSERT_TRUE(Dice::Testing::WaitForClientLog(data.Path(), "Failed multiple attempts to POST events - giving up"))
        << Dice::Testing::ReadClientLog(data.Path());
    ASSERT_TRUE(server.WaitFor(" events, answered with a closed connection")) << server.Output();
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(server.WaitFor(" events, answered 500")) << server.Output();
    const std::string refusals = server.Output().substr(before);
    EXPECT_EQ(Count(refusals, "Analytics batch refused: "), 4) << refusals;
    EXPECT_EQ(Count(refusals, " events, answered with a closed connection"), 1) << refusals;
    EXPECT_EQ(Count(refusals, " events, answered 500"), 3) << refusals;
    const int keptBack = RefusedSequence(refusals);
    ASSERT_GT(keptBack, timedOut) << refusals;
    const std::string log = Dice::Testing::ReadClientLog(data.Path());
    EXPECT_EQ(Count(log, "Unexpected error while POSTing analytics events: 500 Internal Server Error"), 3) << log;
    // The closed connection is the fourth unexpected error, in the transport's own words.
    EXPECT_EQ(Count(log, "Unexpected error while POSTing analytics events: "), 4) << log;

    // Back from the background, the stored batch goes; the timed-out one never does.
    BackgroundAndBack(client);
    for (int i = 0; i < 30 && !HasSequence(server.Output(), keptBack); ++i)
        server.WaitFor("Analytics batch: sequence ", std::chrono::seconds(1));
    EXPECT_TRUE(HasSequence(server.Output(), keptBack)) << BatchLines(server.Output());
    EXPECT_FALSE(HasSequence(server.Output(), timedOut)) << BatchLines(server.Output());

    client.Write("quit\n");
    EXPECT_EQ(client.Wait(), 0) << client.Output();
    server.Signal(SIGINT);
    EXPECT_EQ(server.Wait(), 0) << server.Output();
}
