#include "services/DeviceInfo.h"

#include <cctype>
#include <ctime>

#include "services/net/NetworkService.h"
#include "records/platform/AppDataId.h"
#include "services/net/UriEscaping.h"
#include "services/storage/DiskBasedCache.h"

namespace Duvevoze::Client::Services {

namespace {

std::shared_ptr<DeviceInfo>& Published() {
    static std::shared_ptr<DeviceInfo> instance;
    return instance;
}

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

const char* NetworkName(Engine::NetworkReachability r) {
    switch (r) {
        case Engine::NetworkReachability::ReachableViaLocalAreaNetwork: return "Wifi";
        case Engine::NetworkReachability::ReachableViaCarrierDataNetwork: return "WWAN";
        default: return "Offline";
    }
}

// Writes "&key=value" pairs (no "&" before the first), each value escaped
// once, so that a value holding "&", "=" or "#" stays one value. [dc:device-query-escaped]
class QueryBuilder {
public:
    void Add(const char* key, const std::optional<std::string>& value) {
        if (!_text.empty()) _text += '&';
        _text += key;
        _text += '=';
        if (value) _text += EscapeDataString(*value);
    }
    void Add(const char* key, const std::string& value) { Add(key, std::optional<std::string>(value)); }
    void Add(const char* key, bool value) { Add(key, std::string(value ? "True" : "False")); }
    void Add(const char* key, int32_t value) { Add(key, std::to_string(value)); }
    std::string Take() { return std::move(_text); }

private:
    std::string _text;
};

}  // namespace

int32_t DeviceInfo::LocalUtcOffsetInMinutes() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // tm_gmtoff is local minus UTC in seconds; C++ division truncates toward zero.
    return static_cast<int32_t>(-local.tm_gmtoff / 60);
}

DeviceInfo::DeviceInfo() : UtcOffsetInMinutes(LocalUtcOffsetInMinutes()) {}

void DeviceInfo::SetVersion(Text version) {
    _version = std::move(version);
    _clientVersion = Common::ClientVersion(_version.value_or(""));
}

Common::FormFactor DeviceInfo::FormFactor() const {
    const Environment env = GetEnvironment();
    if (env.IsEditor) return Common::FormFactor::Tablet;
    if (env.ScreenWidth < 900) return Common::FormFactor::Smartphone;
    if (env.ScreenWidth < 1024) return Common::FormFactor::Phablet;
    return Common::FormFactor::Tablet;
}

Common::FidelityType DeviceInfo::Fidelity() const {
    const Environment env = GetEnvironment();
    const bool mobile = env.Runtime == Engine::RuntimePlatform::Android || env.Runtime == Engine::RuntimePlatform::IPhone;
    if (mobile && env.ScreenDpi < 250.0f) return Common::FidelityType::Low;
    return Common::FidelityType::High;
}

std::string DeviceInfo::ToQueryString() const {
    QueryBuilder q;
    q.Add("c_platform", Lower(RecordModel::EnumToString(Platform)));
    q.Add("c_version", _version);
    q.Add("c_bundle", Bundle);
    q.Add("c_os", OS);
    q.Add("c_device", Device);
    q.Add("c_locale", Locale);
    q.Add("c_push_enabled", PushEnabled);
    q.Add("c_varnex_token", VarnexToken);
    q.Add("Game", Game);
    q.Add("c_utc_offset", UtcOffsetInMinutes);
    q.Add("c_app_data_id", AppDataId);
    q.Add("c_form_factor", RecordModel::EnumToString(FormFactor()));
    q.Add("c_fidelity", RecordModel::EnumToString(Fidelity()));
    q.Add("c_network", std::string(NetworkName(NetworkService::NetworkStatus())));
    q.Add("c_build", static_cast<int32_t>(BuildType));
    q.Add("c_store", static_cast<int32_t>(PlatformStore));
    if (Platform == Common::Platform::iOS) {
        q.Add("c_adid", AdId);
        q.Add("c_venid", VenId);
    } else {
        q.Add("c_mac", MacAddress);
        q.Add("c_google_ad_id", AdId);
        q.Add("c_android_id", AndroidId);
        q.Add("c_imei", IMEI);
    }
    return q.Take();
}

void DeviceInfo::Initialize(std::shared_ptr<DeviceInfo> deviceInfo) {
    if (!deviceInfo) throw std::invalid_argument("Value cannot be null. (Parameter 'deviceInfo')");
    auto id = DiskBasedCache::GetOrCreate<Services::AppDataId>(
        CacheKey::AppDataId(), std::function<std::shared_ptr<Services::AppDataId>()>([] { return Services::AppDataId::New(); }));
    deviceInfo->AppDataId = id ? id->Id : std::nullopt;
    Published() = std::move(deviceInfo);
}

std::shared_ptr<DeviceInfo> DeviceInfo::Instance() { return Published(); }

void DeviceInfo::ResetForTests() { Published().reset(); }

}  // namespace Duvevoze::Client::Services
