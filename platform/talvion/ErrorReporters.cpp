#include "platform/talvion/ErrorReporters.h"

#include <cctype>
#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>

#include "engine/World.h"
#include "platform/EngineDeviceInfo.h"
#include "platform/NativeInfo.h"
#include "platform/sdk/CrashSdk.h"
#include "platform/talvion/NativeServices.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformConfig.h"

namespace Talvion {

namespace {

std::vector<std::string> Split(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = text.find(separator, start);
        parts.push_back(text.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) return parts;
        start = at + 1;
    }
}

std::string LocalStamp() {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis = std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::put_time(&local, "%Y-%m-%d-%H_%M_%S_") << std::setw(3) << std::setfill('0') << millis;
    return out.str();
}

// "ddd MMM dd HH:mm:ss GMTzzzz yyyy": the UTC time, then the device's offset.
std::string UtcDate() {
    const std::time_t seconds = std::time(nullptr);
    std::tm utc{}, local{};
    gmtime_r(&seconds, &utc);
    localtime_r(&seconds, &local);
    std::ostringstream out;
    out << std::put_time(&utc, "%a %b %d %H:%M:%S ") << "GMT";
    const long offset = local.tm_gmtoff;
    const long hours = std::labs(offset) / 3600, minutes = (std::labs(offset) % 3600) / 60;
    out << (offset < 0 ? '-' : '+') << std::setw(2) << std::setfill('0') << hours << ':' << std::setw(2) << minutes;
    out << std::put_time(&utc, " %Y");
    return out.str();
}

// A boolean as the native side writes it: "true" in any letter case,
// surrounding blanks ignored.
bool ReadsAsTrue(std::string text) {
    const auto blank = [](unsigned char c) { return std::isspace(c) != 0; };
    while (!text.empty() && blank(text.back())) text.pop_back();
    std::size_t first = 0;
    while (first < text.size() && blank(text[first])) ++first;
    text.erase(0, first);
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text == "true";
}

std::string Without(std::string text, const std::string& piece) {
    for (std::size_t at; (at = text.find(piece)) != std::string::npos;) text.erase(at, piece.size());
    return text;
}

}  // namespace

// --- Bugsnag --------------------------------------------------------------------

void BugsnagReporter::Init(const TalvionPlatformConfig& config) {
    auto sdk = Sdk::CrashSdk::Installed();
    if (!sdk) return;  // no crash client on this device: stays inert
    sdk->Attach(TalvionPlatform::ObjectName);
    sdk->Init(config.ProductionMode() ? config.BugsnagProdAndroidApiKey() : config.BugsnagDevAndroidApiKey());
    initialized = true;
    sdk->SetNotifySeverity(NotifySeverity);
    sdk->SetBreadcrumbCapacity(BreadcrumbCapacity);
}

void BugsnagReporter::Log(const std::string& message) {
    if (initialized) Sdk::CrashSdk::Installed()->LeaveBreadcrumb(message);
}
void BugsnagReporter::SetVarnexToken(const std::string& varnexToken) {
    if (initialized) Sdk::CrashSdk::Installed()->AddToTab("user", "deviceToken", varnexToken);
}
void BugsnagReporter::SetUserName(const std::string& name) {
    if (initialized) Sdk::CrashSdk::Installed()->AddToTab("user", "userName", name);
}
void BugsnagReporter::SetCustomData(const std::string& category, const std::string& attributeName,
                                    const std::string& attributeValue) {
    if (initialized) Sdk::CrashSdk::Installed()->AddToTab(category, attributeName, attributeValue);
}
void BugsnagReporter::ReportException(const std::exception& exception) {
    if (initialized) Sdk::CrashSdk::Installed()->Notify(typeid(exception).name(), exception.what());
}

// --- HockeyApp -------------------------------------------------------------------

void HockeyAppReporter::Init(const TalvionPlatformConfig& config) {
    hockeyAppId = config.HockeyAppIdAndroid();
    isEnabled = !hockeyAppId.empty();
}

void HockeyAppReporter::SetVarnexToken(const std::string& token) {
    if (!isEnabled || token.empty()) return;
    NativeServices::Instance().SetHockeyAppUserId(token);
    const std::optional<std::string> summary = NativeServices::Instance().GetExistingCrashSummary();
    if (!summary) return;
    const auto parts = Split(*summary, ',');
    if (parts.size() != 4) {
        if (auto* world = Engine::World::Current())
            world->GetConsole().LogWarning("Ignoring malformed iOS crash report [" + *summary + "]");
        return;
    }
    if (TalvionPlatform* platform = TalvionPlatform::Existing())
        platform->TrackCustomEvent("client_crash", AnyValue{{"signal", parts[0]},
                                                            {"exception", parts[1]},
                                                            {"incident_identifier", parts[2]},
                                                            {"is_kill", ReadsAsTrue(parts[3])}});
}

std::string HockeyAppReporter::LogText(const std::string& condition, const std::string& stackTrace) {
    using Zidavo::Client::NativeInfo;
    Engine::World& world = *Engine::World::Current();
    std::string oneLine = condition;
    for (char& c : oneLine)
        if (c == '\n') c = ' ';
    std::string text;
    text += "Package: " + NativeInfo::GetPackageName(world, false) + "\n";
    text += "Version: " + NativeInfo::GetAppVersion(world, false) + "\n";
    text += "OS: OS: " + Without(world.GetApplication().OperatingSystem(), "iPhone OS ") + "\n";
    text += "Model: " + world.GetApplication().DeviceModel() + "\n";
    text += "Date: " + UtcDate() + "\n";
    text += "\n";
    text += oneLine + "\n";
    for (const std::string& line : Split(stackTrace, '\n'))
        if (!line.empty()) text += "  at " + line + "\n";
    return text;
}

void HockeyAppReporter::ReportError(const std::string& condition, const std::string& stackTrace, const std::string&) {
    if (!isEnabled || hockeyAppId.empty()) return;
    if (!logSession) logSession = LocalStamp();
    const std::string text = LogText(condition, stackTrace);
    const std::string boundary = "----CrashLogBoundary" + *logSession;
    std::string body;
    body += "--" + boundary + "\r\n";
    body += "Content-Disposition: form-data; name=\"log\"; filename=\"LogFile_" + *logSession + ".log\"\r\n";
    body += "Content-Type: text/plain\r\n\r\n";
    body += text + "\r\n";
    body += "--" + boundary + "--\r\n";
    std::string contentType = "multipart/form-data; boundary=\"" + boundary + "\"";
    contentType = Without(contentType, "\"");
    CrashLogUpload upload;
    upload.Url = "https://" + Host + "/api/2/apps/" + hockeyAppId + "/crashes/upload";
    upload.Headers = {{"Content-Type", contentType}};
    upload.Body.assign(body.begin(), body.end());
    if (Post && !Host.empty()) Post(std::move(upload));
}

// --- Manager --------------------------------------------------------------------------

ErrorReporterManager::ErrorReporterManager(const TalvionPlatformConfig& config) {
    if (!config.BugsnagProdAndroidApiKey().empty() || !config.BugsnagProdiOSApiKey().empty())
        _reporter = std::make_unique<BugsnagReporter>();
    else if (!config.HockeyAppIdiOS().empty() || !config.HockeyAppIdAndroid().empty())
        _reporter = std::make_unique<HockeyAppReporter>();
    else
        _reporter = std::make_unique<StubReporter>();
    _reporter->Init(config);
}

void ErrorReporterManager::CauseAndroidRuntimeException() {
    Engine::World::Current()->GetNativeBridge().Call(ApplicationClass, "causeAndroidRuntimeException");
}
void ErrorReporterManager::CauseAndroidOutOfRangeException() {
    Engine::World::Current()->GetNativeBridge().Call(ApplicationClass, "causeAndroidOutOfRangeException");
}

}  // namespace Talvion
