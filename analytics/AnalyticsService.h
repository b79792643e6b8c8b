#pragma once
// The analytics service's core: the pending batch, tracking, flushing and
// posting. The engine-facing parts (the component, its routines, the
// platform worker, the collector transport) reach it through the ports in
// `AnalyticsPorts`, so the rules here run the same in tests and in the
// client.

#include <atomic>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "analytics/EventBatch.h"
#include "analytics/EventBatchRepository.h"

namespace Talvion {

// One element of a tracking call's parameter array (key, value, key, value
// ...). A value of a type the collector cannot take is kept as its text so
// the check can name it.
struct TrackArg {
    ParameterValue Value;
    bool Supported = true;
    std::string Text;

    TrackArg() = default;
    template <class T>
        requires std::is_constructible_v<ParameterValue, T>
    TrackArg(T value) : Value(std::move(value)) {}
    TrackArg(const char* text) : Value(std::string(text)) {}
    static TrackArg Unsupported(std::string text) {
        TrackArg a;
        a.Supported = false;
        a.Text = std::move(text);
        return a;
    }
    bool IsNull() const { return Supported && std::holds_alternative<std::monostate>(Value); }
};
using TrackArgs = std::vector<TrackArg>;

// An argument error of a tracking call; ParamName is "parameters".
class AnalyticsArgumentError : public std::invalid_argument {
public:
    explicit AnalyticsArgumentError(const std::string& message) : std::invalid_argument(message) {}
    std::string ParamName = "parameters";
};

// The collector's answer to one POST: the error text is empty on success
// ("401 Unauthorized" for an error status, the transport's description
// otherwise).
struct PostReply {
    std::string ErrorText;
    std::string StatusLine;
};

struct AnalyticsPorts {
    std::function<int64_t()> NowUnixMilliseconds;
    // Runs a job on the platform worker; the job's result step runs on the main thread.
    std::function<void(std::function<void()>)> ScheduleBackgroundWork;
    std::function<void(std::function<void()>)> ExecuteInMainThread;
    // Calls back once after `seconds` on the main thread (the frame clock).
    std::function<void(double seconds, std::function<void()>)> After;
    std::function<bool()> InternetReachable;
    std::function<void(const std::vector<uint8_t>& body, const std::map<std::string, std::string>& headers,
                       std::function<void(const PostReply&)>)>
        PostEvents;
};

class AnalyticsService {
public:
    static constexpr int MaxEventsInBatch = 30;
    static constexpr size_t MaxBatchSize = 102400;
    static constexpr int MaxRetries = 5;
    static constexpr double postErrorWaitPeriod = 0.25;
    // Without a device token the pending batch would grow for the whole run.
    static constexpr size_t MaxPendingEvents = 5000;
    // Batches the repository could not store, kept until it has room again.
    static constexpr size_t MaxUnstoredBatches = 20;

    AnalyticsService(AnalyticsPorts ports, std::shared_ptr<IEventBatchRepository> repository, std::string apiKey,
                     AnalyticsBuildType buildType, bool strictMode = false);

    // Throws AnalyticsArgumentError on a bad parameter array (see the check).
    void TrackEvent(AnalyticsEventType eventType, const RecordModel::Text& name, AnalyticsEventPriority priority,
                    const TrackArgs* parameters);
    void TrackEvent(AnalyticsEventType eventType, const RecordModel::Text& name, AnalyticsEventPriority priority,
                    const TrackArgs& parameters) {
        TrackEvent(eventType, name, priority, &parameters);
    }
    void Flush();
    void FlushPersistedBatches();
    void HandleApplicationPaused(bool isPaused);
    void SetDeviceToken(std::string token);
    // The connectivity poll's reading: regaining it flushes the pending events
    // (stored batches wait for the next resume or start-up).
    void ReportReachability(bool reachable);
    void TrackSystemEvent(const std::string& name, const TrackArgs& parameters) {
        TrackEvent(AnalyticsEventType::Game, name, AnalyticsEventPriority::High, parameters);
    }

    // The Debug check of a parameter array; throws with the logged message.
    static void CheckParameters(const TrackArgs* parameters);

    const std::optional<std::string>& DeviceToken() const { return deviceToken; }
    const std::map<std::string, std::string>& Headers() const { return varnexHeaders; }
    const std::string& Session() const { return analyticsSession; }
    int NumPendingEvents() const;
    int NumBatchesPosted() const { return numBatchesPosted; }
    int NumEventsFlushed() const;
    int NumInFlight() const { return static_cast<int>(_inFlight.size()); }
    size_t NumUnstoredBatches() const;
    bool IsFlushing() const { return isFlushing; }
    bool IsPosting() const { return _postsRunning > 0; }
    std::atomic<bool> ForceOffline{false};
    std::atomic<bool> IsVerbose{false};  // read by the flush job on the worker

private:
    struct Post;
    void Try(const std::shared_ptr<Post>& post);
    void EndPost(const std::shared_ptr<Post>& post, bool deleteStored);
    void StartPost(std::shared_ptr<Post> post);
    void KeepUnstored(const std::string& key, EventBatch batch);
    void ForgetUnstored(const std::string& key);
    void RetryUnstored();

    AnalyticsPorts _ports;
    std::shared_ptr<IEventBatchRepository> batchRepository;
    std::map<std::string, std::string> varnexHeaders;
    AnalyticsBuildType _buildType;
    std::optional<std::string> deviceToken;
    std::string analyticsSession;
    int batchSequence = 1;

    mutable std::mutex flushLock;  // the pending event list and the unstored batches
    EventBatch pendingBatch;
    struct Unstored {
        std::string Key;
        EventBatch Batch;
        bool Posting = false;
    };
    std::vector<Unstored> _unstored;
    int numEventsFlushed = 0;
    int _droppedPending = 0;

    std::set<std::string> _inFlight;  // main thread: stored ids being posted
    int numBatchesPosted = 0;
    int _postsRunning = 0;
    bool isFlushing = false;
    std::optional<bool> _lastReachable;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Talvion
