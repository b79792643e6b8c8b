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

// The native static method of each fact: its name, whether it takes the
// current activity, and whether its answer is lower-cased.
struct NativeMethod {
    const char* name;
    bool passActivity;
    bool lowerCase;
};
const NativeMethod& MethodOf(Native fact);
// An answer lower-cased where the method's fact is, URL escaped on request.
std::string Shaped(std::string answer, const NativeMethod& method, bool escapeUrl);
// The raw answer of one static method, or "Unavailable".
std::string AskNative(Engine::World& world, const char* className, const char* method, bool passCurrentActivity);

// The static method of Owner's native class for `fact`, asked through the
// reader's own GetStringFromAndroid (with the current activity where that
// method takes it): its text, shaped as above. A failed call gives
// "Unavailable" (then lower-cased and escaped like any answer).
template <class Owner>
std::string Read(Engine::World& world, Native fact, bool escapeUrl) {
    const NativeMethod& method = MethodOf(fact);
    return Shaped(Owner::GetStringFromAndroid(world, Owner::NativeClass, method.name, method.passActivity), method,
                  escapeUrl);
}

// The readers both classes answer alike, each from the static method of one
// fact on the class's own native class (Owner::NativeClass).
template <class Owner>
struct NativeReaders {
    static std::string GetAppBuildNumber(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::AppVersionCode, escapeUrl);
    }
    static std::string GetDeviceBrand(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::DeviceBrand, escapeUrl);
    }
    static std::string GetPackageName(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::PackageName, escapeUrl);
    }
    static std::string GetDeviceCarrier(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::DeviceCarrier, escapeUrl);
    }
    static std::string GetOpenGLESVersion(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::OpenGLESVersion, escapeUrl);
    }
    static std::string GetLocale(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::Locale, escapeUrl);
    }
    static std::string GetIMEI(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::DeviceId, escapeUrl);
    }
    static std::string GetSerialNumber(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::SerialNumber, escapeUrl);
    }
    static std::string GetAndroidID(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::AndroidId, escapeUrl);
    }
    static std::string GetAndroidDeviceModel(Engine::World& world, bool escapeUrl) {
        return Read<Owner>(world, Native::DeviceModel, escapeUrl);
    }
    // The native answer as it is (never escaped); colonDelimited is not used.
    static std::string GetMacAddress(Engine::World& world, bool /*colonDelimited*/) {
        return Read<Owner>(world, Native::MacAddress, false);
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
