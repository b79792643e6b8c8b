#include "platform/talvion/HelpManager.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/UrlEscape.h"
#include "engine/World.h"
#include "platform/NativeInfo.h"
#include "platform/sdk/HelpDeskSdk.h"
#include "platform/talvion/TPLogger.h"
#include "platform/talvion/TalvionPlatform.h"
#include "platform/talvion/TalvionPlatformConfig.h"

namespace Talvion {

namespace {

std::string Lower(std::string text) {
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
    return text;
}

std::string HelpTextOf(const AnyValue& value) {
    if (value.is_string()) return value.get<std::string>();
    if (value.is_boolean()) return value.get<bool>() ? "True" : "False";
    return value.dump();
}

constexpr const char* UnsupportedLine = "NativeHelpManager: Ignoring CloseHelpshiftDialogue on unsupported platform ";

}  // namespace

void NativeHelpManagerAndroid::CloseHelpshiftDialogue() {
    Engine::LogToConsole(UnsupportedLine);
}
void NativeHelpManagerStub::CloseHelpshiftDialogue() {
    Engine::LogToConsole(UnsupportedLine);
}

// --- RemoteHelpshiftSegment ---------------------------------------------------

void RemoteHelpshiftSegment::UpdateUserSegment(const std::string& jsonData) {
    if (jsonData.empty() || jsonData == "[]") return;
    _userSegment.clear();
    int highestCohort = 0;
    const AnyValue root = AnyValue::parse(jsonData, nullptr, false);
    bool failed = root.is_discarded() || !root.is_structured();
    if (!failed) {
        for (const AnyValue& child : root) {
            if (!child.is_object() || !child.contains("segments") || !child["segments"].is_object() ||
                !child["segments"].contains("talvion") || !child["segments"]["talvion"].is_object()) {
                failed = true;
                break;
            }
            for (const auto& [key, value] : child["segments"]["talvion"].items()) {
                const std::string text = HelpTextOf(value);
                const std::string lowerKey = Lower(key);
                if (lowerKey.starts_with("c") && Lower(text) == "true") {
                    const std::string rest = lowerKey.substr(1, lowerKey.find('c', 1) - 1);
                    int cohort = 0;
                    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), cohort);
                    if (!rest.empty() && ec == std::errc() && end == rest.data() + rest.size()) {
                        highestCohort = std::max(highestCohort, cohort);
                        continue;
                    }
                }
                AddPair(key, text);
            }
        }
    }
    // The cohort entry is added like any pair: an answer that already holds
    // that key (a lone "c0" that is false) keeps its own value and is reported.
    if (!failed && !AddPair("c" + std::to_string(highestCohort), "true")) failed = true;
    if (failed) TPLogger::LogWarning("Failed to parse the Sendrel json and generate Helpshift segment data.");
}

bool RemoteHelpshiftSegment::AddPair(const std::string& key, const std::string& value) {
    for (const auto& pair : _userSegment)
        if (pair.first == key) return false;
    _userSegment.emplace_back(key, value);
    return true;
}

std::vector<std::string> RemoteHelpshiftSegment::Tags() const {
    std::vector<std::string> tags;
    for (const auto& [key, value] : _userSegment)
        if (Lower(value) == "true") tags.push_back(Lower(key));
    return tags;
}

// --- HelpManager ------------------------------------------------------------------

HelpManager::HelpManager(TalvionPlatform& owner, const TalvionPlatformConfig& config)
    : sdkConfig(config), host(owner) {}
HelpManager::~HelpManager() = default;

void HelpManager::Initialize() {
    TPLogger::Log("HelpManager init" + std::to_string(host.GetWorld().GetTime().FrameCount()));
    auto sdk = Sdk::HelpDeskSdk::Installed();
    if (!isInitialized && sdk) {
        remoteHelpshiftSegment = std::make_unique<RemoteHelpshiftSegment>();
        const std::string& appId =
            sdkConfig.HelpshiftAndroidAppId().empty() ? sdkConfig.HelpshiftAppId() : sdkConfig.HelpshiftAndroidAppId();
        AnyValue options = AnyValue::object();
        options[CallbackObjectKey] = host.GetGameObject().Name();
        options["enableDialogUIForTablets"] = true;
        options["enableInAppNotification"] = true;
        options["disableErrorLogging"] = true;
        options["enableDefaultFallbackLanguage"] = false;
        options["notificationIcon"] = "notifications_icon";
        options["notificationSound"] = "talvion_notification";
        sdk->InstallSdk(sdkConfig.HelpshiftApiKey(), sdkConfig.HelpshiftDomain(), appId, options);
        if (!host.DeviceToken().empty()) sdk->SetUserIdentifier(host.DeviceToken());
        sdk->RegisterCallbacks();
        isInitialized = true;
    }
    nativeHelpManager = std::make_unique<NativeHelpManagerAndroid>();
    if (sdk && (name || email)) sdk->SetNameAndEmail(name.value_or(""), email.value_or(""));
}

void HelpManager::SetUserInfo(const std::string& newName, const std::string& newEmail) {
    name = newName;
    email = newEmail;
}

void HelpManager::SetDeviceToken(const std::string&) {
    auto sdk = Sdk::HelpDeskSdk::Installed();
    if (isInitialized && sdk) sdk->SetUserIdentifier(host.DeviceToken());
}

void HelpManager::SetPendingHelpData(const AnyValue& data) {
    if (!data.is_object()) return;
    if (data.contains("AppState") && HelpTextOf(data["AppState"]) == "Inactive") {
        pendingHelpData.reset();
        return ShowHelp();
    }
    if (data.contains("TPLaunchedFromNotification")) pendingHelpData = data;
}

void HelpManager::InvokeHelpFromNotification() {
    if (!pendingHelpData) return;
    TPLogger::Log("HelpManager.InvokeHelpFromNotification - Handling pending help item");
    pendingHelpData.reset();
    ShowHelp();
}

void HelpManager::UpdateHelpshiftMetadata() {
    auto sdk = Sdk::HelpDeskSdk::Installed();
    if (!sdk) return;
    using Zidavo::Client::NativeInfo;
    Engine::World& world = host.GetWorld();
    AnyValue tags = AnyValue::array();
    tags.push_back(Lower(NativeInfo::GetPackageName(world, false)));
    for (const std::string& tag : extraHelpTags) tags.push_back(Lower(tag));
    if (remoteHelpshiftSegment)
        for (const std::string& tag : remoteHelpshiftSegment->Tags()) tags.push_back("tp_" + tag);
    tags.push_back(NativeInfo::GetAppVersion(world, true));
    tags.push_back(NativeInfo::GetAppBuildNumber(world, true));
    tags.push_back("android");

    helpshiftMetadata = AnyValue::object();
    if (const std::string level = host.PersistedPlayerLevel(); !level.empty()) {
        helpshiftMetadata["level"] = level;
        sdk->SetCampaignProperty("level", level);
    }
    auto& prefs = world.GetPrefs();
    if (prefs.HasKey(TalvionPlatform::TotalPaymentsPrefKey)) {
        const std::string spend = InvariantCurrency(prefs.GetInt(TalvionPlatform::TotalPaymentsPrefKey) / 100.0);
        helpshiftMetadata["lifetime_spend"] = spend;
        sdk->SetCampaignProperty("lifetime_spend", spend);
        sdk->SetCampaignProperty("payer", true);
    } else {
        sdk->SetCampaignProperty("payer", false);
        helpshiftMetadata["lifetime_spend"] = "$0.00";
    }
    if (!host.DeviceToken().empty()) helpshiftMetadata["device_token"] = host.DeviceToken();
    helpshiftMetadata["device_model"] = NativeInfo::GetDeviceModel(world, true);
    helpshiftMetadata["app_version"] = NativeInfo::GetAppVersion(world, true);
    helpshiftMetadata["app_build_number"] = NativeInfo::GetAppBuildNumber(world, true);
    for (const auto& [key, value] : extraHelpMetadata) helpshiftMetadata[key] = value;
    sdk->SetCampaignProperty("platform", "android");
    helpshiftMetadata["hs-tags"] = tags;  // last: the tag list wins over a custom "hs-tags"
    sdk->UpdateMetaData(helpshiftMetadata);
}

void HelpManager::ShowHelp() {
    UpdateHelpshiftMetadata();
    if (auto sdk = Sdk::HelpDeskSdk::Installed())
        sdk->ShowFAQs({{"enableContactUs", "after_viewing_faqs"},
                       {"gotoConversationAfterContactUs", "yes"},
                       {"showConversationResolutionQuestion", "yes"}});
}

void HelpManager::ShowFAQ(const std::string& faqId) {
    UpdateHelpshiftMetadata();
    if (auto sdk = Sdk::HelpDeskSdk::Installed())
        sdk->ShowSingleFAQ(faqId, {{"gotoConversationAfterContactUs", "yes"}, {"showConversationResolutionQuestion", "yes"}});
}

void HelpManager::ShowFAQSection(const std::string& sectionFaqId) {
    UpdateHelpshiftMetadata();
    if (auto sdk = Sdk::HelpDeskSdk::Installed()) sdk->ShowFAQSection(sectionFaqId);
}

void HelpManager::UpdateHelpNotificationCount() {
    if (auto sdk = Sdk::HelpDeskSdk::Installed()) sdk->RequestUnreadMessagesCount();
}

// Before Initialize there is no native help manager: nothing to close.
void HelpManager::CloseHelpshiftDialogue() {
    if (nativeHelpManager) nativeHelpManager->CloseHelpshiftDialogue();
}

void HelpManager::AddCustomHelpTag(const std::string& tag) { extraHelpTags.insert(tag); }
void HelpManager::RemoveCustomHelpTag(const std::string& tag) { extraHelpTags.erase(tag); }
void HelpManager::AddCustomHelpMetadata(const std::string& key, const std::string& val) { extraHelpMetadata[key] = val; }
void HelpManager::RemoveCustomHelpMetadata(const std::string& key) { extraHelpMetadata.erase(key); }

void HelpManager::UpdateHelpshiftSegment(const std::string& json) {
    if (remoteHelpshiftSegment) remoteHelpshiftSegment->UpdateUserSegment(json);
}

std::string HelpManager::InvariantCurrency(double amount) {
    const bool negative = amount < 0;
    const long long cents = std::llround(std::fabs(amount) * 100.0);
    std::string whole = std::to_string(cents / 100);
    for (int at = static_cast<int>(whole.size()) - 3; at > 0; at -= 3) whole.insert(static_cast<std::size_t>(at), ",");
    const long long rest = cents % 100;
    std::string text = "\u00a4" + whole + "." + (rest < 10 ? "0" : "") + std::to_string(rest);
    return negative ? "(" + text + ")" : text;
}

}  // namespace Talvion
