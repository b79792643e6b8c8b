#pragma once
// What the two device-fact readers (EngineDeviceInfo, NativeInfo) share: the
// native methods of an "AndroidNativeInfo" class, asked through the engine's
// native bridge, and the text rules applied to the engine's own facts.
// Nothing is cached: every read asks again.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Engine {
class World;
}

namespace Zidavo::Client::DeviceFacts {

// The value of any fact whose native call failed.
inline constexpr const char* Unavailable = "Unavailable";

enum class Native {
    AppVersionName,
    AppVersionCode,
    DeviceBrand,
    PackageName,
    Locale,
    DeviceCarrier,
    OpenGLESVersion,
    DeviceId,
    SerialNumber,
    DeviceModel,
    AndroidId,
    MacAddress,
    BatteryLevel,
};

// The static method of `className` for `fact` (with the current activity
// where that method takes it): its text, lower-cased where the fact is, URL
// escaped on request. A failed call gives "Unavailable" (then lower-cased and
// escaped like any answer).
std::string Read(Engine::World& world, const char* className, Native fact, bool escapeUrl);
// The raw answer of one static method, or "Unavailable".
std::string AskNative(Engine::World& world, const char* className, const char* method, bool passCurrentActivity);

// The readers both classes answer alike, each from the static method of one
// fact on the class's own native class (Owner::NativeClass).
template <class Owner>
struct NativeReaders {
    static std::string GetAppBuildNumber(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::AppVersionCode, escapeUrl);
    }
    static std::string GetDeviceBrand(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::DeviceBrand, escapeUrl);
    }
    static std::string GetPackageName(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::PackageName, escapeUrl);
    }
    static std::string GetDeviceCarrier(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::DeviceCarrier, escapeUrl);
    }
    static std::string GetOpenGLESVersion(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::OpenGLESVersion, escapeUrl);
    }
    static std::string GetLocale(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::Locale, escapeUrl);
    }
    static std::string GetIMEI(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::DeviceId, escapeUrl);
    }
    static std::string GetSerialNumber(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::SerialNumber, escapeUrl);
    }
    static std::string GetAndroidID(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::AndroidId, escapeUrl);
    }
    static std::string GetAndroidDeviceModel(Engine::World& world, bool escapeUrl) {
        return Read(world, Owner::NativeClass, Native::DeviceModel, escapeUrl);
    }
    // The native answer as it is (never escaped); colonDelimited is not used.
    static std::string GetMacAddress(Engine::World& world, bool /*colonDelimited*/) {
        return Read(world, Owner::NativeClass, Native::MacAddress, false);
    }
};

// "Android OS 8.0.0 / API-26 (OPR6)" gives "8.0.0/api-26(opr6)": the last
// piece after "OS", lower-cased, blanks removed. A text without "OS" is taken
// whole.
std::string OSVersion(std::string_view osText);
// The same text gives "8.0.0"; "Unavailable" without a version after "OS".
std::string OSVersionShort(std::string_view osText);
// "SM-G930F, Edge" gives "sm-g930f__edge".
std::string DeviceModel(std::string_view engineModel);
// "English" gives "english".
std::string LowerCase(std::string text);
std::string Escaped(std::string text, bool escapeUrl);

// The placeholder identifier "Talvion.Editor." + name: the stored one, or a
// new GUID stored there.
std::string EditorValue(Engine::World& world, std::string_view name);
inline constexpr const char* EditorValuePrefix = "Talvion.Editor.";

// An identifier as it may appear in a log: its last four characters after
// asterisks ("****549c"); short values are starred whole.
std::string MaskIdentifier(std::string_view identifier);

// The device log: one "NativeInfo: label = value" line each, after a line break.
using LogLines = std::vector<std::pair<const char*, std::string>>;
std::string LogText(const LogLines& head, const LogLines& tail);

// The closing lines both readers log alike, identifiers masked.
template <class Reader>
LogLines IdentityLines(Engine::World& world, bool escapeUrl) {
    return {
        {"Device Carrier", Reader::GetDeviceCarrier(world, escapeUrl)},
        {"IMEI", MaskIdentifier(Reader::GetIMEI(world, escapeUrl))},
        {"Serial Number", MaskIdentifier(Reader::GetSerialNumber(world, escapeUrl))},
        {"Locale", Reader::GetLocale(world, escapeUrl)},
        {"Android Device Model", Reader::GetAndroidDeviceModel(world, escapeUrl)},
        {"Android ID", MaskIdentifier(Reader::GetAndroidID(world, escapeUrl))},
        {"PushNotifications", Reader::GetPushNotificationsEnabled() ? "True" : "False"},
        {"OpenGLES Version", Reader::GetOpenGLESVersion(world, escapeUrl)},
    };
}

}  // namespace Zidavo::Client::DeviceFacts
