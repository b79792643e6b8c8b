// Device registration: the device token (stored, or issued by the
// collector's "/register" for the device's properties), the client-generated
// id, the standard device properties sent when they change, and the removal
// of the service's preferences.
#include <charconv>

#include "analytics/AnalyticsService.h"
#include "platform/NativeDeviceFacts.h"
#include "services/serialization/msgpack/MsgPackSerializer.h"
#include "platform/talvion/TPLogger.h"

namespace Talvion {

namespace MP = Platform::MessagePack;

namespace {

// A record read from an array of its members or from a map of their names;
// nothing when the bytes are not such a record.
template <class T>
std::optional<T> DecodeRecord(const std::vector<uint8_t>& body) {
    // The next line reads body[0], so an empty body has to leave here.
    if (body.empty()) return std::nullopt;
    const uint8_t head = body[0];
    // MessagePack's short map keeps its entry count in the low four bits of the head byte: 0x82, a
    // map of two entries, masks to 0x80. The 16-bit and 32-bit maps have a head byte of their own.
    // Every other head is read as an array.
    const bool map = (head & 0xF0) == MP::MsgPackConstants::FixMap || head == MP::MsgPackConstants::Map16 ||
                     head == MP::MsgPackConstants::Map32;
    try {
        MP::Reader reader(body.data(), body.size(), MP::MsgPackSerializer::Options,
                          map ? MP::SerializationMethod::Map : MP::SerializationMethod::Array);
        T value{};
        reader.Read(value);
        return value;
    } catch (const MP::MsgPackException&) {
        // Only the reader's own exception becomes "no record"; other exceptions pass through to
        // the caller.
        return std::nullopt;
    }
}

// Decides which values RegistrationLogText masks. A new property that identifies the device must
// be added here too, or its value is logged in full.
bool IsIdentifierKey(const std::string& key) {
    static constexpr const char* keys[] = {"sys.client_generated_id", "sys.imei", "sys.serial", "sys.android_id",
                                           "sys.mac_address", "sys.google_advertising_id"};
    for (const char* k : keys)
        if (key == k) return true;
    return false;
}

}  // namespace

// The state of one registration, shared by the callbacks of all its attempts. Body is filled once,
// before the first attempt, so a retry posts the same bytes.
struct AnalyticsService::Registration {
    std::vector<uint8_t> Body;
    bool WithCallback = false;
    // Cleared by Answered on a 401 or 400, which stops further attempts even though no token is
    // held.
    bool Repeat = true;
    std::function<void()> Done;
};

// Looks in memory first, then in the preferences, and makes a new id only when both have none.
// Without a preferences port the id lasts no longer than this object.
const std::string& AnalyticsService::ClientGeneratedId() {
    if (!clientGeneratedId) {
        IAnalyticsPreferences* prefs = _ports.Preferences.get();
        if (auto stored = prefs ? prefs->GetString(ClientGeneratedIdKey) : std::nullopt) {
            clientGeneratedId = *stored;
        } else {
            clientGeneratedId = NewBatchId();
            if (prefs) prefs->SetString(ClientGeneratedIdKey, *clientGeneratedId);
        }
    }
    return *clientGeneratedId;
}

RegistrationProperties AnalyticsService::BuildDefaultRegistrationProperties() {
    const AnalyticsDeviceFacts facts = _ports.DeviceFacts ? _ports.DeviceFacts() : AnalyticsDeviceFacts{};
    // Indexed by the number of _buildType, so the order here must follow that enum's values.
    static constexpr const char* buildNames[] = {"Debug", "Production", "AdHoc"};
    RegistrationProperties map;
    map.Set("sys.platform", std::string("other"));
    map.Set("sys.store", std::string("other"));
    map.Set("sys.client_generated_id", ClientGeneratedId());
    map.Set("sys.sdk_version", std::string(SdkVersion));
    map.Set("sys.bundle", facts.PackageName);
    map.Set("sys.app_version", facts.AppVersion);
    map.Set("sys.os_version", facts.OSVersion);
    map.Set("sys.model", facts.Model);
    map.Set("sys.locale", facts.Locale);
    map.Set("sys.build", EnumParameter{buildNames[static_cast<int>(_buildType)]});
    return map;
}

// Meant to run after the defaults, since it sets sys.store and sys.platform again with the Android
// values. The IMEI and the advertising id are left out when empty, and the text "none" also counts
// as no advertising id; the other identifiers are set even when empty.
void AnalyticsService::AddAndroidRegistrationProperties(RegistrationProperties& map, const AndroidDeviceFacts& facts,
                                                        const std::string& googlePlayAdId) {
    if (!facts.IMEI.empty()) map.Set("sys.imei", facts.IMEI);
    map.Set("sys.serial", facts.SerialNumber);
    map.Set("sys.android_id", facts.AndroidID);
    map.Set("sys.mac_address", facts.MacAddress);
    map.Set("sys.store", std::string("Google"));
    if (!googlePlayAdId.empty() && googlePlayAdId != "none") map.Set("sys.google_advertising_id", googlePlayAdId);
    map.Set("sys.platform", std::string("android"));
}

// Device identifiers stay out of the log whole [dc:analytics-registration-log-masked].
std::string AnalyticsService::RegistrationLogText(const RegistrationProperties& properties) {
    std::string text = "Registering with:\n";
    for (const auto& [key, value] : properties) {
        const std::string shown = ParameterText(value);
        text += key + "=" + (IsIdentifierKey(key) ? Zidavo::Client::DeviceFacts::MaskIdentifier(shown) : shown) + "\n";
    }
    return text;
}

// With a stored token the listener hears of it at once, and the registration still runs, but
// without a second callback. As deviceToken is already set, AfterAttempt then finishes after a
// single attempt, whether or not it succeeded.
void AnalyticsService::GetDeviceToken(std::function<void()> done) {
    IAnalyticsPreferences* prefs = _ports.Preferences.get();
    if (auto stored = prefs ? prefs->GetString(DeviceTokenKey) : std::nullopt) {
        deviceToken = *stored;
        if (OnDeviceTokenReceived) OnDeviceTokenReceived(*deviceToken);
        Register(false, std::move(done));
    } else {
        Register(true, std::move(done));
    }
}

void AnalyticsService::Register(bool withDeviceTokenCallback, std::function<void()> done) {
    auto properties = std::make_shared<RegistrationProperties>(BuildDefaultRegistrationProperties());
    auto registration = std::make_shared<Registration>();
    registration->WithCallback = withDeviceTokenCallback;
    registration->Done = std::move(done);
    std::weak_ptr<bool> alive = _alive;
    // The properties are held by shared pointer because the populating port may call this after
    // Register has returned. The weak pointer is tested before anything touches this, as the
    // service may be gone by then.
    auto start = [this, alive, properties, registration] {
        if (alive.expired()) return;
        if (IsVerbose) TPLogger::Log(RegistrationLogText(*properties));
        // Serialized only now, so that the body includes what the port added.
        registration->Body = MP::MsgPackSerializer::SerializeObject(*properties);
        Attempt(registration);
    };
    // When the port is set, nothing is sent until it calls start.
    if (_ports.PopulateRegistrationProperties) _ports.PopulateRegistrationProperties(*properties, start);
    else start();
}

void AnalyticsService::Attempt(const std::shared_ptr<Registration>& registration) {
    std::weak_ptr<bool> alive = _alive;
    // A missing port is treated like being offline. Without a token, the next try comes after the
    // offline wait plus the retry wait.
    if (!_ports.InternetReachable || !_ports.InternetReachable() || !_ports.PostRegistration) {
        _ports.After(registrationOfflineWaitSeconds, [this, alive, registration] {
            if (!alive.expired()) AfterAttempt(registration);
        });
        return;
    }
    _ports.PostRegistration(registration->Body, varnexHeaders, [this, alive, registration](const RegisterReply& reply) {
        if (alive.expired()) return;
        // Must come before AfterAttempt, which decides from the deviceToken and Repeat left here.
        Answered(registration, reply);
        AfterAttempt(registration);
    });
}

void AnalyticsService::Answered(const std::shared_ptr<Registration>& registration, const RegisterReply& reply) {
    // An empty ErrorText marks success; Status is looked at only for failures.
    if (reply.ErrorText.empty()) {
        // A success whose body is no registration answer counts as a failed
        // attempt [dc:analytics-registration-unreadable-retried].
        std::optional<RegisterResponse> response = DecodeRecord<RegisterResponse>(reply.Body);
        if (!response || !response->DeviceToken || response->DeviceToken->empty()) {
            TPLogger::LogWarning("Error requesting device token: [the reply holds no device token]");
            return;
        }
        // The server's token replaces a stored one as well, so memory and preferences both follow
        // the latest answer.
        deviceToken = *response->DeviceToken;
        if (_ports.Preferences) _ports.Preferences->SetString(DeviceTokenKey, *deviceToken);
        if (registration->WithCallback && OnDeviceTokenReceived) OnDeviceTokenReceived(*deviceToken);
        Flush();
        return;
    }
    if (reply.Status == 401) {
        TPLogger::LogError("Invalid API key - please configure your game with your Talvion Analytics API key");
        registration->Repeat = false;
    } else if (reply.Status == 400) {
        TPLogger::LogError("Got BAD_REQUEST from server for device token :" + reply.ErrorText);
        registration->Repeat = false;
    } else {
        TPLogger::LogWarning("Error requesting device token: [" + reply.ErrorText + "]");
        if (auto response = DecodeRecord<RegisterErrorResponse>(reply.Body))
            TPLogger::LogWarning("Response from server: " + response->ErrorMessage.value_or(""));
        else
            TPLogger::Log("Response from server wasn't parseable as msgpack: [" +
                          std::string(reply.Body.begin(), reply.Body.end()) + "]");
    }
}

// Ends or repeats the registration. Done means that attempts are over, not that a token exists:
// after a 401 without a stored token it still runs.
void AnalyticsService::AfterAttempt(const std::shared_ptr<Registration>& registration) {
    if (!deviceToken && registration->Repeat) {
        std::weak_ptr<bool> alive = _alive;
        _ports.After(registrationRetrySeconds, [this, alive, registration] {
            if (!alive.expired()) Attempt(registration);
        });
        return;
    }
    if (registration->Done) registration->Done();
}

// Removes only the stored values; deviceToken and clientGeneratedId stay in memory.
void AnalyticsService::Uninstall() {
    IAnalyticsPreferences* prefs = _ports.Preferences.get();
    if (!prefs) return;
    for (const char* key : {DeviceTokenKey, ClientGeneratedIdKey, InstallTrackedKey, "Talvion.Analytics.sys.os_version",
                            "Talvion.Analytics.sys.app_version", "Talvion.Analytics.sys.sdk_version",
                            "Talvion.Analytics.sys.locale", "Talvion.Editor.AdId", "Talvion.Editor.DeviceId",
                            "Talvion.Editor.VendorId", "Talvion.Editor.AndroidId"})
        prefs->DeleteKey(key);
}

void AnalyticsService::SendWhenChanged(const std::string& property, const std::string& text, TrackArg value) {
    IAnalyticsPreferences* prefs = _ports.Preferences.get();
    const std::string key = prefKeyPrefix + property;
    // A key never stored compares unequal even to an empty text, so the first value is sent.
    // Without preferences every call sends.
    if (prefs && prefs->GetString(key) == text) return;
    SetDeviceProperty(property, std::move(value));
    if (prefs) prefs->SetString(key, text);
}

void AnalyticsService::TrackStandardProperties(const AnalyticsDeviceFacts& facts) {
    SendWhenChanged("sys.os_version", facts.OSVersion, facts.OSVersion);
    SendWhenChanged("sys.app_version", facts.AppVersion, facts.AppVersion);
    SendWhenChanged("sys.sdk_version", SdkVersion, SdkVersion);
    SendWhenChanged("sys.locale", facts.Locale, facts.Locale);
    SendWhenChanged("sys.gpu_name", facts.GpuName, facts.GpuName);
    // These values have no stored text to compare with, so they are set on every call.
    SetDeviceProperty("sys.processor_count", facts.ProcessorCount);
    SetDeviceProperty("sys.processor_frequency_mhz", facts.ProcessorFrequencyMhz);
    SetDeviceProperty("sys.system_memory", facts.SystemMemoryMb);
    SetDeviceProperty("sys.graphics_memory", facts.GraphicsMemoryMb);
    SetDeviceProperty("sys.push_enabled", facts.PushEnabled);
    if (facts.AdsSdkVersion) SendWhenChanged("sys.ads_sdk_version", *facts.AdsSdkVersion, *facts.AdsSdkVersion);
}

void AnalyticsService::TrackAndroidProperties(const AndroidDeviceFacts& facts) {
    if (!facts.IMEI.empty()) SendWhenChanged("sys.imei", facts.IMEI, facts.IMEI);
    SendWhenChanged("sys.serial", facts.SerialNumber, facts.SerialNumber);
    SendWhenChanged("sys.android_id", facts.AndroidID, facts.AndroidID);
    SendWhenChanged("sys.mac_address", facts.MacAddress, facts.MacAddress);
    // The build number as a 32-bit integer when it is one, else as its text.
    const std::string& build = facts.AppBuildNumber;
    int32_t number = 0;
    const auto [end, error] = std::from_chars(build.data(), build.data() + build.size(), number);
    // The whole text must be used up: "1204" gives 1204, while "1204b" stops at the b and
    // "3000000000" exceeds 32 bits, so both stay text.
    const bool isNumber = !build.empty() && error == std::errc() && end == build.data() + build.size();
    // The comparison uses the original text, whichever type is sent.
    SendWhenChanged("sys.android_version_code", build, isNumber ? TrackArg(number) : TrackArg(build));
}

}  // namespace Talvion
