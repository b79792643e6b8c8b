#include "analytics/AnalyticsService.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "platform/talvion/TPLogger.h"

namespace Talvion {

namespace {

constexpr const char* kPairsText =
    "Parameters argument to tracking methods must specify pairs of values, where the first member of each pair is a "
    "string key for a property name and the second member of each pair is a primitive.";
constexpr int64_t kFileTimeTicksAtUnixEpoch = 116444736000000000LL;

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return text;
}

std::string ValueText(const TrackArg& arg) {
    if (!arg.Supported) return arg.Text;
    return ParameterText(arg.Value);
}

[[noreturn]] void Refuse(const std::string& message) {
    TPLogger::LogWarning(message);
    throw AnalyticsArgumentError(message);
}

// The key at index i, or the check's message when it is not a usable key.
std::optional<std::string> KeyProblem(const TrackArgs& args, size_t i) {
    const TrackArg& key = args[i];
    if (key.IsNull())
        return "The " + std::to_string(i) + "th parameter in this analytics tracking call is null. " + kPairsText +
               " The string key cannot be null.";
    if (!key.Supported || !std::holds_alternative<std::string>(key.Value))
        return "The " + std::to_string(i) + "th parameter with key: " + ValueText(key) +
               " in this analytics tracking call is not a string. " + kPairsText;
    return std::nullopt;
}

// The collector takes no 8-bit integers: null, bool, 16-, 32- and 64-bit
// integers, floats, strings and enumeration values only.
bool IsSupportedValue(const TrackArg& arg) {
    return arg.Supported && !std::holds_alternative<int8_t>(arg.Value) && !std::holds_alternative<uint8_t>(arg.Value);
}

std::string WithGroupSeparators(size_t n) {
    std::string digits = std::to_string(n);
    for (int at = static_cast<int>(digits.size()) - 3; at > 0; at -= 3) digits.insert(static_cast<size_t>(at), ",");
    return digits;
}

}  // namespace

std::string ParameterText(const ParameterValue& value) {
    return std::visit(
        [](const auto& v) -> std::string {
            using V = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<V, std::monostate>) return "";
            else if constexpr (std::is_same_v<V, bool>) return v ? "True" : "False";
            else if constexpr (std::is_same_v<V, std::string>) return v;
            else if constexpr (std::is_same_v<V, EnumParameter>) return v.Name;
            else return std::to_string(v);
        },
        value);
}

int AnalyticsService::VerboseStatusCode(const PostReply& reply) {
    const std::string& line = reply.StatusLine;
    const size_t first = line.find(' ');
    if (!line.empty() && first != std::string::npos) {
        const size_t end = line.find(' ', first + 1);
        const std::string token = line.substr(first + 1, end == std::string::npos ? std::string::npos : end - first - 1);
        int code = 0;
        const auto [at, error] = std::from_chars(token.data(), token.data() + token.size(), code);
        if (error == std::errc() && at == token.data() + token.size()) return code;
    }
    if (reply.ErrorText.empty()) return 200;
    TPLogger::LogWarning("WWW response has no status code with error [" + reply.ErrorText + "]");
    return 500;
}

struct AnalyticsService::Post {
    std::shared_ptr<std::vector<uint8_t>> Payload;
    std::optional<std::string> Id;
    std::optional<std::string> UnstoredKey;  // a batch the repository could not take
    int Tries = 0;
};

AnalyticsService::AnalyticsService(AnalyticsPorts ports, std::shared_ptr<IEventBatchRepository> repository,
                                   std::string apiKey, AnalyticsBuildType buildType, bool strictMode)
    : _ports(std::move(ports)), batchRepository(std::move(repository)), _buildType(buildType),
      analyticsSession(NewBatchId()) {
    varnexHeaders["Accept"] = "application/x-msgpack";
    varnexHeaders["Content-Type"] = "application/x-msgpack";
    if (apiKey.empty()) {
        TPLogger::LogError(
            "You have not specified an API key for analytics - the analytics system will not work until you do!");
    } else {
        varnexHeaders["x-talvion-varnex-auth"] = apiKey;
        if (strictMode) varnexHeaders["X-Varnex-Strict-Mode"] = "true";
    }
    pendingBatch.BuildType = static_cast<int32_t>(buildType);
    pendingBatch.Session = analyticsSession;
}

uint64_t AnalyticsService::GetUsedBytes() { throw std::logic_error("GetUsedBytes not implemented for this platform"); }

void AnalyticsService::CheckParameters(const TrackArgs* parameters) {
    if (!parameters)
        Refuse("Parameters argument to tracking methods cannot be null - simply omit it if you have no parameters, "
               "but don't use null");
    const TrackArgs& args = *parameters;
    if (args.size() % 2 != 0) Refuse(kPairsText);
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (auto problem = KeyProblem(args, i)) Refuse(*problem);
        if (!IsSupportedValue(args[i + 1]))
            Refuse("The " + std::to_string(i) + "th parameter with key: " + ValueText(args[i]) +
                   " and value: " + ValueText(args[i + 1]) +
                   " in this analytics tracking call is not of a supported Type. " + kPairsText);
    }
}

void AnalyticsService::TrackEvent(AnalyticsEventType eventType, const RecordModel::Text& name,
                                  AnalyticsEventPriority priority, const TrackArgs* parameters) {
    if (_buildType == AnalyticsBuildType::Debug) CheckParameters(parameters);
    if (!parameters) throw AnalyticsArgumentError("Parameters argument to tracking methods cannot be null");
    Event event;
    event.EventType = static_cast<int32_t>(eventType);
    if (name) event.Name = Lower(*name);
    const TrackArgs& args = *parameters;
    for (size_t i = 0; i + 1 < args.size(); i += 2) {
        if (auto problem = KeyProblem(args, i)) throw AnalyticsArgumentError(*problem);
        const TrackArg& value = args[i + 1];
        // Outside Debug an unsupported value travels as its text.
        event.Parameters.Set(Lower(std::get<std::string>(args[i].Value)),
                             value.Supported ? value.Value : ParameterValue{value.Text});
    }
    event.Priority = static_cast<int32_t>(priority);
    if (const ParameterValue* at = event.Parameters.Find("time_override")) {
        const auto* fileTime = std::get_if<int64_t>(at);
        if (!fileTime) throw AnalyticsArgumentError("time_override must be a 64-bit integer file time");
        event.Time = (*fileTime - kFileTimeTicksAtUnixEpoch) / 10000;  // truncated toward zero
    } else {
        event.Time = _ports.NowUnixMilliseconds();
    }
    size_t count = 0;
    {
        std::lock_guard guard(flushLock);
        auto& events = pendingBatch.Events;
        events.push_back(std::move(event));
        if (events.size() > MaxPendingEvents) {
            // The oldest low-priority event goes first, else the oldest [dc:analytics-pending-bounded].
            auto low = std::find_if(events.begin(), events.end(), [](const Event& e) {
                return e.Priority == static_cast<int32_t>(AnalyticsEventPriority::Low);
            });
            events.erase(low != events.end() ? low : events.begin());
            ++_droppedPending;
        }
        count = events.size();
    }
    if (IsVerbose) TPLogger::Log("Tracking " + (name ? Lower(*name) : std::string()) + " batch has " + std::to_string(count));
    if (count >= static_cast<size_t>(MaxEventsInBatch)) Flush();
}

int AnalyticsService::NumPendingEvents() const {
    std::lock_guard guard(flushLock);
    return static_cast<int>(pendingBatch.Events.size());
}

int AnalyticsService::NumEventsFlushed() const {
    std::lock_guard guard(flushLock);
    return numEventsFlushed;
}

size_t AnalyticsService::NumUnstoredBatches() const {
    std::lock_guard guard(flushLock);
    return _unstored.size();
}

void AnalyticsService::SetDeviceToken(std::string token) { deviceToken = std::move(token); }

void AnalyticsService::SetBatchRepository(std::shared_ptr<IEventBatchRepository> repository) {
    batchRepository = std::move(repository);
}

void AnalyticsService::ReportReachability(AnalyticsNetworkState state) {
    if (_lastNetworkState == state) return;
    const bool regained = _lastNetworkState == AnalyticsNetworkState::NotReachable &&
                          state != AnalyticsNetworkState::NotReachable;
    if (regained && deviceToken) Flush();
    ReportNetworkState(state);
    _lastNetworkState = state;
}

void AnalyticsService::Flush() {
    if (!deviceToken || NumPendingEvents() == 0) return;
    EventBatch copy;
    int dropped = 0;
    {
        std::lock_guard guard(flushLock);
        pendingBatch.DeviceToken = *deviceToken;
        pendingBatch.Sequence = batchSequence++;
        pendingBatch.Session = analyticsSession;
        copy = pendingBatch.Clone();
        pendingBatch.Events.clear();
        dropped = std::exchange(_droppedPending, 0);
    }
    if (dropped > 0)
        TPLogger::LogWarning("Dropped " + std::to_string(dropped) + " analytics events while the pending batch was full");
    std::weak_ptr<bool> alive = _alive;
    // The job keeps the repository it was scheduled with: the worker never reads the member.
    _ports.ScheduleBackgroundWork([this, alive, repository = batchRepository, batch = std::move(copy)]() mutable {
        if (alive.expired()) return;
        batch.RemoveDuplicates();
        if (IsVerbose) {
            std::string line = "Flushing " + std::to_string(batch.Events.size()) + " events...\n";
            for (const auto& e : batch.Events)
                line += "\tName [" + e.Name.value_or("") + "] DupeIndex [" + std::to_string(e.DupeIndex) + "]\n";
            LogFromWorker(false, line);
        }
        {
            std::lock_guard guard(flushLock);
            numEventsFlushed += static_cast<int>(batch.Events.size());
        }
        std::optional<std::string> id = repository ? repository->Persist(batch) : std::nullopt;
        if (IsVerbose)
            LogFromWorker(false, "Persisted " + std::to_string(batch.Events.size()) + " events with id " + id.value_or(""));
        auto post = std::make_shared<Post>();
        post->Payload = std::make_shared<std::vector<uint8_t>>(batch.Serialize());
        post->Id = id;
        if (!id) {
            // Posted from memory, and kept in memory until posted or stored [dc:analytics-unstored-kept].
            post->UnstoredKey = NewBatchId();
            KeepUnstored(*post->UnstoredKey, std::move(batch));
        }
        _ports.ExecuteInMainThread([this, alive, post] {
            if (!alive.expired()) StartPost(post);
        });
    });
}

void AnalyticsService::LogFromWorker(bool warning, const std::string& line) const {
    if (_ports.WorkerLog) _ports.WorkerLog(warning, line);
    else if (warning) TPLogger::LogWarning(line);
    else TPLogger::Log(line);
}

void AnalyticsService::KeepUnstored(const std::string& key, EventBatch batch) {
    std::lock_guard guard(flushLock);
    if (_unstored.size() >= MaxUnstoredBatches) {
        _unstored.erase(_unstored.begin());
        LogFromWorker(true, "Dropped the oldest analytics batch that could not be stored");
    }
    _unstored.push_back({key, std::move(batch), true});
}

void AnalyticsService::ForgetUnstored(const std::string& key) {
    std::lock_guard guard(flushLock);
    std::erase_if(_unstored, [&](const Unstored& u) { return u.Key == key; });
}

// Worker: stores what waits in memory, unless it is being posted right now.
void AnalyticsService::RetryUnstored(IEventBatchRepository& repository) {
    std::vector<Unstored> waiting;
    {
        std::lock_guard guard(flushLock);
        auto idle = std::stable_partition(_unstored.begin(), _unstored.end(), [](const Unstored& u) { return u.Posting; });
        waiting.assign(std::make_move_iterator(idle), std::make_move_iterator(_unstored.end()));
        _unstored.erase(idle, _unstored.end());
    }
    std::vector<Unstored> still;
    for (auto& u : waiting)
        if (!repository.Persist(u.Batch)) still.push_back(std::move(u));
    std::lock_guard guard(flushLock);
    for (auto& u : still) _unstored.push_back(std::move(u));
}

void AnalyticsService::FlushPersistedBatches() {
    isFlushing = true;
    std::weak_ptr<bool> alive = _alive;
    _ports.ScheduleBackgroundWork([this, alive, repository = batchRepository] {
        if (alive.expired()) return;
        if (repository) RetryUnstored(*repository);
        for (const std::string& id : repository ? repository->PersistedBatches() : std::vector<std::string>{}) {
            if (IsVerbose) LogFromWorker(false, "Flushing existing batch id [" + id + "]");
            if (auto bytes = repository->Get(id)) {
                auto post = std::make_shared<Post>();
                post->Payload = std::make_shared<std::vector<uint8_t>>(std::move(*bytes));
                post->Id = id;
                _ports.ExecuteInMainThread([this, alive, post] {
                    if (!alive.expired()) StartPost(post);
                });
            } else {
                LogFromWorker(true, "Batch id [" + id + "] was corrupt - removing");
                repository->Delete(id);
            }
        }
        _ports.ExecuteInMainThread([this, alive] {
            if (!alive.expired()) isFlushing = false;
        });
    });
}

void AnalyticsService::HandleApplicationPaused(bool isPaused) {
    if (!deviceToken) return;
    if (isPaused) Flush();
    else FlushPersistedBatches();
}

void AnalyticsService::StartPost(std::shared_ptr<Post> post) {
    // A flush and a stored-batch flush can both reach one stored batch [dc:analytics-one-post-per-batch].
    if (post->Id && !_inFlight.insert(*post->Id).second) return;
    ++_postsRunning;
    if (!post->Payload) {
        TPLogger::LogError("Attempt to post a null event batch - will be ignored");
        return EndPost(post, true);
    }
    if (post->Payload->size() > MaxBatchSize) {
        TPLogger::LogWarning("Attempt to post an event batch of size " + WithGroupSeparators(post->Payload->size()) +
                             ", which is too large to send - dropping");
        return EndPost(post, true);
    }
    if (ForceOffline || !_ports.InternetReachable()) {
        if (IsVerbose)
            TPLogger::Log(std::string("Not POSTing events on schedule: ForceOffline = ") + (ForceOffline ? "True" : "False"));
        return EndPost(post, false);  // stays stored for a later stored-batch flush
    }
    Try(post);
}

void AnalyticsService::Try(const std::shared_ptr<Post>& post) {
    if (++post->Tries == MaxRetries) {
        // Kept stored: the next stored-batch flush tries again [dc:analytics-give-up-keeps-stored].
        TPLogger::LogWarning("Failed multiple attempts to POST events - giving up");
        return EndPost(post, false);
    }
    std::weak_ptr<bool> alive = _alive;
    auto send = [this, alive, post] {
        if (alive.expired()) return;
        if (IsVerbose) TPLogger::Log("POSTing batch...");
        _ports.PostEvents(*post->Payload, varnexHeaders, [this, alive, post](const PostReply& reply) {
            if (alive.expired()) return;
            const std::string& error = reply.ErrorText;
            if (error.empty()) {
                if (IsVerbose) TPLogger::Log("POST complete with status " + std::to_string(VerboseStatusCode(reply)));
                EndPost(post, true, true);
                ++numBatchesPosted;
                return;
            }
            static constexpr std::pair<const char*, const char*> finals[] = {
                {"401 Unauthorized", "Got Unauthorized from server, will not retry POST"},
                {"400 Bad Request", "Got Bad Request from server, will not retry POST"},
                {"413", "Got Entity Too Large from server. A batch was too large. Will not retry POST"},
                {"504", "Got Gateway Timeout from server. Assuming batch is too large and will not retry POST"},
            };
            for (const auto& [text, message] : finals) {
                if (error.find(text) != std::string::npos) {
                    TPLogger::LogError(message);
                    return EndPost(post, true);
                }
            }
            TPLogger::LogWarning("Unexpected error while POSTing analytics events: " + error);
            Try(post);
        });
    };
    if (post->Tries >= 2) _ports.After(postErrorWaitPeriod, send);
    else send();
}

void AnalyticsService::EndPost(const std::shared_ptr<Post>& post, bool deleteStored, bool posted) {
    if (post->UnstoredKey) {
        if (deleteStored) ForgetUnstored(*post->UnstoredKey);
        else {
            std::lock_guard guard(flushLock);
            for (auto& u : _unstored)
                if (u.Key == *post->UnstoredKey) u.Posting = false;
        }
    }
    if (post->Id) {
        if (deleteStored && batchRepository) {
            batchRepository->Delete(*post->Id);
            // A posted batch's deletion says so in its own words.
            if (IsVerbose)
                TPLogger::Log(posted ? "Deleted persistent batch " + *post->Id : "Deleted buffer id [" + *post->Id + "]");
        }
        _inFlight.erase(*post->Id);
    }
    --_postsRunning;
}

}  // namespace Talvion
