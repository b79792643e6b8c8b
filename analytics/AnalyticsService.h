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
    // A text that may be null travels as nil when it is.
    TrackArg(const RecordModel::Text& text) {
        if (text) Value = *text;
    }
    static TrackArg Unsupported(std::string text) {
        TrackArg a;
        a.Supported = false;
        a.Text = std::move(text);
        return a;
    }
    bool IsNull() const { return Supported && std::holds_alternative<std::monostate>(Value); }
};
using TrackArgs = std::vector<TrackArg>;

// A parameter value's text ("True"/"False", digits, the text, an enumeration's name).
std::string ParameterText(const ParameterValue& value);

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

// The service's player preferences (the engine's PlayerPrefs in the client).
class IAnalyticsPreferences {
public:
    virtual ~IAnalyticsPreferences() = default;
    virtual std::optional<std::string> GetString(const std::string& key) = 0;
    virtual void SetString(const std::string& key, const std::string& value) = 0;
    virtual int GetInt(const std::string& key, int fallback) = 0;
    virtual void SetInt(const std::string& key, int value) = 0;
    virtual void DeleteKey(const std::string& key) = 0;
};

// The remote SDK configuration's client-metrics switches.
struct ClientMetricsSwitches {
    bool Enabled = false;
    int DevicePercentage = 0;
    int EventPercentage = 0;
};

// The device's reachability as the connectivity poll reads it.
enum class AnalyticsNetworkState { NotReachable, ViaCarrierData, ViaLocalNetwork };

// The gender of the connect event.
enum class Gender { Unknown = 0, Male = 1, Female = 2, Other = 3 };

// The registration properties, in the order their keys were first set.
using RegistrationProperties = Platform::MessagePack::InsertionOrderedMap<std::string, ParameterValue>;

// The device facts of the registration and of the standard properties.
struct AnalyticsDeviceFacts {
    std::string PackageName, AppVersion, OSVersion, Model, Locale;
    std::string GpuName;  // vendor, a space, device name
    int32_t ProcessorCount = 0, ProcessorFrequencyMhz = 0, SystemMemoryMb = 0, GraphicsMemoryMb = 0;
    bool PushEnabled = false;
    std::optional<std::string> AdsSdkVersion;
};

// What the Android variant adds.
struct AndroidDeviceFacts {
    std::string IMEI, SerialNumber, AndroidID, MacAddress, AppBuildNumber;
};

// The collector's answer to a registration POST.
struct RegisterReply {
    std::string ErrorText;  // empty on success
    long Status = 0;
    std::vector<uint8_t> Body;
};

// The registration reply's record (only the token is used).
struct RegisterResponse {
    bool Success = false;
    RecordModel::Text ErrorMessage, DeviceToken, IdSource;
    static constexpr auto MessagePackMembers() {
        using Platform::MessagePack::MessagePackMember;
        return std::tuple{MessagePackMember(0, "Success", &RegisterResponse::Success),
                          MessagePackMember(1, "ErrorMessage", &RegisterResponse::ErrorMessage),
                          MessagePackMember(2, "DeviceToken", &RegisterResponse::DeviceToken),
                          MessagePackMember(3, "IdSource", &RegisterResponse::IdSource)};
    }
};

// The body of a refused registration.
struct RegisterErrorResponse {
    bool Success = false;
    RecordModel::Text ErrorMessage;
    static constexpr auto MessagePackMembers() {
        using Platform::MessagePack::MessagePackMember;
        return std::tuple{MessagePackMember(0, "Success", &RegisterErrorResponse::Success),
                          MessagePackMember(1, "ErrorMessage", &RegisterErrorResponse::ErrorMessage)};
    }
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
    std::shared_ptr<IAnalyticsPreferences> Preferences;
    // The platform object's install-tracking switch.
    std::function<bool()> ShouldTrackInstall;
    std::function<ClientMetricsSwitches()> ClientMetrics;
    // A uniformly drawn integer in [from, toExclusive).
    std::function<int(int from, int toExclusive)> RandomInt;
    // A line written on the worker (the platform worker's log, which hands it to the main thread).
    std::function<void(bool warning, const std::string& line)> WorkerLog;
    std::function<AnalyticsDeviceFacts()> DeviceFacts;
    std::function<void(const std::vector<uint8_t>& body, const std::map<std::string, std::string>& headers,
                       std::function<void(const RegisterReply&)>)>
        PostRegistration;
    // The platform variant's additions to the registration; calls `done` when they are in.
    std::function<void(RegistrationProperties&, std::function<void()> done)> PopulateRegistrationProperties;
};

class AnalyticsService {
public:
    static constexpr int MaxEventsInBatch = 30;
    static constexpr size_t MaxBatchSize = 102400;
    static constexpr int MaxRetries = 5;
    static constexpr double postErrorWaitPeriod = 0.25;
    // The request paths after the collector hosts.
    static constexpr const char* baseEventsUri = "/event";
    static constexpr const char* baseRegistrarUri = "/register";
    // Without a device token the pending batch would grow for the whole run
    // [dc:analytics-pending-bounded].
    static constexpr size_t MaxPendingEvents = 5000;
    // Batches the repository could not store, kept until it has room again
    // [dc:analytics-unstored-kept].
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
    // The platform variant's repository, made when start-up begins; until then
    // nothing can be flushed (there is no device token either).
    void SetBatchRepository(std::shared_ptr<IEventBatchRepository> repository);
    // The connectivity poll's reading: regaining it flushes the pending events
    // (stored batches wait for the next resume or start-up).
    // Every reading that differs from the last is reported as "sys.network_state".
    void ReportReachability(AnalyticsNetworkState state);
    void ReportReachability(bool reachable) {
        ReportReachability(reachable ? AnalyticsNetworkState::ViaLocalNetwork : AnalyticsNetworkState::NotReachable);
    }
    void TrackSystemEvent(const std::string& name, const TrackArgs& parameters) {
        TrackEvent(AnalyticsEventType::Game, name, AnalyticsEventPriority::High, parameters);
    }

    // The status code a verbose log gives a reply: its status line's second
    // token; without one, 200 on success and 500 (with a warning) otherwise.
    static int VerboseStatusCode(const PostReply& reply);
    // The Debug check of a parameter array; throws with the logged message.
    static void CheckParameters(const TrackArgs* parameters);
    // No platform of this client reports its memory use; throws std::logic_error.
    static uint64_t GetUsedBytes();
    // `additional` alone when `extras` is null, else extras then additional.
    static TrackArgs ConcatParameters(const TrackArgs* extras, const TrackArgs& additional);

    // Device properties of the device's analytics profile.
    void SetDeviceProperty(const std::string& propName, TrackArg propValue);
    void ClearDeviceProperty(const std::string& propName);
    void ClearDeviceProperties();
    void TrackLat(const RecordModel::Text& lat) { SetDeviceProperty("sys.lat", lat); }
    void RemoveLat() { ClearDeviceProperty("sys.lat"); }
    void TrackLng(const RecordModel::Text& lng) { SetDeviceProperty("sys.lng", lng); }
    void RemoveLng() { ClearDeviceProperty("sys.lng"); }
    void TrackAge(int age) { SetDeviceProperty("sys.age", std::to_string(age)); }
    void RemoveAge() { ClearDeviceProperty("sys.age"); }
    void TrackGender(const RecordModel::Text& gender) { SetDeviceProperty("sys.gender", gender); }
    void RemoveGender() { ClearDeviceProperty("sys.gender"); }
    void TrackUserID(const RecordModel::Text& userId) { SetDeviceProperty("sys.user_id", userId); }
    void RemoveUserID() { ClearDeviceProperty("sys.user_id"); }
    void TrackFacebookID(const RecordModel::Text& facebookId) { SetDeviceProperty("sys.facebook_id", facebookId); }
    void RemoveFacebookID() { ClearDeviceProperty("sys.facebook_id"); }
    void TrackStore(const RecordModel::Text& store) { SetDeviceProperty("sys.store", store); }
    void RemoveStore() { ClearDeviceProperty("sys.store"); }
    void TrackPushToken(const RecordModel::Text& token) { SetDeviceProperty("sys.push_token", token); }
    void RemovePushToken() { ClearDeviceProperty("sys.push_token"); }
    void AssignABTest(const RecordModel::Text& test, const RecordModel::Text& variant);

    // System events. `extras` is the caller's key, value ... array (null: none,
    // except where a Debug build checks it first); the call's own pairs follow
    // it, so they win over a caller's pair with the same key.
    void TrackInstall(const TrackArgs* parameters);
    void TrackAppOpen(const RecordModel::Text& level, const TrackArgs* extras = nullptr);
    void TrackAppOpen(int level, const TrackArgs* extras = nullptr);
    void TrackFirstTimeExperienceFlow(int step, bool complete, bool skipped, int duration,
                                      const TrackArgs* extras = nullptr);
    void TrackPayment(bool success, const RecordModel::Text& error, int amountLocal, int amountUs,
                      const RecordModel::Text& localCurrencyName, const RecordModel::Text& special,
                      const RecordModel::Text& specialId, const RecordModel::Text& storeSku,
                      const RecordModel::Text& gameSku, const RecordModel::Text& paymentId,
                      const RecordModel::Text& context, const TrackArgs* extras = nullptr);
    void TrackLevelUp(const RecordModel::Text& previousLevel, const RecordModel::Text& level,
                      const TrackArgs* extras = nullptr);
    void TrackRegistration(const RecordModel::Text& email, const RecordModel::Text& type,
                           const RecordModel::Text& error, bool isNew, const TrackArgs* extras = nullptr);
    void TrackViral(const RecordModel::Text& type, const TrackArgs* extras = nullptr);
    void TrackPromo(const RecordModel::Text& action, const RecordModel::Text& type, const RecordModel::Text& promoId,
                    const TrackArgs* extras = nullptr);
    void TrackAchievement(const RecordModel::Text& achievementId, const RecordModel::Text& name,
                          const RecordModel::Text& achievementSystem, const TrackArgs* extras = nullptr);
    void TrackConnect(const RecordModel::Text& connection, const RecordModel::Text& firstName,
                      const RecordModel::Text& lastName, Gender gender, int birthYear, int birthMonth, int birthDay,
                      const RecordModel::Text& id, const RecordModel::Text& email, const TrackArgs* extras = nullptr);
    // One event per item, all sharing one transaction id. Arrays that are
    // missing or of different lengths are refused in every build.
    void TrackGameTransaction(const RecordModel::Text& transactionType, const RecordModel::Text& context,
                              const RecordModel::Text& ledgerId, const RecordModel::Text& memo,
                              const std::optional<std::vector<RecordModel::Text>>& itemIds,
                              const std::optional<std::vector<RecordModel::Text>>& itemCategoryIds,
                              const std::optional<std::vector<int32_t>>& itemBalances,
                              const std::optional<std::vector<int32_t>>& itemBalanceChanges,
                              const TrackArgs* extras = nullptr);
    void TrackHeartbeat(const TrackArgs* parameters);
    void TrackOsDialogueInteraction(const RecordModel::Text& dialogueType, const RecordModel::Text& dialogueEvent,
                                    const RecordModel::Text& context, const TrackArgs* extras = nullptr);
    void TrackErrorNotification(const RecordModel::Text& errorType, const TrackArgs* extras = nullptr);
    void TrackStartupTimingEvent(const RecordModel::Text& phaseCompleted, float phaseTime, float totalTime,
                                 bool firstOpen, const TrackArgs* extras = nullptr);
    void TrackInstallTime(float installTime, const TrackArgs* extras = nullptr);
    void TrackNotificationOpen(const RecordModel::Text& notificationType,
                               const RecordModel::Text& notificationPayload, const TrackArgs* extras = nullptr);

    // The device property "sys.network_state".
    void ReportNetworkState(AnalyticsNetworkState state);

    // Client metrics: whether this device reports them (asked once at
    // start-up), and whether one sampling window tracks its event.
    bool ShouldReportClientMetrics();
    bool ShouldTrackEvent(const std::string& eventName);
    float DeviceSamplingBucket() const { return _deviceSamplingBucket; }
    bool IsWarmStart() const { return isWarmStart; }

    // Registration. The device-token routine: a stored token is used at
    // once (and announced), then one registration refreshes it; without one
    // the registration repeats until it has a token or is refused.
    void GetDeviceToken(std::function<void()> done);
    void Register(bool withDeviceTokenCallback, std::function<void()> done);
    RegistrationProperties BuildDefaultRegistrationProperties();
    const std::string& ClientGeneratedId();
    void Uninstall();
    // The standard device properties, each sent when its text changed (or
    // every start-up for the counts and the push state).
    void TrackStandardProperties(const AnalyticsDeviceFacts& facts);
    void TrackAndroidProperties(const AndroidDeviceFacts& facts);
    static void AddAndroidRegistrationProperties(RegistrationProperties& properties, const AndroidDeviceFacts& facts,
                                                 const std::string& googlePlayAdId);
    // The verbose "Registering with:" text; identifier values show only their last four characters.
    static std::string RegistrationLogText(const RegistrationProperties& properties);
    // Raised with the token: at start with a stored one, after a first registration.
    std::function<void(const std::string&)> OnDeviceTokenReceived;

    static constexpr const char* SdkVersion = "2.11.0";
    static constexpr const char* DeviceTokenKey = "Talvion.Analytics.DeviceToken";
    static constexpr const char* ClientGeneratedIdKey = "Talvion.Analytics.ClientGeneratedId";
    static constexpr double registrationRetrySeconds = 1;
    static constexpr double registrationOfflineWaitSeconds = 5;
    static constexpr const char* prefKeyPrefix = "Talvion.Analytics.";
    static constexpr const char* InstallTrackedKey = "Talvion.Analytics.InstallTracked";

    const std::optional<std::string>& DeviceToken() const { return deviceToken; }
    const std::map<std::string, std::string>& Headers() const { return varnexHeaders; }
    const std::string& Session() const { return analyticsSession; }
    const std::shared_ptr<IEventBatchRepository>& BatchRepository() const { return batchRepository; }
    int NumPendingEvents() const;
    int NumBatchesPosted() const { return numBatchesPosted; }
    int NumEventsFlushed() const;
    int NumInFlight() const { return static_cast<int>(_inFlight.size()); }
    size_t NumUnstoredBatches() const;
    bool IsFlushing() const { return isFlushing; }
    // Several posts can run at once: the last one to end clears it [dc:analytics-post-count].
    bool IsPosting() const { return _postsRunning > 0; }
    std::atomic<bool> ForceOffline{false};
    std::atomic<bool> IsVerbose{false};  // read by the flush job on the worker

private:
    struct Post;
    void Try(const std::shared_ptr<Post>& post);
    void EndPost(const std::shared_ptr<Post>& post, bool deleteStored, bool posted = false);
    void StartPost(std::shared_ptr<Post> post);
    void KeepUnstored(const std::string& key, EventBatch batch);
    void ForgetUnstored(const std::string& key);
    void RetryUnstored(IEventBatchRepository& repository);
    struct Registration;
    void Attempt(const std::shared_ptr<Registration>& registration);
    void Answered(const std::shared_ptr<Registration>& registration, const RegisterReply& reply);
    void AfterAttempt(const std::shared_ptr<Registration>& registration);
    void SendWhenChanged(const std::string& property, const std::string& text, TrackArg value);
    void LogFromWorker(bool warning, const std::string& line) const;
    void TrackOwn(const std::string& name, const TrackArgs* extras, const TrackArgs& own, bool preCheck = true);
    bool DebugBuild() const { return _buildType == AnalyticsBuildType::Debug; }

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
    std::optional<AnalyticsNetworkState> _lastNetworkState;
    bool isWarmStart = false;
    std::optional<std::string> clientGeneratedId;
    float _deviceSamplingBucket = -1;
    std::shared_ptr<bool> _alive = std::make_shared<bool>(true);
};

}  // namespace Talvion
