/*
 * Runs an AnalyticsService on ports made of lambdas, without threads, a network or a real clock.
 * Make builds the ports, a fresh repository and a fresh service, and a test may call it again for
 * another build type. Tracking calls fill the service's pending batch, and Flushed moves it into
 * the repository and hands the events back. The preferences belong to the fixture, so they outlive
 * a second Make.
 */
#pragma once
// A service whose worker and main thread run at once, whose repository keeps
// every flushed batch, and whose preferences are a map: enough to see what a
// tracking call put into the pending batch.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "analytics/AnalyticsService.h"

namespace Talvion::Testing {

// Strings and integers sit in separate maps, so one key can hold one of each. DeleteKey removes
// both.
class MapPreferences : public IAnalyticsPreferences {
public:
    std::optional<std::string> GetString(const std::string& key) override {
        auto it = Strings.find(key);
        return it == Strings.end() ? std::nullopt : std::optional(it->second);
    }
    void SetString(const std::string& key, const std::string& value) override { Strings[key] = value; }
    int GetInt(const std::string& key, int fallback) override {
        auto it = Ints.find(key);
        return it == Ints.end() ? fallback : it->second;
    }
    void SetInt(const std::string& key, int value) override { Ints[key] = value; }
    void DeleteKey(const std::string& key) override {
        Strings.erase(key);
        Ints.erase(key);
    }
    std::map<std::string, std::string> Strings;
    std::map<std::string, int> Ints;
};

class KeepingRepository : public IEventBatchRepository {
public:
    // Keeps a clone, since the batch arrives by reference. As PersistedBatches and Get answer with
    // nothing, the service is never handed a kept batch back.
    std::optional<std::string> Persist(const EventBatch& batch) override {
        Batches.push_back(batch.Clone());
        return std::nullopt;
    }
    void Delete(const std::string&) override {}
    std::vector<std::string> PersistedBatches() override { return {}; }
    std::optional<BatchBytes> Get(const std::string&) override { return std::nullopt; }
    std::vector<EventBatch> Batches;
};

class TrackingTest : public ::testing::Test {
protected:
    TrackingTest() { Make(AnalyticsBuildType::Debug); }

    void Make(AnalyticsBuildType buildType) {
        AnalyticsPorts ports;
        // The clock stands still, so a test cannot tell events apart by their time.
        ports.NowUnixMilliseconds = [] { return int64_t{1700000000000}; };
        ports.ScheduleBackgroundWork = [](std::function<void()> job) { job(); };
        ports.ExecuteInMainThread = [](std::function<void()> step) { step(); };
        // Delayed work is dropped rather than run, so nothing here happens by timer.
        ports.After = [](double, std::function<void()>) {};
        ports.InternetReachable = [] { return false; };
        // The reply callback is never called, so a post would stay unanswered.
        ports.PostEvents = [](const std::vector<uint8_t>&, const std::map<std::string, std::string>&,
                              std::function<void(const PostReply&)>) {};
        ports.Preferences = Prefs;
        ports.ShouldTrackInstall = [this] { return AllowInstall; };
        ports.ClientMetrics = [this] { return Switches; };
        // Checks that the service asks for a draw from 1 to 100, then returns Draw. The lambdas
        // capture the fixture, so a test can change Draw, AllowInstall or Switches after Make and
        // the next call sees it.
        ports.RandomInt = [this](int from, int to) {
            EXPECT_EQ(from, 1);
            EXPECT_EQ(to, 100);
            return Draw;
        };
        Repo = std::make_shared<KeepingRepository>();
        Service = std::make_unique<AnalyticsService>(ports, Repo, "k", buildType);
        Service->SetDeviceToken("token");
    }

    // The events tracked since the last call, in order, each flushed alone
    // so that no duplicate marking trims them.
    std::vector<Event> Flushed() {
        // Background jobs run inside the call that schedules them, so there is nothing to wait for
        // before reading the repository.
        Service->Flush();
        std::vector<Event> events;
        for (auto& batch : Repo->Batches)
            for (auto& e : batch.Events) events.push_back(e);
        // Without this the next call would return the same events again.
        Repo->Batches.clear();
        return events;
    }
    Event Only() {
        auto events = Flushed();
        EXPECT_EQ(events.size(), 1u);
        // With no events the check above has already failed, and the empty Event avoids reading
        // past the end. With several, the first is returned.
        return events.empty() ? Event{} : events[0];
    }
    static std::vector<std::string> Keys(const Event& e) {
        std::vector<std::string> keys;
        for (const auto& [k, v] : e.Parameters) keys.push_back(k);
        return keys;
    }

    std::shared_ptr<MapPreferences> Prefs = std::make_shared<MapPreferences>();
    std::shared_ptr<KeepingRepository> Repo;
    std::unique_ptr<AnalyticsService> Service;
    bool AllowInstall = true;
    ClientMetricsSwitches Switches;
    int Draw = 1;
};

}  // namespace Talvion::Testing
