#include "platform/NativeDeviceFacts.h"

#include <array>
#include <cctype>
#include <exception>
#include <vector>

#include "engine/UrlEscape.h"
#include "engine/World.h"
#include "records/platform/AppDataId.h"

namespace Zidavo::Client::DeviceFacts {

namespace {

// In the order of the Native enumeration.
constexpr std::array<NativeMethod, 13> Methods{{
    {"getAppVersionName", true, false},
    {"getAppVersionCode", true, false},
    {"getDeviceBrand", false, true},
    {"getPackageName", true, false},
    {"getLocale", false, false},
    {"getDeviceCarrier", true, true},
    {"getOpenGLESVersion", true, true},
    {"getDeviceId", true, false},
    {"getSerialNumber", false, false},
    {"getDeviceModel", false, false},
    {"getAndroidId", true, false},
    {"getMacAddress", true, false},
    {"getBatteryLevel", true, false},
}};

// Pieces of `text` between occurrences of `separator`, empty pieces dropped.
std::vector<std::string_view> SplitDroppingEmpty(std::string_view text, std::string_view separator) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t at = text.find(separator, start);
        const std::size_t end = at == std::string_view::npos ? text.size() : at;
        if (end > start) pieces.push_back(text.substr(start, end - start));
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return pieces;
}

}  // namespace

std::string AskNative(Engine::World& world, const char* className, const char* method, bool passCurrentActivity) {
    try {
        return world.GetNativeBridge().CallString(className, method, passCurrentActivity);
    } catch (const std::exception&) {
        return Unavailable;
    }
}

std::string LowerCase(std::string text) {
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

std::string Escaped(std::string text, bool escapeUrl) { return escapeUrl ? Engine::EscapeURL(text) : text; }

const NativeMethod& MethodOf(Native fact) { return Methods[static_cast<std::size_t>(fact)]; }

std::string Shaped(std::string answer, const NativeMethod& method, bool escapeUrl) {
    if (method.lowerCase) answer = LowerCase(std::move(answer));
    return Escaped(std::move(answer), escapeUrl);
}

std::string OSVersion(std::string_view osText) {
    const auto pieces = SplitDroppingEmpty(osText, "OS");
    std::string last(pieces.empty() ? std::string_view{} : pieces.back());
    std::string out;
    for (char c : LowerCase(std::move(last)))
        if (c != ' ') out += c;
    return out;
}

std::string OSVersionShort(std::string_view osText) {
    const auto pieces = SplitDroppingEmpty(osText, "OS");
    if (pieces.size() < 2) return Unavailable;  // [dc:os-version-short-unavailable]
    const auto words = SplitDroppingEmpty(pieces[1], " ");
    if (words.empty()) return Unavailable;
    return std::string(words.front());
}

std::string DeviceModel(std::string_view engineModel) {
    std::string out = LowerCase(std::string(engineModel));
    for (char& c : out)
        if (c == ' ' || c == ',') c = '_';
    return out;
}

std::string EditorValue(Engine::World& world, std::string_view name) {
    auto& prefs = world.GetPrefs();
    const std::string key = EditorValuePrefix + std::string(name);
    if (prefs.HasKey(key)) return prefs.GetString(key);
    std::string fresh = *Duvevoze::Client::Services::AppDataId::New()->Id;
    prefs.SetString(key, fresh);
    return fresh;
}

std::string LogText(const LogLines& head, const LogLines& tail) {
    std::string text;
    for (const LogLines* lines : {&head, &tail})
        for (const auto& [label, value] : *lines) text += "\nNativeInfo: " + std::string(label) + " = " + value;
    return text;
}

std::string MaskIdentifier(std::string_view identifier) {
    constexpr std::size_t Shown = 4;
    if (identifier.size() <= Shown) return std::string(identifier.size(), '*');
    return std::string(identifier.size() - Shown, '*') + std::string(identifier.substr(identifier.size() - Shown));
}

}  // namespace Zidavo::Client::DeviceFacts
